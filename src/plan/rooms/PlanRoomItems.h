// The item list of the room editor (ListBox13) for the item kind chosen:
// wall kinds, column and beam sizes from the floor's member types, and the
// switch between the item kinds.
#pragma once

#include <string>
#include <vector>

#include "plan/rooms/PlanRooms.h"

namespace vorb {

inline constexpr const char* kRoomOutlineFirstMessage =
    "部屋を形成する閉じた【線】作成を済ませてから部位指定は可能です。";
inline constexpr const char* kRoomNameForBeamsMessage =
    "部屋を選択してください。天井裏フトコロHなどを決定するために必要です。";

// "仮想線[0*S>S]" then every wall type: "RC150[150*S>S]", "*LGS65[65*F>C]".
std::vector<std::string> WallKindList(const PlanFloor& fl);
// "Fn_C[柱面線]" then the unhidden column sizes ("St_C[500x600]"); marks
// later duplicates (same basis and sizes) hidden first.
std::vector<std::string> ColumnSizeList(PlanFloor& fl);
// The unhidden beam sizes ("St_B[450x1200]"), duplicates marked as above.
std::vector<std::string> BeamSizeList(PlanFloor& fl);
// Enter in Edit29 with 【柱】 (kind 1) or 【梁】 (kind 2): "a*b" in mm adds
// the size on every floor from 2 to FloorCount with the basis st.Basis.
// False with the number conversion's error when the text is not two
// numbers.
bool AddMemberSize(PlanModel& m, const RoomModeState& st, const std::string& text, int32_t kind);

inline constexpr const char* kWallTypeHint =
    "2次壁（準躯体壁）は [ LGS65 ]のように入力します。\r\n最初に壁種を次に壁厚をmmで入力してください。\r\n"
    "尚、上A,B,Cで壁タイプをS→Cで壁高さを選択します。\r\nS→C(ｽﾗﾌﾞ→天井),F→H(仕上床面→上階ｽﾗﾌﾞ下)の意味です。";
// A wall type typed as its kind letters and thickness in mm ("LGS65"):
// added to the wall types of every floor entry 2 … FloorCount with the wall
// class (0 RC, 1 secondary) and the height rule (1 S→S … 4 F→C); returns
// true and leaves the kind letters in `kind`. The thickness starts at the
// first digit, never at the last character; without one, or with a
// thickness that is not a number, the hint is shown and nothing is added.
bool AddSecondaryWallType(PlanModel& m, const std::string& text, int32_t wallClass, int32_t rule, std::string& kind);
// The fittings for 【開口】: "D1[0.900x2.000]", "D2[0.900xH]" for a height
// of the whole wall part, "M[R=0.600]" for a circle; then "☆" for any shape
// other than the ordinary one and "ｱｰﾁ", "円" or "三角" by the opening kind.
// A size that is not a number ends the list with the conversion's error.
std::vector<std::string> RoomOpeningList(const PlanModel& m);
// The list ListBox13 shows for the item kind.
std::vector<std::string> RoomItemList(PlanModel& m, int32_t item);

// RadioGroup17 clicked: the sub-mode and the candidate outline for the
// item. An item other than 【線】 before the room is closed is refused with
// the message and 【線】 comes back (false).
bool SwitchRoomItem(PlanModel& m, RoomModeState& st, int32_t item);

}  // namespace vorb
