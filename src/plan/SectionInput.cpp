/*
 * Handles pointer input on a wall section. A fitting is placed so its outline stays inside the
 * wall part, and the sides that clamped it give a placement code. The placed opening under the
 * pointer is found by rebuilding its fitting's outline at the opening's anchor in the shared
 * CpxWorkOutline, which is filled just before each PointInOutline call. A free-drawn box is turned
 * into a four-corner fitting cut to the part.
 */
#include "plan/SectionInput.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/OutlineKernel.h"

namespace vorb {

int32_t PlacementCode(bool left, bool right, bool bottom, bool top, const std::string& widthText,
                      const std::string& heightText) {
  // The "8888" texts are tested before the side flags, the height text first, so with both texts
  // set the result is 13, 15 or 14.
  if (heightText.find("8888") != std::string::npos) return left ? 13 : right ? 15 : 14;
  if (widthText.find("8888") != std::string::npos) return top ? 12 : bottom ? 10 : 11;
  // Rows: none, L, R, L+R; columns: none, B, T, B+T.
  static constexpr int32_t kCodes[4][4] = {{5, 2, 8, 14}, {4, 1, 7, 13}, {6, 3, 9, 15}, {11, 10, 12, 12}};
  // Example: clamped on the left and at the top gives row 1, column 2, code 7; no clamp gives 5,
  // the FittingPlacement default.
  return kCodes[(left ? 1 : 0) + (right ? 2 : 0)][(bottom ? 1 : 0) + (top ? 2 : 0)];
}

FittingPlacement PlaceFittingInPart(const CpxFitting& fx, GeoPoint pointer, const SectionPartBox& part) {
  FittingPlacement p;
  p.Anchor = pointer;
  // Horizontal clamps shift the anchor by the overshoot. The right test runs after the left shift,
  // so a fitting wider than the part ends flush right with both flags set.
  const float left = p.Anchor.x + fx.MinX;
  if (left < part.Left) {
    p.Anchor.x += part.Left - left;
    p.Left = true;
  }
  const float right = p.Anchor.x + fx.MaxX;
  if (right > part.Right) {
    p.Anchor.x -= right - part.Right;
    p.Right = true;
  }
  // Outline y grows downwards, so the fitting's top is Anchor.y - MinY. A clamp sets the anchor
  // outright, and the bottom test runs last, so it wins when both sides overshoot.
  if (p.Anchor.y - fx.MinY > part.Top) {
    p.Anchor.y = part.Top + fx.MinY;
    p.Top = true;
  }
  if (p.Anchor.y - fx.MaxY < part.Bottom) {
    p.Anchor.y = part.Bottom + fx.MaxY;
    p.Bottom = true;
  }
  p.Code = PlacementCode(p.Left, p.Right, p.Bottom, p.Top, fx.SizeText[0], fx.SizeText[1]);
  return p;
}

int32_t FittingForOpening(const PlanModel& m, const FixAllRec& r) {
  if (m.PlanFittings.empty()) return -1;
  std::string name = r.FixName;
  // Codes of 100 or more drop FixPos/100 trailing characters: FixPos 250 drops 2, so "W12ab" is
  // looked up as "W12". A name no longer than the drop becomes empty.
  if (r.FixPos >= 100) {
    const size_t drop = static_cast<size_t>(r.FixPos / 100);
    name = name.size() > drop ? name.substr(0, name.size() - drop) : std::string();
  }
  for (size_t i = 0; i < m.PlanFittings.size(); ++i)
    if (m.PlanFittings[i].Name == name) return static_cast<int32_t>(i);
  // An unmatched name falls back to fitting 0 rather than -1, so OpeningUnderPointer still tests
  // an outline for it.
  return 0;
}

int32_t OpeningUnderPointer(const PlanModel& m, int32_t wall, const SectionPartBox& part, GeoPoint pointer) {
  const PlanFloor& f = m.Floor(m.CurFloor);
  for (size_t i = 0; i < f.FixAll.size(); ++i) {
    const FixAllRec& r = f.FixAll[i];
    if (r.FixLink != wall) continue;
    const int32_t k = FittingForOpening(m, r);
    if (k < 0) continue;
    const CpxFitting& fx = m.PlanFittings[static_cast<size_t>(k)];
    // Shared work outline, refilled for each candidate opening before its hit test.
    WorkOutline& w = CpxWorkOutline;
    w.Resize(std::clamp(fx.VertexCount, 0, CpxFitting::kSlots));
    for (int32_t j = 0; j < w.Count; ++j) {
      const float ox = fx.X[static_cast<size_t>(j)], oy = fx.Y[static_cast<size_t>(j)];
      // Vertex offsets below -4000 or above 4000 snap to the part's sides. Other offsets are
      // placed about the opening's anchor, with y subtracted because outline y grows downwards.
      w.X[static_cast<size_t>(j)] = ox < -4000 ? part.Left : ox > 4000 ? part.Right : r.FixX + ox;
      w.Y[static_cast<size_t>(j)] = oy < -4000 ? part.Bottom : oy > 4000 ? part.Top : r.FixY - oy;
    }
    // Outlines with fewer than three vertices are skipped, and the first opening holding the
    // pointer wins.
    if (w.Count >= 3 && PointInOutline(pointer.x, pointer.y, 300)) return static_cast<int32_t>(i);
  }
  return -1;
}

static std::string Cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// Shows `whole` for any number above 8000 in magnitude, so a "8888" size reads as W or H in the
// list line.
static std::string SizeShown(const std::string& text, const char* whole) {
  double v = 0;
  if (TryTextToReal(text, v) && std::fabs(v) > 8000) return whole;
  return text;
}

CpxFitting MakeFreeOpening(const CpxFitting& tmpl, float partWidth, float partHeight, std::string& entry) {
  CpxFitting fx = tmpl;
  const float w = tmpl.MaxX - tmpl.MinX, h = tmpl.MaxY - tmpl.MinY;
  float hw = w / 2, hh = h / 2;
  std::string wText = FormatFloatFixed(w, 3), hText = FormatFloatFixed(h, 3);
  // A box larger than the part is cut to half the part's size about the anchor, and its text
  // becomes "8888". Example: w 3.0 in a part 2.4 wide gives hw 1.2.
  if (w > partWidth) hw = partWidth / 2, wText = "8888";
  if (h > partHeight) hh = partHeight / 2, hText = "8888";
  fx.VertexCount = 4;
  fx.X = {};
  fx.Y = {};
  // The corners go (-hw,-hh), (-hw,hh), (hw,hh), (hw,-hh), so X[3]-X[0] and Y[1]-Y[0] below are
  // the full width and height.
  fx.X[0] = -hw, fx.Y[0] = -hh;
  fx.X[1] = -hw, fx.Y[1] = hh;
  fx.X[2] = hw, fx.Y[2] = hh;
  fx.X[3] = hw, fx.Y[3] = -hh;
  fx.MinX = -hw, fx.MaxX = hw, fx.MinY = -hh, fx.MaxY = hh;
  fx.HalfWidth = hw, fx.HalfHeight = hh;
  fx.Name = Cut(tmpl.Name, 6);
  fx.SizeText = {};
  // Unclipped sizes are formatted again from the corners, and both texts are cut to six
  // characters; w 0.9 gives "0.900".
  fx.SizeText[0] = Cut(wText == "8888" ? wText : FormatFloatFixed(fx.X[3] - fx.X[0], 3), 6);
  fx.SizeText[1] = Cut(hText == "8888" ? hText : FormatFloatFixed(fx.Y[1] - fx.Y[0], 3), 6);
  // The name is padded with a space and kept to seven characters, giving for example " D1
  // (0.900x2.000) ".
  entry = Cut(" " + fx.Name, 7) + " (" + SizeShown(fx.SizeText[0], "W") + "x" + SizeShown(fx.SizeText[1], "H") + ") ";
  return fx;
}

}  // namespace vorb
