/*
 * Drives the specification grid of each building part and the type grids. A static table of row
 * definitions per part maps each grid row to a cell kind and a byte offset inside a grade record.
 * ShiyoCellText and ShiyoBaseTexts read through that map. CommitShiyoBaseCell checks and
 * normalises a typed text, stores it and enforces a byte limit. TShiyoData carries the shared
 * state: CurShiyoPart selects the rows, CurShiyoType selects the tables, and LastTypeGrid and
 * ConGridMode steer the type-grid entry and copying. A grade column is pasted from the index that
 * CopyGradeColumn last recorded, so copy must come before paste.
 */
#include "specs/ShiyoSub.h"

#include <algorithm>

#include "common/Cp932.h"
#include "common/SpecLength.h"
#include "common/UserIO.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

using C = ShiyoCell;

// These two texts go in the group column of the first two flag rows, in place of a group label.
constexpr const char* kHook = "フック有無";
constexpr const char* kHookKey = "有=1;無=0";

// The rows every part shares.
void Head(std::vector<ShiyoRowDef>& v) {
  v.push_back({0, "", "　規格　→", C::Name, 0});
  v.push_back({1, "基本", "圧接(D)以上", C::Weld, kWeldKindOffset});
}

// A group of rows from `row` on, fields `step` bytes apart from `offset`;
// the group's label stands in its first row (hook flags: two rows).
void Group(std::vector<ShiyoRowDef>& v, int32_t row, const char* group, std::initializer_list<const char*> labels,
           C kind, size_t offset, size_t step) {
  // Row and offset both advance with the label's index: in the footing, six lengths from offset 40
  // in steps of 6 use 40, 46 … 70, and six flags from 76 in steps of 1 use 76 … 81.
  int32_t i = 0;
  for (const char* label : labels) {
    const char* g = "";
    if (kind == C::Flag) g = i == 0 ? kHook : i == 1 ? kHookKey : "";
    else if (i == 0) g = group;
    v.push_back({row + i, g, label, kind, offset + step * static_cast<size_t>(i)});
    ++i;
  }
}

std::vector<ShiyoRowDef> FootingRows() {
  std::vector<ShiyoRowDef> v;
  Head(v);
  // Length fields are 6 bytes apart and real fields 4 bytes apart, as these offsets show.
  v.push_back({2, "", "継手(d,m)", C::Length, 16});
  v.push_back({3, "", "フック(d,m)", C::Length, 22});
  v.push_back({4, "", "捨ｺﾝﾌｶｼ(m)", C::Real, 28});
  v.push_back({5, "", "地業ﾌｶｼ(m)", C::Real, 32});
  v.push_back({6, "", "ﾗｯﾌﾟﾙﾌｶｼ", C::Real, 36});
  // The stars row shows no data; its offset is unused.
  v.push_back({7, "", "", C::Stars, 0});
  const auto labels = {"横ベース", "縦ベース", "横ハカマ", "縦ハカマ", "ダイヤ", "フープ"};
  Group(v, 8, "余長(d,m)", labels, C::Length, 40, 6);
  Group(v, 14, "", labels, C::Flag, 76, 1);
  return v;
}

std::vector<ShiyoRowDef> BColumnRows() {
  std::vector<ShiyoRowDef> v;
  Head(v);
  v.push_back({2, "", "継手(d,m)", C::Length, 16});
  v.push_back({3, "", "フック(d,m)", C::Length, 22});
  v.push_back({4, "", "ﾌｶｼ(m)", C::Real, 28});
  v.push_back({5, "", "", C::Stars, 0});
  Group(v, 6, "余長(d,m)", {"主筋", "補強筋"}, C::Length, 38, 6);
  Group(v, 8, "", {"主筋", "補強筋"}, C::Flag, 50, 1);
  return v;
}

std::vector<ShiyoRowDef> ColumnRows() {
  std::vector<ShiyoRowDef> v;
  Head(v);
  v.push_back({2, "", "継手(d,m)", C::Length, 16});
  v.push_back({3, "", "フック(d,m)", C::Length, 22});
  v.push_back({4, "", "柱脚補強伸び", C::Extension, 28});
  v.push_back({5, "", "柱頭補強伸び", C::Extension, 34});
  v.push_back({6, "", "", C::Stars, 0});
  Group(v, 7, "余長", {"主筋", "補強筋"}, C::Length, 40, 6);
  Group(v, 9, "", {"主筋", "補強筋"}, C::Flag, 52, 1);
  return v;
}

// The foundation beam has two extra depths the beam has not: its rows from
// the anchorages on stand two lower and its fields 10 bytes further.
std::vector<ShiyoRowDef> GirderRows(bool foundation) {
  std::vector<ShiyoRowDef> v;
  Head(v);
  v.push_back({2, "", "継手(d,m)", C::Length, 16});
  // The web-bar joint sits on row 3 with offset 28, while the hook on row 4 uses offset 22, so row
  // order does not follow offset order.
  v.push_back({3, "", "腹筋継手(d,m)", C::Length, 28});
  v.push_back({4, "", "フック(d,m)", C::Length, 22});
  int32_t row = 5;
  size_t off = 34;
  if (foundation) {
    v.push_back({5, "", "捨ｺﾝﾌｶｼ(m)", C::Real, 36});
    v.push_back({6, "", "地業ﾌｶｼ(m)", C::Real, 40});
    row = 7;
    off = 44;
  }
  v.push_back({row, "", "", C::Stars, 0});
  // For the beam, the twelve anchorages fill rows 6 to 17 at offsets 34 to 100. The extra lengths
  // take rows 18 and 19 at 106 and 112, and the flags take rows 20 to 29 at 118 to 127. The
  // foundation beam adds 2 rows and 10 bytes to each of these.
  Group(v, row + 1, "定着(d,m)",
        {"上筋柱へ", "〃(終端部)", "下筋柱へ", "折曲(柱巾大)", "上筋Ｇへ", "下筋Ｇへ", "小梁上筋", "小梁下筋",
         "片持上筋元端", "片持下筋元端", "片持上筋先端", "片持下筋先端"},
        C::Length, off, 6);
  Group(v, row + 13, "余長(d,m)", {"トップ筋", "腹筋"}, C::Length, off + 72, 6);
  Group(v, row + 15, "",
        {"主筋上筋", "主筋下筋", "端部上筋", "端部下筋", "中央上筋", "中央下筋", "腹筋", "ｽﾀｰﾗｯﾌﾟ", "巾止筋", "補助str"},
        C::Flag, off + 84, 1);
  return v;
}

std::vector<ShiyoRowDef> SlabRows() {
  std::vector<ShiyoRowDef> v;
  Head(v);
  v.push_back({2, "", "継手(d,m)", C::Length, 16});
  // Row 3 has no definition, so it reads as an empty cell. The extra length on row 8 uses offset
  // 22, which lies below the anchorages at 28 to 46.
  Group(v, 4, "定着(d,m)", {"上筋梁へ", "下筋梁へ", "上筋片持", "下筋片持"}, C::Length, 28, 6);
  v.push_back({8, "余長(d,m)", "トップ筋", C::Length, 22});
  return v;
}

std::vector<ShiyoRowDef> WallRows() {
  std::vector<ShiyoRowDef> v;
  Head(v);
  v.push_back({2, "", "一般継手(d,m)", C::Length, 16});
  v.push_back({3, "", "耐圧壁継手(d,m)", C::Length, 22});
  v.push_back({4, "", "捨ｺﾝﾌｶｼ(m)", C::Real, 28});
  v.push_back({5, "", "地業ﾌｶｼ(m)", C::Real, 32});
  v.push_back({6, "", "", C::Stars, 0});
  Group(v, 7, "定着(d,m)",
        {"縦筋梁定着", "縦筋ｽﾗﾌﾞ定着", "横筋柱定着", "横筋壁定着", "横筋端部", "開口補強縦", "開口補強横", "開口補強斜"},
        C::Length, 36, 6);
  v.push_back({15, "余長(d,m)", "テーパー部縦筋", C::Length, 84});
  return v;
}

// The first UTF-8 character of a text from byte i.
std::string CharAt(const std::string& s, size_t i) {
  // Takes the lead byte and every following continuation byte (10xxxxxx), stopping at the end of
  // the text.
  size_t n = 1;
  while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
  return s.substr(i, n);
}

// The first character outside the allowed set, or nothing.
template <class Allowed>
std::optional<std::string> FirstForbidden(const std::string& s, Allowed allowed) {
  for (size_t i = 0; i < s.size();) {
    const std::string c = CharAt(s, i);
    // A character longer than one byte is always forbidden, and it is returned whole so the
    // message can show it.
    if (c.size() != 1 || !allowed(c[0])) return c;
    i += c.size();
  }
  return std::nullopt;
}

std::string Trimmed(const std::string& s) {
  // Only spaces are trimmed, and an all-blank text becomes empty.
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number part of a length text (its letters as blanks) reads as an
// integer, or as a real when it has a point; checked with the input
// check's own message.
bool NumberPartReads(const std::string& text) {
  // Letters are replaced by blanks: "35d" is checked as "35" and "1.5m" as "1.5". A text with no
  // digit or point passes.
  std::string digits;
  bool any = false;
  for (char c : text) {
    if (IsDigit(c) || c == '.') {
      digits += c;
      any = true;
    } else {
      digits += ' ';
    }
  }
  if (!any) return true;
  // The integer check is used only when no point appears, so "1.2.3" goes to the real check.
  ChkIsInt = digits.find('.') == std::string::npos ? 1 : 0;
  return CheckNumText(Trimmed(digits));
}


}  // namespace

std::string ForbiddenCharMessage(const std::string& c, const char* example) {
  // The message and the example are joined by CR LF.
  return c + "は使用できません\r\n" + example;
}

std::string NotIntegerMessage(const std::string& text) { return "'" + text + "' は有効な整数値ではありません"; }

// --- rows -----------------------------------------------------------------------------

const std::vector<ShiyoRowDef>& ShiyoRows(int32_t part) {
  // Function-local statics are built once on first use, so the returned references stay valid for
  // the life of the program.
  static const std::vector<ShiyoRowDef> footing = FootingRows(), bcolumn = BColumnRows(), column = ColumnRows(),
                                         fgirder = GirderRows(true), girder = GirderRows(false), slab = SlabRows(),
                                         wall = WallRows();
  switch (part) {
    case kShiyoFooting: return footing;
    case kShiyoBColumn: return bcolumn;
    case kShiyoColumn: return column;
    case kShiyoFGirder: return fgirder;
    case kShiyoGirder: return girder;
    case kShiyoWall: return wall;
    // Every part value not matched above gets the slab rows.
    default: return slab;
  }
}

ShiyoRowDef ShiyoRowOf(int32_t part, int32_t row) {
  for (const ShiyoRowDef& r : ShiyoRows(part))
    if (r.row == row) return r;
  // A row with no definition comes back as Empty with offset 0.
  return {row, "", "", C::Empty, 0};
}

std::string ShiyoCellText(const TShiyoData& d, int32_t column, int32_t row, RebarNames names) {
  // Column 2 is grade 0, the column with no grade; column 3 is grade 1, and so on.
  const int32_t grade = column - 2;
  const ShiyoRowDef def = ShiyoRowOf(d.CurShiyoPart, row);
  const ShiyoGradeRec& r = d.Grade(grade);
  switch (def.kind) {
    case C::Empty: return {};
    // Grade 0 shows the stars row blank. Real values are shown only in grade 0, and other grades
    // show stars in their place.
    case C::Stars: return grade == 0 ? std::string() : kStars;
    case C::Name: return grade == 0 ? std::string(kNoGradeName) : GradeName(r);
    case C::Weld: {
      const int32_t k = WeldKind(r);
      // Only weld kinds 1..100 index the names; any other value shows kNoWeldKind.
      return k >= 1 && k <= 100 ? names[static_cast<size_t>(k)] : std::string(kNoWeldKind);
    }
    case C::Length:
    case C::Extension: return SpecText(r, def.offset);
    case C::Real: return grade == 0 ? FormatUp2(SpecReal(r, def.offset)) : kStars;
    case C::Flag: return SpecFlag(r, def.offset) == 1 ? "1" : "0";
  }
  return {};
}

ShiyoGridTexts ShiyoBaseTexts(const TShiyoData& d, RebarNames names) {
  ShiyoGridTexts t(kShiyoBaseRows, std::vector<std::string>(kShiyoBaseCols));
  for (const ShiyoRowDef& r : ShiyoRows(d.CurShiyoPart)) {
    // Columns 0 and 1 hold the group and label; rows without a definition keep them blank.
    t[static_cast<size_t>(r.row)][0] = r.group;
    t[static_cast<size_t>(r.row)][1] = r.label;
  }
  for (int32_t row = 0; row < kShiyoBaseRows; ++row)
    for (int32_t col = 2; col < kShiyoBaseCols; ++col)
      t[static_cast<size_t>(row)][static_cast<size_t>(col)] = ShiyoCellText(d, col, row, names);
  return t;
}

bool ShiyoCellEditable(const TShiyoData& d, int32_t column, int32_t row) {
  if (column < 2) return false;
  const ShiyoCell k = ShiyoRowOf(d.CurShiyoPart, row).kind;
  // Grade 0 is editable on every row, while other grades are read-only on stars and real rows: for
  // example, column 3 on a real row gives false.
  return column == 2 || (k != C::Stars && k != C::Real);
}

// --- the cell rules ---------------------------------------------------------------------

std::string NormalizeLengthText(const std::string& text) {
  // Only digits, the point, 'd' and 'm' are allowed; a refused text is stored as "0".
  if (auto c = FirstForbidden(text, [](char ch) { return IsDigit(ch) || ch == '.' || ch == 'd' || ch == 'm'; })) {
    ShowMessage(ForbiddenCharMessage(*c, kLengthExample));
    return "0";
  }
  std::string t = text;
  // A text with no unit is taken as a multiple of d: "35" becomes "35d".
  if (t.find('d') == std::string::npos && t.find('m') == std::string::npos) t += "d";
  // A text the calculation cannot read ("40mm", "1.2.3") is refused here,
  // where the estimator can still mend it.
  if (!NumberPartReads(t) || !TryLengthFromSpec(t, 1)) {
    ShowMessage(kBadLengthMessage);
    return "0";
  }
  return t;
}

std::string NormalizeExtensionText(const std::string& text) {
  if (auto c = FirstForbidden(text, [](char ch) { return (ch >= '.' && ch <= '9') || ch == 'H' || ch == 'h' || ch == 'm'; })) {
    ShowMessage(ForbiddenCharMessage(*c, kExtensionExample));
    return "0.00m";
  }
  // A text with H or h is stored as typed, with no further check.
  if (text.find('H') != std::string::npos || text.find('h') != std::string::npos) return text;
  std::string t = text;
  // A bare number is taken as metres: "1.5" becomes "1.5m".
  if (t.find('m') == std::string::npos) t += "m";
  // Without H the text is metres, and must read as such.
  if (!TryLengthFromSpec(t, 1)) {
    ShowMessage(kBadLengthMessage);
    return "0.00m";
  }
  return t;
}

std::string CommitShiyoBaseCell(TShiyoData& d, int32_t column, int32_t row, const std::string& text,
                                RebarNames names) {
  // The label columns store nothing.
  if (column < 2) return text;
  const int32_t grade = column - 2;
  // The name of grade 0 cannot be typed, and the cell goes back to kNoGradeName.
  if (grade == 0 && row == 0) {
    ShowMessage(kNoInputInNoGradeMessage);
    return kNoGradeName;
  }
  // Stars are shown back unchanged and store nothing.
  if (text == kStars) return text;
  const ShiyoRowDef def = ShiyoRowOf(d.CurShiyoPart, row);
  ShiyoGradeRec& r = d.Grade(grade);
  std::string shown = text;
  // Runs only after a value has been stored and then found too long, to reset that field to empty
  // or 0.
  auto clear = [&] {
    switch (def.kind) {
      case C::Name: SetGradeName(r, ""); break;
      case C::Weld: SetWeldKind(r, 0); break;
      case C::Length:
      case C::Extension: SetSpecText(r, def.offset, ""); break;
      case C::Real: SetSpecReal(r, def.offset, 0); break;
      case C::Flag: SetSpecFlag(r, def.offset, 0); break;
      case C::Empty:
      case C::Stars: break;
    }
  };
  switch (def.kind) {
    case C::Name: SetGradeName(r, text); break;
    case C::Weld: {
      // There is no break, so when several names match, the last index wins. Empty names never
      // match, and no match stores 0.
      int32_t found = 0;
      for (int32_t k = 1; k <= 100; ++k)
        if (!names[static_cast<size_t>(k)].empty() && names[static_cast<size_t>(k)] == text) found = k;
      SetWeldKind(r, found);
      shown = found != 0 ? names[static_cast<size_t>(found)] : std::string(kNoWeldKind);
      break;
    }
    case C::Length:
      shown = NormalizeLengthText(text);
      SetSpecText(r, def.offset, shown);
      break;
    case C::Extension:
      shown = NormalizeExtensionText(text);
      SetSpecText(r, def.offset, shown);
      break;
    case C::Real: {
      ChkIsInt = 0;
      double v = 0;
      // A text that fails the check or the conversion stores 0.0 and shows "0.00".
      if (!CheckNumText(text) || !TryTextToReal(text, v)) v = 0;
      SetSpecReal(r, def.offset, static_cast<float>(v));
      shown = FormatUp2(static_cast<float>(v));
      break;
    }
    case C::Flag:
      // Any text other than "1" stores 0.
      SetSpecFlag(r, def.offset, text == "1" ? 1 : 0);
      shown = text == "1" ? "1" : "0";
      break;
    case C::Empty:
    case C::Stars:
      // Empty and stars rows only run the number check; nothing is stored.
      ChkIsInt = 0;
      CheckNumText(text);
      break;
  }
  // The length is counted in CP932 bytes. Row 0 is held to kGradeNameBytes and every other row to
  // kSpecTextBytes. A text that is too long shows a message, clears the field and returns an empty
  // text.
  const size_t limit = row == 0 ? kGradeNameBytes : kSpecTextBytes;
  if (Cp932Length(shown) > limit) {
    ShowMessage(row == 0 ? kTenBytesMessage : kFiveBytesMessage);
    clear();
    return {};
  }
  return shown;
}

// --- type grids ------------------------------------------------------------------------

const std::array<const char*, kShiyoTypeColumns>& TypeGridHeaders() {
  static const std::array<const char*, kShiyoTypeColumns> h = {"基礎", "基礎柱　", "耐圧版", "地中梁", "　柱　",
                                                               "　梁　", "土　間", "スラブ", "　壁　"};
  return h;
}

int32_t TypeGridEntry(int32_t grid, int32_t column, int32_t row) {
  const int32_t part = ShiyoPartOfTypeColumn(column);
  // Each part has a base index in the concrete block or the type block, and the grid row is added
  // to it.
  return (grid == kConTypeGrid ? ConcreteKindBase(part) : ShiyoTypeBase(part)) + row;
}

bool TypeGridCellUsed(int32_t column, int32_t row, int32_t floorCount) {
  // Only rows 1 to min(floorCount, kTypeGridRows) and columns 1 to kShiyoTypeColumns are used, and
  // row 1 of the column part is unused.
  if (column < 1 || column > kShiyoTypeColumns || row < 1 || row > std::min(floorCount, kTypeGridRows)) return false;
  return !(ShiyoPartOfTypeColumn(column) == kShiyoColumn && row == 1);
}

std::string TypeGridText(const TShiyoData& d, int32_t grid, int32_t column, int32_t row) {
  const int32_t v = d.TypeBlock.Entry[static_cast<size_t>(TypeGridEntry(grid, column, row))];
  // In name mode the concrete name is shown, or an empty text when the index is out of range.
  // Otherwise the 0-based entry is shown from 1: a stored 0 shows "1".
  if (grid == kConTypeGrid && d.ConGridMode == 1)
    return v >= 0 && v < kConcreteNames ? d.TypeBlock.ConName[static_cast<size_t>(v)] : std::string();
  return std::to_string(static_cast<int64_t>(v) + 1);
}

namespace {

std::optional<int32_t> TypedNumber(const std::string& text) {
  // Empty text counts as 1. A text that is not an integer shows an error and changes nothing.
  if (text.empty()) return 1;
  int32_t n = 0;
  if (!TryTextToInt(text, n)) {
    ShowError(NotIntegerMessage(text), false);
    return std::nullopt;
  }
  return n;
}

}  // namespace

std::optional<std::string> EnterConcreteKind(TShiyoData& d, int32_t column, int32_t row, const std::string& text) {
  // In name mode the concrete grid takes no numbers and nothing changes.
  if (d.ConGridMode != 0) return std::nullopt;
  auto n = TypedNumber(text);
  if (!n) return std::nullopt;
  std::string shown = text.empty() ? "1" : text;
  // A number above 100, or a number whose concrete has no name, shows a message and is stored as
  // 1. Zero or a negative number becomes 1 without a message. Typing "3" when concrete 3 is named
  // stores 2.
  if (*n > 100 || (*n >= 1 && d.TypeBlock.ConName[static_cast<size_t>(*n - 1)].empty())) {
    ShowMessage(kUnregisteredConcreteMessage);
    n = 1;
    shown = "1";
  } else if (*n <= 0) {
    n = 1;
    shown = "1";
  }
  d.TypeBlock.Entry[static_cast<size_t>(TypeGridEntry(kConTypeGrid, column, row))] = *n - 1;
  return shown;
}

std::optional<std::string> EnterShiyoType(TShiyoData& d, int32_t column, int32_t row, const std::string& text) {
  auto n = TypedNumber(text);
  if (!n) return std::nullopt;
  std::string shown = text.empty() ? "1" : text;
  // Numbers outside 1..kShiyoTypes become 1 without a message.
  if (*n > kShiyoTypes || *n <= 0) {
    n = 1;
    shown = "1";
  }
  d.TypeBlock.Entry[static_cast<size_t>(TypeGridEntry(kShiyoTypeGrid, column, row))] = *n - 1;
  return shown;
}

void NextTypeCell(int32_t& column, int32_t& row, int32_t lastRow) {
  // Moves right and wraps to column 1 of the next row. At the last column of lastRow the cell
  // stays where it is.
  if (column < kShiyoTypeColumns) {
    ++column;
  } else if (row < lastRow) {
    column = 1;
    ++row;
  }
}

namespace {

// The number a copy spreads: the text must begin with 1..5.
std::optional<int32_t> CopyValue(const TShiyoData& d, const std::string& text) {
  // Name mode on the concrete grid copies nothing.
  if (d.LastTypeGrid == kConTypeGrid && d.ConGridMode == 1) return std::nullopt;
  // Only the first character is tested, so "12" passes this test and copies 12.
  if (text.empty() || text[0] < '1' || text[0] > '5') return std::nullopt;
  int32_t n = 0;
  if (!TryTextToInt(text, n)) return std::nullopt;
  return n;
}

}  // namespace

bool CopyTypeRight(TShiyoData& d, int32_t column, int32_t row, const std::string& text) {
  auto n = CopyValue(d, text);
  if (!n) return false;
  // Every column to the right of the cell, in the grid last used, gets the stored value n-1.
  for (int32_t c = column + 1; c <= kShiyoTypeColumns; ++c)
    d.TypeBlock.Entry[static_cast<size_t>(TypeGridEntry(d.LastTypeGrid, c, row))] = *n - 1;
  return true;
}

bool CopyTypeDown(TShiyoData& d, int32_t column, int32_t row, const std::string& text, int32_t floorCount) {
  auto n = CopyValue(d, text);
  if (!n) return false;
  // Rows below the cell are filled down to min(floorCount, kTypeGridRows).
  for (int32_t r = row + 1; r <= std::min(floorCount, kTypeGridRows); ++r)
    d.TypeBlock.Entry[static_cast<size_t>(TypeGridEntry(d.LastTypeGrid, column, r))] = *n - 1;
  return true;
}

// --- names -------------------------------------------------------------------------------

std::string EnterConcreteName(TShiyoData& d, int32_t row, const std::string& text) {
  // Rows outside 1..100 store nothing and return the text unchanged.
  if (row < 1 || row > 100) return text;
  std::string name = text;
  // Only the rows above are compared. A name already used there is cleared with a message, and the
  // empty name is stored.
  if (!name.empty())
    for (int32_t r = 1; r < row; ++r)
      if (d.TypeBlock.ConName[static_cast<size_t>(r - 1)] == name) {
        name.clear();
        ShowMessage(kDuplicateConcreteMessage);
        break;
      }
  name = CutToBytes(name, kConcreteNameBytes);
  d.TypeBlock.ConName[static_cast<size_t>(row - 1)] = name;
  return name;
}

std::string RenameText(const TShiyoData& d, int32_t type) {
  const std::string& n = d.Names.Name[static_cast<size_t>(type)];
  // An unnamed type shows "仕様 " and its 1-based number.
  return n.empty() ? "仕様 " + std::to_string(type + 1) : n;
}

void TakeTypeNames(TShiyoData& d, const std::array<std::string, kShiyoTypes>& rows) {
  for (size_t t = 0; t < kShiyoTypes; ++t) d.Names.Name[t] = CutToBytes(rows[t], kShiyoTypeNameBytes);
}

std::string TypeCopyQuestion(const TShiyoData& d, int32_t from) {
  return d.Names.Name[static_cast<size_t>(d.CurShiyoType)] + "　に" + d.Names.Name[static_cast<size_t>(from)] +
         "　のデータをコピーしてもよろしいですか？";
}

void CopyShiyoType(TShiyoData& d, int32_t from) {
  for (int32_t part = 1; part <= kShiyoParts; ++part)
    for (int32_t g = 0; g < kShiyoGrades; ++g) d.Tables->At(part, g, d.CurShiyoType) = d.Tables->At(part, g, from);
}

// --- grade columns --------------------------------------------------------------------------

std::optional<std::string> CopyGradeColumn(TShiyoData&, int32_t column, const std::string& rowZeroText) {
  if (column < 2 || column >= kShiyoBaseCols) return std::nullopt;
  // Only the index is recorded, so a paste takes the data the source column holds at paste time.
  CopiedGradeIndex() = column - 2;
  return rowZeroText + "から";
}

std::optional<std::string> PasteGradeColumn(TShiyoData& d, int32_t column, const std::string& rowZeroText) {
  if (column < 2 || column >= kShiyoBaseCols) return std::nullopt;
  ShiyoGradeRec& target = d.Grade(column - 2);
  ShiyoGradeRec copy = d.Grade(CopiedGradeIndex());
  // The target's bytes before kWeldKindOffset are kept, and every byte from kWeldKindOffset on
  // comes from the source.
  std::copy(target.Bytes.begin(), target.Bytes.begin() + kWeldKindOffset, copy.Bytes.begin());
  target = copy;
  return rowZeroText + "へコピー";
}

bool DeleteGradeColumn(TShiyoData& d, int32_t column, const std::string& rowZeroText) {
  // Column 2 (grade 0) cannot be deleted. Later grades shift one place left after confirmation,
  // and the last grade is reset to an empty record.
  if (column < 3 || column >= kShiyoBaseCols) return false;
  if (UI().Ask(MsgKind::Confirmation, rowZeroText + "を削除してもいいですか？", Buttons::YesCancel, Answer::Yes,
               false) != Answer::Yes)
    return false;
  for (int32_t g = column - 2; g < kShiyoGrades - 1; ++g) d.Grade(g) = d.Grade(g + 1);
  d.Grade(kShiyoGrades - 1) = ShiyoGradeRec{};
  return true;
}

std::vector<std::string> GradeInputNames(const TShiyoData& d) {
  std::vector<std::string> names;
  // Collects grades 1 and up in order, skipping empty names and duplicates.
  for (int32_t g = 1; g < kShiyoGrades; ++g) {
    std::string n = GradeName(d.Grade(g));
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  }
  return names;
}

std::string GradeInputQuestion(bool anyName) {
  return anyName ? "「入力初期値設定」の鉄筋名称登録で入力されている規格を追加しますか？"
                 : "「入力初期値設定」の鉄筋名称登録で入力されている規格を表示しますか？";
}

void AddRegisteredGrades(std::vector<std::string>& names, const ReinBarTypeRec& registered) {
  for (const std::string& n : registered.Grade) {
    // Stops once the list holds kShiyoGrades - 1 names, the number of grades after grade 0.
    if (names.size() >= kShiyoGrades - 1) break;
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  }
}

void ApplyGradeNames(TShiyoData& d, const std::array<std::string, 9>& rows, bool allParts) {
  for (int32_t part = 1; part <= kShiyoParts; ++part) {
    if (!allParts && part != d.CurShiyoPart) continue;
    // rows[g-1] names grade g, in the current type only. When allParts is false, only the current
    // part is changed.
    for (int32_t g = 1; g < kShiyoGrades; ++g)
      SetGradeName(d.Tables->At(part, g, d.CurShiyoType), CutToBytes(rows[static_cast<size_t>(g - 1)], kGradeNameBytes));
  }
}

}  // namespace vorb
