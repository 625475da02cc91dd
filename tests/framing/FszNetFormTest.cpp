// The point and line tools of the framing-plan editor driven as a user
// does (clicks and drags on the plan, values typed into the focused box),
// the zoom, the section pane, the floor copy panel and the print form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QScrollArea>
#include <QTest>

#include "common/Files.h"
#include "common/forms/PrintPreview.h"
#include "framing/FszFiles.h"
#include "framing/FszMembers.h"
#include "framing/GridData.h"
#include "framing/GridGeometry.h"
#include "framing/forms/FszMain.h"
#include "framing/forms/FszPrt.h"
#include "framing/forms/FszSectionView.h"
#include "shell/Global.h"
#include "support/Keyboard.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

class FszNetForm : public ::testing::Test {
 protected:
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work;

  void SetUp() override {
    work = home.Sub("Tmp");
    G().FloorCount = 2;
    G().FloorNameTable[1] = "基礎";
    G().FloorNameTable[2] = "1F";
    G().CurFloor = 2;
    GridModel g;
    ASSERT_TRUE(BuildBaseGrid(g, 3, 2, {6.0, 6.0}, {5.0}));
    SaveGridFile(work, g);
    WriteFramingPlanFiles(work, 2, g);
  }

  std::unique_ptr<TFsz> Open() {
    auto w = std::make_unique<TFsz>(work, "試験");
    w->show();
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    w->Plan()->grab();
    return w;
  }
  // The plan's scale is set as it paints; painting one pixel of it is
  // enough (a whole zoomed plan is many times the screen).
  static QPoint At(TFsz& w, float x, float y) {
    w.Plan()->grab(QRect(0, 0, 1, 1));
    const DevPoint p = ToDevice(w.Data.Ed, x, y);
    return {p.x, p.y};
  }
  static int32_t NodeAt(const FszFloor& f, float x, float y) {
    for (int32_t i = 0; i < f.ColumnCount(); ++i)
      if (std::fabs(f.Column[static_cast<size_t>(i)].X - x) < 2e-3f && std::fabs(f.Column[static_cast<size_t>(i)].Y - y) < 2e-3f)
        return i;
    return -1;
  }
  static void Button(TFsz& w, const char* name) { w.findChild<QPushButton*>(name)->click(); }
  // The names of the buttons shown red, as the user sees them.
  static std::string Red(TFsz& w) {
    QStringList red;
    for (QPushButton* b : w.findChildren<QPushButton*>())
      if (b->ensurePolished(); b->palette().color(QPalette::ButtonText) == QColor(Qt::red)) red << b->objectName();
    return red.join(',').toStdString();
  }
  static QComboBox* Box(QWidget& w, const char* name) { return w.findChild<QComboBox*>(name); }
  static void ClickPlan(TFsz& w, const QPoint& at, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(w.Plan(), b, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  static void DragPlan(TFsz& w, const QPoint& from, const QPoint& to) {
    QTest::mousePress(w.Plan(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w.Plan(), to);
    QTest::mouseRelease(w.Plan(), Qt::LeftButton, Qt::NoModifier, to);
    QApplication::processEvents();
  }
};

TEST_F(FszNetForm, PointsLinesAndDeletionsOnThePlan) {
  auto w = Open();
  FszFloor& f = w->Data.Ed.Floor;
  ASSERT_EQ(f.ColumnCount(), 6);

  // A point on the first bay of Y1, 2 m along it.
  Button(*w, "bbXingOnLine");
  ClickPlan(*w, (At(*w, 0, 0) + At(*w, 6, 0)) / 2);
  test::ExpectFocus(Box(*w, "cbxXingAddOnLine"));
  EXPECT_EQ(w->findChild<QPushButton*>("bbXingAddOnLine")->text(), QString::fromUtf8("実長±"));
  test::TypeEnter("2");
  const int32_t on = NodeAt(f, 2, 0);
  ASSERT_GE(on, 0);
  EXPECT_EQ(f.MemberNum(0), 3);

  // A point 3 m right and 2.5 m up from the first node.
  Button(*w, "bbXingOffLine");
  ClickPlan(*w, At(*w, 0, 0));
  test::ExpectFocus(Box(*w, "cbxAddXingX"));
  test::TypeEnter("3");
  test::ExpectFocus(Box(*w, "cbxAddXingY"));
  test::TypeEnter("2.5");
  EXPECT_GE(NodeAt(f, 3, 2.5f), 0);

  // A straight line dragged from (0, 0) to (12, 5) crosses X2.
  const int32_t axes = f.GroupCount();
  Button(*w, "bbStLineAdd");
  DragPlan(*w, At(*w, 0, 0), At(*w, 12, 5));
  ASSERT_EQ(f.GroupCount(), axes + 1);
  EXPECT_GE(NodeAt(f, 6, 2.5f), 0);
  EXPECT_EQ(f.MemberNum(axes), 2);

  // The point on Y1 goes again: one member from (0, 0) to (6, 0).
  Button(*w, "bbXingDel");
  ClickPlan(*w, At(*w, 2, 0));
  EXPECT_EQ(f.Column[static_cast<size_t>(on)].Mark, kFszNodeDeleteMark);
  ClickPlan(*w, At(*w, 2, 0), Qt::RightButton);
  EXPECT_LT(NodeAt(f, 2, 0), 0);
  EXPECT_EQ(f.MemberNum(0), 2);
  // The first node is never deleted.
  io.Clear();
  ClickPlan(*w, At(*w, 0, 0));
  EXPECT_EQ(io.LastText(), kMsgFszNotDeletable);

  // Both members of the new line go, and the line with them.
  Button(*w, "bbLineDel");
  ClickPlan(*w, At(*w, 3, 1.25f));
  ClickPlan(*w, At(*w, 9, 3.75f));
  ClickPlan(*w, At(*w, 9, 3.75f), Qt::RightButton);
  EXPECT_EQ(f.GroupCount(), axes);

  // The zoom: a left click enlarges the plan 1.2 times.
  const QSize before = w->Plan()->size();
  Button(*w, "bbZoom");
  ClickPlan(*w, At(*w, 6, 2.5f));
  EXPECT_EQ(w->Plan()->width(), static_cast<int>(std::lround(before.width() * 1.2)));
  w->close();
}

TEST_F(FszNetForm, TheZoomKeepsItsCentreAndTheAxisStripsScrollWithThePlan) {
  auto w = Open();
  auto* box = w->findChild<QScrollArea*>("sbFszH");
  auto* xStrip = w->findChild<QWidget*>("pbXStreet");
  auto* yStrip = w->findChild<QWidget*>("pbYStreet");
  // The strips' ticks stand where the plan's grid lines are, on the screen
  // as last painted (for the X line at x and the Y line at y in view; a
  // negative y checks the X strip alone).
  auto expectTicksAt = [&](float x, float y, const char* when) {
    QApplication::processEvents();
    const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
    const QPoint p = w->Plan()->mapTo(w.get(), At(*w, x, std::max(y, 0.0f)));
    EXPECT_EQ(shot.pixelColor(p.x(), xStrip->mapTo(w.get(), QPoint(0, 12)).y()), QColor(0, 0, 255)) << when;
    if (y >= 0) {
      EXPECT_EQ(shot.pixelColor(yStrip->mapTo(w.get(), QPoint(10, 0)).x(), p.y()), QColor(0x78, 0x8B, 0xE2)) << when;
    }
  };
  auto inView = [&](float x, float y) { return w->Plan()->mapTo(box->viewport(), At(*w, x, y)); };
  expectTicksAt(6, 0, "at the start");

  // A click right of the middle enlarges the plan about the pointer: the
  // plan point under it stays there.
  Button(*w, "bbZoom");
  const QPoint seen = inView(9, 2.5f);
  QTest::mouseMove(w->Plan(), At(*w, 9, 2.5f));
  ClickPlan(*w, At(*w, 9, 2.5f));
  EXPECT_GT(box->horizontalScrollBar()->value(), 0);
  EXPECT_NEAR(inView(9, 2.5f).x(), seen.x(), 8);
  EXPECT_NEAR(inView(9, 2.5f).y(), seen.y(), 8);
  expectTicksAt(6, 5, "zoomed");
  // Scrolled to the right end, the strips follow.
  box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
  box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
  expectTicksAt(12, 0, "scrolled");

  // The whole plan again, then a rectangle about its middle: the middle
  // comes to the middle of the scroll box (along the plan, which fills the
  // box's width).
  Button(*w, "bbSizeOrg");
  EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
  expectTicksAt(6, 5, "restored");
  Button(*w, "bbZoom");
  const QPoint mid = At(*w, 6, 2.5f);
  DragPlan(*w, mid - QPoint(60, 30), mid + QPoint(60, 30));
  EXPECT_GT(w->Plan()->width(), 2 * box->viewport()->width());
  EXPECT_NEAR(inView(6, 2.5f).x(), box->width() / 2, 3);
  // Across, the plan is fitted to the bottom of the box, not scaled about
  // its middle: the middle stays in view.
  EXPECT_TRUE(box->viewport()->rect().contains(inView(6, 2.5f)));
  expectTicksAt(6, -1, "zoomed to the rectangle");
  // A key in the zoom step ends it with the whole plan in view.
  test::ExpectFocus(w->findChild<QWidget*>("edDumyDel"));
  test::Press(Qt::Key_Escape);
  EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
  expectTicksAt(6, 5, "a key restores");
  w->close();
}

TEST_F(FszNetForm, TheLineUnderThePointerIsShownBeforeAClickMarksIt) {
  auto w = Open();
  FszFloor& f = w->Data.Ed.Floor;
  auto colourAt = [&](float x, float y) { return w->Plan()->grab().toImage().pixelColor(At(*w, x, y)); };
  const QPoint bay1 = At(*w, 3, 0), bay2 = At(*w, 9, 0);
  Button(*w, "bbLineDel");
  QTest::mouseMove(w->Plan(), bay1);
  EXPECT_EQ(f.Gbw(0, 0).Sel, kFszLineHoverMark);
  EXPECT_EQ(colourAt(3, 0), QColor(Qt::red));
  QTest::mouseMove(w->Plan(), bay2);
  EXPECT_EQ(f.Gbw(0, 0).Sel, 0);
  EXPECT_NE(colourAt(3, 0), QColor(Qt::red));
  EXPECT_EQ(colourAt(9, 0), QColor(Qt::red));
  // Clicked, the second bay is marked and keeps its mark when the pointer
  // moves on to the first.
  ClickPlan(*w, bay2);
  QTest::mouseMove(w->Plan(), bay1);
  EXPECT_EQ(f.Gbw(0, 1).Sel, kFszLineDeleteMark);
  EXPECT_EQ(colourAt(9, 0), QColor(Qt::yellow));
  EXPECT_EQ(colourAt(3, 0), QColor(Qt::red));
  ClickPlan(*w, bay1);
  // Clicked again, the second bay is unmarked; only the first goes.
  QTest::mouseMove(w->Plan(), bay2);
  ClickPlan(*w, bay2);
  EXPECT_EQ(f.Gbw(0, 1).Sel, 0);
  ClickPlan(*w, bay2, Qt::RightButton);
  EXPECT_EQ(f.Gbw(0, 0).Kind, kSegDeleted);
  EXPECT_NE(f.Gbw(0, 1).Kind, kSegDeleted);
  w->close();
}

TEST_F(FszNetForm, EveryToolHighlightsWhatItWouldTakeAsThePointerMoves) {
  auto w = Open();
  const FszFloor& f = w->Data.Ed.Floor;
  const FszHoverItem& hover = w->Data.Hover;
  auto colourAt = [&](const QPoint& p) { return w->Plan()->grab().toImage().pixelColor(p); };
  const int32_t x2 = NodeAt(f, 6, 0), x3 = NodeAt(f, 12, 0);
  // (page, button, step, highlights a node, highlights the whole line)
  const std::vector<std::tuple<int, const char*, int32_t, bool, bool>> cases{
      {0, "bbXingOnLine", 1, false, false}, {0, "bbXingOffLine", 2, true, false}, {0, "bbStLineAdd", 3, true, false},
      {0, "bbRLineAdd", 4, true, false},    {0, "bbXingDel", 5, true, false},     {10, "bbXingOnLine", 11, false, true},
      {10, "bbXingOffLine", 12, false, true}, {10, "bbStLineAdd", 13, false, true},
  };
  for (const auto& [page, button, mode, node, whole] : cases) {
    if (w->Data.ToolPage != page) Button(*w, "bbStreetName");
    Button(*w, button);
    ASSERT_EQ(w->Data.Ed.InpMode, mode) << button;
    EXPECT_TRUE(hover.Empty()) << mode << " a new step starts without a highlight";
    if (node) {
      QTest::mouseMove(w->Plan(), At(*w, 6, 0));
      EXPECT_EQ(hover.Node, x2) << mode;
      EXPECT_EQ(colourAt(At(*w, 6, 0) + QPoint(0, 6)), QColor(Qt::blue)) << mode;
      // Empty space keeps it; another node moves it.
      QTest::mouseMove(w->Plan(), At(*w, 9, 2.5f));
      EXPECT_EQ(hover.Node, x2) << mode;
      QTest::mouseMove(w->Plan(), At(*w, 12, 0));
      EXPECT_EQ(hover.Node, x3) << mode;
      EXPECT_NE(colourAt(At(*w, 6, 0) + QPoint(0, 6)), QColor(Qt::blue)) << mode;
    } else {
      // The first bay of Y1: the segment alone, or the whole line.
      QTest::mouseMove(w->Plan(), At(*w, 3, 0));
      EXPECT_EQ(hover.Line, 0) << mode;
      EXPECT_EQ(hover.Seg, 0) << mode;
      EXPECT_EQ(colourAt(At(*w, 3, 0)), QColor(Qt::blue)) << mode;
      EXPECT_EQ(colourAt(At(*w, 9, 0)) == QColor(Qt::blue), whole) << mode;
      QTest::mouseMove(w->Plan(), At(*w, 9, 2.5f));
      EXPECT_EQ(hover.Line, 0) << mode << " empty space keeps it";
      QTest::mouseMove(w->Plan(), At(*w, 12, 2.5f));
      EXPECT_NE(hover.Line, 0) << mode;
      EXPECT_NE(colourAt(At(*w, 3, 0)), QColor(Qt::blue)) << mode;
    }
    EXPECT_FALSE(w->findChild<QLabel*>("lbInfo")->text().isEmpty()) << mode;
    // Esc ends the step and its highlight.
    QApplication::processEvents();
    test::Press(Qt::Key_Escape);
    EXPECT_TRUE(hover.Empty()) << mode;
  }
  w->close();
}

TEST_F(FszNetForm, APointOnALineStopsFollowingThePointerOnceItsSegmentIsClicked) {
  auto w = Open();
  Button(*w, "bbXingOnLine");
  QTest::mouseMove(w->Plan(), At(*w, 3, 0));
  ClickPlan(*w, At(*w, 3, 0));
  test::ExpectFocus(Box(*w, "cbxXingAddOnLine"));
  QTest::mouseMove(w->Plan(), At(*w, 12, 2.5f));
  EXPECT_EQ(w->Data.Hover.Line, 0);
  test::ExpectFocus(Box(*w, "cbxXingAddOnLine"));
  w->close();
}

TEST_F(FszNetForm, AHalfCircleOnASlantedChordAsksForAnotherRise) {
  auto w = Open();
  FszFloor& f = w->Data.Ed.Floor;
  const int32_t axes = f.GroupCount();
  Button(*w, "bbRLineAdd");
  ClickPlan(*w, At(*w, 0, 0));
  ClickPlan(*w, At(*w, 6, 5));
  QComboBox* rise = Box(*w, "cbxGBWR");
  test::ExpectFocus(rise);
  // A rise of 0.1 or less makes no arc.
  test::TypeEnter("0.1");
  EXPECT_EQ(io.LastText(), kMsgFszNoArc);
  EXPECT_EQ(f.GroupCount(), axes);
  // Half of the chord (√61 / 2 = 3.905…) has no centre to offer.
  test::ExpectFocus(rise);
  test::TypeEnter("3.905");
  EXPECT_EQ(io.LastText(), kMsgFszConcentric);
  // The value stands selected: typing replaces it.
  test::ExpectFocus(rise);
  test::TypeEnter("1");
  EXPECT_EQ(io.Texts().size(), 2u);
  ClickPlan(*w, At(*w, 3, 2.5f), Qt::RightButton);
  ASSERT_EQ(f.GroupCount(), axes + 1);
  EXPECT_EQ(f.Gbw(axes, 0).Kind, kSegArc);
  w->close();
}

// The span step of girders and walls: the line under the pointer is chosen
// with the left button; then each left click joins or splits the spans at
// the node under the pointer and the right button (or Esc) ends the step.
TEST_F(FszNetForm, TheJointStepOfALineTakesTheMouse) {
  for (const int down : {1, 2}) {
    SCOPED_TRACE(down == 1 ? "girders" : "walls");
    auto w = Open();
    FszFloor& f = w->Data.Ed.Floor;
    const bool wall = down == 2;
    auto name = [&](int32_t m) -> std::string& { return wall ? f.Gbw(0, m).WallName : f.Gbw(0, m).Name; };
    auto mark = [&](int32_t m) { return wall ? f.Gbw(0, m).SelW : f.Gbw(0, m).Sel; };
    auto joint = [&] { return wall ? f.Gbw(0, 0).EdColumnW : f.Gbw(0, 0).EdColumn; };
    name(0) = "M1";
    name(1) = "M2";
    // The member kind chosen from the opened list.
    test::Click(Box(*w, "cbPart"));
    for (int d = 0; d < down; ++d) test::Press(Qt::Key_Down);
    test::Press(Qt::Key_Return);
    ASSERT_EQ(w->Data.Ed.InpGroup, wall ? kGroupWall : kGroupGirder);
    Button(*w, "bbItem6");
    EXPECT_EQ(w->findChild<QPushButton*>("bbItem6")->text(), QString::fromUtf8("ｽﾊﾟﾝ"));
    EXPECT_EQ(Red(*w), "bbItem6");
    auto* panel = w->findChild<QFrame*>("pnInfo");
    auto* msg1 = w->findChild<QLabel*>("pnInfoMsg1");
    auto* msg2 = w->findChild<QLabel*>("pnInfoMsg2");
    auto* lineName = w->findChild<QLabel*>("lbSpanStName");
    const int32_t b = NodeAt(f, 6, 0);
    ASSERT_EQ(joint(), b);

    // The pointer names the line (Y1); a right click chooses nothing.
    QTest::mouseMove(w->Plan(), At(*w, 3, 0));
    EXPECT_TRUE(lineName->isVisible());
    EXPECT_EQ(lineName->text(), QString::fromStdString(f.LineName[0].Text));
    EXPECT_FALSE(msg1->isVisible());
    ClickPlan(*w, At(*w, 3, 0), Qt::RightButton);
    EXPECT_EQ(w->Data.Ed.InpMode, 6);
    // The left one chooses it: its spans alternate and the panel tells what
    // the buttons do now.
    ClickPlan(*w, At(*w, 3, 0));
    EXPECT_EQ(w->Data.Ed.InpMode, 26);
    // The joints are a step of their own: no button stands for it.
    EXPECT_EQ(Red(*w), "");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(msg1->isVisible());
    EXPECT_EQ(msg1->text(), QString::fromUtf8("交点変更 [左ﾏｳｽ]"));
    EXPECT_EQ(msg2->text(), QString::fromUtf8("決     定  [右ﾏｳｽ]"));
    EXPECT_FALSE(lineName->isVisible());
    EXPECT_FALSE(w->findChild<QLineEdit*>("edspnlength")->isVisible());
    // The two lines and the text above them need less than the panel's own
    // size: 108 pixels wide, the text row and two lines of 15 high.
    EXPECT_EQ(panel->width(), 108);
    EXPECT_EQ(panel->height(), 46);
    EXPECT_EQ(mark(0), -1);
    EXPECT_EQ(mark(1), 1);
    EXPECT_EQ(test::Listed(test::CutTexts(w.get())), "");

    // A left click on the joint node joins the two spans at once.
    QTest::mouseMove(w->Plan(), At(*w, 6, 0));
    EXPECT_EQ(w->Data.Hover.Node, b);
    EXPECT_EQ(panel->height(), 46) << "the node's streets in the text row";
    ClickPlan(*w, At(*w, 6, 0));
    EXPECT_EQ(joint(), b - kFszInnerShift);
    EXPECT_EQ(name(1), "M1");
    EXPECT_EQ(mark(1), -1);
    // Keys do nothing here but Esc; the step stays.
    test::Press(Qt::Key_Return);
    EXPECT_EQ(w->Data.Ed.InpMode, 26);
    EXPECT_EQ(joint(), b - kFszInnerShift);
    // Clicked again, the joint splits; once more, it joins.
    ClickPlan(*w, At(*w, 6, 0));
    EXPECT_EQ(joint(), b);
    EXPECT_EQ(mark(1), 1);
    ClickPlan(*w, At(*w, 6, 0));
    EXPECT_EQ(joint(), b - kFszInnerShift);
    // The right button ends the step with the joint kept; the choice of a
    // line comes back.
    ClickPlan(*w, At(*w, 6, 0), Qt::RightButton);
    EXPECT_EQ(w->Data.Ed.InpMode, 6);
    EXPECT_EQ(Red(*w), "bbItem6");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(mark(0), 0);
    EXPECT_EQ(joint(), b - kFszInnerShift);
    // Esc ends it as well.
    QTest::mouseMove(w->Plan(), At(*w, 9, 0));
    ClickPlan(*w, At(*w, 9, 0));
    ASSERT_EQ(w->Data.Ed.InpMode, 26);
    EXPECT_EQ(Red(*w), "");
    test::Press(Qt::Key_Escape);
    EXPECT_EQ(w->Data.Ed.InpMode, 6);
    EXPECT_EQ(Red(*w), "bbItem6");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(mark(1), 0);
    w->close();
  }
}

TEST_F(FszNetForm, AnArcAndAStreetName) {
  auto w = Open();
  FszFloor& f = w->Data.Ed.Floor;
  const int32_t axes = f.GroupCount();
  // An arc from (0, 5) to (12, 5) with a sagitta of 2 m.
  Button(*w, "bbRLineAdd");
  ClickPlan(*w, At(*w, 0, 5));
  ClickPlan(*w, At(*w, 12, 5));
  test::ExpectFocus(Box(*w, "cbxGBWR"));
  test::TypeEnter("2");
  ASSERT_TRUE(w->Data.Ed.InpGroup == kGroupGrid);
  // Shown above the chord first; a left click turns it below, across X2.
  ClickPlan(*w, At(*w, 6, 3));
  ClickPlan(*w, At(*w, 6, 3), Qt::RightButton);
  ASSERT_EQ(f.GroupCount(), axes + 1);
  ASSERT_EQ(f.MemberNum(axes), 2);
  EXPECT_EQ(f.Gbw(axes, 0).Kind, kSegArc);
  EXPECT_GE(NodeAt(f, 6, 3), 0) << "the arc crosses X2 at its apex";

  // Y1's two bays become one street named "通りA".
  Button(*w, "bbStreetName");
  Button(*w, "bbXingOnLine");  // 通名
  EXPECT_EQ(w->findChild<QPushButton*>("bbXingOnLine")->text(), QString::fromUtf8("通名"));
  EXPECT_EQ(Red(*w), "bbXingOnLine");
  w->Data.Ed.Floor.Line[0].resize(1);  // Y1's second bay as an axis of its own
  w->Data.Ed.Floor.GBW[0].resize(1);
  w->Data.Ed.Floor.RPlateSide[0].resize(1);
  w->Data.Ed.Floor.SlabSide[0].resize(1);
  FszFloor& g = w->Data.Ed.Floor;
  g.Line.push_back({FszLineRec{}});
  g.Line.back()[0].StartPoint = 1;
  g.Line.back()[0].EndPoint = 2;
  g.GBW.push_back({NewFszGbw()});
  g.GBW.back()[0].StColumn = g.GBW.back()[0].StColumnW = 1;
  g.GBW.back()[0].EdColumn = g.GBW.back()[0].EdColumnW = 2;
  g.LineName.push_back(GridName{});
  g.RPlateSide.emplace_back(1);
  g.SlabSide.emplace_back(1);
  const int32_t groups = g.GroupCount();
  ClickPlan(*w, At(*w, 3, 0));
  ClickPlan(*w, At(*w, 9, 0));
  ClickPlan(*w, At(*w, 9, 0), Qt::RightButton);
  test::ExpectFocus(Box(*w, "cbxStreetName"));
  EXPECT_TRUE(w->findChild<QLabel*>("lbInfo")->text().startsWith("Base St. = [ "));
  // Naming the street is a step of its own; the picks come back after it.
  EXPECT_EQ(Red(*w), "");
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter(QString::fromUtf8("通りA"));
  EXPECT_EQ(w->Data.Ed.InpMode, 11);
  EXPECT_EQ(Red(*w), "bbXingOnLine");
  EXPECT_EQ(g.GroupCount(), groups - 1);
  EXPECT_EQ(g.LineName[0].Text, "通りA");
  EXPECT_EQ(g.MemberNum(0), 2);
  w->close();
}

TEST_F(FszNetForm, TheSectionPaneShowsTheClickedAxis) {
  auto w = Open();
  Button(*w, "bbStreetName");
  // Not on the foundation floor.
  Button(*w, "bbStLineAdd");
  EXPECT_EQ(io.LastText(), "地下階及び基礎伏図の断面は現在のところ対応しておりません！");
  auto* pane = w->findChild<QWidget*>("pnFszVBottom");
  EXPECT_FALSE(pane->isVisible());
  QComboBox* floor = Box(*w, "cbFloor");
  floor->setFocus();
  QApplication::processEvents();
  test::ExpectFocus(floor);
  test::Press(Qt::Key_Up);
  ASSERT_EQ(w->Data.Ed.CurFloor, 2);
  w->Data.Ed.Floor.GBW[0][0].Name = "G1";
  w->Data.Ed.Floor.Column[0].Name = "C1";
  Button(*w, "bbStLineAdd");
  ASSERT_TRUE(pane->isVisible());
  ClickPlan(*w, (At(*w, 0, 0) + At(*w, 6, 0)) / 2);
  auto* box = w->findChild<TFszSectionBox*>("pbFszVBottomL");
  EXPECT_EQ(box->SectionAxis, 0);
  const QImage shot = box->grab().toImage();
  shot.save(QString::fromStdString((home.Path() / "section.png").string()));
  EXPECT_GT(shot.width(), 100);
  EXPECT_EQ(test::Listed(test::CutTexts(w.get())), "");
  w->close();
}

TEST_F(FszNetForm, TheCopyPanelCopiesTheFoundationOntoTheFirstFloor) {
  auto w = Open();
  w->Data.Ed.Floor.Column[0].Name = "F1";
  w->Data.Ed.Floor.GBW[0][0].Name = "FG1";
  QComboBox* floor = Box(*w, "cbFloor");
  floor->setFocus();
  QApplication::processEvents();
  test::Press(Qt::Key_Up);
  ASSERT_EQ(w->Data.Ed.CurFloor, 2);

  Button(*w, "bbFzDataCopy");
  auto* panel = w->findChild<QFrame*>("pnFzDataCopy");
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(w->findChild<QLabel*>("lbCurrentFLinCopy")->text(), "1F");
  auto* list = w->findChild<QListWidget*>("lbxFzDataCopy");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("  ×  1F"));
  EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("  ○  基礎"));
  test::ExpectFocus(list);
  test::Press(Qt::Key_Down);
  test::Press(Qt::Key_Down);
  ASSERT_TRUE(list->item(1)->isSelected());
  w->findChild<QPushButton*>("bbFzCopyExec")->click();
  EXPECT_EQ(w->Data.Ed.CurFloor, 2);
  EXPECT_EQ(w->Data.Ed.Floor.Column[0].Name, "C1");
  EXPECT_EQ(w->Data.Ed.Floor.GBW[0][0].Name, "G1");
  EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("  ○  1F"));
  w->findChild<QPushButton*>("bbFzCopyCancel")->click();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(test::Listed(test::CutTexts(w.get())), "");
  w->close();
}

TEST_F(FszNetForm, ThePrintFormCalibratesAndPrintsOneDocument) {
  FszEditor ed;
  ed.Project = FszProjectFromGlobals(work);
  ed.CurFloor = 2;
  GridModel g;
  LoadGridFile(work, g);
  ed.Grid = g;
  BuildFloorFromGrid(g, ed.Floor);
  std::vector<PrintJob> jobs;
  const PrintRunner keep = SetPrintRunner([&](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  {
    TFsz_Prt prt(ed, home.Path(), "試験");
    prt.show();
    QApplication::setActiveWindow(&prt);
    QApplication::processEvents();
    EXPECT_EQ(prt.windowTitle(), QString::fromUtf8("伏図印刷"));
    EXPECT_EQ(test::Listed(test::CutTexts(&prt)), "");
    auto* scale = prt.findChild<QLineEdit*>("edScale");
    EXPECT_EQ(scale->text(), "14.310");
    // A kind and its numbers exclude each other.
    auto* slab = prt.findChild<QCheckBox*>("cbFszPrtSlab");
    auto* slabNo = prt.findChild<QCheckBox*>("cbFszPrtSNum");
    test::Click(slab);
    test::Click(slabNo);
    EXPECT_FALSE(slab->isChecked());
    EXPECT_TRUE(slabNo->isChecked());
    test::Click(prt.findChild<QCheckBox*>("cbFszPrtBeam"));

    // The test page, then a measure of 0 is refused without a page.
    test::Click(prt.findChild<QPushButton*>("bbtb974"));
    ASSERT_EQ(jobs.size(), 1u);
    RecordingCanvas c(7016, 4961, 600);
    jobs[0].draw(c);
    EXPECT_GT(prt.Settings.CalibLength, 0);
    test::Click(scale);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    test::Type("0");
    io.Clear();
    test::Click(prt.findChild<QPushButton*>("BitBtn1"));
    EXPECT_EQ(io.LastText(), kMsgFszBadMeasure);
    EXPECT_EQ(jobs.size(), 1u);
    test::Click(scale);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    test::Type("17.54");
    test::Click(prt.findChild<QPushButton*>("BitBtn1"));
    EXPECT_EQ(jobs.size(), 2u);
    test::Click(prt.findChild<QPushButton*>("bbtb972"));
    ASSERT_EQ(jobs.size(), 3u);
    RecordingCanvas plan(7016, 4961, 600);
    jobs[2].draw(plan);
    EXPECT_EQ(plan.Pages(), 1);
    EXPECT_TRUE(plan.FindText(QString::fromUtf8("1F、梁、スラブ伏図")));
    prt.close();
  }
  SetPrintRunner(keep);
  const FszPrintSettings kept = LoadFszMesuring(home.Path());
  EXPECT_EQ(kept.MeasuredText, "17.54");
  EXPECT_TRUE(kept.Print[kPrtBeams]);
  EXPECT_FALSE(kept.Print[kPrtSlabs]);
  EXPECT_GT(kept.CalibLength, 0);
}

// On first use (no settings file, no test page yet) 印刷実行 prints the
// current floor at once; an emptied measure is printed as "14.310".
TEST_F(FszNetForm, ThePrintFormPrintsOnFirstUse) {
  FszEditor ed;
  ed.Project = FszProjectFromGlobals(work);
  ed.CurFloor = 2;
  GridModel g;
  LoadGridFile(work, g);
  ed.Grid = g;
  BuildFloorFromGrid(g, ed.Floor);
  std::vector<PrintJob> jobs;
  const PrintRunner keep = SetPrintRunner([&](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  {
    TFsz_Prt prt(ed, home.Path(), "試験");
    prt.show();
    QApplication::setActiveWindow(&prt);
    QApplication::processEvents();
    auto* scale = prt.findChild<QLineEdit*>("edScale");
    for (const char* typed : {"", "14.310"}) {
      io.Clear();
      jobs.clear();
      if (!*typed) {
        test::Click(scale);
        test::Press(Qt::Key_A, Qt::ControlModifier);
        test::Press(Qt::Key_Delete);
      }
      test::Click(prt.findChild<QPushButton*>("bbtb972"));
      EXPECT_TRUE(io.shown.empty()) << "typed " << typed << ": " << io.LastText();
      EXPECT_EQ(scale->text(), "14.310");
      ASSERT_EQ(jobs.size(), 1u) << typed;
      RecordingCanvas plan(7016, 4961, 600);
      jobs[0].draw(plan);
      EXPECT_EQ(plan.Pages(), 1);
      EXPECT_TRUE(plan.FindText(QString::fromUtf8("1F伏図"))) << typed;
    }
    EXPECT_EQ(prt.Settings.CalibLength, 0) << "no test page was printed";
    prt.close();
  }
  SetPrintRunner(keep);
}

}  // namespace
}  // namespace vorb
