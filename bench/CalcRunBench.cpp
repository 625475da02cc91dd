// A whole calculation run (全部) of the generated project of
// CalcBenchProject.h — 30 storeys and the foundation on a 10 × 10 grid,
// every pass with members on every floor — timed beside the file work of
// the same run: reading its inputs and writing its result files.
//
//   ./build-tests/vorb_bench --benchmark_filter=CalcRun
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CalcBenchProject.h"
#include "calc/CalcExtra.h"
#include "calc/CalcFiles.h"
#include "calc/CalcRunDriver.h"
#include "calc/DataCheck.h"
#include "common/UserIO.h"
#include "framing/FszFiles.h"
#include "lists/LstFiles.h"
#include "specs/OptCalData.h"

namespace {

namespace fs = std::filesystem;
using namespace vorb;

const bench::CalcBenchProject& Project() {
  static const fs::path root = fs::temp_directory_path() / ("vorb-calc-bench-" + std::to_string(::getpid()));
  static const struct Folder {
    Folder() { fs::remove_all(root); }
    ~Folder() { fs::remove_all(root); }
  } folder;
  static const bench::CalcBenchProject p(root, {});
  return p;
}

// UserIO answering every question with its default, showing nothing.
class QuietIO : public UserIO {
 public:
  void Message(MsgKind, const std::string&, bool) override {}
  Answer Ask(MsgKind, const std::string&, Buttons, Answer d, bool) override { return d; }
  std::unique_ptr<ProgressSink> BeginProgress(bool) override { return nullptr; }
  void Beep() override {}
};

void BM_CalcRunAll(benchmark::State& state) {
  QuietIO io;
  UserIO* old = SetUI(&io);
  const bench::CalcBenchProject& p = Project();
  const PartCalculators calc = BuiltPartCalculators();
  for (auto _ : state) {
    auto run = std::make_unique<CalcRun>();
    p.Prepare(*run);
    if (RunCalculation(*run, {kRangeAll, 0, 1}, {}, calc) != RunOutcome::Completed)
      state.SkipWithError("the run did not complete");
  }
  SetUI(old);
}
BENCHMARK(BM_CalcRunAll)->Unit(benchmark::kMillisecond);

// The file work of the same run: its inputs read once, and every file the
// run writes written as often as the run writes it (the run header files
// with every pass), with the bytes the run leaves in it.
void BM_CalcRunFileWork(benchmark::State& state) {
  QuietIO io;
  UserIO* old = SetUI(&io);
  const bench::CalcBenchProject& p = Project();
  std::vector<fs::path> writes;
  {
    auto run = std::make_unique<CalcRun>();
    p.Prepare(*run);
    DiskChangeHook previous = SetDiskChangeHook([&](DiskChange c, const fs::path& file) {
      if (c == DiskChange::Rename) writes.push_back(file);
      return true;
    });
    RunCalculation(*run, {kRangeAll, 0, 1}, {}, BuiltPartCalculators());
    SetDiskChangeHook(previous);
  }
  std::map<fs::path, std::vector<uint8_t>> bytes;
  for (const auto& f : writes) bytes.emplace(f, *ReadFileBytes(f));
  for (auto _ : state) {
    auto run = std::make_unique<CalcRun>();
    p.Prepare(*run);
    LoadMemberLists(run->Lists, run->Work, p.Floors());
    LoadFramingPlans(run->Plans, run->Work, p.Floors());
    run->Tateg = LoadCalcFittings(run->Work);
    LoadGirderExtraData(*run);
    for (const auto& f : writes) WriteFileAtomic(f, bytes[f]);
  }
  state.counters["writes"] = static_cast<double>(writes.size());
  state.counters["files"] = static_cast<double>(bytes.size());
  SetUI(old);
}
BENCHMARK(BM_CalcRunFileWork)->Unit(benchmark::kMillisecond);

}  // namespace
