// The member data grid beside the plan (Panel56): the title, floor and
// count labels, the filter (全データ表示 / この…のﾃﾞｰﾀのみ表示), the buttons
// ﾃﾞｰﾀ表示, 階ﾃﾞｰﾀ抹消, the member's erase button, 仕様変更 and 変更決定,
// the grid StringGrid4 and the legend Memo2. The window wires the buttons
// and the grid's clicks to the editor's handlers.
#pragma once

#include <QWidget>
#include <functional>

#include "plan/section/PlanDataGrid.h"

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
  QPushButton* FloorEraseButton() const { return floorErase_; }
  QPushButton* MemberEraseButton() const { return memberErase_; }
  QPushButton* EraseAllButton() const { return eraseAll_; }
  QPushButton* RefreshButton() const { return refresh_; }
  QPushButton* RefreshAllButton() const { return refreshAll_; }
  // What the grid shows now (the rows' records included).
  const PlanDataGrid& Shown() const { return shown_; }
  // Column 0 renumbered 1..n over the data rows; `marked` (a grid row)
  // reads "*変更".
  void Renumber(int marked = -1);
  // The filter was changed by the user.
  std::function<void()> OnFilter;
  // Keys in the grid (Delete, Return) with the Shift state at that moment;
  // the pointer moving over a grid row; a click released on a grid row.
  std::function<void(int key, bool shift)> OnGridKey;
  std::function<void(int row)> OnGridHover;
  std::function<void(int row)> OnGridRelease;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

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
  QPushButton* eraseAll_;    // Button18
  QPushButton* refresh_;     // Button19
  QPushButton* refreshAll_;  // Button12
  PlanDataGrid shown_;

 public:
  QPlainTextEdit* Memo() const { return memo_; }
  void ShowMemo(const std::vector<std::string>& lines);
};

}  // namespace vorb
