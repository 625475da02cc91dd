/*
 * Builds a same-axis location from the secondary-wall core lines that CollectAxisCoreLines gathers
 * for the current underlay. Core lines next to each other in order with one group, name and height
 * form a run, and the free ends of each run are paired into straight wall lines, each with a
 * height, waist height and area. The openings on those lines are then collected.
 * BuildSameAxisTopLines splits each line where beam outlines cross it and lowers the pieces under
 * a beam by its depth. It then closes the top edge down to the floor and replaces the line's area
 * with the area of that elevation. WorkFrameEdges and WorkFaceEdges serve only as scratch lists.
 */
#include "takeoff/location/CfSameAxisWalls.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfTriangles.h"
#include "takeoff/items/CfUnderlayLists.h"
#include "takeoff/items/CfWindowSteps.h"
#include "takeoff/location/CfRoomOpenings.h"
#include "takeoff/quantities/CfMeasureList.h"
#include "takeoff/quantities/CfRecalc.h"

namespace vorb {

namespace {

constexpr int kAxisTab = 2;
// Also shown when neither the core-line set flag nor the recalculation tag is up, because the
// lines were cleared and nothing refills them.
constexpr const char* kNoSecondaryWalls = "同軸収集対象の2次壁が未入力です。";

// A free end of a run: the core line and which of its ends.
struct AxisEnd {
  size_t line;
  bool start;
};

// A wall of the location: two free ends (or one line's own ends).
struct AxisPair {
  AxisEnd a, b;
  bool ownEnds;
};

// The tolerance is 0.001 on each axis separately, so the match area is a square box, not a circle.
bool AxisSamePoint(float x1, float y1, float x2, float y2) {
  return std::fabs(x1 - x2) <= 0.001f && std::fabs(y1 - y2) <= 0.001f;
}

// The free ends of the run first..last, in line order, start before end.
std::vector<AxisEnd> AxisFreeEnds(const std::vector<CfCoreLineRec>& c, size_t first, size_t last) {
  std::vector<AxisEnd> out;
  for (size_t p = first; p <= last; ++p)
    for (bool start : {true, false}) {
      const float x = start ? c[p].X1() : c[p].X2(), y = start ? c[p].Y1() : c[p].Y2();
      bool joined = false;
      for (size_t q = first; q <= last && !joined; ++q)
        if (q != p) joined = AxisSamePoint(x, y, c[q].X1(), c[q].Y1()) || AxisSamePoint(x, y, c[q].X2(), c[q].Y2());
      if (!joined) out.push_back({p, start});
    }
  return out;
}

// The beam depth in metres: the number after the name's first "*" up to
// the following "]"; none when the name holds no such number.
bool AxisBeamDepth(const CfBeamIndexRec& b, float& depth) {
  const std::string name = b.Member();
  const size_t star = name.find('*');
  if (star == std::string::npos) return false;
  const size_t close = name.find(']', star);
  if (close == std::string::npos) return false;
  double v = 0;
  if (!TryTextToReal(name.substr(star + 1, close - star - 1), v)) return false;
  depth = static_cast<float>(v) / 1000.0f;
  return true;
}

// h1 is the height at the first end and h2 at the second. A top of zero length with two different
// heights is a vertical step. A beam of -1 means no beam.
CfTopLineRec AxisTop(int32_t kind, int32_t beam, float x1, float y1, float x2, float y2, float h1, float h2) {
  CfTopLineRec t;
  t.SetI32(8, kind);
  t.SetI32(12, beam);
  t.SetF32(20, x1);
  t.SetF32(24, y1);
  t.SetF32(28, x2);
  t.SetF32(32, y2);
  t.SetF32(36, h1);
  t.SetF32(40, h2);
  return t;
}

}  // namespace

// Plain substring tests, so a name matches as soon as it contains any one of the kinds.
bool IsSecondaryWallName(const std::string& name) {
  for (const char* kind : {"LGS", "木軸", "耐火", "遮音", "CB", "押出", "ALC", "界壁", "他"})
    if (CfHas(name, kind)) return true;
  return false;
}

void CollectSameAxisWalls(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  double slabValue = 0;
  // This runs before anything is cleared, so a bad slab text leaves the room and its lines as they
  // were.
  if (!TryTextToReal(e.SlabText, slabValue)) {
    ShowError(NotRealMessage(e.SlabText));
    return;
  }
  const float slab = static_cast<float>(slabValue);
  const std::string u = CfStarts(e.UnderlayName, "*") ? e.UnderlayName.substr(1) : e.UnderlayName;
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  lines.clear();
  e.Room.tops.clear();
  e.Room.fixtures.clear();
  e.Room.openings.clear();
  e.Room.segs.clear();
  w.WorkFrameEdges.clear();

  CfRoomRec& room = e.Room.room;
  // With no recalculation tag, the room record is made afresh for the current floor and underlay.
  // Otherwise the record is kept and only fields 144 and 148 are zeroed until the lines are
  // counted again.
  if (e.RecalcTag <= 0) {
    const int32_t floor = G().CurFloor;
    room = CfRoomRec{};
    room.SetI32(4, 1);
    room.SetI32(8, floor);
    room.SetF32(12, slab);
    room.SetI32(20, kAxisTab);
    room.SetI32(24, (e.Page1 + 2) * 1000);
    room.SetStr(28, 100, "軸関連_" + u.substr(0, u.find('.')));
    room.SetF32(132, CfStoreyHeight(floor) - slab);
    room.SetI32(140, 1);
    room.SetStr(448, 63, u);
    e.Room.bz = CfBzRoomRec{};
  } else {
    room.SetI32(144, 0);
    room.SetI32(148, 0);
  }
  ShowRoomHeader(e);
  CollectAxisCoreLines(e, w);

  if (e.CoreLineSetOn || e.RecalcTag > 0) {
    auto& c = e.CfCurCoreLines;
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < c.size(); ++i) {
      if (c[i].Trace() == -1 || !IsSecondaryWallName(c[i].Name())) continue;
      size_t last = i;
      // The loop starts at i, so line i itself is marked. It stops at the first line that differs
      // in group, name or height, so a run spans only lines next to each other in order, and a
      // marked line never starts another run.
      for (size_t j = i; j < c.size() && c[j].Group() == c[i].Group() && c[j].Name() == c[i].Name() &&
                         c[j].HeightMm() == c[i].HeightMm();
           ++j) {
        c[j].SetTrace(-1);
        last = j;
      }
      runs.push_back({i, last});
    }
    // The marks served only the grouping and are cleared before anything else reads Trace.
    for (CfCoreLineRec& l : c) l.SetTrace(0);

    std::vector<AxisPair> pairs;
    for (const auto& [first, last] : runs) {
      // A one-line run, or a run with no free ends, becomes one wall between the first line's own
      // two ends.
      const std::vector<AxisEnd> ends = last > first ? AxisFreeEnds(c, first, last) : std::vector<AxisEnd>{};
      if (ends.empty()) {
        pairs.push_back({{first, true}, {first, false}, true});
        continue;
      }
      // Two at a time in the order found; an end left alone makes no wall.
      for (size_t k = 0; k + 1 < ends.size(); k += 2)
        pairs.push_back(ends[k].line != ends[k + 1].line ? AxisPair{ends[k], ends[k + 1], false}
                                                          : AxisPair{ends[k], ends[k + 1], true});
    }
    const float storeyWall = CurrentStoreyHeight() - slab;
    for (const AxisPair& p : pairs) {
      const CfCoreLineRec& a = c[p.a.line];
      const CfCoreLineRec& b = p.ownEnds ? a : c[p.b.line];
      float x1 = p.ownEnds || p.a.start ? a.X1() : a.X2(), y1 = p.ownEnds || p.a.start ? a.Y1() : a.Y2();
      float x2 = p.ownEnds ? a.X2() : p.b.start ? b.X1() : b.X2(), y2 = p.ownEnds ? a.Y2() : p.b.start ? b.Y1() : b.Y2();
      // The line always starts at whichever end lies nearer (100, 100), whatever order the pair
      // came in.
      if (Dist(x2, y2, 100, 100) < Dist(x1, y1, 100, 100)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
      }
      CfLineRec l;
      l.SetI32(12, e.Page1);
      l.b[24] = 1;
      l.SetEnds(x1, y1, x2, y2);
      l.SetStr(73, 20, b.Name());
      // Field 76 is the core line's waist-wall height in mm, so 900 gives 0.9. Zero or less gives
      // 0.
      l.SetF32(60, b.I32(76) > 0 ? static_cast<float>(b.I32(76)) / 1000.0f : 0.0f);
      // HeightMm 2700 gives 2.7. A height of zero gives storey minus slab, e.g. 3.0 − 0.15 = 2.85.
      // With a length of 4 the area is then 11.4.
      const float h = b.HeightMm() > 0 ? static_cast<float>(b.HeightMm()) / 1000.0f : storeyWall;
      l.SetF32(104, h);
      l.SetF32(64, RoomEdgeLength(l) * h);
      lines.push_back(l);
    }
    room.SetI32(144, 0);
    room.SetI32(148, static_cast<int32_t>(lines.size()));
    // The result is not checked here, and the lines are kept even when a thickness or height
    // message is shown.
    CollectRoomWallOpenings(d, e, w);
  }

  if (lines.empty()) {
    ShowInformation(kNoSecondaryWalls);
    return;
  }
  BuildSameAxisTopLines(d, e, w);
  e.RoomEditState = 2;
  RecalcCurrentRoom(d, e, w);
}

void BuildSameAxisTopLines(TComplexFormulaData&, CfEditor& e, CfGeoWork& w) {
  // The beams (marker "B") with a readable depth.
  std::vector<size_t> beams;
  std::vector<float> depths;
  for (size_t b = 0; b < e.CfCalcBeamIndex.size(); ++b) {
    float depth = 0;
    if (CfStarts(e.CfCalcBeamIndex[b].Code(), "B") && AxisBeamDepth(e.CfCalcBeamIndex[b], depth)) {
      beams.push_back(b);
      depths.push_back(depth);
    }
  }
  auto segsOf = [&](size_t b) {
    const CfBeamIndexRec& r = e.CfCalcBeamIndex[b];
    const int64_t n = static_cast<int64_t>(e.CfCalcBeamSegs.size());
    // The bounds are clamped so that 0 ≤ f ≤ end ≤ n. A record with I32(0)=5 and I32(4)=3 and n=10
    // gives the empty range [5,5).
    const int64_t f = std::clamp<int64_t>(r.I32(0), 0, n), end = std::clamp<int64_t>(r.I32(4), f, n);
    return std::pair<size_t, size_t>{static_cast<size_t>(f), static_cast<size_t>(end)};
  };
  const float storey = CurrentStoreyHeight();
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  for (size_t p = 0; p < lines.size(); ++p) {
    CfLineRec& l = lines[p];
    const GeoSeg ls{l.X1(), l.Y1(), l.X2(), l.Y2()};
    // Where the beams' outlines cross the line, nearest its start first.
    w.WorkFrameEdges.clear();
    for (size_t b : beams) {
      const auto [f, end] = segsOf(b);
      for (size_t k = f; k < end; ++k) {
        GeoPoint x;
        if (!IntersectSegments(ls, GeoOf(e.CfCalcBeamSegs[k]), x, 0)) continue;
        // A crossing is stored as a point with value -1 and the line's index.
        CfSegRec r = SegOf(x.x, x.y, kCfNone, kCfNone);
        r.SetValue(-1);
        r.SetIndex(static_cast<int32_t>(p));
        w.WorkFrameEdges.push_back(r);
      }
    }
    // The sort is stable, so crossings at the same distance keep their beam order.
    std::stable_sort(w.WorkFrameEdges.begin(), w.WorkFrameEdges.end(), [&](const CfSegRec& a, const CfSegRec& b) {
      return Dist(l.X1(), l.Y1(), a.X1(), a.Y1()) < Dist(l.X1(), l.Y1(), b.X1(), b.Y1());
    });
    w.WorkFaceEdges = w.WorkFrameEdges;
    w.WorkFrameEdges.clear();
    // The pieces between the crossings.
    std::vector<GeoPoint> starts;
    // The line start is added unless the first crossing lies within 0.01 of it. Starts is
    // therefore never empty, and there is always at least one piece.
    if (w.WorkFaceEdges.empty() || std::fabs(w.WorkFaceEdges[0].X1() - l.X1()) > 0.01f ||
        std::fabs(w.WorkFaceEdges[0].Y1() - l.Y1()) > 0.01f)
      starts.push_back({l.X1(), l.Y1()});
    for (const CfSegRec& x : w.WorkFaceEdges) starts.push_back({x.X1(), x.Y1()});
    std::vector<CfSegRec> pieces;
    for (size_t k = 0; k < starts.size(); ++k) {
      const GeoPoint to = k + 1 < starts.size() ? starts[k + 1] : GeoPoint{l.X2(), l.Y2()};
      CfSegRec piece = SegOf(starts[k].x, starts[k].y, to.x, to.y);
      piece.SetValue(-1);
      piece.SetIndex(static_cast<int32_t>(p));
      // The first beam whose outline points lie near the piece midpoint wins. The value stored is
      // a position in beams, not in CfCalcBeamIndex.
      for (size_t bi = 0; bi < beams.size(); ++bi) {
        const auto [f, end] = segsOf(beams[bi]);
        std::vector<GeoPoint> pts;
        for (size_t s = f; s < end; ++s) pts.push_back({e.CfCalcBeamSegs[s].X1(), e.CfCalcBeamSegs[s].Y1()});
        FillPointBuffer(w, pts);
        if (FindNearPoint(w, (piece.X1() + piece.X2()) / 2, (piece.Y1() + piece.Y2()) / 2, 300, kIntersectWithEnds)) {
          piece.SetValue(static_cast<int32_t>(bi));
          break;
        }
      }
      pieces.push_back(piece);
    }
    // The top edge with its steps, closed down to the floor.
    auto& tops = e.Room.tops;
    l.SetI32(140, static_cast<int32_t>(tops.size()));
    auto heightOf = [&](const CfSegRec& piece) {
      // With storey 3.0 and a depth of 0.6 the piece is 2.4 high. A piece under no beam keeps the
      // line's own height.
      return piece.Value() >= 0 ? storey - depths[static_cast<size_t>(piece.Value())] : l.F32(104);
    };
    auto beamOf = [&](const CfSegRec& piece) {
      return piece.Value() >= 0 ? static_cast<int32_t>(beams[static_cast<size_t>(piece.Value())]) : -1;
    };
    // Two pieces give two tops of kind 2, one step between them and three closing tops, so six
    // tops in all. The line's range in tops is [field 140, field 144).
    for (size_t k = 0; k < pieces.size(); ++k) {
      const CfSegRec& piece = pieces[k];
      const float h = heightOf(piece);
      tops.push_back(AxisTop(2, beamOf(piece), piece.X1(), piece.Y1(), piece.X2(), piece.Y2(), h, h));
      if (k + 1 < pieces.size())
        tops.push_back(AxisTop(2, -1, piece.X2(), piece.Y2(), piece.X2(), piece.Y2(), h, heightOf(pieces[k + 1])));
    }
    const float lastH = heightOf(pieces.back()), firstH = heightOf(pieces.front());
    // Down at the end, back along the floor, then up at the start to the first piece's height.
    tops.push_back(AxisTop(0, -1, l.X2(), l.Y2(), l.X2(), l.Y2(), lastH, 0));
    tops.push_back(AxisTop(0, -1, l.X2(), l.Y2(), l.X1(), l.Y1(), 0, 0));
    tops.push_back(AxisTop(0, -1, l.X1(), l.Y1(), l.X1(), l.Y1(), 0, firstH));
    l.SetI32(144, static_cast<int32_t>(tops.size()));
    // The elevation's area.
    AddSectionPieces(e, p);
    std::vector<GeoPoint> outline;
    for (const CfSegRec& s : e.SectionPieces)
      if (Dist(s.X1(), s.Y1(), s.X2(), s.Y2()) >= 0.001f) outline.push_back({s.X1(), s.Y1()});
    FillWorkPolygon(w, outline);
    // This replaces the length × height area set when the line was made.
    l.SetF32(64, PolygonAreaByTriangles(w));
  }
}

}  // namespace vorb
