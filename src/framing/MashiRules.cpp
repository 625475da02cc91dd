/*
 * Builds the default rule values and reads and writes the three rule files: the girder rule block,
 * the register of slit type names and the table of eight slit specification records. The block and
 * table readers start from the encoded fresh values and lay the file's bytes over them, so a short
 * file keeps the defaults for its tail before decoding. The register file is instead an Int32
 * count followed by whole 21-byte names. Writers build the byte images, and WriteRuleFile stores
 * one image, turning a write exception into a message.
 */
#include "framing/MashiRules.h"

#include <algorithm>

#include "common/Files.h"

namespace vorb {

namespace {

// The text names the short file, then two carriage returns, then its full path.
std::string ShortFileMessage(const std::filesystem::path& file) {
  return "ファイル「" + PathText(file.filename()) + "」は途中で切れています。足りない部分は初期値を使います。\r\r" +
         PathText(file);
}

// Fills four fields of a RebarSlot; the rest keep the RebarSlot defaults.
RebarSlot Slot(int32_t kind1, int32_t value1, uint8_t pitch, int32_t kinds) {
  RebarSlot s;
  s.Kind1 = kind1;
  s.Count1 = value1;
  s.IsPitch = pitch;
  s.KindCount = kinds;
  return s;
}

}  // namespace

const char* SlitShiyoKey(size_t record) {
  static const char* const keys[kSlitPatterns] = {"S1V", "S2V", "S1H", "S2H", "D1V", "D2V", "D1H", "D2H"};
  // A record number past the eight patterns gives an empty key.
  return record < kSlitPatterns ? keys[record] : "";
}

MashiBasisBlock FreshMashiBasis() {
  MashiBasisBlock b;
  b.Texts = {"70", "350", "D16", "2", "3", "0", "35", "35", "35", "35", "300"};
  b.SizeRule = 0;
  b.CountMode = 1;
  // Encoding into Raw keeps the raw image in step with the typed values.
  EncodeRecord(b, std::span<uint8_t>(b.Raw));
  return b;
}

SlitShiyoRec FreshSlitShiyo(size_t record) {
  SlitShiyoRec r;
  r.Key = SlitShiyoKey(record);
  r.Dowel = Slot(2, 400, 1, 1);
  r.BarA = Slot(2, 1, 0, 1);
  r.BarB = Slot(0, 0, 1, 0);
  r.DowelFormula = "45d+45d";
  r.BarAFormula = "L";
  EncodeRecord(r, std::span<uint8_t>(r.Raw));
  return r;
}

SlitShiyoTable FreshSlitShiyoTable() {
  SlitShiyoTable t;
  for (size_t r = 0; r < kSlitPatterns; ++r) t[r] = FreshSlitShiyo(r);
  return t;
}

SlitTypeRec MakeSlitType(const std::string& name) {
  SlitTypeRec t;
  t.Name = name;
  EncodeRecord(t, std::span<uint8_t>(t.Raw));
  return t;
}

std::vector<SlitTypeRec> DefaultSlitTypes() { return {MakeSlitType("完全スリット"), MakeSlitType("部分スリット")}; }

// At most image.size() bytes are copied, so any bytes past the layout are ignored. A 50-byte file
// over a 76-byte block image replaces bytes 0..49, keeps 50..75 fresh and sets problem.
bool ReadRuleImage(const std::filesystem::path& file, std::span<uint8_t> image, std::string& problem) {
  problem.clear();
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return false;
  std::copy_n(bytes->begin(), std::min(bytes->size(), image.size()), image.begin());
  if (bytes->size() < image.size()) problem = ShortFileMessage(file);
  return true;
}

bool ReadMashiBasisFile(const std::filesystem::path& file, MashiBasisBlock& out, std::string& problem) {
  // Starting from the fresh image is what gives a short file its default tail.
  std::vector<uint8_t> image = EncodeRecord(FreshMashiBasis());
  if (!ReadRuleImage(file, image, problem)) return false;
  out = DecodeRecord<MashiBasisBlock>(std::span<const uint8_t>(image));
  return true;
}

bool ReadSlitTypeFile(const std::filesystem::path& file, std::vector<SlitTypeRec>& out, std::string& problem) {
  problem.clear();
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return false;
  // out is cleared only after the file was read, so a missing file leaves the register as it was.
  out.clear();
  const std::span<const uint8_t> b(*bytes);
  if (b.size() < 4) {
    problem = ShortFileMessage(file);
    return true;
  }
  const int32_t count = ReadI32At(b, 0);
  if (count < 0) {
    problem = DamagedFileMessage(file);
    return true;
  }
  // Only complete records count. With a count of 3 and 4 + 2·21 + 10 bytes, whole is 2, two names
  // are read and the short-file message is set. A count of 150 reads at most 100 names and reports
  // damage, even when all 150 are present.
  const size_t whole = (b.size() - 4) / SlitTypeRec::kSize;
  const size_t n = std::min({static_cast<size_t>(count), whole, kSlitTypeCapacity});
  for (size_t i = 0; i < n; ++i) out.push_back(DecodeRecord<SlitTypeRec>(b.subspan(4 + i * SlitTypeRec::kSize)));
  if (static_cast<size_t>(count) > kSlitTypeCapacity)
    problem = DamagedFileMessage(file);
  else if (n < static_cast<size_t>(count))
    problem = ShortFileMessage(file);
  return true;
}

bool ReadSlitShiyoFile(const std::filesystem::path& file, SlitShiyoTable& out, std::string& problem) {
  // The table image is eight 424-byte records in key order.
  std::vector<uint8_t> image = SlitShiyoFileBytes(FreshSlitShiyoTable());
  if (!ReadRuleImage(file, image, problem)) return false;
  for (size_t r = 0; r < kSlitPatterns; ++r)
    out[r] = DecodeRecord<SlitShiyoRec>(std::span<const uint8_t>(image).subspan(r * SlitShiyoRec::kSize));
  return true;
}

std::vector<uint8_t> MashiBasisFileBytes(const MashiBasisBlock& b) { return EncodeRecord(b); }

// Same layout the register reader expects: the count, then each name's record.
std::vector<uint8_t> SlitTypeFileBytes(const std::vector<SlitTypeRec>& types) {
  std::vector<uint8_t> out;
  AppendI32(out, static_cast<int32_t>(types.size()));
  for (const SlitTypeRec& t : types) {
    const auto rec = EncodeRecord(t);
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

std::vector<uint8_t> SlitShiyoFileBytes(const SlitShiyoTable& table) {
  std::vector<uint8_t> out;
  for (const SlitShiyoRec& r : table) {
    const auto rec = EncodeRecord(r);
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

std::string CannotCreateMessage(const std::filesystem::path& file) {
  return "ファイル " + PathText(file) + " を作成できません";
}

std::string WriteRuleFile(const std::filesystem::path& folder, const char* name, const std::vector<uint8_t>& bytes) {
  // ResolveNoCase lets an existing file with another spelling of the name be replaced.
  const auto file = ResolveNoCase(folder, name);
  try {
    WriteFileAtomic(file, std::span<const uint8_t>(bytes));
  } catch (const std::exception&) {
    return CannotCreateMessage(file);
  }
  return {};
}

}  // namespace vorb
