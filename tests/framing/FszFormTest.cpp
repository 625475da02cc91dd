// The framing-plan editor driven as a user does: member buttons, clicks on
// the plan, names typed into the info panel, the floor and kind boxes from
// the keyboard, and closing, which leaves the members in the floor files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "common/Files.h"
#include "framing/FszFiles.h"
#include "framing/FszInputPanels.h"
#include "framing/FszMembers.h"
#include "framing/FszRegions.h"
#include "framing/GridData.h"
#include "framing/GridGeometry.h"
#include "framing/forms/FszMain.h"
#include "shell/Global.h"
#include "support/Keyboard.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

// Fixture for the window tests: each test gets its own temporary home, a scripted user IO that
// records every message text, and a work folder holding a two-entry project (基礎 and 1F) whose
// floor plan is a base grid of two 6 m X spans and one 5 m Y span.
class FszForm : public ::testing::Test {
 protected:
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work;

  // Sets the shared globals the window reads, then writes the grid and the framing-plan files into
  // the work folder, all before any test calls Open.
  void SetUp() override {
    work = home.Sub("Tmp");
    // Two floor entries: entry 1 is the foundation floor and entry 2 is 1F, so the floor box in
    // the window offers exactly two items.
    G().FloorCount = 2;
    G().FloorNameTable[1] = "基礎";
    G().FloorNameTable[2] = "1F";
    G().CurFloor = 2;
    GridModel g;
    // Three X lines at the running sums 0, 6 and 12 m and two Y lines at 0 and 5 m. That gives six
    // nodes, which the tests find again with NodeAt by these coordinates.
    ASSERT_TRUE(BuildBaseGrid(g, 3, 2, {6.0, 6.0}, {5.0}));
    // Street names X1..X3 and Y1..Y2 are the texts the span and slope steps later show, such as
    // "Y1" in lbSpanStName and "[X2:Y1]" in lbInfo.
    for (size_t i = 0; i < 3; ++i) g.XStreetNames[i].Text = "X" + std::to_string(i + 1);
    for (size_t i = 0; i < 2; ++i) g.YStreetNames[i].Text = "Y" + std::to_string(i + 1);
    // The grid file goes first, then the plan files for floor count 2 built from the same grid, so
    // both describe the same nodes.
    SaveGridFile(work, g);
    WriteFramingPlanFiles(work, 2, g);
  }

  // Builds the window on the work folder with the caption shown in its title, shows it, makes it
  // active so key presses reach it, and lets pending events run.
  std::unique_ptr<TFsz> Open() {
    auto w = std::make_unique<TFsz>(work, "試験");
    w->show();
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    // Renders the plan once, as NodePoint also does before converting a point, so the first click
    // of a test is computed from a plan that has already been drawn.
    w->Plan()->grab();
    return w;
  }

  // Converts plan metres to plan-widget pixels through the editor's mapping; the grab first brings
  // the view up to date, because shown or hidden side panels can move the plan.
  static QPoint NodePoint(TFsz& w, float x, float y) {
    w.Plan()->grab();
    const DevPoint p = ToDevice(w.Data.Ed, x, y);
    return {p.x, p.y};
  }
  // Linear search for the node at (x, y) within 1e-3 m; returns -1 when no node is there. Callers
  // index Column with the result, so they rely on the grid nodes set up above.
  static int32_t NodeAt(const FszFloor& f, float x, float y) {
    for (int32_t i = 0; i < f.ColumnCount(); ++i)
      if (std::fabs(f.Column[static_cast<size_t>(i)].X - x) < 1e-3f && std::fabs(f.Column[static_cast<size_t>(i)].Y - y) < 1e-3f)
        return i;
    return -1;
  }
  // Finds a button by its object name and clicks it, so these tests depend on the form's object
  // names.
  static void Button(TFsz& w, const char* name) { w.findChild<QPushButton*>(name)->click(); }
  static QComboBox* Box(TFsz& w, const char* name) { return w.findChild<QComboBox*>(name); }
  // Clicks on the plan at a device point; processing events afterwards lets every handler the
  // click queues run before the test checks the result.
  static void ClickPlan(TFsz& w, const QPoint& at, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(w.Plan(), b, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  // Moves a box's choice one item down (or up) from the keyboard.
  static void Choose(QComboBox* box, Qt::Key key) {
    box->setFocus();
    QApplication::processEvents();
    test::ExpectFocus(box);
    test::Press(key);
  }
  // Types the rest of a name after the proposal and presses Enter.
  static void Name(TFsz& w, const char* box, const QString& proposal, const QString& rest) {
    QComboBox* b = Box(w, box);
    test::ExpectFocus(b);
    EXPECT_EQ(b->currentText(), proposal);
    test::Type(rest);
    test::Press(Qt::Key_Return);
  }

  // Reads the floor back from its file on disk and not from the editor, so a test sees only what
  // the window has saved. A missing file fails the expectation and returns an empty floor.
  FszFloor Floor(int floor) const {
    FszFloor f;
    const fs::path file = ResolveNoCase(work, FszFileName(floor));
    const auto bytes = ReadFileBytes(file);
    EXPECT_TRUE(bytes.has_value());
    if (bytes) DecodeFszFile(file, *bytes, f);
    return f;
  }
};

// Walks through one member of each kind from the keyboard and mouse, then checks that closing the
// window saved each of them.
TEST_F(FszForm, PlaceAndNameEveryKindThenFindThemInTheFloorFiles) {
  auto w = Open();
  // The title joins a fixed caption with the project name passed to TFsz in Open.
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("伏図作成  (試験)"));
  QComboBox* floor = Box(*w, "cbFloor");
  QComboBox* part = Box(*w, "cbPart");
  ASSERT_EQ(floor->count(), 2);
  // Although SetUp left CurFloor at 2, the window opens on the first entry, the foundation floor,
  // as the next line confirms.
  EXPECT_EQ(floor->currentText(), QString::fromUtf8("基礎"));
  EXPECT_EQ(w->Data.Ed.CurFloor, 1);
  EXPECT_EQ(w->findChild<QPushButton*>("bbItem5")->text(), QString::fromUtf8("S.B."));

  // A footing on the foundation floor.
  Button(*w, "bbItem1");
  // The footing button followed by a click on node (0,0) picks that node and opens the info panel
  // for its name.
  ClickPlan(*w, NodePoint(*w, 0, 0));
  ASSERT_TRUE(w->findChild<QFrame*>("pnInfo")->isVisible());
  Name(*w, "cbxFCName", "F", "1");
  // Enter on the name applies it and ends the step, so the panel hides.
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
  EXPECT_EQ(w->Data.Ed.Floor.Column[static_cast<size_t>(NodeAt(w->Data.Ed.Floor, 0, 0))].Name, "F1");

  // The floor change saves the floor left.
  Choose(floor, Qt::Key_Up);
  EXPECT_EQ(w->Data.Ed.CurFloor, 2);
  {
    const FszFloor f1 = Floor(1);
    EXPECT_EQ(f1.Column[static_cast<size_t>(NodeAt(f1, 0, 0))].Name, "F1");
  }

  // A column: the last name applied, "F1", is proposed and typed over.
  Button(*w, "bbItem1");
  ClickPlan(*w, NodePoint(*w, 6, 0));
  test::ExpectFocus(Box(*w, "cbxFCName"));
  EXPECT_EQ(Box(*w, "cbxFCName")->currentText(), "F1");
  // Ctrl+A selects the proposed text, so the typed "C2" replaces it instead of being appended to
  // "F1".
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter("C2");

  // A girder run along the first Y line, clicked between two nodes.
  Choose(part, Qt::Key_Down);
  EXPECT_EQ(w->Data.Ed.InpGroup, kGroupGirder);
  Button(*w, "bbItem1");
  // The midpoint between nodes (0,0) and (6,0) lies on the Y1 segment, so the click picks that
  // girder segment and not a node.
  ClickPlan(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2);
  Name(*w, "cbxGName", "G", "1");

  // A wall on the next bay.
  Choose(part, Qt::Key_Down);
  EXPECT_EQ(w->Data.Ed.InpGroup, kGroupWall);
  Button(*w, "bbItem1");
  ClickPlan(*w, (NodePoint(*w, 6, 0) + NodePoint(*w, 12, 0)) / 2);
  Name(*w, "cbxWName", "W", "18");

  // A slab region picked at its label point.
  Choose(part, Qt::Key_Down);
  Choose(part, Qt::Key_Down);
  EXPECT_EQ(w->Data.Ed.InpGroup, kGroupSlab);
  // Choosing the slab kind has made the regions; each region is picked by clicking its label
  // point.
  ASSERT_FALSE(w->Data.Ed.Floor.Slab.empty());
  Button(*w, "bbItem1");
  const FszSlabRec& s = w->Data.Ed.Floor.Slab[0];
  const DevPoint label = ToDevice(w->Data.Ed, s.LabelX, s.LabelY);
  ClickPlan(*w, QPoint(label.x, label.y));
  Name(*w, "cbxSName", "S", "1");

  // Closing succeeds and saves the floor currently open, which is read back from its file below.
  EXPECT_TRUE(w->close());
  EXPECT_FALSE(w->isVisible());
  // The streamed text is the message shown if the current floor is not 2 after the close.
  EXPECT_EQ(G().CurFloor, 2) << "the top floor is current after the close";
  const FszFloor f = Floor(2);
  EXPECT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 6, 0))].Name, "C2");
  bool girder = false, wall = false;
  // Any segment of any line may carry the names, so every record is scanned instead of locating
  // the segments.
  for (const auto& line : f.GBW)
    for (const FszGbwRec& r : line) {
      girder = girder || r.Name == "G1";
      wall = wall || r.WallName == "W18";
    }
  EXPECT_TRUE(girder);
  EXPECT_TRUE(wall);
  ASSERT_FALSE(f.Slab.empty());
  EXPECT_EQ(f.Slab[0].Name, "S1");
  EXPECT_TRUE(ExistsNoCase(work, "FnGrid.vrb"));
}

// Checks that no caption is cut short, first on the maximized window and then in the info panels
// of the first steps of every kind.
TEST_F(FszForm, EveryCaptionShowsWhole) {
  auto w = Open();
  EXPECT_TRUE(w->isMaximized());
  // CutTexts collects the captions that do not fit their widgets; an empty listing means none were
  // cut.
  EXPECT_EQ(test::Listed(test::CutTexts(w.get())), "");
  // The info panels of every kind's first steps.
  QComboBox* part = Box(*w, "cbPart");
  // Five kinds times five buttons. Each pass clicks node (6,0) and the Y1 girder midpoint, so
  // whichever one the step accepts opens its panel; Escape then ends the step.
  for (int item = 0; item < 5; ++item) {
    for (const char* button : {"bbItem1", "bbItem2", "bbItem3", "bbItem4", "bbItem5"}) {
      Button(*w, button);
      ClickPlan(*w, NodePoint(*w, 6, 0));
      ClickPlan(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2);
      EXPECT_EQ(test::Listed(test::CutTexts(w.get())), "") << item << " " << button;
      test::Press(Qt::Key_Escape);
    }
    // Only four steps down are needed between the five kinds.
    if (item < 4) Choose(part, Qt::Key_Down);
  }
  w->close();
}

// For each step of the table, an unset value first shows "*"; the typed values are then applied
// and shown again, formatted to three decimals, on the next pick.
TEST_F(FszForm, APickedItemShowsItsValuesAndTypingReplacesThem) {
  auto w = Open();
  QComboBox* part = Box(*w, "cbPart");
  const QPoint node = NodePoint(*w, 6, 0), girder = (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2;
  // One row per step: the kind, the button, where to click, the boxes in focus order, what to type
  // into each and what each shows afterwards, for example "-1.2" shown as "-1.200".
  struct Step {
    int kindDown;  // steps down the kind box from 基礎・柱
    const char* button;
    QPoint at;
    std::vector<const char*> boxes;
    std::vector<QString> typed, shown;
  };
  // The slab regions are made when their kind is chosen.
  Choose(part, Qt::Key_End);
  ASSERT_FALSE(w->Data.Ed.Floor.Slab.empty());
  const FszSlabRec& s = w->Data.Ed.Floor.Slab[0];
  const DevPoint label = ToDevice(w->Data.Ed, s.LabelX, s.LabelY);
  const std::vector<Step> steps{
      {0, "bbItem4", node, {"cbxFCHeight"}, {"-1.2"}, {"-1.200"}},
      {0, "bbItem5", node, {"cbxSetBackX", "cbxSetBackY", "cbxSetBackH"}, {"0", "0", "-0.25"},
       {"0.000", "0.000", "-0.250"}},
      {0, "bbItem6", node, {"cbxGL"}, {"-0.3"}, {"-0.300"}},
      {1, "bbItem3", girder, {"cbxSLSt", "cbxSLEd"}, {"1.5", "2"}, {"1.500", "2.000"}},
      {2, "bbItem3", girder, {"cbxWallHeightSt", "cbxWallHeightEd"}, {"3", "2.5"}, {"3.000", "2.500"}},
      {4, "bbItem2", QPoint(label.x, label.y), {"cbxSLevel"}, {"-0.05"}, {"-0.050"}},
  };
  // Each row starts from the first kind, via Home, and steps down kindDown times.
  for (const Step& st : steps) {
    Choose(part, Qt::Key_Home);
    for (int k = 0; k < st.kindDown; ++k) Choose(part, Qt::Key_Down);
    Button(*w, st.button);
    // Unset values show "*"; typing replaces the shown text.
    ClickPlan(*w, st.at);
    for (size_t k = 0; k < st.boxes.size(); ++k) {
      QComboBox* box = Box(*w, st.boxes[k]);
      test::ExpectFocus(box);
      // The first box of each step must show "*" for a value never set; cbxSetBackX is the
      // exception and is not checked.
      if (k == 0 && std::string(st.boxes[k]) != "cbxSetBackX") {
        EXPECT_EQ(box->currentText(), "*") << st.boxes[k];
      }
      // Enter applies the value and moves the focus on to the next box of the row; after the last
      // one the step ends.
      test::TypeEnter(st.typed[k]);
    }
    // After the last box the panel is hidden, so the step has ended.
    EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible()) << st.button;
    // Picking the same item again shows the stored values in the boxes, in their three-decimal
    // form.
    ClickPlan(*w, st.at);
    for (size_t k = 0; k < st.boxes.size(); ++k)
      EXPECT_EQ(Box(*w, st.boxes[k])->currentText(), st.shown[k]) << st.boxes[k];
    // The height box's accessible name differs by node; at (6,0) no footing was named, so the name
    // for a node without a footing is expected.
    if (std::string(st.boxes[0]) == "cbxFCHeight") {
      EXPECT_EQ(Box(*w, "cbxFCHeight")->accessibleName(), QString::fromUtf8("SL+柱高")) << "a node without a footing";
    }
    test::Press(Qt::Key_Escape);
  }

  // A name shows in its box; the end codes and the under-slab treatment
  // show on their labels.
  Choose(part, Qt::Key_Home);
  Button(*w, "bbItem1");
  ClickPlan(*w, node);
  // The proposal "F" plus "8" makes "F8" on node (6,0).
  test::TypeEnter("8");  // F8 after the proposal "F"
  // Node (0,0) has no name of its own, so its name box proposes the last name applied, "F8".
  ClickPlan(*w, NodePoint(*w, 0, 0));
  EXPECT_EQ(Box(*w, "cbxFCName")->currentText(), "F8") << "an item without a name shows the last name";
  test::Press(Qt::Key_Escape);
  ClickPlan(*w, node);
  EXPECT_EQ(Box(*w, "cbxFCName")->currentText(), "F8");
  test::Press(Qt::Key_Escape);
  // What a button showed when the value was applied shows again on the
  // next pick, and not before.
  auto reshown = [&](const char* button, const char* label, const QPoint& at, const QPoint& other) {
    QLabel* l = w->findChild<QLabel*>(label);
    ClickPlan(*w, at);
    const QString before = l->text();
    Button(*w, button);
    const QString applied = l->text();
    EXPECT_NE(applied, before) << label;
    ClickPlan(*w, at, Qt::RightButton);
    ClickPlan(*w, at);
    EXPECT_EQ(l->text(), applied) << label;
    test::Press(Qt::Key_Escape);
    ClickPlan(*w, other);
    EXPECT_EQ(l->text(), before) << label << ": an item left as it was";
    test::Press(Qt::Key_Escape);
  };
  // Girder kind, step 4; the other item used is the Y2 girder between (0,5) and (6,5).
  Choose(part, Qt::Key_Down);
  Button(*w, "bbItem4");
  reshown("bbExtSt", "lbExtSt", girder, (NodePoint(*w, 0, 5) + NodePoint(*w, 6, 5)) / 2);
  // Slab kind, step 5, compared across the two regions' label points.
  Choose(part, Qt::Key_End);
  Button(*w, "bbItem5");
  // The comparison needs a second region.
  ASSERT_GE(w->Data.Ed.Floor.Slab.size(), 2u);
  const DevPoint label2 = ToDevice(w->Data.Ed, w->Data.Ed.Floor.Slab[1].LabelX, w->Data.Ed.Floor.Slab[1].LabelY);
  reshown("bbSBelow", "lbSBelow", QPoint(label.x, label.y), QPoint(label2.x, label2.y));
  test::Press(Qt::Key_Escape);
  w->close();
}

// Picks the eaves line Y1 and the gable lines X1 and X3, types heights at the two corner key
// nodes, and checks that ending the tool sets the middle node and the girder tops between those
// heights.
TEST_F(FszForm, TheSlopeToolSetsGirderTopsBetweenTheHeightsOfItsKeyNodes) {
  auto w = Open();
  FszEditor& ed = w->Data.Ed;
  // bbStreetName swaps in another set of captions, under which bbXingOffLine is the slope button.
  Button(*w, "bbStreetName");
  QPushButton* slope = w->findChild<QPushButton*>("bbXingOffLine");
  EXPECT_EQ(slope->text(), QString::fromUtf8("傾斜"));
  slope->click();
  // The eaves line Y1 and the two gable lines X1 and X3: the two corners
  // where they meet are the key nodes; the middle of Y1 is not.
  ClickPlan(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2);
  ClickPlan(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 0, 5)) / 2);
  ClickPlan(*w, (NodePoint(*w, 12, 0) + NodePoint(*w, 12, 5)) / 2);
  ClickPlan(*w, (NodePoint(*w, 12, 0) + NodePoint(*w, 12, 5)) / 2);  // unpicked again
  ClickPlan(*w, (NodePoint(*w, 12, 0) + NodePoint(*w, 12, 5)) / 2);
  // The heights of the key nodes are a step of their own: the slope
  // button is red while its lines are chosen, no button while heights are
  // typed.
  auto red = [&](const char* name) {
    auto* b = w->findChild<QPushButton*>(name);
    b->ensurePolished();
    return b->palette().color(QPalette::ButtonText) == QColor(Qt::red);
  };
  EXPECT_TRUE(red("bbXingOffLine"));
  // A right click on the empty point (6,2) inside a bay ends the line choice; InpMode 22 is the
  // height step, and the slope button is no longer red.
  ClickPlan(*w, NodePoint(*w, 6, 2), Qt::RightButton);
  EXPECT_EQ(ed.InpMode, 22);
  EXPECT_FALSE(red("bbXingOffLine"));
  const int32_t a = NodeAt(ed.Floor, 0, 0), mid = NodeAt(ed.Floor, 6, 0), b = NodeAt(ed.Floor, 12, 0);
  // Corner (0,0), where Y1 meets X1, carries a mark above 10002. The middle node (6,0) lies on Y1
  // only and does not.
  EXPECT_GT(ed.Floor.Column[static_cast<size_t>(a)].Mark, 10002);
  EXPECT_LE(ed.Floor.Column[static_cast<size_t>(mid)].Mark, 10002);

  // The middle node takes no height; a key node shows "*" until it has one.
  ClickPlan(*w, NodePoint(*w, 6, 0));
  EXPECT_EQ(Box(*w, "cbxSlantHigh")->currentText(), "");
  ClickPlan(*w, NodePoint(*w, 0, 0));
  QComboBox* high = Box(*w, "cbxSlantHigh");
  test::ExpectFocus(high);
  EXPECT_EQ(high->currentText(), "*");
  test::TypeEnter("1");
  // At the second key node "2" is only typed; the right button below applies it without Enter.
  ClickPlan(*w, NodePoint(*w, 12, 0));
  test::ExpectFocus(high);
  test::Type("2");
  ClickPlan(*w, NodePoint(*w, 6, 2), Qt::RightButton);  // the right button applies it too
  ClickPlan(*w, NodePoint(*w, 0, 0));
  EXPECT_EQ(high->currentText(), "1.000");
  // Not a number: refused, the height kept.
  test::Type("x");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"'x' は有効な浮動小数点値ではありません。"});
  EXPECT_FLOAT_EQ(ed.Floor.Column[static_cast<size_t>(a)].Level, 1.0f);

  // Ending the slope runs the interpolation and returns to line picking (InpMode 12), with the
  // slope button red again.
  w->findChild<QPushButton*>("bbSlantEnd")->click();
  EXPECT_EQ(ed.InpMode, 12);
  EXPECT_TRUE(red("bbXingOffLine"));
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
  const size_t floor = static_cast<size_t>(ed.CurFloor);
  // Storey height of the current floor, or 0 when the floor index is past the end of the table.
  const float storey = floor < ed.Project.StoreyHeight.size() ? ed.Project.StoreyHeight[floor] : 0.0f;
  // The middle node lies halfway along Y1 from x 0 to 12, so its level is halfway between 1 and 2,
  // that is 1.5.
  EXPECT_FLOAT_EQ(ed.Floor.Column[static_cast<size_t>(mid)].Level, 1.5f);
  bool first = false, second = false;
  for (const auto& line : ed.Floor.GBW)
    for (const FszGbwRec& r : line) {
      const int32_t s = FszNodeIndex(r.StColumn), e = FszNodeIndex(r.EdColumn);
      if ((s == a && e == mid) || (s == mid && e == a)) {
        first = true;
        // The tops are the end levels less the storey height. Summing both ends makes the check
        // independent of which end is the start: 1.0 + 1.5 = 2.5, less twice the storey.
        EXPECT_NEAR(r.TopSt + r.TopEd, 2.5f - 2 * storey, 1e-4f);
      }
      if ((s == mid && e == b) || (s == b && e == mid)) {
        second = true;
        // The second girder runs from 1.5 to 2.0, so 3.5 less twice the storey.
        EXPECT_NEAR(r.TopSt + r.TopEd, 3.5f - 2 * storey, 1e-4f);
      }
    }
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  w->close();
}

// Escape leaves the step without closing the window or keeping any pick; a column name typed on
// the foundation floor is refused.
TEST_F(FszForm, EscEndsTheStepAndAColumnNameIsRefusedOnTheFoundation) {
  auto w = Open();
  Button(*w, "bbItem1");
  ClickPlan(*w, NodePoint(*w, 0, 0));
  QComboBox* name = Box(*w, "cbxFCName");
  test::ExpectFocus(name);
  test::Press(Qt::Key_Escape);
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
  EXPECT_TRUE(w->isVisible()) << "Esc ends the step, not the window";
  EXPECT_FALSE(FszHasPicks(w->Data.Ed));

  ClickPlan(*w, NodePoint(*w, 0, 0));
  test::ExpectFocus(name);
  // The whole proposal is selected first, so "C1" becomes the entire name.
  name->lineEdit()->selectAll();
  test::Type("C1");
  test::Press(Qt::Key_Return);
  // The refusal is exactly one message, and the node's name stays empty.
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"基礎階で柱は入力できません"});
  EXPECT_EQ(w->Data.Ed.Floor.Column[static_cast<size_t>(NodeAt(w->Data.Ed.Floor, 0, 0))].Name, "");
  w->close();
}

// The value typed at the first pick, without Enter, is applied by a right click on a second node
// to both picks, with no message.
TEST_F(FszForm, TheRightButtonAppliesTheTypedValueToEveryPick) {
  auto w = Open();
  Button(*w, "bbItem4");
  ClickPlan(*w, NodePoint(*w, 0, 0));
  QComboBox* height = Box(*w, "cbxFCHeight");
  test::ExpectFocus(height);
  test::Type("-1.2");
  ClickPlan(*w, NodePoint(*w, 6, 0), Qt::RightButton);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{});
  const FszFloor& f = w->Data.Ed.Floor;
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 0, 0))].Level, -1.2f);
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 6, 0))].Level, -1.2f);
  // Node (12,0) was never picked, so it keeps the unset level.
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 12, 0))].Level, kFszUnsetLevel);
  w->close();
}

// Turning by quarters and stepping through the reference lines through node (6,0) both change the
// node, and both values survive closing.
TEST_F(FszForm, AColumnTurnsToItsReferenceLinesAndByQuarterTurns) {
  auto w = Open();
  Button(*w, "bbItem3");
  ClickPlan(*w, NodePoint(*w, 6, 0));
  const FszMemberRec& n = w->Data.Ed.Floor.Column[static_cast<size_t>(NodeAt(w->Data.Ed.Floor, 6, 0))];
  // Each press of bbRevolve adds a quarter turn, 0.25, so two presses give 0.5.
  for (int k = 0; k < 2; ++k) Button(*w, "bbRevolve");
  EXPECT_FLOAT_EQ(n.Rotation, 0.5f);
  // The reference lines through the node: the two horizontal members and
  // the vertical one, then the first again.
  std::vector<float> seen;
  // Three reference lines meet at (6,0): the two Y1 girders give angle 0 and X2 gives 0.25. The
  // cycle repeats after three presses, so presses 4 and 5 give 0 and then 0.25.
  for (int k = 0; k < 3; ++k) {
    Button(*w, "bbRevRefLine");
    seen.push_back(n.AxisAngle);
  }
  EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 0}));
  Button(*w, "bbRevRefLine");
  EXPECT_FLOAT_EQ(n.AxisAngle, 0);
  Button(*w, "bbRevRefLine");
  EXPECT_FLOAT_EQ(n.AxisAngle, 0.25f);
  test::Press(Qt::Key_Escape);
  EXPECT_TRUE(w->close());
  // The window opened on floor 1, so the close saved the turned node there.
  const FszFloor f = Floor(1);
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 6, 0))].Rotation, 0.5f);
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 6, 0))].AxisAngle, 0.25f);
}

// After naming a footing F2 at (6,0), the face step sets the first direction to the top face 0.2 m
// off the axis while the second direction stays at its centre.
TEST_F(FszForm, AFootingFaceSetFromItsFaceButton) {
  auto w = Open();
  Button(*w, "bbItem1");
  ClickPlan(*w, NodePoint(*w, 6, 0));
  Name(*w, "cbxFCName", "F", "2");
  Button(*w, "bbItem2");
  ClickPlan(*w, NodePoint(*w, 6, 0));
  // The top face (mode 1) 0.2 m above the axis.
  Button(*w, "bbFCRefFace1");
  EXPECT_TRUE(w->findChild<QLabel*>("lbFaceDot1")->isVisible());
  QComboBox* first = Box(*w, "cbxFCRefFace1");
  test::ExpectFocus(first);
  test::Type("0.2");
  test::Press(Qt::Key_Return);
  // The second direction's face shows from the pick: Enter goes there.
  test::ExpectFocus(Box(*w, "cbxFCRefFace2"));
  EXPECT_EQ(Box(*w, "cbxFCRefFace2")->currentText(), "0.000");
  test::Press(Qt::Key_Return);
  const FszMemberRec& n = w->Data.Ed.Floor.Column[static_cast<size_t>(NodeAt(w->Data.Ed.Floor, 6, 0))];
  // The first direction is stored in the Y eccentricity fields and the second in the X fields.
  EXPECT_EQ(n.EccModeY, 1);
  EXPECT_FLOAT_EQ(n.EccY, 0.2f);
  EXPECT_EQ(n.EccModeX, 3) << "the second direction keeps its centre";
  EXPECT_FALSE(w->findChild<QLabel*>("lbFaceDot1")->isVisible());
  w->close();
}

TEST_F(FszForm, OpeningsOfASlabAndAWall) {
  auto w = Open();
  QComboBox* part = Box(*w, "cbPart");
  Choose(part, Qt::Key_End);
  ASSERT_EQ(w->Data.Ed.InpGroup, kGroupSlab);
  ASSERT_FALSE(w->Data.Ed.Floor.Slab.empty());
  Button(*w, "bbItem3");
  const FszSlabRec& s = w->Data.Ed.Floor.Slab[0];
  const DevPoint label = ToDevice(w->Data.Ed, s.LabelX, s.LabelY);
  ClickPlan(*w, QPoint(label.x, label.y));
  QComboBox* size = Box(*w, "edSPWFormulaEntry");
  test::ExpectFocus(size);
  test::Type("1.2*0.6");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(w->Data.Ed.Floor.Slab[0].OpenCount, 1);
  // A size that ends in "*" is refused; the region still takes the next.
  test::ExpectFocus(size);
  test::Type("1.2*");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"記述に誤りがあります"});
  EXPECT_EQ(w->Data.Ed.Floor.Slab[0].OpenCount, 1);
  size->lineEdit()->selectAll();
  test::Type("0.5*0.5");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(w->Data.Ed.Floor.Slab[0].OpenCount, 2);
  test::Press(Qt::Key_Escape);

  // A fitting placed on the wall where it was clicked.
  Choose(part, Qt::Key_Home);
  Choose(part, Qt::Key_Down);
  Choose(part, Qt::Key_Down);
  ASSERT_EQ(w->Data.Ed.InpGroup, kGroupWall);
  Button(*w, "bbItem4");
  ClickPlan(*w, NodePoint(*w, 4.5f, 0));
  test::ExpectFocus(size);
  test::Type("SD1");
  test::Press(Qt::Key_Return);
  ASSERT_EQ(w->Data.Ed.Floor.FixAllList.size(), 1u);
  EXPECT_NEAR(w->Data.Ed.Floor.FixAllList[0].FixA, 4.5f, 0.1f);
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
  EXPECT_TRUE(w->close());
  const auto bytes = ReadFileBytes(ResolveNoCase(work, FixAllFileName(1)));
  ASSERT_TRUE(bytes);
  const auto list = DecodeFixAllFile(work / FixAllFileName(1), *bytes);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].FixName, "SD1");
  EXPECT_EQ(Floor(1).Slab[0].OpenCount, 2);
}

// Eccentricity modes set directly on the node show on the pick as FaceMode1 and FaceMode2 and as
// the two face dots.
TEST_F(FszForm, APickShowsTheFacesItsItemIsSetTo) {
  auto w = Open();
  FszFloor& f = w->Data.Ed.Floor;
  FszMemberRec& n = f.Column[static_cast<size_t>(NodeAt(f, 6, 0))];
  n.Name = "F2";
  n.EccModeY = 1;
  n.EccModeX = 2;
  Button(*w, "bbItem2");
  ClickPlan(*w, NodePoint(*w, 6, 0));
  QLabel* dot1 = w->findChild<QLabel*>("lbFaceDot1");
  QLabel* dot2 = w->findChild<QLabel*>("lbFaceDot2");
  EXPECT_TRUE(dot1->isVisible());
  EXPECT_TRUE(dot2->isVisible());
  EXPECT_EQ(w->Data.FaceMode1, 1);
  EXPECT_EQ(w->Data.FaceMode2, 2);
  // The top face stands above the node, the right one beside it.
  const QPoint at = NodePoint(*w, 6, 0);
  // The dot of the first direction, mode 1, stands above the node, so its centre has a smaller y
  // than the node point.
  EXPECT_LT(dot1->geometry().center().y(), at.y());
  EXPECT_GT(dot2->geometry().center().x(), at.x() - 100);
  const QPoint before = dot1->pos();
  // Each press steps the mode on by one, here from 1 to 2, and moves the dot with it.
  Button(*w, "bbFCRefFace1");  // 1 → 2: the bottom face
  EXPECT_EQ(w->Data.FaceMode1, 2);
  EXPECT_NE(dot1->pos(), before);
  test::Press(Qt::Key_Escape);
  EXPECT_FALSE(dot1->isVisible());
  w->close();
}

// Slab openings step: captions, band and multiplier buttons, the list of openings of a region, the
// limit of five and deletion from the list.
TEST_F(FszForm, TheOpeningPanelPositionsMultipliersAndTheRegionsLines) {
  auto w = Open();
  QComboBox* part = Box(*w, "cbPart");
  Choose(part, Qt::Key_End);
  ASSERT_FALSE(w->Data.Ed.Floor.Slab.empty());
  Button(*w, "bbItem3");
  QWidget* panel = w->findChild<QWidget*>("pnFixList");
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(w->findChild<QLabel*>("lbRebarCap")->text(), QString::fromUtf8("開口位置"));
  EXPECT_EQ(w->findChild<QLabel*>("lbOpenMember")->text(), QString::fromUtf8("L=長辺、S=短辺"));
  EXPECT_TRUE(w->findChild<QWidget*>("pnMul")->isVisible());
  // Band C (12) proposes the long side; a multiplier of 3.
  Button(*w, "pnFix12");
  EXPECT_EQ(w->findChild<QLabel*>("pnSPWLocateEntry")->text(), "C");
  EXPECT_EQ(w->findChild<QLabel*>("lbFixReBar")->text(), "0+1+0");
  // A multiplier chosen before the pick does not carry over: the pick resets the multiplier to 1,
  // as checked below.
  Button(*w, "bbMul3");
  const FszSlabRec& s = w->Data.Ed.Floor.Slab[0];
  const DevPoint label = ToDevice(w->Data.Ed, s.LabelX, s.LabelY);
  ClickPlan(*w, QPoint(label.x, label.y));
  QComboBox* size = Box(*w, "edSPWFormulaEntry");
  test::ExpectFocus(size);
  // The proposal "L*" plus the typed "1.2" gives the stored name "L*1.2".
  EXPECT_EQ(size->currentText(), "L*");
  EXPECT_EQ(w->findChild<QLabel*>("pnSPWMultiEntry")->text(), "1") << "a pick starts from one";
  // Pressed after the pick, the multiplier 3 is the one stored with the opening.
  Button(*w, "bbMul3");
  test::TypeEnter("1.2");
  ASSERT_EQ(s.OpenCount, 1);
  EXPECT_EQ(s.OpenPos[0], 12);
  EXPECT_EQ(s.OpenName[0], "L*1.2");
  EXPECT_EQ(s.OpenNum[0], 3);
  QListWidget* lines = w->findChild<QListWidget*>("lbxSPW");
  ASSERT_EQ(lines->count(), 1);
  // A list line is the band in brackets, the size, and the multiplier after spaces.
  EXPECT_EQ(lines->item(0)->text(), "[C]L*1.2        3");
  EXPECT_EQ(w->findChild<QListWidget*>("lbxSPOPen")->count(), 1) << "the size joins the sizes used";
  // Up to five; then the warning stands where the entry was.
  for (const char* more : {"0.5*0.5", "0.6*0.6", "0.7*0.7", "0.8*0.8"}) {
    test::ExpectFocus(size);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    test::TypeEnter(more);
  }
  EXPECT_EQ(s.OpenCount, 5);
  QLabel* warn = w->findChild<QLabel*>("lbInfoFixWarn");
  EXPECT_TRUE(warn->isVisible());
  EXPECT_EQ(warn->text(), QString::fromUtf8("登録数が上限!"));
  EXPECT_FALSE(size->isVisible());
  // Delete on a line removes that opening; the entry comes back.
  QTest::mouseClick(lines->viewport(), Qt::LeftButton, Qt::NoModifier, lines->visualItemRect(lines->item(1)).center());
  test::ExpectFocus(lines);
  test::Press(Qt::Key_Delete);
  EXPECT_EQ(s.OpenCount, 4);
  EXPECT_EQ(s.OpenName[1], "0.6*0.6");
  EXPECT_EQ(lines->count(), 4);
  EXPECT_FALSE(warn->isVisible());
  test::Press(Qt::Key_Escape);
  // Steps: their own captions, no multiplier.
  Button(*w, "bbItem4");
  EXPECT_EQ(w->findChild<QLabel*>("lbRebarCap")->text(), QString::fromUtf8("段差位置"));
  EXPECT_EQ(w->findChild<QLabel*>("lbSPWCap")->text(), QString::fromUtf8("横 * 縦 * 段差"));
  EXPECT_FALSE(w->findChild<QWidget*>("pnMul")->isVisible());
  // Walls: the fittings and the wall-opening captions.
  Choose(part, Qt::Key_Home);
  Choose(part, Qt::Key_Down);
  Choose(part, Qt::Key_Down);
  Button(*w, "bbItem4");
  EXPECT_EQ(w->findChild<QLabel*>("lbRebarCap")->text(), QString::fromUtf8("開口補強"));
  EXPECT_EQ(w->findChild<QLabel*>("lbOpenMember")->text(), QString::fromUtf8("建具符号(W*H)"));
  EXPECT_TRUE(w->findChild<QListWidget*>("lbxFixList")->isVisible());
  // Any other button ends the step, and its panel hides with it.
  Button(*w, "bbSizeOrg");
  EXPECT_FALSE(panel->isVisible()) << "another button ends the step and its panel";
  w->close();
}

// Adds one wall fitting by typing its size and a second by choosing the size in the fittings list
// and right-clicking the wall, then deletes the second from the wall's list.
TEST_F(FszForm, AWallOpeningOfASizeChosenFirstAndItsDeletionFromTheList) {
  auto w = Open();
  QComboBox* part = Box(*w, "cbPart");
  Choose(part, Qt::Key_Down);
  Choose(part, Qt::Key_Down);
  Button(*w, "bbItem4");
  const FszFloor& f = w->Data.Ed.Floor;
  // The first: the wall clicked, the size typed.
  ClickPlan(*w, NodePoint(*w, 2, 0));
  QComboBox* size = Box(*w, "edSPWFormulaEntry");
  test::ExpectFocus(size);
  test::TypeEnter("SD1");
  ASSERT_EQ(f.FixAllList.size(), 1u);
  // The next: the size chosen in the list, then the right button on the wall.
  QListWidget* fittings = w->findChild<QListWidget*>("lbxFixList");
  const auto found = fittings->findItems("SD1", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  // Choosing SD1 in the fittings list only fills the size box.
  QTest::mouseClick(fittings->viewport(), Qt::LeftButton, Qt::NoModifier, fittings->visualItemRect(found[0]).center());
  EXPECT_EQ(size->currentText(), "SD1");
  // The right button places the chosen size on the wall at (4,0) and ends the step without Enter;
  // FixA keeps the position along the wall, about 4.
  ClickPlan(*w, NodePoint(*w, 4, 0), Qt::RightButton);
  ASSERT_EQ(f.FixAllList.size(), 2u);
  EXPECT_NEAR(f.FixAllList[1].FixA, 4.0f, 0.1f);
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
  // The wall lists both; the right button on a line deletes that opening.
  ClickPlan(*w, NodePoint(*w, 3, 0));
  QListWidget* lines = w->findChild<QListWidget*>("lbxSPW");
  ASSERT_EQ(lines->count(), 2);
  EXPECT_TRUE(lines->item(1)->text().endsWith("/*-1"));
  const QPoint second = lines->visualItemRect(lines->item(1)).center();
  QTest::mouseClick(lines->viewport(), Qt::LeftButton, Qt::NoModifier, second);
  QTest::mouseClick(lines->viewport(), Qt::RightButton, Qt::NoModifier, second);
  ASSERT_EQ(f.FixAllList.size(), 1u);
  EXPECT_NEAR(f.FixAllList[0].FixA, 2.0f, 0.1f);
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
  w->close();
}

// Adds a footing F5 to the lists, in memory only; the name list then holds two lines, and F5's
// line shows its sizes.
TEST_F(FszForm, TheNameListAppliesANameWithTheRightButton) {
  auto w = Open();
  FootingLstRec footing;
  footing.Name = "F5";
  footing.SizeX = footing.SizeY = 1.2f;
  w->Data.Ed.Lists.Lst.Footing.push_back(footing);
  Button(*w, "bbItem1");
  QListWidget* names = w->findChild<QListWidget*>("lbxListName");
  ASSERT_TRUE(names->isVisible());
  ASSERT_EQ(names->count(), 2);
  EXPECT_EQ(names->item(1)->text(), "F5    <1.20*1.20/H=0.00+0.00/D=0.00>");
  ClickPlan(*w, NodePoint(*w, 0, 0));
  const QPoint item = names->visualItemRect(names->item(1)).center();
  // The left button on a list line only selects it; the pick keeps its empty name.
  QTest::mouseClick(names->viewport(), Qt::LeftButton, Qt::NoModifier, item);
  EXPECT_EQ(w->Data.Ed.Floor.Column[static_cast<size_t>(NodeAt(w->Data.Ed.Floor, 0, 0))].Name, "")
      << "the left button only chooses";
  // The right button applies F5 to the pick, records it as the last name of kind 0, and ends the
  // step.
  QTest::mouseClick(names->viewport(), Qt::RightButton, Qt::NoModifier, item);
  EXPECT_EQ(w->Data.Ed.Floor.Column[static_cast<size_t>(NodeAt(w->Data.Ed.Floor, 0, 0))].Name, "F5");
  EXPECT_EQ(w->Data.LastNames[0], "F5");
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
  w->close();
}

// The info panel opens near the click unless a fixed corner is chosen. bbXingDel cycles from the
// mouse through the corners and back to the mouse.
TEST_F(FszForm, ThePanelStandsNearTheMouseOrInTheCornerChosen) {
  auto w = Open();
  QFrame* info = w->findChild<QFrame*>("pnInfo");
  QScrollArea* view = w->findChild<QScrollArea*>("sbFszH");
  // Position of the panel's top left in viewport coordinates; (0,0) is the viewport's top left
  // corner.
  auto inView = [&] { return info->mapTo(view->viewport(), QPoint(0, 0)); };
  Button(*w, "bbItem1");
  const QPoint node = NodePoint(*w, 6, 0);
  ClickPlan(*w, node);
  EXPECT_NE(inView(), QPoint(0, 0)) << "near the mouse";
  test::Press(Qt::Key_Escape);
  Button(*w, "bbStreetName");
  QPushButton* fixed = w->findChild<QPushButton*>("bbXingDel");
  EXPECT_EQ(fixed->text(), QString::fromUtf8("ﾏｳｽ"));
  fixed->click();
  // The first click selects mode 1 and the top left corner.
  EXPECT_EQ(fixed->text(), QString::fromUtf8("←↑"));
  EXPECT_EQ(w->Data.FixedPosMode, 1);
  Button(*w, "bbItem1");
  ClickPlan(*w, node);
  EXPECT_EQ(inView(), QPoint(0, 0)) << "top left";
  test::Press(Qt::Key_Escape);
  fixed->click();
  EXPECT_EQ(fixed->text(), QString::fromUtf8("→↑"));
  Button(*w, "bbItem1");
  ClickPlan(*w, node);
  // Top right puts the panel's right edge on the viewport's right edge.
  EXPECT_EQ(inView(), QPoint(view->viewport()->width() - info->width(), 0)) << "top right";
  test::Press(Qt::Key_Escape);
  // After modes 1 and 2, three more clicks return to mode 0, so the cycle has five states: the
  // mouse and four corners.
  for (int k = 0; k < 3; ++k) fixed->click();
  EXPECT_EQ(w->Data.FixedPosMode, 0) << "after the four corners the mouse again";
  w->close();
}

// With cbComrade ticked, picking a node marks the other nodes with the same name and lbInfo ends
// with the count; unticking clears those marks.
TEST_F(FszForm, SameNamesShowWhileTheBoxIsTicked) {
  auto w = Open();
  FszFloor& f = w->Data.Ed.Floor;
  // All three Y1 nodes are named F1, so the pick at (0,0) gives a count of 3.
  for (float x : {0.0f, 6.0f, 12.0f}) f.Column[static_cast<size_t>(NodeAt(f, x, 0))].Name = "F1";
  QCheckBox* comrade = w->findChild<QCheckBox*>("cbComrade");
  test::Click(comrade);
  ASSERT_TRUE(comrade->isChecked());
  Button(*w, "bbItem1");
  ClickPlan(*w, NodePoint(*w, 0, 0));
  EXPECT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 6, 0))].Mark, kFszSameName);
  EXPECT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 12, 0))].Mark, kFszSameName);
  EXPECT_TRUE(w->findChild<QLabel*>("lbInfo")->text().endsWith("*3")) << w->findChild<QLabel*>("lbInfo")->text().toStdString();
  // Another pick in the step marks its own name's others only.
  f.Column[static_cast<size_t>(NodeAt(f, 6, 5))].Name = "F2";
  f.Column[static_cast<size_t>(NodeAt(f, 0, 5))].Name = "F2";
  // A second pick in the same step, with name F2, clears the F1 marks and marks only the other F2
  // node.
  ClickPlan(*w, NodePoint(*w, 6, 5));
  EXPECT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 6, 0))].Mark, 0);
  EXPECT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 0, 5))].Mark, kFszSameName);
  // Unticking clears the same-name marks, but the first pick keeps its picked mark.
  test::Click(comrade);
  EXPECT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 6, 0))].Mark, 0);
  EXPECT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 0, 0))].Mark, kFszPicked) << "the pick itself stays";
  test::Press(Qt::Key_Escape);
  w->close();
}

// A drag from 8 px above and left of (0,0) to 8 px below and right of (12,0) frames the three Y1
// nodes, and one press of bbRevolve turns them all.
TEST_F(FszForm, NodesPickedAlongALineTurnTogether) {
  auto w = Open();
  Button(*w, "bbItem3");
  const QPoint a = NodePoint(*w, 0, 0), c = NodePoint(*w, 12, 0);
  QTest::mousePress(w->Plan(), Qt::LeftButton, Qt::NoModifier, a - QPoint(8, 8));
  QTest::mouseMove(w->Plan(), c + QPoint(8, 8));
  QTest::mouseRelease(w->Plan(), Qt::LeftButton, Qt::NoModifier, c + QPoint(8, 8));
  QApplication::processEvents();
  ASSERT_TRUE(w->findChild<QFrame*>("pnInfo")->isVisible());
  Button(*w, "bbRevolve");
  const FszFloor& f = w->Data.Ed.Floor;
  for (float x : {0.0f, 6.0f, 12.0f}) {
    EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, x, 0))].Rotation, 0.25f) << x;
    EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, x, 0))].AxisAngle, 0.0f) << x;
  }
  // Node (0,5) lay outside the frame, so it does not turn.
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 0, 5))].Rotation, 0.0f);
  test::Press(Qt::Key_Escape);
  w->close();
}

// Wall end bars typed at a node: "13.16" names the bar sizes of ends A and B and "2.3" their
// counts, each size stored as its index in the rebar name table.
TEST_F(FszForm, WallEndBarsTypedAtANode) {
  auto w = Open();
  // The global rebar name table is replaced with a known three-entry one, indices 1 to 3, and
  // restored from saved before the close.
  auto& names = G().RangeMaxData.RebarName;
  const auto saved = names;
  for (auto& n : names) n.clear();
  names[1] = "D10";
  names[2] = "D13";
  names[3] = "D16";
  QComboBox* part = Box(*w, "cbPart");
  Choose(part, Qt::Key_Down);
  Choose(part, Qt::Key_Down);
  // bbObjMaterial swaps the wall buttons, so bbItem1 becomes the end-bar step.
  Button(*w, "bbObjMaterial");
  EXPECT_EQ(w->findChild<QPushButton*>("bbItem1")->text(), QString::fromUtf8("端部"));
  Button(*w, "bbItem1");
  ClickPlan(*w, NodePoint(*w, 6, 0));
  QComboBox* bars = Box(*w, "cbxWCBD");
  test::ExpectFocus(bars);
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter("13.16");
  test::ExpectFocus(Box(*w, "cbxWCBN"));
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter("2.3");
  const size_t n = static_cast<size_t>(NodeAt(w->Data.Ed.Floor, 6, 0));
  const FszIronRec& iron = w->Data.Ed.Floor.ColumnIron[n];
  // "13" is D13 at index 2 and "16" is D16 at index 3, so the sizes are 2 and 3; "2.3" gives
  // counts 2 and 3.
  EXPECT_EQ((std::array<int32_t, 4>{iron.BarDiaA, iron.BarNumA, iron.BarDiaB, iron.BarNumB}),
            (std::array<int32_t, 4>{2, 2, 3, 3}));
  // The node shows its bars again.
  ClickPlan(*w, NodePoint(*w, 6, 0));
  // Picking the node again shows the sizes in their typed form, not as indices.
  EXPECT_EQ(bars->currentText(), "13.16");
  EXPECT_EQ(Box(*w, "cbxWCBN")->currentText(), "2.3");
  test::Press(Qt::Key_Escape);
  names = saved;
  w->close();
}

// In the span step the mouse alone, without a click, opens the panel and names the street line
// under it.
TEST_F(FszForm, TheSpanStepNamesTheLineUnderTheMouse) {
  auto w = Open();
  QComboBox* part = Box(*w, "cbPart");
  Choose(part, Qt::Key_Down);
  // Girder kind, step 6, the span step.
  Button(*w, "bbItem6");
  QTest::mouseMove(w->Plan(), (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2);
  QApplication::processEvents();
  EXPECT_TRUE(w->findChild<QFrame*>("pnInfo")->isVisible());
  EXPECT_EQ(w->findChild<QLabel*>("lbSpanStName")->text(), "Y1");
  EXPECT_TRUE(w->findChild<QLabel*>("lbInfo")->text().startsWith("(Y1)  [#"));
  QTest::mouseMove(w->Plan(), (NodePoint(*w, 12, 0) + NodePoint(*w, 12, 5)) / 2);
  QApplication::processEvents();
  // The midpoint of X3 between (12,0) and (12,5) is named X3.
  EXPECT_EQ(w->findChild<QLabel*>("lbSpanStName")->text(), "X3");
  w->close();
}

// The text a box or label of the panel shows.
static QString Shown(TFsz& w, const char* name) {
  if (auto* box = w.findChild<QComboBox*>(name)) return box->currentText();
  if (auto* label = w.findChild<QLabel*>(name)) return label->text();
  return "?";
}

// The pointer comes to a point from the plan's empty corner, so that a
// point where it already stood is reached again.
static void Hover(TFsz& w, const QPoint& at) {
  QApplication::processEvents();
  for (const QPoint& p : {QPoint(2, 2), at}) {
    QTest::mouseMove(w.Plan(), p);
    QApplication::processEvents();
  }
  // Checks that the real cursor ended at the target point.
  EXPECT_EQ(w.Plan()->mapFromGlobal(QCursor::pos()), at);
}

// After the span step's line is picked, hovering moves the highlight only to nodes on that line;
// the panel keeps its mouse-button lines and the focus stays on the hidden edit.
TEST_F(FszForm, TheSpanStepOffersTheNodesOfItsLineOnceItIsChosen) {
  auto w = Open();
  const FszFloor& f = w->Data.Ed.Floor;
  Choose(Box(*w, "cbPart"), Qt::Key_Down);
  Button(*w, "bbItem6");
  const QPoint mid = (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2;
  QTest::mouseMove(w->Plan(), mid);
  ClickPlan(*w, mid);
  // The hidden edit keeps the keys: Esc is all the step takes from them.
  test::ExpectFocus(w->findChild<QLineEdit*>("edDumyDel"));
  const int32_t b = NodeAt(f, 6, 0), c = NodeAt(f, 12, 0);
  QTest::mouseMove(w->Plan(), NodePoint(*w, 6, 0));
  EXPECT_EQ(w->Data.Hover.Node, b);
  EXPECT_EQ(Shown(*w, "lbInfo"), "[X2:Y1]");
  // The hovered node is drawn blue; the pixel 6 px below its centre is checked.
  EXPECT_EQ(w->Plan()->grab().toImage().pixelColor(NodePoint(*w, 6, 0) + QPoint(0, 6)), QColor(Qt::blue));
  // A node off the line is passed over; the highlight stays.
  QTest::mouseMove(w->Plan(), NodePoint(*w, 6, 5));
  EXPECT_EQ(w->Data.Hover.Node, b);
  QTest::mouseMove(w->Plan(), NodePoint(*w, 12, 0));
  EXPECT_EQ(w->Data.Hover.Node, c);
  // The two lines on the mouse buttons stay with the panel.
  EXPECT_EQ(Shown(*w, "pnInfoMsg1"), QString::fromUtf8("交点変更 [左ﾏｳｽ]"));
  EXPECT_TRUE(w->findChild<QLabel*>("pnInfoMsg2")->isVisible());
  test::ExpectFocus(w->findChild<QLineEdit*>("edDumyDel"));
  w->close();
}

// Hovering a slab region in the slab name step marks the members around it and paints them yellow;
// moving to the other bay moves the marks; Esc removes them.
TEST_F(FszForm, AHoveredRegionShowsTheMembersBoundingIt) {
  auto w = Open();
  FszFloor& f = w->Data.Ed.Floor;
  QComboBox* part = Box(*w, "cbPart");
  // Four steps down from the first kind reach the slab group, with the two bays as regions.
  for (int d = 0; d < 4; ++d) Choose(part, Qt::Key_Down);
  ASSERT_EQ(w->Data.Ed.InpGroup, kGroupSlab);
  ASSERT_EQ(f.Slab.size(), 2u);
  Button(*w, "bbItem1");
  // The bay left of X2 and the one right of it.
  const int32_t left = f.Slab[0].LabelX < 6 ? 0 : 1, right = 1 - left;
  // Label point of region r, taken only after the relayout passes and a grab, so the hover hits
  // the label after the panels have moved the plan.
  auto labelOf = [&](int32_t r) {
    // The side panels shown or hidden relay the window out over a few passes.
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
    w->Plan()->grab();
    const DevPoint l = ToDevice(w->Data.Ed, f.Slab[static_cast<size_t>(r)].LabelX, f.Slab[static_cast<size_t>(r)].LabelY);
    return QPoint(l.x, l.y);
  };
  // True if the GBW record joining the two given nodes, in either direction, carries the hover
  // outline mark; false if no record joins them.
  auto marked = [&](float x1, float y1, float x2, float y2) {
    for (const auto& row : f.GBW)
      for (const FszGbwRec& r : row) {
        const int32_t s = FszNodeIndex(r.StColumn), e = FszNodeIndex(r.EdColumn);
        const bool along = (s == NodeAt(f, x1, y1) && e == NodeAt(f, x2, y2)) ||
                           (s == NodeAt(f, x2, y2) && e == NodeAt(f, x1, y1));
        if (along) return r.Sel == kFszOutlineHover;
      }
    return false;
  };
  // Yellow at a plan point, here a member midpoint such as (0, 2.5) on X1.
  auto yellowAt = [&](float x, float y) {
    return w->Plan()->grab().toImage().pixelColor(NodePoint(*w, x, y)) == QColor(Qt::yellow);
  };
  Hover(*w, labelOf(left));
  EXPECT_EQ(w->Data.Hover.Region, left);
  // The left bay is bounded by X1, Y2 from 0 to 6, and X2; X3 belongs to the right bay only.
  EXPECT_TRUE(marked(0, 0, 0, 5));
  EXPECT_TRUE(marked(0, 5, 6, 5));
  EXPECT_TRUE(marked(6, 0, 6, 5));
  EXPECT_FALSE(marked(12, 0, 12, 5));
  EXPECT_TRUE(yellowAt(0, 2.5f));
  EXPECT_FALSE(yellowAt(12, 2.5f));
  // To the other bay: the shared member stays, the far ones follow.
  Hover(*w, labelOf(right));
  EXPECT_FALSE(marked(0, 0, 0, 5));
  EXPECT_TRUE(marked(6, 0, 6, 5));
  EXPECT_TRUE(marked(12, 0, 12, 5));
  EXPECT_FALSE(yellowAt(0, 2.5f));
  EXPECT_TRUE(yellowAt(12, 2.5f));
  // Esc ends the step and the highlight; the floor keeps no mark.
  test::Press(Qt::Key_Escape);
  EXPECT_FALSE(marked(12, 0, 12, 5));
  w->close();
}

// The info panel of each step shows exactly the number of rows its values need; this counts the
// visible direct children of the panel other than the text label lbInfo.
TEST_F(FszForm, EachStepsPanelHoldsItsRowsUnderTheText) {
  auto w = Open();
  QFrame* panel = w->findChild<QFrame*>("pnInfo");
  // The rows shown under the panel's text (a face button stands beside
  // its box, the end of the slope under its box).
  auto rows = [&] {
    int n = 0;
    for (QWidget* c : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      n += c->isVisible() && c->objectName() != "lbInfo";
    return n;
  };
  const bool node = true, girder = false;
  // Each case is a kind (steps down), a button, node or girder pick, and the expected row count,
  // for example 3 rows for node step 5, whose set-back has X, Y and height boxes.
  const std::vector<std::tuple<int, const char*, bool, int>> cases{
      {0, "bbItem1", node, 1},   {0, "bbItem2", node, 2},   {0, "bbItem3", node, 1},   {0, "bbItem4", node, 1},
      {0, "bbItem5", node, 3},   {0, "bbItem6", node, 1},   {1, "bbItem1", girder, 1}, {1, "bbItem2", girder, 1},
      {1, "bbItem3", girder, 2}, {1, "bbItem4", girder, 2}, {2, "bbItem2", girder, 1}, {2, "bbItem3", girder, 2},
  };
  for (const auto& [down, button, at, want] : cases) {
    Choose(Box(*w, "cbPart"), Qt::Key_Home);
    for (int d = 0; d < down; ++d) Choose(Box(*w, "cbPart"), Qt::Key_Down);
    Button(*w, button);
    // The side panels shown or hidden relay the window out over a few passes.
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
    // Node steps pick (6,0); girder steps pick the Y1 midpoint between (6,0) and (12,0).
    ClickPlan(*w, at ? NodePoint(*w, 6, 0) : (NodePoint(*w, 6, 0) + NodePoint(*w, 12, 0)) / 2);
    ASSERT_TRUE(panel->isVisible()) << down << " " << button;
    EXPECT_EQ(rows(), want) << down << " " << button;
    test::Press(Qt::Key_Escape);
  }
  // The height of a key node of the slope.
  Button(*w, "bbStreetName");
  Button(*w, "bbXingOffLine");
  ClickPlan(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2);
  ClickPlan(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 0, 5)) / 2);
  ClickPlan(*w, NodePoint(*w, 6, 2), Qt::RightButton);
  ClickPlan(*w, NodePoint(*w, 0, 0));
  ASSERT_EQ(w->Data.Ed.InpMode, 22);
  // Two rows: the height box, and the end of the slope under it.
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(test::Listed(test::CutTexts(w.get())), "");
  w->close();
}

// Before a click, the panel follows the hovered node without taking the focus or picking anything;
// a click freezes it on the pick until the value is applied.
TEST_F(FszForm, ThePanelFollowsThePointerUntilAClickFreezesIt) {
  auto w = Open();
  FszFloor& f = w->Data.Ed.Floor;
  QFrame* panel = w->findChild<QFrame*>("pnInfo");
  QComboBox* height = Box(*w, "cbxFCHeight");
  const int32_t b = NodeAt(f, 6, 0), c = NodeAt(f, 12, 0);
  f.Column[static_cast<size_t>(b)].Level = 1.5f;
  // Node c gets level -5555, for which the height box shows a text instead of a number.
  f.Column[static_cast<size_t>(c)].Level = -5555.0f;
  Button(*w, "bbItem4");
  QWidget* focus = QApplication::focusWidget();
  Hover(*w, NodePoint(*w, 6, 0));
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(height->currentText(), "1.500");
  // lbInfo names the hovered node by its index after "#".
  EXPECT_TRUE(Shown(*w, "lbInfo").contains("#" + QString::number(b) + " *=")) << Shown(*w, "lbInfo").toStdString();
  EXPECT_EQ(QApplication::focusWidget(), focus) << "the pointer leaves the focus where it is";
  EXPECT_TRUE(f.Column[static_cast<size_t>(b)].Mark == 0) << "hovering picks nothing";
  // Empty space keeps the last item; another item replaces it.
  Hover(*w, (NodePoint(*w, 6, 0) + NodePoint(*w, 12, 5)) / 2);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(height->currentText(), "1.500");
  EXPECT_EQ(w->Data.Hover.Node, b);
  Hover(*w, NodePoint(*w, 12, 0));
  EXPECT_EQ(height->currentText(), QString::fromUtf8("基礎柱のみ"));
  // A click picks and freezes: the pointer no longer changes the panel.
  ClickPlan(*w, NodePoint(*w, 6, 0));
  test::ExpectFocus(height);
  EXPECT_EQ(height->currentText(), "1.500");
  Hover(*w, NodePoint(*w, 12, 0));
  EXPECT_EQ(height->currentText(), "1.500");
  // Only b takes the new level; c is unchanged.
  test::TypeEnter("2");
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(b)].Level, 2.0f);
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(c)].Level, -5555.0f);
  // The step ended, the pointer shows items again.
  Hover(*w, NodePoint(*w, 6, 0));
  EXPECT_EQ(height->currentText(), "2.000");
  w->close();
}

// For each step, hovering an item fills the panel from the item's stored values.
TEST_F(FszForm, TheHoveredItemShowsItsValuesInEveryKind) {
  auto w = Open();
  FszFloor& f = w->Data.Ed.Floor;
  QComboBox* part = Box(*w, "cbPart");
  // The slab regions are made afresh when their kind is chosen: the values
  // go into the regions of that choice.
  auto setSlab = [&] {
    ASSERT_FALSE(f.Slab.empty());
    FszSlabRec& slab = f.Slab[0];
    slab.Level = -0.05f;
    slab.Below = 3;
    slab.OpenCount = 1;
    slab.OpenPos[0] = 12;
    slab.OpenName[0] = "1.2*0.6";
    slab.OpenNum[0] = 2;
  };
  const int32_t b = NodeAt(f, 6, 0), c = NodeAt(f, 12, 0);
  FszMemberRec& n = f.Column[static_cast<size_t>(b)];
  n.Name = "C3";
  n.GLLevel = -0.4f;
  n.Rise = -0.25f;
  // Index of the GBW group holding a record that runs from b to c, or -1 if none.
  const int32_t line = [&] {
    for (int32_t g = 0; g < f.GroupCount(); ++g)
      for (const FszGbwRec& r : f.GBW[static_cast<size_t>(g)])
        if (FszNodeIndex(r.StColumn) == b && FszNodeIndex(r.EdColumn) == c) return g;
    return -1;
  }();
  ASSERT_GE(line, 0);
  // Only the record starting at b gets the values. TopSt 9999 is expected to show "*", and TopEd
  // 0.5 shows "0.500".
  for (FszGbwRec& r : f.GBW[static_cast<size_t>(line)])
    if (FszNodeIndex(r.StColumn) == b) {
      r.Name = "G2";
      r.WallName = "W5";
      r.TopSt = 9999.0f;
      r.TopEd = 0.5f;
      r.EndEd = "A";
      r.EccValue = 0.125f;
    }
  // Where the items stand once the step's side panels take their room.
  enum At { node, girder, label };
  // Device point of the node, of the b–c girder midpoint, or of region 0's label, taken after the
  // relayout passes.
  auto point = [&](At at) {
    // The side panels shown or hidden relay the window out over a few passes.
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
    if (at == node) return NodePoint(*w, 6, 0);
    if (at == girder) return (NodePoint(*w, 6, 0) + NodePoint(*w, 12, 0)) / 2;
    const DevPoint l = ToDevice(w->Data.Ed, f.Slab[0].LabelX, f.Slab[0].LabelY);
    return QPoint(l.x, l.y);
  };
  struct Case {
    int kindDown;
    const char* button;
    At at;
    const char* shows;
    const char* text;
  };
  const std::vector<Case> cases{
      {0, "bbItem1", node, "cbxFCName", "C3"},
      {0, "bbItem5", node, "cbxSetBackH", "-0.250"},
      {0, "bbItem6", node, "cbxGL", "-0.400"},
      {1, "bbItem1", girder, "cbxGName", "G2"},
      {1, "bbItem2", girder, "cbxGRefFace", "0.125"},
      {1, "bbItem3", girder, "cbxSLSt", "*"},
      {1, "bbItem3", girder, "cbxSLEd", "0.500"},
      {1, "bbItem4", girder, "lbExtEd", "外端(A)"},
      {1, "bbItem4", girder, "lbExtSt", "内端(C)"},
      {2, "bbItem1", girder, "cbxWName", "W5"},
      {4, "bbItem2", label, "cbxSLevel", "-0.050"},
      {4, "bbItem5", label, "lbSBelow", "捨コン"},
  };
  for (const Case& k : cases) {
    Choose(part, Qt::Key_Home);
    for (int d = 0; d < k.kindDown; ++d) Choose(part, Qt::Key_Down);
    // The slab rows rewrite region 0 after each new kind choice, for the reason given at setSlab.
    if (k.kindDown == 4) setSlab();
    Button(*w, k.button);
    Hover(*w, point(k.at));
    EXPECT_TRUE(w->findChild<QFrame*>("pnInfo")->isVisible()) << k.button << " " << k.shows;
    EXPECT_EQ(Shown(*w, k.shows), QString::fromUtf8(k.text)) << k.kindDown << " " << k.button << " " << k.shows;
  }
  // The opening step lists the region's openings under the pointer.
  Button(*w, "bbItem3");
  Hover(*w, point(label));
  auto* lines = w->findChild<QListWidget*>("lbxSPW");
  ASSERT_EQ(lines->count(), 1);
  EXPECT_TRUE(lines->item(0)->text().startsWith("[C]1.2*0.6"));
  EXPECT_TRUE(Shown(*w, "lbInfo").startsWith("Slab : #1"));
  w->close();
}

// With cbComrade ticked, hovering marks the hovered item's namesakes but not the item itself, and
// lbInfo counts them all.
TEST_F(FszForm, SameNamesFollowThePointerWhileTheBoxIsTicked) {
  auto w = Open();
  FszFloor& f = w->Data.Ed.Floor;
  auto mark = [&](float x, float y) { return f.Column[static_cast<size_t>(NodeAt(f, x, y))].Mark; };
  for (float x : {0.0f, 6.0f, 12.0f}) f.Column[static_cast<size_t>(NodeAt(f, x, 0))].Name = "F1";
  f.Column[static_cast<size_t>(NodeAt(f, 6, 5))].Name = "F2";
  f.Column[static_cast<size_t>(NodeAt(f, 0, 5))].Name = "F2";
  QCheckBox* comrade = w->findChild<QCheckBox*>("cbComrade");
  test::Click(comrade);
  Button(*w, "bbItem1");
  Hover(*w, NodePoint(*w, 0, 0));
  EXPECT_EQ(mark(6, 0), kFszSameName);
  EXPECT_EQ(mark(12, 0), kFszSameName);
  EXPECT_EQ(mark(0, 0), 0) << "the hovered node is neither picked nor counted";
  // Three F1 nodes: the two marked plus the hovered one.
  EXPECT_TRUE(Shown(*w, "lbInfo").endsWith("*3")) << Shown(*w, "lbInfo").toStdString();
  Hover(*w, NodePoint(*w, 6, 5));
  EXPECT_EQ(mark(6, 0), 0) << "the marks of the node left go";
  EXPECT_EQ(mark(0, 5), kFszSameName);
  // The F2 nodes are (6,5) and (0,5), hence "*2".
  EXPECT_TRUE(Shown(*w, "lbInfo").endsWith("*2")) << Shown(*w, "lbInfo").toStdString();
  // Girders: the hovered run is the one named, the other one is marked.
  Choose(Box(*w, "cbPart"), Qt::Key_Down);
  Button(*w, "bbItem1");
  // Every girder record with a kind other than -1 is named G1, so the hovered run has namesakes.
  for (auto& row : f.GBW)
    for (FszGbwRec& r : row)
      if (r.Kind != -1) r.Name = "G1";
  Hover(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2);
  int32_t marked = 0;
  for (const auto& row : f.GBW)
    for (const FszGbwRec& r : row) marked += r.Sel == kFszSameName;
  EXPECT_GT(marked, 0);
  // The count in lbInfo is the marked records plus the hovered one.
  EXPECT_TRUE(Shown(*w, "lbInfo").endsWith("*" + QString::number(marked + 1))) << Shown(*w, "lbInfo").toStdString();
  // Without the box the text names the item only.
  test::Click(comrade);
  Hover(*w, (NodePoint(*w, 6, 0) + NodePoint(*w, 12, 0)) / 2);
  // Unticked, the text ends with the member's unit instead of a count.
  EXPECT_TRUE(Shown(*w, "lbInfo").endsWith("m")) << Shown(*w, "lbInfo").toStdString();
  w->close();
}

// The slab regions are rebuilt leaving out the members clicked in step 6; with X2 left out, the
// two bays join into one region.
TEST_F(FszForm, RegionsReformedWithoutTheMembersMarked) {
  auto w = Open();
  QComboBox* part = Box(*w, "cbPart");
  Choose(part, Qt::Key_End);
  FszEditor& ed = w->Data.Ed;
  ASSERT_EQ(ed.Floor.Slab.size(), 2u);
  Button(*w, "bbItem6");
  // The middle line between the two bays bounds no slab: one slab is left.
  const QPoint middle = (NodePoint(*w, 6, 0) + NodePoint(*w, 6, 5)) / 2;
  // Three clicks on X2's midpoint, each as in the slope test a toggle, leave it picked; the right
  // click then rebuilds the regions.
  ClickPlan(*w, middle);
  ClickPlan(*w, middle);
  ClickPlan(*w, middle);
  ClickPlan(*w, middle, Qt::RightButton);
  EXPECT_EQ(ed.Floor.Slab.size(), 1u);
  w->close();
}

// In the slope height step the label names the key node and ends with " *=" for an unset height;
// Esc goes back to line picking and removes the key-node marks.
TEST_F(FszForm, TheSlopeHeightStepNamesItsNodeAndEscChoosesLinesAgain) {
  auto w = Open();
  FszEditor& ed = w->Data.Ed;
  Button(*w, "bbStreetName");
  Button(*w, "bbXingOffLine");
  ClickPlan(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2);
  // While lines are being chosen, the first mouse-button line shows the line-picking caption.
  EXPECT_EQ(w->findChild<QLabel*>("pnInfoMsg1")->text(), QString::fromUtf8("線指定  ［左ﾏｳｽ］"));
  ClickPlan(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 0, 5)) / 2);
  ClickPlan(*w, NodePoint(*w, 6, 2), Qt::RightButton);
  ASSERT_EQ(ed.InpMode, 22);
  ClickPlan(*w, NodePoint(*w, 0, 0));
  const QString label = w->findChild<QLabel*>("lbInfo")->text();
  EXPECT_TRUE(label.startsWith("(")) << label.toStdString();
  EXPECT_TRUE(label.contains(" *=")) << label.toStdString();
  test::ExpectFocus(Box(*w, "cbxSlantHigh"));
  test::Press(Qt::Key_Escape);
  EXPECT_EQ(ed.InpMode, 12);
  // No node keeps a mark above 10002, so every key-node mark is gone.
  for (const FszMemberRec& n : ed.Floor.Column) EXPECT_LE(n.Mark, 10002);
  w->close();
}

// The street-name strip redraws with a horizontal scroll of the plan; a drag held past the view's
// edges scrolls it in 20 px steps until the button is released.
TEST_F(FszForm, TheStripsFollowThePlanWhenItScrolls) {
  auto w = Open();
  QWidget* plan = w->Plan();
  // A 3000 px minimum size makes the plan larger than the view, so both scroll bars can move.
  plan->setMinimumSize(3000, 3000);
  QApplication::processEvents();
  QScrollArea* view = w->findChild<QScrollArea*>("sbFszH");
  QWidget* strip = w->findChild<QWidget*>("pbXStreet");
  const QImage before = strip->grab().toImage();
  view->horizontalScrollBar()->setValue(200);
  QApplication::processEvents();
  // The X street strip must change after a scroll of 200 px.
  EXPECT_NE(strip->grab().toImage(), before);
  EXPECT_EQ(view->horizontalScrollBar()->singleStep(), 20);
  // A drag held past the right edge and below the plan scrolls it that way.
  Button(*w, "bbItem1");
  const int h = view->horizontalScrollBar()->value(), v = view->verticalScrollBar()->value();
  // The press starts inside the view at (100,100); the cursor is then placed 30 px beyond the
  // right and bottom edges of the viewport.
  QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, plan->mapFrom(view->viewport(), QPoint(100, 100)));
  QCursor::setPos(view->viewport()->mapToGlobal(QPoint(view->viewport()->width() + 30, view->viewport()->height() + 30)));
  QTest::qWait(200);
  // At least two 20 px steps in each direction within 200 ms, and only whole steps horizontally.
  EXPECT_GE(view->horizontalScrollBar()->value(), h + 40);
  EXPECT_GE(view->verticalScrollBar()->value(), v + 40);
  EXPECT_EQ((view->horizontalScrollBar()->value() - h) % 20, 0);
  QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, plan->mapFrom(view->viewport(), QPoint(100, 100)));
  const int stopped = view->horizontalScrollBar()->value();
  QTest::qWait(150);
  EXPECT_EQ(view->horizontalScrollBar()->value(), stopped) << "the release ends the scroll";
  w->close();
}

// Picking a named footing and then a named column in the height step is refused with one message,
// and the whole step ends.
TEST_F(FszForm, AHeightForFootingsAndColumnsTogetherIsRefused) {
  auto w = Open();
  FszFloor& f = w->Data.Ed.Floor;
  f.Column[static_cast<size_t>(NodeAt(f, 0, 0))].Name = "F1";
  f.Column[static_cast<size_t>(NodeAt(f, 6, 0))].Name = "C1";
  Button(*w, "bbItem4");
  ClickPlan(*w, NodePoint(*w, 0, 0));
  test::ExpectFocus(Box(*w, "cbxFCHeight"));
  ClickPlan(*w, NodePoint(*w, 6, 0));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"基礎と柱の混合指定はできません"});
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
  EXPECT_FALSE(FszHasPicks(w->Data.Ed)) << "the step ends";
  w->close();
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// In batch mode the window reports its progress for each floor it makes. The check list then shows
// the floor's openings as name, line/segment and the linked object.
TEST_F(FszForm, TheOpeningsListingAndTheBatchPassProgress) {
  // The batch pass of 一括拾い shows its progress while each floor is made.
  G().BatchPlanMode = 1;
  // BatchPlanMode is set before the window is built and reset to 0 once it has been shown.
  G().BatchStartFloor = 9001;
  std::vector<std::pair<bool, int>> seen;
  auto w = std::make_unique<TFsz>(work, "試験");
  // Called with each batch caption; it records whether the progress panel is shown and the bar's
  // value at that moment: visible at 0 and then at 1.
  w->BatchCaption = [&](const std::string&) {
    seen.push_back({w->ProgressPanel()->isVisibleTo(w.get()),
                    w->findChild<QProgressBar*>("ProgressBar1")->value()});
  };
  w->show();
  QApplication::processEvents();
  G().BatchPlanMode = 0;
  EXPECT_TRUE(w->BatchDone);
  EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{true, 0}, {true, 1}}));
  EXPECT_FALSE(w->ProgressPanel()->isVisible()) << "hidden once the pass is through";

  // btCheck1 lists the floor's openings: name, line/segment, wall object.
  FixAllRec a, b;
  a.FixName = "AW1";
  a.FixLine = 3;
  a.FixSeg = 1;
  a.FixLink = 12;
  b.FixName = "SD2";
  // b keeps its default line, segment and link, which show as "0/0" and "9999".
  w->Data.Ed.Floor.FixAllList = {a, b};
  w->findChild<QPushButton*>("btCheck1")->click();
  QTableWidget* g = w->CheckGrid();
  ASSERT_TRUE(g->isVisible());
  // The grid has 10000 rows; row 0 has zero height, so the openings start at row 1 and row 3 holds
  // no item.
  EXPECT_EQ(g->rowCount(), 10000);
  EXPECT_EQ(g->rowHeight(0), 0);
  EXPECT_EQ(w->findChild<QWidget*>("pnListName")->width(), 220);
  const char* cells[2][3] = {{"AW1", "3/1", "12"}, {"SD2", "0/0", "9999"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g->item(r + 1, c)->text(), cells[r][c]) << r << "," << c;
  EXPECT_EQ(g->item(3, 0), nullptr);
}

}  // namespace
}  // namespace vorb
