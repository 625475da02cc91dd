/*
 * Checks the loaders of level-1 and sub files, and the slit cross tables with their CSV exports.
 * Counted builds a file body that is a 4-byte count followed by zeroed record bytes. Each load
 * case pairs a file name with a floor and part, and either sums the lines both loaders read or
 * expects a FileError naming the file. The slit tests build wall-by-type tables from MemoSlitRec
 * lists, then compare their CSV text and the per-floor and total files exported into the work
 * folder.
 */
#include <gtest/gtest.h>

#include <functional>

#include "reports/MemoFixture.h"
#include "reports/MemoLoad.h"
#include "reports/MemoSlits.h"
#include "support/StringBytes.h"

namespace vorb {
namespace {

using test::MemoFixture;

// The count need not agree with recordBytes; the damaged cases are made that way.
std::string Counted(int32_t count, size_t recordBytes) {
  std::string b(4 + recordBytes, '\0');
  test::PutI32(b, 0, count);
  return b;
}

TEST(MemoLoad, Level1AndSubFilesOfAPartAndFloor) {
  struct Case {
    const char* name;
    std::string file, bytes;
    int32_t floor, part;
    size_t lines;  // lines loaded; SIZE_MAX: a damaged file
  };
  // From these cases: a level-1 record takes 280 bytes and a sub record 402; a name in another
  // letter case still loads; a count of 0 or below loads nothing; parts 0 and 12 read nothing.
  const Case cases[] = {
      {"stair, floor 10", "STR-Level1_10.vrb", Counted(2, 2 * 280), 10, 8, 2},
      {"footing, floor 1", "F-Level1_1.vrb", Counted(1, 280), 1, 1, 1},
      {"sub lines", "STR-Sub_10.vrb", Counted(1, 402), 10, 8, 1},
      {"file named in another case", "str-level1_10.VRB", Counted(1, 280), 10, 8, 1},
      {"count 0", "F-Level1_1.vrb", Counted(0, 0), 1, 1, 0},
      {"negative count", "F-Level1_1.vrb", Counted(-3, 280), 1, 1, 0},
      {"part 0 reads nothing", "F-Level1_1.vrb", Counted(1, 280), 1, 0, 0},
      {"part 12 reads nothing", "F-Level1_1.vrb", Counted(1, 280), 1, 12, 0},
      {"count beyond the file's length", "F-Level1_1.vrb", Counted(3, 2 * 280), 1, 1, SIZE_MAX},
      {"shorter than its count", "F-Level1_1.vrb", Counted(1, 279), 1, 1, SIZE_MAX},
      {"no room for the count", "F-Level1_1.vrb", std::string(3, '\1'), 1, 1, SIZE_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoFixture fx;
    // A fresh fixture per case keeps this one file alone in the work folder.
    test::WriteBytes(fx.run.WorkFolder / c.file, c.bytes);
    std::vector<Level1Line> lines;
    std::vector<SubLine> subs;
    // Both loaders run in every case, and a missing file loads nothing, so the two sizes added
    // give the lines of the one file written.
    auto load = [&] {
      LoadLevel1Lines(fx.run.WorkFolder, c.floor, c.part, lines);
      LoadSubLines(fx.run.WorkFolder, c.floor, c.part, subs);
    };
    if (c.lines == SIZE_MAX) {
      try {
        load();
        ADD_FAILURE() << "no error";
      } catch (const FileError& e) {
        // The error text must contain the file name exactly as the case spelled it.
        EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      }
      continue;
    }
    load();
    EXPECT_EQ(lines.size() + subs.size(), c.lines);
  }
}

// The loader appends instead of clearing the vector, so two loads of one record give two lines.
TEST(MemoLoad, LoadingTwiceAppends) {
  MemoFixture fx;
  test::WriteBytes(fx.run.WorkFolder / "C-Level1_2.vrb", Counted(1, 280));
  std::vector<Level1Line> lines;
  LoadLevel1Lines(fx.run.WorkFolder, 2, 3, lines);
  LoadLevel1Lines(fx.run.WorkFolder, 2, 3, lines);
  EXPECT_EQ(lines.size(), 2u);
}

MemoSlitRec Slit(const char* type, const char* wall, float length, int32_t direction) {
  MemoSlitRec r;
  r.TypeName = type;
  r.WallName = wall;
  r.Length = length;
  r.Direction = direction;
  return r;
}

TEST(MemoSlits, CrossTables) {
  // S1 on W1 appears twice, 1.5 and 1.0, and adds up to 2.500; V1 has direction 2 and stays out of
  // the direction-1 table.
  std::vector<MemoSlitRec> recs = {Slit("S1", "W1", 1.5f, 1), Slit("S2", "W1", 2.0f, 1), Slit("S1", "W2", 0.25f, 1),
                                   Slit("S1", "W1", 1.0f, 1), Slit("V1", "W1", 3.0f, 2)};
  auto t = BuildMemoSlitTable(recs, 1);
  EXPECT_EQ(MemoSlitCsvText(t, 1),
            " ＜　水平スリット　＞\r\n"
            ",S1,S2,計,\r\n"
            "W1,2.500,2.000,4.500,\r\n"
            "W2,0.250,,0.250,\r\n"
            "計,2.750,2.000,4.750,\r\n"
            "\r\n");
  // A direction with no records gives an empty table.
  EXPECT_TRUE(BuildMemoSlitTable({Slit("S1", "W1", 1, 1)}, 2).Empty());
  // Direction 2 opens with its own title and a single type, V1.
  EXPECT_EQ(MemoSlitCsvText(BuildMemoSlitTable(recs, 2), 2).find(" ＜　垂直スリット　＞\r\n,V1,計,\r\n"), 0u);

  // More types and walls than a fixed table of 101 holds.
  std::vector<MemoSlitRec> many;
  // There are 150 distinct types and walls of one metre each; index 151, one past the last entry,
  // holds the grand total of 150.
  for (int i = 0; i < 150; ++i) many.push_back(Slit(("T" + std::to_string(i)).c_str(), ("W" + std::to_string(i)).c_str(), 1, 1));
  auto big = BuildMemoSlitTable(many, 1);
  ASSERT_EQ(big.Types, 150);
  ASSERT_EQ(big.Walls, 150);
  EXPECT_EQ(big.Cells[151][151], "150.000");
}

TEST(MemoSlits, FilesPerFloorAndTotal) {
  MemoFixture fx;
  fx.run.FloorCount = 3;
  fx.run.FloorNames[1] = "1F/2F";
  fx.run.FloorNames[2] = "1F/3F";
  fx.run.FloorNames[3] = "3F";
  // Floor 2 gets no slit file; floors 1 and 3 each hold S1 on W1.
  WriteResultList(fx.run.WorkFolder, MemoSlitFileName(1), std::vector<MemoSlitRec>{Slit("S1", "W1", 1.5f, 1)});
  WriteResultList(fx.run.WorkFolder, MemoSlitFileName(3), std::vector<MemoSlitRec>{Slit("S1", "W1", 2.0f, 1)});
  ExportSlitLengthsByFloor(fx.run, 1, 3);
  ExportSlitLengthTotals(fx.run);
  // The floor file opens with the project and the full floor name, then the table, then one more
  // CRLF.
  EXPECT_EQ(fx.Read("1Fスリット長集計.csv"),
            "P 構造スリット長・階別集計表  1F/2F\r\n ＜　水平スリット　＞\r\n,S1,計,\r\nW1,1.500,1.500,\r\n計,1.500,1.500,\r\n\r\n\r\n");
  // Same name up to "/": the later floor takes its entry number; no slits: one empty line.
  EXPECT_EQ(fx.Read("1F_2スリット長集計.csv"), "\r\n");
  // Walls of one name are merged across floors.
  EXPECT_EQ(fx.Read(kMemoSlitTotalsCsv),
            "P 構造スリット長・総集計  \r\n ＜　水平スリット　＞\r\n,S1,計,\r\nW1,3.500,3.500,\r\n計,3.500,3.500,\r\n\r\n\r\n");
}

}  // namespace
}  // namespace vorb
