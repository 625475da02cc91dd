/*
 * Builds added-thickness records for girders from a span picked in the girder's section, and
 * writes them to the model. GetGirderMashiExtent and SetGirderMashiOrigin first take the picked
 * section part's extent and the origin station. Clicks or typed values then go through
 * SetGirderMashiSpanPoint, which sets the span start first and the end second. ApplyGirderMashi
 * checks the panel, then does the same for every picked or grouped plan girder: FacesOf finds its
 * faces, BuildOutline shapes the plan outline and ReadInputs fills the record, which is appended
 * to m.PlanMashicons. RebuildGirderMashiRecords re-places stored records after the plan changes,
 * and CopyFloorMashicons carries them over from another floor. GirderMashiState is used as scratch
 * throughout, so apply and rebuild save and restore its girder extent, picked object and Work
 * record.
 */
#include "plan/section/GirderMashi.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "framing/FszFinishing.h"
#include "plan/model/PlanFiles.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Angles from ArcAngleTurns are in turns (fractions of a full circle). This constant turns them
// into radians, and arc lengths into turns.
constexpr float kTwoPi = 6.2831853f;

float Dist(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

// A node's point with its displacement.
bool NodePointAt(const PlanFloor& f, int32_t stored, GeoPoint& p) {
  const int32_t i = NodePoint(stored);
  if (i < 0 || static_cast<size_t>(i) >= f.Points.size()) return false;
  const CpxPoint& q = f.Points[static_cast<size_t>(i)];
  // The point used is the stored position plus its displacement. An out-of-range index returns
  // false and leaves p untouched.
  p = {q.X + q.DX, q.Y + q.DY};
  return true;
}

// The index of the first node of the object's line, or -1.
int32_t FirstNodeOfLine(const PlanFloor& f, int32_t key) {
  // Callers step from this index by the run offset, so they rely on a line's nodes following each
  // other in the node list.
  for (size_t i = 0; i < f.Nodes.size(); ++i)
    if (f.Nodes[i].Line == key) return static_cast<int32_t>(i);
  return -1;
}

const CpxNode* NodeAt(const PlanFloor& f, int64_t i) {
  // The index is 64-bit so that first + offset sums built from 32-bit fields cannot wrap before
  // the range check.
  return i >= 0 && i < static_cast<int64_t>(f.Nodes.size()) ? &f.Nodes[static_cast<size_t>(i)] : nullptr;
}

bool ValidObject(const PlanModel& m, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < m.Floor(m.CurFloor).PlanObjects.size();
}

// A typed decimal number (blanks around it allowed).
bool ReadReal(const std::string& text, float& v) {
  // Only spaces are trimmed, and the whole remainder must parse. "12.5 " gives 12.5, while "12x",
  // "", overflow, inf and nan all fail and leave v unchanged.
  size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  if (a == std::string::npos) return false;
  const std::string t = text.substr(a, b - a + 1);
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(d)) return false;
  v = static_cast<float>(d);
  return true;
}

// Line distance of the girder's first node and its faces (4.2 to 4.4).
struct GirderFaces {
  // d0 is the distance along the line from its first node to the girder's first node. startFace
  // and endFace are the line distances of the girder's two end faces.
  float d0 = 0, startFace = 0, endFace = 0;
  std::string lineName;
  bool ok = false;
};

GirderFaces FacesOf(PlanModel& m, int32_t object) {
  GirderFaces g;
  PlanFloor& f = m.Floor(m.CurFloor);
  const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(object)];
  const int32_t first = FirstNodeOfLine(f, o.Source);
  if (first < 0) return g;
  g.lineName = f.Nodes[static_cast<size_t>(first)].LineName.empty() ? "**" : f.Nodes[static_cast<size_t>(first)].LineName;
  GeoPoint prev, cur;
  if (!NodePointAt(f, f.Nodes[static_cast<size_t>(first)].StartPoint, prev)) return g;
  // Sums the chord lengths up to node RunFirst. For nodes at (0,0), (3,4) and (3,10) with RunFirst
  // 2, d0 is 5 + 6 = 11.
  for (int32_t k = 1; k <= o.RunFirst; ++k) {
    const CpxNode* n = NodeAt(f, first + k);
    if (!n || !NodePointAt(f, n->StartPoint, cur)) return g;
    g.d0 += Dist(prev.x, prev.y, cur.x, cur.y);
    prev = cur;
  }
  const GeoPoint P = prev;
  // Each of the two passes takes the unflagged outline vertices nearest to and farthest from P,
  // then flags them kPlanNone before the next pass. Every exit after this point clears the flags
  // again.
  ClearOutlineVertexFlags(m, o.OutlineFirst, o.OutlineEnd);
  GeoPoint n1{}, n2{}, f1{}, f2{};
  for (int pass = 0; pass < 2; ++pass) {
    int32_t near = -1, far = -1;
    float dn = 1e30f, df = -1;
    for (int32_t i = o.OutlineFirst; i < o.OutlineEnd; ++i) {
      if (i < 0 || static_cast<size_t>(i) >= f.OutlineVertices.size()) break;
      const CpxOutlineVertex& v = f.OutlineVertices[static_cast<size_t>(i)];
      if (v.Flag >= kPlanNoneLimit) continue;
      const float d = Dist(P.x, P.y, v.X, v.Y);
      if (d < dn) dn = d, near = i;
      if (d > df) df = d, far = i;
    }
    // With no unflagged vertex in range the girder is skipped with ok false. A single vertex would
    // serve as both near and far.
    if (near < 0 || far < 0) {
      ClearOutlineVertexFlags(m, o.OutlineFirst, o.OutlineEnd);
      return g;
    }
    CpxOutlineVertex& vn = f.OutlineVertices[static_cast<size_t>(near)];
    CpxOutlineVertex& vf = f.OutlineVertices[static_cast<size_t>(far)];
    vn.Flag = vf.Flag = kPlanNone;
    (pass == 0 ? n1 : n2) = {vn.X, vn.Y};
    (pass == 0 ? f1 : f2) = {vf.X, vf.Y};
  }
  ClearOutlineVertexFlags(m, o.OutlineFirst, o.OutlineEnd);
  // Each face is d0 plus the distance from P to the midpoint of its two vertices. With d0 11 and
  // the near midpoint 0.2 from P, startFace is 11.2.
  g.startFace = g.d0 + Dist((n1.x + n2.x) / 2, (n1.y + n2.y) / 2, P.x, P.y);
  g.endFace = g.d0 + Dist((f1.x + f2.x) / 2, (f1.y + f2.y) / 2, P.x, P.y);
  g.ok = true;
  return g;
}

// Returns the point IntersectSegments writes; the call's return value is not consulted.
GeoPoint Meet(const GeoSeg& a, const GeoSeg& b) {
  GeoPoint q;
  IntersectSegments(a, b, q);
  return q;
}

// The result is read back from CpxWorkLine and returned by value, so each line outlives later
// ExtendSegment calls.
GeoSeg Extended(float x1, float y1, float x2, float y2, float d) {
  ExtendSegment(x1, y1, x2, y2, d);
  return CpxWorkLine;
}

// Moves a away from b by t.
GeoPoint Away(const GeoPoint& a, const GeoPoint& b, float t) {
  const float h = Dist(a.x, a.y, b.x, b.y);
  if (h <= 0) return a;
  return {b.x + (a.x - b.x) * (h + t) / h, b.y + (a.y - b.y) * (h + t) / h};
}

// The plan outline of s.Work for the object, t the side thickness (m).
void BuildOutline(PlanModel& m, GirderMashiState& s, int32_t object, float t) {
  MashiconRec& w = s.Work;
  PlanFloor& f = m.Floor(m.CurFloor);
  const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(object)];
  w.SpanStartX = s.SpanStart;
  w.SpanEndX = s.SpanEnd;
  // e and fo measure the span from the girder's first node (RunDistance is d0). With d0 11 and a
  // span of 11.3 to 14, e is 0.3, fo is 3.0 and SpanLength is 2.7.
  const float e = s.SpanStart - s.RunDistance, fo = s.SpanEnd - s.RunDistance;
  w.StartOffset = e;
  w.SpanLength = s.SpanEnd - s.SpanStart;
  // "L" marks a span equal to the face-to-face girder length within 1 mm; ReadInputs relies on it
  // to choose kMashiWhole.
  w.LengthText = std::fabs(w.SpanLength - (s.GirderEnd - s.GirderStart)) < 0.001f ? "L" : FormatFix3(w.SpanLength);

  const int32_t first = FirstNodeOfLine(f, o.Source);
  const CpxNode* a = NodeAt(f, static_cast<int64_t>(first) + o.RunFirst);
  GeoPoint P{}, Q{};
  // P is the start of the girder's first node and Q the end of its last; the arc case also uses
  // the centre and radius of the line's first node.
  const CpxNode* last = NodeAt(f, static_cast<int64_t>(first) + o.RunFirst + o.RunCount - 1);
  if (first < 0 || !a || !last || !NodePointAt(f, a->StartPoint, P) || !NodePointAt(f, last->EndPoint, Q)) return;
  const CpxNode& line0 = f.Nodes[static_cast<size_t>(first)];
  const float cx = line0.CentreX, cy = line0.CentreY, r = line0.Radius;

  int32_t shape = 0, side = -1;
  MashiShapeCodes(w, shape, side);
  std::array<GeoPoint, 4> K{};
  std::array<float, 4> rho{};
  size_t n = 0;
  // The first four outline vertices with a nonzero VertexFlag become corners K[0..3], with their
  // arc radii. Fewer than four, or shape 0, leaves the outline as it was.
  for (int32_t i = o.OutlineFirst; i < o.OutlineEnd && n < 4; ++i) {
    if (i < 0 || static_cast<size_t>(i) >= f.OutlineVertices.size()) break;
    const CpxOutlineVertex& v = f.OutlineVertices[static_cast<size_t>(i)];
    if (v.VertexFlag == 0) continue;
    K[n] = {v.X, v.Y};
    rho[n] = v.ArcR;
    ++n;
  }
  if (n < 4 || shape == 0) return;
  // Fills outline slot 0 only, always with four corners.
  auto put = [&](const std::array<GeoPoint, 4>& pts, std::array<float, 4> radii) {
    for (size_t i = 0; i < 4; ++i) {
      w.OutlineX[0][i] = pts[i].x;
      w.OutlineY[0][i] = pts[i].y;
      w.EdgeRadius[0][i] = radii[i];
    }
    w.OutlineCount[0] = 4;
  };

  if (o.OutlineForm != 2 && o.OutlineForm != -2) {
    // The girder's sides K0–K1 and K3–K2, extended by 10 so that the cross lines at the span ends
    // meet them.
    const GeoSeg L1 = Extended(K[0].x, K[0].y, K[1].x, K[1].y, 10);
    const GeoSeg L2 = Extended(K[3].x, K[3].y, K[2].x, K[2].y, 10);
    // A zero offset would make the cross line through S or T of zero length, so values under 1 mm
    // become 0.01. When P equals Q, the x axis is used as the direction.
    const float e1 = std::fabs(e) < 0.001f ? 0.01f : e, f1 = std::fabs(fo) < 0.001f ? 0.01f : fo;
    const float len = Dist(P.x, P.y, Q.x, Q.y);
    GeoPoint eu{e1, 0}, fu{f1, 0}, perpE{0, e1}, perpF{0, f1};
    if (len > 0) {
      const float ux = (Q.x - P.x) / len, uy = (Q.y - P.y) / len;
      eu = {e1 * ux, e1 * uy}, fu = {f1 * ux, f1 * uy};
      perpE = {-uy * e1, ux * e1}, perpF = {-uy * f1, ux * f1};
    }
    const GeoPoint S{P.x + eu.x, P.y + eu.y}, T{P.x + fu.x, P.y + fu.y};
    const GeoSeg crossS = Extended(S.x, S.y, S.x + perpE.x, S.y + perpE.y, 10);
    const GeoSeg crossT = Extended(T.x, T.y, T.x + perpF.x, T.y + perpF.y, 10);
    // A1 and B1 lie on side L1 at the span start and end; A2 and B2 lie on side L2.
    GeoPoint A1 = Meet(crossS, L1), B1 = Meet(crossT, L1), B2 = Meet(crossT, L2), A2 = Meet(crossS, L2);
    const GeoPoint a1 = A1, b1 = B1, a2 = A2, b2 = B2;
    // Side 0 moves the L1 corners outward by t, away from L2; side 2 moves the L2 corners away
    // from L1. For a 0.3 wide girder and t 0.05, the outline becomes 0.35 wide.
    if (side == 0) A1 = Away(A1, A2, t), B1 = Away(B1, B2, t);
    if (side == 2) A2 = Away(A2, A1, t), B2 = Away(B2, B1, t);
    // Shape 3 (a side face alone) keeps only the strip between the moved and the unmoved side. The
    // other shapes keep the whole span rectangle, widened when a side face is set.
    if (shape == 3 && side == 0)
      put({A1, B1, b1, a1}, {0, 0, 0, 0});
    else if (shape == 3 && side == 2)
      put({a2, b2, B2, A2}, {0, 0, 0, 0});
    else
      put({A1, B1, B2, A2}, {0, 0, 0, 0});
    // The axis runs from e to fo along P–Q, using the unadjusted offsets.
    if (len > 0) {
      w.AxisSegment = {P.x + (Q.x - P.x) * e / len, P.y + (Q.y - P.y) * e / len, P.x + (Q.x - P.x) * fo / len,
                       P.y + (Q.y - P.y) * fo / len};
    } else {
      w.AxisSegment = {P.x, P.y, Q.x, Q.y};
    }
    return;
  }

  // An arc girder.
  w.AxisSegment = {P.x, P.y, Q.x, Q.y};
  const float ar = std::fabs(r);
  if (ar <= 0.001f) return;
  // The span ends on the arc are found by adding arc length over circumference, in turns. With
  // radius 5 and e equal to π, that is π/(2π·5) = 0.1 turn past P.
  const float th0 = ArcAngleTurns(cx + r, cy, cx, cy, P.x, P.y, r);
  const float ths = th0 + e / (kTwoPi * ar), the = th0 + fo / (kTwoPi * ar);
  auto spanPoints = [&](float radius, GeoPoint& p, GeoPoint& q) {
    const float rr = std::fabs(radius);
    GeoPoint at_s{cx + rr * std::cos(kTwoPi * ths), cy + rr * std::sin(kTwoPi * ths)};
    GeoPoint at_e{cx + rr * std::cos(kTwoPi * the), cy + rr * std::sin(kTwoPi * the)};
    // A radius whose sign differs from the line's gives the same two points in reverse order.
    if (radius * r >= 0)
      p = at_s, q = at_e;
    else
      p = at_e, q = at_s;
  };
  // rho[0] and rho[2] are the radii of the two arc sides. r1 takes the larger magnitude, so side 0
  // grows the outer arc and side 2 shrinks the inner one.
  float r1 = rho[0], r2 = rho[2];
  if (std::fabs(r1) < std::fabs(r2)) std::swap(r1, r2);
  GeoPoint p1, p1b, p2, p2b;
  spanPoints(r1, p1, p1b);
  spanPoints(r2, p2, p2b);
  w.ArcCentre = {cx, cy};
  if (side == 0) {
    const GeoPoint u1 = p1, u1b = p1b;
    const float unmoved = r1;
    r1 = r1 >= 0 ? r1 + t : r1 - t;
    spanPoints(r1, p1, p1b);
    // The strip's return edge carries the unmoved radius with its sign flipped, matching its
    // reversed point order.
    if (shape == 3)
      put({p1, p1b, u1b, u1}, {r1, 0, -unmoved, 0});
    else
      put({p1, p1b, p2, p2b}, {r1, 0, r2, 0});
  } else if (side == 2) {
    const GeoPoint u2 = p2, u2b = p2b;
    const float unmoved = r2;
    // The inner radius shrinks only if it keeps its sign. With r2 0.04 and t 0.05 it stays 0.04.
    if (r2 >= 0 && r2 - t > 0) r2 -= t;
    if (r2 < 0 && r2 + t < 0) r2 += t;
    spanPoints(r2, p2, p2b);
    if (shape == 3)
      put({u2b, u2, p2, p2b}, {-unmoved, 0, r2, 0});
    else
      put({p1, p1b, p2, p2b}, {r1, 0, r2, 0});
  } else {
    put({p1, p1b, p2, p2b}, {r1, 0, r2, 0});
  }
}

// The panel's values into s.Work; false (after the message) when a value
// is no number.
bool ReadInputs(GirderMashiState& s, const GirderMashiPanel& p, RebarNames names) {
  MashiconRec& w = s.Work;
  // An empty level or side is read as 0. A value that is not a number shows the message, and
  // nothing in the panel after it is stored.
  const std::string level = p.Level.empty() ? "0" : p.Level, side = p.Side.empty() ? "0" : p.Side;
  float lv = 0, sv = 0;
  if (!ReadReal(level, lv)) return ShowError(NotRealMessage(level)), false;
  if (!ReadReal(side, sv)) return ShowError(NotRealMessage(side)), false;
  w.LevelInput = lv;
  w.SideInput = sv;
  MashiShapeCodes(w, w.ShapeCode, w.SideCode);
  // The stored position code lets the rebuild re-place the span on a changed girder. It is whole
  // girder, reaching the girder end within 1 cm, starting at the girder start, or otherwise the
  // start offset itself (for example 0.3).
  if (w.LengthText == "L")
    w.PositionCode = kMashiWhole;
  else if (std::fabs(s.SpanEnd - s.GirderEnd) < 0.01f)
    w.PositionCode = kMashiToEnd;
  else if (std::fabs(s.SpanStart - s.GirderStart) < 0.01f)
    w.PositionCode = kMashiFromStart;
  else
    w.PositionCode = w.StartOffset;
  w.ConcreteKind = p.ConcreteKind;
  w.FormworkKind = p.FormworkKind;
  w.CalcConcrete = p.CalcConcrete, w.CalcFormwork = p.CalcFormwork, w.CalcRebar = p.CalcRebar;
  w.KataStandard = p.KataStandard, w.HoopStandard = p.HoopStandard, w.HaraStandard = p.HaraStandard;
  // The three rebar slots are parsed in a local copy and written back only once every non-standard
  // slot has parsed. An early false leaves the record's slots as they were.
  std::array<RebarSlot, 3> slots{w.KataSlot, w.HoopSlot, w.HaraSlot};
  RebarSlots rs{&slots, nullptr};
  auto parse = [&](int32_t slot, const std::string& kind, const std::string& spacing) {
    ParseRebarTypeText(rs, slot, kind, names);
    return ParseRebarSpacingText(rs, slot, spacing).ok;
  };
  if (!p.KataStandard) {
    if (!parse(1, p.KataKind, p.KataSpacing)) return false;
    w.KataFormula = CutToBytes(p.KataFormula, 100);
  }
  if (!p.HoopStandard) {
    // A hoop given as a stirrup gets Kind1 -1 with no kind or spacing parsed, but its formula is
    // still stored.
    if (p.HoopAsStirrup)
      slots[1].Kind1 = -1;
    else if (!parse(2, p.HoopKind, p.HoopSpacing))
      return false;
    w.HoopFormula = CutToBytes(p.HoopFormula, 100);
  }
  if (!p.HaraStandard) {
    if (!parse(3, p.HaraKind, p.HaraSpacing)) return false;
    w.HaraFormula = CutToBytes(p.HaraFormula, 100);
  }
  w.KataSlot = slots[0], w.HoopSlot = slots[1], w.HaraSlot = slots[2];
  return true;
}

void InitWork(GirderMashiState& s, const CpxPlanObject& o, int32_t index) {
  MashiconRec& w = s.Work;
  w.Status = 0;
  w.MemberShape = o.OutlineForm;
  w.ObjectKind = o.Kind;
  w.ObjectIndex = index;
  w.GirderName = CutToBytes(o.Name, 12);
  w.LineKey = o.Source;
  w.RunOffset = o.RunFirst;
  w.RunLength = o.RunCount;
  w.BottomHeight = o.Level1;
  w.TopHeight = o.Level2;
  w.Colour = kMashiEditColour;
}

}  // namespace

// Faces 0 and 2 are sides (L and R in the list), 1 is B and 3 is T. Shape 1 is T alone, 2 is B
// alone, 3 is one side alone, 4 is a side with T and 5 is a side with B. Any other combination
// gives shape 0. Faces {3, 2} give shape 4 with side 2.
void MashiShapeCodes(const MashiconRec& r, int32_t& shape, int32_t& side) {
  shape = 0, side = -1;
  const int32_t n = std::clamp(r.FaceCount, 0, 2);
  auto isSide = [](int32_t f) { return f == 0 || f == 2; };
  if (n == 1) {
    const int32_t f = r.Face[0];
    if (f == 3) shape = 1;
    if (f == 1) shape = 2;
    if (isSide(f)) shape = 3, side = f;
  } else if (n == 2) {
    const int32_t a = r.Face[0], b = r.Face[1];
    const int32_t sideFace = isSide(a) ? a : (isSide(b) ? b : -1);
    const int32_t other = isSide(a) ? b : a;
    if (sideFace >= 0 && !isSide(other)) {
      if (other == 3) shape = 4, side = sideFace;
      if (other == 1) shape = 5, side = sideFace;
    }
  }
}

std::string MashiListLine(const std::string& lineName, const MashiconRec& r) {
  // For line "X1", RunOffset 0, girder "G1", faces {0, 3} and thicknesses {0.05, 0.1}, the text is
  // "[X1 1⇒ ] " padded to 13 bytes, then "G1" padded to 8, then "L50  + T100 ".
  std::string s = PadRightBytes("[" + lineName + " " + std::to_string(r.RunOffset + 1) + "⇒ ] ", 13);
  s += PadRightBytes(r.GirderName, 8);
  static const char* const letters[4] = {"L", "B", "R", "T"};
  const int32_t n = std::clamp(r.FaceCount, 0, 2);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t f = r.Face[static_cast<size_t>(k)];
    if (k == 1) s += " + ";
    s += (f >= 0 && f <= 3 ? letters[f] : "") + FormatFix0(r.FaceThickness[static_cast<size_t>(k)] * 1000) + " ";
  }
  return s;
}

// Returns the start point of the first node with this line key and segment number; point is left
// unchanged when none matches.
bool FindLineNodePoint(const PlanModel& m, int32_t key, int32_t sequence, int32_t& point) {
  for (const CpxNode& n : m.Floor(m.CurFloor).Nodes)
    if (n.Line == key && n.Segment == sequence) {
      point = NodePoint(n.StartPoint);
      return true;
    }
  return false;
}

void ClearOutlineVertexFlags(PlanModel& m, int32_t first, int32_t end) {
  auto& v = m.Floor(m.CurFloor).OutlineVertices;
  // The range is clipped to the vertex list, so a negative first or an end past the list is
  // allowed.
  for (int32_t i = std::max(first, 0); i < end && static_cast<size_t>(i) < v.size(); ++i) v[static_cast<size_t>(i)].Flag = 0;
}

void GetGirderMashiExtent(const PlanModel& m, PlanSection& sec, GirderMashiState& s) {
  if (static_cast<size_t>(m.CurFloor) >= sec.Floors.size()) return;
  SectionFloor& f = sec.Floor(m.CurFloor);
  const int32_t i = sec.PickedSectionPart;
  if (i < 0 || static_cast<size_t>(i) >= f.Parts.size()) return;
  const CpxPlanObject& p = f.Parts[static_cast<size_t>(i)];
  // With no vertices in range, the extent is stored as 9999 to -9999.
  float lo = 9999, hi = -9999;
  for (int32_t k = p.OutlineFirst; k < p.OutlineEnd; ++k) {
    if (k < 0 || static_cast<size_t>(k) >= f.Vertices.size()) break;
    lo = std::min(lo, f.Vertices[static_cast<size_t>(k)].X);
    hi = std::max(hi, f.Vertices[static_cast<size_t>(k)].X);
  }
  s.GirderStart = lo, s.GirderEnd = hi;
}

void SetGirderMashiOrigin(const PlanModel& m, PlanSection& sec, GirderMashiState& s) {
  if (static_cast<size_t>(m.CurFloor) >= sec.Floors.size()) return;
  SectionFloor& f = sec.Floor(m.CurFloor);
  int32_t pt = -1;
  // Only the first marked section part whose line node is found gives the point. When none gives
  // one, the state is not changed.
  for (const CpxPlanObject& p : f.Parts)
    if (p.Spare48 == kSectionMarked && FindLineNodePoint(m, p.Source, p.RunFirst, pt)) break;
  if (pt < 0) return;
  // Every station on that point sets the origin and the hover line, so the last match wins. The
  // hover line is vertical at the station, from -100 to 100.
  for (const SectionStation& st : f.Stations) {
    if (st.OwnPoint != pt) continue;
    s.Origin = s.RunDistance = st.Position;
    s.SpanPanelOn = s.HoveredLineIsStation = s.HoverShown = s.SectionHoverOn = true;
    s.HoveredLineIndex = kPlanNone;
    s.HoveredSectionLine = {st.Position, -100, st.Position, 100};
  }
}

void SetGirderMashiSpanPoint(GirderMashiState& s, float x) {
  // A point below the girder start, or within 1 mm of it, snaps to the start; the end snaps to
  // GirderEnd the same way.
  auto clampStart = [&](float v) { return v < s.GirderStart || std::fabs(v - s.GirderStart) < 0.001f ? s.GirderStart : v; };
  // A SpanStart above 9000 counts as not yet set, so the first point sets the start and the next
  // one the end. Texts are in millimetres from Origin, so Origin + 0.25 shows "250".
  if (s.SpanStart > 9000) {
    s.SpanStart = clampStart(x);
    s.StartText = FormatFix0((s.SpanStart - s.Origin) * 1000);
    s.FocusNext = GirderMashiState::Next::EndBox;
  } else {
    s.SpanEnd = x > s.GirderEnd || std::fabs(x - s.GirderEnd) < 0.001f ? s.GirderEnd : x;
    s.EndText = FormatFix0((s.SpanEnd - s.Origin) * 1000);
    s.FocusNext = GirderMashiState::Next::OkButton;
    // An end picked before the start swaps them. With start 12, a click at 11.5 gives a span of
    // 11.5 to 12.
    if (x < s.SpanStart) {
      s.SpanEnd = s.SpanStart;
      s.SpanStart = clampStart(x);
    }
  }
  if (s.RepaintSection) s.RepaintSection();
}

void ClearGirderMashiInput(PlanSection& sec, GirderMashiState& s) {
  s.Work.Status = 0;
  s.Work.FaceCount = 0;
  s.Work.Face = {kPlanNone, kPlanNone};
  s.StartText.clear(), s.EndText.clear();
  s.SlitPreviewShown = s.HoverShown = s.SectionHoverOn = false;
  sec.PickedSectionPart = s.PickedSectionPartDefault;
  s.SpanStart = s.SpanEnd = kPlanNotSet;
  if (s.RepaintSection) s.RepaintSection();
}

bool ApplyGirderMashi(PlanModel& m, PlanSection& sec, GirderMashiState& s, const GirderMashiPanel& panel,
                      RebarNames names) {
  s.Save = s.Work;
  const int32_t pickedSave = s.PickedPlanObject;
  const float gs = s.GirderStart, ge = s.GirderEnd, ss = s.SpanStart, se = s.SpanEnd;
  // Both ends unset means there is nothing to apply; the input is reset and false returned.
  if (ss == kPlanNotSet && se == kPlanNotSet) {
    ClearGirderMashiInput(sec, s);
    return false;
  }
  // The panel is read once before any girder: a value that is no number
  // stops the whole apply with nothing stored.
  {
    // The check runs on a copy, so s.Work keeps its faces. The face combination must also give a
    // shape.
    GirderMashiState probe = s;
    probe.RefreshGrid = probe.RepaintSection = nullptr;
    if (!ReadInputs(probe, panel, names)) return false;
    int32_t shape = 0, side = 0;
    MashiShapeCodes(s.Work, shape, side);
    if (shape == 0) return false;
  }
  const int32_t faceCount = s.Work.FaceCount;
  const auto faces = s.Work.Face;
  const auto thick = s.Work.FaceThickness;
  // Each girder gets the same offset from its own start face and the same length. Here 9999 stands
  // for the whole girder, used when the span touches both faces within 1 mm. With gs 10, ss 10.3
  // and se 12.3, a girder whose start face is 20 gets 20.3 to 22.3.
  const float offset = ss - gs, tail = ge - se;
  const float length = std::fabs(offset) < 0.001f && std::fabs(tail) < 0.001f ? 9999.0f : se - ss;

  PlanFloor& fl = m.Floor(m.CurFloor);
  std::vector<MashiconRec> made;
  std::vector<std::string> lines;
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    const CpxPlanObject o = fl.PlanObjects[i];
    // Takes the picked girder and every girder whose group mark is above kGroupMarked.
    if (!(o.Spare48 == kObjectPicked || GroupMark(o) > kGroupMarked)) continue;
    s.PickedPlanObject = static_cast<int32_t>(i);
    const GirderFaces g = FacesOf(m, s.PickedPlanObject);
    if (!g.ok) continue;
    s.LineName = g.lineName;
    s.RunDistance = g.d0;
    s.GirderStart = g.startFace;
    s.GirderEnd = g.endFace;
    s.SpanStart = g.startFace + offset;
    s.SpanEnd = length == 9999.0f ? g.endFace : s.SpanStart + length;
    // A girder of form 2 keeps the span exactly as picked in the section.
    if (o.OutlineForm == 2) s.SpanStart = ss, s.SpanEnd = se, s.GirderStart = gs, s.GirderEnd = ge;
    s.SelectedPlanObject = s.PickedPlanObject;
    InitWork(s, o, s.PickedPlanObject);
    s.Work.FaceCount = faceCount;
    s.Work.Face = faces;
    s.Work.FaceThickness = thick;
    float t = 0;
    // The side thickness is in millimetres, and BuildOutline takes metres.
    ReadReal(panel.Side.empty() ? "0" : panel.Side, t);
    BuildOutline(m, s, s.PickedPlanObject, t / 1000);
    // Read after BuildOutline, because the position code depends on the LengthText it sets. The
    // probe has already shown the panel parses.
    ReadInputs(s, panel, names);
    MashiconRec stored = s.Work;
    stored.Colour = kMashiStoredColour;
    made.push_back(stored);
    lines.push_back(MashiListLine(s.LineName, stored));
  }
  // Records are appended only after the loop; FacesOf has changed and cleared vertex flags
  // meanwhile.
  m.PlanMashicons.insert(m.PlanMashicons.end(), made.begin(), made.end());
  s.ListLines.insert(s.ListLines.end(), lines.begin(), lines.end());
  if (s.RefreshGrid) s.RefreshGrid();
  s.GirderStart = gs, s.GirderEnd = ge;
  s.PickedPlanObject = pickedSave;
  s.Work = s.Save;
  ClearGirderMashiInput(sec, s);
  return !made.empty();
}

void RebuildGirderMashiRecords(PlanModel& m, PlanSection& sec, GirderMashiState& s) {
  const float gs = s.GirderStart, ge = s.GirderEnd;
  const int32_t pickedSave = s.PickedPlanObject;
  const MashiconRec workSave = s.Work;
  s.ListLines.clear();
  for (MashiconRec& rec : m.PlanMashicons) {
    // Records with negative Status are neither rebuilt nor listed.
    if (rec.Status < 0) continue;
    s.Work = rec;
    // A record whose girder is no longer on the plan is kept as stored.
    if (!ValidObject(m, rec.ObjectIndex)) {
      s.ListLines.push_back(MashiListLine("**", rec));
      continue;
    }
    const CpxPlanObject o = m.Floor(m.CurFloor).PlanObjects[static_cast<size_t>(rec.ObjectIndex)];
    const GirderFaces g = FacesOf(m, rec.ObjectIndex);
    if (!g.ok) {
      s.ListLines.push_back(MashiListLine("**", rec));
      continue;
    }
    s.PickedPlanObject = rec.ObjectIndex;
    s.LineName = g.lineName;
    s.RunDistance = g.d0;
    s.GirderStart = g.startFace, s.GirderEnd = g.endFace;
    if (o.OutlineForm == 2) {
      // An arc girder keeps the span it was given in its section.
      s.SpanStart = rec.SpanStartX, s.SpanEnd = rec.SpanEndX;
    } else {
      // From start and whole start at the new start face; from start keeps SpanLength. To end
      // starts at d0 + StartOffset and stretches to the end face: with d0 11, offset 2 and end
      // face 16, the length becomes 3. Any other code is itself the offset from d0.
      const float code = rec.PositionCode;
      float start = 0;
      if (code == kMashiFromStart || code == kMashiWhole)
        start = g.startFace;
      else if (code == kMashiToEnd)
        start = g.d0 + rec.StartOffset, s.Work.SpanLength = std::fabs(g.endFace - start);
      else
        start = g.d0 + code;
      s.SpanStart = start;
      s.SpanEnd = code == kMashiWhole ? g.endFace : start + s.Work.SpanLength;
    }
    s.Work.GirderName = CutToBytes(o.Name, 12);
    s.Work.BottomHeight = o.Level1, s.Work.TopHeight = o.Level2;
    // The side thickness is taken from the record's own stored input, in millimetres.
    BuildOutline(m, s, rec.ObjectIndex, rec.SideInput / 1000);
    s.Work.Colour = kMashiStoredColour;
    rec = s.Work;
    s.ListLines.push_back(MashiListLine(s.LineName, rec));
  }
  if (s.RefreshGrid) s.RefreshGrid();
  s.GirderStart = gs, s.GirderEnd = ge;
  s.PickedPlanObject = pickedSave;
  s.Work = workSave;
  ClearGirderMashiInput(sec, s);
}

std::string GroupedMashiQuestion(const PlanModel& m) {
  const auto& objects = m.Floor(m.CurFloor).PlanObjects;
  int32_t n = 0;
  bool current = false;
  // Counts the grouped girders and notes whether the picked girder is among them. With none, the
  // empty question tells the caller not to ask.
  for (auto o = objects.rbegin(); o != objects.rend(); ++o) {
    if (GroupMark(*o) <= kGroupMarked) continue;
    ++n;
    if (o->Spare48 == kObjectPicked) current = true;
  }
  if (n == 0) return {};
  return "グループ化された" + std::to_string(n) + (current ? "個の梁（代表梁含む）" : "個の梁と代表梁") +
         "に打ち増しを設定しました。\r\nグループ化を解除しますか？";
}

void UngroupGirders(PlanModel& m) {
  for (CpxPlanObject& o : m.Cur().PlanObjects) {
    if (GroupMark(o) <= kGroupMarked) continue;
    // Clearing Spare48 also drops any picked or grouped highlight on these girders.
    GroupMark(o) = 0;
    o.Spare48 = 0;
  }
}

void DropCurrentGirderHighlight(PlanModel& m) {
  auto& objects = m.Cur().PlanObjects;
  // Only the last picked object in the list is changed. It goes back to kObjectGrouped while its
  // group mark is at least kGroupMarked, and to 0 otherwise.
  for (auto o = objects.rbegin(); o != objects.rend(); ++o) {
    if (o->Spare48 != kObjectPicked) continue;
    o->Spare48 = GroupMark(*o) >= kGroupMarked ? kObjectGrouped : 0;
    return;
  }
}

bool EnterSpanPoint(GirderMashiState& s, const std::string& text) {
  float mm = 0;
  if (!ReadReal(text, mm)) {
    ShowError(NotRealMessage(text));
    return false;
  }
  // The typed millimetres are taken from Origin: "250" with Origin 11 gives 11.25.
  SetGirderMashiSpanPoint(s, mm / 1000 + s.Origin);
  return true;
}

bool RulerSpanValue(const std::string& caption, int32_t n, float& mm) {
  // The first "x" in the caption is replaced by n, so "x00" with n 3 reads as 300.
  const size_t x = caption.find('x');
  if (x == std::string::npos) return false;
  return ReadReal(caption.substr(0, x) + std::to_string(n) + caption.substr(x + 1), mm);
}

int32_t CopyFloorMashicons(PlanModel& m, int32_t source) {
  const std::vector<CpxShapeKey> from = ReadPlanFile<CpxShapeKey>(m.WorkFolder, CpxKeyFileName(source));
  const bool fromListed = ExistsNoCase(m.WorkFolder, CpxKeyFileName(source));
  const bool hereListed = ExistsNoCase(m.WorkFolder, CpxKeyFileName(m.CurFloor));
  const std::vector<CpxShapeKey> here = ReadPlanFile<CpxShapeKey>(m.WorkFolder, CpxKeyFileName(m.CurFloor));
  m.PlanMashicons = ReadPlanFile<MashiconRec>(m.WorkFolder, MashiconFileName(source));
  // If either floor has no key file, no record can be matched. All are dropped and counted as not
  // copied.
  if (!fromListed || !hereListed) {
    const auto k = static_cast<int32_t>(m.PlanMashicons.size());
    m.PlanMashicons.clear();
    return k;
  }
  // A record moved to girder i is parked at i - 20000 so that a later
  // match cannot move it again.
  constexpr int32_t kParked = 20000;
  // Each current girder takes the records of the first source girder with the same shape key. When
  // two current girders match one source girder, only the first gets its records.
  for (size_t i = 0; i < here.size(); ++i) {
    const auto r = std::find_if(from.begin(), from.end(), [&](const CpxShapeKey& k) { return k.SameAs(here[i]); });
    if (r == from.end()) continue;
    const auto at = static_cast<int32_t>(r - from.begin());
    for (MashiconRec& rec : m.PlanMashicons)
      if (rec.ObjectIndex == at) rec.ObjectIndex = static_cast<int32_t>(i) - kParked;
  }
  int32_t k = 0;
  std::vector<MashiconRec> kept;
  // Records still holding a non-negative index had no match; they are counted and dropped, and the
  // parked ones get their new index back.
  for (MashiconRec& rec : m.PlanMashicons) {
    if (rec.ObjectIndex < 0) {
      rec.ObjectIndex += kParked;
      kept.push_back(rec);
    } else {
      ++k;
    }
  }
  m.PlanMashicons = std::move(kept);
  return k;
}

// The count comes from CopyFloorMashicons.
std::string NotCopiedMessage(int32_t count) { return std::to_string(count) + "個の梁打ち増しがコピーされませんでした"; }

std::string FloorCopyQuestion(const std::string& floorName) {
  return floorName + "の梁増打ﾃﾞｰﾀをコピーしてもよろしいですか？";
}

}  // namespace vorb
