// The plan editor window 意匠部材 (Tcomplex): the floor box, the tool
// buttons of the work modes, the plan view with its rulers, the vertical
// section below it, the right-hand mode panel and the data panel of the
// thickening, opening and slit records.
//
// Opening reads every floor's plan from the work folder and shows floor
// entry 2 (entry 1 in a project of one floor entry); a floor change saves
// the floor left and loads the one picked; closing saves, and is refused
// while a work mode holds the tool buttons.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plan/model/PlanGroups.h"
#include "plan/section/PlanSectionGeometry.h"
#include "plan/view/PlanModeLayout.h"
#include "plan/model/PlanFinishResults.h"
#include "plan/model/PlanModel.h"
#include "plan/section/GirderMashi.h"
#include "plan/rooms/SecondWall.h"
#include "plan/FinishingEngine.h"
#include "plan/draw/FiniPlanPainter.h"
#include "plan/forms/PlanEditorPointer.h"

class QAction;
class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QKeyEvent;
class QVBoxLayout;
class QMenu;
class QPainter;
class QPushButton;
class QSplitter;

namespace vorb {

enum class PlanOverlay;

class ConditionBar;
class FinishingEngine;
class FinishingErasePanel;
class FinishingExteriorPanel;
class FinishingFittingsPanel;
class FinishingGluePanel;
class FinishingTypesPanel;
struct FinishingContext;
class MaterialMasterPanel;
class MeasureRulerPopup;
class MemberInputPanel;
class PlanDataGridPanel;
class PlanModePanel;
class PlanViewFrame;
class RoomPanel;
class FinishingNamingPanel;
class FinishingResultsPanel;
class FinishingListsPanel;
class FinishingRunPanel;
class SectionZoomPanel;
struct RoomSectionInput;
class SpanBar;
class SteelBox;

class Tcomplex : public QDialog {
 public:
  // floorNames: the floor names by floor entry (0 … floorCount).
  Tcomplex(const std::filesystem::path& work, const std::filesystem::path& share, int32_t floorCount,
           std::vector<std::string> floorNames, QWidget* parent = nullptr);
  ~Tcomplex() override;

  PlanModel& Model() { return m_; }
  ModeTags& Tags() { return tags_; }
  FinishResults& Results() { return results_; }

  // ComboBox1's change: saves the floor left, loads the one picked.
  void ChangeFloor(int32_t floor);
  // The tool buttons.
  void Button1Click();   // 梁増打
  void Button9Click();   // 開口
  void Button2Click();   // 構造SLIT
  void Button5Click();   // 部屋
  void Button11Click();  // ２次壁
  void Button3Click();   // 処理終了
  void Button4Click();   // ﾃﾞｰﾀ表示
  void Button14Click();  // the data panel's 閉じる
  void Button10Click();  // 一般仕様書 確認・変更
  RoomPanel* Rooms() const { return rooms_; }
  bool DataPanelShown() const { return dataTag_ == 1; }
  // The rules form opened by Button10Click, while it is open.
  QDialog* RulesForm() const { return rulesForm_; }

  // The member data (PlanEditorMemberData.cpp): the thickening's OK and
  // floor copy (ComboBox5), the data grid's handlers, 階ﾃﾞｰﾀ抹消, the
  // member's erase, ﾃﾞｰﾀ抹消, 全階壁開口更新, 壁開口更新, 仕様変更, 変更決定,
  // and Return in the free opening's size box.
  void Button7Click();
  void ComboBox5Click(int item);
  void GridKey(int key, bool shift);
  void GridHover(int row);
  void GridRelease(int row);
  void Button15Click();
  void Button16Click();
  void Button18Click();
  void Button12Click();
  void Button19Click();
  void Button20Click();
  void Button21Click();
  void Edit4Return();
  // The span bar under the section (Panel30) of the thickening mode: opened
  // for the picked girder; UnDo (Button6); Return in 始点/終点 (Edit2,
  // Edit3); the ruler's marker released over a cell.
  void ShowRebarEditPanel();
  void Button6Click();
  void SpanBoxReturn();
  void SpanMarkerReleased(int cell);
  SpanBar* Span() const { return spanBar_; }
  // 任意開口の作成と設定 (CheckBox9 on the openings page).
  void CheckBox9Click();
  // The thickening record a data-grid row points at while the pointer is
  // over it in 梁増打, drawn red on the plan; none when negative.
  int32_t ShownThickening() const { return shownThickening_; }
  PlanDataGridPanel* DataPanel() const { return dataPanel_; }
  PlanModePanel* ModePanel() const { return modePanel_; }
  QComboBox* FloorCopyBox() const { return floorCopy_; }
  bool SpecChangeMode() const { return specChange_; }
  // The plan's popup menu (PopupMenu1, PlanEditorPopup.cpp): opened by a
  // plain right click on the plan in the modes below 1000.
  QMenu* Popup() const { return popup_; }
  PlanPopupChecks PopupChecks() const;
  // The member hit tests of the member and thickening modes call this with
  // the member found: PickListB gets the members like it.
  void CollectLikeMember(int32_t index);
  // The popup's right click at a point of the plan box: the member there is
  // collected as the hover would, then the menu opens (false: not opened).
  bool OpenPopup(const QPoint& at, bool exec = false);
  // A popup item's action (kPopupCut …) and the plan repainted.
  void RunPopup(int32_t action);
  // The area selection found items to cut: 切り取り works on them.
  void EnableCut();

  // The steel panel (Panel59ms, PlanEditorSteel.cpp) with the material
  // master: 鉄骨系 enters mode 1020, its 処理終了 leaves it.
  void Button24msClick();
  void Button25msClick();
  void CheckBox7msClick(bool checked);  // マスタ
  void CheckBox8msClick(bool checked);  // 表示拡大
  MaterialMasterPanel* Master() const { return master_; }
  // The coverings and totals of the steel mode: 耐火被覆, 階指定 (the result
  // floor, 1000 the whole building), 画面表示 and CSV作成.
  void ComboBox7msChange(int item);
  void cbResultFLmsChange(int item);
  void Button31msClick();
  void Button32msClick();
  int32_t SteelResultFloor() const { return steelResultFloor_; }
  QGroupBox* SteelResult() const { return steelResult_; }  // pnResultShowms
  // The coverings' keys and tools: the lengths (sgrLengthSetms), the
  // covering grid's Enter and Shift+Delete, 90回転, 必要面適用/不要面適用
  // and 選択Keep.
  void LengthsKey(const QKeyEvent& key);
  bool CoveringsKey(const QKeyEvent& key);
  void FillCoveringGrid();
  int32_t CoveringFloor() const;
  void Button29msClick();
  void ApplyCoveringFaces(bool unneeded);
  void CheckBox13msClick(bool checked);
  void RepaintSteelViews();
  // The object view (PaintBox11ms) painted; a covering grid row's
  // quantity; Enter in 壁部屋名 (Edit11ms).
  void PaintObjectView(QPainter& p);
  void ShowCoveringQuantity(int row);
  void Edit11msEnter();
  // The steel panel's values handed to the engine before a steel call; the
  // plan's mouse-up in the steel modes; the result list shown.
  void SyncSteelPanel();
  // A click on a section part while the wall coverings are the target:
  // the part becomes the wall to cover (before the slit click runs).
  void TakeSteelWall();
  void SteelPlanRelease();
  void ShowSteelResultGrid();
  int32_t CoveringsTag() const { return coveringsTag_; }

  // The finishing tools (PlanEditorFinishingTools.cpp): 断熱, 初期化, 接着,
  // タイプ and 建具+, on the finishing engine.
  FinishingContext& FinishingTools() { return *finiTools_; }
  FinishingExteriorPanel* Exterior() const { return exterior_; }
  FinishingErasePanel* Erase() const { return erase_; }
  FinishingGluePanel* Glue() const { return glue_; }
  FinishingTypesPanel* Types() const { return types_; }
  FinishingFittingsPanel* Fittings() const { return fittings_; }
  ConditionBar* Conditions() const { return conditions_; }

  // The boxes beside the tool buttons (PlanEditorHandlers.cpp).
  void RadioGroup1Click(int index);   // 断面設定: 0 階毎入力, 1 全階入力
  void RadioGroup4Click(int index);   // 壁・スリット配筋パタン
  int32_t SlitPattern() const;
  void ComboBox2Change(int item);     // the section step: 100mm, 10mm, 1mm
  void CheckBox10Click(bool checked); // 開口作成 W*H; in 部屋 the naming panel's box
  void CheckBox11Click(bool checked); // 結果: the finishing results shown or left
  void CheckBox1Click();              // 名称, マスタ登録: the pick under the pointer let go
  void ListBox1Click(int row);        // a fitting picked

  // The member and secondary-wall panel and its measuring ruler
  // (PlanEditorPlacement.cpp).
  MemberInputPanel* MemberPanel() const { return memberPanel_; }
  MeasureRulerPopup* Ruler() const { return ruler_; }
  // The member panel modes (1001, 1002, 1005) on the plan box (pixels), on
  // the plan's pointer: true when the event was theirs.
  bool PlacementPress(uint8_t bits, int32_t x, int32_t y);
  bool PlacementMove(int32_t x, int32_t y);
  bool PlacementRelease(int32_t x, int32_t y);
  // The pointer on the plan and section boxes (PlanEditorMouse.cpp). A work
  // mode's own tool takes the plan box's events through SetModeMouse.
  PlanEditorPointer& Pointer() { return pointer_; }
  SectionViewState& SectionView() { return sectionView_; }
  void SetModeMouse(int32_t mode, PlanModeMouse handlers) { modeMouse_[mode] = std::move(handlers); }
  // The section panel below the plan: opened (250 pixels, half the plan for
  // an all-floor slit section), its box reset, closed; the plan refitted.
  void RelayoutSectionPanel();
  void ResetSectionView();
  void RefitPlanView();
  void HidePanel4();
  // The calculation sheet panel (Panel59) opened to 300 pixels; the plan
  // refitted.
  void ShowCalcSheetPanel();
  // A cyan mark on the plan d metres from the start of the current wall.
  void MarkWallPositionOnPlan(float d);
  // The secondary-wall placing (PlanEditorSecondWall.cpp): its state, the
  // plan box's pointer in work mode 1005 with 配置, and the label beside it.
  Wall2State& SecondWall() { return wall2_; }
  void Wall2Move(int32_t x, int32_t y, bool shift);
  void Wall2Release(Wall2Button b, int32_t x, int32_t y, bool shift);
  QLabel* Wall2Label() const { return wall2Label_; }

  // The finishing panels and the engine they call (PlanEditorFinishing.cpp).
  FiniHost& Finishing() { return fini_; }
  // The engine handed to the window reads the steel coverings of every
  // floor at once.
  void SetFinishingEngine(std::unique_ptr<FinishingEngine> e) {
    fini_.Engine = std::move(e);
    // The rooms read with a floor's finishing files get their beams'
    // clearance from the engine.
    m_.CheckRoomBeamClearance = [this](PlanModel&, int32_t room) {
      FiniContext c = fini_.Context();
      fini_.E().CheckRoomBeamClearance(c, room);
    };
    fini_.E().LoadSteelEstimates(m_);
    // The window read the floor's files before it had the engine: the
    // engine's own files of the floor shown are read now.
    LoadFiniFloorFiles();
  }
  // The painter of the finishing mode's room drawings on the plan.
  void SetFinishingPainter(std::unique_ptr<FiniPlanPainter> p) { finiPainter_ = std::move(p); }
  FinishingNamingPanel* FiniNaming() const { return finiNaming_; }
  FinishingResultsPanel* FiniResults() const { return finiResults_; }
  FinishingListsPanel* FiniLists() const { return finiLists_; }
  FinishingRunPanel* FiniRun() const { return finiRun_; }
  // The bulk-room panel of the result check (PlanEditorRoomCheck.cpp):
  // Panel110 at the side, Panel75fini in it with 名称 (CheckBox1), whose
  // tick shows the room names on the plan and the room section below it.
  QCheckBox* NamesCheck() const { return names_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  // Escape at window level: the exterior face lines in finishing sub-mode 4,
  // the room outline input in the room mode.
  void DialogEscape();

 private:
  void Open();
  void FillFloorBox();
  void FillSlitTypes(int32_t previous);  // ComboBox3 from the registered slit types
  void ApplyModeLayout();
  void Apply(const ModeLayout& layout);
  void ToggleToolButtons();
  void EnterMode(int32_t mode);
  void ResetAfterFloorChange();
  void RepaintViews();
  void ConnectMemberData();
  void ShowSpanPoint();
  void PaintShownThickening(QPainter& p);
  void PaintBeamLevels(QPainter& p);
  void ShowDataGrid();
  void ResetAfterDataReset();
  void EndSpecChange();
  void BuildPopup();
  QWidget* BuildSteelPanel();
  void BuildSteelCoverings(QWidget* panel, QVBoxLayout* box);
  void ClearCoveringGrid();
  void FillCoveringMaterials();
  void FillResultFloors();
  void BuildFinishingTools(QHBoxLayout* body, QVBoxLayout* planColumn);
  void HideFinishingPanels();
  void LeaveFinishingMode();
  void ReloadPlanFiles(int32_t first, int32_t last);
  void SaveFinishingFiles();
  // The finishing engine's files of the current floor written and read.
  void SaveFiniFloorFiles();
  void LoadFiniFloorFiles();
  void ApplySteelLayout();
  void ConnectSteelViews();
  void ConnectHandlers();
  void BuildRoomCheckPanel(QHBoxLayout* body);
  void ShowBulkRoomPanel(bool shown);      // Panel110: width 180 or collapsed
  void SetPanel75Height(int32_t height);   // Panel75fini: 444, 1 or 0 (collapsed)
  // Panel75fini opened, the room boxes in their result colour, 名称 ticked.
  void ReadyBulkRoomCheck();
  void ConnectRoomCheck();
  // The section box in work mode 20: the room section while 名称 is ticked.
  bool RoomSectionInputNow(RoomSectionInput& in) const;
  void BuildMemberPanel();  // PlanEditorPlacement.cpp
  void ConnectPlacement();
  void ConnectSecondWall();  // PlanEditorSecondWall.cpp
  bool Wall2Placing() const;
  // The secondary-wall work ends (処理終了, a floor change): the members'
  // index tags come off and the glue lists are emptied.
  void LeaveSecondWallWork();
  void Wall2Done();
  void PaintSecondWall(QPainter& p);
  // 削除 and 接着 of the secondary-wall work (PlanEditorSecondWall.cpp).
  void ConnectWallDeletion();
  void DeleteMarkedWalls();
  void ReplaceMarkedWalls();
  void RecreateRooms();
  void PaintGlueEntries(QPainter& p);
  // PlanEditorMouse.cpp
  void ConnectMouse();
  PlanModeMouse* ModeMouse();
  void OnPlanPress(QMouseEvent* e);
  void OnPlanMove(QMouseEvent* e);
  void OnPlanRelease(QMouseEvent* e);
  void RunPlanHover(int32_t test, int32_t x, int32_t y);
  void ActOnPlanClick(const PlanClick& c);
  // The section along the line, of floors first..last; a member picked on
  // the plan gives the section's marked parts its length (members named
  // with "=").
  void BuildPickedSection(int32_t line, int32_t first, int32_t last, int32_t member = kPlanNone);
  void PaintPlanPointer(QPainter& p);
  // The plan paint's overlays of the openings and slit modes: the labels
  // of the floor's openings and slits.
  void PaintPlanOverlay(QPainter& p, PlanOverlay overlay, int32_t arg);
  // A room overlay of the finishing mode, with what the panels hold for it
  // (PlanEditorRoomPaint.cpp).
  void PaintRoomOverlay(QPainter& p, PlanOverlay overlay, int32_t arg);
  void ShowWallSwatches(const std::vector<std::pair<int32_t, QRgb>>& swatches);
  // The tool buttons of the bulk (0) and individual (1) room kinds.
  void SetFiniModeButtons(int item);
  // ComboBox12: "W" and the schedule's secondary-wall types.
  void FillWallTypeCombo();
  void OnSectionPress(QMouseEvent* e);
  void OnSectionMove(QMouseEvent* e);
  void OnSectionRelease(QMouseEvent* e);
  void SnapSectionPointer(int32_t x, int32_t y);
  void DrawFittingPreview(int32_t x, int32_t y);
  void DrawFreeOpeningPreview(int32_t x, int32_t y);
  void HoverSectionFitting(int32_t x, int32_t y);
  void PlaceFittingClick(uint8_t bits);
  void PlaceFreeOpening();
  std::string ChosenSlitType() const;
  void PaintSectionPointer(QPainter& p);
  QSplitter* SectionSplitter() const;
  void StartThickening(int32_t index);
  void PaintDetailView(QPainter& p, int w, int h);
  std::vector<GeoPoint> DetailOutline() const;
  void DetailMouseMove(int32_t x, int32_t y);
  void DetailMouseUp();
  void BuildFinishingPanels(QHBoxLayout* body);
  // The finishing mode's pointer on the plan (work mode 20) to the engine,
  // and its overlay painted there.
  void ConnectFinishingPointer();
  void FinishingRelease(QMouseEvent* e);
  // 全部屋の入力状況 of the secondary-wall panel (PlanEditorFaceTrace.cpp):
  // while ticked a click on the plan traces the room along member faces,
  // the panel's list shows the floor's rooms and the section box the chosen
  // room's faces unfolded.
  void ConnectFaceTrace();
  bool FaceTraceActive() const;
  void RoomsViewClick(bool on);
  void FaceTraceRelease(GeoPoint at);
  void ShowRoomElevation(int32_t room);
  void PaintFinishingOverlay(QPainter& p, FiniOverlay overlay, int32_t arg);
  void EnterFinishing();
  // 式 and the calculation and print strips of the top bar, shown in 部屋.
  std::vector<QWidget*> FinishingStrips() const;
  // The result view closed before the floor is left: the shown room's
  // grids are written first.
  void LeaveFinishingResults();

  PlanModel m_;
  ModeTags tags_;
  FinishResults results_;
  FiniHost fini_{m_, results_};
  std::unique_ptr<FiniPlanPainter> finiPainter_ = std::make_unique<FiniPlanPainter>();
  std::filesystem::path work_, share_;
  std::vector<std::string> floorNames_;
  MashiconRec thickeningWork_{};
  QTableWidget* areaGrid_ = nullptr;  // StringGrid1fini
  SectionViewState sectionView_;  // the vertical section shown below the plan
  int32_t dataTag_ = 0;  // Panel56.Tag
  bool saved_ = false;
  QDialog* rulesForm_ = nullptr;
  GirderMashiState mashi_;
  PlanSection mashiSection_;
  bool specChange_ = false;
  int32_t specChangeIndex_ = kPlanNone;
  QComboBox* floorCopy_ = nullptr;  // ComboBox5
  PlanEditorPointer pointer_;
  std::map<int32_t, PlanModeMouse> modeMouse_;
  bool noFittingShown_ = false;
  DetailView detail_;  // the detail box's member, axis and origin

  QComboBox* floors_ = nullptr;  // ComboBox1
  QPushButton* button11_ = nullptr;
  PlanViewFrame* view_ = nullptr;
  SectionZoomPanel* section_ = nullptr;
  PlanModePanel* modePanel_ = nullptr;  // Panel17
  PlanDataGridPanel* dataPanel_ = nullptr;  // Panel56
  QMenu* popup_ = nullptr;                  // PopupMenu1
  QAction *cut_ = nullptr, *byName_ = nullptr, *byHeight_ = nullptr, *sameLine_ = nullptr;
  QWidget* steelPanel_ = nullptr;           // Panel59ms
  QComboBox* steelTarget_ = nullptr;        // ComboBox6ms
  QCheckBox *masterShown_ = nullptr, *masterEnlarged_ = nullptr;  // CheckBox7ms, CheckBox8ms
  QCheckBox* memberFrames_ = nullptr;  // CheckBox6ms "部材枠表示"
  QCheckBox* memberNames_ = nullptr;   // CheckBox12ms "名称表示"
  bool namesShownBeforeSteel_ = true;
  MaterialMasterPanel* master_ = nullptr;   // pnMasterms
  QWidget* planSplit_ = nullptr;            // the plan and section boxes
  MemberInputPanel* memberPanel_ = nullptr;  // Panel17ms
  MeasureRulerPopup* ruler_ = nullptr;       // Panel95 and PaintBox13
  RoomPanel* rooms_ = nullptr;  // Panel107 with the individual-room controls
  // The steel mode's coverings and totals.
  QComboBox* steelMaterial_ = nullptr;      // ComboBox7ms
  QLabel* steelMaterialLabel_ = nullptr;    // Label38ms
  QLineEdit* wallRoom_ = nullptr;           // Edit11ms
  QTableWidget* coverings_ = nullptr;       // StringGrid1ms
  std::vector<int32_t> coveringRows_;       // the covering of each grid row
  QGroupBox* steelResult_ = nullptr;        // pnResultShowms
  QComboBox* resultFloors_ = nullptr;       // cbResultFLms
  QPushButton* showTotals_ = nullptr;       // Button31ms
  int32_t steelResultFloor_ = 0;
  QTableWidget* lengths_ = nullptr;         // sgrLengthSetms
  SteelBox* objectView_ = nullptr;          // PaintBox11ms
  SteelBox* sideSketch_ = nullptr;          // PaintBox12ms
  bool sidesFresh_ = true;                  // the sketch's sides to be laid out afresh
  QLabel* steelSize_ = nullptr;             // Label29ms
  QLineEdit* thickness_ = nullptr;          // Edit10ms
  // The wall picked for the wall coverings: its part's family, anchor,
  // run offset and box.
  bool steelWallPicked_ = false;
  std::array<int32_t, 3> steelWallPart_{};
  std::array<float, 4> steelWallBox_{};
  QTableWidget* resultGrid_ = nullptr;      // sgrResultShowms
  int32_t coveringsTag_ = 0;                // StringGrid1ms.Tag
  // The finishing tools 断熱, 初期化, 接着, タイプ and 建具+.
  std::unique_ptr<FinishingContext> finiTools_;
  ConditionBar* conditions_ = nullptr;
  FinishingExteriorPanel* exterior_ = nullptr;
  FinishingErasePanel* erase_ = nullptr;
  FinishingGluePanel* glue_ = nullptr;
  FinishingTypesPanel* types_ = nullptr;
  FinishingFittingsPanel* fittings_ = nullptr;
  SpanBar* spanBar_ = nullptr;  // Panel30
  int32_t shownThickening_ = -1;
  Wall2State wall2_;
  // The rooms a secondary-wall deletion drops, named on the plan while it
  // is asked.
  std::vector<int32_t> deletionRooms_;
  int32_t roomsViewMode_ = 0, roomsViewSubMode_ = 0;  // the work mode the rooms view left
  int32_t wall2TaggedFloor_ = 0;  // the floor whose members carry index tags (0 none)
  QLabel* wall2Label_ = nullptr;
  QHBoxLayout* finiRow_ = nullptr;  // the finishing strips and tool buttons under the tool bar
  FinishingNamingPanel* finiNaming_ = nullptr;    // Panel73fini
  FinishingResultsPanel* finiResults_ = nullptr;  // Panel76fini
  FinishingListsPanel* finiLists_ = nullptr;      // sgrUnit, sgrKouji
  FinishingRunPanel* finiRun_ = nullptr;          // Panel92, panel90fini and the check in Panel155
  QWidget* panel110_ = nullptr;                   // Panel110, the bulk-room panel
  QWidget* panel75_ = nullptr;                    // Panel75fini
  QCheckBox* names_ = nullptr;                    // CheckBox1 "名称"
};

}  // namespace vorb
