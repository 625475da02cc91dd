// 意匠部材's room drawings reached as the estimator reaches them: the rooms
// filled on the plan while they are traced, the wall-type combo filled by
// ２次壁 from the schedule, and the tool buttons following 一括 / 個別.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "finishing/FiniRunWindow.h"
#include "finishing/draw/FiniPlanPaint.h"
#include "finishing/draw/FiniRoomPaint.h"
#include "plan/PlanShots.h"
#include "plan/forms/PlanEditorForm.h"

namespace vorb::test {
namespace {

bool Enabled(RunWindow& t, const char* name) { return t.win.Find<QPushButton>(name)->isEnabled(); }

TEST(FinishingRoomDrawForm, TracedRoomsAreFilledOnThePlan) {
  RunWindow t;
  t.Open();
  SetPlanEditorPainter(t.win.w.get(), MakeFiniRoomPainter());
  Click(t.win.Find<QPushButton>("Button5"));  // 部屋
  QWidget* box = t.win.Find<QWidget>("PaintBox1");
  const PlanViewState& v = t.win.w->Model().View;
  const QPoint inside(PlanScreenX(v, 2.5), PlanScreenY(v, 2.0));
  Pointer(box, QEvent::MouseMove, inside);
  Pointer(box, QEvent::MouseButtonPress, inside, Qt::LeftButton);
  Pointer(box, QEvent::MouseButtonRelease, inside, Qt::LeftButton);
  ASSERT_EQ(ReadRoomList<CpxRoom>(t.win.w->Model().Cur(), kFiniRooms).size(), 1u);
  // The pointer off the room: the room, not yet named ("No.1_"), is
  // yellow; the plan round it is as it was.
  Pointer(box, QEvent::MouseMove, QPoint(2, 2));
  const QImage shot = box->grab().toImage();
  SaveShot(*t.win.w, "finishing-rooms-traced");
  EXPECT_EQ(shot.pixel(PlanScreenX(v, 0.8), PlanScreenY(v, 0.8)) & 0xFFFFFF, kRoomNamedFill & 0xFFFFFF);
  EXPECT_EQ(shot.pixel(PlanScreenX(v, -0.6), PlanScreenY(v, 2.0)) & 0xFFFFFF, 0xFFFFFFu) << "outside the walls";
  Click(t.win.Find<QPushButton>("Button3"));
}

TEST(FinishingRoomDrawForm, SecondaryWallButtonFillsTheWallTypeCombo) {
  RunWindow t;
  // The schedule's secondary-wall lines: one type twice, one plain name.
  t.Open(304, {"*LGS耐火", "*ALC100", "*LGS耐火", "PB"});
  Click(t.win.Find<QPushButton>("Button11"));  // ２次壁
  auto* combo = t.win.Find<QComboBox>("ComboBox12");
  QStringList items;
  for (int k = 0; k < combo->count(); ++k) items << combo->itemText(k);
  EXPECT_EQ(items, (QStringList{"W", "LGS耐火", "ALC100"}));
  // A second click lists them once again, not twice.
  Click(t.win.Find<QPushButton>("Button3"));
  Click(t.win.Find<QPushButton>("Button11"));
  EXPECT_EQ(combo->count(), 3);
  Click(t.win.Find<QPushButton>("Button3"));
}

TEST(FinishingRoomDrawForm, ToolButtonsFollowTheRoomKind) {
  RunWindow t;
  t.Open();
  QWidget* kind = t.win.Find<QWidget>("RadioGroup24");
  const char* const kinds[] = {"Button1", "Button9", "Button2", "Button11", "Button27", "Button38", "Button5", "Button24ms"};
  const bool resetBefore = Enabled(t, "Button28");
  // 個別 opens the room mode and takes the tool buttons; 一括 gives them back.
  Click(Item(kind, "個別"));
  EXPECT_EQ(t.win.w->Model().PlanWorkMode, 30);
  for (const char* b : kinds) EXPECT_FALSE(Enabled(t, b)) << b << " with 個別";
  EXPECT_EQ(Enabled(t, "Button28"), resetBefore) << "初期化 keeps its state";
  Click(Item(kind, "一括"));
  for (const char* b : kinds) EXPECT_TRUE(Enabled(t, b)) << b << " with 一括";
  EXPECT_TRUE(Enabled(t, "Button28"));
}

}  // namespace
}  // namespace vorb::test
