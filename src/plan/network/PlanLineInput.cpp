/*
 * Turns an input line on the current floor into plan points, nodes and members. BuildLineNodes
 * gathers the line's crossings with nodes and object outlines and adds points for the new ones. It
 * then orders the crossings from the line's start into PickListA and, in mode 1, chains them as
 * the nodes of one new line. CollectMemberRuns groups those nodes into runs, PlaceLine projects
 * picked ends onto edges and creates a member per run, and PlaceMsPoint fixes the end, places the
 * lines, cuts and merges members and resets the cells. Crossing codes ride in node
 * CentreX/CentreY: node n as -(n + 10001), object n as -(n + 1), or a pick's object index.
 */
#include "plan/network/PlanLineInput.h"

#include <cstdlib>
#include <string>

#include "plan/network/PlanLinks.h"
#include "plan/network/PlanMembers.h"
#include "plan/network/PlanNetwork.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/network/PlanSplits.h"
#include "common/PlanHelpers.h"

namespace vorb {

using namespace planops;

namespace {

// Node n is coded -(n + 10001), so node 0 gives -10001 and any code at or below it is a node.
bool IsNodeCrossing(int32_t code) { return code <= -10001; }

CpxWorkSeg CrossingRow(int32_t code, float x, float y) {
  CpxWorkSeg c;
  c.Code = code;
  c.X = x;
  c.Y = y;
  return c;
}

int32_t PointNear(const PlanFloor& fl, GeoPoint p) {
  for (size_t i = 0; i < fl.Points.size(); ++i)
    if (NearPoint(PointPos(fl, static_cast<int32_t>(i)), p, 0.001f)) return static_cast<int32_t>(i);
  return kPlanNone;
}

}  // namespace

int32_t DecodeCrossingMember(int32_t code) {
  if (IsNodeCrossing(code)) return -1;
  // Object crossings -(n + 1) decode back to n, so -1 gives 0 and -8 gives 7; a non-negative code
  // is already an object index, and node codes give -1.
  return code < 0 ? -(code + 1) : code;
}

int32_t BuildLineNodes(PlanModel& m, int32_t mode) {
  PlanEditCells& c = m.Edit;
  PlanFloor& fl = m.Cur();
  const GeoSeg L = c.InputLine;
  std::vector<int32_t> noted;
  for (const OutlinePick& pick : {c.LineStartPick, c.LineEndPick}) {
    // Objects the picks lie on are noted by their points: a Kind 1 object by its Source, others by
    // both run ends.
    if (!ValidIndex(pick.Object, fl.PlanObjects.size()) || pick.Object >= kPlanNoneLimit) continue;
    const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(pick.Object)];
    if (o.Kind == 1) {
      noted.push_back(o.Source);
    } else {
      int32_t s = kPlanNone, e = kPlanNone;
      GetObjectRunPoints(m, m.CurFloor, pick.Object, s, e);
      noted.push_back(s);
      noted.push_back(e);
    }
  }
  auto& list = c.CrossingList;
  list.clear();
  // The line's two ends come first, coded with their picks' object indices.
  list.push_back(CrossingRow(c.LineStartPick.Object, L.x1, L.y1));
  list.push_back(CrossingRow(c.LineEndPick.Object, L.x2, L.y2));
  for (size_t n = 0; n < fl.Nodes.size(); ++n) {
    if (fl.Nodes[n].Kind != 0) continue;
    const GeoPoint s = PointPos(fl, fl.Nodes[n].StartPoint), e = PointPos(fl, fl.Nodes[n].EndPoint);
    GeoPoint x;
    // Each Kind 0 node the line crosses adds a row coded -(n + 10001).
    if (Cross(L, {s.x, s.y, e.x, e.y}, x)) list.push_back(CrossingRow(-(static_cast<int32_t>(n) + 10001), x.x, x.y));
  }
  const auto isNoted = [&](int32_t p) {
    if (p == c.LineStartPoint || p == c.LineEndPoint) return true;
    return std::find(noted.begin(), noted.end(), p) != noted.end();
  };
  for (size_t n = 0; n < fl.PlanObjects.size(); ++n) {
    const CpxPlanObject& o = fl.PlanObjects[n];
    // Kind 1 objects are crossed unless their name starts with F; objects of the target kind are
    // crossed only when neither linked end is a line end point or a noted point.
    const bool crossable = (o.Kind == 1 && !StartsWithF(o.Name)) ||
                           (o.Kind == c.TargetKind && !isNoted(o.Links[kStartPoint]) && !isNoted(o.Links[kEndPoint]));
    if (!crossable) continue;
    const auto pts = OutlinePoints(fl, o);
    for (size_t k = 0; k < pts.size(); ++k) {
      GeoPoint x;
      if (!Cross(L, Edge(pts, k), x)) continue;
      // Outline crossings within 0.01 of the line's ends are left out, because the end rows
      // already stand there.
      if (NearPoint(x, {L.x1, L.y1}, 0.01f) || NearPoint(x, {L.x2, L.y2}, 0.01f)) continue;
      list.push_back(CrossingRow(-(static_cast<int32_t>(n) + 1), x.x, x.y));
    }
  }
  const int32_t pointsBefore = static_cast<int32_t>(fl.Points.size());
  for (const CpxWorkSeg& r : list) {
    if (PointNear(fl, {r.X, r.Y}) != kPlanNone) continue;
    CpxPoint p;
    p.Flag = 0;
    // Existing points within 0.001 are reused; codes below 9001 become the new point's State, and
    // other codes store 0.
    p.State = r.Code < 9001 ? r.Code : 0;
    p.X = r.X;
    p.Y = r.Y;
    fl.Points.push_back(p);
  }
  m.PickListA.clear();
  // A selection by distance from the line's start: each pass takes the nearest row not yet marked
  // kPlanNone in State, so rows come out ordered along the line, and the guard caps the passes at
  // 10000.
  for (int guard = 0; guard < 10000; ++guard) {
    int best = -1;
    for (size_t k = 0; k < list.size(); ++k) {
      if (list[k].State == kPlanNone) continue;
      if (best < 0 || Dist({list[k].X, list[k].Y}, {L.x1, L.y1}) <
                          Dist({list[static_cast<size_t>(best)].X, list[static_cast<size_t>(best)].Y}, {L.x1, L.y1}))
        best = static_cast<int>(k);
    }
    if (best < 0) break;
    CpxWorkSeg& r = list[static_cast<size_t>(best)];
    r.State = kPlanNone;
    // Each row pairs its code with the point found at its place.
    m.PickListA.push_back({r.Code, PointNear(fl, {r.X, r.Y})});
  }
  // Modes other than 1 only add points and return the point count from before them.
  if (mode != 1) return pointsBefore;
  const int32_t first = static_cast<int32_t>(fl.Nodes.size());
  const int32_t line = fl.Nodes.empty() ? 1 : fl.Nodes.back().Line + 1;
  // Consecutive rows become nodes of one Line numbered after the last node, with Segment counting
  // from 0; CentreX and CentreY keep the start and end codes for CollectMemberRuns.
  for (size_t k = 0; k + 1 < m.PickListA.size(); ++k) {
    CpxNode n;
    n.Flag = 0;
    n.Kind = 0;
    n.Line = line;
    n.Segment = static_cast<int32_t>(k);
    n.LineName = ("AG" + std::to_string(line)).substr(0, 6);
    n.StartPoint = m.PickListA[k].Index;
    n.EndPoint = m.PickListA[k + 1].Index;
    n.CentreX = static_cast<float>(m.PickListA[k].Code);
    n.CentreY = static_cast<float>(m.PickListA[k + 1].Code);
    fl.Nodes.push_back(n);
  }
  // The index of the first new node is returned, and later steps scan from it.
  return first;
}

void CollectMemberRuns(PlanModel& m, int32_t i0) {
  PlanFloor& fl = m.Cur();
  const int32_t kind = m.Edit.TargetKind;
  m.PickListA.clear();
  const auto kindOf = [&](int32_t member) {
    return ValidIndex(member, fl.PlanObjects.size()) ? fl.PlanObjects[static_cast<size_t>(member)].Kind : -1;
  };
  // A node not yet flagged -1 may start a run if its start is not a node crossing; every node
  // visited from it is flagged, so no node starts a second run.
  for (size_t a = static_cast<size_t>(std::max(i0, 0)); a < fl.Nodes.size(); ++a) {
    if (fl.Nodes[a].Flag == -1) continue;
    const int32_t sc = static_cast<int32_t>(fl.Nodes[a].CentreX);
    if (IsNodeCrossing(sc)) continue;
    const int32_t s = DecodeCrossingMember(sc);
    for (size_t b = a; b < fl.Nodes.size(); ++b) {
      fl.Nodes[b].Flag = -1;
      const int32_t tc = static_cast<int32_t>(fl.Nodes[b].CentreY);
      if (IsNodeCrossing(tc)) continue;
      const int32_t t = DecodeCrossingMember(tc);
      bool ends = false, drop = false;
      // A run started at a member (code below 9001) ends at a kPlanNone code, a Kind 1 member or a
      // target-kind member, and is dropped when it returns to its own member. Other runs end only
      // at kPlanNone or a target-kind member.
      if (s < 9001) {
        if (t == kPlanNone) ends = true;
        else if (t == s) drop = true;
        else if (kindOf(t) == 1 || kindOf(t) == kind) ends = true;
      } else {
        ends = t == kPlanNone || kindOf(t) == kind;
      }
      if (drop) break;
      if (ends) {
        // The run is stored as its first node index in Code and its last node index in Index.
        m.PickListA.push_back({static_cast<int32_t>(a), static_cast<int32_t>(b)});
        break;
      }
    }
  }
}

bool ProjectPickOnEdge(PlanModel& m, int end) {
  PlanEditCells& c = m.Edit;
  const PlanFloor& fl = m.Cur();
  const OutlinePick pick = end == 0 ? c.LineStartPick : c.LineEndPick;
  if (!ValidIndex(pick.Object, fl.PlanObjects.size())) return false;
  const auto [a, z] = Run(fl, fl.PlanObjects[static_cast<size_t>(pick.Object)]);
  // Vertex is clamped at 0 and offset into the object's run [a, z) of OutlineVertices.
  const size_t v = a + static_cast<size_t>(std::max(pick.Vertex, 0));
  if (v >= z) return false;
  size_t w = v;
  // The next vertex after v with VertexFlag 1, wrapping round the run, closes the edge; without
  // one, the edge collapses to v.
  for (size_t k = 1; k <= z - a; ++k) {
    const size_t cand = a + (v - a + k) % (z - a);
    if (fl.OutlineVertices[cand].VertexFlag == 1) {
      w = cand;
      break;
    }
  }
  const GeoSeg edge{fl.OutlineVertices[v].X, fl.OutlineVertices[v].Y, fl.OutlineVertices[w].X, fl.OutlineVertices[w].Y};
  const GeoSeg line = Lengthened(c.InputLine, 5.0f);
  const auto setEnd = [&](GeoPoint x) {
    if (end == 0) {
      c.InputLine.x1 = x.x;
      c.InputLine.y1 = x.y;
    } else {
      c.InputLine.x2 = x.x;
      c.InputLine.y2 = x.y;
    }
  };
  GeoPoint x;
  const bool crossed = Cross(line, edge, x);
  if (crossed) setEnd(x);
  // A crossing with the edge lengthened by 10 overrides the first one, so an end can land past the
  // edge's ends; only a crossing with the edge itself counts as success.
  if (Cross(line, Lengthened(edge, 10.0f), x)) setEnd(x);
  return crossed;
}

void PlaceLine(PlanModel& m, const MemberPanelInput& panel) {
  PlanEditCells& c = m.Edit;
  PlanFloor& fl = m.Cur();
  // A picked point fixes the end exactly; otherwise an outline pick is projected onto its edge and
  // cleared when the line misses that edge.
  if (c.LineStartPoint < kPlanNoneLimit && ValidIndex(c.LineStartPoint, fl.Points.size())) {
    const GeoPoint p = PointPos(fl, c.LineStartPoint);
    c.InputLine.x1 = p.x;
    c.InputLine.y1 = p.y;
  } else if (c.LineStartPick.Object < kPlanNoneLimit && !ProjectPickOnEdge(m, 0)) {
    c.LineStartPick = {};
  }
  if (c.LineEndPoint < kPlanNoneLimit && ValidIndex(c.LineEndPoint, fl.Points.size())) {
    const GeoPoint p = PointPos(fl, c.LineEndPoint);
    c.InputLine.x2 = p.x;
    c.InputLine.y2 = p.y;
  } else if (c.LineEndPick.Object < kPlanNoneLimit) {
    // With SpanActive the end pick is always dropped.
    if (panel.SpanActive || !ProjectPickOnEdge(m, 1)) c.LineEndPick = {};
  }
  const int32_t i0 = BuildLineNodes(m, 1);
  if (panel.EntryIndex >= 0) {
    CollectMemberRuns(m, i0);
    // NewMembersFrom and NewMembersTo bracket the objects created in this loop.
    c.NewMembersFrom = static_cast<int32_t>(m.Cur().PlanObjects.size());
    const std::vector<CpxListRow> rows = m.PickListA;
    for (const CpxListRow& r : rows) {
      const CpxNode na = m.Cur().Nodes[static_cast<size_t>(r.Code)];
      const CpxNode nb = m.Cur().Nodes[static_cast<size_t>(r.Index)];
      c.SelectedKey = na.Line;
      c.SelectedItem = na.Segment;
      // A run's links are its first node's start code and its last node's end code, decoded to
      // member indices.
      c.SelStartLink = DecodeCrossingMember(static_cast<int32_t>(na.CentreX));
      c.SelEndLink = DecodeCrossingMember(static_cast<int32_t>(nb.CentreY));
      c.SelStartPoint = NodePoint(na.StartPoint);
      c.SelEndPoint = NodePoint(nb.EndPoint);
      // The run length counts its nodes; nodes 4 to 6 give 3.
      c.SelectedRunLength = r.Index - r.Code + 1;
      const GeoPoint s = PointPos(m.Cur(), c.SelStartPoint), e = PointPos(m.Cur(), c.SelEndPoint);
      c.InputLine = {s.x, s.y, e.x, e.y};
      CreateRunMember(m, panel);
    }
    c.NewMembersTo = static_cast<int32_t>(m.Cur().PlanObjects.size());
  }
  // The flags and codes that CollectMemberRuns left on the new nodes are cleared.
  for (size_t n = static_cast<size_t>(std::max(i0, 0)); n < m.Cur().Nodes.size(); ++n) {
    CpxNode& node = m.Cur().Nodes[n];
    node.Flag = 0;
    node.CentreX = node.CentreY = 0;
  }
}

namespace {

// Converts box text in millimetres to plan metres; empty text is 0.
float Millimetres(const std::string& text) { return text.empty() ? 0.0f : static_cast<float>(std::atof(text.c_str()) / 1000.0); }

}  // namespace

LinePlaced PlaceMsPoint(PlanModel& m, const MemberPanelInput& panel, const LineEndInput& end,
                        const std::function<void()>& findRooms) {
  PlanEditCells& c = m.Edit;
  PlanFloor& fl = m.Cur();
  c.LineEndPoint = kPlanNone;
  c.LineEndPick = {};
  // An entry starting with '-' and containing 点 is a partition point: it takes its end only from a
  // hovered point, whose outline vertex is flagged.
  const bool partitionPoint = !panel.Entry.empty() && panel.Entry[0] == '-' && panel.Entry.find("点") != std::string::npos;
  const GeoPoint typedStart{c.InputLine.x1, c.InputLine.y1};
  if (partitionPoint) {
    // Without a hovered point nothing is placed: Check2 is returned as it was, with sub-mode 0.
    if (!end.PointHover) return {panel.Check2, 0};
    if (ValidIndex(c.SelectedKey, fl.PlanObjects.size())) {
      const auto [a, z] = Run(fl, fl.PlanObjects[static_cast<size_t>(c.SelectedKey)]);
      const size_t v = a + static_cast<size_t>(std::max(c.SelectedItem, 0));
      if (v < z) {
        fl.OutlineVertices[v].Flag = 1;
        c.InputLine.x2 = fl.OutlineVertices[v].X;
        c.InputLine.y2 = fl.OutlineVertices[v].Y;
      }
    }
  } else if (end.PointHover) {
    c.LineEndPoint = c.SelectedItem;
    c.LineEndPick.Object = FindObjectOfSelectedPoint(m);
  } else if (end.VertexHover) {
    if (!panel.Check9) {
      // On a hovered vertex the typed X and Y, absolute and in mm, give the end unless Check9 is
      // set.
      c.InputLine.x2 = Millimetres(end.Edit8);
      c.InputLine.y2 = Millimetres(end.Edit9);
    }
    c.LineEndPick = end.Vertex;
  } else {
    // Otherwise X and Y are offsets from the start, unless the bearing or length box was edited,
    // in which case the end stays as already set.
    if (!end.Edit6Edited && !end.Edit7Edited) {
      c.InputLine.x2 = c.InputLine.x1 + Millimetres(end.Edit8);
      c.InputLine.y2 = c.InputLine.y1 + Millimetres(end.Edit9);
    }
    if (panel.FaceMode == 1) {
      if (panel.Direction == 1) c.InputLine.y2 = c.InputLine.y1;
      if (panel.Direction == 2) c.InputLine.x2 = c.InputLine.x1;
    } else if (panel.FaceMode == 0 && (panel.Direction == 1 || panel.Direction == 2)) {
      const GeoSeg& r = c.ReferenceLine;
      MakePerpendicularLine(r.x1, r.y1, r.x2, r.y2, c.InputLine.x1, c.InputLine.y1);
      const GeoSeg through = Lengthened(CpxWorkLine, 10.0f);
      MakePerpendicularLine(through.x1, through.y1, through.x2, through.y2, c.InputLine.x2, c.InputLine.y2);
      GeoPoint foot;
      if (Cross(CpxWorkLine, through, foot)) {
        c.InputLine.x2 = foot.x;
        c.InputLine.y2 = foot.y;
      }
    }
  }
  // Read before placing, since the cells are reset afterwards.
  const bool endPicked = c.LineEndPick.Object < kPlanNoneLimit;
  // In measure mode 1 the same offset from the typed start is repeated from each row of a copy of
  // CrossingSortList, and the original picks and points are restored before each PlaceLine.
  if (panel.FaceMode == 0 && panel.MeasureMode == 1) {
    const float dx = c.InputLine.x2 - typedStart.x, dy = c.InputLine.y2 - typedStart.y;
    const OutlinePick startPick = c.LineStartPick, endPick = c.LineEndPick;
    const int32_t startPoint = c.LineStartPoint, endPoint = c.LineEndPoint;
    for (const CpxWorkSeg& d : std::vector<CpxWorkSeg>(c.CrossingSortList)) {
      c.LineStartPick = startPick;
      c.LineEndPick = endPick;
      c.LineStartPoint = startPoint;
      c.LineEndPoint = endPoint;
      c.InputLine = {d.X, d.Y, d.X + dx, d.Y + dy};
      PlaceLine(m, panel);
    }
  } else {
    PlaceLine(m, panel);
  }
  // Members are cut and merged once after all lines are placed, and then the optional callback
  // runs.
  CutAndMergeMembers(m);
  if (findRooms) findRooms();

  c.LineStartPoint = c.LineEndPoint = kPlanNone;
  c.LineStartPick = c.LineEndPick = {};
  c.InputLine = {9999, 9999, 9999, 9999};
  LinePlaced out;
  const auto& objs = m.Cur().PlanObjects;
  // After a free end, the last object seeds the next line: sub-mode 2, its first outline edge
  // saved, its run as ReferenceLine, and the next start at its end point.
  if (!endPicked && panel.MeasureMode != 1 && !objs.empty()) {
    const int32_t last = static_cast<int32_t>(objs.size()) - 1;
    const CpxPlanObject& o = objs.back();
    out.Check2 = true;
    out.SubMode = 2;
    c.SelectedKey = last;
    c.SelectedItem = 0;
    c.LineStartPick = {last, 0};
    const auto pts = OutlinePoints(m.Cur(), o);
    if (pts.size() >= 2) c.SavedInputLine = Edge(pts, 0);
    const GeoPoint s = PointPos(m.Cur(), o.Links[kStartPoint]), e = PointPos(m.Cur(), o.Links[kEndPoint]);
    c.ReferenceLine = {s.x, s.y, e.x, e.y};
    c.MeasureRef = s;
    c.InputLine.x1 = e.x;
    c.InputLine.y1 = e.y;
  } else {
    // Otherwise the selection and the measuring references are cleared.
    c.SelectedKey = c.SelectedItem = kPlanNone;
    c.LineStartPick = {};
    c.MeasureRef = {9999, 9999};
    c.SavedInputLine = {9999, 9999, 9999, 9999};
  }
  return out;
}

}  // namespace vorb
