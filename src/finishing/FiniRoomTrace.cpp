/*
 * Traces rooms on the current floor's plan. FindRoomTraceStart picks a start edge from four probes
 * around the pointer. TraceRoomBoundary walks member outlines from it into w.TraceSegments.
 * CreateRoom turns a closed trace into room lines and a room record, while ShowRoomTrace and
 * CursorOutsideShownTrace keep the shown copy in w.CutSegments. Only plan objects of kind 1 or 5
 * bound a room. Point tests fill the shared CpxWorkOutline and set the global OutlineHitMode
 * before each PointInOutline call, since that call reads both.
 */
#include "finishing/FiniRoomTrace.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "finishing/FiniRoomParts.h"
#include "plan/network/PlanLevels.h"
#include "plan/rooms/PlanRooms.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Cap on trace steps, so a walk that never returns to its start ends without closing.
constexpr int32_t kTraceSteps = 10000;
constexpr float kRay = 300.0f;

// Points within 0.001 in both axes count as the same point.
bool Coincide(float ax, float ay, float bx, float by) {
  return std::fabs(ax - bx) < 0.001f && std::fabs(ay - by) < 0.001f;
}

// The outline run of object j, clipped to the vertex list (empty when the
// object is not listed).
struct Run {
  int32_t First = 0, End = 0;
  bool Empty() const { return End <= First; }
  // Both Next and Prev wrap within the run: with First 4 and End 8, Next(7) is 4 and Prev(4) is 7.
  int32_t Next(int32_t i) const { return i + 1 >= End ? First : i + 1; }
  int32_t Prev(int32_t i) const { return i <= First ? End - 1 : i - 1; }
};

Run RunOf(const PlanFloor& f, int32_t j) {
  if (j < 0 || static_cast<size_t>(j) >= f.PlanObjects.size()) return {};
  const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(j)];
  const int32_t n = static_cast<int32_t>(f.OutlineVertices.size());
  // An out-of-range outline index is clamped, and an end before the start gives an empty run.
  const int32_t first = std::clamp(o.OutlineFirst, 0, n);
  return {first, std::clamp(o.OutlineEnd, first, n)};
}

const CpxOutlineVertex& V(const PlanFloor& f, int32_t i) { return f.OutlineVertices[static_cast<size_t>(i)]; }

bool Bounds(const PlanFloor& f, int32_t j) {
  const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(j)];
  // Kind 5 is preferred as the start edge when FindRoomTraceStart ranks its hits.
  return o.Kind == 1 || o.Kind == 5;
}

float Angle(float x1, float y1, float x2, float y2) { return SegAngleDeg(x1, y1, x2, y2); }

// The back direction: within 0.1 of 360 it reads 0.
float BackAngle(float qx, float qy, float px, float py) {
  float b = Angle(qx, qy, px, py);
  // Candidate angles under 0.1 are raised to 360, so this keeps every real turn a positive
  // difference from the back direction.
  if (std::fabs(b - 360.0f) < 0.1f) b = 0;
  return b;
}

void LoadOutline(const PlanFloor& f, const Run& r) {
  CpxWorkOutline.Resize(r.End - r.First);
  for (int32_t i = r.First; i < r.End; ++i) {
    CpxWorkOutline.X[static_cast<size_t>(i - r.First)] = V(f, i).X;
    CpxWorkOutline.Y[static_cast<size_t>(i - r.First)] = V(f, i).Y;
  }
}

// The point lies inside the object's outline, vertex hits not counted.
bool InsideObject(const PlanFloor& f, const Run& r, float x, float y) {
  if (r.End - r.First < 3) return false;
  // The bounding box is checked first, so the outline is loaded only for points inside it.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (int32_t i = r.First; i < r.End; ++i) {
    x0 = std::min(x0, V(f, i).X), x1 = std::max(x1, V(f, i).X);
    y0 = std::min(y0, V(f, i).Y), y1 = std::max(y1, V(f, i).Y);
  }
  // Outside the box no ray test can find the point inside.
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  LoadOutline(f, r);
  // PointInOutline reads this global mode along with CpxWorkOutline.
  OutlineHitMode = 9000;
  return PointInOutline(x, y, kRay);
}

// The first vertex after `from` (at most 10 on) away from the point; -1
// when all of them lie on it.
int32_t FirstApart(const PlanFloor& f, const Run& r, int32_t from, float px, float py) {
  // Walks forward from `from`, wrapping around the run, for at most 10 vertices.
  for (int32_t k = from, s = 0; s < 10; ++s) {
    k = r.Next(k);
    if (!Coincide(V(f, k).X, V(f, k).Y, px, py)) return k;
  }
  return -1;
}

FiniWorkSeg TracePoint(const PlanFloor& f, int32_t obj, int32_t vtx, float x, float y, uint8_t attr) {
  FiniWorkSeg s;
  // Tag takes the member's kind and Flag the vertex flag, which CreateRoom copies into the room
  // line.
  s.Tag = f.PlanObjects[static_cast<size_t>(obj)].Kind;
  s.Flag = attr;
  s.X1 = x, s.Y1 = y;
  s.Obj = obj;
  s.Vtx = vtx;
  return s;
}

}  // namespace

bool CursorOutsideShownTrace(const FiniWork& w, float x, float y) {
  // With no trace shown, every point counts as outside.
  if (w.CutSegments.empty()) return true;
  CpxWorkOutline.Resize(static_cast<int32_t>(w.CutSegments.size()));
  for (size_t k = 0; k < w.CutSegments.size(); ++k) {
    CpxWorkOutline.X[k] = w.CutSegments[k].X1;
    CpxWorkOutline.Y[k] = w.CutSegments[k].Y1;
  }
  OutlineHitMode = 0;
  return !PointInOutline(x, y, kRay);
}

bool FindRoomTraceStart(const PlanFloor& f, FiniWork& w, float x, float y) {
  w.ObjectRows.clear();
  const int32_t n = static_cast<int32_t>(f.PlanObjects.size());
  // Four probes, each 100 long, run from the point in −y, +x, +y and −x.
  const GeoSeg probes[4] = {{x, y, x, y - 100}, {x, y, x + 100, y}, {x, y, x, y + 100}, {x, y, x - 100, y}};
  for (const GeoSeg& probe : probes) {
    float best = 9999;
    FiniListRow hit;
    // For each probe, the nearest hit over all bounding members is kept: Code is the edge's start
    // vertex, Index its end and Value the object.
    for (int32_t j = n - 1; j >= 0; --j) {
      if (f.PlanObjects[static_cast<size_t>(j)].Flag == -1 || !Bounds(f, j)) continue;
      const Run r = RunOf(f, j);
      for (int32_t i = r.First; i < r.End; ++i) {
        const int32_t ni = r.Next(i);
        GeoPoint p;
        IntersectMode = kIntersectNormal;
        if (!IntersectSegments(probe, {V(f, i).X, V(f, i).Y, V(f, ni).X, V(f, ni).Y}, p)) continue;
        const float d = std::hypot(p.x - x, p.y - y);
        if (d < best) {
          best = d;
          hit.Code = i;
          hit.Index = ni;
          hit.Value = static_cast<float>(j);
        }
      }
    }
    // best is still 9999 only when this probe met no edge, and then no room can close around the
    // point.
    if (best >= 9999) return false;
    // The distance is kept as text with three decimals and read back with stof for filtering and
    // sorting.
    hit.Text = FormatFix3(best);
    w.ObjectRows.push_back(hit);
  }
  // The pointer must stand in open space.
  const GeoSeg crosses[2] = {{x - 10, y, x + 10, y}, {x, y - 10, x, y + 10}};
  // A 20-long cross centred on the point that meets an edge within 0.01 of the point means the
  // pointer sits on that edge.
  for (int32_t j = n - 1; j >= 0; --j) {
    if (!Bounds(f, j)) continue;
    const Run r = RunOf(f, j);
    for (const GeoSeg& c : crosses)
      for (int32_t i = r.First; i < r.End; ++i) {
        const int32_t ni = r.Next(i);
        GeoPoint p;
        IntersectMode = kIntersectNormal;
        if (IntersectSegments(c, {V(f, i).X, V(f, i).Y, V(f, ni).X, V(f, ni).Y}, p) && std::fabs(p.x - x) < 0.01f &&
            std::fabs(p.y - y) < 0.01f)
          return false;
      }
    if (InsideObject(f, r, x, y)) return false;
  }
  // The candidates by distance, each once; a hit at the pointer itself
  // does not count.
  w.ScratchRows.clear();
  for (const FiniListRow& c : w.ObjectRows)
    if (std::stof(c.Text) > 0) w.ScratchRows.push_back(c);
  // The stable sort keeps probe order among equal distances.
  std::stable_sort(w.ScratchRows.begin(), w.ScratchRows.end(),
                   [](const FiniListRow& a, const FiniListRow& b) { return std::stof(a.Text) < std::stof(b.Text); });
  if (w.ScratchRows.empty()) return false;
  const FiniListRow* start = &w.ScratchRows.front();
  // The first kind-5 hit in distance order wins; with none, the nearest hit is kept.
  for (const FiniListRow& c : w.ScratchRows)
    if (f.PlanObjects[static_cast<size_t>(c.Value)].Kind == 5) {
      start = &c;
      break;
    }
  w.HitObject = static_cast<int32_t>(start->Value);
  w.HitItem = start->Code;
  return true;
}

void TraceRoomBoundary(const PlanFloor& f, FiniWork& w) {
  w.TraceSegments.clear();
  w.TraceClosed = false;
  int32_t O = w.HitObject;
  const int32_t S = w.HitItem;
  Run r = RunOf(f, O);
  // The start vertex must lie in the object's run, or no trace is made.
  if (r.Empty() || S < r.First || S >= r.End) return;
  const float p0x = V(f, S).X, p0y = V(f, S).Y;
  w.TraceSegments.push_back(TracePoint(f, O, S, p0x, p0y, V(f, S).VertexFlag));
  // D is the first vertex apart from the start, which gives the first direction of travel.
  const int32_t D = FirstApart(f, r, S, p0x, p0y);
  if (D < 0) return;
  // A is the vertex the loop steps on from, and the coincidence checks after each step skip
  // vertices equal to the current point.
  int32_t A = D == r.Next(S) ? S : D;
  float px = V(f, D).X, py = V(f, D).Y;
  // B is the direction from the current point back to the previous one, which junction turns are
  // measured from.
  float B = BackAngle(px, py, p0x, p0y);
  uint8_t C = V(f, D).VertexFlag;
  const int32_t n = static_cast<int32_t>(f.PlanObjects.size());
  for (int32_t step = 0; step < kTraceSteps; ++step) {
    // The trace closes when it comes back to its start point.
    if (Coincide(px, py, p0x, p0y)) {
      w.TraceClosed = true;
      return;
    }
    w.JunctionCandidates.clear();
    // Each other bounding member contributes at most one candidate: its first vertex at the
    // current point, with the angle towards its first vertex apart.
    for (int32_t j = 0; j < n; ++j) {
      if (j == O || f.PlanObjects[static_cast<size_t>(j)].Flag == -1 || !Bounds(f, j)) continue;
      const Run rj = RunOf(f, j);
      for (int32_t a = rj.First; a < rj.End; ++a) {
        if (!Coincide(V(f, a).X, V(f, a).Y, px, py)) continue;
        const int32_t d = FirstApart(f, rj, a, px, py);
        if (d >= 0) {
          FiniWorkSeg c;
          c.Obj = j;
          // Vtx is chosen so that the single Next step below lands on d.
          c.Vtx = d == rj.Next(a) ? a : rj.Prev(d);
          float theta = Angle(px, py, V(f, d).X, V(f, d).Y);
          if (theta < 0.1f) theta = 360;
          c.X1 = theta;
          w.JunctionCandidates.push_back(c);
        }
        break;
      }
    }
    // A lone candidate is taken without any angle test; with none, the walk stays on the current
    // member.
    if (w.JunctionCandidates.size() == 1) {
      O = w.JunctionCandidates[0].Obj;
      A = w.JunctionCandidates[0].Vtx;
    } else if (w.JunctionCandidates.size() > 1) {
      float best = 9999;
      const FiniWorkSeg* pick = nullptr;
      for (const FiniWorkSeg& c : w.JunctionCandidates) {
        // The smallest positive turn from the back direction wins: with B 180 and candidates at 90
        // and 270, only 270 gives a positive 90, so it is picked.
        const float d = c.X1 - B;
        if (d > 0 && d < best) {
          best = d;
          pick = &c;
        }
      }
      // No member turns on from here: the trace ends without a room.
      if (!pick) return;
      O = pick->Obj;
      A = pick->Vtx;
    }
    // The member may have changed, so its run is read again.
    r = RunOf(f, O);
    if (A < r.First || A >= r.End) return;
    w.TraceSegments.push_back(TracePoint(f, O, A, px, py, C));
    A = r.Next(A);
    // Up to two vertices at the current point are skipped; a third ends the trace with the
    // message.
    if (Coincide(V(f, A).X, V(f, A).Y, px, py)) {
      A = r.Next(A);
      if (Coincide(V(f, A).X, V(f, A).Y, px, py)) {
        ShowMessage(kTraceDegenerate);
        return;
      }
    }
    B = BackAngle(V(f, A).X, V(f, A).Y, px, py);
    px = V(f, A).X, py = V(f, A).Y;
    C = V(f, A).VertexFlag;
  }
}

bool ShowRoomTrace(FiniWork& w) {
  // The shown copy changes when either list is empty or their first points differ by more than
  // 0.001.
  const bool changed = w.CutSegments.empty() || w.TraceSegments.empty() ||
                       std::fabs(w.CutSegments[0].X1 - w.TraceSegments[0].X1) > 0.001f ||
                       std::fabs(w.CutSegments[0].Y1 - w.TraceSegments[0].Y1) > 0.001f;
  if (changed) w.CutSegments = w.TraceSegments;
  return changed;
}

int32_t FindTracedRoom(const PlanFloor& f, const FiniWork& w) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  const size_t n = w.TraceSegments.size();
  const int32_t count = static_cast<int32_t>(lines.size());
  for (size_t i = 0; i < n; ++i) {
    const FiniWorkSeg& a = w.TraceSegments[i];
    // The last point pairs with the first, closing the trace.
    const FiniWorkSeg& b = w.TraceSegments[(i + 1) % n];
    for (size_t r = 0; r < rooms.size(); ++r) {
      const int32_t first = std::clamp(rooms[r].Lines.First, 0, count);
      const int32_t end = std::clamp(rooms[r].Lines.End, first, count);
      for (int32_t k = first; k < end; ++k) {
        const CpxRoomLine& l = lines[static_cast<size_t>(k)];
        // The line after the room's last one wraps to its first, matching the pairing of the
        // trace.
        const CpxRoomLine& next = lines[static_cast<size_t>(k + 1 < end ? k + 1 : first)];
        if (Coincide(l.X1, l.Y1, a.X1, a.Y1) && Coincide(next.X1, next.Y1, b.X1, b.Y1))
          return static_cast<int32_t>(r);
      }
    }
  }
  return kPlanNone;
}

int32_t CreateRoom(PlanModel& m, FiniWork& w, float x, float y, int32_t listed) {
  // A trace that stopped short of its start makes no room.
  if (!w.TraceClosed || w.TraceSegments.size() < 3) return kPlanNone;
  PlanFloor& f = m.Cur();
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  CpxRoom room;
  room.Lines.First = static_cast<int32_t>(lines.size());
  auto& t = w.TraceSegments;
  const size_t n = t.size();
  for (size_t i = 0; i < n; ++i) {
    FiniWorkSeg& next = t[(i + 1) % n];
    // A point within 0.01 of the one before it is marked, and it is left out of the room lines.
    if (std::hypot(next.X1 - t[i].X1, next.Y1 - t[i].Y1) < 0.01f) next.Mark = -1;
  }
  float best = 9999;
  size_t start = n;
  for (size_t i = 0; i < n; ++i) {
    if (t[i].Mark == -1) continue;
    // The lines start at the unmarked point nearest (−218, 218).
    const float d = std::hypot(t[i].X1 + 218.0f, t[i].Y1 - 218.0f);
    if (d < best) {
      best = d;
      start = i;
    }
  }
  // With every point marked, no room is made.
  if (start == n) return kPlanNone;
  // The trace is rotated to begin at the chosen point, keeping its order.
  for (size_t s = 0; s < n; ++s) {
    const FiniWorkSeg& p = t[(start + s) % n];
    if (p.Mark == -1) continue;
    CpxRoomLine l;
    l.Back = p.Obj;
    l.Aux = p.Vtx;
    l.Kind = p.Tag;
    l.New = p.Flag;
    l.X1 = p.X1;
    l.Y1 = p.Y1;
    lines.push_back(l);
  }
  room.Lines.End = static_cast<int32_t>(lines.size());
  room.Name = CutToBytes("No." + std::to_string(listed + 1) + "_", 20);
  // The inner point is stored in rounded thousandths, the form RecreateFloorRooms reads it back
  // from.
  room.InnerX = static_cast<int32_t>(Round(x * 1000.0));
  room.InnerY = static_cast<int32_t>(Round(y * 1000.0));
  // The lines are written before the parts are registered, since registration reads the room's
  // lines from the floor's list.
  WriteRoomList(f, kFiniRoomLines, lines);
  RegisterRoomParts(m, w, room);
  // The slab level is read from m.Edit, where FindSlabLevelAt leaves it.
  FindSlabLevelAt(m, x, y);
  room.SlabLevel = m.Edit.SlabLevelAtPoint;
  rooms.push_back(room);
  WriteRoomList(f, kFiniRooms, rooms);
  // Clearing both traces and the closed flag leaves no shown trace, so the next hover starts
  // fresh.
  w.TraceSegments.clear();
  w.CutSegments.clear();
  w.TraceClosed = false;
  return static_cast<int32_t>(rooms.size()) - 1;
}

void LoadRoomOutlineAsTrace(const PlanFloor& f, FiniWork& w, int32_t room) {
  w.TraceSegments.clear();
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  const int32_t count = static_cast<int32_t>(lines.size());
  const CpxRoom& r = rooms[static_cast<size_t>(room)];
  // Both ends are clamped to the list, so a stale range loads fewer points or none.
  for (int32_t k = std::clamp(r.Lines.First, 0, count); k < std::clamp(r.Lines.End, 0, count); ++k) {
    FiniWorkSeg s;
    s.X1 = lines[static_cast<size_t>(k)].X1;
    s.Y1 = lines[static_cast<size_t>(k)].Y1;
    w.TraceSegments.push_back(s);
  }
}

int32_t RoomContainingPoint(const PlanFloor& f, FiniWork& w, const std::vector<int32_t>& order, float x, float y) {
  int32_t found = kPlanNone;
  for (const int32_t r : order) {
    LoadRoomOutlineAsTrace(f, w, r);
    // A room with fewer than 3 points has no area to hold the point.
    if (w.TraceSegments.size() < 3) continue;
    CpxWorkOutline.Resize(static_cast<int32_t>(w.TraceSegments.size()));
    for (size_t k = 0; k < w.TraceSegments.size(); ++k)
      CpxWorkOutline.X[k] = w.TraceSegments[k].X1, CpxWorkOutline.Y[k] = w.TraceSegments[k].Y1;
    OutlineHitMode = 0;
    // The first room in `order` that holds the point wins, even if a later one would also hold it.
    if (PointInOutline(x, y, 300.0f)) {
      found = r;
      break;
    }
  }
  // TraceSegments is cleared so that no tested room's outline is left as a trace.
  w.TraceSegments.clear();
  return found;
}

}  // namespace vorb
