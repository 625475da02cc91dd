/*
 * Draws the summary pages of a calculation memo from the text figures of the run totals in a
 * MemoPrintContext: the whole table, then concrete, formwork, rebar and weld tables by kind. Each
 * page is a Page, which takes the next landscape page and builds the shared Geo of 14 columns and
 * 25 rows. Page also draws the common frame, title, project name, date and page number, and counts
 * the page. RowGroups gives one page of parts when totals are by part, or one page per sixteen
 * floors when by floor, and Pick selects the part or floor text for each row. Kind tables go
 * through KindPages, which takes eleven kinds a page and repeats that page for every row group.
 */
#include "reports/draw/CalcMemoSummary.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "reports/MemoCsv.h"
#include "reports/MemoFrame.h"
#include "shell/Global.h"

namespace vorb {
namespace {

double Num(const std::string& s) {
  // An empty text counts as zero. Otherwise strtod reads the leading number, or gives 0 when there
  // is none.
  if (s.empty()) return 0;
  return std::strtod(s.c_str(), nullptr);
}

std::string Pad(const std::string& s, int w) { return PadLeftBlanks(s, w); }
// Blanks a figure equal to the given zero text, so with "0.00" the text "0.0" passes unchanged.
std::string Empty00(const std::string& s, const char* zero) { return s == zero ? std::string() : s; }

// The geometry every summary page shares.
struct Geo {
  // Worked example for a 3010 by 2500 page: PW 3000, PH 2400, U 267, L 2 and T 200. With 14
  // columns and 25 rows this gives D 214, H 88 and Bottom 2312.
  int PW, PH, U, L, T, D, H, Bottom;
  explicit Geo(const PageCanvas& c) {
    PW = c.PageWidth() - 10;
    PH = c.PageHeight() - 100;
    U = PW * 89 / 1000;
    L = U / 120;
    T = PH * 25 / 300;
    D = (PW - L) / 14;
    H = (PH - T) / 25;
    // Bottom is one row height above the end of the page area (2312 against 2400 in the example),
    // and the footer texts go below it.
    Bottom = c.PageHeight() - 100 - H;
  }
  int X(int c) const { return L + c * D; }
  // Fig insets figures by U/60 from the column rule and NamePos insets headings by U/10. Y drops
  // the baseline T/12 into the row, and Raised drops it only T/30.
  int Fig(int c) const { return L + c * D + U / 60; }
  int NamePos(int c) const { return L + c * D + U / 10; }
  int Y(int r) const { return T + r * H + T / 12; }
  int Raised(int r) const { return T + r * H + T / 30; }
};

// One page of a summary table.
class Page {
 public:
  // g must stay declared after c_, because members are built in declaration order and Geo reads
  // the page size from c_.
  Page(MemoPrintContext& ctx) : ctx_(ctx), c_(ctx.Target.NextPage(true)), g(c_) {}
  const Geo& G() const { return g; }
  void Text(int x, int y, double size, const std::string& s) {
    if (s.find_first_not_of(' ') == std::string::npos) return;  // an empty figure padded with blanks
    c_.SetFont(PrintFont{kMemoMincho, size, false, true});
    c_.Text(x, y, QString::fromStdString(s));
  }
  // The pen is set again for every line, so thin and thick rules can alternate freely.
  void Line(int x1, int y1, int x2, int y2, int pen) {
    c_.SetPen(pen);
    c_.Line(x1, y1, x2, y2);
  }
  // Outer frame, the table's own vertical rules (verticals), the rules and
  // titles of every summary page.
  void Frame(const std::function<void()>& verticals) {
    const bool byPart = !ctx_.Settings.TotalsByFloor;
    // The outer frame is drawn with pen 6, with its right and bottom edges one unit inside PW and
    // Bottom.
    Line(g.L, g.T, g.PW - 1, g.T, 6);
    Line(g.PW - 1, g.T, g.PW - 1, g.Bottom - 1, 6);
    Line(g.PW - 1, g.Bottom - 1, g.L, g.Bottom - 1, 6);
    Line(g.L, g.Bottom - 1, g.L, g.T, 6);
    verticals();
    // In the by-part layout, a half-column rule separates the group labels from the part names
    // over rows 8-12 and 13-21, with a gap at the double rule under row 13.
    if (byPart) {
      Line(g.L + g.D / 2, g.T + 8 * g.H, g.L + g.D / 2, g.T + 13 * g.H, 2);
      Line(g.L + g.D / 2, g.T + 13 * g.H + g.T / 40, g.L + g.D / 2, g.T + 22 * g.H, 2);
    }
    for (int j = 1; j <= 23; ++j) {
      // Rows 1, 4, 6 and 8 get the thick pen. Rows 2 and 3 start at column 2, so that columns 0-1
      // stay one cell across rows 1-3. In the by-part layout, rows 9-21 other than 13 start at the
      // half column, leaving the group label cell open.
      const int pen = (j == 1 || j == 4 || j == 6 || j == 8) ? 6 : 2;
      int x0 = g.L;
      if (j == 2 || j == 3)
        x0 = g.L + 2 * g.D;
      else if (byPart && j >= 9 && j <= 21 && j != 13)
        x0 = g.L + g.D / 2;
      Line(x0, g.T + j * g.H, g.PW, g.T + j * g.H, pen);
    }
    // These lines, T/40 below rows 13 and 22, double those rules at the ends of the groups
    // labelled 基礎 and 軸部.
    if (byPart)
      for (int y : {g.T + 13 * g.H + g.T / 40, g.T + 22 * g.H + g.T / 40}) Line(g.L, y, g.PW, y, 2);
    Text(g.L + g.U / 3, g.T - g.T / 3, 12, kSummaryTitle);
    Text(g.L + g.U / 60, g.Bottom + g.T / 60, 12, ctx_.Run.ProjectName);
    if (ctx_.Settings.PrintDate) Text((g.PW / 5) * 4, g.T - g.T / 4, 12, ctx_.Settings.DateText);
    Text((g.PW / 7) * 6, g.Bottom + g.T / 20, 12, MemoPageNumberText(ctx_.Settings));
    // Each Frame call counts one page in MemoPageCount after the number is drawn, so Frame must
    // run exactly once per page.
    ++ctx_.Settings.MemoPageCount;
    Line((g.PW / 7) * 6, g.Bottom + g.H - g.T / 120, g.PW, g.Bottom + g.H - g.T / 120, 2);
  }
  void GroupLabels() {
    if (ctx_.Settings.TotalsByFloor) return;
    // The labels are placed at rows 9, 11, 15 and 19, inside the half column that the by-part
    // frame leaves open.
    const int x = g.L + g.U / 120 + g.U / 8;
    Text(x, g.T + 9 * g.H, 10, "基");
    Text(x, g.T + 11 * g.H, 10, "礎");
    Text(x, g.T + 15 * g.H, 10, "軸");
    Text(x, g.T + 19 * g.H, 10, "部");
  }

 private:
  MemoPrintContext& ctx_;
  PageCanvas& c_;
  Geo g;
};

std::string RowName(const MemoPrintContext& ctx, int32_t s) {
  static constexpr std::array<const char*, 11> kNames = {"基礎", "基礎柱", "耐圧版", "地中大梁", "地中小梁", "柱",
                                                         "大梁", "小梁", "床", "壁", "階段"};
  const bool apart = ctx.Settings.GirdersApart;
  // Parts 3, 4, 6 and 7 depend on GirdersApart. When that is not set, 3 and 6 take the combined
  // beam names and 4 and 7 print "＊＊＊". Parts 11-13 take MiscNames[1..3], 14 takes a fixed name,
  // and every other index takes the table entry of the same number.
  switch (s) {
    case 3: return apart ? kNames[3] : "地中梁";
    case 4: return apart ? kNames[4] : "＊＊＊";
    case 6: return apart ? kNames[6] : "梁";
    case 7: return apart ? kNames[7] : "＊＊＊";
    case 11: case 12: case 13: return ctx.Run.MiscNames[static_cast<size_t>(s - 10)];
    case 14: return "土間スラブ";
    default: return kNames[static_cast<size_t>(s)];
  }
}

// A body row: a summary part (by part) or a floor entry (by floor), and
// the page row it stands on.
struct Row {
  int32_t index;  // part 0-14 or floor entry
  int r;          // page row 8-23
};

// The row groups of the orientation: one by part, groups of 16 floors.
std::vector<std::vector<Row>> RowGroups(const MemoPrintContext& ctx) {
  std::vector<std::vector<Row>> groups;
  // By part there is a single group, with part s on row 8 + s.
  if (!ctx.Settings.TotalsByFloor) {
    std::vector<Row> g;
    for (int32_t s = 0; s < kResultKinds; ++s) g.push_back({s, 8 + s});
    groups.push_back(g);
    return groups;
  }
  // Floors run from 1 to n, with n clamped to 0..kTotalFloors, in groups of sixteen on rows 8-23.
  // With 20 floors the groups are floors 1-16 and floors 17-20, the latter on rows 8-11. With no
  // floors there are no groups, so callers draw no page.
  const int32_t n = std::clamp(ctx.Run.FloorCount, 0, kTotalFloors);
  for (int32_t first = 1; first <= n; first += 16) {
    std::vector<Row> g;
    for (int32_t f = first; f <= n && f < first + 16; ++f) g.push_back({f, 8 + (f - first)});
    groups.push_back(g);
  }
  return groups;
}

void RowNames(Page& p, const MemoPrintContext& ctx, const std::vector<Row>& rows) {
  const Geo& g = p.G();
  for (const Row& row : rows) {
    // Floor names are indexed by the floor number itself, starting at 1.
    std::string name = ctx.Settings.TotalsByFloor ? ctx.Run.FloorNames[static_cast<size_t>(row.index)]
                                                  : RowName(ctx, row.index);
    p.Text(g.L + g.D + g.U / 60, g.Y(row.r), 10, name);
  }
}

// Which text of a row: the part table or the floor table.
template <class PartT, class FloorT>
const auto& Pick(const MemoPrintContext& ctx, const PartT& byPart, const FloorT& byFloor, int32_t i) {
  return ctx.Settings.TotalsByFloor ? byFloor[static_cast<size_t>(i)] : byPart[static_cast<size_t>(i)];
}

}  // namespace

// --- the whole table --------------------------------------------------------------

void PrintSummaryWhole(MemoPrintContext& ctx) {
  const RunTotals& t = *ctx.Totals;
  const bool byPart = !ctx.Settings.TotalsByFloor;
  // Rebar columns: up to seven kinds, or six and "他".
  std::vector<size_t> bars;
  // A kind becomes a column when its total exceeds 0.005 in magnitude and is not the text "0.00".
  for (size_t i = 0; i < kKinds; ++i)
    if (std::fabs(Num(t.TotalRebar[i])) > 0.005 && t.TotalRebar[i] != "0.00") bars.push_back(i);
  // With nine used kinds, the first six get columns and the seventh column is "他". It sums from
  // the seventh used kind's index through the last kind, so kinds that are not used in that range
  // add zero.
  const bool barOther = bars.size() > 7;
  size_t barOtherFrom = barOther ? bars[6] : kKinds;
  if (barOther) bars.resize(6);
  std::vector<size_t> welds;
  for (size_t w = 0; w < kGasSlots; ++w)
    if (std::fabs(Num(t.TotalWelds[w])) > 0.005 && t.TotalWelds[w] != "0.0") welds.push_back(w);
  // More than four weld kinds leave three columns plus a "他" column that sums from the fourth used
  // kind on.
  const bool weldOther = welds.size() > 4;
  size_t weldOtherFrom = weldOther ? welds[3] : kGasSlots;
  if (weldOther) welds.resize(3);

  // The "他" sums.
  auto sum2 = [&](const ItemTexts& a) {
    // The "他" sums are rounded again after each kind, to two decimals for rebar and one decimal
    // for welds.
    std::string s = "0.00";
    for (size_t i = barOtherFrom; i < kKinds; ++i) s = FormatUp2D(Num(s) + Num(a[i]));
    return s;
  };
  auto sum1 = [&](const WeldTexts& a) {
    std::string s = "0.0";
    for (size_t w = weldOtherFrom; w < kGasSlots; ++w) s = FormatUp1(static_cast<float>(Num(s) + Num(a[w])));
    return s;
  };
  const std::string otherCounted = sum2(t.TotalRebarTLoss), otherNet = sum2(t.TotalRebarT),
                    otherBar = sum2(t.TotalRebar), otherWeld = sum1(t.TotalWelds);

  for (const auto& rows : RowGroups(ctx)) {
    Page p(ctx);
    const Geo& g = p.G();
    p.Frame([&] {
      // Columns 2, 4, 5 and 12 are thick and rise to the top; the others start at row 1. In the
      // by-part layout, columns 6-11 stop at row 23, which leaves that row open for the total
      // weights.
      for (int j = 2; j <= 13; ++j) {
        const bool thick = j == 2 || j == 4 || j == 5 || j == 12;
        const int y0 = thick ? g.T : g.T + g.H;
        const int y1 = (byPart && j >= 6 && j <= 11) ? g.T + 23 * g.H : g.Bottom - 1;
        p.Line(g.X(j), y0, g.X(j), y1, thick ? 6 : 2);
      }
      // The half-column rules split columns 12 and 13 into the four weld columns.
      for (int x : {g.X(12) + g.D / 2, g.X(13) + g.D / 2}) p.Line(x, g.T + g.H, x, g.Bottom - 1, 2);
    });
    p.Text(g.X(2) + g.D / 2, g.Y(0), 10, "コンクリート");
    p.Text(g.X(4) + g.D / 4, g.Y(0), 10, "型 枠");
    p.Text(g.X(8), g.Y(0), 10, "鉄      筋");
    p.Text(g.X(12) + g.D / 2, g.Y(0), 10, "圧 接");
    p.GroupLabels();

    // Header rows.
    const int cap = g.L + g.U / 60;
    p.Text(cap, g.Y(4), 10, Pad("単位", 20));
    p.Text(cap, g.Y(5), 10, Pad("計/所要数量(ﾛｽ込)", 20));
    p.Text(cap, g.Y(6), 10, Pad("設計数量t", 20));
    p.Text(cap, g.Y(7), 10, Pad(ctx.Settings.RebarInKg ? "計Kg" : "計m", 20));
    p.Text(g.Fig(3), g.Y(4), 10, Pad("ｍ3", 10));
    p.Text(g.Fig(4), g.Y(4), 10, Pad("ｍ2", 10));
    p.Text(g.Fig(3), g.Y(5), 10, Pad(t.GrandConc, 10));
    p.Text(g.Fig(4), g.Y(5), 10, Pad(t.GrandForm, 10));
    // Columns 5-11 get the unit "t" even when fewer rebar kinds are used.
    for (int c = 5; c <= 11; ++c) p.Text(g.Fig(c), g.Y(4), 10, Pad("t", 10));
    const size_t barCols = bars.size() + (barOther ? 1 : 0);
    for (size_t n = 0; n < barCols; ++n) {
      const int c = 5 + static_cast<int>(n);
      const bool other = n >= bars.size();
      const size_t k = other ? 0 : bars[n];
      const auto kind = static_cast<int32_t>(k + 1);
      // The "他" column shows "(*)" for the unit weight and loss rate, because it spans several
      // kinds.
      p.Text(g.Fig(c), g.Y(1), 10, other ? "他" : Pad(RebarKindText(kind, 0, ctx.Run.RebarNames), 5));
      p.Text(g.Fig(c), g.Y(3), 10,
             other ? "(*)" : Pad("(" + FormatFix3(ctx.Run.UnitWeights[k + 1]) + ")", 11));
      // Raised lifts the loss-inclusive tonnage in row 5, so the loss rate fits half a row below
      // it at size 6.
      p.Text(g.Fig(c), g.Raised(5), 10, Pad(other ? otherCounted : t.TotalRebarTLoss[k], 10));
      p.Text(g.Fig(c), g.Raised(5) + g.H / 2, 6,
             other ? "(*)" : Pad("(" + FormatUp2D(ctx.Run.LossRates[k + 1]) + "%増)", 17));
      p.Text(g.Fig(c), g.Y(6), 10, Pad(other ? otherNet : t.TotalRebarT[k], 10));
      p.Text(g.Fig(c), g.Y(7), 10, Pad(other ? otherBar : t.TotalRebar[k], 10));
    }
    const size_t weldCols = welds.size() + (weldOther ? 1 : 0);
    // Weld columns are half a grid column wide starting at column 12, so n = 3 lands at column
    // 13.5.
    auto weldX = [&](size_t n) { return g.X(12) + (static_cast<int>(n) * g.D) / 2 + g.U / 60; };
    p.Text(g.Fig(12), g.Y(4), 10, "ヵ所");
    for (size_t n = 0; n < weldCols; ++n) {
      const bool other = n >= welds.size();
      std::string label = other ? "他" : ctx.Run.GasLabels[welds[n] + 1];
      double size = 10;
      // A label containing '/' loses the slash and is set at size 8.
      if (label.find('/') != std::string::npos) {
        std::erase(label, '/');
        size = 8;
      }
      p.Text(weldX(n), g.Y(1), size, label);
      p.Text(weldX(n), g.Y(5), 10, Pad(MemoCutDotZero(other ? otherWeld : t.TotalWelds[welds[n]]), 5));
    }

    // Body rows.
    for (const Row& row : rows) {
      const int y = g.Y(row.r);
      const int32_t i = row.index;
      p.Text(g.Fig(2), y, 10, Pad(Pick(ctx, t.PartConcSum, t.FloorConcSum, i), 10));
      if (byPart) {
        // Column 3 holds group sums on the last row of each group: part 4 shows the foundation
        // concrete, 13 the frame concrete and 14 its own sum.
        std::string group = i == 4 ? t.FoundationConc : i == 13 ? t.FrameConc : i == 14 ? t.PartConcSum[14] : "";
        if (!group.empty()) p.Text(g.Fig(3), y, 10, Pad(group, 10));
      }
      p.Text(g.Fig(4), y, 10, Pad(Pick(ctx, t.PartFormSum, t.FloorFormSum, i), 10));
      const ItemTexts& rowBars = Pick(ctx, t.PartRebar, t.FloorRebar, i);
      const WeldTexts& rowWelds = Pick(ctx, t.PartWelds, t.FloorWeldsT, i);
      for (size_t n = 0; n < barCols; ++n) {
        std::string v = n < bars.size() ? rowBars[bars[n]] : sum2(rowBars);
        // Rebar figures are drawn when non-zero, and weld figures only when positive.
        if (Num(v) != 0) p.Text(g.Fig(5 + static_cast<int>(n)), y, 10, Pad(v, 10));
      }
      for (size_t n = 0; n < weldCols; ++n) {
        std::string v = n < welds.size() ? rowWelds[welds[n]] : sum1(rowWelds);
        if (Num(v) > 0) p.Text(weldX(n), y, 10, Pad(MemoCutDotZero(v), 5));
      }
    }
    RowNames(p, ctx, rows);
    // Row 23 shows the design and loss-inclusive total weights, under the shortened rebar rules.
    if (byPart) {
      const int y = g.Y(23);
      p.Text(g.Fig(6), y, 10, "設計総重量");
      p.Text(g.Fig(7), y, 10, Pad("【　" + t.GrandRebarT + "t　】", 16));
      p.Text(g.X(8) + g.D / 2 + g.U / 60, y, 10, "所要総重量(ロス込)");
      p.Text(g.Fig(10), y, 10, Pad("【　" + t.GrandRebarTLoss + "t　】", 16));
    }
  }
}

// --- tables by kind -----------------------------------------------------------------

namespace {

// Vertical rules of a kind table: thick at the given columns from the top.
void KindVerticals(Page& p, std::initializer_list<int> thick) {
  const Geo& g = p.G();
  // A column listed in thick is drawn at pen 6 from the table top; the others are drawn at pen 2
  // from row 1.
  for (int j = 2; j <= 13; ++j) {
    const bool t = std::find(thick.begin(), thick.end(), j) != thick.end();
    p.Line(g.X(j), t ? g.T : g.T + g.H, g.X(j), g.Bottom - 1, t ? 6 : 2);
  }
}

// One kind section: kinds in pages of eleven; by floor each kind page for
// every floor group.
void KindPages(MemoPrintContext& ctx, const std::vector<size_t>& kinds,
               const std::function<void(Page&, const std::vector<size_t>&, const std::vector<Row>&)> draw) {
  // Kinds are split into chunks of eleven for columns 2-12, and column 13 holds the total. Each
  // chunk is drawn for every row group before the next chunk. With 15 kinds and 20 floors the
  // pages are kinds 1-11 for floors 1-16 and 17-20, then kinds 12-15 for the same two groups. An
  // empty kind list draws no page.
  for (size_t first = 0; first < kinds.size(); first += 11) {
    std::vector<size_t> page(kinds.begin() + static_cast<std::ptrdiff_t>(first),
                             kinds.begin() + static_cast<std::ptrdiff_t>(std::min(first + 11, kinds.size())));
    for (const auto& rows : RowGroups(ctx)) {
      Page p(ctx);
      p.Frame([&] { KindVerticals(p, {2}); });
      p.GroupLabels();
      draw(p, page, rows);
      RowNames(p, ctx, rows);
    }
  }
}

}  // namespace

void PrintSummaryConcrete(MemoPrintContext& ctx) {
  const RunTotals& t = *ctx.Totals;
  const auto conc = MemoKindColumns(t.TotalConc), form = MemoKindColumns(t.TotalForm);
  // Nothing is drawn when neither concrete nor formwork has a kind column.
  if (conc.empty() && form.empty()) return;
  const auto& sheets = ctx.Settings.Sheets;
  // The figures of the concrete or the formwork table.
  struct Table {
    const std::vector<size_t>& kinds;
    const char* unit;
    const ItemTexts& byKind;
    const std::string& grand;
    const std::array<ItemTexts, kResultKinds>& partKind;
    const FloorItems& floorKind;
    const KindTexts& partSum;
    const FloorTexts& floorSum;
    const std::array<std::string, 100>& names;
  };
  // The Table members are references into t and ctx.Run, so both tables are valid only within this
  // call.
  const Table concTable{conc, "ｍ3", t.TotalConc, t.GrandConc, t.PartConc,
                        t.FloorConc, t.PartConcSum, t.FloorConcSum, ctx.Run.ConcNames};
  const Table formTable{form, "ｍ2", t.TotalForm, t.GrandForm, t.PartForm,
                        t.FloorForm, t.PartFormSum, t.FloorFormSum, ctx.Run.FormNames};
  // When either side has more than five kinds, each table gets its own paged section, drawn only
  // if its sheet switch is on. Otherwise both share one page per row group, with concrete in
  // columns 2-7 and formwork in 8-13, and the switches are not consulted.
  if (conc.size() > 5 || form.size() > 5) {
    struct Section {
      bool on;
      const char* caption;
      const Table& s;
    };
    const Section sections[] = {{sheets[kSheetConcrete], "コ   ン   ク   リ   ー   ト", concTable},
                                {sheets[kSheetFormwork], "型                       枠", formTable}};
    for (const Section& sec : sections) {
      if (!sec.on) continue;
      const Table& s = sec.s;
      KindPages(ctx, s.kinds, [&](Page& p, const std::vector<size_t>& kinds, const std::vector<Row>& rows) {
        const Geo& g = p.G();
        p.Text(g.X(6) + g.D / 2, g.Y(0), 10, sec.caption);
        p.Text(g.L + g.U / 60, g.Y(4), 10, Pad("単位", 20));
        p.Text(g.L + g.U / 60, g.Y(5), 10, Pad("計/所要数量", 20));
        p.Text(g.NamePos(13), g.Y(1), 10, "   計");
        p.Text(g.Fig(13), g.Y(4), 10, Pad(s.unit, 10));
        // The grand total is written without padding or blanking.
        p.Text(g.Fig(13), g.Y(5), 10, s.grand);
        for (size_t k = 0; k < kinds.size(); ++k) {
          const int c = 2 + static_cast<int>(k);
          p.Text(g.NamePos(c), g.Y(1), 10, s.names[kinds[k]]);
          p.Text(g.Fig(c), g.Y(4), 10, Pad(s.unit, 10));
          p.Text(g.Fig(c), g.Y(5), 10, Pad(Empty00(s.byKind[kinds[k]], "0.00"), 10));
          for (const Row& row : rows) {
            const ItemTexts& v = Pick(ctx, s.partKind, s.floorKind, row.index);
            p.Text(g.Fig(c), g.Y(row.r), 10, Pad(Empty00(v[kinds[k]], "0.00"), 10));
          }
        }
        for (const Row& row : rows) p.Text(g.Fig(13), g.Y(row.r), 10, Pad(Pick(ctx, s.partSum, s.floorSum, row.index), 10));
      });
    }
    return;
  }
  // One combined page per row group.
  for (const auto& rows : RowGroups(ctx)) {
    Page p(ctx);
    const Geo& g = p.G();
    // Column 8 is thick as well, to separate the concrete half from the formwork half.
    p.Frame([&] { KindVerticals(p, {2, 8}); });
    p.Text(g.X(4) + g.D / 2, g.Y(0), 10, "コ ン ク リ ー ト");
    p.Text(g.X(10) + g.D / 2, g.Y(0), 10, "型             枠");
    p.GroupLabels();
    p.Text(g.L + g.U / 60, g.Y(4), 10, Pad("単位", 20));
    p.Text(g.L + g.U / 60, g.Y(5), 10, Pad("計/所要数量", 20));
    auto fig = [&](int c, int y, const std::string& v) { p.Text(g.Fig(c), y, 10, Pad(Empty00(v, "0.00"), 10)); };
    struct Half {
      const Table& s;
      int first, total;
    };
    const Half halves[] = {{concTable, 2, 7}, {formTable, 8, 13}};
    for (const Half& half : halves) {
      const Table& h = half.s;
      p.Text(g.NamePos(half.total), g.Y(1), 10, "   計");
      p.Text(g.Fig(half.total), g.Y(4), 10, Pad(h.unit, 10));
      fig(half.total, g.Y(5), h.grand);
      for (size_t k = 0; k < h.kinds.size(); ++k) {
        const int c = half.first + static_cast<int>(k);
        p.Text(g.NamePos(c), g.Y(1), 10, h.names[h.kinds[k]]);
        p.Text(g.Fig(c), g.Y(4), 10, Pad(h.unit, 10));
        fig(c, g.Y(5), h.byKind[h.kinds[k]]);
        for (const Row& row : rows) fig(c, g.Y(row.r), Pick(ctx, h.partKind, h.floorKind, row.index)[h.kinds[k]]);
      }
      for (const Row& row : rows) fig(half.total, g.Y(row.r), Pick(ctx, h.partSum, h.floorSum, row.index));
    }
    RowNames(p, ctx, rows);
  }
}

void PrintSummaryRebar(MemoPrintContext& ctx) {
  const RunTotals& t = *ctx.Totals;
  const auto bars = MemoKindColumns(t.TotalRebar), welds = MemoKindColumns(t.TotalWelds, "0.0");
  // Nothing is drawn when neither rebar nor welds has a kind column. Each section is then drawn
  // only if its sheet switch is on.
  if (bars.empty() && welds.empty()) return;
  const auto& sheets = ctx.Settings.Sheets;
  if (sheets[kSheetRebar])
    KindPages(ctx, bars, [&](Page& p, const std::vector<size_t>& kinds, const std::vector<Row>& rows) {
      const Geo& g = p.G();
      const int x0 = g.L + g.U / 60;
      p.Text(g.X(6) + g.D / 2, g.Y(0), 10, "鉄　　　　　　　　　　　筋");
      p.Text(x0, g.Y(4), 10, Pad("単位", 20));
      p.Text(x0, g.Y(5), 10, Pad("計/所要数量(ﾛｽ込)", 20));
      p.Text(x0, g.Y(6), 10, Pad("設計数量t", 20));
      p.Text(x0, g.Y(7), 10, Pad(ctx.Settings.RebarInKg ? "計Kg" : "計m", 20));
      p.Text(g.NamePos(13), g.Y(2), 10, "   計");
      p.Text(g.Fig(13), g.Y(4), 10, Pad("t", 10));
      // Column 13 lifts its totals in rows 5-7 with Raised, while the kind columns lift only row
      // 5.
      p.Text(g.Fig(13), g.Raised(5), 10, Pad(t.GrandRebarTLoss, 10));
      p.Text(g.Fig(13), g.Raised(6), 10, Pad(t.GrandRebarT, 10));
      p.Text(g.Fig(13), g.Raised(7), 10, Pad(t.GrandRebarKg, 10));
      for (size_t n = 0; n < kinds.size(); ++n) {
        const int c = 2 + static_cast<int>(n);
        const size_t k = kinds[n];
        p.Text(g.NamePos(c), g.Y(1), 10, Pad(ctx.Run.GradeNames[k + 1], 5));
        p.Text(g.NamePos(c), g.Y(2), 10, Pad(RebarKindText(static_cast<int32_t>(k + 1), 0, ctx.Run.RebarNames), 5));
        p.Text(g.NamePos(c), g.Y(3), 10, Pad("(" + FormatFix3(ctx.Run.UnitWeights[k + 1]) + ")", 5));
        p.Text(g.Fig(c), g.Y(4), 10, Pad("t", 10));
        p.Text(g.Fig(c), g.Raised(5), 10, Pad(t.TotalRebarTLoss[k], 10));
        p.Text(g.Fig(c), g.Raised(5) + g.H / 2, 6, Pad("(" + FormatUp2D(ctx.Run.LossRates[k + 1]) + "%増)", 17));
        p.Text(g.Fig(c), g.Y(6), 10, Pad(t.TotalRebarT[k], 10));
        p.Text(g.Fig(c), g.Y(7), 10, Pad(t.TotalRebar[k], 10));
        for (const Row& row : rows)
          p.Text(g.Fig(c), g.Y(row.r), 10, Pad(Empty00(Pick(ctx, t.PartRebar, t.FloorRebar, row.index)[k], "0.00"), 10));
      }
      for (const Row& row : rows)
        p.Text(g.Fig(13), g.Y(row.r), 10, Pad(Empty00(Pick(ctx, t.PartRebarSum, t.FloorRebarSum, row.index), "0.00"), 10));
    });
  if (sheets[kSheetWelds])
    KindPages(ctx, welds, [&](Page& p, const std::vector<size_t>& kinds, const std::vector<Row>& rows) {
      const Geo& g = p.G();
      const int x0 = g.L + g.U / 60;
      p.Text(g.X(6) + g.D / 2, g.Y(0), 10, "圧                      接");
      p.Text(x0, g.Y(4), 10, Pad("単位", 20));
      p.Text(x0, g.Y(5), 10, Pad("計/所要数量", 20));
      p.Text(g.NamePos(13), g.Y(2), 10, "   計");
      p.Text(g.Fig(13), g.Y(4), 10, Pad("ヵ所", 10));
      p.Text(g.Fig(13), g.Raised(5), 10, Pad(t.GrandWelds, 10));
      for (size_t n = 0; n < kinds.size(); ++n) {
        const int c = 2 + static_cast<int>(n);
        const size_t w = kinds[n];
        p.Text(g.NamePos(c), g.Y(2), 10, ctx.Run.GasLabels[w + 1]);
        p.Text(g.Fig(c), g.Y(4), 10, Pad("ヵ所", 10));
        p.Text(g.Fig(c), g.Raised(5), 10, Pad(t.TotalWelds[w], 10));
        for (const Row& row : rows) {
          const std::string& v = Pick(ctx, t.PartWelds, t.FloorWeldsT, row.index)[w];
          // Both zero spellings, "0.00" and "0.0", are blanked.
          p.Text(g.Fig(c), g.Y(row.r), 10, Pad(Empty00(Empty00(v, "0.00"), "0.0"), 10));
        }
      }
      for (const Row& row : rows) {
        const std::string& v = Pick(ctx, t.PartWeldSum, t.FloorWeldSum, row.index);
        p.Text(g.Fig(13), g.Y(row.r), 10, Pad(Empty00(Empty00(v, "0.00"), "0.0"), 10));
      }
    });
}

void PrintSummaryWelds(MemoPrintContext& ctx) {
  const RunTotals& t = *ctx.Totals;
  // Page starts: kind 1, then the kind after every eleventh counted kind.
  std::vector<size_t> starts = {0};
  // starts[0] is slot 0, and every eleventh counted kind adds the slot after it. With 23 counted
  // kinds, starts holds 0, the slot after the 11th and the slot after the 22nd, and three page
  // sets are drawn. With 22, the third start exists, but 22 < 23 stops the loop after two.
  size_t counted = 0;
  for (size_t w = 0; w < kGasSlots; ++w)
    if (std::fabs(Num(t.TotalWelds[w])) > 0.005 && t.TotalWelds[w] != "0.0") {
      ++counted;
      if (counted % 11 == 0) starts.push_back(w + 1);
    }
  // Fewer than five counted kinds draw nothing here.
  if (counted < 5) return;
  for (size_t n = 0; n < starts.size() && counted >= 11 * n + 1 && starts[n] < kGasSlots; ++n) {
    std::vector<size_t> kinds;
    // Kinds are collected from the start while their total parses above zero, up to eleven per
    // page.
    for (size_t w = starts[n]; w < kGasSlots && kinds.size() < 11; ++w)
      if (Num(t.TotalWelds[w]) > 0) kinds.push_back(w);
    for (const auto& rows : RowGroups(ctx)) {
      Page p(ctx);
      const Geo& g = p.G();
      p.Frame([&] { KindVerticals(p, {2}); });
      p.GroupLabels();
      p.Text(g.X(6) + g.D / 2, g.Y(0), 10, "圧                        接");
      p.Text(g.L + g.U / 60, g.Y(4), 10, Pad("単位", 20));
      p.Text(g.L + g.U / 60, g.Y(5), 10, Pad("計/所要数量", 20));
      // Here the total heading is placed at Fig on row 1, not at NamePos on row 2 as in the kind
      // tables of PrintSummaryRebar.
      p.Text(g.Fig(13), g.Y(1), 10, "   計");
      p.Text(g.Fig(13), g.Y(5), 10, Pad(t.GrandWelds, 10));
      for (size_t k = 0; k < kinds.size(); ++k) {
        const int c = 2 + static_cast<int>(k);
        const size_t w = kinds[k];
        p.Text(g.Fig(c), g.Y(1), 10, Pad(ctx.Run.GasLabels[w + 1], 5));
        // Only the first kind column gets the unit; the others get an arrow.
        p.Text(g.Fig(c), g.Y(4), 10, Pad(k == 0 ? "ヵ所" : "←", 10));
        p.Text(g.Fig(c), g.Raised(5), 10, Pad(t.TotalWelds[w], 10));
        for (const Row& row : rows) {
          const std::string& v = Pick(ctx, t.PartWelds, t.FloorWeldsT, row.index)[w];
          // Part or floor weld counts are drawn only when positive.
          if (Num(v) > 0) p.Text(g.Fig(c), g.Y(row.r), 10, Pad(v, 10));
        }
      }
      for (const Row& row : rows)
        p.Text(g.Fig(13), g.Y(row.r), 10, Pad(Empty00(Pick(ctx, t.PartWeldSum, t.FloorWeldSum, row.index), "0.0"), 10));
      RowNames(p, ctx, rows);
    }
  }
}

}  // namespace vorb
