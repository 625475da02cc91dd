// The rooms of the take-off window as the estimator picks, orders, names
// and draws them: the room of a list row, the room order changed by hand or
// by floor, a blank room and one taken from the common finishes schedule,
// the room header's values applied, the next wall line of a room drawn by
// typed lengths, the measures shown for a room and one of its edges, room
// types, money amounts and the reminder before a room is registered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The number typed in a box; a text that is no number is named in an
// error message and false is returned.
bool NumberInBox(const std::string& text, float& v);

// ---- Rooms of the list ----

// The schedule room a room is linked to (nullptr when none or when the
// link lies past the schedule).
const ScheduleRoomRec* LinkedScheduleRoom(const TComplexFormulaData& d, const CfRoomRec& room);

// The position in CfRooms of the n-th room (from 0) of the tab, with an
// underlay name among those drawn on it; -1 when there is no such room
// (the empty last row of the room list, or a row past it).
int NthRoomOfTab(const TComplexFormulaData& d, int tab, int n, const std::string& underlay = "");
// Moves the room at position from in front of the room at position to.
// Every record tied to a room (lines, items, openings, core and schedule
// link) moves with it and each fixture keeps naming its own room. Nothing
// changes for the same position or a position out of the list.
void MoveRoomInOrder(TComplexFormulaData& d, int from, int to);
// The rooms at the listed positions first, in the list's order, then the
// others in their former order (a position listed twice or out of the
// list is taken once or not at all).
void ReorderRoomsByList(TComplexFormulaData& d, const std::vector<int>& order);

// A blank room in the editor: floor CurFloor, the slab box's thickness,
// the active tab, multiplier 1; the header boxes emptied and the name box
// the next to apply.
void PrepareNewRoomRecord(CfEditor& e);
// Fills the edited room from room pos of the schedule's room set (the
// tab's set is tab + 2): name, heights, FL raise, link and schedule
// record; false (nothing changed) when the set has no such room.
bool TakeScheduleRoom(const TComplexFormulaData& d, CfEditor& e, int set, int pos);
// The schedule room set of the room list beside a tab.
inline int ScheduleSetOfTab(int tab) { return tab + 2; }

// ---- The room header ----

// The header boxes from the edited room: floor and slab (ShowRoomHeader),
// name, ceiling height (on 軸関連 the storey height less the slab; on 外部
// the storey height while the room has none), multiplier, waist-wall
// height and FL raise. True when the room's marker asked for a
// recalculation (the marker is emptied).
bool ShowRoomHeaderBoxes(CfEditor& e);
// Applies the box HeaderEditField names and moves on to the next; heights
// of the room's lines change only after a Yes. ctrl: Ctrl was held;
// planShown: 平面 is ticked. A box that holds no number is named in an
// error message and nothing of the room changes (false).
bool ApplyRoomHeightChanges(CfEditor& e, bool ctrl, bool planShown);
// Before an exterior (外部) room is registered: when its schedule room
// gives it no ceiling height (rounds to 0), the height typed in the
// ceiling box is kept in the room. A box that holds no number changes
// nothing.
void KeepTypedExteriorCeiling(const TComplexFormulaData& d, CfEditor& e);
// The edited room moved to another floor entry. When its schedule room
// gives a ceiling above 9000 (one that follows the storey height) the
// ceiling is derived again from the floor's storey height less the
// schedule room's deduction and the slab box, shown in the ceiling box,
// and every wall of the room rises by the change (true).
bool MoveEditedRoomToFloor(const TComplexFormulaData& d, CfEditor& e, int32_t floor);

// ---- A room drawn by typed lengths ----

enum class TypedEnd { Refused, Next, Closed };
// The end point of the next line from the line input (Edit4): "1.5" along
// the angle mode's axis, "3*4" an offset pair, "+1" the current line
// lengthened, "5/2" or a length in the modes A and R a distance along the
// reference line; an empty input closes the outline to the first point.
// The input is emptied once read; a text that is no number is named in an
// error message and kept (Refused), as is an extension with no line yet.
TypedEnd ApplyTypedLength(CfGeoWork& w, CfEditor& e);
// Enter in the line input: the next wall line of the room being drawn
// (RoomEditState 1) from the typed end. Closed: the outline is complete
// and the room is to be opened and recalculated (ResetRoomItemsAndRecalc);
// the first Enter with an empty input shows how lines are typed.
TypedEnd AddTypedRoomLine(CfGeoWork& w, const TComplexFormulaData& d, CfEditor& e);
// Opens the room just drawn (state 2) with its measure controls on; the
// caller recalculates it.
void OpenDrawnRoom(CfEditor& e);

// ---- Measures ----

// The measure captions of the room and the labels of edge index (from 0)
// of its lines, or with 上裏 of its soffit lines.
void ShowRoomMeasures(CfGeoWork& w, const TComplexFormulaData& d, CfEditor& e, size_t index);

// ---- Room types, amounts and the reminder ----

// The name with a room type: "X>" + the name less any former type; an
// empty type removes it. At most 100 characters.
std::string RoomNameWithType(const std::string& name, const std::string& type);
// 適用: the checked rows (of the tab's rooms) get the type; an empty type
// asks first and removes it (false on No). The type list's new lines
// ("1F>1x事務室") are returned in lines.
bool ApplyRoomTypeName(TComplexFormulaData& d, int tab, const std::vector<int>& checked, const std::string& type,
                       std::vector<std::string>& lines);
// Σ quantity × unit price of the rows, to the nearest thousand (halves to
// the even thousand).
int64_t ItemsAmount(const std::vector<CfItemRec>& items);
int64_t RoundToThousand(double amount);
// The money text of an amount: "￥" and the digits in groups of three.
std::string AmountText(double amount);
// The amount labels (only while 金額表示 is ticked).
void ShowRoomAmount(CfEditor& e);
void ShowTotalAmount(CfEditor& e);
// The running amount of the project (ProjectAmount) from every registered
// room's rows, to the nearest thousand: set again after each build,
// registration and deletion, so that it never drifts from the rooms.
void RecomputeProjectAmount(const TComplexFormulaData& d, CfEditor& e);
// Checks the open room before it is registered: height 0, a multiplier
// above 20, item rows without a work type or a quantity. With findings
// (and the reminder on) the estimator is asked; true: register.
bool RemindRoomRegistration(const CfEditor& e);

}  // namespace vorb
