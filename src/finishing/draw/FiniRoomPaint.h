// The bulk rooms of the floor drawn on the plan in the finishing mode:
// filled by their state (not-xor, so that a second fill takes the first
// away), the columns and beams inside them, their boundary pieces, the
// rooms of the erase view (xor), the room-type groups, the outlines, and a
// room's exterior parts. Everything reads the current floor's room lists;
// nothing here changes the plan.
#pragma once

#include <QPainter>
#include <cstdint>
#include <string>
#include <vector>

#include "common/PlaneGeometry.h"
#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr QRgb kRoomNamedFill = qRgb(255, 255, 128);      // a room named with "_"
inline constexpr QRgb kRoomCalculatedFill = qRgb(215, 249, 238);  // calculated, or with floor pieces
inline constexpr QRgb kRoomPlainFill = qRgb(255, 255, 225);       // the tool-tip colour
inline constexpr QRgb kRoomBeamFill = qRgb(255, 255, 0);
inline constexpr QRgb kRoomColumnEdge = qRgb(0, 255, 0);
inline constexpr QRgb kRoomOutlineColour = qRgb(0, 0, 255);
inline constexpr QRgb kRoomOutlinePicked = qRgb(0, 221, 0);
inline constexpr QRgb kRoomHoverRed = qRgb(255, 0, 0);
inline constexpr QRgb kRoomHighlight = qRgb(255, 225, 225);       // light pink

// A closed outline in plan metres filled on the plan with pen and brush in
// the colour under the composition mode given; the pen is left 1 wide.
void FillPlanOutline(QPainter& p, const PlanViewState& v, const std::vector<GeoPoint>& pts, QRgb colour,
                     QPainter::CompositionMode mode);
// A closed outline's edges, the closing edge included.
void DrawPlanOutline(QPainter& p, const PlanViewState& v, const std::vector<GeoPoint>& pts, QRgb colour,
                     QPainter::CompositionMode mode);

// The room's fill colour: "_" in its name, else calculated or not (a
// results byte other than 1 is taken as not calculated).
QRgb RoomFillColour(const std::string& name, uint8_t calculated);

// Every bulk room filled by its state, with its columns and, unless its
// name holds "_", its beams.
void DrawRooms(QPainter& p, const PlanModel& m);
// The room filled (not-xor): calculated colour when it has floor pieces.
void FillRoomPolygon(QPainter& p, const PlanModel& m, int32_t room);
// The room's column sections in white, each column's outline in green.
void DrawRoomColumns(QPainter& p, const PlanModel& m, int32_t room);
// The beam parts inside the room in yellow (not-xor), those hidden above
// the ceiling left out.
void DrawRoomBeams(QPainter& p, const PlanModel& m, int32_t room);
// The runs of the room's beam pieces, one per beam part: pieces in a row
// share their member and piece number. (first, end) into the floor's list.
std::vector<std::pair<int32_t, int32_t>> CollectRoomBeams(const PlanFloor& fl, int32_t room);
// Every room's boundary pieces not marked negative, as red lines.
void DrawRoomFaces(QPainter& p, const PlanModel& m);
// The erase view: marked rooms red, the others cyan, outlines blue, all in
// xor, so that a second draw removes the first.
void DrawCurrentRoom(QPainter& p, const PlanModel& m);
// A bulk room's outline in blue, or green when picked; other kinds skipped.
void DrawRoomOutline(QPainter& p, const PlanModel& m, int32_t room, bool picked);
// The room under the pointer: red while rooms are grouped by type
// (sub-modes 20, 21), blue in the erase view.
void DrawRoomHoverOutline(QPainter& p, const PlanModel& m, int32_t room);
void DrawAllRoomOutlines(QPainter& p, const PlanModel& m);
// A bulk room filled light pink, not-xor.
void HighlightRoomPolygon(QPainter& p, const PlanModel& m, int32_t room);
// The room-type groups (sub-modes 20 … 22): in sub-mode 20 every grouped
// room filled and the others outlined in green; in 21 and 22 the rooms of
// the group chosen ("" none) filled. The fill is xor in the colour of the
// group step (RadioGroup10: 0 TypeG purple, 1 修正 red, 2 階倍 dark slate).
void DrawRoomTypeGroups(QPainter& p, const PlanModel& m, const std::string& chosen, int32_t step);

inline constexpr QRgb kSlabBeamFill = qRgb(157, 230, 153);
inline constexpr QRgb kSlabCeilingFill = qRgb(215, 249, 238);
inline constexpr QRgb kSlabFloorFill = qRgb(255, 255, 155);
// A room's exterior parts: its beam and whole-beam groups filled green,
// its whole-ceiling groups and, by slabItem (RadioGroup26: 0 天井上ｽﾗﾌﾞ,
// 1 床下スラブ), its ceiling or floor groups filled with their edges in blue,
// then its wall and column parts as blue lines 3 pixels wide; with
// `names` (the exterior results open on 個別数量) the rooms' names over them.
void DrawRoomSlabs(QPainter& p, const PlanModel& m, int32_t room, int32_t slabItem, bool names = false);
// DrawRoomSlabs for every bulk room of the floor, the names written once.
void DrawAllRoomSlabs(QPainter& p, const PlanModel& m, int32_t slabItem, bool names = false);

}  // namespace vorb
