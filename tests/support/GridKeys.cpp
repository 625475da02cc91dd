#include "support/GridKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTableWidget>
#include <QTest>

#include "support/Keyboard.h"

namespace vorb::test {

void TypeIntoCurrentCell(QTableWidget* grid, const QString& text) {
  QWidget* f = QApplication::focusWidget();
  EXPECT_TRUE(f == grid || (f && grid->isAncestorOf(f))) << "the focus is not in " << grid->objectName().toStdString();
  // A typed character starts the cell's editor, which takes the key in
  // place of the cell's text; an editor already open takes the keys too.
  Type(text);
  Press(Qt::Key_Return);
}

void TypeCell(QTableWidget* g, int row, int col, const QString& text, bool enter) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // editors closed before
  QApplication::processEvents();  // a grid just shown is laid out first
  // The estimator clicks the cell, then types over it; an empty text is
  // typed as F2, select all and Backspace.
  const QModelIndex index = g->model()->index(row, col);
  g->scrollTo(index);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), g) << "the click missed " << g->objectName().toStdString();
  EXPECT_EQ(g->currentRow(), row);
  EXPECT_EQ(g->currentColumn(), col);
  if (text.isEmpty()) {
    Press(Qt::Key_F2);
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Backspace);
  } else if (text[0].unicode() >= 0x80) {
    // Japanese comes from the input method once the cell's editor is open.
    Press(Qt::Key_F2);
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(text);
  } else {
    Type(text);
  }
  if (enter) Press(Qt::Key_Return);
}

}  // namespace vorb::test
