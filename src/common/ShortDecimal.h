// Short plain decimal texts read without the general converter: the run
// reads back most of the quantity texts it wrote ("12.50", "0.00"), and the
// general conversion dominates that work.
#pragma once

#include <string_view>

namespace vorb {

// The value of text when it is an optional '-', digits with at most one
// '.' between or around them, and no more than fifteen digits in all: the
// digits and the power of ten are then exact doubles, so one division gives
// the correctly rounded value, the very value std::from_chars gives. False
// (value untouched) for any other text, which the caller converts the
// general way.
bool ShortDecimalValue(std::string_view text, double& value);

}  // namespace vorb
