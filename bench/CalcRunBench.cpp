// A whole calculation run (全部) of a generated project — 30 storeys and
// the foundation, 200 placed members a floor with their member lists,
// option items of the stair and a misc part on every floor and slabs
// diverted to that misc part — timed beside the file work of the same run:
// reading its inputs and writing its result files.
//
//   ./build-tests/vorb_bench --benchmark_filter=CalcRun
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

constexpr int32_t kStoreys = 30;
constexpr int32_t kFloors = kStoreys + 1;
constexpr int32_t kColumns = 100;  // and as many girders: 200 members a floor
constexpr int32_t kRuns = 10;

class BenchProject {
 public:
  BenchProject() {
    root_ = fs::temp_directory_path() / ("vorb-calc-bench-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Tmp");
    names_.assign(kLstMaxFloorEntry + 1, "");
    names_[1] = "基礎";
    for (int32_t f = 2; f <= kFloors; ++f) names_[static_cast<size_t>(f)] = std::to_string(f - 1) + "F";
    Specification();
    Lists();
    Plans();
    Options();
    Diverted();
  }
  ~BenchProject() { fs::remove_all(root_); }

  fs::path Work() const { return root_ / "Tmp"; }

  void Prepare(CalcRun& run) const {
    run.Work = Work();
    run.ProgramDir = root_;
    run.W.FloorCount = kFloors;
    for (int32_t f = 1; f <= kFloors; ++f) run.W.FloorNames[static_cast<size_t>(f)] = names_[static_cast<size_t>(f)];
    for (size_t k = 1; k <= 20; ++k) run.RangeData.RebarName[k] = "D" + std::to_string(10 + 3 * k);
    for (size_t k = 1; k <= 20; ++k) run.RangeData.RebarWeight[k] = 0.5f + 0.1f * static_cast<float>(k);
  }

 private:
  void Specification() const {
    WriteFileAtomic(root_ / "ShiyoTypeNew.vrb", std::string(ShiyoTypeBlockRec::kSize, '\0'));
    WriteFileAtomic(root_ / "Shiyo.vrb", std::string(600, '\0'));
  }

  void Lists() {
    LstLists l;
    for (int32_t i = 1; i <= kColumns; ++i) {
      FootingLstRec fr;
      fr.Name = "F" + std::to_string(i);
      l.Footing.push_back(fr);
    }
    for (int32_t f = 1; f <= kFloors; ++f) {
      for (int32_t i = 1; i <= kColumns; ++i) {
        GirderLstRec g;
        g.Name = (f == 1 ? "FG" : "G") + std::to_string(i);
        g.BeamTop = 3.0f;
        l.Girder[static_cast<size_t>(f)].push_back(g);
        l.Nuno[static_cast<size_t>(f)].push_back(NewNunoLstEntry());
        if (f == 1) continue;
        ColumnLstRec c;
        c.Name = "C" + std::to_string(i);
        l.Column[static_cast<size_t>(f)].push_back(c);
      }
    }
    for (int32_t i = 1; i <= 20; ++i) {
      SlabLstRec s;
      s.Name = "S" + std::to_string(i);
      l.Slab.push_back(s);
      l.SlabVoid.push_back(NewVoidLstRec());
      WallLstRec w;
      w.Name = "W" + std::to_string(i);
      l.Wall.push_back(w);
    }
    const LstFloors floors{kFloors, 0, names_};
    for (int32_t kind : {kLstFooting, kLstColumn, kLstGirder, kLstSlab, kLstWall}) SaveLstFiles(l, kind, Work(), floors);
  }

  void Plans() const {
    for (int32_t f = 1; f <= kFloors; ++f) {
      FszFloor p;
      for (int32_t i = 1; i <= kColumns; ++i) {
        FszMemberRec m;
        m.Name = (f == 1 ? "F" : "C") + std::to_string(i);
        m.X = static_cast<float>(i % 10) * 6;
        m.Y = static_cast<float>(i / 10) * 6;
        p.Column.push_back(m);
      }
      p.GBW.resize(kRuns);
      for (int32_t i = 0; i < kColumns; ++i) {
        FszGbwRec g;
        g.Name = (f == 1 ? "FG" : "G") + std::to_string(i + 1);
        g.WallName = i % 5 == 0 ? "W" + std::to_string(i / 5 + 1) : "";
        g.StColumn = i;
        g.EdColumn = i + 1;
        g.StColumnW = i;
        p.GBW[static_cast<size_t>(i % kRuns)].push_back(g);
      }
      for (int32_t i = 1; i <= 20; ++i) {
        FszSlabRec s;
        s.Name = "S" + std::to_string(i);
        p.Slab.push_back(s);
      }
      WriteFileAtomic(Work() / FszFileName(f), EncodeFszFile(p));
    }
  }

  void Options() const {
    OptCountBlock counts;
    for (int32_t part : {kOptStair, kOptZatsu1}) {
      std::vector<uint8_t> bytes;
      for (int32_t f = 1; f <= kFloors; ++f) {
        OptionRec o;
        o.Name = part == kOptStair ? "ST1" : "PA1";
        o.Member = 2;
        o.FromFL = f;
        o.NumeralA = 3.6f;
        o.NumeralB = 1.2f;
        o.ConRows[0] = {1, "A*B*0.15", "2", ""};
        o.KataRows[0] = {1, "A*B*2+B*0.3", "1", ""};
        o.IronRows[0] = {2, "A+40d", 1, 1, 0, "B/0.2", "主筋"};
        o.IronRows[1] = {3, "B", 0, 0, 0, "A/0.15", "配力筋"};
        const auto r = EncodeRecord(o);
        bytes.insert(bytes.end(), r.begin(), r.end());
      }
      counts.Count[static_cast<size_t>(part)] = kFloors;
      WriteFileAtomic(Work() / OptFileName(part), bytes);
    }
    WriteBlockFile(Work() / kOptCountFile, counts);
  }

  // Slabs that an earlier run diverted to misc part 1, as the misc pass
  // finds them.
  void Diverted() const {
    for (int32_t f = 2; f <= kFloors; ++f) {
      std::vector<MemberBlock> blocks(4);
      std::vector<ResultRec> recs(4);
      for (size_t i = 0; i < blocks.size(); ++i) {
        blocks[i].Name = recs[i].Name = "CK" + std::to_string(i + 1);
        blocks[i].Conc.Qty = "1.20";
        blocks[i].BarRowQty[0] = "12.50";
        recs[i].MemberCount = 1;
        recs[i].Concrete[0] = "1.20";
        recs[i].Rebar[1] = "12.50";
      }
      WriteResultList(Work(), ZatsuBlockFileName(kPartSlab, 1, f), blocks);
      WriteResultList(Work(), ZatsuResultFileName(kPartSlab, 1, f), recs);
    }
  }

  fs::path root_;
  std::vector<std::string> names_;
};

const BenchProject& Project() {
  static BenchProject p;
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
  const BenchProject& p = Project();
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
  const BenchProject& p = Project();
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
    LoadMemberLists(run->Lists, run->Work, kFloors);
    LoadFramingPlans(run->Plans, run->Work, kFloors);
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
