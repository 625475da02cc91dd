// The grid-line editor driven as a user does: the span grid from the
// keyboard, lines and deletions with the mouse on the drawing, and closing,
// which writes Grid.vrb and seeds or keeps the framing plans.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QFrame>
#include <QImage>
#include <QTest>
#include <QScreen>
#include <cmath>

#include "common/Files.h"
#include "common/draw/WinColor.h"
#include "framing/FszFiles.h"
#include "framing/GridEdit.h"
#include "framing/draw/GridDraw.h"
#include "framing/forms/GridLine1.h"
#include "shell/Global.h"
#include "shell/SecondMenu.h"
#include "support/GridKeys.h"
#include "support/LayoutCheck.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

// Mouse and key events sent to a widget as the window system hands them on.
void SendMouse(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void MousePress(QWidget* w, Qt::MouseButton b, const QPoint& at) {
  SendMouse(w, QEvent::MouseButtonPress, at, b, b);
}
void MouseRelease(QWidget* w, Qt::MouseButton b, const QPoint& at) {
  SendMouse(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
}
void MouseClick(QWidget* w, Qt::MouseButton b, const QPoint& at) {
  MousePress(w, b, at);
  MouseRelease(w, b, at);
}
// A key of the keyboard: it goes to the focused control, which must be the
// box the step expects.
void KeyClick(QWidget* w, int key, const QString& text = QString()) {
  EXPECT_EQ(QApplication::focusWidget(), w) << "the focus is not on " << w->objectName().toStdString();
  if (!text.isEmpty()) test::Type(text);
  else test::Press(Qt::Key(key));
}

class GridLineForm : public ::testing::Test {
 protected:
  void SetUp() override {
    work = home.Sub("Tmp");
    G().FloorCount = 2;
  }

  std::unique_ptr<TGridLine> Open() {
    auto w = std::make_unique<TGridLine>(work, kStandardGridColor);
    w->show();
    QApplication::processEvents();
    Paint(*w);
    return w;
  }

  static void Paint(TGridLine& w) { w.DrawingBox()->grab(); }

  static QPushButton* Button(TGridLine& w, const char* name) {
    return w.findChild<QPushButton*>(name);
  }

  static void Click(TGridLine& w, const char* name) {
    Button(w, name)->click();
    Paint(w);
  }

  // Types text into the current span cell and presses Enter.
  static void Span(TGridLine& w, const QString& text) {
    test::TypeIntoCurrentCell(w.findChild<QTableWidget*>("sgrSpan"), text);
  }

  static QPoint PointAt(TGridLine& w, int32_t k) {
    Paint(w);
    const GridPoint& p = w.Data.Model.Points[static_cast<size_t>(k)];
    return QPoint(p.ScreenX, p.ScreenY);
  }

  static void Move(TGridLine& w, const QPoint& at, Qt::MouseButtons held = Qt::NoButton) {
    QWidget* box = w.DrawingBox();
    QMouseEvent e(QEvent::MouseMove, QPointF(at), box->mapToGlobal(QPointF(at)), Qt::NoButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(box, &e);
  }

  // Points at point k and clicks it.
  static void ClickPoint(TGridLine& w, int32_t k, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint at = PointAt(w, k);
    Move(w, at);
    MouseClick(w.DrawingBox(), button, at);
    Paint(w);
  }

  // The 3 × 2 base grid typed into the span grid: 6 and 7.5 m, 5 m.
  void TypeBaseGrid(TGridLine& w) {
    Click(w, "BitBtn1");
    io.answers.push_back(Answer::Ok);
    Span(w, "6");
    Span(w, "7.5");
    Span(w, "");
    Span(w, "5");
    Span(w, "");
  }

  // A saved 3 × 2 grid and an older framing plan of floor 1.
  void SeedProjectWithPlans() {
    GridModel m;
    ClearGridModel(m);
    ASSERT_TRUE(BuildBaseGrid(m, 3, 2, {6.0, 7.5}, {5.0}));
    SaveGridFile(work, m);
    test::WriteBytes(work / "Fsz1.vrb", "old plan");
  }

  // A saved 3 × 2 grid (no framing plans) with the given lines added
  // between points.
  void SeedGrid(const std::vector<std::pair<int32_t, int32_t>>& lines = {}) {
    GridLineData d;
    ClearGridData(d);
    ASSERT_TRUE(BuildBaseGrid(d.Model, 3, 2, {6.0, 7.5}, {5.0}));
    for (auto [a, b] : lines) ASSERT_TRUE(InsertStraightLine(d, a, b));
    SaveGridFile(work, d.Model);
  }

  // Points at the middle of the segment between points a and b and clicks.
  static void ClickBetween(TGridLine& w, int32_t a, int32_t b, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint at = (PointAt(w, a) + PointAt(w, b)) / 2;
    Move(w, at);
    MouseClick(w.DrawingBox(), button, at);
    Paint(w);
  }

  // Types into a box of the info panel, key by key, optionally with Enter.
  static void TypeBox(QLineEdit* box, const QString& text, bool enter = true) {
    EXPECT_EQ(QApplication::focusWidget(), box) << "the focus is not on " << box->objectName().toStdString();
    test::Press(Qt::Key_A, Qt::ControlModifier);
    test::Press(Qt::Key_Delete);
    test::Type(text);
    if (enter) test::Press(Qt::Key_Return);
  }

  GridModel Saved() {
    GridModel m;
    EXPECT_TRUE(LoadGridFile(work, m));
    return m;
  }

  std::vector<std::string> Questions() const {
    std::vector<std::string> q;
    for (const auto& s : io.shown)
      if (s.question) q.push_back(s.text);
    return q;
  }

  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work;
};

const std::string kAskReinit = "入力済みの伏図データを初期化しますか？";
const std::string kAskErase = "伏図のデータがすべて抹消されますが、実行してよろしいですか？";

TEST_F(GridLineForm, SpanGridAndMouseBuildTheGridAndCloseSeedsEveryFloor) {
  auto w = Open();
  TypeBaseGrid(*w);
  auto* grid = w->findChild<QTableWidget*>("sgrSpan");
  EXPECT_EQ(grid->item(0, 0)->text(), QString("X3通"));
  EXPECT_EQ(grid->item(1, 0)->text(), QString("Y2通"));
  EXPECT_EQ(grid->item(0, 2)->text(), QString("   7.500"));
  EXPECT_EQ(w->Data.Model.PointCount(), 6);
  EXPECT_EQ(w->Data.Model.LineCount(), 5);
  EXPECT_TRUE(w->Data.Model.BaseLinesDone);
  EXPECT_EQ(Questions(), std::vector<std::string>{kMsgEndBaseLines});
  EXPECT_EQ(grid->height(), 0);
  EXPECT_EQ(w->findChild<QLabel*>("lblXspn")->text(), QString("X=13.500m"));
  EXPECT_EQ(Button(*w, "BitBtn1")->text(), QString("再入力"));

  // A diagonal dragged from point 0 to point 5 cuts X2 in a new point.
  Click(*w, "BitBtn5");
  const QPoint from = PointAt(*w, 0), to = PointAt(*w, 5);
  Move(*w, from);
  MousePress(w->DrawingBox(), Qt::LeftButton, from);
  Move(*w, (from + to) / 2, Qt::LeftButton);
  EXPECT_TRUE(w->Data.RubberLine);
  Move(*w, to, Qt::LeftButton);
  MouseRelease(w->DrawingBox(), Qt::LeftButton, to);
  EXPECT_EQ(w->Data.Model.LineCount(), 6);
  EXPECT_EQ(w->Data.Model.PointCount(), 7);
  EXPECT_FALSE(w->Data.RubberLine);

  io.Clear();
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(Questions().empty());  // no framing plan yet: seeded silently
  const GridModel m = Saved();
  EXPECT_EQ(m.XLineCount, 3);
  EXPECT_EQ(m.YLineCount, 2);
  EXPECT_EQ(m.PointCount(), 7);
  EXPECT_EQ(m.LineCount(), 6);
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(ReadFileBytes(work / FszFileName(n)), BuildFramingPlanFiles(m).Fsz);
    EXPECT_TRUE(fs::exists(work / FszIronFileName(n)));
    EXPECT_TRUE(fs::exists(work / FszSRFileName(n)));
  }
}

// What the window shows (not a fresh rendering): the rulers' ticks stand
// at the lines of the drawing after the span grid closes and the drawing
// grows into its place.
TEST_F(GridLineForm, RulersStayInStepWithTheLinesWhenTheSpanGridCloses) {
  auto w = Open();
  TypeBaseGrid(*w);
  ASSERT_TRUE(w->Data.Model.BaseLinesDone);
  QTest::qWait(100);  // the repaints after the drawing grew
  const QImage shown = w->screen()->grabWindow(w->winId()).toImage();
  ASSERT_FALSE(shown.isNull());
  GridLineData d = w->Data;
  LayoutGrid(d, w->DrawingBox()->width(), w->DrawingBox()->height());
  auto* xRuler = w->findChild<QWidget*>("pbStreetX");
  auto* yRuler = w->findChild<QWidget*>("pbStreetY");
  const std::string tick = FromWinColor(kGridRulerColor).name().toStdString();
  const auto at = [&](QWidget* ruler, QPoint p) {
    return shown.pixelColor(ruler->mapTo(w.get(), p)).name().toStdString();
  };
  for (int32_t i = 0; i < d.Model.XLineCount; ++i) {
    const int x = d.Model.BaseNodes[static_cast<size_t>(i)].ScreenX + 1;
    EXPECT_EQ(at(xRuler, QPoint(x, 4)), tick) << "X" << i + 1 << " at " << x;
  }
  for (int32_t j = 0; j < d.Model.YLineCount; ++j) {
    const int y = d.Model.BaseNodes[static_cast<size_t>(j * d.Model.XLineCount)].ScreenY + 1;
    EXPECT_EQ(at(yRuler, QPoint(4, y)), tick) << "Y" << j + 1 << " at " << y;
  }
}

// The span grid shows every span and line count whole: a column widens to
// a span's text; the grid scrolls sideways through its columns.
TEST_F(GridLineForm, SpanGridShowsSpansAndLineCountsWhole) {
  auto w = Open();
  Click(*w, "BitBtn1");
  for (const char* span : {"6", "1234.567", "12.5", "7.25", "9", "10", "11", "8", "6.5"}) Span(*w, span);
  const auto cut = test::CutTexts(w.get(), {"sgrSpan"}, {"sgrSpan"});
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
}

TEST_F(GridLineForm, ExistingPlansAreReplacedOnlyAfterTwoYes) {
  struct Case {
    std::vector<Answer> answers;
    std::vector<std::string> asked;
    bool replaced;
  };
  const Case cases[] = {
      {{Answer::Yes, Answer::Yes}, {kAskReinit, kAskErase}, true},
      {{Answer::No}, {kAskReinit}, false},
      {{Answer::Yes, Answer::Cancel}, {kAskReinit, kAskErase}, false},
  };
  for (const Case& c : cases) {
    SeedProjectWithPlans();
    fs::remove(work / "Fsz2.vrb");
    auto w = Open();
    EXPECT_EQ(w->Data.Model.PointCount(), 6);
    io.Clear();
    io.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_TRUE(w->close());
    EXPECT_EQ(Questions(), c.asked);
    EXPECT_EQ(test::ReadBytes(work / "Fsz1.vrb") != "old plan", c.replaced);
    EXPECT_EQ(fs::exists(work / "Fsz2.vrb"), c.replaced);
    EXPECT_EQ(Saved().PointCount(), 6);  // the grid is saved either way
  }
}

TEST_F(GridLineForm, KeptPlansAfterPointDeletionAreReportedBeforeSaving) {
  SeedProjectWithPlans();
  const std::string before = test::ReadBytes(work / kGridFileName);
  auto w = Open();
  w->activateWindow();
  // Point and line delete on point 1 (X2 on Y1): its three segments go and
  // the later points move down one number.
  Click(*w, "BitBtn7");
  ClickPoint(*w, 1);
  EXPECT_EQ(w->Data.Model.Points[1].State, kPointMarked);
  ClickPoint(*w, 1, Qt::RightButton);
  EXPECT_EQ(w->Data.Model.PointCount(), 5);

  // Keeping the plans: the user is told and cancels; nothing is saved.
  io.Clear();
  io.answers = {Answer::No, Answer::Cancel};
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Questions(), (std::vector<std::string>{kAskReinit, kMsgPlansNoLongerMatch}));
  EXPECT_EQ(test::ReadBytes(work / kGridFileName), before);

  // Keeping them knowingly saves the grid and leaves the plans.
  io.Clear();
  io.answers = {Answer::No, Answer::Ok};
  EXPECT_TRUE(w->close());
  EXPECT_EQ(Saved().PointCount(), 5);
  EXPECT_EQ(test::ReadBytes(work / "Fsz1.vrb"), "old plan");

  // Re-initialising them needs no warning.
  auto again = Open();
  Click(*again, "BitBtn8");
  ClickPoint(*again, 1);  // a base-line end: refused
  ClickPoint(*again, 1, Qt::RightButton);
  EXPECT_EQ(again->Data.Model.PointCount(), 5);
  io.Clear();
  io.answers = {Answer::Yes, Answer::Yes};
  EXPECT_TRUE(again->close());
  EXPECT_EQ(Questions(), (std::vector<std::string>{kAskReinit, kAskErase}));
}

TEST_F(GridLineForm, ZoomClickKeepsThePointUnderThePointer) {
  SeedProjectWithPlans();
  auto w = Open();
  Click(*w, "BitBtn12");
  const QSize before = w->DrawingBox()->size();
  const QPoint at = PointAt(*w, 4);
  Move(*w, at);
  // A drag of 15 × 100 pixels still counts as a click.
  MousePress(w->DrawingBox(), Qt::LeftButton, at);
  Move(*w, at + QPoint(15, 100), Qt::LeftButton);
  MouseRelease(w->DrawingBox(), Qt::LeftButton, at + QPoint(15, 100));
  const QSize after = w->DrawingBox()->size();
  EXPECT_NEAR(after.width(), before.width() * 1.2, 1.0);
  EXPECT_NEAR(after.height(), before.height() * 1.2, 1.0);
  // Whole view again.
  Click(*w, "BitBtn13");
  EXPECT_EQ(w->DrawingBox()->size(), before);
  io.answers = {Answer::No};
  w->close();
}

TEST_F(GridLineForm, ModeButtonDiscardsHalfDrawnLine) {
  SeedProjectWithPlans();
  io.answers = {Answer::No};
  Open()->close();
  auto w = Open();
  EXPECT_EQ(w->EditMode(), kModeBaseLines);  // opened before in this run
  Click(*w, "BitBtn5");
  const QPoint from = PointAt(*w, 0);
  Move(*w, from);
  MousePress(w->DrawingBox(), Qt::LeftButton, from);
  Move(*w, from + QPoint(40, -40), Qt::LeftButton);
  EXPECT_TRUE(w->Data.FirstPointSet);
  Click(*w, "BitBtn9");
  EXPECT_FALSE(w->Data.FirstPointSet);
  EXPECT_FALSE(w->Data.RubberLine);
  EXPECT_EQ(w->EditMode(), kModeDeleteSegments);
  for (const GridPoint& p : w->Data.Model.Points) EXPECT_EQ(p.State, 0);
  io.answers = {Answer::No};
  w->close();
}

TEST_F(GridLineForm, OffsetBoxesAddAPointThatCannotBeMoved) {
  SeedProjectWithPlans();
  auto w = Open();
  // Mode 3: pick point 4, type the offsets and confirm with Enter.
  Click(*w, "BitBtn4");
  ClickPoint(*w, 4);
  auto* dx = w->findChild<QLineEdit*>("edLocalX");
  auto* dy = w->findChild<QLineEdit*>("edLocalY");
  EXPECT_EQ(dx->accessibleName(), QString("←X→"));
  KeyClick(dx, 0, "1.5");  // typed over the shown offset
  KeyClick(dx, Qt::Key_Return);
  KeyClick(dy, 0, "-2");
  KeyClick(dy, Qt::Key_Return);
  ASSERT_EQ(w->Data.Model.PointCount(), 7);
  EXPECT_FLOAT_EQ(w->Data.Model.Pos(6).x, 7.5f);
  EXPECT_FLOAT_EQ(w->Data.Model.Pos(6).y, 3.0f);

  // Mode 2 refuses the added point and moves a base point by its boxes.
  Click(*w, "BitBtn2");
  io.Clear();
  ClickPoint(*w, 6);
  EXPECT_EQ(io.LastText(), kMsgAddedPointNotMovable);
  ClickPoint(*w, 5);
  auto* mx = w->findChild<QLineEdit*>("edXingMoveX");
  auto* my = w->findChild<QLineEdit*>("edXingMoveY");
  EXPECT_EQ(mx->text(), QString("0.000"));
  KeyClick(mx, 0, "0.25");  // typed over "0.000"
  KeyClick(mx, Qt::Key_Down);
  KeyClick(my, Qt::Key_Backspace);  // its whole text selected on entry
  KeyClick(my, Qt::Key_Return);
  EXPECT_FLOAT_EQ(w->Data.Model.Points[5].DX, 0.25f);
  EXPECT_FLOAT_EQ(w->Data.Model.Points[5].DY, 0.0f);
  EXPECT_EQ(my->text(), QString("0"));
  io.answers = {Answer::No};
  w->close();
}

TEST_F(GridLineForm, ZeroSpanKeepsTheCursorInItsCell) {
  auto w = Open();
  Click(*w, "BitBtn1");
  auto* grid = w->findChild<QTableWidget*>("sgrSpan");
  Span(*w, "0");
  EXPECT_EQ(grid->currentRow(), 0);
  EXPECT_EQ(grid->currentColumn(), 1);
  EXPECT_EQ(grid->item(0, 1)->text().trimmed(), QString("0"));
  io.answers = {Answer::Ok};
  w->close();
}

TEST_F(GridLineForm, ArcFromTwoPointsRiseSideFlipAndInsert) {
  SeedGrid();
  auto w = Open();
  GridLineData& d = w->Data;
  ASSERT_FLOAT_EQ(d.Model.Pos(3).x, 0.0f);
  ASSERT_FLOAT_EQ(d.Model.Pos(3).y, 5.0f);
  Click(*w, "BitBtn6");
  EXPECT_EQ(w->EditMode(), kModeAddArc);

  // Released on the point it started from: a full circle is refused.
  io.Clear();
  ClickPoint(*w, 0);
  EXPECT_EQ(io.LastText(), kMsgFullCircle);
  EXPECT_EQ(d.ArcPhase, 0);
  // Pressed and released off every point: both ends are missing.
  io.Clear();
  const QPoint empty = (PointAt(*w, 0) + PointAt(*w, 4)) / 2;
  Move(*w, empty);
  MouseClick(w->DrawingBox(), Qt::LeftButton, empty);
  EXPECT_EQ(io.LastText(), kMsgFullCircle);
  EXPECT_EQ(d.ArcPhase, 0);

  // Pressed on X1-Y1, released on X1-Y2: the rise box opens.
  const QPoint from = PointAt(*w, 0), to = PointAt(*w, 3);
  Move(*w, from);
  MousePress(w->DrawingBox(), Qt::LeftButton, from);
  Move(*w, (from + to) / 2, Qt::LeftButton);
  EXPECT_TRUE(d.RubberLine);
  Move(*w, to, Qt::LeftButton);
  MouseRelease(w->DrawingBox(), Qt::LeftButton, to);
  auto* rise = w->findChild<QLineEdit*>("edLocalR");
  EXPECT_EQ(rise->accessibleName(), QString("R出面長"));
  EXPECT_TRUE(rise->hasFocus());
  EXPECT_EQ(d.FirstPoint, 0);
  EXPECT_EQ(d.SecondPoint, 3);
  EXPECT_FALSE(d.ArcReady);

  // No rise yet: the right click asks for it; a rise of 0.05 makes no circle.
  const QPoint aside = from + QPoint(-60, 30);
  rise->clear();
  io.Clear();
  MouseClick(w->DrawingBox(), Qt::RightButton, aside);
  EXPECT_EQ(io.LastText(), kMsgEnterRise);
  TypeBox(rise, "0.05");
  EXPECT_EQ(io.LastText(), kMsgNoCircle);
  EXPECT_FALSE(d.HasArcPreview);

  // Rise 1: the preview bulges to one side; a left click shows the other.
  TypeBox(rise, "1");
  ASSERT_TRUE(d.HasArcPreview);
  EXPECT_TRUE(d.ArcReady);
  const float side1 = d.ArcPreview.MidX;
  EXPECT_NEAR(std::fabs(side1), 1.0f, 1e-3f);
  Paint(*w);
  Move(*w, aside);
  MouseClick(w->DrawingBox(), Qt::LeftButton, aside);
  EXPECT_NEAR(d.ArcPreview.MidX, -side1, 1e-3f);
  EXPECT_EQ(d.Model.LineCount(), 5);

  // The right click inserts the arc shown as a line of its own.
  MouseClick(w->DrawingBox(), Qt::RightButton, aside);
  EXPECT_FALSE(d.HasArcPreview);
  EXPECT_EQ(d.ArcPhase, 0);
  ASSERT_EQ(d.Model.LineCount(), 6);
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());

  EXPECT_TRUE(w->close());
  const GridModel m = Saved();
  ASSERT_EQ(m.LineCount(), 6);
  const auto& segs = m.Lines[5].Segments;
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].Kind, kSegArc);
  EXPECT_EQ(std::min(segs[0].StartPoint, segs[0].EndPoint), 0);
  EXPECT_EQ(std::max(segs[0].StartPoint, segs[0].EndPoint), 3);
  EXPECT_FLOAT_EQ(segs[0].Rise, 1.0f);
  EXPECT_NEAR(segs[0].MidX, -side1, 1e-3f);
  EXPECT_NEAR(segs[0].MidY, 2.5f, 1e-3f);
}

TEST_F(GridLineForm, StreetsAreMergedWithTheRightClickAndNamedWithEnter) {
  // Two diagonals meeting at X2-Y2: 0 -> 4 and 4 -> 2.
  SeedGrid({{0, 4}, {4, 2}});
  auto w = Open();
  GridLineData& d = w->Data;
  ASSERT_EQ(d.Model.LineCount(), 7);
  Click(*w, "BitBtn10");
  EXPECT_EQ(w->EditMode(), kModeStreet);

  // Nothing chosen yet.
  io.Clear();
  MouseClick(w->DrawingBox(), Qt::RightButton, PointAt(*w, 4) + QPoint(30, 30));
  EXPECT_EQ(io.LastText(), kMsgNoStreetChosen);

  ClickBetween(*w, 0, 4);
  EXPECT_EQ(d.HoverLine, 5);
  EXPECT_EQ(w->findChild<QLabel*>("pnInfoMsg1")->text(), QString("統 合  ［左ﾏｳｽ］"));
  EXPECT_EQ(w->findChild<QLabel*>("pnInfoMsg2")->text(), QString("決   定  ［右ﾏｳｽ］"));
  ClickBetween(*w, 4, 2);
  ASSERT_EQ(d.Chain.Entries.size(), 2u);
  ClickBetween(*w, 4, 2, Qt::RightButton);
  EXPECT_EQ(w->EditMode(), kModeStreetName);
  auto* name = w->findChild<QLineEdit*>("edStreetName");
  EXPECT_TRUE(name->hasFocus());
  EXPECT_EQ(name->text(), QString());  // the line clicked first has no name
  // The right click merges the chain under the name typed (6 bytes kept).
  TypeBox(name, "ST12345", false);
  MouseClick(w->DrawingBox(), Qt::RightButton, PointAt(*w, 4) + QPoint(30, 30));
  EXPECT_EQ(w->EditMode(), kModeStreet);
  ASSERT_EQ(d.Model.LineCount(), 6);
  EXPECT_EQ(d.Model.Lines[5].Name.Text, "ST1234");

  // A chain of the street and X1, which it continues backwards; Enter in the
  // name box names only the line last under the pointer and merges nothing.
  ClickBetween(*w, 0, 4);
  ClickBetween(*w, 0, 3);
  ASSERT_EQ(d.Chain.Entries.size(), 2u);
  ClickBetween(*w, 0, 3, Qt::RightButton);
  EXPECT_EQ(name->text(), QString("ST1234"));
  Move(*w, PointAt(*w, 2));  // the hover is locked while the name is typed
  TypeBox(name, "N1");
  EXPECT_EQ(w->EditMode(), kModeStreet);
  EXPECT_TRUE(d.Chain.Entries.empty());
  EXPECT_EQ(d.Model.LineCount(), 6);

  EXPECT_TRUE(w->close());
  const GridModel m = Saved();
  ASSERT_EQ(m.LineCount(), 6);
  EXPECT_EQ(m.Lines[2].Name.Text, "N1");
  EXPECT_EQ(m.Lines[2].Segments.size(), 1u);
  EXPECT_EQ(m.Lines[5].Name.Text, "ST1234");
  ASSERT_EQ(m.Lines[5].Segments.size(), 2u);
  EXPECT_EQ(m.Lines[5].Segments[0].StartPoint, 0);
  EXPECT_EQ(m.Lines[5].Segments[0].EndPoint, 4);
  EXPECT_EQ(m.Lines[5].Segments[1].StartPoint, 4);
  EXPECT_EQ(m.Lines[5].Segments[1].EndPoint, 2);
}

TEST_F(GridLineForm, EscInABoxReturnsToTheModesStart) {
  SeedGrid();
  auto w = Open();
  GridLineData& d = w->Data;
  struct Case {
    const char* button;
    const char* box;
  };
  for (const Case& c : {Case{"BitBtn2", "edXingMoveX"}, Case{"BitBtn4", "edLocalX"}}) {
    SCOPED_TRACE(c.box);
    Click(*w, c.button);
    ClickPoint(*w, 4);
    auto* box = w->findChild<QLineEdit*>(c.box);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(d.Model.Points[4].State, kPointMarked);
    TypeBox(box, "2", false);
    KeyClick(box, Qt::Key_Escape);
    EXPECT_EQ(d.Model.Points[4].State, kPointPlain);
    EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
    EXPECT_TRUE(w->isVisible());
  }
  EXPECT_EQ(d.Model.PointCount(), 6);
  EXPECT_FLOAT_EQ(d.Model.Points[4].DX, 0.0f);
  // Esc outside the boxes neither closes nor saves the editor.
  test::Press(Qt::Key_Escape);  // on whatever control has the focus now
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->close());
}

}  // namespace
}  // namespace vorb
