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
  // Apex of an arc in millimetres (0, 0 for a straight line).
  int32_t ApexYmm() const { return I32(4); }
  int32_t ApexXmm() const { return I32(20); }
  // 0: the arc runs counter-clockwise from start to end; 1: from end to start.
  uint8_t ArcSide() const { return b[8]; }
  int32_t DropMark() const { return I32(16); }
  float X1() const { return F32(28); }
  float Y1() const { return F32(32); }
  float X2() const { return F32(36); }
  float Y2() const { return F32(40); }
  float CentreX() const { return F32(44); }
  float CentreY() const { return F32(48); }
  // Below 0.01 in magnitude the line is straight.
  float Radius() const { return F32(52); }
  float FoldBackWidth() const { return F32(56); }
  uint8_t FoldBackFlag() const { return b[72]; }
  void SetEnds(float x1, float y1, float x2, float y2) {
    SetF32(28, x1);
    SetF32(32, y1);
    SetF32(36, x2);
    SetF32(40, y2);
  }
  // Centre, radius, side and apex (metres, rounded to millimetres) of an arc.
  void SetArc(float cx, float cy, float r, uint8_t side, int32_t apexXmm, int32_t apexYmm) {
    SetF32(44, cx);
    SetF32(48, cy);
    SetF32(52, r);
    b[8] = side;
    SetI32(20, apexXmm);
    SetI32(4, apexYmm);
  }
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
  void SetName(const std::string& s) { SetStr(32, 32, s); }
  // Work mark (0 between operations), pick state and group id.
  int32_t Trace() const { return I32(0); }
  void SetTrace(int32_t v) { SetI32(0, v); }
  int32_t Pick() const { return I32(4); }
  void SetPick(int32_t v) { SetI32(4, v); }
  int32_t Group() const { return I32(8); }
  void SetGroup(int32_t v) { SetI32(8, v); }
  float X1() const { return F32(16); }
  float Y1() const { return F32(20); }
  float X2() const { return F32(24); }
  float Y2() const { return F32(28); }
  void Set(float x1, float y1, float x2, float y2) {
    SetF32(16, x1);
    SetF32(20, y1);
    SetF32(24, x2);
    SetF32(28, y2);
  }
  // Core-line height in millimetres (0 = none).
  int32_t HeightMm() const { return I32(72); }
  void SetHeightMm(int32_t v) { SetI32(72, v); }
  void SetStartHeight(float v) { SetF32(124, v); }
  void SetEndHeight(float v) { SetF32(128, v); }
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
  int32_t Kind() const { return I32(0); }
  void SetKind(int32_t v) { SetI32(0, v); }
  // −1 = dropped, taken or merged.
  int32_t Link() const { return I32(4); }
  void SetLink(int32_t v) { SetI32(4, v); }
  uint8_t Flag() const { return b[8]; }
  void SetFlag(uint8_t v) { b[8] = v; }
  int32_t Value() const { return I32(28); }
  void SetValue(int32_t v) { SetI32(28, v); }
  int32_t Index() const { return I32(32); }
  void SetIndex(int32_t v) { SetI32(32, v); }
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
struct CfBeamIndexRec : RawRec<116> {
  // The code ("B" a beam, "B*" one marked, "S", "C", "W" working lines) and
  // the member text ("G1[300*600]").
  std::string Code() const { return Str(12, 4); }
  std::string Member() const { return Str(17, 32); }
};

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
