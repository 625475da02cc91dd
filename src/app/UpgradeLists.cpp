/*
 * Turns member lists kept in older fixed record layouts into current record images and files, then
 * builds the slab and pressure-slab void lists and the per-floor opening files. LayoutOf gives,
 * for each list kind, the byte spans and short strings that keep their offsets.
 * ConvertOldLstRecord copies those, moves the column fields that shifted, and passes the
 * additional-quantity block to ConvertAddBlock. OldRecordReader hands out consecutive runs of
 * records from one old file, so its Take calls must follow the file's order. RunListUpgrades runs
 * four steps, and each step skips itself when its target file already exists.
 */
#include "app/UpgradeLists.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "common/Files.h"
#include "common/UserIO.h"
#include "framing/GridData.h"
#include "lists/LstFiles.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Size of the additional-quantity block of the old records.
constexpr size_t kOldAddSize = 972;

// Byte range [from, to] copied unchanged (old offset = current offset).
struct Span {
  // Both ends are inclusive, so a span copies to - from + 1 bytes: {8, 247} copies 240.
  size_t from, to;
};
// A short string of capacity cap at the same offset in both records.
struct ShortStr {
  // off holds the length byte and up to cap characters follow it, so {28, 10} covers bytes 28 to
  // 38.
  size_t off, cap;
};

// For every layout, oldAdd + 972 equals oldSize (footing: 256 + 972 = 1228), so the
// additional-quantity block ends the old record. Bytes covered by neither raw nor strs, such as a
// footing's byte 251, stay zero.
struct OldLayout {
  size_t oldSize;
  size_t oldAdd;  // A: the old additional-quantity block
  size_t newSize;
  size_t newAdd;
  // For the footing, formulas go to +480 and multipliers to +0 of the current block; for the other
  // kinds, formulas go to +0 and multipliers to +780.
  bool footingOrder;
  std::vector<Span> raw;
  std::vector<ShortStr> strs;
};

// The tables are function statics built on the first call. Any other kind yields nullptr, which
// ConvertOldLstRecord turns into an empty result. Pressure slab and slab differ only in the span
// from 420, which ends at 421 and 422 respectively.
const OldLayout* LayoutOf(int32_t kind) {
  static const OldLayout footing{kOldFootingLstSize, 256, FootingLstRec::kSize, FootingLstRec::kAddBase, true,
                                 {{8, 247}, {248, 250}, {252, 255}}, {{0, 6}}};
  static const OldLayout column{kOldColumnLstSize, 296, ColumnLstRec::kSize, ColumnLstRec::kAddBase, false,
                                {{8, 31}, {32, 283}}, {{0, 6}}};
  static const OldLayout girder{kOldGirderLstSize, 552, GirderLstRec::kSize, GirderLstRec::kAddBase, false,
                                {{8, 27}, {40, 71}, {84, 531}, {532, 543}, {544, 546}, {548, 551}},
                                {{0, 6}, {28, 10}, {72, 10}}};
  static const OldLayout rplate{kOldSlabLstSize, 428, RPlateLstRec::kSize, RPlateLstRec::kAddBase, false,
                                {{8, 11}, {12, 403}, {404, 408}, {412, 415}, {416, 419}, {420, 421}, {424, 427}},
                                {{0, 6}}};
  static const OldLayout slab{kOldSlabLstSize, 428, SlabLstRec::kSize, SlabLstRec::kAddBase, false,
                              {{8, 11}, {12, 403}, {404, 408}, {412, 415}, {416, 419}, {420, 422}, {424, 427}},
                              {{0, 6}}};
  static const OldLayout wall{kOldWallLstSize, 328, WallLstRec::kSize, WallLstRec::kAddBase, false,
                              {{8, 15}, {28, 307}, {308, 319}, {320, 322}, {324, 327}}, {{0, 6}, {16, 10}}};
  switch (kind) {
    case kLstFooting: return &footing;
    case kLstColumn: return &column;
    case kLstGirder: return &girder;
    case kLstRPlate: return &rplate;
    case kLstSlab: return &slab;
    case kLstWall: return &wall;
    default: return nullptr;
  }
}

// A short string: its length byte (held to the capacity) and that many
// characters.
void CopyShortString(std::span<const uint8_t> from, size_t fromOff, size_t cap, std::vector<uint8_t>& to,
                     size_t toOff) {
  // Clamping keeps a length byte above cap inside the slot: a stored 20 with cap 15 writes 15 and
  // copies 15 characters.
  const size_t len = std::min<size_t>(from[fromOff], cap);
  to[toOff] = static_cast<uint8_t>(len);
  std::memcpy(to.data() + toOff + 1, from.data() + fromOff + 1, len);
}

// Unchecked; ConvertOldLstRecord has already checked the source length and sized the destination.
void CopyBytes(std::span<const uint8_t> from, size_t fromOff, std::vector<uint8_t>& to, size_t toOff, size_t n) {
  std::memcpy(to.data() + toOff, from.data() + fromOff, n);
}

// The old block's formulas (string[15]), multipliers (string[10]) and
// rebar kinds into the current block; everything else of it stays 0.
void ConvertAddBlock(std::span<const uint8_t> old, const OldLayout& L, std::vector<uint8_t>& out) {
  const size_t a = L.oldAdd;
  const size_t b = L.newAdd;
  const size_t formula = L.footingOrder ? 480 : 0;
  const size_t times = L.footingOrder ? 0 : 780;
  // There are three groups of ten entries. Old formulas use 16-byte slots with a group stride of
  // 160. Old multipliers use 11-byte slots from +480 with a stride of 110. The current slots are
  // 26 and 16 bytes, with strides 260 and 160. Example: g = 1, i = 2 reads a + 192 and writes b +
  // formula + 312.
  for (size_t i = 0; i < 10; ++i) {
    for (size_t g = 0; g < 3; ++g) {
      CopyShortString(old, a + 160 * g + 16 * i, 15, out, b + formula + 260 * g + 26 * i);
      CopyShortString(old, a + 480 + 110 * g + 11 * i, 10, out, b + times + 160 * g + 16 * i);
    }
    // The ten rebar kinds at +932 end at +972, the old block's full size.
    CopyBytes(old, a + 932 + 4 * i, out, b + 1852 + 4 * i, 4);
  }
}

// Reads runs of old records from one file; a file shorter than the counts
// is damaged.
class OldRecordReader {
 public:
  OldRecordReader(const fs::path& file, std::vector<uint8_t> bytes, size_t size)
      : file_(file), bytes_(std::move(bytes)), size_(size) {}

  // The whole run is checked before any record is converted, so a short file or a negative count
  // throws with nothing taken. Each call continues where the last stopped: for 1268-byte columns,
  // taking 2 then 3 records needs 6340 bytes.
  std::vector<std::vector<uint8_t>> Take(int32_t kind, int64_t count) {
    if (count < 0 || pos_ + static_cast<uint64_t>(count) * size_ > bytes_.size())
      throw FileError(file_, DamagedFileMessage(file_));
    std::vector<std::vector<uint8_t>> out;
    for (int64_t i = 0; i < count; ++i) {
      out.push_back(ConvertOldLstRecord(kind, std::span<const uint8_t>(bytes_).subspan(pos_, size_)));
      pos_ += size_;
    }
    return out;
  }

 private:
  fs::path file_;
  std::vector<uint8_t> bytes_;
  size_t size_;
  size_t pos_ = 0;
};

// A missing file and an unreadable one both give nullopt, which callers treat as a kind with no
// records, not as damage.
std::optional<OldRecordReader> OpenOld(const fs::path& folder, const char* name, size_t size) {
  auto file = FindNoCase(folder, name);
  if (!file) return std::nullopt;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return std::nullopt;
  return OldRecordReader(*file, std::move(*bytes), size);
}

// A file of the work folder to be written, and its bytes.
struct PendingFile {
  const char* name;
  std::vector<uint8_t> bytes;
};

void Append(std::vector<uint8_t>& out, const std::vector<std::vector<uint8_t>>& records) {
  for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
}

std::vector<uint8_t> Bytes(const SecNumLstHeader& h) { return EncodeRecord(h); }

// Returns quietly when the void list exists or the count block, main list or its bytes are
// missing. countField picks the count that gives the number of main records; each main record
// yields one void record, in order.
void BuildVoidList(const fs::path& workFolder, const char* voidName, const char* mainName,
                   int32_t SecNumLstHeader::*countField, int32_t kind) {
  if (ExistsNoCase(workFolder, voidName)) return;
  auto header = ReadBlockFileNoCase<SecNumLstHeader>(workFolder, kSecNumLstFile);
  if (!header) return;
  auto mainFile = FindNoCase(workFolder, mainName);
  if (!mainFile) return;
  auto bytes = ReadFileBytes(*mainFile);
  if (!bytes) return;
  const int32_t count = (*header).*countField;
  // Slab and pressure-slab records share the layout of the parts used here.
  auto mains = DecodeRecords<SlabLstRec>(*mainFile, std::span<const uint8_t>(*bytes), 0, count,
                                         std::numeric_limits<int32_t>::max());
  std::vector<uint8_t> out;
  for (const auto& m : mains) {
    VoidLstRec v = NewVoidLstRec();
    SetVoidFlag(kind, v, 0);
    for (auto& t : v.TieSlots) t.IsPitch = 1;
    auto image = EncodeRecord(v);
    // The fourth bar position of each row starts as a whole copy of the third.
    const size_t third[] = {2, 5, 8, 11};
    for (size_t k = 0; k < 4; ++k)
      std::memcpy(image.data() + 4 + RebarSlot::kSize * k, m.Raw.data() + 12 + RebarSlot::kSize * third[k],
                  RebarSlot::kSize);
    out.insert(out.end(), image.begin(), image.end());
  }
  WriteFileAtomic(ResolveNoCase(workFolder, voidName), out);
}

}  // namespace

// Strings and spans keep their offsets; then come the column's moved fields, then the
// additional-quantity block. The rest of the image stays zero. An unknown kind or input shorter
// than oldSize yields an empty vector.
std::vector<uint8_t> ConvertOldLstRecord(int32_t kind, std::span<const uint8_t> old) {
  const OldLayout* L = LayoutOf(kind);
  if (!L || old.size() < L->oldSize) return {};
  std::vector<uint8_t> out(L->newSize, 0);
  for (const auto& s : L->strs) CopyShortString(old, s.off, s.cap, out, s.off);
  for (const auto& r : L->raw) CopyBytes(old, r.from, out, r.from, r.to - r.from + 1);
  if (kind == kLstColumn) {
    CopyBytes(old, 172, out, 284, RebarSlot::kSize);  // ｷｿ柱ﾌｰﾌﾟ := Ｇフープ
    CopyBytes(old, 284, out, 316, 4);                 // HoopCode
    CopyBytes(old, 288, out, 320, 2);                 // CalCon, CalKata
    CopyBytes(old, 292, out, 324, 4);                 // KatawakuKind
  }
  ConvertAddBlock(old, *L, out);
  return out;
}

// Every list is collected in files before any write, and the count block is written last. A
// FileError from Take therefore leaves no new count block, and the step runs again. last is
// floorCount held to 0..kLstMaxFloorEntry.
void UpgradeMemberLists(const fs::path& workFolder, int32_t floorCount) {
  if (ExistsNoCase(workFolder, kSecNumLstFile)) return;
  auto header = ReadBlockFileNoCase<SecNumLstHeader>(workFolder, kOldSecNumLstFile);
  if (!header) return;
  SecNumLstHeader h = *header;
  const int32_t last = std::clamp(floorCount, 0, kLstMaxFloorEntry);
  std::vector<PendingFile> files;

  // A kind whose old file is missing gets no current file and the count 0,
  // so that the counts never point at records nobody holds.
  auto flat = [&](const char* oldName, size_t size, int32_t kind, const char* newName, int32_t& count) {
    auto in = OpenOld(workFolder, oldName, size);
    if (!in) {
      count = 0;
      return;
    }
    std::vector<uint8_t> out;
    // Take returns exactly count records or throws, so a present file keeps its count.
    Append(out, in->Take(kind, count));
    files.push_back({newName, std::move(out)});
  };
  // counts is indexed by floor, and floors below first are left alone. With last = 3 and first =
  // 2, floors from 4 up are zeroed, then floors 2 and 3 are read in turn from one reader.
  auto perFloor = [&](const char* oldName, size_t size, int32_t kind, const char* newName, int32_t first,
                      std::array<int32_t, kLstMaxFloorEntry + 1>& counts) {
    // Floors beyond the project hold no list.
    for (int32_t f = std::max(last + 1, first); f <= kLstMaxFloorEntry; ++f) counts[f] = 0;
    auto in = OpenOld(workFolder, oldName, size);
    if (!in) {
      for (int32_t f = first; f <= kLstMaxFloorEntry; ++f) counts[f] = 0;
      return;
    }
    std::vector<uint8_t> out;
    for (int32_t f = first; f <= last; ++f) {
      auto recs = in->Take(kind, counts[f]);
      counts[f] = static_cast<int32_t>(recs.size());
      Append(out, recs);
    }
    files.push_back({newName, std::move(out)});
  };

  flat(kOldFootingLstFile, kOldFootingLstSize, kLstFooting, kFootingLstFile, h.FootingCount);
  perFloor(kOldColumnLstFile, kOldColumnLstSize, kLstColumn, kColumnLstFile, 2, h.ColumnCount);
  perFloor(kOldGirderLstFile, kOldGirderLstSize, kLstGirder, kGirderLstFile, 1, h.GirderCount);
  flat(kOldRPlateLstFile, kOldSlabLstSize, kLstRPlate, kRPlateLstFile, h.RPlateCount);
  flat(kOldSlabLstFile, kOldSlabLstSize, kLstSlab, kSlabLstFile, h.SlabCount);
  flat(kOldWallLstFile, kOldWallLstSize, kLstWall, kWallLstFile, h.WallCount);

  for (const auto& f : files) WriteFileAtomic(ResolveNoCase(workFolder, f.name), f.bytes);
  WriteFileAtomic(ResolveNoCase(workFolder, kSecNumLstFile), Bytes(h));
}

void BuildSlabVoidList(const fs::path& workFolder) {
  BuildVoidList(workFolder, kSlabVoidLstFile, kSlabLstFile, &SecNumLstHeader::SlabCount, kLstSlab);
}

void BuildRPlateVoidList(const fs::path& workFolder) {
  BuildVoidList(workFolder, kRPlateVoidLstFile, kRPlateLstFile, &SecNumLstHeader::RPlateCount, kLstRPlate);
}

// Floor 1's file is the target. Each floor from 1 to floorCount lacking a file gets one, holding
// the records from its framing-plan file when that file is found and read, else an empty list. A
// floorCount below 1 writes nothing.
void BuildFixAllFiles(const fs::path& workFolder, int32_t floorCount) {
  if (ExistsNoCase(workFolder, FixAllFileName(1))) return;
  std::vector<std::pair<std::string, std::vector<FixAllRec>>> files;
  for (int32_t f = 1; f <= floorCount; ++f) {
    const std::string name = FixAllFileName(f);
    // An opening file that a floor already has is the framing plan's own.
    if (ExistsNoCase(workFolder, name)) continue;
    std::vector<FixAllRec> recs;
    if (auto fsz = FindNoCase(workFolder, FszFileName(f))) {
      if (auto bytes = ReadFileBytes(*fsz)) recs = FixAllFromFsz(*fsz, *bytes);
    }
    files.emplace_back(name, std::move(recs));
  }
  // Floor 1 last: its file is the mark that the step has run.
  std::reverse(files.begin(), files.end());
  for (const auto& [name, recs] : files) WriteCountedFile(ResolveNoCase(workFolder, name), recs);
}

void RunListUpgrades(const fs::path& workFolder) {
  const int32_t floorCount = G().FloorCount;
  // Catches only FileError, so a damaged file in one step is reported and the following steps
  // still run.
  const auto step = [](auto&& run) {
    try {
      run();
    } catch (const FileError& e) {
      ShowError(e.what());
    }
  };
  step([&] { UpgradeMemberLists(workFolder, floorCount); });
  step([&] { BuildSlabVoidList(workFolder); });
  step([&] { BuildRPlateVoidList(workFolder); });
  step([&] { BuildFixAllFiles(workFolder, floorCount); });
}

}  // namespace vorb
