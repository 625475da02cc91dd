// 断熱's second step in 意匠部材 by clicks and keys on the 5 × 4 m room,
// whose floor has one zone "A-Zone" round the room (the zone and face
// files made before the window opens): 面計算・編集, the zone checked,
// 自動作成 confirmed; the zone then reads computed, the result grid shows
// the wall areas, and closing writes the parts, faces and zone. Opened
// again, a calculation gives the room its insulation rows.
#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include "common/Cp932.h"
#include "finishing/FiniFixture.h"
#include "finishing/FiniResultRows.h"
#include "finishing/FiniRunWindow.h"
#include "plan/PlanShots.h"
#include "plan/forms/FinishingExterior.h"
#include "plan/forms/PlanLayoutApply.h"
#include "plan/forms/PlanEditorForm.h"
#include "shell/Global.h"
#include "support/Keyboard.h"

namespace vorb::test {
namespace {

CpxRoomLine Face(int32_t object, float x1, float y1, float x2, float y2) {
  CpxRoomLine l;
  l.Kind = 5;
  l.Back = object;
  l.ByteFlag = 1;
  l.OuterFace = 1;
  l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
  return l;
}

// The zone "A-Zone" over the room's four faces, written before the window
// opens.
void WriteZoneAndFaces(RunWindow& t) {
  OutFacedZoneRec zone;
  zone.First = 0;
  zone.End = 4;
  zone.Name = "A-Zone";
  t.win.p.Write("ComplexOutFacedZone2.vrb", std::vector<OutFacedZoneRec>{zone});
  // The walls of FourWallsOn: bottom 0, left 1, right 2, top 3.
  t.win.p.Write("FiniFormPtOut2.vrb", std::vector<CpxRoomLine>{Face(0, 0, 0, 5, 0), Face(2, 5, 0, 5, 4),
                                                                Face(3, 5, 4, 0, 4), Face(1, 0, 4, 0, 0)});
}

TEST(FinishingExteriorForm, AutomaticPartsOfACheckedZone) {
  const float storey = G().BukkenHeader.StoreyHeight[2];
  G().BukkenHeader.StoreyHeight[2] = 3.0f;
  RunWindow t;
  WriteZoneAndFaces(t);
  t.Open();
  SetPlanEditorEngine(t.win.w.get(), std::make_unique<RectanglePerimeterEngine>());
  // Without a ceiling height the room's walls would measure nothing.
  t.MakeRoom("2.5");
  ASSERT_EQ(ReadRoomList<CpxRoom>(t.win.w->Model().Cur(), kFiniRooms).size(), 1u) << t.win.p.io.LastText();
  EXPECT_FLOAT_EQ(ReadRoomList<CpxRoom>(t.win.w->Model().Cur(), kFiniRooms)[0].Ch, 2.5f) << t.win.p.io.LastText();

  Click(t.win.Find<QPushButton>("Button27"));  // 断熱
  FinishingExteriorPanel* panel = t.win.w->Exterior();
  QListWidget* guide = t.win.Find<QListWidget>("ListBox9");
  const auto at = guide->findItems(QString::fromUtf8("4＞必要に応じて値を修正する"), Qt::MatchExactly);
  ASSERT_EQ(at.size(), 1);
  EXPECT_EQ(guide->item(guide->row(at[0]) + 1)->text(), QString::fromUtf8("6＞【再計算】ボタン結果初期化"));

  // A click on the item's round box (the button is wider than its caption).
  QRadioButton* faces = Item(panel->Step(), "面計算・編集");
  QTest::mouseClick(faces, Qt::LeftButton, Qt::NoModifier, QPoint(8, faces->height() / 2));
  ASSERT_EQ(panel->Step()->ItemIndex(), 1) << t.win.p.io.LastText();
  // 自動作成 with no zone checked.
  t.win.p.io.Clear();
  Click(t.win.Find<QPushButton>("BitBtn20"));
  EXPECT_EQ(t.win.p.io.LastText(), "断熱計算対象Zoneが指定されていません。対象ZoneにCheckを入れてください。");

  // A-Zone checked by the keyboard: the list's first item, Space.
  QListWidget* zones = panel->Zones();
  ASSERT_EQ(zones->count(), 1);
  Click(zones->viewport());
  Press(Qt::Key_Home);
  Press(Qt::Key_Space);
  ASSERT_EQ(zones->item(0)->checkState(), Qt::Checked);
  t.win.p.io.answers = {Answer::Yes};
  Click(t.win.Find<QPushButton>("BitBtn20"));
  EXPECT_EQ(t.win.p.io.LastText(), "指定Zone [A-Zone] を左上の条件で計算します。\r\n計算実行してもよろしいですか？");
  EXPECT_EQ(zones->item(0)->text(), QString::fromUtf8("A-Zone【済】"));
  // The room's four walls on the exterior: 18 m × 3 m high.
  QTableWidget* grid = t.win.Find<QTableWidget>("StringGrid6");
  ASSERT_NE(grid->item(0, 4), nullptr);
  EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("54.00"));
  EXPECT_EQ(grid->item(0, 1)->text(), QString::fromUtf8("壁"));

  // Four wall faces, and the ceiling's and floor's fold-back outlines
  // (the strip's inner edge lies wholly inside the room: four sides each).
  const size_t parts = t.win.w->Model().Cur().OutFacedSecWork.Bytes.size() / 40;
  EXPECT_EQ(parts, 12u);
  Click(t.win.Find<QPushButton>("Button3"));  // 処理終了
  t.win.w->close();
  EXPECT_EQ(t.win.p.Bytes("FiniOutFacedSec2.vrb").size(), 4u + 40u * parts);
  EXPECT_EQ(t.win.p.Bytes("FiniFormPtOut2.vrb").size(), 4u + 92u * 4);
  const std::string z = t.win.p.Bytes("ComplexOutFacedZone2.vrb");
  ASSERT_EQ(z.size(), 4u + 268u);
  EXPECT_NE(z.find(ToCp932("A-Zone【済】")), std::string::npos);

  // Opened again, 計算 straight away (断熱 not opened): the room's walls,
  // all of them on the exterior, get their insulation block under the
  // default master's name of the general walls.
  t.win.Open(2, {"", "基礎", "1F"});
  SetPlanEditorEngine(t.win.w.get(), std::make_unique<FiniEngine>());
  t.win.w->resize(1280, 960);
  t.win.w->show();
  QApplication::processEvents();
  t.Calculate();
  const auto& rows = t.win.w->Results().Results;
  const auto head = std::find_if(rows.begin(), rows.end(), [](const FiniResultRow& r) {
    return r.I32(row::kPart) == 301 && row::Name(r) == "【外面断熱】";
  });
  ASSERT_NE(head, rows.end()) << t.win.p.io.LastText();
  ASSERT_LT(head + 2, rows.end());
  EXPECT_EQ(row::Name(head[1]), "ウレタンフォーム吹付");
  EXPECT_EQ(FormatUp2(row::Qty(head[1])), "54.00");
  EXPECT_EQ(head[1].Str(row::kWork, 100), "内外装");
  EXPECT_EQ(row::Name(head[2]), "↑");
  // Closing writes them: a count and 824 bytes a row.
  const size_t count = rows.size();
  Click(t.win.Find<QPushButton>("Button3"));  // 処理終了
  t.win.w->close();
  EXPECT_EQ(t.win.p.Bytes("FiniFinal2.vrb").size(), 4u + 824u * count);
  G().BukkenHeader.StoreyHeight[2] = storey;
}

// Two rooms split by a partition at x 2.0 … 2.2: the left room's exterior
// walls run 2.0 + 4 + 2.0 m, the right room's 2.8 + 4 + 2.8 m, 3 m high.
TEST(FinishingExteriorForm, EachRoomsQuantitiesByARightClickOnIt) {
  const float storey = G().BukkenHeader.StoreyHeight[2];
  G().BukkenHeader.StoreyHeight[2] = 3.0f;
  RunWindow t;
  WriteZoneAndFaces(t);
  t.partition = 2.0f;
  t.Open();
  SetPlanEditorEngine(t.win.w.get(), std::make_unique<RectanglePerimeterEngine>());
  QWidget* box = t.win.Find<QWidget>("PaintBox1");
  auto at = [&t](float x, float y) {
    const PlanViewState& v = t.win.w->Model().View;
    return QPoint(PlanScreenX(v, x), PlanScreenY(v, y));
  };
  auto click = [box](QPoint p, Qt::MouseButton b) {
    Pointer(box, QEvent::MouseMove, p);
    Pointer(box, QEvent::MouseButtonPress, p, b);
    Pointer(box, QEvent::MouseButtonRelease, p, b);
  };
  Click(t.win.Find<QPushButton>("Button5"));  // 部屋
  click(at(1.0f, 2.0f), Qt::LeftButton);
  click(at(3.6f, 2.0f), Qt::LeftButton);
  Click(t.win.Find<QPushButton>("Button3"));
  ASSERT_EQ(ReadRoomList<CpxRoom>(t.win.w->Model().Cur(), kFiniRooms).size(), 2u) << t.win.p.io.LastText();

  Click(t.win.Find<QPushButton>("Button27"));  // 断熱
  FinishingExteriorPanel* panel = t.win.w->Exterior();
  QRadioButton* faces = Item(panel->Step(), "面計算・編集");
  QTest::mouseClick(faces, Qt::LeftButton, Qt::NoModifier, QPoint(8, faces->height() / 2));
  Click(panel->Zones()->viewport());
  Press(Qt::Key_Home);
  Press(Qt::Key_Space);
  t.win.p.io.answers = {Answer::Yes};
  Click(t.win.Find<QPushButton>("BitBtn20"));
  QTableWidget* totals = t.win.Find<QTableWidget>("StringGrid6");
  QTableWidget* own = t.win.Find<QTableWidget>("StringGrid7");
  ASSERT_NE(totals->item(0, 4), nullptr);
  EXPECT_EQ(totals->item(0, 4)->text(), QStringLiteral("52.80"));

  // The master names its materials, so the view has turned to the rooms'
  // own quantities, on the first room.
  QWidget* view = t.win.Find<QWidget>("RadioGroup27");
  EXPECT_TRUE(Item(view, "個別数量")->isChecked());
  ASSERT_NE(own->item(0, 1), nullptr);
  EXPECT_EQ(own->item(0, 1)->text(), QStringLiteral("24.00"));
  // On 簡易ﾏｽﾀ a right click on a room leaves the master's materials.
  Click(Item(view, "簡易ﾏｽﾀ"));
  click(at(3.6f, 2.0f), Qt::RightButton);
  EXPECT_EQ(own->item(0, 1)->text(), QString::fromUtf8("ウレタンフォーム吹付"));

  struct Step {
    const char* what;
    float x;  // right click at (x, 2.0); below 0: 個別数量 chosen instead
    const char* wall;
  };
  const Step steps[] = {
      {"個別数量 shows the first room", -1, "24.00"},
      {"a right click on the right room", 3.6f, "28.80"},
      {"a right click on the partition picks no room", 2.1f, "28.80"},
      {"and back on the left room", 1.0f, "24.00"},
  };
  for (const Step& s : steps) {
    if (s.x < 0)
      Click(Item(view, "個別数量"));
    else
      click(at(s.x, 2.0f), Qt::RightButton);
    ASSERT_NE(own->item(0, 1), nullptr) << s.what;
    EXPECT_EQ(own->item(0, 1)->text(), QString::fromUtf8(s.wall)) << s.what;
    EXPECT_EQ(own->item(1, 1)->text(), QStringLiteral("0.00")) << s.what << ": no columns";
    EXPECT_TRUE(t.win.Find<QLabel>("Label70")->isVisible()) << s.what;
    // The floor's totals stay.
    EXPECT_EQ(totals->item(0, 4)->text(), QStringLiteral("52.80")) << s.what;
  }
  SaveShot(*t.win.w, "exterior_room_quantities");
  Click(t.win.Find<QPushButton>("Button3"));  // 処理終了
  t.win.w->close();
  G().BukkenHeader.StoreyHeight[2] = storey;
}

}  // namespace
}  // namespace vorb::test
