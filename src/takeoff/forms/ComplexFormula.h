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
//   CfPlanBox.*               the plan paint box
//   ComplexFormulaPlan.cpp    the plan's display options and the wall elevation
#pragma once

#include <QDialog>
#include <filesystem>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

class QLabel;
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

  // ---- Rooms: the room list, schedule rooms, room order and types, the
  // room header, typed room lines, measures and amounts
  // (ComplexFormulaRooms.cpp, ComplexFormulaHeader.cpp) ----
  struct RoomUi;                  // the controls of the room list and the header
  RoomUi* roomUi_ = nullptr;      // a child object of the window
  CfGeoWork RoomGeo;              // work lists of the room steps
  void BuildRoomControls();       // the room list's controls beside StringGrid1 and ListBox4
  void FillRoomGrid();            // StringGrid1 and the type list for the active tab
  void FillScheduleRoomList();    // ListBox4: the schedule rooms of the active tab
  void ShowSelectedRoom(int row);
  void ResetRoomView();
  void ListBox4MouseUp();
  void StringGrid1MouseUp(int row);
  void ShowRoomHeaderValues();    // the header boxes from the editor
  void ShowRoomMeasureValues();   // the measure captions and labels
  void ShowAmountLabels();
  bool HandleRoomHeaderKey(QWidget* box, int key, Qt::KeyboardModifiers mods);
  void AddTypedLine();            // Enter in the line input (Edit4)
  void RecalcOpenRoom();
  void RegisterRoomAndNext();     // 登録＞次へ
  void CommitOpenRoom();          // the open room before the window saves
  void ApplyTypeName();           // 適用 of the room types
  void TabChangedForRooms(int tab);
  // The item grid refilled from the editor after a room is loaded or
  // committed (the item grid's controls connect it).
  void RefreshItemGrid();

  // ---- Item grid of the part tabs ----
  // Fills Panel25 (under the part tabs) with the item grid and its controls.
  void BuildItemPanel(QWidget* host);

  // ---- Plan view: display options and the wall elevation ----
  // Fills the strip above the plan with the display check boxes and the
  // elevation box (shown while 立面 is ticked).
  void BuildPlanOptions(QWidget* host);
  // Repaints the plan and the elevation after a display choice changed.
  void RepaintPlanView();
  // Opens the manual's start page (Manual/Chapter/index.html in the
  // program folder) with the desktop's handler.
  void ShowManualPage();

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

  // Plan view (built by BuildPlanOptions).
  QWidget* PlanOptions = nullptr;    // the strip of display check boxes above the plan
  QWidget* ElevationPanel = nullptr; // Label38 over PaintBox2, shown with 立面
  QWidget* PaintBox2 = nullptr;      // the wall elevation
};

}  // namespace vorb
