// The member list editor window (リスト部): one tab per member kind sharing
// one set of name, floor and copy controls, grids and buttons.
#pragma once

#include <QDialog>
#include <QTableWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/Formula.h"
#include "lists/ListMenuData.h"
#include "lists/SectionPics.h"
#include "lists/forms/LstWidgets.h"

// Declares the member list editor dialog. It owns its TListMenuData by value and hands it out
// through Data(), so callers change the dialog's own state. One tab widget switches between member
// kinds, and grids, overlay line edits, picture boxes and per-kind panels and slab controls are
// all held as widget pointers. The key routines of the overlay edits report whether they used a
// key, and eventFilter is the Qt hook through which events of child widgets can be seen and
// stopped. OpenMemberTable is a caller-set std::function and can be empty.
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class QToolButton;

namespace vorb {

// A QObject subclass with Q_OBJECT, so the header must go through Qt's moc for its meta-object
// code to exist.
class TListMenu : public QDialog {
  Q_OBJECT

 public:
  // Both folders are taken by const reference. The parent defaults to nullptr, which makes the
  // dialog a top-level window unless a parent is given.
  TListMenu(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder,
            QWidget* parent = nullptr);
  // The destructor is declared out of line, so the complete types of the forward-declared widgets
  // are only needed where it is defined.
  ~TListMenu() override;

  // Returns a non-const reference to d_. It stays valid only while this dialog exists.
  TListMenuData& Data() { return d_; }
  // Record count of the current kind on the current floor.
  int32_t CurCount() const;
  // Stores the current record, lays the tab out and shows the record.
  void SetupLstTab();
  void ShowLstRecord(bool refreshName);

  // "一覧表/印刷" opens the member list table, a window of a later group:
  // the main menu hands it in. The button stays disabled without it.
  std::function<void(TListMenu&)> OpenMemberTable;
  // After the table: the kind's tab, its lists read again, on a new record.
  void ReturnToKind(int32_t kind);

  // Overrides QDialog::done, which accept() and reject() both reach with their result code. Any
  // step needed on every way the dialog closes belongs here.
  void done(int r) override;

 protected:
  // Follows the Qt contract: returning true swallows the event for the watched object, and
  // returning false lets it reach that object as usual.
  bool eventFilter(QObject* obj, QEvent* ev) override;
  // Qt calls this each time the dialog is shown, not only the first time.
  void showEvent(QShowEvent* ev) override;
  // Runs on every size change of the dialog, including the first layout before it appears.
  void resizeEvent(QResizeEvent* ev) override;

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
  void UpClick(bool updateNbase);

  // Tab sheets and the member-specific controls (LstMenu2.cpp).
  QWidget* Panel(QWidget* parent, const char* name, bool horizontal = false);
  QWidget* PanelOf(const char* name) const;
  void Put(const char* panel, QWidget* w);
  void BuildPages();
  void BuildMemberControls();
  void BuildAddGrids();
  void PlaceLstPanels();
  void SizeAddGrids();
  void SizeAddPanel();
  void ShowMemberControls();
  void RepaintPics();
  void ChooseNbaseItems();
  // Addition grids.
  QTableWidget* AddGridOf(int32_t grid) const;
  QLineEdit* AddEditOf(int32_t grid) const;
  void FillAddGridTexts();
  void PlaceAddEditor(int32_t grid, int32_t col, int32_t row);
  // Unlike the other key routines, this one takes the whole QKeyEvent rather than a key code, so
  // it can read modifiers and text as well as the key.
  bool AddKey(int32_t grid, QKeyEvent* ev);
  void AddMemoClick(int32_t grid);
  // Openings and end zones.
  TOpenGrid* OpenGridOf(int32_t kind) const;
  void ToggleOpenPanel(int32_t kind);
  QRect OpenPanelRect(int32_t kind) const;
  void OpenEnter(int32_t kind);
  void OpenButton(int32_t kind, const char* text, bool isDeduction, bool stepOn);
  void ReadOpenings(int32_t kind);
  void ShowOpenings();
  void PlaceSlabHeaders();
  int SlabHeaderColumnNeed() const;
  void EndZoneExit(QLineEdit* ed);
  // Base columns.
  void BaseTopTaken(bool enter);
  void MainBarRiseTaken(bool enter);
  void ApplyToFloor(bool baseTop);
  void HoopClick(bool cHoop, int item);

  // A value member, so the record data is built with the dialog and destroyed with it.
  TListMenuData d_;
  bool shown_ = false;
  bool closing_ = false;
  // Starts at 0 until a kind is entered.
  int tabKind_ = 0;

  // Every widget pointer below starts as nullptr. It stays null until it is assigned, so code that
  // runs before the controls exist must not dereference it.
  QTabWidget* pcListControl = nullptr;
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
  QLabel* lblKataS = nullptr;
  QLabel* lblVoid = nullptr;

  TFormula formula2_;
  // Held by value. Its records belong to the dialog, not to d_.
  std::vector<FootingLstRec> footings_;
  FootingPicValues footPic_;
  ColumnPicValues colPic_;
  GirderPicValues girderPic_;
  bool layingOut_ = false;

  // Eight tab-page slots, value-initialized to nullptr by the empty braces.
  std::array<QWidget*, 8> pages_{};
  TPaintBox* pbPic1 = nullptr;
  TPaintBox* pbPic2 = nullptr;
  TPaintBox* pbPic3 = nullptr;
  // Three panel slots, zero-initialized by the empty braces, alongside the three addition grids
  // and their three edits below.
  QWidget* pnAddPanels[3] = {};
  QTableWidget* sgrAddC = nullptr;
  QTableWidget* sgrAddK = nullptr;
  QTableWidget* sgrAddT = nullptr;
  QLineEdit* edAdd1 = nullptr;
  QLineEdit* edAdd2 = nullptr;
  QLineEdit* edAdd3 = nullptr;
  QPushButton* btAddCKind = nullptr;
  QPushButton* btAddKKind = nullptr;
  QPushButton* btAddCMemo = nullptr;
  QPushButton* btAddKMemo = nullptr;
  QPushButton* btAddTMemo = nullptr;
  QLabel* pnJoint = nullptr;
  QLabel* pnJointL = nullptr;
  QLabel* pnJointS = nullptr;
  QLabel* pnJointW = nullptr;
  QLabel* pnJointH = nullptr;
  // Six line edit slots, all nullptr until they are built.
  std::array<QLineEdit*, 6> edShow{};
  QButtonGroup* rgCHoop = nullptr;
  QButtonGroup* rgGHoop = nullptr;
  QButtonGroup* rgHabaRange = nullptr;
  QButtonGroup* rgBCHaba = nullptr;
  QButtonGroup* rgStr = nullptr;
  QButtonGroup* rgWall = nullptr;
  QButtonGroup* RadioGroup1 = nullptr;
  QButtonGroup* rgMainBarH = nullptr;
  QGroupBox* gbGHoop = nullptr;
  QButtonGroup* footShapes = nullptr;
  QButtonGroup* colShapes = nullptr;
  QButtonGroup* bcolShapes = nullptr;
  QComboBox* cbNbase = nullptr;
  QWidget* pnNbase = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* edMainBarH = nullptr;
  // Slab (index 0) and pressure slab (index 1) controls.
  std::array<std::array<QCheckBox*, 4>, 2> chkBend{};
  // Both entries start as nullptr.
  std::array<QCheckBox*, 2> chkMochi{};
  std::array<std::array<QLineEdit*, 4>, 2> edZone{};
  // Two open grid slots, zero-initialized like the arrays next to them.
  std::array<TOpenGrid*, 2> sgrOpen{};
  std::array<QWidget*, 2> pnOpen{};
};

}  // namespace vorb
