// Units of measure and the facility lines taken back out of a material's
// formula.
#include <gtest/gtest.h>

#include "ItemTestHelpers.h"
#include "support/ScriptedUserIO.h"
#include "takeoff/items/CfMeasureUnits.h"

namespace vorb::test {
namespace {

// Each unit maps to one measure kind, whether written in half-width letters, full-width letters or
// as a single symbol or word. A unit outside the recognized set, such as "坪", gives
// kMeasureUnknown.
TEST(CfMeasureUnits, AUnitGivesTheKindOfPickOrANotice) {
  struct Case {
    const char* unit;
    int kind;
  };
  const Case cases[] = {
      {"m2", kMeasureArea},   {"㎡", kMeasureArea},   {"Ｍ２", kMeasureArea},  {"ｍ", kMeasureLength},
      {"m", kMeasureLength},  {"本", kMeasureCount},  {"ヶ所", kMeasureCount}, {"セット", kMeasureCount},
      {"m3", kMeasureVolume}, {"Ｍ３", kMeasureVolume}, {"ｍ３", kMeasureVolume}, {"坪", kMeasureUnknown},
      {"", kMeasureUnknown},
  };
  for (const Case& c : cases) {
    // A fresh ScriptedUserIO for each case makes LastText show only this call's output. A
    // recognized unit must show nothing, and an unknown one must show kUnknownUnitMsg.
    ScriptedUserIO io;
    EXPECT_EQ(RecognizeMeasureUnit(c.unit), c.kind) << c.unit;
    EXPECT_EQ(io.LastText(), c.kind == kMeasureUnknown ? kUnknownUnitMsg : "") << c.unit;
  }
}

TEST(CfMeasureUnits, OnlyAWholeTermLeavesTheFormula) {
  struct Case {
    const char* formula;
    const char* term;
    std::optional<std::string> left;
  };
  // Terms are separated by '+', and only a whole term matches. In "2.10+1" the trailing "1" goes,
  // but the "1" inside "2.10" does not. std::nullopt means no whole term was found. "1+1+1" loses
  // a single occurrence, and a formula that is only the term becomes empty.
  const Case cases[] = {
      {"2.50+1+3.25", "1", "2.50+3.25"},
      {"2.10+1", "1", "2.10"},      // "1" inside "2.10" is no term
      {"2.10", "1", std::nullopt},  // nor here
      {"2.50+3.25", "2.50", "3.25"},
      {"1+1+1", "1", "1+1"},
      {"1", "1", ""},
      {"", "1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveFormulaTerm(c.formula, c.term), c.left) << c.formula;
}

// Builds a facility line record. The i32 at 0 is the mark flag, the i32 at 12 is the kind, and the
// 20-wide string at 73 holds the material that KindName reads back.
CfLineRec FacilityLine(int kind, float x1, float y1, float x2, float y2, const std::string& material, bool marked) {
  CfLineRec l;
  l.SetI32(0, marked ? 1 : 0);
  l.SetI32(12, kind);
  l.SetEnds(x1, y1, x2, y2);
  l.SetStr(73, 20, material);
  return l;
}

// The marked line's material picks the item row, and one term leaves that row's formula. The
// marked point line of kind 0 names "点検口" on row 3, so one "1" leaves "1+1+1" and gives "1+1".
TEST(CfMeasureUnits, AMarkedLineLeavesItsMaterialsFormulaOrIsNamedMissing) {
  CfEditor e;
  e.Room.items = {Item(501, "ｺｰﾅｰ材ｱﾙﾐ", 3.75f, "2.50+1.25"), Item(501, "ｼｰﾘﾝｸﾞ", 3.75f), Item(501, "↑", 0),
                  Item(501, "点検口", 3, "1+1+1"), Item(501, "↑", 0)};
  auto& lines = e.Room.lines[CfRoomRecords::kFacilityLines];
  lines = {FacilityLine(1, 0, 0, 1.25f, 0, "ｺｰﾅｰ材", false), FacilityLine(0, 2, 2, 2, 2, "点検口", true)};
  bool marked = false;
  ScriptedUserIO io;
  auto taken = TakeMarkedFacilityTerm(e, marked);
  ASSERT_TRUE(marked);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->row, 3);
  EXPECT_EQ(taken->formula, "1+1");

  // The length of the other line, once it is marked.
  lines[0].SetI32(0, 1);
  lines[1].SetI32(0, 0);
  taken = TakeMarkedFacilityTerm(e, marked);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->row, 0);
  EXPECT_EQ(taken->formula, "2.50");

  // A term typed away by hand: the notice, nothing to take.
  e.Room.items[0].SetStr(kItemFormula, 255, "2.50+1.3");
  // After the hand edit, "1.25" is no longer a whole term of "2.50+1.3". The line still counts as
  // marked, nothing is taken, and kFacilityTermMissingMsg is shown.
  taken = TakeMarkedFacilityTerm(e, marked);
  EXPECT_TRUE(marked);
  EXPECT_FALSE(taken);
  EXPECT_EQ(io.LastText(), kFacilityTermMissingMsg);

  lines[0].SetI32(0, 0);
  // With no line marked, the out-flag turns false and the result is empty.
  EXPECT_FALSE(TakeMarkedFacilityTerm(e, marked));
  EXPECT_FALSE(marked);
}

TEST(CfMeasureUnits, TheQuantityReachesTheLayerUpToItsEndOnly) {
  CfEditor e;
  e.Room.items = {Item(501, "A", 3), Item(501, "B", 3), Item(501, "↑", 0), Item(501, "C", 7), Item(501, "D", 8)};
  // A layer runs from the given row down to the closing "↑". Rows A and B both take 2.5, the "↑"
  // row keeps 0, and C and D stay untouched. Only the starting row receives the formula.
  SetLayerQuantity(e, 0, "2.50", 2.5f);
  std::vector<float> q;
  for (const auto& r : e.Room.items) q.push_back(r.Quantity());
  EXPECT_EQ(q, (std::vector<float>{2.5f, 2.5f, 0, 7, 8}));
  EXPECT_EQ(e.Room.items[0].Str(kItemFormula, 255), "2.50");
  // A material without a closing "↑" under it: the others keep theirs.
  SetLayerQuantity(e, 3, "1", 1);
  EXPECT_FLOAT_EQ(e.Room.items[3].Quantity(), 1);
  EXPECT_FLOAT_EQ(e.Room.items[4].Quantity(), 8);

  auto& lines = e.Room.lines[CfRoomRecords::kFacilityLines];
  lines = {FacilityLine(0, 1, 1, 1, 1, "a", false), FacilityLine(0, 2, 2, 2, 2, "b", true),
           FacilityLine(0, 3, 3, 3, 3, "c", false)};
  // Only the marked middle line is removed, and the remaining lines keep their order.
  DropMarkedFacilityLines(e);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].KindName(), "a");
  EXPECT_EQ(lines[1].KindName(), "c");
}

}  // namespace
}  // namespace vorb::test
