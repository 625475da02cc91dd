/*
 * Checks how picked segments reach an item's quantity. AddPicksToFormula appends one term per
 * pick. CurtainRun widens an opening line, and its result is fed back as a pick. OpeningLineAt and
 * the candidate-text pair find the opening under the pointer and turn its ends into text and back.
 * RowsTakingPick chooses the grid rows a pick fills, and AppendPickLines stores picks as line
 * records.
 */
#include "takeoff/items/CfItemPicks.h"


#include <gtest/gtest.h>

#include <cmath>

namespace vorb {
namespace {

CfSegRec Seg(float x1, float y1, float x2, float y2) {
  CfSegRec s;
  s.Set(x1, y1, x2, y2);
  return s;
}

// Kind 0 adds "1" per pick and kind 1 adds the pick's length with two decimals. A formula with a
// value keeps its text and gains "+" terms: 2.50 plus a 1.25 pick gives 3.75. A failed check drops
// the old text, so "2.50*" with a pick of length 2 becomes just "2.00".
TEST(ItemPicks, FormulaGrowsByCountsOrLengths) {
  struct Case {
    std::string formula;
    std::optional<double> value;  // nothing: the formula failed its check
    int kind;
    std::vector<CfSegRec> picks;
    std::string text;
    double sum;
  } cases[] = {
      {"", std::nullopt, 0, {Seg(1, 1, 1, 1)}, "1", 1},
      {"1+1", 2.0, 0, {Seg(1, 1, 1, 1)}, "1+1+1", 3},
      {"2.50", 2.5, 1, {Seg(0, 0, 1.25f, 0)}, "2.50+1.25", 3.75},
      {"2.50*", std::nullopt, 1, {Seg(0, 0, 0, 2)}, "2.00", 2},
      {"", std::nullopt, 1, {Seg(0, 0, 1, 0), Seg(1, 0, 1, 0.5f)}, "1.00+0.50", 1.5},
  };
  for (const Case& c : cases) {
    const PickedFormula f = AddPicksToFormula(c.formula, c.value, c.kind, c.picks);
    EXPECT_EQ(f.text, c.text) << c.formula;
    EXPECT_NEAR(f.value, c.sum, 1e-6) << c.formula;
  }
}

// The opening from x 2 to 3.8 is 1.8 long. An extra of 0.3 makes it 2.1 and moves the start to
// 1.85, so each end grows by half the extra while y stays 1.
TEST(ItemPicks, CurtainRunIsTheOpeningWidenedByTheExtra) {
  const GeoSeg opening{2, 1, 3.8f, 1};
  const GeoSeg run = CurtainRun(opening, 0.3);
  EXPECT_NEAR(std::hypot(run.x2 - run.x1, run.y2 - run.y1), 2.1, 1e-5);
  EXPECT_NEAR(run.x1, 1.85, 1e-5);
  EXPECT_EQ(run.y1, 1.0f);
  // Without extra the ends are the opening's own.
  const GeoSeg same = CurtainRun(opening, 0.005);
  EXPECT_EQ(same.x1, opening.x1);
  EXPECT_EQ(same.x2, opening.x2);
  std::vector<CfSegRec> picks{Seg(run.x1, run.y1, run.x2, run.y2)};
  EXPECT_EQ(AddPicksToFormula("", std::nullopt, 1, picks).text, "2.10");
}

// Only the second record's line lies within 0.01 of (2.5, 1.001). Its text writes each end as x_y
// with three decimals, joined by a backslash. Texts lacking a second point or holding a letter
// parse to nothing.
TEST(ItemPicks, TheOpeningUnderThePointerAndItsCandidateText) {
  std::vector<CfOpeningIndexRec> openings(2);
  openings[0].SetStr(12, 255, "0\\0_0\\900:W1[0.9");
  openings[1].SetStr(12, 255, "D2000\\1000_3800\\1000:AW1[1.8");
  const auto hit = OpeningLineAt(openings, {2.5f, 1.001f}, 0.01f);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->x2, 3.8f);
  EXPECT_FALSE(OpeningLineAt(openings, {2.5f, 1.5f}, 0.01f));
  const std::string text = CurtainCandidateText(*hit);
  EXPECT_EQ(text, "2.000_1.000\\3.800_1.000");
  const auto back = CurtainCandidateOf(text);
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->x2, 3.8f);
  for (const char* bad : {"", "1_2", "a_1\\2_3", "1_2\\3"}) EXPECT_FALSE(CurtainCandidateOf(bad)) << bad;
}

TEST(ItemPicks, RowsTakingTheQuantity) {
  CfGrid g;
  const std::vector<std::string> names{"壁", "ﾎﾞｰﾄﾞ", "ｸﾛｽ", "↑", "<S>", "巾木", "幅木2", "↑", "手摺"};
  g.SetRowCount(static_cast<int>(names.size()));
  for (int r = 0; r < g.RowCount(); ++r) g.At(kGridName, r) = names[static_cast<size_t>(r)];
  EXPECT_EQ(RowsTakingPick(g, 0, false), (std::vector<int>{0, 1, 2}));  // a layer set closed by ↑
  EXPECT_EQ(RowsTakingPick(g, 0, true), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(RowsTakingPick(g, 6, true), (std::vector<int>{6}));  // in an <S> group: the row alone
  EXPECT_EQ(RowsTakingPick(g, 6, false), (std::vector<int>{6}));
  EXPECT_EQ(RowsTakingPick(g, 5, false), (std::vector<int>{5, 6}));
  EXPECT_EQ(RowsTakingPick(g, 8, true), (std::vector<int>{8}));  // to the grid's end
}

// Each pick becomes its own record. The stored kind name drops the bracketed prefix and keeps 20
// bytes of the rest.
TEST(ItemPicks, PicksStayAsFacilityLines) {
  std::vector<CfLineRec> lines;
  AppendPickLines(lines, 1, {Seg(0, 0, 2, 0), Seg(2, 0, 2, 1)}, "[1.2]手摺ｽﾃﾝﾚｽ製φ34ｽﾀﾝﾀﾞｰﾄﾞﾀｲﾌﾟ");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].I32(12), 1);
  EXPECT_EQ(lines[1].b[24], 1);
  EXPECT_FLOAT_EQ(lines[1].Y2(), 1.0f);
  EXPECT_EQ(lines[0].KindName(), "手摺ｽﾃﾝﾚｽ製φ34ｽﾀﾝﾀﾞ");  // 20 bytes
}

}  // namespace
}  // namespace vorb
