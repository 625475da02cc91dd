// The notices of the slab pass, shown by the pass and by its outline and
// area steps.
#pragma once

namespace vorb {

// Shown when a slab's spans come out zero or negative.
inline constexpr const char* kSlabZeroSpanMessage =
    "面積がゼロになっているか、辺の長さがマイナスになっているスラブがあります";
// Shown when a slab's outline cannot be measured or its boundary names a
// segment the plan does not have.
inline constexpr const char* kSlabCannotCalcMessage = "計算できないスラブがあります";

}  // namespace vorb
