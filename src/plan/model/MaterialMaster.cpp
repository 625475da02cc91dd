/*
 * Backs the material master grid: the list is loaded once and shown as a header row, one row per
 * record and a trailing input row, and each cell edit, deletion or insertion changes the list in
 * place, so the grid texts are rebuilt from the list after every change. Prices are held as whole
 * ten-thousandths and converted to and from decimal text here.
 */
#include "plan/model/MaterialMaster.h"

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "plan/model/PlanFiles.h"
#include "shell/Global.h"

namespace vorb {

void LoadMaterialMaster(std::vector<EMMasterRec>& list, const std::filesystem::path& workFolder,
                        const std::filesystem::path& programFolder) {
  list.clear();
  // A file found under any letter case in the work folder wins; the program folder is read only
  // when the work folder has none.
  const fs::path& folder = FindNoCase(workFolder, kEMMasterFile) ? workFolder : programFolder;
  list = ReadPlanFile<EMMasterRec>(folder, kEMMasterFile);
}

std::string MasterRowNumber(int32_t row) { return PadLeftBlanks(std::to_string(row), 8); }

std::vector<std::array<std::string, kMasterColumns>> MaterialMasterCells(const std::vector<EMMasterRec>& list) {
  // Two rows more than records: the header and the input row, whose cells stay empty except its
  // number; three records give five rows, the last numbered 4.
  std::vector<std::array<std::string, kMasterColumns>> rows(list.size() + 2);
  rows[0] = {"No", "略称20ﾊﾞｲﾄ", "単位6ﾊﾞｲﾄ", "工種名20ﾊﾞｲﾄ", "名称36ﾊﾞｲﾄ", "仕様36ﾊﾞｲﾄ", "単価"};
  for (size_t i = 0; i < list.size(); ++i) {
    const EMMasterRec& r = list[i];
    rows[i + 1] = {MasterRowNumber(static_cast<int32_t>(i + 1)), r.Abbrev, r.Unit, r.WorkType, r.Name, r.Spec,
                   FormatFloatGeneral(static_cast<double>(r.Price()) / 10000.0)};
  }
  rows.back()[0] = MasterRowNumber(static_cast<int32_t>(list.size() + 1));
  return rows;
}

std::array<int32_t, kMasterColumns> MaterialMasterColumnWidths(int32_t gridWidth) {
  // For a grid width of 470, u is 20 and the widths are 50, 60, 20, 60, 100, 100 and 40.
  const int32_t u = (gridWidth - 70) / 20;
  return {50, 3 * u, u, 3 * u, 5 * u, 5 * u, 2 * u};
}

bool StoreMaterialMasterCell(std::vector<EMMasterRec>& list, int32_t column, int32_t row, const std::string& text) {
  // The header row and the number column are never edited; any row past the last record appends,
  // not only the input row.
  if (row < 1 || column < 1 || column >= kMasterColumns) return false;
  int64_t price = 0;
  // The price is parsed before any record is touched, so a refused number leaves the list as it
  // was.
  if (column == 6) {
    double d = 0;
    if (!TryTextToReal(text, d)) {
      ShowError(NotRealMessage(text));
      return false;
    }
    // Text 12.5 is stored as 125000.
    price = Round(d * 10000);
  }
  const bool append = static_cast<size_t>(row - 1) >= list.size();
  EMMasterRec fresh;
  // A new record gets only the edited field, the rest at their defaults, and is pushed only after
  // that field is set.
  EMMasterRec& r = append ? fresh : list[static_cast<size_t>(row - 1)];
  switch (column) {
    case 1: r.Abbrev = CutToBytes(text, EMMasterRec::kAbbrevBytes); break;
    case 2: r.Unit = CutToBytes(text, EMMasterRec::kUnitBytes); break;
    case 3: r.WorkType = CutToBytes(text, EMMasterRec::kWorkTypeBytes); break;
    case 4: r.Name = CutToBytes(text, EMMasterRec::kNameBytes); break;
    case 5: r.Spec = CutToBytes(text, EMMasterRec::kSpecBytes); break;
    default: r.SetPrice(price); break;
  }
  if (append) list.push_back(fresh);
  return true;
}

bool DeleteMaterialMasterRow(std::vector<EMMasterRec>& list, int32_t row) {
  if (row < 1 || static_cast<size_t>(row - 1) >= list.size()) return false;
  list.erase(list.begin() + (row - 1));
  return true;
}

void InsertMaterialMasterRow(std::vector<EMMasterRec>& list, int32_t row) {
  // Rows of 0 or below insert at the front; rows past the end clamp to appending.
  const size_t at = row < 1 ? 0 : std::min(static_cast<size_t>(row - 1), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), EMMasterRec{});
}

}  // namespace vorb
