// 積算基準印刷メニュー: the floors × parts grid of the print tables, the
// levels, the order and the date option, and the print run that prints
// every checked level from the tables, marking in red the cells it prints
// and stoppable from the same button.
#pragma once

#include <QDialog>
#include <QTableWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "reports/PrintPages.h"
#include "common/draw/PageCanvas.h"
#include "reports/PrintSheets.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace vorb {

class UserIO;

// What the print menu works with.
struct PrintMenuData {
  std::filesystem::path WorkFolder;
  std::string ProjectName;
  std::array<std::string, 4> MiscNames;  // [1..3]
  bool PrintRunning = false;
  int BindingOffset = 200;
};

// The grid: clicks on the floor names or part headers select rows or
// columns, a drag over them extends the selection, a double click toggles
// the cell.
class PrintMenuGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit PrintMenuGrid(QWidget* parent);
  void SelectData(int top, int left, int bottom, int right);

 signals:
  void CellDoubleClicked(int row, int col);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  QTableWidgetSelectionRange Current() const;
};

class PrintMenu : public QDialog, private PrintGridCells {
  Q_OBJECT
 public:
  PrintMenu(PrintMenuData data, QWidget* parent = nullptr);

  PrintMenuData& Data() { return data_; }
  PrintMenuGrid* Grid() const { return grid_; }

  // The grid cells as the page builders address them.
  std::string Cell(int col, int row) const override;
  void SetCell(int col, int row, const std::string& text) override;

  void ClearSelected();        // 印刷解除
  void MarkSelected();         // 印刷設定
  void ToggleCell(int row, int col);  // double click
  void RunOrStop();            // 印刷実行 / 印刷中止

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void FillHeaders(const PrintTableData* data);
  void SizeCells();
  void AlignGroups();
  // Back to the idle grid: the headers of the tables the run read (none
  // when they could not be read) and every marked cell set to the mark.
  void GridDispClear(const PrintTableData* tables);
  // Builds every page of a level; the sheets are kept only when the level
  // ran to its end.
  bool RunLevel(int level, const PrintTableData& tables, std::vector<std::function<void(PageCanvas&)>>& pages);
  // The level's pages as one document under the level's title.
  void PrintLevel(int level, std::vector<std::function<void(PageCanvas&)>> pages);

  PrintMenuData data_;
  PrintMenuGrid* grid_;
  std::array<QCheckBox*, 4> levels_{};
  QRadioButton* byFloor_;
  QRadioButton* byPart_;
  QPushButton* run_;
  QCheckBox* dated_;
  QString lastPdf_;  // the file the last level of the run was printed to
};

// True when the work folder holds the print tables ("Name*.*" and "ﾚﾍﾞﾙ*.*").
bool PrintTablesExist(const std::filesystem::path& workFolder);

// Opens the print menu modally for the project in the work folder; errors
// of the tables reach the user as messages.
void OpenPrintMenu(QWidget* parent, const std::filesystem::path& workFolder, const std::string& projectName,
                   const std::array<std::string, 4>& miscNames);

// Lets the calculation menu open the print menu and have every completed
// run build its print tables.
void InstallPrintMenuOpeners();

}  // namespace vorb
