/*
 * Three painted widgets of the take-off window, each holding references to the shared
 * TComplexFormulaData and CfEditor, which must outlive them. CfPlanBox forwards its mouse events
 * to the optional OnMouse callbacks as button, modifiers and widget pixel, and paints the plan in
 * layers. CfLocatorBox draws the plan box's underlay image stretched over itself, with rooms on
 * top. CfElevationBox paints a room elevation and copies the view's caption into its label.
 */
#include "takeoff/forms/CfPlanBox.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "takeoff/draw/CfCoreCheckMarks.h"
#include "takeoff/draw/CfFormulaPlan.h"
#include "takeoff/draw/CfPlanElevation.h"
#include "takeoff/draw/CfUnderlayMarks.h"
#include "takeoff/location/CfUnderlayChoice.h"

namespace vorb {

CfPlanBox::CfPlanBox(TComplexFormulaData& d, CfEditor& e, QWidget* parent) : QWidget(parent), d_(d), e_(e) {
  setObjectName("PaintBox1");
  setAccessibleName(QStringLiteral("平面"));
  setMinimumSize(400, 300);
  // Tracking delivers moves with no button held, so OnMouseMove follows the pointer.
  setMouseTracking(true);
}

namespace {
// The shift state of a mouse event with the buttons held, as the plan's
// tools read it.
Qt::KeyboardModifiers PlanShiftOf(const QMouseEvent* ev) { return ev->modifiers(); }
}  // namespace

void CfPlanBox::mousePressEvent(QMouseEvent* ev) {
  const QPoint p = ev->position().toPoint();
  // An unset callback drops the event.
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
  CfPlanScene s{d_, e_, view_, size(), {}, visibleRegion().boundingRect().topLeft()};
  // Order matters: each painter draws over the ones before it, so the underlay sits at the bottom
  // and the marks on top.
  PaintUnderlayPicture(c, s);
  PaintFormulaPlan(c, s);
  PaintCoreCheckMarks(c, s);
  PaintReferenceLine(c, s);
  PaintTiltMarks(c, s);
  PaintAdjustMarks(c, s);
}

CfLocatorBox::CfLocatorBox(TComplexFormulaData& d, CfEditor& e, CfPlanBox& plan, QWidget* parent)
    : QWidget(parent), d_(d), e_(e), plan_(plan) {
  setObjectName("PaintBox3");
  setMouseTracking(true);
}

void CfLocatorBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // With the underlay hidden, the box stays white.
  if (!e_.UnderlayShown) return;
  const QImage& image = plan_.UnderlayImage();
  if (!image.isNull()) p.drawImage(rect(), image);
  // The scale and origin that place the rooms come from the box size, the image width and the
  // plan's base scale.
  const CfLocatorView v = LocatorViewOf(width(), height(), image.width(), plan_.View().UnderlayBaseScale);
  PaintLocatorRooms(p, d_, LocatorRooms(d_, e_.Page1, Shown), LocatorHighlight(d_, e_.Page1, Shown),
                    PlanTransform{v.Scale, static_cast<double>(v.OriginX), static_cast<double>(v.OriginY)});
}

void CfLocatorBox::mouseMoveEvent(QMouseEvent* ev) {
  const QPoint at = ev->position().toPoint();
  if (OnMouseMove) OnMouseMove(at.x(), at.y());
}

void CfLocatorBox::mouseReleaseEvent(QMouseEvent* ev) {
  const QPoint at = ev->position().toPoint();
  if (OnMouseUp) OnMouseUp(at.x(), at.y());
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
  // The caption is set only when it has changed, and a null caption is allowed.
  if (caption_ && caption_->text() != text) caption_->setText(text);
}

}  // namespace vorb
