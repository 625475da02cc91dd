// The quantities of the steel mode's coverings: a covering's formula
// evaluated with its sizes, the area term of a wall's opening, the covering
// files of every floor ("SteelEst<n>.vrb", "SteelEstSpH<n>.vrb"), the result
// lists of one floor or of every floor (detail and totals by work type with
// money) and the totals' CSV file "総集計.csv".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finishing/steel/SteelCovering.h"

namespace vorb {

inline constexpr int32_t kSteelAllFloors = 1000;
inline constexpr int32_t kSteelMaxWorkTypes = 101;
inline constexpr const char* kPickWallMessage = "壁を指定してください";
inline constexpr const char* kSteelTotalsCsv = "総集計.csv";

// A covering's quantity: Ok false when the formula could not be evaluated
// (the value is then 0).
struct SteelQuantity {
  double Value = 0;
  bool Ok = true;
};
SteelQuantity EvaluateSteelCovering(const SteelFloorWork& f, const SteelCoveringRec& r);
// A, B, t1, t2 in millimetres of an I-section size text (type 4), else 0.
std::array<float, 4> ParseSteelSizeDims(const std::string& sizeText);
// The quantity label of a record: 略称 + "=" + value + 単位, or, when the
// formula cannot be evaluated, 略称 + "=" + the formula + 単位.
std::string SteelQuantityLabel(const SteelFloorWork& f, const SteelCoveringRec& r);

// The area term of an opening of the named fitting in a wall of W × H
// metres ("" when the fitting is not listed); the fitting's empty code
// and size texts are filled in ("1", "0") as the term reads them.
std::string OpeningAreaText(PlanModel& m, const std::string& fitting, float wallW, float wallH);
// "W*H" less the openings whose wall is the plan object `object` on the
// floor.
std::string WallCoveringFormula(PlanModel& m, int32_t floor, int32_t object, float wallW, float wallH);

// The wall path: the section floor's member that matches the picked wall
// part (its objects built first when the floor has none; -1 none), and a
// wall covering stored over the listed record of the grid's row or
// appended.
int32_t FindWallObject(PlanModel& m, SteelMode& s, int32_t floor);
void StoreWallCovering(PlanModel& m, SteelMode& s, int32_t floor, int32_t object, int32_t link,
                       const std::string& formula, int32_t row);

// The covering files of the work folder. Load reads every floor (a
// missing file leaves the floor empty; a damaged one, whose counts pass
// its end or whose face runs pass its faces, is refused with a message
// naming it) and points each member at its last covering. Save writes every floor's two files.
void LoadSteelEstimates(PlanModel& m, SteelMode& s);
void SaveSteelEstimates(const PlanModel& m, SteelMode& s);
std::string SteelEstName(int32_t floor);
std::string SteelEstFacesName(int32_t floor);

// The result grids, row 0 the captions: the records of one floor (or of
// every floor, kSteelAllFloors) and their totals by work type. Floors
// without objects have them built first. The totals refuse more than
// kSteelMaxWorkTypes work types with a message (empty result).
using SteelGrid = std::vector<std::vector<std::string>>;
SteelGrid SteelResultDetail(PlanModel& m, SteelMode& s, int32_t floor);
SteelGrid SteelResultTotals(PlanModel& m, SteelMode& s, int32_t floor);
// The CSV text of a grid: rows from 1 to the first whose column 0 is
// empty, columns from 1, each cell quoted (quotes doubled) and followed by
// a comma, CR LF after each row and one more at the end; UTF-8 (the file
// is written in cp932).
std::string SteelGridCsv(const SteelGrid& g);
void WriteSteelTotalsCsv(const PlanModel& m, const SteelGrid& g);

}  // namespace vorb
