/*
 * Finds and paints the fixtures of the current floor on the plan. A pointer hit tests two short
 * crossed probe segments against each fixture's four outline edges, and a click flips the hovered
 * fixture's State between 1 and -1. Painting draws the walls in black or grey by the Flag that
 * ApplyFixtureFilters sets, and the outer face lines when ticked. It then draws either every shown
 * fixture in its state colour or only the fixtures linked to the chosen grid row in red, and the
 * hovered fixture last. Labels come from FixtureLabelLines and sit on the outer side of the
 * fixture's side from corner 2 to corner 3.
 */
#include "finishing/FiniFixtureView.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/PlaneGeometry.h"
#include "finishing/FiniFixtureRows.h"
#include "plan/model/PlanView.h"
#include "shell/Global.h"

namespace vorb {

namespace {

constexpr uint32_t kFxBlack = 0x000000, kFxWhite = 0xFFFFFF;
constexpr int32_t kFxLabelHeight = 11;

// Converts plan metres to device pixels through the current view.
DevPoint FxDev(const PlanModel& m, float x, float y) { return {PlanScreenX(m.View, x), PlanScreenY(m.View, y)}; }

// Returns false when any corner is at or beyond kPlanNoneLimit or is not a number, since the
// negated comparison also catches NaN; hit-testing and painting skip a fixture that fails this.
bool FxHasCorners(const FixtureRec& r) {
  for (size_t k = 0; k < 4; ++k)
    if (!(std::fabs(r.CornerX[k]) < kPlanNoneLimit) || !(std::fabs(r.CornerY[k]) < kPlanNoneLimit)) return false;
  return true;
}

// True when the fixture's opening index lies inside the current floor's FixAll list; when it does
// not, callers fall back to an empty name or the sill colour.
bool FxOpening(const PlanModel& m, const FixtureRec& r) {
  return r.OpeningIndex >= 0 && static_cast<size_t>(r.OpeningIndex) < m.Floor(m.CurFloor).FixAll.size();
}

std::vector<DevPoint> FxQuad(const PlanModel& m, const FixtureRec& r) {
  std::vector<DevPoint> q;
  for (size_t k = 0; k < 4; ++k) q.push_back(FxDev(m, r.CornerX[k], r.CornerY[k]));
  return q;
}

// Pen and brush take the same colour, so the quad is filled with no outline in another colour.
void FxFill(FszCanvas& c, const PlanModel& m, const FixtureRec& r, uint32_t colour) {
  c.SetPen(colour);
  c.SetBrush(colour, true);
  c.Polygon(FxQuad(m, r));
}

// The label's lines beside the side from corner 2 to corner 3, on the side
// away from corner 0, each on a white ground.
void FxDrawLabel(FszCanvas& c, const PlanModel& m, const FixtureRec& r, const FinishingEngine::FixtureDisplay& d,
               bool highlighted) {
  const float scale = static_cast<float>(m.View.PlanScale);
  // A zero, negative or NaN scale would make the line height meaningless, so nothing is drawn.
  if (!(scale > 0) || !FxHasCorners(r)) return;
  const std::vector<std::string> lines = FixtureLabelLines(m, r, d.Names, d.Sizes);
  const uint32_t colour = highlighted ? kFixRowRed : r.State == -1 ? kFixLeftOut : kFixFloorLevel;
  const GeoPoint c2{r.CornerX[2], r.CornerY[2]}, c3{r.CornerX[3], r.CornerY[3]}, c0{r.CornerX[0], r.CornerY[0]};
  const GeoPoint mid{(c2.x + c3.x) / 2, (c2.y + c3.y) / 2};
  const float len = std::hypot(c3.x - c2.x, c3.y - c2.y);
  if (len < 0.001f) return;
  // (nx, ny) is the unit normal of side 2–3; both directions along it are tried below.
  const float nx = -(c3.y - c2.y) / len, ny = (c3.x - c2.x) / len;
  const float px = 0.001f * kFxLabelHeight / scale;  // one line height in metres
  // lines holds only the ticked entries, so next advances only for ticked kinds: with sizes alone,
  // lines[0] is the size text and is placed on the second row out, 2.5 line heights from the side.
  const bool nameLine[2] = {d.Names, d.Sizes};
  size_t next = 0;
  for (int k = 0; k < 2; ++k) {
    if (!nameLine[k] || next >= lines.size()) continue;
    const std::string& text = lines[next++];
    if (text.empty()) continue;
    const float dist = (static_cast<float>(k) + 1.5f) * px;
    const GeoPoint a{mid.x + nx * dist, mid.y + ny * dist}, b{mid.x - nx * dist, mid.y - ny * dist};
    const auto far = [&](GeoPoint p) { return std::hypot(p.x - c0.x, p.y - c0.y); };
    // The point on the normal farther from corner 0 is kept, so the label lies outside the
    // fixture. Example: side (0,0)–(1,0) with corner 0 at (0,-0.1) keeps the point above the side,
    // at y = 1.5 line heights for the name.
    GeoPoint p = far(b) > far(a) ? b : a;
    // Placements close to an axis are pulled half a line back toward the side; in the example
    // above the name moves to y = 1.0 line height and x stays 0.5.
    if (std::fabs(p.x - mid.x) < px) p.y += (mid.y > p.y ? 0.5f : -0.5f) * px;
    if (std::fabs(p.y - mid.y) < px) p.x += (mid.x > p.x ? 0.5f : -0.5f) * px;
    // Across M-P through P, a quarter of the text's width each way.
    const float dx = p.x - mid.x, dy = p.y - mid.y, dl = std::hypot(dx, dy);
    const size_t bytes = Cp932Length(text);
    // Each byte is drawn half a line height wide (see w below), so a quarter of bytes times the
    // line height is half the text width; taking the smaller coordinate of the two shifted points
    // sets the anchor at the text's start.
    const float quarter = static_cast<float>(bytes) * px / 4;
    GeoPoint anchor = p;
    if (dl > 0.0001f) {
      const float ux = -dy / dl, uy = dx / dl;
      anchor = {std::min(p.x + ux * quarter, p.x - ux * quarter), std::min(p.y + uy * quarter, p.y - uy * quarter)};
    }
    const DevPoint at = FxDev(m, anchor.x, anchor.y);
    // Pixel width of the white ground: half a line height per byte, plus one.
    const int32_t w = static_cast<int32_t>(bytes) * kFxLabelHeight / 2 + 1;
    c.SetPen(kFxWhite);
    c.SetBrush(kFxWhite, true);
    c.Polygon({at, {at.x + w, at.y}, {at.x + w, at.y + kFxLabelHeight}, {at.x, at.y + kFxLabelHeight}});
    c.Text(at, text, kFxLabelHeight, 0, colour);
  }
}

}  // namespace

bool FindFixtureUnderPointer(const PlanModel& m, const FixtureFloor& f, FixtureHover& h, float x, float y) {
  const float scale = static_cast<float>(m.View.PlanScale);
  if (!(scale > 0)) return false;
  // The probe half-size; since 0.001·11/scale is 11 pixels in metres, this is 3 pixels.
  const float d = 0.003f / scale;
  const GeoSeg probes[2] = {{x - d, y - d, x + d, y + d}, {x + d, y - d, x - d, y + d}};
  int32_t hit = kPlanNone;
  // The first probe is tried against every fixture before the second. The first fixture with an
  // edge crossing a probe wins, and fixtures with State 0 cannot be picked.
  for (const GeoSeg& probe : probes) {
    for (size_t i = 0; i < f.Fixtures.size() && hit == kPlanNone; ++i) {
      const FixtureRec& r = f.Fixtures[i];
      if (r.State == 0 || !FxHasCorners(r)) continue;
      for (size_t k = 0; k < 4; ++k) {
        const size_t n = (k + 1) % 4;
        GeoPoint at;
        if (IntersectSegments({r.CornerX[k], r.CornerY[k], r.CornerX[n], r.CornerY[n]}, probe, at, 7777)) {
          hit = static_cast<int32_t>(i);
          break;
        }
      }
    }
    if (hit != kPlanNone) break;
  }
  // Returns true only when the picture changes: a different fixture is hovered, or the hover is
  // lost. When the pointer leaves, only Shown clears and Hit keeps its value.
  if (hit != kPlanNone) {
    if (h.Shown && h.Hit == hit) return false;
    h.Shown = true;
    h.Hit = hit;
    return true;
  }
  if (!h.Shown) return false;
  h.Shown = false;
  return true;
}

bool ToggleFixtureSelection(FixtureFloor& f, FixtureHover& h) {
  // Hit must name an existing fixture. The index is cleared even when State is 0; such a State
  // stays 0 and the call still returns true.
  if (h.Hit < 0 || h.Hit >= kPlanNoneLimit || static_cast<size_t>(h.Hit) >= f.Fixtures.size()) return false;
  FixtureRec& r = f.Fixtures[static_cast<size_t>(h.Hit)];
  if (r.State == 1)
    r.State = -1;
  else if (r.State == -1)
    r.State = 1;
  h.Hit = kPlanNone;
  return true;
}

uint32_t FixtureColour(const PlanModel& m, const FixtureRec& r) {
  // A left-out fixture is grey whatever its opening; an opening that cannot be found counts as a
  // sill opening.
  if (r.State == -1) return kFixLeftOut;
  const bool floorLevel = FxOpening(m, r) && IsFloorLevelOpening(m.Floor(m.CurFloor).FixAll[static_cast<size_t>(r.OpeningIndex)]);
  return floorLevel ? kFixFloorLevel : kFixSill;
}

std::vector<std::string> FixtureLabelLines(const PlanModel& m, const FixtureRec& r, bool names, bool sizes) {
  std::vector<std::string> out;
  // An unknown opening still gives an empty line, so the size text stays at lines[1].
  if (names) out.push_back(FxOpening(m, r) ? m.Floor(m.CurFloor).FixAll[static_cast<size_t>(r.OpeningIndex)].FixName : "");
  if (sizes) {
    // Sizes need the wall's measure, because a fitting size above 8000 stands for the wall's
    // length or height.
    const FixtureSize s = FixtureSizeOf(m, r, GetWall2HeightByRule(m, r.WallIndex));
    out.push_back(FormatUp2(s.W) + "x" + FormatUp2(s.H));
  }
  return out;
}

void PaintFixtures(FszCanvas& c, const PlanModel& m, const FixtureFloor& f, const FixtureHover& h,
                   const FinishingEngine::FixtureDisplay& d, int32_t row, bool rowHasQuantity) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  // The walls: black where they carry taken fixtures.
  c.SetBrush(0, false);
  // Only objects of Kind 5 are drawn, and those whose name begins with '-' are skipped.
  for (const CpxPlanObject& o : fl.PlanObjects) {
    if (o.Kind != 5 || (!o.Name.empty() && o.Name[0] == '-')) continue;
    // The outline range must be non-empty and lie inside the vertex list, so run.front() below
    // always exists.
    if (o.OutlineFirst < 0 || o.OutlineEnd <= o.OutlineFirst || static_cast<size_t>(o.OutlineEnd) > fl.OutlineVertices.size())
      continue;
    std::vector<DevPoint> run;
    for (int32_t k = o.OutlineFirst; k < o.OutlineEnd; ++k)
      run.push_back(FxDev(m, fl.OutlineVertices[static_cast<size_t>(k)].X, fl.OutlineVertices[static_cast<size_t>(k)].Y));
    run.push_back(run.front());
    // ApplyFixtureFilters sets Flag 1 on the walls that passed its wall filters.
    c.SetPen(o.Flag == 1 ? kFxBlack : kFixLeftOut);
    c.Polyline(run);
  }
  if (d.Lines) {
    c.SetPen(kFixRowRed);
    for (const CpxRoomLine& l : fl.OuterFaceLines) c.Polyline({FxDev(m, l.X1, l.Y1), FxDev(m, l.X2, l.Y2)});
  }
  // With no row quantity, every fixture with State 1 or -1 is filled in its state colour.
  if (!rowHasQuantity) {
    for (const FixtureRec& r : f.Fixtures) {
      if (r.State == 0 || !FxHasCorners(r)) continue;
      FxFill(c, m, r, FixtureColour(m, r));
      FxDrawLabel(c, m, r, d, false);
    }
  } else {
    for (const FixtureLinkRec& l : f.Links) {
      // Links store 1-based rows, hence row + 1. Linked fixtures are drawn whatever their State.
      if (l.Row != row + 1 || l.FixtureIndex < 0 || static_cast<size_t>(l.FixtureIndex) >= f.Fixtures.size()) continue;
      const FixtureRec& r = f.Fixtures[static_cast<size_t>(l.FixtureIndex)];
      if (!FxHasCorners(r)) continue;
      FxFill(c, m, r, kFixRowRed);
      // The pen is still red from FxFill; with an empty brush the closed outline is drawn over the
      // fill.
      c.SetBrush(0, false);
      std::vector<DevPoint> edge = FxQuad(m, r);
      edge.push_back(edge.front());
      c.Polyline(edge);
      FxDrawLabel(c, m, r, d, true);
    }
  }
  // The fixture under the pointer on top.
  if (h.Shown && h.Hit >= 0 && static_cast<size_t>(h.Hit) < f.Fixtures.size()) {
    // The hovered fixture is drawn last, in the hover colour and with an unhighlighted label, over
    // any red row fill.
    const FixtureRec& r = f.Fixtures[static_cast<size_t>(h.Hit)];
    if (r.State != 0 && FxHasCorners(r)) {
      FxFill(c, m, r, kFixHover);
      FxDrawLabel(c, m, r, d, false);
    }
  }
}

}  // namespace vorb
