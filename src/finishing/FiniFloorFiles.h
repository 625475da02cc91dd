// The current floor's files of the finishing engine: the formula lines of
// the calculated rooms ("FiniRoomFm<floor>.vrb", one 56-byte head a room,
// and "FiniRoomDt<floor>.vrb", one 268-byte line a record) and the final
// rows of the floor's secondary walls ("FiniFinalWall<floor>.vrb", result
// rows of part code 900, one a wall).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "finishing/FiniWork.h"
#include "plan/FinishingEngine.h"

namespace vorb {

std::string RoomFormFileName(int32_t floor);
std::string RoomDataFileName(int32_t floor);
std::string FinalWallFileName(int32_t floor);

// Writes the stored lines of the current floor's rooms; reads them back
// (each head matched to the floor's room of its name-list position and
// name, else to the room at its place). A damaged file is named in a
// message and the floor's lines stay empty.
void SaveRoomFormulaFiles(const FiniContext& c, const FiniWork& w);
void LoadRoomFormulaFiles(const FiniContext& c, FiniWork& w);

// One row per secondary wall of the floor's bulk rooms: its area at the
// highest height any of its rooms gives it, less the openings above the
// limit (m²).
std::vector<FiniResultRow> BuildFinalWalls(const PlanModel& m, float openingLimit);
// Builds and writes them. Throws FileError.
void SaveFinalWalls(const PlanModel& m, float openingLimit);

// The current floor's exterior files: its exterior rooms ("FiniFormRIOut"
// <floor>".vrb", 224-byte rooms) and exterior face lines ("FiniFormPtOut"
// <floor>".vrb", 92-byte lines, PlanFloor::OuterFaceLines), each a count
// and its records (4 bytes when empty). A damaged file is named and its
// list left empty. Save throws FileError.
std::string OuterRoomFileName(int32_t floor);
std::string OuterFaceFileName(int32_t floor);
void SaveFiniFormOut(const PlanModel& m, const std::vector<CpxRoom>& outerRooms);
void LoadFiniFormOut(PlanModel& m, std::vector<CpxRoom>& outerRooms);

}  // namespace vorb
