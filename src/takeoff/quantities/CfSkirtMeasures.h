// Skirting of the room lines (401 RC wall, 402 RC column, 403 other) and of
// the outer lines (405 to 407), and the waist trim (420): line lengths per
// kind with the line numbers and the openings that interrupt the run.
#pragma once

#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

// The skirting kind of a line: 0 a dummy, 1 RC wall, 2 RC column (wins
// over the wall), 3 any other wall.
int SkirtKind(const CfLineRec& l);

void AddRoomSkirting(CfEditor& e);
void AddOuterSkirting(CfEditor& e);
void AddWaistTrim(CfEditor& e);

}  // namespace vorb
