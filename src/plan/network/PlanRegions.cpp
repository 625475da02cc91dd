/*
 * Cuts a closed perimeter with a closed chain of cut lines and walks the resulting pieces into
 * closed regions, all through the lists of one RegionWork. SplitOutlineByLines finds every
 * crossing, orders the crossings along each chain and splits both chains at them. The builders
 * then load the starts of the cut pieces into CpxWorkOutline and test points against that polygon
 * to choose the perimeter pieces they keep. Pieces are flagged in Mark as they are used, so each
 * walk starts from a piece no earlier walk took, and kBound caps every loop so that a walk that
 * never closes still ends.
 */
#include "plan/network/PlanRegions.h"

#include <cmath>
#include <cstddef>

#include "common/OutlineKernel.h"
#include "common/PlaneGeometry.h"

namespace vorb {

namespace {

// Cap on the passes of every loop in this file.
constexpr int32_t kBound = 10000;
// Points closer than this in both X and Y count as the same point.
constexpr float kSame = 0.001f;

bool Near(float ax, float ay, float bx, float by) {
  return std::fabs(ax - bx) < kSame && std::fabs(ay - by) < kSame;
}

size_t Next(size_t k, size_t n) { return k + 1 < n ? k + 1 : 0; }
size_t Prev(size_t k, size_t n) { return k > 0 ? k - 1 : n - 1; }

// The cut polygon: the starts of the cut pieces in order.
void LoadCutPolygon(const std::vector<RegionSeg>& cut) {
  CpxWorkOutline.Resize(static_cast<int32_t>(cut.size()));
  for (size_t k = 0; k < cut.size(); ++k) {
    CpxWorkOutline.X[k] = cut[k].X1;
    CpxWorkOutline.Y[k] = cut[k].Y1;
  }
}

// A point on a vertex or an edge counts as inside; the mode is reset to normal afterwards so later
// tests are not affected.
bool InsideCut(float x, float y) {
  IntersectMode = kIntersectWithEnds;
  const bool in = PointInOutline(x, y, 300.0f);
  IntersectMode = kIntersectNormal;
  return in;
}

// The crossings in order along one of the two chains: by the segment's
// position (Index or Code) and, on one segment, by the distance from its
// start (X2 or Y2); equal distances keep their first order. The crossings'
// marks are 0 again afterwards.
std::vector<RegionSeg> OrderCrossings(std::vector<RegionSeg>& xs, bool alongCut) {
  auto seg = [alongCut](const RegionSeg& c) { return alongCut ? c.Code : c.Index; };
  auto dist = [alongCut](const RegionSeg& c) { return alongCut ? c.Y2 : c.X2; };
  std::vector<RegionSeg> out;
  // A selection pass: each round takes the first unmarked crossing, replaced by any later one on
  // the same segment that lies nearer its start. Crossings on one segment come out nearest first
  // (distances 3 then 1 on segment 2 give 1, 3). The order between segments follows first
  // appearance, which the per-segment loops of SplitOutlineByLines do not depend on.
  for (int32_t rep = 0; rep < kBound; ++rep) {
    size_t pick = xs.size();
    for (size_t k = 0; k < xs.size(); ++k) {
      if (xs[k].Mark == -1) continue;
      if (pick == xs.size()) {
        pick = k;
      } else if (seg(xs[k]) == seg(xs[pick]) && dist(xs[k]) < dist(xs[pick])) {
        pick = k;
      }
    }
    if (pick == xs.size()) break;
    out.push_back(xs[pick]);
    xs[pick].Mark = -1;
  }
  // The marks are reset so that the same list can be ordered again along the other chain.
  for (RegionSeg& c : xs) c.Mark = 0;
  return out;
}

// Marks the ordered crossings lying on the start of a segment of the chain.
void DropCrossingsAtStarts(std::vector<RegionSeg>& ordered, const std::vector<RegionSeg>& chain) {
  // A crossing on a vertex of the chain would give a zero-length piece, so it is excluded.
  for (RegionSeg& c : ordered)
    for (const RegionSeg& s : chain)
      if (Near(c.X1, c.Y1, s.X1, s.Y1)) {
        c.Mark = -1;
        break;
      }
}

double Distance(float ax, float ay, float bx, float by) {
  return std::hypot(static_cast<double>(bx) - ax, static_cast<double>(by) - ay);
}

}  // namespace

void Chain(std::vector<RegionSeg>& pieces) {
  for (size_t k = 0; k < pieces.size(); ++k) {
    const RegionSeg& nx = pieces[Next(k, pieces.size())];
    pieces[k].X2 = nx.X1;
    pieces[k].Y2 = nx.Y1;
  }
}

std::vector<RegionSeg> ClosedChain(const std::vector<GeoPoint>& pts) {
  std::vector<RegionSeg> out(pts.size());
  for (size_t k = 0; k < pts.size(); ++k) {
    const GeoPoint a = pts[k], b = pts[Next(k, pts.size())];
    out[k].X1 = a.x;
    out[k].Y1 = a.y;
    out[k].X2 = b.x;
    out[k].Y2 = b.y;
    out[k].Index = static_cast<int32_t>(k);
  }
  return out;
}

void SplitOutlineByLines(RegionWork& w) {
  const std::vector<RegionSeg>& per = w.PerimeterSegments;
  const std::vector<RegionSeg>& cut = w.CutSegments;
  std::vector<RegionSeg>& xs = w.MeasureSegments;
  xs.clear();
  for (size_t i = 0; i < per.size(); ++i)
    for (size_t j = 0; j < cut.size(); ++j) {
      const GeoSeg a{per[i].X1, per[i].Y1, per[i].X2, per[i].Y2};
      const GeoSeg b{cut[j].X1, cut[j].Y1, cut[j].X2, cut[j].Y2};
      GeoPoint p;
      if (!IntersectSegments(a, b, p)) continue;
      RegionSeg c;
      c.Index = static_cast<int32_t>(i);
      c.Code = static_cast<int32_t>(j);
      c.X1 = p.x;
      c.Y1 = p.y;
      // X2 and Y2 hold distances here, not an end point, and are used only to order the crossings
      // along each chain.
      c.X2 = static_cast<float>(Distance(a.x1, a.y1, p.x, p.y));
      c.Y2 = static_cast<float>(Distance(b.x1, b.y1, p.x, p.y));
      xs.push_back(c);
    }

  std::vector<RegionSeg>& ordered = w.TraceSegments;
  ordered = OrderCrossings(xs, false);
  DropCrossingsAtStarts(ordered, per);
  std::vector<RegionSeg> walls;
  // Each perimeter segment is followed by one piece per crossing on it, nearest first; a piece
  // takes the segment's fields and starts at the crossing, and its 9999 end is replaced by Chain.
  for (size_t i = 0; i < per.size(); ++i) {
    RegionSeg s = per[i];
    s.Mark = 0;
    walls.push_back(s);
    for (const RegionSeg& c : ordered) {
      if (c.Mark == -1 || c.Index != static_cast<int32_t>(i)) continue;
      RegionSeg piece = per[i];
      piece.Mark = 0;
      piece.X1 = c.X1;
      piece.Y1 = c.Y1;
      piece.X2 = piece.Y2 = 9999.0f;
      walls.push_back(piece);
    }
  }

  ordered = OrderCrossings(xs, true);
  DropCrossingsAtStarts(ordered, cut);
  std::vector<RegionSeg>& cuts = w.RegionSegments;
  cuts.clear();
  // Cut pieces keep only coordinates; their other fields stay zero.
  for (size_t j = 0; j < cut.size(); ++j) {
    RegionSeg s;
    s.X1 = cut[j].X1;
    s.Y1 = cut[j].Y1;
    s.X2 = cut[j].X2;
    s.Y2 = cut[j].Y2;
    cuts.push_back(s);
    for (const RegionSeg& c : ordered) {
      if (c.Mark == -1 || c.Code != static_cast<int32_t>(j)) continue;
      RegionSeg piece;
      piece.X1 = c.X1;
      piece.Y1 = c.Y1;
      cuts.push_back(piece);
    }
  }

  // Chaining sets every end to the next piece's start, so each original segment now stops at its
  // first crossing.
  Chain(walls);
  Chain(cuts);
  w.WallSegments.clear();
  // Pieces that chain to zero length, such as two crossings at one point, are dropped.
  for (const RegionSeg& s : walls)
    if (!Near(s.X1, s.Y1, s.X2, s.Y2)) w.WallSegments.push_back(s);
}

void CollectOutsidePieces(RegionWork& w) {
  LoadCutPolygon(w.RegionSegments);
  w.RegionRows.clear();
  w.CrossSegments.clear();
  const std::vector<RegionSeg>& ws = w.WallSegments;
  for (size_t k = 0; k < ws.size(); ++k) {
    const RegionSeg& nx = ws[Next(k, ws.size())];
    // A piece is judged by the middle of its start and the next piece's start; a middle inside or
    // on the cut polygon skips the piece.
    if (InsideCut((ws[k].X1 + nx.X1) / 2, (ws[k].Y1 + nx.Y1) / 2)) continue;
    RegionSeg e = ws[k];
    e.X2 = nx.X1;
    e.Y2 = nx.Y1;
    w.CrossSegments.push_back(e);
  }
  // The kept pieces form one row, whether or not they close.
  w.RegionRows.push_back({0, static_cast<int32_t>(w.CrossSegments.size())});
}

void BuildRegionsFromPieces(RegionWork& w) {
  w.RegionRows.clear();
  w.ScratchLines.clear();
  w.CrossSegments.clear();
  LoadCutPolygon(w.RegionSegments);
  std::vector<RegionSeg>& ws = w.WallSegments;
  const std::vector<RegionSeg>& cs = w.RegionSegments;
  const size_t nw = ws.size(), nc = cs.size();
  int32_t region = 0;
  for (int32_t rep = 0; rep < kBound; ++rep) {
    std::vector<RegionSeg>& chain = w.TraceSegments;
    chain.clear();
    // A walk starts at the first untaken perimeter piece whose start lies outside the cut polygon;
    // when none is left the search ends.
    size_t first = nw;
    for (size_t k = 0; k < nw; ++k)
      if (ws[k].Mark != -1 && !InsideCut(ws[k].X1, ws[k].Y1)) {
        first = k;
        break;
      }
    if (first == nw) break;
    ws[first].Mark = -1;
    const float sx = ws[first].X1, sy = ws[first].Y1;
    auto point = [&chain](float x, float y, int32_t index) {
      RegionSeg p;
      p.X1 = x;
      p.Y1 = y;
      p.Index = index;
      chain.push_back(p);
    };
    point(sx, sy, ws[first].Index);
    bool onPerimeter = true;
    // The walk begins at the end of the start piece, which is the next piece's start.
    size_t cur = Next(first, nw);
    int32_t lastIndex = ws[cur].Index;
    float cx = ws[cur].X1, cy = ws[cur].Y1;
    bool closed = false;
    for (int32_t step = 0; step < kBound; ++step) {
      // At each point the walk switches chains when the other chain has a piece starting there;
      // back on the perimeter, lastIndex takes that piece's index.
      if (onPerimeter) {
        for (size_t k = 0; k < nc; ++k)
          if (Near(cs[k].X1, cs[k].Y1, cx, cy)) {
            onPerimeter = false;
            cur = k;
            break;
          }
      } else {
        for (size_t k = 0; k < nw; ++k)
          if (Near(ws[k].X1, ws[k].Y1, cx, cy)) {
            onPerimeter = true;
            cur = k;
            lastIndex = ws[k].Index;
            break;
          }
      }
      // Reaching the start point again closes the region before that point is added a second time.
      if (Near(cx, cy, sx, sy)) {
        closed = true;
        break;
      }
      point(cx, cy, lastIndex);
      // Perimeter pieces are walked forwards and marked; cut pieces are walked backwards through
      // the previous piece's start and are never marked, so one cut piece can bound several
      // regions.
      if (onPerimeter) {
        ws[cur].Mark = -1;
        cur = Next(cur, nw);
        ws[cur].Mark = -1;
        lastIndex = ws[cur].Index;
        cx = ws[cur].X1;
        cy = ws[cur].Y1;
      } else {
        cur = Prev(cur, nc);
        cx = cs[cur].X1;
        cy = cs[cur].Y1;
      }
    }
    // A walk that does not close within kBound steps adds nothing; its start piece stays marked,
    // so the next pass starts somewhere else.
    if (!closed) continue;
    CpxListRow row{static_cast<int32_t>(w.CrossSegments.size()), 0};
    for (size_t k = 0; k < chain.size(); ++k) {
      const RegionSeg& a = chain[k];
      const RegionSeg& b = chain[Next(k, chain.size())];
      RegionSeg e;
      e.Index = a.Index;
      e.X1 = a.X1;
      e.Y1 = a.Y1;
      e.X2 = b.X1;
      e.Y2 = b.Y1;
      w.CrossSegments.push_back(e);
      CpxRoomLine line;
      // Each edge carries the perimeter index last walked before its start and the region's
      // number, counted over closed regions only.
      line.Back = a.Index;
      line.Aux = region;
      line.X1 = a.X1;
      line.Y1 = a.Y1;
      line.X2 = b.X1;
      line.Y2 = b.Y1;
      w.ScratchLines.push_back(line);
    }
    row.Index = static_cast<int32_t>(w.CrossSegments.size());
    w.RegionRows.push_back(row);
    ++region;
  }
}

void BuildBandRegions(RegionWork& w) {
  LoadCutPolygon(w.RegionSegments);
  std::vector<RegionSeg>& cs = w.RegionSegments;
  std::vector<RegionSeg>& ws = w.WallSegments;
  for (RegionSeg& s : cs) s.Mark = 0;
  // Both lists are chained again so that every end meets the next start.
  Chain(cs);
  Chain(ws);
  for (RegionSeg& s : ws) {
    s.Mark = 0;
    // Perimeter pieces with both ends inside or on the cut polygon are left out.
    if (InsideCut(s.X1, s.Y1) && InsideCut(s.X2, s.Y2)) s.Mark = -1;
  }
  w.AutoRoomRows.clear();
  w.InputSegments.clear();
  auto edge = [&w](float x1, float y1, float x2, float y2, const RegionSeg& from) {
    RegionSeg e = from;
    e.Mark = 0;
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    w.InputSegments.push_back(e);
  };
  for (int32_t rep = 0; rep < kBound; ++rep) {
    size_t first = ws.size();
    for (size_t k = 0; k < ws.size(); ++k)
      if (ws[k].Mark != -1) {
        first = k;
        break;
      }
    if (first == ws.size()) break;
    ws[first].Mark = -1;
    const float sx = ws[first].X1, sy = ws[first].Y1;
    float cx = ws[first].X2, cy = ws[first].Y2;
    CpxListRow row{static_cast<int32_t>(w.InputSegments.size()), 0};
    edge(ws[first].X1, ws[first].Y1, ws[first].X2, ws[first].Y2, ws[first]);
    for (int32_t step = 0; step < kBound; ++step) {
      bool found = false;
      // An untaken perimeter piece starting at the current point comes first; otherwise a cut
      // piece ending there is followed backwards, its X2, Y2 first.
      for (RegionSeg& s : ws)
        if (s.Mark != -1 && Near(s.X1, s.Y1, cx, cy)) {
          s.Mark = -1;
          edge(s.X1, s.Y1, s.X2, s.Y2, s);
          cx = s.X2;
          cy = s.Y2;
          found = true;
          break;
        }
      if (!found)
        for (const RegionSeg& s : cs)
          if (Near(s.X2, s.Y2, cx, cy)) {
            edge(s.X2, s.Y2, s.X1, s.Y1, s);
            cx = s.X1;
            cy = s.Y1;
            found = true;
            break;
          }
      // When nothing continues the walk, the last edge is repeated and the point stays put. The
      // band closes only if that point is already its start; otherwise the steps run out and no
      // row is added, though the band's edges stay in InputSegments.
      if (!found) {
        const RegionSeg last = w.InputSegments.back();
        w.InputSegments.push_back(last);
      }
      if (Near(cx, cy, sx, sy)) {
        row.Index = static_cast<int32_t>(w.InputSegments.size());
        w.AutoRoomRows.push_back(row);
        break;
      }
    }
  }
}

}  // namespace vorb
