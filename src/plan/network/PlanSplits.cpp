/*
 * Edits the current floor's network of points and nodes, and the members that lie on it.
 * DivideNodeEqually places evenly spaced points along a node and logs them in CrossingList.
 * SplitNodeAtPoints cuts the selected node at the points of CrossingSortList, inserting one node
 * per cut and shifting the members' node runs. It removes the members that began on a cut node and
 * queues copies of them, one per piece, in PendingObjects. CutMembersByNew rebuilds the whole
 * member and outline-vertex lists so that flagged new members and the members they cross share
 * vertices at each crossing.
 */
#include "plan/network/PlanSplits.h"

#include <algorithm>

#include "common/PlanHelpers.h"
#include "plan/network/PlanCrossings.h"
#include "plan/network/PlanLinks.h"
#include "plan/model/PlanOpsUtil.h"

namespace vorb {

using namespace planops;

void DivideNodeEqually(PlanModel& m, const GeoSeg& node, int32_t n) {
  PlanFloor& fl = m.Cur();
  const GeoPoint s{node.x1, node.y1}, e{node.x2, node.y2};
  // With n points the node is cut into n + 1 equal parts; e.g. a 6 m node with n = 2 gives step 2,
  // and points at 2 and 4 from the start.
  const float step = static_cast<float>(Dist(s, e) / (n + 1));
  // Cleared so the list holds only this division's points.
  m.Edit.CrossingList.clear();
  for (int32_t k = 1; k <= n; ++k) {
    ExtendSegment(s.x, s.y, e.x, e.y, 100.0f);  // the node's line
    // The circle about the start meets the node's line twice, once on each side of the start,
    // because the start lies on that line.
    IntersectCircleWorkLine(s.x, s.y, step * static_cast<float>(k));
    GeoPoint p1{CircleHits.x1, CircleHits.y1}, p2{CircleHits.x2, CircleHits.y2};
    // On a vertical or horizontal node the shared coordinate is forced to the node's own value,
    // removing drift below 0.005.
    if (std::fabs(s.x - e.x) < 0.005f) p1.x = p2.x = s.x;
    if (std::fabs(s.y - e.y) < 0.005f) p1.y = p2.y = s.y;
    // The hit nearer the end is the one on the node's side of the start.
    const GeoPoint p = Dist(p1, e) < Dist(p2, e) ? p1 : p2;
    CpxPoint pt;
    pt.Flag = 1;
    pt.X = p.x;
    pt.Y = p.y;
    fl.Points.push_back(pt);
    CpxWorkSeg row;
    row.Code = m.Edit.SelectedMember;
    // Packs key and item as key * 1000 + item; e.g. key 3 and item 12 give 3012.
    row.State = m.Edit.SelectedKey * 1000 + m.Edit.SelectedItem;
    row.X = p.x;
    row.Y = p.y;
    m.Edit.CrossingList.push_back(row);
  }
}

void SplitNodeAtPoints(PlanModel& m, const MemberPanelInput& panel) {
  PlanFloor& fl = m.Cur();
  // After each cut, at moves to the inserted far piece, so each later point cuts the piece that
  // holds the node's old end.
  int32_t at = m.Edit.SelectedMember;
  for (const CpxWorkSeg& d : m.Edit.CrossingSortList) {
    if (!ValidIndex(at, fl.Nodes.size())) break;
    CpxPoint p;
    // State is -1 only when Target is 1, and 0 otherwise.
    p.State = panel.Target == 0 ? 0 : panel.Target == 1 ? -1 : 0;
    p.X = d.X;
    p.Y = d.Y;
    fl.Points.push_back(p);
    const int32_t np = static_cast<int32_t>(fl.Points.size()) - 1;
    CpxNode& N = fl.Nodes[static_cast<size_t>(at)];
    // Flag 1 marks both halves as cut nodes, because M copies it; the member passes below look for
    // it.
    N.Flag = 1;
    // M is the far piece, from the new point to the old end; N keeps its start and now ends at the
    // point.
    CpxNode M = N;
    M.StartPoint = np;
    M.Segment = N.Segment + 1;
    N.EndPoint = np;
    // Later nodes of the same line are renumbered, keeping Segment in order along the line; e.g.
    // segments 0, 1, 2 cut at 1 become 0, 1, new 2, and 3.
    for (size_t k = static_cast<size_t>(at) + 1; k < fl.Nodes.size(); ++k)
      if (fl.Nodes[k].Line == M.Line) ++fl.Nodes[k].Segment;
    // The members of the line follow their nodes: a run beginning later
    // moves up, a run over the cut node (unless it begins there and is
    // taken apart below) holds one node more.
    for (CpxPlanObject& o : fl.PlanObjects) {
      if (o.Kind == 1 || o.Source != N.Line) continue;
      const bool taken = o.RunFirst == N.Segment && (panel.Target == 0 || (panel.Target == 1 && o.Kind == 5));
      // E.g. a cut at segment 2: a run beginning at 3 now begins at 4; a run with RunFirst 1 and
      // RunCount 3 grows to 4.
      if (o.RunFirst > N.Segment)
        ++o.RunFirst;
      else if (!taken && N.Segment < o.RunFirst + o.RunCount)
        ++o.RunCount;
    }
    fl.Nodes.insert(fl.Nodes.begin() + at + 1, M);
    ++at;
  }
  // Holds at most two member templates, which are copied once for each cut piece.
  std::vector<CpxPlanObject> saved;
  for (const CpxNode& node : fl.Nodes) {
    if (node.Flag != 1) continue;
    for (CpxPlanObject& o : fl.PlanObjects) {
      if (o.Kind == 1 || o.Source != node.Line || o.RunFirst != node.Segment) continue;
      const bool take = panel.Target == 0 || (panel.Target == 1 && o.Kind == 5);
      if (!take) continue;
      o.Flag = 1;
      // Only the first two matching members are kept as templates; every match is flagged for
      // removal.
      if (saved.size() < 2) saved.push_back(o);
    }
  }
  // The search restarts from the front after each removal instead of keeping an iterator across
  // RemovePlanObject; it is bounded at 10000 passes.
  for (int guard = 0; guard < 10000; ++guard) {
    auto it = std::find_if(fl.PlanObjects.begin(), fl.PlanObjects.end(), [](const CpxPlanObject& o) { return o.Flag == 1; });
    if (it == fl.PlanObjects.end()) break;
    RemovePlanObject(m, m.CurFloor, static_cast<int32_t>(it - fl.PlanObjects.begin()), panel.EntryIndex);
  }
  // Pending lists are emptied on every floor before this floor's copies are queued.
  for (int32_t f = 1; f <= m.FloorCount; ++f) m.Floor(f).PendingObjects.clear();
  // Each cut piece gets one copy of each template, whose run starts at the piece's segment and
  // whose links point at the piece's two points; e.g. two templates and three pieces queue six
  // members.
  for (CpxNode& node : fl.Nodes) {
    if (node.Flag != 1) continue;
    node.Flag = 0;
    for (const CpxPlanObject& s : saved) {
      CpxPlanObject c = s;
      c.Flag = 0;
      c.RunFirst = node.Segment;
      c.Links[kStartPoint] = NodePoint(node.StartPoint);
      c.Links[kEndPoint] = NodePoint(node.EndPoint);
      fl.PendingObjects.push_back(c);
    }
  }
}

void CutMembersByNew(PlanModel& m) {
  PlanFloor& fl = m.Cur();
  PlanEditCells& c = m.Edit;
  // PickListA and the two crossing lists are rebuilt from scratch for this pass.
  m.PickListA.clear();
  c.CrossingSortList.clear();
  c.OverlapCrossings.clear();
  // Members with flag 1 count as new: each is listed in PickListA, and each of its outline edges
  // goes into CrossingSortList with the owner's index in Code.
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    if (fl.PlanObjects[i].Flag != 1) continue;
    m.PickListA.push_back({0, static_cast<int32_t>(i)});
    const auto [a, z] = Run(fl, fl.PlanObjects[i]);
    for (size_t v = a; v < z; ++v) {
      // The last vertex closes back to the first; e.g. run 4..7 gives edges 4-5, 5-6, 6-7 and 7-4.
      const size_t w = v + 1 < z ? v + 1 : a;
      CpxWorkSeg e;
      e.Code = static_cast<int32_t>(i);
      e.Corner = fl.OutlineVertices[v].VertexFlag;
      e.X = fl.OutlineVertices[v].X;
      e.Y = fl.OutlineVertices[v].Y;
      e.X2 = fl.OutlineVertices[w].X;
      e.Y2 = fl.OutlineVertices[w].Y;
      c.CrossingSortList.push_back(e);
    }
  }
  // Filled only for the existing members that receive cuts; cut[i] tells the rebuild pass which
  // ones those are.
  std::vector<std::vector<CpxOutlineVertex>> rebuilt(fl.PlanObjects.size());
  std::vector<bool> cut(fl.PlanObjects.size(), false);
  for (size_t xi = 0; xi < fl.PlanObjects.size(); ++xi) {
    const CpxPlanObject& X = fl.PlanObjects[xi];
    if (X.Flag == 1) continue;
    const auto pts = OutlinePoints(fl, X);
    c.CutPoints.clear();
    float path = 0;
    for (size_t k = 0; k < pts.size(); ++k) {
      const GeoSeg xe = Edge(pts, k);
      for (size_t q = 0; q < c.CrossingSortList.size(); ++q) {
        const CpxWorkSeg& ne = c.CrossingSortList[q];
        // Zero-length new edges are skipped.
        if (std::fabs(ne.X - ne.X2) <= 0.005f && std::fabs(ne.Y - ne.Y2) <= 0.005f) continue;
        GeoPoint x;
        if (!Cross(xe, {ne.X, ne.Y, ne.X2, ne.Y2}, x)) continue;
        CpxWorkSeg cp;
        cp.Code = static_cast<int32_t>(k);
        cp.State = ne.Code;
        cp.X = x.x;
        cp.Y = x.y;
        // Dist is the length along X's outline from its first vertex to the crossing; sorting by
        // it orders the cuts.
        cp.Dist = path + static_cast<float>(Dist(pts[k], x));
        c.CutPoints.push_back(cp);
        // A crossing strictly inside the new edge, more than 0.005 from both its ends, also
        // becomes a vertex of the new member, keyed by owner * 1000 + row q; e.g. member 4 with
        // row 17 gives 4017.
        if (Dist(x, {ne.X, ne.Y}) > 0.005 && Dist(x, {ne.X2, ne.Y2}) > 0.005) {
          CpxWorkSeg ov;
          ov.Code = ne.Code * 1000 + static_cast<int32_t>(q);
          ov.X = x.x;
          ov.Y = x.y;
          c.OverlapCrossings.push_back(ov);
        }
      }
      path += static_cast<float>(Dist({xe.x1, xe.y1}, {xe.x2, xe.y2}));
    }
    // Crossings that fall on a vertex X already has are dropped.
    std::erase_if(c.CutPoints, [&](const CpxWorkSeg& cp) {
      return std::any_of(pts.begin(), pts.end(), [&](GeoPoint p) { return NearPoint(p, {cp.X, cp.Y}, 0.005f); });
    });
    if (c.CutPoints.empty()) continue;
    if (!X.Name.empty() && X.Name[0] == '-' && pts.size() >= 2) {
      // A virtual partition keeps only the crossings on the new member's side.
      for (const CpxListRow& r : m.PickListA) {
        std::vector<size_t> mine;
        for (size_t k = 0; k < c.CutPoints.size(); ++k)
          if (c.CutPoints[k].State == r.Index) mine.push_back(k);
        // For each new member with at least two crossings, R is its first edge start that lies
        // away from every crossing; one pair of the crossings is then marked -1 and dropped.
        if (mine.size() < 2) continue;
        GeoPoint R{kPlanNotSet, kPlanNotSet};
        for (const CpxWorkSeg& ne : c.CrossingSortList) {
          if (ne.Code != r.Index) continue;
          const bool nearCut = std::any_of(mine.begin(), mine.end(), [&](size_t k) {
            return NearPoint({ne.X, ne.Y}, {c.CutPoints[k].X, c.CutPoints[k].Y}, 0.01f);
          });
          if (!nearCut) {
            R = {ne.X, ne.Y};
            break;
          }
        }
        // Comparing the slope turns of X's first edge with those toward R decides whether the last
        // two or the first two of this member's crossings go.
        const bool dropLast = SegSlopeTurns(pts[0].x, pts[0].y, pts[1].x, pts[1].y) > SegSlopeTurns(pts[0].x, pts[0].y, R.x, R.y);
        if (dropLast) {
          c.CutPoints[mine[mine.size() - 1]].State = -1;
          c.CutPoints[mine[mine.size() - 2]].State = -1;
        } else {
          c.CutPoints[mine[0]].State = -1;
          c.CutPoints[mine[1]].State = -1;
        }
      }
      std::erase_if(c.CutPoints, [](const CpxWorkSeg& cp) { return cp.State == -1; });
    }
    // Stable sorting by distance puts the cuts on one edge in order from that edge's start.
    std::stable_sort(c.CutPoints.begin(), c.CutPoints.end(),
                     [](const CpxWorkSeg& p, const CpxWorkSeg& q) { return p.Dist < q.Dist; });
    const auto [a, z] = Run(fl, X);
    std::vector<CpxOutlineVertex> out;
    for (size_t k = 0; k < pts.size(); ++k) {
      out.push_back(fl.OutlineVertices[a + k]);
      // The rebuilt outline's first vertex is flagged 1.
      if (k == 0) out.back().VertexFlag = 1;
      for (const CpxWorkSeg& cp : c.CutPoints) {
        if (cp.Code != static_cast<int32_t>(k)) continue;
        // A cut vertex copies the attributes of its edge's end vertex, wrapping to the first, then
        // takes the crossing's position and flag 0.
        CpxOutlineVertex nv = fl.OutlineVertices[a + (k + 1) % pts.size()];
        nv.VertexFlag = 0;
        nv.X = cp.X;
        nv.Y = cp.Y;
        out.push_back(nv);
      }
    }
    (void)z;
    rebuilt[xi] = std::move(out);
    cut[xi] = true;
  }
  // The second pass lays out every member in its old order and resets OutlineFirst and OutlineEnd
  // to the new ranges.
  std::vector<CpxPlanObject> objs;
  std::vector<CpxOutlineVertex> verts;
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    CpxPlanObject o = fl.PlanObjects[i];
    const auto [a, z] = Run(fl, o);
    o.OutlineFirst = static_cast<int32_t>(verts.size());
    if (cut[i]) {
      verts.insert(verts.end(), rebuilt[i].begin(), rebuilt[i].end());
    } else if (o.Flag == 1) {
      size_t k = 0;
      for (size_t q = 0; q < c.CrossingSortList.size(); ++q) {
        const CpxWorkSeg& e = c.CrossingSortList[q];
        if (e.Code != static_cast<int32_t>(i)) continue;
        // A new member's vertices are rebuilt from its CrossingSortList rows; attributes come from
        // the k-th old vertex, clamped to the last, with arc, Kind and Spare fields zeroed.
        CpxOutlineVertex v = fl.OutlineVertices[a + std::min(k, z - a - 1)];
        v.VertexFlag = static_cast<uint8_t>(e.Corner);
        v.ArcCX = v.ArcCY = v.ArcR = 0;
        v.Kind = v.Spare = 0;
        v.X = e.X;
        v.Y = e.Y;
        verts.push_back(v);
        std::vector<CpxWorkSeg> on;
        for (const CpxWorkSeg& ov : c.OverlapCrossings)
          if (ov.Code == static_cast<int32_t>(i) * 1000 + static_cast<int32_t>(q)) on.push_back(ov);
        // The overlap crossings on the edge that starts here follow it, nearest first.
        std::stable_sort(on.begin(), on.end(), [&](const CpxWorkSeg& p, const CpxWorkSeg& r) {
          return Dist({e.X, e.Y}, {p.X, p.Y}) < Dist({e.X, e.Y}, {r.X, r.Y});
        });
        for (const CpxWorkSeg& ov : on) {
          CpxOutlineVertex nv = v;
          nv.VertexFlag = 0;
          nv.X = ov.X;
          nv.Y = ov.Y;
          verts.push_back(nv);
        }
        ++k;
      }
    } else {
      verts.insert(verts.end(), fl.OutlineVertices.begin() + static_cast<std::ptrdiff_t>(a),
                   fl.OutlineVertices.begin() + static_cast<std::ptrdiff_t>(z));
    }
    o.OutlineEnd = static_cast<int32_t>(verts.size());
    // Every member leaves with flag 0.
    o.Flag = 0;
    objs.push_back(o);
  }
  fl.PlanObjects = std::move(objs);
  fl.OutlineVertices = std::move(verts);
}

void CutAndMergeMembers(PlanModel& m) {
  CutMembersByNew(m);
  MergeCoincidentVertices(m, m.CurFloor);
}

void SnapshotFloorNetwork(PlanModel& m, int32_t source, int32_t target) {
  const PlanFloor& s = m.Floor(source);
  PlanFloor& t = m.Floor(target);
  t.PointBackup = s.Points;
  t.NodeBackup = s.Nodes;
  CopyMembers(s, t.ObjectBackup, t.VertexBackup, false);
  // Member flags are copied across by index after CopyMembers.
  for (size_t i = 0; i < s.PlanObjects.size(); ++i) t.ObjectBackup[i].Flag = s.PlanObjects[i].Flag;
}

}  // namespace vorb
