// Individual rooms (個別) of the plan editor: the room list of a floor, the
// outline input of a new room (clicks or typed metre offsets inside the
// approximate frame), registration of the room being edited into the
// floor's room files and the loading of a registered room for editing.
//
// The room mode is work mode 30; the sub-mode (m.PlanFiniSubMode) says
// what the plan box's mouse does: 0 pick the outline's start corner on the
// frame, 1 outline input, 2 editing by item kind, 3 placing an opening.
// The panel's texts live in RoomModeState, which the room panel fills from
// its controls and shows again after each call.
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

// --- the room list ----------------------------------------------------------

int32_t CountIndividualRooms(const PlanFloor& fl);
// Position in the floor's rooms of the n-th room (0-based) of the kind
// (0 bulk, 1 individual); kPlanNone when the floor has fewer.
int32_t RoomOfKindAt(const std::vector<CpxRoom>& rooms, int32_t kind, int32_t n);
// The names of the floor's rooms of the kind, in their order (the
// finishing panels' room-name box).
std::vector<std::string> RoomNamesOfKind(const PlanFloor& fl, int32_t kind);
// Position in the floor's rooms of the individual room with sequence
// number j (0-based), -1 when there is none.
int32_t IndividualRoomPosition(const std::vector<CpxRoom>& rooms, int32_t j);
// ComboBox11's items for n individual rooms: k + "/" + pages + "頁".
std::vector<std::string> RoomPageItems(int32_t n);
// Label65: "個別部屋登録[" + rooms of both kinds + "]".
std::string RoomListCaption(const PlanFloor& fl);
// Cell k's top-left corner in a list box of w × h pixels.
GeoPoint RoomCellOrigin(int32_t k, int32_t w, int32_t h);
// The scale and origin that fit a room of dx × dy metres into a cell.
void FitRoomCell(RoomModeState& st, float dx, float dy, int32_t w, int32_t h);
// Pointer at (x, y) over the list: the hovered sequence number (page
// cells only, of the st.ListRooms rooms the list counted) into
// st.HoverIndex / HoverHit. True when the hover changed.
bool HoverRoomList(RoomModeState& st, int32_t x, int32_t y, int32_t w, int32_t h);
// The name Label68 shows: the hovered room's, empty when none is hovered.
std::string HoveredRoomName(const RoomModeState& st, const PlanFloor& fl);
// A release on the list (button 0 left, 1 right): with a cell hovered the
// left button opens its room for editing. False (nothing done) when no
// cell is hovered.
bool RoomListMouseUp(PlanModel& m, RoomModeState& st, int32_t button);
// Page turns (＜前頁, 次項＞); false at the first or last page.
bool StepRoomPage(RoomModeState& st, const PlanFloor& fl, int32_t d);

// --- outline input ------------------------------------------------------------

// Shows the room list (RadioGroup24 "個別", Button30).
void ShowRoomListMenu(PlanModel& m, RoomModeState& st);
void StartNewRoom(PlanModel& m, RoomModeState& st);
// The frame's size in metres from Edit25 ("X*Y" in millimetres).
GeoPoint ApproxFrameSize(const RoomModeState& st);
void FitRoomView(RoomModeState& st, int32_t w, int32_t h);
// The frame's corners from Edit25; a corner that stays where it was keeps
// its mark, so the pick survives the repaints between move and click.
void PlaceFrameCorners(RoomModeState& st);
GeoPoint RoomPixelToMetres(const RoomModeState& st, int32_t x, int32_t y);
// Marks the corner within 0.3 m of the pointer; true when a mark changed.
bool PickFrameCorner(RoomModeState& st, int32_t x, int32_t y);
// The step d (metres) in whole millimetres by the mouse step.
float RoomMouseStep(float d, int32_t step);
// Pointer move in outline input: rubber end, dimension label, closing mark.
void TrackOutlinePoint(PlanModel& m, RoomModeState& st, int32_t x, int32_t y);
// Adds the point whose step is in the dimension label, or closes.
void AddOutlinePoint(PlanModel& m, RoomModeState& st);
// Enter in the offsets editor; false when nothing was added.
bool InputRoomOffset(PlanModel& m, RoomModeState& st, const std::string& text);
void AppendOffsetRow(RoomModeState& st);
void ShowRoomOffsetsGrid(PlanModel& m, RoomModeState& st);
void UndoOutlinePoint(PlanModel& m, RoomModeState& st);
bool NextOffsetRow(RoomModeState& st, int32_t d);
// A release on the plan box in the room mode (button 0 left, 1 right).
// True when the view needs a repaint. A release that ends a selection
// rectangle toggles the flags of the lines inside it.
bool RoomMouseUp(PlanModel& m, RoomModeState& st, int32_t button, int32_t x, int32_t y);
// A press on the plan box: with Shift or Alt it arms the rectangle.
void RoomMouseDown(RoomModeState& st, bool shiftOrAlt, int32_t x, int32_t y);
// Ends the drag: the rectangle from the press to the last corner, in the
// room view's metres, and the lines it takes.
RoomRectRows SelectLinesInRectangle(const PlanModel& m, RoomModeState& st);
// A pointer move on the plan box in the room mode.
void RoomMouseMove(PlanModel& m, RoomModeState& st, int32_t x, int32_t y);

// --- registration -------------------------------------------------------------

// Element numbers of the working lines (walls from 5000, column-face runs
// from 1000, plain lines 9999); every flag 0.
void NumberRoomLines(std::vector<CpxRoomLine>& lines);
// Pieces along the wall faces of room k, appended to pieces.
void BuildRoomBoundaryPieces(std::vector<CpxRoom>& rooms, int32_t k, std::vector<CpxRoomLine>& regLines,
                             std::vector<CpxRoomFaceSeg>& pieces);
// True when the outline's steps cross or touch each other, or one turns
// straight back over the step before it.
bool OutlineCrossesItself(const std::vector<CpxRoomLine>& lines);
// Registers the working room (the "登録" check of name and C.H. is
// CheckRoomBasics). False with the message when no outline is finished,
// when it crosses itself, or when S.L.+F.L., C.H. or the upper slab is not
// a number (an empty box included); nothing is stored then.
bool RegisterRoom(PlanModel& m, RoomModeState& st);
// "登録" and "結果": empty when the name and C.H. are given, else the message.
std::string CheckRoomBasics(const RoomModeState& st);
// BitBtn14 "登録": checks, registers, clears the edit and starts a new room.
bool RegisterButton(PlanModel& m, RoomModeState& st);
// Makes individual room j the room being edited; false when there is no
// such room or its ranges leave the floor's lists (refused with the message).
bool SelectRoomFromList(PlanModel& m, RoomModeState& st, int32_t j);
// The refusal of a room whose ranges leave the lists of the floor's files.
std::string RoomRangeMessage(int32_t floor);
void LoadRoomForEdit(PlanModel& m, int32_t k);
// The panel's texts from the working room.
void ShowWorkingRoom(PlanModel& m, RoomModeState& st);
// Names of the floor's individual rooms (ListBox12).
std::vector<std::string> RegisteredRoomNames(const PlanFloor& fl);
// ComboBox10: a schedule room chosen: name, tag, S.L.+F.L. and C.H.
void ApplyScheduleRoom(RoomModeState& st, const std::string& name, int32_t index, float slFl, float ch,
                       float storeyHeight);

// --- painting rules -------------------------------------------------------------

// The colour ($BBGGRR) of a wall body of that kind and name; prev for a
// kind not in the table.
uint32_t WallKindColour(int32_t kind, const std::string& name, uint32_t prev);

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

// Moves the room geometry of floor f lying inside CpxWorkOutline by (dx, dy):
// line ends of the outline, wall and centre lines, wall-body corners and
// boundary-piece ends.
void ShiftRoomGeometryInside(PlanFloor& fl, float dx, float dy);

}  // namespace vorb
