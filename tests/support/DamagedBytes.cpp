/*
 * Builds damaged copies of a valid file image and runs a reader over each, so a test can show the
 * reader fails only with a file error that names the file. DamagedImages returns three groups in
 * order: truncations, counts overwritten with out-of-range values, and seeded random damage.
 * ExpectReaderSurvives writes each image over the file, calls read, checks the exception and the
 * shown texts, then stops once the test has any failure.
 */
#include "support/DamagedBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "common/Files.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb::test {

namespace {

// Writes the low 32 bits of v as four little-endian bytes at off, so -1 becomes FF FF FF FF; the
// caller keeps off + 4 within the image.
void PutCount(std::vector<uint8_t>& b, size_t off, int64_t v) {
  const auto u = static_cast<uint32_t>(static_cast<int32_t>(v));
  for (size_t i = 0; i < 4; ++i) b[off + i] = static_cast<uint8_t>(u >> (8 * i));
}

}  // namespace

std::vector<DamagedImage> DamagedImages(const std::vector<uint8_t>& valid, const std::vector<CountAt>& counts,
                                        size_t recordStart, size_t recordSize, int random, uint32_t seed) {
  std::vector<DamagedImage> out;
  const size_t n = valid.size();
  // The fixed cuts end inside the first four bytes or halfway. Sorting and unique drop repeats on
  // small images: for n = 4 the list is {0,1,3,4,2,3}, which becomes {0,1,2,3,4}.
  std::vector<size_t> cuts{0, 1, 3, 4, n / 2};
  if (n > 0) cuts.push_back(n - 1);
  // The middle of the first record, e.g. recordStart 8 and recordSize 20 give a cut at 18.
  if (recordSize > 1) cuts.push_back(recordStart + recordSize / 2);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  // Only cuts below n are kept, so the whole valid image is never among the cuts.
  for (size_t cut : cuts)
    if (cut < n) out.push_back({"cut at " + std::to_string(cut), {valid.begin(), valid.begin() + cut}});

  for (const CountAt& c : counts) {
    // A count whose four bytes would run past the image is skipped.
    if (c.offset + 4 > n) continue;
    for (int64_t v : {int64_t{-1}, int64_t{std::numeric_limits<int32_t>::min()},
                      int64_t{std::numeric_limits<int32_t>::max()}, c.capacity + 1}) {
      DamagedImage d{"count at " + std::to_string(c.offset) + " = " + std::to_string(v), valid};
      PutCount(d.bytes, c.offset, v);
      out.push_back(std::move(d));
    }
  }

  std::mt19937 rng(seed);
  // below(k) gives a value in [0, k), and 0 when k is 0, so an empty image never takes a modulo by
  // zero.
  auto below = [&](size_t k) { return k == 0 ? size_t{0} : static_cast<size_t>(rng() % k); };
  for (int i = 0; i < random; ++i) {
    DamagedImage d{"random " + std::to_string(i), valid};
    // Half of the random images get byte changes, a quarter are cut and changed, and a quarter are
    // wholly random.
    switch (i % 4) {
      case 0:
      case 1: {  // a few bytes changed, counts included
        // Between one and eight writes, possibly at the same position; the n > 0 test leaves an
        // empty valid image as it is.
        for (size_t k = 0, m = 1 + below(8); k < m && n > 0; ++k) d.bytes[below(n)] = static_cast<uint8_t>(rng());
        break;
      }
      case 2: {  // cut, then changed
        d.bytes.resize(below(n + 1));
        for (size_t k = 0, m = below(4); k < m && !d.bytes.empty(); ++k)
          d.bytes[below(d.bytes.size())] = static_cast<uint8_t>(rng());
        break;
      }
      default: {  // random bytes of a similar length
        // The new length is from 0 to n + 31.
        d.bytes.resize(below(n + 32));
        for (auto& b : d.bytes) b = static_cast<uint8_t>(rng());
        break;
      }
    }
    out.push_back(std::move(d));
  }
  return out;
}

void ExpectReaderSurvives(const std::filesystem::path& file, const std::vector<DamagedImage>& images,
                          const std::function<void()>& read, const std::function<void()>& check,
                          bool namesFile, const std::vector<std::string>& orNames) {
  const std::string name = PathText(file.filename());
  const auto named = [&](const std::string& text) {
    if (text.find(name) != std::string::npos) return true;
    return std::any_of(orNames.begin(), orNames.end(),
                       [&](const std::string& n) { return text.find(n) != std::string::npos; });
  };
  for (const DamagedImage& image : images) {
    SCOPED_TRACE(name + ": " + image.label);
    // Each image replaces the whole file before read, so no damage carries over from the image
    // before.
    WriteBytes(file, std::string(image.bytes.begin(), image.bytes.end()));
    ScriptedUserIO io;
    try {
      read();
    } catch (const FileError& e) {
      EXPECT_TRUE(named(e.what())) << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "unexpected exception: " << e.what();
    }
    if (namesFile) {
      for (const auto& t : io.shown) {
        EXPECT_TRUE(named(t.text)) << t.text;
      }
    }
    if (check) check();
    if (::testing::Test::HasFailure()) return;  // one damaged image is enough to show a fault
  }
}

}  // namespace vorb::test
