// The spans of a slab outline: L and S by its shape (triangle, rectangle,
// trapezoid, general quadrilateral, arc edges as circular segments), the
// girder segments where each bar direction ends and the share of each end
// edge at which the bars are anchored rather than running on into a like
// neighbour, the marks of the marking pass, and the girder formwork the
// slab covers.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/slabs/SlabWork.h"

namespace vorb::slab {

namespace {

constexpr float kTol = 0.001f;

float Sin2Pi(float turns) { return static_cast<float>(std::sin(2 * std::numbers::pi * turns)); }

// The four bar ends and marking of one measured four-edge case.
struct QuadCase {
  bool spanByEdgeRect = false;  // divisors are the spans (rectangles)
  std::array<int32_t, 2> shortEnds{}, longEnds{};
  int32_t firstDir = 1;  // marking: edge 0 starts with the short (1) or long (0) direction
};

constexpr QuadCase kShortOn13{false, {1, 3}, {2, 0}, 0};
constexpr QuadCase kShortOn02{false, {0, 2}, {1, 3}, 1};

}  // namespace

float Pass::Direction(int32_t a, int32_t b) const {
  const auto A = static_cast<size_t>(a), B = static_cast<size_t>(b);
  const float d = std::hypot(vx[B] - vx[A], vy[B] - vy[A]);
  return ArcAngleTurns(vx[A] + d, vy[A], vx[A], vy[A], vx[B], vy[B], d);
}

// Fills boundarySegs with the floor segment index of each entry of the region's boundary, in
// boundary order. EndRatio and the two marking routines read it, and each of them stops at the
// first kNone.
void Pass::ListBoundarySegs() {
  boundarySegs.fill(kNone);
  // When the walk already held matches the current inputs, only the levels are set again.
  // Otherwise cuts are reset and the boundary is walked anew, and an open boundary leaves every
  // entry kNone.
  if (walked && *walked == CurrentInputs()) {
    SetLevels();  // the edges held are those a walk would find
  } else {
    cuts.Reset();
    SetLevels();
    if (!WalkBoundary()) return;  // an open boundary lists no segments
  }
  for (size_t m = 0; m < static_cast<size_t>(kEdges); ++m) {
    // Entries above 9000 end the region's boundary list.
    if (region->SLine[m] > 9000 || region->SSeg[m] > 9000) break;
    boundarySegs[m] = SegIndex(region->SLine[m], region->SSeg[m]);
  }
}

// Returns the share of edge e over which bars are anchored rather than running on into a like
// neighbour. It gathers the edge's segments from edgeAnchor[e] up to the next edge's anchor, then
// sums their column-to-column lengths into an anchored total and a continued total.
float Pass::EndRatio(int32_t e, float divisor) {
  // The edge's segments in boundary order.
  std::vector<int32_t> list;
  const int32_t anchor = edgeAnchor[static_cast<size_t>(e)];
  const int32_t next = e + 1 < kEdges ? edgeAnchor[static_cast<size_t>(e + 1)] : kNone;
  int32_t j = -1;
  for (int32_t i = 0; i < kEdges; ++i)
    if (boundarySegs[static_cast<size_t>(i)] == anchor) {
      j = i;
      break;
    }
  if (j >= 0)
    for (int32_t i = j; i < kEdges; ++i) {
      const int32_t s = boundarySegs[static_cast<size_t>(i)];
      if (i > j && (s == next || s == kNone)) break;
      if (s == kNone) break;
      list.push_back(s);
    }

  float anchored = 0, continued = 0;
  int32_t anchoredEnds = 0, continuedEnds = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const int32_t s = list[i];
    // The edge's first and last segments weigh 10000 each, so the ends totals tell which kind
    // holds the edge's ends; a one-segment edge counts 10000 once.
    const int32_t w = i == 0 || i + 1 == list.size() ? 10000 : 0;
    const FszGbwRec* seg = Seg(s);
    if (!seg) continue;
    const GeoPoint p1 = PlainPointAt(seg->StColumn), p2 = PlainPointAt(seg->EdColumn);
    const float l = std::hypot(p2.x - p1.x, p2.y - p1.y);
    bool isAnchored = true;
    if (static_cast<size_t>(s) < marks.size()) {
      const SegMark& m = marks[static_cast<size_t>(s)];
      // A segment counts as continued only when two members share it at equal top levels and every
      // bar-slot pair matches; segments past the marks table are anchored.
      isAnchored = m.Count < 2 || m.Top[0] != m.Top[1];
      for (const auto& pair : m.Slots) {
        const RebarSlot &x = pair[0], &y = pair[1];
        if (x.Kind1 != y.Kind1 || x.Kind2 != y.Kind2 || x.Count1 != y.Count1 || x.Count2 != y.Count2)
          isAnchored = true;
      }
    }
    if (isAnchored) {
      anchored += l;
      anchoredEnds += w;
    } else {
      continued += l;
      continuedEnds += w;
    }
  }

  // With only one kind present the result is 1 (all anchored) or 0 (none, and also for an empty
  // list).
  if (anchored <= 0 || continued <= 0) return anchored == 0 ? 0.0f : 1.0f;
  if (divisor == 0) return 1.0f;  // an end edge without length: anchored over all of it
  // Each kind holds one end: the overlap x of the two totals beyond the divisor is split evenly.
  // Example: anchored 3, continued 5, divisor 6 gives x 1 and 2/6 ≈ 0.33.
  if (anchoredEnds == 10000 && continuedEnds == 10000) {
    const float x = (anchored + continued - divisor) / 2;
    return (anchored - x) / divisor;
  }
  // Continued segments hold both ends, so the anchored ones lie between them: anchored 2, divisor
  // 6 gives 0.33. Otherwise anchored 4 at both ends with continued 2 gives 1 − 2/6 ≈ 0.67.
  if (anchoredEnds == 0) return anchored / divisor;
  return 1 - continued / divisor;
}

// Marking for a region of one to three edges: every boundary segment gets direction 1 and cleared
// slots on this member's side. Side 0 is used when Region[0] is the current member, otherwise side
// 1.
void Pass::MarkPlain() {
  const int32_t me = run.W.Work.MemberIndex;
  for (int32_t s : boundarySegs) {
    if (s < 0 || s >= static_cast<int32_t>(marks.size())) break;
    SegMark& m = marks[static_cast<size_t>(s)];
    const size_t slot = m.Region[0] == me ? 0 : 1;
    m.Dir[slot] = 1;
    for (auto& pair : m.Slots) pair[slot] = RebarSlot{};
  }
}

// Walks the boundary, flipping the direction each time a later edge's anchor segment is reached.
// Each segment stores that direction and six slots, starting at slot 1 for direction 1 or slot 7
// for direction 0. With firstDir 1, edge 0 gets slots 1–6, edge 1 gets 7–12, and so on.
void Pass::MarkByDirection(int32_t firstDir) {
  const int32_t me = run.W.Work.MemberIndex;
  int32_t d = firstDir, k = 0;
  for (int32_t s : boundarySegs) {
    if (s < 0 || s >= static_cast<int32_t>(marks.size())) break;
    if (k + 1 < kEdges && s == edgeAnchor[static_cast<size_t>(k + 1)]) {
      d = 1 - d;
      ++k;
    }
    SegMark& m = marks[static_cast<size_t>(s)];
    const size_t slot = m.Region[0] == me ? 0 : 1;
    m.Dir[slot] = d;
    for (size_t j = 0; j < 6; ++j) m.Slots[j][slot] = slots[(d == 1 ? 1 : 7) + j];
  }
}

// Area between an arc edge and its chord, with f the arc's angle in turns and h its rise. Below
// half a circle it is the sector minus the triangle: f 0.25 and r 1 give 0.785 − 0.707·1.414/2 ≈
// 0.285.
float Pass::ArcSegmentArea(int32_t i) const {
  const auto I = static_cast<size_t>(i);
  const GeoPoint pi{vx[I], vy[I]}, pj{vx[I + 1], vy[I + 1]};
  const GeoPoint a = sameDir[I] ? pi : pj, b = sameDir[I] ? pj : pi;
  const GeoArc& arc = edgeArcs[I];
  const float r = std::fabs(arc.r);
  const float c = std::hypot(pj.x - pi.x, pj.y - pi.y);
  const float f = ArcAngleTurns(a.x, a.y, arc.cx, arc.cy, b.x, b.y, r);
  // f exactly 0.5 takes h = r directly, so the half-disc branch is reached despite cosine
  // rounding.
  const float h = f == 0.5f ? r : static_cast<float>(r - r * std::cos(std::numbers::pi * f));
  const float pi_ = std::numbers::pi_v<float>;
  if (h < r) return f * pi_ * r * r - (r - h) * c / 2;
  if (h == r) return pi_ * r * r / 2;
  return f * pi_ * r * r + (h - r) * c / 2;
}

float Pass::ArcEdgeLength(int32_t i) const {
  const auto I = static_cast<size_t>(i);
  const GeoPoint pi{vx[I], vy[I]}, pj{vx[I + 1], vy[I + 1]};
  const GeoPoint a = sameDir[I] ? pi : pj, b = sameDir[I] ? pj : pi;
  const GeoArc& arc = edgeArcs[I];
  const float f = ArcAngleTurns(a.x, a.y, arc.cx, arc.cy, b.x, b.y, std::fabs(arc.r));
  // The radius is used with its stored sign, so a negative radius gives a negative length.
  return static_cast<float>(2 * std::numbers::pi * arc.r * f);
}

// Measures L and S of the region and, outside the marking pass, picks the girder segment and
// anchored share at each end of both bar directions. It then adjusts for arc edges and adds the
// girder formwork the slab covers.
void Pass::AreaCalc() {
  ListBoundarySegs();
  const int32_t n = EdgeCount();
  // Spans and end segments start cleared, so cases that are not measured leave zero spans and no
  // end girders.
  endSegsS = {kNoGirder, kNoGirder};
  endSegsL = {kNoGirder, kNoGirder};
  spanL = 0;
  spanS = 0;
  auto dist = [&](int32_t a, int32_t b) {
    return std::hypot(vx[static_cast<size_t>(b)] - vx[static_cast<size_t>(a)],
                      vy[static_cast<size_t>(b)] - vy[static_cast<size_t>(a)]);
  };

  // Regions of one to three edges anchor both ends in both directions; only a triangle gets spans.
  if (n >= 1 && n <= 3) {
    if (markPass) {
      MarkPlain();
      return;
    }
    endRatiosS = {1.0f, 1.0f};
    endRatiosL = {1.0f, 1.0f};
    if (n == 3) {
      float b = dist(0, 1);
      // h is the triangle's height over edge 0: the sine of the angle between the directions to
      // vertices 1 and 2, times the distance to vertex 2.
      float h = std::fabs(Sin2Pi(Direction(0, 2) - Direction(0, 1))) * dist(0, 2);
      const float rise = level1[0] - level2[0];
      // The level difference along edge 0 and the drop from its mid level to edge 1's second level
      // turn the base and height into sloped lengths.
      b = std::sqrt(b * b + rise * rise);
      const float e = (level1[0] + level2[0]) / 2 - level2[1];
      h = std::sqrt(h * h + e * e);
      // The larger of half the base and the height is L. Example: base 6 and height 4 on the flat
      // give L 4 and S 3.
      if (b / 2 >= h) {
        spanL = b / 2;
        spanS = h;
      } else {
        spanL = h;
        spanS = b / 2;
      }
    }
  } else if (n == 4) {
    const float l0 = edgeLen[0], l1 = edgeLen[1], l2 = edgeLen[2], l3 = edgeLen[3];
    // corner(k) is the angle at vertex k in turns, so 0.25 is a right angle.
    auto corner = [&](int32_t k) { return Direction(k, (k + 3) % 4) - Direction(k, (k + 1) % 4); };
    // A rectangle needs equal opposite edges and then at least one corner within kTol of 0.25.
    bool rect = std::fabs(l0 - l2) < kTol && std::fabs(l1 - l3) < kTol;
    if (rect) {
      rect = false;
      for (int32_t k = 0; k < 4; ++k)
        if (std::fabs(corner(k) - 0.25f) < kTol) rect = true;
    }
    QuadCase qc;
    float L = 0, S = 0;
    if (rect) {
      // Example: l0 4 and l1 6 give L 6 and S 4, with the short-direction bars ending on edges 1
      // and 3; both end shares then divide by the spans.
      qc = l0 < l1 ? kShortOn13 : kShortOn02;
      qc.spanByEdgeRect = true;
      L = l0 < l1 ? l1 : l0;
      S = l0 < l1 ? l2 : l1;
    } else if (std::fabs(Direction(0, 1) - Direction(3, 2)) < kTol ||
               std::fabs(Direction(1, 2) - Direction(0, 3)) < kTol) {
      const bool pair02 = std::fabs(Direction(0, 1) - Direction(3, 2)) < kTol;
      float A, B, e;
      if (pair02) {
        A = (l0 + l2) / 2;
        B = std::fabs(Sin2Pi(Direction(0, 3) - Direction(0, 1))) * dist(0, 3);
        e = std::fabs((level1[0] + level2[0]) / 2 - (level1[2] + level2[2]) / 2);
      } else {
        A = (l1 + l3) / 2;
        B = std::fabs(Sin2Pi(Direction(1, 0) - Direction(1, 2))) * dist(1, 0);
        e = std::fabs((level1[1] + level2[1]) / 2 - (level1[3] + level2[3]) / 2);
      }
      // The height takes the level difference between the two parallel edges only on a sloped
      // slab.
      if (std::fabs(slope) >= kTol) B = std::sqrt(B * B + e * e);
      if (A < B) {
        L = B;
        S = A;
        qc = pair02 ? kShortOn13 : kShortOn02;
      } else {
        L = A;
        S = B;
        qc = pair02 ? kShortOn02 : kShortOn13;
      }
    } else {
      float area;
      // A general quadrilateral is split along the diagonal that stays inside: diagonal 1–3 when
      // corner 1 or 3 exceeds half a turn, otherwise diagonal 0–2. L and S are both the square
      // root of the area, so an area of 20 gives 4.47.
      if (corner(1) > 0.5f || corner(3) > 0.5f) {
        const float d13 = dist(1, 3);
        area = l1 / 2 * std::fabs(Sin2Pi(Direction(1, 3) - Direction(1, 2))) * d13 +
               l3 / 2 * std::fabs(Sin2Pi(Direction(3, 1) - Direction(3, 0))) * d13;
        qc = kShortOn13;
      } else {
        const float d02 = dist(0, 2);
        area = l0 / 2 * std::fabs(Sin2Pi(Direction(0, 2) - Direction(0, 1))) * d02 +
               l2 / 2 * std::fabs(Sin2Pi(Direction(2, 0) - Direction(2, 3))) * d02;
        qc = kShortOn02;
      }
      L = S = std::sqrt(area);
    }
    // The marking pass records the bar directions only and measures nothing.
    if (markPass) {
      MarkByDirection(qc.firstDir);
      return;
    }
    spanL = L;
    spanS = S;
    for (int32_t end = 0; end < 2; ++end) {
      const int32_t es = qc.shortEnds[static_cast<size_t>(end)];
      endSegsS[static_cast<size_t>(end)] = edgeSeg[static_cast<size_t>(es)];
      // Outside rectangles, each end share is divided by that end edge's own length.
      endRatiosS[static_cast<size_t>(end)] = EndRatio(es, qc.spanByEdgeRect ? spanL : edgeLen[static_cast<size_t>(es)]);
    }
    for (int32_t end = 0; end < 2; ++end) {
      const int32_t el = qc.longEnds[static_cast<size_t>(end)];
      endSegsL[static_cast<size_t>(end)] = edgeSeg[static_cast<size_t>(el)];
      endRatiosL[static_cast<size_t>(end)] = EndRatio(el, qc.spanByEdgeRect ? spanS : edgeLen[static_cast<size_t>(el)]);
    }
  } else if (n >= 5) {
    // Not measured; its bars end on no girder and are anchored at both ends.
    endRatiosS = {1.0f, 1.0f};
    endRatiosL = {1.0f, 1.0f};
    // The notice is skipped for earth outlines and the marking pass; the spans stay zero.
    if (!run.EarthOutline && !markPass) Report(kSlabCannotCalcMessage, "");
  }

  bool arcs = false;
  float s = 0;
  for (int32_t i = 0; i < n; ++i)
    if (edgeKinds[static_cast<size_t>(i)] == 2) {
      arcs = true;
      const float a = ArcSegmentArea(i);
      s += sameDir[static_cast<size_t>(i)] ? a : -a;
    }
  // Arc edges add or subtract their segment areas, and both spans become the square root of the
  // corrected area, negative when it is below zero. Example: a 6 × 4 plan with a 1.0 bulge gives
  // spans of 5.
  if (arcs) {
    const float E = spanL * spanS + s;
    spanL = std::sqrt(std::fabs(E));
    if (E < 0) spanL = -spanL;
    spanS = spanL;
  }

  // The girder formwork the slab covers, once per region.
  if (run.EarthOutline || markPass) return;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t si = edgeSeg[static_cast<size_t>(i)];
    // Edge segment indices from 5000 up stand for edges on no girder.
    if (si >= 5000) continue;
    const FszGbwRec* seg = Seg(si);
    if (!seg || seg->Name.empty()) continue;
    const int32_t k = GirderFwKind(seg->Name);
    if (k < 0 || k > 99) continue;
    const float l = edgeKinds[static_cast<size_t>(i)] == 2 ? ArcEdgeLength(i) : dist(i, i + 1);
    const std::string& name = seg->Name;
    const bool f = name[0] == 'F' || name[0] == 'f';
    const bool g = name.find_first_of("Gg") != std::string::npos;
    auto& t = run.SlabGirderCover;
    // The table is chosen by the girder name: a leading F or f selects FG or FB, and a G or g
    // anywhere selects the G tables. Example: a 5.0 edge on "FG1" with formwork kind 3 and
    // thickness 0.3 adds 1.5 to FG[3].
    auto& table = f ? (g ? t.FG : t.FB) : (g ? t.G : t.B);
    table[static_cast<size_t>(k)] += l * thick;
  }
}

}  // namespace vorb::slab
