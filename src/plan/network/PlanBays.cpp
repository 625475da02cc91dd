/*
 * Finds the bay bounded by four nodes around a point on the current floor and builds its face
 * region. PickBayAtPointer shoots four probes from the point. It puts the nearest crossed node in
 * each direction into PickListA and the crossings of consecutive nodes into the edit cells'
 * CrossingList. BuildFaceRegion reads both, so it must follow a successful pick. The region's grid
 * corners come from those crossings and its face corners from the member sides facing the point,
 * optionally offset; the face outline then replaces the floor's OutlineSegments.
 */
#include "plan/network/PlanBays.h"

#include <cstdlib>
#include <string>

#include "common/OutlineOffset.h"
#include "common/PlanHelpers.h"
#include "plan/network/PlanNetwork.h"
#include "plan/model/PlanOpsUtil.h"

namespace vorb {

using namespace planops;

namespace {

GeoSeg NodeSeg(const PlanFloor& fl, const CpxNode& n) {
  const GeoPoint s = PointPos(fl, n.StartPoint), e = PointPos(fl, n.EndPoint);
  return {s.x, s.y, e.x, e.y};
}

// The nodes of a member's run.
std::vector<size_t> RunNodes(const PlanFloor& fl, const CpxPlanObject& o) {
  std::vector<size_t> out;
  for (size_t n = 0; n < fl.Nodes.size(); ++n) {
    // Only the first node matching the member's Source line and first segment starts the run.
    // RunCount nodes follow it in order, cut at the end of the list; a negative count gives none.
    if (fl.Nodes[n].Line != o.Source || fl.Nodes[n].Segment != o.RunFirst) continue;
    for (size_t k = n; k < fl.Nodes.size() && k < n + static_cast<size_t>(std::max(o.RunCount, 0)); ++k) out.push_back(k);
    break;
  }
  return out;
}

}  // namespace

GeoPoint PlanPointAtPixel(float px, float py, float originX, float originY, float scale) {
  // Converts pixels to metres with y turned upward: at scale 0.5, a pixel 500 right of the origin
  // gives x = 500 / 500 = 1.
  return {(px - originX) / (scale * 1000), (originY - py) / (scale * 1000)};
}

void MarkNonBoundingNodes(PlanModel& m, const MemberPanelInput& panel) {
  PlanFloor& fl = m.Cur();
  for (CpxNode& n : fl.Nodes) n.Flag = 0;
  for (const CpxPlanObject& o : fl.PlanObjects) {
    // Flag 1 keeps a node out of the probes. This applies to nodes of girders whose name starts
    // with b or B unless Check2 is set, and to nodes of walls unless Check9 is set.
    const bool beam = o.Kind == 2 && !o.Name.empty() && (o.Name[0] == 'b' || o.Name[0] == 'B') && !panel.Check2;
    const bool wall = o.Kind == 5 && !panel.Check9;
    if (!beam && !wall) continue;
    for (size_t n : RunNodes(fl, o)) fl.Nodes[n].Flag = 1;
  }
}

bool PickBayAtPointer(PlanModel& m, const MemberPanelInput& panel, float x, float y) {
  PlanFloor& fl = m.Cur();
  PlanEditCells& c = m.Edit;
  m.PickListA.clear();
  std::vector<CpxWorkSeg> corners;
  MarkNonBoundingNodes(m, panel);
  const GeoPoint p{x, y};
  // Probes of length 10 run downward, rightward, upward and leftward; their order fixes the order
  // of PickListA and of the corners.
  const GeoSeg probes[4] = {{x, y, x, y - 10}, {x, y, x + 10, y}, {x, y, x, y + 10}, {x, y, x - 10, y}};
  for (int dir = 0; dir < 4; ++dir) {
    int best = -1;
    double bestD = 0;
    for (size_t n = 0; n < fl.Nodes.size(); ++n) {
      // Nodes flagged 2 by an earlier probe are skipped too, so one node cannot bound the bay on
      // two sides.
      if (fl.Nodes[n].Flag >= 1) continue;
      GeoPoint q;
      if (!Cross(probes[dir], NodeSeg(fl, fl.Nodes[n]), q)) continue;
      fl.Nodes[n].Flag = 2;
      const double d = Dist(p, q);
      if (best < 0 || d < bestD) {
        best = static_cast<int>(n);
        bestD = d;
      }
    }
    if (best < 0) continue;
    fl.Nodes[static_cast<size_t>(best)].Flag = 3;
    m.PickListA.push_back({dir, best});
  }
  // A bay needs a node in all four directions.
  if (m.PickListA.size() != 4) return false;
  std::string key;
  // The key names the four nodes in probe order, e.g. "12_7_30_4_".
  for (const CpxListRow& r : m.PickListA) key += std::to_string(r.Index) + "_";
  for (size_t k = 0; k < 4; ++k) {
    const GeoSeg a = Lengthened(NodeSeg(fl, fl.Nodes[static_cast<size_t>(m.PickListA[k].Index)]), 10.0f);
    const GeoSeg b = Lengthened(NodeSeg(fl, fl.Nodes[static_cast<size_t>(m.PickListA[(k + 1) % 4].Index)]), 10.0f);
    GeoPoint q;
    // Consecutive bounding nodes meet at a corner; a parallel pair gives no crossing and so fewer
    // than four corners.
    if (!Cross(a, b, q)) continue;
    CpxWorkSeg row;
    row.Code = m.PickListA[k].Index;
    row.X = q.x;
    row.Y = q.y;
    corners.push_back(row);
  }
  c.CrossingList = corners;
  // CrossingList is kept even when no new bay is reported. The result is true only for four
  // corners of a bay other than the one last reported, so moving within the same bay returns
  // false.
  if (corners.size() != 4 || key == c.BayKey) return false;
  c.CrossingSortList = corners;
  c.BayKey = key;
  return true;
}

int32_t BuildFaceRegion(PlanModel& m, const MemberPanelInput& panel, float x, float y) {
  PlanFloor& fl = m.Cur();
  PlanEditCells& c = m.Edit;
  PlanFaceRegions& faces = fl.Faces;
  FaceRegion region;
  for (const CpxListRow& r : m.PickListA) region.Name += std::to_string(r.Index) + "_";
  region.GridFirst = static_cast<int32_t>(faces.GridVertices.size());
  const std::vector<CpxWorkSeg> corners = c.CrossingList;
  // Each grid vertex carries the node that began the corner's pair.
  for (const CpxWorkSeg& k : corners) faces.GridVertices.push_back({0, k.Code, k.X, k.Y});
  region.GridEnd = static_cast<int32_t>(faces.GridVertices.size());

  // The side of each bounding member nearest the point.
  std::vector<GeoSeg> sides;
  std::vector<int32_t> sideNodes;
  const GeoPoint p{x, y};
  for (const CpxListRow& r : m.PickListA) {
    if (!ValidIndex(r.Index, fl.Nodes.size())) continue;
    const CpxNode& node = fl.Nodes[static_cast<size_t>(r.Index)];
    const GeoSeg nodeLine = Lengthened(NodeSeg(fl, node), 10.0f);
    for (const CpxPlanObject& o : fl.PlanObjects) {
      // Sides come from girders, and from walls when Check9 is set, whose node run contains this
      // bounding node; several members on one node each add a side.
      if (!(o.Kind == 2 || (o.Kind == 5 && panel.Check9))) continue;
      const auto run = RunNodes(fl, o);
      if (std::find(run.begin(), run.end(), static_cast<size_t>(r.Index)) == run.end()) continue;
      const auto pts = OutlinePoints(fl, o);
      int best = -1;
      double bestD = 0;
      for (size_t k = 0; k < pts.size(); ++k) {
        const GeoSeg e = Edge(pts, k);
        GeoPoint q;
        // Edges that cross the node line are the member's end sides; only the sides along the line
        // are kept.
        if (Cross(e, nodeLine, q)) continue;
        const GeoSeg el = Lengthened(e, 10.0f);
        // The foot of the perpendicular from the point measures each long side's distance; the
        // nearest side is the one facing the bay.
        MakePerpendicularLine(el.x1, el.y1, el.x2, el.y2, x, y);
        if (!Cross(CpxWorkLine, el, q)) continue;
        const double d = Dist(p, q);
        if (best < 0 || d < bestD) {
          best = static_cast<int>(k);
          bestD = d;
        }
      }
      if (best < 0) continue;
      sides.push_back(Lengthened(Edge(pts, static_cast<size_t>(best)), 10.0f));
      sideNodes.push_back(r.Index);
    }
  }
  region.FaceFirst = static_cast<int32_t>(faces.FaceVertices.size());
  // With three or more sides, the face corners are the crossings of consecutive sides, tagged with
  // the earlier side's node; otherwise the face falls back to the grid corners.
  if (sides.size() > 2) {
    for (size_t k = 0; k < sides.size(); ++k) {
      GeoPoint q;
      if (Cross(sides[k], sides[(k + 1) % sides.size()], q)) faces.FaceVertices.push_back({0, sideNodes[k], q.x, q.y});
    }
  } else {
    for (const CpxWorkSeg& k : corners) faces.FaceVertices.push_back({0, k.Code, k.X, k.Y});
  }
  region.FaceEnd = static_cast<int32_t>(faces.FaceVertices.size());

  std::vector<OutlineSegRec> segs;
  const size_t a = static_cast<size_t>(region.FaceFirst), z = static_cast<size_t>(region.FaceEnd);
  for (size_t v = a; v < z; ++v) {
    const FaceVertex& s = faces.FaceVertices[v];
    // The last face vertex joins back to the first to close the outline.
    const FaceVertex& e = faces.FaceVertices[v + 1 < z ? v + 1 : a];
    OutlineSegRec r;
    r.X1 = s.X;
    r.Y1 = s.Y;
    r.X2 = e.X;
    r.Y2 = e.Y;
    segs.push_back(r);
  }
  if (!panel.Edit5.empty() && panel.Edit5 != "-" && !segs.empty()) {
    // Edit5 is read as a number and divided by 1000, e.g. "50" offsets by 0.05; the face vertices
    // then take the offset segments' start points.
    OffsetClosedOutline(segs, static_cast<float>(std::atof(panel.Edit5.c_str()) / 1000.0));
    for (size_t v = a; v < z; ++v) {
      faces.FaceVertices[v].X = segs[v - a].X1;
      faces.FaceVertices[v].Y = segs[v - a].Y1;
    }
  }
  // The floor's outline segments are replaced by the face outline, offset or not; with no face
  // vertices they are left empty.
  fl.OutlineSegments.Bytes.clear();
  for (const OutlineSegRec& r : segs) {
    const auto bytes = EncodeRecord(r);
    fl.OutlineSegments.Bytes.insert(fl.OutlineSegments.Bytes.end(), bytes.begin(), bytes.end());
  }
  faces.Regions.push_back(region);
  ClearAllObjectFlags(m);
  for (CpxNode& n : fl.Nodes) n.Flag = 0;
  // The index of the region just appended.
  return static_cast<int32_t>(faces.Regions.size()) - 1;
}

void OffsetFloorOutline(PlanModel& m, float d) {
  WholeRecords& w = m.Cur().OutlineSegments;
  std::vector<OutlineSegRec> segs;
  for (size_t k = 0; k < w.Count(); ++k)
    segs.push_back(DecodeRecord<OutlineSegRec>(std::span<const uint8_t>(w.Bytes.data() + k * w.Size, w.Size)));
  // The offset segments are encoded back in the same order, replacing the old bytes.
  OffsetClosedOutline(segs, d);
  w.Bytes.clear();
  for (const OutlineSegRec& r : segs) {
    const auto bytes = EncodeRecord(r);
    w.Bytes.insert(w.Bytes.end(), bytes.begin(), bytes.end());
  }
}

}  // namespace vorb
