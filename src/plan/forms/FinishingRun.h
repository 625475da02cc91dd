// The finishing calculation strips of 意匠部材's top bar: Panel92 (Button26
// "条件", RadioGroup7 修正付/リセット, BitBtn13 "計算", CheckBox11 "結果")
// and panel90fini (Button29 "印刷"); the calculation conditions pnCalCond,
// the print conditions pnPrtCond, and the check before a run in Panel155
// (Label69, StringGrid6) with Panel163 (BitBtn23 "計算実行", RadioGroup28,
// BitBtn24 "照合印刷", BitBtn25 "計算ｷｬﾝｾﾙ").
#pragma once

#include <QWidget>

class QPrinter;
#include <functional>
#include <memory>

#include "plan/FinishingEngine.h"
#include "plan/rooms/PlanFiniConditions.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vorb {

class RadioGroup;

inline constexpr const char* kNoOuterFaces = "外面部が計算されていません。外面を無視し計算を続けますか？";
inline constexpr const char* kClearOuterLines = "指定されている外周ラインを抹消します。\r\nよろしいですか？";
inline constexpr const char* kUnclearParts = "計算は可能です。しかし、下記の小部位が仕上表で不明確です！";
inline constexpr const char* kRunFuzzy =
    "計算は実行できます。しかし、\r\n△マークの部位は対象部屋内で一番近い材料を適用して集計します。\r\n"
    "また×マークの部位は結果数量のみを算出します。計算を続けますか？";
inline constexpr const char* kRunExact =
    "計算は実行できます。しかし、\r\n△あるいは×マークの部位は結果数量のみを算出します。計算を続けますか？";

// The condition panels that share the side bar: showing one hides the
// others and the room finishing panel Panel73fini.
inline constexpr const char* kConditionPanels[] = {"pnPrtCond", "pnCalCond", "pnIniCond",
                                                   "pnGrpType", "pnFrmCond", "pnGlueCond"};
void ShowConditionPanel(QWidget* window, const char* name);

class FinishingRunPanel : public QWidget {
 public:
  FinishingRunPanel(FiniHost& host, QWidget* window);
  ~FinishingRunPanel() override;

  QWidget* CalcStrip() const { return panel92_; }    // Panel92
  QWidget* PrintStrip() const { return panel90_; }   // panel90fini
  QWidget* CalcConditions() const { return calc_; }  // pnCalCond
  QWidget* PrintConditions() const { return print_; }  // pnPrtCond
  QWidget* CheckPanel() const { return this->panel155_; }  // Panel155
  // The check moves into the exterior results' Panel155 and lists its
  // unclear parts in that panel's StringGrid6.
  void Attach(QWidget* panel155, QTableWidget* grid6);
  RadioGroup* Recalc() const { return radio7_; }     // RadioGroup7
  RadioGroup* Apply() const { return radio28_; }     // RadioGroup28
  QPushButton* RunButton() const { return bit23_; }  // BitBtn23
  QCheckBox* ResultCheck() const { return check11_; }  // CheckBox11

  void Button26Click();   // 条件
  void Button29Click();   // 印刷
  void RadioGroup7Click(int item);
  void BitBtn13Click();   // 計算
  // The rooms' sub-parts checked against the finishes schedule (room -1:
  // every room of the floor): true when all are clear; otherwise the check
  // panel lists them and waits for 計算実行.
  bool CheckRoomSchedule(int32_t room);
  void BitBtn23Click();   // 計算実行, 左条件で終了
  void BitBtn25Click();   // 計算ｷｬﾝｾﾙ
  void Button31Click();   // 印刷開始
  void RadioGroup14Click(int item);
  // The conditions block into pnCalCond's controls, and back: false (with
  // the number message, the focus on the control) when a control's text is
  // not a number.
  void ShowFiniShiyo(const FiniShiyoBlock& b);
  bool ReadFiniShiyo(FiniShiyoBlock& b);
  // RadioGroup7 after the result view closed: リセット without result rows.
  void ShowRecalcChoice();
  // RadioGroup7's flag: Tag 1 (colour $E1E1FF) while the plan changed since
  // the last calculation, 0 ($99E69D) when the results match it.
  void SetRecalcFlag(int32_t tag);
  int32_t RecalcFlag() const { return recalcTag_; }
  // Told when the calculation clears the flag.
  std::function<void(int32_t)> OnRecalcFlag;

  // The window's part: the tool buttons toggled, the mode panels and the
  // section hidden, the whole plan shown, the printer dialog.
  std::function<void()> ToggleToolButtons;
  std::function<void()> HidePanels;
  std::function<void()> ShowWholePlan;
  std::function<void(QPrinter&)> PrinterDialog;
  QPrinter* Printer() const { return printer_.get(); }
  // The recalculation choice as the editor opens: with a recalculation
  // pending (the flag 外装 keeps) 条件, 計算 and RadioGroup7 come free on
  // 修正付; otherwise リセット. The flag is cleared.
  void ApplyFiniRecalcFlag();
  // ①床 of the area grid after a calculation.
  std::function<void(const std::string&)> ShowFloorArea;
  // Before a calculation: the exterior rows its insulation rows read.
  std::function<void()> KeepOuterRows;
  // The room editor's finish groups of the room (its place in the floor's rooms).
  std::function<void(int32_t room)> ShowFinishGroups;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void RunCalculation();
  // The check panel's grid filled with rows (the first a heading).
  void FillCheckGrid(const std::vector<std::vector<std::string>>& rows);
  // Panel155 with the check (Label69, Panel163) shown or closed.
  void ShowCheck(bool shown);
  void SetRecalcColour(uint32_t rgb);
  // StringGrid6's columns and the check's buttons by the panel's width.
  void SizeCheckColumns();

  FiniHost& h_;
  QWidget* window_;
  QWidget* panel92_ = nullptr;
  QWidget* panel90_ = nullptr;
  RadioGroup* radio7_ = nullptr;
  QPushButton* bit13_ = nullptr;
  QCheckBox* check11_ = nullptr;
  QWidget* calc_ = nullptr;
  QWidget* print_ = nullptr;
  QCheckBox *check20_ = nullptr, *check18_ = nullptr, *check19_ = nullptr;
  QCheckBox *check24_ = nullptr, *check25_ = nullptr, *check26_ = nullptr;
  RadioGroup* radio14_ = nullptr;
  QWidget* panel155_ = nullptr;
  QLabel* label69_ = nullptr;
  QTableWidget* grid6_ = nullptr;
  QWidget* panel163_ = nullptr;
  QPushButton* bit23_ = nullptr;
  RadioGroup* radio28_ = nullptr;
  int32_t radio28Tag_ = 0;
  int32_t recalcTag_ = 0;
  int32_t pendingRecalc_ = 0;  // bbnZELMms's Tag
  bool rejectedShown_ = false;  // Panel155 lists the rejected corrections
  std::unique_ptr<QPrinter> printer_;
  int baseHeight_ = 0;  // Panel155's height without the check
  FiniShiyoBlock shiyo_;  // the block as last read or shown
};

}  // namespace vorb
