// The floor move of the member lists, set up in the floor-name grid of the
// overview that the main menu opens. The project had 基礎, 1F and 2F:
// columns 1F [C1 C2], 2F [C3]; girders 基礎 [FG1], 1F [G1 G2], 2F [G3]. A
// basement is added.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/forms/SecondMenu1.h"
#include "lists/LstFiles.h"
#include "shell/FloorMove.h"
#include "shell/Global.h"
#include "shell/forms/HeadData.h"
#include "support/GridKeys.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ReadBytes;

class OverviewFloorMove : public ::testing::Test {
 protected:
  void SetUp() override {
    G() = GlobalState{};
    RunFloorMoveMaps() = {};
    BukkenHeaderRec h;
    h.ProjectName = "テスト物件";
    h.AboveFloors = 2;
    WriteBukkenHeaderFile(work, h);
    BuildFloorNames(0, 2, 0);
    LstLists L;
    for (auto [f, n] : std::vector<std::pair<int, std::string>>{{2, "C1"}, {2, "C2"}, {3, "C3"}}) {
      ColumnLstRec r;
      r.Name = n;
      L.Column[f].push_back(r);
    }
    for (auto [f, n] : std::vector<std::pair<int, std::string>>{{1, "FG1"}, {2, "G1"}, {2, "G2"}, {3, "G3"}}) {
      GirderLstRec r;
      r.Name = n;
      L.Girder[f].push_back(r);
      L.Nuno[f].push_back(NunoLstEntry{});
    }
    LstFloors floors{3, 0, G().FloorNameTable};
    for (int32_t k : {kLstColumn, kLstGirder}) ASSERT_TRUE(SaveLstFiles(L, k, work, floors));
    // The start-up New takes up the project left in the work folder.
    menu = std::make_unique<TSecondMenu>();
    menu->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(G().FloorCount, 3);
  }

  // Opens the overview from the main menu, as it stood before the change,
  // and runs act on it while it is shown; closes it afterwards.
  void WithOverview(const std::function<void(THeadData&)>& act) {
    G().BukkenHeader.BasementFloors = 0;
    BuildFloorNames(0, 2, 0);
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<THeadData*>(QApplication::activeModalWidget());
      if (!form) {
        ADD_FAILURE() << "the overview is not shown";
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(QDialog::Rejected);
        return;
      }
      ran = true;
      // The window system activates the new window a moment after it shows.
      for (int i = 0; i < 50 && !form->isActiveWindow(); ++i) {
        form->activateWindow();
        QTest::qWait(10);
      }
      EXPECT_TRUE(form->isActiveWindow());
      act(*form);
      // A close the overview refuses (the total changed) ends the window all the same.
      if (form->isVisible()) form->close();
      if (form->isVisible()) form->done(QDialog::Rejected);
    });
    menu->Launch("Button1");
    EXPECT_TRUE(ran);
  }

  // The list names of a kind per floor entry 1..floorCount, "|"-joined.
  std::vector<std::string> Names(int32_t kind, int32_t floorCount) {
    LstLists L;
    EXPECT_TRUE(LoadLstFiles(L, kind, work, floorCount));
    std::vector<std::string> out;
    for (int32_t f = 1; f <= floorCount; ++f) {
      std::string joined;
      const auto add = [&](const auto& list) {
        for (const auto& r : list) joined += r.Name + "|";
      };
      kind == kLstColumn ? add(L.Column[f]) : add(L.Girder[f]);
      out.push_back(joined);
    }
    return out;
  }
  std::string Files() {
    return ReadBytes(work / "SecNumLstNew.vrb") + ReadBytes(work / "ColumnLstNew.vrb") +
           ReadBytes(work / "GirderLstNew.vrb");
  }
  // Adds a basement in the shown overview and starts the move.
  void Start(THeadData& form) {
    // Clicked into, selected and typed over; taken on the way to the next box.
    auto* basement = form.findChild<QLineEdit*>("edKaisu1");
    test::Click(basement);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), basement);
    test::TypeEnter("1");
    ASSERT_EQ(G().FloorCount, 4);
    moveButton = form.findChild<QPushButton*>("btListFloorChange");
    cancel = form.findChild<QPushButton*>("btListCancel");
    grid = form.findChild<QTableWidget*>("sgrFloorName");
    ASSERT_TRUE(moveButton->isEnabled());
    QTest::mouseClick(moveButton, Qt::LeftButton);
  }
  QString Cell(int row, int col) { return grid->item(row - 1, col)->text(); }

  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work = home.Sub("Tmp");
  std::unique_ptr<TSecondMenu> menu;
  QPushButton *moveButton = nullptr, *cancel = nullptr;
  QTableWidget* grid = nullptr;
};

TEST_F(OverviewFloorMove, SourcesTypedInTheGridMoveTheLists) {
  WithOverview([&](THeadData& form) {
    Start(form);
    if (HasFatalFailure()) return;
    EXPECT_EQ(moveButton->text(), "リスト部データ移動開始");
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_FALSE(form.findChild<QTableWidget*>("sgrKaiDaka")->isVisible());
    ASSERT_TRUE(grid->isVisible());
    ASSERT_EQ(grid->columnCount(), 5);
    ASSERT_EQ(grid->rowCount(), 4);
    const QStringList heads{"番号", "旧階名", "新階名", "　柱", "　梁"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(grid->horizontalHeaderItem(c)->text(), heads[c]);
    EXPECT_EQ(Cell(4, 0), "  4");
    EXPECT_EQ(Cell(3, 1), "2F/RS");
    EXPECT_EQ(Cell(4, 1), "");
    EXPECT_EQ(Cell(2, 2), "B1F/1S");
    EXPECT_EQ(Cell(1, 3), "*****");

    // By number and by old name; the foundation refused as a column source.
    test::TypeCell(grid, 2, kMoveColColumn, "2");
    EXPECT_EQ(Cell(3, 3), "1F/2S");
    EXPECT_EQ(grid->currentRow(), 3);
    test::TypeCell(grid, 3, kMoveColColumn, "2F/RS");
    EXPECT_EQ(Cell(4, 3), "2F/RS");
    EXPECT_EQ(grid->currentRow(), 0);  // back to row 1 after the last new floor
    io.Clear();
    test::TypeCell(grid, 1, kMoveColColumn, "1");
    EXPECT_EQ(io.Texts(), std::vector<std::string>{kColumnFoundationMessage});
    EXPECT_EQ(Cell(2, 3), "");
    test::TypeCell(grid, 0, kMoveColGirder, "基礎");
    test::TypeCell(grid, 2, kMoveColGirder, "2");
    // Typed without Enter: taken when the grid is left by the click below.
    test::TypeCell(grid, 3, kMoveColGirder, "2F/RS", false);

    // No: nothing changes and the mapping stays.
    const std::string before = Files();
    io.Clear();
    io.answers = {Answer::No};
    QTest::mouseClick(moveButton, Qt::LeftButton);
    EXPECT_EQ(io.Texts(), std::vector<std::string>{kFloorMoveAskMessage});
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(moveButton->text(), "リスト部データ移動開始");
    EXPECT_EQ(Cell(4, 4), "2F/RS");

    // Yes: the lists arrive at their new floors, B1F takes nothing.
    io.Clear();
    io.answers = {Answer::Yes};
    QTest::mouseClick(moveButton, Qt::LeftButton);
    EXPECT_EQ(io.Texts(), (std::vector<std::string>{kFloorMoveAskMessage, kFloorMoveDoneMessage}));
    EXPECT_EQ(Names(kLstColumn, 4), (std::vector<std::string>{"", "", "C1|C2|", "C3|"}));
    EXPECT_EQ(Names(kLstGirder, 4), (std::vector<std::string>{"FG1|", "", "G1|G2|", "G3|"}));
    EXPECT_EQ(moveButton->text(), "階数変更にともなうリストデータ（柱と梁）の階移動");
    EXPECT_FALSE(moveButton->isEnabled());
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(form.findChild<QTableWidget*>("sgrKaiDaka")->isVisible());
    // The change counts as settled: closing asks nothing.
    io.Clear();
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(io.Texts().empty());
  });
}

TEST_F(OverviewFloorMove, NoSourceCancelAndNothingToMove) {
  WithOverview([&](THeadData& form) {
    Start(form);
    if (HasFatalFailure()) return;
    const std::string before = Files();
    io.Clear();
    io.answers = {Answer::Yes};
    QTest::mouseClick(moveButton, Qt::LeftButton);
    EXPECT_EQ(io.LastText(), kNoFloorGivenMessage);
    EXPECT_EQ(Files(), before);
    EXPECT_FALSE(moveButton->isEnabled());
    EXPECT_FALSE(grid->isVisible());
  });
  WithOverview([&](THeadData& form) {
    Start(form);
    if (HasFatalFailure()) return;
    test::TypeCell(grid, 0, kMoveColGirder, "1");
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(form.Data().FloorMoveMode, 0);
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(moveButton->text(), "階数変更にともなうリストデータ（柱と梁）の階移動");
    EXPECT_TRUE(moveButton->isEnabled());
    EXPECT_EQ(RunFloorMoveMaps().GirderFromFloor[1], 1);  // the mapping keeps its values
    // Started again, the grid shows the kept mapping.
    QTest::mouseClick(moveButton, Qt::LeftButton);
    EXPECT_EQ(Cell(1, 4), "基礎");
    io.answers = {Answer::Yes};  // leaves with the changed total
  });
  fs::remove(work / "SecNumLstNew.vrb");
  WithOverview([&](THeadData& form) {
    io.Clear();
    Start(form);
    if (HasFatalFailure()) return;
    EXPECT_EQ(io.LastText(), kNoFloorChangeMessage);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(moveButton->text(), "階数変更にともなうリストデータ（柱と梁）の階移動");
  });
}

}  // namespace
}  // namespace vorb
