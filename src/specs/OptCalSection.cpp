/*
 * Runs the section-list page of the stair and the miscellaneous parts. It maps the bar grid's rows
 * to section bar lines, turns typed cell texts into the working stair or parapet record, places
 * the clickable markers of the pictures, and writes formula rows into the option from a section's
 * sizes and bars. OpenSectionPage comes first: it links the working option to a stair or parapet
 * record, a new one at the end of its list when there is none, and keeps copies that
 * CancelSectionPage puts back. Cell commits change d.WorkStep or d.WorkPara and return the text to
 * show. MakeSectionFormulas resets the working option silently, fills its concrete, formwork and
 * rebar groups through PutOptCell, and links the option to the section index.
 */
#include "specs/OptCalSection.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "common/FormulaEvaluate.h"
#include "common/Numerics.h"
#include "common/SpecLength.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

// One bar line of a section: its grid heading, whether an empty line defaults to pitch, whether
// pitch may be chosen at all, and the memo given to the rebar rows it generates.
struct LineDef {
  const char* heading;  // row heading of the bar grid
  bool pitchDefault;    // an empty line shows "@"
  bool pitchAllowed;
  const char* label;    // memo of the generated rebar rows
};

// One entry per stair bar line, in line order 1..15. The heading numbers restart at the landing
// and handrail blocks, whose title rows sit between them in the grid.
const LineDef kStairLines[StepKindRec::kLines] = {
    {"1.上主筋", true, true, "上主筋"},      {"1.下主筋", true, true, "下主筋"},
    {"2.稲妻筋", true, true, "稲妻筋"},      {"3.段鼻筋", false, true, "段鼻筋"},
    {"4.段補強", false, true, "段補強"},     {"5.段受筋", false, true, "段受筋"},
    {"6.上主筋", true, true, "踊場上主筋"},  {"7.下主筋", true, true, "踊場下主筋"},
    {"8.上配力", true, true, "踊場上配力筋"}, {"9.下配力", true, true, "踊場下配力筋"},
    {"1.外縦筋", true, true, "手摺外縦筋"},  {"2.内縦筋", true, true, "手摺内縦筋"},
    {"3.外横筋", true, true, "手摺外横筋"},  {"4.内横筋", true, true, "手摺内横筋"},
    {"5.端止筋", false, false, "手摺端止筋"}};

const LineDef kParapetLines[ParaKindRec::kLines] = {
    {"1.外縦筋", true, true, "外側縦筋"},  {"2.内縦筋", true, true, "内側縦筋"},
    {"3.縦補強", false, false, "縦補強筋"}, {"4.外横筋", false, true, "外側横筋"},
    {"5.内横筋", false, true, "内側横筋"}, {"6.横補強", false, false, "横補強筋"}};

// Grid rows that hold the landing and handrail titles on the stair page; they carry no bar line,
// and the cursor skips them.
constexpr int32_t kLandingTitleRow = 7;
constexpr int32_t kRailTitleRow = 12;

const LineDef& LineOf(const TOptCalData& d, int32_t line) {
  // A line outside the range is clamped to the first or last line, so a bad index still yields a
  // definition.
  if (IsStairPage(d)) return kStairLines[std::clamp(line, 1, 15) - 1];
  return kParapetLines[std::clamp(line, 1, 6) - 1];
}

bool ValidLine(const TOptCalData& d, int32_t line) { return line >= 1 && line <= SectionLines(d); }

// Strips blanks at both ends; only spaces count, not tabs.
std::string Trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

// Kind numbers are clamped to 0..100, and kind 0 is read like any other entry of the name table.
const std::string& RebarName(int32_t k) { return G().RangeMaxData.RebarName[static_cast<size_t>(std::clamp(k, 0, 100))]; }

// The size fields by column: reals, and the two whole numbers of the stair.
float* SizeReal(TOptCalData& d, int32_t column) {
  if (IsStairPage(d)) {
    StepKindRec& s = d.WorkStep;
    // The index is the size column. Entries 0, 5 and 9 are null because columns 5 and 9 hold whole
    // numbers (SizeInt); columns 10..12 are the handrail sizes shown on their own grid.
    float* f[] = {nullptr,       &s.StepSlabT,   &s.Tread,       &s.Riser,     &s.LandSlabT,  nullptr,
                  &s.StairWidth, &s.LandLenMain, &s.LandLenDist, nullptr,      &s.RailThick,  &s.RailHeight,
                  &s.RailLength};
    return column >= 1 && column <= 12 ? f[column] : nullptr;
  }
  ParaKindRec& p = d.WorkPara;
  // Parapet columns 1..6 are A..E and the overall length.
  float* f[] = {nullptr, &p.A, &p.B, &p.C, &p.D, &p.E, &p.Length};
  return column >= 1 && column <= 6 ? f[column] : nullptr;
}
int32_t* SizeInt(TOptCalData& d, int32_t column) {
  if (!IsStairPage(d)) return nullptr;
  if (column == 5) return &d.WorkStep.StepCount;
  if (column == 9) return &d.WorkStep.StringerFaces;
  return nullptr;
}

// Whole number of a count part: 0 for an empty part or one the input
// checks refuse (0..30000, their message shown).
int32_t CountPart(const std::string& part) {
  // Blank text counts as zero, with no message.
  const std::string t = Trimmed(part);
  if (t.empty()) return 0;
  // The shared check settings are set anew on each call: whole numbers from 0 to 30000.
  ChkIsInt = 1;
  ChkMinInt = 0;
  ChkMaxInt = 30000;
  if (!CheckRangeText(t)) return 0;
  int32_t v = 0;
  TryTextToInt(t, v);
  return v;
}

std::string CommitAnchorCell(TOptCalData& d, const std::string& text, int32_t line, bool first) {
  if (!ValidLine(d, line)) return {};
  std::string t = text;
  // A plain number is taken in bar diameters, so "40" becomes "40d", while "0.5m" or "25D" stay as
  // typed; the result is then cut to the field's 5 bytes.
  if (!t.empty() && t.find_first_of("mMdD") == std::string::npos) t += "d";
  t = CutToBytes(t, kAnchorTextBytes);
  SectionBarRow& b = WorkBars(d)[static_cast<size_t>(line - 1)];
  (first ? b.Anchor1 : b.Anchor2) = t;
  return t;
}

int32_t NextRowDown(const TOptCalData& d, int32_t row) {
  // Moves one row down without passing the last bar row, and steps over a title row: on the stair
  // page row 6 goes to 8 and row 11 to 13.
  const int32_t last = SectionLastBarRow(d);
  int32_t r = std::min(last, row + 1);
  if (IsStairPage(d) && (r == kLandingTitleRow || r == kRailTitleRow)) ++r;
  return r;
}
int32_t NextRowUp(const TOptCalData& d, int32_t row) {
  // Going up, row 8 goes to 6 and row 13 to 11; row 1 stays where it is.
  int32_t r = std::max(1, row - 1);
  if (IsStairPage(d) && (r == kLandingTitleRow || r == kRailTitleRow)) --r;
  return r;
}

// --- generation helpers ---

std::string T3(float x) { return FormatTrim3(x); }

// A generated row whose formula or count would not fit its cell is refused
// whole: a cut formula would compute something else.
bool RowFits(const std::string& formula, const std::string& count, const std::string& label) {
  // Lengths are measured in code-page 932 bytes, the width of the record's string fields.
  if (Cp932Length(formula) <= kOptFormulaBytes && Cp932Length(count) <= kOptTimesBytes) return true;
  ShowMessage(GeneratedRowTooLongMessage(label));
  return false;
}

void PutKindRow(TOptCalData& d, int32_t group, int32_t gridRow, const std::string& formula, const char* memo) {
  if (!RowFits(formula, "1", memo)) return;
  // gridRow is 1-based, as on screen, while PutOptCell takes 0-based rows.
  const int32_t row = gridRow - 1;
  // The kind cell and the multiplier both get "1", the generated formula goes to column 3, and the
  // memo to column 8.
  PutOptCell(d, "1", group, 1, row);
  PutOptCell(d, formula, group, 3, row);
  PutOptCell(d, "1", group, 4, row);
  PutOptCell(d, memo, group, 8, row);
}

// The anchorage texts as the length formula takes them: metres lose their
// "m", and a diameter written "D" (as the cell keeps it) is the formula's d.
std::string AnchorTerm(const std::string& anchor) {
  std::string a = anchor;
  // Only the first "m" and the first "M" are removed, so "0.5m" becomes "0.5".
  if (size_t m = a.find('m'); m != std::string::npos) a.erase(m, 1);
  if (size_t m = a.find('M'); m != std::string::npos) a.erase(m, 1);
  std::replace(a.begin(), a.end(), 'D', 'd');
  return a;
}

void PutBarRow(TOptCalData& d, int32_t& next, int32_t kind, int32_t count, const std::string& formula,
               const char* label) {
  // next is the 0-based rebar row to fill; once all 30 rows are used, further bars are dropped
  // silently.
  if (next >= OptGroupRows(kGrpRebar)) return;
  const std::string n = std::to_string(count);
  // A refused row does not advance next, so the following bar takes its place.
  if (!RowFits(formula, n, label)) return;
  PutOptCell(d, RebarName(kind), kGrpRebar, 2, next);
  PutOptCell(d, formula, kGrpRebar, 3, next);
  PutOptCell(d, n, kGrpRebar, 4, next);
  PutOptCell(d, label, kGrpRebar, 8, next);
  ++next;
}

void PutBarLine(TOptCalData& d, int32_t& next, const SectionBarRow& line, float pitchOver, float length,
                const char* label, int32_t perStep, bool alwaysCounted) {
  BarSplit s = SplitBarCounts(line, pitchOver, alwaysCounted);
  // Per-step repetition applies only to counted bars, because a pitch already gives the total
  // along pitchOver: 3 bars of a line repeated over 10 steps become 30.
  if (perStep > 0 && (alwaysCounted || line.ByPitch == 0)) {
    s.Count1 *= perStep;
    s.Count2 *= perStep;
  }
  // The bar length formula is the run length followed by each anchorage term; anchors "40d" and
  // "0.5m" append "+40d+0.5".
  std::string formula = T3(length);
  if (!line.Anchor1.empty()) formula += "+" + AnchorTerm(line.Anchor1);
  if (!line.Anchor2.empty()) formula += "+" + AnchorTerm(line.Anchor2);
  // A kind without a bar count writes no row, and the second kind is written only on a two-kind
  // line.
  if (s.Kind1 >= 1 && s.Count1 >= 1) PutBarRow(d, next, s.Kind1, s.Count1, formula, label);
  if (line.KindCount == 2 && s.Kind2 > 0 && s.Count2 > 0) PutBarRow(d, next, s.Kind2, s.Count2, formula, label);
}

}  // namespace

// --- lines and grids ------------------------------------------------------------------

int32_t SectionLines(const TOptCalData& d) {
  return IsStairPage(d) ? static_cast<int32_t>(StepKindRec::kLines) : static_cast<int32_t>(ParaKindRec::kLines);
}

// 17 on the stair page: 15 bar lines plus the two title rows.
int32_t SectionLastBarRow(const TOptCalData& d) { return IsStairPage(d) ? 17 : 6; }

// The inverse of SectionRowOfLine: title rows 7 and 12, and rows outside the grid, give 0.
int32_t SectionLineOfRow(const TOptCalData& d, int32_t row) {
  if (!IsStairPage(d)) return row >= 1 && row <= 6 ? row : 0;
  if (row >= 1 && row <= 6) return row;
  if (row >= 8 && row <= 11) return row - 1;
  if (row >= 13 && row <= 17) return row - 2;
  return 0;
}

int32_t SectionRowOfLine(const TOptCalData& d, int32_t line) {
  if (!IsStairPage(d)) return line;
  return line <= 6 ? line : line <= 10 ? line + 1 : line + 2;
}

std::vector<std::string> SectionRowHeadings(const TOptCalData& d) {
  // Sized to the last bar row, so every line's row and both title rows have a slot.
  std::vector<std::string> h(static_cast<size_t>(SectionLastBarRow(d)));
  for (int32_t line = 1; line <= SectionLines(d); ++line)
    h[static_cast<size_t>(SectionRowOfLine(d, line) - 1)] = LineOf(d, line).heading;
  if (IsStairPage(d)) {
    h[kLandingTitleRow - 1] = "[踊り場]";
    h[kRailTitleRow - 1] = "[手摺部]";
  }
  return h;
}

std::vector<std::string> SectionBarHeadings() { return {"径(D)", "本数", "定着１", "定着２"}; }

std::vector<std::string> SectionSizeHeadings(const TOptCalData& d) {
  if (IsStairPage(d)) return {"A段S厚", "B踏面", "C蹴上", "D踊S厚", "階段数", "階段巾", "踊長主", "踊長配", "サ型面"};
  return {"A", "B", "C", "D", "E", "全長"};
}

std::vector<std::string> RailSizeHeadings() { return {"A.手摺厚", "B.手摺高", " 手摺長"}; }

int32_t SectionSizeColumns(const TOptCalData& d) { return IsStairPage(d) ? 9 : 6; }

std::span<SectionBarRow> WorkBars(TOptCalData& d) {
  if (IsStairPage(d)) return std::span<SectionBarRow>(d.WorkStep.Bars);
  return std::span<SectionBarRow>(d.WorkPara.Bars);
}

// --- the page -------------------------------------------------------------------------

bool OpenSectionPage(TOptCalData& d) {
  if (!OptPartHasSections(d.PartNo)) return false;
  // The page opens only when ShownOptCounted agrees; otherwise the message is shown and nothing
  // changes.
  if (!ShownOptCounted(d)) {
    ShowMessage(kSectionBeforeNameMessage);
    return false;
  }
  d.SectionPageOpen = true;
  d.ListKind = 1;
  OptionRec& w = d.WorkOpt;
  const bool stair = IsStairPage(d);
  const int32_t kind = stair ? kLinkStair : kLinkParapet;
  // A link at or above the marker, a negative link, or a link of the other section kind is treated
  // as none.
  if (w.LinkIndex >= kNoLinkFrom || w.LinkIndex < 0 || w.LinkKind != kind) {
    // No section record yet: a new one at the end of its list.
    w.LinkKind = kind;
    if (stair) {
      // The new index is one past the list's last entry, and StepIndex follows it, so
      // MakeSectionFormulas links the option to the same place.
      w.LinkIndex = static_cast<int32_t>(d.StepList.size());
      d.StepIndex = w.LinkIndex;
      d.WorkStep = StepKindRec{};
    } else {
      w.LinkIndex = static_cast<int32_t>(d.ParaList.size());
      d.ParaIndex = w.LinkIndex;
      d.WorkPara = ParaKindRec{};
    }
  }
  // The bar lines are shown, which gives the empty ones their default unit.
  SectionBarTexts(d);
  // The section takes the option's name before the キャンセル copies are made, so a cancel keeps that
  // name.
  if (stair) {
    d.WorkStep.Name = w.Name;
    d.SaveStep = d.WorkStep;
  } else {
    d.WorkPara.Name = w.Name;
    d.SavePara = d.WorkPara;
  }
  return true;
}

void CancelSectionPage(TOptCalData& d) {
  // Only the section record is restored; the LinkKind and LinkIndex that OpenSectionPage set on
  // the option stay.
  if (IsStairPage(d)) d.WorkStep = d.SaveStep;
  else d.WorkPara = d.SavePara;
  d.SectionPageOpen = false;
}

void MakeSectionFormulas(TOptCalData& d) {
  if (!OptPartHasSections(d.PartNo)) return;
  // SilentInit is raised only around InitOptRecord and lowered before generation begins.
  d.SilentInit = true;
  InitOptRecord(d);
  d.SilentInit = false;
  // The link is set after the rows are generated, from the index chosen when the page opened.
  if (IsStairPage(d)) {
    MakeStairFormulas(d);
    d.WorkOpt.LinkKind = kLinkStair;
    d.WorkOpt.LinkIndex = d.StepIndex;
  } else {
    MakeParapetFormulas(d);
    d.WorkOpt.LinkKind = kLinkParapet;
    d.WorkOpt.LinkIndex = d.ParaIndex;
  }
  // The page closes, and the header and grids are redrawn from the regenerated option.
  d.SectionPageOpen = false;
  ShowOptHeader(d);
  ShowOptGrids(d);
}

std::vector<std::string> SectionChoiceItems(const TOptCalData& d) {
  // Item 0 resets; item i is list entry i - 1, shown numbered from 1, which is the numbering
  // CopySectionBars expects.
  std::vector<std::string> items{"初期化"};
  if (IsStairPage(d)) {
    for (size_t i = 0; i < d.StepList.size(); ++i) items.push_back(std::to_string(i + 1) + " " + d.StepList[i].Name);
  } else {
    for (size_t i = 0; i < d.ParaList.size(); ++i) items.push_back(std::to_string(i + 1) + " " + d.ParaList[i].Name);
  }
  return items;
}

void CopySectionBars(TOptCalData& d, int32_t item) {
  if (IsStairPage(d)) {
    StepKindRec& w = d.WorkStep;
    // Both the bar fields and their slice of Raw (15 lines × 36 bytes from byte 64) are reset or
    // copied, which keeps the two in agreement. An item past the list end changes nothing.
    const size_t at = StepKindRec::kBarsAt, n = StepKindRec::kLines * kSectionBarRowSize;
    if (item == 0) {
      w.Bars = {};
      std::memset(w.Raw.data() + at, 0, n);
    } else if (item >= 1 && static_cast<size_t>(item) <= d.StepList.size()) {
      const StepKindRec& from = d.StepList[static_cast<size_t>(item - 1)];
      w.Bars = from.Bars;
      std::memcpy(w.Raw.data() + at, from.Raw.data() + at, n);
    }
    return;
  }
  ParaKindRec& w = d.WorkPara;
  // The parapet slice is 6 lines × 36 bytes from byte 32.
  const size_t at = ParaKindRec::kBarsAt, n = ParaKindRec::kLines * kSectionBarRowSize;
  if (item == 0) {
    w.Bars = {};
    std::memset(w.Raw.data() + at, 0, n);
  } else if (item >= 1 && static_cast<size_t>(item) <= d.ParaList.size()) {
    const ParaKindRec& from = d.ParaList[static_cast<size_t>(item - 1)];
    w.Bars = from.Bars;
    std::memcpy(w.Raw.data() + at, from.Raw.data() + at, n);
  }
}

// --- cells ------------------------------------------------------------------------------

std::vector<std::string> SectionSizeTexts(TOptCalData& d) {
  std::vector<std::string> out;
  for (int32_t c = 1; c <= SectionSizeColumns(d); ++c) {
    // Stair columns 5 and 9 are whole numbers shown unpadded; every other column goes through
    // FormatFix3.
    if (int32_t* i = SizeInt(d, c)) out.push_back(std::to_string(*i));
    else out.push_back(FormatFix3(*SizeReal(d, c)));
  }
  return out;
}

std::vector<std::string> RailSizeTexts(TOptCalData& d) {
  // The handrail grid exists only on the stair page, so the parapet gets an empty list.
  if (!IsStairPage(d)) return {};
  return {FormatFix3(d.WorkStep.RailThick), FormatFix3(d.WorkStep.RailHeight), FormatFix3(d.WorkStep.RailLength)};
}

std::vector<std::array<std::string, 4>> SectionBarTexts(TOptCalData& d) {
  std::vector<std::array<std::string, 4>> out;
  for (int32_t line = 1; line <= SectionLines(d); ++line) {
    const SectionBarRow& b = WorkBars(d)[static_cast<size_t>(line - 1)];
    // SectionCountText may set ByPitch on an empty line, so building these texts also changes the
    // working record.
    out.push_back({RebarKindText(b.Kind1, b.Kind2), SectionCountText(d, line), b.Anchor1, b.Anchor2});
  }
  return out;
}

std::string CommitSectionSize(TOptCalData& d, const std::string& text, int32_t column) {
  const std::string t = Trimmed(text);
  // In whole-number columns a blank is 0, text failing the check keeps the old value, and the
  // shown text is padded to 5 characters, so "12" becomes "   12".
  if (int32_t* i = SizeInt(d, column)) {
    int32_t v = 0;
    if (!t.empty()) {
      ChkIsInt = 1;
      if (CheckNumText(t)) TryTextToInt(t, v);
      else v = *i;
    }
    *i = v;
    return PadLeftBlanks(std::to_string(v), 5);
  }
  float* f = SizeReal(d, column);
  if (!f) return {};
  // In real columns a blank is 0, and text that fails the check or the conversion leaves the value
  // as it was.
  if (!t.empty()) {
    ChkIsInt = 0;
    double v = 0;
    if (CheckNumText(t) && TryTextToReal(t, v)) *f = static_cast<float>(v);
  } else {
    *f = 0;
  }
  return FormatFix3(*f);
}

std::string CommitBarKindCell(TOptCalData& d, const std::string& text, int32_t line) {
  if (!ValidLine(d, line)) return {};
  int32_t k1 = 0, k2 = 0;
  auto named = [](int32_t k) { return !Trimmed(RebarName(k)).empty(); };
  // An exact name match wins; when two kinds share the name, the highest number is kept.
  for (int32_t k = 1; k <= 100; ++k)
    if (named(k) && RebarName(k) == text) k1 = k;
  if (k1 == 0) {
    // The names inside the text: the first by number and the last.
    int32_t first = 0, last = 0;
    size_t firstAt = 0, lastAt = 0;
    for (int32_t k = 1; k <= 100; ++k) {
      if (!named(k)) continue;
      const size_t at = text.find(RebarName(k));
      if (at == std::string::npos) continue;
      if (first == 0) {
        first = k;
        firstAt = at;
      }
      last = k;
      lastAt = at;
    }
    if (first != 0 && last != first) {
      // Of the lowest- and highest-numbered names found, the one standing earlier in the text
      // becomes the first kind. If kind 5's name comes before kind 3's, k1 is 5 and k2 is 3; names
      // of kinds numbered between them are ignored.
      k1 = lastAt < firstAt ? last : first;
      k2 = k1 == first ? last : first;
    } else if (first != 0) {
      // One name: the second is written without its letters, "D13.16".
      k1 = first;
      int32_t same = 0, any = 0;
      for (int32_t k = 1; k <= 100; ++k) {
        if (!named(k)) continue;
        // The second name is sought with its first character replaced by "."; a kind whose first
        // character matches the first kind's is preferred, and otherwise the last such kind found
        // is used.
        const std::string altered = "." + RebarName(k).substr(1);
        if (text.find(altered) == std::string::npos) continue;
        any = k;
        if (RebarName(k)[0] == RebarName(k1)[0]) same = k;
      }
      k2 = same != 0 ? same : any;
    }
  }
  SectionBarRow& b = WorkBars(d)[static_cast<size_t>(line - 1)];
  b.Kind1 = k1;
  b.Kind2 = k2;
  // KindCount becomes 1 when one kind is known, 2 with both, and 0 when the text named none.
  b.KindCount = k1 == 0 && k2 == 0 ? 0 : k1 > 0 && k2 > 0 ? 2 : 1;
  return RebarKindText(k1, k2);
}

std::string CommitBarCountCell(TOptCalData& d, const std::string& text, int32_t line) {
  if (!ValidLine(d, line)) return {};
  SectionBarRow& b = WorkBars(d)[static_cast<size_t>(line - 1)];
  if (b.ByPitch == 0) {
    // The 本 unit is blanked out, so only digits and the dot reach CountPart.
    const std::string t = ReplaceAll(text, "本", "  ");
    const size_t dot = t.find('.');
    if (dot == std::string::npos) {
      // Without a dot, a two-kind line splits the total and gives the odd bar to the first kind,
      // so 7 gives Count1 4 and Count2 3. A line with no kind keeps no count.
      if (b.KindCount == 0) {
        b.Count1 = b.Count2 = 0;
      } else if (b.KindCount == 1) {
        b.Count1 = CountPart(t);
        b.Count2 = 0;
      } else {
        const int32_t n = CountPart(t);
        b.Count2 = n / 2;
        b.Count1 = n - n / 2;
      }
    } else {
      // With a dot, the two parts are the two kinds' counts: "本4.3" gives 4 and 3.
      b.Count1 = CountPart(t.substr(0, dot));
      b.Count2 = CountPart(t.substr(dot + 1));
    }
  } else {
    // By pitch, Count1 is the spacing in mm taken from text like "@200", and there is no second
    // count.
    b.Count1 = CountPart(ReplaceAll(text, "@", " "));
    b.Count2 = 0;
  }
  return SectionCountText(d, line);
}

std::string CommitAnchor1Cell(TOptCalData& d, const std::string& text, int32_t line) {
  return CommitAnchorCell(d, text, line, true);
}
std::string CommitAnchor2Cell(TOptCalData& d, const std::string& text, int32_t line) {
  return CommitAnchorCell(d, text, line, false);
}

std::string ToggleBarPitch(TOptCalData& d, int32_t line) {
  if (!ValidLine(d, line)) return {};
  SectionBarRow& b = WorkBars(d)[static_cast<size_t>(line - 1)];
  // Lines that do not allow pitch are always counted. The counts are cleared because their meaning
  // switches between bar count and pitch.
  b.ByPitch = LineOf(d, line).pitchAllowed ? static_cast<uint8_t>(b.ByPitch ? 0 : 1) : 0;
  b.Count1 = b.Count2 = 0;
  return b.ByPitch ? "@" : "本";
}

std::string SectionCountText(TOptCalData& d, int32_t line) {
  if (!ValidLine(d, line)) return {};
  SectionBarRow& b = WorkBars(d)[static_cast<size_t>(line - 1)];
  // One kind shows as "本4" or "@200"; two kinds show as "本4.3", or as a single "@200" by pitch.
  switch (b.KindCount) {
    case 1: return (b.ByPitch ? "@" : "本") + std::to_string(b.Count1);
    case 2:
      if (b.ByPitch) return "@" + std::to_string(b.Count1);
      return "本" + std::to_string(b.Count1) + "." + std::to_string(b.Count2);
    default:
      // An empty line's ByPitch is reset to the line's default, so its unit follows the line until
      // a kind is entered.
      b.ByPitch = LineOf(d, line).pitchDefault ? 1 : 0;
      return b.ByPitch ? "@" : "本";
  }
}

BarCursor BarCursorAfterEnter(const TOptCalData& d, int32_t column, int32_t row, const std::string& committed) {
  const int32_t last = SectionLastBarRow(d);
  // When the committed kind text is just "D", the cursor moves to the next row's kind cell instead
  // of the count.
  if (column == 1 && committed == "D") return {1, row < last ? NextRowDown(d, row) : row};
  // Columns 1..3 move right; from column 4 the cursor wraps to column 1 of the next bar row, and
  // on the last row it stays put.
  if (column < 4) return {column + 1, row};
  if (row < last) return {1, NextRowDown(d, row)};
  return {column, row};
}

BarCursor MoveBarCursor(const TOptCalData& d, int32_t column, int32_t row, OptMove move) {
  switch (move) {
    case OptMove::Left: return {std::max(1, column - 1), row};
    case OptMove::Right: return {std::min(4, column + 1), row};
    case OptMove::Up: return {column, NextRowUp(d, row)};
    case OptMove::Down: return {column, NextRowDown(d, row)};
    default: return {column, row};
  }
}

// --- pictures -----------------------------------------------------------------------------

StairPictureGeometry StairGeometry(int32_t w, int32_t h, int32_t w2, int32_t h2) {
  StairPictureGeometry g;
  // U is the stair picture's unit, the width less 20 in thirteenths: w = 280 gives U = 20, X0 =
  // 270 and Y0 = h/2 + 60.
  g.U = RoundI32((w - 20) / 13.0);
  g.X0 = w - 10;
  g.Y0 = h / 2 + 3 * g.U;
  // The handrail picture has its own unit, a seventh of its width.
  g.V = RoundI32(w2 / 7.0);
  g.X1 = w2 - 3 * g.V;
  g.Y1 = 3 * g.V + h2 / 2;
  return g;
}

ParapetPictureGeometry ParapetGeometry(int32_t w, int32_t h) {
  ParapetPictureGeometry g;
  // The parapet unit is the height less 80, in sixths: h = 380 gives U = 50.
  g.U = RoundI32((h - 80) / 6.0);
  g.X0 = 2 * g.U + w / 2;
  g.Y0 = 3 * g.U + h / 2;
  return g;
}

void PlaceStairMarkers(SectionMarkers& m, const StairPictureGeometry& g) {
  const int32_t u = g.U, v = g.V, X0 = g.X0, Y0 = g.Y0, X1 = g.X1, Y1 = g.Y1;
  auto r = [](double x) { return RoundI32(x); };
  // Twenty centres: the first thirteen are measured from X0, Y0 of the stair picture and the last
  // seven from X1, Y1 of the handrail picture, each shifted by 7.
  const MarkerPos c[20] = {
      {X0 - r(3.5 * u) + 7, Y0 - r(0.5 * u) + 7}, {X0 - 3 * u + 7, Y0 - r(2.8 * u) + 7},
      {X0 - r(1.8 * u) + 7, Y0 - 2 * u + 7},      {X0 - r(1.8 * u) + 7, Y0 - r(0.7 * u) + 7},
      {X0 - r(3.8 * u) + 7, Y0 - r(2.8 * u) + 7}, {X0 - 11 * u + 7, Y0 - r(2.8 * u) + 7},
      {X0 - 9 * u + 7, Y0 - r(2.8 * u) + 7},      {X0 - 11 * u + 7, Y0 - r(4.5 * u) + 7},
      {X0 - 9 * u + 7, Y0 - r(4.5 * u) + 7},      {X0 - 6 * u + 7, Y0 - r(2.7 * u) + 7},
      {X0 - r(4.8 * u) + 7, Y0 - r(3.8 * u) + 7}, {X0 - r(5.5 * u) + 7, Y0 - r(3.8 * u) + 7},
      {X0 - 9 * u + 7, Y0 - r(3.7 * u) + 7},      {X1 - r(2.5 * v) + 7, Y1 - 2 * v + 7},
      {X1 - r(2.5 * v) + 7, Y1 - 4 * v + 7},      {X1 + r(0.8 * v) + 7, Y1 - 2 * v + 7},
      {X1 + r(0.8 * v) + 7, Y1 - 4 * v + 7},      {X1 + r(0.8 * v) + 7, Y1 - 6 * v + 7},
      {X1 - r(1.5 * v) + 7, Y1 + 7},              {X1 + v + 7, Y1 - r(0.3 * v) + 7}};
  std::copy(std::begin(c), std::end(c), m.Centre.begin());
  m.Count = 20;
}

void PlaceParapetMarkers(SectionMarkers& m, const ParapetPictureGeometry& g) {
  const int32_t u = g.U, X0 = g.X0, Y0 = g.Y0;
  auto r = [](double x) { return RoundI32(x); };
  const MarkerPos c[11] = {{X0 - r(3.5 * u), Y0 - 2 * u + 7},      {X0 - r(1.5 * u) + 14, Y0 - 2 * u + 7},
                           {X0 - u + 14, Y0 - 2 * u + 7},          {X0 - r(3.5 * u), Y0 - 3 * u},
                           {X0 - r(1.5 * u) + 14, Y0 - 3 * u},     {X0 - r(3.5 * u), Y0 - 5 * u},
                           {X0 - r(2.15 * u), Y0 + r(0.3 * u)},    {X0 - r(4.5 * u), Y0 - 3 * u},
                           {X0 - r(0.75 * u), Y0 - 6 * u - 20},    {X0 + u, Y0 - r(5.8 * u)},
                           {X0 + u, Y0 - r(4.5 * u)}};
  // Centre is cleared first because only 11 centres are written, so the slots after the eleventh
  // stay zero.
  m.Centre = {};
  std::copy(std::begin(c), std::end(c), m.Centre.begin());
  // The parapet has no second picture.
  m.Count = 1;
}

int32_t HitMarker(const SectionMarkers& m, int32_t from, int32_t to, int32_t x, int32_t y) {
  // Searches from..to, clamped to 0..19, and returns the first marker whose rounded distance is
  // under 10: a distance of 9.4 hits, while 9.6 rounds to 10 and misses.
  for (int32_t i = std::max(0, from); i <= std::min(to, 19); ++i) {
    const double dx = x - m.Centre[static_cast<size_t>(i)].X, dy = y - m.Centre[static_cast<size_t>(i)].Y;
    if (Round(std::sqrt(dx * dx + dy * dy)) < 10) return i;
  }
  return -1;
}

bool HoverMarker(SectionMarkers& m, int32_t hit) {
  // Highlighted is 1-based. Moving off every marker (-1) leaves it as it is but records the miss,
  // so coming back to the same marker redraws again.
  const bool redraw = hit >= 0 && hit != m.LastHit;
  if (redraw) m.Highlighted = hit + 1;
  m.LastHit = hit;
  return redraw;
}

// --- generation ---------------------------------------------------------------------------

std::string GeneratedRowTooLongMessage(const std::string& label) {
  return label + "の計算式が" + std::to_string(kOptFormulaBytes) +
         "文字を超えるため、この行は作成できません。\r寸法を確認して、計算式を入力してください。";
}

void PutOptCell(TOptCalData& d, const std::string& text, int32_t group, int32_t column, int32_t row) {
  // Row is 0-based; anything outside the group's rows is ignored.
  if (row < 0 || row >= OptGroupRows(group)) return;
  // The commit helpers below receive only d and the row, so the group is carried in d.GroupKind.
  d.GroupKind = group;
  OptGridTexts& t = d.Grids[static_cast<size_t>(group)];
  const int32_t gridRow = row + 1;
  const size_t i = static_cast<size_t>(row);
  switch (column) {
    case 1:
      // Column 1 is the kind of concrete or formwork rows; other groups ignore it.
      if (group == kGrpConcrete) t.At(1, gridRow) = CommitConKind(d, text, row);
      else if (group == kGrpFormwork) t.At(1, gridRow) = CommitKataKind(d, text, row);
      return;
    case 2:
      // The rebar kind arrives as column 2 but is shown in the grid's first column.
      if (group == kGrpRebar) t.At(1, gridRow) = CommitBarKindText(d, text, row, false);
      return;
    case 3:
    case 4: {
      const bool formula = column == 3;
      // A text the check refuses changes nothing.
      const auto checked = CheckOptFormula(d, text, formula ? OptText::Formula : OptText::Multiplier, row);
      if (!checked) return;
      if (formula) StoreRowFormula(d, *checked, row);
      else StoreRowTimes(d, *checked, row);
      // The grid column of the value: formulas go to 1 for earthwork and 2 otherwise; multipliers
      // go to 6 for rebar, 2 for earthwork and 3 otherwise.
      const int32_t cell = formula ? (IsEarthGroup(group) ? 1 : 2)
                                   : (group == kGrpRebar ? 6 : IsEarthGroup(group) ? 2 : 3);
      t.At(cell, gridRow) = *checked;
      if (formula && group == kGrpRebar) {
        // The bar's length gives its lap joints.
        const std::string length = EvalOptRow(d, *checked, "1", row);
        double metres = 0;
        try {
          d.Formula1.SetText(length);
          if (!d.Formula1.HasError()) metres = d.Formula1.Value();
        } catch (const TEEvaluateError&) {
          metres = 0;
        }
        const int32_t kind = d.WorkOpt.IronRows[i].BarKind;
        const int32_t joints =
            AutoJointCount(RebarDiameterOfName(RebarName(kind)), 0, static_cast<float>(metres)).Count;
        d.WorkOpt.IronRows[i].JointCount = joints;
        t.At(4, gridRow) = std::to_string(joints);
      }
      RefreshRowResult(d, gridRow);
      return;
    }
    case 8: {
      // Earthwork rows have no memo, so memo text for them is dropped.
      const std::string memo = CutToBytes(text, kOptRowMemoBytes);
      if (group == kGrpConcrete) d.WorkOpt.ConRows[i].Memo = memo;
      else if (group == kGrpFormwork) d.WorkOpt.KataRows[i].Memo = memo;
      else if (group == kGrpRebar) d.WorkOpt.IronRows[i].Memo = memo;
      return;
    }
    default: return;
  }
}

BarSplit SplitBarCounts(const SectionBarRow& line, float lengthM, bool alwaysCounted) {
  BarSplit s;
  // A line with no kind gives all zeros.
  if (line.KindCount == 0) return s;
  s.Kind1 = line.Kind1;
  s.Kind2 = line.Kind2;
  // Pitch lines get n = BarCountByPitch(lengthM, pitch), split with the odd bar to the first kind.
  // alwaysCounted lines use Count1 as a count even when ByPitch is set.
  if (line.ByPitch != 0 && !alwaysCounted) {
    const int32_t n = BarCountByPitch(lengthM, line.Count1);
    if (line.KindCount == 2) {
      s.Count2 = n / 2;
      s.Count1 = n - n / 2;
    } else {
      s.Count1 = n;
    }
    return s;
  }
  s.Count1 = line.Count1;
  if (line.KindCount == 2) s.Count2 = line.Count2;
  return s;
}

void MakeStairFormulas(TOptCalData& d) {
  const StepKindRec& s = d.WorkStep;
  // The length of the sloped flight is one step's diagonal times the number of steps: tread 0.3,
  // riser 0.2 and 10 steps give about 3.606.
  const float slope = std::sqrt(s.Tread * s.Tread + s.Riser * s.Riser) * static_cast<float>(s.StepCount);
  const std::string steps = std::to_string(s.StepCount);
  const std::string faces = std::to_string(s.StringerFaces);

  // Concrete rows 1 to 4: the step triangles (tread × riser / 2 per step), the waist slab under
  // the slope, the landing slab and the handrail wall.
  PutKindRow(d, kGrpConcrete, 1, T3(s.Tread) + "*" + T3(s.Riser) + "*" + steps + "/2" + "*" + T3(s.StairWidth), "段部");
  PutKindRow(d, kGrpConcrete, 2, T3(slope) + "*" + T3(s.StepSlabT) + "*" + T3(s.StairWidth), "段下");
  PutKindRow(d, kGrpConcrete, 3, T3(s.LandLenMain) + "*" + T3(s.LandLenDist) + "*" + T3(s.LandSlabT), "踊り場部");
  PutKindRow(d, kGrpConcrete, 4, T3(s.RailThick) + "*" + T3(s.RailHeight) + "*" + T3(s.RailLength), "手摺");

  PutKindRow(d, kGrpFormwork, 1, T3(s.Tread) + "*" + steps + "*" + T3(s.StairWidth), "踏面");
  PutKindRow(d, kGrpFormwork, 2, T3(s.Riser) + "*" + steps + "*" + T3(s.StairWidth), "蹴上");
  PutKindRow(d, kGrpFormwork, 3, T3(slope) + "*" + T3(s.StairWidth), "段裏");
  int32_t row = 4;
  // Stringer faces add two formwork rows, so the landing row moves from 4 to 6.
  if (s.StringerFaces != 0) {
    PutKindRow(d, kGrpFormwork, 4, T3(s.Tread) + "*" + T3(s.Riser) + "*" + steps + "/2" + "*" + faces, "ササラ桁");
    PutKindRow(d, kGrpFormwork, 5, T3(slope) + "*" + T3(s.StepSlabT) + "*" + faces, "ササラ桁");
    row = 6;
  }
  PutKindRow(d, kGrpFormwork, row, T3(s.LandLenMain) + "*" + T3(s.LandLenDist), "踊り場");
  // The handrail: both faces of its wall less the side of the flight.
  const std::string rail = T3(s.RailHeight) + "*" + T3(s.RailLength) + "*2" + "-" +
                           T3(s.Tread * s.Riser / 2 * static_cast<float>(s.StepCount) + slope * s.StepSlabT);
  // Only a handrail with a nonzero height × length gets its formwork row.
  if (std::fabs(s.RailHeight * s.RailLength) > 0.0001f) {
    PutKindRow(d, kGrpFormwork, row + 1, rail, "手摺");
  } else {
    PutOptCell(d, "1", kGrpFormwork, 1, row);
  }

  // For each line, pitchOver is the distance the pitch spreads over, length is the bar's run, and
  // perStep repeats the count on every step.
  struct Run {
    float pitchOver, length;
    int32_t perStep;
  };
  const float width = s.StairWidth;
  const Run runs[StepKindRec::kLines] = {{width, slope, 0},
                                         {width, slope, 0},
                                         {width, (s.Tread + s.Riser) * static_cast<float>(s.StepCount), 0},
                                         {slope, width, s.StepCount},
                                         {slope, width, s.StepCount},
                                         {width, slope, 0},
                                         {s.LandLenDist, s.LandLenMain, 0},
                                         {s.LandLenDist, s.LandLenMain, 0},
                                         {s.LandLenMain, s.LandLenDist, 0},
                                         {s.LandLenMain, s.LandLenDist, 0},
                                         {s.RailLength, s.RailHeight, 0},
                                         {s.RailLength, s.RailHeight, 0},
                                         {s.RailHeight, s.RailLength, 0},
                                         {s.RailHeight, s.RailLength, 0},
                                         {s.RailHeight, s.RailLength, 0}};
  // Rebar rows fill from the top in line order, each line taking one or two rows, up to 30.
  int32_t next = 0;
  for (size_t line = 0; line < StepKindRec::kLines; ++line) {
    const Run& r = runs[line];
    const SectionBarRow bars = s.Bars[line];
    PutBarLine(d, next, bars, r.pitchOver, r.length, kStairLines[line].label, r.perStep, false);
  }
}

void MakeParapetFormulas(TOptCalData& d) {
  const ParaKindRec& p = d.WorkPara;
  // Parapet concrete: the wall part, then the sloped ledge as a trapezoid over C.
  PutKindRow(d, kGrpConcrete, 1, T3(p.B) + "*" + T3(p.A) + "*" + T3(p.Length), "壁部");
  PutKindRow(d, kGrpConcrete, 2, "(" + T3(p.D + p.E) + "+" + T3(p.E) + ")" + "*" + T3(p.C) + "/2*" + T3(p.Length),
             "アゴ");
  PutKindRow(d, kGrpFormwork, 1, T3(p.B) + "*" + T3(p.Length), "外側");
  std::string inner = "(";
  // Inner formwork terms are left out of the sum when B or C is not above zero.
  if (p.B > 0) inner += T3(p.B - p.E - p.D) + "+";
  if (p.C > 0) inner += T3(p.C) + "+";
  inner += T3(p.E) + ")*" + T3(p.Length);
  PutKindRow(d, kGrpFormwork, 2, inner, "内側");

  // The outer vertical bar runs the wall height and, with a ledge (C > 0), also its sloped face
  // and A; without a ledge it is B alone.
  const float outer = p.C > 0 ? std::sqrt(p.C * p.C + p.D * p.D) + p.B + p.A : p.B;
  struct Run {
    float pitchOver, length;
    bool counted;
  };
  const Run runs[ParaKindRec::kLines] = {{p.Length, outer, false}, {p.Length, p.B, false}, {p.Length, p.B, true},
                                         {p.B, p.Length, false},   {p.B, p.Length, false},  {p.Length, p.Length, true}};
  int32_t next = 0;
  for (size_t line = 0; line < ParaKindRec::kLines; ++line) {
    const SectionBarRow bars = p.Bars[line];
    PutBarLine(d, next, bars, runs[line].pitchOver, runs[line].length, kParapetLines[line].label, 0,
               runs[line].counted);
  }
}

}  // namespace vorb
