// Layer sets in the item grid: closing one teaches the masters, a layer's
// quantity is the sum of its formulas, masters placed from the pickers,
// the pickers' order and filters, and the line-range links of a rebuild.
#include "takeoff/items/CfLayerSets.h"

#include "../TakeoffFixture.h"
#include "ItemTestHelpers.h"
#include "takeoff/items/CfMaterialPickers.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct LayerSets : TakeoffFixture {
  CfEditor e;
  TFormula f;
  void SetUp() override {
    TakeoffFixture::SetUp();
    e.Page2 = 2;  // 壁: part 3
  }
  std::vector<FiniMasterItem>& Singles() { return d.Schedule.SingleMasters[3]; }
  std::vector<FiniMasterLayer>& Composites() { return d.Schedule.CompositeMasters[3]; }
  // A layer PB, ｸﾛｽ under the cursor on the row below them.
  void TypeLayer() {
    e.Grid.rows = {Cells("", "", "PB", "", "", "12.5", "m2", "内装"), Cells("", "", "ｸﾛｽ", "", "", "", "m2", "内装"),
                   CfGrid::Cells{}};
    e.Grid.CurRow = 2;
    e.Grid.CurCol = kGridName;
  }
};

TEST_F(LayerSets, ClosingALayerTeachesTheMastersOnce) {
  TypeLayer();
  ASSERT_TRUE(CloseLayerSet(d, e));
  EXPECT_EQ(Column(e.Grid, kGridName), (Strings{"PB", "ｸﾛｽ", "↑", ""}));
  EXPECT_EQ(Column(e.Grid, kGridCode), (Strings{"300", "300", "300", ""}));
  ASSERT_EQ(Singles().size(), 2u);
  EXPECT_EQ(Singles()[0].I32(4), 1);
  ASSERT_EQ(Composites().size(), 3u);
  EXPECT_EQ(Composites()[2].Name(), "↑");

  // The same layer again adds no composite but counts another use.
  TypeLayer();
  ASSERT_TRUE(CloseLayerSet(d, e));
  EXPECT_EQ(Singles().size(), 2u);
  EXPECT_EQ(Singles()[0].I32(4), 2);
  EXPECT_EQ(Composites().size(), 3u);

  // Under a mark or at the top nothing closes.
  e.Grid.CurRow = 3;
  EXPECT_FALSE(CloseLayerSet(d, e));
  e.Grid.CurRow = 0;
  EXPECT_FALSE(CloseLayerSet(d, e));
}

TEST_F(LayerSets, ALayersQuantityIsTheSumOfItsFormulas) {
  // Without a mark above, the layer starts at the top: the heading shows
  // the layer's quantity too; a row with a spec and no name does not.
  e.Grid.rows = {Cells("305", "", "*RC壁"), Cells("", "", "PB", "2*3"), Cells("", "", "ｸﾛｽ", "1.5"),
                 Cells("", "", "", "", "", "x"), Cells("", "", "↑"), CfGrid::Cells{}};
  EXPECT_EQ(EvalItemRowFormula(e, f, 2), 7.5);
  EXPECT_EQ(Column(e.Grid, kGridQty), (Strings{"7.500", "7.500", "7.500", "", "", ""}));
  EXPECT_EQ(Column(e.Grid, kGridCode), (Strings{"305", "305", "305", "305", "", ""}));
  // The changed rows are stored.
  ASSERT_EQ(e.Room.items.size(), 6u);
  EXPECT_EQ(e.Room.items[2].Quantity(), 7.5f);
}

TEST_F(LayerSets, AFailedEvaluationNamesTheRowAndChangesNothing) {
  e.Grid.rows = {Cells("301", "1.000", "PB", "2/0"), Cells("", "1.000", "ｸﾛｽ", "1"), Cells("", "", "↑")};
  EXPECT_FALSE(EvalItemRowFormula(e, f, 0));
  EXPECT_EQ(io.LastText(), "【PB】の計算式「0.000+2/0」を計算できません。Checkをお願いします。");
  EXPECT_EQ(Column(e.Grid, kGridQty), (Strings{"1.000", "1.000", ""}));
  EXPECT_TRUE(e.Room.items.empty());
}

TEST_F(LayerSets, ALayerSummingToNothingOrNotClosedKeepsItsCells) {
  const std::vector<CfGrid::Cells> grids[] = {
      {Cells("301", "4.000", "PB", "2-2"), Cells("", "", "↑")},
      {Cells("301", "4.000", "PB", "2"), Cells("", "", "*次")},
  };
  for (const auto& g : grids) {
    e.Grid.rows = g;
    EXPECT_EQ(EvalItemRowFormula(e, f, 0), 0.0);
    EXPECT_EQ(e.Grid.At(kGridQty, 0), "4.000");
  }
}

TEST_F(LayerSets, CompositeMastersGoInWithTheirMark) {
  e.Grid.rows = {CfGrid::Cells{}};
  e.Grid.CurRow = 0;
  const std::vector<MasterRow> rows = {{"0\\2", "1", "PB", "12.5", "m2", "内装"}, {"0\\2", "", "ｸﾛｽ", "", "m2", "内装"}};
  EXPECT_EQ(InsertCompositeMasterRows(e, rows, true), 3);
  EXPECT_EQ(Column(e.Grid, kGridName), (Strings{"PB", "ｸﾛｽ", "↑", ""}));
  EXPECT_EQ(Column(e.Grid, kGridCode), (Strings{"301", "301", "301", ""}));
  // ﾏｽﾀ指定後直入力: the cursor waits in the layer's first formula cell.
  EXPECT_EQ(e.Grid.Tag, kGridFormula * 1000 + 0);
  FiniMasterItem paint = NewSingleMaster(3, 0, {"", "塗装", "", "m2", "塗装"});
  paint.SetI32(12, 305);
  Singles() = {FiniMasterItem{}, paint};
  e.Grid.CurRow = 3;
  EXPECT_EQ(InsertSingleMasterRow(d, e, {"1", "3", "塗装", "", "m2", "塗装"}, true, false), 2);
  EXPECT_EQ(Column(e.Grid, kGridName), (Strings{"PB", "ｸﾛｽ", "↑", "塗装", "↑", ""}));
  EXPECT_EQ(Column(e.Grid, kGridCode), (Strings{"301", "301", "301", "305", "305", ""}));
  EXPECT_EQ(e.Grid.Tag, kGridName * 1000 + 5);
}

TEST_F(LayerSets, RowRulesFindLayersAndBlocks) {
  e.Grid.rows = {Cells("", "", "*RC壁"), Cells("", "", "PB"), Cells("", "", "↑"), Cells("", "", "ﾓﾙﾀﾙ"),
                 Cells("", "", "↑")};
  EXPECT_TRUE(IsSmallPartRow(e.Grid, 1));
  EXPECT_TRUE(IsSmallPartRow(e.Grid, 2));
  EXPECT_FALSE(IsSmallPartRow(e.Grid, 3));
  EXPECT_EQ(FindNextLayerMark(e.Grid, 3), 4);
  EXPECT_EQ(FindNextLayerMark(e.Grid, 5), 4);
  // A block begins below a row empty in name and column; one that begins
  // at a heading answers the row above the asked one.
  const struct {
    Strings names;
    int row, start;
  } blocks[] = {{{"", "PB", "PB2", "ｸﾛｽ"}, 3, 1}, {{"", "*RC壁", "PB", "ｸﾛｽ"}, 3, 2}, {{"PB", "PB2", "ｸﾛｽ"}, 2, 2}};
  for (const auto& b : blocks) {
    CfGrid g;
    for (const auto& n : b.names) g.rows.push_back(Cells("", "", n));
    EXPECT_EQ(FindBlockStartRow(g, kGridFormula, b.row), b.start) << b.names[1];
  }
}

TEST_F(LayerSets, RebuiltRowsCarryTheirLineRangeLinks) {
  const struct {
    const char* range;
    const char* qty;
    const char* link;
  } cases[] = {{"3", "1.5", "*RC壁_2-2_-1.50\\"}, {"2-5", "-1.5", "*RC壁_1-4_+1.50\\"},
               {"-4", "0", "*RC壁_0-3_-0.00\\"},  {"A", "1", "*RC壁_0-5_-1.00\\"},
               {"2-", "1", ""},                     {".", "1", ""}};
  e.Grid.rows = {Cells("305", "", "*RC壁")};
  for (const auto& c : cases) e.Grid.rows.push_back(Cells("", c.qty, "調整", "", c.range));
  e.Grid.rows.push_back(Cells("", "", "↑"));
  e.Room.items = {Item(101, "床")};
  ASSERT_TRUE(RebuildPartItems(e));
  ASSERT_EQ(e.Room.items.size(), 9u);
  EXPECT_EQ(e.Room.items[0].Name(), "床");
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(e.Room.items[i + 2].LinkText(), cases[i].link) << cases[i].range;
    EXPECT_EQ(e.Room.items[i + 2].Code(), 305);
  }
}

struct Pickers : LayerSets {
  void AddSingle(const std::string& name, int uses, const std::string& work) {
    FiniMasterItem m = NewSingleMaster(3, 0, {"", name, "", "m2", work});
    m.SetI32(4, uses);
    Singles().push_back(m);
  }
  Strings Shown(const MasterFilter& f) {
    Strings out;
    for (const auto& r : FillSingleMasterGrid(d, 2, f).rows) out.push_back(r[2]);
    return out;
  }
};

TEST_F(Pickers, FrequencyOrdersWithinAWorkTypeAndTheFragmentFilters) {
  WorkTypeRec w;
  w.SetStr(0, 100, "内装");
  d.Schedule.WorkTypes = {w};
  AddSingle("PB", 3, "内装");
  AddSingle("ｸﾛｽ", 12, "内装");
  AddSingle("化粧PB", 12000, "内装");
  AddSingle("ﾎﾞｰﾄﾞ", 9000, "内装");
  MasterFilter f;
  EXPECT_EQ(Shown(f), (Strings{"PB", "ｸﾛｽ", "化粧PB", "ﾎﾞｰﾄﾞ"}));
  f.byFrequency = true;
  // A count past 9,999 ranks as 9,999: still first.
  EXPECT_EQ(Shown(f), (Strings{"化粧PB", "ﾎﾞｰﾄﾞ", "ｸﾛｽ", "PB"}));
  f.narrow = "PB";
  EXPECT_EQ(Shown(f), (Strings{"化粧PB", "PB"}));
  f.narrow = "↑";
  EXPECT_EQ(Shown(f).size(), 4u);
}

TEST_F(Pickers, RenamingReachesMastersAndWithItemsEveryRoomsRows) {
  AddSingle("PB", 1, "内装");
  Composites().push_back(NewMasterLayer(3, 0, 0, {"", "PB", "", "m2", "内装"}));
  d.CfRoomItems = {Item(301, "PB"), Item(301, "PBx")};
  e.Room.items = {Item(301, "PB")};
  ReplaceMaterialNames(d, e, "PB", "", "石膏ボード", "9.5", false);
  EXPECT_EQ(Singles()[0].Name(), "石膏ボード");
  EXPECT_EQ(Composites()[0].Str(222, 100), "9.5");
  EXPECT_EQ(d.CfRoomItems[0].Name(), "PB");
  ReplaceMaterialNames(d, e, "PB", "", "石膏ボード", "9.5", true);
  EXPECT_EQ(Names(d.CfRoomItems), (Strings{"石膏ボード", "PBx"}));
  EXPECT_EQ(e.Room.items[0].Str(kItemSpec, 100), "9.5");
}

}  // namespace
}  // namespace vorb::test
