// The settings kept in the shared folder for every project: the colours of
// "Color.vrb" and the input-processing settings of "InpCond.vrb".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/Files.h"

namespace vorb {

inline constexpr const char* kColorFileName = "Color.vrb";
// Standard colours (0x00BBGGRR): grid lines and framing plans, message box.
inline constexpr int32_t kStandardGridColor = 0x00E9DBB8;    // 15326136
inline constexpr int32_t kStandardMsgBoxColor = 0x00E2FBFE;  // 14875646
inline constexpr const char* kStandardGridColorText = "$00E9DBB8";
inline constexpr const char* kStandardMsgBoxColorText = "$00E2FBFE";

struct ColorSettings {
  int32_t GridColor = kStandardGridColor;
  int32_t MsgBoxColor = kStandardMsgBoxColor;
};

// "Color.vrb" of the shared folder: line 1 the grid colour, line 2 the
// message-box colour. The standard colours stand in for a missing file and
// for a line that is not a number.
ColorSettings LoadColorSettings(const fs::path& shareFolder);
// Writes both values as decimal lines (CR LF). Throws FileError.
void WriteColorFile(const fs::path& shareFolder, const ColorSettings& c);
// A colour text: one of the sixteen standard colour names ("clNavy", any
// case), decimal, or hexadecimal after a leading "$".
std::optional<int32_t> ColorFromText(const std::string& text);
// A colour as text: the name of a standard colour, else "$" and eight hex
// digits ("$004080FF"); ColorFromText reads it back.
std::string ColorToText(int32_t colour);

// The input-processing form's closing: G().InpCondBlock takes the two
// choices and is written whole (52 bytes) to the shared folder's
// "InpCond.vrb". Throws FileError.
void SaveInpCond(const fs::path& shareFolder, bool girderTopFollows, bool redrawEachInput);

}  // namespace vorb
