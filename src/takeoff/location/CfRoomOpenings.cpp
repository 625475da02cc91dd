#include "takeoff/location/CfRoomOpenings.h"

namespace vorb {

bool CollectRoomWallOpenings(TComplexFormulaData&, CfEditor&, CfGeoWork&) { return true; }

}  // namespace vorb
