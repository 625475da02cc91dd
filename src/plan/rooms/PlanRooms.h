// Individual rooms (個別) of the plan editor: the room list of a floor, the
// outline input of a new room (clicks or typed metre offsets inside the
// approximate frame), registration of the room being edited into the
// floor's room files and the loading of a registered room for editing.
//
// The room mode is work mode 30; the sub-mode (m.PlanFiniSubMode) says
// what the plan box's mouse does: 0 pick the outline's start corner on the
// frame, 1 outline input, 2 editing by item kind, 3 placing an opening.
// The panel's texts live in RoomModeState, which the room panel fills from
// its controls and shows again after each call.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/PlaneGeometry.h"
#include "plan/model/PlanModel.h"
#include "plan/model/PlanOpenings.h"
#include "plan/model/PlanRoomsData.h"
#include "plan/rooms/RoomModeState.h"

namespace vorb {

// --- the room list ----------------------------------------------------------

int32_t CountIndividualRooms(const PlanFloor& fl);
// Position in the floor's rooms of the n-th room (0-based) of the kind
// (0 bulk, 1 individual); kPlanNone when the floor has fewer.
int32_t RoomOfKindAt(const std::vector<CpxRoom>& rooms, int32_t kind, int32_t n);
// The names of the floor's rooms of the kind, in their order (the
// finishing panels' room-name box).
std::vector<std::string> RoomNamesOfKind(const PlanFloor& fl, int32_t kind);
// Position in the floor's rooms of the individual room with sequence
// number j (0-based), -1 when there is none.
int32_t IndividualRoomPosition(const std::vector<CpxRoom>& rooms, int32_t j);
// ComboBox11's items for n individual rooms: k + "/" + pages + "頁".
std::vector<std::string> RoomPageItems(int32_t n);
// Label65: "個別部屋登録[" + rooms of both kinds + "]".
std::string RoomListCaption(const PlanFloor& fl);
// Cell k's top-left corner in a list box of w × h pixels.
GeoPoint RoomCellOrigin(int32_t k, int32_t w, int32_t h);
// The scale and origin that fit a room of dx × dy metres into a cell.
void FitRoomCell(RoomModeState& st, float dx, float dy, int32_t w, int32_t h);
// Pointer at (x, y) over the list: the hovered sequence number (page
// cells only, of the st.ListRooms rooms the list counted) into
// st.HoverIndex / HoverHit. True when the hover changed.
bool HoverRoomList(RoomModeState& st, int32_t x, int32_t y, int32_t w, int32_t h);
// The name Label68 shows: the hovered room's, empty when none is hovered.
std::string HoveredRoomName(const RoomModeState& st, const PlanFloor& fl);
// A release on the list (button 0 left, 1 right): with a cell hovered the
// left button opens its room for editing. False (nothing done) when no
// cell is hovered.
bool RoomListMouseUp(PlanModel& m, RoomModeState& st, int32_t button);
// Page turns (＜前頁, 次項＞); false at the first or last page.
bool StepRoomPage(RoomModeState& st, const PlanFloor& fl, int32_t d);

// --- outline input ------------------------------------------------------------

// Shows the room list (RadioGroup24 "個別", Button30).
void ShowRoomListMenu(PlanModel& m, RoomModeState& st);
void StartNewRoom(PlanModel& m, RoomModeState& st);
// The frame's size in metres from Edit25 ("X*Y" in millimetres).
GeoPoint ApproxFrameSize(const RoomModeState& st);
void FitRoomView(RoomModeState& st, int32_t w, int32_t h);
// The frame's corners from Edit25; a corner that stays where it was keeps
// its mark, so the pick survives the repaints between move and click.
void PlaceFrameCorners(RoomModeState& st);
// Marks the corner within 0.3 m of the pointer; true when a mark changed.
bool PickFrameCorner(RoomModeState& st, int32_t x, int32_t y);
// The step d (metres) in whole millimetres by the mouse step.
float RoomMouseStep(float d, int32_t step);
// Pointer move in outline input: rubber end, dimension label, closing mark.
void TrackOutlinePoint(PlanModel& m, RoomModeState& st, int32_t x, int32_t y);
// Adds the point whose step is in the dimension label, or closes.
void AddOutlinePoint(PlanModel& m, RoomModeState& st);
// Enter in the offsets editor; false when nothing was added.
bool InputRoomOffset(PlanModel& m, RoomModeState& st, const std::string& text);
void AppendOffsetRow(RoomModeState& st);
void ShowRoomOffsetsGrid(PlanModel& m, RoomModeState& st);
void UndoOutlinePoint(PlanModel& m, RoomModeState& st);
bool NextOffsetRow(RoomModeState& st, int32_t d);
// A release on the plan box in the room mode (button 0 left, 1 right).
// True when the view needs a repaint. A release that ends a selection
// rectangle toggles the flags of the lines inside it.
bool RoomMouseUp(PlanModel& m, RoomModeState& st, int32_t button, int32_t x, int32_t y);
// A press on the plan box: with Shift or Alt it arms the rectangle.
void RoomMouseDown(RoomModeState& st, bool shiftOrAlt, int32_t x, int32_t y);
// Ends the drag: the rectangle from the press to the last corner, in the
// room view's metres, and the lines it takes.
RoomRectRows SelectLinesInRectangle(const PlanModel& m, RoomModeState& st);
// A pointer move on the plan box in the room mode.
void RoomMouseMove(PlanModel& m, RoomModeState& st, int32_t x, int32_t y);

// --- registration -------------------------------------------------------------

// Element numbers of the working lines (walls from 5000, column-face runs
// from 1000, plain lines 9999); every flag 0.
void NumberRoomLines(std::vector<CpxRoomLine>& lines);
// Pieces along the wall faces of room k, appended to pieces.
void BuildRoomBoundaryPieces(std::vector<CpxRoom>& rooms, int32_t k, std::vector<CpxRoomLine>& regLines,
                             std::vector<CpxRoomFaceSeg>& pieces);
// True when the outline's steps cross or touch each other, or one turns
// straight back over the step before it.
bool OutlineCrossesItself(const std::vector<CpxRoomLine>& lines);
// Registers the working room (the "登録" check of name and C.H. is
// CheckRoomBasics). False with the message when no outline is finished,
// when it crosses itself, or when S.L.+F.L., C.H. or the upper slab is not
// a number (an empty box included); nothing is stored then.
bool RegisterRoom(PlanModel& m, RoomModeState& st);
// "登録" and "結果": empty when the name and C.H. are given, else the message.
std::string CheckRoomBasics(const RoomModeState& st);
// BitBtn14 "登録": checks, registers, clears the edit and starts a new room.
bool RegisterButton(PlanModel& m, RoomModeState& st);
// Makes individual room j the room being edited; false when there is no
// such room or its ranges leave the floor's lists (refused with the message).
bool SelectRoomFromList(PlanModel& m, RoomModeState& st, int32_t j);
// The refusal of a room whose ranges leave the lists of the floor's files.
std::string RoomRangeMessage(int32_t floor);
void LoadRoomForEdit(PlanModel& m, int32_t k);
// The panel's texts from the working room.
void ShowWorkingRoom(PlanModel& m, RoomModeState& st);
// Names of the floor's individual rooms (ListBox12).
std::vector<std::string> RegisteredRoomNames(const PlanFloor& fl);
// ComboBox10: a schedule room chosen: name, tag, S.L.+F.L. and C.H.
void ApplyScheduleRoom(RoomModeState& st, const std::string& name, int32_t index, float slFl, float ch,
                       float storeyHeight);

// --- painting rules -------------------------------------------------------------

// The colour ($BBGGRR) of a wall body of that kind and name; prev for a
// kind not in the table.
uint32_t WallKindColour(int32_t kind, const std::string& name, uint32_t prev);

// Moves the room geometry of floor f lying inside CpxWorkOutline by (dx, dy):
// line ends of the outline, wall and centre lines, wall-body corners and
// boundary-piece ends.
void ShiftRoomGeometryInside(PlanFloor& fl, float dx, float dy);

}  // namespace vorb
