// TFsz_Prt: the print form of the framing-plan editor (伏図印刷): which kinds
// are printed with names or numbers, the line widths and letter sizes, and
// the calibration of the printer's scale from the test line A-B measured
// at 1/100. The settings are read from "FszMesuring.vrb" of the program
// folder when the form opens and written back when it closes.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <string>

#include "framing/FszEditor.h"
#include "framing/FszPrint.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace vorb {

class TFsz_Prt : public QDialog {
  Q_OBJECT

 public:
  TFsz_Prt(FszEditor& ed, const std::filesystem::path& programFolder, const std::string& projectName,
           QWidget* parent = nullptr);

  FszPrintSettings Settings;
  // Takes the boxes and edits into Settings.
  void ReadControls();

 protected:
  void showEvent(class QShowEvent* e) override;
  void closeEvent(class QCloseEvent* e) override;
  void done(int r) override;

 private:
  void FormShow();
  void FormClose();
  void bbtb972Click();
  void bbLetterApoClick();
  void bbtb974Click();
  void BitBtn1Click();

  FszEditor& ed_;
  std::filesystem::path program_;
  std::string project_;
  bool shown_ = false, closed_ = false;

  QLabel* lbFszPrint = nullptr;
  QWidget *pnFszPrtPartApo = nullptr, *pnFszPrtLetter = nullptr;
  // Kinds and their number boxes, in the order of the file's flags.
  std::array<QCheckBox*, 6> cbKind{};
  QCheckBox *cbFszPrtCNum = nullptr, *cbFszPrtGNum = nullptr, *cbFszPrtWNum = nullptr, *cbFszPrtRNum = nullptr,
            *cbFszPrtSNum = nullptr;
  std::array<QSpinBox*, 3> seLine{};
  std::array<QSpinBox*, 6> seLetter{};
  QLineEdit* edScale = nullptr;
  QPushButton *bbtb972 = nullptr, *bbLetterApo = nullptr, *bbtb973 = nullptr, *bbtb974 = nullptr,
              *BitBtn1 = nullptr;
};

}  // namespace vorb
