/*
 * Drives ThickeningPanelForm by keyboard and mouse on a fixture with two storeys (1.0 m and 3.0
 * m), a 0.3 × 0.6 girder G1 on floor 2, and one detail block from x −0.15 to 0.15 and levels 3.4
 * to 3.95. Faces entered in the form go into the MashiconRec work record and count up through
 * OnFaceEntered. LoadRecord and StoreRecord move one PlanMashicons entry between the model and the
 * boxes, and OpenConfirmTab resets the boxes when no member is picked. The bar boxes react to
 * Return and Space and to the box that marks the bars as the same as the stirrup.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "plan/PlanFixture.h"
#include "plan/PlanShots.h"
#include "plan/forms/ThickeningPanelForm.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

using test::Press;
using test::TypeEnter;

struct Panel {
  test::PlanProject p;
  PlanModel m;
  MashiBasisBlock rule = FreshMashiBasis();
  MashiconRec work;
  ThickeningPanelForm* form;
  QWidget host;
  int entered = 0;
  Panel() {
    PutBuiltInRangeMax(G().RangeMaxData);
    G().BukkenHeader.StoreyHeight[1] = 1.0f;
    G().BukkenHeader.StoreyHeight[2] = 3.0f;
    ResetPlanModel(m, p.work, 2);
    m.CurFloor = 2;
    GirderLstRec g;
    g.Name = "G1";
    g.WidthB = 0.3f;
    g.DepthB = 0.6f;
    m.Lists.Girder[2] = {g};
    m.Cur().PlanObjects = {test::Object(2, "G1", 0, 0)};
    CpxWorkBlock d;
    d.Count = 4;
    const float x[] = {-0.15f, -0.15f, 0.15f, 0.15f}, y[] = {3.95f, 3.4f, 3.4f, 3.95f};
    for (size_t i = 0; i < 4; ++i) d.X[i] = x[i], d.Y[i] = y[i];
    m.DetailBlocks = {d};
    work.Face = {1, 9999};  // the bottom picked in the section
    form = new ThickeningPanelForm(m, rule, work, &host);
    form->OnFaceEntered = [this] { ++entered; };
    host.resize(form->sizeHint().expandedTo(QSize(300, 480)));
    form->resize(host.size());
    test::StartTyping(&host);
    form->TopBottomBox()->setFocus();
  }
};

TEST(ThickeningPanelFormKeys, FacesAreEnteredWithEnterAndRefusalsKeepTheFocus) {
  Panel t;
  test::ExpectFocus(t.form->TopBottomBox());
  // The block's bottom at 3.4 is 600 mm below the storey top at 4.0, so −500 would lie inside the
  // beam and is refused, while −700 thickens the bottom by 0.1 m.
  TypeEnter("-500");  // below SL less than the beam's own bottom
  EXPECT_EQ(t.p.io.LastText(), "入力数値で打増設定できません！入力はSLからの+-値(大抵はマイナス）で入力！");
  test::ExpectFocus(t.form->TopBottomBox());
  EXPECT_EQ(t.form->TopBottomBox()->text(), "-500");
  EXPECT_EQ(t.work.FaceCount, 0);
  TypeEnter("-700");
  EXPECT_EQ(t.work.FaceCount, 1);
  EXPECT_NEAR(t.work.FaceThickness[0], 0.1f, 1e-5);
  EXPECT_EQ(t.entered, 1);

  t.work.Face[1] = 0;  // then the left side
  t.form->SideBox()->setFocus();
  // A side face adds a second face and fires OnFaceEntered again.
  TypeEnter("120");
  EXPECT_EQ(t.work.FaceCount, 2);
  EXPECT_EQ(t.entered, 2);

  auto* follow = t.form->findChild<QCheckBox*>("cbIsHoopOriginal");
  follow->setFocus();
  Press(Qt::Key_Space);
  // Ticking the box fills the formula with the girder's 0.30 width and 0.60 depth and disables the
  // count box.
  EXPECT_EQ(t.form->findChild<QLineEdit*>("edHoopFormula")->text(), "a*2+0.30+0.60+b*2+70d");
  EXPECT_FALSE(t.form->findChild<QLineEdit*>("edHoopKei")->isEnabled());
  Press(Qt::Key_Space);  // unticked: the boxes can be typed in again
  EXPECT_TRUE(t.form->findChild<QLineEdit*>("edHoopKei")->isEnabled());
  test::SaveShot(t.host, "thickening_panel");

  // The sketch of a side with the bottom: the section in blue, bars with
  // green corner dots.
  const QImage sketch = t.form->Sketch()->grab().toImage();
  int blue = 0, green = 0;
  // The colour tests are loose so that anti-aliased lines still count.
  for (int y = 0; y < sketch.height(); ++y)
    for (int x = 0; x < sketch.width(); ++x) {
      const QColor c = sketch.pixelColor(x, y);
      blue += c.blue() > 200 && c.red() < 60 && c.green() < 60;
      green += c.green() > 120 && c.red() < 60 && c.blue() < 60;
    }
  EXPECT_GT(blue, 50);
  EXPECT_GT(green, 10);
}

TEST(ThickeningPanelFormKeys, ARecordIsChangedAndStoredBack) {
  Panel t;
  MashiconRec r;
  // A Kind1 of −1 is shown as "***" in both stirrup boxes and ticks CheckBox3; StoreRecord keeps
  // the −1.
  r.HoopSlot.Kind1 = -1;
  r.KataSlot = {2, 0, 3, 0, 0, 1, 0};
  t.m.PlanMashicons = {r};
  ASSERT_TRUE(t.form->LoadRecord(0));
  EXPECT_EQ(t.form->findChild<QLineEdit*>("edHoopKei")->text(), "***");
  EXPECT_EQ(t.form->findChild<QLineEdit*>("edHoopHonsu")->text(), "***");
  EXPECT_TRUE(t.form->findChild<QCheckBox*>("CheckBox3")->isChecked());
  auto* count = t.form->findChild<QLineEdit*>("edKataHonsu");
  count->setFocus();
  test::Type("4");  // entering from the keyboard selected the shown text
  ASSERT_TRUE(t.form->StoreRecord(0));
  EXPECT_EQ(t.m.PlanMashicons[0].KataSlot.Count1, 4);
  EXPECT_EQ(t.m.PlanMashicons[0].HoopSlot.Kind1, -1);
  EXPECT_EQ(count->text(), "4");

  t.m.SelectedMember = 9999;
  // SelectedMember 9999 points at no object, so the boxes return to their blank prompts "D", "本"
  // and "@".
  t.form->OpenConfirmTab(false);
  EXPECT_EQ(t.form->findChild<QLineEdit*>("edKataKei")->text(), "D");
  EXPECT_EQ(count->text(), "本");
  EXPECT_EQ(t.form->findChild<QLineEdit*>("edHoopHonsu")->text(), "@");
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(ThickeningPanelFormKeys, BarBoxesTakeReturnAndSpace) {
  Panel t;
  QLineEdit* kind = t.form->KindBox(1);
  QLineEdit* count = t.form->CountBox(1);
  kind->setFocus();
  test::ExpectFocus(kind);
  test::TypeEnter("D13");
  EXPECT_EQ(kind->text(), "D13");
  // Return moves on to the count box with the cursor at the end of its text.
  test::ExpectFocus(count);
  EXPECT_EQ(count->cursorPosition(), count->text().size());
  test::Press(Qt::Key_Space);  // the empty box becomes a pitch
  EXPECT_EQ(count->text(), "@");
  test::TypeEnter("200");
  EXPECT_EQ(count->text(), "@200");
  test::ExpectFocus(t.form->FormulaBox(1));
  EXPECT_EQ(t.work.HoopSlot.Count1, 200);

  count->setFocus();
  // Space switches a pitch ("@") to a count ("本") and clears Count1, and pressing it again
  // switches back.
  test::Press(Qt::Key_Space);
  EXPECT_EQ(count->text(), "本");
  EXPECT_EQ(t.work.HoopSlot.Count1, 0);
  test::ExpectFocus(count);
  test::Press(Qt::Key_Space);
  EXPECT_EQ(count->text(), "@");

  // The formula is taken when its box is left.
  t.form->FormulaBox(0)->setFocus();
  test::Type("L+35d*2");
  count->setFocus();
  EXPECT_EQ(t.work.KataFormula, "L+35d*2");

  // Ticking the box greys out the second slot's diameter and count boxes, filled with "***", but
  // leaves its formula box enabled; unticking restores the blank prompts.
  test::Click(t.form->SameAsStirrupBox());
  EXPECT_EQ(kind->text(), "***");
  EXPECT_EQ(count->text(), "***");
  EXPECT_FALSE(kind->isEnabled());
  EXPECT_FALSE(count->isEnabled());
  EXPECT_TRUE(t.form->FormulaBox(1)->isEnabled());
  test::Click(t.form->SameAsStirrupBox());
  EXPECT_EQ(kind->text(), "D");
  EXPECT_EQ(count->text(), "@");
  EXPECT_TRUE(count->isEnabled());
}

// In the window the panel is 180 pixels wide: the stirrup box's caption
// wraps inside it, and a click on the caption ticks the box.
TEST(ThickeningPanelFormKeys, TheStirrupCaptionFitsThePanelAndTicksItsBox) {
  Panel t;
  t.host.resize(180, 640);
  t.form->resize(180, 640);
  // The host is shown and exposed so that the layout gives the caption its real wrapped geometry
  // before it is measured.
  t.host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.host));
  QLabel* caption = t.form->SameAsStirrupCaption();
  EXPECT_EQ(caption->text(), "スターラップと同径同ピッチ");
  EXPECT_LE(caption->geometry().right(), t.form->width() - 1);
  EXPECT_GE(caption->height(), caption->heightForWidth(caption->width()));
  EXPECT_LT(caption->height(), 3 * caption->fontMetrics().lineSpacing());  // no more than its two lines
  QTest::mouseClick(caption, Qt::LeftButton);
  EXPECT_TRUE(t.form->SameAsStirrupBox()->isChecked());
  EXPECT_EQ(t.form->KindBox(1)->text(), "***");
  QTest::mouseClick(caption, Qt::LeftButton);
  EXPECT_FALSE(t.form->SameAsStirrupBox()->isChecked());
}

}  // namespace
}  // namespace vorb
