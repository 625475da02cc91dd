// Rotation of placed columns: the directions the crossing wall lines offer,
// the turn of a column onto a wall line (H along it, then W), the frame
// that starts, fixes or cancels a turn, and the write-back of turned
// columns when the rotation ends.
#include <gtest/gtest.h>

#include <cmath>

#include "support/ScriptedUserIO.h"
#include "takeoff/location/CfColumnTurn.h"

namespace vorb::test {
namespace {

constexpr float kPi = 3.14159265f;

struct ColumnTurn : ::testing::Test {
  ScriptedUserIO io;
  CfEditor e;
  CfGeoWork w;

  // A wall core line through (x, y) at the angle (degrees), 4 m each way.
  void Wall(float x, float y, float deg) {
    const float c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    CfCoreLineRec l;
    l.Set(x - 4 * c, y - 4 * s, x + 4 * c, y + 4 * s);
    l.SetName("RC壁/150/");
    l.SetGroup(static_cast<int32_t>(e.CfCurCoreLines.size()));
    e.CfCurCoreLines.push_back(l);
  }
  // A placed column of W*H (mm) centred on (x, y), counter-clockwise from
  // its lower-left corner.
  void Column(int32_t number, float x, float y, int w = 600, int h = 600) {
    const float hw = w / 2000.0f, hh = h / 2000.0f;
    const float xs[5] = {x - hw, x + hw, x + hw, x - hw, x - hw}, ys[5] = {y - hh, y - hh, y + hh, y + hh, y - hh};
    for (int k = 0; k < 4; ++k) {
      CfCoreLineRec l;
      l.Set(xs[k], ys[k], xs[k + 1], ys[k + 1]);
      l.SetName("*RC柱=C1[" + std::to_string(w) + "*" + std::to_string(h) + "]");
      l.SetGroup(number);
      l.SetHeightMm(3350);
      l.b[12] = 1;
      e.CfColumnLines.push_back(l);
    }
  }
  void Frame(float x1, float y1, float x2, float y2) { TurnColumnsInFrame(e, w, RectFrame({x1, y1}, {x2, y2})); }

  std::vector<float> Angles() {
    std::vector<float> out;
    for (const CfNamedEntryRec& c : e.ColumnTurnAngles) out.push_back(c.F32(8));
    return out;
  }
  // The outline edges of column n.
  std::vector<CfSegRec> Outline(int32_t n) {
    std::vector<CfSegRec> out;
    for (const CfSegRec& s : e.ColumnTurnOutlines)
      if (s.Index() == n) out.push_back(s);
    return out;
  }
  static float Len(const CfSegRec& s) { return std::hypot(s.X2() - s.X1(), s.Y2() - s.Y1()); }
  static float Deg(const CfSegRec& s) {
    float d = std::atan2(s.Y2() - s.Y1(), s.X2() - s.X1()) * 180 / kPi;
    while (d < 0) d += 180;
    while (d >= 180) d -= 180;
    return d;
  }
  // The length of the outline's side that runs along the given direction.
  float SideAlong(int32_t n, float deg) {
    for (const CfSegRec& s : Outline(n))
      if (std::fabs(Deg(s) - deg) < 0.5f || std::fabs(std::fabs(Deg(s) - deg) - 180) < 0.5f) return Len(s);
    return -1;
  }
};

TEST_F(ColumnTurn, DirectionsAreTheCrossingWallsWithoutRepeatsOrRightAngles) {
  struct Case {
    std::vector<float> walls;
    std::vector<float> angles;
  };
  const Case cases[] = {
      {{0, 90}, {0}},
      {{0, 30, 90}, {0, 30}},
      {{90, 45, 135}, {45, 90}},
      {{150}, {150}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    e = CfEditor();
    for (float a : c.walls) Wall(5, 5, a);
    Column(10000, 5, 5);
    Frame(4, 4, 6, 6);
    const std::vector<float> got = Angles();
    ASSERT_EQ(got.size(), c.angles.size()) << c.walls.size() << " walls";
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.angles[i], 0.05) << i;
    ASSERT_EQ(e.ColumnTurnEntries.size(), 1u);
    // The column turns: its lines are hidden, its outline stands for it.
    for (const CfCoreLineRec& l : e.CfColumnLines) EXPECT_EQ(l.Trace(), kColumnTurning);
    EXPECT_EQ(Outline(10000).size(), 4u);
  }
}

TEST_F(ColumnTurn, PressesCycleHeightThenWidthAlongEachDirection) {
  Wall(5, 5, 45);
  Column(10000, 5, 5, 600, 400);
  Frame(4, 4, 6, 6);
  struct Step {
    float along, across;  // the sides along and across the 45 degree wall
    const char* next;     // the step label's tail
  };
  const Step steps[] = {{0.4f, 0.6f, "0_1"}, {0.6f, 0.4f, "0_0"}, {0.4f, 0.6f, "0_1"}};
  for (const Step& s : steps) {
    RotatePickedColumns(e);
    EXPECT_NEAR(SideAlong(10000, 45), s.along, 0.002);
    EXPECT_NEAR(SideAlong(10000, 135), s.across, 0.002);
    const std::string label = e.ColumnTurnEntries[0].Text();
    EXPECT_EQ(label.substr(label.rfind(']') + 1), s.next);
    // The column stays centred where the wall crosses it.
    float cx = 0, cy = 0;
    for (const CfSegRec& edge : Outline(10000)) cx += edge.X1() / 4, cy += edge.Y1() / 4;
    EXPECT_NEAR(cx, 5, 0.002);
    EXPECT_NEAR(cy, 5, 0.002);
  }
}

TEST_F(ColumnTurn, TwoDirectionsAreTakenInTurn) {
  Wall(5, 5, 0);
  Wall(5, 5, 30);
  Column(10000, 5, 5, 600, 400);
  Frame(4, 4, 6, 6);
  const float expected[][2] = {{0, 0.4f}, {0, 0.6f}, {30, 0.4f}, {30, 0.6f}, {0, 0.4f}};
  for (const auto& x : expected) {
    RotatePickedColumns(e);
    EXPECT_NEAR(SideAlong(10000, x[0]), x[1], 0.002) << x[0];
  }
}

TEST_F(ColumnTurn, AColumnNoWallCrossesStaysAsItIs) {
  Wall(0, 0, 30);
  Column(10000, 5, 5);
  Frame(4, 4, 6, 6);
  const auto before = Outline(10000);
  RotatePickedColumns(e);
  const auto after = Outline(10000);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].X1(), before[i].X1());
}

TEST_F(ColumnTurn, FramingTwiceWithoutPressingLeavesTheColumnFree) {
  Wall(5, 5, 30);
  Column(10000, 5, 5);
  Frame(4, 4, 6, 6);
  Frame(4, 4, 6, 6);
  ASSERT_EQ(e.CfColumnLines.size(), 4u);
  for (const CfCoreLineRec& l : e.CfColumnLines) {
    EXPECT_EQ(l.Trace(), 0);
    EXPECT_NEAR(std::fmod(Deg(SegOf(l.X1(), l.Y1(), l.X2(), l.Y2())), 90.0f), 0, 0.01);
  }
  EXPECT_TRUE(e.ColumnTurnEntries.empty());
}

TEST_F(ColumnTurn, FramingATurnedColumnFixesItAndTheOtherKeepsItsStep) {
  Wall(5, 5, 30);
  Wall(15, 5, 30);
  Column(10000, 5, 5);
  Column(10001, 15, 5);
  Frame(4, 4, 16, 6);
  ASSERT_EQ(e.ColumnTurnEntries.size(), 2u);
  RotatePickedColumns(e);
  Frame(4, 4, 6, 6);
  // Column 10000 is fixed at 30 degrees, free, with four lines.
  int fixed = 0;
  for (const CfCoreLineRec& l : e.CfColumnLines) {
    if (l.Group() != 10000) continue;
    ++fixed;
    EXPECT_EQ(l.Trace(), 0);
    const float d = Deg(SegOf(l.X1(), l.Y1(), l.X2(), l.Y2()));
    EXPECT_TRUE(std::fabs(d - 30) < 0.05 || std::fabs(d - 120) < 0.05) << d;
  }
  EXPECT_EQ(fixed, 4);
  // Column 10001 still turns, with its outline and step kept.
  ASSERT_EQ(e.ColumnTurnEntries.size(), 1u);
  EXPECT_EQ(e.ColumnTurnEntries[0].I32(8), 10001);
  const std::string label = e.ColumnTurnEntries[0].Text();
  EXPECT_EQ(label.substr(label.rfind(']') + 1), "0_1");
  EXPECT_NEAR(SideAlong(10001, 30), 0.6f, 0.002);
}

TEST_F(ColumnTurn, EndingTheRotationFixesEveryTurningColumnWithItsFirstLinesAttributes) {
  Wall(5, 5, 45);
  Column(10000, 5, 5, 600, 400);
  Column(10001, 20, 20);  // not framed
  Frame(4, 4, 6, 6);
  RotatePickedColumns(e);
  RebuildColumnLines(e);
  EXPECT_TRUE(e.ColumnTurnEntries.empty());
  EXPECT_TRUE(e.ColumnTurnOutlines.empty());
  ASSERT_EQ(e.CfColumnLines.size(), 8u);
  for (size_t i = 0; i < 4; ++i) {
    const CfCoreLineRec& l = e.CfColumnLines[i];
    EXPECT_EQ(l.Group(), 10000);
    EXPECT_EQ(l.Trace(), 0);
    EXPECT_EQ(l.Name(), "*RC柱=C1[600*400]");
    EXPECT_EQ(l.HeightMm(), 3350);
    const float d = Deg(SegOf(l.X1(), l.Y1(), l.X2(), l.Y2()));
    EXPECT_TRUE(std::fabs(d - 45) < 0.05 || std::fabs(d - 135) < 0.05) << d;
  }
  for (size_t i = 4; i < 8; ++i) EXPECT_EQ(e.CfColumnLines[i].Group(), 10001);
  ASSERT_EQ(e.CfColumnIndex.size(), 0u);  // nothing picked is indexed
}

TEST_F(ColumnTurn, StepLabelsThatAreNotOfTheirFormAreRefused) {
  struct Case {
    const char* label;
    bool ok;
    int32_t w, h, k, s;
  };
  const Case cases[] = {
      {"*RC柱=C1[600*400]0_0", true, 600, 400, 0, 0},
      {"*RC柱=C1[600*400]12_1", true, 600, 400, 12, 1},
      {"*RC柱=C1[600*400]0_2", false, 0, 0, 0, 0},
      {"*RC柱=C1[600*4", false, 0, 0, 0, 0},
      {"*RC柱=C1600*400]0_0", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t w = 0, h = 0, k = 0, s = 0;
    EXPECT_EQ(ParseTurnLabel(c.label, w, h, k, s), c.ok) << c.label;
    if (!c.ok) continue;
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(k, c.k);
    EXPECT_EQ(s, c.s);
  }
}

}  // namespace
}  // namespace vorb::test
