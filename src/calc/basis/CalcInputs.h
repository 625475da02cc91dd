// The inputs of a run read afresh from the work folder before every run:
// the member lists (with the base columns derived from the columns when
// the project has no base-column file) and the framing plan of every
// floor entry (placed members, continuous girder runs and their line
// segments, pressure-slab and slab regions, and the members' 28-byte
// records). The files are read with the list editor's and the framing-plan
// editor's readers.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framing/FszData.h"
#include "framing/FszEditor.h"
#include "lists/LstFiles.h"

namespace vorb {

// What the calculation takes of one floor's plan.
struct CalcPlanFloor {
  std::vector<FszMemberRec> Members;
  std::vector<int32_t> GirderRuns;  // segments of each continuous run, in run order
  std::vector<FszGbwRec> Lines;     // the segments of every run, in run order
  std::vector<FszSlabRec> RPlateRegions, SlabRegions;
  std::vector<FszIronRec> MemberIron;  // one per member; zero when the floor has no such file
  // The name of each continuous girder run (its grid line), in run order;
  // the pressure-slab pass names the runs along a slab in its header.
  std::vector<std::string> RunNames;
};
using PlanFloors = std::array<CalcPlanFloor, kLstMaxFloorEntry + 1>;

// Reads every member list of floor entries up to floorCount into lists
// (emptied first). Without "BColumnLstNew.vrb" each floor's base columns
// are made from its columns, record for record. False when a damaged file
// was reported (its whole records are kept).
bool LoadMemberLists(LstLists& lists, const std::filesystem::path& work, int32_t floorCount);

// A fittings register entry as the calculation uses it.
struct TategCalcRec {
  std::string Name;
  std::string WallGirder;  // the wall girder the fitting sits in, when known
  std::string Shape;
  std::array<std::string, 5> Size;  // a (width text) … e
};

// The fittings register (names cut to the 6 bytes of the calculation's
// records): "TategFN1.vrb" when the project has it (no wall girders), else
// "Tateg.vrb" with the wall-girder names of "TategWallG.vrb", one per
// register entry in order (its own count is not used; entries beyond its
// names keep none). Missing files give an empty register; FileError names
// a damaged one.
std::vector<TategCalcRec> LoadCalcFittings(const std::filesystem::path& work);

// Reads the plans of floor entries 1..floorCount (every floor emptied
// first). A floor without its plan file has empty lists, even when its
// member-record file exists. FileError names a damaged plan file.
void LoadFramingPlans(PlanFloors& plans, const std::filesystem::path& work, int32_t floorCount);

}  // namespace vorb
