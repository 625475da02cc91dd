/*
 * Repairs and checks the core lines of an underlay in place. Loose line ends are listed as marks,
 * glued to the nearest end of another line, and lengthened to nearby crossings before the frame is
 * rebuilt from the lines. Short lines whose names do not contain "柱" are listed and then deleted.
 * Each mark is a CfSegRec whose value holds a line index, so any change to the line list must be
 * followed by a fresh listing before the marks are used again. The trace field of each line serves
 * as scratch space and is cleared around each pass.
 */
#include "takeoff/geometry/CfCoreChecks.h"

#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "takeoff/geometry/CfCoreNetwork.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

inline float F(double v) { return static_cast<float>(v); }

// The comparison is strict: a distance exactly equal to tol does not count as near.
bool Near(float a, float b, double tol) { return std::fabs(static_cast<double>(a) - b) < tol; }
bool SamePt(float x1, float y1, float x2, float y2, double tol) { return Near(x1, x2, tol) && Near(y1, y2, tol); }

// The typed number, or the number message and nothing.
bool ReadNumber(const std::string& text, double& value) {
  if (TryTextToReal(text, value)) return true;
  ShowError(NotRealMessage(text));
  return false;
}

}  // namespace

void CollectLooseLineEnds(const std::vector<CfCoreLineRec>& lines, CoreCheckMarks& marks) {
  marks.clear();
  for (size_t i = 0; i < lines.size(); ++i)
    for (int end = 0; end < 2; ++end) {
      const float x = end == 0 ? lines[i].X1() : lines[i].X2(), y = end == 0 ? lines[i].Y1() : lines[i].Y2();
      bool touched = false;
      // Only another line's start or end within 0.001 counts as touching; a point lying on the
      // middle of another line is still loose.
      for (size_t j = 0; j < lines.size() && !touched; ++j)
        touched = j != i && (SamePt(lines[j].X1(), lines[j].Y1(), x, y, 0.001) ||
                             SamePt(lines[j].X2(), lines[j].Y2(), x, y, 0.001));
      if (touched) continue;
      // The mark's end point stays at kCfNone until gluing finds a partner.
      CfSegRec m = SegOf(x, y, kCfNone, kCfNone);
      m.SetValue(static_cast<int32_t>(i));
      m.SetIndex(end);
      marks.push_back(m);
    }
}

void AdhereCoreLines(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, CoreCheckMarks& marks, const std::string& reach) {
  if (reach.empty()) return;
  double d = 0;
  if (!ReadNumber(reach, d)) return;
  ShowMessage(reach + kAdhereMessageTail);
  // Gluing inserts lines, which shifts indices, and glued ends stop being loose. The ends are
  // therefore listed again before lengthening relies on the marks' indices.
  GlueLooseEndsToNearPoints(lines, marks, F(d));
  CollectLooseLineEnds(lines, marks);
  ExtendLooseLinesToCrossings(w, lines, marks, F(d));
}

void GlueLooseEndsToNearPoints(std::vector<CfCoreLineRec>& lines, CoreCheckMarks& marks, float d) {
  for (auto& l : lines) l.SetTrace(0);
  for (size_t p = 0; p < marks.size(); ++p) {
    auto& m = marks[p];
    const auto line = static_cast<size_t>(m.Value());
    if (line >= lines.size()) continue;
    float best = kCfNone;
    GeoPoint partner{kCfNone, kCfNone};
    for (size_t j = 0; j < lines.size(); ++j) {
      if (j == line) continue;
      for (const GeoPoint q : {GeoPoint{lines[j].X1(), lines[j].Y1()}, GeoPoint{lines[j].X2(), lines[j].Y2()}}) {
        const float dist = Dist(q.x, q.y, m.X1(), m.Y1());
        // On equal distances the first point found is kept, with lines taken in order and each
        // start before its end.
        if (dist < best) best = dist, partner = q;
      }
    }
    if (best > d) continue;
    m.Set(m.X1(), m.Y1(), partner.x, partner.y);
    // The trace holds the mark number plus one, so zero means the line gets no glue line.
    lines[line].SetTrace(static_cast<int32_t>(p) + 1);
  }
  std::vector<CfCoreLineRec> work;
  for (auto l : lines) {
    const int32_t p = l.Trace();
    l.SetTrace(0);
    work.push_back(l);
    if (p <= 0) continue;
    auto& m = marks[static_cast<size_t>(p) - 1];
    m.SetLink(-1);
    CfCoreLineRec glue = l;
    // The glue line continues the line's direction. Example: line (0,0)-(1,0) with its loose end
    // (1,0) and partner (1.05,0) gets glue (1,0)-(1.05,0). A loose start instead gets glue from
    // the partner to the start.
    if (SamePt(l.X2(), l.Y2(), m.X1(), m.Y1(), 0.01))
      glue.Set(l.X2(), l.Y2(), m.X2(), m.Y2());
    else
      glue.Set(m.X2(), m.Y2(), l.X1(), l.Y1());
    work.push_back(glue);
  }
  lines = std::move(work);
}

void ExtendLooseLinesToCrossings(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, const CoreCheckMarks& marks,
                                 float d) {
  for (const auto& m : marks) {
    const auto li = static_cast<size_t>(m.Value());
    if (li >= lines.size()) continue;
    auto& l = lines[li];
    const GeoSeg longer = ExtendedSegment(l.X1(), l.Y1(), l.X2(), l.Y2(), d);
    for (size_t j = 0; j < lines.size(); ++j) {
      if (j == li) continue;
      const auto& o = lines[j];
      GeoPoint c;
      if (!IntersectSegments(longer, {o.X1(), o.Y1(), o.X2(), o.Y2()}, c, 0)) continue;
      float ds = Dist(c.x, c.y, l.X1(), l.Y1()), de = Dist(c.x, c.y, l.X2(), l.Y2());
      // A crossing that already lies on an end is set aside, so a line that already meets another
      // there is not moved.
      if (ds < 0.001f) ds = kCfNone;
      if (de < 0.001f) de = kCfNone;
      if (!(ds < d || de < d)) continue;
      // The end nearer the crossing moves. Example: line (0,0)-(1,0) and crossing (1.03,0) give ds
      // 1.03 and de 0.03, so the end moves to (1.03,0).
      if (ds >= de)
        l.Set(l.X1(), l.Y1(), c.x, c.y);
      else
        l.Set(c.x, c.y, l.X2(), l.Y2());
      break;
    }
  }
  BuildFrameFromCoreLines(w, lines);
}

bool FindShortWallLines(std::vector<CfCoreLineRec>& lines, CoreCheckMarks& marks, const std::string& lengthMm) {
  double mm = 0;
  if (!ReadNumber(lengthMm, mm)) return false;
  marks.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    auto& l = lines[i];
    l.SetTrace(0);
    if (l.Name().find("柱") != std::string::npos) continue;
    // The length is typed in millimetres but coordinates are in metres, so "300" lists lines
    // shorter than 0.3.
    if (!(Dist(l.X1(), l.Y1(), l.X2(), l.Y2()) < F(mm / 1000))) continue;
    CfSegRec m = SegOf(l.X1(), l.Y1(), l.X2(), l.Y2());
    m.SetValue(static_cast<int32_t>(i));
    marks.push_back(m);
  }
  return true;
}

void DeleteListedShortWalls(std::vector<CfCoreLineRec>& lines, const CoreCheckMarks& marks) {
  for (const auto& m : marks)
    if (static_cast<size_t>(m.Value()) < lines.size()) lines[static_cast<size_t>(m.Value())].SetTrace(-1);
  std::erase_if(lines, [](const CfCoreLineRec& l) { return l.Trace() == -1; });
  for (auto& l : lines) l.SetTrace(0);
}

void DropDuplicateCoreLineOpenings(CfGeoWork& w, std::vector<CfOpeningIndexRec>& openings,
                                   std::vector<CfSegRec>& segs) {
  // Entries past the shorter of the two lists are neither checked nor kept.
  const size_t n = std::min(openings.size(), segs.size());
  std::vector<bool> dropped(n, false);
  for (size_t i = 0; i < n; ++i) {
    if (dropped[i] || openings[i].TypeName().empty()) continue;
    const auto& s = segs[i];
    const float mx = F((static_cast<double>(s.X1()) + s.X2()) / 2), my = F((static_cast<double>(s.Y1()) + s.Y2()) / 2);
    // OffsetSegment leaves its line through the middle in w.WorkLine, which the inner loop tests
    // against each later segment of the same owner.
    OffsetSegment(w, s.X1(), s.Y1(), s.X2(), s.Y2(), mx, my);
    const std::string owner = openings[i].Owner();
    for (size_t j = i + 1; j < n; ++j) {
      if (dropped[j] || openings[j].Owner() != owner) continue;
      GeoPoint x;
      if (IntersectSegments(w.WorkLine, GeoOf(segs[j]), x, 0) && Dist(x.x, x.y, mx, my) < 0.1f) dropped[j] = true;
    }
  }
  std::vector<CfOpeningIndexRec> keptOpenings;
  std::vector<CfSegRec> keptSegs;
  for (size_t i = 0; i < n; ++i)
    if (!dropped[i] && !openings[i].TypeName().empty()) {
      keptOpenings.push_back(openings[i]);
      keptSegs.push_back(segs[i]);
    }
  openings = std::move(keptOpenings);
  segs = std::move(keptSegs);
}

}  // namespace vorb
