// Our LHA writer and reader against gzip -6 (the gzip command) and the lha
// command's reader, on one generated folder of typical project files
// (record files of fixed-size records with names, counts and floats,
// per-floor files, a few texts).
// Throughput is in bytes_per_second; "ratio" is packed size / input size.
//
//   ./build-rel/vorb_bench --benchmark_filter=Lha
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/Lha.h"

namespace fs = std::filesystem;

namespace {

struct Sample {
  fs::path dir;
  std::vector<fs::path> files;
  uint64_t bytes = 0;
};

// About 21 MB: 40 per-floor framing files, 40 opening files, member lists
// and result files, built from records that repeat their layout with
// varying numbers, as real projects do.
const Sample& TheSample() {
  static Sample s = [] {
    Sample s;
    s.dir = fs::temp_directory_path() / ("vorb_lhabench_" + std::to_string(::getpid()));
    fs::create_directories(s.dir / "in");
    std::mt19937 rng(42);
    auto write = [&](const std::string& name, size_t records, size_t recSize) {
      std::vector<uint8_t> b(4 + records * recSize, 0);
      for (size_t r = 0; r < records; ++r) {
        uint8_t* p = b.data() + 4 + r * recSize;
        std::string label = "G" + std::to_string(rng() % 40 + 1);
        p[0] = static_cast<uint8_t>(label.size());
        std::copy(label.begin(), label.end(), p + 1);
        for (size_t o = 12; o + 4 <= recSize; o += 4) {
          if (rng() % 3 == 0) continue;  // many fields stay zero
          float v = static_cast<float>(rng() % 2000) * 0.5f;
          std::memcpy(p + o, &v, 4);
        }
      }
      fs::path f = s.dir / "in" / name;
      std::ofstream(f, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                               static_cast<std::streamsize>(b.size()));
      s.files.push_back(f);
      s.bytes += b.size();
    };
    for (int fl = 1; fl <= 40; ++fl) {
      write("Fsz" + std::to_string(fl) + ".vrb", 2000, 84);
      write("FixAll" + std::to_string(fl) + ".vrb", 1000, 72);
      write("G-Level1_" + std::to_string(fl) + ".vrb", 600, 280);
    }
    for (const char* kind : {"Footing", "Column", "Girder", "Slab", "Wall"})
      write(std::string(kind) + "LstNew.vrb", 400, 2300);
    write("GirderOptNew.vrb", 40, 8200);
    write("ResultOut4.vrb", 1, 190960);
    return s;
  }();
  return s;
}

void Report(benchmark::State& state, uint64_t packed) {
  const Sample& s = TheSample();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.bytes));
  state.counters["MB"] = static_cast<double>(s.bytes) / 1e6;
  state.counters["ratio"] = static_cast<double>(packed) / static_cast<double>(s.bytes);
}

void BM_LhaWriter(benchmark::State& state) {
  const Sample& s = TheSample();
  fs::path archive = s.dir / "own.lzh";
  for (auto _ : state)
    if (vorb::CreateLhaArchive(archive, s.files) != 0) state.SkipWithError("archive failed");
  Report(state, fs::file_size(archive));
}
BENCHMARK(BM_LhaWriter)->Unit(benchmark::kMillisecond);

void BM_LhaReader(benchmark::State& state) {
  const Sample& s = TheSample();
  fs::path archive = s.dir / "own.lzh";
  vorb::CreateLhaArchive(archive, s.files);
  for (auto _ : state)
    if (vorb::ExtractLhaArchive(archive, s.dir / "out") != 0) state.SkipWithError("extract failed");
  Report(state, fs::file_size(archive));
}
BENCHMARK(BM_LhaReader)->Unit(benchmark::kMillisecond);

// The read-in of a compressed project: extraction into a new folder.
void BM_LhaReaderNewFolder(benchmark::State& state) {
  const Sample& s = TheSample();
  fs::path archive = s.dir / "own.lzh";
  vorb::CreateLhaArchive(archive, s.files);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(s.dir / "fresh");
    state.ResumeTiming();
    if (vorb::ExtractLhaArchive(archive, s.dir / "fresh") != 0) state.SkipWithError("extract failed");
  }
  Report(state, fs::file_size(archive));
}
BENCHMARK(BM_LhaReaderNewFolder)->Unit(benchmark::kMillisecond);

// The commands run through the shell; their start-up is part of the time.
bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

void BM_GzipCommandWrite(benchmark::State& state) {
  const Sample& s = TheSample();
  std::string cmd = "cd '" + s.dir.string() + "/in' && cat * | gzip -6 -c > ../all.gz";
  for (auto _ : state)
    if (!Run(cmd)) state.SkipWithError("gzip not available");
  Report(state, fs::exists(s.dir / "all.gz") ? fs::file_size(s.dir / "all.gz") : 0);
}
BENCHMARK(BM_GzipCommandWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GzipCommandRead(benchmark::State& state) {
  const Sample& s = TheSample();
  Run("cd '" + s.dir.string() + "/in' && cat * | gzip -6 -c > ../all.gz");
  std::string cmd = "gzip -dc '" + s.dir.string() + "/all.gz' > /dev/null";
  for (auto _ : state)
    if (!Run(cmd)) state.SkipWithError("gzip not available");
  Report(state, fs::exists(s.dir / "all.gz") ? fs::file_size(s.dir / "all.gz") : 0);
}
BENCHMARK(BM_GzipCommandRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lha command here is lhasa's, which only lists and extracts: it reads
// the archive our writer made.
void BM_LhaCommandRead(benchmark::State& state) {
  const Sample& s = TheSample();
  fs::path archive = s.dir / "own.lzh";
  vorb::CreateLhaArchive(archive, s.files);
  std::string cmd = "lha xqfw='" + s.dir.string() + "/cmdout' '" + archive.string() + "' > /dev/null";
  for (auto _ : state)
    if (!Run(cmd)) state.SkipWithError("lha command not available");
  Report(state, fs::file_size(archive));
}
BENCHMARK(BM_LhaCommandRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// Our reader beside the lha command in one run, each into a folder that
// already holds the archive's files and into a new one, timed by the wall
// clock (the command's start-up is part of its time; our reader decodes on
// several threads). The counters are our time over the command's; skipped
// where the command is not installed.
void BM_LhaReaderBesideCommand(benchmark::State& state) {
  if (!Run("command -v lha > /dev/null 2>&1")) {
    state.SkipWithError("lha command not installed");
    return;
  }
  const Sample& s = TheSample();
  fs::path archive = s.dir / "own.lzh";
  vorb::CreateLhaArchive(archive, s.files);
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  const auto command = [&](const fs::path& to) {
    return Run("lha xqfw='" + to.string() + "' '" + archive.string() + "' > /dev/null");
  };
  double ownHeld = 0, ownNew = 0, cmdHeld = 0, cmdNew = 0;
  bool ok = vorb::ExtractLhaArchive(archive, s.dir / "held") == 0 && command(s.dir / "cmdheld");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(s.dir / "new");
    fs::remove_all(s.dir / "cmdnew");
    state.ResumeTiming();
    auto t0 = Clock::now();
    ok = vorb::ExtractLhaArchive(archive, s.dir / "held") == 0 && ok;
    auto t1 = Clock::now();
    ok = vorb::ExtractLhaArchive(archive, s.dir / "new") == 0 && ok;
    auto t2 = Clock::now();
    ok = command(s.dir / "cmdheld") && ok;
    auto t3 = Clock::now();
    ok = command(s.dir / "cmdnew") && ok;
    auto t4 = Clock::now();
    ownHeld += seconds(t1 - t0);
    ownNew += seconds(t2 - t1);
    cmdHeld += seconds(t3 - t2);
    cmdNew += seconds(t4 - t3);
  }
  if (!ok) state.SkipWithError("an extraction failed");
  const double n = static_cast<double>(state.iterations());
  state.counters["own_held_ms"] = ownHeld / n * 1e3;
  state.counters["own_new_ms"] = ownNew / n * 1e3;
  state.counters["lha_held_ms"] = cmdHeld / n * 1e3;
  state.counters["lha_new_ms"] = cmdNew / n * 1e3;
  state.counters["held_vs_lha"] = ownHeld / cmdHeld;
  state.counters["new_vs_lha"] = ownNew / cmdNew;
  Report(state, fs::file_size(archive));
}
BENCHMARK(BM_LhaReaderBesideCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

// The generated folder goes when the program ends.
struct Cleanup {
  ~Cleanup() {
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / ("vorb_lhabench_" + std::to_string(::getpid())), ec);
  }
} cleanup;

}  // namespace
