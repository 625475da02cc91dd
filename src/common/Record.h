// Fixed-size binary records read and written field by field at their offsets.
//
// A record type lists its fields once, in a static template
//
//   template <class V, class R> static void Fields(V& v, R& r) {
//     v.Str(0, 10, r.Name);      // short string: length byte + 10 bytes
//     v.I32(12, r.Count);
//     v.F32(16, r.Height);
//   }
//
// and the same list serves reading, writing and the compile-time check that
// every field lies inside kSize. Every record keeps the bytes it was read
// from in Raw, so unnamed and reserved bytes go back to the file unchanged;
// a new record starts from zero bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "common/Cp932.h"

namespace vorb {

// Visitor that reads fields from a byte image.
class RecordReader {
 public:
  explicit RecordReader(std::span<const uint8_t> bytes) : b_(bytes) {}

  void U8(size_t off, uint8_t& v) const { v = b_[off]; }
  void I8(size_t off, int8_t& v) const { v = static_cast<int8_t>(b_[off]); }
  void Bool(size_t off, bool& v) const { v = b_[off] != 0; }
  void I16(size_t off, int16_t& v) const { v = static_cast<int16_t>(Le(off, 2)); }
  void U16(size_t off, uint16_t& v) const { v = static_cast<uint16_t>(Le(off, 2)); }
  void I32(size_t off, int32_t& v) const { v = static_cast<int32_t>(Le(off, 4)); }
  void U32(size_t off, uint32_t& v) const { v = static_cast<uint32_t>(Le(off, 4)); }
  void F32(size_t off, float& v) const {
    uint32_t u = static_cast<uint32_t>(Le(off, 4));
    std::memcpy(&v, &u, 4);
  }
  void F64(size_t off, double& v) const {
    uint64_t u = Le(off, 8);
    std::memcpy(&v, &u, 8);
  }
  // Short string of capacity cap: a length byte at off, text at off + 1.
  // A length beyond the capacity (a damaged record) is held to it.
  void Str(size_t off, size_t cap, std::string& v) const {
    size_t len = std::min<size_t>(b_[off], cap);
    Text(std::string_view(reinterpret_cast<const char*>(b_.data() + off + 1), len), v);
  }
  // Text of a fixed number of bytes without a length byte, cut at the first NUL.
  void Chars(size_t off, size_t n, std::string& v) const {
    const char* p = reinterpret_cast<const char*>(b_.data() + off);
    size_t len = 0;
    while (len < n && p[len] != 0) ++len;
    Text(std::string_view(p, len), v);
  }
  template <size_t N>
  void Bytes(size_t off, std::array<uint8_t, N>& v) const {
    std::memcpy(v.data(), b_.data() + off, N);
  }

 private:
  uint64_t Le(size_t off, int n) const {
    uint64_t u = 0;
    for (int i = n - 1; i >= 0; --i) u = (u << 8) | b_[off + i];
    return u;
  }
  // Most texts of a record are ASCII (numbers, names, formulas), the same
  // in UTF-8: they go straight into v's own storage.
  static void Text(std::string_view cp932, std::string& v) {
    if (IsAsciiText(cp932))
      v.assign(cp932.data(), cp932.size());
    else
      v = FromCp932(cp932);
  }
  std::span<const uint8_t> b_;
};

// Visitor that writes fields into a byte image (which already holds the
// record's raw bytes).
class RecordWriter {
 public:
  explicit RecordWriter(std::span<uint8_t> bytes) : b_(bytes) {}

  void U8(size_t off, uint8_t v) { b_[off] = v; }
  void I8(size_t off, int8_t v) { b_[off] = static_cast<uint8_t>(v); }
  void Bool(size_t off, bool v) { b_[off] = v ? 1 : 0; }
  void I16(size_t off, int16_t v) { Le(off, static_cast<uint16_t>(v), 2); }
  void U16(size_t off, uint16_t v) { Le(off, v, 2); }
  void I32(size_t off, int32_t v) { Le(off, static_cast<uint32_t>(v), 4); }
  void U32(size_t off, uint32_t v) { Le(off, v, 4); }
  void F32(size_t off, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    Le(off, u, 4);
  }
  void F64(size_t off, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    Le(off, u, 8);
  }
  // The text is cut to the capacity without splitting a character. Bytes
  // after the new text keep what the record held, as the original program
  // leaves them.
  void Str(size_t off, size_t cap, const std::string& v) {
    std::string s = ToCp932(v);
    size_t len = Cp932SafeCut(s, cap);
    b_[off] = static_cast<uint8_t>(len);
    std::memcpy(b_.data() + off + 1, s.data(), len);
  }
  void Chars(size_t off, size_t n, const std::string& v) {
    std::string s = ToCp932(v);
    size_t len = Cp932SafeCut(s, n);
    std::memcpy(b_.data() + off, s.data(), len);
    std::memset(b_.data() + off + len, 0, n - len);
  }
  template <size_t N>
  void Bytes(size_t off, const std::array<uint8_t, N>& v) {
    std::memcpy(b_.data() + off, v.data(), N);
  }

 private:
  void Le(size_t off, uint64_t u, int n) {
    for (int i = 0; i < n; ++i) b_[off + i] = static_cast<uint8_t>(u >> (8 * i));
  }
  std::span<uint8_t> b_;
};

// Visitor that measures how far the fields reach, evaluated at compile time.
class RecordExtentVisitor {
 public:
  size_t end = 0;
  template <class T>
  constexpr void U8(size_t off, const T&) { Reach(off + 1); }
  template <class T>
  constexpr void I8(size_t off, const T&) { Reach(off + 1); }
  template <class T>
  constexpr void Bool(size_t off, const T&) { Reach(off + 1); }
  template <class T>
  constexpr void I16(size_t off, const T&) { Reach(off + 2); }
  template <class T>
  constexpr void U16(size_t off, const T&) { Reach(off + 2); }
  template <class T>
  constexpr void I32(size_t off, const T&) { Reach(off + 4); }
  template <class T>
  constexpr void U32(size_t off, const T&) { Reach(off + 4); }
  template <class T>
  constexpr void F32(size_t off, const T&) { Reach(off + 4); }
  template <class T>
  constexpr void F64(size_t off, const T&) { Reach(off + 8); }
  template <class T>
  constexpr void Str(size_t off, size_t cap, const T&) { Reach(off + 1 + cap); }
  template <class T>
  constexpr void Chars(size_t off, size_t n, const T&) { Reach(off + n); }
  template <size_t N>
  constexpr void Bytes(size_t off, const std::array<uint8_t, N>&) { Reach(off + N); }

 private:
  constexpr void Reach(size_t e) { end = std::max(end, e); }
};

// How far the fields of record type R reach; used in static_asserts and,
// at run time, in the records test.
template <class R>
constexpr size_t RecordExtent() {
  R r{};
  RecordExtentVisitor v;
  R::Fields(v, r);
  return v.end;
}

// Whether the compiler can measure R while compiling. Clang (14, with
// libstdc++ 12) cannot construct a record holding a std::string in a
// constant expression, so there only records without such members are
// measured at compile time; the records test measures every record at
// run time, so no compiler leaves one unchecked.
template <class R>
inline constexpr bool kRecordExtentAtCompileTime =
#if defined(__clang__)
    std::is_trivially_destructible_v<R>;
#else
    true;
#endif

// RecordExtent<R>() == extent where the compiler can tell, else true.
template <class R>
constexpr bool RecordExtentIs(size_t extent) {
  if constexpr (kRecordExtentAtCompileTime<R>) return RecordExtent<R>() == extent;
  else return true;
}
template <class R>
constexpr bool RecordFitsItsSize() {
  if constexpr (kRecordExtentAtCompileTime<R>) return RecordExtent<R>() <= R::kSize;
  else return true;
}

// Declares the compile-time size check of a record type.
#define VORB_CHECK_RECORD(R)                                               \
  static_assert(::vorb::RecordFitsItsSize<R>(),                            \
                #R " has a field beyond its size");                        \
  static_assert(sizeof(R::Raw) == R::kSize, #R " raw image has the wrong size")

// Fills a record from its byte image; the image must hold at least kSize bytes.
template <class R>
void DecodeRecord(std::span<const uint8_t> bytes, R& r) {
  std::memcpy(r.Raw.data(), bytes.data(), R::kSize);
  RecordReader v(std::span<const uint8_t>(r.Raw.data(), R::kSize));
  R::Fields(v, r);
}

template <class R>
R DecodeRecord(std::span<const uint8_t> bytes) {
  R r{};
  DecodeRecord(bytes, r);
  return r;
}

// Writes a record's byte image into out (kSize bytes).
template <class R>
void EncodeRecord(const R& r, std::span<uint8_t> out) {
  std::memcpy(out.data(), r.Raw.data(), R::kSize);
  RecordWriter v(out.subspan(0, R::kSize));
  R::Fields(v, r);
}

template <class R>
std::vector<uint8_t> EncodeRecord(const R& r) {
  std::vector<uint8_t> out(R::kSize);
  EncodeRecord(r, std::span<uint8_t>(out));
  return out;
}

// Little-endian helpers for the count fields that sit between records.
inline int32_t ReadI32At(std::span<const uint8_t> b, size_t off) {
  int32_t v;
  RecordReader(b).I32(off, v);
  return v;
}
inline void AppendI32(std::vector<uint8_t>& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

}  // namespace vorb
