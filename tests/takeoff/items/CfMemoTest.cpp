// The memo grid's model: its columns, the row prepared for a note, the
// deletion of rows and the printed lines.
#include <gtest/gtest.h>

#include "takeoff/items/CfMemo.h"

namespace vorb::test {
namespace {

// The widths are date, room, place and text. The first three are fixed at 40, 60 and 40 when
// shown, and the text column gets the rest less 17. For example, 300−140−17 gives 143, and 300−17
// gives 283. A width of 100 would go negative, so the text column gets 0.
TEST(CfMemo, TheTextColumnTakesWhatTheShownColumnsLeave) {
  struct Case {
    int width;
    bool date, room, place;
    std::array<int, 4> widths;
  };
  const Case cases[] = {
      {300, true, true, true, {40, 60, 40, 143}},
      {300, true, false, false, {40, 0, 0, 243}},
      {300, false, false, false, {0, 0, 0, 283}},
      {100, true, true, true, {40, 60, 40, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MemoColumnWidths(c.width, c.date, c.room, c.place), c.widths) << c.width << c.date << c.room;
}

TEST(CfMemo, ANoteNamesItsDayTabAndPart) {
  // The two numbers are joined with '/' in the order given.
  EXPECT_EQ(MemoDateText(12, 5), "12/5");
  EXPECT_EQ(MemoDateText(1, 31), "1/31");
  struct Case {
    int tab, part;
    const char* place;
  };
  const Case cases[] = {{0, 0, "内/床"}, {1, 2, "外/壁"},    {2, 4, "他/雑"},
                        {3, 1, "外構/巾"}, {4, 3, "建具周/天"}, {5, 2, "断熱他/壁"}};
  // The place text joins the tab's name and the part's name with '/'. Tabs 0 to 5 and parts 0 to 4
  // are covered here.
  for (const Case& c : cases) EXPECT_EQ(MemoPlaceText(c.tab, c.part), c.place) << c.tab;
}

TEST(CfMemo, TheNewRowFollowsTheLastNote) {
  std::vector<MemoRow> rows{MemoRow{}};
  // A single empty row is filled as row 0, and a fresh empty row is appended after it. The note
  // text stays empty.
  EXPECT_EQ(PrepareMemoRow(rows, "12/5", "LDK", "内/床"), 0);
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (MemoRow{"12/5", "LDK", "内/床", ""}));

  // The last note on row 4, rows 5 to 7 empty.
  rows.assign(8, MemoRow{});
  rows[1][kMemoText] = "a";
  rows[4][kMemoText] = "b";
  // The last note is on row 4, so row 5 is prepared and its index is returned. The trailing empty
  // rows are cut down to one, leaving 7 rows.
  EXPECT_EQ(PrepareMemoRow(rows, "1/2", "", "外/壁"), 5);
  EXPECT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[5][kMemoDate], "1/2");
}

TEST(CfMemo, DeletedRowsGoAndTheOthersKeepEveryCellWhole) {
  std::vector<MemoRow> rows{{"1/1", "A", "内/床", "x"}, {"1/2", "B\\C", "内/壁", "a\\b\\c"}, {"1/3", "C", "外/床", "y"},
                            MemoRow{}};
  // The flags line up with the rows, and the return value is the number of rows deleted. Cells
  // containing backslashes survive unsplit.
  EXPECT_EQ(DeleteMemoRows(rows, {true, false, true, false}), 2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (MemoRow{"1/2", "B\\C", "内/壁", "a\\b\\c"}));
  EXPECT_EQ(rows[1], MemoRow{});
}

TEST(CfMemo, EveryNoteIsOnePrintedLine) {
  const std::vector<MemoRow> rows{{"1/1", "A", "内/床", "note"}, {"1/2", "B", "内/壁", ""}, {"", "", "", "x"}};
  // A row with empty note text gives no line, even when its other cells are filled. Each printed
  // line brackets all four cells, empty ones included.
  EXPECT_EQ(MemoPrintLines(rows), (std::vector<std::string>{"[1/1][A][内/床][note]", "[][][][x]"}));
  EXPECT_TRUE(MemoPrintLines({MemoRow{}}).empty());
}

}  // namespace
}  // namespace vorb::test
