// 意匠積算: the finishes take-off window. One window over the take-off data
// of the project (TComplexFormulaData) and the edit state of the open room
// (CfEditor): six tabs of take-off kinds sharing one panel of controls, the
// room lists, the room header above the plan, the plan of the drawing image
// and the item grid under the part tabs. The main menu opens it modally.
//
// The window's routines are split over several files by concern:
//   ComplexFormula.cpp        lifecycle, tabs and layout, rooms, room grid, underlays
//   ComplexFormulaHeader.cpp  the room header, typed room lines, measures, wall and line kinds
//   ComplexFormulaItems.cpp   the item grid of the part tabs
//   ComplexFormulaKinds.cpp   wall kinds, line colours and the line-kind list
//   CfPlanBox.*               the plan paint box
#pragma once

#include <QDialog>
#include <filesystem>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"
#include "takeoff/items/CfFormulaCheck.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QTabBar;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace vorb {

namespace fs = std::filesystem;

class CfPlanBox;

class TComplexFormula : public QDialog {
  Q_OBJECT
 public:
  TComplexFormula(const fs::path& workFolder, const fs::path& shareFolder, QWidget* parent = nullptr);
  ~TComplexFormula() override;

  TComplexFormulaData& Data() { return d_; }
  CfEditor& Editor() { return e_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // ---- Lifecycle, tabs and layout, rooms, room grid, underlays ----
  void BuildControls();

  // ---- Room header, typed room lines, measures, wall and line kinds ----
  // Fills the header area above the plan with its controls.
  void BuildHeaderPanel(QWidget* host);

  // ---- Item grid of the part tabs ----
  // Fills Panel25 (under the part tabs) with the item grid and its controls.
  void BuildItemPanel(QWidget* host);
 public:
  // Refills StringGrid5 from the open room's item rows of the active part tab.
  void RefreshItemGrid();
  // The room's measures that typed formulas may name (CH, HTA, VTA …), as
  // the measures display shows them; without it only CH, from Edit2.
  std::function<CfRoomMeasureTexts()> RoomMeasureTextsHook;

 private:
  // Key, mouse and paint handling of StringGrid5 (ComplexFormulaItems.cpp).
  friend class ItemGridDelegate;
  void ShowItemGrid();
  void ReturnToItemGrid();
  bool ItemGridKey(int key, Qt::KeyboardModifiers mods);
  bool ItemGridShiftKey(int key);
  void ItemGridCtrlKey(int key, bool keypad);
  void ItemGridEnter();
  void ItemGridMousePress(const QPoint& pos);
  void PartTabChanged(int tab);
  void SetOneLayerButtonState();
  void CopyMarkedRanges();
  void PreviewOrPaste(bool paste);
  void WithdrawPreview();
  std::string PasteBoardKeyText() const;
  void ClearHandMadeRows(bool formulasOnly);
  std::optional<double> EvalItemRowWithMeasures(int row);

  // ---- Wall kinds, line colours and the line-kind list (ComplexFormulaKinds.cpp) ----
  void BuildKindPanels(QVBoxLayout* host);
  void FillWallKindLists();
  void FillLineColorList();
  void PickLineColor();
  void FillLineTypeList();
  void LineKindChosen();
  void RegisterNewLineKind();
  void SteelWallChoiceChanged();
  void KindsTabChanged(int tab);

  TComplexFormulaData d_;
  CfEditor e_;

  // Frame of the window (built by BuildControls).
  QTabBar* PageControl1 = nullptr;   // 内部 外部 軸関連 外構 建具周 断熱他
  QWidget* Panel2 = nullptr;         // the one panel every tab shows
  QWidget* LeftTools = nullptr;      // the left-hand tool area
  QVBoxLayout* LeftToolsLayout = nullptr;
  QWidget* HeaderPanel = nullptr;    // the room header above the plan
  QScrollArea* ScrollBox1 = nullptr;
  CfPlanBox* PaintBox1 = nullptr;    // the plan over the drawing image
  QWidget* RoomPanel = nullptr;      // room list and schedule rooms
  QTableWidget* StringGrid1 = nullptr;  // rooms of the active tab
  QListWidget* ListBox4 = nullptr;      // schedule rooms
  QTabBar* PageControl2 = nullptr;   // 床[F1] 巾木[F2] 壁[F3] 天井[F4] 雑[F5]
  QWidget* Panel25 = nullptr;        // the one panel every part tab shows

  // ---- Item grid of the part tabs ----
  CfGeoWork geo_;                       // the geometry work lists of the recalculation
  QTableWidget* StringGrid5 = nullptr;  // the item rows of the active part
  QPushButton* BitBtn43 = nullptr;      // 補正材抹消
  QPushButton* BitBtn44 = nullptr;      // 補正式消去
  QRadioButton* RadioGroup39Cut = nullptr;   // 切取 (else ｺﾋﾟｰ)
  QCheckBox* CheckBox114 = nullptr;     // 切貼
  QCheckBox* CheckBox66 = nullptr;      // 式表
  bool itemSyncing_ = false;            // the view is being filled from the model
  int PasteBoardPos = 0;                // the entry the next Ctrl+P shows
  int PasteSavedCol = 0;                // the cursor column before a preview

  // ---- Wall kinds, line colours and the line-kind list ----
  QListWidget* ListBox1 = nullptr;      // line kinds of the tab
  QWidget* PaintBox4 = nullptr;         // their colour samples
  QComboBox* ComboBox10 = nullptr;      // 共通壁種
  QLineEdit* Edit27 = nullptr;          // new line-kind name
  QLineEdit* Edit34 = nullptr;          // wall-face offset (mm)
  QLabel* Label40 = nullptr;            // 外壁[ ? ]
  QLabel* Label55 = nullptr;            // 鉄骨周[ ? ]
  QRadioButton* RadioGroup10Outer = nullptr;  // 外壁材 (else 鉄骨周)
  QRadioButton* RadioGroup10Steel = nullptr;
  QListWidget* ListBox2 = nullptr;      // wall kinds or line kinds
  QListWidget* ListBox17 = nullptr;     // the wall kinds' work-type codes
  QWidget* PaintBox5 = nullptr;         // colour samples of the line kinds
  QCheckBox* CheckBox74 = nullptr;      // 線色カスタマイズ
  bool listBox2ShowsColors_ = false;
  std::string listBox1Hover_;
};

}  // namespace vorb
