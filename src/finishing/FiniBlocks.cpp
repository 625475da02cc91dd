/*
 * Builds and edits the boundary pieces of finishing rooms. BuildRoomFaceSegments traces a room's
 * faces along the members its lines border, then merges, corners and thins them and writes them as
 * the room's run of pieces. The editing calls load those pieces as a closed ring, hit-test points
 * and pieces, and add auxiliary lines from a picked point perpendicular to a picked piece. They
 * then split the ring into blocks along those lines and commit the blocks back as pieces. The
 * FiniWork lists are scratch state shared between steps and overwritten by each call. The geometry
 * helpers also set and read globals such as IntersectMode, CpxWorkLine and CpxWorkOutline.
 */
#include "finishing/FiniBlocks.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "finishing/FiniFloorFormula.h"
#include "finishing/FiniRoomView.h"
#include "plan/rooms/PlanRooms.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Caps the recursive steps of one block walk and the block numbers counted per room.
constexpr int32_t kSteps = 10000;

// A square box test: both axis differences must be strictly under tol.
bool Near(float ax, float ay, float bx, float by, float tol) {
  return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

FiniWorkSeg Seg(float x1, float y1, float x2, float y2) {
  FiniWorkSeg s;
  s.X1 = x1, s.Y1 = y1, s.X2 = x2, s.Y2 = y2;
  return s;
}

// Slopes are compared by absolute value, so slopes of opposite sign count as one direction.
float Turns(const FiniWorkSeg& s) { return std::fabs(SegSlopeTurns(s.X1, s.Y1, s.X2, s.Y2)); }

bool Cross(const FiniWorkSeg& a, const FiniWorkSeg& b, GeoPoint& p, int32_t mode = kIntersectNormal) {
  // IntersectMode is a global read by IntersectSegments; each call sets it so that a mode left by
  // another caller does not carry over.
  IntersectMode = mode;
  return IntersectSegments({a.X1, a.Y1, a.X2, a.Y2}, {b.X1, b.Y1, b.X2, b.Y2}, p);
}

// The room's pieces (its run, clipped).
std::vector<CpxRoomFaceSeg> RoomPieces(const PlanFloor& f, const CpxRoom& r) {
  const std::vector<CpxRoomFaceSeg> all = ReadRoomList<CpxRoomFaceSeg>(f, kFiniRoomPieces);
  int32_t first = 0, end = 0;
  FiniRoomView::Clip(r.Pieces, all.size(), first, end);
  return {all.begin() + first, all.begin() + end};
}

// The faces along the room's lines: from a line's start to the next vertex
// of the member it runs along, when that vertex starts a line of the room.
void CollectFaceRuns(const PlanFloor& f, const FiniRoomView& v, FiniWork& w) {
  for (int32_t k = 0; k < v.LineCount(); ++k) {
    const CpxRoomLine& l = v.Line(k);
    // Only lines of kinds 1 and 5 with a valid member index (Back) are followed.
    if ((l.Kind != 1 && l.Kind != 5) || l.Back < 0 || static_cast<size_t>(l.Back) >= f.PlanObjects.size()) continue;
    const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(l.Back)];
    const int32_t n = static_cast<int32_t>(f.OutlineVertices.size());
    const int32_t a = std::clamp(o.OutlineFirst, 0, n), z = std::clamp(o.OutlineEnd, a, n);
    int32_t next = -1;
    for (int32_t i = a; i < z && next < 0; ++i) {
      const CpxOutlineVertex& p = f.OutlineVertices[static_cast<size_t>(i)];
      const CpxOutlineVertex& q = f.OutlineVertices[static_cast<size_t>(i + 1 < z ? i + 1 : a)];
      // The member vertex must lie within 1 mm of the line's start, and its next vertex more than
      // about 5 mm away, so zero-length member edges are passed over.
      if (!Near(p.X, p.Y, l.X1, l.Y1, 0.001f) || Near(q.X, q.Y, l.X1, l.Y1, 0.005f + 1e-6f)) continue;
      bool taken = false;
      // A next vertex that begins one of the runs found after the first is passed over.
      for (size_t c = 1; c < w.CutSegments.size(); ++c)
        if (Near(q.X, q.Y, w.CutSegments[c].X1, w.CutSegments[c].Y1, 0.001f)) taken = true;
      if (!taken) next = i + 1 < z ? i + 1 : a;
    }
    if (next < 0) continue;
    const CpxOutlineVertex& q = f.OutlineVertices[static_cast<size_t>(next)];
    // The run is kept only when its end also starts a room line. It goes into both lists, so the
    // tests for later lines see its start.
    for (int32_t j = 0; j < v.LineCount(); ++j)
      if (Near(q.X, q.Y, v.Line(j).X1, v.Line(j).Y1, 0.001f)) {
        w.PerimeterSegments.push_back(Seg(l.X1, l.Y1, q.X, q.Y));
        w.CutSegments.push_back(w.PerimeterSegments.back());
        break;
      }
  }
}

}  // namespace

void BuildRoomFaceSegments(PlanFloor& f, FiniWork& w, int32_t room) {
  const FiniRoomView v(f, room);
  w.TraceSegments.clear();
  w.CutSegments.clear();
  w.PerimeterSegments.clear();
  CollectFaceRuns(f, v, w);
  // Collinear runs merged.
  auto& p = w.PerimeterSegments;
  for (size_t k = 0; k < p.size(); ++k) {
    // Runs already folded into an earlier one are marked -1 and skipped.
    if (p[k].Mark == -1) continue;
    FiniWorkSeg run = p[k];
    const float d = Turns(p[k]);
    // A following run joins while it starts within 1 cm of the run's end and its slope differs by
    // at most 0.001.
    for (size_t j = k + 1; j < p.size() && Near(p[j].X1, p[j].Y1, run.X2, run.Y2, 0.01f) &&
                           std::fabs(Turns(p[j]) - d) <= 0.001f;
         ++j) {
      p[j].Mark = -1;
      run.X2 = p[j].X2, run.Y2 = p[j].Y2;
    }
    run.Mark = 0;
    w.TraceSegments.push_back(run);
  }
  // Corners: consecutive faces meet; a step between parallel faces gets a
  // connector square to them.
  auto& t = w.TraceSegments;
  w.CutSegments.clear();
  for (size_t k = 0; k < t.size(); ++k) {
    FiniWorkSeg& s = t[k];
    const size_t nk = (k + 1) % t.size();
    FiniWorkSeg& n = t[nk];
    // Both faces are lengthened by 10, so faces that stop short of their corner still meet.
    const GeoSeg ls = ExtendedSegment(s.X1, s.Y1, s.X2, s.Y2, 10), ln = ExtendedSegment(n.X1, n.Y1, n.X2, n.Y2, 10);
    GeoPoint m;
    IntersectMode = kIntersectNormal;
    // When they meet, the end of this face and the start of the next are both moved to the meeting
    // point.
    if (IntersectSegments(ls, ln, m)) {
      s.X2 = n.X1 = m.x, s.Y2 = n.Y1 = m.y;
      continue;
    }
    // For parallel neighbours, the perpendicular at this face's end, cut with the next face, gives
    // the step's foot m.
    MakePerpendicularLine(s.X1, s.Y1, s.X2, s.Y2, s.X2, s.Y2);
    const GeoSeg perp = CpxWorkLine;
    IntersectMode = kIntersectNormal;
    if (!IntersectSegments(perp, ln, m)) continue;
    FiniWorkSeg c;
    // If m is this face's end, the next face's line passes through it, and the connector runs from
    // m to the next face's start. Otherwise the connector runs from this face's end to m, and the
    // next face now starts at m.
    if (Near(m.x, m.y, s.X2, s.Y2, 0.001f)) {
      c = Seg(m.x, m.y, n.X1, n.Y1);
    } else {
      c = Seg(s.X2, s.Y2, m.x, m.y);
      n.X1 = m.x, n.Y1 = m.y;
    }
    n.Mark = 1;
    // The connector records the face it leads to, and that face is marked 1, so the rebuild below
    // puts the connector just before it.
    c.Obj = static_cast<int32_t>(nk);
    w.CutSegments.push_back(c);
  }
  p.clear();
  for (size_t k = 0; k < t.size(); ++k) {
    if (t[k].Mark == 1)
      for (const FiniWorkSeg& c : w.CutSegments)
        if (c.Obj == static_cast<int32_t>(k)) p.push_back(c);
    FiniWorkSeg s = t[k];
    s.Mark = 0;
    p.push_back(s);
  }
  // Degenerate pieces dropped, then runs of one direction merged again.
  w.CutSegments.clear();
  for (FiniWorkSeg s : p)
    if (std::fabs(s.X2 - s.X1) > 0.01f || std::fabs(s.Y2 - s.Y1) > 0.01f) {
      s.Mark = 0;
      w.CutSegments.push_back(s);
    }
  auto& c = w.CutSegments;
  for (size_t k = 0; k < c.size(); ++k) {
    if (c[k].Mark == -1) continue;
    for (size_t j = k + 1; j < c.size(); ++j) {
      if (c[j].Mark == -1) continue;
      // From each kept piece, the following pieces of the same slope are marked -1 until the slope
      // changes, so only the first piece of each direction remains.
      if (std::fabs(Turns(c[j]) - Turns(c[k])) > 0.001f) break;
      c[j].Mark = -1;
    }
  }
  std::vector<CpxRoomFaceSeg> pieces;
  std::vector<size_t> kept;
  for (size_t k = 0; k < c.size(); ++k)
    if (c[k].Mark != -1) kept.push_back(k);
  for (size_t i = 0; i < kept.size(); ++i) {
    const FiniWorkSeg& a = c[kept[i]];
    // Each piece runs from its start to the next kept start, and the last runs back to the first,
    // so the pieces close the ring.
    const FiniWorkSeg& b = i + 1 < kept.size() ? c[kept[i + 1]] : c.front();
    CpxRoomFaceSeg r;
    r.Room = room;
    r.X1 = a.X1, r.Y1 = a.Y1, r.X2 = b.X1, r.Y2 = b.Y1;
    // Last 1 marks an edge piece, as the edits' Vtx does.
    r.Last = 1.0f;
    pieces.push_back(r);
  }
  ReplaceRoomRun(f, kFiniRoomPieces, room, pieces, &CpxRoom::Pieces);
}

int32_t BlockRoomAt(const PlanFloor& f, float x, float y) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  for (size_t r = 0; r < rooms.size(); ++r) {
    // Rooms marked -1 (hidden by HideFormulaReadyRooms) and rooms with fewer than three pieces are
    // skipped.
    if (rooms[r].Mark == -1) continue;
    const std::vector<CpxRoomFaceSeg> pieces = RoomPieces(f, rooms[r]);
    if (pieces.size() < 3) continue;
    // The pieces' starts overwrite the global work outline, and the hit mode is reset before the
    // test.
    CpxWorkOutline.Resize(static_cast<int32_t>(pieces.size()));
    for (size_t k = 0; k < pieces.size(); ++k) CpxWorkOutline.X[k] = pieces[k].X1, CpxWorkOutline.Y[k] = pieces[k].Y1;
    OutlineHitMode = 0;
    if (PointInOutline(x, y, 300.0f)) return static_cast<int32_t>(r);
  }
  return kPlanNone;
}

void LoadRoomPieceEdits(const PlanFloor& f, int32_t room, std::vector<FiniWorkSeg>& edits) {
  edits.clear();
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  for (const CpxRoomFaceSeg& p : RoomPieces(f, rooms[static_cast<size_t>(room)])) {
    FiniWorkSeg s = Seg(p.X1, p.Y1, p.X2, p.Y2);
    s.Obj = p.Third;
    // Last holds 1 for an edge piece and -1 for an auxiliary one, as CommitRoomFaceEdit wrote it;
    // rounding restores the integer.
    s.Vtx = static_cast<int32_t>(std::lround(p.Last));
    edits.push_back(s);
  }
  // Each piece runs to the next one's start.
  for (size_t k = 0; k < edits.size(); ++k)
    edits[k].X2 = edits[(k + 1) % edits.size()].X1, edits[k].Y2 = edits[(k + 1) % edits.size()].Y1;
}

// The first start point closer than 100 mm is returned, in list order; kPlanNone is returned when
// there is none.
int32_t EditPointAt(const std::vector<FiniWorkSeg>& edits, float x, float y) {
  // Measured in whole millimetres, as the pointer gives them.
  for (size_t k = 0; k < edits.size(); ++k)
    if (std::hypot(std::round((edits[k].X1 - x) * 1000.0), std::round((edits[k].Y1 - y) * 1000.0)) < 100.0)
      return static_cast<int32_t>(k);
  return kPlanNone;
}

int32_t EditPieceAt(const std::vector<FiniWorkSeg>& edits, float x, float y, float d, float ax, float ay) {
  // The two diagonals of a square 2d wide about the point probe the pieces. The first diagonal is
  // tried against every piece before the second.
  for (const FiniWorkSeg& probe : {Seg(x - d, y - d, x + d, y + d), Seg(x + d, y - d, x - d, y + d)})
    for (size_t k = 0; k < edits.size(); ++k) {
      const FiniWorkSeg& e = edits[k];
      // Pieces with an end within 1 mm of (ax, ay) are passed over.
      if (Near(e.X1, e.Y1, ax, ay, 0.001f) || Near(e.X2, e.Y2, ax, ay, 0.001f)) continue;
      GeoPoint p;
      if (Cross(probe, e, p)) return static_cast<int32_t>(k);
    }
  return kPlanNone;
}

bool AddAuxiliaryLine(std::vector<FiniWorkSeg>& edits, std::vector<FiniWorkSeg>& aux) {
  int32_t point = -1, piece = -1;
  for (size_t k = 0; k < edits.size(); ++k) {
    // The picked point is the first edit with Tag 1, and the picked piece the first with Mark 1.
    if (point < 0 && edits[k].Tag == 1) point = static_cast<int32_t>(k);
    if (piece < 0 && edits[k].Mark == 1) piece = static_cast<int32_t>(k);
  }
  // All picks are cleared even when no line is added.
  for (FiniWorkSeg& e : edits) e.Tag = e.Mark = 0;
  if (point < 0 || piece < 0) return false;
  const FiniWorkSeg& p0 = edits[static_cast<size_t>(point)];
  const FiniWorkSeg& s = edits[static_cast<size_t>(piece)];
  MakePerpendicularLine(s.X1, s.Y1, s.X2, s.Y2, p0.X1, p0.Y1);
  GeoPoint foot{s.X1, s.Y1};
  IntersectMode = kIntersectNormal;
  // When the perpendicular misses the piece, the line ends at the piece's start instead.
  if (!IntersectSegments(CpxWorkLine, {s.X1, s.Y1, s.X2, s.Y2}, foot)) foot = {s.X1, s.Y1};
  FiniWorkSeg line = Seg(p0.X1, p0.Y1, foot.x, foot.y);
  line.Tag = 1;
  // A line crossing any earlier auxiliary line is refused with a message, and nothing is added.
  for (const FiniWorkSeg& a : aux) {
    GeoPoint x;
    if (Cross(line, a, x)) {
      ShowMessage(kAuxLinesCross);
      return false;
    }
  }
  aux.push_back(line);
  return true;
}

void CheckRoomFaceEdit(FiniWork& w, int32_t room, const std::vector<FiniWorkSeg>& edits,
                       const std::vector<FiniWorkSeg>& aux, std::vector<FiniWorkSeg>& blocks) {
  blocks.clear();
  // 1, 2. Where the auxiliary lines meet the pieces away from their ends,
  // in order along each piece.
  struct Split {
    size_t piece;
    float x, y, dist;
  };
  std::vector<Split> splits;
  for (const FiniWorkSeg& a : aux)
    for (size_t k = 0; k < edits.size(); ++k) {
      GeoPoint x;
      // These crossings use review mode; a crossing within 5 mm of any piece end is not a split.
      if (!Cross(a, edits[k], x, kIntersectReview)) continue;
      bool atEnd = false;
      for (const FiniWorkSeg& e : edits)
        if (Near(x.x, x.y, e.X1, e.Y1, 0.005f) || Near(x.x, x.y, e.X2, e.Y2, 0.005f)) atEnd = true;
      if (!atEnd) splits.push_back({k, x.x, x.y, std::hypot(x.x - edits[k].X1, x.y - edits[k].Y1)});
    }
  // The stable sort orders splits by piece, then by distance from the piece's start, so they come
  // in walking order.
  std::stable_sort(splits.begin(), splits.end(),
                   [](const Split& a, const Split& b) { return a.piece != b.piece ? a.piece < b.piece : a.dist < b.dist; });
  // 3, 4. The edge pieces between the outline points.
  std::vector<std::pair<float, float>> pts;
  // Each piece contributes its start, then its splits. A piece from (0,0) to (4,0) crossed at x 3
  // and x 1 yields (0,0), (1,0), (3,0).
  for (size_t k = 0; k < edits.size(); ++k) {
    pts.push_back({edits[k].X1, edits[k].Y1});
    for (const Split& s : splits)
      if (s.piece == k) pts.push_back({s.x, s.y});
  }
  std::vector<FiniWorkSeg> edges;
  for (size_t k = 0; k < pts.size(); ++k) {
    const auto& a = pts[k];
    const auto& b = pts[(k + 1) % pts.size()];
    edges.push_back(Seg(a.first, a.second, b.first, b.second));
  }
  // 5. Blocks: from each unused edge piece, a walk that takes an auxiliary
  // line wherever one leaves its point and goes on along the edge pieces
  // otherwise, back to the piece's start; a walk that runs into a dead end
  // or onto the piece's end turns back and tries the next way.
  std::vector<bool> used(edges.size(), false);
  struct Step {
    bool auxLine;
    size_t index;
    bool forward;
  };
  int32_t block = 0;
  for (size_t p = 0; p < edges.size(); ++p) {
    if (used[p]) continue;
    const FiniWorkSeg& start = edges[p];
    std::vector<Step> path;
    std::vector<bool> auxUsed(aux.size(), false), edgeUsed(edges.size(), false);
    int32_t steps = 0;
    std::function<bool(float, float)> walk = [&](float x, float y) -> bool {
      // The step count is not reset on backtracking, so a walk needing more than kSteps calls
      // fails and that edge starts no block.
      if (++steps > kSteps) return false;
      for (size_t a = 0; a < aux.size(); ++a) {
        if (auxUsed[a]) continue;
        // Auxiliary lines are tried first, in both directions. A line already on the path is
        // skipped, as is one that would lead onto the start edge's end.
        for (bool fwd : {true, false}) {
          const float fx = fwd ? aux[a].X1 : aux[a].X2, fy = fwd ? aux[a].Y1 : aux[a].Y2;
          const float tx = fwd ? aux[a].X2 : aux[a].X1, ty = fwd ? aux[a].Y2 : aux[a].Y1;
          if (!Near(fx, fy, x, y, 0.001f)) continue;
          if (Near(tx, ty, start.X2, start.Y2, 0.001f)) continue;
          auxUsed[a] = true;
          path.push_back({true, a, fwd});
          // Reaching the start edge's start closes the block; otherwise the walk goes on from the
          // far end, and on failure the step is undone.
          if (Near(tx, ty, start.X1, start.Y1, 0.001f) || walk(tx, ty)) return true;
          path.pop_back();
          auxUsed[a] = false;
        }
      }
      for (size_t e = 0; e < edges.size(); ++e) {
        // Edge pieces are followed only forwards, and only when neither an earlier block nor this
        // path has taken them.
        if (e == p || used[e] || edgeUsed[e] || !Near(edges[e].X1, edges[e].Y1, x, y, 0.001f)) continue;
        if (Near(edges[e].X2, edges[e].Y2, start.X2, start.Y2, 0.001f)) continue;
        edgeUsed[e] = true;
        path.push_back({false, e, true});
        if (Near(edges[e].X2, edges[e].Y2, start.X1, start.Y1, 0.001f) || walk(edges[e].X2, edges[e].Y2)) return true;
        path.pop_back();
        edgeUsed[e] = false;
      }
      return false;
    };
    // An edge from which no block closes stays unused and is not tried again.
    if (!walk(start.X2, start.Y2)) continue;
    used[p] = true;
    std::vector<FiniWorkSeg> ring{start};
    // Vtx 1 marks edge pieces and -1 auxiliary lines; an auxiliary line walked backwards has its
    // ends swapped, so the ring runs head to tail.
    ring.back().Vtx = 1;
    for (const Step& s : path) {
      if (s.auxLine) {
        const FiniWorkSeg& a = aux[s.index];
        ring.push_back(s.forward ? Seg(a.X1, a.Y1, a.X2, a.Y2) : Seg(a.X2, a.Y2, a.X1, a.Y1));
        ring.back().Vtx = -1;
      } else {
        // Each edge belongs to one block only; auxiliary lines may bound further blocks.
        used[s.index] = true;
        ring.push_back(edges[s.index]);
        ring.back().Vtx = 1;
      }
    }
    // 7. Listed from the edge starting nearest (-200, 200).
    size_t first = 0;
    float best = 1e30f;
    for (size_t k = 0; k < ring.size(); ++k) {
      const float d = std::hypot(ring[k].X1 + 200, ring[k].Y1 - 200);
      if (d < best) best = d, first = k;
    }
    for (size_t k = 0; k < ring.size(); ++k) {
      FiniWorkSeg s = ring[(first + k) % ring.size()];
      // Tag carries the room and Obj the block number, counted from 0 in the order the blocks
      // close.
      s.Tag = room;
      s.Mark = 0;
      s.Obj = block;
      blocks.push_back(s);
    }
    ++block;
  }
  // 8. The block edges merged by slope, then labelled.
  w.PerimeterSegments = blocks;
  // MergeSameSlopeEdges works from PerimeterSegments, so the copy must come first; LabelRoomBlocks
  // then reads BlockEdges.
  MergeSameSlopeEdges(w, room);
  LabelRoomBlocks(w);
}

void LabelRoomBlocks(FiniWork& w) {
  w.PickRows.clear();
  auto& e = w.BlockEdges;
  // Edges of one block follow each other, and each run of equal Obj is one block.
  for (size_t k = 0; k < e.size();) {
    size_t z = k;
    // The box starts inverted at ±9999, so the first point sets it.
    float x0 = 9999, x1 = -9999, y0 = 9999, y1 = -9999;
    while (z < e.size() && e[z].Obj == e[k].Obj) {
      for (const auto& [x, y] : {std::pair{e[z].X1, e[z].Y1}, std::pair{e[z].X2, e[z].Y2}})
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      ++z;
    }
    // A block of more than four edges gets a first field of -1 and has its edges marked -1; a
    // block of four or fewer gets 0.
    const bool many = z - k > 4;
    // The row's text is the box centre, x then y joined by "_": a block spanning x 0 to 4 and y 0
    // to 3 gives FormatFix3(2) + "_" + FormatFix3(1.5).
    w.PickRows.push_back({many ? -1 : 0, e[k].Obj, 0, FormatFix3((x0 + x1) / 2) + "_" + FormatFix3((y0 + y1) / 2)});
    if (many)
      for (size_t i = k; i < z; ++i) e[i].Mark = -1;
    k = z;
  }
}

void CommitRoomFaceEdit(PlanFloor& f, int32_t room, const std::vector<FiniWorkSeg>& blocks) {
  // With no blocks the room's pieces stay as they were.
  if (blocks.empty()) return;
  std::vector<CpxRoomFaceSeg> pieces;
  for (const FiniWorkSeg& s : blocks) {
    CpxRoomFaceSeg p;
    p.Room = room;
    // Third keeps the block number and Last the Vtx, which LoadRoomPieceEdits reads back.
    p.Third = s.Obj;
    p.X1 = s.X1, p.Y1 = s.Y1, p.X2 = s.X2, p.Y2 = s.Y2;
    p.Last = static_cast<float>(s.Vtx);
    pieces.push_back(p);
  }
  ReplaceRoomRun(f, kFiniRoomPieces, room, pieces, &CpxRoom::Pieces);
}

void HideFormulaReadyRooms(PlanFloor& f, FiniWork& w) {
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  std::vector<CpxRoomFaceSeg> pieces = ReadRoomList<CpxRoomFaceSeg>(f, kFiniRoomPieces);
  for (size_t i = 0; i < rooms.size(); ++i) {
    const int32_t room = static_cast<int32_t>(i);
    // Each room's edges are gathered and merged into the shared work lists, overwriting the
    // previous room's.
    CollectRoomEdgesByKey(f, w, room, room);
    for (FiniWorkSeg& s : w.PerimeterSegments) s.Mark = 0;
    MergeSameSlopeEdges(w, room);
    bool many = false;
    // Blocks are counted from number 0 up to the first number with no edges, so a gap in the
    // numbers ends the count. Counting also stops once a block has more than four edges.
    for (int32_t b = 0; b < kSteps && !many; ++b) {
      const auto n = std::count_if(w.BlockEdges.begin(), w.BlockEdges.end(), [b](const FiniWorkSeg& e) { return e.Obj == b; });
      if (n == 0) break;
      many = n > 4;
    }
    if (many) continue;
    // A room whose counted blocks all have four edges or fewer is hidden, with its pieces, by Mark
    // -1.
    rooms[i].Mark = -1;
    int32_t first = 0, end = 0;
    FiniRoomView::Clip(rooms[i].Pieces, pieces.size(), first, end);
    for (int32_t k = first; k < end; ++k) pieces[static_cast<size_t>(k)].Mark = -1;
  }
  // Both lists are written back whole, and then the scratch lists are cleared.
  WriteRoomList(f, kFiniRoomPieces, pieces);
  WriteRoomList(f, kFiniRooms, rooms);
  w.PerimeterSegments.clear();
  w.BlockEdges.clear();
}

}  // namespace vorb
