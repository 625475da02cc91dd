// Records of the take-off window that only it writes: room lines, top
// lines, schedule links, core lines and their sets, openings and their
// segments, wall openings, underlays with their multipliers, members and
// placed beams, and the opening types made of the fittings register. Like
// the finishes records, each is its raw image with accessors at the
// documented offsets, so fields nobody names go back to the file unchanged.
// The rooms, room cores, item rows and result rows are the finishes
// records (finishes/FiniRecords.h).
#pragma once

#include <cstdint>
#include <string>

#include "finishes/FiniRecords.h"

namespace vorb {

// A line of a room (wall, edge or face), 184 bytes.
struct CfLineRec : RawRec<184> {
  std::string KindName() const { return Str(73, 20); }
  int32_t TopLineFirst() const { return I32(140); }
  int32_t TopLineEnd() const { return I32(144); }
};
using CfLineRecOld = RawRec<136>;
CfLineRec ConvertLine136(const CfLineRecOld& old);

// A vertical line drawn on top of a room line, 80 bytes.
struct CfTopLineRec : RawRec<80> {};

// The schedule link of a room made from the finishes schedule, 136 bytes.
struct CfBzRoomRec : RawRec<136> {};

// A core line or a grid line, 132 bytes.
struct CfCoreLineRec : RawRec<132> {
  std::string Name() const { return Str(32, 32); }
  float StartHeight() const { return F32(124); }
  float EndHeight() const { return F32(128); }
};
using CfCoreLineRecOld = RawRec<124>;
CfCoreLineRec ConvertCoreLine124(const CfCoreLineRecOld& old);

// A core-line set: its range in the core lines and its name, 84 bytes.
struct CfCoreLineSetRec : RawRec<84> {};

// An opening outline with its run of segments, 408 bytes.
struct CfOpeningIndexRec : RawRec<408> {
  std::string Owner() const { return Str(12, 255); }
  std::string TypeName() const { return Str(280, 127); }
};

// A segment or point, 36 bytes.
struct CfSegRec : RawRec<36> {
  float X1() const { return F32(12); }
  float Y1() const { return F32(16); }
  float X2() const { return F32(20); }
  float Y2() const { return F32(24); }
  void Set(float x1, float y1, float x2, float y2) {
    SetF32(12, x1);
    SetF32(16, y1);
    SetF32(20, x2);
    SetF32(24, y2);
  }
};

// An opening on a wall of a room, 72 bytes.
struct CfFixtureRec : RawRec<72> {};

// An underlay (drawing image), 140 bytes.
struct CfUnderlayRec : RawRec<140> {
  std::string Name() const { return Str(0, 63); }
  std::string SetName() const { return Str(76, 63); }
};
using CfUnderlayRecOld = RawRec<112>;
CfUnderlayRec ConvertUnderlay112(const CfUnderlayRecOld& old);

// The multiplier of the underlay at the same position, 28 bytes.
struct CfUnderlayMulRec : RawRec<28> {
  int32_t Multiplier() const { return I32(4); }
};
// Value 0, multiplier 1, empty text.
CfUnderlayMulRec DefaultUnderlayMul();

// A column or beam member, 32 bytes.
struct CfMemberSizeRec : RawRec<32> {};

// A placed beam or beam line with its run of segments, 116 bytes.
struct CfBeamIndexRec : RawRec<116> {};

// An opening type made of one fitting of the register, 184 bytes.
struct CfOpeningTypeRec : RawRec<184> {
  float HalfA() const { return F32(92); }
  float HalfB() const { return F32(96); }
  float Area() const { return F32(116); }
  std::string Name() const { return Str(120, 15); }
  std::string Shape() const { return Str(136, 2); }
  std::string SizeText(int k) const { return Str(139 + 7 * static_cast<size_t>(k), 6); }
};

// A named entry (three values and a text), made of its parts.
CfNamedEntryRec NamedEntry(int32_t v0, const std::string& text);

}  // namespace vorb
