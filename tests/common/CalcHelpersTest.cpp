#include <gtest/gtest.h>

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
