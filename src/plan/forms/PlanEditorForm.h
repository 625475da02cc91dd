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
#include <string>
#include <vector>

#include "plan/PlanSectionGeometry.h"
#include "plan/PlanModeLayout.h"
#include "plan/PlanFinishResults.h"
#include "plan/PlanModel.h"
#include "plan/forms/PlanEditorMouse.h"

class QComboBox;
class QPainter;
class QPushButton;
class QSplitter;

namespace vorb {

class MeasureRulerPopup;
class MemberInputPanel;
class PlanDataGridPanel;
class PlanModePanel;
class PlanViewFrame;
class RoomPanel;
class SectionZoomPanel;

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

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void Open();
  void FillFloorBox();
  void ApplyModeLayout();
  void Apply(const ModeLayout& layout);
  void ToggleToolButtons();
  void EnterMode(int32_t mode);
  void ResetAfterFloorChange();
  void RepaintViews();
  void BuildMemberPanel();  // PlanEditorPlacement.cpp
  void ConnectPlacement();
  // PlanEditorMouse.cpp
  void ConnectMouse();
  PlanModeMouse* ModeMouse();
  void OnPlanPress(QMouseEvent* e);
  void OnPlanMove(QMouseEvent* e);
  void OnPlanRelease(QMouseEvent* e);
  void RunPlanHover(int32_t test, int32_t x, int32_t y);
  void ActOnPlanClick(const PlanClick& c);
  void BuildPickedSection(int32_t line, int32_t first, int32_t last);
  void PaintPlanPointer(QPainter& p);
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

  PlanModel m_;
  ModeTags tags_;
  FinishResults results_;
  std::filesystem::path work_, share_;
  std::vector<std::string> floorNames_;
  MashiconRec thickeningWork_{};
  SectionViewState sectionView_;  // the vertical section shown below the plan
  int32_t dataTag_ = 0;  // Panel56.Tag
  bool saved_ = false;
  QDialog* rulesForm_ = nullptr;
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
  MemberInputPanel* memberPanel_ = nullptr;  // Panel17ms
  MeasureRulerPopup* ruler_ = nullptr;       // Panel95 and PaintBox13
  RoomPanel* rooms_ = nullptr;  // Panel107 with the individual-room controls
};

}  // namespace vorb
