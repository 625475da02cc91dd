// The merged printing's table route: each listed project's print tables
// are copied into a "PrnTmp" sub-folder of its location, and its name row
// and its level-4 part totals are merged into merged print tables ("Name.DB"
// and "ﾚﾍﾞﾙ2.DB" of the program folder).
//
// The merges work on rows held in memory (PrintTableData); the database
// files are read and written around them by the merged print form.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "reports/PrintTables.h"

namespace vorb {

inline constexpr const char* kPrnTmpFolder = "PrnTmp";

// Two kind names are the same kind when these keys are equal: the name
// with leading and trailing blanks removed, made full-width.
std::string MergeNameKey(std::string_view name);

// Brings the project's print tables (from its "VorbData.Lzh" when there is
// one, otherwise the loose "Name*.*", "ﾚﾍﾞﾙ*.*" and "Print.ini") into
// location/"PrnTmp"; true when "Name.DB" is then there. Archive errors are
// shown by the archiver call.
bool CopyPrintTablesToTemp(const std::filesystem::path& location);
// Removes location/"PrnTmp".
void DeletePrintTablesTemp(const std::filesystem::path& location);

// Adds the project's names and areas to the merged name row: each kind
// name the merged row lacks takes a free slot, or the last slot as
// "その他" when none is free. Zeroes the merged weights and flags (the
// level merge accumulates them again) and takes the project's unit class.
void MergeNameRows(PrintTableData& merged, const PrintTableData& project);

// Sorts the merged rebar kinds (with their weights) and weld kinds by name:
// ascending, "その他" after the other names (weld names holding "/" come
// after the plain ones, before "その他"), empty names last.
void SortMergedNames(PrintTableData& merged);

// Adds the project's level-4 rows over all floors (each part and all
// parts) to the merged rows, mapping each kind to the merged kind of the
// same name; accumulates the rebar weights per kind into the merged name
// row and switches on the kinds that hold quantities. miscNames: the three
// miscellaneous part names (element 0 unused).
void MergeLevel4Rows(PrintTableData& merged, const PrintTableData& project,
                     const std::array<std::string, 4>& miscNames);

// The nine settings lines of a project's "Print.ini" (line 6: rebar output
// unit, 0 = Ｋｇ, 1 = m), all zero when the file is missing.
struct PrintSettings {
  std::string Name;
  std::array<int32_t, 9> Lines{};
};
// PrintTableError naming the file when a line is not an integer.
PrintSettings ReadPrintSettings(const std::filesystem::path& folder);
// Empty when both were calculated with the same rebar output unit,
// otherwise the message that refuses the merge.
std::string PrintSettingsMismatch(const PrintSettings& a, const PrintSettings& b);

}  // namespace vorb
