// Offsetting a closed outline: every edge moves outward by a distance and
// the corners are formed again where the moved edges meet. Used for the
// member-face regions of the plan editor and the exterior faces of the
// finishing calculation (metres) and the steel coverings (hundredths of a
// metre); the routine works in the caller's units.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/PlaneGeometry.h"
#include "common/Record.h"

namespace vorb {

// A segment of an outline (40 bytes): a mark left 0, the reference state
// (1 = a point inside the outline on the segment's inner side is known),
// the segment, that reference point and a spare word.
struct OutlineSegRec {
  static constexpr size_t kSize = 40;
  std::array<uint8_t, kSize> Raw{};
  int32_t Mark = 0, RefState = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float RefX = 0, RefY = 0, Spare = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Mark);
    v.I32(4, r.RefState);
    v.F32(8, r.X1);
    v.F32(12, r.Y1);
    v.F32(16, r.X2);
    v.F32(20, r.Y2);
    v.F32(24, r.RefX);
    v.F32(28, r.RefY);
    v.F32(32, r.Spare);
  }
};
VORB_CHECK_RECORD(OutlineSegRec);

inline constexpr const char* kOffsetImpossibleMessage = "対象図形で縮小・拡大が不可能な辺が存在します!";

// Moves every segment of the closed outline (segments in ring order, each
// ending where the next begins) by |d| away from a point inside the outline
// on its inner side, lengthened by 10 units, and makes each segment's start
// the crossing of the moved lines nearest to its old start (a start keeps
// its point when the moved lines meet nowhere); each end then joins the
// next start. The sign of d is not used, so the outline always grows. A
// segment without an inside point is reported once (kOffsetImpossibleMessage)
// and its moved line meets nothing. The moved lines and their crossings are
// left in the optional lists. CpxWorkOutline receives the outline.
void OffsetClosedOutline(std::vector<OutlineSegRec>& segs, float d, std::vector<GeoSeg>* movedLines = nullptr,
                         std::vector<GeoPoint>* crossings = nullptr);

}  // namespace vorb
