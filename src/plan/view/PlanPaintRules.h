// What the plan view paints, decided without a canvas: the controls the
// paint reads, the pair of kinds being edited in each work mode, the pen
// colour of a member, the texts and places of the name, height and level
// labels, and what is done once a paint has ended (the messages the paint
// raised and the return to the plain plan when a mode has nothing to edit).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr int32_t kColourSilver = 0xC0C0C0;
inline constexpr int32_t kColourGrey = 8421504;
inline constexpr int32_t kColourBlueGrey = 0xE9DBB8;
inline constexpr int32_t kColourWhite = 0xFFFFFF;
inline constexpr int32_t kColourDarkGreen = 32768;
inline constexpr int32_t kColourDarkRed = 128;
inline constexpr int32_t kColourGreen = 65280;
inline constexpr int32_t kColourYellow = 65535;
inline constexpr int32_t kColourBlue = 0xFF0000;
inline constexpr int32_t kColourRed = 255;

inline constexpr const char* kNoTargetMembers = "対象部材がないため入力できません！";

// The controls of the editor that the plan paint reads at every paint.
struct PlanPaintOptions {
  bool ShowMembers = true;       // CheckBox6ms "部材枠表示"
  bool FormworkNames = false;    // CheckBox12 "型枠"
  bool GlueWalls = false;        // CheckBox68 "接着必要壁"
  bool WallColourCheck = false;  // CheckBox22 "壁色付確認モード"
  bool Names = false;            // CheckBox1 "名称"
  bool Check2 = false;           // CheckBox2
  int32_t MemberTarget = 0;      // ComboBox8ms: 0 基礎・柱, 1 大梁・小梁, 2 壁, 5 member faces
  int32_t SteelTarget = 0;       // ComboBox8 (mode 2000 and the member faces)
  int32_t WallDisplay = 0;       // RadioGroup13: 0 "柱と壁表示", 1 "壁のみ表示"
  int32_t MemberListItem = -1;   // ListBox1ms
  int32_t PlaceMode = 0;         // RadioGroup5ms
  int32_t FaceMode = 0;          // RadioGroup2ms
  int32_t EraseItem = 0;         // RadioGroup15
  int32_t RoomListItem = 0;      // ListBox1 (rooms)
  bool PickedPointsShown = false;  // BitBtn5ms tag 1
  bool RoomEditPointsShown = false;
  // Finishing view check boxes of sub-mode 8.
  bool AllRoomsColoured = false;   // CheckBox59 "全計算済部屋の彩色表示"
  bool Openings = false;           // CheckBox35 "建具" / CheckBox57 "部屋建具"
  bool RoomDimensions = false;     // CheckBox55 "部屋寸法"
  bool OuterFaces = false;         // CheckBox29 "外面" / CheckBox58 "部屋外面"
  bool RoomOuterFaces = false;     // CheckBox58 alone
  bool RoomAreas = false;          // CheckBox56 "部屋面積" / CheckBox28 "面積"
  int32_t SelectedRoom = kPlanNone;  // SelectedItem in the room views
  int32_t SelectedRoomWord = 0;      // the selected room's second word
  // Menu items.
  bool NameLabels = false;    // N4 "部材名称表示"
  bool HeightLabels = false;  // N5 "高さ情報表示"
  bool SlabLevels = false;    // N11 "スラブ名称・天端表示"
  bool PressureLevels = false;  // N13 "耐圧名称・天端表示"
  float HighlightLevel = kPlanNotSet;
};

using KindPair = std::pair<int32_t, int32_t>;

// The kinds being edited: drawn last in the plan paint (forPaint), or kept
// in their own colour by the member painter. 9999 none; modes that set no
// pair for the member painter keep every member's colour.
KindPair PlanKindPair(int32_t mode, int32_t subMode, const PlanPaintOptions& o, bool forPaint);

// The pen colour of a member ($00BBGGRR).
int32_t PlanObjectPenColour(const PlanModel& m, const CpxPlanObject& obj, const PlanPaintOptions& o);

// A label written by its top-left corner on the plan, on a white or green
// ground.
struct PlanLabel {
  std::string Text;
  int32_t X = 0, Y = 0;
  bool Green = false;
};

// The name label of a member centred on screen at (cx, cy).
PlanLabel MemberNameLabel(const std::string& name, int32_t cx, int32_t cy);
// The labels of the highlight rows (PickListB), in order; rows end at the
// first index outside the floor's list.
std::vector<PlanLabel> HighlightLabels(const PlanModel& m, const PlanPaintOptions& o);
// The name and level labels of the slabs (N11) and pressure slabs (N13).
std::vector<PlanLabel> LevelLabels(const PlanModel& m, const PlanPaintOptions& o);

// What a paint leaves for after it: the member-mode refusal, the
// diagnostics of parts it skipped, the member drawn as picked and whether
// the rulers are due.
struct PlanPaintNotes {
  bool NoTargetMembers = false;
  std::vector<std::string> Diagnostics;
  int32_t SelectedObject = kPlanNone;
  bool RulersDue = false;
};

// Run after the paint has ended. Reports the skipped parts once (one
// message, each diagnostic once); when the mode had nothing to edit, shows
// the refusal and returns the editor to the plain plan (mode and sub-mode
// 0, every member's and point's marks cleared) and answers true: the window
// then frees its toolbar, closes the mode panels and the section panel,
// sets the member list's tag to 0 and repaints.
bool PostPlanPaint(PlanModel& m, const PlanPaintNotes& notes);

}  // namespace vorb
