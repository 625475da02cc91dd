// The totals of finishes (結果集計): the take-off results summed by work
// type, room and room type, the ratio check, prices typed into the
// breakdown sheet, the exports, the part names of the sheet settings and
// the favourite web pages. The main menu opens it modally.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>

#include "takeoff/totals/ShukeiData.h"
#include "takeoff/totals/ShukeiPartNames.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QSpinBox;
class QPrinter;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace vorb {

class GridEnterDelegate;

class TFiniShukeiForm : public QDialog {
  Q_OBJECT
 public:
  TFiniShukeiForm(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder,
                  QWidget* parent = nullptr);
  ~TFiniShukeiForm() override;

  const TFiniShukeiData& Data() const { return d_; }
  const PartNameSettings& PartNames() const { return partNames_; }
  // Where the reference pane's pages open (the desktop's browser); tests
  // put their own in place.
  std::function<void(const QString&)> OpenAddress;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildTopPanel();
  QWidget* BuildConditionPanel();
  QWidget* BuildOtherPanel();
  QWidget* BuildRangePanel();
  QWidget* BuildPartNamePanel();
  QWidget* BuildWebPane();
  void FormShow();

  // The refresh of every setting change.
  void RefreshShukeiView();
  void ReadSettings();
  void ShowSheet();
  void StyleCell(int row, int col);
  void StyleAround(int row, int col, int oldRow, int oldCol);
  void ShowCost();
  void SetTheObjColumWidths();
  void SetRangeEdits(int set);
  std::array<std::string, 5> RangeEdits() const;

  // The sheet's editing (view 1).
  void SheetItemChanged(QTableWidgetItem* item);
  void SheetEnter(int row, int col);
  void SheetCellSelected(int row, int col);
  bool Editable(int row, int col) const;

  // Handlers.
  void Edit9KeyUp();
  void CheckBox1Click();
  void ExportClicked(int kind);
  void PrintClicked();
  void Bcs(int kind);
  void Button3Click();
  void RadioGroup1Click(int mode);
  void Button5Click();
  void Button4Click();
  void ShowDefaultPartNames();
  void ShowCustomPartNames();
  void ComboBox5Change(int index);
  void BitBtn5Click();
  void BitBtn6Click();
  // 新規 (a new set) or 更新 (the chosen set) from the editor row.
  void StoreRangeSet(bool asNew);
  void GoSetMyFavariteHPToCombobox4();
  void ComboBox4Change(int index);
  void BitBtn22Click();
  void BitBtn19Click();
  void Navigate(const QString& address);

  TFiniShukeiData d_;
  std::unique_ptr<QPrinter> printer_;
  PartNameSettings partNames_;
  bool filling_ = false;
  bool shown_ = false;
  int acceptedWorkType_ = 0;
  int favouriteToSelect_ = 0;
  bool registering_ = false;
  bool fittingColumns_ = false;

  QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr,
            *ComboBox5 = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
            *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr, *CheckBox8 = nullptr,
            *CheckBox9 = nullptr, *CheckBox10 = nullptr, *CheckBox11 = nullptr, *CheckBox12 = nullptr;
  QButtonGroup *RadioGroup1 = nullptr, *RadioGroup2 = nullptr, *RadioGroup3 = nullptr, *RadioGroup4 = nullptr,
               *RadioGroup5 = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QLineEdit *Edit3 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  std::array<QLineEdit*, 5> rangeEdits_{};
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr,
              *BitBtn6 = nullptr, *BitBtn19 = nullptr, *BitBtn22 = nullptr, *Panel9 = nullptr;
  QPushButton *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr, *Button7 = nullptr, *Button8 = nullptr,
              *Button9 = nullptr, *Button10 = nullptr, *Button11 = nullptr, *Button12 = nullptr;
  QWidget *conditionPanel_ = nullptr, *otherPanel_ = nullptr, *rangePanel_ = nullptr, *rangeEditor_ = nullptr,
          *pnBuiDisp = nullptr, *Panel5 = nullptr, *Panel33 = nullptr;
  QLabel* webAddress_ = nullptr;
  QTableWidget *sgrFiniShukei = nullptr, *StringGrid1 = nullptr, *sgrBuiBases = nullptr, *sgrBuiShinki = nullptr;
  GridEnterDelegate* sheetDelegate_ = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
};

}  // namespace vorb
