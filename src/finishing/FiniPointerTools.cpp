/*
 * Reads the floor's room list and room-line list, works on copies, and writes whole lists back.
 * NearestRoomVertex scans the line starts of individual rooms (Kind 1) for the closest one within
 * reach. SplitSingleRoom finds the room that holds the midpoint of two such starts and replaces it
 * with two halves built from copied runs of its lines. ToggleObjectsInDragRect tests each object's
 * outline vertices against a rectangle. Both containment tests go through the shared
 * CpxWorkOutline and OutlineHitMode, which are loaded just before each PointInOutline call.
 */
#include "finishing/FiniPointerTools.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/Numerics.h"
#include "common/OutlineKernel.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb {

namespace {

// Search radius: a start must be strictly closer than this to count, and it is also the first best
// distance.
constexpr float kVertexReach = 0.5f;

// Called with the range's own First, this is true only when the range is non-empty and lies wholly
// inside the floor's lines.
bool Holds(RoomRange r, int32_t line, size_t lineCount) {
  return r.First >= 0 && r.First <= line && line < r.End && static_cast<size_t>(r.End) <= lineCount;
}

// The room's line that starts at (x, y); kPlanNone when none does.
int32_t CornerOf(const std::vector<CpxRoomLine>& lines, RoomRange r, float x, float y) {
  // The 0.001 tolerance maps a point shared with a neighbouring room's corner onto this room's own
  // line index.
  for (int32_t k = r.First; k < r.End; ++k)
    if (std::fabs(lines[static_cast<size_t>(k)].X1 - x) < 0.001f && std::fabs(lines[static_cast<size_t>(k)].Y1 - y) < 0.001f)
      return k;
  return kPlanNone;
}

// The room's lines from `from` round to `to`, both included, wrapping from
// its last line to its first; the closing line ends where the first begins.
void AppendRun(const std::vector<CpxRoomLine>& src, RoomRange r, int32_t from, int32_t to,
               std::vector<CpxRoomLine>& out) {
  // Kept so the closing line can be joined back to this run's first start, even though `out`
  // already holds other lines.
  const size_t first = out.size();
  int32_t k = from;
  for (int32_t n = 0; n < 10000; ++n) {
    const CpxRoomLine& s = src[static_cast<size_t>(k)];
    CpxRoomLine l;
    l.Back = s.Back;
    l.ByteFlag = s.ByteFlag;
    l.Aux = s.Aux;
    l.Kind = s.Kind;
    l.After = s.After;
    l.X1 = s.X1, l.Y1 = s.Y1, l.X2 = s.X2, l.Y2 = s.Y2;
    l.Attr = s.Attr;
    l.Offset = s.Offset;
    out.push_back(l);
    if (k == to) break;
    k = k + 1 < r.End ? k + 1 : r.First;
  }
  // The last copied line is turned to end at the run's first start, so each half closes straight
  // across the divide.
  CpxRoomLine& closing = out.back();
  closing.After = -1;
  closing.X2 = out[first].X1;
  closing.Y2 = out[first].Y1;
}

}  // namespace

int32_t NearestRoomVertex(const PlanFloor& f, float x, float y) {
  // The pointer is rounded to three decimals. Only a strictly smaller distance replaces the best,
  // so on a tie the first line found is kept.
  const float mx = static_cast<float>(Round(x * 1000.0)) / 1000, my = static_cast<float>(Round(y * 1000.0)) / 1000;
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  int32_t best = kPlanNone;
  float bestD = kVertexReach;
  for (const CpxRoom& r : rooms) {
    if (r.Kind != 1) continue;
    // Lines are read only inside both the room's range and the list, so a bad range is cut short.
    for (int32_t k = std::max(r.Lines.First, 0); k < r.Lines.End && static_cast<size_t>(k) < lines.size(); ++k) {
      const CpxRoomLine& l = lines[static_cast<size_t>(k)];
      const float d = std::hypot(l.X1 - mx, l.Y1 - my);
      if (d < bestD) bestD = d, best = k;
    }
  }
  return best;
}

int32_t SplitSingleRoom(PlanFloor& f, int32_t from, int32_t to) {
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  if (from < 0 || to < 0 || static_cast<size_t>(from) >= lines.size() || static_cast<size_t>(to) >= lines.size())
    return kPlanNone;
  const CpxRoomLine &a = lines[static_cast<size_t>(from)], &b = lines[static_cast<size_t>(to)];
  // Two starts at almost the same point leave no line to divide along.
  if (std::hypot(a.X1 - b.X1, a.Y1 - b.Y1) < 0.01f) return kPlanNone;
  const float mx = (a.X1 + b.X1) / 2, my = (a.Y1 + b.Y1) / 2;
  size_t target = rooms.size();
  // Stops at the first individual room with three or more lines whose outline holds the midpoint;
  // that room's corners are loaded as the outline to test.
  for (size_t k = 0; k < rooms.size() && target == rooms.size(); ++k) {
    const CpxRoom& r = rooms[k];
    if (r.Kind != 1 || !Holds(r.Lines, r.Lines.First, lines.size()) || r.Lines.End - r.Lines.First < 3) continue;
    CpxWorkOutline.Resize(r.Lines.End - r.Lines.First);
    for (int32_t i = r.Lines.First; i < r.Lines.End; ++i) {
      CpxWorkOutline.X[static_cast<size_t>(i - r.Lines.First)] = lines[static_cast<size_t>(i)].X1;
      CpxWorkOutline.Y[static_cast<size_t>(i - r.Lines.First)] = lines[static_cast<size_t>(i)].Y1;
    }
    OutlineHitMode = 0;
    if (PointInOutline(mx, my, 300.0f)) target = k;
  }
  if (target == rooms.size()) return kPlanNone;
  const CpxRoom old = rooms[target];
  // A corner shared with the room beside is taken as the divided room's
  // own; a line along one of its sides divides nothing.
  from = CornerOf(lines, old.Lines, a.X1, a.Y1);
  to = CornerOf(lines, old.Lines, b.X1, b.Y1);
  if (from == kPlanNone || to == kPlanNone) return kPlanNone;
  const int32_t n = old.Lines.End - old.Lines.First;
  // Each half needs at least three corners. With n = 6, from 1 and to 2 give a forward gap of 1,
  // so the split is refused; from 1 and to 4 give gaps of 3 and 3, so it goes on.
  if ((to - from + n) % n < 2 || (from - to + n) % n < 2) return kPlanNone;
  // The two halves' lines go after the floor's lines: the lines of the
  // other rooms keep their places, which beam pieces and openings name.
  std::vector<CpxRoomLine> out = lines;
  // The divided room keeps its index and takes the forward run, and a copy of the old room becomes
  // the second half. The old room's lines stay in `out`, but neither half uses them.
  CpxRoom& first = rooms[target];
  CpxRoom second = old;
  first.Mark = second.Mark = 0;
  first.Lines.First = static_cast<int32_t>(out.size());
  AppendRun(lines, old.Lines, from, to, out);
  first.Lines.End = second.Lines.First = static_cast<int32_t>(out.size());
  AppendRun(lines, old.Lines, to, from, out);
  second.Lines.End = static_cast<int32_t>(out.size());
  // Pushed only after `first` is fully set, since growing `rooms` may move the element it refers
  // to.
  rooms.push_back(second);
  WriteRoomList(f, kFiniRooms, rooms);
  WriteRoomList(f, kFiniRoomLines, out);
  return static_cast<int32_t>(target);
}

int32_t ToggleObjectsInDragRect(PlanFloor& f, int32_t kind, float x1, float y1, float x2, float y2) {
  CpxWorkOutline.Resize(4);
  const float xs[] = {x1, x2, x2, x1}, ys[] = {y1, y1, y2, y2};
  for (size_t k = 0; k < 4; ++k) CpxWorkOutline.X[k] = xs[k], CpxWorkOutline.Y[k] = ys[k];
  const int32_t n = static_cast<int32_t>(f.OutlineVertices.size());
  int32_t toggled = 0;
  for (CpxPlanObject& o : f.PlanObjects) {
    // The object's outline range is clamped to the vertex list, so a stored range past its end
    // reads nothing outside it.
    const int32_t first = std::clamp(o.OutlineFirst, 0, n), end = std::clamp(o.OutlineEnd, 0, n);
    if (o.Kind != kind || first >= end) continue;
    bool inside = true;
    // Testing stops at the first vertex outside, so an object is toggled only when every vertex in
    // its clamped range is inside.
    for (int32_t i = first; i < end && inside; ++i) {
      OutlineHitMode = 0;
      inside = PointInOutline(f.OutlineVertices[static_cast<size_t>(i)].X, f.OutlineVertices[static_cast<size_t>(i)].Y,
                              300.0f);
    }
    if (!inside) continue;
    // Any non-zero mark, not only -1, becomes 0.
    o.Flag = o.Flag == 0 ? -1 : 0;
    ++toggled;
  }
  return toggled;
}

}  // namespace vorb
