// The underlay images of 意匠積算 as an estimator uses them: an image
// chosen in the underlay box is shown under the plan with its stored
// scale, floor and slab; 全図 fits the whole image into the plan and back;
// an image not yet registered takes the floor its name gives and waits for
// its scale (the function keys choosing the part tab meanwhile); a damaged
// image is refused with a message; the slab box; the mini locator outlines
// the rooms of the image, follows the pointer and opens the room clicked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include "../geometry/GeoTestHelpers.h"
#include "FrameFormFixture.h"
#include "UnderlayImage.h"
#include "takeoff/data/CfFiles.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/location/CfCoreLineSets.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb::test {
namespace {

constexpr const char* kNeedScale =
    "最初に指定壁紙の縮尺を決定します。\r\n"
    "壁紙上部（↑）で寸法線などを利用し２点（左から→右点）を水平方向（←X→）で指定してください。";

struct UnderlayForm : FrameFormFixture {
  CfPlanBox* Plan() { return Find<CfPlanBox>("PaintBox1"); }
  void Tick(const char* name) {
    auto* box = Find<QCheckBox>(name);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    QApplication::processEvents();
  }
  QImage Shot(const char* name) { return Find<QWidget>(name)->grab().toImage(); }
  static bool Bluish(const QColor& c) { return c.blue() > 150 && c.red() < 110 && c.green() < 110; }
  static bool Whitish(const QColor& c) { return c.red() > 220 && c.green() > 220 && c.blue() > 220; }
  // The colour within a pixel of the point (a line's rounding).
  static bool Near(const QImage& image, const QPoint& at, const QColor& colour) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (image.pixelColor(at + QPoint(dx, dy)) == colour) return true;
    return false;
  }
};

TEST_F(UnderlayForm, ARegisteredImageIsShownUnderThePlanWithItsStoredSettings) {
  Open();
  Choose("ComboBox5", 1);
  EXPECT_TRUE(io.Texts().empty());
  // The image at its own size; plan y = 0 on its bottom edge.
  EXPECT_EQ(Plan()->size(), QSize(400, 300));
  const CfPlanView& v = Plan()->View();
  EXPECT_EQ(v.UnderlayOriginY, 300);
  EXPECT_FLOAT_EQ(v.UnderlayScale, 0.05f);
  EXPECT_FLOAT_EQ(v.UnderlayBaseScale, 0.05f);
  const QImage plan = Shot("PaintBox1");
  EXPECT_TRUE(Bluish(plan.pixelColor(200, 150)));  // the cross in its middle
  EXPECT_TRUE(Whitish(plan.pixelColor(100, 150)));
  // Floor entry 2 (1F) and the slab of the record; the core-line set may go on.
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), QString("1F H=[3.500]"));
  EXPECT_EQ(G().CurFloor, 2);
  EXPECT_EQ(Find<QLineEdit>("Edit30")->text(), QString("0.15"));
  EXPECT_TRUE(Find<QWidget>("RadioGroup27")->isEnabled());

  // 全図: the whole image fits the plan's box, proportions kept; the plan
  // transform follows the shown size.
  Tick("CheckBox28");
  const QSize box = Find<QScrollArea>("ScrollBox1")->maximumViewportSize();
  const QSize whole = Plan()->size();
  EXPECT_TRUE(whole.width() == box.width() || whole.height() == box.height()) << whole.width() << "x" << whole.height();
  EXPECT_LE(whole.width(), box.width());
  EXPECT_LE(whole.height(), box.height());
  EXPECT_NEAR(whole.width() * 3.0 / 4, whole.height(), 1.0);
  EXPECT_EQ(v.UnderlayOriginY, whole.height());
  EXPECT_NEAR(PlanTransformOf(w->Editor(), v).Scale, 0.05 * whole.width() / 400, 1e-6);
  EXPECT_TRUE(Bluish(Shot("PaintBox1").pixelColor(whole.width() / 2, whole.height() / 2)));
  Tick("CheckBox28");
  EXPECT_EQ(Plan()->size(), QSize(400, 300));

  // No underlay: the image goes and the plan fills the box again.
  Choose("ComboBox5", 0);
  EXPECT_FALSE(w->Editor().UnderlayShown);
  EXPECT_TRUE(Whitish(Shot("PaintBox1").pixelColor(200, 150)));
  EXPECT_FALSE(Find<QWidget>("RadioGroup27")->isEnabled());
}

TEST_F(UnderlayForm, AnImageNotYetRegisteredTakesTheFloorOfItsNameAndWaitsForItsScale) {
  WriteUnderlayImage(work / "2F-plan.jpg", 200, 100);
  Open();
  Choose("ComboBox5", 1);
  ASSERT_EQ(Find<QComboBox>("ComboBox5")->currentText(), QString("2F-plan.jpg"));
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), QString("2F H=[3.200]"));
  EXPECT_EQ(G().CurFloor, 3);
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{kAskSetCopy, kNeedScale}));
  EXPECT_TRUE(w->Editor().UnderlayShown);
  EXPECT_TRUE(w->Editor().TiltLineInput);
  EXPECT_FALSE(Find<QWidget>("RadioGroup27")->isEnabled());
  EXPECT_EQ(Plan()->size(), QSize(200, 100));
  ExpectFocus(Find<QLineEdit>("Edit4"));
  // The function keys in the line input choose the part tab.
  auto* parts = Find<QTabBar>("PageControl2");
  for (const auto& [key, tab] : {std::pair{Qt::Key_F3, 2}, std::pair{Qt::Key_F5, 4}, std::pair{Qt::Key_F1, 0}}) {
    Press(key);
    EXPECT_EQ(parts->currentIndex(), tab) << tab;
  }
  ExpectFocus(Find<QLineEdit>("Edit4"));
  // A floor chosen while the scale is missing asks nothing about heights.
  io.Clear();
  Choose("ComboBox1", 1);
  EXPECT_TRUE(io.Texts().empty());
  EXPECT_EQ(G().CurFloor, 2);
}

TEST_F(UnderlayForm, ADamagedImageIsRefusedWithAMessageAndShowsNoUnderlay) {
  WriteBytes(work / "D.jpg", "image");
  WriteBytes(work / "E.bmp", "");
  // A JPEG cut after its first bytes.
  WriteUnderlayImage(work / "whole.tmp", 64, 64);
  WriteBytes(work / "F.jpg", ReadBytes(work / "whole.tmp").substr(0, 20));
  Open();
  Choose("ComboBox5", 1);  // A.jpg first: its image is up
  const struct {
    int entry;
    const char* name;
  } cases[] = {{4, "D.jpg"}, {5, "E.bmp"}, {6, "F.jpg"}};
  for (const auto& c : cases) {
    io.Clear();
    Choose("ComboBox5", c.entry);
    ASSERT_EQ(io.Texts().size(), 1u) << c.name;
    EXPECT_EQ(io.Texts()[0].rfind(std::string("壁紙「") + c.name + "」を画像として読み込めません。", 0), 0u) << io.Texts()[0];
    EXPECT_FALSE(w->Editor().UnderlayShown) << c.name;
    EXPECT_FALSE(Find<QWidget>("RadioGroup27")->isEnabled()) << c.name;
    EXPECT_TRUE(Whitish(Shot("PaintBox1").pixelColor(200, 150))) << c.name;
    // A good image loads again afterwards.
    Choose("ComboBox5", 2);
    EXPECT_TRUE(w->Editor().UnderlayShown);
  }
}

TEST_F(UnderlayForm, TheSlabBoxShowsThreeDecimalsAndGivesTheUnderlayItsSlab) {
  Open();
  auto* slab = Find<QLineEdit>("Edit30");
  // Without an underlay the box only tidies its text.
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"0.2", "0.200"}, {"", "0.000"}};
  for (const auto& c : cases) {
    Click(slab);
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    TypeEnter(c.typed);
    EXPECT_EQ(slab->text(), QString(c.shown)) << c.typed;
  }
  EXPECT_TRUE(io.Texts().empty());
  // Over A the slab is stored and the heights question names both heights.
  Choose("ComboBox5", 1);
  Click(slab);
  Press(Qt::Key_A, Qt::ControlModifier);
  io.answers = {Answer::No};
  TypeEnter("0.2");
  EXPECT_EQ(slab->text(), QString("0.200"));
  ASSERT_EQ(io.Texts().size(), 1u);
  EXPECT_EQ(io.Texts()[0].rfind("芯線高さ初期値は【3.350】で設定されていましたが今回の変更を反映すれば【3.300】", 0), 0u);
  EXPECT_FLOAT_EQ(w->Data().CfUnderlays[0].F32(72), 0.2f);
  // A text that is no number keeps its text and the focus.
  io.Clear();
  Press(Qt::Key_A, Qt::ControlModifier);
  TypeEnter("abc");
  EXPECT_EQ(io.Texts().size(), 1u);
  EXPECT_EQ(slab->text(), QString("abc"));
  ExpectFocus(slab);
  EXPECT_FLOAT_EQ(w->Data().CfUnderlays[0].F32(72), 0.2f);
}

// Two rooms of 内部 drawn on A (a 2000 × 1500 image at 0.05 px/mm, 40 m
// wide) and one on B.
struct LocatorForm : UnderlayForm {
  void SetUp() override {
    UnderlayForm::SetUp();
    WriteUnderlayImage(work / "A.jpg", 2000, 1500);
    LoadTakeoffData(d);
    Add("居間", "A.jpg", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 12.35f);
    Add("寝室", "A.jpg", {{20, 10}, {24, 10}, {24, 13}, {20, 13}}, 12);
    Add("他", "B.jpg", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 12);
    ASSERT_TRUE(SaveTakeoffData(d));
  }
  void Add(const std::string& name, const std::string& underlay, const std::vector<GeoPoint>& pts, float area) {
    AddRoom(d, name, 0, 1, underlay, {});
    CfRoomRec& r = d.CfRooms.back();
    r.SetI32(4, 1);
    r.SetI32(8, 2);
    r.SetF32(kRoomPlanArea, area);
    r.SetI32(144, static_cast<int32_t>(d.CfRoomLines.size()));
    for (const CfLineRec& l : RoomLines(pts)) d.CfRoomLines.push_back(l);
    r.SetI32(148, static_cast<int32_t>(d.CfRoomLines.size()));
  }
  // The locator pixel of a plan point.
  QPoint At(float x, float y) {
    auto* box = Find<QWidget>("PaintBox3");
    const double s = box->width() / 2000.0 * 0.05 * 1000;
    return {static_cast<int>(std::lround(x * s)), box->height() - static_cast<int>(std::lround(y * s))};
  }
};

TEST_F(LocatorForm, TheMiniLocatorOutlinesTheRoomsFollowsThePointerAndOpensTheRoomClicked) {
  Open();
  Choose("ComboBox5", 1);
  EXPECT_FALSE(Find<QWidget>("Panel76")->isVisible());
  Tick("CheckBox17");
  auto* locator = Find<QWidget>("PaintBox3");
  ASSERT_TRUE(locator->isVisible());
  EXPECT_NEAR(locator->height(), locator->width() * 0.75, 1.0);
  // The rooms of A in green; the room of B is not drawn.
  const QImage before = Shot("PaintBox3");
  const QPoint left = At(4, 1.5), right = At(20, 11.5);
  EXPECT_TRUE(Near(before, left, QColor(0, 255, 0)));
  EXPECT_TRUE(Near(before, right, QColor(0, 255, 0)));
  EXPECT_FALSE(Near(before, right, QColor(255, 0, 0)));
  auto* label = Find<QLabel>("Label28");
  EXPECT_EQ(label->text(), QString("場所"));

  // Over 寝室: red, named with its area, its row chosen in the room list.
  QTest::mouseMove(locator, At(22, 11.5));
  QApplication::processEvents();
  EXPECT_EQ(label->text(), QString("寝室[12.00m2]"));
  EXPECT_EQ(Find<QTableWidget>("StringGrid1")->currentRow(), 1);
  EXPECT_TRUE(Near(Shot("PaintBox3"), right, QColor(255, 0, 0)));
  // Off every room the highlight goes.
  QTest::mouseMove(locator, At(10, 20));
  QApplication::processEvents();
  EXPECT_EQ(label->text(), QString("場所"));

  // A click only scrolls the plan there …
  auto* scroll = Find<QScrollArea>("ScrollBox1");
  QTest::mouseMove(locator, At(22, 11.5));
  QTest::mouseClick(locator, Qt::LeftButton, Qt::NoModifier, At(22, 11.5));
  QApplication::processEvents();
  const QSize view = scroll->viewport()->size();
  EXPECT_NEAR(scroll->horizontalScrollBar()->value(),
              std::min(scroll->horizontalScrollBar()->maximum(), static_cast<int>(std::lround(22 * 50.0)) - view.width() / 2),
              5);
  EXPECT_EQ(w->Editor().RoomEditState, 0);
  // … and with ﾐﾆﾛｹから部屋呼出 it opens the room under the pointer.
  Tick("CheckBox6");
  QTest::mouseMove(locator, At(2, 1.5));
  QTest::mouseClick(locator, Qt::LeftButton, Qt::NoModifier, At(2, 1.5));
  QApplication::processEvents();
  EXPECT_EQ(w->Editor().RoomEditState, 2);
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), QString("居間"));
}

}  // namespace
}  // namespace vorb::test
