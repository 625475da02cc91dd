// Outer-face sections of an individual room (【外面】): the pieces of the
// room's boundary, beams, ceiling and floor lying against the building's
// exterior or in the fold-back strip (折返部) beside it, built by 自動作成
// from the room as drawn, the candidate outline with its flagged exterior
// lines, the room's beams and the floor's exterior face lines; and the edit
// click that switches single sections off or adds them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Record.h"
#include "plan/network/PlanRegions.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb {

// An outer-face section (40 bytes).
struct CpxOuterFaceSec {
  static constexpr size_t kSize = 40;
  std::array<uint8_t, kSize> Raw{};
  int32_t State = 0;      // -1 a walk mark
  int32_t Fold = 0;       // 1 in the fold-back strip, 0 on the exterior
  int32_t Kind = 0;       // 5 wall, 1 column, 0 plain line, 2 beam, 4 ceiling, 6 floor; < 0 switched off
  int32_t Reference = 0;  // wall: element number; beam: beam code; 9999 none
  int32_t Group = 0;
  uint8_t Shown = 0;      // 1 counted and drawn
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.State);
    v.I32(4, r.Fold);
    v.I32(8, r.Kind);
    v.I32(12, r.Reference);
    v.I32(16, r.Group);
    v.U8(20, r.Shown);
    v.F32(24, r.X1);
    v.F32(28, r.Y1);
    v.F32(32, r.X2);
    v.F32(36, r.Y2);
  }
};
VORB_CHECK_RECORD(CpxOuterFaceSec);

inline constexpr int32_t kFirstFaceGroup = 9000;

// The panel "折返部詳細(単位m)" and the face check boxes.
struct OuterFaceChoices {
  // Fold-back distances: Edit33 walls, Edit34 beams, Edit35 ceilings,
  // Edit36 floors.
  std::array<std::string, 4> Fold{"-1.5", "-1.5", "-1.5", "-1.5"};
  bool WallFaces = true, ColumnFaces = true, BeamFaces = true;  // CheckBox44 壁面, 45 柱面, 46 梁面
  // Fold-back parts shown: CheckBox48 壁, 49 梁, 47 天井, 50 床.
  bool FoldWalls = false, FoldBeams = false, FoldCeilings = false, FoldFloors = false;
  bool Batch = false;  // RadioGroup24 on 一括
  // 一括: the picked beams (Code the plan object, Index -1 once taken).
  std::vector<CpxListRow> HighlightRows;
  // The distance refused by the last check (0 … 3), -1 none.
  int32_t RefusedFold = -1;
};

// The floor's sections (the editor's working list) and back.
std::vector<CpxOuterFaceSec> ReadOuterFaceSecs(const PlanFloor& fl);
void WriteOuterFaceSecs(PlanFloor& fl, const std::vector<CpxOuterFaceSec>& secs);

// The four fold-back distances; false with the conversion message (the
// first text that is not a number, noted in RefusedFold) when one is not.
bool ReadFoldDistances(OuterFaceChoices& c, std::array<float, 4>& out);

// BitBtn19 "自動作成": only while RadioGroup25 is on 作成. Checks the four
// distances first (a text that is not a number: the message, nothing
// changed); then rebuilds the floor's sections from the candidate outline
// with the room as drawn kept, clears the candidate flags and turns
// RadioGroup25 to 編集. False when nothing was run.
bool AutoCreateButton(PlanModel& m, RoomModeState& st, OuterFaceChoices& c);

// The four phases (walls and columns, beams, ceilings, floors) with the
// room lines holding the candidate outline and the backup the room as
// drawn; sections appended to the floor's list.
void AutoCreateOuterFaceSecs(PlanModel& m, RoomModeState& st, OuterFaceChoices& c, const std::array<float, 4>& fold);

// The edit click: on the highlighted room line its sections are switched
// off, or a section for the line is added when it has none on; on a
// highlighted outline group of a beam the same with the beam's outline as
// a new group; on a region group (kind 4) its sections flip. True when the
// view needs a repaint.
bool ToggleOuterFaceAtHover(PlanModel& m, RoomModeState& st);

inline constexpr const char* kResetOuterFacesQuestion =
    "現在の部屋で指定されている外面部を初期化します。よろしいですか？";

// The highlights cleared and the picks let go (RadioGroup25 on 編集).
void ClearOuterFacePicks(RoomModeState& st);
// RadioGroup25 on 初期化, answered Yes: the scratch lines and the floor's
// outer-face sections (both lists) emptied, the exterior flags of the room
// lines and of the candidate outline cleared, the picks let go.
void ResetRoomOuterFaces(PlanModel& m, RoomModeState& st);
// RadioGroup22 changed in 【外面】: the candidate outline collected again on
// the basis now chosen, the picks let go. False outside 【外面】.
bool RecollectOuterFaceCandidates(PlanModel& m, RoomModeState& st);

// A release on the plan in 【外面】: on 作成 the highlighted candidate
// line's exterior flag toggles, on 編集 ToggleOuterFaceAtHover, on 初期化
// nothing. True when the view needs a repaint.
bool OuterFaceRelease(PlanModel& m, RoomModeState& st);

}  // namespace vorb
