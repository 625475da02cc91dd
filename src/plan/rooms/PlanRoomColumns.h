// Columns in the room being edited (item kind 【柱】, sub-modes 4 and 44).
//
// A column size chosen in the item list follows the pointer as a rectangle
// (RoomModeState::ColumnRect). A click places it: standing free inside the
// room it becomes a run of four corner records of the room's columns with
// its own chain number (from 1500); set across one wall line or over a
// corner of the room, the outline is led round the column's inner faces,
// which become room lines of kind 1 (column faces). The first item,
// "Fn_C[柱面線]", turns selected lines into column faces instead. In
// sub-mode 44 a click marks every face of one column; "削除実行" removes the
// marked faces and joins the remaining lines again. Through a cut or a
// deletion the room's openings keep to the lines (or the pieces of the
// lines) they sit on, and the beams' edges are linked to the new lines.
//
// The outline walks assume the room on the left of each line (counter-
// clockwise); a clockwise outline is walked round the column the other way,
// so the result is the mirror image. A placement that cannot be led round
// the column (it only touches the outline from inside, its crossings lie
// on two different lines, or it crosses more than two lines) changes
// nothing.
#pragma once

#include <string>

#include "plan/rooms/RoomModeState.h"

namespace vorb {

inline constexpr const char* kNoColumnKindMessage = "設定する柱の種類を選択してください！";
inline constexpr const char* kWallInFaceSelectionQuestion = "指定線に壁が含まれてます。再度指定をやり直しますか？";
inline constexpr const char* kDeleteColumnsQuestion = "赤色で指定されている柱を削除します。実行しますか？";
inline constexpr int32_t kColumnPlaceSubMode = 4, kColumnDeleteSubMode = 44;

// Width and depth in millimetres of a column item ("St_C[500x600]" is 500
// by 600); false when the item holds no such pair.
bool ReadColumnSize(const std::string& item, float& w, float& d);

// The rectangle of the chosen size (st.ListIndex above 0) around p
// (metres), and the lines it crosses flagged -1: the candidate outline
// when it crosses any of it, else the room lines.
void TrackColumnAt(PlanModel& m, RoomModeState& st, const GeoPoint& p);
// The same for a pointer at pixel (x, y) of the room view.
void TrackColumn(PlanModel& m, RoomModeState& st, int32_t x, int32_t y);
// A click with the rectangle tracked: a free column, or the outline led
// round the column. True when the room changed.
bool PlaceColumn(PlanModel& m, RoomModeState& st);
// The selected lines become column faces (their bodies emptied); with no
// item chosen the message, with a wall line selected the question whether
// to start the selection again.
void SetColumnFaceLines(PlanModel& m, RoomModeState& st);
// Marks (or, when marked, unmarks) every face of the column whose face is
// st.HoverOwner, each one named in st.HighlightRows.
void MarkColumnChain(PlanModel& m, RoomModeState& st);
// "削除実行": asks, removes the marked column faces and joins the lines on
// either side; collinear neighbours with one wall kind become one line.
// True when the room changed.
bool DeleteMarkedColumns(PlanModel& m, RoomModeState& st);
// The flags of the room lines and the marks of the openings cleared.
void ClearRoomMarks(RoomWork& w);

}  // namespace vorb
