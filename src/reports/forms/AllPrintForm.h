// 躯体積算（ＶＯＲＢ）, the merged printing of several projects: up to 20
// calculated projects picked in a folder tree and listed in a grid; the
// print button sums them and prints the merged total sheets as one
// document.
#pragma once

#include <QDialog>
#include <filesystem>
#include <optional>

#include "reports/AllPrint.h"
#include "reports/AllPrintDb.h"
#include "reports/AllPrintDbPages.h"

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeView;

namespace vorb {

struct AllPrintFormData {
  AllPrintList List;
  std::filesystem::path SelectedFolder;
  int PageLeftOffset = 200;
};

class Tfm_All_Print_Form : public QDialog {
  Q_OBJECT
 public:
  // startFolder: the last project folder, or where the recent list starts.
  Tfm_All_Print_Form(const std::filesystem::path& startFolder, QWidget* parent = nullptr);

  const AllPrintFormData& Data() const { return data_; }

  void ftvp_file11Click(const std::filesystem::path& folder);
  void bt_File31Click();  // 物件決定
  void bt_File32Click();  // 物件取消
  void bt_File35Click();  // 印刷実行

  // The route over the print tables; no control starts it. Projects are
  // opened twice: every project's names are merged, the names sorted, then
  // every project's level-4 totals merged. The first name merge after the
  // merged tables are opened, or after a level merge, starts a new merge
  // from empty merged tables.
  bool PrtData_TmpCopy(const std::filesystem::path& location);
  void PrtData_TmpDelete(const std::filesystem::path& location);
  void CheckTables(const std::filesystem::path& folder);
  bool TmpOpenTables();  // the merged tables of the program folder
  void TmpCloseTables();
  bool DataOpenTables(const std::filesystem::path& location);  // the project's copies
  void DataCloseTables();
  void Name_DataSyukei();
  void Name_Data_Sort();
  void Lvl2_DataSyukei();
  PrintSettings Read_Data(const std::filesystem::path& folder);
  bool Data_Check(const PrintSettings& first, const PrintSettings& second);
  // The printout of the merged tables: the project list, then the merged
  // sheets, as one document "Vorb 総集計表".
  AllPrintNamePage Print_NameMove() const;
  AllPrintDataPage Print_DataMove() const;  // from the open merged tables
  void Lvl_All_Print();

  QTreeView* ftvp_file11 = nullptr;
  QTableWidget* sgr_Prt_21 = nullptr;
  QLabel *lbl_File11 = nullptr, *pn_File11 = nullptr, *pn_File12 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ShowList();
  void SelectInTree(const std::filesystem::path& folder);

  AllPrintFormData data_;
  QFileSystemModel* model_ = nullptr;
  bool selecting_ = false;
  std::optional<PrintTableData> merged_, project_;
  bool mergeStarted_ = false;
};

}  // namespace vorb
