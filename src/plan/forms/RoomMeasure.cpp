/*
 * Shows a measuring ruler over the plan view: a title strip (Panel95) with the value box Edit19
 * and the half-mark tick, and below it the ruler box PaintBox13, both parented to the
 * PlanViewFrame so they float over the plan. Open places both from the geometry that
 * OpenRoomMeasure works out in measure_. Pointer moves over the ruler update the value through
 * RoomMeasureMove. A release hands the value to the taken callback, then calls released. The ruler
 * paints straight from measure_ by reference.
 */
#include "plan/forms/RoomMeasure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "common/UserIO.h"
#include "plan/draw/MeasureRulerPaint.h"
#include "plan/forms/PlanViewFrame.h"

namespace vorb {

// PaintBox13.
class RoomMeasureBox : public QWidget {
 public:
  // r_ refers to the panel's measure_, so the box reads the live state on each paint and must not
  // outlive the panel.
  RoomMeasureBox(RoomMeasurePanel* panel, const RoomMeasure& r, const QCheckBox* half, QWidget* parent)
      : QWidget(parent), panel_(panel), r_(r), half_(half) {
    setObjectName(QStringLiteral("PaintBox13"));
    setAccessibleName(QStringLiteral("計測パネル"));
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    RulerPicture pic;
    pic.Grid = r_.Kind == 2;
    pic.Width = width();
    pic.Height = height();
    pic.Marks = r_.Marks;
    pic.Points = r_.Points;
    pic.HalfShown = half_->isChecked();
    // A Pick of 9000 or more means no mark is picked; MouseUp sets it to 9999. In that case -1 is
    // passed and nothing is highlighted.
    pic.Highlight = r_.MarkShown != 0 && r_.Pick < 9000 ? r_.Pick : -1;
    PaintMeasureRuler(p, pic);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    panel_->MouseMove(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override { panel_->MouseUp(e->button()); }

 private:
  RoomMeasurePanel* panel_;
  const RoomMeasure& r_;
  const QCheckBox* half_;
};

RoomMeasurePanel::RoomMeasurePanel(PlanViewFrame& view, std::function<void(RoomMeasure&, const std::string&)> taken,
                                   std::function<void()> released)
    : view_(view), taken_(std::move(taken)), released_(std::move(released)) {
  // Both widgets are children of the view frame, not of this object, so the geometry set in Open
  // is in the frame's coordinates.
  panel95_ = new QWidget(&view_);
  panel95_->setObjectName(QStringLiteral("Panel95"));
  panel95_->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(panel95_);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(2);
  label29_ = new QLabel(panel95_);
  label29_->setObjectName(QStringLiteral("Label29"));
  edit19_ = new QLineEdit(panel95_);
  edit19_->setObjectName(QStringLiteral("Edit19"));
  edit19_->setAccessibleName(QStringLiteral("計測値"));
  // The input method is turned off so keys typed into the value box arrive directly, without a
  // composition step.
  edit19_->setAttribute(Qt::WA_InputMethodEnabled, false);
  label29_->setBuddy(edit19_);
  check21_ = new QCheckBox(QStringLiteral("半"), panel95_);
  check21_->setObjectName(QStringLiteral("CheckBox21"));
  check21_->setAccessibleName(QStringLiteral("Half目盛表示"));
  row->addWidget(label29_);
  row->addWidget(edit19_, 1);
  row->addWidget(check21_);
  box13_ = new RoomMeasureBox(this, measure_, check21_, &view_);
  // Ticking or unticking 半 repaints the ruler at once.
  QObject::connect(check21_, &QCheckBox::toggled, box13_, qOverload<>(&QWidget::update));
  panel95_->hide();
  box13_->hide();
}

void RoomMeasurePanel::Open(int x, int y, const std::string& dimLabel, int32_t step) {
  // The plan box's offset inside the frame and the frame's size let OpenRoomMeasure keep the ruler
  // within the frame.
  const QPoint box = view_.Box()->mapTo(&view_, QPoint(0, 0));
  OpenRoomMeasure(measure_, dimLabel, x, y, box.x(), box.y(), view_.width(), view_.height());
  BuildRoomMeasureMarks(measure_, step);
  box13_->setGeometry(measure_.Left, measure_.Top, measure_.Width, measure_.Height);
  // The title strip takes the ruler's left and width at HeaderTop, and is 20 pixels high.
  panel95_->setGeometry(measure_.Left, measure_.HeaderTop, measure_.Width, 20);
  label29_->setText(QString::fromStdString(RoomMeasureCaption(measure_)));
  edit19_->setText(QString::fromStdString(RoomMeasureText(measure_)));
  panel95_->show();
  panel95_->raise();
  box13_->show();
  box13_->raise();
  edit19_->setFocus();
  edit19_->selectAll();
}

void RoomMeasurePanel::Close() {
  CloseRoomMeasure(measure_);
  panel95_->hide();
  box13_->hide();
}

void RoomMeasurePanel::MouseMove(int x, int y) {
  std::string text = edit19_->text().toStdString();
  // A negative result means the move changed nothing, so the text and the repaint are skipped.
  if (RoomMeasureMove(measure_, x, y, check21_->isChecked(), text) < 0) return;
  edit19_->setText(QString::fromStdString(text));
  box13_->update();
}

void RoomMeasurePanel::MouseUp(Qt::MouseButton button) {
  if (button == Qt::LeftButton) {
    box13_->hide();
    measure_.MarkShown = 0;
    measure_.Pick = 9999;
    taken_(measure_, edit19_->text().toStdString());
  }
  // Any button puts the title strip away, the right one the ruler too.
  panel95_->hide();
  if (button == Qt::RightButton) box13_->hide();
  // The measure is closed only once the ruler is hidden (left or right button). A middle release
  // hides just the strip.
  if (box13_->isHidden()) CloseRoomMeasure(measure_);
  released_();
}

}  // namespace vorb
