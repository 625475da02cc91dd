/*
 * Names a floor's thickening file and reads it: an Int32 count, then fixed-size records, of which
 * only those wholly present are decoded.
 */
#include "framing/MashiconRec.h"

#include "common/Files.h"

namespace vorb {

std::string MashiconFileName(int32_t floor) { return "ComplexFiniMashiconG" + std::to_string(floor) + ".vrb"; }

std::vector<MashiconRec> ReadMashiconFile(const std::filesystem::path& file, std::string& problem) {
  problem.clear();
  std::vector<MashiconRec> out;
  const auto bytes = ReadFileBytes(file);
  // A missing file gives an empty list and an empty problem.
  if (!bytes) return out;
  if (bytes->size() < 4) {
    problem = DamagedFileMessage(file);
    return out;
  }
  const std::span<const uint8_t> b(*bytes);
  const int32_t count = ReadI32At(b, 0);
  if (count < 0) {
    problem = DamagedFileMessage(file);
    return out;
  }
  // A count of 5 with room for 3.4 records decodes 3 and reports the 2 that are missing.
  const size_t whole = (b.size() - 4) / MashiconRec::kSize;
  const size_t n = std::min(static_cast<size_t>(count), whole);
  out.resize(n);
  for (size_t i = 0; i < n; ++i) DecodeRecord(b.subspan(4 + i * MashiconRec::kSize), out[i]);
  if (n < static_cast<size_t>(count))
    problem = "ファイル「" + PathText(file.filename()) + "」の梁打ち増しは" + std::to_string(count) + "個のはずですが、" +
              std::to_string(n) + "個しかありません。足りない分は計算しません。\r\r" + PathText(file);
  return out;
}

}  // namespace vorb
