// Moving the column and girder lists to new floor entries.
#include <gtest/gtest.h>

#include "common/Files.h"
#include "lists/LstFiles.h"
#include "lists/LstFloorMove.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ScriptedUserIO;
using test::TempHome;

// Each test starts from a work folder where SetUp has saved column, base-column and girder lists
// of a three-floor project, and it reads the shown messages and scripted answers through io.
struct LstFloorMoveTest : ::testing::Test {
  TempHome home;
  ScriptedUserIO io;
  fs::path work = home.Sub("Tmp");
  // Entries 1 to 3 are set in SetUp; EnterFloorSource and ReadFloorMoveCells match typed floor
  // names against them.
  FloorNames oldNames;

  // Old project 基礎, 1F, 2F: columns 1F [C1 C2], 2F [C3]; girders
  // 基礎 [FG1], 1F [G1 G2], 2F [G3]; base columns and continuous footings
  // parallel to them.
  void SetUp() override {
    oldNames[1] = "基礎";
    oldNames[2] = "1F/2S";
    oldNames[3] = "2F/RS";
    LstLists L;
    const auto col = [](const std::string& n) { ColumnLstRec r; r.Name = n; return r; };
    // Base columns get a "B" before the column name and continuous footings an "N", so the names
    // show which list survived a move.
    const auto bcol = [](const std::string& n) { BColumnLstRec r; r.Name = "B" + n; return r; };
    const auto gir = [](const std::string& n) { GirderLstRec r; r.Name = n; return r; };
    const auto nuno = [](const std::string& n) { NunoLstEntry e; e.Name = "N" + n; return e; };
    // Every column gets a base column at the same position, so the base-column file stays split by
    // the column counts.
    for (auto [f, names] : std::vector<std::pair<int, std::vector<std::string>>>{{2, {"C1", "C2"}}, {3, {"C3"}}})
      for (const auto& n : names) {
        L.Column[f].push_back(col(n));
        L.BColumn[f].push_back(bcol(n));
      }
    for (auto [f, names] :
         std::vector<std::pair<int, std::vector<std::string>>>{{1, {"FG1"}}, {2, {"G1", "G2"}}, {3, {"G3"}}})
      for (const auto& n : names) {
        L.Girder[f].push_back(gir(n));
        L.Nuno[f].push_back(nuno(n));
      }
    // Entry 0 is empty so floor entries index the array directly; LstFloors here means three
    // floors and no basement.
    std::array<std::string, 4> names{"", "基礎", "1F/2S", "2F/RS"};
    LstFloors floors{3, 0, names};
    for (int32_t k : {kLstColumn, kLstBColumn, kLstGirder}) ASSERT_TRUE(SaveLstFiles(L, k, work, floors));
  }

  // Names of every list of a kind, floor by floor, as the editor reads them.
  std::vector<std::vector<std::string>> Names(int32_t kind, int32_t floorCount) {
    LstLists L;
    // EXPECT rather than ASSERT: a failed load still returns the names it did read.
    EXPECT_TRUE(LoadLstFiles(L, kind, work, floorCount));
    // out[0] is never filled, which is why every expected table begins with an empty row.
    std::vector<std::vector<std::string>> out(floorCount + 1);
    for (int32_t f = 1; f <= floorCount; ++f) {
      const auto add = [&](const auto& list) { for (const auto& r : list) out[f].push_back(r.Name); };
      if (kind == kLstColumn) add(L.Column[f]);
      if (kind == kLstBColumn) add(L.BColumn[f]);
      if (kind == kLstGirder) {
        // Girder names come first, then the footing names of the same floor, e.g. G1 G2 NG1 NG2.
        add(L.Girder[f]);
        add(L.Nuno[f]);
      }
    }
    return out;
  }
};

TEST_F(LstFloorMoveTest, AddedBasementTakesNothingAndEveryListArrivesWhole) {
  FloorMoveMaps m;
  // Maps are keyed by new floor entry and hold the old entry; new entry 2, the added basement, is
  // given no source for either kind.
  m.ColumnFromFloor[3] = 2;
  m.ColumnFromFloor[4] = 3;
  m.GirderFromFloor[1] = 1;
  m.GirderFromFloor[3] = 2;
  m.GirderFromFloor[4] = 3;
  ASSERT_TRUE(MoveFloorLists(work, 3, 4, m));
  using V = std::vector<std::vector<std::string>>;
  // Old 1F columns (entry 2) now sit at entry 3 and old 2F at entry 4.
  EXPECT_EQ(Names(kLstColumn, 4), (V{{}, {}, {}, {"C1", "C2"}, {"C3"}}));
  EXPECT_EQ(Names(kLstBColumn, 4), (V{{}, {}, {}, {"BC1", "BC2"}, {"BC3"}}));
  EXPECT_EQ(Names(kLstGirder, 4), (V{{}, {"FG1", "NFG1"}, {}, {"G1", "G2", "NG1", "NG2"}, {"G3", "NG3"}}));
}

TEST_F(LstFloorMoveTest, SharedSourceAndFewerFloorsKeepFilesAndCountsInStep) {
  FloorMoveMaps m;
  // Old 1F columns (C1, C2) have no target and are dropped.
  m.ColumnFromFloor[2] = 3;  // 2F's columns to the one floor left
  m.GirderFromFloor[1] = 2;
  m.GirderFromFloor[2] = 2;  // two floors take the same list
  ASSERT_TRUE(MoveFloorLists(work, 3, 2, m));
  // The count block is read back raw to check the counts themselves, not only what a load makes of
  // them.
  auto h = *ReadBlockFile<SecNumLstHeader>(work / kSecNumLstFile);
  EXPECT_EQ(h.ColumnCount[2], 1);
  EXPECT_EQ(h.ColumnCount[3], 0);  // no count above the new floors
  EXPECT_EQ(h.GirderCount[1], 2);
  EXPECT_EQ(h.GirderCount[2], 2);
  EXPECT_EQ(h.GirderCount[3], 0);
  // File sizes follow the counts: one column (C3), and four girders, because G1 and G2 are written
  // for both floors.
  EXPECT_EQ(fs::file_size(work / kColumnLstFile), ColumnLstRec::kSize);
  EXPECT_EQ(fs::file_size(work / kBColumnLstFile), BColumnLstRec::kSize);
  EXPECT_EQ(fs::file_size(work / kGirderLstFile), 4 * GirderLstRec::kSize);
  EXPECT_EQ(fs::file_size(work / kNunoLstFile), 4 * NunoLstEntry::kSize);
  // Growing again without a move finds no stale lists.
  using V = std::vector<std::vector<std::string>>;
  // Loading three floors after shrinking to two finds entry 3 empty, since its count was written
  // as zero.
  EXPECT_EQ(Names(kLstGirder, 3), (V{{}, {"G1", "G2", "NG1", "NG2"}, {"G1", "G2", "NG1", "NG2"}, {}}));
}

TEST_F(LstFloorMoveTest, ShortListFileEndsTheMoveBeforeAnyWrite) {
  // The counts still say four girders, so the file now holds two fewer records than counted.
  fs::resize_file(work / kGirderLstFile, GirderLstRec::kSize * 2);
  const auto before = test::ReadBytes(work / kColumnLstFile);
  FloorMoveMaps m;
  m.ColumnFromFloor[2] = 3;
  EXPECT_FALSE(MoveFloorLists(work, 3, 3, m));
  // The column map is valid, yet the column file is untouched: the short girder file stops the
  // move before anything is written.
  EXPECT_EQ(test::ReadBytes(work / kColumnLstFile), before);
  ASSERT_FALSE(io.shown.empty());
  EXPECT_NE(io.LastText().find("GirderLstNew.vrb"), std::string::npos);
}

TEST_F(LstFloorMoveTest, EnteringSources) {
  FloorMoveMaps m;
  // Cases share m and run in order; e.g. typing "1" for a column clears the preset 3 to 0, and
  // "101" clears girder entry 2 again.
  m.ColumnFromFloor[2] = 3;
  struct Case {
    int column, row;
    std::string text;
    std::optional<std::string> shown;
    int32_t column2, girder2;
    std::string message;
  };
  const std::vector<Case> cases = {
      {kMoveColColumn, 2, "1", "", 0, 0, kColumnFoundationMessage},
      {kMoveColColumn, 2, " 基礎 ", "", 0, 0, kColumnFoundationMessage},
      {kMoveColColumn, 2, "3", "2F/RS", 3, 0, ""},
      {kMoveColGirder, 2, "1F/2S", "1F/2S", 3, 2, ""},
      {kMoveColGirder, 2, "101", "", 3, 0, ""},
      {kMoveColGirder, 2, "x1", std::nullopt, 3, 0, "'x1' は有効な整数値ではありません。"},
      {kMoveColColumn, 1, "3", kNoColumnMark, 3, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    io.Clear();
    EXPECT_EQ(EnterFloorSource(m, c.column, c.row, c.text, oldNames), c.shown);
    EXPECT_EQ(m.ColumnFromFloor[2], c.column2);
    EXPECT_EQ(m.GirderFromFloor[2], c.girder2);
    EXPECT_EQ(m.ColumnFromFloor[1], 0);
    EXPECT_EQ(io.LastText(), c.message);
  }
  // Past the last row the cursor wraps to row 1.
  EXPECT_EQ(NextFloorMoveRow(3, 4), 4);
  EXPECT_EQ(NextFloorMoveRow(4, 4), 1);
}

TEST_F(LstFloorMoveTest, RefusalsLeaveTheFilesAlone) {
  const auto before = test::ReadBytes(work / kSecNumLstFile);
  FloorMoveMaps m;
  // Column entry 1 is never read, so this map still counts as giving no source.
  m.ColumnFromFloor[1] = 2;  // never used
  io.answers = {Answer::Yes};
  EXPECT_EQ(RunFloorMove(work, 3, 4, m, MoveFloorLists), FloorMoveResult::NoSource);
  EXPECT_EQ(io.LastText(), kNoFloorGivenMessage);
  m.GirderFromFloor[1] = 1;
  io.answers = {Answer::No};
  EXPECT_EQ(RunFloorMove(work, 3, 4, m, MoveFloorLists), FloorMoveResult::NotConfirmed);
  EXPECT_EQ(io.LastText(), kFloorMoveAskMessage);
  // The refused and unconfirmed runs left the count block as it was.
  EXPECT_EQ(test::ReadBytes(work / kSecNumLstFile), before);
  io.answers = {Answer::Yes};
  EXPECT_EQ(RunFloorMove(work, 3, 4, m, MoveFloorLists), FloorMoveResult::Moved);
  EXPECT_EQ(io.LastText(), kFloorMoveDoneMessage);

  // Unchanged floor settings are refused; a changed setting starts only while the count block file
  // exists.
  EXPECT_FALSE(FloorMoveCanStart({0, 2, 0}, {0, 2, 0}, work));
  EXPECT_EQ(io.LastText(), kNoFloorChangeMessage);
  EXPECT_TRUE(FloorMoveCanStart({0, 2, 0}, {1, 2, 0}, work));
  fs::remove(work / kSecNumLstFile);
  EXPECT_FALSE(FloorMoveCanStart({0, 2, 0}, {1, 2, 0}, work));
}

TEST_F(LstFloorMoveTest, LeavingTheGridReadsExactNames) {
  FloorMoveMaps m;
  m.GirderFromFloor[3] = 3;
  // The first list holds column cells, the second girder cells, both by row; "*****" and " 1F/2S"
  // with its space give 0, and an empty cell clears the preset girder entry 3.
  ReadFloorMoveCells(m, {"", "*****", "基礎", "1F/2S"}, {"", "基礎", " 1F/2S", ""}, 3, oldNames);
  EXPECT_EQ(m.ColumnFromFloor[2], 0);
  EXPECT_EQ(m.ColumnFromFloor[3], 2);
  EXPECT_EQ(m.GirderFromFloor[1], 1);
  EXPECT_EQ(m.GirderFromFloor[2], 0);
  EXPECT_EQ(m.GirderFromFloor[3], 0);
}

}  // namespace
}  // namespace vorb
