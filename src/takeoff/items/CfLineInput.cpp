/*
 * Handles pointer input for drawing grid lines and core lines on the plan. Grid lines (X, Y and
 * free A lines) are clicked into e.CfCurGridLines, and the crossings of completed pairs are kept
 * in GridLineWork for snapping and for conversion into core lines. Core lines are drawn click by
 * click: StartCoreLine appends an open line, TrackCoreLineEnd makes its end follow the pointer and
 * classifies it, and ClickCoreLine completes it, then either chains the next line or moves the end
 * onto a crossing. Measuring from a reference line runs through PickReferenceOrOffsetStart,
 * TrackMeasuredDistance and StartCoreLineAtMeasuredPoint. An incomplete last line in either list
 * marks a line in progress, and 9999 in HoverIndex or a hit coordinate means none.
 */
#include "takeoff/items/CfLineInput.h"

#include <array>
#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfCoreNetwork.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/items/CfRoomSteps.h"
#include "takeoff/items/CfWindowSteps.h"

namespace vorb {

namespace {

constexpr size_t kCompleteFlag = 12;
constexpr size_t kExteriorKind = 68;

// Unparsable text counts as 0, so an empty snap-range box gives a range of 0.
float ValueOr0(const std::string& text) {
  double v = 0;
  return TryTextToReal(text, v) ? static_cast<float>(v) : 0.0f;
}

GeoSeg SegOfLine(const CfCoreLineRec& l) { return {l.X1(), l.Y1(), l.X2(), l.Y2()}; }
GeoSeg Longer(const CfCoreLineRec& l, float d) { return ExtendedSegment(l.X1(), l.Y1(), l.X2(), l.Y2(), d); }
// Flag value 1 marks a finished line; the last line without it is the one being drawn.
bool Complete(const CfCoreLineRec& l) { return l.b[kCompleteFlag] == 1; }
float DistP(GeoPoint a, GeoPoint b) { return Dist(a.x, a.y, b.x, b.y); }

// The snap range of the adhesion box in metres.
float SnapRange(const CfEditor& e) { return ValueOr0(e.SnapRangeText) / 1000.0f; }

// Of the two circle hits, the one nearer to p; the second on a tie. None
// when the circle missed.
std::optional<GeoPoint> NearerHit(const CfGeoWork& w, GeoPoint p) {
  // A missing hit is marked by an x of 9000 or more.
  const CircleHitPair& h = w.CircleHits;
  const GeoPoint a{h.x1, h.y1}, b{h.x2, h.y2};
  const bool hasA = a.x < 9000, hasB = b.x < 9000;
  if (!hasA && !hasB) return std::nullopt;
  if (!hasB) return a;
  if (!hasA) return b;
  return DistP(a, p) < DistP(b, p) ? a : b;
}

// The foot of p at right angles on the segment; none when it falls off it.
std::optional<GeoPoint> FootOn(CfGeoWork& w, const GeoSeg& s, GeoPoint p) {
  // Overwrites w.WorkLine, so callers cannot rely on an earlier work line after this call.
  OffsetSegment(w, s.x1, s.y1, s.x2, s.y2, p.x, p.y);
  GeoPoint f;
  if (!IntersectSegments(w.WorkLine, s, f, kIntersectWithEnds)) return std::nullopt;
  return f;
}

const char* const kKindLetters[3] = {"X", "Y", "A"};

// Grid line names are the image name, a backslash, then the number; a name without a backslash has
// no number.
std::string NumberPart(const std::string& name) {
  const size_t cut = name.find('\\');
  return cut == std::string::npos ? std::string() : name.substr(cut + 1);
}

}  // namespace

// ---- Lengths ----

float RoundToMeasureUnit(float v, const std::string& unit, bool pointerTools) {
  // The magnitude is rounded, so that a length drawn leftwards or downwards
  // rounds as the same length drawn the other way.
  if (v < 0) return -RoundToMeasureUnit(-v, unit, pointerTools);
  const double x = v;
  // Unit 100 rounds to tenths and adds 0.05 when the thousandths remainder lies strictly between
  // 25 and 75: 1.234 gives t 12, r 1234 − 1200 = 34, result 1.25.
  if (unit == "100") {
    const double t = std::nearbyint(x * 10);
    const double r = std::nearbyint(x * 1000) - 100 * t;
    return static_cast<float>(t / 10 + (r > 25 && r < 75 ? 0.05 : 0.0));
  }
  // Unit 10 rounds to hundredths.
  if (unit == "10") return static_cast<float>(std::nearbyint(x * 100) / 100);
  // With pointer tools, unit 1 keeps whole thousandths.
  if (unit == "1" && pointerTools) return static_cast<float>(std::nearbyint(x * 1000) / 1000);
  // Rounds to hundredths and adds 0.005 when the thousandths digit is 3 to 7: 1.234 gives m 1234,
  // r 4, result 1.23 + 0.005 = 1.235.
  if (unit == "5" || unit == "1") {
    const double m = std::nearbyint(x * 1000);
    const double r = m - 10 * std::trunc(m / 10);
    return static_cast<float>(std::nearbyint(x * 100) / 100 + (r > 2 && r < 8 ? 0.005 : 0.0));
  }
  // Other units leave the value unchanged.
  return v;
}

// b is always shown; a is shown as a second length in "b*a" form only outside X and Y modes and
// when a is below 9000.
void ShowRoundedLength(CfEditor& e, float a, float b) {
  const std::string bt = FormatFix3(RoundToMeasureUnit(b, e.MeasureUnit));
  e.LengthXText = bt;
  if (e.LineAngle == kLineAngleX || e.LineAngle == kLineAngleY || a >= 9000) {
    e.LineInput = bt;
    return;
  }
  const std::string at = FormatFix3(RoundToMeasureUnit(a, e.MeasureUnit));
  e.LengthYText = at;
  e.LineInput = bt + "*" + at;
}

// ---- Grid lines ----

std::string GridLabel(const CfCoreLineRec& g) {
  // Group 1 named img\7 gives "Y7"; groups outside 0 to 2 get no letter.
  const int32_t k = g.Group();
  const char* letter = k >= 0 && k < 3 ? kKindLetters[k] : "";
  return letter + NumberPart(g.Name());
}

// The highest number among lines of that kind, plus one; 1 when no number of that kind parses
// above 0.
int32_t NextGridNumber(const CfEditor& e, int kind) {
  int32_t n = 0;
  for (const CfCoreLineRec& g : e.CfCurGridLines) {
    if (g.Group() != kind) continue;
    int32_t v = 0;
    const std::string part = NumberPart(g.Name());
    if (!part.empty() && TryTextToInt(part, v) && v > n) n = v;
  }
  return n + 1;
}

// Only feet that fall on a line count; on a tie the first line is kept, and the distance is
// returned with the foot.
std::optional<CfGridFoot> NearestGridFoot(CfGeoWork& w, const CfEditor& e, int kind, GeoPoint p) {
  std::optional<CfGridFoot> best;
  float bestD = 9999;
  for (const CfCoreLineRec& g : e.CfCurGridLines) {
    if (g.Group() != kind) continue;
    const auto f = FootOn(w, SegOfLine(g), p);
    if (!f) continue;
    const float d = DistP(*f, p);
    if (d < bestD) {
      bestD = d;
      best = CfGridFoot{*f, d};
    }
  }
  return best;
}

// Only free lines are left open by ClickGridLine, so an open last line is always a started A line.
bool GridLineOpen(const CfEditor& e) { return !e.CfCurGridLines.empty() && !Complete(e.CfCurGridLines.back()); }

CfGridClick ClickGridLine(CfGeoWork& w, CfEditor& e, const CfGridClickIn& in) {
  const bool open = GridLineOpen(e);
  const int mode = e.LineAngle;
  const bool snapped = !e.GridSnapName.empty();
  const GeoPoint snap{e.GridSnapX, e.GridSnapY};
  // Right-angle mode draws no grid lines.
  if (mode == kLineAngleRight) return CfGridClick::Refused;
  if (open) {
    // The second point of an A line, whatever the mode.
    CfCoreLineRec& g = e.CfCurGridLines.back();
    // In free mode the second point is the snapped crossing when there is one, else the
    // rubber-band end; other modes use the anchor.
    const GeoPoint second = mode == kLineAngleFree ? (snapped ? snap : in.RubberEnd) : in.Anchor;
    const GeoPoint first{g.X1(), g.Y1()};
    // ExtendMm is in millimetres and is converted to plan metres here.
    const GeoSeg l = ExtendedSegment(first.x, first.y, second.x, second.y, in.ExtendMm / 1000.0f);
    g.b[kCompleteFlag] = 1;
    // The lengthened end nearer to the old start comes first.
    if (DistP({l.x1, l.y1}, first) <= DistP({l.x2, l.y2}, first))
      g.Set(l.x1, l.y1, l.x2, l.y2);
    else
      g.Set(l.x2, l.y2, l.x1, l.y1);
    BuildGridIntersections(e);
    return CfGridClick::Completed;
  }

  GeoPoint at = in.Anchor;
  // In free mode the first point is the snapped crossing when there is one.
  if (mode == kLineAngleFree) {
    if (snapped) at = snap;
  } else if (in.Spacing != 0) {
    // At the typed distance from the last grid line, on the pointer's side.
    if (e.CfCurGridLines.empty()) return CfGridClick::Refused;
    const auto foot = FootOn(w, SegOfLine(e.CfCurGridLines.back()), in.Anchor);
    if (!foot) return CfGridClick::Refused;
    // A circle of radius Spacing around the foot on the last line is cut with the work line FootOn
    // left in w; the hit nearer the anchor keeps the new line on the pointer's side.
    IntersectLineCircle(w, foot->x, foot->y, in.Spacing);
    const auto hit = NearerHit(w, in.Anchor);
    if (!hit) return CfGridClick::Refused;
    at = *hit;
  }

  CfCoreLineRec g;
  g.SetGroup(mode);
  g.SetName(in.ImageName + "\\" + in.Number);
  // X lines span from ImageH down to 0 at x, Y lines span from 0 to ImageW at y, and a free line
  // starts as a point and stays open.
  if (mode == kLineAngleX) {
    g.b[kCompleteFlag] = 1;
    g.Set(at.x, in.ImageH, at.x, 0);
  } else if (mode == kLineAngleY) {
    g.b[kCompleteFlag] = 1;
    g.Set(0, at.y, in.ImageW, at.y);
  } else {
    g.Set(at.x, at.y, at.x, at.y);
  }
  e.CfCurGridLines.push_back(g);
  // An opened free line adds no crossings until its second click.
  if (mode == kLineAngleFree) return CfGridClick::Opened;
  BuildGridIntersections(e);
  return CfGridClick::Completed;
}

void BuildGridIntersections(CfEditor& e) {
  // Rebuilt from scratch: each pair of complete lines is tested once, crossings at ends included,
  // and stored as a point named after both labels, such as X1xY2.
  e.GridLineWork.clear();
  const auto& g = e.CfCurGridLines;
  for (size_t i = 0; i < g.size(); ++i) {
    if (!Complete(g[i])) continue;
    for (size_t j = i + 1; j < g.size(); ++j) {
      if (!Complete(g[j])) continue;
      GeoPoint p;
      if (!IntersectSegments(SegOfLine(g[i]), SegOfLine(g[j]), p, kIntersectWithEnds)) continue;
      CfCoreLineRec c;
      c.Set(p.x, p.y, 0, 0);
      c.SetName(GridLabel(g[i]) + "x" + GridLabel(g[j]));
      e.GridLineWork.push_back(c);
    }
  }
}

bool SnapToGridIntersection(CfEditor& e, GeoPoint p) {
  // Cleared first, so a failed search leaves no old snap behind; only crossings strictly nearer
  // than the snap range count, and the nearest wins.
  e.GridSnapName.clear();
  if (!e.AdhesionOn) return false;
  const float r = SnapRange(e);
  float best = r;
  for (const CfCoreLineRec& c : e.GridLineWork) {
    const float d = Dist(c.X1(), c.Y1(), p.x, p.y);
    if (d < best) {
      best = d;
      e.GridSnapName = c.Name();
      e.GridSnapX = c.X1();
      e.GridSnapY = c.Y1();
    }
  }
  return !e.GridSnapName.empty();
}

int ConvertGridLinesToCoreLines(CfEditor& e) {
  const auto& g = e.CfCurGridLines;
  // The outermost X lines by middle x and Y lines by middle y.
  const CfCoreLineRec *left = nullptr, *right = nullptr, *low = nullptr, *high = nullptr;
  for (const CfCoreLineRec& l : g) {
    if (!Complete(l)) continue;
    if (l.Group() == kLineAngleX) {
      const float m = (l.X1() + l.X2()) / 2;
      if (!left || m < (left->X1() + left->X2()) / 2) left = &l;
      if (!right || m > (right->X1() + right->X2()) / 2) right = &l;
    } else if (l.Group() == kLineAngleY) {
      const float m = (l.Y1() + l.Y2()) / 2;
      if (!low || m < (low->Y1() + low->Y2()) / 2) low = &l;
      if (!high || m > (high->Y1() + high->Y2()) / 2) high = &l;
    }
  }
  // A missing outer line gives no crossing.
  const auto cross = [](const CfCoreLineRec& a, const CfCoreLineRec* b) -> std::optional<GeoPoint> {
    GeoPoint p;
    if (!b || !IntersectSegments(SegOfLine(a), SegOfLine(*b), p, kIntersectWithEnds)) return std::nullopt;
    return p;
  };
  std::vector<GeoSeg> made;
  // Y lines run between their crossings with the leftmost and rightmost X lines, X lines between
  // the lowest and highest Y lines; a line missing either crossing makes no core line.
  for (const CfCoreLineRec& l : g) {
    if (!Complete(l)) continue;
    std::optional<GeoPoint> a, b;
    if (l.Group() == kLineAngleY) {
      a = cross(l, left), b = cross(l, right);
    } else if (l.Group() == kLineAngleX) {
      a = cross(l, low), b = cross(l, high);
    } else {
      // An A line between the crossings with X and Y lines nearest to its ends.
      float da = 9999, db = 9999;
      // Incomplete and free lines are skipped; when only one crossing exists, it sets both ends.
      for (const CfCoreLineRec& o : g) {
        if (!Complete(o) || o.Group() == kLineAngleFree) continue;
        const auto p = cross(l, &o);
        if (!p) continue;
        if (const float d = Dist(p->x, p->y, l.X1(), l.Y1()); d < da) da = d, a = p;
        if (const float d = Dist(p->x, p->y, l.X2(), l.Y2()); d < db) db = d, b = p;
      }
    }
    if (a && b) made.push_back({a->x, a->y, b->x, b->y});
  }
  // Each new core line takes its index at insertion as its group and the current storey height
  // less slab.
  const int32_t h = NewCoreLineHeightMm(e);
  for (const GeoSeg& s : made) {
    CfCoreLineRec c;
    c.SetGroup(static_cast<int32_t>(e.CfCurCoreLines.size()));
    c.b[kCompleteFlag] = 1;
    c.Set(s.x1, s.y1, s.x2, s.y2);
    c.SetHeightMm(h);
    c.SetStartHeight(h / 1000.0f);
    c.SetEndHeight(h / 1000.0f);
    e.CfCurCoreLines.push_back(c);
  }
  return static_cast<int>(made.size());
}

// ---- Core lines ----

int32_t NewCoreLineHeightMm(const CfEditor& e) {
  // Storey height minus the slab box value, in whole thousandths: 2.9 and 0.15 give 2750.
  return RoundI32((static_cast<double>(CfStoreyHeight(G().CurFloor)) - ValueOr0(e.SlabText)) * 1000);
}

// The returned reference points into e.CfCurCoreLines, so it is invalidated by the next push_back
// on that vector.
CfCoreLineRec& StartCoreLine(CfEditor& e, GeoPoint s, int32_t index, bool zeroHeights) {
  CfCoreLineRec c;
  c.SetGroup(index);
  c.Set(s.x, s.y, s.x, s.y);
  // The exterior kind is stored only on page 1, with negative places stored as 0.
  c.SetI32(kExteriorKind, e.Page1 == 1 ? std::max(0, e.ExteriorPlace) : 0);
  if (!zeroHeights) {
    const int32_t h = NewCoreLineHeightMm(e);
    c.SetHeightMm(h);
    c.SetStartHeight(h / 1000.0f);
    c.SetEndHeight(h / 1000.0f);
  }
  e.CfCurCoreLines.push_back(c);
  e.CurCoreLine = static_cast<int>(e.CfCurCoreLines.size()) - 1;
  return e.CfCurCoreLines.back();
}

namespace {

int32_t CountIndex(const CfEditor& e) { return static_cast<int32_t>(e.CfCurCoreLines.size()); }
bool BalconyOrParapet(const CfEditor& e) { return e.ExteriorPlace == 1 || e.ExteriorPlace == 2; }

}  // namespace

void TrackCoreLineEnd(CfGeoWork& w, CfEditor& e, GeoPoint p) {
  // Only an unfinished last line follows the pointer.
  if (e.CfCurCoreLines.empty() || Complete(e.CfCurCoreLines.back())) return;
  CfCoreLineRec& l = e.CfCurCoreLines.back();
  const float x1 = l.X1(), y1 = l.Y1();
  GeoPoint end = p;
  // X mode keeps the start's y and Y mode keeps the start's x.
  if (e.LineAngle == kLineAngleX) {
    end = {p.x, y1};
  } else if (e.LineAngle == kLineAngleY) {
    end = {x1, p.y};
  } else if (e.LineAngle == kLineAngleRight) {
    // At right angles on the last segment, as far as the pointer's projection.
    const auto& r = e.LastCoreLine;
    OffsetSegment(w, r[0], r[1], r[2], r[3], x1, y1);
    const GeoSeg across = w.WorkLine;
    OffsetSegment(w, across.x1, across.y1, across.x2, across.y2, p.x, p.y);
    GeoPoint c;
    // When the two work lines do not cross, the end stays at the pointer.
    if (IntersectSegments(across, w.WorkLine, c, kIntersectWithEnds)) end = c;
  }
  l.Set(x1, y1, end.x, end.y);
  // The drawn ends are kept apart from the line because ClassifyCoreLineEnd reads them, not the
  // line.
  e.DrawnStartX = x1, e.DrawnStartY = y1, e.DrawnEndX = end.x, e.DrawnEndY = end.y;
  ClassifyCoreLineEnd(e);
  // X and Y modes show one length; the other modes pass dy as the second length.
  if (e.LineAngle == kLineAngleX)
    ShowRoundedLength(e, 0, end.x - x1);
  else if (e.LineAngle == kLineAngleY)
    ShowRoundedLength(e, 0, end.y - y1);
  else
    ShowRoundedLength(e, end.y - y1, end.x - x1);
}

void ClassifyCoreLineEnd(CfEditor& e) {
  e.CoreLineEndSnapKind = kEndFree;
  const float r = SnapRange(e);
  const GeoPoint s{e.DrawnStartX, e.DrawnStartY}, d{e.DrawnEndX, e.DrawnEndY};
  const GeoSeg drawn = ExtendedSegment(s.x, s.y, d.x, d.y, r);
  const int nearEnd = e.AdhesionOn ? kEndOnEnd : kEndNearCrossing;
  const auto near = [&](float x, float y) { return std::fabs(x - d.x) < r && std::fabs(y - d.y) < r; };
  // Lines are tested in list order and the first hit decides. An end within the range of another
  // line's end, on both axes, gives on-end (with adhesion) or near-crossing. A crossing farther
  // than the range from the start but within it of the end gives near-crossing. Axis alignment is
  // tried only when neither is found.
  for (const CfCoreLineRec& l : e.CfCurCoreLines) {
    if (!Complete(l) || IsNonLine(l.Name())) continue;
    if (near(l.X1(), l.Y1()) || near(l.X2(), l.Y2())) {
      e.CoreLineEndSnapKind = nearEnd;
      return;
    }
    GeoPoint c;
    if (IntersectSegments(drawn, SegOfLine(l), c) && DistP(c, s) > r && DistP(c, d) < r) {
      e.CoreLineEndSnapKind = kEndNearCrossing;
      return;
    }
  }
  FindAxisAlignedEnd(e);
}

std::optional<GeoPoint> FindAxisAlignedEnd(CfEditor& e) {
  // The alignment tolerance is half the snap range: a box value of 200 gives 0.1.
  const float g = ValueOr0(e.SnapRangeText) / 2000.0f;
  if (e.LineAngle != kLineAngleX && e.LineAngle != kLineAngleY) return std::nullopt;
  const bool x = e.LineAngle == kLineAngleX;
  const float drawn = x ? e.DrawnEndX : e.DrawnEndY;
  for (const CfCoreLineRec& l : e.CfCurCoreLines) {
    if (!Complete(l) || IsNonLine(l.Name())) continue;
    // Compares only the coordinate along the drawing axis: in X mode, the lines' end x values
    // against the drawn end's x.
    const float a = x ? l.X1() : l.Y1(), b = x ? l.X2() : l.Y2();
    const bool startMatch = std::fabs(a - drawn) < g, endMatch = std::fabs(b - drawn) < g;
    if (!startMatch && !endMatch) continue;
    // Without adhesion, the matched end is still returned but the kind stays free.
    e.CoreLineEndSnapKind = e.AdhesionOn ? kEndAligned : kEndFree;
    // A match of the line's second end is preferred when both ends match.
    return endMatch ? GeoPoint{l.X2(), l.Y2()} : GeoPoint{l.X1(), l.Y1()};
  }
  return std::nullopt;
}

namespace {

// The completed line's end moved onto the nearest crossing with another
// complete line (both lengthened by the snap range); with the end on an
// existing end, onto that line's end nearer to the crossing when within
// range. An end with no crossing stays as drawn.
void AdjustEndToCrossing(CfEditor& e, size_t idx) {
  const float r = SnapRange(e);
  CfCoreLineRec& l = e.CfCurCoreLines[idx];
  const GeoSeg mine = Longer(l, r);
  const GeoPoint end{l.X2(), l.Y2()};
  std::optional<GeoPoint> best;
  const CfCoreLineRec* winner = nullptr;
  float bestD = 9999;
  for (size_t i = 0; i < e.CfCurCoreLines.size(); ++i) {
    const CfCoreLineRec& o = e.CfCurCoreLines[i];
    if (i == idx || !Complete(o)) continue;
    GeoPoint c;
    if (!IntersectSegments(mine, Longer(o, r), c)) continue;
    // On a tie the earlier line stays the winner.
    if (const float d = DistP(c, end); d < bestD) bestD = d, best = c, winner = &o;
  }
  if (!best) return;
  GeoPoint at = *best;
  if (e.CoreLineEndSnapKind == kEndOnEnd) {
    const GeoPoint ws{winner->X1(), winner->Y1()}, we{winner->X2(), winner->Y2()};
    const float ds = DistP(at, ws), de = DistP(at, we);
    if (ds < r || de < r) at = ds < de ? ws : we;
  }
  // Only the second end moves; the start stays fixed.
  l.Set(l.X1(), l.Y1(), at.x, at.y);
}

}  // namespace

CfCoreClick ClickCoreLine(CfGeoWork& w, CfEditor& e, GeoPoint p) {
  // A grid snap replaces the clicked point for both starting and finishing.
  const bool snapped = !e.GridSnapName.empty();
  if (snapped) p = {e.GridSnapX, e.GridSnapY};
  CfCoreClick result = CfCoreClick::Started;
  if (e.CfCurCoreLines.empty() || Complete(e.CfCurCoreLines.back())) {
    StartCoreLine(e, p, CountIndex(e), BalconyOrParapet(e));
  } else {
    const size_t idx = e.CfCurCoreLines.size() - 1;
    CfCoreLineRec& l = e.CfCurCoreLines[idx];
    // The line is marked complete before its end is settled.
    l.b[kCompleteFlag] = 1;
    if (e.RidgeChoice == 0) l.SetName("棟線");
    e.MeasureRefPoints = {0, 0, 0, 0};
    // With the coordinate panel shown, the point becomes the line's current end instead of the
    // click.
    if (e.CoordPanelShown == 1) p = {l.X2(), l.Y2()};
    const float x1 = l.X1(), y1 = l.Y1();
    const int mode = e.LineAngle;
    const int kind = e.CoreLineEndSnapKind;
    if (snapped) {
      l.Set(x1, y1, p.x, p.y);
    } else if ((mode == kLineAngleX || mode == kLineAngleY) && kind == kEndFree) {
      // Exactly the length in the line input, on the side of the drawn end.
      float u = 0;
      if (!NumberInBox(e.LineInput, u)) return CfCoreClick::Stopped;
      // The line is lengthened by 100, and the circle of radius |u| around the start keeps the hit
      // nearer the drawn end, so the drawing side decides the direction; a miss leaves the end as
      // drawn.
      w.WorkLine = Longer(l, 100);
      IntersectLineCircle(w, x1, y1, std::fabs(u));
      if (const auto hit = NearerHit(w, {l.X2(), l.Y2()}))
        l.Set(x1, y1, mode == kLineAngleX ? hit->x : x1, mode == kLineAngleX ? y1 : hit->y);
    } else if ((mode == kLineAngleX || mode == kLineAngleY) && kind == kEndAligned) {
      if (const auto a = FindAxisAlignedEnd(e))
        l.Set(x1, y1, mode == kLineAngleX ? a->x : x1, mode == kLineAngleX ? y1 : a->y);
    } else if (mode == kLineAngleFree) {
      l.Set(x1, y1, p.x, p.y);
    } else if (mode == kLineAngleRight) {
      // Reads "dx*dy" from the line input, the form ShowRoundedLength writes: "1.5*-0.3" ends at
      // the start plus (1.5, −0.3).
      const size_t star = e.LineInput.find('*');
      float dx = 0, dy = 0;
      if (star == std::string::npos) {
        ShowError(NotRealMessage(""));
        return CfCoreClick::Stopped;
      }
      if (!NumberInBox(e.LineInput.substr(0, star), dx) || !NumberInBox(e.LineInput.substr(star + 1), dy))
        return CfCoreClick::Stopped;
      l.Set(x1, y1, x1 + dx, y1 + dy);
    }
    // LastCoreLine feeds the next right-angle segment; after a snap it is set only when chaining.
    if (!snapped) e.LastCoreLine = {l.X1(), l.Y1(), l.X2(), l.Y2()};
    // Kinds ordered below kEndNearCrossing, and near-crossing too when SteelWallSides is set,
    // chain a new line from this end; other kinds end the run after moving the end onto a
    // crossing.
    if (kind < kEndNearCrossing || (e.SteelWallSides && kind == kEndNearCrossing)) {
      e.LastCoreLine = {l.X1(), l.Y1(), l.X2(), l.Y2()};
      const GeoPoint next{l.X2(), l.Y2()};
      StartCoreLine(e, next, CountIndex(e), BalconyOrParapet(e));
      result = CfCoreClick::Continued;
    } else {
      AdjustEndToCrossing(e, idx);
      e.MeasureRefLine = -1;
      result = CfCoreClick::Ended;
    }
  }
  // Adhesion is switched back on after every click.
  e.AdhesionOn = true;
  return result;
}

namespace {

// The two arms of the pointer's cross, horizontal first.
std::array<GeoSeg, 2> PointerCross(GeoPoint p) {
  // Each arm reaches 0.1 to either side of p.
  return {GeoSeg{p.x - 0.1f, p.y, p.x + 0.1f, p.y}, GeoSeg{p.x, p.y - 0.1f, p.x, p.y + 0.1f}};
}

}  // namespace

// The nearest crossing of either arm with a line wins; every visited line's trace is cleared and
// only the winner's is set, and non-lines are skipped.
void PickCoreLineUnderPointer(CfEditor& e, GeoPoint p) {
  e.HoverIndex = 9999;
  float best = 9999;
  for (const GeoSeg& probe : PointerCross(p))
    for (size_t i = 0; i < e.CfCurCoreLines.size(); ++i) {
      CfCoreLineRec& l = e.CfCurCoreLines[i];
      l.SetTrace(0);
      if (IsNonLine(l.Name())) continue;
      GeoPoint c;
      if (!IntersectSegments(probe, SegOfLine(l), c)) continue;
      if (const float d = DistP(c, p); d < best) best = d, e.HoverIndex = static_cast<int32_t>(i);
    }
  if (e.HoverIndex < 9000) e.CfCurCoreLines[static_cast<size_t>(e.HoverIndex)].SetTrace(1);
}

// The first line crossed wins, horizontal arm first, with non-lines included; with the opening
// tool, every line of the hovered line's group is traced.
void MarkCoreLineUnderPointer(CfEditor& e, GeoPoint p, bool openingTool) {
  e.HoverIndex = 9999;
  for (const GeoSeg& probe : PointerCross(p)) {
    for (size_t i = 0; i < e.CfCurCoreLines.size() && e.HoverIndex >= 9000; ++i) {
      GeoPoint c;
      if (IntersectSegments(probe, SegOfLine(e.CfCurCoreLines[i]), c)) e.HoverIndex = static_cast<int32_t>(i);
    }
    if (e.HoverIndex < 9000) break;
  }
  for (CfCoreLineRec& l : e.CfCurCoreLines) l.SetTrace(0);
  if (e.HoverIndex >= 9000) return;
  e.EdgeHoverFound = 1;
  const int32_t group = e.CfCurCoreLines[static_cast<size_t>(e.HoverIndex)].Group();
  if (!openingTool) {
    e.CfCurCoreLines[static_cast<size_t>(e.HoverIndex)].SetTrace(1);
    return;
  }
  for (CfCoreLineRec& l : e.CfCurCoreLines)
    if (l.Group() == group) l.SetTrace(1);
}

// The hovered line is used in one of three ways by editor state: with offset input a new line
// starts at the fixed offset from its nearer end; while a second reference is wanted only its
// index is kept; otherwise it becomes the measuring reference.
bool PickReferenceOrOffsetStart(CfGeoWork& w, CfEditor& e, std::optional<GeoPoint> p) {
  if (e.HoverIndex < 0 || static_cast<size_t>(e.HoverIndex) >= e.CfCurCoreLines.size()) return false;
  // Copied, since StartCoreLine below appends to the vector this line lives in.
  const CfCoreLineRec l = e.CfCurCoreLines[static_cast<size_t>(e.HoverIndex)];
  e.LastCoreLine = {l.X1(), l.Y1(), l.X2(), l.Y2()};
  const GeoPoint ls{l.X1(), l.Y1()}, le{l.X2(), l.Y2()};
  // The end of the line nearer to the pointer (its end on a tie).
  const auto nearerEnd = [&](GeoPoint q) { return DistP(ls, q) < DistP(le, q) ? ls : le; };
  if (e.OffsetInput) {
    if (e.OffsetText.empty()) {
      ShowMessage("オフセット固定値が入力されていません！");
      return false;
    }
    float mm = 0;
    if (!NumberInBox(e.OffsetText, mm)) return false;
    const GeoPoint q = p.value_or(GeoPoint{kCfNone, kCfNone});
    const GeoPoint from = nearerEnd(q);
    w.WorkLine = Longer(l, 10);
    // The offset is in millimetres; the circle around the nearer end meets the line lengthened by
    // 10, and the hit nearer the pointer is kept.
    IntersectLineCircle(w, from.x, from.y, mm / 1000.0f);
    const auto s = NearerHit(w, q);
    if (!s) return false;
    StartCoreLine(e, *s, CountIndex(e), false);
    e.HoverIndex = 9999;
    e.MeasureRefLine = -1;
    e.DrawnStartX = e.DrawnEndX = s->x;
    e.DrawnStartY = e.DrawnEndY = s->y;
    e.MeasureRefPoints = {0, 0, 0, 0};
    return true;
  }
  if (e.SecondRefLine) {
    e.SecondRefIndex = e.HoverIndex;
    return true;
  }
  // The measuring reference: its crossings with the lines of other groups.
  e.MeasureRefEdges.clear();
  // Crossings are taken with the reference lengthened by 50 and each other line by 1.5. Lines of
  // the reference's own group are skipped unless ExteriorPlace is 2, and crossings at the
  // lengthened ends are dropped.
  const GeoSeg longL = Longer(l, 50);
  const GeoPoint ends[2] = {{longL.x1, longL.y1}, {longL.x2, longL.y2}};
  for (size_t i = 0; i < e.CfCurCoreLines.size(); ++i) {
    const CfCoreLineRec& o = e.CfCurCoreLines[i];
    if (!Complete(o) || (e.ExteriorPlace != 2 && o.Group() == l.Group())) continue;
    GeoPoint c;
    if (!IntersectSegments(longL, Longer(o, 1.5f), c)) continue;
    if (DistP(c, ends[0]) <= 0.01f || DistP(c, ends[1]) <= 0.01f) continue;
    // A crossing at the reference's own end is moved to the end nearer the pointer.
    if (p && (DistP(c, ls) < 0.01f || DistP(c, le) < 0.01f)) c = nearerEnd(*p);
    CfSegRec r;
    // Each edge holds the crossing point, the crossed line's index as its value, and index 1 when
    // that line's name holds RC柱, else 0.
    r.SetKind(1);
    r.Set(c.x, c.y, 0, 0);
    r.SetValue(static_cast<int32_t>(i));
    r.SetIndex(CfHas(o.Name(), "RC柱") ? 1 : 0);
    e.MeasureRefEdges.push_back(r);
  }
  // Traced lines become picks of kind 3; every other pick is cleared.
  for (CfCoreLineRec& o : e.CfCurCoreLines) {
    o.SetPick(0);
    if (o.Trace() == 1) {
      o.SetTrace(0);
      o.SetPick(3);
    }
  }
  e.MeasureRefLine = e.HoverIndex;
  return true;
}

void TrackMeasuredDistance(CfGeoWork& w, CfEditor& e, GeoPoint p) {
  // Nothing happens until a valid reference line is set; the pointer's foot on the reference,
  // lengthened by 100, is the moving measure point.
  if (e.MeasureRefLine < 0 || static_cast<size_t>(e.MeasureRefLine) >= e.CfCurCoreLines.size()) return;
  const CfCoreLineRec& r = e.CfCurCoreLines[static_cast<size_t>(e.MeasureRefLine)];
  const auto foot = FootOn(w, Longer(r, 100), p);
  if (!foot) return;
  e.MeasureRefPoints[2] = foot->x;
  e.MeasureRefPoints[3] = foot->y;
  float m = 9999;
  const auto take = [&](GeoPoint c) {
    e.MeasureRefPoints[0] = c.x;
    e.MeasureRefPoints[1] = c.y;
    m = DistP(*foot, c);
  };
  // With a second reference, the crossing of the two lengthened lines is the base point.
  if (e.SecondRefLine && e.SecondRefIndex >= 0 && static_cast<size_t>(e.SecondRefIndex) < e.CfCurCoreLines.size()) {
    GeoPoint c;
    if (IntersectSegments(Longer(r, 100), Longer(e.CfCurCoreLines[static_cast<size_t>(e.SecondRefIndex)], 100), c))
      take(c);
  }
  // The nearest reference point of the wanted kind, else of any kind.
  for (int pass = 0; pass < 2 && m > 9000; ++pass) {
    float best = 9999;
    std::optional<GeoPoint> at;
    for (const CfSegRec& s : e.MeasureRefEdges) {
      // When a second reference is wanted, the first pass takes only RC column points; otherwise
      // it takes only the other points. The second pass takes any point, and it runs only when no
      // base was found.
      if (pass == 0 && s.Index() != (e.SecondRefLine ? 1 : 0)) continue;
      const GeoPoint c{s.X1(), s.Y1()};
      if (const float d = DistP(*foot, c); d < best) best = d, at = c;
    }
    if (at) take(*at);
  }
  // 9999 as the first length shows a single value; with no base found the distance stays 9999.
  ShowRoundedLength(e, 9999, m);
}

bool StartCoreLineAtMeasuredPoint(CfGeoWork& w, CfEditor& e) {
  // Cleared first, whatever the outcome.
  e.SecondRefLine = false;
  GeoPoint s{e.GridSnapX, e.GridSnapY};
  const GeoPoint c{e.MeasureRefPoints[0], e.MeasureRefPoints[1]}, f{e.MeasureRefPoints[2], e.MeasureRefPoints[3]};
  // Without a grid snap, the start lies at the typed distance from the base toward the foot. It is
  // the hit of the circle of radius |d| nearer the foot, projected back onto the base-to-foot line
  // lengthened by 1.
  if (e.GridSnapName.empty()) {
    float d = 0;
    if (!NumberInBox(e.LineInput, d)) return false;
    const GeoSeg cf = ExtendedSegment(c.x, c.y, f.x, f.y, 1);
    w.WorkLine = cf;
    IntersectLineCircle(w, c.x, c.y, std::fabs(d));
    const auto hit = NearerHit(w, f);
    if (!hit) return false;
    s = FootOn(w, cf, *hit).value_or(*hit);
  }
  int32_t index = 0;
  bool any = false;
  // The new group is one above the highest group below 1000, or 0 when there is none.
  for (const CfCoreLineRec& l : e.CfCurCoreLines)
    if (l.Group() < 1000 && (!any || l.Group() > index)) index = l.Group(), any = true;
  // Place 1, or place 2 on page 1, starts the line with zero heights.
  const bool zero = e.ExteriorPlace == 1 || (e.Page1 == 1 && e.ExteriorPlace == 2);
  StartCoreLine(e, s, any ? index + 1 : 0, zero);
  e.HoverIndex = 9999;
  e.MeasureRefLine = -1;
  // The drawn ends are set to the base and the foot, not to the new line's start.
  e.DrawnStartX = c.x, e.DrawnStartY = c.y, e.DrawnEndX = f.x, e.DrawnEndY = f.y;
  e.MeasureRefPoints = {0, 0, 0, 0};
  return true;
}

}  // namespace vorb
