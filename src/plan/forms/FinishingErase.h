// Two condition panels of the finishing mode that undo work:
// - 初期化 (pnIniCond): the fittings, the secondary walls, the rooms or all
//   finishing data of the floor (or of every floor) erased by 抹消実行, the
//   plan made again from the framing plan where the erase asks it;
// - 接着 (pnGlueCond): the trial correction of the joints between members
//   with its way back (元に戻す), or a wall face glued by hand.
#pragma once

#include <QWidget>
#include <functional>

#include "plan/forms/FinishingHost.h"

class QListWidget;
class QPushButton;

namespace vorb {

class RadioGroup;

inline constexpr const char* kEraseQuestion = "右欄で指定される全ての情報を抹消・初期化します！\r\n実行しますか？";

class FinishingErasePanel : public QWidget {
 public:
  FinishingErasePanel(FinishingContext& c, QWidget* parent);

  void Button28Click();  // 初期化
  void RadioGroup15Click(int item);
  void Button34Click();  // 抹消実行

  RadioGroup* Items() const { return items_; }
  QListWidget* Warning() const { return warning_; }
  // The window's steps of the erase of every floor: the finishing mode left.
  std::function<void()> LeaveFinishing;
  // The floor's calculated result rows emptied with an erase.
  std::function<void()> ClearResults;

 private:
  void EraseFloors(int32_t floor);
  FinishingContext& c_;
  RadioGroup* items_;      // RadioGroup15
  QListWidget* warning_;   // ListBox10
};

class FinishingGluePanel : public QWidget {
 public:
  FinishingGluePanel(FinishingContext& c, QWidget* parent);

  void Button38Click();  // 接着
  void RadioGroup11Click(int item);
  void BitBtn9Click();   // 自動補正 / 接着実行
  void BitBtn8Click();   // 元に戻す / キャンセル

  RadioGroup* Kind() const { return kind_; }
  RadioGroup* Range() const { return range_; }
  bool SourcePicked = false, TargetPicked = false;  // the glue picks

 private:
  void ShowWallFixGuide();
  // The floors a correction covers: the current one, or entries 2 … n.
  std::pair<int32_t, int32_t> Floors() const;

  FinishingContext& c_;
  RadioGroup* kind_;     // RadioGroup11
  RadioGroup* range_;    // RadioGroup13
  QPushButton* undo_;    // BitBtn8
  QPushButton* run_;     // BitBtn9
  QListWidget* guide_;   // ListBox11
};

// Regenerates the plan of a floor entry (9999 every floor) from the
// framing plan after its finishing data were erased, reads the plan files
// back with the members' ends linked on the floors first … last. With
// correct, those floors' joints are corrected and their exterior faces and
// fixtures go. Nothing is read back where the pass did not run.
void RegenerateFinishingPlan(FinishingContext& c, int32_t floor, int32_t first, int32_t last, bool correct);

}  // namespace vorb
