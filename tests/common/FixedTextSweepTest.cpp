// Fixed texts over many values: FormatFloatFixed against the value's
// eighteen significant digits rounded half away from zero at the last
// decimal (or at the tenth significant digit, when the decimals would pass
// it), many of them on or a hair off a half.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "common/Numerics.h"

namespace vorb {
namespace {

// The value's eighteen significant digits ("%.17e", as printf gives them)
// laid out in fixed form, rounded half away at the decimal place the text
// keeps.
std::string Reference(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(v));
  const std::string s = buf;
  const size_t e = s.find('e');
  const int exp10 = std::stoi(s.substr(e + 1));
  const std::string mantissa = s.substr(0, 1) + s.substr(2, e - 2);
  std::string digits;
  size_t intDigits = 1;
  if (exp10 >= 0) {
    digits = mantissa;
    intDigits = static_cast<size_t>(exp10) + 1;
  } else {
    digits = std::string(static_cast<size_t>(-exp10), '0') + mantissa;
  }
  if (digits.size() < intDigits + 8) digits.append(intDigits + 8 - digits.size(), '0');
  // Significant digits start at the first non-zero one.
  const size_t first = digits.find_first_not_of('0');
  const int whole = first == std::string::npos || first >= intDigits ? 0 : static_cast<int>(intDigits - first);
  const int kept = std::min(decimals, 10 - whole);  // decimals kept before padding
  size_t cut = intDigits + static_cast<size_t>(kept);
  const bool up = digits[cut] >= '5';
  digits.resize(cut);
  if (up) {
    int i = static_cast<int>(cut) - 1;
    while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++digits[static_cast<size_t>(i)];
    } else {
      digits.insert(digits.begin(), '1');
      ++intDigits;
    }
  }
  digits.append(static_cast<size_t>(decimals - kept), '0');
  std::string text = digits.substr(0, intDigits);
  text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
  if (decimals > 0) text += "." + digits.substr(intDigits);
  if (std::signbit(v) && text.find_first_of("123456789") != std::string::npos) text.insert(text.begin(), '-');
  return text;
}

TEST(Numerics, FixedTextOfManyValuesMatchesTheExactRounding) {
  std::mt19937_64 rng(37);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-6, 9);
  std::uniform_int_distribution<int> places(0, 7);
  int failures = 0;
  for (int i = 0; i < 60000 && failures < 10; ++i) {
    const int d = places(rng);
    double v = mantissa(rng) * std::pow(10.0, exponent(rng));
    // A share of values a hair off a printed decimal or its half, as sums
    // of texts read back are.
    if (i % 3 == 1) v = std::nearbyint(v * std::pow(10.0, d)) / std::pow(10.0, d);
    if (i % 3 == 2) v = (std::floor(v * std::pow(10.0, d)) + 0.5) / std::pow(10.0, d);
    if (i % 2 == 1) v = -v;
    if (std::fabs(v) >= 1e9) continue;  // exponent forms are tested by the table
    const std::string want = Reference(v, d);
    const std::string got = FormatFloatFixed(v, d);
    if (got != want) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << v << " with " << d << " decimals: " << got << " instead of " << want;
    }
  }
}

}  // namespace
}  // namespace vorb
