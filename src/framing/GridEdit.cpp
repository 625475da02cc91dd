/*
 * Carries out the grid-line editor's actions on a GridLineData: loading and closing, hover and
 * pick feedback, marking and deleting intersections and segments, and joining lines into named
 * streets. The editor shows feedback through the State fields of points and segments, for example
 * −2 for a hovered point and 99 for a marked segment. The confirm and merge steps read those
 * States, and ResetEditState sets them back to 0. Deleting points renumbers the points that
 * follow, and PointsRenumbered records this so CloseGridLine can warn before it saves. Chains are
 * built one line at a time in GridLineData::Chain and then merged into the line clicked first.
 */
#include "framing/GridEdit.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "framing/FszFiles.h"

namespace vorb {

namespace {

// Returns null for an empty ref, or for a line or segment index outside the model, so hover and
// mark code can pass refs that have gone stale.
GridSegment* SegAt(GridModel& m, SegRef r) {
  if (r.None() || r.Line < 0 || r.Line >= m.LineCount()) return nullptr;
  auto& segs = m.Lines[static_cast<size_t>(r.Line)].Segments;
  if (r.Segment < 0 || r.Segment >= static_cast<int32_t>(segs.size())) return nullptr;
  return &segs[static_cast<size_t>(r.Segment)];
}

// Reuses the non-const lookup and only reads through the result.
const GridSegment* SegAt(const GridModel& m, SegRef r) {
  return SegAt(const_cast<GridModel&>(m), r);
}

bool ValidPoint(const GridModel& m, int32_t k) { return k >= 0 && k < m.PointCount(); }

bool LineTouches(const GridLine& l, int32_t k) {
  return std::any_of(l.Segments.begin(), l.Segments.end(),
                     [&](const GridSegment& s) { return s.StartPoint == k || s.EndPoint == k; });
}

// A name as the info texts show it: a blank for a missing or unnamed line.
std::string NameOrBlank(const GridModel& m, int32_t line) {
  if (line < 0) return " ";
  const std::string& t = m.Lines[static_cast<size_t>(line)].Name.Text;
  return t.empty() ? " " : t;
}

}  // namespace

// --- lifecycle -----------------------------------------------------------------

void ResetEditState(GridLineData& d) {
  // Clears only the work state of the current action; the model's lines, points and names stay as
  // they are.
  d.HoverLock = false;
  d.HoverPoint = kGridNone;
  d.HoverSegment = {};
  d.HoverLine = kGridNone;
  d.FirstPointSet = false;
  d.RubberLine = false;
  d.ArcReady = false;
  d.HasArcPreview = false;
  d.ArcPhase = 0;
  d.InfoText.clear();
  d.PickedPoint = d.FirstPoint = d.SecondPoint = kGridNone;
  d.PickedSegment = {};
  for (GridPoint& p : d.Model.Points) p.State = kPointPlain;
  for (GridLine& l : d.Model.Lines)
    for (GridSegment& s : l.Segments) s.State = kSegPlain;
  d.Chain = GridChain{};
}

void ClearGridData(GridLineData& d) {
  // Besides the work state, this also resets the options that outlive a single action: the on-line
  // kind, the arc side and the extend-line pick.
  ClearGridModel(d.Model);
  ResetEditState(d);
  d.ExtendLine = {};
  d.AddOnLineKind = kAddOnTrueLength;
  d.ArcSide = 1;
  d.ArcPhase = 0;
}

bool LoadGridLine(GridLineData& d, const std::filesystem::path& workFolder) {
  d.ExtendLine = {};
  d.ArcReady = false;
  ClearGridData(d);
  // A freshly loaded file matches its saved numbering, so no renumbering is pending.
  d.PointsRenumbered = false;
  return LoadGridFile(workFolder, d.Model);
}

bool CloseGridLine(GridLineData& d, const std::filesystem::path& workFolder, int floorCount) {
  bool writePlans = true;
  if (AnyFramingPlan(workFolder, floorCount)) {
    // Declining the reinitialisation keeps the old plans; if points were renumbered since loading,
    // those plans would point at the wrong intersections, so the user must confirm with OK or
    // nothing is saved.
    writePlans = ConfirmFramingPlanReinit();
    if (!writePlans && d.PointsRenumbered &&
        UI().Ask(MsgKind::Warning, kMsgPlansNoLongerMatch, Buttons::OkCancel, Answer::Cancel,
                 true) != Answer::Ok)
      return false;
  }
  // Grid.vrb is written before the plans so that the plans are seeded from the same model that was
  // saved, and the model is cleared only afterwards.
  SaveGridFile(workFolder, d.Model);
  if (writePlans) WriteFramingPlanFiles(workFolder, floorCount, d.Model);
  ClearGridData(d);
  d.PointsRenumbered = false;
  d.EditMode = kModeBaseLines;
  return true;
}

// --- base lines ------------------------------------------------------------------

std::optional<std::string> SpanCellText(double value) {
  // Rounds to 4 decimals first, so 13.5 gives "13.500", padded to "  13.500"; a value of 0.00004
  // rounds to 0 and gets no text.
  const double v = std::nearbyint(value * 10000.0) / 10000.0;
  if (Round(v * 10000.0) <= 0) return std::nullopt;
  return PadLeftBytes(FormatFloatFixed(v, 3), 8);
}

std::vector<std::pair<int32_t, int32_t>> FindDuplicatePoints(const GridModel& m) {
  std::vector<std::pair<int32_t, int32_t>> out;
  const int32_t n = m.PointCount();
  for (int32_t i = 0; i < n; ++i) {
    const GridPoint& a = m.Points[static_cast<size_t>(i)];
    for (int32_t j = i + 1; j < n; ++j) {
      const GridPoint& b = m.Points[static_cast<size_t>(j)];
      if (std::fabs(static_cast<double>(a.X) - b.X) < 0.001 &&
          std::fabs(static_cast<double>(a.Y) - b.Y) < 0.001) {
        out.emplace_back(i, j);
        // Together with the loop's own ++j, this skips the point right after a match, so in a run
        // of three coincident points only pairs (i, i+1) and later partners from i+3 are listed.
        ++j;  // the scan of partners goes on at j + 2
      }
    }
  }
  return out;
}

std::string DuplicatePointText(int32_t i, int32_t j) {
  return "#" + std::to_string(i) + "と#" + std::to_string(j) + "が重複";
}

bool ReportDuplicatePoints(const GridModel& m) {
  auto pairs = FindDuplicatePoints(m);
  for (auto [i, j] : pairs) ShowMessage(DuplicatePointText(i, j));
  return !pairs.empty();
}

bool FinishSpanInput(GridModel& m) {
  // Duplicates block the end of the input entirely; the user is not asked to confirm in that case.
  if (ReportDuplicatePoints(m)) {
    ShowError(kMsgDuplicatePoints);
    return false;
  }
  if (UI().Ask(MsgKind::Warning, kMsgEndBaseLines, Buttons::OkCancel, Answer::Ok, true) != Answer::Ok)
    return false;
  m.BaseLinesDone = true;
  return true;
}

bool CloseKeepsOpen(const GridModel& m) {
  // With no duplicates the window closes without a question.
  if (!ReportDuplicatePoints(m)) return false;
  return UI().Ask(MsgKind::Error, kMsgDuplicatePoints, Buttons::OkCancel, Answer::Ok, true) ==
         Answer::Ok;
}

bool AskReinput(GridLineData& d, const std::filesystem::path& workFolder) {
  // Cleared before any check, so even a declined reinput makes the next base-grid rebuild also
  // rebuild the base lines.
  d.Model.BaseLinesDone = false;
  if (!ExistsNoCase(workFolder, kGridFileName) || d.Model.LineCount() <= 1) return false;
  if (UI().Ask(MsgKind::Confirmation, kMsgReinput, Buttons::YesNo, Answer::No, false) != Answer::Yes)
    return false;
  ClearGridData(d);
  // Set because the old point numbers no longer exist after the clear, so framing plans made from
  // them will not match.
  d.PointsRenumbered = true;
  return true;
}

// --- picking -----------------------------------------------------------------------

int32_t PointAtPixel(const GridModel& m, int32_t px, int32_t py) {
  for (int32_t k = 0; k < m.PointCount(); ++k) {
    const GridPoint& p = m.Points[static_cast<size_t>(k)];
    // The test is strict: a point 9 pixels off on both axes is hit, one 10 pixels off is not, and
    // the lowest index wins among several hits.
    if (p.Status == -1) continue;
    if (std::abs(p.ScreenX + p.PixelDX - px) < 10 && std::abs(p.ScreenY + p.PixelDY - py) < 10)
      return k;
  }
  return kGridNone;
}

// A non-positive scale gives a zero tolerance instead of a division by zero.
float SegmentTolerance(float viewScale) { return viewScale > 0 ? 0.01f / viewScale : 0.0f; }

SegRef SegmentAt(const GridModel& m, float x, float y, float t) {
  // The two probes form an X centred on the pointer; a segment passing within the box of half-size
  // t usually crosses one diagonal.
  const GeoSeg d1{x - t, y - t, x + t, y + t};
  const GeoSeg d2{x + t, y - t, x - t, y + t};
  // Every hit takes the highlight from the one before, so where several
  // segments meet under the pointer the last in line order shows.
  SegRef last;
  for (int32_t L = 0; L < m.LineCount(); ++L) {
    const auto& segs = m.Lines[static_cast<size_t>(L)].Segments;
    for (int32_t s = 0; s < static_cast<int32_t>(segs.size()); ++s) {
      const GridSegment& g = segs[static_cast<size_t>(s)];
      if (!g.Live()) continue;
      for (const GeoSeg& probe : {d1, d2}) {
        bool hit;
        if (g.IsArc()) {
          bool f1 = false, f2 = false;
          GeoPoint p1, p2;
          // IntersectMode is shared state read by the intersection routines, so it is set before
          // every call: arcs count hits at their end points, straight segments use the normal
          // test.
          IntersectMode = kIntersectWithEnds;
          hit = IntersectArcSegment(m.ArcOf(g), probe, f1, f2, p1, p2);
        } else {
          GeoPoint p;
          IntersectMode = kIntersectNormal;
          hit = IntersectSegments(m.SegOf(g), probe, p);
        }
        if (hit) {
          last = {L, s};
          break;
        }
      }
    }
  }
  return last;
}

void HoverPoint(GridLineData& d, int32_t k) {
  GridModel& m = d.Model;
  // Returning early when the point is unchanged keeps the info text from being rebuilt on every
  // pointer move.
  if (d.HoverLock || k == d.HoverPoint) return;
  // Only a point that still shows as hovered is reset, so marked or segment-end states set by
  // other actions survive.
  if (ValidPoint(m, d.HoverPoint) && m.Points[static_cast<size_t>(d.HoverPoint)].State == kPointHover)
    m.Points[static_cast<size_t>(d.HoverPoint)].State = kPointPlain;
  d.HoverPoint = k;
  d.PickedPoint = k;
  // Moving onto empty space (kGridNone) clears the old hover but leaves the last info text in
  // place.
  if (!ValidPoint(m, k)) return;
  int32_t& st = m.Points[static_cast<size_t>(k)].State;
  if (st != kPointMarked && st != kPointSegStart) st = kPointHover;
  d.InfoText = PointInfoText(m, k);
}

void HoverSegment(GridLineData& d, SegRef ref) {
  GridModel& m = d.Model;
  if (d.HoverLock || ref == d.HoverSegment || !SegAt(m, ref)) return;
  if (GridSegment* prev = SegAt(m, d.HoverSegment)) {
    if (prev->State == kSegHover) prev->State = kSegPlain;
    if (d.EditMode == kModePointsOnLine) {
      // In mode 4 the previous segment's end points go back to 0 whatever state they had before.
      for (int32_t p : {prev->StartPoint, prev->EndPoint})
        if (ValidPoint(m, p)) m.Points[static_cast<size_t>(p)].State = kPointPlain;
    }
  }
  GridSegment& g = *SegAt(m, ref);
  if (g.State != kSegMarked) g.State = kSegHover;
  if (d.EditMode == kModePointsOnLine) {
    m.Points[static_cast<size_t>(g.StartPoint)].State = kPointSegStart;
    m.Points[static_cast<size_t>(g.EndPoint)].State = kPointSegEnd;
  }
  d.HoverSegment = ref;
  d.PickedSegment = ref;
  d.InfoText = SegmentInfoText(m, ref);
}

bool HoverLine(GridLineData& d, SegRef ref) {
  GridModel& m = d.Model;
  // Moving along the same line returns false, so the caller does not refresh the hints.
  if (d.HoverLock || !SegAt(m, ref) || ref.Line == d.HoverLine) return false;
  if (d.HoverLine >= 0 && d.HoverLine < m.LineCount())
    for (GridSegment& s : m.Lines[static_cast<size_t>(d.HoverLine)].Segments)
      if (s.State != kSegMarked) s.State = kSegPlain;
  for (GridSegment& s : m.Lines[static_cast<size_t>(ref.Line)].Segments)
    if (s.State != kSegMarked) s.State = kSegHover;
  d.HoverLine = ref.Line;
  d.HoverSegment = ref;
  d.InfoText = LineInfoText(m, ref);
  return true;
}

std::string PointInfoText(const GridModel& m, int32_t k) {
  // Holds the first two lines, in index order, that touch the point; the text lists the second
  // before the first.
  int32_t lines[2] = {-1, -1};
  int found = 0;
  for (int32_t L = 0; L < m.LineCount() && found < 2; ++L)
    if (LineTouches(m.Lines[static_cast<size_t>(L)], k)) lines[found++] = L;
  return "#" + std::to_string(k) + "(" + NameOrBlank(m, lines[1]) + ":" + NameOrBlank(m, lines[0]) + ")";
}

std::string SegmentInfoText(const GridModel& m, SegRef ref) {
  const GridSegment* g = SegAt(m, ref);
  if (!g) return {};
  int32_t lines[2] = {-1, -1};
  int found = 0;
  for (int32_t L = 0; L < m.LineCount() && found < 2; ++L) {
    // The segment's own line is skipped, so the two names are the lines crossing it at its ends.
    if (L == ref.Line) continue;
    const GridLine& l = m.Lines[static_cast<size_t>(L)];
    if (LineTouches(l, g->StartPoint) || LineTouches(l, g->EndPoint)) lines[found++] = L;
  }
  double len;
  if (g->IsArc()) {
    const GeoPoint a = m.Pos(g->ArcStart), b = m.Pos(g->ArcEnd);
    // The arc length runs from the positions of ArcStart and ArcEnd about the stored centre and
    // radius; a straight segment from (0,0) to (3,4) shows "*5.000m".
    len = ArcLength(a.x, a.y, g->CentreX, g->CentreY, b.x, b.y, g->Radius);
  } else {
    const GeoSeg s = m.SegOf(*g);
    len = std::hypot(static_cast<double>(s.x2) - s.x1, static_cast<double>(s.y2) - s.y1);
  }
  const std::string& name = m.Lines[static_cast<size_t>(ref.Line)].Name.Text;
  return "(" + (name.empty() ? std::string("  ") : name) + ":" + NameOrBlank(m, lines[0]) + "-" +
         NameOrBlank(m, lines[1]) + ")" + "*" + FormatFloatFixed(len, 3) + "m";
}

std::string LineInfoText(const GridModel& m, SegRef ref) {
  if (ref.None() || ref.Line >= m.LineCount()) return {};
  return "(" + m.Lines[static_cast<size_t>(ref.Line)].Name.Text + ")" + "  " + "[#" +
         std::to_string(ref.Line + 1) + "," + std::to_string(ref.Segment + 1) + "]";
}

bool CheckPointMovable(const GridModel& m, int32_t k) {
  if (!ValidPoint(m, k)) return false;
  // Points below nX·nY are the base grid; in a 4 × 3 grid points 0 to 11 may move and points from
  // 12 on were added.
  if (k >= m.XLineCount * m.YLineCount) {
    ShowError(kMsgAddedPointNotMovable);
    return false;
  }
  for (const GridLine& l : m.Lines)
    for (const GridSegment& s : l.Segments)
      if (s.IsArc() && (s.StartPoint == k || s.EndPoint == k)) {
        ShowError(kMsgArcPointNotMovable);
        return false;
      }
  return true;
}

bool CheckArcEnds(int32_t first, int32_t second) {
  // A missing end, or the same point picked twice, would describe a full circle, which this mode
  // does not build.
  if (first == kGridNone || second == kGridNone || first == second) {
    ShowError(kMsgFullCircle);
    return false;
  }
  return true;
}

int32_t NextAddOnLineKind(int32_t kind) {
  // Cycles true length → count → X direct → Y direct → true length; any unknown kind restarts at
  // true length.
  switch (kind) {
    case kAddOnTrueLength: return kAddOnCount;
    case kAddOnCount: return kAddOnXDirect;
    case kAddOnXDirect: return kAddOnYDirect;
    default: return kAddOnTrueLength;
  }
}

std::string AddOnLineKindCaption(int32_t kind) {
  switch (kind) {
    case kAddOnCount: return "個  数";
    case kAddOnXDirect: return "X直±";
    case kAddOnYDirect: return "Y直±";
    default: return "実長±";
  }
}

// --- deletion ----------------------------------------------------------------------

void CompactLines(GridModel& m) {
  // Lines that still hold a live segment keep their deleted segments too; only lines with no live
  // segment at all are removed.
  for (GridLine& l : m.Lines)
    for (GridSegment& s : l.Segments) s.State = kSegPlain;
  std::erase_if(m.Lines, [](const GridLine& l) {
    return std::none_of(l.Segments.begin(), l.Segments.end(),
                        [](const GridSegment& s) { return s.Live(); });
  });
}

void DeleteMarkedSegments(GridModel& m) {
  for (GridLine& l : m.Lines)
    for (GridSegment& s : l.Segments)
      if (s.State == kSegMarked) s.Kind = kSegDeleted;
  CompactLines(m);
}

namespace {
bool SegmentEndsAt(const GridSegment& s, int32_t k) {
  // Arcs are matched by their arc ends, straight segments by their start and end points.
  return s.IsArc() ? (s.ArcStart == k || s.ArcEnd == k) : (s.StartPoint == k || s.EndPoint == k);
}
}  // namespace

void MarkSegmentsAtPoint(GridModel& m, int32_t k) {
  for (GridLine& l : m.Lines)
    for (GridSegment& s : l.Segments)
      if (s.Live() && SegmentEndsAt(s, k)) s.State = kSegMarked;
}

void UnmarkSegmentsAtPoint(GridModel& m, int32_t k) {
  for (GridLine& l : m.Lines)
    for (GridSegment& s : l.Segments)
      if (s.State == kSegMarked && SegmentEndsAt(s, k)) s.State = kSegPlain;
}

bool CheckPointDeletable(GridModel& m, int32_t k) {
  if (!ValidPoint(m, k)) return false;
  struct At {
    int32_t line, seg;
  };
  std::vector<At> at;
  for (int32_t L = 0; L < m.LineCount(); ++L) {
    const auto& segs = m.Lines[static_cast<size_t>(L)].Segments;
    for (int32_t s = 0; s < static_cast<int32_t>(segs.size()); ++s) {
      const GridSegment& g = segs[static_cast<size_t>(s)];
      // Every live segment is matched by StartPoint and EndPoint here, arcs included.
      if (g.Live() && (g.StartPoint == k || g.EndPoint == k)) at.push_back({L, s});
    }
  }
  // Point 0 is never deletable; any other point may go when no segment ends there, or in the
  // two-segment case below.
  bool ok = k != 0 && at.empty();
  // Exactly two neighbouring segments of one line: both arcs, or both straight with equal
  // direction magnitude within 0.001, so the pair can become one segment. A crossing with other
  // lines or a mixed arc/straight pair is refused.
  if (k != 0 && at.size() == 2 && at[0].line == at[1].line && std::abs(at[0].seg - at[1].seg) == 1) {
    const auto& segs = m.Lines[static_cast<size_t>(at[0].line)].Segments;
    const GridSegment& a = segs[static_cast<size_t>(at[0].seg)];
    const GridSegment& b = segs[static_cast<size_t>(at[1].seg)];
    if (a.IsArc() && b.IsArc()) {
      ok = true;
    } else if (a.Kind == kSegStraight && b.Kind == kSegStraight) {
      const GeoSeg sa = m.SegOf(a), sb = m.SegOf(b);
      const float ta = DirectionTurns(sa.x1, sa.y1, sa.x2, sa.y2);
      const float tb = DirectionTurns(sb.x1, sb.y1, sb.x2, sb.y2);
      ok = std::fabs(std::fabs(static_cast<double>(ta)) - std::fabs(tb)) < 0.001;
    }
  }
  GridPoint& p = m.Points[static_cast<size_t>(k)];
  if (!ok) {
    p.State = kPointPlain;
    ShowError(kMsgPointNotDeletable);
    return false;
  }
  p.State = kPointMarked;
  return true;
}

void DeleteMarkedPoints(GridModel& m) {
  // Dropped points are mapped to −9999, which the erase below finds as any value under −8999.
  constexpr int32_t kDropped = -9999;
  std::vector<int32_t> newIndex(m.Points.size());
  std::vector<GridPoint> kept;
  for (size_t k = 0; k < m.Points.size(); ++k) {
    if (m.Points[k].State == kPointMarked) {
      newIndex[k] = kDropped;
    } else {
      newIndex[k] = static_cast<int32_t>(kept.size());
      kept.push_back(m.Points[k]);
    }
  }
  if (kept.size() == m.Points.size()) return;
  auto remap = [&](int32_t& p) {
    // Values outside the old index range, such as kGridNone, are left unchanged.
    if (p >= 0 && p < static_cast<int32_t>(newIndex.size())) p = newIndex[static_cast<size_t>(p)];
  };
  for (GridLine& l : m.Lines)
    for (GridSegment& s : l.Segments) {
      remap(s.StartPoint);
      remap(s.EndPoint);
      remap(s.ArcStart);
      remap(s.ArcEnd);
    }
  m.Points = std::move(kept);
  for (int32_t L = 0; L < m.LineCount(); ++L) {
    auto& segs = m.Lines[static_cast<size_t>(L)].Segments;
    for (size_t s = 0; s + 1 < segs.size(); ++s) {
      // A segment ending at a dropped point takes over the next segment's end: A(3→5) and B(5→7)
      // with point 5 dropped become A(3→7), and B, which now starts at −9999, is erased.
      if (segs[s].EndPoint == kDropped || segs[s].ArcEnd == kDropped) {
        segs[s].EndPoint = segs[s + 1].EndPoint;
        segs[s].ArcEnd = segs[s + 1].ArcEnd;
      }
    }
    // This also removes a line's last segment when it ends at a dropped point, since no following
    // segment can extend it.
    std::erase_if(segs, [](const GridSegment& s) { return s.StartPoint < -8999 || s.EndPoint < -8999; });
    // Merged arcs get new ends, so their midpoints are recomputed over the whole line.
    UpdateArcMidpoints(m, L, 0, static_cast<int32_t>(segs.size()) - 1);
  }
  DropEmptyLines(m);
}

void TogglePointAndLines(GridModel& m, int32_t k) {
  if (!ValidPoint(m, k)) return;
  GridPoint& p = m.Points[static_cast<size_t>(k)];
  if (p.State == kPointMarked) {
    p.State = kPointPlain;
    UnmarkSegmentsAtPoint(m, k);
    return;
  }
  if (k == 0) {
    ShowError(kMsgBasePointNotDeletable);
    return;
  }
  p.State = kPointMarked;
  MarkSegmentsAtPoint(m, k);
}

void TogglePointDelete(GridModel& m, int32_t k) {
  if (!ValidPoint(m, k)) return;
  GridPoint& p = m.Points[static_cast<size_t>(k)];
  if (p.State == kPointMarked)
    p.State = kPointPlain;
  else
    CheckPointDeletable(m, k);
}

void ConfirmPointAndLinesDelete(GridLineData& d) {
  const int32_t before = d.Model.PointCount();
  // Segments go first so that those through the marked points are removed rather than merged
  // across the deleted point by DeleteMarkedPoints.
  DeleteMarkedSegments(d.Model);
  DeleteMarkedPoints(d.Model);
  // Any removed point shifts the numbers of those after it, which CloseGridLine later warns about.
  if (d.Model.PointCount() < before) d.PointsRenumbered = true;
  ResetEditState(d);
}

void ConfirmSegmentDelete(GridLineData& d) {
  DeleteMarkedSegments(d.Model);
  ResetEditState(d);
}

void ConfirmPointDelete(GridLineData& d) {
  const int32_t before = d.Model.PointCount();
  DeleteMarkedPoints(d.Model);
  if (d.Model.PointCount() < before) d.PointsRenumbered = true;
  ResetEditState(d);
}

void ToggleSegmentMark(GridModel& m, SegRef ref) {
  // A hovered segment (−99) becomes marked, and a marked one goes back to 0.
  if (GridSegment* g = SegAt(m, ref)) g->State = g->State == kSegMarked ? kSegPlain : kSegMarked;
}

// --- streets -------------------------------------------------------------------------

namespace {

void SetLineState(GridModel& m, int32_t line, int32_t from, int32_t to) {
  for (GridSegment& s : m.Lines[static_cast<size_t>(line)].Segments)
    if (s.State == from || from == kGridNone) s.State = to;
}

size_t ChainSegments(const GridModel& m, const GridChain& c) {
  size_t n = 0;
  for (const GridChainEntry& e : c.Entries) n += m.Lines[static_cast<size_t>(e.Line)].Segments.size();
  return n;
}

}  // namespace

bool ToggleChainLine(GridLineData& d, int32_t line) {
  GridModel& m = d.Model;
  GridChain& c = d.Chain;
  if (line < 0 || line >= m.LineCount()) return false;
  const auto& segs = m.Lines[static_cast<size_t>(line)].Segments;
  if (segs.empty()) return false;
  // The line's outer ends; a line joins the chain only at one of these and the chain's Start or
  // End.
  const int32_t a = segs.front().StartPoint, b = segs.back().EndPoint;
  auto in = std::find_if(c.Entries.begin(), c.Entries.end(),
                         [&](const GridChainEntry& e) { return e.Line == line; });
  // The first line fixes the chain's kind and its last arc end, and gets Key 100.
  if (c.Entries.empty()) {
    SetLineState(m, line, kGridNone, kSegMarked);
    c = GridChain{};
    c.Start = a;
    c.End = b;
    c.Kind = segs.front().Kind;
    c.LastArcEnd = segs.front().ArcEnd;
    c.Entries.push_back({line, 1, 100});
    return true;
  }
  if (in != c.Entries.end()) {
    auto [lo, hi] = std::minmax_element(c.Entries.begin(), c.Entries.end(),
                                        [](const GridChainEntry& x, const GridChainEntry& y) {
                                          return x.Key < y.Key;
                                        });
    // Only an entry with the lowest or highest Key, that is one at either end of the chain, may be
    // removed.
    if (in != lo && in != hi) {
      ShowError(kMsgCannotSeparate);
      return false;
    }
    // The chain's end moves back to where the line was joined.
    if (c.Entries.size() > 1) {
      if (in == hi)
        c.End = in->Direction == 1 ? a : b;
      else
        c.Start = in->Direction == 1 ? b : a;
    }
    SetLineState(m, line, kGridNone, kSegPlain);
    c.Entries.erase(in);
    if (c.Entries.empty()) c = GridChain{};
    return true;
  }
  // The merged street is limited to kGridSegmentCapacity segments in total.
  if (ChainSegments(m, c) + segs.size() > static_cast<size_t>(kGridSegmentCapacity)) {
    ShowError(kMsgTooManySegments);
    return false;
  }
  const GridSegment& first = segs.front();
  // A line continues the chain only if its first segment has the chain's kind and, for arcs,
  // starts where the last arc ended.
  bool continues = first.Kind == c.Kind && (c.Kind != kSegArc || first.ArcStart == c.LastArcEnd);
  GridChainEntry e{line, 1, 0};
  if (continues) {
    // Joining at the chain's End takes NextUp as Key and joining at its Start takes NextDown;
    // Direction −1 marks a line met at its own end, which MergeChain walks in reverse.
    if (b == c.End) {
      e = {line, -1, c.NextUp++};
      c.End = a;
    } else if (a == c.End) {
      e = {line, 1, c.NextUp++};
      c.End = b;
    } else if (b == c.Start) {
      e = {line, 1, c.NextDown--};
      c.Start = a;
    } else if (a == c.Start) {
      e = {line, -1, c.NextDown--};
      c.Start = b;
    } else {
      continues = false;
    }
  }
  if (!continues) {
    ShowError(kMsgCannotJoin);
    return false;
  }
  c.LastArcEnd = first.ArcEnd;
  c.Entries.push_back(e);
  SetLineState(m, line, kGridNone, kSegMarked);
  return true;
}

void MarkChainForMerge(GridLineData& d) {
  // Marked chain lines switch to the hover state so they stand out while the name is entered.
  for (const GridChainEntry& e : d.Chain.Entries) SetLineState(d.Model, e.Line, kSegMarked, kSegHover);
}

std::optional<std::string> BeginStreetName(GridLineData& d) {
  if (d.Chain.Entries.empty()) {
    ShowError(kMsgNoStreetChosen);
    return std::nullopt;
  }
  d.HoverLock = true;
  MarkChainForMerge(d);
  d.EditMode = kModeStreetName;
  // The name of the line clicked first is offered as the default, since MergeChain keeps that
  // line.
  const std::string name = d.Model.Lines[static_cast<size_t>(d.Chain.Entries.front().Line)].Name.Text;
  d.InfoText = "Base St. = [ " + name + " ]";
  return name;
}

void MergeChain(GridLineData& d, const std::string& name) {
  GridModel& m = d.Model;
  if (d.Chain.Entries.empty()) return;
  std::vector<GridChainEntry> order = d.Chain.Entries;
  // Read before sorting: the merged segments go into the line clicked first, not into the line
  // with the lowest Key.
  const int32_t target = order.front().Line;
  std::stable_sort(order.begin(), order.end(),
                   [](const GridChainEntry& x, const GridChainEntry& y) { return x.Key < y.Key; });
  std::vector<GridSegment> merged;
  for (const GridChainEntry& e : order) {
    const auto& segs = m.Lines[static_cast<size_t>(e.Line)].Segments;
    if (e.Direction == 1) {
      merged.insert(merged.end(), segs.begin(), segs.end());
    } else {
      for (auto it = segs.rbegin(); it != segs.rend(); ++it) {
        GridSegment s = *it;
        // Only StartPoint and EndPoint are swapped for a reversed line; the arc fields stay as
        // stored.
        std::swap(s.StartPoint, s.EndPoint);
        merged.push_back(s);
      }
    }
  }
  SetLineName(m, target, name);
  // The target is cleared too and then refilled, and DropEmptyLines then removes the other chain
  // lines, which shifts the indexes of the lines after them.
  for (const GridChainEntry& e : order) m.Lines[static_cast<size_t>(e.Line)].Segments.clear();
  m.Lines[static_cast<size_t>(target)].Segments = std::move(merged);
  DropEmptyLines(m);
  d.Chain = GridChain{};
}

void DropEmptyLines(GridModel& m) {
  std::erase_if(m.Lines, [](const GridLine& l) { return l.Segments.empty(); });
}

void SetLineName(GridModel& m, int32_t line, const std::string& name) {
  if (line < 0 || line >= m.LineCount()) return;
  // The name is cut to GridName::kCapacity bytes, the width stored in Grid.vrb.
  m.Lines[static_cast<size_t>(line)].Name.Text = CutToBytes(name, GridName::kCapacity);
}

}  // namespace vorb
