// The folder trees of the file form and the project copy open on the
// selected folder: it is the tree's current folder and its line is in view,
// also when it lies deep below many other folders.
#include <gtest/gtest.h>

#include <QFileSystemModel>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

#include "common/Cp932.h"
#include "common/Files.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "shell/SecondMenu.h"
#include "shell/forms/FileCopy.h"
#include "shell/forms/FileInOut1.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

class FolderTree : public ::testing::Test {
 protected:
  void SetUp() override {
    G() = GlobalState{};
    // Many folders before the project's, so that its line starts far below
    // the top of the tree.
    for (int i = 0; i < 80; ++i) fs::create_directories(home.Path() / ("a" + std::to_string(100 + i)));
    fs::create_directories(project);
    test::WriteBytes(project / "物件名.Txt", ToCp932("奥の物件\r\n"));
    BukkenHeaderRec h{};
    h.ProjectName = "奥の物件";
    WriteBukkenHeaderFile(project, h);
    WriteBukkenHeaderFile(work, h);
    menu.ProgDir = menu.ShareFolder = home.Path();
    menu.WorkDir = menu.WorkFolder = work;
    menu.ProjectFolder = menu.SaveFolder = project;
    menu.LastFolder = project;
  }

  // The tree shows folder as its current line, inside its view, once the
  // folders around it have been read (the tree fills in the background).
  void ExpectShown(QWidget& w, const char* tree, const fs::path& folder) {
    auto* t = w.findChild<QTreeView*>(tree);
    ASSERT_NE(t, nullptr) << tree;
    auto* model = qobject_cast<QFileSystemModel*>(t->model());
    const QModelIndex top = model->index(QString::fromStdString(PathText(home.Path())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(top) > 80; }, 10000));
    QTest::qWait(300);
    const QString path = QString::fromStdString(PathText(folder));
    const auto shown = [&] {
      const QModelIndex i = t->currentIndex();
      // Its whole height in view, and its name's start (names may be wider
      // than the tree, which then scrolls sideways).
      const QRect line = t->visualRect(i), port = t->viewport()->rect();
      return i.isValid() && model->filePath(i) == path && line.top() >= port.top() && line.bottom() <= port.bottom() &&
             port.contains(line.topLeft());
    };
    EXPECT_TRUE(QTest::qWaitFor(shown, 10000)) << tree << ": " << model->filePath(t->currentIndex()).toStdString()
                                               << " at " << t->visualRect(t->currentIndex()).y();
  }

  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path project = home.Sub("zz/b/c/奥の物件");
  fs::path work = home.Sub("Open/Tmp");
  TSecondMenuData menu;
};

TEST_F(FolderTree, FileFormPagesOpenOnTheirFolder) {
  const struct {
    FilePage page;
    const char* tree;
    fs::path folder;
  } pages[] = {{FilePage::Open, "ftvp_file11", project},
               {FilePage::Save, "ftvp_file21", project},
               {FilePage::SaveAs, "ftvp_file31", project.parent_path()},
               {FilePage::Delete, "ftvp_file41", project}};
  for (const auto& p : pages) {
    TFileForm form(menu, p.page, "開く");
    form.show();
    ExpectShown(form, p.tree, p.folder);
  }
}

TEST_F(FolderTree, ProjectCopyOpensBothTreesOnTheParentFolder) {
  AddHistoryFolder(project);
  TDataCopy_Form form(menu);
  form.show();
  ExpectShown(form, "ftvp_file11", project.parent_path());
  ExpectShown(form, "ftvp_file21", project.parent_path());
}

}  // namespace
}  // namespace vorb
