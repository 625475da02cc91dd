// The data merge form (データ統合): picks a source project folder in a
// folder tree and merges chosen families or the framing plans of chosen
// floors into the open project's work folder.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Tougou.h"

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
  std::filesystem::path SourceFolder;  // long form of the folder selected in the tree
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
  void bt_File11Click();
  void btFszClick();
  void sgrFszSelectClick(int row, int column);

 private:
  void FormShow(const std::filesystem::path& startFolder);
  // A folder chosen in the tree (click, double-click or the keyboard).
  void ftvp_file11Click(const std::filesystem::path& folder);
  void SelectInTree(const std::filesystem::path& folder);
  void SetPanel(QLabel* panel, const QString& text, bool warning);
  void ShowSamePanel();

  Tfm_TougouData data_;
  QTreeView* ftvp_file11 = nullptr;
  QFileSystemModel* model_ = nullptr;
  QLabel* pn_File11 = nullptr;
  QLabel* pn_File12 = nullptr;
  std::array<QCheckBox*, kTougouFamilies> chb_{};
  QPushButton* btFsz = nullptr;
  QTableWidget* sgrFszSelect = nullptr;
  bool selecting_ = false;
};

}  // namespace vorb
