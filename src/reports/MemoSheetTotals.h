// The totals of the second print pattern: built from the level-2 files
// like the run totals but with the parts in the order of the sheets
// (9 壁, 10 階段, 11-13 misc parts, 14 土間スラブ). A table set of its own;
// the run totals are never reordered.
#pragma once

#include <memory>

#include "calc/basis/RunTotals.h"
#include "reports/MemoSettings.h"

namespace vorb {

struct MemoSheetTotals {
  // Indexed by sheet part (0-14) and floor entry.
  std::array<FloorTexts, kResultKinds> PartConcSum, PartFormSum;
  std::array<FloorItems, kResultKinds> PartRebar;
  std::array<FloorWelds, kResultKinds> PartWelds;
  // Per floor entry, over the sheet parts.
  FloorItems FloorRebar, FloorRebarT;
  FloorWelds FloorWeldsT;
  FloorTexts FloorConcSum, FloorFormSum;
};

// The run-totals part of sheet part s (0-14).
int32_t MemoSheetPartToReportPart(int32_t s);
// The label of sheet part s.
std::string MemoSheetPartLabel(int32_t s, bool girdersApart, const MemoRun& run);

// Rebuilds the sheet totals from the level-2 files of the work folder.
std::unique_ptr<MemoSheetTotals> BuildSheetTotals(const MemoRun& run, const MemoSettings& s);

}  // namespace vorb
