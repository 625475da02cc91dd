// The fittings entered in bulk for a floor (建具一括入力): each row names a
// wall, a fitting and its place on the wall face, and takes the fitting's
// opening out of that wall's concrete, formwork and bars, adding the
// reinforcement around it, under the wall's name.
#include <algorithm>
#include <cmath>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/basis/ColumnPassKit.h"
#include "calc/basis/RecordReset.h"
#include "calc/walls/WallWork.h"
#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Record.h"
#include "fittings/EasyTategu.h"
#include "common/SpecLength.h"
#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb::wall {

namespace {

// Copies one bulk-input record into a BulkRow. Each reinforcement group becomes {kind 1, kind 2,
// count 1, count 2}, the order BulkBars reads back as r[0]..r[3]. Each deduction flag is on for
// any nonzero value.
Pass::BulkRow FromRecord(const EasyTateguRow& rec) {
  Pass::BulkRow r;
  r.Fitting = rec.Fitting;
  r.Wall = rec.Wall;
  r.Place = rec.Position;
  r.Places = rec.Places;
  for (size_t g = 0; g < 3; ++g) {
    const EasyTateguRow::Bars& bars = rec.Groups[g];
    r.Reinf[g] = {bars.Kind1, bars.Kind2, bars.Count1, bars.Count2};
  }
  r.VerticalCode = rec.LengthRule;
  r.ConcOn = rec.ConcDeduct != 0;
  r.FwOn = rec.FormDeduct != 0;
  r.BarsOn = rec.RebarDeduct != 0;
  return r;
}

std::string U(float x) { return FormatUp2(x); }

// Places and bar counts a row of the bulk input can sensibly hold; beyond
// them (or below zero) the row is damaged, and the products of joints,
// counts and places would leave every integer range.
constexpr int32_t kBulkRowLimit = 10000;

// Checks only the place count and the two counts of each bar group against 0..kBulkRowLimit;
// kinds, names and codes are not looked at. With 10001 places or a count of -1 the row fails, and
// BulkRows skips it.
bool BulkRowInRange(const EasyTateguRow& rec) {
  auto fits = [](int32_t v) { return v >= 0 && v <= kBulkRowLimit; };
  if (!fits(rec.Places)) return false;
  for (const EasyTateguRow::Bars& b : rec.Groups)
    if (!fits(b.Count1) || !fits(b.Count2)) return false;
  return true;
}

}  // namespace

// Takes the openings' volume D off a zero body of concrete. The formula is "0.00-D", evaluated per
// place, and the product multiplies it by the places. With D = 0.36 the Formula reads "0.00-0.36".
// With concrete off in the wall's list record, Qty is cleared.
void Pass::BulkConcrete() {
  QuantityGroup& c = block->Conc;
  if (!concOn) {
    c.Qty.clear();
    return;
  }
  TFormula& f = run.W.Formula1;
  const auto [D, areas] = ConcreteOpenings();
  const std::string minus = D != 0 ? "-" + U(D) : std::string();
  c.Formula = "0.00" + minus;
  sub.Text1 = CutToBytes("0.00A#B" + areas + "#C#D", 200);
  // "0.00" is evaluated and formatted first, then the minus part is appended and evaluated again,
  // so F comes from rounded text.
  const float F = static_cast<float>(EvalFormula(f, U(static_cast<float>(EvalFormula(f, "0.00"))) + minus));
  const std::string perMember = U(F) + "*" + std::to_string(memberCount);
  c.Qty = U(static_cast<float>(EvalFormula(f, perMember)));
  c.Product = CutToBytes("=" + perMember, 20);
}

// Follows the same steps as BulkConcrete for formwork: "0.00-D", then the taper part, then the
// reveal value when one is given. Each text is cut to its byte limit, and Qty is cut to 10 bytes.
void Pass::BulkFormwork() {
  QuantityGroup& k = block->Form;
  if (!fwOn) {
    k.Qty.clear();
    return;
  }
  TFormula& f = run.W.Formula1;
  const FormParts p = FormworkParts();
  std::string formula = "0.00-" + U(p.D) + p.taperText;
  if (!p.revealValue.empty()) formula += "+" + p.revealValue;
  k.Formula = CutToBytes(formula, 100);
  sub.Text2 = CutToBytes("0.00A" + p.taperValue + "#B" + p.areas + "#C#D#E" + p.revealText, 200);
  // The per-place text is cut to 20 bytes before Qty is evaluated from it, so Qty and Product read
  // the same text.
  const std::string perMember = CutToBytes(U(static_cast<float>(EvalFormula(f, formula))) + "*" + std::to_string(memberCount), 20);
  k.Qty = CutToBytes(U(static_cast<float>(EvalFormula(f, perMember))), 10);
  k.Product = CutToBytes("=" + perMember, 20);
}

// Adds negative lines for the wall bars the opening cuts, over the W and H that BulkRows set, then
// positive lines for the row's three reinforcement groups, which take their sizes from z.
void Pass::BulkBars(const BulkRow& row, const OpeningSizes& z, float area) {
  TFormula& f = run.W.Formula1;
  const RangeMaxRec& range = RangeOf(run);
  MemberWork& mw = run.W.Work;
  const std::string pc = std::to_string(memberCount);
  // The figure multiplies by the bar count only when countInMultiplier is set, and always by the
  // places. The cut lines already carry the count in their formula.
  auto line = [&](const std::string& item, int32_t kind, int32_t count, const std::string& formula,
                  const std::string& welds, bool countInMultiplier) {
    const double v = EvalFormula(f, formula);
    const Figure fig = countInMultiplier ? MakeFigure(f, v, {std::to_string(count), pc}) : MakeFigure(f, v, {pc});
    AppendBarRow(*block, mw.BarLineCount,
                 BarRow{CutToBytes(item, 20), CutToBytes(RebarKindName(run, kind), 4), CutToBytes(formula, 100),
                        fig.Product, welds, fig.Qty});
  };

  // The wall bars the opening cuts, over the opening's width and height.
  if (row.BarsOn && area > 0) {
    // Fixed slots give their counts as they stand. Pitch slots give the pitch count over the span
    // less the two edge bars, split between two kinds. The odd bar goes to the second kind on the
    // inner slot and to the first on the outer one: 7 bars give outer {4, 3} and inner {3, 4}.
    auto counts = [](const RebarSlot& g, float span, bool inner) -> std::pair<int32_t, int32_t> {
      if (g.KindCount > 0 && g.IsPitch == 0) return {g.Count1, g.Count2};
      if (g.IsPitch != 1) return {0, 0};
      const int32_t n = BarCountByPitch(span, g.Count1) - 2;
      if (g.KindCount == 1) return {n, 0};
      if (g.KindCount == 2) return inner ? std::pair{n / 2, n - n / 2} : std::pair{n - n / 2, n / 2};
      return {0, 0};
    };
    // Equal kinds across the four slots are merged onto their first slot, so each kind gets one
    // line of negative length times count. Kinds {a, b, a, 0} with counts {4, 3, 3, 0} give
    // "-len*7" and "-len*3".
    auto cut = [&](const RebarSlot& g1, const RebarSlot& g2, float span, const char* item, const std::string& len) {
      const auto [a1, b1] = counts(g1, span, false);
      const auto [a2, b2] = counts(g2, span, true);
      std::array<int32_t, 4> kinds{g1.Kind1, g1.Kind2, g2.Kind1, g2.Kind2};
      std::array<int32_t, 4> n{a1, b1, a2, b2};
      for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j)
          if (kinds[i] != 0 && kinds[j] == kinds[i]) {
            n[i] += n[j];
            kinds[j] = n[j] = 0;
          }
      for (size_t i = 0; i < 4; ++i)
        if (kinds[i] != 0 && n[i] > 0) line(item, kinds[i], n[i], "-" + len + "*" + std::to_string(n[i]), "", false);
    };
    cut(bars[0], bars[1], W, "縦筋", U(H));
    cut(bars[2], bars[3], H, "横筋", U(W));
    // Slot 4 holds the ties. Fixed counts lose one each; by pitch the count is the product of the
    // counts over H and W, each less four. Each tie is t long.
    const RebarSlot& g = bars[4];
    std::pair<int32_t, int32_t> p{0, 0};
    if (g.KindCount > 0 && g.IsPitch == 0) {
      p = {g.Count1 - 1, g.Count2 - 1};
    } else if (g.KindCount > 0 && g.IsPitch == 1) {
      const int32_t n = (BarCountByPitch(H, g.Count1) - 4) * (BarCountByPitch(W, g.Count1) - 4);
      if (g.KindCount == 1) p = {n, 0};
      else if (g.KindCount == 2) p = {n - n / 2, n / 2};
    }
    if (g.KindCount > 0) {
      const std::string tt = FormatFix3(t);
      auto tie = [&](int32_t kind, int32_t n) {
        if (kind != 0 && n > 0) line("巾止筋", kind, n, "-" + tt + "*" + std::to_string(n), "", false);
      };
      if (g.Kind1 == g.Kind2) {
        tie(g.Kind1, p.first + p.second);
      } else {
        tie(g.Kind1, p.first);
        tie(g.Kind2, p.second);
      }
    }
  }

  // The reinforcement around the opening as the row gives it.
  W = 0;
  H = 0;
  const int32_t place = openings.empty() ? 0 : openings[0].Code % 100;
  // dir 0 gives the vertical, 1 the horizontal and 2 the diagonal lines, as the item texts name
  // them.
  for (size_t dir = 0; dir < 3; ++dir) {
    const auto& r = row.Reinf[dir];
    int32_t ka = r[0], kb = r[1], na = r[2], nb = r[3];
    if (ka == kb) {
      na += nb;
      kb = nb = 0;
    }
    for (const auto& [kind, count] : {std::pair{ka, na}, std::pair{kb, nb}}) {
      if (kind == 0 || count == 0) continue;
      const int32_t gr = BarGradeSlot(run, kind);
      const int32_t dia = RebarDiameter(range, kind);
      auto specLen = [&](size_t col) { return U(LengthFromSpec(rowTexts[static_cast<size_t>(gr)][col], dia)); };
      // Diagonal bars are twice the column-7 length, with no joints.
      if (dir == 2) {
        line(z.Name + "/斜補強", kind, count, specLen(7) + "*2", "", true);
        continue;
      }
      std::string body;
      int32_t extra = 0;
      if (dir == 0) {
        // With VerticalCode "1" the length is the opening's height (twice z.W for shape 15) plus
        // two column-5 lengths; otherwise it is the storey height. A position code above 12, or
        // VerticalCode "2", adds one joint.
        const float lo = z.Shape == 15 ? 2 * z.W : z.H;
        body = row.VerticalCode == "1" ? U(lo) + "+" + specLen(5) + "*2"
                                       : U(HeaderStoreyHeight(run.Header, floor));
        extra = place > 12 || row.VerticalCode == "2" ? 1 : 0;
      } else {
        body = U(z.Shape == 15 ? 2 * z.W : z.W) + "+" + specLen(6) + "*2";
      }
      bool weld = false;
      // Welded joints go to the weld count with a 0.00 lap; otherwise each joint adds a lap. Body
      // "1.80+0.40*2" with one joint and lap 0.50 gives "1.80+0.40*2+0.50*1".
      const int32_t j = AutoJointCount(range, kind, weldFrom[static_cast<size_t>(gr)], weld,
                                       static_cast<float>(EvalFormula(f, body))) + extra;
      std::string lapText = "0.00", welds;
      if (weld) welds = CountProductText({j, count, memberCount});
      else lapText = U(LengthFromSpec(LapText(gr), dia));
      line(z.Name + (dir == 0 ? "/縦補強" : "/横補強"), kind, count, body + "+" + lapText + "*" + std::to_string(j),
           welds, true);
    }
  }
}

// Adds the row's quantities into the wall's existing result record and hands the block and sub
// line to the lists. The block is moved away here, so BulkRows renews it before the next row.
void Pass::StoreBulk(int32_t index, const BulkRow& row) {
  DropEarthByOption();
  block->Name = name;
  block->Memo = CutToBytes("建具一括入力　　No" + std::to_string(index + 1) + "   " + row.Fitting, 100);
  const TargetLists lists = ListsOfName();
  ResultRec& rec = ResultOfName(*lists.recs, name);  // the places are the wall's, not counted again
  AddConcFormToResult(rec, *block, concKind, fwKind);
  AddEarthToResult(rec, *block);
  AddRebarToResult(rec, *block, RangeOf(run));
  AddWeldsToResult(rec, *block, run.W.GasLabels, false);
  lists.blocks->Adopt(std::move(block));
  lists.subs->push_back(sub);
}

// Handles each bulk row as a one-opening piece of the named wall. Damaged rows are listed and
// skipped. Per-wall state left from the plan walk is reset, and the list record is loaded. Then
// come concrete and formwork, as the row asks, and then bars.
void Pass::BulkRows() {
  const std::vector<EasyTateguRow> rows = ReadBulkRows(run.Work, floor);
  MemberWork& mw = run.W.Work;
  std::string damaged;
  for (int32_t n = 0; n < static_cast<int32_t>(rows.size()); ++n) {
    if (!BulkRowInRange(rows[static_cast<size_t>(n)])) {
      // Damaged rows 2 and 5 give "No2, No5".
      damaged += (damaged.empty() ? "No" : ", No") + std::to_string(n + 1);
      continue;
    }
    const BulkRow row = FromRecord(rows[static_cast<size_t>(n)]);
    kisoH = kisoConc = 0;
    secondRun = false;
    memberCount = row.Places;
    mw.MemberCount = row.Places;
    name = row.Wall;
    mw.MemberName = name;
    mw.MemberIndex = n;
    openings = {Opening{row.Fitting, BulkPositionCode(row.Place), 1}};
    // A row whose wall has no list record is left out, as such a wall is.
    if (!FindListRec()) continue;
    endMember1.clear();
    endMember2.clear();
    upperEndMember1.clear();
    upperEndMember2.clear();
    endKind1 = endKind2 = 0;
    endMemberTop1 = endMemberTop2 = upperMemberTop1 = upperMemberTop2 = 0;
    // The taper height is evaluated with H and h at zero.
    H = 0;
    W = 0;
    run.W.Formula1.SetVar("H", 0);
    run.W.Formula1.SetVar("h", 0);
    taperH = static_cast<float>(EvalFormula(run.W.Formula1, taperText));
    DeriveWallType();
    run.W.Lists.MemberBlocks.Renew(block);
    sub = SubLine{};
    if (row.ConcOn) BulkConcrete();
    if (row.FwOn) BulkFormwork();
    mw.BarLineCount = 0;
    const OpeningSizes z = OpeningSize(openings[0].Name, openings[0].Code);
    // Bars are cut over the opening itself, or a square of its area.
    float area = 0;
    for (const Opening& o : openings) area += DeductedArea(o) * static_cast<float>(o.Count);
    if (z.Shape == 1) {
      if (area > 0) {
        W = z.W;
        H = z.H;
      }
    } else {
      // Other shapes are cut as a square of their area: area 0.81 gives W = H = 0.9.
      W = H = std::sqrt(area);
    }
    BulkBars(row, z, area);
    StoreBulk(n, row);
  }
  if (!damaged.empty())
    ShowError("ファイル「" + BulkFileName(floor) + "」が壊れています。\r\r" + damaged +
              "は箇所数か本数が範囲を超えているため計算しません。");
}

}  // namespace vorb::wall
