/*
 * Keeps the end links of girders and walls (kinds 2 and 5) in step with the plan objects of a
 * floor. ResolveEndLinks rebuilds each member's end points and asks FindEndMembers for the members
 * standing there, in up to three passes, each run only while an end is still missing.
 * LinkNewPointMember and RemovePlanObject patch the links when one member is appended or erased,
 * so the indexes held in Links, FixAll and Slits stay aligned with PlanObjects. Members marked
 * with flag 1 are the ones RebuildFlaggedMembers redraws later. The selection helpers read and
 * write the shared edit cells (SelectedItem, SelectedKey and the Sel fields).
 */
#include "plan/network/PlanLinks.h"

#include <unordered_map>

#include "plan/network/PlanNetwork.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/model/PlanOpenings.h"

namespace vorb {

using namespace planops;

// Range 0 touches only the current floor; any other value walks floor entries 2 through
// FloorCount, so entries 0 and 1 are not rewritten there.
void ResolveEndLinks(PlanModel& m, int32_t range) {
  const int32_t from = range == 0 ? m.CurFloor : 2;
  const int32_t to = range == 0 ? m.CurFloor : m.FloorCount;
  for (int32_t f = from; f <= to; ++f) {
    PlanFloor& fl = m.Floor(f);
    for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
      CpxPlanObject& o = fl.PlanObjects[i];
      // Every member first loses its links and carried value, so point members and other kinds end
      // with all four slots kPlanNone.
      o.Links = {kPlanNone, kPlanNone, kPlanNone, kPlanNone};
      o.Carried = 0;
      if (o.Kind != 2 && o.Kind != 5) continue;
      int32_t s = kPlanNone, e = kPlanNone;
      GetObjectRunPoints(m, f, static_cast<int32_t>(i), s, e);
      fl.PlanObjects[i].Links[kStartPoint] = s;
      fl.PlanObjects[i].Links[kEndPoint] = e;
      if (s >= kPlanNoneLimit) continue;  // no run: nothing stands at its ends
      const EndLinks l = FindEndMembers(m, f, static_cast<int32_t>(i), o.Kind, s, e);
      fl.PlanObjects[i].Links[kStartLink] = l.Start;
      fl.PlanObjects[i].Links[kEndLink] = l.End;
    }
    // The current floor is left unmarked; only other floors are reported changed.
    if (f != m.CurFloor) MarkFloorChanged(m, f);
  }
}

EndLinks FindEndMembers(PlanModel& m, int32_t floor, int32_t object, int32_t kind, int32_t s, int32_t e) {
  PlanFloor& fl = m.Floor(floor);
  EndLinks r;
  const auto& objs = fl.PlanObjects;
  // First pass: a point member (kind 1) whose Source is the end point itself; the loop stops as
  // soon as both ends are known.
  for (size_t c = 0; c < objs.size() && (r.Start >= kPlanNoneLimit || r.End >= kPlanNoneLimit); ++c) {
    if (objs[c].Kind != 1) continue;
    if (r.Start >= kPlanNoneLimit && objs[c].Source == s) r.Start = static_cast<int32_t>(c);
    if (r.End >= kPlanNoneLimit && objs[c].Source == e) r.End = static_cast<int32_t>(c);
  }
  // An out-of-range object index returns the first pass's result, since the later passes need the
  // member's own outline run.
  if (!ValidIndex(object, objs.size())) return r;
  const GeoPoint S = PointPos(fl, s), E = PointPos(fl, e);
  if (r.Start >= kPlanNoneLimit || r.End >= kPlanNoneLimit) {
    const auto [a, z] = Run(fl, objs[static_cast<size_t>(object)]);
    for (size_t c = 0; c < objs.size(); ++c) {
      if (objs[c].Kind != 1) continue;
      LoadWorkOutline(OutlinePoints(fl, objs[c]));
      for (size_t v = a; v < z; ++v) {
        CpxOutlineVertex& vx = fl.OutlineVertices[v];
        // Set before each PointInOutline call, which tests the vertex against the outline loaded
        // by LoadWorkOutline.
        OutlineHitMode = 9999;
        if (!PointInOutline(vx.X, vx.Y, 300)) continue;
        vx.Flag = -1;
        // A vertex inside a point member's outline gives that member to the end it lies nearer; a
        // tie goes to End. Example: S (0,0), E (4,0), vertex (2,0) gives equal distances, so End.
        if (Dist({vx.X, vx.Y}, S) >= Dist({vx.X, vx.Y}, E))
          r.End = static_cast<int32_t>(c);
        else
          r.Start = static_cast<int32_t>(c);
      }
      if (r.Start < kPlanNoneLimit && r.End < kPlanNoneLimit) break;
    }
  }
  if (r.Start >= kPlanNoneLimit || r.End >= kPlanNoneLimit) {
    // Members of the same kind sharing an end point: a node of the other
    // member's run that begins or ends on the point.
    // The first node of each (line, segment), found once rather than by a
    // walk over the nodes for every member.
    const auto& nodes = fl.Nodes;
    const auto key = [](int32_t line, int32_t segment) {
      return (static_cast<uint64_t>(static_cast<uint32_t>(line)) << 32) | static_cast<uint32_t>(segment);
    };
    std::unordered_map<uint64_t, size_t> firstNode;
    firstNode.reserve(nodes.size());
    // emplace never overwrites, so each key keeps the lowest node index, the first node of that
    // (line, segment).
    for (size_t n = 0; n < nodes.size(); ++n) firstNode.emplace(key(nodes[n].Line, nodes[n].Segment), n);
    for (size_t o = 0; o < objs.size(); ++o) {
      if (static_cast<int32_t>(o) == object || objs[o].Kind != kind) continue;
      const auto found = firstNode.find(key(objs[o].Source, objs[o].RunFirst));
      // A member whose first node is not found starts at nodes.size(), so its loop does nothing.
      const size_t n0 = found == firstNode.end() ? nodes.size() : found->second;
      // The run is RunCount consecutive nodes from that first node, cut at the end of the list; a
      // negative count counts as 0.
      for (size_t n = n0; n < nodes.size() && n < n0 + static_cast<size_t>(std::max(objs[o].RunCount, 0)); ++n) {
        const int32_t ns = NodePoint(nodes[n].StartPoint), ne = NodePoint(nodes[n].EndPoint);
        if (r.Start >= kPlanNoneLimit && (ns == s || ne == s)) r.Start = static_cast<int32_t>(o);
        if (r.End >= kPlanNoneLimit && (ns == e || ne == e)) r.End = static_cast<int32_t>(o);
      }
      if (r.Start < kPlanNoneLimit && r.End < kPlanNoneLimit) break;
    }
  }
  return r;
}

int32_t FindPointObject(const PlanModel& m, int32_t point) {
  const auto& objs = m.Floor(m.CurFloor).PlanObjects;
  for (size_t i = 0; i < objs.size(); ++i)
    if (objs[i].Kind == 1 && objs[i].Source == point) return static_cast<int32_t>(i);
  return kPlanNone;
}

int32_t FindObjectOfSelectedPoint(const PlanModel& m) {
  const auto& objs = m.Floor(m.CurFloor).PlanObjects;
  // Unlike FindPointObject, a member of any kind matches.
  for (size_t i = 0; i < objs.size(); ++i)
    if (objs[i].Source == m.Edit.SelectedItem) return static_cast<int32_t>(i);
  return kPlanNone;
}

std::string GetSelectedObjectName(const PlanModel& m) {
  const int32_t i = FindPointObject(m, m.Edit.SelectedItem);
  return i < kPlanNoneLimit ? m.Floor(m.CurFloor).PlanObjects[static_cast<size_t>(i)].Name : std::string();
}

void RemoveSelectedPointMember(PlanModel& m, int32_t listSelection) {
  const int32_t i = FindPointObject(m, m.Edit.SelectedItem);
  if (i >= kPlanNoneLimit) return;
  // The removed member's carried value stays in CarriedAttribute so PlacePointMember can give it
  // to the member placed next.
  m.Edit.CarriedAttribute = m.Cur().PlanObjects[static_cast<size_t>(i)].Carried;
  RemovePlanObject(m, m.CurFloor, i, listSelection);
}

void SelectRunEnds(PlanModel& m) {
  PlanEditCells& c = m.Edit;
  const auto& nodes = m.Cur().Nodes;
  for (size_t n = 0; n < nodes.size(); ++n) {
    if (nodes[n].Line != c.SelectedKey || nodes[n].Segment != c.SelectedItem) continue;
    // z is the run's last node: a length of 0 or 1 gives z == n; length 3 from node 10 gives node
    // 12.
    const size_t z = n + static_cast<size_t>(std::max(c.SelectedRunLength - 1, 0));
    // A run reaching past the node list leaves all Sel fields unchanged.
    if (z >= nodes.size()) return;
    c.SelStartPoint = NodePoint(nodes[n].StartPoint);
    c.SelEndPoint = NodePoint(nodes[z].EndPoint);
    c.SelStartLink = FindPointObject(m, c.SelStartPoint);
    c.SelEndLink = FindPointObject(m, c.SelEndPoint);
    return;
  }
}

void LinkNewPointMember(PlanModel& m, int32_t point) {
  auto& objs = m.Cur().PlanObjects;
  if (objs.empty()) return;
  // The new member is the last entry, so only the members before it are scanned.
  const int32_t added = static_cast<int32_t>(objs.size()) - 1;
  for (int32_t j = 0; j < added; ++j) {
    CpxPlanObject& o = objs[static_cast<size_t>(j)];
    if (o.Kind != 2 && o.Kind != 5) continue;
    if (o.Links[kStartPoint] == point) {
      o.Links[kStartLink] = added;
      // Flag 1 marks the member for RebuildFlaggedMembers, which redraws its outline against the
      // new end member.
      o.Flag = 1;
    }
    if (o.Links[kEndPoint] == point) {
      o.Links[kEndLink] = added;
      o.Flag = 1;
    }
  }
}

void RemovePlanObject(PlanModel& m, int32_t floor, int32_t object, int32_t listSelection) {
  PlanFloor& fl = m.Floor(floor);
  auto& objs = fl.PlanObjects;
  if (!ValidIndex(object, objs.size())) return;
  PlanEditCells& c = m.Edit;
  // A copy, because the entry is erased below while its links and run are still needed.
  const CpxPlanObject gone = objs[static_cast<size_t>(object)];
  c.SelStartPoint = gone.Links[kStartPoint];
  c.SelStartLink = gone.Links[kStartLink];
  c.SelEndPoint = gone.Links[kEndPoint];
  c.SelEndLink = gone.Links[kEndLink];

  const auto [a, z] = Run(fl, gone);
  const int32_t len = static_cast<int32_t>(z - a);
  fl.OutlineVertices.erase(fl.OutlineVertices.begin() + static_cast<std::ptrdiff_t>(a),
                           fl.OutlineVertices.begin() + static_cast<std::ptrdiff_t>(z));
  const int32_t before = static_cast<int32_t>(objs.size());
  for (size_t j = 0; j < objs.size(); ++j) {
    if (static_cast<int32_t>(j) == object) continue;
    CpxPlanObject& o = objs[j];
    // Outline runs starting at or after the erased range move down by its length; runs before it
    // keep their offsets.
    if (len > 0 && o.OutlineFirst >= static_cast<int32_t>(z)) {
      o.OutlineFirst -= len;
      o.OutlineEnd -= len;
    }
    if (o.Kind != 2 && o.Kind != 5) continue;
    // Removing a girder or wall only touches links of members of the same kind; removing a point
    // member touches girders and walls alike.
    if (gone.Kind != 1 && o.Kind != gone.Kind) continue;
    for (size_t slot : {kStartLink, kEndLink}) {
      int32_t& L = o.Links[slot];
      if (L < object || L >= kPlanNoneLimit) continue;
      if (L > object) {
        --L;
      } else {
        o.Flag = 1;
        // before - 1 is the list size after the erase, the index a member appended next will take;
        // removing one of 8 members gives 7.
        L = listSelection < 2 ? kPlanNone : before - 1;
      }
    }
  }
  // The Sel links copied above follow the same renumbering, except one naming the removed member
  // itself.
  if (c.SelStartLink > object && c.SelStartLink < kPlanNoneLimit) --c.SelStartLink;
  if (c.SelEndLink > object && c.SelEndLink < kPlanNoneLimit) --c.SelEndLink;
  objs.erase(objs.begin() + object);
  // The openings and slits of the object go with it; those of later
  // objects follow their objects' new places.
  std::vector<int32_t> openings;
  for (size_t k = 0; k < fl.FixAll.size(); ++k)
    if (fl.FixAll[k].FixLink == object) openings.push_back(static_cast<int32_t>(k));
  RemoveOpenings(m, floor, openings);
  // Done after RemoveOpenings, so only the openings left behind are renumbered.
  for (FixAllRec& r : fl.FixAll)
    if (r.FixLink > object && r.FixLink < kPlanNoneLimit) --r.FixLink;
  std::erase_if(fl.Slits, [object](const CpxSlit& s) { return s.Object == object; });
  for (CpxSlit& s : fl.Slits)
    if (s.Object > object && s.Object < kPlanNoneLimit) --s.Object;
  if (floor != m.CurFloor) MarkFloorChanged(m, floor);
}

void GetMemberEndPoints(PlanModel& m, int32_t object) {
  const auto& objs = m.Cur().PlanObjects;
  if (!ValidIndex(object, objs.size())) return;
  // CurObject is set even when the run check below fails and the end positions stay as they were.
  m.CurObject = object;
  const CpxPlanObject& o = objs[static_cast<size_t>(object)];
  const PlanFloor& fl = m.Cur();
  size_t n = 0;
  while (n < fl.Nodes.size() && fl.Nodes[n].Line != o.Source) ++n;
  // The run begins RunFirst nodes after the first node of the member's line and is RunCount nodes
  // long; 64-bit sums keep large offsets from overflowing.
  const int64_t a = static_cast<int64_t>(n) + o.RunFirst, z = a + o.RunCount - 1;
  // A missing line, negative start, empty run or run past the list leaves MemberEndA and
  // MemberEndB unchanged.
  if (n == fl.Nodes.size() || a < 0 || z < a || z >= static_cast<int64_t>(fl.Nodes.size())) return;
  m.Edit.MemberEndA = PointPos(fl, fl.Nodes[static_cast<size_t>(a)].StartPoint);
  m.Edit.MemberEndB = PointPos(fl, fl.Nodes[static_cast<size_t>(z)].EndPoint);
}

}  // namespace vorb
