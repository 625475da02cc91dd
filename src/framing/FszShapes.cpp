/*
 * Turns outline points from the editor's work area into plan shapes, computes their area and label
 * point, and lists their vertices for the outline display. RegisterPlanShape fills ShapeTemplate
 * from the node or member outline and, when the shape is admitted, appends it and calls
 * ShapeAreaAndLabel. That function adds arc middles, measures an axis-aligned rectangle directly
 * and triangulates anything else by ear cutting through PointInShape and Cross.
 * BuildOutlineVertices rebuilds the shared OutlineVertices list, and each shape keeps its
 * half-open range in it.
 */
#include "framing/FszShapes.h"

#include <cmath>
#include <numbers>
#include <string>

#include "common/Cp932.h"
#include "common/PlaneGeometry.h"
#include "framing/FszSpans.h"
#include "shell/Global.h"

namespace vorb {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Outline points closer than this are one point.
constexpr double kSamePoint = 0.005;

double Dist(GeoPoint a, GeoPoint b) { return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y); }

// Sets the shared IntersectMode before every test, so each runs in normal mode whatever an earlier
// caller left.
bool Cross(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint d, GeoPoint& at) {
  IntersectMode = kIntersectNormal;
  return IntersectSegments({a.x, a.y, b.x, b.y}, {c.x, c.y, d.x, d.y}, at);
}

bool Cross(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint d) {
  GeoPoint at;
  return Cross(a, b, c, d, at);
}

// The outline of a shape with the middle point of every arc edge added
// (for its area and label point only).
std::vector<GeoPoint> WithArcMiddles(const PlanShapeRec& s) {
  std::vector<GeoPoint> out;
  const size_t n = static_cast<size_t>(s.VertexCount);
  for (size_t i = 0; i < n; ++i) {
    const GeoPoint v{s.X[i], s.Y[i]};
    out.push_back(v);
    // Edges with |ArcR| at most 0.001, or past the arc arrays, add only their start vertex.
    if (i >= s.ArcR.size() || std::fabs(s.ArcR[i]) <= 0.001f) continue;
    const GeoPoint next{s.X[(i + 1) % n], s.Y[(i + 1) % n]};
    const GeoPoint c{s.ArcCX[i], s.ArcCY[i]};
    const float r = std::fabs(s.ArcR[i]);
    GeoPoint m{(v.x + next.x) / 2, (v.y + next.y) / 2};
    if (Dist(m, c) < 1e-6) {
      // A half circle: the middle lies across the chord from the centre.
      m = {c.x - (next.y - v.y), c.y + (next.x - v.x)};
    }
    // The line from the centre through the chord middle, extended into the shared CpxWorkLine,
    // meets the arc at its middle; a positive radius runs the arc from this vertex to the next.
    ExtendSegment(c.x, c.y, m.x, m.y, 50);
    const GeoSeg line = CpxWorkLine;
    const GeoPoint from = s.ArcR[i] > 0 ? v : next, to = s.ArcR[i] > 0 ? next : v;
    const GeoArc arc = ArcOf(c, r, from, to);
    bool f1 = false, f2 = false;
    GeoPoint p1, p2;
    IntersectMode = kIntersectNormal;
    IntersectArcSegment(arc, line, f1, f2, p1, p2);
    // The second hit is preferred; with neither, no middle point is added.
    if (f2)
      out.push_back(p2);
    else if (f1)
      out.push_back(p1);
  }
  return out;
}

// Four vertices forming a rectangle with sides along the axes.
bool AxisRectangle(const std::vector<GeoPoint>& p, GeoPoint& c) {
  // c is the diagonals' crossing, or the origin if they miss; it is written even when the test
  // fails.
  if (!Cross(p[0], p[2], p[1], p[3], c)) c = {0, 0};
  auto near = [](double a, double b) { return std::fabs(a - b) < 0.01; };
  const double r2 = std::sqrt(2.0);
  auto dy = [&](size_t i) { return r2 * std::fabs(static_cast<double>(c.y) - p[i].y); };
  // Equal half-diagonals make a rectangle, and equal |dy| from the centre at all four corners
  // makes one pair of sides horizontal; the √2 factor only tightens the dy tolerance to about
  // 0.007.
  return near(Dist(c, p[2]), Dist(c, p[0])) && near(Dist(c, p[3]), Dist(c, p[1])) &&
         near(Dist(c, p[0]), Dist(c, p[1])) && near(dy(0), dy(2)) && near(dy(3), dy(1)) && near(dy(0), dy(1));
}

// A side length as the plan editor keeps it: its 2-decimal text read back.
double TwoDecimals(double v) { return std::stod(FormatUp2(static_cast<float>(v))); }

}  // namespace

void RegisterPlanShape(FszEditor& ed, int32_t outlineForm, int32_t kind, int32_t source, int32_t runStart,
                       int32_t runEnd, float level1, float level2, const std::string& name, float radiusA,
                       float radiusB, float centreX, float centreY) {
  PlanShapeRec& t = ed.ShapeTemplate;
  t = PlanShapeRec{};
  t.OutlineForm = outlineForm;
  t.Kind = kind;
  t.Name = CutToBytes(name, 12);
  t.Source = source;
  t.RunFirst = runStart;
  t.RunCount = runEnd - runStart + 1;
  t.Level1 = level1;
  t.Level2 = level2;
  // Vertices past X's capacity are ignored; arc data goes only where ArcR has a slot.
  auto add = [&](GeoPoint p, float cx, float cy, float r) {
    const size_t i = static_cast<size_t>(t.VertexCount);
    if (i >= t.X.size()) return;
    t.X[i] = p.x;
    t.Y[i] = p.y;
    if (i < t.ArcR.size()) {
      t.ArcCX[i] = cx;
      t.ArcCY[i] = cy;
      t.ArcR[i] = r;
    }
    ++t.VertexCount;
  };
  bool admitted = false;
  const FszWork& w = ed.Work;
  switch (ed.InpGroup) {
    case kGroupNode: {
      if (kind >= 999) break;
      // Form 12 is one vertex at the origin carrying the centre and radius; ShapeOutlineVertices
      // places it on the circle.
      if (outlineForm == 12) {
        add({0, 0}, centreX, centreY, radiusA);
        admitted = true;
        break;
      }
      const GeoPoint first{w.NodeOutlineX[0], w.NodeOutlineY[0]};
      GeoPoint last{-9999, -9999};
      for (size_t i = 0; i < 12; ++i) {
        const GeoPoint p{w.NodeOutlineX[i], w.NodeOutlineY[i]};
        // From the fourth point on, returning to the first point ends the outline; points within
        // kSamePoint of the last kept one are skipped.
        if (i >= 3 && Dist(p, first) < kSamePoint) break;
        if (Dist(p, last) <= kSamePoint) continue;
        add(p, centreX, centreY, radiusA);
        last = p;
      }
      admitted = t.VertexCount > 2;
      break;
    }
    case kGroupGirder:
    case kGroupWall: {
      GeoPoint last{-9999, -9999};
      // When |centreX| is below kFszUnsetLimit, radiusA goes on the first kept vertex's edge and
      // radiusB on the third's, counted after skipped duplicates.
      const bool arc = std::fabs(centreX) < kFszUnsetLimit;
      for (size_t i = 0; i < 8; ++i) {
        const GeoPoint p{w.MemberOutlineX[i], w.MemberOutlineY[i]};
        if (Dist(p, last) <= kSamePoint) continue;
        float r = 0;
        if (arc && t.VertexCount == 0) r = radiusA;
        if (arc && t.VertexCount == 2) r = radiusB;
        add(p, centreX, centreY, r);
        last = p;
      }
      // Members need four vertices and nodes three; other groups, and node kinds of 999 and up,
      // register nothing.
      admitted = t.VertexCount > 3;
      break;
    }
    default: break;
  }
  if (!admitted) return;
  ed.PlanShapes.push_back(t);
  // Area and label are computed only while the list is within kShapeAreaLimit.
  if (ed.PlanShapes.size() <= kShapeAreaLimit) ShapeAreaAndLabel(ed, ed.PlanShapes.size() - 1);
}

float ShapeAreaAndLabel(FszEditor& ed, size_t p) {
  PlanShapeRec& s = ed.PlanShapes[p];
  const std::vector<GeoPoint> outline = WithArcMiddles(s);
  double area = 0;
  GeoPoint label{0, 0};
  if (outline.size() == 4 && AxisRectangle(outline, label)) {
    // Example: a 3 by 2 axis-aligned rectangle gives 3.00 × 2.00 = 6, labelled at the crossing of
    // its diagonals.
    area = TwoDecimals(Dist(outline[1], outline[0])) * TwoDecimals(Dist(outline[2], outline[1]));
  } else if (outline.size() >= 3) {
    label = {0, 0};
    double best = -9999;
    for (const auto& tri : TriangulatePolygon(outline)) {
      const double a = TriangleArea(tri[0], tri[1], tri[2]);
      area += a;
      GeoPoint c;
      // The label is the centroid of the largest triangle whose centroid is found; with fewer than
      // three points, the area is 0 and the label sits at the origin.
      if (a > best && TriangleCentroid(tri[0], tri[1], tri[2], c)) {
        best = a;
        label = c;
      }
    }
  }
  s.Area = static_cast<float>(area);
  s.LabelX = label.x;
  s.LabelY = label.y;
  return s.Area;
}

float TriangleArea(GeoPoint a, GeoPoint b, GeoPoint c) {
  // Example: (0,0), (2,0), (0,3) give 3.
  const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                       (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
  return static_cast<float>(std::fabs(cross) / 2);
}

bool TriangleCentroid(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint& out) {
  // The crossing of the medians from a and from b; false when Cross finds none.
  const GeoPoint mbc{(b.x + c.x) / 2, (b.y + c.y) / 2};
  const GeoPoint mca{(c.x + a.x) / 2, (c.y + a.y) / 2};
  return Cross(a, mbc, b, mca, out);
}

// A point within kSamePoint of a vertex is inside. Otherwise 360 rays are cast at 1° steps, and
// one ray crossing no edge makes p outside, so rayLength must reach past the polygon.
bool PointInShape(const std::vector<GeoPoint>& polygon, float rayLength, GeoPoint p) {
  for (const GeoPoint& v : polygon)
    if (std::fabs(v.x - p.x) < kSamePoint && std::fabs(v.y - p.y) < kSamePoint) return true;
  const size_t n = polygon.size();
  for (int deg = 1; deg <= 360; ++deg) {
    const double t = deg * std::numbers::pi / 180;
    const GeoPoint end{static_cast<float>(p.x + rayLength * std::cos(t)),
                       static_cast<float>(p.y + rayLength * std::sin(t))};
    bool crossed = false;
    for (size_t i = 0; i < n && !crossed; ++i) crossed = Cross(p, end, polygon[i], polygon[(i + 1) % n]);
    if (!crossed) return false;
  }
  return true;
}

// Each round takes the first e whose diagonal from e to e + 2 crosses no edge away from its ends
// and whose middle is inside, cuts that triangle and removes e + 1, giving n − 2 triangles in all.
// Example: a square 0–3 gives (0, 1, 2), then (0, 2, 3).
std::vector<std::array<GeoPoint, 3>> TriangulatePolygon(const std::vector<GeoPoint>& polygon) {
  std::vector<std::array<GeoPoint, 3>> out;
  std::vector<GeoPoint> cur = polygon;
  if (cur.size() < 3) return out;
  const size_t cuts = cur.size() - 2;
  for (size_t cut = 0; cut < cuts; ++cut) {
    const size_t k = cur.size();
    if (k == 3) {
      out.push_back({cur[0], cur[1], cur[2]});
      break;
    }
    size_t e = 0;
    // If none of the k − 1 tries passes, the triangle at e = k − 1 is cut regardless.
    for (size_t attempt = 0; attempt + 1 < k; ++attempt) {
      const size_t far = (e + 2) % k;
      bool clear = true;
      for (size_t i = 0; i < k && clear; ++i) {
        const size_t j = (i + 1) % k;
        if (i == e || i == far || j == e || j == far) continue;
        clear = !Cross(cur[e], cur[far], cur[i], cur[j]);
      }
      const GeoPoint mid{(cur[e].x + cur[far].x) / 2, (cur[e].y + cur[far].y) / 2};
      if (clear && PointInShape(cur, 300, mid)) break;
      e = (e + 1) % k;
    }
    const size_t mid = (e + 1) % k, far = (e + 2) % k;
    out.push_back({cur[e], cur[mid], cur[far]});
    std::vector<GeoPoint> next;
    for (size_t j = 0; j < k; ++j) {
      const size_t idx = (e + j) % k;
      if (idx != mid) next.push_back(cur[idx]);
    }
    cur = std::move(next);
  }
  return out;
}

void ShapeOutlineVertices(FszEditor& ed, size_t p) {
  PlanShapeRec& s = ed.PlanShapes[p];
  // Works on a copy, so the circle's vertex becomes (ArcCX − ArcR, ArcCY) only in the list.
  PlanShapeRec copy = s;
  if (copy.OutlineForm == 12 && copy.VertexCount > 0) {
    copy.X[0] = copy.ArcCX[0] - copy.ArcR[0];
    copy.Y[0] = copy.ArcCY[0];
  }
  auto& list = ed.OutlineVertices;
  const size_t first = list.size();
  for (size_t i = 0; i < static_cast<size_t>(copy.VertexCount); ++i) {
    CpxOutlineVertex v;
    const bool arc = i < copy.ArcR.size() && std::fabs(copy.ArcR[i]) > 0.001f;
    // EdgeForm 2 marks an arc edge and 0 a straight one.
    v.EdgeForm = arc ? 2 : 0;
    v.X = copy.X[i];
    v.Y = copy.Y[i];
    if (arc) {
      v.ArcCX = copy.ArcCX[i];
      v.ArcCY = copy.ArcCY[i];
      v.ArcR = copy.ArcR[i];
    }
    v.Kind = copy.Kind;
    list.push_back(v);
  }
  // A vertex repeated later in the run gives way to the later one.
  std::vector<bool> drop(list.size() - first, false);
  // Only this shape's run is checked, within 0.001 on both axes; the last of repeated vertices
  // stays, so A, B, C, A keeps B, C, A.
  for (size_t i = first; i < list.size(); ++i)
    for (size_t j = i + 1; j < list.size(); ++j)
      if (std::fabs(list[i].X - list[j].X) < 0.001f && std::fabs(list[i].Y - list[j].Y) < 0.001f) {
        drop[i - first] = true;
        break;
      }
  std::vector<CpxOutlineVertex> kept(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(first));
  for (size_t i = first; i < list.size(); ++i)
    if (!drop[i - first]) kept.push_back(list[i]);
  list = std::move(kept);
  s.OutlineFirst = static_cast<int32_t>(first);
  s.OutlineEnd = static_cast<int32_t>(list.size());
  // Form 2 places the label on the arc: the radius is the mean of |ArcR| at vertices 0 and 2, and
  // the angle is halfway from vertex 0 to 1 for a positive ArcR, else from 1 to 0. Example: t0 =
  // 0.9 and t1 = 0.1 with a positive radius wrap h to 0.2, giving angle 1.0 and the label (cx +
  // radius, cy).
  if (s.OutlineForm == 2 && list.size() >= first + 3) {
    const CpxOutlineVertex& v0 = list[first];
    const CpxOutlineVertex& v1 = list[first + 1];
    const float r0 = v0.ArcR, r2 = list[first + 2].ArcR;
    const double radius = (std::fabs(r0) + std::fabs(r2)) / 2;
    const GeoPoint c{v0.ArcCX, v0.ArcCY};
    const double t0 = DirectionTurns(c, {v0.X, v0.Y}), t1 = DirectionTurns(c, {v1.X, v1.Y});
    double angle;
    if (r0 > 0) {
      double h = t1 - t0;
      if (h < 0) h += 1;
      angle = t0 + h / 2;
    } else {
      double h = t0 - t1;
      if (h < 0) h += 1;
      angle = t1 + h / 2;
    }
    s.LabelX = static_cast<float>(c.x + radius * std::cos(kTwoPi * angle));
    s.LabelY = static_cast<float>(c.y + radius * std::sin(kTwoPi * angle));
  }
}

void BuildOutlineVertices(FszEditor& ed) {
  // Cleared first, so every shape's range indexes the rebuilt list in shape order.
  ed.OutlineVertices.clear();
  for (size_t p = 0; p < ed.PlanShapes.size(); ++p) ShapeOutlineVertices(ed, p);
}

}  // namespace vorb
