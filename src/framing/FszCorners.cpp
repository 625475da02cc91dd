/*
 * Stores the corner coordinates of one region kind as a flat little file and reads them back. The
 * writer puts down one Int32 count, then every x row and every y row, each row being
 * kFszRegionSlots floats kept as their raw 32-bit patterns. The reader checks the count and the
 * length before taking any value, and it fills its outputs only once every value has been read.
 */
#include "framing/FszCorners.h"

#include <cstring>

#include "common/Files.h"
#include "common/Record.h"

namespace vorb {

std::string FszSlabLocFileName(int floor) { return "FszSlabLoc" + std::to_string(floor) + ".vrb"; }
std::string FszRPlateLocFileName(int floor) { return "FszRPlateLoc" + std::to_string(floor) + ".vrb"; }

std::vector<uint8_t> EncodeCornerFile(const std::vector<FszCornerRow>& x, const std::vector<FszCornerRow>& y) {
  std::vector<uint8_t> out;
  AppendI32(out, static_cast<int32_t>(x.size()));
  // One count stands for both halves: all x rows go first, then all y rows with no count of their
  // own.
  for (const auto* rows : {&x, &y})
    for (const FszCornerRow& row : *rows)
      for (float v : row) {
        uint32_t u;
        // The float's bits go over unchanged as an Int32, so each value is written back exactly as
        // it was stored.
        std::memcpy(&u, &v, 4);
        AppendI32(out, static_cast<int32_t>(u));
      }
  return out;
}

void DecodeCornerFile(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                      std::vector<FszCornerRow>& x, std::vector<FszCornerRow>& y) {
  const auto fail = [&] { throw FileError(file, DamagedFileMessage(file)); };
  if (bytes.size() < 4) fail();
  const int32_t n = ReadI32At(bytes, 0);
  // A negative count, or one above the region capacity, cannot come from a floor and marks the
  // file as damaged.
  if (n < 0 || n > kFszRegionCapacity) fail();
  size_t at = 4;
  // The product is taken in 64 bits, so a large count cannot wrap. For example, n = 3 needs 3 × 2
  // × 20 × 4 = 480 bytes after the 4-byte count.
  if (bytes.size() - at < static_cast<uint64_t>(n) * 2 * kFszRegionSlots * 4) fail();
  std::vector<FszCornerRow> rx(static_cast<size_t>(n)), ry(static_cast<size_t>(n));
  for (auto* rows : {&rx, &ry})
    for (FszCornerRow& row : *rows)
      for (float& v : row) {
        const int32_t i = ReadI32At(bytes, at);
        std::memcpy(&v, &i, 4);
        at += 4;
      }
  // The outputs are replaced only here, so a throw above leaves the caller's x and y as they were.
  x = std::move(rx);
  y = std::move(ry);
}

}  // namespace vorb
