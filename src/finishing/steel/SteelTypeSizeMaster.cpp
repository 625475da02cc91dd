/*
 * Converts the shared steel size master between its counted record file and the seven-column text
 * rows of its grid. Reading finds the file whatever the case of its name, and throws when the file
 * is shorter than its own count. Records become rows with a zero weight or price left blank. Rows
 * become records only up to the first row without a size, and a row whose numbers do not parse is
 * dropped and named. Adding a size and sorting work on the same rows, and sorting also stops at
 * the first empty size.
 */
#include "finishing/steel/SteelTypeSizeMaster.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/Files.h"
#include "common/Numerics.h"

namespace vorb {

namespace {

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Counts the leading rows that have a size; records and sorting ignore every row after the first
// blank size, even one that holds text.
size_t FilledRows(const std::vector<SteelMasterRow>& rows) {
  size_t n = 0;
  while (n < rows.size() && !rows[n][0].empty()) ++n;
  return n;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::vector<SteelTypeSizeRec> ReadSteelTypeSizeMaster(const fs::path& folder) {
  auto file = FindNoCase(folder, kSteelMasterFile);
  if (!file) return {};
  bool cut = false;
  // A file that is found but gives no records yields an empty list; `cut` is set when the count
  // runs past the bytes, and that is turned into the throw below.
  auto records = ReadCountedFileThatExists<SteelTypeSizeRec>(*file, cut).value_or(std::vector<SteelTypeSizeRec>{});
  if (cut) throw FileError(*file, DamagedFileMessage(*file));
  return records;
}

void WriteSteelTypeSizeMaster(const fs::path& folder, const std::vector<SteelTypeSizeRec>& records) {
  WriteCountedFile(ResolveNoCase(folder, kSteelMasterFile), records);
}

std::vector<SteelMasterRow> SteelMasterRows(const std::vector<SteelTypeSizeRec>& records) {
  std::vector<SteelMasterRow> rows;
  for (const SteelTypeSizeRec& r : records) {
    SteelMasterRow row;
    row[0] = r.Size;
    if (r.KgPerM != 0) row[1] = FormatFloatFixed(r.KgPerM, 3);
    if (r.Jis == 1) row[2] = "○";
    row[3] = r.Material;
    row[4] = r.Maker;
    // The price is stored × 10000, so a stored 12345000 shows as "1234.5".
    if (r.Price() != 0) row[5] = FormatFloatGeneral(static_cast<double>(r.Price()) / 10000.0);
    row[6] = r.Remarks;
    rows.push_back(row);
  }
  return rows;
}

std::vector<SteelTypeSizeRec> SteelMasterRecords(const std::vector<SteelMasterRow>& rows,
                                                 std::vector<std::string>& messages) {
  std::vector<SteelTypeSizeRec> out;
  const size_t n = FilledRows(rows);
  for (size_t i = 0; i < n; ++i) {
    const SteelMasterRow& row = rows[i];
    double kg = 0, price = 0;
    // Empty number cells read as 0, so a row holding only a size is kept with zero weight and
    // price.
    const std::string kgText = row[1].empty() ? "0" : row[1], priceText = row[5].empty() ? "0" : row[5];
    const bool kgOk = TryTextToReal(kgText, kg), priceOk = TryTextToReal(priceText, price);
    // The 9.0e14 bound keeps price × 10000 (at most 9.0e18) inside the int64 range that SetPrice
    // stores.
    if (!kgOk || !priceOk || std::fabs(price) > 9.0e14) {
      // The message quotes the weight text when the weight failed, else the price text (also when
      // only the bound was passed); the row number counts from 1.
      messages.push_back(NotRealMessage(kgOk ? priceText : kgText) + "\r\n登録済み鋼材の " + std::to_string(i + 1) +
                         " 行目 [" + row[0] + "] は保存しません。");
      continue;
    }
    SteelTypeSizeRec r;
    r.Size = CutToBytes(row[0], 30);
    r.KgPerM = static_cast<float>(kg);
    // Accepts either a typed "1" or the "○" that SteelMasterRows shows.
    r.Jis = row[2] == "1" || row[2] == "○" ? 1 : 0;
    r.Material = CutToBytes(row[3], 20);
    r.Maker = CutToBytes(row[4], 50);
    r.SetPrice(Round(price * 10000.0));
    r.Remarks = CutToBytes(row[6], 50);
    out.push_back(r);
  }
  return out;
}

bool AddSizeToMaster(std::vector<SteelMasterRow>& rows, const std::string& size) {
  if (size.empty()) return false;
  const std::string key = Trim(size);
  // Every non-empty row is checked, even one past a blank; the size is stored untrimmed, and false
  // also means there was no empty row left.
  for (const SteelMasterRow& row : rows)
    if (!row[0].empty() && Trim(row[0]) == key) return false;
  for (SteelMasterRow& row : rows)
    if (row[0].empty()) {
      row[0] = size;
      return true;
    }
  return false;
}

void SortSteelMasterRows(std::vector<SteelMasterRow>& rows) {
  const size_t n = FilledRows(rows);
  // The sort key is all seven cells joined with "***" and lower-cased, rebuilt on each comparison;
  // stable_sort keeps rows with equal keys in their order.
  auto joined = [](const SteelMasterRow& r) {
    std::string s = r[0];
    for (size_t k = 1; k < r.size(); ++k) s += "***" + r[k];
    return Lower(s);
  };
  std::stable_sort(rows.begin(), rows.begin() + static_cast<long>(n),
                   [&](const SteelMasterRow& a, const SteelMasterRow& b) { return joined(a) < joined(b); });
}

}  // namespace vorb
