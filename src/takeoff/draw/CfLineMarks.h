// Marks of the plan input drawn over the lines: the guides of a room
// outline drawn on the underlay (red discs at the starts of the room lines
// the pointer lines up with), the room lines marked red and yellow, the
// length beside the end of the core line being drawn, and the measured
// distance along a reference line that the next core line starts from.
#pragma once

#include <QColor>
#include <optional>

#include "takeoff/draw/CfPlanDraw.h"

namespace vorb {

// With the core-line set off and an underlay shown: for the one guide
// entry of the room outline (x guide, y guide, "a_b" with "0" for a line of
// the open room and "1" for one of the project's rooms) a red disc of
// radius 4 at the start of each guiding line; then every marked line, the
// red ones 3 pixels wide and the yellow ones over them, arcs as arcs. A
// position of 9000 or more, or one outside its list, draws nothing.
// Last, while the chain picked for an item row lines up with its first
// point (PickChainLinesUp), a red disc of radius 3 on that point.
void PaintRoomInputMarks(CfCanvas& c, CfPlanScene& s);
// Whether an item row waits for picks, the chain holds more than one
// segment and the pointer's end lies within 0.03 m of the chain's first
// point in x or in y.
bool PickChainLinesUp(const CfEditor& e, const CfPlanView& v);

// On the core-line set (not on 軸関連 while the open room has lines):
// while a core line is being drawn with the wall element (the roof slope
// not being checked), the length of
// the line input bold beside its end (4 right, 12 up) in the colours of
// the end's snap kind; otherwise, while a distance is measured along a
// reference line, that distance as a red line with red discs of radius 3
// at both ends and the length red bold on white beside its far end.
void PaintCoreLineInputMarks(CfCanvas& c, CfPlanScene& s);

// Whether the last core line is open (only its start is fixed).
bool CoreLineBeingDrawn(const CfEditor& e);

// The text and box colours of the length beside the core line being
// drawn, by the snap kind of its end: free blue on white, aligned lime on
// white, near a crossing red on white, on an existing end white on red.
struct CfLabelColours {
  QColor Pen, Box;
};
CfLabelColours CoreLineLengthColours(int snapKind);

// The measured distance along the reference line: from the reference
// point to the pointer's foot on the line (metres), while no core line is
// open, a reference line is set and a reference point was found.
struct CfMeasuredSpan {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
std::optional<CfMeasuredSpan> MeasuredSpanOf(const CfEditor& e);

}  // namespace vorb
