// Parse and evaluate throughput of the formula component on typical
// quantity formulas, next to muparser on the same texts and variables.
//
//   ./build/vorb_bench --benchmark_filter=Formula
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/Formula.h"

#ifdef VORB_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

// Sizes (m) and counts as the member lists and take-off formulas hold them.
const std::vector<std::string>& Formulas() {
  static const std::vector<std::string> texts = {
      "0.30*0.60*6.00",
      "(0.40+6.00+0.40+0.45)*4",
      "L*2+0.45",
      "(W+0.1)*H",
      "0.15*0.15*(L-0.45)*2",
      "(L+W)*2*H-0.9*2.1",
      "3.60*2.70-0.80*2.00",
      "(L-W*2)/0.2+1",
  };
  return texts;
}

constexpr double kL = 5.4;
constexpr double kW = 0.3;
constexpr double kH = 2.75;

void SetVars(vorb::TFormula& f) {
  f.SetVar("L", kL);
  f.SetVar("W", kW);
  f.SetVar("H", kH);
}

// Parses and evaluates every formula once per iteration; reports formulas/s.
template <class ParseAndEval>
void RunFormulas(benchmark::State& state, ParseAndEval parseAndEval) {
  const auto& texts = Formulas();
  int64_t n = 0;
  for (auto _ : state) {
    for (const auto& text : texts) benchmark::DoNotOptimize(parseAndEval(text));
    n += static_cast<int64_t>(texts.size());
  }
  state.counters["formulas_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}

void BM_FormulaTFormula(benchmark::State& state) {
  vorb::TFormula f;
  SetVars(f);
  RunFormulas(state, [&](const std::string& text) {
    f.SetText(text);
    return f.Value();
  });
}
BENCHMARK(BM_FormulaTFormula);

#ifdef VORB_HAVE_MUPARSER
void BM_FormulaMuParser(benchmark::State& state) {
  double L = kL, W = kW, H = kH;
  mu::Parser p;
  p.DefineVar("L", &L);
  p.DefineVar("W", &W);
  p.DefineVar("H", &H);
  const auto& texts = Formulas();

  // Both evaluators must agree before their speeds are compared.
  vorb::TFormula f;
  SetVars(f);
  for (const auto& text : texts) {
    f.SetText(text);
    p.SetExpr(text);
    if (f.HasError() || std::fabs(p.Eval() - f.Value()) > 1e-12) {
      state.SkipWithError(("results differ for " + text).c_str());
      return;
    }
  }

  RunFormulas(state, [&](const std::string& text) {
    p.SetExpr(text);
    return p.Eval();
  });
}
BENCHMARK(BM_FormulaMuParser);
#endif

}  // namespace
