/*
 * Stores the part-name settings as one 298-byte block: a 4-byte little-endian mode, then fourteen
 * 21-byte slots, each a length byte and up to 20 cp932 bytes (4 + 14 × 21 = 298). Loading tries
 * the work folder, then the program folder, and uses kPartNames1 with mode 0 only when neither
 * file can be found and read. Saving encodes the same block into one folder.
 */
#include "takeoff/totals/ShukeiPartNames.h"

#include <cstring>

#include "common/Cp932.h"
#include "common/Files.h"

namespace vorb {

const std::array<const char*, kPartNameRows> kPartNames1 = {"床", "巾木", "巾木", "巾木", "柱", "壁", "壁",
                                                            "梁", "天井", "天井", "雑", "雑", "雑", "雑"};
const std::array<const char*, kPartNameRows> kPartNames2 = {"床",   "ＲＣ壁",   "柱",     "二次壁", "柱",
                                                            "ＲＣ壁", "二次壁", "梁",     "天井",   "回縁",
                                                            "雑・延長", "柱出隅", "柱入隅", "梁出隅"};

std::string EncodePartNames(const PartNameSettings& s) {
  std::string b(kPartNameFileSize, '\0');
  // Low byte first: mode 2 is written 02 00 00 00.
  for (int k = 0; k < 4; ++k) b[static_cast<size_t>(k)] = static_cast<char>(static_cast<uint32_t>(s.Mode) >> (8 * k));
  for (size_t i = 0; i < kPartNameRows; ++i) {
    const std::string cp = ToCp932(s.Names[i]);
    // The cut never splits a double-byte character; unused slot bytes stay zero.
    const size_t len = Cp932SafeCut(cp, 20);
    b[4 + 21 * i] = static_cast<char>(len);
    std::memcpy(b.data() + 5 + 21 * i, cp.data(), len);
  }
  return b;
}

PartNameSettings DecodePartNames(const std::string& b) {
  PartNameSettings s;
  if (b.size() >= 4) {
    uint32_t u = 0;
    for (int k = 3; k >= 0; --k) u = (u << 8) | static_cast<uint8_t>(b[static_cast<size_t>(k)]);
    s.Mode = static_cast<int32_t>(u);
  }
  for (size_t i = 0; i < kPartNameRows; ++i) {
    const size_t at = 4 + 21 * i;
    // A short file stops here; later names stay empty.
    if (at >= b.size()) break;
    // The length is clamped to 20 and to the bytes left, so a bad length byte cannot read past the
    // block.
    const std::string_view text(b.data() + at + 1, std::min<size_t>({static_cast<uint8_t>(b[at]), 20, b.size() - at - 1}));
    s.Names[i] = FromCp932(text.substr(0, Cp932SafeCut(text, text.size())));
  }
  return s;
}

PartNameSettings LoadPartNames(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder) {
  for (const auto& folder : {workFolder, shareFolder}) {
    auto file = FindNoCase(folder, kPartNameFile);
    if (!file) continue;
    auto bytes = ReadFileBytes(*file);
    if (!bytes) continue;
    return DecodePartNames(std::string(bytes->begin(), bytes->end()));
  }
  PartNameSettings s;
  for (size_t i = 0; i < kPartNameRows; ++i) s.Names[i] = kPartNames1[i];
  return s;
}

void SavePartNames(const std::filesystem::path& folder, const PartNameSettings& s) {
  // ResolveNoCase keeps the letter case of a file already in the folder.
  WriteFileAtomic(ResolveNoCase(folder, kPartNameFile), EncodePartNames(s));
}

}  // namespace vorb
