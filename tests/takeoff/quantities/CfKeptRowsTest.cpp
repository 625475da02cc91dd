// Hand-made rows across a recalculation: set aside under their heading,
// put back under the new block of that heading, their line ranges applied
// to its material rows, kept layer sets summed, and the misc rows kept.
#include "takeoff/quantities/CfKeptRows.h"

#include "QuantityTestHelpers.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct KeptRows : TakeoffFixture {
  CfEditor e;
  // The rows an engine pass makes for the floor: a blank row and a block
  // of three materials.
  static std::vector<CfItemRec> FloorBlock(float q) {
    return {Item(101, ""), Item(101, "*床", q, "12.000", "AC"), Item(101, "ﾓﾙﾀﾙ", q), Item(101, "防水", q),
            Item(101, "ﾀｲﾙ", q), Item(101, kLayerMark, q)};
  }
  static CfItemRec Hand(int32_t code, const std::string& name, float q, const std::string& range,
                        const std::string& formula = "") {
    CfItemRec r = Item(code, name, q, formula);
    r.SetStr(kItemRange, 100, range);
    return r;
  }
  // Recalculates with the hand rows standing after the old block.
  void Recalc(const std::vector<CfItemRec>& hand, std::vector<CfItemRec> fresh = FloorBlock(12)) {
    e.Room.items = FloorBlock(10);
    e.Room.items.insert(e.Room.items.end(), hand.begin(), hand.end());
    SetAsideKeptItemRows(e);
    e.Room.items = std::move(fresh);
    RestoreKeptItemRows(e);
  }
};

TEST_F(KeptRows, LineRangesAdjustTheNewBlocksMaterials) {
  const struct {
    float q;
    const char* range;
    Strings formulas;
    std::vector<float> qty;
  } cases[] = {
      {2, "A", {"-2.000", "-2.000", "-2.000"}, {10, 10, 10}},
      {-2, "a", {"+2.000", "+2.000", "+2.000"}, {14, 14, 14}},
      {2, "2", {"", "-2.000", ""}, {12, 10, 12}},
      {2, "-2", {"-2.000", "-2.000", ""}, {10, 10, 12}},
      {2, "2-", {"", "-2.000", "-2.000"}, {12, 10, 10}},
      {2, "2-3", {"", "-2.000", "-2.000"}, {12, 10, 10}},
      {2, "2-9", {"", "-2.000", "-2.000"}, {12, 10, 10}},  // clipped to the block
      {2, "7", {"", "", ""}, {12, 12, 12}},
      {2, "x", {"", "", ""}, {12, 12, 12}},
      {2, ".", {"", "", ""}, {12, 12, 12}},
      {2, "", {"", "", ""}, {12, 12, 12}},
  };
  for (const auto& c : cases) {
    Recalc({Hand(101, "控除", c.q, c.range)});
    ASSERT_EQ(Names(e.Room.items), (Strings{"*床", "ﾓﾙﾀﾙ", "防水", "ﾀｲﾙ", kLayerMark, "控除"})) << c.range;
    const std::vector<CfItemRec> mats(e.Room.items.begin() + 1, e.Room.items.begin() + 4);
    EXPECT_EQ(Formulas(mats), c.formulas) << c.range;
    EXPECT_EQ(Quantities(mats), c.qty) << c.range;
    EXPECT_EQ(e.Room.items[5].Str(1165, 100), "*床") << c.range;
    EXPECT_EQ(e.Room.items[4].Quantity(), 12.0f) << "the closing row is no material";
  }
}

TEST_F(KeptRows, AdjustmentsDoNotAccumulate) {
  Recalc({Hand(101, "控除", 2, "A")});
  SetAsideKeptItemRows(e);
  e.Room.items = FloorBlock(12);
  RestoreKeptItemRows(e);
  EXPECT_EQ(Quantities(e.Room.items), (std::vector<float>{12, 10, 10, 10, 12, 2}));
}

TEST_F(KeptRows, AKeptLayerSetSumsItsFormulas) {
  Recalc({Hand(101, "*追加", 0, "", "1"), Hand(101, "下地", 0, "", "2"), Hand(101, "", 0, "", "3"),
          Hand(101, kLayerMark, 0, "")});
  // A set that begins with a heading reads as a block of the engine: not kept.
  EXPECT_EQ(Names(e.Room.items), (Strings{"*床", "ﾓﾙﾀﾙ", "防水", "ﾀｲﾙ", kLayerMark}));

  const std::vector<CfItemRec> hand = {Hand(101, "追加", 0, "", "1"), Hand(101, "下地", 0, "", "2"),
                                       Hand(101, "", 0, "", "3"), Hand(101, kLayerMark, 5, "")};
  Recalc(hand);
  ASSERT_EQ(Names(e.Room.items), (Strings{"*床", "ﾓﾙﾀﾙ", "防水", "ﾀｲﾙ", kLayerMark, "追加", "下地", "", kLayerMark}));
  EXPECT_EQ(Quantities(std::vector<CfItemRec>(e.Room.items.begin() + 5, e.Room.items.end())),
            (std::vector<float>{6, 6, 0, 5}));
}

TEST_F(KeptRows, ASetWithoutItsClosingRowEndsAtTheOwnersLastRow) {
  Recalc({Hand(101, "追加", 0, "", "1"), Hand(101, "下地", 0, "", "2")});
  EXPECT_EQ(Quantities(std::vector<CfItemRec>(e.Room.items.begin() + 5, e.Room.items.end())),
            (std::vector<float>{3, 3}));
}

TEST_F(KeptRows, AFormulaThatFailsKeepsTheRowsQuantity) {
  Recalc({Hand(101, "追加", 4, "", "1+"), Hand(101, "下地", 0, "", "2")});
  EXPECT_EQ(io.Texts().size(), 1u);
  EXPECT_EQ(Quantities(std::vector<CfItemRec>(e.Room.items.begin() + 5, e.Room.items.end())),
            (std::vector<float>{6, 6}));
}

TEST_F(KeptRows, RowsGoBackUnderTheirOwnHeadingOnly) {
  std::vector<CfItemRec> fresh = FloorBlock(12);
  fresh.push_back(Item(201, ""));
  fresh.push_back(Item(201, "*天井", 12, "", "AC"));
  fresh.push_back(Item(201, "岩綿吸音板", 12));
  fresh.push_back(Item(201, kLayerMark, 12));
  std::vector<CfItemRec> old = FloorBlock(10);
  old.push_back(Hand(101, "床追加", 1, ""));
  old.push_back(Item(201, "*天井", 10, "", "AC"));
  old.push_back(Item(201, "岩綿吸音板", 10));
  old.push_back(Item(201, kLayerMark, 10));
  old.push_back(Hand(201, "天井追加", 2, "1"));
  old.push_back(Hand(301, "壁だけ", 2, ""));  // no wall heading above it: not kept
  e.Room.items = old;
  SetAsideKeptItemRows(e);
  e.Room.items = fresh;
  RestoreKeptItemRows(e);
  EXPECT_EQ(Names(e.Room.items), (Strings{"*床", "ﾓﾙﾀﾙ", "防水", "ﾀｲﾙ", kLayerMark, "床追加", "*天井", "岩綿吸音板",
                                          kLayerMark, "天井追加"}));
  EXPECT_EQ(e.Room.items[7].Quantity(), 10.0f);
  EXPECT_EQ(e.Room.items[1].Quantity(), 12.0f) << "a range of nothing changes nothing";
}

TEST_F(KeptRows, MiscRowsSurviveOnceAndBeforeTheFirstMiscRow) {
  const struct {
    bool freshMisc;
    Strings names;
  } cases[] = {
      // The schedule's misc row that the user already has is not added twice.
      {true, {"*床", "ﾓﾙﾀﾙ", "防水", "ﾀｲﾙ", kLayerMark, "手摺", "巾木見切", "ｺｰﾅｰ"}},
      // Without misc rows of their own the kept ones go last.
      {false, {"*床", "ﾓﾙﾀﾙ", "防水", "ﾀｲﾙ", kLayerMark, "手摺", "巾木見切"}},
  };
  for (const auto& c : cases) {
    std::vector<CfItemRec> old = FloorBlock(10);
    old.push_back(Item(501, "手摺", 3));
    old.push_back(Item(501, "巾木見切", 4));
    std::vector<CfItemRec> fresh = FloorBlock(12);
    if (c.freshMisc) {
      fresh.push_back(Item(501, "巾木見切", 9));
      fresh.push_back(Item(501, "ｺｰﾅｰ", 1));
    }
    e.Room.items = old;
    SetAsideKeptItemRows(e);
    e.Room.items = fresh;
    RestoreKeptItemRows(e);
    EXPECT_EQ(Names(e.Room.items), c.names) << c.freshMisc;
    EXPECT_EQ(e.Room.items[6].Quantity(), 4.0f) << "as the user left it";
    EXPECT_EQ(Names(e.ItemWorkList), c.names);
  }
}

}  // namespace
}  // namespace vorb::test
