#include "takeoff/quantities/CfRoomBeams.h"

namespace vorb {

void CollectRoomBeams(TComplexFormulaData&, CfEditor&, CfGeoWork&) {}

}  // namespace vorb
