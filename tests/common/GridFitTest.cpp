// Grids fitted to their texts: the stretching column takes the width a
// resize gives, and a fitted grid can go with its window or on its own
// while shown, without its fit reaching into the dying grid (the checking
// build with the sanitizers reports any such call).
#include <gtest/gtest.h>

#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "common/forms/GridFit.h"

namespace vorb {
namespace {

QTableWidget* FittedGrid(QWidget* parent) {
  auto* grid = new QTableWidget(3, 2, parent);
  grid->setHorizontalHeaderLabels({"階", "階高"});
  for (int r = 0; r < 3; ++r) {
    grid->setItem(r, 0, new QTableWidgetItem(QString("%1F").arg(r + 1)));
    grid->setItem(r, 1, new QTableWidgetItem("3.500"));
  }
  new GridFit(grid, GridFit::Rows::Scroll);
  return grid;
}

TEST(GridFit, TheStretchingColumnTakesTheWidthOfAResize) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  QTableWidget* grid = FittedGrid(&window);
  layout->addWidget(grid);
  window.resize(300, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const int before = grid->columnWidth(1);
  window.resize(500, 200);
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid->columnWidth(1) > before; }, 5000));
  EXPECT_EQ(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
}

TEST(GridFit, AFittedGridGoesWithItsWindowOrAloneWhileShown) {
  struct Case {
    const char* how;
    bool gridAlone;
  } cases[] = {{"the window closes and is deleted", false}, {"the grid is deleted in a shown window", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(window);
    QTableWidget* grid = FittedGrid(window);
    layout->addWidget(grid);
    QPointer<QWidget> alive = window;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    if (c.gridAlone) {
      delete grid;
      window->resize(window->width() + 40, window->height());
      window->close();
    } else {
      window->close();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000));
  }
}

}  // namespace
}  // namespace vorb
