/*
 * Builds the open room's outline from one line type's core lines. Field 4 of each core line marks
 * lines of that name and field 0 marks lines already chained. The start line is chosen, then
 * matching ends are chained into WorkFrameEdges, and each chain edge becomes a room line. Both
 * marks are cleared on every core line before the openings are collected and the room is
 * recalculated, so no mark outlives the call.
 */
#include "takeoff/location/CfLineTypeRoom.h"

#include <cmath>

#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/location/CfRoomOpenings.h"
#include "takeoff/location/CfRoomWallLines.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

namespace {

// Two ends join when both coordinates differ by less than this, so exact equality is not needed.
constexpr float kJoin = 0.001f;
// Caps the chain at 10000 steps. Each step also needs an unused marked line, so the chain can
// never be longer than the marked lines.
constexpr int kMaxChain = 10000;
constexpr size_t kLineTab = 12;

bool Near(float ax, float ay, float bx, float by) { return std::fabs(ax - bx) < kJoin && std::fabs(ay - by) < kJoin; }

}  // namespace

size_t BuildRoomFromLineType(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, const std::string& lineType) {
  auto& cores = e.CfCurCoreLines;
  for (CfCoreLineRec& c : cores) {
    c.SetI32(0, 0);
    c.SetI32(4, c.Name() == lineType ? 1 : 0);
  }
  // A line whose X ends are 0.1 or less apart counts as upright and cannot start the chain. Among
  // the rest the smallest Y1 wins, the first one on a tie, and a line with Y1 of 9999 or more is
  // never taken.
  int start = -1;
  float lowest = 9999.0f;
  for (size_t i = 0; i < cores.size(); ++i) {
    const CfCoreLineRec& c = cores[i];
    if (c.I32(4) != 1 || std::fabs(c.X2() - c.X1()) <= 0.1f) continue;
    if (c.Y1() < lowest) {
      lowest = c.Y1();
      start = static_cast<int>(i);
    }
  }

  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  w.WorkFrameEdges.clear();
  if (start >= 0) {
    CfCoreLineRec& first = cores[static_cast<size_t>(start)];
    first.SetI32(0, -1);
    CfSegRec edge;
    // The first edge runs toward larger X, which fixes the direction of the whole chain.
    if (first.X1() <= first.X2())
      edge.Set(first.X1(), first.Y1(), first.X2(), first.Y2());
    else
      edge.Set(first.X2(), first.Y2(), first.X1(), first.Y1());
    // The edge value keeps the core line index, so the name and height can be read back when the
    // room lines are made.
    edge.SetValue(start);
    w.WorkFrameEdges.push_back(edge);
    const float sx = edge.X1(), sy = edge.Y1();
    for (int step = 0; step < kMaxChain; ++step) {
      const CfSegRec& last = w.WorkFrameEdges.back();
      const float ex = last.X2(), ey = last.Y2();
      bool found = false;
      for (size_t i = 0; i < cores.size() && !found; ++i) {
        CfCoreLineRec& c = cores[i];
        if (c.I32(4) != 1 || c.I32(0) == -1) continue;
        CfSegRec next;
        if (Near(c.X1(), c.Y1(), ex, ey))
          next.Set(c.X1(), c.Y1(), c.X2(), c.Y2());
        else if (Near(c.X2(), c.Y2(), ex, ey))
          next.Set(c.X2(), c.Y2(), c.X1(), c.Y1());
        else
          continue;
        // The -1 mark keeps a line from being chained twice, which also stops the chain from
        // turning back into the line just added.
        c.SetI32(0, -1);
        next.SetValue(static_cast<int32_t>(i));
        w.WorkFrameEdges.push_back(next);
        found = true;
      }
      // Stops at a gap, or when the last end is back within kJoin of the first edge's start.
      if (!found || Near(w.WorkFrameEdges.back().X2(), w.WorkFrameEdges.back().Y2(), sx, sy)) break;
    }

    // The room's outline is the chain alone.
    lines.clear();
    const float storey = CurrentStoreyHeight() - NumberOrZero(e.SlabText);
    for (const CfSegRec& edge : w.WorkFrameEdges) {
      const CfCoreLineRec& c = cores[static_cast<size_t>(edge.Value())];
      // Example: a core height of 2400 mm gives 2.4. A height under 1 mm takes the storey height
      // less the slab value instead.
      const float height = c.HeightMm() >= 1 ? static_cast<float>(c.HeightMm()) / 1000.0f : storey;
      CfLineRec l;
      l.SetI32(kLineTab, e.Page1);
      l.SetStr(73, 20, c.Name());
      l.SetEnds(edge.X1(), edge.Y1(), edge.X2(), edge.Y2());
      l.SetF32(kLineWallHeight, height);
      // Wall area is edge length times height, e.g. 5 × 2.4 = 12.
      l.SetF32(kLineWallArea, RoomEdgeLength(l) * height);
      lines.push_back(l);
    }
  }
  for (CfCoreLineRec& c : cores) {
    c.SetI32(0, 0);
    c.SetI32(4, 0);
  }
  CollectRoomWallOpenings(d, e, w);
  ResetRoomItemsAndRecalc(d, e, w);
  // With no start line the room keeps its old lines, the frame edges are left empty, and 0 is
  // returned.
  return start >= 0 ? w.WorkFrameEdges.size() : 0;
}

}  // namespace vorb
