// New core lines parallel to a closed frame: the picked lines walked into a
// frame and offset, the offset frame turned into core lines, and the outer
// frame of the 外部 tab offset into lines of the chosen exterior kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "LocationTestHelpers.h"
#include "shell/Global.h"
#include "takeoff/location/CfFrameZoom.h"

namespace vorb::test {
namespace {

// A picked line has Pick set to 1, carries the given group number and has byte 12 set.
CfCoreLineRec Picked(float x1, float y1, float x2, float y2, int32_t id = 0) {
  CfCoreLineRec c = CoreLine(x1, y1, x2, y2);
  c.SetPick(1);
  c.SetGroup(id);
  c.b[12] = 1;
  return c;
}

std::vector<CfCoreLineRec> Square(float side) {
  // The four sides run counterclockwise, and each side ends exactly where the next one starts.
  return {Picked(0, 0, side, 0), Picked(side, 0, side, side), Picked(side, side, 0, side), Picked(0, side, 0, 0)};
}

struct Box {
  // The sentinels ±9999 make sure the first point taken sets all four bounds.
  float minX = 9999, minY = 9999, maxX = -9999, maxY = -9999;
  void Take(float x, float y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
};
template <class R>
Box BoxOf(const std::vector<R>& segs) {
  Box b;
  for (const R& s : segs) b.Take(s.X1(), s.Y1()), b.Take(s.X2(), s.Y2());
  return b;
}

// Storey 3.0 m on the current floor, slab "0.15".
struct FrameZoom : ::testing::Test {
  CfEditor e;
  CfGeoWork w;
  int32_t savedFloor = 0;
  float savedStorey = 0;
  // The current floor and its storey height are global, so they are saved here and restored in
  // TearDown for the tests that run later. A storey of 3.0 with a slab of 0.15 gives the 2.85
  // heights expected below.
  void SetUp() override {
    savedFloor = G().CurFloor;
    savedStorey = G().BukkenHeader.StoreyHeight[2];
    G().CurFloor = 2;
    G().BukkenHeader.StoreyHeight[2] = 3.0f;
    e.SlabText = "0.15";
  }
  void TearDown() override {
    G().CurFloor = savedFloor;
    G().BukkenHeader.StoreyHeight[2] = savedStorey;
  }
};

TEST_F(FrameZoom, ThePickedLinesAreWalkedIntoAFrameAndOffset) {
  auto reversed = Square(10);
  // One side is drawn backwards, from (10, 10) to (10, 0), and the walk still closes the frame.
  reversed[1].Set(10, 10, 10, 0);
  auto gap = Square(10);
  // Ends 0.02 apart are too far to join, so this square does not close.
  gap[2].Set(10, 10.02f, 0, 10);
  auto spur = Square(10);
  spur.push_back(Picked(10, 10, 12, 12));
  auto two = Square(10);
  // Only two sides stay picked, so the walk cannot close.
  two[2].SetPick(0);
  two[3].SetPick(0);
  struct Case {
    const char* name;
    std::vector<CfCoreLineRec> lines;
    double distance;
    bool closed;
    float min, max;  // the offset frame's box
  } cases[] = {
      {"square, shrunk", Square(10), -0.75, true, 0.75f, 9.25f},
      {"square, enlarged", Square(10), 0.5, true, -0.5f, 10.5f},
      {"a line drawn backwards", reversed, -0.75, true, 0.75f, 9.25f},
      {"a spur off a corner", spur, -0.75, true, 0.75f, 9.25f},
      {"ends 0.02 apart", gap, -0.75, false, 0, 0},
      {"two lines picked", two, -0.75, false, 0, 0},
  };
  for (Case& c : cases) {
    e.CfCurCoreLines = c.lines;
    e.FrameSegsA.clear();
    e.FrameSegsB.clear();
    // Every line's trace mark is reset afterwards, whether or not the frame closed.
    EXPECT_EQ(BuildOffsetFrame(e, w, c.distance), c.closed) << c.name;
    for (const CfCoreLineRec& l : e.CfCurCoreLines) EXPECT_EQ(l.Trace(), 0) << c.name;
    if (!c.closed) {
      EXPECT_TRUE(e.FrameSegsA.empty() && e.FrameSegsB.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(e.FrameSegsA.size(), 4u) << c.name;
    for (const CfSegRec& s : e.FrameSegsA) {
      // FrameSegsA holds the walked source frame, and FrameSegsB holds the offset copy.
      EXPECT_EQ(s.Kind(), 1) << c.name;
      EXPECT_EQ(s.Value(), ZoomWidthCode(c.distance)) << c.name;
    }
    ASSERT_EQ(e.FrameSegsB.size(), 4u) << c.name;
    const Box b = BoxOf(e.FrameSegsB);
    // A negative distance shrinks the square, so -0.75 gives bounds 0.75 to 9.25. A positive
    // distance enlarges it, so 0.5 gives -0.5 to 10.5.
    EXPECT_NEAR(b.minX, c.min, 1e-4) << c.name;
    EXPECT_NEAR(b.minY, c.min, 1e-4) << c.name;
    EXPECT_NEAR(b.maxX, c.max, 1e-4) << c.name;
    EXPECT_NEAR(b.maxY, c.max, 1e-4) << c.name;
  }
  // One worked value: -0.75 gives -1500.
  EXPECT_EQ(ZoomWidthCode(-0.75), -1500);
}

TEST_F(FrameZoom, TheOffsetFrameBecomesNumberedLinesOfTheFloorHeight) {
  e.CfCurCoreLines = Square(10);
  e.CfCurCoreLines[0].SetGroup(12);
  CfCoreLineRec member = CoreLine(20, 20, 21, 20);
  member.SetGroup(10001);  // a member outline does not count
  e.CfCurCoreLines.push_back(member);
  ASSERT_TRUE(BuildOffsetFrame(e, w, -0.75));
  // The offset edges are numbered 13, one past the highest group (12), because the member
  // outline's 10001 is skipped.
  for (const CfSegRec& s : e.FrameSegsB) EXPECT_EQ(s.Index(), 13);
  AddOffsetFrameAsCoreLines(e);
  // The five lines already present plus the four new ones make 9.
  ASSERT_EQ(e.CfCurCoreLines.size(), 9u);
  for (size_t k = 5; k < 9; ++k) {
    const CfCoreLineRec& l = e.CfCurCoreLines[k];
    EXPECT_EQ(l.Group(), static_cast<int32_t>(8 + k));  // 13, 14, 15, 16
    EXPECT_EQ(l.b[12], 1);
    EXPECT_EQ(l.Pick(), 0);
    EXPECT_EQ(l.I32(68), 0);
    // The height is 3.0 storey minus 0.15 slab, which is 2.85 m, or 2850 mm.
    EXPECT_EQ(l.HeightMm(), 2850);
    EXPECT_FLOAT_EQ(l.StartHeight(), 2.85f);
    EXPECT_FLOAT_EQ(l.EndHeight(), 2.85f);
    EXPECT_TRUE(l.Name().empty());
  }
  const Box b = BoxOf(std::vector<CfCoreLineRec>(e.CfCurCoreLines.begin() + 5, e.CfCurCoreLines.end()));
  // The new square measures 10 - 2 × 0.75 = 8.5 on each side.
  EXPECT_NEAR(b.maxX - b.minX, 8.5f, 1e-4);
  EXPECT_NEAR(b.maxY - b.minY, 8.5f, 1e-4);
}

TEST_F(FrameZoom, TheQuestionNamesTheDistanceWithoutItsSign) {
  EXPECT_EQ(ZoomFrameQuestion(-0.75),
            "指定された元線(青色表示)から内側に【0.750m】縮小した線が赤色の線で表示されています。\r\n"
            "この線分を新たな芯線に転化しますか？\r\nはい(Y)で赤線を芯線に転化します。");
  const struct {
    double distance;
    const char* part;
  } cases[] = {{0.5, "外側に【0.500m】拡大した"}, {0, "外側に【0.000m】拡大した"}, {-1.2346, "内側に【1.235m】縮小した"}};
  for (const auto& c : cases)
    EXPECT_NE(ZoomFrameQuestion(c.distance).find(c.part), std::string::npos) << c.distance;
}

// The outer-frame reference as the exterior kinds build it: frame n's
// edges carry index n, its first edge the area × 1000.
void AddFrame(CfEditor& e, int32_t frame, const std::vector<GeoPoint>& pts, int32_t area) {
  for (size_t i = 0; i < pts.size(); ++i) {
    // The modulo closes the ring, so the last point joins back to the first.
    const GeoPoint a = pts[i], b = pts[(i + 1) % pts.size()];
    CfSegRec s = SegOf(a.x, a.y, b.x, b.y);
    s.SetIndex(frame);
    // Only a frame's first edge carries the area value.
    if (i == 0) s.SetValue(area);
    e.FrameSegsA.push_back(s);
  }
}

TEST_F(FrameZoom, TheLargestOuterFrameBecomesLinesOfTheChosenKind) {
  struct Case {
    double distance;
    float min, maxX, maxY;
  } cases[] = {{0.5, -0.5f, 10.5f, 5.5f}, {0, 0, 10, 5}, {-1, 1, 9, 4}};
  for (const Case& c : cases) {
    // The editor is reset for each case because the call moves lines into HeldCoreLines.
    e = CfEditor{};
    e.SlabText = "0.15";
    e.Page1 = 1;
    e.ExteriorPlace = 2;
    AddFrame(e, 0, {{20, 0}, {22, 0}, {22, 2}, {20, 2}}, 4000);
    // Frame 1, with area 50000, is larger than frame 0, with 4000, and it alone is turned into
    // lines: the expected box is the 10 × 5 one.
    AddFrame(e, 1, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, 50000);
    e.CfCurCoreLines = {CoreLine(0, 0, 10, 0, "outer")};
    EXPECT_EQ(ZoomOuterFrame(e, w, c.distance), 4) << c.distance;
    // The parapet lines are shown, the outer wall held aside.
    ASSERT_EQ(e.CfCurCoreLines.size(), 4u) << c.distance;
    ASSERT_EQ(e.HeldCoreLines.size(), 1u) << c.distance;
    for (size_t k = 0; k < 4; ++k) {
      const CfCoreLineRec& l = e.CfCurCoreLines[k];
      EXPECT_EQ(l.I32(68), 2);
      // Here the new lines are grouped from 0 up, and StartHeight stays 0, unlike the offset-frame
      // lines, which start at 2.85.
      EXPECT_EQ(l.Group(), static_cast<int32_t>(k));
      EXPECT_EQ(l.HeightMm(), 2850);
      EXPECT_EQ(l.StartHeight(), 0.0f);
    }
    const Box b = BoxOf(e.CfCurCoreLines);
    EXPECT_NEAR(b.minX, c.min, 1e-4) << c.distance;
    EXPECT_NEAR(b.minY, c.min, 1e-4) << c.distance;
    EXPECT_NEAR(b.maxX, c.maxX, 1e-4) << c.distance;
    EXPECT_NEAR(b.maxY, c.maxY, 1e-4) << c.distance;
    // No working edges or offset segments are left over after the call.
    EXPECT_TRUE(w.WorkFrameEdges.empty());
    EXPECT_TRUE(e.FrameSegsB.empty());
  }
}

}  // namespace
}  // namespace vorb::test
