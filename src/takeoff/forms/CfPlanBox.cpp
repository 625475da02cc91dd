#include "takeoff/forms/CfPlanBox.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "takeoff/draw/CfPlanElevation.h"
#include "takeoff/draw/CfUnderlayMarks.h"

namespace vorb {

CfPlanBox::CfPlanBox(TComplexFormulaData& d, CfEditor& e, QWidget* parent) : QWidget(parent), d_(d), e_(e) {
  setObjectName("PaintBox1");
  setMinimumSize(400, 300);
  setMouseTracking(true);
}

namespace {
// The shift state of a mouse event with the buttons held, as the plan's
// tools read it.
Qt::KeyboardModifiers PlanShiftOf(const QMouseEvent* ev) { return ev->modifiers(); }
}  // namespace

void CfPlanBox::mousePressEvent(QMouseEvent* ev) {
  const QPoint p = ev->position().toPoint();
  if (OnMouseDown) OnMouseDown(ev->button(), PlanShiftOf(ev), p.x(), p.y());
}

void CfPlanBox::mouseMoveEvent(QMouseEvent* ev) {
  const QPoint p = ev->position().toPoint();
  if (OnMouseMove) OnMouseMove(PlanShiftOf(ev), p.x(), p.y());
}

void CfPlanBox::mouseReleaseEvent(QMouseEvent* ev) {
  const QPoint p = ev->position().toPoint();
  if (OnMouseUp) OnMouseUp(ev->button(), PlanShiftOf(ev), p.x(), p.y());
}

void CfPlanBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  CfCanvas c{p};
  CfPlanScene s{d_, e_, view_, size()};
  PaintUnderlayPicture(c, s);
  PaintFormulaPlan(c, s);
  PaintReferenceLine(c, s);
  PaintTiltMarks(c, s);
  PaintAdjustMarks(c, s);
}

CfElevationBox::CfElevationBox(TComplexFormulaData& d, CfEditor& e, CfPlanView& view, QLabel* caption,
                               QWidget* parent)
    : QWidget(parent), d_(d), e_(e), view_(view), caption_(caption) {
  setObjectName("PaintBox2");
}

void CfElevationBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  CfCanvas c{p};
  CfPlanScene s{d_, e_, view_, size()};
  PaintRoomElevation(c, s);
  const QString text = QString::fromStdString(view_.ElevationCaption);
  if (caption_ && caption_->text() != text) caption_->setText(text);
}

}  // namespace vorb
