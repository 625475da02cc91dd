/*
 * Drives the material master panel through keys and clicks on its grid, over a plan model that
 * holds two material records. The grid shows a header row, one row per record and one trailing
 * input row; typing into the input row appends a record. The tests check cell texts, the cursor
 * moves after Enter, refused input and row insert or delete, and the list in the model follows
 * each change.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "plan/model/MaterialMaster.h"
#include "plan/PlanFixture.h"
#include "plan/PlanShots.h"
#include "plan/forms/MaterialMasterPanel.h"
#include "specs/forms/ShiyoGrid.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

using test::Press;
using test::TypeEnter;

// Builds a record with a fixed Spec. The price is given in stored units, so 12345000 shows as
// "1234.5" in column 6.
EMMasterRec Material(const char* abbrev, const char* unit, const char* work, const char* name, int64_t price) {
  EMMasterRec r;
  r.Abbrev = abbrev;
  r.Unit = unit;
  r.WorkType = work;
  r.Name = name;
  r.Spec = "耐火1時間";
  r.SetPrice(price);
  return r;
}

// Hosts the panel in a 760 by 320 widget with typed keys going to it. The two records make rows 1
// and 2, so the input row is row 3.
struct Panel {
  test::PlanProject p;
  PlanModel m;
  QWidget host;
  MaterialMasterPanel* panel;
  Panel() {
    ResetPlanModel(m, p.work, 1);
    m.EMMasterList = {Material("RW25", "m2", "耐火被覆", "ロックウール吹付", 35000000),
                      Material("KT", "m", "耐火被覆", "けい酸カルシウム板", 12345000)};
    panel = new MaterialMasterPanel(m, &host);
    host.resize(760, 320);
    panel->setGeometry(0, 0, 760, 320);
    test::StartTyping(&host);
    panel->ShowGrid(true, true, 760);
  }
  QString Cell(int r, int c) const { return panel->Grid()->CellText(r, c); }
};

TEST(MaterialMasterPanelForm, OpensOnTheInputRowAndTypesANewMaterial) {
  Panel t;
  TShiyoGrid* g = t.panel->Grid();
  test::SaveShot(*t.panel, "material_master");
  ASSERT_EQ(g->rowCount(), 4);
  EXPECT_EQ(t.Cell(0, 1), "略称20ﾊﾞｲﾄ");
  EXPECT_EQ(t.Cell(2, 6), "1234.5");
  EXPECT_EQ(t.Cell(3, 0), "       3");
  test::ExpectFocus(g);
  EXPECT_EQ(g->currentRow(), 3);
  EXPECT_EQ(g->currentColumn(), 1);

  Press(Qt::Key_Right);
  Press(Qt::Key_Right);
  // Enter in the work type column of the input row creates a record that holds only that field,
  // adds a new input row and moves to column 4.
  TypeEnter("Taika");  // the work type of the input row: a new record with only it
  ASSERT_EQ(t.m.EMMasterList.size(), 3u);
  EXPECT_EQ(t.m.EMMasterList[2].WorkType, "Taika");
  EXPECT_EQ(t.m.EMMasterList[2].Abbrev, "");
  EXPECT_EQ(g->rowCount(), 5);
  EXPECT_EQ(t.Cell(4, 0), "       4");
  EXPECT_EQ(g->currentColumn(), 4);
  Press(Qt::Key_Right);
  Press(Qt::Key_Right);
  // A comma is no decimal point: the price stays 0 and the cursor stays in column 6 for the next
  // try.
  TypeEnter("12,5");  // not a number: refused, the cell shows what is stored
  EXPECT_EQ(t.p.io.LastText(), "'12,5' は有効な浮動小数点値ではありません。");
  EXPECT_EQ(t.m.EMMasterList[2].Price(), 0);
  EXPECT_EQ(t.Cell(3, 6), "0");
  EXPECT_EQ(g->currentColumn(), 6);
  TypeEnter("1234.5");
  EXPECT_EQ(t.m.EMMasterList[2].Price(), 12345000);
  EXPECT_EQ(t.Cell(3, 6), "1234.5");
  // Enter on the price ends the record, and the cursor jumps to the abbreviation of the next row,
  // which is the new input row.
  EXPECT_EQ(g->currentRow(), 4);  // after the price: the next row's abbreviation
  EXPECT_EQ(g->currentColumn(), 1);
  TypeEnter("ABCDEFGHIJKLMNOPQRSTUVWXY");  // 25 bytes: 20 kept
  ASSERT_EQ(t.m.EMMasterList.size(), 4u);
  EXPECT_EQ(t.m.EMMasterList[3].Abbrev, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(t.Cell(4, 1), "ABCDEFGHIJKLMNOPQRST");
  // None of this editing writes the material file.
  EXPECT_FALSE(t.p.Has("EMMaster.vrb"));
}

TEST(MaterialMasterPanelForm, RowsAreInsertedAndRemoved) {
  Panel t;
  TShiyoGrid* g = t.panel->Grid();
  g->setCurrentCell(2, 3);
  // Shift+Delete on a record row removes that record, and the grid shrinks by one row.
  Press(Qt::Key_Delete, Qt::ShiftModifier);
  ASSERT_EQ(t.m.EMMasterList.size(), 1u);
  EXPECT_EQ(t.m.EMMasterList[0].Abbrev, "RW25");
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_EQ(t.Cell(2, 1), "");
  g->setCurrentCell(2, 1);  // the input row: nothing to remove
  Press(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(t.m.EMMasterList.size(), 1u);

  g->setCurrentCell(1, 2);
  t.panel->findChild<QWidget*>("Button27ms")->setFocus();
  // The buttons are pressed by Space while they have the focus. Afterwards the focus goes back to
  // the grid.
  Press(Qt::Key_Space);  // 行の挿入 before the current row's record
  ASSERT_EQ(t.m.EMMasterList.size(), 2u);
  EXPECT_EQ(t.m.EMMasterList[0].Abbrev, "");
  EXPECT_EQ(t.Cell(2, 1), "RW25");
  test::ExpectFocus(g);
  g->setCurrentCell(2, 1);
  t.panel->findChild<QWidget*>("Button28ms")->setFocus();
  Press(Qt::Key_Space);  // 行削除
  ASSERT_EQ(t.m.EMMasterList.size(), 1u);
  EXPECT_EQ(t.m.EMMasterList[0].Abbrev, "");
}

TEST(MaterialMasterPanelForm, HiddenOrBesideThePlan) {
  Panel t;
  t.panel->ShowGrid(false, false, 800);
  EXPECT_FALSE(t.panel->isVisible());
  // Shown with the second flag false, the panel takes half the given width, 800 to 400.
  t.panel->ShowGrid(true, false, 800);
  EXPECT_TRUE(t.panel->isVisible());
  EXPECT_EQ(t.panel->width(), 400);
}

TEST(MaterialMasterPanelForm, AClickPutsTheCursorOnTheRowsFirstEntry) {
  // Whatever column is clicked, the abbreviation of that row takes the
  // cursor; the number column is never entered.
  Panel t;
  TShiyoGrid* g = t.panel->Grid();
  for (int col : {0, 4, 6}) {
    SCOPED_TRACE(col);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(g->model()->index(2, col)).center());
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(g->currentColumn(), 1);
  }
}

}  // namespace
}  // namespace vorb
