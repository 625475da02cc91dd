/*
 * Carries out the steps of a floor move. It checks that a move can start, turns the text typed
 * into a grid cell into an old floor entry, stores that entry in the mappings the run keeps, and
 * rewrites the lists through the mover it is handed. Typed text is first matched against the
 * trimmed old names and only then read as an integer, which is kept only when it lies in
 * 1..kMaxFloorEntries. A column source of 1 becomes 0 both on Enter and when the grid is left.
 * RunFloorMove asks first, then stops when no source was given, and only then calls the mover.
 */
#include "shell/FloorMove.h"

#include <algorithm>
#include <charconv>

#include "common/Files.h"
#include "common/UserIO.h"
#include "shell/HeadData.h"

namespace vorb {

namespace {

// Every byte up to and including space is cut from both ends, control characters too; bytes of
// 0x80 and above stay because they are compared as unsigned char.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::optional<int64_t> ParseInteger(const std::string& text) {
  std::string t = Trim(text);
  // std::from_chars does not accept a leading plus, so it is dropped here. " +7 " gives 7, while
  // "12a" or "" gives nothing because the whole text must be read.
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  int64_t v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

// A number outside the table gives 0, which means no source. For example, 0 and -3 both give 0.
int32_t InRange(int64_t n) { return n >= 1 && n <= kMaxFloorEntries ? static_cast<int32_t>(n) : 0; }

// A negative count makes the loops below run zero times, and a count that is too large stops them
// at the end of the table.
int32_t Last(int32_t floorCount) { return std::clamp(floorCount, 0, kMaxFloorEntries); }

}  // namespace

// The mappings are created on the first call and then live for the whole run.
FloorMoveMaps& RunFloorMoveMaps() {
  static FloorMoveMaps maps;
  return maps;
}

bool FloorMoveCanStart(const std::array<int32_t, 3>& oldCounts, const std::array<int32_t, 3>& newCounts,
                       const fs::path& workFolder) {
  // Old counts that are all zero are taken as unknown.
  const bool known = oldCounts[0] != 0 || oldCounts[1] != 0 || oldCounts[2] != 0;
  // The sums are taken in int64_t so that three large counts cannot overflow.
  const int64_t oldTotal = int64_t{oldCounts[0]} + oldCounts[1] + oldCounts[2];
  const int64_t newTotal = int64_t{newCounts[0]} + newCounts[1] + newCounts[2];
  if (known && oldTotal != newTotal && ExistsNoCase(workFolder, kSecNumLstFileName)) return true;
  ShowMessage(kNoFloorChangeMessage);
  return false;
}

std::optional<int32_t> ResolveFloorSource(const std::string& text, const FloorNames& oldNames) {
  const std::string t = Trim(text);
  // An old name equal to the text wins over reading the text as a number.
  for (int32_t f = 1; f <= kMaxFloorEntries; ++f)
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
                                            const FloorNames& oldNames) {
  // Rows outside the table give nothing and leave the mappings unchanged.
  if (row < 1 || row > kMaxFloorEntries) return std::nullopt;
  if (column == kMoveColColumn && row == 1) return std::string(kNoColumnMark);
  // The number and name columns store nothing and give back their text unchanged.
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

// With 5 new floors, row 3 goes to 4 and row 5 goes back to 1.
int NextFloorMoveRow(int row, int32_t newFloorCount) { return row >= newFloorCount ? 1 : row + 1; }

void ReadFloorMoveCells(FloorMoveMaps& maps, const std::vector<std::string>& columnCells,
                        const std::vector<std::string>& girderCells, int32_t newFloorCount,
                        const FloorNames& oldNames) {
  const auto match = [&](const std::vector<std::string>& cells, int32_t r) {
    // A missing or empty cell is matched as the text "0". Unlike ResolveFloorSource, cells here
    // are neither trimmed nor read as numbers.
    const std::string t = static_cast<size_t>(r) < cells.size() && !cells[r].empty() ? cells[r] : "0";
    for (int32_t f = 1; f <= kMaxFloorEntries; ++f)
      if (oldNames[f] == t) return f;
    return 0;
  };
  for (int32_t r = 1; r <= Last(newFloorCount); ++r) {
    maps.GirderFromFloor[r] = match(girderCells, r);
    // Row 1 has no column source, so its column cell is never read.
    if (r >= 2) {
      const int32_t s = match(columnCells, r);
      maps.ColumnFromFloor[r] = s == 1 ? 0 : s;
    }
  }
}

std::string FloorSourceText(int32_t source, const FloorNames& oldNames) {
  return source >= 1 && source <= kMaxFloorEntries ? oldNames[source] : std::string();
}

// The entry numbers themselves are summed. Since every stored value is 0 or above, the sum is 0
// exactly when no source was given.
int64_t FloorMoveSourceSum(const FloorMoveMaps& maps, int32_t newFloorCount) {
  int64_t sum = 0;
  for (int32_t e = 1; e <= Last(newFloorCount); ++e) {
    sum += maps.GirderFromFloor[e];
    if (e >= 2) sum += maps.ColumnFromFloor[e];
  }
  return sum;
}

FloorMoveResult RunFloorMove(const fs::path& workFolder, int32_t oldFloorCount, int32_t newFloorCount,
                             const FloorMoveMaps& maps, const FloorListMover& move) {
  // Anything but Yes returns at once, without a message.
  if (UI().Ask(MsgKind::Warning, kFloorMoveAskMessage, Buttons::YesNo, Answer::Yes, true) != Answer::Yes)
    return FloorMoveResult::NotConfirmed;
  if (FloorMoveSourceSum(maps, newFloorCount) == 0) {
    ShowMessage(kNoFloorGivenMessage);
    return FloorMoveResult::NoSource;
  }
  // An empty mover counts as a failure, and no message is shown for it here.
  if (!move || !move(workFolder, oldFloorCount, newFloorCount, maps)) return FloorMoveResult::Failed;
  ShowMessage(kFloorMoveDoneMessage);
  return FloorMoveResult::Moved;
}

}  // namespace vorb
