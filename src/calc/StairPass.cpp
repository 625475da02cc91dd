#include "calc/StairPass.h"

#include <span>

#include "calc/basis/OptionItems.h"

namespace vorb {

namespace {

std::span<const std::string> ConcNamesOf(const CalcRun& run) {
  return std::span<const std::string>(run.W.Specs.Type.ConName.data(), kKinds);
}

}  // namespace

void Stair_Calc(CalcRun& run) {
  CalcWorkspace& w = run.W;
  // The member work stays as the previous pass left it; the stair has no
  // members and no sub lines of its own.
  auto& l = w.Lists;
  l.MemberBlocks.clear();
  for (auto& m : l.MiscMemberBlocks) m.clear();
  l.ResultRecs.clear();
  for (auto& m : l.MiscResultRecs) m.clear();
  l.Level1List.clear();
  for (auto& m : l.Level2Lists) m.clear();
  const std::string name = w.PartName(w.PartIndex);
  const auto conc = ConcNamesOf(run);
  std::span<const std::string> form(run.RangeData.FormworkName.data(), kKinds);
  BuildLevel1Lines(w, name, conc, form);
  CalcOptionItems(w, run.Work);
  BuildLevel2Recs(w, name, run.RangeData.RebarWeight);
  RefillBukkenMain(run.Blocks.BukkenMain, w, run.Header, conc, run.RangeData);
  WriteLevelFiles(run.Work, w, run.Blocks);
}

}  // namespace vorb
