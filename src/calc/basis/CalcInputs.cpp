/*
 * Reads a run's inputs from the work folder through the list and framing-plan readers: the member
 * lists, the fittings register and each floor's plan. Each plan's girder runs are flattened into
 * one segment list, with the run lengths kept alongside, so a run's segments start at the sum of
 * the earlier run lengths.
 */
#include "calc/basis/CalcInputs.h"

#include <algorithm>
#include <iterator>

#include "common/Files.h"
#include "fittings/TategFiles.h"
#include "framing/FszFiles.h"
#include "framing/FszLists.h"

namespace vorb {

bool LoadMemberLists(LstLists& lists, const fs::path& work, int32_t floorCount) {
  lists = LstLists{};
  bool intact = true;
  // Every kind is loaded even after a damaged one, and the result is false if any kind reported
  // damage.
  for (int32_t kind : {kLstFooting, kLstColumn, kLstGirder, kLstRPlate, kLstSlab, kLstWall})
    intact &= LoadLstFiles(lists, kind, work, floorCount);
  const int32_t last = std::min(floorCount, kLstMaxFloorEntry);
  if (ExistsNoCase(work, kBColumnLstFile)) {
    intact &= LoadLstFiles(lists, kLstBColumn, work, floorCount);
  } else {
    // Derived base columns start at floor entry 2; floor 1, the foundation, gets none.
    for (int32_t f = 2; f <= last; ++f) {
      auto& b = lists.BColumn[static_cast<size_t>(f)];
      b.clear();
      for (const auto& c : lists.Column[static_cast<size_t>(f)]) b.push_back(ColumnToBColumn(c));
    }
  }
  return intact;
}

std::vector<TategCalcRec> LoadCalcFittings(const fs::path& work) {
  std::vector<TategCalcRec> out;
  for (RegisterEntry& e : ReadRegisterEntries(work))
    out.push_back({std::move(e.Name), std::move(e.WallBeam), std::move(e.Shape), std::move(e.Size)});
  return out;
}

void LoadFramingPlans(PlanFloors& plans, const fs::path& work, int32_t floorCount) {
  for (auto& p : plans) p = CalcPlanFloor{};
  const int32_t last = std::min(floorCount, kLstMaxFloorEntry);
  for (int32_t f = 1; f <= last; ++f) {
    CalcPlanFloor& p = plans[static_cast<size_t>(f)];
    auto file = FindNoCase(work, FszFileName(f));
    if (!file) continue;
    auto bytes = ReadFileBytes(*file);
    if (!bytes) continue;
    FszFloor floor;
    DecodeFszFile(*file, *bytes, floor);
    // The decoded floor is not needed again: its records move over.
    p.Members = std::move(floor.Column);
    size_t lines = 0;
    for (const auto& run : floor.GBW) lines += run.size();
    p.Lines.reserve(lines);
    for (auto& run : floor.GBW) {
      // Two runs of 3 and 4 segments give GirderRuns {3, 4} and 7 Lines, with the second run
      // starting at index 3.
      p.GirderRuns.push_back(static_cast<int32_t>(run.size()));
      p.Lines.insert(p.Lines.end(), std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
    }
    for (GridName& n : floor.LineName) p.RunNames.push_back(std::move(n.Text));
    p.RPlateRegions = std::move(floor.RPlate);
    p.SlabRegions = std::move(floor.Slab);
    // Each member first gets a zero record; a readable record file replaces the whole list.
    p.MemberIron.assign(p.Members.size(), FszIronRec{});
    if (auto iron = FindNoCase(work, FszIronFileName(f)))
      if (auto ib = ReadFileBytes(*iron))
        p.MemberIron = DecodeFszIronFile(*iron, *ib, static_cast<int32_t>(p.Members.size()));
  }
}

}  // namespace vorb
