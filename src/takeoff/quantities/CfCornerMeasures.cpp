/*
 * Appends the last measures of the edited room to CfLineTypes. The moulding pass lets AddLineRuns
 * make the 202 run from the wall lines, then rewrites it to the endpoint distance of those lines.
 * It then subtracts the beam joints, adds the free beam sides and, when the condition asks,
 * subtracts the openings on those lines. The misc pass adds an empty 501 entry and fills
 * ItemWorkList with the 501 rows of ItemWorkList3 and the schedule room's misc layer sets not
 * already among them. The corner pass classes each outline vertex as inside or outside with a
 * probe point and enters count-times-height measures.
 */
#include "takeoff/quantities/CfCornerMeasures.h"

#include <algorithm>
#include <cmath>

#include "common/PlaneGeometry.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/quantities/CfBeamMeasures.h"
#include "takeoff/quantities/CfFloorMeasures.h"

namespace vorb {

namespace {

float Chord(const CfLineRec& l) { return Dist(l.X1(), l.Y1(), l.X2(), l.Y2()); }

// Whether c lies within 0.01 of the line through p and q.
bool OnChord(const GeoPoint& p, const GeoPoint& q, const GeoPoint& c) {
  // The cross product divided by the length is the distance of c from the line. When p and q
  // coincide, the plain distance from c to p is used instead.
  const double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
  const double len = std::hypot(dx, dy);
  if (len < 1e-9) return Dist(p.x, p.y, c.x, c.y) < 0.01f;
  return std::fabs(dx * (static_cast<double>(c.y) - p.y) - dy * (static_cast<double>(c.x) - p.x)) / len < 0.01;
}

// A wall line that carries the moulding: no dummy and no beam along it.
bool TakesMoulding(const CfLineRec& l) { return l.I32(kLineBeamLine) == 0 && !IsDummyLine(l); }

}  // namespace

void AddCrownMoulding(const TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  auto& list = e.CfLineTypes;
  // Lines that take moulding get code 202 and the others 0. Only whether made is empty is used
  // below.
  const auto made = AddLineRuns(list, lines, [&](size_t i) -> int32_t { return TakesMoulding(lines[i]) ? 202 : 0; },
                                kLineWallLength);
  int taken = 0;
  float run = 0;
  for (const auto& l : lines)
    if (TakesMoulding(l)) {
      ++taken;
      // run adds each line's endpoint distance, so an arced line adds its chord.
      run += Chord(l);
    }
  float joints = 0, corners = 0;
  int nJoints = 0, nCorners = 0;
  for (const auto& beam : e.Room.beams) {
    if (!IsVisibleBeam(beam)) continue;
    for (size_t i : BeamFrameRun(e, beam)) {
      const CfLineRec& edge = e.Room.frames[i];
      // A beam side is never a joint. A free side adds to the corners, and a side on a room line
      // adds nothing.
      if (IsBeamSide(edge)) {
        if (IsFreeBeamSide(edge)) {
          corners += Chord(edge);
          ++nCorners;
        }
        continue;
      }
      for (const auto& l : lines)
        if (l.I32(kLineBeamLine) == 0 && EdgeMeetsLine(w, edge, l, 0.01f)) {
          joints += Chord(edge);
          ++nJoints;
        }
    }
  }
  // Without a moulding run only the beam corners are entered, as a 202 entry of their own.
  if (made.empty()) {
    if (corners > 0) list.push_back(MeasureEntry(202, corners, "梁出隅長(" + FormatFix3(corners) + "m)"));
    return;
  }
  // The 202 entry that AddLineRuns made is looked up again in the list.
  CfNamedEntryRec& m = list[static_cast<size_t>(FindMeasure(list, 202))];
  // The run measured along the chords of its lines.
  m.SetF32(8, run);
  m.SetText("柱・壁" + std::to_string(taken) + "ヵ所(" + FormatFix3(run) + "m)");
  if (joints > 0) {
    AppendText(m, "-梁仕口" + std::to_string(nJoints) + "ヵ所控除(" + FormatFix3(joints) + "m)");
    AddQty(m, -joints);
  }
  if (corners > 0) {
    AppendText(m, "+梁出隅" + std::to_string(nCorners) + "ヵ所(" + FormatFix3(corners) + "m)");
    AddQty(m, corners);
  }
  // Openings come off only when MouldingDeduct is set, and only those with placement 2 standing on
  // a line that takes moulding. An opening line index out of range is skipped.
  if (!d.Condition.MouldingDeduct) return;
  float widths = 0;
  std::string labels;
  for (size_t k = 0; k < e.Room.openings.size(); ++k) {
    const int li = OpeningLine(e.Room.openings[k]);
    if (FixturePlacement(e, k) != 2 || li < 0 || static_cast<size_t>(li) >= lines.size() ||
        !TakesMoulding(lines[static_cast<size_t>(li)]))
      continue;
    widths += OpeningWidth(e.Room.openings[k]);
    labels += OpeningLabel(e.Room.openings[k]) + "+";
  }
  // labels holds "label+" for each opening taken, and CondenseLabels gets the whole string.
  if (labels.empty()) return;
  AppendText(m, CondenseLabels(labels));
  AddQty(m, -widths);
}

void AddMiscMeasure(const TComplexFormulaData& d, CfEditor& e, const CfScheduleLink& link) {
  // The 501 entry carries no quantity. Its item rows are the ItemWorkList rows gathered here.
  e.CfLineTypes.push_back(MeasureEntry(501, 0, ""));
  e.ItemWorkList.clear();
  // Each 501 row of ItemWorkList3 is copied first and then gets -1 in its first integer, so the
  // copy keeps the old value.
  for (auto& r : e.ItemWorkList3)
    if (r.Code() == 501) {
      e.ItemWorkList.push_back(r);
      r.SetI32(0, -1);
    }
  // Without a linked schedule room, or with a tab past the schedule, only the ItemWorkList3 rows
  // stay.
  if (!link.room || static_cast<size_t>(link.tab) >= d.Schedule.ScheduleMaterials.size()) return;
  const auto& rows = d.Schedule.ScheduleMaterials[static_cast<size_t>(link.tab)];
  // The run is held to the tab: first in [0, size] and end in [first, size], so end - first is
  // never negative.
  const size_t first = static_cast<size_t>(std::clamp<int64_t>(link.room->FirstRow(), 0, static_cast<int64_t>(rows.size())));
  const size_t end =
      static_cast<size_t>(std::clamp<int64_t>(link.room->EndRow(), static_cast<int64_t>(first), static_cast<int64_t>(rows.size())));
  auto key = [](const RawRec<720>& r) {
    // The same four strings the copy below moves from schedule offsets 120, 221, 322 and 343 to
    // item offsets 16, 117, 218 and 239.
    return std::array<std::string, 4>{r.Str(120, 100), r.Str(221, 100), r.Str(322, 20), r.Str(343, 100)};
  };
  std::vector<bool> taken(end - first, false);
  for (size_t i = first; i < end; ++i) {
    const auto& head = rows[i];
    // A set starts at a named 501 row that no earlier set in this call has covered.
    if (head.Code() != 501 || taken[i - first] || head.Name().empty()) continue;
    // The set runs to its "↑" row, never past the schedule room's rows.
    size_t last = i;
    while (last < end && rows[last].Name() != kLayerMark) ++last;
    // stop includes the "↑" row, or is end when none comes first. Example: i 5, mark at 8 and end
    // 20 take rows 5 to 8.
    const size_t stop = std::min(last + 1, end);
    for (size_t j = i; j < stop; ++j) taken[j - first] = true;
    const bool known = std::any_of(e.ItemWorkList.begin(), e.ItemWorkList.end(), [&](const CfItemRec& r) {
      return r.Code() == 501 &&
             std::array<std::string, 4>{r.Str(16, 100), r.Str(117, 100), r.Str(218, 20), r.Str(239, 100)} == key(head);
    });
    // A set whose heading matches a 501 row of ItemWorkList on all four strings is skipped whole.
    if (known) continue;
    for (size_t j = i; j < stop; ++j) {
      const auto& src = rows[j];
      CfItemRec r;
      r.SetI32(8, src.Code());
      r.SetStr(16, 100, src.Str(120, 100));
      r.SetStr(117, 100, src.Str(221, 100));
      r.SetStr(218, 20, src.Str(322, 20));
      r.SetStr(239, 100, src.Str(343, 100));
      r.SetI32(1060, src.I32(456));
      r.SetStr(1064, 100, src.Str(464, 100));
      e.ItemWorkList.push_back(r);
    }
  }
}

void AddRoomCorners(CfEditor& e, CfGeoWork& w) {
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  const size_t n = lines.size();
  // An empty outline gives no corner measures.
  if (n == 0) return;
  std::vector<GeoPoint> poly;
  for (const auto& l : lines) poly.push_back({l.X1(), l.Y1()});
  int outside = 0, inside = 0;
  for (size_t s = 0; s < n; ++s) {
    // For corner C at the start of line s, P is the previous line's start and Q this line's end. A
    // segment from C through the midpoint of PQ is built by ExtendedSegment with 100 and crossed
    // with PQ.
    const CfLineRec& p = lines[(s + n - 1) % n];
    const GeoPoint c{lines[s].X1(), lines[s].Y1()}, pp{p.X1(), p.Y1()}, q{lines[s].X2(), lines[s].Y2()};
    const GeoPoint mid{(pp.x + q.x) / 2, (pp.y + q.y) / 2};
    const GeoSeg ray = ExtendedSegment(c.x, c.y, mid.x, mid.y, 100);
    // Without a crossing the corner is measured at P, unless C lies on the
    // chord itself: a straight wall split anywhere has no corner there.
    GeoPoint x;
    if (!IntersectSegments(ray, GeoSeg{pp.x, pp.y, q.x, q.y}, x)) x = OnChord(pp, q, c) ? c : pp;
    // A crossing at C itself (within 0.01) means there is no corner.
    if (Dist(x.x, x.y, c.x, c.y) < 0.01f) continue;
    FillPointBuffer(w, poly);
    // The crossing point is probed against the outline's start points: a near point found counts
    // as inside, and none as outside.
    if (FindNearPoint(w, x.x, x.y, 300, 7777))
      ++inside;
    else
      ++outside;
  }
  const CfRoomRec& room = e.Room.room;
  const float ch = room.F32(kRoomCeilingHeight), waist = room.F32(kRoomWaistHeight);
  const bool hasWaist = std::fabs(waist) > 0.01f;
  // The quantity is the count times the height as the text shows it.
  auto entry = [&](int32_t code, const std::string& head, int count, float h, const char* tail) {
    // The height is formatted first and the quantity is read back from that text. Example: count 3
    // and CH 2.4 give "3*2.400" and 7.2.
    const std::string hText = FormatFix3(h);
    e.CfLineTypes.push_back(MeasureEntry(code, static_cast<float>(count) * NumberOrZero(hText),
                                         head + std::to_string(count) + "*" + hText + tail));
  };
  if (outside > 0) {
    // With a waist height the outside corners split into the part above the waist (502, CH less
    // waist) and the waist part (512). Example: CH 2.5 and waist 0.9 give 1.600 and 0.900.
    entry(502, "*柱・壁出隅\\", outside, ch - waist, hasWaist ? "m(=CH-腰高)" : "m(=CH)");
    if (hasWaist) entry(512, "*柱・壁腰部出隅\\", outside, waist, "m(=腰高)");
  }
  // Inside corners always take the full ceiling height.
  if (inside > 0) entry(503, "*柱・壁入隅\\", inside, ch, "m(=CH)");
}

}  // namespace vorb
