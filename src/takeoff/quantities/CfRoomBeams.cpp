#include "takeoff/quantities/CfRoomBeams.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

namespace {

constexpr int32_t kCutEdge = 9999;
constexpr int kBeamNotedLimit = 1000;
constexpr int kBeamPickLimit = 10000;

float BeamGap(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

// Whether the segments run parallel (within a thousandth of a radian): a
// beam edge along a room line does not cross it.
bool BeamEdgeParallel(const GeoSeg& a, const GeoSeg& b) {
  const double ax = static_cast<double>(a.x2) - a.x1, ay = static_cast<double>(a.y2) - a.y1;
  const double bx = static_cast<double>(b.x2) - b.x1, by = static_cast<double>(b.y2) - b.y1;
  return std::fabs(ax * by - ay * bx) <= 0.001 * std::hypot(ax, ay) * std::hypot(bx, by);
}

int32_t BeamKind(const CfSegRec& s) { return s.I32(32); }

// Whether the line (x1, y1)–(x2, y2) lies on one of the lines: the
// perpendicular through its midpoint meets one within tol of the midpoint.
bool LiesOnAnyLine(CfGeoWork& w, float x1, float y1, float x2, float y2, const std::vector<CfLineRec>& lines, float tol) {
  const float mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  for (const auto& l : lines) {
    OffsetSegment(w, x1, y1, x2, y2, mx, my);
    GeoPoint p;
    if (IntersectSegments(w.WorkLine, GeoSeg{l.X1(), l.Y1(), l.X2(), l.Y2()}, p) && BeamGap(p.x, p.y, mx, my) < tol)
      return true;
  }
  return false;
}

// The text of the depth in a beam name: between its first "*" and its last
// character ("[300*600]" → "600"); empty without a "*".
std::string DepthText(const std::string& name) {
  const auto star = name.find('*');
  if (star == std::string::npos || name.size() < star + 2) return {};
  return name.substr(star + 1, name.size() - star - 2);
}
float DepthOf(const std::string& name) {
  double v = 0;
  return TryTextToReal(DepthText(name), v) ? static_cast<float>(v) / 1000.0f : 0.0f;
}

// The segments of a beam, clamped to the list.
std::pair<size_t, size_t> BeamRun(const CfBeamIndexRec& b, const std::vector<CfSegRec>& segs) {
  const auto n = static_cast<int32_t>(segs.size());
  const int32_t first = std::clamp(b.I32(0), 0, n), end = std::clamp(b.I32(4), first, n);
  return {static_cast<size_t>(first), static_cast<size_t>(end)};
}

struct BeamPart {
  size_t beam;
  std::vector<CfSegRec> edges;
};

// One cutting pass over the beams that take part: their chosen segments are
// cut where the chosen room lines (lengthened by 100 m) cross them, and
// each beam so cut is split into parts of four edges: two pieces facing
// each other and the cut edges between. A cut beam's mark gets a leading
// "\"; with touchCheck a part that meets no wall undoes that and ends the
// beam's parts.
std::vector<BeamPart> CutBeams(CfGeoWork& w, std::vector<CfBeamIndexRec>& beams, const std::vector<CfSegRec>& segs,
                               const std::vector<CfLineRec>& lines, bool (*takesPart)(const CfBeamIndexRec&),
                               bool (*cutsSeg)(const CfSegRec&), bool (*cutsAt)(const CfLineRec&), bool touchCheck) {
  std::vector<BeamPart> parts;
  for (size_t bi = 0; bi < beams.size(); ++bi) {
    CfBeamIndexRec& b = beams[bi];
    if (!takesPart(b)) continue;
    const auto [first, end] = BeamRun(b, segs);
    // The room lines the beam's chosen segments cross, each noted once.
    std::vector<size_t> noted;
    for (size_t s = first; s < end; ++s) {
      if (!cutsSeg(segs[s])) continue;
      for (size_t r = 0; r < lines.size(); ++r) {
        if (!cutsAt(lines[r])) continue;
        GeoPoint p;
        const GeoSeg wall{lines[r].X1(), lines[r].Y1(), lines[r].X2(), lines[r].Y2()};
        if (BeamEdgeParallel(GeoOf(segs[s]), wall) || !IntersectSegments(GeoOf(segs[s]), wall, p)) continue;
        if (std::find(noted.begin(), noted.end(), r) == noted.end()) noted.push_back(r);
      }
    }
    if (noted.empty()) continue;
    // Cut points per segment, with their distance from its start.
    struct Cut {
      size_t seg;
      GeoPoint p;
      float dist;
      bool used = false;
    };
    std::vector<Cut> cuts;
    for (size_t k = 0; k < noted.size() && k < static_cast<size_t>(kBeamNotedLimit); ++k) {
      const CfLineRec& l = lines[noted[k]];
      const GeoSeg longer = ExtendedSegment(l.X1(), l.Y1(), l.X2(), l.Y2(), 100);
      for (size_t s = first; s < end; ++s) {
        if (!cutsSeg(segs[s])) continue;
        GeoPoint p;
        if (!BeamEdgeParallel(GeoOf(segs[s]), longer) && IntersectSegments(GeoOf(segs[s]), longer, p))
          cuts.push_back({s, p, BeamGap(segs[s].X1(), segs[s].Y1(), p.x, p.y)});
      }
    }
    if (cuts.empty()) continue;
    // The segments with their cut points in order; a cut segment and each
    // cut point start a piece that runs to the next record's start.
    std::vector<CfSegRec> recs;
    for (size_t s = first; s < end; ++s) {
      recs.push_back(segs[s]);
      recs.back().SetKind(0);
      for (int n = 0; n < kBeamPickLimit; ++n) {
        float best = kCfNone;
        size_t at = cuts.size();
        for (size_t c = 0; c < cuts.size(); ++c)
          if (cuts[c].seg == s && !cuts[c].used && cuts[c].dist < best) {
            best = cuts[c].dist;
            at = c;
          }
        if (at == cuts.size()) break;
        cuts[at].used = true;
        recs.back().SetKind(1);
        CfSegRec piece = segs[s];
        piece.Set(cuts[at].p.x, cuts[at].p.y, segs[s].X2(), segs[s].Y2());
        piece.SetKind(1);
        recs.push_back(piece);
      }
    }
    std::vector<CfSegRec> pieces;
    for (size_t i = 0; i < recs.size(); ++i) {
      if (recs[i].Kind() != 1) continue;
      const CfSegRec& next = recs[(i + 1) % recs.size()];
      CfSegRec p = recs[i];
      p.Set(p.X1(), p.Y1(), next.X1(), next.Y1());
      p.SetLink(0);
      pieces.push_back(p);
    }
    if (!CfStarts(b.Code(), "\\")) b.SetStr(12, 4, "\\" + b.Code());
    // Parts: each free piece with the first later piece across from it.
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (pieces[i].Link() != 0) continue;
      pieces[i].SetLink(-1);
      const CfSegRec& p = pieces[i];
      OffsetSegment(w, p.X1(), p.Y1(), p.X2(), p.Y2(), (p.X1() + p.X2()) / 2, (p.Y1() + p.Y2()) / 2);
      size_t q = pieces.size() - 1;
      for (size_t j = i + 1; j < pieces.size(); ++j) {
        GeoPoint x;
        if (IntersectSegments(w.WorkLine, GeoOf(pieces[j]), x)) {
          q = j;
          break;
        }
      }
      pieces[q].SetLink(-1);
      const CfSegRec& Q = pieces[q];
      const auto edge = [](const CfSegRec& from, float x1, float y1, float x2, float y2, int32_t kind) {
        CfSegRec s = from;
        s.Set(x1, y1, x2, y2);
        s.SetKind(0);
        s.SetLink(0);
        s.SetI32(32, kind);
        return s;
      };
      BeamPart part{bi, {edge(p, p.X1(), p.Y1(), p.X2(), p.Y2(), 0), edge(p, p.X2(), p.Y2(), Q.X1(), Q.Y1(), kCutEdge),
                         edge(Q, Q.X1(), Q.Y1(), Q.X2(), Q.Y2(), 0), edge(Q, Q.X2(), Q.Y2(), p.X1(), p.Y1(), kCutEdge)}};
      const bool touches = !touchCheck || BeamPartTouchesWall(w, part.edges, lines);
      parts.push_back(std::move(part));
      if (!touches) {
        b.SetStr(12, 4, b.Code().substr(1));
        break;
      }
    }
  }
  return parts;
}

// The beams again, each beam marked "\" replaced by its parts; unmarked
// beams copied with their segments (less the "inc\" prefix when asked).
void RebuildBeams(const std::vector<CfBeamIndexRec>& beams, const std::vector<CfSegRec>& segs,
                  const std::vector<BeamPart>& parts, bool (*keep)(const CfBeamIndexRec&), bool dropInside,
                  std::vector<CfBeamIndexRec>& outBeams, std::vector<CfSegRec>& outSegs) {
  outBeams.clear();
  outSegs.clear();
  for (size_t bi = 0; bi < beams.size(); ++bi) {
    CfBeamIndexRec b = beams[bi];
    if (!keep(b)) continue;
    if (!CfStarts(b.Code(), "\\")) {
      const auto [first, end] = BeamRun(b, segs);
      if (dropInside && CfStarts(b.Member(), "inc\\")) b.SetStr(17, 32, b.Member().substr(4));
      b.SetI32(0, static_cast<int32_t>(outSegs.size()));
      for (size_t s = first; s < end; ++s) outSegs.push_back(segs[s]);
      b.SetI32(4, static_cast<int32_t>(outSegs.size()));
      outBeams.push_back(b);
      continue;
    }
    b.SetStr(12, 4, b.Code().substr(1));
    for (const auto& part : parts) {
      if (part.beam != bi) continue;
      CfBeamIndexRec r = b;
      r.SetI32(0, static_cast<int32_t>(outSegs.size()));
      for (auto s : part.edges) {
        s.SetKind(0);
        s.SetLink(0);
        outSegs.push_back(s);
      }
      r.SetI32(4, static_cast<int32_t>(outSegs.size()));
      outBeams.push_back(r);
    }
  }
}

bool NotExcluded(const CfBeamIndexRec& b) { return !CfHas(b.Member(), "exc\\"); }

}  // namespace

bool BeamPartTouchesWall(CfGeoWork& w, const std::vector<CfSegRec>& partEdges, const std::vector<CfLineRec>& roomLines) {
  for (const auto& s : partEdges)
    if (BeamKind(s) == 0 && LiesOnAnyLine(w, s.X1(), s.Y1(), s.X2(), s.Y2(), roomLines, 0.001f)) return true;
  return false;
}

bool BeamFrameLineIsFree(CfGeoWork& w, const CfLineRec& beamLine, const std::vector<CfLineRec>& roomLines) {
  return !LiesOnAnyLine(w, beamLine.X1(), beamLine.Y1(), beamLine.X2(), beamLine.Y2(), roomLines, 0.001f);
}

bool BeamFrameLineOffFoldBack(CfGeoWork& w, const CfLineRec& beamLine, const std::vector<CfLineRec>& ceilingLines) {
  return !LiesOnAnyLine(w, beamLine.X1(), beamLine.Y1(), beamLine.X2(), beamLine.Y2(), ceilingLines, 0.01f);
}

void CollectRoomBeams(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  // Every depth is read before anything changes.
  for (const auto& b : e.CfCalcBeamIndex) {
    if (!NotExcluded(b) || b.Member().find('*') == std::string::npos) continue;
    double v = 0;
    if (TryTextToReal(DepthText(b.Member()), v)) continue;
    ShowError(NotRealMessage(DepthText(b.Member())));
    return;
  }
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  const std::vector<CfBeamIndexRec> keptIndex = e.CfCalcBeamIndex;
  const std::vector<CfSegRec> keptSegs = e.CfCalcBeamSegs;
  auto& beams = e.CfCalcBeamIndex;
  auto& segs = e.CfCalcBeamSegs;

  // Beams wholly inside the room's frame stay whole.
  for (auto& b : beams) {
    if (!NotExcluded(b)) continue;
    const auto [first, end] = BeamRun(b, segs);
    bool inside = true;
    for (size_t s = first; s < end && inside; ++s) inside = FindNearPoint(w, segs[s].X1(), segs[s].Y1(), 300, 7777);
    if (inside) b.SetStr(17, 32, "inc\\" + b.Member());
  }
  // Beams across the walls are cut at them, their sides first.
  const std::vector<BeamPart> firstParts = CutBeams(
      w, beams, segs, lines,
      [](const CfBeamIndexRec& b) { return !CfHas(b.Member(), "exc\\") && !CfHas(b.Member(), "inc\\"); },
      [](const CfSegRec& s) { return BeamKind(s) < 9000; }, [](const CfLineRec&) { return true; }, false);
  RebuildBeams(beams, segs, firstParts, NotExcluded, false, e.RoomBeamIndex, e.RoomBeamSegs);
  // Then the cut edges of the parts, at walls other than columns.
  const std::vector<BeamPart> secondParts = CutBeams(
      w, e.RoomBeamIndex, e.RoomBeamSegs, lines,
      [](const CfBeamIndexRec& b) { return !CfHas(b.Member(), "\\"); },
      [](const CfSegRec& s) { return BeamKind(s) > 9000; },
      [](const CfLineRec& l) { return !CfHas(l.KindName(), "柱"); }, true);
  RebuildBeams(e.RoomBeamIndex, e.RoomBeamSegs, secondParts, [](const CfBeamIndexRec&) { return true; }, true, beams,
               segs);
  // Beams with any corner outside the room's lines are dropped.
  std::vector<GeoPoint> pts;
  for (const auto& l : lines) pts.push_back({l.X1(), l.Y1()});
  FillPointBuffer(w, pts);
  for (auto& b : beams) {
    const auto [first, end] = BeamRun(b, segs);
    for (size_t s = first; s < end; ++s)
      if (!FindNearPoint(w, segs[s].X1(), segs[s].Y1(), 300, 7777)) {
        b.SetStr(12, 4, "out");
        break;
      }
  }
  RebuildBeams(beams, segs, {}, [](const CfBeamIndexRec& b) { return b.Code() != "out"; }, false, e.RoomBeamIndex,
               e.RoomBeamSegs);
  // Widths: across the first side to the next side of kind 0.
  for (auto& b : e.RoomBeamIndex) {
    const auto [first, end] = BeamRun(b, e.RoomBeamSegs);
    size_t s = first;
    while (s < end && BeamKind(e.RoomBeamSegs[s]) != 0) ++s;
    if (s == end) continue;
    const CfSegRec& S = e.RoomBeamSegs[s];
    const float mx = (S.X1() + S.X2()) / 2, my = (S.Y1() + S.Y2()) / 2;
    OffsetSegment(w, S.X1(), S.Y1(), S.X2(), S.Y2(), mx, my);
    for (size_t t = s + 1; t < end; ++t) {
      GeoPoint p;
      if (BeamKind(e.RoomBeamSegs[t]) == 0 && IntersectSegments(w.WorkLine, GeoOf(e.RoomBeamSegs[t]), p)) {
        b.SetF32(8, BeamGap(p.x, p.y, mx, my));
        break;
      }
    }
  }
  // The entries and their frame lines.
  const float storey = CurrentStoreyHeight();
  const float gap = storey - e.Room.room.F32(132);
  auto& entries = e.Room.beams;
  auto& frames = e.Room.frames;
  entries.clear();
  frames.clear();
  for (size_t i = 0; i < e.RoomBeamIndex.size(); ++i) {
    const CfBeamIndexRec& b = e.RoomBeamIndex[i];
    const float depth = DepthOf(b.Member());
    CfNamedEntryRec entry;
    entry.SetI32(0, static_cast<int32_t>(frames.size()));
    entry.SetF32(8, static_cast<float>(i));
    entry.SetText(std::string(depth > gap ? "+" : "-") + FormatFix3(b.F32(8)) + "*" + FormatFix3(depth));
    const auto [first, end] = BeamRun(b, e.RoomBeamSegs);
    for (size_t s = first; s < end; ++s) {
      const CfSegRec& g = e.RoomBeamSegs[s];
      const bool side = BeamKind(g) < 9000;
      CfLineRec l;
      l.SetI32(12, BeamKind(g));
      l.b[24] = side ? 1 : 0;
      l.SetEnds(g.X1(), g.Y1(), g.X2(), g.Y2());
      l.SetStr(73, 20, b.Member());
      l.SetF32(96, b.F32(8));
      l.SetF32(100, side ? RoomEdgeLength(l) : 0.0f);
      l.b[72] = side && BeamFrameLineIsFree(w, l, lines) ? 1 : 0;
      frames.push_back(l);
    }
    entry.SetI32(4, static_cast<int32_t>(frames.size()));
    entries.push_back(entry);
  }
  // Walls under a beam hanging below the ceiling end at its bottom.
  const CfScheduleLink link = FindLinkedScheduleRoom(d, e.Room.room);
  const float flsl = link.room ? link.room->F32(112) : 0.0f;
  for (const auto& entry : entries) {
    const std::string text = entry.Text();
    if (!CfHas(text, "+")) continue;
    const float h = storey - NumberOrZero(text.substr(text.find('*') + 1)) - flsl;
    for (int32_t f = std::max(entry.I32(0), 0); f < entry.I32(4) && static_cast<size_t>(f) < frames.size(); ++f) {
      const CfLineRec& bl = frames[static_cast<size_t>(f)];
      if (bl.b[24] != 1 || bl.b[72] != 0) continue;
      const float mx = (bl.X1() + bl.X2()) / 2, my = (bl.Y1() + bl.Y2()) / 2;
      for (auto& l : lines) {
        if (CfHas(l.KindName(), "柱")) continue;
        OffsetSegment(w, bl.X1(), bl.Y1(), bl.X2(), bl.Y2(), mx, my);
        GeoPoint p;
        if (IntersectSegments(w.WorkLine, GeoSeg{l.X1(), l.Y1(), l.X2(), l.Y2()}, p) && BeamGap(p.x, p.y, mx, my) < 0.001f) {
          l.SetF32(104, h);
          l.SetI32(136, f + 1);
          break;
        }
      }
    }
  }
  // Lines under a beam note its depth.
  for (size_t i = 0; i < entries.size(); ++i) {
    const CfBeamIndexRec& b = e.RoomBeamIndex[i];
    if (CfHas(b.Member(), "exc-")) continue;
    const auto [first, end] = BeamRun(b, e.RoomBeamSegs);
    std::vector<GeoPoint> outline;
    for (size_t s = first; s < end; ++s) outline.push_back({e.RoomBeamSegs[s].X1(), e.RoomBeamSegs[s].Y1()});
    FillPointBuffer(w, outline);
    const auto depthMm = static_cast<int32_t>(std::lround(DepthOf(b.Member()) * 1000));
    for (auto& l : lines)
      if (!CfHas(l.KindName(), "柱") && FindNearPoint(w, (l.X1() + l.X2()) / 2, (l.Y1() + l.Y2()) / 2, 300, 7777))
        l.SetI32(152, depthMm);
  }
  // On the insulation tab, beams along a wall keep their bottoms apart.
  constexpr int kInsulationPage = 5;
  if (e.BeamBottomInsulation && e.Page1 == kInsulationPage) {
    for (const auto& l : lines) {
      if (CfHas(l.KindName(), "柱") || CfHas(l.KindName(), "Dmy")) continue;
      const float mx = (l.X1() + l.X2()) / 2, my = (l.Y1() + l.Y2()) / 2;
      bool done = false;
      for (auto& entry : entries) {
        if (done) break;
        if (CfHas(entry.Text(), "\\")) continue;
        for (int32_t f = std::max(entry.I32(0), 0); f < entry.I32(4) && static_cast<size_t>(f) < frames.size(); ++f) {
          const CfLineRec& bl = frames[static_cast<size_t>(f)];
          if (bl.b[24] != 1) continue;
          OffsetSegment(w, l.X1(), l.Y1(), l.X2(), l.Y2(), mx, my);
          GeoPoint p;
          if (!IntersectSegments(w.WorkLine, GeoSeg{bl.X1(), bl.Y1(), bl.X2(), bl.Y2()}, p)) continue;
          const std::string name = bl.KindName();
          const auto open = name.find('['), star = name.find('*');
          const float width =
              open != std::string::npos && star != std::string::npos && star > open
                  ? NumberOrZero(name.substr(open + 1, star - open - 1)) / 1000.0f
                  : 0.0f;
          if (BeamGap(p.x, p.y, mx, my) >= width) continue;
          entry.SetText("\\" + entry.Text());
          done = true;
          break;
        }
      }
    }
  }
  e.RoomBeamsUnsplit = entries;
  e.RoomBeamFramesUnsplit = frames;
  e.CfCalcBeamIndex = keptIndex;
  e.CfCalcBeamSegs = keptSegs;
}

}  // namespace vorb
