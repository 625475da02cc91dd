#include <gtest/gtest.h>

#include "calc/WallFixture.h"
#include "calc/walls/WallWork.h"

namespace vorb {
namespace {

TEST(WallOpenings, SizesAndAreasByNameAndShape) {
  struct Case {
    const char* name;
    int32_t code;
    float area;
    const char* text;
  };
  // The wall: W 4.50, H 2.80; girder G1 of depth 0.7 on the floor.
  const Case cases[] = {
      {"1.5*2", 5, 3.0f, "?(1.500*2.000)"},
      {"W*2.1", 5, 9.45f, "?(4.500*2.100)"},
      {"2.1*W", 5, 9.45f, "?(4.500*2.100)"},  // the wall's length goes first
      {"8888*H", 5, 12.6f, "?(4.500*2.800)"},
      {"AW1", 5, 2.16f, "AW1?(1.800*1.200)"},
      {"CUT", 5, 1.88f, "CUT?(1.000*2.000-0.120)"},   // shape 2, c × d off
      {"ARC", 5, 0.5655f, "ARC?(0.000+0.565)"},       // shape 14, a half circle on no rectangle
      // A triangle reaching the girder G1 of its suffix: the girder depth
      // enters its area and its text.
      {"TRIG1", 205, 1.0f, "TRI?(1.000*0.600/2+1.000*0.700)"},
      // No fitting of that wall girder: the one naming none.
      {"AW1G1", 205, 3.42f, "AW1?(1.800*1.900)"},
      {"NONE", 5, 0.0f, "NONE"},
  };
  WallFloor f;
  f.Fitting("AW1", "", {"1.8", "1.2", "", "", ""});
  f.Fitting("CUT", "2", {"1", "2", "0.3", "0.4", ""});
  f.Fitting("ARC", "14", {"1.2", "0", "0.6", "", ""});
  f.Fitting("TRI", "16", {"1", "0.6", "", "", ""}, "G1");
  wall::Pass p(*f.run);
  p.floor = 2;
  p.plan = &f.Plan(2);
  p.W = 4.5f;
  p.H = 2.8f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(p.OpeningArea(c.name, c.code), c.area, 1e-4);
    EXPECT_EQ(p.areaText, c.text);
  }
}

TEST(WallOpenings, EdgesOfAnOpeningOnTheWallsBoundary) {
  struct Case {
    int32_t shape, code;
    float reveal, end1, end2, top;
  };
  // 1.80 × 1.20, c 0.3, d 0.4.
  const Case cases[] = {
      {1, 5, 6.0f, 0, 0, 0},       // inside the face
      {1, 2, 4.2f, 0, 0, 0},       // standing on the bottom
      {1, 13, 1.2f, 1.2f, 0, 1.8f},  // full height beside end 1: only its other side
      {1, 205, 6.0f, 0, 0, 0},     // a girder suffix: no place on the face
      {2, 2, 4.5f, 0, 0, 0},       // its bottom edge shortened by c
      {0, 5, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shape) + " at " + std::to_string(c.code));
    wall::OpeningSizes z;
    z.Shape = c.shape;
    z.W = 1.8f;
    z.H = 1.2f;
    z.C = 0.3f;
    z.D = 0.4f;
    EXPECT_NEAR(wall::RevealLength(z, c.code), c.reveal, 1e-4);
    EXPECT_NEAR(wall::SideAtEnd1(z, c.code), c.end1, 1e-4);
    EXPECT_NEAR(wall::SideAtEnd2(z, c.code), c.end2, 1e-4);
    EXPECT_NEAR(wall::SideAtTop(z, c.code), c.top, 1e-4);
  }
}

TEST(WallOpenings, WindowDeductionsAndRevealsInTheWallLines) {
  struct Case {
    int32_t code;
    const char* conc;
    const char* form;
  };
  // AW1 1.80 × 1.20 = 2.16 m2 in a wall 5.00 × 2.80 × 0.15, reveals asked
  // for: 2 × 3.00 × 0.15 = 0.90 inside the face, 4.20 × 0.15 on its bottom.
  const Case cases[] = {
      {5, "5.00*2.80*0.150-0.32", "5.00*2.80*2-4.32+0.90"},  // 2.16 × 0.15 = 0.324
      {2, "5.00*2.80*0.150-0.32", "5.00*2.80*2-4.32+0.63"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    WallFloor f;
    f.run->W.Cond.OpenInsideFormwork = 1;
    f.Fitting("AW1", "1", {"1.8", "1.2", "", "", ""});
    f.FixedOpening("AW1", c.code);
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), 1u);
    EXPECT_EQ(f.Block().Conc.Formula, c.conc);
    EXPECT_EQ(f.Block().Form.Formula, c.form);
    EXPECT_EQ(f.run->W.Lists.SubLines.at(0).Text1, "5.00*2.80*0.150A#BAW1?(1.800*1.200)*0.150*1#C#D");
  }
}

TEST(WallOpenings, OpeningsOfHalfASquareMetreOnlyWhenAllAreDeducted) {
  for (uint8_t all : {0, 1}) {
    SCOPED_TRACE(all);
    WallFloor f;
    f.run->W.Cond.OpenLackDeduct = all;
    f.FixedOpening("1*0.5", 5);
    f.Calc();
    EXPECT_EQ(f.Block().Conc.Formula, all ? "5.00*2.80*0.150-0.08" : "5.00*2.80*0.150");
    EXPECT_EQ(f.Block().Form.Formula, all ? "5.00*2.80*2-1.00+0.00" : "5.00*2.80*2-0.00+0.00");
  }
}

TEST(WallOpenings, NamesCountsAndWallTypeInTheHeader) {
  struct Case {
    const char* what;
    std::string wallName;
    std::vector<std::pair<std::string, int32_t>> fixed;  // name, position code
    const char* headerEnd;
    const char* type;
  };
  const Case cases[] = {
      {"two equal openings", "W1", {{"D1", 5}, {"D1", 5}}, "....D1(2)", ""},
      {"same name, other places", "W1", {{"D1", 5}, {"D1", 2}}, "....D1...D1", ""},
      {"register sizes of an FX fitting", "W1", {{"FX1", 5}, {"FX2", 5}}, "....1.5*2...W*2.1", ""},
      {"the last full-length opening decides", "W1", {{"A", 12}, {"B", 15}}, "....A...B", "(袖壁)"},
      {"a PW wall is a waist wall", "PW1", {}, "....", "(腰壁)"},
      {"an opening of another run is not the wall's", "W1", {}, "....", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    f.Plan(2).Lines[0].WallName = c.wallName;
    f.run->Lists.Wall[0].Name = c.wallName;
    for (const auto& [n, code] : c.fixed) f.FixedOpening(n, code);
    f.FixedOpening("Z9", 5, 1);  // on another run
    for (const auto& [n, w, h] : {std::tuple{"FX1", "1.500", "2.000"}, std::tuple{"FX2", "8888", "2.100"}}) {
      std::array<uint8_t, 164> raw{};
      RecordWriter out{std::span<uint8_t>(raw)};
      out.Str(8, 30, n);
      out.Str(122, 6, w);
      out.Str(129, 6, h);
      f.run->Extra.Fittings.push_back(raw);
    }
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), 1u);
    const std::string memo = f.Block().Memo;
    EXPECT_TRUE(memo.ends_with(c.headerEnd)) << memo;
    EXPECT_NE(memo.find(std::string("..") + c.type + "上梁("), std::string::npos) << memo;
    EXPECT_TRUE(f.io.Texts().empty());
  }
}

TEST(WallOpenings, AnFxOpeningWithoutRegisterSizeIsNoticed) {
  WallFloor f;
  f.FixedOpening("FX7", 5);
  f.Calc();
  ASSERT_EQ(f.io.Texts().size(), 1u);
  EXPECT_EQ(f.io.Texts()[0], "FX異常");
  EXPECT_TRUE(f.Block().Memo.ends_with("....FX7"));
}

}  // namespace
}  // namespace vorb
