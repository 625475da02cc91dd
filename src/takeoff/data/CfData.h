// The take-off window's data: every list and state value that the take-off
// units load, save and work on, in one plain struct that the window owns
// and passes to them. No Qt here.
//
// The common finishes schedule comes in as the schedule's own data
// (TCFRData), read and written by its own readers: its rooms and materials
// per list number (CfScheduleRooms and CfScheduleRoomMaterials), the wall
// kinds it writes (CfWallKindIndex, CfWallKindRows), the work types and
// units (CfKoujiList, CfUnitList) and the finish master sets
// (CfSingleMasters, CfCompositeMasters, CfMasterSetName).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/UserIO.h"
#include "finishes/CFR1.h"
#include "finishes/FiniRecordFiles.h"
#include "fittings/TategFiles.h"
#include "takeoff/data/CfRecords.h"

namespace vorb {

namespace fs = std::filesystem;

// The auto-calculation settings (計算条件 and 芯線組入力条件), as their
// controls hold them; the defaults are those of a new file.
struct CfCondition {
  std::string EdlA = "100";      // Edit23
  std::string EdlB = "1";        // Edit24
  bool MouldingDeduct = false;   // CheckBox73
  int32_t Tag = 333;             // Panel76's tag
  bool CrossBeams = true;        // CheckBox95
  bool ShiftDeletes = true;      // CheckBox104
  std::string FittingReach = "200";  // Edit44
  bool DropOriginal = false;     // CheckBox110
  int32_t GroupLines = 0;        // RadioGroup35
  int32_t WallHeightBy = 0;      // RadioGroup37
  int32_t AreaMethod = 0;        // RadioGroup3
  std::string CurtainPlus = "0.3";  // Edit20
  std::string FittingMin = "0.5";   // Edit25
  std::string BeamMin = "0.5";      // Edit26
  std::string SplitRatio = "7";     // Edit52
};

// One memo of the memo grid: date, room, tab and part, text.
using MemoRow = std::array<std::string, 4>;

struct TComplexFormulaData {
  fs::path WorkFolder;   // the project's work folder ("Tmp" under the project folder)
  fs::path ShareFolder;  // the program folder

  // The project lists, saved in the take-off files.
  std::vector<CfRoomRec> CfRooms;
  std::vector<CfLineRec> CfRoomLines, CfRoomOutLines, CfRoomOutParaLines, CfRoomInPartLines, CfRoomFacilityLines,
      CfRoomHMFloorLines, CfRoomHMWallLines, CfRoomHMCeilingLines;
  std::vector<CfNamedEntryRec> CfRoomBeams;
  std::vector<CfLineRec> CfRoomBeamFrames;
  std::vector<CfTopLineRec> CfRoomTopLines;
  std::vector<CfFixtureRec> CfRoomFixtures;
  std::vector<CfOpeningIndexRec> CfRoomOpeningIndex;
  std::vector<CfSegRec> CfRoomOpeningSegs;
  std::vector<CfOpeningIndexRec> CfEstimateOpeningIndex;
  std::vector<CfSegRec> CfEstimateOpeningSegs;
  std::vector<CfRoomCoreRec> CfRoomCores;
  std::vector<CfItemRec> CfRoomItems;
  std::vector<CfBzRoomRec> CfBzRooms;
  std::vector<CfNamedEntryRec> CfPmemEntries, CfWallHeaders, CfWallColors;
  std::vector<CfUnderlayRec> CfUnderlays;
  std::vector<CfUnderlayMulRec> CfUnderlayMuls;
  std::vector<CfNamedEntryRec> CfSubUnderlays, CfFittingFilters, CfFormulaTemplates;
  std::vector<CfCoreLineRec> CfGridLines;
  std::vector<CfCoreLineSetRec> CfCoreLineSets;
  std::vector<CfCoreLineRec> CfCoreLines;
  std::vector<CfOpeningIndexRec> CfCoreLineOpeningIndex;
  std::vector<CfSegRec> CfCoreLineOpeningSegs;
  std::vector<CfNamedEntryRec> CfBayWindows;
  std::vector<CfMemberSizeRec> CfBeamMembers;
  std::vector<CfBeamIndexRec> CfBeamIndex;
  std::vector<CfSegRec> CfBeamSegs;
  std::vector<CfMemberSizeRec> CfColumnMembers;
  std::vector<CfNamedEntryRec> CfPasteBoardIndex;
  std::vector<CfItemRec> CfPasteBoardItems;
  std::vector<FiniFinalRec> CfFiniFinals;  // rebuilt on every save, never read back
  std::string MergedFileList;              // at most 180 characters

  // The small settings.
  std::vector<MemoRow> MemoRows{MemoRow{}};  // StringGrid6
  int32_t MeasureUnitIndex = 0;              // ComboBox4: "100", "10", "5", "1"
  std::string WallPaperFolder;               // DirectoryListBox1
  bool KeepWallPaperFolder = true;           // CheckBox99 初期ﾌｫﾙﾀﾞとする
  bool SaveSharedMembers = false;            // CheckBox93 汎用ﾏｽﾀ保存
  float ProjectAmount = 0;                   // rounded to whole thousands
  CfCondition Condition;
  std::vector<CfNamedEntryRec> CfCurtainWords;

  // The common finishes schedule, the wall kinds and the master sets.
  TCFRData Schedule;
  std::vector<ScheduleMaterialRec> CfCommonWallMaterials;
  std::vector<std::string> MasterSetItems;  // ComboBox3
  int MasterSetSelected = 0;

  // The fittings register and what is made of it.
  std::vector<TategFN1Rec> CfTateguList;
  std::vector<CfOpeningTypeRec> CfOpeningTypes;
  std::vector<CfOpeningIndexRec> CfFittingShapeIndex;
  std::vector<CfSegRec> CfFittingShapeSegs;

  // Files found damaged while loading: named once and not rewritten, so
  // that a save cannot replace what could not be read by an empty list.
  std::set<fs::path> Unreadable;
};

// Points the data (and the schedule's) at the two folders.
void SetTakeoffFolders(TComplexFormulaData& d, const fs::path& work, const fs::path& share);

// The first line of a text file of the folder (any case), as UTF-8;
// nothing when there is no such file (a folder of that name included).
// FileError when it cannot be read.
std::optional<std::string> ReadFirstLine(const fs::path& folder, std::string_view name);

// A record file of the take-off found by name (any case): nothing when it
// is missing; a file whose length is not its count of records is named in
// an error once, remembered as unreadable and read as empty.
template <class R>
std::optional<std::vector<R>> ReadTakeoffList(TComplexFormulaData& d, const fs::path& folder, std::string_view name) {
  auto file = FindNoCase(folder, name);
  if (!file || !fs::is_regular_file(*file)) return std::nullopt;
  try {
    return ReadRawRecordFile<R>(*file);
  } catch (const FileError& e) {
    if (d.Unreadable.insert(*file).second) ShowError(e.what());
    return std::vector<R>{};
  }
}

}  // namespace vorb
