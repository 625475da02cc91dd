/*
 * Checks the outline passes run over one floor's members. InsertOutlineCrossings adds a vertex
 * wherever a side of one member crosses another member's outline, and MergeCoincidentVertices
 * drops vertices that lie almost on their predecessor. RunPlanOpeningPasses runs the passes only
 * when the global button state is kPlanButtonFresh, and then sets it to kPlanButtonFormed.
 * AdhereMembers trims walls back to the columns and earlier walls they meet and reports members
 * whose corner flags do not come to four.
 */
#include <gtest/gtest.h>

#include "plan/network/PlanAdhesion.h"
#include "plan/network/PlanCrossings.h"
#include "plan/PlanOpsFixture.h"
#include "shell/Global.h"

namespace vorb {
namespace {

using Pts = std::vector<std::pair<float, float>>;

struct Crossings : test::PlanFloorFixture {
  // The passes write the global button state, so it is reset after each test to keep the next one
  // independent.
  void TearDown() override { G().PlanButtonState = 0; }
};

TEST_F(Crossings, AWallSideThroughAColumnBecomesVerticesOfBoth) {
  const int32_t c = Pt(3, 0);
  const int32_t col = Column(c);
  const int32_t slab = Member(4, "S1", {{10, 10}, {11, 10}, {11, 11}});
  const int32_t w = Run(5, 1, 0, 1, Pt(0, 0.2f), Pt(6, 0.2f), 0.2f);  // sides y = 0.4 and y = 0
  const int32_t clear = Run(5, 2, 0, 1, Pt(0, -0.5f), Pt(6, -0.5f), 0.2f);  // side y = -0.3 along the column's corners
  InsertOutlineCrossings(m, 2);

  ASSERT_EQ(F().PlanObjects.size(), 4u);
  EXPECT_EQ(F().PlanObjects[static_cast<size_t>(slab)].Kind, 4) << "other kinds keep their place";
  EXPECT_EQ(Outline(slab), (Pts{{10, 10}, {11, 10}, {11, 11}}));
  // The column at (3, 0) spans ±0.3; the wall side y = 0 crosses it at (3.3, 0) and (2.7, 0),
  // which enter its outline between the existing corners.
  EXPECT_EQ(Outline(col), (Pts{{2.7f, -0.3f}, {3.3f, -0.3f}, {3.3f, 0}, {3.3f, 0.3f}, {2.7f, 0.3f}, {2.7f, 0}}));
  // The wall side from (6, 0) to (0, 0) receives both crossings, the one nearer its start, 3.3,
  // first.
  EXPECT_EQ(Outline(w), (Pts{{0, 0.4f}, {6, 0.4f}, {6, 0}, {3.3f, 0}, {2.7f, 0}, {0, 0}})) << "nearer first";
  const CpxPlanObject& wall = F().PlanObjects[static_cast<size_t>(w)];
  // The inserted vertex gets VertexFlag 0, while the original corner (6, 0) keeps its 1.
  EXPECT_EQ(F().OutlineVertices[static_cast<size_t>(wall.OutlineFirst) + 3].VertexFlag, 0);
  EXPECT_EQ(F().OutlineVertices[static_cast<size_t>(wall.OutlineFirst) + 2].VertexFlag, 1);
  // Its side runs through the column's corners: nothing is added to the
  // column (its outline above), the crossings are vertices of the wall.
  EXPECT_TRUE(Has(Outline(clear), 2.7f, -0.3f) && Has(Outline(clear), 3.3f, -0.3f));
  // After the insertions the outline ranges stay packed: each object's range begins where the
  // previous one ends.
  for (size_t i = 1; i < F().PlanObjects.size(); ++i)
    EXPECT_EQ(F().PlanObjects[i].OutlineFirst, F().PlanObjects[i - 1].OutlineEnd);
}

TEST_F(Crossings, TwoCrossingsAtOneSpotAddOneVertex) {
  const int32_t col = Column(Pt(3, 0));
  Run(5, 1, 0, 1, Pt(0, 0.2f), Pt(6, 0.2f), 0.2f);
  Run(2, 2, 0, 1, Pt(0, 0.2f), Pt(6, 0.2f), 0.2f, "G1");  // its side y = 0 too
  InsertOutlineCrossings(m, 2);
  // The wall and the girder both put a side on y = 0, yet each crossing point is added once, so
  // the column has 6 vertices rather than 8.
  EXPECT_EQ(Outline(col).size(), 6u);
}

TEST_F(Crossings, MergeKeepsOneOfRepeatedVerticesAndItsCorner) {
  // The second vertex lies 0.0005 from the first and is merged; the last vertex is as close to the
  // first but survives because the wrap-around pair is not compared.
  const int32_t a = Member(5, "W", {{0, 0}, {0.0005f, 0}, {1, 0}, {1, 1}, {0, 0.0005f}});
  // The first vertex is cleared here so the test can show it takes the corner flag of the copy
  // merged into it.
  F().OutlineVertices[0].VertexFlag = 0;
  // A gap of 0.0009 is still merged, as the (6, 5.0009) vertex shows.
  const int32_t b = Member(1, "C", {{5, 5}, {6, 5}, {6, 5.0009f}, {6, 6}});
  MergeCoincidentVertices(m, 2);
  EXPECT_EQ(Outline(a), (Pts{{0, 0}, {1, 0}, {1, 1}, {0, 0.0005f}})) << "the last is not compared with the first";
  EXPECT_EQ(F().OutlineVertices[0].VertexFlag, 1) << "the dropped copy was a corner";
  EXPECT_EQ(Outline(b), (Pts{{5, 5}, {6, 5}, {6, 6}}));
  // After the merge the first member holds 4 vertices, so the second member's range starts at 4.
  EXPECT_EQ(F().PlanObjects[1].OutlineFirst, 4);
  EXPECT_EQ(G().PlanButtonState, kPlanButtonFormed);
}

TEST_F(Crossings, OpeningPassesRunOnFreshPlansOnly) {
  m.WorkFolder = std::filesystem::temp_directory_path() / "vorb-no-such-folder";
  const int32_t col = Column(Pt(3, 0));
  Run(5, 1, 0, 1, Pt(0, 0.2f), Pt(6, 0.2f), 0.2f);
  G().PlanButtonState = 0;
  // With state 0 the passes are skipped and the column keeps its 4 corners.
  RunPlanOpeningPasses(m);
  EXPECT_EQ(Outline(col).size(), 4u);
  G().PlanButtonState = kPlanButtonFresh;
  // With the fresh state the crossings are inserted, giving 6 vertices; the state moves to formed
  // and floor 3 is recorded as changed.
  RunPlanOpeningPasses(m);
  EXPECT_EQ(Outline(col).size(), 6u);
  EXPECT_EQ(G().PlanButtonState, kPlanButtonFormed);
  EXPECT_TRUE(m.ChangedFloors.count(3));
}

using Adhesion = test::PlanFloorFixture;

// Each 0.6 wide column has inner faces 0.3 in from its point, so the wall is cut to run from x =
// 0.3 to 5.7 and links to columns 0 and 1.
TEST_F(Adhesion, AWallBetweenColumnsEndsAtTheirInnerFaces) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0);
  Column(a);
  Column(b);
  const int32_t w = Run(5, 1, 0, 1, a, b, 0.1f);
  // Only the first vertex is flagged here; after adhesion every vertex carries flag 1 and no
  // message is shown.
  F().OutlineVertices[static_cast<size_t>(F().PlanObjects[static_cast<size_t>(w)].OutlineFirst)].VertexFlag = 1;
  AdhereMembers(m, 2);
  EXPECT_EQ(Outline(w), (Pts{{0.3f, 0.1f}, {5.7f, 0.1f}, {5.7f, -0.1f}, {0.3f, -0.1f}}));
  EXPECT_EQ(F().PlanObjects[static_cast<size_t>(w)].Links[kStartLink], 0);
  EXPECT_EQ(F().PlanObjects[static_cast<size_t>(w)].Links[kEndLink], 1);
  for (const CpxOutlineVertex& v : F().OutlineVertices) EXPECT_EQ(v.VertexFlag, 1);
  EXPECT_TRUE(io.shown.empty());
}

// The stem meets the wall of half width 0.1, so it is cut back to y = -0.1; the earlier wall is
// left unchanged.
TEST_F(Adhesion, TheLaterWallOfATIsTrimmedToTheFirst) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0), t = Pt(3, 0), s = Pt(3, -4);
  const int32_t top = Run(5, 1, 0, 1, a, b, 0.1f);
  const int32_t stem = Run(5, 2, 0, 1, t, s, 0.1f);
  const Pts before = Outline(top);
  AdhereMembers(m, 2);
  EXPECT_EQ(Outline(top), before);
  const Pts trimmed = Outline(stem);
  EXPECT_TRUE(Has(trimmed, 3.1f, -0.1f) && Has(trimmed, 2.9f, -0.1f)) << "ends on the face toward its far end";
  EXPECT_TRUE(Has(trimmed, 3.1f, -4) && Has(trimmed, 2.9f, -4));
}

// A wall touching only at a corner and a girder (kind 2) crossing the wall are both left as they
// were.
TEST_F(Adhesion, CornerContactAndOtherKindsAreLeftAlone) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0);
  const int32_t first = Run(5, 1, 0, 1, a, b, 0.1f);
  // A wall whose edge runs through the first wall's corner (6, 0.1).
  const int32_t touch = Member(5, "W2", {{7, -0.9f}, {8, 0.1f}, {6, 2.1f}, {5, 1.1f}});
  F().PlanObjects[static_cast<size_t>(touch)].Links[kStartPoint] = Pt(7.5f, 0.6f);
  F().PlanObjects[static_cast<size_t>(touch)].Links[kEndPoint] = Pt(6.5f, 1.6f);
  // A girder crossing the wall.
  const int32_t g = Run(2, 3, 0, 1, Pt(2, 2), Pt(2, -2), 0.2f, "G1");
  const Pts w0 = Outline(first), t0 = Outline(touch), g0 = Outline(g);
  AdhereMembers(m, 2);
  EXPECT_EQ(Outline(first), w0);
  EXPECT_EQ(Outline(touch), t0);
  EXPECT_EQ(Outline(g), g0);
}

// Clearing one corner flag leaves three corners, and the message reports that count.
TEST_F(Adhesion, AMemberWithoutFourCornersIsReported) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0);
  Column(a);
  const int32_t w = Run(5, 1, 0, 1, a, b, 0.1f);
  F().OutlineVertices[static_cast<size_t>(F().PlanObjects[static_cast<size_t>(w)].OutlineFirst) + 2].VertexFlag = 0;
  AdhereMembers(m, 2);
  EXPECT_EQ(io.LastText(), "IsOrgの点が [3]になっています。");
}

}  // namespace
}  // namespace vorb
