/*
 * Cuts a room outline into triangles by ear clipping and turns those triangles into area labels.
 * Triangulate copies the perimeter and loads its start points into the shared CpxWorkOutline for
 * the inside test. It then walks the free vertices from i0, keeping each ear P0 P1 P2 unless its
 * diagonal crosses an outline edge or its centroid lies outside the outline. AreaLabels reads back
 * the first record of each triple.
 */
#include "plan/rooms/PlanRoomAreas.h"

#include <cmath>

#include "common/OutlineKernel.h"
#include "common/PlaneGeometry.h"
#include "framing/FszShapes.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Caps both the pass loop and the ear loop, so an outline with no acceptable ear stops with the
// triangles found so far.
constexpr int32_t kBound = 10000;

bool Near(GeoPoint a, GeoPoint b) { return std::fabs(a.x - b.x) < 0.001f && std::fabs(a.y - b.y) < 0.001f; }

// The first vertex after i with mark 0, searching at most n steps; n when
// none (every vertex clipped, i itself included).
size_t NextFree(const std::vector<RegionSeg>& v, size_t i) {
  const size_t n = v.size();
  // s runs up to n, so i itself is tried last; once i is the only free vertex, it returns i.
  for (size_t s = 1; s <= n; ++s) {
    const size_t k = (i + s) % n;
    if (v[k].Mark == 0) return k;
  }
  return n;
}

// The diagonal P0 → P2 meets an outline edge elsewhere than at its ends.
bool DiagonalCrosses(const std::vector<RegionSeg>& v, GeoPoint p0, GeoPoint p2) {
  const size_t n = v.size();
  // Edges join consecutive vertices of the whole copied outline, including vertices already
  // clipped.
  for (size_t j = 0; j < n; ++j) {
    const RegionSeg& a = v[j];
    const RegionSeg& b = v[(j + 1) % n];
    GeoPoint x;
    IntersectMode = kIntersectNormal;
    if (!IntersectSegments({p0.x, p0.y, p2.x, p2.y}, {a.X1, a.Y1, b.X1, b.Y1}, x)) continue;
    if (!Near(x, p0) && !Near(x, p2)) return true;
  }
  return false;
}

void Triangulate(std::vector<RegionSeg> v, std::vector<RegionSeg>& out) {
  out.clear();
  const size_t n = v.size();
  CpxWorkOutline.Resize(static_cast<int32_t>(n));
  for (size_t k = 0; k < n; ++k) {
    CpxWorkOutline.X[k] = v[k].X1;
    CpxWorkOutline.Y[k] = v[k].Y1;
  }
  if (n == 0) return;
  for (RegionSeg& s : v) s.Mark = 0;
  size_t i0 = 0;
  int32_t t = 0;
  for (int32_t pass = 0; pass < kBound; ++pass) {
    for (int32_t ear = 0; ear < kBound; ++ear) {
      const GeoPoint p0{v[i0].X1, v[i0].Y1};
      const size_t i1 = NextFree(v, i0);
      // Take a square 0 1 2 3 with each ear accepted: ears (0,1,2) and (0,2,3) clip vertices 1 and
      // 2. NextFree then wraps around to give (0,3,0) and (0,0,0), the two empty triangles.
      if (i1 == n) return;
      const size_t i2 = NextFree(v, i1);
      if (i2 == n) return;
      const GeoPoint p1{v[i1].X1, v[i1].Y1}, p2{v[i2].X1, v[i2].Y1};
      // The centroid where the medians from the middles of P0 P1 and of
      // P1 P2 meet; a flat triangle has none.
      GeoPoint g;
      IntersectMode = kIntersectNormal;
      const bool hasCentre =
          !(Near(p0, p1) || Near(p1, p2) || Near(p0, p2)) &&
          IntersectSegments({(p0.x + p1.x) / 2, (p0.y + p1.y) / 2, p2.x, p2.y},
                            {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, p0.x, p0.y}, g);
      bool rejected = DiagonalCrosses(v, p0, p2);
      if (!rejected && hasCentre) {
        IntersectMode = kIntersectWithEnds;
        rejected = !PointInOutline(g.x, g.y, 300.0f);
        IntersectMode = kIntersectNormal;
      }
      if (rejected) {
        // A rejected ear moves P0 to the next free vertex and restarts the ear search in a new
        // pass.
        i0 = i1;
        break;
      }
      // Only the middle vertex is clipped; P0 stays, and the next ear is tried from it.
      v[i1].Mark = -1;
      const float area = TriangleArea(p0, p1, p2);
      RegionSeg a, b, c;
      for (RegionSeg* r : {&a, &b, &c}) {
        r->Flag = 1;
        r->Code = t;
      }
      a.X1 = p0.x, a.Y1 = p0.y;
      a.X2 = hasCentre ? g.x : 9999.0f;
      a.Y2 = hasCentre ? g.y : 9999.0f;
      // The area is kept in hundredths, so 12.3456 m2 is stored as 1235; AreaLabels and its total
      // use this rounded value.
      a.Index = static_cast<int32_t>(std::nearbyint(static_cast<double>(area) * 100));
      b.X1 = p1.x, b.Y1 = p1.y;
      b.X2 = area;
      c.X1 = p2.x, c.Y1 = p2.y;
      c.X2 = c.Y2 = 9999.0f;
      out.push_back(a);
      out.push_back(b);
      out.push_back(c);
      ++t;
    }
  }
}

}  // namespace

void TriangulateOutline(RegionWork& w) { Triangulate(w.PerimeterSegments, w.WallSegments); }

void TriangulateOutlineForAreaView(RegionWork& w) { Triangulate(w.PerimeterSegments, w.CrossSegments); }

void LoadPerimeterFromLines(RegionWork& w, const std::vector<CpxRoomLine>& lines) {
  w.PerimeterSegments.clear();
  for (const CpxRoomLine& l : lines) {
    RegionSeg s;
    s.X1 = l.X1;
    s.Y1 = l.Y1;
    w.PerimeterSegments.push_back(s);
  }
}

std::vector<AreaLabel> AreaLabels(const std::vector<RegionSeg>& tris, float& total) {
  std::vector<AreaLabel> out;
  double sum = 0;
  // A trailing incomplete triple is skipped. Triangles with no centroid are still labelled, placed
  // at (9999, 9999).
  for (size_t k = 0; k + 2 < tris.size(); k += 3) {
    const RegionSeg& a = tris[k];
    const double area = a.Index / 100.0;
    out.push_back({{a.X2, a.Y2}, "#" + std::to_string(a.Code + 1) + "=" + FormatUp2(static_cast<float>(area)) + "m2"});
    sum += area;
  }
  total = static_cast<float>(sum);
  return out;
}

std::string AreaTotalText(float total) { return "面積合計=" + FormatUp2(total) + "m2"; }

}  // namespace vorb
