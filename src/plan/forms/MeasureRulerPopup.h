// The measuring ruler pop-up of the member panel: the header strip Panel95
// (Label29 "Len[" or "x*y[", the value box Edit19, "]", Half目盛ﾒﾓﾘ表示 and
// the step buttons "－<<", ">>＋") above the ruler PaintBox13, both laid on
// the plan view beside the clicked point. Moving over the ruler picks a
// mark or grid point into the panel's boxes; Enter in Edit19 commits.
#pragma once

#include <QWidget>
#include <functional>

#include "plan/rooms/MeasureRulerMarks.h"
#include "plan/model/PlanEditCells.h"
#include "plan/draw/MeasureRulerPaint.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorb {

// What the ruler's commits call: the secondary-wall input fills them.
struct MeasureRulerHooks {
  std::function<void()> SetWall2StartPoint;       // Enter in sub-mode 1
  std::function<void(int)> PlaceWall2ByMeasure;    // Enter in sub-mode 2 (button 0)
  std::function<void(int)> InputWall2Numbers;      // a release on the ruler (button)
  std::function<void()> StepWall2Length;           // "－<<" and ">>＋"
  std::function<void()> ApplyRulerCoordinates;     // a typed length along the reference line
  std::function<void()> UpdateRulerPoint;          // a typed length along the placement direction
  std::function<void()> Changed;                   // the panel's boxes changed
  std::function<void()> Repaint;                   // the plan is to be repainted
};

class MeasureRulerPopup : public QObject {
 public:
  // Both parts become children of `host` (the plan view), hidden.
  MeasureRulerPopup(QWidget* host, MemberPanelInput& panel);

  // Opens beside the plan pixel (x, y) and paints the face the input asks.
  void Open(int32_t x, int32_t y, int32_t subMode, bool refLineFlag, bool provisionalWall, int32_t scrollX = 0,
            int32_t scrollY = 0);
  void Close();
  bool IsOpen() const;
  // Rebuilds the marks (the step or a centre box changed) and repaints.
  void Rebuild();

  MeasureRulerHooks Hooks;
  int32_t SubMode = 0;
  bool RefLineFlag = false;

  QWidget* Header() const { return header_; }
  QWidget* Box() const { return box_; }
  QLineEdit* Edit19() const { return edit19_; }
  QLabel* Label29() const { return label29_; }
  QCheckBox* HalfMarks() const { return half_; }
  const RulerPicture& Picture() const { return pic_; }

  // The cursor over the ruler (box pixels): picks a mark or grid point.
  void Track(int32_t x, int32_t y);
  // Enter in Edit19; false when the text was refused.
  bool Commit();
  // "－<<" or ">>＋": the step runs with the button's tag 1, then closes.
  void Step(QPushButton* b);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  MemberPanelInput& p_;
  QWidget* host_;
  QWidget* header_;
  QWidget* box_;
  QLabel* label29_;
  QLineEdit* edit19_;
  QCheckBox* half_;
  QPushButton* minus_;
  QPushButton* plus_;
  RulerPicture pic_;
};

}  // namespace vorb
