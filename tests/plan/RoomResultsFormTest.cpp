// The results of individual rooms in 意匠部材: the 入力/結果 step of the
// room panel, 指定部屋結果のみ and the right click on the room list, and
// the room list of the finishing mode, whose Button30 ends that mode.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "plan/PlanShots.h"
#include "plan/RoomEditorWindow.h"
#include "plan/forms/FinishingNaming.h"
#include "plan/forms/FinishingRun.h"
#include "plan/model/PlanFinishResults.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/RoomPanel.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

// Notes the rooms whose results are shown and whose schedule is checked.
struct NoteEngine : FinishingEngine {
  std::vector<std::string> calls;
  bool unclear = false;
  FiniRun ShowRoomResult(FiniContext&, int32_t room) override {
    calls.push_back("show " + std::to_string(room));
    return FiniRun::Done;
  }
  FiniScheduleCheck CheckFiniSchedule(FiniContext&, int32_t room) override {
    calls.push_back("check " + std::to_string(room));
    return {FiniRun::Done, unclear, {{"○", "F3壁", "?"}}};
  }
  bool Called(const std::string& s) const { return std::find(calls.begin(), calls.end(), s) != calls.end(); }
};

struct ResultsEditor : test::RoomEditorWindow {
  NoteEngine* engine = nullptr;

  ResultsEditor() {
    auto e = std::make_unique<NoteEngine>();
    engine = e.get();
    w->SetFinishingEngine(std::move(e));
  }
  // A box of the room panel typed over.
  void Box(const char* name, const char* text) {
    test::Click(Find(name));
    test::Press(Qt::Key_A, Qt::ControlModifier);
    test::Type(text);
  }
  void Basics(const char* name) {
    Box("Edit24", name);
    Box("Edit27", "0");
    Box("Edit26", "2.5");
  }
  // A room of 4 × 3 m typed, named and registered with 登録.
  void RegisterRoom(const char* name) {
    CloseRoom();
    Basics(name);
    test::Click(Find<QPushButton>("BitBtn14"));
    ASSERT_TRUE(p.io.shown.empty()) << p.io.LastText();
  }
  QAbstractButton* Button(const char* name) { return Find<QAbstractButton>(name); }
  int32_t Rooms() { return CountIndividualRooms(w->Model().Cur()); }
  // The pointer over the first cell of the room list, then a click there.
  QPoint FirstCell() {
    QWidget* list = Find("PaintBox14");
    const QPoint at(list->width() / 10, list->height() / 8);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), list->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list, &move);
    return at;
  }
  void ClickFirstCell(Qt::MouseButton b) { QTest::mouseClick(Find("PaintBox14"), b, {}, FirstCell()); }
};

TEST(RoomResultsForm, TheResultStepRegistersAndItsItemsChooseThePartGroups) {
  ResultsEditor e;
  e.CloseRoom();
  // 結果 without the room's basics: the message, 入力 again, nothing stored.
  test::Click(e.Button("RadioGroup23_1"));
  EXPECT_EQ(e.p.io.LastText(), kRoomBasicsMessage);
  EXPECT_TRUE(e.Button("RadioGroup23_0")->isChecked());
  EXPECT_EQ(e.Rooms(), 0);

  e.p.io.Clear();
  e.Basics("office");
  const int width = e.w->width();
  test::Click(e.Button("RadioGroup23_1"));
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();
  EXPECT_EQ(e.Rooms(), 1);
  EXPECT_TRUE(e.engine->Called("check 0"));
  EXPECT_TRUE(e.engine->Called("show 0")) << "the room's results at the side";
  EXPECT_TRUE(e.Find("Panel76fini")->isVisible());
  EXPECT_EQ(e.Button("RadioGroup17_1")->text(), "F2巾");
  EXPECT_FALSE(e.Button("RadioGroup17_5")->isVisible());
  EXPECT_EQ(e.w->width(), width) << "the grids fit beside the room panel";
  test::SaveShot(*e.w, "room-result-step");

  // F2巾 chooses the skirting grids, not the wall tool.
  test::Click(e.Button("RadioGroup17_1"));
  EXPECT_EQ(e.w->Finishing().State.GridCode, 400);
  EXPECT_EQ(e.St().ItemKind, kLineItem);
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 2);
  EXPECT_FALSE(e.Find("ListBox13")->isVisible()) << "no wall kinds listed";

  // 入力: the six items of the input step, the results put away.
  test::Click(e.Button("RadioGroup23_0"));
  EXPECT_EQ(e.Button("RadioGroup17_1")->text(), "【壁】");
  EXPECT_TRUE(e.Button("RadioGroup17_5")->isVisible());
  EXPECT_TRUE(e.Button("RadioGroup17_0")->isChecked());
  EXPECT_FALSE(e.Find("Panel76fini")->isVisible());
  test::Click(e.Button("RadioGroup17_1"));
  EXPECT_EQ(e.St().ItemKind, kWallItem);
  EXPECT_TRUE(e.Find("ListBox13")->isVisible());

  // 登録 after 結果 keeps the room once.
  test::Click(e.Find<QPushButton>("BitBtn14"));
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();
  EXPECT_EQ(e.Rooms(), 1);
}

TEST(RoomResultsForm, UnclearSchedulePartsWaitForTheCalculation) {
  ResultsEditor e;
  e.engine->unclear = true;
  e.CloseRoom();
  e.Basics("office");
  test::Click(e.Button("RadioGroup23_1"));
  EXPECT_EQ(e.Rooms(), 1);
  EXPECT_TRUE(e.engine->Called("check 0"));
  EXPECT_FALSE(e.engine->Called("show 0"));
  EXPECT_EQ(e.Button("RadioGroup17_1")->text(), "【壁】") << "no groups before 計算実行";
  EXPECT_FALSE(e.Find("Panel76fini")->isVisible());
}

TEST(RoomResultsForm, TheRoomListShowsAChosenRoomsResults) {
  ResultsEditor e;
  e.RegisterRoom("office");
  test::Click(e.Find<QPushButton>("Button30"));
  QWidget* list = e.Find("PaintBox14");
  const int whole = list->height();
  ASSERT_TRUE(list->isVisible());

  // Ticked, a left click shows the room's results beside the list.
  auto* only = e.Find<QCheckBox>("CheckBox41");
  EXPECT_EQ(only->text(), "指定部屋結果のみ");
  const int width = e.w->width();
  test::Click(only);
  e.ClickFirstCell(Qt::LeftButton);
  EXPECT_TRUE(e.engine->Called("show 0"));
  EXPECT_TRUE(e.Find("Panel76fini")->isVisible());
  EXPECT_EQ(e.w->FiniNaming()->NameBox()->currentText(), "office");
  EXPECT_TRUE(e.Find("Panel76fini")->isAncestorOf(e.w->FiniNaming()->NameBox()));
  EXPECT_EQ(e.Find<QLabel>("Label68")->text(), "office");
  EXPECT_FALSE(e.Find("Panel107")->isVisible()) << "no room is opened for editing";
  EXPECT_EQ(e.St().Editing, 0);
  EXPECT_TRUE(list->isVisible());
  EXPECT_LT(list->height(), whole / 2) << "the list keeps the top third";
  EXPECT_EQ(e.w->width(), width) << "the grids fit beside the list";
  QWidget* grids = e.Find("Panel76fini");
  EXPECT_LE(grids->mapTo(e.w.get(), QPoint(grids->width(), 0)).x(), e.w->width());
  test::SaveShot(*e.w, "room-list-result");

  // Cleared: the results give way, the list covers the plan again.
  test::Click(only);
  EXPECT_FALSE(e.Find("Panel76fini")->isVisible());
  EXPECT_EQ(list->height(), whole);

  // A right click on the room shows its results as well; a left click
  // without the tick opens the room.
  e.engine->calls.clear();
  e.ClickFirstCell(Qt::RightButton);
  EXPECT_TRUE(e.engine->Called("show 0"));
  EXPECT_TRUE(e.Find("Panel76fini")->isVisible());
  e.ClickFirstCell(Qt::LeftButton);
  EXPECT_EQ(e.St().Editing, 1);
  EXPECT_TRUE(e.Find("Panel107")->isVisible());
  EXPECT_FALSE(e.Find("Panel76fini")->isVisible());
  EXPECT_EQ(e.Find<QLineEdit>("Edit24")->text(), "office");
}

TEST(RoomResultsForm, TheFinishingModesRoomListEndsThatMode) {
  ResultsEditor e;
  e.RegisterRoom("office");
  FiniResultRow calculated;
  calculated.SetRoom(0);
  e.w->Results().Results = {calculated};
  // 結果 and 式 open the result view on the individual rooms; 図 closes it
  // onto their list, which serves the finishing mode.
  QTest::mouseClick(e.Find<QCheckBox>("CheckBox11"), Qt::LeftButton, {}, QPoint(8, 8));
  test::Click(e.Find<QPushButton>("Button30fini"));
  ASSERT_TRUE(e.w->Finishing().State.ResultOpen);
  test::Click(e.Find<QPushButton>("Button30fini"));
  ASSERT_EQ(e.w->Model().PlanWorkMode, 20);
  EXPECT_TRUE(e.Find("PaintBox14")->isVisible());
  auto* end = e.Find<QPushButton>("Button30");
  EXPECT_TRUE(end->isVisible());
  EXPECT_EQ(end->text(), "処理終了");
  EXPECT_FALSE(e.Find("BitBtn14")->isVisible()) << "no 登録 here";
  EXPECT_FALSE(e.Find("StringGrid1")->isVisible()) << "no offsets grid";
  EXPECT_FALSE(e.Find("Button37")->isVisible()) << "no new room from the finishing mode";
  test::SaveShot(*e.w, "room-list-finishing");

  test::Click(end);
  EXPECT_EQ(e.w->Model().PlanWorkMode, 0);
  EXPECT_FALSE(e.Find("Panel107")->isVisible());
  EXPECT_FALSE(e.Find("PaintBox14")->isVisible());
  EXPECT_TRUE(e.Find<QPushButton>("Button1")->isEnabled()) << "the tool buttons are free again";
  EXPECT_EQ(end->text(), "個別部屋一覧メニュー");
}

}  // namespace
}  // namespace vorb
