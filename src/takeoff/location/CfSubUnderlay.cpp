/*
 * Makes a sub underlay by copying the main underlay's record and multiplier under the new image's
 * name. The multiplier list is kept index-aligned with the underlay list.
 */
#include "takeoff/location/CfSubUnderlay.h"

#include "takeoff/location/CfUnderlayChoice.h"

namespace vorb {

int AddSubUnderlay(TComplexFormulaData& d, int mainIndex, const std::string& image) {
  if (mainIndex < 0 || static_cast<size_t>(mainIndex) >= d.CfUnderlays.size()) return -1;
  if (!PlainUnderlayName(image) || FindUnderlayRecord(d.CfUnderlays, image) >= 0) return -1;
  const size_t m = static_cast<size_t>(mainIndex);
  // The copy keeps every field of the main, so the sub shares its scale, floor, slab and set
  // field. Only the name slot at 0 (up to 63 bytes) is rewritten.
  CfUnderlayRec sub = d.CfUnderlays[m];
  sub.SetStr(0, 63, image);
  // The multipliers run beside the records.
  while (d.CfUnderlayMuls.size() < d.CfUnderlays.size()) d.CfUnderlayMuls.push_back(DefaultUnderlayMul());
  // Padding above guarantees index m exists. The multiplier is read into a copy before push_back,
  // which may reallocate the vector it came from.
  const CfUnderlayMulRec mul = d.CfUnderlayMuls[m];
  d.CfUnderlays.push_back(sub);
  d.CfUnderlayMuls.push_back(mul);
  return static_cast<int>(d.CfUnderlays.size()) - 1;
}

}  // namespace vorb
