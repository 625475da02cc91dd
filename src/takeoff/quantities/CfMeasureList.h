// The measure list of a room recalculation and what its passes share: the
// schedule room linked to the edited room, the entries (sub-part code, a
// step mark, the quantity, the label or formula text), the runs of line
// numbers ("L[1+2+5]"), the condensed opening labels ("-<AW-1*2+SD-1>"),
// and the fields of room lines and openings the passes read.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "takeoff/data/CfData.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Fields of a room line (and an outer line) written by the line measures.
inline constexpr size_t kLinePlanDeduction = 56, kLineWaistHeight = 60, kLineWallArea = 64, kLineSkirting = 96,
                        kLineWallLength = 100, kLineWallHeight = 104, kLineWaistArea = 108, kLineWaistTrim = 112,
                        kLineUpperArea = 116, kLineBeamLine = 136, kLineWaistOpenings = 148, kLineBeamDepth = 152,
                        kLineUpperOpenings = 156;
// Fields of the edited room the passes read and write.
inline constexpr size_t kRoomCeilingHeight = 132, kRoomWaistHeight = 136, kRoomPlanArea = 176, kRoomSoffitX1000 = 560,
                        kRoomRoofSoffitX1000 = 576, kRoomBeamBottomsInsulated = 596, kRoomFloorOffset = 600,
                        kRoomFlRaise = 860;
// Fields of a fixture: its placement (0 reaching the floor, 1 waist,
// 2 hung from the top), its opening type name, and the width flag (only
// openings whose flag is 0 count for widths).
inline constexpr size_t kFixturePlacement = 24, kFixtureName = 8, kFixtureWidthFlag = 56;

// The schedule room a room is linked to: its place tab, its position in
// that tab's list and the record; tab −1 and no record when there is none.
struct CfScheduleLink {
  int tab = -1;
  int index = -1;
  const ScheduleRoomRec* room = nullptr;
  // The place kind (rounded), 0 without a schedule room.
  int PlaceKind() const;
  std::string Name() const { return room ? room->Name() : std::string(); }
  // The seven labelled dimensions "a:" to "g:" (0 where none).
  std::array<float, 7> Dims() const;
};

// The room's schedule link is tab × 1000 + index. A tab whose list is
// empty gives tab −1 and leaves name alone; so does a link whose index
// lies outside the tab's list, which is no link.
CfScheduleLink FindLinkedScheduleRoom(const TComplexFormulaData& d, const CfRoomRec& room, std::string& name);
inline CfScheduleLink FindLinkedScheduleRoom(const TComplexFormulaData& d, const CfRoomRec& room) {
  std::string name;
  return FindLinkedScheduleRoom(d, room, name);
}

// A measure entry: code, step mark 0, quantity, text (cut at 255 bytes).
CfNamedEntryRec MeasureEntry(int32_t code, float quantity, const std::string& text);
inline int32_t MeasureCode(const CfNamedEntryRec& m) { return m.I32(0); }
inline float MeasureQty(const CfNamedEntryRec& m) { return m.F32(8); }
inline void AddQty(CfNamedEntryRec& m, float q) { m.SetF32(8, m.F32(8) + q); }
inline void AppendText(CfNamedEntryRec& m, const std::string& s) { m.SetText(m.Text() + s); }
// The first entry of the code; −1 when none.
int FindMeasure(const std::vector<CfNamedEntryRec>& list, int32_t code);
// Replaces the last character of the text (the trailing "+") by "]".
void CloseRun(CfNamedEntryRec& m);
// Text up to the first "\" (the whole text when it has none).
std::string LabelOf(const std::string& text);

// A line whose name holds "Dmy" is a dummy: no wall.
inline bool IsDummyLine(const CfLineRec& l) { return CfHas(l.KindName(), "Dmy"); }
inline float LineF(const CfLineRec& l, size_t off) { return l.F32(off); }

// Openings: the line they stand on (rounded), the label from after the
// first ":" up to the next "[", the width from that "[" to the next "*"
// (0 when no number), the fixture's placement and width flag (0 when the
// fixture is missing).
int OpeningLine(const CfOpeningIndexRec& o);
std::string OpeningLabel(const CfOpeningIndexRec& o);
float OpeningWidth(const CfOpeningIndexRec& o);
int32_t FixturePlacement(const CfEditor& e, size_t k);
int32_t FixtureWidthFlag(const CfEditor& e, size_t k);
std::string FixtureName(const CfEditor& e, size_t k);
// The area of the opening's outline in the wall's elevation, and the total
// length of the chords a horizontal line at height h cuts from it.
float OpeningOutlineArea(const CfEditor& e, size_t k);
float OpeningChordsAt(const CfEditor& e, size_t k, float h);

// Labels joined by "+" condensed: each label once in order of first
// occurrence, with "*" and its count when it occurs more than once, joined
// by "+" and wrapped in "-<" ">".
std::string CondenseLabels(const std::string& joined);

// Run list: every line whose code (codeOf, 0 = left out) is set adds its
// length value (the float at lengthOff) to the entry of its code, made by
// its first line with "L[", and its 1-based number and "+". The codes of
// the entries made are returned in order.
std::vector<int32_t> AddLineRuns(std::vector<CfNamedEntryRec>& list, const std::vector<CfLineRec>& lines,
                                 const std::function<int32_t(size_t)>& codeOf, size_t lengthOff);
// Opening list: the labels of the openings that qualify (codeOf, 0 = no)
// per code, condensed and appended to the first entry of that code.
void AddOpeningLists(std::vector<CfNamedEntryRec>& list, const CfEditor& e,
                     const std::function<int32_t(size_t)>& codeOf);

// The storey height of the current floor (0 outside the table).
float CurrentStoreyHeight();
// A number read from a text box or a labelled text; 0 when it is none.
float NumberOrZero(const std::string& s);

}  // namespace vorb
