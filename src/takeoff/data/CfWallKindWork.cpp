/*
 * Rewrites the work-type suffix of one wall-header entry, chosen by its place among the headers
 * without "腰". The waist test is made before counting, so waist headers never advance the count.
 */
#include "takeoff/data/CfWallKindWork.h"

namespace vorb {

bool AssignWallKindWorkType(TComplexFormulaData& d, int listed, const std::string& workType) {
  if (listed < 0) return false;
  int k = -1;
  for (CfNamedEntryRec& h : d.CfWallHeaders) {
    const std::string text = h.Text();
    if (text.find("腰") != std::string::npos || ++k != listed) continue;
    h.SetText(text.substr(0, text.find('_')) + "_" + workType);
    return true;
  }
  return false;
}

}  // namespace vorb
