// The totals of a run, summed from the level-2 files of every floor entry
// and result kind, and the block of them that "ResultOut4.vrb" holds for
// the merged printing of several projects.
//
// Every value is a decimal text, as the memo prints it; each addition
// reads the two texts as numbers and stores the sum formatted again
// (2 decimals rounded up, 1 decimal for weld counts), so every partial sum
// is rounded as it is stored.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/basis/CalcRecords.h"
#include "calc/basis/LossRates.h"
#include "calc/basis/Recycled.h"
#include "common/Files.h"

namespace vorb {

// Result kinds in total order: footing, base column, pressure slab,
// foundation girder, foundation beam, column, girder, beam, slab, ground
// slab, wall, stair, misc 1-3.
inline constexpr int32_t kResultKinds = 15;
inline constexpr int32_t kTotalFloors = 100;
// The level-2 file prefix of result kind K (0-14).
std::string Level2PrefixOfKind(int32_t kind);

template <size_t N>
using Texts = std::array<std::string, N>;
using ItemTexts = Texts<kKinds>;     // concrete, formwork or rebar (kind k at k-1)
using WeldTexts = Texts<kGasSlots>;  // weld-label slot l at l-1
using KindTexts = Texts<kResultKinds>;
using FloorItems = std::array<ItemTexts, kTotalFloors + 1>;  // floors 1-100
using FloorWelds = std::array<WeldTexts, kTotalFloors + 1>;
using FloorTexts = Texts<kTotalFloors + 1>;

struct RunTotals {
  VORB_RECYCLED_STORAGE(RunTotals, 1)
  std::array<FloorItems, kResultKinds> PartFloorConc, PartFloorForm, PartFloorRebar;
  std::array<FloorWelds, kResultKinds> PartFloorWelds;
  std::array<std::array<FloorTexts, kResultKinds>, kEarthGroups> PartFloorEarth;
  std::array<ItemTexts, kResultKinds> PartConc, PartForm, PartRebar;
  std::array<WeldTexts, kResultKinds> PartWelds;
  std::array<KindTexts, kEarthGroups> PartEarth;
  KindTexts PartConcSum, PartFormSum, PartRebarSum, PartWeldSum;
  FloorItems FloorConc, FloorForm, FloorRebar, FloorRebarT;
  FloorWelds FloorWeldsT;  // welds per floor, summed over kinds
  std::array<FloorTexts, kEarthGroups> FloorEarth;
  FloorTexts FloorConcSum, FloorFormSum, FloorRebarSum, FloorWeldSum;
  std::array<FloorTexts, kResultKinds> PartFloorConcSum, PartFloorFormSum, PartFloorRebarSum,
      PartFloorWeldSum;
  ItemTexts TotalConc, TotalForm, TotalRebar, TotalRebarKg, TotalRebarT, TotalRebarTLoss,
      TotalRebarKgLoss;
  WeldTexts TotalWelds;
  Texts<kEarthGroups> TotalEarth;
  std::string GrandConc, GrandForm, GrandRebarKg, GrandRebarKgCopy, GrandRebarT, GrandRebarTLoss,
      GrandRebarKgLoss, GrandWelds;
  std::string FoundationConc, FrameConc;
};

// What the totals need from the run.
struct TotalsInput {
  fs::path WorkFolder;
  int32_t FloorCount = 0;
  bool KgOutput = false;
  bool LossRateOn = false;
  std::array<float, 101> UnitWeights{};  // kg/m per rebar kind 1-100
};

// Reads the level-2 file of kind K and floor F into list (emptied first)
// and sums it into the part-floor tables of (K, F). A missing file sums
// zero; a text that is no number raises CalcError.
void ReadLevel2Totals(const TotalsInput& in, int32_t kind, int32_t floor, RunTotals& t,
                      std::vector<Level2Rec>& list);
// Rebuilds every table of t from the work folder's level-2 files and sets
// rates to the loss rates used (zero unless the option is on and the rate
// file exists).
void TotalCalcResults(const TotalsInput& in, RunTotals& t, LossRateArray& rates);

// Empties the part-floor tables (PartFloorConc, PartFloorForm,
// PartFloorRebar, PartFloorWelds, PartFloorEarth) of floors from..to, the
// only texts TotalCalcResults leaves alone (those of floors above the run's
// floor count), so that totals built over an earlier run's hold nothing of
// it.
void ClearPartFloors(RunTotals& t, size_t from, size_t to);

inline constexpr size_t kResultOut4Size = 190960;
inline constexpr const char* kResultOut4File = "ResultOut4.vrb";
// The ResultOut4 block of the totals, byte for byte.
std::vector<uint8_t> EncodeResultOut4(const RunTotals& t);
// Writes it to "ResultOut4.vrb" in the work folder.
void WriteResultOut4(const fs::path& workFolder, const RunTotals& t);

}  // namespace vorb
