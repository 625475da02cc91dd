// The calculation menu window (積算基準メニュー): the calculation
// conditions, the range of a run and its start, the misc-routing options,
// the loss-rate and extra-excavation dialogs and the help texts; opened as
// データ照合 it shows the two lists of the data check instead.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "calc/CalcMenuData.h"
#include "calc/CalcRunDriver.h"
#include "calc/basis/DataCheck.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
class QWidget;

namespace vorb {

class TMsgWindow;
class TCalcMenu;

// Windows of later groups that the menu opens, set at program start (and
// by tests): the calculation memo in a mode and the print menu. A button
// whose opener is empty stays disabled.
struct CalcMenuOpeners {
  std::function<void(TCalcMenu& menu, int32_t memoMode)> Memo;
  // True when the work folder holds the print tables a run builds.
  std::function<bool(const TCalcMenu& menu)> PrintTablesExist;
  std::function<void(TCalcMenu& menu)> PrintMenu;
  // After a completed run: builds what the print menu shows from its totals.
  std::function<void(TCalcMenu& menu, const RunTotals& totals)> RunCompleted;
};
CalcMenuOpeners& CalcMenuWindows();

class TCalcMenu : public QDialog {
  Q_OBJECT
 public:
  // dataCheckMode: opened by ﾃﾞｰﾀ照合 (the two lists of the data check).
  TCalcMenu(const fs::path& workFolder, const fs::path& shareFolder, bool dataCheckMode,
            QWidget* parent = nullptr);
  ~TCalcMenu() override;

  TCalcMenuData& Data() { return d_; }
  const TCalcMenuData& Data() const { return d_; }
  // The part calculators a run uses; tests put stubs in.
  PartCalculators Calculators;
  // The outcome of the last run started here.
  RunOutcome LastOutcome = RunOutcome::Refused;
  // The results of the data check the window shows.
  const DataCheckResult& CheckResult() const { return check_; }

  void btStartClick();
  void Button3Click();
  void btnYoboriClick();
  void Button5Click();
  void Button7Click();
  void Button8Click();
  void HelpClick(int which);
  // 計算結果 and the memo's two print patterns (pattern 2 after the
  // condition check).
  void MemoClick(int32_t mode);
  void PrintMenuClick();
  // The condition controls into the workspace, compared with the last
  // run's conditions; false when the user stops at the warning.
  bool ConditionCheck();
  void btCustomizeClick();
  void btCustomizeEndClick();
  void btnShougouPrtMouseDown();
  void btnLstPitchPrtMouseDown();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QGroupBox* RadioGroup(QWidget* parent, const char* name, const char* title,
                        std::initializer_list<const char*> items, int columns);
  QPushButton* Button(QWidget* parent, const char* name, const char* caption);
  void FormShowCalc();
  void FormShowCheck();
  // The controls from the data's control state, and back.
  void ShowControls();
  void TakeControls();
  void SelectRadio(const char* name, int item);
  int RadioItem(const char* name) const;
  std::unique_ptr<CalcRun> NewRun() const;
  // The loss-rate dialog in a mode (the rates or the excavation patterns).
  void OpenLossRateForm(int32_t mode);
  void LayoutCheckGrids();

  TCalcMenuData d_;
  DataCheckResult check_;
  bool shown_ = false;
  std::unique_ptr<TMsgWindow> progress_;

  std::map<QString, QButtonGroup*> radios_;
  QWidget* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  QWidget* Panel4 = nullptr;
  QWidget* Panel6 = nullptr;
  QWidget* Panel3 = nullptr;
  QSplitter* splitter_ = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPlainTextEdit* memoMessage = nullptr;
  QLabel* lvlCondition = nullptr;
  QGroupBox* pnCustomize = nullptr;
  QLineEdit* edSTRJoint = nullptr;
  std::array<QLineEdit*, 4> routingEdits_{};   // edSlabName1, edWallName1, edSlabName2, edWallName2
  std::array<QComboBox*, 4> routingCombos_{};  // cbSlabName1, cbWallName1, cbSlabName2, cbWallName2
  QComboBox* cbSection = nullptr;
  QComboBox* cbCalcFl = nullptr;
  QPushButton* btStart = nullptr;
  QPushButton* Button1 = nullptr;
  std::array<QPushButton*, 3> helpButtons_{};
  QAbstractButton* yoboriItem3_ = nullptr;
  QTableWidget* sgrFsz = nullptr;
  QTableWidget* sgrLst = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  QPushButton* btnShougouPrt = nullptr;
  QPushButton* btnLstPitchPrt = nullptr;
};

}  // namespace vorb
