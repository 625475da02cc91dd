// Rounding as the estimating rules expect it.
//
// Round() is the integer rounding of pixel and count computations: halves go
// to the even neighbour. Number texts instead round their decimal digits
// half away from zero, on the value's 18-digit decimal expansion, which
// printf does not do for binary ties (2.0625 with three decimals is 2.063).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorb {

// Nearest integer, halves to even. A value beyond the 64-bit range gives
// the nearest end of the range, NaN gives 0.
int64_t Round(double x);

// Round() of a pixel position, size or count kept as an Int32. Values are
// held within ±kRoundI32Limit, well inside the Int32 range, so that the sum
// or difference of two such values (an origin plus an offset) stays in it.
inline constexpr int32_t kRoundI32Limit = 1'000'000'000;
int32_t RoundI32(double x);
// The whole part (toward zero) within the same limits.
int32_t TruncI32(double x);

// Integer division truncating toward zero (what C++ does; named for
// readability where the rule matters).
constexpr int32_t DivTrunc(int32_t a, int32_t b) { return a / b; }

// Fixed-point text with `decimals` decimals and at most `precision`
// significant digits (larger numbers come out in exponent form). The
// decimal digits are rounded half away from zero. A value that rounds to
// zero has no minus sign.
std::string FormatFloatFixed(double value, int decimals, int precision = 10);

// General text of a value with at most `precision` significant digits and no
// trailing zeros (the platform's shortest general format).
std::string FormatFloatGeneral(double value, int precision = 15);

// Text of a typed number. Accepted: blanks before (and, for reals, after),
// an optional sign, decimal digits. Reals may have a "." and a fraction (".5" and "5."
// too) and an exponent ("1e3", "2.5E-2"). Not accepted: thousands
// separators, "," as decimal point, full-width digits, hexadecimal, "inf" or
// "nan", integers outside the Int32 range and reals outside the Double
// range. Returns false for a text that is not such a number.
bool TryTextToInt(std::string_view text, int32_t& value);
bool TryTextToReal(std::string_view text, double& value);

// The one message for a typed text that is not a real number:
// "'" text "' は有効な浮動小数点値ではありません。"
std::string NotRealMessage(const std::string& text);

}  // namespace vorb
