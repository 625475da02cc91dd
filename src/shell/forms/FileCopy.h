// The project copy: pick a saved project in one folder tree, the place in
// a second tree, type the new folder's name and copy.
#pragma once

#include <QDialog>
#include <filesystem>

#include "shell/SecondMenu.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QTreeView;

namespace vorb {

class TDataCopy_Form : public QDialog {
  Q_OBJECT
 public:
  TDataCopy_Form(const TSecondMenuData& menu, QWidget* parent = nullptr);

  // The folders selected in the two trees (long paths); they live for the
  // run.
  static std::filesystem::path SourceFolder;
  static std::filesystem::path TargetFolder;

  // Handlers, also driven by tests.
  void FormShow();
  void ftvp_file11Change(const std::filesystem::path& folder);
  void ftvp_file21Change(const std::filesystem::path& folder);
  void ed_File22KeyUp();
  void bt_File11Click();
  void bt_File12Click();

  QLabel* pn_File11 = nullptr;
  QLabel* pn_File12 = nullptr;
  QLabel* pn_File21 = nullptr;
  QLineEdit* ed_File22 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void TargetCheck();
  void SetPanel(QLabel* p, const QString& text, bool warning);
  void Select(QTreeView* tree, const std::filesystem::path& folder);

  const TSecondMenuData& menu_;
  QFileSystemModel* model_ = nullptr;
  QTreeView* ftvp_file11 = nullptr;
  QTreeView* ftvp_file21 = nullptr;
  bool shown_ = false;
  bool selecting_ = false;
};

}  // namespace vorb
