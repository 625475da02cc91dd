// The outline of a slab region on the faces of its girders: per boundary
// edge the girder segment, its levels and its slab-side face (line or arc),
// the corners where neighbouring faces meet, the edge lengths along the
// slope, and the thickening pieces that lie on each edge.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/basis/CalcKit.h"
#include "calc/slabs/SlabWork.h"
#include "common/UserIO.h"

namespace vorb::slab {

namespace {

// Help text appended to the report when WalkEdge meets a boundary entry that names no segment of
// the plan.
constexpr const char* kMissingSegmentHelp =
    "\r\nスラブ伏図を見直してください。確認するだけで"
    "\r\n計算できるようになる場合もあります。または、"
    "\r\n上記スラブの名称を確認する際など、黄色の線で"
    "\r\n囲まれますが、完全に囲みきれていない場合、ス"
    "\r\nラブを構成する点や線が設定より多くなっていま"
    "\r\nすのでスラブを小分けにして下さい。";

// Plan distance with no level. It orders the two arc corners and sets how far straight faces are
// extended past their ends.
float Dist(const GeoPoint& a, const GeoPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Point at a fraction of a full turn counter-clockwise from +x. For example, turns 0.25 gives (cx,
// cy + r), and turns 0.5 gives (cx - r, cy).
GeoPoint OnCircle(float cx, float cy, float r, float turns) {
  const double a = 2 * std::numbers::pi * turns;
  return {static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a))};
}

}  // namespace

// --- girder lookups -----------------------------------------------------------

const GirderLstRec* Pass::Girder(const std::string& name) const {
  // An empty name finds nothing. A name starting with F or f is looked up in floor entry 1's list,
  // and any other name in this pass's floor. The first record with the exact name is returned.
  if (name.empty()) return nullptr;
  const int32_t f = name[0] == 'F' || name[0] == 'f' ? 1 : floor;
  if (f < 1 || f > kLstMaxFloorEntry) return nullptr;
  for (const GirderLstRec& g : run.Lists.Girder[static_cast<size_t>(f)])
    if (g.Name == name) return &g;
  return nullptr;
}

const GirderLstRec* Pass::SegGirder(int32_t s) {
  const FszGbwRec* seg = Seg(s);
  if (!seg) return nullptr;
  // The cache is cleared whenever its size differs from the plan's line count. segGirderKnown lets
  // a failed lookup be cached as null instead of being repeated.
  if (segGirderKnown.size() != plan->Lines.size()) {
    segGirderKnown.assign(plan->Lines.size(), 0);
    segGirders.assign(plan->Lines.size(), nullptr);
  }
  const auto S = static_cast<size_t>(s);
  if (!segGirderKnown[S]) {
    segGirders[S] = Girder(seg->Name);
    segGirderKnown[S] = 1;
  }
  return segGirders[S];
}

float Pass::GirderWidth(const std::string& name) const {
  const GirderLstRec* g = Girder(name);
  // An unknown girder gives width 0, which FaceLines turns into a face on the member line itself.
  return g ? g->WidthB : 0.0f;
}
float Pass::GirderDepth(const std::string& name) const {
  const GirderLstRec* g = Girder(name);
  return g ? g->DepthB : 0.0f;
}
int32_t Pass::GirderFwKind(const std::string& name) const {
  const GirderLstRec* g = Girder(name);
  if (!g) return 0;
  return GirderSideFormworkKind(*g);
}

// --- outline ------------------------------------------------------------------

void Pass::SetLevels() {
  // A region level above 6000 is replaced by top 0 and sets sloped to 6666. With that value,
  // BuildOutline measures edges along their rise. bottom depends on thick, so the list record or
  // thickness must be set first.
  top = region->Level;
  sloped = 0;
  if (top > 6000.0f) {
    top = 0;
    sloped = 6666.0f;
  }
  bottom = top - thick;
}

Pass::OutlineInputs Pass::CurrentInputs() const {
  // These values decide whether a built outline can be reused. BuildOutline compares them with
  // those stored in built.
  return {region, thick, slope, run.EarthOutline, run.EarthPlain};
}

void Pass::ResetOutline() {
  walked.reset();
  built.reset();
  edgeLines = {};
  edgeArcs = {};
  edgeKinds = {};
  edgeSeg.fill(kNone);
  edgeAnchor.fill(kNone);
  // Corners that are never computed keep 9999.
  vx.fill(9999.0f);
  vy.fill(9999.0f);
  edgeLen.fill(0);
  cuts.Reset();
  SetLevels();
}

// Each corner j+1 is where the face of edge j meets the face of edge j+1. Corner 0 is copied from
// corner n so that edge j runs from corner j to corner j+1. If the walk fails, the cleared outline
// stays and built stays unset, so the next call walks again.
void Pass::BuildOutline() {
  const OutlineInputs in = CurrentInputs();
  if (built && *built == in) {
    SetLevels();  // the excavation may have moved the bottom
    return;
  }
  ResetOutline();
  if (!WalkBoundary()) return;
  const int32_t n = EdgeCount();

  // A node index past the table, or an entry above 9000, maps back to SPoint[0]. The last edge
  // therefore ends at the node where the first one starts.
  auto nodeOf = [&](int32_t j) {
    const int32_t raw = j < kEdges ? region->SPoint[static_cast<size_t>(j)] : kNone;
    return PointAt(raw > 9000 ? region->SPoint[0] : raw);
  };
  for (int32_t j = 0; j < n; ++j) {
    const int32_t k = j == n - 1 ? 0 : j + 1;
    const auto J = static_cast<size_t>(j), K = static_cast<size_t>(k);
    GeoPoint p1, p2;
    bool f1 = false, f2 = false, hit = false;
    const int32_t kj = edgeKinds[J], kk = edgeKinds[K];
    // Kind 1 is a straight face and kind 2 an arc. The intersection mode is widened only for these
    // calls and is put back to normal at 155 for all later callers.
    if (kj == 1 && kk == 1) {
      IntersectMode = kIntersectWithEnds;
      hit = IntersectSegments(edgeLines[J], edgeLines[K], p1);
      f1 = hit;
    } else if (kj == 1 && kk == 2) {
      IntersectMode = kIntersectWithEnds;
      hit = IntersectArcSegment(edgeArcs[K], edgeLines[J], f1, f2, p1, p2);
    } else if (kj == 2 && kk == 1) {
      IntersectMode = kIntersectWithEnds;
      hit = IntersectArcSegment(edgeArcs[J], edgeLines[K], f1, f2, p1, p2);
    } else if (kj == 2 && kk == 2) {
      IntersectMode = kIntersectWithEnds;
      hit = IntersectArcs(edgeArcs[J], edgeArcs[K], f1, f2, p1, p2);
    }
    IntersectMode = kIntersectNormal;
    if (hit && n == 2 && f1 && f2) {
      // Two edges closed by an arc: both corners come from the two meeting
      // points, the one nearer the second node first.
      const GeoPoint node = nodeOf(j + 1);
      const bool firstNearer = Dist(p1, node) <= Dist(p2, node);
      const GeoPoint a = firstNearer ? p1 : p2, b = firstNearer ? p2 : p1;
      vx[J + 1] = a.x;
      vy[J + 1] = a.y;
      vx[J + 2] = b.x;
      vy[J + 2] = b.y;
      break;
    }
    if (hit) {
      // When both meeting points lie on the faces, p2 is written last and becomes the corner.
      if (f1) {
        vx[J + 1] = p1.x;
        vy[J + 1] = p1.y;
      }
      if (f2) {
        vx[J + 1] = p2.x;
        vy[J + 1] = p2.y;
      }
    } else {
      // When the faces do not meet, the corner falls back to the plan node with its placement
      // offset.
      const GeoPoint node = nodeOf(j + 1);
      vx[J + 1] = node.x;
      vy[J + 1] = node.y;
    }
  }
  vx[0] = vx[static_cast<size_t>(n)];
  vy[0] = vy[static_cast<size_t>(n)];

  // slope stays 0 for a level slab. A sloped slab gets the largest rise over plan length of its
  // edges. For example, plan 4000 with levels 3000 and 3400 gives length 4019.95 and slope 0.1. in
  // was captured before this recomputation.
  slope = 0;
  for (int32_t j = 0; j < n; ++j) {
    const auto J = static_cast<size_t>(j);
    const float p = std::hypot(vx[J + 1] - vx[J], vy[J + 1] - vy[J]);
    if (sloped < 6666.0f) {
      edgeLen[J] = p;
    } else {
      const float rise = std::fabs(level1[J] - level2[J]);
      edgeLen[J] = std::sqrt(p * p + rise * rise);
      if (p != 0 && rise / p > slope) slope = rise / p;
    }
  }
  built = in;
}

// counter carries across edges, so each edge starts at the boundary entry after the last one the
// previous edge used. The walk succeeds only when an edge ends back at the first node before the
// table runs out.
bool Pass::WalkBoundary() {
  const OutlineInputs in = CurrentInputs();
  walked.reset();
  built.reset();
  int32_t counter = 0;
  const int32_t first = FszNodeIndex(region->SPoint[0]);
  for (int32_t e = 0; e + 1 < kEdges; ++e) {
    const int32_t a = FszNodeIndex(region->SPoint[static_cast<size_t>(e)]);
    const int32_t raw = region->SPoint[static_cast<size_t>(e + 1)];
    const int32_t b = raw > 9000 ? first : FszNodeIndex(raw);
    if (!WalkEdge(e, a, b, counter)) return false;
    if (b == first) {
      walked = in;
      return true;
    }
  }
  return false;
}

int32_t Pass::EdgeCount() const {
  // Gives the index of the first edge whose segment is still above 9000 from ResetOutline, or 19
  // when every edge is set.
  for (int32_t e = 0; e < kEdges; ++e)
    if (edgeSeg[static_cast<size_t>(e)] > 9000) return e;
  return 19;
}

std::vector<std::pair<int32_t, int32_t>> Pass::SlabSidePieces() const {
  return PiecesOnSlabSide(cuts, edgeSeg.data(), sameDir.data());
}

// The first entry scanned fixes the edge's segment, face and start level. Later entries are passed
// over until one has b as an end. For example, if entries 3, 4 and 5 reach b only at 5, the edge
// is anchored to segment 3, takes level2 from segment 5, and counter becomes 6.
bool Pass::WalkEdge(int32_t e, int32_t a, int32_t b, int32_t& counter) {
  if (counter > 99999) return true;
  const auto E = static_cast<size_t>(e);
  for (int32_t i = counter; i < kEdges; ++i) {
    int32_t runNo = region->SLine[static_cast<size_t>(i)], pos = region->SSeg[static_cast<size_t>(i)];
    if (runNo > 9000) runNo = region->SLine[0];
    if (pos > 9000) pos = region->SSeg[0];
    const int32_t s = SegIndex(runNo, pos);
    const FszGbwRec* seg = Seg(s);
    // A missing segment marks the region bad and fails the walk. The message is shown only once
    // per member index, through the reported flags.
    if (!seg) {
      regionBad = true;
      const auto m = static_cast<size_t>(run.W.Work.MemberIndex);
      if (m < reported.size() && !reported[m]) {
        reported[m] = true;
        Report(kSlabCannotCalcMessage, kMissingSegmentHelp);
      }
      return false;
    }
    const bool straight = seg->Kind == 0;
    const int32_t e1 = FszNodeIndex(straight ? seg->StColumn : seg->ArcStColumn);
    const int32_t e2 = FszNodeIndex(straight ? seg->EdColumn : seg->ArcEdColumn);
    const GirderLstRec* girder = SegGirder(s);
    const float dflt = girder ? girder->BeamTop : 0.0f;
    // A segment end level above 9000 is replaced by the girder's BeamTop, or 0 without a girder.
    auto level = [&](bool atStart) {
      const float v = atStart ? seg->TopSt : seg->TopEd;
      return v > 9000.0f ? dflt : v;
    };
    if (i == counter) {
      edgeSeg[E] = edgeAnchor[E] = s;
      // a == e1 means the walk runs in the segment's own direction, so the start level is TopSt.
      level1[E] = level(a == e1);
      NoteThickenings(counter, a, b, e);
      GeoSeg right, left;
      GeoArc nearArc, farArc;
      FaceLines(e, s, a, b, right, left, nearArc, farArc);
      // edgeAnchor keeps s, so MarkSegments still finds the segment when the girder does not meet
      // the slab.
      if (!edgeMeets) edgeSeg[E] = kNoGirder;
      sameDir[E] = a == e1 ? 1 : 0;
      if (straight) {
        edgeKinds[E] = 1;
        // Walking with the segment gives the left face or the near arc. Walking against it gives
        // the right face or the far arc.
        edgeLines[E] = a == e1 ? left : right;
      } else {
        edgeKinds[E] = 2;
        edgeArcs[E] = a == e1 ? nearArc : farArc;
      }
    }
    if (b == e1 || b == e2) {
      level2[E] = level(b == e1);
      counter = i + 1;
      return true;
    }
  }
  // The boundary list ends before the edge reaches its end node: the
  // outline does not close.
  return false;
}

// Straight faces are the member line shifted by the eccentricity ± W/2. Arc faces are circles of
// radius r + eccentricity ∓ W/2. W and the eccentricity are dropped when the girder neither meets
// the slab nor is used for earthwork.
void Pass::FaceLines(int32_t e, int32_t s, int32_t a, int32_t b, GeoSeg& right, GeoSeg& left, GeoArc& nearArc,
                     GeoArc& farArc) {
  const FszGbwRec& seg = *Seg(s);
  float W = 0, D = 0, Y = 0;
  edgeMeets = false;
  if (!seg.Name.empty()) {
    const GirderLstRec* girder = SegGirder(s);
    const float dflt = girder ? girder->BeamTop : 0.0f;
    W = girder ? girder->WidthB : 0.0f;
    D = girder ? girder->DepthB : 0.0f;
    const float t1 = seg.TopSt > 9000.0f ? dflt : seg.TopSt;
    const float t2 = seg.TopEd > 9000.0f ? dflt : seg.TopEd;
    // On the level path, both girder ends' depth ranges must overlap the slab strictly. For
    // example, girder top 3000 and depth 600 give 2400..3000. A slab from 2850 to 3000 meets it,
    // but a slab with top 2400 does not.
    if (slope > 0)
      edgeMeets = true;
    else
      edgeMeets = top > t1 - D && bottom < t1 && top > t2 - D && bottom < t2;
    // This relies on NoteThickenings having just collected this edge's pieces.
    if (!edgeMeets) edgeMeets = ThickeningReachesSlab(cuts, e, top, bottom);
    if (run.EarthOutline) {
      const float fullDepth = girder ? girder->DepthB + girder->LeanConcThick + girder->GravelThick : 0.0f;
      const float girderBottom = (t1 + t2) / 2 - fullDepth;
      const float gl = floor >= 1 && floor <= 21 ? run.Header.GLSetting[static_cast<size_t>(floor)] : 0.0f;
      // The ground level comes from the header for floors 1 to 21, and is 0 otherwise. Depth is
      // measured to the girder bottom, including lean concrete and gravel.
      Y = YoboriWidth(run.W.Cond.YoboriPattern, run.W.Cond.YoboriFixed, gl - girderBottom);
    }
  }
  // Modes 1 and 2 measure EccValue from opposite faces of the girder. Mode 3 takes it as the
  // centre offset.
  switch (seg.EccMode) {
    case 1: memberEcc = seg.EccValue - W / 2; break;
    case 2: memberEcc = W / 2 - seg.EccValue; break;
    case 3: memberEcc = seg.EccValue; break;
    default: memberEcc = 0; break;
  }

  if (seg.Kind == 0) {
    const GeoPoint p1 = PointAt(seg.StColumn), p2 = PointAt(seg.EdColumn);
    const float d = Dist(PointAt(a), PointAt(b));
    if (!edgeMeets && !run.EarthOutline) {
      memberEcc = 0;
      W = 0;
    }
    // The excavation outline widens the girder by the working width Y on each side. The plain
    // earth outline keeps the girder's own width.
    if (run.EarthOutline && !run.EarthPlain) W += 2 * Y;
    const float len = Dist(p1, p2);
    // A zero-length segment falls back to the +x direction.
    const float ux = len > 0 ? (p2.x - p1.x) / len : 1.0f, uy = len > 0 ? (p2.y - p1.y) / len : 0.0f;
    // The line is shifted along the left normal (-uy, ux) and lengthened by the edge's plan length
    // d at both ends so that neighbouring faces cross. For example, (0,0)-(6000,0) with d 6000 and
    // off 150 gives (-6000,150)-(12000,150).
    auto face = [&](float off) {
      GeoSeg g{p1.x - d * ux - off * uy, p1.y - d * uy + off * ux, p2.x + d * ux - off * uy,
               p2.y + d * uy + off * ux};
      // The axis snap applies only to segments running toward +x or +y.
      if (p1.y == p2.y && p2.x > p1.x) g.y2 = g.y1;  // exactly horizontal
      if (p1.x == p2.x && p2.y > p1.y) g.x2 = g.x1;  // exactly vertical
      return g;
    };
    right = face(memberEcc - W / 2);
    left = face(memberEcc + W / 2);
    return;
  }

  // If one arc end is a node of this edge, the other end is replaced by the edge's other node, so
  // the face spans just this edge.
  int32_t e1 = FszNodeIndex(seg.ArcStColumn), e2 = FszNodeIndex(seg.ArcEdColumn);
  if (e1 == a) e2 = b;
  if (e1 == b) e2 = a;
  if (e2 == a) e1 = b;
  if (e2 == b) e1 = a;
  const GeoPoint p1 = PointAt(e1), p2 = PointAt(e2);
  const float cx = seg.CentreX, cy = seg.CentreY, r = std::fabs(seg.Radius);
  const float a1 = ArcAngleTurns(cx + r, cy, cx, cy, p1.x, p1.y, r);
  const float a2 = ArcAngleTurns(cx + r, cy, cx, cy, p2.x, p2.y, r);
  // delta is 0.1 length units of arc expressed in turns. Each face end is pushed out by that much
  // so that adjoining faces intersect. For example, r 5000 gives about 3.18e-6 turns.
  const float delta = r > 0 ? static_cast<float>(0.1 / (2 * std::numbers::pi * r)) : 0.0f;
  auto face = [&](float radius) {
    GeoArc g;
    g.cx = cx;
    g.cy = cy;
    g.r = radius;
    const GeoPoint s0 = OnCircle(cx, cy, radius, a1 - delta), s1 = OnCircle(cx, cy, radius, a2 + delta);
    g.sx = s0.x;
    g.sy = s0.y;
    g.ex = s1.x;
    g.ey = s1.y;
    g.spare1 = ArcRise(s0.x, s0.y, cx, cy, s1.x, s1.y, radius);
    return g;
  };
  nearArc = face(r + memberEcc - W / 2);
  farArc = face(r + memberEcc + W / 2);
}

// --- thickening pieces --------------------------------------------------------

void Pass::NoteThickenings(int32_t c, int32_t a, int32_t b, int32_t e) {
  ThickeningSource& src = thickeningSource;
  // The source is built once per Pass. Only the current region changes between calls.
  if (!thickeningSourceReady) {
    src.Plan = plan;
    src.Records = thickenings;
    if (thickenings) {
      thickeningsByRun = IndexThickenings(*thickenings, plan->GirderRuns.size());
      src.ByRun = &thickeningsByRun;
    }
    src.GirderDepth = [this](const std::string& name) { return GirderDepth(name); };
    src.PartialCodeFrom = 4;  // a slab keeps the side code of a partly lying piece from kind 4 on
    thickeningSourceReady = true;
  }
  src.Item = region;
  // Collection fails only when the piece store is full. The pieces kept up to then remain.
  if (!CollectEdgeThickenings(cuts, src, c, a, b, e)) {
    // Named once for each slab, however often its outline is walked.
    if (cutsFullFor != run.W.Work.MemberName)
      ShowMessage("スラブ " + run.W.Work.MemberName + " の打増部が100箇所を超えました。超えた分は計算されません。");
    cutsFullFor = run.W.Work.MemberName;
  }
}

}  // namespace vorb::slab
