// The fittings register window (建具開口): the sketches of the sixteen
// shapes, the reference drawing chooser with its docking arrows, the hint
// lines, and the grid of 500 fittings checked cell by cell on Enter. It
// reads the register when shown and writes it when closed; its menu
// prints and sorts by name.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "fittings/Vorb_Tategu.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;

namespace vorb {

class TateguCellDelegate;

class Tfm_Tategu : public QDialog {
  Q_OBJECT
 public:
  Tfm_Tategu(const fs::path& workFolder, const fs::path& shareFolder, QWidget* parent = nullptr);

  Tfm_TateguData& Data() { return d_; }
  // Opens a reference drawing of the program folder (the desktop's viewer
  // by default; tests put their own in place).
  static std::function<bool(const fs::path&)>& DrawingOpener();
  // The docking side of the reference pane (0 top, 1 bottom, 2 left, 3
  // right) and its size across that side.
  int PaneSide() const;
  int PaneSize() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildSketches();
  QWidget* BuildChooser();
  void LayOutColumns();
  void ShowRows();
  void ShowCell(int row, int col);
  void PullGrid();
  void GoTo(int row, int col);
  void EditCurrent();
  void CellEnter(int row, int col);
  void ShiftDelete();
  void DockPane(int side);
  void ComboBox1Change(int index);
  void LoadRegisterGirders();
  void Print1Click();
  void N2Click();
  void sgrTateguDblClick();
  void lbxWallGClick();
  void Write();

  fs::path work_, share_;
  Tfm_TateguData d_;
  bool shown_ = false;
  bool showing_ = false;  // cells being put into the grid

  QTableWidget* sgrTategu = nullptr;
  TateguCellDelegate* delegate_ = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QSplitter* split_ = nullptr;
  QFrame* Panel3 = nullptr;
  QLabel* drawingName_ = nullptr;
  QWidget* content_ = nullptr;
  QFrame* Panel1 = nullptr;
  QListWidget* lbxWallG = nullptr;
  QPushButton* Button1 = nullptr;
  QToolButton* btAdvice = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  int paneSide_ = 0;
  int paneSize_ = 1;
};

}  // namespace vorb
