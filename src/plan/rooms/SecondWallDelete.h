// Deleting secondary walls (２次壁, 削除): the walls marked for deletion (mark
// word -1) leave the floor's plan objects with their outline vertices; the
// walls joined to them are put on the glue list (their loose end's joined
// reference cleared), the vertices that the deleted walls had set into
// their neighbours' outlines drop unless a joint lies there, and the
// references between the walls are renumbered. While the secondary-wall
// work is open every member carries its index in its type text, so that
// the placed openings can follow their walls to the new indexes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr int32_t kWallJoinedToDeleted = -9999;

inline constexpr const char* kDeleteWallsQuestion1 = "指定された壁の抹消により図内で赤色表示される部屋と、";
inline constexpr const char* kDeleteWallsQuestion2 = "削除指定壁に付く開口部も同時削除されます。よろしいですか？";
inline constexpr const char* kRoomsDroppedNotice =
    "↑上記の部屋が今回の2次壁修正で自動削除されます。部屋の再指定が必要です。";

// The key text of a member: its line key and first node joined by "-".
std::string WallKeyText(const CpxPlanObject& o);

// The rooms of the floor with an outline line along a wall marked -1, each
// once, in order of the walls, then of the rooms.
std::vector<int32_t> RoomsOnMarkedWalls(const PlanFloor& fl);
// The question asked before walls bounding rooms are deleted, the rooms
// named "[" name "]" after an empty line.
std::string DeleteWallsQuestion(const PlanFloor& fl, const std::vector<int32_t>& rooms);

// The placed openings of the current floor carried by a marked wall are
// removed, last first; dropFixtures(opening) runs for each while it is
// still listed.
void DropOpeningsOfMarkedWalls(PlanModel& m, const std::function<void(int32_t)>& dropFixtures);

// The nodes of every marked wall's run get the deleted flag -1 (every other
// node of the floor 0).
void MarkDeletedWallNodes(PlanModel& m);
// The walls (kind 5, not marked) that meet a marked wall at one of its
// meeting vertices are marked -9999, the joined reference of their nearer
// end cleared.
void FlagWallsJoinedToDeleted(PlanFloor& fl);
// The marked walls leave the floor; returns their old indexes. Walls marked
// -9999 join the glue list once (with their key), the list's entries
// follow their walls to the new indexes, and the Panel188 count is the
// caller's to show.
std::vector<int32_t> RebuildPlanWithoutMarkedWalls(PlanModel& m);

// Entering the work: every member's type text + "\" + its index. Leaving
// it: the tags come off and the openings whose host was the tagged index
// take the member's current index.
void TagPlanObjectIndexes(PlanFloor& fl);
void RelinkOpeningsToObjects(PlanFloor& fl);

}  // namespace vorb
