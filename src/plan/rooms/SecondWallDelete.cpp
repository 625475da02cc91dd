/*
 * Removes the walls marked -1 from the current floor and keeps the rest of the plan consistent.
 * RoomsOnMarkedWalls and DeleteWallsQuestion find and name the rooms whose lines run along marked
 * walls, for the confirmation. DropOpeningsOfMarkedWalls and MarkDeletedWallNodes clear the
 * openings and node flags tied to those walls. Those steps read the -1 marks, and
 * RebuildPlanWithoutMarkedWalls resets every kept member's flag to 0, so they come before it. The
 * rebuild flags the walls joined to the deleted ones, copies out each kept member with its
 * vertices, rebuilds both lists and renumbers the joined references and glue entries.
 * TagPlanObjectIndexes and RelinkOpeningsToObjects bracket the work so openings can follow their
 * hosts to new indexes.
 */
#include "plan/rooms/SecondWallDelete.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/network/PlanNetwork.h"

namespace vorb {

namespace {

using planops::ValidIndex;

// Two points count as the same when both coordinates differ by at most 0.001.
bool Near(float ax, float ay, float bx, float by) { return std::fabs(ax - bx) <= 0.001f && std::fabs(ay - by) <= 0.001f; }

// The outline run of a member, held to the vertex list.
std::pair<size_t, size_t> RunOf(const PlanFloor& fl, const CpxPlanObject& o) { return planops::Run(fl, o); }

bool Marked(const CpxPlanObject& o) { return o.Flag == -1; }

}  // namespace

// Source and RunFirst are copied unchanged through a rebuild, so the key finds a wall again after
// its index changes; e.g. Source 12 and RunFirst 3 give "12-3".
std::string WallKeyText(const CpxPlanObject& o) { return std::to_string(o.Source) + "-" + std::to_string(o.RunFirst); }

std::vector<int32_t> RoomsOnMarkedWalls(const PlanFloor& fl) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(fl, kFiniRoomLines);
  std::vector<int32_t> out;
  for (size_t w = 0; w < fl.PlanObjects.size(); ++w) {
    if (!Marked(fl.PlanObjects[w])) continue;
    for (size_t r = 0; r < rooms.size(); ++r) {
      const auto room = static_cast<int32_t>(r);
      // A room already found for an earlier wall is not tested again, so each room is listed once.
      if (std::find(out.begin(), out.end(), room) != out.end()) continue;
      // The room's line range is clamped to the line list, so a range starting below 0 or running
      // past the end scans only lines that exist.
      const int32_t first = std::max(rooms[r].Lines.First, 0);
      const int32_t end = std::min<int32_t>(rooms[r].Lines.End, static_cast<int32_t>(lines.size()));
      for (int32_t k = first; k < end; ++k)
        if (lines[static_cast<size_t>(k)].Back == static_cast<int32_t>(w)) {
          out.push_back(room);
          break;
        }
    }
  }
  return out;
}

std::string DeleteWallsQuestion(const PlanFloor& fl, const std::vector<int32_t>& rooms) {
  const std::vector<CpxRoom> all = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  std::string names;
  for (int32_t r : rooms)
    if (ValidIndex(r, all.size())) names += "[" + all[static_cast<size_t>(r)].Name + "]";
  return std::string(kDeleteWallsQuestion1) + "\r\n" + kDeleteWallsQuestion2 + "\r\n\r\n" + names;
}

void DropOpeningsOfMarkedWalls(PlanModel& m, const std::function<void(int32_t)>& dropFixtures) {
  PlanFloor& fl = m.Cur();
  // Walking from the end means erasing entry k shifts only entries already visited, so every index
  // still to be read stays right.
  for (size_t k = fl.FixAll.size(); k-- > 0;) {
    const int32_t host = fl.FixAll[k].FixLink;
    // An opening whose FixLink is out of range, or whose host is not marked, is kept.
    if (!ValidIndex(host, fl.PlanObjects.size()) || !Marked(fl.PlanObjects[static_cast<size_t>(host)])) continue;
    // The callback gets the opening's index before the erase, so the entry can still be read.
    if (dropFixtures) dropFixtures(static_cast<int32_t>(k));
    fl.FixAll.erase(fl.FixAll.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

void MarkDeletedWallNodes(PlanModel& m) {
  // Every node flag is cleared first, so only nodes of walls marked now end up flagged.
  ClearNodeFlags(m);
  PlanFloor& fl = m.Cur();
  for (const CpxPlanObject& o : fl.PlanObjects) {
    if (!Marked(o)) continue;
    for (size_t n = 0; n < fl.Nodes.size(); ++n) {
      // A wall's run starts at the first node whose Line and Segment equal its Source and
      // RunFirst; only that first match is used.
      if (fl.Nodes[n].Line != o.Source || fl.Nodes[n].Segment != o.RunFirst) continue;
      // From there RunCount nodes in a row are flagged, stopping at the list's end; a negative
      // count flags none.
      for (size_t k = n; k < fl.Nodes.size() && k < n + static_cast<size_t>(std::max(o.RunCount, 0)); ++k)
        fl.Nodes[k].Flag = -1;
      break;
    }
  }
}

void FlagWallsJoinedToDeleted(PlanFloor& fl) {
  for (size_t d = 0; d < fl.PlanObjects.size(); ++d) {
    if (!Marked(fl.PlanObjects[d])) continue;
    const auto [first, end] = RunOf(fl, fl.PlanObjects[d]);
    for (size_t v = first; v < end; ++v) {
      const CpxOutlineVertex& q = fl.OutlineVertices[v];
      // Only the deleted wall's vertices with VertexFlag 0 are tested; its joint vertices are
      // passed over.
      if (q.VertexFlag != 0) continue;
      for (size_t j = 0; j < fl.PlanObjects.size(); ++j) {
        CpxPlanObject& o = fl.PlanObjects[j];
        // Candidates are other kind-5 members not marked -1; a wall already flagged -9999 is still
        // a candidate, since only -1 counts as marked.
        if (j == d || o.Kind != 5 || Marked(o)) continue;
        const auto [a, z] = RunOf(fl, o);
        bool meets = false;
        for (size_t k = a; k < z && !meets; ++k) {
          const CpxOutlineVertex& w = fl.OutlineVertices[k];
          // The candidate meets here when one of its joint vertices (VertexFlag not 0) lies within
          // 0.001 of q.
          meets = w.VertexFlag != 0 && Near(w.X, w.Y, q.X, q.Y);
        }
        if (!meets) continue;
        o.Flag = kWallJoinedToDeleted;
        // The end nearer the meeting point is the loose one.
        const GeoPoint s = planops::PointPos(fl, o.Links[1]), e = planops::PointPos(fl, o.Links[3]);
        // Links[1] and Links[3] give the start and end points; on equal distances the end is
        // taken.
        const bool startNearer = std::hypot(s.x - q.X, s.y - q.Y) < std::hypot(e.x - q.X, e.y - q.Y);
        int32_t& ref = o.Links[startNearer ? 0 : 2];
        // The joined reference is cleared only when it held a value below kPlanNoneLimit.
        if (ref < kPlanNoneLimit) ref = kPlanNone;
        // Only the first meeting wall per vertex is flagged.
        break;
      }
    }
  }
}

std::vector<int32_t> RebuildPlanWithoutMarkedWalls(PlanModel& m) {
  PlanFloor& fl = m.Cur();
  // The joined walls are flagged while the marks and old indexes still hold.
  FlagWallsJoinedToDeleted(fl);
  std::vector<int32_t> deleted;
  // Indexes are pushed in rising order, which the binary_search and lower_bound below rely on.
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i)
    if (Marked(fl.PlanObjects[i])) deleted.push_back(static_cast<int32_t>(i));

  // The kept members with their own vertices; the deleted walls' points.
  struct Copy {
    CpxPlanObject Object;
    std::vector<CpxOutlineVertex> Vertices;
    std::vector<bool> Dropped;
  };
  std::vector<Copy> copies;
  struct Offset {
    float X, Y;
  };
  std::vector<Offset> offsets;
  for (const CpxPlanObject& o : fl.PlanObjects) {
    const auto [a, z] = RunOf(fl, o);
    if (Marked(o)) {
      for (size_t k = a; k < z; ++k) offsets.push_back({fl.OutlineVertices[k].X, fl.OutlineVertices[k].Y});
      continue;
    }
    Copy c{o, {fl.OutlineVertices.begin() + static_cast<std::ptrdiff_t>(a),
               fl.OutlineVertices.begin() + static_cast<std::ptrdiff_t>(z)},
           {}};
    // The copies' vertex flags are reset to 0.
    for (CpxOutlineVertex& v : c.Vertices) v.Flag = 0;
    c.Dropped.assign(c.Vertices.size(), false);
    copies.push_back(std::move(c));
  }
  // A kept vertex on a deleted wall's point drops, unless a joint lies
  // there.
  struct Match {
    size_t Copy, Vertex;
    float X, Y;
    bool Joint, Keep;
  };
  std::vector<Match> matches;
  // Every kept vertex within 0.001 of a deleted wall's vertex is a match; one vertex can match
  // more than once.
  for (const Offset& q : offsets)
    for (size_t c = 0; c < copies.size(); ++c)
      for (size_t v = 0; v < copies[c].Vertices.size(); ++v) {
        const CpxOutlineVertex& w = copies[c].Vertices[v];
        if (Near(w.X, w.Y, q.X, q.Y)) matches.push_back({c, v, w.X, w.Y, w.VertexFlag == 1, false});
      }
  // A joint match keeps every match at its spot, so a plain vertex of one wall sharing a point
  // with another wall's joint stays as well.
  for (const Match& j : matches)
    if (j.Joint)
      for (Match& r : matches)
        if (Near(r.X, r.Y, j.X, j.Y)) r.Keep = true;
  for (const Match& r : matches)
    if (!r.Keep) copies[r.Copy].Dropped[r.Vertex] = true;

  // The glue entries follow their walls by key (the last match wins).
  for (GlueNeedRec& e : m.GlueNeeded)
    for (size_t c = 0; c < copies.size(); ++c)
      if (copies[c].Object.Kind == 5 && !e.Key.empty() && WallKeyText(copies[c].Object) == e.Key)
        e.Wall = static_cast<int32_t>(c);

  fl.PlanObjects.clear();
  fl.OutlineVertices.clear();
  for (size_t c = 0; c < copies.size(); ++c) {
    CpxPlanObject o = copies[c].Object;
    const auto index = static_cast<int32_t>(c);
    // A flag below -kPlanNoneLimit puts the wall on the glue list, unless an entry already points
    // at its new index.
    if (o.Flag < -kPlanNoneLimit) {
      const bool listed = std::any_of(m.GlueNeeded.begin(), m.GlueNeeded.end(),
                                      [&](const GlueNeedRec& e) { return e.Wall == index; });
      if (!listed) {
        GlueNeedRec e;
        e.Wall = index;
        e.Key = WallKeyText(o);
        m.GlueNeeded.push_back(e);
      }
    }
    // The flag is cleared here, so the rebuilt floor has no marks left.
    o.Flag = 0;
    // The new outline range covers only the vertices not dropped.
    o.OutlineFirst = static_cast<int32_t>(fl.OutlineVertices.size());
    for (size_t v = 0; v < copies[c].Vertices.size(); ++v)
      if (!copies[c].Dropped[v]) fl.OutlineVertices.push_back(copies[c].Vertices[v]);
    o.OutlineEnd = static_cast<int32_t>(fl.OutlineVertices.size());
    // The joined references: one to a deleted wall is cleared, one to a
    // later member moves down by the deleted walls before it.
    if (o.Kind == 5)
      for (size_t slot : {size_t{0}, size_t{2}}) {
        int32_t& ref = o.Links[slot];
        // Values at or above kPlanNoneLimit and negative ones are not member indexes and stay as
        // they are.
        if (ref >= kPlanNoneLimit || ref < 0) continue;
        if (std::binary_search(deleted.begin(), deleted.end(), ref)) {
          ref = kPlanNone;
          continue;
        }
        // E.g. with deleted {1, 4}, a reference 6 has two deleted indexes below it and becomes 4;
        // a reference 3 becomes 2.
        ref -= static_cast<int32_t>(std::lower_bound(deleted.begin(), deleted.end(), ref) - deleted.begin());
      }
    fl.PlanObjects.push_back(o);
  }
  return deleted;
}

void TagPlanObjectIndexes(PlanFloor& fl) {
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    CpxPlanObject& o = fl.PlanObjects[i];
    // CutToBytes limits the text to 64 bytes, so a long type text can lose part of its tag.
    o.HeightType = CutToBytes(o.HeightType + "\\" + std::to_string(i), 64);
  }
}

void RelinkOpeningsToObjects(PlanFloor& fl) {
  std::vector<int32_t> hostOf(fl.FixAll.size(), kPlanNone);
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    CpxPlanObject& o = fl.PlanObjects[i];
    // The text is cut at the first backslash, so the tag comes off even when its tail does not
    // parse.
    const size_t at = o.HeightType.find('\\');
    if (at == std::string::npos) continue;
    const std::string tail = o.HeightType.substr(at + 1);
    o.HeightType.erase(at);
    // A tail of 1 to 6 digits is read as the old index; anything else only loses the tag.
    if (tail.empty() || tail.size() > 6 || !std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const int32_t old = std::stoi(tail);
    // Each opening follows the member that carried its host's old index.
    for (size_t k = 0; k < fl.FixAll.size(); ++k)
      if (fl.FixAll[k].FixLink == old && hostOf[k] == kPlanNone) hostOf[k] = static_cast<int32_t>(i);
  }
  for (size_t k = 0; k < fl.FixAll.size(); ++k)
    if (hostOf[k] != kPlanNone) fl.FixAll[k].FixLink = hostOf[k];
}

}  // namespace vorb
