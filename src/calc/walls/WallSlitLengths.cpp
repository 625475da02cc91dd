/*
 * Builds the per-floor file name and writes the wall pass's slit-length records to it through the
 * shared result-list writer.
 */
#include "calc/walls/WallSlitLengths.h"

#include "calc/basis/CalcFiles.h"

namespace vorb {

std::string WallSlitLengthFile(int32_t floor) { return "WallSlitLength" + std::to_string(floor) + ".vrb"; }

void WriteWallSlitLengths(const std::filesystem::path& work, int32_t floor, const std::vector<WallSlitLenRec>& recs) {
  WriteResultList(work, WallSlitLengthFile(floor), recs);
}

}  // namespace vorb
