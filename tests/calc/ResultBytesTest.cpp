// Every file a calculation writes, byte for byte: the projects below are
// run and each file of their work folders is compared with the hash list
// in data/ResultHashes.txt, recorded from runs known to be right. A change
// that only makes the run cheaper must leave every hash as it is.
//
// To record the list afresh (after a change that is meant to alter
// results), run the test with VORB_RECORD_RESULT_HASHES=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "CalcBenchProject.h"
#include "RPlateFixture.h"
#include "WallFixture.h"
#include "calc/CalcRunDriver.h"
#include "calc/SmallRun.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

// "size:fnv1a64" of a file's bytes.
std::string Fingerprint(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  std::ostringstream s;
  s << bytes.size() << ':' << std::hex << h;
  return s.str();
}

using Hashes = std::map<std::string, std::string>;

// Every file under folder, named "scenario/relative path".
void AddFolder(Hashes& out, const std::string& scenario, const fs::path& folder) {
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      out[scenario + "/" + PathText(fs::relative(e.path(), folder))] = Fingerprint(e.path());
}

fs::path ListFile() { return fs::path(VORB_TESTS_SOURCE_DIR) / "calc" / "data" / "ResultHashes.txt"; }

Hashes ReadList() {
  Hashes h;
  std::ifstream in(ListFile());
  std::string name, print;
  while (in >> name >> print) h[name] = print;
  return h;
}

// A whole run of the generated project (two storeys over the foundation, a
// 4 × 3 grid), with or without its girder thickenings, for one request.
void BenchRun(Hashes& out, const std::string& scenario, const RunRequest& req, bool thickenings = false) {
  test::TempHome home;
  test::ScriptedUserIO io;
  const bench::CalcBenchProject project(home.Sub("Project"), {2, 4, 3, thickenings});
  auto run = std::make_unique<CalcRun>();
  project.Prepare(*run);
  ASSERT_EQ(RunCalculation(*run, req, {}, BuiltPartCalculators()), RunOutcome::Completed) << scenario;
  AddFolder(out, scenario, project.Work());
}

// The projects of the calculation tests, run through every calculator.
Hashes RunEveryProject() {
  Hashes out;
  BenchRun(out, "bench-all", {kRangeAll, 0, 1});
  BenchRun(out, "bench-floor2", {kRangeFloor, 0, 2});
  BenchRun(out, "bench-wall", {kRangePart, kPartWall, 1});
  BenchRun(out, "bench-thick", {kRangeAll, 0, 1}, true);
  {
    test::TempHome home;
    test::ScriptedUserIO io;
    auto run = std::make_unique<CalcRun>();
    test::PrepareSmallRun(*run, home.Sub("Tmp"), home.Path(), std::string(ShiyoTypeBlockRec::kSize, '\0'));
    EXPECT_EQ(RunCalculation(*run, {kRangeAll, 0, 1}, {}, BuiltPartCalculators()), RunOutcome::Completed);
    AddFolder(out, "small-all", run->Work);
  }
  {
    WallFloor f;
    f.Fitting("AW1", "", {"1.8", "1.2", "", "", ""});
    f.FixedOpening("AW1", 5);
    f.FixedOpening("1.5*2", 2);
    f.Bars(0) = f.Bars(1) = WallFloor::Group(1, 0, 200, 0, true);
    f.Bars(2) = f.Bars(3) = WallFloor::Group(2, 3, 200, 0, true, 2);
    f.Bars(7) = WallFloor::Group(3, 0, 2, 0);
    f.Calc();
    AddFolder(out, "wall", f.run->Work);
  }
  {
    test::RPlateFloor fl;
    fl.GirderRec("G1", 0.4f, 1.0f);
    FszSlabRec& r = fl.Polygon("R1", {{0, 0}, {10.4f, 0}, {10.4f, 5.4f}, {0, 5.4f}}, {"G1"}, 0, 4);
    r.OpenCount = 1;
    r.OpenName[0] = "1.2*1.0";
    r.OpenNum[0] = 1;
    RPlateLstRec& m = fl.Member("R1", 0.3f);
    m.LeanConcThick = 0.05f;
    m.GravelThick = 0.1f;
    m.Slots[0] = m.Slots[2] = {2, 0, 200, 0, 1, 1, 0};
    fl.Run();
    AddFolder(out, "rplate", fl.run.Work);
  }
  return out;
}

TEST(ResultBytes, EveryFileOfTheTestProjectsIsAsRecorded) {
  const Hashes now = RunEveryProject();
  ASSERT_FALSE(now.empty());
  const char* record = std::getenv("VORB_RECORD_RESULT_HASHES");
  if (record && *record == '1') {
    std::ofstream out(ListFile());
    for (const auto& [name, print] : now) out << name << ' ' << print << '\n';
    GTEST_SKIP() << "recorded " << now.size() << " files into " << ListFile();
  }
  const Hashes recorded = ReadList();
  ASSERT_FALSE(recorded.empty()) << "no hash list at " << ListFile();
  for (const auto& [name, print] : recorded) {
    const auto it = now.find(name);
    if (it == now.end())
      ADD_FAILURE() << name << " was not written";
    else
      EXPECT_EQ(it->second, print) << name;
  }
  for (const auto& [name, print] : now)
    EXPECT_TRUE(recorded.contains(name)) << name << " is written but not recorded";
}

}  // namespace
}  // namespace vorb
