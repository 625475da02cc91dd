// Erasing what the finishing side added to a floor, or to every floor:
// the members it added (their names begin with "-" or hold "*") with the
// openings set in them, the finishing lists and the finishing files of the
// work folder. The plan is then made again from the framing plan.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/model/PlanModel.h"
#include "plan/model/PlanRoomsData.h"

namespace vorb {

// The scope of an erase: kEraseAllFloors for floor entries 1 to FloorCount,
// else that one floor entry.
inline constexpr int32_t kEraseAllFloors = 9999;
std::vector<int32_t> EraseFloors(const PlanModel& m, int32_t floor);

// A member the finishing side added: its name begins with "-" or holds
// "*" anywhere.
bool IsFiniAddedMember(std::string_view name);
// Every plan object of the floors: its mark word 0, or -1 when added.
void MarkFiniAddedMembers(PlanModel& m, const std::vector<int32_t>& floors);

// The references of rooms to openings after the openings `dropped`
// (indices before the drop) are gone: each index falls by the number of
// dropped openings below it; a reference to a dropped opening itself stays
// as it is. Every room's references are copied in order and its range set
// anew.
void RenumberRoomOpenings(std::vector<CpxRoom>& rooms, std::vector<CpxRoomOpening>& refs,
                          const std::vector<int32_t>& dropped);
// The openings hosted by marked members get the mark word -1; `drop` is
// told each (floor, index as the list will be once the earlier ones are
// gone), and the floor's rooms renumber their references.
void DropOpeningsOfMarkedMembers(PlanModel& m, const std::vector<int32_t>& floors,
                                 const std::function<void(int32_t floor, int32_t opening)>& drop);
// The floors' openings without those marked -1, in order; then the
// thickening, slit and opening files written (SaveMashiconFiles).
void CompactOpeningList(PlanModel& m, const std::vector<int32_t>& floors);

// Whether the erase deletes the work folder's file of that name: a name
// beginning "complex" or "Fini" in any letter case, except the master-set
// choice ("ComplexPFMD"), the take-off window's files ("Complexformula",
// "FiniFinal1.vrb", "FiniKouji.vrb", "FiniUnit.vrb"), the room lists of
// the finishes schedule ("FiniList"), the thickening, slit and rule files
// the erase has just written and the plan's shape keys ("ComplexFiniPLoc")
// by which those follow their objects when the plan is made again. With one floor (not kEraseAllFloors)
// only names that end in that exact floor number and ".vrb".
bool IsErasedFiniFile(std::string_view name, int32_t floor);
// Deletes those files: only regular files lying directly in the folder,
// links never followed. The names deleted, in folder order.
std::vector<std::string> EraseFiniFiles(const std::filesystem::path& work, int32_t floor);

// Every finishing list of a floor emptied: rooms and all their parts, the
// type groups, the exterior face lines and parts and the room being edited.
void ClearFloorFiniLists(PlanFloor& fl);

}  // namespace vorb
