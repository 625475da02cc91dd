// Upgrades of older defaults and specification-type files, built from their
// older byte layouts.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/Global.h"
#include "shell/Upgrade.h"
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

// A "RangeMax.vrb" with kinds 1 and 20, two formwork names, thicknesses and
// the web-bar tail.
std::string OldRangeMax() {
  // The old layout, traced from the offsets: rebar names at 5 × kind, so kind 1 is at 5 and kind
  // 20 at 100. Weights are at 108 + 4 × kind. Formwork names are at 192 + 9 × index. Lean-concrete
  // thickness 1 is at 240 and gravel thickness 5 at 260 + 16. Rubble is at 280, web-bar kind 1 at
  // 304 and the tie pitch at 340.
  std::string b(kRangeMaxOldSize, '\0');
  PutStr(b, 5, "D10");
  PutStr(b, 5 * 20, "D51");
  PutF32(b, 108 + 4 * 20, 15.9f);
  PutStr(b, 192, "ABC");
  PutStr(b, 192 + 9 * 4, "XYZ");
  PutF32(b, 240, 0.1f);
  PutF32(b, 260 + 16, 0.2f);
  PutF32(b, 280, 0.3f);   // rubble
  PutI32(b, 304, 7);      // web-bar kind 1
  PutI32(b, 340, 450);    // tie pitch
  return b;
}

class UpgradeTest : public ::testing::Test {
 protected:
  // Resets the shared global state so grades and defaults set by another test cannot leak into the
  // checks here.
  void SetUp() override { G() = GlobalState{}; }
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work = home.Sub("Tmp");
};

// Grade[5] and RebarName[50] are made non-empty first, so the empty results prove the conversion
// replaces both tables whole. With no old grade or specification file, the new grade and
// specification files are written all zero, at 1100 and 7908 bytes.
TEST_F(UpgradeTest, OldDefaultsBecomeEveryCurrentFile) {
  WriteBytes(work / "RangeMax.vrb", OldRangeMax());
  G().ReinBarTypeTable.Grade[5] = "SD345";
  G().RangeMaxData.RebarName[50] = "X";
  MxRangeDataConvertForData(work);

  // The 360-byte file ends in 16 zero bytes after the converted data. The 1944-byte file carries
  // the tie pitch at 1924.
  EXPECT_EQ(ReadBytes(work / "RangeMaxNew.vrb").size(), 360u);
  EXPECT_EQ(ReadBytes(work / "RangeMaxNew.vrb").substr(344), std::string(16, '\0'));
  std::string r2 = ReadBytes(work / "RangeMaxNew2.vrb");
  ASSERT_EQ(r2.size(), 1944u);
  EXPECT_EQ(ReadBytes(work / "ReinBarTypeNew2.vrb"), std::string(1100, '\0'));
  EXPECT_EQ(ReadBytes(work / "ShiyoTypeNew.vrb"), std::string(7908, '\0'));

  const RangeMaxRec& d = G().RangeMaxData;
  EXPECT_EQ(d.RebarName[1], "D10");
  EXPECT_EQ(d.RebarName[20], "D51");
  EXPECT_FLOAT_EQ(d.RebarWeight[20], 15.9f);
  EXPECT_EQ(d.RebarName[50], "");
  EXPECT_EQ(d.FormworkName[0], "ABC");
  EXPECT_EQ(d.FormworkName[4], "XYZ");
  EXPECT_FLOAT_EQ(d.LeanConcThick[1], 0.1f);
  EXPECT_FLOAT_EQ(d.GravelThick[5], 0.2f);
  EXPECT_FLOAT_EQ(d.RubbleThick, 0.3f);
  EXPECT_EQ(d.WebBarKind[1], 7);
  EXPECT_EQ(d.TieBarPitch, 450);
  EXPECT_EQ(G().ReinBarTypeTable.Grade[5], "");
  EXPECT_EQ(I32(r2, 1924), 450);
}

// Grade entries are 11 bytes, so entry 19 sits at 209. The old 20-entry, 220-byte table keeps its
// offsets at the front of the 1100-byte table, and the global table is filled from it.
TEST_F(UpgradeTest, OldGradesRefillTheEmptiedTable) {
  WriteBytes(work / "RangeMax.vrb", OldRangeMax());
  std::string grades(220, '\0');
  PutStr(grades, 0, "SD295A");
  PutStr(grades, 11 * 19, "SD390");
  WriteBytes(work / "ReinBarType.vrb", grades);
  MxRangeDataConvertForData(work);
  std::string t = ReadBytes(work / "ReinBarTypeNew2.vrb");
  ASSERT_EQ(t.size(), 1100u);
  EXPECT_EQ(Str(t, 0), "SD295A");
  EXPECT_EQ(Str(t, 11 * 19), "SD390");
  EXPECT_EQ(G().ReinBarTypeTable.Grade[19], "SD390");
}

// With no old file present, the program-folder conversion writes nothing at all.
TEST_F(UpgradeTest, FolderWithoutOlderDefaultsIsLeftUntouched) {
  MxRangeDataConvertForProg(work);
  EXPECT_TRUE(fs::is_empty(work));
}

// A file shorter than its old layout gives one message naming that file, and no new file is
// written.
TEST_F(UpgradeTest, ShortOlderFileIsReportedByName) {
  WriteBytes(work / "RangeMax.vrb", std::string(100, '\0'));
  MxRangeDataConvertForData(work);
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_NE(io.LastText().find("RangeMax.vrb"), std::string::npos);
  EXPECT_FALSE(fs::exists(work / "RangeMaxNew.vrb"));
}

// The text at 28 keeps its place, while record 17's field at 36 + 400 × 17 + 396 moves 672 bytes,
// to 708 + 400 × 17 + 396.
TEST_F(UpgradeTest, SpecificationTypesMoveToTheirNewPlaces) {
  std::string old(kShiyoTypeOldSize, '\0');
  PutStr(old, 7 * 4, "FC24");
  PutI32(old, 36 + 400 * 17 + 396, 1234);
  WriteBytes(work / "ShiyoType.vrb", old);
  WriteBytes(work / "RangeMaxNew.vrb", std::string(360, '\0'));
  MxRangeDataConvertForData(work);
  std::string b = ReadBytes(work / "ShiyoTypeNew.vrb");
  ASSERT_EQ(b.size(), 7908u);
  EXPECT_EQ(Str(b, 28), "FC24");
  EXPECT_EQ(I32(b, 708 + 400 * 17 + 396), 1234);
}

}  // namespace
}  // namespace vorb
