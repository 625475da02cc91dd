// その他の機能 of the take-off window as an estimator uses it on an underlay
// with a box of walls, a spur standing off the box and a short stub: the
// loose-end check with its adhesion, the short-wall check with its
// deletion, the wall-face alignment giving back the display boxes it
// changed, the height-entry mode; a bay-window room traced by a click; a
// room taken from the lines of one line type on the insulation tab.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <cmath>

#include "RoomsFormFixture.h"
#include "takeoff/forms/CfPlanBox.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// The underlay "A.jpg" with a 4 × 3 box of walls from (0, 1), a spur from
// (4.1, 2.5) to (6, 2.5) and a stub of 0.1 m on the box's top; or, for a
// bay window, its sides and front 0.6 m below the box's foot between x 1
// and 2.8.
struct ChecksForm : RoomsFormFixture {
  void AddCore(float x1, float y1, float x2, float y2, const std::string& name) {
    CfCoreLineRec c;
    c.Set(x1, y1, x2, y2);
    c.SetName(name);
    c.b[12] = 1;
    d.CfCoreLines.push_back(c);
  }
  void OpenOnPlan(bool bay = false) {
    // The box's foot meets the bay window's sides at their ends.
    const std::vector<GeoPoint> box = bay ? std::vector<GeoPoint>{{0, 1}, {1, 1}, {2.8f, 1}, {4, 1}, {4, 4}, {0, 4}}
                                          : std::vector<GeoPoint>{{0, 1}, {4, 1}, {4, 4}, {0, 4}};
    for (size_t i = 0; i < box.size(); ++i)
      AddCore(box[i].x, box[i].y, box[(i + 1) % box.size()].x, box[(i + 1) % box.size()].y, "RC壁/150/");
    if (bay) {
      AddCore(1, 1, 1, 0.4f, "出窓ｻｲﾄﾞ/120/");
      AddCore(1, 0.4f, 2.8f, 0.4f, "出窓ﾌﾛﾝﾄ/120/");
      AddCore(2.8f, 0.4f, 2.8f, 1, "出窓ｻｲﾄﾞ/120/");
    } else {
      AddCore(4.1f, 2.5f, 6, 2.5f, "RC壁/150/");
      AddCore(2, 4, 2, 4.1f, "RC壁/150/");
    }
    OpenOnUnderlayA();
    ASSERT_EQ(E().CfCurCoreLines.size(), d.CfCoreLines.size());
  }
  CfPlanBox* Plan() { return Find<CfPlanBox>("PaintBox1"); }
  CfEditor& E() { return w->Editor(); }
  void Tick(const char* name) {
    auto* box = Find<QCheckBox>(name);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    QApplication::processEvents();
  }
  void Press62() {
    QTest::mouseClick(Find<QPushButton>("BitBtn62"), Qt::LeftButton);
    QApplication::processEvents();
  }
  // Types over a box's text after a click into it.
  void TypeInto(const char* name, const QString& text) {
    auto* box = Find<QLineEdit>(name);
    Click(box);
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(text);
  }
  QPoint PixelOf(float x, float y) { return PlanToPixel(PlanTransformOf(E(), Plan()->View()), x, y); }
  QColor PlanColourAt(float x, float y) { return Plan()->grab().toImage().pixelColor(PixelOf(x, y)); }
  bool Shown(const char* name) { return Find<QWidget>(name)->isVisible(); }
};

TEST_F(ChecksForm, LooseEndsAreListedMarkedAndGlued) {
  OpenOnPlan();
  EXPECT_FALSE(Shown("CheckBox113"));
  Tick("CheckBox78");
  ASSERT_TRUE(Shown("CheckBox113"));
  // A tolerance typed earlier is reset by every check.
  TypeInto("Edit48", "0.5");
  io.Clear();
  Tick("CheckBox113");
  EXPECT_EQ(io.LastText(),
            "芯線が袖壁（未接着状態）のものが【4】個所あります。\r\n"
            "この端部点を接着する場合は接着許容値を入力後に接着ボタンで接着を実行します。");
  EXPECT_TRUE(Shown("Panel177"));
  EXPECT_EQ(Find<QLineEdit>("Edit48")->text().toStdString(), "0.2");
  EXPECT_EQ(Find<QPushButton>("BitBtn62")->text().toStdString(), "接着");
  EXPECT_EQ(Find<QLabel>("Label79")->text().toStdString(), "接着          m");
  // The loose ends are marked on the plan in red.
  EXPECT_EQ(PlanColourAt(6, 2.5f), QColor(Qt::red));

  // A reach that is no number glues nothing and keeps the panel.
  TypeInto("Edit48", "x");
  Press62();
  EXPECT_EQ(io.shown.size(), 2u);
  EXPECT_TRUE(Shown("Panel177"));
  EXPECT_FLOAT_EQ(E().CfCurCoreLines[4].X1(), 4.1f);

  TypeInto("Edit48", "0.2");
  Press62();
  // The spur now meets the box's side; the check is closed.
  bool met = false;
  for (const auto& c : E().CfCurCoreLines)
    met = met || (std::fabs(c.X1() - 4) < 1e-4f && std::fabs(c.Y1() - 2.5f) < 1e-4f && c.X2() > 5);
  EXPECT_TRUE(met);
  EXPECT_FALSE(Find<QCheckBox>("CheckBox113")->isChecked());
  EXPECT_FALSE(Shown("Panel177"));
  EXPECT_TRUE(E().CoreCheckMarks.empty());
}

TEST_F(ChecksForm, ShortWallsAreListedAndDeletedOnlyWhileListed) {
  OpenOnPlan();
  Tick("CheckBox78");
  // None under 50 mm: the notice, the box unticked, the length box in focus.
  TypeInto("Edit13", "50");
  io.Clear();
  Tick("CheckBox26");
  EXPECT_EQ(io.LastText(), "芯線長さが[50mm]以下の短壁芯線は存在しません。");
  EXPECT_FALSE(Find<QCheckBox>("CheckBox26")->isChecked());
  ExpectFocus(Find<QLineEdit>("Edit13"));

  TypeInto("Edit13", "150");
  Tick("CheckBox26");
  EXPECT_EQ(io.LastText(),
            "150mm以内の長さの短壁が【1】個所存在します。\r\nこれら短壁を削除したい場合は【削除】ボタンで抹消できます。");
  EXPECT_EQ(Find<QLineEdit>("Edit13")->text().toStdString(), "150");
  EXPECT_EQ(Find<QLineEdit>("Edit48")->text().toStdString(), "150");
  EXPECT_EQ(Find<QPushButton>("BitBtn62")->text().toStdString(), "削除");
  EXPECT_EQ(Find<QLabel>("Label79")->text().toStdString(), "短壁          mm");
  // The short wall's middle is marked.
  EXPECT_EQ(PlanColourAt(2, 4.05f), QColor(Qt::red));

  // Unticked, the list is empty: the button deletes nothing.
  const size_t lines = E().CfCurCoreLines.size();
  Tick("CheckBox26");
  Press62();
  EXPECT_EQ(E().CfCurCoreLines.size(), lines);

  Tick("CheckBox26");
  Press62();
  ASSERT_EQ(E().CfCurCoreLines.size(), lines - 1);
  for (const auto& c : E().CfCurCoreLines) EXPECT_GT(std::hypot(c.X2() - c.X1(), c.Y2() - c.Y1()), 0.15f);
  EXPECT_FALSE(Find<QCheckBox>("CheckBox26")->isChecked());
  EXPECT_FALSE(Shown("Panel177"));
}

TEST_F(ChecksForm, ClosingTheToolsGivesTheAlignmentsDisplayBoxesBack) {
  OpenOnPlan();
  auto* grid = Find<QCheckBox>("CheckBox87");
  auto* openings = Find<QCheckBox>("CheckBox59");
  for (bool gridShown : {true, false}) {
    if (grid->isChecked() != gridShown) Tick("CheckBox87");
    Tick("CheckBox78");
    Tick("CheckBox108");
    EXPECT_TRUE(Shown("Panel179"));
    EXPECT_FALSE(grid->isChecked());
    EXPECT_TRUE(openings->isChecked());
    auto* reference = Find<QCheckBox>("CheckBox109");
    EXPECT_TRUE(reference->isEnabled());
    EXPECT_TRUE(reference->isVisible());
    Tick("CheckBox109");
    // The tool panel closed closes the alignment with it.
    Tick("CheckBox78");
    EXPECT_FALSE(Find<QCheckBox>("CheckBox108")->isChecked());
    EXPECT_EQ(grid->isChecked(), gridShown);
    EXPECT_FALSE(openings->isChecked());
    EXPECT_FALSE(reference->isChecked());
    EXPECT_FALSE(reference->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("BitBtn38")->isEnabled());
    EXPECT_FALSE(Shown("Panel180"));
    EXPECT_FALSE(Shown("Panel179"));
    for (const auto& c : E().CfCurCoreLines) EXPECT_EQ(c.I32(4), 0);
  }
}

TEST_F(ChecksForm, AnotherTabClosesTheTools) {
  OpenOnPlan();
  auto* grid = Find<QCheckBox>("CheckBox87");
  if (!grid->isChecked()) Tick("CheckBox87");
  Tick("CheckBox78");
  Tick("CheckBox108");
  ASSERT_FALSE(grid->isChecked());
  auto* tabs = Find<QTabBar>("PageControl1");
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
  QApplication::processEvents();
  EXPECT_FALSE(Find<QCheckBox>("CheckBox78")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox108")->isChecked());
  EXPECT_TRUE(grid->isChecked());
  EXPECT_FALSE(Shown("Panel180"));
}

TEST_F(ChecksForm, TheRidgeHeightModeTakesTheHeightPoints) {
  OpenOnPlan();
  ChooseRadio("RadioGroup36", "交点H");
  EXPECT_EQ(Find<QLabel>("Label6")->text().toStdString(), "SL基準棟H");
  ExpectFocus(Find<QLineEdit>("Edit6"));
  EXPECT_FALSE(E().HeightPoints.empty());
  ChooseRadio("RadioGroup36", "棟線");
  EXPECT_EQ(Find<QLabel>("Label6")->text().toStdString(), "芯線高#");
}

TEST_F(ChecksForm, ABayWindowRoomPlacesItsOpeningInTheMainWall) {
  AddScheduleRoom(0, "出窓A", 2.4f);
  auto& room = d.Schedule.ScheduleRooms[2].back();
  room.SetF32(132, 1);
  room.SetStr(136, 255, "a:0.9b:1.2c:0.3d:0.04e:0.06");
  OpenOnPlan(true);
  ChooseRadio("RadioGroup21", "部屋");
  ClickScheduleRoom(0);
  QApplication::processEvents();
  io.Clear();
  const QPoint at = PixelOf(1.9f, 0.7f);
  QTest::mouseMove(Plan(), at + QPoint(1, 1));
  QTest::mouseMove(Plan(), at);
  QTest::mouseClick(Plan(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  ASSERT_EQ(w->Data().CfBayWindows.size(), 1u);
  EXPECT_TRUE(CfStarts(w->Data().CfBayWindows[0].Text(), "A.jpg/出窓A1:C["));
  for (const auto& l : E().Room.lines[0]) std::cerr << "DBG " << l.KindName() << " " << l.X1() << "," << l.Y1() << " " << l.X2() << "," << l.Y2() << "\n";
  for (const auto& l : E().CfCurCoreLines) std::cerr << "CORE " << l.Name() << " " << l.X1() << "," << l.Y1() << " " << l.X2() << "," << l.Y2() << "\n";
  std::cerr << "ROW " << E().BayWindowRow << " " << w->Data().CfBayWindows[0].Text() << "\n";
  ASSERT_EQ(E().CfCurOpeningIndex.size(), 1u);
  EXPECT_TRUE(CfStarts(E().CfCurOpeningIndex[0].TypeName(), "出窓A1["));
  const CfSegRec& s = E().CfCurOpeningSegs[0];
  EXPECT_NEAR(s.Y1(), 1, 1e-4f);
  EXPECT_NEAR(s.Y2(), 1, 1e-4f);
  // The opening panel shows the bay window's type, its sill and the name
  // proposed next.
  auto* list = Find<QListWidget>("ListBox3");
  ASSERT_GE(list->currentRow(), 0);
  EXPECT_TRUE(CfStarts(list->currentItem()->text().toStdString(), "出窓A1["));
  EXPECT_EQ(Find<QLineEdit>("Edit40")->text().toStdString(), "0.900");
  EXPECT_EQ(Find<QLineEdit>("Edit28")->text().toStdString(), "出窓A2");
}

TEST_F(ChecksForm, APickedLineTypeOutlinesTheInsulationRoom) {
  AddScheduleRoom(5, "外壁断熱", 2.5f);
  d.CfWallColors.push_back(NamedEntry(0, "RC壁/150/\\clRed"));
  OpenOnPlan();
  auto* tabs = Find<QTabBar>("PageControl1");
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(5).center());
  QApplication::processEvents();
  ChooseRadio("RadioGroup8", "充填");
  auto* kinds = Find<QListWidget>("ListBox1");
  const auto found = kinds->findItems("RC壁/150/", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  kinds->scrollToItem(found[0]);
  QTest::mouseClick(kinds->viewport(), Qt::LeftButton, Qt::NoModifier, kinds->visualItemRect(found[0]).center());
  QApplication::processEvents();
  const auto& lines = E().Room.lines[CfRoomRecords::kLines];
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_FLOAT_EQ(lines[0].X1(), 0);
  EXPECT_FLOAT_EQ(lines[0].Y1(), 1);
  EXPECT_FLOAT_EQ(lines[0].X2(), 4);
  EXPECT_EQ(E().RoomEditState, 2);
}

}  // namespace
}  // namespace vorb::test
