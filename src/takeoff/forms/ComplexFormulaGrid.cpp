// Grid lines (通り芯) on the underlay and the option boxes of grid-line and
// core-line input.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Numerics.h"
#include "common/draw/QtText.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfLineInput.h"
#include "takeoff/items/CfRoomSteps.h"

namespace vorb {

// Builds the 芯線入力 group box on a seven-row, four-column grid and adds it to LeftToolsLayout, so
// that layout must already exist. Each control starts from its field in e_. Most controls then
// write straight back into e_ through their signals. The grid-line box, the angle group and the
// conversion button go through their own handlers instead.
void TComplexFormula::BuildLineInputTools(QWidget* host) {
  auto* panel = new QGroupBox(Q("芯線入力"), host);
  panel->setObjectName("LineInputTools");
  auto* g = new QGridLayout(panel);
  g->setContentsMargins(2, 2, 2, 2);
  g->setHorizontalSpacing(2);
  g->setVerticalSpacing(1);

  CheckBox86 = CfCheck("CheckBox86", "通り芯", panel);
  // The item index is the line angle itself: X, Y, A, R are 0 to 3. This is the same order as the
  // label tables in ShowLineInputBoxes and ShowRoomHeaderValues.
  RadioGroup1 = CfSideBySide("RadioGroup1", "", {"X", "Y", "A", "R"}, panel, 2);
  RadioGroup1->SetItemIndex(e_.LineAngle);
  g->addWidget(CheckBox86, 0, 0);
  g->addWidget(RadioGroup1, 0, 1, 1, 3);

  // The measuring unit; the coordinate panel's steps follow it too.
  auto* unitLabel = new QLabel(Q("丸め"), panel);
  ComboBox4 = new QComboBox(panel);
  ComboBox4->setObjectName("ComboBox4");
  ComboBox4->setAccessibleName(Q("丸め"));
  ComboBox4->addItems({"100", "10", "5", "1"});
  // The combo box is not editable, so a unit that matches none of the four items leaves the first
  // item current.
  ComboBox4->setCurrentText(Q(e_.MeasureUnit));
  unitLabel->setBuddy(ComboBox4);
  QLabel *xLabel = nullptr, *yLabel = nullptr;
  // CfNumberBox hands back its caption label through the last argument. That is how the X and Y
  // captions end up in the same row as their boxes.
  Edit18 = CfNumberBox("Edit18", "X", panel, 52, &xLabel);
  Edit19 = CfNumberBox("Edit19", "Y", panel, 52, &yLabel);
  auto* lengths = new QHBoxLayout;
  lengths->setSpacing(2);
  for (QWidget* w : std::initializer_list<QWidget*>{unitLabel, ComboBox4, xLabel, Edit18, yLabel, Edit19})
    lengths->addWidget(w);
  g->addLayout(lengths, 1, 0, 1, 4);

  CheckBox81 = CfCheck("CheckBox81", "揃範囲値", panel);
  CheckBox81->setChecked(e_.AdhesionOn);
  Edit33 = CfNumberBox("Edit33", "揃範囲値", panel, 44);
  // The text is set before textChanged is connected, so e_.SnapRangeText does not take "150" here.
  // ReadLineInputBoxes copies it in before a grid click.
  Edit33->setText("150");
  Edit33->setStyleSheet("background: #ffff00; color: #000000");
  g->addWidget(CheckBox81, 2, 0);
  g->addWidget(Edit33, 2, 1);
  g->addWidget(new QLabel("mm", panel), 2, 2);

  CheckBox80 = CfCheck("CheckBox80", "ｵﾌｾｯﾄ入力", panel);
  CheckBox80->setToolTip(Q("線の端からのオフセットはmmで壁面ｵﾌｾｯﾄの欄に入力します。"));
  CheckBox79 = CfCheck("CheckBox79", "計測参照線の指定", panel);
  g->addWidget(CheckBox80, 3, 0);
  g->addWidget(CheckBox79, 3, 1, 1, 3);
  CheckBox32 = CfCheck("CheckBox32", "S造外壁・内壁設定", panel);
  g->addWidget(CheckBox32, 4, 0, 1, 4);

  RadioGroup36 = CfSideBySide("RadioGroup36", "", {Q("棟線"), Q("交点H")}, panel, 2);
  QLabel* extendLabel = nullptr;
  Edit35 = CfNumberBox("Edit35", "A延長", panel, 44, &extendLabel);
  g->addWidget(RadioGroup36, 5, 0, 1, 2);
  g->addWidget(extendLabel, 5, 2);
  g->addWidget(Edit35, 5, 3);

  BitBtn58 = new QPushButton(Q("全通り線芯線化"), panel);
  BitBtn58->setObjectName("BitBtn58");
  g->addWidget(BitBtn58, 6, 0, 1, 4);
  LeftToolsLayout->addWidget(panel);

  // clicked fires only for a user's click, not for setChecked. Setting the box from code therefore
  // never runs CheckBox86Click.
  connect(CheckBox86, &QCheckBox::clicked, this, [this] { CheckBox86Click(); });
  RadioGroup1->OnClick = [this](int item) { RadioGroup1Click(item); };
  connect(ComboBox4, &QComboBox::currentTextChanged, this, [this](const QString& t) { e_.MeasureUnit = S(t); });
  connect(CheckBox81, &QCheckBox::toggled, this, [this](bool on) { e_.AdhesionOn = on; });
  connect(Edit33, &QLineEdit::textChanged, this, [this](const QString& t) { e_.SnapRangeText = S(t); });
  connect(CheckBox80, &QCheckBox::toggled, this, [this](bool on) { e_.OffsetInput = on; });
  connect(CheckBox79, &QCheckBox::toggled, this, [this](bool on) {
    e_.SecondRefLine = on;
    // Switching the second reference line on drops any earlier choice. Index -1 means no reference
    // line has been picked yet.
    if (on) e_.SecondRefIndex = -1;
  });
  connect(CheckBox32, &QCheckBox::toggled, this, [this](bool on) { e_.SteelWallSides = on; });
  RadioGroup36->OnClick = [this](int item) { e_.RidgeChoice = item; };
  connect(BitBtn58, &QPushButton::clicked, this, [this] { BitBtn58Click(); });
}

// Copies the typed texts into e_ so the grid-click engine reads what the user sees. Edit34 may not
// exist, and then the offset text is empty.
void TComplexFormula::ReadLineInputBoxes() {
  RoomUi& u = *roomUi_;
  e_.LineInput = S(u.Edit4->text());
  e_.GridNumberText = S(u.Edit1->text());
  e_.OffsetText = Edit34 ? S(Edit34->text()) : std::string();
  e_.GridExtendText = S(Edit35->text());
  e_.SnapRangeText = S(Edit33->text());
}

void TComplexFormula::ShowLineInputBoxes() {
  RoomUi& u = *roomUi_;
  u.Edit4->setText(Q(e_.LineInput));
  Edit18->setText(Q(e_.LengthXText));
  Edit19->setText(Q(e_.LengthYText));
  CheckBox81->setChecked(e_.AdhesionOn);
  CheckBox79->setChecked(e_.SecondRefLine);
  if (RadioGroup1->ItemIndex() != e_.LineAngle) RadioGroup1->SetItemIndex(e_.LineAngle);
  static const char* const kAngles[4] = {"X", "Y", "A", "R"};
  // An angle outside 0 to 3 shows "X" rather than indexing past the table.
  u.Label23->setText(kAngles[e_.LineAngle >= 0 && e_.LineAngle < 4 ? e_.LineAngle : 0]);
}

// This function and PixelOfPlan rebuild the transform from e_ and the current view on every call.
// Results therefore follow the zoom and scroll at the time of the call.
GeoPoint TComplexFormula::PlanPointAt(int x, int y) {
  return PixelToPlan(PlanTransformOf(e_, PaintBox1->View()), x, y);
}

QPoint TComplexFormula::PixelOfPlan(GeoPoint p) { return PlanToPixel(PlanTransformOf(e_, PaintBox1->View()), p.x, p.y); }

// Label1 is found on first use as a header label whose buddy is Edit1 or whose text is 部屋名. If
// several match, the last one wins. Its caption is kept so SetGridLineInputState can restore it.
void TComplexFormula::CheckBox86Click() {
  // Edit1's caption turns into the grid direction while grid lines are drawn.
  if (!Label1)
    for (QLabel* l : HeaderPanel->findChildren<QLabel*>())
      if (l->buddy() == roomUi_->Edit1 || l->text() == Q("部屋名")) {
        Label1 = l;
        Label1->setObjectName("Label1");
        label1Caption_ = Label1->text();
      }
  e_.ShowAxisLines = CheckBox86->isChecked();
  if (!e_.TiltLineInput) SetGridLineInputState();
  const char* style = e_.ShowAxisLines ? "background: #ff0000; color: #ffffff; font-weight: bold" : "";
  CheckBox86->setStyleSheet(style);
  RadioGroup1->setStyleSheet(style);
  // With grid lines off and no tilt input, the anchor and rubber end are zeroed, so no half-drawn
  // line stays on the plan.
  if (!e_.ShowAxisLines && !e_.TiltLineInput) {
    e_.LineAnchorX = e_.LineAnchorY = 0;
    e_.LineRubberEndX = e_.LineRubberEndY = 0;
  }
  PaintBox1->update();
}

void TComplexFormula::RadioGroup1Click(int item) {
  SetLineAngle(item);
  // Forgetting the last tracked pixel makes the next mouse move measure again, even at the same
  // place, under the new angle.
  gridTrackX_ = gridTrackY_ = -1;
  ShowLineInputBoxes();
  if (CheckBox86->isChecked()) SetGridLineInputState();
}

// When off, this puts back Edit1's caption and empties the four header boxes and the typed line.
// When on, it ticks CheckBox87 if present and proposes the next grid number.
void TComplexFormula::SetGridLineInputState() {
  RoomUi& u = *roomUi_;
  if (!CheckBox86->isChecked()) {
    if (Label1) {
      Label1->setText(label1Caption_);
      Label1->setStyleSheet("");
    }
    for (QLineEdit* box : {u.Edit1, u.Edit2, u.Edit3, u.Edit4}) box->clear();
    e_.LineInput.clear();
    return;
  }
  if (auto* show = findChild<QCheckBox*>("CheckBox87")) show->setChecked(true);
  RefreshGridLineNumbering();
}

void TComplexFormula::RefreshGridLineNumbering() {
  if (e_.TiltLineInput) return;
  static const char* const kCaptions[3] = {"X通", "Y通", "A通"};
  // The R angle has no caption, but Edit1 still gets the next number. The number is selected so
  // that typing replaces it.
  if (Label1 && e_.LineAngle >= 0 && e_.LineAngle < 3) {
    Label1->setText(Q(kCaptions[e_.LineAngle]));
    Label1->setStyleSheet("color: #ea0000; font-weight: bold");
  }
  RoomUi& u = *roomUi_;
  u.Edit1->setText(QString::number(NextGridNumber(e_, e_.LineAngle)));
  u.Edit1->setFocus();
  u.Edit1->selectAll();
}

// Sets the rubber line across the whole underlay. For X it is vertical through the cursor, from
// the bottom to the top; for example, x=120 on an 800-pixel-high image gives (120,800) to (120,0).
// For Y it is horizontal from 0 to the width. It then measures the distance to the nearest grid
// line, and for A it snaps to crossings. It does nothing without an underlay scale or with the R
// angle.
void TComplexFormula::TrackGridLine(Qt::KeyboardModifiers, int x, int y) {
  const CfPlanView& v = PaintBox1->View();
  if (v.UnderlayScale <= 0 || e_.LineAngle == kLineAngleRight) return;
  // A move to the pixel measured last keeps a spacing typed since.
  if (x == gridTrackX_ && y == gridTrackY_) return;
  gridTrackX_ = x, gridTrackY_ = y;
  // The image size is used when known; otherwise the bitmap size is used.
  const int w = v.ImageWidth > 0 ? v.ImageWidth : v.BitmapWidth;
  const int h = v.ImageHeight > 0 ? v.ImageHeight : v.BitmapHeight;
  if (e_.LineAngle == kLineAngleX) {
    e_.LineAnchorX = x, e_.LineAnchorY = h;
    e_.LineRubberEndX = x, e_.LineRubberEndY = 0;
  } else if (e_.LineAngle == kLineAngleY) {
    e_.LineAnchorX = 0, e_.LineAnchorY = y;
    e_.LineRubberEndX = w, e_.LineRubberEndY = y;
  }
  const GeoPoint p = PlanPointAt(x, y);
  const auto foot = NearestGridFoot(geo_, e_, e_.LineAngle, p);
  // A foot found under X or Y marks it and shows the rounded distance. When no foot is found, the
  // typed line is emptied. With A and a foot, neither of these happens.
  if (foot && e_.LineAngle != kLineAngleFree) {
    const QPoint f = PixelOfPlan(foot->Foot);
    e_.FootMarkX = f.x(), e_.FootMarkY = f.y();
    e_.PressPointX = x, e_.PressPointY = y;
    ShowRoundedLength(e_, 9999, foot->Distance);
  } else if (!foot) {
    e_.LineInput.clear();
  }
  if (e_.LineAngle == kLineAngleFree) {
    SnapToGridIntersection(x, y);
    // Until a line is opened, both ends follow the (possibly snapped) cursor. After that, only the
    // rubber end moves.
    if (!GridLineOpen(e_)) {
      e_.LineAnchorX = e_.LineRubberEndX = x;
      e_.LineAnchorY = e_.LineRubberEndY = y;
    } else {
      e_.LineRubberEndX = x, e_.LineRubberEndY = y;
    }
  }
  ShowLineInputBoxes();
  PaintBox1->update();
}

// Acts only on a left click over a scaled underlay, and not under R. The click position is
// ignored: the anchor and rubber end that TrackGridLine left are used.
void TComplexFormula::ClickGridLine(Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
  const CfPlanView& v = PaintBox1->View();
  if (b != Qt::LeftButton || v.UnderlayScale <= 0 || e_.LineAngle == kLineAngleRight) return;
  ReadLineInputBoxes();
  CfGridClickIn in;
  in.Anchor = PlanPointAt(e_.LineAnchorX, e_.LineAnchorY);
  in.RubberEnd = PlanPointAt(e_.LineRubberEndX, e_.LineRubberEndY);
  // When starting a new X or Y line, any typed text must parse as the spacing. Otherwise the click
  // is dropped silently.
  if (!GridLineOpen(e_) && e_.LineAngle != kLineAngleFree && !e_.LineInput.empty() &&
      !NumberInBox(e_.LineInput, in.Spacing))
    return;
  const double s = PlanTransformOf(e_, v).Scale * 1000;
  // Pixels are divided by Scale × 1000. For example, 2000 px at Scale 0.5 gives 2000/500 = 4.0.
  in.ImageW = static_cast<float>((v.ImageWidth > 0 ? v.ImageWidth : v.BitmapWidth) / s);
  in.ImageH = static_cast<float>((v.ImageHeight > 0 ? v.ImageHeight : v.BitmapHeight) / s);
  in.ImageName = e_.CurUnderlayName.empty() ? e_.UnderlayName : e_.CurUnderlayName;
  in.Number = e_.GridNumberText;
  double extend = 0;
  // ExtendMm is set only when the text parses. Otherwise it keeps the value CfGridClickIn gives
  // it.
  if (TryTextToReal(e_.GridExtendText, extend)) in.ExtendMm = static_cast<float>(extend);
  switch (vorb::ClickGridLine(geo_, e_, in)) {
    case CfGridClick::Refused:
      QApplication::beep();
      break;
    // The anchor and rubber end jump to the first end of the last entry in CfCurGridLines, so the
    // next move stretches from there.
    case CfGridClick::Opened: {
      const CfCoreLineRec& g = e_.CfCurGridLines.back();
      const QPoint at = PixelOfPlan({g.X1(), g.Y1()});
      e_.LineAnchorX = e_.LineRubberEndX = at.x();
      e_.LineAnchorY = e_.LineRubberEndY = at.y();
      break;
    }
    case CfGridClick::Completed:
      RefreshGridLineNumbering();
      break;
  }
  PaintBox1->update();
}

// Crossings are rebuilt on every call. On a snap, x and y are replaced by the snapped pixel and
// true is returned; otherwise they are left unchanged.
bool TComplexFormula::SnapToGridIntersection(int& x, int& y) {
  if (PaintBox1->View().UnderlayScale == 0) return false;
  // The crossings of the grid lines the underlay brought with it.
  vorb::BuildGridIntersections(e_);
  if (!vorb::SnapToGridIntersection(e_, PlanPointAt(x, y))) return false;
  const QPoint at = PixelOfPlan({e_.GridSnapX, e_.GridSnapY});
  x = at.x(), y = at.y();
  return true;
}

// Turns the grid lines into core lines, then refreshes the core-line counts and the plan.
void TComplexFormula::BitBtn58Click() {
  ConvertGridLinesToCoreLines(e_);
  ShowCoreLineCounts();
  PaintBox1->update();
}

}  // namespace vorb
