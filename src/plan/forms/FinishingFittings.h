// The fittings mode of 意匠部材 (work mode 9), opened by 建具+: finishing
// items around the fittings and openings of the floor. Below the plan,
// Panel171 holds the item lines (StringGrid5 with its editor Edit39), the
// item master (StringGrid8) and the display options; on the right, Panel180
// (登録計算式) holds the formulas, the work types and units, the placed
// fittings and the formula editor Edit40.
#pragma once

#include <QWidget>
#include <array>

#include "plan/forms/FinishingHost.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace vorb {

class FszCanvas;
class FinishingResultsPanel;
class RadioGroup;

class FinishingFittingsPanel : public QObject {
 public:
  FinishingFittingsPanel(FinishingContext& c, QWidget* parent);

  QWidget* Bottom() const { return bottom_; }  // Panel171
  QWidget* Right() const { return right_; }    // Panel180

  void Button32Click();   // 建具+
  void BitBtn31Click();   // 処理終了
  void BitBtn32Click();   // the master row's 削除
  void FormulaEntered();  // Enter in the formula list or Edit40
  // Edit39's keys; true when handled.
  bool Edit39Key(int key, Qt::KeyboardModifiers mods);
  // The part grids and their material list, which Edit39's Ctrl and Shift
  // keys move as the result view's editor does.
  void SetPartGrids(FiniHost* host, FinishingResultsPanel* results) {
    host_ = host;
    results_ = results;
  }

  QTableWidget* Items() const { return grid5_; }
  QTableWidget* Master() const { return grid8_; }
  QLineEdit* Editor() const { return edit39_; }
  QLineEdit* FormulaEdit() const { return edit40_; }
  QListWidget* Formulas() const { return formulas_; }
  QListWidget* WorkTypes() const { return kinds_; }
  QListWidget* Units() const { return units_; }

  // The fixtures on the plan in this mode: the pointer (plan metres), a
  // click, and the painting over the members.
  void PointerMoved(float x, float y);
  void PointerClicked();
  void PaintFixtures(FszCanvas& canvas);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillEditGrid();
  void FillMasterGrid();
  // ListBox16 anew, its first formula chosen into Edit40.
  void FillFormulas();
  void LayoutGrids();
  // A filter or fitting chosen; the list of placed fittings by the filter
  // and the display ticks.
  void ChooseFittings();
  void RefreshFittings();
  FinishingEngine::FixtureDisplay Display() const;
  // Grid row `row` done: the grid written anew, the editor on the next
  // empty line.
  void ShowNextEmptyRow();
  void PlaceEditor();
  // The cell stored (a master chosen in the result view fills its line
  // instead), then with moveOn the next cell.
  void Commit(const QString& text, bool moveOn = true);
  void MoveColumn(int by);
  void PickMasterRow();
  bool ListKey(QListWidget* list, int key);
  void PartGridColumn(int d);
  void NextPartGroup();
  void MaterialListFocus();
  void MaterialListStep(int d);

  FinishingContext& c_;
  QWidget* bottom_;
  QWidget* right_;
  QTableWidget* grid5_;      // StringGrid5
  QLineEdit* edit39_;
  QTableWidget* grid8_;      // StringGrid8
  QWidget* masterBox_;       // Panel174
  RadioGroup* walls_;        // RadioGroup33
  QListWidget* formulas_;    // ListBox16
  QListWidget* kinds_;       // ListBox15
  QListWidget* units_;       // ListBox18
  QListWidget* fittings_;    // ListBox19
  QListWidget* rules_;       // ListBox17: how formulas are written
  QLineEdit* edit40_;
  QLineEdit* edit41_;
  QCheckBox* register67_;    // CheckBox67
  std::array<QCheckBox*, 8> options_{};  // CheckBox61 … CheckBox70
  int32_t fresh_ = 0;        // StringGrid5.Tag: 9999 while the panel is fresh
  int editRows_ = 0;         // the floor's item lines in StringGrid5
  FiniHost* host_ = nullptr;
  FinishingResultsPanel* results_ = nullptr;
};

}  // namespace vorb
