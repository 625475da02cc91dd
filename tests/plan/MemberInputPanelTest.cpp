// The member panel of 意匠部材 (２次壁) and its measuring ruler.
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
#include <QRadioButton>
#include <QTest>

#include "common/draw/WinColor.h"
#include "plan/rooms/MeasureRulerMarks.h"
#include "plan/rooms/PlanRoomItems.h"
#include "plan/PlanFixture.h"
#include "plan/PlanShots.h"
#include "plan/draw/MeasureRulerPaint.h"
#include "plan/forms/MeasureRulerPopup.h"
#include "plan/forms/MemberInputPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

struct Editor {
  test::PlanProject p;
  std::unique_ptr<Tcomplex> w;

  Editor() {
    PutBuiltInRangeMax(G().RangeMaxData);
    SteelMemberRec col;
    col.Kind = 1;
    col.Name = "C1";
    col.Shape = 1;
    col.Size = {0.6f, 0.6f, 0};
    SteelMemberRec gir;
    gir.Kind = 2;
    gir.Name = "G1";
    gir.Size = {0.3f, 0.6f, 0};
    w = std::make_unique<Tcomplex>(p.work, p.home.Path(), 3, std::vector<std::string>{"", "基礎", "1F", "2F", "RF"});
    w->Model().Cur().MemberTypes = {col, gir};
    w->resize(1200, 800);
    w->show();
  }
  MemberInputPanel* Panel() { return w->MemberPanel(); }
};

TEST(MemberInputPanel, SecondaryWallsShowThePanelAndTheTargetChoosesModeAndList) {
  Editor e;
  e.w->findChild<QPushButton*>("Button11")->click();
  MemberInputPanel* panel = e.Panel();
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(e.w->Model().PlanWorkMode, 1005);
  EXPECT_EQ(panel->Target()->currentText(), "壁");
  struct Case {
    int item;
    int32_t mode;
    QStringList choices;
    QString firstMember;
  } cases[] = {
      {0, 1001, {"交点上", "交点外", "線割付", "線計測"}, "C1[600*600]"},
      {1, 1002, {"部材面", "交点外"}, "G1[300*600]"},
  };
  for (const Case& c : cases) {
    panel->TargetChange(c.item);
    EXPECT_EQ(e.w->Model().PlanWorkMode, c.mode);
    EXPECT_EQ(panel->FaceChoice()->Items(), c.choices);
    ASSERT_EQ(panel->List()->count(), 3);
    EXPECT_EQ(panel->List()->item(0)->text(), "-仮想間仕切 [辺]");
    EXPECT_EQ(panel->List()->item(2)->text(), c.firstMember);
    EXPECT_EQ(panel->Data().EntryIndex, -1);
  }
  // Nothing in the panel is squeezed below its own size.
  QCoreApplication::processEvents();
  for (QWidget* child : panel->findChildren<QWidget*>()) {
    if (!child->isVisible()) continue;
    EXPECT_GE(child->height(), child->minimumSizeHint().height()) << child->objectName().toStdString();
  }
  test::SaveShot(*e.w, "member_panel");
  QWidget* names = e.w->findChild<QWidget*>("CheckBox12ms");
  ASSERT_NE(names, nullptr);
  EXPECT_TRUE(names->isVisible());
  panel->findChild<QPushButton*>("Button3ms")->click();
  EXPECT_EQ(e.w->Model().PlanWorkMode, 0);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(names->isVisible()) << "the work ends with 名称表示 hidden";
}

// Clicks the item of a radio group of the panel by its caption.
void ClickItem(QWidget* panel, const char* group, const char* caption) {
  QWidget* g = panel->findChild<QWidget*>(QString::fromLatin1(group));
  ASSERT_NE(g, nullptr) << group;
  for (QAbstractButton* b : g->findChildren<QAbstractButton*>())
    if (b->text() == QString::fromUtf8(caption)) return QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
  FAIL() << group << " has no " << caption;
}

TEST(MemberInputPanel, NewWallTypeTypedIntoEdit17GoesToEveryFloor) {
  Editor e;
  test::StartTyping(e.w.get());
  test::Click(e.w->findChild<QPushButton*>("Button11"));
  MemberInputPanel* panel = e.Panel();
  ClickItem(panel, "RadioGroup5ms", "新規");
  ClickItem(panel, "RadioGroup8", "2次壁");
  ClickItem(panel, "RadioGroup9", "F→C");
  auto* edit17 = panel->findChild<QLineEdit*>("Edit17");
  ASSERT_TRUE(edit17->isVisible());
  test::ExpectFocus(edit17);
  test::TypeEnter("LGS65");
  PlanModel& m = e.w->Model();
  for (int32_t f = 2; f <= m.FloorCount; ++f) {
    const auto& types = m.Floor(f).MemberTypes;
    ASSERT_FALSE(types.empty()) << f;
    EXPECT_EQ(types.back().Name, "LGS65") << f;
    EXPECT_FLOAT_EQ(types.back().Size[0], 0.065f);
    EXPECT_FLOAT_EQ(types.back().Size[1], 4.0f);
    EXPECT_EQ(types.back().WallType, 1);
  }
  EXPECT_TRUE(m.Floor(1).MemberTypes.empty());
  EXPECT_EQ(edit17->text(), "LGS");
  test::ExpectFocus(edit17);
  EXPECT_EQ(edit17->cursorPosition(), 3);
  EXPECT_FALSE(panel->List()->findItems(QStringLiteral("LGS65"), Qt::MatchContains).isEmpty());
  test::SaveShot(*e.w, "member_panel_new_type");
  // The next thickness follows the kind; a last-character digit only hints.
  const size_t before = m.Cur().MemberTypes.size();
  test::TypeEnter("6");
  EXPECT_EQ(e.p.io.LastText(), kWallTypeHint);
  EXPECT_EQ(m.Cur().MemberTypes.size(), before);
  EXPECT_EQ(edit17->text(), "LGS6");
  test::ExpectFocus(edit17);
}

TEST(MemberInputPanel, TypedBoxesAreMarkedAndFilledAsTheUserTypes) {
  Editor e;
  e.w->findChild<QPushButton*>("Button11")->click();
  MemberInputPanel* panel = e.Panel();
  panel->TargetChange(1);
  test::StartTyping(e.w.get());
  QCoreApplication::processEvents();
  QTest::mouseClick(panel->Direction()->findChildren<QRadioButton*>().at(0), Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_EQ(panel->Data().Direction, 0);
  // Y> in F with X 3000 and Y 4000 gives L 5000.
  panel->Box(8)->setFocus();
  test::Type("3000");
  panel->Box(9)->setFocus();
  test::TypeEnter("4000");
  EXPECT_EQ(panel->Box(7)->text(), "5000");
  EXPECT_TRUE(panel->Box(9)->font().bold());
  EXPECT_TRUE(panel->Box(9)->font().underline());
  EXPECT_FALSE(panel->Box(7)->font().bold());
  // X> in X: A "00.00", L the same, Y "0".
  QTest::mouseClick(panel->Direction()->findChildren<QRadioButton*>().at(1), Qt::LeftButton, {}, QPoint(8, 10));
  panel->Box(8)->setFocus();
  panel->Box(8)->selectAll();
  test::TypeEnter("1500");
  EXPECT_EQ(panel->Box(6)->text(), "00.00");
  EXPECT_EQ(panel->Box(7)->text(), "1500");
  EXPECT_EQ(panel->Box(9)->text(), "0");
  EXPECT_EQ(QApplication::focusWidget(), panel->Box(8));  // nothing placed yet: the focus stays
}

TEST(MemberInputPanel, PlacementClickWithoutAnEntryIsRefused) {
  Editor e;
  test::ScriptedUserIO& io = e.p.io;
  e.w->findChild<QPushButton*>("Button11")->click();
  e.Panel()->TargetChange(0);
  EXPECT_TRUE(e.w->PlacementPress(kPressLeft, 10, 10));
  EXPECT_TRUE(e.w->PlacementRelease(10, 10));
  EXPECT_EQ(io.LastText(), "設定するメンバ（あるいは抹消する）を右の一覧から選択・指定してください。");
}

// The right button on the plan toggles the input panel beside the pointer.
// Footings and columns: raised, the focus goes to the box the next typed
// value belongs to; lowered, to the direction choice F/X/Y.
TEST(MemberInputPanel, RightClickOnThePlanMovesTheFocusToTheNextBox) {
  Editor e;
  e.w->findChild<QPushButton*>("Button11")->click();
  MemberInputPanel* panel = e.Panel();
  panel->TargetChange(0);
  ASSERT_EQ(e.w->Model().PlanWorkMode, 1001);
  QWidget* plan = e.w->findChild<QWidget*>("PaintBox1");
  ASSERT_NE(plan, nullptr);
  ASSERT_NE(panel->findChild<QWidget*>("Panel73ms"), nullptr);
  EXPECT_TRUE(panel->InputBoxes()->isAncestorOf(panel->Box(7)));
  test::StartTyping(e.w.get());
  QCoreApplication::processEvents();
  const auto radio = [](RadioGroup* g, int i) {
    QTest::mouseClick(g->findChildren<QRadioButton*>().at(i), Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_EQ(g->ItemIndex(), i) << g->objectName().toStdString();
  };
  const auto inDirection = [panel] {
    QWidget* f = QApplication::focusWidget();
    return f != nullptr && (f == panel->Direction() || panel->Direction()->isAncestorOf(f));
  };
  const QPoint at(plan->width() / 2, plan->height() / 2);
  radio(panel->FaceChoice(), 1);  // 交点外
  QCheckBox* tick = panel->findChild<QCheckBox*>("CheckBox2ms");
  struct Case {
    int direction;
    bool ticked;
    int box;
  } cases[] = {{1, false, 7}, {2, false, 7}, {0, false, 6}, {0, true, 8}, {1, true, 8}, {2, true, 9}};
  for (const Case& c : cases) {
    radio(panel->Direction(), c.direction);
    if (tick->isChecked() != c.ticked) test::Click(tick);
    QTest::mouseClick(plan, Qt::RightButton, {}, at);
    EXPECT_EQ(e.w->Pointer().Plan.InputPanelTag, 1);
    EXPECT_EQ(QApplication::focusWidget(), panel->Box(c.box)) << c.direction << " " << c.ticked;
    if (c.box == 9) test::SaveShot(*e.w, "member_panel_right_click");
    QTest::mouseClick(plan, Qt::RightButton, {}, at);
    EXPECT_EQ(e.w->Pointer().Plan.InputPanelTag, 0);
    EXPECT_TRUE(inDirection()) << c.direction << " " << c.ticked;
  }
  // From L> itself to A>: the box left and the next one both end right.
  if (tick->isChecked()) test::Click(tick);
  radio(panel->Direction(), 0);
  panel->Box(7)->setFocus();
  QTest::mouseClick(plan, Qt::RightButton, {}, at);
  EXPECT_EQ(QApplication::focusWidget(), panel->Box(6));
  QTest::mouseClick(plan, Qt::RightButton, {}, at);
  // 線割付 before the start is taken: nothing to type, the focus stays.
  radio(panel->FaceChoice(), 2);
  QWidget* before = QApplication::focusWidget();
  QTest::mouseClick(plan, Qt::RightButton, {}, at);
  EXPECT_EQ(e.w->Pointer().Plan.InputPanelTag, 1);
  EXPECT_EQ(QApplication::focusWidget(), before);
  EXPECT_FALSE(e.w->Ruler()->IsOpen());  // columns have no measuring ruler
}

// Girders and walls: raised, the measuring ruler opens beside the click
// with the pick under the pointer dropped once the start is taken.
TEST(MemberInputPanel, RightClickOnThePlanOpensTheRulerForGirders) {
  Editor e;
  e.w->findChild<QPushButton*>("Button11")->click();
  MemberInputPanel* panel = e.Panel();
  panel->TargetChange(1);
  ASSERT_EQ(e.w->Model().PlanWorkMode, 1002);
  QWidget* plan = e.w->findChild<QWidget*>("PaintBox1");
  test::StartTyping(e.w.get());
  QCoreApplication::processEvents();
  PlanPointerState& s = e.w->Pointer().Plan;
  s.SubMode = 1;
  s.HoverHit = true;
  s.HoverIndex = 3;
  const QPoint at(plan->width() / 3, plan->height() / 3);
  QTest::mouseClick(plan, Qt::RightButton, {}, at);
  EXPECT_EQ(s.InputPanelTag, 1);
  ASSERT_TRUE(e.w->Ruler()->IsOpen());
  EXPECT_FALSE(s.HoverHit);
  EXPECT_EQ(s.HoverIndex, kPlanNone);
  EXPECT_EQ(QApplication::focusWidget(), e.w->Ruler()->Edit19());
  // The ruler lies beside the click, on the plan.
  const QRect ruler = e.w->Ruler()->Box()->geometry();
  EXPECT_LT((ruler.center() - at).manhattanLength(), plan->width() / 2);
  QTest::mouseClick(plan, Qt::RightButton, {}, at);
  EXPECT_EQ(s.InputPanelTag, 0);
  QWidget* f = QApplication::focusWidget();
  EXPECT_TRUE(f != nullptr && panel->Direction()->isAncestorOf(f));
  // In sub-mode 0 the pick under the pointer stands.
  s.SubMode = 0;
  s.HoverHit = true;
  s.HoverIndex = 3;
  QTest::mouseClick(plan, Qt::RightButton, {}, at);
  EXPECT_TRUE(s.HoverHit);
  EXPECT_EQ(s.HoverIndex, 3);
  EXPECT_TRUE(e.w->Ruler()->IsOpen());
}

TEST(MeasureRuler, MarksValuesAndHits) {
  // Step "10" about 3000: 21 marks from 2950 to 3050, the odd ones half
  // marks pointing right.
  const auto marks = LengthRulerMarks(120, 220, 3000, 1);
  ASSERT_EQ(marks.size(), 21u);
  EXPECT_EQ(marks.front().Value, 2950);
  EXPECT_EQ(marks.back().Value, 3050);
  for (size_t i = 0; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i].Half, static_cast<int32_t>(i % 2));
    EXPECT_EQ(marks[i].X2 > marks[i].X1, i % 2 == 1);
  }
  // Step "1": 11 marks, no half ones; step "100": marks of 50; none without a centre.
  const auto ones = LengthRulerMarks(120, 220, 3000, 3);
  ASSERT_EQ(ones.size(), 11u);
  for (const RulerMark& k : ones) EXPECT_EQ(k.Half, 0);
  EXPECT_EQ(LengthRulerMarks(120, 220, 3000, 0)[1].Value, 2550);
  EXPECT_TRUE(LengthRulerMarks(120, 220, std::nullopt, 1).empty());
  // A cursor exactly 8 pixels from every mark hits none.
  const std::vector<RulerMark> two = {RulerMark{0, 1, 60, 100, 40, 100, 1}, RulerMark{0, 1, 60, 120, 40, 120, 2}};
  EXPECT_EQ(HitLengthMark(two, 110), -1);
  EXPECT_EQ(HitLengthMark(two, 107), 0);
  EXPECT_EQ(HitLengthMark(two, 113), 1);

  // The grid: points of both axes, full only where both marks are even.
  std::vector<RulerMark> gm;
  std::vector<RulerGridPoint> gp;
  XYRulerMarks(250, 250, 1200, 2500, 1, gm, gp);
  EXPECT_EQ(gm.size(), 42u);
  EXPECT_EQ(gp.size(), 21u * 21u);
  EXPECT_EQ(gp[0].Half, 0);
  EXPECT_EQ(gp[1].Half, 1);
  const RulerMark &x0 = gm[static_cast<size_t>(gp[0].XMark)], &y0 = gm[static_cast<size_t>(gp[0].YMark)];
  EXPECT_EQ(HitGridPoint(gm, gp, static_cast<int32_t>(x0.X1), static_cast<int32_t>(y0.Y1), false), 0);

  // Placing: the right edge and the top clamp.
  const RulerPlacement r = PlaceRulerPopup(790, 30, false, 0, 0, 800, 600, false);
  EXPECT_EQ(r.Left + r.Width, 800);
  EXPECT_EQ(r.Top, 21);
  EXPECT_EQ(r.HeaderTop, 0);
  EXPECT_EQ(PlaceRulerPopup(300, 300, true, 0, 0, 800, 600, true).HeaderHeight, 40);
}

TEST(MeasureRuler, PickedLengthsAreWrittenByTheStep) {
  MemberPanelInput p;
  p.MoveUnit = 2;  // "5"
  p.Edit5 = "1234.1";
  // Along the line y = 0 from the origin: 1.2341 m is written 1235.
  ASSERT_TRUE(ApplyRulerCoordinates({0, 0, 5, 0}, {0, 0}, p));
  EXPECT_EQ(p.Edit8, "1235");
  EXPECT_EQ(p.Edit9, "0");
  p.Edit5 = "9000";
  EXPECT_FALSE(ApplyRulerCoordinates({0, 0, 5, 0}, {0, 0}, p));  // beyond the reference line's end
  // The circle about (1, 0) meets the line first at (3, 0), then at
  // (-1, 0): the first when it lies on the reference line, else the second.
  p.MoveUnit = 3;  // "1"
  p.Edit5 = "2000";
  ASSERT_TRUE(ApplyRulerCoordinates({-2, 0, 4, 0}, {1, 0}, p));
  EXPECT_EQ(p.Edit8, "3000");
  ASSERT_TRUE(ApplyRulerCoordinates({-2, 0, 2, 0}, {1, 0}, p));
  EXPECT_EQ(p.Edit8, "-1000");
  p.MoveUnit = 1;
  p.Edit7 = "5000";
  // From (1, 1) towards (1, -3): the offsets of the point 5 m down.
  ASSERT_TRUE(UpdateRulerPoint({1, 1, 1, -3}, p));
  EXPECT_EQ(p.Edit8, "0");
  EXPECT_EQ(p.Edit9, "-5000");
}

TEST(MeasureRuler, PaintedScaleShowsItsMarksFrameAndHighlight) {
  RulerPicture pic;
  pic.Width = 120;
  pic.Height = 220;
  pic.Marks = LengthRulerMarks(120, 220, 3000, 1);
  pic.Highlight = 4;
  QImage img(120, 220, QImage::Format_RGB32);
  {
    QPainter p(&img);
    PaintMeasureRuler(p, pic);
  }
  const QColor blue = FromWinColor(0xFF0000), red = FromWinColor(0x0000FF);
  EXPECT_EQ(img.pixelColor(60, 100), blue);  // the scale line
  EXPECT_EQ(img.pixelColor(0, 0), red);      // the frame of the scale
  const RulerMark& lit = pic.Marks[4];
  EXPECT_EQ(img.pixelColor(static_cast<int>(lit.X2), static_cast<int>(lit.Y2)), red);  // its dot
  EXPECT_EQ(img.pixelColor(static_cast<int>(pic.Marks[6].X2), static_cast<int>(pic.Marks[6].Y2)), blue);
  const RulerMark& half = pic.Marks[5];
  EXPECT_EQ(img.pixelColor(static_cast<int>(half.X1) + 3, static_cast<int>(half.Y1)), blue);
  EXPECT_EQ(img.pixelColor(static_cast<int>(half.X1) - 3, static_cast<int>(half.Y1)), QColor(Qt::white));
  if (const char* dir = std::getenv("VORB_SHOTS")) img.save(QString::fromUtf8(dir) + "/ruler_scale.png");
}

TEST(MeasureRuler, PopupPicksAMarkAndCommitsTheTypedValue) {
  QWidget host;
  host.resize(800, 600);
  MemberPanelInput data;
  data.Edit5 = "3000";
  data.MoveUnit = 1;
  data.Direction = 1;
  MeasureRulerPopup ruler(&host, data);
  int placed = 0, started = 0;
  ruler.Hooks.PlaceWall2ByMeasure = [&](int) { ++placed; };
  ruler.Hooks.SetWall2StartPoint = [&] { ++started; };
  test::StartTyping(&host);
  ruler.Open(400, 300, 1, false, false);
  ASSERT_TRUE(ruler.IsOpen());
  EXPECT_EQ(ruler.Label29()->text(), "Len[");
  EXPECT_EQ(ruler.Edit19()->text(), "3000");
  const RulerMark& k = ruler.Picture().Marks[12];
  ruler.Track(10, static_cast<int32_t>(k.Y1) + 2);
  EXPECT_EQ(data.Edit5, std::to_string(k.Value));
  EXPECT_EQ(data.Edit7, data.Edit5);
  EXPECT_EQ(ruler.Edit19()->text().toStdString(), data.Edit5);
  test::SaveShot(host, "ruler_popup");
  // An empty value is refused with the help; a number commits and closes.
  test::ScriptedUserIO io;
  ruler.Edit19()->setFocus();
  ruler.Edit19()->clear();
  test::Press(Qt::Key_Return);
  EXPECT_EQ(io.LastText(), kRulerLengthHelp);
  EXPECT_TRUE(ruler.IsOpen());
  test::TypeEnter("3280");
  EXPECT_FALSE(ruler.IsOpen());
  EXPECT_EQ(data.Edit5, "3280");
  EXPECT_EQ(started, 1);
  // The grid face wants "x*y" with both parts.
  ruler.Open(400, 300, 2, false, false);
  data.Direction = 0;
  data.FaceMode = 1;
  ruler.Rebuild();
  EXPECT_EQ(ruler.Label29()->text(), "x*y[");
  ruler.Edit19()->setFocus();
  ruler.Edit19()->setText("*2500");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(io.LastText(), kRulerXYHelp);
  ruler.Edit19()->setText("1200*2500");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(data.Edit8, "1200");
  EXPECT_EQ(data.Edit9, "2500");
  EXPECT_EQ(placed, 1);
}

}  // namespace
}  // namespace vorb
