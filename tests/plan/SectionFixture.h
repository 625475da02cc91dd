// A small two-floor plan for the vertical section and the work done in it:
// on floor 2 the line X1 along y = 0 from (0, 0) to (6, 0), crossed by Y1
// at x = 0 and Y2 at x = 6, 0.6 m columns C1 at both ends, the girder G1
// and the wall W1 along X1 between them. Storeys: floor 1 1.0 m, floor 2
// 3.0 m (floor 2 runs from level 1.0 to 4.0).
#pragma once

#include "plan/section/PlanSection.h"
#include "shell/Global.h"
#include "support/TempHome.h"

namespace vorb::test {

struct SectionPlan {
  TempHome home;
  PlanModel m;
  PlanSection sec;

  enum Line { kX1 = 1, kY1 = 2, kY2 = 3 };
  enum Pt { kP0 = 0, kP1, kP2, kP3 };

  SectionPlan() {
    ResetPlanModel(m, home.Sub("Tmp"), 2);
    m.CurFloor = 2;
    G().BukkenHeader.StoreyHeight = {};
    G().BukkenHeader.StoreyHeight[1] = 1.0f;
    G().BukkenHeader.StoreyHeight[2] = 3.0f;
    PlanFloor& f = m.Floor(2);
    f.Points = {Pt2(0, 0), Pt2(6, 0), Pt2(0, -3), Pt2(6, -3)};
    f.Nodes = {Node(kX1, "X1", kP0, kP1), Node(kY1, "Y1", kP2, kP0), Node(kY2, "Y2", kP3, kP1)};
    AddColumn(kP0, 0, 0);
    AddColumn(kP1, 6, 0);
    sec.SelectedLineId = kX1;
  }

  static CpxPoint Pt2(float x, float y) {
    CpxPoint p;
    p.X = x, p.Y = y;
    return p;
  }
  static CpxNode Node(int32_t line, const std::string& name, int32_t a, int32_t b) {
    CpxNode n;
    n.Line = line, n.LineName = name, n.StartPoint = a, n.EndPoint = b;
    return n;
  }
  // An object with a rectangular outline from (x1, y1) to (x2, y2), its
  // corners in the order K1 (x1, y2), K2 (x2, y2), K3 (x2, y1), K4 (x1, y1).
  CpxPlanObject& Add(int32_t kind, const std::string& name, int32_t source, float x1, float y1, float x2, float y2,
                     int32_t floor = 2) {
    PlanFloor& f = m.Floor(floor);
    CpxPlanObject o;
    o.Kind = kind, o.Name = name, o.Source = source, o.RunFirst = 0, o.RunCount = 1;
    o.OutlineFirst = static_cast<int32_t>(f.OutlineVertices.size());
    for (auto [x, y] : {std::pair{x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}}) {
      CpxOutlineVertex v;
      v.X = x, v.Y = y;
      f.OutlineVertices.push_back(v);
    }
    o.OutlineEnd = static_cast<int32_t>(f.OutlineVertices.size());
    f.PlanObjects.push_back(o);
    return f.PlanObjects.back();
  }
  CpxPlanObject& AddColumn(int32_t point, float x, float y) {
    CpxPlanObject& c = Add(1, "C1", point, x - 0.3f, y - 0.3f, x + 0.3f, y + 0.3f);
    c.Level1 = c.Level2 = 3.0f;
    return c;
  }
  // A girder or wall along X1 between the columns.
  CpxPlanObject& AddAlong(int32_t kind, const std::string& name, float halfWidth, int32_t floor = 2) {
    CpxPlanObject& o = Add(kind, name, kX1, 0.3f, -halfWidth, 5.7f, halfWidth, floor);
    o.Level1 = o.Level2 = kind == 2 ? 0.0f : 9999.0f;
    return o;
  }

  void Build() {
    BuildSectionLineStations(m, sec);
    BuildSectionParts(m, sec, 1, m.FloorCount);
  }
  const std::vector<CpxPlanObject>& Parts(int32_t floor = 2) { return sec.Floor(floor).Parts; }
  // The part's vertices as (x, y) pairs.
  std::vector<std::pair<float, float>> Outline(const CpxPlanObject& p, int32_t floor = 2) {
    std::vector<std::pair<float, float>> out;
    const auto& v = sec.Floor(floor).Vertices;
    for (int32_t i = p.OutlineFirst; i < p.OutlineEnd; ++i)
      out.push_back({v[static_cast<size_t>(i)].X, v[static_cast<size_t>(i)].Y});
    return out;
  }
};

}  // namespace vorb::test
