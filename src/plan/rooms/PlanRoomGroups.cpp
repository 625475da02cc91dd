/*
 * Builds the closed outline groups of a room's columns and beams from their corner records and
 * finds which group lies under a point. MemberRuns splits each record list into per-chain runs.
 * AddGroups turns each run into one WallChainRec whose [First, End) range indexes edges appended
 * to st.ChainSegments, so the two lists must always be rebuilt together, as GroupRoomWallChains
 * does. OutlineGroupAt and HoverOutlineGroup test those groups through the shared work outline,
 * and OutlineGroupPoints gives the points of one group.
 */
#include "plan/rooms/PlanRoomGroups.h"

#include "common/OutlineKernel.h"
#include "plan/model/PlanOpsUtil.h"

namespace vorb {

namespace {

// Appends one group of kind 0 per member, its edges running from each
// record's point to the next one's, the last back to the first.
void AddGroups(const std::vector<CpxRoomMember>& recs, int32_t firstChain, int32_t kind, RoomModeState& st) {
  // Each edge keeps the position of its start record and the kind passed in (1 for columns, 2 for
  // beams from GroupRoomWallChains). The modulo closes the loop: a run of corners 0, 1, 2 gives
  // edges 0→1, 1→2 and 2→0, and a one-record run gives a zero-length edge from its point to
  // itself.
  for (const MemberRun& run : MemberRuns(recs, firstChain)) {
    WallChainRec g;
    g.First = static_cast<int32_t>(st.ChainSegments.size());
    for (size_t j = 0; j < run.Records.size(); ++j) {
      const CpxRoomMember& a = recs[run.Records[j]];
      const CpxRoomMember& b = recs[run.Records[(j + 1) % run.Records.size()]];
      st.ChainSegments.push_back({{a.X, a.Y, b.X, b.Y}, static_cast<int32_t>(run.Records[j]), kind});
    }
    g.End = static_cast<int32_t>(st.ChainSegments.size());
    st.WallChains.push_back(g);
  }
}

// The start points of group c's edges.
std::vector<GeoPoint> EdgeStarts(const RoomModeState& st, const WallChainRec& c) {
  std::vector<GeoPoint> pts;
  // End is also checked against the segment count, so a range longer than the list stops at its
  // end.
  for (int32_t e = c.First; e < c.End && e < static_cast<int32_t>(st.ChainSegments.size()); ++e)
    pts.push_back({st.ChainSegments[static_cast<size_t>(e)].S.x1, st.ChainSegments[static_cast<size_t>(e)].S.y1});
  return pts;
}

}  // namespace

std::vector<MemberRun> MemberRuns(const std::vector<CpxRoomMember>& recs, int32_t firstChain) {
  std::vector<MemberRun> runs;
  std::vector<bool> taken(recs.size(), false);
  size_t left = recs.size();
  // Each pass looks for a single chain number, so a missing number only costs an empty pass; the
  // 10000-pass cap ends the loop when leftover records never match.
  for (int32_t chain = firstChain, pass = 0; pass < 10000 && left > 0; ++chain, ++pass) {
    MemberRun run{chain, {}};
    for (size_t k = 0; k < recs.size(); ++k) {
      if (taken[k]) continue;
      // Records are scanned from the front, skipping those already taken, and the first untaken
      // record of another chain stops the pass. For example, chains 1500, 1500, 1502 give run 1500
      // with records 0 and 1, an empty pass for 1501, then run 1502 with record 2.
      if (recs[k].Chain != chain) break;
      taken[k] = true;
      --left;
      run.Records.push_back(k);
    }
    if (!run.Records.empty()) runs.push_back(std::move(run));
  }
  return runs;
}

void GroupRoomWallChains(const RoomWork& w, RoomModeState& st) {
  // Both lists are cleared together because the group ranges index into ChainSegments; columns are
  // added first, so the beam groups follow them in WallChains.
  st.WallChains.clear();
  st.ChainSegments.clear();
  AddGroups(w.Columns, kFirstColumnChain, 1, st);
  AddGroups(w.Beams, kFirstBeamChain, 2, st);
}

int32_t OutlineGroupAt(const RoomModeState& st, const GeoPoint& p) {
  for (size_t g = 0; g < st.WallChains.size(); ++g) {
    const std::vector<GeoPoint> pts = EdgeStarts(st, st.WallChains[g]);
    if (pts.empty()) continue;
    // The group's corners are loaded into the shared work outline. The intersection mode is set to
    // kIntersectWithEnds for this one test and put back to normal before the next group or the
    // return; the first group holding the point wins.
    planops::LoadWorkOutline(pts);
    IntersectMode = kIntersectWithEnds;
    const bool in = PointInOutline(p.x, p.y, 300);
    IntersectMode = kIntersectNormal;
    if (in) return static_cast<int32_t>(g);
  }
  return -1;
}

bool HoverOutlineGroup(RoomModeState& st, int32_t x, int32_t y) {
  // The hover index and hit mark are reset on every move. With a zero scale the pixel cannot be
  // converted, so the method returns before HoverAux changes.
  st.HoverIndex = 0;
  st.HitMarkShown = 0;
  if (st.Scale == 0) return false;
  const int32_t g = OutlineGroupAt(st, RoomPixelToMetres(st, x, y));
  if (g >= 0) st.HitMarkShown = 1;
  // No group is stored as kPlanNone, and only a change of HoverAux asks for a repaint, so moving
  // within one group causes none.
  const int32_t now = g >= 0 ? g : kPlanNone;
  const bool repaint = now != st.HoverAux;
  st.HoverAux = now;
  return repaint;
}

std::vector<GeoPoint> OutlineGroupPoints(const RoomWork& w, const RoomModeState& st, int32_t index) {
  std::vector<GeoPoint> pts;
  if (index < 0 || static_cast<size_t>(index) >= st.WallChains.size()) return pts;
  const WallChainRec& c = st.WallChains[static_cast<size_t>(index)];
  // Kind 2 reads the records of the group's chain straight from w.Beams, in stored order, and kind
  // 4 uses its edge starts. Any other kind, or an index out of range, gives an empty list.
  if (c.Kind == 2) {
    for (const CpxRoomMember& b : w.Beams)
      if (b.Chain == c.Chain) pts.push_back({b.X, b.Y});
  } else if (c.Kind == 4) {
    pts = EdgeStarts(st, c);
  }
  return pts;
}

}  // namespace vorb
