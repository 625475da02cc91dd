// A small project ready for a calculation run: three floor entries (基礎,
// 1F, 2F), twenty rebar kinds and the shared specification in the program
// folder. The run writes its files into work.
#pragma once

#include <filesystem>
#include <string>

#include "calc/basis/CalcRun.h"
#include "support/TempHome.h"

namespace vorb::test {

inline void PrepareSmallRun(CalcRun& run, const std::filesystem::path& work, const std::filesystem::path& programDir,
                            const std::string& specType) {
  run.Work = work;
  run.ProgramDir = programDir;
  run.W.FloorCount = 3;
  run.W.FloorNames[1] = "基礎";
  run.W.FloorNames[2] = "1F";
  run.W.FloorNames[3] = "2F";
  const char* bars[] = {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38",
                        "D41", "D51", "SD295A", "SD345", "SD390", "SD490", "S10", "S13", "S16", "ABCDEFGHIJ"};
  for (size_t k = 1; k <= 20; ++k) run.RangeData.RebarName[k] = bars[k - 1];
  WriteBytes(programDir / "ShiyoTypeNew.vrb", specType);
  WriteBytes(programDir / "Shiyo.vrb", std::string(600, '\0'));
}

}  // namespace vorb::test
