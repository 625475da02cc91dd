// The part grid: sections and headers per page, commit back into the room's
// rows, the missing-entry check, closing of layer runs and the board.
#include <gtest/gtest.h>

#include "finishes/FiniPartGrid.h"

namespace vorb {
namespace {

// Builds a schedule row from grid cells (blank, name, spec, unit, work type) with the given part
// code, the way committed grid rows are made.
ScheduleMaterialRec Row(int code, const std::string& name, const std::string& spec = "", const std::string& unit = "m2",
                        const std::string& work = "内装") {
  return GridMaterialRow(code, {"", name, spec, unit, work});
}

// Shows each row as code:name, so order and code are checked together.
std::vector<std::string> Names(const std::vector<ScheduleMaterialRec>& rows) {
  std::vector<std::string> out;
  for (auto& r : rows) out.push_back(std::to_string(r.Code()) + ":" + r.Name());
  return out;
}

// Collects the name column of an edit grid.
std::vector<std::string> Column1(const EditGrid& g) {
  std::vector<std::string> out;
  for (auto& r : g) out.push_back(r[1]);
  return out;
}

TEST(PartGrid, EmptyPagesShowHeadersWithFiveSpareRows) {
  struct Case {
    int page;
    std::vector<std::string> headers;
  } cases[] = {
      {0, {"【床】"}},
      {1, {"【RC壁】", "【RC柱】", "【2次壁】"}},
      {2, {"【RC壁・柱・梁】", "【2次壁】"}},
      {3, {"【天井】", "【廻縁】"}},
      {4, {"【雑】", "【柱・壁出隅】", "【柱・壁入隅】", "【梁出隅】"}},
  };
  for (auto& c : cases) {
    // Each section is a header row and five spare rows, so an empty page has six rows per header.
    EditGrid g = FillEditGrid({}, c.page, false);
    ASSERT_EQ(g.size(), 6 * c.headers.size()) << c.page;
    for (size_t s = 0; s < c.headers.size(); ++s) {
      EXPECT_EQ(g[6 * s][1], c.headers[s]);
      for (int k = 1; k <= 5; ++k) EXPECT_EQ(g[6 * s + k][1], "");
    }
  }
  // The third argument gives page 2 a different single section and leaves page 1 with one section.
  EXPECT_EQ(Column1(FillEditGrid({}, 2, true))[0], "【建具面積系材料】");
  EXPECT_EQ(FillEditGrid({}, 1, true).size(), 6u);
}

TEST(PartGrid, RowsStandInTheirSectionsAndCommitBack) {
  // 巾木 rows of sub-parts 1 and 3; a floor row before, a ceiling row after.
  std::vector<ScheduleMaterialRec> rows{Row(101, "F"), Row(401, "S1"), Row(403, "S3a"), Row(403, "S3b"),
                                        Row(201, "C")};
  // Page 1 shows codes 401 to 403 in its three sections. Each section keeps five spare rows after
  // its own rows, so 【RC壁】 has 7 rows, 【RC柱】 6 and 【2次壁】 8, 21 in all; floor and ceiling rows do
  // not appear.
  EditGrid g = FillEditGrid(rows, 1, false);
  EXPECT_EQ(Column1(g), (std::vector<std::string>{"【RC壁】", "S1", "", "", "", "", "", "【RC柱】", "", "", "", "",
                                                   "", "【2次壁】", "S3a", "S3b", "", "", "", "", ""}));
  // Typed into a spare row of 【RC柱】 with an empty row before it.
  g[9][1] = "C1";
  g[9][3] = "m";
  // The committed row takes code 402 from its section and lands between the 401 and 403 rows, with
  // floor before and ceiling after unchanged. The empty row above it is dropped.
  CommitEditGrid(g, 1, false, rows);
  EXPECT_EQ(Names(rows), (std::vector<std::string>{"101:F", "401:S1", "402:C1", "403:S3a", "403:S3b", "201:C"}));
  // The unit cell is stored at 322.
  EXPECT_EQ(rows[2].Str(322, 20), "m");
  EXPECT_EQ(rows[2].I32(444), 1);
  EXPECT_EQ(rows[2].I32(4), 0);

  // A part without rows is appended after the others.
  EditGrid wall = FillEditGrid(rows, 2, false);
  // Page 2 had no rows, so row 1 is the first spare row of its first section, and the new 301 row
  // goes to the end of the list.
  wall[1][1] = "W";
  CommitEditGrid(wall, 2, false, rows);
  EXPECT_EQ(Names(rows).back(), "301:W");
}

TEST(PartGrid, CommittingWallKeepsFloorAndCeilingInPlace) {
  std::vector<ScheduleMaterialRec> rows{Row(101, "F"), Row(301, "W1"), Row(302, "W2"), Row(201, "C")};
  // Page 2 rows are edited in place, so F and C stay first and last.
  EditGrid g = FillEditGrid(rows, 2, false);
  g[1][1] = "W1'";
  CommitEditGrid(g, 2, false, rows);
  EXPECT_EQ(Names(rows), (std::vector<std::string>{"101:F", "301:W1'", "302:W2", "201:C"}));
}

TEST(PartGrid, StrayRowsAreShownAndKept) {
  // Sub-part 0 tops section 1 and is committed as 1; a sub-part past the
  // page's sections stays on the page; unsorted runs keep every row.
  std::vector<ScheduleMaterialRec> rows{Row(100, "zero"), Row(102, "two"), Row(401, "A"), Row(402, "B"),
                                        Row(401, "C")};
  EditGrid floor = FillEditGrid(rows, 0, false);
  // Page 0 has one section, so zero (sub-part 0) and two (sub-part 2) both show under 【床】.
  EXPECT_EQ(Column1(floor), (std::vector<std::string>{"【床】", "zero", "two", "", "", "", "", ""}));
  CommitEditGrid(floor, 0, false, rows);
  // zero comes back with code 101.
  EXPECT_EQ(Names(rows)[0], "101:zero");
  EditGrid skirting = FillEditGrid(rows, 1, false);
  // A and C of sub-part 1 stand together in section 1 though B lies between them in the list. B
  // goes to section 2, whose header is at 8.
  EXPECT_EQ(skirting[1][1], "A");
  EXPECT_EQ(skirting[2][1], "C");
  EXPECT_EQ(skirting[9][1], "B");
}

TEST(PartGrid, CellsAreCutToTheirFields) {
  EditRow cells{"", std::string(120, 'n'), "s", "あいうえおかきくけこさ", "w"};
  // The name is cut to 100 bytes and the unit to 20. Eleven kana take 22 bytes, so the last one is
  // dropped whole.
  ScheduleMaterialRec r = GridMaterialRow(101, cells);
  EXPECT_EQ(r.Name().size(), 100u);
  EXPECT_EQ(r.Str(322, 20), "あいうえおかきくけこ");  // 20 bytes, no half character
}

TEST(PartGrid, InsertAndDeleteRows) {
  EditGrid g{{"", "a"}, {"", "b"}, {"", "c"}};
  // Two blank rows go in before row 1.
  InsertEditRows(g, 1, 2);
  EXPECT_EQ(Column1(g), (std::vector<std::string>{"a", "", "", "b", "c"}));
  // A count of 0 inserts nothing, so row 3 is then b.
  InsertEditRows(g, 0, 0);
  DeleteEditRow(g, 3);
  EXPECT_EQ(Column1(g), (std::vector<std::string>{"a", "", "", "c"}));
}

TEST(PartGrid, LayerRunAndClosedLayers) {
  EditGrid g{{"", "【RC壁・柱・梁】"}, {"", "*RC壁//"}, {"", "PB"}, {"", "GL"}, {"", ""}, {"", ""}, {"", "↑"}, {"", "X"}};
  // From an empty row, the run above goes back through the material rows to the header (rows 1 to
  // 3). From the first material row there is nothing above.
  EXPECT_EQ(LayerRunAbove(g, 4), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(LayerRunAbove(g, 1).empty());
  EXPECT_TRUE(LayerEndAround(g, 4));   // an "↑" below past empty rows
  EXPECT_FALSE(LayerEndAround(g, 3));  // stops at the material row itself
  // Y below the empty row is not a closer, so this run is open.
  EditGrid open{{"", "【床】"}, {"", "PB"}, {"", ""}, {"", "Y"}};
  EXPECT_FALSE(LayerEndAround(open, 2));
}

TEST(PartGrid, MissingEntriesNameOnlyMaterialsOfThePart) {
  std::vector<ScheduleMaterialRec> rows{Row(101, "PB", "", "m2", ""), Row(101, "PB", "", "", ""),
                                        Row(101, "*RC壁", "", "", ""), Row(101, "<注", "", "", ""),
                                        Row(101, "↑", "", "", ""), Row(201, "C", "", "", "")};
  // Only part 1 rows (codes 1xx) are checked. The "*" header, the row starting with "<" and the
  // "↑" closer are skipped, and the 201 row belongs to another part.
  auto lines = MissingEntryLines(rows, 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"「PB」の[工種]が未入力です。", "「PB」の[単位]と[工種]が未入力です。"}));
  // The lines are joined with CRLF, and the question is added after them.
  EXPECT_EQ(MissingEntryQuestion(lines),
            "「PB」の[工種]が未入力です。\r\n「PB」の[単位]と[工種]が未入力です。\r\n以上のデータが不足しています。\r\n"
            "このままの状態で登録し、後で修正しますか？");
}

TEST(PartGrid, RunsAreClosedOnce) {
  struct Case {
    std::vector<ScheduleMaterialRec> rows;
    std::vector<std::string> closed;
  } cases[] = {
      {{Row(101, "M1"), Row(101, "M2"), Row(101, "↑"), Row(101, "M3"), Row(101, "M4")},
       {"101:M1", "101:M2", "101:↑", "101:M3", "101:M4", "101:↑"}},
      {{Row(101, "A"), Row(101, "↑"), Row(301, "*RC壁"), Row(301, "↑")}, {"101:A", "101:↑", "301:*RC壁", "301:↑"}},
      {{Row(101, "A"), Row(301, "*RC壁")}, {"101:A", "101:↑", "301:*RC壁", "301:↑"}},
      {{Row(301, "*RC壁"), Row(301, "PB"), Row(302, "LGS")}, {"301:*RC壁", "301:PB", "301:↑", "302:LGS", "302:↑"}},
  };
  for (auto& c : cases) {
    // A run is consecutive rows of one code. Each run that does not end in "↑" gets one with the
    // run's code, so a closed run is left alone. M3 and M4 get a closer, A gets 101:↑ before the
    // 301 row, and 301 and 302 are closed apart.
    TerminateMaterialRuns(c.rows);
    EXPECT_EQ(Names(c.rows), c.closed);
  }
  std::vector<ScheduleMaterialRec> rows{Row(101, "A", "s", "m2", "w")};
  TerminateMaterialRuns(rows);
  // An added closer has empty spec (221) and work type (343) and 1 at 444, though the run's row
  // holds s and w.
  EXPECT_EQ(rows[1].Str(221, 100), "");
  EXPECT_EQ(rows[1].Str(343, 100), "");
  EXPECT_EQ(rows[1].I32(444), 1);
}

TEST(PartGrid, BoardLettersTheFirstRowOfEachSubPart) {
  std::vector<ScheduleMaterialRec> rows{Row(101, "L1", "s1"), Row(101, "L2"), Row(101, "L3"), Row(101, "↑"),
                                        Row(101, "L4"),       Row(401, "K1"), Row(402, "K2")};
  // There is one board row per material line of the longest part, and "↑" takes no row, so the
  // floor's L1 to L4 make four rows.
  auto board = OverviewBoard(rows);
  ASSERT_EQ(board.size(), 4u);
  // Floor cells are letter, name and spec. The letter marks the first row of each run, so L2 and
  // L3 get none and L4 after the closer gets A again.
  EXPECT_EQ(board[0][1], "A");
  EXPECT_EQ(board[0][2], "L1");
  EXPECT_EQ(board[0][3], "s1");
  EXPECT_EQ(board[1][1], "");
  EXPECT_EQ(board[2][1], "");
  EXPECT_EQ(board[3][1], "A");  // again after "↑"
  // Skirting sub-parts get their own letters by code: 401 is A and 402 is B, with K2's name beside
  // it.
  EXPECT_EQ(board[0][4], "A");
  EXPECT_EQ(board[1][4], "B");
  EXPECT_EQ(board[1][5], "K2");
}

TEST(PartGrid, RoomMarkComparesWithTheRegisteredRun) {
  std::vector<ScheduleMaterialRec> tab{Row(101, "X"), Row(101, "A"), Row(101, "B")};
  ScheduleRoomRec room;
  // The room's registered rows are tab rows 1 and 2, A and B.
  room.SetRun(1, 3);
  room.SetTakenOff(1);
  std::vector<ScheduleMaterialRec> same{Row(101, "A"), Row(101, "B")};
  std::vector<ScheduleMaterialRec> other{Row(101, "A"), Row(101, "C")};
  // With the flags true and false on a taken-off room, only rows that differ from A, B give
  // Changed. Setting the second flag, or a taken-off value of 0, gives NotTakenOff, and a false
  // first flag keeps the mark.
  EXPECT_EQ(MarkRoomChanged(true, false, &room, same, tab), RoomMark::Keep);
  EXPECT_EQ(MarkRoomChanged(true, false, &room, other, tab), RoomMark::Changed);
  EXPECT_EQ(MarkRoomChanged(true, true, &room, other, tab), RoomMark::NotTakenOff);
  EXPECT_EQ(MarkRoomChanged(false, false, &room, other, tab), RoomMark::Keep);
  room.SetTakenOff(0);
  EXPECT_EQ(MarkRoomChanged(true, false, &room, other, tab), RoomMark::NotTakenOff);
}

}  // namespace
}  // namespace vorb
