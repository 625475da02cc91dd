// Merging projects' print rows into the merged print rows: kind names
// placed by their full-width keys, overflow into "その他", the sort of the
// merged kinds, level-4 sums mapped by kind, the accumulated rebar weights
// and flags, the copies of the print files, and the settings comparison.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/Lha.h"
#include "reports/AllPrintDb.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

// Captions for the misc parts. Part 13 takes entry 1, "雑1", on the merged rows.
const std::array<std::string, 4> kMisc = {"", "雑1", "雑2", "雑3"};

// Builds a project whose name row lists the given concrete, rebar and weld names in slot order.
// HasName is set, and every other field keeps its default.
PrintTableData Project(const std::vector<const char*>& conc, const std::vector<const char*>& rebar = {},
                       const std::vector<const char*>& welds = {}) {
  PrintTableData d;
  d.HasName = true;
  size_t i = 0;
  for (const char* c : conc) d.Name.ConcNames[i++] = c;
  i = 0;
  for (const char* r : rebar) d.Name.RebarNames[i++] = r;
  i = 0;
  for (const char* w : welds) d.Name.WeldNames[i++] = w;
  return d;
}

// Builds a level-4 row summed over all floors for one part. No and Key stay at their defaults.
PrintLevel2Row Level4(int32_t part) {
  PrintLevel2Row r;
  r.Level = 4;
  r.Floor = kAllCode;
  r.Part = part;
  return r;
}

TEST(AllPrintDbNames, ConcreteKindsByFullWidthKeyAndOverflow) {
  struct Case {
    const char* what;
    std::vector<std::vector<const char*>> projects;
    std::array<const char*, 5> expected;
  };
  const Case cases[] = {
      {"half and full width are one kind, blanks match an empty slot",
       {{"Fc21", " ", "", "", ""}, {"Ｆｃ２１ ", "", "", "", ""}},
       {"Fc21", "", "", "", ""}},
      {"a sixth name takes slot 5 as その他",
       {{"A", "B", "C", "D", "E"}, {"F", "A", "B", "C", "D"}},
       {"A", "B", "C", "D", "その他"}},
      {"an empty name finds no empty slot once all five are used",
       {{"A", "B", "C", "D", "E"}, {"A", "", "", "", ""}},
       {"A", "B", "C", "D", "その他"}},
      {"an empty name matches an empty slot and leaves it free", {{"", "A", "", "", ""}, {"B", "A", "", "", ""}},
       {"A", "B", "", "", ""}},
  };
  for (const Case& c : cases) {
    PrintTableData merged;
    // Names are matched ignoring width and trailing blanks, so "Ｆｃ２１ " finds the slot of "Fc21"
    // and a lone blank counts as empty.
    for (const auto& names : c.projects) MergeNameRows(merged, Project(names));
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(merged.Name.ConcNames[i], c.expected[i]) << c.what << " slot " << i;
  }
}

TEST(AllPrintDbNames, RebarAndWeldSlotsAreFilledInOrderAreasAddFlagsReset) {
  PrintTableData merged;
  merged.Name.UnitWeights[0] = 9;
  merged.Name.RebarFlags = "11";
  // Projects a and b share D13, once written as full-width "Ｄ１３", so three rebar kinds result.
  PrintTableData a = Project({}, {"D10", "D13"}, {"D10", "D13/D10"});
  a.Name.Areas = {100, 200, 300};
  a.Name.Unit = "0";
  PrintTableData b = Project({}, {"Ｄ１３", "D16"}, {"D16"});
  b.Name.Areas = {1.5, 2.5, 3.5};
  b.Name.Unit = "1";
  MergeNameRows(merged, a);
  MergeNameRows(merged, b);
  EXPECT_EQ(merged.Name.RebarNames[0], "D10");
  EXPECT_EQ(merged.Name.RebarNames[1], "D13");
  EXPECT_EQ(merged.Name.RebarNames[2], "D16");
  EXPECT_EQ(merged.Name.RebarNames[3], "");
  EXPECT_EQ(merged.Name.WeldNames[2], "D16");
  // The areas add up: 100 + 1.5, 200 + 2.5 and 300 + 3.5.
  EXPECT_EQ(merged.Name.Areas, (std::array<double, 3>{101.5, 202.5, 303.5}));
  // Unit is taken from the last merged project, here b.
  EXPECT_EQ(merged.Name.Unit, "1");
  // Name merging clears the weights and sets every flag to '0', 20 rebar and 57 weld characters,
  // whatever the merged tables held before. Level-4 merging fills them later.
  EXPECT_EQ(merged.Name.UnitWeights[0], 0);
  EXPECT_EQ(merged.Name.RebarFlags, std::string(20, '0'));
  EXPECT_EQ(merged.Name.WeldFlags, std::string(57, '0'));

  // All twenty slots used: a new kind becomes slot 20 "その他".
  PrintTableData full;
  for (int i = 0; i < 20; ++i) full.Name.RebarNames[i] = "R" + std::to_string(i);
  // Only 17 slots remain free after D10, D13 and D16, so this merge runs out of slots before X
  // arrives.
  MergeNameRows(merged, full);
  MergeNameRows(merged, Project({}, {"X"}));
  EXPECT_EQ(merged.Name.RebarNames[19], "その他");
}

TEST(AllPrintDbNames, SortKeepsWeightsWithTheirKindsOtherAndEmptyLast) {
  PrintTableData m;
  m.Name.RebarNames[0] = "D13";
  m.Name.RebarNames[1] = "";
  m.Name.RebarNames[2] = "その他";
  m.Name.RebarNames[3] = "Ｄ１０";
  m.Name.UnitWeights = {13, 0, 99, 10};
  m.Name.LossRates = {130, 0, 990, 100};
  m.Name.WeldNames[0] = "D22/D19";
  m.Name.WeldNames[1] = "その他";
  m.Name.WeldNames[2] = "D19";
  m.Name.WeldNames[3] = " /";
  m.Name.WeldNames[5] = "D16 ";
  // Sorting is by key. Full-width Ｄ１０ sorts as D10, before D13; その他 comes after real names; and
  // empty slots come last. Weights and loss rates move with their names.
  SortMergedNames(m);
  EXPECT_EQ(m.Name.RebarNames[0], "Ｄ１０");
  EXPECT_EQ(m.Name.RebarNames[1], "D13");
  EXPECT_EQ(m.Name.RebarNames[2], "その他");
  EXPECT_EQ(m.Name.RebarNames[3], "");
  EXPECT_EQ((std::array<double, 4>{m.Name.UnitWeights[0], m.Name.UnitWeights[1], m.Name.UnitWeights[2],
                                   m.Name.UnitWeights[3]}),
            (std::array<double, 4>{10, 13, 99, 0}));
  EXPECT_EQ(m.Name.LossRates[0], 100);
  // "/" names take the key prefix ﾈ, which sorts before the ﾒ of その他.
  const char* welds[] = {"D16", "D19", "D22/D19", "/", "その他", ""};
  // Trailing blanks are dropped: "D16 " becomes "D16" and " /" becomes "/", while the empty slots
  // go last.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(m.Name.WeldNames[i], welds[i]) << i;
}

TEST(AllPrintDbLevels, PartAndAllPartsRowsSumByMergedKind) {
  PrintTableData merged;
  PrintLevel2Row level2;  // numbering continues after it
  level2.Key = 7;
  level2.Level = 2;
  merged.Level2.push_back(level2);
  // Fc24 is concrete slot 1 in a but slot 0 in b, written full-width as Ｆｃ２４, so b's figures must
  // move to merged slot 1.
  PrintTableData a = Project({"Fc21", "Fc24"}, {"D10", "D13"}, {"D13"});
  a.Name.Unit = "0";
  a.Name.UnitWeights[0] = 0.56f;
  a.Name.UnitWeights[1] = 1.0;
  a.Name.LossRates[1] = 10;
  PrintLevel2Row col = Level4(6);
  col.Places = 4;
  col.Conc = {1, 2, 0, 0, 0};
  col.Earth[9] = 5;
  col.Rebar = {10, 20};
  col.RebarKg = {5.6, 20};
  col.Welds[0] = 8;
  PrintLevel2Row all = col;
  all.Part = kAllCode;
  PrintLevel2Row oneFloor = Level4(7);  // not a total over all floors
  oneFloor.Floor = 1;
  a.Level2 = {col, all, oneFloor};
  PrintTableData b = Project({"Ｆｃ２４"}, {"D13"}, {"D13"});
  b.Name.UnitWeights[0] = 1.0;
  PrintLevel2Row bCol = Level4(13);
  bCol.Conc[0] = 3;
  bCol.Rebar[0] = 100;
  bCol.RebarKg[0] = 100;
  PrintLevel2Row bAll = bCol;
  bAll.Part = kAllCode;
  b.Level2 = {bCol, bAll};

  // Names are merged and sorted before any level-4 rows, so the rows map their kinds onto the
  // final slots.
  MergeNameRows(merged, a);
  MergeNameRows(merged, b);
  SortMergedNames(merged);
  MergeLevel4Rows(merged, a, kMisc);
  MergeLevel4Rows(merged, b, kMisc);

  ASSERT_EQ(merged.Level2.size(), 4u);  // the level-2 row, 柱, all parts, misc 1
  const PrintLevel2Row& m6 = merged.Level2[1];
  // New rows are keyed on from the existing key 7, as 8, 9 and 10.
  EXPECT_EQ(m6.Key, 8);
  EXPECT_EQ(m6.PartName, "柱");
  EXPECT_EQ(m6.No, kAllCode);
  EXPECT_EQ(m6.Places, 4);
  EXPECT_EQ(m6.Conc[0], 1);
  EXPECT_EQ(m6.Conc[1], 2);
  EXPECT_EQ(m6.Earth[9], 5);
  EXPECT_EQ(m6.RebarKg[1], 20);
  const PrintLevel2Row& mAll = merged.Level2[2];
  EXPECT_EQ(mAll.Part, kAllCode);
  EXPECT_EQ(mAll.PartName, "");
  EXPECT_EQ(mAll.Conc[1], 5);     // Fc24 of both projects
  EXPECT_EQ(mAll.Rebar[1], 120);  // D13 of both
  EXPECT_EQ(mAll.RebarKg[1], 0);  // not summed on the all-parts row
  const PrintLevel2Row& m13 = merged.Level2[3];
  EXPECT_EQ(m13.Key, 10);
  // Part 13 is named from kMisc[1]. Its Conc[1] gets b's Fc24 figure of 3, moved from b's slot 0.
  EXPECT_EQ(m13.PartName, "雑1");
  EXPECT_EQ(m13.Conc[1], 3);

  // Net weights: lengths times unit weight; loss added per project's rate.
  EXPECT_FLOAT_EQ(merged.Name.UnitWeights[0], 10 * 0.56f);
  EXPECT_FLOAT_EQ(merged.Name.UnitWeights[1], 20 + 100);
  EXPECT_FLOAT_EQ(merged.Name.LossRates[1], 20 * 1.1 + 100);
  // Flags are set for D10, D13 and the one weld kind, D13.
  EXPECT_EQ(merged.Name.RebarFlags, "11" + std::string(18, '0'));
  EXPECT_EQ(merged.Name.WeldFlags, "1" + std::string(56, '0'));
}

TEST(AllPrintDbLevels, WithoutAllPartsRowWeightsAndAllPartsRowStay) {
  PrintTableData merged;
  PrintTableData a = Project({}, {"D10"});
  a.Name.UnitWeights[0] = 1;
  PrintLevel2Row col = Level4(1);
  col.Rebar[0] = 10;
  a.Level2 = {col};
  MergeNameRows(merged, a);
  MergeLevel4Rows(merged, a, kMisc);
  // Without an all-parts row, only the part row is merged, named 基礎 for part 1. The weights and
  // flags stay as name merging left them.
  ASSERT_EQ(merged.Level2.size(), 1u);
  EXPECT_EQ(merged.Level2[0].PartName, "基礎");
  EXPECT_EQ(merged.Name.UnitWeights[0], 0);
  EXPECT_EQ(merged.Name.RebarFlags, std::string(20, '0'));
}

TEST(AllPrintDbFiles, LooseFilesCopiedAndRemoved) {
  test::TempHome home;
  const fs::path loc = home.Sub("P1");
  test::WriteBytes(loc / "Name.DB", "n");
  test::WriteBytes(loc / "Name.PX", "x");
  test::WriteBytes(loc / "ﾚﾍﾞﾙ2.DB", "2");
  test::WriteBytes(loc / "Print.ini", "0\r\n");
  test::WriteBytes(loc / "Other.vrb", "o");
  // Only the print tables and Print.ini are copied into PrnTmp; other project files stay behind.
  EXPECT_TRUE(CopyPrintTablesToTemp(loc));
  for (const char* f : {"Name.DB", "Name.PX", "ﾚﾍﾞﾙ2.DB", "Print.ini"}) EXPECT_TRUE(fs::exists(loc / "PrnTmp" / f)) << f;
  EXPECT_FALSE(fs::exists(loc / "PrnTmp" / "Other.vrb"));
  DeletePrintTablesTemp(loc);
  EXPECT_FALSE(fs::exists(loc / "PrnTmp"));
  // A folder without print files gives false.
  EXPECT_FALSE(CopyPrintTablesToTemp(home.Sub("Empty")));
}

TEST(AllPrintDbFiles, ACompressedProjectGivesItsPrintFilesFromTheArchive) {
  test::TempHome home;
  test::ScriptedUserIO io;
  const fs::path src = home.Sub("src"), loc = home.Sub("Packed"), broken = home.Sub("Broken");
  const std::vector<std::pair<const char*, const char*>> files = {
      {"Name.DB", "names"},       {"Name.PX", "index"},  {"ﾚﾍﾞﾙ1.DB", "level1"},
      {"ﾚﾍﾞﾙ2.DB", "level2"}, {"Print.ini", "0\r\n"}, {"BukkenMain.vrb", "main"}};
  std::vector<fs::path> members;
  for (const auto& [name, bytes] : files) {
    test::WriteBytes(src / name, bytes);
    members.push_back(src / name);
  }
  // The archive holds the five print files plus BukkenMain.vrb, which must not be extracted into
  // PrnTmp.
  ASSERT_EQ(CreateLhaArchive(loc / "VorbData.Lzh", members), kLhaOk);

  EXPECT_TRUE(CopyPrintTablesToTemp(loc));
  std::vector<std::string> copied;
  for (const auto& e : fs::directory_iterator(loc / "PrnTmp")) copied.push_back(e.path().filename().string());
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(copied, (std::vector<std::string>{"Name.DB", "Name.PX", "Print.ini", "ﾚﾍﾞﾙ1.DB", "ﾚﾍﾞﾙ2.DB"}));
  for (const auto& [name, bytes] : files) {
    if (fs::exists(loc / "PrnTmp" / name)) {
      EXPECT_EQ(test::ReadBytes(loc / "PrnTmp" / name), bytes) << name;
    }
  }
  // A successful extraction shows the user nothing.
  EXPECT_TRUE(io.Texts().empty());
  DeletePrintTablesTemp(loc);
  EXPECT_FALSE(fs::exists(loc / "PrnTmp"));

  // A damaged archive: the archiver's message, and no tables.
  test::WriteBytes(broken / "VorbData.Lzh", "not an archive");
  EXPECT_FALSE(CopyPrintTablesToTemp(broken));
  // The failure is reported through the user IO exactly once.
  EXPECT_EQ(io.Texts().size(), 1u);
}

TEST(AllPrintDbSettings, RebarUnitLineDecides) {
  test::TempHome home;
  const fs::path kg = home.Sub("Kg"), m = home.Sub("M"), bad = home.Sub("Bad"), none = home.Sub("None");
  // The two files differ only on their sixth line: 0 for kg and 1 for m.
  test::WriteBytes(kg / "Print.ini", "1\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n3\r\n");
  test::WriteBytes(m / "Print.ini", "1\r\n2\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n3\r\n");
  test::WriteBytes(bad / "Print.ini", "1\r\nx\r\n");
  PrintSettings a = ReadPrintSettings(kg), b = ReadPrintSettings(m);
  EXPECT_EQ(a.Lines, (std::array<int32_t, 9>{1, 2, 0, 0, 0, 0, 0, 0, 3}));
  a.Name = "物件A";
  b.Name = "物件B";
  // The message names both projects, and doubled carriage returns break its lines.
  EXPECT_EQ(PrintSettingsMismatch(a, b),
            "物件Aと、\r\r物件Bは、\r\r鉄筋出力単位（Ｋｇ / ｍ）の設定が同一ではありません。\r\r"
            "鉄筋出力単位（Ｋｇ / ｍ）の設定を同一にして、\r\r積算基準処理を実行後、再度出力して下さい。\r\r");
  // With Print.ini missing on both sides, there is no mismatch.
  EXPECT_EQ(PrintSettingsMismatch(ReadPrintSettings(none), ReadPrintSettings(home.Sub("None2"))), "");
  EXPECT_EQ(PrintSettingsMismatch(a, ReadPrintSettings(kg)), "");
  // A line that is not a number throws PrintTableError.
  EXPECT_THROW(ReadPrintSettings(bad), PrintTableError);
}

}  // namespace
}  // namespace vorb
