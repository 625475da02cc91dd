// The small settings dialogs of the main menu: colours (Color.vrb), the
// about box and the input-processing settings (InpCond.vrb).
#pragma once

#include <QDialog>
#include <filesystem>

#include "shell/Settings.h"

class QTableWidget;
class QRadioButton;
class QLabel;
class QTextEdit;

namespace vorb {

// 色設定. The colours come in and go out through Colors(); closing writes
// "Color.vrb" to the shared folder in every case (決定 first takes the new
// colours, ｷｬﾝｾﾙ rewrites the unchanged ones).
class Tfm_Color_Form : public QDialog {
  Q_OBJECT
 public:
  Tfm_Color_Form(const std::filesystem::path& shareFolder, const ColorSettings& colors,
                 QWidget* parent = nullptr);
  const ColorSettings& Colors() const { return colors_; }
  QTableWidget* Grid() const { return grid_; }

 public slots:
  void Button1Click();
  void Button2Click();
  void Button3Click();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Paint();
  void MarkRow(int row);
  std::filesystem::path share_;
  ColorSettings colors_;
  QTableWidget* grid_;
};

// バージョン情報. edition: the main menu's edition label ("F" or other).
class TVersion_Form : public QDialog {
  Q_OBJECT
 public:
  TVersion_Form(const std::filesystem::path& shareFolder, const std::filesystem::path& workFolder,
                const QString& edition, QWidget* parent = nullptr);
  QTextEdit* Text() const { return text_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::filesystem::path share_, work_;
  QString edition_;
  QLabel* label2_;
  QTextEdit* text_;
};

// 入力処理設定（伏図）: works on G().InpCondBlock; closing writes
// "InpCond.vrb" to the shared folder.
class TInputCondition : public QDialog {
  Q_OBJECT
 public:
  explicit TInputCondition(const std::filesystem::path& shareFolder, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  std::filesystem::path share_;
  QRadioButton *yes_, *no_, *redrawEach_, *redrawOnClick_;
};

}  // namespace vorb
