/*
 * Tests of the pressure-slab pass: each test builds a fresh RPlateFloor fixture, declares girder
 * records, slab outlines (Polygon, or Point/Girder/Region) and member list records, sets condition
 * fields, then calls Run and checks the result. Results are read back as level-1 line texts
 * through Figure and Line, as level-2 summary records, as notices collected in io, and as the
 * girder contact table kept in the run. All setup has to happen before Run, since the checks only
 * read what Run wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "calc/slabs/RPlatePass.h"
#include "calc/RPlateFixture.h"

namespace vorb {
namespace {

using test::RPlateFloor;

// A 10 × 5 m slab inside 0.4 m girders on a 10.4 × 5.4 m grid.
void TenByFive(RPlateFloor& fl, int32_t below) {
  // 0.4 m girders on a 10.4 × 5.4 m grid leave 0.2 m on each side, so the clear slab is 10.00 ×
  // 5.00.
  fl.GirderRec("G1", 0.4f, 1.0f);
  fl.Polygon("R1", {{0, 0}, {10.4f, 0}, {10.4f, 5.4f}, {0, 5.4f}}, {"G1"}, 0, below);
  RPlateLstRec& r = fl.Member("R1", 0.3f);
  // These thicknesses give the 0.050 factor of the blinding lines and the 0.100 factor of the
  // ground lines in the cases below.
  r.LeanConcThick = 0.05f;
  r.GravelThick = 0.1f;
}

// Figure returns "formula|product|quantity" of a line class, and "||" stands for an empty line;
// the five checks compare with conc, form, blind, blindForm and ground in that order.
TEST(RPlatePass, ConcreteFormworkAndGroundTexts) {
  struct Case {
    const char* what;
    int32_t below;
    const char* opening;  // plan opening size text, count 1
    bool smallDeducted;
    float rowX, rowY;  // a list opening row deducted from the concrete
    const char *conc, *form, *blind, *blindForm, *ground;
  };
  // Worked deductions: 50.00 − 1.20 = 48.80, and × 0.3 gives 14.64; 48.80 × 0.05 = 2.44. An
  // opening of 0.5 m2 stays unless the option is on, giving 49.50 × 0.3 = 14.85. A list row of 0.4
  // × 0.5 = 0.20 always goes, giving 49.80 × 0.3 = 14.94.
  const Case cases[] = {
      {"formwork under the slab", 0, "", false, 0, 0, "10.00*5.00*0.300|=15.00*1|15.00", "10.00*5.00|=50.00*1|50.00",
       "||", "||", "||"},
      {"blinding and groundwork, 1.2 m2 deducted", 4, "1.2*1.0", false, 0, 0,
       "(10.00*5.00-1.20)*0.300|=14.64*1|14.64", "||", "(10.00*5.00-1.20)*0.050|=2.44*1|2.44",
       "10.00*2+5.00*2|=30.00*1|30.00", "(10.00*5.00-1.20)*0.100|=4.88*1|4.88"},
      {"an opening of 0.5 m2 stays", 1, "0.5*1", false, 0, 0, "10.00*5.00*0.300|=15.00*1|15.00", "||", "||", "||",
       "(10.00*5.00)*0.100|=5.00*1|5.00"},
      {"an opening of 0.5 m2 deducted by the option", 3, "0.5*1", true, 0, 0,
       "(10.00*5.00-0.50)*0.300|=14.85*1|14.85", "||", "(10.00*5.00-0.50)*0.050|=2.48*1|2.48",
       "10.00*2+5.00*2|=30.00*1|30.00", "||"},
      {"nothing under the slab", 2, "", false, 0, 0, "10.00*5.00*0.300|=15.00*1|15.00", "||", "||", "||", "||"},
      {"a list opening row is deducted whatever its size", 0, "", false, 0.4f, 0.5f,
       "(10.00*5.00-0.20)*0.300|=14.94*1|14.94", "10.00*5.00|=50.00*1|50.00", "||", "||", "||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RPlateFloor fl;
    TenByFive(fl, c.below);
    fl.run.W.Cond.SuteconFormwork = 1;
    fl.run.W.Cond.OpenLackDeduct = c.smallDeducted ? 1 : 0;
    FszSlabRec& item = fl.Plan().RPlateRegions.back();
    // An empty opening text leaves the plan item without openings.
    if (*c.opening) {
      item.OpenCount = 1;
      item.OpenName[0] = c.opening;
      item.OpenNum[0] = 1;
    }
    // Only a positive rowX adds the list opening row, marked for deduction from the concrete.
    if (c.rowX > 0) {
      fl.Voids().OpenSizeX[0] = c.rowX;
      fl.Voids().OpenSizeY[0] = c.rowY;
      fl.Voids().OpenDedCon[0] = 1;
    }
    fl.Run();
    EXPECT_EQ(fl.Figure(kLineConcrete), c.conc);
    EXPECT_EQ(fl.Figure(kLineFormwork), c.form);
    EXPECT_EQ(fl.Figure(301), c.blind);
    EXPECT_EQ(fl.Figure(401), c.blindForm);
    EXPECT_EQ(fl.Figure(501), c.ground);
  }
}

TEST(RPlatePass, StepsAddTheirWallAreas) {
  RPlateFloor fl;
  TenByFive(fl, 0);
  FszSlabRec& item = fl.Plan().RPlateRegions.back();
  item.StepCount = 2;
  item.StepName[0] = "2*1*0.5";  // code 5: a pit inside, four walls
  item.StepPos[0] = 5;
  item.StepName[1] = "1.0*0.5";  // no first factor: it counts 0
  item.StepPos[1] = 11;
  fl.Run();
  // concrete: walls less the thickness 0.5 × (4 + 2 − 4 × 0.3) = 2.40;
  // formwork: walls 0.5 × (4 + 2) = 3.00 and inside 0.5 × (2 × 1.4 + 2 × 0.4) = 1.80
  EXPECT_EQ(fl.Figure(kLineConcrete), "(10.00*5.00+2.40)*0.300|=15.72*1|15.72");
  // Concrete is (50.00 + 2.40) × 0.3 = 15.72, and formwork adds 3.00 + 1.80 = 4.80 to the 50.00 of
  // the underside.
  EXPECT_EQ(fl.Figure(kLineFormwork), "10.00*5.00+4.80|=54.80*1|54.80");
}

// A 6 × 4 m slab in 0.4 m girders reaching 1.5 m down, its underside
// 1.00 m below the ground.
struct EarthCase {
  const char* what;
  int32_t floor;
  int32_t pattern;  // extra-excavation pattern; 4 is the fixed 0.5 m
  // top is the slab top passed to Polygon; girderTop is the girder top passed to GirderRec.
  float top, girderTop;
  const char *dig, *back, *surplus, *fill;
};

// Surplus is dig less backfill: 15.00 − (−9.00) = 24.00. Without extra excavation it is 6 × 4 × 1
// = 24.00 less a backfill of 0. An underside above the ground gives no digging, only a fill of 6 ×
// 4 × 0.20 = 4.80.
TEST(RPlatePass, EarthworkOverTheExcavationOutline) {
  const EarthCase cases[] = {
      {"extra excavation 0.5 m", 1, 4, -0.7f, 0, "5.00*3.00*1.00|=15.00*1|15.00", "-9.00*1.00|=-9.00*1|-9.00",
       "15.00+9.00|=24.00*1|24.00", "||"},
      {"no extra excavation", 1, 0, -0.7f, 0, "6.00*4.00*1.00|=24.00*1|24.00", "||", "24.00-0.00|=24.00*1|24.00", "||"},
      {"underside 0.2 m above the ground", 1, 4, 0.5f, 0.5f, "||", "||", "||", "6.00*4.00*0.20|=4.80*1|4.80"},
      // The project header holds ground levels for floor entries 1-21 only.
      {"floor entry beyond the ground-level settings", 22, 0, -0.7f, 0, "6.00*4.00*1.00|=24.00*1|24.00", "||",
       "24.00-0.00|=24.00*1|24.00", "||"},
  };
  for (const EarthCase& c : cases) {
    SCOPED_TRACE(c.what);
    RPlateFloor fl(c.floor);
    // Sets ground level 0 for floor entry 1. Entry 22 lies beyond the settings yet yields the same
    // figures as entry 1.
    fl.run.Header.GLSetting[1] = 0;
    fl.run.W.Cond.YoboriPattern = c.pattern;
    fl.run.W.Cond.YoboriFixed = "0.5";
    fl.GirderRec("G1", 0.4f, 1.5f, c.girderTop);
    fl.Polygon("R1", {{0, 0}, {6.4f, 0}, {6.4f, 4.4f}, {0, 4.4f}}, {"G1"}, c.top, 3);
    fl.Member("R1", 0.3f);
    fl.Run();
    EXPECT_EQ(fl.Figure(801), c.dig);
    EXPECT_EQ(fl.Figure(1101), c.back);
    EXPECT_EQ(fl.Figure(1201), c.surplus);
    EXPECT_EQ(fl.Figure(901), c.fill);
  }
}

// Mode 1 blanks the dig and backfill lines but keeps the surplus, while mode 2 blanks the surplus
// as well. In both modes summary slot 5 reads 0.00, and slot 9 carries 24.00 only in mode 1.
TEST(RPlatePass, EarthworkOptionBlanksLinesInTheSummary) {
  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    RPlateFloor fl;
    fl.run.W.Cond.EarthMode = mode;
    fl.run.W.Cond.YoboriPattern = 4;
    fl.run.W.Cond.YoboriFixed = "0.5";
    fl.GirderRec("G1", 0.4f, 1.5f);
    fl.Polygon("R1", {{0, 0}, {6.4f, 0}, {6.4f, 4.4f}, {0, 4.4f}}, {"G1"}, -0.7f, 3);
    fl.Member("R1", 0.3f);
    fl.Run();
    EXPECT_EQ(fl.Figure(801), "||");
    EXPECT_EQ(fl.Figure(1101), "||");
    EXPECT_EQ(fl.Figure(1201), mode == 1 ? "15.00+9.00|=24.00*1|24.00" : "||");
    const auto recs = fl.Level2();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].Earthwork[5], "0.00");
    EXPECT_EQ(recs[0].Earthwork[9], mode == 1 ? "24.00" : "0.00");
  }
}

// Each outline becomes a span pair. The trapezoid uses the mean of its parallel sides, (6 + 4) / 2
// = 5, by its height of 3. The triangle's area of 12 appears as 4 × 3. The general quadrilateral's
// shoelace area (0 + 12 + 20 + 0) / 2 = 16 becomes the square 4 × 4.
TEST(RPlatePass, SpansOfRectanglesTrapezoidsAndTriangles) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> pts;
    const char* conc;
  };
  const Case cases[] = {
      {"rectangle traced from its short side", {{6, 0}, {6, 4}, {0, 4}, {0, 0}}, "6.00*4.00*0.300"},
      {"trapezoid of 6 and 4 m, 3 m apart", {{0, 0}, {6, 0}, {5, 3}, {1, 3}}, "5.00*3.00*0.300"},
      {"triangle of base 6 and height 4", {{0, 0}, {6, 0}, {0, 4}}, "4.00*3.00*0.300"},
      {"quadrilateral as an equal square", {{0, 0}, {4, 0}, {5, 3}, {0, 4}}, "4.00*4.00*0.300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RPlateFloor fl;
    fl.Polygon("R1", c.pts, {"X"});  // no girder record: sides on the centre lines
    fl.Member("R1", 0.3f);
    fl.Run();
    EXPECT_EQ(fl.Line(kLineConcrete).Formula, c.conc);
    // No notice may be shown for any of these outlines.
    EXPECT_TRUE(fl.io.shown.empty());
  }
}

TEST(RPlatePass, ArcSidesMakeAnEqualSquareOfTheArea) {
  // A half circle of radius 2: a straight side and an arc girder bulging out.
  RPlateFloor fl;
  fl.HalfDisc("X", -2);  // the radius's size counts
  fl.Member("R1", 0.3f);
  fl.Run();
  EXPECT_EQ(fl.Line(kLineConcrete).Formula, "2.51*2.51*0.300");  // √(π · 2² / 2) ≈ 2.507
  EXPECT_TRUE(fl.io.shown.empty());
}

// A five-sided outline raises both notices, yet still gets a header line, while its concrete
// figure is zero and so is not printed.
TEST(RPlatePass, FiveSidesAreReportedAndGetNoSpans) {
  RPlateFloor fl;
  fl.Polygon("R1", {{0, 0}, {6, 0}, {6, 4}, {3, 6}, {0, 4}}, {"X"});
  fl.Member("R1", 0.3f);
  fl.Run();
  EXPECT_EQ(fl.io.Texts(), (std::vector<std::string>{
                               "計算できない耐圧版があります\r\n1F       (#1)    R1",
                               "面積がゼロになっているか、辺の長さがマイナスになっている耐圧版があります\r\n1F       (#1)    R1\r\n"}));
  EXPECT_EQ(fl.Line(kLineHeader).ItemName, "R1");  // computed all the same
  EXPECT_EQ(fl.Line(kLineConcrete).Formula, "");   // 0.00 is not printed
}

// Four girders of different kinds share formwork kind 3. Each covers a 5.0 m side (5.4 − 0.4) to
// the slab depth of 0.5, so every row t gets 5.0 × 0.5 = 2.5 in column 3.
TEST(RPlatePass, ContactAreasAlongGirderFacesByGirderKind) {
  RPlateFloor fl;
  // The covered side formwork is booked under the girder's formwork kind,
  // whatever its concrete kind.
  for (const char* g : {"FG1", "FB1", "G1", "B1"}) {
    GirderLstRec& r = fl.GirderRec(g, 0.4f, 1.0f, 0, 8);
    r.CalKata = 1;
    r.KatawakuKind = 3;
  }
  fl.Polygon("R1", {{0, 0}, {5.4f, 0}, {5.4f, 5.4f}, {0, 5.4f}}, {"FG1", "FB1", "G1", "B1"});
  fl.Member("R1", 0.5f);
  fl.Run();
  for (size_t t = 0; t < 4; ++t) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(fl.run.RPlateGirderContact[t][3], 2.5f, 1e-4f);
    float others = 0;
    // The remaining 99 columns of each row must stay at zero.
    for (size_t k = 0; k < 100; ++k)
      if (k != 3) others += fl.run.RPlateGirderContact[t][k];
    EXPECT_EQ(others, 0.0f);
  }
  // The header lists the girder name of each side in outline order.
  EXPECT_EQ(fl.Line(kLineHeader).Formula, "(#1)..   FG1...FB1...G1...B1.....SL天 0.00m");
}

TEST(RPlatePass, OutlineCornersOnTheGirderFaces) {
  // Plan points 2-5, the first and last corner entries stored as entry − 10000.
  RPlateFloor fl;
  fl.GirderRec("G1", 0.4f, 2.0f);  // reaching past the slab, 1.5 m down
  // These two points come first, so the slab's corners become later plan entries.
  fl.Point(50, 50);
  fl.Point(60, 60);
  const int32_t a = fl.Point(0, 0), b = fl.Point(6.4f, 0), c = fl.Point(6.4f, 4.4f), d = fl.Point(0, 4.4f);
  fl.Region("R1", {a - 10000, b, c, d - 10000},
            {{fl.Girder(a, b, "G1"), 0}, {fl.Girder(b, c, "G1"), 0}, {fl.Girder(c, d, "G1"), 0}, {fl.Girder(d, a, "G1"), 0}},
            -1.5f);
  // The empty third name leaves that side without a grid label in the header.
  fl.Plan().RunNames = {"X1", "Y2", "", "Y1"};  // grid lines of the runs
  fl.Member("R1", 0.3f);
  fl.Run();
  // Clear spans are 6.4 − 0.4 = 6.00 by 4.4 − 0.4 = 4.00.
  EXPECT_EQ(fl.Line(kLineConcrete).Formula, "6.00*4.00*0.300");
  EXPECT_EQ(fl.Line(kLineHeader).Formula, "(#1)..   G1 (X1) ...G1 (Y2) ...G1...G1 (Y1) .....SL天 -1.50m");
}

// A rise of 1.5 over 4 m gives √(16 + 2.25) ≈ 4.272 and a slope of 0.375, past 3/10, so the
// formwork figure is doubled for the top face.
TEST(RPlatePass, SlopedSidesAreMeasuredAlongTheSlope) {
  struct Case {
    const char* what;
    float rise;  // over the 4 m sides
    const char *conc, *form, *headEnd;
  };
  const Case cases[] = {
      {"a gentle slope", 0.3f, "6.00*4.01*0.300", "6.00*4.01", "..傾斜"},  // √16.09 ≈ 4.0112
      {"steeper than 3/10: top formwork too", 1.5f, "6.00*4.27*0.300", "(6.00*4.27)*2", "..傾斜(上面型枠)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RPlateFloor fl;
    // This condition turns on top formwork, which the steep case shows.
    fl.run.W.Cond.UpperFormwork = 1;
    const int32_t a = fl.Point(0, 0), b = fl.Point(6, 0), cc = fl.Point(6, 4), d = fl.Point(0, 4);
    fl.Region("R1", {a, b, cc, d},
              {{fl.Girder(a, b, "X", 0, 0), 0},
               {fl.Girder(b, cc, "X", 0, c.rise), 0},
               {fl.Girder(cc, d, "X", c.rise, c.rise), 0},
               {fl.Girder(d, a, "X", c.rise, 0), 0}},
              6500);
    fl.Member("R1", 0.3f);
    fl.Run();
    EXPECT_EQ(fl.Line(kLineConcrete).Formula, c.conc);
    EXPECT_EQ(fl.Line(kLineFormwork).Formula, c.form);
    const std::string head = fl.Line(kLineHeader).Formula, end = c.headEnd;
    ASSERT_GE(head.size(), end.size());
    EXPECT_EQ(head.substr(head.size() - end.size()), end);
  }
}

// With kind 1 the near face moves 0.5 into the slab at each end, giving 6.4 − 1.0 = 5.40. With
// kind 2 it sits 0.1 outside, giving 6.4 + 0.2 = 6.60.
TEST(RPlatePass, GirderEccentricityMovesTheFaces) {
  struct Case {
    int32_t kind;
    float value;
    const char* conc;
  };
  // 0.4 m girders on a 6.4 × 4.4 m grid.
  const Case cases[] = {{3, 0, "6.00*4.00*0.300"},
                        {1, 0.5f, "5.40*3.40*0.300"},   // faces 0.1 and 0.5 m to the slab's side
                        {2, 0.5f, "6.60*4.60*0.300"},   // faces 0.1 and 0.5 m away from the slab
                        {0, 0.5f, "6.00*4.00*0.300"}};  // no such kind: on the centre line
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    RPlateFloor fl;
    fl.GirderRec("G1", 0.4f, 1.0f);
    fl.Polygon("R1", {{0, 0}, {6.4f, 0}, {6.4f, 4.4f}, {0, 4.4f}}, {"G1"});
    for (FszGbwRec& g : fl.Plan().Lines) {
      g.EccMode = c.kind;
      g.EccValue = c.value;
    }
    fl.Member("R1", 0.3f);
    fl.Run();
    EXPECT_EQ(fl.Line(kLineConcrete).Formula, c.conc);
  }
}

// A side pointing at a girder run that does not exist aborts the whole calculation.
TEST(RPlatePass, RegionThatLeavesTheGirdersStopsTheRun) {
  RPlateFloor fl;
  fl.Polygon("R1", {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {"X"});
  fl.Plan().RPlateRegions.back().SLine[2] = 7;  // no such girder run
  fl.Member("R1", 0.3f);
  fl.Run();
  EXPECT_EQ(fl.io.Texts(), (std::vector<std::string>{
                               "計算できない耐圧版があります\r\n1F       (#1)    R1\r\n"
                               "耐圧版伏図を見直してください。確認するだけで\r\n"
                               "計算できるようになる場合もあります。または、\r\n"
                               "上記耐圧版の名称を確認する際など、黄色の線で\r\n"
                               "囲まれますが、完全に囲みきれていない場合、耐\r\n"
                               "圧版を構成する点や線が設定より多くなっていま\r\n"
                               "すので耐圧版を小分けにして下さい。"}));
  EXPECT_TRUE(fl.run.W.CalcAbort);
  // After the abort no level-1 file is written to the work folder.
  EXPECT_FALSE(std::filesystem::exists(fl.run.Work / fl.File("R-Level1_")));
}

// Both outlines fall under one summary record. Concrete is 6 × 4 × 0.5 + 2 × 5 × 0.5 = 17.00, and
// formwork is 24 + 10 = 34.00.
TEST(RPlatePass, MembersOfOneNameShareOneSummary) {
  RPlateFloor fl;
  fl.Polygon("R1", {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {"X"});
  fl.Polygon("R1", {{10, 0}, {12, 0}, {12, 5}, {10, 5}}, {"X"});
  fl.Member("R1", 0.5f);
  fl.Run();
  const auto recs = fl.Level2();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].MemberName, "R1");
  EXPECT_EQ(recs[0].MemberCount, 2);
  EXPECT_EQ(recs[0].Concrete[0], "17.00");  // 12.00 + 5.00
  EXPECT_EQ(recs[0].Formwork[0], "34.00");
  // The second member is numbered #2, and with no girder record each of its sides prints as (***).
  EXPECT_EQ(fl.Line(kLineHeader, 1).Formula, "(#2)..   (***)___(***)___(***)___(***)___..SL天 0.00m");
}

// The outline named RX has no list record, and the unnamed outline has no name, so neither
// produces a header or a summary record.
TEST(RPlatePass, ItemsWithoutAListRecordAreSkipped) {
  RPlateFloor fl;
  fl.Polygon("R1", {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {"X"});
  fl.Polygon("RX", {{10, 0}, {12, 0}, {12, 5}, {10, 5}}, {"X"});
  fl.Polygon("", {{20, 0}, {22, 0}, {22, 5}, {20, 5}}, {"X"});
  fl.Member("R1", 0.5f);
  fl.Run();
  std::vector<std::string> members;
  for (const Level1Line& l : fl.Level1())
    if (l.LineClass == kLineHeader) members.push_back(l.ItemName);
  EXPECT_EQ(members, std::vector<std::string>{"R1"});
  EXPECT_EQ(fl.Level2().size(), 1u);
}

// No Member call is made, so the list is empty. Each output file still gets written at 4 bytes,
// and the contact table left by an earlier floor is cleared.
TEST(RPlatePass, EmptyMemberListWritesEmptyFiles) {
  RPlateFloor fl;
  fl.Polygon("R1", {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {"X"});
  fl.run.RPlateGirderContact[2][5] = 1.0f;  // a previous floor's areas
  fl.Run();
  for (const char* p : {"R-Level1_", "R-Level2_", "R-Sub_"}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(std::filesystem::file_size(fl.run.Work / fl.File(p)), 4u);
  }
  EXPECT_EQ(fl.run.RPlateGirderContact[2][5], 0.0f);
}

}  // namespace
}  // namespace vorb
