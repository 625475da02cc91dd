#include <gtest/gtest.h>

#include "calc/WallFixture.h"

namespace vorb {
namespace {

// W1 (t 0.20, 0.05 blinding on 0.10 bedding, 1.50 high by its own levels)
// stands on the ground beam FG1 (top -0.05, depth 0.7: the wall's top at
// -0.75) of floor entry `floor`, a foundation floor; extra excavation
// width 0.40.
void FoundationWall(WallFloor& f, int32_t floor, float ground) {
  f.run->W.FloorIndex = floor;
  f.run->W.FloorCount = floor;
  f.run->Header.BasementFloors = floor - 1;
  f.run->W.FloorNames[static_cast<size_t>(floor)] = "B";
  if (floor != 1) {
    f.Node(floor, 0, 0);
    f.Node(floor, 5, 0);
    f.Segment(floor, 0, 1, "FG1", -0.05f);
  }
  for (auto& p : f.Plan(floor).Members) p.GLLevel = ground;
  FszGbwRec& s = f.Plan(floor).Lines[0];
  s.WallName = "W1";
  s.HeightSt = s.HeightEd = 1.5f;
  WallLstRec& w = f.run->Lists.Wall[0];
  w.ThickTop = w.ThickBottom = 0.2f;
  w.LeanConcThick = 0.05f;
  w.GravelThick = 0.10f;
  w.CalDo = 1;
  f.run->W.Cond.YoboriPattern = 4;
  f.run->W.Cond.YoboriFixed = "0.4";
}

TEST(WallEarth, BlindingBeddingAndEarthworkOfAFoundationWall) {
  struct Case {
    const char* what;
    int32_t floor;
    float ground;
    const char* excav;
    const char* surplus;
    const char* backfill;
  };
  const Case cases[] = {
      // Ground 0.50 below the wall's top: 1.50 + 0.15 - 0.50 = 1.15 deep.
      {"ground below the top", 1, -1.25f, "(0.200+0.40*2)*5.00*1.15", "0.10+0.05+1.00", "5.75-1.15"},
      {"ground above the top", 1, 0.0f, "(0.200+0.40*2)*5.00*1.65", "0.10+0.05+1.50", "8.25-1.65"},
      {"ground below the layers", 1, -3.0f, "(0.200+0.40*2)*5.00*0.00", "0.00", "0.00-0.00"},
      // Ground levels are set for the first 21 floor entries; one above
      // them stands on ground 0.
      {"no ground level beyond the set ones", 22, kFszUnsetLevel, "(0.200+0.40*2)*5.00*1.65", "0.10+0.05+1.50",
       "8.25-1.65"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    FoundationWall(f, c.floor, c.ground);
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), 1u);
    const auto& E = f.Block().Earth;
    EXPECT_EQ(E[0].Formula, "5.00*0.20*0.050");
    EXPECT_EQ(E[0].Qty, "0.05");
    EXPECT_EQ(E[2].Formula, "5.00*0.20*0.100");
    EXPECT_EQ(E[5].Formula, c.excav);
    EXPECT_EQ(E[9].Formula, c.surplus);
    EXPECT_EQ(E[8].Formula, c.backfill);
    EXPECT_TRUE(E[1].Qty.empty());  // blinding formwork not asked for
  }
}

TEST(WallEarth, EarthworkOptionKeepsFillAndSurplusOnly) {
  struct Case {
    int32_t mode;
    const char* excav;
    const char* surplus;
  };
  const Case cases[] = {{0, "5.75", "1.15"}, {1, "0.00", "1.15"}, {2, "0.00", "0.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    WallFloor f;
    FoundationWall(f, 1, -1.25f);
    f.run->W.Cond.EarthMode = c.mode;
    f.Calc();
    const ResultRec& r = f.run->W.Lists.ResultRecs.at(0);
    EXPECT_EQ(r.Earthwork[5], c.excav);
    EXPECT_EQ(r.Earthwork[9], c.surplus);
    EXPECT_EQ(r.Earthwork[0], "0.05");
  }
}

TEST(WallEarth, BlindingFormworkOnlyWithBlinding) {
  for (float blind : {0.05f, 0.0f}) {
    SCOPED_TRACE(blind);
    WallFloor f;
    FoundationWall(f, 1, -1.25f);
    f.run->Lists.Wall[0].LeanConcThick = blind;
    f.run->W.Cond.SuteconFormwork = 1;
    f.Calc();
    EXPECT_EQ(f.Block().Earth[1].Qty, blind > 0 ? "10.00" : "");
  }
}

// Footing F1 (1.0 square, 0.5 high, `slope` of sloped top) under the
// wall's end 1 at `level`, the level of its record (the point gives none, so
// that the wall stops at it), with base column C1 (0.6 square) on it,
// standing up to the floor above.
void FootingAtEnd1(WallFloor& f, float slope, float level) {
  f.run->W.FloorCount = 2;
  f.Plan(1).Members[0].Name = "F1";
  f.Plan(2).Members[0].Name = "C1";
  FootingLstRec ft;
  ft.Name = "F1";
  ft.SizeX = ft.SizeY = 1.0f;
  ft.BaseHeight = 0.5f;
  ft.SlopeHeight = slope;
  ft.SLToBaseBottom = level;
  ft.CalKata = 1;
  ft.KatawakuKind = 4;
  f.run->Lists.Footing.push_back(ft);
  BColumnLstRec bc;
  bc.Name = "C1";
  bc.SizeX = bc.SizeY = 0.6f;
  bc.CalKata = 1;
  bc.KatawakuKind = 5;
  f.run->Lists.BColumn[2].push_back(bc);
}

TEST(WallEarth, FootingReachingIntoTheWallComesOffItsConcreteAndFormwork) {
  struct Case {
    const char* what;
    float slope, level;
    const char* conc;
    const char* concMemo;  // the memo's part for end 1
    const char* form;
    const char* formMemo;
  };
  // The wall (t 0.20) from -2.25 up to -0.75, W 4.70 from the base
  // column's face; the footing's face 0.20 further in (the step). The
  // footing top at -2.00 lies 0.25 into the wall: 0.200*0.25*0.20 = 0.01
  // of concrete, 0.25*0.20*2 = 0.10 of formwork.
  const Case cases[] = {
      {"flat top", 0, -2.5f, "4.70*1.50*0.200-0.01", "#C-(0.200*0.25*0.20)#D", "4.70*1.50*2-0.00+0.00-0.10",
       "#C-(0.25*0.20*2)#D"},
      // A sloped top 0.15 high: up to -1.85, 0.40 into the wall, less the
      // slope's half: 0.016 - 0.003 = 0.013; (0.08 - 0.015) * 2 = 0.13.
      {"sloped top", 0.15f, -2.5f, "4.70*1.50*0.200-0.01", "#C-(0.200*0.40*0.20c-0.200*0.15*0.20/2)#D",
       "4.70*1.50*2-0.00+0.00-0.13", "#C-(0.40*0.20*2c-0.15*0.20/2*2)#D"},
      // Its top at -2.30, under the wall's bottom: nothing comes off.
      {"below the wall", 0, -2.8f, "4.70*1.50*0.200", "#C#D", "4.70*1.50*2-0.00+0.00", "#C#D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    FoundationWall(f, 1, -1.25f);
    FootingAtEnd1(f, c.slope, c.level);
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), 1u);
    EXPECT_EQ(f.Block().Conc.Formula, c.conc);
    EXPECT_EQ(f.Block().Form.Formula, c.form);
    const SubLine& sub = f.run->W.Lists.SubLines.at(0);
    EXPECT_NE(sub.Text1.find(c.concMemo), std::string::npos) << sub.Text1;
    EXPECT_NE(sub.Text2.find(c.formMemo), std::string::npos) << sub.Text2;
  }
}

TEST(WallEarth, FootingAndBaseColumnFacesTheWallCoversAtItsEnd) {
  struct Case {
    int32_t panelMinus;
    float footing, baseColumn;
  };
  // Wall from -2.25 to -0.75 (t 0.20); footing F1 from -2.50 to -2.00:
  // 0.25 of its upright face, 0.05 m2; base column C1 standing on it up to
  // the floor above: 1.25, 0.25 m2.
  const Case cases[] = {{1, 0.05f, 0.25f}, {2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panelMinus);
    WallFloor f;
    FoundationWall(f, 1, -1.25f);
    f.run->W.Cond.PanelMinus = c.panelMinus;
    FootingAtEnd1(f, 0, -2.5f);
    f.Plan(1).Members[0].Level = -2.5f;  // given on the point
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), 1u);
    EXPECT_NEAR(f.run->JunctionWall[4], c.footing, 1e-4);
    EXPECT_NEAR(f.run->WallConnBaseColumn[5], c.baseColumn, 1e-4);
  }
}

}  // namespace
}  // namespace vorb
