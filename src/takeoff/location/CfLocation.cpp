#include "takeoff/location/CfLocation.h"

namespace vorb {

void ComputeRoomSeedPoint(TComplexFormulaData&, CfEditor&, CfGeoWork&) {}
void BuildLocationFromCoreLines(TComplexFormulaData&, CfEditor&, CfGeoWork&, float, float) {}

}  // namespace vorb
