/*
 * Puts the fixed defaults into the input-processing block and reads or writes InpCond.vrb by
 * case-insensitive name; the defaults change named fields only, leaving Raw as it was.
 */
#include "shell/InpCond.h"

namespace vorb {

void PutInpCondDefaults(InpCondRec& r) {
  r.GirderTopFollowsColumn = 1;
  r.RedrawEachInput = 1;
  r.Reserved2.fill(1);
  r.Reserved8 = 1;
  r.Reserved9 = 1;
  r.Reserved12 = 0;
  r.Reserved16.fill(0);
  r.ArcLengthSetting = 0;
  r.Reserved36.fill(0);
}

std::optional<InpCondRec> ReadInpCondFile(const fs::path& folder) {
  return ReadBlockFileNoCase<InpCondRec>(folder, kInpCondFileName);
}

void WriteInpCondFile(const fs::path& folder, const InpCondRec& r) {
  WriteBlockFileNoCase(folder, kInpCondFileName, r);
}

}  // namespace vorb
