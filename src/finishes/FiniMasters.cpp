/*
 * Builds and edits the finish master lists: single masters (FiniMasterItem), and composite masters
 * made of FiniMasterLayer rows, each run closed by a "↑" row. The view builders turn them into
 * grid rows (MasterRow) filtered by tab, work type and name, optionally ordered by use count
 * through MasterSortKey. The composite grid tags each row with a "first\end" id and writes the use
 * count only on a composite's first row; CompositeRange, CompositeAround and StepCompositeRows
 * rely on both to find composites again. Registration raises the use counts of existing masters or
 * appends new ones, and deletion takes indices or those id ranges.
 */
#include "finishes/FiniMasters.h"

#include <algorithm>
#include <map>

namespace vorb {

namespace {

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Offsets of the four texts of a single master and of a layer row.
constexpr size_t kItemText[4] = {16, 117, 218, 239};
constexpr size_t kLayerText[4] = {121, 222, 323, 344};
// Byte caps per field: the unit holds 20 bytes, the other three 100.
constexpr size_t kTextCap[4] = {100, 100, 20, 100};

template <class R>
void SetTexts(R& r, const size_t (&off)[4], const EditRow& cells) {
  // cells[0] is skipped; cells 1 to 4 are name, specification, unit and work type.
  for (int i = 0; i < 4; ++i) r.SetStr(off[i], kTextCap[i], cells[static_cast<size_t>(i) + 1]);
}

// The four texts as stored (cp932 bytes), one after another.
template <class R>
std::string Joined(const R& r, const size_t (&off)[4]) {
  // Raw stored bytes are joined, so equal strings mean byte-equal texts.
  std::string s;
  for (int i = 0; i < 4; ++i) s += r.StrBytes(off[i], kTextCap[i]);
  return s;
}

template <class R>
bool SameTexts(const R& a, const R& b, const size_t (&off)[4]) {
  for (int i = 0; i < 4; ++i)
    if (a.StrBytes(off[i], kTextCap[i]) != b.StrBytes(off[i], kTextCap[i])) return false;
  return true;
}

// Sorts the entries (key, value) by key when asked, keeping their order
// otherwise.
void SortKeys(std::vector<std::pair<std::string, int>>& keys, bool byFrequency) {
  // Keys are MasterSortKey strings, so ascending order puts the highest use counts first; the sort
  // is stable. Without byFrequency, the build order stays.
  if (byFrequency)
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace

std::string MasterSortKey(int useCount, int index) {
  // Counts are clamped to 0–9999 and inverted, so a larger count sorts earlier as text. Example:
  // count 12 at index 5 gives "9987\5", and count 0 gives a key starting "9999".
  const int held = std::clamp(useCount, 0, 9999);
  std::string digits = std::to_string(9999 - held);
  return std::string(4 - digits.size(), '0') + digits + "\\" + std::to_string(index);
}

SingleMasterView BuildSingleMasterView(const std::vector<FiniMasterItem>& masters,
                                       const std::vector<std::string>& workTypes, const MasterFilter& filter) {
  auto listed = [&](const FiniMasterItem& m) {
    // tabOnly compares the tab at offset 8.
    if (filter.tabOnly && m.I32(8) != filter.tab) return false;
    const std::string name = m.Name();
    // Empty names, "↑" closers and small-part names are not listed.
    return !name.empty() && !Contains(name, "↑") && !IsSmallPartName(name);
  };
  struct Group {
    std::string name;
    std::vector<int> rows;
  };
  std::vector<Group> groups;
  std::vector<bool> taken(masters.size(), false);
  // One group per work type, in the given order. A master joins every group whose name its
  // work-type text contains, so it can appear in several.
  for (const auto& w : workTypes) {
    Group g{w, {}};
    for (size_t i = 0; i < masters.size(); ++i)
      if (listed(masters[i]) && Contains(masters[i].Str(239, 100), w)) {
        g.rows.push_back(static_cast<int>(i));
        taken[i] = true;
      }
    groups.push_back(std::move(g));
  }
  // A master in no work-type group joins the rest group only if its unit and work-type bytes are
  // both non-empty.
  Group rest{kNoWorkTypeGroup, {}};
  for (size_t i = 0; i < masters.size(); ++i)
    if (!taken[i] && listed(masters[i]) && !masters[i].StrBytes(218, 20).empty() &&
        !masters[i].StrBytes(239, 100).empty())
      rest.rows.push_back(static_cast<int>(i));
  if (!rest.rows.empty()) groups.push_back(std::move(rest));

  SingleMasterView view;
  // One entry per group: the group's name, or "" when it has no rows.
  for (const auto& g : groups) view.groupRows.push_back(g.rows.empty() ? std::string() : g.name);

  // Keyed by the use count at offset 4, with the master index after it.
  auto key = [&](int i) { return std::pair{MasterSortKey(masters[static_cast<size_t>(i)].I32(4), i), i}; };
  std::vector<int> shown;
  if (filter.workType) {
    // The selected groups are sorted as one.
    std::vector<std::pair<std::string, int>> keys;
    // Every group whose name contains the filter text contributes, and all are sorted together.
    for (const auto& g : groups)
      if (Contains(g.name, *filter.workType))
        for (int i : g.rows) keys.push_back(key(i));
    SortKeys(keys, filter.byFrequency);
    for (auto& k : keys) shown.push_back(k.second);
  } else {
    for (const auto& g : groups) {
      std::vector<std::pair<std::string, int>> keys;
      for (int i : g.rows) keys.push_back(key(i));
      SortKeys(keys, filter.byFrequency);
      for (auto& k : keys) shown.push_back(k.second);
    }
  }
  // A name filter of "↑" filters nothing.
  const std::string narrow = filter.narrow == "↑" ? std::string() : filter.narrow;
  for (int i : shown) {
    const auto& m = masters[static_cast<size_t>(i)];
    if (!narrow.empty() && !Contains(m.Name(), narrow)) continue;
    // Column 0 holds the master index and column 1 the use count, then come the four texts.
    view.rows.push_back({std::to_string(i), std::to_string(m.I32(4)), m.Name(), m.Str(117, 100), m.Str(218, 20),
                         m.Str(239, 100)});
  }
  return view;
}

std::vector<MasterRow> BuildCompositeMasterView(const std::vector<FiniMasterLayer>& layers,
                                                const MasterFilter& filter) {
  // Composites: a start row up to its closing "↑" row.
  std::vector<std::pair<int, int>> composites;
  const int n = static_cast<int>(layers.size());
  for (int i = 0; i < n; ++i) {
    // The tab filter is applied to the start row only.
    if (filter.tabOnly && layers[static_cast<size_t>(i)].I32(8) != filter.tab) continue;
    if (IsLayerEnd(layers[static_cast<size_t>(i)].Name())) continue;
    // The composite's rows run from i to the row before end, and end is its "↑" row.
    int end = i;
    while (end < n && !IsLayerEnd(layers[static_cast<size_t>(end)].Name())) ++end;
    if (end >= n) break;  // a run without its "↑" makes no composite
    composites.emplace_back(i, end);
    // Skips past the "↑" so the next search starts after it.
    i = end;
  }
  const std::string narrow = filter.narrow == "↑" ? std::string() : filter.narrow;
  std::vector<std::pair<std::string, int>> keys;
  for (size_t c = 0; c < composites.size(); ++c) {
    auto [first, end] = composites[c];
    // A composite passes the work-type filter if any row's work type equals it exactly, and the
    // name filter if any row's name contains it.
    bool work = !filter.workType, named = narrow.empty();
    for (int r = first; r < end; ++r) {
      const auto& l = layers[static_cast<size_t>(r)];
      if (filter.workType && l.Str(344, 100) == *filter.workType) work = true;
      if (!narrow.empty() && Contains(l.Name(), narrow)) named = true;
    }
    // Sorted by the first row's use count, with the first row's index after it.
    if (work && named) keys.emplace_back(MasterSortKey(layers[static_cast<size_t>(first)].I32(4), first), static_cast<int>(c));
  }
  SortKeys(keys, filter.byFrequency);
  std::vector<MasterRow> rows;
  for (auto& k : keys) {
    auto [first, end] = composites[static_cast<size_t>(k.second)];
    // The id is "first\end", where end is the index of the "↑" row; CompositeRange reads it back.
    const std::string id = std::to_string(first) + "\\" + std::to_string(end);
    // Only the first written row carries the use count, and hidden small-part rows can make that a
    // later row.
    bool firstWritten = true;
    for (int r = first; r < end; ++r) {
      const auto& l = layers[static_cast<size_t>(r)];
      if (!filter.showSmallParts && IsSmallPartName(l.Name())) continue;
      rows.push_back({id, firstWritten ? std::to_string(l.I32(4)) : std::string(), l.Name(), l.Str(222, 100),
                      l.Str(323, 20), l.Str(344, 100)});
      firstWritten = false;
    }
  }
  return rows;
}

// Splits column 0 at the backslash: "12\15" gives (12, 15). An id without one, such as a single
// master's index, or with non-numeric parts gives none.
std::optional<std::pair<int, int>> CompositeRange(const std::string& column0) {
  const size_t cut = column0.find('\\');
  if (cut == std::string::npos) return std::nullopt;
  try {
    return std::pair{std::stoi(column0.substr(0, cut)), std::stoi(column0.substr(cut + 1))};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::pair<int, int> StepSingleRow(int first, int rows, bool down) {
  // Example with 3 rows: down from 2 stays at 2, up from 0 stays at 0, and an empty grid gives -1.
  int r = down ? first + 1 : first - 1;
  if (down && first >= rows - 1) r = first;
  r = std::max(r, 0);
  if (rows == 0) r = -1;
  return {r, r};
}

// Clamps the row, walks up to the nearest non-empty column 1 (a composite's first row) and down to
// the row before the next one. Example: column 1 of "3", "", "", "1", "" and row 2 give (0, 2).
std::pair<int, int> CompositeAround(const std::vector<std::string>& column1, int row) {
  const int n = static_cast<int>(column1.size());
  int first = std::clamp(row, 0, std::max(n - 1, 0));
  while (first > 0 && column1[static_cast<size_t>(first)].empty()) --first;
  int last = first + 1;
  while (last < n && column1[static_cast<size_t>(last)].empty()) ++last;
  return {first, last - 1};
}

std::optional<std::pair<int, int>> StepCompositeRows(const std::vector<std::string>& column1, int first, int last,
                                                     bool down) {
  const int n = static_cast<int>(column1.size());
  if (n == 0) return std::nullopt;
  int start = -1;
  if (!down) {
    // Upward from row 0 or before it starts at row 0; otherwise at the nearest composite start
    // above first.
    if (first <= 0) {
      start = 0;
    } else {
      for (int r = std::min(first, n) - 1; r >= 0; --r)
        if (!column1[static_cast<size_t>(r)].empty()) {
          start = r;
          break;
        }
    }
  } else {
    // Downward goes to the next start after last, or the first start when nothing is selected
    // (first < 0).
    for (int r = first < 0 ? 0 : last + 1; r < n; ++r)
      if (!column1[static_cast<size_t>(r)].empty()) {
        start = r;
        break;
      }
  }
  // None when no start exists in that direction.
  if (start < 0) return std::nullopt;
  int end = start + 1;
  while (end < n && column1[static_cast<size_t>(end)].empty()) ++end;
  // Returned as inclusive first and last grid rows.
  return std::pair{start, end - 1};
}

// --- registration ------------------------------------------------------------

FiniMasterItem NewSingleMaster(int group, int tab, const EditRow& cells) {
  FiniMasterItem m;
  // A new master has use count 1, the tab at offset 8 and code group·100+1 at offset 12.
  m.SetI32(4, 1);
  m.SetI32(8, tab);
  m.SetI32(12, group * 100 + 1);
  SetTexts(m, kItemText, cells);
  return m;
}

FiniMasterLayer NewMasterLayer(int group, int tab, int series, const EditRow& cells) {
  FiniMasterLayer l;
  // A "↑" row gets use count 0 and other rows 1; the series goes at offset 16.
  l.SetI32(4, IsLayerEnd(cells[1]) ? 0 : 1);
  l.SetI32(8, tab);
  l.SetI32(12, group * 100 + 1);
  l.SetI32(16, series);
  SetTexts(l, kLayerText, cells);
  return l;
}

void RegisterSingleMasters(std::vector<FiniMasterItem>& masters, int group, int tab, const std::vector<EditRow>& run) {
  for (const auto& cells : run) {
    const FiniMasterItem probe = NewSingleMaster(group, tab, cells);
    auto it = std::find_if(masters.begin(), masters.end(), [&](const FiniMasterItem& m) {
      // A match needs the same group (code / 100) and the same four stored texts.
      return m.I32(12) / 100 == group && SameTexts(m, probe, kItemText);
    });
    if (it == masters.end()) {
      masters.push_back(probe);
      continue;
    }
    // A matched master's count rises by one. Past kUseCountLimit, every master drops by
    // kUseCountDrop, so all counts shift together.
    it->SetI32(4, it->I32(4) + 1);
    if (it->I32(4) > kUseCountLimit)
      for (auto& m : masters) m.SetI32(4, m.I32(4) - kUseCountDrop);
  }
}

bool RegisterCompositeMaster(std::vector<FiniMasterLayer>& layers, int group, int tab,
                             const std::vector<EditRow>& run) {
  // An empty run registers nothing.
  if (run.empty()) return false;
  std::vector<std::string> wanted;
  // The series passed here plays no part, since only the texts are compared.
  for (const auto& cells : run) wanted.push_back(Joined(NewMasterLayer(group, tab, 0, cells), kLayerText));
  int series = 0;
  const size_t n = layers.size();
  for (size_t i = 0; i < n; ++i) {
    if (IsLayerEnd(layers[i].Name())) continue;
    // series ends as the largest series among the composite start rows visited; a new composite
    // takes that value.
    series = std::max(series, layers[i].I32(16));
    size_t end = i;
    while (end < n && !IsLayerEnd(layers[end].Name())) ++end;
    // Rows i to end - 1 (the composite), end its "↑" (or past the list).
    if (end - i == wanted.size()) {
      bool equal = true;
      for (size_t k = 0; k < wanted.size() && equal; ++k) equal = Joined(layers[i + k], kLayerText) == wanted[k];
      if (equal) return false;
    }
    i = end;
  }
  for (const auto& cells : run) layers.push_back(NewMasterLayer(group, tab, series, cells));
  // The closing "↑" row is empty apart from its name.
  layers.push_back(NewMasterLayer(group, tab, series, EditRow{"", "↑", "", "", ""}));
  return true;
}

int FindCompositeRows(const std::vector<MasterRow>& grid, const std::vector<EditRow>& run) {
  if (run.empty()) return -1;
  // Grid rows hold the texts from column 2 on, edit rows from cell 1 on.
  auto joined = [](const auto& cells, size_t from) { return cells[from] + cells[from + 1] + cells[from + 2] + cells[from + 3]; };
  // Returns the first grid row where the run matches that many consecutive rows, or -1 otherwise.
  for (size_t r = 0; r + run.size() <= grid.size(); ++r) {
    bool equal = true;
    for (size_t k = 0; k < run.size() && equal; ++k) equal = joined(grid[r + k], 2) == joined(run[k], 1);
    if (equal) return static_cast<int>(r);
  }
  return -1;
}

// --- deletion -------------------------------------------------------------------

void DeleteSingleMasters(std::vector<FiniMasterItem>& masters, const std::set<int>& indices) {
  std::vector<FiniMasterItem> kept;
  // Order is kept, and indices beyond the list are ignored.
  for (size_t i = 0; i < masters.size(); ++i)
    if (!indices.count(static_cast<int>(i))) kept.push_back(masters[i]);
  masters = std::move(kept);
}

void DeleteCompositeMasters(std::vector<FiniMasterLayer>& layers, const std::set<std::pair<int, int>>& ranges) {
  std::vector<bool> marked(layers.size(), false);
  // Ranges include end, so an id from the composite grid also removes the "↑" row.
  for (auto [first, end] : ranges)
    for (int i = std::max(first, 0); i <= end && i < static_cast<int>(layers.size()); ++i)
      marked[static_cast<size_t>(i)] = true;
  std::vector<FiniMasterLayer> kept;
  for (size_t i = 0; i < layers.size(); ++i)
    if (!marked[i]) kept.push_back(layers[i]);
  layers = std::move(kept);
}

std::string DeleteMasterQuestion(PickGrid grid) {
  // Any other grid gives no kind word.
  const char* kind = grid == PickGrid::Singles ? "単一" : grid == PickGrid::Composites ? "複合" : "";
  return std::string("指定されている") + kind + "マスターを削除します。\r\nよろしいですか？";
}

std::string DeleteShownMastersQuestion(int page, bool composites) {
  // The page is clamped into the name list.
  static const char* const kParts[kPartPages] = {"床", "巾木", "壁", "天井", "雑"};
  return std::string("右に表示中の【") + kParts[std::clamp(page, 0, kPartPages - 1)] +
         (composites ? "複合マスター】を全て削除します。" : "単一マスター】を全て削除します。") +
         "\r\n本当によろしいですか？\r\n注）個々マスター削除は、マウスボタン右Clickで可能です。";
}

// --- room list -------------------------------------------------------------------

std::string RoomGridText(const ScheduleRoomRec& room) { return (room.TakenOff() == 1 ? "■" : "□") + room.Name(); }

std::vector<std::string> CommonMaterialCheck(const std::vector<ScheduleMaterialRec>& edited,
                                             const std::vector<ScheduleRoomRec>& rooms,
                                             const std::vector<ScheduleMaterialRec>& tabRows) {
  auto texts = [](const std::vector<ScheduleMaterialRec>& rows, int group) {
    std::vector<std::string> out;
    for (const auto& r : rows)
      if (r.Code() / 100 == group) out.push_back(r.StrBytes(120, 100) + r.StrBytes(221, 100));
    return out;
  };
  std::vector<std::string> result;
  for (const auto& room : rooms) {
    const auto own = RoomMaterials(tabRows, room.FirstRow(), room.EndRow());
    std::string marks;
    // One mark per part page.
    for (int p = 0; p < kPartPages; ++p) {
      const int g = PartGroupOfPage(p);
      const auto ref = texts(edited, g);
      const auto mine = texts(own, g);
      // When the edit rows have none of this group, the mark is "0" if the room has none either,
      // else "・".
      if (ref.empty()) {
        marks += mine.empty() ? "0" : "・";
        continue;
      }
      const bool all = std::all_of(ref.begin(), ref.end(), [&](const std::string& t) {
        return std::find(mine.begin(), mine.end(), t) != mine.end();
      });
      // The one-based page number when the room holds every reference text, else "・"; five pages
      // can read "1・0・5".
      marks += all ? std::to_string(p + 1) : "・";
    }
    result.push_back(marks);
  }
  return result;
}

// --- units and work types --------------------------------------------------------

namespace {

template <class R>
std::vector<std::string> NamesOf(const std::vector<R>& list) {
  std::vector<std::string> out;
  // The name is read from offset 0, using the whole record but its last byte.
  for (const auto& r : list) out.push_back(r.Str(0, R::kSize - 1));
  return out;
}

template <class R>
void RegisterName(std::vector<R>& list, int tag, const std::string& text) {
  // Empty text is ignored.
  if (text.empty()) return;
  // Tag 0 or below appends; tags 1 to size replace that one-based entry; larger tags do nothing.
  if (tag <= 0) {
    R r;
    r.SetStr(0, R::kSize - 1, text);
    list.push_back(r);
  } else if (tag <= static_cast<int>(list.size())) {
    R r;
    r.SetStr(0, R::kSize - 1, text);
    list[static_cast<size_t>(tag - 1)] = r;
  }
}

template <class R>
void DeleteName(std::vector<R>& list, int tag) {
  // The tag is one-based, and one out of range does nothing.
  if (tag >= 1 && tag <= static_cast<int>(list.size())) list.erase(list.begin() + (tag - 1));
}

}  // namespace

std::vector<std::string> ListNames(const std::vector<UnitRec>& list) { return NamesOf(list); }
std::vector<std::string> ListNames(const std::vector<WorkTypeRec>& list) { return NamesOf(list); }
void RegisterListName(std::vector<UnitRec>& list, int tag, const std::string& text) { RegisterName(list, tag, text); }
void RegisterListName(std::vector<WorkTypeRec>& list, int tag, const std::string& text) {
  RegisterName(list, tag, text);
}
void DeleteListName(std::vector<UnitRec>& list, int tag) { DeleteName(list, tag); }
void DeleteListName(std::vector<WorkTypeRec>& list, int tag) { DeleteName(list, tag); }

}  // namespace vorb
