// The member and secondary-wall input panel Panel17ms (２次壁): the
// operation (配置, 新規, 削除, 置換, 接着), the target kind 対象部材, the
// member list ListBox1ms with its box ComboBox5ms, the input choice, the
// movement unit, 計測/割付, the typed boxes 均等割数, A>, L>, X>, Y> with
// the direction F/X/Y, its check boxes and buttons, and the measuring
// ruler it opens on the plan. The panel owns the MemberPanelInput the
// placement clicks read; typed values are shown bold and underlined.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "plan/view/PlanModeLayout.h"
#include "plan/model/PlanModel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vorb {

class RadioGroup;

// What the panel's buttons and choices ask of the window and of the tools
// that later work fills (a hook left empty does nothing).
struct MemberPanelHooks {
  std::function<void()> TargetChanged;     // re-lay the panel for the target (SetMemberPanelCaptions)
  std::function<void()> Finish;            // 処理終了
  std::function<void()> Repaint;           // the plan is to be repainted
  std::function<void()> ResetWall2Input;   // the secondary-wall input emptied
  std::function<void()> UndoLastWall2;     // <Back
  std::function<void()> ConfirmWalls;      // TP(確定): the placed walls can no longer be undone
  std::function<void(int)> Execute;        // 削除実行, 置換実行, 接着実行 (operation item)
  std::function<void()> StartGlue;         // 接着: the plan snapshot taken
  std::function<void()> RestoreGlue;       // 接着前に戻す
  std::function<void()> GlueBoxClick;      // 接着必要壁 clicked while 接着 is chosen
  std::function<void()> LockResults;           // 設定結果のLock: the plan's zoom fitted again
  std::function<void(bool)> ShowCalcSheet;     // 計算調書を表示する: shown (true) or closed
  std::function<void(bool)> RoomsView;         // 全部屋の入力状況 ticked (true) or unticked
  std::function<void(int)> RoomChosen;         // a room clicked in the list while the rooms are shown
};

class MemberInputPanel : public QWidget {
 public:
  MemberInputPanel(PlanModel& model, ModeTags& tags, int32_t& subMode, bool& hoverHit, QWidget* parent = nullptr);

  MemberPanelInput& Data() { return data_; }
  MemberPanelHooks Hooks;

  // ListBox1ms and ComboBox5ms refilled with the floor's member types of
  // the target (FillMemberTypeList).
  void FillMemberList();
  // The first wall type of the lists whose text before its "[" is the
  // wall's name chosen in both (items without "[" never are).
  void SelectWallType(const std::string& wallName);
  // The secondary-wall work entered: the target of the window's tags, the
  // list refilled, the input emptied.
  void Enter();
  // 接着必要壁 with no wall waiting: Panel188 in the tooltip colour, the box
  // unticked in silver.
  void ResetGlueBox();
  // The walls waiting to be glued: none as ResetGlueBox, otherwise Panel188
  // yellow and "接着必要壁[n]" in black.
  void ShowGlueCount(size_t count);
  QCheckBox* GlueBox() const { return glueBox_; }
  // 全部屋の入力状況: while ticked ListBox1ms and ComboBox5ms list the
  // floor's rooms (ShowRooms), a click in the list chooses a room.
  QCheckBox* RoomsBox() const { return roomsBox_; }
  bool RoomsShown() const;
  void ShowRooms(const std::vector<std::string>& names, int current);
  // ProgressBar8 in place of 削除実行 while the floor's rooms are traced
  // again: `done` of `count` rooms; 削除実行 back once all are done.
  void ShowRecreateProgress(int32_t done, int32_t count);
  // The boxes shown from Data(): texts, typed marks, direction, choices.
  void ShowData();
  // Undoes the fixed sizes the window's mode layouts put on the panel's
  // controls (a height of 1 or less collapses a control).
  void Relayout();

  // The handlers.
  void TargetChange(int item);       // ComboBox8ms
  void ListClick(int row);           // ListBox1ms
  void BoxEnter(int box);            // Enter in Edit5ms … Edit9ms
  void OperationClick(int item);     // RadioGroup5ms
  void MeasureClick(int item);       // RadioGroup3ms
  void Stop();                       // BitBtn4ms
  void Back();                       // BitBtn3ms
  // The input panel beside the pointer toggled to `tag` by the right
  // button: the focus moves as InputPanelFocus says.
  void FocusForInputPanel(int32_t tag, int32_t workMode, int32_t subMode);
  QWidget* InputBoxes() const { return inputBoxes_; }  // Panel73ms

  QComboBox* Target() const { return target_; }
  QListWidget* List() const { return list_; }
  QLineEdit* Box(int box) const;  // 5 … 9
  RadioGroup* FaceChoice() const { return faceMode_; }
  RadioGroup* Direction() const { return direction_; }
  QComboBox* MoveUnit() const { return moveUnit_; }

 private:
  void Read();
  void Mark(int box, bool typed);
  void TakeFocus(MemberPanelInput::Focus f);

  PlanModel& m_;
  ModeTags& tags_;
  int32_t& subMode_;
  bool& hoverHit_;
  MemberPanelInput data_;
  QComboBox* target_;
  QListWidget* list_;
  QComboBox* listBox_;
  RadioGroup* operation_;
  RadioGroup* faceMode_;
  RadioGroup* measure_;
  RadioGroup* direction_;
  QComboBox* moveUnit_;
  QWidget* inputBoxes_;
  QLineEdit* edits_[5];
  QLabel* labels_[5];
  QLabel* countUnit_;
  QCheckBox* check2_;
  QCheckBox* check9_;
  QCheckBox* check23_;
  QPushButton* execute_;
  QProgressBar* progress8_;
  QPushButton* stop_;
  QPushButton* back_;
  QLineEdit* edit17_;
  QWidget* glueBack_;
  QCheckBox* glueBox_;
  QCheckBox* roomsBox_;
};

}  // namespace vorb
