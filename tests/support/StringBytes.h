// Little-endian fields of a record image held in a std::string, for tests
// that build older files byte by byte.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/Cp932.h"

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

// A counted file of short strings of the given capacity (the schedule's
// unit and work-type lists): the count, then each name in cp932.
inline std::string NameFile(const std::vector<std::string>& names, size_t cap) {
  std::string out(4, '\0');
  PutI32(out, 0, static_cast<int32_t>(names.size()));
  for (const auto& n : names) {
    std::string rec(cap + 1, '\0');
    const std::string b = ToCp932(n);
    rec[0] = static_cast<char>(b.size());
    rec.replace(1, b.size(), b);
    out += rec;
  }
  return out;
}

}  // namespace vorb::test
