/*
 * Fits the outlines of the girders and walls (kinds 2 and 5) of one floor to the columns (kind 1)
 * and to each other. AdhereMembers first resolves each member's end grid points to column objects
 * through PickListA. FitToColumns then pulls the corners of each member's long sides onto the
 * inner column faces. The result is copied into ObjectScratchB and VertexScratchB, same-kind
 * overlaps are found against that copy, and TrimAtT trims each later member at the earlier one.
 * Outline vertices are moved in place, so every step after the copy reads the positions the steps
 * before it left.
 */
#include "plan/network/PlanAdhesion.h"

#include <string>
#include <vector>

#include "common/UserIO.h"
#include "plan/network/PlanCrossings.h"
#include "plan/network/PlanLinks.h"
#include "plan/model/PlanOpsUtil.h"

namespace vorb {

using namespace planops;

namespace {

// What the pass knows of one girder or wall.
struct GlueRow {
  // Index of the girder or wall in the floor's PlanObjects.
  int32_t Member = 0;
  bool HasFaces = false;
  // Filled by FitToColumns; an end without a column keeps kPlanNone.
  int32_t StartFace = kPlanNone, EndFace = kPlanNone;  // vertex index of the column face
  // Indices into the rows vector, not into PlanObjects; after the pairing pass a mutual pair is
  // listed only on the earlier row.
  std::vector<int32_t> Overlaps;                         // rows it overlaps
};

GeoSeg AxisOf(const PlanFloor& fl, const CpxPlanObject& o) {
  const GeoPoint s = PointPos(fl, o.Links[kStartPoint]), e = PointPos(fl, o.Links[kEndPoint]);
  return {s.x, s.y, e.x, e.y};
}

bool IsPointMember(const PlanFloor& fl, int32_t link) {
  return ValidIndex(link, fl.PlanObjects.size()) && link < kPlanNoneLimit &&
         fl.PlanObjects[static_cast<size_t>(link)].Kind == 1;
}

// The column face that the lengthened axis crosses nearest to `farEnd`.
int32_t ColumnFace(const PlanFloor& fl, int32_t column, const GeoSeg& axis, GeoPoint farEnd) {
  // a is the column's first outline vertex, so the face returned is an index into OutlineVertices
  // that FaceEdge can use directly.
  const auto [a, z] = Run(fl, fl.PlanObjects[static_cast<size_t>(column)]);
  const auto pts = OutlinePoints(fl, fl.PlanObjects[static_cast<size_t>(column)]);
  int32_t best = kPlanNone;
  double bestD = 0;
  // farEnd is the member's other end, so the crossing nearest to it lies on the face turned toward
  // the member. For a girder from a column at x=0 (faces at -0.3 and 0.3) to x=6, the lengthened
  // axis crosses both faces and 0.3 wins.
  for (size_t k = 0; k < pts.size(); ++k) {
    GeoPoint x;
    if (!Cross(axis, Edge(pts, k), x)) continue;
    const double d = Dist(x, farEnd);
    if (best == kPlanNone || d < bestD) {
      best = static_cast<int32_t>(a + k);
      bestD = d;
    }
  }
  (void)z;
  return best;
}

// The face edge beginning at vertex `face` of the column's outline.
GeoSeg FaceEdge(const PlanFloor& fl, int32_t column, int32_t face) {
  const auto [a, z] = Run(fl, fl.PlanObjects[static_cast<size_t>(column)]);
  const size_t f = static_cast<size_t>(face);
  // The edge from the column's last vertex wraps back to its first.
  const size_t g = f + 1 < z ? f + 1 : a;
  return {fl.OutlineVertices[f].X, fl.OutlineVertices[f].Y, fl.OutlineVertices[g].X, fl.OutlineVertices[g].Y};
}

void FitToColumns(PlanFloor& fl, GlueRow& row) {
  CpxPlanObject& M = fl.PlanObjects[static_cast<size_t>(row.Member)];
  const GeoSeg axis0 = AxisOf(fl, M);
  // Lengthened so the axis crosses the faces on both sides of each column; ColumnFace then keeps
  // the inner one.
  const GeoSeg axis = Lengthened(axis0, 10.0f);
  const GeoPoint S{axis0.x1, axis0.y1}, E{axis0.x2, axis0.y2};
  const int32_t links[2] = {M.Links[kStartLink], M.Links[kEndLink]};
  int32_t faces[2] = {kPlanNone, kPlanNone};
  for (int end = 0; end < 2; ++end) {
    if (!IsPointMember(fl, links[end])) continue;
    row.HasFaces = true;
    // The start end measures from E and the end end from S, the member's far point in each case.
    faces[end] = ColumnFace(fl, links[end], axis, end == 0 ? E : S);
  }
  row.StartFace = faces[0];
  row.EndFace = faces[1];
  if (!row.HasFaces) return;

  const auto [a, z] = Run(fl, M);
  std::vector<size_t> corners;
  // Only vertices flagged 1 count as corners; AdhereMembers sets every vertex to 1 when it
  // finishes.
  for (size_t v = a; v < z; ++v)
    if (fl.OutlineVertices[v].VertexFlag == 1) corners.push_back(v);
  if (corners.size() != 4)
    ShowMessage("IsOrgの点が [" + std::to_string(corners.size()) + "]になっています。");
  // With fewer than two corners there is no side to move; the faces already found stay in the row.
  if (corners.size() < 2) return;
  const auto pos = [&](size_t v) { return GeoPoint{fl.OutlineVertices[v].X, fl.OutlineVertices[v].Y}; };
  // Decides which corners lie at the start. If corner 0 is at least as far from S as corner 1,
  // corners 1 and 2 are start corners; otherwise corners 0 and 3 are. The pattern repeats every
  // four corners for longer runs.
  const bool firstFar = Dist(S, pos(corners[0])) >= Dist(S, pos(corners[1]));
  static const bool kStartPattern[2][4] = {{false, true, true, false}, {true, false, false, true}};
  std::vector<bool> isStart(corners.size());
  for (size_t k = 0; k < corners.size(); ++k) isStart[k] = kStartPattern[firstFar ? 0 : 1][k % 4];

  for (size_t i = 0; i < corners.size(); ++i) {
    const size_t j = (i + 1) % corners.size();
    GeoPoint x;
    const GeoSeg side = Lengthened({pos(corners[i]).x, pos(corners[i]).y, pos(corners[j]).x, pos(corners[j]).y}, 10.0f);
    // A side whose lengthened line crosses the axis is an end side across the member; only the
    // long sides along the axis are cut at the faces.
    if (Cross(side, axis, x)) continue;  // an end side
    for (int end = 0; end < 2; ++end) {
      // An end with no column or no face found is left as it is.
      if (links[end] >= kPlanNoneLimit || faces[end] >= kPlanNoneLimit) continue;
      const GeoSeg face = Lengthened(FaceEdge(fl, links[end], faces[end]), 10.0f);
      if (!Cross(side, face, x)) continue;
      const bool wantStart = end == 0;
      // Of the side's two corners, the one at the end being fitted moves onto the face line, so a
      // girder that ran to the column centre now stops at the face.
      const size_t v = isStart[i] == wantStart ? corners[i] : corners[j];
      fl.OutlineVertices[v].X = x.x;
      fl.OutlineVertices[v].Y = x.y;
    }
  }
}

bool Overlaps(const PlanFloor& fl, const CpxPlanObject& M, const CpxPlanObject& N) {
  const auto P = OutlinePoints(fl, M);
  std::vector<GeoPoint> Q;
  for (int32_t v = N.OutlineFirst; v < N.OutlineEnd; ++v)
    Q.push_back({fl.VertexScratchB[static_cast<size_t>(v)].X, fl.VertexScratchB[static_cast<size_t>(v)].Y});
  bool any = false;
  for (size_t i = 0; i < P.size(); ++i)
    for (size_t k = 0; k < Q.size(); ++k) {
      GeoPoint x;
      if (!Cross(Edge(P, i), Edge(Q, k), x)) continue;
      any = true;
      // Touching at a corner of either member is no overlap (seen from
      // one side only, the member that comes first would be trimmed by a
      // member that merely touches its corner).
      for (const GeoPoint& c : P)
        if (NearPoint(x, c, 0.01f)) return false;
      for (const GeoPoint& c : Q)
        if (NearPoint(x, c, 0.01f)) return false;
    }
  // True only when the outlines cross and no crossing lies within 0.01 of a corner; a single
  // corner touch makes the whole pair count as not overlapping.
  return any;
}

void TrimAtT(PlanFloor& fl, const CpxPlanObject& A, const CpxPlanObject& B) {
  // A is the member giving the face and B is the member to trim; w is where their lengthened axes
  // meet.
  const GeoSeg a = Lengthened(AxisOf(fl, A), 10.0f), b0 = AxisOf(fl, B), b = Lengthened(b0, 10.0f);
  GeoPoint w;
  if (!Cross(a, b, w)) return;
  const GeoPoint bs{b0.x1, b0.y1}, be{b0.x2, b0.y2};
  // far is B's end away from the junction, so L runs from the junction along B.
  const GeoPoint far = Dist(w, bs) <= Dist(w, be) ? be : bs;
  GeoSeg L = Lengthened({w.x, w.y, far.x, far.y}, 10.0f);
  const auto AP = OutlinePoints(fl, A), BP = OutlinePoints(fl, B);
  int best = -1;
  double bestD = 0;
  // Among A's edges that actually cross B's outline, the one whose line meets L nearest to B's far
  // end is A's face turned toward B.
  for (size_t i = 0; i < AP.size(); ++i) {
    const GeoSeg e = Edge(AP, i);
    bool crossesB = false;
    for (size_t k = 0; k < BP.size() && !crossesB; ++k) {
      GeoPoint x;
      crossesB = Cross(e, Edge(BP, k), x);
    }
    if (!crossesB) continue;
    GeoPoint x;
    if (!Cross(Lengthened(e, 10.0f), L, x)) continue;
    const double d = Dist(x, far);
    if (best < 0 || d < bestD) {
      best = static_cast<int>(i);
      bestD = d;
    }
  }
  if (best < 0) return;
  const GeoSeg G = Lengthened(Edge(AP, static_cast<size_t>(best)), 10.0f);
  L = Lengthened(L, 10.0f);
  const auto [first, end] = Run(fl, B);
  std::vector<bool> marked(BP.size(), false);
  for (size_t k = 0; k < BP.size(); ++k) {
    GeoPoint x;
    // B's edges that do not meet L are its long sides; its end sides run across L and are left
    // alone.
    marked[k] = !Cross(Lengthened(Edge(BP, k), 10.0f), L, x);
  }
  for (size_t k = 0; k < BP.size(); ++k) {
    if (!marked[k]) continue;
    // Re-read on each pass, since moving a vertex for one side changes the corners the next side
    // sees.
    std::vector<GeoPoint> now = OutlinePoints(fl, B);
    const GeoSeg e = Edge(now, k);
    GeoPoint x;
    if (!Cross(Lengthened(e, 10.0f), G, x)) continue;
    const bool startNearer = Dist({e.x1, e.y1}, x) < Dist({e.x2, e.y2}, x);
    // The end of the side nearer to the face line moves onto it; a side's end is the next vertex,
    // wrapping from the last vertex to the first.
    const size_t v = startNearer ? first + k : (k + 1 < now.size() ? first + k + 1 : first);
    fl.OutlineVertices[v].X = x.x;
    fl.OutlineVertices[v].Y = x.y;
  }
  (void)end;
}

}  // namespace

void AdhereMembers(PlanModel& m, int32_t floor) {
  PlanFloor& fl = m.Floor(floor);
  m.PickListA.clear();
  // PickListA maps each column's Source code to its object index.
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i)
    if (fl.PlanObjects[i].Kind == 1) m.PickListA.push_back({fl.PlanObjects[i].Source, static_cast<int32_t>(i)});
  std::vector<GlueRow> rows;
  m.PickListC.clear();
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    CpxPlanObject& o = fl.PlanObjects[i];
    if (o.Kind != 2 && o.Kind != 5) continue;
    rows.push_back({static_cast<int32_t>(i), false, kPlanNone, kPlanNone, {}});
    m.PickListC.push_back({0, static_cast<int32_t>(i)});
    // A member's end point codes are matched against the columns' Source codes; a link keeps its
    // old value when no column matches.
    for (const CpxListRow& r : m.PickListA)
      if (r.Code == o.Links[kStartPoint]) {
        o.Links[kStartLink] = r.Index;
        break;
      }
    for (const CpxListRow& r : m.PickListA)
      if (r.Code == o.Links[kEndPoint]) {
        o.Links[kEndLink] = r.Index;
        break;
      }
  }
  for (GlueRow& row : rows) FitToColumns(fl, row);

  // The copy taken here is what Overlaps compares against.
  CopyMembers(fl, fl.ObjectScratchB, fl.VertexScratchB, true);
  for (size_t p = 0; p < rows.size(); ++p) {
    const CpxPlanObject& M = fl.PlanObjects[static_cast<size_t>(rows[p].Member)];
    for (size_t q = 0; q < rows.size(); ++q) {
      if (q == p) continue;
      const CpxPlanObject& N = fl.ObjectScratchB[static_cast<size_t>(rows[q].Member)];
      // Only members of the same kind are compared: girder with girder, wall with wall.
      if (N.Kind == M.Kind && Overlaps(fl, M, N)) rows[p].Overlaps.push_back(static_cast<int32_t>(q));
    }
  }
  // Each overlapping pair stays with the row that comes first.
  for (size_t p = 0; p < rows.size(); ++p)
    for (int32_t q : rows[p].Overlaps) {
      auto& other = rows[static_cast<size_t>(q)].Overlaps;
      // Removing p from the lists of the rows it overlaps leaves a mutual pair only on the lower
      // row, and that row gives the face in TrimAtT.
      other.erase(std::remove(other.begin(), other.end(), static_cast<int32_t>(p)), other.end());
    }
  for (const GlueRow& row : rows)
    for (int32_t q : row.Overlaps)
      TrimAtT(fl, fl.PlanObjects[static_cast<size_t>(row.Member)],
              fl.PlanObjects[static_cast<size_t>(rows[static_cast<size_t>(q)].Member)]);

  for (CpxPlanObject& o : fl.PlanObjects) o.Flag = 0;
  // Every vertex becomes a corner again, so a later pass sees all vertices as corners.
  for (CpxOutlineVertex& v : fl.OutlineVertices) v.VertexFlag = 1;
  // Floors other than the current one are marked as changed.
  if (floor != m.CurFloor) MarkFloorChanged(m, floor);
}

void AdhereInsertMerge(PlanModel& m, int32_t floor) {
  // Crossing insertion and merging work on the outlines that adhesion has just corrected.
  AdhereMembers(m, floor);
  InsertOutlineCrossings(m, floor);
  MergeCoincidentVertices(m, floor);
}

}  // namespace vorb
