// The steel-frame wall tool as an estimator uses it: S造外壁・内壁設定 opens
// the tool, a pick in the line-kind list fills the wall label, the offset
// is typed and the button makes the outer wall lines from the reference
// line; the refusals, the switch to inner walls, the template of a new
// kind name and the deletion of the created kinds.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "ColumnPlanFixture.h"

namespace vorb::test {
namespace {

CfCoreLineRec Reference(float x1, float y1, float x2, float y2) {
  CfCoreLineRec c;
  c.Set(x1, y1, x2, y2);
  c.b[12] = 1;
  return c;
}

struct SteelWallsForm : ColumnPlanFixture {
  void SetUp() override {
    ColumnPlanFixture::SetUp();
    WriteUnderlayWalls({Reference(1, 1, 6, 1), Reference(6, 1, 6, 4), Reference(6, 4, 1, 4), Reference(1, 4, 1, 1)});
    Open();
    Choose("ComboBox5", 1);
    ClickItem("RadioGroup27", "ON");
  }
  void OpenTool() {
    QTest::mouseClick(Find<QCheckBox>("CheckBox78"), Qt::LeftButton, {}, QPoint(6, 6));
    auto* box = Find<QCheckBox>("CheckBox32");
    ASSERT_TRUE(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 6));
  }
  void PickKind(const std::string& text) {
    auto* l = Find<QListWidget>("ListBox1");
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text().toStdString() == text) {
        l->scrollToItem(l->item(i));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
        return;
      }
    ADD_FAILURE() << "no kind " << text;
  }
  std::string Text(const char* name) { return Find<QWidget>(name)->property("text").toString().toStdString(); }
  size_t Named(const std::string& name) {
    size_t n = 0;
    for (const CfCoreLineRec& l : w->Editor().CfCurCoreLines) n += l.Name() == name;
    return n;
  }
};

TEST_F(SteelWallsForm, OuterWallsAreMadeFromTheReferenceLine) {
  OpenTool();
  EXPECT_TRUE(Find<QWidget>("Panel50")->isVisible());
  EXPECT_EQ(Text("Label40"), "外壁[ ? ]");
  EXPECT_EQ(Text("Label55"), "鉄骨周[ ? ]");
  EXPECT_TRUE(Find<QCheckBox>("CheckBox107")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("CheckBox82")->isChecked());
  ExpectFocus(Find<QLineEdit>("edit17"));
  PickKind("ALC壁");
  EXPECT_EQ(Text("Label40"), "外壁[ALC壁]");
  ExpectFocus(Find<QLineEdit>("Edit21"));
  // The chosen kind needs its offset.
  QTest::mouseClick(Find<QPushButton>("BitBtn8"), Qt::LeftButton);
  EXPECT_EQ(io.LastText(), "ｸﾘｱﾗﾝｽ値を単位mmで入力してください。");
  EXPECT_EQ(Named("ALC壁"), 0u);
  Click(Find<QLineEdit>("Edit21"));
  Type("0.1");
  QTest::mouseClick(Find<QPushButton>("BitBtn8"), Qt::LeftButton);
  EXPECT_EQ(Named("ALC壁"), 4u);
  EXPECT_EQ(Named(""), 0u);
  EXPECT_FALSE(Find<QCheckBox>("CheckBox107")->isChecked());
  float x1 = 99, x2 = -99;
  for (const CfCoreLineRec& l : w->Editor().CfCurCoreLines)
    if (l.Name() == "ALC壁") x1 = std::min({x1, l.X1(), l.X2()}), x2 = std::max({x2, l.X1(), l.X2()});
  EXPECT_NEAR(x1, 1.1, 0.001);
  EXPECT_NEAR(x2, 5.9, 0.001);

  w->close();
  const std::string lines = ReadBytes(work / "ComplexformulaCenterLines2.vrb");
  size_t saved = 0;
  for (size_t off = 4; off + 132 <= lines.size(); off += 132) {
    CfCoreLineRec l;
    std::copy_n(lines.begin() + static_cast<std::ptrdiff_t>(off), 132, l.b.begin());
    saved += l.Name() == "ALC壁";
  }
  EXPECT_EQ(saved, 4u);
}

TEST_F(SteelWallsForm, InnerWallsSwitchTheCaptionsAndEmptyTheOffsets) {
  OpenTool();
  Type("0.05");
  ClickItem("RadioGroup9", "内壁");
  EXPECT_EQ(Text("Label40"), "内壁[ ? ]");
  EXPECT_EQ(Text("Label55"), "鉄骨周[ ? ]");
  EXPECT_EQ(Text("BitBtn8"), "内壁・鉄骨周芯線");
  EXPECT_EQ(Text("RadioGroup10Outer"), "内壁材");
  EXPECT_EQ(Text("edit17"), "");
  QTest::mouseClick(Find<QRadioButton>("RadioGroup10Steel"), Qt::LeftButton, {}, QPoint(6, 6));
  PickKind("LGS壁");
  EXPECT_EQ(Text("Label55"), "独柱周[LGS壁]");
  ExpectFocus(Find<QLineEdit>("edit17"));
  ClickItem("RadioGroup9", "外壁");
  EXPECT_EQ(Text("Label40"), "外壁[ ? ]");
  EXPECT_EQ(Text("BitBtn8"), "外壁・鉄骨周芯線");
  EXPECT_EQ(Text("RadioGroup10Outer"), "外壁材");
  // Closing the tool hides its panel.
  QTest::mouseClick(Find<QCheckBox>("CheckBox32"), Qt::LeftButton, {}, QPoint(6, 6));
  EXPECT_FALSE(Find<QWidget>("Panel50")->isVisible());
}

TEST_F(SteelWallsForm, ATemplateGivesTheNewKindItsThickness) {
  auto* box = Find<QComboBox>("ComboBox10");
  auto* name = Find<QLineEdit>("Edit27");
  const size_t kinds = w->Data().CfWallColors.size();
  struct Case {
    QString item;
    const char* text;
    int caret;
  };
  const Case cases[] = {{"ALC/100/", "/100/", 1}, {"押出成形板", "", 0}};
  for (const Case& c : cases) {
    // The template just below the shown one, taken with the arrow key.
    box->insertItem(box->currentIndex() + 1, c.item);
    Click(box);
    Press(Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(name->text().toStdString(), c.text);
    EXPECT_EQ(name->cursorPosition(), c.caret);
    ExpectFocus(name);
  }
  // The key that chose the template registers nothing.
  EXPECT_EQ(w->Data().CfWallColors.size(), kinds);
}

TEST_F(SteelWallsForm, DeletingTheCreatedKindsAsksAndKeepsTheGridLineColour) {
  // The project's grid-line colour entry, which belongs to no tab's list.
  w->Data().CfWallColors.push_back(NamedEntry(99, "通り芯\\$00FF8000"));
  auto* list = Find<QListWidget>("ListBox1");
  ASSERT_GT(list->count(), 2);
  const std::string first = list->item(2)->text().toStdString();
  io.answers = {Answer::No};
  QTest::mouseClick(Find<QPushButton>("BitBtn12"), Qt::LeftButton);
  EXPECT_EQ(io.LastText(), "壁種リスト【" + first + "】以下の作成済み壁種を抹消します。\r\nよろしいですか？");
  const size_t before = w->Data().CfWallColors.size();
  EXPECT_GT(list->count(), 2);
  io.answers = {Answer::Yes};
  QTest::mouseClick(Find<QPushButton>("BitBtn12"), Qt::LeftButton);
  EXPECT_EQ(list->count(), 2);
  const auto& colours = w->Data().CfWallColors;
  EXPECT_LT(colours.size(), before);
  bool grid = false, otherTab = false;
  for (const CfNamedEntryRec& c : colours) {
    grid = grid || c.Text().rfind("通り芯", 0) == 0;
    otherTab = otherTab || c.Text().rfind("外壁", 0) == 0;
  }
  EXPECT_TRUE(grid);
  EXPECT_TRUE(otherTab);
  // With only the two built-in entries nothing is asked.
  io.Clear();
  QTest::mouseClick(Find<QPushButton>("BitBtn12"), Qt::LeftButton);
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(SteelWallsForm, AShiftClickInTheLineToolsKeepsTheLinesDrawn) {
  // The unnamed lines are lines being drawn: a Shift-click only clears picks.
  for (const char* tool : {"作成", "線種"}) {
    ClickItem("RadioGroup21", tool);
    const QPoint p = PixelOf(3, 1);
    MoveTo(p);
    QTest::mousePress(Plan(), Qt::LeftButton, Qt::ShiftModifier, p);
    QTest::mouseRelease(Plan(), Qt::LeftButton, Qt::ShiftModifier, p);
    QApplication::processEvents();
    EXPECT_EQ(Named(""), 4u) << tool;
    for (const CfCoreLineRec& l : w->Editor().CfCurCoreLines) EXPECT_EQ(l.Trace(), 0) << tool;
  }
}

}  // namespace
}  // namespace vorb::test

namespace vorb::test {
namespace {

// Without the steel-frame tool, a kind chosen in the list under 作成 names
// the unnamed core lines; "空線(No Name)" names none.
TEST_F(SteelWallsForm, AKindChosenUnder作成NamesTheUnnamedCoreLines) {
  ASSERT_EQ(Named(""), 4u);
  PickKind("空線(No Name)");
  EXPECT_EQ(Named(""), 4u);
  PickKind("LT0=Dmy");
  EXPECT_EQ(Named("LT0=Dmy"), 4u);
  // Named lines keep their names.
  PickKind("空線(No Name)");
  EXPECT_EQ(Named("LT0=Dmy"), 4u);
}

// Under 線種 a kind chosen in the list names the lines picked on the plan;
// with 壁種ﾘｽﾄで直接指定 it picks the lines of that kind instead, and the box
// is unticked, so that the next kind renames them.
TEST_F(SteelWallsForm, Under線種AKindNamesThePickedLinesOrPicksThoseOfTheKind) {
  const auto picked = [&] {
    size_t n = 0;
    for (const CfCoreLineRec& l : w->Editor().CfCurCoreLines) n += l.Pick() == 1;
    return n;
  };
  ClickItem("RadioGroup21", "線種");
  auto* frames = Find<QCheckBox>("CheckBox83");
  if (frames->isChecked()) QTest::mouseClick(frames, Qt::LeftButton, {}, QPoint(6, frames->height() / 2));
  ClickAt(PixelOf(3, 1));
  ClickAt(PixelOf(6, 2.5f));
  ASSERT_EQ(picked(), 2u);
  PickKind("LT0=Dmy");
  EXPECT_EQ(Named("LT0=Dmy"), 2u);
  EXPECT_EQ(picked(), 0u);

  OpenTool();
  ClickItem("RadioGroup21", "線種");
  auto* direct = Find<QCheckBox>("CheckBox107");
  ASSERT_TRUE(direct->isChecked());
  PickKind("LT0=Dmy");
  EXPECT_EQ(picked(), 2u);
  EXPECT_EQ(Named("LT0=Dmy"), 2u);
  EXPECT_FALSE(direct->isChecked());
  PickKind("空線(No Name)");
  EXPECT_EQ(Named(""), 4u);
  EXPECT_EQ(picked(), 0u);
}

}  // namespace
}  // namespace vorb::test

namespace vorb::test {
namespace {

// A click on a label chooses which one the next pick in the list fills.
TEST_F(SteelWallsForm, AClickOnALabelChoosesWhatTheNextPickFills) {
  OpenTool();
  QTest::mouseClick(Find<QLabel>("Label55"), Qt::LeftButton);
  EXPECT_TRUE(Find<QRadioButton>("RadioGroup10Steel")->isChecked());
  PickKind("LT0=Dmy");
  EXPECT_EQ(Text("Label55"), "鉄骨周[LT0=Dmy]");
  QTest::mouseClick(Find<QLabel>("Label40"), Qt::LeftButton);
  EXPECT_TRUE(Find<QRadioButton>("RadioGroup10Outer")->isChecked());
  PickKind("LT0=Dmy");
  EXPECT_EQ(Text("Label40"), "外壁[LT0=Dmy]");
}

}  // namespace
}  // namespace vorb::test
