#include <gtest/gtest.h>

#include "calc/ThickeningFile.h"
#include "calc/WallFixture.h"
#include "calc/basis/CalcExtra.h"

namespace vorb {
namespace {

// A thickening over run 0, position 0 of a floor, from (x1,0) to (x2,0).
GirderMashiRec Thickening(int32_t kind, float x1, float x2, float length, float thick = 0.2f) {
  GirderMashiRec t;
  t.Rec.LineKey = 0;
  t.Rec.RunOffset = 0;
  t.Rec.RunLength = 1;
  t.Rec.AxisSegment[0] = x1;
  t.Rec.AxisSegment[2] = x2;
  t.Rec.SpanLength = length;
  t.Thick1 = thick;
  t.Rec.ShapeCode = kind;
  t.Rec.CalcConcrete = 1;
  return t;
}

// Columns C1 (0.6 square) at both ends of the wall on its floor: W 4.40
// between their faces at x 0.3 and 4.7.
void EndColumns(WallFloor& f) {
  f.Plan(2).Members[0].Name = f.Plan(2).Members[1].Name = "C1";
  ColumnLstRec col;
  col.Name = "C1";
  col.SizeX = col.SizeY = 0.6f;
  f.run->Lists.Column[2].push_back(col);
}

struct Row {
  const char* conc;  // concrete row formula
  const char* form;  // formwork row formula
  const char* name;
};

TEST(WallPieces, ExtraConcreteOfTheGirdersBelowAndAboveIsDeducted) {
  struct Case {
    const char* what;
    std::vector<GirderMashiRec> below, own;  // records of floor 1 and floor 2
    bool columns;
    bool reversed;  // the wall drawn from (5,0) to (0,0)
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"top of the girder below, wholly under the wall", {Thickening(1, 1, 3, 2)}, {}, false, false,
       {{"-(2.00*0.200*0.150)", "-(2.00*0.200*2)", "下梁打増控除"}}},
      {"bottom of the carried girder", {}, {Thickening(2, 1, 3, 2)}, false, false,
       {{"-(2.00*0.200*0.150)", "-(2.00*0.200*2)", "上梁打増控除"}}},
      {"top and side below, bottom and side above, lower first",
       {Thickening(4, 0.5f, 1.5f, 1)}, {Thickening(5, 2, 4.5f, 2.5f, 0.1f)}, false, false,
       {{"-(1.00*0.200*0.150)", "-(1.00*0.200*2)", "下梁打増控除"},
        {"-(2.50*0.100*0.150)", "-(2.50*0.100*2)", "上梁打増控除"}}},
      // A bottom thickening below and a top one above do not meet the wall.
      {"kinds that do not meet the wall", {Thickening(2, 1, 3, 2), Thickening(3, 1, 3, 2)},
       {Thickening(1, 1, 3, 2), Thickening(4, 1, 3, 2)}, false, false, {}},
      {"off the wall's line", {Thickening(1, 6, 8, 2)}, {}, false, false, {}},
      // Longer than the wall: cut to the wall's length.
      {"longer than the wall", {Thickening(1, 0, 5, 6)}, {}, false, false,
       {{"-(5.00*0.200*0.150)", "-(5.00*0.200*2)", "下梁打増控除"}}},
      // Running past end 2: up to the face of the column there (4.7 - 3.0).
      {"past end 2 above", {}, {Thickening(2, 3, 7, 4)}, true, false,
       {{"-(1.70*0.200*0.150)", "-(1.70*0.200*2)", "上梁打増控除"}}},
      // Coming from beyond end 1: from the column's face (1.0 - 0.3).
      {"from beyond end 1 above", {}, {Thickening(2, -2, 1, 3)}, true, false,
       {{"-(0.70*0.200*0.150)", "-(0.70*0.200*2)", "上梁打増控除"}}},
      {"past end 2 below", {Thickening(1, 3, 7, 4)}, {}, true, false,
       {{"-(1.70*0.200*0.150)", "-(1.70*0.200*2)", "下梁打増控除"}}},
      // Drawn against the girder below: the piece runs on past the wall's
      // end 1, at x 5.
      {"past end 1 of a wall drawn against the girder below", {Thickening(1, 3, 7, 4)}, {}, true, true,
       {{"-(1.70*0.200*0.150)", "-(1.70*0.200*2)", "下梁打増控除"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    if (c.columns) EndColumns(f);
    if (c.reversed) {
      f.Plan(2).Lines[0].StColumnW = 1;
      f.Plan(2).Lines[0].EdColumnW = 0;
    }
    f.run->Extra.Mashicon[1] = c.below;
    f.run->Extra.Mashicon[2] = c.own;
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), 1u);
    const MemberBlock& b = f.Block();
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      if (i < c.rows.size()) {
        EXPECT_EQ(b.Conc.RowFormula[i], c.rows[i].conc);
        EXPECT_EQ(b.Form.RowFormula[i], c.rows[i].form);
        EXPECT_EQ(b.Conc.RowName[i], c.rows[i].name);
        EXPECT_EQ(b.Form.RowName[i], c.rows[i].name);
      } else {
        EXPECT_EQ(b.Conc.RowFormula[i], "");
        EXPECT_EQ(b.Form.RowFormula[i], "");
      }
    }
  }
}

TEST(WallPieces, RowValuesKindsAndWhatKeepsThePiecesOff) {
  struct Case {
    const char* what;
    bool inForce;
    float ownTop;  // the wall's own top level at end 1
    const char* concQty;
    const char* formQty;
    const char* concTotal;  // the wall's result under its concrete kind
  };
  const Case cases[] = {
      // 2.00 * 0.200 * 0.150 = 0.06; 2.00 * 0.200 * 2 = 0.80; 5.00 * 2.80 * 0.150 = 2.10.
      {"counted", true, kFszUnsetLevel, "-0.06", "-0.80", "2.04"},
      {"not in force", false, kFszUnsetLevel, "", "", "2.10"},
      {"the wall's own top level", true, 2.8f, "", "", "2.10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    f.run->Lists.Wall[0].ConcreteKind = 3;  // kind 2
    f.run->Lists.Wall[0].KatawakuKind = 5;
    GirderMashiRec t = Thickening(1, 1, 3, 2);
    t.Rec.CalcConcrete = c.inForce ? 1 : 0;
    f.run->Extra.Mashicon[1] = {t};
    f.Plan(2).Lines[0].HeightSt = c.ownTop;
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), 1u);
    const MemberBlock& b = f.Block();
    EXPECT_EQ(b.Conc.Formula, "5.00*2.80*0.150");  // the main line keeps the full wall
    EXPECT_EQ(b.Conc.RowQty[0], c.concQty);
    EXPECT_EQ(b.Form.RowQty[0], c.formQty);
    if (*c.concQty) {
      EXPECT_EQ(b.Conc.RowProduct[0], std::string("=") + c.concQty + "*1");
      EXPECT_EQ(b.Form.RowProduct[0], std::string("=") + c.formQty + "*1");
      EXPECT_EQ(b.Conc.RowKind[0], 2);
      EXPECT_EQ(b.Form.RowKind[0], 5);
    }
    // The deduction rows come off the wall's result as well.
    ASSERT_EQ(f.run->W.Lists.ResultRecs.size(), 1u);
    EXPECT_EQ(f.run->W.Lists.ResultRecs[0].Concrete[2], c.concTotal);
  }
}

// The thickening files of both floors, as the plan editor saves them. Below
// the wall, FG1 (top −0.05) has its top thickened by 0.1 from x 1 to x 3
// (typed 50: |−0.05 − 0.05|); the girder G1 the wall carries (top −0.05,
// 0.7 deep, its bottom at −0.75) has its bottom thickened by 0.2 over its
// whole length (typed −550: |−0.55 − (−0.75)|). The wall (0.15 thick, 5 m
// long) loses 2.00 × 0.100 × 0.150 = 0.03 and 5.00 × 0.200 × 0.150 = 0.15
// of concrete, 2.00 × 0.100 × 2 = 0.40 and 5.00 × 0.200 × 2 = 2.00 of
// formwork.
TEST(WallPieces, ThickeningsFromTheFloorsFilesAreDeducted) {
  WallFloor f;
  f.run->ProgramDir = f.home.Path();
  test::ThickeningEntry top;
  top.top1 = top.top2 = -0.05f;
  top.axis = {1, 0, 3, 0};
  top.length = 2;
  top.levelInput = 50;
  top.shape = 1;
  test::WriteThickeningFile(f.run->Work, 1, {top});
  test::ThickeningEntry bottom = top;
  bottom.axis = {0, 0, 5, 0};
  bottom.length = 5;
  bottom.whole = true;
  bottom.levelInput = -550;
  bottom.shape = 2;
  test::WriteThickeningFile(f.run->Work, 2, {bottom});
  LoadGirderExtraData(*f.run);
  f.Calc();
  ASSERT_EQ(f.Blocks().size(), 1u);
  const MemberBlock& b = f.Block();
  const Row want[] = {{"-(2.00*0.100*0.150)", "-(2.00*0.100*2)", "下梁打増控除"},
                      {"-(5.00*0.200*0.150)", "-(5.00*0.200*2)", "上梁打増控除"}};
  const char* conc[] = {"-0.03", "-0.15"};
  const char* form[] = {"-0.40", "-2.00"};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b.Conc.RowFormula[i], want[i].conc);
    EXPECT_EQ(b.Form.RowFormula[i], want[i].form);
    EXPECT_EQ(b.Conc.RowName[i], want[i].name);
    EXPECT_EQ(b.Form.RowName[i], want[i].name);
    EXPECT_EQ(b.Conc.RowQty[i], conc[i]);
    EXPECT_EQ(b.Form.RowQty[i], form[i]);
  }
  EXPECT_EQ(b.Conc.RowFormula[2], "");
}

TEST(WallPieces, AGirderBelowOfTwoPiecesListsEachRecordOnce) {
  // FG1 below in two pieces, (0,0)-(2.5,0)-(5,0): one thickening over both
  // positions, one running from the second piece past the wall's end 2.
  WallFloor f;
  EndColumns(f);
  CalcPlanFloor& below = f.Plan(1);
  const int32_t mid = f.Node(1, 2.5f, 0);
  below.Lines.clear();
  below.GirderRuns.clear();
  below.RunNames.clear();
  f.Segment(1, 0, mid, "FG1", -0.05f);
  f.Segment(1, mid, 1, "FG1", -0.05f);
  below.GirderRuns = {2};
  below.RunNames.resize(1);
  GirderMashiRec both = Thickening(1, 1, 4, 3);
  both.Rec.RunLength = 2;
  GirderMashiRec past = Thickening(1, 3, 7, 4, 0.1f);
  past.Rec.RunOffset = 1;
  f.run->Extra.Mashicon[1] = {both, past};
  f.Calc();
  ASSERT_EQ(f.Blocks().size(), 1u);
  const MemberBlock& b = f.Block();
  EXPECT_EQ(b.Conc.RowFormula[0], "-(3.00*0.200*0.150)");
  EXPECT_EQ(b.Conc.RowFormula[1], "-(1.70*0.100*0.150)");  // up to end 2's face at 4.7
  EXPECT_EQ(b.Conc.RowFormula[2], "");
}

TEST(WallPieces, MoreThanAHundredPiecesStopAtAHundredNamingTheWall) {
  WallFloor f;
  for (int i = 0; i < 101; ++i) f.run->Extra.Mashicon[2].push_back(Thickening(2, 1, 3, 2));
  f.Calc();
  ASSERT_EQ(f.Blocks().size(), 1u);
  const MemberBlock& b = f.Block();
  EXPECT_EQ(b.Conc.RowFormula[99], "-(2.00*0.200*0.150)");
  const auto texts = f.io.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "壁 W1 の打増部が100箇所を超えました。超えた分は計算されません。");
}

}  // namespace
}  // namespace vorb
