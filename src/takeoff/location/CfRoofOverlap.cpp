#include "takeoff/location/CfRoofOverlap.h"

namespace vorb {

void BuildOuterFrameSegments(TComplexFormulaData&, CfEditor&, CfGeoWork&) {}

}  // namespace vorb
