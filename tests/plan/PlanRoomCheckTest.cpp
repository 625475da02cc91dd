// The bulk-room panel of 意匠部材's result check (Panel110 with Panel75fini)
// and its 名称 box (CheckBox1) through 部屋, 開口, 結果, the result grids,
// 結果確認・編集終了 and a floor change; and the section box of the finishing
// mode, which draws the room section only while 名称 is ticked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "plan/FinishingEngine.h"
#include "plan/PlanEditorWindow.h"
#include "plan/PlanFixture.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/PlanShots.h"
#include "plan/forms/FinishingNaming.h"
#include "plan/forms/FinishingRun.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

// A check box is clicked on its mark, as its text may be shorter than the box.
void Tick(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2)); }

CpxRoom BulkRoom(const std::string& name) {
  CpxRoom r;
  r.Name = name;
  return r;
}

FiniResultRow ResultRow(int32_t room) {
  FiniResultRow r;
  r.SetRoom(room);
  return r;
}

struct Editor : test::PlanEditorWindow {

  Editor() {
    PutBuiltInRangeMax(G().RangeMaxData);
    G().BukkenHeader.StoreyHeight[2] = 3.5f;
    Open(3, std::vector<std::string>{"", "基礎", "1F", "2F", "RF"});
    w->resize(1400, 1000);
    WriteRoomList(w->Model().Cur(), kFiniRooms, std::vector<CpxRoom>{BulkRoom("A"), BulkRoom("B")});
    test::StartTyping(w.get());
  }
  QCheckBox* Names() { return Find<QCheckBox>("CheckBox1"); }
  QWidget* Bulk() { return Find("Panel110"); }
  QWidget* Panel75() { return Find("Panel75fini"); }
  QCheckBox* Result() { return w->FiniRun()->ResultCheck(); }
  // 部屋 entered and left again, so that 結果 can be ticked.
  void NameThenLeave() {
    test::Click(Find<QPushButton>("Button5"));
    test::Click(Find<QPushButton>("Button3"));
    test::Click(Find<QPushButton>("Button3"));
  }
  // Width and visibility of Panel110, height and visibility of Panel75fini.
  void ExpectPanels(int bulkWidth, int panel75Height, const char* step) {
    EXPECT_EQ(Bulk()->maximumWidth(), bulkWidth) << step;
    EXPECT_EQ(Bulk()->isVisible(), bulkWidth > 0) << step;
    EXPECT_EQ(Panel75()->maximumHeight(), panel75Height) << step;
    EXPECT_EQ(Panel75()->isVisibleTo(Bulk()), panel75Height > 0) << step;
  }
};

TEST(PlanRoomCheck, PanelsAndNamesThroughTheModes) {
  Editor e;
  e.ExpectPanels(0, 0, "opening");
  EXPECT_FALSE(e.Names()->isChecked());

  // 部屋: the names are shown, the bulk-room panel stays collapsed and the
  // registered-room list with it.
  test::Click(e.Find<QPushButton>("Button5"));
  EXPECT_TRUE(e.Names()->isChecked());
  e.ExpectPanels(0, 0, "部屋");
  EXPECT_FALSE(e.Find<QCheckBox>("CheckBox60")->isChecked());
  EXPECT_EQ(e.Find("Panel168")->maximumWidth(), 0);
  test::Click(e.Find<QPushButton>("Button3"));
  test::Click(e.Find<QPushButton>("Button3"));

  // 結果: the bulk-room panel opens with 名称 ticked and the room boxes
  // in their result colour.
  e.Names()->setChecked(false);
  Tick(e.Result());
  ASSERT_TRUE(e.Result()->isChecked());
  e.ExpectPanels(180, 444, "結果");
  EXPECT_TRUE(e.Names()->isChecked());
  for (QLineEdit* box : {e.w->FiniNaming()->SlFlEdit(), e.w->FiniNaming()->ChEdit(), e.w->FiniNaming()->NameEdit()})
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0xD7, 0xF9, 0xEE)) << box->objectName().toStdString();
  test::SaveShot(*e.w, "finishing-result-check");

  // 処理終了 frees the box; cleared, the panel goes.
  test::Click(e.Find<QPushButton>("Button3"));
  Tick(e.Result());
  ASSERT_FALSE(e.Result()->isChecked());
  e.ExpectPanels(0, 444, "結果 cleared");

  // 開口 keeps Panel75fini to one line.
  test::Click(e.Find<QPushButton>("Button9"));
  EXPECT_EQ(e.Panel75()->maximumHeight(), 1);
  EXPECT_EQ(e.w->FiniNaming()->SubModes()->maximumHeight(), 1);
}

TEST(PlanRoomCheck, TheResultGridsTakeThePanelsPlace) {
  struct Case {
    int kind;  // RadioGroup24: 0 一括, 1 個別
    int bulkAfterClose;
    int roomPanelAfterClose;  // Panel107 with the room list
  } cases[] = {{0, 180, 0}, {1, 0, 180}};
  for (const Case& c : cases) {
    Editor e;
    e.w->Results().Results = {ResultRow(0)};
    e.NameThenLeave();
    Tick(e.Result());
    e.w->Finishing().State.RoomKind = c.kind;
    QPushButton* open = e.Find<QPushButton>("Button30fini");
    test::Click(open);
    ASSERT_TRUE(e.w->Finishing().State.ResultOpen);
    e.ExpectPanels(0, 444, "式");
    QWidget* rooms = e.Find("Panel107");
    EXPECT_FALSE(rooms->isVisible()) << c.kind;
    e.Names()->setChecked(false);
    test::Click(open);
    ASSERT_FALSE(e.w->Finishing().State.ResultOpen);
    EXPECT_EQ(e.Bulk()->maximumWidth(), c.bulkAfterClose) << c.kind;
    EXPECT_EQ(rooms->isVisible() ? rooms->maximumWidth() : 0, c.roomPanelAfterClose) << c.kind;
    EXPECT_EQ(e.Find("PaintBox14")->isVisible(), c.kind == 1) << c.kind << ": the room list over the plan";
    EXPECT_EQ(e.w->Model().PlanWorkMode, 20) << c.kind << ": the finishing mode goes on";
    EXPECT_EQ(e.w->FiniNaming()->maximumWidth(), 0) << c.kind << ": one side panel, not two";
    EXPECT_EQ(e.Names()->isChecked(), c.kind == 0) << c.kind;
    // 結果確認・編集終了 ends the check and takes the panel away.
    test::Click(open);
    test::Click(e.Find<QPushButton>("Button39"));
    e.ExpectPanels(0, 444, "結果確認・編集終了");
  }
}

TEST(PlanRoomCheck, AFloorChangeTakesThePanelAway) {
  Editor e;
  e.NameThenLeave();
  Tick(e.Result());
  ASSERT_EQ(e.Bulk()->maximumWidth(), 180);
  test::Click(e.Find<QPushButton>("Button3"));
  QComboBox* floors = e.Find<QComboBox>("ComboBox1");
  test::Click(floors);
  test::Press(Qt::Key_Escape);  // the list closes again
  test::Press(Qt::Key_Up);
  ASSERT_EQ(e.w->Model().CurFloor, 3);
  EXPECT_FALSE(e.Result()->isChecked());
  e.ExpectPanels(0, 444, "floor change");
}

TEST(PlanRoomCheck, NamesLetsThePickGoAndGivesTheKeysToTheWindow) {
  Editor e;
  e.NameThenLeave();
  Tick(e.Result());
  e.w->Finishing().State.HoverIndex = 1;
  e.w->Finishing().State.HoverHit = true;
  Tick(e.Names());
  EXPECT_FALSE(e.Names()->isChecked());
  EXPECT_EQ(e.w->Finishing().State.HoverIndex, kPlanNone);
  EXPECT_FALSE(e.w->Finishing().State.HoverHit);
  test::ExpectFocus(e.w.get());
}

// The non-white pixels of the section box painted at 400 by 200.
int SectionInk(Editor& e) {
  QWidget* box = e.Find("PaintBox2");
  box->resize(400, 200);
  const QImage img = box->grab().toImage();
  int ink = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) ++ink;
  return ink;
}

TEST(PlanRoomCheck, TheFinishingSectionIsDrawnOnlyWhileNamesIsTicked) {
  struct Case {
    bool finishing;
    bool names;
    bool drawn;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    Editor e;
    if (c.finishing) test::Click(e.Find<QPushButton>("Button5"));
    e.Names()->setChecked(c.names);
    EXPECT_EQ(SectionInk(e) > 0, c.drawn) << c.finishing << c.names;
  }
}

}  // namespace
}  // namespace vorb
namespace vorb {
namespace {

TEST(PlanRoomCheck, OpeningTheGridsOnTheRoomListKeepsTheWindowsWidth) {
  // The room list bar above the plan and the bulk-room panel give way
  // before the result grids take their place: were all three shown at
  // once, the window would grow past the screen and stay so, the grids'
  // right side cut off.
  Editor e;
  CpxRoom single = BulkRoom("S");
  single.Kind = 1;
  WriteRoomList(e.w->Model().Cur(), kFiniRooms, std::vector<CpxRoom>{single});
  e.w->Results().Results = {ResultRow(0)};
  e.w->resize(1280, 1000);
  test::Click(e.Find<QAbstractButton>("RadioGroup24_1"));
  ASSERT_TRUE(e.Find("Panel129")->isVisible()) << "the room list";
  Tick(e.Result());
  test::Click(e.Find<QPushButton>("Button30fini"));
  ASSERT_TRUE(e.w->Finishing().State.ResultOpen);
  EXPECT_EQ(e.w->width(), 1280);
  QWidget* grids = e.Find("Panel76fini");
  EXPECT_LE(grids->mapTo(e.w.get(), QPoint(grids->width(), 0)).x(), e.w->width());
  EXPECT_FALSE(e.Find("Panel129")->isVisible());
  // The room list above the plan (根拠図) brings its bar back, which fits
  // the plan's side.
  Tick(e.Find<QCheckBox>("CheckBox42"));
  ASSERT_TRUE(e.Find("PaintBox14")->isVisible());
  EXPECT_TRUE(e.Find("Panel129")->isVisible());
  EXPECT_EQ(e.w->width(), 1280);
  EXPECT_LE(grids->mapTo(e.w.get(), QPoint(grids->width(), 0)).x(), e.w->width());
  EXPECT_GE(grids->width(), grids->minimumSizeHint().width()) << "nothing of the grids is cut off";
  // The formula legend beside the grids as well.
  Tick(e.Find<QCheckBox>("CheckBox14"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return grids->width() >= grids->minimumSizeHint().width(); }, 2000))
      << "nothing of the grids and the legend is cut off: " << grids->width();
  EXPECT_EQ(e.w->width(), 1280);
}

}  // namespace
}  // namespace vorb
