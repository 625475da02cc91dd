/*
 * Tests closing the thickening basis dialog. The Closing fixture loads the rules from a temporary
 * home, with "Tmp" as the work folder and the built-in rebar names. CloseMashiBasis copies the
 * edited texts into the rules and writes them out. A failed write leaves the rules as they were. A
 * separate table checks which page MashiBasisPageFor picks for each work mode.
 */
#include <gtest/gtest.h>

#include "common/Files.h"
#include "plan/section/MashiBasis.h"
#include "plan/model/PlanRules.h"
#include "shell/RangeMax.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

struct Closing : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work = home.Sub("Tmp");
  MashiRules rules;
  std::array<std::string, 101> names;
  void SetUp() override {
    RangeMaxRec r;
    PutBuiltInRangeMax(r);
    names = r.RebarName;
    LoadMashiRules(rules, work, home.Path());
  }
};

// Texts longer than their fields are cut by bytes, never inside a
// character; an empty girder text is stored as "0".
TEST_F(Closing, TextsAreCutToTheirFields) {
  // "123456" is cut to five bytes, and 22 bytes of kana become ten whole characters of 20 bytes;
  // no message is shown.
  TMashiBasisData d = MashiBasisDataOf(rules);
  d.GirderTexts[kMbThickness] = "123456";
  d.GirderTexts[kMbAnchor] = "";
  d.TypeRows[0] = "あいうえおかきくけこさ";  // 22 bytes in cp932
  d.TypeRows[4] = "X";
  EXPECT_EQ(CloseMashiBasis(rules, d, names, work, home.Path(), 0).fault, MashiBasisFault::None);
  EXPECT_EQ(rules.Basis.Texts[kMbThickness], "12345");
  EXPECT_EQ(rules.Basis.Texts[kMbAnchor], "0");
  ASSERT_EQ(rules.SlitTypes.size(), 3u);
  EXPECT_EQ(rules.SlitTypes[0].Name, "あいうえおかきくけこ");
  EXPECT_EQ(rules.SlitTypes[2].Name, "X");
  EXPECT_TRUE(io.Texts().empty());
}

// Writing into a folder that does not exist reports WriteFailed and one "cannot create" message
// for that path, and the thickness stays 70 instead of the edited 90.
TEST_F(Closing, AFolderThatCannotTakeTheFilesKeepsTheRules) {
  TMashiBasisData d = MashiBasisDataOf(rules);
  d.GirderTexts[kMbThickness] = "90";
  const fs::path missing = work / "gone";
  const MashiBasisCheck c = CloseMashiBasis(rules, d, names, missing, home.Path(), 1);
  EXPECT_EQ(c.fault, MashiBasisFault::WriteFailed);
  ASSERT_EQ(io.Texts().size(), 1u);
  EXPECT_EQ(io.LastText().rfind("ファイル " + PathText(missing), 0), 0u) << io.LastText();
  EXPECT_NE(io.LastText().find(" を作成できません"), std::string::npos);
  EXPECT_EQ(rules.Basis.Texts[kMbThickness], "70");
}

// Each row gives mode, wall bar count, last page and expected page. For example, mode 3 gives page
// 2 with one bar and page 3 with two, and mode 0 gives page 0.
TEST(MashiBasisPages, ThePageFollowsTheWorkModeAndTheWallBars) {
  struct Case {
    int32_t mode, bars, last, page;
  } cases[] = {{1, 2, 3, 1}, {3, 1, 1, 2}, {3, 2, 1, 3}, {2, 1, 3, 3}, {0, 1, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(MashiBasisPageFor(c.mode, c.bars, c.last), c.page) << c.mode;
}

}  // namespace
}  // namespace vorb
