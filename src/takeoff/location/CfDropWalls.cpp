/*
 * Turns a room with drop walls into one room per drop-wall row, and settles the marked core lines
 * when a pass ends or is given up. Row heights come from column 1 of DropWallRows, and a "[HW"
 * range in a name picks two rows by letter. EndDropWallPass and AbandonDropWallPass both use
 * DropWallMarks, which are positions in CfCurCoreLines, and then reset the pass state.
 */
#include "takeoff/location/CfDropWalls.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "shell/Global.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

namespace {

constexpr const char* kRangeMark = "[HW";

// The ceiling height of a row of the grid (column 1).
float RowHeight(const CfEditor& e, int32_t row) { return NumberOrZero(e.DropWallRows.Cell(1, row)); }

// The row a letter names ("A" row 1 …); 0 when the grid has no such row.
int32_t RowOfLetter(const CfEditor& e, char c) {
  // Letters never name row 0. The bound excludes RowCount, so 'B' gives row 2 only when the grid
  // has at least three rows.
  const int32_t row = c - 'A' + 1;
  return row >= 1 && row < e.DropWallRows.RowCount() ? row : 0;
}

}  // namespace

std::string DropWallRowLetter(int32_t row) { return std::string(1, static_cast<char>('A' + row - 1)); }

void ApplyDropWallRoomSplit(CfEditor& e) {
  const int32_t pass = e.DropWallPassRow;
  const float h = RowHeight(e, pass);
  CfRoomRec& room = e.Room.room;
  room.SetStr(28, 100, "垂壁" + DropWallRowLetter(pass) + "部");
  e.RoomNameBox = room.Name();
  room.SetF32(kRoomCeilingHeight, h);
  e.CeilingBox = FormatFix3(h);
  for (CfLineRec& l : e.Room.lines[CfRoomRecords::kLines]) {
    const std::string name = l.KindName();
    const size_t at = name.find(kRangeMark);
    // The range: a letter, "-", a letter and one closing character.
    const size_t a = at + 3, b = at + 5;
    // The letters are read at fixed offsets after "[HW" and the dash is not checked. A missing
    // mark or a name that is too short gives row 0, and the line then takes the plain ceiling
    // height.
    const int32_t rowA = at == std::string::npos || a >= name.size() ? 0 : RowOfLetter(e, name[a]);
    const int32_t rowB = at == std::string::npos || b >= name.size() ? 0 : RowOfLetter(e, name[b]);
    if (rowA == 0 || rowB == 0) {
      l.SetF32(kLineWallHeight, h);
      continue;
    }
    // The lower ceiling belongs to the other row of the range; when the pass row is neither, row
    // A's height is used. Example: pass row 2 at 2.7 and line "W1[HWA-B]" with row A at 2.4 give a
    // wall 0.3 high named "W1".
    const float lower = RowHeight(e, pass == rowA ? rowB : rowA);
    if (h > lower) {
      l.SetStr(73, 20, name.substr(0, at));
      l.SetF32(kLineWallHeight, h - lower);
    } else {
      // No wall is left under this ceiling, so the line keeps its old height and only its name
      // changes.
      l.SetStr(73, 20, "LT0=Dmy");
    }
  }
}

void ApplyDropWallCoreLineHeight(const CfEditor& e, CfCoreLineRec& line, float storey, float slab, float deduction) {
  const std::string name = line.Name();
  const size_t at = name.find(kRangeMark);
  if (at == std::string::npos) return;
  const size_t dash = name.find('-', at);
  // The dash must come right after the first letter, and some character must follow the second
  // letter.
  if (dash == std::string::npos || dash != at + 4 || dash + 2 >= name.size()) return;
  const int32_t rowA = RowOfLetter(e, name[at + 3]), rowB = RowOfLetter(e, name[dash + 1]);
  if (rowA == 0 || rowB == 0) return;
  const double hA = RowHeight(e, rowA), hB = RowHeight(e, rowB);
  // Example: hA 2.4, hB 2.7, storey 3.0, slab 0.2 and deduction 0.05 give 0.3 + 3.0 − 0.2 − 0.05 −
  // 2.4 = 0.65, stored as 650 mm.
  line.SetHeightMm(RoundI32(1000 * (std::abs(hA - hB) + storey - slab - deduction - std::min(hA, hB))));
  line.SetName(name.substr(0, at));
}

void EndDropWallPass(CfEditor& e, float storey, float slab, float deduction) {
  for (int32_t k : e.DropWallMarks)
    if (k >= 0 && static_cast<size_t>(k) < e.CfCurCoreLines.size())
      ApplyDropWallCoreLineHeight(e, e.CfCurCoreLines[static_cast<size_t>(k)], storey, slab, deduction);
  e.DropWallRows.SetRowCount(1);
  e.DropWallSeeds.clear();
  e.DropWallMarks.clear();
  e.DropWallPassRow = 0;
  e.DropWallPassOn = false;
}

void AbandonDropWallPass(CfEditor& e) {
  for (int32_t k : e.DropWallMarks)
    if (k >= 0 && static_cast<size_t>(k) < e.CfCurCoreLines.size()) {
      CfCoreLineRec& line = e.CfCurCoreLines[static_cast<size_t>(k)];
      const std::string name = line.Name();
      const size_t at = name.find(kRangeMark);
      // Only the range is cut here; heights stay untouched, and marks outside the list are
      // skipped.
      if (at != std::string::npos) line.SetName(name.substr(0, at));
    }
  e.DropWallSeeds.clear();
  e.DropWallMarks.clear();
  e.DropWallPassRow = 0;
  e.DropWallPassOn = false;
}

}  // namespace vorb
