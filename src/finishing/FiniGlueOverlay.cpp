/*
 * Draws the secondary-wall overlays on the plan canvas: the walls and end faces of the glue list,
 * the faces of manual gluing, the members marked cyan, and the names of dropped rooms on red. Each
 * point goes from plan to screen pixels through PlanScreenX/PlanScreenY with the model's view.
 * Faces are filled bands from ThickLine rather than wide pens. Every routine sets its own pen and
 * brush, and it only reads the model.
 */
#include "finishing/FiniGlueOverlay.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "plan/model/PlanRoomsData.h"
#include "plan/model/PlanView.h"
#include "plan/rooms/SecondWallGlue.h"

namespace vorb {

namespace {

constexpr float kFaceWidth = 5;  // pixels

// A line `width` pixels wide, as a filled band along it.
void ThickLine(FszCanvas& c, const PlanModel& m, const GeoSeg& s, uint32_t colour, float width = kFaceWidth) {
  const float x1 = static_cast<float>(PlanScreenX(m.View, s.x1)), y1 = static_cast<float>(PlanScreenY(m.View, s.y1));
  const float x2 = static_cast<float>(PlanScreenX(m.View, s.x2)), y2 = static_cast<float>(PlanScreenY(m.View, s.y2));
  const float len = std::hypot(x2 - x1, y2 - y1);
  const float h = width / 2;
  // The half-width normal: for a horizontal run 10 pixels long and 5 wide, nx is 0 and ny is 2.5,
  // so the band spans y±2.5. A zero-length run takes the normal along x, giving a horizontal stub.
  const float nx = len > 0 ? -(y2 - y1) / len * h : h, ny = len > 0 ? (x2 - x1) / len * h : 0;
  const auto at = [](float x, float y) { return DevPoint{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))}; };
  c.SetPen(colour);
  c.SetBrush(colour, true);
  c.Polygon({at(x1 + nx, y1 + ny), at(x2 + nx, y2 + ny), at(x2 - nx, y2 - ny), at(x1 - nx, y1 - ny)});
}

void Faces(FszCanvas& c, const PlanModel& m, size_t entry, int32_t hoverPart) {
  for (size_t part = 0; part < 2; ++part) {
    GlueFace f;
    // Parts 0 and 1 are the entry's two ends; an end whose face is not found, or whose Op is '+',
    // is not drawn.
    if (!GlueEntryFace(m, entry, part, f) || f.Op == '+') continue;
    // The hovered end is yellow whatever its Op; otherwise '*' is green and any other Op is red.
    const uint32_t colour = static_cast<int32_t>(part) == hoverPart ? kGlueYellow : f.Op == '*' ? kGlueGreen : kGlueRed;
    ThickLine(c, m, f.Face, colour);
  }
}

}  // namespace

void DrawManualGlueFaces(FszCanvas& c, const PlanModel& m, const GluePicks& p, const GeoSeg* hover) {
  constexpr float kPickWidth = 3;
  if (hover) {
    c.SetPen(kGlueCarriedRed);
    c.Polyline({{PlanScreenX(m.View, hover->x1), PlanScreenY(m.View, hover->y1)},
                {PlanScreenX(m.View, hover->x2), PlanScreenY(m.View, hover->y2)}});
  }
  if (p.SourcePicked) ThickLine(c, m, p.SourceFace, kGlueSourceMagenta, kPickWidth);
  // The source shows on its own, but the target and the carried face need the target to be picked.
  if (!p.TargetPicked) return;
  ThickLine(c, m, p.TargetFace, kGlueTargetGreen, kPickWidth);
  GeoSeg carried{};
  // Without a projection only the two picked faces stay on screen.
  if (!ProjectGlueFace(p, carried)) return;
  const GeoSeg& s = p.SourceFace;
  // Three bands: source start to carried start, source end to carried end, and the carried face
  // itself.
  for (const GeoSeg& line : {GeoSeg{s.x1, s.y1, carried.x1, carried.y1}, GeoSeg{s.x2, s.y2, carried.x2, carried.y2}, carried})
    ThickLine(c, m, line, kGlueCarriedRed, kPickWidth);
}

void DrawGlueEntryFaces(FszCanvas& c, const PlanModel& m, int32_t entry, int32_t hoverPart) {
  if (entry < 0 || static_cast<size_t>(entry) >= m.GlueNeeded.size()) return;
  Faces(c, m, static_cast<size_t>(entry), hoverPart);
}

void DrawGlueEntries(FszCanvas& c, const PlanModel& m) {
  const PlanFloor& fl = m.Floors[static_cast<size_t>(m.CurFloor)];
  // One yellow pen and brush serve all wall fills. The ends are drawn afterwards, so they lie on
  // top of the fills.
  c.SetPen(kGlueYellow);
  c.SetBrush(kGlueYellow, true);
  for (const GlueNeedRec& e : m.GlueNeeded) {
    // Entries whose wall or outline run falls outside the current floor's lists are passed over;
    // outlines under three points are not filled.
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
  // Only entries with a notation get their ends drawn, with no end hovered.
  for (size_t e = 0; e < m.GlueNeeded.size(); ++e)
    if (!m.GlueNeeded[e].Notation.empty()) Faces(c, m, e, -1);
}

namespace {

// A member's outline filled cyan.
void FillMember(FszCanvas& c, const PlanModel& m, const CpxPlanObject& o) {
  const PlanFloor& fl = m.Floors[static_cast<size_t>(m.CurFloor)];
  const int32_t vertices = static_cast<int32_t>(fl.OutlineVertices.size());
  // A run beyond the vertex list draws nothing, and an empty run gives no polygon.
  if (o.OutlineFirst < 0 || o.OutlineEnd > vertices) return;
  std::vector<DevPoint> outline;
  for (int32_t k = o.OutlineFirst; k < o.OutlineEnd; ++k) {
    const CpxOutlineVertex& v = fl.OutlineVertices[static_cast<size_t>(k)];
    outline.push_back({PlanScreenX(m.View, v.X), PlanScreenY(m.View, v.Y)});
  }
  c.SetPen(kMarkedMemberCyan);
  c.SetBrush(kMarkedMemberCyan, true);
  if (outline.size() >= 3) c.Polygon(outline);
}

}  // namespace

void FillMarkedMembers(FszCanvas& c, const PlanModel& m) {
  for (const CpxPlanObject& o : m.Floors[static_cast<size_t>(m.CurFloor)].PlanObjects)
    if (o.Flag == -1) FillMember(c, m, o);
}

void DrawMemberHighlight(FszCanvas& c, const PlanModel& m, int32_t object) {
  const PlanFloor& fl = m.Floors[static_cast<size_t>(m.CurFloor)];
  if (object < 0 || static_cast<size_t>(object) >= fl.PlanObjects.size()) return;
  const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(object)];
  if (o.Name.find('-') == std::string::npos) {
    FillMember(c, m, o);
    return;
  }
  // A member named with "-" shows only its first edge longer than 0.01 m.
  const int32_t first = std::max(o.OutlineFirst, 0);
  const int32_t end = std::min(o.OutlineEnd, static_cast<int32_t>(fl.OutlineVertices.size()));
  for (int32_t k = first; k < end; ++k) {
    const CpxOutlineVertex &a = fl.OutlineVertices[static_cast<size_t>(k)],
                           &b = fl.OutlineVertices[static_cast<size_t>(k + 1 < end ? k + 1 : first)];
    // An edge is short only when both its x and y steps are at most 0.01. A 45-degree edge 0.012
    // long (steps about 0.0085) is passed over.
    if (std::fabs(b.X - a.X) <= 0.01f && std::fabs(b.Y - a.Y) <= 0.01f) continue;
    ThickLine(c, m, {a.X, a.Y, b.X, b.Y}, kMarkedMemberCyan, 3);
    return;
  }
}

void DrawMarkedRoomNames(FszCanvas& c, const PlanModel& m, const std::vector<int32_t>& rooms) {
  const std::vector<CpxRoom> list = ReadRoomList<CpxRoom>(m.Floors[static_cast<size_t>(m.CurFloor)], kFiniRooms);
  for (int32_t r : rooms) {
    if (r < 0 || static_cast<size_t>(r) >= list.size()) continue;
    const CpxRoom& room = list[static_cast<size_t>(r)];
    // The inner point is stored in thousandths and divided by 1000 into plan units.
    const DevPoint at{PlanScreenX(m.View, static_cast<float>(room.InnerX) / 1000.0f),
                      PlanScreenY(m.View, static_cast<float>(room.InnerY) / 1000.0f)};
    // The text on a red ground as wide as its half-width characters.
    const int32_t w = static_cast<int32_t>(Cp932Length(room.Name)) * kDroppedRoomTextHeight / 2 + 1;
    c.SetPen(kDroppedRoomRed);
    c.SetBrush(kDroppedRoomRed, true);
    c.Polygon({at, {at.x + w, at.y}, {at.x + w, at.y + kDroppedRoomTextHeight}, {at.x, at.y + kDroppedRoomTextHeight}});
    // The text goes at the same corner after the fill, so it lies on the red ground.
    c.Text(at, room.Name, kDroppedRoomTextHeight, 0, kDroppedRoomText);
  }
}

}  // namespace vorb
