/*
 * Supplies the geometry behind the member panel's line input. It moves the input end after the
 * pointer or the typed boxes, rounds lengths to the movement unit and puts points on reference
 * segments at given distances. It also lays the corners of a member's width, appends plan points
 * and nodes, and splits a segment into equal parts. Most routines read and write the editor's
 * LineInputCells and the panel's Edit5 to Edit9 text, whose Typed flags stop pointer updates from
 * overwriting what the user entered. Circle-line intersection is the common tool, and any
 * perpendicular is built in the shared CpxWorkLine by MakePerpendicularLine just before it is
 * read.
 */
#include "plan/network/PlanLineGeometry.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "common/Numerics.h"
#include "common/PlanHelpers.h"
#include "common/UserIO.h"
#include "plan/network/PlanMembers.h"
#include "plan/model/PlanOpsUtil.h"

namespace vorb {

using namespace planops;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Only x is tested: a point whose x is at or above kPlanNoneLimit counts as absent.
bool IsNone(GeoPoint p) { return p.x >= kPlanNoneLimit; }

// The foot of p on the segment, when it falls on it.
std::optional<GeoPoint> FootOnSegment(const GeoSeg& seg, GeoPoint p) {
  const double dx = static_cast<double>(seg.x2) - seg.x1, dy = static_cast<double>(seg.y2) - seg.y1;
  const double len2 = dx * dx + dy * dy;
  // A zero-length segment has no foot.
  if (len2 <= 0) return std::nullopt;
  // t is the projection parameter, 0 at the start and 1 at the end, with a 1e-4 tolerance at both
  // ends. Example: on (0,0)-(10,0), p (5,3) gives t 0.5 and foot (5,0); p (12,0) gives t 1.2 and
  // no foot.
  const double t = ((p.x - static_cast<double>(seg.x1)) * dx + (p.y - static_cast<double>(seg.y1)) * dy) / len2;
  if (t < -1e-4 || t > 1 + 1e-4) return std::nullopt;
  return GeoPoint{static_cast<float>(seg.x1 + t * dx), static_cast<float>(seg.y1 + t * dy)};
}

void SnapTo(GeoPoint& p, GeoPoint ref, float tol) {
  // Each axis snaps separately, so a point can take only ref's x, or only its y.
  if (std::fabs(p.x - ref.x) < tol) p.x = ref.x;
  if (std::fabs(p.y - ref.y) < tol) p.y = ref.y;
}

std::string Int(int64_t v) { return std::to_string(v); }

// A box's number, or the conversion message.
std::optional<double> Number(const std::string& text) {
  const char* s = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(s, &end);
  // Empty text, text without a leading number and trailing characters are all rejected with the
  // message; for example '12a' stops at 'a'.
  if (text.empty() || end == s || *end != '\0') {
    ShowError("'" + text + "' は有効な数値ではありません", false);
    return std::nullopt;
  }
  return v;
}

// Unlike Number, this shows no message: empty text gives 0, and atof reads any leading number.
double Value(const std::string& text) { return text.empty() ? 0.0 : std::atof(text.c_str()); }

}  // namespace

CircleHitPair CircleLine(GeoPoint c, double r, const GeoSeg& line) {
  CircleHitPair out;
  const double dx = static_cast<double>(line.x2) - line.x1, dy = static_cast<double>(line.y2) - line.y1;
  const double len2 = dx * dx + dy * dy;
  if (len2 <= 0) return out;
  // t0 projects c onto the infinite line and (fx, fy) is the foot; h2 is r squared less the
  // squared distance from c to that foot, negative when the circle misses.
  const double t0 = ((c.x - static_cast<double>(line.x1)) * dx + (c.y - static_cast<double>(line.y1)) * dy) / len2;
  const double fx = line.x1 + t0 * dx, fy = line.y1 + t0 * dy;
  const double h2 = r * r - ((fx - c.x) * (fx - c.x) + (fy - c.y) * (fy - c.y));
  // The small tolerance lets a near tangent count as touching; h2 is then clamped to 0 and both
  // points coincide.
  if (h2 < -1e-9) return out;
  // h is the half chord divided by the segment length, so scaling dx, dy by it steps along the
  // line. Example: c (0,0), r 5 and line (-10,3)-(10,3) give foot (0,3), h2 16, h 0.2, and points
  // (-4,3) and (4,3). These are swapped so that (4,3), with the smaller angle, comes first.
  const double h = std::sqrt(std::max(h2, 0.0)) / std::sqrt(len2);
  GeoPoint a{static_cast<float>(fx - h * dx), static_cast<float>(fy - h * dy)};
  GeoPoint b{static_cast<float>(fx + h * dx), static_cast<float>(fy + h * dy)};
  const auto angle = [&](GeoPoint p) {
    double t = std::atan2(static_cast<double>(p.y) - c.y, static_cast<double>(p.x) - c.x);
    return t < 0 ? t + 2 * kPi : t;
  };
  if (angle(b) < angle(a)) std::swap(a, b);
  out = {a.x, a.y, b.x, b.y};
  return out;
}

int32_t RoundToMoveUnit(float v, int32_t unit) {
  // Lengths under 5 mm give 0 before any rounding.
  if (std::fabs(v) < 0.005f) return 0;
  switch (unit) {
    // Unit 0 rounds to tenths of a metre and then scales, so 1.234 m gives 12 and then 1200; unit
    // 1 rounds to hundredths, giving 123 and then 1230.
    case 0: return RoundI32(static_cast<double>(Round(static_cast<double>(v) * 10)) * 100);
    case 1: return RoundI32(static_cast<double>(Round(static_cast<double>(v) * 100)) * 10);
    // Unit 2 appends the digit 5 to the centimetre count as text, so 1.234 gives '123' + '5' =
    // 1235; the default gives whole millimetres, 1234.
    case 2: return static_cast<int32_t>(std::atol((Int(Round(static_cast<double>(v) * 100)) + "5").c_str()));
    default: return RoundI32(static_cast<double>(v) * 1000);
  }
}

void NoteInputMarks(LineInputCells& c) {
  c.RefSegment = c.ShownLine = {c.InputStart.x, c.InputStart.y, c.InputEnd.x, c.InputEnd.y};
  c.MarksShown = true;
}

std::string ShowPointerLengths(LineInputCells& c, MemberPanelInput& p, GeoPoint pointer) {
  c.InputEnd = pointer;
  if (p.Direction == 1) c.InputEnd.y = c.InputStart.y;
  if (p.Direction == 2) c.InputEnd.x = c.InputStart.x;
  NoteInputMarks(c);
  const int32_t x = RoundToMoveUnit(c.InputEnd.x - c.InputStart.x, p.MoveUnit);
  const int32_t y = RoundToMoveUnit(c.InputEnd.y - c.InputStart.y, p.MoveUnit);
  // The length is taken from the already rounded offsets, so it agrees with the X and Y boxes;
  // offsets of 3000 and 4000 give 5000.
  const int64_t l = Round(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
  // Boxes the user has typed keep their text; only the others follow the pointer.
  if (!p.Edit6Typed) p.Edit6 = FormatBearingText(c.InputStart.x, c.InputStart.y, c.InputEnd.x, c.InputEnd.y);
  if (!p.Edit7Typed) p.Edit7 = Int(l);
  if (!p.Edit8Typed) p.Edit8 = Int(x);
  if (!p.Edit9Typed) p.Edit9 = Int(y);
  if (p.Direction == 1) return "(" + p.Edit8 + ")";
  if (p.Direction == 2) return "(" + p.Edit9 + ")";
  return "(" + p.Edit8 + "x" + p.Edit9 + ")";
}

bool ConstrainEndPoint(GeoPoint pointer, GeoPoint s, GeoPoint& e, int32_t& direction) {
  const GeoPoint old = e;
  const double l = Dist(s, e);
  const GeoSeg along = Lengthened({s.x, s.y, e.x, e.y}, static_cast<float>(2 * l + 1));
  // There are four candidates at distance l from s: two along the line s-e (h1), and two on the
  // perpendicular through s that MakePerpendicularLine leaves in CpxWorkLine (h2).
  const CircleHitPair h1 = CircleLine(s, l, along);
  MakePerpendicularLine(s.x, s.y, e.x, e.y, s.x, s.y);
  const CircleHitPair h2 = CircleLine(s, l, CpxWorkLine);
  const GeoPoint cand[4] = {{h1.x1, h1.y1}, {h1.x2, h1.y2}, {h2.x1, h2.y1}, {h2.x2, h2.y2}};
  int best = -1;
  double bestD = 0;
  // The candidate nearest the pointer wins and absent ones are skipped; when all four are absent,
  // e stays put and the result is false.
  for (int k = 0; k < 4; ++k) {
    if (IsNone(cand[k])) continue;
    const double d = Dist(cand[k], pointer);
    if (best < 0 || d < bestD) {
      best = k;
      bestD = d;
    }
  }
  if (best < 0) return false;
  e = cand[best];
  // A perpendicular candidate (index 2 or 3) turns a horizontal lock into a vertical one and back,
  // so the lock applied below matches the new heading.
  if (best >= 2 && direction == 1)
    direction = 2;
  else if (best >= 2 && direction == 2)
    direction = 1;
  if (direction == 1) e.y = s.y;
  if (direction == 2) e.x = s.x;
  // A move of 0.01 or less on both axes counts as no change.
  return std::fabs(e.x - old.x) > 0.01f || std::fabs(e.y - old.y) > 0.01f;
}

bool TrackPointOnReferenceLine(LineInputCells& c, MemberPanelInput& p, GeoPoint pointer, float unitMm) {
  c.InputEnd = pointer;
  const auto foot = FootOnSegment(c.HoverSegment, pointer);
  if (!foot) return false;
  c.InputEnd = *foot;
  NoteInputMarks(c);
  // A unit of zero or less falls back to 1 mm.
  const double unit = unitMm > 0 ? unitMm : 1.0f;
  const double len = Dist(c.InputStart, c.InputEnd) * 1000;
  // The distance in millimetres is rounded to a multiple of the unit: 1.234 m with unit 5 gives
  // 246.8, then 247, then 1235.
  p.Edit5 = Int(Round(len / unit) * static_cast<int64_t>(unit));
  return true;
}

bool SetStartPointByDistance(LineInputCells& c, const MemberPanelInput& p) {
  // Edit5 is in millimetres, so it is divided by 1000 to give the plan radius.
  const CircleHitPair h = CircleLine(c.InputStart, Value(p.Edit5) / 1000, c.RefSegment);
  // The work line is the segment itself: hits beyond its ends do not count.
  GeoPoint at{kNoHit, kNoHit};
  if (h.x1 < kPlanNoneLimit && FootOnSegment(c.RefSegment, {h.x1, h.y1})) at = {h.x1, h.y1};
  // When both hits lie on the segment the second one is kept, because it is tested last.
  if (h.x2 < kPlanNoneLimit && FootOnSegment(c.RefSegment, {h.x2, h.y2})) at = {h.x2, h.y2};
  if (IsNone(at)) {
    ShowError(kNoStartCrossing);
    return false;
  }
  SnapTo(at, c.InputStart, 0.001f);
  c.InputEnd = at;
  return true;
}

void EndAtDistance(LineInputCells& c, float dMm) {
  // Points on the segment itself: the first, else the second.
  const CircleHitPair h = CircleLine(c.InputStart, dMm / 1000.0, c.HoverSegment);
  GeoPoint at{kNoHit, kNoHit};
  // The second hit is tried first so that a valid first hit overwrites it. A distance beyond the
  // segment leaves InputEnd and the marks unchanged.
  if (h.x2 < kPlanNoneLimit && FootOnSegment(c.HoverSegment, {h.x2, h.y2})) at = {h.x2, h.y2};
  if (h.x1 < kPlanNoneLimit && FootOnSegment(c.HoverSegment, {h.x1, h.y1})) at = {h.x1, h.y1};
  if (IsNone(at)) return;
  SnapTo(at, c.InputStart, 0.05f);
  c.InputEnd = at;
  NoteInputMarks(c);
}

void ComputeMemberWidthLines(LineInputCells& c, const MemberPanelInput& p) {
  // The half width is taken only from entry index 2 upward; below that it is 0, and the four
  // corners collapse onto the two ends.
  const float a = p.EntryIndex >= 2 ? EntryHalfWidth(p.Entry) : 0.0f;
  const GeoPoint e = c.InputEnd, s2 = c.InputSecond;
  const auto across = [&](GeoPoint at) {
    // Each end gets a perpendicular to the member's axis in CpxWorkLine, which is then crossed
    // with the circle of the half width.
    MakePerpendicularLine(e.x, e.y, s2.x, s2.y, at.x, at.y);
    return CircleLine(at, a, CpxWorkLine);
  };
  CircleHitPair h = across(e);
  auto& w = c.WidthLines;
  w[0] = {h.x1, h.y1};
  w[1] = {h.x2, h.y2};
  h = across(s2);
  w[2] = {h.x1, h.y1};
  w[3] = {h.x2, h.y2};
  GeoPoint m;
  // Corners 0-2 and 1-3 are meant to be diagonals; when they do not cross, 2 and 3 are swapped so
  // they do, making 0-1-2-3 run round the outline.
  if (!Cross({w[0].x, w[0].y, w[2].x, w[2].y}, {w[1].x, w[1].y, w[3].x, w[3].y}, m)) std::swap(w[2], w[3]);
  // m is the diagonals' crossing. Comparing the slope turns from m to corners 1 and 0 orders that
  // pair, and 2 and 3 swap with them to keep the diagonals.
  if (Cross({w[0].x, w[0].y, w[2].x, w[2].y}, {w[1].x, w[1].y, w[3].x, w[3].y}, m) &&
      SegSlopeTurns(m.x, m.y, w[1].x, w[1].y) < SegSlopeTurns(m.x, m.y, w[0].x, w[0].y)) {
    std::swap(w[0], w[1]);
    std::swap(w[2], w[3]);
  }
}

int32_t AddPlanPoint(PlanModel& m, int32_t from, bool withNode) {
  CpxPoint pt;
  pt.Flag = 1;
  pt.State = 0;
  pt.X = m.Edit.Line.InputEnd.x;
  pt.Y = m.Edit.Line.InputEnd.y;
  m.Cur().Points.push_back(pt);
  // The new point is last in the list; its index becomes the node's end.
  const auto added = static_cast<int32_t>(m.Cur().Points.size()) - 1;
  if (withNode) AddPointNode(m, from, added);
  return added;
}

void AddPointNode(PlanModel& m, int32_t from, int32_t to) {
  auto& nodes = m.Cur().Nodes;
  // The key is the last node's Line plus 1, or 1 when there are no nodes.
  const int32_t key = nodes.empty() ? 1 : nodes.back().Line + 1;
  CpxNode n;
  n.Flag = 0;
  n.Kind = 0;
  n.Line = key;
  n.Segment = 0;
  // The name is cut to 6 characters; key 12345 gives 'AG1234'.
  n.LineName = ("AG" + std::to_string(key)).substr(0, 6);
  n.StartPoint = from;
  n.EndPoint = to;
  nodes.push_back(n);
}

void ResetLengthInputs(MemberPanelInput& p) {
  p.Edit5.clear();
  p.Edit6.clear();
  p.Edit7.clear();
  p.Edit8.clear();
  p.Edit9.clear();
  p.Edit5Typed = p.Edit6Typed = p.Edit7Typed = p.Edit8Typed = p.Edit9Typed = false;
}

int32_t PrepareDivisionCount(const GeoSeg& seg, GeoPoint pointer) {
  const auto foot = FootOnSegment(seg, pointer);
  if (!foot) return 1;
  const double l = Dist({seg.x1, seg.y1}, {seg.x2, seg.y2});
  const double shorter = std::min(Dist(*foot, {seg.x1, seg.y1}), Dist(*foot, {seg.x2, seg.y2}));
  // A foot within 0.001 of an end also gives 1, avoiding a division by a near-zero part.
  if (shorter < 0.001) return 1;
  // Example: a length of 10 with the foot 2 from the nearer end gives Round(5) - 1 = 4 points,
  // that is five parts of 2.
  return RoundI32(l / shorter) - 1;
}

std::vector<CpxWorkSeg> DivideLineEqually(const GeoSeg& seg, int32_t n) {
  std::vector<CpxWorkSeg> out;
  const GeoPoint a{seg.x1, seg.y1}, b{seg.x2, seg.y2};
  // n points leave n + 1 equal steps; n of 0 yields no rows.
  const double step = Dist(a, b) / (n + 1);
  for (int32_t k = 1; k <= n; ++k) {
    const CircleHitPair h = CircleLine(a, step * k, seg);
    GeoPoint p1{h.x1, h.y1}, p2{h.x2, h.y2};
    // The circle of radius step * k about the start meets the line twice, and the hit nearer the
    // end b lies on the segment. Example: (0,0)-(10,0) with n 4 gives points at 2, 4, 6 and 8.
    GeoPoint p = IsNone(p1) ? p2 : IsNone(p2) ? p1 : (Dist(p1, b) < Dist(p2, b) ? p1 : p2);
    if (IsNone(p)) continue;
    SnapTo(p, a, 0.05f);
    CpxWorkSeg row;
    row.X = p.x;
    row.Y = p.y;
    out.push_back(row);
  }
  return out;
}

void BearingOffset(const MemberPanelInput& p, float& dx, float& dy) { PolarToOffset(Value(p.Edit6), Value(p.Edit7), dx, dy); }

void LengthRubberValues(LineInputCells& c, MemberPanelInput& p) {
  // Nothing is shown until HoverIndex2 is above kPlanNoneLimit.
  if (c.HoverIndex2 <= kPlanNoneLimit) return;
  p.Edit7 = Int(RoundToMoveUnit(static_cast<float>(Dist(c.InputEnd, c.InputSecond)), p.MoveUnit));
  p.Edit5 = p.Edit7;
  p.Edit8 = Int(RoundToMoveUnit(c.InputSecond.x - c.InputEnd.x, p.MoveUnit));
  p.Edit9 = Int(RoundToMoveUnit(c.InputSecond.y - c.InputEnd.y, p.MoveUnit));
}

bool LengthBoxEnter(PlanModel& m, MemberPanelInput& p, int32_t& subMode, bool& hoverHit, int box, int32_t workMode) {
  LineInputCells& c = m.Edit.Line;
  // Target 0 places columns, and targets 1 and 2 place lines; from target 2 upward, box 5 takes
  // the distance-and-division path.
  const bool columns = p.Target == 0, lines = p.Target == 1 || p.Target == 2;
  const auto moveEnd = [&](float dx, float dy) {
    c.InputEnd = {c.InputStart.x + dx, c.InputStart.y + dy};
    NoteInputMarks(c);
    p.FocusTo = MemberPanelInput::Focus::Direction;
  };
  float dx = 0, dy = 0;
  switch (box) {
    case 5: {
      const auto v = Number(p.Edit5);
      if (!v) return false;
      // Under workMode 9999 the number is used but not marked as typed.
      if (workMode != 9999) p.Edit5Typed = true;
      // For columns or target 1 on the first pick, FaceMode 2 divides RefSegment by the typed
      // count, and FaceMode 3 moves the end to the typed distance on HoverSegment.
      if ((columns || p.Target == 1) && subMode == 1) {
        if (p.FaceMode == 2) {
          c.CutSegments = DivideLineEqually(c.RefSegment, static_cast<int32_t>(*v));
          ResetLengthInputs(p);
          return true;
        }
        if (p.FaceMode == 3) {
          EndAtDistance(c, static_cast<float>(*v));
          p.FocusTo = MemberPanelInput::Focus::Direction;
        }
        return false;
      }
      // On the first pick the end goes to the typed distance on RefSegment and the input passes to
      // sub-mode 2. In sub-mode 2 with FaceMode 0 the segment is divided instead, and the division
      // point nearest InputEnd becomes the end, marked with Code 1.
      if (p.Target >= 2 && subMode == 1) {
        SetStartPointByDistance(c, p);
        c.MarksShown = false;
        hoverHit = false;
        subMode = 2;
      } else if (p.Target >= 2 && subMode == 2 && p.FaceMode == 0) {
        c.CutSegments = DivideLineEqually(c.RefSegment, static_cast<int32_t>(*v));
        CpxWorkSeg* nearest = nullptr;
        for (CpxWorkSeg& d : c.CutSegments)
          if (!nearest || Dist({d.X, d.Y}, c.InputEnd) < Dist({nearest->X, nearest->Y}, c.InputEnd)) nearest = &d;
        if (nearest) {
          c.InputEnd = {nearest->X, nearest->Y};
          nearest->Code = 1;
        }
      }
      return true;
    }
    case 6:
      if (!Number(p.Edit6)) return false;
      p.Edit6Typed = true;
      p.FocusTo = MemberPanelInput::Focus::Edit7;
      return false;
    case 7: {
      if (!Number(p.Edit7)) return false;
      p.Edit7Typed = true;
      if (p.Direction == 1) {
        // Direction 1 forces a bearing of 00.00 and marks it as typed.
        p.Edit6 = "00.00";
        p.Edit6Typed = true;
      }
      const bool point = columns && subMode == 1, second = lines && subMode == 2;
      // In a line's sub-mode 2 the bearing is recomputed from InputEnd to InputSecond, replacing
      // any typed one.
      if (second) p.Edit6 = FormatBearingText(c.InputEnd.x, c.InputEnd.y, c.InputSecond.x, c.InputSecond.y);
      if (point || second) BearingOffset(p, dx, dy);
      // When neither case applies, dx and dy stay 0, so X and Y show 0.
      p.Edit8 = Int(Round(static_cast<double>(dx) * 1000));
      p.Edit9 = Int(Round(static_cast<double>(dy) * 1000));
      p.Edit8Typed = p.Edit9Typed = true;
      if (point) {
        moveEnd(dx, dy);
        return false;
      }
      if (second) {
        c.InputSecond = {c.InputEnd.x + dx, c.InputEnd.y + dy};
        // Width corners are built only for entries past index 1.
        if (p.EntryIndex > 1) ComputeMemberWidthLines(c, p);
        LengthRubberValues(c, p);
        c.CentreMarkShown = true;
        c.MarksShown = false;
        p.FocusTo = MemberPanelInput::Focus::Direction;
        return true;
      }
      return false;
    }
    case 8:
      if (!Number(p.Edit8)) return false;
      p.Edit8Typed = true;
      // Without a locked direction, X only moves the focus on to Y, and the point is placed from
      // Y.
      if (p.Direction == 0) {
        p.FocusTo = MemberPanelInput::Focus::Edit9;
        return false;
      }
      // With a locked direction, X alone is the whole offset: bearing 00.00, length X and Y 0.
      p.Edit6 = "00.00";
      p.Edit7 = p.Edit8;
      p.Edit9 = "0";
      p.Edit6Typed = p.Edit7Typed = p.Edit9Typed = true;
      BearingOffset(p, dx, dy);
      if (columns && subMode == 1) {
        moveEnd(dx, dy);
        return false;
      }
      // A line moves its second point only once its end is fixed.
      if (lines && c.EndFixed) {
        c.InputSecond = {c.InputEnd.x + dx, c.InputEnd.y + dy};
        c.MarksShown = false;
        p.FocusTo = MemberPanelInput::Focus::Direction;
        return true;
      }
      return false;
    case 9: {
      if (!Number(p.Edit9)) return false;
      p.Edit9Typed = true;
      if (p.Direction != 0) {
        // With a locked direction, Y is the length at bearing 90.00 and X becomes 0.
        p.Edit6 = "90.00";
        p.Edit7 = p.Edit9;
        p.Edit8 = "0";
      } else {
        // Without a lock, the bearing and length come from the X and Y offsets in mm, measured
        // from InputStart or from the origin when there is none; X 3000 and Y 4000 give length
        // 5000.
        const GeoPoint s = IsNone(c.InputStart) ? GeoPoint{0, 0} : c.InputStart;
        const float b = static_cast<float>(Value(p.Edit8) / 1000 + s.x), d = static_cast<float>(Value(p.Edit9) / 1000 + s.y);
        p.Edit6 = FormatBearingText(s.x, s.y, b, d);
        p.Edit7 = Int(Round(std::hypot(static_cast<double>(b) - s.x, static_cast<double>(d) - s.y) * 1000));
      }
      BearingOffset(p, dx, dy);
      // Unlike box 8, lines here also move the end on the first pick.
      if ((columns || lines) && subMode == 1) {
        moveEnd(dx, dy);
        return false;
      }
      if (lines && subMode == 2) {
        c.InputSecond = {c.InputEnd.x + dx, c.InputEnd.y + dy};
        c.MarksShown = false;
        p.FocusTo = MemberPanelInput::Focus::Direction;
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace vorb
