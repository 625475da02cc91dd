// Shape edits of the outline of the room being edited (item 【線】): the
// operations of RadioGroup18 run by BitBtn21 and undone by BitBtn22 "戻す".
//
// "縮小と拡大" shifts the selected lines parallel by a distance typed in
// millimetres; "線ｱﾗｲﾝﾒﾝﾄ" moves the selected segments onto an alignment
// line designated by a right click, the lines touching them following with
// one end. Every operation ends with the rejoin step, which carries the
// movement of the lines over to their centre lines and wall bodies. The
// room lines, centre lines and wall bodies stay index-parallel throughout,
// a joining segment that a shift inserts getting a centre line and a body
// of its own; "戻す" brings all three back.
#pragma once

#include <cstdint>
#include <string>

#include "plan/rooms/RoomModeState.h"

namespace vorb {

// RadioGroup18's items.
inline constexpr std::array<const char*, 6> kRoomShapeOps{"縮小と拡大", "線分の移動", "線上点作成",
                                                          "交点の移動", "線ｱﾗｲﾝﾒﾝﾄ", "円弧線作成"};
inline constexpr int32_t kShapeOffset = 0, kShapeAlign = 4;

inline constexpr const char* kAlignNothingMessage =
    "移動線分[赤＝左クリックで]と移動先アラインメント線[紫＝右クリックで]指定！";
inline constexpr const char* kAlignNoLineMessage =
    "移動先アラインメント線[紫]を対象線分の上で右クリック指定してください。";
inline constexpr const char* kAlignNoSegmentMessage =
    "移動線分[赤]を[Shift]+[左クリック]で囲むか、[左クリック]のみで指定してください。";

// The lines' backup with the centre lines and bodies beside it, the
// selection kept (outer-face bytes cleared, as every lines' backup).
void SaveRoomShapeBackup(RoomWork& w);

// Rebuilds the room lines with the selected ones shifted by d metres (to
// a line's right for d > 0, y upwards): old lines keep their fields from
// the backup, a joining segment becomes a new line with a zero-length
// centre line at the old corner and a zero body, so that the rejoin step
// stretches the centre line along it. Records where each backup line went.
void OffsetRoomOutline(RoomWork& w, float d);

// Moves the selected segments onto st.AlignLine, the unselected lines
// touching them following with their touching end. Takes the backup first.
// The message that stops it, empty when it ran.
std::string MoveSegmentToAlignment(RoomWork& w, const GeoSeg& align);

// Carries the movement of every line selected in the backup over to its
// centre line, its neighbours' centre lines and its body; then the bodies
// are rebuilt and cut at column faces. The lines' selection is cleared.
void RejoinMovedRoomLines(RoomWork& w, RoomModeState& st);

// The alignment line: the hovered room line lengthened by 100 m at both
// ends. False when no line is hovered.
bool SetAlignLine(const RoomWork& w, RoomModeState& st);

// RadioGroup18 chose an operation.
void ChooseRoomShapeOp(RoomModeState& st, int32_t item);
// BitBtn21: the chosen operation with st.ShapeDistance (mm) and the
// rejoin step. A message stops the alignment (the rejoin still runs).
// Nothing happens while the outline is not closed.
void RunRoomShapeOp(PlanModel& m, RoomModeState& st);
// BitBtn22 "戻す": the lines, centre lines and bodies saved by the last
// outline edit. False (nothing changed) when there is no backup or the
// outline is not closed.
bool UndoRoomShape(RoomWork& w);

}  // namespace vorb
