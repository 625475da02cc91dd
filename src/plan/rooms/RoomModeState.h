// The state of the individual-room mode (個別) that the room panel, the
// plan box's pointer and every room tool share: the panel's texts, the
// outline being input, the hover and pick marks and the tools' work lists;
// with the two rules every tool needs of it, the room view's pixel
// conversion and the following of openings when room lines change.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/PlaneGeometry.h"
#include "plan/model/PlanModel.h"
#include "plan/model/PlanOpenings.h"
#include "plan/model/PlanRoomsData.h"

namespace vorb {

inline constexpr int32_t kRoomWorkMode = 30;
inline constexpr int32_t kRoomsPerPage = 20;
inline constexpr int32_t kRoomCellColumns = 5, kRoomCellRows = 4;

// Directions of the outline input (RadioGroup20) and mouse steps (ComboBox9).
enum RoomDirection : int32_t { kDir90 = 0, kDirFree = 1, kDirX = 2, kDirY = 3 };
inline constexpr std::array<const char*, 4> kRoomDirectionItems{"90°", "Fr", "X", "Y"};
inline constexpr std::array<const char*, 4> kRoomStepItems{"100mm", "10mm", "5mm", "1mm"};
inline constexpr std::array<const char*, 6> kRoomItemKinds{"【線】", "【壁】", "【柱】", "【梁】", "【開口】", "【外面】"};
// Their places in the item choice.
inline constexpr int kLineItem = 0, kWallItem = 1, kColumnItem = 2, kBeamItem = 3, kOpeningItem = 4, kOuterFaceItem = 5;

inline constexpr const char* kRoomRulesMessage =
    "入力単位はメートルで直前の座標ポイントからのオフセット値で入力します。\r\n"
    "基本はX方向（→）次にY方向（↑）に次はX方向と交互に入力値で部屋ラインが決定されます。\r\n"
    "X方向を左に進みたいときはあるいはY方向を下に進みたいときはマイナス値を入力します。\r\n"
    "例えば現ポイントから画面右へ水平に1.5mの所へ次ポイントの場合[1.5]+[Enter]となります。";
inline constexpr const char* kRoomDiagonalMessage =
    "斜めにポイントをとりたい場合現座標からのオフセット値XおよびYの両値を*を中間にして入力します。\r\n"
    "例えば現ポイントから画面左上（←↑）の所へ次のポイントをとりたい場合[-1.5*2.35]と入力します。";
inline constexpr const char* kRoomNo90Message = "90°の直交線を引けません。";
inline constexpr const char* kRoomNameOnlyMessage =
    "部屋名だけの登録は出来ません。最低、部屋形状線を完成してから登録してください。";
inline constexpr const char* kRoomBasicsMessage =
    "部屋名称、C.H.(天井高さ)などの部屋基本情報が設定されていません。";
inline constexpr const char* kRoomJoinMessage = "Soon will the prblem be solved";
inline constexpr const char* kRoomCrossingMessage =
    "部屋形状線が交差しているため登録できません。形状線を修正してから登録してください。";

// A corner of the approximate frame; Mark -1 while it is under the pointer.
struct FrameCorner {
  GeoPoint P;
  int32_t Mark = 0;
};

// One row of the outline offsets grid (StringGrid1).
struct RoomOffsetRow {
  std::string Axis;  // "x", "y" or "f"
  std::string Step;  // "dx*dy" in metres, "/" for the closing line
};

// A corner of the column rectangle that follows the pointer in 【柱】:
// Moved -1 once the corner was moved onto the room outline, Crossing -1
// when the edge from this corner to the next crosses a line.
struct ColumnCorner {
  GeoPoint P;
  int32_t Moved = 0, Crossing = 0;
};

// An outline group (WallChains row): kind (0 the free columns and beams
// gathered here, 2 and 4 groups of the outer-face tools), chain number,
// and the range [First, End) of its edges in the chain edges.
struct WallChainRec {
  int32_t Kind = 0, Chain = 0, Third = 0;
  uint8_t Byte = 0;
  int32_t First = 0, End = 0;
};

// An edge of an outline group: from the point of member record Member
// (of the columns for Kind 1, of the beams for Kind 2) to the next one.
struct ChainEdge {
  GeoSeg S;
  int32_t Member = 0, Kind = 0;
};

struct RoomModeState {
  // Texts of the panel: Edit24 (room name) with its master index, Edit27
  // (S.L.+F.L.), Edit26 (C.H.), Edit31 (upper slab, mm), Edit25 (frame).
  std::string Name, SlFl, Ch, UpperSlab = "150", Frame = "10000*10000";
  int32_t NameTag = kPlanNone;
  int32_t Editing = 0;  // Button37.Tag: 0 the list is shown, 1 a room is edited
  int32_t Page = 0;     // ComboBox11: the page of the list shown (0-based)
  // The individual rooms of the floor as the list last counted them (when
  // shown and at each paint): the pointer's hover reads this, not the file.
  int32_t ListRooms = 0;
  int32_t ItemKind = 0; // RadioGroup17
  // ListBox13: the chosen item of the item list (-1 none) and its text.
  int32_t ListIndex = -1;
  std::string ListItem;
  // Hover state of the list and of the room lines.
  int32_t HoverIndex = kPlanNone, HoverOwner = kPlanNone;
  uint8_t HoverHit = 0;
  // The line under the pointer: HoverOwner a room line (or column face),
  // HoverAux a centre line, HoverIndex2 a candidate line; the found and the
  // highlighted segments and whether a highlight is on screen.
  int32_t HoverAux = kPlanNone, HoverIndex2 = kPlanNone;
  uint8_t CentreMarkShown = 0, CandidateMarkShown = 0;
  GeoSeg HoverSeg, ShownHoverSeg, HoverCentreSeg, HoverCandidateSeg, PickedCentreSeg, PickedCandidateSeg;
  // RadioGroup22: 0 "構造主体" (structure-based), 1 "意匠主体" (design-based).
  int32_t Basis = 0;
  // RadioGroup25: what the outer-face work does (0 "作成", 1 "編集", 2 "初期化").
  int32_t OuterFaceWork = 0;
  // Work lists of the edited room: the candidate outline along the far
  // faces of the walls, and the scratch copies of the wall tools.
  std::vector<CpxRoomLine> CandidateLines, ScratchLines;
  std::vector<CpxRoomWall> ScratchWalls;
  // Outline input.
  uint8_t HitMarkShown = 0;
  GeoPoint ClosingPoint, LastOutlinePoint, RubberEnd;
  GeoPoint PrevRubberEnd{kPlanNotSet, 0};
  int32_t ColumnChainNext = 1500, BeamChainNext = 2500;
  std::array<FrameCorner, 4> Corners{};
  int32_t FrameClosed = 0;  // Label59.Tag
  std::string DimLabel;     // Label3
  bool DimLabelShown = false;
  int32_t Direction = kDirX, DirectionTag = 0;
  int32_t MouseStep = 0;
  std::vector<RoomOffsetRow> Offsets;
  int32_t OffsetRow = 0;
  std::string OrgX = "OrgX[0]";
  // The room view transform: pixels per millimetre and the origin.
  float Scale = 0;
  int32_t OriginX = 0, OriginY = 0;
  // The selection rectangle of a Shift or Alt drag (pixels): armed by the
  // press, shown from the first move until the release.
  uint8_t RectArmed = 0;
  bool RectShown = false;
  int32_t PressX = 0, PressY = 0, DragX = 0, DragY = 0;
  // Shape edits of the outline: RadioGroup18's operation, Edit28 (mm) and
  // the alignment line (metres, all zero when none is designated).
  int32_t ShapeOp = 0;
  std::string ShapeDistance = "0";
  GeoSeg AlignLine;
  // Column placing: the rectangle under the pointer (TraceSegments) and
  // whether it is drawn; the room lines marked in one column-marking pass.
  std::vector<ColumnCorner> ColumnRect;
  bool ColumnRectShown = false;
  std::vector<int32_t> HighlightRows;
  // The outline groups of the free columns and beams and their edges.
  std::vector<WallChainRec> WallChains;
  std::vector<ChainEdge> ChainSegments;
  // The total of the last labelled area view, square metres.
  float RoomAreaTotal = 0;
  // Panel143 of the opening and beam tools: RadioGroup21 (0 "掃出", 1
  // "腰有"), Edit30 (sill height or rounding distance, mm) and CheckBox39
  // "右mm未満丸める".
  int32_t OpeningKind = 0;
  std::string ToolMm = "0";
  bool RoundToCorner = true;
  // The opening being placed: the four sides of the last preview (near
  // extent a→b, far extent a'→b': a→a', a'→b', b'→b, b→a) and whether the
  // last pointer move drew it.
  std::vector<GeoSeg> OpeningSides;
  bool OpeningPreviewed = false;
  // The beam tool: the reference line, the two faces last previewed or
  // snapped (face 0 on the reference side) and whether they are on screen.
  GeoSeg BeamReference;
  std::vector<GeoSeg> BeamFaces;
  uint8_t BeamFacesShown = 0;
};

// The room lines a selection rectangle takes: those whose start lies
// inside (AutoRoomRows) and those lying inside with both ends (PickRowsC).
struct RoomRectRows {
  std::vector<int32_t> StartInside, BothInside;
};

// The room view's pixel (x, y) in metres.
GeoPoint RoomPixelToMetres(const RoomModeState& st, int32_t x, int32_t y);

// --- line indexes ------------------------------------------------------------

// The origin of a room line made afresh (a column face), in the list of
// origins given to FollowRoomLines.
inline constexpr size_t kFreshRoomLine = SIZE_MAX;
// After room lines were inserted, removed or cut into pieces: lines are the
// new room lines, from[j] the position before the change of the line that
// lines[j] came from (kFreshRoomLine for a new one). Each opening is moved
// to the piece of its old line nearest to the middle of its room-side
// corners; one whose line is gone (merged into a neighbour) to the nearest
// line of all.
void FollowRoomLines(std::vector<CpxRoomOpening>& openings, const std::vector<CpxRoomLine>& lines,
                     const std::vector<size_t>& from);

}  // namespace vorb
