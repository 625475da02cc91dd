// The plan's editing aids as an estimator uses them over a 10 × 5 m frame
// of core lines: the four lines picked with the line-kind tool and offset
// by 作成 into new core lines after the question, its refusals, the
// coloured display switches, the wheel over a large drawing and the grid
// numbering after Escape.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

#include "../geometry/GeoTestHelpers.h"
#include "FrameFormFixture.h"
#include "UnderlayImage.h"
#include "common/Numerics.h"
#include "takeoff/data/CfFiles.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/location/CfFrameZoom.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// A.jpg, a drawing of 60 × 40 m at 0.05 px/mm, holds the frame's four
// named walls and no grid lines, with the outer-wall room round them on
// the 外部 tab; the window is open on it with 芯線組 ON.
struct EditAidsForm : FrameFormFixture {
  CfPlanBox* box = nullptr;

  void SetUp() override {
    FrameFormFixture::SetUp();
    const std::vector<CfCoreLineRec> lines = {Wall(0, 0, 10, 0), Wall(10, 0, 10, 5), Wall(10, 5, 0, 5),
                                              Wall(0, 5, 0, 0)};
    WriteBytes(work / "ComplexformulaCenterLines2.vrb", ListBytes(lines));
    std::vector<CfCoreLineSetRec> sets(1);
    sets[0].SetI32(12, 4);
    sets[0].SetStr(16, 63, "A.jpg");
    WriteBytes(work / "ComplexformulaCLineIndex.vrb", ListBytes(sets));
    WriteBytes(work / "ComplexformulaStreetLines2.vrb", ListBytes(std::vector<CfCoreLineRec>{}));
    ASSERT_TRUE(WriteUnderlayImage(work / "A.jpg", 3000, 2000));
    // The outer-wall room of A.jpg on the 外部 tab, round the frame.
    LoadTakeoffData(d);
    AddRoom(d, "外周", 1, 1, "A.jpg", {});
    CfRoomRec& r = d.CfRooms.back();
    r.SetI32(8, 2);
    r.SetI32(144, static_cast<int32_t>(d.CfRoomLines.size()));
    for (const CfLineRec& l : RoomLines({{0, 0}, {10, 0}, {10, 5}, {0, 5}})) d.CfRoomLines.push_back(l);
    r.SetI32(148, static_cast<int32_t>(d.CfRoomLines.size()));
    ASSERT_TRUE(SaveTakeoffData(d));
    Open();
    Choose("ComboBox5", 1);
    ClickItem("RadioGroup27", "ON");
    box = Find<CfPlanBox>("PaintBox1");
    ASSERT_EQ(Lines().size(), 4u);
  }
  const std::vector<CfCoreLineRec>& Lines() { return w->Editor().CfCurCoreLines; }
  QPoint PixelOf(float x, float y) { return PlanToPixel(PlanTransformOf(w->Editor(), box->View()), x, y); }
  void MoveAndClick(float x, float y) {
    const QPoint at = PixelOf(x, y);
    for (const QPoint p : {at + QPoint(3, 3), at}) {
      QMouseEvent move(QEvent::MouseMove, p, box->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(box, &move);
    }
    QApplication::processEvents();
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  // The line-kind tool picks each line clicked.
  void PickLines(const std::vector<GeoPoint>& points) {
    ClickItem("RadioGroup21", "線種");
    // The tool starts with group frames; single lines are picked without.
    auto* frames = Find<QCheckBox>("CheckBox83");
    if (frames->isChecked()) QTest::mouseClick(frames, Qt::LeftButton, {}, QPoint(6, frames->height() / 2));
    for (const GeoPoint& p : points) MoveAndClick(p.x, p.y);
  }
  // 作成 with the distance typed into its box; "" leaves the box empty.
  void Zoom(const QString& distance) {
    // The zoom tool's row, which その他の機能's zoom check box opens.
    auto* row = Find<QWidget>("Panel178");
    row->setFixedHeight(22);
    row->show();
    auto* edit = Find<QLineEdit>("Edit43");
    Click(edit);
    Press(Qt::Key_A, Qt::ControlModifier);
    if (distance.isEmpty())
      Press(Qt::Key_Backspace);
    else
      Type(distance);
    QTest::mouseClick(Find<QPushButton>("BitBtn59"), Qt::LeftButton);
    QApplication::processEvents();
  }
};

const std::vector<GeoPoint> kFrameSides = {{5, 0}, {10, 2.5f}, {5, 5}, {0, 2.5f}};

TEST_F(EditAidsForm, ThePickedFrameIsOffsetIntoNewCoreLinesAfterTheQuestion) {
  PickLines(kFrameSides);
  for (const CfCoreLineRec& l : Lines()) EXPECT_EQ(l.Pick(), 1);
  io.answers = {Answer::Yes};
  Zoom("-0.75");
  ASSERT_EQ(io.Texts(), Strings{ZoomFrameQuestion(-0.75)});
  ASSERT_EQ(Lines().size(), 8u);
  // The new lines are numbered on from the highest number of the others.
  int32_t highest = 0;
  for (size_t k = 0; k < 4; ++k) highest = std::max(highest, Lines()[k].Group());
  float minX = 99, minY = 99, maxX = -99, maxY = -99;
  for (size_t k = 4; k < 8; ++k) {
    const CfCoreLineRec& l = Lines()[k];
    for (const float x : {l.X1(), l.X2()}) minX = std::min(minX, x), maxX = std::max(maxX, x);
    for (const float y : {l.Y1(), l.Y2()}) minY = std::min(minY, y), maxY = std::max(maxY, y);
    EXPECT_EQ(l.HeightMm(), 3350);  // 1F of 3.5 m less the slab of 0.15
    EXPECT_EQ(l.Group(), highest + static_cast<int32_t>(k - 3));
  }
  EXPECT_NEAR(minX, 0.75f, 1e-3);
  EXPECT_NEAR(minY, 0.75f, 1e-3);
  EXPECT_NEAR(maxX, 9.25f, 1e-3);
  EXPECT_NEAR(maxY, 4.25f, 1e-3);
  for (const CfCoreLineRec& l : Lines()) EXPECT_EQ(l.Pick(), 0) << "the picks are cleared";
  // The new lines go with the underlay's set when the window closes.
  w->close();
  QApplication::processEvents();
  EXPECT_EQ(ReadBytes(work / "ComplexformulaCenterLines2.vrb").size(), 4u + 8 * 132);
}

TEST_F(EditAidsForm, ZoomRefusalsAndANoLeaveTheLinesAsTheyWere) {
  struct Case {
    const char* name;
    QString distance;
    std::vector<GeoPoint> picks;
    Answer answer;
    std::string shown;
  } cases[] = {
      {"no distance", "", kFrameSides, Answer::No,
       "左のZoom値入力欄に、単位mでZoom値を入力してください。\r\n"
       "マイナス(-)値は指定線分から内側に縮小、それ以外は拡大し仮芯線を作成できます。"},
      {"no number", "abc", kFrameSides, Answer::No, NotRealMessage("abc")},
      {"an open frame", "-0.75", {{5, 0}, {10, 2.5f}, {5, 5}}, Answer::No,
       "指定された2重壁芯線が閉じていないか、単線がﾌﾚｰﾑから持ち出しているため処理を続行できません。\r\n"
       "再度指定するか、線分で余分な線を消してください。"},
      {"answered No", "0.5", kFrameSides, Answer::No, ZoomFrameQuestion(0.5)},
  };
  for (const Case& c : cases) {
    PickLines(c.picks);
    io.Clear();
    io.answers = {c.answer};
    Zoom(c.distance);
    EXPECT_EQ(io.Texts(), Strings{c.shown}) << c.name;
    EXPECT_EQ(Lines().size(), 4u) << c.name;
    // Pick the lines off again for the next case.
    for (size_t k = 0; k < Lines().size(); ++k)
      if (Lines()[k].Pick() == 1) MoveAndClick(kFrameSides[k].x, kFrameSides[k].y);
    for (const CfCoreLineRec& l : Lines()) ASSERT_EQ(l.Pick(), 0) << c.name;
  }
}

TEST_F(EditAidsForm, OnTheOuterTabTheOuterFrameBecomesParapetLinesAtOnce) {
  ClickTab("PageControl1", 1);
  ClickItem("RadioGroup26", "ﾊﾟﾗﾍﾟｯﾄ・屋根など");
  ClickItem("RadioGroup21", "作成");
  auto* create = Find<QPushButton>("BitBtn59");
  ASSERT_TRUE(create->isVisible());
  auto* edit = Find<QLineEdit>("Edit43");
  Click(edit);
  Press(Qt::Key_A, Qt::ControlModifier);
  Type("0.5");
  io.Clear();
  QTest::mouseClick(create, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(io.Texts().empty());
  // The parapet lines are shown, 0.5 m outside the frame; the walls are held.
  ASSERT_EQ(Lines().size(), 4u);
  for (const CfCoreLineRec& l : Lines()) {
    EXPECT_EQ(l.I32(68), 2);
    for (const float x : {l.X1(), l.X2()}) EXPECT_TRUE(std::fabs(x + 0.5f) < 1e-3 || std::fabs(x - 10.5f) < 1e-3) << x;
    for (const float y : {l.Y1(), l.Y2()}) EXPECT_TRUE(std::fabs(y + 0.5f) < 1e-3 || std::fabs(y - 5.5f) < 1e-3) << y;
  }
  EXPECT_EQ(w->Editor().HeldCoreLines.size(), 4u);
}

TEST_F(EditAidsForm, DisplaySwitchesShowTheirStateInColour) {
  struct Case {
    const char* box;
    const char* checkedColour;
    const char* uncheckedColour;
  } cases[] = {{"CheckBox13", "#FF0000", "#E6FFE6"}, {"CheckBox22", "#FFFFFF", "#FF0000"}, {"CheckBox51", "#FF0000", "#FFFFFF"}};
  for (const Case& c : cases) {
    auto* box = Find<QCheckBox>(c.box);
    for (int k = 0; k < 2; ++k) {
      QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
      EXPECT_TRUE(box->styleSheet().contains(box->isChecked() ? c.checkedColour : c.uncheckedColour))
          << c.box << " " << box->isChecked() << " " << box->styleSheet().toStdString();
    }
  }
  // 済所 on 建具周 keeps its colour.
  ClickTab("PageControl1", 4);
  auto* done = Find<QCheckBox>("CheckBox51");
  const QString shown = done->styleSheet();
  QTest::mouseClick(done, Qt::LeftButton, Qt::NoModifier, QPoint(6, done->height() / 2));
  EXPECT_EQ(done->styleSheet(), shown);
}

TEST_F(EditAidsForm, TheWheelScrollsTheDrawing32PixelsAStep) {
  auto* scroll = Find<QScrollArea>("ScrollBox1");
  QApplication::processEvents();
  QScrollBar* down = scroll->verticalScrollBar();
  QScrollBar* across = scroll->horizontalScrollBar();
  ASSERT_GT(down->maximum(), 100) << "the drawing does not scroll";
  ASSERT_GT(across->maximum(), 100) << "the drawing does not scroll";
  down->setValue(64);
  across->setValue(64);
  quint64 time = 1000;
  const auto wheel = [this, &time](int delta, Qt::KeyboardModifiers mods) {
    const QPointF at(50, 50);
    QWheelEvent ev(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    ev.setTimestamp(++time);  // each turn of the wheel is an event of its own
    QApplication::sendEvent(box, &ev);
    QApplication::processEvents();
  };
  struct Case {
    int delta;
    Qt::KeyboardModifiers mods;
    int down, across;
  } cases[] = {
      {-120, Qt::NoModifier, 96, 64},  {120, Qt::NoModifier, 64, 64},  {-120, Qt::ControlModifier, 64, 96},
      {120, Qt::ControlModifier, 64, 64}, {-120, Qt::ShiftModifier, 64, 64},
  };
  for (const Case& c : cases) {
    wheel(c.delta, c.mods);
    EXPECT_EQ(down->value(), c.down) << c.delta << " " << c.mods;
    EXPECT_EQ(across->value(), c.across) << c.delta << " " << c.mods;
  }
}

TEST_F(EditAidsForm, EscapeOverGridLinesNumbersTheNextOneAgain) {
  ClickItem("RadioGroup21", "作成");
  Click(Find<QCheckBox>("CheckBox86"));
  for (const float x : {12.0f, 16.0f}) {
    const QPoint at = PixelOf(x, 3);
    QMouseEvent move(QEvent::MouseMove, at, box->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  ASSERT_EQ(w->Editor().CfCurGridLines.size(), 2u);
  auto* number = Find<QLineEdit>("Edit1");
  EXPECT_EQ(number->text(), "3");
  ExpectFocus(number);
  Press(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(w->Editor().CfCurGridLines.size(), 1u);
  EXPECT_EQ(number->text(), "2");
}

}  // namespace
}  // namespace vorb::test
