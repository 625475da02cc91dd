#include <gtest/gtest.h>

#include <cmath>

#include "plan/SectionFixture.h"

namespace vorb {
namespace {

using test::SectionPlan;
using Pts = std::vector<std::pair<float, float>>;

void ExpectOutline(const Pts& got, const Pts& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, 1e-4) << i;
    EXPECT_NEAR(got[i].second, want[i].second, 1e-4) << i;
  }
}

TEST(PlanSection, StationsOfAPickedLineWithTheirNamesAndSetbacks) {
  struct Case {
    float dx;  // displacement of X1's start along the line
    std::vector<std::pair<float, const char*>> stations;
  } cases[] = {
      {0.0f, {{0.0f, "Y1"}, {6.0f, "Y2"}}},
      {0.2f, {{0.0f, "Y1"}, {0.2f, "setbk"}, {6.0f, "Y2"}}},   // displaced ahead: raw first
      {-0.2f, {{-0.2f, "setbk"}, {0.0f, "Y1"}, {6.0f, "Y2"}}},  // displaced back: setback first
  };
  for (const Case& c : cases) {
    SectionPlan p;
    p.m.Floor(2).Points[0].DX = c.dx;
    BuildSectionLineStations(p.m, p.sec);
    EXPECT_TRUE(p.sec.ByName);
    EXPECT_EQ(p.sec.OriginFloor, 2);
    const auto& st = p.sec.Floor(2).Stations;
    ASSERT_EQ(st.size(), c.stations.size()) << c.dx;
    for (size_t i = 0; i < st.size(); ++i) {
      EXPECT_NEAR(st[i].Position, c.stations[i].first, 1e-5) << c.dx << " " << i;
      EXPECT_EQ(st[i].Name, c.stations[i].second) << c.dx << " " << i;
      EXPECT_FLOAT_EQ(st[i].Level, 4.0f);
    }
    EXPECT_EQ(st.back().Kind, 1);
    EXPECT_EQ(st.back().OwnPoint, SectionPlan::kP1);
    EXPECT_TRUE(p.sec.Floor(1).Stations.empty());
  }
}

// Station names are cut to six cp932 bytes at a character boundary.
TEST(PlanSection, StationNamesAreCutWholeCharacters) {
  SectionPlan p;
  p.m.Floor(2).Nodes[1].LineName = "Y通り1";     // six bytes: whole
  p.m.Floor(2).Nodes[2].LineName = "通り通り";  // eight bytes: three characters
  BuildSectionLineStations(p.m, p.sec);
  const auto& st = p.sec.Floor(2).Stations;
  ASSERT_EQ(st.size(), 2u);
  EXPECT_EQ(st[0].Name, "Y通り1");
  EXPECT_EQ(st[1].Name, "通り通");
}

TEST(PlanSection, AnUnnamedLineGivesStationsOnTheCurrentFloorOnly) {
  SectionPlan p;
  p.m.Floor(2).Nodes[0].LineName = "";
  p.m.Floor(1).Points = p.m.Floor(2).Points;
  p.m.Floor(1).Nodes = p.m.Floor(2).Nodes;
  BuildSectionLineStations(p.m, p.sec);
  EXPECT_FALSE(p.sec.ByName);
  EXPECT_EQ(p.sec.Floor(2).Stations.size(), 2u);
  EXPECT_TRUE(p.sec.Floor(1).Stations.empty());
  // A picked identifier of no line leaves every floor without stations.
  p.sec.SelectedLineId = 77;
  BuildSectionLineStations(p.m, p.sec);
  EXPECT_TRUE(p.sec.Floor(2).Stations.empty());
}

// A floor whose line of the same name starts earlier moves the origin back
// to its start; the later floor's stations begin at their distance from it.
TEST(PlanSection, TheOriginMovesBackToAFloorStartingEarlier) {
  SectionPlan p;
  p.m.CurFloor = 1;
  PlanFloor& f1 = p.m.Floor(1);
  f1.Points = {SectionPlan::Pt2(-2, 0), SectionPlan::Pt2(6, 0)};
  f1.Nodes = {SectionPlan::Node(9, "X1", 0, 1)};
  // Floor 1 starts at -2 but comes first, so it is the origin floor.
  p.sec.SelectedLineId = 9;
  BuildSectionLineStations(p.m, p.sec);
  EXPECT_EQ(p.sec.OriginFloor, 1);
  EXPECT_NEAR(p.sec.Floor(2).Stations[0].Position, 2.0f, 1e-5);
  // With the later-starting floor first in order, the origin moves back.
  std::swap(p.m.Floor(1).Points, p.m.Floor(2).Points);
  std::swap(p.m.Floor(1).Nodes, p.m.Floor(2).Nodes);
  p.m.CurFloor = 2;
  BuildSectionLineStations(p.m, p.sec);
  EXPECT_EQ(p.sec.OriginFloor, 2);
  EXPECT_FLOAT_EQ(p.sec.OriginX, -2.0f);
  EXPECT_NEAR(p.sec.Floor(1).Stations[0].Position, 2.0f, 1e-5);
  EXPECT_NEAR(p.sec.Floor(2).Stations[0].Position, 0.0f, 1e-5);
}

TEST(PlanSection, ColumnsGirdersAndWallsAlongTheLine) {
  SectionPlan p;
  CpxPlanObject& g = p.AddAlong(2, "G1", 0.15f);
  g.Spare48 = kSectionMarked;
  p.AddAlong(5, "W1", 0.075f);
  p.Build();
  const auto& parts = p.Parts();
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0].Name, "C1");
  EXPECT_EQ(parts[0].Spare48, kSectionColumn);
  ExpectOutline(p.Outline(parts[0]), {{-0.3f, 4.0f}, {-0.3f, 1.0f}, {0.3f, 1.0f}, {0.3f, 4.0f}});
  ExpectOutline(p.Outline(parts[1]), {{5.7f, 4.0f}, {5.7f, 1.0f}, {6.3f, 1.0f}, {6.3f, 4.0f}});
  // The girder (depth 0.6 when not listed) and the marked colour.
  EXPECT_EQ(parts[2].Kind, 2);
  EXPECT_EQ(parts[2].Spare48, kSectionMarked);
  EXPECT_EQ(p.sec.PickedSectionPart, 2);
  ExpectOutline(p.Outline(parts[2]), {{0.3f, 4.0f}, {0.3f, 3.4f}, {5.7f, 3.4f}, {5.7f, 4.0f}});
  // The wall reaches the girder's bottom; corner numbers in the vertices.
  EXPECT_EQ(parts[3].Kind, 5);
  EXPECT_EQ(parts[3].Spare48, kSectionWall);
  ExpectOutline(p.Outline(parts[3]), {{0.3f, 3.4f}, {0.3f, 1.0f}, {5.7f, 1.0f}, {5.7f, 3.4f}});
  EXPECT_EQ(p.sec.Floor(2).Vertices[static_cast<size_t>(parts[3].OutlineFirst) + 3].EdgeForm, 3);
  EXPECT_TRUE(p.sec.GuardText.empty());
}

TEST(PlanSection, NothingCutAtAStationMakesAMarker) {
  SectionPlan p;
  p.m.Floor(2).PlanObjects[1].OutlineForm = -1;  // the column at x = 6 is deleted
  p.Build();
  const auto& parts = p.Parts();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1].Name, "Dummy");
  EXPECT_EQ(parts[1].Spare48, kSectionMarker);
  EXPECT_EQ(parts[1].Source, SectionPlan::kP1);
  ExpectOutline(p.Outline(parts[1]), {{6, -200}, {6, 200}, {6, -200}, {6, 200}});
}

// A girder and a wall of the crossing line Y2 cut at its station, the
// girder first; the wall reaches the cut girder's bottom.
TEST(PlanSection, GirderAndWallCutAtAStation) {
  SectionPlan p;
  p.m.Floor(2).PlanObjects[1].OutlineForm = -1;
  CpxPlanObject& g = p.Add(2, "G2", SectionPlan::kY2, 5.8f, -3, 6.2f, 0);
  g.Level1 = 0, g.Level2 = -0.2f;
  CpxPlanObject& w = p.Add(5, "W2", SectionPlan::kY2, 5.9f, -3, 6.1f, 0);
  w.Level1 = w.Level2 = 9999;
  p.Build();
  const auto& parts = p.Parts();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[1].Flag, kSectionCutGirder);
  EXPECT_EQ(parts[1].OutlineForm, 1);
  EXPECT_FLOAT_EQ(parts[1].Level1, -0.1f);
  ExpectOutline(p.Outline(parts[1]), {{5.8f, 3.9f}, {5.8f, 3.3f}, {6.2f, 3.3f}, {6.2f, 3.9f}});
  EXPECT_EQ(parts[2].Flag, kSectionCutWall);
  ExpectOutline(p.Outline(parts[2]), {{5.9f, 3.3f}, {5.9f, 1.0f}, {6.1f, 1.0f}, {6.1f, 3.3f}});
}

// With an unnamed line the floor above is cut with the current floor's
// stations and gets no parts along the line.
TEST(PlanSection, AnUnnamedLineCutsTheFloorAboveWithTheCurrentStations) {
  SectionPlan p;
  p.m.CurFloor = 1;
  std::swap(p.m.Floor(1).Points, p.m.Floor(2).Points);
  std::swap(p.m.Floor(1).Nodes, p.m.Floor(2).Nodes);
  std::swap(p.m.Floor(1).PlanObjects, p.m.Floor(2).PlanObjects);
  std::swap(p.m.Floor(1).OutlineVertices, p.m.Floor(2).OutlineVertices);
  p.AddAlong(2, "G1", 0.15f, 1);
  p.m.Floor(1).Nodes[0].LineName = "";
  p.m.Floor(2).Points = p.m.Floor(1).Points;
  p.Build();
  EXPECT_EQ(p.Parts(1).size(), 3u);
  ASSERT_EQ(p.Parts(2).size(), 2u);  // markers at both stations
  EXPECT_EQ(p.Parts(2)[0].Name, "Dummy");
}

// A girder along a quarter circle of radius 5 about the plan origin, its
// ends cut radially at 10 and 80 degrees: it spans the arc lengths to them.
TEST(PlanSection, AnArcGirderAlongAnArcLineSpansItsArcLengths) {
  SectionPlan p;
  PlanFloor& f = p.m.Floor(2);
  f.Points = {SectionPlan::Pt2(5, 0), SectionPlan::Pt2(0, 5)};
  f.Nodes = {SectionPlan::Node(SectionPlan::kX1, "R1", 0, 1)};
  f.Nodes[0].Radius = 5;
  f.PlanObjects.clear();
  f.OutlineVertices.clear();
  const float deg = 3.14159265f / 180;
  auto at = [&](float r, float a) {
    CpxOutlineVertex v;
    v.X = r * std::cos(a * deg), v.Y = r * std::sin(a * deg);
    f.OutlineVertices.push_back(v);
  };
  at(5.15f, 10), at(5.15f, 80), at(4.85f, 80), at(4.85f, 10);
  CpxPlanObject g;
  g.Kind = 2, g.Name = "G1", g.Source = SectionPlan::kX1, g.RunCount = 1, g.OutlineForm = 2;
  g.OutlineFirst = 0, g.OutlineEnd = 4;
  f.PlanObjects.push_back(g);
  p.Build();
  const auto& st = p.sec.Floor(2).Stations;
  ASSERT_EQ(st.size(), 2u);
  EXPECT_NEAR(st[1].Position, 5 * 90 * deg, 1e-3);
  const auto& parts = p.Parts();
  ASSERT_EQ(parts.size(), 3u);  // two markers and the girder
  const auto o = p.Outline(parts[2]);
  EXPECT_NEAR(o[0].first, 5 * 10 * deg, 2e-3);
  EXPECT_NEAR(o[2].first, 5 * 80 * deg, 2e-3);
}

}  // namespace
}  // namespace vorb
