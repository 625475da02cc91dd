#include "finishing/FiniGlueOverlay.h"

#include <cmath>

#include "plan/model/PlanView.h"
#include "plan/rooms/SecondWallGlue.h"

namespace vorb {

namespace {

constexpr float kFaceWidth = 5;  // pixels

// A line five pixels wide, as a filled band along it.
void ThickLine(FszCanvas& c, const PlanModel& m, const GeoSeg& s, uint32_t colour) {
  const float x1 = static_cast<float>(PlanScreenX(m.View, s.x1)), y1 = static_cast<float>(PlanScreenY(m.View, s.y1));
  const float x2 = static_cast<float>(PlanScreenX(m.View, s.x2)), y2 = static_cast<float>(PlanScreenY(m.View, s.y2));
  const float len = std::hypot(x2 - x1, y2 - y1);
  const float h = kFaceWidth / 2;
  const float nx = len > 0 ? -(y2 - y1) / len * h : h, ny = len > 0 ? (x2 - x1) / len * h : 0;
  const auto at = [](float x, float y) { return DevPoint{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))}; };
  c.SetPen(colour);
  c.SetBrush(colour, true);
  c.Polygon({at(x1 + nx, y1 + ny), at(x2 + nx, y2 + ny), at(x2 - nx, y2 - ny), at(x1 - nx, y1 - ny)});
}

void Faces(FszCanvas& c, const PlanModel& m, size_t entry, int32_t hoverPart) {
  for (size_t part = 0; part < 2; ++part) {
    GlueFace f;
    if (!GlueEntryFace(m, entry, part, f) || f.Op == '+') continue;
    const uint32_t colour = static_cast<int32_t>(part) == hoverPart ? kGlueYellow : f.Op == '*' ? kGlueGreen : kGlueRed;
    ThickLine(c, m, f.Face, colour);
  }
}

}  // namespace

void DrawGlueEntryFaces(FszCanvas& c, const PlanModel& m, int32_t entry, int32_t hoverPart) {
  if (entry < 0 || static_cast<size_t>(entry) >= m.GlueNeeded.size()) return;
  Faces(c, m, static_cast<size_t>(entry), hoverPart);
}

void DrawGlueEntries(FszCanvas& c, const PlanModel& m) {
  const PlanFloor& fl = m.Floors[static_cast<size_t>(m.CurFloor)];
  c.SetPen(kGlueYellow);
  c.SetBrush(kGlueYellow, true);
  for (const GlueNeedRec& e : m.GlueNeeded) {
    if (e.Wall < 0 || static_cast<size_t>(e.Wall) >= fl.PlanObjects.size()) continue;
    const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(e.Wall)];
    if (o.OutlineFirst < 0 || o.OutlineEnd > static_cast<int32_t>(fl.OutlineVertices.size())) continue;
    std::vector<DevPoint> outline;
    for (int32_t k = o.OutlineFirst; k < o.OutlineEnd; ++k) {
      const CpxOutlineVertex& v = fl.OutlineVertices[static_cast<size_t>(k)];
      outline.push_back({PlanScreenX(m.View, v.X), PlanScreenY(m.View, v.Y)});
    }
    if (outline.size() >= 3) c.Polygon(outline);
  }
  for (size_t e = 0; e < m.GlueNeeded.size(); ++e)
    if (!m.GlueNeeded[e].Notation.empty()) Faces(c, m, e, -1);
}

}  // namespace vorb
