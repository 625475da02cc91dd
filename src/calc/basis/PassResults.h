// The end of a part pass: the summary records of the part built from its
// result records, and the part's per-floor files written.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "calc/basis/CalcRecords.h"
#include "calc/basis/CalcWorkspace.h"
#include "common/Files.h"

namespace vorb {

// The grade slot (1-9) of a bar whose grade is grade, searched in the
// grade names of slots 1-9 of the part's grade rows (specification part 4,
// the girder pass, searches the second name column; parts 1-3 and 5-9 the
// first; other parts nothing), matched byte for byte. A blank grade is 0.
// A grade with no row asks whether to go on, naming grade and bar, until
// an answer other than Yes sets calcAbort; then it only gives 0.
int32_t CheckRebarGradeSpec(int32_t specPart, const std::string& grade, const std::string& barName,
                            std::span<const std::string, 10> firstNames,
                            std::span<const std::string, 10> secondNames, bool& calcAbort);

// Rebuilds the level-1 detail lines from the part's member blocks: per
// member its header line, then every line whose quantity is neither empty
// nor "0.00" — concrete, formwork, the ten earthwork groups, bar rows and
// added items. concNames and formNames name kinds 0-99.
void BuildLevel1Lines(CalcWorkspace& w, const std::string& partName,
                      std::span<const std::string> concNames, std::span<const std::string> formNames);

// The level-2 list (0-3) a result record of part goes to: girders FG, FB,
// G, B by the name's first letter, a "G" anywhere in it, the summary
// markers 99999, 99991 and 99992 and the girder-separation option; slabs
// S or Do (names starting with "D"); every other part list 0.
int32_t Level2ListOf(int32_t part, std::string_view name, int32_t memberCount, bool girderSeparate);

// Rebuilds the four level-2 lists from the part's result records, with the
// part's code and name and the current floor; with kg output the rebar
// lengths become weights (unitWeights per rebar kind 1-100, kg/m).
void BuildLevel2Recs(CalcWorkspace& w, const std::string& partName,
                     const std::array<float, 101>& unitWeights);

// Refills the run header block a part pass writes: project name and areas,
// output unit, kind names, unit weights, loss rates (all zero, in the
// workspace too, when the loss-rate option is off), weld labels and the
// names of floor entries 1..FloorCount (later entries keep what they held).
void RefillBukkenMain(BukkenMainBlock& b, CalcWorkspace& w, const BukkenHeaderRec& header,
                      std::span<const std::string> concNames, const RangeMaxRec& range);

// The blocks a part's result files carry besides its lists.
struct RunHeaderBlocks {
  BukkenMainBlock BukkenMain;
  CalcConditionBlock Condition;
  CalcCondition2Block Condition2;
  YoboriDataBlock Yobori;
};

// The part's level-1 file, its level-2 file(s) (FG, FB, G, B for girders;
// S, Do for slabs), then the run header files.
void WriteLevelFiles(const fs::path& work, const CalcWorkspace& w, const RunHeaderBlocks& h);
// The part's sub file.
void WriteSubFile(const fs::path& work, const CalcWorkspace& w);
// Slabs and walls only: the member blocks, result records and sub lines
// diverted to misc parts 1-3, every file written even when empty.
void WriteZatsuLevelFiles(const fs::path& work, const CalcWorkspace& w);
void WriteZatsuSubFiles(const fs::path& work, const CalcWorkspace& w);

// The frame around a part's member loop. BeginPartPass puts the member
// work to its start state and empties every list; FinishPartPass builds
// the detail lines, lets the option items add to the result records, builds
// the summaries, refills the header block and writes the part's files
// (and, for slabs and walls, the misc-routed ones).
struct PassNames {
  std::string PartName;
  std::span<const std::string> ConcNames;  // kinds 0-99
  const RangeMaxRec* Range = nullptr;
  const BukkenHeaderRec* Header = nullptr;
};
void BeginPartPass(CalcWorkspace& w);
void FinishPartPass(const fs::path& work, CalcWorkspace& w, const PassNames& names, RunHeaderBlocks& h,
                    const std::function<void(CalcWorkspace&)>& optionItems = {});

}  // namespace vorb
