#include "calc/basis/NBaseData.h"

#include "calc/basis/CalcFiles.h"
#include "common/Files.h"

namespace vorb {

std::vector<NBaseRec> ReadNBaseFile(const std::filesystem::path& folder) {
  std::vector<NBaseRec> out;
  auto file = FindNoCase(folder, kNBaseDataFile);
  if (!file) return out;
  auto bytes = ReadFileBytes(*file);
  if (!bytes || bytes->size() < 4) return out;
  std::span<const uint8_t> b(*bytes);
  // Reads an Int32 count and then 72-byte records. It decodes no more records than the count
  // allows, and no more than the file holds whole.
  int32_t count = ReadI32At(b, 0);
  if (count <= 0) return out;
  // For example, count 5 in a file of 4 + 3 * 72 + 10 bytes gives whole 3, so 3 records are read.
  size_t whole = (b.size() - 4) / NBaseRec::kSize;
  size_t n = std::min(static_cast<size_t>(count), whole);
  out.resize(n);
  for (size_t i = 0; i < n; ++i) DecodeRecord(b.subspan(4 + i * NBaseRec::kSize), out[i]);
  return out;
}

void WriteNBaseFile(const std::filesystem::path& folder, const std::vector<NBaseRec>& recs) {
  WriteResultList(folder, kNBaseDataFile, recs);
}

}  // namespace vorb
