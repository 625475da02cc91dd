// The CSV exports of the calculation memo: the level-3 totals by part and
// by floor, the level-4 grand totals, the level-1 formula details per
// floor and the level-2 member tables. Each builds its whole text in
// memory (UTF-8) and writes it once as cp932 with CR LF line ends into
// the work folder, under a temporary name renamed over the old file.
//
// Shared rules: a value cell shows a table text as stored unless its
// number is 0 (then empty); with rebar in kg and the Ton display rebar
// values are t with three decimals; kind columns are the kinds whose
// reference total is neither empty nor "0.00"; weld columns are ordered by
// the bar diameters their labels name. A name cell holding "," is quoted.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "calc/basis/RunTotals.h"
#include "reports/MemoSettings.h"

namespace vorb {

inline constexpr const char* kMemoCsvLevel3ByPart = "部位別集計レベル３.csv";
inline constexpr const char* kMemoCsvLevel3ByFloor = "階別集計レベル３.csv";
inline constexpr const char* kMemoCsvLevel4ByPart = "部位別総集計.csv";
inline constexpr const char* kMemoCsvLevel4ByFloor = "階別総集計.csv";
inline constexpr const char* kMemoCsvLevel2 = "部位別階別集計レベル２.csv";
inline constexpr const char* kMemoCsvLevel1Suffix = "部位別階別詳細レベル１.csv";

// --- shared pieces ----------------------------------------------------------

// Writes text + CR LF as cp932 to folder/name (any existing spelling of
// the name is replaced). FileError when it cannot be written.
void WriteMemoCsv(const fs::path& folder, std::string_view name, const std::string& text);

// A name as one cell: quoted (inner quotes doubled) when it holds ",".
std::string MemoCsvName(std::string_view name);

// Value of a total text; an empty or unreadable text is 0.
double MemoNumber(std::string_view text);
// The text as stored when its number is not 0, else empty.
std::string MemoValueCell(const std::string& text);
// A rebar quantity under the Ton rule: kg / 1000 with three decimals when
// the run is in kg and the Ton display is on, else as stored.
std::string MemoRebarText(const std::string& text, const MemoSettings& s);
// A weld text cut before its first ".0" ("12.0" -> "12").
std::string MemoCutDotZero(const std::string& text);

// Kind indices (0-based positions of the table) whose text is neither
// empty nor the zero text ("0.00"; weld counts are "0.0"), ascending.
template <size_t N>
std::vector<size_t> MemoKindColumns(const Texts<N>& reference, const char* zero = "0.00") {
  std::vector<size_t> out;
  for (size_t i = 0; i < N; ++i)
    if (!reference[i].empty() && reference[i] != zero) out.push_back(i);
  return out;
}
// Weld label positions (label l at l-1) ordered by the bar kinds their
// labels name; labels whose first name is no rebar kind are left out.
std::vector<size_t> MemoWeldColumns(const WeldTexts& reference, const MemoRun& run);

// The label of report part r (0-14) on the part rows of the totals.
std::string MemoReportPartLabel(int32_t r, bool girdersApart, const MemoRun& run);

// The report parts of calculation part p (1-11) with the labels of the
// level-3 by-part export; withHidden keeps the girder parts that are
// totalled together (as "＊＊＊").
struct MemoPartPass {
  int32_t ReportPart;
  std::string Label;
};
std::vector<MemoPartPass> MemoPartPasses(int32_t part, bool girdersApart, const MemoRun& run,
                                         bool withHidden = false);
// The calculation parts of a choice: 0 means 1-11.
std::vector<int32_t> MemoPartsOfChoice(int32_t choice);

// A per-floor file name: the floor name cut (at most cutBytes cp932 bytes
// when cutBytes > 0) before its first "/", control characters dropped,
// then suffix. A name already used by this export takes "_" + the floor
// entry number, so one export never writes a file twice.
std::string MemoFloorFileName(const std::string& floorName, int32_t floor, size_t cutBytes,
                              std::string_view suffix, std::set<std::string>& used);

// The names and figures of a run from the program state (project header,
// floors, misc parts, rebar names, weights and grades), the run's
// "BukkenMain.vrb" block when one was read (kind names, building areas,
// weld labels) and the loss rates of the totals.
MemoRun MakeMemoRun(const fs::path& workFolder, const BukkenMainBlock* main, const LossRateArray& rates);

// --- the exports -------------------------------------------------------------

// The texts (without the final CR LF the writer adds).
std::string Level3ByPartCsvText(const RunTotals& t, const MemoRun& run, const MemoSettings& s,
                                int32_t partChoice, int32_t firstFloor, int32_t lastFloor);
std::string Level3ByFloorCsvText(const RunTotals& t, const MemoRun& run, const MemoSettings& s,
                                 int32_t firstFloor, int32_t lastFloor);
std::string Level4CsvText(const RunTotals& t, const MemoRun& run, const MemoSettings& s);

void ExportLevel3ByPartCsv(const RunTotals& t, const MemoRun& run, const MemoSettings& s,
                           int32_t partChoice, int32_t firstFloor, int32_t lastFloor);
void ExportLevel3ByFloorCsv(const RunTotals& t, const MemoRun& run, const MemoSettings& s,
                            int32_t firstFloor, int32_t lastFloor);
// "部位別総集計.csv" or, with s.TotalsByFloor, "階別総集計.csv".
void ExportLevel4Csv(const RunTotals& t, const MemoRun& run, const MemoSettings& s);
// One file per floor entry of the range; reads the level-1 files.
void ExportLevel1Csv(const MemoRun& run, int32_t partChoice, int32_t firstFloor, int32_t lastFloor);
// Reads the level-2 files of the range; t holds the run totals.
void ExportLevel2Csv(const RunTotals& t, const MemoRun& run, const MemoSettings& s,
                     int32_t partChoice, int32_t firstFloor, int32_t lastFloor);

}  // namespace vorb
