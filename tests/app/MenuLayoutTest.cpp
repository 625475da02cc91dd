// The main menu and the data merge form show every caption whole at their
// opening size, and the merge's folder tree opens on its start folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileSystemModel>
#include <QTreeView>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include "common/Cp932.h"
#include "common/Files.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "app/forms/SecondMenu1.h"
#include "app/forms/Tougou1.h"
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

// The start folder lies deep below many other folders: once the folders
// around it are read, its line is the tree's current line, in view.
TEST(MenuLayout, DataMergeTreeOpensOnTheStartFolder) {
  test::TempHome home;
  test::ScriptedUserIO io;
  for (int i = 0; i < 80; ++i) fs::create_directories(home.Path() / ("a" + std::to_string(100 + i)));
  const fs::path project = home.Sub("zz/b/c/奥の物件");
  const fs::path work = home.Sub("Open/Tmp");
  test::WriteBytes(project / "物件名.Txt", ToCp932("奥の物件\r\n"));
  BukkenHeaderRec h{};
  WriteBukkenHeaderFile(project, h);
  WriteBukkenHeaderFile(work, h);
  Tfm_Tougou form(work, project, 2, {"", "基礎", "1F/RS"});
  form.show();
  auto* tree = form.findChild<QTreeView*>("ftvp_file11");
  auto* model = qobject_cast<QFileSystemModel*>(tree->model());
  const QModelIndex top = model->index(QString::fromStdString(PathText(home.Path())));
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(top) > 80; }, 10000));
  QTest::qWait(300);
  const QModelIndex shown = tree->currentIndex();
  EXPECT_EQ(model->filePath(shown).toStdString(), PathText(project));
  const QRect line = tree->visualRect(shown), port = tree->viewport()->rect();
  EXPECT_TRUE(line.top() >= port.top() && line.bottom() <= port.bottom() && port.contains(line.topLeft()))
      << line.x() << ", " << line.y();
}

}  // namespace
}  // namespace vorb
