// The secondary-wall work on the plan. The glue list: every listed wall
// filled yellow and its ends as thick lines, red to be glued, green left
// as they are; the end under the pointer yellow. The deletion: the members
// marked for deletion filled cyan, and while the deletion is asked, the
// names of the rooms it drops written white on red at their inner points.
// Drawing reads the model and never changes it.
#pragma once

#include <cstdint>
#include <vector>

#include "finishing/FiniWallGlue.h"
#include "framing/FszMembers.h"
#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr uint32_t kGlueYellow = 0x00FFFF, kGlueRed = 0x0000FF, kGlueGreen = 0x00FF00;

// The ends of one entry (hoverPart: the end under the pointer, -1 none).
void DrawGlueEntryFaces(FszCanvas& c, const PlanModel& m, int32_t entry, int32_t hoverPart);
// Every entry's wall filled yellow, then the ends of every entry.
void DrawGlueEntries(FszCanvas& c, const PlanModel& m);

// Manual gluing: the face run under the pointer in red, the source face
// in magenta and the target face in dark green, 3 pixels wide; with both,
// the carried face and the paths of its ends in red.
inline constexpr uint32_t kGlueSourceMagenta = 0xFF00FF, kGlueTargetGreen = 0x008000, kGlueCarriedRed = 0x0000FF;
void DrawManualGlueFaces(FszCanvas& c, const PlanModel& m, const GluePicks& p, const GeoSeg* hover);

inline constexpr uint32_t kMarkedMemberCyan = 0xFFFF00, kDroppedRoomRed = 0x0000FF, kDroppedRoomText = 0xFFFFFF;
inline constexpr int32_t kDroppedRoomTextHeight = 10;  // pixels

void FillMarkedMembers(FszCanvas& c, const PlanModel& m);
// The member under the pointer in cyan: filled, or for a member named with
// "-" its first edge longer than 0.01 m as a line 3 pixels wide.
void DrawMemberHighlight(FszCanvas& c, const PlanModel& m, int32_t object);
// `rooms`: room indexes of the current floor; others are passed over.
void DrawMarkedRoomNames(FszCanvas& c, const PlanModel& m, const std::vector<int32_t>& rooms);

}  // namespace vorb
