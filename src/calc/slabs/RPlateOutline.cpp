// The outline of a pressure slab on the faces of the girders around it,
// its plan dimensions L and S, and the continuity of its bars across those
// girders.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/basis/CalcKit.h"
#include "calc/slabs/RPlateWork.h"
#include "common/UserIO.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

// A full turn in radians; directions and arc extents here are kept in turns.
constexpr double kTau = 2.0 * std::numbers::pi;

float Dist(GeoPoint a, GeoPoint b) { return static_cast<float>(std::hypot(double(a.x) - b.x, double(a.y) - b.y)); }

// Direction from a to b in turns, 0 to 1 counter-clockwise from +x.
double DirTurns(GeoPoint a, GeoPoint b) {
  // atan2 gives -0.5 to 0.5 turns, and adding 1 to negatives moves the result into 0 to 1.
  double t = std::atan2(double(b.y) - a.y, double(b.x) - a.x) / kTau;
  return t < 0 ? t + 1.0 : t;
}

// The plan segment of an edge entry: its run's start plus the position within the run. Run or
// position values above 9000 fall back to entry 0. valid requires the run, the position and the
// result to be in range.
int32_t SegNumberOf(const RPlateState& s, int32_t e, bool& valid) {
  const FszSlabRec& it = *s.PlanItem;
  int32_t runNo = it.SLine[static_cast<size_t>(e)], pos = it.SSeg[static_cast<size_t>(e)];
  if (runNo > 9000) runNo = it.SLine[0];
  if (pos > 9000) pos = it.SSeg[0];
  const auto& runs = s.Plan.GirderRuns;
  const int32_t n = GirderRunStart(runs, runNo) + pos;
  valid = runNo >= 0 && runNo < static_cast<int32_t>(runs.size()) && pos >= 0 && n >= 0 &&
          n < static_cast<int32_t>(s.Plan.Lines.size());
  return n;
}

// Arcs keep their end columns in separate fields.
void SegEnds(const FszGbwRec& g, int32_t& a, int32_t& b) {
  a = FszNodeIndex(g.IsArc() ? g.ArcStColumn : g.StColumn);
  b = FszNodeIndex(g.IsArc() ? g.ArcEdColumn : g.EdColumn);
}

// An unset top (above kFszUnsetLimit) is taken from the girder list, or is 0 when the girder is
// not listed.
float SegTop(const RPlateState& s, const FszGbwRec& g, bool atStart) {
  float t = atStart ? g.TopSt : g.TopEd;
  if (t > kFszUnsetLimit) {
    const GirderLstRec* r = RpGirder(s, g.Name);
    t = r ? r->BeamTop : 0.0f;
  }
  return t;
}

// The depth dug below the girder top: girder depth plus lean concrete plus gravel; 0 when the
// girder is not listed.
float DigDepth(const GirderLstRec* r) { return r ? r->DepthA + r->LeanConcThick + r->GravelThick : 0.0f; }

// The two faces of a side's first girder segment; returns whether the side
// lies at a face of the girder.
bool SideFaceGeometry(RPlateState& s, int32_t side, const FszGbwRec& g, int32_t from, int32_t to) {
  const GirderLstRec* rec = RpGirder(s, g.Name);
  const float level = rec ? rec->BeamTop : 0.0f;
  float w = rec ? rec->WidthA : 0.0f;
  const float d = rec ? rec->DepthA : 0.0f;
  const float tS = g.TopSt > kFszUnsetLimit ? level : g.TopSt;
  const float tE = g.TopEd > kFszUnsetLimit ? level : g.TopEd;
  // The slab lies at a girder face when it overlaps the girder's depth at both segment ends, or
  // whenever the plate has any slope.
  bool face = s.MaxSlope > 0 || (s.TopLevel > tS - d && s.BottomLevel < tS && s.TopLevel > tE - d && s.BottomLevel < tE);
  // A thickened girder may reach into the slab where the girder alone does not.
  if (!face) face = ThickeningReachesSlab(s.Pieces, side, s.TopLevel, s.BottomLevel);
  float k = 0;
  // In excavation mode the depth from the floor's GL to the mean girder top, less the dig depth,
  // sets the extra width k on each side.
  if (s.ExcavationMode) {
    const float depth = RpGLSetting(s) - ((tS + tE) / 2 - DigDepth(rec));
    k = YoboriWidth(s.run.W.Cond.YoboriPattern, s.run.W.Cond.YoboriFixed, depth);
  }
  float e = 0;  // other eccentricity kinds sit on the centre line
  switch (g.EccMode) {
    // e is the offset of the girder's centre from the segment line.
    case 1: e = g.EccValue - w / 2; break;
    case 2: e = w / 2 - g.EccValue; break;
    case 3: e = g.EccValue; break;
    default: break;
  }
  // Without a face, and outside excavation, the outline runs along the segment line itself.
  if (!face && !s.ExcavationMode) e = w = 0;
  if (s.ExcavationMode) w += 2 * k;

  RpSideShape& sh = s.Shapes[static_cast<size_t>(side)];
  const GeoPoint pf = RpPoint(s, from), pt = RpPoint(s, to);
  int32_t a = 0, b = 0;
  SegEnds(g, a, b);
  if (!g.IsArc()) {
    sh.Kind = 1;
    const GeoPoint S = RpPoint(s, a), E = RpPoint(s, b);
    const double len = std::hypot(double(E.x) - S.x, double(E.y) - S.y);
    const double ux = len > 0 ? (double(E.x) - S.x) / len : 1.0, uy = len > 0 ? (double(E.y) - S.y) / len : 0.0;
    const double mx = (double(S.x) + E.x) / 2, my = (double(S.y) + E.y) / 2;
    // The face is the segment line moved sideways by the offset, along the left normal (-uy, ux).
    // It is extended past each end by the side's length, so that neighbouring faces still meet.
    const double reach = len / 2 + Dist(pf, pt);
    auto faceAt = [&](double y) {
      GeoSeg f{static_cast<float>(mx - reach * ux - y * uy), static_cast<float>(my - reach * uy + y * ux),
               static_cast<float>(mx + reach * ux - y * uy), static_cast<float>(my + reach * uy + y * ux)};
      if (uy == 0) f.y2 = f.y1;  // exactly along an axis: keep the face exact
      if (ux == 0) f.x2 = f.x1;
      return f;
    };
    // Walking with the segment (from its start column) puts the slab on the +w/2 face, and walking
    // against it puts it on the -w/2 face; SideDir records which.
    const bool forward = from == a;
    s.SideDir[static_cast<size_t>(side)] = forward ? 1 : 0;
    sh.Seg = faceAt(forward ? e + w / 2 : e - w / 2);
  } else {
    sh.Kind = 2;
    const float R = std::fabs(g.Radius);
    GeoPoint p1 = pf, p2 = pt;  // in the arc's own, counter-clockwise order
    // p1 and p2 are put in the arc's own column order.
    if (a == to || (a != from && b == from)) std::swap(p1, p2);
    const GeoPoint c{g.CentreX, g.CentreY};
    // Each end of the arc is widened by a length of 0.1, expressed in turns as 0.1 / (2πR).
    const double widen = R > 0 ? 0.1 / (kTau * R) : 0.0;
    const double a1 = DirTurns(c, p1) - widen, a2 = DirTurns(c, p2) + widen;
    const bool forward = from == a;
    s.SideDir[static_cast<size_t>(side)] = forward ? 1 : 0;
    // The face radius is the arc radius moved by the offset and half the width, to the side that
    // matches the walking direction.
    const double r = forward ? R + e - w / 2 : R + e + w / 2;
    GeoArc arc;
    arc.cx = c.x;
    arc.cy = c.y;
    arc.r = static_cast<float>(r);
    arc.sx = static_cast<float>(c.x + r * std::cos(kTau * a1));
    arc.sy = static_cast<float>(c.y + r * std::sin(kTau * a1));
    arc.ex = static_cast<float>(c.x + r * std::cos(kTau * a2));
    arc.ey = static_cast<float>(c.y + r * std::sin(kTau * a2));
    sh.Arc = arc;
  }
  return face;
}

const char* const kRegionAdvice[] = {
    "耐圧版伏図を見直してください。確認するだけで", "計算できるようになる場合もあります。または、",
    "上記耐圧版の名称を確認する際など、黄色の線で", "囲まれますが、完全に囲みきれていない場合、耐",
    "圧版を構成する点や線が設定より多くなっていま", "すので耐圧版を小分けにして下さい。"};

// Always returns false, so callers can fail with return RegionFailure(s); RegionFailed is left set
// for the caller.
bool RegionFailure(RPlateState& s) {
  std::string m = RpMemberNotice(s, "計算できない耐圧版があります");
  for (const char* line : kRegionAdvice) m += std::string("\r\n") + line;
  ShowMessage(m);
  s.RegionFailed = true;
  return false;
}

// The girder thickenings lying on one side, whose first segment is at edge
// entry first.
void CollectSideThickenings(RPlateState& s, int32_t first, int32_t from, int32_t to, int32_t side) {
  ThickeningSource src;
  src.Plan = &s.Plan;
  src.Item = s.PlanItem;
  src.Records = &s.run.Extra.Mashicon[static_cast<size_t>(std::clamp(s.Floor, 0, kLstMaxFloorEntry))];
  src.GirderDepth = [&s](const std::string& name) {
    const GirderLstRec* r = RpGirder(s, name);
    return r ? r->DepthA : 0.0f;
  };
  src.PartialCodeFrom = 3;
  src.ArcBetweenNodes = true;
  CollectEdgeThickenings(s.Pieces, src, first, from, to, side);  // pieces beyond the table are left out
}

// Walks the girder segments of one side from plan point from to plan point
// to, starting at edge entry cursor.
bool TraceRPlateSide(RPlateState& s, int32_t side, int32_t from, int32_t to, int32_t& cursor) {
  const auto i = static_cast<size_t>(side);
  for (int32_t e = cursor; e < kRpSides; ++e) {
    bool valid = false;
    const int32_t n = SegNumberOf(s, e, valid);
    if (!valid) return RegionFailure(s);
    const FszGbwRec& g = s.Plan.Lines[static_cast<size_t>(n)];
    int32_t a = 0, b = 0;
    SegEnds(g, a, b);
    if (e == cursor) {
      s.SideSeg[i] = s.SideFirstSeg[i] = n;
      s.SideTopFrom[i] = SegTop(s, g, from == a);
      CollectSideThickenings(s, e, from, to, side);
      if (!SideFaceGeometry(s, side, g, from, to)) s.SideSeg[i] = kRpNoFace;
    }
    if (a == to || b == to) {
      s.SideTopTo[i] = SegTop(s, g, a == to);
      cursor = e + 1;
      return true;
    }
  }
  return RegionFailure(s);
}

// The number of leading sides whose SideSeg is 9000 or less.
int32_t SideCountOf(const RPlateState& s) {
  for (int32_t j = 0; j < kRpSides; ++j)
    if (s.SideSeg[static_cast<size_t>(j)] > 9000) return j;
  return kRpSides;
}

void SetLevels(RPlateState& s) {
  s.TopLevel = s.PlanItem->Level;
  s.SlopeMark = 0;
  // A level above 6000 marks the plate as sloped, and its top is then taken as 0.
  if (s.TopLevel > 6000) {
    s.TopLevel = 0;
    s.SlopeMark = kRpSloped;
  }
  s.BottomLevel = s.TopLevel - s.Thickness;
}

// Where the faces of two neighbouring sides meet: up to two points.
int MeetFaces(const RpSideShape& a, const RpSideShape& b, GeoPoint& p1, GeoPoint& p2) {
  bool f1 = false, f2 = false;
  if (a.Kind != 2 && b.Kind != 2) {
    IntersectMode = kIntersectWithEnds;
    if (!IntersectSegments(a.Seg, b.Seg, p1)) return 0;
    return 1;
  }
  IntersectMode = kIntersectWithEnds;
  if (a.Kind == 2 && b.Kind == 2)
    IntersectArcs(a.Arc, b.Arc, f1, f2, p1, p2);
  else if (a.Kind == 2)
    IntersectArcSegment(a.Arc, b.Seg, f1, f2, p1, p2);
  else
    IntersectArcSegment(b.Arc, a.Seg, f1, f2, p1, p2);
  if (f1 && f2) return 2;
  if (f2) p1 = p2;
  return f1 || f2 ? 1 : 0;
}

// from and to follow the arc's direction as recorded in SideDir, so the turn is measured in that
// direction.
float ArcTurnOfSide(const RPlateState& s, int32_t k, GeoPoint& from, GeoPoint& to) {
  const auto i = static_cast<size_t>(k);
  GeoPoint v0{s.CornerX[i], s.CornerY[i]}, v1{s.CornerX[i + 1], s.CornerY[i + 1]};
  from = s.SideDir[i] == 1 ? v0 : v1;
  to = s.SideDir[i] == 1 ? v1 : v0;
  const GeoArc& a = s.Shapes[i].Arc;
  return ArcAngleTurns(from.x, from.y, a.cx, a.cy, to.x, to.y, std::fabs(a.r));
}

// The area between the arc and its chord: the sector less the triangle below a half turn, and the
// sector plus the triangle above it. Example: r 2 and f 0.25 give sector π, chord 2.83 and r - h
// 1.41, so the area is π - 2 ≈ 1.14.
float ArcSegmentArea(const RPlateState& s, int32_t k) {
  GeoPoint p, q;
  const double f = ArcTurnOfSide(s, k, p, q);
  const double r = std::fabs(s.Shapes[static_cast<size_t>(k)].Arc.r);
  const double c = Dist(p, q);
  const double h = f == 0.5 ? r : r - r * std::cos(std::numbers::pi * f);
  const double circle = std::numbers::pi * r * r;
  if (h < r) return static_cast<float>(f * circle - (r - h) * c / 2);
  if (h == r) return static_cast<float>(circle / 2);
  return static_cast<float>(f * circle + (h - r) * c / 2);
}

float SideArcLength(const RPlateState& s, int32_t k) {
  GeoPoint p, q;
  return static_cast<float>(kTau * s.Shapes[static_cast<size_t>(k)].Arc.r * ArcTurnOfSide(s, k, p, q));
}

// The girder segments of one side, in outline order.
std::vector<int32_t> CollectSideSegs(const RPlateState& s, int32_t side) {
  std::vector<int32_t> out;
  size_t at = 0;
  for (size_t m = 0; m < s.EdgeSegs.size(); ++m)
    if (s.EdgeSegs[m] == s.SideFirstSeg[static_cast<size_t>(side)]) {
      at = m;
      break;
    }
  const int32_t next = s.SideFirstSeg[static_cast<size_t>(side + 1)];
  for (size_t m = at; m < s.EdgeSegs.size() && s.EdgeSegs[m] != kRpNone; ++m) {
    if (m != at && s.EdgeSegs[m] == next) break;
    out.push_back(s.EdgeSegs[m]);
  }
  return out;
}

// Plates on both sides of a segment continue across it only with equal tops and equal bars.
bool SameBars(const RpSegWork& w) {
  if (w.Top[0] != w.Top[1]) return false;
  return w.Bars[0] == w.Bars[1];
}

// The share of a side along which the member's bars stop at the girder,
// held to 0 … 1 (segment lengths between plan points can exceed the side).
float StopShareOf(const RPlateState& s, int32_t side, float divisor) {
  double stop = 0, cont = 0;
  for (int32_t n : CollectSideSegs(s, side)) {
    if (n < 0 || n >= static_cast<int32_t>(s.SegWork.size())) continue;
    const FszGbwRec& g = s.Plan.Lines[static_cast<size_t>(n)];
    const FszMemberRec* pa = nullptr;
    const FszMemberRec* pb = nullptr;
    const int32_t a = FszNodeIndex(g.StColumn), b = FszNodeIndex(g.EdColumn);
    if (a >= 0 && a < static_cast<int32_t>(s.Plan.Members.size())) pa = &s.Plan.Members[static_cast<size_t>(a)];
    if (b >= 0 && b < static_cast<int32_t>(s.Plan.Members.size())) pb = &s.Plan.Members[static_cast<size_t>(b)];
    const double len = pa && pb ? std::hypot(double(pa->X) - pb->X, double(pa->Y) - pb->Y) : 0.0;
    const RpSegWork& w = s.SegWork[static_cast<size_t>(n)];
    if (w.Count < 2 || !SameBars(w))
      stop += len;
    else
      cont += len;
  }
  if (stop == 0) return 0.0f;
  if (cont == 0 || divisor == 0) return 1.0f;
  return static_cast<float>(std::clamp(1.0 - cont / divisor, 0.0, 1.0));
}

// First walk: the member's bars into the records of the segments along its
// edges, the set ending at each side by whether the side is an L or S side.
void MarkBars(RPlateState& s, bool zero, bool side0IsL) {
  // parity flips at the first segment of each new side, which alternates the L and S bar sets.
  // Parity 1 writes BarSlots 0-5 and parity 0 writes 6-11; zero writes zeros instead.
  int32_t parity = side0IsL ? 1 : 0, q = 0;
  for (size_t m = 0; m < s.EdgeSegs.size(); ++m) {
    const int32_t n = s.EdgeSegs[m];
    if (n < 0 || n >= static_cast<int32_t>(s.SegWork.size())) break;
    RpSegWork& w = s.SegWork[static_cast<size_t>(n)];
    // Record 0 when this plate was registered first on the segment, and record 1 otherwise.
    const size_t slot = w.Item[0] == s.Item ? 0 : 1;
    if (q + 1 <= kRpSides && m > 0 && n == s.SideFirstSeg[static_cast<size_t>(q + 1)]) {
      ++q;
      parity ^= 1;
    }
    for (size_t k = 0; k < 6; ++k) {
      const RebarSlot& b = s.BarSlots[(parity == 1 ? 0 : 6) + k];
      w.Bars[slot][k] = zero ? std::array<int32_t, 4>{} : std::array<int32_t, 4>{b.Kind1, b.Kind2, b.Count1, b.Count2};
    }
  }
}

}  // namespace

RPlateState::RPlateState(CalcRun& r)
    : run(r), Floor(r.W.FloorIndex), Plan(r.Plans[static_cast<size_t>(std::clamp(r.W.FloorIndex, 0, kLstMaxFloorEntry))]) {
  // One work record per plan line, so that segment numbers index SegWork directly.
  SegWork.resize(Plan.Lines.size());
}

GeoPoint RpPoint(const RPlateState& s, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(s.Plan.Members.size())) return {};
  const FszMemberRec& m = s.Plan.Members[static_cast<size_t>(index)];
  // An index out of range gives a default point.
  return {m.X + m.DX, m.Y + m.DY};
}

const GirderLstRec* RpGirder(const RPlateState& s, const std::string& name) {
  if (name.empty()) return nullptr;
  // Names starting with F or f are looked up in girder list 1; any other name uses the floor's
  // list.
  const size_t f = name[0] == 'F' || name[0] == 'f' ? 1 : static_cast<size_t>(std::clamp(s.Floor, 0, kLstMaxFloorEntry));
  for (const GirderLstRec& r : s.run.Lists.Girder[f])
    if (r.Name == name) return &r;
  return nullptr;
}

float RpGirderWidth(const RPlateState& s, const std::string& name) {
  const GirderLstRec* r = RpGirder(s, name);
  return r ? r->WidthA : 0.0f;
}

int32_t RpGirderFwSlot(const RPlateState& s, const std::string& name) {
  const GirderLstRec* r = RpGirder(s, name);
  // 100 marks an unlisted girder; the contact loop skips slots of 100 or above.
  return r ? GirderSideFormworkKind(*r) : 100;
}

float RpGLSetting(const RPlateState& s) {
  if (s.Floor < 1 || s.Floor > 21) return 0.0f;  // the header holds entries 1-21 only
  return s.run.Header.GLSetting[static_cast<size_t>(s.Floor)];
}

std::string RpMemberNotice(const RPlateState& s, const char* first) {
  return std::string(first) + "\r\n" + s.run.W.FloorName() + "       (#" + std::to_string(s.Item + 1) + ")    " +
         s.Name;
}

// Edge entries are filled until the first entry with a run or position above 9000; the rest stay
// kRpNone.
void PrepareRPlateEdges(RPlateState& s) {
  SetLevels(s);
  s.EdgeSegs.fill(kRpNone);
  const FszSlabRec& it = *s.PlanItem;
  for (size_t m = 0; m < s.EdgeSegs.size(); ++m) {
    if (it.SLine[m] > 9000 || it.SSeg[m] > 9000) break;
    s.EdgeSegs[m] = GirderRunStart(s.Plan.GirderRuns, it.SLine[m]) + it.SSeg[m];
  }
}

// Resets the sides, then traces them until a side returns to the first point. A table that never
// closes returns true without any corners. Each corner j+1 is where the faces of side j and the
// next side meet, and corner 0 copies corner n. With two sides meeting twice, both points are
// kept, in the order nearest the plan corner.
bool BuildRPlateOutline(RPlateState& s) {
  for (size_t i = 0; i <= kRpSides; ++i) {
    s.Shapes[i].Seg = {};
    s.Shapes[i].Arc = {};
    s.SideSeg[i] = s.SideFirstSeg[i] = kRpNone;
    s.CornerX[i] = s.CornerY[i] = kRpNoCorner;
    s.SideLength[i] = 0;
  }
  s.Pieces.Reset();
  SetLevels(s);
  const FszSlabRec& it = *s.PlanItem;
  // A first entry stored negative is decoded for the closing test too, and
  // a table without an end mark closes its last side back to entry 0.
  const int32_t first = FszNodeIndex(it.SPoint[0]);
  int32_t cursor = 0;
  bool closed = false;
  for (int32_t i = 0; i < kRpSides && !closed; ++i) {
    const int32_t from = FszNodeIndex(it.SPoint[static_cast<size_t>(i)]);
    int32_t to = i + 1 < kRpSides ? FszNodeIndex(it.SPoint[static_cast<size_t>(i + 1)]) : first;
    if (to == kRpNone) to = first;
    if (!TraceRPlateSide(s, i, from, to, cursor)) return false;
    closed = to == first;
  }
  if (!closed) return true;

  const int32_t n = SideCountOf(s);
  auto planCorner = [&](int32_t j) {
    int32_t e = j < kRpSides ? FszNodeIndex(it.SPoint[static_cast<size_t>(j)]) : first;
    if (e > 9000) e = first;
    return RpPoint(s, e);
  };
  for (int32_t j = 0; j < n; ++j) {
    const int32_t k = j + 1 < n ? j + 1 : 0;
    GeoPoint p1, p2;
    const int found = MeetFaces(s.Shapes[static_cast<size_t>(j)], s.Shapes[static_cast<size_t>(k)], p1, p2);
    const auto c = static_cast<size_t>(j + 1);
    if (found == 2 && n == 2) {
      const GeoPoint plan = planCorner(j + 1);
      if (Dist(p2, plan) < Dist(p1, plan)) std::swap(p1, p2);
      s.CornerX[c] = p1.x;
      s.CornerY[c] = p1.y;
      s.CornerX[c + 1] = p2.x;
      s.CornerY[c + 1] = p2.y;
      break;
    }
    // Faces that do not meet fall back to the plan point.
    if (found == 0) p1 = planCorner(j + 1);
    else if (found == 2) p1 = p2;  // the second point found wins
    s.CornerX[c] = p1.x;
    s.CornerY[c] = p1.y;
  }
  s.CornerX[0] = s.CornerX[static_cast<size_t>(n)];
  s.CornerY[0] = s.CornerY[static_cast<size_t>(n)];

  // When the plate is sloped, each side length includes the rise between its two tops, and
  // MaxSlope keeps the largest rise / run.
  s.MaxSlope = 0;
  for (int32_t j = 0; j < n; ++j) {
    const auto i = static_cast<size_t>(j);
    const double d = Dist({s.CornerX[i], s.CornerY[i]}, {s.CornerX[i + 1], s.CornerY[i + 1]});
    double h = 0;
    if (s.SlopeMark >= kRpSloped) h = std::fabs(double(s.SideTopFrom[i]) - s.SideTopTo[i]);
    s.SideLength[i] = static_cast<float>(std::sqrt(d * d + h * h));
    if (d != 0 && h / d > s.MaxSlope) s.MaxSlope = static_cast<float>(h / d);
  }
  return true;
}

// Registers each named, listed plate on the segments along its edges, at most two plates per
// segment. A plate whose outline fails stops the whole walk.
void RegisterRPlatesOnGirders(RPlateState& s) {
  const auto& items = s.Plan.RPlateRegions;
  for (size_t i = 0; i < items.size(); ++i) {
    s.Item = static_cast<int32_t>(i);
    s.PlanItem = &items[i];
    s.Name = items[i].Name;
    if (s.Name.empty() || !LookupRPlateListRecord(s)) continue;
    s.ExcavationMode = false;
    if (!BuildRPlateOutline(s)) return;
    PrepareRPlateEdges(s);
    for (int32_t n : s.EdgeSegs) {
      if (n < 0 || n >= static_cast<int32_t>(s.SegWork.size())) break;
      RpSegWork& w = s.SegWork[static_cast<size_t>(n)];
      if (w.Count >= 2) continue;
      const auto k = static_cast<size_t>(w.Count++);
      w.Name[k] = s.Name;
      w.Item[k] = s.Item;
      w.Top[k] = s.TopLevel;
      w.Bottom[k] = s.BottomLevel;
    }
  }
}

void RPlateAreaAndSpans(RPlateState& s) {
  PrepareRPlateEdges(s);
  const int32_t n = SideCountOf(s);
  s.SpanSideSeg.fill(kRpNoFace);
  s.L = s.S = 0;
  auto V = [&](int32_t k) { return GeoPoint{s.CornerX[static_cast<size_t>(k)], s.CornerY[static_cast<size_t>(k)]}; };
  auto SL = [&](int32_t k) { return double(s.SideLength[static_cast<size_t>(k)]); };

  // One to three sides give stop shares of 1. A triangle takes its base b and its height h, each
  // lengthened by the rise of the tops; L is the larger of h and b/2 and S the smaller.
  if (n >= 1 && n <= 3) {
    if (s.MarkWalk) {
      MarkBars(s, true, false);
      return;
    }
    s.StopShare.fill(1.0f);
    s.SideCount = n;
    if (n == 3) {
      double b = Dist(V(0), V(1));
      // The height is |V0V2| times the sine of the angle at V0.
      double h = Dist(V(0), V(2)) * std::fabs(std::sin(kTau * (DirTurns(V(0), V(2)) - DirTurns(V(0), V(1)))));
      const double r1 = std::fabs(double(s.SideTopFrom[0]) - s.SideTopTo[0]);
      const double r2 = std::fabs((double(s.SideTopFrom[0]) + s.SideTopTo[0]) / 2 - s.SideTopTo[1]);
      b = std::sqrt(b * b + r1 * r1);
      h = std::sqrt(h * h + r2 * r2);
      if (b / 2 < h) {
        s.L = static_cast<float>(h);
        s.S = static_cast<float>(b / 2);
      } else {
        s.L = static_cast<float>(b / 2);
        s.S = static_cast<float>(h);
      }
    }
  } else if (n == 4) {
    s.SideCount = 4;
    auto turnAt = [&](int32_t k) {
      // The corner angle at k, in turns, between its two neighbours.
      const int32_t prev = (k + 3) % 4, next = (k + 1) % 4;
      return DirTurns(V(k), V(prev)) - DirTurns(V(k), V(next));
    };
    std::array<int32_t, 2> lSides{0, 2}, sSides{1, 3};
    bool rect = false, trap = false;
    bool rightAngle = false;
    for (int32_t k = 0; k < 4; ++k) rightAngle = rightAngle || std::fabs(turnAt(k) - 0.25) < 0.001;
    // A rectangle: opposite sides equal within 0.001, and at least one corner within 0.001 of a
    // quarter turn. L is the longer side.
    if (std::fabs(SL(0) - SL(2)) < 0.001 && std::fabs(SL(1) - SL(3)) < 0.001 && rightAngle) {
      rect = true;
      if (SL(0) >= SL(1)) {
        s.L = static_cast<float>(SL(0));
        s.S = static_cast<float>(SL(1));
      } else {
        s.L = static_cast<float>(SL(1));
        s.S = static_cast<float>(SL(2));
        lSides = {1, 3};
        sSides = {2, 0};
      }
    } else {
      // p02 tests sides 0 and 2 for being parallel, and p13 sides 1 and 3.
      const bool p02 = std::fabs(DirTurns(V(0), V(1)) - DirTurns(V(3), V(2))) < 0.001;
      const bool p13 = std::fabs(DirTurns(V(1), V(2)) - DirTurns(V(0), V(3))) < 0.001;
      auto meanTop = [&](int32_t k) {
        return (double(s.SideTopFrom[static_cast<size_t>(k)]) + s.SideTopTo[static_cast<size_t>(k)]) / 2;
      };
      if (p02 || p13) {
        trap = true;
        double a = 0, d = 0;
        if (p02) {
          // In a trapezoid, a is the mean of the parallel sides and d the distance between them,
          // lengthened by the difference of their mean tops. The longer of the two becomes L, and
          // lSides follow it.
          a = (SL(0) + SL(2)) / 2;
          d = Dist(V(0), V(3)) * std::fabs(std::sin(kTau * (DirTurns(V(0), V(3)) - DirTurns(V(0), V(1)))));
          const double r = std::fabs(meanTop(0) - meanTop(2));
          d = std::sqrt(d * d + r * r);
          if (a < d) lSides = {1, 3}, sSides = {2, 0};
        } else {
          a = (SL(1) + SL(3)) / 2;
          d = Dist(V(1), V(0)) * std::fabs(std::sin(kTau * (DirTurns(V(1), V(0)) - DirTurns(V(1), V(2)))));
          const double r = std::fabs(meanTop(1) - meanTop(3));
          d = std::sqrt(d * d + r * r);
          if (a >= d) lSides = {1, 3}, sSides = {2, 0};
        }
        s.L = static_cast<float>(std::max(a, d));
        s.S = static_cast<float>(a < d ? a : d);
      } else {
        // Any other quadrilateral: the area is split along the diagonal that avoids a corner of
        // more than half a turn, and L = S = √area.
        double area = 0;
        if (turnAt(1) > 0.5 || turnAt(3) > 0.5) {
          const double dg = Dist(V(1), V(3));
          area = SL(1) / 2 * dg * std::fabs(std::sin(kTau * (DirTurns(V(1), V(3)) - DirTurns(V(1), V(2))))) +
                 SL(3) / 2 * dg * std::fabs(std::sin(kTau * (DirTurns(V(3), V(1)) - DirTurns(V(3), V(0)))));
          lSides = {1, 3};
          sSides = {2, 0};
        } else {
          const double dg = Dist(V(0), V(2));
          area = SL(0) / 2 * dg * std::fabs(std::sin(kTau * (DirTurns(V(0), V(2)) - DirTurns(V(0), V(1))))) +
                 SL(2) / 2 * dg * std::fabs(std::sin(kTau * (DirTurns(V(2), V(0)) - DirTurns(V(2), V(3)))));
        }
        s.L = s.S = static_cast<float>(std::sqrt(area));
      }
    }
    if (s.MarkWalk) {
      // The bars are marked only for rectangles and trapezoids; side 0 is an L side when it is
      // listed in lSides.
      if (rect || trap) MarkBars(s, false, lSides[0] == 0 || lSides[1] == 0);
      return;
    }
    // Stop shares are stored for the L sides and then the S sides. A rectangle divides by L or S,
    // and other shapes divide by the side's own length.
    const std::array<int32_t, 4> order{lSides[0], lSides[1], sSides[0], sSides[1]};
    for (size_t k = 0; k < 4; ++k) {
      const int32_t side = order[k];
      const bool isL = k < 2;
      const float divisor = rect ? (isL ? s.L : s.S) : s.SideLength[static_cast<size_t>(side)];
      s.StopShare[k] = StopShareOf(s, side, divisor);
    }
    // SpanSideSeg lists the S sides and then the L sides, so direction 1 of the bar lines reads
    // entries 2 and 3.
    s.SpanSideSeg = {s.SideSeg[static_cast<size_t>(sSides[0])], s.SideSeg[static_cast<size_t>(sSides[1])],
                     s.SideSeg[static_cast<size_t>(lSides[0])], s.SideSeg[static_cast<size_t>(lSides[1])]};
  } else if (n > 4 && !s.MarkWalk && !s.ExcavationMode) {
    ShowMessage(RpMemberNotice(s, "計算できない耐圧版があります"));
  }
  if (s.MarkWalk && n <= 4) return;

  // Arcs add their signed segment areas to L * S, and L = S then becomes the root of the total,
  // keeping its sign.
  double arcs = 0;
  bool anyArc = false;
  for (int32_t k = 0; k < n; ++k)
    if (s.Shapes[static_cast<size_t>(k)].Kind == 2) {
      anyArc = true;
      const double a = ArcSegmentArea(s, k);
      arcs += s.SideDir[static_cast<size_t>(k)] == 1 ? a : -a;
    }
  if (anyArc) {
    const double A = double(s.L) * s.S + arcs;
    s.L = static_cast<float>(std::sqrt(std::fabs(A)) * (A < 0 ? -1 : 1));
    s.S = s.L;
  }

  if (s.MarkWalk || s.ExcavationMode) return;
  // Adds side length × thickness to the girder-contact table picked by an F prefix and a G letter
  // in the name. Sides without a usable segment, unnamed girders and unlisted girders are skipped.
  for (int32_t k = 0; k < n; ++k) {
    const auto i = static_cast<size_t>(k);
    if (s.SideSeg[i] >= 5000) continue;
    const std::string& name = s.Plan.Lines[static_cast<size_t>(s.SideSeg[i])].Name;
    const int32_t slot = RpGirderFwSlot(s, name);
    if (name.empty() || slot < 0 || slot >= 100) continue;
    const float len = s.Shapes[i].Kind == 2 ? SideArcLength(s, k)
                                            : Dist({s.CornerX[i], s.CornerY[i]}, {s.CornerX[i + 1], s.CornerY[i + 1]});
    const bool f = name[0] == 'F' || name[0] == 'f';
    const bool hasG = name.find_first_of("Gg") != std::string::npos;
    const size_t table = f ? (hasG ? 0 : 1) : (hasG ? 2 : 3);
    s.run.RPlateGirderContact[table][static_cast<size_t>(slot)] += len * s.Thickness;
  }
}

}  // namespace vorb
