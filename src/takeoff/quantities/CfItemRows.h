// The item rows of the edited room made from its measures: per measure a
// block of a blank row, a label row with the measure's quantity and
// formula ("AC"), the material rows of the matching layer set of the
// linked schedule room and a closing "↑" row; the tall-skirting deduction
// from the wall layers and the ceiling-void class in the ceiling specs.
// Balconies, corridors, parapets and roofs take their blocks by the letter
// of their schedule headings ("*A-", "*B-" …).
#pragma once

#include <optional>
#include <string>

#include "common/Formula.h"
#include "takeoff/data/CfData.h"
#include "takeoff/items/CfEditor.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

// Schedule material row fields.
inline constexpr size_t kMatCode = 116, kMatName = 120, kMatSpec = 221, kMatUnit = 322, kMatWork = 343, kMatExtraI = 456,
                        kMatExtraS = 464;

// The text without its first character.
std::string DropFirstChar(const std::string& s);

// A row of the room: code, quantity and name, the rest empty.
CfItemRec ItemRow(int32_t code, float q, const std::string& name);
// A fresh room core of the edited room (tab kind, schedule link, name).
CfRoomCoreRec FreshRoomCore(const CfRoomRec& room);

// The end of the layer set that starts at row start: the first row from
// start on (at most 10 rows, never past the list) whose name holds "↑";
// start + 10, or the list's end, when none. True when a mark was found.
bool FindLayerMarkAhead(const std::vector<ScheduleMaterialRec>& mats, int start, int& end);

// A wall label folded for the schedule's headings: a/b/c becomes a//c, and
// a two-step kind is folded on each side of its first "+".
std::string FoldWallLabel(const std::string& label);
// The number after key in the text, up to the first blank; nothing when
// the key is missing or what follows is no number.
std::optional<double> NumberAfter(const std::string& text, const std::string& key);

// Rebuilds the room's item rows from the measure list `CfLineTypes`.
void BuildRoomItemRows(TComplexFormulaData& d, CfEditor& e);
// The waist-wall parts of a two-step wall measure (label holding "+"):
// the rows after the last row named with its kind get its quantity, up
// to a "+" row; the "+" and "↑" rows get 0.
void SetWaistWallQuantities(CfEditor& e, const CfNamedEntryRec& measure);
// The ceiling-void class in place of the "H?" marker of ceiling specs.
void ApplyCeilingVoidClasses(const TComplexFormulaData& d, CfEditor& e);
// The item rows of a balcony or corridor (place kind 1) or a parapet or
// roof (place kind 2) on the 外部 tab.
void BuildBalconyParapetItemRows(TComplexFormulaData& d, CfEditor& e);

}  // namespace vorb
