// The copy-paste board: its keys, its order (the edited room first, then
// the active part), the rows it shows and what a removal keeps.
#include "takeoff/items/CfPasteBoard.h"

#include "../TakeoffFixture.h"
#include "ItemTestHelpers.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// NamedEntry gets the current item count as its start. The i32 at 4 is the end, one past the last
// item, and the f32 at 8 is the entry's state.
struct PasteBoard : TakeoffFixture {
  // An entry of n items named after the key, in the given state.
  void Add(const std::string& key, int n, float state = kBoardClosed) {
    CfNamedEntryRec e = NamedEntry(static_cast<int32_t>(d.CfPasteBoardItems.size()), key);
    for (int i = 0; i < n; ++i) d.CfPasteBoardItems.push_back(Item(301, key + "#" + std::to_string(i), 1.0f));
    e.SetI32(4, static_cast<int32_t>(d.CfPasteBoardItems.size()));
    e.SetF32(8, state);
    d.CfPasteBoardIndex.push_back(e);
  }
  Strings Keys() {
    Strings out;
    for (const auto& e : d.CfPasteBoardIndex) out.push_back(e.Text());
    return out;
  }
};

// Keys take the form part_floorF room:link. The digit before F counts from zero, so "0F" parses to
// floor 1. A missing ':' or a non-number in part, floor or link fails.
TEST(PasteBoardKeys, KeysNamePartFloorRoomAndLink) {
  const auto k = ParsePasteBoardKey("2_0F事務室:1005");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->part, 2);
  EXPECT_EQ(k->floor, 1);
  EXPECT_EQ(k->room, "事務室");
  EXPECT_EQ(k->link, 1005);
  for (const char* bad : {"", "x_0F室:1", "2_0F室", "2_xF室:1", "2_0F室:y"}) EXPECT_FALSE(ParsePasteBoardKey(bad)) << bad;
}

TEST_F(PasteBoard, AnEmptyBoardListsNothing) {
  const PasteBoardView v = FillPasteBoardGrid(d, {}, false);
  EXPECT_EQ(v.caption, "ｺﾋﾟﾍﾟ板[0]");
  EXPECT_TRUE(v.entries.empty());
  EXPECT_TRUE(v.items.empty());
}

// FillPasteBoardGrid reorders d's own index. Entries for the edited link come first, and among
// them the active part comes first. Next come the other entries of the active part (page2), then
// the rest. Link 2005 is a different room even though it shares the key's other fields.
TEST_F(PasteBoard, TheEditedRoomsEntriesComeFirstThenTheActivePart) {
  Add("0_0F廊下:1002", 1);
  Add("2_0F廊下:1002", 1);
  Add("4_1F事務室:1005", 1);
  Add("2_1F事務室:2005", 1);  // the same position on another tab is another room
  Add("2_1F事務室:1005", 1);
  PasteBoardOrder order;
  order.editedLink = 1005;
  order.page2 = 2;
  const PasteBoardView v = FillPasteBoardGrid(d, order, false);
  EXPECT_EQ(Keys(), (Strings{"2_1F事務室:1005", "4_1F事務室:1005", "2_0F廊下:1002", "2_1F事務室:2005", "0_0F廊下:1002"}));
  EXPECT_EQ(v.caption, "ｺﾋﾟﾍﾟ板[5]");
  // The key's floor digit 1 shows as "2F". Part 2 shows "@[壁]" and part 4 shows "@[雑]".
  EXPECT_EQ(v.entries[0][1], "【2F事務室】");
  EXPECT_EQ(v.entries[0][2], "@[壁]");
  EXPECT_EQ(v.entries[1][2], "@[雑]");
  // Without an edited room the shown underlay's floor marks the entries.
  order.editedLink.reset();
  order.underlayFloor = 1;
  order.page2 = 0;
  FillPasteBoardGrid(d, order, false);
  EXPECT_EQ(Keys().front(), "0_0F廊下:1002");
  EXPECT_EQ(Keys()[1], "2_0F廊下:1002");
}

TEST_F(PasteBoard, ItemRowsShowSpecOrFormulaAndSmallQuantitiesAsFormula) {
  Add("2_0F室:1001", 0, kBoardOpen);
  const struct {
    float q;
    const char* shown;
  } cases[] = {{0.005f, "<式"}, {0.009f, "<式"}, {-0.005f, "<式"}, {0.01f, "0.01"}, {12.34f, "12.34"}};
  for (const auto& c : cases) {
    CfItemRec it = Item(301, "PB", c.q, "L1*2.4");
    it.SetStr(kItemSpec, 100, "t12.5");
    d.CfPasteBoardItems.push_back(it);
  }
  d.CfPasteBoardIndex[0].SetI32(4, 5);
  const PasteBoardView v = FillPasteBoardGrid(d, {}, false);
  ASSERT_EQ(v.items.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(v.items[i][3], cases[i].shown) << cases[i].q;
  EXPECT_EQ(v.items[0][2], "t12.5");
  // With the flag true, column 2 shows the formula instead of the spec.
  EXPECT_EQ(FillPasteBoardItems(d, 0, true)[0][2], "L1*2.4");
  // The open entry's item run is returned as a start and end pair, here 0 to 5.
  const auto open = LocatePasteBoardEntry(d);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->second - open->first, 5);
}

TEST_F(PasteBoard, PastingRemovesTheEntryAndPacksTheRest) {
  Add("0_0F室:1001", 2);
  Add("1_0F室:1001", 3);
  Add("2_0F室:1001", 1, kBoardCopied);
  Add("3_0F室:1001", 2);
  bool pending = true;
  // With the flag false the board keeps every entry and the pending flag stays set.
  PasteFromBoard(d, 1, false, pending);
  EXPECT_EQ(d.CfPasteBoardIndex.size(), 4u);
  EXPECT_TRUE(pending);
  PasteFromBoard(d, 1, true, pending);
  EXPECT_FALSE(pending);
  // The pasted entry and the one just copied (not yet closed) are gone.
  EXPECT_EQ(Keys(), (Strings{"0_0F室:1001", "3_0F室:1001"}));
  // The surviving entries' runs are renumbered so that they follow each other with no gaps, and
  // their items are packed to match.
  const std::pair<int32_t, int32_t> runs[] = {{0, 2}, {2, 4}};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(d.CfPasteBoardIndex[i].I32(0), runs[i].first);
    EXPECT_EQ(d.CfPasteBoardIndex[i].I32(4), runs[i].second);
  }
  EXPECT_EQ(Names(d.CfPasteBoardItems), (Strings{"0_0F室:1001#0", "0_0F室:1001#1", "3_0F室:1001#0", "3_0F室:1001#1"}));
}

// An end of 500 is clipped to the single item that exists.
TEST_F(PasteBoard, DamagedItemRunsShowNothingBeyondTheItems) {
  Add("2_0F室:1001", 1, kBoardOpen);
  d.CfPasteBoardIndex[0].SetI32(4, 500);
  EXPECT_EQ(FillPasteBoardItems(d, 0, false).size(), 1u);
  d.CfPasteBoardIndex[0].SetF32(8, kBoardClosed);
  d.CfPasteBoardIndex[0].SetI32(0, -3);
  // An entry with a negative start is handled without taking the existing item with it.
  RemovePasteBoardEntries(d);
  EXPECT_EQ(d.CfPasteBoardItems.size(), 1u);
}

}  // namespace
}  // namespace vorb::test
