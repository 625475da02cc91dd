// The beam and opening tools on the room panel: Panel143 by item kind, the
// opening kind RadioGroup21 setting the sill box, and a beam previewed and
// placed with the mouse on the plan box.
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
#include <cmath>

#include "RoomToolsFixture.h"
#include "plan/PlanFixture.h"
#include "plan/rooms/PlanRoomOpenings.h"
#include "plan/draw/RoomPaint.h"
#include "plan/PlanShots.h"
#include "plan/RoomEditorWindow.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/RoomPanel.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

// 意匠部材 with a 4 x 3 room typed and named 事務室, C.H. 2.5, and one beam
// size St_B[300x600] on the floor.
struct RoomEditor : test::RoomEditorWindow {
  static SteelMemberRec Beam() {
    SteelMemberRec beam;
    beam.Kind = 2;
    beam.Name = "B";
    beam.Size = {0.3f, 0.6f, 0};
    return beam;
  }
  RoomEditor() : RoomEditorWindow(3.0f, {Beam()}) {
    CloseRoom();
    test::Click(Find("Edit24"));
    test::Type("事務室");
    test::Click(Find("Edit26"));
    test::Type("2.5");
  }
};

TEST(RoomBeamsForm, Panel143FollowsTheItemKindAndTheOpeningKindSetsTheSill) {
  RoomEditor e;
  auto* edit30 = e.Find<QLineEdit>("Edit30");
  auto* round = e.Find<QCheckBox>("CheckBox39");
  auto* fullHeight = e.Find<QAbstractButton>("RadioGroup21_0");
  auto* sill = e.Find<QAbstractButton>("RadioGroup21_1");
  EXPECT_FALSE(e.Find("Panel143")->isVisible());

  test::Click(e.Find<QAbstractButton>("RadioGroup17_3"));  // 【梁】
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();
  EXPECT_TRUE(e.Find("Panel143")->isVisible());
  EXPECT_TRUE(round->isVisible());
  EXPECT_TRUE(round->isChecked());
  EXPECT_FALSE(sill->isVisible());
  EXPECT_EQ(edit30->text(), "50");
  test::SaveShot(*e.w, "room-beams-panel");

  test::Click(e.Find<QAbstractButton>("RadioGroup17_4"));  // 【開口】
  EXPECT_FALSE(round->isVisible());
  EXPECT_TRUE(fullHeight->isVisible());
  EXPECT_TRUE(fullHeight->isChecked());
  EXPECT_EQ(edit30->text(), "0");
  test::Click(sill);
  EXPECT_EQ(edit30->text(), "1000");
  test::ExpectFocus(e.Find("Edit32"));
  EXPECT_EQ(e.St().OpeningKind, 1);
  test::SaveShot(*e.w, "room-openings-panel");
  test::Click(fullHeight);
  EXPECT_EQ(edit30->text(), "0");
  // The new-size tick puts the sill box back on the kind's height.
  test::Click(sill);
  edit30->setText("700");
  test::Click(e.Find<QCheckBox>("CheckBox36"));
  EXPECT_EQ(edit30->text(), "1000");
  test::Click(e.Find<QCheckBox>("CheckBox36"));

  test::Click(e.Find<QAbstractButton>("RadioGroup17_5"));  // 【外面】: the box alone
  EXPECT_TRUE(edit30->isVisible());
  EXPECT_FALSE(round->isVisible());
  EXPECT_FALSE(sill->isVisible());
  test::Click(e.Find<QAbstractButton>("RadioGroup17_1"));  // 【壁】
  EXPECT_FALSE(e.Find("Panel143")->isVisible());
}

TEST(RoomBeamsForm, ABeamFollowsThePointerAndAClickPlacesIt) {
  RoomEditor e;
  test::Click(e.Find<QAbstractButton>("RadioGroup17_3"));
  auto* list = e.Find<QListWidget>("ListBox13");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "St_B[300x600]");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  QWidget* box = e.Find("PaintBox1");
  box->repaint();
  // The outline runs (3, 3.5) – (7, 3.5) – (7, 6.5) – (3, 6.5).
  e.MoveOnPlan(e.At(4, 4.5f));
  e.MoveOnPlan(e.At(5, 5));
  ASSERT_EQ(e.St().BeamFaces.size(), 2u);
  // The near face 0.15 m below the pointer, which stands where its pixel
  // lands on the view.
  const float pointerY = (e.St().OriginY - e.At(5, 5).y()) / (e.St().Scale * 1000);
  const float faceY = e.St().BeamFaces[0].y1;
  EXPECT_NEAR(faceY, pointerY - 0.15f, 0.002);
  // One preview on the view: the faces of the last move only, exclusive-or
  // on the white room (red), none where the first move drew.
  const QImage img = box->grab().toImage();
  const QPoint face = e.At(5, faceY), old = e.At(5, faceY - 0.5f);
  EXPECT_EQ(img.pixelColor(face), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(old), QColor(Qt::white));
  test::SaveShot(*e.w, "room-beam-preview");

  QTest::mouseClick(box, Qt::LeftButton, {}, e.At(5, 5));
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();
  const RoomWork& w = e.w->Model().Cur().RoomEdit;
  ASSERT_EQ(w.Beams.size(), 4u);
  EXPECT_EQ(w.Beams[0].Chain, 2500);
  EXPECT_NEAR(w.Beams[0].Depth, 0.1f, 1e-5);
  test::ExpectFocus(e.Find("Edit32"));
  test::SaveShot(*e.w, "room-beam-placed");
}

TEST(RoomBeamsForm, TheOpeningPreviewFillsItsKindsColourAcrossTheRepaintedWall) {
  struct Case {
    int32_t kind;
    QColor fill;
  } cases[] = {{0, QColor(0, 0, 0xFF)}, {1, QColor(0, 0xFF, 0xFF)}};
  for (const Case& c : cases) {
    PlanModel m = test::ToolRoom({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0.2f);
    RoomModeState st = test::ToolView();
    st.ItemKind = 4;
    st.ListIndex = 0;
    st.ListItem = "AW1[0.900x2.000]";
    st.OpeningKind = c.kind;
    st.HoverOwner = 0;
    m.Cur().RoomEdit.Lines[0].Flag = 1;
    m.Cur().RoomEdit.Walls[0].Fill = 1;  // an RC wall drawn filled grey
    m.PlanFiniSubMode = 3;
    TrackOpening(m, st, test::Px(1.8f), test::Py(-0.1f));
    ASSERT_TRUE(st.OpeningPreviewed);
    QImage img(1000, 1000, QImage::Format_RGB32);
    QPainter p(&img);
    RoomPaintOptions opt;
    PaintRoom(p, m, st, 1000, 1000, opt);
    p.end();
    // The view is fitted again by the paint: read the transform it left.
    auto px = [&](float x, float y) {
      return img.pixelColor(static_cast<int>(std::lround(st.OriginX + x * st.Scale * 1000)),
                            static_cast<int>(std::lround(st.OriginY - y * st.Scale * 1000)));
    };
    EXPECT_EQ(px(1.8f, -0.16f), c.fill) << c.kind;
    EXPECT_EQ(px(3.2f, -0.16f), QColor(0xC0, 0xC0, 0xC0)) << "the rest of the wall";
  }
}

}  // namespace
}  // namespace vorb
