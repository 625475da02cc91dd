#include "lists/LstFloorMove.h"

#include <algorithm>
#include <charconv>

#include "common/Files.h"
#include "common/UserIO.h"
#include "lists/LstFiles.h"

namespace vorb {

namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::optional<int64_t> ParseInteger(const std::string& text) {
  std::string t = Trim(text);
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  int64_t v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

int32_t InRange(int64_t n) { return n >= 1 && n <= kLstMaxFloorEntry ? static_cast<int32_t>(n) : 0; }

int32_t Last(int32_t floorCount) { return std::clamp(floorCount, 0, kLstMaxFloorEntry); }

// New floor e (first..newLast) takes a copy of the list of from[e]; a
// source outside the old floors gives an empty list.
template <class R>
LstFloorLists<R> Remap(const LstFloorLists<R>& old, const FloorEntryTable& from, int32_t first,
                       int32_t oldLast, int32_t newLast) {
  LstFloorLists<R> out;
  for (int32_t e = first; e <= newLast; ++e) {
    const int32_t s = from[e];
    if (s >= first && s <= oldLast) out[e] = old[s];
  }
  return out;
}

template <class R>
std::vector<uint8_t> Concat(const LstFloorLists<R>& lists, int32_t first, int32_t last) {
  std::vector<uint8_t> out;
  for (int32_t f = first; f <= last; ++f) AppendRecords(out, lists[f]);
  return out;
}

void SetCounts(FloorEntryTable& counts, const auto& lists, int32_t first, int32_t last) {
  for (int32_t f = first; f <= kLstMaxFloorEntry; ++f)
    counts[f] = f <= last ? static_cast<int32_t>(lists[f].size()) : 0;
}

}  // namespace

FloorMoveMaps& RunFloorMoveMaps() {
  static FloorMoveMaps maps;
  return maps;
}

bool FloorMoveCanStart(const std::array<int32_t, 3>& oldCounts, const std::array<int32_t, 3>& newCounts,
                       const fs::path& workFolder) {
  const bool known = oldCounts[0] != 0 || oldCounts[1] != 0 || oldCounts[2] != 0;
  const int64_t oldTotal = int64_t{oldCounts[0]} + oldCounts[1] + oldCounts[2];
  const int64_t newTotal = int64_t{newCounts[0]} + newCounts[1] + newCounts[2];
  if (known && oldTotal != newTotal && ExistsNoCase(workFolder, kSecNumLstFile)) return true;
  ShowMessage(kNoFloorChangeMessage);
  return false;
}

std::optional<int32_t> ResolveFloorSource(const std::string& text, const FloorNameList& oldNames) {
  const std::string t = Trim(text);
  for (int32_t f = 1; f <= kLstMaxFloorEntry; ++f)
    if (Trim(oldNames[f]) == t) return f;
  // An emptied cell stands for no source, as it does when the grid is left.
  if (t.empty()) return 0;
  auto n = ParseInteger(t);
  if (!n) {
    ShowError("'" + text + "' は有効な整数値ではありません。");
    return std::nullopt;
  }
  return InRange(*n);
}

std::optional<std::string> EnterFloorSource(FloorMoveMaps& maps, int column, int row, const std::string& text,
                                            const FloorNameList& oldNames) {
  if (row < 1 || row > kLstMaxFloorEntry) return std::nullopt;
  if (column == kMoveColColumn && row == 1) return std::string(kNoColumnMark);
  if (column != kMoveColColumn && column != kMoveColGirder) return text;
  auto source = ResolveFloorSource(text, oldNames);
  if (!source) return std::nullopt;
  if (column == kMoveColColumn && *source == 1) {
    ShowError(kColumnFoundationMessage, false);
    source = 0;
  }
  (column == kMoveColColumn ? maps.ColumnFromFloor : maps.GirderFromFloor)[row] = *source;
  return FloorSourceText(*source, oldNames);
}

int NextFloorMoveRow(int row, int32_t newFloorCount) { return row >= newFloorCount ? 1 : row + 1; }

void ReadFloorMoveCells(FloorMoveMaps& maps, const std::vector<std::string>& columnCells,
                        const std::vector<std::string>& girderCells, int32_t newFloorCount,
                        const FloorNameList& oldNames) {
  const auto match = [&](const std::vector<std::string>& cells, int32_t r) {
    const std::string t = static_cast<size_t>(r) < cells.size() && !cells[r].empty() ? cells[r] : "0";
    for (int32_t f = 1; f <= kLstMaxFloorEntry; ++f)
      if (oldNames[f] == t) return f;
    return 0;
  };
  for (int32_t r = 1; r <= Last(newFloorCount); ++r) {
    maps.GirderFromFloor[r] = match(girderCells, r);
    if (r >= 2) {
      const int32_t s = match(columnCells, r);
      maps.ColumnFromFloor[r] = s == 1 ? 0 : s;
    }
  }
}

std::string FloorSourceText(int32_t source, const FloorNameList& oldNames) {
  return source >= 1 && source <= kLstMaxFloorEntry ? oldNames[source] : std::string();
}

int64_t FloorMoveSourceSum(const FloorMoveMaps& maps, int32_t newFloorCount) {
  int64_t sum = 0;
  for (int32_t e = 1; e <= Last(newFloorCount); ++e) {
    sum += maps.GirderFromFloor[e];
    if (e >= 2) sum += maps.ColumnFromFloor[e];
  }
  return sum;
}

bool MoveFloorLists(const fs::path& workFolder, int32_t oldFloorCount, int32_t newFloorCount,
                    const FloorMoveMaps& maps) {
  if (!ExistsNoCase(workFolder, kSecNumLstFile)) return true;
  const int32_t oldLast = Last(oldFloorCount);
  const int32_t newLast = Last(newFloorCount);
  const bool columns = ExistsNoCase(workFolder, kColumnLstFile);
  const bool bcolumns = columns && ExistsNoCase(workFolder, kBColumnLstFile);
  const bool girders = ExistsNoCase(workFolder, kGirderLstFile);

  // Read everything first: a damaged file ends the move before any write.
  LstLists old;
  bool intact = true;
  if (columns) intact &= LoadLstFiles(old, kLstColumn, workFolder, oldLast);
  if (bcolumns) intact &= LoadLstFiles(old, kLstBColumn, workFolder, oldLast);
  if (girders) intact &= LoadLstFiles(old, kLstGirder, workFolder, oldLast);
  if (!intact) return false;
  SecNumLstHeader header;
  try {
    // Checked on entry, but it may have gone since: then there is nothing to move.
    auto read = ReadBlockFileNoCase<SecNumLstHeader>(workFolder, kSecNumLstFile);
    if (!read) return false;
    header = *read;
  } catch (const FileError& e) {
    ShowError(e.what());
    return false;
  }
  // The base-column list, when held, lines up with the column list.
  if (bcolumns)
    for (int32_t f = 2; f <= oldLast; ++f)
      if (old.BColumn[f].size() != old.Column[f].size()) {
        ShowError(DamagedFileMessage(ResolveNoCase(workFolder, kBColumnLstFile)));
        return false;
      }

  // The lists and their count block change together or not at all.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  if (columns) {
    auto col = Remap(old.Column, maps.ColumnFromFloor, 2, oldLast, newLast);
    files.emplace_back(kColumnLstFile, Concat(col, 2, newLast));
    if (bcolumns) {
      auto bcol = Remap(old.BColumn, maps.ColumnFromFloor, 2, oldLast, newLast);
      files.emplace_back(kBColumnLstFile, Concat(bcol, 2, newLast));
    }
    SetCounts(header.ColumnCount, col, 2, newLast);
  }
  if (girders) {
    auto gir = Remap(old.Girder, maps.GirderFromFloor, 1, oldLast, newLast);
    auto nuno = Remap(old.Nuno, maps.GirderFromFloor, 1, oldLast, newLast);
    files.emplace_back(kGirderLstFile, Concat(gir, 1, newLast));
    files.emplace_back(kNunoLstFile, Concat(nuno, 1, newLast));
    SetCounts(header.GirderCount, gir, 1, newLast);
  }
  files.emplace_back(kSecNumLstFile, EncodeRecord(header));
  try {
    WriteFileGroup(workFolder, files);
  } catch (const FileError& e) {
    ShowError(e.what());
    return false;
  }
  return true;
}

FloorMoveResult RunFloorMove(const fs::path& workFolder, int32_t oldFloorCount, int32_t newFloorCount,
                             const FloorMoveMaps& maps) {
  if (UI().Ask(MsgKind::Warning, kFloorMoveAskMessage, Buttons::YesNo, Answer::Yes, true) != Answer::Yes)
    return FloorMoveResult::NotConfirmed;
  if (FloorMoveSourceSum(maps, newFloorCount) == 0) {
    ShowMessage(kNoFloorGivenMessage);
    return FloorMoveResult::NoSource;
  }
  if (!MoveFloorLists(workFolder, oldFloorCount, newFloorCount, maps)) return FloorMoveResult::Failed;
  ShowMessage(kFloorMoveDoneMessage);
  return FloorMoveResult::Moved;
}

}  // namespace vorb
