// Parallel shifts of room outline lines and the backup of the room lines.
//
// The marked lines (flag 1) of a closed outline move parallel, by one
// distance or each by its own offset; every line is then cut back (or
// lengthened) to meet its neighbours, and where two neighbours no longer
// meet (they were collinear or parallel) a joining segment is inserted.
#pragma once

#include <cstdint>
#include <vector>

#include "plan/model/PlanRoomsData.h"

namespace vorb {

// A segment of an outline being offset. On input Kind 1 moves the segment;
// on output Kind 0 continues an input segment, 1 is an inserted join.
struct CpxOutlineSeg {
  int32_t Kind = 0, Mark = 0, Spare = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t Spare2 = 0, Spare3 = 0;
  float Offset = 0;  // the segment's own shift, metres
};

// Offsets and trims the segments in place: moved ones by d, or each by its
// own offset when ownOffsets. A positive distance moves a segment to its
// right (y upwards), zero or negative to its left.
void OffsetOutlineSegments(std::vector<CpxOutlineSeg>& segs, float d, bool ownOffsets);

// The outline of the room lines with the marked lines shifted: by d when
// d ≤ 9000, each by its own offset when d > 9000 (callers pass 9999). The
// lines are not changed. The work outline takes the lines' starts.
std::vector<CpxOutlineSeg> ShiftMarkedRoomLines(const std::vector<CpxRoomLine>& lines, float d);

// The backup of the room lines (outer-face bytes cleared first), and back.
// When an outline edit saved the centre lines and bodies beside it, they
// come back too.
void SaveRoomLinesBackup(RoomWork& w);
void RestoreRoomLinesBackup(RoomWork& w);
// Drops the centre lines and bodies saved beside the lines' backup: the
// backup was replaced by one that holds the lines only.
void ForgetShapeBackup(RoomWork& w);

}  // namespace vorb
