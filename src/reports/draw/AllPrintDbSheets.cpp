/*
 * Draws the pages of the all-projects print: a project list, then a grand-total sheet, an
 * earthwork sheet and two rebar sheets built from merged data. Every sheet lays its text and rules
 * on a Grid that divides the logical page into equal column and row units, so all positions are
 * written as grid indexes, fractions allowed. Each draw function places its cell texts first and
 * its rules after. DrawAllPrintDbDocument builds each sheet's data, skips empty sheets, and
 * numbers pages as it starts them.
 */
#include "reports/draw/AllPrintDbSheets.h"

namespace vorb {

namespace {

// A sheet's grid: column and row units of the logical page; grid lines may
// lie between whole indexes.
struct Grid {
  // Column and row unit sizes, handed to PrtScale to turn a grid index into a logical coordinate;
  // each sheet sets them by dividing the logical width and height by its column and row counts.
  PrtPage& p;
  int a, b;
  int64_t X(double c) const { return PrtScale(a, c); }
  int64_t Y(double r) const { return PrtScale(b, r); }
  // The cell between row lines r1, r2 and column lines c1, c2.
  void Cell(double r1, double r2, double c1, double c2, int align, int fill, const std::string& t) {
    p.CellText(X(c1), Y(r1), X(c2), Y(r2), align, fill, t);
  }
  // Caption and Figure fix the align and fill arguments so headings and figures look alike on
  // every sheet; Caption cells are filled, Figure cells are not.
  void Caption(double r1, double r2, double c1, double c2, const std::string& t) { Cell(r1, r2, c1, c2, 22, 1, t); }
  void Figure(double r1, double r2, double c1, double c2, const std::string& t) { Cell(r1, r2, c1, c2, 32, 0, t); }
  void H(double r, double c1, double c2, int w, PenStyle s = PenStyle::Solid) {
    p.Line(X(c1), Y(r), X(c2), Y(r), w, s);
  }
  void V(double c, double r1, double r2, int w, PenStyle s = PenStyle::Solid) {
    p.Line(X(c), Y(r1), X(c), Y(r2), w, s);
  }
  void Box(double r1, double r2, double c1, double c2, int w) { p.Box(X(c1), Y(r1), X(c2), Y(r2), w); }
  // Both diagonals of a cell, drawn thin, used to strike out cells that hold no value.
  void Cross(double r1, double r2, double c1, double c2) {
    p.Line(X(c1), Y(r1), X(c2), Y(r2), p.Thin());
    p.Line(X(c1), Y(r2), X(c2), Y(r1), p.Thin());
  }
};

// A copy of the caller's options with Dated forced on and Mode replaced; the caller's options are
// not changed.
PrtOptions Merged(const PrtOptions& options, int mode) {
  PrtOptions o = options;
  o.Dated = true;
  o.Mode = mode;
  return o;
}

// Headings of the ten earthwork kinds, shared by the grand-total and earthwork sheets and indexed
// the same as their Earth arrays.
const std::array<const char*, 10> kEarthKinds = {"捨コン", "捨ｺﾝ型枠長", "地業", "ラップル", "ﾗｯﾌﾟﾙ型枠",
                                                 "根伐",   "盛土",       "鋤取", "埋戻",     "残土"};
// Eleven-asterisk filler for cells that have no figure.
const char* const kStars11 = "***********";

}  // namespace

void DrawProjectListSheet(PageCanvas& canvas, const PrtOptions& options, const ProjectListBlock& block,
                          int pageNumber) {
  // A 46 by 25 grid; the caller's mode is kept and only Dated is set.
  PrtPage p(canvas, false, Merged(options, options.Mode), 25);
  Grid g{p, kLogicalWidth / 46, kLogicalHeight / 25};
  p.Header(g.X(30), g.X(44), g.Y(0), g.Y(1), pageNumber);
  g.Cell(0, 1, 0, 30, 12, 0, block.Title);
  g.Caption(1, 2, 0, 4, "Ｎｏ");
  g.Caption(1, 2, 4, 24, "物件名称");
  g.Caption(1, 2, 24, 44, "フォルダー名称");
  for (size_t j = 0; j < static_cast<size_t>(kAllPrintRows); ++j) {
    const double r = static_cast<double>(j) + 2;
    g.Cell(r, r + 1, 0, 4, 22, 0, block.No[j]);
    g.Cell(r, r + 1, 4, 24, 12, 0, block.Names[j]);
    g.Cell(r, r + 1, 24, 44, 12, 0, block.Locations[j]);
  }
  g.Box(1, 22, 0, 44, p.Thick());
  g.H(2, 0, 44, p.Thick());
  for (int r = 3; r <= 21; ++r) g.H(r, 0, 44, p.Thin());
  g.V(4, 1, 22, p.Thin());
  g.V(24, 1, 22, p.Thin(), PenStyle::Dot);
}

// A 42 by 37 grid holding four blocks: the part table at rows 1-19, the rebar weight chain at rows
// 19-24, building data and ratios on the right, and earthwork by part group at rows 25-35.
void DrawMergedGrandTotalSheet(PageCanvas& canvas, const PrtOptions& options, const MergedGrandTotalSheet& s,
                               int pageNumber) {
  PrtPage p(canvas, false, Merged(options, options.Mode), 25);
  Grid g{p, kLogicalWidth / 42, kLogicalHeight / 37};
  g.Cell(0, 1, 0, 32, 12, 0, s.Title);
  p.Header(g.X(32), g.X(39), g.Y(0), g.Y(1), pageNumber);

  // Part table.
  g.Caption(1, 2, 0, 2, "名称");
  g.Caption(2, 3, 0, 2, "　");
  g.Caption(1, 2, 2, 5, "ｺﾝｸﾘｰﾄ総計");
  g.Caption(1, 2, 5, 8, "型枠総計");
  g.Caption(1, 2, 8, 29, "鉄  筋  総  計");
  g.Caption(1, 2, 29, 33, "圧接総計");
  g.Caption(2, 3, 2, 4, "小計");
  g.Caption(2, 3, 4, 5, "％");
  g.Caption(2, 3, 5, 7, "小計");
  g.Caption(2, 3, 7, 8, "％");
  // Eight rebar names fill columns 8-24, two columns each; the ninth figure column, 24-26, is the
  // その他 column, and Kg計 follows at 26-28.
  for (size_t j = 0; j < 8; ++j) g.Caption(2, 3, 8 + 2.0 * j, 10 + 2.0 * j, s.RebarNames[j]);
  g.Caption(2, 3, 24, 26, "その他");
  g.Caption(2, 3, 26, 28, "Kg計");
  g.Caption(2, 3, 28, 29, "％");
  // Three weld names at one column each, then その他 at column 32; the figure loop writes four weld
  // values across these same four columns.
  for (size_t w = 0; w < 3; ++w) g.Caption(2, 3, 29 + 1.0 * w, 30 + 1.0 * w, s.WeldNames[w]);
  g.Caption(2, 3, 32, 33, "その他");
  // The two ratio headings each span two rows, with texts in the upper and lower halves; the
  // diagonals drawn later split these cells.
  g.Cell(1, 2, 33, 36, 12, 1, "型枠  ");
  g.Cell(2, 3, 33, 36, 32, 1, " ｺﾝｸﾘｰﾄ");
  g.Cell(1, 2, 36, 39, 12, 1, "鉄筋  ");
  g.Cell(2, 3, 36, 39, 32, 1, " ｺﾝｸﾘｰﾄ");
  for (size_t r = 0; r < kMergedRows; ++r) {
    const double y = 3.0 + static_cast<double>(r);
    // Rows before kMergedParts take the part names; every later row is captioned as the type
    // total.
    g.Caption(y, y + 1, 0, 2, r < kMergedParts ? s.RowNames[r] : "タイプ別計");
    const auto& m = s.Main[r];
    g.Figure(y, y + 1, 2, 4, m.C);
    g.Figure(y, y + 1, 4, 5, m.CShare);
    g.Figure(y, y + 1, 5, 7, m.F);
    g.Figure(y, y + 1, 7, 8, m.FShare);
    for (size_t j = 0; j < 9; ++j) g.Figure(y, y + 1, 8 + 2.0 * j, 10 + 2.0 * j, m.Rebar[j]);
    g.Figure(y, y + 1, 26, 28, m.Kg);
    g.Figure(y, y + 1, 28, 29, m.KgShare);
    for (size_t w = 0; w < 4; ++w) g.Figure(y, y + 1, 29 + 1.0 * w, 30 + 1.0 * w, m.Weld[w]);
    g.Figure(y, y + 1, 33, 35, m.FPerC);
    g.Figure(y, y + 1, 35, 36, "m2/m3");
    g.Figure(y, y + 1, 36, 38, m.KgPerC);
    g.Figure(y, y + 1, 38, 39, "Kg/m3");
  }

  // Rebar summary.
  const std::array<const char*, 4> totals = {"ｺﾝｸﾘｰﾄ総量", "型枠総量", "鉄筋総重量", "圧接個所計"};
  const std::array<const char*, 4> units = {"m3", "m2", "t", "ヵ所"};
  for (size_t i = 0; i < 4; ++i) {
    const double y = 19.0 + static_cast<double>(i);
    g.Caption(y, y + 1, 0, 2, totals[i]);
    g.Figure(y, y + 1, 2, 4, s.Totals[i]);
    g.Cell(y, y + 1, 4, 5, 22, 0, units[i]);
  }
  // Weight-chain captions occupy rows 19-23, between the totals block and the rebar columns.
  const std::array<const char*, 5> chain = {"単位重量(Kg)", "Net重量", "ロス率", "ロス込み", "計上重量(t)"};
  for (size_t i = 0; i < 5; ++i)
    g.Caption(19.0 + static_cast<double>(i), 20.0 + static_cast<double>(i), 5, 8, chain[i]);
  // The unit weight and loss rate rows get asterisk fillers in the eight rebar columns, the loss
  // rate row with a ％ sign; their その他 and Kg計 cells are crossed out by the rules instead.
  for (size_t j = 0; j < 8; ++j) {
    const double c = 8 + 2.0 * static_cast<double>(j);
    g.Cell(19, 20, c, c + 2, 22, 0, kStars11);
    g.Cell(21, 22, c + 0.5, c + 1.5, 22, 0, "*******");
    g.Cell(21, 22, c + 1.6, c + 2, 22, 0, "％");
  }
  // Ten figure columns: eight rebar kinds, その他, and the Kg total at columns 26-28.
  for (size_t c = 0; c < 10; ++c) {
    const double x = 8 + 2.0 * static_cast<double>(c);
    g.Figure(20, 21, x, x + 2, s.Net[c]);
    g.Figure(22, 23, x, x + 2, s.WithLoss[c]);
    g.Figure(23, 24, x, x + 2, s.Counted[c]);
  }

  // Building data and ratios.
  g.Caption(23, 24, 34, 39, "  建築基礎データ  ");
  const std::array<const char*, 3> areas = {"建築面積", "延床面積", "施工面積"};
  for (size_t i = 0; i < 3; ++i) {
    const double y = 24.0 + static_cast<double>(i);
    g.Caption(y, y + 1, 34, 36, areas[i]);
    g.Figure(y, y + 1, 36, 38, s.Areas[i]);
    g.Cell(y, y + 1, 38, 39, 22, 0, "m2");
  }
  g.Caption(28, 29, 34, 39, "躯 体 比 率");
  // A ratio name repeats where one measure is given both per floor area and per concrete volume,
  // told apart by the unit column.
  const std::array<const char*, 6> ratioNames = {"ｺﾝｸﾘｰﾄ比率", "型枠比率", "型枠比率",
                                                 "鉄筋比率",   "鉄筋比率", "圧接比率"};
  const std::array<const char*, 6> ratioUnits = {"m3/延", "m2/延", "m2/m3", "t/延", "t/m3", "ヵ所/t"};
  for (size_t i = 0; i < 6; ++i) {
    const double y = 29.0 + static_cast<double>(i);
    g.Caption(y, y + 1, 34, 36, ratioNames[i]);
    g.Figure(y, y + 1, 36, 38, s.Ratios[i]);
    g.Cell(y, y + 1, 38, 39, 22, 0, ratioUnits[i]);
  }

  // Earthwork by part group.
  g.Caption(25, 26, 0, 2, "名称");
  g.Caption(26, 27, 0, 2, " ");
  const std::array<const char*, 8> groups = {"基礎", "基礎柱", "耐圧版", "梁", "床", "壁", "その他", "土工事別計"};
  for (size_t i = 0; i < 8; ++i)
    g.Caption(27.0 + static_cast<double>(i), 28.0 + static_cast<double>(i), 0, 2, groups[i]);
  for (size_t m = 0; m < 10; ++m) {
    // Ten kinds of three columns each, from column 2 to 32: the figure takes two columns, the
    // share the third.
    const double c = 2 + 3.0 * static_cast<double>(m);
    g.Caption(25, 26, c, c + 3, kEarthKinds[m]);
    g.Caption(26, 27, c, c + 2, "小計");
    g.Caption(26, 27, c + 2, c + 3, "％");
    for (size_t i = 0; i < 8; ++i) {
      const double y = 27.0 + static_cast<double>(i);
      g.Figure(y, y + 1, c, c + 2, s.Earth[m].Figure[i]);
      g.Figure(y, y + 1, c + 2, c + 3, s.Earth[m].Share[i]);
    }
  }

  // Rules of the part table.
  const int thin = p.Thin(), thick = p.Thick();
  g.Box(1, 19, 0, 39, thick);
  g.H(2, 0, 33, thick);
  g.H(3, 0, 39, thick);
  g.H(18, 0, 39, thick);
  for (int r = 4; r <= 17; ++r) g.H(r, 0, 39, thin);
  // The vertical rules at 2, 5 and 8 run down through the rebar summary, so the part table and the
  // weight chain share their column edges.
  g.V(2, 1, 23, thick);
  g.V(5, 1, 23, thick);
  g.V(8, 1, 24, thick);
  g.V(26, 2, 24, thick);
  for (double c : {29.0, 33.0, 36.0}) g.V(c, 1, 19, thick);
  for (int c = 10; c <= 24; c += 2) g.V(c, 2, 24, thin);
  for (double c : {30.0, 31.0, 32.0}) g.V(c, 2, 19, thin);
  g.V(4, 2, 23, thin, PenStyle::Dot);
  g.V(7, 2, 19, thin, PenStyle::Dot);
  g.V(28, 2, 19, thin, PenStyle::Dot);
  g.V(35, 3, 19, thin, PenStyle::Dot);
  g.V(38, 3, 19, thin, PenStyle::Dot);
  // Diagonals across the two ratio heading cells, rows 1-3, columns 33-36 and 36-39.
  p.Line(g.X(33), g.Y(3), g.X(36), g.Y(1), thin);
  p.Line(g.X(36), g.Y(3), g.X(39), g.Y(1), thin);
  // Rebar summary.
  g.Box(19, 23, 0, 28, thick);
  g.Box(23, 24, 5, 28, thick);
  for (int r = 20; r <= 22; ++r) g.H(r, 0, 28, thick);
  // Crosses strike out unit weight and loss rate for the その他 and Kg計 columns.
  for (double c : {24.0, 26.0}) {
    g.Cross(19, 20, c, c + 2);
    g.Cross(21, 22, c, c + 2);
  }
  // Building data.
  g.Box(23, 27, 34, 39, thick);
  g.H(24, 34, 39, thick);
  g.V(36, 24, 27, thick);
  g.H(25, 34, 39, thin);
  g.H(26, 34, 39, thin);
  g.V(38, 24, 27, thin, PenStyle::Dot);
  // Ratios.
  g.Box(28, 35, 34, 39, thick);
  g.H(29, 34, 39, thick);
  g.V(36, 29, 35, thick);
  g.V(38, 29, 35, thin, PenStyle::Dot);
  for (int r : {30, 32, 34}) g.H(r, 34, 39, thin);
  for (int r : {31, 33}) g.H(r, 34, 39, thin, PenStyle::Dot);
  // Earthwork.
  g.Box(25, 35, 0, 32, thick);
  for (int c = 2; c <= 29; c += 3) g.V(c, 25, 35, thick);
  for (int r : {26, 27, 34}) g.H(r, 0, 32, thick);
  for (int r = 28; r <= 33; ++r) g.H(r, 0, 32, thin);
  for (int c = 4; c <= 31; c += 3) g.V(c, 26, 35, thin, PenStyle::Dot);
}

// A 40 by 41 grid: concrete and formwork by kind at rows 1-19, earthwork by kind at rows 21-39,
// each with one row per merged row.
void DrawMergedEarthworkSheet(PageCanvas& canvas, const PrtOptions& options, const MergedEarthworkSheet& s,
                              int pageNumber) {
  PrtPage p(canvas, false, Merged(options, options.Mode), 25);
  Grid g{p, kLogicalWidth / 40, kLogicalHeight / 41};
  g.Cell(0, 1, 0, 32, 12, 0, s.Title);
  p.Header(g.X(32), g.X(38), g.Y(0), g.Y(1), pageNumber);

  // Concrete and formwork by kind.
  g.Caption(1, 2, 0, 2, "名称");
  g.Caption(2, 3, 0, 2, "　");
  for (size_t k = 0; k < 12; ++k) {
    const double c = 2 + 3.0 * static_cast<double>(k);
    // Twelve groups of three columns: 0-4 take the concrete names, 5 the concrete subtotal, 6-10
    // the formwork names through FormNames[k - 6], and 11 the formwork subtotal. For k = 7 the
    // heading is FormNames[1], at columns 23-26.
    const std::string head = k == 5 || k == 11 ? "部材別計" : k < 5 ? s.ConcNames[k] : s.FormNames[k - 6];
    g.Caption(1, 2, c, c + 3, head);
    g.Caption(2, 3, c, c + 2, "小計");
    g.Caption(2, 3, c + 2, c + 3, "％");
    for (size_t r = 0; r < kMergedRows; ++r) {
      const double y = 3.0 + static_cast<double>(r);
      g.Figure(y, y + 1, c, c + 2, s.Figure[k][r]);
      g.Figure(y, y + 1, c + 2, c + 3, s.Share[k][r]);
    }
  }
  // Earthwork by kind.
  g.Caption(21, 22, 0, 2, "名称");
  g.Caption(22, 23, 0, 2, "　");
  for (size_t m = 0; m < 10; ++m) {
    const double c = 2 + 3.0 * static_cast<double>(m);
    g.Caption(21, 22, c, c + 3, kEarthKinds[m]);
    g.Caption(22, 23, c, c + 2, "小計");
    g.Caption(22, 23, c + 2, c + 3, "％");
    for (size_t r = 0; r < kMergedRows; ++r) {
      const double y = 23.0 + static_cast<double>(r);
      g.Figure(y, y + 1, c, c + 2, s.Earth[m][r]);
      g.Figure(y, y + 1, c + 2, c + 3, s.EarthShare[m][r]);
    }
  }
  for (size_t r = 0; r < kMergedRows; ++r) {
    const std::string caption = r < kMergedParts ? s.RowNames[r] : "タイプ別計";
    g.Caption(3.0 + static_cast<double>(r), 4.0 + static_cast<double>(r), 0, 2, caption);
    g.Caption(23.0 + static_cast<double>(r), 24.0 + static_cast<double>(r), 0, 2, caption);
  }

  const int thin = p.Thin(), thick = p.Thick();
  g.Box(1, 19, 0, 38, thick);
  // Thick rules at 2, 17, 20 and 35 bracket the two subtotal groups, at columns 17-20 and 35-38.
  for (double c : {2.0, 17.0, 20.0, 35.0}) g.V(c, 1, 19, thick);
  for (double c : {5.0, 8.0, 11.0, 14.0, 23.0, 26.0, 29.0, 32.0}) g.V(c, 1, 19, thin);
  for (int c = 4; c <= 37; c += 3) g.V(c, 2, 19, thin, PenStyle::Dot);
  g.H(2, 0, 38, thin);
  g.H(3, 0, 38, thick);
  g.H(18, 0, 38, thick);
  for (int r = 4; r <= 17; ++r) g.H(r, 0, 38, thin);

  g.Box(21, 39, 0, 32, thick);
  g.V(2, 21, 39, thick);
  for (int c = 5; c <= 29; c += 3) g.V(c, 21, 39, thin);
  for (int c = 4; c <= 31; c += 3) g.V(c, 22, 39, thin, PenStyle::Dot);
  g.H(22, 0, 32, thin);
  g.H(23, 0, 32, thick);
  g.H(38, 0, 32, thick);
  for (int r = 24; r <= 37; ++r) g.H(r, 0, 32, thin);
}

// A 27 by 46 grid. code picks both the print mode, 1 from 10 upward and 0 below, and the half: 1
// or 11 draws Sheets[0], any other value Sheets[1].
void DrawMergedRebarSheet(PageCanvas& canvas, const PrtOptions& options, const MergedRebarSheet& s, int code,
                          int pageNumber) {
  PrtPage p(canvas, false, Merged(options, code >= 10 ? 1 : 0), 25);
  Grid g{p, kLogicalWidth / 27, kLogicalHeight / 46};
  const MergedRebarSheet::Half& h = s.Sheets[code == 1 || code == 11 ? 0 : 1];
  g.Cell(0, 1, 0, 20, 12, 0, s.Title);
  p.Header(g.X(20), g.X(25), g.Y(0), g.Y(1), pageNumber);

  // Rebar by kind.
  g.Caption(1, 2, 0, 22, "");
  g.Caption(1, 2, 22, 25, "鉄筋総計");
  g.Caption(2, 3, 0, 2, "名称");
  g.Caption(2, 3, 22, 24, "Kg計");
  g.Caption(2, 3, 24, 25, "％");
  // Ten rebar kinds at two columns each from column 2; each column also carries its own weight
  // chain in rows 19-24, with asterisk fillers on the unit weight and loss rate rows.
  for (size_t c = 0; c < 10; ++c) {
    const double x = 2 + 2.0 * static_cast<double>(c);
    g.Caption(2, 3, x, x + 2, h.RebarNames[c]);
    for (size_t r = 0; r < kMergedRows; ++r)
      g.Figure(3.0 + static_cast<double>(r), 4.0 + static_cast<double>(r), x, x + 2, h.Rebar[c][r]);
    g.Cell(19, 20, x, x + 2, 22, 0, kStars11);
    g.Figure(20, 21, x, x + 2, h.Net[c]);
    g.Cell(21, 22, x, x + 1.6, 22, 0, kStars11);
    g.Cell(21, 22, x + 1, x + 2, 22, 0, "％");
    g.Figure(22, 23, x, x + 2, h.WithLoss[c]);
    g.Figure(23, 24, x, x + 2, h.Counted[c]);
  }
  for (size_t r = 0; r < kMergedRows; ++r) {
    const double y = 3.0 + static_cast<double>(r);
    // Row names and kilogram totals come from the sheet rather than the half, so both halves show
    // the same Kg計 column.
    g.Caption(y, y + 1, 0, 2, r < kMergedParts ? s.RowNames[r] : "鉄筋総計");
    g.Figure(y, y + 1, 22, 24, s.Kg[r]);
    g.Figure(y, y + 1, 24, 25, s.KgShare[r]);
  }
  const std::array<const char*, 5> chain = {"単位重量(Kg)", "Net重量", "ロス率", "ロス込み", "計上重量(t)"};
  for (size_t i = 0; i < 5; ++i)
    g.Caption(19.0 + static_cast<double>(i), 20.0 + static_cast<double>(i), 0, 2, chain[i]);
  // Chain sums under Kg計; the unit weight and loss rate cells there are crossed out by the rules.
  g.Figure(20, 21, 22, 24, s.NetSum);
  g.Figure(22, 23, 22, 24, s.WithLossSum);
  g.Figure(23, 24, 22, 24, s.CountedSum);

  // Welds by kind.
  g.Cell(25, 26, 0, 10, 12, 0, "圧接総計");
  g.Caption(26, 27, 0, 22, "");
  g.Caption(26, 27, 22, 25, "圧接総計");
  g.Caption(27, 28, 0, 2, "名称");
  g.Caption(27, 28, 22, 24, "小計");
  g.Caption(27, 28, 24, 25, "％");
  // Twenty weld kinds at one column each, covering columns 2 to 22.
  for (size_t c = 0; c < 20; ++c) {
    const double x = 2 + static_cast<double>(c);
    g.Caption(27, 28, x, x + 1, h.WeldNames[c]);
    for (size_t r = 0; r < kMergedRows; ++r)
      g.Figure(28.0 + static_cast<double>(r), 29.0 + static_cast<double>(r), x, x + 1, h.Welds[c][r]);
  }
  for (size_t r = 0; r < kMergedRows; ++r) {
    const double y = 28.0 + static_cast<double>(r);
    g.Caption(y, y + 1, 0, 2, r < kMergedParts ? s.RowNames[r] : "径別計");
    g.Figure(y, y + 1, 22, 24, s.WeldSum[r]);
    g.Figure(y, y + 1, 24, 25, s.WeldShare[r]);
  }

  const int thin = p.Thin(), thick = p.Thick();
  g.Box(1, 19, 0, 25, thick);
  g.V(2, 1, 24, thick);
  g.V(22, 1, 24, thick);
  for (int c = 4; c <= 20; c += 2) g.V(c, 1, 24, thin);
  g.V(24, 2, 19, thin, PenStyle::Dot);
  g.H(2, 0, 25, thin);
  g.H(3, 0, 25, thick);
  g.H(18, 0, 25, thick);
  for (int r = 4; r <= 17; ++r) g.H(r, 0, 25, thin);
  g.Box(19, 24, 0, 24, thick);
  for (int r = 20; r <= 23; ++r) g.H(r, 0, 24, thick);
  g.Cross(19, 20, 22, 24);
  g.Cross(21, 22, 22, 24);

  g.Box(26, 44, 0, 25, thick);
  g.V(2, 26, 44, thick);
  g.V(22, 26, 44, thick);
  for (int c = 3; c <= 21; ++c) g.V(c, 26, 44, thin);
  g.V(24, 27, 44, thin, PenStyle::Dot);
  g.H(27, 0, 25, thin);
  g.H(28, 0, 25, thick);
  g.H(43, 0, 25, thick);
  for (int r = 29; r <= 42; ++r) g.H(r, 0, 25, thin);
}

// Page 1 is always the project list. next starts a new canvas page before each later sheet and
// returns its number, so a sheet whose data is Empty takes no page and leaves no gap in the
// numbering.
int DrawAllPrintDbDocument(PageCanvas& canvas, const PrtOptions& options, const AllPrintNamePage& names,
                           const AllPrintDataPage& data, const std::array<std::string, 4>& misc) {
  int page = 1;
  DrawProjectListSheet(canvas, Merged(options, 1), FillProjectListBlock(names), page);
  auto next = [&] {
    canvas.NewPage();
    return ++page;
  };
  const MergedGrandTotalSheet total = MakeMergedGrandTotalSheet(data, misc);
  // The grand-total and earthwork sheets are forced to mode 1; the rebar sheets get the caller's
  // options because DrawMergedRebarSheet sets the mode from code.
  if (!total.Empty) DrawMergedGrandTotalSheet(canvas, Merged(options, 1), total, next());
  const MergedEarthworkSheet earth = MakeMergedEarthworkSheet(data, misc);
  if (!earth.Empty) DrawMergedEarthworkSheet(canvas, Merged(options, 1), earth, next());
  const MergedRebarSheet rebar = MakeMergedRebarSheet(data, misc);
  // Codes 11 and 12 pick halves 0 and 1; each is drawn only if that half is not empty.
  if (!rebar.Empty[0]) DrawMergedRebarSheet(canvas, options, rebar, 11, next());
  if (!rebar.Empty[1]) DrawMergedRebarSheet(canvas, options, rebar, 12, next());
  // The number of the last page drawn, which is also the page count.
  return page;
}

}  // namespace vorb
