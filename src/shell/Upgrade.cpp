/*
 * Converts the older defaults files in one folder into their current layouts as a chain of steps,
 * each skipped when its output file already exists. The first step pads "RangeMax.vrb" with zeros
 * into the mid file. Every later step runs only once that mid file exists. The second step decodes
 * the mid file into the caller's RangeMaxRec, moves a 64-byte block in as raw bytes and writes it.
 * The grade and specification steps then follow. The record and grade table are shared through all
 * steps: the second step clears the grades and the third fills and writes them, so they must run
 * in that order.
 */
#include "shell/Upgrade.h"

#include <cstring>

#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb {

namespace {


// Bytes 280..343 of the older blocks lie at 1864..1927 of RangeMaxRec.
constexpr size_t kOldTailFrom = 280;
constexpr size_t kTailTo = 1864;
constexpr size_t kTailSize = 64;

// The file's bytes, at least minSize of them (FileError otherwise).
std::vector<uint8_t> ReadAtLeast(const fs::path& file, size_t minSize) {
  // A missing file and one shorter than its layout both end in the same FileError, which
  // ConvertReported turns into a message.
  auto bytes = ReadFileBytes(file);
  if (!bytes || bytes->size() < minSize) throw FileError(file, DamagedFileMessage(file));
  return std::move(*bytes);
}

void WriteNew(const fs::path& folder, const char* name, std::span<const uint8_t> bytes) {
  // The name is resolved without regard to case within the folder before writing.
  WriteFileAtomic(ResolveNoCase(folder, name), bytes);
}

// Step 1: "RangeMaxNew.vrb" from "RangeMax.vrb" (joint flags 0).
bool MakeMidFile(const fs::path& folder) {
  // An existing mid file counts as success without reading the older one, so the later steps still
  // run on it.
  if (ExistsNoCase(folder, kRangeMaxMidFileName)) return true;
  auto old = FindNoCase(folder, kRangeMaxOldFileName);
  if (!old) return false;
  std::vector<uint8_t> bytes = ReadAtLeast(*old, kRangeMaxOldSize);
  // Bytes past the older layout are dropped before padding, so the 14 joint flags at 344 and the 2
  // padding bytes are always zero in the new file.
  bytes.resize(kRangeMaxOldSize);
  bytes.resize(kRangeMaxMidSize, 0);
  WriteNew(folder, kRangeMaxMidFileName, bytes);
  return true;
}

// Step 2: "RangeMaxNew2.vrb" from "RangeMaxNew.vrb" through the record.
void MakeRangeMaxFile(const fs::path& folder, RangeMaxRec& data, ReinBarTypeRec& grades) {
  if (ExistsNoCase(folder, kRangeMaxFileName)) return;
  auto file = FindNoCase(folder, kRangeMaxMidFileName);
  if (!file) return;
  std::vector<uint8_t> bytes = ReadAtLeast(*file, kRangeMaxMidSize);
  auto mid = DecodeRecord<RangeMaxMidRec>(std::span<const uint8_t>(bytes));
  // The bound is inclusive. Kinds 0..20 come from the mid file and every later kind up to
  // kMaxRebarKind is emptied.
  for (size_t i = 0; i <= kMaxRebarKind; ++i) {
    data.RebarName[i] = i < 21 ? mid.RebarName[i] : std::string();
    data.RebarWeight[i] = i < 21 ? mid.RebarWeight[i] : 0.0f;
  }
  // Element 100 of the formwork names keeps what it holds.
  for (size_t i = 0; i < 100; ++i) data.FormworkName[i] = i < 5 ? mid.FormworkName[i] : std::string();
  // The mid arrays are 0-based and the record's are 1-based here, so mid.LeanConcThick[0]
  // (footing) lands in data.LeanConcThick[1].
  for (size_t k = 1; k <= 5; ++k) {
    data.LeanConcThick[k] = mid.LeanConcThick[k - 1];
    data.GravelThick[k] = mid.GravelThick[k - 1];
  }
  // The rubble thickness, web depths, web bars and ties, element for element.
  std::vector<uint8_t> image = EncodeRecord(data);
  std::memcpy(image.data() + kTailTo, bytes.data() + kOldTailFrom, kTailSize);
  std::array<uint8_t, 14> flags = mid.JointFlags;
  DecodeRecord(std::span<const uint8_t>(image), data);
  // Set after the decode, because decoding refills JointFlags from the image, which still holds
  // the record's earlier flags.
  data.JointFlags = flags;
  // The grades are cleared only when this step runs. Step 3 then fills the first 20 of them.
  ClearGrades(grades);
  WriteRangeMaxFile(folder, data);
}

// Step 3: "ReinBarTypeNew2.vrb", grades 1..20 from "ReinBarType.vrb".
void MakeReinBarTypeFile(const fs::path& folder, ReinBarTypeRec& grades) {
  if (ExistsNoCase(folder, kReinBarTypeFileName)) return;
  if (auto old = FindNoCase(folder, kReinBarTypeOldFileName)) {
    std::vector<uint8_t> bytes = ReadAtLeast(*old, kReinBarTypeOldSize);
    // Same truncate-then-zero-pad as the mid file: exactly 220 old bytes, then zeros up to the
    // current record size.
    bytes.resize(kReinBarTypeOldSize);
    bytes.resize(ReinBarTypeRec::kSize, 0);
    auto oldGrades = DecodeRecord<ReinBarTypeRec>(std::span<const uint8_t>(bytes));
    // Only the first 20 grades are taken. The rest keep what the table held, which is cleared if
    // step 2 ran in this call.
    for (size_t i = 0; i < 20; ++i) grades.Grade[i] = oldGrades.Grade[i];
  }
  // Written even without an older file, from the table as it stands.
  WriteReinBarTypeFile(folder, grades);
}

// Step 4: "ShiyoTypeNew.vrb" from "ShiyoType.vrb", or from zeros.
void MakeShiyoTypeFile(const fs::path& folder) {
  if (ExistsNoCase(folder, kShiyoTypeFileName)) return;
  // Without an older file the zeros go through the same conversion, giving a block of zeros.
  std::vector<uint8_t> old(kShiyoTypeOldSize, 0);
  if (auto file = FindNoCase(folder, kShiyoTypeOldFileName)) {
    old = ReadAtLeast(*file, kShiyoTypeOldSize);
    old.resize(kShiyoTypeOldSize);
  }
  WriteNew(folder, kShiyoTypeFileName, ConvertShiyoType(old));
}

// Runs the defaults steps; a damaged older file is reported by name.
void ConvertReported(const fs::path& folder) {
  // Only FileError is caught here; any other exception reaches the caller. The false result for a
  // folder without either defaults file is ignored.
  try {
    ConvertRangeMaxFiles(folder, G().RangeMaxData, G().ReinBarTypeTable);
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

}  // namespace

bool ConvertRangeMaxFiles(const fs::path& folder, RangeMaxRec& data, ReinBarTypeRec& grades) {
  if (!MakeMidFile(folder)) return false;
  MakeRangeMaxFile(folder, data, grades);
  MakeReinBarTypeFile(folder, grades);
  MakeShiyoTypeFile(folder);
  return true;
}

void MxRangeDataConvertForData(const fs::path& workFolder) { ConvertReported(workFolder); }
void MxRangeDataConvertForProg(const fs::path& shareFolder) { ConvertReported(shareFolder); }

// Both copies read from the older block, which must hold at least 7,236 bytes. The tables' 7,200
// bytes start at old offset 36, so old byte 7235 lands at 708 + 7199 = 7907, the new block's last
// byte. New bytes 35..707 stay zero.
std::vector<uint8_t> ConvertShiyoType(std::span<const uint8_t> old) {
  std::vector<uint8_t> out(kShiyoTypeSize, 0);
  std::memcpy(out.data(), old.data(), 5 * 7);
  std::memcpy(out.data() + 708, old.data() + 36, 18 * 400);
  return out;
}

}  // namespace vorb
