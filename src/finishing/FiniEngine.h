// The finishing engine behind 意匠部材's finishing panels: the pointer of
// the finishing mode (rooms traced and made, rooms picked), the overlays it
// draws on the plan, the finishing calculation over the floor's rooms and
// the legend of a room's formula lines. The calls it does not fill stay as
// the plan editor's interface leaves them.
#pragma once

#include "finishing/FiniBlocks.h"
#include "finishing/FiniFaceTrace.h"
#include "finishing/FiniFixtures.h"
#include "finishing/FiniFixtureRows.h"
#include "finishing/FiniFixtureView.h"
#include "finishing/FiniResultRows.h"
#include "finishing/FiniWallGlue.h"
#include "finishing/FiniWork.h"
#include "finishing/steel/SteelTotals.h"
#include "plan/FinishingEngine.h"

namespace vorb {

inline constexpr const char* kRoomAlreadyNamed =
    "指定された部屋は既に [%s]という名前で登録済みです。部屋の２重指定はできません！";
inline constexpr const char* kResultsAfterCalc = "対象部屋の計算実行後、部屋情報の確認や編集が可能です！";
inline constexpr const char* kNoRoomMarked =
    "抹消する対象となる部屋をクリック指定してください。\r\n\r\n抹消対象部屋は赤色で表示されます。";
inline constexpr const char* kEraseMarkedRoomsQuestion = "赤色で表示されている部屋を抹消します。\r\n\r\n実行してよろしいですか？";
inline constexpr const char* kEraseOpeningsQuestion =
    "現在階で設定されている全ての建具・開口を抹消します！\r\n\r\n実行してよろしいですか？";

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

  // The rooms' exterior parts along the chosen zones and their figures.
  FiniRun AutoCreateRoomOuterParts(PlanModel& m, std::vector<OutFacedZoneRec>& zones, const std::vector<int32_t>& chosen,
                                   const OuterPartConditions& c) override;
  std::vector<float> RoomOuterQuantities(PlanModel& m, int32_t room, float openingLimit) override;
  FiniRun ClearFiniScratchList(FiniContext& c) override;

  // The schedule's secondary-wall types for the wall-type combo.
  std::vector<std::string> SecondaryWallTypes(FiniContext& c) override;
  // The block edit's state and auxiliary lines, as the plan painter draws them.
  FiniRun DrawRoomEditState(FiniContext& c, FszCanvas& canvas, int32_t code) override;
  FiniRun DrawWallSegments(FiniContext& c, FszCanvas& canvas) override;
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
  // The basis sketch of a room in its two boxes, for the active part.
  BasisSketchBoxes DrawRoomBasisSketchBoxes(FiniContext& c, int32_t room, int32_t w13, int32_t h13, int32_t w14,
                                            int32_t h14) override;
  // The stored formula lines of a room of a floor entry (none: empty).
  std::vector<std::string> StoredFormulaLines(int32_t floor, int32_t room) const;

  // Fixtures (建具+): the records of the floors' openings, their classes,
  // the panel's filters and the openings dropped; their files are read with
  // the first floor files and written with every save.
  bool HasFixtures(const PlanModel& m) override;
  FiniRun BuildFixtureRecords(PlanModel& m, int32_t opening) override;
  FiniRun RebuildFixtureIndex(PlanModel& m) override;
  FiniRun ClearFixtures(PlanModel& m, int32_t floor) override;
  FiniRun RefreshFixturePanel(PlanModel& m, const FixtureDisplay& d, std::vector<std::string>& fittings) override;
  FiniRun FilterFixtures(PlanModel& m, const std::string& text) override;
  FiniRun ResetFixtureStates(PlanModel& m) override;
  std::vector<std::string> FixtureNames(const PlanModel& m) override;
  FiniRun DropOpeningFixtures(PlanModel& m, int32_t opening) override;
  FixtureFloor& Fixtures(int32_t floor) { return fixtures_[floor]; }
  std::vector<std::string> FixtureFormulas(const PlanModel& m) override;
  FiniRun RegisterFixtureFormula(PlanModel& m, const std::string& formula) override;
  FiniRun DeleteFixtureFormula(PlanModel& m, const std::string& formula) override;
  // Fixture item lines, their masters and the fixtures on the plan.
  FiniRun CommitFixtureGridCell(PlanModel& m, int32_t row, int32_t col, const std::string& text) override;
  std::vector<std::vector<std::string>> CommitFixtureGridMaster(FiniContext& c, int32_t row) override;
  FiniRun EvalFixtureFormula(PlanModel& m, int32_t row, const std::string& formula) override;
  FiniRun LinkRowToSelectedFixtures(PlanModel& m, int32_t row) override;
  FiniRun AddFixtureFinalRecord(PlanModel& m, int32_t row) override;
  FiniRun UnlinkRowFromFixtures(PlanModel& m, int32_t row) override;
  FiniRun SaveRowAsFixtureMaster(PlanModel& m, int32_t row) override;
  FiniRun DeleteFixtureMasterRow(PlanModel& m, int32_t row) override;
  FiniRun PickFixtureMasterRow(PlanModel& m, int32_t masterRow, int32_t row) override;
  std::vector<std::vector<std::string>> FixtureEditRows(const PlanModel& m) override;
  std::vector<std::vector<std::string>> FixtureMasterRows(const PlanModel& m) override;
  FiniRun FixtureMouseMove(PlanModel& m, float x, float y) override;
  FiniRun ToggleFixtureSelection(PlanModel& m) override;
  FiniRun PaintFixtures(PlanModel& m, FszCanvas& canvas, const FixtureDisplay& d, int32_t row,
                        bool rowHasQuantity) override;
  FixtureSheet& FixtureLines() { return fixSheet_; }

  // The steel mode (FiniEngineSteel.cpp).
  FiniRun BuildSteelObjects(PlanModel& m) override;
  std::vector<std::string> CoveringMaterials(const PlanModel& m) override;
  FiniRun ShowSteelResultDetail(PlanModel& m, int32_t floor) override;
  FiniRun ShowSteelResultTotals(PlanModel& m, int32_t floor) override;
  FiniRun ExportSteelTotalsCsv(PlanModel& m, int32_t floor) override;
  std::vector<std::pair<int32_t, std::string>> SteelCoveringRows(const PlanModel& m, int32_t floor, bool walls) override;
  int32_t CoveringCount(const PlanModel& m, int32_t floor) override;
  int32_t CoveringSlit(const PlanModel& m, int32_t floor, int32_t index) override;
  void SetCoveringSlit(PlanModel& m, int32_t floor, int32_t index, int32_t slit) override;
  void SetCoveringLengths(PlanModel& m, int32_t floor, int32_t index, const CoveringLengths& len) override;
  FiniRun DeleteSteelCovering(PlanModel& m, int32_t floor, int32_t index) override;
  FiniRun UpdateSteelCoverings(PlanModel& m, int32_t floor) override;
  FiniRun RotateSteelSection90(PlanModel& m) override;
  FiniRun CreateSteelCoverings(PlanModel& m) override;
  FiniRun ApplySteelCoveringFaces(PlanModel& m, bool unneeded) override;
  FiniRun SelectFirstFlaggedSteelObject(PlanModel& m) override;
  FiniRun ClearSteelObjectFlags(PlanModel& m) override;
  FiniRun ClearSteelCoveringFlags(PlanModel& m) override;
  FiniRun ClearObjectFlagsAllFloors(PlanModel& m) override;
  FiniRun DrawSelectedSteelObject(PlanModel& m, FszCanvas& c, int32_t width, int32_t height) override;
  FiniRun DrawSteelCoveringFaces(PlanModel& m, FszCanvas& c, int32_t material) override;
  FiniRun PreviewSteelCoveringOutline(PlanModel& m, int32_t x, int32_t y) override;
  SteelObjectInfo ShowSteelObjectInfo(PlanModel& m) override;
  FiniRun InitSteelSectionSides(PlanModel& m, int32_t width, int32_t height) override;
  FiniRun DrawSteelSectionSides(PlanModel& m, FszCanvas& c) override;
  FiniRun HoverSteelSectionSide(PlanModel& m, int32_t x, int32_t y) override;
  FiniRun ToggleSteelSectionSide(PlanModel& m) override;
  std::string ShowSteelCoveringQuantity(PlanModel& m, int32_t floor, int32_t index) override;
  std::string SteelCoveringThickness(PlanModel& m, int32_t floor, int32_t index) override;
  void SetSteelPanel(const SteelPanelValues& v) override;
  FiniRun DrawSteelObjectsOnPlan(PlanModel& m, FszCanvas& c) override;
  FiniRun HoverSteelObject(PlanModel& m, float x, float y) override;
  FiniRun ClickSteelObject(PlanModel& m) override;
  FiniRun ToggleSteelObjectsInRect(PlanModel& m, float x1, float y1, float x2, float y2) override;
  FiniRun LoadSteelEstimates(PlanModel& m) override;
  FiniRun SaveSteelEstimates(PlanModel& m) override;
  std::vector<std::vector<std::string>> SteelResultGrid() override { return steelGrid_; }
  WallCoveringView ShowWallCovering(PlanModel& m, int32_t floor) override;
  FiniRun SetWallCoveringFormula(PlanModel& m, int32_t floor, int32_t row, const std::string& name) override;
  FiniRun ApplyWallCoveringCell(PlanModel& m, int32_t floor, int32_t row) override;
  SteelMode& Steel() { return steel_; }

  // --- the part grids of the result view ---
  FiniRun ShowRoomResult(FiniContext& c, int32_t room) override;
  FiniRun SaveRoomGrids(FiniContext& c, int32_t room) override;
  FiniRun GotoNextEmptyRow(FiniContext& c) override;
  FiniRun MoveGridCol(FiniContext& c, int32_t d) override;
  FiniRun MoveGridRow(FiniContext& c, int32_t d) override;
  FiniRun PeekNeighbourCell(FiniContext& c, int32_t d) override;
  FiniRun ShiftGridRows(FiniContext& c, int32_t d) override;
  FiniRun ApplyRowLayerRange(FiniContext& c) override;
  FiniRun AdjustBaseQuantity(FiniContext& c, const std::string& text) override;
  FiniRun ShowMaterialLayers(FiniContext& c) override;
  std::vector<std::string> FilterMasterByEdit(FiniContext& c, const std::string& text) override;
  FiniRun PutGridCellText(FiniContext& c, const std::string& text) override;
  FiniRun RegisterRowAsMaster(FiniContext& c, const std::string& text) override;
  std::vector<int32_t> PaintMarkedGridRows(FiniContext& c, int32_t code) override;
  std::vector<FiniGridFrame> GridRowFrames(FiniContext& c, int32_t code) override;
  std::vector<std::array<std::string, 2>> RoomSummary(FiniContext& c, int32_t room) override;
  std::vector<std::array<std::string, 6>> CompositeRows(FiniContext& c) override;
  // The room blocks: floor pieces, auxiliary lines, check and commit.
  FiniRun BuildRoomFaceSegments(FiniContext& c, int32_t room) override;
  bool HasWallSegments(FiniContext& c) override;
  FiniRun CheckRoomFaceEdit(FiniContext& c, int32_t room) override;
  FiniRun CommitRoomFaceEdit(FiniContext& c, int32_t room) override;
  FiniRun ClearAuxiliaryLines(FiniContext& c) override;
  FiniRun HideFormulaReadyRooms(FiniContext& c) override;
  const FiniBlockEdit& BlockEdit() const { return blocks_; }

  // --- secondary walls: index tags, rooms re-created, the glue list ---
  FiniRun TagPlanObjectIndexes(PlanModel& m) override;
  FiniRun RelinkOpeningsToObjects(PlanModel& m) override;
  FiniRun RecreateFloorRooms(FiniContext& c) override;
  FiniRun DrawGlueEntries(FiniContext& c, FszCanvas& canvas) override;
  FiniRun DrawGlueEntryFaces(FiniContext& c, FszCanvas& canvas) override;
  FiniRun FillMarkedMembers(PlanModel& m, FszCanvas& canvas) override;
  FiniRun DrawMemberHighlight(PlanModel& m, FszCanvas& canvas, int32_t object) override;
  FiniRun DrawMarkedRoomNames(PlanModel& m, FszCanvas& canvas, const std::vector<int32_t>& rooms) override;

  // --- manual gluing (FiniEngineGlue.cpp) ---
  FiniRun GlueWalls(PlanModel& m) override;
  FiniRun ResetGluePicks(PlanModel& m) override;
  FiniRun DrawGlueFaces(PlanModel& m, FszCanvas& canvas) override;
  const GluePicks& Glue() const { return glue_; }

  // --- room tools: the beams over a room against its ceiling, the marked
  // rooms erased, a floor's or every floor's finishing data (files, lists,
  // added members with their openings), the current floor's openings ---
  FiniRun CheckRoomBeamClearance(FiniContext& c, int32_t room) override;
  FiniRun EraseMarkedRooms(FiniContext& c) override;
  FiniRun EraseFiniData(PlanModel& m, int32_t floor) override;
  FiniRun EraseFloorOpenings(PlanModel& m) override;

  // Rooms traced along member faces and their unfolded elevation; the
  // member probes (FiniEngineFaces.cpp).
  FaceTraceOutcome TraceRoomAlongFaces(FiniContext& c, float x, float y) override;
  FiniRun ShowAllRoomsInputStatus(FiniContext& c, int32_t room, int32_t width, int32_t height) override;
  FiniRun DrawRoomElevation(FiniContext& c, FszCanvas& canvas) override;
  FiniRun FreeSectionWorkBlocks(FiniContext& c) override;
  FiniRun FindRoomsAtMemberPoint(PlanModel& m) override;
  FiniRun ProbeMemberFaceOffset(PlanModel& m, PlanSection& sec, int32_t member) override;
  const RoomElevation& Elevation() const { return elevation_; }
  // The rooms around the centres of the members placed (room indexes).
  const std::vector<int32_t>& MemberRooms() const { return memberRooms_; }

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
  virtual FiniRun HoverOuterFaceInput(FiniContext& c, float x, float y);
  virtual FiniRun ClickOuterFaceInput(FiniContext& c, const FiniClick& click);
  virtual FiniRun HoverTracedWall(FiniContext& c, float x, float y);
  virtual FiniRun ToggleTracedObject(FiniContext& c, int32_t object);
  virtual FiniRun HoverBlockRoomAtCursor(FiniContext& c, float x, float y);
  virtual FiniRun HoverEditPointAtCursor(FiniContext& c, float x, float y);
  virtual FiniRun HoverEditPieceAtCursor(FiniContext& c, float x, float y);
  virtual FiniRun AddAuxiliaryLine(FiniContext& c);
  // Room types (FiniEngineTypes.cpp): the room under the pointer among
  // the rooms without a type (TypeG) or among the picks (修正); a click
  // picks or unpicks it (TypeG), takes a member out or back (修正).
  virtual FiniRun HoverGroupRoomAtCursor(FiniContext& c, float x, float y);
  virtual FiniRun HoverPickedRoomAtCursor(FiniContext& c, float x, float y);
  virtual FiniRun TogglePickedRoom(FiniContext& c);
  virtual FiniRun ToggleGroupMember(FiniContext& c);
  // Manual gluing (FiniEngineGlue.cpp): the face run under the pointer,
  // taken as the source face, then as the target face.
  virtual FiniRun HoverWallFaceAtCursor(FiniContext& c, float x, float y);
  virtual FiniRun TakeGlueFace(FiniContext& c);
  virtual FiniRun HoverGlueFace(FiniContext& c, float x, float y);
  virtual FiniRun PickGlueFace(FiniContext& c);

 private:
  FiniClickOutcome TraceClick(FiniContext& c, const FiniClick& click);
  FiniRun HoverRoomVertex(FiniContext& c, float x, float y);
  // The outer perimeter (外周線設定): trace, traced members, adjust walls,
  // zones and their overlay (FiniEngineOuterTrace.cpp).
 public:
  FiniRun SetAdjustWalls(PlanModel& m) override;
  FiniRun CreateOuterFaceZone(PlanModel& m, std::vector<OutFacedZoneRec>& zones) override;
  FiniRun BuildOuterFaceOffsetLine(PlanModel& m, int32_t first, int32_t end) override;

 private:
  void PaintOuterTrace(FiniContext& c, FszCanvas& canvas);
  FiniClickOutcome SplitClick(FiniContext& c, const FiniClick& click);
  FiniClickOutcome BlockEditClick(FiniContext& c);
  bool HoverRoom(FiniContext& c, float x, float y);
  FiniWork w_;
  SteelMode steel_;
  SteelGrid steelGrid_;
  FiniResultWork rw_;
  // The room the part grids show and its rows as they were filled: the
  // grids are stored back only over those rows, never over a room's rows
  // that a calculation made anew in between.
  int32_t gridRoom_ = 9999, gridFloor_ = 0;
  std::vector<FiniResultRow> gridRows_;
  FiniBlockEdit blocks_;
  std::map<int32_t, std::vector<CpxPlanObject>> snapObjects_;
  std::map<int32_t, std::vector<CpxOutlineVertex>> snapVertices_;
  std::map<int32_t, FixtureFloor> fixtures_;
  std::vector<FixFormulaRec> formulas_;
  bool fixturesRead_ = false;
  FixtureSheet fixSheet_;
  FixtureHover fixHover_;
  bool fixSheetRead_ = false;
  // The exterior rooms of each floor, read and written with its exterior
  // face lines.
  std::map<int32_t, std::vector<CpxRoom>> outerRooms_;
  // The face picks of manual gluing and the run under the pointer.
  GluePicks glue_;
  FaceTraceState faceTrace_;
  RoomElevation elevation_;
  std::vector<int32_t> memberRooms_;
  bool glueHover_ = false;
  FaceRun glueHoverRun_;
};

}  // namespace vorb
