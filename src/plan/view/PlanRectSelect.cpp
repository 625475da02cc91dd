/*
 * Handles a rectangle dragged on the plan and the selections made with it. PlanPress records the
 * press point and modifier, and DragRectTo tracks the opposite corner in screen pixels.
 * DragRectToOutline turns the two corners into a four-vertex outline in plan metres, kept in the
 * shared CpxWorkOutline. Each selector first calls it and then tests points or member outlines
 * with PointInOutline. Every selector clears PressShift when done, so a later release without a
 * new press changes nothing.
 */
#include "plan/view/PlanRectSelect.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/OutlineKernel.h"
#include "plan/section/GirderMashi.h"
#include "plan/model/PlanView.h"

namespace vorb {

// A rectangle selection is armed only outside work mode 0 while Alt or Shift is held; Alt takes
// precedence when both are held.
void PlanPress(PlanPointerState& s, int32_t workMode, uint8_t bits, int32_t x, int32_t y) {
  s.RectTag = 0;
  s.PressPoint = {x, y};
  s.DragCorner = {0, 0};
  s.PressShift = bits;
  const bool alt = bits & kPressAlt, shift = bits & kPressShift;
  if (workMode != 0 && (alt || shift)) {
    s.RectSelectArmed = true;
    s.PressModifier = alt ? kModAlt : kModShift;
  } else {
    s.RectSelectArmed = false;
    s.PressModifier = kModPlain;
  }
}

// The corners run press point, (press x, y), drag point, (x, press y); RectTag 1 marks a drag in
// progress.
std::array<std::array<int32_t, 2>, 4> DragRectTo(PlanPointerState& s, int32_t x, int32_t y) {
  s.DragCorner = {x, y};
  s.RectTag = 1;
  const auto& p = s.PressPoint;
  return {{{p[0], p[1]}, {p[0], y}, {x, y}, {x, p[1]}}};
}

// Example: 250 px at scale 0.5 rounds to 500, and dividing by 1000 gives 0.5 m.
static float PixelToMetre(int32_t pixels, double scale) {
  return static_cast<float>(static_cast<double>(Round(pixels / scale)) / 1000.0);
}

// Screen y grows downward, so plan y is taken as origin minus pixel. The outline goes from the
// press corner along its x first and closes back to it.
void DragRectToOutline(const PlanPointerState& s, const PlanViewState& v) {
  const float ax = PixelToMetre(s.PressPoint[0] - v.PlanOriginX, v.PlanScale);
  const float ay = PixelToMetre(v.PlanOriginY - s.PressPoint[1], v.PlanScale);
  const float bx = PixelToMetre(s.DragCorner[0] - v.PlanOriginX, v.PlanScale);
  const float by = PixelToMetre(v.PlanOriginY - s.DragCorner[1], v.PlanScale);
  WorkOutline& o = CpxWorkOutline;
  o.Resize(4);
  o.X[0] = ax, o.Y[0] = ay;
  o.X[1] = ax, o.Y[1] = by;
  o.X[2] = bx, o.Y[2] = by;
  o.X[3] = bx, o.Y[3] = ay;
}

// A grouped object whose mark is at least kGroupMarked is cleared; any other object, including one
// grouped with a lower mark, becomes grouped with mark 9999.
void ToggleGroupMember(CpxPlanObject& o) {
  if (o.Spare48 == kObjectGrouped && GroupMark(o) >= kGroupMarked) {
    o.Spare48 = 0;
    GroupMark(o) = 0;
  } else {
    o.Spare48 = kObjectGrouped;
    GroupMark(o) = 9999.0f;
  }
}

namespace {

// True when every outline vertex lies in the work outline; an object with no vertices counts as
// contained.
bool Contained(const PlanFloor& f, const CpxPlanObject& o) {
  for (int32_t i = o.OutlineFirst; i < o.OutlineEnd; ++i) {
    const auto& v = f.OutlineVertices.at(static_cast<size_t>(i));
    if (!PointInOutline(v.X, v.Y, 300)) return false;
  }
  return true;
}

// The index k + 1 modulo n closes the object's outline. IntersectMode is set before every call
// because it is global state read by IntersectSegments.
bool Crossed(const PlanFloor& f, const CpxPlanObject& o, const WorkOutline& rect) {
  const int32_t n = o.OutlineEnd - o.OutlineFirst;
  for (int32_t r = 0; r < 4; ++r) {
    const GeoSeg edge{rect.X[static_cast<size_t>(r)], rect.Y[static_cast<size_t>(r)],
                      rect.X[static_cast<size_t>((r + 1) % 4)], rect.Y[static_cast<size_t>((r + 1) % 4)]};
    for (int32_t k = 0; k < n; ++k) {
      const auto& a = f.OutlineVertices.at(static_cast<size_t>(o.OutlineFirst + k));
      const auto& b = f.OutlineVertices.at(static_cast<size_t>(o.OutlineFirst + (k + 1) % n));
      GeoPoint p;
      IntersectMode = kIntersectNormal;
      if (IntersectSegments(edge, GeoSeg{a.X, a.Y, b.X, b.Y}, p)) return true;
    }
  }
  return false;
}

}  // namespace

// Work mode 1 selects kind 2, and any other mode selects kind 5. Picked objects are skipped. The
// crossing test runs only when no eligible object lies wholly inside, so a rectangle that encloses
// members ignores the ones it merely cuts.
void SelectGroupInRect(PlanModel& m, PlanPointerState& s, int32_t workMode) {
  DragRectToOutline(s, m.View);
  const int32_t kind = workMode == 1 ? 2 : 5;
  if (s.PressShift & kPressShift) {
    PlanFloor& f = m.Cur();
    const WorkOutline rect = CpxWorkOutline;
    auto eligible = [&](const CpxPlanObject& o) {
      return o.OutlineForm != -1 && o.Kind == kind && o.Spare48 != kObjectPicked;
    };
    bool any = false;
    for (auto& o : f.PlanObjects)
      if (eligible(o) && Contained(f, o)) {
        ToggleGroupMember(o);
        any = true;
      }
    if (!any)
      for (auto& o : f.PlanObjects)
        if (eligible(o) && Crossed(f, o, rect)) ToggleGroupMember(o);
    s.SubMode = 0;
  }
  s.PressShift = 0;
}

// Only an Alt drag acts. Marks are set only on records whose owning object is not the picked one;
// mode 2 also sets SubMode 1 once any fix record is marked.
void CutSelectInRect(PlanModel& m, PlanPointerState& s, int32_t workMode) {
  DragRectToOutline(s, m.View);
  PlanFloor& f = m.Cur();
  auto currentWall = [&](int32_t object) {
    return object >= 0 && object < static_cast<int32_t>(f.PlanObjects.size()) &&
           f.PlanObjects[static_cast<size_t>(object)].Spare48 == kObjectPicked;
  };
  if (s.PressShift & kPressAlt) {
    if (workMode == 2) {
      for (auto& r : f.FixAll)
        if (!currentWall(r.FixLink) && PointInOutline(r.FixA2, r.FixB2, 300)) {
          r.FixMark = 1;
          s.SubMode = 1;
        }
    } else if (workMode == 3) {
      for (auto& r : f.Slits)
        if (!currentWall(r.Object) && PointInOutline(r.MarkX, r.MarkY, 300)) r.State = 1;
    }
  }
  s.PressShift = 0;
}

// Each point is tested at its position plus its DX/DY offset, and Flag flips between 0 and 1.
static void TogglePointsInRect(PlanFloor& f, bool liveOnly) {
  for (auto& p : f.Points) {
    if (liveOnly && p.State < 0) continue;
    if (PointInOutline(p.X + p.DX, p.Y + p.DY, 300)) p.Flag = p.Flag == 1 ? 0 : 1;
  }
}

void PointsInRect(PlanModel& m, PlanPointerState& s) {
  DragRectToOutline(s, m.View);
  if (s.PressShift & kPressShift) {
    TogglePointsInRect(m.Cur(), true);
    s.HoverHit = false;
  }
  s.PressShift = 0;
}

// NodeMarks is rebuilt on every call: a node is marked when both of its end points are flagged.
// All flags are then cleared, so the next rectangle starts fresh.
void NodesInRect(PlanModel& m, PlanPointerState& s) {
  DragRectToOutline(s, m.View);
  PlanFloor& f = m.Cur();
  if (s.PressShift & kPressShift) TogglePointsInRect(f, false);
  s.NodeMarks.assign(f.Nodes.size(), 0);
  auto flagged = [&](int32_t stored) {
    const int32_t i = NodePoint(stored);
    return i >= 0 && i < static_cast<int32_t>(f.Points.size()) && f.Points[static_cast<size_t>(i)].Flag == 1;
  };
  for (size_t n = 0; n < f.Nodes.size(); ++n)
    if (flagged(f.Nodes[n].StartPoint) && flagged(f.Nodes[n].EndPoint)) s.NodeMarks[n] = 1;
  for (auto& p : f.Points) p.Flag = 0;
  s.PressShift = 0;
}

// Only lines with Flag 0 count; each line's A end gives min x and max y, and its B end gives max x
// and min y. The margin is a seventh of the larger span, so spans of 14 by 7 give 2 on every side.
void RoomExtentToDragRect(const PlanViewState& v, const std::vector<RoomOutlineLine>& lines,
                          const std::vector<GeoPoint>& columnPoints, bool withColumns, PlanPointerState& s) {
  float minX = 9999, maxX = -9999, minY = 9999, maxY = -9999;
  for (const RoomOutlineLine& l : lines) {
    if (l.Flag != 0) continue;
    minX = std::min(minX, l.A.x);
    maxY = std::max(maxY, l.A.y);
    maxX = std::max(maxX, l.B.x);
    minY = std::min(minY, l.B.y);
  }
  if (withColumns)
    for (const GeoPoint& p : columnPoints) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  const float margin = std::max(std::fabs(minX - maxX), std::fabs(maxY - minY)) / 7;
  s.PressPoint = {PlanScreenX(v, minX - margin), PlanScreenY(v, maxY + margin)};
  s.DragCorner = {PlanScreenX(v, maxX + margin), PlanScreenY(v, minY - margin)};
}

}  // namespace vorb
