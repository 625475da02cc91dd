// The plan of the take-off window (PaintBox1): a paint box laid over the
// drawing image that paints the take-off state from the model, and the
// elevation of the chosen wall (PaintBox2). Both keep the view state and
// display choices of the plan.
#pragma once

#include <QImage>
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
  // The underlay image (Image2's picture) painted under the plan at the
  // view's image size while an underlay is shown; null for none.
  // The underlay picture lives in the view: the image as loaded (its
  // bitmap) and the picture shown, which the tilt and size adjustments
  // replace for a while.
  void SetUnderlayImage(const QImage& image, const std::string& name = std::string()) {
    view_.UnderlayBitmap = image;
    view_.Image2 = image;
    // On blank paper the picture is loaded but not shown.
    if (view_.BlankPaper && !image.isNull()) view_.Image2.fill(Qt::white);
    view_.Image2Left = view_.Image2Top = 0;
    view_.UnderlayPictureName = image.isNull() ? std::string() : name;
  }
  const QImage& UnderlayImage() const { return view_.UnderlayBitmap; }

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

// PaintBox3: the mini locator, the whole underlay small with the rooms of
// the active tab made on it outlined (the highlighted one in red).
class CfLocatorBox : public QWidget {
 public:
  CfLocatorBox(TComplexFormulaData& d, CfEditor& e, CfPlanBox& plan, QWidget* parent = nullptr);

  // The shown image's name the rooms are drawn for.
  std::string Shown;
  // The pointer moved and the button released, in the box's pixels.
  std::function<void(int, int)> OnMouseMove, OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* ev) override;
  void mouseMoveEvent(QMouseEvent* ev) override;
  void mouseReleaseEvent(QMouseEvent* ev) override;

 private:
  TComplexFormulaData& d_;
  CfEditor& e_;
  CfPlanBox& plan_;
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
