// The column tools of the room panel: a new size typed into Edit29, a free
// column and a column across a wall placed with the mouse, both drawn, and
// the column deleted again with 設定済柱の削除 and 削除実行.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "plan/PlanFixture.h"
#include "plan/rooms/PlanRoomColumns.h"
#include "plan/rooms/PlanRoomItems.h"
#include "plan/PlanShots.h"
#include "plan/RoomEditorWindow.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/RoomPanel.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

// 意匠部材 with a closed 4 × 3 m room from (3, 3.5) being edited.
struct RoomEditor : test::RoomEditorWindow {
  RoomEditor() { CloseRoom(); }
};

TEST(RoomColumnsForm, SizeTypedColumnsPlacedAndDeleted) {
  RoomEditor e;
  ASSERT_EQ(e.w->Model().PlanFiniSubMode, 2);
  test::Click(e.Find<QAbstractButton>("RadioGroup17_2"));
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, kColumnPlaceSubMode);
  auto* list = e.Find<QListWidget>("ListBox13");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "Fn_C[柱面線]");
  auto* check36 = e.Find<QCheckBox>("CheckBox36");
  EXPECT_EQ(check36->text(), "新サイズの柱を作成する");
  EXPECT_TRUE(e.Find("Panel146")->isVisible());
  EXPECT_FALSE(e.Find("Panel137")->isVisible());

  // A new size: the pattern by the basis, the focus in Edit29.
  test::Click(check36);
  EXPECT_TRUE(e.Find("Panel137")->isVisible());
  EXPECT_FALSE(e.Find("RadioGroup16")->isVisible());
  EXPECT_EQ(e.Find<QLabel>("Label67")->text(), "(X*Y):800*800");
  auto* edit29 = e.Find<QLineEdit>("Edit29");
  test::ExpectFocus(edit29);
  // Not two numbers: the error, the text kept for putting right.
  test::TypeEnter("500x600");
  EXPECT_NE(e.p.io.LastText().find("有効な浮動小数点値ではありません"), std::string::npos);
  EXPECT_EQ(edit29->text(), "500x600");
  test::ExpectFocus(edit29);
  EXPECT_TRUE(e.w->Model().Cur().MemberTypes.empty());
  e.p.io.Clear();
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter("500*500");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), "St_C[500x500]");
  EXPECT_EQ(edit29->text(), "");
  for (int32_t f = 2; f <= e.w->Model().FloorCount; ++f) EXPECT_EQ(e.w->Model().Floor(f).MemberTypes.size(), 1u) << f;

  // A free column in the room, drawn green.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, kColumnPlaceSubMode);
  QWidget* box = e.Find("PaintBox1");
  box->repaint();
  // The chosen size follows the pointer as a red rectangle.
  e.MoveOnPlan(e.At(4, 4.5f));
  // Its left side 0.25 m left of the pointer, which stands where its pixel
  // lands on the view.
  const float left = (e.At(4, 4.5f).x() - e.St().OriginX) / (e.St().Scale * 1000) - 0.25f;
  EXPECT_EQ(box->grab().toImage().pixelColor(e.At(left, 4.5f)), QColor(Qt::red)) << "the rectangle under the pointer";
  e.ClickOnPlan(e.At(4, 4.5f));
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();
  ASSERT_EQ(e.Work().Columns.size(), 4u);
  EXPECT_EQ(e.Work().Columns[0].Chain, 1500);
  const QImage shot = box->grab().toImage();
  EXPECT_EQ(shot.pixelColor(e.At(left, 4.5f)), QColor(0x00, 0xDD, 0x00)) << "the column's outline";

  // A column across the top line: led round its three inner faces.
  e.ClickOnPlan(e.At(5, 6.6f));
  ASSERT_EQ(e.Work().Lines.size(), 8u);
  EXPECT_EQ(e.Work().Lines[3].Kind, 1);
  test::SaveShot(*e.w, "room-columns");

  // 設定済柱の削除: a click on a face marks the column, 削除実行 asks and
  // deletes it.
  test::Click(e.Find<QCheckBox>("CheckBox38"));
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, kColumnDeleteSubMode);
  EXPECT_EQ(list->currentRow(), -1);
  e.ClickOnPlan(e.At(5, 6));
  EXPECT_EQ(e.Work().Lines[4].Flag, -1);
  e.p.io.answers = {Answer::Yes};
  test::Click(e.Find<QPushButton>("BitBtn15"));
  EXPECT_EQ(e.p.io.LastText(), kDeleteColumnsQuestion);
  ASSERT_EQ(e.Work().Lines.size(), 4u);
  EXPECT_FLOAT_EQ(e.Work().Lines[2].X2, 3);
  EXPECT_EQ(e.Work().Columns.size(), 4u) << "the free column stays";
  test::Click(e.Find<QCheckBox>("CheckBox38"));
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, kColumnPlaceSubMode);
}

TEST(RoomColumnsForm, WallTypeTypedForTheWallItem) {
  RoomEditor e;
  test::Click(e.Find<QAbstractButton>("RadioGroup17_1"));
  auto* list = e.Find<QListWidget>("ListBox13");
  test::Click(e.Find<QCheckBox>("CheckBox36"));
  ASSERT_TRUE(e.Find("Panel137")->isVisible());
  test::Click(e.Find<QAbstractButton>("RadioGroup16_1"));
  test::Click(e.Find<QAbstractButton>("RadioGroup19_3"));
  auto* edit29 = e.Find<QLineEdit>("Edit29");
  test::ExpectFocus(edit29);
  test::TypeEnter("LGS65");
  EXPECT_FALSE(list->findItems(QStringLiteral("*LGS65[65*F>C]"), Qt::MatchExactly).isEmpty());
  EXPECT_EQ(edit29->text(), "LGS");
  test::ExpectFocus(edit29);
  for (int32_t f = 2; f <= e.w->Model().FloorCount; ++f) {
    ASSERT_EQ(e.w->Model().Floor(f).MemberTypes.size(), 1u) << f;
    EXPECT_FLOAT_EQ(e.w->Model().Floor(f).MemberTypes[0].Size[0], 0.065f);
  }
  // "LGS6": the hint, nothing added, the text kept.
  test::TypeEnter("6");
  EXPECT_EQ(e.p.io.LastText(), kWallTypeHint);
  EXPECT_EQ(e.w->Model().Cur().MemberTypes.size(), 1u);
  EXPECT_EQ(edit29->text(), "LGS6");
}

}  // namespace
}  // namespace vorb
