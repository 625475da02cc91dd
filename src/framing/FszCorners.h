// The corner coordinates of the framing plan's regions as last stored,
// "FszSlabLoc<n>.vrb" and "FszRPlateLoc<n>.vrb": an Int32 count of regions,
// then the x rows and the y rows, kFszRegionSlots Singles a row. The floor's
// files (framing/FszFiles.h) and the region rebuild both read and write
// them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "framing/FszData.h"

namespace vorb {

std::string FszSlabLocFileName(int floor);
std::string FszRPlateLocFileName(int floor);

std::vector<uint8_t> EncodeCornerFile(const std::vector<FszCornerRow>& x, const std::vector<FszCornerRow>& y);
// The corner coordinates; the count is the number of rows. Throws
// FileError for a count beyond the capacity or the file's length.
void DecodeCornerFile(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                      std::vector<FszCornerRow>& x, std::vector<FszCornerRow>& y);

}  // namespace vorb
