// The geometry of the member panel's line dialogue: a start picked on the
// plan, an end that follows the pointer or the typed A>, L>, X>, Y> boxes,
// the lengths shown rounded by the movement unit, the end tracked along a
// reference line or put at a typed distance on it, the corners of the
// member being placed, new plan points, and the division of a line into
// equal parts. The boxes are the panel's data (MemberPanelInput); the
// points live in the editor's LineInputCells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/PlanHelpers.h"
#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr const char* kNoStartCrossing = "この入力値では部材の始点交点を決定できません！";

// Where the circle of radius r about c meets the infinite line through the
// segment, exactly, ordered by their angle about c counter-clockwise from
// the x axis (the order of the kernel's circle sweep); kNoHit when missing.
CircleHitPair CircleLine(GeoPoint c, double r, const GeoSeg& line);

// A length v (m) in whole millimetres by the movement unit (0 "100",
// 1 "10", 2 "5", 3 "1"); below 0.005 m it is 0. "5" appends the digit 5 to
// the centimetres, so the millimetres always end in 5.
int32_t RoundToMoveUnit(float v, int32_t unit);

// The marks of the input line are on screen: RefSegment and ShownLine are
// the line from InputStart to InputEnd.
void NoteInputMarks(LineInputCells& c);

// The free pointer (plan metres): InputEnd follows it, held to the chosen
// direction; the boxes not typed show the bearing, the length and the
// offsets; the dimension label text is returned.
std::string ShowPointerLengths(LineInputCells& c, MemberPanelInput& p, GeoPoint pointer);

// The end at the typed length |e - s|, steered by the pointer among the
// line's two directions and the two at right angles to it. A right-angle
// choice swaps the direction X and Y. True when e moved by more than 0.01.
bool ConstrainEndPoint(GeoPoint pointer, GeoPoint s, GeoPoint& e, int32_t& direction);

// InputEnd := the foot of the pointer on HoverSegment; Edit5 shows the
// distance from InputStart rounded to whole units of unitMm. False (nothing
// changed) when the foot falls outside the segment.
bool TrackPointOnReferenceLine(LineInputCells& c, MemberPanelInput& p, GeoPoint pointer, float unitMm);

// InputEnd := the point of RefSegment at the distance typed in Edit5 from
// InputStart; the message and false when there is none.
bool SetStartPointByDistance(LineInputCells& c, const MemberPanelInput& p);

// InputEnd := the point of HoverSegment at d mm from InputStart (the first
// of the two, else the second), snapped to InputStart within 0.05; kept
// when the segment is not that long.
void EndAtDistance(LineInputCells& c, float dMm);

// WidthLines := the corners of the chosen member laid from InputEnd to
// InputSecond (a point for the virtual partitions), ordered so that 0-1-2-3
// runs round the outline.
void ComputeMemberWidthLines(LineInputCells& c, const MemberPanelInput& p);

// Appends a plan point (flag 1) at InputEnd to the current floor and, with
// withNode, a node "AG<key>" from point `from` to it. The new point's index.
int32_t AddPlanPoint(PlanModel& m, int32_t from, bool withNode);
void AddPointNode(PlanModel& m, int32_t from, int32_t to);

// Empties the boxes A>, L>, X>, Y> and 均等割数 and their typed marks.
void ResetLengthInputs(MemberPanelInput& p);

// The division count proposed by the pointer's foot on the segment:
// Round(L / the shorter part) - 1, 1 when the foot is off the segment or at
// an end.
int32_t PrepareDivisionCount(const GeoSeg& seg, GeoPoint pointer);

// The n points dividing the segment into n + 1 equal parts, from its start.
std::vector<CpxWorkSeg> DivideLineEqually(const GeoSeg& seg, int32_t n);

// The typed bearing and length as an offset (m).
void BearingOffset(const MemberPanelInput& p, float& dx, float& dy);

// The rubber line from InputEnd to InputSecond: the boxes not waiting for a
// crossing reference show its length and offsets.
void LengthRubberValues(LineInputCells& c, MemberPanelInput& p);

// Enter in one of the panel's boxes: 5 均等割数, 6 A>, 7 L>, 8 X>, 9 Y>.
// SubMode and HoverHit are the plan pointer's. True when the plan is to be
// repainted. A text that is no number gives the conversion message and
// changes nothing.
bool LengthBoxEnter(PlanModel& m, MemberPanelInput& p, int32_t& subMode, bool& hoverHit, int box, int32_t workMode);

}  // namespace vorb
