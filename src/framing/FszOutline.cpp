/*
 * Computes the plan outlines of a node's footing or column and of a girder or wall run, writing
 * them into the editor's shared work values. CalcColumnOutline takes the node, or with
 * UpperColumnPass the column standing on it on the floor above. It looks up that section, moves
 * the centre by the eccentricity, builds the footing or column points and turns them by AxisAngle
 * plus Rotation. CalcMemberOutline lays a band of the member's width along its straight or arc
 * line. For each long edge and each end, Trim::NodeTest intersects a cutter with that node's
 * column outline, or with the neighbours' end outlines, and Choose picks the hit that becomes the
 * corner. The node tests overwrite the section work values, so the member's width, offset and
 * girder section are saved first and restored at the end.
 */
#include "framing/FszOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/PlaneGeometry.h"
#include "framing/FszLists.h"
#include "framing/FszSpans.h"

namespace vorb {

namespace {

// Angles are kept in turns, and multiplying by this gives radians for cos and sin.
constexpr double kTwoPi = 2 * std::numbers::pi;
// Marks an unused candidate slot, and Choose treats a point as empty only when both coordinates
// are kNoPoint.
constexpr GeoPoint kEmpty{kNoPoint, kNoPoint};

// p turned about c by a turns; no turn leaves the point exactly where it is.
GeoPoint Turn(GeoPoint p, GeoPoint c, float a) { return a == 0 ? p : RotateAbout(p, c, a); }

// For example, c (0,0), r 2 and turns 0.25 give (0,2), up to float rounding.
GeoPoint OnCircle(GeoPoint c, float r, double turns) {
  return {static_cast<float>(c.x + r * std::cos(kTwoPi * turns)),
          static_cast<float>(c.y + r * std::sin(kTwoPi * turns))};
}

float Dist(GeoPoint a, GeoPoint b) { return static_cast<float>(std::hypot(a.x - b.x, a.y - b.y)); }

// The counter-clockwise sweep about c from a to b, in turns [0, 1).
float Sweep(GeoPoint c, GeoPoint a, GeoPoint b) {
  // A difference below zero wraps by one turn, so a at 0.9 and b at 0.1 give -0.8 + 1 = 0.2.
  float t = DirectionTurns(c, b) - DirectionTurns(c, a);
  if (t < 0) t += 1;
  return t;
}

// Start and end are the same point, r east of c; NodeTest uses this for a round column (shape 2).
GeoArc Circle(GeoPoint c, float r) { return ArcOf(c, r, {c.x + r, c.y}, {c.x + r, c.y}); }

// The cut of a member's end: a segment for a straight run, an arc for an
// arc run.
struct Cutter {
  // Selects which of seg and circle the hit functions read; the other is ignored.
  bool arc = false;
  GeoSeg seg;
  GeoArc circle;
};

// Hits of the cutter with a straight edge, into one place.
void HitEdge(const Cutter& c, GeoPoint a, GeoPoint b, GeoPoint& place) {
  const GeoSeg edge{a.x, a.y, b.x, b.y};
  if (!c.arc) {
    GeoPoint p;
    // The intersection mode is a shared setting, so it is set before every intersection call here.
    IntersectMode = kIntersectWithEnds;
    // place is written only on a hit, so a value from an earlier call stays otherwise.
    if (IntersectSegments(c.seg, edge, p)) place = p;
    return;
  }
  bool f1 = false, f2 = false;
  GeoPoint p1, p2;
  IntersectMode = kIntersectWithEnds;
  IntersectArcSegment(c.circle, edge, f1, f2, p1, p2);
  // When both hits are found, p2 overwrites p1, so place ends up holding the second hit.
  if (f1) place = p1;
  if (f2) place = p2;
}

// Hits of the cutter with an arc or circle, into two places (or, for the
// edges of a neighbour's arc outline, one place each).
void HitArc(const Cutter& c, const GeoArc& arc, GeoPoint& first, GeoPoint& second) {
  bool f1 = false, f2 = false;
  GeoPoint p1, p2;
  IntersectMode = kIntersectWithEnds;
  if (c.arc)
    IntersectArcs(c.circle, arc, f1, f2, p1, p2);
  else
    IntersectArcSegment(arc, c.seg, f1, f2, p1, p2);
  // NodeTest passes the same slot as both first and second for a neighbour's arc edges, so a
  // second hit wins there.
  if (f1) first = p1;
  if (f2) second = p2;
}

// Carries the state a member's end tests share: the editor, the line and name handed to
// MembersAtNode, and whether the run is straight.
struct Trim {
  FszEditor& ed;
  int32_t line;
  std::string name;
  bool straight;
  // Set when the last neighbour handled stops at the node against a single
  // member (its outline reaches 10 m beyond the node).
  bool far = false;

  void Clear() {
    // Every slot of every row is reset, so no candidate from an earlier end test can be chosen.
    for (auto& row : ed.Work.TrimCandidates) row.fill(kEmpty);
    far = false;
  }

  // Fills TrimCandidates with where the cutter meets the column at node n
  // or, without a usable column, the members meeting there.
  void NodeTest(int32_t n, const Cutter& c) {
    Clear();
    FszWork& w = ed.Work;
    // The flag is raised only around this call so that a footing gives way to the column above it,
    // and it is cleared before anything else reads it.
    ed.UpperColumnPass = true;
    CalcColumnOutline(ed, n);
    ed.UpperColumnPass = false;
    const FszMemberRec* node = ed.Node(n);
    bool usable = node && !node->Name.empty();
    // For a straight wall, a node whose Level is not above 0 is not cut against; the wall falls
    // back to the members meeting there.
    if (usable && straight && ed.InpGroup == kGroupWall && !(node->Level > 0)) usable = false;
    // A section with no plan size (Dx and Dy both under 0.001 m) cannot cut the member.
    if (std::fabs(w.Dx) < 0.001f && std::fabs(w.Dy) < 0.001f) usable = false;
    if (usable && ed.FootingBandView && node->Name == kFszDummyNode) usable = false;
    auto& row0 = w.TrimCandidates[0];
    const auto& x = w.NodeOutlineX;
    const auto& y = w.NodeOutlineY;
    if (usable) {
      // The code 10000 is handled like shape 1, the 12-point polygon.
      const int32_t shape = w.ColumnShape == 10000 ? 1 : w.ColumnShape;
      if (shape == 2) {
        // For shape 2, point 0 is the centre and NodeOutlineX[1] holds the radius Dx.
        HitArc(c, Circle({x[0], y[0]}, x[1]), row0[0], row0[1]);
      } else if (shape == 3) {
        // Shape 3 has three straight edges (0-1, 1-2, 2-3) into slots 0 to 2, then the cap arc
        // centred at point 4 with radius NodeOutlineX[7], from point 3 to point 0, into slots 3
        // and 4.
        for (size_t i = 0; i < 3; ++i) HitEdge(c, {x[i], y[i]}, {x[i + 1], y[i + 1]}, row0[i]);
        HitArc(c, ArcOf({x[4], y[4]}, x[7], {x[3], y[3]}, {x[0], y[0]}), row0[3], row0[4]);
      } else {
        // Edge 11 wraps back to point 0 through the modulo, which closes the polygon.
        for (size_t i = 0; i < 12; ++i)
          HitEdge(c, {x[i], y[i]}, {x[(i + 1) % 12], y[(i + 1) % 12]}, row0[i]);
      }
      return;
    }
    MembersAtNode(ed, line, name, n);
    // There is one candidate row per joint, so joints beyond kTrimRows are not tested.
    const size_t joints = std::min(w.Joints.size(), kTrimRows);
    for (size_t i = 0; i < joints; ++i) {
      const int32_t code = w.Joints[i].Code;
      if (code == kJointStops || code >= 90000) continue;
      const int32_t result = MemberEndOutline(ed, i);
      // Each tested joint overwrites far, so only the last one's flag reaches Choose.
      far = result >= 10000;
      auto& row = w.TrimCandidates[i];
      // The result packs the flag above the kind: 10002 gives far true and kind 2 (an arc
      // outline), and 1 gives far false and kind 1 (12 edges).
      const int32_t kind = result % 10000;
      if (kind == 1) {
        for (size_t k = 0; k < 12; ++k)
          HitEdge(c, {x[k], y[k]}, {x[(k + 1) % 12], y[(k + 1) % 12]}, row[k]);
      } else if (kind == 2) {
        const GeoPoint q{x[0], y[0]};
        // An arc neighbour's outline has two arc edges centred at point 0 with radii
        // NodeOutlineX[3] and NodeOutlineX[8]; each edge fills one slot.
        HitArc(c, ArcOf(q, x[3], {x[4], y[4]}, {x[5], y[5]}), row[0], row[0]);
        HitArc(c, ArcOf(q, x[8], {x[9], y[9]}, {x[10], y[10]}), row[1], row[1]);
      }
    }
  }

  // The candidate chosen by its measure (distance or sweep); false when
  // there is none.
  template <class Measure>
  bool Choose(const Measure& measure, GeoPoint& out) {
    auto& rows = ed.Work.TrimCandidates;
    auto empty = [](const GeoPoint& p) { return p.x == kNoPoint && p.y == kNoPoint; };
    // When far is set, the first row holding any candidate keeps only its largest-measure point
    // and every other slot is cleared, so the pass below returns that point.
    if (far) {
      for (auto& row : rows) {
        size_t best = row.size();
        // Distances and sweeps are never negative, so any candidate beats -1.
        float most = -1;
        for (size_t k = 0; k < row.size(); ++k)
          if (!empty(row[k]) && measure(row[k]) > most) {
            most = measure(row[k]);
            best = k;
          }
        if (best == row.size()) continue;
        const GeoPoint keep = row[best];
        // This clears the kept row too, which is why the point is copied into keep first.
        for (auto& r : rows) r.fill(kEmpty);
        row[best] = keep;
        break;
      }
    }
    // Otherwise it takes the least measure over all rows; on a tie the first point found stays.
    bool found = false;
    float least = 0;
    for (const auto& row : rows)
      for (const GeoPoint& p : row) {
        if (empty(p)) continue;
        const float m = measure(p);
        if (!found || m < least) {
          found = true;
          least = m;
          out = p;
        }
      }
    return found;
  }
};

// Builds the twelve points of an A by B footing centred on p, with each corner cut by its Cut
// pair. A chamfered corner puts two points on the same spot; a notched one (shape 3) steps inward.
// With BL cut c[4] 0.2 and c[5] 0.1, a chamfer gives (left, bottom+0.1), (left+0.2, bottom),
// (left+0.2, bottom). A notch gives (left, bottom+0.1), (left+0.2, bottom+0.1), (left+0.2,
// bottom).
void BuildFootingOutline(FszWork& w, GeoPoint p) {
  const float left = p.x - w.A / 2, right = p.x + w.A / 2, bottom = p.y - w.B / 2, top = p.y + w.B / 2;
  const auto& c = w.Cut;  // TL x, TL y, TR x, TR y, BL x, BL y, BR x, BR y
  const bool notched = w.FootingShape == 3;
  const GeoPoint pts[12] = {
      {left, bottom + c[5]},
      {left + c[4], notched ? bottom + c[5] : bottom},
      {left + c[4], bottom},
      {right - c[6], bottom},
      {right - c[6], notched ? bottom + c[7] : bottom},
      {right, bottom + c[7]},
      {right, top - c[3]},
      {right - c[2], notched ? top - c[3] : top},
      {right - c[2], top},
      {left + c[0], top},
      {left + c[0], notched ? top - c[1] : top},
      {left, top - c[1]},
  };
  for (size_t i = 0; i < 12; ++i) {
    w.NodeOutlineX[i] = pts[i].x;
    w.NodeOutlineY[i] = pts[i].y;
  }
}

void BuildColumnOutline(FszWork& w, GeoPoint p) {
  const float hw = w.Dx / 2, hh = w.Dy / 2;
  auto set = [&](size_t i, float x, float y) {
    w.NodeOutlineX[i] = x;
    w.NodeOutlineY[i] = y;
  };
  switch (w.ColumnShape) {
    case 2:
      set(0, p.x, p.y);
      // The radius is kept as a value in slot 1 rather than as a point; CalcColumnOutline doubles
      // it for the plan size.
      w.NodeOutlineX[1] = w.Dx;
      return;
    case 3: {
      // The Dx by Dy rectangle plus a cap of height T stands Dy+T tall, centred on p.
      const float bottom = p.y - (w.Dy + w.T) / 2, top = bottom + w.Dy;
      set(0, p.x - hw, top);
      set(1, p.x - hw, bottom);
      set(2, p.x + hw, bottom);
      set(3, p.x + hw, top);
      // This is the radius of the circle through the cap's chord ends and its apex. For hw 0.3 and
      // T 0.1, r = (0.09+0.01)/0.2 = 0.5, so the centre is at top-0.4 and the apex at top+0.1.
      const float r = (hw * hw + w.T * w.T) / (2 * w.T);
      set(4, p.x, top - (r - w.T));
      set(5, p.x, top + w.T);
      // Slots 6 and 7 hold T and r as values, so CalcColumnOutline turns only the first six
      // points.
      w.NodeOutlineX[6] = w.T;
      w.NodeOutlineX[7] = r;
      return;
    }
    // Points 0 and 1 are the bottom corners and point 2 the top right, or for shape 4 the top at
    // left+T. Points 3 to 11 all repeat the top-left corner, so the twelve-edge loop closes the
    // shape.
    default:
      set(0, p.x - hw, p.y - hh);
      set(1, p.x + hw, p.y - hh);
      set(2, w.ColumnShape == 4 ? p.x - hw + w.T : p.x + hw, p.y + hh);
      for (size_t i = 3; i < 12; ++i) set(i, p.x - hw, p.y + hh);
      return;
  }
}

}  // namespace

std::string CalcColumnOutline(FszEditor& ed, int32_t index) {
  FszWork& w = ed.Work;
  // Cleared first so that a missing node leaves a zero outline and an empty name.
  w.NodeOutlineX = {};
  w.NodeOutlineY = {};
  ed.UpperColumnFound = false;
  const FszMemberRec* node = ed.Node(index);
  if (!node) return {};
  GeoPoint p{node->X + node->DX, node->Y + node->DY};
  std::string name = node->Name;
  const FszMemberRec* settings = node;
  // A name starting with 'C' is a column, so this branch replaces a footing with the column above
  // it. It matches position within 0.001 m and takes that column's name, settings and position.
  if (!name.empty() && !StartsWithLetter(name, 'C') && ed.HasFloorAbove() && ed.UpperColumnPass) {
    ed.UpperColumnFound = true;
    ed.UpperColumnIndex = kFszNone;
    const auto& upper = ed.Floor.UpperColumn;
    for (size_t i = 0; i < upper.size(); ++i)
      if (std::fabs(static_cast<double>(upper[i].X) - p.x) < 0.001 &&
          std::fabs(static_cast<double>(upper[i].Y) - p.y) < 0.001) {
        ed.UpperColumnIndex = static_cast<int32_t>(i);
        settings = &upper[i];
        name = upper[i].Name;
        p = {upper[i].X, upper[i].Y};
        break;
      }
    // With no column above, the name is emptied and that empty name is what gets looked up and
    // returned.
    if (ed.UpperColumnIndex == kFszNone) name.clear();
  }
  const bool column = StartsWithLetter(name, 'C');
  w.A = w.B = w.C = 0;
  w.Cut = {};
  w.Dx = w.Dy = w.T = 0;
  // The shape code of the kind not being built is set to 10000, which NodeTest reads as shape 1.
  if (column)
    w.FootingShape = 10000;
  else
    w.ColumnShape = 10000;
  LookupFszSection(ed, column ? 1 : 0, name);
  // A shape 3 section with no cap height is treated as a plain rectangle.
  if (column && w.ColumnShape == 3 && w.T == 0) w.ColumnShape = 1;
  const float r1 = settings->AxisAngle, r2 = settings->Rotation;
  // These are the plan sizes for the eccentricity: shape 3 includes its cap and shape 2 uses the
  // diameter. Any rotation other than 0 or half a turn swaps them.
  float sx = column ? w.Dx : w.A, sy = column ? w.Dy : w.B;
  if (column && w.ColumnShape == 3) sy = w.Dy + w.T;
  if (column && w.ColumnShape == 2) sx = sy = 2 * w.Dx;
  const bool square = std::fabs(r2) < 0.0001f || std::fabs(r2 - 0.5f) < 0.0001f;
  if (!square) std::swap(sx, sy);
  CalcNodeEccentricity(ed, *node, sy, sx);
  // The upper column's section and settings are read; the match itself
  // (UpperColumnIndex) stays for the caller.
  ed.UpperColumnFound = false;
  const GeoPoint offset{w.NodeOffsetX, w.NodeOffsetY};
  const double d = std::hypot(offset.x, offset.y);
  // The eccentric offset keeps its length d and is turned by AxisAngle r1. An offset of (0.1, 0)
  // with r1 0.25 becomes about (0, 0.1).
  if (d != 0) {
    const double phi = DirectionTurns({p.x, p.y}, {p.x + offset.x, p.y + offset.y});
    p = {static_cast<float>(p.x + d * std::cos(kTwoPi * (phi + r1))),
         static_cast<float>(p.y + d * std::sin(kTwoPi * (phi + r1)))};
  }
  if (column)
    BuildColumnOutline(w, p);
  else
    BuildFootingOutline(w, p);
  // The points are turned about the moved centre by r1 + r2. Round columns have no points to turn.
  size_t turned = 12;
  if (column && w.ColumnShape == 3) turned = 6;
  if (column && w.ColumnShape == 2) turned = 0;
  for (size_t i = 0; i < turned; ++i) {
    const GeoPoint q = Turn({w.NodeOutlineX[i], w.NodeOutlineY[i]}, p, r1 + r2);
    w.NodeOutlineX[i] = q.x;
    w.NodeOutlineY[i] = q.y;
  }
  if (ed.InpGroup == kGroupNode) {
    w.LabelX = p.x;
    w.LabelY = p.y;
  }
  // The level the shape collection takes for the node.
  if (!(settings->Level > kFszUnsetLimit))
    w.NodeLevel = settings->Level;
  else if (!column)
    w.NodeLevel = w.FootingLevel;
  else
    w.NodeLevel = ed.CurFloor >= 0 && ed.CurFloor < static_cast<int32_t>(ed.Project.StoreyHeight.size())
                      ? ed.Project.StoreyHeight[static_cast<size_t>(ed.CurFloor)]
                      : 0;
  return name;
}

void CalcMemberOutline(FszEditor& ed, int32_t line, int32_t first, int32_t last) {
  FszFloor& f = ed.Floor;
  FszWork& w = ed.Work;
  // Both end segments must exist, or the work values are left untouched.
  if (!f.HasGbw(line, first) || !f.HasGbw(line, last)) return;
  const bool wall = ed.InpGroup == kGroupWall;
  const FszGbwRec& a = f.Gbw(line, first);
  const FszGbwRec& z = f.Gbw(line, last);
  LookupGirderSection(ed, a.Name);
  if (wall) LookupWallSection(ed, a.WallName);
  const float width = w.MemberWidth;
  const bool straight = a.Kind == kSegStraight;
  // The end nodes come from the first segment's start and the last segment's end, using the arc
  // fields for an arc run.
  const int32_t s = FszNodeIndex(straight ? a.StColumn : a.ArcStColumn);
  const int32_t e = FszNodeIndex(straight ? z.EdColumn : z.ArcEdColumn);
  const GeoPoint ps = NodePos(ed, s), pe = NodePos(ed, e);
  const float offset = CalcMemberOffset(ed, line, first, width);
  if (wall && ed.Collect.Walls) {
    w.Level1 = a.HeightSt;
    w.Level2 = a.HeightEd;
  } else if (ed.Collect.Girders) {
    // A top above kFszUnsetLimit counts as unset and takes the girder section's level.
    w.Level1 = a.TopSt > kFszUnsetLimit ? w.Girder.Level : a.TopSt;
    w.Level2 = a.TopEd > kFszUnsetLimit ? w.Girder.Level : a.TopEd;
  }
  // Copied now because the node tests below run section lookups that overwrite w.Girder.
  const FszGirderSection girder = w.Girder;
  Trim trim{ed, line, wall ? a.WallName : a.Name, straight};
  auto& ox = w.MemberOutlineX;
  auto& oy = w.MemberOutlineY;
  auto setCorner = [&](size_t i, GeoPoint p) {
    ox[i] = p.x;
    oy[i] = p.y;
  };

  if (straight) {
    // The band is laid out along x, centred on the midpoint m and then turned onto the line. c is
    // the same band stretched 10 m past each end, used for the cutters.
    const GeoPoint m{(ps.x + pe.x) / 2, (ps.y + pe.y) / 2};
    const float len = Dist(ps, pe);
    const float lowY = m.y + offset - width / 2, highY = m.y + offset + width / 2;
    GeoPoint b[8], c[8];
    b[0] = {m.x - len / 2, lowY};
    b[3] = {m.x + len / 2, lowY};
    b[4] = {m.x + len / 2, highY};
    b[7] = {m.x - len / 2, highY};
    c[0] = {m.x - len / 2 - 10, lowY};
    c[3] = {m.x + len / 2 + 10, lowY};
    c[4] = {m.x + len / 2 + 10, highY};
    c[7] = {m.x - len / 2 - 10, highY};
    GeoPoint label{m.x, m.y + offset};
    const GeoPoint shifted{m.x, m.y + offset};
    // The turn is the direction of the start node minus half a turn (the unturned left end). A
    // start node due west of the end gives 0.5 - 0.5 = 0.
    const float turn =
        DirectionTurns(shifted, {ps.x, ps.y + offset}) - DirectionTurns(shifted, {m.x - len / 2, m.y + offset});
    for (size_t i : {0, 3, 4, 7}) {
      b[i] = Turn(b[i], m, turn);
      c[i] = Turn(c[i], m, turn);
    }
    label = Turn(label, m, turn);
    // For a zero or exact quarter turn, the far corners are snapped so the long edges stay exactly
    // horizontal or vertical despite float rounding.
    if (turn == 0) {
      b[3].y = b[0].y;
      b[4].y = b[7].y;
    } else if (turn == 0.25f) {
      b[3].x = b[0].x;
      b[4].x = b[7].x;
    }
    for (size_t i : {0, 3, 4, 7}) {
      setCorner(i, b[i]);
      w.MemberBandX[i] = b[i].x;
      w.MemberBandY[i] = b[i].y;
      w.MemberCutX[i] = c[i].x;
      w.MemberCutY[i] = c[i].y;
    }
    // Long edges 0-3 and 7-4, each cut at its start end and its far end.
    const struct {
      size_t near, farCorner;
    } edges[] = {{0, 3}, {7, 4}};
    // Each cutter runs from the stretched corner past one end to the band corner at the other end,
    // so faces at the node are found even when the node lies inside the band. The hit nearest the
    // edge's middle becomes the corner; with no hit the corner stays on the node line.
    for (const auto& edge : edges) {
      const GeoPoint mid{(b[edge.near].x + b[edge.farCorner].x) / 2, (b[edge.near].y + b[edge.farCorner].y) / 2};
      auto distance = [&](const GeoPoint& p) { return Dist(p, mid); };
      for (int end = 0; end < 2; ++end) {
        const size_t beyond = end == 0 ? edge.near : edge.farCorner;
        const size_t other = end == 0 ? edge.farCorner : edge.near;
        Cutter cut;
        cut.seg = {c[beyond].x, c[beyond].y, b[other].x, b[other].y};
        trim.NodeTest(end == 0 ? s : e, cut);
        GeoPoint chosen;
        if (trim.Choose(distance, chosen)) setCorner(beyond, chosen);
      }
    }
    w.LabelX = label.x;
    w.LabelY = label.y;
  } else {
    const GeoPoint q{a.CentreX, a.CentreY};
    const float radius = a.Radius;
    const double ts = DirectionTurns(q, ps), te = DirectionTurns(q, pe);
    // The inner and outer edge radii are the line's radius shifted by the offset and half the
    // width either way.
    const float ri = radius + offset - width / 2, ro = radius + offset + width / 2;
    setCorner(0, OnCircle(q, ri, ts));
    setCorner(7, OnCircle(q, ro, ts));
    setCorner(3, OnCircle(q, ri, te));
    setCorner(4, OnCircle(q, ro, te));
    for (size_t i : {0, 3, 4, 7}) {
      w.MemberBandX[i] = ox[i];
      w.MemberBandY[i] = oy[i];
    }
    // ArcExtension in metres becomes turns over the circumference, so 1 m on radius 5 gives about
    // 0.0318 turn; a near-zero radius gets no extension.
    const double delta = std::fabs(radius) <= 0.0001f ? 0.0 : ed.Project.ArcExtension / (kTwoPi * radius);
    double sweep = te - ts;
    if (sweep < 0) sweep += 1;
    // The start cutter runs from the extended start to the middle of the arc, and the end cutter
    // from the middle to the extended end.
    const double from = ts - delta, to = ts + sweep + delta, middle = (from + to) / 2;
    // Fills ArcLabelX/Y, which become the label point below.
    ArcMemberLabelPoint(ed, line, first, last);
    const struct {
      float r;
      size_t near, farCorner;
    } edges[] = {{ri, 0, 3}, {ro, 7, 4}};
    for (const auto& edge : edges) {
      const GeoPoint lo = OnCircle(q, edge.r, from), hi = OnCircle(q, edge.r, to), mid = OnCircle(q, edge.r, middle);
      for (int end = 0; end < 2; ++end) {
        Cutter cut;
        cut.arc = true;
        cut.circle = end == 0 ? ArcOf(q, edge.r, lo, mid) : ArcOf(q, edge.r, mid, hi);
        // The measure is the sweep between a hit and the arc's middle, so the least one is the
        // face nearest the member's interior.
        auto measure = [&](const GeoPoint& p) { return end == 0 ? Sweep(q, p, mid) : Sweep(q, mid, p); };
        trim.NodeTest(end == 0 ? s : e, cut);
        GeoPoint chosen;
        if (trim.Choose(measure, chosen)) setCorner(end == 0 ? edge.near : edge.farCorner, chosen);
      }
    }
    w.LabelX = w.ArcLabelX;
    w.LabelY = w.ArcLabelY;
  }
  // Points 1, 2, 5 and 6 repeat the corners next to them, so the eight-point outline keeps the
  // band's four corners.
  ox[1] = ox[0];
  oy[1] = oy[0];
  ox[2] = ox[3];
  oy[2] = oy[3];
  ox[5] = ox[4];
  oy[5] = oy[4];
  ox[6] = ox[7];
  oy[6] = oy[7];
  // The node tests looked up other sections; the member's own stay.
  w.MemberWidth = width;
  w.MemberOffset = offset;
  w.Girder = girder;
}

}  // namespace vorb
