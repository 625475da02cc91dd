// The member data grid beside the plan (the thickenings, placed openings or
// slits of the floor, all of them or those of the edited member) and the
// side lists of the modes: slits, fittings and member types; the label of a
// wall or beam run (its line name and the crossing lines at its ends); the
// lookup of a fitting by name; the room name and use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plan/model/PlanModel.h"
#include "plan/section/PlanSection.h"

namespace vorb {

// The fields of a slit record (104 bytes) that the lists show.
struct PlanSlitView {
  static constexpr size_t kSize = CpxSlit::kSize;
  std::array<uint8_t, kSize> Raw{};
  int32_t Pattern = 0;     // reinforcement pattern, from 0
  std::string TypeName;    // slit type
  std::string WallName;
  int32_t Object = 0;      // the wall's plan object
  int32_t Line = 0, Sequence = 0;  // the wall's run
  int32_t Position = 0;    // 0 … 11; even vertical, odd horizontal
  std::string Length;      // metres, or "W" (wall width) or "H" (wall height)
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(4, r.Pattern);
    v.Str(8, 20, r.TypeName);
    v.Str(29, 6, r.WallName);
    v.I32(36, r.Object);
    v.I32(44, r.Line);
    v.I32(48, r.Sequence);
    v.I32(60, r.Position);
    v.Str(88, 15, r.Length);
  }
};
VORB_CHECK_RECORD(PlanSlitView);
PlanSlitView ViewOfSlit(const CpxSlit& s);

inline constexpr int32_t kDataGridColumns = 8;
inline constexpr int32_t kDataGridRows = 100;  // rows of the grid as it opens

// What the data grid and the labels around it show.
struct PlanDataGrid {
  bool Filled = false;  // false: the mode shows no data (the grid is left alone)
  std::string Title;    // Label26
  std::string FilterItem1;    // item 1 of the filter radio group
  std::string DeleteCaption;  // Button16
  int32_t SpecButtonWidth = 0;  // Button20
  std::string SpecButtonCaption;
  std::string FloorName;  // Label24
  std::string CountText;  // Label4
  std::vector<std::string> Legend;  // Memo2
  // RowCount rows of kDataGridColumns cells, row 0 the header.
  std::vector<std::array<std::string, kDataGridColumns>> Cells;
  // The list index of the record shown in each data row (row 1 first).
  std::vector<int32_t> RowRecords;
  // Columns whose data cells are typed in (a slit's edge code and length).
  std::array<bool, kDataGridColumns> Editable{};
};

// Fills the grid for the current mode (1 thickenings, 2 openings of the
// current floor, 3 slits of SectionWallFloor). filter 1 shows all records,
// 2 only those of SelectedMember. sectionWall, when given, is the wall
// picked in the vertical section: its plan object becomes CurObject.
PlanDataGrid ShowSlitOpeningGrid(PlanModel& m, int32_t filter, bool specChangeActive,
                                 const CpxPlanObject* sectionWall = nullptr);

// The record behind grid row `row` (1 the first data row); -1 for the
// header or a row without a record.
int32_t GridRecordOfRow(const PlanDataGrid& g, int32_t row);

// The list the grid of the mode edits: 1 the floor's thickenings, 2 the
// openings of the current floor, 3 the slits of the floor shown in the
// section (SectionWallFloor, when it is a floor). Shift+Delete on a row
// removes its record; false when the row has none or the mode has no list.
bool DeleteGridRecord(PlanModel& m, const PlanDataGrid& g, int32_t row);

// Return on a slit row: column 4 stores the length text (cut to 6 bytes);
// column 3 takes an edge code 0..7, and any other whole number gives the
// cell back the code the slit has. NotNumber: the message was shown,
// nothing changed. `text` is the cell's text, rewritten when restored.
enum class SlitCellEntry { None, Stored, Restored, NotNumber };
SlitCellEntry EnterSlitCell(PlanModel& m, const PlanDataGrid& g, int32_t row, int32_t column, std::string& text);

// The pointer over thickening row `row`: the three lines of its
// specification and the guide lines below them, as Memo2 shows them. The
// record itself is only read (a kind never chosen, -1, reads as the list's
// own, "リスト通り"). conKinds, kataKinds: the items of the two kind boxes.
std::vector<std::string> ThickeningRowLines(const PlanModel& m, const PlanDataGrid& g, int32_t row,
                                            bool specChange, const std::vector<std::string>& conKinds,
                                            const std::vector<std::string>& kataKinds);
// The pointer over a slit row: the walls of the section's floor marked red
// (255) lose the mark, the slit's wall gets it. False for a row without a
// slit.
bool MarkSlitRowWall(PlanModel& m, const PlanDataGrid& g, int32_t row);

// この壁のみﾃﾞｰﾀ抹消 (この梁のみ… in the thickening mode): the question, and
// the removal of every record of the mode's list whose member is
// SelectedMember; the number removed.
std::string EraseMemberQuestion(int32_t workMode);
int32_t EraseMemberRecords(PlanModel& m);

// The wall picked in the vertical section: part SectionWallIndex of the
// section's parts of floor SectionWallFloor (none when either is out of
// range).
const CpxPlanObject* SectionWallPart(const PlanModel& m, const PlanSection& sec);

// line name + "[" + the crossing line at its start + "-" + at its end + "]";
// "**" for a line without name, "++" where no crossing line is found.
std::string WallRunLabel(const PlanModel& m, int32_t line, int32_t sequence);
// The name of the first other named line of the current floor that starts
// or ends at the point; empty when none.
std::string FindNodeNameAtPoint(const PlanModel& m, int32_t line, int32_t point);

// ListBox3: one line per slit of the current floor.
std::vector<std::string> FillSlitListBox(const PlanModel& m);
// Panel47: the wall's name, thickness and bar arrangement.
std::string ShowSlitSpecCaption(PlanModel& m, const std::string& wallName);
// ListBox1: one line per fitting of the plan.
std::vector<std::string> FillFittingsListBox(const PlanModel& m);
// Index in PlanFittings of the first fitting of that name; 0 (the first
// fitting) when no fitting has it. Callers check the index against the list,
// which may be empty.
int32_t FindTategIndex(const PlanModel& m, const std::string& name);

// ListBox1ms and ComboBox5ms: the two virtual partitions and the member
// types of the current floor of the target (0 基礎・柱, 1 大梁・小梁, 2 壁,
// 3 耐圧版, 4 スラブ); primary walls only when showPrimaryWalls.
std::vector<std::string> FillMemberTypeList(const PlanModel& m, int32_t target, bool showPrimaryWalls);

// Writes name and use (each at most 20 bytes) into room `room` of the
// current floor; the stored name, and the use as Panel55 shows it (after
// its first "."), come back. False for a room that is not there.
struct RoomNameAndUse {
  std::string Name, UseShown;
};
bool ApplyRoomNameAndUse(PlanModel& m, int32_t room, const std::string& name, const std::string& use,
                         RoomNameAndUse& shown);

}  // namespace vorb
