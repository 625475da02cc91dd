// The take-off window opened over a small project for the form tests of the
// item grid and the kinds: a room is loaded through the engine's room load,
// as the room selection does, and every key then goes to the focused widget.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "../TakeoffFixture.h"
#include "support/Keyboard.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfRoomEdit.h"

namespace vorb::test {

inline CfItemRec GridItem(int32_t code, const std::string& name, const std::string& formula = "", float q = 0) {
  CfItemRec r;
  r.SetI32(8, code);
  r.SetF32(12, q);
  r.SetStr(16, 100, name);
  r.SetStr(kItemFormula, 255, formula);
  return r;
}

struct ItemGridForm : ::testing::Test {
  TempHome home;
  ScriptedUserIO io;
  fs::path work, share;
  std::unique_ptr<TComplexFormula> w;
  QTableWidget* grid = nullptr;

  void SetUp() override {
    share = home.Sub("prog");
    work = home.Sub("proj/Tmp");
  }
  // Opens the window; with rows, a room holding them is opened in it.
  void Open(const std::vector<CfItemRec>& rows = {}) {
    w = std::make_unique<TComplexFormula>(work, share);
    if (!rows.empty()) {
      AddRoom(w->Data(), "事務室", 0, 1, "", rows);
      CfGeoWork geo;
      ASSERT_EQ(LoadGridRoomIntoWorkLists(w->Data(), w->Editor(), geo, 0, 0, "", false), 0);
      w->RefreshItemGrid();
    }
    grid = w->findChild<QTableWidget*>("StringGrid5");
    ASSERT_NE(grid, nullptr);
    StartTyping(w.get());
  }
  template <class T>
  T* Find(const char* name) {
    auto* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void ClickCell(int row, int col) {
    QApplication::processEvents();
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QApplication::processEvents();
  }
  void ClickTab(QTabBar* bar, int i) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    QApplication::processEvents();
  }
  std::pair<int, int> At() const { return {grid->currentRow(), grid->currentColumn()}; }
  std::string Cell(int row, int col) const {
    auto* it = grid->item(row, col);
    return it ? it->text().toStdString() : std::string();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (int r = 0; r < grid->rowCount(); ++r) out.push_back(Cell(r, kGridName));
    return out;
  }
  // The first grid row whose name is name (-1 none).
  int RowOf(const std::string& name) const {
    for (int r = 0; r < grid->rowCount(); ++r)
      if (Cell(r, kGridName) == name) return r;
    return -1;
  }
};

}  // namespace vorb::test
