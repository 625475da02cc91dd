/*
 * Converts the formula-option files from the older 3,392-byte record to the current one.
 * UpgradeOptionFiles reads the old count block; for each part it converts that many records with
 * ConvertOptionRec and writes the part's new file. It writes the new count block last.
 * ConvertOptionRec copies fields at fixed offsets into wider string slots and leaves every
 * unmapped byte zero.
 */
#include "app/UpgradeOptions.h"

#include "specs/OptCalData.h"

#include <algorithm>
#include <cstring>

#include "common/Files.h"
#include "common/Record.h"
#include "common/UserIO.h"

namespace vorb {

namespace {

// The file's bytes, at least minSize of them (FileError otherwise).
std::vector<uint8_t> ReadAtLeast(const fs::path& file, size_t minSize) {
  auto bytes = ReadFileBytes(file);
  // An unreadable file and a short one are both reported as damaged.
  if (!bytes || bytes->size() < minSize) throw FileError(file, DamagedFileMessage(file));
  return std::move(*bytes);
}

void WriteNew(const fs::path& folder, const char* name, std::span<const uint8_t> bytes) {
  WriteFileAtomic(ResolveNoCase(folder, name), bytes);
}

// Copies a short string, its length held to both capacities.
void CopyStr(std::span<const uint8_t> from, size_t fromOff, size_t fromCap, std::span<uint8_t> to,
             size_t toOff, size_t toCap) {
  // Every call here has toCap at least fromCap, so no stored string is cut; e.g. a 15-character
  // formula keeps 15 in a 25-capacity slot.
  size_t len = std::min<size_t>({from[fromOff], fromCap, toCap});
  to[toOff] = static_cast<uint8_t>(len);
  std::memcpy(to.data() + toOff + 1, from.data() + fromOff + 1, len);
}

void Copy4(std::span<const uint8_t> from, size_t fromOff, std::span<uint8_t> to, size_t toOff) {
  std::memcpy(to.data() + toOff, from.data() + fromOff, 4);
}

const char* const kOptionOldNames[kOptionParts] = {
    "FootingOpt.vrb", "BaseColumnOpt.vrb", "ColumnOpt.vrb", "GirderOpt.vrb",
    "RPlateOpt.vrb",  "SlabOpt.vrb",       "WallOpt.vrb",   "StairOpt.vrb",
    "Zatu1Opt.vrb",   "Zatu2Opt.vrb",      "Zatu3Opt.vrb"};

}  // namespace

// part is 1-based: part 1 names the first entry of the table.
const char* OptionOldFileName(int part) { return kOptionOldNames[part - 1]; }
// The current files are the formula editor's own.
const char* OptionFileName(int part) { return OptFileName(part); }

std::vector<uint8_t> ConvertOptionRec(std::span<const uint8_t> old) {
  std::vector<uint8_t> out(kOptionRecSize, 0);
  std::span<uint8_t> to(out);
  // Name moves from 0 to 8 and the ten 4-byte values from 8..47 to 16..55; the text moves from 48
  // to 56.
  CopyStr(old, 0, 6, to, 8, 6);  // name
  for (size_t k = 0; k < 10; ++k) Copy4(old, 8 + 4 * k, to, 16 + 4 * k);
  CopyStr(old, 48, 100, to, 56, 100);  // text
  // Concrete rows, then formwork rows: kind, formula, multiplier; the new
  // string[12] at +46 stays empty.
  for (auto [fromBase, toBase] : {std::pair<size_t, size_t>{152, 160}, {472, 1360}}) {
    for (size_t i = 0; i < 10; ++i) {
      size_t f = fromBase + 32 * i, t = toBase + 60 * i;
      Copy4(old, f, to, t);
      CopyStr(old, f + 4, 15, to, t + 4, 25);
      CopyStr(old, f + 20, 10, to, t + 30, 15);
    }
  }
  for (size_t i = 0; i < 10; ++i) {
    // Rows are 44 bytes apart in the old record and 76 in the new. The three 4-byte values move
    // from +20 to +32, and the multiplier from +32 to +44.
    size_t f = 792 + 44 * i, t = 2560 + 76 * i;
    Copy4(old, f, to, t);
    CopyStr(old, f + 4, 15, to, t + 4, 25);
    for (size_t k = 0; k < 3; ++k) Copy4(old, f + 20 + 4 * k, to, t + 32 + 4 * k);
    CopyStr(old, f + 32, 10, to, t + 44, 15);
  }
  for (size_t g = 0; g < 8; ++g) {
    for (size_t i = 0; i < 10; ++i) {
      // The last old pair ends at 1232 + 1890 + 243 + 27 = 3392 and the last new pair at 4840 +
      // 2940 + 378 + 42 = 8200, the two record sizes.
      size_t f = 1232 + 270 * g + 27 * i, t = 4840 + 420 * g + 42 * i;
      CopyStr(old, f, 15, to, t, 25);
      CopyStr(old, f + 16, 10, to, t + 26, 15);
    }
  }
  return out;
}

bool UpgradeOptionFiles(const fs::path& workFolder) {
  if (ExistsNoCase(workFolder, kOptCountFileName)) return true;
  auto countFile = FindNoCase(workFolder, kOptCountOldFileName);
  if (!countFile) return true;
  try {
    std::vector<uint8_t> counts = ReadAtLeast(*countFile, kOptCountSize);
    // Extra bytes beyond the count block are dropped. Part p's count is the 4-byte value at 4 * (p
    // - 1).
    counts.resize(kOptCountSize);
    std::vector<uint8_t> newCounts;
    for (int p = 1; p <= kOptionParts; ++p) {
      int32_t count = ReadI32At(std::span<const uint8_t>(counts), 4 * static_cast<size_t>(p - 1));
      std::vector<uint8_t> out;
      auto oldFile = FindNoCase(workFolder, OptionOldFileName(p));
      if (!oldFile || count < 0) {
        // Nothing to convert: the part holds no records, and says so.
        count = 0;
      } else {
        // The file must hold count whole records; bytes beyond them are ignored.
        std::vector<uint8_t> bytes = ReadAtLeast(*oldFile, static_cast<size_t>(count) * kOptionRecOldSize);
        std::span<const uint8_t> all(bytes);
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
          std::vector<uint8_t> rec = ConvertOptionRec(all.subspan(i * kOptionRecOldSize, kOptionRecOldSize));
          out.insert(out.end(), rec.begin(), rec.end());
        }
      }
      WriteNew(workFolder, OptionFileName(p), out);
      AppendI32(newCounts, count);
    }
    // Every part file is written before this, so a throw part-way leaves no new count file, and
    // the next call converts everything again.
    WriteNew(workFolder, kOptCountFileName, newCounts);
    return true;
  } catch (const FileError& e) {
    ShowError(e.what());
    return false;
  }
}

}  // namespace vorb
