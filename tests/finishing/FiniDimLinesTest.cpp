// The dimension lines a room gets at its first calculation: four overall
// dimensions, eight extension lines and one dimension per wall run, kept
// through later calculations at another plan scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// A room's outline as its faces are measured: a line that goes on along
// the previous line's member from where one of the room's beam pieces
// starts is left out (its start is no corner), the ring wrapping round;
// the kept lines' marks are cleared.
TEST(FiniDimLines, ThePreparedOutlineLeavesOutFacesSplitAtABeam) {
  // (0, 0) → (3, 0) → (6, 0) → (6, 4) → (0, 4), the bottom face split at x = 3.
  struct Case {
    const char* what;
    std::array<int32_t, 5> backs;  // the member of each line
    float beamX, beamY;            // where the room's beam piece starts
    bool beamOfTheRoom;
    std::vector<float> keptX;      // the kept lines' starts, x
  } cases[] = {
      {"split at a beam", {1, 1, 2, 3, 4}, 3, 0, true, {0, 6, 6, 0}},
      {"the beam 0.02 m along", {1, 1, 2, 3, 4}, 3.02f, 0, true, {0, 3, 6, 6, 0}},
      {"another member goes on there", {1, 9, 2, 3, 4}, 3, 0, true, {0, 3, 6, 6, 0}},
      {"a beam piece of another room", {1, 1, 2, 3, 4}, 3, 0, false, {0, 3, 6, 6, 0}},
      {"the first line after the last", {1, 5, 2, 3, 1}, 0, 0, true, {3, 6, 6, 0}},
  };
  for (const Case& c : cases) {
    PlanFloor f;
    const float pts[5][2] = {{0, 0}, {3, 0}, {6, 0}, {6, 4}, {0, 4}};
    std::vector<CpxRoomLine> lines;
    for (int k = 0; k < 5; ++k) {
      CpxRoomLine l;
      l.X1 = pts[k][0], l.Y1 = pts[k][1], l.Back = c.backs[static_cast<size_t>(k)], l.Kind = 5, l.Flag = -1;
      lines.push_back(l);
    }
    RoomPartRec piece;
    piece.Member = 30;
    piece.X1 = c.beamX, piece.Y1 = c.beamY;
    CpxRoom r;
    r.Lines = {0, 5};
    r.Beams = c.beamOfTheRoom ? RoomRange{0, 1} : RoomRange{1, 1};
    WriteRoomList(f, kFiniRoomLines, lines);
    WriteRoomList(f, kFiniRoomBeams, std::vector<RoomPartRec>{piece});
    WriteRoomList(f, kFiniRooms, std::vector<CpxRoom>{r});
    const std::vector<CpxRoomLine> kept = PrepareRoomFaceData(f, 0);
    std::vector<float> xs;
    for (const CpxRoomLine& l : kept) {
      xs.push_back(l.X1);
      EXPECT_EQ(l.Flag, 0) << c.what;
    }
    EXPECT_EQ(xs, c.keptX) << c.what;
  }
  PlanFloor none;
  EXPECT_TRUE(PrepareRoomFaceData(none, 0).empty());
}

// What a drawing shows: a room not yet calculated its prepared outline's
// dimensions at the drawing's scale; once calculated the stored ones,
// whatever the scale.
TEST(FiniDimLines, DrawingsShowTheStoredLinesOrThePreparedOnes) {
  FiniFloor r;
  r.FourWalls();
  ASSERT_EQ(r.MakeRoom(2.5f, 2.0f), 0);
  const auto built = BuildRoomDimensionLines(r.F(), 0, 0.1);
  auto drawn = RoomDimensionLinesToDraw(r.F(), 0, 0.1);
  auto same = [](const CpxRoomDimLine& a, const CpxRoomDimLine& b) {
    return a.Side == b.Side && a.Mark == b.Mark && a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
  };
  ASSERT_EQ(drawn.size(), built.size());
  for (size_t k = 0; k < built.size(); ++k) EXPECT_TRUE(same(drawn[k], built[k])) << k;
  EXPECT_TRUE(DimLines(r.F()).empty()) << "drawing stores nothing";
  EXPECT_TRUE(RoomDimensionLinesToDraw(r.F(), 7, 0.1).empty());
  r.m.View.PlanScale = 0.1;
  FiniContext c = r.C();
  CalcFiniQuantities(c, r.engine.Work(), {});
  const auto stored = DimLines(r.F());
  drawn = RoomDimensionLinesToDraw(r.F(), 0, 0.4);
  ASSERT_EQ(drawn.size(), stored.size());
  for (size_t k = 0; k < stored.size(); ++k) EXPECT_TRUE(same(drawn[k], stored[k])) << k;
  EXPECT_FALSE(same(drawn[0], BuildRoomDimensionLines(r.F(), 0, 0.4)[0])) << "not those of the drawing's scale";
}

}  // namespace
}  // namespace vorb::test
