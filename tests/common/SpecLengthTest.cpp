#include <gtest/gtest.h>

#include "common/SpecLength.h"

namespace vorb {
namespace {

TEST(SpecLength, MetresAndDiameters) {
  struct Case {
    const char* text;
    int32_t dia;
    float metres;
  } cases[] = {
      {"40d", 13, 0.52f},   // 40 diameters of a D13
      {"35D", 10, 0.35f},
      {"0.15m", 13, 0.15f},
      {"1.5M", 0, 1.5f},
      {"", 13, 0.0f},       // an empty field means 0
      {"m", 13, 0.0f},      // nothing before the letter reads 0
      {"d", 13, 0.0f},
      {"2.5", 13, 0.0f},    // no unit: 0
      {"3md", 13, 0.0f},    // "m" wins and only the first is removed: "3d" is no number
  };
  for (const auto& c : cases) {
    if (std::string(c.text) == "3md") {
      EXPECT_THROW(LengthFromSpec(c.text, c.dia), SpecLengthError);
      EXPECT_FALSE(TryLengthFromSpec(c.text, c.dia));
      continue;
    }
    EXPECT_FLOAT_EQ(LengthFromSpec(c.text, c.dia), c.metres) << c.text;
  }
}

TEST(SpecLength, UnreadableRestsRaise) {
  // The texts that once stopped the calculation: a doubled unit, two points.
  for (const char* t : {"40mm", "1.2.3m", "4x0d", "dd", ".m"}) {
    EXPECT_THROW(LengthFromSpec(t, 13), SpecLengthError) << t;
    EXPECT_FALSE(TryLengthFromSpec(t, 13).has_value()) << t;
  }
}

TEST(SpecLength, DiametersOfKindNames) {
  struct Case {
    const char* name;
    int32_t dia, weldFrom;
  } cases[] = {{"D13", 13, 13}, {"D10", 10, 10}, {" D22 ", 22, 22}, {"", 0, 100}, {"SD", 0, 100}, {"φ9", 9, 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(RebarDiameterOfName(c.name), c.dia) << c.name;
    EXPECT_EQ(WeldFromDiameterOfName(c.name), c.weldFrom) << c.name;
  }
}

}  // namespace
}  // namespace vorb
