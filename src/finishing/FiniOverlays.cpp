/*
 * Draws the finishing overlays of the plan onto a canvas. Every function maps plan coordinates to
 * device points through the model's view, then sets pen and brush before drawing lines, dots,
 * fills or text. The trace, trace points and rubber line come from a FiniWork's lists. Room names
 * and split marks come from the current floor's room lists. The area fill triangulates a room's
 * perimeter on a FiniWork of its own.
 */
#include "finishing/FiniOverlays.h"

#include <cstdlib>
#include <string>

#include "finishing/FiniFloorFormula.h"
#include "plan/network/PlanRegions.h"
#include "plan/rooms/PlanRoomAreas.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/model/PlanView.h"

namespace vorb {

namespace {

// Maps a plan point to device pixels with the view's PlanScreenX and PlanScreenY.
DevPoint Dev(const PlanModel& m, float x, float y) { return {PlanScreenX(m.View, x), PlanScreenY(m.View, y)}; }

// Joins only the start points of the segments and closes the loop by repeating the first one; end
// points are ignored, and an empty list draws nothing.
void ClosedLine(FszCanvas& c, const PlanModel& m, const std::vector<FiniWorkSeg>& pts) {
  if (pts.empty()) return;
  std::vector<DevPoint> line;
  for (const FiniWorkSeg& s : pts) line.push_back(Dev(m, s.X1, s.Y1));
  line.push_back(line.front());
  c.Polyline(line);
}

}  // namespace

void DrawRoomTrace(FszCanvas& c, const PlanModel& m, const FiniWork& w) {
  // Sub-mode 45 shows the trace green; every other sub-mode shows it red.
  c.SetPen(m.PlanFiniSubMode == 45 ? kTraceGreen : kTraceRed);
  c.SetBrush(0, false);
  ClosedLine(c, m, w.CutSegments);
}

void DrawRoomNames(FszCanvas& c, const PlanModel& m, int32_t picked) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Floor(m.CurFloor), kFiniRooms);
  for (size_t k = 0; k < rooms.size(); ++k) {
    const CpxRoom& r = rooms[k];
    // Only rooms of Kind 0 get their name drawn.
    if (r.Kind != 0) continue;
    const uint32_t colour = static_cast<int32_t>(k) == picked ? kTraceRed : kNameBlue;
    // The stored inner point is divided by 1000 into plan units, so an InnerX of 12500 lands at x
    // 12.5; the picked room's name is red, the rest blue.
    c.Text(Dev(m, static_cast<float>(r.InnerX) / 1000, static_cast<float>(r.InnerY) / 1000), r.Name, 10, 0, colour);
  }
}

// The triangle list is read in threes, using each entry's start point as a corner, and one or two
// leftover entries are skipped. Labelled fills draw hollow outlines with area texts; unlabelled
// ones draw filled polygons.
void FillAreaTriangles(FszCanvas& c, const PlanModel& m, const std::vector<RegionSeg>& triangles,
                       const std::vector<FiniWorkSeg>& perimeter, uint32_t colour, bool labelled) {
  c.SetPen(colour);
  c.SetBrush(colour, !labelled);
  for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
    const std::vector<DevPoint> corners = {Dev(m, triangles[k].X1, triangles[k].Y1),
                                           Dev(m, triangles[k + 1].X1, triangles[k + 1].Y1),
                                           Dev(m, triangles[k + 2].X1, triangles[k + 2].Y1)};
    if (labelled) c.Polyline({corners[0], corners[1], corners[2], corners[0]});
    else c.Polygon(corners);
  }
  if (labelled) {
    float total = 0;
    for (const AreaLabel& l : AreaLabels(triangles, total)) {
      if (l.At.x >= 9000) continue;
      const DevPoint at = Dev(m, l.At.x, l.At.y);
      // The label is roughly centred: 4 px left per character and 12 px up, so a 5-character text
      // starts 20 px left of its point.
      c.Text({at.x - 4 * static_cast<int32_t>(l.Text.size()), at.y - 12}, l.Text, 12, 0, kAreaGreen);
    }
    // AreaLabels sums the area into total, which is written at the canvas's top-left corner.
    c.Text({5, 5}, AreaTotalText(total), 14, 0, kAreaGreen);
  }
  // The perimeter is drawn only when a real colour is given.
  if (colour != kNoColour) {
    c.SetPen(colour);
    ClosedLine(c, m, perimeter);
  }
}

void TriangulateRoomOutline(FszCanvas& c, const PlanModel& m, int32_t room) {
  // Work lists of its own: drawing leaves the shown trace alone.
  FiniWork w;
  const PlanFloor& f = m.Floor(m.CurFloor);
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  // An index outside the floor's room list draws nothing.
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  CalcRoomFloorArea(f, w, room);
  FillAreaTriangles(c, m, TriangulatePerimeter(w), w.PerimeterSegments, kAreaGreen, true);
}

void DrawTracePoints(FszCanvas& c, const PlanModel& m, const FiniWork& w) {
  // Trace points show only while PlanWorkMode is -1.
  if (m.PlanWorkMode != -1) return;
  for (const FiniWorkSeg& s : w.TraceSegments) {
    // A segment with Tag 1 or more is red, any other blue; each is drawn as a line plus a 5 px dot
    // at its start.
    const uint32_t colour = s.Tag >= 1 ? kTraceRed : kNameBlue;
    c.SetPen(colour);
    c.SetBrush(colour, true);
    const DevPoint a = Dev(m, s.X1, s.Y1);
    c.Polyline({a, Dev(m, s.X2, s.Y2)});
    c.Ellipse({a.x - 2, a.y - 2}, {a.x + 3, a.y + 3});
  }
}

void DrawRoomSplitLine(FszCanvas& c, const PlanModel& m, const FiniWork& w) {
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(m.Floor(m.CurFloor), kFiniRoomLines);
  c.SetPen(kTraceRed);
  c.SetBrush(kTraceRed, true);
  // Indices outside the room line list, such as -1, draw no mark.
  auto mark = [&](int32_t line) {
    if (line < 0 || static_cast<size_t>(line) >= lines.size()) return;
    const DevPoint p = Dev(m, lines[static_cast<size_t>(line)].X1, lines[static_cast<size_t>(line)].Y1);
    c.Ellipse({p.x - 3, p.y - 3}, {p.x + 4, p.y + 4});
  };
  mark(w.SplitMark);
  // Only sub-mode 2 also marks the split's start line and the rubber line.
  if (m.PlanFiniSubMode != 2) return;
  mark(w.SplitFrom);
  if (w.RubberShown) c.Polyline({Dev(m, w.RubberX1, w.RubberY1), Dev(m, w.RubberX2, w.RubberY2)});
}

namespace {

// Code -1 gives red, 1 gives green, and any other code gives blue.
uint32_t CodeColour(int32_t code) { return code == -1 ? kTraceRed : code == 1 ? kTraceGreen : kNameBlue; }

// A dot of radius 3 at (x, y) in the pen's colour.
void EditDot(FszCanvas& c, const DevPoint& p, uint32_t colour) {
  c.SetPen(colour);
  c.SetBrush(colour, true);
  c.Ellipse({p.x - 3, p.y - 3}, {p.x + 4, p.y + 4});
}

}  // namespace

void DrawPieceEditsInColour(FszCanvas& c, const PlanModel& m, const std::vector<FiniWorkSeg>& edits, int32_t code) {
  c.SetPen(CodeColour(code));
  for (const FiniWorkSeg& e : edits) c.Polyline({Dev(m, e.X1, e.Y1), Dev(m, e.X2, e.Y2)});
}

void DrawRoomEditState(FszCanvas& c, const PlanModel& m, const std::vector<FiniWorkSeg>& edits,
                       const std::vector<FiniWorkSeg>& blockEdges, const std::vector<FiniListRow>& labels, int32_t tag,
                       int32_t code) {
  c.SetBrush(0, false);
  // Tag 3 draws the block edges instead of the edits: unmarked edges red, lettered labels, then
  // edges marked -1 blue with a dot.
  if (tag == 3) {
    c.SetPen(kTraceRed);
    for (const FiniWorkSeg& e : blockEdges)
      if (e.Mark != -1) c.Polyline({Dev(m, e.X1, e.Y1), Dev(m, e.X2, e.Y2)});
    for (const FiniListRow& row : labels) {
      const size_t cut = row.Text.find('_');
      // Each row's text holds "x_y"; an Index of 0–25 becomes a letter, so Index 2 is drawn as "c"
      // at that point.
      if (row.Code == -1 || cut == std::string::npos || row.Index < 0 || row.Index > 25) continue;
      const float x = static_cast<float>(std::atof(row.Text.substr(0, cut).c_str()));
      const float y = static_cast<float>(std::atof(row.Text.substr(cut + 1).c_str()));
      c.Text(Dev(m, x, y), std::string(1, static_cast<char>('a' + row.Index)), 10, 0, kTraceRed);
    }
    for (const FiniWorkSeg& e : blockEdges) {
      if (e.Mark != -1) continue;
      const DevPoint p = Dev(m, e.X1, e.Y1);
      c.SetPen(kNameBlue);
      c.Polyline({p, Dev(m, e.X2, e.Y2)});
      EditDot(c, p, kNameBlue);
    }
    c.SetBrush(0, false);
    return;
  }
  DrawPieceEditsInColour(c, m, edits, code);
  // The dot colour carries over: Mark -1 switches to magenta, Mark 0 to blue, and any other mark
  // keeps the previous colour.
  uint32_t dot = kNameBlue;
  for (const FiniWorkSeg& e : edits) {
    if (e.Mark == -1) dot = kEditMagenta;
    else if (e.Mark == 0) dot = kNameBlue;
    EditDot(c, Dev(m, e.X1, e.Y1), dot);
  }
  c.SetBrush(0, false);
}

void DrawWallSegments(FszCanvas& c, const PlanModel& m, const std::vector<FiniWorkSeg>& aux, int32_t tag) {
  // Tag 3 draws no wall segments.
  if (tag == 3) return;
  c.SetBrush(0, false);
  uint32_t colour = kNameBlue;
  for (const FiniWorkSeg& a : aux) {
    // As with the dots, the pen colour persists: -1 or -2 red, 0 blue, 1 magenta, and other marks
    // reuse the last colour.
    if (a.Mark == -1 || a.Mark == -2) colour = kTraceRed;
    else if (a.Mark == 0) colour = kNameBlue;
    else if (a.Mark == 1) colour = kEditMagenta;
    c.SetPen(colour);
    c.Polyline({Dev(m, a.X1, a.Y1), Dev(m, a.X2, a.Y2)});
  }
}

void DrawRoomBlockEdit(FszCanvas& c, const PlanModel& m, const std::vector<FiniWorkSeg>& edits, int32_t tag,
                       int32_t hover) {
  c.SetBrush(0, false);
  // Picking a room: the room under the pointer's pieces in blue.
  if (m.PlanFiniSubMode != 91) {
    DrawPieceEditsInColour(c, m, edits, 0);
    return;
  }
  // In sub-mode 91, tag 3 draws nothing.
  if (tag == 3) return;
  // The piece under the pointer red while the second point is picked.
  if (tag == 2 && hover >= 0 && static_cast<size_t>(hover) < edits.size()) {
    const FiniWorkSeg& e = edits[static_cast<size_t>(hover)];
    c.SetPen(kTraceRed);
    c.Polyline({Dev(m, e.X1, e.Y1), Dev(m, e.X2, e.Y2)});
  }
  // The edit points: at the first pick the one under the pointer red, at
  // the second the picked one green.
  for (size_t k = 0; k < edits.size(); ++k) {
    uint32_t colour = kNameBlue;
    if (tag == 1 && static_cast<int32_t>(k) == hover) colour = kTraceRed;
    if (tag == 2 && edits[k].Tag == 1) colour = kTraceGreen;
    c.SetPen(colour);
    c.SetBrush(colour, true);
    const DevPoint p = Dev(m, edits[k].X1, edits[k].Y1);
    c.Ellipse({p.x - 2, p.y - 2}, {p.x + 3, p.y + 3});
  }
  c.SetBrush(0, false);
}

}  // namespace vorb
