/*
 * Reads and writes the fittings register files of a work folder, each found by FindNoCase. The
 * register is read from "TategFN1.vrb", or failing that from "Tateg.vrb", whose records are
 * converted into register records. Other functions read the legacy wall beams, build the name and
 * wall-beam entries for the plan and the calculation, and read and write the plan editor's
 * "ComplexFiniFixSize.vrb". Counted files go through the shared counted-record readers with a
 * capacity, while the wall-beam names and the fixed-size file are decoded from raw bytes at fixed
 * offsets. A missing file reads as nothing, and a file too short for its leading counts raises
 * FileError.
 */
#include "fittings/TategFiles.h"

#include <algorithm>
#include <span>

#include "common/Cp932.h"

namespace vorb {

namespace {

// Fittings a file of the plan editor or the earlier register may hold (the
// file's length limits the count further).
constexpr int64_t kListCapacity = 100000;

// The records of a counted file that the count announces and the file
// holds, at most capacity (none when it is missing); cut is set when the two
// disagree.
template <class R>
std::vector<R> ReadWhatFits(const fs::path& file, size_t capacity, bool& cut) {
  return ReadCountedFileThatExists<R>(file, cut, capacity).value_or(std::vector<R>{});
}

}  // namespace

std::string RegisterPartlyReadMessage(const fs::path& file, size_t shown) {
  return "ファイル「" + PathText(file.filename()) + "」の件数と内容が合わないため、読み込めた" +
         std::to_string(shown) + "件だけを表示します。\r\r" + PathText(file);
}

RegisterFileRead ReadRegisterFile(const fs::path& workFolder) {
  RegisterFileRead r;
  bool cut = false;
  fs::path file;
  // "TategFN1.vrb" wins whenever it is found. From "Tateg.vrb" only the name, shape and size texts
  // carry over, so converted names keep that file's 6-byte limit.
  if (auto f = FindNoCase(workFolder, kRegisterFileName)) {
    file = *f;
    // Only this reader is capped at kRegisterCapacity (500, the register grid's rows); the other
    // readers here accept up to kListCapacity records.
    r.Fittings = ReadWhatFits<TategFN1Rec>(file, kRegisterCapacity, cut);
  } else if (auto g = FindNoCase(workFolder, kLegacyRegisterFileName)) {
    file = *g;
    r.FromLegacy = true;
    for (const TategLegacyRec& l : ReadWhatFits<TategLegacyRec>(file, kRegisterCapacity, cut)) {
      TategFN1Rec n;
      n.Name = l.Name;
      n.Shape = l.Shape;
      n.Size = l.Size;
      r.Fittings.push_back(std::move(n));
    }
  }
  // cut can only be set in one of the two branches above, so file is always named when the notice
  // is built; the notice gives the number of fittings actually kept.
  if (cut) r.Notice = RegisterPartlyReadMessage(file, r.Fittings.size());
  return r;
}

void WriteRegisterFile(const fs::path& workFolder, const std::vector<TategFN1Rec>& fittings) {
  WriteCountedFile(ResolveNoCase(workFolder, kRegisterFileName), fittings);
}

std::vector<TategLegacyRec> ReadLegacyRegister(const fs::path& workFolder) {
  auto f = FindNoCase(workFolder, kLegacyRegisterFileName);
  if (!f) return {};
  return ReadCountedFile<TategLegacyRec>(*f, kListCapacity).value_or(std::vector<TategLegacyRec>{});
}

std::vector<TategWallGRec> ReadLegacyWallBeams(const fs::path& workFolder) {
  auto f = FindNoCase(workFolder, kLegacyWallBeamFileName);
  if (!f) return {};
  return ReadCountedFile<TategWallGRec>(*f, kListCapacity).value_or(std::vector<TategWallGRec>{});
}

void WriteLegacyWallBeams(const fs::path& workFolder, const std::vector<TategWallGRec>& beams) {
  WriteCountedFile(ResolveNoCase(workFolder, kLegacyWallBeamFileName), beams);
}

std::vector<RegisterEntry> ReadRegisterEntries(const fs::path& workFolder) {
  std::vector<RegisterEntry> out;
  auto entry = [](const std::string& name, const std::string& shape, const std::array<std::string, 5>& size) {
    return RegisterEntry{CutToBytes(name, kRegisterEntryNameBytes), "", shape, size};
  };
  if (auto f = FindNoCase(workFolder, kRegisterFileName)) {
    // The current register has no wall beams, so every entry's WallBeam stays empty and the legacy
    // files are not consulted.
    if (auto recs = ReadCountedFile<TategFN1Rec>(*f, kListCapacity))
      for (const auto& r : *recs) out.push_back(entry(r.Name, r.Shape, r.Size));
    return out;
  }
  auto legacy = FindNoCase(workFolder, kLegacyRegisterFileName);
  if (!legacy) return out;
  if (auto recs = ReadCountedFile<TategLegacyRec>(*legacy, kListCapacity))
    for (const auto& r : *recs) out.push_back(entry(r.Name, r.Shape, r.Size));
  if (auto walls = FindNoCase(workFolder, kLegacyWallBeamFileName)) {
    auto bytes = ReadFileBytes(*walls);
    if (!bytes) return out;
    // Fewer than 4 bytes cannot hold even the count that this reader skips.
    if (bytes->size() < 4) throw FileError(*walls, DamagedFileMessage(*walls));
    std::span<const uint8_t> b(*bytes);
    // The count is ignored: names are taken from the whole 7-byte records after the first 4 bytes,
    // at most one per entry. Example: a 25-byte file holds (25 − 4) / 7 = 3 names, so with 5
    // entries entries 3 and 4 keep no wall beam.
    const size_t names = std::min(out.size(), (bytes->size() - 4) / TategWallGRec::kSize);
    for (size_t i = 0; i < names; ++i) {
      TategWallGRec w;
      DecodeRecord(b.subspan(4 + i * TategWallGRec::kSize), w);
      out[i].WallBeam = std::move(w.Name);
    }
  }
  return out;
}

std::optional<FixSizeFile> ReadFixSizeFile(const fs::path& workFolder) {
  auto f = FindNoCase(workFolder, kFixSizeFileName);
  if (!f) return std::nullopt;
  auto bytes = ReadFileBytes(*f);
  if (!bytes) return std::nullopt;
  // Layout: Int32 base count at offset 0, Int32 record count at offset 4, records from offset 8.
  if (bytes->size() < 8) throw FileError(*f, DamagedFileMessage(*f));
  std::span<const uint8_t> b(*bytes);
  FixSizeFile out;
  out.BaseCount = ReadI32At(b, 0);
  out.Fittings = DecodeRecords<CpxFitting>(*f, b, 8, ReadI32At(b, 4), kListCapacity);
  return out;
}

void WriteFixSizeFile(const fs::path& workFolder, const FixSizeFile& file) {
  std::vector<uint8_t> out;
  AppendI32(out, file.BaseCount);
  AppendI32(out, static_cast<int32_t>(file.Fittings.size()));
  AppendRecords(out, file.Fittings);
  // Writes the same layout ReadFixSizeFile decodes, so the two must change together.
  WriteFileAtomic(ResolveNoCase(workFolder, kFixSizeFileName), out);
}

}  // namespace vorb
