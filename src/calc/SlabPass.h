// The slab part (スラブ) of a calculation run: every named slab region of a
// floor entry's framing plan becomes one member with its concrete,
// formwork, blinding, bedding and earthwork lines and the bars of both
// directions, stored under its name in the slab lists (or those of a misc
// part) and written to the slab files of the floor entry. The formwork the
// slabs cover along girders is left in the run for the girder pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/CalcRun.h"

namespace vorb {

// A girder thickening (打増) as the slab side reads it: the continuous run
// and the positions in it that it covers, its levels at both ends, its
// length and end points (m), its two thicknesses, kind (1 top, 2 bottom,
// 3 side, 4 top and side, 5 bottom and side), code and in-force flag.
struct SlabThickening {
  int32_t Run = 0, FirstPos = 0, PosCount = 0;
  float Level1 = 0, Level2 = 0, Length = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float Thick1 = 0, Thick2 = 0;
  int32_t Kind = 0, Code = 0;
  bool InForce = false;
};

// The slab pass of floor entry run.W.FloorIndex. The first form takes no
// thickenings (the run does not yet carry them in this form).
void Slab_Calc(CalcRun& run);
void Slab_Calc(CalcRun& run, const std::vector<SlabThickening>& thickenings);

// Shown when a slab's spans come out zero or negative.
inline constexpr const char* kSlabZeroSpanMessage =
    "面積がゼロになっているか、辺の長さがマイナスになっているスラブがあります";
// Shown when a slab's outline cannot be measured or its boundary names a
// segment the plan does not have.
inline constexpr const char* kSlabCannotCalcMessage = "計算できないスラブがあります";

}  // namespace vorb
