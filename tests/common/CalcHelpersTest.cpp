#include <gtest/gtest.h>

#include <cstdint>

#include "common/CalcHelpers.h"

namespace vorb {
namespace {

TEST(CalcHelpers, BarCountByPitch) {
  struct Case {
    float length;
    int32_t pitch;
    int32_t bars;
  } cases[] = {
      {3.0f, 200, 16},   // exact division: 15 spaces, 16 bars
      {3.05f, 200, 17},  // 3050 mm: a remainder adds one bar
      {3.0f, 0, 0},      // no pitch, no bars
      {1.9f, 100, 20},
      {0.0f, 200, 1},
      {0.0004f, 1, 1},   // 0.4 mm rounds to 0 mm
      {0.0625f, 2, 32},  // 62.5 mm rounds to 62 (halves to even): 31 spaces
  };
  for (const auto& c : cases)
    EXPECT_EQ(BarCountByPitch(c.length, c.pitch), c.bars) << c.length << " @" << c.pitch;
}

TEST(CalcHelpers, CountProductTextSaturatesInsteadOfWrapping) {
  const struct {
    std::initializer_list<int64_t> factors;
    const char* text;
  } cases[] = {
      {{3, 4, 2}, "24"},
      {{2, 1 << 30}, "2147483648"},
      {{INT32_MAX, INT32_MAX, 4}, "9223372036854775807"},
      {{INT32_MAX, -INT32_MAX, 4}, "-9223372036854775808"},
      {{INT32_MAX, INT32_MAX, INT32_MAX, 0}, "0"},
      {{INT32_MAX, INT32_MAX, 4, -1}, "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(CountProductText(c.factors), c.text);
}

TEST(CalcHelpers, ReplaceVarLetter) {
  struct Case {
    std::string text, letter, value, out;
  } cases[] = {
      {"S/4", "S", "3.00", "3.00/4"},
      {"S*2+L", "L", "5.40", "S*2+5.40"},
      {"SS+s", "S", "2", "22+s"},          // case-sensitive, every occurrence
      {"SLAB", "L", "5", "S5AB"},          // inside a longer word too
      {"L*2", "", "1", "L*2"},             // no letter, nothing to replace
      {"S", "S", "S1", "S" + std::string(100, '1')},  // stops after 100 replacements
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceVarLetter(c.text, c.letter, c.value), c.out) << c.text;
}

}  // namespace
}  // namespace vorb
