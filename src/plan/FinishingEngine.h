// The calculations behind the finishing panels of 意匠部材: the finishing
// input and calculation, the fixtures around fittings and the steel
// coverings. The window holds one engine; every panel button that needs a
// calculation calls it here. Each call returns true when it ran; the base
// class does nothing and answers false ("not run"), so a panel without its
// calculation still does everything else its button does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/PlanModel.h"

namespace vorb {

class FinishingEngine {
 public:
  virtual ~FinishingEngine() = default;

  // --- exterior faces (断熱), erase and joints (初期化, 接着), room types
  // (タイプ), steel coverings (鉄骨系) and fittings (建具+) ----------------

  // Exterior faces of the current floor. Zones are indexes into the floor's
  // zone list; a computed zone gets "【済】" after its name.
  virtual bool SetAdjustWalls(PlanModel&) { return false; }
  virtual bool CreateOuterFace(PlanModel&) { return false; }  // and its zone
  virtual bool AutoCreateOuterFace(PlanModel&, const std::vector<int32_t>& /*zones*/) { return false; }
  // Appends the offset perimeter of the zone's faces first … end − 1 to the
  // floor's outline lines (RoomLines).
  virtual bool BuildOuterFaceOffsetLine(PlanModel&, int32_t /*first*/, int32_t /*end*/) { return false; }
  // The result rows of the floor's exterior faces (StringGrid6), one text per
  // cell.
  virtual std::vector<std::vector<std::string>> OuterResultRows(const PlanModel&) { return {}; }

  // Erase: all fittings and openings of the current floor (asks its own
  // question); the finishing data of one floor or of all (9999), with the
  // added members and their openings and the files; the plan files of a
  // floor (9999 all) written anew by the framing plan's finishing pass.
  virtual bool EraseFloorOpenings(PlanModel&) { return false; }
  virtual bool EraseFiniData(PlanModel&, int32_t /*floor*/) { return false; }
  virtual bool RegeneratePlan(PlanModel&, int32_t /*floor*/) { return false; }
  // Joints: the members of a floor corrected where they overlap, snapshot
  // and copied for the finishing mode; the picked wall face glued.
  virtual bool AutoCorrectMemberJoints(PlanModel&, int32_t /*floor*/) { return false; }
  virtual bool GlueWalls(PlanModel&) { return false; }

  // Fixtures of the current floor: whether it has any, the records of one
  // opening built, the index rebuilt; those of a floor emptied with their
  // links and results; a formula's quantity; the grid row linked to the
  // chosen fittings and made a result row.
  virtual bool HasFixtures(const PlanModel&) { return false; }
  virtual bool BuildFixtureRecords(PlanModel&, int32_t /*opening*/) { return false; }
  virtual bool RebuildFixtureIndex(PlanModel&) { return false; }
  virtual bool ClearFixtures(PlanModel&, int32_t /*floor*/) { return false; }
  virtual bool EvalFixtureFormula(PlanModel&, int32_t /*row*/, const std::string& /*formula*/) { return false; }
  virtual bool LinkRowToSelectedFixtures(PlanModel&, int32_t /*row*/) { return false; }
  virtual bool AddFixtureFinalRecord(PlanModel&, int32_t /*row*/) { return false; }
  virtual bool UnlinkRowFromFixtures(PlanModel&, int32_t /*row*/) { return false; }
  virtual bool DeleteFixtureMasterRow(PlanModel&, int32_t /*row*/) { return false; }
  // What the fittings panel shows: the item lines of the floor (StringGrid5,
  // seven cells a row), the item master (StringGrid8, five cells a row), the
  // registered formulas and the placed fittings' names.
  virtual std::vector<std::vector<std::string>> FixtureEditRows(const PlanModel&) { return {}; }
  virtual std::vector<std::vector<std::string>> FixtureMasterRows(const PlanModel&) { return {}; }
  virtual std::vector<std::string> FixtureFormulas(const PlanModel&) { return {}; }
  virtual std::vector<std::string> FixtureNames(const PlanModel&) { return {}; }
  virtual bool RegisterFixtureFormula(PlanModel&, const std::string& /*formula*/) { return false; }
  virtual bool DeleteFixtureFormula(PlanModel&, const std::string& /*formula*/) { return false; }
  virtual bool FilterFixtures(PlanModel&, const std::string& /*text*/) { return false; }
  // The master row copied into the item line; every fixture of the floor
  // back to "not chosen".
  virtual bool PickFixtureMasterRow(PlanModel&, int32_t /*masterRow*/, int32_t /*row*/) { return false; }
  virtual bool ResetFixtureStates(PlanModel&) { return false; }

  // Steel: the steel objects of the floor; the covering materials (耐火被覆);
  // the totals of a floor entry (1000 the whole building) shown or written
  // as CSV.
  virtual bool BuildSteelObjects(PlanModel&) { return false; }
  virtual std::vector<std::string> CoveringMaterials(const PlanModel&) { return {}; }
  virtual bool ShowSteelResultDetail(PlanModel&, int32_t /*floor*/) { return false; }
  virtual bool ShowSteelResultTotals(PlanModel&, int32_t /*floor*/) { return false; }
  virtual bool ExportSteelTotalsCsv(PlanModel&, int32_t /*floor*/) { return false; }
};

}  // namespace vorb
