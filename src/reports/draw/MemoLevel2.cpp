// The level-2 member tables of one floor and calculation part: concrete
// and formwork, rebar and pressure welds, earthwork. Columns run in bands
// of eleven, 36 members to a page, the total row closing each band.
#include "common/Cp932.h"
#include "reports/MemoCsv.h"
#include "reports/MemoLoad.h"
#include "reports/draw/MemoPrint.h"
#include "shell/Global.h"

namespace vorb {
namespace {

// Every figure is compared or summed after parsing its report text through MemoNumber.
double Num(const std::string& s) { return MemoNumber(s); }

// Picks both the Level2Rec field a member row reads and the RunTotals array its total row reads.
enum class Table { Concrete, Formwork, Rebar, Welds, Earth };
// A MemberCount above this marks a formwork-only member: it is skipped on all but formwork and
// combined tables, and its count is neither printed nor summed.
constexpr int32_t kFormOnly = 90000;

const std::string& ValueOf(const Level2Rec& r, Table t, size_t i) {
  switch (t) {
    case Table::Concrete: return r.Concrete[i];
    case Table::Formwork: return r.Formwork[i];
    case Table::Rebar: return r.Rebar[i];
    case Table::Welds: return r.Welds[i];
    default: return r.Earthwork[i];
  }
}

// Earthwork totals are indexed kind first, [i][R][F], while the other tables put the kind last.
const std::string& TotalOf(const RunTotals& t, Table table, size_t R, size_t F, size_t i) {
  switch (table) {
    case Table::Concrete: return t.PartFloorConc[R][F][i];
    case Table::Formwork: return t.PartFloorForm[R][F][i];
    case Table::Rebar: return t.PartFloorRebar[R][F][i];
    case Table::Welds: return t.PartFloorWelds[R][F][i];
    default: return t.PartFloorEarth[i][R][F];
  }
}

// How a table is laid out: the level-2 tables of pattern 1, or the
// level-2 sheets of pattern 2 (21 members to a page, Mincho, thick rules).
struct Style {
  bool sheet = false;
  bool combined = false;  // sheet: concrete and formwork side by side
  std::vector<size_t> formCols;  // combined: the formwork columns
};

// Columns are printed in bands; each band prints the whole member list over as many pages as
// needed, and the band's last page carries the total row.
void PrintTable(MemoPrintContext& ctx, Table table, const std::vector<size_t>& cols, const std::vector<Level2Rec>& list,
                size_t R, size_t F, const std::string& label, const Style& st = {}) {
  const MemoRun& run = ctx.Run;
  const RunTotals& t = *ctx.Totals;
  const bool earth = table == Table::Earth, barTable = table == Table::Rebar || table == Table::Welds;
  const bool sheet = st.sheet, combined = st.combined;
  // Combined pages hold 5 concrete columns (2 to 6, sum in 7) and the formwork columns (8 on, sum
  // in 13); earthwork uses 10 columns without a sum; other tables use 11 columns in 2 to 12 with
  // the sum in 13.
  const int ncols = earth ? 12 : 14, perBand = combined ? 5 : earth ? 10 : 11;
  // Members fill rows 2 to lastRow: 36 to a table page, 21 to a sheet page, with totals on the row
  // after.
  const int pageRows = sheet ? 25 : 40, lastRow = sheet ? 22 : 37, totalRow = sheet ? 23 : 38;
  const double bodySize = sheet ? 10 : table == Table::Concrete || table == Table::Formwork ? 9 : 8;
  auto cell = [&](const std::string& v, bool totalRowCell = false) {
    // "0.00" is always blank; in rebar and weld tables "0.0" is blank too, except in member rows
    // of sheets, where it prints.
    const bool blank = v == "0.00" || (barTable && v == "0.0" && (!sheet || totalRowCell));
    return blank ? std::string() : PadLeftBlanks(v, 10);
  };
  // The sum column adds the member's values over all columns, not just the band, so every band
  // repeats the same row total; rounding happens after each addition.
  auto rowSum = [&](const Level2Rec& r, Table tb, const std::vector<size_t>& cs) {
    std::string sum = "0.00";
    for (size_t c : cs) sum = FormatUp2D(Num(sum) + Num(ValueOf(r, tb, c)));
    return sum;
  };
  auto totalSum = [&](Table tb, const std::vector<size_t>& cs) {
    std::string sum = "0.00";
    for (size_t c : cs) sum = FormatUp2D(Num(sum) + Num(TotalOf(t, tb, R, F, c)));
    return sum;
  };
  // The lower bound of one band lets a combined sheet print its formwork half even when no
  // concrete column has data; 25 columns at 11 a band give bands of 11, 11 and 3.
  for (size_t from = 0; from < std::max<size_t>(cols.size(), combined ? 1 : 0); from += static_cast<size_t>(perBand)) {
    std::vector<size_t> band(cols.begin() + static_cast<long>(from),
                             cols.begin() + static_cast<long>(std::min(cols.size(), from + static_cast<size_t>(perBand))));
    // The count total starts over for each band and runs across that band's pages.
    int64_t countSum = 0;
    size_t next = 0;
    // Each pass draws one page; next carries the member position over to the following page.
    while (next < list.size()) {
      MemoSheet sh(ctx, ncols, pageRows, false, sheet ? kMemoMincho : kMemoGothic);
      sh.Begin();
      const MemoPageFrame& f = sh.F();
      const int dx = f.PrintUnit / 60, dx10 = f.PrintUnit / 10;
      auto X = [&](int c) { return f.X(c) + dx; };
      auto Y = [&](int r) { return f.Y(r) + (sheet ? f.Top / 12 : f.Top / 20); };
      const int framePen = sheet ? 6 : 4, thin = sheet ? 2 : 4;
      sh.C().SetPen(framePen);
      sh.C().Polyline({{f.Left, f.Top}, {f.W - 1, f.Top}, {f.W - 1, f.FooterY - 1}, {f.Left, f.FooterY - 1}, {f.Left, f.Top}});
      for (int k = 1; k < ncols; ++k) {
        bool fromTop, thick = false;
        if (!sheet) {
          // Table pages break only the first rule (or all but the second, for bars) below the
          // group heading; sheets add thick rules at group edges.
          fromTop = barTable ? k != 1 : k == 2;
        } else if (combined) {
          fromTop = thick = k == 2 || k == 8;
        } else if (barTable) {
          fromTop = k != 1;
          thick = k == 2 || k == 13;
        } else {
          fromTop = thick = k == 2;
        }
        sh.Line(f.X(k), fromTop ? f.Top : f.Top + f.RowH, f.X(k), f.FooterY - 1, sheet ? (thick ? 6 : 2) : 4);
      }
      for (int j = 1; j <= totalRow; ++j) sh.Line(f.Left, f.Y(j), f.W, f.Y(j), sheet && (j == 1 || j == 2 || j == 23) ? 6 : thin);
      // Sheets draw their own title, a project footer and page marks; tables use the common
      // header.
      if (sheet) {
        sh.Text(f.Left + f.PrintUnit / 3, f.Top - f.Top / 3, 12,
                "部位別階別集計表  < " + run.FloorNames[F] + "/" + label + " >　");
        sh.Text(f.Left + dx, f.FooterY + f.Top / 60, 12,
                run.ProjectName + "  < " + run.FloorNames[F] + "/" + label + " > 集計表　");
        sh.C().SetPen(2);
        sh.PageMarks(12, 12);
      } else {
        sh.Header("・部位別階別集計表  [ " + run.FloorNames[F] + "/" + label + " ]", 12, 12);
      }
      // Headings.
      if (combined) {
        sh.Text(f.X(4) + f.ColW / 2, Y(0), 10, "コ ン ク リ ー ト");
        sh.Text(f.X(10) + f.ColW / 2, Y(0), 10, "型             枠");
        sh.Text(X(1), Y(1), 10, " 箇所数");
        for (size_t n = 0; n < band.size(); ++n) sh.Text(f.X(2 + static_cast<int>(n)) + dx10, Y(1), 10, run.ConcNames[band[n]]);
        sh.Text(f.X(7) + dx10, Y(1), 10, "   計");
        for (size_t n = 0; n < st.formCols.size(); ++n)
          sh.Text(f.X(8 + static_cast<int>(n)) + dx10, Y(1), 10, run.FormNames[st.formCols[n]]);
        sh.Text(f.X(13) + dx10, Y(1), 10, "   計");
      } else {
        switch (table) {
          case Table::Concrete:
          case Table::Formwork: {
            const bool form = table == Table::Formwork;
            const char* name = sheet ? (form ? "型                       枠" : "コ   ン   ク   リ   ー   ト")
                                     : (form ? "型             枠" : "コ ン ク リ ー ト");
            sh.Text(f.X(6) + f.ColW / 2, Y(0), bodySize, name);
            sh.Text(X(1), Y(1), bodySize, " 箇所数");
            for (size_t n = 0; n < band.size(); ++n)
              sh.Text(f.X(2 + static_cast<int>(n)) + dx10, Y(1), bodySize, (form ? run.FormNames : run.ConcNames)[band[n]]);
            sh.Text(f.X(13) + dx10, Y(1), bodySize, "   計");
            break;
          }
          case Table::Rebar:
          case Table::Welds: {
            const bool rebar = table == Table::Rebar;
            const double head0 = sheet ? 10 : 9, head1 = sheet ? 10 : 8;
            // Sheets head weld tables with the rebar heading too.
            sh.Text(X(0), Y(0), sheet ? 12 : 9, rebar || sheet ? "      鉄  筋" : "      圧  接");
            for (size_t n = 0; n < band.size(); ++n) {
              const int c = 2 + static_cast<int>(n);
              sh.Text(X(c), Y(0), head0,
                      PadLeftBlanks(rebar ? RebarKindText(static_cast<int32_t>(band[n] + 1), 0, run.RebarNames)
                                          : run.GasLabels[band[n] + 1],
                                    5));
              // Each rebar kind shows its 1-based unit weight, to three decimals, under the name.
              if (rebar) sh.Text(X(c), Y(1), head1, PadLeftBlanks("(" + FormatFix3(run.UnitWeights[band[n] + 1]) + ")", 11));
            }
            sh.Text(X(1), Y(1), head1, " 箇所数");
            sh.Text(X(13), Y(1), head1, rebar ? std::string("   計") + (ctx.Settings.RebarInKg ? " Kg" : " m") : "   計");
            break;
          }
          case Table::Earth: {
            sh.Text(X(0), Y(0), 8, "      土工事");
            sh.Text(X(1), Y(1), 8, " 箇所数");
            const char* heads[] = {"　 捨コン", "捨コン型枠長", "　 地  業", " ﾗｯﾌﾟﾙコン", " ﾗｯﾌﾟﾙ型枠",
                                   "   根  伐", "   盛  土", "   鋤  取", "   埋  戻", "   残  土"};
            for (int e = 0; e < 10; ++e) sh.Text(X(2 + e), Y(1), 8, heads[e]);
            break;
          }
        }
      }
      // Member rows.
      for (int row = 2; row <= lastRow && next < list.size(); ++row, ++next) {
        const Level2Rec& r = list[next];
        const bool formOnly = r.MemberCount > kFormOnly;
        // A form-only member shows only its name and formwork values.
        if (formOnly && table != Table::Formwork && !combined) continue;
        sh.Text(X(0), Y(row), bodySize, r.MemberName);
        if (!formOnly) {
          sh.Text(X(1), Y(row), bodySize, PadLeftBlanks(std::to_string(r.MemberCount), 5));
          countSum += r.MemberCount;
        }
        if (combined) {
          if (!formOnly) {
            for (size_t n = 0; n < band.size(); ++n)
              sh.Text(X(2 + static_cast<int>(n)), Y(row), bodySize, cell(r.Concrete[band[n]]));
            sh.Text(X(7), Y(row), bodySize, PadLeftBlanks(rowSum(r, Table::Concrete, cols), 10));
          }
          for (size_t n = 0; n < st.formCols.size(); ++n)
            sh.Text(X(8 + static_cast<int>(n)), Y(row), bodySize, cell(r.Formwork[st.formCols[n]]));
          sh.Text(X(13), Y(row), bodySize, PadLeftBlanks(rowSum(r, Table::Formwork, st.formCols), 10));
          continue;
        }
        for (size_t n = 0; n < band.size(); ++n)
          sh.Text(X(2 + static_cast<int>(n)), Y(row), bodySize, cell(ValueOf(r, table, band[n])));
        if (!earth) sh.Text(X(13), Y(row), bodySize, PadLeftBlanks(rowSum(r, table, cols), 10));
      }
      // While members remain, the page ends without totals and the loop opens the next page for
      // the same band.
      if (next < list.size()) continue;
      // Total row of the band.
      const bool rebarSheet = sheet && table == Table::Rebar && !combined;
      sh.Text(X(0), Y(totalRow), bodySize,
              rebarSheet ? std::string("    計") + (ctx.Settings.RebarInKg ? " Kg" : " m") : "    計");
      sh.Text(X(1), Y(totalRow), bodySize, PadLeftBlanks(std::to_string(countSum), 5));
      // On combined pages the band columns are concrete, so the first half of the total row reads
      // the concrete totals.
      const Table first = combined ? Table::Concrete : table;
      for (size_t n = 0; n < band.size(); ++n)
        sh.Text(X(2 + static_cast<int>(n)), Y(totalRow), bodySize, cell(TotalOf(t, first, R, F, band[n]), true));
      if (combined) {
        sh.Text(X(7), Y(totalRow), bodySize, PadLeftBlanks(totalSum(Table::Concrete, cols), 10));
        for (size_t n = 0; n < st.formCols.size(); ++n)
          sh.Text(X(8 + static_cast<int>(n)), Y(totalRow), bodySize, cell(TotalOf(t, Table::Formwork, R, F, st.formCols[n])));
        sh.Text(X(13), Y(totalRow), bodySize, PadLeftBlanks(totalSum(Table::Formwork, st.formCols), 10));
      } else if (!earth) {
        sh.Text(X(13), Y(totalRow), bodySize, PadLeftBlanks(totalSum(table, cols), 10));
      }
    }
  }
}

// Each pass of a calculation part on a floor whose member list is on file:
// fn(report part, member list, label).
template <class Fn>
void EachLevel2Pass(MemoPrintContext& ctx, int32_t floor, int32_t part, bool apart, Fn fn) {
  // Floors outside 1 to 100 print nothing.
  if (floor < 1 || floor > 100) return;
  for (const MemoPartPass& pass : MemoPartPasses(part, apart, ctx.Run, true)) {
    auto list = LoadMemoLevel2(ctx.Run.WorkFolder, pass.ReportPart, floor);
    // Passes whose member list is empty on file are skipped.
    if (!list.empty()) fn(static_cast<size_t>(pass.ReportPart), list, pass.Label);
  }
}

enum class Member { ConcForm, RebarWelds, Earth };

void PrintLevel2(MemoPrintContext& ctx, int32_t floor, int32_t part, Member member) {
  const RunTotals& t = *ctx.Totals;
  const auto& sheets = ctx.Settings.Sheets;
  const auto F = static_cast<size_t>(floor);
  // Earthwork always prints with girders apart, whatever the setting.
  const bool apart = member == Member::Earth || ctx.Settings.GirdersApart;
  EachLevel2Pass(ctx, floor, part, apart, [&](size_t R, const std::vector<Level2Rec>& list, const std::string& label) {
    switch (member) {
      case Member::ConcForm: {
        auto conc = MemoKindColumns(t.PartFloorConc[R][F]), form = MemoKindColumns(t.PartFloorForm[R][F]);
        if (sheets[kSheetConcrete] && !conc.empty()) PrintTable(ctx, Table::Concrete, conc, list, R, F, label);
        if (sheets[kSheetFormwork] && !form.empty()) PrintTable(ctx, Table::Formwork, form, list, R, F, label);
        break;
      }
      case Member::RebarWelds: {
        auto bars = MemoKindColumns(t.PartFloorRebar[R][F]);
        auto welds = MemoWeldColumns(t.PartFloorWelds[R][F], ctx.Run);
        if (sheets[kSheetRebar] && !bars.empty()) PrintTable(ctx, Table::Rebar, bars, list, R, F, label);
        if (sheets[kSheetWelds] && !welds.empty()) PrintTable(ctx, Table::Welds, welds, list, R, F, label);
        break;
      }
      case Member::Earth: {
        bool any = false;
        // Earthwork prints when any of its kinds has a total other than "0.00" for this part and
        // floor.
        for (size_t e = 0; e < kEarthGroups; ++e) any = any || t.PartFloorEarth[e][R][F] != "0.00";
        // All ten earthwork kinds are passed as columns, filling one band of ten.
        if (any) PrintTable(ctx, Table::Earth, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, list, R, F, label);
        break;
      }
    }
  });
}

}  // namespace

void PrintSheetConcrete(MemoPrintContext& ctx, int32_t floor, int32_t part) {
  const RunTotals& t = *ctx.Totals;
  const auto& sheets = ctx.Settings.Sheets;
  const auto F = static_cast<size_t>(floor);
  EachLevel2Pass(ctx, floor, part, ctx.Settings.GirdersApart,
                 [&](size_t R, const std::vector<Level2Rec>& list, const std::string& label) {
                   auto conc = MemoKindColumns(t.PartFloorConc[R][F]), form = MemoKindColumns(t.PartFloorForm[R][F]);
                   if (conc.empty() && form.empty()) return;
                   // Both lists fit the five-column halves, so concrete and formwork share one
                   // sheet; otherwise each prints separately under its own sheet flag.
                   if (conc.size() <= 5 && form.size() <= 5) {
                     PrintTable(ctx, Table::Concrete, conc, list, R, F, label, Style{true, true, form});
                     return;
                   }
                   if (sheets[kSheetConcrete] && !conc.empty())
                     PrintTable(ctx, Table::Concrete, conc, list, R, F, label, Style{true, false, {}});
                   if (sheets[kSheetFormwork] && !form.empty())
                     PrintTable(ctx, Table::Formwork, form, list, R, F, label, Style{true, false, {}});
                 });
}

void PrintSheetRebar(MemoPrintContext& ctx, int32_t floor, int32_t part) {
  const RunTotals& t = *ctx.Totals;
  const auto& sheets = ctx.Settings.Sheets;
  const auto F = static_cast<size_t>(floor);
  EachLevel2Pass(ctx, floor, part, ctx.Settings.GirdersApart,
                 [&](size_t R, const std::vector<Level2Rec>& list, const std::string& label) {
                   auto bars = MemoKindColumns(t.PartFloorRebar[R][F]);
                   // Weld labels in label order on the sheets.
                   auto welds = MemoKindColumns(t.PartFloorWelds[R][F], "0.0");
                   if (sheets[kSheetRebar] && !bars.empty())
                     PrintTable(ctx, Table::Rebar, bars, list, R, F, label, Style{true, false, {}});
                   if (sheets[kSheetWelds] && !welds.empty())
                     PrintTable(ctx, Table::Welds, welds, list, R, F, label, Style{true, false, {}});
                 });
}

void PrintLevel2Concrete(MemoPrintContext& ctx, int32_t floor, int32_t part) {
  PrintLevel2(ctx, floor, part, Member::ConcForm);
}
void PrintLevel2Rebar(MemoPrintContext& ctx, int32_t floor, int32_t part) {
  PrintLevel2(ctx, floor, part, Member::RebarWelds);
}
void PrintLevel2Earthwork(MemoPrintContext& ctx, int32_t floor, int32_t part) {
  PrintLevel2(ctx, floor, part, Member::Earth);
}

}  // namespace vorb
