/*
 * Builds one finishing room's floor-area formula lines, along with the geometry helpers behind
 * them. FiniWork's segment lists are shared scratch. Each step fills PerimeterSegments,
 * BlockEdges, CutSegments, TraceSegments or WallSegments from the step before, so
 * MakeFloorFormula's calls must keep their order. The gross area comes from triangulating the room
 * outline, or from summing its blocks. Column sections are found where traced column outlines
 * cross the chained room edges, closed along the boundary and measured, and those above a limit
 * are deducted. Polygon areas pass through the model's shared ObjectWorkBlock.
 */
#include "finishing/FiniFloorFormula.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "plan/network/PlanNetwork.h"
#include "plan/network/PlanRegions.h"
#include "plan/rooms/PlanRoomAreas.h"
#include "plan/rooms/PlanRooms.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Caps the chain steps and the block lines, so a malformed outline cannot loop without end.
constexpr int32_t kPasses = 10000;

// Points within 0.001 of each other on both axes count as the same point.
bool Near(float ax, float ay, float bx, float by) {
  return std::fabs(ax - bx) < 0.001f && std::fabs(ay - by) < 0.001f;
}

float Length(const FiniWorkSeg& s) { return std::hypot(s.X2 - s.X1, s.Y2 - s.Y1); }

// The room's run of a list, clipped to the list.
std::pair<int32_t, int32_t> Clip(RoomRange r, size_t count) {
  const int32_t n = static_cast<int32_t>(count);
  // Example: First -2 and End 50 over 10 items give (0, 10). An End before First gives an empty
  // run.
  const int32_t first = std::clamp(r.First, 0, n);
  return {first, std::clamp(r.End, first, n)};
}

CpxRoom RoomAt(const PlanFloor& f, int32_t room) {
  // The room list is reread on every call. An index outside it gives a default room.
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  return room >= 0 && static_cast<size_t>(room) < rooms.size() ? rooms[static_cast<size_t>(room)] : CpxRoom{};
}

FiniWorkSeg Seg(int32_t tag, float x1, float y1, float x2, float y2) {
  FiniWorkSeg s;
  s.Tag = tag;
  s.X1 = x1, s.Y1 = y1, s.X2 = x2, s.Y2 = y2;
  return s;
}

// Runs of consecutive segments of one tag: (first, end) pairs.
std::vector<FiniListRow> GroupByTag(const std::vector<FiniWorkSeg>& segs) {
  // Example: tags 3, 3, 5, 3 give (0,2,"3"), (2,3,"5") and (3,4,"3"), so equal tags that are not
  // adjacent form separate runs. Callers read first and end back as Code and Index.
  std::vector<FiniListRow> rows;
  for (size_t k = 0; k < segs.size();) {
    size_t e = k + 1;
    while (e < segs.size() && segs[e].Tag == segs[k].Tag) ++e;
    rows.push_back({static_cast<int32_t>(k), static_cast<int32_t>(e), 0, std::to_string(segs[k].Tag)});
    k = e;
  }
  return rows;
}

std::string ColumnLetter(int32_t n) {
  // n = 0 gives "a" and n = 25 gives "z". From n = 30 ('a' + 30 = 127) the result is "?".
  const int32_t code = 'a' + n;
  return std::string(1, code < 0x7F ? static_cast<char>(code) : '?');
}

// The area lines of a room divided into blocks, one per block lettered
// from "A": a block of four edges as the product of its mean opposite
// sides, any other by its outline area. Empty when the room is one block.
// Sums the areas into `gross`.
std::vector<std::string> BlockAreaLines(PlanModel& m, FiniWork& w, int32_t room, float& gross) {
  // Takes the pieces keyed by the room itself. Any piece with a nonzero Obj means the room is
  // split into blocks.
  CollectRoomEdgesByKey(m.Cur(), w, room, room);
  bool divided = false;
  for (const FiniWorkSeg& s : w.PerimeterSegments) divided = divided || s.Obj != 0;
  std::vector<std::string> lines;
  if (!divided) return lines;
  for (FiniWorkSeg& s : w.PerimeterSegments) s.Mark = 0;
  MergeSameSlopeEdges(w, room);
  // gross is reset only for a divided room; an undivided room leaves the caller's value as it was.
  gross = 0;
  const auto& e = w.BlockEdges;
  // Consecutive block edges sharing one Obj form a block. Example: edges 3, 2, 3.2 and 2.2 give
  // 3.10 by 2.10, area 6.51. One or two edges give area 0 and an empty measure.
  for (size_t k = 0; k < e.size() && lines.size() < static_cast<size_t>(kPasses);) {
    size_t end = k + 1;
    while (end < e.size() && e[end].Obj == e[k].Obj) ++end;
    const int32_t count = static_cast<int32_t>(end - k);
    std::string measure;
    float a = 0;
    if (count == 4) {
      const float wd = (Length(e[k]) + Length(e[k + 2])) / 2, dp = (Length(e[k + 1]) + Length(e[k + 3])) / 2;
      measure = FormatUp2(wd) + "x" + FormatUp2(dp);
      a = wd * dp;
    } else if (count > 2) {
      // Other blocks of three or more edges go through the model's scratch block, with vertices
      // capped at kWorkBlockVertices, and the area is made positive.
      CpxWorkBlock& b = m.ObjectWorkBlock;
      b = CpxWorkBlock{};
      b.Count = std::min(count, kWorkBlockVertices);
      for (int32_t j = 0; j < b.Count; ++j)
        b.X[static_cast<size_t>(j)] = e[k + static_cast<size_t>(j)].X1, b.Y[static_cast<size_t>(j)] = e[k + static_cast<size_t>(j)].Y1;
      a = std::fabs(CalcOutlineArea(m, kWorkBlockAsIs));
      measure = FormatUp2(a);
    }
    const int32_t letter = 'A' + static_cast<int32_t>(lines.size());
    lines.push_back("1011\\+" + std::string(1, letter < 0x7F ? static_cast<char>(letter) : '?') + "\\" + measure +
                    "\\" + FormatUp2(a) + "\\_");
    gross += a;
    k = end;
  }
  return lines;
}

}  // namespace

// Works in two passes. First, each segment's end is set to the next segment's start around the
// ring, which lets callers pass bare points. Then segments that follow a start at the same angle
// are dropped, and ends are snapped again to the next kept start. Example: a square's corners plus
// an extra point midway along one side give four segments. Runs only join forward, so a run that
// crosses the end of the list stays split.
void MergeCollinearPerimeter(FiniWork& w) {
  auto& p = w.PerimeterSegments;
  const size_t n = p.size();
  for (size_t k = 0; k < n; ++k) {
    p[k].Mark = 0;
    FiniWorkSeg& prev = p[(k + n - 1) % n];
    prev.X2 = p[k].X1;
    prev.Y2 = p[k].Y1;
  }
  for (size_t k = 0; k < n; ++k) {
    if (p[k].Mark == -1) continue;
    const float d = SegAngleDeg(p[k].X1, p[k].Y1, p[k].X2, p[k].Y2);
    for (size_t j = k + 1; j < n; ++j) {
      if (std::fabs(SegAngleDeg(p[j].X1, p[j].Y1, p[j].X2, p[j].Y2) - d) >= 0.001f) break;
      p[j].Mark = -1;
    }
  }
  w.CutSegments.clear();
  for (const FiniWorkSeg& s : p)
    if (s.Mark != -1) w.CutSegments.push_back(s);
  p = w.CutSegments;
  for (size_t k = 0; k < p.size(); ++k) {
    p[k].X2 = p[(k + 1) % p.size()].X1;
    p[k].Y2 = p[(k + 1) % p.size()].Y1;
  }
}

std::vector<RegionSeg> TriangulatePerimeter(const FiniWork& w) {
  // Only start points go to TriangulateOutline, and the result is its WallSegments.
  RegionWork rw;
  for (const FiniWorkSeg& s : w.PerimeterSegments) {
    RegionSeg g;
    g.X1 = s.X1;
    g.Y1 = s.Y1;
    rw.PerimeterSegments.push_back(g);
  }
  TriangulateOutline(rw);
  return rw.WallSegments;
}

// Each room line contributes only its start point, and MergeCollinearPerimeter fills in the ends.
// The area is read from the Index of every third triangulation segment as hundredths, so a sum of
// 1250 gives 12.5; a trailing incomplete triple is ignored. The merged outline is left in
// PerimeterSegments for ChainRoomEdges.
float CalcRoomFloorArea(const PlanFloor& f, FiniWork& w, int32_t room) {
  const CpxRoom r = RoomAt(f, room);
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  const auto [first, end] = Clip(r.Lines, lines.size());
  w.PerimeterSegments.clear();
  for (int32_t k = first; k < end; ++k) {
    const CpxRoomLine& l = lines[static_cast<size_t>(k)];
    w.PerimeterSegments.push_back(Seg(room, l.X1, l.Y1, l.X1, l.Y1));
  }
  MergeCollinearPerimeter(w);
  const std::vector<RegionSeg> tris = TriangulatePerimeter(w);
  int64_t hundredths = 0;
  for (size_t k = 0; k + 2 < tris.size(); k += 3) hundredths += tris[k].Index;
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

// Starts from the first segment and repeatedly takes an unused segment that starts near the last
// one's end, for at most kPasses steps. Segments never reached are left out. The chain then
// replaces PerimeterSegments, with Obj 0 and Vtx 1, and is merged into BlockEdges.
void ChainRoomEdges(FiniWork& w, int32_t room) {
  w.BlockEdges.clear();
  auto& p = w.PerimeterSegments;
  if (p.empty()) return;
  std::vector<bool> used(p.size(), false);
  auto take = [&](size_t k) {
    FiniWorkSeg e = Seg(room, p[k].X1, p[k].Y1, p[k].X2, p[k].Y2);
    e.Obj = 0;  // key
    e.Vtx = 1;  // last word
    w.BlockEdges.push_back(e);
    used[k] = true;
  };
  take(0);
  for (int32_t pass = 0; pass < kPasses; ++pass) {
    const FiniWorkSeg& last = w.BlockEdges.back();
    size_t k = 0;
    while (k < p.size() && (used[k] || !Near(p[k].X1, p[k].Y1, last.X2, last.Y2))) ++k;
    if (k == p.size()) break;
    take(k);
  }
  p.clear();
  for (const FiniWorkSeg& e : w.BlockEdges) {
    FiniWorkSeg s = Seg(room, e.X1, e.Y1, e.X2, e.Y2);
    s.Obj = 0;
    s.Vtx = 1;
    p.push_back(s);
  }
  MergeSameSlopeEdges(w, room);
}

// Each unmarked segment absorbs the following segments of the same Obj whose absolute slope is
// within 0.001, so a reversed direction also joins. The merged edge runs from the first start to
// the last end and keeps the first segment's Obj and Vtx. Marks are reset at the end so the list
// can be reused.
void MergeSameSlopeEdges(FiniWork& w, int32_t room) {
  w.BlockEdges.clear();
  auto& p = w.PerimeterSegments;
  for (size_t k = 0; k < p.size(); ++k) {
    if (p[k].Mark != 0) continue;
    const float d = std::fabs(SegSlopeTurns(p[k].X1, p[k].Y1, p[k].X2, p[k].Y2));
    size_t last = k;
    for (size_t j = k + 1; j < p.size(); ++j) {
      if (p[j].Obj != p[k].Obj ||
          std::fabs(std::fabs(SegSlopeTurns(p[j].X1, p[j].Y1, p[j].X2, p[j].Y2)) - d) > 0.001f)
        break;
      p[j].Mark = -1;
      last = j;
    }
    FiniWorkSeg e = Seg(room, p[k].X1, p[k].Y1, p[last].X2, p[last].Y2);
    e.Obj = p[k].Obj;
    e.Vtx = p[k].Vtx;
    w.BlockEdges.push_back(e);
  }
  for (FiniWorkSeg& s : p) s.Mark = 0;
}

// Only pieces in the room's run whose Room equals key are taken. Obj comes from the piece's Third,
// and Vtx from its Last rounded.
void CollectRoomEdgesByKey(const PlanFloor& f, FiniWork& w, int32_t room, int32_t key) {
  w.PerimeterSegments.clear();
  const CpxRoom r = RoomAt(f, room);
  const std::vector<CpxRoomFaceSeg> pieces = ReadRoomList<CpxRoomFaceSeg>(f, kFiniRoomPieces);
  const auto [first, end] = Clip(r.Pieces, pieces.size());
  for (int32_t k = first; k < end; ++k) {
    const CpxRoomFaceSeg& p = pieces[static_cast<size_t>(k)];
    if (p.Room != key) continue;
    FiniWorkSeg s = Seg(key, p.X1, p.Y1, p.X2, p.Y2);
    s.Mark = p.Mark;
    s.Obj = p.Third;
    s.Vtx = static_cast<int32_t>(Round(p.Last));
    w.PerimeterSegments.push_back(s);
  }
}

// Points with a nonzero Mark or Zero4 cannot start a run, but a run continues over any following
// point of the same Member. Each row holds first and end in Code and Index, with the member as
// text.
void GroupRoomFacesByMember(const PlanFloor& f, FiniWork& w, int32_t room) {
  w.ScratchRows.clear();
  const CpxRoom r = RoomAt(f, room);
  const std::vector<RoomPartRec> pts = ReadRoomList<RoomPartRec>(f, kFiniRoomColumns);
  const auto [first, end] = Clip(r.Columns, pts.size());
  for (int32_t k = first; k < end;) {
    const RoomPartRec& p = pts[static_cast<size_t>(k)];
    if (p.Mark != 0 || p.Zero4 != 0) {
      ++k;
      continue;
    }
    int32_t e = k + 1;
    while (e < end && pts[static_cast<size_t>(e)].Member == p.Member) ++e;
    w.ScratchRows.push_back({k, e, 0, std::to_string(p.Member)});
    k = e;
  }
}

// Returns the summed perimeter of the member's rings. These are the plan object's outline unless
// singleRoom is set; otherwise they are every scratch row of that member, each closed on itself.
// The bounding-box centre times 1000 goes into cx and cy. With no ring, the box keeps its starting
// values and both centres come out as 0.
float MeasureMemberOutline(const PlanFloor& f, const FiniWork& w, int32_t member, bool singleRoom, std::string& cx,
                           std::string& cy) {
  std::vector<std::pair<float, float>> ring;
  float length = 0, x0 = 9999, x1 = -9999, y0 = 9999, y1 = -9999;
  auto close = [&]() {
    for (size_t k = 0; k < ring.size(); ++k) {
      const auto a = ring[k], b = ring[(k + 1) % ring.size()];
      length += std::hypot(b.first - a.first, b.second - a.second);
      x0 = std::min(x0, a.first), x1 = std::max(x1, a.first), y0 = std::min(y0, a.second), y1 = std::max(y1, a.second);
    }
    ring.clear();
  };
  if (!singleRoom) {
    if (member >= 0 && static_cast<size_t>(member) < f.PlanObjects.size()) {
      const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(member)];
      const auto [first, end] = Clip({o.OutlineFirst, o.OutlineEnd}, f.OutlineVertices.size());
      for (int32_t i = first; i < end; ++i)
        ring.push_back({f.OutlineVertices[static_cast<size_t>(i)].X, f.OutlineVertices[static_cast<size_t>(i)].Y});
      close();
    }
  } else {
    const std::vector<RoomPartRec> pts = ReadRoomList<RoomPartRec>(f, kFiniRoomColumns);
    for (const FiniListRow& row : w.ScratchRows) {
      if (row.Text != std::to_string(member)) continue;
      for (int32_t k = row.Code; k < row.Index && static_cast<size_t>(k) < pts.size(); ++k)
        ring.push_back({pts[static_cast<size_t>(k)].X1, pts[static_cast<size_t>(k)].Y1});
      close();
    }
  }
  cx = FormatFix0((x0 + (x1 - x0) / 2) * 1000);
  cy = FormatFix0((y0 + (y1 - y0) / 2) * 1000);
  return length;
}

void RewriteSummary(std::vector<std::string>& lines, const std::string& label, const std::string& summary) {
  // Only the first line equal to label is replaced; with no match the lines are left unchanged.
  for (std::string& l : lines)
    if (l == label) {
      l = summary;
      return;
    }
}

float MakeFloorFormula(PlanModel& m, FiniWork& w, int32_t room, float jointLimit) {
  const PlanFloor& f = m.Cur();
  const CpxRoom r = RoomAt(f, room);
  // Lines are appended to FormulaLines, which is not cleared. This room's "[床]" and "[柱]" labels
  // are rewritten before returning, so a later room's rewrite finds only its own labels.
  auto& out = w.FormulaLines;
  // 1. The gross area: the outline's, or the sum of the blocks' when the
  // room is divided.
  float blocksArea = 0;
  // BlockAreaLines runs before CalcRoomFloorArea because both reuse PerimeterSegments.
  // ChainRoomEdges then needs the outline that CalcRoomFloorArea leaves there.
  const std::vector<std::string> blockLines = BlockAreaLines(m, w, room, blocksArea);
  float gross = CalcRoomFloorArea(f, w, room);
  out.push_back("1011\\[床]");
  if (blockLines.empty()) {
    out.push_back("1011\\+A\\" + FormatUp2(gross) + "\\" + FormatUp2(gross) + "\\_");
  } else {
    gross = blocksArea;
    out.insert(out.end(), blockLines.begin(), blockLines.end());
  }
  // 2. The block edges.
  ChainRoomEdges(w, room);
  // 3. The runs of boundary lines along columns, from the first wall line.
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  const auto [l0, l1] = Clip(r.Lines, lines.size());
  w.CutSegments.clear();
  const int32_t count = l1 - l0;
  if (count > 0) {
    // The walk starts at the first wall line (kind 5), so a run of kind 1 lines that wraps past
    // the list end is not split. With no wall line, it starts at 0.
    int32_t start = 0;
    while (start < count && lines[static_cast<size_t>(l0 + start)].Kind != 5) ++start;
    if (start == count) start = 0;
    std::vector<bool> marked(static_cast<size_t>(count), false);
    auto at = [&](int32_t s) { return (start + s) % count; };
    for (int32_t s = 0; s < count; ++s) {
      const int32_t k = at(s);
      const CpxRoomLine& l = lines[static_cast<size_t>(l0 + k)];
      if (marked[static_cast<size_t>(k)] || l.Kind != 1) continue;
      // A run is the consecutive unmarked kind 1 lines sharing one Back. Each line gives a segment
      // from its own start to the next line's start, tagged with Back.
      for (int32_t t = s; t < s + count; ++t) {
        const int32_t j = at(t);
        const CpxRoomLine& c = lines[static_cast<size_t>(l0 + j)];
        if (c.Kind != 1 || c.Back != l.Back || marked[static_cast<size_t>(j)]) break;
        marked[static_cast<size_t>(j)] = true;
        const CpxRoomLine& next = lines[static_cast<size_t>(l0 + (j + 1) % count)];
        w.CutSegments.push_back(Seg(l.Back, c.X1, c.Y1, next.X1, next.Y1));
      }
    }
  }
  // 4. The free columns: their whole outlines (kind 0 rooms) or the rings
  // of their column points (kind 1).
  GroupRoomFacesByMember(f, w, room);
  const std::vector<RoomPartRec> pts = ReadRoomList<RoomPartRec>(f, kFiniRoomColumns);
  std::string previous;
  for (const FiniListRow& row : w.ScratchRows) {
    const int32_t member = std::stoi(row.Text);
    std::vector<std::pair<float, float>> ring;
    // Kind 0 rooms take a member's whole outline only once, so a directly following row of the
    // same member is skipped. Other rooms take the ring of each row's column points. Flag records
    // which of the two ways was used.
    if (r.Kind == 0) {
      if (row.Text == previous) continue;
      if (member >= 0 && static_cast<size_t>(member) < f.PlanObjects.size()) {
        const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(member)];
        const auto [v0, v1] = Clip({o.OutlineFirst, o.OutlineEnd}, f.OutlineVertices.size());
        for (int32_t i = v0; i < v1; ++i)
          ring.push_back({f.OutlineVertices[static_cast<size_t>(i)].X, f.OutlineVertices[static_cast<size_t>(i)].Y});
      }
    } else {
      for (int32_t k = row.Code; k < row.Index; ++k)
        ring.push_back({pts[static_cast<size_t>(k)].X1, pts[static_cast<size_t>(k)].Y1});
    }
    previous = row.Text;
    for (size_t k = 0; k < ring.size(); ++k) {
      const auto a = ring[k], b = ring[(k + 1) % ring.size()];
      FiniWorkSeg s = Seg(member, a.first, a.second, b.first, b.second);
      s.Flag = r.Kind == 0 ? 1 : 0;
      w.CutSegments.push_back(s);
    }
  }
  // 5. Runs of one member in one direction merged.
  w.TraceSegments.clear();
  for (FiniWorkSeg& s : w.CutSegments) s.Mark = 0;
  // The same merge as MergeSameSlopeEdges, but keyed by Tag instead of Obj, and keeping Flag.
  for (size_t k = 0; k < w.CutSegments.size(); ++k) {
    FiniWorkSeg& s = w.CutSegments[k];
    if (s.Mark != 0) continue;
    const float d = std::fabs(SegSlopeTurns(s.X1, s.Y1, s.X2, s.Y2));
    size_t last = k;
    for (size_t j = k + 1; j < w.CutSegments.size(); ++j) {
      FiniWorkSeg& t = w.CutSegments[j];
      if (t.Tag != s.Tag || std::fabs(std::fabs(SegSlopeTurns(t.X1, t.Y1, t.X2, t.Y2)) - d) > 0.001f) break;
      t.Mark = -1;
      last = j;
    }
    FiniWorkSeg merged = Seg(s.Tag, s.X1, s.Y1, w.CutSegments[last].X2, w.CutSegments[last].Y2);
    merged.Flag = s.Flag;
    w.TraceSegments.push_back(merged);
  }
  // 6. Where the sections cross the block edges, numbered along each edge.
  w.CutSegments.clear();
  for (size_t e = 0; e < w.BlockEdges.size(); ++e) {
    const FiniWorkSeg& be = w.BlockEdges[e];
    for (const FiniWorkSeg& s : w.TraceSegments) {
      GeoPoint p;
      IntersectMode = kIntersectNormal;
      if (!IntersectSegments({be.X1, be.Y1, be.X2, be.Y2}, {s.X1, s.Y1, s.X2, s.Y2}, p)) continue;
      // Each crossing keeps its edge index in Tag, the point in X1/Y1 and its distance from the
      // edge start in X2. The stable sort then orders the crossings along each edge.
      FiniWorkSeg c = Seg(static_cast<int32_t>(e), p.x, p.y, std::hypot(p.x - be.X1, p.y - be.Y1), 0);
      w.CutSegments.push_back(c);
    }
  }
  std::stable_sort(w.CutSegments.begin(), w.CutSegments.end(), [](const FiniWorkSeg& a, const FiniWorkSeg& b) {
    return a.Tag != b.Tag ? a.Tag < b.Tag : a.X2 < b.X2;
  });
  // 7. The block edges cut at their points.
  w.PerimeterSegments.clear();
  // Example: an edge from (0,0) to (4,0) cut at distances 1 and 3 gives pieces 0–1, 1–3 and 3–4. A
  // cut near an end, or near another cut, adds no zero-length piece.
  for (size_t e = 0; e < w.BlockEdges.size(); ++e) {
    const FiniWorkSeg& be = w.BlockEdges[e];
    float x = be.X1, y = be.Y1;
    for (const FiniWorkSeg& c : w.CutSegments) {
      if (c.Tag != static_cast<int32_t>(e)) continue;
      if (!Near(x, y, c.X1, c.Y1)) w.PerimeterSegments.push_back(Seg(static_cast<int32_t>(e), x, y, c.X1, c.Y1));
      x = c.X1, y = c.Y1;
    }
    if (!Near(x, y, be.X2, be.Y2))
      w.PerimeterSegments.push_back(Seg(static_cast<int32_t>(e), x, y, be.X2, be.Y2));
  }
  // 8. Each member's segments closed along the boundary pieces between
  // where it leaves the room and where it enters.
  w.WallSegments.clear();
  const auto& pieces = w.PerimeterSegments;
  const int32_t np = static_cast<int32_t>(pieces.size());
  for (const FiniListRow& g : GroupByTag(w.TraceSegments)) {
    const FiniWorkSeg& firstSeg = w.TraceSegments[static_cast<size_t>(g.Code)];
    const FiniWorkSeg& lastSeg = w.TraceSegments[static_cast<size_t>(g.Index - 1)];
    for (int32_t k = g.Code; k < g.Index; ++k) w.WallSegments.push_back(w.TraceSegments[static_cast<size_t>(k)]);
    if (g.Index - g.Code < 2 || np == 0) continue;
    // Searches backward for the piece that ends at the member's last point. It then walks the
    // pieces backward, each reversed, until one starts at the member's first point, going at most
    // one lap. A member of one segment, or with no matching piece, stays open.
    int32_t k = np - 1;
    while (k >= 0 && !Near(pieces[static_cast<size_t>(k)].X2, pieces[static_cast<size_t>(k)].Y2, lastSeg.X2, lastSeg.Y2))
      --k;
    if (k < 0) continue;
    for (int32_t step = 0; step < np; ++step) {
      const FiniWorkSeg& p = pieces[static_cast<size_t>(k)];
      w.WallSegments.push_back(Seg(firstSeg.Tag, p.X2, p.Y2, p.X1, p.Y1));
      if (Near(p.X1, p.Y1, firstSeg.X1, firstSeg.Y1)) break;
      k = k == 0 ? np - 1 : k - 1;
    }
  }
  // 9. The sections.
  float deducted = 0;
  int32_t n = 0;
  for (const FiniListRow& g : GroupByTag(w.WallSegments)) {
    const int32_t segs = g.Index - g.Code;
    const FiniWorkSeg* s = &w.WallSegments[static_cast<size_t>(g.Code)];
    float wd = 9999, dp = 0, a = 0;
    // Four sides give width and depth as the means of opposite sides. Two, three or more than four
    // segments use the outline area, and a single segment gives area 0. wd stays 9999 except for
    // four sides, which selects the area-only measure.
    if (segs == 4) {
      wd = (Length(s[0]) + Length(s[2])) / 2;
      dp = (Length(s[1]) + Length(s[3])) / 2;
      a = wd * dp;
    } else if (segs >= 2) {
      CpxWorkBlock& b = m.ObjectWorkBlock;
      b = CpxWorkBlock{};
      b.Count = std::min(segs, kWorkBlockVertices);
      for (int32_t k = 0; k < b.Count; ++k) b.X[static_cast<size_t>(k)] = s[k].X1, b.Y[static_cast<size_t>(k)] = s[k].Y1;
      a = CalcOutlineArea(m, kWorkBlockAsIs);
    }
    float x0 = 9999, x1 = -9999, y0 = 9999, y1 = -9999;
    for (int32_t k = 0; k < segs; ++k)
      for (const auto& [x, y] : {std::pair{s[k].X1, s[k].Y1}, std::pair{s[k].X2, s[k].Y2}}) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    if (n == 0) out.push_back("1011\\[柱]");
    const std::string measure = wd < 9000 ? "-" + FormatUp2(wd) + "x" + FormatUp2(dp) : "-" + FormatUp2(a);
    out.push_back("1011\\-C" + ColumnLetter(n) + "\\" + measure + "\\-" + FormatUp2(a) + "\\_" +
                  FormatFix0((x0 + (x1 - x0) / 2) * 1000) + "\\" + FormatFix0((y0 + (y1 - y0) / 2) * 1000));
    // Every section is listed, but only those above jointLimit are deducted.
    if (a > jointLimit) deducted += a;
    ++n;
  }
  // 10. The summaries.
  const float net = gross - deducted;
  RewriteSummary(out, "1011\\[床]", "1011\\[床]↓\\㎡\\=" + FormatUp2(net));
  RewriteSummary(out, "1011\\[柱]", "1011\\[柱]⊿\\㎡\\=-" + FormatUp2(deducted));
  return net;
}

}  // namespace vorb
