// What the finishing mode draws over the plan's members, in the plan's
// pixels: the boundary of the space under the pointer, the names of the
// floor's bulk rooms, a room's area triangles with their areas and total,
// and the points of a trace. Drawing reads the model and never changes it.
#pragma once

#include <cstdint>
#include <vector>

#include "finishing/FiniWork.h"
#include "framing/FszMembers.h"
#include "plan/model/PlanModel.h"
#include "plan/network/PlanRegions.h"

namespace vorb {

// Colours as Windows stores them (0x00BBGGRR).
inline constexpr uint32_t kTraceRed = 0x0000FF, kTraceGreen = 0x00FF00, kNameBlue = 0xFF0000,
                          kAreaGreen = 0x008000;
// The colour that draws nothing (clNone).
inline constexpr uint32_t kNoColour = 536870911;

// The shown trace (CutSegments): red, green in sub-mode 45.
void DrawRoomTrace(FszCanvas& c, const PlanModel& m, const FiniWork& w);
// The names of the bulk rooms at their label points; the room `picked` in red.
void DrawRoomNames(FszCanvas& c, const PlanModel& m, int32_t picked);
// The triangles (three corners each) in the colour, filled, or, when
// labelled, outlined with their areas and the total; then the perimeter in
// the colour unless that is kNoColour.
void FillAreaTriangles(FszCanvas& c, const PlanModel& m, const std::vector<RegionSeg>& triangles,
                       const std::vector<FiniWorkSeg>& perimeter, uint32_t colour, bool labelled);
// The room's outline cut into triangles, each with "#" + number + "=" +
// area + "m2", the total "面積合計=" + sum + "m2" at the top left.
void TriangulateRoomOutline(FszCanvas& c, const PlanModel& m, int32_t room);
// TraceSegments with a dot at each start, in work mode -1 only.
void DrawTracePoints(FszCanvas& c, const PlanModel& m, const FiniWork& w);
// A room's dividing line: a red dot on the corner under the pointer and,
// in sub-mode 2, on the first corner, with the line from it to the pointer.
void DrawRoomSplitLine(FszCanvas& c, const PlanModel& m, const FiniWork& w);
inline constexpr uint32_t kEditMagenta = 0xFF00FF;

// Every edit piece as a line in the colour of `code`: -1 red, 0 blue, 1
// green (any other code blue).
void DrawPieceEditsInColour(FszCanvas& c, const PlanModel& m, const std::vector<FiniWorkSeg>& edits, int32_t code);
// The block edit's state. Under review (tag 3): the block edges ready for
// their formulas in red with each block's letter ("a" + its label row's
// index) at its label point, then the edges of blocks still to divide in
// blue with a dot at each start. Otherwise the edit pieces in the colour
// of `code` with a dot at each start: magenta for a piece marked -1, blue
// for 0, any other mark the colour of the dot before it.
void DrawRoomEditState(FszCanvas& c, const PlanModel& m, const std::vector<FiniWorkSeg>& edits,
                       const std::vector<FiniWorkSeg>& blockEdges, const std::vector<FiniListRow>& labels, int32_t tag,
                       int32_t code);
// The auxiliary lines by their state word: -1 or -2 red, 0 blue, 1
// magenta, any other the colour of the line before; nothing under review.
void DrawWallSegments(FszCanvas& c, const PlanModel& m, const std::vector<FiniWorkSeg>& aux, int32_t tag);

// What the pointer shows over the block edit: while a room is picked
// (sub-mode 9) the room under the pointer's pieces in blue; while its
// blocks are edited (sub-mode 91, not under review) the piece under the
// pointer red at the second pick and the edit points as discs (at the
// first pick the one under the pointer red, at the second the picked one
// green). `tag` is the block button's state, `hover` the point or piece
// under the pointer.
void DrawRoomBlockEdit(FszCanvas& c, const PlanModel& m, const std::vector<FiniWorkSeg>& edits, int32_t tag,
                       int32_t hover);

}  // namespace vorb
