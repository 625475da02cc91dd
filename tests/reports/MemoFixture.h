// A small run for the memo tests: a work folder, the names of the run and
// its totals rebuilt from level-2 files written by the test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/RunTotals.h"
#include "common/Cp932.h"
#include "reports/MemoSettings.h"
#include "support/TempHome.h"

namespace vorb::test {

struct MemoFixture {
  TempHome home;
  MemoRun run;
  MemoSettings s;
  std::unique_ptr<RunTotals> t = std::make_unique<RunTotals>();

  MemoFixture() {
    run.WorkFolder = home.Sub("Tmp");
    run.ProjectName = "P";
    run.FloorCount = 2;
    run.FloorNames[1] = "1F";
    run.FloorNames[2] = "2F";
    run.MiscNames = {"", "雑1", "雑2", "雑3"};
    run.ConcNames[0] = "Fc21";
    run.ConcNames[1] = "Fc24";
    run.FormNames[0] = "普通";
    run.RebarNames[10] = "D10";
    run.RebarNames[13] = "D13";
    run.RebarNames[19] = "D19";
    run.RebarNames[22] = "D22";
    run.RebarNames[25] = "D25";
    run.GradeNames[13] = "SD295";
    run.UnitWeights[13] = 0.995f;
    run.LossRates[13] = 3.0f;
  }
  // Level-2 records of report part r on floor f.
  void Level2(int32_t r, int32_t f, const std::vector<Level2Rec>& recs) {
    WriteResultList(run.WorkFolder, ResultFileName(Level2PrefixOfKind(r), f), recs);
  }
  void Totals() {
    TotalsInput in;
    in.WorkFolder = run.WorkFolder;
    in.FloorCount = run.FloorCount;
    in.KgOutput = s.RebarInKg;
    in.UnitWeights = run.UnitWeights;
    LossRateArray rates{};
    TotalCalcResults(in, *t, rates);
  }
  // The file's bytes as UTF-8.
  std::string Read(const std::string& name) const { return FromCp932(ReadBytes(run.WorkFolder / PathOf(name))); }
};

inline Level2Rec Member(const std::string& name, int32_t count) {
  Level2Rec r;
  r.MemberName = name;
  r.MemberCount = count;
  return r;
}

}  // namespace vorb::test
