/*
 * Keeps hand-made item rows across a room recalculation. SetAsideKeptItemRows copies the misc rows
 * (code 501) into ItemWorkList2, and copies into ItemWorkList3 each row outside the heading blocks
 * that has a heading of its part above it, tagged with that heading's name as owner.
 * RestoreKeptItemRows runs once the room's rows are rebuilt. It sums each kept layer set, splices
 * the kept rows in after their heading's new block, subtracts their quantities from the material
 * rows their line ranges name, and puts the saved misc rows back. Field 0 of each row serves as a
 * scratch mark, cleared on every copy taken.
 */
#include "takeoff/quantities/CfKeptRows.h"

#include <algorithm>

#include "common/Formula.h"
#include "common/Numerics.h"
#include "shell/Global.h"
#include "takeoff/items/CfFormulaCheck.h"
#include "takeoff/items/CfItemGrid.h"

namespace vorb {

namespace {

// Field of a kept row holding the name of the heading it stood under; written when rows are set
// aside, compared when they are summed and restored.
constexpr size_t kOwner = 1165;
// Mark value meaning a row is already taken into a block, set or run; 0 means not taken.
constexpr int32_t kMarked = -1;

int32_t Mark(const CfItemRec& r) { return r.I32(0); }
void SetMark(CfItemRec& r, int32_t v) { r.SetI32(0, v); }
std::string Owner(const CfItemRec& r) { return r.Str(kOwner, 100); }
// The engine's label rows head their blocks whatever their name (a wall
// kind need not begin with "*").
bool EngineLabel(const CfItemRec& r) { return r.LinkText() == "AC"; }

// Quantity and formula are not compared, so a saved misc row whose quantity changed still matches
// its rebuilt twin.
bool SameMaterial(const CfItemRec& a, const CfItemRec& b) {
  return a.Name() == b.Name() && a.Str(kItemSpec, 100) == b.Str(kItemSpec, 100) &&
         a.Str(kItemUnit, 20) == b.Str(kItemUnit, 20) && a.Str(kItemWork, 100) == b.Str(kItemWork, 100);
}

// The material rows (offsets from the first material row, 0-based) that a
// line range names, clipped to the block's count; false when it names none.
bool RangeRows(const std::string& range, int count, int& from, int& to) {
  if (range == "A" || range == "a") {
    from = 0, to = count - 1;
  } else {
    const size_t dash = range.find('-');
    // Defaults fill an open side: "3-" runs from row 3 to the last, "-2" from the first row to row
    // 2, and a bare "3" sets both sides to row 3; a lone "-" names nothing.
    int32_t a = 1, b = count;
    const std::string left = dash == std::string::npos ? range : range.substr(0, dash);
    const std::string right = dash == std::string::npos ? range : range.substr(dash + 1);
    if (!left.empty() && !TryTextToInt(left, a)) return false;
    if (!right.empty() && !TryTextToInt(right, b)) return false;
    if (dash != std::string::npos && left.empty() && right.empty()) return false;
    from = a - 1, to = b - 1;
  }
  // Example: "2-5" over a block of 3 rows gives from 1, to 2; a block of 0 rows gives to −1 and so
  // false.
  from = std::max(from, 0);
  to = std::min(to, count - 1);
  return from <= to;
}

// A kept layer set: every named row takes the sum of the set's formulas.
void SumKeptLayerSets(std::vector<CfItemRec>& kept) {
  TFormula f;
  for (size_t i = 0; i < kept.size(); ++i) {
    // Row i is the first untaken row of its set that has a formula; earlier rows of the same owner
    // without one stay outside the sum.
    if (Mark(kept[i]) == kMarked || kept[i].Str(kItemFormula, 255).empty()) continue;
    // The set runs to its "↑", or without one to the last row of the same owner.
    size_t end = i;
    bool closed = false;
    while (end < kept.size() && Owner(kept[end]) == Owner(kept[i])) {
      SetMark(kept[end], kMarked);
      if (kept[end].Name() == kLayerMark) {
        closed = true;
        break;
      }
      ++end;
    }
    // With a "↑" the mark row itself stays out of the sum and keeps its quantity; without one, end
    // is the first row of another owner or the list's end.
    const size_t last = end;  // rows i .. last-1 carry the sum
    double sum = 0;
    for (size_t k = i; k < last; ++k) {
      const std::string formula = kept[k].Str(kItemFormula, 255);
      if (formula.empty()) continue;
      // A formula that fails to evaluate adds the row's own quantity instead.
      sum += EvalFormulaChecked(f, formula, kept[k].Name()).value_or(kept[k].Quantity());
    }
    for (size_t k = i; k < last; ++k) kept[k].SetF32(12, kept[k].Name().empty() ? 0.0f : static_cast<float>(sum));
    // Resumes after the "↑" row, or at the next owner's first row, because the loop's ++i follows.
    i = closed ? end : end - 1;
  }
  // Cleared so the restore pass can use the marks for its own splice.
  for (CfItemRec& r : kept) SetMark(r, 0);
}

}  // namespace

void SetAsideKeptItemRows(CfEditor& e) {
  auto& items = e.Room.items;
  e.ItemWorkList2.clear();
  for (const CfItemRec& r : items)
    if (r.Code() == 501) e.ItemWorkList2.push_back(r);
  // A block runs from a heading name or engine label through the first row named exactly "↑", or
  // to the end. These marks stay set on the room's rows, and the restore pass skips marked rows,
  // so the rows must be rebuilt between the two calls.
  for (size_t i = 0; i < items.size(); ++i) {
    if (Mark(items[i]) == kMarked || !(IsHeadingName(items[i].Name()) || EngineLabel(items[i]))) continue;
    for (size_t k = i; k < items.size(); ++k) {
      SetMark(items[k], kMarked);
      if (items[k].Name() == kLayerMark) break;
    }
  }
  e.ItemWorkList3.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    if (Mark(items[i]) == kMarked) continue;
    const int part = items[i].Code() / 100;
    // Searches back for the nearest row of the same part (code / 100, so 301 and 345 share part 3)
    // whose name holds "*" or that is an engine label; a row with none above it is not kept.
    for (size_t k = i; k-- > 0;) {
      if (items[k].Code() / 100 != part || !(CfHas(items[k].Name(), "*") || EngineLabel(items[k]))) continue;
      CfItemRec copy = items[i];
      copy.SetStr(kOwner, 100, items[k].Name());
      SetMark(copy, 0);
      e.ItemWorkList3.push_back(copy);
      break;
    }
  }
}

void RestoreKeptItemRows(CfEditor& e) {
  auto& kept = e.ItemWorkList3;
  SumKeptLayerSets(kept);

  auto& items = e.Room.items;
  auto& work = e.ItemWorkList;
  work.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    CfItemRec& r = items[i];
    if (Mark(r) == kMarked) continue;
    // The rebuilt block is copied through the first row whose name contains "↑", then followed by
    // the first untaken run of kept rows of its part owned by this heading.
    if (r.Code() != 501 && (CfHas(r.Name(), "*") || EngineLabel(r))) {
      for (size_t k = i; k < items.size(); ++k) {
        SetMark(items[k], kMarked);
        work.push_back(items[k]);
        SetMark(work.back(), 0);
        if (CfHas(items[k].Name(), kLayerMark)) break;
      }
      const std::string heading = r.Name();
      const int part = r.Code() / 100;
      for (size_t k = 0; k < kept.size(); ++k) {
        if (Mark(kept[k]) == kMarked || kept[k].Code() / 100 != part || Owner(kept[k]) != heading) continue;
        // One contiguous run per heading; a second block with the same heading picks up the next
        // untaken run.
        for (; k < kept.size() && Owner(kept[k]) == heading && Mark(kept[k]) != kMarked; ++k) {
          SetMark(kept[k], kMarked);
          work.push_back(kept[k]);
          SetMark(work.back(), 0);
        }
        break;
      }
    } else if (r.Code() == 501) {
      // A rebuilt misc row matching a saved one is dropped, because the saved rows are inserted at
      // the end; out-of-block rows that are not misc rows are dropped.
      const bool had = std::any_of(e.ItemWorkList2.begin(), e.ItemWorkList2.end(),
                                   [&](const CfItemRec& m) { return SameMaterial(m, r); });
      if (!had) work.push_back(r);
    }
  }
  for (CfItemRec& r : kept) SetMark(r, 0);

  // Each block's first run of kept rows adjusts its material rows by their
  // line ranges.
  TFormula f;
  const int n = static_cast<int>(work.size());
  for (int first = 0; first < n; ++first) {
    const std::string heading = work[static_cast<size_t>(first)].Name();
    if (!CfHas(heading, "*") && !EngineLabel(work[static_cast<size_t>(first)])) continue;
    // end is one past the first "↑" after the label, or n + 1 without one; the kept-row search
    // then starts at n and finds nothing, so such a block is not adjusted.
    int end = n + 1;
    for (int k = first + 1; k < n; ++k)
      if (CfHas(work[static_cast<size_t>(k)].Name(), kLayerMark)) {
        end = k + 1;
        break;
      }
    int runFirst = -1, runEnd = n;
    for (int k = std::min(end, n); k < n; ++k) {
      const bool own = Owner(work[static_cast<size_t>(k)]) == heading;
      if (runFirst < 0 && own) runFirst = k;
      else if (runFirst >= 0 && !own) {
        runEnd = k;
        break;
      }
    }
    if (runFirst < 0) continue;
    // Material rows lie between the label and the "↑". Example: label at 0, materials at 1 to 3
    // and "↑" at 4 give end 5, p 1, q 3, count 3, and range "2" picks work row 2.
    const int p = first + 1, q = std::min(end - 2, n - 1);
    for (int k = runFirst; k < runEnd; ++k) {
      const CfItemRec kr = work[static_cast<size_t>(k)];
      const std::string range = kr.Str(kItemRange, 100);
      int from = 0, to = -1;
      if (range.empty() || range == "." || !RangeRows(range, q - p + 1, from, to)) continue;
      const float v = kr.Quantity();
      if (v == 0) continue;
      // The kept quantity is taken off. 2 appends "-" and the formatted 2, while −2 appends "+"
      // and the formatted value minus its first character. Evaluating that text gives the amount
      // added to each named row.
      const std::string adj = v > 0 ? "-" + FormatFix3(v) : "+" + FormatFix3(v).substr(1);
      const auto value = EvalFormulaChecked(f, adj, kr.Name());
      if (!value) continue;
      for (int j = p + from; j <= p + to; ++j) {
        CfItemRec& t = work[static_cast<size_t>(j)];
        t.SetStr(kItemFormula, 255, t.Str(kItemFormula, 255) + adj);
        t.SetF32(12, static_cast<float>(t.Quantity() + *value));
      }
    }
  }

  // The misc rows as they were go before the first misc row (or last).
  auto at = std::find_if(work.begin(), work.end(), [](const CfItemRec& r) { return r.Code() / 100 == 5; });
  work.insert(at, e.ItemWorkList2.begin(), e.ItemWorkList2.end());
  items = work;
}

void ClearHandMadeItemRows(CfEditor& e, int part, bool formulasOnly) {
  auto& items = e.Room.items;
  // Blocks start and end as when rows are set aside, so the same rows count as hand-made in both
  // places.
  std::vector<bool> inBlock(items.size(), false);
  for (size_t i = 0; i < items.size(); ++i) {
    if (inBlock[i] || !(IsHeadingName(items[i].Name()) || EngineLabel(items[i]))) continue;
    for (size_t k = i; k < items.size(); ++k) {
      inBlock[k] = true;
      if (items[k].Name() == kLayerMark) break;
    }
  }
  std::vector<CfItemRec> out;
  for (size_t i = 0; i < items.size(); ++i) {
    CfItemRec r = items[i];
    // Example with part 3: an out-of-block row coded 312 is hand-made, while one coded 412, or any
    // row inside a block, is copied unchanged.
    const bool handMade = !inBlock[i] && r.Code() / 100 == part;
    if (handMade && !formulasOnly) continue;
    if (handMade) {
      r.SetStr(kItemFormula, 255, "");
      r.SetF32(12, 0);
    }
    out.push_back(r);
  }
  items = std::move(out);
}

}  // namespace vorb
