/*
 * Gives the plan pointer its geometry: where a dragged end lands under angle locking, length
 * rounding or a fixed length, a thin box round an oblique line, and which room line lies under a
 * picked point. Hit tests probe with two crossing diagonals. They return a room line's index, an
 * inner part line's index × 1000, or 9999 for no hit.
 */
#include "takeoff/items/CfPlanPointer.h"

#include <cmath>
#include <cstdlib>

#include "takeoff/items/CfPlanRounding.h"

namespace vorb {

namespace {

double Length(GeoPoint a, GeoPoint b) { return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y); }

// The point at distance len from a along a → towards (a itself when the
// direction is undefined).
GeoPoint Towards(GeoPoint a, GeoPoint towards, double len) {
  const double d = Length(a, towards);
  if (d <= 0) return a;
  return {static_cast<float>(a.x + (towards.x - a.x) / d * len), static_cast<float>(a.y + (towards.y - a.y) / d * len)};
}

}  // namespace

bool FrameEndFollows(int startX, int startY, int x, int y) {
  // Counts as a move only beyond 20 on either axis: (20, 20) does not, (21, 0) does.
  return std::abs(x - startX) > 20 || std::abs(y - startY) > 20;
}

// The comparison is signed, so dx = -5 and dy = 3 pick kAngleY.
int AutoLineAngle(double dx, double dy) { return dx >= dy ? kAngleX : kAngleY; }

std::array<GeoPoint, 4> ObliqueFrame(GeoPoint a, GeoPoint b) {
  const double len = Length(a, b);
  // Along the line: unit vector (ux, uy); across it: (−uy, ux).
  const double ux = len > 0 ? (b.x - a.x) / len : 1.0, uy = len > 0 ? (b.y - a.y) / len : 0.0;
  // The box reaches 0.1 past each end and 0.1 to each side, so a line of length 2 gives a 2.2 ×
  // 0.2 rectangle.
  const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0, half = len / 2 + 0.1;
  const double ax = mx - ux * half, ay = my - uy * half, bx = mx + ux * half, by = my + uy * half;
  const auto at = [](double x, double y) { return GeoPoint{static_cast<float>(x), static_cast<float>(y)}; };
  const GeoPoint f = at(ax - uy * 0.1, ay + ux * 0.1), g = at(ax + uy * 0.1, ay - ux * 0.1);
  const GeoPoint h = at(bx - uy * 0.1, by + ux * 0.1), k = at(bx + uy * 0.1, by - ux * 0.1);
  // F and H lie on the same side of the line: F, G, K, H runs round it.
  GeoPoint p;
  if (IntersectSegments({f.x, f.y, k.x, k.y}, {g.x, g.y, h.x, h.y}, p)) return {f, g, k, h};
  return {f, g, h, k};
}

GeoPoint AlongAngle(GeoPoint s, GeoPoint p, int angle) {
  // The X lock keeps the start's y, the Y lock keeps the start's x, and any other angle leaves the
  // pointer as it is.
  if (angle == kAngleX) return {p.x, s.y};
  if (angle == kAngleY) return {s.x, p.y};
  return p;
}

GeoPoint MeasureStickEnd(GeoPoint s, GeoPoint p, int angle, const std::string& rounding, double& length) {
  const GeoPoint q = AlongAngle(s, p, angle);
  // The end is placed at the rounded length along the locked direction, so the drawn stick matches
  // the reported length rather than the pointer.
  length = RoundPickedLength(Length(s, q), rounding);
  return Towards(s, q, length);
}

GeoPoint AreaPickEnd(GeoPoint s, GeoPoint p, int angle) {
  GeoPoint q = AlongAngle(s, p, angle);
  // Differences under 0.01 snap onto the start's coordinate, so a nearly axis-parallel pick
  // becomes exactly parallel.
  if (std::fabs(q.x - s.x) < 0.01f) q.x = s.x;
  if (std::fabs(q.y - s.y) < 0.01f) q.y = s.y;
  return q;
}

GeoPoint FixedLengthEnd(GeoPoint s, GeoPoint e, double g) {
  GeoPoint q = Towards(s, e, g);
  if (std::fabs(q.x - s.x) < 0.1f) q.x = s.x;
  if (std::fabs(q.y - s.y) < 0.1f) q.y = s.y;
  return q;
}

int FixedLengthOfName(const std::string& name, double& g) {
  const size_t open = name.find('[');
  // Returns 0 without "[", and -1 when the bracket text is empty or not wholly a number. "W[1.5]"
  // gives 1 with g = 1.5; "W[1.5m]" gives -1. A missing "]" takes the rest of the name.
  if (open == std::string::npos) return 0;
  const size_t close = name.find(']', open + 1);
  const std::string text = name.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  char* end = nullptr;
  g = std::strtod(text.c_str(), &end);
  return text.empty() || end == text.c_str() || *end != '\0' ? -1 : 1;
}

int32_t FindRoomEdgeAt(const CfEditor& e, GeoPoint p, double d, std::array<float, 4>& seg) {
  const float fd = static_cast<float>(d);
  const GeoSeg probes[2] = {{p.x - fd, p.y - fd, p.x + fd, p.y + fd}, {p.x + fd, p.y - fd, p.x - fd, p.y + fd}};
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  const auto& inPart = e.Room.lines[CfRoomRecords::kInPartLines];
  const auto skipped = [&](const CfLineRec& l) {
    const int32_t kind = l.I32(12);
    // The line kind is the Int32 at 12. Tabs 0 and 1 skip kinds above 1, tab 2 takes only kind 2,
    // and other tabs take every line.
    if (e.Page1 == 0 || e.Page1 == 1) return kind > 1;
    if (e.Page1 == 2) return kind != 2;
    return false;
  };
  // The first probe is tried on every room line and then every inner part line before the second
  // probe is tried; the first hit in that order wins.
  for (const GeoSeg& probe : probes) {
    GeoPoint hit;
    for (size_t i = 0; i < lines.size(); ++i) {
      const CfLineRec& l = lines[i];
      if (skipped(l)) continue;
      bool found = false;
      if (l.Radius() > 0) {
        GeoArc arc;
        arc.cx = l.CentreX();
        arc.cy = l.CentreY();
        arc.r = l.Radius();
        const bool reversed = l.ArcSide() == 1;
        arc.sx = reversed ? l.X2() : l.X1();
        arc.sy = reversed ? l.Y2() : l.Y1();
        arc.ex = reversed ? l.X1() : l.X2();
        arc.ey = reversed ? l.Y1() : l.Y2();
        bool f1 = false, f2 = false;
        GeoPoint p1, p2;
        // For an arc only whether the probe meets it matters. The crossing points go unused, and
        // seg returns the arc's end points.
        found = IntersectArcSegment(arc, probe, f1, f2, p1, p2);
      } else {
        found = IntersectSegments(probe, {l.X1(), l.Y1(), l.X2(), l.Y2()}, hit);
      }
      if (found) {
        seg = {l.X1(), l.Y1(), l.X2(), l.Y2()};
        return static_cast<int32_t>(i);
      }
    }
    for (size_t i = 0; i < inPart.size(); ++i) {
      const CfLineRec& l = inPart[i];
      if (IntersectSegments(probe, {l.X1(), l.Y1(), l.X2(), l.Y2()}, hit)) {
        seg = {l.X1(), l.Y1(), l.X2(), l.Y2()};
        return static_cast<int32_t>(i) * 1000;
      }
    }
  }
  return 9999;
}

int32_t FindCrossingLineOfGroup(const std::vector<CfLineRec>& inPart, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= inPart.size()) return index;
  const CfLineRec& l = inPart[static_cast<size_t>(index)];
  const double len = std::hypot(static_cast<double>(l.X2()) - l.X1(), static_cast<double>(l.Y2()) - l.Y1());
  if (len <= 0) return index;
  const double mx = (l.X1() + l.X2()) / 2.0, my = (l.Y1() + l.Y2()) / 2.0;
  // A normal of length 100 each way through the midpoint gives a probe 200 long across the line.
  const double nx = -(l.Y2() - l.Y1()) / len * 100, ny = (l.X2() - l.X1()) / len * 100;
  const GeoSeg across{static_cast<float>(mx - nx), static_cast<float>(my - ny), static_cast<float>(mx + nx),
                      static_cast<float>(my + ny)};
  // The group is the thousands of the piece code.
  const int32_t group = l.I32(16) / 1000;
  for (size_t i = 0; i < inPart.size(); ++i) {
    // Other lines of the same group are tested in index order, and the first one crossed is
    // returned. Otherwise the given index comes back unchanged, as it also does for an index out
    // of range or a zero-length line.
    if (static_cast<int32_t>(i) == index || inPart[i].I32(16) / 1000 != group) continue;
    GeoPoint hit;
    if (IntersectSegments(across, {inPart[i].X1(), inPart[i].Y1(), inPart[i].X2(), inPart[i].Y2()}, hit))
      return static_cast<int32_t>(i);
  }
  return index;
}

}  // namespace vorb
