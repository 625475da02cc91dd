// The member list editor window (リスト部): one tab per member kind sharing
// one set of name, floor and copy controls, grids and buttons.
#pragma once

#include <QDialog>
#include <filesystem>

#include "lists/ListMenuData.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace vorb {

class TListMenu : public QDialog {
  Q_OBJECT

 public:
  TListMenu(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder,
            QWidget* parent = nullptr);
  ~TListMenu() override;

  TListMenuData& Data() { return d_; }
  // Record count of the current kind on the current floor.
  int32_t CurCount() const;
  // Stores the current record, lays the tab out and shows the record.
  void SetupLstTab();
  void ShowLstRecord(bool refreshName);

  void done(int r) override;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;
  void showEvent(QShowEvent* ev) override;

 private:
  void BuildControls();
  void FormShow();
  void EnterKind(int32_t kind);
  void TabChanged(int index);
  void StoreCurrent();
  void SaveKind();
  LstFloors Floors() const;
  bool MayLeaveNewRecord();
  void ChangeFloor(int32_t floor, bool updateNbase);
  void FillFloorBoxes();
  void FillNameCombo();
  void FillCopyCombo();
  void RefreshGrids();
  void ShowCalcFlags();
  void Go(const LstCursor& c);
  void PlaceEditor(QTableWidget* grid, QLineEdit* ed, int32_t col, int32_t row);
  void HideEditors();
  // Key routines of the overlay edits; true when the key was taken.
  bool SizeKey(int key);
  bool IronKey(int key);
  bool SizeEKey(int key);
  bool ExtraKey(int key);
  bool NameKey(int key);
  bool CopyKey(int key);
  void NamePicked(int index);
  void CalcClicked(int s, bool checked);
  void BackClick();
  void ForeClick();
  void NextClick();
  void ReInputClick();
  void EraseClick();
  void BColumnClick();

  TListMenuData d_;
  bool shown_ = false;
  bool closing_ = false;
  int tabKind_ = 0;

  QTabWidget* pcListControl = nullptr;
  QWidget* pnShared = nullptr;
  QLineEdit* edSection = nullptr;
  QLineEdit* edNumber = nullptr;
  QLabel* lblMax = nullptr;
  QComboBox* cbLstFloor = nullptr;
  QToolButton* bbDown = nullptr;
  QToolButton* bbUp = nullptr;
  QPushButton* btUp = nullptr;
  QToolButton* bbBack = nullptr;
  QComboBox* cbLstName = nullptr;
  QToolButton* bbFore = nullptr;
  QComboBox* cbCopy = nullptr;
  QComboBox* cbCopyFl = nullptr;
  QCheckBox* ckbCalCon = nullptr;
  QCheckBox* ckbCalKata = nullptr;
  QCheckBox* ckbCalDo = nullptr;
  QComboBox* cbKatawaku = nullptr;
  QComboBox* cbConcrete = nullptr;
  QTableWidget* sgrSize = nullptr;
  QTableWidget* sgrSizeE = nullptr;
  QTableWidget* sgrExtra = nullptr;
  QTableWidget* sgrIron = nullptr;
  QLineEdit* edInp = nullptr;
  QLineEdit* edSizeE = nullptr;
  QLineEdit* edExtra = nullptr;
  QLineEdit* edIron1 = nullptr;
  QPushButton* btNext = nullptr;
  QPushButton* bnReInput = nullptr;
  QPushButton* bnErase = nullptr;
  QPushButton* btSecLst = nullptr;
  QPushButton* btnBColumn = nullptr;
};

}  // namespace vorb
