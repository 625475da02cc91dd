#include "calc/MiscPass.h"

#include <set>
#include <span>

#include "calc/CalcKit.h"
#include "calc/OptionItems.h"

namespace vorb {

namespace {

// The names of the work folder's files in upper case, listed once for the
// pass: most floors have no diverted files to look for.
std::set<std::string> UpperNames(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.insert(UpperAscii(PathText(it->path().filename())));
  }
  return names;
}

template <class R>
void AppendList(std::vector<R>& to, const fs::path& work, const std::set<std::string>& present, std::string name) {
  if (!present.contains(UpperAscii(name))) return;
  std::vector<R> from = ReadResultList<R>(work, name);
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

void Zatsu_Calc(CalcRun& run, int32_t n) {
  CalcWorkspace& w = run.W;
  w.Lists.FreeAll();
  const int32_t f = w.FloorIndex;
  auto& l = w.Lists;
  const auto present = UpperNames(run.Work);
  AppendList(l.MemberBlocks, run.Work, present, ZatsuBlockFileName(kPartSlab, n, f));
  AppendList(l.SubLines, run.Work, present, ZatsuSubFileName(kPartSlab, n, f));
  AppendList(l.MemberBlocks, run.Work, present, ZatsuBlockFileName(kPartWall, n, f));
  AppendList(l.SubLines, run.Work, present, ZatsuSubFileName(kPartWall, n, f));
  AppendList(l.ResultRecs, run.Work, present, ZatsuResultFileName(kPartSlab, n, f));
  AppendList(l.ResultRecs, run.Work, present, ZatsuResultFileName(kPartWall, n, f));
  PassNames names{w.PartName(w.PartIndex),
                  std::span<const std::string>(w.Specs.Type.ConName.data(), kKinds), &run.RangeData,
                  &run.Header};
  FinishPartPass(run.Work, w, names, run.Blocks, OptionItemsOf(run.Work));
}

}  // namespace vorb
