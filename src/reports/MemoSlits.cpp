/*
 * Builds slit-length cross tables from slit records and writes them as CSV. Records of one
 * direction are merged per (type, wall) pair, laid out in first-met order and totalled by column
 * and row; MemoSlitCsvText turns a table into CSV lines, and the two exports gather records per
 * floor or over all floors and write one file each.
 */
#include "reports/MemoSlits.h"

#include <set>

#include "reports/MemoCsv.h"
#include "shell/Global.h"

namespace vorb {

MemoSlitTable BuildMemoSlitTable(const std::vector<MemoSlitRec>& records, int32_t direction) {
  // Pairs of (type, wall) merged in the order first met.
  struct Pair {
    std::string type, wall;
    float length;
  };
  std::vector<Pair> pairs;
  std::vector<std::string> types, walls;
  // Returns the index of n and appends it when new, so first appearance sets the column and row
  // order.
  auto indexOf = [](std::vector<std::string>& names, const std::string& n) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == n) return i;
    names.push_back(n);
    return names.size() - 1;
  };
  for (const MemoSlitRec& r : records) {
    if (r.Direction != direction) continue;
    bool merged = false;
    // A repeated pair adds its length to the first entry for that pair.
    for (Pair& p : pairs)
      if (p.type == r.TypeName && p.wall == r.WallName) {
        p.length += r.Length;
        merged = true;
        break;
      }
    if (!merged) pairs.push_back({r.TypeName, r.WallName, r.Length});
  }
  MemoSlitTable t;
  if (pairs.empty()) return t;
  for (const Pair& p : pairs) {
    indexOf(types, p.type);
    indexOf(walls, p.wall);
  }
  // E.g. records (S1,W1,1.5), (S1,W1,0.5), (S2,W2,2) give two pairs, types [S1,S2], walls [W1,W2]
  // and a 4 x 4 grid whose two unmet cells stay empty.
  const size_t j = types.size(), k = walls.size();
  t.Types = static_cast<int32_t>(j);
  t.Walls = static_cast<int32_t>(k);
  t.Cells.assign(k + 2, std::vector<std::string>(j + 2));
  for (size_t c = 0; c < j; ++c) t.Cells[0][c + 1] = types[c];
  t.Cells[0][j + 1] = "計";
  for (size_t r = 0; r < k; ++r) t.Cells[r + 1][0] = walls[r];
  t.Cells[k + 1][0] = "計";
  // Every name is already listed here, so indexOf only looks up.
  for (const Pair& p : pairs) t.Cells[indexOf(walls, p.wall) + 1][indexOf(types, p.type) + 1] = FormatFix3(p.length);
  auto num = [](const std::string& s) { return static_cast<float>(MemoNumber(s)); };
  for (size_t c = 1; c <= j; ++c) {
    float sum = 0;
    for (size_t r = 1; r <= k; ++r) sum += num(t.Cells[r][c]);
    t.Cells[k + 1][c] = FormatFix3(sum);
  }
  // Rows run through k + 1, so the bottom-right cell sums the column totals.
  for (size_t r = 1; r <= k + 1; ++r) {
    float sum = 0;
    for (size_t c = 1; c <= j; ++c) sum += num(t.Cells[r][c]);
    t.Cells[r][j + 1] = FormatFix3(sum);
  }
  return t;
}

std::vector<MemoSlitRec> LoadAllMemoSlits(const MemoRun& run) {
  std::vector<MemoSlitRec> all;
  // Reading stops at floor 100 whatever FloorCount holds.
  for (int32_t f = 1; f <= std::min(run.FloorCount, 100); ++f)
    for (auto& r : LoadMemoSlits(run.WorkFolder, f)) all.push_back(std::move(r));
  return all;
}

std::string MemoSlitCsvText(const MemoSlitTable& table, int32_t direction) {
  if (table.Empty()) return {};
  std::string text = direction == 1 ? " ＜　水平スリット　＞\r\n" : " ＜　垂直スリット　＞\r\n";
  for (const auto& row : table.Cells) {
    for (const std::string& cell : row) text += MemoCsvName(cell) + ",";
    text += "\r\n";
  }
  return text + "\r\n";
}

void ExportSlitLengthsByFloor(const MemoRun& run, int32_t firstFloor, int32_t lastFloor) {
  std::set<std::string> used;
  for (int32_t f = firstFloor; f <= lastFloor; ++f) {
    // Only floor entries 1 to 100 have a name; others get an empty one.
    const std::string floorName = f >= 1 && f <= 100 ? run.FloorNames[static_cast<size_t>(f)] : std::string();
    auto records = LoadMemoSlits(run.WorkFolder, f);
    std::string text;
    for (int32_t d : {1, 2}) {
      auto table = BuildMemoSlitTable(records, d);
      if (table.Empty()) continue;
      // The title goes in once, before the first non-empty table.
      if (text.empty()) text = run.ProjectName + " 構造スリット長・階別集計表  " + floorName + "\r\n";
      text += MemoSlitCsvText(table, d);
    }
    // A file is written for each floor entry of the range, whatever text was built.
    WriteMemoCsv(run.WorkFolder, MemoFloorFileName(floorName, f, 0, kMemoSlitFloorSuffix, used), text);
  }
}

void ExportSlitLengthTotals(const MemoRun& run) {
  auto records = LoadAllMemoSlits(run);
  std::string text = run.ProjectName + " 構造スリット長・総集計  \r\n";
  // Directions without records add nothing, but the title line is always written.
  for (int32_t d : {1, 2}) text += MemoSlitCsvText(BuildMemoSlitTable(records, d), d);
  WriteMemoCsv(run.WorkFolder, kMemoSlitTotalsCsv, text);
}

}  // namespace vorb
