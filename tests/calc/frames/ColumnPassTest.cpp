#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/frames/ColumnPass.h"
#include "specs/ShiyoData.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using ::testing::HasSubstr;

FszMemberRec Node(const std::string& name, float x, float y, float level = kFszUnsetLevel) {
  FszMemberRec n = NewFszNode();
  n.Name = name;
  n.X = x;
  n.Y = y;
  n.Level = level;
  return n;
}

ColumnLstRec Column(const std::string& name, int32_t shape, float a, float b) {
  ColumnLstRec c;
  c.Name = name;
  c.ShapeType = shape;
  c.SizeX = a;
  c.SizeY = b;
  c.CalCon = c.CalKata = 1;
  return c;
}

GirderLstRec Girder(const std::string& name, float w, float d) {
  GirderLstRec g;
  g.Name = name;
  g.WidthA = w;
  g.DepthA = d;
  return g;
}

// A girder from node a to node b of a floor, section A at both ends.
FszGbwRec Span(const std::string& name, int32_t a, int32_t b) {
  FszGbwRec l = NewFszGbw();
  l.Name = name;
  l.StColumn = a;
  l.EdColumn = b;
  l.EndSt = l.EndEd = "A";
  return l;
}

struct ColumnRun {
  test::TempHome home;
  test::ScriptedUserIO io;
  CalcRun run;

  explicit ColumnRun(int32_t floor = 2, int32_t floors = 4) {
    run.Work = home.Sub("Tmp");
    run.W.PartIndex = kPartColumn;
    run.W.FloorIndex = floor;
    run.W.FloorCount = floors;
    run.W.Range = &run.RangeData;
    run.RangeData.RebarName[1] = "D10";
    run.RangeData.RebarName[2] = "D13";
    run.RangeData.RebarName[3] = "D22";
    run.RangeData.RebarWeight[2] = 0.995f;
    for (int32_t f = 1; f <= floors; ++f) run.Header.StoreyHeight[static_cast<size_t>(f)] = 3.0f;
    run.W.Cond.PanelMinus = 2;
    SetSpecText(run.W.Specs.Tables->At(kShiyoColumn, 0, 0), 16, "40d");  // joints
  }
  std::vector<ColumnLstRec>& List(int32_t f) { return run.Lists.Column[static_cast<size_t>(f)]; }
  CalcPlanFloor& Plan(int32_t f) { return run.Plans[static_cast<size_t>(f)]; }
  const BlockList& Blocks() const { return run.W.Lists.MemberBlocks; }
  // Bars per row name, from the product texts ("=v*bars*members").
  std::map<std::string, int> BarsByName(const MemberBlock& b) const {
    std::map<std::string, int> m;
    for (size_t i = 0; i < kBarRows; ++i) {
      if (b.BarRowName[i].empty()) continue;
      const std::string& p = b.BarRowProduct[i];
      const size_t a = p.find('*'), e = p.find('*', a + 1);
      m[b.BarRowName[i]] += std::stoi(p.substr(a + 1, e - a - 1));
    }
    return m;
  }
};

TEST(ColumnPass, CircularColumnFiguresAndFiles) {
  ColumnRun t;
  t.run.W.Cond.KgOutput = 1;
  auto c = Column("C1", 2, 0.3f, 0.3f);
  c.Slots[0] = {2, 0, 4, 0, 0, 1, 0};  // four D13 main bars
  t.List(2).push_back(c);
  t.Plan(2).Members = {Node("C1", 0, 0), Node("C1", 5, 0), Node("C1", 9, 0, kFszBaseColumnOnly)};
  Column_Calc(t.run);
  ASSERT_EQ(t.Blocks().size(), 2u);  // the base-column-only node is no column
  const MemberBlock& b = t.Blocks()[0];
  EXPECT_EQ(b.Conc.Formula, "0.28*3.00");
  EXPECT_EQ(b.Form.Formula, "2*3.14*0.30*3.00-0.00");
  EXPECT_EQ(b.Memo, "0  円柱   柱高 = 3.00 m   ↑梁成 = 0.00 m");
  std::string l1 = DumpResultFile(t.run.Work, "C-Level1_2.vrb");
  EXPECT_THAT(l1, HasSubstr("|0.28*3.00|=0.84*1|0.84|"));
  EXPECT_THAT(l1, HasSubstr("|2*3.14*0.30*3.00-0.00|=5.65*1|5.65|"));
  auto l2 = ReadResultList<Level2Rec>(t.run.Work, "C-Level2_2.vrb");
  ASSERT_EQ(l2.size(), 1u);  // no wall connection: no record of it
  EXPECT_EQ(l2[0].MemberCount, 2);
  // Each column: four corner bars of 3.00 + 0.00 m (nothing below, nothing
  // above); in kg at 0.995 kg/m for the two columns.
  const std::string bars = t.run.W.Lists.ResultRecs[0].Rebar[1];
  EXPECT_EQ(l2[0].Rebar[1], Up2(NumberOfText(bars) * 0.995));
}

TEST(ColumnPass, GirderEndsDeductedByTheirSize) {
  struct Case {
    int32_t panelMinus;
    std::string formwork;
  } cases[] = {{2, "(0.50*2+0.50*2)*3.00-1.08"}, {1, "(0.50*2+0.50*2)*3.00-1.32"}};
  for (const auto& c : cases) {
    ColumnRun t;
    t.run.W.Cond.PanelMinus = c.panelMinus;
    t.List(2).push_back(Column("C1", 1, 0.5f, 0.5f));
    t.run.Lists.Girder[2] = {Girder("G1", 0.6f, 1.8f), Girder("G2", 0.4f, 0.6f)};
    t.Plan(2).Members = {Node("C1", 0, 0), Node("", 6, 0), Node("", 0, 6)};
    t.Plan(2).Lines = {Span("G1", 0, 1), Span("G2", 2, 0)};
    Column_Calc(t.run);
    ASSERT_EQ(t.Blocks().size(), 1u);
    EXPECT_EQ(t.Blocks()[0].Form.Formula, c.formwork);
    EXPECT_THAT(t.Blocks()[0].Memo, HasSubstr("↑梁成 = 1.80 m"));
  }
}

// The girder ends indexed by placement are those the walk over the
// floor's lines finds, in its order: straight and arc lines, ends inside a
// span (marked "B"), a line with both ends at one placement, and
// placements outside the floor's points.
TEST(ColumnPass, GirderEndsByNodeFindTheEndsTheWalkFinds) {
  ColumnRun t;
  t.Plan(2).Members = {Node("C1", 0, 0), Node("C1", 6, 0), Node("", 6, 6), Node("", 0, 6)};
  FszGbwRec arc = Span("G3", 0, 0);
  arc.Kind = 2;
  arc.ArcStColumn = 3;
  arc.ArcEdColumn = 1 - kFszInnerShift;  // ends inside a span at 1
  FszGbwRec loop = Span("G4", 2, 2);
  loop.EndSt = "C";
  FszGbwRec inner = Span("G2", 2 - kFszInnerShift, 1);
  inner.TopSt = 2.5f;
  t.Plan(2).Lines = {Span("G1", 0, 1), inner, arc, loop, Span("G1", 3, 0), Span("G5", 7, 0)};
  GirderEndsByNode ends;
  ends.Build(t.run, 2);
  using End = std::tuple<const FszGbwRec*, std::string, float>;
  for (int32_t node : {0, 1, 2, 3, 4, 7, -1}) {
    SCOPED_TRACE(node);
    std::vector<End> walked, indexed;
    ForEachGirderEnd(t.run, 2, node, [&](const FszGbwRec& l, const std::string& mark, float top) {
      walked.emplace_back(&l, mark, top);
    });
    ends.ForEach(t.run, node, [&](const FszGbwRec& l, const std::string& mark, float top) {
      indexed.emplace_back(&l, mark, top);
    });
    EXPECT_EQ(indexed, walked);
  }
  // The walk itself: both ends of G4 at 2, G2's inner end as "B".
  std::vector<std::string> marks;
  ends.ForEach(t.run, 2, [&](const FszGbwRec&, const std::string& mark, float) { marks.push_back(mark); });
  EXPECT_EQ(marks, (std::vector<std::string>{"B", "C", "A"}));
}

TEST(ColumnPass, HeightOverFootingsAndOfInclinedColumns) {
  struct Case {
    float level, beamTop, baseTop, dx, dy;
    std::string conc;  // "" when the column is dropped
  } cases[] = {
      {kFszUnsetLevel, -0.5f, kBColumnToTop, 0, 0, "0.50*0.50*3.50"},  // from the ground beam's top
      {0.8f, 0.8f, kBColumnToTop, 0, 0, ""},                            // no height above the beam
      {kFszUnsetLevel, -0.5f, 0.3f, 0, 0, "0.50*0.50*2.70"},            // from the base column's top
      {kFszUnsetLevel, -0.5f, kBColumnToTop, 0.3f, 0.4f, "0.50*0.50*3.55"},  // leaning 0.5 over 2.5
  };
  for (const auto& c : cases) {
    ColumnRun t;
    t.List(2).push_back(Column("C1", 1, 0.5f, 0.5f));
    BColumnLstRec bc;
    bc.Name = "C1";
    bc.BaseTop = c.baseTop;
    bc.MainBarRise = kBColumnToTop;
    t.run.Lists.BColumn[2].push_back(bc);
    FootingLstRec f;
    f.Name = "F1";
    t.run.Lists.Footing.push_back(f);
    t.run.Lists.Girder[1] = {Girder("FG1", 0.4f, 1.0f)};
    t.Plan(1).Members = {Node("F1", 0, 0), Node("", 6, 0)};
    FszGbwRec l = Span("FG1", 0, 1);
    l.TopSt = c.beamTop;
    t.Plan(1).Lines = {l};
    FszMemberRec n = Node("C1", 0, 0, c.level);
    n.DX = c.dx;
    n.DY = c.dy;
    n.Rise = 1.0f;
    t.Plan(2).Members = {n};
    Column_Calc(t.run);
    if (c.conc.empty()) {
      EXPECT_TRUE(t.Blocks().empty());
      continue;
    }
    ASSERT_EQ(t.Blocks().size(), 1u) << c.conc;
    EXPECT_EQ(t.Blocks()[0].Conc.Formula, c.conc);
  }
}

TEST(ColumnPass, MainBarsSortedByWhatStandsBelowAndAbove) {
  struct Case {
    int32_t below, here, above;
    std::map<std::string, int> bars;
  } cases[] = {
      {8, 12, 10, {{"通し主筋", 8}, {"単独主筋", 2}, {"発生主筋", 2}}},
      {10, 8, 6, {{"通し主筋", 6}, {"終了主筋", 2}}},
      // the top of a stack: four corner bars of their own
      {8, 8, 0, {{"終了主筋(４隅）", 4}, {"終了主筋", 4}}},
  };
  for (const auto& c : cases) {
    ColumnRun t(3, 4);
    auto col = [](const std::string& name, int32_t n) {
      auto r = Column(name, 1, 0.6f, 0.6f);
      r.Slots[0] = {3, 0, n, 0, 0, 1, 0};
      return r;
    };
    t.List(2).push_back(col("C2", c.below));
    t.List(3).push_back(col("C3", c.here));
    t.Plan(2).Members = {Node("C2", 0, 0)};
    t.Plan(3).Members = {Node("C3", 0, 0)};
    if (c.above > 0) {
      t.List(4).push_back(col("C4", c.above));
      t.Plan(4).Members = {Node("C4", 0, 0)};
    }
    Column_Calc(t.run);
    ASSERT_EQ(t.Blocks().size(), 1u);
    EXPECT_EQ(t.BarsByName(t.Blocks()[0]), c.bars) << c.below << "/" << c.here << "/" << c.above;
  }
}

TEST(ColumnPass, OneMetreModeCountsTheUpperFloorsExtraBars) {
  ColumnRun t(3, 4);
  t.run.W.Cond.ColumnBarsUp1m = true;
  auto c2 = Column("C2", 1, 0.6f, 0.6f), c3 = c2, c4 = c2;
  c3.Name = "C3";
  c4.Name = "C4";
  c2.Slots[0] = {3, 0, 8, 0, 0, 1, 0};
  c3.Slots[0] = {3, 0, 8, 0, 0, 1, 0};
  c4.Slots[0] = {3, 2, 8, 4, 0, 2, 0};  // 8-D22 and 4-D13 above
  t.List(2) = {c2};
  t.List(3) = {c3};
  t.List(4) = {c4};
  t.Plan(2).Members = {Node("C2", 0, 0)};
  t.Plan(3).Members = {Node("C3", 0, 0)};
  t.Plan(4).Members = {Node("C4", 0, 0)};
  Column_Calc(t.run);
  const MemberBlock& b = t.Blocks()[0];
  std::map<std::string, int> expect{{"通し主筋", 8}, {"上階主筋", 4}};
  EXPECT_EQ(t.BarsByName(b), expect);
  EXPECT_EQ(b.BarRowKind[1], "D13");
  EXPECT_EQ(b.BarRowFormula[1], "0.00+0.00+1");  // extra length, girder depth and the metre
}

TEST(ColumnPass, ThroughBarsLappedAtTheirFoot) {
  ColumnRun t(3, 4);
  auto c2 = Column("C2", 1, 0.6f, 0.6f), c3 = c2, c4 = c2;
  c2.Name = "C2";
  c3.Name = "C3";
  c4.Name = "C4";
  for (auto* c : {&c2, &c3, &c4}) c->Slots[0] = {3, 0, 8, 0, 0, 1, 0};
  t.List(2) = {c2};
  t.List(3) = {c3};
  t.List(4) = {c4};
  t.Plan(2).Members = {Node("C2", 0, 0)};
  t.Plan(3).Members = {Node("C3", 0, 0)};
  t.Plan(4).Members = {Node("C4", 0, 0)};
  Column_Calc(t.run);
  const MemberBlock& b = t.Blocks()[0];
  EXPECT_EQ(b.BarRowName[0], "通し主筋");
  EXPECT_EQ(b.BarRowFormula[0], "0.88+3.00");  // 40d of D22 at the foot
  EXPECT_EQ(b.BarRowProduct[0], "=3.88*8*1");
  EXPECT_EQ(b.BarRowWelds[0], "");
  EXPECT_EQ(b.BarRowName[1], "");
}

// Pattern 2: bars more than 5 mm apart in diameter are lapped, not welded.
TEST(ColumnPass, ThroughBarsWeldedToTheBarsBelowWhereTheDiametersAllow) {
  ColumnRun t(3, 4);
  t.run.RangeData.RebarName[4] = "D19";
  t.run.RangeData.RebarName[5] = "D25";
  t.run.W.Cond.GasJointPattern = 2;
  SetWeldKind(t.run.W.Specs.Tables->At(kShiyoColumn, 0, 0), 4);  // welds from D19
  auto c2 = Column("C2", 1, 0.6f, 0.6f), c3 = c2, c4 = c2;
  c2.Slots[0] = {4, 3, 4, 4, 0, 2, 0};  // 4-D19 and 4-D22 below
  c3.Name = "C3";
  c3.Slots[0] = {5, 0, 8, 0, 0, 1, 0};
  c4.Name = "C4";
  c4.Slots[0] = c3.Slots[0];
  t.List(2) = {c2};
  t.List(3) = {c3};
  t.List(4) = {c4};
  t.Plan(2).Members = {Node("C2", 0, 0)};
  t.Plan(3).Members = {Node("C3", 0, 0)};
  t.Plan(4).Members = {Node("C4", 0, 0)};
  Column_Calc(t.run);
  const MemberBlock& b = t.Blocks()[0];
  EXPECT_EQ(b.BarRowFormula[0], "0.76+3.00");  // over D19: lapped with 40d of D19
  EXPECT_EQ(b.BarRowProduct[0], "=3.76*4*1");
  EXPECT_EQ(b.BarRowWelds[0], "0.00");
  EXPECT_EQ(b.BarRowFormula[1], "3.00");  // over D22: welded, one weld per bar
  EXPECT_EQ(b.BarRowWelds[1], "4.00");
  const ResultRec& r = t.run.W.Lists.ResultRecs[0];
  EXPECT_EQ(t.run.W.GasLabels.Labels[57], "D22/D25");
  EXPECT_EQ(r.Welds[56], "4.00");
}

TEST(ColumnPass, HoopsByPitchAndType) {
  ColumnRun t;
  auto c = Column("C1", 1, 0.4f, 0.4f);
  c.Slots[4] = {1, 2, 100, 0, 1, 2, 0};  // C hoops @100, two kinds
  c.Slots[5] = {1, 0, 100, 0, 1, 1, 0};  // G hoops @100
  c.Slots[7] = {1, 0, 5, 0, 0, 1, 2};    // width ties X: 5 levels of 2
  c.Slots[4].Times = 102;                // ties within the girder depth only
  t.List(2).push_back(c);
  t.run.Lists.Girder[2] = {Girder("G1", 0.3f, 0.6f)};
  t.Plan(2).Members = {Node("C1", 0, 0), Node("", 6, 0)};
  t.Plan(2).Lines = {Span("G1", 0, 1)};
  Column_Calc(t.run);
  const MemberBlock& b = t.Blocks()[0];
  std::map<std::string, int> expect{{"Cフープ(標準)", 25}, {"Gフープ(標準)", 6}, {"巾止筋X", 10}};
  EXPECT_EQ(t.BarsByName(b), expect);
  EXPECT_EQ(b.BarRowProduct[0], "=1.60*13*1");  // 2.4 m clear height: 13 and 12
  EXPECT_EQ(b.BarRowProduct[1], "=1.60*12*1");
}

TEST(ColumnPass, HoopTypesOfTheHoopCode) {
  struct Case {
    int32_t code;
    std::string cName, cFormula, cProduct, cWelds, gName, gWelds;
  } cases[] = {
      {203, "Cフープ(sprl)", "1.60*13+0.96", "=21.76*1*1", "", "Gフープ(溶接1)", "2"},
      {1, "Cフープ(sprl)", "1.60*13+0.96", "=21.76*1*1", "", "Gフープ(標準)", ""},
      {501, "Cフープ(溶接3)", "1.60", "=1.60*10*1", "30", "Gフープ(標準)", ""},
  };
  for (const auto& c : cases) {
    ColumnRun t;
    auto col = Column("C1", 1, 0.4f, 0.4f);
    col.HoopCode = c.code;
    col.Slots[4] = {2, 0, 10, 0, 0, 1, 0};  // ten D13 C hoops
    col.Slots[5] = {2, 0, 3, 0, 0, 1, 0};   // three G hoops: two written
    t.List(2).push_back(col);
    t.Plan(2).Members = {Node("C1", 0, 0)};
    Column_Calc(t.run);
    const MemberBlock& b = t.Blocks()[0];
    EXPECT_EQ(b.BarRowName[0], c.cName) << c.code;
    EXPECT_EQ(b.BarRowFormula[0], c.cFormula) << c.code;
    EXPECT_EQ(b.BarRowProduct[0], c.cProduct) << c.code;
    EXPECT_EQ(b.BarRowWelds[0], c.cWelds) << c.code;
    EXPECT_EQ(b.BarRowName[1], c.gName) << c.code;
    EXPECT_EQ(b.BarRowProduct[1], "=1.60*2*1") << c.code;
    EXPECT_EQ(b.BarRowWelds[1], c.gWelds) << c.code;
  }
}

TEST(ColumnPass, FoundationAndEmptyFloorsCalculateNothing) {
  for (int32_t floor : {1, 3}) {
    ColumnRun t(floor, 4);
    t.List(2).push_back(Column("C1", 1, 0.5f, 0.5f));
    t.Plan(1).Members = {Node("C1", 0, 0)};
    t.Plan(2).Members = {Node("C1", 0, 0)};
    Column_Calc(t.run);
    EXPECT_TRUE(t.Blocks().empty()) << floor;
    EXPECT_TRUE(std::filesystem::exists(t.run.Work / ResultFileName("C-Level1_", floor)));
  }
}

// The column's eccentricity measured from its face needs the column's own
// size on its floor: with it the column's centre lies over the footing.
TEST(ColumnPass, FaceEccentricityUsesTheColumnsSizeOnItsFloor) {
  ColumnRun t;
  auto c = Column("C1", 1, 0.8f, 0.8f);
  c.Slots[0] = {3, 0, 4, 0, 0, 1, 0};
  t.List(2).push_back(c);
  FootingLstRec f;
  f.Name = "F1";
  f.ShapeType = 1;
  f.SizeX = f.SizeY = 2.0f;
  t.run.Lists.Footing.push_back(f);
  t.Plan(1).Members = {Node("F1", 0, 0)};
  FszMemberRec n = Node("C1", 1.45f, 0);
  n.EccModeX = 2;  // the face at the node, the column towards the footing
  n.EccX = 0;
  t.Plan(2).Members = {n};
  Column_Calc(t.run);
  ASSERT_EQ(t.Blocks().size(), 1u);
  const MemberBlock& b = t.Blocks()[0];
  EXPECT_EQ(b.BarRowName[0], "単独主筋(４隅）");
  EXPECT_EQ(b.BarRowFormula[0], "3.00+0.00+0.88*1");  // standing on the footing: no lap prefix
}

TEST(ColumnPass, BarRowsBeyondTheBlockAreDroppedWithOneNotice) {
  test::TempHome home;
  test::ScriptedUserIO io;
  CalcRun run;
  run.W.Range = &run.RangeData;
  run.W.Work.MemberName = "C9";
  MemberBlock b;
  BarRowSink sink(run, b);
  for (int i = 0; i < 105; ++i) sink.Put("Cフープ", "D10", "1.00", {"1", "1"}, "");
  EXPECT_EQ(run.W.Work.BarLineCount, 101);
  EXPECT_EQ(b.BarRowQty[100], "1.00");
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_THAT(io.shown[0].text, HasSubstr("C9"));
}

}  // namespace
}  // namespace vorb
