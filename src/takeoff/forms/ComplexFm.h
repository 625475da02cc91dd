// 建具拾い: the fittings detail estimate window. One page of rows at a time
// in a grid of two-line cells, edited in place by a two-line editor that
// Enter moves along the page's editing order; the related page chooses
// target fittings for each material row.
#pragma once

#include <QDialog>
#include <filesystem>
#include <vector>

#include "takeoff/estimate/ComplexFmData.h"
#include "takeoff/estimate/ComplexFmOrder.h"

class QButtonGroup;
class QCheckBox;
class QPlainTextEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableWidget;
class QWidget;

namespace vorb {

namespace fs = std::filesystem;

class TComplexFmDrawing;

class TComplexFm : public QDialog {
 public:
  TComplexFm(const fs::path& workFolder, const fs::path& shareFolder, int32_t floorCount, QWidget* parent = nullptr);
  ~TComplexFm() override;

  TComplexFmData& Data() { return d_; }
  const FmCellCursor& Cursor() const { return cursor_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildControls();
  QWidget* BuildCommandPanel();
  QWidget* BuildTargetPanel();
  void FormShow();
  void ChangePage(int page);
  void LayoutFmGrids();
  void ApplyColumnWidths();
  void RefreshGrid();
  void RefreshHeader();
  void RefreshTargetGrids();
  void ShowTargetRow();
  void SetConvertCaption();

  // Commands.
  void ConvertClick();
  void InitDataClick();
  void MasterSaveClick();
  void AdoptClick();
  void BulkClick(bool workType);
  void LockPanelClick();
  void LockDefaultClick();
  void FilterClick(bool store);
  void StoreRelatedFormula();
  void TargetModeClick(bool on);
  void MoveTargeted(int step);
  void TabEditorClick();
  bool TabEditorKey(QKeyEvent* e);
  void ConfirmTabChanges();
  void FillTabEditor();

  // The in-place editor.
  void GridMousePress();
  void GridMouseRelease(const QPoint& pos);
  void HeaderClick(const QPoint& pos, Qt::KeyboardModifiers mods);
  void PlaceCellEditor();
  void PositionCellEditor();
  void FillCellEditor();
  void FocusCellInput();
  void HideEditor();
  bool CommitCellEditor();
  bool EditorKey(QLineEdit* box, QKeyEvent* e);
  bool PickListKey(QListWidget* list, QKeyEvent* e);
  bool ReceiverKey(QKeyEvent* e);
  void MoveTo(int col, int row, int line);
  void EnterAdvance();
  void InsertRow();
  void DeleteRow();
  const std::string& ZoneOrder() const;
  FiniFinalFmRec* CursorRow();
  int GridRowCount() const;

  TComplexFmData d_;
  FmCellCursor cursor_;
  FmPageOrder order_;
  bool zoneB_ = false;    // the zone remembered at the last click
  bool locked_ = true;    // the panel "L"
  bool targetMode_ = false;
  int targetedRow_ = -1;
  int extraGridRows_ = 0;  // rows Enter added below the empty last row
  bool closing_ = false;

  QTabBar* PageControl1 = nullptr;
  QWidget* gridPanel_ = nullptr;
  QTableWidget* StringGrid2 = nullptr;  // detail grid; its header is the header grid
  QPushButton* Panel12 = nullptr;       // "L"
  QFrame* Panel10 = nullptr;
  QLineEdit* Edit7 = nullptr;  // upper box
  QLineEdit* Edit8 = nullptr;  // lower box
  QLineEdit* RichEdit1 = nullptr;  // keyboard receiver
  QWidget* targetPanel_ = nullptr;
  QRadioButton* rbMaterials = nullptr;
  QRadioButton* rbTargets = nullptr;
  QPushButton* BitBtn21 = nullptr;
  QPushButton* BitBtn18 = nullptr;
  QLineEdit* Edit9 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QRadioButton* rbOr = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QTableWidget* StringGrid6 = nullptr;  // targets
  QTableWidget* StringGrid4 = nullptr;  // non-targets
  QTableWidget* StringGrid7 = nullptr;  // the targeted row, over the detail grid
  QWidget* commandPanel_ = nullptr;
  QPushButton* BitBtn19 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn20 = nullptr;
  QPushButton* BitBtn6 = nullptr;
  QPushButton* BitBtn3 = nullptr;  // タブ追加・編集
  QWidget* tabEditor_ = nullptr;
  QPlainTextEdit* RichEdit2 = nullptr;
  std::vector<int> tabMarks_;  // lines marked for deletion
  QPushButton* BitBtn5 = nullptr;
  QWidget* orderPanel_ = nullptr;
  QRadioButton* rbZoneA = nullptr;
  QRadioButton* rbZoneB = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QWidget* checkPanel_ = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* BitBtn17 = nullptr;
  QListWidget* ListBox1 = nullptr;  // work types
  QListWidget* ListBox2 = nullptr;  // units
  QListWidget* ListBox6 = nullptr;  // clipboard history
  QCheckBox* cbSpaceBefore = nullptr;
  QCheckBox* cbSpaceAfter = nullptr;
  TComplexFmDrawing* drawing_ = nullptr;
};

}  // namespace vorb
