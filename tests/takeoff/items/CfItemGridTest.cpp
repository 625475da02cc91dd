// The item grid of the edited room: what a row shows, what a stored cell
// becomes, the layout of blank rows across a store and a refill, the
// overview and the block bands.
#include "takeoff/items/CfItemGrid.h"

#include "../TakeoffFixture.h"
#include "ItemTestHelpers.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

TEST(ItemGrid, QuantityCellsHideWhatRoundsToNothing) {
  const struct {
    float q;
    const char* shown;
  } cases[] = {{0.001f, ""}, {-0.001f, ""}, {0.0f, ""}, {0.0011f, "0.001"}, {2.4f, "2.400"}, {-1.5f, "-1.500"}};
  // Magnitudes of 0.001 and below show as empty; anything larger shows with three decimals, so
  // 0.0011 shows "0.001".
  for (const auto& c : cases) EXPECT_EQ(QuantityCell(c.q), c.shown) << c.q;
}

TEST(ItemGrid, StoredCellsFollowTheirFields) {
  const struct {
    const char* link;
    const char* stored;
  } links[] = {{"AC", "AC"}, {"xACy", "AC"}, {"\\*RC壁_0-1_-1.00\\", ""}, {"*RC壁_0-1_-1.00\\", "*RC壁_0-1_-1.00\\"},
               {"", ""}};
  for (const auto& c : links) {
    CfGrid::Cells cells = Cells("301", "", "PB");
    cells[kGridLink] = c.link;
    auto it = ItemOfCells(cells, 310);
    ASSERT_TRUE(it);
    EXPECT_EQ(it->LinkText(), c.stored) << c.link;
  }
  // An empty code takes the given one, an empty quantity 0; a long unit is
  // cut to its 20 bytes without splitting a character.
  CfGrid::Cells cells = Cells("", "", "PB", "", "", "", std::string(9, 'x') + "平方メートル");
  auto it = ItemOfCells(cells, 310);
  ASSERT_TRUE(it);
  EXPECT_EQ(it->Code(), 310);
  EXPECT_EQ(it->Quantity(), 0.0f);
  EXPECT_EQ(it->Str(kItemUnit, 20), std::string(9, 'x') + "平方メート");
}

struct ItemGridEdit : TakeoffFixture {
  CfEditor e;
  void SetUp() override {
    TakeoffFixture::SetUp();
    e.Page2 = 2;  // 壁
    // Page 2 shows the rows with codes 301 and 302; the rows with codes 101 and 201 belong to
    // other pages and must survive a store.
    e.Room.items = {Item(101, "ﾓﾙﾀﾙ", 12.5f), Item(301, "*RC壁"), Item(301, "PB", 30), Item(301, "↑"),
                    Item(301, "*腰壁"), Item(302, "ｸﾛｽ", 8), Item(302, "↑"), Item(201, "岩綿吸音板", 20)};
  }
};

TEST_F(ItemGridEdit, FillingPutsABlankRowAboveTheFirstAndBetweenAMarkAndAHeading) {
  FillItemGrid(e);
  // A blank row comes first, another sits between the "↑" mark and the "*腰壁" heading, and one more
  // comes last.
  EXPECT_EQ(Column(e.Grid, kGridName), (Strings{"", "*RC壁", "PB", "↑", "", "*腰壁", "ｸﾛｽ", "↑", ""}));
  EXPECT_EQ(Column(e.Grid, kGridQty)[2], "30.000");
  EXPECT_EQ(e.Grid.Tag, 2000);
}

TEST_F(ItemGridEdit, StoreThenFillIsStableAndMovesThePartLast) {
  FillItemGrid(e);
  ASSERT_TRUE(StoreItemGrid(e));
  // Blank rows between rows are stored as rows of code 310; the blank last
  // row is not.
  EXPECT_EQ(Names(e.Room.items), (Strings{"ﾓﾙﾀﾙ", "岩綿吸音板", "", "*RC壁", "PB", "↑", "", "*腰壁", "ｸﾛｽ", "↑"}));
  EXPECT_EQ(e.Room.items[2].Code(), 310);
  EXPECT_EQ(e.Room.items[6].Code(), 310);
  const auto first = Column(e.Grid, kGridName);
  FillItemGrid(e);
  // A refill after the store reproduces the same grid, and the second store still gives 10 rows,
  // so the blank rows do not pile up.
  EXPECT_EQ(Column(e.Grid, kGridName), first);
  ASSERT_TRUE(StoreItemGrid(e));
  EXPECT_EQ(e.Room.items.size(), 10u);
}

TEST_F(ItemGridEdit, APartWithoutRowsIsOneEmptyRowAndStoresNothing) {
  e.Page2 = 4;  // 雑
  FillItemGrid(e);
  // With no rows on page 4 the grid holds one empty row, and storing it adds nothing.
  EXPECT_EQ(e.Grid.RowCount(), 1);
  ASSERT_TRUE(StoreItemGrid(e));
  EXPECT_EQ(e.Room.items.size(), 8u);
}

TEST_F(ItemGridEdit, ARefusedQuantityIsNamedAndLosesNoRow) {
  FillItemGrid(e);
  e.Grid.At(kGridQty, 2) = "3,5";
  EXPECT_FALSE(StoreItemGrid(e));
  // A decimal comma is refused with a message naming the text, and the stored rows keep their old
  // quantities.
  EXPECT_EQ(io.LastText(), "'3,5' は有効な浮動小数点値ではありません。");
  EXPECT_EQ(e.Room.items.size(), 8u);
  EXPECT_EQ(e.Room.items[2].Quantity(), 30.0f);
}

TEST_F(ItemGridEdit, OnTheAroundFittingsTabStoredRowsKeepTheirPartPage) {
  e.Page1 = kAroundFittingsPage;
  FillItemGrid(e);
  ASSERT_TRUE(StoreItemGrid(e));
  // On this tab each row keeps its own page number: 2 for the wall rows moved last, 0 for the
  // first row.
  EXPECT_EQ(e.Room.items.back().I32(4), 2);
  EXPECT_EQ(e.Room.items.front().I32(4), 0);
}

TEST_F(ItemGridEdit, TheOverviewShowsNamedRowsOnceEach) {
  e.ShowOverview = true;
  e.Room.items = {Item(301, "*RC壁", 0, "", "AC"), Item(301, "PB", 30), Item(301, "ﾊﾟﾃ", 0.005f), Item(301, "↑"),
                  Item(302, "↑"),   Item(302, "")};
  FillItemGrid(e);
  // A heading shows without its "*" inside 【】. The 0.005 row, the second "↑" and the nameless row
  // are not listed.
  EXPECT_EQ(Column(e.Overview, 1), (Strings{"【RC壁】", "PB", "↑"}));
  // The overview shows quantities with two decimals, where the grid uses three.
  EXPECT_EQ(Column(e.Overview, 3), (Strings{"", "30.00", ""}));
}

TEST_F(ItemGridEdit, BandsRunFromAHeadingToItsMark) {
  FillItemGrid(e);
  // Row 5 becomes a heading whose mark at row 7 is cleared, so its band has no end.
  e.Grid.At(kGridName, 5) = "**AW周り";
  e.Grid.At(kGridName, 7) = "";
  CfNamedEntryRec copied = NamedEntry(0, "2_0F事務室:1001");
  copied.SetI32(4, 3);
  CfNamedEntryRec closed = NamedEntry(0, "2_0F事務室:1001");
  closed.SetF32(8, -1);
  BuildItemGridBands(e, {copied, closed});
  ASSERT_EQ(e.Bands.size(), 3u);
  const struct {
    int first, last;
    float kind;
  } want[] = {{1, 3, 1}, {5, -9999, 2}, {0, 2, 3}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(e.Bands[i].I32(0), want[i].first) << i;
    EXPECT_EQ(e.Bands[i].I32(4), want[i].last) << i;
    EXPECT_EQ(e.Bands[i].F32(8), want[i].kind) << i;
  }
}

TEST(ItemGrid, RowsAreInsertedAndDeletedAtTheCursor) {
  CfGrid g;
  for (const char* n : {"a", "b", "c"}) g.rows.push_back(Cells("", "", n));
  g.CurRow = 1;
  // Two blank rows go in at the cursor, before "b", and the next call deletes those same two rows.
  InsertItemGridRows(g, 2);
  EXPECT_EQ(Column(g, kGridName), (Strings{"a", "", "", "b", "c"}));
  DeleteItemGridRows(g, 2);
  EXPECT_EQ(Column(g, kGridName), (Strings{"a", "b", "c"}));
  g.CurRow = 2;
  // Deleting five rows from row 2 removes only the one row left to the end.
  DeleteItemGridRows(g, 5);
  EXPECT_EQ(Column(g, kGridName), (Strings{"a", "b"}));
}

}  // namespace
}  // namespace vorb::test
