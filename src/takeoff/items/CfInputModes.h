// The plan input modes of the take-off window without the window: what the
// wall tools 作成, 線種, 開口 and 部屋 do to the current core lines, the room
// tool's trim question, the drop-wall ceiling grid's values, the length
// box's refusals,
// the arc typed for a room line and the picked lines the height boxes show.
#pragma once

#include <string>
#include <vector>

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Both state fields (work mark and pick) of every core line to 0.
void ClearCoreLineStates(std::vector<CfCoreLineRec>& lines);
// The room tool's check: every state field 0, then every named line picked
// with 2. True when every line is named.
bool MarkNamedCoreLines(std::vector<CfCoreLineRec>& lines);
// The question before the unnamed lines are trimmed for the room tool: on
// the 外部 tab (page 1) by the exterior kind (0 outer frame, 1 balcony, 2
// parapet), elsewhere by the line colours (線色) shown or not.
std::string RoomToolTrimQuestion(int page, int exteriorKind, bool lineColours);
inline constexpr const char* kParapetNeedsFrameMessage =
    "ﾊﾟﾗﾍﾟｯﾄは閉じた単一ﾌﾚｰﾑ線を作成し、線名を付けて計算を行うことができます。\r\n"
    "作成される線分は連続した単一ﾌﾚｰﾑ線で、必ず閉じていなければなりません。";

// The drop-wall grid's ceiling heights (column 1, from row 1) rewritten
// with three decimals; an empty cell stays empty. A cell that holds no
// number changes nothing at all: its row is returned (0 when all are
// numbers).
int FormatDropWallHeights(CfGrid& rows);

// The refusal of the length box's Enter ("" when taken): an empty box, or
// metres above 199 (a length typed in millimetres).
std::string LengthBoxRefusal(const std::string& text);
inline constexpr const char* kNoLengthTypedMessage = "描画線の実長さをメートルで入力してください。";
inline constexpr const char* kLengthInMetresMessage = "単位はメートル入力で縮尺を決定します。";

// The arc typed for the room line at 1-based position line (0 none chosen):
// the bulge (mode 0, 出長) or radius (1, 半径) in metres, an empty text 0.
// 0.001 or less (negative values too) straightens the line; a larger value
// bends it outwards over its chord. The point buffer takes the room's
// outline first. Returns false, with the message shown, when no line is
// chosen or the text is no number.
bool ApplyArcToRoomLine(CfGeoWork& w, CfEditor& e, int line, int mode, const std::string& text);
inline constexpr const char* kNoArcLineMessage = "平面図で円弧線対象ラインを指定してください。";

// The first picked line (pick mark 1) of the open room's lines, else of
// its inner-part lines when inner is set; nullptr when none.
const CfLineRec* FirstPickedRoomLine(const CfEditor& e, bool inner);

}  // namespace vorb
