// The take-off data set on disk: every record file of the take-off window
// with its older name and size, the load order with its corrections, and
// the save of the whole set as one change (every file is written under a
// temporary name first and put in place only when all are written, so a
// failing save leaves the last good set whole).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "takeoff/data/CfData.h"

namespace vorb {

// The files a save writes, by folder, each as its whole content.
struct TakeoffSaveFiles {
  NamedBytes Work;   // the work folder
  NamedBytes Share;  // the program folder
};

// Reads the whole data set as the window does when it opens: the settings,
// the master-set list, the schedule, work types and units, the masters, the
// take-off files, the fittings register with its outlines, and the entries
// of "ComplexformulaPmem.vrb".
void LoadTakeoffData(TComplexFormulaData& d);

// The take-off files alone (rooms, openings, cores and items, wall headers,
// wall kinds, memo, underlays, measure unit, fitting lists, core lines,
// members, beams, paste board, merged list).
void LoadFormulaData(TComplexFormulaData& d);
void LoadRoomFiles(TComplexFormulaData& d);
void LoadOpeningFiles(TComplexFormulaData& d);
// Rooms' cores and item rows; only with the current item file the link
// texts are corrected and the project amount is summed. Either way the
// rows' line-range links are built afresh.
void LoadRoomCoreFiles(TComplexFormulaData& d);
void LoadWallHeaderFile(TComplexFormulaData& d);
void LoadUnderlayFiles(TComplexFormulaData& d);
void LoadCoreLineFiles(TComplexFormulaData& d);
void LoadColumnMembers(TComplexFormulaData& d);
void LoadBeamFiles(TComplexFormulaData& d);
void LoadPasteBoardFiles(TComplexFormulaData& d);
void LoadPmem(TComplexFormulaData& d);
// 汎用ﾏｽﾀ呼込: the program folder's beam members.
void LoadBeamsMember(TComplexFormulaData& d);

// A link text as the current item file is corrected: the first "+-"
// becomes "+"; then a text holding "AC" becomes "AC", one beginning with
// "\" becomes empty.
std::string CorrectedLinkText(const std::string& text);
// Sum of quantity × unit price of every item row, rounded to whole
// thousands (halves to the even thousand).
float ProjectAmountOf(const std::vector<CfItemRec>& items);
// Keeps of the openings on core lines (each with its one segment) those
// with a type name; of openings of the same owner lying on one another
// (the later one's segment crosses the perpendicular through the earlier
// one's midpoint less than 0.1 m from it) only the first keeps its name.
void DropDuplicateOpenings(std::vector<CfOpeningIndexRec>& index, std::vector<CfSegRec>& segs);

// Every file of the save step, after the result rows are rebuilt: the
// fittings register, the take-off files, the schedule lists, the results
// and the settings. Files found unreadable at loading are left out.
TakeoffSaveFiles EncodeTakeoffFiles(TComplexFormulaData& d);
// The save step of the window: builds the files, writes each folder's as
// one change, then the master set. On a failure the file is named in an
// error message and false is returned.
bool SaveTakeoffData(TComplexFormulaData& d);

}  // namespace vorb
