#include "lists/LstFloorMove.h"

#include <algorithm>

#include "common/Files.h"
#include "common/UserIO.h"
#include "lists/LstFiles.h"

namespace vorb {

namespace {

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

}  // namespace vorb
