/*
 * Drives the measuring panel. OpenRoomMeasure splits the dimension label into texts, chooses the
 * kind and places the panel inside the plan panel. BuildRoomMeasureMarks then fills the marks and
 * grid points for that kind and size. RoomMeasureMove picks among them, and RoomMeasureLabel turns
 * Edit19 back into a label. Build reads the Kind, texts and size that Open set, so Open must run
 * first.
 */
#include "plan/rooms/PlanRoomMeasure.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "shell/Global.h"

namespace vorb {

namespace {

// Non-numeric text reads as 0, and trailing characters are ignored.
int32_t Int(const std::string& s) { return static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 10)); }

}  // namespace

void OpenRoomMeasure(RoomMeasure& r, const std::string& label3, int32_t x, int32_t y, int32_t boxLeft, int32_t boxTop,
                     int32_t panelW, int32_t panelH) {
  r.XText.clear();
  r.ValueText.clear();
  r.YText = label3;
  // Without an "x" the whole label is the y text and the x text stays empty, which counts as not
  // "0". Example: "300x0" gives kind 1 with value "300".
  const size_t p = label3.find('x');
  if (p != std::string::npos) {
    r.XText = label3.substr(0, p);
    r.YText = label3.substr(p + 1);
  }
  if (r.XText != "0" && r.YText != "0") {
    r.Kind = 2;
    r.Width = r.Height = 250;
  } else {
    r.Kind = 1;
    r.ValueText = r.XText != "0" ? r.XText : r.YText;
    r.Width = 120;
    r.Height = 220;
  }
  const int32_t w = r.Width, h = r.Height;
  // The panel is centred on the pointer, clamped at 0 on the left and top, and pulled back inside
  // the panel's right and bottom edges.
  int32_t left = std::max(0, boxLeft + x - w / 2);
  if (boxLeft + x + w / 2 > panelW) left = panelW - w;
  int32_t top = std::max(0, boxTop + y - h / 2 - 10);
  if (y + boxTop + h / 2 + 20 > panelH) top = panelH - h - 20;
  r.Left = left;
  r.Top = top + 20;
  r.HeaderTop = r.Top - 21;
  r.MarkShown = 0;
  // 9999 means no pick; RoomMeasureMove tests Pick < 9000.
  r.Pick = 9999;
}

void BuildRoomMeasureMarks(RoomMeasure& r, int32_t stepItem) {
  r.Marks.clear();
  r.Points.clear();
  if (r.Kind == 1) {
    if (r.ValueText.empty()) return;
    r.Marks = LengthRulerMarks(r.Width, r.Height, Int(r.ValueText), stepItem);
    for (RulerMark& k : r.Marks) k.Axis = 0;
    return;
  }
  std::optional<int32_t> cx, cy;
  if (!r.XText.empty()) cx = Int(r.XText);
  if (!r.YText.empty()) cy = Int(r.YText);
  std::vector<RulerGridPoint> unused;
  XYRulerMarks(r.Width, r.Height, cx, cy, stepItem, r.Marks, unused);
  if (!cx || !cy) return;
  const int32_t n = RulerStepsFor(stepItem).Marks;
  // Example with n = 2: there are nine points, on x marks 0 … 2 and on y marks 3 … 5 by row;
  // points 1, 3, 4, 5 and 7 are halves.
  for (int32_t k = 0; k < (n + 1) * (n + 1); ++k) {
    const int32_t row = k / (n + 1) + 1;
    RulerGridPoint g;
    g.XMark = k % (n + 1);
    g.YMark = n + row;
    g.Half = row % 2 == 0 || k % 2 == 1 ? 1 : 0;
    r.Points.push_back(g);
  }
}

std::string RoomMeasureCaption(const RoomMeasure& r) { return r.Kind == 2 ? "x*y>" : "len>"; }

std::string RoomMeasureText(const RoomMeasure& r) { return r.Kind == 2 ? r.XText + "*" + r.YText : r.ValueText; }

int32_t RoomMeasureMove(RoomMeasure& r, int32_t x, int32_t y, bool halfShown, std::string& edit19) {
  r.HitMarkShown = 0;
  const int32_t found = r.Kind == 1 ? HitLengthMark(r.Marks, y) : HitGridPoint(r.Marks, r.Points, x, y, halfShown);
  if (found < 0) return -1;
  r.HitMarkShown = 1;
  // A grid point is redrawn with both its values into Edit19, whether it
  // is lit or put back.
  auto gridText = [&r, &edit19](int32_t i) {
    if (r.Kind != 2) return;
    const RulerGridPoint& g = r.Points[static_cast<size_t>(i)];
    edit19 = std::to_string(r.Marks[static_cast<size_t>(g.XMark)].Value) + "*" +
             std::to_string(r.Marks[static_cast<size_t>(g.YMark)].Value);
  };
  if (r.MarkShown != 0 && r.Pick < 9000 && r.Pick != found) {
    r.MarkShown = 0;
    gridText(r.Pick);
  } else if (r.MarkShown == 0) {
    r.MarkShown = 1;
    r.Pick = found;
    gridText(found);
  }
  // A ruler always shows the found mark's value, even while the lit mark is being put back.
  if (r.Kind == 1) edit19 = std::to_string(r.Marks[static_cast<size_t>(found)].Value);
  return found;
}

std::string RoomMeasureLabel(RoomMeasure& r, const std::string& label3, const std::string& edit19, bool& refused) {
  refused = false;
  std::string label = label3;
  if (r.Kind == 1) {
    if (r.XText == "0") label = "0x" + edit19;
    if (r.YText == "0") label = edit19 + "x0";
    return label;
  }
  const size_t star = edit19.find('*');
  if (star == std::string::npos) {
    refused = true;
    return label;
  }
  r.XText = edit19.substr(0, star);
  r.YText = edit19.substr(star + 1);
  return r.XText + "x" + r.YText;
}

}  // namespace vorb
