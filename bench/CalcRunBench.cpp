// A whole calculation run (全部) of the generated project of
// CalcBenchProject.h — 30 storeys and the foundation on a 10 × 10 grid,
// every pass with members on every floor — timed beside the file work of
// the same run: every read, listing and write it asks for, replayed in
// order (the replayed counts are printed beside its time).
//
//   ./build-tests/vorb_bench --benchmark_filter=CalcRun
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <thread>
#include <string>
#include <vector>

#include "CalcBenchProject.h"
#include "QuietIO.h"
#include "calc/CalcRunDriver.h"
#include "common/FilesTrace.h"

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

using bench::QuietIO;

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
// Its files are written by a writer thread beside the run: the CPU time is
// the process's, both threads together.
BENCHMARK(BM_CalcRunAll)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The file work of the same run, replayed: one run is watched through the
// file layer's read and change hooks, and every read of a file, listing of
// a folder, check of a name, write (through a hidden temporary renamed into
// place, with the bytes the run wrote) and removal it made is done again in
// the run's order, and nothing else.
struct FileOp {
  enum Kind { Read, List, Probe, Write, Remove } kind;
  fs::path path;
  std::vector<uint8_t> bytes;  // of a write
};

std::vector<uint8_t> BytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file work of one whole run of the bench project, as the run asks for
// it on its own thread and in its order: every read (also those the bytes
// of a write still waiting for the writer thread answer), listing and
// check of a name, and every write and removal, whether the run does it
// itself or hands it to its writer thread. The same run asks for the same
// work every time, so two runs of the bench replay the same operations.
// unknown counts the changes the replay has no step for (none expected).
std::vector<FileOp> WatchRun(const bench::CalcBenchProject& p, int& unknown) {
  std::vector<FileOp> ops;
  fs::path staged;  // the temporary being written
  unknown = 0;
  const std::thread::id runThread = std::this_thread::get_id();
  const auto ours = [&] { return std::this_thread::get_id() == runThread; };
  DiskReadHook previousRead = SetDiskReadHook([&](DiskRead r, const fs::path& path) {
    if (!ours()) return;
    const FileOp::Kind k = r == DiskRead::File ? FileOp::Read : r == DiskRead::Listing ? FileOp::List : FileOp::Probe;
    ops.push_back({k, path, {}});
  });
  DiskHandOverHook previousHandOver =
      SetDiskHandOverHook([&](DiskHandOver h, const fs::path& path, std::span<const uint8_t> bytes) {
        if (!ours()) return;
        if (h == DiskHandOver::Write)
          ops.push_back({FileOp::Write, path, std::vector<uint8_t>(bytes.begin(), bytes.end())});
        else
          ops.push_back({FileOp::Remove, path, {}});
      });
  // The writer thread's changes were noted when they were handed over.
  DiskChangeHook previousChange = SetDiskChangeHook([&](DiskChange c, const fs::path& path) {
    if (!ours()) return true;
    switch (c) {
      case DiskChange::CreateFile: break;  // the temporary of the write that follows
      case DiskChange::Write: staged = path; break;
      case DiskChange::Rename:
        if (staged.empty()) {
          ++unknown;
        } else {
          ops.push_back({FileOp::Write, path, BytesOf(staged)});
          staged.clear();
        }
        break;
      case DiskChange::Remove: ops.push_back({FileOp::Remove, path, {}}); break;
      default: ++unknown; break;
    }
    return true;
  });
  auto run = std::make_unique<CalcRun>();
  p.Prepare(*run);
  const bool done = RunCalculation(*run, {kRangeAll, 0, 1}, {}, BuiltPartCalculators()) == RunOutcome::Completed;
  SetDiskChangeHook(previousChange);
  SetDiskHandOverHook(previousHandOver);
  SetDiskReadHook(previousRead);
  if (!done) ++unknown;
  return ops;
}

void BM_CalcRunFileWork(benchmark::State& state) {
  QuietIO io;
  UserIO* old = SetUI(&io);
  const bench::CalcBenchProject& p = Project();
  // Watched once; every run asks for the same work.
  static int unknown = 0;
  static const std::vector<FileOp> ops = WatchRun(p, unknown);
  if (unknown != 0) state.SkipWithError("the run made changes the replay cannot repeat");
  size_t reads = 0, lists = 0, probes = 0, writes = 0, removals = 0, bytesRead = 0, bytesWritten = 0;
  for (auto _ : state) {
    reads = lists = probes = writes = removals = bytesRead = bytesWritten = 0;
    for (const FileOp& op : ops) {
      switch (op.kind) {
        case FileOp::Read:
          if (auto b = ReadFileBytes(op.path)) bytesRead += b->size();
          ++reads;
          break;
        case FileOp::List: {
          std::vector<std::string> names;
          std::error_code ec;
          for (fs::directory_iterator it(op.path, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(PathText(it->path().filename()));
          benchmark::DoNotOptimize(names.data());
          ++lists;
          break;
        }
        case FileOp::Probe: {
          std::error_code ec;
          benchmark::DoNotOptimize(fs::exists(op.path, ec));
          ++probes;
          break;
        }
        case FileOp::Write:
          WriteFileAtomic(op.path, op.bytes);
          bytesWritten += op.bytes.size();
          ++writes;
          break;
        case FileOp::Remove: {
          std::error_code ec;
          DiskRemove(op.path, ec);
          ++removals;
          break;
        }
      }
    }
  }
  state.counters["reads"] = static_cast<double>(reads);
  state.counters["listings"] = static_cast<double>(lists);
  state.counters["probes"] = static_cast<double>(probes);
  state.counters["writes"] = static_cast<double>(writes);
  state.counters["removals"] = static_cast<double>(removals);
  state.counters["MB_read"] = static_cast<double>(bytesRead) / 1e6;
  state.counters["MB_written"] = static_cast<double>(bytesWritten) / 1e6;
  SetUI(old);
}
BENCHMARK(BM_CalcRunFileWork)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
