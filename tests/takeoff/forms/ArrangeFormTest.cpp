// The take-off window's columns at the size it opens with (1280 × 1005):
// on every tab, with the master panel closed and open, the window keeps its
// width, the room column and the left tool column stay inside it and the
// tools scroll when they are taller; the splitters share the window out
// within what each neighbour can give up; an underlay choice gives the plan
// its share of the column; the help pane lists the manuals.
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include "PlanInputFixture.h"
#include "RoomsFormFixture.h"

namespace vorb::test {
namespace {

constexpr int kWidth = 1280, kHeight = 1005;

// Whatever lies outside the window at its opening size or cannot be
// scrolled into it.
std::string Misfits(QWidget* w) {
  QApplication::processEvents();
  std::string out;
  if (w->width() > kWidth || w->height() > kHeight)
    out += "window " + std::to_string(w->width()) + "x" + std::to_string(w->height()) + "; ";
  for (const char* name : {"RoomPanel", "Panel3", "Panel25", "HeaderPanel"}) {
    auto* c = w->findChild<QWidget*>(name);
    if (!c || !w->rect().contains(QRect(c->mapTo(w, QPoint(0, 0)), c->size())))
      out += std::string(name) + " outside the window; ";
  }
  auto* tools = w->findChild<QScrollArea*>("Panel3");
  const int hidden = tools->widget()->height() - tools->viewport()->height();
  if (hidden > 0 && tools->verticalScrollBar()->maximum() < hidden) out += "the tools' last rows cannot be reached; ";
  return out;
}

void ToOpeningSize(QWidget* w) {
  w->setWindowState(Qt::WindowNoState);
  w->resize(kWidth, kHeight);
  QApplication::processEvents();
}

struct ArrangeForm : PlanInputFixture {
  bool OpenAtOpeningSize() {
    const bool scaled = OpenOnA();
    ToOpeningSize(w.get());
    return scaled;
  }
  std::string Misfits() { return vorb::test::Misfits(w.get()); }
  // A drag of a splitter by the travel, the button held throughout.
  void Drag(const char* name, QPoint travel) {
    auto* bar = Find<QWidget>(name);
    const QPoint at = bar->rect().center();
    const QPoint global = bar->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent move(QEvent::MouseMove, at + travel, global + travel, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, at + travel, global + travel, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    // A pane's new size lays out its own column first, then the window's.
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
  }
};

TEST_F(ArrangeForm, EveryTabFitsTheOpeningSizeWithTheMasterPanelClosedAndOpen) {
  if (!OpenAtOpeningSize()) GTEST_SKIP() << "the plan shows no scaled underlay";
  auto* master = Find<QCheckBox>("CheckBox21");
  for (int tab = 0; tab < 6; ++tab) {
    ClickTab("PageControl1", tab);
    // The core-line tools of the tab shown, where the tab has them.
    if (Find<QWidget>("RadioGroup27")->isEnabled()) ClickItem("RadioGroup27", "ON");
    for (const bool open : {false, true}) {
      if (master->isChecked() != open) Click(master);
      EXPECT_EQ(Find<QWidget>("Panel85")->isVisible(), open);
      EXPECT_EQ(Misfits(), "") << "tab " << tab << (open ? " with" : " without") << " ﾏｽﾀ";
    }
    Click(master);
  }
}

TEST_F(ArrangeForm, SplittersShareTheWindowWithinWhatTheNeighboursGiveUp) {
  if (!OpenAtOpeningSize()) GTEST_SKIP() << "the plan shows no scaled underlay";
  auto* tools = Find<QWidget>("Panel3");
  auto* rooms = Find<QWidget>("RoomPanel");
  auto* items = Find<QWidget>("Panel25");
  const int toolsWidth = tools->width(), roomsWidth = rooms->width(), itemsHeight = items->height();

  // A drag moves the border by its travel; a column widens only by what
  // the others have given up: at the opening size the window is about full.
  auto* frame = Find<QWidget>("Panel2");
  const int spare = frame->width() - frame->layout()->minimumSize().width();
  ASSERT_LT(spare, 10);
  struct Step {
    const char* bar;
    QPoint travel;
    int tools, rooms, items;  // the changes from the opening
  };
  const Step steps[] = {
      {"Splitter12", {-40, 0}, -40, 0, 0},
      {"Splitter1", {-30, 0}, -40, 30, 0},
      {"Splitter12", {40, 0}, -30 + spare, 30, 0},  // 10 pixels left to widen by
      {"Splitter9", {0, -50}, -30 + spare, 30, 50},
      {"Splitter9", {0, 20}, -30 + spare, 30, 30},
  };
  for (const Step& s : steps) {
    Drag(s.bar, s.travel);
    EXPECT_EQ(tools->width(), toolsWidth + s.tools) << s.bar << " by " << s.travel.x() << "," << s.travel.y();
    EXPECT_EQ(rooms->width(), roomsWidth + s.rooms) << s.bar;
    EXPECT_EQ(items->height(), itemsHeight + s.items) << s.bar;
    EXPECT_EQ(Misfits(), "") << s.bar;
  }

  // Far drags stop where a neighbour reaches its least size: the tool
  // column keeps 5 pixels, the room column its opening width, the item
  // panel its least height, and the window its width.
  struct Far {
    const char* bar;
    QPoint travel;
  };
  for (const Far& f : {Far{"Splitter12", {-2000, 0}}, Far{"Splitter12", {2000, 0}}, Far{"Splitter1", {2000, 0}},
                       Far{"Splitter1", {-2000, 0}}, Far{"Splitter9", {0, 2000}}, Far{"Splitter9", {0, -2000}}}) {
    Drag(f.bar, f.travel);
    EXPECT_EQ(Misfits(), "") << f.bar << " by " << f.travel.x() << "," << f.travel.y();
    EXPECT_GE(tools->width(), 5);
    EXPECT_GE(rooms->width(), roomsWidth);
    EXPECT_GE(items->height(), items->layout()->minimumSize().height());
  }
  // The item panel at its highest still leaves the plan room for the
  // print choices.
  Drag("Splitter9", QPoint(0, -2000));
  Click(Find<QCheckBox>("CheckBox34"));
  EXPECT_TRUE(Find<QWidget>("ReportOptions")->isVisible());
  EXPECT_EQ(Misfits(), "") << "with the print choices";
  Click(Find<QCheckBox>("CheckBox34"));

  Drag("Splitter12", QPoint(-2000, 0));
  EXPECT_EQ(tools->width(), 5);
  Drag("Splitter1", QPoint(2000, 0));
  EXPECT_EQ(rooms->width(), roomsWidth);
}

TEST_F(ArrangeForm, OnTheFittingsTabTheMaterialColumnFollowsTheToolColumn) {
  if (!OpenAtOpeningSize()) GTEST_SKIP() << "the plan shows no scaled underlay";
  ClickTab("PageControl1", 4);
  QApplication::processEvents();
  auto* grid = Find<QTableWidget>("StringGrid11");
  ASSERT_TRUE(grid->isVisible());
  for (const int travel : {-60, 40}) {
    Drag("Splitter12", QPoint(travel, 0));
    EXPECT_EQ(grid->columnWidth(1) + grid->columnWidth(2), grid->viewport()->width()) << travel;
  }
}

TEST_F(ArrangeForm, AnUnderlayChoiceGivesThePlanItsShareOfTheColumn) {
  if (!OpenAtOpeningSize()) GTEST_SKIP() << "the plan shows no scaled underlay";
  auto* plan = Find<QWidget>("ScrollBox1");
  auto* items = Find<QWidget>("Panel25");
  auto* tools = Find<QWidget>("Panel3");
  const int toolsWidth = tools->width();
  auto* box = Find<QComboBox>("ComboBox5");
  const int unregistered = box->findText("C.jpg", Qt::MatchEndsWith);
  ASSERT_GT(unregistered, 0);

  // An image not yet registered: the plan takes the column, the item
  // panel keeps its least height, the elevation closes.
  io.answers.push_back(Answer::No);  // no copy of another underlay's set
  Choose("ComboBox5", unregistered);
  QApplication::processEvents();
  EXPECT_EQ(items->height(), items->layout()->minimumSize().height());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox20")->isChecked());
  EXPECT_EQ(Misfits(), "");

  // A registered one after a drag of the tool column: the column is back
  // at its working width and the plan has two thirds of plan and items.
  Drag("Splitter12", QPoint(60, 0));
  Choose("ComboBox5", 2);
  QApplication::processEvents();
  EXPECT_EQ(tools->width(), toolsWidth);
  const int column = plan->height() + items->height();
  EXPECT_NEAR(plan->height(), 2 * (column / 3), 12) << column;
  EXPECT_EQ(Misfits(), "");
}

// Help opens the pane at 200 pixels; ﾏﾆｭｱﾙ opens it at 500 with the shared
// folder's manuals, and gives way beside the master panel.
// Beside the plan a bar sizes the open master or help pane, above it a bar
// sizes the shown elevation; each shows only with its pane, and the plan
// gives way to both down to its least.
TEST_F(ArrangeForm, ThePlansOwnBarsSizeThePaneBesideItAndTheElevation) {
  if (!OpenAtOpeningSize()) GTEST_SKIP() << "the plan shows no scaled underlay";
  auto* side = Find<QWidget>("Splitter2");
  auto* above = Find<QWidget>("Splitter3");
  auto* plan = Find<QWidget>("Panel8");
  EXPECT_FALSE(side->isVisible());
  EXPECT_FALSE(above->isVisible());

  struct Pane {
    const char* box;    // the check box that opens it
    const char* panel;  // the pane the bar sizes
  };
  for (const Pane& p : {Pane{"CheckBox21", "Panel85"}, Pane{"CheckBox25", "Panel10"}}) {
    Click(Find<QCheckBox>(p.box));
    QApplication::processEvents();
    auto* pane = Find<QWidget>(p.panel);
    ASSERT_TRUE(pane->isVisible()) << p.panel;
    EXPECT_TRUE(side->isVisible()) << p.panel;
    const int width = pane->width(), planWidth = plan->width();
    Drag("Splitter2", QPoint(-40, 0));
    EXPECT_EQ(pane->width(), width + 40) << p.panel;
    EXPECT_EQ(plan->width(), planWidth - 40) << p.panel;
    Drag("Splitter2", QPoint(2000, 0));
    EXPECT_EQ(pane->width(), 100) << p.panel;
    Drag("Splitter2", QPoint(-2000, 0));
    EXPECT_GE(plan->width(), 200) << p.panel;
    EXPECT_EQ(Misfits(), "") << p.panel;
    Click(Find<QCheckBox>(p.box));
    QApplication::processEvents();
    EXPECT_FALSE(side->isVisible()) << p.panel;
  }

  Click(Find<QCheckBox>("CheckBox20"));
  QApplication::processEvents();
  EXPECT_TRUE(above->isVisible());
  auto* elevation = Find<QWidget>("PaintBox2");
  const int height = elevation->height(), planHeight = plan->height();
  Drag("Splitter3", QPoint(0, -30));
  EXPECT_EQ(elevation->height(), height - 30);
  EXPECT_EQ(plan->height(), planHeight + 30);
  Drag("Splitter3", QPoint(0, -2000));
  EXPECT_EQ(elevation->height(), 80);
  Drag("Splitter3", QPoint(0, 2000));
  EXPECT_EQ(plan->height(), 200) << "the elevation grows only by what the plan has above its least";
  EXPECT_EQ(Misfits(), "");
  Click(Find<QCheckBox>("CheckBox20"));
  QApplication::processEvents();
  EXPECT_FALSE(above->isVisible());
}

TEST_F(ArrangeForm, TheHelpAndManualPaneKeepsTheWindowWhole) {
  for (const char* name : {"MANUAL.pdf", "Manual_old.pdf", "readme.txt", "操作.PDF"}) WriteBytes(share / name, "%PDF");
  fs::create_directory(share / "PDF");
  OpenAtOpeningSize();
  auto* pane = Find<QWidget>("Panel10");
  auto* list = Find<QComboBox>("ComboBox6");
  EXPECT_FALSE(pane->isVisible());
  Click(Find<QCheckBox>("CheckBox25"));
  QApplication::processEvents();
  EXPECT_TRUE(pane->isVisible());
  EXPECT_EQ(pane->width(), 200);
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(Misfits(), "");
  Click(Find<QCheckBox>("CheckBox25"));
  QApplication::processEvents();
  EXPECT_FALSE(pane->isVisible());

  Click(Find<QCheckBox>("CheckBox27"));
  QApplication::processEvents();
  EXPECT_TRUE(pane->isVisible());
  EXPECT_EQ(pane->width(), 500);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), "MANUAL.pdf");
  EXPECT_EQ(list->itemText(1), QString::fromUtf8("操作.PDF"));
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_EQ(Misfits(), "");

  // A manual taken away since the list was filled: a message, and the list
  // shows what is there now.
  fs::remove(share / "MANUAL.pdf");
  io.Clear();
  Click(list);
  QApplication::processEvents();
  Press(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(io.LastText(), "マニュアル「MANUAL.pdf」がプログラムフォルダにありません。\r\r");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->itemText(0), QString::fromUtf8("操作.PDF"));

  Click(Find<QCheckBox>("CheckBox27"));
  QApplication::processEvents();
  EXPECT_FALSE(pane->isVisible());

  // Beside the master panel the manual pane takes what the plan can spare.
  Click(Find<QCheckBox>("CheckBox21"));
  Click(Find<QCheckBox>("CheckBox27"));
  QApplication::processEvents();
  EXPECT_TRUE(pane->isVisible());
  EXPECT_LE(pane->width(), 500);
  EXPECT_EQ(Misfits(), "") << "ﾏﾆｭｱﾙ beside ﾏｽﾀ";
}

using ArrangeRoomForm = RoomsFormFixture;

// An open room's measures in the header's captions, large enough to fill
// them, leave the window its width with the master panel closed and open.
TEST_F(ArrangeRoomForm, AnOpenRoomsMeasuresKeepTheWindowWhole) {
  AddScheduleRoom(0, "会議室", 9000.0f, 0.1f);
  Open();
  ToOpeningSize(w.get());
  ClickScheduleRoom(0);
  Click(Find<QWidget>("Edit4"));
  for (const char* t : {"123.456", "98.765", "-123.456", ""}) TypeEnter(t);
  ASSERT_EQ(w->Editor().RoomEditState, 2);
  EXPECT_TRUE(Find<QCheckBox>("CheckBox10")->text().contains("="));
  auto* master = Find<QCheckBox>("CheckBox21");
  for (const bool open : {false, true}) {
    if (master->isChecked() != open) Click(master);
    EXPECT_EQ(Misfits(w.get()), "") << (open ? "with" : "without") << " ﾏｽﾀ";
  }
}

}  // namespace
}  // namespace vorb::test
