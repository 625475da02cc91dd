// Small floors built in code for the network operations: points, nodes of
// grid lines, columns as rectangles about their point, girders and walls
// as rectangles about their run's axis.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plan/PlanFixture.h"
#include "plan/network/PlanLinks.h"
#include "plan/model/PlanModel.h"

namespace vorb::test {

struct PlanFloorFixture : ::testing::Test {
  PlanModel m;
  ScriptedUserIO io;

  void SetUp() override {
    m.FloorCount = 3;
    m.Floors.resize(4);
    m.CurFloor = 2;
  }
  PlanFloor& F() { return m.Cur(); }

  int32_t Pt(float x, float y) {
    F().Points.push_back(Point(x, y));
    return static_cast<int32_t>(F().Points.size()) - 1;
  }
  int32_t Node(int32_t line, int32_t seg, int32_t a, int32_t b) {
    CpxNode n;
    n.Line = line;
    n.Segment = seg;
    n.StartPoint = a;
    n.EndPoint = b;
    F().Nodes.push_back(n);
    return static_cast<int32_t>(F().Nodes.size()) - 1;
  }
  int32_t Member(int32_t kind, const std::string& name, const std::vector<std::pair<float, float>>& pts) {
    PlanFloor& fl = F();
    const auto first = static_cast<int32_t>(fl.OutlineVertices.size());
    for (auto [x, y] : pts) fl.OutlineVertices.push_back(Vertex(x, y));
    CpxPlanObject o = Object(kind, name, first, static_cast<int32_t>(fl.OutlineVertices.size()));
    fl.PlanObjects.push_back(o);
    return static_cast<int32_t>(fl.PlanObjects.size()) - 1;
  }
  // A column of half size h about point p.
  int32_t Column(int32_t p, float h = 0.3f, const std::string& name = "C1") {
    const CpxPoint& q = F().Points[static_cast<size_t>(p)];
    const int32_t i = Member(1, name, {{q.X - h, q.Y - h}, {q.X + h, q.Y - h}, {q.X + h, q.Y + h}, {q.X - h, q.Y + h}});
    F().PlanObjects[static_cast<size_t>(i)].Source = p;
    return i;
  }
  // A girder or wall of half width w on the run (line, seg, count) from
  // point a to point b: start, end, end, start about the axis.
  int32_t Run(int32_t kind, int32_t line, int32_t seg, int32_t count, int32_t a, int32_t b, float w = 0.1f,
              const std::string& name = "W1") {
    const CpxPoint &p = F().Points[static_cast<size_t>(a)], &q = F().Points[static_cast<size_t>(b)];
    const double dx = q.X - p.X, dy = q.Y - p.Y, len = std::hypot(dx, dy);
    const float nx = static_cast<float>(-dy / len * w), ny = static_cast<float>(dx / len * w);
    const int32_t i = Member(kind, name, {{p.X + nx, p.Y + ny}, {q.X + nx, q.Y + ny}, {q.X - nx, q.Y - ny}, {p.X - nx, p.Y - ny}});
    CpxPlanObject& o = F().PlanObjects[static_cast<size_t>(i)];
    o.Source = line;
    o.RunFirst = seg;
    o.RunCount = count;
    o.Links[kStartPoint] = a;
    o.Links[kEndPoint] = b;
    return i;
  }
  std::vector<std::pair<float, float>> Outline(int32_t i) {
    std::vector<std::pair<float, float>> out;
    const CpxPlanObject& o = F().PlanObjects[static_cast<size_t>(i)];
    for (int32_t v = o.OutlineFirst; v < o.OutlineEnd; ++v)
      out.push_back({F().OutlineVertices[static_cast<size_t>(v)].X, F().OutlineVertices[static_cast<size_t>(v)].Y});
    return out;
  }
  static bool Has(const std::vector<std::pair<float, float>>& pts, float x, float y) {
    for (auto [px, py] : pts)
      if (std::fabs(px - x) < 0.002f && std::fabs(py - y) < 0.002f) return true;
    return false;
  }
};

}  // namespace vorb::test
