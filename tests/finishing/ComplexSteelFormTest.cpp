// 鉄骨+付帯材料リスト as an estimator uses it: the floor and kind boxes, a
// click on a member, a typed size with Enter, 登録・次へ, the steel reset,
// the quarter turn, the popup's copy, paste and delete, the master grid,
// and what the window leaves behind when it closes.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "finishing/SteelListFixture.h"
#include "common/Numerics.h"
#include "finishing/forms/ComplexSteel.h"
#include "finishing/steel/SteelTypeSizeMaster.h"
#include "support/Keyboard.h"
#include "support/LayoutCheck.h"

namespace vorb {
namespace {

struct SteelForm : ::testing::Test {
  test::SteelProject p;
  int32_t curFloor = 1;
  std::unique_ptr<TComplexSteelForm> w;

  void Open(int32_t floors = 3) {
    w = std::make_unique<TComplexSteelForm>(p.work, p.home.Path(), floors,
                                            std::vector<std::string>{"", "基礎", "1F", "2F"}, curFloor);
    test::StartTyping(w.get());
    QApplication::processEvents();
  }
  template <class W = QWidget>
  W* Find(const char* name) {
    W* x = w->findChild<W*>(name);
    EXPECT_NE(x, nullptr) << name;
    return x;
  }
  QTableWidget* Members() { return Find<QTableWidget>("StringGrid2"); }
  QString Cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
  void ClickCell(QTableWidget* g, int row, int col, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(g->viewport(), b, {}, g->visualRect(g->model()->index(row, col)).center());
    QApplication::processEvents();
  }
  void Click(const char* name) {
    QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton);
    QApplication::processEvents();
  }
  // Opens a drop-down box with the mouse and moves its choice by keys in
  // the list that drops down.
  void Choose(const char* name, int steps) {
    auto* box = Find<QComboBox>(name);
    QTest::mouseClick(box, Qt::LeftButton);
    QApplication::processEvents();
    for (int k = 0; k < std::abs(steps); ++k) test::Press(steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    test::Press(Qt::Key_Return);
    QApplication::processEvents();
  }
  // The member grid's popup opened from the keyboard, and an item chosen by
  // its place.
  void Popup(QWidget* over, int item) {
    QTimer::singleShot(0, [item] {
      QTimer::singleShot(50, [item] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        for (int k = 0; k <= item; ++k) QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
      });
    });
    over->setFocus();
    QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), over->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(over, &e);
    QTest::qWait(200);
    QApplication::processEvents();
  }
  SteelFloorList Floor(int32_t f) { return ReadSteelFloorList(p.work, f).value(); }
};

TEST_F(SteelForm, SizeRegisteredFromTheKeyboardAndTheFilesOnClosing) {
  Open();
  EXPECT_EQ(curFloor, 2);  // the form works on 1F
  EXPECT_EQ(Find<QComboBox>("ComboBox3")->currentText(), "1F");
  EXPECT_EQ(Cell(Members(), 0, 0), "C1");
  EXPECT_EQ(Cell(Members(), 1, 0), "C2");
  auto* size = Find<QLineEdit>("Edit2");
  // The first member is loaded and the size box waits for its size.
  test::ExpectFocus(size);
  test::TypeEnter("4200*250");
  EXPECT_EQ(p.io.LastText(),
            "鉄骨のタイプを入力しⅠ形の場合4-と入力、続けてサイズ A*B*t1*t2 を入力しEnterで登録します。");
  EXPECT_TRUE(size->text().isEmpty());
  test::TypeEnter("4-200*x*7*7.5");
  EXPECT_EQ(p.io.LastText(), NotRealMessage("x"));
  EXPECT_EQ(size->text(), "4-200*x*7*7.5");  // the refused text stays
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter("4-200*250*7*7.5");
  test::ExpectFocus(Find<QPushButton>("Button2"));
  EXPECT_EQ(w->Data().Work.size(), 3u);
  const auto cut = test::CutTexts(w.get(), {}, {"StringGrid3"});
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
  if (const char* dir = std::getenv("VORB_SHOTS")) w->grab().save(QString(dir) + "/ComplexSteel.png");
  // The concrete sizes of C1 stay (600 × 600).
  auto* entry = Find<QTableWidget>("StringGrid1");
  EXPECT_EQ(Cell(entry, 0, 1), "600");
  test::Press(Qt::Key_Space);  // 登録・次へ: C2 is loaded next
  EXPECT_EQ(Members()->currentRow(), 1);
  EXPECT_EQ(Cell(Members(), 0, 2), "  ○");
  EXPECT_EQ(Cell(entry, 0, 0), "C2");
  p.io.Clear();
  Click("Button2");  // C2 registered without plates: the last one
  EXPECT_EQ(p.io.LastText(), "現在の編集階 [1F] でリスト登録されているメンバはここまでです！");
  // The master got the size once.
  auto* master = Find<QTableWidget>("StringGrid3");
  EXPECT_EQ(Cell(master, 0, 0), "4-200*250*7*7.5");
  EXPECT_EQ(Cell(master, 1, 0), "");

  // 2F: the other floor's C1; the floor box's change writes the files.
  Choose("ComboBox3", -1);
  EXPECT_EQ(curFloor, 3);
  const SteelFloorList f2 = Floor(2);
  EXPECT_EQ(f2.Shapes.size(), 3u);
  w->close();
  EXPECT_EQ(curFloor, 1) << "given back as the window found it";
  EXPECT_EQ(std::filesystem::file_size(p.home.Path() / kSteelMasterFile), 4u + 176u);
  const SteelFloorList again = Floor(2);
  ASSERT_FALSE(again.Members.empty());
  EXPECT_EQ(again.Members[0].Name, "C1");
  EXPECT_EQ(again.Members[0].SizeText, "rdy_4-200*250*7*7.5");
}

TEST_F(SteelForm, NewMemberStepsResetAndTurn) {
  Open();
  Choose("ComboBox1", 5);  // 床: one thickness
  EXPECT_EQ(Find<QTableWidget>("StringGrid1")->horizontalHeaderItem(1)->text(), "スラブ厚");
  EXPECT_EQ(Cell(Members(), 0, 0), "");
  ClickCell(Members(), 0, 0);  // an empty row: a new member
  test::Type("S1");
  test::Press(Qt::Key_Return);
  // S寸法優先 takes the row at the first Enter; 床 goes to 登録・次へ.
  test::ExpectFocus(Find<QPushButton>("Button2"));
  Click("Button2");
  EXPECT_EQ(Cell(Members(), 0, 0), "S1");
  EXPECT_TRUE(p.io.Texts().empty()) << test::Listed(p.io.Texts());
  // The next new member is ready in the entry row's editor.
  EXPECT_TRUE(Find<QTableWidget>("StringGrid1")->isAncestorOf(QApplication::focusWidget()));

  // 柱: C1 gets a size, turned a quarter, then reset.
  Choose("ComboBox1", -5);
  ClickCell(Members(), 0, 0);
  test::TypeEnter("4-200*250*7*7.5");
  const float x0 = w->Data().Work[0].X[0], y0 = w->Data().Work[0].Y[0];
  Click("Button3");
  EXPECT_FLOAT_EQ(w->Data().Work[0].X[0], -y0);
  EXPECT_FLOAT_EQ(w->Data().Work[0].Y[0], x0);
  Click("Button2");
  ClickCell(Members(), 0, 0);
  EXPECT_EQ(w->Data().Work.size(), 3u);
  EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), "4-200*250*7*7.5");
  Click("Button1");  // 鉄骨再設定
  EXPECT_FALSE(w->Data().HasPieces);
  EXPECT_EQ(Cell(Members(), 0, 2), "");
  test::ExpectFocus(Find<QLineEdit>("Edit2"));
  w->close();
  EXPECT_TRUE(Floor(2).Shapes.empty());
}

TEST_F(SteelForm, CopyPasteAndDeleteFromThePopup) {
  Open();
  ClickCell(Members(), 0, 0);
  test::TypeEnter("5-100*100*6");
  Click("Button2");
  ClickCell(Members(), 0, 0);
  Popup(Members(), 0);  // コピー
  auto* floors = Find<QListWidget>("ListBox1");
  EXPECT_TRUE(floors->isVisible());
  ASSERT_EQ(floors->count(), 3);
  EXPECT_EQ(floors->item(0)->text(), "2F");
  QTest::mouseClick(floors->viewport(), Qt::LeftButton, {}, floors->visualItemRect(floors->item(0)).center());
  p.io.answers.push_back(Answer::Yes);
  Popup(floors, 1);  // 貼り付け
  EXPECT_FALSE(floors->isVisible());
  ASSERT_EQ(p.io.Texts().size(), 1u);
  EXPECT_EQ(p.io.Texts()[0], "コピー先の階に同名の部材がありますがコピーをしますか？　注）Yesで重ね書きします！");
  // 2F's C1 now has the four plates of the box.
  w->close();
  const SteelFloorList f3 = Floor(3);
  ASSERT_EQ(f3.Members.size(), 11u);
  EXPECT_EQ(f3.Members.back().Name, "C1");
  EXPECT_EQ(f3.Members.back().EndPiece - f3.Members.back().FirstPiece, 4);
  EXPECT_EQ(f3.Shapes.size(), 4u);

  // Delete: C2 goes after the question; C1 keeps its plates.
  Open();
  ClickCell(Members(), 1, 0);
  p.io.Clear();
  p.io.answers.push_back(Answer::Yes);
  Popup(Members(), 2);  // 削除 (the line is passed over)
  EXPECT_EQ(p.io.LastText(), "選択されている部材メンバを削除します！　注）Yesで実行します。");
  EXPECT_EQ(Cell(Members(), 0, 0), "C1");
  EXPECT_EQ(Cell(Members(), 1, 0), "");
  w->close();
  EXPECT_EQ(Floor(2).Shapes.size(), 4u);
}

TEST_F(SteelForm, MasterGridAndDamagedFiles) {
  std::vector<std::string> none;
  const std::vector<SteelMasterRow> rows{{"b-2", "2.5", "○", "SS400", "M", "10.5", "r"}, {"A-1", "x"}};
  WriteSteelTypeSizeMaster(p.home.Path(), SteelMasterRecords({rows[0]}, none));
  // A damaged floor file is named and never overwritten.
  const std::vector<uint8_t> damaged{9, 0, 0, 0};
  WriteFileAtomic(p.work / "SteelFloorList3.vrb", damaged);
  Open();
  ASSERT_FALSE(p.io.Texts().empty());
  EXPECT_NE(p.io.Texts()[0].find("SteelFloorList3.vrb"), std::string::npos);
  auto* master = Find<QTableWidget>("StringGrid3");
  EXPECT_EQ(Cell(master, 0, 0), "b-2");
  EXPECT_EQ(Cell(master, 0, 5), "10.5");
  EXPECT_TRUE(master->isColumnHidden(3));
  auto* detail = Find<QCheckBox>("CheckBox6");
  QTest::mouseClick(detail, Qt::LeftButton, {}, QPoint(8, detail->height() / 2));  // 詳細
  EXPECT_FALSE(master->isColumnHidden(3));
  // A size of the master applied to the loaded member with a click.
  ClickCell(master, 0, 0);
  EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), "b-2");
  w->close();
  EXPECT_EQ(ReadFileBytes(p.work / "SteelFloorList3.vrb").value(), damaged);
}

TEST_F(SteelForm, OneFloorProject) {
  Open(1);
  EXPECT_EQ(curFloor, 1);
  EXPECT_EQ(Find<QComboBox>("ComboBox3")->currentText(), "基礎");
  // Registration with nothing loaded does nothing.
  Click("Button2");
  EXPECT_TRUE(p.io.Texts().empty()) << test::Listed(p.io.Texts());
  w->close();
}

}  // namespace
}  // namespace vorb
