#include "support/GridKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

namespace vorb::test {

namespace {

void Keys(QLineEdit* ed, const QString& text) {
  bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
  if (ascii)
    QTest::keyClicks(ed, text);
  else
    ed->insert(text);
}

}  // namespace

void TypeIntoCurrentCell(QTableWidget* grid, const QString& text) {
  auto openEditor = [grid]() -> QLineEdit* {
    for (QLineEdit* e : grid->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  };
  QString rest = text;
  QLineEdit* editor = openEditor();
  if (!editor && !rest.isEmpty()) {
    QTest::keyClicks(grid, rest.left(1));
    rest = rest.mid(1);
    editor = openEditor();
  }
  if (!editor) {
    QTest::keyClick(grid, Qt::Key_Return);
    return;
  }
  QTest::keyClicks(editor, rest);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
}

void TypeCell(QTableWidget* g, int row, int col, const QString& text, bool enter) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // editors closed before
  g->setFocus();
  g->setCurrentCell(row, col);
  g->editItem(g->item(row, col));
  auto* ed = g->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(ed, nullptr);
  ed->selectAll();
  if (text.isEmpty()) QTest::keyClick(ed, Qt::Key_Delete);
  Keys(ed, text);
  if (enter) QTest::keyClick(ed, Qt::Key_Return);
}

}  // namespace vorb::test
