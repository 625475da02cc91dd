// Little-endian fields of a record image held in a std::string, for tests
// that build older files byte by byte.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace vorb::test {

// A short string: its length byte at off, the text after it.
inline void PutStr(std::string& b, size_t off, const std::string& s) {
  b[off] = static_cast<char>(s.size());
  std::memcpy(b.data() + off + 1, s.data(), s.size());
}
inline void PutI32(std::string& b, size_t off, int32_t v) { std::memcpy(b.data() + off, &v, 4); }
inline void PutF32(std::string& b, size_t off, float v) { std::memcpy(b.data() + off, &v, 4); }
inline int32_t I32(const std::string& b, size_t off) {
  int32_t v;
  std::memcpy(&v, b.data() + off, 4);
  return v;
}
inline std::string Str(const std::string& b, size_t off) { return b.substr(off + 1, static_cast<uint8_t>(b[off])); }

}  // namespace vorb::test
