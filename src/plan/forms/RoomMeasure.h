// The measuring panel of the room outline input: the title strip Panel95
// (Label29, the value box Edit19 and CheckBox21 for the half marks) above
// the ruler PaintBox13, laid on the plan panel beside a right click.
// Moving over the ruler picks a mark or grid point into Edit19; the
// release closes the panel and hands its text on as the outline's next
// step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <Qt>

#include "plan/rooms/PlanRoomMeasure.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vorb {

class PlanViewFrame;
class RoomMeasureBox;

class RoomMeasurePanel {
 public:
  // Built hidden on the plan panel; `taken` receives the ruler and Edit19's
  // text at a left release, `released` is called after every release.
  RoomMeasurePanel(PlanViewFrame& view, std::function<void(RoomMeasure&, const std::string&)> taken,
                   std::function<void()> released);
  // Opened at the right click (x, y) with the dimension label's text and the
  // mouse step chosen (ComboBox9's index).
  void Open(int x, int y, const std::string& dimLabel, int32_t step);
  void Close();
  void MouseMove(int x, int y);
  void MouseUp(Qt::MouseButton button);
  const RoomMeasure& Measure() const { return measure_; }

 private:
  PlanViewFrame& view_;
  std::function<void(RoomMeasure&, const std::string&)> taken_;
  std::function<void()> released_;
  RoomMeasure measure_;
  QWidget* panel95_ = nullptr;
  QLabel* label29_ = nullptr;
  QLineEdit* edit19_ = nullptr;
  QCheckBox* check21_ = nullptr;
  RoomMeasureBox* box13_ = nullptr;  // PaintBox13
};

}  // namespace vorb
