/*
 * Two probes of one plan member. The first collects the rooms whose wall-face ring holds the
 * member's label point. The second finds the member's length across its own outline along its
 * reference line and writes it as the x of the marked section parts. The second probe also
 * overwrites MemberEndA and MemberEndB through GetMemberEndPoints, so it changes edit state as
 * well as the section.
 */
#include "finishing/FiniMemberProbes.h"

#include <algorithm>
#include <cmath>

#include "common/OutlineKernel.h"
#include "common/PlaneGeometry.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/network/PlanLinks.h"

namespace vorb {

void FindRoomsAtMemberPoint(const PlanFloor& f, int32_t member, std::vector<int32_t>& rooms) {
  if (!planops::ValidIndex(member, f.PlanObjects.size())) return;
  const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(member)];
  const std::vector<CpxRoom> all = ReadRoomList<CpxRoom>(f, kFiniRooms);
  const std::vector<CpxRoomLine> faces = ReadRoomList<CpxRoomLine>(f, kFiniRoomWallLines);
  const int32_t n = static_cast<int32_t>(faces.size());
  for (size_t r = 0; r < all.size(); ++r) {
    const int32_t room = static_cast<int32_t>(r);
    // Rooms already in the list are skipped, so repeated calls add no duplicates.
    if (std::find(rooms.begin(), rooms.end(), room) != rooms.end()) continue;
    // For example, with First -2, End 10 and 8 faces, the range becomes 0 to 8.
    const int32_t first = std::clamp(all[r].WallLines.First, 0, n), end = std::clamp(all[r].WallLines.End, first, n);
    if (end - first < 3) continue;
    WorkOutline outline;
    outline.Resize(end - first);
    for (int32_t k = first; k < end; ++k) {
      outline.X[static_cast<size_t>(k - first)] = faces[static_cast<size_t>(k)].X1;
      outline.Y[static_cast<size_t>(k - first)] = faces[static_cast<size_t>(k)].Y1;
    }
    if (PointInOutline(outline, o.LabelX, o.LabelY, 300, 9999, kIntersectNormal)) rooms.push_back(room);
  }
}

bool ProbeMemberFaceOffset(PlanModel& m, PlanSection& sec, int32_t member) {
  const PlanFloor& f = m.Cur();
  if (!planops::ValidIndex(member, f.PlanObjects.size())) return false;
  const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(member)];
  // A member without '=' in its name returns false and leaves the edit state and the section as
  // they were.
  if (o.Name.find('=') == std::string::npos) return false;
  // The ends are reset first, so ends that GetMemberEndPoints does not find stay at kNoPoint and
  // the length stays 0.
  m.Edit.MemberEndA = m.Edit.MemberEndB = {kNoPoint, kNoPoint};
  GetMemberEndPoints(m, member);
  const GeoPoint a0 = m.Edit.MemberEndA, b0 = m.Edit.MemberEndB;
  float length = 0;
  if (a0.x != kNoPoint && b0.x != kNoPoint) {
    const GeoSeg line = ExtendedSegment(a0.x, a0.y, b0.x, b0.y, 50);
    const size_t nv = f.OutlineVertices.size();
    const size_t first = static_cast<size_t>(std::clamp<int64_t>(o.OutlineFirst, 0, static_cast<int64_t>(nv)));
    const size_t end = static_cast<size_t>(std::clamp<int64_t>(o.OutlineEnd, static_cast<int64_t>(first), static_cast<int64_t>(nv)));
    bool haveA = false, haveB = false;
    GeoPoint a{}, b{};
    for (size_t v = first; v < end; ++v) {
      // The last vertex pairs with the first, closing the outline.
      const CpxOutlineVertex &p = f.OutlineVertices[v], &q = f.OutlineVertices[v + 1 < end ? v + 1 : first];
      GeoPoint at;
      if (!IntersectSegments(line, {p.X, p.Y, q.X, q.Y}, at, 0)) continue;
      if (!haveA) {
        a = at;
        haveA = true;
      } else if (std::fabs(at.x - a.x) > 0.01f || std::fabs(at.y - a.y) > 0.01f) {
        b = at;
        haveB = true;
      }
    }
    if (haveB) length = std::hypot(b.x - a.x, b.y - a.y);
  }
  // Without a section floor for CurFloor, the member still counts as probed.
  if (!planops::ValidIndex(m.CurFloor, sec.Floors.size())) return true;
  SectionFloor& sf = sec.Floor(m.CurFloor);
  int32_t counted = 0;
  for (const CpxPlanObject& part : sf.Parts) {
    if (part.Spare48 != 0x00FFFF) continue;
    const size_t nv = sf.Vertices.size();
    const size_t first = static_cast<size_t>(std::clamp<int64_t>(part.OutlineFirst, 0, static_cast<int64_t>(nv)));
    const size_t end = static_cast<size_t>(std::clamp<int64_t>(part.OutlineEnd, static_cast<int64_t>(first), static_cast<int64_t>(nv)));
    // The count runs across parts. With two marked parts of 4 vertices each, the first two
    // vertices get 0 and the other six get the length.
    for (size_t v = first; v < end; ++v) sf.Vertices[v].X = counted++ < 2 ? 0.0f : length;
  }
  return true;
}

}  // namespace vorb
