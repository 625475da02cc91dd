// The finishing engine behind 意匠部材's finishing panels: the pointer of
// the finishing mode (rooms traced and made, rooms picked), the overlays it
// draws on the plan, the finishing calculation over the floor's rooms and
// the legend of a room's formula lines. The calls it does not fill stay as
// the plan editor's interface leaves them.
#pragma once

#include "finishing/FiniBlocks.h"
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
  FiniRun DiscardRoomEditPoints(FiniContext& c) override;
  FiniRun ResetFiniScratch(FiniContext& c) override;
  FiniRun ClearFiniScratchList(FiniContext& c) override;
  // The block editor's pieces of CurFloor emptied; the floor's snapshot
  // of its members and of their outline vertices emptied.
  void ClearRoomPieceEdits(FiniContext& c);
  void ClearMemberSnapshot(FiniContext& c);
  void ClearOutlineSnapshot(FiniContext& c);
  FiniScheduleCheck CheckFiniSchedule(FiniContext& c, int32_t room) override;
  FiniRun ResetRoomResultRows(FiniContext& c, int32_t choice) override;
  FiniRun SaveFloorFiles(FiniContext& c) override;
  FiniRun LoadFloorFiles(FiniContext& c) override;
  std::vector<FiniSheetPage> TakeoffSheets(FiniContext& c, const FiniPrintChoice& p, int32_t width,
                                           int32_t height) override;

  // The room blocks: floor pieces, auxiliary lines, check and commit.
  FiniRun BuildRoomFaceSegments(FiniContext& c, int32_t room) override;
  bool HasWallSegments(FiniContext& c) override;
  FiniRun CheckRoomFaceEdit(FiniContext& c, int32_t room) override;
  FiniRun CommitRoomFaceEdit(FiniContext& c, int32_t room) override;
  FiniRun ClearAuxiliaryLines(FiniContext& c) override;
  FiniRun HideFormulaReadyRooms(FiniContext& c) override;
  const FiniBlockEdit& BlockEdit() const { return blocks_; }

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

  // The pointer's work in the finishing sub-modes whose tools come with the
  // exterior faces (3, 4, 44), the blocks (9, 91), the room types (20, 21),
  // the gluing (53, 56): each hover returns Done when the plan needs a
  // repaint; the pick state (HoverIndex the item, HoverOwner the object)
  // is theirs to set. None does anything until its tool is built.
  virtual FiniRun HoverOuterFaceInput(FiniContext&, float /*x*/, float /*y*/) { return FiniRun::NotRun; }
  virtual FiniRun ClickOuterFaceInput(FiniContext&, const FiniClick&) { return FiniRun::NotRun; }
  virtual FiniRun HoverTracedWall(FiniContext&, float /*x*/, float /*y*/) { return FiniRun::NotRun; }
  virtual FiniRun ToggleTracedObject(FiniContext&, int32_t /*object*/) { return FiniRun::NotRun; }
  virtual FiniRun HoverBlockRoomAtCursor(FiniContext& c, float x, float y);
  virtual FiniRun HoverEditPointAtCursor(FiniContext& c, float x, float y);
  virtual FiniRun HoverEditPieceAtCursor(FiniContext& c, float x, float y);
  virtual FiniRun AddAuxiliaryLine(FiniContext& c);
  virtual FiniRun HoverGroupRoomAtCursor(FiniContext&, float /*x*/, float /*y*/) { return FiniRun::NotRun; }
  virtual FiniRun HoverPickedRoomAtCursor(FiniContext&, float /*x*/, float /*y*/) { return FiniRun::NotRun; }
  virtual FiniRun TogglePickedRoom(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun ToggleGroupMember(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun HoverWallFaceAtCursor(FiniContext&, float /*x*/, float /*y*/) { return FiniRun::NotRun; }
  virtual FiniRun TakeGlueFace(FiniContext&) { return FiniRun::NotRun; }
  virtual FiniRun HoverGlueFace(FiniContext&, float /*x*/, float /*y*/) { return FiniRun::NotRun; }
  virtual FiniRun PickGlueFace(FiniContext&) { return FiniRun::NotRun; }

 private:
  FiniClickOutcome TraceClick(FiniContext& c, const FiniClick& click);
  FiniRun HoverRoomVertex(FiniContext& c, float x, float y);
  FiniClickOutcome SplitClick(FiniContext& c, const FiniClick& click);
  FiniClickOutcome BlockEditClick(FiniContext& c);
  bool HoverRoom(FiniContext& c, float x, float y);
  FiniWork w_;
  FiniResultWork rw_;
  FiniBlockEdit blocks_;
  std::map<int32_t, std::vector<CpxPlanObject>> snapObjects_;
  std::map<int32_t, std::vector<CpxOutlineVertex>> snapVertices_;
};

}  // namespace vorb
