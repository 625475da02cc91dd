/*
 * Handles pointer input on the wall section. A fitting is pushed inside the wall part's box, and
 * the sides it was pushed from give its placement code. A placed opening is hit-tested by loading
 * its fitting outline into the shared work outline that PointInOutline reads. A click either
 * removes the opening or slit under the pointer, or fills in a new opening record for the caller.
 * A size text above 4000 marks a fitting that spans the whole part; FittingSizedToPart spreads
 * such an outline to the part before it is placed. WallPositionOnPlan finds a point at a distance
 * along a plan object, using the shared work line and circle hits.
 */
#include "plan/view/SectionInput.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/rooms/PlanRoomOpenings.h"
#include "plan/section/PlanSectionGeometry.h"
#include "shell/Global.h"

namespace vorb {

// Counts bytes, not characters, so a multibyte name can be cut inside a character.
static std::string Cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

int32_t PlacementCode(bool left, bool right, bool bottom, bool top, const std::string& widthText,
                      const std::string& heightText) {
  // A height text containing "8888" is checked first and overrides the width text. For example,
  // "8888" in both texts with left set gives 13.
  if (heightText.find("8888") != std::string::npos) return left ? 13 : right ? 15 : 14;
  if (widthText.find("8888") != std::string::npos) return top ? 12 : bottom ? 10 : 11;
  // Rows: none, L, R, L+R; columns: none, B, T, B+T.
  static constexpr int32_t kCodes[4][4] = {{5, 2, 8, 14}, {4, 1, 7, 13}, {6, 3, 9, 15}, {11, 10, 12, 12}};
  return kCodes[(left ? 1 : 0) + (right ? 2 : 0)][(bottom ? 1 : 0) + (top ? 2 : 0)];
}

// The x clamps shift the anchor by the overshoot, so the fitting keeps its size. Example: part
// Left 0, MinX -0.5 and pointer x 0.2 give a left edge of -0.3, so the anchor moves to 0.5. For a
// fitting wider than the part both flags are set, and the right clamp wins because it runs last.
// The y clamps set the anchor directly, and the bottom clamp also runs last.
FittingPlacement PlaceFittingInPart(const CpxFitting& fx, GeoPoint pointer, const SectionPartBox& part) {
  FittingPlacement p;
  p.Anchor = pointer;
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

// A negative index turns into a huge value when cast to size_t, so this one comparison rejects
// both a negative index and one past the end.
int32_t FittingForOpening(const PlanModel& m, const FixAllRec& r) {
  const int32_t i = FindTategIndex(m, OpeningFittingName(r));
  return static_cast<size_t>(i) < m.PlanFittings.size() ? i : -1;
}

int32_t OpeningUnderPointer(const PlanModel& m, int32_t wall, const SectionPartBox& part, GeoPoint pointer) {
  const PlanFloor& f = m.Floor(m.CurFloor);
  for (size_t i = 0; i < f.FixAll.size(); ++i) {
    const FixAllRec& r = f.FixAll[i];
    if (r.FixLink != wall) continue;
    const int32_t k = FittingForOpening(m, r);
    if (k < 0) continue;
    const CpxFitting& fx = m.PlanFittings[static_cast<size_t>(k)];
    // The same work outline is overwritten for each candidate opening, so it holds only the
    // outline last tested.
    WorkOutline& w = CpxWorkOutline;
    w.Resize(std::clamp(fx.VertexCount, 0, CpxFitting::kSlots));
    for (int32_t j = 0; j < w.Count; ++j) {
      const float ox = fx.X[static_cast<size_t>(j)], oy = fx.Y[static_cast<size_t>(j)];
      // Offsets beyond ±4000 snap to the part's sides. Other offsets are taken from the anchor; y
      // is subtracted because the outline's y grows downwards.
      w.X[static_cast<size_t>(j)] = ox < -4000 ? part.Left : ox > 4000 ? part.Right : r.FixX + ox;
      w.Y[static_cast<size_t>(j)] = oy < -4000 ? part.Bottom : oy > 4000 ? part.Top : r.FixY - oy;
    }
    // Outlines with fewer than three vertices are never tested. The first opening in list order
    // that holds the pointer wins.
    if (w.Count >= 3 && PointInOutline(pointer.x, pointer.y, 300)) return static_cast<int32_t>(i);
  }
  return -1;
}


// A value over 8000, such as "8888", is shown as the letter passed in ("W" or "H") instead of the
// number.
static std::string SizeShown(const std::string& text, const char* whole) {
  double v = 0;
  if (TryTextToReal(text, v) && std::fabs(v) > 8000) return whole;
  return text;
}

// Builds a rectangle centred on the anchor from the template's extent. Example: width 1.2 on a
// part 0.9 wide gives a half width of 0.45 and the width text "8888".
CpxFitting MakeFreeOpening(const CpxFitting& tmpl, float partWidth, float partHeight, std::string& entry) {
  CpxFitting fx = tmpl;
  const float w = tmpl.MaxX - tmpl.MinX, h = tmpl.MaxY - tmpl.MinY;
  float hw = w / 2, hh = h / 2;
  std::string wText = FormatFloatFixed(w, 3), hText = FormatFloatFixed(h, 3);
  if (w > partWidth) hw = partWidth / 2, wText = "8888";
  if (h > partHeight) hh = partHeight / 2, hText = "8888";
  fx.VertexCount = 4;
  fx.X = {};
  fx.Y = {};
  fx.X[0] = -hw, fx.Y[0] = -hh;
  fx.X[1] = -hw, fx.Y[1] = hh;
  fx.X[2] = hw, fx.Y[2] = hh;
  fx.X[3] = hw, fx.Y[3] = -hh;
  fx.MinX = -hw, fx.MaxX = hw, fx.MinY = -hh, fx.MaxY = hh;
  fx.HalfWidth = hw, fx.HalfHeight = hh;
  fx.Name = fx.RegisterName = Cut(tmpl.Name, 6);
  fx.ShapeText = "1";  // the count: one fitting
  fx.SizeText = {};
  // When the width was not clipped, the text is rebuilt from X[3] - X[0], which is twice the half
  // width, i.e. the template width again.
  fx.SizeText[0] = Cut(wText == "8888" ? wText : FormatFloatFixed(fx.X[3] - fx.X[0], 3), 6);
  fx.SizeText[1] = Cut(hText == "8888" ? hText : FormatFloatFixed(fx.Y[1] - fx.Y[0], 3), 6);
  // The leading space plus the name is cut to 7 bytes, so at most 6 bytes of the name appear in
  // the list line.
  entry = Cut(" " + fx.Name, 7) + " (" + SizeShown(fx.SizeText[0], "W") + "x" + SizeShown(fx.SizeText[1], "H") + ") ";
  return fx;
}

SectionClick SectionOpeningClick(PlanModel& m, FinishingEngine& engine, int32_t wall, const SectionPartBox& part,
                                 GeoPoint pointer, int32_t fitting, uint8_t pressBits, FixAllRec& work) {
  SectionClick c;
  // Bit 16 is kPressRight.
  if (pressBits & 16) return c;  // the right button
  const int32_t hit = OpeningUnderPointer(m, wall, part, pointer);
  if (hit >= 0) {
    // The fixtures are dropped while `hit` still indexes this opening; after RemoveOpenings that
    // index names a different entry, or none.
    engine.DropOpeningFixtures(m, hit);
    RemoveOpenings(m, m.CurFloor, {hit});
    c.Act = SectionClick::Action::Removed;
    c.Opening = hit;
    return c;
  }
  // An invalid fitting returns None and leaves `work` untouched.
  if (fitting < 0 || static_cast<size_t>(fitting) >= m.PlanFittings.size()) return c;
  const CpxFitting fx =
      FittingSizedToPart(m.PlanFittings[static_cast<size_t>(fitting)], part.Right - part.Left, part.Top - part.Bottom);
  c.Placement = PlaceFittingInPart(fx, pointer, part);
  work = FixAllRec{};
  work.FixMark = 0;
  work.Head4 = 0;
  work.FixName = Cut(fx.Name, 12);
  // FixPos carries the placement code, so the stored record keeps which sides the fitting was
  // clamped to.
  work.FixPos = c.Placement.Code;
  work.FixX = c.Placement.Anchor.x;
  work.FixY = c.Placement.Anchor.y;
  c.Act = SectionClick::Action::Placed;
  return c;
}

SlitClick SectionSlitClick(PlanModel& m, PlanSection& sec, WallSectionState& s, bool markShown, int32_t hoverSlit,
                           int32_t sectionFloor, uint8_t pressBits) {
  if ((pressBits & 16) || !markShown) return SlitClick::None;
  // A hover value at or above kPlanNoneLimit means no slit is under the pointer, so a new slit is
  // placed along the marked face instead.
  if (hoverSlit >= kPlanNoneLimit) return PlaceSlitInWallSection(m, sec, s, true) ? SlitClick::Placed : SlitClick::None;
  if (sectionFloor < 1 || sectionFloor > m.FloorCount) return SlitClick::None;
  auto& slits = m.Floor(sectionFloor).Slits;
  if (hoverSlit < 0 || static_cast<size_t>(hoverSlit) >= slits.size()) return SlitClick::None;
  // Erasing shifts the later slits down by one, so any stored slit index above hoverSlit becomes
  // stale.
  slits.erase(slits.begin() + hoverSlit);
  return SlitClick::Removed;
}

std::string FittingPreviewFault(double sectionScale, float snapStep, int32_t fitting, size_t fittingCount) {
  // The scale check comes first, so a bad scale is reported even when the fitting index is also
  // wrong.
  if (sectionScale == 0 || snapStep == 0) return "pixpermmv異常";
  if (fitting < 0 || static_cast<size_t>(fitting) >= fittingCount) return "DrawFixtureV/fxobj";
  return {};
}

bool WholeSize(const std::string& sizeText) {
  double v = 0;
  // A text that does not parse counts as not whole, just like a value of 4000 or less.
  return TryTextToReal(sizeText, v) && v > 4000;
}

std::string PlacedFittingFault(const CpxFitting* fx, int32_t fitting, size_t fittingCount, int32_t part,
                               size_t partCount, int32_t first, int32_t end, size_t vertexCount) {
  if (!fx || fitting < 0 || static_cast<size_t>(fitting) >= fittingCount) return "DrawSetFixtureV/fx";
  // A fitting sized entirely by its own outline needs no part, so the part and vertex checks are
  // skipped.
  if (!WholeSize(fx->SizeText[0]) && !WholeSize(fx->SizeText[1])) return {};
  if (part < 0 || static_cast<size_t>(part) >= partCount) return "DrawSetFixtureV/objpt";
  // first and end form a half-open range that must be non-empty and lie within vertexCount.
  if (first < 0 || end <= first || static_cast<size_t>(end) > vertexCount) return "DrawSetFixtureV/j";
  return {};
}

CpxFitting FittingSizedToPart(const CpxFitting& fx, float partWidth, float partHeight) {
  CpxFitting out = fx;
  const bool wholeW = WholeSize(fx.SizeText[0]);
  // Shape 15 takes the width's flag for the height as well, so a whole width also spreads y.
  const bool wholeH = fx.Shape == 15 ? wholeW : WholeSize(fx.SizeText[1]);
  // Each coordinate keeps only its sign: negative goes to -half, positive to +half, zero stays at
  // the centre. Example: x -0.3 on a part 2 wide becomes -1.
  auto spread = [](float v, float half) { return v < 0 ? -half : v > 0 ? half : 0.0f; };
  for (size_t i = 0; i < static_cast<size_t>(std::clamp(fx.VertexCount, 0, CpxFitting::kSlots)); ++i) {
    if (wholeW) out.X[i] = spread(fx.X[i], partWidth / 2);
    if (wholeH) out.Y[i] = spread(fx.Y[i], partHeight / 2);
  }
  if (wholeW) out.MinX = -partWidth / 2, out.MaxX = partWidth / 2;
  if (wholeH) out.MinY = -partHeight / 2, out.MaxY = partHeight / 2;
  return out;
}

bool WallPositionOnPlan(const PlanModel& m, int32_t object, float d, GeoPoint& at) {
  const PlanFloor& f = m.Floor(m.CurFloor);
  if (object < 0 || static_cast<size_t>(object) >= f.PlanObjects.size()) return false;
  const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(object)];
  size_t n = 0;
  while (n < f.Nodes.size() && f.Nodes[n].Line != o.Source) ++n;
  // The bounds are computed in 64 bits so a negative or large RunFirst cannot overflow. A RunCount
  // of 0 or less is treated as one node.
  const int64_t first = static_cast<int64_t>(n) + o.RunFirst, last = first + std::max(o.RunCount, 1) - 1;
  if (n == f.Nodes.size() || first < 0 || last >= static_cast<int64_t>(f.Nodes.size())) return false;
  auto point = [&](int32_t stored, GeoPoint& p) {
    const int32_t i = NodePoint(stored);
    if (i < 0 || static_cast<size_t>(i) >= f.Points.size()) return false;
    const CpxPoint& q = f.Points[static_cast<size_t>(i)];
    // A point's position includes its displacement DX, DY.
    p = {q.X + q.DX, q.Y + q.DY};
    return true;
  };
  GeoPoint s{}, e{};
  if (!point(f.Nodes[static_cast<size_t>(first)].StartPoint, s) || !point(f.Nodes[static_cast<size_t>(last)].EndPoint, e))
    return false;
  // IntersectCircleWorkLine works on the shared work line and leaves its result in CircleHits.
  // That result is copied at once, before anything else can overwrite it.
  CpxWorkLine = {s.x, s.y, e.x, e.y};
  IntersectCircleWorkLine(s.x, s.y, d);
  const CircleHitPair h = CircleHits;
  // kNoHit marks a missing crossing. The second crossing is preferred when both exist.
  if (h.x2 < kNoHit)
    at = {h.x2, h.y2};
  else if (h.x1 < kNoHit)
    at = {h.x1, h.y1};
  else
    return false;
  return true;
}

}  // namespace vorb
