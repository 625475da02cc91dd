/*
 * Classifies unit texts into pick kinds and takes a picked facility line's term back out of a
 * material formula. The new formula and quantity are written over the material's layer rows.
 * TakeMarkedFacilityTerm and DropMarkedFacilityLines both treat a facility line as marked when its
 * field 0 holds 1.
 */
#include "takeoff/items/CfMeasureUnits.h"

#include <algorithm>
#include <cmath>

#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/items/CfItemGrid.h"

namespace vorb {

namespace {

bool HasAny(const std::string& s, std::initializer_list<const char*> marks) {
  return std::any_of(marks.begin(), marks.end(), [&](const char* m) { return CfHas(s, m); });
}

}  // namespace

int RecognizeMeasureUnit(const std::string& unit) {
  // The checks run from weakest to strongest, so a later match overrides an earlier one. "m2" also
  // contains "m", so it is first taken as a length and then as an area, and "m3" ends as a volume.
  // "本" stays a count.
  int kind = HasAny(unit, {"所", "処", "ｹ", "ケ", "ｺ", "コ", "個", "本", "式", "組", "ｾｯ", "セッ", "台"}) ? kMeasureCount
                                                                                                    : kMeasureUnknown;
  if (HasAny(unit, {"m", "M", "ｍ", "Ｍ"})) kind = kMeasureLength;
  if (HasAny(unit, {"m2", "M2", "㎡", "ｍ2", "ｍ２", "Ｍ２"})) kind = kMeasureArea;
  if (HasAny(unit, {"m3", "M3", "ｍ3", "ｍ３", "Ｍ３"})) kind = kMeasureVolume;
  if (kind == kMeasureUnknown) ShowMessage(kUnknownUnitMsg);
  return kind;
}

std::optional<std::string> RemoveFormulaTerm(const std::string& formula, const std::string& term) {
  std::vector<std::string> terms;
  // Splits at every "+", so "2.10++1" gives the terms "2.10", "" and "1". Empty terms are skipped
  // when the terms are joined back.
  for (size_t from = 0;;) {
    const size_t plus = formula.find('+', from);
    terms.push_back(formula.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
    if (plus == std::string::npos) break;
    from = plus + 1;
  }
  auto hit = std::find(terms.begin(), terms.end(), term);
  // An empty term never matches, even though empty pieces can exist. Only the first equal term
  // goes: removing "1" from "1+2.10+1" gives "2.10+1".
  if (term.empty() || hit == terms.end()) return std::nullopt;
  terms.erase(hit);
  std::string out;
  for (const std::string& t : terms) {
    if (t.empty()) continue;
    if (!out.empty()) out += "+";
    out += t;
  }
  return out;
}

std::optional<FacilityTermRemoval> TakeMarkedFacilityTerm(const CfEditor& e, bool& marked) {
  const auto& lines = e.Room.lines[CfRoomRecords::kFacilityLines];
  auto line = std::find_if(lines.begin(), lines.end(), [](const CfLineRec& l) { return l.I32(0) == 1; });
  // marked tells a caller whether any line carries mark 1, so no mark can be told apart from a
  // failed removal; both return nothing.
  marked = line != lines.end();
  if (!marked) return std::nullopt;
  const std::string material = line->KindName();
  FacilityTermRemoval out;
  for (size_t i = 0; i < e.Room.items.size(); ++i)
    if (CfHas(e.Room.items[i].Name(), material)) {
      out.row = static_cast<int>(i);
      break;
    }
  const std::string text = out.row >= 0 ? e.Room.items[static_cast<size_t>(out.row)].Str(kItemFormula, 255) : material;
  // A line whose field 12 is 0 counts as one piece, with the term "1". Otherwise its term is its
  // plan length as formatted by FormatUp2.
  const std::string term =
      line->I32(12) == 0 ? std::string("1")
                         : FormatUp2(static_cast<float>(std::hypot(line->X2() - line->X1(), line->Y2() - line->Y1())));
  auto left = RemoveFormulaTerm(text, term);
  if (!left) {
    ShowMessage(kFacilityTermMissingMsg);
    return std::nullopt;
  }
  out.formula = *left;
  return out;
}

void SetLayerQuantity(CfEditor& e, int row, const std::string& formula, float quantity) {
  auto& items = e.Room.items;
  if (row < 0 || row >= static_cast<int>(items.size())) return;
  items[static_cast<size_t>(row)].SetStr(kItemFormula, 255, formula);
  // The layer's rows share the quantity; a material without a closing
  // "↑" under it keeps the quantity to itself.
  size_t end = static_cast<size_t>(row) + 1;
  while (end < items.size() && items[end].Name() != kLayerMark) ++end;
  // Example: with the material at row 3, layer rows at 4 and 5 and "↑" at 6, rows 3 to 5 get the
  // quantity and the mark row does not.
  if (end == items.size()) end = static_cast<size_t>(row) + 1;
  for (size_t i = static_cast<size_t>(row); i < end; ++i) items[i].SetF32(12, quantity);
}

void DropMarkedFacilityLines(CfEditor& e) {
  auto& lines = e.Room.lines[CfRoomRecords::kFacilityLines];
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const CfLineRec& l) { return l.I32(0) == 1; }), lines.end());
}

}  // namespace vorb
