/*
 * Tests the calculation toolkit's pure helpers. They cover how numbers are rounded up and written
 * into figures and quantity sums, and how formula texts are evaluated with variables and brackets.
 * They also cover which member dimensions replace which letters, and how added concrete and bar
 * items produce formula, product, quantity, laps and welds. Further tests cover the row limit of a
 * member block, excavation widths, joint counts, girder run numbering, routing by name prefix,
 * lookup tables, the arc rise, and the text dump of result files. Only ResultFilesDumpAsText
 * touches the disk, through a temporary home.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Rebar kinds are indexed from 1. Kind 5 is left empty to test a missing diameter, and kind 6
// repeats D13 to test which equal entry a lookup returns.
RangeMaxRec Range() {
  RangeMaxRec r;
  r.RebarName[1] = "D10";
  r.RebarName[2] = "D13";
  r.RebarName[3] = "D16";
  r.RebarName[4] = "D25";
  r.RebarName[5] = "";
  r.RebarName[6] = "D13";  // a second kind of the same name
  return r;
}

// MakeFigure rounds the value away from zero to two decimals and writes it with the counts as
// "=value*count...". Qty is that product evaluated and written with two decimals. For example,
// 12.345 becomes 12.35, and 12.35 * 10 * 3 = 370.50.
TEST(CalcKit, FiguresAreTheValueRoundedUpTimesTheCounts) {
  TFormula f;
  struct Case {
    double value;
    std::vector<std::string> counts;
    std::string product, qty;
  } cases[] = {
      {1.0, {"2"}, "=1.00*2", "2.00"},
      {1.0048, {"3"}, "=1.00*3", "3.00"},   // within the half: no rounding up
      {1.00495, {"1"}, "=1.01*1", "1.01"},  // beyond it, though nearer 1.00: rounded up
      {1.005, {"1"}, "=1.01*1", "1.01"},
      {2.999, {"16", "2"}, "=3.00*16*2", "96.00"},
      {-1.234, {"1"}, "=-1.23*1", "-1.23"},
      {-1.23495, {"2"}, "=-1.24*2", "-2.48"},
      {0.00004, {"5"}, "=0.00*5", "0.00"},
      {12.345, {"10", "3"}, "=12.35*10*3", "370.50"},
  };
  for (const auto& c : cases) {
    Figure fig;
    if (c.counts.size() == 1)
      fig = MakeFigure(f, c.value, {c.counts[0]});
    else
      fig = MakeFigure(f, c.value, {c.counts[0], c.counts[1]});
    EXPECT_EQ(fig.Product, c.product) << c.value;
    EXPECT_EQ(fig.Qty, c.qty) << c.value;
  }
  // A product longer than 20 characters is evaluated as cut.
  Figure cut = MakeFigure(f, 1.0, {"1234567890", "12345"});
  EXPECT_EQ(cut.Product, "=1.00*1234567890*123");
}

// CountText writes whole numbers without decimals and fractions with three decimals. A value as
// near as 1.0004 counts as whole. AddQtyTexts treats an empty text as 0, accepts a leading space
// or plus sign, and writes the sum with two decimals, so 0.333 + 0.333 gives 0.67.
TEST(CalcKit, CountsAndSumsAreReformatted) {
  struct Count {
    double n;
    std::string text;
  } counts[] = {{16, "16"}, {2.5, "2.500"}, {0, "0"}, {1.0004, "1"}, {2.0625, "2.063"}};
  for (const auto& c : counts) EXPECT_EQ(CountText(c.n), c.text) << c.n;

  struct Sum {
    std::string a, b, sum;
  } sums[] = {{"", "1.25", "1.25"},   {"", "", "0.00"},       {"0.333", "0.333", "0.67"},
              {"2.50", "-2.50", "0.00"}, {" 1.00", "+2.00", "3.00"}, {"10.004", "0", "10.00"}};
  for (const auto& s : sums) EXPECT_EQ(AddQtyTexts(s.a, s.b), s.sum) << s.a << " + " << s.b;
}

// Each CalcError message must quote the text that failed. In the bracket case, the inner (1-1) has
// already been replaced by 0.00000 when the division fails, so the quoted text is "3/0.00000".
TEST(CalcKit, UncalculableTextsRaiseErrorsNamingTheText) {
  TFormula f;
  struct Case {
    std::function<void()> run;
    std::string named;
  } cases[] = {
      {[&] { EvalFormula(f, "1/0"); }, "1/0"},
      {[&] { EvalBracketFormula(f, "2*(3/(1-1))"); }, "3/0.00000"},
      {[&] { AddQtyTexts("1.00", "1,5"); }, "1,5"},
      {[&] { NumberOfText("12m"); }, "12m"},
      {[&] { YoboriWidth(4, "abc", 1.0f); }, "abc"},
  };
  for (const auto& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.named << " gave no error";
    } catch (const CalcError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
  // A syntax error is no exception: the component leaves 0.
  EXPECT_EQ(EvalFormula(f, "2*"), 0.0);
}

// Texts evaluated again and again, with the variables changing between
// them and errors among them: each value is the one of its own text and the
// variables of the moment; an error is raised every time.
TEST(CalcKit, RepeatedFormulaTextsKeepTheirOwnValues) {
  // L and l are reset before every step. Each expected value depends only on that step's text and
  // variables, whatever was evaluated before it.
  TFormula f;
  struct Step {
    const char* text;
    double l;  // the value of L and l
    double value;
  } steps[] = {
      {"6.00*2*1", 1, 12},  {"L*2", 1, 2},        {"6.00*2*1", 3, 12}, {"L*2", 3, 6},
      {"2*", 3, 0},         {"(1+2)*3", 3, 9},    {"2*", 1, 0},        {"(1+2)*3", 5, 9},
      {"6.00*2*1", 5, 12},  {"l+6.00*2*1", 5, 17},
  };
  for (const Step& s : steps) {
    f.SetVar("L", s.l);
    f.SetVar("l", s.l);
    EXPECT_DOUBLE_EQ(EvalFormula(f, s.text), s.value) << s.text << " with L=" << s.l;
  }
  // A division by zero raises an error on every evaluation, including a repeat of the same text.
  for (int i = 0; i < 2; ++i) EXPECT_THROW(EvalFormula(f, "6/0"), CalcError);
}

// Which letters are replaced depends on the part. Replaced values are written with two decimals,
// and SpanLength is rounded up before it is written. Letters that a part does not use stay as they
// are, as C does for a base column and L does for a footing.
TEST(CalcKit, MemberDimensionsGoIntoTheLettersOfTheirPart) {
  MemberVars v;
  v.MemberHeight = 3.2f;
  v.TopGirderDepth = 0.7f;
  v.SpanLength = 6.00495f;  // rounded up to 6.01, though nearer 6.00
  v.WallHeight = 2.5f;
  v.SlabSideS = 4.0f;
  v.SlabSideL = 5.5f;
  struct Case {
    int32_t part;
    std::string in, out;
  } cases[] = {
      {kPartColumn, "L*2+l", "3.20*2+3.20"},
      {kPartColumn, "C+g", "2.50+0.70"},
      {kPartBaseColumn, "L+C", "3.20+C"},
      {kPartGirder, "L/2", "6.01/2"},
      {kPartSlab, "S*L", "4.00*5.50"},
      {kPartPressureSlab, "s+l", "4.00+5.50"},
      {kPartWall, "W*H-w", "6.01*2.50-6.01"},
      {kPartFooting, "L*2", "L*2"},
      {kPartMisc1, "L", "L"},
  };
  for (const auto& c : cases) EXPECT_EQ(SubstMemberVars(c.in, c.part, v), c.out) << c.part << " " << c.in;
}

TEST(CalcKit, BracketsAreEvaluatedFromTheInnermostOut) {
  TFormula f;
  struct Case {
    std::string text;
    float value;
  } cases[] = {{"5-(2-3)", 6.0f}, {"(1+2)*(3+4)", 21.0f}, {"2*((1+1)*3)", 12.0f},
               {"-(2-3)", 1.0f},  {"(4.00*0.5)*2", 4.0f},  {"7", 7.0f}};
  for (const auto& c : cases) EXPECT_NEAR(EvalBracketFormula(f, c.text), c.value, 1e-5) << c.text;
}

// The concrete formula is "(expr)*count", with the count reformatted by CountText. The product is
// that value times MemberCount: (4.00*0.5)*2 = 4.00, and 4.00 * 3 = 12.00. An empty expression
// leaves the slot blank. Kind 0 is still calculated here: (1.5) * 2.5 * 3 = 11.25.
TEST(CalcKit, AddedConcreteItemsCarryFormulaProductAndQuantity) {
  TFormula f;
  AddContext c;
  c.Part = kPartGirder;
  c.MemberCount = 3;
  c.Vars.SpanLength = 4.0f;
  AddItems items;
  items[0] = {"L*0.5", "2", 7, "増打ち"};
  items[2] = {"", "5", 1, "empty"};
  items[3] = {"1.5", "2.5", 0, ""};
  QuantityGroup g;
  CalcAddQuantityItems(f, c, items, g);
  EXPECT_EQ(g.AddFormula[0], "(4.00*0.5)*2");
  EXPECT_EQ(g.AddProduct[0], "=4.00*3");
  EXPECT_EQ(g.AddQty[0], "12.00");
  EXPECT_EQ(g.AddKind[0], 7);
  EXPECT_EQ(g.AddName[0], "増打ち");
  EXPECT_EQ(g.AddFormula[2], "");
  EXPECT_EQ(g.AddQty[2], "");
  EXPECT_EQ(g.AddFormula[3], "(1.5)*2.500");
  EXPECT_EQ(g.AddQty[3], "11.25");
}

// The callback maps the item's kind to a grade slot. Slot 1 laps at 35d, and slot 2 laps at 35d
// but welds from kind 3 on. Diameters come from the Range table, so kind 2 is D13 and kind 4 is
// D25.
TEST(CalcKit, AddedBarItemsCountDiametersJointsAndWelds) {
  RangeMaxRec range = Range();
  range.JointFlags[0] = 1;  // column items naming L get laps
  TFormula f;
  AddContext c;
  c.Range = &range;
  c.Part = kPartColumn;
  c.MemberCount = 1;
  c.Vars.MemberHeight = 3.1f;
  c.GradeJoint[1] = "35d";
  c.GradeWeldFrom[2] = 3;  // slot 2 welds from D16
  c.GradeJoint[2] = "35d";
  struct Case {
    AddItem item;
    int32_t slot;
    std::string formula, product, qty, welds;
  } cases[] = {
      // 40d is 40 diameters of D13 and stays written as 40d.
      {{"40d", "2", 2, "定着"}, 1, "40d", "=0.52*2*1", "1.04", ""},
      // A count naming the height is rounded up: 3.10/0.2 = 15.5 gives 16.
      {{"0.5", "L/0.2", 2, "補強"}, 1, "0.5", "=0.50*16*1", "8.00", ""},
      // Kind 0 is skipped even with an expression.
      {{"1.0", "1", 0, "x"}, 1, "", "", "", ""},
      // A run of 6.20 m of D13 has one lap of 35d = 0.455 m, written 0.46.
      {{"L*2", "1", 2, "通し"}, 1, "3.10*2+0.46*1", "=6.66*1*1", "6.66", ""},
      // D25 at or above the weld-from kind is welded: no lap, welds counted.
      {{"L*3", "3", 4, "圧接"}, 2, "3.10*3", "=9.30*3*1", "27.90", "3.00"},
      // An item naming no letter gets no lap without the no-letter flag.
      {{"7.0", "1", 2, "直"}, 1, "7.0", "=7.00*1*1", "7.00", ""},
  };
  for (const auto& cs : cases) {
    AddItems items;
    items[4] = cs.item;
    MemberBlock b;
    // The callback ignores the kind and returns the case's slot, so each case picks its own grade
    // rules.
    CalcAddBarItems(f, c, items, b, [&](int32_t) { return cs.slot; });
    EXPECT_EQ(b.BarAddFormula[4], cs.formula) << cs.item.Expr;
    EXPECT_EQ(b.BarAddProduct[4], cs.product) << cs.item.Expr;
    EXPECT_EQ(b.BarAddQty[4], cs.qty) << cs.item.Expr;
    EXPECT_EQ(b.BarAddWelds[4], cs.welds) << cs.item.Expr;
    // A skipped kind-0 item leaves its name blank as well.
    EXPECT_EQ(b.BarAddName[4], cs.item.Kind != 0 ? cs.item.Label : "");
  }
}

// A block holds rows 0 to 100. The refused row leaves next unchanged and does not overwrite row
// 100.
TEST(CalcKit, BarRowsStopAtTheHundredAndFirst) {
  MemberBlock b;
  int32_t next = 0;
  for (int i = 0; i < 101; ++i)
    ASSERT_TRUE(AppendBarRow(b, next, {"主筋", "D13", std::to_string(i), "", "", "1.00"}));
  EXPECT_EQ(next, 101);
  EXPECT_FALSE(AppendBarRow(b, next, {"主筋", "D16", "extra", "", "", "9.00"}));
  EXPECT_EQ(next, 101);
  EXPECT_EQ(b.BarRowFormula[100], "100");
  EXPECT_EQ(b.BarRowKind[100], "D13");
  EXPECT_NE(BarRowsFullNotice("C1").find("C1"), std::string::npos);
}

// The widths grow with the depth h in steps that differ by pattern. Pattern 1 jumps just above
// 5.0, pattern 3 drops to 0.5 below 1.5, and pattern 6 steps at 1.5, 2.0 and 3.0. Pattern 4
// returns the given text "0.55" whatever h is, and pattern 0 returns 0.
TEST(CalcKit, ExtraExcavationWidthsFollowTheirPattern) {
  struct Case {
    int32_t pattern;
    float h, width;
  } cases[] = {{1, 2.0f, 0.7f},  {1, 5.0f, 1.35f}, {1, 5.01f, 2.103f}, {2, 3.0f, 0.95f},
               {3, 1.5f, 0.725f}, {3, 1.49f, 0.5f}, {3, 5.0f, 2.0f},    {5, 2.0f, 1.0f},
               {6, 1.5f, 0.4f},  {6, 2.0f, 0.9f},  {6, 3.0f, 1.2f},    {6, 3.01f, 1.5f},
               {4, 9.0f, 0.55f}, {0, 2.0f, 0.0f}};
  for (const auto& c : cases)
    EXPECT_NEAR(YoboriWidth(c.pattern, "0.55", c.h), c.width, 1e-5) << c.pattern << " " << c.h;
}

// The diameter is the number in the kind's name: "D13" gives 13, and an empty name gives 0.
// AutoJointCount reports through its flag whether the bar is welded. Each case starts the flag at
// the opposite value, so the flag must be written in every case. A weld-from of 0 never welds, and
// kind 2 is below weld-from 3.
TEST(CalcKit, DiametersAndJointCounts) {
  RangeMaxRec r = Range();
  EXPECT_EQ(RebarDiameter(r, 2), 13);
  EXPECT_EQ(RebarDiameter(r, 5), 0);
  EXPECT_EQ(WeldFromDiameter(r, 5), 100);
  struct Case {
    int32_t kind, from;
    float l;
    int32_t joints;
    bool weld;
  } autos[] = {{2, 0, 12.5f, 2, false}, {3, 0, 13.9f, 1, false}, {4, 3, 14.0f, 2, true},
               {3, 3, 7.0f, 1, true},   {2, 3, 7.0f, 1, false}};
  for (const auto& c : autos) {
    bool weld = !c.weld;
    EXPECT_EQ(AutoJointCount(r, c.kind, c.from, weld, c.l), c.joints) << c.kind << " " << c.l;
    EXPECT_EQ(weld, c.weld) << c.kind << " " << c.l;
  }
  bool weld = false;
  EXPECT_EQ(AutoJointCountPlusOne(r, 2, 0, weld, 2.99f), 0);
  EXPECT_EQ(AutoJointCountPlusOne(r, 2, 0, weld, 6.0f), 2);
  // Slab joints come in halves, for example 0.5 at 4.4 m and 1.5 at 9.0 m. With its last argument
  // set, GirderJointCount turns the 0.5 at 4.9 m into 1.0.
  EXPECT_EQ(SlabJointCount(r, 2, 0, weld, 4.4f), 0.5f);
  EXPECT_EQ(SlabJointCount(r, 2, 0, weld, 9.0f), 1.5f);
  EXPECT_EQ(GirderJointCount(r, 2, 0, weld, 9.99995f, false), 2.0f);
  EXPECT_EQ(GirderJointCount(r, 2, 0, weld, 7.0f, false), 1.0f);
  EXPECT_EQ(GirderJointCount(r, 2, 0, weld, 4.9f, false), 0.5f);
  EXPECT_EQ(GirderJointCount(r, 2, 0, weld, 4.9f, true), 1.0f);
}

// With runs {3, 2, 4}, segment 5 is the first of run 2 and segment 8 is its fourth. Segment 9 lies
// past all 9 segments, so it gets run 0 with its own index as the position. GirderRunStart of a
// run past the last returns the total, 9.
TEST(CalcKit, GirderRunsNumberSegmentsAcrossTheFloor) {
  std::vector<int32_t> runs = {3, 2, 4};
  struct Case {
    int32_t n, run, pos;
  } cases[] = {{0, 0, 0}, {2, 0, 2}, {3, 1, 0}, {4, 1, 1}, {5, 2, 0}, {8, 2, 3}, {9, 0, 9}};
  for (const auto& c : cases) {
    int32_t cur = -1;
    EXPECT_EQ(GirderRunOf(runs, c.n), c.run) << c.n;
    EXPECT_EQ(PosInGirderRun(runs, c.n, cur), c.pos) << c.n;
    EXPECT_EQ(cur, c.run);
  }
  EXPECT_EQ(GirderRunStart(runs, 2), 5);
  EXPECT_EQ(GirderRunStart(runs, 9), 9);
}

// Walking the pieces in rising order gives each piece the run GirderRunOf
// gives it: empty runs, a damaged negative count, pieces past the last run
// and pieces skipped on the way.
TEST(CalcKit, GirderRunWalkAgreesWithTheRunOfEachPiece) {
  // The layouts include empty runs, an empty list, a negative count and a trailing zero. Steps 2
  // and 3 skip pieces, so the walk must agree with GirderRunOf without seeing every piece.
  const std::vector<std::vector<int32_t>> layouts = {
      {3, 2, 4}, {0, 3, 0, 0, 2}, {1}, {}, {2, -1, 3}, {5, 0}, {0}};
  for (const auto& runs : layouts) {
    for (int32_t step : {1, 2, 3}) {
      GirderRunWalk walk(runs);
      for (int32_t n = 0; n < 14; n += step) EXPECT_EQ(walk.Of(n), GirderRunOf(runs, n)) << "piece " << n << " by " << step;
    }
  }
}

// The fields are read as first prefix, second prefix, first target and second target. Matching
// ignores case, so "ck1" goes to target 1. Girders are never routed. In noTarget the first target
// is 0, and a P name gets 0 although its own target is 3.
TEST(CalcKit, SlabsAndWallsAreRoutedByNamePrefix) {
  ZatsuRouting slab{"CK", "P", 1, 3};
  ZatsuRouting wall{"", "K", 0, 2};
  struct Case {
    int32_t part;
    std::string name;
    int32_t target;
  } cases[] = {{kPartSlab, "ck1", 1},  {kPartSlab, "P2", 3},  {kPartSlab, "S1", 0},
               {kPartWall, "ck1", 0},  {kPartWall, "K1", 0},  // prefix 2 needs prefix 1
               {kPartGirder, "CK1", 0}};
  for (const auto& c : cases) EXPECT_EQ(ZatsuTargetOf(c.part, c.name, slab, wall), c.target) << c.name;
  ZatsuRouting noTarget{"CK", "P", 0, 3};
  EXPECT_EQ(ZatsuTargetOf(kPartSlab, "P1", noTarget, wall), 0);
}

// RebarKindIndex compares case-sensitively and returns 0 when no kind matches. Gas labels take
// slots downward from 57 and are cut to 10 characters, and a known label gets its old slot back.
// Once slots 1 to 55 are marked used, a new label gets 0.
TEST(CalcKit, KindAndWeldLabelLookups) {
  RangeMaxRec r = Range();
  EXPECT_EQ(RebarKindIndex(r, "D13"), 6);  // the last equal entry
  EXPECT_EQ(RebarKindIndex(r, "d13"), 0);
  EXPECT_EQ(RebarKindIndex(r, "D19"), 0);

  GasLabelTable t;
  EXPECT_EQ(GasStringSlot(t, "SD345"), 57);
  EXPECT_EQ(GasStringSlot(t, "SD390-ABCDEF"), 56);
  EXPECT_EQ(t.Labels[56], "SD390-ABCD");
  EXPECT_EQ(GasStringSlot(t, "SD345"), 57);
  for (size_t s = 1; s <= 55; ++s) t.Used[s] = 1;
  EXPECT_EQ(GasStringSlot(t, "new"), 0);
}

// The second case is a quarter arc of radius 2, whose rise is 2(1 - cos 45°).
TEST(CalcKit, ArcRiseIsTheSagitta) {
  EXPECT_NEAR(ArcRise(1, 0, 0, 0, -1, 0, 1), 1.0f, 1e-5);         // half circle
  EXPECT_NEAR(ArcRise(2, 0, 0, 0, 0, 2, 2), 2 * (1 - std::cos(M_PI / 4)), 1e-5);
}

// Level1 lines are dumped as pipe-separated fields, with the line class first: 0 for a plain line
// and 2101 for a bar line. Level2 records show the name, the count and each filled concrete and
// rebar slot. The file name is matched without regard to case, and a missing file dumps as an
// empty string.
TEST(CalcKit, ResultFilesDumpAsText) {
  test::TempHome home;
  auto work = home.Sub("Tmp");
  std::vector<Level1Line> lines(2);
  lines[0].ItemName = "C1";
  lines[0].Formula = "memo";
  lines[1].LineClass = kLineBar;
  lines[1].ItemName = "鉄筋";
  lines[1].KindText = "主筋";
  lines[1].BarKind = "D13";
  lines[1].Formula = "3.20*2";
  lines[1].ProductText = "=6.40*1";
  lines[1].Quantity = "6.40";
  WriteResultList(work, "C-Level1_3.vrb", lines);
  std::vector<Level2Rec> recs(1);
  recs[0].MemberName = "C1";
  recs[0].MemberCount = 2;
  recs[0].Concrete[1] = "1.20";
  recs[0].Rebar[1] = "6.40";
  WriteResultList(work, "C-Level2_3.vrb", recs);
  EXPECT_EQ(DumpResultFile(work, "c-level1_3.vrb"), "0|C1|||memo|||\n2101|鉄筋|主筋|D13|3.20*2|=6.40*1|6.40|\n");
  EXPECT_EQ(DumpResultFile(work, "C-Level2_3.vrb"), "C1|2| c1=1.20 r2=6.40\n");
  EXPECT_EQ(DumpResultFile(work, "C-Level2_4.vrb"), "");
}

}  // namespace
}  // namespace vorb
