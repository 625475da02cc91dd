// Upgrade of the older option files of the formula editor, built from their
// older byte layout.
#include <gtest/gtest.h>

#include <cstring>

#include "app/UpgradeOptions.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

using test::I32;
using test::PutF32;
using test::PutI32;
using test::PutStr;
using test::Str;

// The scripted io collects the messages that the upgrade shows.
class UpgradeTest : public ::testing::Test {
 protected:
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work = home.Sub("Tmp");
};

// In the old layout, concrete rows are 32 bytes from 152, rebar rows are 44 bytes from 792, and
// the rows of 27 bytes sit in groups of 270 bytes from 1232. The upgraded record widens these to
// rows of 60 bytes from 160, 76 bytes from 2560, and 42 bytes within groups of 420 from 4840. For
// example, concrete row 9 moves from 440 to 700.
std::string OldOption() {
  std::string r(kOptionRecOldSize, '\0');
  PutStr(r, 0, "F1");
  PutI32(r, 8 + 36, 99);
  PutStr(r, 48, "memo");
  PutI32(r, 152 + 32 * 9, 3);                    // concrete row 9 kind
  PutStr(r, 152 + 32 * 9 + 4, "A*B+C*D-E/F+GHI");  // 15 characters
  PutStr(r, 152 + 32 * 9 + 20, "1.25");
  PutI32(r, 792 + 44 * 2 + 28, 5);               // rebar row 2, "余"
  PutStr(r, 792 + 44 * 2 + 32, "2*N");
  PutStr(r, 1232 + 270 * 7 + 27 * 9 + 16, "0.5");  // スキ取 row 9 multiplier
  return r;
}

TEST_F(UpgradeTest, OptionRecordsAreWidenedAndCountsMatchTheFiles) {
  std::string counts(44, '\0');
  PutI32(counts, 0, 2);   // footing: two records
  PutI32(counts, 12, 4);  // girder: file missing
  WriteBytes(work / "OptSecNum.vrb", counts);
  WriteBytes(work / "FootingOpt.vrb", OldOption() + OldOption());
  ASSERT_TRUE(UpgradeOptionFiles(work));

  std::string f = ReadBytes(work / "FootingOptNew.vrb");
  // Each old record becomes one 8200-byte record, and every field moves 8 bytes on behind a
  // leading zero.
  ASSERT_EQ(f.size(), 2 * 8200u);
  EXPECT_EQ(I32(f, 0), 0);
  EXPECT_EQ(Str(f, 8), "F1");
  EXPECT_EQ(I32(f, 16 + 36), 99);
  EXPECT_EQ(Str(f, 56), "memo");
  EXPECT_EQ(I32(f, 160 + 60 * 9), 3);
  EXPECT_EQ(Str(f, 160 + 60 * 9 + 4), "A*B+C*D-E/F+GHI");
  EXPECT_EQ(Str(f, 160 + 60 * 9 + 30), "1.25");
  EXPECT_EQ(I32(f, 2560 + 76 * 2 + 40), 5);
  EXPECT_EQ(Str(f, 2560 + 76 * 2 + 44), "2*N");
  EXPECT_EQ(Str(f, 4840 + 420 * 7 + 42 * 9 + 26), "0.5");
  EXPECT_EQ(f.substr(8200), f.substr(0, 8200));

  // The girder count of 4 has no file behind it: an empty GirderOptNew.vrb is written and its
  // count becomes 0.
  EXPECT_EQ(ReadBytes(work / "GirderOptNew.vrb").size(), 0u);
  std::string n = ReadBytes(work / "OptSecNumNew.vrb");
  ASSERT_EQ(n.size(), 44u);
  EXPECT_EQ(I32(n, 0), 2);
  EXPECT_EQ(I32(n, 12), 0);  // the missing file holds no records

  // Done once: a later run leaves the files alone.
  fs::remove(work / "FootingOptNew.vrb");
  ASSERT_TRUE(UpgradeOptionFiles(work));
  EXPECT_FALSE(fs::exists(work / "FootingOptNew.vrb"));
}

TEST_F(UpgradeTest, OptionFileShorterThanItsCountStopsBeforeTheCountFile) {
  std::string counts(44, '\0');
  PutI32(counts, 0, 3);
  WriteBytes(work / "OptSecNum.vrb", counts);
  WriteBytes(work / "FootingOpt.vrb", OldOption());
  // The count of 3 meets a single record. The upgrade fails, names the file, and writes no count
  // file.
  EXPECT_FALSE(UpgradeOptionFiles(work));
  EXPECT_NE(io.LastText().find("FootingOpt.vrb"), std::string::npos);
  EXPECT_FALSE(fs::exists(work / "OptSecNumNew.vrb"));
}

}  // namespace
}  // namespace vorb
