// The item lines of the fixture finishing (建具+): a material with a formula
// in the fitting's width W and height H and its wall's length w and height
// h, worked out once per taken fixture and summed into a final row of part
// 900 "建具周り" (room 9999) of the current floor; the material masters
// kept from such lines, shared by every project; the wall's length and
// height by its secondary-wall height rule; and the files
// "FiniFinalFix<n>.vrb" (work folder) and "FiniFixMaster.vrb" (program
// folder).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "finishes/FiniRecords.h"
#include "finishing/FiniFixtures.h"
#include "plan/model/PlanFinishResults.h"
#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr const char* kFixMasterFileName = "FiniFixMaster.vrb";
inline constexpr const char* kFixturePartName = "建具周り";
inline constexpr int32_t kFixtureRoom = 9999, kFixturePart = 900;
inline constexpr size_t kFixtureCells = 7;  // name, spec, note, work kind, unit, formula, quantity
inline constexpr size_t kQtyCell = 6, kFormulaCell = 5;

using FixtureCells = std::array<std::string, kFixtureCells>;

// The item lines of the current floor and the shared masters. Grid row r
// (0-based) shows final row r; Pending holds the cells typed into a row
// until it becomes a final row.
struct FixtureSheet {
  std::vector<FiniResultRow> Finals;
  std::vector<FiniMasterLayer> Masters;
  std::map<int32_t, FixtureCells> Pending;
};

std::string FixtureFinalFileName(int32_t floor);

// A wall's length (between the crossings of its reference line with its
// outline) and height (storey height plus its level offset, or by its
// secondary-wall rule from the room beside it): 9999 where not found.
// RoomMissing: the rule needs a room and none of the floor's rooms has a
// line on the wall.
struct WallMeasure {
  float Length = 9999, Height = 9999;
  bool RoomMissing = false;
};
WallMeasure GetWall2HeightByRule(const PlanModel& m, int32_t wall);
std::string MissingRoomMessage(const PlanModel& m, int32_t wall);

// The fitting's width and height of fixture k (twice its smallest outline
// coordinates); one above 8000 stands for the wall's length or height.
struct FixtureSize {
  float W = 0, H = 0;
};
FixtureSize FixtureSizeOf(const PlanModel& m, const FixtureRec& r, const WallMeasure& wall);

// The formula with "W", "H", "w", "h" replaced in that order by the number
// texts.
std::string SubstituteFixtureLetters(std::string formula, const std::string& W, const std::string& H,
                                     const std::string& w, const std::string& h);

// The formula worked out for every taken fixture and summed. False, after a
// message, when a wall's rule finds no room or the formula cannot be
// worked out: the line is then neither stored nor linked.
bool EvalFixtureFormula(const PlanModel& m, const FixtureFloor& f, const std::string& formula, float& sum);

// A cell typed or picked into grid row `row`; a stored row starts from its
// final row's cells.
void CommitFixtureCell(FixtureSheet& s, int32_t row, int32_t col, const std::string& text);
FixtureCells& RowCells(FixtureSheet& s, int32_t row);
// Seven cells a final row, the quantity written with FormatUp2.
std::vector<std::vector<std::string>> FixtureGridRows(const FixtureSheet& s);
// Links of the taken fixtures to grid row `row`.
void LinkRowToSelectedFixtures(FixtureFloor& f, int32_t row);
// The row's cells appended as a final row.
void AddFixtureFinalRecord(FixtureSheet& s, int32_t row);
// Grid row `row` removed: its links and its final row; later links move up.
void UnlinkRowFromFixtures(FixtureSheet& s, FixtureFloor& f, int32_t row);

// Grid row `row` worked out again over the fixtures still linked to it (an
// opening it held was dropped): its final row takes the new quantity. The
// fixtures are left untaken.
void ReworkFixtureRow(const PlanModel& m, FixtureFloor& f, FixtureSheet& s, int32_t row);

// The row kept as a master unless one with the same name, specification,
// work kind and unit and formula is kept already. True when added.
bool SaveRowAsFixtureMaster(FixtureSheet& s, int32_t row);
// Five cells a master: name, specification, first part of the key, formula,
// whole key.
std::vector<std::vector<std::string>> FixtureMasterGridRows(const FixtureSheet& s);
void DeleteFixtureMaster(FixtureSheet& s, int32_t master);
// The master's texts copied into grid row `row`; false for no such master.
bool CopyFixtureMaster(FixtureSheet& s, int32_t master, int32_t row);

// Files: a missing file gives an empty list; a damaged one is named in a
// message and gives an empty list. Writers throw FileError.
std::vector<FiniResultRow> ReadFixtureFinals(const std::filesystem::path& work, int32_t floor);
void WriteFixtureFinals(const std::filesystem::path& work, int32_t floor, const std::vector<FiniResultRow>& rows);
std::vector<FiniMasterLayer> ReadFixtureMasters(const std::filesystem::path& folder);
void WriteFixtureMasters(const std::filesystem::path& folder, const std::vector<FiniMasterLayer>& list);

}  // namespace vorb
