// The finishing, fixture and steel engines as the finishing panels of the
// plan editor call them. The window holds one engine; every call reports
// whether it ran. The default engine runs nothing: until an engine fills a
// call, the button behind it does only the panel's own part of the work.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plan/model/PlanFinishResults.h"
#include "plan/model/PlanModel.h"
#include "plan/rooms/PlanOuterFaces.h"
#include "plan/rooms/PlanRoomGroupsFinish.h"

namespace vorb {

class FszCanvas;
struct PlanSection;

enum class FiniRun { NotRun, Done };

// The part codes of the fourteen part grids, in the order the grids are held.
inline constexpr std::array<int32_t, 14> kFiniPartCodes{101, 201, 202, 301, 302, 303, 304,
                                                        401, 402, 403, 501, 502, 503, 504};
inline constexpr int32_t kFiniGridRows = 100, kFiniGridCols = 8;

// One part grid of the result view as text: 100 rows of 8 columns shown,
// the row below them kept out of sight, and its cursor. A room may hold
// more rows than that: they are kept below, never dropped. Column 7 holds
// the row's adjustment key.
struct FiniPartGrid {
  int32_t Code = 0;
  std::vector<std::array<std::string, kFiniGridCols>> Cells =
      std::vector<std::array<std::string, kFiniGridCols>>(kFiniGridRows + 1);
  int32_t Row = 0, Col = 0;
};

// --- part-grid editing ---
// A framed block of rows of one part grid: a composite block (red) or the
// rows carried over a recalculation (blue). Colours as stored, 0x00BBGGRR.
struct FiniGridFrame {
  int32_t First = 0, Last = 0, Code = 0;
  uint32_t Colour = 0;
};
inline constexpr uint32_t kFiniCompositeFrame = 0x000000FF, kFiniResumedFrame = 0x00FF0000;

// What the editing of the part grids keeps between keys: the framed
// blocks, the material candidates of the editor's text (master indexes of
// the active part group, in master order) and the one chosen (-1 none),
// the composites found for it (their keys) and the layers of the one at
// MaterialLayerCursor, the picked texts, the マスタ登録 tick and the
// number of composites of the full list.
// The caption over the composite list: the part group's name and the
// number of its composites ("<壁> #4").
inline std::string CompositeCaption(int32_t group, int32_t count) {
  const char* name = group == 100   ? "<床> #"
                     : group == 400 ? "<巾木> #"
                     : group == 300 ? "<壁> #"
                     : group == 200 ? "<天井・回縁> #"
                                    : "<雑> #";
  return name + std::to_string(count);
}

struct FiniGridEditing {
  std::vector<FiniGridFrame> Continued, Resumed;
  std::string LastFilterText;
  bool Filtered = false;
  std::vector<int32_t> Candidates;
  int32_t Candidate = -1;
  std::vector<int32_t> CompositeKeys;
  std::vector<std::array<std::string, 4>> Layers;
  std::string PickedName, PickedSpec, PickedUnit, PickedWorkType;
  bool RegisterMasters = false;
  int32_t CompositeCount = 0;
  // The last store-back was refused (a cell named in a message): the room
  // stays shown.
  bool StoreRefused = false;
};

// The state the finishing panels share with the engines.
struct FiniPanelState {
  FiniPanelState() {
    for (size_t k = 0; k < Grids.size(); ++k) Grids[k].Code = kFiniPartCodes[k];
  }
  int32_t HoverIndex = kPlanNone, HoverOwner = kPlanNone;
  bool HoverHit = false;
  // The rooms traced again after a secondary-wall deletion: called with
  // the rooms done so far and the rooms to do (ProgressBar8).
  std::function<void(int32_t done, int32_t count)> RecreateProgress;
  // The room numbers of the floor's bulk rooms in registration order.
  std::vector<int32_t> BulkRoomIndex;
  // The room cursor: the room the last naming or pick made current.
  int32_t RoomCursor = kPlanNone;
  // RadioGroup24: 0 bulk rooms, 1 individual rooms.
  int32_t RoomKind = 0;
  // BitBtn1.Tag of the block editor: 1 a room picked (確認), 3 under review
  // (決定), 0 none.
  int32_t BlockTag = 0;
  // Button30fini.Tag: the result view is open.
  bool ResultOpen = false;
  // The result view: the grids, the active grid (group 100 … 500 and its
  // sub-grid 1 … 4), the chosen composite-material layer (-1 none) and the
  // in-place editor's text.
  std::array<FiniPartGrid, 14> Grids;
  int32_t GridCode = 100, GridSub = 1;
  int32_t MaterialLayerCursor = -1;
  // sgrFukugou.Tag: Shift+Up/Down move in 0 the material list, 1 the layers.
  int32_t LayerFocus = 0;
  std::string EditorText;
  FiniGridEditing Edit;
  // edJntAreaCnd: column sections up to this area (m²) are not deducted.
  float JointAreaLimit = 0.5f;
  // edFixAreaCnd: openings up to this area (m²) are not deducted.
  float OpeningAreaLimit = 0.5f;
  // RadioGroup28: how the schedule's materials apply to unclear parts (0
  // 仕上材あいまい適用, 1 仕上材完全一致適用), and its Tag: 1 the check was
  // clear, 0 the user chose, above 9000 a stop of the run.
  int32_t ApplyItem = 1, ApplyTag = 1;
  // RadioGroup7 on 修正付: a run carries the corrections over.
  bool KeepAdjustments = false;
  // The exterior result grids the insulation rows read: StringGrid7's
  // column 1 (the room's quantities) and StringGrid6's name, specification
  // and unit, by row; Edit37, their work type.
  std::vector<float> OuterQuantities;
  std::vector<std::array<std::string, 3>> OuterTexts;
  std::string OuterWorkType = "内外装";
  // The exterior panel's steps as the pointer reads them: RadioGroup6
  // (0 外周線設定, 1 面計算・編集), RadioGroup30 (0 ﾄﾚｰｽ実行, 1 対象外壁, -1
  // neither) and
  // BitBtn20.Tag (1 once 自動作成 ran).
  int32_t OuterStep = 0, OuterTraceItem = 0, OuterAutoTag = 0;
  // The room-type groups: the group chosen in ListBox8 ("" none), whose
  // rooms 修正 offers; the rooms picked are the model's PickListA.
  std::string TypeGroupChosen;
  FiniPartGrid& Active() {
    for (FiniPartGrid& g : Grids)
      if (g.Code == GridCode + GridSub) return g;
    return Grids[0];
  }
};

// The conditions of the automatic exterior parts (画面左上の計算条件):
// the fold-back widths in metres (walls, beams, ceilings, floors; below 0
// into the floor) and which parts are taken into the quantities.
struct OuterPartConditions {
  std::array<float, 4> Fold{-1.5f, -1.5f, -1.5f, -1.5f};
  bool WallFaces = true, ColumnFaces = true, BeamFaces = true;                    // 壁面 柱面 梁面
  bool FoldWalls = false, FoldBeams = false, FoldCeilings = false, FoldFloors = false;  // 折返 壁 梁 天井 床
  bool WholeCeilings = false, WholeBeams = false;                                 // 天井全面 梁全面
};

struct FiniContext {
  PlanModel& Model;
  FinishResults& Results;
  FiniPanelState& State;
};

// The schedule check before a calculation: whether any sub-part is unclear
// and the rows listing them (marks ○, △, ×).
struct FiniScheduleCheck {
  FiniRun Run = FiniRun::NotRun;
  bool Unclear = false;
  std::vector<std::vector<std::string>> Rows;
};

// A finishing calculation: CarryOverFailed when a 修正付 run could not carry
// some corrections of the result lines over.
struct FiniCalcOutcome {
  FiniRun Run = FiniRun::NotRun;
  bool CarryOverFailed = false;
  // ①床 of the area grid (StringGrid1fini): the net floor area of the last
  // bulk room calculated (empty: unchanged).
  std::string FloorArea;
  // The corrections that found no place, as the check panel lists them
  // (a heading row first; empty when every one was carried over).
  std::vector<std::vector<std::string>> Rejected;
};

// A click on the plan in the finishing mode, with what the room panel holds
// for it: the button (1 left, 2 right, 4 middle), the point in plan metres,
// CheckBox10 (the chosen name goes with the click), the number of rooms
// listed in ListBox1 and the name chosen in ComboBox9Fini (-1 none).
struct FiniClick {
  int32_t Button = 1;
  float X = 0, Y = 0;
  bool NameOnClick = false;
  int32_t Listed = 0;
  int32_t NameItem = -1;
  std::string NameText;
  // CheckBox9 部屋分割（補助線を引く）: after a room is divided the next
  // dividing line follows.
  bool SplitLine = false;
  // The drag rectangle of the erase panel (plan metres), when one is drawn.
  bool DragRect = false;
  float DragX1 = 0, DragY1 = 0, DragX2 = 0, DragY2 = 0;
};

// What a click did: the room made (Created) or found again (Existing, to be
// renamed from the panel), a name still to be chosen (NameMissing), the
// room whose results to show; Run Done asks for a repaint.
struct FiniClickOutcome {
  FiniRun Run = FiniRun::NotRun;
  int32_t Room = 9999;
  bool Created = false, Existing = false, NameMissing = false;
};

// The overlays of the finishing mode over the plan's members.
// RoomSplitLine: the corner under the pointer and the rubber line of a
// room's dividing line.
// BlockEdit: the pieces, edit points and auxiliary lines of the room whose
// blocks are edited, and its checked blocks.
// OuterTrace: while the outer perimeter is set (sub-modes 3, 4 on
// 外周線設定, and 44) the trace and edge under the pointer, the traced
// members and the zones' perimeter lines.
enum class FiniOverlay { RoomTrace, RoomNames, AreaTriangles, TracePoints, RoomSplitLine, BlockEdit, OuterTrace };

// What the print panel asks for.
struct FiniPrintChoice {
  bool Sheets = false, Sketches = false, Explanations = false;
  bool Binding = false, Reversed = false, OneSet = true;
  int32_t Target = 1;  // 0 picked rooms, 1 the floor's rooms, 2 every floor
};

// A page of a take-off sheet in the pixels of the printable page (y
// downwards): lines, and texts placed by their top-left corner in an
// 8-point black font, bold or regular.
struct FiniSheetPage {
  struct Line {
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    // Colour as stored (0x00BBGGRR) and pen width in pixels.
    uint32_t Colour = 0;
    int32_t Width = 1;
  };
  struct Text {
    int32_t X = 0, Y = 0;
    std::string Str;
    bool Bold = false;
    // Colour as stored; a text height in pixels (0: 8 points); the turn in
    // tenths of a degree counter-clockwise about the top left; underlined.
    uint32_t Colour = 0;
    int32_t Height = 0;
    int32_t Escapement = 0;
    bool Underline = false;
    // Written on a white ground that covers what lies under the text.
    bool WhiteGround = false;
  };
  // A polygon filled in one colour, without an outline of another.
  struct Fill {
    std::vector<std::array<int32_t, 2>> Points;
    uint32_t Colour = 0;
  };
  std::vector<Line> Lines;
  std::vector<Text> Texts;
  // Drawn first, in their order, under the lines and texts.
  std::vector<Fill> Fills;
};

// The basis sketch of a room: lines and texts in metres (y upwards), which
// the painter fits into its box. Colours as stored, 0x00BBGGRR.
struct FiniSketch {
  struct Line {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    uint32_t Colour = 0;
  };
  struct Text {
    float X = 0, Y = 0;  // the text's top left
    std::string Str;
    uint32_t Colour = 0;
  };
  std::vector<Line> Lines;
  std::vector<Text> Texts;
};

// What the steel panel holds for the steel engine: the thickness text
// (Edit10ms, millimetres), the material box's item and text, the length
// cells in millimetres (A, B, C, H or L), 選択Keep, the target item
// (ComboBox6ms, -1 none), the floor names by floor entry and the covering
// grid's current row, its text and the record listed in each row.
struct SteelPanelValues {
  std::string Thickness = "30";
  int32_t MaterialItem = -1;
  std::string MaterialText;
  std::array<std::string, 4> Lengths;
  bool Keep = false;
  int32_t TargetItem = -1;
  std::vector<std::string> FloorNames;
  int32_t CoveringRow = 0;
  std::string CoveringText;
  std::vector<int32_t> CoveringRows;
  // The wall picked in the section for the wall coverings: its part's
  // family, anchor and line-run offset, and its box (metres).
  bool WallPicked = false;
  int32_t WallKind = 0, WallKey = 0, WallRun = 0;
  std::array<float, 4> WallBox{};
};

// What the wall coverings' panel shows of the picked wall: its member's
// name (Edit11ms) and W and H in metres (its first covering's, else the
// picked part's box); Found false when no member matches the wall.
struct WallCoveringView {
  bool Found = false;
  std::string Name;
  float W = 0, H = 0;
};

class FinishingEngine {
 public:
  virtual ~FinishingEngine() = default;

  // --- room naming and blocks, result view and part grids, unit and
  // work-type lists, calculation run, conditions and print ---------------
  virtual FiniRun CheckRoomBeamClearance(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun BuildRoomFaceSegments(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun SnapshotFloorMembers(FiniContext&, int32_t /*floor*/) { return FiniRun::NotRun; }
  virtual FiniRun CheckRoomFaceEdit(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun CommitRoomFaceEdit(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun DiscardRoomEditPoints(FiniContext&) { return FiniRun::NotRun; }
  // True when the block editor's work list of wall segments holds any.
  virtual bool HasWallSegments(FiniContext&) { return false; }
  // The block editor's auxiliary lines dropped (戻す before a check); the
  // rooms none of whose blocks needs a further division hidden with their
  // pieces (式不成立Blockのみ抽出表示).
  virtual FiniRun ClearAuxiliaryLines(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun HideFormulaReadyRooms(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun EraseMarkedRooms(FiniContext&) { return FiniRun::NotRun; }
  // The result view: fills the grids from the room's result rows, writes
  // them back, and the cursor moves and row edits of the active grid.
  virtual FiniRun ShowRoomResult(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun SaveRoomGrids(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun GotoNextEmptyRow(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun MoveGridCol(FiniContext&, int32_t /*d*/) { return FiniRun::NotRun; }
  virtual FiniRun MoveGridRow(FiniContext&, int32_t /*d*/) { return FiniRun::NotRun; }
  virtual FiniRun PeekNeighbourCell(FiniContext&, int32_t /*d*/) { return FiniRun::NotRun; }
  virtual FiniRun ShiftGridRows(FiniContext&, int32_t /*d*/) { return FiniRun::NotRun; }
  virtual FiniRun ApplyRowLayerRange(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun AdjustBaseQuantity(FiniContext&, const std::string& /*text*/) { return FiniRun::NotRun; }
  virtual FiniRun ShowMaterialLayers(FiniContext&) { return FiniRun::NotRun; }
  // The material list for the editor's text: its lines (empty: none).
  virtual std::vector<std::string> FilterMasterByEdit(FiniContext&, const std::string& /*text*/) { return {}; }
  // The unit and work-type lists' pick: the text into the active grid.
  virtual FiniRun PutGridCellText(FiniContext&, const std::string& /*text*/) { return FiniRun::NotRun; }
  virtual FiniRun RegisterRowAsMaster(FiniContext&, const std::string& /*text*/) { return FiniRun::NotRun; }
  // The calculation run.
  virtual FiniScheduleCheck CheckFiniSchedule(FiniContext&, int32_t /*room*/) { return {}; }
  virtual FiniCalcOutcome CalcFiniQuantities(FiniContext&) { return {}; }
  virtual FiniRun ResetRoomResultRows(FiniContext&, int32_t /*choice*/) { return FiniRun::NotRun; }
  // The current floor's files of the finishing engine (the rooms' formula
  // lines, the secondary walls' final rows) written before the floor is
  // left or the window closes, and read when a floor is entered.
  virtual FiniRun SaveFloorFiles(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun LoadFloorFiles(FiniContext&) { return FiniRun::NotRun; }
  // The part generators a room's finish groups run (none until the
  // finishing calculation supplies them: the groups then show empty grids).
  virtual RoomFinishParts RoomFinishPartMakers(FiniContext&) { return {}; }
  virtual FiniRun ClearOuterFaceForms(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun PrintFiniTakeoff(FiniContext&, const FiniPrintChoice&) { return FiniRun::NotRun; }
  // The pages one 印刷開始 prints, in their order, laid out on a printable
  // page of width × height pixels (none: nothing to print).
  virtual std::vector<FiniSheetPage> TakeoffSheets(FiniContext&, const FiniPrintChoice&, int32_t /*width*/,
                                                   int32_t /*height*/) {
    return {};
  }

  // --- exterior faces (断熱), erase and joints (初期化, 接着), room types
  // (タイプ), steel coverings (鉄骨系) and fittings (建具+) ----------------

  // These take the plan itself: their panels keep no room state.
  // Exterior faces of the current floor. Zones are indexes into the floor's
  // zone list; a computed zone gets "【済】" after its name.
  virtual FiniRun SetAdjustWalls(PlanModel&) { return FiniRun::NotRun; }
  // Appends the offset perimeter of the zone's faces first … end − 1 to the
  // floor's outline lines (RoomLines).
  virtual FiniRun BuildOuterFaceOffsetLine(PlanModel&, int32_t /*first*/, int32_t /*end*/) { return FiniRun::NotRun; }
  // 外面作成: the traced boundary re-traced into exterior face lines and one
  // new zone appended to the floor's zones (Done when made).
  virtual FiniRun CreateOuterFaceZone(PlanModel&, std::vector<OutFacedZoneRec>& /*zones*/) { return FiniRun::NotRun; }
  // The result rows of the floor's exterior faces (StringGrid6), one text per
  // cell.
  virtual std::vector<std::vector<std::string>> OuterResultRows(const PlanModel&) { return {}; }
  // 自動作成 / 自動計算: the exterior parts of the rooms of the chosen zones
  // (indexes into `zones`, the current floor's) under the panel's
  // conditions, each such zone marked "【済】"; and the seven exterior figures of one room (一般 壁 柱 梁,
  // 折返 天井 床 壁 梁; empty when none are supplied).
  virtual FiniRun AutoCreateRoomOuterParts(PlanModel&, std::vector<OutFacedZoneRec>& /*zones*/,
                                           const std::vector<int32_t>& /*chosen*/, const OuterPartConditions&) {
    return FiniRun::NotRun;
  }
  virtual std::vector<float> RoomOuterQuantities(PlanModel&, int32_t /*room*/, float /*openingLimit*/) { return {}; }

  // Erase: all fittings and openings of the current floor (asks its own
  // question); the finishing data of one floor or of all (9999), with the
  // added members and their openings and the files; the plan files of a
  // floor (9999 all) written anew by the framing plan's finishing pass.
  virtual FiniRun EraseFloorOpenings(PlanModel&) { return FiniRun::NotRun; }

  // Rooms traced along member faces: a click at (x, y) (plan metres) picks
  // the column or girder face nearest it and walks round the room; the
  // room of those faces is found or made (Created). The chosen room's faces
  // unfolded for the section view of width × height pixels, drawn there,
  // and dropped.
  struct FaceTraceOutcome {
    FiniRun Run = FiniRun::NotRun;
    int32_t Room = kPlanNone;
    bool Created = false;
  };
  virtual FaceTraceOutcome TraceRoomAlongFaces(FiniContext&, float /*x*/, float /*y*/) { return {}; }
  virtual FiniRun ShowAllRoomsInputStatus(FiniContext&, int32_t /*room*/, int32_t /*width*/, int32_t /*height*/) {
    return FiniRun::NotRun;
  }
  virtual FiniRun DrawRoomElevation(FiniContext&, FszCanvas&) { return FiniRun::NotRun; }
  virtual FiniRun FreeSectionWorkBlocks(FiniContext&) { return FiniRun::NotRun; }
  // The member just placed: the rooms around its centre listed. The member
  // picked for the wall section: its length between the faces its reference
  // line crosses given to the section's marked parts (members named with
  // "=").
  virtual FiniRun FindRoomsAtMemberPoint(PlanModel&) { return FiniRun::NotRun; }
  virtual FiniRun ProbeMemberFaceOffset(PlanModel&, PlanSection&, int32_t /*member*/) { return FiniRun::NotRun; }
  virtual FiniRun EraseFiniData(PlanModel&, int32_t /*floor*/) { return FiniRun::NotRun; }
  // By itself: the framing plan's finishing pass, the thickenings, slits
  // and openings saved before it (the pass keeps them on their members)
  // and read again after it; NotRun when the project has no framing plan.
  virtual FiniRun RegeneratePlan(PlanModel& m, int32_t floor);
  // Joints: the members of a floor corrected where they overlap, snapshot
  // and copied for the finishing mode; the picked wall face glued. By
  // itself: the adhesion of girders and walls with crossing insertion and
  // merge.
  virtual FiniRun AutoCorrectMemberJoints(PlanModel& m, int32_t floor);
  virtual FiniRun GlueWalls(PlanModel&) { return FiniRun::NotRun; }
  // Manual gluing: both face picks dropped (entering the panel, キャンセル);
  // the picked faces, the carried face between them, over the plan.
  virtual FiniRun ResetGluePicks(PlanModel&) { return FiniRun::NotRun; }
  virtual FiniRun DrawGlueFaces(PlanModel&, FszCanvas&) { return FiniRun::NotRun; }

  // Fixtures of the current floor: whether it has any, the records of one
  // opening built, the index rebuilt; those of a floor emptied with their
  // links and results; a formula's quantity; the grid row linked to the
  // chosen fittings and made a result row.
  virtual bool HasFixtures(const PlanModel&) { return false; }
  virtual FiniRun BuildFixtureRecords(PlanModel&, int32_t /*opening*/) { return FiniRun::NotRun; }
  virtual FiniRun RebuildFixtureIndex(PlanModel&) { return FiniRun::NotRun; }
  virtual FiniRun ClearFixtures(PlanModel&, int32_t /*floor*/) { return FiniRun::NotRun; }
  virtual FiniRun EvalFixtureFormula(PlanModel&, int32_t /*row*/, const std::string& /*formula*/) { return FiniRun::NotRun; }
  virtual FiniRun LinkRowToSelectedFixtures(PlanModel&, int32_t /*row*/) { return FiniRun::NotRun; }
  virtual FiniRun AddFixtureFinalRecord(PlanModel&, int32_t /*row*/) { return FiniRun::NotRun; }
  virtual FiniRun UnlinkRowFromFixtures(PlanModel&, int32_t /*row*/) { return FiniRun::NotRun; }
  virtual FiniRun DeleteFixtureMasterRow(PlanModel&, int32_t /*row*/) { return FiniRun::NotRun; }
  // What the fittings panel shows: the item lines of the floor (StringGrid5,
  // seven cells a row), the item master (StringGrid8, five cells a row), the
  // registered formulas and the placed fittings' names.
  virtual std::vector<std::vector<std::string>> FixtureEditRows(const PlanModel&) { return {}; }
  virtual std::vector<std::vector<std::string>> FixtureMasterRows(const PlanModel&) { return {}; }
  virtual std::vector<std::string> FixtureFormulas(const PlanModel&) { return {}; }
  virtual std::vector<std::string> FixtureNames(const PlanModel&) { return {}; }
  virtual FiniRun RegisterFixtureFormula(PlanModel&, const std::string& /*formula*/) { return FiniRun::NotRun; }
  virtual FiniRun DeleteFixtureFormula(PlanModel&, const std::string& /*formula*/) { return FiniRun::NotRun; }
  virtual FiniRun FilterFixtures(PlanModel&, const std::string& /*text*/) { return FiniRun::NotRun; }
  // The master row copied into the item line; every fixture of the floor
  // back to "not chosen".
  virtual FiniRun PickFixtureMasterRow(PlanModel&, int32_t /*masterRow*/, int32_t /*row*/) { return FiniRun::NotRun; }
  virtual FiniRun ResetFixtureStates(PlanModel&) { return FiniRun::NotRun; }

  // Steel: the steel objects of the floor; the covering materials (耐火被覆);
  // the totals of a floor entry (1000 the whole building) shown or written
  // as CSV.
  virtual FiniRun BuildSteelObjects(PlanModel&) { return FiniRun::NotRun; }
  virtual std::vector<std::string> CoveringMaterials(const PlanModel&) { return {}; }
  virtual FiniRun ShowSteelResultDetail(PlanModel&, int32_t /*floor*/) { return FiniRun::NotRun; }
  virtual FiniRun ShowSteelResultTotals(PlanModel&, int32_t /*floor*/) { return FiniRun::NotRun; }
  virtual FiniRun ExportSteelTotalsCsv(PlanModel&, int32_t /*floor*/) { return FiniRun::NotRun; }
  // The coverings of a floor: the grid's rows (covering index and caption)
  // of the member or wall coverings; a covering's slit or fixture (9000 and
  // up: none) and its lengths; the grid's edits.
  virtual std::vector<std::pair<int32_t, std::string>> SteelCoveringRows(const PlanModel&, int32_t /*floor*/,
                                                                          bool /*walls*/) {
    return {};
  }
  virtual int32_t CoveringCount(const PlanModel&, int32_t /*floor*/) { return 0; }
  virtual int32_t CoveringSlit(const PlanModel&, int32_t /*floor*/, int32_t /*index*/) { return 9999; }
  virtual void SetCoveringSlit(PlanModel&, int32_t /*floor*/, int32_t /*index*/, int32_t /*slit*/) {}
  // Lengths in metres; a wall's covering takes A and B only.
  struct CoveringLengths {
    float A = 0, B = 0, C = 0, H = 0;
    bool WithCH = true;
  };
  virtual void SetCoveringLengths(PlanModel&, int32_t /*floor*/, int32_t /*index*/, const CoveringLengths&) {}
  virtual FiniRun DeleteSteelCovering(PlanModel&, int32_t /*floor*/, int32_t /*index*/) { return FiniRun::NotRun; }
  virtual FiniRun UpdateSteelCoverings(PlanModel&, int32_t /*floor*/) { return FiniRun::NotRun; }
  virtual FiniRun ApplyWallCoveringCell(PlanModel&, int32_t /*floor*/, int32_t /*row*/) { return FiniRun::NotRun; }
  // The section and the faces to cover: turned a quarter; coverings made
  // for the flagged objects and the faces applied as needed or unneeded;
  // the object and covering flags cleared, on this floor or on all.
  virtual FiniRun RotateSteelSection90(PlanModel&) { return FiniRun::NotRun; }
  virtual FiniRun CreateSteelCoverings(PlanModel&) { return FiniRun::NotRun; }
  virtual FiniRun ApplySteelCoveringFaces(PlanModel&, bool /*unneeded*/) { return FiniRun::NotRun; }
  virtual FiniRun SelectFirstFlaggedSteelObject(PlanModel&) { return FiniRun::NotRun; }
  virtual FiniRun ClearSteelObjectFlags(PlanModel&) { return FiniRun::NotRun; }
  virtual FiniRun ClearSteelCoveringFlags(PlanModel&) { return FiniRun::NotRun; }
  virtual FiniRun ClearObjectFlagsAllFloors(PlanModel&) { return FiniRun::NotRun; }

  // Steel mode on the plan: the panel's values handed over before a steel
  // call; the objects and coverings drawn on the plan; the pointer (plan
  // metres) over the objects, a plain click and a drag rectangle (Done:
  // repaint); the coverings of every floor read when the editor opens and
  // written at each floor change and at close; the last result list (row 0
  // its captions).
  virtual void SetSteelPanel(const SteelPanelValues&) {}
  virtual FiniRun DrawSteelObjectsOnPlan(PlanModel&, FszCanvas&) { return FiniRun::NotRun; }
  virtual FiniRun HoverSteelObject(PlanModel&, float /*x*/, float /*y*/) { return FiniRun::NotRun; }
  virtual FiniRun ClickSteelObject(PlanModel&) { return FiniRun::NotRun; }
  virtual FiniRun ToggleSteelObjectsInRect(PlanModel&, float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/) {
    return FiniRun::NotRun;
  }
  virtual FiniRun LoadSteelEstimates(PlanModel&) { return FiniRun::NotRun; }
  virtual FiniRun SaveSteelEstimates(PlanModel&) { return FiniRun::NotRun; }
  virtual std::vector<std::vector<std::string>> SteelResultGrid() { return {}; }
  virtual WallCoveringView ShowWallCovering(PlanModel&, int32_t /*floor*/) { return {}; }

  // --- secondary walls: member index tags ---
  // The secondary-wall work renumbers the current floor's members: entering
  // it tags every member with its index, leaving it takes the tags off and
  // points the floor's openings at their hosts' new indexes.
  virtual FiniRun TagPlanObjectIndexes(PlanModel&) { return FiniRun::NotRun; }
  virtual FiniRun RelinkOpeningsToObjects(PlanModel&) { return FiniRun::NotRun; }

  // --- secondary walls: deleted walls' rooms and the glue list on the plan ---
  // Every room of the current floor not marked -1 traced again from its
  // inner point with its data kept (Done when the floor had rooms); the
  // glue list's walls and ends drawn over the plan, and the ends of the
  // entry under the pointer in the glue sub-mode.
  virtual FiniRun RecreateFloorRooms(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun DrawGlueEntries(FiniContext&, FszCanvas&) { return FiniRun::NotRun; }
  virtual FiniRun DrawGlueEntryFaces(FiniContext&, FszCanvas&) { return FiniRun::NotRun; }

  // --- secondary walls: the deletion on the plan ---
  // The members marked for deletion filled cyan, and the names of the rooms
  // the deletion drops (room indexes of the current floor) white on red at
  // their inner points, while the deletion is asked.
  virtual FiniRun FillMarkedMembers(PlanModel&, FszCanvas&) { return FiniRun::NotRun; }
  // The wall under the pointer highlighted cyan (a wall named with "-" by
  // its first edge).
  virtual FiniRun DrawMemberHighlight(PlanModel&, FszCanvas&, int32_t /*object*/) { return FiniRun::NotRun; }
  virtual FiniRun DrawMarkedRoomNames(PlanModel&, FszCanvas&, const std::vector<int32_t>& /*rooms*/) {
    return FiniRun::NotRun;
  }

  // --- wall section: fixtures of a removed opening ---
  // The fixture records of one opening of the current floor taken out and
  // the later openings' numbers moved down; the section's removal of an
  // opening calls it while the opening is still listed, before the rooms'
  // references to it drop.
  virtual FiniRun DropOpeningFixtures(PlanModel&, int32_t /*opening*/) { return FiniRun::NotRun; }

  // --- result view: basis sketch, legend, marked rows ---
  // The basis sketch of the room shown in the result view (PaintBox13fini).
  virtual FiniSketch DrawRoomBasisSketch(FiniContext&, int32_t /*room*/) { return {}; }
  // The legend of the basis formulas of a part group (100 … 500) for
  // sgrformula: rows of three cells.
  virtual std::vector<std::array<std::string, 3>> ShowPartLegend(FiniContext&, int32_t /*group*/) { return {}; }
  // The rows of a part grid (part code) registered as continued blocks of
  // the part: the grid paints them red.
  virtual std::vector<int32_t> PaintMarkedGridRows(FiniContext&, int32_t /*code*/) { return {}; }
  // The basis sketch drawn in the pixels of its two boxes: the sketch box
  // (PaintBox13fini, w13 × h13) and the overview box (PaintBox14fini),
  // each as a page of lines, fills and texts (both empty: none).
  struct BasisSketchBoxes {
    FiniSheetPage Sketch, Overview;
  };
  virtual BasisSketchBoxes DrawRoomBasisSketchBoxes(FiniContext&, int32_t /*room*/, int32_t /*w13*/, int32_t /*h13*/,
                                                    int32_t /*w14*/, int32_t /*h14*/) {
    return {};
  }

  // --- part grids: frames, room summary, composite list ---
  // The frames of a part grid's blocks, red ones first.
  virtual std::vector<FiniGridFrame> GridRowFrames(FiniContext&, int32_t /*code*/) { return {}; }
  // The room's summary grid (StringGrid1fini), 22 rows of a title (empty:
  // the caption stays) and a value; none leaves the grid as it is.
  virtual std::vector<std::array<std::string, 2>> RoomSummary(FiniContext&, int32_t /*room*/) { return {}; }
  // The composite list of the active part group (sgrFukugou): rows of six
  // cells (the composite's key or count, name, specification, unit, work
  // type, key).
  virtual std::vector<std::array<std::string, 6>> CompositeRows(FiniContext&) { return {}; }

  // --- steel panel views and fittings cells ---
  // The steel panel's object view, in the pixels of its box: the picked
  // object fitted into the box and the faces of its coverings of the
  // chosen material (ComboBox7ms's item); a click in the view previews the
  // covering's outline (drawn with the next paint) and makes the coverings.
  virtual FiniRun DrawSelectedSteelObject(PlanModel&, FszCanvas&, int32_t /*width*/, int32_t /*height*/) {
    return FiniRun::NotRun;
  }
  virtual FiniRun DrawSteelCoveringFaces(PlanModel&, FszCanvas&, int32_t /*material*/) { return FiniRun::NotRun; }
  virtual FiniRun PreviewSteelCoveringOutline(PlanModel&, int32_t /*x*/, int32_t /*y*/) { return FiniRun::NotRun; }
  // What the panel reads out of the picked object: its title (Label16ms),
  // its lengths in millimetres (the value cells A, B, C and H or L of the
  // lengths grid) and its size (Label29ms; empty keeps the last one).
  struct SteelObjectInfo {
    FiniRun Run = FiniRun::NotRun;
    std::string Title;
    std::array<std::string, 4> Lengths;
    std::string Size;
  };
  virtual SteelObjectInfo ShowSteelObjectInfo(PlanModel&) { return {}; }
  // The section sketch's four sides in the pixels of its box: laid out
  // afresh (every side covered), drawn, the side under the pointer marked,
  // the marked side flipped between covered and not covered.
  virtual FiniRun InitSteelSectionSides(PlanModel&, int32_t /*width*/, int32_t /*height*/) { return FiniRun::NotRun; }
  virtual FiniRun DrawSteelSectionSides(PlanModel&, FszCanvas&) { return FiniRun::NotRun; }
  virtual FiniRun HoverSteelSectionSide(PlanModel&, int32_t /*x*/, int32_t /*y*/) { return FiniRun::NotRun; }
  virtual FiniRun ToggleSteelSectionSide(PlanModel&) { return FiniRun::NotRun; }
  // One covering's quantity as its label reads (Label38ms); empty leaves
  // the label.
  virtual std::string ShowSteelCoveringQuantity(PlanModel&, int32_t /*floor*/, int32_t /*index*/) { return {}; }
  // The covering's thickness t in whole millimetres as the t box shows it;
  // empty for a wall covering, which has none.
  virtual std::string SteelCoveringThickness(PlanModel&, int32_t /*floor*/, int32_t /*index*/) { return {}; }
  // The picked wall's room name (Edit11ms) given to its coverings, and its
  // covering formula stored in the grid's row.
  virtual FiniRun SetWallCoveringFormula(PlanModel&, int32_t /*floor*/, int32_t /*row*/, const std::string& /*name*/) {
    return FiniRun::NotRun;
  }
  // The fittings shown in the fittings mode: by the walls they sit in
  // (RadioGroup33: 0 建具全壁, 1 RC付壁, 2 2次壁付, −1 none) or the one chosen
  // in the list of placed fittings (−1 none), and the display ticks. The
  // refresh gives the list of placed fittings anew.
  struct FixtureDisplay {
    int32_t Walls = 0, Fitting = -1;
    bool Coloured = true, Names = true, Sizes = true, Lines = true;
    bool Sweep = true, Waist = true, Outside = true, Inside = true;
  };
  virtual FiniRun RefreshFixturePanel(PlanModel&, const FixtureDisplay&, std::vector<std::string>& /*fittings*/) {
    return FiniRun::NotRun;
  }
  // A cell of an item line (StringGrid5's row and column) typed or picked
  // from the lists: kept in the line's record.
  virtual FiniRun CommitFixtureGridCell(PlanModel&, int32_t /*row*/, int32_t /*col*/, const std::string& /*text*/) {
    return FiniRun::NotRun;
  }
  // The finishing master chosen in the result view (a material of its
  // candidate list, or a composite's layers) into the item lines from `row`
  // on, one line a material: the lines' cells as stored; empty when nothing
  // is chosen.
  virtual std::vector<std::vector<std::string>> CommitFixtureGridMaster(FiniContext&, int32_t /*row*/) { return {}; }

  // --- fittings panel ---
  // On opening: the fixtures whose names match no master item gathered, and
  // the rules of the fixture formulas (W, H of the fitting, w, h of its wall).
  virtual FiniRun CollectOddFixtureNames(PlanModel&) { return FiniRun::NotRun; }
  virtual FiniRun ShowFixtureFormulaRules(PlanModel&) { return FiniRun::NotRun; }

  // --- fixture item lines and the fixtures on the plan (work mode 9) ---
  // The item line kept as a shared master (建具周りマスター登録 ticked).
  virtual FiniRun SaveRowAsFixtureMaster(PlanModel&, int32_t /*row*/) { return FiniRun::NotRun; }
  // The pointer moved over the plan (metres): Done when the plan needs a
  // repaint. A click moves the hovered fixture between taken and left out.
  virtual FiniRun FixtureMouseMove(PlanModel&, float /*x*/, float /*y*/) { return FiniRun::NotRun; }
  virtual FiniRun ToggleFixtureSelection(PlanModel&) { return FiniRun::NotRun; }
  // The fixtures painted; those of item line `row` alone when it holds a
  // quantity.
  virtual FiniRun PaintFixtures(PlanModel&, FszCanvas&, const FixtureDisplay&, int32_t /*row*/,
                                bool /*rowHasQuantity*/) {
    return FiniRun::NotRun;
  }

  // --- the finishing mode's pointer on the plan (work mode 20) ---
  // The pointer moved (plan metres): Done when the plan needs a repaint.
  virtual FiniRun FiniMouseMove(FiniContext&, float /*x*/, float /*y*/) { return FiniRun::NotRun; }
  virtual FiniClickOutcome FiniMouseUp(FiniContext&, const FiniClick&) { return {}; }
  // An overlay drawn in the plan's pixels (arg: a room, or 9999).
  virtual FiniRun PaintFiniOverlay(FiniContext&, FszCanvas&, FiniOverlay, int32_t /*arg*/) { return FiniRun::NotRun; }

  // --- the finishing panels' scratch lists ---
  // Emptied with their flag as a finishing step starts (部屋, 指定済外面
  // ライン表示, 部屋設定), and the last of them as one ends (処理終了, 印刷).
  virtual FiniRun ResetFiniScratch(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun ClearFiniScratchList(FiniContext&) { return FiniRun::NotRun; }

  // --- the block edit as the plan painter draws it (sub-mode 91) ---
  // Its state: the edit pieces in the colour of `code` (-1 red, 0 blue, 1
  // green) with a dot at each start, or under review (BitBtn1 tag 3) the
  // checked blocks with their letters.
  virtual FiniRun DrawRoomEditState(FiniContext&, FszCanvas&, int32_t /*code*/) { return FiniRun::NotRun; }
  // The auxiliary lines drawn so far, by their state (not under review).
  virtual FiniRun DrawWallSegments(FiniContext&, FszCanvas&) { return FiniRun::NotRun; }

  // --- the secondary-wall types of the schedule ---
  // The floor's secondary-wall types (schedule lines of the secondary-wall
  // sub-part named with "*"), each once without its "*", in schedule order.
  virtual std::vector<std::string> SecondaryWallTypes(FiniContext&) { return {}; }
};

// What the window keeps for its finishing panels: the shared state, the
// engine they call, and the plan's repaint.
struct FiniHost {
  FiniHost(PlanModel& m, FinishResults& r) : Model(m), Results(r) {}
  PlanModel& Model;
  FinishResults& Results;
  FiniPanelState State;
  std::unique_ptr<FinishingEngine> Engine = std::make_unique<FinishingEngine>();
  std::function<void()> Repaint;
  FiniContext Context() { return {Model, Results, State}; }
  FinishingEngine& E() { return *Engine; }
};

}  // namespace vorb
