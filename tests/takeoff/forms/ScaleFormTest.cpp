// The calibration of an underlay image as an estimator does it: the image
// chosen in the underlay box, the reference line drawn with two clicks on
// the plan, its real length typed into the red box beside its end; a
// registered image calibrated again; refused lengths; and the size
// adjustment by four clicks with its "AJ-" image, on a sound, a damaged and
// an unwritable image.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "ItemGridFormFixture.h"
#include "common/Numerics.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/items/CfUnderlayLists.h"

namespace vorb::test {
namespace {

constexpr const char* kTypeLength = "終点横の赤い入力欄に描画線の実長を入力（単位＝ｍ）して[ENTER]を押します。";

struct ScaleForm : ItemGridForm {
  QWidget* plan = nullptr;

  // A drawing image: white with a black frame and a cross.
  void WriteImage(const std::string& name, int width = 600, int height = 400) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 0; x < width; ++x) img.setPixel(x, height / 2, 0xFF000000u);
    for (int y = 0; y < height; ++y) img.setPixel(width / 2, y, 0xFF000000u);
    ASSERT_TRUE(img.save(QString::fromStdString((work / name).string()), "JPG", 95));
  }
  void OpenWindow() {
    Open();
    plan = Find<QWidget>("PaintBox1");
  }
  // Chooses the underlay of the list's row (0 is the empty choice) by keys.
  void Choose(int row) {
    auto* box = Find<QComboBox>("ComboBox5");
    Click(box);
    QApplication::processEvents();
    for (int k = 0; k < row; ++k) Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(box->currentIndex(), row);
  }
  void ClickPlan(int x, int y) {
    QTest::mouseMove(plan, QPoint(x, y));
    QTest::mouseClick(plan, Qt::LeftButton, {}, QPoint(x, y));
    QApplication::processEvents();
  }
  // The reference line from (x1, y) to (x2, y), answered "no tilt".
  void DrawReferenceLine(int x1, int x2, int y) {
    ClickPlan(x1, y);
    QTest::mouseMove(plan, QPoint((x1 + x2) / 2, y + 7));
    io.answers.push_back(Answer::No);
    ClickPlan(x2, y);
  }
  // The project's stored sets of the name (the current set is a copy of
  // one of them or, until it is stored back, a new one).
  int StoredSets(const std::string& name) {
    int n = 0;
    for (const CfCoreLineSetRec& s : w->Data().CfCoreLineSets) n += CoreLineSetName(s) == name ? 1 : 0;
    return n;
  }
  std::string CurrentSet() { return CoreLineSetName(w->Editor().CurCoreLineSet); }
};

TEST_F(ScaleForm, AReferenceLineOf400PixelsTypedAs8MetresGivesTheScaleAndRegistersTheImage) {
  WriteImage("plan.jpg");
  OpenWindow();
  Choose(1);
  DrawReferenceLine(100, 500, 150);
  EXPECT_EQ(io.LastText(), kTypeLength);
  auto* box = Find<QWidget>("Panel39");
  auto* edit = Find<QLineEdit>("Edit4");
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(Find<QLabel>("Label4")->text().toStdString(), "縮尺m");
  EXPECT_TRUE(box->isAncestorOf(edit));
  // Beside the end of the line.
  EXPECT_EQ(box->pos(), QPoint(510, 140));
  ExpectFocus(edit);
  io.answers.push_back(Answer::No);  // no grid lines now
  TypeEnter("8");
  // The attributes the new underlay received are told before the grid
  // lines are offered.
  const std::vector<std::string> texts = io.Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2].rfind("この壁紙【plan.jpg】の初期属性は左のように自動設定されています。", 0), 0u);
  const TComplexFormulaData& d = w->Data();
  ASSERT_EQ(d.CfUnderlays.size(), 1u);
  EXPECT_EQ(d.CfUnderlays[0].Name(), "plan.jpg");
  EXPECT_FLOAT_EQ(d.CfUnderlays[0].F32(64), 0.05f);
  EXPECT_EQ(d.CfUnderlays[0].I32(68), 2);
  EXPECT_FLOAT_EQ(w->Editor().UnderlayScale, 0.05f);
  EXPECT_FLOAT_EQ(static_cast<CfPlanBox*>(plan)->View().UnderlayBaseScale, 0.05f);
  EXPECT_EQ(Find<QComboBox>("ComboBox5")->currentText().toStdString(), "*plan.jpg");
  EXPECT_EQ(CurrentSet(), "plan.jpg");
  EXPECT_EQ(StoredSets("plan.jpg"), 0);
  // The pointer no longer draws the reference line: it reaches the tools.
  EXPECT_FALSE(w->Editor().TiltLineInput);
  // The length box goes; the line input is back in the header.
  EXPECT_FALSE(box->isVisible());
  EXPECT_FALSE(box->isAncestorOf(edit));
  EXPECT_TRUE(edit->isVisible());
  EXPECT_TRUE(Find<QWidget>("RadioGroup27")->isEnabled());
}

// The tilt correction: the reference line answered with a tilt, the blue
// point clicked and the turn started; the progress bar over the tabs runs
// through every row of the picture and is put away afterwards.
TEST_F(ScaleForm, TheTurnOfATiltedImageRunsTheProgressBarThroughItsRows) {
  WriteImage("plan.jpg");
  OpenWindow();
  Choose(1);
  ClickPlan(100, 150);
  io.answers = {Answer::Yes};
  ClickPlan(500, 150);
  ASSERT_EQ(w->Editor().TiltAdjustStep, 1);
  auto* bar = Find<QProgressBar>("ProgressBar2");
  std::vector<int> values;
  QObject::connect(bar, &QProgressBar::valueChanged, [&values](int v) { values.push_back(v); });
  // Start the turn, then keep the picture unsaved (try again).
  io.answers = {Answer::Yes, Answer::No};
  ClickPlan(480, 170);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(*std::max_element(values.begin(), values.end()), 400);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end() - 1));
  EXPECT_EQ(bar->maximum(), 400);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(ScaleForm, ARegisteredImageCalibratedAgainKeepsItsOneSetAndLines) {
  WriteImage("A.jpg");
  OpenWindow();
  TComplexFormulaData& d = w->Data();
  CfUnderlayRec u;
  u.SetStr(0, 63, "A.jpg");
  u.SetI32(68, 2);
  u.SetStr(76, 63, "A.jpg");
  d.CfUnderlays.push_back(u);
  d.CfUnderlayMuls.push_back(DefaultUnderlayMul());
  CfCoreLineSetRec s;
  s.SetI32(12, 1);
  s.SetStr(16, 63, "A.jpg");
  d.CfCoreLineSets.push_back(s);
  d.CfCoreLines.push_back(CfCoreLineRec{});
  Choose(1);
  DrawReferenceLine(50, 250, 100);
  io.answers.push_back(Answer::No);
  TypeEnter("4");
  EXPECT_EQ(d.CfUnderlays.size(), 1u);
  EXPECT_FLOAT_EQ(d.CfUnderlays[0].F32(64), 0.05f);
  EXPECT_EQ(CurrentSet(), "A.jpg");
  EXPECT_EQ(StoredSets("A.jpg"), 1);
  EXPECT_EQ(w->Editor().CfCurCoreLines.size(), 1u);
}

TEST_F(ScaleForm, ALengthThatIsEmptyZeroOrNoNumberIsRefusedAndTheLineStays) {
  WriteImage("plan.jpg");
  OpenWindow();
  Choose(1);
  DrawReferenceLine(100, 500, 150);
  auto* edit = Find<QLineEdit>("Edit4");
  struct Case {
    const char* typed;
    std::string message;
  };
  for (const Case& c : {Case{"", "上記L1=欄に今設定した最初のLine長さを単位（ｍ）を入力して[ENTER]を押します。"},
                        Case{"0", "実長には0より大きい値を入力して下さい。"}, Case{"8m", NotRealMessage("8m")}}) {
    ExpectFocus(edit);
    TypeEnter(c.typed);
    EXPECT_EQ(io.LastText(), c.message) << c.typed;
    EXPECT_TRUE(w->Data().CfUnderlays.empty()) << c.typed;
    EXPECT_EQ(w->Editor().UnderlayScale, 0) << c.typed;
    EXPECT_EQ(edit->text().toStdString(), c.typed);
  }
  // Typed again, the same line gives the scale.
  io.answers.push_back(Answer::No);
  Press(Qt::Key_Backspace);
  TypeEnter("8");
  EXPECT_FLOAT_EQ(w->Editor().UnderlayScale, 0.05f);
}

// A calibrated image with 壁紙Ad: the four clicks a, A, b, B.
struct AdjustForm : ScaleForm {
  void Calibrated(const std::string& name) {
    OpenWindow();
    Choose(1);
    DrawReferenceLine(100, 500, 150);
    io.answers.push_back(Answer::No);
    TypeEnter("8");
    ASSERT_FLOAT_EQ(w->Editor().UnderlayScale, 0.05f);
    ASSERT_EQ(w->Data().CfUnderlays[0].Name(), name);
  }
  void AdjustByClicks() {
    io.answers.push_back(Answer::No);   // no tilt
    io.answers.push_back(Answer::Yes);  // the size then
    Click(Find<QCheckBox>("CheckBox88"));
    for (const QPoint p : {QPoint(100, 100), QPoint(120, 100), QPoint(300, 200), QPoint(520, 300)}) ClickPlan(p.x(), p.y());
  }
};

TEST_F(AdjustForm, FourClicksStretchThePictureAndTheButtonWritesTheAJImage) {
  WriteImage("plan.jpg");
  Calibrated("plan.jpg");
  AdjustByClicks();
  const CfPlanView& v = static_cast<CfPlanBox*>(plan)->View();
  EXPECT_EQ(v.Image2.size(), QSize(1200, 800));
  EXPECT_EQ(QPoint(v.Image2Left, v.Image2Top), QPoint(120 - 200, 100 - 200));
  auto* commit = Find<QPushButton>("BitBtn49");
  ASSERT_TRUE(commit->isEnabled());
  Click(commit);
  EXPECT_TRUE(fs::exists(work / "AJ-plan.jpg"));
  EXPECT_TRUE(fs::exists(work / "plan.jpg"));
  const TComplexFormulaData& d = w->Data();
  ASSERT_EQ(d.CfUnderlays.size(), 1u);
  EXPECT_EQ(d.CfUnderlays[0].Name(), "AJ-plan.jpg");
  EXPECT_FLOAT_EQ(d.CfUnderlays[0].F32(64), 0.05f);
  EXPECT_EQ(Find<QComboBox>("ComboBox5")->currentText().toStdString(), "*AJ-plan.jpg");
  EXPECT_EQ(CurrentSet(), "AJ-plan.jpg");
  EXPECT_EQ(StoredSets("AJ-plan.jpg"), 1);
  EXPECT_EQ(StoredSets("plan.jpg"), 0);
  QImage written(QString::fromStdString((work / "AJ-plan.jpg").string()));
  EXPECT_EQ(written.size(), plan->size());
  EXPECT_FALSE(commit->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox88")->isChecked());
}

// 壁紙Ad with a tilt: the tilt line drawn, the blue point clicked, the turn
// kept and no size adjustment: the turned picture is written as the "AJ-"
// image, replaces the underlay's record and takes its rooms along.
TEST_F(AdjustForm, ATurnedPictureIsWrittenAsTheAJImageAndTakesTheRoomsAlong) {
  WriteImage("plan.jpg");
  Calibrated("plan.jpg");
  CfRoomRec room;
  room.SetStr(448, 63, "plan.jpg");
  w->Data().CfRooms.push_back(room);
  io.answers = {Answer::Yes};  // a tilt to adjust
  Click(Find<QCheckBox>("CheckBox88"));
  EXPECT_EQ(io.LastText().rfind("傾き基準線を引いてください。", 0), 0u);
  EXPECT_TRUE(w->Editor().TiltLineInput);
  ClickPlan(100, 150);
  io.answers = {Answer::Yes};  // the line is the tilt's
  ClickPlan(500, 150);
  ASSERT_EQ(w->Editor().TiltAdjustStep, 1);
  // The blue point: turn, keep the turn, no size adjustment.
  io.answers = {Answer::Yes, Answer::Yes, Answer::No};
  ClickPlan(480, 170);
  ASSERT_TRUE(fs::is_regular_file(work / "AJ-plan.jpg"));
  const TComplexFormulaData& d = w->Data();
  ASSERT_EQ(d.CfUnderlays.size(), 1u);
  EXPECT_EQ(d.CfUnderlays[0].Name(), "AJ-plan.jpg");
  EXPECT_EQ(d.CfRooms.back().Str(448, 63), "AJ-plan.jpg");
  EXPECT_EQ(Find<QComboBox>("ComboBox5")->currentText().toStdString(), "*AJ-plan.jpg");
  EXPECT_FALSE(Find<QCheckBox>("CheckBox88")->isChecked());
  EXPECT_FLOAT_EQ(w->Editor().UnderlayScale, 0.05f);
  EXPECT_TRUE(Find<QWidget>("RadioGroup27")->isEnabled()) << "the core lines can be drawn on it";
  // The written picture is the turned one: the horizontal line through
  // y = 200 has moved away from its far end.
  const QImage written(QString::fromStdString((work / "AJ-plan.jpg").string()));
  const QImage source(QString::fromStdString((work / "plan.jpg").string()));
  EXPECT_LT(qGray(source.pixel(560, 200)), 100);
  EXPECT_GT(qGray(written.pixel(560, 200)), 150);
}

// A tilt whose picture cannot be written leaves the rooms on their image.
TEST_F(AdjustForm, ATurnedPictureThatCannotBeWrittenLeavesTheRoomsWhereTheyWere) {
  WriteImage("plan.jpg");
  Calibrated("plan.jpg");
  fs::create_directory(work / "AJ-plan.jpg");  // the name is taken by a folder
  CfRoomRec room;
  room.SetStr(448, 63, "plan.jpg");
  w->Data().CfRooms.push_back(room);
  io.answers = {Answer::Yes};
  Click(Find<QCheckBox>("CheckBox88"));
  ClickPlan(100, 150);
  io.answers = {Answer::Yes};
  ClickPlan(500, 150);
  io.answers = {Answer::Yes, Answer::Yes, Answer::No};
  ClickPlan(480, 170);
  EXPECT_EQ(io.LastText(), "壁紙ファイル「AJ-plan.jpg」を書き込めません。");
  EXPECT_EQ(w->Data().CfUnderlays[0].Name(), "plan.jpg");
  EXPECT_EQ(w->Data().CfRooms.back().Str(448, 63), "plan.jpg");
}

// Answering no to both questions of 壁紙Ad leaves it unticked and 全図 free.
TEST_F(AdjustForm, NoToBothQuestionsEndsTheAdjustment) {
  WriteImage("plan.jpg");
  Calibrated("plan.jpg");
  io.answers = {Answer::No, Answer::No};
  Click(Find<QCheckBox>("CheckBox88"));
  EXPECT_FALSE(Find<QCheckBox>("CheckBox88")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("CheckBox28")->isEnabled());
  EXPECT_EQ(w->Editor().UnderlayAdjustClicks, 0);
}

TEST_F(AdjustForm, AnAJImageThatCannotBeWrittenKeepsTheRecordAndTheSource) {
  WriteImage("plan.jpg");
  Calibrated("plan.jpg");
  fs::create_directory(work / "AJ-plan.jpg");  // the name is taken by a folder
  AdjustByClicks();
  Click(Find<QPushButton>("BitBtn49"));
  EXPECT_EQ(io.LastText(), "壁紙ファイル「AJ-plan.jpg」を書き込めません。");
  const TComplexFormulaData& d = w->Data();
  ASSERT_EQ(d.CfUnderlays.size(), 1u);
  EXPECT_EQ(d.CfUnderlays[0].Name(), "plan.jpg");
  EXPECT_TRUE(fs::is_regular_file(work / "plan.jpg"));
  EXPECT_FALSE(fs::exists(work / "AJ-plan.jpg.tmp"));
}

TEST_F(AdjustForm, AnImageRemovedAfterItsChoiceIsAdjustedFromThePictureHeld) {
  // The picture is read once, when the underlay is chosen (a damaged one
  // is refused there): removing the file afterwards loses nothing.
  WriteImage("plan.jpg");
  Calibrated("plan.jpg");
  fs::remove(work / "plan.jpg");
  AdjustByClicks();
  const CfPlanView& v = static_cast<CfPlanBox*>(plan)->View();
  EXPECT_EQ(v.Image2.size(), QSize(1200, 800));
  Click(Find<QPushButton>("BitBtn49"));
  EXPECT_TRUE(fs::exists(work / "AJ-plan.jpg"));
}

// 入出力条件's box asks for the source image to go after 壁紙Adj実行: it goes
// once its "AJ-" copy is written, and stays when the copy cannot be.
TEST_F(AdjustForm, TheSourceImageGoesOnlyAfterItsAJCopyIsWritten) {
  struct Case {
    bool blocked;
    bool sourceLeft;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.blocked);
    std::error_code ec;
    fs::remove_all(work / "AJ-plan.jpg", ec);
    if (c.blocked) fs::create_directory(work / "AJ-plan.jpg");
    WriteImage("plan.jpg");
    Calibrated("plan.jpg");
    for (const char* name : {"CheckBox15", "CheckBox103", "CheckBox110"}) {
      auto* box = Find<QCheckBox>(name);
      ASSERT_TRUE(box->isVisible()) << name;
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      QApplication::processEvents();
    }
    EXPECT_TRUE(w->Data().Condition.DropOriginal);
    AdjustByClicks();
    Click(Find<QPushButton>("BitBtn49"));
    EXPECT_EQ(fs::is_regular_file(work / "plan.jpg"), c.sourceLeft);
    EXPECT_EQ(fs::is_regular_file(work / "AJ-plan.jpg"), !c.blocked);
    EXPECT_EQ(w->Data().CfUnderlays[0].Name(), c.blocked ? "plan.jpg" : "AJ-plan.jpg");
    EXPECT_EQ(Find<QComboBox>("ComboBox5")->currentText().toStdString(), c.blocked ? "*plan.jpg" : "*AJ-plan.jpg");
    w.reset();
  }
}

}  // namespace
}  // namespace vorb::test
