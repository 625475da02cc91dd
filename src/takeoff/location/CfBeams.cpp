/*
 * Builds and edits the working lists for placing beams on the current underlay, and keeps the wall
 * lines and bodies that the column tools use. Each entry in an index list owns a contiguous run of
 * segments, bounded by its fields at offsets 0 and 4, in the paired segment list. The beam mode
 * starts with BuildBeamBaseLines. On a click, ChooseBeamGuideOrPlace either sets a guide, which
 * PreviewBeamAtPointer turns into a centre line plus two sides that SnapBeamPreview may snap, or
 * calls PlaceBeamSpans. CommitPlacedBeams ends the mode. The segments' kind, link and flag fields
 * are reused as hover, pick and snap marks, and CfGeoWork is shared scratch whose results are read
 * right after each call.
 */
#include "takeoff/location/CfBeams.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "takeoff/geometry/CfFrameOffset.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfWallAlign.h"
#include "takeoff/items/CfUnderlayLists.h"

namespace vorb {

namespace {

constexpr float kRayLength = 300;
// Core lines whose group is at or above this number are column lines. Lower groups belong to walls
// and other lines.
constexpr int32_t kFirstColumnLine = 10000;
constexpr int32_t kCap = 9999;     // a wall body's end cap, a beam's support edge
constexpr int32_t kNoGrid = -1;    // the index of a grid line's segment
constexpr float kGuideReach = 100;  // the guide and the preview lines lengthened, m
constexpr float kAxisReach = 50;
constexpr float kCutReach = 10;
// Tolerance on each coordinate under which two crossings on the axis count as the same support
// point.
constexpr float kSameSupport = 0.01f;

inline float F(double v) { return static_cast<float>(v); }

// Both BuildBeamBaseLines and RebuildWallLineLists use this test to pick the wall lines from the
// core lines.
bool IsWallLine(const CfCoreLineRec& l) { return l.I32(68) == 0; }

CfSegRec Seg(float x1, float y1, float x2, float y2, int32_t kind, int32_t value, int32_t index) {
  CfSegRec s = SegOf(x1, y1, x2, y2);
  s.SetKind(kind);
  s.SetValue(value);
  s.SetIndex(index);
  return s;
}
CfSegRec Seg(GeoPoint a, GeoPoint b, int32_t kind, int32_t value, int32_t index) {
  return Seg(a.x, a.y, b.x, b.y, kind, value, index);
}

// Appends an entry with its segments to a list pair.
void AddEntry(std::vector<CfBeamIndexRec>& index, std::vector<CfSegRec>& segs, const std::string& code,
              const std::vector<CfSegRec>& own, float weight, const std::string& member, const std::string& underlay) {
  // The new run starts at the current segment count. For example, with 5 segments already stored
  // and 4 appended, the entry holds 5 and 9.
  CfBeamIndexRec r;
  r.SetI32(0, static_cast<int32_t>(segs.size()));
  segs.insert(segs.end(), own.begin(), own.end());
  r.SetI32(4, static_cast<int32_t>(segs.size()));
  r.SetF32(8, weight);
  r.SetStr(12, 4, code);
  r.SetStr(17, 32, member);
  r.SetStr(50, 63, underlay);
  index.push_back(r);
}
void AddEntry(CfEditor& e, const std::string& code, const std::vector<CfSegRec>& own, float weight,
              const std::string& member = "") {
  AddEntry(e.CfCurBeamIndex, e.CfCurBeamSegs, code, own, weight, member, e.CurUnderlayName);
}

// The segment run of an entry in its list.
std::pair<size_t, size_t> Run(const CfBeamIndexRec& b, const std::vector<CfSegRec>& segs) {
  return HeldRun(b, 0, segs.size());
}

// The entries kept by keep (which may rewrite the copy), runs renumbered.
void KeepEntries(std::vector<CfBeamIndexRec>& index, std::vector<CfSegRec>& segs,
                 const std::function<bool(CfBeamIndexRec&, const std::vector<CfSegRec>&)>& keep) {
  // Rebuilds both lists so that the kept entries' runs are packed again, and the segments of
  // dropped entries disappear. For example, with runs A 0..1, B 1..5 and C 5..9, dropping B gives
  // C the run 1..5.
  std::vector<CfBeamIndexRec> kept;
  std::vector<CfSegRec> keptSegs;
  // Each entry is taken by value so that keep can rewrite it before it is stored.
  for (CfBeamIndexRec b : index) {
    const auto [first, end] = Run(b, segs);
    const std::vector<CfSegRec> own(segs.begin() + static_cast<std::ptrdiff_t>(first),
                                    segs.begin() + static_cast<std::ptrdiff_t>(end));
    if (!keep(b, own)) continue;
    b.SetI32(0, static_cast<int32_t>(keptSegs.size()));
    keptSegs.insert(keptSegs.end(), own.begin(), own.end());
    b.SetI32(4, static_cast<int32_t>(keptSegs.size()));
    kept.push_back(b);
  }
  index = std::move(kept);
  segs = std::move(keptSegs);
}

bool IsBeam(const CfBeamIndexRec& b) { return CfStarts(b.Code(), "B"); }

// The weight field doubles as the delete mark, and DeleteSelectedBeams tests that field rather
// than the code.
void SetMark(CfBeamIndexRec& b, bool marked) {
  b.SetStr(12, 4, marked ? "B*" : "B");
  b.SetF32(8, marked ? 1.0f : 0.0f);
}

// Whether p lies in the outline of the start points of the segments.
bool InsideOutline(CfGeoWork& w, const std::vector<CfSegRec>& segs, size_t first, size_t end, GeoPoint p) {
  // Only start points are used. For a closed run of edges, these are the corners of the outline in
  // order.
  std::vector<GeoPoint> pts;
  for (size_t k = first; k < end; ++k) pts.push_back({segs[k].X1(), segs[k].Y1()});
  FillPointBuffer(w, pts);
  return FindNearPoint(w, p.x, p.y, kRayLength, kIntersectWithEnds);
}

bool InsideFrame(CfGeoWork& w, const PlanFrame& frame, float x, float y) {
  FillPointBuffer(w, std::vector<GeoPoint>(frame.begin(), frame.end()));
  return FindNearPoint(w, x, y, kRayLength, kIntersectWithEnds);
}

bool Crosses(const GeoSeg& a, const GeoSeg& b) {
  GeoPoint x;
  return IntersectSegments(a, b, x, 0);
}

GeoSeg Extended(const CfSegRec& s, float d) { return ExtendedSegment(s.X1(), s.Y1(), s.X2(), s.Y2(), d); }

// The two points at distance r from p on the perpendicular to s through p.
std::pair<GeoPoint, GeoPoint> Across(CfGeoWork& w, const CfSegRec& s, GeoPoint p, float r) {
  // OffsetSegment leaves the line through p in w. IntersectLineCircle then writes its two hits
  // into w.CircleHits, so the order of these calls matters.
  OffsetSegment(w, s.X1(), s.Y1(), s.X2(), s.Y2(), p.x, p.y);
  IntersectLineCircle(w, p.x, p.y, r);
  return {{w.CircleHits.x1, w.CircleHits.y1}, {w.CircleHits.x2, w.CircleHits.y2}};
}

// The bearing in whole degrees within half a turn.
int HalfTurnBearing(const CfSegRec& s) {
  // Opposite directions become equal. For example, 271.6 rounds to 272 and gives 92, and 359.6
  // rounds to 360 and gives 0.
  int b = static_cast<int>(std::nearbyint(LineBearingDeg(s.X1(), s.Y1(), s.X2(), s.Y2())));
  if (b == 360) b = 0;
  if (b >= 180) b -= 180;
  return b;
}

// The test is a box on each axis, not a Euclidean distance.
bool Near(GeoPoint a, GeoPoint b, float tol) { return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol; }

// The crossing of the segment's line (lengthened by d) with the axis.
bool CrossAxis(const CfSegRec& s, float d, const GeoSeg& axis, GeoPoint& x) {
  return IntersectSegments(Extended(s, d), axis, x, 0);
}

}  // namespace

void BuildBeamBaseLines(CfEditor& e, CfGeoWork& w) {
  // The order of the sections below fixes the order of entries: grid lines, column outlines, wall
  // centre lines, wall bodies, then placed beams.
  w.WorkFrameEdges.clear();
  w.WorkPolygon.clear();
  e.CfCurBeamIndex.clear();
  e.CfCurBeamSegs.clear();
  e.BeamGuide.clear();
  e.BeamPreview.clear();
  // Grid segments get kind -1 and index kNoGrid. HighlightWallUnderPointer therefore skips them,
  // and PlaceBeamSpans recognises a snap onto one of them.
  for (const CfCoreLineRec& g : e.CfCurGridLines)
    AddEntry(e, "S", {Seg(g.X1(), g.Y1(), g.X2(), g.Y2(), -1, 0, kNoGrid)}, 0);
  // Column outlines: a run of consecutive lines of one column number.
  auto& lines = e.CfCurCoreLines;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A trace of -1 marks a line already taken into a column outline. This means each run of one
    // group is handled once; a column whose lines are not consecutive gives several "C" entries.
    if (lines[i].Trace() == -1 || lines[i].Group() < kFirstColumnLine) continue;
    const int32_t id = lines[i].Group();
    w.WorkFaceEdges.clear();
    for (size_t j = i; j < lines.size() && lines[j].Group() == id; ++j) {
      lines[j].SetTrace(-1);
      w.WorkFaceEdges.push_back(Seg(lines[j].X1(), lines[j].Y1(), lines[j].X2(), lines[j].Y2(), 0, 0, id));
    }
    // The merged edges are read back from w.WorkFrameEdges.
    MergeCollinearFrameEdges(w);
    std::vector<CfSegRec> edges;
    for (const CfSegRec& f : w.WorkFrameEdges) edges.push_back(Seg(f.X1(), f.Y1(), f.X2(), f.Y2(), 1, 0, id));
    AddEntry(e, "C", edges, 0);
  }
  // Wall centre lines.
  for (size_t i = 0; i < lines.size(); ++i) {
    const CfCoreLineRec& l = lines[i];
    // Column lines, traced -1 above, are skipped. The value holds the line's position in the core
    // lines.
    if (l.Trace() == -1 || !IsWallLine(l)) continue;
    AddEntry(e, CfHas(l.Name(), "Dmy") ? "W*" : "W",
             {Seg(l.X1(), l.Y1(), l.X2(), l.Y2(), -1, static_cast<int32_t>(i), l.Group())}, 0);
  }
  // Wall bodies.
  for (CfCoreLineRec& l : lines) l.SetTrace(0);
  // This counter advances once for each wall line made into a body, with or without thickness.
  int32_t number = 0;
  for (const CfCoreLineRec& l : lines) {
    if (CfHas(l.Name(), "Dmy") || l.Group() >= kFirstColumnLine || !IsWallLine(l)) continue;
    // The thickness in millimetres comes from the name. A value of 150 gives a four-sided body
    // with weight 0.15 m.
    const int32_t t = WallThicknessMm(l.Name());
    if (t > 0) {
      GeoPoint p0, p1, p2, p3;
      WallBodyCorners(w, {l.X1(), l.Y1(), l.X2(), l.Y2()}, t, p0, p1, p2, p3);
      AddEntry(e, "W",
               {Seg(p0, p1, kCap, number, l.Group()), Seg(p1, p2, 0, number, l.Group()), Seg(p2, p3, kCap, number, l.Group()),
                Seg(p3, p0, 0, number, l.Group())},
               F(t / 1000.0));
    } else {
      // A wall without thickness keeps just its line, as a face of kind 0 with weight 0.
      AddEntry(e, "W", {Seg(l.X1(), l.Y1(), l.X2(), l.Y2(), 0, 0, l.Group())}, 0);
    }
    ++number;
  }
  // The placed beams.
  for (const CfBeamIndexRec& b : e.CfCalcBeamIndex) {
    // Each placed beam is copied with its run rebased onto the end of the working segments. The
    // flag is cleared so that no old snap mark carries over.
    const auto [first, end] = Run(b, e.CfCalcBeamSegs);
    CfBeamIndexRec c = b;
    c.SetI32(0, static_cast<int32_t>(e.CfCurBeamSegs.size()));
    for (size_t k = first; k < end; ++k) {
      e.CfCurBeamSegs.push_back(e.CfCalcBeamSegs[k]);
      e.CfCurBeamSegs.back().SetFlag(0);
    }
    c.SetI32(4, static_cast<int32_t>(e.CfCurBeamSegs.size()));
    e.CfCurBeamIndex.push_back(c);
  }
}

bool HoverPlacedBeam(CfEditor& e, CfGeoWork& w, GeoPoint p) {
  e.EdgeHoverFound = 0;
  int hit = -1;
  // The search stops at the first beam whose outline holds p. Beams with an empty run are skipped.
  for (size_t i = 0; i < e.CfCurBeamIndex.size() && hit < 0; ++i) {
    if (!IsBeam(e.CfCurBeamIndex[i])) continue;
    const auto [first, end] = Run(e.CfCurBeamIndex[i], e.CfCurBeamSegs);
    if (first < end && InsideOutline(w, e.CfCurBeamSegs, first, end, p)) hit = static_cast<int>(i);
  }
  // Every earlier "B*" mark is cleared, including marks set by ToggleBeamsInFrame.
  for (CfBeamIndexRec& b : e.CfCurBeamIndex)
    if (b.Code() == "B*") SetMark(b, false);
  if (hit < 0) return false;
  e.EdgeHoverFound = 1;
  SetMark(e.CfCurBeamIndex[static_cast<size_t>(hit)], true);
  return true;
}

void ToggleBeamsInFrame(CfEditor& e, CfGeoWork& w, const PlanFrame& frame) {
  for (CfBeamIndexRec& b : e.CfCurBeamIndex) {
    if (!IsBeam(b)) continue;
    const auto [first, end] = Run(b, e.CfCurBeamSegs);
    // A beam with no segments never counts as inside. Otherwise, both ends of every edge must lie
    // in the frame.
    bool inside = first < end;
    for (size_t k = first; k < end && inside; ++k) {
      const CfSegRec& s = e.CfCurBeamSegs[k];
      inside = InsideFrame(w, frame, s.X1(), s.Y1()) && InsideFrame(w, frame, s.X2(), s.Y2());
    }
    if (inside) SetMark(b, !CfHas(b.Code(), "*"));
  }
}

void DeleteSelectedBeams(CfEditor& e) {
  KeepEntries(e.CfCurBeamIndex, e.CfCurBeamSegs, [](CfBeamIndexRec& b, const std::vector<CfSegRec>&) {
    if (!IsBeam(b)) return true;
    // A non-zero weight is the mark that SetMark sets, so marked beams are dropped. The code of a
    // kept beam is reset to "B".
    if (b.F32(8) != 0) return false;
    b.SetStr(12, 4, "B");
    return true;
  });
}

void CommitPlacedBeams(CfEditor& e) {
  // The work is done on copies, so that the working lists can be emptied once the result is moved
  // out.
  std::vector<CfBeamIndexRec> index = e.CfCurBeamIndex;
  std::vector<CfSegRec> segs = e.CfCurBeamSegs;
  // A beam still marked by the pointer when the mode ends stays placed.
  KeepEntries(index, segs, [](CfBeamIndexRec& b, const std::vector<CfSegRec>& own) {
    // Only beams with exactly four edges survive. Grid, column and wall entries are dropped from
    // the committed lists.
    if (!IsBeam(b) || (b.Code() != "B" && b.Code() != "B*") || own.size() != 4) return false;
    // Opposite edges that cross mean a twisted, bow-tie outline.
    if (Crosses(GeoOf(own[0]), GeoOf(own[2])) || Crosses(GeoOf(own[1]), GeoOf(own[3]))) return false;
    // A beam still marked "B*" is committed as "B" with weight 0.
    SetMark(b, false);
    return true;
  });
  e.CfCalcBeamIndex = std::move(index);
  e.CfCalcBeamSegs = std::move(segs);
  e.CfCurBeamIndex.clear();
  e.CfCurBeamSegs.clear();
  e.BeamGuide.clear();
  e.BeamPreview.clear();
}

bool HighlightWallUnderPointer(CfEditor& e, GeoPoint p, double scale) {
  e.EdgeHoverFound = 0;
  // The half size of the probe square is 0.003 / scale. For example, scale 0.5 gives h = 0.006. A
  // scale of zero or less gives two zero-length diagonals.
  const float h = scale > 0 ? F(0.003 / scale) : 0.0f;
  const GeoSeg diagonals[2] = {{p.x - h, p.y - h, p.x + h, p.y + h}, {p.x + h, p.y - h, p.x - h, p.y + h}};
  int32_t wall = 0;
  for (const GeoSeg& d : diagonals) {
    for (const CfSegRec& s : e.CfCurBeamSegs) {
      // Only segments of kind below zero are tested, which are grid and wall centre lines, and
      // grid lines are excluded by index. The first crossing found sets the wall's line number.
      if (s.Kind() >= 0 || s.Index() == kNoGrid || !Crosses(d, GeoOf(s))) continue;
      wall = s.Index();
      e.EdgeHoverFound = 1;
      break;
    }
    if (e.EdgeHoverFound) break;
  }
  // Every centre segment sharing that line number is lit, and all others are cleared.
  for (CfSegRec& s : e.CfCurBeamSegs) s.SetLink(e.EdgeHoverFound && s.Kind() < 0 && s.Index() == wall ? 1 : 0);
  return e.EdgeHoverFound != 0;
}

void PreviewBeamAtPointer(CfEditor& e, CfGeoWork& w, GeoPoint p, int32_t b) {
  w.WorkPolygon.clear();
  e.HeightPoints.clear();
  e.BeamPreview.clear();
  // With no guide, the preview stays empty. SnapBeamPreview and PlaceBeamSpans then return early.
  if (e.BeamGuide.empty()) return;
  const CfSegRec& g = e.BeamGuide.front();
  // The guide is translated so that its midpoint lands on the pointer.
  const float dx = p.x - (g.X1() + g.X2()) / 2, dy = p.y - (g.Y1() + g.Y2()) / 2;
  const CfSegRec centre = Seg(g.X1() + dx, g.Y1() + dy, g.X2() + dx, g.Y2() + dy, 0, b, 0);
  e.BeamPreview.push_back(centre);
  // The half width is in metres, so b = 300 mm gives 0.15.
  const float half = F(b / 2000.0);
  const auto [a1, a2] = Across(w, centre, {centre.X1(), centre.Y1()}, half);
  const auto [e1, e2] = Across(w, centre, {centre.X2(), centre.Y2()}, half);
  GeoSeg sides[2] = {{a1.x, a1.y, e1.x, e1.y}, {a2.x, a2.y, e2.x, e2.y}};
  // Across may return its hits in a different order at the two ends. Sides that cross are
  // re-paired as a1 to e2 and a2 to e1.
  if (Crosses(sides[0], sides[1])) {
    sides[0] = {a1.x, a1.y, e2.x, e2.y};
    sides[1] = {a2.x, a2.y, e1.x, e1.y};
  }
  for (const GeoSeg& side : sides) {
    GeoPoint start{side.x1, side.y1}, end{side.x2, side.y2};
    float toStart = 0, toEnd = 0;
    bool any = false;
    // Each side is clipped to the crossing nearest its start and the crossing nearest its end,
    // skipping kind -1 lines. For example, with crossings at 10 m and 40 m along a side, the side
    // runs from 10 m to 40 m. With no crossings, the side keeps its full length.
    for (const CfSegRec& s : e.CfCurBeamSegs) {
      GeoPoint x;
      if (s.Kind() == -1 || !IntersectSegments(side, GeoOf(s), x, 0)) continue;
      const float ds = Dist(side.x1, side.y1, x.x, x.y), de = Dist(side.x2, side.y2, x.x, x.y);
      if (!any || ds < toStart) start = x, toStart = ds;
      if (!any || de < toEnd) end = x, toEnd = de;
      any = true;
    }
    // The preview holds the centre at index 0 and the sides at 1 and 2. PlaceBeamSpans reads them
    // by those positions.
    e.BeamPreview.push_back(Seg(start, end, 0, b, 0));
  }
}

void SnapBeamPreview(CfEditor& e, CfGeoWork& w, GeoPoint p, const std::string& memberText) {
  if (e.BeamPreview.empty()) return;
  // The width is the digits between '[' and the next '*'. For example, "G1[300*600]" gives 300 and
  // a reach of 0.15 m.
  const size_t open = memberText.find('[');
  const size_t star = open == std::string::npos ? std::string::npos : memberText.find('*', open);
  int32_t b = 0;
  // Without a bracket and star, or with an unreadable number, the function returns and the old
  // snap marks stay.
  if (star == std::string::npos || !TryTextToInt(memberText.substr(open + 1, star - open - 1), b)) return;
  const float reach = F(b / 2000.0);
  const CfSegRec& centre = e.BeamPreview.front();
  OffsetSegment(w, centre.X1(), centre.Y1(), centre.X2(), centre.Y2(), p.x, p.y);
  const GeoSeg across = w.WorkLine;
  struct Crossing {
    GeoPoint at;
    size_t pos;
  };
  std::vector<Crossing> preview, base;
  // The preview lines are walked from last to first. Because the test below uses strict <, a tie
  // keeps the later preview line.
  for (size_t k = e.BeamPreview.size(); k-- > 0;) {
    GeoPoint x;
    if (IntersectSegments(across, Extended(e.BeamPreview[k], kGuideReach), x, 0)) preview.push_back({x, k});
  }
  for (const CfBeamIndexRec& entry : e.CfCurBeamIndex) {
    // Only non-beam entries are tested. Kinds below 9000 leave out the wall end caps.
    if (IsBeam(entry)) continue;
    const auto [first, end] = Run(entry, e.CfCurBeamSegs);
    for (size_t k = first; k < end; ++k) {
      GeoPoint x;
      if (e.CfCurBeamSegs[k].Kind() < 9000 && IntersectSegments(across, Extended(e.CfCurBeamSegs[k], kGuideReach), x, 0))
        base.push_back({x, k});
    }
  }
  for (CfSegRec& s : e.CfCurBeamSegs) s.SetFlag(0);
  for (CfSegRec& s : e.BeamPreview) s.SetLink(0);
  // Starting at the reach means only a pair closer than half the width can snap.
  float best = reach;
  const Crossing* bestLine = nullptr;
  size_t bestBase = 0;
  for (const Crossing& c : preview) {
    float nearest = reach;
    const Crossing* found = nullptr;
    for (const Crossing& q : base) {
      const float d = Dist(c.at.x, c.at.y, q.at.x, q.at.y);
      if (d < nearest) nearest = d, found = &q;
    }
    if (found && nearest < best) best = nearest, bestLine = &c, bestBase = found->pos;
  }
  if (!bestLine) return;
  CfSegRec& line = e.BeamPreview[bestLine->pos];
  line.SetLink(2);
  // The base position is stored plus one, so 0 means no snap. PlaceBeamSpans subtracts the one
  // again.
  line.SetIndex(static_cast<int32_t>(bestBase) + 1);
  e.CfCurBeamSegs[bestBase].SetFlag(1);
}

int ChooseBeamGuideOrPlace(CfEditor& e, CfGeoWork& w, GeoPoint p, int32_t b, const std::string& memberText) {
  bool place = false;
  if (!e.BeamPreview.empty()) {
    const int along = HalfTurnBearing(e.BeamPreview.front());
    const CfSegRec* wall = nullptr;
    // The wall lit under the pointer is preferred. Otherwise the segment the preview snaps to is
    // used.
    for (const CfSegRec& s : e.CfCurBeamSegs)
      if (s.Link() == 1) {
        wall = &s;
        break;
      }
    if (!wall)
      for (const CfSegRec& s : e.CfCurBeamSegs)
        if (s.Flag()) {
          wall = &s;
          break;
        }
    // The beam is placed when no such segment exists or the bearings differ by at most 1 degree.
    // For example, bearings of 92 and 91 place the beam, while 92 and 2 set a guide.
    place = !wall || std::abs(HalfTurnBearing(*wall) - along) <= 1;
  }
  if (place) return PlaceBeamSpans(e, w, memberText);
  // The first lit segment, lengthened, becomes the guide. With none lit, the guide stays empty and
  // so does the preview.
  e.BeamGuide.clear();
  for (const CfSegRec& s : e.CfCurBeamSegs)
    if (s.Link() == 1) {
      const GeoSeg g = Extended(s, kGuideReach);
      e.BeamGuide.push_back(Seg(g.x1, g.y1, g.x2, g.y2, s.Kind(), s.Value(), s.Index()));
      break;
    }
  PreviewBeamAtPointer(e, w, p, b);
  return 0;
}

int PlaceBeamSpans(CfEditor& e, CfGeoWork& w, const std::string& memberText) {
  w.WorkPolygon.clear();
  // The preview needs its centre line and both sides.
  if (e.BeamPreview.size() < 3) return 0;
  auto& segs = e.CfCurBeamSegs;
  // The preview moved onto the line it snaps to.
  const CfSegRec* snapped = nullptr;
  // Only the first snapped preview line is used. Its link is cleared, and an index outside the
  // list abandons snapping.
  for (CfSegRec& line : e.BeamPreview) {
    if (line.Link() != 2) continue;
    line.SetLink(0);
    const int32_t at = line.Index() - 1;
    if (at < 0 || static_cast<size_t>(at) >= segs.size()) break;
    snapped = &segs[static_cast<size_t>(at)];
    const GeoPoint mid{(line.X1() + line.X2()) / 2, (line.Y1() + line.Y2()) / 2};
    // The line through the midpoint meets the base line. The whole preview is shifted by that
    // offset, so the snapped preview line lies on the base line.
    OffsetSegment(w, line.X1(), line.Y1(), line.X2(), line.Y2(), mid.x, mid.y);
    GeoPoint x;
    if (IntersectSegments(w.WorkLine, Extended(*snapped, kGuideReach), x, 0)) {
      const float dx = x.x - mid.x, dy = x.y - mid.y;
      for (CfSegRec& l : e.BeamPreview) l.Set(l.X1() + dx, l.Y1() + dy, l.X2() + dx, l.Y2() + dy);
    }
    break;
  }
  // The axis along which the supports are found.
  const CfSegRec& centre = e.BeamPreview.front();
  GeoSeg axis = GeoOf(centre);
  // A snap onto a column edge (kind 1), or no snap, keeps the centre line as the axis. A grid line
  // is lengthened into the axis.
  if (snapped && snapped->Kind() != 1) {
    if (snapped->Index() == kNoGrid) {
      axis = Extended(*snapped, kAxisReach);
    } else {
      const CfSegRec* wallCentre = nullptr;
      float lightest = 0;
      // A wall centre line (kind -1) with the snapped segment's line number is searched for. The
      // lightest entry wins, and the first one found wins among equals.
      for (const CfBeamIndexRec& entry : e.CfCurBeamIndex) {
        if (!CfStarts(entry.Code(), "W")) continue;
        const auto [first, end] = Run(entry, segs);
        for (size_t k = first; k < end; ++k)
          if (segs[k].Kind() == -1 && segs[k].Index() == snapped->Index() && (!wallCentre || entry.F32(8) < lightest))
            wallCentre = &segs[k], lightest = entry.F32(8);
      }
      axis = Extended(wallCentre ? *wallCentre : *snapped, kAxisReach);
    }
  }
  // The supports on the axis: columns and beams first, then walls.
  struct Crossing {
    GeoPoint at;
    size_t seg;
  };
  std::vector<Crossing> found;
  // When skipNear is set, a crossing within kSameSupport of one already found is not added again.
  // Wall faces therefore do not double a column, a beam or another face at the same point.
  const auto collect = [&](const std::function<bool(const std::string&)>& codeOk, bool skipNear) {
    for (const CfBeamIndexRec& entry : e.CfCurBeamIndex) {
      if (!codeOk(entry.Code())) continue;
      const auto [first, end] = Run(entry, segs);
      for (size_t k = first; k < end; ++k) {
        GeoPoint x;
        if (!IntersectSegments(GeoOf(segs[k]), axis, x, 0)) continue;
        if (skipNear && std::any_of(found.begin(), found.end(), [&](const Crossing& c) { return Near(c.at, x, kSameSupport); }))
          continue;
        found.push_back({x, k});
      }
    }
  };
  // "B*" is not exactly "B", so beams marked for deletion are not taken as supports.
  collect([](const std::string& c) { return c == "C" || c == "B"; }, false);
  collect([](const std::string& c) { return CfStarts(c, "W"); }, true);
  // The sort is stable, so at equal distances columns and beams stay ahead of walls.
  std::stable_sort(found.begin(), found.end(), [&](const Crossing& a, const Crossing& b) {
    return Dist(axis.x1, axis.y1, a.at.x, a.at.y) < Dist(axis.x1, axis.y1, b.at.x, b.at.y);
  });
  // Spans between consecutive supports, those inside a column or a beam dropped.
  struct Span {
    size_t from, to;
  };
  std::vector<Span> spans;
  // A pair of consecutive crossings whose midpoint lies in a column or beam outline spans the
  // inside of that support and is dropped.
  for (size_t k = 1; k < found.size(); ++k) {
    const GeoPoint mid{(found[k - 1].at.x + found[k].at.x) / 2, (found[k - 1].at.y + found[k].at.y) / 2};
    bool inside = false;
    for (const CfBeamIndexRec& entry : e.CfCurBeamIndex) {
      const std::string code = entry.Code();
      if (code != "C" && code != "B") continue;
      const auto [first, end] = Run(entry, segs);
      if (first < end && InsideOutline(w, segs, first, end, mid)) {
        inside = true;
        break;
      }
    }
    if (!inside) spans.push_back({found[k - 1].seg, found[k].seg});
  }
  // Spans meeting at one support are joined.
  std::vector<Span> joined;
  // Spans whose facing supports cross the axis, each lengthened by kCutReach, within kSameSupport
  // are joined. Consecutive spans from the list above that share a support segment meet at one
  // point and so become one span.
  for (const Span& s : spans) {
    GeoPoint a, b;
    if (!joined.empty() && CrossAxis(segs[s.from], kCutReach, axis, a) && CrossAxis(segs[joined.back().to], kCutReach, axis, b) &&
        Near(a, b, kSameSupport)) {
      joined.back().to = s.to;
      continue;
    }
    joined.push_back(s);
  }
  // Each span cut off at its supports between the preview's sides.
  const GeoSeg side1 = Extended(e.BeamPreview[1], kGuideReach), side2 = Extended(e.BeamPreview[2], kGuideReach);
  int placed = 0;
  for (const Span& s : joined) {
    const GeoSeg startCut = Extended(segs[s.from], kCutReach), endCut = Extended(segs[s.to], kCutReach);
    std::vector<GeoPoint> corners;
    // The corners go round the quad: side 1 at the start, side 2 at the start, side 2 at the end,
    // side 1 at the end. A side that misses a cut leaves fewer than four corners, and that span is
    // skipped.
    for (const auto& [side, cut] : {std::pair{side1, startCut}, {side2, startCut}, {side2, endCut}, {side1, endCut}}) {
      GeoPoint x;
      if (IntersectSegments(side, cut, x, 0)) corners.push_back(x);
    }
    if (corners.size() != 4) continue;
    const GeoSeg e01{corners[0].x, corners[0].y, corners[1].x, corners[1].y}, e12{corners[1].x, corners[1].y, corners[2].x, corners[2].y},
        e23{corners[2].x, corners[2].y, corners[3].x, corners[3].y}, e30{corners[3].x, corners[3].y, corners[0].x, corners[0].y};
    // Crossing opposite edges mean a twisted quad, which is not placed.
    if (Crosses(e01, e23) || Crosses(e12, e30)) continue;
    AddEntry(e, "B",
             {Seg(corners[0], corners[1], 0, 0, kCap), Seg(corners[1], corners[2], 0, 0, 0), Seg(corners[2], corners[3], 0, 0, kCap),
              Seg(corners[3], corners[0], 0, 0, 0)},
             0, memberText);
    ++placed;
  }
  // The snap flags are cleared so that the next preview starts clean.
  for (CfSegRec& g : segs) g.SetFlag(0);
  return placed;
}

// ---- Beam lines and wall bodies for the column tools ----

std::vector<CfSegRec> MergeCollinearWallLines(const std::vector<CfSegRec>& lines) {
  std::vector<CfSegRec> merged;
  // Only neighbours in input order are joined. The bearing is compared with the run's first line,
  // so the run cannot drift more than 3 degrees from it. For example, (0,0)-(5,0) followed by
  // (5,0)-(9,0) gives (0,0)-(9,0).
  for (size_t i = 0; i < lines.size();) {
    CfSegRec run = lines[i];
    const float b = FoldedBearing(lines[i], 3);
    size_t j = i + 1;
    for (; j < lines.size(); ++j) {
      const CfSegRec& n = lines[j];
      if (!Near({n.X1(), n.Y1()}, {run.X2(), run.Y2()}, 0.001f) || std::fabs(FoldedBearing(n, 3) - b) >= 3) break;
      run.Set(run.X1(), run.Y1(), n.X2(), n.Y2());
    }
    merged.push_back(run);
    i = j;
  }
  return merged;
}

void RebuildWallLineLists(CfEditor& e, CfGeoWork& w) {
  e.CfBeamLineIndex.clear();
  e.CfBeamLineSegs.clear();
  std::vector<CfSegRec> walls;
  int32_t count = 0;
  for (CfCoreLineRec& l : e.CfCurCoreLines) {
    // Lines with pick -1 are left out this once, because every pick is reset to 0 below.
    if (l.Pick() != -1 && IsWallLine(l) && l.Group() < kFirstColumnLine) {
      // The kind field carries the thickness in millimetres until the bodies are built. The value
      // holds the running wall count.
      CfSegRec s = Seg(l.X1(), l.Y1(), l.X2(), l.Y2(), WallThicknessMm(l.Name()), 0, l.Group());
      s.SetValue(count++);
      walls.push_back(s);
    }
    l.SetPick(0);
  }
  for (const CfSegRec& s : walls)
    AddEntry(e.CfBeamLineIndex, e.CfBeamLineSegs, "W", {SegOf(s.X1(), s.Y1(), s.X2(), s.Y2())}, F(s.Kind() / 1000.0), "",
             e.CurUnderlayName);
  // The bodies of an earlier rebuild give way, so that the pointer finds
  // the walls as they are now.
  KeepEntries(e.CfCurBeamIndex, e.CfCurBeamSegs,
              [](CfBeamIndexRec& b, const std::vector<CfSegRec>&) { return b.Code() != "W"; });
  // n counts the merged runs from 0, and a run's owner is n.
  int32_t n = -1;
  for (const CfSegRec& m : MergeCollinearWallLines(walls)) {
    if (m.Index() < kFirstColumnLine) ++n;
    const int32_t t = m.Kind(), owner = m.Index() >= kFirstColumnLine ? m.Index() : n;
    std::vector<CfSegRec> body;
    if (t > 0) {
      GeoPoint s1, s2, e1, e2;
      // The end caps are s1-s2 and e1-e2, and the faces join them.
      WallBodyCorners(w, GeoOf(m), t, s1, s2, e1, e2);
      body = {Seg(s1, s2, kCap, m.Value(), owner), Seg(s2, e1, 0, m.Value(), owner), Seg(e1, e2, kCap, m.Value(), owner),
              Seg(e2, s1, 0, m.Value(), owner)};
    } else {
      body = {Seg(m.X1(), m.Y1(), m.X2(), m.Y2(), 0, m.Value(), owner)};
    }
    AddEntry(e, "W", body, F(t / 1000.0));
  }
}

int PointerCrossHit(const std::vector<CfSegRec>& segs, GeoPoint p) {
  // All segments are tested against the level arm before any against the upright one. The result
  // is an index into segs.
  const GeoSeg arms[2] = {{p.x - 0.1f, p.y, p.x + 0.1f, p.y}, {p.x, p.y - 0.1f, p.x, p.y + 0.1f}};
  for (const GeoSeg& arm : arms)
    for (size_t k = 0; k < segs.size(); ++k)
      if (Crosses(arm, GeoOf(segs[k]))) return static_cast<int>(k);
  return -1;
}

namespace {

// The hover mark (+0) of the hit segment set, the others cleared; picks
// (+4) other than 1 cleared.
void MarkHover(CfEditor& e, std::vector<CfSegRec>& segs, int hit) {
  // The value 9999 in HoverIndex means nothing is hovered.
  e.EdgeHoverFound = hit >= 0 ? 1 : 0;
  e.HoverIndex = hit >= 0 ? hit : 9999;
  for (size_t k = 0; k < segs.size(); ++k) {
    // The kind field is overwritten as the hover mark in the given list.
    segs[k].SetKind(static_cast<int>(k) == hit ? 1 : 0);
    if (segs[k].Link() != 1) segs[k].SetLink(0);
  }
}

}  // namespace

void TrackBeamLine(CfEditor& e, GeoPoint p, bool beamMode) {
  // Outside the beam mode, a hit of -1 clears the hover.
  MarkHover(e, e.CfBeamLineSegs, beamMode ? PointerCrossHit(e.CfBeamLineSegs, p) : -1);
}

void TrackPlacedBeam(CfEditor& e, GeoPoint p) { MarkHover(e, e.CfCalcBeamSegs, PointerCrossHit(e.CfCalcBeamSegs, p)); }

void ClearPlacedBeamMarks(CfEditor& e) {
  for (CfSegRec& s : e.CfCalcBeamSegs) {
    s.SetKind(0);
    s.SetLink(0);
  }
}

bool TrackBeamOrColumnLine(CfEditor& e, GeoPoint p, bool beamMode) {
  e.EdgeHoverFound = 0;
  // The working segments are tested first. Column lines are tested only in the beam mode and only
  // when no segment was hit, using a list in the same order as CfColumnLines.
  int seg = PointerCrossHit(e.CfCurBeamSegs, p), column = -1;
  if (seg < 0 && beamMode) {
    std::vector<CfSegRec> columnSegs;
    for (const CfCoreLineRec& l : e.CfColumnLines) columnSegs.push_back(SegOf(l.X1(), l.Y1(), l.X2(), l.Y2()));
    column = PointerCrossHit(columnSegs, p);
  }
  // Every earlier link is cleared, including the wall lit by HighlightWallUnderPointer.
  for (CfSegRec& s : e.CfCurBeamSegs) s.SetLink(0);
  if (beamMode)
    for (CfCoreLineRec& l : e.CfColumnLines) l.SetTrace(0);
  e.HoverIndex = seg >= 0 ? seg : column >= 0 ? column : 9999;
  if (seg >= 0) e.CfCurBeamSegs[static_cast<size_t>(seg)].SetLink(1);
  if (column >= 0) e.CfColumnLines[static_cast<size_t>(column)].SetTrace(1);
  e.EdgeHoverFound = seg >= 0 || column >= 0 ? 1 : 0;
  return e.EdgeHoverFound != 0;
}

void FrameSelectBeamLines(CfEditor& e, CfGeoWork& w, const PlanFrame& frame) {
  for (const CfBeamIndexRec& b : e.CfBeamLineIndex) {
    const auto [first, end] = Run(b, e.CfBeamLineSegs);
    for (size_t k = first; k < end; ++k) {
      CfSegRec& s = e.CfBeamLineSegs[k];
      // Only segments below kFirstColumnLine are toggled. Link 1 becomes 0, and any other value
      // becomes 1.
      if (s.Index() < kFirstColumnLine && InsideFrame(w, frame, s.X1(), s.Y1()) && InsideFrame(w, frame, s.X2(), s.Y2()))
        s.SetLink(s.Link() == 1 ? 0 : 1);
    }
  }
}

void FrameSelectPlacedBeams(CfEditor& e, CfGeoWork& w, const PlanFrame& frame) {
  for (const CfBeamIndexRec& b : e.CfCalcBeamIndex) {
    const auto [first, end] = Run(b, e.CfCalcBeamSegs);
    for (size_t k = first; k < end; ++k) {
      CfSegRec& s = e.CfCalcBeamSegs[k];
      // Link 1 becomes 0, and any other value becomes 1.
      if (InsideFrame(w, frame, s.X1(), s.Y1()) && InsideFrame(w, frame, s.X2(), s.Y2())) s.SetLink(s.Link() == 1 ? 0 : 1);
    }
  }
}

bool OffsetColumnsToWallFace(CfEditor& e, CfGeoWork& w) {
  std::vector<const CfSegRec*> faces;
  // The picked faces are the working segments with link 1.
  for (const CfSegRec& s : e.CfCurBeamSegs)
    if (s.Link() == 1) faces.push_back(&s);
  bool picked = false;
  for (const CfCoreLineRec& l : e.CfColumnLines) picked = picked || l.Trace() == 1;
  if (faces.empty() || !picked) return false;
  // A picked edge, lengthened by 1, that crosses a picked face line, lengthened by kGuideReach,
  // counts as not parallel. The function then returns before anything moves.
  for (const CfSegRec* f : faces)
    for (const CfCoreLineRec& l : e.CfColumnLines)
      if (l.Trace() == 1 && Crosses(Extended(*f, kGuideReach), ExtendedSegment(l.X1(), l.Y1(), l.X2(), l.Y2(), 1)))
        return false;
  BuildColumnIndex(e);
  for (const CfSegRec* f : faces) {
    GeoSeg face = Extended(*f, kGuideReach);
    // A face within 0.1 m of upright or level is made exactly so.
    if (std::fabs(face.x1 - f->X1()) < 0.1f && std::fabs(face.x2 - f->X1()) < 0.1f) face.x1 = face.x2 = f->X1();
    if (std::fabs(face.y1 - f->Y1()) < 0.1f && std::fabs(face.y2 - f->Y1()) < 0.1f) face.y1 = face.y2 = f->Y1();
    for (const CfNamedEntryRec& c : e.CfColumnIndex) {
      // The entry's run bounds are clamped to the column line list, with the end kept at or above
      // the start.
      const size_t first = static_cast<size_t>(std::clamp<int32_t>(c.I32(0), 0, static_cast<int32_t>(e.CfColumnLines.size())));
      const size_t end = static_cast<size_t>(std::clamp<int32_t>(c.I32(4), static_cast<int32_t>(first),
                                                                 static_cast<int32_t>(e.CfColumnLines.size())));
      const CfCoreLineRec* edge = nullptr;
      // A column's first picked edge decides its move. Columns without a picked edge stay where
      // they are.
      for (size_t k = first; k < end && !edge; ++k)
        if (e.CfColumnLines[k].Trace() == 1) edge = &e.CfColumnLines[k];
      if (!edge) continue;
      const GeoPoint m{(edge->X1() + edge->X2()) / 2, (edge->Y1() + edge->Y2()) / 2};
      // The foot of the perpendicular from m on the face line.
      const double fx = face.x2 - face.x1, fy = face.y2 - face.y1, len2 = fx * fx + fy * fy;
      if (len2 <= 0) continue;
      // For example, with an upright face at x = 5 and an edge midpoint at (4.7, 2), the foot is
      // (5, 2). That gives dx = 0.3 and dy = 0, and every line of the column moves by that offset.
      const double u = ((m.x - face.x1) * fx + (m.y - face.y1) * fy) / len2;
      const float dx = F(face.x1 + u * fx - m.x), dy = F(face.y1 + u * fy - m.y);
      for (size_t k = first; k < end; ++k) {
        CfCoreLineRec& l = e.CfColumnLines[k];
        l.Set(l.X1() + dx, l.Y1() + dy, l.X2() + dx, l.Y2() + dy);
        l.SetTrace(0);
      }
    }
  }
  // After the moves, the traces are cleared and the column lines merged and set aside. The wall
  // lists are rebuilt last so that the beam lines and bodies follow the current core lines.
  for (CfCoreLineRec& l : e.CfColumnLines) l.SetTrace(0);
  MergeColumnLines(e, w);
  SetAsideColumnLines(e);
  RebuildWallLineLists(e, w);
  return true;
}

}  // namespace vorb
