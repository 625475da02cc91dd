// The pointer in 意匠部材: clicks on the plan box pick the wall and open its
// section; on the section a fitting is placed, painted where the click
// finds it again, and removed; in the slit mode a slit is placed on a wall
// edge and removed. Real mouse events on the boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "plan/SectionFixture.h"
#include "plan/model/PlanView.h"
#include "plan/model/PlanViewExtents.h"
#include "plan/view/SectionInput.h"
#include "plan/draw/PlanOverlayDraw.h"
#include "plan/draw/SectionViewDraw.h"
#include "plan/forms/PlanDataGridPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/SpanBar.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

// The section plan (the wall W1 along X1 on floor 2, levels 1.0 to 4.0)
// opened in the window; the door D1 of 0.9 × 2.1 hangs below its anchor
// (fitting y downwards, 0 to 2.1), so it is not symmetric top to bottom.
struct MouseEditor : test::SectionPlan {
  test::ScriptedUserIO io;
  std::unique_ptr<Tcomplex> w;
  int32_t wall = 0;

  MouseEditor() {
    PutBuiltInRangeMax(G().RangeMaxData);
    AddAlong(5, "W1", 0.075f);
    wall = static_cast<int32_t>(m.Floor(2).PlanObjects.size() - 1);
    w = std::make_unique<Tcomplex>(m.WorkFolder, home.Path(), 2, std::vector<std::string>{"", "基礎", "1F"});
    PlanModel& wm = w->Model();
    wm.Floors = m.Floors;
    CpxFitting door;
    door.Name = "D1";
    door.VertexCount = 4;
    door.X = {-0.45f, -0.45f, 0.45f, 0.45f};
    door.Y = {0, 2.1f, 2.1f, 0};
    door.MinX = -0.45f, door.MaxX = 0.45f, door.MinY = 0, door.MaxY = 2.1f;
    door.SizeText = {"0.900", "2.100"};
    wm.PlanFittings = {door};
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    wm.View.Extents = CalcPlanExtents(wm);
    w->RefitPlanView();
  }
  PlanModel& M() { return w->Model(); }
  QWidget* Box(const char* name) { return w->findChild<QWidget*>(name); }
  QPoint PlanPixel(float x, float y) {
    const PlanViewState& v = M().View;
    return {static_cast<int>(std::lround(x * v.PlanScale * 1000 + v.PlanOriginX)),
            static_cast<int>(std::lround(v.PlanOriginY - y * v.PlanScale * 1000))};
  }
  QPoint SectionPixel(float x, float y) {
    return {SectionScreenX(w->SectionView(), x), SectionScreenY(w->SectionView(), y)};
  }
  void Click(const char* box, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    // From a pixel beside it: a pointer already there (left by an earlier
    // test's window at the same place) would make no move to hover with.
    QTest::mouseMove(Box(box), at + QPoint(1, 1));
    QTest::mouseMove(Box(box), at);
    QTest::mouseClick(Box(box), b, Qt::NoModifier, at);
  }
  // The section painted (its scale is set by the paint) and grabbed.
  QImage Section() { return Box("PaintBox2")->grab().toImage(); }
  // Opens the section of the wall in the openings mode.
  void PickWall() {
    test::Click(w->findChild<QPushButton*>("Button9"));
    Click("PaintBox1", PlanPixel(3, 0));
    ASSERT_TRUE(w->Pointer().SectionShown);
    Section();
  }
};

TEST(PlanEditorMouse, AClickOnAWallOpensItsSectionAndAClickThereMakesAndTakesAnOpening) {
  MouseEditor e;
  e.PickWall();
  EXPECT_EQ(e.M().SelectedMember, e.wall);
  EXPECT_EQ(e.M().Floor(2).PlanObjects[static_cast<size_t>(e.wall)].Spare48, 0x00FFFF);
  ASSERT_TRUE(e.w->Pointer().SectionShown);
  EXPECT_GT(e.Box("PaintBox2")->height(), 100);
  ASSERT_NE(e.w->SectionView().Scale, 0);

  // The fitting follows the pointer; its place along the wall is marked on
  // the plan.
  QTest::mouseMove(e.Box("PaintBox2"), e.SectionPixel(3, 2.5f));
  EXPECT_TRUE(e.w->Pointer().Sec.WallMarkShown);
  EXPECT_NEAR(e.w->Pointer().Sec.WallMarkX, e.PlanPixel(3, 0).x(), 2);
  EXPECT_NEAR(e.w->Pointer().Sec.WallMarkY, e.PlanPixel(3, 0).y(), 2);

  // A right click on the section does nothing.
  e.Click("PaintBox2", e.SectionPixel(3, 2.5f), Qt::RightButton);
  EXPECT_TRUE(e.M().Floor(2).FixAll.empty());

  // The door pushed up from the floor: bottom clamped, code 2.
  e.Click("PaintBox2", e.SectionPixel(3, 2.5f));
  ASSERT_EQ(e.M().Floor(2).FixAll.size(), 1u);
  const FixAllRec op = e.M().Floor(2).FixAll[0];
  EXPECT_EQ(op.FixName, "D1");
  EXPECT_EQ(op.FixPos, 2);
  EXPECT_NEAR(op.FixX, 3.0f, 1e-4);
  EXPECT_NEAR(op.FixY, 3.1f, 1e-4);  // the floor level 1.0 + 2.1
  EXPECT_EQ(op.FixLink, e.wall);

  // Painting and picking agree for a door that is not symmetric top to
  // bottom: filled where a click finds it, not where it would lie mirrored.
  const QImage img = e.Section();
  const SectionPartBox part = HoveredPartBox(e.w->Pointer().Wall);
  const struct {
    float y;
    bool inside;
  } probes[] = {{1.3f, true}, {2.0f, true}, {2.9f, true}, {3.4f, false}, {3.8f, false}};
  for (const auto& c : probes) {
    const QPoint px = e.SectionPixel(3.2f, c.y);
    EXPECT_EQ(img.pixelColor(px) == QColor(0xB8, 0xDB, 0xE9), c.inside) << c.y;
    EXPECT_EQ(OpeningUnderPointer(e.M(), e.wall, part, {3.2f, c.y}) >= 0, c.inside) << c.y;
  }

  // A click inside the opening takes it out, its fixtures through the
  // window's finishing engine.
  struct DropEngine : FinishingEngine {
    std::vector<int32_t>* drops = nullptr;
    FiniRun DropOpeningFixtures(PlanModel&, int32_t opening) override {
      drops->push_back(opening);
      return FiniRun::Done;
    }
  };
  std::vector<int32_t> drops;
  auto engine = std::make_unique<DropEngine>();
  engine->drops = &drops;
  e.w->SetFinishingEngine(std::move(engine));
  e.Click("PaintBox2", e.SectionPixel(3.2f, 2.0f));
  EXPECT_TRUE(e.M().Floor(2).FixAll.empty());
  EXPECT_EQ(drops, std::vector<int32_t>{0});
}

// The box painted afresh on white with its own font.
template <class Paint>
QImage PaintedLike(QWidget* box, Paint paint) {
  QImage img(box->size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setFont(box->font());
  paint(p);
  p.end();
  return img;
}

TEST(PlanEditorMouse, TheRulersOfTheSectionShowTheProjectsLevelsAndTheLinesCrossed) {
  MouseEditor e;
  e.PickWall();
  const SectionViewState& v = e.w->SectionView();
  ASSERT_NE(v.Scale, 0);
  const SectionViewTransform t{static_cast<float>(v.Scale), v.OriginX, v.OriginY};
  // Beside: the levels of floor entries 1 and 2 (1.0 and 4.0 m), labelled
  // " 1SL " (the name of entry 2, 1F) and " RSL ", the storey of 3.000
  // between them; a window that took the names one entry off draws
  // something else.
  QWidget* levels = e.Box("PaintBox6");
  const QImage shownY = levels->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto rulerY = [&](std::vector<std::string> names) {
    return PaintedLike(levels, [&](QPainter& p) {
      PaintSectionRulerY(p, t, levels->width(), levels->height(), 2, {0, 1.0f, 3.0f}, names);
    });
  };
  EXPECT_EQ(shownY, rulerY({"", "基礎", "1F"}));
  EXPECT_NE(shownY, rulerY({"", "1F", "2F"}));
  EXPECT_NE(shownY, rulerY({"", "基礎", "2F"}));
  // Above: the lines Y1 and Y2 that cross X1, 6000 apart.
  QWidget* stations = e.Box("PaintBox5");
  const QImage shownX = stations->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shownX, PaintedLike(stations, [&](QPainter& p) {
              PaintSectionRulerX(p, t, stations->width(), stations->height(), {{0, "Y1"}, {6, "Y2"}});
            }));
}

TEST(PlanEditorMouse, WithNoFittingInTheListTheSectionSaysSoOnceAndPlacesNothing) {
  MouseEditor e;
  e.M().PlanFittings.clear();
  e.PickWall();
  ASSERT_EQ(e.w->findChild<QListWidget*>("ListBox1")->count(), 0);
  // Every move over the section finds no fitting; the message is not
  // repeated move after move, and no preview follows the pointer.
  for (float x : {2.5f, 3.0f, 3.5f}) QTest::mouseMove(e.Box("PaintBox2"), e.SectionPixel(x, 2.5f));
  const auto texts = e.io.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(),
                       "建具が登録されていません。建具リストを作成するか、任意の建具を作成してください！"),
            1);
  EXPECT_EQ(texts.size(), 1u);
  EXPECT_FALSE(e.w->Pointer().Sec.PreviewShown);
  // A click then places nothing: neither an opening nor a free opening
  // made from whatever was last drawn.
  e.Click("PaintBox2", e.SectionPixel(3, 2.5f));
  EXPECT_TRUE(e.M().Floor(2).FixAll.empty());
  EXPECT_TRUE(e.M().PlanFittings.empty());
}

TEST(PlanEditorMouse, AFittingPickedInTheListIsPlacedWhereTheNextClickFallsOnTheSection) {
  MouseEditor e;
  e.PickWall();
  // The pointer over the section's left end, then the door picked in the
  // list: the next move only repaints the section, and the click comes
  // right after it.
  QTest::mouseMove(e.Box("PaintBox2"), e.SectionPixel(1, 2.5f));
  e.w->ListBox1Click(0);
  const QPoint at = e.SectionPixel(4, 1.5f);
  QTest::mouseMove(e.Box("PaintBox2"), at);
  QTest::mouseClick(e.Box("PaintBox2"), Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_EQ(e.M().Floor(2).FixAll.size(), 1u);
  const FixAllRec& op = e.M().Floor(2).FixAll[0];
  EXPECT_EQ(op.FixName, "D1");
  EXPECT_NEAR(op.FixX, 4.0f, 1e-4);
  EXPECT_NEAR(op.FixY, 3.1f, 1e-4);  // pushed up from the floor: code 2
  EXPECT_EQ(op.FixPos, 2);
}

TEST(PlanEditorMouse, AShiftClickWithNoToolMakesTheWallCurrentAndNamesItOverTheSlits) {
  MouseEditor e;
  ASSERT_EQ(e.M().PlanWorkMode, 0);
  const QPoint at = e.PlanPixel(3, 0);
  QTest::mouseMove(e.Box("PaintBox1"), at + QPoint(1, 1));
  QTest::mouseMove(e.Box("PaintBox1"), at);
  QTest::mouseClick(e.Box("PaintBox1"), Qt::LeftButton, Qt::ShiftModifier, at);
  EXPECT_EQ(e.M().SelectedMember, e.wall);
  EXPECT_TRUE(e.w->Pointer().SectionShown);
  // Current, not grouped.
  const CpxPlanObject& o = e.M().Floor(2).PlanObjects[static_cast<size_t>(e.wall)];
  EXPECT_EQ(o.Spare48, 0x00FFFF);
  EXPECT_TRUE(e.w->findChild<QLabel*>("Panel47")->text().startsWith("W1  T="));
}

// Magenta label pixels (the text's edges blended) on the plan box within 20
// pixels of plan point (x, y).
int LabelInkNear(MouseEditor& e, float x, float y) {
  const QImage plan = e.Box("PaintBox1")->grab().toImage();
  const QPoint c = e.PlanPixel(x, y);
  int n = 0;
  for (int py = c.y() - 20; py <= c.y() + 20; ++py)
    for (int px = c.x() - 20; px <= c.x() + 20; ++px)
      if (plan.valid(px, py)) {
        const QRgb c = plan.pixel(px, py);
        n += qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) > 200;
      }
  return n;
}

TEST(PlanEditorMouse, PlacedOpeningsAndSlitsAreLabelledOnThePlan) {
  MouseEditor e;
  e.PickWall();
  EXPECT_EQ(LabelInkNear(e, 3, 0), 0);
  e.Click("PaintBox2", e.SectionPixel(3, 2.5f));
  ASSERT_EQ(e.M().Floor(2).FixAll.size(), 1u);
  const FixAllRec op = e.M().Floor(2).FixAll[0];
  EXPECT_GT(LabelInkNear(e, op.FixA2, op.FixB2), 0);
  // 伏図内に開口名称を表示 cleared: the names go.
  auto* names = e.w->findChild<QCheckBox*>("CheckBox2");
  ASSERT_NE(names, nullptr);
  names->setChecked(false);
  EXPECT_EQ(LabelInkNear(e, op.FixA2, op.FixB2), 0);

  // The slit mode labels the floor's slits.
  e.w->Button2Click();
  e.Click("PaintBox1", e.PlanPixel(1.5f, 0));
  e.Section();
  e.Click("PaintBox2", e.SectionPixel(0.3f, 2.5f));
  ASSERT_EQ(e.M().Floor(2).Slits.size(), 1u);
  const CpxSlit slit = e.M().Floor(2).Slits[0];
  EXPECT_EQ(SlitLabelText(slit.Kind).size(), 1u);
  EXPECT_GT(LabelInkNear(e, slit.MarkX, slit.MarkY), 0);
}

TEST(PlanEditorMouse, OnAllFloorsAClickOnALineOpensItsSectionWithNoWallMadeCurrent) {
  MouseEditor e;
  e.w->Button9Click();
  e.w->RadioGroup1Click(1);  // 全階入力
  // A member index left by an earlier hover must not be picked.
  e.w->Pointer().Plan.HoverIndex = e.wall;
  e.Click("PaintBox1", e.PlanPixel(3, 0));
  ASSERT_TRUE(e.w->Pointer().SectionShown);
  EXPECT_EQ(e.w->Pointer().Section.SelectedLineId, test::SectionPlan::kX1);
  EXPECT_EQ(e.M().SelectedMember, kPlanNone);
  EXPECT_EQ(e.M().Floor(2).PlanObjects[static_cast<size_t>(e.wall)].Spare48, 0);
}

TEST(PlanEditorMouse, AFreeOpeningLargerThanTheWallIsCutToItAndListed) {
  MouseEditor e;
  e.PickWall();
  auto* free = e.w->findChild<QCheckBox*>("CheckBox10");
  ASSERT_NE(free, nullptr);
  free->setChecked(true);
  // From the part's first corner (0.3, 1.0) to the pointer, the height
  // typed higher than the wall.
  e.w->Pointer().Sec.FreeH = 5.0f;
  e.Click("PaintBox2", e.SectionPixel(2.3f, 3.9f));
  ASSERT_EQ(e.M().PlanFittings.size(), 2u);
  const CpxFitting& fx = e.M().PlanFittings[1];
  EXPECT_EQ(fx.Name, "Fx1");
  EXPECT_EQ(fx.RegisterName, "Fx1");
  EXPECT_EQ(fx.ShapeText, "1");  // the count text of a single fitting
  EXPECT_EQ(fx.SizeText[0], "2.000");
  EXPECT_EQ(fx.SizeText[1], "8888");
  QListWidget* list = e.w->findChild<QListWidget*>("ListBox1");
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(list->currentItem()->text(), " Fx1 (2.000xH) ");
  EXPECT_FALSE(free->isChecked());
}

TEST(PlanEditorMouse, TheSlitModePlacesASlitOnTheWallEdgeAndTakesItAgain) {
  MouseEditor e;
  e.w->Button2Click();
  e.Click("PaintBox1", e.PlanPixel(1.5f, 0));
  ASSERT_TRUE(e.w->Pointer().SectionShown);
  e.Section();
  // The wall's left end.
  e.Click("PaintBox2", e.SectionPixel(0.3f, 2.5f));
  ASSERT_EQ(e.M().Floor(2).Slits.size(), 1u);
  const CpxSlit slit = e.M().Floor(2).Slits[0];
  EXPECT_EQ(slit.Object, e.wall);
  EXPECT_EQ(slit.TypeName, "完全スリット");
  e.Section();
  QTest::mouseMove(e.Box("PaintBox2"), e.SectionPixel(3, 2.5f));
  e.Click("PaintBox2", e.SectionPixel(0.3f, 2.5f));
  EXPECT_TRUE(e.M().Floor(2).Slits.empty());
}

// The slit placed by clicks is listed by ﾃﾞｰﾀ表示 for the section's floor
// and its edge code is typed in its cell.
TEST(PlanEditorMouse, ASlitsEdgeCodeIsTypedInItsCell) {
  MouseEditor e;
  test::StartTyping(e.w.get());
  test::Click(e.w->findChild<QPushButton*>("Button2"));
  e.Click("PaintBox1", e.PlanPixel(1.5f, 0));
  e.Section();
  e.Click("PaintBox2", e.SectionPixel(0.3f, 2.5f));
  ASSERT_EQ(e.M().Floor(2).Slits.size(), 1u);
  e.M().Floor(2).Slits[0].LengthText = "1.000";
  test::Click(e.w->findChild<QPushButton*>("Button4"));
  ASSERT_TRUE(e.w->DataPanelShown());
  QTableWidget* grid = e.w->DataPanel()->Grid();
  ASSERT_GE(grid->rowCount(), 2);
  ASSERT_NE(grid->item(1, 3), nullptr);
  EXPECT_FALSE(grid->item(1, 2)->flags() & Qt::ItemIsEditable);
  const int32_t kind = e.M().Floor(2).Slits[0].Kind;
  const QString shown = grid->item(1, 3)->text();
  grid->setFocus();
  grid->setCurrentCell(1, 3);
  e.io.Clear();
  test::TypeEnter("8");  // no edge code
  EXPECT_EQ(e.M().Floor(2).Slits[0].Kind, kind);
  EXPECT_EQ(grid->item(1, 3)->text(), shown);
  test::TypeEnter("4");
  EXPECT_EQ(e.M().Floor(2).Slits[0].Kind, 4);
  EXPECT_EQ(grid->item(1, 3)->text(), "4V左Fx");
  grid->setCurrentCell(1, 4);
  test::TypeEnter("W");
  EXPECT_EQ(e.M().Floor(2).Slits[0].LengthText, "W");
  EXPECT_EQ(e.io.Texts(), std::vector<std::string>{});  // each Return taken once, from the cell
}

// 寸法その他情報の表示 and 任意開口の作成と設定 ticked on a wall's section
// open the size box; a size typed there makes a free opening.
TEST(PlanEditorMouse, ASizeTypedInTheOpeningBoxMakesAFreeOpening) {
  MouseEditor e;
  test::StartTyping(e.w.get());
  e.PickWall();
  QWidget* page = e.w->findChild<QWidget*>("Panel15");
  auto* box = page->findChild<QLineEdit*>("Edit4");
  auto* make = page->findChild<QCheckBox*>("CheckBox10");
  auto* free = page->findChild<QCheckBox*>("CheckBox9");
  auto* list = e.w->findChild<QListWidget*>("ListBox1");
  test::Click(make);
  ASSERT_TRUE(make->isChecked());
  // The plan zoomed in by a Ctrl click: the opening made fits it again.
  QTest::mouseClick(e.Box("PaintBox1"), Qt::LeftButton, Qt::ControlModifier, QPoint(200, 150));
  ASSERT_GT(e.M().View.PlanZoom, 1.0f);
  test::Click(free);
  ASSERT_TRUE(box->isVisible());
  test::ExpectFocus(box);
  const int before = list->count();
  test::TypeEnter("0.9");
  EXPECT_EQ(box->text(), "0.9");  // no "*": nothing
  test::TypeEnter("*2.1");  // typed on after it
  ASSERT_EQ(list->count(), before + 1);
  EXPECT_EQ(list->currentRow(), before);
  EXPECT_TRUE(list->currentItem()->text().endsWith(" (0.900x2.100) "));
  EXPECT_EQ(box->text(), "");
  EXPECT_FALSE(make->isChecked());
  EXPECT_FLOAT_EQ(e.M().View.PlanZoom, 1.0f);
  test::ExpectFocus(list);
}

TEST(PlanEditorMouse, APlaceAlongTheWallIsFoundOnItsLineFromItsStart) {
  test::SectionPlan p;
  p.AddAlong(5, "W1", 0.075f);
  const int32_t wall = static_cast<int32_t>(p.m.Floor(2).PlanObjects.size() - 1);
  const struct {
    int32_t object;
    float d;
    bool found;
    float x;
  } cases[] = {{wall, 2.0f, true, 2.0f}, {wall, 5.5f, true, 5.5f}, {wall + 1, 2.0f, false, 0}, {-1, 2.0f, false, 0}};
  for (const auto& c : cases) {
    GeoPoint at{};
    ASSERT_EQ(WallPositionOnPlan(p.m, c.object, c.d, at), c.found) << c.object << " " << c.d;
    if (!c.found) continue;
    // The crossing is sampled along the circle: within a centimetre.
    EXPECT_NEAR(at.x, c.x, 0.01) << c.d;
    EXPECT_NEAR(at.y, 0, 0.01) << c.d;
  }
}

TEST(PlanEditorMouse, TheDetailBoxOffersOnlyEdgesAcrossTheSideTakenBefore) {
  // A 2 × 1 box: edge 0 the bottom, 1 the right, 2 the top, 3 the left.
  const std::vector<GeoPoint> box{{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  const double scale = 0.1;  // pixels a millimetre: the probe reaches 0.03 m
  const struct {
    GeoPoint at;
    int32_t sideCount, before, edge;
  } cases[] = {
      {{1, 0.01f}, 0, kPlanNone, 0}, {{1.99f, 0.5f}, 0, kPlanNone, 1}, {{1, 1.02f}, 0, kPlanNone, 2},
      {{1, 0.01f}, 1, 1, 0},         {{1, 0.01f}, 1, 0, -1},           {{0.01f, 0.5f}, 1, 2, 3},
      {{0.01f, 0.5f}, 1, 3, -1},     {{1, 0.5f}, 0, kPlanNone, -1},    {{1, 0.05f}, 0, kPlanNone, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindDetailEdge(box, c.at, scale, c.sideCount, c.before), c.edge)
        << c.at.x << "," << c.at.y << " after " << c.before;
}

TEST(PlanEditorMouse, AGirderPickedForThickeningShowsItsDetailAndASideEdgeTakesTheAddedWidth) {
  MouseEditor e;
  e.AddAlong(2, "G1", 0.15f);
  e.M().Floors = e.m.Floors;
  const int32_t girder = static_cast<int32_t>(e.M().Floor(2).PlanObjects.size() - 1);
  e.w->Button1Click();
  // The wall lies over the girder's middle; the girder is hovered beside it.
  e.Click("PaintBox1", e.PlanPixel(3, 0.12f));
  ASSERT_EQ(e.M().SelectedMember, girder);
  QWidget* detail = e.Box("PaintBox4");
  ASSERT_TRUE(detail->isVisible());
  EXPECT_EQ(detail->width(), 180);
  e.Section();
  detail->grab();
  ASSERT_FALSE(e.M().DetailBlocks.empty());
  const CpxWorkBlock& b = e.M().DetailBlocks[0];
  ASSERT_GE(b.Count, 4);
  // The middle of every edge, until one of the sides (0 or 2) is found.
  const double k = e.w->SectionView().Scale * 1000;
  const int ox = detail->width() / 2, oy = e.w->SectionView().OriginY;
  int32_t taken = -1;
  for (int32_t i = 0; i < b.Count && taken < 0; ++i) {
    const size_t a = static_cast<size_t>(i), z = static_cast<size_t>((i + 1) % b.Count);
    const QPoint mid(ox + static_cast<int>(std::lround((b.X[a] + b.X[z]) / 2 * k)),
                     oy - static_cast<int>(std::lround((b.Y[a] + b.Y[z]) / 2 * k)));
    QTest::mouseMove(detail, mid);
    if (e.w->Pointer().DetailMarkShown && (e.w->Pointer().DetailHoverEdge % 2) == 0) {
      QTest::mouseClick(detail, Qt::LeftButton, Qt::NoModifier, mid);
      taken = e.w->Pointer().DetailHoverEdge;
    }
  }
  ASSERT_GE(taken, 0);
  EXPECT_EQ(QApplication::focusWidget(), e.w->findChild<QWidget*>("edAtsu2"));

  // The added width, then the span bar: its start and end boxes take the
  // span, the line pick of the section is on.
  SpanBar* bar = e.w->Span();
  EXPECT_EQ(bar->height(), 45);
  EXPECT_FALSE(e.w->Pointer().SectionLinePickOn);
  test::TypeEnter("100");
  EXPECT_EQ(QApplication::focusWidget(), bar->StartBox());
  EXPECT_TRUE(e.w->Pointer().SectionLinePickOn);
  test::TypeEnter("x");  // refused: the text stays to be mended
  EXPECT_EQ(QApplication::focusWidget(), bar->StartBox());
  EXPECT_EQ(bar->StartBox()->text(), "x");
  test::TypeEnter("0");
  EXPECT_EQ(QApplication::focusWidget(), bar->EndBox());
  test::TypeEnter("99999");  // past the girder: its end
  EXPECT_EQ(QApplication::focusWidget(), bar->OkButton());
  EXPECT_NE(bar->EndBox()->text(), "99999");

  // The line pick on the section: the line at the column on X2 drawn red,
  // then a click elsewhere takes it.
  const int middle = e.Box("PaintBox2")->height() / 2;
  QTest::mouseMove(e.Box("PaintBox2"), QPoint(e.SectionPixel(6, 0).x(), middle));
  ASSERT_TRUE(e.w->Pointer().LineShown);
  e.Click("PaintBox2", QPoint(e.SectionPixel(3, 0).x(), middle));
  EXPECT_TRUE(e.w->Pointer().SectionLinePicked);
  const GeoSeg& l = e.w->Pointer().ShownLine.Line;
  EXPECT_FLOAT_EQ(e.w->Pointer().PickedSectionX, (l.x1 + l.x2) / 2);
  EXPECT_NEAR(e.w->Pointer().PickedSectionX, 6, 0.35);

  // OK stores the thickening of the girder and empties the span boxes.
  e.io.Clear();
  test::Click(bar->OkButton());
  ASSERT_EQ(e.M().PlanMashicons.size(), 1u);
  EXPECT_EQ(e.M().PlanMashicons[0].ObjectIndex, girder);
  EXPECT_EQ(bar->StartBox()->text(), "");
  EXPECT_EQ(bar->EndBox()->text(), "");

  // Its row of the data grid hovered: the thickening is drawn red on the
  // plan along the girder.
  e.w->Button4Click();
  e.w->Pointer().HoverRed = kPlanNone;  // no member marked under the pointer
  const auto redAlong = [&] {
    const QImage plan = e.Box("PaintBox1")->grab().toImage();
    const QPoint a = e.PlanPixel(1, 0.12f + 0.4f), z = e.PlanPixel(5, 0.12f - 0.4f);
    int red = 0;
    for (int y = a.y(); y <= z.y(); ++y)
      for (int x = a.x(); x <= z.x(); ++x) red += plan.pixel(x, y) == qRgb(255, 0, 0);
    return red;
  };
  EXPECT_EQ(redAlong(), 0);
  e.w->GridHover(1);
  EXPECT_EQ(e.w->ShownThickening(), 0);
  EXPECT_GT(redAlong(), 0);
}

TEST(PlanEditorMouse, TheSpanRulerTakesTheOffsetFromThePickedLineAndUnDoClearsTheInput) {
  MouseEditor e;
  e.AddAlong(2, "G1", 0.15f);
  e.M().Floors = e.m.Floors;
  e.w->Button1Click();
  e.Click("PaintBox1", e.PlanPixel(3, 0.12f));
  e.Section();
  SpanBar* bar = e.w->Span();
  ASSERT_EQ(bar->height(), 45);
  // The beam level strip over the detail box shows the girder's levels.
  e.Box("PaintBox4")->grab();
  const QImage levels = e.Box("PaintBox7")->grab().toImage();
  EXPECT_EQ(e.Box("PaintBox4")->y(), e.Box("PaintBox7")->height());
  bool written = false;
  for (int y = 0; y < levels.height() && !written; ++y)
    for (int x = 0; x < levels.width() && !written; ++x) written = qGray(levels.pixel(x, y)) < 128;
  EXPECT_TRUE(written);
  // A line picked at x 6: the pointer 1.234 m to its left offers -1x00 in
  // 100 mm steps; cell 2 of that row gives a span start 1.2 m to the left.
  e.w->Pointer().SectionLinePicked = true;
  e.w->Pointer().PickedSectionX = 6;
  const int middle = e.Box("PaintBox2")->height() / 2;
  QTest::mouseMove(e.Box("PaintBox2"), QPoint(e.SectionPixel(6 - 1.234f, 0).x(), middle));
  EXPECT_EQ(bar->Label(1)->text(), "-1x00");
  bar->ChooseRow(1);
  e.w->SpanMarkerReleased(2);
  EXPECT_EQ(QApplication::focusWidget(), bar->EndBox());
  EXPECT_FALSE(bar->StartBox()->text().isEmpty());
  const QString start = bar->StartBox()->text();
  // UnDo empties the thickness and span boxes and the faces taken.
  e.w->findChild<QLineEdit*>("edAtsu2")->setText("100");
  test::Click(bar->UndoButton());
  EXPECT_EQ(bar->StartBox()->text(), "");
  EXPECT_EQ(e.w->findChild<QLineEdit*>("edAtsu2")->text(), "");
  // The span starts afresh: the next point is a start again.
  e.w->SpanMarkerReleased(2);
  EXPECT_EQ(bar->StartBox()->text(), start);
  EXPECT_EQ(bar->EndBox()->text(), "");
  // The bar's unit box is the section's step: 10mm is 100 steps a metre.
  EXPECT_EQ(e.w->Pointer().Sec.SnapStep, 10.0f);
  bar->Unit()->setFocus();
  test::Press(Qt::Key_Down);
  EXPECT_EQ(e.w->Pointer().Sec.SnapStep, 100.0f);
}

}  // namespace
}  // namespace vorb
