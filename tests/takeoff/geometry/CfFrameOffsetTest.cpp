/*
 * Tests the frame-offset steps. OffsetFrameToWallFaces moves each frame edge by its wall width
 * into WorkFaceEdges and carries each edge's index and attributes with it.
 * MergeCollinearFrameEdges reads WorkFaceEdges and writes the merged runs to WorkFrameEdges.
 * CutFrameSelfCrossings and TrimFaceEdgeLoops remove the loop between two crossing face edges and
 * leave WorkFrameEdges the same size as the faces. Frame builds the closed input frame, and Bounds
 * reduces an edge list to a box for comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "takeoff/geometry/CfFrameOffset.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/GeoTestHelpers.h"

namespace vorb {
namespace {

// The closed frame through the points, every edge of the kind and width.
void Frame(CfGeoWork& w, const std::vector<GeoPoint>& pts, int32_t kind, int32_t widthMm) {
  // Clearing both lists makes Frame replace any earlier frame instead of appending to it.
  w.WorkFrameEdges.clear();
  w.WorkOffsetEdgeAttrs.clear();
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    // The modulo closes the outline: the last edge runs back to the first point.
    const auto& b = pts[(i + 1) % pts.size()];
    CfSegRec e = SegOf(a.x, a.y, b.x, b.y);
    e.SetKind(kind);
    // The width in millimetres: -200 puts the face 0.1 inside the frame and 200 puts it 0.1
    // outside, half the width each time.
    e.SetValue(widthMm);
    // Indices start at 100 so the test can tell a carried index from a position.
    e.SetIndex(static_cast<int32_t>(i) + 100);
    w.WorkFrameEdges.push_back(e);
    w.WorkOffsetEdgeAttrs.push_back(NamedEntry(static_cast<int32_t>(i), "edge"));
  }
}

struct Box {
  float x0, y0, x1, y1;
};
Box Bounds(const std::vector<CfSegRec>& edges) {
  // Starting the box inverted at plus and minus 1e9 lets the first point set all four sides.
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const auto& e : edges)
    for (const GeoPoint p : {GeoPoint{e.X1(), e.Y1()}, GeoPoint{e.X2(), e.Y2()}}) {
      b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
      b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
  return b;
}

TEST(TakeoffFrameOffset, RectangleFacesInsideAndOutsideEitherWayRound) {
  const std::vector<GeoPoint> rect{{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  struct Case {
    int32_t width;
    Box faces;
  } cases[] = {{-200, {0.1f, 0.1f, 3.9f, 2.9f}}, {200, {-0.1f, -0.1f, 4.1f, 3.1f}}, {0, {0, 0, 4, 3}}};
  for (const auto& c : cases)
    for (const auto& pts : {rect, test::Reversed(rect)}) {
      CfGeoWork w;
      Frame(w, pts, 1, c.width);
      OffsetFrameToWallFaces(w);
      ASSERT_EQ(w.WorkFaceEdges.size(), 4u) << c.width;
      const Box b = Bounds(w.WorkFaceEdges);
      EXPECT_NEAR(b.x0, c.faces.x0, 1e-4) << c.width;
      EXPECT_NEAR(b.y0, c.faces.y0, 1e-4);
      EXPECT_NEAR(b.x1, c.faces.x1, 1e-4);
      EXPECT_NEAR(b.y1, c.faces.y1, 1e-4);
      for (size_t i = 0; i < 4; ++i) {
        const auto& e = w.WorkFaceEdges[i];
        const auto& next = w.WorkFaceEdges[(i + 1) % 4];
        // Each face edge ends where the next begins, so neighbouring offset lines meet at the
        // corners.
        EXPECT_NEAR(e.X2(), next.X1(), 1e-4) << "corners meet";
        EXPECT_NEAR(e.Y2(), next.Y1(), 1e-4);
        EXPECT_EQ(e.Index(), static_cast<int32_t>(i) + 100) << "the core-line index is carried";
      }
      ASSERT_EQ(w.WorkFrameEdgeAttrs.size(), 4u);
      // Without KeepEdgeAttrs, the attributes are rebuilt from WorkOffsetEdgeAttrs, so entry 2
      // carries the number 2 that Frame gave it.
      EXPECT_EQ(w.WorkFrameEdgeAttrs[2].I32(0), 2);
    }
}

TEST(TakeoffFrameOffset, EdgesWithoutWallStayAndCallersMayKeepTheirAttributes) {
  CfGeoWork w;
  Frame(w, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 1, -200);
  // The edge with no wall stays on y = 0, but its ends move in to x = 0.1 and x = 3.9, where it
  // meets the moved side faces.
  w.WorkFrameEdges[0].SetKind(-1);  // the bottom edge has no wall
  w.WorkFrameEdgeAttrs = {NamedEntry(7, "kept")};
  // With KeepEdgeAttrs set, the caller's single entry survives instead of four copied ones.
  w.KeepEdgeAttrs = true;
  OffsetFrameToWallFaces(w);
  ASSERT_EQ(w.WorkFaceEdges.size(), 4u);
  EXPECT_NEAR(w.WorkFaceEdges[0].Y1(), 0, 1e-5);
  EXPECT_NEAR(w.WorkFaceEdges[0].X1(), 0.1f, 1e-4) << "it meets the moved left face";
  EXPECT_NEAR(w.WorkFaceEdges[0].X2(), 3.9f, 1e-4);
  ASSERT_EQ(w.WorkFrameEdgeAttrs.size(), 1u);
  EXPECT_EQ(w.WorkFrameEdgeAttrs[0].Text(), "kept");
}

TEST(TakeoffFrameOffset, CollinearEdgesJoinAtTheirCommonPoint) {
  {
    CfGeoWork w;
    // The bottom side is split at (2,0), so its two offset lines are parallel and cannot be
    // intersected; they meet at x = 2 instead.
    Frame(w, {{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}}, 1, -200);
    OffsetFrameToWallFaces(w);
    ASSERT_EQ(w.WorkFaceEdges.size(), 5u);
    EXPECT_NEAR(w.WorkFaceEdges[0].X2(), 2, 1e-4) << "joined at the perpendicular through the frame point";
    EXPECT_NEAR(w.WorkFaceEdges[1].X1(), 2, 1e-4);
  }
}

TEST(TakeoffFrameOffset, MergingRunsOfNearlyEqualBearings) {
  CfGeoWork w;
  // Bearings 0, 1, 2, 90, 180, 270, 359.
  const std::vector<GeoSeg> edges{{0, 0, 1, 0},        {1, 0, 2, 0.0175f}, {2, 0.0175f, 3, 0.0524f},
                                  {3, 0.0524f, 3, 3},  {3, 3, -1, 3},      {-1, 3, -1, 0.0175f},
                                  {-1, 0.0175f, 0, 0}};
  for (const auto& e : edges) w.WorkFaceEdges.push_back(SegOf(e.x1, e.y1, e.x2, e.y2));
  // The run 359, 0, 1, 2 wraps past 360 and merges into one edge, which becomes the last; the
  // output starts at the 90 edge, giving 4 edges.
  MergeCollinearFrameEdges(w);
  ASSERT_EQ(w.WorkFrameEdges.size(), 4u);
  EXPECT_NEAR(LineBearingDeg(w.WorkFrameEdges[0].X1(), w.WorkFrameEdges[0].Y1(), w.WorkFrameEdges[0].X2(),
                             w.WorkFrameEdges[0].Y2()),
              90, 0.01);
  const auto& last = w.WorkFrameEdges[3];
  EXPECT_EQ(last.X1(), -1.0f) << "from the start of the 359 edge";
  EXPECT_EQ(last.X2(), 3.0f) << "to the start of the 90 edge";
  EXPECT_NEAR(last.Y2(), 0.0524f, 1e-6);
  // One edge, or two collinear edges, leave WorkFrameEdges empty rather than holding a single
  // merged edge.
  for (const auto& single : {std::vector<GeoSeg>{{0, 0, 1, 0}}, std::vector<GeoSeg>{{0, 0, 1, 0}, {1, 0, 2, 0}}}) {
    w.WorkFaceEdges.clear();
    for (const auto& e : single) w.WorkFaceEdges.push_back(SegOf(e.x1, e.y1, e.x2, e.y2));
    MergeCollinearFrameEdges(w);
    EXPECT_TRUE(w.WorkFrameEdges.empty());
  }
}

TEST(TakeoffFrameOffset, SelfCrossingsCutAway) {
  // A figure eight: edge 1 and edge 3 cross at (1, 1).
  const std::vector<GeoPoint> eight{{0, 0}, {2, 0}, {0, 2}, {2, 2}};
  // Both routines run on the same figure eight and must give the same faces; only
  // CutFrameSelfCrossings is checked for a crossing record.
  for (int trim = 0; trim < 2; ++trim) {
    CfGeoWork w;
    for (size_t i = 0; i < eight.size(); ++i) {
      const auto& a = eight[i];
      const auto& b = eight[(i + 1) % eight.size()];
      w.WorkFaceEdges.push_back(SegOf(a.x, a.y, b.x, b.y));
    }
    if (trim)
      TrimFaceEdgeLoops(w);
    else
      CutFrameSelfCrossings(w);
    // Edge 1 now ends at (1,1) and the former edge 3 starts there, so edge 2 no longer appears.
    ASSERT_EQ(w.WorkFaceEdges.size(), 3u) << "the edge between the two crossing edges leaves";
    EXPECT_EQ(w.WorkFaceEdges.size(), w.WorkFrameEdges.size());
    EXPECT_NEAR(w.WorkFaceEdges[1].X2(), 1, 1e-5);
    EXPECT_NEAR(w.WorkFaceEdges[1].Y2(), 1, 1e-5);
    EXPECT_NEAR(w.WorkFaceEdges[2].X1(), 1, 1e-5);
    if (!trim) {
      ASSERT_EQ(w.WorkFaceCrossings.size(), 1u);
      // Kind and Value hold 1 and 3, matching the two crossing edges.
      EXPECT_EQ(w.WorkFaceCrossings[0].Kind(), 1);
      EXPECT_EQ(w.WorkFaceCrossings[0].Value(), 3);
    }
  }
  CfGeoWork empty;
  // An empty work area gives no faces and no fault.
  OffsetFrameToWallFaces(empty);
  EXPECT_TRUE(empty.WorkFaceEdges.empty());
}

}  // namespace
}  // namespace vorb
