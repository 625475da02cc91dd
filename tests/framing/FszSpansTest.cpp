// Member spans, the members meeting at a node, the outline of a neighbour
// member, the label point of an arc member and the footing aligned under
// the column of the floor above.
#include <gtest/gtest.h>

#include "framing/FszLists.h"
#include "framing/FszSpans.h"
#include "FszFixture.h"

namespace vorb {
namespace {

using namespace test;

// 3 × 3 nodes 0..8 row by row, 6 m by 5 m bays; lines Y1 (0-1, 1-2),
// Y2 (3-4, 4-5), Y3 (6-7, 7-8), X1 (0-3, 3-6), X2 (1-4, 4-7), X3 (2-5, 5-8).
struct FszSpansTest : FszFixture {
  static constexpr int32_t kY2 = 1, kX2 = 4;
  void SetUp() override {
    Make({6, 6}, {5, 5});
    ed.InpGroup = kGroupGirder;
    AddGirder(2, "G1", 0.3f, 0.6f);
    AddGirder(2, "G2", 0.4f, 0.8f);
    AddGirder(2, "G3", 0.45f, 0.9f);
    AddGirder(2, "B1", 0.25f, 0.5f);
  }
  // Unnamed spans meeting the node have entries too; they get no outline.
  const FszJoint* Joint(const std::string& name) const {
    for (const FszJoint& j : ed.Work.Joints)
      if (j.Name == name) return &j;
    return nullptr;
  }
  size_t Index(const std::string& name) const { return static_cast<size_t>(Joint(name) - ed.Work.Joints.data()); }
};

TEST_F(FszSpansTest, SpansRunFromAStartFieldToAnEndField) {
  // Line X1 made of three segments in one span: 0-3, 3-6 and a third one.
  FszFloor& f = ed.Floor;
  auto& row = f.GBW[3];
  row.push_back(row.back());
  row[0].EdColumn = 3 - kFszInnerShift;
  row[1].StColumn = 3 - kFszInnerShift;
  row[1].EdColumn = 6 - kFszInnerShift;
  row[2].StColumn = 6 - kFszInnerShift;
  EXPECT_EQ(FindMemberSpan(ed, 3, 1), std::make_pair(0, 2));
  // Walls keep their own span fields.
  ed.InpGroup = kGroupWall;
  EXPECT_EQ(FindMemberSpan(ed, 3, 1), std::make_pair(1, 1));
  // A removed segment is a span of its own.
  ed.InpGroup = kGroupGirder;
  row[1].Kind = kSegDeleted;
  EXPECT_EQ(FindMemberSpan(ed, 3, 1), std::make_pair(1, 1));
}

TEST_F(FszSpansTest, DeeperGirderRunsThroughAndABeamStops) {
  Member(3, 4).Name = "G1";
  Member(1, 4).Name = "B1";
  MembersAtNode(ed, kY2, "G1", 4);
  ASSERT_EQ(ed.Work.Joints.size(), 2u);  // B1 and the unnamed span 4-7
  EXPECT_EQ(Joint("B1")->Code, 3);
  EXPECT_EQ(Joint("B1")->Mark, 10000);
  // A second named span of the reference line at the node: the beam loses.
  Member(4, 5).Name = "G1";
  MembersAtNode(ed, kY2, "G1", 4);
  EXPECT_EQ(Joint("B1")->Code, 2);
  Member(4, 5).Name.clear();

  Member(1, 4).Name = "G2";
  Member(4, 7).Name = "B1";
  MembersAtNode(ed, kY2, "G1", 4);
  ASSERT_EQ(ed.Work.Joints.size(), 2u);
  EXPECT_EQ(Joint("G2")->Code, 1);
  EXPECT_EQ(Joint("G2")->Mark, 1);
  EXPECT_EQ(Joint("B1")->Code, kJointLoser);
  EXPECT_EQ(MemberEndOutline(ed, Index("B1")), 0);

  // G2 laid along X2 at x = 6, 0.4 m wide: the rectangle stands upright,
  // reaching half its width plus 0.1 m beyond both nodes.
  ASSERT_EQ(MemberEndOutline(ed, Index("G2")), 1);
  const auto& x = ed.Work.NodeOutlineX;
  const auto& y = ed.Work.NodeOutlineY;
  const GeoPoint expect[4] = {{6.2f, -0.3f}, {6.2f, 5.3f}, {5.8f, 5.3f}, {5.8f, -0.3f}};
  for (size_t q = 0; q < 4; ++q)
    for (size_t r = 0; r < 3; ++r) {
      EXPECT_NEAR(x[3 * q + r], expect[q].x, 1e-4) << q;
      EXPECT_NEAR(y[3 * q + r], expect[q].y, 1e-4) << q;
    }
}

TEST_F(FszSpansTest, OfTwoGirdersRunningThroughTheDeeperOneIsChosen) {
  Member(3, 4).Name = "G1";
  Member(1, 4).Name = "G2";
  Member(4, 7).Name = "G3";
  MembersAtNode(ed, kY2, "G1", 4);
  ASSERT_EQ(ed.Work.Joints.size(), 2u);
  EXPECT_EQ(Joint("G3")->Code, 1);
  EXPECT_EQ(Joint("G3")->Mark, kJointThrough);
  EXPECT_EQ(Joint("G2")->Code, kJointStops);
  EXPECT_EQ(MemberEndOutline(ed, Index("G2")), 0);
  EXPECT_EQ(MemberEndOutline(ed, Index("G3")), 1);
  // The neighbour's section leaves the member being outlined alone.
  ed.Work.MemberWidth = 0.3f;
  MemberEndOutline(ed, Index("G3"));
  EXPECT_FLOAT_EQ(ed.Work.MemberWidth, 0.3f);
}

TEST_F(FszSpansTest, ArcLabelPointLiesMidwayOnTheArc) {
  // Segment 0 of Y1 made a quarter circle of radius 5 about node 0, from
  // node 1 at (5, 0) to node 3 at (0, 5).
  FszFloor& f = ed.Floor;
  f.Column[1].X = 5;
  f.Column[3].Y = 5;
  FszGbwRec& a = f.Gbw(0, 0);
  a.Kind = kSegArc;
  a.ArcStColumn = 1;
  a.ArcEdColumn = 3;
  a.Radius = 5;
  ArcMemberLabelPoint(ed, 0, 0, 0);
  EXPECT_NEAR(ed.Work.ArcLabelX, 3.5355f, 1e-3);
  EXPECT_NEAR(ed.Work.ArcLabelY, 3.5355f, 1e-3);
  EXPECT_NEAR(ed.Work.Sagitta, 5 - 3.5355f, 1e-3);
}

TEST_F(FszSpansTest, FootingIsCentredUnderTheColumnAbove) {
  ed.CurFloor = 1;
  AddBaseColumn(2, "C1", 0.4f, 0.8f);
  ed.Floor.UpperColumn = ed.Floor.Column;
  FszMemberRec& up = ed.Floor.UpperColumn[4];
  up.Name = "C1";
  up.Rotation = 0.25f;
  up.EccModeX = 1;
  up.EccModeY = 1;
  FszMemberRec& footing = ed.Floor.Column[4];
  footing.Name = "F1";
  footing.EccModeX = 2;
  footing.EccX = 0.7f;
  AlignFootingToUpperColumn(ed, 4, 2);
  AlignFootingToUpperColumn(ed, 4, 1);
  // Turned a quarter, the column is 0.8 m across x and 0.4 m across y.
  EXPECT_EQ(footing.EccModeX, 3);
  EXPECT_FLOAT_EQ(footing.EccX, 0.4f);
  EXPECT_EQ(footing.EccModeY, 3);
  EXPECT_FLOAT_EQ(footing.EccY, -0.2f);
  EXPECT_FALSE(ed.UpperColumnFound);

  // No column above, or a footing name above: centred, and the search
  // leaves nothing behind for the next outline.
  for (const char* above : {"", "F2"}) {
    up.Name = above;
    footing.EccX = 0.7f;
    AlignFootingToUpperColumn(ed, 4, 2);
    EXPECT_FLOAT_EQ(footing.EccX, 0.0f);
    EXPECT_FALSE(ed.UpperColumnFound) << above;
  }
  footing.X = 99;
  AlignFootingToUpperColumn(ed, 4, 2);
  EXPECT_FALSE(ed.UpperColumnFound);
}

}  // namespace
}  // namespace vorb
