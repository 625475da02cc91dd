// The individual-room controls of 意匠部材: the room list, a room typed into
// the offsets editor and registered, reopened from its cell, and the room
// view's wall colours.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include "plan/PlanEditorWindow.h"
#include "plan/PlanFixture.h"
#include "plan/rooms/PlanRoomItems.h"
#include "plan/rooms/PlanRoomShape.h"
#include "plan/draw/RoomPaint.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanViewFrame.h"
#include "plan/forms/RoomPanel.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"
#include "plan/PlanShots.h"

namespace vorb {
namespace {

struct Editor : test::PlanEditorWindow {

  Editor() {
    PutBuiltInRangeMax(G().RangeMaxData);
    G().BukkenHeader.StoreyHeight[2] = 3.5f;
    Open(3, std::vector<std::string>{"", "基礎", "1F", "2F", "RF"});
    w->resize(1280, 1000);
    test::StartTyping(w.get());
  }
  void ChooseIndividual() { test::Click(Find<QAbstractButton>("RadioGroup24_1")); }
  RoomWork& Work() { return w->Model().Cur().RoomEdit; }
};

TEST(RoomPanelForm, EscapeFromAnotherBoxTakesBackTheLastOutlinePoint) {
  Editor e;
  e.ChooseIndividual();
  test::Click(e.Find<QPushButton>("Button37"));
  for (const char* entry : {"4", "3", "-4"}) test::TypeEnter(entry);
  ASSERT_EQ(e.Work().Lines.size(), 4u);
  // The window's own key handling takes Escape from a box that leaves it.
  test::Click(e.Find("Edit24"));
  test::ExpectFocus(e.Find("Edit24"));
  test::Press(Qt::Key_Escape);
  EXPECT_EQ(e.Work().Lines.size(), 3u);
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 1);
}

TEST(RoomPanelForm, ARoomTypedRegisteredAndReopenedFromItsCell) {
  Editor e;
  e.ChooseIndividual();
  EXPECT_EQ(e.Find<QLabel>("Label65")->text(), "個別部屋登録[0]");
  EXPECT_EQ(e.Find<QComboBox>("ComboBox11")->count(), 1);
  EXPECT_EQ(e.Find<QComboBox>("ComboBox11")->itemText(0), "1/1頁");
  test::SaveShot(*e.w, "room-list-empty");

  test::Click(e.Find<QPushButton>("Button37"));
  test::ExpectFocus(e.Find("Edit32"));
  for (const char* entry : {"4", "3", "-4"}) test::TypeEnter(entry);
  ASSERT_EQ(e.Work().Lines.size(), 4u);
  auto* grid = e.Find<QTableWidget>("StringGrid1");
  EXPECT_EQ(grid->rowCount(), 4);
  // Up and Down move the editor; not past the ends.
  test::Press(Qt::Key_Down);
  EXPECT_EQ(e.w->Rooms()->State().OffsetRow, 3);
  for (int k = 0; k < 5; ++k) test::Press(Qt::Key_Up);
  EXPECT_EQ(e.w->Rooms()->State().OffsetRow, 0);
  EXPECT_EQ(e.Find<QLineEdit>("Edit32")->text(), "4.000*0.000");
  for (int k = 0; k < 5; ++k) test::Press(Qt::Key_Down);
  EXPECT_EQ(e.w->Rooms()->State().OffsetRow, 3);
  // Escape takes back the last point, the grid keeps its rows.
  test::Press(Qt::Key_Escape);
  EXPECT_EQ(e.Work().Lines.size(), 3u);
  EXPECT_TRUE(e.w->isVisible()) << "Escape does not close the window";
  test::TypeEnter("-4*0");  // the grid's row is a y row now: the step given whole
  test::TypeEnter("/");
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 2);
  EXPECT_EQ(grid->item(4, 1)->text(), "/");
  ASSERT_EQ(e.Work().Lines.size(), 4u);
  EXPECT_FLOAT_EQ(e.Work().Lines[3].X1, 3);
  EXPECT_FLOAT_EQ(e.Work().Lines[3].Y1, 6.5f);
  test::SaveShot(*e.w, "room-closed");

  test::Click(e.Find("Edit24"));
  test::Type("office");
  test::Click(e.Find("Edit26"));
  test::Type("2.5");
  // An empty S.L.+F.L. is no number: refused, nothing stored.
  test::Click(e.Find<QPushButton>("BitBtn14"));
  EXPECT_EQ(e.p.io.LastText(), "'' は有効な浮動小数点値ではありません。");
  EXPECT_EQ(e.w->Model().Cur().Fini[kFiniRooms].Bytes.size(), 0u);
  EXPECT_EQ(e.Find<QLineEdit>("Edit24")->text(), "office") << "nothing typed is lost";
  e.p.io.shown.clear();
  test::Click(e.Find("Edit27"));
  test::Type("0");
  test::Click(e.Find<QPushButton>("BitBtn14"));
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();
  EXPECT_EQ(e.Find<QLabel>("Label65")->text(), "個別部屋登録[1]");
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 1) << "the next room is started";
  EXPECT_EQ(e.Find<QLineEdit>("Edit24")->text(), "");

  // Back to the list; the cell opens the room.
  test::Click(e.Find<QPushButton>("Button30"));
  QWidget* list = e.Find("PaintBox14");
  ASSERT_TRUE(list->isVisible());
  QTest::mouseMove(list, QPoint(30, 30));
  QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), list->mapToGlobal(QPointF(30, 30)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(list, &move);
  EXPECT_EQ(e.Find<QLabel>("Label68")->text(), "office");
  test::SaveShot(*e.w, "room-list-one");
  test::SaveShot(*list, "room-list-box");
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(e.Find<QLineEdit>("Edit24")->text(), "office");
  EXPECT_EQ(e.Find<QLineEdit>("Edit26")->text(), "2.500");
  EXPECT_EQ(e.Work().Lines.size(), 4u);
  EXPECT_EQ(grid->item(0, 1)->text(), "4.000*0.000");
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 2);

  // The room mode holds 2次壁 and with it the closing of the window; 一括
  // ends the mode first.
  e.w->close();
  EXPECT_EQ(e.p.io.LastText(), "【処理終了】Clickなどで作業を終了してから画面を閉じてください。");
  test::Click(e.Find<QAbstractButton>("RadioGroup24_0"));
  e.w->close();
  EXPECT_EQ(e.p.Bytes("FiniFormRI2.vrb").size(), 4u + 224u);
  EXPECT_EQ(e.p.Bytes("FiniFormPt2.vrb").size(), 4u + 4u * 92u);
}

TEST(RoomPanelForm, PlanBoxClicksDrawTheOutline) {
  Editor e;
  e.ChooseIndividual();
  test::Click(e.Find<QPushButton>("Button37"));
  QWidget* box = e.Find("PaintBox1");
  box->repaint();  // fits the room view to the frame
  const RoomModeState& st = e.w->Rooms()->State();
  ASSERT_GT(st.Scale, 0);
  auto at = [&](float x, float y) {
    return QPoint(static_cast<int>(std::lround(st.OriginX + x * st.Scale * 1000)),
                  static_cast<int>(std::lround(st.OriginY - y * st.Scale * 1000)));
  };
  auto moveTo = [&](QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), box->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &move);
  };
  moveTo(at(2, 0.3f));
  EXPECT_EQ(e.Find<QLabel>("Label3")->text(), "2000x0") << "X keeps the line level";
  EXPECT_TRUE(e.Find<QLabel>("Label3")->isVisible());
  QTest::mouseClick(box, Qt::LeftButton, {}, at(2, 0.3f));
  ASSERT_EQ(e.Work().Lines.size(), 2u);
  EXPECT_FLOAT_EQ(e.Work().Lines[1].X1, 2);
  EXPECT_FLOAT_EQ(e.Work().Lines[1].Y1, 0);
  EXPECT_TRUE(e.Find<QAbstractButton>("RadioGroup20_0")->isChecked()) << "90° after the first click";
  EXPECT_EQ(e.Find<QTableWidget>("StringGrid1")->item(0, 1)->text(), "2.000*0.000");
  test::ExpectFocus(e.Find("Edit32"));

  // Escape back to corner picking; the corner under the pointer starts again.
  test::Press(Qt::Key_Escape);
  test::Press(Qt::Key_Escape);
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 0);
  moveTo(at(10.1f, 0.1f));
  QTest::mouseClick(box, Qt::LeftButton, {}, at(10.1f, 0.1f));
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 1);
  ASSERT_EQ(e.Work().Lines.size(), 1u);
  EXPECT_FLOAT_EQ(e.Work().Lines[0].X1, 10);
  EXPECT_FLOAT_EQ(e.Work().Lines[0].Y1, 0);

  // The room mode holds the tool buttons; 一括 ends it, puts its panel
  // away and gives them back for another work mode.
  EXPECT_FALSE(e.Find<QPushButton>("Button1")->isEnabled());
  test::Click(e.Find<QAbstractButton>("RadioGroup24_0"));
  EXPECT_FALSE(e.Find("Panel107")->isVisible());
  test::Click(e.Find<QPushButton>("Button1"));
  EXPECT_EQ(e.w->Model().PlanWorkMode, 1);
  EXPECT_FALSE(e.Find("Panel107")->isVisible());
  EXPECT_TRUE(e.Find<QAbstractButton>("RadioGroup24_0")->isChecked());
}

TEST(RoomPanelForm, RegistrationWithoutAnOutlineOrANameIsRefused) {
  Editor e;
  e.ChooseIndividual();
  test::Click(e.Find<QPushButton>("Button37"));
  test::Click(e.Find("Edit24"));
  test::Type("a");
  test::Click(e.Find("Edit26"));
  test::Type("2.5");
  test::Click(e.Find<QPushButton>("BitBtn14"));
  EXPECT_EQ(e.p.io.LastText(), kRoomNameOnlyMessage);
  EXPECT_EQ(e.w->Model().Cur().Fini[kFiniRooms].Bytes.size(), 0u);
  test::Click(e.Find("Edit32"));
  for (const char* entry : {"4", "3", "-4", "/"}) test::TypeEnter(entry);
  test::Click(e.Find("Edit26"));
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::Type("0");
  test::Click(e.Find<QPushButton>("BitBtn14"));
  EXPECT_EQ(e.p.io.LastText(), kRoomBasicsMessage);
  EXPECT_EQ(e.w->Model().Cur().Fini[kFiniRooms].Bytes.size(), 0u);

  // 再作成 asks first; only Yes starts the room again.
  e.p.io.answers = {Answer::No};
  test::Click(e.Find<QPushButton>("BitBtn27"));
  EXPECT_EQ(e.Work().Lines.size(), 4u);
  e.p.io.answers = {Answer::Yes};
  test::Click(e.Find<QPushButton>("BitBtn27"));
  EXPECT_EQ(e.p.io.LastText(), "現在編集中の部屋情報を初期化して再度部屋ラインから作成しなおします。よろしいですか？");
  EXPECT_EQ(e.Work().Lines.size(), 1u);
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 1);
  EXPECT_EQ(e.Find<QTableWidget>("StringGrid1")->rowCount(), 1);
}

TEST(RoomPanelForm, RoomViewColoursWallsByKind) {
  PlanModel m;
  ResetPlanModel(m, {}, 3);
  m.CurFloor = 2;
  m.PlanFiniSubMode = 2;
  RoomModeState st;
  st.FrameClosed = 1;
  RoomWork& w = m.Cur().RoomEdit;
  // Four filled wall bodies 0.5 m thick along the sides of a 6 × 6 room.
  const struct {
    int32_t Kind;
    const char* Name;
    float X0, Y0, X1, Y1;
    QColor Want;
  } walls[] = {
      {0, "", 2, 1, 8, 1.5f, QColor(0xC0, 0xC0, 0xC0)},
      {1, "間仕切", 7.5f, 2, 8, 8, QColor(0x80, 0x80, 0x00)},
      {1, "LGS耐火", 2, 8.5f, 8, 9, QColor(0xFF, 0x00, 0x00)},
      {1, "ALC CB", 1, 2, 1.5f, 8, QColor(0x00, 0xFF, 0xFF)},
  };
  for (const auto& d : walls) {
    CpxRoomWall b;
    b.WallType = d.Kind;
    b.Name = d.Name;
    b.Fill = 1;
    b.X = {d.X0, d.X0, d.X1, d.X1};
    b.Y = {d.Y0, d.Y1, d.Y1, d.Y0};
    w.Walls.push_back(b);
  }
  // Openings on the placed openings of kinds 2 (掃出) and 5 (腰有).
  for (int32_t kind : {2, 5}) {
    FixAllRec f;
    f.FixPos = kind;
    m.Cur().FixAll.push_back(f);
    CpxRoomOpening o;
    o.Opening = static_cast<int32_t>(m.Cur().FixAll.size()) - 1;
    const float x0 = kind == 2 ? 3 : 5;
    o.X = {x0, x0, x0 + 1, x0 + 1};
    o.Y = {1.5f, 2, 2, 1.5f};
    w.Openings.push_back(o);
  }
  // A beam hanging below the ceiling (chain 2500) is filled; one that does
  // not (chain 2501) is only outlined.
  const float beamX[2] = {3, 5.5f};
  for (int32_t chain : {2500, 2501}) {
    const float x0 = beamX[chain - 2500];
    for (auto [x, y] : {std::pair{x0, 7.0f}, std::pair{x0 + 1, 7.0f}, std::pair{x0 + 1, 8.0f}, std::pair{x0, 8.0f}}) {
      CpxRoomMember b;
      b.Chain = chain;
      b.Protrusion = chain == 2500 ? 1 : -1;
      b.X = x;
      b.Y = y;
      w.Beams.push_back(b);
    }
  }
  CpxRoomLine sel;
  sel.X1 = 3, sel.Y1 = 5, sel.X2 = 7, sel.Y2 = 5;
  sel.Flag = 1;
  w.Lines.push_back(sel);
  QImage img(1200, 1200, QImage::Format_RGB32);
  QPainter p(&img);
  PaintRoom(p, m, st, 1200, 1200, {});
  p.end();
  // 100 pixels a metre, origin at (100, 1100).
  auto px = [&](float x, float y) { return img.pixelColor(static_cast<int>(100 + x * 100), static_cast<int>(1100 - y * 100)); };
  for (const auto& d : walls) EXPECT_EQ(px((d.X0 + d.X1) / 2, (d.Y0 + d.Y1) / 2), d.Want) << d.Name;
  EXPECT_EQ(px(5, 5), QColor(Qt::red)) << "a selected line";
  EXPECT_EQ(px(3.5f, 7.5f), QColor(0xFF, 0xFF, 0xB0)) << "a hanging beam $B0FFFF";
  EXPECT_EQ(px(6, 7.5f), QColor(Qt::white)) << "a beam above the ceiling is not filled";
  EXPECT_EQ(px(3.5f, 1.75f), QColor(0x00, 0x00, 0xFF)) << "掃出 $FF0000";
  EXPECT_EQ(px(5.5f, 1.75f), QColor(0x00, 0xFF, 0xFF)) << "腰有 $FFFF00";
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(RoomPanelForm, WallKindLaidOnAHoveredLine) {
  Editor e;
  SteelMemberRec rc;
  rc.Kind = 5;
  rc.Name = "RC150";
  rc.Size = {0.15f, 0, 0};
  e.w->Model().Cur().MemberTypes.push_back(rc);
  e.ChooseIndividual();
  test::Click(e.Find<QPushButton>("Button37"));
  // Walls before the outline is closed: refused, back to 【線】.
  test::Click(e.Find<QAbstractButton>("RadioGroup17_1"));
  EXPECT_EQ(e.p.io.LastText(), kRoomOutlineFirstMessage);
  EXPECT_TRUE(e.Find<QAbstractButton>("RadioGroup17_0")->isChecked());
  e.p.io.Clear();
  test::Click(e.Find("Edit32"));
  for (const char* entry : {"4", "3", "-4", "/"}) test::TypeEnter(entry);
  ASSERT_EQ(e.w->Model().PlanFiniSubMode, 2);

  test::Click(e.Find<QAbstractButton>("RadioGroup17_1"));
  auto* list = e.Find<QListWidget>("ListBox13");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "仮想線[0*S>S]");
  EXPECT_EQ(list->item(1)->text(), "RC150[150*S>S]");
  EXPECT_EQ(list->currentRow(), -1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());

  QWidget* box = e.Find("PaintBox1");
  box->repaint();
  const RoomModeState& st = e.w->Rooms()->State();
  const QPoint on(static_cast<int>(std::lround(st.OriginX + 5 * st.Scale * 1000)),
                  static_cast<int>(std::lround(st.OriginY - 3.5f * st.Scale * 1000)));
  QMouseEvent move(QEvent::MouseMove, QPointF(on), box->mapToGlobal(QPointF(on)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(box, &move);
  EXPECT_EQ(st.HoverOwner, 0);
  test::SaveShot(*e.w, "room-wall-hover");
  QTest::mouseClick(box, Qt::LeftButton, {}, on);
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();
  const RoomWork& w = e.Work();
  ASSERT_EQ(w.Lines.size(), 4u);
  ASSERT_EQ(w.Walls.size(), 4u);
  EXPECT_FLOAT_EQ(w.Walls[0].Thickness, 0.15f);
  EXPECT_EQ(w.Walls[0].Name, "RC150");
  EXPECT_NEAR(w.Lines[0].Y1, 3.575f, 0.001) << "the room line half the wall inside";
  EXPECT_NEAR(w.CentreLines[0].Y1, 3.5f, 0.001);
  EXPECT_EQ(w.Lines[0].Flag, 0);
  test::SaveShot(*e.w, "room-wall-laid");
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// The pixel of PaintBox1 at a point of the room in metres, and a pointer
// move there (the room mode hovers on moves).
QPoint RoomPixel(const RoomModeState& st, float x, float y) {
  return {static_cast<int>(std::lround(st.OriginX + x * st.Scale * 1000)),
          static_cast<int>(std::lround(st.OriginY - y * st.Scale * 1000))};
}
void MoveTo(QWidget* box, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), box->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(box, &move);
}

TEST(RoomPanelForm, ShapeEditsOfTheOutline) {
  Editor e;
  e.ChooseIndividual();
  test::Click(e.Find<QPushButton>("Button37"));
  for (const char* entry : {"4", "3", "-4", "/"}) test::TypeEnter(entry);
  ASSERT_EQ(e.w->Model().PlanFiniSubMode, 2);
  const RoomModeState& st = e.w->Rooms()->State();
  auto* go = e.Find<QPushButton>("BitBtn21");
  ASSERT_TRUE(go->isVisible());
  EXPECT_EQ(go->text(), "拡大");

  // The button's caption and place by the operation; the others keep them.
  struct Case {
    int item;
    const char* caption;
    int left, width;
  };
  for (const Case& c : {Case{4, "指定線に揃える", 3, 114}, Case{1, "指定線に揃える", 3, 114}, Case{0, "拡大", 64, 55},
                        Case{5, "拡大", 64, 55}}) {
    test::Click(e.Find<QAbstractButton>(QStringLiteral("RadioGroup18_%1").arg(c.item).toLatin1().constData()));
    EXPECT_EQ(go->text(), c.caption) << c.item;
    EXPECT_EQ(go->x(), c.left) << c.item;
    EXPECT_EQ(go->width(), c.width) << c.item;
  }

  // The right side picked and enlarged by 500 mm typed into Edit28, then
  // taken back with 戻す.
  test::Click(e.Find<QAbstractButton>("RadioGroup18_0"));
  QWidget* box = e.Find("PaintBox1");
  box->repaint();
  const QPoint right = RoomPixel(st, 7, 5);
  MoveTo(box, right);
  ASSERT_EQ(st.HoverOwner, 1);
  QTest::mouseClick(box, Qt::LeftButton, {}, right);
  ASSERT_EQ(e.Work().Lines[1].Flag, 1);
  test::Click(e.Find("Edit28"));
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::Type("500");
  test::Click(go);
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();
  const RoomWork& w = e.Work();
  ASSERT_EQ(w.Lines.size(), 4u);
  EXPECT_NEAR(w.Lines[1].X1, 7.5f, 0.001);
  EXPECT_NEAR(w.Lines[0].X2, 7.5f, 0.001) << "the bottom grows";
  EXPECT_NEAR(w.CentreLines[1].X1, 7.5f, 0.001);
  EXPECT_EQ(w.Lines[1].Flag, 0);
  test::SaveShot(*e.w, "room-shape-enlarged");
  test::Click(e.Find<QPushButton>("BitBtn22"));
  EXPECT_NEAR(w.Lines[1].X1, 7, 0.001);
  EXPECT_NEAR(w.CentreLines[1].X1, 7, 0.001);

  // The undo brings the selection back with the lines; a click clears it.
  ASSERT_EQ(w.Lines[1].Flag, 1);
  MoveTo(box, right);
  QTest::mouseClick(box, Qt::LeftButton, {}, right);
  ASSERT_EQ(w.Lines[1].Flag, 0);
  // Alignment with nothing designated: the message, nothing moves.
  test::Click(e.Find<QAbstractButton>("RadioGroup18_4"));
  test::Click(go);
  EXPECT_EQ(e.p.io.LastText(), kAlignNothingMessage);
  e.p.io.Clear();
  // A right click designates the right side (purple, 100 m past its ends)
  // and selects it; aligned onto itself the outline stays.
  box->repaint();
  MoveTo(box, right);
  QTest::mouseClick(box, Qt::RightButton, {}, right);
  EXPECT_NEAR(st.AlignLine.y1, 3.5f - 100, 0.001);
  const QImage shown = box->grab().toImage();
  EXPECT_EQ(shown.pixelColor(RoomPixel(st, 7, 2)), QColor(255, 0, 255)) << "the alignment line below the room";
  test::SaveShot(*e.w, "room-shape-align");
  test::Click(go);
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();
  EXPECT_NEAR(w.Lines[1].X1, 7, 0.001);
  EXPECT_FLOAT_EQ(st.AlignLine.y1, 0);

  // Other items hide the shape controls.
  test::Click(e.Find<QAbstractButton>("RadioGroup17_1"));
  EXPECT_FALSE(go->isVisible());
  EXPECT_FALSE(e.Find("RadioGroup18")->isVisible());
  test::Click(e.Find<QAbstractButton>("RadioGroup17_0"));
  EXPECT_TRUE(go->isVisible());
}

}  // namespace
}  // namespace vorb
