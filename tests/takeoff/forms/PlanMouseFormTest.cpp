// The plan's mouse as an estimator uses it on an underlay with a box of
// core lines: the tool each mode gives a click, the Ctrl frame and its
// zoom, the coordinate panel of a right click, the room click with and
// without a room name, the insulation click with its two traces, the
// trace-exclusion notice, the measuring stick and the running amount.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <cmath>

#include "RoomsFormFixture.h"
#include "shell/Global.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/location/CfInsulationTrace.h"

namespace vorb::test {
namespace {

// The underlay "A.jpg" (400 × 300 pixels, 0.05 pixels per millimetre:
// 50 pixels a metre) with a core-line set of one box of walls 4 × 3 m.
struct PlanMouseForm : RoomsFormFixture {
  static constexpr float kScale = 0.05f;
  static constexpr int kImageHeight = 300;
  std::vector<std::string> coreNames = {"RC壁/150/", "RC壁/150/", "RC壁/150/", "RC壁/150/"};

  void SetUp() override {
    RoomsFormFixture::SetUp();
    AddScheduleRoom(0, "事務室", 2.5f);
    AddScheduleRoom(5, "外壁断熱", 2.5f);
  }
  // The measuring stick works for a named room: a name typed in the header.
  void NameRoomForStick() {
    Click(Find<QLineEdit>("Edit1"));
    Type("LDK");
  }
  void OpenOnPlan() {
    const GeoPoint box[4] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    for (size_t i = 0; i < 4; ++i) {
      CfCoreLineRec c;
      c.Set(box[i].x, box[i].y, box[(i + 1) % 4].x, box[(i + 1) % 4].y);
      c.SetName(coreNames[i]);
      c.b[12] = 1;  // finished lines
      d.CfCoreLines.push_back(c);
    }
    OpenOnUnderlayA();
    // The image is shown at its own size (zoom 0) with the plan's origin
    // on its lower edge.
    CfPlanView& v = Plan()->View();
    if (v.UnderlayScale == 0) {
      v.UnderlayScale = v.UnderlayBaseScale = kScale;
      v.BitmapWidth = v.ImageWidth = 400;
      v.BitmapHeight = v.ImageHeight = kImageHeight;
      v.UnderlayOriginX = 0;
      v.UnderlayOriginY = kImageHeight;
    }
  }
  CfPlanBox* Plan() { return Find<CfPlanBox>("PaintBox1"); }
  CfEditor& E() { return w->Editor(); }
  // The pixel of a plan point (metres) at zoom 0.
  static QPoint At(float x, float y) {
    return {static_cast<int>(std::lround(x * kScale * 1000)), kImageHeight - static_cast<int>(std::lround(y * kScale * 1000))};
  }
  // A check box is ticked where its mark is.
  void Tick(const char* name) {
    auto* box = Find<QCheckBox>(name);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    QApplication::processEvents();
  }
  // The pointer comes to the point and clicks there.
  void ClickPlan(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::mouseMove(Plan(), p + QPoint(1, 1));
    QTest::mouseMove(Plan(), p);
    QTest::mouseClick(Plan(), b, m, p);
    QApplication::processEvents();
  }
  std::vector<std::string> CoreNames() {
    std::vector<std::string> out;
    for (const CfCoreLineRec& c : E().CfCurCoreLines) out.push_back(c.Name());
    return out;
  }
};

TEST_F(PlanMouseForm, ARoomClickBuildsTheRoomOnlyWithARoomName) {
  OpenOnPlan();
  ChooseRadio("RadioGroup21", "部屋");
  ClickPlan(At(2, 1));
  EXPECT_EQ(io.LastText(), "左の共通仕上表から自動計算する場所・部屋を選んでください。");
  EXPECT_EQ(E().RoomEditState, 0);
  EXPECT_TRUE(E().Room.lines[CfRoomRecords::kLines].empty());
  io.shown.clear();
  ClickScheduleRoom(0);
  QApplication::processEvents();
  ClickPlan(At(2, 1));
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  EXPECT_EQ(E().RoomEditState, 2);
  EXPECT_EQ(E().Room.lines[CfRoomRecords::kLines].size(), 4u);
}

TEST_F(PlanMouseForm, AnEdgeOfTheOpenRoomGoesToTheSectionView) {
  OpenOnPlan();
  ChooseRadio("RadioGroup21", "部屋");
  ClickScheduleRoom(0);
  QApplication::processEvents();
  ClickPlan(At(2, 1));
  ASSERT_EQ(E().RoomEditState, 2);
  const auto& lines = E().Room.lines[CfRoomRecords::kLines];
  ASSERT_FALSE(lines.empty());
  const auto picked = [&] {
    std::vector<int> out;
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].I32(0) == 1) out.push_back(static_cast<int>(i));
    return out;
  };
  // In the take-off mode the pointer finds the edge under it; a click
  // with no edge under the pointer changes nothing. Switching the mode
  // commits and closes the room: it is opened again from the room list.
  ChooseRadio("RadioGroup27", "OFF");
  ASSERT_TRUE(lines.empty());
  ClickRoomRow(0);
  QApplication::processEvents();
  ASSERT_EQ(E().RoomEditState, 2);
  ASSERT_FALSE(lines.empty());
  ClickPlan(At(2, 1.5f));
  EXPECT_EQ(E().HighlightedEdge, 9999);
  EXPECT_TRUE(picked().empty());
  const CfLineRec& first = lines[0];
  const QPoint onEdge = At((first.X1() + first.X2()) / 2, (first.Y1() + first.Y2()) / 2);
  ClickPlan(onEdge);
  EXPECT_EQ(E().HighlightedEdge, 0);
  EXPECT_EQ(picked(), std::vector<int>{0});
  EXPECT_EQ(E().LineListTag, 1);
  EXPECT_EQ(Find<QLineEdit>("Edit36")->text().toStdString(), FormatFix3(first.F32(104)));
  EXPECT_EQ(Find<QLineEdit>("Edit37")->text().toStdString(), FormatFix3(first.F32(60)));
}

TEST_F(PlanMouseForm, TheModesSendAClickToTheirTools) {
  // Each row: the mode set by clicks, then one left click at (2, 1) m and
  // what that click did.
  struct Case {
    const char* what;
    std::function<void()> mode;
    std::function<void()> check;
  };
  OpenOnPlan();
  const Case cases[] = {
      {"trace exclusion without a picked line: the notice",
       [&] { Tick("CheckBox84"); },
       [&] {
         EXPECT_EQ(io.LastText(), "\r\n左の□ﾊﾟｰﾄ無効線指定のﾁｪｯｸを外しから\r\n仕上表より対象場所を指定後ﾌﾚｰﾑ外部をｸﾘｯｸしてください");
         Tick("CheckBox84");
       }},
      {"take-off mode with the measuring stick: a stick starts at the click",
       [&] {
         ChooseRadio("RadioGroup27", "OFF");
         NameRoomForStick();
         Tick("CheckBox57");
       },
       [&] {
         ASSERT_EQ(E().HeightPoints.size(), 1u);
         EXPECT_NEAR(E().HeightPoints[0].X1(), 2.0f, 1e-4);
         EXPECT_NEAR(E().HeightPoints[0].Y1(), 1.0f, 1e-4);
         EXPECT_TRUE(io.shown.empty()) << io.LastText();
         Tick("CheckBox57");
         ChooseRadio("RadioGroup27", "ON");
       }},
      {"core lines, wall tool 線種: nothing is built",
       [&] { ChooseRadio("RadioGroup21", "線種"); },
       [&] {
         EXPECT_EQ(E().RoomEditState, 0);
         EXPECT_TRUE(io.shown.empty()) << io.LastText();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    io.shown.clear();
    c.mode();
    ClickPlan(At(2, 1));
    c.check();
  }
}

TEST_F(PlanMouseForm, CtrlFrameZoomsAndEnds) {
  OpenOnPlan();
  CfPlanView& v = Plan()->View();
  QTest::mousePress(Plan(), Qt::LeftButton, Qt::ControlModifier, QPoint(50, 50));
  EXPECT_TRUE(E().PlanFrameActive);
  EXPECT_EQ(v.FrameStartX, 50);
  // Exactly 20 pixels away in both directions the corner stays unset;
  // past 20 it follows.
  QTest::mouseMove(Plan(), QPoint(70, 70));
  EXPECT_EQ(v.FrameEndX, 9999);
  QTest::mouseMove(Plan(), QPoint(71, 60));
  EXPECT_EQ(v.FrameEndX, 71);
  QTest::mouseMove(Plan(), QPoint(60, 60));
  EXPECT_EQ(v.FrameEndX, 71) << "back inside 20 pixels the corner stays";
  // A Ctrl click (a frame under 20 pixels) zooms one step in.
  QTest::mouseRelease(Plan(), Qt::LeftButton, Qt::ControlModifier, QPoint(60, 60));
  QApplication::processEvents();
  EXPECT_EQ(v.UnderlayZoom, 1);
  EXPECT_FLOAT_EQ(v.UnderlayScale, 2 * kScale);
  EXPECT_FALSE(E().PlanFrameActive);
  EXPECT_EQ(v.FrameStartX, 9999);
  EXPECT_EQ(v.FrameEndX, 9999);
}

TEST_F(PlanMouseForm, RightClicksToggleTheCoordinatePanel) {
  OpenOnPlan();
  auto* panel = Find<QWidget>("Panel71");
  auto* values = Find<QListWidget>("ListBox12");
  Click(Find<QLineEdit>("Edit18"));
  Type("2.000");
  ClickPlan(At(2, 1), Qt::RightButton);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->width(), 100);
  EXPECT_EQ(E().CoordPanelShown, 1);
  // Rounding "100": rows 0.05 apart, (150 / 36 + 1) steps below the value first.
  ASSERT_EQ(values->count(), 12);
  EXPECT_EQ(values->item(0)->text(), "1.750");
  EXPECT_EQ(values->item(5)->text(), "2.000");
  EXPECT_EQ(Find<QListWidget>("ListBox15")->item(0)->text(), "1.7750");
  EXPECT_EQ(Find<QLabel>("Label23")->text(), "X");
  ClickPlan(At(2, 1), Qt::RightButton);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(E().CoordPanelShown, 0);
  // With the angle A the panel does not open, but the click still counts.
  ChooseRadio("RadioGroup1", "A");
  ClickPlan(At(2, 1), Qt::RightButton);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(E().CoordPanelShown, 1);
  // The middle button does nothing.
  ClickPlan(At(2, 1), Qt::MiddleButton);
  EXPECT_EQ(E().CoordPanelShown, 1);
}

TEST_F(PlanMouseForm, MeasuringStickShowsTheRoundedLengthAndChains) {
  OpenOnPlan();
  ChooseRadio("RadioGroup27", "OFF");
  NameRoomForStick();
  Tick("CheckBox57");
  ChooseRadio("RadioGroup1", "X");
  // A right click starts the stick; the pointer 1.24 m along x shows 1.25.
  ClickPlan(At(1, 1), Qt::RightButton);
  QTest::mouseMove(Plan(), At(2.24f, 1.3f));
  QApplication::processEvents();
  EXPECT_EQ(Find<QLineEdit>("Edit14")->text(), "1.250");
  ExpectFocus(Find<QLineEdit>("Edit14"));
  // A right click fixes it and starts the next at its end; a left click ends the chain.
  ClickPlan(At(2.24f, 1.3f), Qt::RightButton);
  ASSERT_EQ(E().HeightPoints.size(), 2u);
  EXPECT_NEAR(E().HeightPoints[0].X2(), 2.25f, 1e-4);
  EXPECT_EQ(E().HeightPoints[0].Value(), 1250);
  EXPECT_NEAR(E().HeightPoints[1].X1(), 2.25f, 1e-4);
  ClickPlan(At(2.24f, 1.3f));
  EXPECT_TRUE(E().HeightPoints.empty());
}

TEST_F(PlanMouseForm, InsulationClickLeavesNoMarksOnTheCoreLines) {
  // Names that fill their 32 bytes lose nothing to the marks of the traces.
  coreNames = {"RC壁/150/ABCDEFGHIJKLMNOPQRSTUV", "RC壁/120/abcdefghijklmnopqrstuv", "RC柱/600/0123456789abcdefghijk",
               "RC壁/150/ZYXWVUTSRQPONMLKJIHGFE"};
  OpenOnPlan();
  auto* tabs = Find<QTabBar>("PageControl1");
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(5).center());
  QApplication::processEvents();
  ChooseRadio("RadioGroup21", "部屋");
  ClickScheduleRoom(0);
  QApplication::processEvents();
  const std::vector<std::string> before = CoreNames();
  ClickPlan(At(2, 1));
  EXPECT_EQ(CoreNames(), before);
  for (const std::string& n : CoreNames())
    for (const char* mark : {"take-", "non-", "*RC壁/0/\\"}) EXPECT_EQ(n.find(mark), std::string::npos) << n;
  EXPECT_EQ(E().InsulationPass, 0);
  EXPECT_EQ(E().RoomEditState, 2);
  EXPECT_EQ(E().Room.room.I32(kRoomInsulationFrameKind), 0);
}

TEST_F(PlanMouseForm, RunningAmountIsCountedFromTheRooms) {
  CfItemRec priced;
  priced.SetI32(8, 101);
  priced.SetF32(12, 2);
  priced.SetStr(16, 100, "床材");
  priced.SetF32(1060, 6000);
  AddProjectRoom("倉庫", 0, 1, 2.5f, {priced});
  OpenOnPlan();
  Tick("CheckBox24");
  Tick("CheckBox75");  // no reminder before registering
  ChooseRadio("RadioGroup21", "部屋");
  auto* total = Find<QLabel>("Label90");
  EXPECT_EQ(total->text(), "¥12,000");
  // A room built on the plan, registered and built again: the total stays
  // the sum of the rooms.
  for (int round = 0; round < 2; ++round) {
    ClickScheduleRoom(0);
    QApplication::processEvents();
    ClickPlan(At(2, 1));
    EXPECT_EQ(E().RoomEditState, 2);
    EXPECT_EQ(total->text(), "¥12,000") << round;
    Click(Find<QWidget>("BitBtn20"));
    QApplication::processEvents();
    EXPECT_EQ(total->text(), "¥12,000") << round;
  }
}

}  // namespace
}  // namespace vorb::test
