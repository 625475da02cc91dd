#include "calc/MiscPass.h"

#include <span>

#include "calc/OptionItems.h"

namespace vorb {

namespace {

template <class R>
void AppendList(std::vector<R>& to, const fs::path& work, const std::string& name) {
  std::vector<R> from = ReadResultList<R>(work, name);
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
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
