#include "plan/network/PlanCrossings.h"

#include <optional>
#include <span>

#include "common/Files.h"
#include "plan/network/PlanLinks.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/network/PlanBoxGrid.h"
#include "shell/Global.h"

namespace vorb {

using namespace planops;

namespace {

CpxWorkSeg CrossingAt(size_t edge, GeoPoint x, const GeoSeg& e) {
  CpxWorkSeg c;
  c.Code = static_cast<int32_t>(edge);
  c.X = x.x;
  c.Y = x.y;
  c.Dist = static_cast<float>(Dist({e.x1, e.y1}, x));
  return c;
}

bool AtEdgeEnd(GeoPoint x, const GeoSeg& e) {
  return NearPoint(x, {e.x1, e.y1}, 0.001f) || NearPoint(x, {e.x2, e.y2}, 0.001f);
}

// A crossing found by the segment test lies within 0.001 of both segments'
// boxes (its snapping distance): boxes farther apart than this never meet.
constexpr double kNear = 0.01;

// The buffers of the crossing pass, kept from one floor and one opening to
// the next.
struct CrossingWork {
  std::vector<std::optional<size_t>> copied;
  std::vector<GeoPoint> points;        // the outline vertices of ObjectScratchB
  std::vector<PlanBox> boxes;          // of each member of ObjectScratchB
  std::vector<PlanBox> memberBoxes;    // of the girders and walls, in list order
  std::vector<GeoSeg> axes;            // of the girders and walls, lengthened
  std::vector<int32_t> found;
  PlanBoxGrid grid;
  std::vector<CpxPlanObject> objs;
  std::vector<CpxOutlineVertex> verts;
  std::vector<bool> dropped, taken;
};

CrossingWork& Work() {
  thread_local CrossingWork w;
  return w;
}

PlanBox BoxOf(const GeoSeg& s) {
  PlanBox b;
  b.Add(s.x1, s.y1);
  b.Add(s.x2, s.y2);
  return b;
}

PlanBox BoxOf(const CrossingWork& w, int32_t first, int32_t end) {
  PlanBox b;
  for (int32_t v = first; v < end; ++v) b.Add(w.points[static_cast<size_t>(v)].x, w.points[static_cast<size_t>(v)].y);
  return b;
}

// Edge k of a closed outline (the last closing to the first).
GeoSeg Edge(std::span<const GeoPoint> pts, size_t k) {
  const GeoPoint a = pts[k], b = pts[k + 1 == pts.size() ? 0 : k + 1];
  return {a.x, a.y, b.x, b.y};
}

// Refills the floor's lists from per-member copies held in ObjectScratchA
// (index of each member's copy in w.copied, or none to keep the member).
void RefillInOrder(PlanFloor& fl, CrossingWork& w) {
  const auto& copied = w.copied;
  std::vector<CpxPlanObject>& objs = w.objs;
  std::vector<CpxOutlineVertex>& verts = w.verts;
  objs.clear();
  verts.clear();
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    const bool fromCopy = copied[i].has_value();
    const CpxPlanObject& src = fromCopy ? fl.ObjectScratchA[*copied[i]] : fl.PlanObjects[i];
    const auto& srcVerts = fromCopy ? fl.VertexScratchA : fl.OutlineVertices;
    CpxPlanObject o = src;
    const int64_t n = static_cast<int64_t>(srcVerts.size());
    const int64_t a = std::clamp<int64_t>(src.OutlineFirst, 0, n), z = std::clamp<int64_t>(src.OutlineEnd, a, n);
    o.OutlineFirst = static_cast<int32_t>(verts.size());
    verts.insert(verts.end(), srcVerts.begin() + a, srcVerts.begin() + z);
    o.OutlineEnd = static_cast<int32_t>(verts.size());
    objs.push_back(o);
  }
  // The floor's old lists become the buffers of the next refill.
  std::swap(fl.PlanObjects, objs);
  std::swap(fl.OutlineVertices, verts);
}

}  // namespace

void InsertCrossings(PlanModel& m, int32_t floor, int32_t object) {
  PlanFloor& fl = m.Floor(floor);
  auto& list = m.Edit.CrossingList;
  std::vector<bool>& dropped = Work().dropped;
  dropped.assign(list.size(), false);
  for (size_t i = 0; i < list.size(); ++i) {
    if (dropped[i]) continue;
    for (size_t j = i + 1; j < list.size(); ++j)
      if (NearPoint({list[i].X, list[i].Y}, {list[j].X, list[j].Y}, 0.001f)) dropped[j] = true;
  }
  auto& sorted = m.Edit.CrossingSortList;
  sorted.clear();
  for (size_t i = 0; i < list.size(); ++i)
    if (!dropped[i]) sorted.push_back(list[i]);
  list.clear();
  // Grouped by edge in order of first occurrence, nearer first.
  std::vector<bool>& taken = Work().taken;
  taken.assign(sorted.size(), false);
  for (int pass = 0; pass < 10000; ++pass) {
    size_t e = 0;
    while (e < sorted.size() && taken[e]) ++e;
    if (e == sorted.size()) break;
    size_t best = e;
    for (size_t k = e + 1; k < sorted.size(); ++k)
      if (!taken[k] && sorted[k].Code == sorted[e].Code && sorted[k].Dist < sorted[best].Dist) best = k;
    taken[best] = true;
    if (sorted[best].Dist < 900) list.push_back(sorted[best]);
  }

  if (!ValidIndex(object, fl.ObjectScratchB.size())) return;
  CpxPlanObject o = fl.ObjectScratchB[static_cast<size_t>(object)];
  const int64_t n = static_cast<int64_t>(fl.VertexScratchB.size());
  const int64_t a = std::clamp<int64_t>(o.OutlineFirst, 0, n), z = std::clamp<int64_t>(o.OutlineEnd, a, n);
  o.OutlineFirst = static_cast<int32_t>(fl.VertexScratchA.size());
  for (int64_t v = a; v < z; ++v) {
    const CpxOutlineVertex vx = fl.VertexScratchB[static_cast<size_t>(v)];
    fl.VertexScratchA.push_back(vx);
    for (const CpxWorkSeg& c : list) {
      if (c.Code != v - a) continue;
      CpxOutlineVertex nv = vx;
      nv.VertexFlag = 0;
      nv.X = c.X;
      nv.Y = c.Y;
      fl.VertexScratchA.push_back(nv);
    }
  }
  o.OutlineEnd = static_cast<int32_t>(fl.VertexScratchA.size());
  fl.ObjectScratchA.push_back(o);
  list.clear();
}

void InsertOutlineCrossings(PlanModel& m, int32_t floor) {
  PlanFloor& fl = m.Floor(floor);
  for (CpxPlanObject& o : fl.PlanObjects) o.Flag = 0;
  CopyMembers(fl, fl.ObjectScratchB, fl.VertexScratchB, false);
  m.PickListE.clear();
  m.PickListC.clear();
  for (size_t i = 0; i < fl.ObjectScratchB.size(); ++i) {
    const int32_t k = fl.ObjectScratchB[i].Kind;
    if (k == 1) m.PickListE.push_back({0, static_cast<int32_t>(i)});
    if (k == 2 || k == 5) m.PickListC.push_back({0, static_cast<int32_t>(i)});
  }
  fl.ObjectScratchA.clear();
  fl.VertexScratchA.clear();
  CrossingWork& w = Work();
  w.copied.assign(fl.PlanObjects.size(), std::nullopt);
  // The members' outlines as points, and their boxes.
  w.points.clear();
  w.boxes.clear();
  for (const CpxOutlineVertex& v : fl.VertexScratchB) w.points.push_back({v.X, v.Y});
  for (const CpxPlanObject& o : fl.ObjectScratchB) w.boxes.push_back(BoxOf(w, o.OutlineFirst, o.OutlineEnd));
  const auto pointsOf = [&](size_t i) {
    const CpxPlanObject& o = fl.ObjectScratchB[i];
    return std::span<const GeoPoint>(w.points.data() + o.OutlineFirst, static_cast<size_t>(o.OutlineEnd - o.OutlineFirst));
  };
  auto& crossings = m.Edit.CrossingList;
  crossings.clear();
  // Every path of the segment test leaves its mode idle: none left over
  // steers the first pair tested.
  IntersectMode = kIntersectNormal;

  // The long sides of girders and walls through column outlines. Only the
  // members whose box comes near a column edge are tested, in the order of
  // the list, and of those only the edges near it.
  w.axes.clear();
  w.memberBoxes.clear();
  // The work line is left as the last member's lengthened axis, as when
  // each column edge lengthened each axis again; untouched without edges.
  const GeoSeg workLine = CpxWorkLine;
  const bool anyEdge = std::any_of(m.PickListE.begin(), m.PickListE.end(), [&](const CpxListRow& r) {
    return !pointsOf(static_cast<size_t>(r.Index)).empty();
  });
  for (const CpxListRow& rm : m.PickListC) {
    const CpxPlanObject& M = fl.ObjectScratchB[static_cast<size_t>(rm.Index)];
    const GeoPoint s = PointPos(fl, M.Links[kStartPoint]), e = PointPos(fl, M.Links[kEndPoint]);
    w.axes.push_back(Lengthened({s.x, s.y, e.x, e.y}, 10.0f));
    w.memberBoxes.push_back(w.boxes[static_cast<size_t>(rm.Index)]);
  }
  if (!anyEdge) CpxWorkLine = workLine;
  w.grid.Build(w.memberBoxes, kNear);
  for (const CpxListRow& rp : m.PickListE) {
    const auto P = pointsOf(static_cast<size_t>(rp.Index));
    for (size_t d = 0; d < P.size(); ++d) {
      const GeoSeg pe = Edge(P, d);
      const PlanBox peBox = BoxOf(pe);
      w.grid.Find(peBox, w.found);
      for (const int32_t c : w.found) {
        const size_t mi = static_cast<size_t>(m.PickListC[static_cast<size_t>(c)].Index);
        const GeoSeg& axis = w.axes[static_cast<size_t>(c)];
        const auto Q = pointsOf(mi);
        for (size_t k = 0; k < Q.size(); ++k) {
          const GeoSeg me = Edge(Q, k);
          if (!BoxOf(me).Meets(peBox, kNear)) continue;
          GeoPoint x;
          if (Cross(me, axis, x)) continue;
          if (Cross(pe, me, x) && !AtEdgeEnd(x, pe)) crossings.push_back(CrossingAt(d, x, pe));
        }
      }
    }
    w.copied[static_cast<size_t>(rp.Index)] = fl.ObjectScratchA.size();
    InsertCrossings(m, floor, rp.Index);
  }

  // Girder and wall outlines where any other outline crosses them.
  w.grid.Build(w.boxes, kNear);
  for (const CpxListRow& rm : m.PickListC) {
    const auto M = pointsOf(static_cast<size_t>(rm.Index));
    for (size_t i = 0; i < M.size(); ++i) {
      const GeoSeg me = Edge(M, i);
      const PlanBox meBox = BoxOf(me);
      w.grid.Find(meBox, w.found);
      for (const int32_t o : w.found) {
        if (o == rm.Index) continue;
        const auto O = pointsOf(static_cast<size_t>(o));
        for (size_t k = 0; k < O.size(); ++k) {
          const GeoSeg oe = Edge(O, k);
          if (!BoxOf(oe).Meets(meBox, kNear)) continue;
          GeoPoint x;
          if (Cross(me, oe, x) && !AtEdgeEnd(x, me)) crossings.push_back(CrossingAt(i, x, me));
        }
      }
    }
    w.copied[static_cast<size_t>(rm.Index)] = fl.ObjectScratchA.size();
    InsertCrossings(m, floor, rm.Index);
  }
  m.PickListE.clear();
  for (const CpxListRow& r : m.PickListC) m.PickListE.push_back(r);
  RefillInOrder(fl, w);
  if (floor != m.CurFloor) MarkFloorChanged(m, floor);
}

void MergeCoincidentVertices(PlanModel& m, int32_t floor) {
  PlanFloor& fl = m.Floor(floor);
  CopyMembers(fl, fl.ObjectScratchB, fl.VertexScratchB, true);
  auto& vs = fl.VertexScratchB;
  for (const CpxPlanObject& o : fl.ObjectScratchB) {
    for (int32_t d = o.OutlineFirst; d < o.OutlineEnd; ++d) {
      CpxOutlineVertex& vd = vs[static_cast<size_t>(d)];
      if (vd.Flag == -1) continue;
      for (int32_t w = d + 1; w < o.OutlineEnd; ++w) {
        CpxOutlineVertex& vw = vs[static_cast<size_t>(w)];
        if (!NearPoint({vd.X, vd.Y}, {vw.X, vw.Y}, 0.001f)) break;
        vw.Flag = -1;
        if (vw.VertexFlag == 1) vd.VertexFlag = 1;
      }
    }
  }
  fl.PlanObjects.clear();
  fl.OutlineVertices.clear();
  for (CpxPlanObject o : fl.ObjectScratchB) {
    const int32_t a = o.OutlineFirst, z = o.OutlineEnd;
    o.OutlineFirst = static_cast<int32_t>(fl.OutlineVertices.size());
    for (int32_t v = a; v < z; ++v)
      if (vs[static_cast<size_t>(v)].Flag != -1) fl.OutlineVertices.push_back(vs[static_cast<size_t>(v)]);
    o.OutlineEnd = static_cast<int32_t>(fl.OutlineVertices.size());
    fl.PlanObjects.push_back(o);
  }
  G().PlanButtonState = kPlanButtonFormed;
  if (floor != m.CurFloor) MarkFloorChanged(m, floor);
}

void RunPlanOpeningPasses(PlanModel& m) {
  if (!ExistsNoCase(m.WorkFolder, "FiniGTypeAsn1.vrb")) ResolveEndLinks(m, 1);
  if (G().PlanButtonState != kPlanButtonFresh) return;
  for (int32_t f = 2; f <= m.FloorCount; ++f) {
    InsertOutlineCrossings(m, f);
    MergeCoincidentVertices(m, f);
  }
}

}  // namespace vorb
