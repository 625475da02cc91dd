// The base-column file as the list editor writes it: one base column per
// column record of every floor, so that it reads back whole and the floor
// move takes it along, also when floors above the base-column floors have
// columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/Files.h"
#include "lists/LstFiles.h"
#include "lists/LstFloorMove.h"
#include "lists/forms/LstMenu1.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

struct BColumnFiles : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work = home.Sub("Tmp");

  // 基礎, 1F and 2F: base columns belong to 1F only.
  void SetUp() override {
    G() = GlobalState{};
    BukkenHeaderRec h{};
    h.ProjectName = "テスト";
    h.AboveFloors = 2;
    WriteBukkenHeaderFile(work, h);
    G().BukkenHeader = h;
    ASSERT_TRUE(BuildFloorNames(0, 2, 0));
  }

  // Keys go where the focus is, as from a keyboard; each step first checks
  // that the focus is on the box the estimator expects to type into.
  static void ExpectFocus(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    EXPECT_EQ(f, w) << "focus on " << (f ? f->objectName().toStdString() : std::string("nothing")) << ", expected "
                    << w->objectName().toStdString();
  }
  static void Type(QWidget* w, const QString& text) {
    ExpectFocus(w);
    test::TypeEnter(text);
  }
  static QComboBox* Box(TListMenu& m, const char* name) { return m.findChild<QComboBox*>(name); }
  static QTabWidget* Tabs(TListMenu& m) { return m.findChild<QTabWidget*>("pcListControl"); }
  static void Click(TListMenu& m, const char* button) { test::Click(m.findChild<QPushButton*>(button)); }

  // A column named in the name box (which proposes "C" with the caret
  // after it), the copy box passed over and its first size typed.
  static void NameColumn(TListMenu& m, const QString& name, const QString& size) {
    QComboBox* box = Box(m, "cbLstName");
    ExpectFocus(box);
    ASSERT_EQ(box->currentText(), "C");
    test::TypeEnter(name.mid(1));
    ExpectFocus(Box(m, "cbCopy"));
    test::Press(Qt::Key_Return);
    Type(m.findChild<QLineEdit*>("edInp"), size);
  }
  // The next column of the shown floor, from its last record.
  static void AddColumn(TListMenu& m, const QString& name, const QString& size) {
    Click(m, "btNext");
    NameColumn(m, name, size);
  }

  // The damage reports shown so far.
  std::vector<std::string> Damage() const {
    std::vector<std::string> out;
    for (const auto& t : io.Texts())
      if (t.find("壊れている") != std::string::npos) out.push_back(t);
    return out;
  }

  // Names of the base columns per floor entry 2..floorCount, read as every
  // reader takes them: by the column counts.
  std::vector<std::vector<std::string>> BColumnNames(int32_t floorCount) {
    LstLists l;
    EXPECT_TRUE(LoadLstFiles(l, kLstBColumn, work, floorCount));
    std::vector<std::vector<std::string>> out;
    for (int32_t f = 2; f <= floorCount; ++f) {
      out.emplace_back();
      for (const auto& b : l.BColumn[f]) out.back().push_back(b.Name);
    }
    return out;
  }
};

TEST_F(BColumnFiles, UpperFloorColumnsKeepTheFileWholeAndTheFloorMoveRuns) {
  using Names = std::vector<std::vector<std::string>>;
  {
    // Columns on 1F and 2F; the base-column tab is shown and left.
    G().CurLstKind = kLstColumn;
    TListMenu m(work, home.Path());
    test::StartTyping(&m);
    NameColumn(m, "C1", "0.6");
    Click(m, "btUp");
    ASSERT_EQ(G().CurFloor, 3);
    NameColumn(m, "C2", "0.5");
    AddColumn(m, "C3", "0.4");
    Tabs(m)->setCurrentIndex(6);
    Tabs(m)->setCurrentIndex(1);
    m.close();
  }
  EXPECT_EQ(BColumnNames(3), (Names{{"C1"}, {"", ""}}));
  {
    // Entered again: read whole. A column added on 2F while the file exists.
    G().CurLstKind = kLstBColumn;
    TListMenu m(work, home.Path());
    test::StartTyping(&m);
    EXPECT_EQ(Damage(), std::vector<std::string>{});
    Tabs(m)->setCurrentIndex(1);
    Click(m, "btUp");
    ASSERT_EQ(G().CurFloor, 3);
    NameColumn(m, "C4", "0.3");
    Click(m, "btUp");
    m.close();
  }
  EXPECT_EQ(Damage(), std::vector<std::string>{});
  EXPECT_EQ(BColumnNames(3), (Names{{"C1"}, {"", "", ""}}));
  {
    G().CurLstKind = kLstBColumn;
    TListMenu m(work, home.Path());
    test::StartTyping(&m);
    m.close();
  }
  EXPECT_EQ(Damage(), std::vector<std::string>{});

  // A basement is added: 1F's base column goes with its columns.
  FloorMoveMaps maps;
  maps.ColumnFromFloor[3] = 2;
  maps.ColumnFromFloor[4] = 3;
  maps.GirderFromFloor[1] = 1;
  ASSERT_TRUE(MoveFloorLists(work, 3, 4, maps));
  EXPECT_EQ(Damage(), std::vector<std::string>{});
  EXPECT_EQ(BColumnNames(4), (Names{{}, {"C1"}, {"", "", ""}}));
}

}  // namespace
}  // namespace vorb
