// The measures of an opening of the edited room read from its size label
// and outline: its width at the floor, its chords at a level and its area
// split above and below a level, its sill taken from the opening placed on
// the core line.
#include <gtest/gtest.h>

#include "QuantityTestHelpers.h"
#include "takeoff/quantities/CfOpeningSize.h"

namespace vorb::test {
namespace {

// An opening w × h on the sill (m), placed on core line opening 0 whose
// sill is sillMm.
struct SizedOpening {
  TComplexFormulaData d;
  CfEditor e;
  SizedOpening(float w, float h, float sill) {
    CfOpeningIndexRec placed;
    placed.SetF32(276, sill * 1000);
    d.CfCoreLineOpeningIndex.push_back(placed);
    AddOpening(e, 0, "AW-1", w, h, sill, "0\\0_0\\0", 0);
  }
  std::pair<float, float> At(int mode, float level, float wall) {
    return ParseBracketSize(d, e, e.Room.openings[0], mode, level, wall);
  }
};

TEST(CfOpeningSize, AreaSplitsAtTheLevel) {
  struct Case {
    float sill, level, wall;
    float above, below;
  } cases[] = {
      {0.9f, 1.5f, 2.4f, 1.08f, 1.08f},  // 1.8 × 0.6 each side of the level
      {0.9f, 2.5f, 2.4f, 0, 2.16f},      // the level over the top: all below
      {0.9f, 0.5f, 2.4f, 2.16f, 0},      // the level under the sill: all above
      {0.9f, 1.5f, 1.8f, 0.54f, 1.08f},  // held within the wall height: 0.9 high
  };
  for (const Case& c : cases) {
    SizedOpening o(1.8f, 1.2f, c.sill);
    const auto [above, below] = o.At(6, c.level, c.wall);
    EXPECT_NEAR(above, c.above, 1e-5) << c.level << " " << c.wall;
    EXPECT_NEAR(below, c.below, 1e-5) << c.level << " " << c.wall;
  }
  // Level 0: the outline's area; other modes give nothing.
  SizedOpening o(1.8f, 1.2f, 0.9f);
  EXPECT_NEAR(o.At(6, 0, 2.4f).first, 2.16f, 1e-5);
  EXPECT_EQ(o.At(6, 0, 2.4f).second, 0.0f);
  EXPECT_EQ(o.At(3, 1.5f, 2.4f), (std::pair<float, float>{0, 0}));
}

TEST(CfOpeningSize, WidthAtTheFloorAndChordsAtALevel) {
  SizedOpening floor(1.8f, 2.0f, 0);
  EXPECT_NEAR(floor.At(0, 0, 2.4f).first, 1.8f, 1e-6);
  SizedOpening sill(1.8f, 1.2f, 0.9f);
  EXPECT_EQ(sill.At(0, 0, 2.4f).first, 0.0f);
  const auto [chords, longOnes] = sill.At(5, 1.5f, 2.4f);
  EXPECT_NEAR(chords, 1.8f, 1e-6);
  EXPECT_NEAR(longOnes, 1.8f, 1e-6);
  SizedOpening narrow(0.6f, 1.2f, 0.9f);
  EXPECT_NEAR(narrow.At(5, 1.5f, 2.4f).first, 0.6f, 1e-6);
  EXPECT_EQ(narrow.At(5, 1.5f, 2.4f).second, 0.0f);
  EXPECT_EQ(narrow.At(5, 0, 2.4f), (std::pair<float, float>{0, 0}));
}

}  // namespace
}  // namespace vorb::test
