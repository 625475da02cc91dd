// The finishing, fixture and steel engines as the finishing panels of the
// plan editor call them. The window holds one engine; every call reports
// whether it ran. The default engine runs nothing: until an engine fills a
// call, the button behind it does only the panel's own part of the work.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plan/PlanFinishResults.h"
#include "plan/PlanModel.h"

namespace vorb {

enum class FiniRun { NotRun, Done };

// The part codes of the fourteen part grids, in the order the grids are held.
inline constexpr std::array<int32_t, 14> kFiniPartCodes{101, 201, 202, 301, 302, 303, 304,
                                                        401, 402, 403, 501, 502, 503, 504};
inline constexpr int32_t kFiniGridRows = 100, kFiniGridCols = 8;

// One part grid of the result view as text: 100 rows of 8 columns and its
// cursor. Column 7 holds the row's layer range.
struct FiniPartGrid {
  int32_t Code = 0;
  std::vector<std::array<std::string, kFiniGridCols>> Cells =
      std::vector<std::array<std::string, kFiniGridCols>>(kFiniGridRows);
  int32_t Row = 0, Col = 0;
};

// The state the finishing panels share with the engines.
struct FiniPanelState {
  FiniPanelState() {
    for (size_t k = 0; k < Grids.size(); ++k) Grids[k].Code = kFiniPartCodes[k];
  }
  int32_t HoverIndex = kPlanNone, HoverOwner = kPlanNone;
  bool HoverHit = false;
  // The room numbers of the floor's bulk rooms in registration order.
  std::vector<int32_t> BulkRoomIndex;
  // The room cursor: the room the last naming or pick made current.
  int32_t RoomCursor = kPlanNone;
  // RadioGroup24: 0 bulk rooms, 1 individual rooms.
  int32_t RoomKind = 0;
  // BitBtn1.Tag of the block editor: 1 a room picked (確認), 3 under review
  // (決定), 0 none.
  int32_t BlockTag = 0;
  // Button30fini.Tag: the result view is open.
  bool ResultOpen = false;
  // The result view: the grids, the active grid (group 100 … 500 and its
  // sub-grid 1 … 4), the chosen composite-material layer (-1 none) and the
  // in-place editor's text.
  std::array<FiniPartGrid, 14> Grids;
  int32_t GridCode = 100, GridSub = 1;
  int32_t MaterialLayerCursor = -1;
  // sgrFukugou.Tag: Shift+Up/Down move in 0 the material list, 1 the layers.
  int32_t LayerFocus = 0;
  std::string EditorText;
  FiniPartGrid& Active() {
    for (FiniPartGrid& g : Grids)
      if (g.Code == GridCode + GridSub) return g;
    return Grids[0];
  }
};

struct FiniContext {
  PlanModel& Model;
  FinishResults& Results;
  FiniPanelState& State;
};

// The schedule check before a calculation: whether any sub-part is unclear
// and the rows listing them (marks ○, △, ×).
struct FiniScheduleCheck {
  FiniRun Run = FiniRun::NotRun;
  bool Unclear = false;
  std::vector<std::vector<std::string>> Rows;
};

// A finishing calculation: CarryOverFailed when a 修正付 run could not carry
// some corrections of the result lines over.
struct FiniCalcOutcome {
  FiniRun Run = FiniRun::NotRun;
  bool CarryOverFailed = false;
};

// What the print panel asks for.
struct FiniPrintChoice {
  bool Sheets = false, Sketches = false, Explanations = false;
  bool Binding = false, Reversed = false, OneSet = true;
  int32_t Target = 1;  // 0 picked rooms, 1 the floor's rooms, 2 every floor
};

class FinishingEngine {
 public:
  virtual ~FinishingEngine() = default;

  // --- room naming and blocks, result view and part grids, unit and
  // work-type lists, calculation run, conditions and print ---------------
  virtual FiniRun CheckRoomBeamClearance(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun BuildRoomFaceSegments(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun SnapshotFloorMembers(FiniContext&, int32_t /*floor*/) { return FiniRun::NotRun; }
  virtual FiniRun CheckRoomFaceEdit(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun CommitRoomFaceEdit(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun DiscardRoomEditPoints(FiniContext&) { return FiniRun::NotRun; }
  // True when the block editor's work list of wall segments holds any.
  virtual bool HasWallSegments(FiniContext&) { return false; }
  virtual FiniRun EraseMarkedRooms(FiniContext&) { return FiniRun::NotRun; }
  // The result view: fills the grids from the room's result rows, writes
  // them back, and the cursor moves and row edits of the active grid.
  virtual FiniRun ShowRoomResult(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun SaveRoomGrids(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun GotoNextEmptyRow(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun MoveGridCol(FiniContext&, int32_t /*d*/) { return FiniRun::NotRun; }
  virtual FiniRun MoveGridRow(FiniContext&, int32_t /*d*/) { return FiniRun::NotRun; }
  virtual FiniRun PeekNeighbourCell(FiniContext&, int32_t /*d*/) { return FiniRun::NotRun; }
  virtual FiniRun ShiftGridRows(FiniContext&, int32_t /*d*/) { return FiniRun::NotRun; }
  virtual FiniRun ApplyRowLayerRange(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun AdjustBaseQuantity(FiniContext&, const std::string& /*text*/) { return FiniRun::NotRun; }
  virtual FiniRun ShowMaterialLayers(FiniContext&) { return FiniRun::NotRun; }
  // The material list for the editor's text: its lines (empty: none).
  virtual std::vector<std::string> FilterMasterByEdit(FiniContext&, const std::string& /*text*/) { return {}; }
  // The unit and work-type lists' pick: the text into the active grid.
  virtual FiniRun PutGridCellText(FiniContext&, const std::string& /*text*/) { return FiniRun::NotRun; }
  virtual FiniRun RegisterRowAsMaster(FiniContext&, const std::string& /*text*/) { return FiniRun::NotRun; }
  // The calculation run.
  virtual FiniScheduleCheck CheckFiniSchedule(FiniContext&, int32_t /*room*/) { return {}; }
  virtual FiniCalcOutcome CalcFiniQuantities(FiniContext&) { return {}; }
  virtual FiniRun ResetRoomResultRows(FiniContext&, int32_t /*choice*/) { return FiniRun::NotRun; }
  virtual FiniRun ShowRoomFinishGroups(FiniContext&, int32_t /*room*/) { return FiniRun::NotRun; }
  virtual FiniRun ClearOuterFaceForms(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun PrintFiniTakeoff(FiniContext&, const FiniPrintChoice&) { return FiniRun::NotRun; }
};

// What the window keeps for its finishing panels: the shared state, the
// engine they call, and the plan's repaint.
struct FiniHost {
  FiniHost(PlanModel& m, FinishResults& r) : Model(m), Results(r) {}
  PlanModel& Model;
  FinishResults& Results;
  FiniPanelState State;
  std::unique_ptr<FinishingEngine> Engine = std::make_unique<FinishingEngine>();
  std::function<void()> Repaint;
  FiniContext Context() { return {Model, Results, State}; }
  FinishingEngine& E() { return *Engine; }
};

}  // namespace vorb
