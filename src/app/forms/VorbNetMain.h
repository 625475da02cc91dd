// VorbNet: the result merge of several project folders into a new one,
// opened from the main menu while no project is open.
#pragma once

#include <QDialog>
#include <filesystem>
#include <vector>

#include "app/VorbNet1.h"

class QFileSystemModel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QString;
class QRadioButton;
class QTableWidget;
class QTreeView;

namespace vorb {

class TVorbNet : public QDialog {
 public:
  TVorbNet(const fs::path& startFolder, QWidget* parent = nullptr);

  const std::vector<MergePickRec>& Picks() const { return picks_; }

 private:
  void ShowMergeHelp();
  void KindClick(int kind);
  void FolderClick(const fs::path& folder);
  void AddPick();
  void ClearPicks();
  void DestinationOrRun();
  void ShowPicks();
  void ResetForm();
  // Shows the folder in the tree without taking it.
  void ShowFolder(const QString& folder);

  std::vector<MergePickRec> picks_;
  int state_ = 0;  // 0 picking, 1 destination chosen
  bool showing_ = false;
  fs::path candidateFolder_;
  std::string candidateName_;

  QRadioButton* kinds_[3] = {};
  QFileSystemModel* model_ = nullptr;
  QTreeView* DirectoryListBox1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QPushButton* BitBtn5 = nullptr;
  QTableWidget* StringGrid4 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
};

}  // namespace vorb
