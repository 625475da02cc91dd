/*
 * Derives the plan view's frame inputs from the current floor: the extents from its points, its
 * members' outline vertices and any extra points, and the ruler texts for grid spacings and
 * grid-line names. The ruler texts are placed in screen pixels through PlanScreenX and
 * PlanScreenY, so they depend on a scale and origin already set by FitPlanView.
 */
#include "plan/model/PlanViewExtents.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "shell/Global.h"

namespace vorb {

namespace {

void Widen(PlanExtents& e, float x, float y) {
  e.MinX = std::min(e.MinX, x);
  e.MaxX = std::max(e.MaxX, x);
  e.MinY = std::min(e.MinY, y);
  e.MaxY = std::max(e.MaxY, y);
}

// Screen position of a point of the floor (x + dx, y + dy).
bool PointScreen(const PlanFloor& fl, const PlanViewState& v, int32_t stored, int32_t& sx, int32_t& sy) {
  // A stored reference that maps outside the floor's points gives false, and that grid-line name
  // is not drawn.
  const int32_t i = NodePoint(stored);
  if (i < 0 || static_cast<size_t>(i) >= fl.Points.size()) return false;
  const CpxPoint& p = fl.Points[static_cast<size_t>(i)];
  sx = PlanScreenX(v, static_cast<double>(p.X) + p.DX);
  sy = PlanScreenY(v, static_cast<double>(p.Y) + p.DY);
  return true;
}

int32_t TextLength(const std::string& s) { return static_cast<int32_t>(Cp932Length(s)); }

constexpr size_t kMaxNameGroups = 20000;

}  // namespace

PlanExtents CalcPlanExtents(const PlanModel& m, std::span<const GeoPoint> extra) {
  // The extents start at zero, so they always include the origin, as the spans |min| + |max|
  // assume.
  PlanExtents e;
  const PlanFloor& fl = m.Floor(m.CurFloor);
  for (const CpxPoint& p : fl.Points) {
    float x = p.X + p.DX;
    // A base x below −5000 is counted 10000 further right.
    if (p.X < -5000) x += 10000;
    Widen(e, x, p.Y + p.DY);
  }
  const size_t n = fl.OutlineVertices.size();
  for (const CpxPlanObject& o : fl.PlanObjects) {
    // The object's outline range is clamped into the vertex list; a range ending before it starts
    // becomes empty.
    const int64_t first = std::clamp<int64_t>(o.OutlineFirst, 0, static_cast<int64_t>(n));
    const int64_t end = std::clamp<int64_t>(o.OutlineEnd, first, static_cast<int64_t>(n));
    for (int64_t k = first; k < end; ++k) {
      const CpxOutlineVertex& w = fl.OutlineVertices[static_cast<size_t>(k)];
      Widen(e, w.X, w.Y);
    }
  }
  for (const GeoPoint& p : extra) Widen(e, p.x, p.y);
  e.SpanX = std::fabs(e.MinX) + std::fabs(e.MaxX);
  e.SpanY = std::fabs(e.MinY) + std::fabs(e.MaxY);
  return e;
}

bool ExtentsTakeRoomLines(const PlanModel& m, bool dimensionsShown) {
  return m.PlanWorkMode == 20 && m.PlanFiniSubMode == 10 && dimensionsShown;
}

PlanRulerTexts BuildPlanRulerTexts(const PlanModel& m, const PlanViewState& v) {
  PlanRulerTexts r;
  for (size_t k = 1; k < m.PlanGridX.size(); ++k) {
    const int32_t s0 = PlanScreenX(v, m.PlanGridX[k - 1].X), s1 = PlanScreenX(v, m.PlanGridX[k].X);
    const std::string t = FormatFix0((m.PlanGridX[k].X - m.PlanGridX[k - 1].X) * 1000);
    const int32_t mid = (s1 - s0) / 2 + s0;
    // Moved left by 3 pixels per byte of the text's CP932 length so the text sits about centred on
    // the midpoint.
    r.Top.push_back({t, mid - 3 * TextLength(t), 2, true});
  }
  for (size_t k = 1; k < m.PlanGridY.size(); ++k) {
    const int32_t s0 = PlanScreenY(v, m.PlanGridY[k - 1].Y), s1 = PlanScreenY(v, m.PlanGridY[k].Y);
    const std::string t = FormatFix0((m.PlanGridY[k].Y - m.PlanGridY[k - 1].Y) * 1000);
    const int32_t mid = s0 - (s0 - s1) / 2;
    // On the left ruler the text runs upwards from Y, so Y starts below the midpoint by the same
    // amount.
    r.Left.push_back({t, 2, mid + 3 * TextLength(t), true});
  }
  // Grid-line names: one per run of consecutive nodes of the same line name.
  const PlanFloor& fl = m.Floor(m.CurFloor);
  size_t groups = 0;
  // The group cap bounds the loop at 20000 runs whatever the node count.
  for (size_t i = 0; i < fl.Nodes.size() && groups < kMaxNameGroups; ++groups) {
    size_t j = i;
    while (j + 1 < fl.Nodes.size() && fl.Nodes[j + 1].LineName == fl.Nodes[i].LineName) ++j;
    int32_t sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
    const std::string& name = fl.Nodes[i].LineName;
    if (PointScreen(fl, v, fl.Nodes[i].StartPoint, sx1, sy1) && PointScreen(fl, v, fl.Nodes[j].EndPoint, sx2, sy2)) {
      const int32_t len = TextLength(name);
      // A line more vertical than horizontal gets its name on the top ruler at its end point's x;
      // any other line gets it on the left ruler at its start point's y.
      if (std::abs(sx1 - sx2) < std::abs(sy1 - sy2))
        r.Top.push_back({name, sx2 - (8 * len) / 2, 2, false});
      else
        r.Left.push_back({name, 2, sy1 + (4 * len) / 2, false});
    }
    // The next run starts after the last node with the same name.
    i = j + 1;
  }
  return r;
}

}  // namespace vorb
