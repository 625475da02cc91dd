/*
 * Tests for Footing_Calc, the pass that turns footing placements into concrete, formwork,
 * earthwork and rebar figures. FootingRun builds a CalcRun in a temporary home for the footing
 * part on floor 1 of 2, with rebar names, footing spec values, the example footing F1 and a column
 * C1 on floor 2. Each test places nodes with Place, or writes ground-beam span records with
 * WriteNBaseFile for strip footings, then runs Footing_Calc. It then checks the MemberBlocks left
 * in the run, or the level-2 records read back from the work folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/frames/FootingPass.h"
#include "calc/basis/NBaseData.h"
#include "specs/ShiyoData.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Only name and position are set; every other field keeps the NewFszNode defaults, including the
// node state that makes it count as a placement.
FszMemberRec Node(const std::string& name, float x, float y) {
  FszMemberRec n = NewFszNode();
  n.Name = name;
  n.X = x;
  n.Y = y;
  return n;
}

// The footing of the worked example: 2.0 × 2.0, base 0.5, slope 0.3, bottom
// 1.2 below SL, gravel 0.1 and blinding 0.05, all three quantities on.
FootingLstRec ExampleFooting() {
  FootingLstRec f;
  f.Name = "F1";
  f.ShapeType = 1;
  f.SizeX = f.SizeY = 2.0f;
  f.BaseHeight = 0.5f;
  f.SlopeHeight = 0.3f;
  f.SLToBaseBottom = -1.2f;
  f.GravelThick = 0.1f;
  f.LeanConcThick = 0.05f;
  f.CalCon = f.CalKata = f.CalDo = 1;
  // horizontal base bars: 10 D13; vertical base bars: two kinds by pitch
  f.Slots[0] = {2, 0, 10, 0, 0, 1, 0};
  // Judged by the rows expected in BaseBarsWithHooksAndCountsByPitch, rebar indexes 2 (D13) and 1
  // (D10) are the two kinds, and a pitch of 334 over 2.00 m gives 7 bars, split 4 and 3.
  f.Slots[1] = {2, 1, 334, 0, 1, 2, 0};
  return f;
}

// Members are built in declaration order, so the temporary home exists before the constructor
// takes run.Work from it, and run is destroyed before the home it points into.
struct FootingRun {
  test::TempHome home;
  test::ScriptedUserIO io;
  CalcRun run;

  FootingRun() {
    run.Work = home.Sub("Tmp");
    run.W.PartIndex = kPartFooting;
    run.W.FloorIndex = 1;
    run.W.FloorCount = 2;
    run.W.Range = &run.RangeData;
    run.RangeData.RebarName[1] = "D10";
    run.RangeData.RebarName[2] = "D13";
    run.RangeData.RebarName[4] = "D19";
    run.W.Cond.YoboriPattern = 3;
    ShiyoGradeRec& g0 = run.W.Specs.Tables->At(kShiyoFooting, 0, 0);
    SetSpecReal(g0, 28, 0.1f);  // blinding extension
    SetSpecReal(g0, 32, 0.1f);  // gravel extension
    SetSpecText(g0, 22, "10d");  // hook
    SetSpecText(g0, 16, "40d");  // joint
    SetWeldKind(g0, 4);          // welds from D19
    SetSpecFlag(g0, 76, 1);      // hooks on the horizontal base bars only
    // The 0.05 thickening on each side turns the 0.5 m column into the 0.60 m top that the slope
    // formulas below use.
    SetSpecReal(run.W.Specs.Tables->At(kShiyoBColumn, 0, 0), 28, 0.05f);  // column thickening
    run.Lists.Footing.push_back(ExampleFooting());
    ColumnLstRec c;
    c.Name = "C1";
    c.SizeX = c.SizeY = 0.5f;  // 0.6 with the thickening
    run.Lists.Column[2].push_back(c);
  }
  // Floor 1 holds the footing placements, and floor 2 holds the columns that stand on them.
  void Place(int32_t floor, const FszMemberRec& n) { run.Plans[static_cast<size_t>(floor)].Members.push_back(n); }
  std::string Level1() { return DumpResultFile(run.Work, ResultFileName(Level1Prefix(kPartFooting), 1)); }
  // Only the first level-2 prefix of the footing part is read; the member records and the junction
  // records both come from it.
  std::vector<Level2Rec> Level2() {
    return ReadResultList<Level2Rec>(run.Work, ResultFileName(Level2Prefixes(kPartFooting)[0], 1));
  }
};

// Concrete: 2.00*2.00*0.50 = 2.00, plus the frustum ((2*2.00+0.60)*2.00+(2*0.60+2.00)*0.60)*0.30/6
// = 0.556, gives 2.56. Formwork: 4.00, plus 2*(2.00+0.60)/2*0.76*2 = 3.95. The 0.76 is
// √(0.70²+0.30²), the slant over a run of (2.00−0.60)/2. The level-2 totals are three times these:
// 7.68 and 23.85.
TEST(FootingPass, IsolatedFootingConcreteFormworkAndBreakdowns) {
  FootingRun t;
  for (float x : {0.0f, 6.0f, 12.0f}) {
    t.Place(1, Node("F1", x, 0));
    t.Place(2, Node("C1", x, 0.005f));
  }
  t.Place(1, Node("F1", 20, 0));
  // This fourth F1 is therefore left out, which is why three blocks are expected rather than four.
  t.run.Plans[1].Members.back().NodeState = -1;  // no node: never a placement
  Footing_Calc(t.run);

  const auto& blocks = t.run.W.Lists.MemberBlocks;
  ASSERT_EQ(blocks.size(), 3u);
  const MemberBlock& b = blocks[0];
  EXPECT_EQ(b.Conc.Formula, "2.00*2.00*0.50+0.56");
  EXPECT_EQ(b.Conc.Product, "=2.56*1");
  EXPECT_EQ(b.Conc.Qty, "2.56");
  EXPECT_EQ(b.Form.Formula, "(2.00*2+2.00*2)*0.50+3.95");
  EXPECT_EQ(b.Form.Qty, "7.95");
  EXPECT_EQ(b.Memo, "0  ベース底  -1.20 m    ");
  auto subs = ReadResultList<SubLine>(t.run.Work, ResultFileName(SubPrefix(kPartFooting), 1));
  ASSERT_EQ(subs.size(), 3u);
  EXPECT_EQ(subs[0].Text1, "2.00*2.00*0.50A((2*2.00+0.60)*2.00+B(2*0.60+2.00)*0.60)*0.30/6");
  EXPECT_EQ(subs[0].Text2, "(2.00*2+2.00*2)*0.50A(2.00+0.60)/2*0.76*2+B(2.00+0.60)/2*0.76*2");

  auto l2 = t.Level2();
  ASSERT_EQ(l2.size(), 3u);  // F1, then the two junction records
  EXPECT_EQ(l2[0].MemberName, "F1");
  EXPECT_EQ(l2[0].MemberCount, 3);
  EXPECT_EQ(l2[0].Concrete[0], "7.68");
  EXPECT_EQ(l2[0].Formwork[0], "23.85");
}

// The run of each slope is (size − 0.60 thickened column)/2, which is 1.0 m for a 2.6 m footing.
// Whether slope formwork is added depends on the height over that run. In the 0.6 m case the run
// is zero, and the four vertical faces add 4*0.60*0.20 = 0.48.
TEST(FootingPass, SlopeFormworkOnlyOnSteepFaces) {
  struct Case {
    float x, y, hs, column;
    std::string formwork;
  } cases[] = {
      {2.6f, 2.6f, 0.25f, 0.5f, "(2.60*2+2.60*2)*0.50"},       // 0.25 over 1.0: flat
      {2.6f, 2.6f, 0.4f, 0.5f, "(2.60*2+2.60*2)*0.50+6.91"},   // 0.4 over 1.0: both faces
      {2.6f, 2.6f, 0.0f, 0.5f, "(2.60*2+2.60*2)*0.50"},        // no slope at all
      {0.6f, 0.6f, 0.2f, 0.5f, "(0.60*2+0.60*2)*0.50+0.48"},   // run 0: a vertical face
  };
  for (const auto& c : cases) {
    FootingRun t;
    auto& f = t.run.Lists.Footing[0];
    f.SizeX = c.x;
    f.SizeY = c.y;
    f.SlopeHeight = c.hs;
    t.Place(1, Node("F1", 0, 0));
    t.Place(2, Node("C1", 0, 0));
    Footing_Calc(t.run);
    ASSERT_EQ(t.run.W.Lists.MemberBlocks.size(), 1u);
    EXPECT_EQ(t.run.W.Lists.MemberBlocks[0].Form.Formula, c.formwork) << c.hs;
    // With no slope, the concrete is only the base prism.
    if (c.hs == 0) {
      EXPECT_EQ(t.run.W.Lists.MemberBlocks[0].Conc.Formula, "2.60*2.60*0.50");
    }
  }
}

// CutSize is 0.2 on every corner and there is no slope. Shape 2 cuts four triangles of 0.2*0.2/2
// (0.08 in all) and swaps 4*0.40 = 1.60 of edge for 4*0.2√2 = 1.13 of hypotenuse. Shape 3 cuts
// square notches of 0.16 in all, with the perimeter unchanged. Shape 5, with equal parallel sides,
// is (2.00+2.00)/2*1.50.
TEST(FootingPass, CutCornerAndTrapezoidShapes) {
  struct Case {
    int32_t shape;
    float y, z;
    std::string conc, form;
  } cases[] = {
      {2, 2.0f, 0, "(2.00*2.00-0.08)*0.50", "(2.00*2+2.00*2-1.60+1.13)*0.50"},  // triangles cut off
      {3, 2.0f, 0, "(2.00*2.00-0.16)*0.50", "(2.00*2+2.00*2)*0.50"},            // rectangular notches
      {5, 1.5f, 2.0f, "4.00/2*1.50*0.50", "(2.00+1.50+2.00+1.50)*0.50"},       // X = Z: a rectangle
  };
  for (const auto& c : cases) {
    FootingRun t;
    auto& f = t.run.Lists.Footing[0];
    f.ShapeType = c.shape;
    f.SizeY = c.y;
    f.SizeZ = c.z;
    f.SlopeHeight = 0;
    f.CutSize.fill(0.2f);
    t.Place(1, Node("F1", 0, 0));
    Footing_Calc(t.run);
    const MemberBlock& b = t.run.W.Lists.MemberBlocks[0];
    EXPECT_EQ(b.Conc.Formula, c.conc) << c.shape;
    EXPECT_EQ(b.Form.Formula, c.form) << c.shape;
  }
}

TEST(FootingPass, ContinuousFootingEarthwork) {
  struct Case {
    float go;
    std::string dig, surplus;
  } cases[] = {
      // ground in the slope: the base and the buried trapezoid of the slope
      {0.1f, "(0.80+0.50*2)*10.50*0.40", "0.00+0.00+0.00+(0.24+0.07)*10.00+0.00"},
      // wholly below ground, with half the ground beam buried
      {-0.5f, "(0.80+0.50*2)*10.50*1.00", "0.00+0.00+0.00+3.60+1.00"},
  };
  for (const auto& c : cases) {
    FootingRun t;
    // The example footing is removed, so the only block comes from the span record of F2.
    t.run.Lists.Footing.clear();
    FootingLstRec strip;
    strip.Name = "F2";
    strip.ShapeType = 1;
    strip.SizeX = 0.8f;
    strip.BaseHeight = 0.3f;
    strip.SlopeHeight = 0.2f;
    strip.CalCon = strip.CalKata = strip.CalDo = 1;
    t.run.Lists.Footing.push_back(strip);
    NBaseRec span;
    span.Name = "F2";
    span.Length = 10.0f;
    span.BarLength = 10.4f;
    span.BeamWidth = 0.4f;
    span.BeamDepth = 1.0f;
    span.LevelOffset = c.go;
    span.BeamVolume = 2.0f;
    span.DigLength = 10.5f;
    WriteNBaseFile(t.run.Work, {span});
    Footing_Calc(t.run);
    ASSERT_EQ(t.run.W.Lists.MemberBlocks.size(), 1u);
    const MemberBlock& b = t.run.W.Lists.MemberBlocks[0];
    EXPECT_EQ(b.Earth[5].Formula, c.dig) << c.go;
    EXPECT_EQ(b.Earth[9].Formula, c.surplus) << c.go;
    // The ground-balance group is always written as the dig quantity minus the surplus quantity,
    // using the rounded texts.
    EXPECT_EQ(b.Earth[8].Formula, b.Earth[5].Qty + "-" + b.Earth[9].Qty);
  }
}

// Earth mode 0 keeps dig and surplus, 1 keeps the surplus only, and 2 keeps neither. The dig depth
// is 1.35: 1.20 to the bottom plus 0.05 blinding and 0.10 gravel, over (2.00+0.50*2)² = 12.15. The
// surplus is gravel 2.20²*0.10 = 0.48, plus blinding 0.24, plus concrete 2.56, giving 3.28.
TEST(FootingPass, EarthworkOfTheExampleAndTheEarthModes) {
  struct Case {
    int32_t mode;
    bool dig, surplus;
  } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}};
  for (const auto& c : cases) {
    FootingRun t;
    t.run.W.Cond.EarthMode = c.mode;
    t.Place(1, Node("F1", 0, 0));
    t.Place(2, Node("C1", 0, 0));
    Footing_Calc(t.run);
    const MemberBlock& b = t.run.W.Lists.MemberBlocks[0];
    EXPECT_EQ(b.Earth[0].Qty, "0.24");  // 捨コン 2.20*2.20*0.050
    EXPECT_EQ(b.Earth[2].Qty, "0.48");  // 地業
    EXPECT_EQ(b.Earth[1].Qty, "");      // blinding formwork not asked for
    if (c.dig) {
      EXPECT_EQ(b.Earth[5].Formula, "(2.00+0.50*2)*(2.00+0.50*2)*1.35");
      EXPECT_EQ(b.Earth[5].Qty, "12.15");
      EXPECT_EQ(b.Earth[8].Formula, "12.15-3.28");
      EXPECT_EQ(b.Earth[8].Qty, "8.87");
    } else {
      EXPECT_EQ(b.Earth[5].Qty, "");
      EXPECT_EQ(b.Earth[8].Qty, "");
    }
    if (c.surplus) {
      EXPECT_EQ(b.Earth[9].Formula, "0.00+0.48+0.24+2.56");
      EXPECT_EQ(b.Earth[9].Product, "=3.28*1");
      EXPECT_EQ(b.Earth[9].Qty, "3.28");
    } else {
      EXPECT_EQ(b.Earth[9].Qty, "");
    }
    // The level-2 earthwork total is "0.00" rather than empty when the surplus is off.
    EXPECT_EQ(t.Level2()[0].Earthwork[9], c.surplus ? "3.28" : "0.00");
  }
}

TEST(FootingPass, GroundInsideTheFootingAndAboveIt) {
  struct Case {
    float bottom;  // footing bottom below SL (GL 0)
    int layers;    // 0: no layers
    size_t group;
    std::string formula;
  } cases[] = {
      // ground in the slope: layers, the base, the buried frustum
      {-0.65f, 1, 9, "0.00+0.48+0.24+2.00+0.41"},
      // ground in the base, no layers: the base's share by height
      {-0.25f, 0, 9, "0.00+0.00+0.00+1.00"},
      // bottom above the ground: fill widened by the gravel extension
      {0.5f, 1, 6, "(2.00+0.10*2)*(2.00+0.10*2)*0.35"},
  };
  for (const auto& c : cases) {
    FootingRun t;
    auto& f = t.run.Lists.Footing[0];
    f.SLToBaseBottom = c.bottom;
    // Clearing both thicknesses is what makes the first three surplus terms 0.00 in the no-layers
    // case.
    if (c.layers == 0) f.GravelThick = f.LeanConcThick = 0;
    t.Place(1, Node("F1", 0, 0));
    t.Place(2, Node("C1", 0, 0));
    Footing_Calc(t.run);
    const MemberBlock& b = t.run.W.Lists.MemberBlocks[0];
    // In the last case the bottom sits at +0.50 on its 0.15 m of layers. The fill therefore runs
    // from ground up to 0.35 over 2.20², and no dig or surplus is written.
    EXPECT_EQ(b.Earth[c.group].Formula, c.formula) << c.bottom;
    if (c.group == 6) {
      EXPECT_EQ(b.Earth[5].Qty, "");
      EXPECT_EQ(b.Earth[9].Qty, "");
    }
  }
}

TEST(FootingPass, EarthworkOffAndBlindingFormworkOn) {
  FootingRun t;
  t.run.Lists.Footing[0].CalDo = 0;
  t.run.W.Cond.SuteconFormwork = 1;
  t.Place(1, Node("F1", 0, 0));
  Footing_Calc(t.run);
  const MemberBlock& b = t.run.W.Lists.MemberBlocks[0];
  // With CalDo off, groups 5 to 9 stay empty, while the blinding quantities are still figured.
  for (size_t g : {5u, 6u, 7u, 8u, 9u}) EXPECT_EQ(b.Earth[g].Qty, "") << g;
  // The blinding formwork is the perimeter of the widened 2.20 m blinding, 4*2.20 = 8.80, with no
  // height factor.
  EXPECT_EQ(b.Earth[1].Formula, "2.20*2+2.20*2");
  EXPECT_EQ(b.Earth[1].Qty, "8.80");

  FootingRun bare;  // no blinding: no blinding formwork either
  // With no blinding thickness, the formwork request has nothing to apply to.
  bare.run.Lists.Footing[0].LeanConcThick = 0;
  bare.run.W.Cond.SuteconFormwork = 1;
  bare.Place(1, Node("F1", 0, 0));
  Footing_Calc(bare.run);
  EXPECT_EQ(bare.run.W.Lists.MemberBlocks[0].Earth[1].Qty, "");
}

// Only the horizontal base bars get hooks, because spec flag 76 is set; each hook is 10d of D13 =
// 0.13 at both ends, so 2.26*10 = 22.60. The level-2 D13 total is 22.60+8.00 = 30.60, and D10 gets
// the 6.00 of the second kind.
TEST(FootingPass, BaseBarsWithHooksAndCountsByPitch) {
  FootingRun t;
  t.Place(1, Node("F1", 0, 0));
  t.Place(2, Node("C1", 0, 0));
  Footing_Calc(t.run);
  const MemberBlock& b = t.run.W.Lists.MemberBlocks[0];
  struct Row {
    std::string name, kind, formula, product, qty;
  } rows[] = {
      {"横ベース筋", "D13", "2.00+0.13*2", "=2.26*10*1", "22.60"},
      {"縦ベース筋", "D13", "2.00", "=2.00*4*1", "8.00"},  // 7 by pitch: 4 of the first kind
      {"縦ベース筋", "D10", "2.00", "=2.00*3*1", "6.00"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(b.BarRowName[i], rows[i].name) << i;
    EXPECT_EQ(b.BarRowKind[i], rows[i].kind) << i;
    EXPECT_EQ(b.BarRowFormula[i], rows[i].formula) << i;
    EXPECT_EQ(b.BarRowProduct[i], rows[i].product) << i;
    EXPECT_EQ(b.BarRowQty[i], rows[i].qty) << i;
    EXPECT_EQ(b.BarRowWelds[i], "") << i;
  }
  EXPECT_EQ(b.BarRowName[3], "");
  auto l2 = t.Level2();
  EXPECT_EQ(l2[0].Rebar[1], "30.60");  // D13
  EXPECT_EQ(l2[0].Rebar[0], "6.00");   // D10
}

TEST(FootingPass, SkirtBarsRunOverTheSlope) {
  FootingRun t;
  auto& f = t.run.Lists.Footing[0];
  // Clearing all slots leaves only the skirt, diagonal and hoop bars, so they take rows 0 to 2.
  f.Slots = {};
  f.Slots[2] = {2, 0, 4, 0, 0, 1, 0};  // horizontal skirt
  f.Slots[4] = {1, 0, 2, 0, 0, 1, 0};  // diagonal
  f.Slots[5] = {1, 0, 3, 0, 0, 1, 0};  // hoop
  t.Place(1, Node("F1", 0, 0));
  t.Place(2, Node("C1", 0, 0));
  Footing_Calc(t.run);
  const MemberBlock& b = t.run.W.Lists.MemberBlocks[0];
  // 0.60 + 2·√(0.70² + 0.30²)
  EXPECT_EQ(b.BarRowFormula[0], "0.50*2+2.12");
  EXPECT_EQ(b.BarRowName[1], "ダイヤ筋");
  // 2.83 is the diagonal of the 2.00 m square, 2.00*√2.
  EXPECT_EQ(b.BarRowFormula[1], "2.83");
  EXPECT_EQ(b.BarRowName[2], "フープ筋");
  // The hoop runs the 8.00 m perimeter, plus one lap of 40d of D10 = 0.40.
  EXPECT_EQ(b.BarRowFormula[2], "8.00+0.40*1");  // one lap in 8 m of D10
}

// The strip's section is 0.80*0.30 = 0.24 per metre over the 12.00 m span, with formwork on both
// sides. The distribution bars take the span's bar length of 12.50 plus a 40d lap of D13 (0.52) at
// each end. The span naming F9 matches no footing, so it yields no block and no level-2 record.
TEST(FootingPass, ContinuousFootingsUnderGroundBeamSpans) {
  FootingRun t;
  FootingLstRec strip;
  strip.Name = "F2";
  strip.ShapeType = 3;  // a strip is computed as a rectangle whatever its shape
  strip.SizeX = 0.8f;
  strip.BaseHeight = 0.3f;
  strip.CalCon = strip.CalKata = 1;
  strip.Slots[1] = {2, 0, 5, 0, 0, 1, 0};  // 配力筋 D13
  strip.Slots[4] = {2, 0, 5, 0, 0, 1, 0};  // diagonal: none in a strip
  t.run.Lists.Footing.push_back(strip);
  NBaseRec span;
  span.Name = "F2";
  span.Length = 12.0f;
  span.BarLength = 12.5f;
  span.BeamWidth = 0.4f;
  span.Label = "X1-X3";
  NBaseRec unknown = span;
  unknown.Name = "F9";  // no such footing: left out
  WriteNBaseFile(t.run.Work, {unknown, span});
  Footing_Calc(t.run);
  ASSERT_EQ(t.run.W.Lists.MemberBlocks.size(), 1u);
  const MemberBlock& b = t.run.W.Lists.MemberBlocks[0];
  EXPECT_EQ(b.Name, "F2");
  EXPECT_EQ(b.Conc.Formula, "0.24*12.00");
  EXPECT_EQ(b.Form.Formula, "(0.30+0)*12.00*2");
  EXPECT_EQ(b.Memo, "(布基礎) X1-X3  ベース底  -0.30 m    ");
  EXPECT_EQ(b.BarRowName[0], "配力筋");
  EXPECT_EQ(b.BarRowFormula[0], "12.50+0.52*2");
  EXPECT_EQ(b.BarRowWelds[0], "");
  EXPECT_EQ(b.BarRowName[1], "");
  EXPECT_TRUE(t.run.ContinuousFooting);
  auto l2 = t.Level2();
  for (const auto& r : l2) EXPECT_NE(r.MemberName, "F9");
}

// No placements are made, yet both junction records are still written. They use member count 99999
// and the names 梁接続 and 壁接続.
TEST(FootingPass, JunctionRecordsAlwaysEnd) {
  FootingRun t;
  t.run.JunctionFooting[2] = 0.35f;
  // The wall junction therefore reports 0.00 formwork.
  t.run.JunctionWall[0] = -1.0f;  // a negative value counts as none
  Footing_Calc(t.run);
  auto l2 = t.Level2();
  ASSERT_EQ(l2.size(), 2u);
  EXPECT_EQ(l2[0].MemberName, "梁接続");
  EXPECT_EQ(l2[0].MemberCount, 99999);
  // Formwork of the footing that the ground beam hides, not concrete.
  EXPECT_EQ(l2[0].Formwork[2], "-0.35");
  EXPECT_EQ(l2[0].Formwork[1], "0.00");
  EXPECT_EQ(l2[0].Concrete[2], "0.00");
  EXPECT_EQ(l2[1].MemberName, "壁接続");
  EXPECT_EQ(l2[1].Formwork[0], "0.00");
}

}  // namespace
}  // namespace vorb
