// 意匠部材's secondary-wall work with the finishing engine: 削除 picks the
// secondary wall under the pointer, 削除実行 asks about the rooms along it,
// drops them and traces the floor's other rooms again with their data; the
// wall left loose waits on the glue list, and under 接着 its ends are
// toggled with the mouse and glued with 接着実行.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QImage>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "finishing/FiniEngine.h"
#include "finishing/FiniFixture.h"
#include "plan/PlanEditorWindow.h"
#include "plan/PlanFixture.h"
#include "plan/forms/PlanEditorLaunch.h"
#include "plan/model/PlanView.h"
#include "plan/rooms/SecondWallDelete.h"
#include "plan/rooms/WallTypeReplace.h"

namespace vorb::test {
namespace {

// Floor 2: the room (0, 0)–(5, 4) with the secondary wall S standing at
// x 2.45 … 2.55 and the secondary wall T butting into S's right face at
// y 1.95 … 2.05 (axis (2.55, 2) to (4, 2), free at its far end); a second
// box 10 m to the right.
void WriteFloor(PlanProject& p) {
  PlanFloor f;
  FourWallsOn(f, {2.45f, 2.55f}, {2.45f, 2.55f});
  const int32_t s = AddMember(f, 5, "*LGS100", {{2.45f, 0}, {2.55f, 0}, {2.55f, 1.95f}, {2.55f, 2.05f}, {2.55f, 4}, {2.45f, 4}});
  const int32_t t = AddMember(f, 5, "*LGS100", {{2.55f, 1.95f}, {4, 1.95f}, {4, 2.05f}, {2.55f, 2.05f}});
  CpxPlanObject& so = f.PlanObjects[static_cast<size_t>(s)];
  so.Source = 8;
  f.OutlineVertices[static_cast<size_t>(so.OutlineFirst + 2)].VertexFlag = 0;  // where T meets S
  f.OutlineVertices[static_cast<size_t>(so.OutlineFirst + 3)].VertexFlag = 0;
  CpxPlanObject& to = f.PlanObjects[static_cast<size_t>(t)];
  to.Source = 9;
  to.RunCount = 1;
  to.Links = {s, 0, kPlanNone, 1};
  PlanFloor box;
  FourWallsOn(box);
  for (const CpxPlanObject& o : box.PlanObjects) {
    Pts pts;
    for (int32_t k = o.OutlineFirst; k < o.OutlineEnd; ++k)
      pts.push_back({box.OutlineVertices[static_cast<size_t>(k)].X + 10, box.OutlineVertices[static_cast<size_t>(k)].Y});
    AddMember(f, o.Kind, o.Name, pts);
  }
  p.Write("ComplexFini1.vrb", std::vector<CpxPlanObject>{});
  p.Write("ComplexFini2.vrb", f.PlanObjects);
  p.Write("ComplexFiniPt2.vrb", f.OutlineVertices);
  p.Write(CpxPointFileName(2), std::vector<CpxPoint>{Point(2.55f, 2), Point(4, 2)});
  CpxNode axis;  // T's axis
  axis.Kind = 5;
  axis.Line = 9;
  axis.StartPoint = 0;
  axis.EndPoint = 1;
  p.Write(CpxNodeFileName(2), std::vector<CpxNode>{axis});
}

void Pointer(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
  const QPointF local(at);
  QMouseEvent e(type, local, box->mapToGlobal(local), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                Qt::NoModifier);
  QApplication::sendEvent(box, &e);
}

struct WallWork {
  PlanEditorWindow win;
  WallWork() {
    WriteFloor(win.p);
    win.Open(2, {"", "基礎", "1F"});
    SetPlanEditorEngine(win.w.get(), std::make_unique<FiniEngine>());
    win.w->resize(1280, 960);
    win.w->show();
    QApplication::processEvents();
    // Two rooms: left of S, and in the second box.
    QTest::mouseClick(win.Find<QPushButton>("Button5"), Qt::LeftButton);
    Click(1.2f, 3);
    Click(12.5f, 2);
    QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);
    QTest::mouseClick(win.Find<QPushButton>("Button11"), Qt::LeftButton);
  }
  PlanModel& M() { return win.w->Model(); }
  QPoint At(float x, float y) { return {PlanScreenX(M().View, x), PlanScreenY(M().View, y)}; }
  void Move(float x, float y) {
    QWidget* box = win.Find<QWidget>("PaintBox1");
    Pointer(box, QEvent::MouseMove, At(x, y) + QPoint(1, 1));
    Pointer(box, QEvent::MouseMove, At(x, y));
  }
  void Click(float x, float y) {
    QWidget* box = win.Find<QWidget>("PaintBox1");
    Move(x, y);
    Pointer(box, QEvent::MouseButtonPress, At(x, y), Qt::LeftButton);
    Pointer(box, QEvent::MouseButtonRelease, At(x, y), Qt::LeftButton);
  }
  void Choose(const char* operation) {
    for (QAbstractButton* b : win.Find("RadioGroup5ms")->findChildren<QAbstractButton*>())
      if (b->text() == QString::fromUtf8(operation)) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
  }
  std::vector<std::string> RoomNames() {
    std::vector<std::string> out;
    for (const CpxRoom& r : ReadRoomList<CpxRoom>(M().Floor(2), kFiniRooms)) out.push_back(r.Name);
    return out;
  }
  std::string Notation() { return M().GlueNeeded.empty() ? "" : M().GlueNeeded[0].Notation; }
};

TEST(SecondWallDeleteForm, RefusingTheQuestionKeepsThePlanAndTakesTheMarksBack) {
  WallWork w;
  ASSERT_EQ(w.RoomNames(), (std::vector<std::string>{"No.1_", "No.2_"}));
  const size_t objects = w.M().Cur().PlanObjects.size();
  w.Choose("削除");
  ASSERT_EQ(w.M().PlanWorkMode, 9999);
  w.Click(2.5f, 3);
  EXPECT_EQ(w.M().Cur().PlanObjects[4].Flag, -1) << "S marked";
  w.Click(2.5f, 3);
  EXPECT_EQ(w.M().Cur().PlanObjects[4].Flag, 0) << "a second click takes the mark back";
  w.Click(2.5f, 3);
  w.win.p.io.answers.push_back(Answer::No);
  QTest::mouseClick(w.win.Find<QPushButton>("BitBtn3"), Qt::LeftButton);
  ASSERT_EQ(w.win.p.io.Texts().size(), 1u);
  EXPECT_EQ(w.win.p.io.Texts()[0], std::string(kDeleteWallsQuestion1) + "\r\n" + kDeleteWallsQuestion2 + "\r\n\r\n[No.1_]");
  EXPECT_EQ(w.M().Cur().PlanObjects.size(), objects);
  for (const CpxPlanObject& o : w.M().Cur().PlanObjects) EXPECT_EQ(o.Flag, 0);
  EXPECT_EQ(w.RoomNames(), (std::vector<std::string>{"No.1_", "No.2_"}));
}

// The plan as it shows while the deletion is asked, and after.
TEST(SecondWallDeleteForm, WhileAskedTheMarkedWallIsCyanAndTheRoomsItDropsAreNamedInRed) {
  struct Case {
    Answer answer;
    size_t roomsAfter;
  };
  for (const Case& c : {Case{Answer::No, 2}, Case{Answer::Yes, 1}}) {
    SCOPED_TRACE(c.answer == Answer::Yes ? "yes" : "no");
    WallWork w;
    const CpxRoom dropped = ReadRoomList<CpxRoom>(w.M().Floor(2), kFiniRooms).at(0);
    const CpxRoom kept = ReadRoomList<CpxRoom>(w.M().Floor(2), kFiniRooms).at(1);
    w.Choose("削除");
    w.Click(2.5f, 3);
    w.Move(1.0f, 1.0f);  // the pointer off the wall: no hover outline
    QWidget* box = w.win.Find<QWidget>("PaintBox1");
    // The plan grabbed while asked, with the points of the wall S, of the
    // wall beside the room and of both rooms' inner points as they showed.
    const auto inner = [&](const CpxRoom& r) { return w.At(r.InnerX / 1000.0f, r.InnerY / 1000.0f); };
    QImage asked;
    QPoint wall, beside, droppedAt, keptAt;
    w.win.p.io.whileAsked = [&](const std::string&) {
      if (!asked.isNull()) return;
      asked = box->grab().toImage();
      wall = w.At(2.5f, 3), beside = w.At(-0.1f, 3), droppedAt = inner(dropped), keptAt = inner(kept);
    };
    auto* bar = w.win.Find<QProgressBar>("ProgressBar8");
    std::vector<int> progress;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { progress.push_back(v); });
    w.win.p.io.answers.push_back(c.answer);
    QTest::mouseClick(w.win.Find<QPushButton>("BitBtn3"), Qt::LeftButton);
    ASSERT_FALSE(asked.isNull());
    const QColor cyan(0, 255, 255), red(255, 0, 0);
    // S (x 2.45 … 2.55) filled cyan; the wall beside the room is not.
    EXPECT_EQ(asked.pixelColor(wall), cyan);
    EXPECT_NE(asked.pixelColor(beside), cyan);
    // The dropped room's name white on red at its inner point, over the
    // plan's own room name; the kept room's name as it is.
    // The pixels of the label box below and right of a point.
    const auto count = [](const QImage& image, QPoint at, const QColor& colour) {
      int n = 0;
      for (int px = 0; px < 20; ++px)
        for (int py = 0; py < 10; ++py) n += image.pixelColor(at + QPoint(px, py)) == colour ? 1 : 0;
      return n;
    };
    EXPECT_GT(count(asked, droppedAt, red), 100) << "the ground red";
    EXPECT_GT(count(asked, droppedAt, Qt::white), 0) << "the name written white";
    EXPECT_EQ(count(asked, keptAt, red), 0);
    EXPECT_EQ(w.RoomNames().size(), c.roomsAfter);
    // Re-tracing the one kept room runs ProgressBar8 in 削除実行's place.
    if (c.answer == Answer::Yes) {
      EXPECT_EQ(progress, (std::vector<int>{0, 1}));
    } else {
      EXPECT_TRUE(progress.empty());
    }
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(w.win.Find<QPushButton>("BitBtn3")->isVisible());
    // Once answered the names are gone from the plan.
    box->repaint();
    const QImage after = box->grab().toImage();
    if (c.answer == Answer::No) {
      EXPECT_EQ(count(after, droppedAt, red), 0);
      EXPECT_NE(after.pixelColor(wall), cyan) << "the marks taken back";
    }
  }
}

TEST(SecondWallDeleteForm, DeletedTheRoomsAreTracedAgainAndTheLooseWallIsGlued) {
  WallWork w;
  const size_t objects = w.M().Cur().PlanObjects.size();
  w.Choose("削除");
  w.Click(2.5f, 3);
  w.win.p.io.answers.push_back(Answer::Yes);
  QTest::mouseClick(w.win.Find<QPushButton>("BitBtn3"), Qt::LeftButton);
  EXPECT_EQ(w.M().Cur().PlanObjects.size(), objects - 1);
  // The room along S is gone; the other keeps its name under index 0.
  EXPECT_EQ(w.RoomNames(), std::vector<std::string>{"No.2_"});
  auto* glue = w.win.Find<QCheckBox>("CheckBox68");
  EXPECT_EQ(glue->text(), QStringLiteral("接着必要壁[1]"));
  ASSERT_EQ(w.M().GlueNeeded.size(), 1u);
  EXPECT_EQ(w.M().GlueNeeded[0].Wall, 4) << "T, one place down";

  // 接着: T's ends are shown; its loose start end is toggled by clicks.
  w.Choose("接着");
  EXPECT_TRUE(glue->isChecked());
  ASSERT_EQ(w.M().PlanFiniSubMode, 56);
  const std::string start = w.Notation();
  ASSERT_FALSE(start.empty());
  EXPECT_NE(start.find('-'), std::string::npos);
  w.Click(2.55f, 2.0f);
  EXPECT_NE(w.Notation().find('*'), std::string::npos) << w.Notation();
  w.Click(2.55f, 2.0f);
  EXPECT_EQ(w.Notation(), start);
  // 接着実行: both ends reach the faces beyond them; the list is empty.
  QTest::mouseClick(w.win.Find<QPushButton>("BitBtn3"), Qt::LeftButton);
  EXPECT_TRUE(w.M().GlueNeeded.empty());
  EXPECT_EQ(glue->text(), QStringLiteral("接着必要壁"));
  const PlanFloor& fl = w.M().Cur();
  const CpxPlanObject& glued = fl.PlanObjects.back();
  float lo = 99, hi = -99;
  for (int32_t k = glued.OutlineFirst; k < glued.OutlineEnd; ++k)
    lo = std::min(lo, fl.OutlineVertices[static_cast<size_t>(k)].X), hi = std::max(hi, fl.OutlineVertices[static_cast<size_t>(k)].X);
  EXPECT_NEAR(lo, 0, 1e-3);
  EXPECT_NEAR(hi, 5, 1e-3);
}


// 置換 marks S with a click and 置換実行 offers the chosen type GB100 of
// S's width: No keeps its name, Yes names it so (T, not marked, keeps its
// own), and either way the marks are gone.
TEST(SecondWallDeleteForm, ReplaceNamesTheMarkedWallsOfTheChosenWidthAfterAsking) {
  for (Answer answer : {Answer::No, Answer::Yes}) {
    WallWork w;
    SteelMemberRec gb;
    gb.WallType = 1;
    gb.Kind = 5;
    gb.Name = "GB100";
    gb.Size = {0.1f, 4, 0};
    w.M().Cur().MemberTypes = {gb};
    // The work started anew lists the type.
    QTest::mouseClick(w.win.Find<QPushButton>("Button3"), Qt::LeftButton);
    QTest::mouseClick(w.win.Find<QPushButton>("Button11"), Qt::LeftButton);
    w.Choose("置換");
    ASSERT_EQ(w.win.Find<QPushButton>("BitBtn3")->text(), QStringLiteral("置換実行"));
    w.Click(2.5f, 3);
    ASSERT_EQ(w.M().Cur().PlanObjects[4].Flag, -1) << "S marked";
    QListWidget* list = w.win.Find<QListWidget>("ListBox1ms");
    const auto found = list->findItems(QStringLiteral("*GB100["), Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found[0]).center());
    w.win.p.io.answers.push_back(answer);
    QTest::mouseClick(w.win.Find<QPushButton>("BitBtn3"), Qt::LeftButton);
    EXPECT_EQ(w.win.p.io.LastText(), ReplaceWallTypeQuestion({"*GB100", "100"}));
    EXPECT_EQ(w.M().Cur().PlanObjects[4].Name, answer == Answer::Yes ? "*GB100" : "*LGS100");
    EXPECT_EQ(w.M().Cur().PlanObjects[5].Name, "*LGS100");
    for (const CpxPlanObject& o : w.M().Cur().PlanObjects) EXPECT_EQ(o.Flag, 0);
  }
}

}  // namespace
}  // namespace vorb::test
