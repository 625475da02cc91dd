/*
 * Checks the arc helpers against a room whose outline sits in the point buffer above the chord
 * (0,0)-(2,0). A centre is found from a radius or from a bulge, and the arc goes to the side the
 * outline and the type argument choose. StoreArc then writes the result into a line record, and
 * ArcScreenBoxOfLine turns that record into pixel bounds. Each case rebuilds its own work buffer,
 * so no outline carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include "takeoff/geometry/CfArcLines.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/GeoTestHelpers.h"

namespace vorb {
namespace {

// The room above the chord (0,0)-(2,0) in the point buffer.
CfGeoWork RoomAbove() {
  CfGeoWork w;
  // All four corners lie at y ≥ 0, so a point just below the chord tests outside the room.
  FillPointBuffer(w, {{0, 0}, {2, 0}, {2, 3}, {0, 3}});
  return w;
}

// Worked cases on a chord of half length 1: bulge 1 gives radius (1+1)/2 = 1 on the chord; radius
// 2 puts the centre √3 ≈ 1.732 up, leaving the apex 0.268 below; bulge 0.5 gives (1+0.25)/1 =
// 1.25; bulge 0.05 gives 1.0025/0.1 = 10.025.
TEST(TakeoffArcLines, CentresFromRadiusAndBulge) {
  struct Case {
    bool bulge;
    float value;
    GeoPoint centre, apex;
    float radius;
  } cases[] = {
      {true, 1, {1, 0}, {1, -1}, 1},
      {false, 2, {1, 1.732f}, {1, -0.268f}, 2},
      {true, 0.5f, {1, 0.75f}, {1, -0.5f}, 1.25f},
      {true, 0.05f, {1, 9.975f}, {1, -0.05f}, 10.025f},  // a small bulge keeps its centre across the chord
  };
  for (const auto& c : cases) {
    CfGeoWork w = RoomAbove();
    ArcCentreResult arc;
    // With type 2 every expected apex lies below the chord, on the side away from the room.
    const bool made = c.bulge ? ArcCentreFromBulge(w, 0, 0, 2, 0, c.value, 0.1f, 2, arc)
                              : ArcCentreFromRadius(w, 0, 0, 2, 0, c.value, 0.1f, 2, arc);
    ASSERT_TRUE(made) << c.value;
    // The sampling of the circle crossings holds them to about half a degree.
    const double tol = 0.02 * c.radius;
    EXPECT_NEAR(arc.Centre.x, c.centre.x, tol) << c.value;
    EXPECT_NEAR(arc.Centre.y, c.centre.y, tol) << c.value;
    EXPECT_NEAR(arc.Apex.x, c.apex.x, tol) << c.value;
    // The apex height is held to a fixed 0.005 whatever the radius, while the other checks widen
    // with it, to about 0.2 for the flattest arc.
    EXPECT_NEAR(arc.Apex.y, c.apex.y, 0.005) << c.value;
    EXPECT_NEAR(arc.Radius, c.radius, tol) << c.value;
  }
}

TEST(TakeoffArcLines, TypeOneBendsIntoTheRoomAndAShortRadiusLeavesTheLineStraight) {
  CfGeoWork w = RoomAbove();
  ArcCentreResult arc;
  // A negative bulge with type 1 puts the apex 1 up inside the room and the centre back on the
  // chord.
  ASSERT_TRUE(ArcCentreFromBulge(w, 0, 0, 2, 0, -1, 0.1f, 1, arc));
  EXPECT_NEAR(arc.Apex.y, 1, 0.005);
  EXPECT_NEAR(arc.Centre.y, 0, 0.02);
  // Against an empty outline both side points test outside: type 2 takes the first.
  CfGeoWork none;
  ASSERT_TRUE(ArcCentreFromBulge(none, 0, 0, 2, 0, 1, 0.1f, 2, arc));
  const float apexY = arc.Apex.y;
  ASSERT_TRUE(ArcCentreFromBulge(none, 0, 0, 2, 0, 1, 0.1f, 1, arc));
  EXPECT_NEAR(arc.Apex.y, -apexY, 0.005);
  // A radius of 0.9 is shorter than the half chord of 1, so no circle passes through both ends; a
  // bulge of 0 fails as well.
  EXPECT_FALSE(ArcCentreFromRadius(w, 0, 0, 2, 0, 0.9f, 0.1f, 2, arc)) << "below half the chord";
  EXPECT_FALSE(ArcCentreFromBulge(w, 0, 0, 2, 0, 0, 0.1f, 2, arc));
}

TEST(TakeoffArcLines, StoredArcAndItsScreenBox) {
  CfLineRec l = test::RoomLine(0, 0, 2, 0);
  // The apex is kept in whole millimetres, so -1.0004 m is stored as -1000.
  StoreArc(l, {{1, 0}, {1, -1.0004f}, -1});
  EXPECT_EQ(l.Radius(), 1.0f);
  EXPECT_EQ(l.ApexXmm(), 1000);
  EXPECT_EQ(l.ApexYmm(), -1000);
  EXPECT_EQ(l.ArcSide(), 0);
  ArcScreenBox box;
  EXPECT_FALSE(ArcScreenBoxOfLine(l, {}, box)) << "scale 0 writes nothing";
  // At 0.1 pixels per millimetre from an origin of 50 and 400, the circle of 1000 mm about (1000,
  // 0) spans 50 to 250 across and 300 to 500 down.
  ASSERT_TRUE(ArcScreenBoxOfLine(l, {0.1, 50, 400}, box));
  EXPECT_EQ(box.StartX, 50);
  EXPECT_EQ(box.EndX, 250);
  EXPECT_EQ(box.Left, 50);
  EXPECT_EQ(box.Right, 250);
  EXPECT_EQ(box.Top, 300);
  EXPECT_EQ(box.Bottom, 500);
  // Byte 8 is what ArcSide read as 0; setting it to 1 moves the start to the end's pixel, 250.
  l.b[8] = 1;
  ASSERT_TRUE(ArcScreenBoxOfLine(l, {0.1, 50, 400}, box));
  EXPECT_EQ(box.StartX, 250) << "side 1 runs from the end";
}

}  // namespace
}  // namespace vorb
