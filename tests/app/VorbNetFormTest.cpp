// VorbNet's window: only the merge of results is offered, and its buttons
// follow the merge kind.
#include <gtest/gtest.h>

#include <QFileSystemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include "app/forms/VorbNetMain.h"
#include "common/Cp932.h"
#include "common/Files.h"
#include "common/draw/QtText.h"
#include "shell/FileInOut.h"
#include "support/StringBytes.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb::test {
namespace {

QRadioButton* Kind(QWidget& w, const char* caption) {
  for (auto* r : w.findChildren<QRadioButton*>())
    if (r->text() == QString::fromUtf8(caption)) return r;
  return nullptr;
}

TEST(VorbNetForm, OnlyTheResultsMergeIsOffered) {
  TempHome home;
  ScriptedUserIO io;
  TVorbNet w(home.Path());
  StartTyping(&w);
  auto* run = w.findChild<QPushButton*>("BitBtn1");
  EXPECT_FALSE(run->isEnabled());
  EXPECT_TRUE(w.findChild<QPlainTextEdit*>("Memo1")->toPlainText().contains("【手順１】"));
  Click(Kind(w, "仕上表"));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{kMergeOnlyResults});
  EXPECT_TRUE(Kind(w, "結果集計")->isChecked());
  EXPECT_TRUE(run->isEnabled());
  EXPECT_EQ(run->text(), QString("保存先指定"));
  EXPECT_FALSE(w.findChild<QPushButton*>("BitBtn2")->isEnabled());
  EXPECT_TRUE(w.findChild<QPlainTextEdit*>("Memo1")->toPlainText().isEmpty());
  // Without picks the destination is not asked for.
  Click(run);
  EXPECT_EQ(run->text(), QString("保存先指定"));
}

// A project folder with its marker, one room and one result row.
fs::path Project(const TempHome& home, const std::string& folder, const std::string& name) {
  const fs::path f = home.Sub(folder);
  WriteBytes(f / "物件名.Txt", ToCp932(name) + "\r\n");
  std::string room(588, '\0'), row(880, '\0');
  PutStr(room, 28, ToCp932(name + "室"));
  PutStr(row, 160, ToCp932(name + "床"));
  std::string rooms(4, '\0'), rows(4, '\0');
  PutI32(rooms, 0, 1);
  PutI32(rows, 0, 1);
  WriteBytes(f / "ComplexformulaFiniRoomFm2.vrb", rooms + room);
  WriteBytes(f / "FiniFinal1.vrb", rows + row);
  return f;
}

// The picks come from the folder tree: a click on a project's line, the
// arrow keys to the next line, a folder without a project passed over, and
// after 保存先指定 a click that names the destination.
TEST(VorbNetForm, FoldersArePickedInTheTreeByClicksAndKeys) {
  TempHome home;
  ScriptedUserIO io;
  const fs::path first = Project(home, "m1", "本館"), second = Project(home, "m2", "別館");
  const fs::path plain = home.Sub("m3");
  TVorbNet w(home.Path());
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  auto* tree = w.findChild<QTreeView*>("DirectoryListBox1");
  auto* model = qobject_cast<QFileSystemModel*>(tree->model());
  auto* picks = w.findChild<QTableWidget*>("StringGrid4");
  auto cell = [&](int r, int c) { return picks->item(r, c) ? picks->item(r, c)->text() : QString(); };
  auto clickFolder = [&](const fs::path& folder) {
    const QModelIndex i = model->index(Q(PathText(folder)));
    ASSERT_TRUE(i.isValid());
    tree->scrollTo(i);
    QTRY_VERIFY(tree->visualRect(i).isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(i).center());
  };
  auto current = [&] { return PathOf(S(model->filePath(tree->currentIndex()))); };

  Click(Kind(w, "結果集計"));
  clickFolder(first);
  EXPECT_EQ(cell(0, 0), ">>");
  EXPECT_EQ(cell(0, 2), "本館");
  Click(w.findChild<QPushButton*>("BitBtn3"));
  EXPECT_EQ(cell(0, 0), "1");
  EXPECT_EQ(cell(1, 0), ">>");
  EXPECT_EQ(cell(1, 2), "");
  // A pick taken again is not offered a second time.
  clickFolder(first);
  EXPECT_EQ(cell(1, 2), "");
  // The keys: down to the second project, then down to a plain folder,
  // which leaves the candidate as it was. The tree reads a folder's entries
  // in the background and sorts them afterwards: the keys go down once the
  // three stand in order.
  auto row = [&](const fs::path& f) { return model->index(Q(PathText(f))).row(); };
  QTRY_VERIFY(row(second) == row(first) + 1 && row(plain) == row(second) + 1);
  ExpectFocus(tree);
  Press(Qt::Key_Down);
  ASSERT_TRUE(SameFolder(current(), second));
  EXPECT_EQ(cell(1, 2), "別館");
  Press(Qt::Key_Down);
  ASSERT_TRUE(SameFolder(current(), plain));
  EXPECT_EQ(cell(1, 2), "別館");
  Click(w.findChild<QPushButton*>("BitBtn3"));
  ASSERT_EQ(w.Picks().size(), 2u);
  EXPECT_EQ(w.Picks()[1].Name, "別館");
  EXPECT_TRUE(SameFolder(w.Picks()[1].Folder, second));

  auto* run = w.findChild<QPushButton*>("BitBtn1");
  Click(run);
  EXPECT_EQ(run->text(), QString("統合実行"));
  EXPECT_EQ(w.findChild<QLineEdit*>("Edit1")->text(), QString("本館統合"));
  clickFolder(plain);
  EXPECT_TRUE(SameFolder(PathOf(S(w.findChild<QLineEdit*>("Edit2")->text())), plain));
  EXPECT_EQ(w.Picks().size(), 2u);
  Click(run);
  ASSERT_FALSE(io.Texts().empty());
  EXPECT_EQ(io.LastText().rfind("結果集計データの統合が終了しました。", 0), 0u) << io.LastText();
  const std::string merged = ReadBytes(plain / PathOf("本館統合") / "FiniFinal1.vrb");
  ASSERT_EQ(merged.size(), 4u + 2 * 880);
  EXPECT_EQ(merged.substr(4 + 880 + 161, ToCp932("別館床").size()), ToCp932("別館床"));
}

}  // namespace
}  // namespace vorb::test
