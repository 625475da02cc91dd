/*
 * Reads a run's counted binary result files into record lists for the memo, finding each file
 * regardless of case. Each file is a 4-byte record count followed by fixed-size records. The
 * level-1 and sub-line loaders append to a caller's list, so several parts or floors can be
 * gathered into one list. The level-2 loader also replaces empty texts with zero texts.
 */
#include "reports/MemoLoad.h"

#include "calc/basis/CalcFiles.h"
#include "calc/basis/RunTotals.h"

namespace vorb {
namespace {

// Records of a counted file found without case; a count of zero or less
// reads nothing, a count beyond the file's length is a FileError.
template <class R>
std::vector<R> ReadCounted(const fs::path& folder, const std::string& name) {
  auto file = FindNoCase(folder, name);
  if (!file) return {};
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return {};
  // Fewer than 4 bytes cannot hold the leading count, so the file is reported as damaged.
  if (bytes->size() < 4) throw FileError(*file, DamagedFileMessage(*file));
  std::span<const uint8_t> b(*bytes);
  int32_t count = ReadI32At(b, 0);
  if (count <= 0) return {};
  // Records are decoded from offset 4, right after the count.
  return DecodeRecords<R>(*file, b, 4, count, kMaxListRecords);
}

template <class R>
void Append(std::vector<R>& list, std::vector<R>&& more) {
  for (auto& r : more) list.push_back(std::move(r));
}

}  // namespace

void LoadLevel1Lines(const fs::path& workFolder, int32_t floor, int32_t part,
                     std::vector<Level1Line>& list) {
  if (part < 1 || part > kPartCount) return;
  Append(list, ReadCounted<Level1Line>(workFolder, ResultFileName(Level1Prefix(part), floor)));
}

void LoadSubLines(const fs::path& workFolder, int32_t floor, int32_t part, std::vector<SubLine>& list) {
  if (part < 1 || part > kPartCount) return;
  Append(list, ReadCounted<SubLine>(workFolder, ResultFileName(SubPrefix(part), floor)));
}

std::vector<Level2Rec> LoadMemoLevel2(const fs::path& workFolder, int32_t reportPart, int32_t floor) {
  auto prefix = Level2PrefixOfKind(reportPart);
  if (prefix.empty()) return {};
  auto list = ReadCounted<Level2Rec>(workFolder, ResultFileName(prefix, floor));
  // Empty texts become "0.00" ("0.0" for welds), so every cell carries a zero text instead of
  // nothing.
  for (auto& r : list) {
    for (auto* texts : {&r.Concrete, &r.Formwork, &r.Rebar})
      for (auto& s : *texts)
        if (s.empty()) s = "0.00";
    for (auto& s : r.Earthwork)
      if (s.empty()) s = "0.00";
    for (auto& s : r.Welds)
      if (s.empty()) s = "0.0";
  }
  return list;
}

// Floor 3 gives "WallSlitLength3.vrb".
std::string MemoSlitFileName(int32_t floor) { return "WallSlitLength" + std::to_string(floor) + ".vrb"; }

std::vector<MemoSlitRec> LoadMemoSlits(const fs::path& workFolder, int32_t floor) {
  return ReadCounted<MemoSlitRec>(workFolder, MemoSlitFileName(floor));
}

}  // namespace vorb
