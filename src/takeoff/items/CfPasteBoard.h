// The copy-paste board (ｺﾋﾟﾍﾟ板): blocks of item rows copied from a room's
// item grid, kept with the take-off data, listed with their room and part
// (the edited room's first), shown row by row, and removed once pasted
// (切貼) or erased.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "takeoff/data/CfData.h"

namespace vorb {

// Entry states.
inline constexpr float kBoardCopied = 0, kBoardClosed = -1, kBoardOpen = -2, kBoardRemove = 9999;

// The key of an entry: part tab "_" floor − 1 "F" room name ":" schedule
// link ("2_0F事務室:1005").
struct PasteBoardKey {
  int part = 0;
  int floor = 0;  // the floor entry
  std::string room;
  int32_t link = 0;  // the room's whole schedule link (tab × 1000 + position)
};
std::optional<PasteBoardKey> ParsePasteBoardKey(const std::string& key);

// What orders the list: the edited room's schedule link (its entries come
// first) or, without one, the shown underlay's floor entry; the active
// part tab's entries next.
struct PasteBoardOrder {
  std::optional<int32_t> editedLink;
  std::optional<int> underlayFloor;
  int page2 = 0;
};
void SortPasteBoardEntries(TComplexFormulaData& d, const PasteBoardOrder& order);

using BoardRow = std::array<std::string, 6>;
struct PasteBoardView {
  std::vector<BoardRow> entries;  // "【1F事務室】", "@[壁]", cell 4 the position
  std::vector<BoardRow> items;    // name, spec or formula, quantity
  std::string caption;            // "ｺﾋﾟﾍﾟ板[2]"
};
// Sorts the board and lists it; the items of the open entry with it.
PasteBoardView FillPasteBoardGrid(TComplexFormulaData& d, const PasteBoardOrder& order, bool showFormula);
// Lists the board in its present order (a shown preview keeps its place).
PasteBoardView ListPasteBoard(const TComplexFormulaData& d, bool showFormula);
// The rows of entry i: name, spec (or formula), "<式" at 0.009 or less, else
// the quantity with two decimals rounded up.
std::vector<BoardRow> FillPasteBoardItems(const TComplexFormulaData& d, size_t i, bool showFormula);
// The open entry's first row and the row after its last, if one is open.
std::optional<std::pair<int32_t, int32_t>> LocatePasteBoardEntry(const TComplexFormulaData& d);

// After entry i was pasted: with cutPaste (切貼) it leaves the board.
void PasteFromBoard(TComplexFormulaData& d, size_t i, bool cutPaste, bool& pastePending);
// Keeps only the closed entries, their items packed from 0.
void RemovePasteBoardEntries(TComplexFormulaData& d);

}  // namespace vorb
