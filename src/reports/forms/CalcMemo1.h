// The calculation memo window: in display mode the level-1 formula lines
// and level-2 member sums of one part and floor; in the two print modes the
// print panel (levels, sheets, range, conditions page, page numbers, date,
// printer, 印刷実行) and, in pattern 1, the CSV exports.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "calc/CalcMenuData.h"
#include "reports/CalcMemoData.h"
#include "reports/MemoSettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace vorb {

class MemoPageTarget;
struct RunTotals;

// What the memo window keeps between its handlers.
struct TCalcMemoData {
  int32_t Mode = kMemoDisplay;
  CalcMemoLists Lists;
  MemoSettings Settings;
  MemoRun Run;
  bool LossRateOn = false;
};

class TCalcMemo : public QDialog {
 public:
  TCalcMemo(TCalcMenuData& menu, int32_t mode, QWidget* parent = nullptr);
  ~TCalcMemo() override;

  TCalcMemoData& Data() { return d_; }
  QPrinter& Printer() { return *printer_; }

  void btMemoDispClick();
  void btnStartPrtClick();
  void btPrtDlgClick();
  void CsvClick(QPushButton* sender);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BuildDisplay();
  void BuildPrintPanel();
  void FormShow();
  void LoadAndShow(bool atOpening);
  void ShowLevel1Memo();
  void ShowLevel2Memo();
  void FillRun();
  MemoRange Range() const;
  void DrawConditionPage(MemoPageTarget& target, const MemoConditionInputs& in);

  TCalcMenuData& menu_;
  TCalcMemoData d_;
  std::unique_ptr<QPrinter> printer_;
  bool shown_ = false;

  QWidget* Panel1 = nullptr;
  QComboBox* cbMemoSEC = nullptr;
  QComboBox* cbMemoFl = nullptr;
  QPushButton* btMemoDisp = nullptr;
  QLineEdit* edMemo3 = nullptr;
  QTableWidget* sgrMemo = nullptr;
  QTableWidget* sgrLevel2 = nullptr;
  QWidget* display_ = nullptr;

  QWidget* pnMemo = nullptr;
  QCheckBox *cbLevel1 = nullptr, *cbLevel2 = nullptr, *cbLevel3 = nullptr, *cbLevel3Bui = nullptr,
            *cbLevel4 = nullptr, *cbLevel4ByFloor = nullptr, *cbTonDisplay = nullptr, *cbSlitLength = nullptr;
  std::vector<QPushButton*> csvButtons_;
  QWidget* Panel2 = nullptr;
  QWidget* levels_ = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QRadioButton *rgAll = nullptr, *rgPart = nullptr;
  QComboBox *cbSectionMemo = nullptr, *cbCalcFlMemo1 = nullptr, *cbCalcFlMemo2 = nullptr;
  QRadioButton *condNeeded = nullptr, *condNotNeeded = nullptr, *pageOn = nullptr, *pageOff = nullptr;
  QLineEdit* edPage = nullptr;
  QCheckBox* cbDateDisplay = nullptr;
  QPushButton *btPrtDlg = nullptr, *btnStartPrt = nullptr;
};

// Lets the calculation menu open the memo (modal, one window per use).
void InstallCalcMemoOpener();

}  // namespace vorb
