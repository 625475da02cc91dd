// 対外面部材指定 (pnFrmCond), opened by 断熱: the outer perimeter of the
// floor traced into zones (外周線設定), then the faces of the chosen zones
// computed and edited (面計算・編集), with the conditions of the face
// calculation; the results in 外面結果・材料入力欄 (Panel155) below the plan.
#pragma once

#include <QWidget>

#include "plan/forms/FinishingHost.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace vorb {

class RadioGroup;

class FinishingExteriorPanel : public QWidget {
 public:
  FinishingExteriorPanel(FinishingContext& c, QWidget* parent);

  // Panel155, placed by the window below the plan.
  QWidget* ResultPanel() const { return result_; }

  void Button27Click();  // 断熱
  void RadioGroup6Click(int item);
  void RadioGroup30Click(int item);
  void RadioGroup31Click(int item);
  void Button36Click();   // 再設定 / 自動計算 / 再計算[現結果抹消]
  void BitBtn29Click();   // 外面作成
  void BitBtn20Click();   // 自動作成
  void CheckListBox2ClickCheck(int row);
  void CheckBox51Click(bool checked);
  // 部屋単位での外面部修正: the condition panels Panel150 … Panel154 coloured
  // for the room-by-room correction, or back to their plain colours.
  void CheckBox53Click(bool checked);
  void Edit38Return();
  void RadioGroup27Click(int item);  // 簡易ﾏｽﾀ / 個別数量
  // A right click on a room of the plan in 面計算・編集: with the results
  // open on 個別数量, that room's quantities in StringGrid7.
  void PickRoomQuantities(int32_t room);
  void Panel160Click();              // >>
  // The end of the exterior work: the edited master rows are taken anew
  // from the result grid (name, specification, unit).
  void TakeBackMasterEdit();
  void Edit37Return();               // the exterior work type
  QTableWidget* ResultGrid() const { return resultGrid_; }
  QTableWidget* MasterGrid() const { return masterGrid_; }

  RadioGroup* Step() const { return step_; }
  QPushButton* Compute() const { return button36_; }
  QListWidget* Zones() const { return zones_; }
  QCheckBox* Condition(const char* name) const;
  // The conditions of the face calculation (Panel164) are the window's one
  // set: the room panel's outer-face tool shows them while it works, and
  // 断熱 takes them back.
  QWidget* ConditionsPanel() const { return conditions_; }
  QLineEdit* FoldDepth(int k) const;  // Edit33 … Edit36
  void ReclaimConditions();
  int32_t Computed() const { return computed_; }  // BitBtn20.Tag
  // A click on the traced boundary took its members (sub-mode 44).
  void TraceTaken();
  // The exterior rows that a calculation's insulation rows read (names,
  // specifications and units of the exterior master, read first when 断熱
  // has not read it yet) and the exterior work type.
  void KeepOuterRowTexts();

 private:
  // The checked zones' exterior parts made after the question; false when
  // nothing was made. The conditions read from the panel (a width that is
  // no number: the message, false).
  bool AutoCreateParts();
  bool ReadPartConditions(OuterPartConditions& out);
  void ListOutFacedZones();
  // The steps the pointer reads (RadioGroup6, RadioGroup30, BitBtn20.Tag)
  // given to the engine's side; StepsShared does it when a handler ends.
  void ShareTraceSteps();
  struct StepsShared {
    explicit StepsShared(FinishingExteriorPanel& p) : P(p) {}
    ~StepsShared() { P.ShareTraceSteps(); }
    FinishingExteriorPanel& P;
  };
  void ShowRoomOuterResult();
  // Label70 and StringGrid7's column 1: the room's name and its quantities.
  void ShowRoomQuantities(int32_t room);
  // The exterior master read, once, with the rows the exterior work edits.
  void ReadOuterMaster();
  void ShowFaceViews(bool shown);
  void ClearRoomExteriorWords();
  void ToTraceStep();
  // Edit38's project default into every fold-back depth Edit33 … Edit36.
  void CopyFoldDefault();

  FinishingContext& c_;
  int32_t computed_ = 0;
  RadioGroup* step_;         // RadioGroup6
  RadioGroup* trace_;        // RadioGroup30
  RadioGroup* adjust_;       // RadioGroup31
  QPushButton* create_;      // BitBtn29
  QPushButton* button36_;
  QPushButton* auto_;        // BitBtn20
  QListWidget* zones_;       // CheckListBox2
  QListWidget* guide_;       // ListBox9
  RadioGroup* slab_;         // RadioGroup26
  RadioGroup* faces_;        // RadioGroup29
  QCheckBox* showResult_;    // CheckBox51
  QCheckBox* byRoom_;        // CheckBox53
  QLineEdit* foldDefault_;   // Edit38
  QLineEdit* folds_[4];      // Edit33 … Edit36
  QWidget* conditions_;      // Panel164
  class QVBoxLayout* box_;
  QWidget* result_;          // Panel155
  QTableWidget* resultGrid_; // StringGrid6
  QTableWidget* masterGrid_; // StringGrid7
  RadioGroup* masterKind_;   // RadioGroup27
  QLineEdit* workType_;      // Edit37
  QPushButton* toMaster_;    // Panel160
  QLabel* roomName_;         // Label70
  int32_t shownRoom_ = -1;   // the room whose quantities StringGrid7 shows
};

}  // namespace vorb
