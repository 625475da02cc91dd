/*
 * Builds and computes the rows of the fittings estimate inside TComplexFmData. ConvertFittingsList
 * appends one row per fitting to FmPageRows, optionally with placed-opening counts in hundredths,
 * and AdoptReferenceQuantities turns those counts into quantities. For a related row,
 * LoadRowTargets splits the fittings rows into FmTargets and FmNonTargets from its target text.
 * FilterTargets and MoveTarget change that split, and StoreRowTargets writes it back.
 * RelatedQuantity evaluates the formula for every target, writing each fitting row's RefQuantity
 * and the target's value.
 */
#include "takeoff/estimate/ComplexFmRows.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/Formula.h"
#include "common/FormulaEvaluate.h"
#include "common/Numerics.h"
#include "fittings/Vorb_Tategu.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// The size text as the conversion writes it: a number above 8000 in
// magnitude becomes the letter; anything else stays as typed.
std::string SizeOrLetter(const std::string& text, const char* letter) {
  const std::string t = TrimText(text);
  double v = 0;
  // A trimmed "9000" or "-8500" becomes the letter, while "8000" and non-numeric text stay as they
  // are.
  if (TryTextToReal(t, v) && std::fabs(v) > 8000) return letter;
  return t;
}

bool Contains(const std::string& s, const std::string& token) { return s.find(token) != std::string::npos; }

// Tokens of a filter box: pieces cut at full-width spaces (or, when there
// is none, at blanks); an empty piece ends the box.
std::vector<std::string> FilterTokens(std::string text) {
  std::vector<std::string> out;
  const std::string wide = "　";
  // When a full-width space is present, only it cuts, and blanks stay inside the pieces.
  const std::string cut = Contains(text, wide) ? wide : " ";
  while (out.size() < 10000) {
    const size_t at = text.find(cut);
    std::string piece = at == std::string::npos ? text : text.substr(0, at);
    // Two cuts in a row or a leading cut end the list: "a  b" gives only "a".
    if (piece.empty()) break;
    out.push_back(piece);
    if (at == std::string::npos) break;
    text.erase(0, at + cut.size());
  }
  return out;
}

// 0.004 shows as blank, and 1.5 shows as its FormatUp2 text.
std::string LowerIfAbove(float v, float limit = 0.01f) { return std::fabs(v) >= limit ? FormatUp2(v) : std::string(); }

}  // namespace

std::string FmMasterReplaceQuestion(size_t n) {
  return "建具関連マスタデータ(" + std::to_string(n) +
         "項目)を呼び込みました。このマスタデータに変更すれば現在入力済みで表示中の建具関連明細データは初期化されます。\r\n"
         "マスタデータと変更（置換）してもよろしいですか？";
}

std::string FmMasterSaveQuestion(size_t n) {
  return "建具関連マスタデータ[ファイル名：ComplexFmFxRelatedMas]の明細は現在（" + std::to_string(n) +
         "）明細登録されれています。\r\n"
         "この【建具関連マスタ登録】作業を実行すれば、上記登録済みデータが表示中のデータに変換（削除→変換）されます。\r\n"
         "本当に実行してよろしいですか？\r\n"
         "注）実行後は現在表示中のデータが建具関連マスタデータとなります！";
}

std::string FittingSizeLine(const CpxFitting& f) {
  const std::string a = SizeOrLetter(f.SizeText[0], "W");
  if (f.Shape == 15) return "R=" + a;
  return a + "x" + SizeOrLetter(f.SizeText[1], "H");
}

int32_t PlacedOpeningCount(const TComplexFmData& d, const std::string& name) {
  int32_t n = 0;
  // Index 0 is skipped, and names must match exactly.
  for (size_t f = 1; f < d.FmPlacedOpenings.size(); ++f)  // floor entries 2 and up
    for (const auto& op : d.FmPlacedOpenings[f])
      if (op.FixName == name) ++n;
  return n;
}

void ConvertFittingsList(TComplexFmData& d, bool countPlaced) {
  for (size_t i = 0; i < d.FmFittings.size(); ++i) {
    const CpxFitting& f = d.FmFittings[i];
    FiniFinalFmRec r;
    r.Mark = static_cast<int32_t>(i);
    r.PageCode = PageCodeOf(kFmFittingsPage);
    // Name holds the fitting name before kFmSep, and Quality holds the size line after it.
    r.Name = f.Name + kFmSep;
    r.Quality = kFmSep + FittingSizeLine(f);
    r.Remarks = kFmSep;
    d.FmPageRows.push_back(std::move(r));
  }
  if (!countPlaced) return;
  // Runs over every row of FmPageRows, including rows that were there before this call: 3 openings
  // give 300.
  for (auto& r : d.FmPageRows) r.RefQuantity = PlacedOpeningCount(d, UpperLine(r.Name)) * 100;
}

void AdoptReferenceQuantities(TComplexFmData& d) {
  // Every quantity is overwritten: 300 gives 3, and a reference of 0 gives 0.
  for (auto& r : d.FmPageRows) r.Quantity = static_cast<float>(r.RefQuantity / 100.0);
}

std::string RelatedExpression(const std::string& formula, const FiniFinalFmRec& fitting) {
  std::string f = AsciiUpper(formula);
  std::string s = fitting.Quality;
  if (size_t at = s.find(kFmSep); at != std::string::npos) s = s.substr(at + 2);
  std::string w, dd, h;
  // "900x2000" gives w 900 and h 2000, and "900x50x2000" also gives dd 50. "R=600" leaves w empty
  // and h as "R=600".
  if (size_t x = s.find('x'); x != std::string::npos) {
    w = s.substr(0, x);
    s.erase(0, x + 1);
  }
  if (size_t x = s.find('x'); x != std::string::npos) {
    dd = s.substr(0, x);
    h = s.substr(x + 1);
  } else {
    h = s;
  }
  const std::string c = FormatUp2(fitting.Coefficient);
  // A formula of "K" alone gives, for example, "900*2000*" followed by the coefficient's FormatUp2
  // text.
  if (f == "K") return w + "*" + h + "*" + c;
  // One pass, so that a size text holding a letter is not replaced again.
  std::string out;
  // Example: "w*h/1000" upper-cases to "W*H/1000" and becomes "900*2000/1000".
  for (char ch : f) {
    if (ch == 'W') out += w;
    else if (ch == 'D') out += dd;
    else if (ch == 'H') out += h;
    else out += ch;
  }
  return out;
}

RelatedResult RelatedQuantity(TComplexFmData& d, const std::string& formula) {
  RelatedResult res;
  TFormula calc;
  for (auto& e : d.FmTargets) {
    // Targets out of range are skipped and keep their value and failure flag.
    if (e.Position < 0 || static_cast<size_t>(e.Position) >= d.FmFittingRows.size()) continue;
    FiniFinalFmRec& fit = d.FmFittingRows[static_cast<size_t>(e.Position)];
    double value = 0;
    bool ok = true;
    const std::string expr = RelatedExpression(formula, fit);
    try {
      calc.SetText(expr);
      // No variables are set: a letter left in the expression is a size or
      // a name that is not a number.
      ok = !calc.HasError() && std::isfinite(calc.Value()) &&
           std::none_of(expr.begin(), expr.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); });
      value = ok ? calc.Value() : 0.0;
    } catch (const TEEvaluateError&) {
      // A thrown evaluation error leaves value 0 and marks the target failed.
      ok = false;
    }
    // A value of 1.8 with a fitting quantity of 3 gives 5.4, stored as RefQuantity 540.
    const double v = value * fit.Quantity;
    fit.RefQuantity = static_cast<int32_t>(Round(v * 100));
    e.Value = static_cast<float>(v);
    e.Failed = !ok;
    // One failed target fails the whole result, but the other targets still add to the sum.
    res.Failed = res.Failed || !ok;
    res.Quantity += v;
  }
  return res;
}

std::vector<int32_t> ParseTargetText(const std::string& text) {
  std::vector<int32_t> out;
  size_t from = 0;
  // Only pieces closed by '_' count: "3_5_7" gives 3 and 5. Non-integer pieces are skipped.
  for (size_t at; (at = text.find('_', from)) != std::string::npos; from = at + 1) {
    int32_t n = 0;
    if (TryTextToInt(text.substr(from, at - from), n)) out.push_back(n);
  }
  return out;
}

void LoadRowTargets(TComplexFmData& d, const FiniFinalFmRec& row) {
  d.FmTargets.clear();
  d.FmNonTargets.clear();
  const auto count = static_cast<int32_t>(d.FmFittingRows.size());
  std::vector<bool> chosen(d.FmFittingRows.size(), false);
  for (int32_t p : ParseTargetText(row.Targets)) {
    if (p < 0 || p >= count) continue;
    d.FmTargets.push_back(FmTargetEntry{0, p, 0.0f, false});
    chosen[static_cast<size_t>(p)] = true;
  }
  // Non-targets are every other fittings row, in row order.
  for (int32_t p = 0; p < count; ++p)
    if (!chosen[static_cast<size_t>(p)]) d.FmNonTargets.push_back(FmTargetEntry{0, p, 0.0f, false});
  // Reference quantities are cleared so that only a later RelatedQuantity sets them.
  for (auto& r : d.FmFittingRows) r.RefQuantity = 0;
}

void StoreRowTargets(const TComplexFmData& d, FiniFinalFmRec& row) {
  std::string t;
  // Each position is followed by '_', the form ParseTargetText reads.
  for (const auto& e : d.FmTargets) t += std::to_string(e.Position) + "_";
  row.Targets = t;
}

void FilterTargets(TComplexFmData& d, const std::string& workTypeBox, const std::string& nameBox, bool orMode) {
  for (auto& r : d.FmFittingRows) r.RefQuantity = 0;
  const auto kinds = FilterTokens(workTypeBox);
  const auto names = FilterTokens(nameBox);
  d.FmTargets.clear();
  d.FmNonTargets.clear();
  for (size_t i = 0; i < d.FmFittingRows.size(); ++i) {
    const FiniFinalFmRec& r = d.FmFittingRows[i];
    // An empty box gives no tokens and matches nothing, so in AND mode nothing is chosen.
    const bool byKind = std::any_of(kinds.begin(), kinds.end(), [&](const auto& t) { return Contains(r.WorkType, t); });
    const bool byName = std::any_of(names.begin(), names.end(),
                                    [&](const auto& t) { return Contains(r.Name, t) || Contains(r.Quality, t); });
    const bool chosen = orMode ? (byKind || byName) : (byKind && byName);
    // Value holds the position here, and RelatedQuantity later replaces it.
    const auto p = static_cast<int32_t>(i);
    (chosen ? d.FmTargets : d.FmNonTargets).push_back(FmTargetEntry{0, p, static_cast<float>(p), false});
  }
}

void MoveTarget(TComplexFmData& d, bool fromTargets, size_t index) {
  auto& from = fromTargets ? d.FmTargets : d.FmNonTargets;
  if (index >= from.size()) return;
  const int32_t moved = from[index].Position;
  from.erase(from.begin() + static_cast<std::ptrdiff_t>(index));
  // The receiving list is rebuilt in fittings-row order.
  auto& to = fromTargets ? d.FmNonTargets : d.FmTargets;
  std::vector<int32_t> positions;
  for (const auto& e : to) positions.push_back(e.Position);
  // Sorting keeps the receiving list in row order: 1 and 4 plus 2 gives 1, 2, 4. The source list
  // keeps its own order.
  positions.push_back(moved);
  std::sort(positions.begin(), positions.end());
  to.clear();
  for (int32_t p : positions) to.push_back(FmTargetEntry{0, p, static_cast<float>(p), false});
}

RelatedResult RecalcRelatedRow(TComplexFmData& d, FiniFinalFmRec& row) {
  // This replaces the targets held in d, since RelatedQuantity reads FmTargets.
  LoadRowTargets(d, row);
  RelatedResult res = RelatedQuantity(d, row.Formula);
  row.Quantity = static_cast<float>(res.Quantity);
  row.FormulaFailed = res.Failed;
  return res;
}

std::string BulkSetWorkType(TComplexFmData& d, int row, const std::string& pick) {
  // A row of 9000 or more means no cursor, like FmCellCursor's 9999.
  if (row < 0 || row >= 9000) return kFmBulkKoujiNoCursor;
  if (pick.empty()) return kFmBulkKoujiNoPick;
  // A row past the end changes nothing and still reports success.
  for (size_t i = static_cast<size_t>(row); i < d.FmPageRows.size(); ++i) d.FmPageRows[i].WorkType = pick;
  return {};
}

std::string BulkSetUnit(TComplexFmData& d, int row, const std::string& pick) {
  if (row < 0 || row >= 9000) return kFmBulkUnitNoCursor;
  if (pick.empty()) return kFmBulkUnitNoPick;
  // The unit is stored after kFmSep, which column 5 shows through LowerLine.
  for (size_t i = static_cast<size_t>(row); i < d.FmPageRows.size(); ++i) d.FmPageRows[i].Unit = kFmSep + pick;
  return {};
}

// The fittings and related pages have 9 columns, and other pages have 14, one per order digit.
std::vector<FmColumn> PageColumns(int page) {
  if (page == kFmFittingsPage)
    return {{"", 0}, {"工種", 10}, {"名称", 20}, {"品質・形状寸法", 20}, {"係数", 7},
            {"単位", 7}, {"数量", 7}, {"備考", -1}, {"", 0}};
  if (page == kFmRelatedPage)
    return {{"", 0}, {"工種/数量", 10}, {"名称", 20}, {"品質・形状寸法", 20}, {"計算式", 14},
            {"単位", 7}, {"", 0}, {"備考", -1}, {"", 0}};
  return {{"", 0},       {"工種/数量", 7}, {"名称", 17}, {"品質・形状寸法", 17}, {"係数", 4},
          {"単位", 4},   {"計算式", 13},   {"*数量/L", 4}, {"変数", 4},        {"階", 4},
          {"部屋名", 6}, {"記", 2},        {"備考", -1}, {"", 0}};
}

CellLines CellText(int page, int col, const FiniFinalFmRec& r) {
  auto two = [](const std::string& s) { return CellLines{UpperLine(s), LowerLine(s)}; };
  if (col == 2) return two(r.Name);
  if (col == 3) return two(r.Quality);
  if (page <= kFmRelatedPage) {
    switch (col) {
      case 1: return {r.WorkType, ""};
      case 4:
        if (page == kFmFittingsPage) return {"", LowerIfAbove(r.Coefficient)};
        // The related page shows the formula above and, below it, the quantity or "*式エラー" on
        // failure.
        return {r.Formula, r.FormulaFailed ? "*式エラー" : FormatUp2(r.Quantity)};
      case 5: return {"", LowerLine(r.Unit)};
      case 6:
        if (page != kFmFittingsPage) return {};
        // A reference of 300 shows "*" before the FormatUp2 text of 3, and a reference of 0 shows
        // nothing.
        return {r.RefQuantity > 0 ? "*" + FormatUp2(static_cast<float>(r.RefQuantity / 100.0)) : "",
                LowerIfAbove(r.Quantity)};
      case 7: return two(r.Remarks);
      default: return {};
    }
  }
  switch (col) {
    // Pages past the related page show a positive quantity under the work type.
    case 1: return {r.WorkType, r.Quantity > 0 ? "*" + FormatUp2(r.Quantity) : ""};
    case 4: return {"", LowerIfAbove(r.Coefficient)};
    case 5: return {"", LowerLine(r.Unit)};
    case 6: return {"", r.Formula};
    case 10: return {"", r.RoomName};
    case 12: return {"", LowerLine(r.Remarks)};
    default: return {};
  }
}

std::string OrderMark(char digit) {
  switch (digit) {
    case '1': return "[TB]";
    case '2': return "[T]";
    case '3': return "[B]";
    default: return "";
  }
}

}  // namespace vorb
