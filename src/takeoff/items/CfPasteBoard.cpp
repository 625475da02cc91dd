/*
 * Keeps the copy-paste board as an index of entries, each pointing at a run of rows in one shared
 * item array. An entry's Int32 at 0 is the run's first row, its Int32 at 4 the row after its last,
 * and its float at 8 its state. Sorting and labelling parse each entry's key text. Listing builds
 * the entry rows and the item rows of an open entry. Removal rebuilds both arrays so the runs stay
 * packed from 0.
 */
#include "takeoff/items/CfPasteBoard.h"

#include <cmath>

#include "common/Numerics.h"
#include "shell/Global.h"
#include "takeoff/items/CfItemGrid.h"

namespace vorb {

namespace {

// Indexed by the key's part digit; a part outside 0 to 4 gets an empty label.
const char* kPartNames[5] = {"床", "巾木", "壁", "天井", "雑"};

// Clamps the stored offsets into the item array, and an end below the first gives an empty run.
// With 6 items, first 3 and end 10 give the run [3, 6).
std::pair<size_t, size_t> ItemRun(const TComplexFormulaData& d, const CfNamedEntryRec& e) {
  const int64_t n = static_cast<int64_t>(d.CfPasteBoardItems.size());
  const int64_t first = std::clamp<int64_t>(e.I32(0), 0, n);
  const int64_t end = std::clamp<int64_t>(e.I32(4), first, n);
  return {static_cast<size_t>(first), static_cast<size_t>(end)};
}

}  // namespace

std::optional<PasteBoardKey> ParsePasteBoardKey(const std::string& key) {
  PasteBoardKey k;
  if (key.empty() || key[0] < '0' || key[0] > '9') return std::nullopt;
  k.part = key[0] - '0';
  // The character after the part digit is skipped unread. "2_0F事務室:1005" gives part 2, floor 0
  // stored as 1, room 事務室 and link 1005.
  const std::string rest = key.size() > 2 ? key.substr(2) : std::string();
  const size_t f = rest.find('F');
  const size_t colon = rest.find(':', f == std::string::npos ? 0 : f);
  if (f == std::string::npos || colon == std::string::npos) return std::nullopt;
  int32_t floor = 0;
  if (!TryTextToInt(rest.substr(0, f), floor) || !TryTextToInt(rest.substr(colon + 1), k.link)) return std::nullopt;
  k.floor = floor + 1;
  k.room = rest.substr(f + 1, colon - f - 1);
  return k;
}

void SortPasteBoardEntries(TComplexFormulaData& d, const PasteBoardOrder& order) {
  std::vector<std::pair<int, size_t>> keys;
  for (size_t i = 0; i < d.CfPasteBoardIndex.size(); ++i) {
    const std::optional<PasteBoardKey> k = ParsePasteBoardKey(d.CfPasteBoardIndex[i].Text());
    // Sort keys: 0 for marked entries of the active part tab, 1 for other marked entries, 2 for
    // unmarked entries of that tab, and 999 for the rest, unparsable keys included. Marking uses
    // the edited link when one is given, else the underlay floor.
    int sortKey = 999;
    if (k) {
      bool marked = false;
      if (order.editedLink) marked = k->link == *order.editedLink;
      else if (order.underlayFloor) marked = k->floor == *order.underlayFloor;
      if (marked) sortKey = k->part == order.page2 ? 0 : 1;
      else if (k->part == order.page2) sortKey = 2;
    }
    keys.emplace_back(sortKey, i);
  }
  // The stable sort keeps the present order among entries with the same key.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<CfNamedEntryRec> sorted;
  for (const auto& [key, i] : keys) sorted.push_back(d.CfPasteBoardIndex[i]);
  d.CfPasteBoardIndex = std::move(sorted);
}

std::vector<BoardRow> FillPasteBoardItems(const TComplexFormulaData& d, size_t i, bool showFormula) {
  std::vector<BoardRow> rows;
  if (i >= d.CfPasteBoardIndex.size()) return rows;
  auto [first, end] = ItemRun(d, d.CfPasteBoardIndex[i]);
  for (size_t k = first; k < end; ++k) {
    const CfItemRec& it = d.CfPasteBoardItems[k];
    const float q = it.Quantity();
    rows.push_back({"", it.Name(), showFormula ? it.Str(kItemFormula, 255) : it.Str(kItemSpec, 100),
                    std::fabs(q) <= 0.009f ? std::string("<式") : FormatUp2(q), "", ""});
  }
  return rows;
}

PasteBoardView FillPasteBoardGrid(TComplexFormulaData& d, const PasteBoardOrder& order, bool showFormula) {
  SortPasteBoardEntries(d, order);
  return ListPasteBoard(d, showFormula);
}

PasteBoardView ListPasteBoard(const TComplexFormulaData& d, bool showFormula) {
  PasteBoardView v;
  for (size_t i = 0; i < d.CfPasteBoardIndex.size(); ++i) {
    const CfNamedEntryRec& e = d.CfPasteBoardIndex[i];
    const std::optional<PasteBoardKey> k = ParsePasteBoardKey(e.Text());
    BoardRow row;
    if (k) {
      row[1] = "【" + std::to_string(k->floor) + "F" + k->room + "】";
      row[2] = "@[" + std::string(k->part >= 0 && k->part < 5 ? kPartNames[k->part] : "") + "]";
    }
    row[4] = std::to_string(i);
    v.entries.push_back(row);
    // Item rows come from an entry whose state is open. When more than one is open, the view keeps
    // the later one's rows.
    if (e.F32(8) == kBoardOpen) v.items = FillPasteBoardItems(d, i, showFormula);
  }
  v.caption = "ｺﾋﾟﾍﾟ板[" + std::to_string(d.CfPasteBoardIndex.size()) + "]";
  return v;
}

std::optional<std::pair<int32_t, int32_t>> LocatePasteBoardEntry(const TComplexFormulaData& d) {
  for (size_t i = 0; i < d.CfPasteBoardIndex.size(); ++i) {
    const CfNamedEntryRec& e = d.CfPasteBoardIndex[i];
    if (e.F32(8) != kBoardOpen) continue;
    auto [first, end] = ItemRun(d, e);
    // The second value adds the run's length to the entry's position: entry 2 with items [5, 9)
    // gives (2, 6).
    return std::pair{static_cast<int32_t>(i), static_cast<int32_t>(i + end - first)};
  }
  return std::nullopt;
}

void PasteFromBoard(TComplexFormulaData& d, size_t i, bool cutPaste, bool& pastePending) {
  // Without cutPaste nothing changes, pastePending included. The marked entry is then dropped by
  // the rebuild because it is no longer closed.
  if (!cutPaste || i >= d.CfPasteBoardIndex.size()) return;
  pastePending = false;
  d.CfPasteBoardIndex[i].SetF32(8, kBoardRemove);
  RemovePasteBoardEntries(d);
}

void RemovePasteBoardEntries(TComplexFormulaData& d) {
  std::vector<CfNamedEntryRec> index;
  std::vector<CfItemRec> items;
  for (const CfNamedEntryRec& e : d.CfPasteBoardIndex) {
    // Only closed entries (-1) survive; copied, open and removal-marked entries go together with
    // their item rows.
    if (e.F32(8) != kBoardClosed) continue;
    auto [first, end] = ItemRun(d, e);
    CfNamedEntryRec kept = e;
    // Offsets are rewritten as each run is appended, so kept runs of 3 and 2 rows become [0, 3)
    // and [3, 5).
    kept.SetI32(0, static_cast<int32_t>(items.size()));
    items.insert(items.end(), d.CfPasteBoardItems.begin() + static_cast<std::ptrdiff_t>(first),
                 d.CfPasteBoardItems.begin() + static_cast<std::ptrdiff_t>(end));
    kept.SetI32(4, static_cast<int32_t>(items.size()));
    index.push_back(kept);
  }
  d.CfPasteBoardIndex = std::move(index);
  d.CfPasteBoardItems = std::move(items);
}

}  // namespace vorb
