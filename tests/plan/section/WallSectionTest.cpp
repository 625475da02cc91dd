/*
 * Tests the wall section view in slit mode. WallPlan adds wall W1 and a door fitting D1, builds
 * the section, names a slit type and hovers the pointer over W1's part, so every case starts with
 * that wall picked. Placing a slit on a wall edge records CpxSlit pieces on floor 2, cut wherever
 * an opening on the wall or an earlier slit crosses the edge. Placing a fitting adds a FixAll
 * opening to the picked wall and to each grouped wall. Door and Slit wrap these calls for the
 * cases.
 */
#include <gtest/gtest.h>

#include "plan/SectionFixture.h"
#include "plan/section/GirderMashi.h"
#include "plan/section/WallSection.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using test::SectionPlan;

// The section plan with the wall W1 along X1 (1.0 to 4.0 high, 0.3 to 5.7
// along the section) hovered in the slit mode, and a door D1 of 0.9 x 2.1.
struct WallPlan : SectionPlan {
  test::ScriptedUserIO io;
  WallSectionState s;
  int32_t wall = 0;

  WallPlan() {
    AddAlong(5, "W1", 0.075f).Spare48 = kSectionMarked;
    // The added wall is the last plan object, and this index is what slits and openings link to.
    wall = static_cast<int32_t>(m.Floor(2).PlanObjects.size() - 1);
    CpxFitting door;
    door.Name = "D1";
    door.VertexCount = 4;
    // The fitting is 0.9 wide around its insertion x and 2.1 high, so a door at x 3.0 spans 2.55
    // to 3.45.
    door.X = {-0.45f, -0.45f, 0.45f, 0.45f};
    door.Y = {0, 2.1f, 2.1f, 0};
    m.PlanFittings.push_back(door);
    Build();
    s.SlitTypeName = "完全スリット";
    s.PointerX = 3, s.PointerY = 2;
    HighlightObjectAtPointer(m, sec, s);
  }
  void Door(float x, int32_t code = 2, const std::string& name = "D1") {
    FixAllRec r;
    // FixLink ties the opening to the wall by its plan object index.
    r.FixName = name, r.FixPos = code, r.FixX = x, r.FixY = 1.0f, r.FixLink = wall;
    m.Floor(2).FixAll.push_back(r);
  }
  bool Slit(int32_t kind, float x1, float y1, float x2, float y2) {
    s.SlitKind = kind;
    s.SlitLine = {x1, y1, x2, y2};
    return PlaceSlitInWallSection(m, sec, s, true);
  }
  const std::vector<CpxSlit>& Slits() { return m.Floor(2).Slits; }
};

TEST(WallSection, ThePartUnderThePointerPicksItsWall) {
  WallPlan p;
  EXPECT_EQ(p.s.HoveredPartFloor, 2);
  EXPECT_EQ(p.s.HoveredPartIndex, 2);
  EXPECT_EQ(p.s.PickedPlanObject, p.wall);
  EXPECT_EQ(p.m.Floor(2).PlanObjects[static_cast<size_t>(p.wall)].Spare48, kObjectPicked);
  const std::array<float, 4> box{0.3f, 1.0f, 5.7f, 4.0f};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(p.s.HoveredPartBox[i], box[i], 1e-5);
  // Outside every wall part nothing changes.
  p.s.PointerX = 9;
  HighlightObjectAtPointer(p.m, p.sec, p.s);
  EXPECT_EQ(p.s.HoveredPartIndex, 2);
}

TEST(WallSection, SlitsAtTheWallEndsAreOnePieceNamedByTheirSide) {
  struct Case {
    int32_t kind;
    std::array<float, 4> line;
    const char* text;
    float markX;
  } cases[] = {
      {0, {0.3f, 4.0f, 0.3f, 1.0f}, "H", 0.3f},
      {1, {0.3f, 1.0f, 5.7f, 1.0f}, "W", 3.0f},  // the mark at half the piece from the wall's start
      {2, {5.7f, 1.0f, 5.7f, 4.0f}, "H", 5.7f},
  };
  // Kinds 0 and 2 are the wall's start and end sides, marked "H" at that side's x. Kind 1 is the
  // bottom edge, marked "W" at 0.3 + 5.4 / 2 = 3.0. MarkY equals the 0.075 passed to AddAlong.
  for (const Case& c : cases) {
    WallPlan p;
    ASSERT_TRUE(p.Slit(c.kind, c.line[0], c.line[1], c.line[2], c.line[3])) << c.kind;
    ASSERT_EQ(p.Slits().size(), 1u);
    const CpxSlit& r = p.Slits()[0];
    EXPECT_EQ(r.LengthText, c.text);
    EXPECT_EQ(r.Kind, c.kind);
    EXPECT_EQ(r.Object, p.wall);
    EXPECT_EQ(r.WallName, "W1");
    EXPECT_EQ(r.Floor, 2);
    EXPECT_EQ(r.TypeName, "完全スリット");
    EXPECT_NEAR(r.MarkX, c.markX, 1e-4) << c.kind;
    EXPECT_NEAR(r.MarkY, 0.075f, 1e-4);
  }
}

TEST(WallSection, ADoorAcrossTheBottomCutsTheSlitInTwo) {
  WallPlan p;
  p.Door(3.0f);
  const CpxFitting before = p.m.PlanFittings[0];
  ASSERT_TRUE(p.Slit(1, 0.3f, 1.0f, 5.7f, 1.0f));
  ASSERT_EQ(p.Slits().size(), 2u);
  // The door cuts out 2.55 to 3.45, which leaves 2.55 - 0.3 = 2.25 and 5.7 - 3.45 = 2.25.
  const std::array<float, 4> first{0.3f, 1.0f, 2.55f, 1.0f}, second{3.45f, 1.0f, 5.7f, 1.0f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(p.Slits()[0].Segment[i], first[i], 1e-4);
    EXPECT_NEAR(p.Slits()[1].Segment[i], second[i], 1e-4);
  }
  EXPECT_EQ(p.Slits()[0].LengthText, "2.250");
  EXPECT_EQ(p.Slits()[1].LengthText, "2.250");
  // Clicking the same edge again places nothing more.
  ASSERT_TRUE(p.Slit(1, 0.3f, 1.0f, 5.7f, 1.0f));
  EXPECT_EQ(p.Slits().size(), 2u);

  // A placed name longer than the fitting's by the hundreds of its code; a
  // full-width opening changes only a copy of its fitting.
  WallPlan q;
  q.Door(3.0f, 102, "D1a");
  ASSERT_TRUE(q.Slit(1, 0.3f, 1.0f, 5.7f, 1.0f));
  EXPECT_EQ(q.Slits().size(), 2u);
  WallPlan wide;
  wide.Door(3.0f, 10);
  ASSERT_TRUE(wide.Slit(0, 0.3f, 4.0f, 0.3f, 1.0f));
  // The fitting's outline is unchanged after the cut.
  EXPECT_EQ(wide.m.PlanFittings[0].X, before.X);
  EXPECT_EQ(wide.m.PlanFittings[0].Y, before.Y);
}

TEST(WallSection, AnEarlierSlitCutsTheNewOneAtTheCrossing) {
  WallPlan p;
  CpxSlit earlier;
  earlier.Object = p.wall;
  earlier.Segment = {3.0f, 0.5f, 3.0f, 4.0f};
  p.m.Floor(2).Slits.push_back(earlier);
  // The earlier slit stays first; the new bottom slit is cut at its x of 3.0 into two pieces
  // stored after it.
  ASSERT_TRUE(p.Slit(1, 0.3f, 1.0f, 5.7f, 1.0f));
  ASSERT_EQ(p.Slits().size(), 3u);
  EXPECT_NEAR(p.Slits()[1].Segment[2], 3.0f, 1e-4);
  EXPECT_NEAR(p.Slits()[2].Segment[0], 3.0f, 1e-4);
}

TEST(WallSection, NothingIsPlacedWithoutATypeAWallOrRoomForThePieces) {
  {
    WallPlan p;
    p.s.SlitTypeName.clear();
    EXPECT_FALSE(p.Slit(0, 0.3f, 4.0f, 0.3f, 1.0f));
    EXPECT_TRUE(p.Slits().empty());
  }
  {
    // The plan wall was renamed: the part matches no object, not object 0.
    WallPlan p;
    // Only the name changes, so the match fails on the name alone.
    p.m.Floor(2).PlanObjects[static_cast<size_t>(p.wall)].Name = "W9";
    EXPECT_FALSE(p.Slit(0, 0.3f, 4.0f, 0.3f, 1.0f));
    EXPECT_TRUE(p.Slits().empty());
  }
  {
    WallPlan p;
    // Crossings at 0.35, 0.40 … 5.30 would cut the bottom into 101 pieces; that is refused with
    // kTooManySlitPieces and nothing is stored. With 99 crossings, the 100 pieces are all placed.
    for (int i = 0; i < 100; ++i) {
      CpxSlit cross;
      cross.Object = p.wall;
      const float x = 0.35f + 0.05f * static_cast<float>(i);
      cross.Segment = {x, 0.5f, x, 4.0f};
      p.m.Floor(2).Slits.push_back(cross);
    }
    EXPECT_FALSE(p.Slit(1, 0.3f, 1.0f, 5.7f, 1.0f));
    EXPECT_EQ(p.Slits().size(), 100u);
    EXPECT_EQ(p.io.LastText(), kTooManySlitPieces);
    p.m.Floor(2).Slits.pop_back();
    EXPECT_TRUE(p.Slit(1, 0.3f, 1.0f, 5.7f, 1.0f));
    EXPECT_EQ(p.Slits().size(), 99u + 100u);
  }
}

TEST(WallSection, AFittingGoesIntoThePickedWallAndEachGroupedWall) {
  WallPlan p;
  PlanFloor& f = p.m.Floor(2);
  f.Points.push_back(SectionPlan::Pt2(0, 5));
  f.Points.push_back(SectionPlan::Pt2(8, 5));
  f.Nodes.push_back(SectionPlan::Node(4, "X2", 4, 5));
  // W2 lies on line X2 at y 5 and is grouped; W3 takes the same place ungrouped, and the opening
  // count of two shows it receives none.
  p.Add(5, "W2", 4, 0.3f, 4.925f, 7.7f, 5.075f).Spare48 = kObjectGrouped;
  p.Add(5, "W3", 4, 0.3f, 4.925f, 7.7f, 5.075f);
  p.s.FixtureTemplate.FixName = "D1";
  p.s.FixtureTemplate.FixPos = 2;
  p.s.FixtureTemplate.FixX = 3.0f;
  p.s.FixtureTemplate.FixY = 1.0f;
  std::vector<int32_t> labelled;
  // The label callback receives each new opening's index in FixAll.
  p.s.DrawOpeningLabel = [&](int32_t i) { labelled.push_back(i); };
  PlaceFixtureInWallSection(p.m, p.sec, p.s, p.s.HoveredPartBox[0]);
  ASSERT_EQ(f.FixAll.size(), 2u);
  EXPECT_EQ(f.FixAll[0].FixLink, p.wall);
  EXPECT_NEAR(f.FixAll[0].FixA, 3.0f, 0.02);
  EXPECT_NEAR(f.FixAll[0].FixB, 0.0f, 1e-4);
  EXPECT_EQ(f.FixAll[1].FixLink, p.wall + 1);
  EXPECT_EQ(f.FixAll[1].FixLine, 4);
  EXPECT_NEAR(f.FixAll[1].FixA, 3.0f, 0.02);
  EXPECT_NEAR(f.FixAll[1].FixB2, 5.0f, 1e-4);
  EXPECT_EQ(labelled, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(p.s.PickedPlanObject, p.wall);
}

// The opening lands on its wall's line at the section x from the line's
// start, not where the circle's sampling falls beside it.
TEST(WallSection, AFittingLiesOnTheWallLine) {
  // These x values spread along W1's length from near its start to near its end.
  for (float x : {0.9f, 2.35f, 4.2f, 5.55f}) {
    WallPlan p;
    p.s.FixtureTemplate.FixName = "D1";
    p.s.FixtureTemplate.FixX = x;
    PlaceFixtureInWallSection(p.m, p.sec, p.s, p.s.HoveredPartBox[0]);
    const auto& openings = p.m.Floor(2).FixAll;
    ASSERT_EQ(openings.size(), 1u) << x;
    EXPECT_NEAR(openings[0].FixA, x, 1e-5) << x;
    EXPECT_EQ(openings[0].FixB, 0.0f) << x;
    EXPECT_EQ(openings[0].FixB2, 0.0f) << x;
  }
}

}  // namespace
}  // namespace vorb
