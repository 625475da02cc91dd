// 意匠部材 with the finishing engine: 部屋, the pointer into a space of the
// plan, a click, 計算; the room list and ①床 show what was made.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "common/Files.h"
#include "finishing/FiniEngine.h"
#include "finishing/draw/FiniPlanPaint.h"
#include "finishing/FiniFixture.h"
#include "finishing/FiniPointerTools.h"
#include "plan/model/PlanView.h"
#include "plan/forms/PlanEditorLaunch.h"
#include "plan/forms/FinishingHost.h"
#include "plan/forms/PlanViewFrame.h"
#include "plan/PlanEditorWindow.h"
#include "support/Keyboard.h"

namespace vorb::test {
namespace {

// Floor 2's plan files holding the walls `build` adds (the foundation empty).
void WritePlan(PlanProject& p, const std::function<void(PlanFloor&)>& build) {
  PlanFloor plan;
  build(plan);
  p.Write("ComplexFini1.vrb", std::vector<CpxPlanObject>{});
  p.Write("ComplexFini2.vrb", plan.PlanObjects);
  p.Write("ComplexFiniPt2.vrb", plan.OutlineVertices);
}

void WriteFourWalls(PlanProject& p) {
  WritePlan(p, [](PlanFloor& f) { FourWallsOn(f); });
}

void Pointer(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
  const QPointF local(at);
  QMouseEvent e(type, local, box->mapToGlobal(local), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                Qt::NoModifier);
  QApplication::sendEvent(box, &e);
}

// 意匠部材 on floor 2 holding the four walls, with the engine given, at the
// size given; 部屋 pressed. Returns the engine.
template <class E>
E* OpenRooms(PlanEditorWindow& win, QSize size = QSize(1280, 960)) {
  WriteFourWalls(win.p);
  win.Open(2, {"", "基礎", "1F"});
  auto engine = std::make_unique<E>();
  E* e = engine.get();
  SetPlanEditorEngine(win.w.get(), std::move(engine));
  win.w->resize(size);
  win.w->show();
  QApplication::processEvents();
  QTest::mouseClick(win.Find<QPushButton>("Button5"), Qt::LeftButton);
  QApplication::processEvents();
  return e;
}

TEST(FinishingPointerForm, ARoomTracedClickedAndCalculated) {
  PlanEditorWindow win;
  OpenRooms<FiniEngine>(win);
  QWidget* box = win.Find<QWidget>("PaintBox1");
  const PlanViewState& v = win.w->Model().View;
  ASSERT_GT(v.PlanScale, 0);
  const QPoint inside(PlanScreenX(v, 2.5), PlanScreenY(v, 2.0));
  Pointer(box, QEvent::MouseMove, inside);
  Pointer(box, QEvent::MouseButtonPress, inside, Qt::LeftButton);
  Pointer(box, QEvent::MouseButtonRelease, inside, Qt::LeftButton);
  // The room naming panel's room list (the openings mode has a ListBox1 too).
  auto* list = win.Find<QWidget>("Panel73fini")->findChild<QListWidget*>(QStringLiteral("ListBox1"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("No.1_"));
  EXPECT_TRUE(win.p.io.Texts().empty());

  // 計算 waits until the naming ends.
  QPushButton* calc = win.Find<QPushButton>("BitBtn13");
  EXPECT_FALSE(calc->isEnabled());
  QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);
  ASSERT_TRUE(calc->isEnabled());
  win.p.io.answers.push_back(Answer::Yes);  // no exterior faces: go on
  QTest::mouseClick(calc, Qt::LeftButton);
  // Without a schedule the walls are unclear: 計算実行, confirmed, runs.
  win.p.io.answers.push_back(Answer::Yes);
  QTest::mouseClick(win.Find<QPushButton>("BitBtn23"), Qt::LeftButton);
  // 結果 is ticked and its panel shows the area grid.
  EXPECT_TRUE(win.Find<QCheckBox>("CheckBox11")->isChecked());
  auto* grid = win.Find<QTableWidget>("StringGrid1fini");
  EXPECT_TRUE(grid->isVisible());
  EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("①床"));
  EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("20.00"));
  ASSERT_EQ(win.p.io.Texts().size(), 2u);
  EXPECT_EQ(win.p.io.Texts()[0], "外面部が計算されていません。外面を無視し計算を続けますか？");
}

// The result engine that also counts the scratch lists' emptying.
class RowPerRoomEngine : public ResultEngine {
 public:
  int32_t Resets = 0, Clears = 0;
  FiniRun ResetFiniScratch(FiniContext& c) override {
    ++Resets;
    return FiniEngine::ResetFiniScratch(c);
  }
  FiniRun ClearFiniScratchList(FiniContext& c) override {
    ++Clears;
    return FiniEngine::ClearFiniScratchList(c);
  }
};

void ClickAt(QWidget* box, QPoint at) {
  Pointer(box, QEvent::MouseMove, at);
  Pointer(box, QEvent::MouseButtonPress, at, Qt::LeftButton);
  Pointer(box, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// 結果 before 計算 refuses the room; after 計算 the room's results show.
TEST(FinishingPointerForm, ResultsOfARoomAfterItsCalculationOnly) {
  PlanEditorWindow win;
  RowPerRoomEngine* e = OpenRooms<RowPerRoomEngine>(win);
  EXPECT_EQ(e->Resets, 1) << "部屋 starts with empty scratch lists";
  QWidget* box = win.Find<QWidget>("PaintBox1");
  const PlanViewState& v = win.w->Model().View;
  // The room's middle where the plan shows it now (the panels beside it
  // refit it).
  auto inside = [&v] { return QPoint(PlanScreenX(v, 2.5), PlanScreenY(v, 2.0)); };
  ClickAt(box, inside());
  QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);
  EXPECT_GE(e->Clears, 1) << "処理終了 empties the scratch list";

  QCheckBox* results = win.Find<QCheckBox>("CheckBox11");
  QTest::mouseClick(results, Qt::LeftButton);
  ASSERT_TRUE(results->isChecked());
  win.p.io.Clear();
  ClickAt(box, inside());
  EXPECT_EQ(win.p.io.Texts(), std::vector<std::string>{"対象部屋の計算実行後、部屋情報の確認や編集が可能です！"});
  EXPECT_TRUE(e->Shown.empty());

  // 処理終了 leaves the results; 計算 is free again.
  QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);
  win.p.io.Clear();
  win.p.io.answers.push_back(Answer::Yes);  // no exterior faces: go on
  QTest::mouseClick(win.Find<QPushButton>("BitBtn13"), Qt::LeftButton);
  win.p.io.answers.push_back(Answer::Yes);  // the walls the schedule lacks: 計算実行
  QTest::mouseClick(win.Find<QPushButton>("BitBtn23"), Qt::LeftButton);
  EXPECT_EQ(ReadRoomList<CpxRoom>(win.w->Model().Floor(2), kFiniRooms)[0].Calculated, 1);
  EXPECT_TRUE(results->isChecked());
  win.p.io.Clear();
  ClickAt(box, inside());
  EXPECT_EQ(win.p.io.Texts(), std::vector<std::string>{});
  EXPECT_EQ(e->Shown, std::vector<int32_t>{0});
}

// 部屋分割（補助線を引く）: a corner of an individual room, another corner,
// and the room is two.
TEST(FinishingPointerForm, AnIndividualRoomIsDividedByALineBetweenTwoCorners) {
  PlanEditorWindow win;
  CpxRoom room;
  room.Kind = 1;
  room.Name = "R1";
  room.Lines = {0, 4};
  std::vector<CpxRoomLine> lines(4);
  const float xs[] = {0, 5, 5, 0}, ys[] = {0, 0, 4, 4};
  for (size_t k = 0; k < 4; ++k) lines[k].X1 = xs[k], lines[k].Y1 = ys[k];
  win.p.Write("FiniFormRI2.vrb", std::vector<CpxRoom>{room});
  win.p.Write("FiniFormPt2.vrb", lines);
  OpenRooms<FiniEngine>(win);
  auto* split = win.Find<QWidget>("Panel73fini")->findChild<QCheckBox*>(QStringLiteral("CheckBox9"));
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->text(), QStringLiteral("部屋分割（補助線を引く）"));
  ASSERT_TRUE(split->isVisible());
  QTest::mouseClick(split, Qt::LeftButton);
  EXPECT_EQ(win.w->Model().PlanFiniSubMode, 1);
  QWidget* box = win.Find<QWidget>("PaintBox1");
  const PlanViewState& v = win.w->Model().View;
  ClickAt(box, QPoint(PlanScreenX(v, 0.05), PlanScreenY(v, 0.05)));
  EXPECT_EQ(win.w->Model().PlanFiniSubMode, 2);
  // The line follows the pointer; the marks are drawn red.
  ClickAt(box, QPoint(PlanScreenX(v, 4.95), PlanScreenY(v, 3.95)));
  const auto rooms = ReadRoomList<CpxRoom>(win.w->Model().Floor(2), kFiniRooms);
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].Lines.End - rooms[0].Lines.First, 3);
  EXPECT_EQ(rooms[1].Lines.End - rooms[1].Lines.First, 3);
  EXPECT_EQ(win.w->Model().PlanFiniSubMode, 1) << "the box stays ticked: the next line";
  // Unticked, the rooms are traced again.
  QTest::mouseClick(split, Qt::LeftButton);
  EXPECT_EQ(win.w->Model().PlanFiniSubMode, 0);
}

// After 計算 the bulk-room panel (名称 and the area grid) and the print
// conditions of 印刷 stand side by side, every caption whole, on the
// screens an estimator uses.
TEST(FinishingPointerForm, ThePrintConditionsStandBesideTheNamesBox) {
  for (const QSize size : {QSize(1600, 1200), QSize(1280, 1024)}) {
    PlanEditorWindow win;
    OpenRooms<FiniEngine>(win, size);
    const PlanViewState& v = win.w->Model().View;
    ClickAt(win.Find<QWidget>("PaintBox1"), QPoint(PlanScreenX(v, 2.5), PlanScreenY(v, 2.0)));
    QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);
    win.p.io.answers.push_back(Answer::Yes);  // no exterior faces: go on
    QTest::mouseClick(win.Find<QPushButton>("BitBtn13"), Qt::LeftButton);
    win.p.io.answers.push_back(Answer::Yes);  // the walls the schedule lacks: 計算実行
    QTest::mouseClick(win.Find<QPushButton>("BitBtn23"), Qt::LeftButton);
    QTest::mouseClick(win.Find<QPushButton>("Button29"), Qt::LeftButton);
    QApplication::processEvents();
    auto* names = win.Find<QWidget>("Panel75fini")->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    QWidget* print = win.Find<QWidget>("pnPrtCond");
    ASSERT_NE(names, nullptr);
    ASSERT_TRUE(names->isVisible()) << size.width();
    ASSERT_TRUE(print->isVisible()) << size.width();
    const QRect a(names->mapTo(win.w.get(), QPoint(0, 0)), names->size());
    const QRect b(print->mapTo(win.w.get(), QPoint(0, 0)), print->size());
    EXPECT_FALSE(a.intersects(b)) << size.width() << ": 名称 " << a.x() << "+" << a.width() << ", 印刷 " << b.x();
    EXPECT_GE(names->width(), names->sizeHint().width()) << size.width();
    for (QCheckBox* box : print->findChildren<QCheckBox*>())
      EXPECT_GE(box->width(), box->sizeHint().width()) << size.width() << " " << box->text().toStdString();
    EXPECT_LE(b.right(), win.w->width()) << size.width();
  }
}

// An engine that keeps which tool of the later steps the pointer reached.
class HookLog : public FiniEngine {
 public:
  std::vector<std::string> Calls;

 protected:
  // The room under the pointer is found (a click picks only a hovered room).
  FiniRun HoverBlockRoomAtCursor(FiniContext& c, float, float) override {
    c.State.HoverIndex = 0;
    return Log("HoverBlockRoomAtCursor");
  }
  FiniRun HoverGroupRoomAtCursor(FiniContext&, float, float) override { return Log("HoverGroupRoomAtCursor"); }
  FiniRun TogglePickedRoom(FiniContext&) override { return Log("TogglePickedRoom"); }

 private:
  FiniRun Log(const char* name) {
    if (Calls.empty() || Calls.back() != name) Calls.push_back(name);
    return FiniRun::Done;
  }
};

// Block (部屋設定) and タイプ put the pointer in their sub-modes; a move and
// a click reach their tools.
TEST(FinishingPointerForm, TheBlockAndTypeStepsHandThePointerToTheirTools) {
  PlanEditorWindow win;
  HookLog* e = OpenRooms<HookLog>(win);
  QWidget* box = win.Find<QWidget>("PaintBox1");
  const PlanViewState& v = win.w->Model().View;
  const QPoint inside(PlanScreenX(v, 2.5), PlanScreenY(v, 2.0));
  ClickAt(box, inside);
  QAbstractButton* block = nullptr;
  for (QAbstractButton* b : win.Find<QWidget>("RadioGroup5fini")->findChildren<QAbstractButton*>())
    if (b->text() == QStringLiteral("Block")) block = b;
  ASSERT_NE(block, nullptr);
  ASSERT_TRUE(block->isVisible());
  ASSERT_TRUE(block->isEnabled());
  QTest::mouseClick(block, Qt::LeftButton, Qt::NoModifier, QPoint(6, block->height() / 2));  // on its circle
  EXPECT_TRUE(block->isChecked());
  EXPECT_EQ(win.w->Model().PlanFiniSubMode, 9);
  ClickAt(box, inside);
  EXPECT_EQ(e->Calls, std::vector<std::string>{"HoverBlockRoomAtCursor"});
  EXPECT_EQ(win.w->Model().PlanFiniSubMode, 91) << "the block editor takes its first point";

  QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);
  QPushButton* types = win.Find<QPushButton>("Button35");
  ASSERT_TRUE(types->isEnabled());
  QTest::mouseClick(types, Qt::LeftButton);
  EXPECT_EQ(win.w->Model().PlanFiniSubMode, 20);
  e->Calls.clear();
  ClickAt(box, inside);
  EXPECT_EQ(e->Calls, (std::vector<std::string>{"HoverGroupRoomAtCursor", "TogglePickedRoom"}));
}


// A key to the widget that has the focus.
void Key(int key) { QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key)); }

// 部屋 with the schedule's room 事務室: a click in the L makes the room,
// 名称, the room picked in the list and 事務室 chosen in the name box by
// keys give it its name and its floor pieces. Block: a click picks the room, a click on
// the corner (3, 3) and one on the bottom piece draw the auxiliary line;
// 確認 shows the blocks and reads 決定, 決定 writes them as the room's
// pieces, blocks 0 and 1. 戻す before a check drops the lines drawn.
TEST(FinishingPointerForm, AnLRoomIsDividedIntoTwoBlocks) {
  PlanEditorWindow win;
  WritePlan(win.p, LWallsOn);
  win.Open(2, {"", "基礎", "1F"});
  FiniListRoomRec office;
  office.SetStr(8, 103, "事務室");
  office.SetF32(116, 2.5f);
  win.w->Results().ListRooms = {office};
  SetPlanEditorEngine(win.w.get(), std::make_unique<FiniEngine>());
  win.w->resize(1280, 960);
  win.w->show();
  QApplication::processEvents();
  QTest::mouseClick(win.Find<QPushButton>("Button5"), Qt::LeftButton);
  QWidget* box = win.Find<QWidget>("PaintBox1");
  const PlanViewState& v = win.w->Model().View;
  auto at = [&v](float x, float y) { return QPoint(PlanScreenX(v, x), PlanScreenY(v, y)); };
  ClickAt(box, at(1.0f, 1.0f));
  // 名称: the room picked in the list, its name chosen in the box by keys.
  auto step = [&](const QString& caption) {
    for (QAbstractButton* b : win.Find<QWidget>("RadioGroup5fini")->findChildren<QAbstractButton*>())
      if (b->text() == caption) QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
  };
  step(QStringLiteral("名称"));
  QWidget* naming = win.Find<QWidget>("Panel73fini");
  auto* list = naming->findChild<QListWidget*>(QStringLiteral("ListBox1"));
  auto* names = naming->findChild<QComboBox*>(QStringLiteral("ComboBox9Fini"));
  ASSERT_TRUE(list && names);
  ASSERT_EQ(list->count(), 1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
  ASSERT_TRUE(names->isVisible());
  QTest::mouseClick(names, Qt::LeftButton);
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  const PlanFloor& f = win.w->Model().Cur();
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].Name, "#1>事務室 ");
  ASSERT_EQ(rooms[0].Pieces.End - rooms[0].Pieces.First, 6);

  step(QStringLiteral("Block"));
  QPushButton* check = win.Find<QPushButton>("BitBtn1");
  QPushButton* undo = win.Find<QPushButton>("BitBtn2");
  ASSERT_TRUE(check->isVisible());
  // Ticked on entry, 式不成立Blockのみ抽出表示 leaves the L shown.
  ASSERT_TRUE(win.Find<QCheckBox>("CheckBox30")->isChecked());
  ClickAt(box, at(1.0f, 1.0f));
  ASSERT_EQ(win.w->Model().PlanFiniSubMode, 91);
  auto drawLine = [&] {
    ClickAt(box, at(3.0f, 3.0f));
    ClickAt(box, at(1.5f, 0.0f));
  };
  drawLine();
  QTest::mouseClick(undo, Qt::LeftButton);  // the line dropped: 確認 has nothing to check
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_EQ(check->text(), QStringLiteral("確認"));
  ClickAt(box, at(1.0f, 1.0f));
  ASSERT_EQ(win.w->Model().PlanFiniSubMode, 91);
  drawLine();
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_EQ(check->text(), QStringLiteral("決定"));
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_EQ(check->text(), QStringLiteral("確認"));
  EXPECT_EQ(win.w->Model().PlanFiniSubMode, 9);
  EXPECT_TRUE(win.p.io.Texts().empty());

  rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  const auto pieces = ReadRoomList<CpxRoomFaceSeg>(f, kFiniRoomPieces);
  ASSERT_EQ(rooms[0].Pieces.First, 0);
  ASSERT_EQ(rooms[0].Pieces.End, static_cast<int32_t>(pieces.size()));
  std::array<int32_t, 2> perBlock{}, auxPerBlock{};
  for (const CpxRoomFaceSeg& p : pieces) {
    ASSERT_TRUE(p.Third == 0 || p.Third == 1);
    ++perBlock[static_cast<size_t>(p.Third)];
    if (p.Last == -1.0f) ++auxPerBlock[static_cast<size_t>(p.Third)];
  }
  EXPECT_EQ(perBlock[0] + perBlock[1], 9);
  EXPECT_EQ(auxPerBlock, (std::array<int32_t, 2>{1, 1}));
}

void ChooseItem(QWidget* group, const char* caption) {
  for (QRadioButton* b : group->findChildren<QRadioButton*>())
    if (b->text() == QString::fromUtf8(caption)) {
      QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
      return;
    }
  ADD_FAILURE() << caption;
}

// 断熱, 外周線設定: ﾄﾚｰｽ実行, the pointer on the bottom wall's outer face, a
// click; the traced walls wait for adjusting; 調整壁確認 and 外面作成 make
// A-Zone, which closing the window writes with its faces.
TEST(FinishingPointerForm, TheOuterPerimeterTracedIntoZoneA) {
  PlanEditorWindow win;
  OpenRooms<FiniEngine>(win);
  // The naming ends (処理終了): the tool buttons are free.
  QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);
  QTest::mouseClick(win.Find<QPushButton>("Button27"), Qt::LeftButton);
  QApplication::processEvents();
  QWidget* adjust = win.Find<QWidget>("RadioGroup31");
  EXPECT_FALSE(adjust->isVisible());
  QWidget* box = win.Find<QWidget>("PaintBox1");
  const PlanViewState& v = win.w->Model().View;
  ASSERT_GT(v.PlanScale, 0);
  const QPoint outer(PlanScreenX(v, 2.5), PlanScreenY(v, -0.2));
  // Before ﾄﾚｰｽ実行 is checked the wall does not start a trace.
  ClickAt(box, outer);
  EXPECT_EQ(win.w->Model().PlanFiniSubMode, 3);
  ChooseItem(win.Find<QWidget>("RadioGroup30"), "ﾄﾚｰｽ実行");
  ClickAt(box, outer);
  EXPECT_EQ(win.w->Model().PlanFiniSubMode, 44);
  EXPECT_TRUE(adjust->isVisible());
  EXPECT_EQ(win.w->Model().Cur().FiniMembers.size(), 4u);
  // 外面作成 before 調整壁確認 is refused with its notice.
  auto* create = win.Find<QPushButton>("BitBtn29");
  QTest::mouseClick(create, Qt::LeftButton);
  EXPECT_EQ(win.p.io.LastText(), "上の[調整壁確認]にCheckを入れ、状況確認後にこの外周面作成ボタンが押せます。");
  ChooseItem(adjust, "調整壁確認");
  QTest::mouseClick(create, Qt::LeftButton);
  auto* zones = win.Find<QListWidget>("CheckListBox2");
  ASSERT_EQ(zones->count(), 1);
  EXPECT_EQ(zones->item(0)->text(), QStringLiteral("A-Zone"));
  EXPECT_EQ(win.w->Model().PlanFiniSubMode, 3);
  EXPECT_EQ(win.w->Model().Cur().OuterFaceLines.size(), 4u);
  // 面計算・編集 finds the perimeter line (no message about a missing one).
  const size_t messages = win.p.io.Texts().size();
  ChooseItem(win.Find<QWidget>("RadioGroup6"), "面計算・編集");
  ASSERT_GT(win.p.io.Texts().size(), messages);
  EXPECT_EQ(win.p.io.LastText(), "現階で計算対象部屋がありません。外面部の計算は部屋単位で行います。部屋指定後に実行できます。");
  QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);  // 処理終了
  win.w->close();
  const auto zoneFile = ReadFileBytes(win.p.work / "ComplexOutFacedZone2.vrb").value_or(std::vector<uint8_t>{});
  ASSERT_EQ(zoneFile.size(), 4u + 268u);
  EXPECT_EQ(std::string(zoneFile.begin() + 17, zoneFile.begin() + 23), "A-Zone");
  const auto faceFile = ReadFileBytes(win.p.work / "FiniFormPtOut2.vrb").value_or(std::vector<uint8_t>{});
  EXPECT_EQ(faceFile.size(), 4u + 4u * 92u);
}

// 対象外壁: a click on a wall leaves it out of the trace; going back to
// 外周線設定 (here after 面計算・編集 finds no perimeter) takes it in again.
TEST(FinishingPointerForm, AWallLeftOutOfTheTraceComesBackWithTheTraceStep) {
  PlanEditorWindow win;
  OpenRooms<FiniEngine>(win);
  // The naming ends (処理終了): the tool buttons are free.
  QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);
  QTest::mouseClick(win.Find<QPushButton>("Button27"), Qt::LeftButton);
  QApplication::processEvents();
  ChooseItem(win.Find<QWidget>("RadioGroup30"), "対象外壁");
  QWidget* box = win.Find<QWidget>("PaintBox1");
  const PlanViewState& v = win.w->Model().View;
  ClickAt(box, QPoint(PlanScreenX(v, 2.5), PlanScreenY(v, -0.2)));
  const auto& objects = win.w->Model().Cur().PlanObjects;
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(objects[0].Flag, -1);
  EXPECT_EQ(win.w->Model().PlanFiniSubMode, 3);
  ChooseItem(win.Find<QWidget>("RadioGroup6"), "面計算・編集");
  EXPECT_EQ(win.p.io.LastText(), "外周線が未設定です。外面断熱計算では基準外周線が決定されていなければなりません。");
  EXPECT_EQ(objects[0].Flag, 0);
}

// タイプ: the room clicked on TypeG joins the group A; on 修正 the group's
// room clicked is taken out, and 修正実行, confirmed, drops the group
// chosen in the list.
TEST(FinishingPointerForm, ARoomGroupedOnThePlanAndTakenOutAgain) {
  PlanEditorWindow win;
  OpenRooms<FiniEngine>(win);
  QWidget* box = win.Find<QWidget>("PaintBox1");
  const PlanViewState& v = win.w->Model().View;
  const QPoint inside(PlanScreenX(v, 2.5), PlanScreenY(v, 2.0));
  ClickAt(box, inside);
  QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);
  QTest::mouseClick(win.Find<QPushButton>("Button35"), Qt::LeftButton);
  QApplication::processEvents();
  // A click beside the rooms picks nothing; one in the room picks it.
  ClickAt(box, QPoint(PlanScreenX(v, 9), PlanScreenY(v, 9)));
  EXPECT_TRUE(win.w->Model().PickListA.empty());
  // The room under the pointer is outlined red.
  SetPlanEditorPainter(win.w.get(), MakeFiniRoomPainter());
  Pointer(box, QEvent::MouseMove, inside);
  box->repaint();
  EXPECT_EQ(box->grab().toImage().pixelColor(QPoint(PlanScreenX(v, 2.5), PlanScreenY(v, 4.0))), QColor(255, 0, 0));
  ClickAt(box, inside);
  ASSERT_EQ(win.w->Model().PickListA.size(), 1u);
  test::Click(win.Find<QWidget>("Edit18"));
  test::Type(QStringLiteral("A"));
  QTest::mouseClick(win.Find<QPushButton>("BitBtn4"), Qt::LeftButton);
  auto* groups = win.Find<QListWidget>("ListBox8");
  ASSERT_EQ(groups->count(), 1);
  EXPECT_EQ(groups->item(0)->text(), QStringLiteral("A <*1>"));
  const auto rooms = [&win] { return ReadRoomList<CpxRoom>(win.w->Model().Cur(), kFiniRooms); };
  EXPECT_EQ(rooms()[0].TypeGroup, "A");

  ChooseItem(win.Find<QWidget>("RadioGroup10"), "修正");
  QTest::mouseClick(groups->viewport(), Qt::LeftButton, Qt::NoModifier, groups->visualItemRect(groups->item(0)).center());
  EXPECT_EQ(win.Find<QLineEdit>("Edit18")->text(), QStringLiteral("A"));
  ClickAt(box, inside);
  EXPECT_EQ(rooms()[0].TypeGroup, "") << "taken out";
  win.p.io.answers.push_back(Answer::Yes);
  QTest::mouseClick(win.Find<QPushButton>("BitBtn4"), Qt::LeftButton);
  EXPECT_EQ(win.p.io.LastText(), "このタイプ名で指定されている部屋グループとタイプ名を抹消します！よろしいですか？");
  EXPECT_EQ(groups->count(), 0);
  EXPECT_TRUE(win.w->FinishingTools().Groups().empty());
}

// 対象外壁: the wall under the pointer shows its type in the member lists.
TEST(FinishingPointerForm, TheWallUnderThePointerChoosesItsTypeInTheMemberLists) {
  PlanEditorWindow win;
  OpenRooms<FiniEngine>(win);
  PlanFloor& f = win.w->Model().Cur();
  f.PlanObjects[0].Name = "*ALC";
  SteelMemberRec type;
  type.Kind = 5;
  type.WallType = 1;
  type.Name = "ALC";
  type.Size = {0.1f, 1, 0};
  f.MemberTypes.push_back(type);
  // The member target 壁 lists the wall types.
  auto* target = win.Find<QComboBox>("ComboBox8ms");
  target->setFocus();
  while (target->currentIndex() < 2) QTest::keyClick(target, Qt::Key_Down);
  auto* types = win.Find<QComboBox>("ComboBox5ms");
  ASSERT_EQ(types->findText(QStringLiteral("*ALC[100*S>S]")), 2) << "after the two virtual partitions";
  EXPECT_NE(types->currentIndex(), 2);
  QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);
  QTest::mouseClick(win.Find<QPushButton>("Button27"), Qt::LeftButton);
  QApplication::processEvents();
  ChooseItem(win.Find<QWidget>("RadioGroup30"), "対象外壁");
  QWidget* box = win.Find<QWidget>("PaintBox1");
  const PlanViewState& v = win.w->Model().View;
  struct Step {
    float x, y;
    int chosen;
  } steps[] = {{2.5f, 2.0f, -1}, {2.5f, -0.2f, 2}};
  for (const Step& s : steps) {
    Pointer(box, QEvent::MouseMove, QPoint(PlanScreenX(v, s.x), PlanScreenY(v, s.y)));
    if (s.chosen >= 0) {
      EXPECT_EQ(types->currentIndex(), s.chosen);
      EXPECT_EQ(win.Find<QListWidget>("ListBox1ms")->currentRow(), s.chosen);
    } else {
      EXPECT_NE(types->currentIndex(), 2) << "off the walls";
    }
  }
}

// 対象外壁: the wall under the pointer shows cyan, a wall named with "-"
// only by its first edge (here the outer face of the bottom wall).
TEST(FinishingPointerForm, TheWallUnderThePointerIsHighlightedCyan) {
  struct Case {
    const char* name;
    bool filled;
  } cases[] = {{"W1", true}, {"-W1", false}};
  for (const Case& c : cases) {
    PlanEditorWindow win;
    OpenRooms<FiniEngine>(win);
    win.w->Model().Cur().PlanObjects[0].Name = c.name;
    QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);
    QTest::mouseClick(win.Find<QPushButton>("Button27"), Qt::LeftButton);
    QApplication::processEvents();
    ChooseItem(win.Find<QWidget>("RadioGroup30"), "対象外壁");
    QWidget* box = win.Find<QWidget>("PaintBox1");
    const PlanViewState& v = win.w->Model().View;
    Pointer(box, QEvent::MouseMove, QPoint(PlanScreenX(v, 2.5), PlanScreenY(v, -0.2)));
    box->repaint();
    const QImage plan = box->grab().toImage();
    const QColor cyan(0, 255, 255);
    EXPECT_EQ(plan.pixelColor(QPoint(PlanScreenX(v, 1.0), PlanScreenY(v, -0.2))), cyan) << c.name;
    EXPECT_EQ(plan.pixelColor(QPoint(PlanScreenX(v, 2.5), PlanScreenY(v, -0.1))) == cyan, c.filled) << c.name;
  }
}

}  // namespace
}  // namespace vorb::test
