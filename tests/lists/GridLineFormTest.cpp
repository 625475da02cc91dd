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

#include "common/Files.h"
#include "lists/GridEdit.h"
#include "lists/forms/GridLine1.h"
#include "shell/Global.h"
#include "shell/SecondMenu.h"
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
void KeyClick(QWidget* w, int key, const QString& text = QString()) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &up);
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

  // Types text into the current span cell, as keys through its cell editor
  // (always shown on the current cell), and presses Enter.
  static void Span(TGridLine& w, const QString& text) {
    auto* grid = w.findChild<QTableWidget*>("sgrSpan");
    auto openEditor = [grid]() -> QLineEdit* {
      for (QLineEdit* e : grid->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
      return nullptr;
    };
    QString rest = text;
    QLineEdit* editor = openEditor();
    if (!editor && !rest.isEmpty()) {
      KeyClick(grid, rest.at(0).unicode(), rest.left(1));
      rest = rest.mid(1);
      editor = openEditor();
    }
    if (!editor) {
      KeyClick(grid, Qt::Key_Return);
      return;
    }
    for (qsizetype i = 0; i < rest.size(); ++i) KeyClick(editor, rest.at(i).unicode(), rest.mid(i, 1));
    KeyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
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
  dx->setText("1.5");
  KeyClick(dx, Qt::Key_Return);
  dy->setText("-2");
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
  mx->setText("0.25");
  KeyClick(mx, Qt::Key_Down);
  my->setText("");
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

}  // namespace
}  // namespace vorb
