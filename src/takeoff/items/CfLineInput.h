// Drawing grid lines (通り芯) and core lines (芯線) on a calibrated underlay,
// without the window: the rounding of a drawn length to the measuring unit,
// the grid lines with their numbering, crossings and snapping, the drawn
// polyline of core lines with its adhesion to existing ends and crossings,
// the line under the pointer, and the starts measured along a reference
// line or offset from a picked line's end.
//
// Points are plan metres (y upwards); the window converts the pointer. The
// angle mode is CfEditor::LineAngle (0 X, 1 Y, 2 A, 3 R).
#pragma once

#include <optional>
#include <string>

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Angle modes of drawn lines.
inline constexpr int kLineAngleX = 0, kLineAngleY = 1, kLineAngleFree = 2, kLineAngleRight = 3;

// Where a drawn core line's end lies: free; aligned with an existing end on
// the drawing axis (adhesion on); near a crossing, or near an end with
// adhesion off; near an existing end with adhesion on.
inline constexpr int kEndFree = 0, kEndAligned = 1, kEndNearCrossing = 2, kEndOnEnd = 3;

// ---- Lengths ----

// A length rounded to the measuring unit ("100", "10", "5", "1"; any other
// text leaves it): "100" to 0.1 m, or to the half step 0.05 when the
// millimetres past the 0.1 m lie strictly between 25 and 75; "10" to 0.01
// m; "5" to 0.01 m, or to the half step 0.005 when the last millimetre
// digit lies strictly between 2 and 8. Rounding is to the nearest, halves to
// even. The core-line input rounds "1" as "5"; the pointer tools of the
// take-off (pointerTools) round "1" to the millimetre. A negative length
// is rounded by its magnitude.
float RoundToMeasureUnit(float v, const std::string& unit, bool pointerTools = false);

// Shows the drawn length b and the second length a (9000 or more: none)
// rounded to the measuring unit: modes X and Y put b into the X box and the
// line input; modes A and R put b into the X box and, with a second length,
// a into the Y box and "b*a" into the line input.
void ShowRoundedLength(CfEditor& e, float a, float b);

// ---- Grid lines ----

// The grid label of a grid line or crossing part: "X", "Y" or "A" and the
// name after its first "\".
std::string GridLabel(const CfCoreLineRec& g);
// The number the next grid line of the kind takes: one above the greatest
// whole number among that kind's names (1 when none); names whose number
// part is not a whole number are passed over.
int32_t NextGridNumber(const CfEditor& e, int kind);

// The nearest grid line of the kind measured at right angles from p, whose
// foot falls on it: the foot and the distance (the earlier line on a tie).
struct CfGridFoot {
  GeoPoint Foot;
  float Distance = 0;
};
std::optional<CfGridFoot> NearestGridFoot(CfGeoWork& w, const CfEditor& e, int kind, GeoPoint p);

// One click of the grid-line input in the angle mode e.LineAngle. Anchor is
// the point the rubber band holds (the pointer for X and Y), RubberEnd the
// free end of an open A line; Spacing the value typed in the line input (0
// places the line at the anchor; otherwise at that distance from the last
// grid line, on the anchor's side). The image spans ImageW × ImageH metres
// from plan (0, 0); ExtendMm lengthens a completed A line at both ends.
struct CfGridClickIn {
  GeoPoint Anchor, RubberEnd;
  float Spacing = 0;
  float ImageW = 0, ImageH = 0;
  std::string ImageName, Number;
  float ExtendMm = 0;
};
enum class CfGridClick {
  Refused,    // mode R, or a spacing with no grid line under the pointer
  Opened,     // the first point of an A line
  Completed,  // a new X or Y line, or the second point of an A line
};
CfGridClick ClickGridLine(CfGeoWork& w, CfEditor& e, const CfGridClickIn& in);
// Whether the last grid line is an A line waiting for its second point.
bool GridLineOpen(const CfEditor& e);

// GridLineWork := one record per crossing of two complete grid lines (i <
// j in list order), named by their labels joined with "x".
void BuildGridIntersections(CfEditor& e);
// GridSnapName := the crossing nearest to p within the snap range (adhesion
// box ticked, range in millimetres), with its point in GridSnapX/Y; empty
// when none. True when it snapped.
bool SnapToGridIntersection(CfEditor& e, GeoPoint p);

// Every grid line becomes a core line between the outermost grid lines of
// the other direction (A lines between the crossings nearest to their
// ends), with the core-line height of the current floor. A line that does
// not cross an outermost line is left out. Returns the number made.
int ConvertGridLinesToCoreLines(CfEditor& e);

// ---- Core lines ----

// The height of a new core line in millimetres: the storey height of the
// current floor less the slab box.
int32_t NewCoreLineHeightMm(const CfEditor& e);
// Appends an open core line at s with the group index (exterior kind of the
// 外部 tab, heights of the current floor unless zeroHeights).
CfCoreLineRec& StartCoreLine(CfEditor& e, GeoPoint s, int32_t index, bool zeroHeights);

// The open (last) core line's end follows p by the angle mode; the end's
// snap kind is classified and the rounded length shown.
void TrackCoreLineEnd(CfGeoWork& w, CfEditor& e, GeoPoint p);
// CoreLineEndSnapKind for the segment being drawn (PlanWorkPoints).
void ClassifyCoreLineEnd(CfEditor& e);
// The end of the drawn segment aligned on its axis with an existing line's
// start or end within half the range; nullopt when none lines up.
std::optional<GeoPoint> FindAxisAlignedEnd(CfEditor& e);

enum class CfCoreClick {
  Started,    // a new polyline began
  Continued,  // the open line was completed and the next one started at its end
  Ended,      // the open line was completed and its end adjusted; the polyline ends
  Stopped,    // the length text was no number (after its message): left complete as drawn
};
// One click of the core-line drawing at p (the grid crossing when snapped).
CfCoreClick ClickCoreLine(CfGeoWork& w, CfEditor& e, GeoPoint p);

// HoverIndex := the core line (not "non-") nearest to p that a 0.2 m cross
// at p meets; it gets mark 1, every other line 0.
void PickCoreLineUnderPointer(CfEditor& e, GeoPoint p);
// HoverIndex := the first core line the cross meets (horizontal arm first);
// it gets mark 1, or with openingTool its whole group.
void MarkCoreLineUnderPointer(CfEditor& e, GeoPoint p, bool openingTool);

// A click on the hovered line: with the offset input a new line starts at
// the offset from the line's end nearer to p (false after the notice when
// no offset is typed); with the second reference box its line is noted;
// otherwise the line becomes the measuring reference and its crossings with
// other groups' lines the reference points. p is unknown without underlay.
bool PickReferenceOrOffsetStart(CfGeoWork& w, CfEditor& e, std::optional<GeoPoint> p);
// The distance from the reference point to the foot of p on the reference
// line, shown rounded.
void TrackMeasuredDistance(CfGeoWork& w, CfEditor& e, GeoPoint p);
// Starts a core line at the distance typed in the line input from the
// reference point towards the foot (the grid crossing when snapped); false
// after the number message, nothing made.
bool StartCoreLineAtMeasuredPoint(CfGeoWork& w, CfEditor& e);

}  // namespace vorb
