// The reference line and scale of an underlay, its tilt and size adjustment.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <system_error>

#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/FileInOut.h"
#include "shell/Global.h"
#include "takeoff/draw/CfUnderlayMarks.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/location/CfUnderlayChoice.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/location/CfUnderlayScale.h"

namespace vorb {

namespace {

constexpr const char* kAskTilt = "壁紙の傾きを調整しますか？";
constexpr const char* kTypeLength = "終点横の赤い入力欄に描画線の実長を入力（単位＝ｍ）して[ENTER]を押します。";
constexpr const char* kNoLength = "上記L1=欄に今設定した最初のLine長さを単位（ｍ）を入力して[ENTER]を押します。";
constexpr const char* kLengthNotPositive = "実長には0より大きい値を入力して下さい。";
constexpr const char* kLineTooShort = "基準線の長さが0です。基準線を引き直して下さい。";
constexpr const char* kAskGridLines =
    "通り芯作成（お薦め）へ作業を進みますか？\r\n作成終了時は□通り芯のチェックをはずして下さい。";
constexpr const char* kPointsInLine = "調整点aとb（AとB）はx、yとも異なる位置に指定して下さい。";
constexpr const char* kAdjusted = "AJ-";

}  // namespace

// The calibration's and the size adjustment's controls, and the Enter of
// the length box while the shown underlay has no scale.
struct TComplexFormula::ScaleUi : QObject {
  // Parenting to the window lets Qt delete this object with it, and win gives the key filter its
  // way back to the form's state and methods.
  explicit ScaleUi(TComplexFormula* w) : QObject(w), win(w) {}
  TComplexFormula* win;
  QFrame* Panel39 = nullptr;   // the floating length box
  QLabel* Label4 = nullptr;    // 縮尺m / X*Y
  QCheckBox* CheckBox88 = nullptr;
  QPushButton* BitBtn49 = nullptr;
  vorb::RadioGroup* RadioGroup4 = nullptr;  // ﾒｲﾝ ｻﾌﾞ
  // Where the line input stood in the header while it is in Panel39.
  QBoxLayout* HomeRow = nullptr;
  // HomeRow is non-null exactly while Edit4 sits in Panel39; together with HomeIndex it lets
  // ShowLengthBox put the edit back into the same slot of the same header row.
  int HomeIndex = -1;
  // The file the held underlay bitmap was read from or written as.
  std::string BitmapName;

  // Installed on Edit4. Only Return or Enter is taken, and only while an underlay is shown whose
  // scale is still 0; the press then runs RegisterUnderlayByScale and returning true keeps the
  // edit from handling it. Every other event, and Enter once a scale exists, passes on (false) to
  // the edit's normal handling.
  bool eventFilter(QObject*, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(ev)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (!win->e_.UnderlayShown || win->e_.UnderlayScale != 0) return false;
    win->RegisterUnderlayByScale();
    return true;
  }
};

// Creates scaleUi_, which ShowLengthBox, the click handlers and the adjustment steps all
// dereference without a check, so this has to run before any of them. Panel83 goes in just before
// the last item of LeftToolsLayout: with five items it lands at index 4.
void TComplexFormula::BuildScaleControls(QWidget* host) {
  scaleUi_ = new ScaleUi(this);
  ScaleUi& u = *scaleUi_;
  auto* panel83 = new QFrame(host);
  panel83->setObjectName("Panel83");
  auto* rows = new QVBoxLayout(panel83);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  auto* row = new QHBoxLayout;
  u.CheckBox88 = new QCheckBox(Q("壁紙Ad"), panel83);
  u.CheckBox88->setObjectName("CheckBox88");
  u.BitBtn49 = new QPushButton(Q("壁紙Adj実行"), panel83);
  u.BitBtn49->setObjectName("BitBtn49");
  u.BitBtn49->setEnabled(false);
  row->addWidget(u.CheckBox88);
  row->addWidget(u.BitBtn49, 1);
  rows->addLayout(row);
  // The adjusted image becomes a main underlay or a sub underlay of the
  // current one's main.
  u.RadioGroup4 = new vorb::RadioGroup("RadioGroup4", {}, panel83);
  // A widget that already has a layout keeps it when another is set, so the group's own layout is
  // deleted first to lay the two items out in a row.
  delete u.RadioGroup4->layout();
  (new QHBoxLayout(u.RadioGroup4))->setContentsMargins(4, 0, 4, 0);
  u.RadioGroup4->SetItems({Q("ﾒｲﾝ"), Q("ｻﾌﾞ")});
  u.RadioGroup4->SetItemIndex(0);
  rows->addWidget(u.RadioGroup4);
  LeftToolsLayout->insertWidget(LeftToolsLayout->count() - 1, panel83);

  // The floating length box stands on the plan beside the end of the
  // reference line while its real length is awaited.
  u.Panel39 = new QFrame(PaintBox1);
  u.Panel39->setObjectName("Panel39");
  u.Panel39->setStyleSheet("QFrame#Panel39 { background: #ff0000; }");
  auto* box = new QHBoxLayout(u.Panel39);
  box->setContentsMargins(2, 2, 2, 2);
  box->setSpacing(2);
  u.Label4 = new QLabel(Q(e_.ScaleCaption), u.Panel39);
  u.Label4->setObjectName("Label4");
  u.Label4->setStyleSheet("color: white; font-weight: bold");
  box->addWidget(u.Label4);
  u.Panel39->hide();
  roomUi_->Edit4->installEventFilter(&u);

  // Another underlay chosen: a calibration or adjustment under way ends.
  connect(ComboBox5, qOverload<int>(&QComboBox::activated), this, [this] {
    e_.LengthBoxTag = 0;
    ShowLengthBox(false);
    e_.LineAnchorX = e_.LineAnchorY = 0;
    e_.TiltAdjustStep = 0;
    e_.UnderlayAdjustClicks = 0;
    scaleUi_->CheckBox88->setChecked(false);
    scaleUi_->BitBtn49->setEnabled(false);
    PaintBox1->update();
  });
  connect(u.CheckBox88, &QCheckBox::clicked, this, [this] { CheckBox88Click(); });
  connect(u.BitBtn49, &QPushButton::clicked, this, [this] { BitBtn49Click(); });
}

// Moves Edit4 between its header row and the red box. HomeRow guards both ways, so a second show
// does not search again and a hide with nothing moved leaves the layouts alone. When Edit4 is in
// no header layout, the show returns before the style, size and position are applied and the box
// stays hidden.
void TComplexFormula::ShowLengthBox(bool show) {
  ScaleUi& u = *scaleUi_;
  QLineEdit* edit = roomUi_->Edit4;
  auto* box = static_cast<QBoxLayout*>(u.Panel39->layout());
  u.Label4->setText(Q(e_.ScaleCaption));
  if (show && !u.HomeRow) {
    // The header's line input moves into the box.
    for (QBoxLayout* l : HeaderPanel->findChildren<QBoxLayout*>())
      if (l->indexOf(edit) >= 0) {
        u.HomeRow = l;
        u.HomeIndex = l->indexOf(edit);
        l->removeWidget(edit);
      }
    if (!u.HomeRow) return;
    box->addWidget(edit);
  } else if (!show && u.HomeRow) {
    box->removeWidget(edit);
    // addWidget reparented the edit into Panel39 and removeWidget does not undo that, so it is
    // handed back to its row's widget (HeaderPanel if the row has none). setParent hides a widget,
    // hence the show().
    edit->setParent(u.HomeRow->parentWidget() ? u.HomeRow->parentWidget() : HeaderPanel);
    u.HomeRow->insertWidget(u.HomeIndex, edit);
    edit->show();
    u.HomeRow = nullptr;
  }
  edit->setStyleSheet(show ? "QLineEdit { background: #ffe0e0; }" : QString());
  if (show) {
    // Label width plus a fixed 98 px for the edit, margins and spacing: a label of 60 px gives a
    // 158 px box.
    u.Panel39->setFixedWidth(u.Label4->sizeHint().width() + 90 + 8);
    u.Panel39->adjustSize();
    // The box sits 10 px right of and 10 px above the line's end: an end at (200, 150) puts its
    // corner at (210, 140).
    u.Panel39->move(e_.LineRubberEndX + 10, e_.LineRubberEndY - 10);
    u.Panel39->show();
    u.Panel39->raise();
    edit->show();
  } else {
    u.Panel39->hide();
  }
}

// Only x follows the mouse; y stays on the anchor, so the rubber band is always horizontal.
// Nothing moves before the first click (anchor X not above 0) or once the length box is open
// (LengthBoxTag set).
void TComplexFormula::TrackReferenceLine(Qt::KeyboardModifiers, int x, int) {
  if (e_.LineAnchorX <= 0 || e_.LengthBoxTag != 0) return;
  e_.LineRubberEndX = x;
  e_.LineRubberEndY = e_.LineAnchorY;
  PaintBox1->update();
}

// An anchor X of 0 means no line has been started, so the click sets the anchor and collapses the
// end onto it. The next click fixes the end by LineAngle: 0 horizontal, 1 vertical, 2 free, any
// other value keeps the last rubber-band end.
void TComplexFormula::ClickReferenceLine(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  if (e_.LineAnchorX == 0) {
    e_.LineAnchorX = x;
    e_.LineAnchorY = y;
    e_.LineRubberEndX = x;
    e_.LineRubberEndY = y;
    PaintBox1->update();
    return;
  }
  switch (e_.LineAngle) {
    case 0: e_.LineRubberEndX = x, e_.LineRubberEndY = e_.LineAnchorY; break;
    case 1: e_.LineRubberEndX = e_.LineAnchorX, e_.LineRubberEndY = y; break;
    case 2: e_.LineRubberEndX = x, e_.LineRubberEndY = y; break;
    default: break;  // R: the last rubber-band end stays
  }
  PaintBox1->update();
  QLineEdit* edit = roomUi_->Edit4;
  // Yes starts the tilt at step 1 with the adjust clicks reset and no length box. No opens the box
  // with tag 1, which freezes TrackReferenceLine until the length is entered.
  if (UI().Ask(MsgKind::Confirmation, kAskTilt, Buttons::YesNo, Answer::No, false) == Answer::Yes) {
    e_.UnderlayAdjustClicks = 0;
    e_.TiltAdjustStep = 1;
    edit->setFocus();
    return;
  }
  e_.ScaleCaption = "縮尺m";
  e_.LengthBoxTag = 1;
  ShowLengthBox(true);
  ShowMessage(kTypeLength);
  edit->clear();
  edit->setFocus();
}

// Returns -1 when the input is refused, after showing why and selecting the text for retyping.
// Otherwise it returns 0 when StoreUnderlayScale succeeds and 1 when it reports false;
// RegisterUnderlayByScale takes 1 as the cue to register the underlay as new.
int TComplexFormula::ScaleFromReferenceLine() {
  QLineEdit* edit = roomUi_->Edit4;
  const std::string text = S(edit->text());
  const auto refuse = [edit](const std::string& message) {
    ShowMessage(message);
    edit->setFocus();
    edit->selectAll();
    return -1;
  };
  // Checked in order: empty text, text that is not a number, a line of no pixels, then a length
  // ScaleFromLine rejects, which is reported as not positive.
  if (text.empty()) return refuse(kNoLength);
  double metres = 0;
  if (!TryTextToReal(text, metres)) return refuse(NotRealMessage(text));
  const int32_t pixels = ReferenceLinePixels({e_.LineAnchorX, e_.LineAnchorY}, {e_.LineRubberEndX, e_.LineRubberEndY});
  if (pixels <= 0) return refuse(kLineTooShort);
  CfPlanView& v = PaintBox1->View();
  const std::optional<float> scale = ScaleFromLine(pixels, metres, v.WholeImage, v.BitmapWidth, v.ImageWidth);
  if (!scale) return refuse(kLengthNotPositive);
  // The scale goes to the view's base and current scale and to the editor at once, so drawing and
  // storing agree.
  v.UnderlayBaseScale = v.UnderlayScale = e_.UnderlayScale = *scale;
  e_.ScaleCaption = "X*Y";
  scaleUi_->Label4->setText(Q(e_.ScaleCaption));
  return StoreUnderlayScale(d_, e_, e_.UnderlayName, *scale) ? 0 : 1;
}

void TComplexFormula::RegisterUnderlayByScale() {
  // The floor for a new registration is worked out from the records and floor list as they stand
  // before the scale is stored.
  const int32_t floor = NewUnderlayFloor(d_.CfUnderlays, ComboBox1->count());
  const int result = ScaleFromReferenceLine();
  if (result < 0) return;
  // The reference line is drawn: the plan's pointer goes back to the tools.
  e_.TiltLineInput = false;
  if (result == 1) {
    GlobalState& g = G();
    g.CurFloor = floor;
    // The floor list row is FloorCount minus the floor: with FloorCount 5 and floor 2, row 3 is
    // selected. A row outside the list leaves the selection unchanged.
    const int row = g.FloorCount - floor;
    if (row >= 0 && row < ComboBox1->count()) ComboBox1->setCurrentIndex(row);
    e_.FloorBoxText = S(ComboBox1->currentText());
    double slab = 0;
    // A slab thickness that does not parse becomes 0.15.
    if (!TryTextToReal(roomUi_->Edit30->text().toStdString(), slab)) slab = 0.15;
    e_.CurUnderlayIndex = RegisterUnderlay(d_, e_.UnderlayName, e_.UnderlayScale, floor, static_cast<float>(slab));
    const int item = ComboBox5->currentIndex();
    // The leading "*" marks the entry as registered; UnderlayChoices is kept in step with the
    // combo's text.
    ComboBox5->setItemText(item, Q("*" + e_.UnderlayName));
    if (item >= 0 && static_cast<size_t>(item) < e_.UnderlayChoices.size())
      e_.UnderlayChoices[static_cast<size_t>(item)] = "*" + e_.UnderlayName;
    e_.LengthBoxTag = 0;
    ShowLengthBox(false);
    e_.LineAnchorX = e_.LineAnchorY = e_.LineRubberEndX = e_.LineRubberEndY = 0;
    e_.UnderlayAdjustClicks = 0;
    PaintBox1->update();
  }
  RadioGroup27->setEnabled(currentPage_ != 4);
  // A negative HeaderEditField is what makes FinishScaleCalibration run its body.
  e_.HeaderEditField = -2;
  ShowUnderlayInitialAttributes();
  FinishScaleCalibration();
}

// The body runs once per calibration: HeaderEditField is set to 1 first, so a second call only
// repaints. When RadioGroup27 is on item 0, the field then becomes 4 and MeasureRefLine -1.
void TComplexFormula::FinishScaleCalibration() {
  if (e_.HeaderEditField < 0) {
    e_.HeaderEditField = 1;
    auto* axis = findChild<QCheckBox*>("CheckBox86");
    // click() is used rather than setChecked so the axis box's clicked handlers run as if the user
    // ticked it.
    if (UI().Ask(MsgKind::Confirmation, kAskGridLines, Buttons::YesNo, Answer::Yes, false) == Answer::Yes && axis &&
        !axis->isChecked())
      axis->click();
    // An image calibrated again keeps its one core-line set.
    TakeCoreLineSet(d_, e_, e_.UnderlayName, e_.UnderlayScale);
    e_.LengthBoxTag = 0;
    ShowLengthBox(false);
    e_.LineAnchorX = e_.LineAnchorY = e_.LineRubberEndX = e_.LineRubberEndY = 0;
    e_.UnderlayAdjustClicks = 0;
    QLineEdit* edit = roomUi_->Edit4;
    edit->clear();
    edit->setFocus();
    RadioGroup27->setEnabled(currentPage_ != 4);
    const bool on = RadioGroup27->ItemIndex() == 0;
    if (on || (axis && axis->isChecked())) e_.MeasureRefLine = -1;
    if (on) e_.HeaderEditField = 4;
    ShowCoreLineCounts();
  }
  PaintBox1->update();
  if (PaintBox2) PaintBox2->update();
}

// TiltGuideOfEditor works from the editor state and the plan's size. The blue line's ends are
// stored only when the guide has one, and the foot mark only from step 2 on.
void TComplexFormula::PaintTiltGuide() {
  const CfTiltGuide g = TiltGuideOfEditor(e_, PaintBox1->size());
  if (g.Blue) {
    e_.PressPointX = g.BlueFrom.x;
    e_.PressPointY = g.BlueFrom.y;
    e_.BlueLineEndX = g.BlueTo.x;
    e_.BlueLineEndY = g.BlueTo.y;
  }
  if (e_.TiltAdjustStep >= 2) {
    e_.FootMarkX = g.BluePoint.x;
    e_.FootMarkY = g.BluePoint.y;
  }
  PaintBox1->update();
}

// UnderlayAdjustClicks, from 1 to 4, chooses the pair this click fills: anchor, rubber end, foot
// mark, then press point. Any other count ignores the click.
void TComplexFormula::StoreAdjustPoint(Qt::KeyboardModifiers, int x, int y) {
  int32_t* points[4][2] = {{&e_.LineAnchorX, &e_.LineAnchorY},
                           {&e_.LineRubberEndX, &e_.LineRubberEndY},
                           {&e_.FootMarkX, &e_.FootMarkY},
                           {&e_.PressPointX, &e_.PressPointY}};
  const int k = e_.UnderlayAdjustClicks;
  if (k < 1 || k > 4) return;
  *points[k - 1][0] = x;
  *points[k - 1][1] = y;
  PaintBox1->update();
}

// The held bitmap is reused when either stored name matches the shown underlay. Otherwise the name
// must pass PlainFolderName before it is read from the work folder; the image is kept as RGB32,
// Image2 restarts at the origin as a copy, and the width and height are refreshed.
bool TComplexFormula::HoldUnderlayBitmap() {
  ScaleUi& u = *scaleUi_;
  CfPlanView& v = PaintBox1->View();
  const std::string name = e_.UnderlayName;
  if (!v.UnderlayBitmap.isNull() && (u.BitmapName == name || v.UnderlayPictureName == name)) return true;
  if (!PlainFolderName(name)) {
    ShowError("壁紙のファイル名「" + name + "」は使用できません。");
    return false;
  }
  QImageReader reader(QString::fromStdString((d_.WorkFolder / PathOf(name)).string()));
  QImage image = reader.read();
  if (image.isNull()) {
    ShowError("壁紙ファイル「" + name + "」を読み込めません。");
    return false;
  }
  v.UnderlayBitmap = image.convertToFormat(QImage::Format_RGB32);
  v.Image2 = v.UnderlayBitmap;
  v.Image2Left = v.Image2Top = 0;
  v.BitmapWidth = v.UnderlayBitmap.width();
  v.BitmapHeight = v.UnderlayBitmap.height();
  u.BitmapName = name;
  v.UnderlayPictureName = name;
  return true;
}

// On a failed load the tilt step is cleared. The turn is about the anchor by the angle from the
// anchor, the end and the foot mark, with the progress bar sized to the bitmap's rows. Only Image2
// changes; UnderlayBitmap keeps the unturned picture until CommitUnderlayStretch.
void TComplexFormula::RotateUnderlayImage() {
  if (!HoldUnderlayBitmap()) {
    e_.TiltAdjustStep = 0;
    return;
  }
  CfPlanView& v = PaintBox1->View();
  const double angle = TiltAngleOf({e_.LineAnchorX, e_.LineAnchorY}, {e_.LineRubberEndX, e_.LineRubberEndY},
                                   {e_.FootMarkX, e_.FootMarkY});
  // The turn runs row by row under the progress bar.
  RecalcRoomsProgressLayout(v.UnderlayBitmap.height());
  v.Image2 = ImageOfPixels(TurnPixels(PixelsOfImage(v.UnderlayBitmap), {e_.LineAnchorX, e_.LineAnchorY}, angle,
                                      [this](int rows) { ProgressBar2->setValue(rows); }));
  EndProgress();
  v.Image2Left = v.Image2Top = 0;
  e_.TiltAdjustStep = 0;
  scaleUi_->BitBtn49->setEnabled(false);
  // After the turn the size adjustment is armed at its first point, except when the underlay has
  // no scale yet: then the adjustment box is unticked and no clicks are taken.
  e_.UnderlayAdjustClicks = 1;
  if (e_.UnderlayScale == 0) {
    scaleUi_->CheckBox88->setChecked(false);
    e_.UnderlayAdjustClicks = 0;
  }
  PaintBox1->update();
}

// StretchOfPoints gives no value for the four points when the stretch cannot be worked out; the
// clicks restart at 1 so all four are taken again. Otherwise the preview is the bitmap scaled to
// the stretch with a 1 px red frame, placed at the stretch's corner, and BitBtn49 is enabled to
// commit it.
void TComplexFormula::PreviewUnderlayStretch() {
  if (!HoldUnderlayBitmap()) return;
  CfPlanView& v = PaintBox1->View();
  const std::optional<CfStretch> st =
      StretchOfPoints({e_.LineAnchorX, e_.LineAnchorY}, {e_.LineRubberEndX, e_.LineRubberEndY},
                      {e_.FootMarkX, e_.FootMarkY}, {e_.PressPointX, e_.PressPointY}, v.UnderlayBitmap.width(),
                      v.UnderlayBitmap.height(), v.Image2Left, v.Image2Top);
  if (!st) {
    // The points are taken again from the first.
    ShowMessage(kPointsInLine);
    e_.UnderlayAdjustClicks = 1;
    PaintBox1->update();
    return;
  }
  QImage picture = v.UnderlayBitmap.scaled(st->Width, st->Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  {
    QPainter p(&picture);
    SetPlanPen(p, cfplan::Red);
    p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
  }
  v.Image2 = picture;
  v.Image2Left = st->Left;
  v.Image2Top = st->Top;
  scaleUi_->BitBtn49->setEnabled(true);
  roomUi_->Edit4->setFocus();
  PaintBox1->update();
}

// The new bitmap is the plan box's size on white with Image2 drawn at its offset, so any part of
// the preview beyond the box is cut off.
void TComplexFormula::CommitUnderlayStretch() {
  CfPlanView& v = PaintBox1->View();
  ScrollBox1->horizontalScrollBar()->setValue(0);
  ScrollBox1->verticalScrollBar()->setValue(0);
  QImage bitmap(PaintBox1->size(), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  {
    QPainter p(&bitmap);
    p.drawImage(QPoint(v.Image2Left, v.Image2Top), v.Image2);
  }
  // The kept image passes once through JPEG compression.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bitmap.save(&buffer, "JPG", 90);
  QImage kept;
  // The JPEG round trip at quality 90 makes the held picture match what will be written; if
  // decoding fails the uncompressed bitmap is kept instead.
  if (!kept.loadFromData(bytes, "JPG")) kept = bitmap;
  v.UnderlayBitmap = kept.convertToFormat(QImage::Format_RGB32);
  v.Image2 = v.UnderlayBitmap;
  v.Image2Left = v.Image2Top = 0;
  v.BitmapWidth = v.UnderlayBitmap.width();
  v.BitmapHeight = v.UnderlayBitmap.height();
}

// The name needs a dot that is not its first character: "a.jpg" passes, ".jpg" and "a" are
// refused. The file is written as "<target>.tmp" and renamed into place, and the temporary file is
// removed on any failure, so a half-written target never exists and nothing is registered.
// RadioGroup4 not on item 1 adopts the image as a main underlay.
bool TComplexFormula::ExportUnderlayToJpeg(const std::string& name, bool roomsFollow) {
  ScaleUi& u = *scaleUi_;
  CfPlanView& v = PaintBox1->View();
  const size_t dot = name.find('.');
  if (!PlainFolderName(name) || dot == std::string::npos || dot == 0) {
    ShowError("壁紙のファイル名「" + name + "」は使用できません。");
    return false;
  }
  if (v.UnderlayBitmap.isNull() && !HoldUnderlayBitmap()) return false;
  const std::string file = AdjustedJpegName(name);
  const fs::path target = d_.WorkFolder / PathOf(file);
  fs::path temp = target;
  temp += ".tmp";
  // Written whole under a temporary name first; the underlay is registered
  // only once the file is in place.
  std::error_code ec;
  const bool written = v.UnderlayBitmap.save(QString::fromStdString(temp.string()), "JPG", 90);
  if (written) fs::rename(temp, target, ec);
  if (!written || ec) {
    fs::remove(temp, ec);
    ShowError("壁紙ファイル「" + file + "」を書き込めません。");
    return false;
  }
  const std::string shown = e_.UnderlayName;
  const CfAdoptResult r = AdoptAdjustedUnderlay(d_, e_, name, shown, u.RadioGroup4->ItemIndex() != 1, e_.UnderlayScale, roomsFollow);
  u.BitmapName = r.Name;
  v.UnderlayPictureName = r.Name;
  FillUnderlayList();
  // The combo entry is matched with its "*" mark stripped. setCurrentIndex does not emit
  // activated, so ComboBox5Change is called here to load the new choice.
  for (int i = 0; i < ComboBox5->count(); ++i) {
    std::string item = S(ComboBox5->itemText(i));
    if (CfStarts(item, "*")) item = item.substr(1);
    if (item != r.Name) continue;
    ComboBox5->setCurrentIndex(i);
    ComboBox5Change(i);
    break;
  }
  PaintBox1->update();
  return true;
}

// Unticking ends the adjustment. Ticking turns the grid lines and CheckBox28 off, disables
// CheckBox28 and clears every line and step. Yes to the tilt question starts the tilt line input
// with the box left ticked; No arms the size adjustment, and a No to the size question then
// unticks the box and enables CheckBox28 again.
void TComplexFormula::CheckBox88Click() {
  ScaleUi& u = *scaleUi_;
  auto* whole = findChild<QCheckBox*>("CheckBox28");
  if (!u.CheckBox88->isChecked()) {
    EndUnderlayAdjustment();
    return;
  }
  // The adjustment works on the picture at its own size, without the grid
  // lines, and starts from no line drawn.
  SetCheck(CheckBox86, false);
  if (whole) {
    SetCheck(whole, false);
    whole->setEnabled(false);
  }
  e_.UnderlayAdjustClicks = 0;
  e_.LengthBoxTag = 0;
  ShowLengthBox(false);
  e_.LineAnchorX = e_.LineAnchorY = 0;
  e_.LineRubberEndX = e_.LineRubberEndY = 0;
  e_.TiltAdjustStep = 0;
  PaintBox1->update();
  if (UI().Ask(MsgKind::Confirmation, kAskTilt, Buttons::YesNo, Answer::No, false) == Answer::Yes) {
    e_.TiltLineInput = true;
    ShowMessage("傾き基準線を引いてください。線分始点でクリックし、その後マウスを線分終点まで移動（赤い軌跡線が表示されます）しクリックします。");
    return;
  }
  // No tilt: the size adjustment is armed, unless the scale's reference
  // line is still to be drawn.
  if (!e_.TiltLineInput)
    e_.UnderlayAdjustClicks = 1;
  else
    SetCheck(u.CheckBox88, false);
  if (UI().Ask(MsgKind::Confirmation,
               "次に壁紙のサイズ調整を行いますか？\r\nはい(Y)で2点を指定し調整を行います。いいえ(N)で壁紙Adj（調整）を終了します",
               Buttons::YesNo, Answer::No, false) != Answer::Yes) {
    SetCheck(u.CheckBox88, false);
    if (whole) whole->setEnabled(true);
  }
  PaintBox1->update();
}

// Restoring Image2 from the held bitmap discards any turn or stretch preview not yet committed.
void TComplexFormula::EndUnderlayAdjustment() {
  ScaleUi& u = *scaleUi_;
  CfPlanView& v = PaintBox1->View();
  if (!v.UnderlayBitmap.isNull()) {
    v.Image2 = v.UnderlayBitmap;
    v.Image2Left = v.Image2Top = 0;
  }
  u.BitBtn49->setEnabled(false);
  e_.UnderlayAdjustClicks = 0;
  e_.TiltAdjustStep = 0;
  if (auto* whole = findChild<QCheckBox*>("CheckBox28")) SetCheck(whole, false);
  if (e_.UnderlayScale != 0) {
    // The underlay keeps its scale: no line is being drawn.
    e_.TiltLineInput = false;
    e_.LengthBoxTag = 0;
    ShowLengthBox(false);
    e_.LineAnchorX = e_.LineAnchorY = 0;
  } else {
    // Without a scale its reference line is still to be drawn.
    e_.TiltLineInput = true;
  }
  PaintBox1->update();
}

void TComplexFormula::BitBtn49Click() {
  ScaleUi& u = *scaleUi_;
  Label81->setStyleSheet("color: #ff0000");
  Label81->setText(Q("調整壁紙作成中・・・"));
  Label81->repaint();
  CommitUnderlayStretch();
  const std::string name = e_.UnderlayName;
  // The 3-character "AJ-" prefix is stripped, so adjusting "AJ-a.jpg" again writes "AJ-a.jpg"
  // rather than "AJ-AJ-a.jpg".
  const std::string source = CfStarts(name, kAdjusted) ? name.substr(3) : name;
  // The source image goes only once its adjusted copy is written, and
  // stays while a record (rooms drawn on it) still names it.
  if (ExportUnderlayToJpeg(kAdjusted + source) && d_.Condition.DropOriginal && PlainUnderlayName(source) &&
      FindUnderlayRecord(d_.CfUnderlays, source) < 0) {
    // The source image file is removed only after a successful export, with DropOriginal set, a
    // plain name and no underlay record naming it; the list is then rebuilt and the adjusted image
    // chosen again without a case check.
    if (const std::optional<fs::path> file = UnderlayImageFile(d_.WorkFolder, source)) {
      std::error_code ec;
      fs::remove(*file, ec);
    }
    FillUnderlayList();
    for (int i = 0; i < ComboBox5->count(); ++i)
      if (SameNameNoCase(ShownUnderlayName(S(ComboBox5->itemText(i))), e_.UnderlayName)) {
        ComboBox5->setCurrentIndex(i);
        e_.UnderlayChoice = i;
        break;
      }
  }
  // Label81 turns green whether or not the export succeeded; the adjustment box is unticked and
  // CheckBox28 enabled again in either case.
  Label81->setStyleSheet("color: #008000");
  SetCheck(u.CheckBox88, false);
  if (auto* whole = findChild<QCheckBox*>("CheckBox28")) whole->setEnabled(true);
  u.BitBtn49->setEnabled(false);
  PaintBox1->update();
}

}  // namespace vorb
