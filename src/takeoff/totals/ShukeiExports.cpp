/*
 * Turns the displayed totals sheet into files in the work folder: tab text, CSV and workbook named
 * after project and view, and the BCS layouts. The BCS text builders read fixed sheet columns from
 * row 1 on (heading in 1, name 5, spec 6, quantity 7, unit 8) and return UTF-8 lines ended by CR
 * LF. The Run functions clean where their layout asks, build the text, write it as cp932 and show
 * a notice. The per-room layout first rebuilds the room sheet across on a copy of the data and
 * reshapes it into its own grid, so the window's data and sheet stay as they were.
 */
#include "takeoff/totals/ShukeiExports.h"

#include <algorithm>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/UserIO.h"
#include "common/Workbook.h"
#include "finishes/CFR1.h"
#include "takeoff/totals/ShukeiSheets.h"

namespace vorb {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Every byte up to 0x20 counts as blank, so tabs, CR and LF are trimmed too; UTF-8 bytes of
// multibyte characters are all 0x80 or above, so Japanese text is never cut into, and a full-width
// space stays.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && IsBlankOrControl(s[a])) ++a;
  while (b > a && IsBlankOrControl(s[b - 1])) --b;
  return s.substr(a, b - a);
}

std::string CutBytes(const std::string& s, size_t n) { return CutToBytes(s, n); }

// No quoting here: callers quote the text fields themselves.
std::string Joined(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line;
}

// Lines of 19 fields of the quoted BCS1/BCS2 layout.
struct Bcs12Line {
  std::string Group, Level, Number, Kind, Title, Spec, Quantity, Unit, Price, UpperName, UpperSpec;
  bool Detail = false;  // P and D lines carry quantity, unit and price
};
// Fields 1 to 6 stay empty and 15 and 18 are empty quoted texts; group, level, number, quantity
// and price go bare, the other fields quoted.
std::string LineOf(const Bcs12Line& l) {
  std::vector<std::string> f(19);
  f[0] = l.Group;
  f[7] = l.Level;
  f[8] = l.Number;
  f[9] = Quoted(l.Kind);
  f[10] = Quoted(l.Title);
  f[11] = Quoted(l.Spec);
  f[12] = l.Quantity;
  f[13] = Quoted(l.Unit);
  f[14] = l.Price;
  f[15] = Quoted("");
  f[16] = Quoted(l.UpperName);
  f[17] = Quoted(l.UpperSpec);
  f[18] = Quoted("");
  return Joined(f);
}
// A P line opens a group as quantity 1 of unit 式 at price 0.
Bcs12Line GroupP(int g, const std::string& level, const std::string& title) {
  return {std::to_string(g), level, "", "P", title, "", "1", "式", "0", "", "", true};
}
// A T line closes a group and carries only its total title.
Bcs12Line GroupT(int g, const std::string& level, const std::string& title) {
  return {std::to_string(g), level, "", "T", title, "", "", "", "", "", "", false};
}
Bcs12Line Material(int g, int level, int n, const std::string& name, const std::string& spec,
                   const std::string& quantity, const std::string& unit, bool second) {
  Bcs12Line l{std::to_string(g), std::to_string(level), std::to_string(n), "D", name, spec,
              Trim(quantity), BcsUnit(unit), "0", "", "", true};
  // Names split past 32 cp932 bytes, specs past 30.
  const BcsSplit n1 = SplitLong(name, 32), s1 = SplitLong(spec, 30);
  // First layout: the first part goes to the upper name and the rest, cut to 100 bytes, is the
  // title; the second layout swaps them and cuts the upper name to 32.
  if (n1.Long) {
    l.Title = second ? n1.First : CutBytes(n1.Rest, 100);
    l.UpperName = second ? CutBytes(n1.Rest, 32) : n1.First;
  }
  // The spec keeps its first part; the rest goes to the upper spec only in the second layout.
  if (s1.Long) {
    l.Spec = s1.First;
    l.UpperSpec = second ? CutBytes(s1.Rest, 30) : std::string();
  }
  return l;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + kCrLf;
  return text;
}

const std::string& WorkTypeChoice(const TFiniShukeiData& d) { return d.Set.WorkType; }

std::string FloorChoice(const TFiniShukeiData& d) {
  const auto items = ShukeiFloorItems(d);
  // A floor index outside the box's items falls back to item 0.
  return d.Set.Floor >= 0 && d.Set.Floor < static_cast<int>(items.size()) ? items[static_cast<size_t>(d.Set.Floor)]
                                                                          : items[0];
}

fs::path WorkFile(const TFiniShukeiData& d, const std::string& name) { return d.WorkFolder / PathOf(name); }

}  // namespace

fs::path SheetFileName(const TFiniShukeiData& d, const std::string& ext) {
  // A view outside 0 to 7 leaves the view part of the name empty.
  const std::string view = d.Set.View >= 0 && d.Set.View < 8 ? kViewNames[static_cast<size_t>(d.Set.View)] : "";
  return WorkFile(d, SafeFileNamePart(d.ProjectName) + "_" + SafeFileNamePart(view) + ext);
}

std::string SheetText(const ShukeiGrid& g) {
  std::string text;
  for (const auto& row : g.Cells) {
    for (const auto& cell : row) text += cell + "\t";
    text += kCrLf;
  }
  return text;
}

std::string SheetCsv(const ShukeiGrid& g) {
  std::string text;
  for (const auto& row : g.Cells) {
    // Written as "" so the line is not blank.
    if (row.size() == 1 && row[0].empty()) {
      text += std::string("\"\"") + kCrLf;
      continue;
    }
    text += CsvLine(row) + kCrLf;
  }
  return text;
}

// Example: 28 gives q = 1, r = 1, so "AB"; 26 gives q = 0, r = 25, so "Z".
std::string ExcelColumnLetters(int n) {
  const int q = (n - 1) / 26, r = (n - 1) % 26;
  std::string s;
  if (q >= 1) s += static_cast<char>('A' + q - 1);
  s += static_cast<char>('A' + r);
  return s;
}

void WriteCp932File(const fs::path& file, const std::string& text) { WriteFileAtomic(file, ToCp932(text)); }

fs::path WriteSheetText(const TFiniShukeiData& d) {
  const fs::path file = SheetFileName(d, ".TXT");
  WriteCp932File(file, SheetText(d.Sheet));
  return file;
}

fs::path WriteSheetCsv(const TFiniShukeiData& d) {
  const fs::path file = SheetFileName(d, ".CSV");
  WriteCp932File(file, SheetCsv(d.Sheet));
  return file;
}

fs::path ExportSheetToWorkbook(const TFiniShukeiData& d) {
  const fs::path file = SheetFileName(d, ".xlsx");
  WriteWorkbook(file, d.Sheet.Cells, d.Sheet.ColCount());
  return file;
}

// --- BCS ---

BcsSplit SplitLong(const std::string& text, size_t limit) {
  BcsSplit s;
  // Length is measured in cp932 bytes, where each kanji counts two.
  const std::string cp = ToCp932(Trim(text));
  if (cp.size() <= limit) return s;
  s.Long = true;
  const size_t cut = Cp932SafeCut(cp, limit);
  s.First = FromCp932(cp.substr(0, cut));
  // The rest is trimmed again, so a blank at the cut does not lead it.
  s.Rest = Trim(FromCp932(cp.substr(cut)));
  return s;
}

std::string BcsUnit(const std::string& unit) { return unit == "㎡" ? std::string("m2") : unit; }

// Row 0, the header row, is skipped; column 6 is cleaned only on rows that have a name in column
// 5.
bool CleanSheetForCsv(ShukeiGrid& g) {
  bool changed = false;
  auto clean = [&](int col, int row) {
    std::string s = g.At(col, row);
    bool any = false;
    for (char& c : s)
      if (c == ',' || c == '"') {
        c = ' ';
        any = true;
      }
    if (any) {
      g.Put(col, row, s);
      changed = true;
    }
  };
  for (int r = 1; r < g.RowCount(); ++r) {
    if (!g.At(1, r).empty()) clean(1, r);
    if (!g.At(5, r).empty()) {
      clean(5, r);
      clean(6, r);
    }
  }
  return changed;
}

std::string Bcs12Text(const ShukeiGrid& g, bool second) {
  // Group 1 spans the whole file; materials above the first heading belong to it.
  std::vector<std::string> lines{LineOf(GroupP(1, "", "AAA"))};
  int group = 1, n = 1;
  std::string pending;
  for (int r = 1; r < g.RowCount(); ++r) {
    const std::string& heading = g.At(1, r);
    if (!heading.empty()) {
      if (!pending.empty()) lines.push_back(pending);
      ++group;
      lines.push_back(LineOf(GroupP(group, "1", heading)));
      // The total line is held back until the next heading or the end, so it follows its group's
      // materials.
      pending = LineOf(GroupT(group, "2", heading + "計"));
      // Material numbers restart at 1 in each group.
      n = 1;
    }
    if (!g.At(5, r).empty())
      lines.push_back(LineOf(Material(group, 2, n++, g.At(5, r), g.At(6, r), g.At(7, r), g.At(8, r), second)));
  }
  if (!pending.empty()) lines.push_back(pending);
  lines.push_back(LineOf(GroupT(1, "", "AAA計")));
  return Lines(lines) + kCrLf;
}

std::string Bcs3Text(const ShukeiGrid& g) {
  // Six fixed summary items come before any heading.
  std::vector<std::string> lines{"体系,総括内訳", "タイトル,,,,,,総括内訳"};
  for (const char* item : {"共通仮設工事", "建築工事", "外構工事", "解体工事", "現場管理費", "出精値引"})
    lines.push_back(std::string("材料,,,,,,") + item + ",,,1,1,式,式,0,0,0,0,");
  for (int r = 1; r < g.RowCount(); ++r) {
    const std::string& heading = g.At(1, r);
    if (!heading.empty()) {
      lines.push_back("体系,総括内訳,建築工事," + heading);
      lines.push_back("タイトル,,,,,," + heading);
    }
    if (g.At(5, r).empty()) continue;
    const BcsSplit name = SplitLong(g.At(5, r), 32), spec = SplitLong(g.At(6, r), 30);
    const std::string q = Trim(g.At(7, r)), u = BcsUnit(g.At(8, r));
    // A short name gives an empty first field and the whole name in the second; the same holds for
    // the spec, and quantity and unit are each written twice.
    lines.push_back(Joined({"材料", "", "", "", "", name.First, name.Long ? CutBytes(name.Rest, 100) : g.At(5, r),
                            spec.First, spec.Long ? CutBytes(spec.Rest, 100) : g.At(6, r), q, q, u, u, "0", "0", "0",
                            "0", ""}));
  }
  return Lines(lines) + kCrLf;
}

std::string Bcs5Text(const ShukeiGrid& g, const std::string& project) {
  auto line = [](const std::string& f1, const std::string& k, const std::string& level, const std::string& n,
                 const std::string& kind, const std::string& title, const std::string& spec, const std::string& q,
                 const std::string& unit) {
    std::vector<std::string> f(19);
    f[0] = f1;
    f[1] = k;
    f[7] = level;
    f[8] = n;
    f[9] = kind;
    f[10] = title;
    f[11] = spec;
    f[12] = q;
    f[13] = unit;
    f[14] = "0";
    return Joined(f);
  };
  std::vector<std::string> lines{line("1", "", "", "", "P", project, "", "1", "式"),
                                 line("2", "", "1", "", "P", "建築工事", "", "1", "式")};
  int k = 0, n = 0;
  std::string heading;
  bool open = false;
  for (int r = 1; r < g.RowCount(); ++r) {
    const std::string& h = g.At(1, r);
    // Consecutive headings with the same text stay one group.
    if (!h.empty() && (!open || h != heading)) {
      if (open) lines.push_back(line("2", std::to_string(k), "3", "", "T", heading + "工事計", "", "", ""));
      heading = h;
      open = true;
      ++k;
      n = 1;
      lines.push_back(line("2", std::to_string(k), "2", "", "P", heading + "工事", "", "1", "式"));
      // The A line takes number 1, so the first D line of a group is number 2.
      lines.push_back(line("2", std::to_string(k), "3", "1", "A", "", "", "", ""));
    }
    // Rows above the first heading are not written.
    if (!open || g.At(5, r).empty()) continue;
    ++n;
    lines.push_back(line("2", std::to_string(k), "3", std::to_string(n), "D", g.At(5, r), g.At(6, r), g.At(7, r),
                         g.At(8, r)));
  }
  if (open) lines.push_back(line("2", std::to_string(k), "3", "", "T", heading + "工事計", "", "", ""));
  lines.push_back(line("2", "", "", "", "T", "建築工事計", "", "", ""));
  lines.push_back(line("1", "", "", "", "T", project + "計", "", "", ""));
  return Lines(lines) + kCrLf;
}

ShukeiGrid RoomBcsGrid(const TFiniShukeiData& source, const std::string& floorName) {
  // Works on a copy, so the window's settings, working data and sheet are not changed.
  TFiniShukeiData d = source;
  d.Set.View = kViewRoomsAcross;
  ShukeiGrid out;
  // This pass only tests whether a room sheet would have any items or headings; without them a 6
  // by 2 empty grid comes back.
  ResetWorkingCopy(d);
  {
    // The room sheet is built quietly: an empty one gives an empty grid.
    GroupByTabKind(d);
    BuildKoujiTotals(d);
    if (d.ShukeiKindItems.empty() || d.ShukeiHeads.empty()) {
      out.Reset(6, 2);
      return out;
    }
  }
  // The working copy is made anew so the room sheet starts from the loaded results, not from the
  // state the test pass left.
  ResetWorkingCopy(d);
  ShowRoomSheetAcross(d);
  const ShukeiGrid& s = d.Sheet;
  // The first 9 columns of the room sheet are fixed; each later column is one room, with its name
  // in row 0.
  const int rooms = s.ColCount() - 9;
  // Output row is sheet row + 1, which leaves rows 0 and 1 for floor and room name; sheet row 0 is
  // the header and is not copied as a material row.
  out.Reset(6 + rooms, s.RowCount() + 1);
  for (int k = 0; k < rooms; ++k) {
    out.Put(6 + k, 0, floorName);
    out.Put(6 + k, 1, s.At(9 + k, 0));
  }
  std::string partWord;
  for (int r = 1; r < s.RowCount(); ++r) {
    const int o = r + 1;
    // The part word sits in column 3 when ordered by work type and column 2 by tab kind, the label
    // one column further; an empty cell carries the word from the row above.
    const std::string word = d.Set.Order == 0 ? s.At(3, r) : s.At(2, r);
    if (!word.empty()) partWord = word;
    const std::string label = d.Set.Order == 0 ? s.At(4, r) : s.At(3, r);
    // A wall row whose label contains 2次壁 is labelled 二次壁, so RoomBcsText lists it apart from
    // other walls.
    out.Put(1, o, partWord == "壁" && Contains(label, "2次壁") ? std::string("二次壁") : partWord);
    out.Put(2, o, s.At(5, r));
    out.Put(3, o, s.At(6, r));
    out.Put(5, o, s.At(8, r));
    for (int k = 0; k < rooms; ++k) out.Put(6 + k, o, s.At(9 + k, r));
  }
  return out;
}

std::string RoomBcsText(const ShukeiGrid& g, bool second, const std::string& floorChoice) {
  std::vector<std::string> lines{LineOf(GroupP(1, "", "AAA"))};
  int group = 1;
  std::vector<std::string> floors;
  // Floors in order of first appearance; "全階" admits every column.
  for (int c = 6; c < g.ColCount(); ++c) {
    const std::string& f = g.At(c, 0);
    if (floorChoice != "全階" && f != floorChoice) continue;
    if (std::find(floors.begin(), floors.end(), f) == floors.end()) floors.push_back(f);
  }
  for (const auto& floor : floors) {
    const int floorGroup = ++group;
    lines.push_back(LineOf(GroupP(floorGroup, "1", floor)));
    std::vector<std::string> seen;
    for (int c = 6; c < g.ColCount(); ++c) {
      if (g.At(c, 0) != floor) continue;
      std::string room = g.At(c, 1);
      // Repeated room names on a floor get a count: "A", "A", "A" become "A", "A-1", "A-2".
      const auto again = std::count(seen.begin(), seen.end(), room);
      seen.push_back(room);
      if (again > 0) room += "-" + std::to_string(again);
      // Group numbers run on across floors and rooms: a first floor is 2, its rooms 3 and 4, the
      // next floor 5.
      const int roomGroup = ++group;
      lines.push_back(LineOf(GroupP(roomGroup, "2", room)));
      int n = 1;
      // Materials go in the label order listed, then by row; rows with no name or no quantity for
      // this room are left out.
      for (const char* label : {"床", "巾木", "壁", "天井", "雑", "二次壁"})
        for (int r = 2; r < g.RowCount(); ++r)
          if (g.At(1, r) == label && !g.At(2, r).empty() && !g.At(c, r).empty())
            lines.push_back(LineOf(Material(roomGroup, 3, n++, g.At(2, r), g.At(3, r), g.At(c, r), g.At(5, r), second)));
      lines.push_back(LineOf(GroupT(roomGroup, "3", room + "計")));
    }
    lines.push_back(LineOf(GroupT(floorGroup, "2", floor + "計")));
  }
  lines.push_back(LineOf(GroupT(1, "", "AAA計")));
  return Lines(lines) + kCrLf;
}

void RunBcs12(TFiniShukeiData& d, bool second) {
  const int view = d.Set.View;
  // In any other view nothing is written and no notice is shown.
  if (view != kViewKouji && view != kViewTypes) return;
  const std::string tail = second ? "BCS2.csv" : "BCS1.csv";
  if (view == kViewKouji) {
    if (CleanSheetForCsv(d.Sheet)) ShowMessage(kCleanedNotice);
    const std::string name = WorkTypeChoice(d) + tail;
    WriteCp932File(WorkFile(d, SafeFileNamePart(name)), Bcs12Text(d.Sheet, second));
    ShowMessage(name + "を作成しました。");
    return;
  }
  // RoomBcsGrid writes the chosen floor text into every column, so the room text always holds one
  // floor group.
  ShukeiGrid rooms = RoomBcsGrid(d, FloorChoice(d));
  // The per-room names and specs are cleaned like the sheet's.
  bool changed = false;
  // Only the copied grid's name and spec columns from row 2 are cleaned; the displayed sheet is
  // left as it is.
  for (int r = 2; r < rooms.RowCount(); ++r)
    for (int c : {2, 3}) {
      std::string s = rooms.At(c, r);
      if (s.find_first_of(",\"") == std::string::npos) continue;
      std::replace_if(s.begin(), s.end(), [](char x) { return x == ',' || x == '"'; }, ' ');
      rooms.Put(c, r, s);
      changed = true;
    }
  if (changed) ShowMessage(kCleanedNotice);
  const std::string name = d.ProjectName + FloorChoice(d) + "部屋別明細" + tail;
  WriteCp932File(WorkFile(d, SafeFileNamePart(name)), RoomBcsText(rooms, second, FloorChoice(d)));
  ShowMessage(name + "を作成しました。");
}

void RunBcs3(TFiniShukeiData& d) {
  // No cleaning for this layout; the file name is fixed.
  WriteCp932File(WorkFile(d, "BCS3.csv"), Bcs3Text(d.Sheet));
  ShowMessage("BCS3.csvを作成しました。");
}

void RunBcs5(TFiniShukeiData& d) {
  // Cleans the displayed sheet itself, so the replaced blanks stay visible after the export.
  if (CleanSheetForCsv(d.Sheet)) ShowMessage(kCleanedNotice);
  const std::string name = d.ProjectName + "_" + WorkTypeChoice(d) + "BCS5.csv";
  WriteCp932File(WorkFile(d, SafeFileNamePart(name)), Bcs5Text(d.Sheet, d.ProjectName));
  ShowMessage(name + "を作成しました。");
}

}  // namespace vorb
