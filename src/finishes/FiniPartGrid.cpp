/*
 * Lays out the material rows of one part as a sectioned grid, writes the grid back and runs checks
 * over the stored rows. A row's part group is its code divided by 100 and its sub-part is the
 * remainder, so FillEditGrid and CommitEditGrid turn codes into sections and back. Every reader
 * and writer uses the same field offsets: 120 name, 221 specification, 322 unit, 343 work type.
 * The layer helpers and TerminateMaterialRuns treat a name of exactly "↑" as the end of a run.
 * OverviewBoard and MarkRoomChanged read rows across all parts or compare them with the tab's
 * list.
 */
#include "finishes/FiniPartGrid.h"

#include <algorithm>

namespace vorb {

namespace {

// Page index to part group. PageOfPartGroup searches this table backwards, so group 4 gives page 1
// and an unlisted group gives -1.
constexpr int kGroupOfPage[kPartPages] = {1, 4, 3, 2, 5};
// Up to four section headers per page, with nullptr marking unused slots. A header's slot index
// plus one is its sub-part, so "【2次壁】" on page 1 is sub-part 3.
const char* const kHeaders[kPartPages][4] = {
    {"【床】", nullptr, nullptr, nullptr},
    {"【RC壁】", "【RC柱】", "【2次壁】", nullptr},
    {"【RC壁・柱・梁】", "【2次壁】", nullptr, nullptr},
    {"【天井】", "【廻縁】", nullptr, nullptr},
    {"【雑】", "【柱・壁出隅】", "【柱・壁入隅】", "【梁出隅】"},
};
const char* const kFittingHeaders[3] = {"【建具種仕訳項目名称】", "【建具周り長さ系材料】", "【建具面積系材料】"};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// For example, code 302 is group 3; the remainder 2 is the sub-part.
int Group(const ScheduleMaterialRec& r) { return r.Code() / 100; }

bool SameBytes(const ScheduleMaterialRec& a, const ScheduleMaterialRec& b, size_t off, size_t cap) {
  return a.StrBytes(off, cap) == b.StrBytes(off, cap);
}

}  // namespace

// A page outside 0..4 falls back to group 1 rather than failing.
int PartGroupOfPage(int page) { return page >= 0 && page < kPartPages ? kGroupOfPage[page] : 1; }

int PageOfPartGroup(int group) {
  for (int p = 0; p < kPartPages; ++p)
    if (kGroupOfPage[p] == group) return p;
  return -1;
}

bool IsHeaderRow(const std::string& name) { return StartsWith(name, "【"); }
bool IsLayerEnd(const std::string& name) { return name == "↑"; }
bool IsSmallPartName(const std::string& name) { return StartsWith(name, "*") || StartsWith(name, "＊"); }

std::vector<std::string> SectionHeaders(int page, bool fittingsTab) {
  if (page < 0 || page >= kPartPages) return {};
  // On the fittings tab, pages 0 to 2 have one header each and pages 3 and 4 have none, so
  // FillEditGrid builds one section with an empty head row.
  if (fittingsTab) return page < 3 ? std::vector<std::string>{kFittingHeaders[page]} : std::vector<std::string>{};
  std::vector<std::string> out;
  for (const char* h : kHeaders[page])
    if (h) out.push_back(h);
  return out;
}

int SubPartOfHeader(int page, bool fittingsTab, const std::string& header) {
  // Page 0 maps any text to sub-part 1, even a text that is not a header. So do fittings pages 1
  // and 2.
  if (page == 0) return 1;
  if (fittingsTab && (page == 1 || page == 2)) return 1;
  if (page < 0 || page >= kPartPages) return 0;
  for (int s = 0; s < 4; ++s)
    if (kHeaders[page][s] && header == kHeaders[page][s]) return s + 1;
  return 0;
}

EditGrid FillEditGrid(const std::vector<ScheduleMaterialRec>& rows, int page, bool fittingsTab) {
  const int g = PartGroupOfPage(page);
  const auto headers = SectionHeaders(page, fittingsTab);
  // At least one section, so a page without headers still shows its rows.
  const int m = std::max<int>(1, static_cast<int>(headers.size()));
  // The part's rows by section, in their stored order.
  std::vector<std::vector<const ScheduleMaterialRec*>> sections(static_cast<size_t>(m));
  bool seen = false;
  // Only the first contiguous block of the group is read. Once a foreign row follows group rows,
  // reading stops.
  for (const auto& r : rows) {
    if (Group(r) != g) {
      if (seen) break;
      continue;
    }
    seen = true;
    // Codes outside the page's sections are clamped into range. With g=3 and two sections, code
    // 305 goes to section 2 and code 300 goes to section 1.
    int s = std::clamp(r.Code() - g * 100, 1, m);
    sections[static_cast<size_t>(s - 1)].push_back(&r);
  }
  EditGrid grid;
  for (int s = 0; s < m; ++s) {
    EditRow head{};
    if (s < static_cast<int>(headers.size())) head[1] = headers[static_cast<size_t>(s)];
    grid.push_back(head);
    for (const auto* r : sections[static_cast<size_t>(s)])
      grid.push_back({"", r->Str(120, 100), r->Str(221, 100), r->Str(322, 20), r->Str(343, 100)});
    for (int i = 0; i < kSpareSectionRows; ++i) grid.push_back(EditRow{});
  }
  return grid;
}

ScheduleMaterialRec GridMaterialRow(int code, const EditRow& cells) {
  ScheduleMaterialRec r;
  r.SetI32(116, code);
  r.SetStr(120, 100, cells[1]);
  r.SetStr(221, 100, cells[2]);
  r.SetStr(322, 20, cells[3]);
  r.SetStr(343, 100, cells[4]);
  r.SetI32(444, 1);
  return r;
}

void CommitEditGrid(const EditGrid& grid, int page, bool fittingsTab, std::vector<ScheduleMaterialRec>& rows) {
  const int g = PartGroupOfPage(page);
  std::vector<ScheduleMaterialRec> held;
  int sub = 0;
  for (const auto& cells : grid) {
    // An unknown header keeps the previous sub-part. Rows before any header get sub-part 1 through
    // the max below. On page 1, a row under "【RC柱】" is written with code 402.
    if (IsHeaderRow(cells[1])) {
      if (int s = SubPartOfHeader(page, fittingsTab, cells[1])) sub = s;
      continue;
    }
    if (cells[1].empty()) continue;
    held.push_back(GridMaterialRow(g * 100 + std::max(sub, 1), cells));
  }
  std::vector<ScheduleMaterialRec> out;
  out.reserve(rows.size() + held.size());
  // The new rows go where the part's first old row stood, and every other old row of the group is
  // dropped. If the group had no rows, the new rows are appended at the end.
  bool placed = false;
  for (const auto& r : rows) {
    if (Group(r) != g) {
      out.push_back(r);
    } else if (!placed) {
      out.insert(out.end(), held.begin(), held.end());
      placed = true;
    }
  }
  if (!placed) out.insert(out.end(), held.begin(), held.end());
  rows = std::move(out);
}

void InsertEditRows(EditGrid& grid, int row, int n) {
  if (n <= 0) return;
  // An out-of-range row is clamped, so the rows go at the start or the end.
  row = std::clamp(row, 0, static_cast<int>(grid.size()));
  grid.insert(grid.begin() + row, static_cast<size_t>(n), EditRow{});
}

void DeleteEditRow(EditGrid& grid, int row) {
  // Does nothing on a bad index or when only one row is left.
  if (row < 0 || row >= static_cast<int>(grid.size()) || grid.size() <= 1) return;
  grid.erase(grid.begin() + row);
}

std::vector<ScheduleMaterialRec> RoomMaterials(const std::vector<ScheduleMaterialRec>& tabRows, int first, int end) {
  const int n = static_cast<int>(tabRows.size());
  first = std::clamp(first, 0, n);
  // end is held to at least first, so a reversed range yields no rows.
  end = std::clamp(end, first, n);
  return {tabRows.begin() + first, tabRows.begin() + end};
}

void ClearPartMaterials(std::vector<ScheduleMaterialRec>& rows, int group) {
  std::erase_if(rows, [group](const ScheduleMaterialRec& r) { return Group(r) == group; });
}

int FirstEmptyRow(const EditGrid& grid) {
  for (size_t r = 0; r < grid.size(); ++r)
    if (grid[r][1].empty()) return static_cast<int>(r);
  // If no row has an empty name, this returns the last row; an empty grid returns 0.
  return grid.empty() ? 0 : static_cast<int>(grid.size()) - 1;
}

// --- layers ------------------------------------------------------------------

std::vector<int> LayerRunAbove(const EditGrid& grid, int row) {
  std::vector<int> run;
  // Starts just above row, and a row past the end starts from the last row. Any name containing
  // "【", not only at its start, stops the run. Indices are returned top to bottom.
  for (int r = std::min(row, static_cast<int>(grid.size())) - 1; r >= 0; --r) {
    const std::string& name = grid[static_cast<size_t>(r)][1];
    if (name.empty() || IsLayerEnd(name) || name.find("【") != std::string::npos) break;
    run.insert(run.begin(), r);
  }
  return run;
}

namespace {

// Passes empty rows and rows holding "*" from row in one direction; true
// when an "↑" is met before any other row.
bool ScanForLayerEnd(const EditGrid& grid, int row, int step) {
  // The start row itself is examined. Further "↑" rows keep the scan going, and found stays true
  // until a real row stops it. Only the ASCII '*' is passed here.
  bool found = false;
  for (int r = row; r >= 0 && r < static_cast<int>(grid.size()); r += step) {
    const std::string& name = grid[static_cast<size_t>(r)][1];
    if (IsLayerEnd(name)) {
      found = true;
      continue;
    }
    if (name.empty() || name.find('*') != std::string::npos) continue;
    break;
  }
  return found;
}

}  // namespace

bool LayerEndAround(const EditGrid& grid, int row) {
  return ScanForLayerEnd(grid, row, -1) || ScanForLayerEnd(grid, row, +1);
}

// --- checks -------------------------------------------------------------------

std::vector<std::string> MissingEntryLines(const std::vector<ScheduleMaterialRec>& rows, int group) {
  std::vector<std::string> lines;
  for (const auto& r : rows) {
    if (Group(r) != group) continue;
    const std::string name = r.Str(120, 100);
    // Headings, small-part names, notes starting with "<" or "＜", and closers are not checked.
    if (name.empty() || IsLayerEnd(name) || IsSmallPartName(name) || StartsWith(name, "<") ||
        StartsWith(name, "＜"))
      continue;
    std::string missing;
    if (r.StrBytes(322, 20).empty()) missing = "[単位]";
    // When both fields are empty, missing reads "[単位]と[工種]".
    if (r.StrBytes(343, 100).empty()) missing += missing.empty() ? "[工種]" : "と[工種]";
    if (!missing.empty()) lines.push_back("「" + name + "」の" + missing + "が未入力です。");
  }
  return lines;
}

std::string MissingEntryQuestion(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text + "以上のデータが不足しています。\r\nこのままの状態で登録し、後で修正しますか？";
}

void TerminateMaterialRuns(std::vector<ScheduleMaterialRec>& rows) {
  std::vector<ScheduleMaterialRec> out;
  size_t i = 0;
  // A run is the rows sharing the first row's code. It stops at a code change or at a small-part
  // or note row, but the run's first row is always taken, even if it is a note. An "↑" inside a
  // run does not end it.
  while (i < rows.size()) {
    const int code = rows[i].Code();
    size_t end = i + 1;
    while (end < rows.size()) {
      const std::string name = rows[end].Str(120, 100);
      if (IsSmallPartName(name) || StartsWith(name, "<") || StartsWith(name, "＜") || rows[end].Code() != code) break;
      ++end;
    }
    out.insert(out.end(), rows.begin() + static_cast<long>(i), rows.begin() + static_cast<long>(end));
    // Codes 101, 101, 102 become 101, 101, ↑, 102, ↑. A run already ending in "↑" gets no second
    // closer.
    if (!IsLayerEnd(rows[end - 1].Str(120, 100))) {
      // The closer keeps the run's code because it is copied from the last row. The integer fields
      // at 0 and 4 and the text fields are cleared.
      ScheduleMaterialRec close = rows[end - 1];
      close.SetI32(0, 0);
      close.SetI32(4, 0);
      close.SetStr(120, 100, "↑");
      close.SetStr(221, 100, "");
      close.SetStr(322, 20, "");
      close.SetStr(343, 100, "");
      close.SetI32(444, 1);
      out.push_back(close);
    }
    i = end;
  }
  rows = std::move(out);
}

std::vector<std::array<std::string, 16>> OverviewBoard(const std::vector<ScheduleMaterialRec>& rows) {
  struct Entry {
    int label;
    std::string name, spec;
  };
  std::array<std::vector<Entry>, kPartPages> parts;
  for (int p = 0; p < kPartPages; ++p) {
    const int g = PartGroupOfPage(p);
    // Sub-parts 1, 1, ↑, 1 give the labels A, blank, A.
    int last = 0;  // label of the previous entry; 0 after an "↑" shows it again
    for (const auto& r : rows) {
      if (Group(r) != g) continue;
      const std::string name = r.Str(120, 100);
      if (IsLayerEnd(name)) {
        last = 0;
        continue;
      }
      const int sub = r.Code() - g * 100;
      parts[static_cast<size_t>(p)].push_back({sub != last ? sub : 0, name, r.Str(221, 100)});
      last = sub;
    }
  }
  // The board is as tall as the longest part, and shorter parts leave their cells empty. Column 0
  // is never written.
  size_t height = 0;
  for (const auto& p : parts) height = std::max(height, p.size());
  std::vector<std::array<std::string, 16>> board(height);
  static const char* const kLetters[5] = {"", "A", "B", "C", "D"};
  for (size_t p = 0; p < parts.size(); ++p)
    for (size_t k = 0; k < parts[p].size(); ++k) {
      const Entry& e = parts[p][k];
      const size_t base = 3 * p + 1;
      // A label of 0 (a repeat) or a sub-part outside 1 to 4 shows blank.
      board[k][base] = e.label >= 1 && e.label <= 4 ? kLetters[e.label] : "";
      board[k][base + 1] = e.name;
      board[k][base + 2] = e.spec;
    }
  return board;
}

RoomMark MarkRoomChanged(bool tabHasRooms, bool nameEmpty, const ScheduleRoomRec* room,
                         const std::vector<ScheduleMaterialRec>& shown,
                         const std::vector<ScheduleMaterialRec>& tabRows) {
  if (!tabHasRooms) return RoomMark::Keep;
  // No room, an empty name or a room not taken off shows as not taken off, whatever the rows hold.
  if (nameEmpty || !room || room->TakenOff() == 0) return RoomMark::NotTakenOff;
  const int first = room->FirstRow(), end = room->EndRow();
  // A run that is empty, lies outside the tab's list or differs in length from the shown rows
  // gives Keep, not Changed.
  if (end <= first || static_cast<int>(shown.size()) != end - first || first < 0 ||
      end > static_cast<int>(tabRows.size()))
    return RoomMark::Keep;
  for (size_t k = 0; k < shown.size(); ++k) {
    const auto& a = shown[k];
    const auto& b = tabRows[static_cast<size_t>(first) + k];
    // Any difference in code, name, specification, unit or work type at the same position marks
    // the room as changed.
    if (a.Code() != b.Code() || !SameBytes(a, b, 120, 100) || !SameBytes(a, b, 221, 100) ||
        !SameBytes(a, b, 322, 20) || !SameBytes(a, b, 343, 100))
      return RoomMark::Changed;
  }
  return RoomMark::Keep;
}

}  // namespace vorb
