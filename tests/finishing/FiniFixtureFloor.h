// A small floor for the fixture finishing: an RC wall, a secondary wall and
// a wall added by the finishing input, each 6 m long and 0.2 m thick, with
// a 0.90 m door (2.00 m high) and a 1.60 m window (1.20 m high) in each.
#pragma once

#include "finishing/FiniFixtures.h"
#include "support/TempHome.h"

namespace vorb {

struct FixtureFloorPlan {
  test::TempHome home;
  PlanModel m;
  FixtureFloor f;
  // Walls along y = 0, 3 and 6 named "W1", "*LGS65" and "-W"; on each a
  // door D1 (floor-level) at x 2 and a window AW1 (with a sill) at x 4.
  FixtureFloorPlan() {
    ResetPlanModel(m, home.Path(), 2);
    m.CurFloor = 2;
    PlanFloor& fl = m.Cur();
    CpxFitting door, window;
    door.Name = "D1";
    door.MinX = -0.45f;
    door.MinY = -1.0f;
    window.Name = "AW1";
    window.MinX = -0.8f;
    window.MinY = -0.6f;
    m.PlanFittings = {door, window};
    const char* names[] = {"W1", "*LGS65", "-W"};
    for (int k = 0; k < 3; ++k) {
      const float y = 3.0f * k;
      fl.Points.push_back(Point(0, y));
      fl.Points.push_back(Point(6, y));
      CpxPlanObject o;
      o.Kind = 5;
      o.Name = names[k];
      o.Links = {9999, 2 * k, 9999, 2 * k + 1};
      o.OutlineFirst = static_cast<int32_t>(fl.OutlineVertices.size());
      for (auto [x, dy] : {std::pair{0.f, -0.1f}, {6.f, -0.1f}, {6.f, 0.1f}, {0.f, 0.1f}}) {
        CpxOutlineVertex v;
        v.X = x;
        v.Y = y + dy;
        fl.OutlineVertices.push_back(v);
      }
      o.OutlineEnd = static_cast<int32_t>(fl.OutlineVertices.size());
      fl.PlanObjects.push_back(o);
      fl.FixAll.push_back(Opening("D1", 1, 2, y, k));
      fl.FixAll.push_back(Opening("AW1", 5, 4, y, k));
    }
    for (int32_t i = 0; i < 6; ++i) BuildFixtureRecord(m, f, i);
    ClassifyFixtures(m, f);
  }
  static CpxPoint Point(float x, float y) {
    CpxPoint p;
    p.X = x;
    p.Y = y;
    return p;
  }
  static FixAllRec Opening(const char* name, int32_t shape, float x, float y, int32_t wall) {
    FixAllRec o;
    o.FixName = name;
    o.FixPos = shape;
    o.FixA = x;
    o.FixB = y;
    o.FixLink = wall;
    return o;
  }
  std::vector<int32_t> States() const {
    std::vector<int32_t> s;
    for (const FixtureRec& r : f.Fixtures) s.push_back(r.State);
    return s;
  }
};

}  // namespace vorb
