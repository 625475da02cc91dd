/*
 * Checks that offsetting a closed outline by a distance moves every edge outward, whatever the
 * sign of the distance or the winding of the corners. Ring turns a list of corners into a closed
 * ring of segments, and ExpectRing checks the result against the expected corners. ScriptedUserIO
 * captures what would be shown to the user, so each test can require no message or exactly the
 * messages it expects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/OutlineOffset.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using Pts = std::vector<std::pair<float, float>>;

// The last segment wraps back to the first corner through the modulo, so four corners give four
// segments, the fourth running from pts[3] to pts[0].
std::vector<OutlineSegRec> Ring(const Pts& pts) {
  std::vector<OutlineSegRec> segs;
  for (size_t k = 0; k < pts.size(); ++k) {
    OutlineSegRec s;
    s.X1 = pts[k].first;
    s.Y1 = pts[k].second;
    s.X2 = pts[(k + 1) % pts.size()].first;
    s.Y2 = pts[(k + 1) % pts.size()].second;
    segs.push_back(s);
  }
  return segs;
}

// Only start points are compared with the expected corners, within tol; each end must equal the
// next segment's start exactly, so the ring stays closed.
void ExpectRing(const std::vector<OutlineSegRec>& segs, const Pts& pts, float tol = 1e-4f) {
  ASSERT_EQ(segs.size(), pts.size());
  for (size_t k = 0; k < pts.size(); ++k) {
    EXPECT_NEAR(segs[k].X1, pts[k].first, tol) << k;
    EXPECT_NEAR(segs[k].Y1, pts[k].second, tol) << k;
    EXPECT_FLOAT_EQ(segs[k].X2, segs[(k + 1) % pts.size()].X1) << k;
    EXPECT_FLOAT_EQ(segs[k].Y2, segs[(k + 1) % pts.size()].Y1) << k;
  }
}

TEST(OutlineOffset, OutlinesGrowWhateverTheSign) {
  test::ScriptedUserIO io;
  struct Case {
    Pts outline;
    float d;
    Pts grown;
  } cases[] = {
      {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 0.1f, {{-0.1f, -0.1f}, {2.1f, -0.1f}, {2.1f, 1.1f}, {-0.1f, 1.1f}}},
      {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, -0.1f, {{-0.1f, -0.1f}, {2.1f, -0.1f}, {2.1f, 1.1f}, {-0.1f, 1.1f}}},
      // Clockwise, starting elsewhere: the order is kept.
      {{{2, 1}, {2, 0}, {0, 0}, {0, 1}}, 0.1f, {{2.1f, 1.1f}, {2.1f, -0.1f}, {-0.1f, -0.1f}, {-0.1f, 1.1f}}},
      // An H: the edges between the flanges move outward too.
      {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 2}, {1, 2}, {1, 3}, {0, 3}},
       0.1f,
       {{-0.1f, -0.1f}, {1.1f, -0.1f}, {1.1f, 0.9f}, {1.9f, 0.9f}, {1.9f, -0.1f}, {3.1f, -0.1f}, {3.1f, 3.1f},
        {1.9f, 3.1f}, {1.9f, 2.1f}, {1.1f, 2.1f}, {1.1f, 3.1f}, {-0.1f, 3.1f}}},
  };
  // The moved list must get one line per edge, and every segment's RefState must be 1 afterward.
  for (const Case& c : cases) {
    auto segs = Ring(c.outline);
    std::vector<GeoSeg> moved;
    OffsetClosedOutline(segs, c.d, &moved);
    ExpectRing(segs, c.grown);
    EXPECT_EQ(moved.size(), c.outline.size());
    for (const OutlineSegRec& s : segs) EXPECT_EQ(s.RefState, 1);
  }
  EXPECT_TRUE(io.shown.empty());
}

TEST(OutlineOffset, NearlyUprightMovedLinesAreMadeUpright) {
  test::ScriptedUserIO io;
  // The right edge leans 0.0005 over a height of 1; once moved it must be exactly upright, and
  // both of its corners must share an x near 2.1.
  auto segs = Ring({{0, 0}, {2, 0}, {2.0005f, 1}, {0, 1}});
  std::vector<GeoSeg> moved;
  OffsetClosedOutline(segs, 0.1f, &moved);
  EXPECT_FLOAT_EQ(moved[1].x1, moved[1].x2);
  EXPECT_FLOAT_EQ(segs[1].X1, segs[2].X1);
  EXPECT_NEAR(segs[1].X1, 2.1f, 1e-3);
}

TEST(OutlineOffset, LinesMeetingNowhereKeepTheirCorners) {
  test::ScriptedUserIO io;
  // The two segments lie on one line in opposite directions, so no corner can be found; each
  // corner keeps its place and one message is shown per corner. A null moved list is accepted.
  auto segs = Ring({{0, 0}, {2, 0}});  // no inside at all
  std::vector<GeoPoint> crossings;
  OffsetClosedOutline(segs, 0.1f, nullptr, &crossings);
  EXPECT_TRUE(crossings.empty());
  ExpectRing(segs, {{0, 0}, {2, 0}});
  EXPECT_EQ(io.Texts(), (std::vector<std::string>(2, kOffsetImpossibleMessage)));
}

}  // namespace
}  // namespace vorb
