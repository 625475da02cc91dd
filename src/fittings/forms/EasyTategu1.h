// The bulk fittings input window (建具一括入力): per floor the fittings
// that stand in walls, picked from lists above the grid or typed and
// entered column by column, with a keypad of the fifteen positions in the
// wall, the floor copy, the close check and the printed sheets. The shown
// floor is written when another floor is chosen and when the window
// closes.
#pragma once

#include <QDialog>
#include <array>

#include "fittings/EasyTategu.h"

class QButtonGroup;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace vorb {

class TateguCellDelegate;

class TEasyTategu : public QDialog {
  Q_OBJECT
 public:
  TEasyTategu(const fs::path& workFolder, QWidget* parent = nullptr);

  TEasyTateguData& Data() { return d_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildPickers();
  QWidget* BuildKeypad();
  QWidget* BuildRadios();
  void LayOutColumns();
  void ShowGrid();
  void ShowState();
  void PullGrid();
  void GoTo(int row, int col);
  void EditCurrent();
  void Step(TEasyTateguData::Key key);
  bool PickAllowed() const;
  // Makes col current, writes text into it and runs the Enter step.
  void Pick(int col, const std::string& text, bool enter = true);
  void cbTateguKaiChange(int index);
  void cbTateguCopyClick(int index);
  void pnClick(int code);
  void Button1Click();

  fs::path work_;
  TEasyTateguData d_;
  bool shown_ = false;
  bool showing_ = false;

  QComboBox* cbTateguKai = nullptr;
  QComboBox* cbTateguCopy = nullptr;
  QPushButton* Button1 = nullptr;
  QListWidget* lbTateguName = nullptr;
  QListWidget* lbTateguWall = nullptr;
  QListWidget* lbNum = nullptr;
  QListWidget* lbKei = nullptr;
  QListWidget* lbHonsu = nullptr;
  std::array<QPushButton*, 16> pn{};
  std::array<QButtonGroup*, 4> groups_{};  // rgTateType, rgConcrete, rgKatawaku, rgIron
  QPlainTextEdit* Memo1 = nullptr;
  QTableWidget* sgrEasyTategu = nullptr;
  TateguCellDelegate* delegate_ = nullptr;
};

}  // namespace vorb
