// What the plan painter draws over the members: the labels of placed
// openings and structural slits, the floor's auxiliary segments and arcs,
// the reference line, and the mapping of the view's pointer buttons and
// keys into the press bits of the plan's click dispatch.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <Qt>

#include "plan/model/PlanModel.h"
#include "plan/view/PlanRectSelect.h"

class QPainter;

namespace vorb {

// The press bits of a pointer press: Shift, Alt (or Meta, as desktops take
// Alt+drag for moving windows), Ctrl, the button and a double click.
uint8_t PressBits(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, bool doubleClick);

// The rubber band of a Shift, Alt or Ctrl drag, drawn inverted and dotted
// so that drawing it again removes it: the rectangle on screen (tag 1) is
// removed, the one from the press to (x, y) drawn.
void DrawDragRect(QPainter& p, PlanPointerState& s, int32_t x, int32_t y);

// A slit's mark on the plan: "H" for kinds 1, 3 … 11, "V" for 0, 2 … 10,
// nothing for other kinds.
std::string SlitLabelText(int32_t kind);

// An opening or slit label: left edge at the position's column less half
// its width counted at six pixels a character, top four pixels above the
// position's row; white on red when selected, magenta on white otherwise.
void DrawOverlayLabel(QPainter& p, const PlanViewState& v, float x, float y, const std::string& text,
                      bool selected);
void DrawOpeningLabels(QPainter& p, const PlanModel& m);
void DrawSlitLabels(QPainter& p, const PlanModel& m);

// An auxiliary segment of a floor: kind 0 a line, kind 2 an arc about the
// centre with a signed radius (negative: from the second point to the
// first).
struct PlanAuxSegment {
  int32_t Kind = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float CX = 0, CY = 0, R = 0;
};

// The arc as drawn: counter-clockwise from `from` to `to` about the centre.
struct AuxArcSpan {
  GeoPoint From, To, Centre;
  float Radius = 0;
};
AuxArcSpan AuxArc(const PlanAuxSegment& s);

void DrawAuxSegments(QPainter& p, const PlanViewState& v, const std::vector<PlanAuxSegment>& segs);

// The member being placed: its axis from the first to the second point,
// dotted, and the closed quadrilateral of its width lines' four corners,
// solid, both drawn inverted so that drawing them again removes them.
void DrawMemberSidePreview(QPainter& p, const PlanViewState& v, const GeoSeg& axis,
                           const std::array<GeoPoint, 4>& corners);

// The reference line lengthened by 10 m, drawn red; ends within 0.01 in x
// (or y) are made equal so a vertical (or level) line stays so.
void DrawRefLine(QPainter& p, const PlanViewState& v, const GeoSeg& ref);

}  // namespace vorb
