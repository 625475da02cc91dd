// The openings found on a room's walls: how far a placed opening reaches,
// where its span lies along the wall, its centre height and outline, the
// lines that take none, and the refusal of unreadable wall thicknesses.
#include <gtest/gtest.h>

#include "LocationTestHelpers.h"
#include "takeoff/location/CfRoomOpenings.h"

namespace vorb::test {
namespace {

struct OpeningRoom {
  TComplexFormulaData d;
  CfEditor e;
  CfGeoWork w;
  ScriptedUserIO io;
  // A 4 × 3 room of walls named name, 2.4 m high.
  explicit OpeningRoom(const std::string& name = "RC壁", float height = 2.4f) {
    e.Room.lines[CfRoomRecords::kLines] = Rectangle(4, 3, name, height);
    AddOpeningType(d, "AW-1", "1.0", "1.2");
  }
  std::vector<CfFixtureRec>& Fixtures() { return e.Room.fixtures; }
};

TEST(CfRoomOpenings, ReachIsTheLargerOfTheSharedDistanceAndTheWallThickness) {
  struct Case {
    const char* wall;
    const char* reachText;
    float offset;
    bool found;
  } cases[] = {
      {"RC壁/150/", "300", 0.29f, true},  {"RC壁/150/", "300", 0.31f, false},
      {"RC壁/400/", "300", 0.35f, true},  {"RC壁/400/", "300", 0.41f, false},
      {"RC壁", "300", 0.29f, true},       {"RC壁/150/", "100", 0.12f, true},
      {"RC壁/150/", "100", 0.16f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.wall) + " " + c.reachText + " " + std::to_string(c.offset));
    OpeningRoom r(c.wall);
    r.e.OpeningReachText = c.reachText;
    PlaceOpening(r.e, 0, 1, c.offset, 2, c.offset);
    EXPECT_TRUE(CollectRoomWallOpenings(r.d, r.e, r.w));
    ASSERT_EQ(r.Fixtures().size(), c.found ? 1u : 0u);
    if (!c.found) continue;
    EXPECT_EQ(r.Fixtures()[0].I32(44), 0);
    const auto& o = r.e.Room.openings[0];
    EXPECT_EQ(o.Owner(), "1000.000\\0.000_2000.000\\0.000:AW-1[1.0*1.2");
    EXPECT_FLOAT_EQ(o.F32(276), 1.5f);
    EXPECT_FLOAT_EQ(o.F32(8), 0.0f);
    EXPECT_EQ(r.e.OpeningLabelText, ":AW-1[1.0*1.2");
  }
}

TEST(CfRoomOpenings, SpanIsCutAtTheWallEnds) {
  struct Case {
    float x1, x2;  // the opening along y = 0.1, near the wall (0,0)–(4,0)
    float dA, dB;
  } cases[] = {
      {1, 2, 1, 2},     // wholly on the wall
      {3, 1, 1, 3},     // drawn the other way: the span still runs from the wall's start
      {2, 1, 2, 1},     // its middle at the wall's middle: kept as drawn
      {3, 5, 3, 4},     // past the wall's end
      {-1, 1, 0, 1},    // before the wall's start
      {-1, 5, 0, 4},    // longer than the wall at both ends: the whole line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + " " + std::to_string(c.x2));
    OpeningRoom r;
    PlaceOpening(r.e, 0, c.x1, 0.1f, c.x2, 0.1f);
    CollectRoomWallOpenings(r.d, r.e, r.w);
    ASSERT_EQ(r.Fixtures().size(), 1u);
    const auto& segs = r.e.Room.segs;
    ASSERT_EQ(segs.size(), 4u);
    // Bottom, right, top and left of the outline in the wall's elevation.
    EXPECT_FLOAT_EQ(segs[0].X1(), c.dA);
    EXPECT_FLOAT_EQ(segs[0].X2(), c.dB);
    EXPECT_FLOAT_EQ(segs[1].X1(), c.dB);
    EXPECT_FLOAT_EQ(segs[2].X2(), c.dA);
    EXPECT_FLOAT_EQ(segs[3].X1(), c.dA);
    EXPECT_FLOAT_EQ(r.e.Room.openings[0].F32(276), (c.dA + c.dB) / 2);
    EXPECT_EQ(r.e.Room.openings[0].I32(0), 0);
    EXPECT_EQ(r.e.Room.openings[0].I32(4), 4);
  }
}

TEST(CfRoomOpenings, CentreHeightFollowsThePlacement) {
  struct Case {
    int32_t placement;
    float sillMm;
    const char* height;
    float wall;
    float centre;
    int32_t storedPlacement;
    float top;  // the outline's top, no higher than the wall
  } cases[] = {
      {1, 900, "1.2", 2.4f, 1.5f, 1, 2.1f},  // sill 900 + half of 1.2
      {1, 0, "1.2", 2.4f, 1.2f, 1, 1.8f},    // no sill: half the wall
      {2, 0, "0.6", 2.4f, 2.1f, 2, 2.4f},    // against the top
      {0, 0, "2.0", 2.4f, 1.0f, 0, 2.0f},    // at floor level
      {0, 0, "2.0", 1.8f, 1.0f, 0, 1.8f},    // taller than the wall: cut at its top
      {7, 0, "2.0", 2.4f, 1.0f, 0, 2.0f},    // an unknown placement counts as floor level
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.placement) + " " + c.height);
    OpeningRoom r("RC壁", c.wall);
    AddOpeningType(r.d, "SD-1", "0.8", c.height);
    PlaceOpening(r.e, 1, 1, 0, 2, 0, c.placement, c.sillMm);
    CollectRoomWallOpenings(r.d, r.e, r.w);
    ASSERT_EQ(r.Fixtures().size(), 1u);
    const auto& f = r.Fixtures()[0];
    EXPECT_NEAR(f.F32(32), c.centre, 1e-5);
    EXPECT_EQ(f.I32(24), c.storedPlacement);
    EXPECT_EQ(r.e.Room.openings[0].I32(268), c.storedPlacement);
    EXPECT_EQ(f.I32(4), 1);
    EXPECT_EQ(f.Str(8, 12), "SD-1");
    EXPECT_EQ(f.I32(68), 1);
    const auto& segs = r.e.Room.segs;
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_NEAR(segs[2].Y1(), c.top, 1e-5);
    EXPECT_EQ(segs[2].Kind(), 0);
    EXPECT_EQ(segs[2].Flag(), 1);
  }
}

TEST(CfRoomOpenings, ColumnsDummiesAndDropWallsTakeNone) {
  const struct Case {
    const char* name;
    bool takes;
  } cases[] = {{"*RC柱", false}, {"Dmy_f", false}, {"LT0=Dmy", false}, {"垂壁B部", false}, {"RC壁", true},
               {"LGS", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningRoom r(c.name);
    PlaceOpening(r.e, 0, 1, 0, 2, 0);
    CollectRoomWallOpenings(r.d, r.e, r.w);
    EXPECT_EQ(r.Fixtures().size(), c.takes ? 1u : 0u);
    EXPECT_EQ(r.e.Room.openings.size(), r.Fixtures().size());
  }
}

TEST(CfRoomOpenings, AnOpeningOverTheJointOfTwoLinesBelongsToBoth) {
  OpeningRoom r;
  // The bottom wall in two lines meeting at x = 2.
  auto& lines = r.e.Room.lines[CfRoomRecords::kLines];
  lines[0] = Line(0, 0, 2, 0, "RC壁", 2.4f);
  lines.insert(lines.begin() + 1, Line(2, 0, 4, 0, "RC壁", 2.4f));
  PlaceOpening(r.e, 0, 1.5f, 0.1f, 2.5f, 0.1f);
  CollectRoomWallOpenings(r.d, r.e, r.w);
  ASSERT_EQ(r.Fixtures().size(), 2u);
  EXPECT_EQ(r.Fixtures()[0].I32(44), 0);
  EXPECT_EQ(r.Fixtures()[1].I32(44), 1);
  EXPECT_EQ(r.e.Room.openings[0].Owner(), "1500.000\\0.000_2000.000\\0.000:AW-1[1.0*1.2");
  EXPECT_EQ(r.e.Room.openings[1].Owner(), "2000.000\\0.000_2500.000\\0.000:AW-1[1.0*1.2");
  EXPECT_FLOAT_EQ(r.e.Room.openings[1].F32(276), 0.25f);
  EXPECT_EQ(r.e.Room.segs.size(), 8u);
  EXPECT_EQ(r.e.Room.openings[1].I32(0), 4);
  EXPECT_EQ(r.e.Room.openings[1].I32(4), 8);
}

TEST(CfRoomOpenings, UnreadableInputChangesNothing) {
  struct Case {
    const char* wall;
    const char* height;
    const char* message;
  } cases[] = {
      {"RC壁/15a/", "1.2", "'15a' は有効な整数値ではありません。"},
      {"RC壁/150.5/", "1.2", "'150.5' は有効な整数値ではありません。"},
      {"RC壁/150/", "1,2", "'1,2' は有効な浮動小数点値ではありません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wall);
    OpeningRoom r(c.wall);
    AddOpeningType(r.d, "SD-1", "0.8", "1.2");
    r.d.CfOpeningTypes[1].SetStr(146, 6, c.height);
    PlaceOpening(r.e, 1, 1, 0, 2, 0);
    r.e.Room.fixtures.resize(2);
    r.e.Room.openings.resize(2);
    r.e.Room.segs.resize(8);
    EXPECT_FALSE(CollectRoomWallOpenings(r.d, r.e, r.w));
    EXPECT_EQ(r.io.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(r.Fixtures().size(), 2u);
    EXPECT_EQ(r.e.Room.openings.size(), 2u);
    EXPECT_EQ(r.e.Room.segs.size(), 8u);
  }
  // A wall name without two "/" has no thickness to read.
  OpeningRoom plain("RC壁/150");
  PlaceOpening(plain.e, 0, 1, 0, 2, 0);
  EXPECT_TRUE(CollectRoomWallOpenings(plain.d, plain.e, plain.w));
  EXPECT_TRUE(plain.io.Texts().empty());
}

TEST(CfRoomOpenings, NoPlacedOpeningsEmptiesTheLists) {
  OpeningRoom r;
  r.e.Room.fixtures.resize(3);
  r.e.Room.openings.resize(3);
  r.e.Room.segs.resize(12);
  EXPECT_TRUE(CollectRoomWallOpenings(r.d, r.e, r.w));
  EXPECT_TRUE(r.Fixtures().empty());
  EXPECT_TRUE(r.e.Room.openings.empty());
  EXPECT_TRUE(r.e.Room.segs.empty());
}

}  // namespace
}  // namespace vorb::test
