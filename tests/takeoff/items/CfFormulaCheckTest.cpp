// The formula checker: room measures put in place of their names, and
// every refusal with its reason; the checked evaluation; the in-place apply.
#include "takeoff/items/CfFormulaCheck.h"

#include "../TakeoffFixture.h"
#include "ItemTestHelpers.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct FormulaCheck : TakeoffFixture {
  std::vector<CfLineRec> lines;
  CfRoomMeasureTexts room{"2.400", "0.900", "周囲長=14.000", "腰見切=13.000", "平面積=12.000",
                          "壁面積=33.600",  "腰壁面積=5.500", "壁上面積=28.100"};
  void SetUp() override {
    TakeoffFixture::SetUp();
    // Ten lines; line n has length n + 2 (3 and 4 for lines 1 and 2).
    for (int i = 0; i < 10; ++i) {
      CfLineRec l;
      l.SetF32(100, static_cast<float>(i + 3));
      l.SetF32(104, 2.5f);
      l.SetF32(60, 0.8f + static_cast<float>(i) / 10);
      l.SetF32(112, 1.25f);
      l.SetF32(64, 10.0f);
      l.SetF32(108, 2.0f);
      l.SetF32(116, 8.0f);
      lines.push_back(l);
    }
  }
};

TEST_F(FormulaCheck, NamesBecomeTheRoomsValues) {
  const struct {
    const char* typed;
    const char* expanded;
  } cases[] = {
      {"L[1+2]*WH2", "(3.000+4.000)*2.500"},
      {"L[1-2]", "(3.000-4.000)"},
      {"WBH2", "0.9002"},  // the room's waist height, then the digit 2
      {"WBH[2]", "(0.900)"},
      {"WBL1+L2", "1.250+4.000"},
      {"A1-AB1-AT1", "10.000-2.000-8.000"},
      {"VTAB+VTAT+VTA", "5.500+28.100+33.600"},
      {"HTA*CH/HTL-WBTL", "12.000*2.400/14.000-13.000"},
      {"L10", "12.000"},
      {"(1.5+2)*3", "(1.5+2)*3"},
  };
  for (const auto& c : cases) {
    io.Clear();
    EXPECT_EQ(CheckFormulaText(c.typed, lines, room).value_or("<refused>"), c.expanded) << c.typed;
    EXPECT_TRUE(io.shown.empty()) << c.typed;
  }
}

TEST_F(FormulaCheck, EveryRefusalSaysWhy) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"L1<3", kFormulaCompareMsg},
      {"L[1+2]>0", kFormulaCompareMsg},
      {"L0", kFormulaPtMsg},
      {"L11", kFormulaPtMsg},
      {"L[1+11]", kFormulaPtMsg},
      {"L+1", kFormulaFormMsg},
      {"2*L", kFormulaFormMsg},
      {"L1.5", kFormulaFormMsg},
      {"L[1++2]", kFormulaFormMsg},
      {"L[+2]", kFormulaFormMsg},
      {"L[2+]", kFormulaFormMsg},
      {"L[]*2", kFormulaFormMsg},
      {"L[1+2", kFormulaFormMsg},
      {"1,5", kFormulaCharMsg},
      {"１+2", kFormulaCharMsg},
      {"X1", kFormulaCharMsg},
  };
  for (const auto& c : cases) {
    io.Clear();
    EXPECT_FALSE(CheckFormulaText(c.typed, lines, room)) << c.typed;
    EXPECT_EQ(io.Texts(), Strings{c.message}) << c.typed;
  }
}

TEST_F(FormulaCheck, TheCheckedEvaluationGivesNoValueForABadFormula) {
  TFormula f;
  EXPECT_EQ(EvalFormulaChecked(f, "2*3.5", "PB"), 7.0);
  for (const char* bad : {"1/0", "2*(3", "2+"}) {
    io.Clear();
    EXPECT_FALSE(EvalFormulaChecked(f, bad, "PB")) << bad;
    EXPECT_EQ(io.LastText(), "【PB】の計算式「" + std::string(bad) + "」を計算できません。Checkをお願いします。");
  }
}

TEST_F(FormulaCheck, ApplyingKeepsThePartsRowsInTheirPlace) {
  CfEditor e;
  e.Page2 = 2;
  e.Room.items = {Item(101, "床1"), Item(301, "壁1"), Item(201, "天1"), Item(302, "壁2")};
  e.Grid.rows = {Cells("", "", "*RC壁"), Cells("", "1.5", "PB"), Cells("", "", "↑")};
  e.Grid.At(kGridCode, 0) = "305";
  e.Grid.At(kGridNewNo, 1) = "NEW-3";
  ASSERT_TRUE(ApplyFormulaEdit(e));
  EXPECT_EQ(Names(e.Room.items), (Strings{"床1", "*RC壁", "PB", "↑", "天1"}));
  // An empty code takes the sub-part of the heading above; after a mark 10.
  EXPECT_EQ(e.Room.items[2].Code(), 305);
  EXPECT_EQ(e.Room.items[3].Code(), 305);
  EXPECT_EQ(e.Room.items[2].F32(kItemNewNo), -3.0f);
  // A part without rows gets them at the end; nothing happens while the
  // boxes hold the remembered text.
  e.Page2 = 4;
  e.Grid.rows = {Cells("", "", "雑1")};
  EXPECT_TRUE(ApplyFormulaEdit(e, "x", "x", "x"));
  EXPECT_EQ(e.Room.items.size(), 5u);
  ASSERT_TRUE(ApplyFormulaEdit(e));
  EXPECT_EQ(e.Room.items.back().Code(), 510);
}

}  // namespace
}  // namespace vorb::test
