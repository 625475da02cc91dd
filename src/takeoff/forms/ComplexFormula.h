// 意匠積算: the finishes take-off window. One window over the take-off data
// of the project (TComplexFormulaData) and the edit state of the open room
// (CfEditor): six tabs of take-off kinds sharing one panel of controls, the
// room lists, the room header above the plan, the plan of the drawing image
// and the item grid under the part tabs. The main menu opens it modally.
//
// The window's routines are split over several files by concern:
//   ComplexFormula.cpp        lifecycle, tabs and layout, rooms, room grid, underlays
//   ComplexFormulaHeader.cpp  the room header, typed room lines, measures, wall and line kinds
//   ComplexFormulaItems.cpp   the item grid of the part tabs
//   ComplexFormulaKinds.cpp   wall kinds, line colours and the line-kind list
//   CfPlanBox.*               the plan paint box
//   ComplexFormulaPlan.cpp    the plan's display options and the wall elevation
//   ComplexFormulaMouse.cpp   the plan's mouse dispatch and input modes
//   ComplexFormulaMeasure.cpp the measuring stick and the point tools of the take-off mode
//   ComplexFormulaUnderlays.cpp underlay images, the underlay choice, floor and slab
//   ComplexFormulaScale.cpp   reference line, scale, tilt and size adjustment of an underlay
//   ComplexFormulaGrid.cpp, ComplexFormulaCoreLines.cpp  grid lines and core lines
//   ComplexFormulaRoomList.cpp choosing, registering, deleting and printing rooms
//   ComplexFormulaOpenings.cpp openings on core lines and exterior kinds
//   ComplexFormulaRecalc.cpp, ComplexFormulaHeights.cpp  Escape, recalculation, heights
//   ComplexFormulaChecks.cpp  その他の機能: core-line checks and edit tools; rooms from a
//                             line type; the bay-window opening a room build placed
//   ComplexFormulaLayout.cpp  the print choices folded under the item grid, the plan's modes
//   ComplexFormulaRoomModes.cpp the room list's stepping, floor order, list modes and sub-functions
//   ComplexFormulaMembers.cpp column and beam members, the member panel, column placement
//   ComplexFormulaSets.cpp    core-line set copy, main and sub underlays, the underlay's
//                             multiplier, image copies and input conditions, same-axis
//                             walls and the insulation fold-back
//   ComplexFormulaModes.cpp   the core-line input modes, their option boxes, the drop-wall pass
//                             and the function keys held in the header boxes
//   ComplexFormulaLineAids.cpp the line input aids, the plan's display switches and value boxes
//   ComplexFormulaPicks.cpp   lengths and counts picked on the plan into item rows
//   ComplexFormulaBoard.cpp   the copy-paste board beside the item grid
//   ComplexFormulaFittings.cpp the around-fittings tab: its locations and material panel
//   ComplexFormulaMasters.cpp the item panel's tool strip, formula box, unit and work-type
//                             lists, the master materials panel, facility lines
//   ComplexFormulaMemo.cpp    the memo panel ("MyMemo.csv") and its print
//   ComplexFormulaEditAids.cpp the zoom tool's 作成, group moves, measuring reference, wall stepping
//   ComplexFormulaPlanMarks.cpp the range box's colour while a core line is drawn, the
//                             plan's knowledge of a waiting pick
//   ComplexFormulaBeams.cpp   beams on the plan: working lines, preview, placement, deletion,
//                             commit; the beam lines and wall faces of the column tools
//   ComplexFormulaColumnTurn.cpp rotation of placed columns onto the wall lines (回転, 指定柱回転)
//   ComplexFormulaSteelWalls.cpp steel-frame outer and inner wall lines, the wall-kind list tools
//   ComplexFormulaSmallControls.cpp the item grid's Ins, Del and 現データ保存, the manual pane,
//                             上裏>/屋根>, the splitters of the plan
//   ComplexFormulaArrange.cpp the scrolling tool column, the splitters, the plan's share after an
//                             underlay choice, the help pane and its manuals
//   ComplexFormulaViews.cpp   平面, 全体/個別, the room frame panel and the scale from the first
//                             room line, the progress bar, 一覧, the fold-back controls, 計算条件設定終了
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/geometry/CfWallAlign.h"
#include "takeoff/items/CfAroundFittings.h"
#include "takeoff/items/CfEditor.h"
#include "takeoff/items/CfFormulaCheck.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
#include <functional>

class QRadioButton;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QScrollArea;
class QTabBar;
class QTableWidget;
class QTimer;
class QVBoxLayout;
class QWidget;

namespace vorb {

namespace fs = std::filesystem;

class CfPlanBox;
class CfLocatorBox;
class CfReportPanel;
class CfSplitterBar;
class RadioGroup;
struct CfToolArrangement;
struct CfToolModes;

class TComplexFormula : public QDialog {
  Q_OBJECT
 public:
  TComplexFormula(const fs::path& workFolder, const fs::path& shareFolder, QWidget* parent = nullptr);
  ~TComplexFormula() override;

  TComplexFormulaData& Data() { return d_; }
  CfEditor& Editor() { return e_; }

  // ---- Lifecycle, tabs and layout, the left tool area, underlays ----
  // The schedule room set ListBox4 shows: the tab number plus 2.
  int ScheduleRoomSet() const { return scheduleRoomSet_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // ---- Lifecycle, tabs and layout, rooms, room grid, underlays ----
  void BuildControls();
  void BuildLeftTools();
  void FormShow();
  void FillFloorBox();
  void FillUnderlayList();
  // Leaving a tab (the one still active) and entering the new one.
  void PageControl1Changing(int leaving);
  void PageControl1Change(int page);
  CfToolModes ToolModes() const;
  void ArrangeTabPanels();
  void ArrangeLineTypePanels();
  void ApplyArrangement(const CfToolArrangement& a);
  void FillLineTypeList();
  void SetToolHeight(QWidget* w, int h);
  void ComboBox1Change(int index);
  void ComboBox5Change(int index);
  void ShowCoreLineCounts();
  void BitBtn46Click();  // 表示芯線ﾃﾞｰﾀ抹消
  void BitBtn53Click();  // 全壁紙・芯線組抹消
  // The whole save of the window: closing, the working lists go back into
  // the project's; staying open (現データ保存), the open room is committed
  // and stays open, and the lists are saved from a copy, so that every tool
  // keeps what it works on.
  void SaveFormulaWindowData(bool closing);

  // ---- Room header, typed room lines, measures, wall and line kinds ----
  // Fills the header area above the plan with its controls.
  void BuildHeaderPanel(QWidget* host);

  // ---- Rooms: the room list, schedule rooms, room order and types, the
  // room header, typed room lines, measures and amounts
  // (ComplexFormulaRooms.cpp, ComplexFormulaHeader.cpp) ----
  struct RoomUi;                  // the controls of the room list and the header
  RoomUi* roomUi_ = nullptr;      // a child object of the window
  void BuildRoomControls();       // the room list's controls beside StringGrid1 and ListBox4
  void FillRoomGrid();            // StringGrid1 and the type list for the active tab
  void FillScheduleRoomList();    // ListBox4: the schedule rooms of the active tab
  void ShowSelectedRoom(int row);
  void ResetRoomView();
  void ListBox4MouseUp();
  void StringGrid1MouseUp(int row);
  void ShowRoomHeaderValues();    // the header boxes from the editor
  void ShowRoomMeasureValues();   // the measure captions and labels
  void ShowAmountLabels();
  bool HandleRoomHeaderKey(QWidget* box, int key, Qt::KeyboardModifiers mods);
  void AddTypedLine();            // Enter in the line input (Edit4)
  void RecalcOpenRoom();
  void RegisterRoomAndNext();     // 登録＞次へ
  void CommitOpenRoom();          // the open room before the window saves
  void CommitOpenRoomKeepingItOpen();  // the same for a save while the window stays open
  void ApplyTypeName();           // 適用 of the room types

  // ---- Item grid of the part tabs ----
  // Fills Panel25 (under the part tabs) with the item grid and its controls.
  void BuildItemPanel(QWidget* host);
 public:
  // Refills StringGrid5 from the open room's item rows of the active part tab.
  void RefreshItemGrid();

 private:
  // Key, mouse and paint handling of StringGrid5 (ComplexFormulaItems.cpp).
  friend class ItemGridDelegate;
  void ShowItemGrid();
  void ReturnToItemGrid();
  bool ItemGridKey(int key, Qt::KeyboardModifiers mods);
  bool ItemGridShiftKey(int key);
  void ItemGridCtrlKey(int key, bool keypad);
  void ItemGridEnter();
  void ItemGridMousePress(const QPoint& pos);
  void PartTabChanged(int tab);
  void SetOneLayerButtonState();
  void CopyMarkedRanges();
  void PreviewOrPaste(bool paste);
  void WithdrawPreview();
  std::string PasteBoardKeyText() const;
  void ClearHandMadeRows(bool formulasOnly);
  std::optional<double> EvalItemRowWithMeasures(int row);
  CfRoomMeasureTexts OpenRoomMeasureTexts() const;

  // ---- Wall kinds, line colours and the line-kind list (ComplexFormulaKinds.cpp) ----
  void BuildKindPanels(QVBoxLayout* host);
  void FillWallKindLists();
  void FillLineColorList();
  void PickLineColor();
  void LineKindChosen();
  void RegisterNewLineKind();
  void SteelWallChoiceChanged();

  // ---- Plan view: display options and the wall elevation ----
  // Fills the strip above the plan with the display check boxes and the
  // elevation box (shown while 立面 is ticked).
  void BuildPlanOptions(QWidget* host);
  // Repaints the plan and the elevation after a display choice changed.
  void RepaintPlanView();
  // Opens the manual's start page (Manual/Chapter/index.html in the
  // program folder) with the desktop's handler.
  void ShowManualPage();

  // ---- Plan mouse dispatch: the press, move and release handlers of the
  // plan, the second-level move dispatch, the selection frame, the
  // coordinate panel, the tilt dialogue, the insulation room click and the
  // pointer tools of the take-off mode (ComplexFormulaMouse.cpp,
  // ComplexFormulaMeasure.cpp) ----
  void PaintBox1MouseDown(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y);
  void PaintBox1MouseMove(Qt::KeyboardModifiers s, int x, int y);
  void PaintBox1MouseUp(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y);
  void TrackPlanPointer(Qt::KeyboardModifiers s, int x, int y);
  void ShowCoordinatePanel();
  // The controls of the plan input that the dispatch reads and the pointer
  // tools fill, in the strip under the display options; the coordinate
  // panel over the plan.
  void BuildPointerTools(QWidget* host);
  // A check box or radio group of the window by its name: unchecked, or
  // item -1, while the window has none.
  bool Checked(const char* name) const;
  int ItemOf(const char* name) const;
  bool UnderlayChosen() const;  // ComboBox5 not on its first item
  int LineAngle() const { return e_.LineAngle; }
  void SetLineAngle(int angle);
  // Travel of the pointer in pixels from the last click: X or Y by the
  // larger travel (X on a tie), while the angle is X or Y.
  void AutoLineAngleFromPixels(int x, int y);
  void ClickPlanRoom(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y);
  void RunTiltDialogue(int x, int y);
  void SwitchPickedTraceLines();
  void PickHighlightedEdge();
  void RefreshRunningAmount();
  // The pointer tools of the take-off mode (ComplexFormulaMeasure.cpp).
  void SelectionRectToMetres();
  void ShowRubberLength(int x, int y);
  void TrackRoomOutlinePointer(Qt::KeyboardModifiers s, int x, int y);
  void TrackMeasureStick(Qt::KeyboardModifiers s, int x, int y);
  void ClickMeasureStick(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y);
  void TrackAreaPickPointer(Qt::KeyboardModifiers s, int x, int y);
  void PickItemLengthPoint(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y);
  void TrackRoomEdgeUnderPointer(Qt::KeyboardModifiers s, int x, int y);
  void TrackFacilityLineUnderPointer(Qt::KeyboardModifiers s, int x, int y);
  void SelectElevationEdge(int index);
  void ShowLengthInBoxes(double length);
  // Tools of the columns, beams, group frames, facility lines and item
  // picks that the dispatch reaches (filled where those tools are built).
  void TrackBeamLine(Qt::KeyboardModifiers s, int x, int y);
  void TrackPlacedBeam(Qt::KeyboardModifiers s, int x, int y);
  void TrackBeamOrColumnLine(Qt::KeyboardModifiers s, int x, int y);
  void HoverPlacedBeam(Qt::KeyboardModifiers s, int x, int y);
  void HighlightWallUnderPointer(Qt::KeyboardModifiers s, int x, int y);
  void PreviewBeamAtPointer(Qt::KeyboardModifiers s, int x, int y);
  void SnapBeamPreview(Qt::KeyboardModifiers s, int x, int y);
  void PlaceOrDeleteBeamAtClick(Qt::KeyboardModifiers s, int x, int y);
  bool SnapBeamsToColumnLines();
  void PlaceColumnsInFrame();
  void FrameSelectColumnLines();
  void FrameSelectBeamLines();
  void ToggleBeamsInFrame();
  void FrameSelectPlacedBeams();
  void PickGroupFrameOrMove(int x, int y);
  void ResetSteelWallPickState();
  bool RemovePickedFacilityLine();
  void AddPickedLengthToItem();
  void TrackItemPickOnPlan(Qt::KeyboardModifiers s, int x, int y);
  QWidget* PointerTools = nullptr;    // the strip of the plan input controls
  QCheckBox* CheckBox57 = nullptr;    // ﾒｼﾞｬｰ
  QCheckBox* CheckBox84 = nullptr;    // 一時的無効線指定
  vorb::RadioGroup* RadioGroup14 = nullptr;  // 矩形 Free (enabled while an item row waits for a pick)
  vorb::RadioGroup* RadioGroup30 = nullptr;  // 開放（一般外壁面） 閉鎖（内部ﾊﾟﾃｵ等）
  QLineEdit* Edit14 = nullptr;        // the length
  QWidget* Panel71 = nullptr;         // the coordinate panel
  QListWidget *ListBox12 = nullptr, *ListBox15 = nullptr, *ListBox13 = nullptr, *ListBox16 = nullptr;
  QWidget* PointerOverlay = nullptr;  // the frame, stick and highlight over the plan
  WallAlignState wallAlign_;          // the grouped walls of a wall-face alignment

  // ---- Underlay images, the current underlay's working copies, the
  // underlay choice with its floor and slab, the location check and the
  // mini locator (ComplexFormulaUnderlays.cpp) ----
  // The mini locator's check boxes and its box with the room label,
  // added to the left tool area under the underlay chooser.
  void BuildUnderlayControls(QWidget* host, QVBoxLayout* lay);
  // Loads the image chosen in ComboBox5 with its stored scale, floor and
  // slab (or the floor its name gives); false when the image is damaged.
  bool LoadChosenUnderlay();
  // Lays the plan out for the whole image or the actual size (at the
  // view's zoom), whichever 全図 says, and sizes the mini locator.
  void FitUnderlayView();
  void SizeMiniLocator();
  // The scale state after a load: a calibrated underlay lets the core-line
  // set on; one without a scale waits for its reference line.
  void ShowUnderlayScaleState();
  void Edit30KeyDown();
  void CheckBox28Click(bool on);
  void PaintBox3MouseMove(int x, int y);
  void PaintBox3MouseUp(int x, int y);
  // F1 to F5 in the room header's boxes and the line input choose the part
  // tab (a pending tilt question is asked first); true when taken.
  bool HandleEditFunctionKeys(int key);
  QCheckBox* CheckBox17 = nullptr;     // ﾐﾆﾛｹ
  QCheckBox* CheckBox6 = nullptr;      // ﾐﾆﾛｹから部屋呼出
  QWidget* Panel76 = nullptr;          // the mini locator
  CfLocatorBox* PaintBox3 = nullptr;
  QLabel* Label28 = nullptr;           // the room under the locator's pointer

  // ---- Reference line, scale calibration, tilt guide and size adjustment
  // of the underlay, the tilt correction and its JPEG
  // (ComplexFormulaScale.cpp) ----
  void StoreAdjustPoint(Qt::KeyboardModifiers s, int x, int y);
  void PreviewUnderlayStretch();
  void PaintTiltGuide();
  void TrackReferenceLine(Qt::KeyboardModifiers s, int x, int y);
  void ClickReferenceLine(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y);
  void RotateUnderlayImage();
  // False, after a message, when the picture could not be written.
  bool ExportUnderlayToJpeg(const std::string& name, bool roomsFollow = false);
  // The turned picture saved as "AJ-" + the underlay's name; the rooms on it follow only once it is written.
  bool ExportTiltedUnderlay(const std::string& name);
  // The controls of the calibration and the size adjustment: the floating
  // length box Panel39 with Label4, 壁紙Ad (CheckBox88) and 壁紙Adj実行
  // (BitBtn49).
  void BuildScaleControls(QWidget* host);
  // Enter in the length box while the shown underlay has no scale: the
  // scale from the reference line, the underlay registered when new.
  void RegisterUnderlayByScale();
  // 0: nothing more to do (no length, or a registered image's scale
  // replaced); 1: the image is not registered yet; -1: refused.
  int ScaleFromReferenceLine();
  void FinishScaleCalibration();
  void CommitUnderlayStretch();
  void CheckBox88Click();
  void EndUnderlayAdjustment();  // 壁紙Ad unticked
  void BitBtn49Click();
  // The underlay image into View().UnderlayBitmap (from the work folder
  // when none is held); false, after a message, when it cannot be read.
  bool HoldUnderlayBitmap();
  void ShowLengthBox(bool show);
  struct ScaleUi;
  ScaleUi* scaleUi_ = nullptr;  // a child object of the window

  // ---- Grid lines (通り芯) and core lines: drawing, rounding, adhesion,
  // measuring reference and picks (ComplexFormulaGrid.cpp,
  // ComplexFormulaCoreLines.cpp) ----
  void TrackGridLine(Qt::KeyboardModifiers s, int x, int y);
  void ClickGridLine(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y);
  // Moves (x, y) onto a grid crossing within the snap range; true when it did.
  bool SnapToGridIntersection(int& x, int& y);
  void TrackCoreLineEnd(Qt::KeyboardModifiers s, int x, int y);
  void PickCoreLineUnderPointer(Qt::KeyboardModifiers s, int x, int y);
  void TrackMeasuredDistance(Qt::KeyboardModifiers s, int x, int y);
  void PickMeasureReferenceLine(Qt::KeyboardModifiers s, int x, int y);
  void ClickCoreLine(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y);
  void PickReferenceOrOffsetStart(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y);
  void StartCoreLineAtMeasuredPoint(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y);
  void MarkCoreLineUnderPointer(Qt::KeyboardModifiers s, int x, int y);
  // The option boxes of grid-line and core-line input in the left tool
  // area (通り芯, the angle choice, the measuring unit, the length boxes,
  // adhesion and its range, the offset and reference boxes, ridge lines,
  // the A-line lengthening and 全通り線芯線化).
  void BuildLineInputTools(QWidget* host);
  void SetGridLineInputState();      // after 通り芯 or the angle changed
  void RefreshGridLineNumbering();   // Label1 and the next number in Edit1
  void CheckBox86Click();            // 通り芯
  void RadioGroup1Click(int item);   // X Y A R
  void BitBtn58Click();              // 全通り線芯線化
  void ReadLineInputBoxes();         // the typed boxes into the editor
  void ShowLineInputBoxes();         // the editor's lengths and choices into the boxes
  GeoPoint PlanPointAt(int x, int y);
  QPoint PixelOfPlan(GeoPoint p);
  QCheckBox* CheckBox86 = nullptr;   // 通り芯
  vorb::RadioGroup* RadioGroup1 = nullptr;   // X Y A R
  QComboBox* ComboBox4 = nullptr;    // measuring unit 100 10 5 1
  QLineEdit* Edit18 = nullptr;       // X length
  QLineEdit* Edit19 = nullptr;       // Y length
  QCheckBox* CheckBox81 = nullptr;   // 揃範囲値
  QLineEdit* Edit33 = nullptr;       // its range (mm)
  QCheckBox* CheckBox80 = nullptr;   // ｵﾌｾｯﾄ入力 (mm in Edit34)
  QCheckBox* CheckBox79 = nullptr;   // 計測参照線の指定
  QCheckBox* CheckBox32 = nullptr;   // S造外壁・内壁設定
  vorb::RadioGroup* RadioGroup36 = nullptr;  // 棟線 交点H
  QLineEdit* Edit35 = nullptr;       // lengthening of an A grid line (mm)
  QPushButton* BitBtn58 = nullptr;   // 全通り線芯線化
  QLabel* Label1 = nullptr;          // the caption of Edit1: 場所 or X通, Y通, A通
  QString label1Caption_;
  int gridTrackX_ = -1, gridTrackY_ = -1;  // the pixel the grid input last measured at

  // ---- The room list: choosing, registering, deleting and printing rooms
  // (ComplexFormulaRoomList.cpp) ----
  // Adds 抹消 to the room header and 全指定部屋抹消 under the room check
  // list, and wires the room list's clicks, keys and resizing.
  void BuildRoomListButtons();
  void BitBtn3Click();   // 抹消: the open room, after a question
  void BitBtn24Click();  // 全指定部屋抹消: the checked rooms, after a question
  // A click on an entry of the room check list inverts every entry below it.
  void CheckListBox2MouseUp(int index);
  // Opens the room of a row the registration or a deletion stepped to; the
  // end of the grid hands the focus back to the item grid.
  void StepToRoomRow(int row);
  // The room of the row lies on another underlay than the one shown: asks,
  // and on Yes stores the current lines and shows that underlay. row is
  // then the room's row in the grid of that underlay; false: the room is
  // not to be opened here.
  bool StepOntoRoomUnderlay(int& row);
  // The next row of a running drop-wall pass, or its end.
  void NextDropWallRow();
  // The open room's amount, the project's amount from every room and
  // their labels.
  void RefreshAmounts();
  void Edit1Click();
  // F10 in a header box switches the core-line counters; true when taken.
  bool Edit1KeyDown(int key);

  // ---- Openings on core lines, their names, sizes and list, exterior
  // kinds of core lines (ComplexFormulaOpenings.cpp) ----
  // Marks the core line under the pointer for an opening; true when the
  // marked line changed.
  bool PreviewOpeningOnCoreLine(Qt::KeyboardModifiers s, int x, int y);
  void PlaceOrDeleteOpening(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y);
  void TrackFittingUnderPointer(Qt::KeyboardModifiers s, int x, int y);
  void DeleteMarkedFittings();
  // The opening panel (Panel16): the action 配置 個消 全消, the opening
  // list with the chosen opening and its position, the new opening's name
  // and size.
  void BuildOpeningPanel(QWidget* host);
  void FillOpeningList();
  void ShowChosenOpening();
  void SuggestNewOpeningName();
  void CreateNewOpening();
  void Edit28Enter();
  void RadioGroup5Click(int item);
  void RadioGroup11Click(int item);
  void OpeningToolChosen();
  // The exterior kind chosen on the 外部 tab: the core lines of the other
  // kinds are held aside; the parapet kind needs the outer frame.
  void ExteriorKindChosen(int item);
  void CheckOuterFrameForParapet();
  vorb::RadioGroup* RadioGroup5 = nullptr;   // 配置 個消 全消
  QListWidget* ListBox3 = nullptr;           // the opening types
  QLabel* Label14 = nullptr;                 // the chosen opening
  QCheckBox* CheckBox30 = nullptr;           // 建具位置リスト優先
  vorb::RadioGroup* RadioGroup11 = nullptr;  // 掃 腰 天
  QLineEdit* Edit40 = nullptr;               // sill height (m)
  vorb::RadioGroup* RadioGroup16 = nullptr;  // ﾀﾞﾐｰ 一般
  QLineEdit* Edit28 = nullptr;               // new opening's name
  QLabel* Label44 = nullptr;                 // its size caption
  QLineEdit* Edit29 = nullptr;               // its size

  // ---- Escape and the wheel, the recalculation and edits of the open
  // room, core-line heights and labelled attribute values
  // (ComplexFormulaRecalc.cpp, ComplexFormulaHeights.cpp) ----
  // Builds 再計算 in the room header, 全部屋再計算 under the room list, the
  // wall height boxes of the open room and the core-line height boxes, and
  // starts watching the application's keys and wheel.
  void BuildRecalcControls(QWidget* host);
  class MessageWatch;                       // ApplicationEvents1
  void StepBackOnEscape();
  void ScrollPlanByWheel(int delta, Qt::KeyboardModifiers mods);
  void BitBtn60Click();                     // 再計算
  void BitBtn61Click();                     // 全部屋再計算
  void ShowRecalculatedRoom();
  void WallHeightEnter(bool waist);         // Enter in Edit36 / Edit37
  void ShowFlRiseForEditing();              // a click in Edit50
  void SetCoreLineHeightBox(bool waist);    // Enter in Edit6 / Edit8
 public:
  // The notice of the initial attributes a new underlay received, the
  // three boxes that hold them shown in red while it is open.
  void ShowUnderlayInitialAttributes();

 private:
  QPushButton* BitBtn60 = nullptr;          // 再計算
  QLineEdit* Edit36 = nullptr;              // height of the chosen wall
  QLineEdit* Edit37 = nullptr;              // waist-wall height of the chosen wall
  QCheckBox* CheckBox96 = nullptr;          // 梁底も断熱材計上
  QLineEdit* Edit6 = nullptr;               // height of the picked core lines
  QLineEdit* Edit8 = nullptr;               // lower waist height of the picked two-step walls
  QProgressBar* ProgressBar2 = nullptr;     // the batch recalculation's progress

  TComplexFormulaData d_;
  CfEditor e_;

  // Frame of the window (built by BuildControls).
  QTabBar* PageControl1 = nullptr;   // 内部 外部 軸関連 外構 建具周 断熱他
  QWidget* Panel2 = nullptr;         // the one panel every tab shows
  QWidget* LeftTools = nullptr;      // the left-hand tool area
  QVBoxLayout* LeftToolsLayout = nullptr;
  QWidget* HeaderPanel = nullptr;    // the room header above the plan
  QScrollArea* ScrollBox1 = nullptr;
  CfPlanBox* PaintBox1 = nullptr;    // the plan over the drawing image
  QWidget* RoomPanel = nullptr;      // room list and schedule rooms
  QTableWidget* StringGrid1 = nullptr;  // rooms of the active tab
  QListWidget* ListBox4 = nullptr;      // schedule rooms
  QTabBar* PageControl2 = nullptr;   // 床[F1] 巾木[F2] 壁[F3] 天井[F4] 雑[F5]
  QWidget* Panel25 = nullptr;        // the one panel every part tab shows
  CfReportPanel* ReportPanel = nullptr;  // the take-off reports, under the item grid

  // Plan view (built by BuildPlanOptions).
  QWidget* PlanOptions = nullptr;    // the strip of display check boxes above the plan
  QWidget* ElevationPanel = nullptr; // Label38 over PaintBox2, shown with 立面
  QWidget* PaintBox2 = nullptr;      // the wall elevation
  // ---- Lifecycle, tabs and layout, the left tool area, underlays ----
  int currentPage_ = 0;
  int scheduleRoomSet_ = 2;
  int savedCoreLineSetMode_ = 0, savedWallTool_ = 0;  // kept while 建具周 is active
  bool fittingsModesSaved_ = false;
  int panel163Tag_ = 0;                               // skips one line-type rearrangement
  bool coreLineCounting_ = true;                      // Label81's tag above 9999
  QComboBox* ComboBox5 = nullptr;  // underlay images, "*" before a registered one
  QComboBox* ComboBox1 = nullptr;  // floor of the current place
  QPushButton* BitBtn46 = nullptr;  // 表示芯線ﾃﾞｰﾀ抹消
  QPushButton* BitBtn53 = nullptr;  // 全壁紙・芯線組抹消
  vorb::RadioGroup* RadioGroup27 = nullptr;  // 芯線組 ON OFF
  vorb::RadioGroup* RadioGroup23 = nullptr;  // 壁 柱 梁
  vorb::RadioGroup* RadioGroup21 = nullptr;  // 作成 線種 開口 部屋
  vorb::RadioGroup* RadioGroup26 = nullptr;  // exterior kinds
  vorb::RadioGroup* RadioGroup8 = nullptr;   // 吹付 充填
  vorb::RadioGroup* RadioGroup29 = nullptr;  // 仕上 壁種 部屋
  vorb::RadioGroup* RadioGroup19 = nullptr;  // 床 壁 天
  QCheckBox* CheckBox67 = nullptr;     // 内部系データのみ …
  QCheckBox* CheckBox65 = nullptr;     // 同軸材工種割当
  QCheckBox* CheckBox109 = nullptr;    // 基準壁面
  QPushButton* BitBtn31 = nullptr;     // 現芯線同軸作成
  QPushButton* BitBtn38 = nullptr;     // 確定
  QPushButton* BitBtn61 = nullptr;     // 全部屋再計算
  // Tool groups in the order of the arrangement's table, then Panel102.
  std::vector<QWidget*> toolGroups_;
  QWidget* Panel102 = nullptr;
  // Line-type panels (131, 16, 88, 28, 126) and what they hold.
  std::vector<QWidget*> lineTypePanels_;
  QWidget* Panel175 = nullptr;
  QListWidget* ListBox27 = nullptr;  // column line types
  QWidget* Panel126 = nullptr;       // the line kinds' panel
  QListWidget* ListBox1 = nullptr;   // line types of the tab
  QLabel* Label81 = nullptr;         // CLData
  QLabel* Label59 = nullptr;         // GBData
  QLabel* Label82 = nullptr;         // FXData
  // ---- Item grid of the part tabs ----
  CfGeoWork geo_;                       // the geometry work lists of the recalculation
  QTableWidget* StringGrid5 = nullptr;  // the item rows of the active part
  QPushButton* BitBtn43 = nullptr;      // 補正材抹消
  QPushButton* BitBtn44 = nullptr;      // 補正式消去
  QRadioButton* RadioGroup39Cut = nullptr;   // 切取 (else ｺﾋﾟｰ)
  QCheckBox* CheckBox114 = nullptr;     // 切貼
  QCheckBox* CheckBox66 = nullptr;      // 式表
  bool itemSyncing_ = false;            // the view is being filled from the model
  int PasteBoardPos = 0;                // the entry the next Ctrl+P shows
  int PasteSavedCol = 0;                // the cursor column before a preview

  // ---- Wall kinds, line colours and the line-kind list ----
  QWidget* PaintBox4 = nullptr;         // their colour samples
  QComboBox* ComboBox10 = nullptr;      // 共通壁種
  QLineEdit* Edit27 = nullptr;          // new line-kind name
  QLineEdit* Edit34 = nullptr;          // wall-face offset (mm)
  QLabel* Label40 = nullptr;            // 外壁[ ? ]
  QLabel* Label55 = nullptr;            // 鉄骨周[ ? ]
  QRadioButton* RadioGroup10Outer = nullptr;  // 外壁材 (else 鉄骨周)
  QRadioButton* RadioGroup10Steel = nullptr;
  QListWidget* ListBox2 = nullptr;      // wall kinds or line kinds
  QListWidget* ListBox17 = nullptr;     // the wall kinds' work-type codes
  QWidget* PaintBox5 = nullptr;         // colour samples of the line kinds
  QCheckBox* CheckBox74 = nullptr;      // 線色カスタマイズ
  bool listBox2ShowsColors_ = false;
  std::string listBox1Hover_;

  // ---- Core-line checks and edit tools (その他の機能), rooms from a line
  // type and the bay-window opening of a room build (ComplexFormulaChecks.cpp) ----
  // CheckBox78 over Panel180 with the tools' boxes, and the sub-panels
  // Panel177 (loose ends, short walls) and Panel35 (XY move).
  void BuildChecksControls();
  void CheckBox78Click(bool on);   // その他の機能
  void CheckBox37Click(bool on);   // ｽﾞｰﾑで芯線を作成
  void CheckBox108Click(bool on);  // 壁面間の壁面揃え
  void CheckBox109Click(bool on);  // 基準壁面
  void BitBtn38Click();            // 確定
  void CheckBox113Click(bool on);  // 袖壁　(未接着確認)
  void CheckBox26Click(bool on);   // 短壁         mm以下
  void BitBtn62Click();            // 接着 / 削除
  void CheckBox29Click(bool on);   // 指定壁XY移動（VE)
  void RadioGroup36Click(int item);
  // The blank background (白紙) turned on by a tool and set back at its end.
  void SaveAndCheckBlank();
  void RestoreBlank();
  void SetNamedCheck(const char* name, bool on);
  // A pick in the line-type list with no room open (充填): the room of the
  // picked line type.
  void PickLineTypeRoom(const std::string& lineType);
  // The kind chosen in the line-kind list names core lines: under 作成 the
  // unnamed ones, under 線種 the picked ones (or, with 壁種ﾘｽﾄで直接指定,
  // picks those of the kind). An empty kind is the list's "空線(No Name)".
  void NameCoreLinesFromList(const std::string& kind);
  // After a room build: the opening list and the new opening's name when a
  // bay window made an opening type, the bay window's row and sill.
  void ShowBayWindowOpening();
  QCheckBox* CheckBox78 = nullptr;   // その他の機能
  QCheckBox* CheckBox37 = nullptr;   // ｽﾞｰﾑで芯線を作成
  QCheckBox* CheckBox108 = nullptr;  // 壁面間の壁面揃え
  QCheckBox* CheckBox113 = nullptr;  // 袖壁　(未接着確認)
  QCheckBox* CheckBox26 = nullptr;   // 短壁         mm以下
  QLineEdit* Edit13 = nullptr;       // its length (mm)
  QCheckBox* CheckBox29 = nullptr;   // 指定壁XY移動（VE)
  QLabel* Label79 = nullptr;         // 接着 m / 短壁 mm
  QLineEdit* Edit48 = nullptr;       // the reach of the adhesion or the short-wall length
  QPushButton* BitBtn62 = nullptr;   // 接着 / 削除
  QLineEdit* Edit15 = nullptr;       // X move (m)
  QLineEdit* Edit16 = nullptr;       // Y move (m)
  QPushButton* BitBtn6 = nullptr;    // 移動
  QLabel* Label6 = nullptr;          // the caption of Edit6
  int blankBeforeTool_ = 0;            // 白紙 before a tool turned it on
  int checkBox87Tag_ = 0;            // 通表示 before the alignment turned it off
  int bitBtn38Tag_ = 0;              // 1 while the reference wall is chosen
  // ---- Arrangement around the plan and the modes its marks read
  // (ComplexFormulaLayout.cpp) ----
  void BuildLayoutControls();
  // The wall tool and the element of the left tool area into the plan's view.
  void SyncPlanPaintModes();
  // ---- Room list modes (ComplexFormulaRoomModes.cpp) ----
  // Automatic and button stepping through the room list, the floor order,
  // the list modes 確認 印刷 ﾀｲﾌﾟ 抹消, the list following the pointer with
  // the open room highlighted, the sub-function switches, end of editing.
  // Panel142 above the room list and the hooks into the list's controls.
  void BuildRoomModeControls();
  void BitBtn39Click();                 // ↑
  void BitBtn40Click();                 // ↓
  void Timer2Timer();
  void CheckBox72Click();               // AS
  void Edit32KeyDown();                 // Enter in the step interval
  void SortRoomsByFloor(bool descending);  // 階昇順↑ / 階降順↓
  void RadioGroup28Click(int item);     // 確認 印刷 ﾀｲﾌﾟ 抹消
  void StringGrid1MouseMove(int y);
  void Panel88Resize();
  void CheckBox31Click();               // 部屋関連ｻﾌﾞ機能
  void CheckBox77Click();               // 部屋順番手動入替
  void BitBtn5Click();                  // 編集終了（最下行へ）
  // The interval box's whole seconds into Timer2; false after a message
  // when it holds no whole number.
  bool ApplyStepInterval();
  // The row of the room list one step from the shown room's row, or -1
  // at the end of the list.
  int NextStepRow(int delta) const;
  // The room check list's entries for the tab (in ﾀｲﾌﾟ and 抹消 only the
  // shown underlay's rooms), each keeping its place among the tab's rooms.
  void FillRoomCheckList();
  // The places among the tab's rooms of the checked entries.
  std::vector<int> CheckedRoomEntries() const;
  // 仕上ｺﾋﾟｰ may be checked again once no room is left.
  void EnableScheduleCopyWhenNoRooms();
  QWidget* Panel142 = nullptr;          // the room list's sub-functions
  QCheckBox* CheckBox72 = nullptr;      // AS
  QLineEdit* Edit32 = nullptr;          // step interval (s)
  QTimer* Timer2 = nullptr;
  QPushButton *BitBtn39 = nullptr, *BitBtn40 = nullptr;  // ↑ ↓
  int stepDirection_ = 0;               // -1 up, 1 down, 0 none (the buttons' tags)
  bool timerStepRunning_ = false;       // a tick's step (and its question) is under way
  QPushButton *BitBtn41 = nullptr, *BitBtn42 = nullptr;  // 階昇順↑ 階降順↓
  vorb::RadioGroup* RadioGroup28 = nullptr;  // 確認 印刷 ﾀｲﾌﾟ 抹消
  QCheckBox* CheckBox31 = nullptr;      // 部屋関連ｻﾌﾞ機能
  QPushButton* BitBtn5 = nullptr;       // 編集終了（最下行へ）
  QWidget* subFunctions_ = nullptr;     // floor order and 編集終了, shown by CheckBox31
  QWidget* Panel93 = nullptr;           // CheckBox44 and 全指定部屋抹消
  QCheckBox* CheckBox44 = nullptr;      // リストで部屋抹消
  QWidget* Panel11 = nullptr;           // the room type and 適用
  // ---- Column and beam members, the member panel and column placement
  // (ComplexFormulaMembers.cpp) ----
  // Fills Panel131 with the member panel and hooks the member kind
  // (RadioGroup23) to its routines.
  void BuildMemberControls();
  void RadioGroup23Click(int item);   // 壁 柱 梁
  void RadioGroup40Click(int item);   // 配置 偏芯 回転
  void BitBtn22Click();               // 全柱抹消 / 全梁抹消
  void BitBtn11Click();               // 指定柱抹消 / 指定梁抹消
  void BitBtn54Click();               // 汎用ﾏｽﾀ呼込
  void ListBox20MouseUp();
  void Edit39Enter();
  // Refills ListBox20 with the members of the current kind.
  void FillFrameMemberList();
  void FocusMemberName();
  // The column mode follows a change of the shown underlay; a tab change
  // leaves the member kind (written back first).
  void ColumnModeFollowsUnderlay();
  void LeaveMemberKind();
  // The drag frame of the plan in metres.
  std::array<GeoPoint, 4> PlanFrameMetres(bool oblique);
  vorb::RadioGroup* RadioGroup7 = nullptr;   // RC柱 鉄骨柱
  vorb::RadioGroup* RadioGroup40 = nullptr;  // 配置 偏芯 回転
  QLabel* Label38Name = nullptr;             // 柱名 / 梁名
  QLabel* Label39Size = nullptr;             // W*H(mm) / B*D(mm)
  QLineEdit* Edit38 = nullptr;               // member name
  QLineEdit* Edit39 = nullptr;               // member size
  QListWidget* ListBox20 = nullptr;          // members
  QWidget* Panel172 = nullptr;               // the rotate button's panel
  QPushButton* BitBtn48 = nullptr;           // 指定柱回転
  QPushButton* BitBtn54 = nullptr;           // 汎用ﾏｽﾀ呼込
  QPushButton* BitBtn22 = nullptr;           // 全柱抹消 / 全梁抹消
  QPushButton* BitBtn11 = nullptr;           // 指定柱抹消 / 指定梁抹消
  // ---- Core-line set copy, main and sub underlays, image copies and input
  // conditions, same-axis walls and the insulation fold-back
  // (ComplexFormulaSets.cpp) ----
  // The copy guide and its source list under the underlay chooser, the
  // underlay's multiplier box, and the controls of the same-axis and
  // fold-back panels.
  void BuildSetsControls();
  // An image not yet registered was chosen: asks whether to copy another
  // underlay's set onto it and shows the copy guide; false when the guide
  // is not shown (the scale is then taken first).
  bool OfferCoreLineSetCopy();
  // ｻﾌﾞ chosen with an unregistered image: the image becomes a sub
  // underlay of the one shown, after a question. True when the choice was
  // handled here.
  bool ChooseSubUnderlay(int index);
  // Panel26 (multiplier) with an underlay chosen, hidden without.
  void ShowUnderlayPanels();
  void RadioGroup4Click(int item);   // ﾒｲﾝ ｻﾌﾞ
  void StringGrid13Click(int row);   // the copy's source
  void CheckBox71Click(bool on);     // 部屋込
  void BitBtn37Click();              // ｺﾋﾟｰ
  void BitBtn2Click();               // 戻る
  void Edit42KeyDown();              // Enter in the underlay's multiplier
  void BitBtn31Click();              // 現芯線同軸作成
  void CheckBox65Click(bool on);     // 同軸材工種割当
  void ListBox9MouseUp();            // a work type for the chosen wall kind
  void RadioGroup19Click(int item);  // 床 壁 天
  void BitBtn33Click();              // 計算 (the fold-back)
  QWidget* Panel112 = nullptr;       // the copy guide
  QWidget* Panel15 = nullptr;        // the source list and the copy's buttons
  QTableWidget* StringGrid13 = nullptr;
  QLabel* Label42 = nullptr;         // the chosen source
  QWidget* Panel58 = nullptr;
  QCheckBox* CheckBox71 = nullptr;   // 部屋込
  QPushButton* BitBtn37 = nullptr;   // ｺﾋﾟｰ
  QPushButton* BitBtn2 = nullptr;    // 戻る
  QWidget* Panel26 = nullptr;        // the underlay's multiplier
  QLineEdit* Edit42 = nullptr;
  QWidget* Panel106 = nullptr;       // the work types beside the same-axis wall kinds
  QLineEdit* Edit31 = nullptr;       // fold-back width (m), or A for the whole frame
  QLabel* Label48 = nullptr;         // the fold-back area
  QPushButton* BitBtn33 = nullptr;   // 計算
  int panel58Tag_ = 0;               // 2 with rooms, 1 without, 0 after a copy
  // ｺﾋﾟｰ・入力条件など (CheckBox15): the option boxes of Panel87, the copy
  // of drawing images from another folder (Panel120) and the input
  // conditions (Panel162).
  void BuildImportControls(int at);  // at: their place in the left tool area
  void CheckBox15Click(bool on);
  void CheckBox97Click(bool on);     // 壁紙ｺﾋﾟｰ
  void CheckBox100Click(bool on);    // 仕上ｺﾋﾟｰ
  // コピー取込実行 with 仕上ｺﾋﾟｰ: the schedule of the chosen folder merged.
  void MergeScheduleFromFolder();
  void CheckBox103Click(bool on);    // 入出力条件
  void DirectoryListBox1Change(const fs::path& folder);
  void BitBtn47Click();              // コピー取込実行
  void ListProjectJpegs();
  QCheckBox* CheckBox15 = nullptr;
  QWidget* Panel87 = nullptr;
  QCheckBox* CheckBox97 = nullptr;
  QCheckBox* CheckBox100 = nullptr;  // 仕上ｺﾋﾟｰ
  QCheckBox* CheckBox103 = nullptr;
  QWidget* Panel120 = nullptr;
  QLabel* FolderLabel = nullptr;     // the folder chosen
  QListWidget* DirectoryListBox1 = nullptr;
  QListWidget* ListBox21 = nullptr;  // its JPEG images
  QListWidget* ListBox22 = nullptr;  // the project's
  QPushButton* BitBtn47 = nullptr;
  QWidget* Panel162 = nullptr;
  QLineEdit* Edit44 = nullptr;       // reach of an opening onto a neighbouring wall (mm)
  QCheckBox* CheckBox110 = nullptr;  // the source image goes after 壁紙Adj
  // 計算条件 (CheckBox53): the curtain's extra width (Edit20, m) and the
  // beam joints not deducted (Edit26, m2).
  void CheckBox53Click(bool on);
  // Enter in a condition box: a number is kept in `stored`; other text is
  // refused and the box shows what is kept.
  void ConditionEntered(QLineEdit* box, std::string& stored);
  QCheckBox* CheckBox53 = nullptr;
  QWidget* CalcConditionPanel = nullptr;
  QLineEdit* Edit20 = nullptr;
  QLineEdit* Edit26 = nullptr;
  fs::path importFolder_;
  // ---- Core-line input modes (作成 線種 開口 部屋, 芯線組, the exterior
  // kinds), their option boxes, the drop-wall pass and the function keys
  // held in the header boxes (ComplexFormulaModes.cpp) ----
  void BuildModesControls();
  // Sets a radio group from the program: a change runs its click as a
  // user's click does; -1 only clears it.
  void ChooseItem(vorb::RadioGroup* g, int item);
  // Sets a check box from the program: a change runs its click.
  static void SetCheck(QCheckBox* box, bool on);
  void RadioGroup21Click(int item);
  void RadioGroup27Click(int item);
  void RadioGroup26Click(int item);
  void CheckBox80Click();
  void CheckBox83Click();
  void CheckBox90Click();
  void BitBtn52Click();
  void StringGrid12Format();
  void CloseDropWallGrid();
  void CloseEditedRoom();
  bool DropWallGridOpen() const;
  // F1 to F5 and F10 as the keyboard holds them.
  bool FunctionKeyHeld(int key) const;
  // A key in the header boxes Edit1, Edit2, Edit7, Edit50: the room header's
  // in the take-off mode or with another wall tool, the part-tab keys in
  // the core-line drawing and the grid-line input; true when taken.
  bool RouteHeaderBoxKey(QWidget* box, int key, Qt::KeyboardModifiers mods);
  class HeldKeys;
  HeldKeys* heldKeys_ = nullptr;
  QCheckBox* CheckBox83 = nullptr;     // ｸﾞﾙｰﾌ「枠」線種指定
  QCheckBox* CheckBox90 = nullptr;     // 屋根勾配設定確認
  QWidget* Panel174 = nullptr;         // the drop-wall pass's start
  QPushButton* BitBtn52 = nullptr;     // ?位置高[C.H.]確定
  QTableWidget* StringGrid12 = nullptr;  // the drop-wall rows' ceiling heights
  int checkBox13Tag_ = 0, checkBox51Tag_ = 0, checkBox82Tag_ = 0;
  std::vector<CfCoreLineRec> setAsideNonLines_;  // while the roof slope is checked

  // ---- Line input aids: angle mode, arc, the length box, the length
  // panel's labels, the opening position, line heights; the plan's display
  // switches and the value boxes made ready for typing
  // (ComplexFormulaLineAids.cpp) ----
  void BuildLineAidControls();
  void CheckBox11Click();
  void Edit5KeyDown();
  // Enter in the length box while the underlay's scale is awaited: refused
  // when empty or above 199 m; true when refused.
  bool Edit4Refused();
  void LengthListMouseMove(QListWidget* list, int y);
  void Label29MouseUp(Qt::MouseButton b, int x, int y);
  void Edit6MouseUp();
  void Edit8MouseUp();
  bool HeightBoxKey(bool waist, int key, Qt::KeyboardModifiers mods);
  void HeaderValueMouseUp(QLineEdit* box, int field);
  // The input method closed, the text selected (unless not), the focus.
  static void MakeReady(QLineEdit* box, bool select = true);
  void CheckBox82Click();
  QCheckBox* CheckBox11 = nullptr;      // 弧
  vorb::RadioGroup* RadioGroup2 = nullptr;  // 出長 半径
  QLineEdit* Edit5 = nullptr;           // the arc value (m)
  QLabel* Label29 = nullptr;            // over the length panel's upper lists
  QLabel* Label30 = nullptr;            // over its lower lists
  QCheckBox* CheckBox33 = nullptr;      // Dbl
  QCheckBox* CheckBox82 = nullptr;      // 白紙
  QCheckBox* CheckBox102 = nullptr;     // 外壁面積
  QCheckBox* CheckBox105 = nullptr;     // 結果↓
  // ---- Lengths and counts picked on the plan into item rows
  // (ComplexFormulaPicks.cpp) ----
  // The pointer over an opening line while a curtain or blind row waits:
  // the opening becomes the curtain candidate.
  void PreviewCurtainPick(Qt::KeyboardModifiers s, int x, int y);

  // ---- The around-fittings tab: its locations per underlay and the
  // material panel Panel22 (ComplexFormulaFittings.cpp) ----
  void BuildFittingsPanel();
  void ShowFittingsPanel(bool on);
  // The locations of registered underlays that have none yet.
  void EnsureFittingsLocationsNow();
  // The part pages, lists and conditions of the tab.
  void SetFittingsTabMode();
  void FillFittingsList();            // ListBox23 with its caption
  void FillPartFormulaTexts(int select);  // ComboBox7; -1 selects the last
  void FillFittingMaterialList();     // StringGrid11
  // A click on a location row of the room grid on this tab.
  void OpenFittingsLocationRow(int row);
  FittingFilter FittingsFilterNow();
  void FilterFittingsNow();
  bool RebuildFittingsMaterial();
  bool MaterialChosenOrTell();
  void ListBox23MouseUp();
  void RadioGroup32Click();
  void RegisterFittingsFormulaText();
  void DeleteFittingsFormulaText();
  void ConfirmFittingsMaterialClick();
  void StoreFittingNameFilter();
  void HoverFittingsMaterial(int row);
  void PickFittingsMaterial();
  void RemoveFittingsPreview();
  QWidget *Panel22 = nullptr, *Panel157 = nullptr;
  QLabel *Label85 = nullptr, *Label89 = nullptr;  // 積算手順; the fittings count caption
  QListWidget* ListBox23 = nullptr;                // 建具リスト
  vorb::RadioGroup *RadioGroup32 = nullptr, *RadioGroup33 = nullptr;
  QComboBox *ComboBox7 = nullptr, *ComboBox8 = nullptr, *ComboBox9 = nullptr;
  QLineEdit *Edit41 = nullptr, *Edit45 = nullptr, *Edit46 = nullptr, *Edit47 = nullptr;
  QPushButton *BitBtn51 = nullptr, *BitBtn56 = nullptr, *BitBtn57 = nullptr, *BitBtn68 = nullptr;
  QCheckBox* CheckBox98 = nullptr;
  QTableWidget* StringGrid11 = nullptr;            // the around-fittings materials
  std::vector<FittingMaterialRow> fittingsMaterials_;
  std::vector<std::string> fittingsWallKinds_;
  int fittingsGridTag_ = 0;     // StringGrid11's tag: 1 once a material was picked
  int fittingsPreviewTag_ = 0;  // Label85's tag: preview rows are in the item grid
  // ---- Item panel tool strip, formula box, unit and work-type lists and
  // the master materials panel (ComplexFormulaMasters.cpp) ----
  void BuildMasterControls();
  void FillMasterSetBox();  // ComboBox3 from the master sets
  void FillMeasureUnitList();
  void RefreshMaterialLists();
  void FocusItemFormulaEdit();
  void CopyTextToFormulaEdit(int which);
  void CheckBox21Click();
  void SizeCompositePanel();
  void StringGrid3MouseMove(int y);
  void StringGrid3Click();
  void sgrFukugouMouseMove(int y);
  void sgrFukugouMouseUp();
  void StringGrid2MouseMove(int y);
  void StringGrid2MouseUp();
  void ClearMasterHighlight();
  void ScrollToFollow(QTableWidget* g, int first, int last);
  int TakeSingleMaster();
  int TakeCompositeMaster();
  void BitBtn25Click();
  void BitBtn26Click();
  void ComboBox3Change();
  void ListBox8KeyUp();
  void CheckBox57Click();
  void Edit11KeyUp();
  // Keys of the item grid for the master pick mode and the unit and
  // work-type columns; true when taken. After a key the empty unit or
  // work-type cell of a named row takes the list's entry.
  bool ItemGridMasterKey(int key, Qt::KeyboardModifiers mods);
  void FillUnitCellFromLists();
  // Over a shown underlay the room-shape choice is open on 雑 only; a
  // formula cell there waits for the pick its row's unit asks for. False
  // when that unit is not known (after the notice).
  bool PrepareItemPick();
  QWidget* Panel24 = nullptr;           // the item panel's tool strip
  QHBoxLayout* itemRow_ = nullptr;      // the item grid with the memo and the lists beside it
  QLineEdit* Edit11 = nullptr;          // formula and memo text box
  int edit11Tag_ = 0;                   // Edit11's tag: 1 = the next return goes to the item grid
  QCheckBox* CheckBox21 = nullptr;      // ﾏｽﾀ
  QComboBox* ComboBox3 = nullptr;       // master set
  QWidget* Panel46 = nullptr;           // units and work types
  QListWidget* ListBox8 = nullptr;      // units
  QListWidget* ListBox9 = nullptr;      // work types
  QWidget* Panel85 = nullptr;           // the master panel
  QWidget* Panel97 = nullptr;           // its composite part
  QTableWidget* sgrFukugou = nullptr;   // composite masters
  QTableWidget* StringGrid2 = nullptr;  // single masters
  QTableWidget* StringGrid3 = nullptr;  // work types of the master lists
  vorb::RadioGroup* RadioGroup15 = nullptr;  // 単複 単 複
  QCheckBox *CheckBox45 = nullptr, *CheckBox49 = nullptr, *CheckBox69 = nullptr, *CheckBox70 = nullptr;
  QCheckBox *CheckBox46 = nullptr, *CheckBox47 = nullptr, *CheckBox48 = nullptr, *CheckBox52 = nullptr;
  QLabel *Label33 = nullptr, *Label31 = nullptr, *Label32 = nullptr;
  QWidget* Panel94 = nullptr;           // 名変更
  QLineEdit *Edit10 = nullptr, *Edit22 = nullptr;
  QPushButton *BitBtn25 = nullptr, *BitBtn26 = nullptr;
  int MasterHiliteGrid = -1, MasterHiliteFirstRow = -1, MasterHiliteLastRow = -1;
  bool compositeHint_ = false, singleHint_ = false;  // the grids' hints: a click takes the master
  int MasterPickMode = 0;               // 0 item grid, 1 single masters, 2 composite masters

  // ---- Memo panel (ComplexFormulaMemo.cpp) ----
  void BuildMemoControls();
  void AddMemoRow();
  void ShowMemoGrid();
  void CheckBox16Click();
  void BitBtn4Click();
  void TakeMemoNote();
  void PrintMemo();
  QCheckBox* CheckBox16 = nullptr;      // MyMemo.CSV
  QWidget* Panel34 = nullptr;           // the memo panel
  QTableWidget* StringGrid6 = nullptr;  // the notes
  QCheckBox *CheckBox7 = nullptr, *CheckBox14 = nullptr, *CheckBox18 = nullptr;  // 日付 部屋 部位
  QPushButton *BitBtn4 = nullptr, *BitBtn1 = nullptr;  // 削除 印刷
  int memoRow_ = 0;                     // the row the next note goes into
  // ---- Editing aids: the zoom tool's 作成, group frames and the XY move,
  // the measuring reference, wall stepping and coloured switches
  // (ComplexFormulaEditAids.cpp) ----
 public:
  // The distinct core-line ends, none grouped (指定壁XY移動 and 移動 call it).
  void CollectGroupedLineEnds();
  // The grouped ends moved by the distances typed in Edit15 and Edit16 (移動).
  void MoveGroupedWalls();

 private:
  void BuildEditAidsControls();
  void BitBtn59Click();                  // 作成
  void StepElevationWall(bool forward);  // << (forward) and >>
  QLineEdit* Edit43 = nullptr;           // the zoom distance (m)
  QPushButton* BitBtn59 = nullptr;       // 作成
  QPushButton* BitBtn29 = nullptr;       // >>
  QPushButton* BitBtn30 = nullptr;       // <<

  // ---- The copy-paste board beside the item grid (ComplexFormulaBoard.cpp) ----
  void BuildBoardControls();
  void FillBoardLists();          // StringGrid9 with the open entry's items in StringGrid10
  void OpenBoardEntry(int row);   // the entry under the pointer opens
  void PasteOpenBoardEntry();     // a click pastes it into the open room
  QCheckBox* CheckBox111 = nullptr;    // ｺﾋﾟﾍﾟ板[nn]
  QCheckBox* CheckBox101 = nullptr;    // S: scroll on at the edge rows
  QWidget* Panel167 = nullptr;
  vorb::RadioGroup* RadioGroup38 = nullptr;  // 仕様 式
  QTableWidget *StringGrid9 = nullptr, *StringGrid10 = nullptr;
  QPushButton *BitBtn66 = nullptr, *BitBtn67 = nullptr;  // 抹消 (all, the open entry)

  // ---- Marks of the plan input (ComplexFormulaPlanMarks.cpp) ----
  // The plan follows whether an item row waits for picks (RadioGroup14
  // enabled), for the mark that closes a chain of picks.
  void BuildPlanMarksControls();
  // While a core line is drawn, the range box Edit33 shows how its end
  // snaps: red with white text on an existing end, else yellow with black.
  void ShowSnapRangeColour();
  // ---- Beams on the plan (ComplexFormulaBeams.cpp) ----
  // The working lines of the beam mode (entering 梁) and their commit to
  // the underlay's beams (leaving 梁, and the save; nothing outside 梁).
  // Leaving 梁 with beams placed adds the line kind "*RC梁" when missing.
  void BuildBeamBaseLines();
  void CommitPlacedBeams(CfEditor& e, bool addLineKind = false);
  // The beam mode takes up the working lines of a newly loaded underlay.
  void BeamModeFollowsUnderlay(bool reloaded);
  // The wall lines as beam lines and wall bodies for the column tools.
  void RebuildWallLineLists();
  // The 偏芯 frame in metres: a rectangle on the angles X and Y, the
  // selection rectangle's conversion on A; none on R or while no frame is
  // finished.
  std::optional<std::array<GeoPoint, 4>> OffsetFrameMetres();
  GeoPoint BeamPointer(int x, int y);   // the plan point under a pixel
  std::string ChosenBeamMember() const; // ListBox20's chosen text, "" none
  int32_t ChosenBeamWidth() const;      // its member's width B (mm)
  // ---- Rotation of placed columns (ComplexFormulaColumnTurn.cpp) ----
  void BuildColumnTurnControls();
  void BitBtn48Click();          // 指定柱回転
  void TurnColumnsInPlanFrame(); // a finished frame in 回転
  // Turning columns fixed and written back (leaving 回転 or the column
  // mode, and before a save, which works on a copy of the editor while the
  // window stays open).
  void FinishColumnRotation(CfEditor& e);
  // ---- Steel-frame wall lines and the wall-kind list tools (ComplexFormulaSteelWalls.cpp) ----
  void BuildSteelWallControls();
  void CheckBox32Click(bool on);  // S造外壁・内壁設定
  void RadioGroup9Click(int item);  // 外壁 内壁
  void BitBtn8Click();            // S造外壁芯線作成
  void ComboBox10Change(int index);
  void BitBtn12Click();           // ↓作成済み壁種抹消
  // A pick in the line-kind list while the tool is open fills the chosen
  // label; false when the pick is not the tool's.
  bool SteelWallKindPicked(int row);
  vorb::RadioGroup* RadioGroup9 = nullptr;  // 外壁 内壁
  QLineEdit* Edit21 = nullptr;    // the wall offset (m)
  QLineEdit* edit17 = nullptr;    // the offset around the steel columns (m)
  QPushButton* BitBtn8 = nullptr; // S造外壁芯線作成
  QPushButton* BitBtn12 = nullptr;  // ↓作成済み壁種抹消
  QCheckBox* CheckBox107 = nullptr;  // 壁種ﾘｽﾄで直接指定
  // ---- Small controls: the item grid's Ins, Del and 現データ保存, the
  // manual pane, 上裏>/屋根>, the splitters of the plan
  // (ComplexFormulaSmallControls.cpp) ----
 public:
  // Where a chosen manual is opened (the desktop's handler, for files of
  // the program folder only); tests replace it.
  std::function<bool(const QString&)> OpenManual;

 private:
  void BuildSmallControls();
  void BitBtn9Click();    // Ins
  void BitBtn10Click();   // Del
  void BitBtn7Click();    // 現データ保存
  void CheckBox27Click(bool on);  // ﾏﾆｭｱﾙ
  void BitBtn65Click();   // 上裏> / 屋根>
  QPushButton *BitBtn9 = nullptr, *BitBtn10 = nullptr, *BitBtn7 = nullptr;
  QCheckBox* CheckBox27 = nullptr;   // ﾏﾆｭｱﾙ
  QLabel* WebBrowser1 = nullptr;     // the address of the manual shown
  QPushButton* BitBtn65 = nullptr;   // 上裏> (tag 0) / 屋根> (tag 1)
  // ---- Arrangement of the window's columns: the scrolling left tool
  // column, the splitters, the plan's share of its column after an
  // underlay choice, the help pane and its manuals (ComplexFormulaArrange.cpp) ----
  void BuildArrangeControls();
  // The centre column (header, plan, item panel) and the index in it of the
  // item holding the plan.
  QVBoxLayout* CentreColumn() const;
  int PlanItemIndex(QVBoxLayout* centre) const;
  // The width the columns have above their least widths.
  int CentreSlack() const;
  // Each within what the neighbouring panels can give up.
  void SetToolColumnWidth(int width);
  void SetRoomColumnWidth(int width);
  void SetItemPanelHeight(int height, int most);
  int ItemPanelMost() const;          // the item panel's height and what the plan can spare
  void Splitter12Moved();
  void Splitter1Moved();              // also Splitter9's
  void Splitter2Moved();              // also Splitter3's
  void SharePlanColumn(int plan, int items);  // the plan and the item panel share their column so
  QWidget* SidePaneOpen() const;      // the pane beside the plan Splitter2 sizes, or none
  void ShowPlanSplitters();
  void LayoutAroundFittingsGrid();
  // 0: the underlay view restored; 1: an image not yet registered chosen.
  void LayoutUnderlayPanels(int mode);
  void CheckBox25Click(bool on);      // Help
  void ListManualPdfs();
  void ComboBox6Change();
  // The pane opened beside the plan, as wide as wanted or as the plan can
  // spare without the window growing.
  void OpenManualPane(int wanted);
  QScrollArea* Panel3 = nullptr;      // the left tool column
  CfSplitterBar* Splitter12 = nullptr;  // right of the tool column
  CfSplitterBar* Splitter1 = nullptr;   // left of the room column
  CfSplitterBar* Splitter9 = nullptr;   // under the plan
  CfSplitterBar* Splitter2 = nullptr;   // between the plan and the master or help pane
  CfSplitterBar* Splitter3 = nullptr;   // between the elevation and the plan
  QWidget* Panel10 = nullptr;         // the help and manual pane beside the plan
  QComboBox* ComboBox6 = nullptr;     // 表示マニュアル選択
  int toolColumnWidth_ = 0;           // the tool column's working width
  int splitterStart_ = 0;             // the dragged size at the press
  int splitterMost_ = 0;              // and the most it may take
  // ---- Views (ComplexFormulaViews.cpp) ----
  // 平面 and the plan's panel, the measure strip's 全体/個別, the room frame
  // panel with the gate of a typed line and the scale from the room's first
  // line, the progress bar over the tabs, the overview grid 一覧, the
  // fold-back controls and 計算条件設定終了.
  void BuildViewsControls();
  void CheckBox1Click();             // 平面
  void RadioGroup25Click(int item);  // 全体 個別
  void BitBtn28Click();              // 計算条件設定終了
  void CheckBox19Click();            // 一覧
  void LayoutOverviewGrid();
  void ShowOverviewGrid();           // StringGrid7 from the editor's overview
  void SetFoldBackControls(bool enabled);
  void ShowRoomFramePanel();         // Panel74 from the editor
  void RoomFrameAfterTake();         // a schedule room was taken
  void RoomFrameAfterRegister();     // the room was registered
  void HideRoomFramePanel();         // an underlay picture is shown
  // Enter in the line input before a typed line is added: true when it
  // was taken here (the frame, the outline's start or the first line's
  // real length).
  bool TypedLineGateTaken();
  void ScaleFromFirstRoomLine();
  // ProgressBar2 over the tabs from 0 to max; EndProgress hides it.
  void RecalcRoomsProgressLayout(int max);
  void EndProgress();
  QCheckBox* CheckBox1 = nullptr;      // 平面
  QWidget* Panel8 = nullptr;           // the plan's panel
  vorb::RadioGroup* RadioGroup25 = nullptr;  // 全体 個別
  QWidget* Panel19 = nullptr;          // the open room's measure boxes
  QWidget* Panel127 = nullptr;         // the chosen wall's measures
  QPushButton* BitBtn28 = nullptr;     // 計算条件設定終了
  QCheckBox* CheckBox19 = nullptr;     // 一覧
  QWidget* Panel4 = nullptr;           // the overview
  QTableWidget* StringGrid7 = nullptr;
  QCheckBox* CheckBox54 = nullptr;     // 1次壁
  QCheckBox* CheckBox60 = nullptr;     // 2次壁
  QLabel* Panel74 = nullptr;           // the room frame

  // ---- Item grid, part tabs, line kinds and the board: later additions
  // (ComplexFormulaItems.cpp, ComplexFormulaBoard.cpp, ComplexFormulaKinds.cpp,
  // ComplexFormulaFittings.cpp, ComplexFormulaMasters.cpp) ----
  void RepaintBoardList();  // StringGrid9 as the board stands, not re-sorted
  void ItemGridMouseRelease();
  // 建具周: the clicked material row of the item grid becomes the edited
  // one ("**") and its fittings are chosen again.
  void ChooseFittingsItemRow();
  void MarkFittingsOfItem(size_t item);
  // 建具周: a part-tab change starts the material list and the filters afresh.
  void ResetFittingsFilters();
  // Panel89 and Panel104 yellow for the master grid the keys act on;
  // Label34 and Label50 say how to get there and back.
  void ShowMasterPickCues();
  QLabel *Label34 = nullptr, *Label50 = nullptr;

  // ---- Tab changes (ComplexFormula.cpp) ----
  // What entering a tab puts back: the trace exclusion, the roof-slope
  // check with its ridge choice, the zoom tool's hints of the tab, and
  // 立面, which the around-fittings tab keeps aside while it is active.
  void ResetTraceAndSlopeChecks();
  void EndRoofSlopeCheck();  // 屋根勾配設定確認 unticked, no ridge choice
  void ShowZoomToolHints(int page);
  void SetElevationForTab(int page);
  // The line kind chosen in ListBox1 as a typed room line takes it.
  void TakeLineTypeChoice();
  int checkBox20Tag_ = 0;  // 立面's state while 建具周 is active (1 ticked)
};

}  // namespace vorb
