// The plan box of the plan editor (PaintBox1 inside Panel42) with its
// rulers (PaintBox8 above, PaintBox9 on the left) and the scroll strips
// that appear while the plan is zoomed (Panel39 with ScrollBar1 below,
// Panel41 with ScrollBar2 on the right); and the vertical section box
// (PaintBox2) that the wheel zooms about its centre.
//
// Ctrl with a click zooms (left in, right out, both back to the whole
// plan); Ctrl with a drag zooms on the dragged rectangle.
#pragma once

#include <QWidget>
#include <functional>

#include "plan/model/PlanModel.h"

class QScrollBar;

namespace vorb {

class PlanViewFrame;

// PaintBox1: paints the grid lines and nodes, then the layers the editor
// adds.
class PlanBox : public QWidget {
 public:
  explicit PlanBox(PlanViewFrame* frame);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  PlanViewFrame* frame_;
  bool zooming_ = false, dragged_ = false, both_ = false;
  QPoint press_, last_;
};

// PaintBox8 (top) and PaintBox9 (left).
class PlanRuler : public QWidget {
 public:
  PlanRuler(PlanViewFrame* frame, bool top);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  PlanViewFrame* frame_;
  bool top_;
};

class PlanViewFrame : public QWidget {
 public:
  PlanViewFrame(PlanModel& model, QWidget* parent = nullptr);

  // Extents of the current floor and the view fitted to the box (the
  // editor's show and floor change). extra: the current room's line end
  // points while the finishing mode shows its dimensions.
  void ShowFloor(std::span<const GeoPoint> extra = {});
  // Lays the box, rulers and strips out as the view state says and
  // repaints them.
  void ApplyView();
  // A zoom by code (0 whole plan, 1 in, other below 12 out, 12 and up the
  // factor × 10) at a point of the box.
  void Zoom(int32_t x, int32_t y, int32_t code);

  // Run before each paint of the plan box, before anything is drawn (a
  // view that sets the plan's transform for what it shows).
  std::function<void()> BeforePaint;
  // Layers painted over the grid lines (the plan view's painting).
  std::function<void(QPainter&)> PaintLayers;
  // The marks of the pointer (hover, rubber band, previews) over the layers.
  std::function<void(QPainter&)> PaintPointer;
  // The plan's mouse dispatch for everything but the zoom gestures.
  std::function<void(QMouseEvent*)> MousePress, MouseMove, MouseRelease;

  PlanModel& Model() { return m_; }
  PlanBox* Box() const { return box_; }
  PlanRuler* TopRuler() const { return top_; }
  PlanRuler* LeftRuler() const { return left_; }
  QScrollBar* HorizontalBar() const { return hbar_; }
  QScrollBar* VerticalBar() const { return vbar_; }
  QWidget* Panel() const { return panel_; }
  // The zoom rectangle being dragged (empty when none).
  QRect DragRect() const { return drag_; }
  void SetDragRect(const QRect& r);

  static constexpr int kRulerThickness = 16;
  // The rulers' panels (Panel44 above, Panel43 on the left) shown or
  // collapsed; the plan takes their place and is fitted again.
  void ShowRulers(bool shown);
  bool RulersShown() const { return rulersShown_; }
  int RulerThickness() const { return rulersShown_ ? kRulerThickness : 0; }

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void OnScroll();

  PlanModel& m_;
  QWidget* panel_;   // Panel42
  PlanBox* box_;     // PaintBox1
  QWidget* topStrip_;
  QWidget* leftStrip_;
  PlanRuler* top_;   // PaintBox8
  PlanRuler* left_;  // PaintBox9
  QWidget* hStrip_;  // Panel39
  QWidget* vStrip_;  // Panel41
  QScrollBar* hbar_;  // ScrollBar1
  QScrollBar* vbar_;  // ScrollBar2
  QRect drag_;
  bool applying_ = false;
  bool rulersShown_ = true;
};

// The vertical section's panel with its box (PaintBox2) inside an area
// (Panel20) that the rulers border: the positions along the section above
// (PaintBox5, the box's width and left), the floor levels on the left
// (PaintBox6, the box's height and top). The wheel over the box zooms it
// about the area's centre.
class SectionZoomPanel : public QWidget {
 public:
  SectionZoomPanel(PlanModel& model, QWidget* parent = nullptr);
  QWidget* Box() const { return box_; }
  QWidget* RulerX() const { return rulerX_; }
  QWidget* RulerY() const { return rulerY_; }
  // The rulers' painting (width and height of the ruler).
  std::function<void(QPainter&, int, int)> PaintRulerX, PaintRulerY;
  static constexpr int kRulerXHeight = 24, kRulerYWidth = 48;
  // The detail box (PaintBox4 in Panel14) at the panel's right: its width
  // (0 closes it), its painting and its pointer.
  QWidget* DetailBox() const { return detail_; }
  void SetDetailWidth(int width);
  std::function<void(QPainter&, int, int)> PaintDetail;
  std::function<void(QMouseEvent*)> DetailMove, DetailRelease;
  // The beam level strip (PaintBox7) above the detail box, as high as the
  // ruler above the section.
  QWidget* LevelStrip() const { return levels_; }
  std::function<void(QPainter&, int, int)> PaintLevels;
  // The box fills the panel at zoom 1.0 (every section paint outside the
  // room mode).
  void ResetZoom();
  std::function<void(QPainter&)> PaintSection;
  // The pointer's marks over the section, and the box's pointer events.
  std::function<void(QPainter&)> PaintPointer;
  std::function<void(QMouseEvent*)> MousePress, MouseMove, MouseRelease;

 protected:
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void Place();
  PlanModel& m_;
  QWidget* area_;
  QWidget* box_;
  QWidget* stripX_;
  QWidget* stripY_;
  QWidget* rulerX_;
  QWidget* rulerY_;
  QWidget* detailPanel_;
  QWidget* detail_;
  QWidget* levels_;
  int detailWidth_ = 0;
};

}  // namespace vorb
