// The individual-room controls of 意匠部材: the kind choice RadioGroup24
// ("一括"/"個別") of the top bar, the room list bar Panel129 above the plan
// (Label65, Button37 "新個別部屋作成（ここからStart)", the page buttons and
// ComboBox11, Label68 with the hovered room's name), the room list box
// PaintBox14 laid over the plan, and the room panel Panel107 on the right
// (name, levels, 登録, the approximate frame, the direction and mouse step of
// the outline input, the outline offsets grid StringGrid1 with its editor
// Edit32, and the registered rooms ListBox12).
//
// The panel keeps the room mode's state (RoomModeState): it reads its
// controls into it before an engine call and shows it again after.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "plan/model/PlanFinishResults.h"
#include "plan/rooms/PlanRoomFaces.h"
#include "plan/rooms/PlanRoomGroupsFinish.h"
#include "plan/forms/RoomMeasure.h"
#include "plan/rooms/PlanRoomMeasure.h"
#include "plan/rooms/PlanRooms.h"

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QVBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMouseEvent;
class QPainter;
class QPushButton;
class QSplitter;
class QTableWidget;
class QVBoxLayout;

namespace vorb {

class PlanViewFrame;
class RoomListBox;

class RoomPanel : public QWidget {
 public:
  RoomPanel(PlanModel& m, const FinishResults& results, PlanViewFrame& view, QWidget* parent);

  QWidget* KindBox() const { return kindBox_; }  // RadioGroup24
  QWidget* ListBar() const { return listBar_; }  // Panel129
  RoomModeState& State() { return st_; }

  // True while the plan box shows the room mode.
  bool Shows() const;
  // The plan box's painting and mouse in the room mode.
  void PaintPlan(QPainter& p, int w, int h);
  void PlanMousePress(QMouseEvent* e);
  void PlanMouseMove(QMouseEvent* e);
  void PlanMouseRelease(QMouseEvent* e);
  // Leaves the room mode (floor change, 一括).
  void LeaveRoomMode();

  // The handlers.
  void RadioGroup24Click(int item);
  void Button30Click();   // 個別部屋一覧メニュー
  // The room list of the finishing mode (the result view closed on the
  // individual rooms): the list over the plan and Panel107 beside it, the
  // finishing mode kept.
  void ShowFinishingList();
  // Panel107 and the room list over the plan give way to the result view.
  void CollapseForResults();
  void RadioGroup17Click(int item);  // the item kind
  void RadioGroup23Click(int item);  // 入力 / 結果
  void CheckBox41Click();            // 指定部屋結果のみ
  void Button37Click();   // 新個別部屋作成
  void BitBtn14Click();   // 登録
  void BitBtn27Click();   // 再作成
  void ComboBox10Change(int item);
  void ListBox12Click(int row);
  void Edit32Enter();
  void EscapeKey();
  void ListMouseMove(int x, int y);
  void ListMouseUp(Qt::MouseButton button);
  // The item tools of 【柱】 and 【梁】 (RoomColumns.cpp): new member sizes,
  // the item list's click and the deletion of columns.
  void CheckBox36Click();   // 新サイズの柱を作成する and the like
  void RadioGroup16Click(); // RadioGroup16 and RadioGroup19
  void Edit29Enter();       // a new size typed
  void CheckBox38Click();   // 設定済柱の削除
  void BitBtn18Click();     // 削除実行 (BitBtn18 and BitBtn15)
  void ListBox13MouseUp();
  void RadioGroup21Click(int item);  // 掃出 / 腰有

  // Shape edits of the outline (RoomShape.cpp).
  void RadioGroup18Click(int item);
  void BitBtn21Click();  // 拡大 / 指定線に揃える
  void BitBtn22Click();  // 戻す

  std::function<void()> Repaint;  // the plan box's repaint
  // The window's part of the results: the finishes schedule checked for a
  // room (true: clear, the groups can be made at once), the room's finish
  // groups made and shown, the stored results of a room shown at the side
  // and put away, a part group of the result grids chosen (F1床 … F5雑),
  // and the finishing mode ended (Button30 reading 処理終了). Rooms are
  // given by their place in the floor's rooms.
  std::function<bool(int32_t room)> CheckSchedule;
  std::function<void(int32_t room)> FinishGroupsFor;
  std::function<void(int32_t room)> ShowResultPanel;
  std::function<void()> HideResultPanel;
  std::function<void(int item)> ChooseResultGroup;
  std::function<void()> LeaveFinishing;
  // The room list shown in the finishing mode (the naming panel gives way).
  std::function<void()> OnFinishingList;
  // RadioGroup24 clicked: the window's tool buttons follow the room kind.
  std::function<void(int item)> OnKindClick;

  // PaintBox14 lent to the finishing result view: set above the plan in
  // place (the splitter of the plan and section boxes, whose handle under
  // it is Splitter7) at a third of the plan's height; nullptr gives it back
  // to the room list. bulk: the box shows the bulk rooms' overview, so the
  // list bar keeps only Label68.
  void LendListBox(QSplitter* place, bool bulk);
  bool ListBoxLent() const { return lent_; }
  QWidget* ListBox() const;
  QLabel* HoverLabel() const { return label68_; }
  // While the box is lent: its painting and pointer, each true when it
  // took the event (otherwise the room list's own handling runs).
  std::function<bool(QPainter&, int, int)> LentPaint;
  std::function<bool(int, int)> LentMove;
  std::function<bool(int, int, Qt::MouseButton)> LentUp;

  // 【外面】 (RoomFaces.cpp): the outer-face panel, BitBtn19 "自動作成" and
  // the edit click.
  void BitBtn19Click();
  void RadioGroup25Click(int item);
  void RadioGroup22Click();  // 構造主体 / 意匠主体
  OuterFaceChoices& FaceChoices() { return faceChoices_; }
  // The face conditions the outer-face tool reads are the 断熱 panel's
  // (Panel164 with 壁面, 柱面, 梁面, the fold-back parts 壁, 梁, 天井, 床 and
  // their depths); the tool shows that panel while it is open.
  void UseFaceConditions(QWidget* panel, const std::array<QCheckBox*, 3>& faces,
                         const std::array<QCheckBox*, 4>& folds, const std::array<QLineEdit*, 4>& depths);
  // The measuring panel (RoomMeasure.h): opened by a right click during
  // the outline input.
  void OpenMeasurePanel(int x, int y);
  const RoomMeasure& Measure() const { return measure_->Measure(); }
  // The finish groups of a calculated room (RoomFinishGroups.cpp): runs
  // the room's calculation and turns RadioGroup17 into F1床 … F5雑.
  void ShowFinishGroups(int32_t room, const RoomFinishParts& parts);
  const RoomResultView& ResultView() const { return resultView_; }
  // The display ticks of the room strip Panel132: 長さ, 面積, 外面, 建具.
  std::array<QCheckBox*, 4> DisplayBoxes() const { return {lengths_, areas_, outerFaces_, fittings_}; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Pull();
  void Push();
  void ShowEditorLayout(bool editing);
  void PlaceOffsetEditor();
  void PositionOffsetEditor();
  void PlaceListBox();
  void FillPages();
  void RefreshPlan();
  // The stored results of individual room k (its number in the list)
  // beside the list, and put away again.
  void ShowRoomResult(int32_t k);
  void CloseRoomResult();
  // The list bar above the plan beside result grids: without the count
  // caption and the new-room button, the name as wide as it needs.
  void NarrowListBar(bool narrow);
  // RadioGroup17 back to the six items of the input step.
  void ShowInputItems();
  // RadioGroup17's items as the result view holds them.
  void ShowGroupItems();
  void BuildShapeControls(QVBoxLayout* col);
  void ShowShapeControls();
  void BuildColumnTools(QVBoxLayout* col);
  // The item tools shown for the item kind chosen.
  void ShowItemTools();
  // Panel143 of the opening and beam tools (RoomBeams.cpp).
  QWidget* BuildPanel143();
  void ShowPanel143();
  void PullTools();
  void PushTools();

  PlanModel& m_;
  const FinishResults& results_;
  PlanViewFrame& view_;
  RoomModeState st_;

  QWidget* kindBox_ = nullptr;
  QButtonGroup* kind_ = nullptr;  // RadioGroup24
  QWidget* listBar_ = nullptr;    // Panel129
  QLabel* label65_ = nullptr;
  QLabel* label68_ = nullptr;
  QComboBox* pages_ = nullptr;    // ComboBox11
  RoomListBox* listBox_ = nullptr;  // PaintBox14
  bool lent_ = false;
  int lentHeight_ = 0;
  QLabel* label3_ = nullptr;      // the dimension label over the plan box
  QCheckBox* check41_ = nullptr;  // 指定部屋結果のみ
  bool resultShown_ = false;      // a room's results beside the list
  QPushButton* button30_ = nullptr;
  QPushButton* bitBtn14_ = nullptr;
  QButtonGroup* step23_ = nullptr;  // RadioGroup23
  // What the finishing mode's list put away in Panel107.
  std::vector<QWidget*> listHidden_;

  QButtonGroup* items_ = nullptr;  // RadioGroup17
  QButtonGroup* basis_ = nullptr;  // RadioGroup22
  QListWidget* list13_ = nullptr;  // ListBox13, the item list
  QLineEdit* edit24_ = nullptr;
  QComboBox* combo10_ = nullptr;
  QLineEdit* edit27_ = nullptr;
  QLineEdit* edit26_ = nullptr;
  QLineEdit* edit31_ = nullptr;
  QLineEdit* edit25_ = nullptr;
  QButtonGroup* direction_ = nullptr;  // RadioGroup20
  QComboBox* step_ = nullptr;          // ComboBox9
  QCheckBox* lengths_ = nullptr;       // CheckBox27
  QLabel* orgX_ = nullptr;             // Panel167
  QTableWidget* grid_ = nullptr;       // StringGrid1
  QLineEdit* edit32_ = nullptr;
  QListWidget* rooms_ = nullptr;       // ListBox12
  bool pushing_ = false;
  QWidget* shapeBox_ = nullptr;        // RadioGroup18's box
  QButtonGroup* shapeOps_ = nullptr;   // RadioGroup18
  QWidget* panel138_ = nullptr;        // Edit28, BitBtn21, BitBtn22
  QLineEdit* edit28_ = nullptr;
  QPushButton* bitBtn21_ = nullptr;
  // Item tools: Panel136 (CheckBox36, BitBtn18), Panel137 (RadioGroup16,
  // RadioGroup19, Label67, Edit29), Panel146 (BitBtn15, CheckBox38).
  QCheckBox* check36_ = nullptr;
  QPushButton* bitBtn18_ = nullptr;
  QWidget* panel137_ = nullptr;
  QWidget* radio16Box_ = nullptr;
  QWidget* radio19Box_ = nullptr;
  QButtonGroup* radio16_ = nullptr;
  QButtonGroup* radio19_ = nullptr;
  QLabel* label67_ = nullptr;
  QLineEdit* edit29_ = nullptr;
  QWidget* panel146_ = nullptr;
  QCheckBox* check38_ = nullptr;

  void BuildFacesPanel();
  void PullFaces();
  void ShowFacesPanel();
  OuterFaceChoices faceChoices_;
  QWidget* facesPanel_ = nullptr;
  QButtonGroup* faceWork_ = nullptr;  // RadioGroup25
  QPushButton* bitBtn19_ = nullptr;
  QVBoxLayout* facesBox_ = nullptr;
  QWidget* conditions_ = nullptr;            // Panel164, the 断熱 panel's
  std::array<QLineEdit*, 4> foldEdits_{};    // Edit33 … Edit36
  std::array<QCheckBox*, 4> foldChecks_{};   // CheckBox48, 49, 47, 50
  std::array<QCheckBox*, 3> faceChecks_{};   // CheckBox44, 45, 46
  QCheckBox* areas_ = nullptr;               // CheckBox28

  void BuildMeasurePanel();
  std::unique_ptr<RoomMeasurePanel> measure_;

  RoomResultView resultView_;
  std::vector<std::string> listBox6_;  // the formula lines of the last calculation
  QWidget* panel143_ = nullptr;
  QLineEdit* edit30_ = nullptr;
  QButtonGroup* kind21_ = nullptr;  // RadioGroup21
  QCheckBox* check39_ = nullptr;

  // CheckBox29 and CheckBox35 beside 長さ and 面積 (FinishingDisplay.cpp).
  void BuildDisplayBoxes();
  QCheckBox* outerFaces_ = nullptr;  // CheckBox29 "外面"
  QCheckBox* fittings_ = nullptr;    // CheckBox35 "建具"
};

// A group of radio buttons named name_0, name_1 … in columns of the grid.
QButtonGroup* RoomRadioGroup(QWidget* parent, QGridLayout* grid, const char* name,
                             const std::vector<const char*>& items, int columns);

}  // namespace vorb
