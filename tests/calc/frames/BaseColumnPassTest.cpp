#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "calc/frames/BaseColumnPass.h"
#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "specs/ShiyoData.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

FszMemberRec Node(const std::string& name, float x, float y, float level = kFszUnsetLevel) {
  FszMemberRec n = NewFszNode();
  n.Name = name;
  n.X = x;
  n.Y = y;
  n.Level = level;
  return n;
}

// Base column C1 (0.6 × 0.6, thickened by 0.05 on every side) under the
// column of floor entry f + 1, on footing F1 of floor entry f whose top
// lies 1.2 below SL, under a ground beam whose top is at SL.
struct BaseRun {
  test::TempHome home;
  test::ScriptedUserIO io;
  CalcRun run;
  int32_t f;

  explicit BaseRun(int32_t floor = 1, int32_t floors = 3) : f(floor) {
    run.Work = home.Sub("Tmp");
    run.W.PartIndex = kPartBaseColumn;
    run.W.FloorIndex = floor;
    run.W.FloorCount = floors;
    run.W.Range = &run.RangeData;
    run.RangeData.RebarName[1] = "D10";
    run.RangeData.RebarName[3] = "D22";
    run.Header.StoreyHeight[static_cast<size_t>(floor + 1)] = 3.0f;
    run.W.Cond.PanelMinus = 2;
    ShiyoGradeRec& g0 = run.W.Specs.Tables->At(kShiyoBColumn, 0, 0);
    SetSpecReal(g0, 28, 0.05f);    // thickening
    SetSpecText(g0, 38, "35d");    // main-bar length
    SetSpecText(g0, 16, "40d");    // joints
    BColumnLstRec b;
    b.Name = "C1";
    b.ShapeType = 1;
    b.SizeX = b.SizeY = 0.6f;
    b.CalCon = b.CalKata = 1;
    b.BaseTop = b.MainBarRise = kBColumnToTop;
    run.Lists.BColumn[static_cast<size_t>(floor + 1)].push_back(b);
    ColumnLstRec c;
    c.Name = "C1";
    run.Lists.Column[static_cast<size_t>(floor + 1)].push_back(c);
    FootingLstRec ft;
    ft.Name = "F1";
    ft.ShapeType = 1;
    ft.SizeX = ft.SizeY = 2.0f;
    ft.BaseHeight = 0.5f;
    ft.SlopeHeight = 0.2f;
    ft.SLToBaseBottom = -1.9f;
    ft.CalDo = 1;
    run.Lists.Footing.push_back(ft);
    GirderLstRec g;
    g.Name = "FG1";
    g.WidthA = 0.4f;
    g.DepthA = 1.0f;
    run.Lists.Girder[1].push_back(g);
    Plan(floor).Members = {Node("F1", 0, 0), Node("", 6, 0)};
    FszGbwRec l = NewFszGbw();
    l.Name = "FG1";
    l.StColumn = 0;
    l.EdColumn = 1;
    l.EndSt = l.EndEd = "A";
    Plan(floor).Lines = {l};
    Plan(floor + 1).Members = {Node("C1", 0, 0)};
  }
  CalcPlanFloor& Plan(int32_t g) { return run.Plans[static_cast<size_t>(g)]; }
  BColumnLstRec& Rec() { return run.Lists.BColumn[static_cast<size_t>(f + 1)][0]; }
  const BlockList& Blocks() const { return run.W.Lists.MemberBlocks; }
  std::vector<Level2Rec> Level2() {
    return ReadResultList<Level2Rec>(run.Work, ResultFileName("BC-Level2_", f));
  }
};

TEST(BaseColumnPass, ConcreteFormworkAndHeightToTheGroundBeams) {
  BaseRun t;
  t.Rec().Slots[0] = {3, 0, 8, 0, 0, 1, 0};  // 8-D22
  t.Rec().Slots[5] = {1, 0, 100, 0, 1, 1, 0};  // hoops D10 @100
  t.Rec().Slots[7] = {1, 0, 5, 0, 0, 1, 2};    // width ties X: 5 levels of 2
  BaseColumn_Calc(t.run);
  ASSERT_EQ(t.Blocks().size(), 1u);
  const MemberBlock& b = t.Blocks()[0];
  EXPECT_EQ(b.Conc.Formula, "0.70*0.70*1.20");
  EXPECT_EQ(b.Form.Formula, "(0.70*2+0.70*2)*1.20-0.00");  // 0.4 × 1.0 is not deducted
  EXPECT_EQ(b.Memo, "0  角柱↓F1   柱高 = 1.20 m   ↑梁成 = 1.00 m");
  struct Row {
    std::string name, formula, product;
  } rows[] = {
      {"主筋", "0.77+1.90", "=2.67*8*1"},
      {"フープ(標準)", "2.40", "=2.40*20*1"},  // 1.9 m of hoops at 100
      {"巾止筋X", "0.60", "=0.60*10*1"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(b.BarRowName[i], rows[i].name) << i;
    EXPECT_EQ(b.BarRowFormula[i], rows[i].formula) << i;
    EXPECT_EQ(b.BarRowProduct[i], rows[i].product) << i;
  }
  auto l2 = t.Level2();
  ASSERT_EQ(l2.size(), 2u);
  EXPECT_EQ(l2[1].MemberName, "壁接続");
  EXPECT_EQ(l2[1].MemberCount, 99999);
  EXPECT_EQ(l2[1].Formwork[0], "0.00");
}

TEST(BaseColumnPass, HeightsFromGirdersAndTheRecordsTop) {
  struct Case {
    float girderTop, baseTop, placement;
    int32_t panelMinus;
    std::string form;
  } cases[] = {
      // the beam's underside 0.2 below the footing top: 0.4 × 0.8 deducted
      {-0.4f, kBColumnToTop, kFszUnsetLevel, 1, "(0.70*2+0.70*2)*0.80-0.32"},
      {-0.4f, kBColumnToTop, kFszUnsetLevel, 2, "(0.70*2+0.70*2)*0.80-0.00"},
      // the record's own top: 0.3 above SL whatever the girders
      {-0.4f, 0.3f, 4.0f, 2, "(0.70*2+0.70*2)*1.50-0.00"},
  };
  for (const auto& c : cases) {
    BaseRun t;
    t.run.W.Cond.PanelMinus = c.panelMinus;
    t.run.Lists.Girder[1][0].BeamTop = c.girderTop;
    t.Plan(1).Lines[0].TopSt = kFszUnsetLevel;  // the girder's own top
    t.Rec().BaseTop = c.baseTop;
    t.Plan(2).Members[0].Level = c.placement;
    BaseColumn_Calc(t.run);
    ASSERT_EQ(t.Blocks().size(), 1u);
    EXPECT_EQ(t.Blocks()[0].Form.Formula, c.form) << c.baseTop;
  }
}

TEST(BaseColumnPass, MainBarsJointsRiseAndBarsBelow) {
  struct Case {
    float placement;  // reaching above the base column's top
    float rise;
    bool up1m;
    float storey;
    std::string formula, welds;
  } cases[] = {
      {kFszUnsetLevel, kBColumnToTop, false, 3.0f, "0.77+1.90", ""},
      {2.0f, kBColumnToTop, true, 3.0f, "0.77+1.90+1.00", ""},
      {2.0f, 0.5f, false, 3.0f, "0.77+1.90+0.50", ""},
      {2.0f, 0.5f, true, 3.0f, "0.77+1.90+0.50", ""},
      {0.0f, 0.5f, true, 3.0f, "0.77+1.90", ""},  // no room above the top: no rise
  };
  for (const auto& c : cases) {
    BaseRun t;
    t.run.W.Cond.ColumnBarsUp1m = c.up1m;
    t.Rec().Slots[0] = {3, 0, 8, 0, 0, 1, 0};
    t.Rec().MainBarRise = c.rise;
    t.Plan(2).Members[0].Level = c.placement;
    BaseColumn_Calc(t.run);
    const MemberBlock& b = t.Blocks()[0];
    EXPECT_EQ(b.BarRowFormula[0], c.formula) << c.placement << " " << c.rise;
    EXPECT_EQ(b.BarRowWelds[0], c.welds);
  }
  // A run of 3 m or more has one joint per bar: welded from D22 on, lapped
  // below that.
  for (int32_t weldFrom : {3, 0}) {
    BaseRun t;
    ShiyoGradeRec& g0 = t.run.W.Specs.Tables->At(kShiyoBColumn, 0, 0);
    SetWeldKind(g0, weldFrom);
    t.Rec().Slots[0] = {3, 0, 8, 0, 0, 1, 0};
    t.run.Lists.Footing[0].SLToBaseBottom = -3.0f;  // 2.3 m high, 3.07 m bars
    BaseColumn_Calc(t.run);
    const MemberBlock& b = t.Blocks()[0];
    EXPECT_EQ(b.BarRowFormula[0], weldFrom ? "0.77+3.00" : "0.77+3.00+0.88*1.00");
    EXPECT_EQ(b.BarRowWelds[0], weldFrom ? "8.00" : "");
  }
  // Equal kinds of a slot make one row.
  BaseRun t;
  t.Rec().Slots[0] = {3, 3, 4, 4, 0, 2, 0};
  BaseColumn_Calc(t.run);
  const MemberBlock& b = t.Blocks()[0];
  EXPECT_EQ(b.BarRowProduct[0], "=2.67*8*1");
  EXPECT_EQ(b.BarRowName[1], "");
}

TEST(BaseColumnPass, HoopTypesAndTheSoilDisplaced) {
  struct Case {
    int32_t code;
    float gl;
    std::string name, welds, surplus, backfill;
  } cases[] = {
      {103, 0.3f, "フープ(溶接1)", "20", "0.70*0.70*1.50", "-0.74"},
      {1, 0.0f, "フープ(標準)", "", "0.70*0.70*1.20", "-0.59"},
      {203, 0.0f, "フープ(溶接1)", "20", "0.70*0.70*1.20", "-0.59"},
  };
  for (const auto& c : cases) {
    BaseRun t;
    t.Rec().HoopCode = c.code;
    t.Rec().Slots[5] = {1, 0, 100, 0, 1, 1, 0};
    t.Plan(1).Members[0].GLLevel = c.gl;
    BaseColumn_Calc(t.run);
    const MemberBlock& b = t.Blocks()[0];
    EXPECT_EQ(b.BarRowName[0], c.name) << c.code;
    EXPECT_EQ(b.BarRowWelds[0], c.welds) << c.code;
    EXPECT_EQ(b.Earth[9].Formula, c.surplus) << c.code;
    EXPECT_EQ(b.Earth[8].Qty, c.backfill) << c.code;
  }
  // A footing without earthwork: no soil lines.
  BaseRun t;
  t.run.Lists.Footing[0].CalDo = 0;
  BaseColumn_Calc(t.run);
  EXPECT_EQ(t.Blocks()[0].Earth[9].Qty, "");
  EXPECT_EQ(t.Blocks()[0].Earth[8].Qty, "");
}

TEST(BaseColumnPass, TopFloorEntryAndUnresolvedDummyFootingsCalculateNothing) {
  {
    BaseRun t(3, 3);  // the last floor entry has nothing above
    BaseColumn_Calc(t.run);
    EXPECT_TRUE(t.Blocks().empty());
    ASSERT_EQ(t.Level2().size(), 1u);
    EXPECT_EQ(t.Level2()[0].MemberName, "壁接続");
  }
  {
    // A dummy footing whose bottom is given relative to a girder top that
    // no girder end supplies has no level: left out, not computed from
    // 9999-scale values.
    BaseRun t;
    t.Plan(1).Members[0].Name = "DummyN";
    t.Plan(1).Members[0].AxisAngle = 0.5f;
    t.Plan(1).Lines.clear();
    BaseColumn_Calc(t.run);
    EXPECT_TRUE(t.Blocks().empty());
  }
  {
    // The same dummy footing under a girder without a top of its own
    // entered: its bottom lies 0.9 below that top (8.1 → 9999 − 8.1).
    BaseRun t;
    t.Plan(1).Members[0].Name = "DummyN";
    t.Plan(1).Members[0].AxisAngle = 0.5f;
    t.Plan(1).Members[0].Level = 9999.0f - 0.9f;
    t.Plan(1).Lines[0].TopSt = kFszUnsetLevel;
    BaseColumn_Calc(t.run);
    ASSERT_EQ(t.Blocks().size(), 1u);
    EXPECT_EQ(t.Blocks()[0].Conc.Formula, "0.70*0.70*0.40");  // 0 − (−0.9 + 0.5)
  }
}

TEST(BaseColumnPass, FloorEntriesBeyondTheGroundSettingsTakeGLZero) {
  BaseRun t(22, 23);
  t.run.Lists.Girder[1] = {};
  t.run.Lists.Girder[22] = {};
  t.run.Header.GLSetting[21] = 5.0f;
  const float seven = 7.0f;  // what lies after the last setting
  std::memcpy(t.run.Header.Reserved.data(), &seven, 4);
  t.Plan(22).Lines.clear();
  t.Plan(22).Members.resize(1);  // footing alone: no girder meets it, top 0
  BaseColumn_Calc(t.run);
  ASSERT_EQ(t.Blocks().size(), 1u);
  EXPECT_EQ(t.Blocks()[0].Earth[9].Formula, "0.70*0.70*1.20");
}

TEST(BaseColumnPass, WallConnectionDeductedFromItsOwnTable) {
  BaseRun t;
  t.run.WallConnBaseColumn[3] = 0.8f;
  t.run.WallConnBaseColumn[4] = -0.2f;
  t.run.WallConnColumn[5] = 2.0f;  // the columns' table is not read here
  BaseColumn_Calc(t.run);
  auto l2 = t.Level2();
  EXPECT_EQ(l2.back().MemberName, "壁接続");
  EXPECT_EQ(l2.back().Formwork[3], "-0.80");
  EXPECT_EQ(l2.back().Formwork[4], "0.00");
  EXPECT_EQ(l2.back().Formwork[5], "0.00");
}

}  // namespace
}  // namespace vorb
