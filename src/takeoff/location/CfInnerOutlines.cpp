#include "takeoff/location/CfInnerOutlines.h"

namespace vorb {

void AddInnerWallOutlines(TComplexFormulaData&, CfEditor&, CfGeoWork&) {}

}  // namespace vorb
