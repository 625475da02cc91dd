#include "reports/PrintSheets.h"

#include <cmath>

#include "shell/TextUtils.h"

namespace vorb {

Fix FixProduct(Fix a, Fix b) {
  const __int128 p = static_cast<__int128>(a) * b;
  __int128 q = p / 10000, r = p % 10000;
  if (r < 0) {
    r += 10000;
    q -= 1;
  }
  if (r > 5000 || (r == 5000 && (q & 1) != 0)) q += 1;
  return static_cast<Fix>(q);
}

Fix FixPercent(Fix part, Fix whole) {
  if (whole == 0) return 0;
  return std::llround(static_cast<long double>(part) * 100.0L / static_cast<long double>(whole) * 10000.0L);
}

std::string FixText(Fix v, double pattern) { return FormatComma(1, pattern, static_cast<double>(v) / 10000.0); }

std::string WeldText(Fix v, double whole, double withFraction) {
  return FixText(v, v % 10000 == 0 ? whole : withFraction);
}

Level1Sheet MakeLevel1Sheet(const Level1Page& page) {
  Level1Sheet s;
  s.Title = page.Title;
  s.RowClass = page.RowClass;
  s.RuleClass = page.RuleClass;
  for (size_t i = 0; i < static_cast<size_t>(Level1Page::kRows); ++i) {
    const int32_t c = page.RowClass[i];
    if (c >= 1 && c <= 3) {
      s.Name1[i] = page.Name1[i];
      s.Formula[i] = page.Formula[i];
    }
    if (c == 2 || c == 3) {
      s.Name2[i] = page.Name2[i];
      s.FormulaValue[i] = page.FormulaValue[i];
      s.Result[i] = page.Result[i];
      s.Remark[i] = page.Remark[i];
    }
    if (c == 3) s.Name3[i] = page.Name3[i];
    if (!page.Result[i].empty()) s.Empty = false;
  }
  return s;
}

namespace {

// The figures of one row before they become texts.
struct QtyFigures {
  std::array<Fix, 12> Group{};
  std::array<Fix, 11> Rebar{};
  Fix Weight = 0;
  std::array<Fix, 8> Weld{};
  Fix WeldSum = 0;
};

// Welds of kinds 8 to 57 go to the その他 column, and the sum takes all 57.
template <class WeldAt>
void FillWelds(QtyFigures& f, WeldAt weld) {
  for (size_t w = 0; w < 57; ++w) {
    const Fix v = weld(w);
    f.Weld[std::min<size_t>(w, 7)] += v;
    f.WeldSum += v;
  }
}

}  // namespace

QuantitySheet MakeQuantitySheet(const QuantityPage& page) {
  QuantitySheet s;
  s.Level = page.Level;
  s.Rows = page.Level == 2 ? 18 : 15;
  s.Unit = page.Unit;
  s.Title = page.Title;
  s.Subtitle = page.Subtitle;
  const size_t rows = static_cast<size_t>(s.Rows);
  std::array<QtyFigures, QuantitySheet::kMaxRows> fig{};
  for (size_t i = 0; i < rows; ++i) {
    QtyFigures& f = fig[i];
    for (size_t k = 0; k < 5; ++k) {
      f.Group[k] = page.Conc[k][i];
      f.Group[5] += page.Conc[k][i];
      f.Group[6 + k] = page.Form[k][i];
      f.Group[11] += page.Form[k][i];
    }
    for (size_t k = 0; k < 20; ++k) {
      f.Rebar[std::min<size_t>(k, 10)] += page.Rebar[k][i];
      f.Weight += FixProduct(page.Rebar[k][i], page.UnitWeights[k]);
    }
    FillWelds(f, [&](size_t w) { return page.Welds[w][i]; });
  }
  QtyFigures& t = fig[rows];
  for (size_t k = 0; k < 5; ++k) {
    t.Group[k] = page.TotalConc[k];
    t.Group[5] += page.TotalConc[k];
    t.Group[6 + k] = page.TotalForm[k];
    t.Group[11] += page.TotalForm[k];
  }
  std::array<Fix, 11> byKind{};
  for (size_t k = 0; k < 20; ++k) {
    t.Rebar[std::min<size_t>(k, 10)] += page.TotalRebar[k];
    t.Weight += FixProduct(page.TotalRebar[k], page.UnitWeights[k]);
    byKind[std::min<size_t>(k, 10)] += page.TotalRebarKg[k];
  }
  FillWelds(t, [&](size_t w) { return page.TotalWelds[w]; });

  for (size_t i = 0; i <= rows; ++i) {
    const QtyFigures& f = fig[i];
    bool any = false;
    for (size_t g = 0; g < 12; ++g) {
      const Fix pct = FixPercent(f.Group[g], t.Group[g]);
      s.Figure[g][i] = FixText(f.Group[g], 8.2);
      s.Percent[g][i] = FixText(pct, 4.1);
      any = any || f.Group[g] != 0 || pct != 0;
    }
    for (size_t c = 0; c < 11; ++c) {
      s.Rebar[c][i] = FixText(f.Rebar[c], 8.2);
      any = any || f.Rebar[c] != 0;
    }
    const Fix wPct = FixPercent(f.Weight, t.Weight);
    s.Weight[i] = FixText(f.Weight, 8.2);
    s.WeightPercent[i] = FixText(wPct, 4.1);
    for (size_t w = 0; w < 8; ++w) {
      s.Weld[w][i] = WeldText(f.Weld[w], 5, 5.1);
      any = any || f.Weld[w] != 0;
    }
    const Fix sPct = FixPercent(f.WeldSum, t.WeldSum);
    s.WeldSum[i] = WeldText(f.WeldSum, 10, 10.1);
    s.WeldPercent[i] = FixText(sPct, 4.1);
    any = any || f.Weight != 0 || wPct != 0 || f.WeldSum != 0 || sPct != 0;
    if (i < rows && any) s.Empty = false;
    if (i < rows) {
      if (page.Level == 2) {
        s.No[i] = page.Places[i] >= ToFix(90000) ? "*" : page.No[i] != 0 ? ZeroPadNum(3, page.No[i] / 10000) : "";
        s.Places[i] = FixText(page.Places[i], 5);
      }
      s.Name[i] = page.RowName[i];
    }
  }
  s.Places[rows] = FixText(page.TotalPlaces, 5);
  for (size_t k = 0; k < 5; ++k) {
    s.ConcNames[k] = page.ConcNames[k];
    s.FormNames[k] = page.FormNames[k];
  }
  for (size_t c = 0; c < 10; ++c) s.RebarNames[c] = page.RebarNames[c];
  s.RebarNames[10] = "その他";
  for (size_t w = 0; w < 7; ++w) s.WeldNames[w] = page.WeldNames[w];
  s.WeldNames[7] = "その他";
  for (size_t c = 0; c < 11; ++c) s.WeightByKind[c] = FixText(byKind[c], 8.2);
  return s;
}

}  // namespace vorb
