/*
 * Reads and edits the joint reinforcement record of one specification type: three limits and four
 * bar groups, each with rebar kinds, a length formula and a count or pitch. The text routines
 * build what a cell shows from a group. The Enter routines parse a cell's text, store the result
 * in the group and return the text to show. HokyoCountText also resets the mode of a group that
 * has no kinds. SetHokyoStandard and ClearHokyo rewrite the limits and all four groups at once.
 */
#include "specs/ShiyoHokyo.h"

#include "common/Cp932.h"
#include "common/FormulaEvaluate.h"
#include "common/UserIO.h"
#include "lists/RebarEntry.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

constexpr int32_t kBarMax = 30000;

// A count or pitch text: only digits, points and blanks, and at least one
// digit or point.
bool HasOnlyNumberChars(const std::string& t) {
  // Returns false on empty or all-blank text, so such a text counts as 0 without a message.
  bool any = false;
  for (char c : t) {
    if (c == '.' || (c >= '0' && c <= '9')) any = true;
    else if (c != ' ') return false;
  }
  return any;
}

// A checked bar number of 0..30000 (message and 0 when refused); a text
// that is no number part counts as 0.
int32_t BarNumber(const std::string& t) {
  if (!HasOnlyNumberChars(t)) return 0;
  // The check flags are set just before the check calls that follow them: first the integer check,
  // then the 0..kBarMax range.
  ChkIsInt = 1;
  if (!CheckNumText(t)) return 0;
  ChkMinInt = 0;
  ChkMaxInt = kBarMax;
  int32_t v = 0;
  if (!CheckRangeText(t) || !TryTextToInt(t, v)) return 0;
  return v;
}

// Only the first occurrence is replaced; a text without it stays unchanged.
void ReplaceFirst(std::string& t, const std::string& what, const std::string& with) {
  const size_t at = t.find(what);
  if (at != std::string::npos) t.replace(at, what.size(), with);
}

void SetKinds(FgHokyoBarRec& bar, const std::string& text, RebarNames names) {
  const RebarKindPair p = ParseRebarKinds(text, names);
  bar.Kind1 = p.Kind1;
  bar.Kind2 = p.Kind2;
  // The number of kinds comes from the parsed pair, and the count cell and count entry depend on
  // it.
  bar.KindCount = KindCountOf(p.Kind1, p.Kind2);
}

}  // namespace

uint8_t HokyoDefaultMode(int32_t group) { return group >= 3 ? 1 : 0; }

std::string HokyoCountText(FgHokyoBarRec& bar, int32_t group) {
  // With no kinds the mode is set back to the group's default, so this call can change the record.
  if (bar.KindCount == 0) {
    bar.Mode = HokyoDefaultMode(group);
    return bar.Mode == 1 ? "@" : "本";
  }
  if (bar.Mode == 1) return "@" + std::to_string(bar.Count1);
  std::string t = "本" + std::to_string(bar.Count1);
  // Counts 3 and 2 with two kinds give "本3.2".
  if (bar.KindCount == 2) t += "." + std::to_string(bar.Count2);
  return t;
}

std::string HokyoKindText(const FgHokyoBarRec& bar, RebarNames names) {
  return RebarKindText(bar.Kind1, bar.Kind2, names);
}

std::string HokyoCountLabel(const FgHokyoBarRec& bar) { return bar.Mode == 1 ? "　@" : "　本"; }

std::optional<float> EnterHokyoLimit(ShiyoFgHokyoRec& rec, HokyoLimit which, const std::string& text) {
  double v = 0;
  // Blank text is accepted and stores 0.
  const bool blank = text.find_first_not_of(' ') == std::string::npos;
  if (!blank && !TryTextToReal(text, v)) {
    ShowError("'" + text + "' は有効な数値ではありません", false);
    return std::nullopt;
  }
  float f = static_cast<float>(v);
  // A value out of range is stored as 0, not refused; for example, 120 stores 0.
  if (f < 0 || f > 99) f = 0;
  switch (which) {
    case HokyoLimit::Lower: rec.Lower = f; break;
    case HokyoLimit::Middle: rec.Middle = f; break;
    case HokyoLimit::Upper: rec.Upper = f; break;
  }
  return f;
}

std::string HokyoLimitText(float value) { return FormatUp2(value); }

std::string EnterHokyoKinds(FgHokyoBarRec& bar, const std::string& text, RebarNames names) {
  SetKinds(bar, text, names);
  return HokyoKindText(bar, names);
}

std::string CheckHokyoFormula(const std::string& text, TFormula& formula) {
  for (char c : text) {
    const bool ok = (c >= '0' && c <= '9') || c == '(' || c == ')' || c == '*' || c == '+' || c == '-' || c == '.' ||
                    c == '/' || c == 'D' || c == 'H' || c == 'L' || c == 'd' || c == 'h' || c == 'l';
    if (!ok) {
      ShowMessage(kHokyoBadCharMessage);
      return {};
    }
  }
  try {
    // A TEEvaluateError thrown while setting the text is reported as division by zero. Every
    // failure returns an empty text.
    formula.SetText(text);
  } catch (const TEEvaluateError&) {
    ShowMessage(kHokyoDivideMessage);
    return {};
  }
  if (formula.HasError()) {
    ShowMessage(kHokyoBadFormulaMessage);
    return {};
  }
  return text;
}

std::string EnterHokyoFormula(FgHokyoBarRec& bar, const std::string& text, TFormula& formula) {
  // A refused formula clears the stored formula, and the stored text is cut to
  // kFgHokyoFormulaBytes.
  bar.Formula = CutToBytes(CheckHokyoFormula(text, formula), kFgHokyoFormulaBytes);
  return bar.Formula;
}

std::string EnterHokyoCount(FgHokyoBarRec& bar, int32_t group, const std::string& text) {
  std::string t = text;
  int32_t c1 = 0, c2 = 0;
  if (bar.Mode == 1) {
    ReplaceFirst(t, "@", " ");
    c1 = BarNumber(t);
  } else {
    ReplaceFirst(t, "本", "  ");
    const size_t dot = t.find('.');
    // A point separates the two counts: "本3.2" gives 3 and 2.
    if (dot != std::string::npos) {
      c1 = BarNumber(t.substr(0, dot));
      c2 = BarNumber(t.substr(dot + 1));
    } else {
      const int32_t n = BarNumber(t);
      if (bar.KindCount == 1) {
        c1 = n;
      } else if (bar.KindCount == 2) {
        // With two kinds, a single number is split and the odd bar goes to the first kind: 5 gives
        // 3 and 2. With no kinds both counts stay 0.
        c1 = n - n / 2;
        c2 = n / 2;
      }
    }
  }
  bar.Count1 = c1;
  bar.Count2 = c2;
  return HokyoCountText(bar, group);
}

std::string ToggleHokyoMode(FgHokyoBarRec& bar) {
  bar.Mode = bar.Mode == 1 ? 0 : 1;
  return bar.Mode == 1 ? "ピッチ" : "  本";
}

void SetHokyoStandard(ShiyoFgHokyoRec& rec, RebarNames names) {
  rec.Lower = 0;
  rec.Middle = 0.5f;
  rec.Upper = 1.0f;
  struct Std {
    const char* kind;
    const char* formula;
    int32_t count;
    uint8_t mode;
  };
  const Std std[4] = {{"D13", "35d+D+H+0.15", 3, 0},
                      {"D13", "35d+D+H+0.15", 3, 0},
                      {"D10", "35d+D+35d", 250, 1},
                      {"D10", "35d+L+35d", 250, 1}};
  for (size_t g = 0; g < 4; ++g) {
    FgHokyoBarRec& b = rec.Bars[g];
    SetKinds(b, std[g].kind, names);
    // The kind count is forced to 1 whatever the kind text parses to.
    b.KindCount = 1;
    b.Formula = std[g].formula;
    b.Count1 = std[g].count;
    b.Count2 = 0;
    b.Mode = std[g].mode;
  }
}

void ClearHokyo(ShiyoFgHokyoRec& rec, RebarNames names) {
  rec.Lower = rec.Middle = rec.Upper = 0;
  for (size_t g = 0; g < 4; ++g) {
    FgHokyoBarRec& b = rec.Bars[g];
    SetKinds(b, "D", names);
    b.Formula.clear();
    b.Count1 = b.Count2 = 0;
    b.KindCount = 0;
    // Groups are numbered from 1 here, so groups 3 and 4 start in pitch mode.
    b.Mode = HokyoDefaultMode(static_cast<int32_t>(g) + 1);
  }
}

}  // namespace vorb
