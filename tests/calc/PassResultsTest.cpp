/*
 * Checks the step that ends a pass. Level2ListOf picks which level-2 list a summary record joins.
 * BuildLevel2Recs turns a CalcWorkspace's result records into level-2 records for the current part
 * and floor. The Write* functions put those lists on disk, and the third test pins each file's
 * name and byte size.
 */
#include <gtest/gtest.h>

#include "calc/CalcFiles.h"
#include "calc/PassResults.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Each row gives part, member name, member count, the separate flag and the expected list. For
// girders, FB1 gives 0 or 1 and B1 gives 2 or 3 by the flag, and the name's case does not matter.
// The counts 99999, 99991 and 99992 choose lists 0, 1 and 2 whatever the name. Slabs named d or D
// go to list 1, and walls and stairs stay in list 0.
TEST(PassResults, SummaryRecordsGoToTheListOfTheirKind) {
  struct Case {
    int part;
    const char* name;
    int count;
    bool separate;
    int list;
  };
  const Case cases[] = {
      {kPartGirder, "B1", 2, false, 2},   {kPartGirder, "B1", 2, true, 3},
      {kPartGirder, "FB1", 2, false, 0},  {kPartGirder, "FB1", 2, true, 1},
      {kPartGirder, "G1", 2, true, 2},    {kPartGirder, "FG1", 2, true, 0},
      {kPartGirder, "fg1", 2, true, 0},   {kPartGirder, "Xg", 2, true, 2},
      {kPartGirder, "B1", 99999, true, 0}, {kPartGirder, "B1", 99991, true, 1},
      {kPartGirder, "B1", 99992, true, 2}, {kPartGirder, "", 1, true, 3},
      {kPartSlab, "d1", 1, false, 1},     {kPartSlab, "D1", 1, false, 1},
      {kPartSlab, "S1", 1, false, 0},     {kPartWall, "FG1", 99992, true, 0},
      {kPartStair, "d1", 1, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Level2ListOf(c.part, c.name, c.count, c.separate), c.list)
        << c.part << " " << c.name << " " << c.count << " " << c.separate;
}

// Runs with metre output and again with kg output. In kg mode rebar column 12 is scaled by
// weights[13], so 10.00 × 0.995 = 9.95, and an empty column becomes 0.00. The other columns are
// copied as text either way, and list 3 must end up empty.
TEST(PassResults, Level2RecordsCarryTheHeadAndRebarInTheOutputUnit) {
  std::array<float, 101> weights{};
  weights[13] = 0.995f;
  for (bool kg : {false, true}) {
    CalcWorkspace w;
    w.PartIndex = kPartGirder;
    w.FloorIndex = 3;
    w.FloorNames[3] = "2F";
    w.Cond.KgOutput = kg ? 1 : 0;
    ResultRec r;
    r.Name = "FG1";
    r.MemberCount = 2;
    r.Concrete[0] = "1.50";
    r.Rebar[12] = "10.00";
    r.Welds[4] = "6.0";
    r.Earthwork[9] = "2.00";
    w.Lists.ResultRecs = {r};
    w.Lists.Level2Lists[3].resize(1);  // a previous pass's record goes
    BuildLevel2Recs(w, "梁", weights);
    ASSERT_EQ(w.Lists.Level2Lists[0].size(), 1u);
    EXPECT_TRUE(w.Lists.Level2Lists[3].empty());
    const Level2Rec& l = w.Lists.Level2Lists[0][0];
    EXPECT_EQ(l.PartCode, 3);
    EXPECT_EQ(l.PartName, "梁");
    EXPECT_EQ(l.Floor, 3);
    EXPECT_EQ(l.FloorName, "2F");
    EXPECT_EQ(l.MemberName, "FG1");
    EXPECT_EQ(l.MemberCount, 2);
    EXPECT_EQ(l.Concrete[0], "1.50");
    EXPECT_EQ(l.Welds[4], "6.0");
    EXPECT_EQ(l.Earthwork[9], "2.00");
    EXPECT_EQ(l.Rebar[12], kg ? "9.95" : "10.00") << kg;
    EXPECT_EQ(l.Rebar[0], kg ? "0.00" : "") << kg;  // an empty length weighs 0.00
  }
}

// For each part the four writers run on a workspace whose list 1 holds two default records. An
// empty list file is 4 bytes and each record adds 7752, so the second level-2 file of girders and
// slabs is 4 + 2 × 7752 = 15508 bytes.
TEST(PassResults, APartWritesItsFilesAndSlabsAndWallsTheirMiscFilesEvenWhenEmpty) {
  struct Case {
    int part;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {kPartGirder,
       {"G-Level1_2.vrb", "FG-Level2_2.vrb", "FB-Level2_2.vrb", "G-Level2_2.vrb", "B-Level2_2.vrb",
        "G-Sub_2.vrb"}},
      {kPartSlab,
       {"S-Level1_2.vrb", "S-Level2_2.vrb", "Do-Level2_2.vrb", "S-Sub_2.vrb", "S-Level1Z1_2.vrb",
        "S-Level1Z3_2.vrb", "S-Level2Z2_2.vrb", "S-Sub_Z3_2.vrb"}},
      {kPartWall, {"W-Level1_2.vrb", "W-Level2_2.vrb", "W-Level1Z2_2.vrb", "W-Sub_Z1_2.vrb"}},
      {kPartStair, {"STR-Level1_2.vrb", "STR-Level2_2.vrb", "STR-Sub_2.vrb"}},
  };
  for (const Case& c : cases) {
    test::TempHome home;
    auto work = home.Sub("Tmp");
    CalcWorkspace w;
    w.PartIndex = c.part;
    w.FloorIndex = 2;
    w.Lists.Level2Lists[1].resize(2);
    RunHeaderBlocks h;
    h.Yobori.YoboriFixed = "0.8";
    h.Condition.YoboriPattern = 4;
    WriteLevelFiles(work, w, h);
    WriteSubFile(work, w);
    WriteZatsuLevelFiles(work, w);
    WriteZatsuSubFiles(work, w);
    // Level-2 list 2 holds two records: the FB file of girders, the Do file
    // of slabs; other parts write list 1 only.
    const std::string second = c.part == kPartGirder ? "FB-Level2_2.vrb"
                               : c.part == kPartSlab ? "Do-Level2_2.vrb"
                                                     : "";
    for (const auto& f : c.files) {
      ASSERT_TRUE(std::filesystem::exists(work / f)) << f;
      EXPECT_EQ(std::filesystem::file_size(work / f), f == second ? 4u + 2 * 7752 : 4u) << f;
    }
    // Counts names containing Z but not Z1-; only slabs and walls write such misc files, nine
    // each.
    size_t zatsu = 0;
    for (const auto& e : std::filesystem::directory_iterator(work))
      if (e.path().filename().string().find('Z') != std::string::npos &&
          e.path().filename().string().find("Z1-") == std::string::npos)
        ++zatsu;
    EXPECT_EQ(zatsu, c.part == kPartSlab || c.part == kPartWall ? 9u : 0u) << c.part;
    // Every part also writes the shared files; the int32 at offset 16 of CalcCondition.vrb is the
    // YoboriPattern 4 set above.
    EXPECT_EQ(std::filesystem::file_size(work / "BukkenMain.vrb"), 8200u);
    EXPECT_EQ(std::filesystem::file_size(work / "CalcCondition2.vrb"), 56u);
    std::string cond = test::ReadBytes(work / "CalcCondition.vrb");
    ASSERT_EQ(cond.size(), 20u);
    EXPECT_EQ(test::I32(cond, 16), 4);
    std::string yobori = test::ReadBytes(work / "YoboriData.vrb");
    // YoboriFixed is stored as a length byte of 3, then 0.8, padded with seven zero bytes to 11
    // bytes.
    EXPECT_EQ(yobori, std::string("\x03" "0.8", 4) + std::string(7, '\0'));
  }
}

}  // namespace
}  // namespace vorb
