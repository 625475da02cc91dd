#include "takeoff/quantities/CfRoomQuantities.h"

namespace vorb {

void CalcRoomQuantities(TComplexFormulaData&, CfEditor& e, CfGeoWork&) { e.CfLineTypes.clear(); }

}  // namespace vorb
