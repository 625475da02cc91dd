/*
 * Makes a room's dimension lines from its outline: a box round the starts of its wall lines, the
 * overall dimension on each of the box's four sides, two extension lines at each side's ends, and
 * for each wall run one dimension on the first base line its middle reaches without crossing
 * another of the room's lines. Pixel distances become metres through a scale given in pixels per
 * millimetre. Stored lines win over fresh ones when a room is drawn. AddRoomDimensionLines appends
 * a room's lines to the floor's list once and records their run in the room.
 */
#include "finishing/FiniDimLines.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "finishing/FiniRoomView.h"

namespace vorb {

namespace {

constexpr int32_t kWallKind = 5;
// Pixel offsets from the box; metres() turns them into plan metres as px / scale / 1000, so 60 px
// at a scale of 0.1 pixels per millimetre is 0.6 m.
constexpr double kOverallPx = 60, kExtensionPx = 8, kWallPx = 48;

// Axis-aligned box held by its low and high corners; Side walks it counter-clockwise, so each side
// starts where the previous one ends.
struct Box {
  float X0, Y0, X1, Y1;
  // Side s: 0 bottom, 1 right, 2 top, 3 left, counter-clockwise.
  GeoSeg Side(int s) const {
    switch (s) {
      case 0: return {X0, Y0, X1, Y0};
      case 1: return {X1, Y0, X1, Y1};
      case 2: return {X1, Y1, X0, Y1};
      default: return {X0, Y1, X0, Y0};
    }
  }
  // Every edge moves out by d, e.g. 0…4 grown by 0.6 gives -0.6…4.6.
  Box Grown(float d) const { return {X0 - d, Y0 - d, X1 + d, Y1 + d}; }
};

// Each segment test sets the shared IntersectMode first, so a mode left by another caller does not
// change what counts as a crossing; p receives the meeting point.
bool Crossing(const GeoSeg& a, const GeoSeg& b, GeoPoint& p) {
  IntersectMode = kIntersectNormal;
  return IntersectSegments(a, b, p);
}

// Side s of the box, lengthened by 50, cut back to where it meets the box
// grown by d: the start nearer the side's start.
GeoSeg SideOnGrownBox(const Box& box, int s, float d) {
  const GeoSeg side = box.Side(s);
  // Lengthened so the side can reach the grown box's sides that lie across it.
  const GeoSeg longSide = ExtendedSegment(side.x1, side.y1, side.x2, side.y2, 50);
  const Box grown = box.Grown(d);
  std::vector<GeoPoint> hits;
  // The lengthened side meets the two grown sides across it, while the grown sides parallel to it
  // give no point. The result therefore stays on the side's own line and reaches d past each end:
  // bottom side (0,0)-(4,0) with d 0.6 becomes (-0.6,0)-(4.6,0).
  for (int k = 0; k < 4 && hits.size() < 2; ++k) {
    GeoPoint p;
    if (Crossing(longSide, grown.Side(k), p)) hits.push_back(p);
  }
  // Fewer than two crossings leave the side as it is.
  if (hits.size() < 2) return side;
  const auto dist = [&side](GeoPoint p) { return std::hypot(p.x - side.x1, p.y - side.y1); };
  // Ordered by distance from the side's start, so the result runs the same way as the side.
  if (dist(hits[1]) < dist(hits[0])) std::swap(hits[0], hits[1]);
  return {hits[0].x, hits[0].y, hits[1].x, hits[1].y};
}

// Foot of the perpendicular from (px,py) on base's whole line, with t not clamped to 0…1; a
// zero-length base gives its start.
GeoPoint Foot(const GeoSeg& base, float px, float py) {
  const float dx = base.x2 - base.x1, dy = base.y2 - base.y1, l2 = dx * dx + dy * dy;
  if (l2 <= 0) return {base.x1, base.y1};
  const float t = ((px - base.x1) * dx + (py - base.y1) * dy) / l2;
  return {base.x1 + dx * t, base.y1 + dy * t};
}

}  // namespace

namespace {

// A room's own outline lines read in a ring.
struct LineRing {
  // Holds the lines by reference, so the vector must outlive the ring; NextLine wraps the last
  // line to the first.
  const std::vector<CpxRoomLine>& L;
  int32_t LineCount() const { return static_cast<int32_t>(L.size()); }
  const CpxRoomLine& Line(int32_t k) const { return L[static_cast<size_t>(k)]; }
  const CpxRoomLine& NextLine(int32_t k) const { return Line((k + 1) % LineCount()); }
};

std::vector<CpxRoomDimLine> DimensionLinesOf(const std::vector<CpxRoomLine>& lines, double scale);

}  // namespace

std::vector<CpxRoomDimLine> BuildRoomDimensionLines(const PlanFloor& f, int32_t room, double scale) {
  const FiniRoomView v(f, room);
  // Only the room's own range [L0, L1) of the view's lines is measured, copied so that the ring
  // indexes it from 0.
  const std::vector<CpxRoomLine> own(v.Lines.begin() + v.L0, v.Lines.begin() + v.L1);
  return DimensionLinesOf(own, scale);
}

std::vector<CpxRoomLine> PrepareRoomFaceData(const PlanFloor& f, int32_t room) {
  const FiniRoomView v(f, room);
  const int32_t n = v.LineCount();
  std::vector<CpxRoomLine> kept;
  // A line that goes on along the previous line's member from where a beam
  // piece starts only splits that face: its start is no corner.
  for (int32_t k = 0; k < n; ++k) {
    const CpxRoomLine& line = v.Line(k);
    bool split = false;
    // A line is dropped when a beam piece of the room starts within 0.01 of its start and the line
    // before it (the last one, for the first) has the same Back member; n > 1 keeps a lone line
    // from being compared with itself.
    if (n > 1 && v.Line((k + n - 1) % n).Back == line.Back)
      for (int32_t b = v.B0; b < v.B1 && !split; ++b) {
        const RoomPartRec& piece = v.Beams[static_cast<size_t>(b)];
        split = std::hypot(piece.X1 - line.X1, piece.Y1 - line.Y1) < 0.01f;
      }
    if (split) continue;
    kept.push_back(v.Line(k));
    // Marks are cleared on every kept line.
    kept.back().Flag = 0;
  }
  return kept;
}

std::vector<CpxRoomDimLine> RoomDimensionLinesToDraw(const PlanFloor& f, int32_t room, double scale) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return {};
  const std::vector<CpxRoomDimLine> all = ReadRoomList<CpxRoomDimLine>(f, kFiniRoomDimLines);
  int32_t first = 0, end = 0;
  // The room's stored run in the floor's dimension lines, as Clip fits it to the list; when
  // nothing is left, the lines are worked out from the prepared outline and are not stored.
  FiniRoomView::Clip(rooms[static_cast<size_t>(room)].DimLines, all.size(), first, end);
  if (end > first) return {all.begin() + first, all.begin() + end};
  return DimensionLinesOf(PrepareRoomFaceData(f, room), scale);
}

namespace {

std::vector<CpxRoomDimLine> DimensionLinesOf(const std::vector<CpxRoomLine>& lines, double scale) {
  std::vector<CpxRoomDimLine> out;
  const LineRing v{lines};
  const int32_t n = v.LineCount();
  // A ring of fewer than three lines, or a scale that is not above 0, gives no lines.
  if (scale <= 0 || n < 3) return out;
  const auto metres = [scale](double px) { return static_cast<float>(px / scale / 1000); };
  // 1. The box round the wall lines' starts.
  Box box{9999, 9999, -9999, -9999};
  // The box starts inverted at ±9999 so that the first wall start sets it; only the starts of wall
  // lines widen it.
  for (int32_t k = 0; k < n; ++k) {
    const CpxRoomLine& l = v.Line(k);
    if (l.Kind != kWallKind) continue;
    box.X0 = std::min(box.X0, l.X1), box.X1 = std::max(box.X1, l.X1);
    box.Y0 = std::min(box.Y0, l.Y1), box.Y1 = std::max(box.Y1, l.Y1);
  }
  // A box that is still inverted means there are no wall lines, so nothing is made.
  if (box.X0 > box.X1) return out;
  // 2, 3. The overall dimensions on the sides at 60 pixels.
  std::array<GeoSeg, 4> far{}, near{};
  for (int s = 0; s < 4; ++s) {
    far[static_cast<size_t>(s)] = SideOnGrownBox(box, s, metres(kOverallPx));
    near[static_cast<size_t>(s)] = SideOnGrownBox(box, s, metres(kExtensionPx));
  }
  // Four overall dimensions, Side 0…3 as Box::Side numbers them: Length is the box side itself,
  // the line drawn is the side lengthened by 60 px, and the text sits at its middle.
  for (int s = 0; s < 4; ++s) {
    const GeoSeg& e = far[static_cast<size_t>(s)];
    const GeoSeg side = box.Side(s);
    CpxRoomDimLine d;
    d.Side = s;
    d.Length = std::hypot(side.x2 - side.x1, side.y2 - side.y1);
    d.X1 = e.x1, d.Y1 = e.y1, d.X2 = e.x2, d.Y2 = e.y2;
    d.TextX = (e.x1 + e.x2) / 2, d.TextY = (e.y1 + e.y2) / 2;
    out.push_back(d);
  }
  // 4. The extension lines from 8 to 60 pixels at each end of each side.
  std::vector<GeoSeg> extensions;
  // Per side, two extension lines run from the 8 px point to the 60 px point, one at the side's
  // start and one at its end; Mark -1 sets them apart from the dimensions.
  for (int s = 0; s < 4; ++s) {
    const GeoSeg &a = near[static_cast<size_t>(s)], &b = far[static_cast<size_t>(s)];
    extensions.push_back({a.x1, a.y1, b.x1, b.y1});
    extensions.push_back({a.x2, a.y2, b.x2, b.y2});
  }
  for (const GeoSeg& e : extensions) {
    CpxRoomDimLine d;
    d.Mark = -1;
    d.X1 = e.x1, d.Y1 = e.y1, d.X2 = e.x2, d.Y2 = e.y2;
    out.push_back(d);
  }
  // 5. The wall dimensions' base lines at 48 pixels, between the
  // extension lines they meet.
  const Box base = box.Grown(metres(kWallPx));
  std::vector<GeoSeg> bases;
  for (int s = 0; s < 4; ++s) {
    std::vector<GeoPoint> hits;
    for (const GeoSeg& e : extensions) {
      GeoPoint p;
      if (hits.size() < 2 && Crossing(base.Side(s), e, p)) hits.push_back(p);
    }
    if (hits.size() < 2) continue;
    bases.push_back(ExtendedSegment(hits[0].x, hits[0].y, hits[1].x, hits[1].y, 0.3f));
  }
  // 6. Each wall run on the first base line its middle faces unhidden.
  std::vector<bool> done(static_cast<size_t>(n), false);
  for (size_t b = 0; b < bases.size(); ++b) {
    for (int32_t k = 0; k < n; ++k) {
      const CpxRoomLine& l = v.Line(k);
      if (l.Kind != kWallKind || done[static_cast<size_t>(k)]) continue;
      // The run of this wall's consecutive lines (wrapping).
      std::vector<int32_t> run{k};
      // Later lines join while they are walls of the same Back member and not yet dimensioned;
      // stopping at k keeps a ring made of one wall from looping.
      for (int32_t j = (k + 1) % n; j != k && v.Line(j).Kind == kWallKind && v.Line(j).Back == l.Back &&
                                    !done[static_cast<size_t>(j)];
           j = (j + 1) % n)
        run.push_back(j);
      const CpxRoomLine& after = v.NextLine(run.back());
      // The run spans from its first line's start to the start of the line after it, e.g. starts
      // (0,0) and (3,0) give length 3 with the middle at (1.5,0).
      const GeoPoint a{l.X1, l.Y1}, e{after.X1, after.Y1};
      const GeoPoint mid{(a.x + e.x) / 2, (a.y + e.y) / 2};
      // MakePerpendicularLine leaves its line in CpxWorkLine, which the next crossing test reads;
      // a perpendicular that misses this base line leaves the run for the next base.
      MakePerpendicularLine(a.x, a.y, e.x, e.y, mid.x, mid.y);
      GeoPoint meet;
      if (!Crossing(CpxWorkLine, bases[b], meet)) continue;
      const GeoSeg stretch{mid.x, mid.y, meet.x, meet.y};
      bool hidden = false;
      // The stretch from the middle to the base line is hidden when it crosses any room line of
      // another member or kind, taken from its start to the next line's start; a hidden run waits
      // for a later base line.
      for (int32_t j = 0; j < n && !hidden; ++j) {
        const CpxRoomLine& o = v.Line(j);
        if (o.Back == l.Back && o.Kind == l.Kind) continue;
        const CpxRoomLine& o2 = v.NextLine(j);
        GeoPoint p;
        hidden = Crossing(stretch, {o.X1, o.Y1, o2.X1, o2.Y1}, p);
      }
      if (hidden) continue;
      // Both ends are projected onto the base line; X1 gets the run's far end and X2 its start.
      const GeoPoint fe = Foot(bases[b], e.x, e.y), fa = Foot(bases[b], a.x, a.y);
      CpxRoomDimLine d;
      d.Side = static_cast<int32_t>(b);
      d.Kind = l.Kind;
      d.Mark = 1;
      d.Length = std::hypot(e.x - a.x, e.y - a.y);
      d.X1 = fe.x, d.Y1 = fe.y, d.X2 = fa.x, d.Y2 = fa.y;
      d.TextX = mid.x, d.TextY = mid.y;
      out.push_back(d);
      // Every wall line of the same Back member is marked done, not only this run, so a member
      // whose lines fall into several runs gets one dimension.
      for (int32_t j = 0; j < n; ++j)
        if (v.Line(j).Back == l.Back && v.Line(j).Kind == kWallKind) done[static_cast<size_t>(j)] = true;
    }
  }
  return out;
}

}  // namespace

bool AddRoomDimensionLines(PlanFloor& f, int32_t room, double scale) {
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return false;
  std::vector<CpxRoomDimLine> all = ReadRoomList<CpxRoomDimLine>(f, kFiniRoomDimLines);
  RoomRange& run = rooms[static_cast<size_t>(room)].DimLines;
  // sound means the stored run lies inside the list; a sound, non-empty run is kept as it is and
  // nothing is added.
  const bool sound = run.First >= 0 && run.First <= run.End && static_cast<size_t>(run.End) <= all.size();
  if (sound && run.End > run.First) return false;
  const std::vector<CpxRoomDimLine> made = BuildRoomDimensionLines(f, room, scale);
  if (made.empty()) return false;
  // New lines always go on the end of the floor's list, and the room's run is set to cover them;
  // run refers into rooms, so writing rooms stores the new range.
  run.First = static_cast<int32_t>(all.size());
  all.insert(all.end(), made.begin(), made.end());
  run.End = static_cast<int32_t>(all.size());
  WriteRoomList(f, kFiniRoomDimLines, all);
  WriteRoomList(f, kFiniRooms, rooms);
  return true;
}

}  // namespace vorb
