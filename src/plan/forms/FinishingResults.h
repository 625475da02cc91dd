// The finishing result view of 意匠部材: Button30fini ("式"/"図") opens and
// closes it; the fourteen part grids (sgr101 … sgr504) of the room chosen
// in ComboBox9Fini, grouped by RadioGroup5 (F1床, F2巾, F3壁, F4天, F5雑,
// F7前, F8次), edited through Edit16 laid over the current cell;
// Button39 "結果確認・編集終了" ends the result work. Beside the grids the
// basis formulas (pnsgrformula, 根拠式); in the plan's place the basis
// sketch (Panel78fini: PaintBox13fini, PaintBox14fini) when 実図 is cleared.
#pragma once

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>

#include "plan/FinishingEngine.h"
#include "plan/view/PlanOverview.h"

class QCheckBox;
class QPainter;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace vorb {

struct PlanPaintOptions;
class FinishingNamingPanel;
class RadioGroup;

inline constexpr const char* kNoCalculatedRooms =
    "部屋計算の実行後、結果確認・編集が可能です。現在、計算済の部屋はありません。";

class FinishingResultsPanel : public QWidget {
 public:
  FinishingResultsPanel(FiniHost& host, FinishingNamingPanel& naming, QWidget* parent);

  QPushButton* OpenButton() const { return button30_; }  // Button30fini
  QLineEdit* Editor() const { return edit16_; }          // Edit16
  QTableWidget* Grid(int32_t code) const;
  RadioGroup* Parts() const { return radio5_; }          // RadioGroup5
  // The unit and work-type lists go beside the grids.
  void AddBeside(QWidget* w);

  void Button30finiClick();
  void Button39Click();
  // A grid made active by a click.
  void GridClick(int32_t code);
  void RadioGroup5Click(int item);
  // The room chosen in ComboBox9Fini while the view is open.
  void ShowChosenRoom(int item);
  // The stored results of one room of the room mode (room: its place in
  // the floor's rooms), from the room list or after the room's finish
  // groups were made: the grids at the side, the room's name in the name
  // box, the floor grid active. Hide writes the grids shown back and puts
  // the panel away.
  void ShowRoomResultPanel(int32_t room);
  void HideRoomResultPanel();
  bool RoomResultShown() const { return roomResult_; }
  // Edit16's keys; true when the key was taken.
  bool Edit16KeyDown(int key, Qt::KeyboardModifiers mods);
  // The n-th room of the kind chosen in RadioGroup24 (9999 none).
  int32_t RoomOfKindAt(int32_t n) const;
  // The grids shown again from the shared state, Edit16 over the active cell.
  void ShowGrids();

  // The display ticks (FinishingDisplay.cpp): the room panel Panel114
  // (部屋寸法, 部屋面積, 部屋外面, 部屋建具) mirrors the room strip Panel132
  // (長さ, 面積, 外面, 建具) pair by pair; CheckBox59 colours every
  // calculated room.
  std::array<QCheckBox*, 4> RoomBoxes() const { return panel114_; }
  QCheckBox* AllRoomsBox() const { return check59_; }
  void ConnectRoomStrip(const std::array<QCheckBox*, 4>& strip);
  // The ticks as the plan painter reads them.
  void ReadDisplayOptions(PlanPaintOptions& o) const;

  // The basis views: 根拠式 (CheckBox14) shows the formula legend
  // pnsgrformula beside the grids, 根拠図 (CheckBox42) has the room's basis
  // sketch drawn, 実図 (CheckBox40) cleared shows the sketch panel
  // Panel78fini in the plan's place.
  QCheckBox* FormulaBox() const { return check14_; }
  QCheckBox* SketchBox() const { return check42_; }
  QCheckBox* RealPlanBox() const { return check40_; }
  QTableWidget* FormulaGrid() const { return sgrformula_; }
  QWidget* FormulaPanel() const { return pnsgrformula_; }
  QWidget* SketchPanel() const { return panel78_; }  // Panel78fini, placed by the window
  QWidget* SketchBox13() const { return paint13_; }  // PaintBox13fini
  QWidget* SketchBox14() const { return paint14_; }  // PaintBox14fini
  void CheckBox14Click();
  void CheckBox42Click();
  void CheckBox40Click();
  void PaintBox13finiPaint(QPainter& p, const QRect& box);
  void PaintBox14finiPaint();
  void pnsgrformulaResize();
  // A splitter moved: the panels laid out again, Edit16 back over its cell.
  void SplitterMoved();
  // The plan view (PaintBox1) shown, or collapsed for the sketch panel.
  std::function<void(bool)> ShowPlan;
  // The drawing side beside the results (plan or sketch) kept, or given up
  // to the results while neither 根拠図 nor 根拠式 is ticked.
  std::function<void(bool)> ShowDrawingSide;

  // The overview plan PaintBox14 (FinishingOverview.cpp), above the plan
  // while the view is open with 根拠図 and 実図 ticked outside the room
  // mode: for the bulk rooms the floor's overview, the room under the
  // pointer picked (HoverOwner) and named in Label68, a click on it shows
  // that room; for the individual rooms the room list, a click on a room
  // shows it. Each handler is true when it took the event.
  bool PaintBox14Paint(QPainter& p, int w, int h);
  bool PaintBox14MouseMove(int x, int y);
  bool PaintBox14MouseUp(int x, int y);
  bool OverviewShown() const { return overviewShown_; }
  // The window places PaintBox14 (shown) or collapses it, repaints it,
  // shows a room name in Label68, and tells the room list's hovered room
  // (the n-th individual room, 9999 none).
  std::function<void(bool)> ShowOverview;
  std::function<void()> RepaintOverview;
  std::function<void(const QString&, QRgb)> ShowHoverName;
  std::function<int32_t()> ListHover;
  // The rulers beside the plan (Panel44 above, Panel43 on the left),
  // collapsed while the view is open.
  std::function<void(bool)> ShowRulers;
  // Closing on the individual rooms: the room panel Panel107 back with the
  // room list.
  std::function<void()> ShowRoomList;

  // The material list (ListBox7) and its layers, kept by the lists panel.
  std::function<int()> MaterialLines;
  std::function<int()> MaterialRow;
  std::function<void(int)> SetMaterialRow;
  // Shift+Left/Right of the grid editors: the material list (layers 0) takes
  // its first line, or (1) its layers take the cursor.
  void MaterialFocus(int layers);
  // Shift+Up/Down: without materials the part grid's neighbouring cell is
  // looked at (true); otherwise the list or its layers move one line.
  bool MaterialStep(int d);
  // A room's rows shown in the grids (its summary follows).
  std::function<void(int32_t)> OnRoomShown;
  // After Enter has put the cursor on the unit (0) or work-type (1) column,
  // that list takes the focus.
  std::function<void(int)> FocusList;
  // Ctrl+Up/Down: the previous or next part group of RadioGroup5 (wrapping).
  void StepGroup(int d);
  // Called as the view opens, before it takes its place: the side panels
  // it replaces give way first, so the window never has to hold both.
  std::function<void()> OnOpening;
  // Called after the view closed (the calculation strip's 修正付/リセット).
  std::function<void()> OnClosed;
  // Button39's work on the window (tool buttons, zoom).
  std::function<void()> OnEndResults;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  FiniContext C() { return h_.Context(); }
  void LayoutFiniPanels();
  // The result side's width in the window, the drawing side beside it.
  void SizeResultSide();
  // The heights of the sub-grids, plain or with the active one enlarged.
  void SizeSubGrids();
  // sgrSelectedMSet: the chosen composite's layers under its row of
  // sgrFukugou, or hidden.
  void ShowLayerSet();
  void HighlightFiniPartLabel();
  void FillRoomNameCombo();
  void ChooseGroup(int item);
  void AfterEngine();
  QWidget* BuildPanel114();
  QWidget* BuildSketchPanel(QWidget* window);
  void RepaintSketches();
  void ShowLegend();
  void PlaceOverview();
  void SwitchToPick(int32_t item);
  // The active group taken from RadioGroup5's item (F7前 and F8次 keep it).
  void FollowRadioGroup5();
  void ShowRoom(int32_t room);
  // Label34 and, with 仕上レイヤ, the part group's composites in sgrFukugou.
  void ShowComposites();
  // Enter in Edit16: the text committed, or kept when refused.
  void CommitEntry();
  // The grids of the room shown stored back; false (the room stays) when a
  // cell could not be.
  bool LeaveRoom();

  FiniHost& h_;
  FinishingNamingPanel& naming_;
  QPushButton* button30_ = nullptr;
  QWidget* panel101_ = nullptr;
  RadioGroup* radio5_ = nullptr;
  std::array<QTableWidget*, 14> grids_{};
  std::array<QWidget*, 14> labels_{};
  QLineEdit* edit16_ = nullptr;
  QCheckBox* check17_ = nullptr;  // F9◆拡大
  QPushButton* button39_ = nullptr;
  QVBoxLayout* beside_ = nullptr;
  std::array<QCheckBox*, 4> panel114_{};  // CheckBox55, 56, 58, 57
  std::array<QCheckBox*, 4> strip_{};     // CheckBox27, 28, 29, 35
  QCheckBox* check59_ = nullptr;
  QHBoxLayout* columns_ = nullptr;  // the three columns of part groups
  QCheckBox* check16_ = nullptr;  // 部位別確認: one part group at a time
  QCheckBox* check43_ = nullptr;  // 仕上レイヤ
  QLabel* label34_ = nullptr;
  QTableWidget* fukugou_ = nullptr;  // sgrFukugou
  QTableWidget* mset_ = nullptr;     // sgrSelectedMSet
  QCheckBox* check14_ = nullptr;  // 根拠式
  QCheckBox* check42_ = nullptr;  // 根拠図
  QWidget* panel141_ = nullptr;
  QCheckBox* check40_ = nullptr;  // 実図
  QWidget* pnsgrformula_ = nullptr;
  QTableWidget* sgrformula_ = nullptr;
  QWidget* panel78_ = nullptr;
  QWidget* paint13_ = nullptr;
  QWidget* paint14_ = nullptr;
  // The overview box's part of the last basis sketch.
  FiniSheetPage sketchOverview_;
  void CheckBox16Click();
  void CheckBox43Click();
  int32_t shownCode_ = 0;
  bool overviewShown_ = false;
  MiniPlan mini_;  // the overview's transform of its last paint
  bool filling_ = false;
  bool roomResult_ = false;  // ShowRoomResultPanel's grids shown
};

}  // namespace vorb
