// Working state of the pressure-slab (耐圧版) pass: the member being
// calculated with its list data, the outline of its region on the girder
// faces, its plan dimensions and the bar continuity across the girders
// along its sides. The routines of the pass's units work on one state per
// floor entry.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/basis/CalcRun.h"
#include "calc/slabs/SlabThickenings.h"
#include "common/PlaneGeometry.h"

namespace vorb {

inline constexpr int32_t kRpNone = 9999;     // no side, corner or segment
inline constexpr int32_t kRpNoFace = 5555;   // a side off the girder faces, a span slot not set
inline constexpr float kRpNoCorner = 9999.0f;
inline constexpr float kRpSloped = 6666.0f;  // slope mark of a member without a single level
inline constexpr int32_t kRpSides = 20;

// The two members bordering one girder segment of the floor and the bars
// each of them ends there: per member six blocks of kind 1, kind 2 and two
// counts or pitches.
struct RpSegWork {
  int32_t Count = 0;
  std::array<int32_t, 2> Item{};
  std::array<std::string, 2> Name;
  std::array<float, 2> Top{}, Bottom{};
  std::array<std::array<std::array<int32_t, 4>, 6>, 2> Bars{};
};

struct RpSideShape {
  int32_t Kind = 1;  // 1 straight, 2 arc
  GeoSeg Seg;
  GeoArc Arc;
};

// One opening row of the member list's opening record.
struct RpOpeningRow {
  float X = 0, Y = 0;
  std::string Pos;
  bool DedConc = false, DedForm = false, DedBars = false;
};

struct RPlateState {
  explicit RPlateState(CalcRun& r);

  CalcRun& run;
  int32_t Floor = 0;
  const CalcPlanFloor& Plan;

  // The member.
  int32_t Item = 0;
  const FszSlabRec* PlanItem = nullptr;
  std::string Name;
  float Thickness = 0, Blinding = 0, Groundwork = 0;
  bool ConcreteOn = false, EarthworkOn = false, FormworkOn = false;
  int32_t FormworkKind = 0, ConcreteType = 0;
  std::array<RebarSlot, 14> BarSlots{};
  std::array<uint8_t, 4> BendFlags{};
  std::array<RebarSlot, 4> ZoneDSlots{};
  std::array<std::array<std::array<int32_t, 2>, 8>, 2> Multipliers{};  // [direction][slot][kind]
  std::array<RebarSlot, 8> TieSlots{};
  bool TieBothSets = false;
  std::array<std::string, 4> EndWidthTexts;
  std::array<RpOpeningRow, 5> Openings;
  bool Uniform = false;

  // The outline.
  std::array<int32_t, kRpSides + 1> SideSeg{}, SideFirstSeg{};
  std::array<float, kRpSides + 1> SideLength{}, SideTopFrom{}, SideTopTo{}, CornerX{}, CornerY{};
  std::array<uint8_t, kRpSides + 1> SideDir{};
  std::array<RpSideShape, kRpSides + 1> Shapes{};
  float TopLevel = 0, BottomLevel = 0, SlopeMark = 0, MaxSlope = 0;
  std::array<int32_t, kRpSides> EdgeSegs{};
  bool RegionFailed = false;
  ThickeningPieces Pieces;  // girder thickenings along the sides

  // Plan dimensions and spans.
  float L = 0, S = 0, ExcavL = 0, ExcavS = 0;
  int32_t SideCount = 0;
  std::array<int32_t, 4> SpanSideSeg{};  // first S side, second S side, first L side, second L side
  std::array<float, 4> StopShare{};      // first L side, second L side, first S side, second S side
  bool TopFormCounted = false;

  // Run flags of the pass.
  bool MarkWalk = false, ExcavationMode = false;

  std::vector<RpSegWork> SegWork;  // one per girder segment of the floor
};

// --- outline (RPlateOutline.cpp) ---------------------------------------------

// Plan position of a plan point (position plus set-back); (0, 0) for none.
GeoPoint RpPoint(const RPlateState& s, int32_t index);
// Girder list values by name ("F…" names on floor entry 1); 0 when unknown.
const GirderLstRec* RpGirder(const RPlateState& s, const std::string& name);
float RpGirderWidth(const RPlateState& s, const std::string& name);
// The formwork kind of a girder's covered side; 100 when the name is
// unknown or its formwork is not calculated.
int32_t RpGirderFwSlot(const RPlateState& s, const std::string& name);
// The floor entry's ground-level setting (entries 1-21; 0 beyond).
float RpGLSetting(const RPlateState& s);

// Copies the list record of the member's name (the last of that name) and
// its opening record; false when the list has no record of the name.
bool LookupRPlateListRecord(RPlateState& s);

// Sets the member's levels and the girder segments along its edges;
// registers every named member of the floor on those segments.
void PrepareRPlateEdges(RPlateState& s);
void RegisterRPlatesOnGirders(RPlateState& s);
// The outline of the current member on the girder faces. False when the
// region cannot be followed on the floor's girders (the message is shown).
bool BuildRPlateOutline(RPlateState& s);
// L and S, the span sides and stop shares; the first walk marks the bars,
// the normal run adds the girder contact areas.
void RPlateAreaAndSpans(RPlateState& s);
// The message naming the member that cannot be calculated.
std::string RpMemberNotice(const RPlateState& s, const char* first);

// --- bars (RPlateBars.cpp) --------------------------------------------------------

void RPlateBars(RPlateState& s, MemberBlock& b);

}  // namespace vorb
