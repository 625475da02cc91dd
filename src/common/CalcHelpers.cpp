/*
 * Small numeric and text helpers for the calc passes: a bar count from a pitch, a joint count and
 * weld choice from a bar's length and diameter, a product of counts as text clamped on overflow,
 * and repeated substring replacement. Each is a free function with no shared state.
 */
#include "common/CalcHelpers.h"

#include <cmath>

#include "common/Numerics.h"

namespace vorb {

int32_t BarCountByPitch(float lengthM, int32_t pitchMm) {
  if (pitchMm == 0) return 0;
  // The length is widened before scaling, as the extended arithmetic of
  // the estimating rules does: 3.05 m is 3050 mm, not 3049.
  const int64_t mm = Round(static_cast<double>(lengthM) * 1000.0);
  // Example: 3050 mm at a 200 mm pitch gives 15 + 1 = 16 bars, and the 50 mm remainder adds one
  // more, for 17.
  int64_t n = mm / pitchMm + 1;
  if (mm % pitchMm > 0) ++n;
  return static_cast<int32_t>(n);
}

JointCount AutoJointCount(int32_t diameterMm, int32_t weldFromMm, float lengthM) {
  // Example: a 20 m bar of 16 mm takes one joint per 7 m, so truncation gives 2 joints.
  const float per = diameterMm > 13 ? 7.0f : 6.0f;
  JointCount j;
  j.Count = TruncI32(lengthM / per);
  j.Weld = weldFromMm > 0 && diameterMm >= weldFromMm;
  return j;
}

std::string CountProductText(std::initializer_list<int64_t> factors) {
  bool negative = false;
  // A zero factor returns "0" at once. The sign is found first, so an overflow returns the extreme
  // value of the right sign.
  for (int64_t f : factors) {
    if (f == 0) return "0";
    negative = negative != (f < 0);
  }
  int64_t p = 1;
  for (int64_t f : factors)
    if (__builtin_mul_overflow(p, f, &p)) return std::to_string(negative ? INT64_MIN : INT64_MAX);
  return std::to_string(p);
}

std::string ReplaceVarLetter(std::string text, const std::string& letter, const std::string& value) {
  if (letter.empty()) return text;
  // At most 100 occurrences are replaced. This also ends the loop when the value itself contains
  // the letter.
  for (int i = 0; i < 100; ++i) {
    const size_t at = text.find(letter);
    if (at == std::string::npos) break;
    text.replace(at, letter.size(), value);
  }
  return text;
}

}  // namespace vorb
