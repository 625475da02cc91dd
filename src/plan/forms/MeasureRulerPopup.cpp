/*
 * Lays a measuring ruler over the plan view as two child widgets of the host: a header strip with
 * a value box, and the ruler box, which is painted from pic_. Open places both and records SubMode
 * and RefLineFlag. Rebuild reads those values and the panel's boxes, through ChooseRuler, into
 * pic_. Track and Commit then write picked or typed values back into the panel (p_) and call
 * whichever Hooks are set; each hook is checked before use, so any can be left empty.
 */
#include "plan/forms/MeasureRulerPopup.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "common/UserIO.h"

namespace vorb {

namespace {

// An empty box gives no centre. Text that atol cannot read gives 0, and "12.7" gives 12.
std::optional<int32_t> Centre(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return static_cast<int32_t>(std::atol(text.c_str()));
}

// The whole string must be taken by strtod: "1e3" passes, while "5x" and "" fail.
bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

}  // namespace

MeasureRulerPopup::MeasureRulerPopup(QWidget* host, MemberPanelInput& panel) : QObject(host), p_(panel), host_(host) {
  header_ = new QWidget(host);
  header_->setObjectName(QStringLiteral("Panel95"));
  header_->setAutoFillBackground(true);
  auto* rows = new QVBoxLayout(header_);
  rows->setContentsMargins(1, 0, 1, 0);
  rows->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setSpacing(1);
  label29_ = new QLabel(QStringLiteral("Len["), header_);
  label29_->setObjectName(QStringLiteral("Label29"));
  edit19_ = new QLineEdit(header_);
  edit19_->setObjectName(QStringLiteral("Edit19"));
  edit19_->setAccessibleName(QStringLiteral("Len["));
  label29_->setBuddy(edit19_);
  auto* close = new QLabel(QStringLiteral("]"), header_);
  close->setObjectName(QStringLiteral("Label32"));
  half_ = new QCheckBox(QStringLiteral("Half目盛ﾒﾓﾘ表示"), header_);
  half_->setObjectName(QStringLiteral("CheckBox21"));
  top->addWidget(label29_);
  top->addWidget(edit19_, 1);
  top->addWidget(close);
  rows->addLayout(top);
  rows->addWidget(half_);
  auto* steps = new QHBoxLayout;
  minus_ = new QPushButton(QStringLiteral("－<<"), header_);
  minus_->setObjectName(QStringLiteral("BitBtn7"));
  plus_ = new QPushButton(QStringLiteral(">>＋"), header_);
  plus_->setObjectName(QStringLiteral("BitBtn11"));
  // The Tag property is what Step sets to 1 while the step hook runs.
  for (QPushButton* b : {minus_, plus_}) {
    b->setAutoDefault(false);
    b->setProperty("Tag", 0);
    steps->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, b] { Step(b); });
  }
  rows->addLayout(steps);
  box_ = new QWidget(host);
  box_->setObjectName(QStringLiteral("PaintBox13"));
  box_->setMouseTracking(true);
  // The box's paint and mouse events and Enter in Edit19 are all handled in eventFilter.
  box_->installEventFilter(this);
  edit19_->installEventFilter(this);
  connect(half_, &QCheckBox::toggled, this, [this] { Rebuild(); });
  header_->hide();
  box_->hide();
}

bool MeasureRulerPopup::IsOpen() const { return box_->isVisible(); }

void MeasureRulerPopup::Open(int32_t x, int32_t y, int32_t subMode, bool refLineFlag, bool provisionalWall,
                             int32_t scrollX, int32_t scrollY) {
  SubMode = subMode;
  RefLineFlag = refLineFlag;
  // The grid of x and y points is chosen by the same ChooseRuler call that Rebuild makes, so the
  // box size matches the face that gets drawn.
  p_.Label3.clear();
  // The grid of x and y values needs the large box whatever the direction.
  const bool grid = ChooseRuler(p_.FaceMode, subMode, refLineFlag, p_.Check9, p_.Direction).Grid;
  const RulerPlacement r = PlaceRulerPopup(x, y, p_.Direction == 0 || grid, scrollX, scrollY, host_->width(),
                                           host_->height(), provisionalWall);
  box_->setGeometry(r.Left, r.Top, r.Width, r.Height);
  minus_->setVisible(r.StepButtons);
  plus_->setVisible(r.StepButtons);
  // The header strip keeps the ruler's left and width, grown where its
  // captions need more, and sits right above the ruler.
  header_->adjustSize();
  const QSize need = header_->sizeHint();
  const int w = std::max(r.Width, need.width()), h = std::max(r.HeaderHeight, need.height());
  // The header is kept inside the host. For example, a host 800 wide, a header 300 wide and a
  // ruler left of 600 put the header at 500. The top is clamped to 0 when the ruler sits too near
  // the top edge.
  const int left = std::clamp(r.Left, 0, std::max(0, host_->width() - w));
  header_->setGeometry(left, std::max(0, r.Top - h - 1), w, h);
  minus_->setProperty("Tag", 0);
  plus_->setProperty("Tag", 0);
  header_->show();
  box_->show();
  // Raising both widgets puts them above the plan's other child widgets.
  header_->raise();
  box_->raise();
  Rebuild();
  edit19_->setFocus();
}

void MeasureRulerPopup::Close() {
  header_->hide();
  box_->hide();
}

void MeasureRulerPopup::Rebuild() {
  const RulerChoice choice = ChooseRuler(p_.FaceMode, SubMode, RefLineFlag, p_.Check9, p_.Direction);
  pic_ = {};
  pic_.Grid = choice.Grid;
  pic_.Width = box_->width();
  pic_.Height = box_->height();
  pic_.HalfShown = half_->isChecked();
  if (choice.Grid) {
    XYRulerMarks(pic_.Width, pic_.Height, Centre(p_.Edit8), Centre(p_.Edit9), p_.MoveUnit, pic_.Marks, pic_.Points);
    // Commit chooses how to read Edit19 by the '*' in this caption, so the caption and the edit's
    // text are set together.
    label29_->setText(QStringLiteral("x*y["));
    edit19_->setText(QString::fromStdString(p_.Edit8 + "*" + p_.Edit9));
  } else {
    // CentreBox picks which panel box centres the length marks. Edit19 still shows Edit5.
    const std::string& c = choice.CentreBox == 8 ? p_.Edit8 : choice.CentreBox == 9 ? p_.Edit9 : p_.Edit5;
    pic_.Marks = LengthRulerMarks(pic_.Width, pic_.Height, Centre(c), p_.MoveUnit);
    label29_->setText(QStringLiteral("Len["));
    edit19_->setText(QString::fromStdString(p_.Edit5));
  }
  box_->update();
}

void MeasureRulerPopup::Track(int32_t x, int32_t y) {
  const int32_t hit = pic_.Grid ? HitGridPoint(pic_.Marks, pic_.Points, x, y, pic_.HalfShown) : HitLengthMark(pic_.Marks, y);
  if (hit < 0) return;
  // While a mark is highlighted, reaching a different mark only clears the highlight, and the same
  // mark does nothing. A value is picked only on the next move after that, so values are not
  // written on every pixel of movement.
  if (pic_.Highlight >= 0) {
    if (pic_.Highlight != hit) {
      pic_.Highlight = -1;
      box_->update();
    }
    return;
  }
  pic_.Highlight = hit;
  if (pic_.Grid) {
    const RulerGridPoint& g = pic_.Points[static_cast<size_t>(hit)];
    const std::string xs = std::to_string(pic_.Marks[static_cast<size_t>(g.XMark)].Value);
    const std::string ys = std::to_string(pic_.Marks[static_cast<size_t>(g.YMark)].Value);
    edit19_->setText(QString::fromStdString(xs + "*" + ys));
    p_.Edit8 = xs;
    p_.Edit9 = ys;
  } else {
    const std::string v = std::to_string(pic_.Marks[static_cast<size_t>(hit)].Value);
    p_.Edit5 = p_.Edit7 = v;
    // In sub-mode 2 along a reference line, Edit19 keeps its text while the point is moved through
    // ApplyRulerCoordinates.
    if (SubMode == 1 || p_.Check9 || !RefLineFlag) edit19_->setText(QString::fromStdString(p_.Edit5));
    if (SubMode == 2) {
      const auto& step = p_.Check9 || !RefLineFlag ? Hooks.UpdateRulerPoint : Hooks.ApplyRulerCoordinates;
      if (step) step();
    }
  }
  if (Hooks.Changed) Hooks.Changed();
  box_->update();
}

bool MeasureRulerPopup::Commit() {
  const std::string text = edit19_->text().trimmed().toStdString();
  if (!label29_->text().contains(QLatin1Char('*'))) {
    // A refused text shows the help, returns false and leaves the pop-up open.
    if (!IsNumber(text)) {
      ShowMessage(kRulerLengthHelp);
      return false;
    }
    p_.Edit5 = p_.Edit7 = text;
    // A typed length always goes to ApplyRulerCoordinates on a reference line, whatever Check9
    // says, unlike a picked mark in Track.
    const auto& apply = RefLineFlag ? Hooks.ApplyRulerCoordinates : Hooks.UpdateRulerPoint;
    if (apply) apply();
  } else {
    const size_t star = text.find('*');
    // Each side of the '*' needs at least one character: "3*4" stores "3" and "4", while "*4" and
    // "3*" are refused.
    if (star == std::string::npos || star < 1 || star + 1 >= text.size()) {
      ShowMessage(kRulerXYHelp);
      return false;
    }
    p_.Edit8 = text.substr(0, star);
    p_.Edit9 = text.substr(star + 1);
  }
  if (Hooks.Changed) Hooks.Changed();
  // The pop-up is closed before the sub-mode hooks run.
  Close();
  if (SubMode == 1 && Hooks.SetWall2StartPoint) Hooks.SetWall2StartPoint();
  if (SubMode == 2 && Hooks.PlaceWall2ByMeasure) Hooks.PlaceWall2ByMeasure(0);
  if (Hooks.Repaint) Hooks.Repaint();
  return true;
}

void MeasureRulerPopup::Step(QPushButton* b) {
  // The hook can tell which button started it by its Tag of 1. The tag goes back to 0 before the
  // pop-up closes.
  b->setProperty("Tag", 1);
  if (Hooks.StepWall2Length) Hooks.StepWall2Length();
  b->setProperty("Tag", 0);
  Close();
}

bool MeasureRulerPopup::eventFilter(QObject* o, QEvent* e) {
  if (o == box_) {
    switch (e->type()) {
      case QEvent::Paint: {
        QPainter painter(box_);
        PaintMeasureRuler(painter, pic_);
        return true;
      }
      // A resize rebuilds the marks for the new size and is not consumed, so the box still gets
      // the event.
      case QEvent::Resize:
        Rebuild();
        break;
      case QEvent::MouseMove: {
        const auto* me = static_cast<QMouseEvent*>(e);
        Track(me->position().toPoint().x(), me->position().toPoint().y());
        return true;
      }
      case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<QMouseEvent*>(e);
        // The left button passes 0, the right button 1, and any other button 2.
        if (Hooks.InputWall2Numbers) Hooks.InputWall2Numbers(me->button() == Qt::LeftButton ? 0 : me->button() == Qt::RightButton ? 1 : 2);
        return true;
      }
      default:
        break;
    }
  } else if (o == edit19_ && e->type() == QEvent::KeyPress) {
    const auto* ke = static_cast<QKeyEvent*>(e);
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
      // Enter is consumed even when Commit refuses the text, so the edit keeps what was typed.
      Commit();
      return true;
    }
  }
  return QObject::eventFilter(o, e);
}

}  // namespace vorb
