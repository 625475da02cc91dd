// The part names of the work-type sheet settings (部位表示): a display mode
// and fourteen names the user may rename, kept per project in
// "FiniKoujiBui2.vrb" (one block of 298 bytes) and, on request, in the
// program folder.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vorb {

inline constexpr const char* kPartNameFile = "FiniKoujiBui2.vrb";
inline constexpr size_t kPartNameFileSize = 298;
inline constexpr int kPartNameRows = 14;

// The fixed table: 部位１ and 部位２ of rows 1 to 14.
extern const std::array<const char*, kPartNameRows> kPartNames1;
extern const std::array<const char*, kPartNameRows> kPartNames2;

struct PartNameSettings {
  int32_t Mode = 0;  // 0 既定, 1 任意, 2 非表示
  std::array<std::string, kPartNameRows> Names;
};

// From the work folder's file, else the program folder's, else the fixed
// names and mode 0. A short file gives the fields it holds.
PartNameSettings LoadPartNames(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder);
// The 298-byte block; names cut to 20 bytes.
std::string EncodePartNames(const PartNameSettings& s);
PartNameSettings DecodePartNames(const std::string& bytes);
// Writes the block into the folder. Throws FileError.
void SavePartNames(const std::filesystem::path& folder, const PartNameSettings& s);

}  // namespace vorb
