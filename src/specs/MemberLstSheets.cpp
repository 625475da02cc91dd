/*
 * Formats the cell texts of the printed member schedule and loads the lists a print plan needs.
 * LoadMemberPrintLists reads each kind once into one LstEditorState, whatever the number of
 * requests for it. The cell helpers pad and substitute texts from the name tables.
 * AdditionValueText evaluates the formula and then the multiplier on the one TFormula it is given,
 * and multiplies the results.
 */
#include "specs/MemberLstSheets.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/FormulaEvaluate.h"
#include "common/SpecLength.h"
#include "lists/ListMenuData.h"
#include "lists/RebarEntry.h"
#include "shell/Global.h"

namespace vorb {

std::string MemberPrintSource::FloorName(int32_t floor) const {
  // A floor outside the name list gives an empty name.
  return floor >= 0 && floor < static_cast<int32_t>(FloorNames.size()) ? FloorNames[static_cast<size_t>(floor)]
                                                                       : std::string();
}

LstLists LoadMemberPrintLists(const fs::path& workFolder, const std::vector<MemberSheetRequest>& plan,
                              int32_t floorCount, int32_t basementFloors) {
  LstEditorState st;
  // Indexed by kind, so a kind planned on many floors is read only once.
  std::array<bool, kLstBColumn + 1> loaded{};
  for (const MemberSheetRequest& r : plan) {
    if (r.Kind < kLstFooting || r.Kind > kLstBColumn || loaded[static_cast<size_t>(r.Kind)]) continue;
    loaded[static_cast<size_t>(r.Kind)] = true;
    if (r.Kind == kLstBColumn) {
      // Rebuilding the base columns reads the columns again; a column plan
      // of the same command reads the same files.
      MakeBColumnLst(st, workFolder, floorCount, basementFloors);
      loaded[kLstColumn] = true;
    } else {
      LoadLstFiles(st.Lists, r.Kind, workFolder, floorCount);
    }
  }
  // The lists are moved out of the local editor state.
  return std::move(st.Lists);
}

// --- cells ---------------------------------------------------------------------

std::string MemberNumberText(int32_t index) { return PadLeftBlanks(std::to_string(index + 1), 4); }

// Formats with three decimals first, so 0 becomes "0.000" and then "...".
std::string NumberCellText(float value) { return NumberCellText(FormatFix3(value)); }

std::string NumberCellText(const std::string& text) { return PadLeftBlanks(text == "0.000" ? "..." : text, 8); }

std::string FlagCellText(uint8_t flag) { return flag ? "○" : "  "; }

std::string MemberFormworkName(const MemberNameTables& t, int32_t memberKind) {
  if (memberKind < 0 || memberKind >= static_cast<int32_t>(t.FormworkNames.size())) return {};
  return t.FormworkNames[static_cast<size_t>(memberKind)];
}

std::string LineFormworkName(const MemberNameTables& t, int32_t lineKind, int32_t memberKind) {
  // Line kind 1 picks table entry 0; line kind 0 falls back to the member's kind.
  return lineKind != 0 ? MemberFormworkName(t, lineKind - 1) : MemberFormworkName(t, memberKind);
}

std::string ConcreteKindName(const MemberNameTables& t, int32_t n) {
  if (n < 1 || n > 101) return {};
  // Each kind takes 7 bytes: a length byte and up to 6 text bytes. Kind 3 starts at byte 14, and
  // its text is read from byte 15.
  const size_t at = 7 * static_cast<size_t>(n - 1);
  // A table too short for the whole record gives an empty name.
  if (at + 7 > t.ConcreteKindNames.size()) return {};
  const uint8_t* p = t.ConcreteKindNames.data() + at;
  // A length byte above 6 is cut to 6.
  const size_t len = std::min<size_t>(p[0], 6);
  return FromCp932(std::string(reinterpret_cast<const char*>(p + 1), len));
}

std::string SlotKindText(const RebarSlot& s, const MemberNameTables& t) {
  return RebarKindText(s.Kind1, s.Kind2, RebarNames(t.RebarNames));
}

std::string SlotCountText(const RebarSlot& s, int32_t kind, int32_t slotNumber) {
  switch (s.KindCount) {
    // With no bars, SlotPitchDefault picks whether the bare count or the bare pitch text is shown.
    case 0: return CountOrPitchText({}, {}, SlotPitchDefault(kind, slotNumber) ? 1 : 0);
    case 1: return CountOrPitchText(std::to_string(s.Count1), {}, s.IsPitch);
    case 2: return CountOrPitchText(std::to_string(s.Count1), std::to_string(s.Count2), s.IsPitch);
    // Any kind count above 2 shows a bare "本".
    default: return "本";
  }
}

bool IsEmptyBarText(const std::string& text) { return text == "D" || text == "@" || text == "本"; }

// --- additional quantities ---------------------------------------------------------

namespace {

// Matches H, L, S or W in either case.
bool HasSymbol(const std::string& text) { return text.find_first_of("HLSWhlsw") != std::string::npos; }

std::string ReplaceEvery(const std::string& text, char from, const std::string& to) {
  std::string out;
  for (char ch : text) {
    if (ch == from)
      out += to;
    else
      out += ch;
  }
  return out;
}

// The evaluator's result for a text; a division by zero counts as 0 rather
// than leaving the result of the text before it.
double Evaluate(TFormula& f, const std::string& text) {
  try {
    f.SetText(text);
    // A text the evaluator flags as wrong counts as 0.
    return f.HasError() ? 0.0 : f.Value();
  } catch (const TEEvaluateError&) {
    return 0.0;
  }
}

}  // namespace

std::string AdditionValueText(TFormula& f, AddPart part, int32_t diameterMm, const std::string& formula,
                              const std::string& times) {
  // One symbol in either text skips evaluating both.
  if (HasSymbol(formula) || HasSymbol(times)) return "##.##";
  std::string fx = formula, tx = times;
  if (part == AddPart::Rebar) {
    // The diameter in metres goes into the variable t, and each "d" becomes "*t". Example: 13 mm
    // gives t = 0.013, so "40d" becomes "40*t", which is 0.52.
    f.SetVar("t", diameterMm / 1000.0);
    fx = ReplaceEvery(fx, 'd', "*t");
    tx = ReplaceEvery(tx, 'd', "*t");
  }
  const float a = static_cast<float>(Evaluate(f, fx));
  const float b = static_cast<float>(Evaluate(f, tx));
  const float value = a * b;
  // Values near zero, such as from an empty or wrong text, print as an empty cell. Example: "2"
  // times "3" gives 6, printed "6.000".
  if (std::fabs(value) < 0.0001f) return {};
  return FormatFix3(value);
}

}  // namespace vorb
