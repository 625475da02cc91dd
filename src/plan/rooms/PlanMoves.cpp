/*
 * Moves members and face outlines by measure. AlignSelectedToEdge slides each flagged member
 * perpendicular onto the reference line and logs it in CrossingList. RebuildLinkedMembers then
 * reshapes the members linked to the moved ones. The face-region functions toggle vertex flags
 * inside a rectangle, take a reference line from a flagged vertex's bay node and move flagged
 * vertices onto it. ShiftInsideRectAllFloors moves points, members and rooms inside a rectangle on
 * every floor.
 */
#include "plan/rooms/PlanMoves.h"

#include <cstdlib>

#include "common/PlanHelpers.h"
#include "plan/network/PlanLinks.h"
#include "plan/network/PlanMembers.h"
#include "plan/network/PlanNetwork.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb {

using namespace planops;

bool AnyOutlineFullySelected(const PlanModel& m) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  for (const CpxPlanObject& o : fl.PlanObjects) {
    // Only Kind 1 members with at least one vertex are checked; any one whose vertices are all
    // flagged makes the result true.
    if (o.Kind != 1) continue;
    const auto [a, z] = Run(fl, o);
    if (a == z) continue;
    bool all = true;
    for (size_t v = a; v < z && all; ++v) all = fl.OutlineVertices[v].Flag == 1;
    if (all) return true;
  }
  return false;
}

void AlignSelectedToEdge(PlanModel& m, const MemberPanelInput& panel) {
  PlanEditCells& c = m.Edit;
  PlanFloor& fl = m.Cur();
  // In measure mode 1 the reference line is edge SelectedItem of member SelectedKey; otherwise the
  // stored ReferenceLine is used.
  if (panel.MeasureMode == 1 && ValidIndex(c.SelectedKey, fl.PlanObjects.size())) {
    const auto pts = OutlinePoints(fl, fl.PlanObjects[static_cast<size_t>(c.SelectedKey)]);
    if (ValidIndex(c.SelectedItem, pts.size())) c.ReferenceLine = Edge(pts, static_cast<size_t>(c.SelectedItem));
  }
  const GeoSeg ref = Lengthened(c.ReferenceLine, 100.0f);
  // When a whole outline is selected, each member moves by its label point; otherwise by its first
  // flagged vertex.
  const bool whole = AnyOutlineFullySelected(m);
  c.CrossingList.clear();
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    CpxPlanObject& o = fl.PlanObjects[i];
    if (o.Flag != 1) continue;
    // The flag is cleared even when the member is not moved.
    o.Flag = 0;
    const auto [a, z] = Run(fl, o);
    GeoPoint p{kPlanNotSet, kPlanNotSet};
    if (whole) {
      p = {o.LabelX, o.LabelY};
    } else {
      for (size_t v = a; v < z; ++v)
        if (fl.OutlineVertices[v].Flag == 1) {
          p = {fl.OutlineVertices[v].X, fl.OutlineVertices[v].Y};
          break;
        }
    }
    if (p.x >= kPlanNoneLimit) continue;  // no reference point: left in place
    MakePerpendicularLine(ref.x1, ref.y1, ref.x2, ref.y2, p.x, p.y);
    GeoPoint F;
    if (!Cross(CpxWorkLine, ref, F)) continue;
    // The offset carries the reference point onto its foot on the line; e.g. line y = 0 and point
    // (3, 2) give foot (3, 0), dx 0 and dy 2.
    float dx = p.x - F.x, dy = p.y - F.y;
    if (std::fabs(dx) < 0.01f) dx = 0;
    if (std::fabs(dy) < 0.01f) dy = 0;
    // Every vertex moves by the same offset and loses its flag, so the outline shifts rigidly.
    for (size_t v = a; v < z; ++v) {
      fl.OutlineVertices[v].Flag = 0;
      fl.OutlineVertices[v].X -= dx;
      fl.OutlineVertices[v].Y -= dy;
    }
    CalcObjectCentre(m, m.CurFloor, static_cast<int32_t>(i));
    CpxWorkSeg row;
    // The moved member's index is logged for MarkMembersLinkedToMoved.
    row.Code = static_cast<int32_t>(i);
    c.CrossingList.push_back(row);
  }
  RebuildLinkedMembers(m, panel);
}

void MarkMembersLinkedToMoved(PlanModel& m) {
  PlanFloor& fl = m.Cur();
  const auto logged = [&](int32_t i) {
    return std::any_of(m.Edit.CrossingList.begin(), m.Edit.CrossingList.end(),
                       [&](const CpxWorkSeg& r) { return r.Code == i; });
  };
  for (CpxPlanObject& o : fl.PlanObjects)
    if (o.Kind != 1 && (logged(o.Links[kStartLink]) || logged(o.Links[kEndLink]))) o.Flag = 1;
  m.PickListA.clear();
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    CpxPlanObject& o = fl.PlanObjects[i];
    // A flagged member that was itself moved is dropped, so only members linked to moved ones land
    // in PickListA.
    if (o.Flag == 1 && logged(static_cast<int32_t>(i))) o.Flag = 0;
    if (o.Flag == 1) m.PickListA.push_back({0, static_cast<int32_t>(i)});
  }
  for (CpxPlanObject& o : fl.PlanObjects) o.Flag = 0;
}

void RebuildLinkedMembers(PlanModel& m, const MemberPanelInput& panel) {
  MarkMembersLinkedToMoved(m);
  PlanEditCells& c = m.Edit;
  // The loop runs over a copy of PickListA.
  for (const CpxListRow& r : std::vector<CpxListRow>(m.PickListA)) {
    const CpxPlanObject& o = m.Cur().PlanObjects[static_cast<size_t>(r.Index)];
    // The member's links and the member itself are loaded into the edit cells as the template
    // BuildMemberOutline works from.
    c.SelStartPoint = o.Links[kStartPoint];
    c.SelStartLink = o.Links[kStartLink];
    c.SelEndPoint = o.Links[kEndPoint];
    c.SelEndLink = o.Links[kEndLink];
    c.MemberTemplate = o;
    BuildMemberOutline(m, panel, false);
    SnapObjectVertices(m, m.CurFloor, r.Index);
    CalcObjectCentre(m, m.CurFloor, r.Index);
  }
}

namespace {

// The chosen outline of region r: its vertex list and run.
std::pair<std::vector<FaceVertex>*, std::pair<size_t, size_t>> ChosenOutline(PlanFaceRegions& faces, const FaceRegion& r,
                                                                             const MemberPanelInput& panel) {
  // Check2 picks the grid vertices instead of the face vertices.
  auto* list = panel.Check2 ? &faces.GridVertices : &faces.FaceVertices;
  const int32_t first = panel.Check2 ? r.GridFirst : r.FaceFirst, end = panel.Check2 ? r.GridEnd : r.FaceEnd;
  const size_t n = list->size();
  // Bad ranges shrink to fit; e.g. first -3 and end 50 with 20 vertices give run 0 to 20.
  const size_t a = static_cast<size_t>(std::clamp<int64_t>(first, 0, static_cast<int64_t>(n)));
  const size_t z = static_cast<size_t>(std::clamp<int64_t>(end, static_cast<int64_t>(a), static_cast<int64_t>(n)));
  return {list, {a, z}};
}

}  // namespace

void ToggleFaceVerticesInRect(PlanModel& m, const MemberPanelInput& panel, const std::array<GeoPoint, 4>& rect) {
  PlanFaceRegions& faces = m.Cur().Faces;
  const std::vector<GeoPoint> outline(rect.begin(), rect.end());
  for (const FaceRegion& r : faces.Regions) {
    auto [list, run] = ChosenOutline(faces, r, panel);
    const auto [a, z] = run;
    for (size_t v = a; v < z; ++v) {
      FaceVertex& fv = (*list)[v];
      const FaceVertex& next = (*list)[v + 1 < z ? v + 1 : a];
      LoadWorkOutline(outline);
      // A vertex toggles only when both it and the next vertex, wrapping to the first, lie inside
      // the rectangle.
      if (!PointInOutline(fv.X, fv.Y, 300)) continue;
      LoadWorkOutline(outline);
      if (!PointInOutline(next.X, next.Y, 300)) continue;
      fv.Flag = fv.Flag == 1 ? 0 : 1;
    }
  }
}

bool PickFaceEdgeForAlign(PlanModel& m, const MemberPanelInput& panel) {
  PlanFloor& fl = m.Cur();
  for (const FaceRegion& r : fl.Faces.Regions) {
    auto [list, run] = ChosenOutline(fl.Faces, r, panel);
    const auto [a, z] = run;
    for (size_t v = a; v < z; ++v) {
      // The first flagged vertex of any region decides the result.
      if ((*list)[v].Flag != 1) continue;
      // Vertex k of a region lies where the lines of bay nodes k and k + 1
      // meet, so the edge it begins runs on node k + 1.
      std::vector<int32_t> nodes;
      size_t from = 0;
      // E.g. name "4_7_9_" gives nodes 4, 7 and 9; text after the last '_' is ignored.
      for (size_t at = r.Name.find('_'); at != std::string::npos; at = r.Name.find('_', from)) {
        nodes.push_back(std::atoi(r.Name.substr(from, at - from).c_str()));
        from = at + 1;
      }
      if (nodes.empty()) return false;
      // E.g. the second vertex (v - a = 1) with three nodes uses nodes[2].
      const int32_t node = nodes[(v - a + 1) % nodes.size()];
      if (!ValidIndex(node, fl.Nodes.size())) return false;
      const GeoPoint s = PointPos(fl, fl.Nodes[static_cast<size_t>(node)].StartPoint);
      const GeoPoint e = PointPos(fl, fl.Nodes[static_cast<size_t>(node)].EndPoint);
      m.Edit.ReferenceLine = {s.x, s.y, e.x, e.y};
      return true;
    }
  }
  return false;
}

void AlignSelectedToWorkLine(PlanModel& m, const MemberPanelInput& panel) {
  PlanFaceRegions& faces = m.Cur().Faces;
  const GeoSeg ref = Lengthened(m.Edit.ReferenceLine, 100.0f);
  // e and f carry over between vertices, so when Cross fails the last offset found (0 at first) is
  // used.
  float e = 0, f = 0;
  for (const FaceRegion& r : faces.Regions) {
    auto [list, run] = ChosenOutline(faces, r, panel);
    const auto [a, z] = run;
    for (size_t v = a; v < z; ++v) {
      FaceVertex& fv = (*list)[v];
      if (fv.Flag != 1) continue;
      MakePerpendicularLine(ref.x1, ref.y1, ref.x2, ref.y2, fv.X, fv.Y);
      GeoPoint F;
      if (Cross(CpxWorkLine, ref, F)) {
        e = fv.X - F.x;
        f = fv.Y - F.y;
        if (std::fabs(e) < 0.01f) e = 0;
        if (std::fabs(f) < 0.01f) f = 0;
      }
      fv.Flag = 0;
      fv.X -= e;
      fv.Y -= f;
      // An unflagged successor moves with the vertex; a flagged successor is moved later by its
      // own offset.
      FaceVertex& next = (*list)[v + 1 < z ? v + 1 : a];
      if (next.Flag != 1) {
        next.X -= e;
        next.Y -= f;
      }
    }
  }
}

void ShiftInsideRectAllFloors(PlanModel& m, const MemberPanelInput& panel, const std::array<GeoPoint, 4>& rect) {
  // Edit23 is the x shift and Edit22 the y shift, both scaled by 1/1000; empty boxes give 0.
  const float dx = panel.Edit23.empty() ? 0.0f : static_cast<float>(std::atof(panel.Edit23.c_str()) / 1000.0);
  const float dy = panel.Edit22.empty() ? 0.0f : static_cast<float>(std::atof(panel.Edit22.c_str()) / 1000.0);
  const std::vector<GeoPoint> outline(rect.begin(), rect.end());
  for (int32_t f = 1; f <= m.FloorCount; ++f) {
    PlanFloor& fl = m.Floor(f);
    LoadWorkOutline(outline);
    for (CpxPoint& p : fl.Points) {
      // Points are tested at their position plus DX and DY; each moved point gets flag 1.
      if (!PointInOutline(p.X + p.DX, p.Y + p.DY, 300)) continue;
      p.Flag = 1;
      p.X += dx;
      p.Y += dy;
    }
    for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
      const CpxPlanObject& o = fl.PlanObjects[i];
      // Kind 1 members whose Source point moved shift whole.
      if (o.Kind != 1 || !ValidIndex(o.Source, fl.Points.size()) || fl.Points[static_cast<size_t>(o.Source)].Flag != 1)
        continue;
      const auto [a, z] = Run(fl, o);
      for (size_t v = a; v < z; ++v) {
        fl.OutlineVertices[v].X += dx;
        fl.OutlineVertices[v].Y += dy;
      }
      SnapObjectVertices(m, f, static_cast<int32_t>(i));
      CalcObjectCentre(m, f, static_cast<int32_t>(i));
    }
    LoadWorkOutline(outline);
    for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
      const CpxPlanObject& o = fl.PlanObjects[i];
      // Kind 2 and 5 members move only the vertices that lie inside the rectangle.
      if (o.Kind != 2 && o.Kind != 5) continue;
      const auto [a, z] = Run(fl, o);
      for (size_t v = a; v < z; ++v) {
        CpxOutlineVertex& vx = fl.OutlineVertices[v];
        if (!PointInOutline(vx.X, vx.Y, 300)) continue;
        vx.X += dx;
        vx.Y += dy;
      }
      SnapObjectVertices(m, f, static_cast<int32_t>(i));
      CalcObjectCentre(m, f, static_cast<int32_t>(i));
    }
    LoadWorkOutline(outline);
    ShiftRoomGeometryInside(fl, dx, dy);
    // Floors other than the current one are marked changed.
    if (f != m.CurFloor) MarkFloorChanged(m, f);
  }
}

}  // namespace vorb
