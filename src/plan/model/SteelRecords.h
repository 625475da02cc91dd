// The steel member lists shared by the plan editor and the steel and
// material list: per floor the member entries and the rectangular plates
// of the steel sections, and the closed section outline the plan editor
// builds for each steel member.
//
// Two kind codings share the member list. The plan editor's own entries,
// rebuilt from the member lists at every opening, and its wall types use
// 1 column (footing on floor entry 1), 2 girder, 3 pressure slab, 4 slab,
// 5 wall; the steel list's entries use 1 柱, 2 間柱, 3 大梁, 4 小梁, 5 片持梁,
// 6 床, 7 壁. Kinds are compared as plain numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/Record.h"

namespace vorb {

// A member entry (136 bytes).
struct SteelMemberRec {
  static constexpr size_t kSize = 136;
  std::array<uint8_t, kSize> Raw{};
  int32_t WallType = 0;  // walls: 1 secondary-wall type, 0 primary wall
  // -1 hidden from the room item lists as a duplicate; the steel list's
  // editing mark (1 on the member loaded or chosen).
  int32_t Hidden = 0;
  int32_t Kind = 0;
  std::string Name;      // at most 12 bytes
  int32_t Shape = 0;     // section shape of columns
  // Metres: W/B, H/D (-9999 or 9999 not given), third size. Wall types:
  // thickness and height rule (1 S→S, 2 S→C, 3 F→S, 4 F→C).
  std::array<float, 3> Size{};
  int32_t RebarFlag = 0;
  int32_t SteelFlag = 0;  // 1 when the member owns plates
  // "rdy_" or "odr_", the section type digit, "-" and the typed sizes.
  std::string SizeText;
  int32_t FirstPiece = 0, EndPiece = 0;  // the plate run, end exclusive
  // In memory only: the entry was rebuilt from the member lists at this
  // opening (the plan editor writes no such entry back).
  bool Rebuilt = false;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.WallType);
    v.I32(4, r.Hidden);
    v.I32(8, r.Kind);
    v.Str(12, 12, r.Name);
    v.I32(28, r.Shape);
    for (size_t k = 0; k < 3; ++k) v.F32(32 + 4 * k, r.Size[k]);
    v.I32(44, r.RebarFlag);
    v.I32(48, r.SteelFlag);
    v.Str(64, 55, r.SizeText);
    v.I32(120, r.FirstPiece);
    v.I32(124, r.EndPiece);
  }
};
VORB_CHECK_RECORD(SteelMemberRec);

// A wall type of the plan editor: kind 5 without size text or plates, its
// second size a height rule 1 … 4.
inline bool IsSteelWallType(const SteelMemberRec& r) {
  if (r.Kind != 5 || !r.SizeText.empty() || r.SteelFlag != 0 || r.EndPiece > r.FirstPiece) return false;
  const float rule = r.Size[1];
  return rule == 1.0f || rule == 2.0f || rule == 3.0f || rule == 4.0f;
}

// One rectangular plate of a steel section (64 bytes), in section
// coordinates (metres, the section's centre at the origin). Corners run
// counter-clockwise: 0 lower-left, 1 lower-right, 2 upper-right, 3
// upper-left; side k runs from corner k to corner k + 1.
struct SteelShapeRec {
  static constexpr size_t kSize = 64;
  std::array<uint8_t, kSize> Raw{};
  int32_t Lead = 0;
  int32_t Mark = 0;    // 1 on the plates of the member being edited
  int32_t Orient = 0;  // 0, 1 horizontal or shallow ("H"); 2, 3 steep or vertical ("V")
  float Thick = 0;
  std::string Grade;   // "SS400"
  std::array<float, 4> X{}, Y{};
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Lead);
    v.I32(4, r.Mark);
    v.I32(8, r.Orient);
    v.F32(12, r.Thick);
    v.Str(16, 15, r.Grade);
    for (size_t k = 0; k < 4; ++k) {
      v.F32(32 + 4 * k, r.X[k]);
      v.F32(48 + 4 * k, r.Y[k]);
    }
  }
};
VORB_CHECK_RECORD(SteelShapeRec);

// The closed outline of one steel member's section (in memory only): its
// kind, name and size text, one letter per plate ("H" or "V"; empty for the
// box and pipe types), the plates' extent and its run of vertices in the
// floor's SteelSectionVertices.
struct SteelSectionRec {
  int32_t Kind = 0;
  std::string Name, SizeText, HV;
  float Width = 0, Height = 0;
  int32_t FirstVertex = 0, EndVertex = 0;
};

struct SteelSectionVertex {
  float X = 0, Y = 0;
};

}  // namespace vorb
