// The result rows of the finishing calculation: a room's formula lines
// turned into quantity rows, expanded by the materials the finishes
// schedule gives the room (a header, the materials and a base-quantity row
// per block, then a blank row), the corrections of an earlier run carried
// over, and the floor's rows that keep them between runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "finishing/FiniWork.h"
#include "plan/FinishingEngine.h"

namespace vorb {

// Fields of a result row (824 bytes).
namespace row {
inline constexpr size_t kFlag = 0, kKind = 4, kRoomName = 49, kRoom = 152, kPart = 156, kName = 160, kSpec = 261,
                        kUnit = 362, kWork = 383, kNote = 484, kFormula = 585, kQty = 788, kCount = 792, kTag = 796,
                        kSeq = 820;
// The tag is read up to 23 bytes and written at most 20.
inline constexpr size_t kTagRead = 23, kTagWrite = 20;
inline std::string Name(const FiniResultRow& r) { return r.Str(kName, 100); }
inline std::string Note(const FiniResultRow& r) { return r.Str(kNote, 100); }
inline std::string Formula(const FiniResultRow& r) { return r.Str(kFormula, 200); }
inline std::string Tag(const FiniResultRow& r) { return r.Str(kTag, kTagRead); }
inline float Qty(const FiniResultRow& r) { return r.F32(kQty); }
}  // namespace row

// A room's range of lines in the schedule (9999, 9998 none), its
// secondary-wall state and kinds; and the check row of its sub-parts.
struct ScheduleRangeRow {
  int32_t First = 9999, Last = 9998;
  float Wall2 = 0;
  std::string Text;
};
struct ScheduleCheckRow {
  int32_t Column = 0, Beam = 0;
  float Wall = 0;
  std::string Text;
};

// The lists of the result step that live beyond one room.
struct FiniResultWork {
  std::vector<FiniResultRow> Work, Merged;
  // The rows kept before a run with corrections, and those that found no
  // place in it.
  std::vector<FiniResultRow> Saved, Rejected;
  std::vector<ScheduleCheckRow> CheckRows;
  std::vector<ScheduleRangeRow> RangeRows;
};

// The room's rows from w.FormulaLines, put in place of its rows in the
// floor's; false (a stop) leaves the room's rows as they were.
bool CollectRoomFormulaResults(FiniContext& c, FiniWork& w, FiniResultWork& rw, int32_t room);
// rw.Merged from rw.Work for the room.
void ExpandRowsBySchedule(FiniContext& c, FiniWork& w, FiniResultWork& rw, int32_t room);
// A "?" (or "？") in the specification becomes the class of the ceiling
// void of the room on floor entry `floor`.
void ApplyCeilingVoidClass(FiniResultRow& r, const CpxRoom& room, int32_t floor);
// The exterior-insulation block of the part-list entry just picked.
void AddOuterInsulationRows(FiniContext& c, FiniWork& w, FiniResultWork& rw, const FiniResultRow& cur);
// The room's kept corrections carried over to rw.Merged; those without a
// place go to rw.Rejected.
void ReapplyRoomAdjustments(FiniWork& w, FiniResultWork& rw, int32_t room);
// The first row of the n-th block without header of the part code (9999 none).
int32_t FindUntitledBlockStart(const std::vector<FiniResultRow>& rows, int32_t code, int32_t n);
// The check panel's rows for rw.Rejected: a heading row, then one a row.
std::vector<std::vector<std::string>> RejectedAdjustmentRows(const FiniResultWork& rw);
// The user's choice for the rejected rows (0 each at the foot of its part,
// 1 dropped); the list is emptied.
void ResetRoomResultRows(FinishResults& r, FiniResultWork& rw, int32_t choice);
// n blank rows of the part code of the room of `like`, appended to the floor's.
void AppendResumeSeparator(FinishResults& r, FiniResultWork& rw, const FiniResultRow& like, int32_t code, int32_t n);

// The floor's work lists around a run.
void FreeFloorResultRows(FinishResults& r);
void KeepAdjustmentRows(const FinishResults& r, FiniResultWork& rw);
void FreeAdjustmentRowCopies(FiniResultWork& rw);
void ResetScheduleItemMarks(FinishResults& r);

}  // namespace vorb
