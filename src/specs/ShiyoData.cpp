/*
 * Holds the calculation specification in memory and moves it between memory and fixed-size files
 * in d.ShiyoFolder. A table of part facts maps each part number to its storage position, record
 * size and type-block bases. The loaders copy file byte images into d.Tables, and the savers
 * rebuild the same images in the same storage order. OpenShiyoData picks the folder and runs the
 * type, Shiyo1, Shiyo2 and kikaku loads in that order; the kikaku fallback builds grade 0 from the
 * legacy records, so it needs the legacy loads to have run first. CloseShiyoData asks twice and
 * saves to each folder answered Yes.
 */
#include "specs/ShiyoData.h"

#include <algorithm>
#include <cstring>

#include "common/Cp932.h"
#include "common/UserIO.h"

namespace vorb {

namespace {

// One part's facts: gradeSize is the byte size of its grade record (the legacy record is 12 bytes
// shorter), and the bases are those of its ShiyoTypeBlock entries (-1 for the cantilever slab,
// which has none).
struct PartInfo {
  const char* name;
  int32_t storage;  // 1..9, 0 for the cantilever slab
  size_t gradeSize;
  int32_t concreteBase;
  int32_t typeBase;
};

// Indexed by part number - 1.
constexpr PartInfo kParts[kShiyoParts] = {
    {"基礎", 1, 84, 0, 900},        {"基礎柱", 2, 52, 100, 1000}, {"耐圧版", 6, 52, 500, 1400},
    {"地中梁", 4, 140, 300, 1200},  {"柱", 3, 56, 200, 1100},     {"梁", 5, 128, 400, 1300},
    {"床", 7, 52, 700, 1600},       {"土間", 8, 52, 600, 1500},   {"壁", 9, 92, 800, 1700},
    {"ＣＳスラブ", 0, 52, -1, -1},
};

// Parts of the type-grid columns 1..9.
constexpr int32_t kTypeColumnParts[kShiyoTypeColumns] = {kShiyoFooting, kShiyoBColumn, kShiyoRPlate,
                                                         kShiyoFGirder, kShiyoColumn,  kShiyoGirder,
                                                         kShiyoDoma,    kShiyoSlab,    kShiyoWall};

// The part is clamped to 1..10, so an out-of-range number reads an end entry instead of past the
// table: part 0 gives 基礎, part 11 gives ＣＳスラブ.
const PartInfo& Info(int32_t part) { return kParts[static_cast<size_t>(std::clamp(part, 1, kShiyoParts) - 1)]; }

// Shiyo.vrb holds one 600-byte legacy set (type 0), Shiyo2.vrb holds all five types, and
// ShiyoKikaku.vrb holds every grade of every type; each has a companion file that carries the
// cantilever slab on its own.
constexpr const char* kShiyo1FileName = "Shiyo.vrb";
constexpr const char* kShiyo1CantiFileName = "ShiyoCanti.vrb";
constexpr const char* kShiyo2FileName = "Shiyo2.vrb";
constexpr const char* kShiyo2CantiFileName = "Shiyo2Canti.vrb";
constexpr const char* kKikakuFileName = "ShiyoKikaku.vrb";
constexpr const char* kKikakuCantiFileName = "ShiyoKikakuCanti.vrb";
constexpr const char* kNameRegFileName = "ShiyoNameReg.vrb";

// The bytes of a specification file of the layout's size: nothing when the
// file is missing, or when it is shorter than its layout (reported once per
// opening, naming the file). A longer file gives its first size bytes.
std::optional<std::vector<uint8_t>> ReadSpecFile(TShiyoData& d, const fs::path& folder, const char* name,
                                                 size_t size) {
  auto file = FindNoCase(folder, name);
  if (!file) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  // A read that fails is handled like a short file: it is reported and treated as missing.
  try {
    bytes = ReadFileBytes(*file);
  } catch (const FileError&) {
    bytes.reset();
  }
  if (!bytes || bytes->size() < size) {
    // insert's second is true only the first time a path enters d.Reported, so each damaged file
    // is reported once per opening; OpenShiyoData clears the set.
    if (d.Reported.insert(PathText(*file)).second) UI().Message(MsgKind::Error, DamagedFileMessage(*file), true);
    return std::nullopt;
  }
  // A longer file is cut to its layout size, so the callers' offset arithmetic never sees extra
  // bytes.
  bytes->resize(size);
  return bytes;
}

// Writes the whole image. A FileError is not caught here and reaches the caller.
void WriteSpecFile(const fs::path& folder, const char* name, const std::vector<uint8_t>& bytes) {
  WriteFileAtomic(ResolveNoCase(folder, name), std::span<const uint8_t>(bytes));
}

// Nine legacy records of one type, in storage order, from a 600-byte set.
void TakeLegacySet(TShiyoData& d, std::span<const uint8_t> set, int32_t type) {
  // Walks storage positions 1..9, and each part takes its legacy size from the running offset.
  // With sizes 72, 40, 44, 128, 116, 40, 40, 40 and 80 the offset ends at 600. Example: position 3
  // is 柱, whose 44 bytes start at 72+40=112.
  size_t at = 0;
  for (int32_t pos = 1; pos <= kShiyoStoredParts; ++pos) {
    const int32_t part = ShiyoPartAtStorage(pos);
    const size_t n = ShiyoLegacyRecSize(part);
    ShiyoLegacyRec& r = d.Tables->LegacyAt(part, type);
    std::memcpy(r.Bytes.data(), set.data() + at, n);
    at += n;
  }
}

// Appends in the same position order that TakeLegacySet reads, so a save reproduces the layout a
// load expects. The cantilever slab (storage 0) is never visited.
void PutLegacySet(const TShiyoData& d, std::vector<uint8_t>& out, int32_t type) {
  for (int32_t pos = 1; pos <= kShiyoStoredParts; ++pos) {
    const int32_t part = ShiyoPartAtStorage(pos);
    const auto& r = d.Tables->Legacy[static_cast<size_t>(part - 1)][static_cast<size_t>(type)];
    out.insert(out.end(), r.Bytes.begin(), r.Bytes.begin() + static_cast<long>(ShiyoLegacyRecSize(part)));
  }
}

// Same walk with the full grade sizes, which come to 708 bytes per set.
void TakeGradeSet(TShiyoData& d, std::span<const uint8_t> set, int32_t grade, int32_t type) {
  size_t at = 0;
  for (int32_t pos = 1; pos <= kShiyoStoredParts; ++pos) {
    const int32_t part = ShiyoPartAtStorage(pos);
    const size_t n = ShiyoGradeRecSize(part);
    std::memcpy(d.Tables->At(part, grade, type).Bytes.data(), set.data() + at, n);
    at += n;
  }
}

void PutGradeSet(const TShiyoData& d, std::vector<uint8_t>& out, int32_t grade, int32_t type) {
  for (int32_t pos = 1; pos <= kShiyoStoredParts; ++pos) {
    const int32_t part = ShiyoPartAtStorage(pos);
    const auto& r = d.Tables->At(part, grade, type);
    out.insert(out.end(), r.Bytes.begin(), r.Bytes.begin() + static_cast<long>(ShiyoGradeRecSize(part)));
  }
}

// When the file is missing or short, the program-wide table keeps whatever it held before.
void LoadFgHokyo(TShiyoData& d) {
  if (auto b = ReadSpecFile(d, d.ShiyoFolder, kShiyoFgHokyoFileName, ShiyoFgHokyoFile::kSize))
    DecodeRecord(std::span<const uint8_t>(*b), FgHokyoTable());
}

void SaveFgHokyo(const TShiyoData& d) {
  WriteSpecFile(d.ShiyoFolder, kShiyoFgHokyoFileName, EncodeRecord(FgHokyoTable()));
}

// The folder is a parameter so that OpenShiyoData can load the shared folder's kinds and names
// before the project folder's.
void LoadTypeFilesFrom(TShiyoData& d, const fs::path& folder) {
  if (auto b = ReadSpecFile(d, folder, kShiyoTypeNewFileName, ShiyoTypeBlockRec::kSize))
    DecodeRecord(std::span<const uint8_t>(*b), d.TypeBlock);
  if (auto b = ReadSpecFile(d, folder, kNameRegFileName, ShiyoNameTableRec::kSize))
    DecodeRecord(std::span<const uint8_t>(*b), d.Names);
}

}  // namespace

// --- parts ------------------------------------------------------------------------

std::string ShiyoPartName(int32_t part) { return Info(part).name; }
int32_t ShiyoStoragePosition(int32_t part) { return Info(part).storage; }

// A linear search over the table. Position 0 yields ＣＳスラブ, whose storage is 0, and a position
// matching no part yields 0.
int32_t ShiyoPartAtStorage(int32_t position) {
  for (int32_t p = 1; p <= kShiyoParts; ++p)
    if (kParts[p - 1].storage == position) return p;
  return 0;
}

// Any column outside 1..9 yields 0.
int32_t ShiyoPartOfTypeColumn(int32_t column) {
  return column >= 1 && column <= kShiyoTypeColumns ? kTypeColumnParts[column - 1] : 0;
}

int32_t ConcreteKindBase(int32_t part) { return Info(part).concreteBase; }
int32_t ShiyoTypeBase(int32_t part) { return Info(part).typeBase; }
size_t ShiyoGradeRecSize(int32_t part) { return Info(part).gradeSize; }
// Example: 地中梁 140 gives 128, and ＣＳスラブ 52 gives 40, the size of the cantilever legacy file entry.
size_t ShiyoLegacyRecSize(int32_t part) { return Info(part).gradeSize - kShiyoGradeHead; }

// --- grade record fields ---------------------------------------------------------

std::string GradeName(const ShiyoGradeRec& r) {
  std::string s;
  RecordReader(r.Bytes).Str(0, kGradeNameBytes, s);
  return s;
}

void SetGradeName(ShiyoGradeRec& r, const std::string& name) { RecordWriter(r.Bytes).Str(0, kGradeNameBytes, name); }

int32_t WeldKind(const ShiyoGradeRec& r) {
  int32_t k = 0;
  RecordReader(r.Bytes).I32(kWeldKindOffset, k);
  return k;
}

void SetWeldKind(ShiyoGradeRec& r, int32_t kind) { RecordWriter(r.Bytes).I32(kWeldKindOffset, kind); }

std::string SpecText(const ShiyoGradeRec& r, size_t offset) {
  std::string s;
  RecordReader(r.Bytes).Str(offset, kSpecTextBytes, s);
  return s;
}

void SetSpecText(ShiyoGradeRec& r, size_t offset, const std::string& text) {
  RecordWriter(r.Bytes).Str(offset, kSpecTextBytes, text);
}

float SpecReal(const ShiyoGradeRec& r, size_t offset) {
  float v = 0;
  RecordReader(r.Bytes).F32(offset, v);
  return v;
}

void SetSpecReal(ShiyoGradeRec& r, size_t offset, float value) { RecordWriter(r.Bytes).F32(offset, value); }

// A flag is the single byte at the offset and needs no reader.
uint8_t SpecFlag(const ShiyoGradeRec& r, size_t offset) { return r.Bytes[offset]; }
void SetSpecFlag(ShiyoGradeRec& r, size_t offset, uint8_t value) { r.Bytes[offset] = value; }

// Texts lie 6 bytes apart. The lambda run adds from, from+6, … up to and including to. For
// example, 基礎 gets 16 and 22, then 40, 46, 52, 58, 64 and 70.
std::vector<size_t> ShiyoTextOffsets(int32_t part) {
  auto run = [](std::vector<size_t>& v, size_t from, size_t to) {
    for (size_t o = from; o <= to; o += 6) v.push_back(o);
  };
  std::vector<size_t> v;
  switch (part) {
    case kShiyoFooting:
      run(v, 16, 22);
      run(v, 40, 70);
      break;
    case kShiyoBColumn:
      run(v, 16, 22);
      run(v, 32, 44);
      break;
    case kShiyoColumn: run(v, 16, 46); break;
    case kShiyoFGirder:
      run(v, 16, 28);
      run(v, 44, 122);
      break;
    case kShiyoGirder: run(v, 16, 112); break;
    case kShiyoWall:
      run(v, 16, 22);
      run(v, 36, 84);
      break;
    // Covers 耐圧版, 床, 土間 and ＣＳスラブ: offsets 16..46, where the last text ends at the 52-byte record
    // size.
    default: run(v, 16, 46); break;  // the slabs
  }
  return v;
}

// The legacy bytes land 12 bytes higher, and the name head stays zero. The byte at each text
// offset is then capped at 5, so a larger value from the legacy record reads as a 5-byte text.
ShiyoGradeRec GradeFromLegacy(int32_t part, const ShiyoLegacyRec& legacy) {
  ShiyoGradeRec g;
  std::memcpy(g.Bytes.data() + kShiyoGradeHead, legacy.Bytes.data(), ShiyoLegacyRecSize(part));
  for (size_t off : ShiyoTextOffsets(part)) g.Bytes[off] = std::min<uint8_t>(g.Bytes[off], kSpecTextBytes);
  return g;
}

// Example: type 0 gives "仕様1".
std::string DefaultShiyoTypeName(int32_t type) { return "仕様" + std::to_string(type + 1); }

// A function-local static: one table for the whole program, built on first use and kept across
// openings of the form.
ShiyoFgHokyoFile& FgHokyoTable() {
  static ShiyoFgHokyoFile table;
  return table;
}

int32_t& CopiedGradeIndex() {
  static int32_t index = 0;
  return index;
}

// --- loading and saving ------------------------------------------------------------

void LoadShiyoTypeFile(TShiyoData& d) { LoadTypeFilesFrom(d, d.ShiyoFolder); }

// Only type 0 comes from these files. Without the cantilever file, the cantilever slab takes a
// copy of the slab's type-0 legacy record.
void LoadShiyo1Files(TShiyoData& d) {
  if (auto b = ReadSpecFile(d, d.ShiyoFolder, kShiyo1FileName, kShiyoLegacySetSize)) TakeLegacySet(d, *b, 0);
  if (auto b = ReadSpecFile(d, d.ShiyoFolder, kShiyo1CantiFileName, kShiyoCantiLegacySize))
    std::memcpy(d.Tables->LegacyAt(kShiyoCantiSlab, 0).Bytes.data(), b->data(), kShiyoCantiLegacySize);
  else
    d.Tables->LegacyAt(kShiyoCantiSlab, 0) = d.Tables->LegacyAt(kShiyoSlab, 0);
}

void LoadShiyo2Files(TShiyoData& d) {
  if (auto b = ReadSpecFile(d, d.ShiyoFolder, kShiyo2FileName, kShiyoTypes * kShiyoLegacySetSize))
    for (int32_t t = 0; t < kShiyoTypes; ++t)
      TakeLegacySet(d, std::span<const uint8_t>(*b).subspan(t * kShiyoLegacySetSize, kShiyoLegacySetSize), t);
  if (auto b = ReadSpecFile(d, d.ShiyoFolder, kShiyo2CantiFileName, kShiyoTypes * kShiyoCantiLegacySize)) {
    for (int32_t t = 0; t < kShiyoTypes; ++t)
      std::memcpy(d.Tables->LegacyAt(kShiyoCantiSlab, t).Bytes.data(), b->data() + t * kShiyoCantiLegacySize,
                  kShiyoCantiLegacySize);
  } else {
    for (int32_t t = 0; t < kShiyoTypes; ++t) d.Tables->LegacyAt(kShiyoCantiSlab, t) = d.Tables->LegacyAt(kShiyoSlab, t);
  }
  LoadFgHokyo(d);
}

// Every grade record is zeroed first, so any grade that neither the file nor the fallback supplies
// is empty. In the fallback, only grade 0 is filled.
void LoadShiyoKikakuFiles(TShiyoData& d) {
  for (auto& part : d.Tables->Grade)
    for (auto& grade : part)
      for (auto& rec : grade) rec = ShiyoGradeRec{};
  // The sets are ordered grade first, then type. Example: grade 1, type 2 starts at (1*5+2)*708 =
  // 4956.
  if (auto b = ReadSpecFile(d, d.ShiyoFolder, kKikakuFileName, kShiyoGrades * kShiyoTypes * kShiyoGradeSetSize)) {
    for (int32_t g = 0; g < kShiyoGrades; ++g)
      for (int32_t t = 0; t < kShiyoTypes; ++t)
        TakeGradeSet(d, std::span<const uint8_t>(*b).subspan((g * kShiyoTypes + t) * kShiyoGradeSetSize, kShiyoGradeSetSize),
                     g, t);
  } else {
    // Projects from before the grades: grade 0 is the legacy record.
    for (int32_t pos = 1; pos <= kShiyoStoredParts; ++pos) {
      const int32_t part = ShiyoPartAtStorage(pos);
      for (int32_t t = 0; t < kShiyoTypes; ++t) d.Tables->At(part, 0, t) = GradeFromLegacy(part, d.Tables->LegacyAt(part, t));
    }
  }
  // The fallback copies the slab's records, which were set just above, so it must stay after the
  // main file's load.
  if (auto b = ReadSpecFile(d, d.ShiyoFolder, kKikakuCantiFileName, kShiyoGrades * kShiyoTypes * kShiyoCantiGradeSize)) {
    for (int32_t g = 0; g < kShiyoGrades; ++g)
      for (int32_t t = 0; t < kShiyoTypes; ++t)
        std::memcpy(d.Tables->At(kShiyoCantiSlab, g, t).Bytes.data(),
                    b->data() + (g * kShiyoTypes + t) * kShiyoCantiGradeSize, kShiyoCantiGradeSize);
  } else {
    for (int32_t g = 0; g < kShiyoGrades; ++g)
      for (int32_t t = 0; t < kShiyoTypes; ++t) d.Tables->At(kShiyoCantiSlab, g, t) = d.Tables->At(kShiyoSlab, g, t);
  }
  LoadFgHokyo(d);
}

void SaveShiyoTypeFile(const TShiyoData& d) {
  WriteSpecFile(d.ShiyoFolder, kShiyoTypeNewFileName, EncodeRecord(d.TypeBlock));
  WriteSpecFile(d.ShiyoFolder, kNameRegFileName, EncodeRecord(d.Names));
}

// Writes type 0's legacy set and the first 40 bytes of the cantilever type-0 record.
void SaveShiyo1Files(const TShiyoData& d) {
  std::vector<uint8_t> set;
  PutLegacySet(d, set, 0);
  WriteSpecFile(d.ShiyoFolder, kShiyo1FileName, set);
  const auto& c = d.Tables->Legacy[kShiyoCantiSlab - 1][0];
  WriteSpecFile(d.ShiyoFolder, kShiyo1CantiFileName, std::vector<uint8_t>(c.Bytes.begin(), c.Bytes.begin() + kShiyoCantiLegacySize));
}

// The five sets are written type after type: 3000 bytes for the main file and 200 bytes for the
// cantilever file.
void SaveShiyo2Files(const TShiyoData& d) {
  std::vector<uint8_t> all, canti;
  for (int32_t t = 0; t < kShiyoTypes; ++t) {
    PutLegacySet(d, all, t);
    const auto& c = d.Tables->Legacy[kShiyoCantiSlab - 1][static_cast<size_t>(t)];
    canti.insert(canti.end(), c.Bytes.begin(), c.Bytes.begin() + kShiyoCantiLegacySize);
  }
  WriteSpecFile(d.ShiyoFolder, kShiyo2FileName, all);
  WriteSpecFile(d.ShiyoFolder, kShiyo2CantiFileName, canti);
  SaveFgHokyo(d);
}

// Grade-major order, matching the (g*5+t) offsets the loader uses.
void SaveShiyoKikakuFiles(const TShiyoData& d) {
  std::vector<uint8_t> all, canti;
  for (int32_t g = 0; g < kShiyoGrades; ++g)
    for (int32_t t = 0; t < kShiyoTypes; ++t) {
      PutGradeSet(d, all, g, t);
      const auto& c = d.Tables->At(kShiyoCantiSlab, g, t);
      canti.insert(canti.end(), c.Bytes.begin(), c.Bytes.begin() + kShiyoCantiGradeSize);
    }
  WriteSpecFile(d.ShiyoFolder, kKikakuFileName, all);
  WriteSpecFile(d.ShiyoFolder, kKikakuCantiFileName, canti);
  SaveFgHokyo(d);
}

// --- opening and closing --------------------------------------------------------

std::string ShiyoLoadQuestion(const std::string& projectName) {
  return "仕様データは( " + projectName + " )用のデータを呼び込みますか？\r\n" +
         "     [いいえ]の場合は共有データを呼び込みます...";
}

std::string ShiyoSaveQuestion(const std::string& projectName) {
  return "この仕様データを( " + projectName + " )のデータと同じ場所に保存しますか？";
}

void OpenShiyoData(TShiyoData& d) {
  // Clearing the set lets every opening report a damaged file again.
  d.Reported.clear();
  // The question is asked only when the work folder has its own files, with Yes as the default.
  // Otherwise the shared folder is used without asking.
  const bool ownTypes = ExistsNoCase(d.WorkFolder, kShiyoTypeNewFileName);
  const bool own = ownTypes || ExistsNoCase(d.WorkFolder, kShiyo1FileName);
  bool project = false;
  if (own)
    project = UI().Ask(MsgKind::Confirmation, ShiyoLoadQuestion(d.ProjectName), Buttons::YesNo, Answer::Yes, false) ==
              Answer::Yes;
  if (project) {
    d.ShiyoFolder = d.WorkFolder;
    d.Caption = std::string(kShiyoCaption) + "( " + d.ProjectName + " )";
  } else {
    d.ShiyoFolder = d.ShareFolder;
    d.Caption = std::string(kShiyoCaption) + kShiyoSharedCaption;
  }
  // The default names are set before the loads, so a missing or short name file leaves them in
  // place.
  for (int32_t t = 0; t < kShiyoTypes; ++t) d.Names.Name[static_cast<size_t>(t)] = DefaultShiyoTypeName(t);
  // With only Shiyo.vrb in the project, the kinds and names come from the shared folder first.
  // LoadShiyoTypeFile then lets any project file that is present override them.
  if (project && !ownTypes) LoadTypeFilesFrom(d, d.ShareFolder);
  LoadShiyoTypeFile(d);
  LoadShiyo1Files(d);
  LoadShiyo2Files(d);
  LoadShiyoKikakuFiles(d);
}

// d.ShiyoFolder stays set to the given folder afterwards. A FileError from one save skips the
// saves after it.
void SaveShiyoFolder(TShiyoData& d, const fs::path& folder) {
  d.ShiyoFolder = folder;
  SaveShiyoTypeFile(d);
  SaveShiyo1Files(d);
  SaveShiyo2Files(d);
  SaveShiyoKikakuFiles(d);
}

// Each folder's save catches its own FileError, so a failed project save still lets the shared
// question and save follow.
void CloseShiyoData(TShiyoData& d) {
  auto saveTo = [&d](const fs::path& folder) {
    try {
      SaveShiyoFolder(d, folder);
    } catch (const FileError& e) {
      UI().Message(MsgKind::Error, e.what(), true);
    }
  };
  if (UI().Ask(MsgKind::Confirmation, ShiyoSaveQuestion(d.ProjectName), Buttons::YesNo, Answer::Yes, false) ==
      Answer::Yes)
    saveTo(d.WorkFolder);
  if (UI().Ask(MsgKind::Confirmation, kShiyoSharedSaveQuestion, Buttons::YesNo, Answer::Yes, false) == Answer::Yes)
    saveTo(d.ShareFolder);
}

}  // namespace vorb
