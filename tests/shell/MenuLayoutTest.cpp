// The main menu and the data merge form show every caption whole at their
// opening size.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "shell/forms/SecondMenu1.h"
#include "shell/forms/Tougou1.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

TEST(MenuLayout, MainMenuWithAndWithoutTheNews) {
  test::TempHome home;
  test::ScriptedUserIO io;
  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();  // the start-up New shows the buttons
  auto cut = test::CutTexts(&menu);
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
  menu.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
  cut = test::CutTexts(&menu);
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
  io.answers = {Answer::Yes, Answer::No};
  menu.close();
}

TEST(MenuLayout, DataMergeWithItsFloorGrid) {
  test::TempHome home;
  test::ScriptedUserIO io;
  const fs::path work = home.Sub("Open/Tmp");
  const fs::path source = home.Sub("Other");
  BukkenHeaderRec h{};
  h.ProjectName = "本館";
  WriteBukkenHeaderFile(work, h);
  WriteBukkenHeaderFile(source, h);
  std::vector<std::string> names{""};
  for (int f = 1; f <= 40; ++f) names.push_back(f == 2 ? "地下十階床" : "PH10F/PRS");
  Tfm_Tougou form(work, source, 40, names);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto cut = test::CutTexts(&form);
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
  form.findChild<QPushButton*>("btFsz")->click();
  form.sgrFszSelectClick(2, 1);
  cut = test::CutTexts(&form);
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
}

}  // namespace
}  // namespace vorb
