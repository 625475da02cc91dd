// The member lookups of the framing plan: which floor's list a name is
// looked up in, which of two equal names wins, the fallbacks for names and
// files that are missing, and the offsets of members from their nodes.
#include <gtest/gtest.h>

#include "framing/FszLists.h"
#include "FszFixture.h"

namespace vorb {
namespace {

using namespace test;

// Each test starts from the plan that FszFixture's Make builds; `ed` and `home` also come from the
// fixture.
struct FszListsTest : FszFixture {
  void SetUp() override { Make({6}, {5}, 4, 3); }
};

// The expected depths show that "FG" names are read from floor 1's list and other names from floor
// 3's. Lookups are case-sensitive, a name found on no list gives depth 0, and of two equal names
// the later record wins.
TEST_F(FszListsTest, GirdersAreLookedUpOnTheirFloorAndTheLastNameWins) {
  AddGirder(1, "FG1", 0.5f, 1.2f);
  AddGirder(3, "FG1", 0.3f, 0.4f);  // a floor-3 list never holds foundation girders
  AddGirder(3, "G1", 0.3f, 0.6f);
  AddGirder(3, "G1", 0.35f, 0.75f);
  AddGirder(2, "G2", 0.3f, 0.9f);
  const struct {
    const char* name;
    float depth;
  } cases[] = {{"FG1", 1.2f}, {"fG1", 0.0f}, {"G1", 0.75f}, {"g1", 0.0f}, {"G2", 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(GirderListDepth(ed, c.name), c.depth);
  }
  LookupGirderSection(ed, "G1");
  EXPECT_FLOAT_EQ(ed.Work.MemberWidth, 0.35f);
  EXPECT_TRUE(ed.Work.Girder.Found);
  // An unknown name clears Found but still fills width and depth, so callers must check Found
  // before trusting them.
  LookupGirderSection(ed, "G9");
  EXPECT_FALSE(ed.Work.Girder.Found);
  EXPECT_FLOAT_EQ(ed.Work.MemberWidth, 0.3f);
  EXPECT_FLOAT_EQ(ed.Work.Girder.DepthB, 0.6f);
}

// With FootingBandView set, a girder linked to an existing footing takes that footing's width 0.9.
// Its band size is BaseHeight + SlopeHeight = 0.25 + 0.1 = 0.35.
TEST_F(FszListsTest, ContinuousFootingViewTakesTheFootingWidth) {
  AddGirder(1, "FG1", 0.5f, 1.2f, "F1");
  AddGirder(1, "FG2", 0.5f, 1.2f, "F7");  // no such footing
  AddGirder(1, "FG3", 0.5f, 1.2f);
  FootingLstRec& f = AddFooting("F1", 0.9f, 0.9f);
  f.BaseHeight = 0.25f;
  f.SlopeHeight = 0.1f;
  ed.FootingBandView = true;
  LookupGirderSection(ed, "FG1");
  EXPECT_TRUE(ed.Work.Girder.BandFooting);
  EXPECT_FLOAT_EQ(ed.Work.MemberWidth, 0.9f);
  EXPECT_FLOAT_EQ(ed.Work.Girder.BandSize, 0.35f);
  // A link to a missing footing, no link at all and an unknown girder all leave BandFooting false.
  for (const char* name : {"FG2", "FG3", "FG9"}) {
    LookupGirderSection(ed, name);
    EXPECT_FALSE(ed.Work.Girder.BandFooting) << name;
  }
  EXPECT_EQ(ContinuousFootingName(ed, "FG1"), "F1");
  EXPECT_EQ(ContinuousFootingName(ed, "FG3"), "");
}

// Unknown footing, column and wall names fall back to fixed sections, so lookups never leave the
// work values unset.
TEST_F(FszListsTest, SectionsOfUnknownNamesAndTrapezoidFootings) {
  LookupFszSection(ed, 0, "F9");
  EXPECT_FLOAT_EQ(ed.Work.A, 1.0f);
  EXPECT_FLOAT_EQ(ed.Work.B, 1.0f);
  EXPECT_EQ(ed.Work.FootingShape, 1);
  LookupFszSection(ed, 1, "C9");
  EXPECT_FLOAT_EQ(ed.Work.Dx, 0.5f);
  EXPECT_FLOAT_EQ(ed.Work.T, 0.0f);
  LookupWallSection(ed, "W9");
  EXPECT_FLOAT_EQ(ed.Work.MemberWidth, 0.15f);

  // For shape 5 the cut is the gap between the plan size and SizeZ. Wide: 2.0 − 1.5 = 0.5 in
  // Cut[2]. Narrow: 1.5 − 1.0 = 0.5 in Cut[6], and A grows to SizeZ.
  FootingLstRec& wide = AddFooting("F5", 2.0f, 1.0f, 5);
  wide.SizeZ = 1.5f;
  LookupFszSection(ed, 0, "F5");
  EXPECT_FLOAT_EQ(ed.Work.Cut[2], 0.5f);
  EXPECT_FLOAT_EQ(ed.Work.Cut[3], 1.0f);
  FootingLstRec& narrow = AddFooting("F6", 1.0f, 1.0f, 5);
  narrow.SizeZ = 1.5f;
  LookupFszSection(ed, 0, "F6");
  EXPECT_FLOAT_EQ(ed.Work.Cut[6], 0.5f);
  EXPECT_FLOAT_EQ(ed.Work.A, 1.5f);
}

// Only a column file is saved, so floor 2's base column list must be built from its column
// records.
TEST_F(FszListsTest, BaseColumnsFallBackToTheColumnRecords) {
  LstLists lists;
  lists.Column[2].emplace_back().Name = "C1";
  lists.Column[2].back().SizeX = 0.7f;
  lists.Column[2].back().Add.AddCFormula[0] = "1+1";
  LstFloors floors{4, 0, ed.Project.FloorNames};
  ASSERT_TRUE(SaveLstFiles(lists, kLstColumn, home.Path(), floors));
  ASSERT_TRUE(LoadFszMemberLists(ed, 2));
  ASSERT_EQ(ed.Lists.Lst.BColumn[2].size(), 1u);
  const BColumnLstRec& b = ed.Lists.Lst.BColumn[2][0];
  EXPECT_EQ(b.Name, "C1");
  EXPECT_FLOAT_EQ(b.SizeX, 0.7f);
  EXPECT_EQ(b.Add.AddCFormula[0], "");  // the additions lie beyond byte 332
}

// With sizes 0.4 and 0.6, X uses half the second (0.3) and Y half the first (0.2). Mode 1 gives
// half − ecc on X and ecc − half on Y, mode 2 flips both signs, and mode 3 passes the eccentricity
// through unchanged.
TEST_F(FszListsTest, EccentricityCodesRunOppositeWaysOnTheTwoAxes) {
  const struct {
    int32_t mode;
    float x, y;
  } cases[] = {{1, 0.3f - 0.1f, 0.1f - 0.2f}, {2, 0.1f - 0.3f, 0.2f - 0.1f}, {3, 0.1f, 0.1f}};
  for (const auto& c : cases) {
    FszMemberRec n;
    n.EccModeX = n.EccModeY = c.mode;
    n.EccX = n.EccY = 0.1f;
    CalcNodeEccentricity(ed, n, 0.4f, 0.6f);
    EXPECT_FLOAT_EQ(ed.Work.NodeOffsetX, c.x) << c.mode;
    EXPECT_FLOAT_EQ(ed.Work.NodeOffsetY, c.y) << c.mode;
  }
  FszGbwRec& g = ed.Floor.Gbw(0, 0);
  g.EccMode = 1;
  g.EccValue = 0.05f;
  g.EccModeW = 2;
  g.EccValueW = 0.05f;
  // InpGroup picks which pair is read: girders use EccMode/EccValue (mode 1: 0.05 − 0.2), walls
  // use EccModeW/EccValueW (mode 2: 0.2 − 0.05).
  ed.InpGroup = kGroupGirder;
  EXPECT_FLOAT_EQ(CalcMemberOffset(ed, 0, 0, 0.4f), 0.05f - 0.2f);
  ed.InpGroup = kGroupWall;
  EXPECT_FLOAT_EQ(CalcMemberOffset(ed, 0, 0, 0.4f), 0.2f - 0.05f);
}

}  // namespace
}  // namespace vorb
