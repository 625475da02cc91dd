// The finishing panels of 意匠部材 on a floor of three bulk rooms, with a
// scripted engine that records what the panels ask of it: naming from the
// room master, the block marks, the result view's keys and room switches,
// the unit list's edits, and the calculation run's questions.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QPainter>
#include <QTest>
#include <map>

#include "common/Files.h"
#include "plan/FinishingEngine.h"
#include "plan/PlanEditorWindow.h"
#include "plan/PlanFixture.h"
#include "plan/view/PlanOverview.h"
#include "plan/draw/OverviewPaint.h"
#include "plan/view/PlanPaintRules.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/PlanShots.h"
#include "plan/forms/FinishingLists.h"
#include "plan/forms/FinishingNaming.h"
#include "plan/forms/FinishingResults.h"
#include "plan/forms/FinishingRun.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

// Records every call; the answers are set by the test.
struct ScriptedEngine : FinishingEngine {
  // One entry per call, named with its argument, such as "show 0".
  std::vector<std::string> calls;
  // By default the schedule check passes and reports nothing unclear.
  FiniScheduleCheck check{FiniRun::Done, false, {}};
  FiniCalcOutcome calc{FiniRun::Done, false, {}, {}};
  // Called before a save is logged, so a test can change the context while the grids are written.
  std::function<void(FiniContext&, int32_t)> onSave;

  // Returns Done so each override can return the log call directly.
  FiniRun Log(const std::string& s) {
    calls.push_back(s);
    return FiniRun::Done;
  }
  FiniRun CheckRoomBeamClearance(FiniContext&, int32_t room) override { return Log("clearance " + std::to_string(room)); }
  FiniRun BuildRoomFaceSegments(FiniContext&, int32_t room) override { return Log("faces " + std::to_string(room)); }
  FiniRun ShowRoomResult(FiniContext&, int32_t room) override { return Log("show " + std::to_string(room)); }
  FiniRun SaveRoomGrids(FiniContext& c, int32_t room) override {
    if (onSave) onSave(c, room);
    return Log("save " + std::to_string(room));
  }
  FiniRun MoveGridCol(FiniContext&, int32_t d) override { return Log("col " + std::to_string(d)); }
  FiniRun MoveGridRow(FiniContext&, int32_t d) override { return Log("row " + std::to_string(d)); }
  FiniRun PutGridCellText(FiniContext&, const std::string& t) override { return Log("put " + t); }
  FiniRun RegisterRowAsMaster(FiniContext&, const std::string& t) override { return Log("master " + t); }
  // Logs "check" and returns whatever the test set in check.
  FiniScheduleCheck CheckFiniSchedule(FiniContext&, int32_t) override {
    Log("check");
    return check;
  }
  FiniCalcOutcome CalcFiniQuantities(FiniContext&) override {
    Log("calc");
    return calc;
  }
  FiniRun ClearOuterFaceForms(FiniContext&) override { return Log("clear outer"); }
  FiniSketch sketch;
  FiniSketch DrawRoomBasisSketch(FiniContext&, int32_t room) override {
    Log("sketch " + std::to_string(room));
    return sketch;
  }
  // One legend row naming the group it was asked for, such as "式300", so a test can see which
  // group the panel asked about.
  std::vector<std::array<std::string, 3>> ShowPartLegend(FiniContext&, int32_t group) override {
    Log("legend " + std::to_string(group));
    return {{"式" + std::to_string(group), "", ""}};
  }
  // Not logged, so the unit-list tests see only their "put" entries.
  FiniRun GotoNextEmptyRow(FiniContext&) override { return FiniRun::Done; }
  std::map<int32_t, std::vector<int32_t>> marked;  // by part code
  // operator[] gives an empty list for a code never set, so unlisted parts get no red rows.
  std::vector<int32_t> PaintMarkedGridRows(FiniContext&, int32_t code) override { return marked[code]; }
};

// A check box is clicked on its mark, as its text may be shorter than the box.
void Tick(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2)); }

// A master room set through fixed field places in the record: its name, SL-FL and CH, where 9999
// stands for no CH.
FiniListRoomRec MasterRoom(const std::string& name, float slFl, float ch) {
  FiniListRoomRec r;
  r.SetStr(8, 103, name);
  r.SetF32(112, slFl);
  r.SetF32(116, ch);
  return r;
}

// Pieces runs from 0 to pieces, so the room owns that many boundary pieces; rooms with pieces ask
// before renaming.
CpxRoom BulkRoom(const std::string& name, float slab, int32_t pieces) {
  CpxRoom r;
  r.Name = name;
  r.SlabLevel = slab;
  r.Pieces = {0, pieces};
  return r;
}

// A plan editor opened on a floor of three bulk rooms, with the scripted engine and two master
// rooms, put straight into the finishing mode.
struct Editor : test::PlanEditorWindow {
  ScriptedEngine* engine = nullptr;

  explicit Editor(std::vector<CpxRoom> rooms = {BulkRoom("A", 0.5f, 0), BulkRoom("B", -0.2f, 0),
                                                 BulkRoom("C", 0, 0)}) {
    PutBuiltInRangeMax(G().RangeMaxData);
    // The storey height that a master without CH starts its CH from.
    G().BukkenHeader.StoreyHeight[2] = 3.5f;
    Open(3, std::vector<std::string>{"", "基礎", "1F", "2F", "RF"});
    w->resize(1400, 1000);
    // The window owns the engine after the move; the raw pointer is kept to read the calls.
    auto e = std::make_unique<ScriptedEngine>();
    engine = e.get();
    w->SetFinishingEngine(std::move(e));
    // 事務室 carries CH 2.7; 倉庫 carries 9999 and so takes its CH from the storey.
    w->Results().ListRooms = {MasterRoom("事務室", 0.05f, 2.7f), MasterRoom("倉庫", 0.1f, 9999)};
    WriteRoomList(w->Model().Cur(), kFiniRooms, rooms);
    // Starts the keyboard helper, so the typed keys reach this window.
    test::StartTyping(w.get());
    // Button5 enters the finishing mode; a floor with rooms starts in naming, sub-mode 5.
    test::Click(Find<QPushButton>("Button5"));
  }
  FinishingNamingPanel& Naming() { return *w->FiniNaming(); }
  std::vector<CpxRoom> Rooms() { return ReadRoomList<CpxRoom>(w->Model().Cur(), kFiniRooms); }
  int32_t Sub() { return w->Model().PlanFiniSubMode; }
  // 名称, then a click on the room's line.
  void PickForNaming(int row) {
    // Item 1 of the sub-mode radio is 名称.
    Naming().RadioGroup5finiClick(1);
    QListWidget* list = Naming().RoomList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  // Sets the name box and calls its change handler, as a user's choice would.
  void ChooseName(int item) {
    Naming().NameBox()->setCurrentIndex(item);
    Naming().ComboBox9FiniChange(item);
  }
  // 式 waits for 結果: 処理終了 frees the tool buttons, 結果 is ticked, then 式.
  void TickResults() {
    QCheckBox* check = w->FiniRun()->ResultCheck();
    // At most two clicks of 処理終了: the first ends a naming step, the second frees the tool buttons
    // and the box.
    for (int i = 0; i < 2 && !check->isEnabled(); ++i) test::Click(Find<QPushButton>("Button3"));
    if (!check->isChecked()) Tick(check);
    // 式 opens only once 結果 is ticked.
    ASSERT_TRUE(Find<QPushButton>("Button30fini")->isEnabled());
  }
  void OpenResultView() {
    TickResults();
    test::Click(Find<QPushButton>("Button30fini"));
  }
};

// A picked room takes the master's name, SL-FL and CH; its line is "#" and the room number, then
// ">" and the name with a trailing space.
TEST(FinishingNaming, TheMasterGivesNameSlFlAndCh) {
  // A master without CH (9999) takes the storey height less SL-FL plus the
  // slab level of the room being named, not of the room named before it.
  struct Case {
    // The master item chosen and the index of the room named.
    int master;
    int room;
    const char* line;
    float ch;
  } cases[] = {
      {0, 1, "#2>事務室 ", 2.7f},
      {1, 1, "#2>倉庫 ", 3.5f - 0.1f - 0.2f},
      {1, 0, "#1>倉庫 ", 3.5f - 0.1f + 0.5f},
  };
  for (const Case& c : cases) {
    Editor e;
    // The room named first stays current, so the case shows the slab level is read from the room
    // being named.
    e.PickForNaming(c.room == 0 ? 1 : 0);  // another room first: it becomes the cursor
    e.ChooseName(0);
    e.PickForNaming(c.room);
    // Picking a room for naming enters sub-mode 6.
    ASSERT_EQ(e.Sub(), 6);
    e.ChooseName(c.master);
    const CpxRoom r = e.Rooms()[static_cast<size_t>(c.room)];
    EXPECT_EQ(r.Name, c.line);
    EXPECT_EQ(r.MasterIndex, c.master);
    EXPECT_NEAR(r.Ch, c.ch, 1e-5) << c.line;
    // The CH box shows three decimals, as FormatFix3 gives.
    EXPECT_EQ(e.Naming().ChEdit()->text().toStdString(), FormatFix3(c.ch));
    EXPECT_EQ(e.Naming().RoomList()->item(c.room)->text().toStdString(), c.line);
    // Naming the room ends the step: back to sub-mode 5.
    EXPECT_EQ(e.Sub(), 5);
    // A room named for the first time has its face segments built.
    EXPECT_EQ(e.engine->calls.back(), "faces " + std::to_string(c.room));
  }
}

// In order, naming moves the pick to the next room and stays in sub-mode 6; naming the last room
// ends the step.
TEST(FinishingNaming, InRegistrationOrderTheNextRoomIsPickedUntilTheLast) {
  Editor e;
  e.PickForNaming(1);
  e.Naming().InOrder()->setChecked(true);
  e.ChooseName(0);
  EXPECT_EQ(e.Sub(), 6);
  EXPECT_EQ(e.w->Finishing().State.HoverIndex, 2);
  EXPECT_EQ(e.Naming().RoomList()->currentRow(), 2);
  e.ChooseName(1);
  EXPECT_EQ(e.Rooms()[2].Name, "#3>倉庫 ");
  EXPECT_EQ(e.Sub(), 5) << "the last room picks no next one";
}

// The list line keeps the whole master name, while the room's stored name is cut.
TEST(FinishingNaming, LongLinesAreCutInTheRoomAndRenamingAsksFirst) {
  Editor e({BulkRoom("A", 0, 0), BulkRoom("B", 0, 6)});
  e.w->Results().ListRooms.push_back(MasterRoom("特別会議室および応接室", 0, 2.5f));
  e.PickForNaming(0);
  e.ChooseName(2);
  EXPECT_EQ(e.Naming().RoomList()->item(0)->text(), "#1>特別会議室および応接室 ");
  EXPECT_EQ(e.Rooms()[0].Name, "#1>特別会議室および") << "20 bytes, no half character";

  // Room B has boundary pieces: No keeps its name and its line.
  e.p.io.answers = {Answer::No};
  // Room B has six pieces, so renaming it asks first.
  e.PickForNaming(1);
  e.ChooseName(0);
  ASSERT_EQ(e.p.io.shown.size(), 1u);
  EXPECT_EQ(e.p.io.LastText(), "指定部屋は既に [B]という部屋名で登録済みです！部屋名を変更しますか？");
  EXPECT_EQ(e.Rooms()[1].Name, "B");
  EXPECT_EQ(e.Naming().RoomList()->item(1)->text(), "B");
  // Yes renames; the engine is asked for the clearance check instead of new faces.
  e.p.io.answers = {Answer::Yes};
  e.ChooseName(0);
  EXPECT_EQ(e.Rooms()[1].Name, "#2>事務室 ");
  EXPECT_EQ(e.Sub(), 5);
  EXPECT_EQ(e.engine->calls.back(), "clearance 1") << "a renamed room keeps its faces";
}

// Naming without a picked room, deleting on a floor without rooms, and the block marks.
TEST(FinishingNaming, RefusalsAndBlockMarks) {
  {
    Editor e;
    e.Naming().RadioGroup5finiClick(1);
    e.Naming().RoomList()->setCurrentRow(-1);
    // Sub-mode 6 is forced while no list row is current.
    e.w->Model().PlanFiniSubMode = 6;
    e.ChooseName(0);
    EXPECT_EQ(e.p.io.LastText(), kClickRoomFirst);
  }
  {
    // No rooms: item 3 (削除) is refused with a message.
    Editor e(std::vector<CpxRoom>{});
    e.Naming().RadioGroup5finiClick(1);
    e.Naming().RadioGroup5finiClick(3);
    EXPECT_EQ(e.p.io.LastText(), kNoRoomsRegistered);
    EXPECT_EQ(e.Sub(), 0) << "削除 is not entered";
  }
  // Block: rooms under five pieces are marked; clearing clears every room.
  Editor e({BulkRoom("A", 0, 4), BulkRoom("B", 0, 5)});
  e.Rooms();
  std::vector<CpxRoom> rooms = e.Rooms();
  // A mark of −1 is a marked room.
  rooms[1].Mark = -1;  // marked before: the second pass keeps it
  WriteRoomList(e.w->Model().Cur(), kFiniRooms, rooms);
  // Five pieces in the list, so the pieces named by both rooms' ranges exist.
  WriteRoomList(e.w->Model().Cur(), kFiniRoomPieces, std::vector<CpxRoomFaceSeg>(5));
  // Item 2 is the block sub-mode, 9; it ticks the small-block box by itself.
  e.Naming().RadioGroup5finiClick(2);
  EXPECT_EQ(e.Sub(), 9);
  EXPECT_TRUE(e.Naming().SmallBlocks()->isChecked());
  EXPECT_EQ(e.Rooms()[0].Mark, -1);
  EXPECT_EQ(e.Rooms()[1].Mark, 0) << "the sub-mode choice cleared the marks first";
  // Piece 3 lies inside A's four pieces, so it is marked with A.
  EXPECT_EQ(ReadRoomList<CpxRoomFaceSeg>(e.w->Model().Cur(), kFiniRoomPieces)[3].Mark, -1);
  // Clearing the tick clears the marks of every room and every piece.
  test::Click(e.Naming().SmallBlocks());
  for (const CpxRoom& r : e.Rooms()) EXPECT_EQ(r.Mark, 0);
  for (const CpxRoomFaceSeg& s : ReadRoomList<CpxRoomFaceSeg>(e.w->Model().Cur(), kFiniRoomPieces))
    EXPECT_EQ(s.Mark, 0);
}

// A result row tied to one room number.
FiniResultRow ResultRow(int32_t room) {
  FiniResultRow r;
  r.SetRoom(room);
  return r;
}

// What ticking CheckBox10 does in each sub-mode of the naming panel.
TEST(FinishingNaming, CheckBox10ByTheSubMode) {
  {  // 削除: every room marked, then every mark taken off.
    Editor e;
    // Item 3 (削除) is sub-mode 7.
    e.Naming().RadioGroup5finiClick(3);
    ASSERT_EQ(e.Sub(), 7);
    // The first tick marks every room with −1, the second clears them to 0; neither leaves a
    // hovered room.
    for (int32_t mark : {-1, 0}) {
      Tick(e.Naming().InOrder());
      for (const CpxRoom& r : e.Rooms()) EXPECT_EQ(r.Mark, mark);
      EXPECT_EQ(e.w->Finishing().State.HoverIndex, kPlanNone);
    }
  }
  {  // 名称: the first room not yet named ("_" in its line) is picked.
    struct Case {
      const char *second, *third;
      int32_t room;  // none unnamed: room 0
    } cases[] = {{"B", "C", 0}, {"B", "_3", 2}, {"_2", "_3", 1}};
    for (const Case& c : cases) {
      // The first room's line has no "_", so it counts as named.
      Editor e({BulkRoom("#1>倉庫", 0, 0), BulkRoom(c.second, 0, 0), BulkRoom(c.third, 0, 0)});
      e.Naming().RadioGroup5finiClick(1);
      Tick(e.Naming().InOrder());
      EXPECT_EQ(e.w->Finishing().State.HoverIndex, c.room) << c.second << c.third;
      EXPECT_EQ(e.Naming().RoomList()->currentRow(), c.room) << c.second << c.third;
      EXPECT_EQ(e.Sub(), 6);
    }
  }
  {  // A floor without rooms.
    // With no rooms the in-order tick only shows a message and the sub-mode stays 5.
    Editor e(std::vector<CpxRoom>{});
    e.Naming().RadioGroup5finiClick(1);
    Tick(e.Naming().InOrder());
    EXPECT_EQ(e.p.io.LastText(), kShapeRoomFirst);
    EXPECT_EQ(e.Sub(), 5);
  }
  {  // 指定: a click on the plan names the room chosen before it.
    Editor e;
    // Item 0 is 指定: the tick shows how a click assigns the name and colours the name box yellow;
    // unticking returns it to white.
    e.Naming().RadioGroup5finiClick(0);
    Tick(e.Naming().InOrder());
    EXPECT_EQ(e.p.io.LastText(), kClickAssignsName);
    EXPECT_TRUE(e.Naming().NameBox()->styleSheet().contains("ffff00"));
    Tick(e.Naming().InOrder());
    EXPECT_TRUE(e.Naming().NameBox()->styleSheet().contains("ffffff"));
  }
}

// A click on the list picks the room in any sub-mode, here 指定, and unticks the in-order box.
TEST(FinishingNaming, AListPickShowsTheRoomInAnySubMode) {
  Editor e;
  e.Naming().RadioGroup5finiClick(0);
  e.Naming().InOrder()->setChecked(true);
  QListWidget* list = e.Naming().RoomList();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(e.Sub(), 6);
  EXPECT_EQ(e.w->Finishing().State.HoverIndex, 2);
  EXPECT_FALSE(e.Naming().InOrder()->isChecked());
  // The name box shows the picked room C's own name.
  EXPECT_EQ(e.Naming().NameEdit()->text(), "C");
  // The naming panel's box has a name of its own, apart from the openings'
  // box that the fittings list unchecks.
  EXPECT_EQ(e.w->findChild<QCheckBox*>("CheckBox10fini"), e.Naming().InOrder());
  // The naming panel's box is renamed, so a single box keeps the plain name CheckBox10.
  EXPECT_EQ(e.w->findChildren<QCheckBox*>("CheckBox10").size(), 1);
  EXPECT_NE(e.w->findChild<QCheckBox*>("CheckBox10"), e.Naming().InOrder());
}

TEST(FinishingNaming, HeightsTypedIntoThePickedRoom) {
  Editor e;
  e.PickForNaming(0);
  // Selects the whole text before typing, so the box holds only the new text.
  auto typeInto = [](QLineEdit* box, const char* text) {
    test::Click(box);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    test::TypeEnter(text);
  };
  // Enter in the SL-FL box stores the value and moves focus on to CH.
  typeInto(e.Naming().SlFlEdit(), "0.15");
  EXPECT_FLOAT_EQ(e.Rooms()[0].SlFl, 0.15f);
  test::ExpectFocus(e.Naming().ChEdit());
  // A text that is no number changes nothing and keeps the box.
  test::Type("2.6x");
  // The refused text leaves CH at 0 and the room still picked.
  test::Press(Qt::Key_Return);
  EXPECT_EQ(e.p.io.LastText(), "'2.6x' は有効な浮動小数点値ではありません。");
  EXPECT_FLOAT_EQ(e.Rooms()[0].Ch, 0);
  EXPECT_EQ(e.Sub(), 6);
  // A valid CH ends the step, runs the clearance check and returns focus to the room list.
  typeInto(e.Naming().ChEdit(), "2.6");
  EXPECT_FLOAT_EQ(e.Rooms()[0].Ch, 2.6f);
  EXPECT_EQ(e.Sub(), 5);
  EXPECT_EQ(e.engine->calls.back(), "clearance 0");
  test::ExpectFocus(e.Naming().RoomList());

  // In registration order CH walks the rooms and stops at the last.
  e.PickForNaming(1);
  // In order, each CH entered moves to the next room until the last, which ends the step.
  e.Naming().InOrder()->setChecked(true);
  typeInto(e.Naming().ChEdit(), "2.5");
  EXPECT_FLOAT_EQ(e.Rooms()[1].Ch, 2.5f);
  EXPECT_EQ(e.Sub(), 6);
  EXPECT_EQ(e.w->Finishing().State.HoverIndex, 2);
  typeInto(e.Naming().ChEdit(), "2.4");
  EXPECT_FLOAT_EQ(e.Rooms()[2].Ch, 2.4f);
  EXPECT_EQ(e.Sub(), 5);
  EXPECT_EQ(e.engine->calls.back(), "clearance 2");
}

// The chosen room type is stored with the name typed, and the label shows the type without its
// number.
TEST(FinishingNaming, TheRoomTypeGoesIntoTheRoomWithTheNameTyped) {
  Editor e;
  e.Naming().TypeBox()->addItems({"1.居室", "2.廊下"});
  e.Naming().TypeBox()->setCurrentIndex(0);
  e.PickForNaming(1);
  test::Click(e.Naming().NameEdit());
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::Type("B2");
  test::Click(e.Naming().TypeBox());
  // Escape shuts the popup the click opened, so Down steps the closed box to its next item, 2.廊下.
  test::Press(Qt::Key_Escape);  // the list closes again
  test::Press(Qt::Key_Down);
  const CpxRoom r = e.Rooms()[1];
  EXPECT_EQ(r.TypeText, "2.廊下");
  EXPECT_EQ(r.Name, "B2");
  EXPECT_EQ(e.Naming().TypeLabel()->text(), "廊下");
  EXPECT_EQ(e.Naming().RoomList()->item(1)->text(), "B2");
}

// Naming starts by itself only when the floor has rooms; otherwise the mode opens in 指定 with
// sub-mode 0.
TEST(FinishingNaming, TheModeStartsWithNamingOnlyWhenTheFloorHasRooms) {
  struct Case {
    bool rooms;
    int item;
    int32_t sub;
    const char* caption;
  } cases[] = {{true, 1, 5, "部屋登録順に編集する"}, {false, 0, 0, "Clickで部屋名の同時割当"}};
  for (const Case& c : cases) {
    Editor e(c.rooms ? std::vector<CpxRoom>{BulkRoom("A", 0, 0)} : std::vector<CpxRoom>{});
    EXPECT_EQ(e.Sub(), c.sub);
    EXPECT_EQ(e.Naming().SubModes()->ItemIndex(), c.item);
    // The in-order box's caption follows the sub-mode item.
    EXPECT_EQ(e.Naming().InOrder()->text(), QString::fromUtf8(c.caption));
    ASSERT_EQ(e.Naming().NameBox()->count(), 2);
    // The master names carry the trailing space seen in the room lines.
    EXPECT_EQ(e.Naming().NameBox()->itemText(0), "事務室 ");
  }
}

// The first 処理終了 ends the naming step, the second the mode; neither holds the tool buttons.
TEST(FinishingNaming, TheTopEndButtonEndsANamingStepThenTheMode) {
  Editor e;
  ASSERT_EQ(e.Sub(), 5);
  QPushButton* end = e.Find<QPushButton>("Button3");
  test::Click(end);
  // Mode 20 is the finishing mode, still on with the rooms left to name.
  EXPECT_EQ(e.w->Model().PlanWorkMode, 20) << "the rooms stay to be named";
  EXPECT_EQ(e.Sub(), 0);
  // The naming panel keeps its 180-pixel width after the step ends.
  EXPECT_EQ(e.Naming().width(), 180);
  EXPECT_TRUE(e.Find<QPushButton>("Button9")->isEnabled());
  // The second ends the mode and never holds the buttons again.
  test::Click(end);
  EXPECT_EQ(e.w->Model().PlanWorkMode, 0);
  EXPECT_TRUE(e.Find<QPushButton>("Button9")->isEnabled());
  test::Click(end);
  EXPECT_TRUE(e.Find<QPushButton>("Button11")->isEnabled());
}

// Ticking 結果 enters sub-mode 8 and holds the tool buttons; unticking leaves only while 式 is the
// caption.
TEST(FinishingResultCheck, ShowsAndLeavesTheResults) {
  struct Case {
    bool results;
    int recalc;
  } cases[] = {{false, 1}, {true, 0}};
  for (const Case& c : cases) {
    Editor e;
    // 処理終了 first, so ticking 結果 starts the mode anew from 0.
    test::Click(e.Find<QPushButton>("Button26fini"));
    ASSERT_EQ(e.w->Model().PlanWorkMode, 0);
    // With results the recalculation radio starts on item 0, without them on item 1.
    if (c.results) e.w->Results().Results.push_back(ResultRow(0));
    QCheckBox* check = e.w->FiniRun()->ResultCheck();
    QPushButton* open = e.Find<QPushButton>("Button30fini");
    Tick(check);
    EXPECT_EQ(e.w->Model().PlanWorkMode, 20);
    EXPECT_EQ(e.Sub(), 8);
    EXPECT_FALSE(e.Find<QPushButton>("Button9")->isEnabled()) << "the results hold the tool buttons";
    EXPECT_FALSE(check->isEnabled()) << "and the box with them";
    EXPECT_TRUE(open->isEnabled());
    EXPECT_EQ(e.w->FiniRun()->Recalc()->ItemIndex(), c.recalc);
    // 処理終了 frees the buttons and keeps the mode: the box can be cleared.
    test::Click(e.Find<QPushButton>("Button3"));
    // 処理終了 frees the box while the mode and sub-mode stay.
    ASSERT_TRUE(check->isEnabled());
    // While the grids are shown (図) the results are not left.
    open->setText("図");
    // The caption 図 stands for open grids: the untick is refused and the box stays ticked.
    Tick(check);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(e.w->Model().PlanWorkMode, 20);
    open->setText("式");
    // With 式 the untick leaves the results, the mode and the sub-mode, and 式 locks again.
    Tick(check);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(e.w->Model().PlanWorkMode, 0);
    EXPECT_EQ(e.Sub(), 0);
    EXPECT_TRUE(e.Find<QPushButton>("Button9")->isEnabled());
    EXPECT_FALSE(open->isEnabled());
  }
}


// 式 needs a calculated room: with no result row it only shows a message and asks nothing of the
// engine.
TEST(FinishingResultView, OpensOnlyWithResults) {
  Editor e;
  test::SaveShot(*e.w, "finishing-naming");
  EXPECT_FALSE(e.Find<QPushButton>("Button30fini")->isEnabled()) << "式 waits for 結果";
  EXPECT_TRUE(e.Find<QPushButton>("Button29")->isEnabled()) << "印刷 is never locked away";
  e.TickResults();
  test::Click(e.Find<QPushButton>("Button30fini"));
  EXPECT_EQ(e.p.io.LastText(), kNoCalculatedRooms);
  EXPECT_FALSE(e.w->Finishing().State.ResultOpen);
  EXPECT_EQ(e.Find<QPushButton>("Button30fini")->text(), "式");
  EXPECT_TRUE(e.engine->calls.empty());

  // One row for room 0 is enough to open the view.
  e.w->Results().Results = {ResultRow(0)};
  test::Click(e.Find<QPushButton>("Button30fini"));
  EXPECT_TRUE(e.w->Finishing().State.ResultOpen);
  EXPECT_EQ(e.Find<QPushButton>("Button30fini")->text(), "図");
  // Opening shows the first room's results, and the caption turns to 図.
  EXPECT_EQ(e.engine->calls, std::vector<std::string>{"show 0"});
  // The room-name box lists the bulk rooms and starts on the first.
  QComboBox* names = e.Naming().NameBox();
  // While the view is open the name box lists the bulk rooms, not the masters.
  ASSERT_EQ(names->count(), 3);
  EXPECT_EQ(names->itemText(2), "C");
  EXPECT_EQ(names->currentIndex(), 0);
  test::ExpectFocus(e.w->FiniResults()->Editor());
  test::SaveShot(*e.w, "finishing-results");
  test::Click(e.Find<QPushButton>("Button30fini"));
  // Closing writes the shown room's grids back.
  EXPECT_EQ(e.engine->calls.back(), "save 0");
  // The name box moves into the view while it is open and returns to its place on close.
  EXPECT_EQ(e.Naming().NameBox()->parentWidget(), e.Naming().NameBoxHome());
}

// Keys of the result view's cell editor: part groups, cell moves and closing.
TEST(FinishingResultView, EditorKeys) {
  Editor e;
  e.w->Results().Results = {ResultRow(0)};
  e.OpenResultView();
  // Held by reference, so each read sees the codes after the last key.
  FiniPanelState& st = e.w->Finishing().State;
  // Part groups: Shift+PgUp/PgDn wrap between F1 and F5, Ctrl+Up/Down step.
  struct GroupCase {
    // The group code the case starts from, the key and its modifiers, and the code expected.
    int32_t from;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int32_t to;
  } groups[] = {
      {100, Qt::Key_PageUp, Qt::ShiftModifier, 500},   {500, Qt::Key_PageDown, Qt::ShiftModifier, 100},
      {100, Qt::Key_PageDown, Qt::ShiftModifier, 400}, {300, Qt::Key_Down, Qt::ControlModifier, 200},
      {100, Qt::Key_F3, Qt::NoModifier, 300},          {300, Qt::Key_F5, Qt::NoModifier, 500},
  };
  // The group order is 100, 400, 300, 200, 500: Shift+PgDn from 100 gives 400, from 500 wraps to
  // 100, and Shift+PgUp from 100 wraps to 500.
  for (const GroupCase& c : groups) {
    // Only 100, 300 and 500 are start codes, each reached by its own F key.
    test::Press(c.from == 100 ? Qt::Key_F1 : c.from == 300 ? Qt::Key_F3 : Qt::Key_F5);
    ASSERT_EQ(st.GridCode, c.from);
    test::Press(c.key, c.mods);
    EXPECT_EQ(st.GridCode, c.to) << c.from << " key " << c.key;
    // A group change starts at its first grid.
    EXPECT_EQ(st.GridSub, 1);
    // The parts radio follows the same order: 100, 400, 300, 200, 500 as items 0 to 4.
    EXPECT_EQ(e.w->FiniResults()->Parts()->ItemIndex(), c.to == 100 ? 0 : c.to == 400 ? 1 : c.to == 300 ? 2 : c.to == 200 ? 3 : 4);
    test::ExpectFocus(e.w->FiniResults()->Editor());
  }
  // Left and Right leave the cell only from the start or the end of the text.
  QLineEdit* edit = e.w->FiniResults()->Editor();
  // The caret, the key and modifiers, and the engine call expected.
  struct CaretCase {
    int caret;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* call;  // nullptr: the caret moves
  } carets[] = {
      {0, Qt::Key_Left, Qt::NoModifier, "col -1"},  {1, Qt::Key_Left, Qt::NoModifier, nullptr},
      {3, Qt::Key_Right, Qt::NoModifier, "col 1"},  {2, Qt::Key_Right, Qt::NoModifier, nullptr},
      {1, Qt::Key_Left, Qt::ControlModifier, "col -1"}, {0, Qt::Key_Right, Qt::ControlModifier, "col 1"},
  };
  // With "abc" the caret runs 0 to 3: only Left at 0 and Right at 3 leave the cell, while Ctrl
  // leaves from anywhere.
  for (const CaretCase& c : carets) {
    edit->setText("abc");
    edit->setCursorPosition(c.caret);
    e.engine->calls.clear();
    test::Press(c.key, c.mods);
    if (c.call) {
      EXPECT_EQ(e.engine->calls, std::vector<std::string>{c.call}) << c.caret;
    } else {
      EXPECT_TRUE(e.engine->calls.empty()) << c.caret;
      EXPECT_EQ(edit->cursorPosition(), c.caret + (c.key == Qt::Key_Left ? -1 : 1));
    }
  }
  e.engine->calls.clear();
  // Down and Up move the grid row without a caret test.
  test::Press(Qt::Key_Down);
  test::Press(Qt::Key_Up);
  EXPECT_EQ(e.engine->calls, (std::vector<std::string>{"row 1", "row -1"}));
  test::Press(Qt::Key_End);
  // End closes the editor by taking its width to 0.
  EXPECT_EQ(edit->width(), 0) << "End closes the editor";
}

// The shown room's grids are written before the view changes room or floor.
TEST(FinishingResultView, TheShownRoomsGridsAreWrittenBeforeTheViewMovesOn) {
  Editor e;
  e.w->Results().Results = {ResultRow(0), ResultRow(2)};
  e.OpenResultView();
  e.engine->calls.clear();
  e.Naming().NameBox()->setCurrentIndex(2);
  e.Naming().ComboBox9FiniChange(2);
  // Switching to room 2 writes room 0's grids before showing room 2.
  EXPECT_EQ(e.engine->calls, (std::vector<std::string>{"save 0", "show 2"}));

  // A floor change writes the grids, then the floor's results file.
  e.engine->onSave = [](FiniContext& c, int32_t room) { c.Results.Results.push_back(ResultRow(room)); };
  // Leaving the floor writes the shown grids, then closes the view.
  e.w->ChangeFloor(3);
  EXPECT_EQ(e.engine->calls.back(), "save 2");
  EXPECT_FALSE(e.w->Finishing().State.ResultOpen);
  const std::string bytes = e.p.Bytes(FiniFinalFileName(2));
  // The file holds four bytes besides its rows: the two rows set before and the one the save
  // added.
  EXPECT_EQ(bytes.size(), 4 + 3 * FiniResultRow::kSize) << "the row the grids wrote is in the file";
}

// Enter in the unit list either puts a unit into the part grid or, while editing, appends or
// replaces one unit.
TEST(FinishingLists, EnterEditsOrAppendsOneUnit) {
  Editor e;
  e.w->Results().UnitNames = {"m", "m2"};
  e.w->Results().Results = {ResultRow(0)};
  e.OpenResultView();
  FinishingListsPanel& lists = *e.w->FiniLists();
  lists.FillLists();
  QTableWidget* units = lists.Units();
  // Pick mode: Enter puts the unit into the part grid.
  units->setFocus();
  // Row 1 holds m2.
  units->setCurrentCell(1, 0);
  test::Press(Qt::Key_Return);
  EXPECT_EQ(e.engine->calls.back(), "put m2");

  struct Case {
    int downs;  // rows below the cursor's first place (the row after the last unit)
    const char* typed;
    std::vector<std::string> units;
  } cases[] = {
      {6, "kg", {"m", "m2", "kg"}},
      {0, "cm", {"m", "m2", "kg", "cm"}},
      {0, "abcdefghijklmnopqrstuvwxyz", {"m", "m2", "kg", "cm", "abcdefghijklmnopqrst"}},
  };
  // The first click opens editing of list 0.
  lists.Panel99Click();
  ASSERT_TRUE(lists.Editing(0));
  for (const Case& c : cases) {
    // Two clicks leave editing and enter it again, which puts the cursor on the row after the last
    // unit.
    lists.Panel99Click();
    lists.Panel99Click();
    test::ExpectFocus(units);
    // Six rows further down the unit is still appended right after the last, with no gap.
    for (int k = 0; k < c.downs; ++k) test::Press(Qt::Key_Down);
    test::Type(c.typed);
    test::Press(Qt::Key_Return);
    QApplication::processEvents();
    // A typed unit longer than 20 characters keeps its first 20.
    EXPECT_EQ(e.w->Results().UnitNames, c.units) << c.typed;
    const int last = static_cast<int>(c.units.size()) - 1;
    EXPECT_EQ(units->item(last, 0)->text().toStdString(), c.units.back());
    // The cursor moves on to the next empty row.
    EXPECT_EQ(units->currentRow(), last + 1);
    // Ten empty rows always follow the units.
    EXPECT_EQ(units->rowCount(), last + 1 + 10);
  }
  // An existing unit is replaced where it stands.
  units->setCurrentCell(0, 0);
  // Typing over row 0 replaces m there; the count stays 5 and the cursor stays put.
  test::Type("mm");
  test::Press(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(e.w->Results().UnitNames.front(), "mm");
  EXPECT_EQ(units->currentRow(), 0);
  EXPECT_EQ(e.w->Results().UnitNames.size(), 5u);
}

// Starting the calculation asks about the outer faces; an unclear schedule stops before the
// calculation and shows the check panel.
TEST(FinishingRun, QuestionsBeforeTheCalculation) {
  struct Case {
    bool unclear;
    std::deque<Answer> answers;
    std::vector<std::string> texts;
    std::vector<std::string> calls;
    int32_t mode, sub;
  } cases[] = {
      {false, {Answer::No}, {kNoOuterFaces}, {}, 0, 0},
      {false, {Answer::Yes}, {kNoOuterFaces}, {"check", "calc"}, 20, 8},
      {true, {Answer::Yes}, {kNoOuterFaces}, {"check"}, 20, 5},
  };
  for (const Case& c : cases) {
    Editor e;
    e.engine->check.Unclear = c.unclear;
    e.p.io.answers = c.answers;
    test::Click(e.Naming().findChild<QPushButton*>("Button26fini"));  // 処理終了: the tool buttons back
    // BitBtn13 starts the run.
    test::Click(e.Find<QPushButton>("BitBtn13"));
    EXPECT_EQ(e.p.io.Texts(), c.texts);
    EXPECT_EQ(e.engine->calls, c.calls);
    EXPECT_EQ(e.w->Model().PlanWorkMode, c.mode);
    EXPECT_EQ(e.Sub(), c.sub);
    // The results box is ticked only when the run reached sub-mode 8.
    EXPECT_EQ(e.w->FiniRun()->ResultCheck()->isChecked(), c.sub == 8);
    if (!c.unclear) continue;
    EXPECT_TRUE(e.w->FiniRun()->CheckPanel()->isVisible());
    // One Panel155: the exterior results' panel shows the check, its grid
    // the unclear parts.
    ASSERT_EQ(e.w->findChildren<QWidget*>("Panel155").size(), 1);
    // The check panel is Panel155 itself; its grid panel Panel163 shows beside it.
    EXPECT_EQ(e.w->FiniRun()->CheckPanel(), e.Find("Panel155"));
    EXPECT_TRUE(e.Find("Panel163")->isVisible());
    EXPECT_EQ(e.Find<QLabel>("Label69")->text().toStdString(), kUnclearParts);
    test::SaveShot(*e.w, "finishing-check");
    // 計算実行 asks by the choice; No waits, Yes runs.
    e.p.io.answers = {Answer::No, Answer::Yes};
    // With the first apply item the question is kRunFuzzy; the first answer, No, keeps waiting.
    test::Click(e.w->FiniRun()->RunButton());
    // Apply item 1 changes the question to kRunExact, and Yes runs the calculation.
    e.w->FiniRun()->Apply()->SetItemIndex(1);
    test::Click(e.w->FiniRun()->RunButton());
    EXPECT_EQ(e.p.io.Texts(), (std::vector<std::string>{kNoOuterFaces, kRunFuzzy, kRunExact}));
    EXPECT_EQ(e.engine->calls.back(), "calc");
    EXPECT_EQ(e.Sub(), 8);
  }
}

// The recalculation radio's item 1 asks to clear the outer lines only in sub-mode 4; elsewhere it
// is kept without a question.
TEST(FinishingRun, ResetOnlyClearsOuterLinesInTheExteriorSubMode) {
  struct Case {
    int32_t sub;
    std::deque<Answer> answers;
    int item;
    bool cleared;
  } cases[] = {
      {4, {Answer::Yes}, 0, true},
      {4, {Answer::No}, 0, false},
      {5, {}, 1, false},
  };
  for (const Case& c : cases) {
    Editor e;
    e.w->Model().PlanFiniSubMode = c.sub;
    e.p.io.answers = c.answers;
    RadioGroup* radio = e.w->FiniRun()->Recalc();
    // The item is set before the handler, as a click would.
    radio->SetItemIndex(1);
    e.w->FiniRun()->RadioGroup7Click(1);
    // In sub-mode 4 the radio returns to item 0 whatever the answer.
    EXPECT_EQ(radio->ItemIndex(), c.item);
    EXPECT_EQ(e.p.io.Texts().size(), c.sub == 4 ? 1u : 0u);
    // Only Yes in sub-mode 4 reaches the engine.
    EXPECT_EQ(!e.engine->calls.empty(), c.cleared);
    EXPECT_EQ(e.Sub(), c.sub);
  }
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// The calculation and print condition buttons each show their own panel and hide the other.
TEST(FinishingRun, ConditionPanelsShowOneAtATime) {
  Editor e;
  test::Click(e.Naming().findChild<QPushButton*>("Button26fini"));  // 処理終了: 条件 is free again
  struct Case {
    const char* button;
    const char* shown;
    const char* hidden;
  } cases[] = {{"Button26", "pnCalCond", "pnPrtCond"}, {"Button29", "pnPrtCond", "pnCalCond"}};
  for (const Case& c : cases) {
    test::Click(e.Find<QPushButton>(c.button));
    EXPECT_EQ(e.w->Model().PlanWorkMode, 20);
    // The shown panel is at least 180 pixels wide.
    EXPECT_GE(e.Find(c.shown)->width(), 180);
    EXPECT_TRUE(e.Find(c.shown)->isVisible());
    // Every check box of the print panel shows its caption whole.
    if (std::string(c.shown) == "pnPrtCond") {
      for (QCheckBox* box : e.Find(c.shown)->findChildren<QCheckBox*>()) {
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
      }
    }
    EXPECT_FALSE(e.Find(c.hidden)->isVisible());
    // Panel73fini is held at zero width while a condition panel is shown.
    EXPECT_EQ(e.Find("Panel73fini")->maximumWidth(), 0);
    test::SaveShot(*e.w, c.shown);
  }
  // The conditions' defaults, numbers with three decimals.
  EXPECT_EQ(e.Find<QLineEdit>("edFixAreaCnd")->text(), "0.500");
  // The defaults show three decimals, such as 0.500 and 0.050.
  EXPECT_EQ(e.Find<QLineEdit>("edPthHighCnd")->text(), "0.050");
  EXPECT_FALSE(e.Find<QLineEdit>("edPthNameCnd")->isEnabled());
  EXPECT_EQ(e.Find<QLineEdit>("EditBLay")->text(), "2");
  EXPECT_TRUE(e.Find<QCheckBox>("CheckBox26")->isChecked());
  EXPECT_EQ(e.w->findChild<RadioGroup*>("RadioGroup14")->ItemIndex(), 1);
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// The result view's room box lists only rooms of the kind chosen, and the view opens on the first
// of them.
TEST(FinishingResultView, TheRoomBoxListsTheRoomsOfTheChosenKind) {
  CpxRoom single = BulkRoom("個室", 0, 0);
  single.Kind = 1;
  for (int kind : {0, 1}) {
    Editor e({BulkRoom("A", 0, 0), single, BulkRoom("C", 0, 0)});
    e.w->Results().Results = {ResultRow(1)};
    // The kind is chosen before the view opens.
    e.Find<QAbstractButton>(kind == 0 ? "RadioGroup24_0" : "RadioGroup24_1")->setChecked(true);
    e.OpenResultView();
    QComboBox* box = e.Naming().NameBox();
    // Kind 0 holds A and C; kind 1 holds only 個室.
    ASSERT_EQ(box->count(), kind == 0 ? 2 : 1);
    EXPECT_EQ(box->itemText(0), kind == 0 ? "A" : "個室");
    EXPECT_EQ(e.engine->calls.front(), kind == 0 ? "show 0" : "show 1") << "the room number of the first of its kind";
  }
}

// Counts the paints of a widget.
struct PaintCount : QObject {
  // Counts paint events; returning false lets each paint go through.
  int paints = 0;
  bool eventFilter(QObject*, QEvent* ev) override {
    if (ev->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Each room box in Panel114 and its strip partner carry the same tick, set the plan's option, and
// repaint the plan.
TEST(FinishingResultView, DisplayTicksMirrorPairwiseAndRepaintThePlan) {
  Editor e;
  e.w->Results().Results = {ResultRow(0)};
  e.OpenResultView();
  // 根拠式 keeps the plan beside the results.
  Tick(e.w->FiniResults()->FormulaBox());
  // The plan's paint box, counted while the ticks change.
  QWidget* plan = e.Find("PaintBox1");
  PaintCount count;
  plan->installEventFilter(&count);
  // The room strip's box, its partner in Panel114, and what the plan
  // painter reads of the pair.
  struct Pair {
    const char* strip;
    const char* room;
    // The option the pair sets, read through a member pointer so one table serves every pair.
    bool PlanPaintOptions::*read;
  } pairs[] = {
      {"CheckBox27", "CheckBox55", &PlanPaintOptions::RoomDimensions},
      {"CheckBox28", "CheckBox56", &PlanPaintOptions::RoomAreas},
      {"CheckBox29", "CheckBox58", &PlanPaintOptions::OuterFaces},
      {"CheckBox35", "CheckBox57", &PlanPaintOptions::Openings},
  };
  // Reads the options anew at each call.
  auto options = [&] {
    PlanPaintOptions o;
    e.w->FiniResults()->ReadDisplayOptions(o);
    return o;
  };
  for (const Pair& c : pairs) {
    auto* strip = e.Find<QCheckBox>(c.strip);
    auto* room = e.Find<QCheckBox>(c.room);
    ASSERT_TRUE(room->isVisible()) << c.room;
    const int before = count.paints;
    // A mouse click on the visible room box.
    test::Click(room);
    EXPECT_TRUE(strip->isChecked()) << c.room << " carries its tick to " << c.strip;
    EXPECT_TRUE(options().*c.read) << c.room;
    EXPECT_GT(count.paints, before) << c.room << " repaints the plan";
    // The room strip is not on screen while the result view is open; its
    // click is the button's own.
    strip->click();
    // Events are processed so the strip's tick has reached its partner and the plan before the
    // checks.
    QApplication::processEvents();
    EXPECT_FALSE(room->isChecked()) << c.strip << " carries its tick to " << c.room;
    EXPECT_FALSE(options().*c.read) << c.strip;
    // Each tick hands the keys back to the cell editor.
    test::ExpectFocus(e.w->FiniResults()->Editor());
  }
  // 部屋外面 alone is what colours the outer faces of every room.
  test::Click(e.Find<QCheckBox>("CheckBox58"));
  // The outer-face tick also sets RoomOuterFaces.
  EXPECT_TRUE(options().RoomOuterFaces);
  const int before = count.paints;
  test::Click(e.Find<QCheckBox>("CheckBox59"));
  EXPECT_TRUE(options().AllRoomsColoured);
  EXPECT_GT(count.paints, before) << "全計算済部屋の彩色表示 repaints the plan";
  test::SaveShot(*e.w, "finishing-results-display");
}

// F3 shows the wall grids 301 to 304; CheckBox16 and CheckBox43 choose between one group and every
// group.
TEST(FinishingResultView, PartGroupTicksShowOneGroupOrAll) {
  Editor e;
  e.w->Results().Results = {ResultRow(0)};
  e.OpenResultView();
  test::Press(Qt::Key_F3);
  // The visible grids' codes, in the order of kFiniPartCodes.
  auto shown = [&] {
    std::vector<int32_t> codes;
    for (int32_t code : kFiniPartCodes)
      if (e.w->FiniResults()->Grid(code)->isVisible()) codes.push_back(code);
    return codes;
  };
  const std::vector<int32_t> walls{301, 302, 303, 304};
  const std::vector<int32_t> all(kFiniPartCodes.begin(), kFiniPartCodes.end());
  auto* byPart = e.Find<QCheckBox>("CheckBox16");
  auto* layers = e.Find<QCheckBox>("CheckBox43");
  ASSERT_EQ(shown(), walls);
  // The tick clicked, then both ticks and the grids shown.
  struct Case {
    // The box clicked, both ticks after it, and the grids then shown.
    const char* click;
    bool byPart, layers;
    const std::vector<int32_t>& grids;
  } cases[] = {
      {"CheckBox16", false, false, all},  {"CheckBox43", true, true, walls},
      {"CheckBox16", false, false, all},  {"CheckBox16", true, false, walls},
  };
  // Ticking 43 also ticks 16; clearing 16 also clears 43 and shows every group.
  for (const Case& c : cases) {
    test::Click(e.Find<QCheckBox>(c.click));
    EXPECT_EQ(byPart->isChecked(), c.byPart) << c.click;
    EXPECT_EQ(layers->isChecked(), c.layers) << c.click;
    EXPECT_EQ(shown(), c.grids) << c.click;
    test::ExpectFocus(e.w->FiniResults()->Editor());
  }
  // One group alone takes the whole width, not its column's third.
  const int alone = e.w->FiniResults()->Grid(301)->width();
  // Clearing the tick shows every group, each in a third of its column.
  test::Click(byPart);
  EXPECT_GT(alone, 2 * e.w->FiniResults()->Grid(301)->width());
  test::SaveShot(*e.w, "finishing-results-all-groups");
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// F9 enlarges the active grid in its column; the enlargement follows a click on another grid.
TEST(FinishingResultView, F9EnlargesTheActiveGridInItsColumn) {
  Editor e;
  e.w->Results().Results = {ResultRow(0)};
  e.OpenResultView();
  FinishingResultsPanel& v = *e.w->FiniResults();
  // CheckBox16 starts ticked, so this click shows every group.
  test::Click(e.Find<QCheckBox>("CheckBox16"));  // every group shown
  test::Press(Qt::Key_F3);
  // Events are processed so the layout is applied before each height is read.
  auto height = [&](int32_t code) {
    QApplication::processEvents();
    return v.Grid(code)->height();
  };
  // The height of the first wall grid before F9.
  const int even = height(301);
  EXPECT_NEAR(height(302), even, 1) << "without F9 the wall grids share their column";
  // The ceiling's first grid takes half its panel less 2, the second the rest.
  EXPECT_NEAR(height(201), height(202), 2);
  // F9, then a click on another grid of the column and on one of another
  // column: the enlargement follows the active grid.
  test::Press(Qt::Key_F9);
  // F9 ticks CheckBox17.
  EXPECT_TRUE(e.Find<QCheckBox>("CheckBox17")->isChecked());
  EXPECT_GT(height(301), 2 * height(302));
  struct Case {
    int32_t click, enlarged, other;
  } cases[] = {{303, 303, 301}, {201, 201, 202}};
  for (const Case& c : cases) {
    QTableWidget* g = v.Grid(c.click);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
    // GridCode plus GridSub gives the part code: 300 + 3 = 303.
    EXPECT_EQ(e.w->Finishing().State.GridCode + e.w->Finishing().State.GridSub, c.click);
    EXPECT_GT(height(c.enlarged), 2 * height(c.other)) << c.click;
  }
  // With the active grid in the ceiling column the walls share their column evenly again.
  EXPECT_NEAR(height(301), height(302), 1) << "the wall column evens out again";
  test::SaveShot(*e.w, "finishing-results-enlarged");
  // A second F9 evens the ceiling grids too.
  test::Press(Qt::Key_F9);
  EXPECT_NEAR(height(201), height(202), 2);
}

// Rows the engine reports as continued blocks are painted red, only in the grid of their own part
// code.
TEST(FinishingResultView, ContinuedBlockRowsArePaintedRedInTheirPartOnly) {
  Editor e;
  e.w->Results().Results = {ResultRow(0)};
  e.engine->marked = {{301, {1}}, {401, {2}}};
  FiniPanelState& st = e.w->Finishing().State;
  // Three rows of text in every grid, so each row has an item whose colour can be read.
  for (FiniPartGrid& g : st.Grids)
    for (int r = 0; r < 3; ++r) g.Cells[static_cast<size_t>(r)][0] = "行" + std::to_string(r);
  e.OpenResultView();
  struct Case {
    int32_t code;
    int row;
    bool red;
  } cases[] = {{301, 1, true}, {301, 0, false}, {301, 2, false}, {401, 2, true}, {401, 1, false}, {101, 1, false}};
  for (const Case& c : cases) {
    const QColor colour = e.w->FiniResults()->Grid(c.code)->item(c.row, 0)->foreground().color();
    EXPECT_EQ(colour == QColor(Qt::red), c.red) << c.code << " row " << c.row;
  }
  // The marks follow the engine when the grids are shown again.
  e.engine->marked.clear();
  // F3 shows the wall grids again, so the engine is asked anew and row 1 loses its red.
  test::Press(Qt::Key_F3);
  EXPECT_NE(e.w->FiniResults()->Grid(301)->item(1, 0)->foreground().color(), QColor(Qt::red));
}

// 根拠式 shows a legend of the active part group, which follows each key that changes the group.
TEST(FinishingResultView, TheFormulaLegendFollowsThePartGroup) {
  Editor e;
  e.w->Results().Results = {ResultRow(0)};
  e.OpenResultView();
  FinishingResultsPanel& v = *e.w->FiniResults();
  // The legend stays hidden until 根拠式 is ticked.
  EXPECT_FALSE(v.FormulaPanel()->isVisible());
  Tick(v.FormulaBox());
  ASSERT_TRUE(v.FormulaPanel()->isVisible());
  test::ExpectFocus(v.Editor());
  QTableWidget* legend = v.FormulaGrid();
  // The legend of the active group, after each way of choosing one.
  struct Case {
    // The key, its modifiers and the legend's first text expected.
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* first;
  } cases[] = {
      {Qt::Key_PageUp, Qt::ShiftModifier, "式500"},
      {Qt::Key_PageDown, Qt::ShiftModifier, "式100"},
      {Qt::Key_Down, Qt::ControlModifier, "式400"},
  };
  // The view opens on group 100.
  EXPECT_EQ(legend->item(0, 0)->text(), "式100");
  for (const Case& c : cases) {
    test::Press(c.key, c.mods);
    EXPECT_EQ(legend->item(0, 0)->text().toStdString(), c.first);
  }
  EXPECT_EQ(legend->columnWidth(0), 70);
  EXPECT_EQ(legend->columnWidth(1), 70);
  // The third column takes the rest: the width less both frames and the two 70-pixel columns.
  EXPECT_EQ(legend->columnWidth(2), legend->width() - 2 * legend->frameWidth() - 140);
  test::SaveShot(*e.w, "finishing-results-formulas");
  Tick(v.FormulaBox());
  EXPECT_FALSE(v.FormulaPanel()->isVisible());
  // Closing the view takes the legend with it.
  Tick(v.FormulaBox());
  // The box is ticked again before closing, so the close itself must hide the legend.
  test::Click(e.Find<QPushButton>("Button30fini"));
  EXPECT_FALSE(v.FormulaPanel()->isVisible());
}

// 根拠図 with 実図 cleared puts the room's sketch where the plan stands, and each paint asks the engine
// for the room shown.
TEST(FinishingResultView, TheSketchTakesThePlansPlaceWhileRealPlanIsCleared) {
  Editor e;
  e.w->Results().Results = {ResultRow(0), ResultRow(2)};
  // A red square of 4 m with its name: fitted whole into the box.
  for (auto [x1, y1, x2, y2] : {std::array<float, 4>{0, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 0, 4}, {0, 4, 0, 0}})
    e.engine->sketch.Lines.push_back({x1, y1, x2, y2, 0x0000FF});
  // The sketch lines are set before the view opens.
  e.OpenResultView();
  FinishingResultsPanel& v = *e.w->FiniResults();
  QWidget* plan = e.Find("PaintBox1");
  QWidget* panel = v.SketchPanel();
  ASSERT_TRUE(v.RealPlanBox()->isChecked()) << "the view opens on the plan";
  // Neither 根拠図 nor 根拠式: the results have the window, the drawing side
  // none.
  EXPECT_FALSE(plan->isVisible());
  // With neither 根拠図 nor 根拠式 the results take the window and the drawing side shows nothing.
  EXPECT_FALSE(panel->isVisible());

  // 根拠図 ticked and 実図 cleared show the sketch panel instead of the plan.
  Tick(v.SketchBox());
  Tick(v.RealPlanBox());
  EXPECT_FALSE(plan->isVisible());
  ASSERT_TRUE(panel->isVisible());
  test::ExpectFocus(v.Editor());
  // The sketch box takes half the panel height less 32, rounded down.
  EXPECT_EQ(v.SketchBox13()->height(), (panel->height() - 32) / 2);
  // grab paints the box, which asks the engine for room 0's sketch.
  const QImage shot = v.SketchBox13()->grab().toImage();
  EXPECT_EQ(e.engine->calls.back(), "sketch 0");
  // Each side of the square is drawn, none cut off.
  const int w = shot.width(), h = shot.height();
  // Probes a 5 × 5 block around the point, clamped to the image, for a strongly red pixel.
  auto redNear = [&](int x, int y) {
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy) {
        const QColor c = shot.pixelColor(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
        if (c.red() > 200 && c.green() < 100 && c.blue() < 100) return true;
      }
    return false;
  };
  // The square is fitted with 8 pixels to spare each side and centred: a 300 × 200 box gives side
  // 184, left 58 and top 8.
  const int side = std::min(w, h) - 16, left = (w - side) / 2, top = (h - side) / 2;
  struct Probe {
    int x, y;
  } probes[] = {{w / 2, top}, {w / 2, top + side}, {left, h / 2}, {left + side, h / 2}};
  for (const Probe& p : probes) EXPECT_TRUE(redNear(p.x, p.y)) << p.x << "," << p.y;
  EXPECT_FALSE(redNear(w / 2, h / 2)) << "the square's inside is empty";
  test::SaveShot(*e.w, "finishing-results-sketch");
  // Another room: the sketch follows it.
  e.Naming().NameBox()->setCurrentIndex(2);
  // A new room chosen in the name box.
  e.Naming().ComboBox9FiniChange(2);
  // The sketch is painted again, so the engine is asked for room 2.
  v.SketchBox13()->grab();
  EXPECT_EQ(e.engine->calls.back(), "sketch 2");
  // Without 根拠図 nothing is drawn.
  Tick(v.SketchBox());
  // Without 根拠図 a paint draws nothing and asks nothing.
  ASSERT_FALSE(v.SketchBox()->isChecked());
  e.engine->calls.clear();
  v.SketchBox13()->grab();
  EXPECT_TRUE(e.engine->calls.empty());
  // Closing the view gives the plan back.
  test::Click(e.Find<QPushButton>("Button30fini"));
  // Closing returns the plan and hides the sketch panel.
  EXPECT_TRUE(plan->isVisible());
  EXPECT_FALSE(panel->isVisible());
}

// Bulk rooms A (0–4 × 0–4), B (4–10 × 0–4) and C (0–10 × 4–6) with their
// outlines, on a floor whose member reaches (10, 6).
struct OutlinedRooms {
  // The bulk rooms, their outline lines and one dimension line along each side.
  std::vector<CpxRoom> rooms;
  std::vector<CpxRoomLine> lines;
  std::vector<CpxRoomDimLine> dims;  // one along each side
};

// Builds each room's rectangle and a dimension line copied from each outline line, with the room's
// dimension range set around them.
OutlinedRooms ThreeOutlinedRooms() {
  std::vector<CpxRoom> rooms;
  std::vector<CpxRoomLine> lines;
  std::vector<CpxRoomDimLine> dims;
  auto add = [&](const char* name, float x1, float y1, float x2, float y2) {
    CpxRoom r = BulkRoom(name, 0, 0);
    test::AddRectangleLines(r, lines, x1, y1, x2, y2);
    r.DimLines.First = static_cast<int32_t>(dims.size());
    // From the room's first line to the end: the four lines just added.
    for (size_t k = r.Lines.First; k < lines.size(); ++k) {
      CpxRoomDimLine d;
      d.X1 = lines[k].X1, d.Y1 = lines[k].Y1, d.X2 = lines[k].X2, d.Y2 = lines[k].Y2;
      dims.push_back(d);
    }
    r.DimLines.End = static_cast<int32_t>(dims.size());
    rooms.push_back(r);
  };
  add("A", 0, 0, 4, 4);
  add("B", 4, 0, 10, 4);
  add("C", 0, 4, 10, 6);
  return {rooms, lines, dims};
}

// Writes the outlines and dimension lines into the current floor, with the floor outline 0–10 ×
// 0–6 and one plan object.
void PutOutlines(Editor& e, const OutlinedRooms& r) {
  PlanFloor& fl = e.w->Model().Cur();
  WriteRoomList(fl, kFiniRoomLines, r.lines);
  WriteRoomList(fl, kFiniRoomDimLines, r.dims);
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 6.0f}, {0.0f, 6.0f}})
    fl.OutlineVertices.push_back(test::Vertex(x, y));
  fl.PlanObjects.push_back(test::Object(3, "S1", 0, 4));
}

// Whether a pixel of the colour lies within 2 pixels of (x, y).
bool ColourNear(const QImage& shot, int x, int y, QRgb colour) {
  // Probes a 5 × 5 block around the point, clamped so points on the edge stay inside the image.
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) {
      const int px = std::clamp(x + dx, 0, shot.width() - 1), py = std::clamp(y + dy, 0, shot.height() - 1);
      if (shot.pixel(px, py) == colour) return true;
    }
  return false;
}

// The overview above the plan shows every room; hovering names a room, a click shows it, and the
// plan zooms onto the room shown.
TEST(FinishingResultView, TheOverviewPlanPicksTheRoomToShow) {
  const OutlinedRooms outlined = ThreeOutlinedRooms();
  Editor e(outlined.rooms);
  PutOutlines(e, outlined);
  e.w->Results().Results = {ResultRow(0), ResultRow(1), ResultRow(2)};
  e.OpenResultView();
  FinishingResultsPanel& v = *e.w->FiniResults();
  QWidget* box = e.Find("PaintBox14");
  QWidget* plan = e.Find("Panel42");
  // The overview stays hidden until 根拠図 is ticked.
  EXPECT_FALSE(box->isVisible()) << "the overview waits for 根拠図";
  EXPECT_FALSE(e.Find("Panel44")->isVisible()) << "the rulers give the plan their place";
  EXPECT_FALSE(e.Find("Panel43")->isVisible());

  Tick(v.SketchBox());
  ASSERT_TRUE(box->isVisible());
  QWidget* splitter = e.Find("Splitter7");
  ASSERT_NE(splitter, nullptr);
  // Above the plan, a third of its height, the splitter under it.
  const QPoint boxTop = box->mapTo(e.w.get(), QPoint(0, 0));
  const QPoint planTop = plan->mapTo(e.w.get(), QPoint(0, 0));
  EXPECT_LT(boxTop.y(), planTop.y());
  EXPECT_EQ(splitter->mapTo(e.w.get(), QPoint(0, 0)).y(), boxTop.y() + box->height());
  // A third of the shared height, within 4 pixels.
  EXPECT_NEAR(box->height(), (box->height() + plan->height()) / 3, 4);
  test::ExpectFocus(v.Editor());

  const PlanFloor& fl = e.w->Model().Cur();
  // The same fit the overview painter uses, so the probes land on the room edges in metres:
  // t.X(2), t.Y(0) is the middle of A's lower side.
  const MiniPlan t = FitMiniPlan(fl, box->width(), box->height());
  // The plan is zoomed onto the room shown: its left edge 5 pixels in.
  QWidget* planBox = e.Find("PaintBox1");
  // A repaint sets the plan's view, read next.
  planBox->repaint();
  // The zoom puts the room's left edge 5 pixels in: x = 0 for A.
  EXPECT_EQ(PlanScreenX(e.w->Model().View, 0), 5) << "A's left edge";
  QImage shot = box->grab().toImage();
  EXPECT_TRUE(ColourNear(shot, t.X(2), t.Y(0), kOverviewShownColour)) << "A, shown, in green";
  EXPECT_TRUE(ColourNear(shot, t.X(7), t.Y(0), kOverviewRoomColour)) << "B in blue";
  EXPECT_TRUE(ColourNear(shot, t.X(5), t.Y(6), kOverviewRoomColour)) << "C in blue";

  // The pointer over B: B in red, its name in red; the overview drawn
  // anew gives the keys back to Edit16.
  e.engine->calls.clear();
  // Focus goes to the name box first, to show the hover hands it back.
  e.Naming().NameBox()->setFocus();
  QTest::mouseMove(box, QPoint(t.X(7), t.Y(2)));
  // The hover owner is the room under the pointer: B, index 1.
  EXPECT_EQ(e.w->Finishing().State.HoverOwner, 1);
  QLabel* name = e.Find<QLabel>("Label68");
  EXPECT_TRUE(name->isVisible());
  EXPECT_EQ(name->text(), "B");
  QApplication::processEvents();  // the bar laid out for the new name
  EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(name->text())) << "the name shown whole";
  EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(kOverviewHoverColour));
  shot = box->grab().toImage();
  EXPECT_TRUE(ColourNear(shot, t.X(7), t.Y(0), kOverviewHoverColour));
  // A hover only marks the room; the engine is not asked.
  EXPECT_TRUE(e.engine->calls.empty()) << "a hover shows nothing yet";
  // The focus return may come later, so it is waited for, up to 2000 ms.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == v.Editor(); }, 2000));

  // A click on B: A's grids are written first, then B is shown.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(t.X(7), t.Y(2)));
  // Room A's grids are written before room B is shown.
  EXPECT_EQ(e.engine->calls, (std::vector<std::string>{"save 0", "show 1"}));
  EXPECT_EQ(e.Naming().NameBox()->currentIndex(), 1);
  EXPECT_EQ(e.w->Finishing().State.HoverIndex, 1);
  EXPECT_EQ(e.w->Finishing().State.HoverOwner, kPlanNone);
  shot = box->grab().toImage();
  EXPECT_TRUE(ColourNear(shot, t.X(7), t.Y(0), kOverviewShownColour)) << "B now the room shown";
  planBox->repaint();
  // B's left edge, x = 4, now lies 5 pixels in.
  EXPECT_EQ(PlanScreenX(e.w->Model().View, 4), 5) << "B's left edge";
  test::SaveShot(*e.w, "finishing-results-overview");

  // Over C then off every room: the hover goes; a click off the rooms keeps B.
  QTest::mouseMove(box, QPoint(t.X(5), t.Y(5)));
  EXPECT_EQ(e.w->Finishing().State.HoverOwner, 2);
  QTest::mouseMove(box, QPoint(2, 2));
  EXPECT_EQ(e.w->Finishing().State.HoverOwner, kPlanNone);
  e.engine->calls.clear();
  // A click off every room asks nothing and keeps B.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(e.engine->calls.empty());
  EXPECT_EQ(e.Naming().NameBox()->currentIndex(), 1);

  // 実図 cleared gives the sketch the plan's place, the overview with it.
  Tick(v.RealPlanBox());
  // Clearing 実図 hides the overview with the plan; ticking it again brings both back.
  EXPECT_FALSE(box->isVisible());
  Tick(v.RealPlanBox());
  EXPECT_TRUE(box->isVisible());

  // Closing: the overview and its splitter go, the rulers come back.
  test::Click(e.Find<QPushButton>("Button30fini"));
  // Closing writes the shown room B's grids.
  EXPECT_EQ(e.engine->calls.back(), "save 1");
  EXPECT_FALSE(box->isVisible());
  EXPECT_TRUE(e.Find("Panel44")->isVisible());
  EXPECT_TRUE(e.Find("Panel43")->isVisible());
  EXPECT_EQ(e.w->findChild<QWidget*>("Splitter7"), nullptr);
}

TEST(FinishingResultView, ARoomWithoutDimensionLinesIsZoomedByItsOutline) {
  OutlinedRooms outlined = ThreeOutlinedRooms();
  // B has no dimension lines yet.
  const RoomRange bDims = outlined.rooms[1].DimLines;
  // A range from First to First holds no dimension line.
  outlined.rooms[1].DimLines = {bDims.First, bDims.First};
  Editor e(outlined.rooms);
  PutOutlines(e, outlined);
  e.w->Results().Results = {ResultRow(0), ResultRow(1), ResultRow(2)};
  e.OpenResultView();
  FinishingResultsPanel& v = *e.w->FiniResults();
  Tick(v.SketchBox());
  QWidget* box = e.Find("PaintBox14");
  ASSERT_TRUE(box->isVisible());
  const MiniPlan t = FitMiniPlan(e.w->Model().Cur(), box->width(), box->height());
  QTest::mouseMove(box, QPoint(t.X(7), t.Y(2)));
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(t.X(7), t.Y(2)));
  ASSERT_EQ(e.w->Finishing().State.HoverIndex, 1);
  QWidget* planBox = e.Find("PaintBox1");
  planBox->repaint();
  const PlanViewState& view = e.w->Model().View;
  // The zoom comes from B's outline: its left edge x = 4 lies 5 pixels in.
  EXPECT_EQ(PlanScreenX(view, 4), 5) << "B's left edge";
  // The right edge x = 10 keeps within the plan's 5-pixel margin, with one pixel to spare.
  EXPECT_LE(PlanScreenX(view, 10), planBox->width() - 5 + 1) << "B's right edge inside the plan";
  EXPECT_GT(view.PlanScale, 0);
}

// A click on the red strip beside 初期化 toggles editing of the unit list, as the Panel99 header
// does.
TEST(FinishingLists, TheRedStripTogglesTheUnitListAsItsHeaderDoes) {
  Editor e;
  e.w->Results().Results = {ResultRow(0)};
  e.OpenResultView();
  FinishingListsPanel& lists = *e.w->FiniLists();
  QWidget* strip = e.Find("Panel88");
  QWidget* erase = e.Find("Button28");
  ASSERT_EQ(erase->parentWidget(), strip) << "初期化 stands on the red strip";
  // A click on the strip beside the button, then on the unit header.
  const QPoint beside(2, strip->height() / 2);
  // The point lies outside the button, so the click goes to the strip itself.
  ASSERT_FALSE(erase->geometry().contains(beside));
  QTest::mouseClick(strip, Qt::LeftButton, {}, beside);
  EXPECT_TRUE(lists.Editing(0));
  EXPECT_FALSE(lists.Editing(1));
  test::Click(e.Find<QPushButton>("Panel99"));
  EXPECT_FALSE(lists.Editing(0));
  QTest::mouseClick(strip, Qt::LeftButton, {}, beside);
  // A second strip click opens editing again.
  EXPECT_TRUE(lists.Editing(0));
}

}  // namespace
}  // namespace vorb
