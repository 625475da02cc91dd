// The finishes schedule's records, kept as the bytes they were read from.
//
// The finishes schedule, the take-off window, the totals and the merge all
// read and write these files; each side touches only some fields and must
// hand the rest back untouched. So a record here is its raw image with
// accessors at the documented offsets: a field that nobody names survives a
// load and a save byte for byte, and a new record starts from zero bytes.
// Short strings are a length byte followed by their capacity in cp932.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <cstring>
#include <vector>

#include "common/Cp932.h"

namespace vorb {

template <size_t N>
struct RawRec {
  static constexpr size_t kSize = N;
  std::array<uint8_t, N> b{};

  int32_t I32(size_t off) const;
  void SetI32(size_t off, int32_t v);
  float F32(size_t off) const;
  void SetF32(size_t off, float v);
  // Short string of capacity cap at off (a damaged length is held to cap).
  std::string Str(size_t off, size_t cap) const;
  // Cut to the capacity without splitting a character; bytes after the new
  // text keep what they held.
  void SetStr(size_t off, size_t cap, const std::string& utf8);
  // Raw cp932 bytes of the short string at off (length held to cap).
  std::string StrBytes(size_t off, size_t cap) const;
};

// Copies n bytes from one raw image to another at the same or another offset.
template <size_t A, size_t B>
void CopyBytes(const RawRec<A>& from, size_t fromOff, RawRec<B>& to, size_t toOff, size_t n);
// Copies the short string at fromOff (its length held to maxLen) to toOff.
template <size_t A, size_t B>
void CopyShortStr(const RawRec<A>& from, size_t fromOff, size_t maxLen, RawRec<B>& to, size_t toOff);

// A take-off room of the take-off window ("ComplexformulaFiniRoomFm4.vrb").
struct CfRoomRec : RawRec<864> {
  int32_t TabKind() const { return I32(20); }
  // t × 1000 + index of the schedule room it belongs to.
  int32_t ScheduleRef() const { return I32(24); }
  std::string Name() const { return Str(28, 100); }
  int32_t Multiplier() const { return I32(140); }
  std::string UnderlayName() const { return Str(448, 63); }
};
using CfRoomRecOld = RawRec<860>;
CfRoomRec ConvertCfRoom(const CfRoomRecOld& old);

// A room core of the take-off window ("ComplexformulaRoomCore1.vrb").
struct CfRoomCoreRec : RawRec<128> {
  std::string Name() const { return Str(16, 100); }
  int32_t FirstItem() const { return I32(120); }
  int32_t EndItem() const { return I32(124); }
};
using CfRoomCoreRecOld = RawRec<48>;
CfRoomCoreRec ConvertCfRoomCore(const CfRoomCoreRecOld& old);

// An item row of a take-off room ("ComplexformulaRoomCoreContent2.vrb").
struct CfItemRec : RawRec<1268> {
  int32_t Code() const { return I32(8); }
  float Quantity() const { return F32(12); }
  std::string Name() const { return Str(16, 100); }
  std::string LinkText() const { return Str(953, 100); }
  float UnitPrice() const { return F32(1060); }
  std::string TypeText() const { return Str(1064, 100); }
};
using CfItemRecOld = RawRec<804>;
// The take-off window's own intermediate layout of the same older file.
using CfItemRecTakeoff = RawRec<1060>;
CfItemRec ConvertCfItem(const CfItemRecOld& old);
CfItemRec ConvertCfItem(const CfItemRecTakeoff& old);

struct FiniFinalRec : RawRec<880> {};

// Int32 ×3 and a short string of 255: favourites, wall colours and the
// schedule's scratch entries (copy history, missing-finishes rows).
struct CfNamedEntryRec : RawRec<268> {
  std::string Text() const { return Str(12, 255); }
  void SetText(const std::string& s) { SetStr(12, 255, s); }
};
using CfrWorkEntry = CfNamedEntryRec;

// A single material master of a master set.
struct FiniMasterItem : RawRec<340> {
  std::string Name() const { return Str(16, 100); }
};
using FiniMasterItemOld = RawRec<336>;
FiniMasterItem ConvertMasterItem(const FiniMasterItemOld& old);

// One row of a composite master; the run ends in a row named "↑".
struct FiniMasterLayer : RawRec<448> {
  std::string Name() const { return Str(121, 100); }
};
using FiniMasterLayerOld = RawRec<444>;
FiniMasterLayer ConvertMasterLayer(const FiniMasterLayerOld& old);

// A room or place of the schedule, per place tab ("FiniListRoom2<t>.vrb").
struct ScheduleRoomRec : RawRec<420> {
  std::string Name() const { return Str(8, 100); }
  void SetName(const std::string& s) { SetStr(8, 100, s); }
  uint8_t TakenOff() const { return b[109]; }
  void SetTakenOff(uint8_t v) { b[109] = v; }
  int32_t FirstRow() const { return I32(120); }
  int32_t EndRow() const { return I32(124); }
  void SetRun(int32_t first, int32_t end) {
    SetI32(120, first);
    SetI32(124, end);
  }
  // Per part group g (0 to 5): the copy last applied, -1 none.
  int32_t LastCopy(int g) const { return I32(392 + 4 * static_cast<size_t>(g)); }
  float FlRise() const { return F32(416); }
};
using ScheduleRoomRecOld = RawRec<416>;
ScheduleRoomRec ConvertScheduleRoom(const ScheduleRoomRecOld& old);

// A material row of the schedule ("FiniList1Bz<t>.vrb", the copy history).
struct ScheduleMaterialRec : RawRec<720> {
  int32_t RoomIndex() const { return I32(112); }
  int32_t Code() const { return I32(116); }
  std::string Name() const { return Str(120, 100); }
};
using ScheduleMaterialRecOld = RawRec<656>;
// The kept rows of an older material list: wall sub-parts 2 and 3 are
// dropped, 304 becomes 302.
std::vector<ScheduleMaterialRec> ConvertScheduleMaterials(const std::vector<ScheduleMaterialRecOld>& old);
// Gives every room its run of consecutive rows of the same room index.
void RebuildRoomRuns(std::vector<ScheduleRoomRec>& rooms, const std::vector<ScheduleMaterialRec>& rows);

// Work types 工種 and units of measure: one short string each.
using WorkTypeRec = RawRec<101>;
using UnitRec = RawRec<21>;

// --- raw image accessors ----------------------------------------------------

template <size_t N>
int32_t RawRec<N>::I32(size_t off) const {
  uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | b[off + i];
  return static_cast<int32_t>(u);
}
template <size_t N>
void RawRec<N>::SetI32(size_t off, int32_t v) {
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}
template <size_t N>
float RawRec<N>::F32(size_t off) const {
  uint32_t u = static_cast<uint32_t>(I32(off));
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
template <size_t N>
void RawRec<N>::SetF32(size_t off, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  SetI32(off, static_cast<int32_t>(u));
}
template <size_t N>
std::string RawRec<N>::StrBytes(size_t off, size_t cap) const {
  size_t len = b[off] < cap ? b[off] : cap;
  return std::string(reinterpret_cast<const char*>(b.data() + off + 1), len);
}
template <size_t N>
std::string RawRec<N>::Str(size_t off, size_t cap) const {
  return FromCp932(StrBytes(off, cap));
}
template <size_t N>
void RawRec<N>::SetStr(size_t off, size_t cap, const std::string& utf8) {
  std::string s = ToCp932(utf8);
  size_t len = Cp932SafeCut(s, cap);
  b[off] = static_cast<uint8_t>(len);
  std::memcpy(b.data() + off + 1, s.data(), len);
}

template <size_t A, size_t B>
void CopyBytes(const RawRec<A>& from, size_t fromOff, RawRec<B>& to, size_t toOff, size_t n) {
  std::memcpy(to.b.data() + toOff, from.b.data() + fromOff, n);
}
template <size_t A, size_t B>
void CopyShortStr(const RawRec<A>& from, size_t fromOff, size_t maxLen, RawRec<B>& to, size_t toOff) {
  size_t len = std::min<size_t>({from.b[fromOff], maxLen, A - fromOff - 1, B - toOff - 1});
  to.b[toOff] = static_cast<uint8_t>(len);
  std::memcpy(to.b.data() + toOff + 1, from.b.data() + fromOff + 1, len);
}

}  // namespace vorb
