// The part grids of 意匠部材's result view on a calculated room, used by
// keys: F1 and the arrows to the row under the floor's base-quantity row, a
// range and a formula typed there take the amount off the layers (framed
// in red), Shift+Delete gives it back, a refused range stays in the
// editor, a master picked from the candidates fills a row, and closing the
// view stores the grids in the floor's result rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include "finishing/FiniResultRows.h"
#include "finishing/FiniRunWindow.h"
#include "plan/view/FiniPanelLayout.h"

namespace vorb::test {
namespace {

struct GridsWindow : RunWindow {
  QTableWidget* grid = nullptr;
  QLineEdit* edit = nullptr;
  int32_t mark = -1;  // the floor's "↑" row

  // The room calculated, 結果 ticked and 式 opening the view.
  void OpenResults() {
    // The floor's schedule lines: a block of two layers.
    Open(101, {"モルタル", "タイル", "↑"});
    MakeRoom();
    Calculate();
    QCheckBox* results = win.Find<QCheckBox>("CheckBox11");
    for (int i = 0; i < 2 && !results->isEnabled(); ++i) Click(win.Find<QPushButton>("Button3"));
    if (!results->isChecked()) Click(results);
    Click(win.Find<QPushButton>("Button30fini"));
    ASSERT_TRUE(win.w->Finishing().State.ResultOpen);
    grid = win.Find<QTableWidget>("sgr101");
    edit = win.Find<QLineEdit>("Edit16");
    for (int r = 0; r < grid->rowCount() && mark < 0; ++r)
      if (Text(r, 0) == "↑") mark = r;
    ASSERT_GT(mark, 0) << "the floor's block";
  }
  QString Text(int r, int c) const {
    const QTableWidgetItem* it = grid->item(r, c);
    return it ? it->text() : QString();
  }
  // F1, then the cursor down to a row and right to a column.
  void GoTo(int row, int col) {
    ExpectFocus(edit);
    Press(Qt::Key_F1);
    const FiniPartGrid& g = win.w->Finishing().State.Active();
    for (int i = 0; i < 100 && g.Row > 0; ++i) Press(Qt::Key_Up);
    for (int i = 0; i < 4 && g.Col > 0; ++i) Press(Qt::Key_Left, Qt::ControlModifier);
    for (int i = 0; i < row; ++i) Press(Qt::Key_Down);
    for (int i = 0; i < col; ++i) Press(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(g.Code, 101);
    ASSERT_EQ(g.Row, row);
    ASSERT_EQ(g.Col, col);
  }
  void TypeIn(const char* text) {
    ExpectFocus(edit);
    TypeEnter(QString::fromUtf8(text));
  }
  // The layers' quantities (rows above the mark down from the first named).
  std::vector<double> Layers() const {
    std::vector<double> q;
    for (int r = 0; r < mark; ++r)
      if (!Text(r, 0).isEmpty() && !Text(r, 0).startsWith(QStringLiteral("【"))) q.push_back(Text(r, 4).toDouble());
    return q;
  }
};

TEST(FinishingGridsForm, ARangeAndAFormulaTakeTheAmountOffTheLayersAndAreStored) {
  GridsWindow t;
  t.OpenResults();
  const std::vector<double> base = t.Layers();
  ASSERT_FALSE(base.empty());

  // The block is framed in red on the rendered grid.
  const QImage shot = t.grid->viewport()->grab().toImage();
  const QRect first = t.grid->visualRect(t.grid->model()->index(t.mark, 0));
  const QColor edge = shot.pixelColor(first.left(), first.center().y());
  EXPECT_EQ(edge, QColor(Qt::red)) << "the frame's left edge on the mark row";

  // A refused range stays in the editor for mending.
  t.GoTo(t.mark + 1, 2);
  t.win.p.io.Clear();
  t.TypeIn("x");
  EXPECT_EQ(t.win.p.io.LastText().substr(0, t.win.p.io.LastText().find('\r')),
            "直前[↑]基数量の調整範囲指定方法が間違っています。");
  EXPECT_EQ(t.edit->text(), "x");
  EXPECT_EQ(t.win.w->Finishing().State.Active().Col, 2);

  // "a" and "1.5": every layer loses 1.50.
  Press(Qt::Key_A, Qt::ControlModifier);
  t.TypeIn("a");
  EXPECT_EQ(t.Text(t.mark + 1, 2), "⇔[A]");
  t.TypeIn("1.5");
  EXPECT_TRUE(t.win.p.io.shown.size() == 1) << t.win.p.io.LastText();
  EXPECT_TRUE(t.Text(t.mark + 1, 7).endsWith(QStringLiteral("_0"))) << t.Text(t.mark + 1, 7).toStdString();
  std::vector<double> less = t.Layers();
  ASSERT_EQ(less.size(), base.size());
  for (size_t k = 0; k < base.size(); ++k) EXPECT_NEAR(less[k], base[k] - 1.5, 0.006) << k;
  EXPECT_EQ(t.edit->text(), "") << "the editor is emptied after the commit";

  // Shift+Delete on the adjustment row gives it back and takes the row away.
  Press(Qt::Key_Up);
  Press(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(t.Layers(), base);
  EXPECT_EQ(t.Text(t.mark + 1, 2), "");

  // Again, then 図 closes the view and stores the rows with the room.
  t.GoTo(t.mark + 1, 2);
  t.TypeIn("a");
  t.TypeIn("1.5");
  Click(t.win.Find<QPushButton>("Button30fini"));
  EXPECT_FALSE(t.win.w->Finishing().State.ResultOpen);
  std::vector<float> stored;
  std::string key;
  for (const FiniResultRow& r : t.win.w->Results().Results) {
    if (r.Part() != 101 || r.Room() != 0) continue;
    const std::string name = row::Name(r);
    if (!name.empty() && name.rfind("【", 0) != 0 && name != "↑") stored.push_back(row::Qty(r));
    if (row::Note(r) == "⇔[A]") key = row::Tag(r);
  }
  ASSERT_EQ(stored.size(), base.size());
  for (size_t k = 0; k < base.size(); ++k) EXPECT_NEAR(stored[k], base[k] - 1.5, 0.006) << k;
  EXPECT_EQ(key.substr(key.size() - 2), "_0");
}

TEST(FinishingGridsForm, AMaterialPickedFromTheCandidatesFillsTheRow) {
  GridsWindow t;
  t.OpenResults();
  FiniMasterItem pb;
  pb.SetI32(12, 101);
  pb.SetStr(16, 100, "PB_t12");
  pb.SetStr(117, 100, "厚12");
  pb.SetStr(218, 20, "㎡");
  pb.SetStr(239, 100, "内装");
  t.win.w->Results().MasterItems[1] = {pb};
  t.GoTo(t.mark + 3, 0);
  ExpectFocus(t.edit);
  Type(QStringLiteral("P"));
  auto* list = t.win.Find<QListWidget>("ListBox7");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "0001>PB_t12_厚12_㎡_内装");
  Press(Qt::Key_Left, Qt::ShiftModifier);  // the candidate side
  Press(Qt::Key_Return);
  EXPECT_EQ(t.Text(t.mark + 3, 0), "PB_t12");
  EXPECT_EQ(t.Text(t.mark + 3, 1), "厚12");
  EXPECT_EQ(t.win.w->Results().MasterItems[1][0].I32(4), 1);
  EXPECT_EQ(t.win.w->Finishing().State.Active().Col, 2);
}

// The layout settled after a key or a click.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

std::array<int32_t, 7> ColumnWidths(const QTableWidget* g) {
  std::array<int32_t, 7> w{};
  for (int k = 0; k < 7; ++k) w[static_cast<size_t>(k)] = g->columnWidth(k);
  return w;
}

int32_t GridWidth(const QTableWidget* g) {
  return g->width() - (g->verticalScrollBar()->isVisible() ? g->verticalScrollBar()->width() : 0);
}

TEST(FinishingGridsForm, TheViewTicksSizeTheResultSideAndF9EnlargesTheActiveGrid) {
  GridsWindow t;
  t.OpenResults();
  QWidget* side = t.win.Find<QWidget>("Panel76fini");
  QWidget* plan = t.win.Find<QWidget>("PaintBox1");
  Settle();
  // Neither 根拠図 nor 根拠式: the results take the drawing side's place.
  EXPECT_FALSE(plan->isVisible());
  EXPECT_GT(side->width(), t.win.w->width() * 3 / 4);
  // 部位別確認 without 根拠図: the detail columns 5 and 6 shown.
  EXPECT_EQ(ColumnWidths(t.grid), PartGridColumnWidths(GridWidth(t.grid), true));
  EXPECT_GT(t.grid->columnWidth(5), 0);

  struct Case {
    const char* box;
    bool sketch, formulas;
  };
  for (const Case& c : {Case{"CheckBox14", false, true}, Case{"CheckBox42", true, true}}) {
    Click(t.win.Find<QCheckBox>(c.box));
    Settle();
    EXPECT_EQ(side->width(), ResultSideWidth(t.win.w->width(), c.sketch, c.formulas)) << c.box;
    EXPECT_TRUE(plan->isVisible()) << c.box;
    EXPECT_EQ(ColumnWidths(t.grid), PartGridColumnWidths(GridWidth(t.grid), !c.sketch)) << c.box;
  }
  EXPECT_EQ(t.grid->columnWidth(5), 0) << "with 根拠図 the plain columns";
  // The window narrowed: the side follows.
  t.win.w->resize(t.win.w->width() - 200, t.win.w->height());
  Settle();
  EXPECT_EQ(side->width(), ResultSideWidth(t.win.w->width(), true, true));
  for (const char* box : {"CheckBox14", "CheckBox42"}) Click(t.win.Find<QCheckBox>(box));
  Settle();
  EXPECT_FALSE(plan->isVisible());

  // F3: the walls alone; F9 gives the active wall grid the group's panel,
  // the others about a row; Page Down moves the enlargement on.
  t.edit->setFocus();
  Press(Qt::Key_F3);
  Settle();
  auto* label = t.win.Find<QLabel>("Label34");
  EXPECT_TRUE(label->text().startsWith(QStringLiteral("<壁> #"))) << label->text().toStdString();
  std::array<QTableWidget*, 4> walls{};
  for (int k = 0; k < 4; ++k)
    walls[static_cast<size_t>(k)] = t.win.Find<QTableWidget>(("sgr30" + std::to_string(k + 1)).c_str());
  EXPECT_FALSE(t.grid->isVisible());
  EXPECT_NEAR(walls[0]->height(), walls[3]->height(), 2) << "four equal wall grids";
  Press(Qt::Key_F9);
  Settle();
  EXPECT_TRUE(t.win.Find<QCheckBox>("CheckBox17")->isChecked());
  const int row = walls[0]->rowHeight(0);
  EXPECT_GT(walls[0]->height(), 8 * row);
  for (int k = 1; k < 4; ++k) EXPECT_LT(walls[static_cast<size_t>(k)]->height(), 3 * row) << k;
  EXPECT_TRUE(t.win.Find<QLabel>("Label301")->styleSheet().contains("#d0b9fb")) << "the enlarged grid's caption";
  EXPECT_TRUE(t.win.Find<QLabel>("Label302")->styleSheet().contains("#d7f9ee"));
  Press(Qt::Key_PageDown);
  Settle();
  EXPECT_LT(walls[0]->height(), 3 * row);
  EXPECT_GT(walls[1]->height(), 8 * row);
  Press(Qt::Key_F9);
  Settle();
  EXPECT_FALSE(t.win.Find<QCheckBox>("CheckBox17")->isChecked());
  EXPECT_NEAR(walls[0]->height(), walls[1]->height(), 2);
}

// The pixels of a box unlike its top-left corner: what was drawn on it.
int DrawnPixels(QWidget* box) {
  const QImage img = box->grab().toImage();
  const QColor ground = img.pixelColor(0, 0);
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) != ground;
  return n;
}

int PixelsOf(QWidget* box, const QColor& c) {
  const QImage img = box->grab().toImage();
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
  return n;
}

TEST(FinishingGridsForm, TheBasisSketchDrawsTheRoomForTheActivePart) {
  GridsWindow t;
  t.OpenResults();
  Click(t.win.Find<QCheckBox>("CheckBox42"));  // 根拠図
  Click(t.win.Find<QCheckBox>("CheckBox40"));  // 実図 cleared: the sketch boxes instead of the plan
  Settle();
  QWidget* sketch = t.win.Find<QWidget>("PaintBox13fini");
  QWidget* overview = t.win.Find<QWidget>("PaintBox14fini");
  ASSERT_TRUE(sketch->isVisible());
  // The floor: the room's outline (green) on the overview box.
  DrawnPixels(sketch);
  EXPECT_GT(PixelsOf(overview, QColor(0, 255, 0)), 0);
  // F3, the walls: the room and its faces on the sketch box too.
  t.edit->setFocus();
  Press(Qt::Key_F3);
  Settle();
  EXPECT_GT(DrawnPixels(sketch), 40);
  // 根拠図 cleared: nothing drawn.
  Click(t.win.Find<QCheckBox>("CheckBox42"));
  Settle();
  EXPECT_EQ(PixelsOf(overview, QColor(0, 255, 0)), 0);
}

TEST(FinishingGridsForm, ShiftRightShowsTheChosenCompositesLayersUnderItsRow) {
  GridsWindow t;
  t.OpenResults();
  auto layer = [](int32_t key, const char* name) {
    FiniMasterLayer l;
    l.SetI32(12, 101);
    l.SetI32(16, key);
    l.SetStr(121, 100, name);
    l.SetStr(222, 100, *name ? "厚20" : "");
    l.SetStr(323, 20, *name ? "㎡" : "");
    l.SetStr(344, 100, *name ? "内装" : "");
    return l;
  };
  t.win.w->Results().MasterLayers[1] = {layer(4, ""), layer(4, "下地"), layer(4, "塗装"),
                                        layer(7, ""), layer(7, "モルタル"), layer(7, "タイル"), layer(7, "目地")};
  Click(t.win.Find<QCheckBox>("CheckBox43"));  // 仕上レイヤ
  auto* list = t.win.Find<QTableWidget>("sgrFukugou");
  auto* layers = t.win.Find<QTableWidget>("sgrSelectedMSet");
  ASSERT_TRUE(list->isVisible());
  EXPECT_FALSE(layers->isVisible());
  t.GoTo(t.mark + 3, 0);
  Type(QStringLiteral("タ"));
  Press(Qt::Key_Right, Qt::ShiftModifier);  // the composite side
  Settle();
  ASSERT_TRUE(layers->isVisible());
  ASSERT_EQ(layers->rowCount(), 3);
  const char* names[] = {"モルタル", "タイル", "目地"};
  for (int r = 0; r < 3; ++r) EXPECT_EQ(layers->item(r, 0)->text(), QString::fromUtf8(names[r])) << r;
  EXPECT_EQ(layers->item(0, 2)->text(), "㎡");
  EXPECT_EQ(layers->height(), 15 * 3);
  // Under the composite's row of the list, from its column 1.
  int at = -1;
  for (int r = 0; r < list->rowCount() && at < 0; ++r)
    if (list->item(r, 5) && list->item(r, 5)->text() == "7") at = r;
  ASSERT_GE(at, 0);
  const QPoint origin = list->viewport()->mapTo(list, QPoint(0, 0));
  EXPECT_EQ(layers->y(), origin.y() + list->rowViewportPosition(at) + 20);
  EXPECT_EQ(layers->x(), origin.x() + list->columnViewportPosition(1));
  EXPECT_EQ(layers->columnWidth(0), list->columnWidth(1));
  // Shift+Left: the candidate side, the layers put away.
  Press(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_FALSE(layers->isVisible());
  // Enter on the composite side puts its layers into the grid.
  Press(Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_TRUE(layers->isVisible());
  Press(Qt::Key_Return);
  EXPECT_EQ(t.Text(t.mark + 3, 0), "モルタル");
  EXPECT_EQ(t.Text(t.mark + 5, 0), "目地");
  EXPECT_FALSE(layers->isVisible()) << "the editor emptied: a new text";
}

}  // namespace
}  // namespace vorb::test
