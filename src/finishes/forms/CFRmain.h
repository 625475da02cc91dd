// 共通仕上表: the common finishes schedule window. It loads every schedule
// file when shown and saves them all when closed; the master set, the
// missing-finishes table and the favourite pages live here too.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>

#include "finishes/CFR1.h"
#include "finishes/CFRRooms.h"
#include "finishes/FiniCommonSets.h"
#include "finishes/FiniMasters.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QTimer;
class QWidget;

namespace vorb {

class TCFR : public QDialog {
  Q_OBJECT
 public:
  // edition: the main menu's edition label ("F" hides 外部, 外構, 建具部).
  TCFR(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder,
       const QString& edition, QWidget* parent = nullptr);
  ~TCFR() override;

  TCFRData& Data() { return d_; }
  // Opens an address of a reference pane (a web page or a program-folder
  // file); tests replace it.
  std::function<void(const QString&)> OpenAddress;
  // Steps the small-part list after a layer is closed; 1 when it wrote a
  // small-part header into the part grid.
  std::function<int()> SmallPartStep;
  // True while the interior place kind is a bay window (出窓（内外共）): the
  // wall-kind row then fills its side and front wall boxes.
  std::function<bool()> InteriorBayWindow;

  // --- the part grid (CFRgrid.cpp) ---
  int PlaceTab() const;  // t = place tab page + 2
  int PartPage() const;
  bool FittingsTab() const;
  EditGrid GridCells() const;
  void SetGridCells(const EditGrid& grid);
  void FillEditGrid();
  void CommitEditGrid();
  void InsertEditRows(int n);
  void DeleteEditRow();
  void RestoreEditCursor();
  void SaveEditCursor();
  void LoadRoomMaterials(int room);
  void ClearPartMaterials();
  void ShowPartPage();
  int NextSmallPartHeader();
  bool CompleteLayerByEnter();
  void CollectLayerRun();
  bool CheckEditComplete();
  void FillOverviewBoard();
  void MarkRoomChanged();
  // --- master lists, room grid, units and work types (CFRmasters.cpp) ---
  void RefreshMasterLists();
  void FillSingleMasterGrid();
  void FillCompositeMasterGrid();
  void FillScheduleRoomGrid();
  void ShowScheduleRoom();
  void ShowCommonMaterialCheck();
  void StepSingleHighlight(bool down);
  void StepCompositeHighlight(bool down);
  int TakeSingleMaster();
  int TakeCompositeMaster();
  void FillBaseboardSections();
  void DeleteMasters(bool allSingles, bool allComposites);
  void FillUnitLists();

  // The save reminder's minute tick and its count.
  void Timer1Timer();
  int MinutesSinceSave() const { return minutes_; }
  void BitBtn13Click();

  // --- rooms and places (CFRRoomList.cpp) ---
  // The edit area: 0 or less nothing loaded, room index + 1 loaded, 9999 a
  // new room being entered.
  int RoomTag() const { return d_.Edit.RoomTag; }
  PlaceChoice Place() const;
  RoomBoxes CurrentBoxes() const;
  void RegisterRoomEntry();
  void StringGrid1MouseDown(int y);
  void StringGrid1MouseMove(int x, int y);
  void StringGrid1MouseUp(int y);
  void BitBtn12Click();
  void BitBtn14Click();
  void BitBtn3Click();
  void BitBtn23Click();
  void ShowPlaceKindLayout();

  // --- common material sets, material changes, small-part picks (CFRsets.cpp) ---
  bool FinishesMode() const;
  void RadioGroup6Click(bool finishes);
  void ListPartCopyEntries();
  void ShowCopyEntry();
  void TickRoomsOfCopyEntry();
  void BitBtn21Click();
  void BitBtn15Click();
  void BitBtn28Click();
  void BitBtn30Click();
  void BitBtn20Click();
  void BitBtn24Click();
  void CheckListBox2MouseUp();
  std::vector<bool> CopyTicks() const;
  void SetCopyTicks(const std::vector<bool>& ticks);
  void CheckBox8Click(bool on);
  void CheckBox10Click();
  void ShowMaterialUsage();
  void CheckListBox3MouseUp(int x);
  void ListBox3MouseUp();
  void BitBtn18Click();
  void ListBox4Pick();

  // --- view handlers: sizes, the list board's type, the spare header cell ---
  void FormResize();
  void Panel88Resize();
  void PageControl2Resize();
  void RadioGroup1Click(int item);
  void BitBtn4Click();
  void CheckListBox1Click();
  void CheckBox14Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void BuildControls();
  QWidget* BuildLeftPane();
  QWidget* BuildCentre();
  QWidget* BuildFavouritePane();
  QWidget* BuildRightPanes();
  void FoldFavouritePane();
  void FormShow();
  bool FormCloseQuery();
  void AskNewMasterGroup();
  void PageControl1Change(int page);
  void SetPartPages(bool fittings);
  void FillMasterSetCombo();
  void ComboBox1Change(int index);
  void Edit2Enter();
  void CloseNamePanel();
  void FillFavouriteCombo();
  void ComboBox2Change(int index);
  void BitBtn22Click();
  void BitBtn19Click();
  void CheckBox34Click(bool on);
  void ComboBox6Change(int index);
  void FillMissingFinishes();
  void CheckBox13Click(bool on);
  void BitBtn27Click();
  void Navigate(const QString& address);
  void SetHeaderBoxes(const char* name, const char* ceiling);
  // Rooms and places (CFRRoomList.cpp).
  void BuildRoomControls();
  void ResetPlaceControls(int page);
  bool RegisterEditedRoomOnClose();
  bool RoomBoxKeyDown(QLineEdit* box, int key);
  bool Edit1KeyDown(int key);
  void HeaderBoxEnter(QLineEdit* box);
  void RefuseBox(RoomBox box);
  QLineEdit* BoxEdit(RoomBox box) const;
  void ShowRoomBoxes(const ScheduleRoomRec& r);
  void StartNewRoom();
  void ShowNoRoomCaption();
  void LoadClickedRoom(int row);
  void ShowRoomOfRow(int row);
  void ResetAfterCsv();
  void RadioGroup3Click(int item);
  void SetBoxRowsShown(int panelHeight);
  int SmallPartInsert();
  int RoomGridRowAt(int y, bool* onLine) const;
  int RoomGridLastRow() const;
  void SetRoomGridRow(int row);
  // Common material sets (CFRsets.cpp).
  void BuildSetControls();
  void FillCopyList();
  void FillChangeList(int shown);
  void LoadChangeRoom(int room);
  void RadioGroup5Click();
  bool ListBox4KeyDown(QKeyEvent* e);
  bool StringGrid11KeyDown(QKeyEvent* e);
  // The grid written back with its layer runs closed.
  void RoomCommitEdit();
  void FocusPartGrid();
  // The part grid and the master lists (CFRgrid.cpp, CFRmasters.cpp).
  QWidget* BuildPartPane(QWidget* parent);
  QWidget* BuildMasterPane(QWidget* parent);
  bool StringGrid5KeyDown(QKeyEvent* e);
  bool GridEnter();
  void AfterGridKey();
  void StringGrid5KeyUp(QKeyEvent* e);
  void StringGrid5MouseDown();
  void SetKeyMode(KeyMode mode);
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn26Click();
  void BitBtn5Click();
  bool PageControl2Changing(int page);
  void PageControl2Change(int page);
  void SwitchPartPage(int page);
  void StringGrid6MouseUp();
  void InsertWallKind();
  void CheckBox1Click();
  MasterFilter MasterFilterNow() const;
  void ClearHighlight();
  void StringGrid3MouseMove(QMouseEvent* e);
  void StringGrid3Click();
  void RadioGroup15Click();
  void sgrFukugouMouseMove(QMouseEvent* e);
  void sgrFukugouMouseUp(QMouseEvent* e);
  void StringGrid2MouseMove(QMouseEvent* e);
  void StringGrid2MouseUp(QMouseEvent* e);
  void Delete1Click();
  void BitBtn6Click();
  void BitBtn7Click();
  bool Edit5KeyDown(QKeyEvent* e);
  bool ListBox8KeyDown(QKeyEvent* e);
  bool ListBox9KeyDown(QKeyEvent* e);
  void PickListKeyUp(QListWidget* list);
  void EditModeToggled(bool units, bool on);
  void RegisterListEntry(bool units);
  void DeleteListEntry(bool units);
  void ListMouseUp(bool units);
  int MasterGroup() const;

  TCFRData d_;
  QString edition_;
  bool shown_ = false;
  bool finishing_ = false;
  int minutes_ = 0;
  int nameEntryState_ = 0;  // 0 idle, 1 naming a set, 2 naming a set before closing
  int favouriteToSelect_ = 0;
  bool favouriteRegistering_ = false;
  bool fillingSets_ = false;

  QTimer* Timer1 = nullptr;
  QWidget* Panel78 = nullptr;
  QPushButton* BitBtn13 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QWidget* Panel35 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QWidget* Panel8 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit8 = nullptr;
  QLineEdit* Edit9 = nullptr;
  QLineEdit* Edit11 = nullptr;
  QLineEdit* Edit12 = nullptr;
  QLineEdit* Edit13 = nullptr;
  QLineEdit* Edit16 = nullptr;
  QWidget* Panel38 = nullptr;
  QCheckBox* CheckBox8 = nullptr;
  QCheckBox* CheckBox12 = nullptr;
  QCheckBox* CheckBox13 = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QPushButton* BitBtn23 = nullptr;
  QRadioButton* RadioGroup6Room = nullptr;
  QRadioButton* RadioGroup6Finish = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  QWidget* Panel88 = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QCheckBox* CheckBox14 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* Panel2 = nullptr;
  QTabBar* PageControl2 = nullptr;
  QTableWidget* StringGrid4 = nullptr;
  QTableWidget* StringGrid5 = nullptr;
  QCheckBox* CheckBox67 = nullptr;
  QWidget* Panel30 = nullptr;
  QSplitter* Splitter1 = nullptr;  // the place tabs and the favourites pane
  QSplitter* Splitter2 = nullptr;  // the part pane and the master pane
  QList<int> openingSizes_;        // Splitter2 before the missing-finishes pane opened
  QWidget* Panel31 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QLineEdit* Edit14 = nullptr;
  QLineEdit* Edit15 = nullptr;
  QPushButton* BitBtn22 = nullptr;
  QPushButton* BitBtn19 = nullptr;
  QCheckBox* CheckBox34 = nullptr;
  QWidget* Panel40 = nullptr;
  QComboBox* ComboBox6 = nullptr;
  QWidget* Panel36 = nullptr;
  QTableWidget* sgrUnitPrice = nullptr;

  // Rooms and places.
  int dragRow_ = -1;     // Panel10.Tag
  QGroupBox* RadioGroup2 = nullptr;
  QGroupBox* RadioGroup3 = nullptr;
  QButtonGroup* RadioGroup2Items = nullptr;
  QButtonGroup* RadioGroup3Items = nullptr;
  QWidget* Panel24 = nullptr;
  QLabel* Panel24Caption = nullptr;
  QListWidget* ListBox4 = nullptr;
  QWidget* Panel20 = nullptr;
  QWidget* PaintBox1 = nullptr;
  QLabel* Panel10 = nullptr;
  QPushButton* BitBtn12 = nullptr;
  QPushButton* BitBtn14 = nullptr;
  QPushButton* BitBtn16 = nullptr;
  // The part grid and the master lists.
  QWidget* Panel4 = nullptr;
  QTableWidget* StringGrid6 = nullptr;
  QTableWidget* StringGrid9 = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QTableWidget* StringGrid7 = nullptr;
  QTableWidget* StringGrid8 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label13 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QLabel* Label33 = nullptr;
  QRadioButton* RadioGroup15[3] = {};
  QCheckBox* CheckBox45 = nullptr;
  QCheckBox* CheckBox49 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox6 = nullptr;
  QCheckBox* CheckBox7 = nullptr;
  QCheckBox* CheckBox52 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QTableWidget* StringGrid3 = nullptr;
  QWidget* Panel97 = nullptr;
  QLabel* Panel89 = nullptr;
  QLabel* Panel104 = nullptr;
  QTableWidget* sgrFukugou = nullptr;
  QTableWidget* StringGrid2 = nullptr;
  QPushButton* BitBtn6 = nullptr;
  QPushButton* BitBtn7 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QListWidget* ListBox8 = nullptr;
  QListWidget* ListBox9 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QWidget* Panel47 = nullptr;
  QWidget* Panel48 = nullptr;
  QLineEdit* Edit6 = nullptr;
  QLineEdit* Edit7 = nullptr;
  int edit6Tag_ = 0, edit7Tag_ = 0;  // the listed name being changed, index + 1
  int wallKindColumn_ = 0;           // the column selected in StringGrid6
  bool bayFrontNext_ = false;        // the next bay-window wall kind goes to Edit12
  bool updatingGrid_ = false;
  // Common material sets and material changes.
  CopyRefs copyRefs_;
  QWidget* Panel7Sets = nullptr;
  QLabel* Label9 = nullptr;
  QPushButton* BitBtn15 = nullptr;
  QPushButton* BitBtn21 = nullptr;
  QRadioButton* RadioGroup5Replace = nullptr;
  QRadioButton* RadioGroup5Add = nullptr;
  QListWidget* CheckListBox2 = nullptr;
  QListWidget* CheckListBox3 = nullptr;
  QListWidget* ListBox3 = nullptr;
  QCheckBox* CheckBox10 = nullptr;
  QWidget* Panel15 = nullptr;
  QTableWidget* StringGrid10 = nullptr;
  QTableWidget* StringGrid11 = nullptr;
  QPushButton* BitBtn18 = nullptr;
};

}  // namespace vorb
