// The vertical section of an axis: the unrolled lengths and captions, the
// columns, girder spans, walls and their openings as boxes of (distance,
// level), and the fitting of the elevation into its paint box.
#include <gtest/gtest.h>

#include "FszFixture.h"
#include "framing/FszSection.h"

namespace vorb {
namespace {

using test::FszFixture;

struct FszSectionModel : FszFixture {
  static std::vector<std::pair<float, float>> Corners(const FszSectionBox& b) {
    std::vector<std::pair<float, float>> out;
    for (const GeoPoint& p : b.Corners) out.emplace_back(p.x, p.y);
    return out;
  }
};

using Pts = std::vector<std::pair<float, float>>;

TEST_F(FszSectionModel, AGirderBetweenTwoColumns) {
  Make({6}, {4});
  ed.Floor.Column[0].Name = "C1";
  ed.Floor.Column[1].Name = "C2";
  ed.Floor.GBW[0][0].Name = "G1";
  AddGirder(2, "G1", 0.4f, 0.7f);
  const FszSection s = FszBuildSection(ed, 0);
  EXPECT_EQ(s.SegLen, std::vector<float>{6});
  EXPECT_EQ(s.NodeAt, (std::vector<float>{0, 6}));
  EXPECT_EQ(s.NodeCaption, (std::vector<std::string>{"X1", "X2"}));
  EXPECT_FLOAT_EQ(s.Storey, 3.5f);
  EXPECT_FLOAT_EQ(s.Top, 3.5f);
  ASSERT_EQ(s.Columns.size(), 2u);
  EXPECT_EQ(Corners(s.Columns[0]), (Pts{{-0.25f, 0}, {0.25f, 0}, {0.25f, 3.5f}, {-0.25f, 3.5f}}));
  EXPECT_EQ(s.Columns[1].Name, "C2");
  EXPECT_FLOAT_EQ(s.Columns[1].Corners[0].x, 5.75f);
  ASSERT_EQ(s.Girders.size(), 1u);
  EXPECT_EQ(s.Girders[0].Name, "G1");
  const Pts g = Corners(s.Girders[0]);
  EXPECT_FLOAT_EQ(g[0].first, 0.25f);
  EXPECT_NEAR(g[0].second, 2.8f, 1e-5);
  EXPECT_FLOAT_EQ(g[1].first, 5.75f);
  EXPECT_FLOAT_EQ(g[2].second, 3.5f);
  // An unknown girder is taken 0.6 deep.
  EXPECT_FLOAT_EQ(FszSectionGirderDepth(ed, "G9"), 0.6f);
  // Centred in a 440 × 240 box: 400 / 6 and 200 / 3.5 pixels a metre.
  const FszSectionView v = FszFitSection(s, 440, 240);
  EXPECT_FLOAT_EQ(v.Scale, 200 / 3.5f);
  EXPECT_EQ(v.X(3), 220);
  EXPECT_EQ(v.Y(1.75f), 120);
}

TEST_F(FszSectionModel, AContinuousGirderIsOneSpanAndHeightsRaiseTheTop) {
  Make({3, 3}, {4});
  FszFloor& f = ed.Floor;
  f.GBW[0][0].Name = f.GBW[0][1].Name = "G1";
  f.GBW[0][0].EdColumn = 1 - kFszInnerShift;
  f.GBW[0][1].StColumn = 1 - kFszInnerShift;
  f.GBW[0][1].TopEd = 0.3f;
  f.Column[0].Name = "C1";
  f.Column[0].Level = 5;
  f.Column[2].Name = "C3";
  const FszSection s = FszBuildSection(ed, 0);
  ASSERT_EQ(s.Girders.size(), 2u);
  EXPECT_EQ(s.Girders[0].Name, "G1");
  EXPECT_FALSE(s.Girders[0].Continued);
  EXPECT_EQ(s.Girders[1].Name, "");
  EXPECT_TRUE(s.Girders[1].Continued);
  EXPECT_FLOAT_EQ(s.Girders[1].Corners[2].y, 3.8f);
  EXPECT_FLOAT_EQ(s.Top, 5.0f);
  ASSERT_EQ(s.Columns.size(), 2u);
  EXPECT_FLOAT_EQ(s.Columns[0].Corners[2].y, 5.0f);
  EXPECT_FLOAT_EQ(s.Columns[1].Corners[2].y, 3.5f);  // no height: up to the storey
  EXPECT_EQ(FszSectionSpan(f, false, 0, 1), 0 * 1000 + 1);
  EXPECT_EQ(FszSectionSpan(f, true, 0, 1), 1 * 1000 + 1);
}

TEST_F(FszSectionModel, WallsAndTheirOpenings) {
  Make({6}, {4});
  FszFloor& f = ed.Floor;
  f.Column[0].Name = "C1";
  f.Column[1].Name = "C2";
  f.GBW[0][0].Name = "G1";
  f.GBW[0][0].WallName = "W1";
  AddGirder(2, "G1", 0.4f, 0.7f);
  auto opening = [&](const std::string& name, int32_t pos, float x) {
    FixAllRec o;
    o.FixName = name;
    o.FixPos = pos;
    o.FixLine = 0;
    o.FixSeg = 0;
    o.FixA = x;
    f.FixAllList.push_back(o);
  };
  opening("W*H", 11, 0);
  opening("0.9*2.0", 14, 2.25f);
  opening("1.2*1.0", 1, 0);
  const FszSection s = FszBuildSection(ed, 0);
  ASSERT_EQ(s.Walls.size(), 1u);
  EXPECT_EQ(s.Walls[0].Name, "W1");
  const Pts w = Corners(s.Walls[0]);
  EXPECT_EQ(w[0], std::make_pair(0.25f, 0.0f));
  EXPECT_NEAR(w[2].second, 2.8f, 1e-5);  // up to the girder's underside
  ASSERT_EQ(s.Openings.size(), 3u);
  // "W*H" fills the wall.
  EXPECT_NEAR(s.Openings[0].Corners[0].x, 0.25f, 1e-4);
  EXPECT_NEAR(s.Openings[0].Corners[0].y, 0.0f, 1e-4);
  EXPECT_NEAR(s.Openings[0].Corners[5].x, 5.75f, 1e-4);
  EXPECT_NEAR(s.Openings[0].Corners[5].y, 2.8f, 1e-4);
  // Code 14: at its plan position, at mid height.
  EXPECT_NEAR(s.Openings[1].Corners[0].x, 1.8f, 1e-4);
  EXPECT_NEAR(s.Openings[1].Corners[0].y, 0.4f, 1e-4);
  // Code 1: at the wall's start, on the floor.
  EXPECT_NEAR(s.Openings[2].Corners[0].x, 0.25f, 1e-4);
  EXPECT_NEAR(s.Openings[2].Corners[0].y, 0.0f, 1e-4);
  // Sizes from the register: a round fitting, one of two heights.
  ed.Lists.Tateg = {{"AW1", "15", {"0.3", "", "", "", ""}}, {"AW2", "14", {"900", "600", "300", "", ""}}};
  const GeoPoint round = FszSectionOpeningSize(ed, "AW1", 5, 3);
  EXPECT_FLOAT_EQ(round.x, 0.6f);
  EXPECT_FLOAT_EQ(round.y, 0.6f);
  const GeoPoint two = FszSectionOpeningSize(ed, "AW2", 5, 3);
  EXPECT_FLOAT_EQ(two.x, 0.9f);
  EXPECT_FLOAT_EQ(two.y, 0.9f);
  const GeoPoint h = FszSectionOpeningSize(ed, "h*1.5", 5, 3);  // "H*x" reads as "x*H"
  EXPECT_FLOAT_EQ(h.x, 1.5f);
  EXPECT_FLOAT_EQ(h.y, 3.0f);
}

}  // namespace
}  // namespace vorb
