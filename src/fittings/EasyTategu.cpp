/*
 * Edits a floor's bulk fitting reinforcement table: the counted EasyTateguRow records of
 * "EasyTategu<n>.vrb", shown as a 15-column text grid with the captions in row 0. LoadFloor fills
 * rows 1 to RowCount from the file and prepares one entry row below them. Enter runs EnterStep on
 * a cell: an empty cell takes the value above it, a wall name fills the three bar groups from the
 * wall list lines that FillPickLists built, and a position multiplies the counts by its factors.
 * Entering the places or last flag column of the entry row commits it and opens a new entry row.
 * Records turns the rows back into records for SaveFloor and stops at the first cell that is not a
 * whole number.
 */
#include "fittings/EasyTategu.h"

#include <algorithm>
#include <cstdint>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "fittings/TategFiles.h"
#include "fittings/Vorb_Tategu.h"
#include "lists/LstFiles.h"

namespace vorb {

namespace {

constexpr const char* kHon = "本";

// The search resumes after the inserted text, so a replacement that contains `what` is not
// replaced again.
std::string ReplaceAll(std::string s, const std::string& what, const std::string& with) {
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
  return s;
}

// A trimmed text as a whole number, 0 when empty.
bool WholeOrEmpty(const std::string& text, int32_t& v) {
  const std::string t = TrimText(text);
  v = 0;
  return t.empty() || TryTextToInt(t, v);
}

// Whether count × factor stays within the Int32 range.
bool FactorFits(int32_t count, int32_t factor) {
  // The product is taken in 64 bits so that the check itself cannot overflow; for example 2^30 × 2
  // is out of range.
  const int64_t v = static_cast<int64_t>(count) * factor;
  return v >= INT32_MIN && v <= INT32_MAX;
}

// "No<row>の総本数" of bar group g, the head of a count message.
std::string CountCellName(int row, int g) {
  // BulkKindColumn(g) + 1 is the group's count column, so this yields, for example, "No3の総本数".
  return "No" + std::to_string(row) + "の" + BulkHeadings()[static_cast<size_t>(BulkKindColumn(g) + 1)];
}

void ReportDamagedRows(const fs::path& file, const std::vector<EasyTateguRow>& recs) {
  // A count below zero, or one that the row's own position factor would
  // push past the Int32 range, is no count any entry can have made.
  std::string rows;
  int named = 0;
  // At most 10 cells are named, so a badly damaged file gives a message of bounded length.
  for (size_t r = 0; r < recs.size() && named < 10; ++r) {
    const std::array<int32_t, 3> f = BulkPositionFactor(BulkPositionCode(recs[r].Position));
    for (int g = 0; g < 3; ++g) {
      const auto& b = recs[r].Groups[static_cast<size_t>(g)];
      // An unknown position gives factor 0, which is raised to 1 so that the stored count alone is
      // checked.
      const int32_t factor = std::max(f[static_cast<size_t>(g)], 1);
      if (b.Count1 >= 0 && b.Count2 >= 0 && FactorFits(b.Count1, factor) && FactorFits(b.Count2, factor)) continue;
      rows += (rows.empty() ? "" : "\r") + CountCellName(static_cast<int>(r) + 1, g) + "が範囲を超えています。";
      ++named;
    }
  }
  if (!rows.empty())
    ShowError("ファイル「" + PathText(file.filename()) + "」が壊れています。\r\r" + rows);
}

}  // namespace

std::string BulkFileName(int32_t floor) { return "EasyTategu" + std::to_string(floor) + ".vrb"; }

std::vector<EasyTateguRow> ReadBulkRows(const fs::path& workFolder, int32_t floor) {
  std::vector<EasyTateguRow> out;
  const auto file = FindNoCase(workFolder, BulkFileName(floor));
  if (!file) return out;
  const auto bytes = ReadFileBytes(*file);
  // The count is read from the first 4 bytes, and only whole records that fit in the file are
  // decoded, so a short file yields fewer rows without any message.
  if (!bytes || bytes->size() < 4) return out;
  const std::span<const uint8_t> b(*bytes);
  const int32_t count = ReadI32At(b, 0);
  for (int32_t n = 0; n < count; ++n) {
    const size_t at = 4 + EasyTateguRow::kSize * static_cast<size_t>(n);
    if (at + EasyTateguRow::kSize > b.size()) break;
    DecodeRecord(b.subspan(at, EasyTateguRow::kSize), out.emplace_back());
  }
  return out;
}

const std::array<const char*, kBulkColumns>& BulkHeadings() {
  static const std::array<const char*, kBulkColumns> heads = {
      "No", "建具名称", "壁名称", "建具位置", "箇所数", "【縦】径", "総本数", "【横】径",
      "総本数", "【斜】径", "総本数", "縦補強長", "コ控除", "型控除", "鉄控除"};
  return heads;
}

BulkKinds BulkParseKinds(const std::string& text, RebarNames names) {
  BulkKinds exact;
  bool equal = false;
  // An exact match wins; when names repeat, the last matching index is kept.
  for (int32_t i = 1; i <= 100; ++i)
    if (text == names[static_cast<size_t>(i)]) {
      exact = {i, 0};
      equal = true;
    }
  if (equal) return exact;
  int32_t a = 0, b = 0;
  size_t pa = 0, pb = 0;
  // Otherwise the first and last kinds (by index) whose names occur anywhere in the text are
  // taken, ordered by where they appear in the text.
  for (int32_t i = 1; i <= 100; ++i) {
    const std::string& n = names[static_cast<size_t>(i)];
    if (n.empty()) continue;
    const size_t at = text.find(n);
    if (at == std::string::npos) continue;
    if (a == 0) {
      a = i;
      pa = at;
    } else {
      b = i;
      pb = at;
    }
  }
  if (a == 0) return {};
  if (b != 0) return pa < pb ? BulkKinds{a, b} : BulkKinds{b, a};
  // The second kind may be written without its first letter: D13.16.
  const std::string& na = names[static_cast<size_t>(a)];
  int32_t sameLetter = 0, any = 0;
  for (int32_t k = 1; k <= 100; ++k) {
    const std::string& n = names[static_cast<size_t>(k)];
    if (n.empty()) continue;
    if (text.find("." + n.substr(1)) == std::string::npos) continue;
    any = k;
    if (n[0] == na[0]) sameLetter = k;
  }
  return {a, sameLetter ? sameLetter : any};
}

bool BulkParseCounts(const std::string& text, BulkKinds kinds, BulkCounts& counts) {
  // The count mark becomes blanks that trimming drops, so "本4.2" reads as the two counts 4 and 2.
  const std::string t = ReplaceAll(text, kHon, "  ");
  const bool two = kinds.K1 > 0 && kinds.K2 > 0;
  // Halves one total between two kinds, with the first kind taking the larger half: 5 becomes 3
  // and 2.
  auto split = [&counts] {
    counts.C2 = counts.C1 / 2;
    counts.C1 -= counts.C2;
  };
  counts = {};
  const size_t dot = t.find('.');
  if (dot == std::string::npos) {
    if (!WholeOrEmpty(t, counts.C1)) return false;
    if (two) split();
    return true;
  }
  if (!WholeOrEmpty(t.substr(0, dot), counts.C1) || !WholeOrEmpty(t.substr(dot + 1), counts.C2)) return false;
  // With no kind, counts written with a dot are cleared; without a dot the single count is kept.
  if (kinds.K1 == 0 && kinds.K2 == 0) counts = {};
  // "本6.0" with two kinds is split into 3 and 3; "本6.2" is kept as written.
  if (two && counts.C1 > 0 && counts.C2 == 0) split();
  return true;
}

std::string BulkCountText(BulkCounts c) {
  // A first count of zero or below shows the mark alone, and the second count is then dropped as
  // well.
  if (c.C1 <= 0) return kHon;
  std::string s = kHon + std::to_string(c.C1);
  if (c.C2 > 0) s += "." + std::to_string(c.C2);
  return s;
}

int32_t BulkPositionCode(const std::string& text) {
  // Digits 1–15 are accepted as written (for example "12"), and letters A–F map to 10–15, so "12"
  // and "C" give the same code.
  if (!text.empty() && text[0] >= '1' && text[0] <= '9') {
    int32_t v = 0;
    return TryTextToInt(text, v) && v >= 1 && v <= 15 ? v : 0;
  }
  const std::string u = AsciiUpper(text);
  if (u.size() == 1 && u[0] >= 'A' && u[0] <= 'F') return 10 + (u[0] - 'A');
  return 0;
}

std::array<int32_t, 3> BulkPositionFactor(int32_t code) {
  // The vertical, horizontal and diagonal factors, indexed by position code; codes outside 1–15
  // give all zeros.
  static const int32_t kV[16] = {0, 1, 2, 1, 1, 2, 1, 1, 2, 1, 0, 0, 0, 1, 2, 1};
  static const int32_t kH[16] = {0, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 2, 1, 0, 0, 0};
  static const int32_t kD[16] = {0, 1, 2, 1, 2, 4, 2, 1, 2, 1, 0, 0, 0, 0, 0, 0};
  if (code < 1 || code > 15) return {0, 0, 0};
  return {kV[code], kH[code], kD[code]};
}

std::string BulkPositionCaption(int32_t code) {
  if (code >= 1 && code <= 9) return std::to_string(code);
  // Codes 10–15 are shown as letters, so a position stored as "12" shows as "C".
  if (code >= 10 && code <= 15) return std::string(1, static_cast<char>('A' + code - 10));
  return {};
}

std::string BulkWallLine(const WallLstRec& wall, RebarNames names) {
  auto name = [&names](int32_t k) { return k >= 1 && k <= 100 ? names[static_cast<size_t>(k)] : std::string(); };
  std::string s = wall.Name + "/";
  // Wall slots 7 to 9 are the three bar groups, each written as "kind.kind本count.count/";
  // FillBarsFromWall parses this line back.
  for (int slot = 7; slot <= 9; ++slot) {
    const RebarSlot& r = wall.Slots[static_cast<size_t>(slot)];
    s += name(r.Kind1) + "." + name(r.Kind2) + kHon + std::to_string(r.Count1) + "." + std::to_string(r.Count2) + "/";
  }
  return s;
}

// Starts with two rows: the captions and an empty entry row.
TEasyTateguData::TEasyTateguData() : Cells(2) {
  for (int c = 0; c < kBulkColumns; ++c) Cell(0, c) = BulkHeadings()[static_cast<size_t>(c)];
}

void TEasyTateguData::FillPickLists(const RebarNames& names, int32_t floorCount) {
  std::copy(names.begin(), names.end(), KindNames.begin());
  FittingNames.clear();
  // The register's names as a row keeps them (6 bytes); names alike in
  // those are one name here.
  RegisterFileRead reg = ReadRegisterFile(WorkFolder);
  if (!reg.Notice.empty()) ShowError(reg.Notice);
  for (const TategFN1Rec& r : reg.Fittings) {
    std::string n = CutToBytes(r.Name, 6);
    if (std::find(FittingNames.begin(), FittingNames.end(), n) == FittingNames.end()) FittingNames.push_back(std::move(n));
  }
  // The pick list is the kind names from index 1 onward, followed by a head and one line per wall
  // when the section list file exists.
  KeiItems.assign(KindNames.begin() + 1, KindNames.end());
  WallNames.clear();
  if (!ExistsNoCase(WorkFolder, kSecNumLstFile)) return;
  LstLists lists;
  LoadLstFiles(lists, kLstWall, WorkFolder, floorCount);
  KeiItems.push_back(kBulkWallListHead);
  for (const WallLstRec& w : lists.Wall) {
    KeiItems.push_back(BulkWallLine(w, KindNames));
    WallNames.push_back(w.Name);
  }
}

void TEasyTateguData::PrepareNewRow(int row) {
  BulkGridRow& r = Cells[static_cast<size_t>(row)];
  for (auto& c : r) c.clear();
  r[0] = std::to_string(row);
  for (int g = 0; g < 3; ++g) {
    r[static_cast<size_t>(BulkKindColumn(g))] = "D";
    r[static_cast<size_t>(BulkKindColumn(g) + 1)] = kHon;
  }
  for (int c = kBulkColLength; c <= kBulkColIron; ++c) r[static_cast<size_t>(c)] = "1";
}

void TEasyTateguData::LoadFloor(int32_t floor) {
  Radio.fill(-1);
  RowCount = 0;
  // The grid is reset to the captions and one row first, so a missing or refused file leaves only
  // the entry row.
  Cells.assign(2, BulkGridRow{});
  for (int c = 0; c < kBulkColumns; ++c) Cell(0, c) = BulkHeadings()[static_cast<size_t>(c)];
  if (auto file = FindNoCase(WorkFolder, BulkFileName(floor))) {
    if (auto recs = ReadCountedFile<EasyTateguRow>(*file, 100000)) {
      // Damaged counts are reported, but the rows are still shown.
      ReportDamagedRows(*file, *recs);
      RowCount = static_cast<int32_t>(recs->size());
      Cells.resize(static_cast<size_t>(RowCount) + 2);
      for (int32_t r = 1; r <= RowCount; ++r) {
        const EasyTateguRow& rec = (*recs)[static_cast<size_t>(r - 1)];
        BulkGridRow& row = Cells[static_cast<size_t>(r)];
        row[0] = std::to_string(r);
        row[1] = rec.Fitting;
        row[2] = rec.Wall;
        row[3] = rec.Position;
        row[4] = std::to_string(rec.Places);
        for (int g = 0; g < 3; ++g) {
          const auto& b = rec.Groups[static_cast<size_t>(g)];
          row[static_cast<size_t>(BulkKindColumn(g))] = RebarKindText(b.Kind1, b.Kind2, KindNames);
          row[static_cast<size_t>(BulkKindColumn(g) + 1)] = BulkCountText({b.Count1, b.Count2});
        }
        row[11] = rec.LengthRule;
        row[12] = rec.ConcDeduct ? "1" : "0";
        row[13] = rec.FormDeduct ? "1" : "0";
        row[14] = rec.RebarDeduct ? "1" : "0";
      }
    }
  }
  // The cursor is placed on the fitting column of the entry row after the last record.
  Row = RowCount + 1;
  Col = kBulkColFitting;
  PrepareNewRow(Row);
}

bool TEasyTateguData::Records(std::vector<EasyTateguRow>& out, std::string& bad) {
  out.clear();
  bad.clear();
  auto whole = [&](int row, int col, const std::string& text, int32_t& v) {
    if (TryTextToInt(TrimText(text), v)) return true;
    bad = "No" + std::to_string(row) + "の" + BulkHeadings()[static_cast<size_t>(col)] + "「" + text +
          "」が整数ではありません。";
    return false;
  };
  // `r < GridRows()` keeps a RowCount larger than the grid from reading past Cells.
  for (int r = 1; r <= RowCount && r < GridRows(); ++r) {
    const BulkGridRow& row = Cells[static_cast<size_t>(r)];
    EasyTateguRow rec;
    rec.Fitting = CutToBytes(row[1], 6);
    rec.Wall = CutToBytes(row[2], 6);
    rec.Position = CutToBytes(row[3], 1);
    if (!whole(r, 4, row[4], rec.Places)) return false;
    for (int g = 0; g < 3; ++g) {
      const BulkKinds k = BulkParseKinds(row[static_cast<size_t>(BulkKindColumn(g))], KindNames);
      BulkCounts c;
      // `whole` is called here only to write the message into `bad`; its result is not used.
      if (!BulkParseCounts(row[static_cast<size_t>(BulkKindColumn(g) + 1)], k, c)) {
        int32_t dummy = 0;
        whole(r, BulkKindColumn(g) + 1, row[static_cast<size_t>(BulkKindColumn(g) + 1)], dummy);
        return false;
      }
      rec.Groups[static_cast<size_t>(g)] = {k.K1, k.K2, c.C1, c.C2};
    }
    rec.LengthRule = CutToBytes(row[11], 1);
    std::array<uint8_t*, 3> flags{&rec.ConcDeduct, &rec.FormDeduct, &rec.RebarDeduct};
    for (int c = kBulkColConc; c <= kBulkColIron; ++c) {
      int32_t v = 0;
      if (!whole(r, c, row[static_cast<size_t>(c)], v)) return false;
      *flags[static_cast<size_t>(c - kBulkColConc)] = v == 1 ? 1 : 0;
    }
    out.push_back(std::move(rec));
  }
  return true;
}

bool TEasyTateguData::SaveFloor() {
  std::vector<EasyTateguRow> recs;
  std::string bad;
  // The file is resolved before building the records, so that the refusal message can name it.
  const fs::path file = ResolveNoCase(WorkFolder, BulkFileName(Floor));
  if (!Records(recs, bad)) {
    ShowError(bad + "\r\r" + "ファイル「" + PathText(file.filename()) + "」は書き換えていません。");
    return false;
  }
  WriteCountedFile(file, recs);
  return true;
}

// Loads the other floor's rows but keeps Floor, so that a later SaveFloor writes them to this
// floor.
void TEasyTateguData::CopyFloor(int32_t from) {
  const int32_t floor = Floor;
  LoadFloor(from);
  Floor = floor;
}

std::vector<std::string> TEasyTateguData::CloseCheck() {
  std::vector<std::string> lines;
  for (int r = 1; r <= RowCount && r < GridRows(); ++r) {
    const BulkGridRow& row = Cells[static_cast<size_t>(r)];
    const std::string no = "No" + std::to_string(r);
    if (TrimText(row[1]).empty()) lines.push_back(no + "の建具名称が空になっています。");
    if (TrimText(row[2]).empty()) lines.push_back(no + "の壁名称が空になっています。");
    // Positions entered with Enter stand upper-cased; a lower-case letter
    // typed without one was never applied and is named.
    const std::string p = TrimText(row[3]);
    if (p.empty() || !((p[0] >= '1' && p[0] <= '9') || (p[0] >= 'A' && p[0] <= 'F')))
      lines.push_back(no + "の建具位置の指定が適当でありません。");
    const std::string n = TrimText(row[4]);
    if (n.empty() || n == "0") lines.push_back(no + "の箇所数がゼロになっています。");
  }
  return lines;
}

void TEasyTateguData::ShowRadio(int, int col) {
  const std::string& t = Cell(Row, col);
  // Only "0" to "3" update the radio buttons. The length column maps 1–3 to buttons 0–2, and a
  // flag column maps 0/1 to its own button, any other value to -1.
  if (t != "0" && t != "1" && t != "2" && t != "3") return;
  const int v = t[0] - '0';
  if (col == kBulkColLength) Radio[0] = v - 1;
  else if (col >= kBulkColConc && col <= kBulkColIron) Radio[static_cast<size_t>(col - kBulkColConc + 1)] = v <= 1 ? v : -1;
}

void TEasyTateguData::FillBarsFromWall(int row) {
  // Only the first wall line whose text before the first '/' equals the cell is used; when no line
  // matches, the row is left unchanged.
  const std::string& wall = Cell(row, kBulkColWall);
  for (size_t i = 1; i < KeiItems.size(); ++i) {
    const std::string& line = KeiItems[i];
    const size_t slash = line.find('/');
    if (slash == std::string::npos || line.substr(0, slash) != wall) continue;
    size_t at = slash + 1;
    for (int g = 0; g < 3; ++g) {
      const size_t end = line.find('/', at);
      const std::string group = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? line.size() : end + 1;
      // The text before "本" gives the kinds and the text from "本" on gives the counts; a line
      // without the mark reads as no counts, and counts that do not parse become zero.
      const size_t hon = group.find(kHon);
      const BulkKinds k = BulkParseKinds(group.substr(0, hon), KindNames);
      BulkCounts c;
      if (!BulkParseCounts(hon == std::string::npos ? std::string() : group.substr(hon), k, c)) c = {};
      Cell(row, BulkKindColumn(g)) = RebarKindText(k.K1, k.K2, KindNames);
      Cell(row, BulkKindColumn(g) + 1) = BulkCountText(c);
    }
    return;
  }
}

void TEasyTateguData::ApplyPosition(int row) {
  std::string& pos = Cell(row, kBulkColPosition);
  const std::string u = AsciiUpper(pos);
  // Only a single digit 1–9 or letter A–F is kept; anything else clears the position, whose
  // factors are then all zero.
  const bool shown = u.size() == 1 && ((u[0] >= '1' && u[0] <= '9') || (u[0] >= 'A' && u[0] <= 'F'));
  // A letter is kept as the keypad names it.
  pos = shown ? u : std::string();
  LitPosition = shown ? BulkPositionCode(pos) : 0;
  const std::array<int32_t, 3> f = BulkPositionFactor(BulkPositionCode(pos));
  // A count the factor would push past the Int32 range leaves the whole
  // row as it is: a wrapped count is never shown or saved.
  for (int g = 0; g < 3; ++g) {
    const std::string& countText = Cell(row, BulkKindColumn(g) + 1);
    BulkCounts c;
    if (!BulkParseCounts(countText, BulkParseKinds(Cell(row, BulkKindColumn(g)), KindNames), c)) continue;
    const int32_t factor = f[static_cast<size_t>(g)];
    if (FactorFits(c.C1, factor) && FactorFits(c.C2, factor)) continue;
    ShowError(CountCellName(row, g) + "：'" + countText + "' ×" + std::to_string(factor) +
              " は有効な整数値ではありません。");
    return;
  }
  // For position 5 the factors are 2, 2 and 4, so a diagonal "本3.1" becomes "本12.4". A kind whose
  // count ends at zero is dropped from the kind cell.
  for (int g = 0; g < 3; ++g) {
    BulkKinds k = BulkParseKinds(Cell(row, BulkKindColumn(g)), KindNames);
    BulkCounts c;
    const std::string& countText = Cell(row, BulkKindColumn(g) + 1);
    if (!BulkParseCounts(countText, k, c)) {
      ShowError("'" + countText + "' は有効な整数値ではありません。");
      continue;
    }
    c.C1 *= f[static_cast<size_t>(g)];
    c.C2 *= f[static_cast<size_t>(g)];
    if (c.C1 == 0) k.K1 = 0;
    if (c.C2 == 0) k.K2 = 0;
    Cell(row, BulkKindColumn(g)) = RebarKindText(k.K1, k.K2, KindNames);
    Cell(row, BulkKindColumn(g) + 1) = BulkCountText(c);
  }
}

void TEasyTateguData::EnterStep(int row, int col) {
  std::string& cell = Cell(row, col);
  // An empty cell takes the value of the same column in the row above; row 1 has none, since row 0
  // holds the captions.
  if (row > 1 && cell.empty()) cell = Cell(row - 1, col);
  bool stay = false;
  switch (col) {
    case kBulkColWall: FillBarsFromWall(row); break;
    case kBulkColPosition: ApplyPosition(row); break;
    case kBulkColPlaces:
      // The places column needs a fitting name; without one the cursor stays on this cell.
      if (Cell(row, kBulkColFitting).empty()) {
        ShowMessage(kBulkNeedFittingMessage);
        stay = true;
      } else if (cell.empty()) {
        cell = "1";
      }
      break;
    case kBulkColLength:
      if (cell.empty()) cell = "1";
      else if (cell != "1" && cell != "2" && cell != "3") {
        ShowMessage(kBulkLengthMessage);
        cell = "1";
      }
      break;
    case 12:
    case 13:
    case 14:
      if (cell.empty()) cell = "1";
      else if (cell != "0" && cell != "1") {
        ShowMessage(kBulkFlagMessage);
        cell = "1";
      }
      break;
    default: break;
  }
  if (stay) return;
  // Entering the places or last flag column of the entry row makes it a record and prepares the
  // next entry row.
  const bool commit = (col == kBulkColPlaces || col == kBulkColIron) && row == RowCount + 1;
  if (commit) {
    RowCount = row;
    // The grid grows by one row when the new entry row would be within two rows of its end.
    if (row + 1 >= GridRows() - 2) Cells.resize(Cells.size() + 1);
    Row = row + 1;
    Col = kBulkColFitting;
    PrepareNewRow(Row);
  } else if (col == kBulkColIron) {
    // On a row that is already committed, the last column moves the cursor to the next row's
    // fitting column, but no further than the last grid row.
    Row = std::min(row + 1, GridRows() - 1);
    Col = kBulkColFitting;
  } else {
    Col = col + 1;
  }
}

void TEasyTateguData::KeyStep(Key key) {
  const int row = Row, col = Col;
  if (row < 1 || row >= GridRows()) return;
  // The radio buttons follow the cell under the cursor before the key is applied.
  ShowRadio(row, col);
  if (key == Key::ShiftDelete && row <= RowCount) {
    // Shift+Delete moves every row below the cursor up by one, then prepares the old last record
    // row as the new entry row and clears the row below it; Row ends on that entry row once
    // RowCount has been decremented.
    for (int r = row; r <= RowCount; ++r)
      for (int c = 1; c < kBulkColumns; ++c) Cell(r, c) = r + 1 < GridRows() ? Cell(r + 1, c) : std::string();
    Row = RowCount;
    Col = kBulkColFitting;
    PrepareNewRow(RowCount);
    if (RowCount + 1 < GridRows()) Cells[static_cast<size_t>(RowCount + 1)] = BulkGridRow{};
    --RowCount;
    return;
  }
  if (key == Key::Enter) EnterStep(row, col);
}

}  // namespace vorb
