// Taking data from another folder into the open take-off project: drawing
// images to use as underlays, and another project's finishes schedule
// (schedule rooms and materials, work types, units, single masters and
// master sets), merged over the project's own.
#pragma once

#include <string>
#include <vector>

#include "takeoff/data/CfData.h"

namespace vorb {

// The images of a source folder: entries whose name after its first "."
// holds "JPG" (any case), by name.
std::vector<std::string> ListFolderJpegs(const fs::path& folder);
// The images of the project: plain files whose name holds "JPG" (any case),
// by name.
std::vector<std::string> ListProjectJpegs(const fs::path& workFolder);
// Copies the image name of sourceFolder into the work folder unless the
// project already has a file of that name (nothing is then copied). The
// name must be a plain file name. False when nothing was copied; a failed
// copy is reported.
bool CopyUnderlayImages(const fs::path& sourceFolder, const std::string& name, const fs::path& workFolder);

// The entries of a folder that belong to a finishes schedule (room lists,
// room materials, work types, units, a single-master file, "PFMD_" master
// sets), by name without regard to case.
std::vector<std::string> ScheduleEntriesOf(const fs::path& folder);

// The text the project keeps of the last merged folder: the folder
// followed by "\*.*".
std::string MergeSourceText(const fs::path& folder);
// The question asked before a merge from folder: empty when the folder is
// the one merged last (the merge is then not offered).
std::string MergeQuestion(const TComplexFormulaData& d, const fs::path& folder);

enum class MergeOutcome { NoSchedule, SameSource, Declined, Merged };
struct MergeResult {
  MergeOutcome outcome = MergeOutcome::Declined;
  std::vector<std::string> entries;  // the schedule entries found (ListBox21)
  bool lineKindsRebuilt = false;     // the room materials came over
};
// The schedule copy: asks, copies the schedule files over the project's
// (each through a temporary, so a failed copy keeps the project's file and
// is reported), copies the master sets' files into the program folder's
// selected set, and reloads the schedule, the master sets and masters, the
// work types and units, and the line kinds when the room materials came.
MergeResult MergeFiniSchedule(TComplexFormulaData& d, const fs::path& sourceFolder);

// The selected set's masters read again from the program folder's set
// folder alone; a missing file leaves its lists empty.
void LoadSharedMasterSet(TComplexFormulaData& d);

}  // namespace vorb
