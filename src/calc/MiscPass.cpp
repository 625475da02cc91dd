#include "calc/MiscPass.h"

#include <span>

#include "calc/basis/CalcKit.h"
#include "calc/basis/OptionItems.h"

namespace vorb {

namespace {

// The diverted records of one file, when the work folder has it (most
// floors have none; the run's listing of the folder answers).
template <class List>
void AppendList(List& to, const fs::path& work, const std::string& name) {
  if (!ExistsNoCase(work, name)) return;
  using R = typename List::value_type;
  for (R& r : ReadResultList<R>(work, name)) to.push_back(std::move(r));
}

}  // namespace

void Zatsu_Calc(CalcRun& run, int32_t n) {
  CalcWorkspace& w = run.W;
  w.Lists.FreeAll();
  const int32_t f = w.FloorIndex;
  auto& l = w.Lists;
  AppendList(l.MemberBlocks, run.Work, ZatsuBlockFileName(kPartSlab, n, f));
  AppendList(l.SubLines, run.Work, ZatsuSubFileName(kPartSlab, n, f));
  AppendList(l.MemberBlocks, run.Work, ZatsuBlockFileName(kPartWall, n, f));
  AppendList(l.SubLines, run.Work, ZatsuSubFileName(kPartWall, n, f));
  AppendList(l.ResultRecs, run.Work, ZatsuResultFileName(kPartSlab, n, f));
  AppendList(l.ResultRecs, run.Work, ZatsuResultFileName(kPartWall, n, f));
  PassNames names{w.PartName(w.PartIndex),
                  std::span<const std::string>(w.Specs.Type.ConName.data(), kKinds), &run.RangeData,
                  &run.Header};
  FinishPartPass(run.Work, w, names, run.Blocks, OptionItemsOf(run.Work));
}

}  // namespace vorb
