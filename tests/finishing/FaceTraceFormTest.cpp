// 全部屋の入力状況 of 意匠部材's secondary-wall panel with the finishing
// engine: ticked, a click beside a column traces the room along the faces
// of the column and the walls, the room is made (then found again), listed
// in ListBox1ms and shown unfolded in the section box below the plan.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "finishing/FiniEngine.h"
#include "finishing/FiniFixture.h"
#include "plan/PlanEditorWindow.h"
#include "plan/PlanFixture.h"
#include "plan/forms/PlanEditorLaunch.h"
#include "plan/model/PlanView.h"
#include "shell/Global.h"

namespace vorb::test {
namespace {

// Floor 2: the room (0, 0)–(5, 4) walled 0.2 thick, a 0.4 m column in its
// lower-left corner, the right wall a secondary wall "SW1".
void WriteFloor(PlanProject& p) {
  PlanFloor f;
  const float t = 0.2f, W = 5, H = 4, c = 0.4f;
  AddMember(f, 5, "W1", {{-t, -t}, {W + t, -t}, {W + t, 0}, {W, 0}, {c, 0}, {0, 0}, {-t, 0}});
  AddMember(f, 5, "W1", {{-t, 0}, {0, 0}, {0, c}, {0, H}, {-t, H}});
  AddMember(f, 5, "SW1", {{W, 0}, {W + t, 0}, {W + t, H}, {W, H}});
  AddMember(f, 5, "W1", {{-t, H}, {0, H}, {W, H}, {W + t, H}, {W + t, H + t}, {-t, H + t}});
  AddMember(f, 1, "C1", {{0, 0}, {c, 0}, {c, c}, {0, c}});
  p.Write("ComplexFini1.vrb", std::vector<CpxPlanObject>{});
  p.Write("ComplexFini2.vrb", f.PlanObjects);
  p.Write("ComplexFiniPt2.vrb", f.OutlineVertices);
}

void Pointer(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
  const QPointF local(at);
  QMouseEvent e(type, local, box->mapToGlobal(local), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                Qt::NoModifier);
  QApplication::sendEvent(box, &e);
}

struct FaceTraceWindow {
  float keptStorey;
  PlanEditorWindow win;
  FaceTraceWindow() : keptStorey(G().BukkenHeader.StoreyHeight[2]) {
    G().BukkenHeader.StoreyHeight[2] = 3.0f;
    WriteFloor(win.p);
    win.Open(2, {"", "基礎", "1F"});
    SetPlanEditorEngine(win.w.get(), std::make_unique<FiniEngine>());
    win.w->resize(1280, 960);
    win.w->show();
    QApplication::processEvents();
    QTest::mouseClick(win.Find<QPushButton>("Button11"), Qt::LeftButton);
  }
  ~FaceTraceWindow() { G().BukkenHeader.StoreyHeight[2] = keptStorey; }
  PlanModel& M() { return win.w->Model(); }
  FiniEngine& Engine() { return static_cast<FiniEngine&>(win.w->Finishing().E()); }
  QPoint At(float x, float y) { return {PlanScreenX(M().View, x), PlanScreenY(M().View, y)}; }
  void Click(float x, float y) {
    QWidget* box = win.Find<QWidget>("PaintBox1");
    Pointer(box, QEvent::MouseMove, At(x, y));
    Pointer(box, QEvent::MouseButtonPress, At(x, y), Qt::LeftButton);
    Pointer(box, QEvent::MouseButtonRelease, At(x, y), Qt::LeftButton);
  }
  void Tick(const char* name) {
    auto* b = win.Find<QCheckBox>(name);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
  }
  std::vector<CpxRoom> Rooms() { return ReadRoomList<CpxRoom>(M().Floor(2), kFiniRooms); }
};

TEST(FaceTraceForm, ATracedRoomIsMadeOnceListedAndUnfoldedBelowThePlan) {
  FaceTraceWindow w;
  auto* rooms = w.win.Find<QListWidget>("ListBox1ms");
  w.Tick("CheckBox1ms");
  ASSERT_EQ(w.M().PlanWorkMode, 20);
  EXPECT_EQ(w.M().PlanFiniSubMode, 0);
  EXPECT_EQ(rooms->count(), 0) << "no room yet";

  // Beside the column: the trace runs round its two faces and the walls.
  w.Click(1.0f, 0.2f);
  ASSERT_EQ(w.Rooms().size(), 1u);
  EXPECT_EQ(w.Rooms()[0].Name, "No.1_");
  ASSERT_EQ(rooms->count(), 1);
  EXPECT_EQ(rooms->currentRow(), 0);
  EXPECT_EQ(rooms->item(0)->text(), QStringLiteral("No.1_"));
  // The room naming panel's room list (the openings mode has a ListBox1 too).
  auto* named = w.win.Find<QWidget>("Panel73fini")->findChild<QListWidget*>(QStringLiteral("ListBox1"));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->currentRow(), 0);
  EXPECT_EQ(w.win.Find<QLineEdit>("Edit21")->text(), QStringLiteral("No.1_"));
  const RoomElevation& e = w.Engine().Elevation();
  ASSERT_EQ(e.Blocks.size(), 6u);
  EXPECT_NEAR(e.Length, 18.0f, 1e-4f);
  EXPECT_EQ(e.Height, 3.0f);

  // The section box shows the faces: the secondary wall's in its green,
  // the others in their greys.
  QWidget* section = w.win.Find<QWidget>("PaintBox2");
  const QImage shot = section->grab().toImage();
  const auto centre = [&e](const ElevationBlock& b) {
    const double k = e.Scale * 1000.0;
    return QPoint(e.OriginX + static_cast<int>((b.Points[0].x + b.Points[2].x) / 2 * k),
                  e.OriginY + static_cast<int>(1.5 * k));
  };
  int secondary = 0;
  for (const ElevationBlock& b : e.Blocks) {
    const QColor want = b.Kind == kFaceAgainstSecondaryWall ? QColor(0xB8, 0xDC, 0xC8)
                        : b.Kind == 1                      ? QColor(0xEF, 0xEF, 0xEF)
                                                           : QColor(0xFA, 0xFA, 0xFA);
    EXPECT_EQ(shot.pixelColor(centre(b)), want) << "face of member " << b.Object;
    secondary += b.Kind == kFaceAgainstSecondaryWall ? 1 : 0;
  }
  EXPECT_EQ(secondary, 1);

  // The same room clicked again is found, not made twice; unticking
  // empties the section box and gives the list back to the member types.
  w.Click(3.0f, 3.0f);
  w.Click(1.0f, 0.2f);
  EXPECT_EQ(w.Rooms().size(), 1u);
  EXPECT_EQ(rooms->currentRow(), 0);
  w.Tick("CheckBox1ms");
  EXPECT_TRUE(w.Engine().Elevation().Blocks.empty());
  EXPECT_NE(w.M().PlanWorkMode, 20);
  EXPECT_EQ(w.Rooms().size(), 1u);
}

TEST(FaceTraceForm, ARoomChosenInTheListIsUnfoldedAndAnotherOperationEndsTheView) {
  FaceTraceWindow w;
  w.Tick("CheckBox1ms");
  w.Click(1.0f, 0.2f);
  ASSERT_EQ(w.Rooms().size(), 1u);
  // Ticked again, the list shows the rooms; a click on one unfolds it.
  w.Tick("CheckBox1ms");
  ASSERT_TRUE(w.Engine().Elevation().Blocks.empty());
  w.Tick("CheckBox1ms");
  auto* rooms = w.win.Find<QListWidget>("ListBox1ms");
  ASSERT_EQ(rooms->count(), 1);
  QTest::mouseClick(rooms->viewport(), Qt::LeftButton, {}, rooms->visualItemRect(rooms->item(0)).center());
  EXPECT_EQ(w.Engine().Elevation().Blocks.size(), 6u);
  // 接着 takes the panel back: the view ends, the glue mode follows.
  for (QAbstractButton* b : w.win.Find("RadioGroup5ms")->findChildren<QAbstractButton*>())
    if (b->text() == QStringLiteral("接着")) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
  EXPECT_FALSE(w.win.Find<QCheckBox>("CheckBox1ms")->isChecked());
  EXPECT_EQ(w.M().PlanFiniSubMode, 56);
  EXPECT_TRUE(w.Engine().Elevation().Blocks.empty());
}

}  // namespace
}  // namespace vorb::test
