/*
 * Fills the edited room's measure list by clearing it and calling the measure builders in a fixed
 * order. The linked schedule room's place kind and the presence of outer lines choose the steps.
 * Kind 2 adds parapet lines but no skirting or copy and handrail top. Kind 1 adds a balcony drain.
 * A room with no lines gets only the beam outside corners.
 */
#include "takeoff/quantities/CfRoomQuantities.h"

#include "takeoff/quantities/CfBeamMeasures.h"
#include "takeoff/quantities/CfCornerMeasures.h"
#include "takeoff/quantities/CfFloorMeasures.h"
#include "takeoff/quantities/CfParapetMeasures.h"
#include "takeoff/quantities/CfSkirtMeasures.h"
#include "takeoff/quantities/CfWallMeasures.h"

namespace vorb {

void CalcRoomQuantities(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  e.CfLineTypes.clear();
  std::string name;
  const CfScheduleLink link = FindLinkedScheduleRoom(d, e.Room.room, name);
  const int kind = link.PlaceKind();
  const bool outer = !e.Room.lines[CfRoomRecords::kOutLines].empty();
  if (!e.Room.lines[CfRoomRecords::kLines].empty()) {
    AddFloorMeasure(e, link);
    if (outer) AddSoffitMeasure(e, w, kind);
    if (kind != 2) AddRoomSkirting(e);
    if (outer) {
      if (kind == 1) AddBalconyDrain(e);
      if (kind == 2) AddParapetLines(e, w, link);
      AddOuterCorners(e, link);
      if (kind != 2) {
        AddOuterSkirting(e);
        AddCopyAndHandrailTop(e, w);
      }
    }
    AddWaistTrim(e);
    BuildWallLineMeasures(d, e, link);
    CalcBeamSideBottomAreas(d, e, w);
    AddCeilingMeasure(e, w, link);
    AddCrownMoulding(d, e, w);
    AddMiscMeasure(d, e, link);
    AddRoomCorners(e, w);
  }
  // Runs whether or not the room has lines, and after every other builder.
  AddBeamOutsideCorners(e);
}

}  // namespace vorb
