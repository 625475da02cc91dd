/*
 * Holds the fittings register grid and its editing rules. Row 0 holds the headings and column 0
 * the row labels; by the heading order, column 1 is the shape, 2 the name, 3 the wall beam and 4
 * to 8 the sizes ａ to ｅ. Enter on a cell runs that column's check, which may rewrite the text, and
 * on success moves the cursor along the columns the row's shape uses. Fittings turns the rows into
 * register records for Tategu_Write, Tategu_Read fills the grid from the register file, and
 * SortByName regroups the rows by name.
 */
#include "fittings/Vorb_Tategu.h"

#include <algorithm>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The digit run right after the prefix, without its leading zeros ("" for
// none, which is the number 0).
std::string NumberAfter(const std::string& name, size_t prefixLength) {
  size_t end = prefixLength;
  while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
  std::string digits = name.substr(prefixLength, end - prefixLength);
  const size_t nonZero = digits.find_first_not_of('0');
  // Example: "W012A" with prefix length 1 gives "12"; "W" or "W000" gives "", which NumberLess
  // orders before any other number.
  return nonZero == std::string::npos ? std::string() : digits.substr(nonZero);
}

// Digit runs of any length compared as numbers.
bool NumberLess(const std::string& a, const std::string& b) {
  // Without leading zeros, a longer digit run is the larger number, so "9" sorts before "12".
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

void NotIntegerError(const std::string& text) { ShowError("'" + text + "' は有効な整数値ではありません。"); }
void NotRealError(const std::string& text) { ShowError(NotRealMessage(text)); }

}  // namespace

std::string TrimText(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return std::string(text.substr(b, e - b));
}


std::string NamePrefix(std::string_view text) {
  const std::string t = TrimText(text);
  size_t n = 0;
  while (n < t.size() && IsAsciiLetter(t[n])) ++n;
  return t.substr(0, n);
}

int LastSizeColumn(int32_t shape) {
  if (shape == 1 || shape == 16) return 5;
  if (shape >= 2 && shape <= 5) return 7;
  if (shape >= 6 && shape <= 13) return 8;
  if (shape == 14) return 6;
  if (shape == 15) return 4;
  return 0;
}

Tfm_TateguData::Tfm_TateguData() : Cells(kTateguRows + 1) {
  const char* heads[kTateguColumns] = {"", "形", "建具名称", "　　　壁梁", "ａ", "ｂ", "ｃ", "ｄ", "ｅ"};
  for (int c = 0; c < kTateguColumns; ++c) Cell(0, c) = heads[c];
  for (int r = 1; r <= kTateguRows; ++r) {
    std::string n = std::to_string(r);
    // Labels are zero-padded to three digits: row 7 shows "007".
    Cell(r, 0) = std::string(3 - n.size(), '0') + n;
  }
}

void Tfm_TateguData::ClearRows() {
  for (int r = 1; r <= kTateguRows; ++r)
    for (int c = 1; c < kTateguColumns; ++c) Cell(r, c).clear();
}

bool Tfm_TateguData::SameNameElsewhere(int row) const {
  const TateguRow& me = Cells[static_cast<size_t>(row)];
  for (int r = 1; r <= kTateguRows; ++r) {
    if (r == row) continue;
    const TateguRow& o = Cells[static_cast<size_t>(r)];
    // Compares the texts exactly as entered, without trimming.
    if (o[kColName] == me[kColName] && o[kColWallBeam] == me[kColWallBeam]) return true;
  }
  return false;
}

bool Tfm_TateguData::CheckName(int row) {
  std::string& name = Cell(row, kColName);
  // Checked before the shape default below, so a rejected name leaves an empty shape cell empty.
  if (AsciiUpper(name).starts_with("FX")) {
    ShowMessage(kFxNameMessage);
    name.clear();
    return false;
  }
  if (Cell(row, kColShape).empty()) Cell(row, kColShape) = "01";
  if (NamePrefix(name).empty()) {
    ShowMessage(kFirstLetterMessage);
    return false;
  }
  if (Cp932Length(TrimText(name)) > 16) {
    ShowMessage(kNameLengthMessage);
    return false;
  }
  if (SameNameElsewhere(row)) {
    ShowMessage(kSameNameMessage);
    // In wall-structure mode the duplicate is only reported and the cursor still moves on;
    // otherwise it stays on the cell.
    return WallStructureMode;
  }
  return true;
}

bool Tfm_TateguData::CheckShape(int row) {
  std::string& shape = Cell(row, kColShape);
  if (shape.empty()) shape = "1";
  int32_t v = 0;
  if (!TryTextToInt(shape, v)) {
    NotIntegerError(shape);
    return false;
  }
  if (v < 1 || v > 16) {
    ShowMessage(kShapeRangeMessage);
    return false;
  }
  // Stored as two digits ("7" becomes "07"), the form the shape codes take in the register
  // records.
  shape = (v < 10 ? "0" : "") + std::to_string(v);
  return true;
}

bool Tfm_TateguData::CheckWallBeam(int row) {
  if (SameNameElsewhere(row)) {
    ShowMessage(kSameNameMessage);
    return false;
  }
  return true;
}

bool Tfm_TateguData::CheckSize(int row, int col) {
  std::string& size = Cell(row, col);
  if (size.empty()) size = "0";
  double v = 0;
  if (!TryTextToReal(size, v)) {
    NotRealError(size);
    return false;
  }
  if (v < 0 || v > 99.999) {
    ShowMessage(kSizeRangeMessage);
    // An out-of-range size is cleared, while a text that is no number stays for correction.
    size.clear();
    return false;
  }
  size = FormatFix3(static_cast<float>(v));
  return true;
}

void Tfm_TateguData::MoveOn(int row, int col) {
  int32_t shape = 0;
  if (!TryTextToInt(Cell(row, kColShape), shape)) shape = 0;
  const int last = LastSizeColumn(shape);
  // Past the row's last size column the cursor goes to the next row's name, capped at the last
  // row. Example: shape 1 uses ａ and ｂ, so Enter on column 5 jumps down. An unreadable shape gives
  // 0 here and walks every size column up to ｅ.
  if (col == last || col >= kColSizeE) {
    Row = std::min(row + 1, kTateguRows);
    Col = kColName;
  } else if (col == kColName) {
    Row = row;
    // Skips the wall-beam column; that column is reached only by moving the cursor there.
    Col = kColSizeA;
  } else {
    Row = row;
    Col = col + 1;
  }
}

bool Tfm_TateguData::EnterKey(int row, int col) {
  // The cursor is set before checking, so a failed check leaves it on the offending cell.
  Row = row;
  Col = col;
  if (row < 1 || row > kTateguRows) return false;
  bool ok = true;
  if (col == kColShape) ok = CheckShape(row);
  else if (col == kColName) ok = CheckName(row);
  else if (col == kColWallBeam) ok = CheckWallBeam(row);
  else if (col >= kColSizeA && col <= kColSizeE) ok = CheckSize(row, col);
  if (ok) MoveOn(row, col);
  return ok;
}

void Tfm_TateguData::DeleteRow(int row) {
  if (row < 1 || row > kTateguRows) return;
  for (int r = row; r < kTateguRows; ++r)
    for (int c = 1; c < kTateguColumns; ++c) Cell(r, c) = Cell(r + 1, c);
  for (int c = 1; c < kTateguColumns; ++c) Cell(kTateguRows, c).clear();
}

std::vector<TategFN1Rec> Tfm_TateguData::Fittings() {
  std::vector<TategFN1Rec> out;
  for (int r = 1; r <= kTateguRows; ++r) {
    TateguRow& row = RowAt(r);
    bool sized = false;
    for (int c = kColSizeA; c <= kColSizeE; ++c) sized = sized || !TrimText(row[static_cast<size_t>(c)]).empty();
    // Rows without a name or without any size text are blanked in the grid as a side effect, not
    // just skipped; a named, sized row with an empty shape is skipped but kept.
    if (TrimText(row[kColName]).empty() || !sized) {
      for (int c = 1; c < kTateguColumns; ++c) row[static_cast<size_t>(c)].clear();
      continue;
    }
    if (row[kColShape].empty()) continue;
    TategFN1Rec f;
    f.Name = row[kColName];
    f.Shape = row[kColShape];
    for (size_t k = 0; k < 5; ++k) f.Size[k] = row[kColSizeA + k];
    out.push_back(std::move(f));
  }
  return out;
}

bool Tfm_TateguData::Tategu_Write(const fs::path& workFolder) {
  const std::vector<TategFN1Rec> fittings = Fittings();
  // The file is written even when no row qualifies; the result only reports whether any fitting
  // was written.
  WriteRegisterFile(workFolder, fittings);
  return !fittings.empty();
}

bool Tfm_TateguData::Tategu_Read(const fs::path& workFolder) {
  RegisterFileRead read = ReadRegisterFile(workFolder);
  int r = 1;
  // Rows are filled from row 1 without clearing the grid first, and the wall-beam column is not
  // touched, since the register holds no wall beams.
  for (const TategFN1Rec& f : read.Fittings) {
    Cell(r, kColShape) = f.Shape;
    Cell(r, kColName) = f.Name;
    for (size_t k = 0; k < 5; ++k) Cell(r, kColSizeA + static_cast<int>(k)) = f.Size[k];
    ++r;
  }
  if (!read.Notice.empty()) ShowError(read.Notice);
  return !read.Fittings.empty();
}

void Tfm_TateguData::SortByName() {
  struct Entry {
    TateguRow row;
    std::string prefix, number;
  };
  std::vector<Entry> entries;
  std::vector<std::string> prefixes;
  for (int r = 1; r <= kTateguRows; ++r) {
    const TateguRow& row = RowAt(r);
    if (TrimText(row[kColName]).empty()) continue;
    Entry e{row, NamePrefix(row[kColName]), {}};
    e.row[kColWallBeam] = TrimText(e.row[kColWallBeam]);
    e.number = NumberAfter(TrimText(row[kColName]), e.prefix.size());
    // Prefix groups follow the order in which each prefix first appears in the grid, not
    // alphabetical order.
    if (std::find(prefixes.begin(), prefixes.end(), e.prefix) == prefixes.end()) prefixes.push_back(e.prefix);
    entries.push_back(std::move(e));
  }
  std::vector<Entry> sorted;
  for (const std::string& p : prefixes) {
    const size_t from = sorted.size();
    for (const Entry& e : entries)
      if (e.prefix == p) sorted.push_back(e);
    // Each group is sorted by its number alone, stably. Example: rows "W10", "D2", "W2", "W02"
    // become W2, W02, W10, D2; text after the digits does not affect the order.
    std::stable_sort(sorted.begin() + static_cast<std::ptrdiff_t>(from), sorted.end(),
                     [](const Entry& a, const Entry& b) { return NumberLess(a.number, b.number); });
  }
  // Rows with empty names are dropped here, and the wall beams of the moved rows come back
  // trimmed.
  ClearRows();
  for (size_t i = 0; i < sorted.size(); ++i) {
    TateguRow& row = RowAt(static_cast<int>(i) + 1);
    for (int c = 1; c < kTateguColumns; ++c) row[static_cast<size_t>(c)] = sorted[i].row[static_cast<size_t>(c)];
  }
}

}  // namespace vorb
