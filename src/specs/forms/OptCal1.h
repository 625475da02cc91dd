// The formula editor window (計算式): the eleven part buttons with their
// record counts, the header of the option shown, the eleven formula grids
// edited through one edit box laid over the current cell, the record
// buttons, and the section-list page of the stair and miscellaneous parts.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "specs/OptCalData.h"
#include "specs/OptCalSection.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace vorb {

class TShiyoGrid;

// A picture box of the section page: paints and follows the pointer
// through the functions it is given.
class TOptPaintBox : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  std::function<void(QPainter&)> OnPaint;
  std::function<void(QPoint)> OnMove;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
};

class TOptCal : public QDialog {
  Q_OBJECT
 public:
  TOptCal(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder,
          QWidget* parent = nullptr);
  ~TOptCal() override;

  TOptCalData& Data() { return d_; }
  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  // Building (OptCal1.cpp; the section page in OptCal2.cpp).
  void BuildControls();
  QWidget* BuildPartBar();
  QWidget* BuildHeader();
  QWidget* BuildGrids();
  QWidget* BuildButtons();
  QWidget* BuildSectionPage();
  QTableWidget* MakeGrid(QWidget* parent, int32_t group);
  void FormShow();

  // Display from the data struct.
  void ShowHeader();
  void ShowGrids();
  void ShowGridRow(int32_t group, int32_t row);
  void ShowCounts();
  void ShowPartCaption();
  // A part button's caption (a miscellaneous part's name may change) with
  // the accessible names of the button and its count box.
  void ShowPartButton(int32_t part);
  void ShowRecord();
  void FillKindStrips();
  void ScrollKindStrip(QTableWidget* strip, int by);
  void LayoutPanels();
  void SizeGrids();

  // Header.
  bool HeaderKey(QWidget* w, QKeyEvent* e);
  void HeaderCommit(QWidget* w);
  void HeaderExit(QWidget* w);
  void FocusAfterMemo();

  // Grids and the cell editor.
  QTableWidget* GridOf(int32_t group) const;
  QLineEdit* EditOf(int32_t group) const;
  int32_t GroupOfGrid(const QObject* o) const;
  int32_t GroupOfEdit(const QObject* o) const;
  void OpenCellEditor(int32_t group, int32_t col, int32_t row, const QString* typed = nullptr);
  void PlaceCellEditor(int32_t group, int32_t col, int32_t row);
  void HideCellEditors();
  bool CellKey(int32_t group, QKeyEvent* e);
  void MoveCell(int32_t group, OptMove move);
  void ToggleMemo(int32_t group);

  // Parts and records.
  void PartClick(int32_t part);
  void NextClick();
  void BackClick();
  void ForeClick();
  void IniClick();
  void EraseClick();
  void CopyEnter();
  void CopyPicked(int index);
  void PrintClick();
  void BuiNameClick(int32_t which);
  void BuiNameTake();
  // A file that cannot be written: the message; false.
  bool Saved(const std::function<void()>& save);

  // Section page (OptCal2.cpp).
  void ToListClick();
  void ToFormulaClick();
  void OpenPage();
  void ClosePage();
  void SetPageButtons(bool open);
  void LayoutSectionPage();
  void ShowSectionHeadings();
  void ShowSectionSizes();
  void ShowSectionBars();
  void PlaceStepListEditor(int32_t col, int32_t row);
  bool StepListKey(QKeyEvent* e);
  void SizeEnter(int32_t which, int row, int col, const QString& text);
  bool SizeKey(int32_t which, int key);
  void StepTypeChanged(int index);
  void PictureMove(bool rail, QPoint at);

  TOptCalData d_;
  bool shown_ = false;
  bool closing_ = false;
  bool settingUp_ = false;
  int32_t editCol_ = 1, editRow_ = 1;      // the cell editor's cell
  int32_t listCol_ = 1, listRow_ = 1;      // the bar box's cell
  int32_t buiTarget_ = 0;                  // which miscellaneous name is edited
  SectionMarkers markers_;

  // Part bar.
  std::array<QPushButton*, kOptParts + 1> partButtons_{};
  std::array<QLineEdit*, kOptParts + 1> countBoxes_{};
  std::array<QPushButton*, 4> BitBtn{};  // [1..3]
  QLabel* lblSecShow = nullptr;
  QLineEdit* edBuiName = nullptr;

  // Header.
  QWidget* Panel3 = nullptr;
  QLineEdit* edNumOpt = nullptr;
  QLineEdit* edName = nullptr;
  QLineEdit* edMember = nullptr;
  QComboBox* cbFromFL = nullptr;
  QComboBox* cbToFL = nullptr;
  std::array<QLineEdit*, 3> edNumeral{};
  QLineEdit* edMemo = nullptr;
  QLineEdit* edAnchor = nullptr;
  QLineEdit* edJoint = nullptr;
  QLineEdit* edyocho = nullptr;
  QLineEdit* edGas = nullptr;

  // Grids.
  QWidget* pnCalFormBase = nullptr;
  QVBoxLayout* formLayout_ = nullptr;
  std::array<QWidget*, 3> gridRows_{};
  std::array<QTableWidget*, kOptGroups + 1> grids_{};
  std::array<QLineEdit*, kOptGroups + 1> edGrid{};
  std::array<QPushButton*, 4> memoButtons_{};  // [1..3]
  QTableWidget* sgrConName = nullptr;
  QTableWidget* sgrKataName = nullptr;

  // Buttons.
  QPushButton* bnToList = nullptr;
  QPushButton* bnToFormula = nullptr;
  QPushButton* btnIni = nullptr;
  QPushButton* btnErase = nullptr;
  QPushButton* btBack = nullptr;
  QPushButton* btFore = nullptr;
  QComboBox* cbCopyOpt = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* btREinput = nullptr;
  QPushButton* btNext = nullptr;

  // Section page.
  QWidget* pnListBase = nullptr;
  QWidget* pnMice_ReBar1 = nullptr;
  QWidget* pnMice_ReBar2 = nullptr;
  QWidget* pnListEdit = nullptr;
  QLabel* pnReBar1Head = nullptr;
  QLabel* Panel2 = nullptr;
  TOptPaintBox* pbMice_ReBar1 = nullptr;
  TOptPaintBox* pbMice_ReBar2 = nullptr;
  TShiyoGrid* sgrReBar1Edit = nullptr;
  TShiyoGrid* sgrReBar2Edit = nullptr;
  QTableWidget* sgrListEdit = nullptr;
  QComboBox* cbStepType = nullptr;
  QLineEdit* edStepList = nullptr;
};

}  // namespace vorb
