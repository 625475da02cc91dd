// The finishing engine behind 意匠部材's finishing panels: the pointer of
// the finishing mode (rooms traced and made, rooms picked), the overlays it
// draws on the plan, the finishing calculation over the floor's rooms and
// the legend of a room's formula lines. The calls it does not fill stay as
// the plan editor's interface leaves them.
#pragma once

#include "finishing/FiniResultRows.h"
#include "finishing/FiniWork.h"
#include "plan/FinishingEngine.h"

namespace vorb {

inline constexpr const char* kRoomAlreadyNamed =
    "指定された部屋は既に [%s]という名前で登録済みです。部屋の２重指定はできません！";
inline constexpr const char* kResultsAfterCalc = "対象部屋の計算実行後、部屋情報の確認や編集が可能です！";

class FiniEngine : public FinishingEngine {
 public:
  FiniRun FiniMouseMove(FiniContext& c, float x, float y) override;
  FiniClickOutcome FiniMouseUp(FiniContext& c, const FiniClick& click) override;
  FiniRun PaintFiniOverlay(FiniContext& c, FszCanvas& canvas, FiniOverlay overlay, int32_t arg) override;
  FiniCalcOutcome CalcFiniQuantities(FiniContext& c) override;
  std::vector<std::array<std::string, 3>> ShowPartLegend(FiniContext& c, int32_t group) override;
  FiniRun SnapshotFloorMembers(FiniContext& c, int32_t floor) override;
  FiniScheduleCheck CheckFiniSchedule(FiniContext& c, int32_t room) override;
  FiniRun ResetRoomResultRows(FiniContext& c, int32_t choice) override;
  FiniRun SaveFloorFiles(FiniContext& c) override;
  FiniRun LoadFloorFiles(FiniContext& c) override;
  std::vector<FiniSheetPage> TakeoffSheets(FiniContext& c, const FiniPrintChoice& p, int32_t width,
                                           int32_t height) override;

  // The stored lines of a room of CurFloor into the work's formula lines.
  void LoadRoomFormulaLines(FiniContext& c, int32_t room);
  FiniWork& Work() { return w_; }
  FiniResultWork& ResultWork() { return rw_; }
  // The floor's snapshot of its members (objects and their flagged
  // vertices), taken for gluing.
  const std::vector<CpxPlanObject>& ObjectSnapshot(int32_t floor) { return snapObjects_[floor]; }
  const std::vector<CpxOutlineVertex>& VertexSnapshot(int32_t floor) { return snapVertices_[floor]; }

 protected:
  // The result rows of a room made from its lines; false stops the run.
  virtual bool CollectRoomFormulaResults(FiniContext& c, int32_t room);

 private:
  FiniClickOutcome TraceClick(FiniContext& c, const FiniClick& click);
  bool HoverRoom(FiniContext& c, float x, float y);
  FiniWork w_;
  FiniResultWork rw_;
  std::map<int32_t, std::vector<CpxPlanObject>> snapObjects_;
  std::map<int32_t, std::vector<CpxOutlineVertex>> snapVertices_;
};

}  // namespace vorb
