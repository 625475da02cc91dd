// A sub underlay takes its main's scale, floor, slab, set and multiplier
// under its own name; an image already registered, an unsafe name or a
// missing main adds nothing.
#include "takeoff/location/CfSubUnderlay.h"

#include <gtest/gtest.h>

#include "../TakeoffFixture.h"

namespace vorb::test {
namespace {

TEST(SubUnderlay, CopiesTheMainsRecordUnderTheImagesName) {
  TComplexFormulaData d;
  d.CfUnderlays = {RegisteredUnderlay("A.jpg", 2), RegisteredUnderlay("B.jpg", 3)};
  d.CfUnderlays[1].SetF32(72, 0.2f);
  d.CfUnderlayMuls = {DefaultUnderlayMul(), DefaultUnderlayMul()};
  d.CfUnderlayMuls[1].SetI32(4, 3);
  ASSERT_EQ(AddSubUnderlay(d, 1, "B-detail.jpg"), 2);
  const CfUnderlayRec& sub = d.CfUnderlays[2];
  EXPECT_EQ(sub.Name(), "B-detail.jpg");
  EXPECT_EQ(sub.SetName(), "B.jpg");
  EXPECT_FLOAT_EQ(sub.F32(64), 0.05f);
  EXPECT_EQ(sub.I32(68), 3);
  EXPECT_FLOAT_EQ(sub.F32(72), 0.2f);
  ASSERT_EQ(d.CfUnderlayMuls.size(), 3u);
  EXPECT_EQ(d.CfUnderlayMuls[2].Multiplier(), 3);

  struct Case {
    int main;
    const char* image;
  };
  for (const Case& c : {Case{0, "a.JPG"}, Case{0, "B-detail.jpg"}, Case{0, "..\\x.jpg"}, Case{0, "../x.jpg"},
                        Case{5, "C.jpg"}, Case{-1, "C.jpg"}}) {
    EXPECT_EQ(AddSubUnderlay(d, c.main, c.image), -1) << c.image;
    EXPECT_EQ(d.CfUnderlays.size(), 3u) << c.image;
    EXPECT_EQ(d.CfUnderlayMuls.size(), 3u) << c.image;
  }
}

TEST(SubUnderlay, AMainWithoutItsMultiplierEntryGivesOne) {
  TComplexFormulaData d;
  d.CfUnderlays = {RegisteredUnderlay("A.jpg", 2)};
  ASSERT_EQ(AddSubUnderlay(d, 0, "C.jpg"), 1);
  ASSERT_EQ(d.CfUnderlayMuls.size(), 2u);
  EXPECT_EQ(d.CfUnderlayMuls[1].Multiplier(), 1);
}

}  // namespace
}  // namespace vorb::test
