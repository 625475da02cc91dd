// 部屋グループのタイプ化と階倍 (pnGrpType), opened by タイプ: rooms of the
// floor grouped under a type name (TypeG), a group renamed, thinned or
// dissolved (修正), and each group's multiplier per floor entry (階倍).
#pragma once

#include <QWidget>

#include "plan/forms/FinishingHost.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace vorb {

class RadioGroup;

class FinishingTypesPanel : public QWidget {
 public:
  FinishingTypesPanel(FinishingContext& c, QWidget* parent);

  void Button35Click();            // タイプ
  void RadioGroup10Click(int item);
  void ListBox8Click(int row);
  void BitBtn4Click();             // 登録実行 / 修正実行 / 階倍実行
  void CheckBox32Click(bool checked);

  RadioGroup* Step() const { return step_; }
  QListWidget* Groups() const { return list_; }
  QTableWidget* Multipliers() const { return grid_; }
  QListWidget* FloorChecks() const { return checks_; }

 private:
  void ListGroups();
  void ShowMultipliers(const std::string& code);
  std::string ChosenName() const;

  FinishingContext& c_;
  RadioGroup* step_;        // RadioGroup10
  QLineEdit* name_;         // Edit18
  QListWidget* list_;       // ListBox8
  QPushButton* run_;        // BitBtn4
  QWidget* allPanel_;       // Panel119
  QCheckBox* all_;          // CheckBox32
  QWidget* floorsPanel_;    // Panel122
  QListWidget* checks_;     // CheckListBox1
  QTableWidget* grid_;      // StringGrid10
};

}  // namespace vorb
