// Damaged images of a valid file, for checking that a reader survives short
// files, impossible counts and random bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vorb::test {

struct DamagedImage {
  std::string label;
  std::vector<uint8_t> bytes;
};

// An Int32 count at offset whose capacity is capacity.
struct CountAt {
  size_t offset;
  int64_t capacity;
};

// The valid image cut at 0, 1, 3, 4, size-1, half and the middle of the
// first record after recordStart; each count set to -1, INT32_MIN,
// INT32_MAX and capacity + 1; and `random` variants (fixed seed): a few
// bytes changed, cut and changed, or random bytes of a similar length.
std::vector<DamagedImage> DamagedImages(const std::vector<uint8_t>& valid,
                                        const std::vector<CountAt>& counts = {},
                                        size_t recordStart = 0, size_t recordSize = 0,
                                        int random = 300, uint32_t seed = 20240611);

// Runs read on every image written to file. The read may throw only
// FileError, whose message must name the file. Every text shown through
// the scripted interface during a read must name the file too when
// namesFile is set, or one of orNames (a count in one file may make
// another one look short). check runs after each read (for what was
// loaded).
void ExpectReaderSurvives(const std::filesystem::path& file, const std::vector<DamagedImage>& images,
                          const std::function<void()>& read, const std::function<void()>& check = {},
                          bool namesFile = true, const std::vector<std::string>& orNames = {});

}  // namespace vorb::test
