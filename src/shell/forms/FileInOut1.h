// The project file form: open, save, save-as and delete pages over a
// folder tree, and the recent-projects list it reads and extends.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/SecondMenu.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeView;

namespace vorb {

enum class FilePage { Open = 0, Save = 1, SaveAs = 2, Delete = 3 };

// The recent projects ("VorbMenu/HistoryFile": "Count", "H0", "H1", …),
// most recent first.
std::vector<std::string> ReadHistoryEntries();
// The folder a folder browser starts from: the last folder used, else the
// recent list's start folder.
std::filesystem::path BrowseStartFolder(const std::filesystem::path& lastFolder,
                                        const std::filesystem::path& progDir);
// Puts folder first in the recent list.
void AddHistoryFolder(const std::filesystem::path& folder);

class TFileForm : public QDialog {
  Q_OBJECT
 public:
  TFileForm(TSecondMenuData& menu, FilePage page, const QString& caption, QWidget* parent = nullptr);

  FilePage Page() const { return page_; }
  // The folder selected on the current page (long path).
  std::filesystem::path PageFolder() const;

  // Handlers, also driven by tests.
  void FormShow();
  void SelectFolder(const std::filesystem::path& folder);  // the tree's change
  void ed_File31KeyUp();
  void bt_File11Click();  // open
  void bt_File12Click();  // cancel (open and delete pages)
  void bt_File21Click();  // save
  void bt_File22Click();  // cancel
  void bt_File23Click();  // compressed save
  void bt_File31Click();  // save as
  void bt_File32Click();  // cancel
  void bt_File33Click();  // compressed save as
  void bt_File41Click();  // delete

  QLabel* NamePanel() const;
  QLabel* FolderPanel() const;
  QLabel* lbl_File31 = nullptr;
  QLineEdit* ed_File31 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  struct PageWidgets {
    QTreeView* tree = nullptr;
    QLabel* name = nullptr;
    QLabel* folder = nullptr;
  };
  QWidget* BuildPage(int index, const char* caption);
  void ShowPanels(const std::filesystem::path& folder);
  void SetLabel(QLabel* label, const std::string& text, bool warning);
  void SaveAsCheck(bool fromTree);
  void Finish(int result);
  void SelectInTree(const std::filesystem::path& folder);
  void SaveClick(bool compressed);
  void SaveAsClick(bool compressed);

  TSecondMenuData& menu_;
  FilePage page_;
  QStackedWidget* pages_ = nullptr;
  QFileSystemModel* model_ = nullptr;
  PageWidgets w_[4];
  bool shown_ = false;
  bool selecting_ = false;
};

}  // namespace vorb
