/*
 * Traces a room's faces across member outlines and keeps them as room lines. PickMemberNear stores
 * a starting member and edge in FaceTraceState, and WalkFaces reads that pick. WalkFaces steps
 * from outline to outline, at each joint taking the unused edge that turns least counter-clockwise
 * from the way back. BuildMemberFaces matches the walked faces to an existing room or appends a
 * new room and its lines to the floor's lists. RotateRoomLinesToCorner and ShowAllRoomsInputStatus
 * read those lists back. Each of the walk, the rotation and the elevation overwrites
 * FaceTraceState::Faces, while the pick survives until the next hit.
 */
#include "finishing/FiniFaceTrace.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/network/PlanLinks.h"

namespace vorb {

namespace {

// kJoint is the tolerance for edges meeting and for dropping tiny faces. kClosing is the tolerance
// for the return to the start and for room matching. An arc value at or below kStraight counts as
// straight. kMaxFaces ends a walk that never comes back.
constexpr float kJoint = 0.01f, kClosing = 0.005f, kStraight = 0.001f;
constexpr int32_t kMaxFaces = 10000;

float Distance(GeoPoint a, GeoPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
// Near tests each coordinate separately (a square box), unlike Distance, which is Euclidean.
bool Near(GeoPoint a, GeoPoint b, float d) { return std::fabs(a.x - b.x) < d && std::fabs(a.y - b.y) < d; }
GeoPoint Start(const CpxRoomLine& l) { return {l.X1, l.Y1}; }
GeoPoint End(const CpxRoomLine& l) { return {l.X2, l.Y2}; }

bool HasSecondaryWallMark(const std::string& name) {
  return name.find("SW") != std::string::npos || name.find("sw") != std::string::npos;
}

// The vertex after v in the outline [first, end), the last followed by the first.
size_t NextVertex(size_t v, size_t first, size_t end) { return v + 1 < end ? v + 1 : first; }

// The outline range of a member, clamped to the floor's vertices.
std::pair<size_t, size_t> Outline(const PlanFloor& f, const CpxPlanObject& o) {
  const size_t n = f.OutlineVertices.size();
  const size_t a = static_cast<size_t>(std::clamp<int64_t>(o.OutlineFirst, 0, static_cast<int64_t>(n)));
  // The end is clamped no lower than the start, so a reversed or out-of-range outline gives an
  // empty range.
  const size_t z = static_cast<size_t>(std::clamp<int64_t>(o.OutlineEnd, static_cast<int64_t>(a), static_cast<int64_t>(n)));
  return {a, z};
}

// The counter-clockwise turn from the direction e→s to the direction e→n,
// as a fraction of a full turn in (0, 1]: a face that runs straight back
// along the one it leaves is the last choice, not the first.
float TurnFrom(GeoPoint e, GeoPoint s, GeoPoint n) {
  // Worked case: arriving at e=(0,0) from s=(-1,0), a candidate end (0,-1) gives 0.25, (1,0)
  // straight on gives 0.5, (0,1) gives 0.75, and s itself gives 1.
  const double a = std::atan2(static_cast<double>(s.y) - e.y, static_cast<double>(s.x) - e.x);
  const double b = std::atan2(static_cast<double>(n.y) - e.y, static_cast<double>(n.x) - e.x);
  double t = (b - a) / (2 * std::numbers::pi);
  t -= std::floor(t);
  return t < 1e-9 ? 1.0f : static_cast<float>(t);
}

// The centre and signed arc value of an outline edge, carried into a face's attribute words.
struct EdgeArc {
  float CX = 0, CY = 0, Value = 0;
};

CpxRoomLine MakeFace(int32_t object, int32_t kind, GeoPoint a, GeoPoint b, const EdgeArc& arc) {
  CpxRoomLine l;
  l.Back = object;
  l.Kind = kind;
  l.X1 = a.x;
  l.Y1 = a.y;
  l.X2 = b.x;
  l.Y2 = b.y;
  // The floats' bits are stored unchanged in the integer attribute slots, so a reader must
  // bit_cast them back.
  l.Attr[0] = std::bit_cast<int32_t>(arc.CX);
  l.Attr[1] = std::bit_cast<int32_t>(arc.CY);
  l.Attr[2] = std::bit_cast<int32_t>(arc.Value);
  l.Attr[3] = std::bit_cast<int32_t>(2.5f);
  return l;
}

// The lines of a room, each ending where the next one starts (the last at
// the first one's start).
std::vector<CpxRoomLine> RoomLines(const PlanFloor& f, const CpxRoom& r) {
  // The room's range is clamped to the list, and each line's stored end is replaced by the next
  // line's start. A room of one line therefore ends where it starts.
  const std::vector<CpxRoomLine> all = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  const int32_t n = static_cast<int32_t>(all.size());
  std::vector<CpxRoomLine> out;
  for (int32_t k = std::clamp(r.Lines.First, 0, n); k < std::clamp(r.Lines.End, 0, n); ++k)
    out.push_back(all[static_cast<size_t>(k)]);
  for (size_t k = 0; k < out.size(); ++k) {
    const CpxRoomLine& next = out[(k + 1) % out.size()];
    out[k].X2 = next.X1;
    out[k].Y2 = next.Y1;
  }
  return out;
}

// The position of the face whose start is nearest (x, y) among those the
// filter takes (a strictly nearer one replaces); `none` when none is taken.
template <class Take>
size_t NearestStart(const std::vector<CpxRoomLine>& faces, GeoPoint corner, size_t none, Take take) {
  size_t best = none;
  float bestDistance = 0;
  for (size_t k = 0; k < faces.size(); ++k) {
    if (!take(faces[k])) continue;
    const float d = Distance(Start(faces[k]), corner);
    // A later face at an equal distance does not replace an earlier one, so ties keep the first.
    // Callers pass 0 as `none`, so a filter that takes nothing yields position 0.
    if (best == none || d < bestDistance) {
      best = k;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

uint32_t ElevationColour(int32_t kind) {
  // Kinds without a case of their own are drawn in the default colour.
  switch (kind) {
    case 1:
      return 0xEFEFEF;
    case 5:
      return 0xFAFAFA;
    case 20:
      return 0xE9DBB8;
    case kFaceAgainstSecondaryWall:
      return 0xC8DCB8;
    default:
      return 0xFFFFFF;
  }
}

void PickMemberNear(const PlanFloor& f, const std::array<int32_t, 5>& filters, float x, float y, FaceTraceState& st) {
  // Each probe is 50 long from the click. Hits are compared by distance from the click across all
  // four probes, so the order of the probes only settles exact ties.
  const GeoSeg probes[4] = {{x, y, x, y - 50}, {x, y, x + 50, y}, {x, y, x, y + 50}, {x, y, x - 50, y}};
  float best = 9999;
  for (const GeoSeg& probe : probes)
    for (size_t j = 0; j < f.PlanObjects.size(); ++j) {
      const CpxPlanObject& o = f.PlanObjects[j];
      if (o.OutlineForm == -1 || o.OutlineForm == 2) continue;
      // Kinds outside 1..5 are never picked, and a kind whose filter slot holds another value is
      // switched off.
      if (o.Kind < 1 || o.Kind > 5 || filters[static_cast<size_t>(o.Kind - 1)] != o.Kind) continue;
      const auto [a, z] = Outline(f, o);
      for (size_t v = a; v < z; ++v) {
        const CpxOutlineVertex &p = f.OutlineVertices[v], &q = f.OutlineVertices[NextVertex(v, a, z)];
        GeoPoint at;
        if (!IntersectSegments(probe, {p.X, p.Y, q.X, q.Y}, at, 0)) continue;
        const float d = Distance({x, y}, at);
        if (d < best) {
          best = d;
          st.PickedObject = static_cast<int32_t>(j);
          // The edge is stored relative to the member's first outline vertex, which WalkFaces adds
          // back.
          st.PickedEdge = static_cast<int32_t>(v - a);
        }
      }
    }
}

namespace {

// The walk itself; true when it came back to its first face.
bool WalkFaces(PlanModel& m, FaceTraceState& st) {
  // Faces are cleared first, so a pick that fails the checks below leaves an empty trace.
  st.Faces.clear();
  PlanFloor& f = m.Cur();
  if (!planops::ValidIndex(st.PickedObject, f.PlanObjects.size())) return false;
  const auto& vx = f.OutlineVertices;
  int32_t cur = st.PickedObject;
  auto [a0, z0] = Outline(f, f.PlanObjects[static_cast<size_t>(cur)]);
  if (st.PickedEdge < 0 || static_cast<size_t>(st.PickedEdge) >= z0 - a0) return false;
  // Flags are indexed by floor-wide vertex, one per edge start, so an edge that has been walked is
  // not offered again by any member.
  std::vector<bool> used(vx.size(), false);
  const size_t i = a0 + static_cast<size_t>(st.PickedEdge);
  used[i] = true;
  GeoPoint s{vx[i].X, vx[i].Y}, e{vx[NextVertex(i, a0, z0)].X, vx[NextVertex(i, a0, z0)].Y};
  EdgeArc arc{vx[i].ArcCX, vx[i].ArcCY, vx[i].ArcR};
  // The walk goes on from the face's end: an arc edge is walked backwards.
  size_t at = NextVertex(i, a0, z0);
  if (std::fabs(arc.Value) > kStraight) {
    std::swap(s, e);
    arc.Value = -arc.Value;
    at = i;
  }
  int32_t kind = f.PlanObjects[static_cast<size_t>(cur)].Kind;
  st.Faces.push_back(MakeFace(cur, kind, s, e, arc));
  // The walk counts as closed when a face ends back at this start.
  const GeoPoint origin = s;
  bool closed = false;
  for (int32_t step = 0; step < kMaxFaces; ++step) {
    // The face of another member that starts where this one ends and turns
    // least from it, counter-clockwise.
    float best = 9999;
    GeoPoint next{};
    int32_t nextObject = kPlanNone;
    size_t nextVertex = 0;
    for (size_t j = 0; j < f.PlanObjects.size(); ++j) {
      const CpxPlanObject& o = f.PlanObjects[j];
      if (static_cast<int32_t>(j) == cur || o.OutlineForm == -1) continue;
      // Only members of kind 1, 5 or another kind outside 0..4 can continue the walk, and the
      // current member is skipped so the walk changes member at each joint when it can.
      if (o.Kind == 0 || o.Kind == 2 || o.Kind == 3 || o.Kind == 4) continue;
      const auto [a, z] = Outline(f, o);
      for (size_t v = a; v < z; ++v) {
        if (used[v]) continue;
        size_t from = v, to = NextVertex(v, a, z);
        // Candidate arc edges are taken from their end to their start, matching the reversal of
        // the first face.
        if (std::fabs(vx[v].ArcR) > kStraight) std::swap(from, to);
        const GeoPoint cs{vx[from].X, vx[from].Y}, ce{vx[to].X, vx[to].Y};
        // A candidate must start within kJoint of where the last face ended.
        if (Distance(cs, e) >= kJoint) continue;
        const float turn = TurnFrom(e, s, ce);
        if (turn < best) {
          best = turn;
          next = ce;
          kind = o.Kind;
          nextObject = static_cast<int32_t>(j);
          nextVertex = to;
          arc = {vx[v].ArcCX, vx[v].ArcCY, -vx[v].ArcR};
        }
      }
    }
    // TurnFrom never exceeds 1, so best still above 9000 means no candidate was found.
    if (best >= 9000) {
      // No other member goes on from here: the walk stays on this one.
      const auto [a, z] = Outline(f, f.PlanObjects[static_cast<size_t>(cur)]);
      if (a == z) break;
      // The position where the last face ended is clamped into this member's outline before
      // stepping to its next vertex.
      const size_t from = std::clamp(at, a, z - 1);
      at = NextVertex(from, a, z);
      next = {vx[at].X, vx[at].Y};
      kind = f.PlanObjects[static_cast<size_t>(cur)].Kind;
      arc = {vx[from].ArcCX, vx[from].ArcCY, vx[from].ArcR};
    } else {
      used[nextVertex] = true;
      cur = nextObject;
      at = nextVertex;
    }
    // The secondary-wall kind depends on the member the walk is now on, not on the kind chosen
    // above.
    const bool sw = HasSecondaryWallMark(f.PlanObjects[static_cast<size_t>(cur)].Name);
    st.Faces.push_back(MakeFace(cur, sw ? kFaceAgainstSecondaryWall : kind, e, next, arc));
    if (Distance(next, origin) < kClosing) {
      closed = true;
      break;
    }
    s = e;
    e = next;
  }
  // Faces whose two ends fall in the same kJoint box are removed after the walk; the first face
  // can be removed too.
  std::erase_if(st.Faces, [](const CpxRoomLine& l) { return Near(Start(l), End(l), kJoint); });
  // This change to member kinds is made on the floor's model, not on the trace.
  for (CpxPlanObject& o : f.PlanObjects)
    if (o.Kind > 99) o.Kind = 1;
  return closed;
}

}  // namespace

// The closed flag is discarded; only st.Faces is the result.
void TraceMemberFaces(PlanModel& m, FaceTraceState& st) { WalkFaces(m, st); }

int32_t FindRoomOfFaces(const PlanFloor& f, const std::vector<CpxRoomLine>& faces) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  std::vector<std::vector<CpxRoomLine>> lines;
  // Each room's lines are built once here rather than once per face.
  for (const CpxRoom& r : rooms) lines.push_back(RoomLines(f, r));
  for (const CpxRoomLine& face : faces) {
    // Faces with no member take no part in the match.
    if (face.Back >= kPlanNoneLimit) continue;
    int32_t found = kPlanNone;
    for (size_t r = 0; r < rooms.size(); ++r)
      for (const CpxRoomLine& l : lines[r]) {
        const bool same = Near(Start(l), Start(face), kClosing) && Near(End(l), End(face), kClosing);
        const bool reversed = Near(Start(l), End(face), kClosing) && Near(End(l), Start(face), kClosing);
        if (same || reversed) {
          found = static_cast<int32_t>(r);
          // The break leaves only the loop over lines, so the loop over rooms goes on and a later
          // matching room replaces an earlier one.
          break;
        }
      }
    if (found != kPlanNone) return found;
  }
  return kPlanNone;
}

FaceTraceResult BuildMemberFaces(PlanModel& m, FaceTraceState& st) {
  // An existing room is looked for even when the walk did not close.
  const bool closed = WalkFaces(m, st);
  PlanFloor& f = m.Cur();
  const int32_t found = FindRoomOfFaces(f, st.Faces);
  if (found != kPlanNone) return {found, false};
  // An open walk, or fewer than three faces, gives the default result: no room and Created false.
  if (!closed || st.Faces.size() < 3) return {};
  std::vector<CpxRoomLine>& faces = st.Faces;
  for (CpxRoomLine& l : faces) l.ByteFlag = 0;
  // Faces not of kind 5 are passed over, and with no wall face the start is position 0.
  const size_t start = NearestStart(faces, {-200, 200}, 0, [](const CpxRoomLine& l) { return l.Kind == 5; });
  for (CpxRoomLine& l : faces) {
    if (l.Kind != 5) continue;
    // The start of the wall's reference line: a face running away from it
    // is reversed.
    m.Edit.MemberEndA = {kNoPoint, kNoPoint};
    GetMemberEndPoints(m, l.Back);
    const GeoPoint r = m.Edit.MemberEndA;
    if (r.x == kNoPoint) continue;
    // For example, with the reference start at (0,0), a face from (5,0) to (1,0) starts farther
    // away and gets the flag 1.
    l.ByteFlag = Distance(Start(l), r) > Distance(End(l), r) ? 1 : 0;
  }
  std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  CpxRoom room;
  // The new room's lines are appended after all existing lines, so other rooms' ranges stay valid.
  room.Lines.First = static_cast<int32_t>(lines.size());
  for (size_t k = 0; k < faces.size(); ++k) {
    CpxRoomLine l = faces[(start + k) % faces.size()];
    l.Flag = 0;
    lines.push_back(l);
  }
  room.Lines.End = static_cast<int32_t>(lines.size());
  // Only rooms of Kind 0 are counted: with two of them, the new room is named "No.3_" (cut to 20
  // bytes).
  const auto bulk = std::count_if(rooms.begin(), rooms.end(), [](const CpxRoom& r) { return r.Kind == 0; });
  room.Name = CutToBytes("No." + std::to_string(bulk + 1) + "_", 20);
  rooms.push_back(room);
  WriteRoomList(f, kFiniRoomLines, lines);
  WriteRoomList(f, kFiniRooms, rooms);
  // The new room was pushed last, so its index is the last position in the list.
  return {static_cast<int32_t>(rooms.size()) - 1, true};
}

void RotateRoomLinesToCorner(PlanFloor& f, int32_t room, FaceTraceState& st) {
  st.Faces.clear();
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  if (!planops::ValidIndex(room, rooms.size())) return;
  std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  const int32_t n = static_cast<int32_t>(lines.size());
  const int32_t first = std::clamp(rooms[static_cast<size_t>(room)].Lines.First, 0, n);
  // The end is clamped no lower than the start, so a reversed range gives no faces and nothing is
  // written.
  const int32_t end = std::clamp(rooms[static_cast<size_t>(room)].Lines.End, first, n);
  st.Faces.assign(lines.begin() + first, lines.begin() + end);
  if (st.Faces.empty()) return;
  const size_t start = NearestStart(st.Faces, {-200, -200}, 0, [](const CpxRoomLine&) { return true; });
  for (size_t k = 0; k < st.Faces.size(); ++k)
    lines[static_cast<size_t>(first) + k] = st.Faces[(start + k) % st.Faces.size()];
  WriteRoomList(f, kFiniRoomLines, lines);
}

RoomElevation ShowAllRoomsInputStatus(const PlanFloor& f, int32_t room, float storeyHeight, int32_t width,
                                      int32_t height, FaceTraceState& st) {
  st.Faces.clear();
  RoomElevation out;
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  if (!planops::ValidIndex(room, rooms.size())) return out;
  const CpxRoom& r = rooms[static_cast<size_t>(room)];
  const std::vector<CpxRoomLine> lines = RoomLines(f, r);
  // Lines of one kind that go on in one straight line make one face, from
  // the first one's start to the last one's end.
  GeoPoint groupStart{};
  for (size_t k = 0; k < lines.size(); ++k) {
    const CpxRoomLine& l = lines[k];
    GeoPoint on;
    // A line joins the group when it has the group's kind and its start lies on the segment from
    // the group's start to its own end, tested against a point-sized segment.
    const bool joins = k > 0 && l.Kind == st.Faces.back().Kind &&
                       IntersectSegments({groupStart.x, groupStart.y, l.X2, l.Y2}, {l.X1, l.Y1, l.X1, l.Y1}, on,
                                         kIntersectVerticalPair);
    if (!joins) {
      groupStart = Start(l);
      st.Faces.push_back(l);
    } else {
      // The group's face takes the whole later line, so its end, member and flags come from the
      // last line of the group. The start is set back to the group's start just below.
      st.Faces.back() = l;
    }
    st.Faces.back().X1 = groupStart.x;
    st.Faces.back().Y1 = groupStart.y;
  }
  const float h = storeyHeight;
  float s = 0;
  // The room's code text, cut to 12 bytes, is shared by every block.
  const std::string text = CutToBytes(r.TypeText, 12);
  for (const CpxRoomLine& face : st.Faces) {
    const float length = Distance(Start(face), End(face));
    ElevationBlock b;
    b.Reversed = face.ByteFlag;
    b.Kind = face.Kind;
    b.Object = face.Back;
    b.Text = text;
    b.Colour = ElevationColour(face.Kind);
    // Corners run from the bottom left, up, across and down, with y going down to −h.
    b.Points = {GeoPoint{s, 0}, GeoPoint{s, -h}, GeoPoint{s + length, -h}, GeoPoint{s + length, 0}};
    out.Blocks.push_back(b);
    s += length;
  }
  out.Length = s;
  out.Height = h;
  if (s > 0 && h > 0) {
    // A 60-pixel margin is left on each axis. For example, width 660 and length 6 give 600/6000 =
    // 0.1; height 360 and height 3 also give 0.1; OriginX is 330 − 300 = 30 and OriginY is 180 −
    // 150 = 30.
    out.Scale = std::min((static_cast<float>(width) - 60) / (s * 1000), (static_cast<float>(height) - 60) / (h * 1000));
    out.OriginY = height / 2 - static_cast<int32_t>(Round(static_cast<double>(h) / 2 * out.Scale * 1000));
    out.OriginX = width / 2 - static_cast<int32_t>(Round(static_cast<double>(s) / 2 * out.Scale * 1000));
  }
  return out;
}

}  // namespace vorb
