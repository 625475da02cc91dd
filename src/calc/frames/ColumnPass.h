// The column pass (柱, kPartColumn) of one floor entry: every placement of a
// column of the floor's column list, with its height from what stands
// below and above, concrete and formwork of the four section shapes, the
// main bars sorted into through, single, ending and starting bars, the
// reinforcing bars at foot and head, hoops and ties. Beside it the plan
// and section routines the base-column pass shares.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/basis/CalcRun.h"
#include "calc/basis/ColumnPassKit.h"
#include "calc/frames/ColumnGirderEnds.h"

namespace vorb {

// The pass of floor entry run.W.FloorIndex (run.W.PartIndex set to kPartColumn).
void Column_Calc(CalcRun& run);

// --- plan and girders -------------------------------------------------------------

inline constexpr int32_t kNoPlanRecord = 8888;

// The placement of floor entry g at the position of p (within 0.01), or
// kNoPlanRecord.
int32_t FindPlanRecordAt(const CalcRun& run, const FszMemberRec& p, int32_t g);

// The centre of a placement of floor entry g after its eccentricity and
// rotation, its sizes looked up by name on that floor.
std::pair<double, double> PlacementCentre(const CalcRun& run, const FszMemberRec& p, int32_t g);

// Whether the centre of placement n (floor entry nFloor) lies inside the
// outline of the footing placed as m on floor entry mFloor.
bool PointInLowerMember(const CalcRun& run, const FszMemberRec& n, int32_t nFloor, const FszMemberRec& m,
                        int32_t mFloor);

// The member placement p of floor entry floor stands on: the named one at
// the same position on the floor below (only a footing, where footingOnly),
// else the first whose outline holds p's centre; nullptr when none.
const FszMemberRec* MemberBelow(const CalcRun& run, const FszMemberRec& p, int32_t floor, bool footingOnly);

// True for a footing name (F…, f…) or the end of a continuous footing.
bool IsFootingName(const std::string& name);

// --- sections -----------------------------------------------------------------------

// The circular segment of chord a and rise c, and its arc.
double SegmentArea(double a, double c);
double SegmentArc(double a, double c);

// "角柱", "円柱", "角＋円柱", "台形柱" for shapes 1-4, else "".
std::string ColumnShapeName(int32_t shape);

// The section hoops and ties go round: a hoop size above 0 replaces A or B
// and makes the section rectangular.
struct HoopSection {
  int32_t Shape = 1;
  double A = 0, B = 0, C = 0;
};
HoopSection HoopSectionOf(int32_t shape, float a, float b, float c, float hoopA, float hoopB);
// The hoop's length round the section (0 for shapes outside 1-4).
double HoopPerimeter(const HoopSection& s);

// Bars of a hoop or tie slot over a zone: the two values as counts, or the
// count by the pitch split between the kinds (the second kind half).
std::pair<int32_t, int32_t> SlotCounts(const RebarSlot& s, float zone);

// Hoop types of the hoop code: C hoops and G hoops (0 standard, 1 spiral,
// 2-7 welded), and the text a type adds to the row name.
int32_t CHoopType(int32_t code);
int32_t GHoopType(int32_t code);
std::string HoopTypeText(int32_t type);

// Rows shared with the base columns: a hoop of length l with the G-hoop
// type (name + type text, welds of the welded types), diamond ties (two per
// level) and width ties.
void PutTypedHoopRow(CalcRun& run, BarRowSink& sink, const std::string& name, int32_t type, int32_t kind,
                     int32_t count, double l);
void PutDiaTieRow(CalcRun& run, BarRowSink& sink, int32_t kind, int32_t count, double l);
void PutTieRow(CalcRun& run, BarRowSink& sink, const std::string& name, int32_t kind, int32_t count, double l);

}  // namespace vorb
