// 一括拾い up to the painted 意匠部材 on the generated project of
// CalcBenchProject.h, 10 × 10 bays with girders, walls with openings and
// slabs on every floor, at 30 storeys beside 10 so that the growth shows:
// the batch pass making the plan editor's files of every floor from the
// framing plans, the editor's opening (its files read, the passes of the
// first opening: end links, crossings, merged vertices) and the first
// paint of the window. Each phase's time is a counter of its own (ms), by
// the wall clock and in processor time.
//
//   taskset -c 2 ./build-rel/vorb_bench --benchmark_filter=PlanOpening
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchApp.h"
#include "CalcBenchProject.h"
#include "QuietIO.h"
#include "framing/FszFiles.h"
#include "framing/FszFinishing.h"
#include "framing/FszLists.h"
#include "plan/forms/PlanEditorForm.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"

namespace {

namespace fs = std::filesystem;
using namespace vorb;
using Clock = std::chrono::steady_clock;

using bench::QuietIO;

// The project of `storeys` storeys in a program folder of its own.
struct Project {
  fs::path root;
  std::unique_ptr<bench::CalcBenchProject> p;
  explicit Project(int32_t storeys)
      : root(fs::temp_directory_path() / ("vorb-plan-bench-" + std::to_string(::getpid()) + "-" + std::to_string(storeys))) {
    fs::remove_all(root);
    p = std::make_unique<bench::CalcBenchProject>(root, bench::CalcBenchSize{storeys, 11, 11, true});
  }
  ~Project() { fs::remove_all(root); }
};

// The framing plan editor as 一括拾い leaves it before its pass: the
// project's lists read and the first floor above the foundation loaded.
std::unique_ptr<FszEditor> FramingEditor(const bench::CalcBenchProject& p) {
  auto ed = std::make_unique<FszEditor>();
  ed->Project.WorkFolder = p.Work();
  ed->Project.FloorCount = p.Floors();
  ed->Project.FloorNames = p.FloorNames();
  ed->Project.StoreyHeight.assign(301, bench::CalcBenchProject::kStorey);
  LoadAllFszMemberLists(*ed);
  ed->CurFloor = 2;
  ClearFszFloor(*ed);
  LoadFszFloor(*ed);
  return ed;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The processor time of the process so far (ms): on a busy machine the
// wall clock counts the waits for a core as well.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Phases {
  double batch = 0, open = 0, paint = 0;
  double batchCpu = 0, openCpu = 0, paintCpu = 0;
  bool ok = true;
};

Phases Once(const bench::CalcBenchProject& p, benchmark::State* state) {
  if (state) state->PauseTiming();
  auto ed = FramingEditor(p);
  if (state) state->ResumeTiming();
  Phases ph;
  const double c0 = CpuMs();
  const auto t0 = Clock::now();
  ph.ok = RefreshFinishingData(*ed, 9001);
  const auto t1 = Clock::now();
  const double c1 = CpuMs();
  auto w = std::make_unique<Tcomplex>(p.Work(), p.Root(), p.Floors(), p.FloorNames());
  const auto t2 = Clock::now();
  const double c2 = CpuMs();
  const QImage shown = w->grab().toImage();
  const auto t3 = Clock::now();
  const double c3 = CpuMs();
  ph.batchCpu = c1 - c0;
  ph.openCpu = c2 - c1;
  ph.paintCpu = c3 - c2;
  benchmark::DoNotOptimize(shown.constBits());
  ph.ok = ph.ok && !shown.isNull() && w->Model().Floor(2).PlanObjects.size() > 0;
  if (state) state->PauseTiming();
  // Closed without saving: the next round starts from the framing plans.
  w.reset();
  ed.reset();
  if (state) state->ResumeTiming();
  ph.batch = Ms(t1 - t0);
  ph.open = Ms(t2 - t1);
  ph.paint = Ms(t3 - t2);
  return ph;
}

void BM_PlanOpening(benchmark::State& state) {
  bench::App();
  QuietIO io;
  UserIO* old = SetUI(&io);
  const Project project(static_cast<int32_t>(state.range(0)));
  ::setenv("VORBFN_HOME", project.root.c_str(), 1);
  PutBuiltInRangeMax(G().RangeMaxData);
  Once(*project.p, nullptr);  // the rules the first opening seeds are written once
  Phases sum;
  for (auto _ : state) {
    const Phases ph = Once(*project.p, &state);
    if (!ph.ok) state.SkipWithError("the batch pass or the opening failed");
    sum.batch += ph.batch;
    sum.open += ph.open;
    sum.paint += ph.paint;
    sum.batchCpu += ph.batchCpu;
    sum.openCpu += ph.openCpu;
    sum.paintCpu += ph.paintCpu;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["batch_ms"] = sum.batch / n;
  state.counters["open_ms"] = sum.open / n;
  state.counters["paint_ms"] = sum.paint / n;
  state.counters["cpu_ms"] = (sum.batchCpu + sum.openCpu + sum.paintCpu) / n;
  state.counters["batch_cpu_ms"] = sum.batchCpu / n;
  state.counters["open_cpu_ms"] = sum.openCpu / n;
  state.counters["paint_cpu_ms"] = sum.paintCpu / n;
  int64_t members = 0;
  {
    auto w = std::make_unique<Tcomplex>(project.p->Work(), project.p->Root(), project.p->Floors(), project.p->FloorNames());
    for (int32_t f = 1; f <= project.p->Floors(); ++f) members += static_cast<int64_t>(w->Model().Floor(f).PlanObjects.size());
  }
  state.counters["members"] = static_cast<double>(members);
  SetUI(old);
}
BENCHMARK(BM_PlanOpening)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
