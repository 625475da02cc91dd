#include "common/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <unordered_map>

namespace vorb {
namespace {

// One converter per direction and thread: iconv_open is far too slow to call
// for every field of every record.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts, replacing what cannot be converted. invalidIn is how many
  // input bytes to skip on a bad sequence, replacement what to emit.
  std::string Run(std::string_view in, std::string_view replacement, bool utf8Input) {
    std::string out;
    out.reserve(in.size() * 2 + 4);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[512];
    while (srcLeft > 0) {
      char* dst = buf;
      size_t dstLeft = sizeof buf;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, static_cast<size_t>(dst - buf));
      if (r != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: skip one character of input and emit the replacement.
      size_t skip = 1;
      if (utf8Input) {
        auto b = static_cast<unsigned char>(*src);
        skip = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      } else if (IsCp932LeadByte(static_cast<uint8_t>(*src)) && srcLeft >= 2) {
        skip = 2;
      }
      if (skip > srcLeft) skip = srcLeft;
      src += skip;
      srcLeft -= skip;
      out.append(replacement);
    }
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, static_cast<size_t>(dst - buf));
    return out;
  }

 private:
  iconv_t cd_;
};

// The conversions of texts that are not all ASCII, remembered per thread
// and direction: record files and run texts carry the same few hundred
// Japanese names (part, floor, item and kind names) in field after field,
// and iconv costs far more than looking one up. Short texts only, and at
// most kRemembered of them before the memory starts afresh.
class Remembered {
 public:
  template <class Convert>
  std::string Get(std::string_view in, Convert convert) {
    if (in.size() > kLongest) return convert(in);
    auto it = map_.find(in);
    if (it != map_.end()) return it->second;
    if (map_.size() >= kRemembered) map_.clear();
    return map_.emplace(std::string(in), convert(in)).first->second;
  }

 private:
  static constexpr size_t kLongest = 64, kRemembered = 20000;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> map_;
};

}  // namespace

std::string ToCp932(std::string_view utf8) {
  if (IsAsciiText(utf8)) return std::string(utf8);
  thread_local Converter conv("CP932", "UTF-8");
  thread_local Remembered done;
  return done.Get(utf8, [](std::string_view in) { return conv.Run(in, "?", true); });
}

std::string FromCp932(std::string_view cp932) {
  if (IsAsciiText(cp932)) return std::string(cp932);
  thread_local Converter conv("UTF-8", "CP932");
  thread_local Remembered done;
  return done.Get(cp932, [](std::string_view in) { return conv.Run(in, "\xEF\xBF\xBD", false); });
}

size_t Cp932Length(std::string_view utf8) {
  if (IsAsciiText(utf8)) return utf8.size();
  return ToCp932(utf8).size();
}

size_t Cp932SafeCut(std::string_view cp932, size_t maxBytes) {
  // A text that fits is kept whole: it cannot end inside a character.
  if (cp932.size() <= maxBytes) return cp932.size();
  size_t i = 0;
  while (i < cp932.size()) {
    size_t w = IsCp932LeadByte(static_cast<uint8_t>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
    if (i + w > maxBytes) break;
    i += w;
  }
  return i;
}

std::string CutToBytes(std::string_view utf8, size_t maxBytes) {
  if (IsAsciiText(utf8)) return std::string(utf8.substr(0, maxBytes));
  std::string s = ToCp932(utf8);
  return FromCp932(std::string_view(s).substr(0, Cp932SafeCut(s, maxBytes)));
}

std::string PadRightBytes(std::string_view utf8, size_t width) {
  std::string out(utf8);
  size_t n = Cp932Length(utf8);
  if (n < width) out.append(width - n, ' ');
  return out;
}

std::string PadLeftBytes(std::string_view utf8, size_t width) {
  size_t n = Cp932Length(utf8);
  if (n >= width) return std::string(utf8);
  return std::string(width - n, ' ') + std::string(utf8);
}

size_t FindCp932Backslash(std::string_view cp932, size_t from) {
  size_t i = 0;
  while (i < cp932.size()) {
    auto b = static_cast<uint8_t>(cp932[i]);
    if (IsCp932LeadByte(b)) {
      i += 2;
      continue;
    }
    if (b == 0x5C && i >= from) return i;
    ++i;
  }
  return std::string_view::npos;
}

size_t FindLastCp932Backslash(std::string_view cp932) {
  size_t last = std::string_view::npos;
  for (size_t p = FindCp932Backslash(cp932); p != std::string_view::npos;
       p = FindCp932Backslash(cp932, p + 1))
    last = p;
  return last;
}

size_t Utf8CharCount(std::string_view utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace vorb
