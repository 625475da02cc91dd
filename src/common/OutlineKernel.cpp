#include "common/OutlineKernel.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vorb {

WorkOutline CpxWorkOutline;
std::vector<GeoPoint> TriangleList;

namespace {

constexpr double kPi = 3.14159265358979323846;

GeoSeg Edge(const WorkOutline& o, int32_t a, int32_t b) { return {o.X[a], o.Y[a], o.X[b], o.Y[b]}; }

bool RayInsideTest(const WorkOutline& o, float px, float py, float rayLength, int32_t mode,
                   int32_t* crossMode);

// True when the diagonal from i to k crosses none of the edges that touch
// neither end: (k + 1, k + 2) up to (i − 2, i − 1).
bool DiagonalFree(const WorkOutline& o, int32_t i, int32_t k) {
  const int32_t n = o.Count;
  const GeoSeg diagonal = Edge(o, i, k);
  for (int32_t e = 0; e < n - 4; ++e) {
    const int32_t a = (k + 1 + e) % n;
    GeoPoint p;
    if (IntersectSegments(diagonal, Edge(o, a, (a + 1) % n), p)) return false;
  }
  return true;
}

}  // namespace

int32_t TriangulateBlock(const CpxWorkBlock& block) {
  TriangleList.clear();
  if (block.DisplayCode == -1 || block.Count < 3) return 0;
  const int32_t n = std::min(block.Count, kWorkBlockVertices);
  auto poly = std::make_unique<WorkOutline>();
  poly->Count = n;
  std::copy_n(block.X.begin(), n, poly->X.begin());
  std::copy_n(block.Y.begin(), n, poly->Y.begin());
  for (int32_t round = 0; round < n - 2; ++round) {
    CpxWorkOutline = *poly;
    const int32_t count = poly->Count;
    int32_t i = 0, k = 2 % count;
    for (int32_t t = 0; t < count; ++t) {
      i = t;
      k = (t + 2) % count;
      if (!DiagonalFree(*poly, i, k)) continue;
      // Touching ends count for the inside test of the diagonal's middle.
      // The mode is one call's; a test answered without any ray leaves it
      // set, so it is cleared for the next diagonal.
      IntersectMode = kIntersectWithEnds;
      const float mx = (poly->X[i] + poly->X[k]) / 2, my = (poly->Y[i] + poly->Y[k]) / 2;
      const bool inside = PointInOutline(mx, my, 300.0f);
      IntersectMode = kIntersectNormal;
      if (inside) break;
    }
    const int32_t j = (i + 1) % count;
    TriangleList.push_back({poly->X[i], poly->Y[i]});
    TriangleList.push_back({poly->X[j], poly->Y[j]});
    TriangleList.push_back({poly->X[k], poly->Y[k]});
    // The polygon without vertex i + 1: i, k, then k + 1 … i − 1.
    auto next = std::make_unique<WorkOutline>();
    next->Count = count - 1;
    for (int32_t m = 0; m < count - 1; ++m) {
      const int32_t src = m == 0 ? i : (k + m - 1) % count;
      next->X[m] = poly->X[src];
      next->Y[m] = poly->Y[src];
    }
    poly = std::move(next);
  }
  return n - 2;
}

bool PointInOutline(float px, float py, float rayLength) {
  const int32_t mode = OutlineHitMode;
  OutlineHitMode = 0;
  return RayInsideTest(CpxWorkOutline, px, py, rayLength, mode, nullptr);
}

bool PointInOutline(const WorkOutline& o, float px, float py, float rayLength, int32_t mode,
                    int32_t firstCrossMode) {
  return RayInsideTest(o, px, py, rayLength, mode, &firstCrossMode);
}

namespace {

// The inside test; crossMode, when given, steers the first segment test
// instead of the program-wide IntersectMode.
bool RayInsideTest(const WorkOutline& o, float px, float py, float rayLength, int32_t mode,
                   int32_t* crossMode) {
  if (mode < 9000)
    for (int32_t j = 0; j < o.Count; ++j)
      if (std::fabs(o.X[j] - px) < 0.005f && std::fabs(o.Y[j] - py) < 0.005f) return true;
  for (int d = 1; d <= 360; ++d) {
    const double a = d * kPi / 180;
    const GeoSeg ray{px, py, static_cast<float>(px + rayLength * std::cos(a)),
                     static_cast<float>(py + rayLength * std::sin(a))};
    bool crosses = false;
    for (int32_t j = 0; j < o.Count; ++j) {
      GeoPoint p;
      const GeoSeg edge = Edge(o, j, (j + 1) % o.Count);
      bool hit;
      if (crossMode) {
        hit = IntersectSegments(ray, edge, p, *crossMode);
        *crossMode = kIntersectNormal;
      } else {
        hit = IntersectSegments(ray, edge, p);
      }
      if (!hit) continue;
      crosses = !(mode > 9000 && std::fabs(p.x - px) < 0.005f && std::fabs(p.y - py) < 0.005f);
      break;
    }
    if (!crosses) return false;
  }
  return true;
}

}  // namespace

}  // namespace vorb
