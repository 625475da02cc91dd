// The bulk fittings rows: the bar texts, the position multipliers, the
// Enter steps of the grid and the per-floor files.
#include <gtest/gtest.h>

#include "fittings/EasyTategu.h"
#include "fittings/TategFiles.h"
#include "lists/LstRecords.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Index 0 stays empty and 1–9 hold D10–D35, so a kind number is an index into this table; D13 is
// 2.
std::array<std::string, 101> Names() {
  std::array<std::string, 101> n;
  const char* d[] = {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35"};
  for (size_t i = 0; i < 9; ++i) n[i + 1] = d[i];
  return n;
}

TEST(BulkTexts, DiameterTextsGiveKinds) {
  const auto names = Names();
  struct Case {
    std::string text;
    BulkKinds kinds;
  } cases[] = {
      {"D13", {2, 0}}, {"D13.D10", {2, 1}}, {"D10.D13", {1, 2}}, {"D13.16", {2, 3}},
      {"D", {0, 0}},   {"X", {0, 0}},       {"D13.", {2, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(BulkParseKinds(c.text, names), c.kinds) << c.text;
}

TEST(BulkTexts, CountTextsSplitAndShowBack) {
  struct Case {
    std::string text;
    BulkKinds kinds;
    BulkCounts counts;
    std::string shown;
  } cases[] = {
      {"本5", {2, 1}, {3, 2}, "本3.2"}, {"本4.2", {2, 1}, {4, 2}, "本4.2"}, {"本4", {2, 0}, {4, 0}, "本4"},
      {"本3.0", {2, 1}, {2, 1}, "本2.1"}, {"本2.1", {0, 0}, {0, 0}, "本"},    {"本", {2, 0}, {0, 0}, "本"},
      {"本0.3", {2, 1}, {0, 3}, "本"},
  };
  for (const Case& c : cases) {
    BulkCounts got;
    EXPECT_TRUE(BulkParseCounts(c.text, c.kinds, got)) << c.text;
    EXPECT_EQ(got, c.counts) << c.text;
    EXPECT_EQ(BulkCountText(got), c.shown) << c.text;
  }
  BulkCounts bad;
  // A count that is not made of digits fails.
  EXPECT_FALSE(BulkParseCounts("本x", {2, 0}, bad));
  EXPECT_FALSE(BulkParseCounts("本1.y", {2, 0}, bad));
}

TEST(BulkTexts, PositionCodesAndFactors) {
  struct Case {
    std::string text;
    int32_t code;
    std::array<int32_t, 3> factors;
  } cases[] = {
      {"5", 5, {2, 2, 4}}, {"1", 1, {1, 1, 1}}, {"e", 14, {2, 0, 0}}, {"B", 11, {0, 2, 0}},
      {"12", 12, {0, 1, 0}}, {"G", 0, {0, 0, 0}}, {"", 0, {0, 0, 0}}, {"0", 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BulkPositionCode(c.text), c.code) << c.text;
    EXPECT_EQ(BulkPositionFactor(c.code), c.factors) << c.text;
  }
}

// A project with one wall W15 whose opening bars are D13 本2, 本2, 本1.
struct BulkFixture : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  TEasyTateguData d;

  void SetUp() override {
    d.WorkFolder = home.Path();
    WallLstRec w;
    w.Name = "W15";
    // Slots 7–9 give kind 2 (D13) with counts 2, 2 and 1, the three opening bar groups of the wall
    // line.
    w.Slots[7] = {2, 0, 2, 0};
    w.Slots[8] = {2, 0, 2, 0};
    w.Slots[9] = {2, 0, 1, 0};
    const auto names = Names();
    d.KindNames = names;
    // The pick list is the nine diameter names, then the wall list heading and the wall's line.
    d.KeiItems.assign(names.begin() + 1, names.end());
    d.KeiItems.push_back(kBulkWallListHead);
    d.KeiItems.push_back(BulkWallLine(w, names));
    d.LoadFloor(1);
  }
  // Types text into the cell of the current row and presses Enter there, as a user would.
  void Enter(int col, const std::string& text) {
    d.Col = col;
    d.Cell(d.Row, col) = text;
    d.KeyStep(TEasyTateguData::Key::Enter);
  }
  // Columns 5–10 are the three kind/count pairs.
  std::vector<std::string> Bars(int row) {
    std::vector<std::string> out;
    for (int c = 5; c <= 10; ++c) out.push_back(d.Cell(row, c));
    return out;
  }
};

TEST_F(BulkFixture, FittingNamesComeFromTheRegisterCutToTheRowsField) {
  std::vector<TategFN1Rec> reg(3);
  reg[0].Name = "DOOR123456";
  // Names are cut to 6 bytes, and names alike after the cut are kept once; each 扉 takes 2 bytes,
  // so 8 bytes become three characters.
  reg[1].Name = "DOOR12X";  // alike in its first 6 bytes: one name
  reg[2].Name = "扉扉扉扉";  // 8 bytes: cut after the third character
  WriteRegisterFile(home.Path(), reg);
  d.FillPickLists(d.KindNames, 1);
  EXPECT_EQ(d.FittingNames, (std::vector<std::string>{"DOOR12", "扉扉扉"}));
  EXPECT_TRUE(d.WallNames.empty());  // no member lists
  // With no member lists, no wall names are found, and the pick list is filled out to 100 entries.
  EXPECT_EQ(d.KeiItems.size(), 100u);
}

TEST_F(BulkFixture, TheWallLineAndThePositionFillTheBars) {
  EXPECT_EQ(d.KeiItems.back(), "W15/D13.本2.0/D13.本2.0/D13.本1.0/");
  Enter(1, "D1");
  Enter(2, "W15");
  EXPECT_EQ(Bars(1), (std::vector<std::string>{"D13", "本2", "D13", "本2", "D13", "本1"}));
  // Entering a wall fills the bars and moves the cursor to the position column.
  EXPECT_EQ(d.Col, 3);
  Enter(3, "5");
  // Position 5 gives factors 2, 2 and 4: 2 × 2, 2 × 2 and 1 × 4 all give 本4.
  EXPECT_EQ(Bars(1), (std::vector<std::string>{"D13", "本4", "D13", "本4", "D13", "本4"}));
  EXPECT_EQ(d.LitPosition, 5);
  Enter(3, "5");  // entered again: multiplied again
  // The factors apply to the counts now shown: 4 × 2 = 8, 4 × 2 = 8 and 4 × 4 = 16.
  EXPECT_EQ(Bars(1), (std::vector<std::string>{"D13", "本8", "D13", "本8", "D13", "本16"}));
  Enter(2, "W15");  // the wall again restores the per-side counts
  Enter(3, "E");
  // E is code 14 with factors 2, 0 and 0, so the first group becomes 2 × 2 = 4 and the others are
  // emptied to bare D and 本.
  EXPECT_EQ(Bars(1), (std::vector<std::string>{"D13", "本4", "D", "本", "D", "本"}));
  Enter(3, "Z");  // no position: no bars, and the cell is emptied
  EXPECT_EQ(d.Cell(1, 3), "");
  EXPECT_EQ(Bars(1), (std::vector<std::string>{"D", "本", "D", "本", "D", "本"}));
}

TEST_F(BulkFixture, PlacesCommitTheNewRowAndTheChecksMendTheirCells) {
  Enter(4, "2");
  // Places cannot be entered before a fitting name: a message is shown, and the cursor and the row
  // count stay put.
  EXPECT_EQ(io.LastText(), kBulkNeedFittingMessage);
  EXPECT_EQ(d.Col, 4);
  EXPECT_EQ(d.RowCount, 0);
  Enter(1, "D1");
  Enter(2, "W15");
  Enter(3, "5");
  Enter(4, "2");
  // Entering places commits the row and moves the cursor to column 1 of the next row, which is
  // prefilled with empty bars and 1 in column 11.
  EXPECT_EQ(d.RowCount, 1);
  EXPECT_EQ(d.Row, 2);
  EXPECT_EQ(d.Col, 1);
  EXPECT_EQ(d.Cell(2, 5), "D");
  EXPECT_EQ(d.Cell(2, 6), "本");
  EXPECT_EQ(d.Cell(2, 11), "1");
  EXPECT_GE(d.GridRows(), 3);
  // Later cells of a committed row.
  d.Row = 1;
  struct Case {
    int col;
    std::string text, after, message;
    int radio;  // the group's item shown
  } cases[] = {
      {11, "4", "1", kBulkLengthMessage, -1}, {11, "2", "2", "", 1},  {11, "", "1", "", -1},
      {12, "0", "0", "", 0},                   {13, "7", "1", kBulkFlagMessage, -1}, {14, "1", "1", "", 1},
  };
  // Column 11 takes only some values (4 is refused and reset to 1, and an empty cell becomes 1),
  // and column 13 refuses 7; Radio index 0 serves column 11 and c − 11 serves columns 12–14, with
  // -1 meaning no item is shown.
  for (const Case& c : cases) {
    io.Clear();
    d.Radio.fill(-1);
    d.Row = 1;
    Enter(c.col, c.text);
    EXPECT_EQ(d.Cell(1, c.col), c.after) << c.col << c.text;
    EXPECT_EQ(io.LastText(), c.message) << c.col << c.text;
    EXPECT_EQ(d.Radio[static_cast<size_t>(c.col == 11 ? 0 : c.col - 11)], c.radio) << c.col << c.text;
  }
  // An empty cell takes the one above.
  d.Row = 2;
  Enter(1, "");
  EXPECT_EQ(d.Cell(2, 1), "D1");
}

TEST_F(BulkFixture, FloorFilesHoldTheCommittedRows) {
  ASSERT_TRUE(d.SaveFloor());
  // A floor with no rows is saved as a zero count alone.
  EXPECT_EQ(test::ReadBytes(home.Path() / "EasyTategu1.vrb"), std::string(4, '\0'));
  for (int n = 1; n <= 2; ++n) {
    Enter(1, "D" + std::to_string(n));
    Enter(2, "W15");
    Enter(3, "5");
    Enter(4, "2");
  }
  d.Cell(2, 7) = "D13.D10";
  d.Cell(2, 8) = "本5";
  ASSERT_TRUE(d.SaveFloor());
  const std::string b = test::ReadBytes(home.Path() / "EasyTategu1.vrb");
  // A 4-byte count, then 76 bytes per row: the name at 0, the wall at 7, the position at 14, the
  // places at 16, and the horizontal kinds and counts from 36.
  ASSERT_EQ(b.size(), 4u + 76 * 2);
  EXPECT_EQ(test::I32(b, 0), 2);
  EXPECT_EQ(test::Str(b, 4 + 76), "D2");
  EXPECT_EQ(test::Str(b, 4 + 76 + 7), "W15");
  EXPECT_EQ(test::Str(b, 4 + 76 + 14), "5");
  EXPECT_EQ(test::I32(b, 4 + 76 + 16), 2);
  // The typed 本5 with two kinds is stored split, as 3 and 2.
  EXPECT_EQ(test::I32(b, 4 + 76 + 36), 2);  // horizontal: D13, D10, 3, 2
  EXPECT_EQ(test::I32(b, 4 + 76 + 40), 1);
  EXPECT_EQ(test::I32(b, 4 + 76 + 44), 3);
  EXPECT_EQ(test::I32(b, 4 + 76 + 48), 2);
  EXPECT_EQ(test::Str(b, 4 + 76 + 68), "1");
  EXPECT_EQ(b[4 + 76 + 70], 1);

  // A count that is no whole number names its row and keeps the file.
  d.Cell(1, 6) = "本x";
  // A bad count fails the save with a message naming the row and the file, and the file keeps its
  // earlier bytes.
  EXPECT_FALSE(d.SaveFloor());
  EXPECT_NE(io.LastText().find("No1の総本数"), std::string::npos);
  EXPECT_NE(io.LastText().find("EasyTategu1.vrb"), std::string::npos);
  EXPECT_EQ(test::ReadBytes(home.Path() / "EasyTategu1.vrb"), b);
  d.Cell(1, 6) = "本4";
  d.Cell(2, 13) = "";
  EXPECT_FALSE(d.SaveFloor());
  EXPECT_NE(io.LastText().find("No2の型控除"), std::string::npos);

  TEasyTateguData back;
  back.WorkFolder = home.Path();
  back.KindNames = Names();
  back.LoadFloor(1);
  EXPECT_EQ(back.RowCount, 2);
  EXPECT_EQ(back.Cell(2, 7), "D13.D10");
  // The split counts show back as 本3.2, and the cursor lands on the row after the last loaded one.
  EXPECT_EQ(back.Cell(2, 8), "本3.2");
  EXPECT_EQ(back.Row, 3);
  // Copying floor 1 into floor 2 keeps floor 2 as the shown floor.
  back.Floor = 2;
  back.CopyFloor(1);
  EXPECT_EQ(back.Floor, 2);
  EXPECT_EQ(back.RowCount, 2);
}

TEST_F(BulkFixture, ShiftDeleteAndTheCloseCheck) {
  Enter(1, "D1");
  Enter(2, "W15");
  Enter(3, "5");
  Enter(4, "2");
  d.Row = 2;
  // An empty column 1 copies D1 from the row above, while the wall is left empty in both tries.
  Enter(1, "");
  d.Cell(2, 2) = "";
  Enter(2, "");
  d.Cell(2, 2) = "";
  d.Col = 4;
  // Enter on places commits row 2 even though its wall is empty; the close check catches it
  // afterwards.
  d.KeyStep(TEasyTateguData::Key::Enter);
  ASSERT_EQ(d.RowCount, 2);
  d.Cell(2, 3) = "G";
  d.Cell(2, 4) = "0";
  // The check lists row 2's problems in column order: empty wall, bad position G, and zero places.
  EXPECT_EQ(d.CloseCheck(), (std::vector<std::string>{"No2の壁名称が空になっています。",
                                                       "No2の建具位置の指定が適当でありません。",
                                                       "No2の箇所数がゼロになっています。"}));
  d.Row = 1;
  d.KeyStep(TEasyTateguData::Key::ShiftDelete);
  EXPECT_EQ(d.RowCount, 1);
  // Deleting row 1 moves row 2 up, and the cursor goes to the new empty row, whose bars are blank.
  EXPECT_EQ(d.Cell(1, 3), "G");
  EXPECT_EQ(d.Row, 2);
  EXPECT_EQ(d.Cell(2, 5), "D");
  d.Row = 1;
  d.KeyStep(TEasyTateguData::Key::ShiftDelete);
  EXPECT_EQ(d.RowCount, 0);
  ASSERT_TRUE(d.SaveFloor());
  EXPECT_EQ(test::ReadBytes(home.Path() / "EasyTategu1.vrb"), std::string(4, '\0'));
}

}  // namespace
}  // namespace vorb
