// A small plan for the steel mode: H-section (type 4) and box (type 5)
// sections as the steel lists leave them, and members placed on the plan
// that carry their names.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "finishing/steel/SteelCovering.h"
#include "plan/network/PlanLinks.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb::test {

inline constexpr const char* kHSize = "rdy_4-300*150*6.5*9";

// The outline of an H-section A × B with web t1 and flanges t2 (metres),
// centred on the origin, counter-clockwise from the lower left.
inline std::vector<std::pair<float, float>> HOutline(float a, float b, float t1, float t2) {
  const float h = a / 2, w = b / 2, tw = t1 / 2;
  return {{-w, -h},      {w, -h},      {w, -h + t2}, {tw, -h + t2}, {tw, h - t2}, {w, h - t2},
          {w, h},        {-w, h},      {-w, h - t2}, {-tw, h - t2}, {-tw, -h + t2}, {-w, -h + t2}};
}

inline void AddSection(PlanFloor& f, const std::string& name, const std::string& size, const std::string& hv,
                       const std::vector<std::pair<float, float>>& outline) {
  SteelSectionRec s;
  s.Name = name;
  s.SizeText = size;
  s.HV = hv;
  s.FirstVertex = static_cast<int32_t>(f.SteelSectionVertices.size());
  float lox = 0, hix = 0, loy = 0, hiy = 0;
  for (const auto& [x, y] : outline) {
    f.SteelSectionVertices.push_back({x, y});
    lox = std::min(lox, x);
    hix = std::max(hix, x);
    loy = std::min(loy, y);
    hiy = std::max(hiy, y);
  }
  s.EndVertex = static_cast<int32_t>(f.SteelSectionVertices.size());
  s.Width = hix - lox;
  s.Height = hiy - loy;
  f.SteelSections.push_back(s);
}

inline int32_t AddPoint(PlanFloor& f, float x, float y) {
  CpxPoint p;
  p.X = x;
  p.Y = y;
  f.Points.push_back(p);
  return static_cast<int32_t>(f.Points.size()) - 1;
}

// A member of the kind at (cx, cy): a column of the height, or a beam
// between two new points.
inline int32_t AddSteelMember(PlanFloor& f, int32_t kind, const std::string& name, float cx, float cy,
                              float height = 3.0f, std::pair<float, float> end = {0, 0}) {
  CpxPlanObject o;
  o.Kind = kind;
  o.Name = name;
  o.LabelX = cx;
  o.LabelY = cy;
  o.Level1 = height;
  o.Links = {kPlanNone, kPlanNone, kPlanNone, kPlanNone};
  if (kind != 1) {
    o.Links[kStartPoint] = AddPoint(f, 2 * cx - end.first, 2 * cy - end.second);
    o.Links[kEndPoint] = AddPoint(f, end.first, end.second);
  } else {
    o.Source = AddPoint(f, cx, cy);
  }
  f.PlanObjects.push_back(o);
  return static_cast<int32_t>(f.PlanObjects.size()) - 1;
}

// A plan of floorCount entries whose floor 2 holds an H column "C1" at
// (1, 2), 3 m high; CurFloor 2.
struct SteelPlan {
  TempHome home;
  ScriptedUserIO io;
  PlanModel m;
  SteelMode s;
  explicit SteelPlan(int32_t floorCount = 3) {
    ResetPlanModel(m, home.Sub("Tmp"), floorCount);
    m.CurFloor = 2;
    AddSection(m.Cur(), "C1", kHSize, "HVH", HOutline(0.3f, 0.15f, 0.0065f, 0.009f));
    AddSteelMember(m.Cur(), 1, "C1", 1, 2);
    EMMasterRec e;
    e.Abbrev = "ロックウール";
    e.Name = "吹付ロックウール";
    e.Unit = "m2";
    e.WorkType = "耐火被覆";
    e.SetPrice(1500 * 10000LL);
    m.EMMasterList = {e};
    s.Panel.MaterialItem = 0;
    s.Panel.MaterialText = "ロックウール<m2>";
    s.Panel.FloorNames = {"", "基礎", "1F", "2F"};
    s.TargetKind = 1;
    s.Panel.TargetItem = 0;
  }
  SteelFloorWork& F() { return s.Floor(m.CurFloor); }
  // Every side of the sketch covered but those given.
  void Sides(std::vector<int> uncovered) {
    InitSteelSectionSides(s, 100, 100);
    for (int k : uncovered) s.Sides[static_cast<size_t>(k)].State = 0;
  }
};

}  // namespace vorb::test
