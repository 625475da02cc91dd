// The plan of the take-off window (PaintBox1): a paint box laid over the
// drawing image that paints the take-off state from the model, and the
// elevation of the chosen wall (PaintBox2). Both keep the view state and
// display choices of the plan.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;

#include "takeoff/data/CfData.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

class CfPlanBox : public QWidget {
 public:
  CfPlanBox(TComplexFormulaData& d, CfEditor& e, QWidget* parent = nullptr);

  CfPlanView& View() { return view_; }

  // The window's handlers of a press, a move and a release on the plan
  // (button, shift state, pixel position in the box).
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int, int)> OnMouseDown, OnMouseUp;
  std::function<void(Qt::KeyboardModifiers, int, int)> OnMouseMove;

 protected:
  void paintEvent(QPaintEvent* ev) override;
  void mousePressEvent(QMouseEvent* ev) override;
  void mouseMoveEvent(QMouseEvent* ev) override;
  void mouseReleaseEvent(QMouseEvent* ev) override;

 private:
  TComplexFormulaData& d_;
  CfEditor& e_;
  CfPlanView view_;
};

// PaintBox2: the elevation of the wall chosen in the room's wall list.
class CfElevationBox : public QWidget {
 public:
  // caption (Label38) shows the wall painted last.
  CfElevationBox(TComplexFormulaData& d, CfEditor& e, CfPlanView& view, QLabel* caption, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* ev) override;

 private:
  TComplexFormulaData& d_;
  CfEditor& e_;
  CfPlanView& view_;
  QLabel* caption_;
};

}  // namespace vorb
