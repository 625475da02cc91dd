/*
 * Turns item quantity formulas that name room measures into plain arithmetic, evaluates formulas
 * with a message on failure, and writes the edited item grid back into the room's rows.
 * CheckFormulaText works in a fixed order: it refuses comparison signs, expands bracket lists such
 * as L[1+2] and replaces their line references, puts the room-wide measure texts in place of their
 * names, replaces the remaining plain line references, and finally accepts only digits, dots,
 * operators and parentheses. Each refusal shows its message before returning nothing, so callers
 * only have to stop. ApplyFormulaEdit reads every grid row through ItemOfCells, giving rows with
 * an empty code the sub-part found by SubPartAbove, and splices the rows into the room's item
 * list.
 */
#include "takeoff/items/CfFormulaCheck.h"

#include <cmath>

#include "common/FormulaEvaluate.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/items/CfItemGrid.h"

namespace vorb {

namespace {

// Caps each replacement loop at this many passes, so a replacement that brings the name back
// cannot loop forever.
constexpr int kMaxReplacements = 10000;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The next occurrence of name at or after from as a whole word of capital
// letters (so L is not the end of WBL, nor A the start of AT); npos none.
size_t FindName(const std::string& s, const std::string& name, size_t from) {
  // A rejected hit resumes the search one character later: in "WBL+L2" the name L is first found
  // at 2 (after B, rejected), then at 4 (after '+'), which is returned.
  for (size_t p = s.find(name, from); p != std::string::npos; p = s.find(name, p + 1)) {
    const bool before = p > 0 && IsUpper(s[p - 1]);
    const size_t end = p + name.size();
    const bool after = end < s.size() && IsUpper(s[end]);
    if (!before && !after) return p;
  }
  return std::string::npos;
}

// The value of line n (1-based) for a line name.
std::string LineValue(const std::string& name, const CfLineRec& l) {
  // Each line name reads its own float field of the line record; L, and any name not listed, reads
  // the default field.
  size_t off = 100;
  if (name == "WH") off = 104;
  else if (name == "WBH") off = 60;
  else if (name == "WBL") off = 112;
  else if (name == "A") off = 64;
  else if (name == "AB") off = 108;
  else if (name == "AT") off = 116;
  return FormatFix3(l.F32(off));
}

// Shows msg and returns false, so a refusal path is a single return statement.
bool Refuse(const char* msg) {
  ShowError(msg);
  return false;
}

// name[1+2] becomes (name1+name2). False (reason shown) on a list that is
// empty, starts or ends with a separator, holds two in a row or is not
// closed.
bool ExpandBrackets(std::string& s, const std::string& name) {
  int guard = 0;
  // Example: "L[1+2]*2" gives open 1, close 5, list "1+2", and s becomes "(L1+L2)*2"; the next
  // search from p+1 finds the L's inside the parentheses, which are skipped because no '['
  // follows.
  for (size_t p = FindName(s, name, 0); p != std::string::npos && guard < kMaxReplacements;
       p = FindName(s, name, p + 1), ++guard) {
    const size_t open = p + name.size();
    // A name without '[' (plain L3) is left for ReplaceLineRefs.
    if (open >= s.size() || s[open] != '[') continue;
    const size_t close = s.find(']', open);
    // The list ends at the first ']' after the '['.
    if (close == std::string::npos) return Refuse(kFormulaFormMsg);
    const std::string list = s.substr(open + 1, close - open - 1);
    std::string out = "(";
    size_t i = 0;
    while (true) {
      const size_t start = i;
      while (i < list.size() && IsDigit(list[i])) ++i;
      // An empty digit run here catches an empty list, a leading or trailing separator and two
      // separators in a row.
      if (i == start) return Refuse(kFormulaFormMsg);
      out += name + list.substr(start, i - start);
      if (i == list.size()) break;
      // One separator character (a cp932 or UTF-8 sequence counts as one).
      size_t sep = 1;
      while (i + sep < list.size() && (static_cast<unsigned char>(list[i + sep]) & 0xC0) == 0x80) ++sep;
      // The separator is copied as typed, so any operator or character between the numbers is
      // kept; UTF-8 continuation bytes (10xxxxxx) stay with their lead byte.
      out += list.substr(i, sep);
      i += sep;
    }
    out += ")";
    // Replaces everything from the name through the ']'.
    s.replace(p, close + 1 - p, out);
  }
  return true;
}

// Each name followed by a line number becomes that line's value. plain:
// the number runs up to the next operator or the end and must be whole.
bool ReplaceLineRefs(std::string& s, const std::string& name, const std::vector<CfLineRec>& lines, bool plain) {
  int guard = 0;
  for (size_t p = FindName(s, name, 0); p != std::string::npos && guard < kMaxReplacements;
       p = FindName(s, name, p), ++guard) {
    const size_t start = p + name.size();
    size_t end = start;
    // In plain mode the reference runs to the next + - * / ) or the end, so "L2.5" or "L2(" yields
    // a non-whole text and is refused; otherwise only the digits count, as in the "(L1+L2)" made
    // by ExpandBrackets.
    if (plain)
      while (end < s.size() && std::string("+-*/)").find(s[end]) == std::string::npos) ++end;
    else
      while (end < s.size() && IsDigit(s[end])) ++end;
    const std::string digits = s.substr(start, end - start);
    int32_t n = 0;
    bool whole = !digits.empty();
    for (char c : digits) whole = whole && IsDigit(c);
    if (!whole || !TryTextToInt(digits, n)) return Refuse(kFormulaFormMsg);
    // The number is 1-based and must name an existing line: with three lines, "L4" or "L0" gives
    // the Pt# message.
    if (n < 1 || static_cast<size_t>(n) > lines.size()) return Refuse(kFormulaPtMsg);
    s.replace(p, end - p, LineValue(name, lines[static_cast<size_t>(n - 1)]));
  }
  return true;
}

std::string AfterEquals(const std::string& caption) {
  const size_t eq = caption.find('=');
  return eq == std::string::npos ? caption : caption.substr(eq + 1);
}

void ReplaceRoomName(std::string& s, const std::string& name, const std::string& value) {
  int guard = 0;
  // The search resumes after the inserted value, so a value text is never searched again for the
  // name.
  for (size_t p = FindName(s, name, 0); p != std::string::npos && guard < kMaxReplacements;
       p = FindName(s, name, p + value.size()), ++guard)
    s.replace(p, name.size(), value);
}

}  // namespace

std::optional<std::string> CheckFormulaText(const std::string& text, const std::vector<CfLineRec>& lines,
                                            const CfRoomMeasureTexts& room) {
  // Comparison signs are refused before any replacement.
  if (text.find('<') != std::string::npos || text.find('>') != std::string::npos) {
    ShowError(kFormulaCompareMsg);
    return std::nullopt;
  }
  static const char* kLineNames[] = {"WBL", "L", "WBH", "WH", "AT", "AB", "A"};
  std::string s = text;
  // The bracket pass runs for a name only when "name[" appears; it then also replaces that name's
  // other digit references in the same pass.
  for (const char* name : kLineNames)
    if (s.find(std::string(name) + "[") != std::string::npos)
      if (!ExpandBrackets(s, name) || !ReplaceLineRefs(s, name, lines, false)) return std::nullopt;
  const std::pair<const char*, std::string> kRoomNames[] = {
      {"CH", room.ceilingHeight},           {"WBH", room.waistHeight},
      {"HTL", AfterEquals(room.perimeter)}, {"WBTL", AfterEquals(room.waistTrim)},
      {"HTA", AfterEquals(room.planArea)},  {"VTAB", AfterEquals(room.waistWallArea)},
      {"VTAT", AfterEquals(room.upperWallArea)}, {"VTA", AfterEquals(room.wallArea)}};
  // Room values are inserted as the text shown, so each must itself be a plain number to pass the
  // character check below.
  for (const auto& [name, value] : kRoomNames) ReplaceRoomName(s, name, value);
  for (const char* name : kLineNames)
    if (!ReplaceLineRefs(s, name, lines, true)) return std::nullopt;
  // Any name left unreplaced, or any other letter, fails here.
  for (char c : s)
    if (!IsDigit(c) && std::string(".+-*/()").find(c) == std::string::npos) {
      ShowError(kFormulaCharMsg);
      return std::nullopt;
    }
  return s;
}

// Accepts the value only when SetText throws no TEEvaluateError, the formula reports no error and
// the value is finite; otherwise the message quotes the row name and the text.
std::optional<double> EvalFormulaChecked(TFormula& f, const std::string& text, const std::string& rowName) {
  bool ok = true;
  try {
    f.SetText(text);
    ok = !f.HasError() && std::isfinite(f.Value());
  } catch (const TEEvaluateError&) {
    ok = false;
  }
  if (ok) return f.Value();
  ShowError("【" + rowName + "】の計算式「" + text + "」を計算できません。Checkをお願いします。");
  return std::nullopt;
}

// Walks upward from r-1: a layer-mark row ends the search with 10, and the first name starting
// with "*" gives its code's last two digits (code 312 gives 12), or 10 when the code cell is not
// an integer.
int SubPartAbove(const CfGrid& g, int r) {
  for (int k = r - 1; k >= 0; --k) {
    const std::string& name = g.At(kGridName, k);
    if (name == kLayerMark) return 10;
    if (CfStarts(name, "*")) {
      int32_t code = 0;
      return TryTextToInt(g.At(kGridCode, k), code) ? code % 100 : 10;
    }
  }
  return 10;
}

bool ApplyFormulaEdit(CfEditor& e, const std::string& remembered, const std::string& formulaBox,
                      const std::string& nameBox) {
  // Nothing was edited when both boxes still hold the remembered text.
  if (formulaBox == remembered && nameBox == remembered) return true;
  const int part = PartOfPage(e.Page2);
  std::vector<CfItemRec> work;
  for (int r = 0; r < e.Grid.RowCount(); ++r) {
    CfGrid::Cells cells = e.Grid.rows[static_cast<size_t>(r)];
    const std::string link = cells[kGridLink];
    // A row with an empty code gets part*100 plus the sub-part above it: part 4 under a heading
    // coded 312 gives 412.
    std::optional<CfItemRec> it = ItemOfCells(cells, part * 100 + SubPartAbove(e.Grid, r));
    // A refused cell returns before e.Room.items is touched.
    if (!it) return false;
    // Stores the link cell as typed, replacing the "AC" and backslash handling of ItemOfCells.
    it->SetStr(kItemLink, 100, link);
    const std::string& no = cells[kGridNewNo];
    const size_t dash = no.find('-');
    int32_t n = 0;
    // The text from the dash on is read, so "3-2" yields "-2" and the stored new number keeps its
    // minus sign.
    if (dash != std::string::npos && TryTextToInt(no.substr(dash), n)) it->SetF32(kItemNewNo, static_cast<float>(n));
    work.push_back(*it);
  }
  std::vector<CfItemRec> out;
  bool placed = false;
  // The part's rows go in at the position of its first old row; the part's later old rows are
  // dropped.
  for (const CfItemRec& it : e.Room.items) {
    if (it.Code() / 100 != part) {
      out.push_back(it);
    } else if (!placed) {
      out.insert(out.end(), work.begin(), work.end());
      placed = true;
    }
  }
  // Appended at the end when the part had no rows yet.
  if (!placed) out.insert(out.end(), work.begin(), work.end());
  e.Room.items = std::move(out);
  FillItemOverviewGrid(e);
  return true;
}

}  // namespace vorb
