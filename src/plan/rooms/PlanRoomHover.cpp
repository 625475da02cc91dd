/*
 * Finds the room line under the pointer and keeps one hover highlight per list. Each public
 * routine picks a line list and a slot of three RoomModeState fields, then hands them to Hover.
 * Hover turns the pixel into metres, probes with LineUnderProbe and asks for a repaint only when
 * the highlighted line changes. HoverRoomLine and HoverColumnLine drive the same slot, so a
 * highlight set by one is seen by the other.
 */
#include "plan/rooms/PlanRoomHover.h"

namespace vorb {

namespace {

// Which of the hover pairs a routine drives.
struct HoverSlot {
  // References into the RoomModeState the routine was given; a slot is built per call and must not
  // outlive that state.
  int32_t& Index;
  uint8_t& Shown;
  GeoSeg& Found;
};

// The shared walk of every hover routine: nothing to do while the same
// line stays under the pointer; a new line takes the highlight; leaving
// every line takes the highlight away.
bool Hover(RoomModeState& st, const std::vector<CpxRoomLine>& lines, bool columnsOnly, HoverSlot slot,
           GeoSeg* shown, int32_t x, int32_t y) {
  st.HoverIndex = 0;
  st.HitMarkShown = 0;
  // With no scale nothing is probed, but the two resets above have already happened.
  if (st.Scale == 0) return false;
  const GeoPoint p = RoomPixelToMetres(st, x, y);
  // The half-side shrinks as the scale grows: a scale of 0.01 gives h = 0.3.
  const float h = 0.003f / st.Scale;
  GeoSeg seg;
  const int32_t i = LineUnderProbe(lines, p, h, columnsOnly, seg);
  if (i >= 0) {
    st.HitMarkShown = 1;
    // The same line is still under the pointer: it stays lit and no repaint is asked for.
    if (i == slot.Index) return false;
    slot.Found = seg;
    if (shown) *shown = seg;
    slot.Shown = 1;
    slot.Index = i;
    return true;
  }
  if (slot.Shown == 0) return false;
  slot.Shown = 0;
  slot.Index = kPlanNone;
  return true;
}

}  // namespace

int32_t LineUnderProbe(const std::vector<CpxRoomLine>& lines, const GeoPoint& p, float h, bool columnsOnly,
                       GeoSeg& seg) {
  const GeoSeg diagonals[2] = {{p.x - h, p.y - h, p.x + h, p.y + h}, {p.x + h, p.y - h, p.x - h, p.y + h}};
  for (const GeoSeg& d : diagonals) {
    for (size_t i = 0; i < lines.size(); ++i) {
      const CpxRoomLine& l = lines[i];
      if (columnsOnly && l.Kind != 1) continue;
      const GeoSeg s{l.X1, l.Y1, l.X2, l.Y2};
      GeoPoint q;
      // The global mode is set before every test because IntersectSegments reads it.
      IntersectMode = kIntersectNormal;
      if (IntersectSegments(d, s, q)) {
        seg = s;
        return static_cast<int32_t>(i);
      }
    }
  }
  return -1;
}

bool HoverRoomLine(const PlanModel& m, RoomModeState& st, int32_t x, int32_t y) {
  return Hover(st, m.Floor(m.CurFloor).RoomEdit.Lines, false, {st.HoverOwner, st.HoverHit, st.HoverSeg},
               &st.ShownHoverSeg, x, y);
}

bool HoverCentreLine(const PlanModel& m, RoomModeState& st, int32_t x, int32_t y) {
  return Hover(st, m.Floor(m.CurFloor).RoomEdit.CentreLines, false,
               {st.HoverAux, st.CentreMarkShown, st.HoverCentreSeg}, &st.PickedCentreSeg, x, y);
}

bool HoverCandidateLine(RoomModeState& st, int32_t x, int32_t y) {
  return Hover(st, st.CandidateLines, false, {st.HoverIndex2, st.CandidateMarkShown, st.HoverCandidateSeg},
               &st.PickedCandidateSeg, x, y);
}

bool HoverColumnLine(const PlanModel& m, RoomModeState& st, int32_t x, int32_t y) {
  return Hover(st, m.Floor(m.CurFloor).RoomEdit.Lines, true, {st.HoverOwner, st.HoverHit, st.HoverSeg},
               &st.ShownHoverSeg, x, y);
}

}  // namespace vorb
