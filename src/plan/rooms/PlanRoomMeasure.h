// The measuring panel of the room outline input: a right click on the
// plan opens it beside the pointer with the step of the dimension label
// ("dx" + "x" + "dy", millimetres). With one of the two values not 0 it is
// a vertical ruler of values around that value, with both a grid of x and
// y values around them. Moving over it picks the nearest mark or grid
// point into the value box Edit19.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/rooms/MeasureRulerMarks.h"

namespace vorb {

struct RoomMeasure {
  int32_t Kind = 0;  // 1 one value, 2 two values
  std::string XText, YText, ValueText;
  // The panel box (PaintBox13) in pixels of the plan panel, and its title
  // strip Panel95 above it; Width 0 while closed.
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  int32_t HeaderTop = 0;
  std::vector<RulerMark> Marks;
  std::vector<RulerGridPoint> Points;
  uint8_t MarkShown = 0;  // the picked mark is drawn highlighted
  int32_t Pick = 9999;    // the picked mark or grid point
  uint8_t HitMarkShown = 0;
};

// Opens for a pointer at (x, y) on the plan box lying at (boxLeft, boxTop)
// in a plan panel of panelW × panelH: the texts from the dimension label,
// the kind and the panel's place.
void OpenRoomMeasure(RoomMeasure& r, const std::string& label3, int32_t x, int32_t y, int32_t boxLeft, int32_t boxTop,
                     int32_t panelW, int32_t panelH);
inline bool RoomMeasureOpen(const RoomMeasure& r) { return r.Width > 0; }
inline void CloseRoomMeasure(RoomMeasure& r) { r.Width = 0; }

// The marks for the mouse step (ComboBox9's item); the grid points run row
// by row, point k on x mark k mod (n + 1) and y mark k div (n + 1), a half
// point on even rows and on odd-numbered points of odd rows.
void BuildRoomMeasureMarks(RoomMeasure& r, int32_t stepItem);

// Label29's caption ("len>" or "x*y>") and Edit19's text after a paint.
std::string RoomMeasureCaption(const RoomMeasure& r);
std::string RoomMeasureText(const RoomMeasure& r);

// The pointer at (x, y) on the panel: the mark or grid point found (-1
// none). Picking a new one while another is lit first puts the old one
// back (the new one is lit at the next move). Edit19 takes the value of a
// picked mark, or both values of a picked grid point.
int32_t RoomMeasureMove(RoomMeasure& r, int32_t x, int32_t y, bool halfShown, std::string& edit19);

inline constexpr const char* kRoomMeasurePairMessage =
    "数値の直接入力は[ 2560*1220 ]のように[X方向 *印 Y方向]の順で入力してください。";
// The dimension label (millimetres, "dx" + "x" + "dy") that a left release
// on the panel gives the outline's next point, from Edit19 and the label
// shown when the panel opened: one value along the axis whose text was 0,
// or both of "x*y". Two values without "*" are refused (the message above):
// the label stays as it was.
std::string RoomMeasureLabel(RoomMeasure& r, const std::string& label3, const std::string& edit19, bool& refused);

}  // namespace vorb
