// Moving the column and girder lists to new floor entries after the floor
// counts of the project changed (the mappings are set up in the overview,
// shell/FloorMove.h): the list files and their per-floor counts are
// rewritten. The base-column records (one per column record) and the
// continuous-footing entries (one per girder record) move with their lists.
#pragma once

#include <cstdint>
#include <filesystem>

#include "lists/LstRecords.h"
#include "shell/FloorMove.h"

namespace vorb {

namespace fs = std::filesystem;

static_assert(kLstMaxFloorEntry == kMaxFloorEntries);

// Rewrites "ColumnLstNew.vrb" (with "BColumnLstNew.vrb" when present),
// "GirderLstNew.vrb" (with "NunoLst.vrb") and then "SecNumLstNew.vrb" of the
// work folder: new floor e takes a full copy of the list of its source
// floor; the counts follow the new lists, those above the new floor count
// become 0. Every file is read before the first is written; a file shorter
// than its counts is reported and nothing is written (false). Nothing is
// done (true) without a count block.
bool MoveFloorLists(const fs::path& workFolder, int32_t oldFloorCount, int32_t newFloorCount,
                    const FloorMoveMaps& maps);

}  // namespace vorb
