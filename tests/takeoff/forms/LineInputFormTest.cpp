// Grid lines and core lines drawn with the mouse on the plan of a scaled
// underlay: 通り芯 with its numbering, a typed spacing and the crossings,
// the snap to a crossing, and a closed run of four core lines saved with
// the project.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "PlanInputFixture.h"
#include "takeoff/data/CfFiles.h"
#include "takeoff/forms/CfPlanBox.h"

namespace vorb::test {
namespace {

struct LineInputForm : PlanInputFixture {
  void SetUp() override {
    PlanInputFixture::SetUp();
    // Finished core lines of the two sets, no grid lines, and a drawing of
    // 16 × 12 m at 0.05 px/mm.
    std::vector<CfCoreLineRec> lines{Line("A1", 1), Line("A2", 2), Line("B1", 3)};
    for (CfCoreLineRec& l : lines) l.b[12] = 1;
    WriteBytes(work / "ComplexformulaCenterLines2.vrb", ListBytes(lines));
    WriteBytes(work / "ComplexformulaStreetLines2.vrb", ListBytes(std::vector<CfCoreLineRec>{}));
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(QString::fromStdString((work / "A.jpg").string()), "JPG"));
  }
  std::string Text(const char* name) { return Find<QLineEdit>(name)->text().toStdString(); }
  const std::vector<CfCoreLineRec>& Grid() { return w->Editor().CfCurGridLines; }
};

constexpr float kPixel = 0.02f;  // one pixel at 0.05 px/mm

TEST_F(LineInputForm, GridLinesAreNumberedSpacedAndCrossedByClicks) {
  if (!OpenOnA()) GTEST_SKIP() << "the plan shows no scaled underlay";
  auto* edit1 = Find<QLineEdit>("Edit1");
  Click(Find<QCheckBox>("CheckBox86"));
  EXPECT_EQ(Find<QLabel>("Label1")->text(), "X通");
  EXPECT_EQ(Text("Edit1"), "1");
  ExpectFocus(edit1);

  ClickAt(6, 5);
  ASSERT_EQ(Grid().size(), 1u);
  EXPECT_NEAR(Grid()[0].X1(), 6, kPixel);
  EXPECT_EQ(Grid()[0].Name(), "A.jpg\\1");
  EXPECT_EQ(Text("Edit1"), "2");
  // Beside the line the spacing shows; a typed spacing places the next one.
  MoveTo(10.2f, 5);
  EXPECT_EQ(Text("Edit4"), "4.200");
  Click(Find<QLineEdit>("Edit4"));
  Press(Qt::Key_A, Qt::ControlModifier);
  Type("6.3");
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, At(10.2f, 5));
  QApplication::processEvents();
  ASSERT_EQ(Grid().size(), 2u);
  EXPECT_NEAR(Grid()[1].X1(), Grid()[0].X1() + 6.3f, 1e-3);
  EXPECT_EQ(Text("Edit1"), "3");

  ClickItem("RadioGroup1", "Y");
  EXPECT_EQ(Find<QLabel>("Label1")->text(), "Y通");
  EXPECT_EQ(Text("Edit1"), "1");
  ClickAt(3, 2);
  ClickAt(3, 8);
  ASSERT_EQ(Grid().size(), 4u);
  EXPECT_NEAR(Grid()[2].Y1(), 2, kPixel);
  EXPECT_NEAR(Grid()[3].Y1(), Grid()[2].Y1() + 6, 1e-3);
  // Mode R places nothing.
  ClickItem("RadioGroup1", "R");
  ClickAt(5, 5);
  EXPECT_EQ(Grid().size(), 4u);

  std::vector<std::string> crossings;
  for (const auto& c : w->Editor().GridLineWork) crossings.push_back(c.Name());
  EXPECT_EQ(crossings, (std::vector<std::string>{"X1xY1", "X1xY2", "X2xY1", "X2xY2"}));

  // Without 通り芯 the pointer snaps to a crossing within 150 mm and a
  // core line starts on it.
  ClickItem("RadioGroup1", "X");
  Click(Find<QCheckBox>("CheckBox86"));
  EXPECT_EQ(Find<QLabel>("Label1")->text(), "部屋名");
  const CfCoreLineRec cross = w->Editor().GridLineWork[0];
  MoveTo(cross.X1() + 0.16f, cross.Y1());
  EXPECT_EQ(w->Editor().GridSnapName, "");
  ClickAt(cross.X1() + 0.12f, cross.Y1());
  EXPECT_EQ(w->Editor().GridSnapName, "X1xY1");
  const CfCoreLineRec& start = w->Editor().CfCurCoreLines.back();
  EXPECT_FLOAT_EQ(start.X1(), cross.X1());
  EXPECT_FLOAT_EQ(start.Y1(), cross.Y1());
}

TEST_F(LineInputForm, FourCoreLinesDrawnByClicksCloseOnTheirStartAndAreSaved) {
  if (!OpenOnA()) GTEST_SKIP() << "the plan shows no scaled underlay";
  ClickItem("RadioGroup1", "X");
  ClickAt(2, 2);
  MoveTo(5.99f, 2.3f);
  EXPECT_EQ(Text("Edit4"), "4.000");
  EXPECT_EQ(Text("Edit18"), "4.000");
  ClickAt(5.99f, 2.3f);
  ClickItem("RadioGroup1", "Y");
  ClickAt(6.1f, 5.02f);
  ClickItem("RadioGroup1", "X");
  ClickAt(2.04f, 5.1f);
  ClickItem("RadioGroup1", "Y");
  // An end 0.1 m from the first start adheres to it and ends the run.
  ClickAt(2.1f, 2.1f);
  const auto& lines = w->Editor().CfCurCoreLines;
  ASSERT_EQ(lines.size(), 6u);
  const float want[4][4] = {{2, 2, 6, 2}, {6, 2, 6, 5}, {6, 5, 2, 5}, {2, 5, 2, 2}};
  for (size_t i = 0; i < 4; ++i) {
    const CfCoreLineRec& l = lines[2 + i];
    EXPECT_EQ(l.b[12], 1) << i;
    EXPECT_NEAR(l.X2(), want[i][2], 2e-3) << i;
    EXPECT_NEAR(l.Y2(), want[i][3], 2e-3) << i;
    EXPECT_EQ(l.HeightMm(), 3350) << i;
  }
  EXPECT_FLOAT_EQ(lines[5].X2(), lines[2].X1());
  EXPECT_FLOAT_EQ(lines[5].Y2(), lines[2].Y1());
  EXPECT_TRUE(Find<QCheckBox>("CheckBox81")->isChecked());

  w->close();
  TComplexFormulaData saved;
  SetTakeoffFolders(saved, work, share);
  LoadFormulaData(saved);
  std::vector<std::array<float, 4>> got;
  for (const auto& c : saved.CfCoreLines)
    if (c.Name().empty()) got.push_back({c.X1(), c.Y1(), c.X2(), c.Y2()});
  ASSERT_EQ(got.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(got[i][2], want[i][2], 2e-3) << i;
    EXPECT_NEAR(got[i][3], want[i][3], 2e-3) << i;
  }
}

TEST_F(LineInputForm, ThePlanShowsTheGridLineUnderThePointerAndItsSpacing) {
  if (!OpenOnA()) GTEST_SKIP() << "the plan shows no scaled underlay";
  const auto colourAt = [&](float x, float y) { return box->grab().toImage().pixelColor(At(x, y)); };
  Click(Find<QCheckBox>("CheckBox86"));
  // The X line follows the pointer over the whole drawing.
  MoveTo(6, 5);
  EXPECT_EQ(colourAt(6, 2), cfplan::Red);
  EXPECT_EQ(colourAt(6, 9), cfplan::Red);
  ClickAt(6, 5);
  ASSERT_EQ(Grid().size(), 1u);
  // Beside the placed line: the spacing to it in blue, its length written.
  MoveTo(10.2f, 5);
  EXPECT_EQ(colourAt(8, 5), cfplan::Blue);
  EXPECT_EQ(colourAt(10.2f, 2), cfplan::Red);
  EXPECT_EQ(colourAt(6, 2), cfplan::White);  // the line under the pointer moved on
  // Without 通り芯 neither shows.
  Click(Find<QCheckBox>("CheckBox86"));
  QApplication::processEvents();
  EXPECT_EQ(colourAt(8, 5), cfplan::White);
}

}  // namespace
}  // namespace vorb::test
