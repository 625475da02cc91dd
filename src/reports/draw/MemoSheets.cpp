// The floor sheet of the second print pattern and the order of the pages
// of both print patterns.
#include <cmath>

#include "common/Cp932.h"
#include "reports/MemoCsv.h"
#include "reports/MemoSheetTotals.h"
#include "reports/draw/MemoPrint.h"
#include "shell/Global.h"

namespace vorb {
namespace {

// Short form of MemoNumber for the text figures read below.
double Num(const std::string& s) { return MemoNumber(s); }

// Selected positions; with other set, the last position starts the column
// that sums it and every later one.
struct Cols {
  // Indices into the row of the columns shown, in printing order.
  std::vector<size_t> pos;
  bool other = false;
};

// Text of printed column n: the row's entry at its position. For the last column of an other set,
// it is instead the sum from that position to the end of the row, re-formatted after each addition
// with one decimal for welds and two for rebar.
template <class T>
std::string ColumnText(const Cols& c, size_t n, const T& row, bool weld) {
  if (!(c.other && n + 1 == c.pos.size())) return row[c.pos[n]];
  std::string sum = weld ? "0.0" : "0.00";
  for (size_t i = c.pos[n]; i < row.size(); ++i)
    sum = weld ? FormatUp1(static_cast<float>(Num(sum) + Num(row[i]))) : FormatUp2D(Num(sum) + Num(row[i]));
  return sum;
}

}  // namespace

// Floor sheet of print pattern 2: concrete, formwork, up to seven rebar columns and up to four
// weld columns, with one row per report part. A floor outside 1 to 100 prints nothing.
void PrintFloorSheet(MemoPrintContext& ctx, const MemoSheetTotals& st, int32_t floor) {
  if (floor < 1 || floor > 100) return;
  const MemoRun& run = ctx.Run;
  const auto F = static_cast<size_t>(floor);
  Cols bars, welds;
  for (size_t k = 0; k < kKinds; ++k)
    if (std::fabs(Num(st.FloorRebar[F][k])) > 0.005 && st.FloorRebar[F][k] != "0.00") bars.pos.push_back(k);
  // When more than seven kinds are non-zero, the seventh column becomes "他" and sums its kind and
  // every later one. For example, kinds 0, 2, 3, 5, 6, 8, 9 and 11 give columns for 0 to 8 and a
  // "他" column adding 9 and 11.
  if (bars.pos.size() > 7) {
    bars.pos.resize(7);
    bars.other = true;
  }
  // counted tallies the non-zero weld slots, while positions go to the first four positive slots.
  // The fourth column becomes "他" only when more than four slots are non-zero and all four
  // positions are filled.
  size_t counted = 0;
  for (size_t l = 0; l < kGasSlots; ++l) {
    const std::string& v = st.FloorWeldsT[F][l];
    if (std::fabs(Num(v)) > 0.005 && v != "0.0") ++counted;
    if (Num(v) > 0 && welds.pos.size() < 4) welds.pos.push_back(l);
  }
  welds.other = counted > 4 && welds.pos.size() == 4;

  MemoSheet sh(ctx, 14, 25, false, kMemoMincho);
  sh.Begin();
  const MemoPageFrame& f = sh.F();
  const int dx = f.PrintUnit / 60;
  auto X = [&](int c) { return f.X(c) + dx; };
  // Weld columns are half a column wide from column 12, so four of them fit in columns 12 and 13.
  auto WX = [&](size_t w) { return f.X(12) + static_cast<int>(w) * f.ColW / 2 + dx; };
  auto Y = [&](int r) { return f.Y(r) + f.Top / 12; };
  sh.C().SetPen(6);
  sh.C().Rectangle(f.Left, f.Top, f.W - 1, f.FooterY - 1);
  // The thick rules at columns 2, 4, 5 and 12 run from the top, while the thin and half-column
  // rules start at row 1, so each group heading spans its columns.
  for (int c : {2, 4, 5, 12}) sh.Line(f.X(c), f.Top, f.X(c), f.FooterY - 1, 6);
  for (int c : {3, 6, 7, 8, 9, 10, 11, 13}) sh.Line(f.X(c), f.Y(1), f.X(c), f.FooterY - 1, 2);
  for (int x : {f.X(12) + f.ColW / 2, f.X(12) + f.ColW / 2 + f.ColW}) sh.Line(x, f.Y(1), x, f.FooterY - 1, 2);
  // The rules at rows 2 and 3 start at column 2, so the caption column stays whole over the
  // heading rows; rows 1, 4, 6 and 8 get thick rules.
  for (int j = 1; j <= 23; ++j)
    sh.Line(j == 2 || j == 3 ? f.X(2) : f.Left, f.Y(j), f.W, f.Y(j), j == 1 || j == 4 || j == 6 || j == 8 ? 6 : 2);
  sh.Text(f.Left + f.PrintUnit / 3, f.Top - f.Top / 3, 12, "階   集   計   表    < " + run.FloorNames[F] + " >　");
  sh.Text(f.Left + dx, f.FooterY + f.Top / 60, 12, run.ProjectName + "<" + run.FloorNames[F] + "階集計>");
  sh.C().SetPen(2);
  sh.PageMarks(12, 12);

  sh.Text(f.X(2) + f.ColW / 2, Y(0), 10, "コンクリート");
  sh.Text(f.X(4) + f.ColW / 4, Y(0), 10, "型 枠");
  sh.Text(f.X(8), Y(0), 10, "鉄      筋");
  sh.Text(f.X(12) + f.ColW / 2, Y(0), 10, "圧 接");
  for (size_t n = 0; n < bars.pos.size(); ++n) {
    const int c = 5 + static_cast<int>(n);
    const bool other = bars.other && n + 1 == bars.pos.size();
    sh.Text(X(c), Y(1), 10, PadLeftBlanks(other ? "他" : RebarKindText(static_cast<int32_t>(bars.pos[n] + 1), 0, run.RebarNames), 5));
    // Row 3 shows each kind's unit weight, or (*) for the other column, which spans several kinds.
    sh.Text(X(c), Y(3), 10, PadLeftBlanks(other ? "(*)" : "(" + FormatFix3(run.UnitWeights[bars.pos[n] + 1]) + ")", 11));
    // Row 6, captioned 設計数量t, reads FloorRebarT; row 7 reads FloorRebar under the 計Kg or 計m
    // caption.
    sh.Text(X(c), Y(6), 10, PadLeftBlanks(ColumnText(bars, n, st.FloorRebarT[F], false), 10));
    sh.Text(X(c), Y(7), 10, PadLeftBlanks(ColumnText(bars, n, st.FloorRebar[F], false), 10));
  }
  for (size_t w = 0; w < welds.pos.size(); ++w) {
    const bool other = welds.other && w == 3;
    sh.Text(WX(w), Y(1), 10, other ? "他" : run.GasLabels[welds.pos[w] + 1]);
    sh.Text(WX(w), Y(7), 10, PadLeftBlanks(ColumnText(welds, w, st.FloorWeldsT[F], true), 5));
  }
  sh.Text(X(0), Y(4), 10, PadLeftBlanks("単位", 20));
  sh.Text(X(3), Y(4), 10, PadLeftBlanks("ｍ3", 10));
  sh.Text(X(4), Y(4), 10, PadLeftBlanks("ｍ2", 10));
  for (int c = 5; c <= 11; ++c) sh.Text(X(c), Y(4), 10, PadLeftBlanks("t", 10));
  sh.Text(X(12), Y(4), 10, "ヵ所");
  sh.Text(X(0), Y(6), 10, PadLeftBlanks("設計数量t", 20));
  sh.Text(X(0), Y(7), 10, PadLeftBlanks(ctx.Settings.RebarInKg ? "計Kg" : "計m", 20));
  sh.Text(X(3), Y(7), 10, PadLeftBlanks(st.FloorConcSum[F], 10));
  sh.Text(X(4), Y(7), 10, PadLeftBlanks(st.FloorFormSum[F], 10));
  // One row per result kind from row 8. Rebar cells stay blank when zero and weld cells unless
  // positive.
  for (int32_t s = 0; s < kResultKinds; ++s) {
    const auto S = static_cast<size_t>(s);
    const int r = 8 + s;
    sh.Text(X(1), Y(r), 10, MemoSheetPartLabel(s, ctx.Settings.GirdersApart, run));
    sh.Text(X(2), Y(r), 10, PadLeftBlanks(st.PartConcSum[S][F], 10));
    sh.Text(X(4), Y(r), 10, PadLeftBlanks(st.PartFormSum[S][F], 10));
    for (size_t n = 0; n < bars.pos.size(); ++n) {
      std::string v = ColumnText(bars, n, st.PartRebar[S][F], false);
      if (Num(v) != 0) sh.Text(X(5 + static_cast<int>(n)), Y(r), 10, PadLeftBlanks(v, 10));
    }
    for (size_t w = 0; w < welds.pos.size(); ++w) {
      std::string v = ColumnText(welds, w, st.PartWelds[S][F], true);
      if (Num(v) > 0) sh.Text(WX(w), Y(r), 10, PadLeftBlanks(v, 5));
    }
  }
}

// Print pattern 1 in a fixed order: level-4 totals by part and then by floor, level 3 by floor,
// level 3 by part, level 2, level 1 and slit lengths, each only when requested.
void PrintMemoPattern1(MemoPrintContext& ctx, const MemoPrintRequest& r) {
  auto& s = ctx.Settings;
  const auto& on = s.Sheets;
  // Earthwork also goes through the concrete and formwork pages.
  const bool concForm = on[kSheetConcrete] || on[kSheetFormwork] || on[kSheetEarthwork];
  const bool rebar = on[kSheetRebar] || on[kSheetWelds];
  for (bool byFloor : {false, true}) {
    if (!(byFloor ? r.Level4ByFloor : r.Level4)) continue;
    // The rebar totals read TotalsByFloor to choose their rows, so it is set before each pass;
    // after the loop it keeps the last value set.
    s.TotalsByFloor = byFloor;
    if (on[kSheetGrandTotal]) PrintGrandTotalSheet(ctx);
    if (concForm) byFloor ? PrintConcFormTotalsByFloor(ctx) : PrintConcFormTotals(ctx);
    if (rebar) PrintRebarTotals(ctx);
  }
  const auto parts = MemoPartsOfChoice(r.PartChoice);
  if (r.Level3)
    for (int32_t f = r.FirstFloor; f <= r.LastFloor; ++f) {
      if (concForm) PrintFloorConcForm(ctx, f);
      if (rebar) PrintFloorRebar(ctx, f);
    }
  if (r.Level3ByPart)
    for (int32_t p : parts) {
      if (concForm) PrintPartConcForm(ctx, p, r.FirstFloor, r.LastFloor);
      if (rebar) PrintPartRebar(ctx, p, r.FirstFloor, r.LastFloor);
    }
  if (r.Level2)
    for (int32_t f = r.FirstFloor; f <= r.LastFloor; ++f)
      for (int32_t p : parts) {
        if (on[kSheetConcrete] || on[kSheetFormwork]) PrintLevel2Concrete(ctx, f, p);
        if (rebar) PrintLevel2Rebar(ctx, f, p);
        if (on[kSheetEarthwork]) PrintLevel2Earthwork(ctx, f, p);
      }
  if (r.Level1)
    for (int32_t f = r.FirstFloor; f <= r.LastFloor; ++f)
      for (int32_t p : parts) PrintLevel1Details(ctx, f, p);
  if (r.SlitLengths) PrintSlitLengths(ctx);
}

// Print pattern 2: floor sheets for level 3, then the level-2 and level-1 sheets for each floor
// and part.
void PrintMemoPattern2(MemoPrintContext& ctx, const MemoPrintRequest& r) {
  const auto& on = ctx.Settings.Sheets;
  const auto parts = MemoPartsOfChoice(r.PartChoice);
  if (r.Level3) {
    // The sheet totals are built only when floor sheets are printed, and once for the whole floor
    // range.
    auto st = BuildSheetTotals(ctx.Run, ctx.Settings);
    for (int32_t f = r.FirstFloor; f <= r.LastFloor; ++f) PrintFloorSheet(ctx, *st, f);
  }
  if (r.Level2)
    for (int32_t f = r.FirstFloor; f <= r.LastFloor; ++f)
      for (int32_t p : parts) {
        if (on[kSheetConcrete] || on[kSheetFormwork]) PrintSheetConcrete(ctx, f, p);
        if (on[kSheetRebar] || on[kSheetWelds]) PrintSheetRebar(ctx, f, p);
      }
  if (r.Level1)
    for (int32_t f = r.FirstFloor; f <= r.LastFloor; ++f)
      for (int32_t p : parts) PrintMemberMemoSheets(ctx, f, p);
}

}  // namespace vorb
