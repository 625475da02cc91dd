// The room in the take-off window's editor: its records (runs counted in
// its own lists), the item grid and the overview as plain models of text
// cells, and the tabs and choices the item procedures read. The window
// shows the models; the engine fills and stores them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "takeoff/data/CfRecords.h"

namespace vorb {

// One room or location with everything tied to it. Runs inside the records
// count in these lists: the room's line run of kind k is 0 to lines[k]
// count, each line's top-line run lies in tops, each beam's frame run in
// frames, each opening's segment run in segs, the core's item run in items.
struct CfRoomRecords {
  // Line kinds in the order they are committed.
  enum LineKind { kLines, kOutLines, kOutParaLines, kInPartLines, kFacilityLines, kHMFloor, kHMWall, kHMCeiling };
  static constexpr int kLineKinds = 8;
  CfRoomRec room;
  std::array<std::vector<CfLineRec>, kLineKinds> lines;
  std::vector<CfTopLineRec> tops;
  std::vector<CfNamedEntryRec> beams;
  std::vector<CfLineRec> frames;
  std::vector<CfFixtureRec> fixtures;
  std::vector<CfOpeningIndexRec> openings;  // parallel to the fixtures
  std::vector<CfSegRec> segs;
  CfRoomCoreRec core;
  std::vector<CfItemRec> items;
  std::optional<CfBzRoomRec> bz;
};

// A grid of text cells: rows of 12 columns, a cursor and the cell to return
// to (Tag = column × 1000 + row).
struct CfGrid {
  static constexpr int kCols = 12;
  using Cells = std::array<std::string, kCols>;
  std::vector<Cells> rows;
  int CurRow = 0, CurCol = 0;
  int Tag = 0;

  int RowCount() const { return static_cast<int>(rows.size()); }
  std::string& At(int c, int r) { return rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
  const std::string& At(int c, int r) const { return rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
  // Blank cell text for rows or columns past the end.
  std::string Cell(int c, int r) const {
    return r >= 0 && r < RowCount() && c >= 0 && c < kCols ? At(c, r) : std::string();
  }
  void SetRowCount(int n) { rows.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  void SaveTag() { Tag = CurCol * 1000 + CurRow; }
};

// Columns of the item grid.
enum ItemCol { kGridCode = 0, kGridQty, kGridName, kGridSpec, kGridUnit, kGridWork, kGridFormula, kGridComment, kGridRange, kGridLink,
               kGridNewNo };

// The room frame panel's states (Panel74).
enum class CfRoomFramePanel { Hidden, Asking, Shown };

// The pages of the window's two tab rows.
inline constexpr int kAroundFittingsPage = 4;  // 建具周

struct CfEditor {
  CfRoomRecords Room;                     // EditRoom and the edit lists
  std::vector<CfItemRec> ItemsAtLoad;     // EditRoomItemsAtLoad
  std::vector<CfNamedEntryRec> ScheduleWallSmallParts;
  int32_t RoomEditState = 0;              // 0 none, 2 loaded or built
  int Page1 = 0;                          // PageControl1: the tab kind
  int Page2 = 0;                          // PageControl2: 床, 巾木, 壁, 天井, 雑
  CfGrid Grid;                            // StringGrid5
  CfGrid Overview;                        // StringGrid7
  bool ShowOverview = false;              // 一覧
  int OverviewCounter = -1;
  std::vector<CfNamedEntryRec> Bands;     // ItemGridBands
  // The measure list of a room recalculation: per entry the sub-part code,
  // a step mark, the quantity and the label or formula text.
  std::vector<CfNamedEntryRec> CfLineTypes;
  // The room measures' side lists and choices: the misc rows the measures
  // prepare (ItemWorkList) from the kept rows set aside (ItemWorkList3),
  // the skirting and full-height entries per wall kind, the parapet edges
  // behind the entries 404 to 410, the item editor's quantity label
  // (Label48) and the slab thickness box (Edit30).
  std::vector<CfItemRec> ItemWorkList, ItemWorkList3;
  std::vector<CfNamedEntryRec> SkirtingLengthEntries, FullHeightWallEntries;
  std::vector<CfSegRec> MeasureHighlightSegs;
  std::string QuantityLabel = "0.00m2";
  std::string SlabText = "0.15";
  bool PasteMade = false;                 // a block was just pasted
  int PasteRow = 0;
  std::string UnderlayName;               // ComboBox5 without its leading "*"
  bool UnderlayShown = false;
  // The distinct fittings of the underlay (a "*" in the name marks the
  // selected ones) and the selected placements.
  std::vector<CfOpeningIndexRec> FittingList, SelFittingIndex;
  std::vector<CfSegRec> FittingListSegs, SelFittingSegs;

  // The room recalculation's state and work lists.
  bool SoffitArea = false;                // CheckBox89 上裏: the outer outline's area
  std::string PlanAreaCaption = "平面積";  // CheckBox3
  // The misc rows as they were before the quantity pass (ItemWorkList2).
  std::vector<CfItemRec> ItemWorkList2;
  std::vector<CfNamedEntryRec> OpeningAreaEntries;
  std::vector<std::string> UnitList;      // ListBox8: the project's measure units

  // The current underlay's core-line set: grid lines, core lines, openings
  // placed on core lines and beams (copies of the project lists, stored back
  // under CurUnderlayName when the underlay changes), and the second copy of
  // its beams that the room calculation uses (現梁).
  std::string CurUnderlayName;
  int CurUnderlayIndex = -1;              // CurUnderlay and CurUnderlayMul in CfUnderlays
  CfCoreLineSetRec CurCoreLineSet;
  std::vector<CfCoreLineRec> CfCurGridLines, CfCurCoreLines;
  std::vector<CfOpeningIndexRec> CfCurOpeningIndex;
  std::vector<CfSegRec> CfCurOpeningSegs;
  std::vector<CfBeamIndexRec> CfCurBeamIndex, CfCalcBeamIndex;
  std::vector<CfSegRec> CfCurBeamSegs, CfCalcBeamSegs;

  // The location build from core lines: the seed point (LocationSeedPoint,
  // metres), the drop-wall pass (1-based row, 0 none) with one seed per row
  // (Single x at +0, y at +4) and the rows' grid (StringGrid12: row 0 the
  // heading, column 1 each row's ceiling height), whether the walk went
  // along a line twice, the exterior choices (RadioGroup26 外周・外壁ﾌﾚｰﾑ /
  // ﾊﾞﾙｺﾆｰ・廊下など / ﾊﾟﾗﾍﾟｯﾄ・屋根など; RadioGroup30 開放 0 / 閉鎖 1), the
  // insulation pass (TabSheet11's Tag: 0 none, 1 first, 2 second), the
  // recalculation mark (BitBtn60's Tag), the highlighted room line
  // (ListBox3's Tag), the underlay's pixels per millimetre, the room name
  // and ceiling height boxes (Edit1, Edit2) and the room grid's chosen row.
  float LocationSeedX = 0, LocationSeedY = 0;
  int32_t DropWallPassRow = 0;
  std::vector<CfNamedEntryRec> DropWallSeeds;
  CfGrid DropWallRows;
  bool FrameHasRepeats = false;
  int ExteriorPlace = 0;
  int ExteriorClosed = 0;
  int InsulationPass = 0;
  int RecalcTag = 0;
  int LineListTag = 0;
  float UnderlayScale = 0;
  std::string RoomNameBox, CeilingBox;

  // The walls' own openings, beams and roofs of a room built from core
  // lines: the reach of an opening onto nearby walls in mm (建具共有壁隣接値,
  // Edit44), the label of the last opening handled, the beams of the room
  // as cut at its walls with the copies of its beam entries before any
  // insulation split, beam bottoms counted with insulation (CheckBox96), and
  // the stored room under the pointer (-1 none) with the room grid's row.
  std::string OpeningReachText = "300";
  std::string OpeningLabelText;
  std::vector<CfBeamIndexRec> RoomBeamIndex;
  std::vector<CfSegRec> RoomBeamSegs;
  std::vector<CfNamedEntryRec> RoomBeamsUnsplit;
  std::vector<CfLineRec> RoomBeamFramesUnsplit;
  bool BeamBottomInsulation = true;
  int HoverRoomIndex = -1;
  int RoomGridRow = 0;

  // Core-line sets of the underlays: the underlay chooser's items (a "*"
  // marks an underlay with a set) and its choice, the floor box's text, the
  // copy's source caption and 部屋込, and the display choices the copy and
  // the rebuild set.
  std::vector<std::string> UnderlayChoices;      // ComboBox5 items
  int UnderlayChoice = -1;
  std::string FloorBoxText;                       // ComboBox1
  std::string CopySource = "ｺﾋﾟｰ元壁紙指定なし";  // Label42
  bool CopyWithRooms = false;                     // 部屋込
  bool ShowGridLines = false;                     // 通表示
  bool ShowAxisLines = false;                     // 通り芯
  bool CoreLineSetOn = true;                      // 芯線組 ON
  bool CoreLineSetEnabled = true;
  // Insulation (断熱他): the fold-back width text (metres, "A"/"a" the whole
  // area), the part (床, 壁, 天), the method (吹付, 充填), 2次壁, the face
  // keys, the derived wall faces and the section pieces of a wall (the
  // room's beams before any fold-back split are RoomBeamsUnsplit above).
  std::string FoldBackText = "0.8";               // Edit31
  int FoldBackPart = 0;                           // RadioGroup19
  int InsulationMethod = 0;                       // RadioGroup8
  bool SecondaryWalls = true;                     // CheckBox60
  std::vector<CfNamedEntryRec> InsulationFloorFaces, InsulationCeilingFaces;
  std::vector<CfCoreLineRec> WorkCoreLines;
  std::vector<CfSegRec> SectionPieces;

  // The room header and the room list: the box the next Enter applies
  // (Edit1's tag: 1 name, 2 ceiling height, 3 multiplier, 6 picked walls'
  // height, 7 waist-wall height, 8 picked walls' waist-wall height, 9 FL
  // raise, 4 the line input), the header boxes (Edit1 and Edit2 above),
  // the room list's open row (StringGrid1's tag) and the schedule room at
  // hand (ScheduleRoomSet × 1000 + position; -1 none).
  int HeaderEditField = 1;
  std::string MultiplierBox, WaistBox, FlRiseBox;        // Edit3, Edit7, Edit50
  std::string PickedHeightBox, PickedWaistBox;           // Edit6, Edit8
  int RoomListTag = 0;
  int32_t CurScheduleRef = -1;
  // A room drawn by typed lengths: the line input (Edit4), the angle mode
  // (RadioGroup1: 0 X, 1 Y, 2 A, 3 R), the start and end of the line being
  // typed (the second and third PlanWorkPoints), the reference line of the
  // modes A and R (start x 9999: none) with its other end, and the pointer
  // pick over an underlay (9999 picked).
  std::string LineInput;
  int LineAngle = 0;
  float LineStartX = 0, LineStartY = 0, LineEndX = 0, LineEndY = 0;
  float AngleRefX1 = 9999, AngleRefY1 = 0, AngleRefX2 = 0, AngleRefY2 = 0;
  float AngleRefAltX = 0, AngleRefAltY = 0;
  int32_t UnderlayPointPicked = 0;
  std::string LineTypeChoice;                            // ListBox1's chosen entry
  bool LineTypeNamed = false;                            // not its first entry
  // The measures shown: the six check boxes (平面積 is PlanAreaCaption
  // above) 周囲長, 腰見切, 壁面積, 腰壁面積, 壁上面積; the edge labels
  // 壁長#, 腰見切#, 壁面積#, 腰壁面積#, 壁上面積#; the arc box (Edit5)
  // and RadioGroup2 (0 出長, 1 半径); whether the measure controls are on.
  std::array<std::string, 5> MeasureCaptions{"周囲長", "腰見切", "壁面積", "腰壁面積", "壁上面積"};
  std::array<std::string, 5> EdgeLabels{"壁長#", "腰見切#", "壁面積#", "腰壁面積#", "壁上面積#"};
  std::string ArcBox;
  int ArcMode = 0;
  bool MeasureControlsOn = false;
  // Money (金額表示, CheckBox24): the open room's and the project's amounts
  // with their labels (Label88, Label87, Label90); the registration
  // reminder (ﾘﾏｲﾝﾀﾞ, CheckBox75).
  bool ShowAmounts = false;
  float RoomAmount = 0, ProjectAmount = 0;
  std::string RoomAmountLabel, ShareLabel = "R[0%]", TotalAmountLabel;
  bool RemindOnRegister = true;

  // The plan's pointer state, shared by the mouse dispatch and the tools it
  // calls (pixels of the plan box; 9999 = unset): where the last press
  // happened in the core-line mode, the last clicked point the automatic
  // X/Y choice and the pointer travel are measured from (LineRubberEnd),
  // the free end of the line being drawn, the blue point of the tilt
  // adjustment and the place of the coordinate panel (FootMark), the
  // highlighted edge of the open room and the item under the pointer found
  // by the last tracker, the take-off hover mark, the underlay size
  // adjustment's click count (CheckBox88's tag: 0 off, 1 armed … 5 applied),
  // the tilt adjustment step (Label4's tag: 0 off, 1 waiting for the blue
  // point, 2 taken, 3 applied), whether the reference line of the underlay
  // is expected (Edit1's tag -1), the coordinate panel (Panel71's tag), the
  // line picked on the plan for the chosen item row, the core-line record
  // the core-line tools last touched, the grid crossing the pointer snapped
  // to, and the measuring reference of the core-line input (its line, -1
  // none, and its four values).
  int32_t PressPointX = 9999, PressPointY = 9999;
  int32_t LineRubberEndX = 9999, LineRubberEndY = 9999;
  int32_t FootMarkX = 9999, FootMarkY = 9999;
  int32_t HighlightedEdge = 9999;
  int32_t HoverIndex = 9999;
  std::string HoverVertexMark;
  int UnderlayAdjustClicks = 0;
  int TiltAdjustStep = 0;
  bool TiltLineInput = false;
  int CoordPanelShown = 0;
  std::string PickedLineText;
  int CurCoreLine = -1;
  std::string GridSnapName;
  int32_t MeasureRefLine = -1;
  std::array<float, 4> MeasureRefPoints{0, 0, 0, 0};

  // The wall kinds of all rooms' lines, rebuilt on entering 軸関連 in the
  // core-line mode (the name in each entry's text).
  std::vector<CfNamedEntryRec> AxisTabWallKinds;

  // The take-off reports' hidden export grid (StringGrid14, ten columns).
  std::vector<std::array<std::string, 10>> ExportGrid;

  // ---- Grid lines and core-line drawing: the measuring unit (ComboBox4,
  // "" none chosen), the snap range in mm (Edit33) and adhesion (CheckBox81
  // 揃範囲値), S造外壁・内壁設定 (CheckBox32), the ridge / crossing-height
  // choice (RadioGroup36: 0 棟線, 1 交点H, -1 none), the second measuring
  // reference (CheckBox79 and the line in its tag), the offset input
  // (CheckBox80 with Edit34's millimetres), the lengthening of an A grid
  // line in mm (Edit35), the grid number box (Edit1 in grid mode), the X and
  // Y length boxes (Edit18, Edit19), the snap kind of the drawn end
  // (RadioGroup21's tag), the grid crossing snapped to (SnapPoints), the
  // crossings (GridLineWork), the last segment drawn (LastCoreLine), the
  // drawn segment's start and end (the second and third PlanWorkPoints),
  // the reference points of the measuring line (kind 1, the crossing line
  // in the value, 1 in the index for a column line) and whether the line
  // marker found a line (EdgeHoverFound).
  std::string MeasureUnit = "100";
  std::string SnapRangeText = "150";
  bool AdhesionOn = true;
  bool SteelWallSides = false;
  int RidgeChoice = -1;
  bool SecondRefLine = false;
  int32_t SecondRefIndex = -1;
  bool OffsetInput = false;
  std::string OffsetText = "75";
  std::string GridExtendText;
  std::string GridNumberText;
  std::string LengthXText, LengthYText;
  int CoreLineEndSnapKind = 0;
  float GridSnapX = 0, GridSnapY = 0;
  std::vector<CfCoreLineRec> GridLineWork;
  std::array<float, 4> LastCoreLine{0, 0, 0, 0};
  float DrawnStartX = 0, DrawnStartY = 0, DrawnEndX = 0, DrawnEndY = 0;
  std::vector<CfSegRec> MeasureRefEdges;
  int EdgeHoverFound = 0;
  // The rubber band of the grid line being placed (LineAnchor and its
  // free end LineRubberEnd above; pixels).
  int32_t LineAnchorX = 0, LineAnchorY = 0;
  // The reference line of the underlay and its adjustments (pixels of the
  // plan box): the line's first point is LineAnchor above, which is also
  // the first point of the size adjustment (x 0 = none; its end is
  // LineRubberEnd), the far end of the tilt guide's blue target line (its
  // start is PressPoint), the floating length box's tag (Panel39: 1 while
  // the real length of the reference line is awaited) and its label's
  // caption (Label4).
  int32_t BlueLineEndX = 0, BlueLineEndY = 0;
  int LengthBoxTag = 0;
  std::string ScaleCaption = "X*Y";
  // The room list's registration and deletion: the state of the room-name
  // box (Edit1's tag: 1 while a name is typed, 10 after a room was opened
  // by a registration or deletion, 0 otherwise; -1 is TiltLineInput), the
  // core lines marked for the height rewrite at the end of a drop-wall pass
  // (their indices in CfCurCoreLines) and whether that pass runs.
  int RoomNameTag = 0;
  std::vector<int32_t> DropWallMarks;
  bool DropWallPassOn = false;
  // Openings on core lines and the exterior kinds of core lines. The
  // opening chosen in the opening list: its outline copied from its type's
  // shape (FittingShapeWork), its width and height (metres) and its name.
  // The preview of the pointer's move: whether it found the two ends, the
  // opening centred between two wall faces, the picked wall line (moved to
  // the centre when centred), the chosen row after its first "[" and the
  // two ends (x1, y1, x2, y2). The core lines held aside while an exterior
  // kind is chosen (HeldCoreLines), and the outer-frame reference: the
  // outlines of the outer-wall rooms, one run of segments per frame.
  std::vector<CfSegRec> FittingShapeWork;
  float ChosenOpeningWidth = 0, ChosenOpeningHeight = 0;
  std::string ChosenOpeningName;
  bool OpeningPreviewFound = false;
  int32_t OpeningCentred = 0;
  std::array<float, 4> OpeningWallLine{0, 0, 0, 0};
  std::string OpeningTypeText;
  std::array<float, 4> OpeningEnds{9999, 9999, 9999, 9999};
  std::vector<CfCoreLineRec> HeldCoreLines;
  std::vector<CfSegRec> FrameSegsA;
  // The selection frame and the pointer tools of the take-off mode: whether
  // a frame is being dragged (its corners are the view's Frame* pixels);
  // the measuring stick's point (P1, metres; the measured pick's start and
  // pointer are LineStart and LineEnd); the picked segments of the stick
  // and of a measured pick with the one being drawn (-1 none); the pixel
  // of the vertex a room outline snapped to (x -9999 none) and the
  // alignment guides found (entries: x guide, y guide, name "x_y" sources);
  // the open room's edge under the pointer with its segment and whether it
  // is drawn highlighted; the name and unit kind (0 count, 1 length, 2
  // area, 3 volume, 9999 unknown) of the item row that waits for a pick.
  bool PlanFrameActive = false;
  float StickPointX = 0, StickPointY = 0;
  std::vector<CfSegRec> HeightPoints;
  int CurHeightPoint = -1;
  int32_t VertexMarkX = -9999, VertexMarkY = 0;
  std::vector<CfNamedEntryRec> WorkEntriesD;
  std::array<float, 4> HighlightedEdgeSeg{0, 0, 0, 0};
  bool EdgeHighlightDrawn = false;
  std::string PickRowName;
  int PickUnitKind = 9999;

  // ---- Core-line checks, wall runs and bay windows ----
  // The marks of the last core-line check (loose ends or short walls),
  // drawn at their points while the check's panel (Panel177) is open and
  // at their middles while the short-wall box is ticked.
  std::vector<CfSegRec> CoreCheckMarks;
  bool CoreCheckPanelOpen = false;
  bool ShortWallsTicked = false;
  // The open room's wall runs: its lines joined where consecutive lines
  // keep their bearing (start, end, the run's first line at +28).
  std::vector<CfSegRec> RoomWallRuns;
  // The name a new bay-window opening type proposes for the next opening
  // (empty when the last room build made none).
  std::string BayWindowNextName;
  // The opening-list row and the sill (metres) the last bay window was
  // placed with (row -1 none).
  int BayWindowRow = -1;
  std::string BayWindowSill;
  // ---- Column and beam members (location/CfMembers) ----
  // The member kind chosen before the current click (RadioGroup23's tag:
  // 0 壁, 1 柱, 2 梁) and the member action (Panel172's tag: 0 配置, 1 偏芯,
  // 2 回転). While the column mode is on: the working copy of the current
  // underlay's column lines (pick state in the first field: 0 free, 1
  // picked, -1 marked), one entry per column (first line, end, 0, the
  // number as text) and the crossings of grid and wall lines (link 1 =
  // picked; x, y at 12 and 16). The working copy belongs to the core-line
  // set it was taken from (ColumnLinesOwner).
  int MemberKind = 0;
  int MemberAction = 0;
  std::vector<CfCoreLineRec> CfColumnLines;
  std::vector<CfNamedEntryRec> CfColumnIndex;
  std::vector<CfSegRec> CfCrossPoints;
  std::string ColumnLinesOwner;
  // ---- Picks of item rows on the plan ----
  // The pointer while a row waits for a pick, and the text written beside
  // it: the curtain's width with its extra, or the running picked total.
  int PickPointerX = -9999, PickPointerY = -9999;
  std::string PickLabel;
  // ---- Frame offset, group moves and the measuring reference (CfFrameZoom, CfEditAids) ----
  // The offset copy of a picked frame (FrameSegsA holds the frame itself),
  // drawn red until the question is answered, each edge with the first
  // number of its new lines in the index; the distinct ends of the core
  // lines with their group marks (the link field, 1 = grouped) for the XY
  // move; the measuring reference point on a grid line (at most one: the
  // point as its start, the grid line's position in the value, 9999 in the
  // link field).
  std::vector<CfSegRec> FrameSegsB;
  std::vector<CfSegRec> CfGroupPoints;
  std::vector<CfSegRec> CfMeasureRefPoints;
  int ZoomToolTag = 0;  // 作成's tag: 1 while the picked frame's offset waits for its answer
  // ---- Marked room lines (draw/CfLineMarks) ----
  // Room lines marked on the underlay's plan, drawn red and yellow over the
  // rooms: each names a line of the project's room lines (list 0) or of
  // the open room's lines (list 1) by its position.
  struct MarkedLine {
    int32_t List = 1;
    int32_t Position = 0;
  };
  std::vector<MarkedLine> RedMarkedLines, YellowMarkedLines;
  // ---- Beams of the core-line set (location/CfBeams) ----
  // The guide of the beam preview (the clicked wall's centre line lengthened
  // by 100 m at both ends; empty until a wall is clicked) and the preview:
  // its centre line and its two side lines, value B in mm; link 2 marks the
  // line that snaps, whose index is then the snapped segment's position + 1.
  // The beam lines of the wall core lines (one entry "W" per line, its
  // thickness in metres) for the column tools, with their segments (hover
  // mark at +0, pick mark at +4).
  std::vector<CfSegRec> BeamGuide, BeamPreview;
  std::vector<CfBeamIndexRec> CfBeamLineIndex;
  std::vector<CfSegRec> CfBeamLineSegs;
  // ---- Rotation of placed columns (location/CfColumnTurn) ----
  // While columns turn in the column mode's 回転: one entry per turning
  // column (first and end of its directions, column number, the step label:
  // the column's first line name with the next direction and side "k_s"),
  // its outline edges (column number at 32), the wall core lines joined
  // into straight runs, the directions (column number, wall run, angle as
  // Single at 8) and the stash that keeps a turned column's step and
  // outline while the turning set is prepared again.
  std::vector<CfNamedEntryRec> ColumnTurnEntries;
  std::vector<CfSegRec> ColumnTurnOutlines;
  std::vector<CfSegRec> ColumnTurnWalls;
  std::vector<CfNamedEntryRec> ColumnTurnAngles;
  std::vector<CfNamedEntryRec> ColumnTurnStashEntries;
  std::vector<CfSegRec> ColumnTurnStashOutlines;
  // ---- The room frame panel and the views (CfRoomFrame, ComplexFormulaViews.cpp) ----
  // The room frame panel of the header (Panel74): hidden, asking for the
  // frame (red) or showing it (blue), its caption, and its tag (0 the
  // outline's start not fixed yet, 1 fixed).
  CfRoomFramePanel RoomFramePanel = CfRoomFramePanel::Hidden;
  std::string RoomFrameCaption;
  int RoomFrameTag = 0;
};

// The part of a PageControl2 page (0 床 1, 1 巾木 4, 2 壁 3, 3 天井 2, 4 雑 5;
// any other page 0) and its default sub-part code.
int PartOfPage(int page);
inline int DefaultCodeOfPage(int page) { return PartOfPage(page) * 100 + 1; }

inline bool CfHas(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
inline bool CfStarts(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }
// "*…" or "＊…": a small-part heading; "**…" an around-fittings block.
bool IsHeadingName(const std::string& name);
bool HasHeadingMark(const std::string& name);  // "*" or "＊" anywhere
inline constexpr const char* kLayerMark = "↑";

}  // namespace vorb
