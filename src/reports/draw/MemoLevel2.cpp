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

double Num(const std::string& s) { return MemoNumber(s); }

enum class Table { Concrete, Formwork, Rebar, Welds, Earth };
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

const std::string& TotalOf(const RunTotals& t, Table table, size_t R, size_t F, size_t i) {
  switch (table) {
    case Table::Concrete: return t.PartFloorConc[R][F][i];
    case Table::Formwork: return t.PartFloorForm[R][F][i];
    case Table::Rebar: return t.PartFloorRebar[R][F][i];
    case Table::Welds: return t.PartFloorWelds[R][F][i];
    default: return t.PartFloorEarth[i][R][F];
  }
}

void PrintTable(MemoPrintContext& ctx, Table table, const std::vector<size_t>& cols, const std::vector<Level2Rec>& list,
                size_t R, size_t F, const std::string& label) {
  const MemoRun& run = ctx.Run;
  const RunTotals& t = *ctx.Totals;
  const bool earth = table == Table::Earth, barTable = table == Table::Rebar || table == Table::Welds;
  const int ncols = earth ? 12 : 14, perBand = earth ? 10 : 11;
  const double bodySize = table == Table::Concrete || table == Table::Formwork ? 9 : 8;
  auto cell = [&](const std::string& v) {
    const bool blank = v == "0.00" || (barTable && v == "0.0");
    return blank ? std::string() : PadLeftBlanks(v, 10);
  };
  auto rowSum = [&](const Level2Rec& r) {
    std::string sum = "0.00";
    for (size_t c : cols) sum = FormatUp2D(Num(sum) + Num(ValueOf(r, table, c)));
    return sum;
  };
  for (size_t from = 0; from < cols.size(); from += static_cast<size_t>(perBand)) {
    std::vector<size_t> band(cols.begin() + static_cast<long>(from),
                             cols.begin() + static_cast<long>(std::min(cols.size(), from + static_cast<size_t>(perBand))));
    int64_t countSum = 0;
    size_t next = 0;
    while (next < list.size()) {
      MemoSheet sh(ctx, ncols, 40, false, kMemoGothic);
      sh.Begin();
      const MemoPageFrame& f = sh.F();
      const int dx = f.PrintUnit / 60, dx10 = f.PrintUnit / 10;
      auto X = [&](int c) { return f.X(c) + dx; };
      auto Y = [&](int r) { return f.Y(r) + f.Top / 20; };
      sh.C().SetPen(4);
      sh.C().Polyline({{f.Left, f.Top}, {f.W - 1, f.Top}, {f.W - 1, f.FooterY - 1}, {f.Left, f.FooterY - 1}, {f.Left, f.Top}});
      for (int k = 1; k < ncols; ++k) {
        const bool fromTop = barTable ? k != 1 : k == 2;
        sh.Line(f.X(k), fromTop ? f.Top : f.Top + f.RowH, f.X(k), f.FooterY - 1, 4);
      }
      for (int j = 1; j <= 38; ++j) sh.Line(f.Left, f.Y(j), f.W, f.Y(j), 4);
      sh.C().SetPen(4);
      sh.Header("・部位別階別集計表  [ " + run.FloorNames[F] + "/" + label + " ]", 12, 12);
      // Headings.
      switch (table) {
        case Table::Concrete:
        case Table::Formwork: {
          const bool form = table == Table::Formwork;
          sh.Text(f.X(6) + f.ColW / 2, Y(0), 9, form ? "型             枠" : "コ ン ク リ ー ト");
          sh.Text(X(1), Y(1), 9, " 箇所数");
          for (size_t n = 0; n < band.size(); ++n)
            sh.Text(f.X(2 + static_cast<int>(n)) + dx10, Y(1), 9, (form ? run.FormNames : run.ConcNames)[band[n]]);
          sh.Text(f.X(13) + dx10, Y(1), 9, "   計");
          break;
        }
        case Table::Rebar:
        case Table::Welds: {
          const bool rebar = table == Table::Rebar;
          sh.Text(X(0), Y(0), 9, rebar ? "      鉄  筋" : "      圧  接");
          for (size_t n = 0; n < band.size(); ++n) {
            const int c = 2 + static_cast<int>(n);
            sh.Text(X(c), Y(0), 9,
                    PadLeftBlanks(rebar ? RebarKindText(static_cast<int32_t>(band[n] + 1), 0, run.RebarNames)
                                        : run.GasLabels[band[n] + 1],
                                  5));
            if (rebar) sh.Text(X(c), Y(1), 8, PadLeftBlanks("(" + FormatFix3(run.UnitWeights[band[n] + 1]) + ")", 11));
          }
          sh.Text(X(1), Y(1), 8, " 箇所数");
          sh.Text(X(13), Y(1), 8, rebar ? std::string("   計") + (ctx.Settings.RebarInKg ? " Kg" : " m") : "   計");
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
      // Member rows.
      for (int row = 2; row <= 37 && next < list.size(); ++row, ++next) {
        const Level2Rec& r = list[next];
        const bool formOnly = r.MemberCount > kFormOnly;
        if (formOnly && table != Table::Formwork) continue;
        sh.Text(X(0), Y(row), bodySize, r.MemberName);
        if (!formOnly) {
          sh.Text(X(1), Y(row), bodySize, PadLeftBlanks(std::to_string(r.MemberCount), 5));
          countSum += r.MemberCount;
        }
        for (size_t n = 0; n < band.size(); ++n)
          sh.Text(X(2 + static_cast<int>(n)), Y(row), bodySize, cell(ValueOf(r, table, band[n])));
        if (!earth) sh.Text(X(13), Y(row), bodySize, PadLeftBlanks(rowSum(r), 10));
      }
      if (next < list.size()) continue;
      // Total row of the band.
      sh.Text(X(0), Y(38), bodySize, "    計");
      sh.Text(X(1), Y(38), bodySize, PadLeftBlanks(std::to_string(countSum), 5));
      std::string sum = "0.00";
      for (size_t c : cols) sum = FormatUp2D(Num(sum) + Num(TotalOf(t, table, R, F, c)));
      for (size_t n = 0; n < band.size(); ++n)
        sh.Text(X(2 + static_cast<int>(n)), Y(38), bodySize, cell(TotalOf(t, table, R, F, band[n])));
      if (!earth) sh.Text(X(13), Y(38), bodySize, PadLeftBlanks(sum, 10));
    }
  }
}

enum class Member { ConcForm, RebarWelds, Earth };

void PrintLevel2(MemoPrintContext& ctx, int32_t floor, int32_t part, Member member) {
  if (floor < 1 || floor > 100) return;
  const RunTotals& t = *ctx.Totals;
  const auto& sheets = ctx.Settings.Sheets;
  const auto F = static_cast<size_t>(floor);
  const bool apart = member == Member::Earth || ctx.Settings.GirdersApart;
  for (const MemoPartPass& pass : MemoPartPasses(part, apart, ctx.Run, true)) {
    const auto R = static_cast<size_t>(pass.ReportPart);
    auto list = LoadMemoLevel2(ctx.Run.WorkFolder, pass.ReportPart, floor);
    if (list.empty()) continue;
    switch (member) {
      case Member::ConcForm: {
        auto conc = MemoKindColumns(t.PartFloorConc[R][F]), form = MemoKindColumns(t.PartFloorForm[R][F]);
        if (sheets[kSheetConcrete] && !conc.empty()) PrintTable(ctx, Table::Concrete, conc, list, R, F, pass.Label);
        if (sheets[kSheetFormwork] && !form.empty()) PrintTable(ctx, Table::Formwork, form, list, R, F, pass.Label);
        break;
      }
      case Member::RebarWelds: {
        auto bars = MemoKindColumns(t.PartFloorRebar[R][F]);
        auto welds = MemoWeldColumns(t.PartFloorWelds[R][F], ctx.Run);
        if (sheets[kSheetRebar] && !bars.empty()) PrintTable(ctx, Table::Rebar, bars, list, R, F, pass.Label);
        if (sheets[kSheetWelds] && !welds.empty()) PrintTable(ctx, Table::Welds, welds, list, R, F, pass.Label);
        break;
      }
      case Member::Earth: {
        bool any = false;
        for (size_t e = 0; e < kEarthGroups; ++e) any = any || t.PartFloorEarth[e][R][F] != "0.00";
        if (any) PrintTable(ctx, Table::Earth, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, list, R, F, pass.Label);
        break;
      }
    }
  }
}

}  // namespace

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
