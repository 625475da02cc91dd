/*
 * Lays out the print menu's sheets on a PrtPage: the level-1 calculation sheet, the level-2 and
 * level-3 quantity, rebar and weld, and earthwork sheets, the grand total sheet, the rebar-kind
 * half sheets and the totals earthwork sheet. Each drawer divides the logical page into a grid
 * unit U × V and maps grid positions through PrtScale. It then draws the header, the title, the
 * text cells and finally the rules, so lines lie over the grey fills. Every figure arrives as a
 * ready text that the drawers only place. At level 2 the columns shift right by two to make room
 * for No and the places count.
 */
#include "reports/draw/PrintSheetDraw.h"

namespace vorb {

namespace {

// The name columns of the level-2 and level-3 sheets, drawn through the
// sheet's cell(first column, end column, row, align, fill, text): level 2
// has No, 名称 and ヵ所数 in columns 0-4, level 3 名称 in columns 0-2.
template <class Cell>
void NameCaptions(Cell& cell, bool l2, int r) {
  if (l2) {
    cell(0, 1, r, 22, 1, "No");
    cell(1, 3, r, 22, 1, "名称");
    cell(3, 4, r, 22, 1, "ヵ所数");
  } else {
    cell(0, 2, r, 22, 1, "名称");
  }
}

// Same column split as NameCaptions, filled with the row's No, name and places; only the places
// cell is left unfilled.
template <class Cell, class Sheet>
void RowNames(Cell& cell, bool l2, const Sheet& s, size_t i, int r) {
  if (l2) {
    cell(0, 1, r, 22, 1, s.No[i]);
    cell(1, 3, r, 22, 1, s.Name[i]);
    cell(3, 4, r, 22, 0, s.Places[i]);
  } else {
    cell(0, 2, r, 22, 1, s.Name[i]);
  }
}

// A totals row's caption over the name columns, with level 2's places.
template <class Cell>
void TotalsCaption(Cell& cell, bool l2, int r, const std::string& label, const std::string& places) {
  // The label covers every name column, No included at level 2, and level 2 adds the places of the
  // totals row.
  cell(0, l2 ? 3 : 2, r, 22, 1, label);
  if (l2) cell(3, 4, r, 22, 0, places);
}

}  // namespace

// Portrait sheet on a grid of 16 columns of 1033 units and rows of 215 units. Each calculation
// line takes one row from row 2, laid out by its RowClass and ruled by its RuleClass.
void DrawLevel1Sheet(PageCanvas& canvas, const PrtOptions& options, const Level1Sheet& s, int pageNumber) {
  PrtPage p(canvas, true, options);
  auto x = [](double k) { return PrtScale(1033, k); };
  auto y = [](double r) { return PrtScale(215, r); };
  // A dated header holds the date and time and gets columns 7 to 16; an undated one holds only the
  // page text, in columns 14 to 16.
  if (options.Dated)
    p.Header(x(7), x(16), y(0), y(1), pageNumber);
  else
    p.Header(x(14), x(16), y(0), y(1), pageNumber);
  // Code 12 places the title at the left, vertically centred.
  p.CellText(x(0), y(0), x(12), y(1), 12, 0, s.Title);
  p.CellText(x(0), y(1), x(12), y(2), 22, 1, QString());
  p.CellText(x(5), y(1), x(10), y(2), 22, 1, QStringLiteral("計算式"));
  p.CellText(x(10), y(1), x(12), y(2), 22, 1, QStringLiteral("結果"));
  p.CellText(x(12), y(1), x(14), y(2), 22, 1, QString());
  p.CellText(x(14), y(1), x(16), y(2), 22, 1, QStringLiteral("備考（圧接等）"));
  for (size_t i = 0; i < static_cast<size_t>(Level1Page::kRows); ++i) {
    const auto y1 = y(static_cast<double>(i) + 2), y2 = y(static_cast<double>(i) + 3);
    // Class 1 spreads the formula over columns 5 to 16 with no value, result or remark. Classes 2
    // and 3 split the name and fill the formula, value, result and remark cells. Any other class
    // leaves the row blank.
    switch (s.RowClass[i]) {
      case 1:
        p.CellText(x(0), y1, x(5), y2, 12, 0, s.Name1[i]);
        p.CellText(x(5), y1, x(16), y2, 12, 0, s.Formula[i]);
        break;
      case 2:
      case 3:
        // Class 2 draws the second name inside the span of the first; class 3 gives three name
        // cells side by side at 0-2, 2-4 and 4-5.
        if (s.RowClass[i] == 2) {
          p.CellText(x(0), y1, x(5), y2, 12, 0, s.Name1[i]);
          p.CellText(x(2), y1, x(4), y2, 12, 0, s.Name2[i]);
        } else {
          p.CellText(x(0), y1, x(2), y2, 12, 0, s.Name1[i]);
          p.CellText(x(2), y1, x(4), y2, 12, 0, s.Name2[i]);
          p.CellText(x(4), y1, x(5), y2, 12, 0, s.Name3[i]);
        }
        p.CellText(x(5), y1, x(10), y2, 12, 0, s.Formula[i]);
        p.CellText(x(10), y1, x(12), y2, 12, 0, s.FormulaValue[i]);
        p.CellText(x(12), y1, x(14), y2, 12, 0, s.Result[i]);
        p.CellText(x(14), y1, x(16), y2, 12, 0, s.Remark[i]);
        break;
      default:
        break;
    }
  }
  // Rules come after all the texts, so the grey heading fills do not cover them.
  p.Box(x(0), y(1), x(16), y(62), p.Thick());
  for (size_t i = 0; i < static_cast<size_t>(Level1Page::kRows); ++i) {
    const auto yi = y(static_cast<double>(i) + 2);
    // Sets the rule at the top of each line: class 1 thick, 0 and 2 thin, 3 dotted, any other
    // none.
    switch (s.RuleClass[i]) {
      case 1: p.Line(x(0), yi, x(16), yi, p.Thick()); break;
      case 0:
      case 2: p.Line(x(0), yi, x(16), yi, p.Thin()); break;
      case 3: p.Line(x(0), yi, x(16), yi, p.Thin(), PenStyle::Dot); break;
      default: break;
    }
  }
  for (int k : {5, 10, 12, 14}) p.Line(x(k), y(1), x(k), y(2), p.Thin());
  // Column rules run only through class 2 and 3 rows, so class 1 formulas read across them. Class
  // 3 also gets a rule at column 4 between its second and third names.
  for (size_t i = 0; i < static_cast<size_t>(Level1Page::kRows); ++i) {
    const auto y1 = y(static_cast<double>(i) + 2), y2 = y(static_cast<double>(i) + 3);
    if (s.RowClass[i] == 3) p.Line(x(4), y1, x(4), y2, p.Thin());
    if (s.RowClass[i] == 2 || s.RowClass[i] == 3)
      for (int k : {5, 10, 12, 14}) p.Line(x(k), y1, x(k), y2, p.Thin());
  }
}

// Landscape quantity sheet of level 2 or 3: an upper table of concrete and formwork and a lower
// table of rebar and welds. Each table has N body rows plus a totals row, read from s by row
// index, with index N as the totals.
void DrawQuantitySheet(PageCanvas& canvas, const PrtOptions& options, const QuantitySheet& s, int pageNumber) {
  PrtPage p(canvas, false, options);
  const bool l2 = s.Level == 2;
  const int c0 = l2 ? 2 : 0;  // level 2 keeps No, 名称 and ヵ所数 in columns 0-4
  const int N = s.Rows;
  // Level 2 uses a 42 × 48 grid and level 3 a 40 × 42 grid; for example, level-2 columns are 442
  // units wide.
  const int U = l2 ? 18600 / 42 : 18600 / 40, V = l2 ? 13800 / 48 : 13800 / 42;
  auto x = [&](int k) { return PrtScale(U, k); };
  auto y = [&](int r) { return PrtScale(V, r); };
  // A cell spans columns a to b in row r and is one row high.
  auto cell = [&](int a, int b, int r, int align, int fill, const std::string& t) {
    p.CellText(x(a), y(r), x(b), y(r + 1), align, fill, t);
  };
  // The right edge of both tables lies at column 40 at level 2 and column 38 at level 3.
  const int right = 38 + c0;
  if (options.Dated)
    p.Header(x(27 + 2 * c0), x(right), y(0), y(1), pageNumber);
  else
    p.Header(x(right - 2), x(right), y(0), y(1), pageNumber);
  cell(0, 27 + 2 * c0, 0, 12, 0, s.Title);

  // Upper table: concrete and formwork by kind with their sums and shares.
  const size_t totals = static_cast<size_t>(N);
  cell(0, 2 + c0, 1, 22, 1, "");
  // Five concrete kinds take three columns each from c0 + 2, with their sum at c0 + 17 to c0 + 20.
  // Five formwork kinds take c0 + 20 to c0 + 35, with their sum at c0 + 35 to c0 + 38. At level 3,
  // for example, the first concrete kind spans columns 2 to 5.
  for (int k = 1; k <= 5; ++k) {
    cell(c0 + 3 * k - 1, c0 + 3 * k + 2, 1, 22, 1, s.ConcNames[static_cast<size_t>(k - 1)]);
    cell(c0 + 3 * k + 17, c0 + 3 * k + 20, 1, 22, 1, s.FormNames[static_cast<size_t>(k - 1)]);
  }
  cell(c0 + 17, c0 + 20, 1, 22, 1, "部材別計");
  cell(c0 + 35, c0 + 38, 1, 22, 1, "部材別計");
  // Rows whose No is "*" keep their grey name cells empty and show no places.
  auto rowNames = [&](size_t i, int r) {
    if (l2) {
      const bool marked = s.No[i] == "*";
      cell(0, 1, r, 22, 1, marked ? "" : s.No[i]);
      cell(1, 3, r, 22, 1, marked ? "" : s.Name[i]);
      if (!marked) cell(3, 4, r, 22, 0, s.Places[i]);
    } else {
      cell(0, 2, r, 22, 1, s.Name[i]);
    }
  };
  NameCaptions(cell, l2, 2);
  // Twelve groups, each with a two-column subtotal and a one-column share, in heading order: five
  // concrete kinds, their sum, five formwork kinds, their sum.
  for (int g = 1; g <= 12; ++g) {
    cell(c0 + 3 * g - 1, c0 + 3 * g + 1, 2, 22, 1, "小計");
    cell(c0 + 3 * g + 1, c0 + 3 * g + 2, 2, 22, 1, "％");
  }
  for (size_t i = 0; i <= totals; ++i) {
    // Body rows start at row 3; index N is the totals row, drawn at N + 3.
    const int r = i < totals ? static_cast<int>(i) + 3 : N + 3;
    if (i < totals) {
      rowNames(i, r);
    } else {
      TotalsCaption(cell, l2, r, "部位別総計", s.Places[i]);
    }
    for (int g = 1; g <= 12; ++g) {
      const auto G = static_cast<size_t>(g - 1);
      cell(c0 + 3 * g - 1, c0 + 3 * g + 1, r, 32, 0, s.Figure[G][i]);
      cell(c0 + 3 * g + 1, c0 + 3 * g + 2, r, 32, 0, s.Percent[G][i]);
    }
  }
  // The frame runs from row 1 to the totals row, with thick rules under the headings and above the
  // totals.
  p.Box(x(0), y(1), x(right), y(N + 4), p.Thick());
  p.Line(x(0), y(2), x(right), y(2), p.Thin());
  p.Line(x(0), y(3), x(right), y(3), p.Thick());
  for (int r = 4; r <= N + 2; ++r) p.Line(x(0), y(r), x(right), y(r), p.Thin());
  p.Line(x(0), y(N + 3), x(right), y(N + 3), p.Thick());
  if (l2) {
    p.Line(x(1), y(1), x(1), y(N + 3), p.Thick());
    p.Line(x(3), y(1), x(3), y(N + 4), p.Thick());
  }
  for (int g = 1; g <= 12; ++g) {
    // Thick rules at the left of groups 1, 6, 7 and 12 set off the concrete and formwork blocks
    // and their sums; each share column gets a dotted rule.
    const bool thick = g == 1 || g == 6 || g == 7 || g == 12;
    p.Line(x(c0 + 3 * g - 1), y(1), x(c0 + 3 * g - 1), y(N + 4), thick ? p.Thick() : p.Thin());
    p.Line(x(c0 + 3 * g + 1), y(2), x(c0 + 3 * g + 1), y(N + 4), p.Thin(), PenStyle::Dot);
  }

  // Lower table: rebar by kind with the weight, welds by kind with the sum.
  const bool kg = s.Unit == "1";
  // The lower table starts at N + 5, leaving row N + 4 empty between the tables.
  const int top = N + 5;
  cell(0, 2 + c0, top, 22, 1, "");
  cell(2 + c0, 27 + c0, top, 22, 1, kg ? "鉄    筋    総    計  （Ｋｇ）" : "鉄    筋    総    計  （ｍ）");
  cell(27 + c0, right, top, 22, 1, "圧    接    総    計");
  NameCaptions(cell, l2, top + 1);
  // Eleven rebar kinds take two columns each from c0 + 2, then the weight at c0 + 24 to 26 and its
  // share at 26 to 27. Eight one-column weld kinds follow from c0 + 27, with their sum at 35 to 37
  // and its share at 37 to 38.
  for (int c = 1; c <= 11; ++c) cell(c0 + 2 * c, c0 + 2 * c + 2, top + 1, 22, 1, s.RebarNames[static_cast<size_t>(c - 1)]);
  cell(c0 + 24, c0 + 26, top + 1, 22, 1, "Kg計");
  cell(c0 + 26, c0 + 27, top + 1, 22, 1, "％");
  for (int w = 1; w <= 8; ++w) cell(c0 + w + 26, c0 + w + 27, top + 1, 22, 1, s.WeldNames[static_cast<size_t>(w - 1)]);
  cell(c0 + 35, c0 + 37, top + 1, 22, 1, "圧接計");
  cell(c0 + 37, c0 + 38, top + 1, 22, 1, "％");
  for (size_t i = 0; i <= totals; ++i) {
    // Body rows start at top + 2, so the totals row lands at 2N + 7, that is top + 2 + N.
    const int r = i < totals ? static_cast<int>(i) + top + 2 : 2 * N + 7;
    if (i < totals) {
      rowNames(i, r);
      // Weight and share are printed for body rows only; the totals row's cells are crossed out
      // below.
      cell(c0 + 24, c0 + 26, r, 32, 0, s.Weight[i]);
      cell(c0 + 26, c0 + 27, r, 32, 0, s.WeightPercent[i]);
    } else {
      TotalsCaption(cell, l2, r, kg ? "鉄筋別総計(Kg)" : "鉄筋別総計(m)", s.Places[i]);
    }
    for (int c = 1; c <= 11; ++c) cell(c0 + 2 * c, c0 + 2 * c + 2, r, 32, 0, s.Rebar[static_cast<size_t>(c - 1)][i]);
    for (int w = 1; w <= 8; ++w) cell(c0 + w + 26, c0 + w + 27, r, 32, 0, s.Weld[static_cast<size_t>(w - 1)][i]);
    cell(c0 + 35, c0 + 37, r, 32, 0, s.WeldSum[i]);
    cell(c0 + 37, c0 + 38, r, 32, 0, s.WeldPercent[i]);
  }
  // The row under the totals gives the weight of each kind and the total weight, in its own box
  // that stops before the weld columns.
  const int wr = 2 * N + 8;
  cell(0, l2 ? 3 : 2, wr, 22, 1, "Kg総計");
  for (int c = 1; c <= 11; ++c) cell(c0 + 2 * c, c0 + 2 * c + 2, wr, 32, 0, s.WeightByKind[static_cast<size_t>(c - 1)]);
  cell(c0 + 24, c0 + 26, wr, 32, 0, s.Weight[totals]);
  cell(c0 + 26, c0 + 27, wr, 32, 0, s.WeightPercent[totals]);
  cell(0, 20, wr + 1, 12, 0, "（注）上記の計は" + s.Subtitle + "の総合計です。");

  p.Box(x(0), y(top), x(right), y(2 * N + 8), p.Thick());
  p.Box(x(0), y(2 * N + 8), x(27 + c0), y(2 * N + 9), p.Thick());
  p.Line(x(0), y(top + 1), x(right), y(top + 1), p.Thick());
  p.Line(x(0), y(top + 2), x(right), y(top + 2), p.Thick());
  for (int r = top + 3; r <= 2 * N + 6; ++r) p.Line(x(0), y(r), x(right), y(r), p.Thin());
  p.Line(x(0), y(2 * N + 7), x(right), y(2 * N + 7), p.Thick());
  if (l2) {
    p.Line(x(1), y(top), x(1), y(2 * N + 7), p.Thick());
    p.Line(x(3), y(top), x(3), y(2 * N + 9), p.Thick());
  }
  p.Line(x(2 + c0), y(top), x(2 + c0), y(2 * N + 9), p.Thick());
  for (int k = 4; k <= 22; k += 2) p.Line(x(k + c0), y(top + 1), x(k + c0), y(2 * N + 9), p.Thin());
  p.Line(x(24 + c0), y(top + 1), x(24 + c0), y(2 * N + 9), p.Thick());
  p.Line(x(26 + c0), y(top + 1), x(26 + c0), y(2 * N + 9), p.Thin(), PenStyle::Dot);
  p.Line(x(27 + c0), y(top), x(27 + c0), y(2 * N + 9), p.Thick());
  for (int k = 28; k <= 34; ++k) p.Line(x(k + c0), y(top + 1), x(k + c0), y(2 * N + 8), p.Thin());
  p.Line(x(35 + c0), y(top + 1), x(35 + c0), y(2 * N + 8), p.Thick());
  p.Line(x(37 + c0), y(top + 1), x(37 + c0), y(2 * N + 8), p.Thin(), PenStyle::Dot);
  // Draws a cross over the totals row's empty weight and share cells.
  p.Line(x(24 + c0), y(2 * N + 7), x(27 + c0), y(2 * N + 8), p.Thin());
  p.Line(x(24 + c0), y(2 * N + 8), x(27 + c0), y(2 * N + 7), p.Thin());
}

}  // namespace vorb

namespace vorb {

void DrawGrandTotalSheet(PageCanvas& canvas, const PrtOptions& options, const GrandTotalSheet& s, int pageNumber) {
  // When printing, thick rules on this sheet are 25 units wide.
  PrtPage p(canvas, false, options, 25);
  const bool floors = s.RowsAreFloors;
  // Uses a 42-column grid with 31 rows when the rows are floors, and 38 rows otherwise, which adds
  // the earthwork table.
  const int U = 18600 / 42, V = floors ? 13800 / 31 : 13800 / 38;
  auto x = [&](double k) { return PrtScale(U, k); };
  auto y = [&](double r) { return PrtScale(V, r); };
  auto cell = [&](double a, double b, double r, int align, int fill, const std::string& t) {
    p.CellText(x(a), y(r), x(b), y(r + 1), align, fill, t);
  };
  // grey is a filled caption, centred unless a code is given; fig is a figure aligned right and
  // middle; unit is unfilled centred text.
  auto grey = [&](double a, double b, double r, const std::string& t, int align = 22) { cell(a, b, r, align, 1, t); };
  auto fig = [&](double a, double b, double r, const std::string& t) { cell(a, b, r, 32, 0, t); };
  auto unit = [&](double a, double b, double r, const std::string& t) { cell(a, b, r, 22, 0, t); };
  auto hline = [&](double r, double a, double b, int w, PenStyle st = PenStyle::Solid) { p.Line(x(a), y(r), x(b), y(r), w, st); };
  auto vline = [&](double c, double r1, double r2, int w, PenStyle st = PenStyle::Solid) { p.Line(x(c), y(r1), x(c), y(r2), w, st); };
  auto cross = [&](double a, double b, double r) {
    p.Line(x(a), y(r), x(b), y(r + 1), p.Thin());
    p.Line(x(a), y(r + 1), x(b), y(r), p.Thin());
  };

  cell(0, 32, 0, 12, 0, s.Title);
  if (options.Dated)
    p.Header(x(32), x(39), y(0), y(1), pageNumber);
  else
    p.Header(x(37), x(39), y(0), y(1), pageNumber);

  // Main table captions.
  const bool kg = s.Unit == "1";
  grey(0, 2, 1, "  ");
  grey(2, 5, 1, "ｺﾝｸﾘｰﾄ総計");
  grey(5, 8, 1, "型枠総計");
  // Rebar spans columns 8 to 29: nine two-column kinds, the weight at 26-28 and its share at
  // 28-29. Welds take four single columns at 29-33.
  grey(8, 29, 1, kg ? "鉄  筋  総  計　（Ｋｇ）" : "鉄  筋  総  計　（ｍ）");
  grey(29, 33, 1, "圧接総計");
  // Columns 33 to 39 hold ratios per concrete. 型枠 and 鉄筋 sit at the left of row 1 and ｺﾝｸﾘｰﾄ at
  // the right of row 2, split by the diagonals drawn at the end.
  grey(33, 36, 1, "型枠  ", 12);
  grey(36, 39, 1, "鉄筋  ", 12);
  grey(0, 2, 2, "名称");
  grey(2, 4, 2, "小計");
  grey(4, 5, 2, "％");
  grey(5, 7, 2, "小計");
  grey(7, 8, 2, "％");
  for (int k = 0; k < 9; ++k) grey(8 + 2 * k, 10 + 2 * k, 2, s.RebarNames[static_cast<size_t>(k)]);
  grey(26, 28, 2, "Kg計");
  grey(28, 29, 2, "％");
  for (int k = 0; k < 4; ++k) grey(29 + k, 30 + k, 2, s.WeldNames[static_cast<size_t>(k)]);
  const std::string perConc = floors ? "   ｺﾝｸﾘｰﾄ" : " ｺﾝｸﾘｰﾄ";
  grey(33, 36, 2, perConc, 32);
  grey(36, 39, 2, perConc, 32);

  // Rows 1-15 and the type total.
  for (size_t r = 0; r <= 15; ++r) {
    const double row = 3 + static_cast<double>(r);
    const auto& m = s.Main[r];
    grey(0, 2, row, r < 15 ? s.RowNames[r] : "タイプ別計");
    fig(2, 4, row, m.C);
    fig(4, 5, row, m.CShare);
    fig(5, 7, row, m.F);
    fig(7, 8, row, m.FShare);
    for (int k = 0; k < 9; ++k) fig(8 + 2 * k, 10 + 2 * k, row, m.Rebar[static_cast<size_t>(k)]);
    fig(26, 28, row, m.W);
    fig(28, 29, row, m.WShare);
    for (int k = 0; k < 4; ++k) fig(29 + k, 30 + k, row, m.Weld[static_cast<size_t>(k)]);
    fig(33, 35, row, m.FPerC);
    fig(35, 36, row, "m2/m3");
    fig(36, 38, row, m.WPerC);
    fig(38, 39, row, "Kg/m3");
  }

  // Type-total block.
  const std::array<const char*, 4> left = {"ｺﾝｸﾘｰﾄ総量", "型枠総量", "鉄筋総重量", "圧接個所計"};
  const std::array<const char*, 4> leftUnit = {"m3", "m2", "t", "ヵ所"};
  const std::array<const std::string*, 4> leftFig = {&s.TotalC, &s.TotalF, &s.TotalT, &s.TotalS};
  // The four totals fill rows 19 to 22, with their units in column 4.
  for (size_t i = 0; i < 4; ++i) {
    grey(0, 2, 19 + static_cast<double>(i), left[i]);
    fig(2, 4, 19 + static_cast<double>(i), *leftFig[i]);
    unit(4, 5, 19 + static_cast<double>(i), leftUnit[i]);
  }
  const std::array<const char*, 5> chain = {"単位重量(Kg)", "Net重量", "ロス率", "ロス込み", "計上重量(t)"};
  for (size_t i = 0; i < 5; ++i) grey(5, 8, 19 + static_cast<double>(i), chain[i]);
  // Kinds 0 to 7 fill the weight chain under their own columns. The loss rate is centred in c +
  // 0.5 to c + 1.5, with its % mark in the last fifth of the two columns.
  for (int k = 0; k < 8; ++k) {
    const auto K = static_cast<size_t>(k);
    const double c = 8 + 2 * k;
    fig(c, c + 2, 19, s.UnitWeight[K]);
    fig(c, c + 2, 20, s.Net[K]);
    fig(c + 0.5, c + 1.5, 21, s.LossRate[K]);
    fig(c + 1.6, c + 2, 21, "％");
    fig(c, c + 2, 22, s.WithLoss[K]);
    fig(c, c + 2, 23, s.Counted[K]);
  }
  // Kinds 8 and 9 sit under columns 24 to 28 with no unit weight or loss rate, and those cells are
  // crossed out.
  for (int i = 0; i < 2; ++i) {
    const double c = 24 + 2 * i;
    const auto K = static_cast<size_t>(8 + i);
    fig(c, c + 2, 20, s.Net[K]);
    fig(c, c + 2, 22, s.WithLoss[K]);
    fig(c, c + 2, 23, s.Counted[K]);
    cross(c, c + 2, 19);
    cross(c, c + 2, 21);
  }

  // Building data and ratios.
  const double bx = floors ? 28 : 34, by = floors ? 26 : 20;
  grey(bx, bx + 5, by, "  建築基礎データ  ");
  const std::array<const char*, 3> building = {"建築面積", "延床面積", "施工面積"};
  for (size_t i = 0; i < 3; ++i) {
    const double r = by + 1 + static_cast<double>(i);
    grey(bx, bx + 2, r, building[i]);
    fig(bx + 2, bx + 4, r, s.Building[i]);
    unit(bx + 4, bx + 5, r, "m2");
  }
  const double ry = floors ? 20 : 25;
  grey(34, 39, ry, "躯 体 比 率");
  const std::array<const char*, 9> captions = {"ｺﾝｸﾘｰﾄ比率", "ｺﾝｸﾘｰﾄ比率", "型枠比率", "型枠比率", "型枠比率",
                                               "鉄筋比率",   "鉄筋比率",   "鉄筋比率", "圧接比率"};
  const std::array<const char*, 9> units = {"m3/延", "m3/施", "m2/延", "m2/施", "m2/m3", "t/延", "t/施", "t/m3", "ヵ所/t"};
  for (size_t i = 0; i < 9; ++i) {
    const double r = ry + 1 + static_cast<double>(i);
    grey(34, 36, r, captions[i]);
    fig(36, 38, r, s.Ratios[i]);
    unit(38, 39, r, units[i]);
  }

  // Earthwork by part group, in part order only.
  if (!floors) {
    const std::array<const char*, 10> kinds = {"捨コン", "捨ｺﾝ型枠長", "地業", "ラップル", "ﾗｯﾌﾟﾙ型枠",
                                               "根伐",   "盛土",       "鋤取", "埋戻",     "残土"};
    const std::array<const char*, 8> groups = {"基礎", "基礎柱", "耐圧版", "梁", "床", "壁", "その他", "土工事別計"};
    grey(0, 2, 25, "  ");
    grey(0, 2, 26, "名称");
    for (size_t g = 0; g < 8; ++g) grey(0, 2, 27 + static_cast<double>(g), groups[g]);
    grey(0, 2, 35, "比率");
    for (int e = 0; e < 10; ++e) {
      const auto E = static_cast<size_t>(e);
      const double c = 2 + 3 * e;
      grey(c, c + 3, 25, kinds[E]);
      grey(c, c + 2, 26, "小計");
      grey(c + 2, c + 3, 26, "％");
      for (size_t g = 0; g < 8; ++g) {
        fig(c, c + 2, 27 + static_cast<double>(g), s.Earth[E].Figure[g]);
        fig(c + 2, c + 3, 27 + static_cast<double>(g), s.Earth[E].Share[g]);
      }
      fig(c, c + 2, 35, s.Earth[E].Ratio);
      // Kind 1's ratio is given in m, kind 4's in m2 and the rest in m3, each per 建.
      unit(c + 2, c + 3, 35, e == 1 ? " m/建" : e == 4 ? "m2/建" : "m3/建");
    }
  }

  // Rules.
  const int thick = p.Thick(), thin = p.Thin();
  p.Box(x(0), y(1), x(39), y(19), thick);
  hline(2, 0, 33, thick);
  hline(3, 0, 39, thick);
  hline(18, 0, 39, thick);
  for (int r = 4; r <= 17; ++r) hline(r, 0, 39, thin);
  vline(2, 1, 23, thick);
  vline(5, 1, 23, thick);
  vline(8, 1, 24, thick);
  vline(26, 2, 24, thick);
  for (int c : {29, 33, 36}) vline(c, 1, 19, thick);
  for (int c = 10; c <= 24; c += 2) vline(c, 2, 24, thin);
  for (int c : {30, 31, 32}) vline(c, 2, 19, thin);
  vline(4, 2, 23, thin, PenStyle::Dot);
  vline(7, 2, 19, thin, PenStyle::Dot);
  vline(28, 2, 19, thin, PenStyle::Dot);
  vline(35, 3, 19, thin, PenStyle::Dot);
  vline(38, 3, 19, thin, PenStyle::Dot);
  // These diagonals split the two ratio headings across rows 1 and 2.
  p.Line(x(33), y(3), x(36), y(1), thin);
  p.Line(x(36), y(3), x(39), y(1), thin);
  // The weight-chain block covers columns 0 to 28 for rows 19 to 22, and columns 5 to 28 for the
  // counted row 23.
  p.Box(x(0), y(19), x(28), y(23), thick);
  p.Box(x(5), y(23), x(28), y(24), thick);
  for (int r : {20, 21, 22}) hline(r, 0, 28, thick);
  if (!floors) {
    p.Box(x(0), y(25), x(32), y(36), thick);
    for (int r : {26, 27, 34, 35}) hline(r, 0, 32, thick);
    for (int c = 2; c <= 29; c += 3) vline(c, 25, 36, thick);
    for (int r = 28; r <= 33; ++r) hline(r, 0, 32, thin);
    for (int c = 4; c <= 31; c += 3) vline(c, 26, 36, thin, PenStyle::Dot);
  }
  // The building box has a caption row and three figure rows, with dotted rules before the unit
  // column.
  p.Box(x(bx), y(by), x(bx + 5), y(by + 4), thick);
  hline(by + 1, bx, bx + 5, thick);
  vline(bx + 2, by + 1, by + 4, thick);
  hline(by + 2, bx, bx + 5, thin);
  hline(by + 3, bx, bx + 5, thin);
  vline(bx + 4, by + 1, by + 4, thin, PenStyle::Dot);
  p.Box(x(34), y(ry), x(39), y(ry + 10), thick);
  hline(ry + 1, 34, 39, thick);
  vline(36, ry + 1, ry + 10, thick);
  for (int d : {3, 6, 9}) hline(ry + d, 34, 39, thin);
  for (int d : {2, 4, 5, 7, 8}) hline(ry + d, 34, 39, thin, PenStyle::Dot);
  vline(38, ry + 1, ry + 10, thin, PenStyle::Dot);
}

}  // namespace vorb

namespace vorb {

// One of two half sheets of rebar kinds on a 27 × 46 grid. Half 0 shows bars 0-9 and welds 0-19;
// any other value shows bars 10-19 and welds 20-39.
void DrawRebarKindSheet(PageCanvas& canvas, const PrtOptions& options, const RebarKindSheet& s, int half,
                        int pageNumber) {
  PrtPage p(canvas, false, options, 25);
  const int U = 18600 / 27, V = 13800 / 46;
  auto x = [&](double k) { return PrtScale(U, k); };
  auto y = [&](double r) { return PrtScale(V, r); };
  auto cell = [&](double a, double b, double r, int align, int fill, const std::string& t) {
    p.CellText(x(a), y(r), x(b), y(r + 1), align, fill, t);
  };
  auto grey = [&](double a, double b, double r, const std::string& t) { cell(a, b, r, 22, 1, t); };
  auto fig = [&](double a, double b, double r, const std::string& t) { cell(a, b, r, 32, 0, t); };
  auto cross = [&](double a, double b, double r) {
    p.Line(x(a), y(r), x(b), y(r + 1), p.Thin());
    p.Line(x(a), y(r + 1), x(b), y(r), p.Thin());
  };
  const auto h = static_cast<size_t>(half == 0 ? 0 : 1);
  cell(0, 20, 0, 12, 0, s.Title);
  if (options.Dated)
    p.Header(x(20), x(25), y(0), y(1), pageNumber);
  else
    p.Header(x(23), x(25), y(0), y(1), pageNumber);

  // Bar table.
  grey(0, 22, 1, "");
  grey(22, 25, 1, "鉄筋総計");
  grey(0, 2, 2, "名称");
  grey(22, 24, 2, "Kg計");
  grey(24, 25, 2, "％");
  // Captions of the weight chain in rows 19 to 23; entry 0 is unused, so index i lands on row 18 +
  // i.
  const std::array<const char*, 6> chain = {nullptr, "単位重量(Kg)", "Net重量", "ロス率", "ロス込み", "計上重量(t)"};
  for (size_t r = 0; r < 15; ++r) {
    grey(0, 2, 3 + static_cast<double>(r), s.RowNames[r]);
    fig(22, 24, 3 + static_cast<double>(r), s.Weight[r]);
    fig(24, 25, 3 + static_cast<double>(r), s.WeightShare[r]);
  }
  grey(0, 2, 18, s.Unit == "1" ? "鉄筋総計(Kg)" : "鉄筋総計(m)");
  // Weight column: row 18 holds the total, and rows 20, 22 and 23 take Weight[16], [17] and [18]
  // under the net, with-loss and counted captions. Rows 19 and 21 are crossed out.
  fig(22, 24, 18, s.Weight[15]);
  fig(24, 25, 18, s.WeightShare[15]);
  for (size_t i = 1; i < chain.size(); ++i) grey(0, 2, 18 + static_cast<double>(i), chain[i]);
  fig(22, 24, 20, s.Weight[16]);
  fig(22, 24, 22, s.Weight[17]);
  fig(22, 24, 23, s.Weight[18]);
  // Each bar column reads entries 0-14 for the rows, 15 for the total, 16 for unit weight, 17 for
  // net, 18 for the loss rate followed by %, 19 for with-loss and 20 for counted.
  for (size_t c = 0; c < 10; ++c) {
    const auto& col = s.Bars[10 * h + c];
    const double a = 2 + 2 * static_cast<double>(c);
    grey(a, a + 2, 2, s.BarNames[10 * h + c]);
    for (size_t r = 0; r < 15; ++r) fig(a, a + 2, 3 + static_cast<double>(r), col[r]);
    fig(a, a + 2, 18, col[15]);
    fig(a, a + 2, 19, col[16]);
    fig(a, a + 2, 20, col[17]);
    fig(a, a + 1.6, 21, col[18]);
    fig(a + 1, a + 2, 21, "％");
    fig(a, a + 2, 22, col[19]);
    fig(a, a + 2, 23, col[20]);
  }

  // Weld table.
  cell(0, 10, 25, 12, 0, "圧接総計");
  grey(0, 22, 26, "");
  grey(22, 25, 26, "圧接総計");
  grey(0, 2, 27, "名称");
  grey(22, 24, 27, "小計");
  grey(24, 25, 27, "％");
  for (size_t r = 0; r < 16; ++r) {
    const double row = 28 + static_cast<double>(r);
    grey(0, 2, row, r < 15 ? s.RowNames[r] : "径別計");
    for (size_t c = 0; c < 20; ++c) fig(2 + static_cast<double>(c), 3 + static_cast<double>(c), row, s.Welds[20 * h + c][r]);
    fig(22, 24, row, s.WeldSum[r]);
    fig(24, 25, row, s.WeldShare[r]);
  }
  for (size_t c = 0; c < 20; ++c) grey(2 + static_cast<double>(c), 3 + static_cast<double>(c), 27, s.WeldNames[20 * h + c]);

  // Rules.
  const int thick = p.Thick(), thin = p.Thin();
  auto hline = [&](double r, double a, double b, int w) { p.Line(x(a), y(r), x(b), y(r), w); };
  auto vline = [&](double c, double r1, double r2, int w, PenStyle st = PenStyle::Solid) {
    p.Line(x(c), y(r1), x(c), y(r2), w, st);
  };
  // The bar frame covers rows 1 to 19, and the chain box rows 19 to 24, ending at column 24 past
  // the crossed cells.
  p.Box(x(0), y(1), x(25), y(19), thick);
  p.Box(x(0), y(19), x(24), y(24), thick);
  hline(3, 0, 25, thick);
  hline(18, 0, 25, thick);
  for (int r = 20; r <= 23; ++r) hline(r, 0, 24, thick);
  vline(2, 1, 24, thick);
  vline(22, 1, 24, thick);
  hline(2, 0, 25, thin);
  for (int r = 4; r <= 17; ++r) hline(r, 0, 25, thin);
  for (int c = 4; c <= 20; c += 2) vline(c, 1, 24, thin);
  vline(24, 2, 19, thin, PenStyle::Dot);
  cross(22, 24, 19);
  cross(22, 24, 21);
  p.Box(x(0), y(26), x(25), y(44), thick);
  hline(28, 0, 25, thick);
  hline(43, 0, 25, thick);
  vline(2, 26, 44, thick);
  vline(22, 26, 44, thick);
  hline(27, 0, 25, thin);
  for (int r = 29; r <= 42; ++r) hline(r, 0, 25, thin);
  for (int c = 3; c <= 21; ++c) vline(c, 26, 44, thin);
  vline(24, 27, 44, thin, PenStyle::Dot);
}

}  // namespace vorb

namespace vorb {

// Rebar and weld sheet of level 2 or 3 without concrete and formwork. Ten rebar kinds with weight
// and share come first, then the weld table, each over N body rows and a totals row.
void DrawOtherSheet(PageCanvas& canvas, const PrtOptions& options, const OtherSheet& s, int pageNumber) {
  PrtPage p(canvas, false, options);
  const bool l2 = s.Level == 2;
  const int c0 = l2 ? 2 : 0;
  const int N = s.Rows;
  // Uses a 42 × 48 grid at level 2 and a 40 × 41 grid at level 3.
  const int U = l2 ? 18600 / 42 : 18600 / 40, V = l2 ? 13800 / 48 : 13800 / 41;
  auto x = [&](int k) { return PrtScale(U, k); };
  auto y = [&](int r) { return PrtScale(V, r); };
  auto cell = [&](int a, int b, int r, int align, int fill, const std::string& t) {
    p.CellText(x(a), y(r), x(b), y(r + 1), align, fill, t);
  };
  const int right = 38 + c0;
  if (options.Dated)
    p.Header(x(27 + 2 * c0), x(right), y(0), y(1), pageNumber);
  else
    p.Header(x(right - 2), x(right), y(0), y(1), pageNumber);
  cell(0, 27 + 2 * c0, 0, 12, 0, s.Title);
  const bool kg = s.Unit == "1";
  const size_t totals = static_cast<size_t>(N);

  // Rebar table.
  cell(0, 2 + c0, 1, 22, 1, "");
  // The rebar table stops at c0 + 25, narrower than the weld table below.
  cell(2 + c0, 25 + c0, 1, 22, 1, kg ? "鉄    筋    総    計  （Ｋｇ）" : "鉄    筋    総    計  （ｍ）");
  NameCaptions(cell, l2, 2);
  for (int c = 1; c <= 10; ++c) cell(c0 + 2 * c, c0 + 2 * c + 2, 2, 22, 1, s.RebarNames[static_cast<size_t>(c - 1)]);
  cell(c0 + 22, c0 + 24, 2, 22, 1, l2 ? "Kg計" : "Kg総計");
  cell(c0 + 24, c0 + 25, 2, 22, 1, "％");
  for (size_t i = 0; i <= totals; ++i) {
    // Body rows start at row 3 and the totals row is at N + 3. Row N + 4 then gives the weight of
    // each kind and the total weight, while the totals row's weight cells are crossed out.
    const int r = static_cast<int>(i) + 3;
    if (i < totals) {
      RowNames(cell, l2, s, i, r);
      cell(c0 + 22, c0 + 24, r, 32, 0, s.Weight[i]);
      cell(c0 + 24, c0 + 25, r, 32, 0, s.WeightPercent[i]);
    } else {
      TotalsCaption(cell, l2, r, kg ? "鉄筋総計(Kg)" : "鉄筋総計(m)", s.Places[totals]);
    }
    for (int c = 1; c <= 10; ++c) cell(c0 + 2 * c, c0 + 2 * c + 2, r, 32, 0, s.Rebar[static_cast<size_t>(c - 1)][i]);
  }
  cell(0, l2 ? 3 : 2, N + 4, 22, 1, l2 ? "Kg総計" : "Kg計");
  for (int c = 1; c <= 10; ++c) cell(c0 + 2 * c, c0 + 2 * c + 2, N + 4, 32, 0, s.WeightByKind[static_cast<size_t>(c - 1)]);
  cell(c0 + 22, c0 + 24, N + 4, 32, 0, s.Weight[totals]);
  cell(c0 + 24, c0 + 25, N + 4, 32, 0, s.WeightPercent[totals]);

  // Weld table.
  const int top = N + 6;
  cell(0, 2 + c0, top, 22, 1, "");
  cell(2 + c0, right, top, 22, 1, "圧    接    総    計");
  NameCaptions(cell, l2, top + 1);
  // kWeldColumns one-column welds start at c0 + 2, and the weld sum sits at c0 + 35 to 37.
  for (int w = 1; w <= OtherSheet::kWeldColumns; ++w)
    cell(c0 + w + 1, c0 + w + 2, top + 1, 22, 1, s.WeldNames[static_cast<size_t>(w - 1)]);
  cell(c0 + 35, c0 + 37, top + 1, 22, 1, "圧接（その他）計");
  cell(c0 + 37, c0 + 38, top + 1, 22, 1, "％");
  for (size_t i = 0; i <= totals; ++i) {
    // The weld totals row lands at 2N + 8, that is top + 2 + N, and the note follows at 2N + 9.
    const int r = i < totals ? static_cast<int>(i) + top + 2 : 2 * N + 8;
    if (i < totals)
      RowNames(cell, l2, s, i, r);
    else
      TotalsCaption(cell, l2, r, "圧接総計", s.Places[totals]);
    for (int w = 1; w <= OtherSheet::kWeldColumns; ++w)
      cell(c0 + w + 1, c0 + w + 2, r, 32, 0, s.Weld[static_cast<size_t>(w - 1)][i]);
    cell(c0 + 35, c0 + 37, r, 32, 0, s.WeldSum[i]);
    cell(c0 + 37, c0 + 38, r, 32, 0, s.WeldPercent[i]);
  }
  cell(0, 20, 2 * N + 9, 12, 0, "（注）上記の計は" + s.Subtitle + "の総合計です。");

  // Rules.
  const int thick = p.Thick(), thin = p.Thin();
  auto hline = [&](int r, int a, int b, int w) { p.Line(x(a), y(r), x(b), y(r), w); };
  auto vline = [&](int c, int r1, int r2, int w, PenStyle st = PenStyle::Solid) { p.Line(x(c), y(r1), x(c), y(r2), w, st); };
  p.Box(x(0), y(1), x(25 + c0), y(N + 5), thick);
  hline(2, 0, 25 + c0, thin);
  hline(3, 0, 25 + c0, thick);
  for (int r = 4; r <= N + 2; ++r) hline(r, 0, 25 + c0, thin);
  hline(N + 3, 0, 25 + c0, thick);
  hline(N + 4, 0, 25 + c0, thick);
  if (l2) {
    vline(1, 1, N + 3, thick);
    vline(3, 1, N + 5, thick);
  }
  vline(2 + c0, 1, N + 5, thick);
  for (int k = 4; k <= 20; k += 2) vline(k + c0, 2, N + 5, thin);
  vline(22 + c0, 2, N + 5, thick);
  vline(24 + c0, 2, N + 5, thin, PenStyle::Dot);
  // Draws a cross over the totals row's empty weight and share cells.
  p.Line(x(22 + c0), y(N + 3), x(25 + c0), y(N + 4), thin);
  p.Line(x(22 + c0), y(N + 4), x(25 + c0), y(N + 3), thin);
  p.Box(x(0), y(top), x(right), y(2 * N + 9), thick);
  hline(top + 1, 0, right, thick);
  hline(top + 2, 0, right, thick);
  for (int r = top + 3; r <= 2 * N + 7; ++r) hline(r, 0, right, thin);
  hline(2 * N + 8, 0, right, thick);
  if (l2) {
    vline(1, top, 2 * N + 8, thick);
    vline(3, top, 2 * N + 9, thick);
  }
  vline(2 + c0, top, 2 * N + 9, thick);
  for (int k = 3; k <= 34; ++k) vline(k + c0, top + 1, 2 * N + 9, thin);
  vline(35 + c0, top + 1, 2 * N + 9, thick);
  vline(37 + c0, top + 1, 2 * N + 9, thin, PenStyle::Dot);
}

}  // namespace vorb

namespace vorb {

// Earthwork sheet of level 2 or 3: ten kinds, each a subtotal and a share, over N rows and a
// totals row. The grid is 36 × 24 at level 2 and 34 × 21 at level 3.
void DrawEarthworkSheet(PageCanvas& canvas, const PrtOptions& options, const EarthworkSheet& s, int pageNumber) {
  PrtPage p(canvas, false, options);
  const bool l2 = s.Level == 2;
  const int c0 = l2 ? 2 : 0;
  const int N = s.Rows;
  const int U = l2 ? 18600 / 36 : 18600 / 34, V = l2 ? 13800 / 24 : 13800 / 21;
  auto x = [&](int k) { return PrtScale(U, k); };
  auto y = [&](int r) { return PrtScale(V, r); };
  auto cell = [&](int a, int b, int r, int align, int fill, const std::string& t) {
    p.CellText(x(a), y(r), x(b), y(r + 1), align, fill, t);
  };
  // The title runs to column 23 at level 2 or 20 at level 3; a dated header fills from there to
  // the right edge.
  const int right = 32 + c0, titleEnd = l2 ? 23 : 20;
  if (options.Dated)
    p.Header(x(titleEnd), x(right), y(0), y(1), pageNumber);
  else
    p.Header(x(right - 2), x(right), y(0), y(1), pageNumber);
  cell(0, titleEnd, 0, 12, 0, s.Title);
  cell(0, 2 + c0, 1, 22, 1, "");
  // Kind k spans c0 + 3k - 1 to c0 + 3k + 2. At level 3, for example, kind 1 spans columns 2 to 5
  // and kind 10 spans 29 to 32, the right edge.
  for (int k = 1; k <= 10; ++k) {
    cell(c0 + 3 * k - 1, c0 + 3 * k + 2, 1, 22, 1, kEarthCaptions[static_cast<size_t>(k - 1)]);
    cell(c0 + 3 * k - 1, c0 + 3 * k + 1, 2, 22, 1, "小計");
    cell(c0 + 3 * k + 1, c0 + 3 * k + 2, 2, 22, 1, "％");
  }
  NameCaptions(cell, l2, 2);
  const size_t totals = static_cast<size_t>(N);
  for (size_t i = 0; i <= totals; ++i) {
    const int r = static_cast<int>(i) + 3;
    if (i < totals)
      RowNames(cell, l2, s, i, r);
    else
      TotalsCaption(cell, l2, r, l2 ? "タイプ別計" : "土工事総計", s.Places[i]);
    for (int k = 1; k <= 10; ++k) {
      const auto K = static_cast<size_t>(k - 1);
      cell(c0 + 3 * k - 1, c0 + 3 * k + 1, r, 32, 0, s.Figure[K][i]);
      cell(c0 + 3 * k + 1, c0 + 3 * k + 2, r, 32, 0, s.Percent[K][i]);
    }
  }
  cell(0, 20, N + 4, 12, 0, "（注）上記の計は" + s.Subtitle + "の総合計です。");

  const int thick = p.Thick(), thin = p.Thin();
  p.Box(x(0), y(1), x(right), y(N + 4), thick);
  p.Line(x(0), y(2), x(right), y(2), thin);
  p.Line(x(0), y(3), x(right), y(3), thick);
  for (int r = 4; r <= N + 2; ++r) p.Line(x(0), y(r), x(right), y(r), thin);
  p.Line(x(0), y(N + 3), x(right), y(N + 3), thick);
  if (l2) {
    p.Line(x(1), y(1), x(1), y(N + 3), thick);
    p.Line(x(3), y(1), x(3), y(N + 4), thick);
  }
  // Rules sit at the left of every kind and at the right edge; only the outer two are thick.
  for (int k = 0; k <= 10; ++k) {
    const int c = c0 + 3 * k + 2;
    p.Line(x(c), y(1), x(c), y(N + 4), k == 0 || k == 10 ? thick : thin);
  }
  for (int k = 1; k <= 10; ++k) p.Line(x(c0 + 3 * k + 1), y(2), x(c0 + 3 * k + 1), y(N + 4), thin, PenStyle::Dot);
}

}  // namespace vorb

namespace vorb {

// Totals sheet on a 40 × 42 grid with 15 rows and a type total. Twelve groups of concrete and
// formwork fill rows 3 to 18, and ten earthwork kinds fill rows 23 to 38 with a ratio row at 39.
void DrawTotalsEarthworkSheet(PageCanvas& canvas, const PrtOptions& options, const TotalsEarthworkSheet& s,
                              int pageNumber) {
  PrtPage p(canvas, false, options, 25);
  const int U = 18600 / 40, V = 13800 / 42;
  auto x = [&](int k) { return PrtScale(U, k); };
  auto y = [&](int r) { return PrtScale(V, r); };
  auto cell = [&](int a, int b, int r, int align, int fill, const std::string& t) {
    p.CellText(x(a), y(r), x(b), y(r + 1), align, fill, t);
  };
  cell(0, 32, 0, 12, 0, s.Title);
  if (options.Dated)
    p.Header(x(32), x(38), y(0), y(1), pageNumber);
  else
    p.Header(x(36), x(38), y(0), y(1), pageNumber);

  // Concrete and formwork.
  cell(0, 2, 1, 22, 1, "  ");
  cell(0, 2, 2, 22, 1, "名称");
  for (int g = 0; g < 12; ++g) {
    const auto G = static_cast<size_t>(g);
    const int a = 2 + 3 * g;
    cell(a, a + 3, 1, 22, 1, s.GroupNames[G]);
    cell(a, a + 2, 2, 22, 1, "小計");
    cell(a + 2, a + 3, 2, 22, 1, "％");
    for (size_t r = 0; r <= 15; ++r) {
      cell(a, a + 2, 3 + static_cast<int>(r), 32, 0, s.Group[G][r]);
      cell(a + 2, a + 3, 3 + static_cast<int>(r), 32, 0, s.GroupShare[G][r]);
    }
  }
  // Both tables use the same row names, with the type total last.
  for (size_t r = 0; r <= 15; ++r) {
    cell(0, 2, 3 + static_cast<int>(r), 22, 1, r < 15 ? s.RowNames[r] : "タイプ別計");
    cell(0, 2, 23 + static_cast<int>(r), 22, 1, r < 15 ? s.RowNames[r] : "タイプ別計");
  }

  // Earthwork.
  const std::array<const char*, 10> kinds = {"捨コン", "捨ｺﾝ型枠長", "地業", "ラップル", "ﾗｯﾌﾟﾙ型枠",
                                             "根伐",   "盛土",       "鋤取", "埋戻",     "残土"};
  cell(0, 2, 21, 22, 1, "名称");
  cell(0, 2, 22, 22, 1, "名称");
  cell(0, 2, 39, 22, 1, "比率");
  for (int e = 0; e < 10; ++e) {
    const auto E = static_cast<size_t>(e);
    const int a = 2 + 3 * e;
    cell(a, a + 3, 21, 22, 1, kinds[E]);
    cell(a, a + 2, 22, 22, 1, "小計");
    cell(a + 2, a + 3, 22, 22, 1, "％");
    for (size_t r = 0; r <= 15; ++r) {
      cell(a, a + 2, 23 + static_cast<int>(r), 32, 0, s.Earth[E][r]);
      cell(a + 2, a + 3, 23 + static_cast<int>(r), 32, 0, s.EarthShare[E][r]);
    }
    cell(a, a + 2, 39, 32, 0, s.EarthRatio[E]);
    // Ratio units are m for kind 1, m2 for kind 4 and m3 for the rest, each per 建.
    cell(a + 2, a + 3, 39, 22, 0, e == 1 ? " m/建" : e == 4 ? "m2/建" : "m3/建");
  }

  const int thick = p.Thick(), thin = p.Thin();
  auto hline = [&](int r, int a, int b, int w) { p.Line(x(a), y(r), x(b), y(r), w); };
  auto vline = [&](int c, int r1, int r2, int w, PenStyle st = PenStyle::Solid) { p.Line(x(c), y(r1), x(c), y(r2), w, st); };
  p.Box(x(0), y(1), x(38), y(19), thick);
  hline(3, 0, 38, thick);
  hline(18, 0, 38, thick);
  // Thick rules enclose the groups at columns 17 to 20 and 35 to 38, besides the caption column.
  for (int c : {2, 17, 20, 35}) vline(c, 1, 19, thick);
  hline(2, 0, 38, thin);
  for (int r = 4; r <= 17; ++r) hline(r, 0, 38, thin);
  for (int c : {5, 8, 11, 14, 23, 26, 29, 32}) vline(c, 1, 19, thin);
  for (int c = 4; c <= 37; c += 3) vline(c, 2, 19, thin, PenStyle::Dot);
  p.Box(x(0), y(21), x(32), y(40), thick);
  for (int r : {23, 38, 39}) hline(r, 0, 32, thick);
  vline(2, 21, 40, thick);
  hline(22, 0, 32, thin);
  for (int r = 24; r <= 37; ++r) hline(r, 0, 32, thin);
  for (int c = 5; c <= 29; c += 3) vline(c, 21, 40, thin);
  for (int c = 4; c <= 31; c += 3) vline(c, 22, 40, thin, PenStyle::Dot);
}

}  // namespace vorb
