/*
 * Keeps a room's per-part edit grids for the finishing panel. FillRoomGrids loads them from a
 * floor's result rows, the cursor and entry functions edit them, and StoreRoomGrids writes them
 * back as result rows. A name cell holding kMarkRow closes a block of layer rows above it.
 * MarkContinuedGridRows records those blocks, and the kResumed run, as frames in st.Edit, and
 * every row shift rebuilds them because frames hold row indexes. A note's "⇔[...]" range resolves
 * to rows of the block above, and a formula entered later settles the pending marks in that range.
 * Master items and composite layers are filtered, picked, counted and registered in FinishResults
 * by grid group.
 */
#include "finishing/FiniPartGrids.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/Formula.h"
#include "common/FormulaEvaluate.h"
#include "common/UserIO.h"
#include "finishing/FiniResultRows.h"
#include "finishing/FiniRoomView.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// GridCell returns cells by reference, so an out-of-range probe needs an empty string that
// outlives every caller.
const std::string kEmpty;
// A name cell equal to this closes a block. Its layers are the rows above it, back to a title,
// another mark, an empty name or a row with a formula.
constexpr const char* kMarkRow = "↑";
constexpr const char* kTitleStart = "【";
constexpr const char* kBase = "基数量";
constexpr const char* kResumed = "Resumed";
constexpr const char* kAdjusted = "⇔";
// Written into the formula cell of a row filled from a master item. In notes it also prefixes a
// pending mark that SettlePending later applies or drops.
constexpr const char* kPickedMarker = "\r";
// Written into the formula cell of each row filled from a composite's layers. CommitPartGridEntry
// uses it to spread the first layer's formula to the rows below.
constexpr const char* kLayerMarker = "\x1d";
// The cursor and the formula fills stop at this row. kHeldRows is one more, the smallest size
// TrimGrid leaves.
constexpr int32_t kLastShownRow = kFiniGridRows - 1;
constexpr size_t kHeldRows = kFiniGridRows + 1;

// Layer and item fields of the masters.
constexpr size_t kUse = 4, kCode = 12, kKey = 16;
// Each text starts one past the end of the one before. For example, 121 + 100 + 1 = 222 and 323 +
// 20 + 1 = 344; the item fields follow the same rule from 16.
constexpr size_t kLayerName = 121, kLayerSpec = 222, kLayerUnit = 323, kLayerWork = 344;
constexpr size_t kItemName = 16, kItemSpec = 117, kItemUnit = 218, kItemWork = 239;

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// rfind starting at position 0 can only match at the head, so this tests a prefix without scanning
// the rest.
bool StartsWith(const std::string& s, const char* head) { return s.rfind(head, 0) == 0; }

// Only ASCII digits count, and at most nine of them, so the later stoi and stol calls stay within
// int32. An empty text is not a number.
bool IsNumber(const std::string& s) {
  return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A decimal text as a number; false when it is none.
bool ReadDecimal(const std::string& s, double& v) {
  // Only spaces are trimmed. A text made of nothing but spaces reads as no number.
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  if (a == std::string::npos) return false;
  const std::string t = s.substr(a, b - a + 1);
  // Refusing other characters keeps strtod from reading a prefix. "1e3" or "12m" fails here even
  // though strtod would read part of it.
  if (t.find_first_not_of("+-.0123456789") != std::string::npos) return false;
  char* end = nullptr;
  v = std::strtod(t.c_str(), &end);
  // The parse must consume every character. "1.2.3" passes the character test, but strtod stops at
  // the second point, so it is refused. A lone "-" leaves end at the start and is refused too.
  return end && *end == '\0' && std::isfinite(v);
}

// Any unreadable text gives 0, so callers cannot tell "0" from text that is not a number.
double QtyOf(const std::string& s) {
  double v = 0;
  return ReadDecimal(s, v) ? v : 0.0;
}

// Gives the caption named in the quantity error message; codes not listed give an empty caption.
const char* GridCaption(int32_t code) {
  switch (code) {
    case 101: return "床";
    case 201: return "天井";
    case 202: return "回縁";
    case 301: return "壁";
    case 302: return "柱";
    case 303: return "梁";
    case 304: return "二次壁";
    case 401: return "巾木(壁)";
    case 402: return "巾木(柱)";
    case 403: return "巾木(二次壁)";
    case 501: return "雑";
    case 502: return "柱出隅";
    case 503: return "柱入隅";
    case 504: return "梁出隅";
    default: return "";
  }
}

// Replaces only the first "%s"; other format specifiers are not handled. StoreRoomGrids chains two
// calls: the first output becomes the format for the second, so the caption and the cell text fill
// successive "%s" slots.
std::string Printf(const char* fmt, const std::string& a) {
  std::string out(fmt);
  const size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, a);
  return out;
}

// Scans from the bottom up. An all-empty grid gives -1, so StoreRoomGrids writes no rows for it.
int32_t LastRowWithText(const FiniPartGrid& g) {
  for (int32_t r = static_cast<int32_t>(g.Cells.size()) - 1; r >= 0; --r)
    for (const std::string& c : g.Cells[static_cast<size_t>(r)])
      if (!c.empty()) return r;
  return -1;
}

// Trailing empty rows past the held rows are let go.
void TrimGrid(FiniPartGrid& g) {
  // Only trailing all-empty rows beyond kHeldRows are dropped; the first row with any text stops
  // the trim. The grid is then padded back to kHeldRows.
  while (g.Cells.size() > kHeldRows) {
    const FiniGridRow& last = g.Cells.back();
    if (std::any_of(last.begin(), last.end(), [](const std::string& c) { return !c.empty(); })) break;
    g.Cells.pop_back();
  }
  if (g.Cells.size() < kHeldRows) g.Cells.resize(kHeldRows);
}

// The hundreds digit of the grid code, clamped to 0..9, indexes MasterLayers and MasterItems. For
// example, code 302 gives group 3.
int32_t Group(const FiniPanelState& st) { return std::clamp(st.GridCode / 100, 0, 9); }

std::vector<FiniMasterLayer>& LayersOf(FinishResults& m, const FiniPanelState& st) {
  return m.MasterLayers[static_cast<size_t>(Group(st))];
}
const std::vector<FiniMasterLayer>& LayersOf(const FinishResults& m, const FiniPanelState& st) {
  return m.MasterLayers[static_cast<size_t>(Group(st))];
}

// The order is name, specification, unit, work type. This matches the entries of e.Layers and the
// grid columns 0, 1, 5 and 6 they are written to.
std::array<std::string, 4> LayerTexts(const FiniMasterLayer& l) {
  return {l.Str(kLayerName, 100), l.Str(kLayerSpec, 100), l.Str(kLayerUnit, 20), l.Str(kLayerWork, 100)};
}

// One use-count text of the candidate list: count + 1 on four digits.
std::string UseText(int32_t use) {
  // Count 7 gives "0008". A count of five or more digits keeps only its last four: 12345 becomes
  // "12346" and then "2346".
  std::string s = std::to_string(static_cast<int64_t>(use) + 1);
  if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
  return s.substr(s.size() - 4);
}

// The pending marks of a layer's note ("\r" and the mark) made applied
// (apply) or dropped; the number of marks taking off and adding.
struct PendingMarks {
  int32_t Off = 0, On = 0;
};
// Every "\r" is removed. When it is followed by one of the three marks, that mark is counted ("＋"
// in On, the others in Off) and kept only when apply is true. For example, "ab\r⇔" gives "ab⇔"
// with Off 1 when applied, and "ab" when dropped. A "\r" before any other text just vanishes, and
// that text stays.
PendingMarks SettlePending(std::string& note, bool apply) {
  PendingMarks n;
  std::string out;
  for (size_t i = 0; i < note.size();) {
    if (note[i] != '\r') {
      out += note[i++];
      continue;
    }
    ++i;
    for (const char* mark : {"⇔", "⊿", "＋"}) {
      // compare at position i reads no further than the note's end, so a "\r" at the very end
      // matches no mark.
      if (note.compare(i, std::char_traits<char>::length(mark), mark) != 0) continue;
      (std::string(mark) == "＋" ? n.On : n.Off)++;
      if (apply) out += mark;
      i += std::char_traits<char>::length(mark);
      break;
    }
  }
  note = out;
  return n;
}

}  // namespace

// Gives the first grid with the code, or nullptr when there is none.
FiniPartGrid* FindPartGrid(FiniPanelState& st, int32_t code) {
  for (FiniPartGrid& g : st.Grids)
    if (g.Code == code) return &g;
  return nullptr;
}

// GridSub 1 to 4 is added to GridCode: GridCode 300 with GridSub 2 selects grid 302. Any other
// GridSub means no active grid, and every edit function that calls this then does nothing.
FiniPartGrid* ActivePartGrid(FiniPanelState& st) {
  if (st.GridSub < 1 || st.GridSub > 4) return nullptr;
  return FindPartGrid(st, st.GridCode + st.GridSub);
}

// Rows or columns out of range read as empty. This lets callers probe row -1 or rows past the end
// without checking bounds.
const std::string& GridCell(const FiniPartGrid& g, int32_t row, int32_t col) {
  if (row < 0 || static_cast<size_t>(row) >= g.Cells.size() || col < 0 || col >= kFiniGridCols) return kEmpty;
  return g.Cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

// Writing past the last row grows the grid with empty rows. The column is clamped into the grid's
// columns rather than refused.
std::string& GridCellRef(FiniPartGrid& g, int32_t row, int32_t col) {
  if (static_cast<size_t>(row) >= g.Cells.size()) g.Cells.resize(static_cast<size_t>(row) + 1);
  return g.Cells[static_cast<size_t>(row)][static_cast<size_t>(std::clamp(col, 0, kFiniGridCols - 1))];
}

// --- blocks ---

void MarkContinuedGridRows(FiniPanelState& st, int32_t code) {
  // Works from the bottom up. Each kMarkRow row found starts a walk upward until a title row,
  // which is included, or another mark, a row with a formula, or an empty name, each of which is
  // excluded. The frame [first, mark] is appended, and the next search starts above first. Frames
  // are appended, so callers clear the lists first.
  FiniPartGrid* gp = FindPartGrid(st, code);
  if (!gp) return;
  const FiniPartGrid& g = *gp;
  FiniGridEditing& e = st.Edit;
  int32_t search = static_cast<int32_t>(g.Cells.size()) - 1;
  // first never exceeds mark, so search falls each round; the block count only adds an upper
  // bound.
  for (int32_t blocks = 0; search >= 0 && blocks < 10000; ++blocks) {
    int32_t mark = search;
    while (mark >= 0 && GridCell(g, mark, 0) != kMarkRow) --mark;
    if (mark < 0) break;
    // When the walk reaches row 0 without a stop, the block starts at the top. For example, rows
    // "【外面】", "A", "B", "↑" give the frame {0, 3}, title row included.
    int32_t first = 0;
    for (int32_t r = mark - 1; r >= 0; --r) {
      const std::string &c0 = GridCell(g, r, 0), &c3 = GridCell(g, r, 3);
      if (StartsWith(c0, kTitleStart)) {
        first = r;
        break;
      }
      if (c0 == kMarkRow || !c3.empty() || c0.empty()) {
        first = r + 1;
        break;
      }
    }
    e.Continued.push_back({first, mark, code, kFiniCompositeFrame});
    search = first - 1;
  }
  // Only the first run of kResumed tags is framed. It ends at a row whose tag, name and formula
  // are all empty; other rows in between do not end it.
  int32_t first = -1, last = -1;
  for (int32_t r = 0; r < static_cast<int32_t>(g.Cells.size()); ++r) {
    const std::string& c7 = GridCell(g, r, 7);
    if (c7 == kResumed) {
      if (first < 0) first = r;
      last = r;
    } else if (first >= 0 && c7.empty() && GridCell(g, r, 0).empty() && GridCell(g, r, 3).empty()) {
      break;
    }
  }
  if (first >= 0) e.Resumed.push_back({first, last, code, kFiniResumedFrame});
}

void RebuildGridMarks(FiniPanelState& st) {
  // Frames hold row indexes, so after any row moves they are rebuilt for every code in
  // kFiniStoreOrder rather than adjusted.
  st.Edit.Continued.clear();
  st.Edit.Resumed.clear();
  for (int32_t code : kFiniStoreOrder) MarkContinuedGridRows(st, code);
}

std::vector<FiniGridFrame> GridFrames(const FiniPanelState& st, int32_t code) {
  // Continued frames come before Resumed ones, each list in its stored order.
  std::vector<FiniGridFrame> out;
  for (const auto* list : {&st.Edit.Continued, &st.Edit.Resumed})
    for (const FiniGridFrame& f : *list)
      if (f.Code == code) out.push_back(f);
  return out;
}

// --- cursor and rows ---

void MoveGridCol(FiniPanelState& st, int32_t d) {
  // Steps move the cursor only between columns 0 and 3. Columns 4 to 7 are reached by the entry
  // functions, not by this.
  FiniPartGrid* g = ActivePartGrid(st);
  if (!g) return;
  if (d < 0 && g->Col > 0) --g->Col;
  if (d > 0 && g->Col < 3) ++g->Col;
}

bool MoveGridRow(FiniPanelState& st, int32_t d) {
  FiniPartGrid* g = ActivePartGrid(st);
  // Returns false at the top row or the last shown row, where the cursor stays.
  if (!g || (d < 0 && g->Row <= 0) || (d > 0 && g->Row >= kLastShownRow)) return false;
  g->Row += d;
  return true;
}

void StepSubGrid(FiniPanelState& st, int32_t d) {
  if (!ActivePartGrid(st)) return;
  // The sub-grid changes only when the target grid exists. From 301, a step of +1 needs a grid
  // 302.
  if (FindPartGrid(st, st.GridCode + st.GridSub + d)) st.GridSub += d;
}

void GotoNextEmptyRow(FiniPanelState& st) {
  FiniPartGrid* g = ActivePartGrid(st);
  if (!g) return;
  // Finds the lowest shown row with a name and puts the cursor just below it. If that row is the
  // last shown row, or no shown row has a name, the cursor stays where it is.
  for (int32_t r = kLastShownRow; r >= 0; --r)
    if (!GridCell(*g, r, 0).empty()) {
      if (r < kLastShownRow) g->Row = r + 1;
      return;
    }
}

void ShiftGridRows(FiniPanelState& st, int32_t dir) {
  FiniPartGrid* g = ActivePartGrid(st);
  if (!g) return;
  // Trimming first guarantees at least kHeldRows rows, so the clamped cursor index below is a real
  // row.
  TrimGrid(*g);
  const auto at = g->Cells.begin() + std::clamp<int32_t>(g->Row, 0, static_cast<int32_t>(g->Cells.size()) - 1);
  if (dir > 0)
    g->Cells.insert(at, FiniGridRow{});
  else if (dir < 0)
    g->Cells.erase(at);
  // The second trim drops an empty row pushed past the held rows by an insert, and pads back a row
  // taken by an erase.
  TrimGrid(*g);
  RebuildGridMarks(st);
}

// --- fill and store-back ---

void FillRoomGrids(FiniPanelState& st, const std::vector<FiniResultRow>& floorRows, int32_t room) {
  // MarkContinuedGridRows only appends, so the frames of the previous room are cleared here first.
  st.Edit.Continued.clear();
  st.Edit.Resumed.clear();
  for (int32_t code : kFiniStoreOrder) {
    // Each code of kFiniStoreOrder must have a grid in st.Grids, because the lookup result is used
    // without a check.
    FiniPartGrid& g = *FindPartGrid(st, code);
    g.Cells.assign(kHeldRows, FiniGridRow{});
    g.Row = g.Col = 0;
    size_t i = 0;
    // Rows keep the order of floorRows, filtered by room and part. The columns are name,
    // specification, note, formula, quantity, unit, work type and tag.
    for (const FiniResultRow& r : floorRows) {
      if (r.Room() != room || r.Part() != code) continue;
      if (i >= g.Cells.size()) g.Cells.resize(i + 1);
      FiniGridRow& cells = g.Cells[i++];
      cells[0] = r.Str(row::kName, 100);
      cells[1] = r.Str(row::kSpec, 100);
      cells[2] = r.Str(row::kNote, 100);
      cells[3] = r.Str(row::kFormula, 200);
      const float q = row::Qty(r);
      // A quantity within 0.001 of zero leaves the cell empty, and StoreRoomGrids reads an empty
      // cell back as 0.
      if (std::fabs(q) > 0.001f) cells[4] = FormatUp2(q);
      cells[5] = r.Str(row::kUnit, 20);
      cells[6] = r.Str(row::kWork, 100);
      cells[7] = row::Tag(r);
    }
    MarkContinuedGridRows(st, code);
  }
}

bool StoreRoomGrids(const FiniPanelState& st, int32_t room, const std::string& roomName,
                    std::vector<FiniResultRow>& out) {
  // Rows are gathered locally and handed to out only at the end. A bad quantity therefore returns
  // false with out unchanged.
  std::vector<FiniResultRow> rows;
  for (int32_t code : kFiniStoreOrder) {
    // Unlike FindPartGrid, this loop keeps the last grid with the code.
    const FiniPartGrid* g = nullptr;
    for (const FiniPartGrid& k : st.Grids)
      if (k.Code == code) g = &k;
    if (!g) continue;
    const int32_t last = LastRowWithText(*g);
    // Rows up to and including the first whose note contains kBase get kind 1, and later rows get
    // 0. Notes "", "基数量", "" give kinds 1, 1, 0.
    int32_t before = 1;
    for (int32_t r = 0; r <= last; ++r) {
      const FiniGridRow& c = g->Cells[static_cast<size_t>(r)];
      FiniResultRow x;
      x.SetI32(row::kKind, before);
      x.SetStr(row::kRoomName, 100, roomName);
      x.SetRoom(room);
      x.SetI32(row::kPart, code);
      x.SetStr(row::kName, 100, c[0]);
      x.SetStr(row::kSpec, 100, c[1]);
      x.SetStr(row::kUnit, 20, c[5]);
      x.SetStr(row::kWork, 100, c[6]);
      x.SetStr(row::kNote, 100, c[2]);
      x.SetStr(row::kFormula, 200, c[3]);
      double q = 0;
      // An empty quantity stores 0. Any other text that is not a decimal stops the whole store
      // with a message that names the part's caption and the 1-based row.
      if (!c[4].empty() && !ReadDecimal(c[4], q)) {
        std::string msg = Printf(kGridQuantityError, GridCaption(code));
        const size_t at = msg.find("%d");
        msg.replace(at, 2, std::to_string(r + 1));
        ShowMessage(Printf(msg.c_str(), c[4]));
        return false;
      }
      x.SetF32(row::kQty, static_cast<float>(q));
      x.SetStr(row::kTag, row::kTagWrite, c[7]);
      x.SetI32(row::kCount, 1);
      rows.push_back(x);
      if (Has(c[2], kBase)) before = 0;
    }
  }
  out = std::move(rows);
  return true;
}

std::string RoomPartTotal(const std::vector<FiniResultRow>& floorRows, int32_t room, int32_t code,
                          std::string& label) {
  // The room's rows: the first of its index and the run that follows.
  size_t first = floorRows.size(), end = floorRows.size();
  // Only the room's first contiguous run of rows is searched; rows of the room after a gap are not
  // seen.
  for (size_t i = 0; i < floorRows.size(); ++i)
    if (floorRows[i].Room() == room) {
      first = i;
      while (i < floorRows.size() && floorRows[i].Room() == room) ++i;
      end = i;
      break;
    }
  // The quantity of the first kBase-noted row of the code at or after `from`, within the run. Note
  // matching here is exact, not by containment.
  auto baseAfter = [&](size_t from) -> std::optional<float> {
    for (size_t i = from; i < end; ++i)
      if (floorRows[i].Part() == code && row::Note(floorRows[i]) == kBase) return row::Qty(floorRows[i]);
    return std::nullopt;
  };
  // Takes the last row of the code named `title`, then the first kBase row from it onward.
  auto headed = [&](const std::string& title) -> std::optional<float> {
    std::optional<size_t> heading;
    for (size_t i = first; i < end; ++i)
      if (floorRows[i].Part() == code && row::Name(floorRows[i]) == title) heading = i;
    if (!heading) return std::nullopt;
    return baseAfter(*heading);
  };
  // A room with no rows totals "0.00".
  if (first == end) return "0.00";
  const int32_t part = code / 100;
  // Groups 1, 2 and 5 take the last kBase row of the code in the run.
  if (part == 1 || part == 2 || part == 5) {
    for (size_t i = end; i-- > first;)
      if (floorRows[i].Part() == code && row::Note(floorRows[i]) == kBase) return FormatUp2(row::Qty(floorRows[i]));
    return "0.00";
  }
  if (code == 301) {
    // For code 301, `label` is the side title passed in by the caller.
    const std::optional<float> v = headed(label);
    return v ? FormatUp2(*v) : "0.00";
  }
  // Both side titles are looked up and summed. `label` is left holding "【内面】".
  if (code == 302 || code == 303) {
    float sum = 0;
    for (const char* side : {"【外面】", "【内面】"}) {
      label = side;
      if (const std::optional<float> v = headed(label)) sum += *v;
    }
    return FormatUp2(sum);
  }
  if (code == 304) {
    // `label` holds a 0-based index as text; text that is not a number gives atoi's 0.
    const int32_t n = std::atoi(label.c_str());
    int32_t seen = 0;
    bool titled = false;
    for (size_t i = first; i < end; ++i) {
      // Once a titled row of the code has been seen, a row of another part ends the search. Titles
      // are therefore counted only within the code's first run.
      if (floorRows[i].Part() != code) {
        if (titled) return "0.00";
        continue;
      }
      if (!Has(row::Name(floorRows[i]), kTitleStart)) continue;
      titled = true;
      // Skips titles until the n-th one. That title's name is written back to `label` for the
      // caller.
      if (seen++ != n) continue;
      label = row::Name(floorRows[i]);
      const std::optional<float> v = baseAfter(i);
      return v ? FormatUp2(*v) : "0.00";
    }
  }
  return "0.00";
}

FiniRoomSummary RoomSummaryTexts(const std::vector<FiniResultRow>& floorRows, int32_t room) {
  FiniRoomSummary s;
  // The label is taken by value, so whatever title RoomPartTotal writes back is dropped for these
  // fixed slots.
  auto total = [&](int32_t code, std::string label) { return RoomPartTotal(floorRows, room, code, label); };
  s.Values[1] = total(101, "");
  s.Values[2] = total(301, "【外面】");
  s.Values[3] = total(301, "【内面】");
  s.Values[4] = total(302, "");
  s.Values[5] = total(303, "");
  s.Values[6] = total(201, "");
  // Up to four secondary-wall blocks fill slots 7 to 10 with their titles. The first that totals
  // under 0.01 ends the list, so later blocks are not shown.
  for (int32_t n = 0; n < 4; ++n) {
    std::string label = std::to_string(n);
    const std::string v = RoomPartTotal(floorRows, room, 304, label);
    if (QtyOf(v) < 0.01) break;
    s.Titles[static_cast<size_t>(7 + n)] = label;
    s.Values[static_cast<size_t>(7 + n)] = v;
  }
  s.Values[19] = total(502, "");
  s.Values[20] = total(504, "");
  s.Values[21] = total(202, "");
  return s;
}

void AddRoomWallLengths(const PlanFloor& f, int32_t room, FiniRoomSummary& s) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  // A room outside the room list leaves the summary unchanged.
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  const FiniRoomView v(f, room);
  // The name of the wall behind an outline line: the plan object's for a
  // room traced on the plan, the line's own for an individual room.
  auto wallName = [&](const CpxRoomLine& l) {
    if (v.Room.Kind != 0) return l.WallName;
    return l.Back >= 0 && static_cast<size_t>(l.Back) < f.PlanObjects.size()
               ? f.PlanObjects[static_cast<size_t>(l.Back)].Name
               : std::string();
  };
  // Sums the lengths of the kind-5 outline lines whose wall name passes `takes`.
  auto wallRun = [&](auto&& takes) {
    double sum = 0;
    for (int32_t k = 0; k < v.LineCount(); ++k)
      if (v.Line(k).Kind == 5 && takes(wallName(v.Line(k)))) sum += v.LineLength(k);
    return sum;
  };
  // Walls whose name has no "*" are summed. Slot 13 then gets this sum less the outer faces.
  const double rc = wallRun([](const std::string& name) { return !Has(name, "*"); });
  int32_t first = 0, end = 0;
  const std::vector<CpxRoomLine> faces = FiniRoomView::WallFaces(f, v.Room, first, end);
  double outer = 0;
  // Only kind-5 faces marked OuterFace within [first, end) add their lengths to slot 12.
  for (int32_t k = first; k < end; ++k) {
    const CpxRoomLine& l = faces[static_cast<size_t>(k)];
    if (l.Kind == 5 && l.OuterFace) outer += std::hypot(l.X2 - l.X1, l.Y2 - l.Y1);
  }
  s.Values[12] = FormatUp2(static_cast<float>(outer));
  s.Values[13] = FormatUp2(static_cast<float>(rc - outer));
  // The secondary-wall kind of a block title: "【kind】…" gives "kind".
  for (size_t i = 0; i < 4; ++i) {
    const std::string& title = s.Titles[7 + i];
    // Stops at the first empty title, matching how RoomSummaryTexts fills slots 7 to 10 without
    // gaps.
    if (title.empty()) break;
    std::string kind = StartsWith(title, kTitleStart) ? title.substr(std::string(kTitleStart).size()) : title;
    // "【ab】cd" gives "ab". Without a closing bracket the whole rest is kept.
    kind = kind.substr(0, kind.find("】"));
    s.Titles[14 + i] = title;
    // Slots 14 to 17 sum the wall lines whose name contains the kind. An empty kind is contained
    // in every name.
    s.Values[14 + i] = FormatUp2(static_cast<float>(wallRun([&kind](const std::string& name) { return Has(name, kind.c_str()); })));
  }
}

// --- ranges and adjustment ---

std::optional<std::string> ParseAdjustRange(const std::string& text) {
  // An empty entry gives an empty range, which is accepted and clears the note. nullopt means a
  // syntax error. For example, "3" gives "⇔[3]", "-2" gives "⇔[T-2]", "2-" gives "⇔[2-B]", and
  // "2-5" gives "⇔[2-5]".
  if (text.empty()) return std::string();
  if (text == "a" || text == "A") return std::string("⇔[A]");
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (IsNumber(text)) return "⇔[" + text + "]";
    return std::nullopt;
  }
  const std::string left = text.substr(0, dash), right = text.substr(dash + 1);
  if (left.empty() && IsNumber(right)) return "⇔[T-" + right + "]";
  if (right.empty() && IsNumber(left)) return "⇔[" + left + "-B]";
  // A pair is accepted only when its right end is strictly greater: "5-2" and "2-2" are refused.
  if (IsNumber(left) && IsNumber(right) && std::stol(right) > std::stol(left))
    return "⇔[" + left + "-" + right + "]";
  return std::nullopt;
}

// The range is read between the note's first "[" and first "]". A note without one returns the
// default result, with nothing shown.
FiniAdjustRange ResolveAdjustRange(FiniPartGrid& g, int32_t row) {
  FiniAdjustRange out;
  std::string& note = GridCellRef(g, row, 2);
  const size_t open = note.find('['), close = note.find(']');
  const std::string range =
      open != std::string::npos && close != std::string::npos && close > open ? note.substr(open + 1, close - open - 1) : "";
  if (range.empty()) return out;
  auto refuse = [&out] {
    ShowMessage(kRangeOutMessage);
    out.Result = FiniAdjustRange::Refused;
    return out;
  };
  // The block is the one closed by the nearest kMarkRow above the row. Its layers end just above
  // the mark.
  int32_t mark = row - 1;
  while (mark >= 0 && GridCell(g, mark, 0) != kMarkRow) --mark;
  // A range with no block above it has no layers to take.
  if (mark < 0) return refuse();
  const int32_t last = mark - 1;
  std::string title = "NonTitle";
  int32_t first = 0;
  for (int32_t r = last; r >= 0; --r) {
    const std::string &c0 = GridCell(g, r, 0), &c3 = GridCell(g, r, 3);
    const bool titled = StartsWith(c0, kTitleStart);
    // The walk stops at a title, a mark, a row with a formula, or a row empty in both name and
    // formula, and the block starts just below it. Unlike MarkContinuedGridRows, the title row is
    // never a layer here.
    if (titled || c0 == kMarkRow || (c0.empty() && c3.empty()) || !c3.empty()) {
      if (titled) title = c0;
      first = r + 1;
      break;
    }
  }
  // Counts the marks above the block, so the key tells apart blocks under the same title. For
  // example, rows "【外面】", "A", "B", "↑" and a note "⇔[T-1]" on row 4 give first 1, last 2, range
  // rows 1..1 and key "【外面】_0".
  int32_t ordinal = 0;
  for (int32_t r = 0; r <= first; ++r)
    if (GridCell(g, r, 0) == kMarkRow) ++ordinal;
  const int32_t layers = last - first + 1;
  auto number = [](const std::string& s) { return IsNumber(s) ? std::stoi(s) : -1; };
  int32_t a = 0, b = -1;
  const size_t dash = range.find('-');
  if (range == "A") {
    a = first, b = last;
  } else if (StartsWith(range, "T-")) {
    const int32_t m = number(range.substr(2));
    if (m < 0) return refuse();
    a = first, b = first + m - 1;
    // A top run longer than the block is clipped, and the note is rewritten to cover the whole
    // block.
    if (b > last) {
      note = "⇔[A]";
      b = last;
    }
  } else if (dash != std::string::npos && range.substr(dash + 1) == "B") {
    const int32_t n = number(range.substr(0, dash));
    if (n < 1 || n > layers) return refuse();
    a = first + n - 1, b = last;
  } else if (dash != std::string::npos) {
    const int32_t n = number(range.substr(0, dash)), m = number(range.substr(dash + 1));
    if (n < 1 || n > layers || m < 0) return refuse();
    a = first + n - 1, b = first + m - 1;
    // An end past the block is clipped to the last layer, and the note is rewritten as running to
    // the bottom.
    if (b > last) {
      note = "⇔[" + range.substr(0, dash) + "-B]";
      b = last;
    }
  } else {
    const int32_t n = number(range);
    if (n < 1 || n > layers) return refuse();
    a = b = first + n - 1;
  }
  // An end before the start, such as "T-0", is refused.
  if (a > b) return refuse();
  out.Result = FiniAdjustRange::Ok;
  out.First = a;
  out.Last = b;
  out.Key = title + "_" + std::to_string(ordinal);
  return out;
}

namespace {

// The material picked in the candidate list: its use count raised and its
// four texts taken from its record.
void ApplyMasterSelection(FiniPanelState& st, FinishResults& masters) {
  FiniGridEditing& e = st.Edit;
  // The caller checks that Candidate is in range. An item index outside the group leaves the
  // picked texts as they were.
  std::vector<FiniMasterItem>& items = masters.MasterItems[static_cast<size_t>(Group(st))];
  const int32_t k = e.Candidates[static_cast<size_t>(e.Candidate)];
  if (k < 0 || static_cast<size_t>(k) >= items.size()) return;
  FiniMasterItem& item = items[static_cast<size_t>(k)];
  // Raising the use count changes the number UseText puts in front of later candidate lines.
  item.SetI32(kUse, item.I32(kUse) + 1);
  e.PickedName = item.Str(kItemName, 100);
  e.PickedSpec = item.Str(kItemSpec, 100);
  e.PickedUnit = item.Str(kItemUnit, 20);
  e.PickedWorkType = item.Str(kItemWork, 100);
}

void BumpLayerUseCount(FiniPanelState& st, FinishResults& masters) {
  const FiniGridEditing& e = st.Edit;
  // Every record in the first consecutive run with the key is counted, the heading record
  // included. The first record after the run ends the loop.
  const int32_t key = e.CompositeKeys[static_cast<size_t>(st.MaterialLayerCursor)];
  bool matched = false;
  for (FiniMasterLayer& l : LayersOf(masters, st)) {
    if (l.I32(kKey) != key) {
      if (matched) break;
      continue;
    }
    matched = true;
    l.SetI32(kUse, l.I32(kUse) + 1);
  }
}

// The formula's value; nullopt (and the message) when it cannot be read.
std::optional<double> Evaluate(const std::string& text) {
  // A throw from SetText, a flagged error, or a non-finite value each show the formula error and
  // give nullopt.
  TFormula f;
  try {
    f.SetText(text);
  } catch (const TEEvaluateError&) {
    ShowMessage(Printf(kGridFormulaError, text));
    return std::nullopt;
  }
  if (f.HasError() || !std::isfinite(f.Value())) {
    ShowMessage(Printf(kGridFormulaError, text));
    return std::nullopt;
  }
  return f.Value();
}

}  // namespace

bool CommitPartGridEntry(FiniPanelState& st, FinishResults& masters, const std::string& text) {
  FiniPartGrid* gp = ActivePartGrid(st);
  // With no active grid the entry counts as accepted and nothing changes.
  if (!gp) return true;
  FiniPartGrid& g = *gp;
  FiniGridEditing& e = st.Edit;
  const int32_t row = g.Row;
  int32_t col = g.Col;
  // In columns 0 and 1 a pick takes precedence over typed text: a master item first, then a
  // composite's layers. After either, the cursor moves to the note column.
  if (col <= 1) {
    if (e.Candidate >= 0 && static_cast<size_t>(e.Candidate) < e.Candidates.size()) {
      ApplyMasterSelection(st, masters);
      GridCellRef(g, row, 0) = e.PickedName;
      GridCellRef(g, row, 1) = e.PickedSpec;
      GridCellRef(g, row, 5) = e.PickedUnit;
      GridCellRef(g, row, 6) = e.PickedWorkType;
      GridCellRef(g, row, 3) = kPickedMarker;
      col = 1;
    } else if (st.MaterialLayerCursor >= 0 && static_cast<size_t>(st.MaterialLayerCursor) < e.CompositeKeys.size() &&
               !e.Layers.empty()) {
      BumpLayerUseCount(st, masters);
      for (size_t i = 0; i < e.Layers.size(); ++i) {
        // The layers go on consecutive rows from the cursor down and overwrite whatever those rows
        // held.
        const int32_t r = row + static_cast<int32_t>(i);
        const std::array<std::string, 4>& l = e.Layers[i];
        GridCellRef(g, r, 0) = l[0];
        GridCellRef(g, r, 1) = l[1];
        GridCellRef(g, r, 5) = l[2];
        GridCellRef(g, r, 6) = l[3];
        GridCellRef(g, r, 3) = kLayerMarker;
      }
      col = 1;
    } else if (col == 0 && text.empty() && e.RegisterMasters) {
      const std::string& above = GridCell(g, row - 1, 0);
      // An empty name entry under a named, unmarked row registers the rows above as a composite
      // and closes them with a mark. The cursor then moves to the row below.
      if (row > 0 && !above.empty() && above != kMarkRow) {
        RegisterCompositeFromRows(st, masters);
        GridCellRef(g, row, 0) = kMarkRow;
        g.Row = row + 1;
      }
    } else {
      GridCellRef(g, row, col) = text;
    }
  } else if (col == 2) {
    // The normalised range replaces the note. A non-empty range puts a pending "⇔" on each row it
    // covers.
    const std::optional<std::string> range = ParseAdjustRange(text);
    if (!range) {
      ShowMessage(kRangeSyntaxMessage);
      return false;
    }
    GridCellRef(g, row, 2) = *range;
    if (!range->empty()) {
      const FiniAdjustRange t = ResolveAdjustRange(g, row);
      // A refused range returns false, and the normalised note stays in the cell.
      if (t.Result == FiniAdjustRange::Refused) return false;
      for (int32_t r = t.First; r <= t.Last; ++r) GridCellRef(g, r, 2) += std::string(kPickedMarker) + kAdjusted;
    }
  } else if (col == 3) {
    const std::string old = GridCell(g, row, 3);
    const std::optional<double> value = Evaluate(text);
    // A formula that fails to evaluate returns false with the row unchanged.
    if (!value) return false;
    GridCellRef(g, row, 3) = text;
    GridCellRef(g, row, 4) = FormatUp2(static_cast<float>(*value));
    const FiniAdjustRange t = ResolveAdjustRange(g, row);
    if (t.Result == FiniAdjustRange::Refused) return false;
    const std::string key = t.Result == FiniAdjustRange::Ok ? t.Key : "noadj_";
    // From the range's first row down to a note containing kBase, each pending mark is applied
    // once. "＋" adds the amount and "⇔" or "⊿" subtracts it: with amount 2.5, a quantity of 10.00
    // under "\r⇔" becomes 7.50 with the note "⇔".
    if (t.Result == FiniAdjustRange::Ok) {
      // The pending marks of the block are applied, each once.
      const double amount = QtyOf(GridCell(g, row, 4));
      for (int32_t r = t.First; r <= kLastShownRow; ++r) {
        std::string& note = GridCellRef(g, r, 2);
        if (Has(note, kBase)) break;
        if (!Has(note, kPickedMarker)) continue;
        const PendingMarks n = SettlePending(note, true);
        const double v = QtyOf(GridCell(g, r, 4)) + (n.On - n.Off) * amount;
        GridCellRef(g, r, 4) = FormatUp2(static_cast<float>(v));
      }
    }
    // A named row that was not filled from a master item gets the key as its tag. A plain row then
    // goes on to the unit column; a row filled from an item skips to the next row.
    if (!GridCell(g, row, 0).empty() && !Has(old, kPickedMarker)) {
      GridCellRef(g, row, 7) = key;
      if (!Has(old, kLayerMarker)) {
        col = 4;
      } else {
        // The first layer of an inserted composite: its formula goes to
        // the layers below it.
        int32_t r = row + 1;
        for (; r <= kLastShownRow && Has(GridCell(g, r, 3), kLayerMarker); ++r) {
          for (int32_t k : {2, 3, 4}) GridCellRef(g, r, k) = GridCell(g, row, k);
          GridCellRef(g, r, 7) = "〃" + key;
        }
        // The cursor lands on the last layer filled, so the common end below steps past the
        // composite.
        g.Row = r - 1;
        col = 6;
      }
    } else {
      GridCellRef(g, row, 7) = key;
      col = 6;
    }
  }
  // The common end: the next cell (the next row's name after column 5).
  if (col >= 6) {
    if (g.Row < kLastShownRow) ++g.Row;
    g.Col = 0;
  } else {
    g.Col = col + 1;
  }
  // A pick is taken once.
  e.Candidate = -1;
  st.MaterialLayerCursor = -1;
  return true;
}

// Uses the same pick precedence as CommitPartGridEntry but returns the texts instead of writing
// them. With no pick it returns an empty list.
std::vector<std::array<std::string, 4>> TakeMasterPick(FiniPanelState& st, FinishResults& masters) {
  FiniGridEditing& e = st.Edit;
  std::vector<std::array<std::string, 4>> out;
  if (e.Candidate >= 0 && static_cast<size_t>(e.Candidate) < e.Candidates.size()) {
    ApplyMasterSelection(st, masters);
    out.push_back({e.PickedName, e.PickedSpec, e.PickedUnit, e.PickedWorkType});
  } else if (st.MaterialLayerCursor >= 0 && static_cast<size_t>(st.MaterialLayerCursor) < e.CompositeKeys.size() &&
             !e.Layers.empty()) {
    BumpLayerUseCount(st, masters);
    out = e.Layers;
  }
  e.Candidate = -1;
  st.MaterialLayerCursor = -1;
  return out;
}

void UndoRowAdjustment(FiniPanelState& st) {
  FiniPartGrid* gp = ActivePartGrid(st);
  if (!gp) return;
  FiniPartGrid& g = *gp;
  const int32_t row = g.Row;
  // The row's tag in column 7 decides whether the adjustment was applied. Only keys from
  // ResolveAdjustRange count, which start with a title or hold "NonTitle"; "noadj_" does not.
  const std::string key = GridCell(g, row, 7);
  const FiniAdjustRange t = ResolveAdjustRange(g, row);
  if (t.Result != FiniAdjustRange::Ok) return;
  const bool applied = StartsWith(key, kTitleStart) || Has(key, "NonTitle");
  const double amount = QtyOf(GridCell(g, row, 4));
  // In each row of the range the last applied "⇔" is removed and the amount added back. With
  // amount 2.5, a quantity of 7.50 returns to 10.00.
  for (int32_t r = t.First; r <= t.Last; ++r) {
    std::string& note = GridCellRef(g, r, 2);
    // Marks still pending took nothing off: they are dropped.
    SettlePending(note, false);
    const size_t at = note.rfind(kAdjusted);
    if (!applied || at == std::string::npos) continue;
    note.erase(at, std::char_traits<char>::length(kAdjusted));
    GridCellRef(g, r, 4) = FormatUp2(static_cast<float>(QtyOf(GridCell(g, r, 4)) + amount));
  }
}

// --- masters ---

std::vector<std::string> FilterMasterByEdit(FiniPanelState& st, FinishResults& masters, const std::string& text) {
  FiniGridEditing& e = st.Edit;
  const FiniPartGrid* g = ActivePartGrid(st);
  // Candidates exist only while typing in the name column of an active grid. Anywhere else, every
  // pick is cleared.
  if (!g || g->Col >= 1) {
    st.MaterialLayerCursor = -1;
    e.Candidates.clear();
    e.Candidate = -1;
    return {};
  }
  const std::vector<FiniMasterItem>& items = masters.MasterItems[static_cast<size_t>(Group(st))];
  // The lists are rebuilt only on the first call or when the text changes; otherwise the earlier
  // picks are kept. Empty text leaves both lists empty.
  if (!e.Filtered || text != e.LastFilterText) {
    e.Filtered = true;
    e.LastFilterText = text;
    e.Candidates.clear();
    e.CompositeKeys.clear();
    e.Layers.clear();
    if (!text.empty()) {
      for (size_t i = 0; i < items.size(); ++i)
        if (Has(items[i].Str(kItemName, 100), text.c_str())) e.Candidates.push_back(static_cast<int32_t>(i));
      bool any = false;
      int32_t lastKey = 0;
      for (const FiniMasterLayer& l : LayersOf(masters, st)) {
        const int32_t key = l.I32(kKey);
        // A layer with the same key as the previously listed one is skipped, so a composite is
        // listed once even when several of its layers match.
        if ((any && key == lastKey) || !Has(l.Str(kLayerName, 100), text.c_str())) continue;
        e.CompositeKeys.push_back(key);
        lastKey = key;
        any = true;
      }
    }
    e.Candidate = -1;
    st.MaterialLayerCursor = -1;
  }
  std::vector<std::string> lines;
  // Each line is the padded use count, ">", then name, specification, unit and work type joined by
  // "_".
  for (int32_t k : e.Candidates) {
    const FiniMasterItem& it = items[static_cast<size_t>(k)];
    lines.push_back(UseText(it.I32(kUse)) + ">" + it.Str(kItemName, 100) + "_" + it.Str(kItemSpec, 100) + "_" +
                    it.Str(kItemUnit, 20) + "_" + it.Str(kItemWork, 100));
  }
  return lines;
}

bool ShowMaterialLayers(FiniPanelState& st, const FinishResults& masters) {
  FiniGridEditing& e = st.Edit;
  e.Layers.clear();
  if (e.CompositeKeys.empty()) {
    st.MaterialLayerCursor = -1;
    return false;
  }
  // The cursor is clamped into the key list, so an out-of-range cursor shows the first or last
  // composite.
  st.MaterialLayerCursor = std::clamp<int32_t>(st.MaterialLayerCursor, 0, static_cast<int32_t>(e.CompositeKeys.size()) - 1);
  const int32_t key = e.CompositeKeys[static_cast<size_t>(st.MaterialLayerCursor)];
  for (const FiniMasterLayer& l : LayersOf(masters, st)) {
    const bool ours = l.I32(kKey) == key;
    // Collects the named layers with the key. The first record after them that has another key or
    // an empty name, such as the next heading, ends the list.
    if (!e.Layers.empty() && (!ours || l.Str(kLayerName, 100).empty())) break;
    if (ours && !l.Str(kLayerName, 100).empty()) e.Layers.push_back(LayerTexts(l));
  }
  return !e.Layers.empty();
}

// Heading records, which have an empty name, put their key in columns 0 and 5 of the current row
// and are counted. Each layer fills columns 1 to 4 and then starts a new row, so the first layer
// shares its heading's row. The final empty row is removed.
std::vector<std::array<std::string, 6>> CompositeGridRows(FiniPanelState& st, const FinishResults& masters) {
  std::vector<std::array<std::string, 6>> rows(1);
  st.Edit.CompositeCount = 0;
  for (const FiniMasterLayer& l : LayersOf(masters, st)) {
    const std::array<std::string, 4> t = LayerTexts(l);
    if (t[0].empty()) {
      rows.back()[0] = std::to_string(l.I32(kKey));
      rows.back()[5] = std::to_string(l.I32(kKey));
      ++st.Edit.CompositeCount;
      continue;
    }
    std::copy(t.begin(), t.end(), rows.back().begin() + 1);
    rows.emplace_back();
  }
  rows.pop_back();
  return rows;
}

void PutGridCellText(FiniPanelState& st, const std::string& text) {
  FiniPartGrid* g = ActivePartGrid(st);
  if (!g) return;
  GridCellRef(*g, g->Row, g->Col) = text;
  // Only columns 5 and 6 advance the cursor. Column 6 goes on to the next row's name unless the
  // cursor is on the last shown row.
  if (g->Col == 5) {
    g->Col = 6;
  } else if (g->Col == 6) {
    g->Col = 0;
    if (g->Row < kLastShownRow) ++g->Row;
  }
}

namespace {

// The four picked texts taken from a row of the grid (name, specification,
// unit, work type).
void PickRowTexts(FiniGridEditing& e, const FiniPartGrid& g, int32_t row) {
  e.PickedName = GridCell(g, row, 0);
  e.PickedSpec = GridCell(g, row, 1);
  e.PickedUnit = GridCell(g, row, 5);
  e.PickedWorkType = GridCell(g, row, 6);
}

// A master record of the grid code holding the four picked texts at the
// record's name, specification, unit and work-type fields.
template <class Rec>
Rec PickedRecord(const FiniGridEditing& e, int32_t code, const std::array<size_t, 4>& at) {
  // Starts from a default record, so fields other than the code and the four texts keep their
  // defaults, the use count included.
  Rec r;
  r.SetI32(kCode, code);
  r.SetStr(at[0], 100, e.PickedName);
  r.SetStr(at[1], 100, e.PickedSpec);
  r.SetStr(at[2], 20, e.PickedUnit);
  r.SetStr(at[3], 100, e.PickedWorkType);
  return r;
}

// Both tables follow PickedRecord's order: name, specification, unit, work type.
constexpr std::array<size_t, 4> kItemTexts{kItemName, kItemSpec, kItemUnit, kItemWork};
constexpr std::array<size_t, 4> kLayerTexts{kLayerName, kLayerSpec, kLayerUnit, kLayerWork};

}  // namespace

void RegisterRowAsMaster(FiniPanelState& st, FinishResults& masters, const std::string& workType) {
  FiniPartGrid* g = ActivePartGrid(st);
  if (!g) return;
  FiniGridEditing& e = st.Edit;
  PickRowTexts(e, *g, g->Row);
  // The row's own work-type cell is replaced by the argument.
  e.PickedWorkType = workType;
  std::vector<FiniMasterItem>& items = masters.MasterItems[static_cast<size_t>(Group(st))];
  const FiniMasterItem made = PickedRecord<FiniMasterItem>(e, g->Code, kItemTexts);
  auto texts = [](const FiniMasterItem& i) {
    return std::array<std::string, 4>{i.Str(kItemName, 100), i.Str(kItemSpec, 100), i.Str(kItemUnit, 20),
                                      i.Str(kItemWork, 100)};
  };
  // An item of the same code with the same four texts is not added again.
  for (const FiniMasterItem& i : items)
    if (i.I32(kCode) == g->Code && texts(i) == texts(made)) return;
  items.push_back(made);
}

void RegisterCompositeFromRows(FiniPanelState& st, FinishResults& masters) {
  FiniPartGrid* g = ActivePartGrid(st);
  if (!g) return;
  FiniGridEditing& e = st.Edit;
  // The composite is the run of named rows just above the cursor row, back to an empty name or row
  // 0. The cursor row itself is not part of it.
  int32_t first = g->Row;
  while (first > 0 && !GridCell(*g, first - 1, 0).empty()) --first;
  std::vector<FiniMasterLayer> pending;
  for (int32_t r = first; r < g->Row; ++r) {
    PickRowTexts(e, *g, r);
    pending.push_back(PickedRecord<FiniMasterLayer>(e, g->Code, kLayerTexts));
  }
  if (pending.empty()) return;
  std::vector<FiniMasterLayer>& list = LayersOf(masters, st);
  // An equal composite: the same texts layer by layer.
  for (size_t i = 0; i < list.size(); ++i) {
    // Each heading (empty name) followed by exactly as many named layers with equal texts counts
    // as the same composite, and nothing is added.
    if (!LayerTexts(list[i])[0].empty()) continue;
    size_t n = 0;
    while (i + 1 + n < list.size() && !LayerTexts(list[i + 1 + n])[0].empty()) ++n;
    if (n != pending.size()) continue;
    bool same = true;
    for (size_t k = 0; k < n && same; ++k) same = LayerTexts(list[i + 1 + k]) == LayerTexts(pending[k]);
    if (same) return;
  }
  // The new key stands above every key of the group, the master's own too.
  int32_t key = static_cast<int32_t>(list.size());
  // With 5 records whose keys run 0 to 3, the key is max(5, 4) = 5. A heading record with the code
  // and key comes first, then each layer with that key.
  for (const FiniMasterLayer& l : list) key = std::max(key, l.I32(kKey) + 1);
  FiniMasterLayer heading;
  heading.SetI32(kCode, g->Code);
  heading.SetI32(kKey, key);
  list.push_back(heading);
  for (FiniMasterLayer& l : pending) {
    l.SetI32(kKey, key);
    list.push_back(l);
  }
}

}  // namespace vorb
