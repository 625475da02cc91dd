// Secondary walls placed with the mouse in 意匠部材: the plan box's events
// reach the placing under 配置, the label follows the pointer, <Back takes
// the wall out and a floor change ends what <Back can undo.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "plan/FinishingEngine.h"
#include "plan/PlanFixture.h"
#include "plan/network/PlanLinks.h"
#include "plan/model/PlanViewExtents.h"
#include "plan/forms/MeasureRulerPopup.h"
#include "plan/forms/MemberInputPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/rooms/WallTypeReplace.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

// Records the index tags put on and taken off, with the floor shown.
struct TagEngine : FinishingEngine {
  // Each entry names the hook and the floor current at the call, so the tests check both order and
  // floor; both hooks return `Done` without touching the model.
  std::vector<std::string> calls;
  FiniRun TagPlanObjectIndexes(PlanModel& m) override {
    calls.push_back("tag " + std::to_string(m.CurFloor));
    return FiniRun::Done;
  }
  FiniRun RelinkOpeningsToObjects(PlanModel& m) override {
    calls.push_back("relink " + std::to_string(m.CurFloor));
    return FiniRun::Done;
  }
};

struct WallEditor {
  test::PlanProject p;
  std::unique_ptr<Tcomplex> w;

  // Floor 1F: a column at (0, 0) on the grid lines y = 0 and x = 0, and a
  // wall along x = 6; the secondary-wall type LGS65.
  WallEditor() {
    PutBuiltInRangeMax(G().RangeMaxData);
    w = std::make_unique<Tcomplex>(p.work, p.home.Path(), 3, std::vector<std::string>{"", "基礎", "1F", "2F", "RF"});
    PlanFloor& fl = M().Cur();
    // Points 0 to 4: the column at the origin, the far ends of lines y = 0 and x = 0, and the two
    // ends of the wall on x = 6.
    fl.Points = {test::Point(0, 0), test::Point(8, 0), test::Point(0, 4), test::Point(6, -1), test::Point(6, 5)};
    fl.Nodes.resize(3);
    const int32_t ends[3][3] = {{1, 0, 1}, {2, 0, 2}, {3, 3, 4}};
    for (size_t k = 0; k < 3; ++k) {
      fl.Nodes[k].Line = ends[k][0];
      fl.Nodes[k].StartPoint = ends[k][1];
      fl.Nodes[k].EndPoint = ends[k][2];
    }
    // Each object's outline starts at the current vertex count and ends past its new corners; the
    // returned pointer is used at once, before the next push can move the vector.
    const auto add = [&](int32_t kind, std::vector<GeoPoint> pts) {
      CpxPlanObject o = test::Object(kind, kind == 1 ? "C1" : "W1", static_cast<int32_t>(fl.OutlineVertices.size()), 0);
      for (GeoPoint q : pts) fl.OutlineVertices.push_back(test::Vertex(q.x, q.y));
      o.OutlineEnd = static_cast<int32_t>(fl.OutlineVertices.size());
      fl.PlanObjects.push_back(o);
      return &fl.PlanObjects.back();
    };
    add(1, {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}})->Source = 0;
    CpxPlanObject* wall = add(5, {{5.9f, -1}, {6.1f, -1}, {6.1f, 5}, {5.9f, 5}});
    wall->Source = 3;
    wall->RunCount = 1;
    wall->Links[kStartPoint] = 3;
    wall->Links[kEndPoint] = 4;
    SteelMemberRec lgs;
    lgs.WallType = 1;
    lgs.Kind = 5;
    lgs.Name = "LGS65";
    lgs.Size = {0.065f, 4, 0};
    fl.MemberTypes = {lgs};
    w->resize(1200, 800);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Extents and fit are computed only once the window is exposed, so the plan box has its real
    // size when the scale is set.
    M().View.Extents = CalcPlanExtents(M());
    w->RefitPlanView();
  }
  PlanModel& M() { return w->Model(); }
  QWidget* Box() { return w->findChild<QWidget*>("PaintBox1"); }
  // Inverts the view: x goes to x · scale · 1000 + originX, and y is flipped because screen rows
  // grow downward.
  QPoint Pixel(float x, float y) {
    const PlanViewState& v = M().View;
    return {static_cast<int>(std::lround(x * v.PlanScale * 1000 + v.PlanOriginX)),
            static_cast<int>(std::lround(v.PlanOriginY - y * v.PlanScale * 1000))};
  }
  // The pointer comes to the point from a pixel away, as a hand moves it.
  void Move(float x, float y) {
    QTest::mouseMove(Box(), Pixel(x, y) + QPoint(1, 1));
    QTest::mouseMove(Box(), Pixel(x, y));
  }
  void Click(float x, float y) {
    Move(x, y);
    QTest::mouseClick(Box(), Qt::LeftButton, Qt::NoModifier, Pixel(x, y));
  }
  // An `ASSERT` here ends only `Start`, not the test that calls it.
  void Start() {
    w->findChild<QPushButton*>("Button11")->click();
    QListWidget* list = w->MemberPanel()->List();
    ASSERT_EQ(list->count(), 3);
    ASSERT_EQ(list->item(2)->text(), QStringLiteral("*LGS65[65*F>C]"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(2)).center());
  }
  // A wall from the column's right face at height y to the face of the wall.
  void PlaceWall(float y) {
    // Two clicks at the column's right face, then a move, then the end click on the stop wall's
    // face at 5.9.
    Click(0.3f, y);
    Click(0.35f, y);
    Move(3, y);
    Click(5.9f, y);
  }
  void Back() { w->findChild<QPushButton*>("BitBtn3ms")->click(); }
  template <class T = QWidget>
  T* Find(const char* name) {
    // `EXPECT` rather than `ASSERT`, so a missing widget is reported and null is returned to the
    // caller.
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  TagEngine* Tags() {
    // The form takes ownership; the raw pointer stays valid while `w` lives.
    auto e = std::make_unique<TagEngine>();
    TagEngine* t = e.get();
    w->SetFinishingEngine(std::move(e));
    return t;
  }
  // Walls waiting to be glued and rooms to re-create, as a deletion
  // leaves them.
  void LeaveWork() {
    M().GlueNeeded = {GlueNeedRec{1, 0, 0, "", ""}};
    M().GlueNeededBackup = M().GlueNeeded;
    w->SecondWall().AffectedRooms = {0};
    Find<QCheckBox>("CheckBox68")->setChecked(true);
  }
};

TEST(PlanEditorSecondWall, PlacedWithTheMouseAndTakenBackWithBack) {
  WallEditor e;
  e.Start();
  const size_t objects = e.M().Cur().PlanObjects.size();
  e.Click(0.3f, 0.1f);
  e.Click(0.35f, 0.1f);
  e.Move(3, 0.1f);
  ASSERT_TRUE(e.w->Wall2Label()->isVisible());
  EXPECT_EQ(e.w->Wall2Label()->text(), QStringLiteral("3000"));  // no direction chosen: the length
  e.Click(5.9f, 0.1f);
  ASSERT_EQ(e.M().Cur().PlanObjects.size(), objects + 1);
  const CpxPlanObject& wall = e.M().Cur().PlanObjects.back();
  EXPECT_EQ(wall.Kind, 5);
  EXPECT_EQ(wall.HeightType, "*LGS65[65*F>C]");
  // The end point lies on the stop wall's axis at 6, not on its face at 5.9.
  EXPECT_NEAR(e.M().Cur().Points[static_cast<size_t>(wall.Links[kEndPoint])].X, 6, 1e-4);  // on the stop wall's axis
  EXPECT_EQ(e.w->SecondWall().SubMode, 0);
  // The first `<Back` removes the wall without a message; the second finds nothing left to undo.
  e.Back();
  EXPECT_EQ(e.M().Cur().PlanObjects.size(), objects);
  EXPECT_TRUE(e.p.io.shown.empty());
  e.Back();
  EXPECT_EQ(e.p.io.LastText(), kWall2NoUndo);
}

TEST(PlanEditorSecondWall, AFloorChangeEndsWhatBackCanUndo) {
  WallEditor e;
  e.Start();
  e.PlaceWall(0.1f);
  const size_t objects = e.M().Cur().PlanObjects.size();
  // Column, stop wall and the new wall.
  ASSERT_EQ(objects, 3u);
  // Leaving floor 2 and coming back ends the undo chain, so `<Back` keeps the wall and shows the
  // no-undo text.
  e.w->ChangeFloor(3);
  e.w->ChangeFloor(2);
  e.Start();
  e.Back();
  EXPECT_EQ(e.p.io.LastText(), kWall2NoUndo);
  EXPECT_EQ(e.M().Cur().PlanObjects.size(), objects);
}

TEST(PlanEditorSecondWall, StartingTheWorkClearsWhatTheLastSessionLeftAndTagsTheMembers) {
  WallEditor e;
  // The engine is installed before `Start`, so every tagging call is logged.
  TagEngine* tags = e.Tags();
  e.Start();
  // A glue session: its captions and its button stay on the panel.
  for (QAbstractButton* b : e.Find("RadioGroup5ms")->findChildren<QAbstractButton*>())
    if (b->text() == QStringLiteral("接着")) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
  ASSERT_EQ(e.Find<QPushButton>("BitBtn4ms")->text(), QStringLiteral("接着前に戻す"));
  ASSERT_TRUE(e.Find<QPushButton>("BitBtn3")->isEnabled());
  // `Button3` leaves the work, which empties the glue lists and adds the relink call.
  test::Click(e.Find<QPushButton>("Button3"));
  EXPECT_TRUE(e.M().GlueNeeded.empty()) << "leaving the work empties the glue lists";
  e.LeaveWork();
  // An extra node, so the backup check below must see the current count of four.
  e.M().Cur().Nodes.push_back(e.M().Cur().Nodes[0]);
  e.Start();
  auto* glue = e.Find<QCheckBox>("CheckBox68");
  EXPECT_FALSE(glue->isChecked());
  EXPECT_EQ(glue->text(), QStringLiteral("接着必要壁"));
  EXPECT_EQ(glue->palette().color(QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
  QWidget* back = e.Find("Panel188");
  EXPECT_EQ(back->palette().color(QPalette::Window), back->palette().color(QPalette::ToolTipBase));
  EXPECT_TRUE(e.M().GlueNeeded.empty());
  EXPECT_TRUE(e.M().GlueNeededBackup.empty());
  EXPECT_TRUE(e.w->SecondWall().AffectedRooms.empty());
  EXPECT_EQ(e.Find<QPushButton>("BitBtn4ms")->text(), QStringLiteral("Stop(ｷｬﾝｾﾙ)"));
  EXPECT_EQ(e.Find<QPushButton>("BitBtn3ms")->text(), QStringLiteral("<Back"));
  EXPECT_FALSE(e.Find<QPushButton>("BitBtn3")->isEnabled());
  EXPECT_FALSE(e.Find<QCheckBox>("CheckBox2ms")->isChecked());
  EXPECT_EQ(e.M().PlanWorkMode, 1005);
  // The floor as the work found it, kept to go back to.
  const PlanFloor& fl = e.M().Cur();
  EXPECT_EQ(fl.NodeBackup.size(), fl.Nodes.size());
  EXPECT_EQ(fl.PointBackup.size(), fl.Points.size());
  EXPECT_EQ(fl.ObjectBackup.size(), fl.PlanObjects.size());
  EXPECT_EQ(fl.VertexBackup.size(), fl.OutlineVertices.size());
  // Tag at the first start, relink on leaving, tag again at the second start, all on floor 2.
  EXPECT_EQ(tags->calls, (std::vector<std::string>{"tag 2", "relink 2", "tag 2"}));
}

TEST(PlanEditorSecondWall, TheTagsComeOffTheFloorLeftAndTheFoundationOnlyResetsTheGlueBox) {
  WallEditor e;
  TagEngine* tags = e.Tags();
  e.Start();
  e.w->ChangeFloor(3);
  EXPECT_EQ(tags->calls, (std::vector<std::string>{"tag 2", "relink 2"})) << "taken off before the floor is saved";
  // Floor 1 is 基礎; there `Button11` starts no work and only resets the glue box and the lists.
  e.w->ChangeFloor(1);
  e.LeaveWork();
  ASSERT_TRUE(e.Find<QCheckBox>("CheckBox68")->isChecked());
  test::Click(e.Find<QPushButton>("Button11"));
  EXPECT_EQ(e.M().PlanWorkMode, 0);
  EXPECT_TRUE(e.Find<QPushButton>("Button11")->isEnabled());
  EXPECT_FALSE(e.Find<QCheckBox>("CheckBox68")->isChecked());
  EXPECT_TRUE(e.M().GlueNeeded.empty());
  EXPECT_TRUE(e.w->SecondWall().AffectedRooms.empty());
  // Still only the two calls from the start and the floor change.
  EXPECT_EQ(tags->calls.size(), 2u) << "no work, no tags";
}


// The replacement itself: only marked walls whose name holds the width
// text take the type (cut to 12 bytes); every mark is cleared.
TEST(PlanEditorSecondWall, ReplacementTakesTheWidthFromTheItemAndCutsLongTypes) {
  const struct {
    const char* item;
    const char* name;
    int32_t flag;
    bool yes;
    const char* after;
  } cases[] = {
      {"*GB65[65*F>C]", "*LGS65", -1, true, "*GB65"},
      {"*GB65[65*F>C]", "*LGS100", -1, true, "*LGS100"},
      {"*GB65[65*F>C]", "*LGS65", 0, true, "*LGS65"},
      {"*GB65[65*F>C]", "*LGS65", -1, false, "*LGS65"},
      {"*ABCDEFGHIJKLMN[65*F>C]", "*LGS65", -1, true, "*ABCDEFGHIJK"},
  };
  // Each case builds its own three-floor model with floor 2 current, so no state carries between
  // cases.
  for (const auto& c : cases) {
    PlanModel m;
    m.FloorCount = 2;
    m.Floors.resize(3);
    m.CurFloor = 2;
    CpxPlanObject o;
    o.Name = c.name;
    o.Flag = c.flag;
    m.Cur().PlanObjects = {o};
    const auto choice = WallTypeOfItem(c.item);
    ASSERT_TRUE(choice);
    // The width is the text before `*` inside the brackets, 65 in every item here.
    EXPECT_EQ(choice->Width, "65");
    // The count is the number of walls flagged -1, even when `yes` is false and no name changes,
    // as in the fourth case.
    EXPECT_EQ(ReplaceMarkedWallType(m, *choice, c.yes), c.flag == -1 ? 1 : 0) << c.item;
    EXPECT_EQ(m.Cur().PlanObjects[0].Name, c.after) << c.item << " " << c.name;
    EXPECT_EQ(m.Cur().PlanObjects[0].Flag, 0);
  }
  // An item with no bracketed part yields no choice.
  EXPECT_FALSE(WallTypeOfItem("LGS65"));
}

}  // namespace
}  // namespace vorb

