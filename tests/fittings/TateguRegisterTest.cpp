// The fittings register: its file, the Enter checks of the grid, the row
// deletion and the sort by name.
#include <gtest/gtest.h>

#include "common/Cp932.h"
#include "fittings/TategFiles.h"
#include "fittings/Vorb_Tategu.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::I32;
using test::ReadBytes;
using test::Str;
using test::WriteBytes;

// Sets shape and name, then the given sizes into consecutive columns from kColSizeA; cells it is
// not given stay as they were.
void Fill(Tfm_TateguData& d, int row, const std::string& shape, const std::string& name,
          std::vector<std::string> sizes) {
  d.Cell(row, kColShape) = shape;
  d.Cell(row, kColName) = name;
  for (size_t k = 0; k < sizes.size(); ++k) d.Cell(row, kColSizeA + static_cast<int>(k)) = sizes[k];
}

// Row 2 (no name) and row 4 (no size) are dropped by Tategu_Write and emptied in memory, and the
// two kept rows are written with no gap.
TEST(TateguRegisterFile, KeepsNamedSizedRowsAndReadsThemBackWithoutGaps) {
  test::TempHome home;
  test::ScriptedUserIO io;
  Tfm_TateguData d;
  Fill(d, 1, "01", "D1", {"0.900", "2.100"});
  Fill(d, 2, "01", "", {"1.000", "1.000"});       // no name: emptied
  Fill(d, 3, "15", "W1", {"0.300"});
  Fill(d, 4, "01", "D9", {});                     // name and shape, no size: emptied
  d.Cell(1, kColWallBeam) = "WG1";
  EXPECT_TRUE(d.Tategu_Write(home.Path()));
  const std::string bytes = ReadBytes(home.Path() / "TategFN1.vrb");
  // A 4-byte count and two 54-byte records; in a record the name is at 0, the shape at 16 and size
  // a at 19.
  ASSERT_EQ(bytes.size(), 4u + 2 * 54);
  EXPECT_EQ(I32(bytes, 0), 2);
  EXPECT_EQ(Str(bytes, 4), "D1");
  EXPECT_EQ(Str(bytes, 4 + 16), "01");
  EXPECT_EQ(Str(bytes, 4 + 19), "0.900");
  EXPECT_EQ(Str(bytes, 4 + 54), "W1");
  EXPECT_EQ(Str(bytes, 4 + 54 + 16), "15");
  EXPECT_TRUE(d.Cell(2, kColSizeA).empty());
  EXPECT_TRUE(d.Cell(4, kColShape).empty());

  // Reading back packs the kept rows into rows 1 and 2, so W1 from row 3 comes back as row 2; the
  // wall beam is not stored and no message is shown.
  Tfm_TateguData back;
  EXPECT_TRUE(back.Tategu_Read(home.Path()));
  EXPECT_EQ(back.Cell(1, kColName), "D1");
  EXPECT_EQ(back.Cell(1, kColSizeB), "2.100");
  EXPECT_EQ(back.Cell(2, kColName), "W1");
  EXPECT_EQ(back.Cell(2, kColShape), "15");
  EXPECT_TRUE(back.Cell(1, kColWallBeam).empty());  // the wall beam is not stored
  EXPECT_TRUE(back.Cell(3, kColName).empty());
  EXPECT_TRUE(io.shown.empty());
}

// Names are stored in CP932 and cut to 15 bytes without splitting a character: 14 ASCII letters
// plus 扉 make 16 bytes, so 扉 is dropped whole and 14 remain; "A" plus seven 扉 is exactly 15 bytes.
TEST(TateguRegisterFile, CutsLongNamesAtACharacterBoundary) {
  test::TempHome home;
  struct Case {
    std::string name, stored;
  } cases[] = {
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},  // 16 bytes keep 15
      {"ABCDEFGHIJKLMN扉", "ABCDEFGHIJKLMN"},   // the last character would be cut in half
      {"A扉扉扉扉扉扉扉", "A扉扉扉扉扉扉扉"},    // 15 bytes fit whole
  };
  for (const Case& c : cases) {
    Tfm_TateguData d;
    Fill(d, 1, "01", c.name, {"1.000", "2.000"});
    d.Tategu_Write(home.Path());
    const std::string bytes = ReadBytes(home.Path() / "TategFN1.vrb");
    EXPECT_EQ(FromCp932(Str(bytes, 4)), c.stored) << c.name;
  }
}

TEST(TateguRegisterFile, AnEarlierRegisterOnlyProjectShowsItsFittingsAndKeepsTheFile) {
  test::TempHome home;
  std::string legacy(4 + 45, '\0');
  test::PutI32(legacy, 0, 1);
  test::PutStr(legacy, 4, "SD1");
  test::PutStr(legacy, 4 + 7, "02");
  test::PutStr(legacy, 4 + 10, "1.000");
  test::PutStr(legacy, 4 + 17, "2.000");
  test::PutStr(legacy, 4 + 24, "0.300");
  test::PutStr(legacy, 4 + 31, "0.400");
  WriteBytes(home.Path() / "tateg.VRB", legacy);  // any case
  Tfm_TateguData d;
  EXPECT_TRUE(d.Tategu_Read(home.Path()));
  EXPECT_EQ(d.Cell(1, kColName), "SD1");
  EXPECT_EQ(d.Cell(1, kColShape), "02");
  EXPECT_EQ(d.Cell(1, kColSizeA + 3), "0.400");
  d.Tategu_Write(home.Path());
  EXPECT_EQ(ReadBytes(home.Path() / "tateg.VRB"), legacy);
  EXPECT_EQ(ReadBytes(home.Path() / "TategFN1.vrb").size(), 4u + 54);
}

TEST(TateguRegisterFile, ACountBeyondTheRecordsOrTheGridReadsWhatFitsAndNamesTheFile) {
  test::TempHome home;
  struct Case {
    int32_t count;
    int records;
    size_t shown;
  } cases[] = {{3, 2, 2}, {600, 600, 500}, {-4, 1, 0}};
  for (const Case& c : cases) {
    std::string b(4 + 54 * static_cast<size_t>(c.records), '\0');
    test::PutI32(b, 0, c.count);
    for (int i = 0; i < c.records; ++i) {
      test::PutStr(b, 4 + 54 * static_cast<size_t>(i), "N" + std::to_string(i + 1));
      test::PutStr(b, 4 + 54 * static_cast<size_t>(i) + 16, "01");
    }
    WriteBytes(home.Path() / "TategFN1.vrb", b);
    const RegisterFileRead r = ReadRegisterFile(home.Path());
    EXPECT_EQ(r.Fittings.size(), c.shown) << c.count;
    if (c.count > 0 && c.shown < static_cast<size_t>(c.count))
      EXPECT_NE(r.Notice.find("TategFN1.vrb"), std::string::npos) << c.count;
    else
      EXPECT_TRUE(r.Notice.empty());
    // Tategu_Read passes the notice on as one message, and a missing record leaves its row empty.
    test::ScriptedUserIO io;
    Tfm_TateguData d;
    d.Tategu_Read(home.Path());
    if (c.shown == 2) {
      EXPECT_EQ(d.Cell(2, kColName), "N2");
      EXPECT_TRUE(d.Cell(3, kColName).empty());  // the missing record is not a copy of the last
      ASSERT_EQ(io.shown.size(), 1u);
    }
  }
}

// Row 1 holds D1 and row 5 gets a shape and a typed text; EnterKey returns whether the text is
// accepted, rewrites the cell, shows at most one message and sets Row and Col to where the cursor
// goes next.
TEST(TateguEnter, ChecksEachColumnAsTheEstimatorTypes) {
  test::ScriptedUserIO io;
  struct Case {
    int col;
    std::string shape, text;  // the row's shape and the typed text
    bool accepted;
    std::string after;  // the cell's text afterwards
    std::string message;
    int nextRow, nextCol;
  } cases[] = {
      {kColShape, "", "7", true, "07", "", 5, kColName},
      {kColShape, "", "", true, "01", "", 5, kColName},
      {kColShape, "", "0", false, "0", kShapeRangeMessage, 5, kColShape},
      {kColShape, "", "17", false, "17", kShapeRangeMessage, 5, kColShape},
      {kColShape, "", "x", false, "x", "'x' は有効な整数値ではありません。", 5, kColShape},
      {kColSizeA, "01", "0.9", true, "0.900", "", 5, kColSizeB},
      {kColSizeA, "01", "99.999", true, "99.999", "", 5, kColSizeB},
      {kColSizeA, "01", "", true, "0.000", "", 5, kColSizeB},
      {kColSizeA, "01", "100", false, "", kSizeRangeMessage, 5, kColSizeA},
      {kColSizeA, "01", "-1", false, "", kSizeRangeMessage, 5, kColSizeA},
      {kColSizeA, "15", "0.3", true, "0.300", "", 6, kColName},  // shape 15 has only a
      {kColSizeB, "01", "2", true, "2.000", "", 6, kColName},    // shape 1 ends at b
      {kColSizeB, "02", "2", true, "2.000", "", 5, kColSizeB + 1},
      {kColName, "", "fx1", false, "", kFxNameMessage, 5, kColName},
      {kColName, "", "DFX", true, "DFX", "", 5, kColSizeA},
      {kColName, "", "1A", false, "1A", kFirstLetterMessage, 5, kColName},
      {kColName, "", "D1", false, "D1", kSameNameMessage, 5, kColName},
      {kColName, "", "ABCDEFGHIJKLMNOPQ", false, "ABCDEFGHIJKLMNOPQ", kNameLengthMessage, 5, kColName},
  };
  // Shapes 1 to 16 are taken, empty meaning "01"; sizes 0 to 99.999 get three decimals, empty
  // meaning "0.000"; refused sizes are emptied. Shape 15 ends at a, shape 01 at b, shape 02 goes
  // on.
  for (const Case& c : cases) {
    Tfm_TateguData d;
    Fill(d, 1, "01", "D1", {"0.900", "2.000"});
    d.Cell(5, kColShape) = c.shape;
    d.Cell(5, c.col) = c.text;
    io.Clear();
    EXPECT_EQ(d.EnterKey(5, c.col), c.accepted) << c.col << " " << c.text;
    EXPECT_EQ(d.Cell(5, c.col), c.after) << c.col << " " << c.text;
    EXPECT_EQ(io.LastText(), c.message) << c.col << " " << c.text;
    EXPECT_EQ(d.Row, c.nextRow) << c.col << " " << c.text;
    EXPECT_EQ(d.Col, c.nextCol) << c.col << " " << c.text;
  }
  // A name entered without a shape takes shape 01.
  Tfm_TateguData d;
  d.Cell(2, kColName) = "W1";
  EXPECT_TRUE(d.EnterKey(2, kColName));
  EXPECT_EQ(d.Cell(2, kColShape), "01");
}

// A repeated name is taken when its wall beam differs; once the beam matches row 1's, Enter on the
// beam is refused. In wall structure mode the name is taken although the message still shows, and
// the cursor moves to size a.
TEST(TateguEnter, RepeatedNamesAreTakenWithADifferentWallBeamOrInTheWallMode) {
  test::ScriptedUserIO io;
  Tfm_TateguData d;
  Fill(d, 1, "01", "D1", {"1.000", "2.000"});
  d.Cell(1, kColWallBeam) = "WG1";
  d.Cell(2, kColName) = "D1";
  d.Cell(2, kColWallBeam) = "WG2";
  EXPECT_TRUE(d.EnterKey(2, kColName));
  d.Cell(2, kColWallBeam) = "WG1";
  EXPECT_FALSE(d.EnterKey(2, kColWallBeam));
  EXPECT_EQ(io.LastText(), kSameNameMessage);
  d.WallStructureMode = true;
  io.Clear();
  EXPECT_TRUE(d.EnterKey(2, kColName));
  EXPECT_EQ(io.LastText(), kSameNameMessage);
  EXPECT_EQ(d.Col, kColSizeA);
}

TEST(TateguGrid, ShiftDeleteMovesTheRowsBelowUp) {
  Tfm_TateguData d;
  // Rows 9 to 500 are filled; DeleteRow(10) moves rows 11 to 500 up by one and empties row 500,
  // while column 0 keeps the three-digit row numbers.
  for (int r = 9; r <= kTateguRows; ++r) Fill(d, r, "01", "N" + std::to_string(r), {"1.000"});
  d.DeleteRow(10);
  EXPECT_EQ(d.Cell(9, kColName), "N9");
  EXPECT_EQ(d.Cell(10, kColName), "N11");
  EXPECT_EQ(d.Cell(499, kColName), "N500");
  EXPECT_TRUE(d.Cell(500, kColName).empty());
  EXPECT_EQ(d.Cell(10, 0), "010");  // row numbers stay
}

// Prefixes keep the order in which they first appear (B1 before A1), then numbers compare by
// value, even at 15 digits; a bare prefix comes before its numbered names; "aa" and "AA" are
// different prefixes; the empty row ends up after the named ones.
TEST(TateguGrid, SortsByPrefixInOrderOfFirstUseThenByNumber) {
  struct Case {
    std::vector<std::string> names, sorted;
  } cases[] = {
      {{"A10", "B2", "A2", "A10"}, {"A2", "A10", "A10", "B2"}},
      {{"B1", "A1"}, {"B1", "A1"}},
      {{"DOOR1", "DOOR"}, {"DOOR", "DOOR1"}},
      {{"W99999999999999", "W100000000000000", "W7"}, {"W7", "W99999999999999", "W100000000000000"}},
      {{"ABCDEFGHIJKLMNOP", "", "aa", "AA"}, {"ABCDEFGHIJKLMNOP", "aa", "AA"}},
  };
  for (const Case& c : cases) {
    Tfm_TateguData d;
    for (size_t i = 0; i < c.names.size(); ++i) {
      Fill(d, static_cast<int>(i) + 1, "01", c.names[i], {std::to_string(i)});
      // Wall beams get spaces on both sides; after sorting, row 3's beam reads "G3" without them.
      d.Cell(static_cast<int>(i) + 1, kColWallBeam) = " G" + std::to_string(i) + " ";
    }
    d.SortByName();
    std::vector<std::string> got;
    for (int r = 1; r <= kTateguRows && !d.Cell(r, kColName).empty(); ++r) got.push_back(d.Cell(r, kColName));
    EXPECT_EQ(got, c.sorted);
    if (c.names[0] == "A10") {
      // The two A10 rows keep their order, and every row its cells.
      EXPECT_EQ(d.Cell(2, kColSizeA), "0");
      EXPECT_EQ(d.Cell(3, kColSizeA), "3");
      EXPECT_EQ(d.Cell(3, kColWallBeam), "G3");
    }
  }
}

}  // namespace
}  // namespace vorb
