#include "reports/draw/PrintSheetDraw.h"

namespace vorb {

void DrawLevel1Sheet(PageCanvas& canvas, const PrtOptions& options, const Level1Sheet& s, int pageNumber) {
  PrtPage p(canvas, true, options);
  auto x = [](double k) { return PrtScale(1033, k); };
  auto y = [](double r) { return PrtScale(215, r); };
  if (options.Dated)
    p.Header(x(7), x(16), y(0), y(1), pageNumber);
  else
    p.Header(x(14), x(16), y(0), y(1), pageNumber);
  p.CellText(x(0), y(0), x(12), y(1), 12, 0, s.Title);
  p.CellText(x(0), y(1), x(12), y(2), 22, 1, QString());
  p.CellText(x(5), y(1), x(10), y(2), 22, 1, QStringLiteral("計算式"));
  p.CellText(x(10), y(1), x(12), y(2), 22, 1, QStringLiteral("結果"));
  p.CellText(x(12), y(1), x(14), y(2), 22, 1, QString());
  p.CellText(x(14), y(1), x(16), y(2), 22, 1, QStringLiteral("備考（圧接等）"));
  for (size_t i = 0; i < static_cast<size_t>(Level1Page::kRows); ++i) {
    const auto y1 = y(static_cast<double>(i) + 2), y2 = y(static_cast<double>(i) + 3);
    switch (s.RowClass[i]) {
      case 1:
        p.CellText(x(0), y1, x(5), y2, 12, 0, s.Name1[i]);
        p.CellText(x(5), y1, x(16), y2, 12, 0, s.Formula[i]);
        break;
      case 2:
      case 3:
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
  p.Box(x(0), y(1), x(16), y(62), p.Thick());
  for (size_t i = 0; i < static_cast<size_t>(Level1Page::kRows); ++i) {
    const auto yi = y(static_cast<double>(i) + 2);
    switch (s.RuleClass[i]) {
      case 1: p.Line(x(0), yi, x(16), yi, p.Thick()); break;
      case 0:
      case 2: p.Line(x(0), yi, x(16), yi, p.Thin()); break;
      case 3: p.Line(x(0), yi, x(16), yi, p.Thin(), PenStyle::Dot); break;
      default: break;
    }
  }
  for (int k : {5, 10, 12, 14}) p.Line(x(k), y(1), x(k), y(2), p.Thin());
  for (size_t i = 0; i < static_cast<size_t>(Level1Page::kRows); ++i) {
    const auto y1 = y(static_cast<double>(i) + 2), y2 = y(static_cast<double>(i) + 3);
    if (s.RowClass[i] == 3) p.Line(x(4), y1, x(4), y2, p.Thin());
    if (s.RowClass[i] == 2 || s.RowClass[i] == 3)
      for (int k : {5, 10, 12, 14}) p.Line(x(k), y1, x(k), y2, p.Thin());
  }
}

void DrawQuantitySheet(PageCanvas& canvas, const PrtOptions& options, const QuantitySheet& s, int pageNumber) {
  PrtPage p(canvas, false, options);
  const bool l2 = s.Level == 2;
  const int c0 = l2 ? 2 : 0;  // level 2 keeps No, 名称 and ヵ所数 in columns 0-4
  const int N = s.Rows;
  const int U = l2 ? 18600 / 42 : 18600 / 40, V = l2 ? 13800 / 48 : 13800 / 42;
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

  // Upper table: concrete and formwork by kind with their sums and shares.
  const size_t totals = static_cast<size_t>(N);
  cell(0, 2 + c0, 1, 22, 1, "");
  for (int k = 1; k <= 5; ++k) {
    cell(c0 + 3 * k - 1, c0 + 3 * k + 2, 1, 22, 1, s.ConcNames[static_cast<size_t>(k - 1)]);
    cell(c0 + 3 * k + 17, c0 + 3 * k + 20, 1, 22, 1, s.FormNames[static_cast<size_t>(k - 1)]);
  }
  cell(c0 + 17, c0 + 20, 1, 22, 1, "部材別計");
  cell(c0 + 35, c0 + 38, 1, 22, 1, "部材別計");
  auto nameCaptions = [&](int r) {
    if (l2) {
      cell(0, 1, r, 22, 1, "No");
      cell(1, 3, r, 22, 1, "名称");
      cell(3, 4, r, 22, 1, "ヵ所数");
    } else {
      cell(0, 2, r, 22, 1, "名称");
    }
  };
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
  nameCaptions(2);
  for (int g = 1; g <= 12; ++g) {
    cell(c0 + 3 * g - 1, c0 + 3 * g + 1, 2, 22, 1, "小計");
    cell(c0 + 3 * g + 1, c0 + 3 * g + 2, 2, 22, 1, "％");
  }
  for (size_t i = 0; i <= totals; ++i) {
    const int r = i < totals ? static_cast<int>(i) + 3 : N + 3;
    if (i < totals) {
      rowNames(i, r);
    } else {
      cell(0, l2 ? 3 : 2, r, 22, 1, "部位別総計");
      if (l2) cell(3, 4, r, 22, 0, s.Places[i]);
    }
    for (int g = 1; g <= 12; ++g) {
      const auto G = static_cast<size_t>(g - 1);
      cell(c0 + 3 * g - 1, c0 + 3 * g + 1, r, 32, 0, s.Figure[G][i]);
      cell(c0 + 3 * g + 1, c0 + 3 * g + 2, r, 32, 0, s.Percent[G][i]);
    }
  }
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
    const bool thick = g == 1 || g == 6 || g == 7 || g == 12;
    p.Line(x(c0 + 3 * g - 1), y(1), x(c0 + 3 * g - 1), y(N + 4), thick ? p.Thick() : p.Thin());
    p.Line(x(c0 + 3 * g + 1), y(2), x(c0 + 3 * g + 1), y(N + 4), p.Thin(), PenStyle::Dot);
  }

  // Lower table: rebar by kind with the weight, welds by kind with the sum.
  const bool kg = s.Unit == "1";
  const int top = N + 5;
  cell(0, 2 + c0, top, 22, 1, "");
  cell(2 + c0, 27 + c0, top, 22, 1, kg ? "鉄    筋    総    計  （Ｋｇ）" : "鉄    筋    総    計  （ｍ）");
  cell(27 + c0, right, top, 22, 1, "圧    接    総    計");
  nameCaptions(top + 1);
  for (int c = 1; c <= 11; ++c) cell(c0 + 2 * c, c0 + 2 * c + 2, top + 1, 22, 1, s.RebarNames[static_cast<size_t>(c - 1)]);
  cell(c0 + 24, c0 + 26, top + 1, 22, 1, "Kg計");
  cell(c0 + 26, c0 + 27, top + 1, 22, 1, "％");
  for (int w = 1; w <= 8; ++w) cell(c0 + w + 26, c0 + w + 27, top + 1, 22, 1, s.WeldNames[static_cast<size_t>(w - 1)]);
  cell(c0 + 35, c0 + 37, top + 1, 22, 1, "圧接計");
  cell(c0 + 37, c0 + 38, top + 1, 22, 1, "％");
  for (size_t i = 0; i <= totals; ++i) {
    const int r = i < totals ? static_cast<int>(i) + top + 2 : 2 * N + 7;
    if (i < totals) {
      rowNames(i, r);
      cell(c0 + 24, c0 + 26, r, 32, 0, s.Weight[i]);
      cell(c0 + 26, c0 + 27, r, 32, 0, s.WeightPercent[i]);
    } else {
      cell(0, l2 ? 3 : 2, r, 22, 1, kg ? "鉄筋別総計(Kg)" : "鉄筋別総計(m)");
      if (l2) cell(3, 4, r, 22, 0, s.Places[i]);
    }
    for (int c = 1; c <= 11; ++c) cell(c0 + 2 * c, c0 + 2 * c + 2, r, 32, 0, s.Rebar[static_cast<size_t>(c - 1)][i]);
    for (int w = 1; w <= 8; ++w) cell(c0 + w + 26, c0 + w + 27, r, 32, 0, s.Weld[static_cast<size_t>(w - 1)][i]);
    cell(c0 + 35, c0 + 37, r, 32, 0, s.WeldSum[i]);
    cell(c0 + 37, c0 + 38, r, 32, 0, s.WeldPercent[i]);
  }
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
  p.Line(x(24 + c0), y(2 * N + 7), x(27 + c0), y(2 * N + 8), p.Thin());
  p.Line(x(24 + c0), y(2 * N + 8), x(27 + c0), y(2 * N + 7), p.Thin());
}

}  // namespace vorb
