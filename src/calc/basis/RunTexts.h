// The cp932 forms of the texts a run writes, remembered. A run writes the
// same few hundred Japanese texts (item, kind and bar names, floor and
// part names) into hundreds of thousands of fields; converting each
// through iconv every time cost more than the rest of the writing. ASCII
// texts, most of the numbers and formulas, need no conversion at all.
//
// The results are exactly those of ToCp932 and CutToBytes.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/Cp932.h"
#include "common/Record.h"

namespace vorb {

class RunTexts {
 public:
  // The cp932 bytes of utf8; valid until the next call.
  std::string_view Cp932(const std::string& utf8);
  // CutToBytes(utf8, maxBytes); valid until the next call.
  std::string_view Cut(const std::string& utf8, size_t maxBytes) {
    if (IsAsciiText(utf8)) return std::string_view(utf8).substr(0, maxBytes);
    return JapaneseCut(utf8, maxBytes);
  }
  // The cp932 bytes of utf8 cut to at most maxBytes without splitting a
  // character, as a record field holds them; valid until the next call.
  std::string_view Cp932Field(const std::string& utf8, size_t maxBytes) {
    // An ASCII text is its own cp932 form, one byte a character.
    if (IsAsciiText(utf8)) return std::string_view(utf8).substr(0, maxBytes);
    return JapaneseField(utf8, maxBytes);
  }

 private:
  using Map = std::unordered_map<std::string, std::string>;
  Map& Remembered(Map& m);
  // The remembered cp932 form of a text that is not all ASCII.
  const std::string& Converted(const std::string& utf8);
  // Cut and Cp932Field of a text that is not all ASCII.
  std::string_view JapaneseCut(const std::string& utf8, size_t maxBytes);
  std::string_view JapaneseField(const std::string& utf8, size_t maxBytes);
  Map cp932_;
  std::vector<std::pair<size_t, Map>> cuts_;
};

// The calling thread's remembered texts.
RunTexts& ThreadRunTexts();

// CutToBytes through the calling thread's remembered texts: the member
// lines cut the same Japanese names and formulas member after member.
inline std::string RunCut(const std::string& utf8, size_t maxBytes) {
  return std::string(ThreadRunTexts().Cut(utf8, maxBytes));
}

// RecordWriter whose texts go through the remembered forms: the same
// bytes, without converting a text twice.
class RunRecordWriter : public RecordWriter {
 public:
  explicit RunRecordWriter(std::span<uint8_t> bytes) : RecordWriter(bytes), b_(bytes), t_(ThreadRunTexts()) {}
  void Str(size_t off, size_t cap, const std::string& v) {
    if (v.empty()) {
      b_[off] = 0;
      return;
    }
    const std::string_view s = t_.Cp932Field(v, cap);
    b_[off] = static_cast<uint8_t>(s.size());
    std::memcpy(b_.data() + off + 1, s.data(), s.size());
  }
  void Chars(size_t off, size_t n, const std::string& v) {
    const std::string_view s = t_.Cp932Field(v, n);
    std::memcpy(b_.data() + off, s.data(), s.size());
    std::memset(b_.data() + off + s.size(), 0, n - s.size());
  }

 private:
  std::span<uint8_t> b_;
  RunTexts& t_;
};

// EncodeRecord through the remembered texts.
template <class R>
void EncodeRunRecord(const R& r, std::span<uint8_t> out) {
  std::memcpy(out.data(), r.Raw.data(), R::kSize);
  RunRecordWriter v(out.subspan(0, R::kSize));
  R::Fields(v, r);
}

}  // namespace vorb
