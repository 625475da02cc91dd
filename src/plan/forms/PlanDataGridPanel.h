// The member data grid beside the plan (Panel56): the title, floor and
// count labels, the filter (全データ表示 / この…のﾃﾞｰﾀのみ表示), the buttons
// ﾃﾞｰﾀ表示, 階ﾃﾞｰﾀ抹消, the member's erase button, 仕様変更 and 変更決定,
// the grid StringGrid4 and the legend Memo2. The window wires the buttons
// and the grid's clicks to the editor's handlers.
#pragma once

#include <QWidget>
#include <functional>

#include "plan/PlanDataGrid.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vorb {

class RadioGroup;

class PlanDataGridPanel : public QWidget {
 public:
  explicit PlanDataGridPanel(QWidget* parent = nullptr);

  // Shows what ShowSlitOpeningGrid filled (nothing for a grid not filled).
  void Show(const PlanDataGrid& g);
  // SlitGridFilter: 1 all records, 2 those of the edited member.
  int Filter() const;

  QTableWidget* Grid() const { return grid_; }
  QPushButton* ShowButton() const { return show_; }
  QPushButton* SpecButton() const { return spec_; }
  QPushButton* StoreButton() const { return store_; }
  // The filter was changed by the user.
  std::function<void()> OnFilter;

 private:
  QLabel* title_;  // Label26
  QLabel* floor_;  // Label24
  QLabel* count_;  // Label4
  RadioGroup* filter_;
  QPushButton* show_;    // Button4
  QPushButton* floorErase_;  // Button15
  QPushButton* memberErase_; // Button16
  QPushButton* spec_;    // Button20
  QPushButton* store_;   // Button21
  QTableWidget* grid_;   // StringGrid4
  QPlainTextEdit* memo_; // Memo2
};

}  // namespace vorb
