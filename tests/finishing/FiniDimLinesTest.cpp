// The dimension lines a room gets at its first calculation: four overall
// dimensions, eight extension lines and one dimension per wall run, kept
// through later calculations at another plan scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "finishing/FiniCalcDriver.h"
#include "finishing/FiniDimLines.h"
#include "finishing/FiniFixture.h"

namespace vorb::test {
namespace {

std::vector<CpxRoomDimLine> DimLines(const PlanFloor& f) { return ReadRoomList<CpxRoomDimLine>(f, kFiniRoomDimLines); }

TEST(FiniDimLines, ARectangleOfFourWalls) {
  FiniFloor r;
  r.FourWalls();
  ASSERT_EQ(r.MakeRoom(2.5f, 2.0f), 0);
  // 0.1 pixel per millimetre: 60 pixels are 0.6 m, 8 are 0.08, 48 are 0.48.
  const auto lines = BuildRoomDimensionLines(r.F(), 0, 0.1);
  struct Kind {
    const char* what;
    int32_t mark;
    size_t count;
  };
  for (const Kind& k : {Kind{"overall", 0, 4}, Kind{"extension", -1, 8}, Kind{"wall", 1, 4}})
    EXPECT_EQ(static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                                [&k](const CpxRoomDimLine& d) { return d.Mark == k.mark; })),
              k.count)
        << k.what;
  // One wall dimension on each side, as long as its wall, 0.48 m off it;
  // the room's outline runs clockwise and each dimension starts at the foot
  // of its run's end.
  struct Side {
    int32_t side;
    float length, x1, y1, x2, y2;
  };
  const Side sides[] = {{0, 5, 0, -0.48f, 5, -0.48f},
                        {1, 4, 5.48f, 0, 5.48f, 4},
                        {2, 5, 5, 4.48f, 0, 4.48f},
                        {3, 4, -0.48f, 4, -0.48f, 0}};
  for (const Side& s : sides) {
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&s](const CpxRoomDimLine& d) { return d.Mark == 1 && d.Side == s.side; });
    ASSERT_NE(it, lines.end()) << s.side;
    EXPECT_EQ(it->Kind, 5) << s.side;
    EXPECT_NEAR(it->Length, s.length, 0.001f) << s.side;
    EXPECT_NEAR(it->X1, s.x1, 0.001f) << s.side;
    EXPECT_NEAR(it->Y1, s.y1, 0.001f) << s.side;
    EXPECT_NEAR(it->X2, s.x2, 0.001f) << s.side;
    EXPECT_NEAR(it->Y2, s.y2, 0.001f) << s.side;
  }
  // The overall dimensions measure the box round the walls.
  for (const CpxRoomDimLine& d : lines) {
    if (d.Mark == 0) {
      EXPECT_NEAR(d.Length, d.Side % 2 == 0 ? 5.0f : 4.0f, 0.001f) << d.Side;
    }
  }
}

TEST(FiniDimLines, TheFirstCalculationMakesThemAndLaterOnesKeepThem) {
  FiniFloor r;
  r.FourWalls();
  ASSERT_EQ(r.MakeRoom(2.5f, 2.0f), 0);
  r.m.View.PlanScale = 0.1;
  FiniContext c = r.C();
  CalcFiniQuantities(c, r.engine.Work(), {});
  const auto first = DimLines(r.F());
  ASSERT_EQ(first.size(), 16u);
  const CpxRoom room = r.Rooms()[0];
  EXPECT_EQ(room.DimLines.First, 0);
  EXPECT_EQ(room.DimLines.End, 16);
  // A zoom, then a second calculation.
  r.m.View.PlanScale = 0.4;
  CalcFiniQuantities(c, r.engine.Work(), {});
  const auto second = DimLines(r.F());
  ASSERT_EQ(second.size(), first.size());
  for (size_t k = 0; k < first.size(); ++k) EXPECT_EQ(second[k].Raw, first[k].Raw) << k;
  EXPECT_EQ(r.Rooms()[0].DimLines.End, 16);
}

TEST(FiniDimLines, ARoomWithoutWallsOrScaleGetsNone) {
  FiniFloor r;
  r.FourWalls();
  ASSERT_EQ(r.MakeRoom(2.5f, 2.0f), 0);
  EXPECT_TRUE(BuildRoomDimensionLines(r.F(), 0, 0).empty());
  EXPECT_TRUE(BuildRoomDimensionLines(r.F(), 7, 0.1).empty());
}

}  // namespace
}  // namespace vorb::test
