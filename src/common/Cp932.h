// cp932 (Shift-JIS as Windows writes it) at the file boundary.
//
// In memory every text of the engine is UTF-8. Files hold cp932, and every
// rule that counts, cuts or pads text counts cp932 bytes, so these helpers
// convert and measure through cp932. A cut never splits a double-byte
// character, and a trail byte 0x5C is part of its character, never a
// backslash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vorb {

// True for a byte that starts a double-byte cp932 character.
constexpr bool IsCp932LeadByte(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// True when every byte is below 0x80: such a text is the same in UTF-8 and
// cp932, one byte a character.
inline bool IsAsciiText(std::string_view s) {
  const char* p = s.data();
  size_t n = s.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    if (w & 0x8080808080808080u) return false;
  }
  for (; n > 0; ++p, --n)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

// UTF-8 -> cp932. Characters without a cp932 form become '?'.
std::string ToCp932(std::string_view utf8);
// cp932 -> UTF-8. Bytes that form no cp932 character become U+FFFD.
std::string FromCp932(std::string_view cp932);

// Length of a UTF-8 text counted in cp932 bytes.
size_t Cp932Length(std::string_view utf8);

// Largest prefix length of a cp932 byte text that is at most maxBytes and
// does not end inside a double-byte character.
size_t Cp932SafeCut(std::string_view cp932, size_t maxBytes);

// UTF-8 text cut to at most maxBytes cp932 bytes, never splitting a character.
std::string CutToBytes(std::string_view utf8, size_t maxBytes);

// Blanks added after (PadRight) or before (PadLeft) until the text is width
// cp932 bytes long; a longer text is returned unchanged.
std::string PadRightBytes(std::string_view utf8, size_t width);
std::string PadLeftBytes(std::string_view utf8, size_t width);

// Byte offset of the first 0x5C that is a real backslash in a cp932 text
// (a trail byte 0x5C is skipped), or npos.
size_t FindCp932Backslash(std::string_view cp932, size_t from = 0);
// Same, searching backwards for the last one.
size_t FindLastCp932Backslash(std::string_view cp932);

// Number of characters of a UTF-8 text.
size_t Utf8CharCount(std::string_view utf8);

// The text with a–z raised to A–Z; every other byte (Japanese included) is
// left as it is, whatever the locale.
inline std::string AsciiUpper(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace vorb
