/*
 * Hosts the scrolled plan view and the section view of the plan editor. PlanViewFrame places the
 * plan box, its two rulers and its scroll bars from the geometry kept in the model's
 * PlanViewState. Every change to that state goes through ApplyView, while scroll-bar moves go
 * through OnScroll, which only shifts the box and rulers. PlanBox and SectionBox paint and route
 * pointer events to std::function members of their owner, and PlanBox also keeps a Ctrl-drag zoom
 * gesture of its own. SectionZoomPanel splits its area into rulers, section box and an optional
 * detail panel, then ResetZoom and Place position them from the same view state.
 */
#include "plan/forms/PlanViewFrame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "plan/draw/PlanFrameDraw.h"
#include "plan/model/PlanViewExtents.h"

namespace vorb {

namespace {

// A ruler of the section: paints through the panel's function.
class SectionRuler : public QWidget {
 public:
  // The function is held by reference to the panel's member, so a function assigned to the panel
  // after construction is the one called.
  SectionRuler(QWidget* parent, std::function<void(QPainter&, int, int)>& paint) : QWidget(parent), paint_(paint) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (paint_) paint_(p, width(), height());
  }

 private:
  std::function<void(QPainter&, int, int)>& paint_;
};

// The detail box: paints and hands its pointer to the panel's functions.
class DetailPaintBox : public QWidget {
 public:
  DetailPaintBox(SectionZoomPanel* panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    setAccessibleName(QStringLiteral("詳細"));
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (panel_->PaintDetail) panel_->PaintDetail(p, width(), height());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (panel_->DetailMove) panel_->DetailMove(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (panel_->DetailRelease) panel_->DetailRelease(e);
  }

 private:
  SectionZoomPanel* panel_;
};

// The section box: hands its painting, then the pointer's marks, and its
// pointer events to the panel's functions.
class SectionBox : public QWidget {
 public:
  SectionBox(SectionZoomPanel* panel, QWidget* area) : QWidget(area), panel_(panel) {
    setAccessibleName(QStringLiteral("断面"));
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (panel_->PaintSection) panel_->PaintSection(p);
    if (panel_->PaintPointer) panel_->PaintPointer(p);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (panel_->MousePress) panel_->MousePress(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (panel_->MouseMove) panel_->MouseMove(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (panel_->MouseRelease) panel_->MouseRelease(e);
  }

 private:
  SectionZoomPanel* panel_;
};

void SetBar(QScrollBar* bar, const PlanScrollBar& s) {
  bar->setRange(0, s.Max);
  bar->setPageStep(s.LargeChange);
  bar->setSingleStep(s.SmallChange);
  bar->setValue(s.Position);
}

}  // namespace

PlanBox::PlanBox(PlanViewFrame* frame) : QWidget(frame->Panel()), frame_(frame) {
  setObjectName(QStringLiteral("PaintBox1"));
  setAccessibleName(QStringLiteral("伏図"));
  setMouseTracking(true);
}

void PlanBox::paintEvent(QPaintEvent*) {
  if (frame_->BeforePaint) frame_->BeforePaint();
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // When DrawGridAndNodeLines answers true, both rulers are scheduled for a repaint as well.
  if (DrawGridAndNodeLines(p, frame_->Model(), width(), height())) {
    frame_->TopRuler()->update();
    frame_->LeftRuler()->update();
  }
  // Layers come first, then the pointer's marks, then the zoom rectangle, each drawn over the
  // last.
  if (frame_->PaintLayers) frame_->PaintLayers(p);
  if (frame_->PaintPointer) frame_->PaintPointer(p);
  const QRect drag = frame_->DragRect();
  if (!drag.isNull()) {
    p.setPen(QPen(Qt::black, 0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(drag);
  }
}

void PlanBox::mousePressEvent(QMouseEvent* e) {
  // While a zoom gesture is open, another press only records that two buttons took part.
  if (zooming_) {  // a second button joins the gesture
    both_ = true;
    return;
  }
  // Without Ctrl the press belongs to the frame's handler; with Ctrl a zoom gesture starts at the
  // pointer.
  if (!(e->modifiers() & Qt::ControlModifier)) {
    if (frame_->MousePress) frame_->MousePress(e);
    return;
  }
  zooming_ = true;
  dragged_ = false;
  // Both buttons already down at the first press count as a two-button gesture.
  both_ = (e->buttons() & Qt::LeftButton) && (e->buttons() & Qt::RightButton);
  press_ = last_ = e->position().toPoint();
}

void PlanBox::mouseMoveEvent(QMouseEvent* e) {
  if (!zooming_) {
    if (frame_->MouseMove) frame_->MouseMove(e);
    return;
  }
  last_ = e->position().toPoint();
  dragged_ = true;
  // The rectangle is normalized from its two corners: a drag from (10,20) to (50,5) shows the
  // rectangle from (10,5) to (50,20).
  frame_->SetDragRect(QRect(QPoint(std::min(press_.x(), last_.x()), std::min(press_.y(), last_.y())),
                            QPoint(std::max(press_.x(), last_.x()), std::max(press_.y(), last_.y()))));
}

void PlanBox::mouseReleaseEvent(QMouseEvent* e) {
  if (!zooming_) {
    if (frame_->MouseRelease) frame_->MouseRelease(e);
    return;
  }
  // Releasing one of two held buttons keeps the gesture open; it ends only when no button remains
  // down.
  if (e->buttons() != Qt::NoButton) {  // the gesture ends with the last button
    both_ = true;
    return;
  }
  zooming_ = false;
  last_ = e->position().toPoint();
  frame_->SetDragRect({});
  // A two-button gesture wins over the released button, and the release of any other button gives
  // None.
  const ZoomButtons buttons = both_ ? ZoomButtons::Both
                              : e->button() == Qt::RightButton ? ZoomButtons::Right
                              : e->button() == Qt::LeftButton  ? ZoomButtons::Left
                                                               : ZoomButtons::None;
  // dragged_ tells PlanZoomGesture whether the pointer moved between press and release; ApplyView
  // then places the widgets for the new view.
  PlanZoomGesture(frame_->Model().View, buttons, press_.x(), press_.y(), last_.x(), last_.y(), dragged_);
  frame_->ApplyView();
}

// Created without a parent; the frame's constructor moves it into its ruler strip.
PlanRuler::PlanRuler(PlanViewFrame* frame, bool top) : QWidget(nullptr), frame_(frame), top_(top) {
  setObjectName(top ? QStringLiteral("PaintBox8") : QStringLiteral("PaintBox9"));
}

void PlanRuler::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const PlanRulerTexts texts = BuildPlanRulerTexts(frame_->Model(), frame_->Model().View);
  if (top_)
    PaintTopRuler(p, texts);
  else
    PaintLeftRuler(p, texts);
}

PlanViewFrame::PlanViewFrame(PlanModel& model, QWidget* parent) : QWidget(parent), m_(model) {
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("Panel42"));
  // PlanBox takes frame->Panel() as its parent, so panel_ must exist before the box is made.
  box_ = new PlanBox(this);
  topStrip_ = new QWidget(this);
  topStrip_->setObjectName(QStringLiteral("Panel44"));
  leftStrip_ = new QWidget(this);
  leftStrip_->setObjectName(QStringLiteral("Panel43"));
  top_ = new PlanRuler(this, true);
  top_->setParent(topStrip_);
  left_ = new PlanRuler(this, false);
  left_->setParent(leftStrip_);
  hStrip_ = new QWidget(this);
  hStrip_->setObjectName(QStringLiteral("Panel39"));
  vStrip_ = new QWidget(this);
  vStrip_->setObjectName(QStringLiteral("Panel41"));
  hbar_ = new QScrollBar(Qt::Horizontal, hStrip_);
  hbar_->setObjectName(QStringLiteral("ScrollBar1"));
  vbar_ = new QScrollBar(Qt::Vertical, vStrip_);
  vbar_->setObjectName(QStringLiteral("ScrollBar2"));
  hbar_->setAccessibleName(QStringLiteral("横スクロール"));
  vbar_->setAccessibleName(QStringLiteral("縦スクロール"));
  // Both bars report through OnScroll, which ApplyView mutes while it sets their ranges and
  // values.
  connect(hbar_, &QScrollBar::valueChanged, this, [this] { OnScroll(); });
  connect(vbar_, &QScrollBar::valueChanged, this, [this] { OnScroll(); });
}

void PlanViewFrame::SetDragRect(const QRect& r) {
  drag_ = r;
  box_->update();
}

void PlanViewFrame::ShowFloor(std::span<const GeoPoint> extra) {
  // The extra points join the floor's own when the extents are computed. The view is fitted to the
  // box size and RulerTag is reset before the widgets are placed.
  m_.View.Extents = CalcPlanExtents(m_, extra);
  FitPlanView(m_.View, m_.View.BoxWidth, m_.View.BoxHeight);
  m_.View.RulerTag = 0;
  ApplyView();
}

void PlanViewFrame::Zoom(int32_t x, int32_t y, int32_t code) {
  m_.View.PlanZoomShiftX = m_.View.PlanZoomShiftY = 0;
  ZoomPlanView(m_.View, x, y, code);
  ApplyView();
}

void PlanViewFrame::resizeEvent(QResizeEvent*) {
  // The plan gets the frame's size less one ruler thickness on each axis, and the view is zoomed
  // again for that area.
  m_.View.AreaWidth = width() - RulerThickness();
  m_.View.AreaHeight = height() - RulerThickness();
  ZoomPlanView(m_.View, 0, 0, 0);
  ApplyView();
}

void PlanViewFrame::ShowRulers(bool shown) {
  if (shown == rulersShown_) return;
  rulersShown_ = shown;
  topStrip_->setVisible(shown);
  leftStrip_->setVisible(shown);
  // The plan area is recomputed through the resize path so the new ruler state takes effect;
  // resizeEvent does not read its argument, so null is passed.
  resizeEvent(nullptr);
}

void PlanViewFrame::ApplyView() {
  // Setting a bar's range and value emits valueChanged, and applying_ keeps OnScroll from writing
  // those intermediate values back into the view.
  applying_ = true;
  const PlanViewState& v = m_.View;
  const int t = RulerThickness();
  const int pw = PlanPanelWidth(v), ph = PlanPanelHeight(v);
  panel_->setGeometry(t, t, pw, ph);
  // The box sits inside panel_ at BoxLeft and BoxTop, which OnScroll makes zero or negative. The
  // rulers take the same offsets inside their strips so their marks line up with the box.
  box_->setGeometry(v.BoxLeft, v.BoxTop, v.BoxWidth, v.BoxHeight);
  topStrip_->setGeometry(t, 0, pw, t);
  leftStrip_->setGeometry(0, t, t, ph);
  top_->setGeometry(v.BoxLeft, 0, v.BoxWidth, t);
  left_->setGeometry(0, v.BoxTop, t, v.BoxHeight);
  // The scroll strips have thickness only while the view is zoomed; otherwise they are zero thick
  // and hidden.
  const int strip = v.Zoomed ? kPlanScrollStrip : 0;
  hStrip_->setGeometry(t, t + ph, pw, strip);
  vStrip_->setGeometry(t + pw, t, strip, ph);
  hStrip_->setVisible(v.Zoomed);
  vStrip_->setVisible(v.Zoomed);
  hbar_->setGeometry(0, 0, pw, strip);
  vbar_->setGeometry(0, 0, strip, ph);
  SetBar(hbar_, v.HorzBar);
  SetBar(vbar_, v.VertBar);
  applying_ = false;
  box_->update();
  top_->update();
  left_->update();
}

void PlanViewFrame::OnScroll() {
  if (applying_) return;
  m_.View.PlanScrollX = hbar_->value();
  m_.View.PlanScrollY = vbar_->value();
  // The box moves opposite to the bar: a horizontal value of 120 puts the box and the top ruler at
  // x = -120. Only positions change here, and ApplyView is not run.
  m_.View.BoxLeft = -m_.View.PlanScrollX;
  m_.View.BoxTop = -m_.View.PlanScrollY;
  m_.View.RulerTag = 0;
  box_->move(m_.View.BoxLeft, m_.View.BoxTop);
  top_->move(m_.View.BoxLeft, 0);
  left_->move(0, m_.View.BoxTop);
}

SectionZoomPanel::SectionZoomPanel(PlanModel& model, QWidget* parent) : QWidget(parent), m_(model) {
  area_ = new QWidget(this);
  area_->setObjectName(QStringLiteral("Panel20"));
  box_ = new SectionBox(this, area_);
  box_->setObjectName(QStringLiteral("PaintBox2"));
  stripX_ = new QWidget(this);
  stripY_ = new QWidget(this);
  // The rulers and the levels box paint through PaintRulerX, PaintRulerY and PaintLevels, each
  // bound by reference.
  rulerX_ = new SectionRuler(stripX_, PaintRulerX);
  rulerX_->setObjectName(QStringLiteral("PaintBox5"));
  rulerY_ = new SectionRuler(stripY_, PaintRulerY);
  rulerY_->setObjectName(QStringLiteral("PaintBox6"));
  detailPanel_ = new QWidget(this);
  detailPanel_->setObjectName(QStringLiteral("Panel14"));
  detail_ = new DetailPaintBox(this, detailPanel_);
  detail_->setObjectName(QStringLiteral("PaintBox4"));
  levels_ = new SectionRuler(detailPanel_, PaintLevels);
  levels_->setObjectName(QStringLiteral("PaintBox7"));
  levels_->setAccessibleName(QStringLiteral("梁レベル"));
  // The detail panel stays hidden until SetDetailWidth gives it a positive width.
  detailPanel_->hide();
}

void SectionZoomPanel::SetDetailWidth(int width) {
  // A negative width is taken as 0, which hides the panel and gives its space back to the section
  // area.
  detailWidth_ = std::max(width, 0);
  detailPanel_->setVisible(detailWidth_ > 0);
  ResetZoom();
}

void SectionZoomPanel::ResetZoom() {
  // The section area is what remains after the Y ruler on the left, the X ruler on top and the
  // detail panel on the right. Each side is clamped at 0 when the panel is too small.
  const int w = std::max(width() - kRulerYWidth - detailWidth_, 0), h = std::max(height() - kRulerXHeight, 0);
  detailPanel_->setGeometry(width() - detailWidth_, 0, detailWidth_, height());
  levels_->setGeometry(0, 0, detailWidth_, kRulerXHeight);
  detail_->setGeometry(0, kRulerXHeight, detailWidth_, std::max(height() - kRulerXHeight, 0));
  detail_->update();
  levels_->update();
  area_->setGeometry(kRulerYWidth, kRulerXHeight, w, h);
  stripX_->setGeometry(kRulerYWidth, 0, w, kRulerXHeight);
  stripY_->setGeometry(0, kRulerXHeight, kRulerYWidth, h);
  // The view is reset for the area's new size before Place reads the section geometry back from
  // it.
  ResetSectionView(m_.View, w, h);
  Place();
}

void SectionZoomPanel::resizeEvent(QResizeEvent*) { ResetZoom(); }

void SectionZoomPanel::Place() {
  const PlanViewState& v = m_.View;
  box_->setGeometry(v.SectionLeft, v.SectionTop, v.SectionWidth, v.SectionHeight);
  rulerX_->setGeometry(v.SectionLeft, 0, v.SectionWidth, kRulerXHeight);
  rulerY_->setGeometry(0, v.SectionTop, kRulerYWidth, v.SectionHeight);
  box_->update();
  rulerX_->update();
  rulerY_->update();
}

void SectionZoomPanel::wheelEvent(QWheelEvent* e) {
  // The wheel position is mapped into the section box's own coordinates, because the box may sit
  // offset inside the area.
  const QPoint at = box_->mapFrom(this, e->position().toPoint());
  if (SectionWheel(m_.View, e->angleDelta().y() < 0, at.x(), at.y())) {
    Place();
    e->accept();
  } else {
    // An unhandled wheel event is ignored so it passes on to the parent widget.
    e->ignore();
  }
}

}  // namespace vorb
