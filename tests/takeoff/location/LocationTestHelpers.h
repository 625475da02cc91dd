// Small rooms, core lines, openings and beams for the tests of rooms built
// from core lines.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "../geometry/GeoTestHelpers.h"
#include "../quantities/QuantityTestHelpers.h"
#include "takeoff/data/CfSchedule.h"
#include "takeoff/geometry/CfGeoWork.h"

namespace vorb::test {

// An opening type of the fittings register, size a × b (texts in metres),
// with its rectangular outline about its centre.
inline void AddOpeningType(TComplexFormulaData& d, const std::string& name, const std::string& a,
                           const std::string& b) {
  CfOpeningTypeRec t;
  t.SetStr(120, 15, name);
  t.SetStr(136, 2, "1");
  t.SetStr(139, 6, a);
  t.SetStr(146, 6, b);
  t.SetF32(92, std::stof(a) / 2);
  t.SetF32(96, b.empty() ? std::stof(a) / 2 : std::stof(b) / 2);
  BuildFittingShape(t, d.CfFittingShapeIndex, d.CfFittingShapeSegs);
  d.CfOpeningTypes.push_back(t);
}

// A placed opening of type `type` spanning (x1, y1)–(x2, y2) on the
// current core lines, with its placement and sill height (mm).
inline void PlaceOpening(CfEditor& e, int32_t type, float x1, float y1, float x2, float y2, int32_t placement = 0,
                         float sillMm = 0) {
  CfOpeningIndexRec o;
  o.SetI32(4, type);
  o.SetI32(268, placement);
  o.SetF32(276, sillMm);
  e.CfCurOpeningIndex.push_back(o);
  e.CfCurOpeningSegs.push_back(SegOf(x1, y1, x2, y2));
}

}  // namespace vorb::test
