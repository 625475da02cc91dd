// The data merge form (データ統合): picks a source project folder in a
// folder tree and merges chosen families or the framing plans of chosen
// floors into the open project's work folder.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/Tougou.h"

class QCheckBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeView;

namespace vorb {

// The form's own data.
struct Tfm_TougouData {
  std::filesystem::path WorkFolder;
  std::filesystem::path SourceFolder;
  bool FloorPickMode = false;
  std::vector<uint8_t> FloorCopyFlag;  // per floor entry, 1 = copy
  int32_t FloorCount = 0;
  std::vector<std::string> FloorNames;  // entry 0 unused
};

class Tfm_Tougou : public QDialog {
  Q_OBJECT
 public:
  // workFolder: the open project's work folder; startFolder: the folder
  // first selected (the last project folder, a recent one or the program
  // folder); floorNames: FloorNameTable entries 0..floorCount.
  Tfm_Tougou(const std::filesystem::path& workFolder, const std::filesystem::path& startFolder, int32_t floorCount,
             std::vector<std::string> floorNames, QWidget* parent = nullptr);

  Tfm_TougouData& Data() { return data_; }
  void SelectFolder(const std::filesystem::path& folder);
  void bt_File11Click();
  void btFszClick();
  void sgrFszSelectClick(int row, int column);

 private:
  void FormShow();
  void ftvp_file11Click();
  void ShowSamePanel();

  Tfm_TougouData data_;
  QTreeView* tree_ = nullptr;
  QFileSystemModel* model_ = nullptr;
  QLabel* pn_File11 = nullptr;
  QLabel* pn_File12 = nullptr;
  std::array<QCheckBox*, kTougouFamilies> chb_{};
  QPushButton* btFsz = nullptr;
  QTableWidget* sgrFszSelect = nullptr;
};

}  // namespace vorb
