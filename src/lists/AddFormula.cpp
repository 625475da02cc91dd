/*
 * Checks, stores and evaluates the ten rows of the three addition grids held in an AddBlock. Typed
 * text first passes CheckAddFormula, which tests the allowed characters and then trial-parses the
 * text with dimension letters set to 1 and "d" set to the diameter. StoreAddCell then trims and
 * writes it, and AddResult evaluates formula times multiplier through ComputeAddResult and stores
 * the float result back into the block. EnterAddCell chains these for one Enter, FillAddGrids
 * builds every row for display, and NextAddCell computes cursor steps. All evaluation shares the
 * caller's TFormula, whose text and variable "t" each call overwrites.
 */
#include "lists/AddFormula.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

// A larger product is still returned and stored; only a notice is shown.
constexpr float kAddMaxResult = 9999999.0f;

// Dimension letters; lower-case "d" is not one, so the rebar diameter letter never makes a result
// symbolic.
bool IsSymbolLetter(char c) {
  switch (c) {
    case 'C': case 'G': case 'H': case 'L': case 'S': case 'W':
    case 'c': case 'g': case 'h': case 'l': case 's': case 'w':
      return true;
    default:
      return false;
  }
}

// True when any character is a dimension letter, which makes ComputeAddResult give the symbol
// result instead of evaluating.
bool HasSymbol(const std::string& text) {
  for (char c : text)
    if (IsSymbolLetter(c)) return true;
  return false;
}

// Replaces each occurrence of one character with a string, e.g. "2d" with 'd' to "*t" gives "2*t".
std::string ReplaceEvery(const std::string& text, char from, const std::string& to) {
  std::string out;
  for (char c : text) {
    if (c == from) out += to;
    else out += c;
  }
  return out;
}

// Rows here are 0-based; EnterAddCell converts its 1-based row before calling in.
bool ValidAddRow(int32_t row) { return row >= 0 && row < AddBlock::kRows; }

}  // namespace

// Kinds not listed get no letters, so their formulas may hold only digits, brackets and operators.
// The rebar grid adds 'd' for every kind.
std::string AddFormulaLetters(int32_t kind, int32_t grid) {
  std::string letters;
  switch (kind) {
    case kLstColumn: letters = "CGLcgl"; break;
    case kLstGirder:
    case kLstBColumn: letters = "Ll"; break;
    case kLstRPlate:
    case kLstSlab: letters = "LSls"; break;
    case kLstWall: letters = "HWhw"; break;
    default: break;
  }
  if (grid == kAddRebar) letters += 'd';
  return letters;
}

// Keeps only digits and dots, so "D13" gives "13" and 13. An integer parse is tried first, then a
// real parse truncated ("12.7" gives 12). Text that fails both, such as "" or "1.2.3", gives 0.
// The 2e9 bound keeps the cast within int32.
int32_t RebarDiameterMm(const std::string& rebarName) {
  std::string digits;
  for (char c : rebarName)
    if ((c >= '0' && c <= '9') || c == '.') digits += c;
  int32_t n = 0;
  if (TryTextToInt(digits, n)) return n;
  double x = 0;
  if (TryTextToReal(digits, x) && std::fabs(x) < 2.0e9) return static_cast<int32_t>(std::trunc(x));
  return 0;
}

// AddTKind indexes names; kinds outside 0..100 and rows outside 0..9 give 0.
int32_t AddRowDiameterMm(const AddBlock& a, int32_t row, RebarNames names) {
  if (!ValidAddRow(row)) return 0;
  const int32_t k = a.AddTKind[row];
  if (k < 0 || k > 100) return 0;
  return RebarDiameterMm(names[k]);
}

// The character test runs before any parse, so one bad letter is refused without evaluating.
bool CheckAddFormula(TFormula& f, int32_t kind, int32_t grid, const std::string& text, int32_t diameterMm) {
  const std::string allowed = "0123456789()*+-./" + AddFormulaLetters(kind, grid);
  for (char c : text) {
    if (allowed.find(c) == std::string::npos) {
      ShowMessage(kAddBadCharMessage);
      return false;
    }
  }
  std::string t = text;
  // The trial text puts "*" and the diameter in metres where 'd' stands, so with 13 mm "2d" is
  // parsed as 2 times 0.013.
  if (grid == kAddRebar) t = ReplaceEvery(t, 'd', "*" + FormatFloatGeneral(diameterMm / 1000.0));
  // H, L, S and W become 1 so that only the syntax is tested, not the dimension values.
  for (char c : std::string("HLSWhlsw")) t = ReplaceEvery(t, c, "1");
  // A conversion error and an evaluation error each show their own notice. A parse that does not
  // throw can still flag an error, which is checked afterwards.
  try {
    f.SetText(t);
  } catch (const TEConvertError&) {
    ShowMessage(kAddSyntaxMessage);
    return false;
  } catch (const TEEvaluateError&) {
    ShowMessage(kAddDivZeroMessage);
    return false;
  }
  if (f.HasError()) {
    ShowMessage(kAddSyntaxMessage);
    return false;
  }
  return true;
}

// Symbols are tested on the stored texts before 'd' is rewritten. For rebar, 'd' becomes "*t" with
// t set to the diameter in metres. Example: formula "100d", count "4", 13 mm gives 100*0.013 =
// 1.3, times 4 = 5.2. The product is taken in float.
AddRowResult ComputeAddResult(TFormula& f, int32_t grid, const std::string& formula, const std::string& times,
                              int32_t diameterMm) {
  if (HasSymbol(formula) || HasSymbol(times)) return {kAddSymbolResult, 0.0f};
  std::string fx = formula, cx = times;
  if (grid == kAddRebar) {
    f.SetVar("t", diameterMm / 1000.0);
    fx = ReplaceEvery(fx, 'd', "*t");
    cx = ReplaceEvery(cx, 'd', "*t");
  }
  float a = 0, b = 0;
  // Stored texts are evaluated again on every display; a file may hold a
  // division by zero, which is reported and leaves the row without result.
  try {
    f.SetText(fx);
    a = static_cast<float>(f.Value());
    f.SetText(cx);
    b = static_cast<float>(f.Value());
  } catch (const TEConvertError&) {
    ShowMessage(kAddSyntaxMessage);
    return {kAddSymbolResult, 0.0f};
  } catch (const TEEvaluateError&) {
    ShowMessage(kAddDivZeroMessage);
    return {kAddSymbolResult, 0.0f};
  }
  const float r = a * b;
  if (r > kAddMaxResult) ShowMessage(kAddTooLargeMessage);
  // Rebar results are formatted with FormatUp2 and the other grids with FormatFix3. Value always
  // holds the unformatted product.
  return {grid == kAddRebar ? FormatUp2(r) : FormatFix3(r), r};
}

// Each grid writes its own result array, so a symbolic row stores 0. An unknown grid stores
// nothing and returns empty text.
std::string AddResult(TFormula& f, AddBlock& a, int32_t grid, int32_t row, RebarNames names) {
  if (!ValidAddRow(row)) return {};
  AddRowResult r;
  switch (grid) {
    case kAddConcrete:
      r = ComputeAddResult(f, grid, a.AddCFormula[row], a.AddCTimes[row], 0);
      a.AddCResult[row] = r.Value;
      break;
    case kAddFormwork:
      r = ComputeAddResult(f, grid, a.AddKFormula[row], a.AddKTimes[row], 0);
      a.AddKResult[row] = r.Value;
      break;
    case kAddRebar:
      r = ComputeAddResult(f, grid, a.AddTFormula[row], a.AddTCount[row], AddRowDiameterMm(a, row, names));
      a.AddTResult[row] = r.Value;
      break;
    default:
      return {};
  }
  return r.Text;
}

// Kind 0 of the concrete and formwork grids shows as "*". The inner loop fills column 4 of all
// three grids for row i, storing each result; evaluation notices may appear during the fill.
std::array<AddGridTexts, 3> FillAddGrids(TFormula& f, AddBlock& a, RebarNames names) {
  std::array<AddGridTexts, 3> out;
  auto kindText = [](int32_t k) { return k == 0 ? std::string("*") : std::to_string(k); };
  for (int32_t i = 0; i < AddBlock::kRows; ++i) {
    out[0][i] = {kindText(a.AddCKind[i]), a.AddCFormula[i], a.AddCTimes[i], {}, a.AddCMemo[i]};
    out[1][i] = {kindText(a.AddKKind[i]), a.AddKFormula[i], a.AddKTimes[i], {}, a.AddKMemo[i]};
    out[2][i] = {RebarKindText(a.AddTKind[i], 0, names), a.AddTFormula[i], a.AddTCount[i], {}, a.AddTMemo[i]};
    for (int32_t g = kAddConcrete; g <= kAddRebar; ++g) out[g - 1][i].Result = AddResult(f, a, g, i, names);
  }
  return out;
}

// Rebar kinds are not stored here; StoreAddTKind does that. "*" and text that is not an integer
// store kind 0. Texts are cut to 25, 15 and 12 bytes. The result column and unknown columns are
// ignored.
void StoreAddCell(AddBlock& a, int32_t grid, int32_t row, int32_t column, const std::string& text) {
  if (!ValidAddRow(row) || grid < kAddConcrete || grid > kAddRebar) return;
  const size_t g = static_cast<size_t>(grid - 1);
  std::array<std::string, AddBlock::kRows>* formulas[] = {&a.AddCFormula, &a.AddKFormula, &a.AddTFormula};
  std::array<std::string, AddBlock::kRows>* times[] = {&a.AddCTimes, &a.AddKTimes, &a.AddTCount};
  std::array<std::string, AddBlock::kRows>* memos[] = {&a.AddCMemo, &a.AddKMemo, &a.AddTMemo};
  switch (column) {
    case kAddColKind: {
      if (grid == kAddRebar) return;
      int32_t v = 0;
      if (text != "*" && !TryTextToInt(text, v)) v = 0;
      (grid == kAddConcrete ? a.AddCKind : a.AddKKind)[row] = v;
      break;
    }
    case kAddColFormula: (*formulas[g])[row] = CutToBytes(text, 25); break;
    case kAddColTimes: (*times[g])[row] = CutToBytes(text, 15); break;
    case kAddColMemo: (*memos[g])[row] = CutToBytes(text, 12); break;
    default: break;
  }
}

void StoreAddTKind(AddBlock& a, int32_t row, int32_t kind1) {
  if (ValidAddRow(row)) a.AddTKind[row] = kind1;
}

// The texts are emptied through StoreAddCell, then the kind and the stored result are zeroed.
void ClearAddRow(AddBlock& a, int32_t grid, int32_t row) {
  if (!ValidAddRow(row)) return;
  for (int32_t c : {kAddColFormula, kAddColTimes, kAddColMemo}) StoreAddCell(a, grid, row, c, {});
  switch (grid) {
    case kAddConcrete: a.AddCKind[row] = 0; a.AddCResult[row] = 0; break;
    case kAddFormwork: a.AddKKind[row] = 0; a.AddKResult[row] = 0; break;
    case kAddRebar: a.AddTKind[row] = 0; a.AddTResult[row] = 0; break;
    default: break;
  }
}

// row is 1-based. Done stays false on every refusal, so the caller leaves the edit as typed.
AddEnterResult EnterAddCell(TFormula& f, LstEditCopies& e, int32_t kind, int32_t grid, int32_t column, int32_t row,
                            const std::string& text, int32_t kindItems, RebarNames names) {
  AddEnterResult out;
  AddBlock* a = AddBlockOf(e, kind);
  const int32_t i = row - 1;
  if (!a || !ValidAddRow(i) || grid < kAddConcrete || grid > kAddRebar) return out;
  switch (column) {
    case kAddColKind:
      if (grid == kAddRebar) {
        out.CellText = AddRowDiameterEntry(e, kind, text, i, names);
        // The result depends on the diameter: keep the stored result true.
        out.SetResult = true;
        out.ResultText = AddResult(f, *a, grid, i, names);
      } else {
        std::string t = text;
        int32_t v = 0;
        // Empty text and "*" both mean "same as main"; text that is not an integer is refused with
        // an error.
        if (!t.empty() && t != "*") {
          if (!TryTextToInt(t, v)) {
            ShowError(kReenterValueMessage, false);
            return out;
          }
          // The bounds differ by grid. With kindItems 5, concrete accepts 1..4 and formwork 1..5,
          // so 5 becomes "*" only for concrete. An out-of-range kind is shown and stored as "*",
          // that is 0.
          const bool outside = grid == kAddConcrete ? (v <= 0 || v >= kindItems) : (v <= 0 || v > kindItems);
          if (outside) t = "*";
        } else {
          t = "*";
        }
        StoreAddCell(*a, grid, i, column, t);
        out.CellText = t;
      }
      out.SetCell = true;
      break;
    case kAddColFormula:
    case kAddColTimes:
      // The text is checked against the row's current diameter. It is stored before the rebar kind
      // test, so a rebar row with no diameter keeps the text but its cells are not updated.
      if (!CheckAddFormula(f, kind, grid, text, AddRowDiameterMm(*a, i, names))) return out;
      StoreAddCell(*a, grid, i, column, text);
      if (grid == kAddRebar && a->AddTKind[i] == 0) {
        ShowMessage(kAddNoDiameterMessage);
        return out;
      }
      out.SetCell = true;
      out.CellText = text;
      out.SetResult = true;
      out.ResultText = AddResult(f, *a, grid, i, names);
      break;
    // A memo change still recomputes and stores the row's result.
    case kAddColMemo:
      StoreAddCell(*a, grid, i, column, text);
      out.SetCell = true;
      out.CellText = text;
      out.SetResult = true;
      out.ResultText = AddResult(f, *a, grid, i, names);
      break;
    default:
      return out;
  }
  out.Done = true;
  return out;
}

// Enter (direction 1) advances the column, skips column 4 when the memo is shown, and wraps to
// column 1 of the next row. With the memo shown, column 3 goes to 5, and column 5 of row 2 goes to
// column 1 of row 3. At the last cell of row 10 only PassFocus is set. Up and down clamp to rows
// 1..10. Left stops at column 1. Right wraps to column 1 without changing the row.
AddCellMove NextAddCell(int32_t column, int32_t row, int32_t direction, bool memoShown) {
  const int32_t last = memoShown ? kAddColMemo : kAddColTimes;
  auto hidden = [&](int32_t c) { return memoShown && c == kAddColResult; };
  AddCellMove m{column, row, false};
  switch (direction) {
    case 1:
      if (column >= last && row >= kAddLastRow) {
        m.PassFocus = true;
        break;
      }
      ++m.Column;
      if (hidden(m.Column)) ++m.Column;
      if (m.Column > last) {
        m.Column = 1;
        ++m.Row;
      }
      break;
    case 2: m.Row = std::max(1, row - 1); break;
    case 3: m.Row = std::min(kAddLastRow, row + 1); break;
    case 4:
      m.Column = column - 1;
      if (hidden(m.Column)) --m.Column;
      if (m.Column < 1) m.Column = 1;
      break;
    case 5:
      m.Column = column + 1;
      if (hidden(m.Column)) ++m.Column;
      if (m.Column > last) m.Column = 1;
      break;
    default: break;
  }
  return m;
}

std::string AddKindHelpMessage(int32_t grid, int32_t n) {
  // Any grid other than concrete gets the formwork heading.
  const char* head = grid == kAddConcrete ? "コンクリートの種類を１から" : "型枠の種類を１から";
  return std::string(head) + std::to_string(n) + "までの数値で入力してください。\r" +
         "０か＊を入力するとメイン部と同じ種類になります。";
}

}  // namespace vorb
