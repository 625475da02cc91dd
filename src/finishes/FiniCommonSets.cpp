/*
 * Implements the common-set operations on a TCFRData. A part group's edit rows (EditMaterials) are
 * copied into the ticked rooms of a tab, and each copy is also appended to a history: WallBzIds
 * entries point into the flat WallBzMaterials snapshot list, and every room keeps, per group, the
 * entry it last received. Every change to a tab's room rows goes through RebuildTab, which
 * rebuilds the flat row list and the rooms' [first, end) runs together, so the two never drift
 * apart. History edits go through RebuildHistory and then RenumberRoomRefs, so room references
 * follow their entries. A row's group is its code divided by 100, and the messages are only built
 * here.
 */
#include "finishes/FiniCommonSets.h"

#include <cmath>

#include "common/Cp932.h"
#include "finishes/FiniPartGrid.h"

namespace vorb {

namespace {

// Part groups in the order CopyPartMaterialsAdd lays out a room's rows and PruneCopyHistory groups
// the kept entries.
constexpr int kPageOrder[] = {1, 4, 3, 2, 5};
// Base offset of a room's per-group copy references: group g's 32-bit slot is at 392 + 4·g, so
// group 3 is written at 404.
constexpr size_t kRoomRefs = 392;

// Offsets of name, specification, unit and work type per record kind.
constexpr size_t kRowText[] = {120, 221, 322, 343};
// Same four texts in take-off items and single masters, so one MaterialTexts can be compared
// across record kinds.
constexpr size_t kItemText[] = {16, 117, 218, 239};
// Same four texts in composite-master layer rows.
constexpr size_t kLayerText[] = {121, 222, 323, 344};
// Byte caps per field: the unit holds 20 bytes, the other three 100.
constexpr size_t kTextCap[] = {100, 100, 20, 100};

// Row codes carry the group in the hundreds: code 301 is group 3, and a code below 100 gives group
// 0, which no part page owns.
int GroupOf(const ScheduleMaterialRec& r) { return r.Code() / 100; }

// Reads the four texts of any fixed-size record at the given offsets, each cut to its cap.
template <size_t N>
MaterialTexts TextsAt(const RawRec<N>& r, const size_t (&off)[4]) {
  MaterialTexts m;
  for (int i = 0; i < 4; ++i) m[i] = r.Str(off[i], kTextCap[i]);
  return m;
}
// Writes the four texts with the same caps, so a longer text is stored cut.
template <size_t N>
void SetTextsAt(RawRec<N>& r, const size_t (&off)[4], const MaterialTexts& m) {
  for (int i = 0; i < 4; ++i) r.SetStr(off[i], kTextCap[i], m[i]);
}

// Two rows name one material when name + work type and specification +
// unit, each pair joined, are equal.
bool SameKey(const MaterialTexts& a, const MaterialTexts& b) {
  return a[0] + a[3] == b[0] + b[3] && a[1] + a[2] == b[1] + b[2];
}

// Keeps one group's rows in their order; rows of other groups are left out, not moved.
std::vector<ScheduleMaterialRec> RowsOfGroup(const std::vector<ScheduleMaterialRec>& rows, int group) {
  std::vector<ScheduleMaterialRec> out;
  for (const auto& r : rows)
    if (GroupOf(r) == group) out.push_back(r);
  return out;
}

// Rebuilds tab t from each room's new rows, in room order, with fresh runs
// and the rows' work marks at 0.
template <class RowsOfRoom>
void RebuildTab(TCFRData& d, int t, RowsOfRoom rowsOf) {
  // rooms is mutable because the callbacks and the run reset write into it; tabRows stays the old
  // list until the last line, so each room's old run can still be read while out grows.
  auto& rooms = d.ScheduleRooms[t];
  const auto& tabRows = d.ScheduleMaterials[t];
  std::vector<ScheduleMaterialRec> out;
  std::vector<int> first(rooms.size()), end(rooms.size());
  for (size_t i = 0; i < rooms.size(); ++i) {
    std::vector<ScheduleMaterialRec> own = RoomMaterials(tabRows, rooms[i].FirstRow(), rooms[i].EndRow());
    // Example: rooms of 3 and 2 rows, where the first callback returns 4 rows, end with runs [0,4)
    // and [4,6).
    first[i] = static_cast<int>(out.size());
    for (auto& r : rowsOf(static_cast<int>(i), std::move(own))) {
      // Every rebuilt row, ticked room or not, gets 0 at offset 0, its work mark.
      r.SetI32(0, 0);
      out.push_back(std::move(r));
    }
    end[i] = static_cast<int>(out.size());
  }
  // Runs are written only after the loop; until then each room still carries its old run.
  for (size_t i = 0; i < rooms.size(); ++i) rooms[i].SetRun(first[i], end[i]);
  // The old row list is replaced only here, after the last read through tabRows.
  d.ScheduleMaterials[t] = std::move(out);
}

// Zeroes offset 0 of every room of tab t, ticked or not.
void ClearEditMarks(TCFRData& d, int t) {
  for (auto& r : d.ScheduleRooms[t]) r.SetI32(0, 0);
}

// An index outside the tick list counts as unticked, so a short list leaves later rooms untouched.
bool Ticked(const std::vector<bool>& ticked, int i) {
  return i >= 0 && static_cast<size_t>(i) < ticked.size() && ticked[i];
}

// Every room reference of every tab moves from its old entry to the entry's
// new index, -1 when it has none.
void RenumberRoomRefs(TCFRData& d, const std::vector<int>& newIndex) {
  // Every place tab is visited, not only the edited one, because rooms of any tab can refer to a
  // history entry.
  for (int t = kFirstPlaceTab; t <= kLastPlaceTab; ++t)
    for (auto& room : d.ScheduleRooms[t])
      for (int g = 1; g <= 5; ++g) {
        int v = room.LastCopy(g);
        // A negative reference means the room holds no copy of g, and it stays as it is.
        if (v < 0) continue;
        // A reference past the map counts as dropped.
        SetRoomCopyRef(room, g, static_cast<size_t>(v) < newIndex.size() ? newIndex[v] : -1);
      }
}

// Keeps the entries marked in keep, in the given order, their snapshots
// copied again; returns old index → new index (-1 dropped).
std::vector<int> RebuildHistory(TCFRData& d, const std::vector<int>& order) {
  // Entries not named in order keep -1.
  std::vector<int> newIndex(d.WallBzIds.size(), -1);
  std::vector<CfrWorkEntry> ids;
  std::vector<ScheduleMaterialRec> rows;
  for (int old : order) {
    // The entry is a copy whose begin and end fields are rewritten to point into the new row list.
    CfrWorkEntry e = d.WallBzIds[old];
    // The snapshot is the rows between the entry's begin (offset 0) and end (offset 4).
    auto snap = RoomMaterials(d.WallBzMaterials, e.I32(0), e.I32(4));
    e.SetI32(0, static_cast<int32_t>(rows.size()));
    rows.insert(rows.end(), snap.begin(), snap.end());
    e.SetI32(4, static_cast<int32_t>(rows.size()));
    // Example: order {2, 0} over three entries maps 2→0, 0→1 and 1→-1, and entry 2's snapshot
    // comes first in the new WallBzMaterials.
    newIndex[old] = static_cast<int>(ids.size());
    ids.push_back(e);
  }
  // Both lists are replaced together, so the rows of dropped entries go and the kept ranges still
  // match their rows.
  d.WallBzIds = std::move(ids);
  d.WallBzMaterials = std::move(rows);
  return newIndex;
}

std::string PageName(int page) { return PartGroupName(PartGroupOfPage(page)); }

}  // namespace

// Only groups 1 to 5 have names; any other gives an empty string.
std::string PartGroupName(int group) {
  switch (group) {
    case 1: return "床";
    case 2: return "天井";
    case 3: return "壁";
    case 4: return "巾木";
    case 5: return "雑";
    default: return "";
  }
}

// The group is stored as a float at offset 8. A value of 2.0 gives 2, while NaN or values below
// 0.5 or above 5.5 give 0, which no part group uses.
int CopyEntryGroup(const CfrWorkEntry& e) {
  float g = e.F32(8);
  if (!std::isfinite(g) || g < 0.5f || g > 5.5f) return 0;
  return static_cast<int>(std::nearbyint(g));
}

// Writes group g's slot at 392 + 4·g; the callers pass -1 to clear it.
void SetRoomCopyRef(ScheduleRoomRec& r, int group, int entry) { r.SetI32(kRoomRefs + 4 * group, entry); }

bool SameTexts(const ScheduleMaterialRec& a, const ScheduleMaterialRec& b) {
  // Compares the raw stored bytes of each field, 100 bytes each, and all four must match.
  for (size_t off : kRowText)
    if (a.StrBytes(off, 100) != b.StrBytes(off, 100)) return false;
  return true;
}

// Cuts rows at each "↑" row, which belongs to the composite it closes.
std::vector<Composite> CompositesOf(const std::vector<ScheduleMaterialRec>& rows, bool keepOpen) {
  std::vector<Composite> out;
  int start = 0;
  const int n = static_cast<int>(rows.size());
  for (int i = 0; i < n; ++i) {
    if (!IsLayerEnd(rows[i].Name())) continue;
    // Two "↑" rows in succession make no empty composite. Example: rows A, B, ↑, C, ↑, D with
    // keepOpen give [0,3) coded by B, [3,5) by C and [5,6) by D; without keepOpen, D is left out.
    if (i > start) out.push_back({start, i + 1, rows[i - 1].Code()});
    start = i + 1;
  }
  // An open tail takes its code from its last row, since no "↑" closes it.
  if (keepOpen && start < n) out.push_back({start, n, rows[n - 1].Code()});
  return out;
}

// --- copies -----------------------------------------------------------------------

int RecordCopy(TCFRData& d, int group, CopyRefs& refs) {
  // Entry layout: offset 0 is the begin and offset 4 the end of its rows in WallBzMaterials, and
  // offset 8 holds the group as a float.
  CfrWorkEntry e;
  e.SetI32(0, static_cast<int32_t>(d.WallBzMaterials.size()));
  // The snapshot holds every edit row, not only the rows of this group.
  d.WallBzMaterials.insert(d.WallBzMaterials.end(), d.EditMaterials.begin(), d.EditMaterials.end());
  e.SetI32(4, static_cast<int32_t>(d.WallBzMaterials.size()));
  e.SetF32(8, static_cast<float>(group));
  d.WallBzIds.push_back(e);
  int index = static_cast<int>(d.WallBzIds.size()) - 1;
  refs.Entries.push_back(index);
  // The new entry becomes selected; Selected indexes Entries, not the history.
  refs.Selected = static_cast<int>(refs.Entries.size()) - 1;
  return index;
}

void CopyPartMaterialsReplace(TCFRData& d, int t, int group, const std::vector<bool>& ticked, CopyRefs& refs) {
  int entry = RecordCopy(d, group, refs);
  // Only this group's rows are copied, and each gets 1 at offset 4.
  std::vector<ScheduleMaterialRec> source = RowsOfGroup(d.EditMaterials, group);
  for (auto& r : source) r.SetI32(4, 1);
  RebuildTab(d, t, [&](int i, std::vector<ScheduleMaterialRec> own) {
    // Unticked rooms keep their rows, though RebuildTab still zeroes those rows' marks.
    if (!Ticked(ticked, i)) return own;
    // The reference is set even when the copy brings no rows.
    SetRoomCopyRef(d.ScheduleRooms[t][i], group, entry);
    std::vector<ScheduleMaterialRec> out;
    for (auto& r : own)
      if (GroupOf(r) != group) out.push_back(r);
    // The copied rows follow every row the room keeps, whatever its group.
    out.insert(out.end(), source.begin(), source.end());
    return out;
  });
  // Room edit marks of the whole tab end at 0.
  ClearEditMarks(d, t);
}

std::vector<ScheduleMaterialRec> MergeCompositeRuns(const std::vector<ScheduleMaterialRec>& target,
                                                    const std::vector<ScheduleMaterialRec>& source) {
  // The target's tail with no "↑" counts as one composite so it keeps its place; a source tail
  // with no "↑" is dropped.
  auto targets = CompositesOf(target, true);
  auto sources = CompositesOf(source, false);
  auto equal = [&](const Composite& s, const Composite& c) {
    // Equal means the same length and, row by row, the same code and SameTexts.
    if (s.End - s.First != c.End - c.First) return false;
    for (int k = 0; k < s.End - s.First; ++k) {
      const auto& a = source[s.First + k];
      const auto& b = target[c.First + k];
      if (a.Code() != b.Code() || !SameTexts(a, b)) return false;
    }
    return true;
  };
  // Source composites the target lacks, kept in source order.
  std::vector<Composite> fresh;
  for (const auto& s : sources) {
    bool there = false;
    for (const auto& c : targets) there = there || equal(s, c);
    if (!there) fresh.push_back(s);
  }
  std::vector<ScheduleMaterialRec> out;
  auto put = [&out](const std::vector<ScheduleMaterialRec>& rows, const Composite& c) {
    out.insert(out.end(), rows.begin() + c.First, rows.begin() + c.End);
  };
  size_t next = 0;
  std::vector<bool> used(fresh.size(), false);
  // Before each target composite come the unused fresh ones with a lower code, in source order.
  // Example: target codes 301, 305 and fresh 303, 302 give 301, 303, 302, 305.
  for (const auto& c : targets) {
    for (size_t k = 0; k < fresh.size(); ++k)
      if (!used[k] && fresh[k].Code < c.Code) {
        put(source, fresh[k]);
        used[k] = true;
      }
    put(target, c);
  }
  // Fresh composites that no target code exceeded go last, in source order.
  for (; next < fresh.size(); ++next)
    if (!used[next]) put(source, fresh[next]);
  return out;
}

void CopyPartMaterialsAdd(TCFRData& d, int t, int group, const std::vector<bool>& ticked, CopyRefs& refs) {
  int entry = RecordCopy(d, group, refs);
  // Unlike the replace, the copied rows keep their offset-4 field.
  std::vector<ScheduleMaterialRec> source = RowsOfGroup(d.EditMaterials, group);
  RebuildTab(d, t, [&](int i, std::vector<ScheduleMaterialRec> own) {
    if (!Ticked(ticked, i)) return own;
    SetRoomCopyRef(d.ScheduleRooms[t][i], group, entry);
    std::vector<ScheduleMaterialRec> out;
    // A ticked room's rows are regrouped in kPageOrder, including the groups not being copied.
    for (int g : kPageOrder) {
      auto part = g == group ? MergeCompositeRuns(RowsOfGroup(own, g), source) : RowsOfGroup(own, g);
      out.insert(out.end(), part.begin(), part.end());
    }
    // Rows of no part keep their place after the parts rather than go.
    for (auto& r : own)
      if (GroupOf(r) < 1 || GroupOf(r) > 5) out.push_back(r);
    return out;
  });
  ClearEditMarks(d, t);
}

// Keeps the entries of every other group, group 0 included.
void ClearCommonFinishes(TCFRData& d, int group, CopyRefs& refs) {
  std::vector<int> order;
  for (size_t i = 0; i < d.WallBzIds.size(); ++i)
    if (CopyEntryGroup(d.WallBzIds[i]) != group) order.push_back(static_cast<int>(i));
  RenumberRoomRefs(d, RebuildHistory(d, order));
  // The selection is emptied, and ShowCopyEntry then clears the edit rows; its "0/0" label is not
  // used here.
  refs = CopyRefs{};
  ShowCopyEntry(d, refs);
}

void ClearRoomPartMaterials(TCFRData& d, int t, int group, std::vector<bool>& ticked) {
  RebuildTab(d, t, [&](int i, std::vector<ScheduleMaterialRec> own) {
    if (!Ticked(ticked, i)) return own;
    // The room's reference for g becomes -1 even if the room had no rows of g.
    SetRoomCopyRef(d.ScheduleRooms[t][i], group, -1);
    std::vector<ScheduleMaterialRec> out;
    for (auto& r : own)
      if (GroupOf(r) != group) out.push_back(r);
    return out;
  });
  ClearEditMarks(d, t);
  // The tick list keeps its size, with every tick off.
  ticked.assign(ticked.size(), false);
}

// --- the history in finishes mode ----------------------------------------------------

void PruneCopyHistory(TCFRData& d) {
  std::vector<bool> used(d.WallBzIds.size(), false);
  for (int t = kFirstPlaceTab; t <= kLastPlaceTab; ++t)
    for (const auto& room : d.ScheduleRooms[t])
      for (size_t i = 0; i < d.WallBzIds.size(); ++i) {
        int g = CopyEntryGroup(d.WallBzIds[i]);
        // An entry counts as used only when a room refers to it in the slot of the entry's own
        // group.
        if (g > 0 && room.LastCopy(g) == static_cast<int>(i)) used[i] = true;
      }
  std::vector<int> order;
  // Kept entries are grouped by kPageOrder, in history order within a group; entries of group 0
  // are dropped, since 0 is not in kPageOrder.
  for (int g : kPageOrder)
    for (size_t i = 0; i < d.WallBzIds.size(); ++i)
      if (used[i] && CopyEntryGroup(d.WallBzIds[i]) == g) order.push_back(static_cast<int>(i));
  RenumberRoomRefs(d, RebuildHistory(d, order));
}

void ListPartCopyEntries(const TCFRData& d, int group, CopyRefs& refs) {
  // Selected stays -1 when the group has no entries.
  refs = CopyRefs{};
  for (size_t i = 0; i < d.WallBzIds.size(); ++i)
    if (CopyEntryGroup(d.WallBzIds[i]) == group) refs.Entries.push_back(static_cast<int>(i));
  if (!refs.Entries.empty()) refs.Selected = 0;
}

std::string ShowCopyEntry(TCFRData& d, const CopyRefs& refs) {
  // The edit rows are cleared first, so an invalid selection leaves them empty.
  d.EditMaterials.clear();
  if (refs.Selected < 0 || static_cast<size_t>(refs.Selected) >= refs.Entries.size()) return "0/0";
  int entry = refs.Entries[refs.Selected];
  // An Entries value outside the history leaves the edit rows empty but still gives the label.
  if (entry >= 0 && static_cast<size_t>(entry) < d.WallBzIds.size()) {
    const auto& e = d.WallBzIds[entry];
    d.EditMaterials = RoomMaterials(d.WallBzMaterials, e.I32(0), e.I32(4));
  }
  // One-based: Selected 1 of 3 entries reads "2/3".
  return std::to_string(refs.Selected + 1) + "/" + std::to_string(refs.Entries.size());
}

std::vector<bool> TicksOfCopyEntry(const TCFRData& d, int t, int group, const CopyRefs& refs) {
  const auto& rooms = d.ScheduleRooms[t];
  std::vector<bool> out(rooms.size(), false);
  // With nothing selected, every room is unticked.
  if (refs.Selected < 0 || static_cast<size_t>(refs.Selected) >= refs.Entries.size()) return out;
  for (size_t i = 0; i < rooms.size(); ++i) out[i] = rooms[i].LastCopy(group) == refs.Entries[refs.Selected];
  return out;
}

bool KeepEditAsCopyEntry(TCFRData& d, int group, CopyRefs& refs) {
  const auto& edit = d.EditMaterials;
  // An equal entry needs the same group, the same row count and SameTexts on each row in order.
  for (const auto& e : d.WallBzIds) {
    if (CopyEntryGroup(e) != group) continue;
    auto rows = RoomMaterials(d.WallBzMaterials, e.I32(0), e.I32(4));
    if (rows.size() != edit.size()) continue;
    bool same = true;
    for (size_t k = 0; k < rows.size() && same; ++k) same = SameTexts(rows[k], edit[k]);
    if (same) return false;
  }
  // Empty edit rows are never stored.
  if (edit.empty()) return false;
  CfrWorkEntry e;
  e.SetI32(0, static_cast<int32_t>(d.WallBzMaterials.size()));
  d.WallBzMaterials.insert(d.WallBzMaterials.end(), edit.begin(), edit.end());
  e.SetI32(4, static_cast<int32_t>(d.WallBzMaterials.size()));
  e.SetF32(8, static_cast<float>(group));
  d.WallBzIds.push_back(e);
  // Unlike RecordCopy, the reference list is rebuilt and the first entry, not the new one, is
  // selected.
  ListPartCopyEntries(d, group, refs);
  return true;
}

std::optional<std::string> StepCopyEntry(CopyRefs& refs, int group, bool forward) {
  const int n = static_cast<int>(refs.Entries.size());
  // k is the one-based position shown, or 0 when no valid entry is selected.
  const int k = refs.Selected >= 0 && refs.Selected < n ? refs.Selected + 1 : 0;
  const std::string part = "【" + PartGroupName(group) + "】部";
  if (forward) {
    // Forward is refused at the last entry, or when there are no entries (n is 0); with entries
    // present and none selected, k is 0 and the first is selected.
    if (k == n) return part + "の共通材はこれ以上登録されていません。";
    refs.Selected = k;
    return std::nullopt;
  }
  // Backward with nothing selected gives an empty message.
  if (k == 0) return std::string();
  if (k == 1) return "このセットが" + part + "一番目の共通材レイヤーです。";
  // Example: three entries with Selected 2 (k is 3); stepping backward selects 1.
  refs.Selected = k - 2;
  return std::nullopt;
}

std::string NoTargetRoomMessage() {
  return "コピー先部屋が指定されていません。\r\n指定したい部屋にチェックを入れてください。";
}

std::string CopyQuestion(int page, bool add) {
  std::string word = PageName(page) + "部";
  if (add)
    return "現在ﾁｪｯｸ部屋の登録済みの材料は残し、表示中の [" + word +
           "材料] を指定部屋へ【追加】ｺﾋﾟｰします。\r\n実行してもよろしいですか？";
  return "表示中の [" + word + "材料] を指定部屋の登録済材料と【置換】します。\r\n実行してもよろしいですか？";
}

std::string ClearRoomPartQuestion(int page) {
  return "チェックされている部屋の登録済み　【" + PageName(page) +
         "仕上】　が初期化（抹消）されます。\r\n本当によろしいですか？";
}

std::string ClearCommonQuestion(int page) {
  return "マスターデータは残りますが、登録されている　【" + PageName(page) +
         "共通仕上】　の全てを初期化します。\r\n本当によろしいですか？";
}

void InvertTicksAfter(std::vector<bool>& ticked, int item) {
  // -1 means no item. Item 2 of five ticks flips ticks 3 and 4 and leaves the item itself.
  if (item < 0) return;
  for (size_t i = static_cast<size_t>(item) + 1; i < ticked.size(); ++i) ticked[i] = !ticked[i];
}

// --- material change across rooms ---------------------------------------------------------

MaterialTexts TextsOf(const ScheduleMaterialRec& r) { return TextsAt(r, kRowText); }

// A room is marked when any row in its run matches by SameKey.
std::vector<bool> RoomsUsingMaterial(const TCFRData& d, int t, const MaterialTexts& m) {
  const auto& rooms = d.ScheduleRooms[t];
  std::vector<bool> out(rooms.size(), false);
  for (size_t i = 0; i < rooms.size(); ++i)
    for (const auto& r : RoomMaterials(d.ScheduleMaterials[t], rooms[i].FirstRow(), rooms[i].EndRow()))
      if (SameKey(TextsOf(r), m)) out[i] = true;
  return out;
}

std::optional<MaterialChange> MaterialChangeQuestion(const MaterialTexts& from, const MaterialTexts& to) {
  // Prefixes for name, specification, unit and work type, in MaterialTexts order.
  static const char* const kField[] = {"[名称]の【", "[仕様]の【", "[単位]の【", "[工種]の【"};
  bool changed = false, allEmpty = true;
  std::string lines;
  for (int i = 0; i < 4; ++i) {
    // allEmpty checks every target field, whether it changed or not.
    allEmpty = allEmpty && to[i].empty();
    if (to[i] == from[i]) continue;
    changed = true;
    lines += std::string(kField[i]) + from[i] + "】を⇒【" + to[i] + "】へ\r\n";
  }
  // With nothing changed there is no question, even when all targets are empty.
  if (!changed) return std::nullopt;
  // All four new texts empty means removal, whatever the changed fields were.
  if (allEmpty)
    return MaterialChange{
        "チェック指定された部屋の仕上表から画面上に表示されている材料を削除します\r\n実行してもよろしいですか？",
        true};
  return MaterialChange{"チェック指定された部屋の仕上表で画面上に表示されている材料の記述を\r\n" + lines +
                            "変換します。\r\n実行してもよろしいですか？",
                        false};
}

void RenameMaterialInMasters(TCFRData& d, int group, const MaterialTexts& from, const MaterialTexts& to) {
  // Take-off items are renamed for every group; only exact matches of all four texts change.
  for (auto& r : d.RoomItems)
    if (TextsAt(r, kItemText) == from) SetTextsAt(r, kItemText, to);
  // A group outside SingleMasters' range stops before the masters; CompositeMasters is indexed by
  // the same group.
  if (group < 0 || group >= static_cast<int>(d.SingleMasters.size())) return;
  for (auto& r : d.SingleMasters[group])
    if (TextsAt(r, kItemText) == from) SetTextsAt(r, kItemText, to);
  for (auto& r : d.CompositeMasters[group])
    if (TextsAt(r, kLayerText) == from) SetTextsAt(r, kLayerText, to);
}

void ChangeMaterialInRooms(TCFRData& d, int t, const MaterialTexts& from, const MaterialTexts& to,
                           const std::vector<bool>& ticked, bool deletion) {
  // Renaming keeps the row count, so rows change in place and the runs and row marks stay as they
  // are.
  if (!deletion) {
    auto& rows = d.ScheduleMaterials[t];
    const auto& rooms = d.ScheduleRooms[t];
    for (size_t i = 0; i < rooms.size(); ++i) {
      if (!Ticked(ticked, static_cast<int>(i))) continue;
      // The run is clamped to the row list before it is walked.
      int first = std::max(0, rooms[i].FirstRow());
      int end = std::min(static_cast<int>(rows.size()), rooms[i].EndRow());
      for (int k = first; k < end; ++k)
        if (SameKey(TextsOf(rows[k]), from)) SetTextsAt(rows[k], kRowText, to);
    }
    return;
  }
  // Removal goes through RebuildTab so the runs shrink with the rows; every row of the tab ends
  // with mark 0.
  RebuildTab(d, t, [&](int i, std::vector<ScheduleMaterialRec> own) {
    if (!Ticked(ticked, i)) return own;
    std::vector<ScheduleMaterialRec> out;
    for (auto& r : own)
      if (!SameKey(TextsOf(r), from)) out.push_back(r);
    return out;
  });
}

namespace {
// The mark and the name together are cut to 102 bytes.
std::string ListItem(const char* mark, const ScheduleRoomRec& r) { return CutToBytes(mark + r.Name(), 102); }
}  // namespace

std::string ChangeListItem(const ScheduleRoomRec& r, bool shown) {
  // Taken-off flag 1 gives the filled mark.
  if (shown) return ListItem(r.TakenOff() == 1 ? "★" : "☆", r);
  return ListItem(r.TakenOff() == 1 ? "■" : "□", r);
}

// The copy list uses the marks of a room that is not shown.
std::string CopyListItem(const ScheduleRoomRec& r) { return ChangeListItem(r, false); }

// --- small-part picks ------------------------------------------------------------------------

SmallPartPick PickSmallPart(int page, int index, const std::string& currentName) {
  static const char* const kHeaders[] = {"",          "*上げ裏",     "",          "*排水溝",
                                         "*手摺上役物", "*手摺下役物", "*手摺出隅役物", "*手摺天端",
                                         "内面壁",     "外面壁"};
  // Page 0 allows items 0–1, page 1 items 2–7 and page 2 items above 7; any other page allows
  // every index.
  bool allowed = true;
  if (page == 0) allowed = index >= 0 && index < 2;
  if (page == 1) allowed = index >= 2 && index < 8;
  if (page == 2) allowed = index > 7;
  if (!allowed) return {SmallPartPick::Refused, "タブが[" + PageName(page) + "]の時のみこの小部位は利用できます。"};
  // An index out of range or with an empty header only moves the focus.
  if (index < 0 || index > 9 || kHeaders[index][0] == '\0') return {SmallPartPick::FocusOnly, ""};
  std::string text = kHeaders[index];
  // Items 8 and 9 put the current name before the header; with no name the text is a message to
  // choose the wall first.
  if (index >= 8)
    text = currentName.empty() ? "「壁」の時は壁種および壁厚を決めてからこの小部位を付加できます" : currentName + text;
  // Length is counted in cp932 bytes; the no-name message is longer than 20, so it is only shown.
  if (Cp932Length(text) <= 20) return {SmallPartPick::Write, text};
  return {SmallPartPick::Show, text};
}

}  // namespace vorb
