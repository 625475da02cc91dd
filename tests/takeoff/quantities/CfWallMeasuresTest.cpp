// Wall measures per wall kind with their openings, full-height and
// skirting entries beside them, waist walls, outer walls, and the beam
// sides, bottoms and joints taken off the walls.
#include "../items/ItemTestHelpers.h"
#include "MeasureFixture.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// Each test fills a room through MeasureFixture, runs CalcRoomQuantities through Calc and reads
// entries back by code.
struct Walls : MeasureFixture {
  std::vector<std::string> EntryTexts(const std::vector<CfNamedEntryRec>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m.Text());
    return out;
  }
};

TEST_F(Walls, OneMeasurePerWallKindWithItsOpenings) {
  Box(5, 4, {"RC壁", "RC壁", "LGS/65/PB", "RC壁"});
  Opening(0, "AW-1", 1.0f, 1.2f, 1, 0.9f);
  Opening(1, "SD-1", 0.8f, 2.0f);
  Opening(3, "AW-1", 1.0f, 1.2f, 1, 0.9f);
  Opening(3, "W-S", 0.5f, 0.8f, 1, 1.0f);  // 0.4 m2: not deducted from the area
  Calc();
  EXPECT_EQ(Entry(301).Text(), "RC壁\\A[1+2+4]-<AW-1*2+SD-1>");
  // The RC lines are 5 + 4 + 4 = 13 m long, so the area is 13 × 2.4.
  EXPECT_NEAR(MeasureQty(Entry(301)), 13 * 2.4f, 1e-3);  // the lines' areas are net already
  EXPECT_EQ(Entry(351).Text(), "RC壁\\C[1+2+4]-<AW-1*2+SD-1+W-S>");
  // The 351 width takes off each opening's width, 1.0 + 1.0 + 0.8 + 0.5 = 3.3, including the small
  // W-S.
  EXPECT_NEAR(MeasureQty(Entry(351)), 2 * (13 + 3 * 2.4f) - 3.3f, 1e-3);
  EXPECT_EQ(Entry(302).Text(), "LGS/65/PB\\A[3]");
  EXPECT_EQ(Entry(352).Text(), "LGS/65/PB\\C[3]");
  EXPECT_EQ(EntryTexts(e.SkirtingLengthEntries), (Strings{"RC壁\\A[1+2+4]", "LGS/65/PB\\A[3]"}));
  EXPECT_EQ(EntryTexts(e.FullHeightWallEntries),
            (Strings{"RC壁_ｽﾗﾌﾞT=0.150\\A[1+2+4]-<AW-1*2+SD-1>", "LGS/65/PB_ｽﾗﾌﾞT=0.150\\A[3]"}));
  // Storey 3.0 less the slab: 13 m × 2.85 less the upper openings (none set).
  EXPECT_NEAR(MeasureQty(e.FullHeightWallEntries[0]), 13 * 2.85f, 1e-3);
}

TEST_F(Walls, WallCodeFromTheScheduleRoom) {
  struct Case {
    const char* kind;
    std::vector<ScheduleMaterialRec> rows;
    int32_t code;
  } cases[] = {
      {"LGS/65/PB", {Material(101, "LGS/65/PB床"), Material(305, "*LGS/65/PB")}, 305},
      {"LGS/65/PB", {Material(305, "*GL工法")}, 302},
      {"RC壁", {Material(305, "*RC壁")}, 301},
      {"*RC柱=独立", {}, 301},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The list is cleared so that each Link makes the only schedule room, and the room points to
    // the same index every time.
    d.Schedule.ScheduleRooms[1].clear();
    Box(5, 4, {c.kind});
    Link("室", 0, "", c.rows);
    Calc();
    ASSERT_TRUE(Has(c.code));
    EXPECT_TRUE(Has(c.code + 50));
  }
  // The last case had no rows, and its text keeps the starred kind but drops "=独立".
  EXPECT_EQ(Entry(301).Text(), "*RC柱\\A[1+2+3+4]");
}

TEST_F(Walls, FullHeightUnderABeamAndOverAPassage) {
  Box(5, 4, {"RC壁", "垂壁", "RC壁", "LGS"});
  Lines()[1].SetI32(kLineBeamDepth, 600);
  Lines()[1].SetF32(kLineWallHeight, 2.0f);
  Lines()[1].SetI32(kLineWaistOpenings, 500);
  Opening(3, "OPB", 0.9f, 2.0f);
  Calc();
  EXPECT_EQ(e.FullHeightWallEntries[1].Text(), "垂壁_梁H=0.600\\A[2]");
  // 4 m × (3.0 − 0.6 − 0 − 2.4 + 2.0) less 0.5 of openings.
  EXPECT_NEAR(MeasureQty(e.FullHeightWallEntries[1]), 4 * 2.0f - 0.5f, 1e-4);
  // A passage line has no skirting.
  EXPECT_FLOAT_EQ(MeasureQty(e.SkirtingLengthEntries[2]), 0.0f);
  // Its width is the whole line's (垂壁 and LGS are both of the default code).
  EXPECT_EQ(Texts(352), (Strings{"垂壁\\C[2]", "LGS\\C[4]-<>"}));
  // The passage takes off the whole line length of 4, not the opening's 0.9: 2 × (4 + 2.4) − 4 =
  // 8.8.
  for (const auto& m : e.CfLineTypes) {
    if (m.Text() == "LGS\\C[4]-<>") {
      EXPECT_NEAR(MeasureQty(m), 2 * (4 + 2.4f) - 4, 1e-4);
    }
  }
}

TEST_F(Walls, WaistWallsPerKind) {
  struct Case {
    const char* name;
    float waist;
    Strings rc, other;
  } cases[] = {
      {"waist 0.9", 0.9f, {"RC壁\\A[1+3]-<AW-1>"}, {"GB-R\\A[2]"}},
      {"waist 0.005", 0.005f, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Openings and fixtures are cleared so the second case does not carry the first one's AW-1.
    e.Room.openings.clear();
    e.Room.fixtures.clear();
    Box(5, 4, {"RC壁", "GB-R", "RC壁", "Dmy"});
    for (auto& l : Lines()) {
      l.SetF32(kLineWaistHeight, c.waist);
      l.SetF32(kLineWaistArea, 1.0f);
    }
    Opening(0, "AW-1", 1.0f, 1.2f, 1, 0.5f);
    Calc();
    EXPECT_EQ(Texts(311), c.rc);
    EXPECT_EQ(Texts(313), c.other);
  }
  // Neither waist case ever gives a 312 entry.
  EXPECT_FALSE(Has(312));
}

TEST_F(Walls, OuterWallsKeepTheInnerSkirting) {
  Outline({{0, 0}, {0, 5}, {2, 5}, {2, 0}}, {"Dmy_f", "RC壁", "RC壁", "RC壁"});
  Outline({{0, 0}, {0, 5}, {2, 5}, {2, 0}}, {"Dmy_f", "手摺/120/", "GB手摺", "手摺/120/"}, CfRoomRecords::kOutLines);
  Link("ﾊﾞﾙｺﾆｰ", 1);
  // On a balcony the opening is taken off the outer wall, not the room's.
  Opening(2, "AW-1", 1.0f, 1.2f, 1, 0.9f);
  Calc();
  EXPECT_EQ(Entry(301).Text(), "RC壁\\A[2+3+4]");
  EXPECT_EQ(Entry(307).Text(), "手摺/120/\\A[2+4]");
  EXPECT_EQ(Entry(308).Text(), "GB手摺\\A[3]-<AW-1>");
  EXPECT_EQ(EntryTexts(e.SkirtingLengthEntries),
            (Strings{"RC壁\\A[2+3+4]", "手摺/120/\\A[2+4]", "GB手摺\\A[3]-<AW-1>"}));
  // On the balcony the skirting follows the outer lines, and GB手摺's 5 m loses the 1.0 opening
  // width.
  EXPECT_NEAR(MeasureQty(e.SkirtingLengthEntries[2]), 5.0f - 1.0f, 1e-4);
}

TEST_F(Walls, BeamSidesBottomsAndJoints) {
  struct Case {
    const char* name;
    int page;
    int tab;
    int32_t bottomsInsulated;
    std::string beam;
    Strings beams;   // the 301 entries of the beams
    const char* wall;
  } cases[] = {
      {"two joints of 0.6", 0, 0, 0, "+0.500*1.800",
       {"*RC梁側面積\\2ヵ所計=12.00m2", "*RC梁底面積\\1ヵ所計=2.50m2"}, "RC壁\\A[1+2+3+4]-梁仕口[1.20m2=1+2]"},
      {"joints of 0.4 stay", 0, 0, 0, "+0.500*1.400",
       {"*RC梁側面積\\2ヵ所計=8.00m2", "*RC梁底面積\\1ヵ所計=2.50m2"}, "RC壁\\A[1+2+3+4]"},
      {"hidden beam", 0, 0, 0, "-0.500*0.300", {}, "RC壁\\A[1+2+3+4]"},
      {"exterior tab", 1, 0, 0, "+0.500*1.800", {}, "RC壁\\A[1+2+3+4]"},
      {"insulation, bottoms left", 5, 5, 0, "\\+0.500*1.800", {"*RC梁側面積\\2ヵ所計=12.00m2"},
       "RC壁\\A[1+2+3+4]-梁仕口[1.20m2=1+2]"},
      {"insulation, bottoms kept", 5, 5, 1, "\\+0.500*1.800",
       {"*RC梁側面積\\2ヵ所計=12.00m2", "*RC梁底面積\\1ヵ所計=2.50m2"}, "RC壁\\A[1+2+3+4]-梁仕口[1.20m2=1+2]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Beams and frames are cleared so that each case has the one beam added below.
    e.Room.beams.clear();
    e.Room.frames.clear();
    e.Page1 = c.page;
    e.Room.room.SetI32(20, c.tab);
    e.Room.room.SetI32(kRoomBeamBottomsInsulated, c.bottomsInsulated);
    Box(5, 4, {"RC壁"});
    Beam(c.beam, 0, 2, 5, 2.5f, true);
    Calc();
    Strings beams;
    // Only the starred texts are beam entries; the wall's own 301 entry is checked apart.
    for (const auto& t : Texts(301))
      if (t.rfind("*", 0) == 0) beams.push_back(t);
    // 12.00 = 2 sides × 5 × 1.2 and 8.00 = 2 × 5 × 0.8, with the bottom 5 × 0.5 = 2.5. Joints are
    // 0.5 × that side height: 0.6 each is deducted, while 0.4 each is not.
    EXPECT_EQ(beams, c.beams);
    EXPECT_EQ(Entry(301).Text(), c.wall);
  }
}

TEST_F(Walls, DuctBeamsAreNamed) {
  Box(5, 4, {"RC壁"});
  Beam("+0.500*1.800", 0, 2, 5, 2.5f, true);
  // Giving every frame line the name ﾀﾞｸﾄ1 puts that name after 梁側面積 and 梁底面積, in place of the RC
  // prefix.
  for (size_t i = 0; i < e.Room.frames.size(); ++i) e.Room.frames[i].SetStr(73, 20, "ﾀﾞｸﾄ1");
  Calc();
  EXPECT_EQ(Texts(301)[1], "*梁側面積ﾀﾞｸﾄ1\\2ヵ所計=12.00m2");
  EXPECT_EQ(Texts(301)[2], "*梁底面積ﾀﾞｸﾄ1\\1ヵ所計=2.50m2");
}

}  // namespace
}  // namespace vorb::test
