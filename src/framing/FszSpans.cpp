/*
 * Works out, for one floor, how girder and wall segments group into spans and how the members
 * meeting at a node settle which one runs through. MembersAtNode fills Work.Joints for one node;
 * MemberEndOutline then reads one joint back and writes that neighbour's outline into
 * NodeOutlineX/Y. For arc spans it calls ArcMemberLabelPoint, which also leaves Sagitta and the
 * label point in the work values. Both functions reset NodeOutlineX/Y, so an outline must be read
 * before the next call. Directions are kept in turns, where one turn is a full circle, and are
 * turned into radians only through kTwoPi.
 */
#include "framing/FszSpans.h"

#include <cmath>
#include <numbers>

#include "framing/FszLists.h"

namespace vorb {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// True when the name holds a G of either case anywhere, not only at its start.
bool HasG(const std::string& s) { return s.find_first_of("Gg") != std::string::npos; }

const std::string& MemberName(const FszGbwRec& r, bool wall) { return wall ? r.WallName : r.Name; }

// A node index read from a span field, the inner-segment shift undone
// below −1 (−1 itself names no node).
int32_t ShiftedNode(int32_t v) { return v < -1 ? v + kFszInnerShift : v; }

}  // namespace

// An index that names no node yields the origin rather than an error. The sum is taken in double,
// so the set-back is added before rounding back to float.
GeoPoint NodePos(const FszEditor& ed, int32_t index) {
  const FszMemberRec* n = ed.Node(index);
  if (!n) return {};
  return {static_cast<float>(static_cast<double>(n->X) + n->DX),
          static_cast<float>(static_cast<double>(n->Y) + n->DY)};
}

float DirectionTurns(GeoPoint b, GeoPoint p) {
  const double dx = static_cast<double>(p.x) - b.x, dy = static_cast<double>(p.y) - b.y;
  // Directions along the axes are exact.
  if (dy == 0) return dx < 0 ? 0.5f : 0.0f;
  if (dx == 0) return dy > 0 ? 0.25f : 0.75f;
  const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  // For other directions the angle comes from the arc helper. It measures from the point at
  // distance d along +x from b to p, on the circle of radius d about b. The helper can return a
  // full turn, which is folded back to 0 so the result stays in [0, 1).
  const float t = ArcAngleTurns(static_cast<float>(b.x + static_cast<double>(d)), b.y, b.x, b.y, p.x, p.y, d);
  return t >= 1.0f ? 0.0f : t;
}

GeoPoint RotateAbout(GeoPoint p, GeoPoint c, float a) {
  const double dx = static_cast<double>(p.x) - c.x, dy = static_cast<double>(p.y) - c.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  // A point on the centre has no direction, so it is returned unmoved.
  if (d == 0) return p;
  // Example: p at (c.x, c.y + 5) has theta 0.25; turned by a = 0.25 it lands at (c.x − 5, c.y).
  const double theta = DirectionTurns(c, p);
  return {static_cast<float>(c.x + d * std::cos(kTwoPi * (theta + a))),
          static_cast<float>(c.y + d * std::sin(kTwoPi * (theta + a)))};
}

GeoArc ArcOf(GeoPoint c, float r, GeoPoint from, GeoPoint to) {
  GeoArc a;
  a.cx = c.x;
  a.cy = c.y;
  a.r = r;
  a.sx = from.x;
  a.sy = from.y;
  a.ex = to.x;
  a.ey = to.y;
  return a;
}

FszSpanEnds SpanFields(const FszGbwRec& r, bool wall, bool arc) {
  if (wall) return arc ? FszSpanEnds{r.ArcStColumnW, r.ArcEdColumnW} : FszSpanEnds{r.StColumnW, r.EdColumnW};
  return arc ? FszSpanEnds{r.ArcStColumn, r.ArcEdColumn} : FszSpanEnds{r.StColumn, r.EdColumn};
}

// The arc flag of seg itself picks the straight or arc fields for every segment scanned. Example:
// segments 2 to 5 with a span start at 2 and a span end at 5; seg 4 walks back to 2 and forward to
// 5, giving {2, 5}.
std::pair<int32_t, int32_t> FindMemberSpan(const FszEditor& ed, int32_t line, int32_t seg) {
  const FszFloor& f = ed.Floor;
  if (!f.HasGbw(line, seg)) return {seg, seg};
  if (f.Gbw(line, seg).Kind == kSegDeleted) return {seg, seg};
  const bool wall = ed.InpGroup == kGroupWall;
  const bool arc = f.Gbw(line, seg).IsArc();
  const int32_t n = f.MemberNum(line);
  int32_t first = 0, last = n - 1;
  for (int32_t j = seg; j >= 0; --j)
    if (SpanFields(f.Gbw(line, j), wall, arc).St >= 0) {
      first = j;
      break;
    }
  for (int32_t j = seg; j < n; ++j)
    if (SpanFields(f.Gbw(line, j), wall, arc).Ed >= 0) {
      last = j;
      break;
    }
  return {first, last};
}

// Each other line is scanned segment by segment. Every live segment whose span start or end is p
// adds one joint for its whole span, found by the same backward and forward walk as
// FindMemberSpan. c is the working verdict: 0 the neighbour runs through, 100 the member on
// refLine wins, 9999 undecided.
void MembersAtNode(FszEditor& ed, int32_t refLine, const std::string& name, int32_t p) {
  FszWork& w = ed.Work;
  w.NodeOutlineX = {};
  w.NodeOutlineY = {};
  w.Joints.clear();
  const FszFloor& f = ed.Floor;
  const bool wall = ed.InpGroup == kGroupWall;
  const bool girder = ed.InpGroup == kGroupGirder;
  for (int32_t i = 0; i < f.GroupCount(); ++i) {
    if (i == refLine) continue;
    const int32_t n = f.MemberNum(i);
    for (int32_t j = 0; j < n; ++j) {
      const FszGbwRec& r = f.Gbw(i, j);
      if (r.Kind == kSegDeleted) continue;
      const FszSpanEnds e = SpanFields(r, wall, r.IsArc());
      if (ShiftedNode(e.St) != p && ShiftedNode(e.Ed) != p) continue;
      int32_t first = 0, last = n - 1;
      for (int32_t k = j; k >= 0; --k) {
        const FszGbwRec& q = f.Gbw(i, k);
        if (SpanFields(q, wall, q.IsArc()).St >= 0) {
          first = k;
          break;
        }
      }
      for (int32_t k = j; k < n; ++k) {
        const FszGbwRec& q = f.Gbw(i, k);
        if (SpanFields(q, wall, q.IsArc()).Ed >= 0) {
          last = k;
          break;
        }
      }
      const std::string m = MemberName(f.Gbw(i, first), wall);
      FszJoint jt;
      int32_t c = 9999;
      // Girders compare names and list depths: a G-named member beats one without a G, and between
      // two alike the deeper one wins. Equal depths stay undecided. Walls and other groups skip
      // this and start undecided.
      if (girder) {
        const float dM = GirderListDepth(ed, m);
        const float dN = GirderListDepth(ed, name);
        if (HasG(name)) {
          if (HasG(m))
            c = dM > dN ? 0 : (dM < dN ? 100 : 9999);
          else
            c = 100;
        } else if (HasG(m) || dM > dN) {
          c = 0;
        } else {
          c = dM < dN ? 100 : 9999;
        }
      }
      // Once refLine has won, the neighbour is set to stop. An undecided neighbour on a
      // lower-numbered line runs through instead, and Lower records that line.
      if (c == 100) {
        c = 9999;
      } else if (c > 9000 && i < refLine) {
        c = 0;
        jt.Lower = i;
      }
      // Taken after the line-order rule, so a neighbour on a lower line counts here as well as one
      // that won on name or depth.
      const bool wonOnDepth = c < 9000;
      // Still undecided: count the named segments of refLine with a span end at p. With more than
      // one, the neighbour stops. With one or none it is let through but flagged with Mark 10000,
      // which becomes code 3 below.
      if (c >= 9000) {
        int32_t named = 0;
        for (int32_t s = 0; s < f.MemberNum(refLine); ++s) {
          const FszGbwRec& q = f.Gbw(refLine, s);
          const FszSpanEnds qe = SpanFields(q, wall, q.IsArc());
          if ((qe.St == p || qe.Ed == p) && !MemberName(q, wall).empty()) ++named;
        }
        if (named > 1) {
          c = 9999;
        } else {
          c = 0;
          jt.Mark = 10000;
        }
      }
      // Codes: 2 stops, 1 runs through, 3 runs through under the 10000 flag.
      if (c == 9999)
        jt.Code = 2;
      else
        jt.Code = jt.Mark == 10000 ? 3 : 1;
      if (wonOnDepth) jt.Mark += 1;
      jt.Line = i;
      jt.First = first;
      jt.Last = last;
      jt.Name = m;
      jt.Kind = f.Gbw(i, first).Kind;
      // Joints past kFszJointCapacity are not recorded.
      if (w.Joints.size() < kFszJointCapacity) w.Joints.push_back(jt);
    }
  }
  // Once any neighbour runs through outright (code 1), all the others, code 2 or 3, become losers.
  bool anyThrough = false;
  for (const FszJoint& jt : w.Joints) anyThrough |= jt.Code == 1;
  if (anyThrough)
    for (FszJoint& jt : w.Joints)
      if (jt.Code > 1) jt.Code = kJointLoser;
  // Only girders go on to choose among several code 1 joints.
  if (!girder) return;
  int32_t through = 0;
  for (const FszJoint& jt : w.Joints) through += jt.Code == 1;
  if (through <= 1) return;
  // Several members could run through: the one with a "G" name, the
  // deeper one, or the one on the lower-numbered line does.
  size_t best = w.Joints.size();
  float d0 = 0;
  int g0 = 0;
  for (size_t k = 0; k < w.Joints.size(); ++k) {
    if (w.Joints[k].Code != 1) continue;
    const float dk = GirderListDepth(ed, w.Joints[k].Name);
    const int gk = HasG(w.Joints[k].Name) ? 2 : 1;
    if (best == w.Joints.size() || gk > g0 || dk > d0 || w.Joints[best].Line > w.Joints[k].Line) {
      best = k;
      d0 = dk;
      g0 = gk;
    }
  }
  // The chosen joint keeps code 1 and gets the through mark; every other joint, whatever its code,
  // is set to stop.
  for (size_t k = 0; k < w.Joints.size(); ++k) {
    if (k == best)
      w.Joints[k].Mark = kJointThrough;
    else
      w.Joints[k].Code = kJointStops;
  }
}

// Only joints with code 1 or 3 get an outline. Any other code, an index past the table, a span
// whose first or last segment is absent, or an unnamed first segment returns 0 and leaves
// NodeOutlineX/Y as they were.
int32_t MemberEndOutline(FszEditor& ed, size_t k) {
  FszWork& w = ed.Work;
  if (k >= w.Joints.size()) return 0;
  const FszJoint jt = w.Joints[k];
  if (jt.Code != 1 && jt.Code != 3) return 0;
  const int32_t e = jt.Code == 3 ? 10000 : 0;
  const FszFloor& f = ed.Floor;
  if (!f.HasGbw(jt.Line, jt.First) || !f.HasGbw(jt.Line, jt.Last)) return 0;
  const bool wall = ed.InpGroup == kGroupWall;
  const FszGbwRec& first = f.Gbw(jt.Line, jt.First);
  const std::string& name = MemberName(first, wall);
  if (name.empty()) return 0;
  // The neighbour's section must not disturb the member being outlined.
  const float keepWidth = w.MemberWidth, keepOffset = w.MemberOffset;
  const FszGirderSection keepGirder = w.Girder;
  // Both lookups write into the work values; for a wall the wall lookup runs second, so its width
  // is the one read.
  LookupGirderSection(ed, first.Name);
  if (wall) LookupWallSection(ed, name);
  const float width = w.MemberWidth;
  const float offset = CalcMemberOffset(ed, jt.Line, jt.First, width);
  w.MemberWidth = keepWidth;
  w.MemberOffset = keepOffset;
  w.Girder = keepGirder;

  w.NodeOutlineX = {};
  w.NodeOutlineY = {};
  // A straight span is outlined as a rectangle built along +x about the span's midpoint and then
  // turned into place. Each corner fills three consecutive slots.
  if (jt.Kind == kSegStraight) {
    const FszGbwRec& lastRec = f.Gbw(jt.Line, jt.Last);
    const GeoPoint s = NodePos(ed, SpanFields(first, wall, false).St);
    const GeoPoint en = NodePos(ed, SpanFields(lastRec, wall, false).Ed);
    const GeoPoint c{(s.x + en.x) / 2, (s.y + en.y) / 2};
    const float len = std::hypot(en.x - s.x, en.y - s.y);
    // A through member is extended past each end node by half its width, any other member by 10.
    // Example: len 6000 and width 300, through, gives left = c.x − 3150.1 and right = c.x +
    // 3150.1.
    const float x = (jt.Mark == kJointThrough || jt.Code == 1) ? width / 2 : 10.0f;
    const float left = c.x - len / 2 - x - 0.1f, right = c.x + len / 2 + x + 0.1f;
    const float low = c.y + offset - width / 2, high = c.y + offset + width / 2;
    const GeoPoint corners[4] = {{left, low}, {right, low}, {right, high}, {left, high}};
    // The second direction is always 0.5, so a is the turn that brings the rectangle's left end
    // onto s. With s straight below c, 0.75 − 0.5 gives a = 0.25.
    const float a = DirectionTurns(c, s) - DirectionTurns(c, {c.x - len / 2, c.y});
    for (size_t q = 0; q < 4; ++q)
      for (size_t r = 0; r < 3; ++r) {
        const GeoPoint t = RotateAbout(corners[q], c, a);
        w.NodeOutlineX[3 * q + r] = t.x;
        w.NodeOutlineY[3 * q + r] = t.y;
      }
    return e + 1;
  }
  const FszGbwRec& lastRec = f.Gbw(jt.Line, jt.Last);
  const GeoPoint s = NodePos(ed, SpanFields(first, wall, true).St);
  const GeoPoint en = NodePos(ed, SpanFields(lastRec, wall, true).Ed);
  const GeoPoint q{first.CentreX, first.CentreY};
  const float radius = first.Radius;
  // Also sets Sagitta, which the slots below read.
  ArcMemberLabelPoint(ed, jt.Line, jt.First, jt.Last);
  const float ri = radius + offset - width / 2, ro = radius + offset + width / 2;
  const double ts = DirectionTurns(q, s), te = DirectionTurns(q, en);
  auto at = [&](float r, double t) {
    return GeoPoint{static_cast<float>(q.x + r * std::cos(kTwoPi * t)),
                    static_cast<float>(q.y + r * std::sin(kTwoPi * t))};
  };
  // Slot layout for arcs: 0 holds the centre, 3 and 8 the inner and outer radius, 4 and 9 the
  // inner and outer points at the span start, 5 and 10 those at the span end.
  w.NodeOutlineX[0] = q.x;
  w.NodeOutlineY[0] = q.y;
  w.NodeOutlineX[1] = w.Sagitta + offset - width / 2;
  w.NodeOutlineX[3] = ri;
  w.NodeOutlineY[6] = w.Sagitta + offset + width / 2;
  w.NodeOutlineX[8] = ro;
  const GeoPoint p4 = at(ri, ts), p9 = at(ro, ts), p5 = at(ri, te), p10 = at(ro, te);
  w.NodeOutlineX[4] = p4.x;
  w.NodeOutlineY[4] = p4.y;
  w.NodeOutlineX[9] = p9.x;
  w.NodeOutlineY[9] = p9.y;
  w.NodeOutlineX[5] = p5.x;
  w.NodeOutlineY[5] = p5.y;
  w.NodeOutlineX[10] = p10.x;
  w.NodeOutlineY[10] = p10.y;
  return e + 2;
}

void ArcMemberLabelPoint(FszEditor& ed, int32_t line, int32_t first, int32_t last) {
  FszWork& w = ed.Work;
  const FszFloor& f = ed.Floor;
  if (!f.HasGbw(line, first) || !f.HasGbw(line, last)) return;
  const bool wall = ed.InpGroup == kGroupWall;
  const FszGbwRec& a = f.Gbw(line, first);
  const GeoPoint s = NodePos(ed, SpanFields(a, wall, true).St);
  const GeoPoint e = NodePos(ed, SpanFields(f.Gbw(line, last), wall, true).Ed);
  const double cx = a.CentreX, cy = a.CentreY, r = a.Radius;
  const double mx = (static_cast<double>(s.x) + e.x) / 2, my = (static_cast<double>(s.y) + e.y) / 2;
  // Direction of the perpendicular bisector of SE.
  double dx = 0, dy = 1;
  if (std::fabs(static_cast<double>(s.y) - e.y) >= 0.001) {
    dx = -(static_cast<double>(e.y) - s.y);
    dy = static_cast<double>(e.x) - s.x;
    const double len = std::hypot(dx, dy);
    dx /= len;
    dy /= len;
  }
  // M + t·d on the circle: t² + 2t·(d·(M − C)) + |M − C|² − r² = 0.
  const double ux = mx - cx, uy = my - cy;
  // d is a unit vector, so the quadratic's leading term is 1, b is half its linear term and disc
  // is a quarter of its discriminant.
  const double b = dx * ux + dy * uy;
  const double disc = b * b - (ux * ux + uy * uy - r * r);
  // The bisector misses the circle, so the chord midpoint stands in and the sagitta is 0.
  if (disc < 0) {
    w.Sagitta = 0;
    w.ArcLabelX = static_cast<float>(mx);
    w.ArcLabelY = static_cast<float>(my);
    return;
  }
  const double root = std::sqrt(disc);
  const GeoPoint p1{static_cast<float>(mx + (-b + root) * dx), static_cast<float>(my + (-b + root) * dy)};
  const GeoPoint p2{static_cast<float>(mx + (-b - root) * dx), static_cast<float>(my + (-b - root) * dy)};
  const GeoPoint c{static_cast<float>(cx), static_cast<float>(cy)};
  const float base = DirectionTurns(c, s);
  auto sweep = [&](GeoPoint p) {
    float t = DirectionTurns(c, p) - base;
    return t < 0 ? t + 1 : t;
  };
  // Of the two crossings, the one met first going counter-clockwise about C from S is kept.
  // Example: C at the origin, r 10, S (10, 0), E (0, 10): M is (5, 5) and the crossings are (7.07,
  // 7.07) at 0.125 turns and (−7.07, −7.07) at 0.625. The first is kept, and the sagitta is about
  // 2.93.
  const GeoPoint p = sweep(p1) <= sweep(p2) ? p1 : p2;
  w.Sagitta = static_cast<float>(std::hypot(p.x - mx, p.y - my));
  w.ArcLabelX = p.x;
  w.ArcLabelY = p.y;
}

// Starts by setting mode 3 and zero eccentricity on the axis, so a footing with no matching column
// above ends centred on its node.
void AlignFootingToUpperColumn(FszEditor& ed, int32_t a, int32_t axis) {
  FszMemberRec* node = ed.Floor.Node(a);
  if (!node) return;
  if (axis == 1) {
    node->EccModeY = 3;
    node->EccY = 0;
  } else {
    node->EccModeX = 3;
    node->EccX = 0;
  }
  // A node whose name starts with C, or a floor with nothing above, keeps that zero value.
  if (StartsWithLetter(node->Name, 'C') || !ed.HasFloorAbove()) return;
  ed.UpperColumnFound = true;
  ed.UpperColumnIndex = kFszNone;
  const auto& upper = ed.Floor.UpperColumn;
  // The match is on the stored X and Y within 0.001, without the DX/DY set-back; the first match
  // wins.
  for (size_t i = 0; i < upper.size(); ++i)
    if (std::fabs(static_cast<double>(upper[i].X) - node->X) < 0.001 &&
        std::fabs(static_cast<double>(upper[i].Y) - node->Y) < 0.001) {
      ed.UpperColumnIndex = static_cast<int32_t>(i);
      break;
    }
  if (ed.UpperColumnIndex != kFszNone) {
    const FszMemberRec& col = upper[static_cast<size_t>(ed.UpperColumnIndex)];
    if (StartsWithLetter(col.Name, 'C')) {
      LookupFszSection(ed, 1, col.Name);
      const FszWork& w = ed.Work;
      float sx = w.Dx, sy = w.Dy;
      // Column section size: shape 3 adds T to the depth, and shape 2 uses twice Dx on both axes.
      if (w.ColumnShape == 3) sy = w.Dy + w.T;
      if (w.ColumnShape == 2) sx = sy = 2 * w.Dx;
      // Rotations of 0 or half a turn keep the section's axes; any other rotation swaps width and
      // depth.
      const bool square = std::fabs(col.Rotation) < 0.0001f || std::fabs(col.Rotation - 0.5f) < 0.0001f;
      if (!square) std::swap(sx, sy);
      CalcNodeEccentricity(ed, *node, sy, sx);
      if (axis == 1) {
        node->EccModeY = 3;
        node->EccY = ed.Work.NodeOffsetY;
      } else {
        node->EccModeX = 3;
        node->EccX = ed.Work.NodeOffsetX;
      }
    }
  }
  // The match holds for this lookup only: a flag left set would make later
  // outlines read the upper column's settings.
  ed.UpperColumnFound = false;
}

}  // namespace vorb
