#include "calc/basis/RecordReset.h"

#include <string>

namespace vorb {

namespace {

// Visits the fields of a record and empties each one. Every member of a
// member block is one of its fields, and each starts empty or zero.
struct ClearVisitor {
  template <class T>
  void U8(size_t, T& v) { v = T{}; }
  template <class T>
  void I8(size_t, T& v) { v = T{}; }
  template <class T>
  void Bool(size_t, T& v) { v = T{}; }
  template <class T>
  void I16(size_t, T& v) { v = T{}; }
  template <class T>
  void U16(size_t, T& v) { v = T{}; }
  template <class T>
  void I32(size_t, T& v) { v = T{}; }
  template <class T>
  void U32(size_t, T& v) { v = T{}; }
  template <class T>
  void F32(size_t, T& v) { v = T{}; }
  template <class T>
  void F64(size_t, T& v) { v = T{}; }
  // Most texts of a block a member leaves empty; an empty one is not
  // written again (the block's cache lines stay clean).
  void Str(size_t, size_t, std::string& s) {
    if (!s.empty()) s.clear();
  }
  void Chars(size_t, size_t, std::string& s) {
    if (!s.empty()) s.clear();
  }
  template <size_t N>
  void Bytes(size_t, std::array<uint8_t, N>& a) { a.fill(0); }
};

}  // namespace

void ClearMemberBlock(MemberBlock& b) {
  b.Raw.fill(0);
  ClearMemberBlockFields(b);
}

void ClearMemberBlockFields(MemberBlock& b) {
  ClearVisitor v;
  MemberBlock::Fields(v, b);
}

}  // namespace vorb
