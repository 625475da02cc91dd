/*
 * Tests LoadMashiRules, which fills a MashiRules from three rule files. It looks in the work
 * folder first and then in the shared one, and writes fresh defaults where neither has a file. A
 * failed write comes back as returned text; a damaged file gives one message, naming the file,
 * through the scripted IO. The files are checked as raw bytes at fixed offsets with the test
 * helpers ReadBytes, Str and I32.
 */
#include <gtest/gtest.h>

#include "common/Files.h"
#include "plan/model/PlanRules.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

// The temp home is the shared folder and its Tmp subfolder is the work folder; each test makes its
// own, so no file carries over between tests.
struct RulesFolders {
  test::TempHome home;
  fs::path work = home.Sub("Tmp");
  fs::path share = home.Path();
  test::ScriptedUserIO io;
  MashiRules rules;
};

TEST(PlanRules, FreshRulesAreWrittenToAnEmptyWorkFolder) {
  RulesFolders f;
  // An empty return means that every file could be written.
  EXPECT_EQ(LoadMashiRules(f.rules, f.work, f.share), "");
  const std::string block = test::ReadBytes(f.work / "ComplexFiniMashiBasisV2.vrb");
  // 76 bytes: eleven 6-byte text slots (66 bytes), a 32-bit value at 68 and a byte at 72.
  ASSERT_EQ(block.size(), 76u);
  const char* texts[] = {"70", "350", "D16", "2", "3", "0", "35", "35", "35", "35", "300"};
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(test::Str(block, 6 * i), texts[i]) << i;
  EXPECT_EQ(test::I32(block, 68), 0);
  EXPECT_EQ(block[72], 1);

  // A 4-byte count of 2, then 21-byte name records at 4 and 25: 4 + 2 × 21 = 46.
  const std::string types = test::ReadBytes(f.work / "ComplexFiniSlitTypeV1.vrb");
  ASSERT_EQ(types.size(), 46u);
  EXPECT_EQ(test::I32(types, 0), 2);
  EXPECT_EQ(test::Str(types, 4), "\x8a\xae\x91\x53\x83\x58\x83\x8a\x83\x62\x83\x67");  // 完全スリット
  EXPECT_EQ(test::Str(types, 25), "\x95\x94\x95\xaa\x83\x58\x83\x8a\x83\x62\x83\x67");  // 部分スリット

  const std::string table = test::ReadBytes(f.work / "ComplexFiniSlitShiyo.vrb");
  // Eight records of 424 bytes each: 8 × 424 = 3392. The key of record k sits at 424k + 4.
  ASSERT_EQ(table.size(), 3392u);
  struct Key {
    size_t record;
    const char* bytes;
  } keys[] = {{0, "\x03S1V"}, {4, "\x03" "D1V"}, {7, "\x03" "D2H"}};
  for (const Key& k : keys) EXPECT_EQ(table.substr(424 * k.record + 4, 4), k.bytes) << k.record;
  EXPECT_EQ(table.substr(8, 20), std::string(20, '\0'));  // never written
  // Dowels D13 @400, bars A D13 本1, bars B none with the pitch sign.
  EXPECT_EQ(test::I32(table, 32), 2);
  EXPECT_EQ(test::I32(table, 40), 400);
  EXPECT_EQ(table[48], 1);
  EXPECT_EQ(test::I32(table, 60 + 8), 1);
  EXPECT_EQ(table[60 + 16], 0);
  EXPECT_EQ(test::I32(table, 88 + 20), 0);
  EXPECT_EQ(test::Str(table, 116), "45d+45d");
  EXPECT_EQ(test::Str(table, 217), "L");
  EXPECT_EQ(test::I32(table, 420), 0);
  // A fresh load shows no message.
  EXPECT_TRUE(f.io.shown.empty());
}

TEST(PlanRules, TheWorkFolderComesBeforeTheSharedOne) {
  RulesFolders f;
  MashiBasisBlock shared = FreshMashiBasis();
  shared.Texts[0] = "80";
  // Both files are written to the shared folder only; the work folder stays empty.
  WriteRuleFile(f.share, kMashiBasisFile, MashiBasisFileBytes(shared));
  WriteRuleFile(f.share, kSlitTypeFile, SlitTypeFileBytes({MakeSlitType("A"), MakeSlitType("B"), MakeSlitType("C")}));
  LoadMashiRules(f.rules, f.work, f.share);
  EXPECT_EQ(f.rules.Basis.Texts[0], "80");
  ASSERT_EQ(f.rules.SlitTypes.size(), 3u);
  // The shared copies went into the work folder; a changed work copy wins.
  EXPECT_EQ(test::ReadBytes(f.work / "ComplexFiniSlitTypeV1.vrb").size(), 4u + 3 * 21);
  // Only the work copy changes; the shared file still holds A, B and C.
  WriteRuleFile(f.work, kSlitTypeFile, SlitTypeFileBytes({MakeSlitType("W")}));
  LoadMashiRules(f.rules, f.work, f.share);
  ASSERT_EQ(f.rules.SlitTypes.size(), 1u);
  EXPECT_EQ(f.rules.SlitTypes[0].Name, "W");
}

// Short and damaged files: what is whole is kept, the rest is fresh, and
// the file is named.
TEST(PlanRules, ShortFilesKeepFreshValuesForTheRest) {
  // Trace: a 3-byte basis file keeps only its first text. A count of 5 with one whole record keeps
  // X. A count of -1 falls back to the 2 fresh types. A count of 101 stops at 100. 500 bytes of
  // slit specifications, one record and a part, keep the fresh types.
  struct Case {
    const char* file;
    std::string bytes;
    size_t types;  // names in the register after loading
  } cases[] = {
      {"ComplexFiniMashiBasisV2.vrb", std::string("\x02" "90", 3), 2},
      {"ComplexFiniSlitTypeV1.vrb", std::string("\x05\0\0\0\x01X", 6) + std::string(19, '\0') + "\x01Y", 1},
      {"ComplexFiniSlitTypeV1.vrb", std::string("\xff\xff\xff\xff", 4), 2},
      {"ComplexFiniSlitTypeV1.vrb", std::string("\x65\0\0\0", 4) + std::string(101 * 21, '\0'), 100},
      {"ComplexFiniSlitShiyo.vrb", std::string(500, '\0'), 2},
  };
  // Fresh folders for each case, so that one case's write-back cannot reach the next.
  for (const Case& c : cases) {
    RulesFolders f;
    test::WriteBytes(f.work / c.file, c.bytes);
    LoadMashiRules(f.rules, f.work, f.share);
    // Exactly one message, and it names the damaged file.
    ASSERT_EQ(f.io.shown.size(), 1u) << c.file;
    EXPECT_NE(f.io.shown[0].text.find(c.file), std::string::npos);
    EXPECT_EQ(f.rules.SlitTypes.size(), c.types) << c.file;
    // Values beyond the damaged part are fresh: the last basis text, the count mode and the slit
    // specification keys and formulas.
    EXPECT_EQ(f.rules.Basis.Texts[10], "300");
    EXPECT_EQ(f.rules.Basis.CountMode, 1);
    EXPECT_EQ(f.rules.Shiyo[2].Key, "S1H");
    EXPECT_EQ(f.rules.Shiyo[1].BarAFormula, "L");
    EXPECT_EQ(f.rules.Shiyo[7].BarAFormula, "L");
    // The rule and the slit specifications read from the work folder are
    // not written back; the slit types always are.
    if (std::string(c.file) != "ComplexFiniSlitTypeV1.vrb") {
      EXPECT_EQ(test::ReadBytes(f.work / c.file), c.bytes);
    }
  }
}

TEST(PlanRules, AFolderThatCannotTakeTheFilesIsNamed) {
  RulesFolders f;
  const fs::path missing = f.work / "none";
  // The work folder does not exist, so the basis file, the first file written, cannot be created
  // and its path is returned.
  const std::string failed = LoadMashiRules(f.rules, missing, f.share);
  EXPECT_EQ(failed, "ファイル " + PathText(missing / "ComplexFiniMashiBasisV2.vrb") + " を作成できません");
  // The slit types are still filled with the two fresh entries in memory.
  EXPECT_EQ(f.rules.SlitTypes.size(), 2u);
}

}  // namespace
}  // namespace vorb
