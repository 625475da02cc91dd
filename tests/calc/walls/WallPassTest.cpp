/*
 * Runs the wall quantity pass on a WallFloor fixture and checks the concrete and formwork
 * formulas, quantities, result records, notices and work files it produces. Each test changes one
 * thing on the fixture's default plan of floors 1 and 2, whose single wall W1 is 5.00 long, 2.80
 * high and 0.150 thick, and then calls Calc. The fixture must be set up before Calc, which reads
 * it. Results are then read from the member blocks, the result records and the texts the fixture's
 * io collected.
 */
#include <gtest/gtest.h>

#include <memory>

#include "calc/basis/CalcFiles.h"
#include "calc/WallFixture.h"
#include "specs/ShiyoData.h"

namespace vorb {
namespace {

TEST(WallPass, ConcreteAndFormworkOfPlainAndTaperedWalls) {
  struct Case {
    const char* what;
    const char* taper;
    float t2;
    const char* conc;
    const char* concQty;
    const char* form;
    const char* formQty;
  };
  // The tapered part has a mean thickness of (0.15 + 0.25) / 2 = 0.200 over 0.5 m, which leaves
  // 2.30 of plain wall: 1.725 + 0.500 = 2.225, shown as 2.23. Its sloped face is 5 × sqrt(0.5² +
  // 0.1²) ≈ 2.55 and its upright face is 5 × 0.5 = 2.50. Together they add 5.05 to the 23.00 of
  // both plain faces.
  const Case cases[] = {
      {"plain", "", 0.15f, "5.00*2.80*0.150", "2.10", "5.00*2.80*2-0.00+0.00", "28.00"},
      // The tapered part: its mean thickness, its sloped and upright faces.
      {"tapered", "0.5", 0.25f, "5.00*2.30*0.150+5.00*0.50*0.200", "2.23", "5.00*2.30*2-0.00+5.05+0.00",
       "28.05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    f.run->Lists.Wall[0].TaperHeight = c.taper;
    f.run->Lists.Wall[0].ThickBottom = c.t2;
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), 1u);
    const MemberBlock& b = f.Block();
    EXPECT_EQ(b.Name, "W1");
    EXPECT_EQ(b.Conc.Formula, c.conc);
    EXPECT_EQ(b.Conc.Qty, c.concQty);
    // The product is the quantity times a member count of one.
    EXPECT_EQ(b.Conc.Product, std::string("=") + c.concQty + "*1");
    EXPECT_EQ(b.Form.Formula, c.form);
    EXPECT_EQ(b.Form.Qty, c.formQty);
    // With one wall under the name, the result record's first concrete and formwork columns equal
    // the block's own quantities.
    const ResultRec& r = f.run->W.Lists.ResultRecs.at(0);
    EXPECT_EQ(r.MemberCount, 1);
    EXPECT_EQ(r.Concrete[0], c.concQty);
    EXPECT_EQ(r.Formwork[0], c.formQty);
  }
}

TEST(WallPass, FormworkWithRevealsAskedForHasNoRevealTermWithoutOpenings) {
  WallFloor f;
  // Reveal formwork adds no term when the wall has no openings, so the trailing +0.00 of the plain
  // case is missing.
  f.run->W.Cond.OpenInsideFormwork = 1;
  f.Calc();
  EXPECT_EQ(f.Block().Form.Formula, "5.00*2.80*2-0.00");
}

TEST(WallPass, HeightFromTheGirdersOrTheWallsOwnTopLevels) {
  struct Case {
    const char* what;
    float top1, top2;      // the wall's own top levels at its ends
    float lowerTop;        // top of the girder below
    const char* conc;
  };
  // The third term follows the top of the girder below. At -0.60 the height becomes 3.5 - 0.05 +
  // 0.60 - 0.7 = 3.35. Own levels of 2.8 and 3.0 average to 2.90.
  const Case cases[] = {
      // 3.5 - 0.05 + 0.05 - 0.7
      {"storey, carried girder and girder below", kFszUnsetLevel, kFszUnsetLevel, -0.05f, "5.00*2.80*0.150"},
      {"a deeper girder below", kFszUnsetLevel, kFszUnsetLevel, -0.60f, "5.00*3.35*0.150"},
      {"own levels at both ends", 2.8f, 3.0f, -0.05f, "5.00*2.90*0.150"},
      {"own level at one end stands for both", 2.6f, kFszUnsetLevel, -0.05f, "5.00*2.60*0.150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    // kFszUnsetLevel at an end leaves the height to the girders.
    f.Plan(2).Lines[0].HeightSt = c.top1;
    f.Plan(2).Lines[0].HeightEd = c.top2;
    f.Plan(1).Lines[0].TopSt = f.Plan(1).Lines[0].TopEd = c.lowerTop;
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), 1u);
    EXPECT_EQ(f.Block().Conc.Formula, c.conc);
  }
}

TEST(WallPass, FirstFloorPartBelowTheFloorLevelIsBookedUnderThePourBelow) {
  struct Case {
    const char* floorName;
    int32_t kindBelow;
    const char* conc;
    const char* kind0;
    const char* kind1;
  };
  // H 3.35 (girder below at -0.60): 5.00*3.35*0.150 = 2.5125, 2.51; the
  // part below the floor level 5.00*0.60*0.150 = 0.45.
  const Case cases[] = {
      {"1F/2S", 1, "5.00*3.35*0.150   <0.45...基礎壁分>", "2.06", "0.45"},
      {"1F/2S", 0, "5.00*3.35*0.150", "2.51", "0.00"},  // same pour below: one kind
      {"2F/3S", 1, "5.00*3.35*0.150", "2.51", "0.00"},  // not the first floor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.floorName) + " kind below " + std::to_string(c.kindBelow));
    WallFloor f(c.floorName);
    // With separate footing concrete, the cases split only when entry base+1 differs from entry
    // base+2, and only on the first floor.
    f.run->W.Cond.KisoConSeparate = 1;
    const int32_t base = ConcreteKindBase(kShiyoWall);
    f.run->W.Specs.Type.Entry[static_cast<size_t>(base + 1)] = c.kindBelow;
    f.run->W.Specs.Type.Entry[static_cast<size_t>(base + 2)] = 0;
    // The girder below at -0.60 makes the wall 3.35 high and puts 0.60 of it below the floor
    // level.
    f.Plan(1).Lines[0].TopSt = f.Plan(1).Lines[0].TopEd = -0.60f;
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), 1u);
    EXPECT_EQ(f.Block().Conc.Formula, c.conc);
    const ResultRec& r = f.run->W.Lists.ResultRecs.at(0);
    // 2.5125 - 0.45 = 2.0625, which is booked as 2.06 under the first kind.
    EXPECT_EQ(r.Concrete[0], c.kind0);
    EXPECT_EQ(r.Concrete[1], c.kind1);
  }
}

TEST(WallPass, ALeaningWallIsHigherAndMeasuredAtItsMeanLength) {
  struct Case {
    const char* what;
    float dy1, dy2;      // set-back of the points below
    float dx2;           // set-back of the second point below along the wall
    const char* conc;
  };
  const Case cases[] = {
      {"upright", 0, 0, 0, "5.00*2.80*0.150"},
      // 0.5 off at both ends: sqrt(0.5² + 2.8²) = 2.8443.
      {"leaning 0.5", 0.5f, 0.5f, 0, "5.00*2.84*0.150"},
      // Its foot 1 m longer: the mean of 5 and 6.
      {"leaning, longer at its foot", 0.5f, 0.5f, 1.0f, "5.50*2.84*0.150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    f.Plan(1).Members[0].DY = c.dy1;
    f.Plan(1).Members[1].DY = c.dy2;
    f.Plan(1).Members[1].DX = c.dx2;
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), 1u);
    EXPECT_EQ(f.Block().Conc.Formula, c.conc);
  }
}

TEST(WallPass, WallsFoundAlongThePlanSegments) {
  // Points 0 (0,0), 1 (5,0), 2 (2,0), 3 (4,0) on floor 2.
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> pieces;  // wall start and end point of each piece
    std::vector<std::string> names;
    std::vector<std::string> expectLengths;            // W of each member, in order
  };
  // The -1 ends let three pieces carry one wall from point 0 to point 1, which gives a single 5.00
  // member. In the gap case, piece 0→2 gives 2.00, the unnamed piece gives nothing, and piece 3→1,
  // from x 4 to x 5, gives 1.00.
  const Case cases[] = {
      {"one wall over three pieces", {{0, -1}, {-1, -1}, {-1, 1}}, {"W1", "W1", "W1"}, {"5.00"}},
      // An end coded as index - 10000 is the point itself.
      {"coded end point", {{0, 1 - 10000}}, {"W1"}, {"5.00"}},
      {"an unclosed wall after a closed one", {{2, 3}, {0, 1 - 10000}}, {"W1", "W1"}, {"2.00", "5.00"}},
      {"an index above 10000", {{0, 10001}}, {"W1"}, {"5.00"}},
      {"a piece without a wall gives no member", {{0, 2}, {2, 3}, {3, 1}}, {"W1", "", "W1"}, {"2.00", "1.00"}},
      // No list record: no member, and the next wall is its own.
      {"a wall without list record is left out", {{0, 2}, {3, 1}}, {"W9", "W1"}, {"1.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    f.Node(2, 2, 0);
    f.Node(2, 4, 0);
    // The default line, runs and names are cleared so that only the pieces added below exist on
    // floor 2.
    f.Plan(2).Lines.clear();
    f.Plan(2).GirderRuns.clear();
    f.Plan(2).RunNames.clear();
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      FszGbwRec& s = f.Segment(2, 0, 1, "G1");
      s.StColumnW = c.pieces[i].first;
      s.EdColumnW = c.pieces[i].second;
      s.WallName = c.names[i];
    }
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), c.expectLengths.size());
    for (size_t i = 0; i < c.expectLengths.size(); ++i)
      EXPECT_EQ(f.Block(i).Conc.Formula.substr(0, 4), c.expectLengths[i]) << i;
  }
}

TEST(WallPass, NoticesForAWallOfZeroHeightOrLength) {
  WallFloor f;
  f.Plan(2).Lines[0].HeightSt = f.Plan(2).Lines[0].HeightEd = 0;
  f.Calc();
  // A zero height still gives a block, together with exactly one notice.
  ASSERT_EQ(f.Blocks().size(), 1u);  // still computed
  const auto texts = f.io.Texts();
  ASSERT_EQ(texts.size(), 1u);
  // The notice is the message, then a line with the floor, the wall name and its length, then the
  // wall's memo line, separated by CRLF.
  EXPECT_EQ(texts[0], std::string(kWallZeroHeightMessage) + "\r\n2F   W1     壁長5.00m\r\n" +
                          "[#1.1]X1:～..上梁()/下梁(FG1)// ....");
}

TEST(WallPass, SameNameWallsShareOneResultAndHeadersCountTheWalls) {
  WallFloor f;
  // A second W1 on the parallel line y = 5 over its own ground beam.
  for (int fl = 1; fl <= 2; ++fl) {
    // Points 2 and 3 on each floor lie at (0,5) and (5,5), so the new segments run parallel to the
    // first wall.
    f.Node(fl, 0, 5);
    f.Node(fl, 5, 5);
  }
  f.Segment(1, 2, 3, "FG1", -0.05f);
  f.Segment(2, 2, 3, "G1").WallName = "W1";
  f.Calc();
  ASSERT_EQ(f.Blocks().size(), 2u);
  // Each memo begins with the block's index; the second wall's reference is #2.1 on X2.
  EXPECT_EQ(f.Block(0).Memo, "0  [#1.1]X1:～..上梁(G1)/下梁(FG1)// ....");
  EXPECT_EQ(f.Block(1).Memo, "1  [#2.1]X2:～..上梁(G1)/下梁(FG1)// ....");
  ASSERT_EQ(f.run->W.Lists.ResultRecs.size(), 1u);
  EXPECT_EQ(f.run->W.Lists.ResultRecs[0].MemberCount, 2);
  // The two 2.10 walls add up to 4.20 under the shared name.
  EXPECT_EQ(f.run->W.Lists.ResultRecs[0].Concrete[0], "4.20");
}

// The header names the grid lines the wall runs between: the runs of other
// segments through its end points, found among runs of several segments.
TEST(WallPass, TheHeaderNamesTheCrossingRunsAtTheWallsEnds) {
  WallFloor f;
  CalcPlanFloor& p = f.Plan(2);
  // Adds one run to floor 2: each piece becomes a segment whose column and wall ends are equal,
  // and then the run's piece count and label are appended.
  auto run = [&](const std::string& label, std::vector<std::pair<int32_t, int32_t>> pieces) {
    for (auto [a, b] : pieces) {
      FszGbwRec g;
      g.StColumn = g.StColumnW = a;
      g.EdColumn = g.EdColumnW = b;
      p.Lines.push_back(g);
    }
    p.GirderRuns.push_back(static_cast<int32_t>(pieces.size()));
    p.RunNames.push_back(label);
  };
  const int32_t far1 = f.Node(2, 9, -3), far2 = f.Node(2, 9, 3);
  const int32_t a1 = f.Node(2, 0, -3), a2 = f.Node(2, 0, 3), b1 = f.Node(2, 5, -3), b2 = f.Node(2, 5, 3);
  // Y9 lies between far points and never touches the wall. Y1 passes through point 0 and Y2
  // through point 1, the wall's ends, so those two are named.
  run("Y9", {{far1, far2}, {far2, far1}});
  run("Y1", {{a1, 0}, {0, a2}});
  run("Y2", {{b1, 1}, {1, b2}});
  f.Calc();
  ASSERT_EQ(f.Blocks().size(), 1u);
  EXPECT_EQ(f.Block(0).Memo, "0  [#1.1]X1:Y1～Y2..上梁(G1)/下梁(FG1)// ....");
}

TEST(WallPass, MiscRoutedWallsGoToTheMiscListsWithoutTheRunNumber) {
  WallFloor f;
  // With these routing settings W1 lands at index 1 of the misc lists rather than in the main
  // blocks.
  f.run->W.Cond.WallRouting.Prefix1 = "W";
  f.run->W.Cond.WallRouting.Target1 = 2;
  f.Calc();
  EXPECT_TRUE(f.Blocks().empty());
  const auto& misc = f.run->W.Lists.MiscMemberBlocks[1];
  ASSERT_EQ(misc.size(), 1u);
  // The misc memo carries no [#1.1] run number.
  EXPECT_EQ(misc[0].Memo, "0  X1:～..上梁(G1)/下梁(FG1)// ....");
  EXPECT_EQ(f.run->W.Lists.MiscResultRecs[1].size(), 1u);
}

TEST(WallPass, CoveredFormworkOfTheGirderAboveAndTheColumnsAtTheEnds) {
  // The covered area of the girder is 4.40 × 0.15 = 0.66, booked under G for a main girder and B
  // for a beam. Each column face covers 2.80 × 0.15 = 0.42, so the two ends give 0.84. With
  // PanelMinus 2 both values are below 1 m² and are kept.
  struct Case {
    const char* what;
    const char* girder;
    int32_t panelMinus;
    float fg, fb, g, b;  // girder cover, formwork kind 2
    float column;        // column cover, formwork kind 3
  };
  // W 4.40 between the faces of 0.6 m columns, t 0.15, H 2.8.
  const Case cases[] = {
      {"main girder, every connection deducted", "G1", 1, 0, 0, 0.66f, 0, 0.42f},
      {"beam", "B1", 1, 0, 0, 0, 0.66f, 0.42f},
      {"connections under 1 m2 kept", "G1", 2, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    f.run->W.Cond.PanelMinus = c.panelMinus;
    f.Plan(2).Lines[0].Name = c.girder;
    f.Girder(2, c.girder, -0.05f);
    f.Plan(2).Members[0].Name = f.Plan(2).Members[1].Name = "C1";
    ColumnLstRec col;
    col.Name = "C1";
    col.SizeX = col.SizeY = 0.6f;
    col.CalKata = 1;
    // With this formwork kind, the columns' covered faces go to WallConnColumn[3].
    col.KatawakuKind = 3;
    f.run->Lists.Column[2].push_back(col);
    f.Calc();
    ASSERT_EQ(f.Blocks().size(), 1u);
    // The 0.6 columns cut the length to 4.40, the distance between their faces at 0.3 and 4.7.
    EXPECT_EQ(f.Block().Conc.Formula, "4.40*2.80*0.150");
    EXPECT_NEAR(f.run->WallGirderCover.FG[2], c.fg, 1e-4);
    EXPECT_NEAR(f.run->WallGirderCover.FB[2], c.fb, 1e-4);
    EXPECT_NEAR(f.run->WallGirderCover.G[2], c.g, 1e-4);
    EXPECT_NEAR(f.run->WallGirderCover.B[2], c.b, 1e-4);
    EXPECT_NEAR(f.run->WallConnColumn[3], 2 * c.column, 1e-4);
  }
}

TEST(WallPass, SlitLengthFileIsWrittenEvenWithoutWalls) {
  WallFloor f;
  f.Plan(2).Lines.clear();
  f.Calc();
  // With no wall found, the floor-2 slit length file still exists and holds only 4 bytes.
  EXPECT_EQ(ReadFileBytes(f.run->Work / "WallSlitLength2.vrb")->size(), 4u);
}

}  // namespace
}  // namespace vorb
