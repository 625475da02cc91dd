// Names and reading and writing of a run's result files in the work folder.
//
// A per-floor result file is its part's prefix, the floor entry in decimal
// (1 = foundation) and ".vrb": "C-Level1_12.vrb". A list file is an Int32
// count followed by that many records. Files are matched without case when
// read; a written file takes the spelling given here and replaces a file
// of the same name in any other spelling.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/basis/CalcRecords.h"
#include "calc/basis/RunTexts.h"
#include "common/Files.h"

namespace vorb {

// Parts of the run (TCalcMenu.PartIndex).
enum CalcPart : int32_t {
  kPartFooting = 1,
  kPartBaseColumn = 2,
  kPartColumn = 3,
  kPartGirder = 4,
  kPartPressureSlab = 5,
  kPartSlab = 6,
  kPartWall = 7,
  kPartStair = 8,
  kPartMisc1 = 9,
  kPartMisc2 = 10,
  kPartMisc3 = 11,
};
constexpr int32_t kPartCount = 11;

// Part code of the detail lines and summary records; base columns, which
// no reader tells apart, take the otherwise unused code 11.
int32_t PartCodeOf(int32_t part);
// "基礎" … "階段" for parts 1-8; the misc parts take the user's names, so
// they give the empty text here.
std::string FixedPartName(int32_t part);

// File-name prefixes of a part: level 1, level 2 (one per level-2 list:
// FG, FB, G, B for girders; S, Do for slabs) and sub.
std::string Level1Prefix(int32_t part);
std::vector<std::string> Level2Prefixes(int32_t part);
std::string SubPrefix(int32_t part);

// prefix + floor + ".vrb".
std::string ResultFileName(std::string_view prefix, int32_t floor);

// Files of the slabs (part 6) and walls (part 7) diverted to misc part n
// (1-3): member blocks, result records and sub lines.
std::string ZatsuBlockFileName(int32_t part, int32_t n, int32_t floor);
std::string ZatsuResultFileName(int32_t part, int32_t n, int32_t floor);
std::string ZatsuSubFileName(int32_t part, int32_t n, int32_t floor);

inline constexpr const char* kBukkenMainFile = "BukkenMain.vrb";
inline constexpr const char* kCalcConditionFile = "CalcCondition.vrb";
inline constexpr const char* kCalcCondition2File = "CalcCondition2.vrb";
inline constexpr const char* kYoboriDataFile = "YoboriData.vrb";

// Records a list file may hold; the file's length bounds it too.
inline constexpr int64_t kMaxListRecords = 1000000;

// Writes count + records under name (create mode), replacing a file of the
// same name in another spelling. FileError when it cannot be written.
// The list is a vector of records or a BlockList.
template <class List>
void WriteResultList(const fs::path& folder, std::string_view name, const List& records) {
  using R = typename List::value_type;
  auto old = FindNoCase(folder, name);
  fs::path file = folder / PathOf(name);
  // Every byte is written below (a record's image is its raw bytes with
  // its fields over them), so the buffer starts uninitialised.
  const size_t size = 4 + records.size() * R::kSize;
  const std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
  const std::span<uint8_t> out(buffer.get(), size);
  RecordWriter(out).I32(0, static_cast<int32_t>(records.size()));
  size_t at = 4;
  for (const R& r : records) {
    EncodeRunRecord(r, out.subspan(at, R::kSize));
    at += R::kSize;
  }
  WriteFileAtomic(file, std::span<const uint8_t>(out));
  if (old && old->filename() != file.filename()) {
    std::error_code ec;
    DiskRemove(*old, ec);
  }
}

// Reads a list file found without case; a missing file is an empty list.
// A count that is negative or more than the file holds is a FileError.
template <class R>
std::vector<R> ReadResultList(const fs::path& folder, std::string_view name) {
  auto file = FindNoCase(folder, name);
  if (!file) return {};
  auto recs = ReadCountedFile<R>(*file, kMaxListRecords);
  return recs ? std::move(*recs) : std::vector<R>{};
}

// The same for a single block ("BukkenMain.vrb" …).
template <class R>
void WriteResultBlock(const fs::path& folder, std::string_view name, const R& r) {
  auto old = FindNoCase(folder, name);
  fs::path file = folder / PathOf(name);
  // The header blocks are written after every pass with the same names in
  // them: their texts go through the run's remembered forms.
  std::vector<uint8_t> bytes(R::kSize);
  EncodeRunRecord(r, std::span<uint8_t>(bytes));
  WriteFileAtomic(file, std::span<const uint8_t>(bytes));
  if (old && old->filename() != file.filename()) {
    std::error_code ec;
    DiskRemove(*old, ec);
  }
}

}  // namespace vorb
