#include "calc/basis/CalcSpecs.h"

#include <algorithm>
#include <cstring>

#include "common/Files.h"

namespace vorb {

namespace {

constexpr int32_t kSpecTableParts[kShiyoTypeColumns] = {kShiyoFooting, kShiyoBColumn, kShiyoColumn,
                                                        kShiyoFGirder, kShiyoGirder,  kShiyoRPlate,
                                                        kShiyoSlab,    kShiyoDoma,    kShiyoWall};

// A void-slab file of at least n bytes, or nothing when it is missing;
// FileError naming a shorter one.
std::optional<std::vector<uint8_t>> ReadVoidFile(const fs::path& folder, const char* name, size_t n) {
  auto file = FindNoCase(folder, name);
  if (!file) return std::nullopt;
  auto bytes = ReadFileBytes(*file);
  if (bytes && bytes->size() < n) throw FileError(*file, DamagedFileMessage(*file));
  return bytes;
}

// Void-slab blocks and grade records from the folder's void files, each
// defaulting to the slab's of the same set (and grade row).
void LoadVoidTables(const ShiyoTables& t, const fs::path& folder, CalcSpecTables& s) {
  const size_t block = kShiyoCantiLegacySize, grade = kShiyoCantiGradeSize;
  // The five-set void file (or each set's slab block) decides every set's
  // void block, set 0 included, so "ShiyoVoid.vrb" is never the one used.
  for (int32_t set = 0; set < kShiyoTypes; ++set) s.VoidBlocks[set] = t.Legacy[kShiyoSlab - 1][static_cast<size_t>(set)];
  if (auto b = ReadVoidFile(folder, "Shiyo2Void.vrb", block * kShiyoTypes))
    for (int32_t set = 0; set < kShiyoTypes; ++set)
      std::memcpy(s.VoidBlocks[set].Bytes.data(), b->data() + block * set, block);
  for (int32_t g = 0; g < kShiyoGrades; ++g)
    for (int32_t set = 0; set < kShiyoTypes; ++set) s.VoidGrades[g][set] = t.At(kShiyoSlab, g, set);
  if (auto b = ReadVoidFile(folder, "ShiyoKikakuVoid.vrb", grade * kShiyoTypes * kShiyoGrades))
    for (int32_t g = 0; g < kShiyoGrades; ++g)
      for (int32_t set = 0; set < kShiyoTypes; ++set) {
        s.VoidGrades[g][set] = ShiyoGradeRec{};
        std::memcpy(s.VoidGrades[g][set].Bytes.data(), b->data() + grade * (g * kShiyoTypes + set), grade);
      }

}

}  // namespace

void SetDefaultFgJoints(ShiyoFgHokyoFile& table) {
  for (ShiyoFgHokyoRec& r : table.Types) {
    r.Lower = 0;
    r.Middle = 0;
    r.Upper = 1.0f;
    for (size_t g = 0; g < r.Bars.size(); ++g) {
      FgHokyoBarRec& b = r.Bars[g];
      b.Kind1 = b.Kind2 = b.Count1 = b.Count2 = b.KindCount = 0;
      b.Mode = g >= 2 ? 1 : 0;  // sketch 2's 縦Ｂ and 横Ｃ are laid at a pitch
      b.Formula.clear();
    }
  }
}

void LoadSpecifications(CalcSpecTables& s, const fs::path& folder) {
  // The two files the run cannot do without: missing or short, the run stops
  // naming the file.
  const std::pair<const char*, size_t> required[] = {{kShiyoTypeNewFileName, ShiyoTypeBlockRec::kSize},
                                                     {"Shiyo.vrb", kShiyoLegacySetSize}};
  for (const auto& [name, size] : required) {
    auto file = FindNoCase(folder, name);
    if (!file) {
      const fs::path missing = folder / name;
      throw FileError(missing, "ファイル " + PathText(missing) + " が見つかりません。");
    }
    auto bytes = ReadFileBytes(*file);
    if (!bytes || bytes->size() < size) throw FileError(*file, DamagedFileMessage(*file));
  }
  TShiyoData d;
  d.ShiyoFolder = folder;
  LoadShiyoTypeFile(d);
  LoadShiyo1Files(d);
  LoadShiyo2Files(d);
  LoadShiyoKikakuFiles(d);
  ShiyoTables& t = *d.Tables;

  if (!ExistsNoCase(folder, "ShiyoKikaku.vrb")) {
    // Every grade row of a set is the set's general blocks under a zero head.
    for (int32_t pos = 1; pos <= kShiyoStoredParts; ++pos) {
      const int32_t part = ShiyoPartAtStorage(pos);
      for (int32_t set = 0; set < kShiyoTypes; ++set)
        for (int32_t g = 0; g < kShiyoGrades; ++g) t.At(part, g, set) = GradeFromLegacy(part, t.LegacyAt(part, set));
    }
    if (!ExistsNoCase(folder, "ShiyoKikakuCanti.vrb"))
      for (int32_t g = 0; g < kShiyoGrades; ++g)
        for (int32_t set = 0; set < kShiyoTypes; ++set) t.At(kShiyoCantiSlab, g, set) = t.At(kShiyoSlab, g, set);
  }

  if (!ExistsNoCase(folder, kShiyoFgHokyoFileName)) SetDefaultFgJoints(FgHokyoTable());

  LoadVoidTables(t, folder, s);
  s.Type = d.TypeBlock;
  s.Tables = std::move(d.Tables);
}

int32_t SpecSetOf(const CalcSpecTables& s, int32_t specPart, int32_t floor) {
  const int32_t base = ShiyoTypeBase(specPart);
  if (base < 0 || floor < 1 || floor > 100) return 0;
  return s.Type.Entry[static_cast<size_t>(base + floor)];
}

bool SpecSetsSound(const CalcSpecTables& s, int32_t floorCount) {
  for (int32_t part : kSpecTableParts)
    for (int32_t f = 1; f <= std::min(floorCount, 100); ++f) {
      const int32_t set = SpecSetOf(s, part, f);
      if (set < 0 || set >= kShiyoTypes) return false;
    }
  return true;
}

std::array<ShiyoGradeRec, kShiyoGrades> GradeRowsOf(const CalcSpecTables& s, int32_t specPart, int32_t set) {
  std::array<ShiyoGradeRec, kShiyoGrades> rows{};
  if (specPart < 1 || specPart > kShiyoParts || set < 0 || set >= kShiyoTypes) return rows;
  for (int32_t g = 0; g < kShiyoGrades; ++g) rows[g] = s.Tables->At(specPart, g, set);
  return rows;
}


SpecPreparation PrepareSpecifications(const fs::path& work, const fs::path& share) {
  if (ExistsNoCase(work, kShiyoTypeNewFileName) && ExistsNoCase(work, "Shiyo.vrb")) return {2, true};
  SpecPreparation p;
  p.ShiyoDrive = 1;
  p.ShiyoDataFlag = ExistsNoCase(share, "Shiyo.vrb") || ExistsNoCase(share, "ShiyoCanti.vrb") ||
                    ExistsNoCase(share, "ShiyoVoid.vrb");

  // The shared tables, written by the editor's writers into a stage folder
  // beside the project's files; only the files the project lacks are taken.
  TShiyoData d;
  d.ShiyoFolder = share;
  LoadShiyo1Files(d);
  LoadShiyo2Files(d);
  LoadShiyoKikakuFiles(d);
  CalcSpecTables voids;
  LoadVoidTables(*d.Tables, share, voids);

  std::error_code ec;
  const fs::path stage = CreateHiddenTemp(work, kReadStageSuffix, ec);
  if (stage.empty()) throw FileError(work, WriteFailedMessage(work));
  struct StageGuard {
    fs::path dir;
    ~StageGuard() { DiskRemoveTree(dir); }
  } guard{stage};
  d.ShiyoFolder = stage;
  SaveShiyo1Files(d);
  SaveShiyo2Files(d);
  SaveShiyoKikakuFiles(d);
  auto bytesOf = [](const ShiyoLegacyRec& r) {
    return std::vector<uint8_t>(r.Bytes.begin(), r.Bytes.begin() + kShiyoCantiLegacySize);
  };
  std::vector<uint8_t> void1 = bytesOf(voids.VoidBlocks[0]), void2, voidGrades;
  for (int32_t set = 0; set < kShiyoTypes; ++set) {
    auto b = bytesOf(voids.VoidBlocks[set]);
    void2.insert(void2.end(), b.begin(), b.end());
  }
  for (int32_t g = 0; g < kShiyoGrades; ++g)
    for (int32_t set = 0; set < kShiyoTypes; ++set) {
      const auto& r = voids.VoidGrades[g][set].Bytes;
      voidGrades.insert(voidGrades.end(), r.begin(), r.begin() + kShiyoCantiGradeSize);
    }
  WriteFileAtomic(stage / "ShiyoVoid.vrb", std::span<const uint8_t>(void1));
  WriteFileAtomic(stage / "Shiyo2Void.vrb", std::span<const uint8_t>(void2));
  WriteFileAtomic(stage / "ShiyoKikakuVoid.vrb", std::span<const uint8_t>(voidGrades));

  for (const char* name : kPreparedSpecFiles)
    if (!ExistsNoCase(work, name)) CopyFileKeepTime(stage / name, work / name);
  return p;
}

}  // namespace vorb
