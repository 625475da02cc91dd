/*
 * Computes the fold-back insulation of the edited room and keeps the faces and beams that depend
 * on it in step. CalcInsulationFoldBack turns the typed width, or A for the whole area, into
 * floor, wall or ceiling lines by offsetting the room outline. For the wall part,
 * AddFoldBackWallFaces adds the faces of walls crossing that outline to the room lines, flagged
 * with byte 72. CalcInsulationFaces then rebuilds the floor and ceiling face key lists, and when
 * Page2 is 3 SplitBeamsAtFoldBack rebuilds the room beams from their unsplit copies, cutting them
 * at the ceiling lines. A leading backslash in a beam's text marks a beam in the band outside the
 * fold-back outline, and marked beams are not cut again.
 */
#include "takeoff/location/CfInsulation.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "takeoff/geometry/CfFrameOffset.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfTriangles.h"
#include "takeoff/geometry/CfWallAlign.h"
#include "takeoff/items/CfWindowSteps.h"
#include "takeoff/quantities/CfMeasureList.h"
#include "takeoff/quantities/CfRoomBeams.h"
#include "takeoff/quantities/CfRecalc.h"

namespace vorb {

namespace {

// Part numbers once the 0-based FoldBackPart is raised by one; any other number means the ceiling.
constexpr int kHmFloorPart = 1, kHmWallPart = 2;
// Width that marks a fold-back covering the whole area; the code tests for it with >= 9000.
constexpr float kWholeArea = 9999.0f;
// Byte of a room line that marks it as a fold-back line.
constexpr size_t kFoldFlag = 72;

CfRoomRecords::LineKind HmKind(int part) {
  return part == kHmFloorPart ? CfRoomRecords::kHMFloor
         : part == kHmWallPart ? CfRoomRecords::kHMWall
                               : CfRoomRecords::kHMCeiling;
}
// Room-record offset for each part: the part's run start at this offset is set to 0 and its line
// count to offset + 4.
size_t HmRunOff(int part) { return part == kHmFloorPart ? 516 : part == kHmWallPart ? 524 : 532; }

CfLineRec HmLine(int page, float x1, float y1, float x2, float y2, float width, float area) {
  CfLineRec l;
  l.SetI32(12, page);
  l.SetEnds(x1, y1, x2, y2);
  l.SetF32(56, width);
  l.SetF32(64, area);
  return l;
}

// The point buffer := the start points of the edges or lines.
template <class R>
void HmFillBuffer(CfGeoWork& w, const std::vector<R>& edges) {
  std::vector<GeoPoint> pts;
  for (const R& r : edges) pts.push_back({r.X1(), r.Y1()});
  FillPointBuffer(w, pts);
}

// A point counts as inside when FindNearPoint with 300 and kIntersectWithEnds finds it against the
// point buffer.
bool HmInside(CfGeoWork& w, float x, float y) { return FindNearPoint(w, x, y, 300, kIntersectWithEnds); }

// A leading * is dropped from the underlay name before it goes into the face keys.
std::string HmUnderlay(const CfEditor& e) { return CfStarts(e.UnderlayName, "*") ? e.UnderlayName.substr(1) : e.UnderlayName; }

GeoSeg HmSeg(const CfLineRec& l) { return {l.X1(), l.Y1(), l.X2(), l.Y2()}; }

}  // namespace

void CalcInsulationFoldBack(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  float width = 0;
  const std::string& text = e.FoldBackText;
  // "a" or "A" selects the whole area; empty text leaves width 0, which goes through the offset
  // path below.
  if (text == "a" || text == "A") {
    width = kWholeArea;
  } else if (!text.empty()) {
    double v = 0;
    // Text that is not a number shows an error and leaves everything unchanged.
    if (!TryTextToReal(text, v)) {
      ShowError(NotRealMessage(text));
      return;
    }
    // Inwards on an open location, outwards on a closed one (a patio).
    width = e.Room.room.I32(560) == 1 ? static_cast<float>(v) : -static_cast<float>(v);
  }
  w.WorkFrameEdges.clear();
  w.WorkFaceEdges.clear();
  const int part = e.FoldBackPart + 1;
  auto& hm = e.Room.lines[HmKind(part)];
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  CfRoomRec& room = e.Room.room;

  // For the whole area, the wall part gets only a warning, but the face lists and the
  // recalculation below still run.
  if (width >= 9000) {
    if (part == kHmWallPart) {
      ShowWarning(kNoWholeWallInsulation);
    } else {
      hm.clear();
      // Lines with drop mark -1 and earlier fold-back lines are left out; each kept line carries
      // width 9999 and the room area from field 176.
      for (const CfLineRec& l : lines)
        if (l.DropMark() != -1 && l.FoldBackFlag() == 0)
          hm.push_back(HmLine(e.Page1, l.X1(), l.Y1(), l.X2(), l.Y2(), kWholeArea, room.F32(176)));
      room.SetI32(HmRunOff(part), 0);
      room.SetI32(HmRunOff(part) + 4, static_cast<int32_t>(hm.size()));
    }
  } else {
    // Width in metres to the frame's width code of whole millimetres doubled: 0.05 m gives 100 and
    // -0.1 m gives -200.
    const int32_t code = static_cast<int32_t>(std::nearbyint(width * 2000.0f));
    for (const CfLineRec& l : lines)
      if (l.FoldBackFlag() == 0) w.WorkFrameEdges.push_back(FrameEdgeOf(l.X1(), l.Y1(), l.X2(), l.Y2(), code));
    OffsetFrameToWallFaces(w);
    // Loops in the face edges are trimmed only when the insulation method is 0.
    if (e.InsulationMethod == 0) TrimFaceEdgeLoops(w);
    MergeCollinearFrameEdges(w);
    // The merged outline is read back from WorkFrameEdges and kept as the face edges that
    // AddFoldBackWallFaces reads.
    w.WorkFaceEdges = w.WorkFrameEdges;
    w.WorkFrameEdges.clear();
    w.WorkPolygon.clear();
    hm.clear();
    room.SetI32(HmRunOff(part), 0);
    for (const CfSegRec& f : w.WorkFaceEdges) {
      hm.push_back(HmLine(e.Page1, f.X1(), f.Y1(), f.X2(), f.Y2(), width, 0));
      CfSegRec p = f;
      // Kind and link are cleared so the polygon holds plain edges for the area.
      p.SetKind(0);
      p.SetLink(0);
      w.WorkPolygon.push_back(p);
    }
    room.SetI32(HmRunOff(part) + 4, static_cast<int32_t>(hm.size()));
    if (part != kHmWallPart) {
      // Floor and ceiling store the enclosed area, arcs included, on their first line only; the
      // other lines keep 0.
      if (!hm.empty()) hm[0].SetF32(64, PolygonAreaByTriangles(w) + ArcSegmentsArea(w, hm));
    } else {
      AddFoldBackWallFaces(e, w);
    }
  }
  // Both paths end here, so the face lists and the room quantities follow every change.
  CalcInsulationFaces(e, w);
  RecalcCurrentRoom(d, e, w);
}

void CalcInsulationFaces(CfEditor& e, CfGeoWork& w) {
  w.WorkFrameEdges.clear();
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  if (e.Page1 == kInsulationPage && !lines.empty()) {
    // Code -200 sets the room outline 0.1 m inwards.
    for (const CfLineRec& l : lines) w.WorkFrameEdges.push_back(FrameEdgeOf(l.X1(), l.Y1(), l.X2(), l.Y2(), -200));
    OffsetFrameToWallFaces(w);
    e.InsulationFloorFaces.clear();
    e.InsulationCeilingFaces.clear();
    auto modeOf = [](const std::vector<CfLineRec>& hm) {
      // 0 when the part has no lines, 9999 for a whole-area fold-back, 1 for an offset one.
      return hm.empty() ? 0 : hm[0].FoldBackWidth() >= 9000 ? 9999 : 1;
    };
    const int floorMode = modeOf(e.Room.lines[CfRoomRecords::kHMFloor]);
    const int ceilingMode = modeOf(e.Room.lines[CfRoomRecords::kHMCeiling]);
    const std::string underlay = HmUnderlay(e);
    for (size_t i = 0; i < w.WorkFaceEdges.size(); ++i) {
      const CfSegRec& f = w.WorkFaceEdges[i];
      // The key joins the underlay name and the face's midpoint coordinates with backslashes.
      const std::string key = underlay + "\\" + FormatFloatGeneral((f.X1() + f.X2()) / 2) + "\\" +
                              FormatFloatGeneral((f.Y1() + f.Y2()) / 2);
      for (auto [mode, list] : {std::pair{floorMode, &e.InsulationFloorFaces}, std::pair{ceilingMode, &e.InsulationCeilingFaces}}) {
        if (mode == 0) continue;
        CfNamedEntryRec k;
        // Field 0 holds the face index, or 9999 for a whole-area part.
        k.SetI32(0, mode == 1 ? static_cast<int32_t>(i) : 9999);
        k.SetF32(4, 0.0f);
        k.SetF32(8, 0.0f);
        k.SetText(key);
        list->push_back(k);
      }
    }
  }
  // Beams are split again whenever Page2 is 3, on any Page1.
  if (e.Page2 == 3) SplitBeamsAtFoldBack(e, w);
}

void AddFoldBackWallFaces(CfEditor& e, CfGeoWork& w) {
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  // Fold-back lines from an earlier run are removed first, so repeated runs do not pile up faces.
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const CfLineRec& l) { return l.FoldBackFlag() != 0; }),
              lines.end());
  // Copies the fold-back outline the caller left in WorkFaceEdges; WorkFaceEdges is overwritten
  // below and restored from this copy.
  const std::vector<CfSegRec> fold = w.WorkFaceEdges;
  auto& cores = e.CfCurCoreLines;
  // Classes: −1 left out, 0 inside the fold-back outline, 1 reaching out of
  // it, 2 crossing it.
  HmFillBuffer(w, fold);
  for (CfCoreLineRec& c : cores) {
    const std::string name = c.Name();
    // Lines named with Dmy are left out, and so is every line not named RC壁 unless SecondaryWalls
    // is set.
    if (CfHas(name, "Dmy") || (!e.SecondaryWalls && !CfHas(name, "RC壁"))) {
      c.SetTrace(-1);
      continue;
    }
    c.SetTrace(HmInside(w, c.X1(), c.Y1()) && HmInside(w, c.X2(), c.Y2()) ? 0 : 1);
  }
  for (CfCoreLineRec& c : cores) {
    if (c.Trace() != 1) continue;
    for (const CfSegRec& f : fold) {
      GeoPoint x;
      // A reaching line that crosses the fold-back outline becomes class 2.
      if (IntersectSegments({c.X1(), c.Y1(), c.X2(), c.Y2()}, GeoOf(f), x, 0)) {
        c.SetTrace(2);
        break;
      }
    }
  }
  // The room outline 0.05 m inwards.
  w.WorkFrameEdges.clear();
  // Code -100 gives the 0.05 m inset.
  for (const CfLineRec& l : lines) w.WorkFrameEdges.push_back(FrameEdgeOf(l.X1(), l.Y1(), l.X2(), l.Y2(), -100));
  OffsetFrameToWallFaces(w);
  const std::vector<CfSegRec> inset = w.WorkFaceEdges;
  w.WorkFaceEdges = fold;
  w.WorkFrameEdges.clear();
  HmFillBuffer(w, inset);
  for (CfCoreLineRec& c : cores)
    if (c.Trace() == 1) c.SetTrace(HmInside(w, c.X1(), c.Y1()) || HmInside(w, c.X2(), c.Y2()) ? 2 : 0);

  // The two faces of each crossing wall.
  e.WorkCoreLines.clear();
  for (CfCoreLineRec& c : cores) {
    if (c.Trace() != 2) continue;
    // Half the wall thickness in metres: 150 mm gives 0.075.
    const float r = static_cast<float>(WallThicknessMm(c.Name())) / 2000.0f;
    // The perpendicular through each end meets the circle of that radius in the two face points,
    // one on either side of the core line.
    OffsetSegment(w, c.X1(), c.Y1(), c.X2(), c.Y2(), c.X1(), c.Y1());
    IntersectLineCircle(w, c.X1(), c.Y1(), r);
    const CircleHitPair a = w.CircleHits;
    OffsetSegment(w, c.X1(), c.Y1(), c.X2(), c.Y2(), c.X2(), c.Y2());
    IntersectLineCircle(w, c.X2(), c.Y2(), r);
    const CircleHitPair b = w.CircleHits;
    // A coordinate of 9000 or more means the circle was not met, and the wall gets no faces.
    if (a.x1 >= 9000 || a.x2 >= 9000 || b.x1 >= 9000 || b.x2 >= 9000) continue;
    GeoPoint x;
    // If joining the hits in order makes the two faces cross, the end points are paired the other
    // way.
    const bool crossed = IntersectSegments({a.x1, a.y1, b.x1, b.y1}, {a.x2, a.y2, b.x2, b.y2}, x, 0);
    CfCoreLineRec f1 = c, f2 = c;
    f1.Set(a.x1, a.y1, crossed ? b.x2 : b.x1, crossed ? b.y2 : b.y1);
    f2.Set(a.x2, a.y2, crossed ? b.x1 : b.x2, crossed ? b.y1 : b.y2);
    e.WorkCoreLines.push_back(f1);
    e.WorkCoreLines.push_back(f2);
  }
  for (CfCoreLineRec& c : cores) c.SetTrace(0);

  // Each face clipped between the room lines and the fold-back outline.
  struct Piece {
    GeoPoint from, to;
    bool hasFrom, hasTo;
  };
  const CfRoomRec& room = e.Room.room;
  float height = room.F32(132);
  if (e.Page1 == 1) height = CurrentStoreyHeight();
  // Face lines take the room height, the storey height on page 1, or the storey height less the
  // slab text on the insulation page.
  if (e.Page1 == kInsulationPage) height = CurrentStoreyHeight() - NumberOrZero(e.SlabText);
  const std::vector<CfLineRec> roomLines = lines;
  for (const CfCoreLineRec& face : e.WorkCoreLines) {
    const GeoSeg fs{face.X1(), face.Y1(), face.X2(), face.Y2()};
    std::vector<Piece> pieces;
    for (const CfLineRec& l : roomLines) {
      GeoPoint x;
      // Each crossing with a room line opens a piece that starts there.
      if (IntersectSegments(fs, HmSeg(l), x, 0)) pieces.push_back({x, {}, true, false});
    }
    bool crossed = !pieces.empty();
    for (const CfSegRec& f : fold) {
      GeoPoint x;
      if (!IntersectSegments(fs, GeoOf(f), x, 0)) continue;
      crossed = true;
      if (pieces.empty()) pieces.push_back({{}, x, false, true});
      // Each fold-back crossing sets the end of the first piece only, so with several crossings
      // the last one met is kept. With no room crossing, a piece with only an end is made.
      pieces[0].to = x;
      pieces[0].hasTo = true;
    }
    // A face that crosses neither outline is kept whole.
    if (!crossed) pieces.push_back({{fs.x1, fs.y1}, {fs.x2, fs.y2}, true, true});
    HmFillBuffer(w, fold);
    const bool faceInFold = HmInside(w, fs.x1, fs.y1) || HmInside(w, fs.x2, fs.y2);
    HmFillBuffer(w, inset);
    const bool endIn = HmInside(w, fs.x2, fs.y2);
    for (Piece& p : pieces) {
      // Pieces with both ends set, or neither, are left as they are.
      if (p.hasFrom == p.hasTo) continue;
      if (!faceInFold) {
        // A face off the fold-back outline is closed at whichever of its ends lies inside the
        // inset outline.
        const GeoPoint inner = endIn ? GeoPoint{fs.x2, fs.y2} : GeoPoint{fs.x1, fs.y1};
        (p.hasFrom ? p.to : p.from) = inner;
        (p.hasFrom ? p.hasTo : p.hasFrom) = true;
        continue;
      }
      // Otherwise the face is lengthened by 10 and the piece closed at the fold-back crossing
      // nearest its known end.
      const GeoSeg longer = ExtendedSegment(fs.x1, fs.y1, fs.x2, fs.y2, 10.0f);
      const GeoPoint known = p.hasFrom ? p.from : p.hasTo ? p.to : GeoPoint{fs.x1, fs.y1};
      float best = kCfNone;
      GeoPoint at{};
      for (const CfSegRec& f : fold) {
        GeoPoint x;
        if (!IntersectSegments(longer, GeoOf(f), x, 0)) continue;
        const float dd = Dist(known.x, known.y, x.x, x.y);
        if (dd < best) best = dd, at = x;
      }
      // With no crossing found, the piece stays open and is not added.
      if (best >= 9000) continue;
      (p.hasFrom ? p.to : p.from) = at;
      (p.hasFrom ? p.hasTo : p.hasFrom) = true;
    }
    for (const Piece& p : pieces) {
      // Only closed pieces become room lines, flagged as fold-back lines, with field 64 their
      // length times the height.
      if (!p.hasFrom || !p.hasTo) continue;
      CfLineRec l;
      l.b[kFoldFlag] = 1;
      l.SetI32(12, e.Page1);
      l.SetEnds(p.from.x, p.from.y, p.to.x, p.to.y);
      l.SetStr(73, 20, face.Name());
      l.SetF32(104, height);
      l.SetF32(60, room.F32(136));
      l.SetF32(64, RoomEdgeLength(l) * height);
      lines.push_back(l);
    }
  }
}

namespace {

// Kind 1 marks a side edge of a beam outline; other edges have kind 0.
bool HmIsSide(const CfSegRec& s) { return s.Kind() == 1; }

CfSegRec HmEdge(float x1, float y1, float x2, float y2, bool side) {
  CfSegRec s = SegOf(x1, y1, x2, y2);
  s.SetKind(side ? 1 : 0);
  return s;
}

// The closed piece E, E's end → F's start, F, F's end → E's start; the
// connectors are sides when connectorsAreSides.
FoldBackPiece HmPiece(const CfSegRec& a, const CfSegRec& b, bool connectorsAreSides) {
  FoldBackPiece p;
  p.edges = {a, HmEdge(a.X2(), a.Y2(), b.X1(), b.Y1(), connectorsAreSides), b,
             HmEdge(b.X2(), b.Y2(), a.X1(), a.Y1(), connectorsAreSides)};
  return p;
}

// The first edge after k (of those that qualify and are not taken) that the
// perpendicular through edge k's midpoint crosses.
template <class Pred>
size_t HmOpposite(CfGeoWork& w, const std::vector<CfSegRec>& edges, const std::vector<bool>& taken, size_t k, Pred ok) {
  const CfSegRec& a = edges[k];
  OffsetSegment(w, a.X1(), a.Y1(), a.X2(), a.Y2(), (a.X1() + a.X2()) / 2, (a.Y1() + a.Y2()) / 2);
  const GeoSeg perp = w.WorkLine;
  for (size_t j = k + 1; j < edges.size(); ++j) {
    if (taken[j] || !ok(edges[j])) continue;
    GeoPoint x;
    if (IntersectSegments(perp, GeoOf(edges[j]), x, 0)) return j;
  }
  // edges.size() when no later edge is crossed.
  return edges.size();
}

}  // namespace

std::vector<FoldBackPiece> CutBeamPiecesAtFoldBack(const CfEditor& e, CfGeoWork& w, const FoldBackPiece& piece) {
  const auto& hm = e.Room.lines[CfRoomRecords::kHMCeiling];
  w.WorkTempEdges.clear();
  for (const CfSegRec& s : piece.edges) {
    if (HmIsSide(s)) {
      w.WorkTempEdges.push_back(s);
      continue;
    }
    GeoPoint x;
    bool cut = false;
    // A non-side edge is cut only at the first ceiling line it crosses, in list order.
    for (const CfLineRec& h : hm)
      if (IntersectSegments(GeoOf(s), HmSeg(h), x, 0)) {
        cut = true;
        break;
      }
    if (!cut) {
      w.WorkTempEdges.push_back(s);
      continue;
    }
    w.WorkTempEdges.push_back(HmEdge(s.X1(), s.Y1(), x.x, x.y, false));
    w.WorkTempEdges.push_back(HmEdge(x.x, x.y, s.X2(), s.Y2(), false));
  }
  const std::vector<CfSegRec> edges = w.WorkTempEdges;
  std::vector<bool> taken(edges.size(), false);
  std::vector<FoldBackPiece> out;
  HmFillBuffer(w, hm);
  // Non-side edges are paired with the opposite non-side edge; each edge is used once, and an edge
  // with no opposite is dropped.
  for (size_t k = 0; k < edges.size(); ++k) {
    if (HmIsSide(edges[k]) || taken[k]) continue;
    const size_t j = HmOpposite(w, edges, taken, k, [](const CfSegRec& s) { return !HmIsSide(s); });
    if (j >= edges.size()) continue;
    taken[k] = taken[j] = true;
    FoldBackPiece p = HmPiece(edges[k], edges[j], true);
    p.cls = "exc";
    HmFillBuffer(w, hm);
    for (const CfSegRec& s : p.edges)
      if (HmIsSide(s) && !HmInside(w, (s.X1() + s.X2()) / 2, (s.Y1() + s.Y2()) / 2)) p.cls.clear();
    out.push_back(p);
  }
  return out;
}

void SplitBeamsAtFoldBack(CfEditor& e, CfGeoWork& w) {
  const auto& hm = e.Room.lines[CfRoomRecords::kHMCeiling];
  // Every split starts again from the unsplit beams.
  std::vector<CfNamedEntryRec> beams;
  std::vector<std::vector<CfLineRec>> frames;
  const int64_t nf = static_cast<int64_t>(e.RoomBeamFramesUnsplit.size());
  for (const CfNamedEntryRec& b : e.RoomBeamsUnsplit) {
    // Each beam's frame range [field 0, field 4) is clamped to the unsplit frames: with 10 frames,
    // 8..15 becomes 8..10.
    const int64_t f = std::clamp<int64_t>(b.I32(0), 0, nf), end = std::clamp<int64_t>(b.I32(4), f, nf);
    beams.push_back(b);
    frames.emplace_back(e.RoomBeamFramesUnsplit.begin() + f, e.RoomBeamFramesUnsplit.begin() + end);
  }
  // Writes the beams back with their frames laid end to end in the room frames and the ranges
  // renumbered to match.
  auto store = [&](const std::vector<CfNamedEntryRec>& bs, const std::vector<std::vector<CfLineRec>>& fs) {
    e.Room.beams.clear();
    e.Room.frames.clear();
    for (size_t i = 0; i < bs.size(); ++i) {
      CfNamedEntryRec b = bs[i];
      b.SetI32(0, static_cast<int32_t>(e.Room.frames.size()));
      e.Room.frames.insert(e.Room.frames.end(), fs[i].begin(), fs[i].end());
      b.SetI32(4, static_cast<int32_t>(e.Room.frames.size()));
      e.Room.beams.push_back(b);
    }
  };
  // Any A in the text, in either case, treats the whole area as fold-back.
  const std::string upper = AsciiUpper(e.FoldBackText);
  if (CfHas(upper, "A")) {
    for (size_t i = 0; i < beams.size(); ++i) {
      if (CfHas(beams[i].Text(), "\\")) continue;
      for (CfLineRec& f : frames[i])
        if (f.I32(12) < 9000) f.b[kFoldFlag] = 1;
      beams[i].SetText("\\" + beams[i].Text());
    }
    store(beams, frames);
    return;
  }

  std::vector<CfNamedEntryRec> outBeams;
  std::vector<std::vector<CfLineRec>> outFrames;
  for (size_t i = 0; i < beams.size(); ++i) {
    const std::string text = beams[i].Text();
    std::vector<size_t> crossing;
    // Only unmarked beams are tested; each ceiling line is listed once, at the first crossing by a
    // frame line with field 24 set.
    if (!CfHas(text, "\\"))
      for (size_t h = 0; h < hm.size(); ++h)
        for (const CfLineRec& f : frames[i]) {
          GeoPoint x;
          if (f.b[24] != 0 && IntersectSegments(HmSeg(f), HmSeg(hm[h]), x, 0)) {
            crossing.push_back(h);
            break;
          }
        }
    if (crossing.empty()) {
      // A whole beam inside the fold-back outline keeps its name; one in
      // the band gets the mark.
      CfNamedEntryRec b = beams[i];
      if (!CfHas(text, "\\") && !frames[i].empty()) {
        HmFillBuffer(w, hm);
        size_t in = 0;
        for (const CfLineRec& f : frames[i]) in += HmInside(w, f.X1(), f.Y1()) ? 1 : 0;
        if (in == 0) b.SetText("\\" + text);
      }
      outBeams.push_back(b);
      outFrames.push_back(frames[i]);
      continue;
    }
    // The outline cut at the fold-back line, as a chain of edges.
    std::vector<CfSegRec> chain;
    for (const CfLineRec& f : frames[i]) {
      // Frame lines with field 12 below 9001 are sides.
      const bool side = f.I32(12) < 9001;
      std::vector<std::pair<float, GeoPoint>> cuts;
      if (f.b[24] != 0)
        for (size_t h : crossing) {
          const GeoSeg longer = ExtendedSegment(hm[h].X1(), hm[h].Y1(), hm[h].X2(), hm[h].Y2(), 10.0f);
          GeoPoint x;
          // Each crossing ceiling line, lengthened by 10, adds a cut; the search stops at the
          // first one that misses this frame line.
          if (!IntersectSegments(HmSeg(f), longer, x, 0)) break;
          cuts.push_back({Dist(f.X1(), f.Y1(), x.x, x.y), x});
        }
      // Cuts are ordered by their distance from the frame line's start, so the chain keeps running
      // along the line.
      std::stable_sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      // Only start points are stored; the loop below sets each edge's end to the next edge's
      // start, closing the chain.
      chain.push_back(HmEdge(f.X1(), f.Y1(), 0, 0, side));
      for (const auto& c : cuts) chain.push_back(HmEdge(c.second.x, c.second.y, 0, 0, side));
    }
    for (size_t k = 0; k < chain.size(); ++k) {
      const CfSegRec& next = chain[(k + 1) % chain.size()];
      chain[k].Set(chain[k].X1(), chain[k].Y1(), next.X1(), next.Y1());
    }
    std::vector<bool> taken(chain.size(), false);
    std::vector<FoldBackPiece> pieces;
    // Each side edge is paired with the first later untaken edge that its midpoint perpendicular
    // crosses.
    for (size_t k = 0; k < chain.size(); ++k) {
      if (!HmIsSide(chain[k]) || taken[k]) continue;
      const size_t j = HmOpposite(w, chain, taken, k, [](const CfSegRec&) { return true; });
      if (j >= chain.size()) continue;
      taken[k] = taken[j] = true;
      FoldBackPiece p = HmPiece(chain[k], chain[j], false);
      p.edges[2].SetKind(chain[j].Kind());
      HmFillBuffer(w, hm);
      int in = 0;
      for (const CfSegRec& s : p.edges)
        if (HmIsSide(s) && HmInside(w, (s.X1() + s.X2()) / 2, (s.Y1() + s.Y2()) / 2)) ++in;
      // Class "1" has one side inside the ceiling outline, "2" has two and "" has none.
      p.cls = in == 1 ? "1" : in >= 2 ? "2" : "";
      if (p.cls == "1") {
        // A piece with one side inside straddles the fold-back line and is cut again at it.
        for (FoldBackPiece& q : CutBeamPiecesAtFoldBack(e, w, p)) pieces.push_back(q);
      } else {
        pieces.push_back(p);
      }
    }
    // Frame lines are named by the beam's member in RoomBeamIndex, or left empty when the index
    // has no entry.
    const std::string beamName = i < e.RoomBeamIndex.size() ? e.RoomBeamIndex[i].Member() : std::string();
    for (const FoldBackPiece& p : pieces) {
      CfNamedEntryRec b = beams[i];
      // A piece with no side inside gets the backslash mark; pieces of class "2" or "exc" keep the
      // name.
      if (p.cls.empty()) b.SetText("\\" + text);
      std::vector<CfLineRec> fl;
      for (const CfSegRec& s : p.edges) {
        CfLineRec l;
        const bool side = HmIsSide(s);
        // Sides carry 0 in field 12 and 1 in field 24, other edges 9999 and 0; a side also gets
        // its length in field 100.
        l.SetI32(12, side ? 0 : 9999);
        l.b[24] = side ? 1 : 0;
        l.SetEnds(s.X1(), s.Y1(), s.X2(), s.Y2());
        if (side) l.b[kFoldFlag] = BeamFrameLineOffFoldBack(w, l, hm) ? 1 : 0;
        l.SetStr(73, 20, beamName);
        if (side) l.SetF32(100, Dist(s.X1(), s.Y1(), s.X2(), s.Y2()));
        fl.push_back(l);
      }
      outBeams.push_back(b);
      outFrames.push_back(fl);
    }
  }
  // A split beam is replaced by one entry per piece, and one that yields no pieces gets no entry.
  store(outBeams, outFrames);
}

}  // namespace vorb
