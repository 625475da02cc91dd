#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "calc/basis/CalcExtra.h"
#include "calc/basis/CalcFiles.h"
#include "calc/slabs/SlabPass.h"
#include "calc/slabs/SlabWork.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"
#include "calc/ThickeningFile.h"

namespace vorb {
namespace {

// A floor entry 2 ("2F") with plan points, girder runs of one segment each
// and slab regions, a slab list and a girder list, in a temporary work
// folder.
struct SlabFloor {
  test::TempHome home;
  test::ScriptedUserIO io;
  std::unique_ptr<CalcRun> run = std::make_unique<CalcRun>();
  CalcPlanFloor& plan;

  SlabFloor() : plan(run->Plans[2]) {
    run->Work = home.Sub("Tmp");
    run->W.FloorIndex = 2;
    run->W.FloorCount = 2;
    run->W.FloorNames[2] = "2F";
    run->W.Range = &run->RangeData;
    const char* names[] = {"", "D10", "D13", "D16"};
    for (int k = 1; k <= 3; ++k) run->RangeData.RebarName[static_cast<size_t>(k)] = names[k];
  }

  int32_t Node(float x, float y, const std::string& name = "") {
    FszMemberRec m;
    m.X = x;
    m.Y = y;
    m.Name = name;
    plan.Members.push_back(m);
    return static_cast<int32_t>(plan.Members.size() - 1);
  }
  // A run of one straight segment; returns the run number.
  int32_t Girder(int32_t from, int32_t to, const std::string& name = "", const std::string& label = "",
                 float top = kFszUnsetLevel) {
    FszGbwRec g;
    g.Kind = 0;
    g.StColumn = from;
    g.EdColumn = to;
    g.Name = name;
    g.TopSt = g.TopEd = top;
    plan.Lines.push_back(g);
    plan.GirderRuns.push_back(1);
    plan.RunNames.push_back(label);
    return static_cast<int32_t>(plan.GirderRuns.size() - 1);
  }
  // A region over the nodes, each edge on the run of the same position.
  FszSlabRec& Region(const std::string& name, const std::vector<int32_t>& nodes, std::vector<int32_t> runs = {}) {
    if (runs.empty())
      for (size_t i = 0; i < nodes.size(); ++i) runs.push_back(static_cast<int32_t>(i));
    FszSlabRec r = NewFszRegion();
    r.SPoint.fill(kFszNone);
    r.SLine.fill(kFszNone);
    r.SSeg.fill(kFszNone);
    for (size_t i = 0; i < nodes.size(); ++i) r.SPoint[i] = nodes[i];
    for (size_t i = 0; i < runs.size(); ++i) {
      r.SLine[i] = runs[i];
      r.SSeg[i] = 0;
    }
    r.Name = name;
    r.Level = 3.5f;
    r.Below = 0;
    r.OpenCount = 0;
    r.StepCount = 0;
    plan.SlabRegions.push_back(r);
    return plan.SlabRegions.back();
  }
  // A closed polygon with one girder run per edge.
  FszSlabRec& Polygon(const std::string& name, const std::vector<std::pair<float, float>>& pts,
                      const std::vector<std::string>& girders = {}) {
    std::vector<int32_t> nodes, runs;
    for (auto [x, y] : pts) nodes.push_back(Node(x, y));
    for (size_t i = 0; i < nodes.size(); ++i)
      runs.push_back(Girder(nodes[i], nodes[(i + 1) % nodes.size()], i < girders.size() ? girders[i] : ""));
    return Region(name, nodes, runs);
  }
  SlabLstRec& Slab(const std::string& name, float t = 0.15f) {
    SlabLstRec s;
    s.Name = name;
    s.Thickness = t;
    s.CalCon = 1;
    s.CalKata = 1;
    run->Lists.Slab.push_back(s);
    run->Lists.SlabVoid.push_back(NewVoidLstRec());
    return run->Lists.Slab.back();
  }
  GirderLstRec& GirderRec(int floor, const std::string& name, float width, float depth, float top) {
    GirderLstRec g;
    g.Name = name;
    g.WidthB = width;
    g.DepthB = depth;
    g.BeamTop = top;
    g.CalKata = 1;
    run->Lists.Girder[static_cast<size_t>(floor)].push_back(g);
    return run->Lists.Girder[static_cast<size_t>(floor)].back();
  }

  void Calc() { Slab_Calc(*run); }
  std::vector<Level1Line> Lines(const std::string& file = "S-Level1_2.vrb") {
    return ReadResultList<Level1Line>(run->Work, file);
  }
  // The first detail line of a class.
  Level1Line Line(int32_t cls, size_t nth = 0) {
    for (const auto& l : Lines())
      if (l.LineClass == cls && nth-- == 0) return l;
    return {};
  }
};

const std::vector<std::pair<float, float>> kRect = {{0, 0}, {6, 0}, {6, 4}, {0, 4}};

TEST(SlabPass, SpansOfTheOutlineShapesAsConcreteFormulas) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> pts;
    const char* concrete;
  };
  const Case cases[] = {
      {"rectangle counter-clockwise", kRect, "6.00*4.00*0.150"},
      {"rectangle clockwise", {{0, 0}, {0, 4}, {6, 4}, {6, 0}}, "6.00*4.00*0.150"},
      {"triangle", {{0, 0}, {6, 0}, {0, 4}}, "4.00*3.00*0.150"},
      {"trapezoid", {{0, 0}, {8, 0}, {6, 4}, {2, 4}}, "6.00*4.00*0.150"},
      {"general quadrilateral of 17 m2", {{0, 0}, {5, 0}, {6, 4}, {1, 3}}, "4.12*4.12*0.150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlabFloor f;
    f.Polygon("S1", c.pts);
    f.Slab("S1");
    f.Calc();
    const Level1Line conc = f.Line(kLineConcrete);
    EXPECT_EQ(conc.Formula, c.concrete);
    EXPECT_TRUE(f.io.Texts().empty());
  }
}

TEST(SlabPass, ConcreteAndFormworkLinesWithOpeningsSlopesAndGroundKinds) {
  struct Case {
    const char* what;
    std::function<void(SlabFloor&, FszSlabRec&)> setup;
    const char* concrete;
    const char* formwork;  // "" = no line
  };
  auto opening = [](FszSlabRec& r, const char* text, int32_t count) {
    r.OpenName[static_cast<size_t>(r.OpenCount)] = text;
    r.OpenNum[static_cast<size_t>(r.OpenCount)] = count;
    r.OpenPos[static_cast<size_t>(r.OpenCount)] = 5;
    ++r.OpenCount;
  };
  const Case cases[] = {
      {"plain", [](SlabFloor&, FszSlabRec&) {}, "6.00*4.00*0.150", "6.00*4.00"},
      {"two openings of 0.6", [&](SlabFloor&, FszSlabRec& r) { opening(r, "0.6*1.0", 2); },
       "(6.00*4.00-1.20)*0.150", "6.00*4.00-1.20"},
      {"opening of 0.4 kept", [&](SlabFloor&, FszSlabRec& r) { opening(r, "0.5*0.8", 1); }, "6.00*4.00*0.150",
       "6.00*4.00"},
      {"opening of 0.4 deducted by option",
       [&](SlabFloor& f, FszSlabRec& r) {
         opening(r, "0.5*0.8", 1);
         f.run->W.Cond.OpenLackDeduct = 1;
       },
       "(6.00*4.00-0.40)*0.150", "6.00*4.00-0.40"},
      {"list opening by its own flags",
       [](SlabFloor& f, FszSlabRec&) {
         VoidLstRec& v = f.run->Lists.SlabVoid.back();
         v.OpenSizeX[0] = 0.2f;
         v.OpenSizeY[0] = 0.5f;
         v.OpenDedCon[0] = 1;
       },
       "(6.00*4.00-0.10)*0.150", "6.00*4.00"},
      {"corner feature", [](SlabFloor&, FszSlabRec& r) {
         r.StepCount = 1;
         r.StepPos[0] = 1;
         r.StepName[0] = "2.0*1.0*0.3";
       },
       "(6.00*4.00+0.86)*0.150", "6.00*4.00+1.71"},
      {"on ground without under-layers", [](SlabFloor&, FszSlabRec& r) { r.Below = 2; }, "6.00*4.00*0.150", ""},
      {"formwork not calculated", [](SlabFloor& f, FszSlabRec&) { f.run->Lists.Slab.back().CalKata = 0; },
       "6.00*4.00*0.150", ""},
      {"of two list records of the name the later", [](SlabFloor& f, FszSlabRec&) { f.Slab("S1", 0.2f); },
       "6.00*4.00*0.200", "6.00*4.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlabFloor f;
    FszSlabRec& r = f.Polygon("S1", kRect);
    f.Slab("S1");
    c.setup(f, r);
    f.Calc();
    EXPECT_EQ(f.Line(kLineConcrete).Formula, c.concrete);
    EXPECT_EQ(f.Line(kLineFormwork).Formula, c.formwork);
  }
  SlabFloor f;
  f.Polygon("S1", kRect);
  f.Slab("S1");
  f.Calc();
  EXPECT_EQ(f.Line(kLineConcrete).ProductText, "=3.60*1");
  EXPECT_EQ(f.Line(kLineConcrete).Quantity, "3.60");
}

// A slab rising along its 4 m sides by rise, its girder tops giving the levels.
void SlopedRect(SlabFloor& f, float rise) {
  std::vector<int32_t> n;
  for (auto [x, y] : kRect) n.push_back(f.Node(x, y));
  const float lv[4] = {0, 0, rise, rise};
  std::vector<int32_t> runs;
  for (int i = 0; i < 4; ++i) {
    runs.push_back(f.Girder(n[static_cast<size_t>(i)], n[static_cast<size_t>((i + 1) % 4)]));
    f.plan.Lines.back().TopSt = lv[i];
    f.plan.Lines.back().TopEd = lv[(i + 1) % 4];
  }
  f.Region("S1", n, runs).Level = 9999.0f;
  f.Slab("S1");
}

TEST(SlabPass, SteepSlabsDoubleTheirFormworkFromThreeTenthsOn) {
  struct Case {
    float rise;
    bool upKata;
    const char* formwork;
    const char* headerEnd;
  };
  const Case cases[] = {
      {1.4f, true, "(6.00*4.24)*2", "..傾斜(上面型枠)"},
      {1.4f, false, "6.00*4.24", "..傾斜"},
      {1.2f, true, "6.00*4.18", "..傾斜"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formwork);
    SlabFloor f;
    f.run->W.Cond.UpperFormwork = c.upKata ? 1 : 0;
    SlopedRect(f, c.rise);
    f.Calc();
    EXPECT_EQ(f.Line(kLineFormwork).Formula, c.formwork);
    EXPECT_TRUE(f.Line(kLineHeader).Formula.ends_with(c.headerEnd)) << f.Line(kLineHeader).Formula;
  }
}

// The girders of a sloped slab meet it however high they stand, so their
// faces bound it (5.60 = 6 − 0.40, 3.86 along the slope between the faces);
// the slope is only known once the outline has been built without them.
TEST(SlabPass, ASlopedSlabIsBoundedByTheFacesOfGirdersAboveItsLevel) {
  SlabFloor f;
  f.GirderRec(2, "G1", 0.4f, 0.6f, 3.5f);
  SlopedRect(f, 1.4f);
  for (FszGbwRec& g : f.plan.Lines) g.Name = "G1";
  f.Calc();
  EXPECT_EQ(f.Line(kLineConcrete).Formula, "5.60*3.86*0.150");
}

TEST(SlabPass, BlindingAndItsFormworkOfASlabOnBlinding) {
  SlabFloor f;
  f.Polygon("S1", kRect).Below = 3;
  f.Slab("S1").LeanConcThick = 0.05f;
  f.run->W.Cond.SuteconFormwork = 1;
  f.Calc();
  EXPECT_EQ(f.Line(kLineFormwork).Formula, "");
  EXPECT_EQ(f.Line(301).Formula, "(6.00*4.00)*0.050");
  EXPECT_EQ(f.Line(301).Quantity, "1.20");
  EXPECT_EQ(f.Line(401).Formula, "6.00*2+4.00*2");
  EXPECT_EQ(f.Line(401).Quantity, "20.00");
}

TEST(SlabPass, EarthworkByTheGroundLevelAgainstTheSlabBottom) {
  struct Case {
    float gl;
    std::vector<std::pair<int, const char*>> lines;  // class, formula
  };
  const Case cases[] = {
      // G 4.0 over a bottom of 3.35 with 0.1 of bedding: 0.75 deep; both
      // outlines alike, so nothing is backfilled.
      {4.0f, {{801, "6.00*4.00*0.75"}, {1201, "18.00-0.00"}}},
      // G 3.0 below it: fill of 0.25.
      {3.0f, {{901, "6.00*4.00*0.25"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gl);
    SlabFloor f;
    f.run->Header.GLSetting[2] = c.gl;
    f.Polygon("S1", kRect).Below = 1;
    SlabLstRec& s = f.Slab("S1");
    s.GravelThick = 0.1f;
    s.CalDo = 1;
    f.Calc();
    EXPECT_EQ(f.Line(501).Formula, "(6.00*4.00)*0.100");
    for (auto [cls, formula] : c.lines) EXPECT_EQ(f.Line(cls).Formula, formula) << cls;
    for (int cls : {801, 901, 1101, 1201}) {
      if (std::none_of(c.lines.begin(), c.lines.end(), [&](auto& l) { return l.first == cls; })) {
        EXPECT_EQ(f.Line(cls).Formula, "") << cls;
      }
    }
  }
}

TEST(SlabPass, ExcavationLeavesTheGirdersTheirWorkingWidthAndTakesBackItsBackfill) {
  SlabFloor f;
  f.run->Header.GLSetting[2] = 4.0f;
  f.Polygon("S1", kRect, {"G1", "G1", "G1", "G1"}).Below = 1;
  f.GirderRec(2, "G1", 0.3f, 0.6f, 3.5f);
  SlabLstRec& s = f.Slab("S1");
  s.GravelThick = 0.1f;
  s.CalDo = 1;
  f.Calc();
  // Bedding over the girder faces; excavation 0.75 deep inside the girders'
  // working widths (0.4 + 1.1 * 0.15 = 0.565 from each face).
  EXPECT_EQ(f.Line(501).Formula, "(5.70*3.70)*0.100");
  EXPECT_EQ(f.Line(801).Formula, "4.57*2.57*0.75");
  EXPECT_EQ(f.Line(1101).Formula, "-9.35*0.75");
  EXPECT_EQ(f.Line(1101).Quantity, "-7.01");
  EXPECT_EQ(f.Line(1201).Formula, "8.81+7.01");
  EXPECT_EQ(f.Line(1201).ProductText, "=15.82*1");
}

TEST(SlabPass, GirderFacesShrinkTheOutlineAndAGirderBelowTheSlabIsPassedOver) {
  SlabFloor f;
  f.Polygon("S1", kRect, {"G1", "G1", "G1", "B1"});
  f.GirderRec(2, "G1", 0.3f, 0.6f, 3.5f);
  f.GirderRec(2, "B1", 0.3f, 0.3f, 2.0f);  // wholly below the slab
  f.plan.RunNames[0] = "Y1";
  f.Slab("S1");
  f.Calc();
  // The B1 side stays on its centre line.
  EXPECT_EQ(f.Line(kLineConcrete).Formula, "5.85*3.70*0.150");
  EXPECT_EQ(f.Line(kLineHeader).Formula, "(#1)..   G1 (Y1) ...G1...G1...(***)___..SL天 3.50m");
}

TEST(SlabPass, CoveredGirderFormworkByGirderNameAndKind) {
  SlabFloor f;
  f.Polygon("S1", kRect, {"FG1", "FB2", "G3", "B4"});
  f.GirderRec(1, "FG1", 0, 0.6f, 3.5f).KatawakuKind = 2;
  f.GirderRec(1, "FB2", 0, 0.6f, 3.5f).KatawakuKind = 3;
  f.GirderRec(2, "G3", 0, 0.6f, 3.5f).CalKata = 0;  // not calculated: kind 100
  f.GirderRec(2, "B4", 0, 0.6f, 3.5f).KatawakuKind = 5;
  f.Polygon("S2", {{10, 0}, {16, 0}, {16, 4}, {10, 4}}, {"fg1", "bg", "X9"});
  f.GirderRec(1, "fg1", 0, 0.6f, 3.5f).KatawakuKind = 2;
  f.GirderRec(2, "bg", 0, 0.6f, 3.5f).KatawakuKind = 7;
  // Five edges: not measured, its covered formwork added once all the same.
  f.Polygon("S3", {{20, 0}, {26, 0}, {27, 2}, {26, 4}, {20, 4}}, {"B9", "B9", "B9", "B9", "B9"});
  f.GirderRec(2, "B9", 0, 0.6f, 3.5f).KatawakuKind = 9;
  f.Slab("S1");
  f.Slab("S2");
  f.Slab("S3");
  f.Calc();
  const auto& t = f.run->SlabGirderCover;
  EXPECT_NEAR(t.B[9], (16 + 2 * std::sqrt(5.0f)) * 0.15f, 1e-5);
  EXPECT_FLOAT_EQ(t.FG[2], 6 * 0.15f + 6 * 0.15f);
  EXPECT_FLOAT_EQ(t.FB[3], 4 * 0.15f);
  EXPECT_FLOAT_EQ(t.B[5], 4 * 0.15f);
  EXPECT_FLOAT_EQ(t.G[7], 4 * 0.15f);
  float all = 0;
  for (const auto* table : {&t.FG, &t.FB, &t.G, &t.B})
    for (float v : *table) all += v;
  EXPECT_NEAR(all, 3.6f + t.B[9], 1e-5);  // G3 (kind 100) and the girderless edges add nothing
}

TEST(SlabPass, DomaSlabsGoToTheDoFileAndNamesRouteToMiscParts) {
  SlabFloor f;
  f.run->W.Cond.SlabRouting = {"SX", "", 2, 0};
  const char* names[] = {"d1", "DCS", "cs3", "SX1", "S1"};
  for (int i = 0; i < 5; ++i) {
    f.Polygon(names[i], {{10.0f * static_cast<float>(i), 0}, {10.0f * static_cast<float>(i) + 6, 0},
                         {10.0f * static_cast<float>(i) + 6, 4}, {10.0f * static_cast<float>(i), 4}});
    f.Slab(names[i]);
  }
  f.Polygon("S1", {{60, 0}, {66, 0}, {66, 4}, {60, 4}});  // a second region of S1
  // List records without a concrete kind take the floor's default of their group.
  f.run->W.Specs.Type.Entry[static_cast<size_t>(ConcreteKindBase(kShiyoSlab) + 2)] = 3;
  f.run->W.Specs.Type.Entry[static_cast<size_t>(ConcreteKindBase(kShiyoDoma) + 2)] = 4;
  f.run->Lists.Slab[1].ConcreteKind = 6;  // DCS: kind 5 of its own
  f.Calc();
  auto names2 = [](const std::vector<Level2Rec>& recs) {
    std::string s;
    for (const auto& r : recs) s += r.MemberName + "x" + std::to_string(r.MemberCount) + " ";
    return s;
  };
  EXPECT_EQ(names2(ReadResultList<Level2Rec>(f.run->Work, "Do-Level2_2.vrb")), "d1x1 DCSx1 ");
  EXPECT_EQ(names2(ReadResultList<Level2Rec>(f.run->Work, "S-Level2_2.vrb")), "cs3x1 S1x2 ");
  EXPECT_EQ(ReadResultList<ResultRec>(f.run->Work, "S-Level2Z2_2.vrb").size(), 1u);
  EXPECT_EQ(ReadResultList<MemberBlock>(f.run->Work, "S-Level1Z2_2.vrb").size(), 1u);
  auto s = ReadResultList<Level2Rec>(f.run->Work, "S-Level2_2.vrb");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1].Concrete[3], "7.20");
  auto d = ReadResultList<Level2Rec>(f.run->Work, "Do-Level2_2.vrb");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].Concrete[4], "3.60");
  EXPECT_EQ(d[1].Concrete[5], "3.60");
}

TEST(SlabPass, RegionsThatCannotBeCalculatedAreReportedAndPassedOver) {
  SlabFloor f;
  f.Polygon("", kRect);                                                      // #1: not calculated
  f.Polygon("X9", {{10, 0}, {16, 0}, {16, 4}, {10, 4}});                      // #2: no list record
  f.Polygon("S5", {{20, 0}, {26, 0}, {27, 2}, {26, 4}, {20, 4}});             // #3: five edges
  FszSlabRec& bad = f.Polygon("S4", {{30, 0}, {36, 0}, {36, 4}, {30, 4}});  // #4: a segment the plan lacks
  bad.SLine[2] = 77;
  f.Polygon("S1", {{40, 0}, {46, 0}, {46, 4}, {40, 4}});  // #5
  f.Slab("S5");
  f.Slab("S4");
  f.Slab("S1");
  f.Calc();
  const auto texts = f.io.Texts();
  // The missing segment is met first, while the floor's segments are marked.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_TRUE(texts[0].starts_with("計算できないスラブがあります\r\n2F       (#4)    S4\r\nスラブ伏図を見直して"));
  EXPECT_TRUE(texts[0].ends_with("\r\nすのでスラブを小分けにして下さい。"));
  EXPECT_EQ(texts[1], std::string("計算できないスラブがあります\r\n2F       (#3)    S5"));
  EXPECT_EQ(texts[2], std::string("面積がゼロになっているか、辺の長さがマイナスになっているスラブがあります\r\n"
                                  "2F       (#3)    S5\r\n"));
  std::string headers;
  for (const auto& l : f.Lines())
    if (l.LineClass == kLineHeader) headers += l.ItemName + ":" + l.Formula.substr(0, 4) + " ";
  EXPECT_EQ(headers, "S5:(#3) S1:(#5) ");
  // The five-edge slab is stored all the same, with zero spans.
  auto recs = ReadResultList<Level2Rec>(f.run->Work, "S-Level2_2.vrb");
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].MemberName, "S5");
  EXPECT_EQ(recs[0].Concrete[0], "0.00");
}

TEST(SlabPass, AFloorWithoutRegionsStillWritesItsFiles) {
  SlabFloor f;
  f.Slab("S1");
  f.Calc();
  for (const char* name : {"S-Level1_2.vrb", "S-Level2_2.vrb", "Do-Level2_2.vrb", "S-Sub_2.vrb", "S-Level1Z1_2.vrb"})
    EXPECT_EQ(std::filesystem::file_size(f.run->Work / name), 4u) << name;
}

TEST(SlabPass, EarthworkOptionDropsExcavationAndBackfillOrAllFour) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    SlabFloor f;
    f.run->W.Cond.EarthMode = mode;
    f.run->Header.GLSetting[2] = 4.0f;
    f.Polygon("S1", kRect).Below = 1;
    f.Slab("S1").CalDo = 1;
    f.Calc();
    auto s = ReadResultList<Level2Rec>(f.run->Work, "S-Level2_2.vrb");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Earthwork[5], mode == 0 ? "15.60" : "0.00");  // excavation 6*4*0.65
    EXPECT_EQ(s[0].Earthwork[9], mode == 2 ? "0.00" : "15.60");  // surplus
  }
}

// --- bars and helpers on the pass's working state ---------------------------------

struct BarPass {
  SlabFloor f;
  FszSlabRec region = NewFszRegion();
  slab::Pass p{*f.run};
  BarPass() {
    p.floor = 2;
    p.plan = &f.plan;
    p.region = &region;
    p.spanL = 6;
    p.spanS = 4;
    p.thick = 0.15f;
    p.endRatiosS = p.endRatiosL = {1, 1};
    p.endSegsS = p.endSegsL = {slab::kNoGirder, slab::kNoGirder};
    p.endZoneTexts = {"1.0", "1.0", "1.0", "1.0"};
    f.run->W.Work.MemberCount = 1;
  }
  void Slot(int no, int k1, int k2, int v1, bool pitch, int g) {
    p.slots[static_cast<size_t>(no)] = RebarSlot{k1, k2, v1, pitch ? v1 : 0, static_cast<uint8_t>(pitch), g, 0};
  }
  // Bar lines of a direction as "name:count" (the count from the product).
  std::string Lines(int dir) {
    p.block = std::make_unique<MemberBlock>();
    f.run->W.Work.BarLineCount = 0;
    p.BarCounts(dir);
    p.Rebar(dir);
    std::string s;
    for (size_t i = 0; i < kBarRows && !p.block->BarRowName[i].empty(); ++i) {
      const std::string& prod = p.block->BarRowProduct[i];
      const size_t a = prod.find('*'), b = prod.rfind('*');
      s += p.block->BarRowName[i] + ":" + prod.substr(a + 1, b - a - 1) + " ";
    }
    return s;
  }
};

TEST(SlabBars, CountsOfMeshStripsStraightTopAndBentBars) {
  struct SlotSet {
    int no, k1, k2, v;
    bool pitch;
    int g;
  };
  struct Case {
    const char* what;
    std::vector<SlotSet> slots;
    std::array<uint8_t, 4> bends;
    const char* lines;
  };
  const std::vector<SlotSet> allTop = {{1, 1, 0, 200, true, 1}, {2, 1, 0, 200, true, 1}, {3, 1, 0, 200, true, 1},
                                       {15, 1, 0, 200, true, 1}};
  auto with = [](std::vector<SlotSet> a, const std::vector<SlotSet>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<SlotSet> twoKinds = {{1, 1, 2, 200, true, 2}, {2, 1, 2, 200, true, 2},
                                         {3, 1, 2, 200, true, 2}, {15, 1, 2, 200, true, 2}};
  const std::vector<SlotSet> endsTopCentreBottom = {{3, 2, 0, 4, false, 1}, {16, 2, 0, 6, false, 1}};
  const Case cases[] = {
      {"mesh over 6 m at 200", allTop, {}, "*モチアミ上筋/両ア:31 "},
      {"mesh of two kinds", twoKinds, {}, "*モチアミ上筋/両ア:16 *モチアミ上筋/両ア:15 "},
      {"strips 4 m and 1 m wide (the bottom layer differs)",
       with(allTop, {{4, 1, 0, 200, true, 1}, {5, 1, 0, 200, true, 1}}), {},
       "*(両端)上端筋/両ア:10 *(中央)上端筋/両ア:21 *(中央)下端筋/両ア:21 "},
      {"span ends 10, centre 13", {{1, 1, 0, 10, false, 1}, {2, 1, 0, 13, false, 1}}, {},
       "*(中央)上端筋/両ア:10 *(中央)中央ﾄｯﾌﾟ筋:3 "},
      {"span ends 10, centre 11", {{1, 1, 0, 10, false, 1}, {2, 1, 0, 11, false, 1}}, {}, "*(中央)上端筋/両ア:10 "},
      {"different kinds at ends and centre", {{1, 2, 0, 10, false, 1}, {2, 1, 0, 13, false, 1}}, {},
       "*(中央)ﾄｯﾌﾟ筋/ア:10 *(中央)ﾄｯﾌﾟ筋/ア:10 *(中央)中央ﾄｯﾌﾟ筋:13 "},
      {"bent bars of the end strips", endsTopCentreBottom, {1, 0, 0, 0}, "*(両端)ベンド筋/両ア:8 *(両端)下中央ﾄｯﾌﾟ:4 "},
      {"bent flag off", endsTopCentreBottom, {},
       "*(両端)ﾄｯﾌﾟ筋/ア:8 *(両端)ﾄｯﾌﾟ筋/ア:8 *(両端)下中央ﾄｯﾌﾟ:12 "},
      {"reverse bent bars only with their flag",
       with(endsTopCentreBottom, {{6, 3, 0, 4, false, 1}, {15, 3, 0, 6, false, 1}}), {1, 0, 1, 0},
       "*(両端)ﾄｯﾌﾟ筋/ア:8 *(両端)ﾄｯﾌﾟ筋/ア:8 *(両端)中央ﾄｯﾌﾟ筋:4 *(両端)下中央ﾄｯﾌﾟ:12 "
       "*(両端)逆ベンド筋/両:8 "},
      {"shoulder bars take from the middle strip",
       {{1, 1, 0, 10, false, 1}, {2, 1, 0, 10, false, 1}, {13, 2, 0, 3, false, 1}}, {},
       "*(中央)上端筋/両ア:7 *肩筋/両ア:3 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BarPass b;
    for (const SlotSet& s : c.slots) b.Slot(s.no, s.k1, s.k2, s.v, s.pitch, s.g);
    b.p.bendFlags = c.bends;
    EXPECT_EQ(b.Lines(1), c.lines);
  }
}

TEST(SlabBars, AnchorageClassesByTheShareOfAnchoredEnds) {
  struct Case {
    float r1, r2;
    const char* lines;
  };
  const Case cases[] = {
      {1, 1, "*モチアミ上筋/両ア:10 "},
      {0, 0, "*モチアミ上筋/連続:10 "},
      {0.5f, 0.25f, "*モチアミ上筋/両ア:2 *モチアミ上筋/片ア:2 *モチアミ上筋/連続:6 "},
  };
  for (const Case& c : cases) {
    BarPass b;
    for (int no : {1, 2, 3, 15}) b.Slot(no, 1, 0, 10, false, 1);
    b.p.endRatiosS = {c.r1, c.r2};
    EXPECT_EQ(b.Lines(1), c.lines);
  }
}

TEST(SlabBars, LengthFormulasWithAnchoragesHalfWidthsLapsAndWelds) {
  struct Case {
    const char* what;
    float r1, r2;
    int kind;
    const char* formula;
    const char* welds;
  };
  // Span S 4.00 between girders 0.4 wide; top bars into beams 30d, lap 40d,
  // welds from D16. A 10 m span gives one lap by the bar length.
  const Case cases[] = {
      {"both anchored", 1, 1, 1, "0.30+4.00+0.30", ""},
      {"continuous", 0, 0, 1, "0.20+4.00+0.20+0.40*0.50", ""},
      {"one end anchored", 1, 0, 1, "0.20+4.00+0.30+0.40*0.50", ""},
      {"welded", 0, 0, 3, "0.20+4.00+0.20", "5.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BarPass b;
    auto& specs = *b.f.run->W.Specs.Tables;
    for (int g = 0; g < 10; ++g) {
      SetSpecText(specs.At(kShiyoSlab, g, 0), 16, "40d");
      SetSpecText(specs.At(kShiyoSlab, g, 0), 28, "30d");
      SetWeldKind(specs.At(kShiyoSlab, g, 0), 3);
    }
    b.p.SelectSpec("S1");
    const int32_t seg = b.f.Girder(b.f.Node(0, 0), b.f.Node(6, 0), "G1");
    b.f.GirderRec(2, "G1", 0.4f, 0.6f, 3.5f);
    b.p.endSegsS = {seg, seg};
    b.p.endRatiosS = {c.r1, c.r2};
    for (int no : {1, 2, 3, 15}) b.Slot(no, c.kind, 0, 10, false, 1);
    b.Lines(1);
    EXPECT_EQ(b.p.block->BarRowFormula[0], c.formula);
    EXPECT_EQ(b.p.block->BarRowWelds[0], c.welds);
  }
}

TEST(SlabBars, SecondDirectionLinesBeginWithABlank) {
  BarPass b;
  for (int no : {10, 11}) b.Slot(no, 1, 0, 10, false, 1);  // long-direction bottom, middle strip
  b.Slot(12, 1, 0, 9, false, 1);
  b.Slot(18, 1, 0, 5, false, 1);
  b.p.endRatiosL = {1, 0};
  EXPECT_EQ(b.Lines(2),
            " (両端)下端筋/片ア:10  (両端)下ﾄｯﾌﾟ筋/ア:8  (両端)下ﾄｯﾌﾟ筋/連続:8  (中央)下端筋/片ア:10 ");
}

TEST(SlabBars, OpeningsCutBarsAndNameThemselves) {
  BarPass b;
  for (int no : {1, 2, 3, 15}) b.Slot(no, 1, 0, 200, true, 1);
  b.region.OpenCount = 2;
  b.region.OpenName[0] = "1.0*0.6";
  b.region.OpenNum[0] = 1;
  b.region.OpenPos[0] = 14;
  b.region.OpenName[1] = "0.2*L/2";  // no size pair: cuts nothing
  b.region.OpenNum[1] = 1;
  b.region.OpenPos[1] = 14;
  b.p.openX[0] = 0.8f;
  b.p.openY[0] = 0.5f;
  b.p.openPos[0] = "A";
  b.p.openBar[0] = 1;
  EXPECT_EQ(b.Lines(1), "*モチアミ上筋/両ア:31 開口/1.0*0.6(E)上:4 開口/0.800*0.500A上:3 ");
  EXPECT_EQ(b.p.block->BarRowFormula[1], "-0.60");
}

TEST(SlabBars, StWidthTiesOverTheWholeSlabInTheShortDirectionOnly) {
  BarPass b;
  for (int no = 35; no <= 38; ++no) b.Slot(no, 1, 0, 1000, true, 1);
  EXPECT_EQ(b.Lines(1), "st巾止:35 ");  // 5 along S times 7 along L
  EXPECT_EQ(b.Lines(2), "");
}

// The st巾止 pieces by field on a 4 m x 6 m slab with 1.0 m end zones: the
// middle fields are 2.0 m along S and 4.0 m along L. Each field is a grid
// of (along) x (across) pieces at the tie pitch, times the field's factor;
// a pair of like fields merges into one span-long field.
TEST(SlabBars, StWidthTiesCountedByFieldMergedPairsAndVoidSlabs) {
  struct Case {
    const char* what;
    bool isVoid;
    int mainPitch1, mainPitch2;  // main slots 1 and 2 (0: no pitch)
    bool countMode38;            // slot 38 given as 5 pieces
    const char* lines;
  };
  const Case cases[] = {
      // 35+36 merged: 9 along S x 9 across the 4 m middle (x1);
      // 37: 3 x (3-1) x4; 38: (5-2) x (3-1) x2.
      {"mains agree: first pair merged", false, 200, 200, false,
       "st巾止:41 st巾止:40 st巾止:24 st巾止:12 "},
      // 35: 3 x 9 x2 = 54 (28 + 26); 36: (5-2) x 9 x1 = 27 (14 + 13).
      {"mains differ: no pair merged", false, 200, 250, false,
       "st巾止:28 st巾止:26 st巾止:14 st巾止:13 st巾止:24 st巾止:12 "},
      {"pieces given by count", false, 200, 250, true,
       "st巾止:28 st巾止:26 st巾止:14 st巾止:13 st巾止:24 st巾止:10 "},
      // Every pair merges; across counts at main slot 1's pitch where it
      // has one: 35: 9 x 17 = 153 (77 + 76); 37: 9 x 2 x2 = 36;
      // 39: 13 x 5 = 65 (33 + 32); 41: 13 x 2 x2 = 52.
      {"void slab: both rows, main pitch across", true, 250, 0, false,
       "st巾止:77 st巾止:76 st巾止:36 st巾止:33 st巾止:32 st巾止:52 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BarPass b;
    b.p.voidFlag = c.isVoid ? 1 : 0;
    if (c.mainPitch1) b.Slot(1, 1, 0, c.mainPitch1, true, 1);
    if (c.mainPitch2) b.Slot(2, 1, 0, c.mainPitch2, true, 1);
    for (int no = 35; no <= 42; ++no) {
      const bool pair = no == 35 || no == 36 || no == 39 || no == 40;
      b.Slot(no, pair ? 1 : 2, pair ? 2 : 0, 500, true, pair ? 2 : 1);
    }
    if (c.countMode38) b.Slot(38, 2, 0, 5, false, 1);
    // Only the st巾止 lines are compared.
    std::string st;
    const std::string all = b.Lines(1);
    for (size_t at = all.find("st巾止"); at != std::string::npos; at = all.find("st巾止", at + 1))
      st += all.substr(at, all.find(' ', at) - at + 1);
    EXPECT_EQ(st, c.lines);
  }
}

TEST(SlabHelpers, FeatureLengthsAndSpanTexts) {
  EXPECT_NEAR(slab::SlabAddEdgeLength(1, 2.0f, 1.0f, 0.3f, 0.15f, true), 0.855f, 1e-6);
  EXPECT_NEAR(slab::SlabAddEdgeLength(1, 2.0f, 1.0f, 0.3f, 0.15f, false), 0.9f, 1e-6);
  EXPECT_NEAR(slab::SlabAddEdgeLengthNet(1, 2.0f, 1.0f, 0.3f, 0.15f), 0.81f, 1e-6);
  for (int code : {11, 14}) EXPECT_NEAR(slab::SlabAddEdgeLengthNet(code, 2.0f, 1.0f, 0.3f, 0.15f), 1.2f, 1e-6);
  EXPECT_EQ(slab::SlabAddEdgeLength(0, 2.0f, 1.0f, 0.3f, 0.15f, true), 0.0f);
  BarPass b;
  b.p.spanS = 4.006f;
  EXPECT_FLOAT_EQ(b.p.EvalLenText("s/4"), b.p.EvalLenText("S/4"));
  EXPECT_FLOAT_EQ(b.p.EvalLenText("S/4"), 1.0025f);
  EXPECT_FLOAT_EQ(b.p.EvalLenText("0.9"), 0.9f);
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// Bar line names of the member blocks routed to misc part 1, per member.
std::vector<std::string> RoutedBarNames(SlabFloor& f) {
  std::vector<std::string> out;
  for (const MemberBlock& b : ReadResultList<MemberBlock>(f.run->Work, "S-Level1Z1_2.vrb")) {
    std::string s;
    for (size_t i = 0; i < kBarRows && !b.BarRowName[i].empty(); ++i) s += b.BarRowName[i] + " ";
    out.push_back(s);
  }
  return out;
}

TEST(SlabPass, BarsRunOnIntoALikeNeighbourAndAFiveEdgeSlabIsAnchoredAllRound) {
  SlabFloor f;
  f.run->W.Cond.SlabRouting = {"S", "", 1, 0};
  std::vector<int32_t> n;
  for (auto [x, y] : std::vector<std::pair<float, float>>{{0, 0}, {6, 0}, {6, 4}, {0, 4}, {12, 0}, {12, 4}})
    n.push_back(f.Node(x, y));
  const int32_t bottom = f.Girder(n[0], n[1]), shared = f.Girder(n[1], n[2]), top = f.Girder(n[2], n[3]),
                left = f.Girder(n[3], n[0]);
  const int32_t bottom2 = f.Girder(n[1], n[4]), right2 = f.Girder(n[4], n[5]), top2 = f.Girder(n[5], n[2]);
  f.Region("S1", {n[0], n[1], n[2], n[3]}, {bottom, shared, top, left});
  f.Region("S1", {n[1], n[4], n[5], n[2]}, {bottom2, right2, top2, shared});
  f.Polygon("S1", {{20, 0}, {26, 0}, {27, 2}, {26, 4}, {20, 4}});
  SlabLstRec& s = f.Slab("S1");
  for (int no : {1, 2, 3, 7, 8, 9}) s.Slots[static_cast<size_t>(no - 1)] = RebarSlot{1, 0, 10, 0, 0, 1, 0};
  for (int k = 0; k < 4; k += 2) f.run->Lists.SlabVoid.back().PairSlots[static_cast<size_t>(k)] = RebarSlot{1, 0, 10, 0, 0, 1, 0};
  f.Calc();
  const auto names = RoutedBarNames(f);
  ASSERT_EQ(names.size(), 3u);
  // The long-direction bars of both rectangles end on the shared girder.
  EXPECT_EQ(names[0], "*モチアミ上筋/両ア  モチアミ上筋/片ア ");
  EXPECT_EQ(names[1], "*モチアミ上筋/両ア  モチアミ上筋/片ア ");
  // The next slab, not measurable, keeps none of that.
  EXPECT_EQ(names[2], "*モチアミ上筋/両ア  モチアミ上筋/両ア ");
}

// The neighbour's bars that meet the shared girder are those of its own
// direction there: its short bars here, like the first slab's long ones, so
// these run on; its long bars differ.
TEST(SlabPass, ANeighbourOfOtherShapeIsMarkedByItsOwnOutline) {
  SlabFloor f;
  f.run->W.Cond.SlabRouting = {"S", "", 1, 0};
  std::vector<int32_t> n;
  for (auto [x, y] : std::vector<std::pair<float, float>>{{0, 0}, {6, 0}, {6, 4}, {0, 4}, {8, 0}, {8, 4}})
    n.push_back(f.Node(x, y));
  const int32_t bottom = f.Girder(n[0], n[1]), shared = f.Girder(n[1], n[2]), top = f.Girder(n[2], n[3]),
                left = f.Girder(n[3], n[0]);
  const int32_t bottom2 = f.Girder(n[1], n[4]), right2 = f.Girder(n[4], n[5]), top2 = f.Girder(n[5], n[2]);
  f.Region("S1", {n[0], n[1], n[2], n[3]}, {bottom, shared, top, left});
  f.Region("S2", {n[1], n[4], n[5], n[2]}, {bottom2, right2, top2, shared});
  const RebarSlot bar{1, 0, 10, 0, 0, 1, 0}, other{2, 0, 10, 0, 0, 1, 0};
  SlabLstRec& s1 = f.Slab("S1");
  for (int no : {1, 2, 3, 7, 8, 9}) s1.Slots[static_cast<size_t>(no - 1)] = bar;
  SlabLstRec& s2 = f.Slab("S2");
  for (int no : {1, 2, 3}) s2.Slots[static_cast<size_t>(no - 1)] = bar;
  for (int no : {7, 8, 9}) s2.Slots[static_cast<size_t>(no - 1)] = other;
  f.Calc();
  const auto names = RoutedBarNames(f);
  ASSERT_EQ(names.size(), 2u);
  // The first slab's long bars (second direction) run on at the shared end.
  EXPECT_EQ(names[0], "*(両端)ﾄｯﾌﾟ筋/ア *(両端)ﾄｯﾌﾟ筋/ア *(中央)上端筋/両ア  (両端)ﾄｯﾌﾟ筋/連続  (両端)ﾄｯﾌﾟ筋/ア  "
                      "(中央)上端筋/片ア ");
  // The neighbour's short bars (first direction) do.
  EXPECT_EQ(names[1], "*(両端)ﾄｯﾌﾟ筋/ア *(両端)ﾄｯﾌﾟ筋/連続 *(中央)上端筋/片ア  (両端)ﾄｯﾌﾟ筋/ア  (両端)ﾄｯﾌﾟ筋/ア  "
                      "(中央)上端筋/両ア ");
}

TEST(SlabPass, ABoundaryListShorterThanItsOutlineIsReadNoFurther) {
  SlabFloor f;
  FszSlabRec& r = f.Polygon("S1", kRect);
  for (size_t i = 2; i < r.SLine.size(); ++i) r.SLine[i] = r.SSeg[i] = kFszNone;
  r.SLine[19] = 3;  // a stray entry past the end marker is not read
  f.Slab("S1");
  f.Calc();
  ASSERT_EQ(f.io.Texts().size(), 1u);
  EXPECT_TRUE(f.io.Texts()[0].starts_with("面積がゼロになっているか"));
  EXPECT_EQ(ReadResultList<Level2Rec>(f.run->Work, "S-Level2_2.vrb").size(), 1u);
}

TEST(SlabPass, ThickenedGirderSidesAreDeductedWhereTheyReachIntoTheSlab) {
  SlabFloor f;
  f.Polygon("S1", kRect, {"G1", "G1", "G1", "G1"});
  f.GirderRec(2, "G1", 0, 0.6f, 3.5f);
  f.Slab("S1");
  GirderMashiRec side;  // on the side of girder run 0, lying wholly on the edge
  side.Rec.LineKey = 0;
  side.Rec.RunLength = 1;
  side.Rec.BottomHeight = side.Rec.TopHeight = 3.5f;
  side.Rec.SpanLength = 2;
  side.Rec.AxisSegment[0] = 1;
  side.Rec.AxisSegment[2] = 3;
  side.Thick2 = 0.1f;
  side.Rec.ShapeCode = 3;
  side.Rec.SideCode = 2;
  side.Rec.CalcConcrete = 1;
  GirderMashiRec off = side;  // not in force
  off.Rec.CalcConcrete = 0;
  GirderMashiRec partly = side;  // running past the edge's end: no side code
  partly.Rec.AxisSegment[0] = 5;
  partly.Rec.AxisSegment[2] = 7;
  f.run->Extra.Mashicon[2] = {side, off, partly};
  Slab_Calc(*f.run);
  const Level1Line c = f.Line(kLineConcreteRow), k = f.Line(kLineFormworkRow);
  EXPECT_EQ(c.ItemName, "梁側面打増分");
  EXPECT_EQ(c.Formula, "-(2.00*0.150*0.100)");
  EXPECT_EQ(c.Quantity, "-0.03");
  EXPECT_EQ(k.Formula, "-(2.00*0.100)");
  EXPECT_EQ(f.Line(kLineConcreteRow, 1).Formula, "");

  // More pieces than an outline holds: the slab is named once and the
  // pieces beyond are not noted.
  SlabFloor g;
  g.Polygon("S1", kRect, {"G1", "G1", "G1", "G1"});
  g.GirderRec(2, "G1", 0, 0.6f, 3.5f);
  g.Slab("S1");
  g.run->Extra.Mashicon[2] = std::vector<GirderMashiRec>(101, side);
  Slab_Calc(*g.run);
  ASSERT_EQ(g.io.Texts().size(), 1u);
  EXPECT_NE(g.io.Texts()[0].find("S1"), std::string::npos);
  EXPECT_EQ(g.Line(kLineConcreteRow, 99).Formula, "-(2.00*0.150*0.100)");
  EXPECT_EQ(g.Line(kLineConcreteRow, 100).Formula, "");
}

// The thickenings of the floor's file, as the plan editor saves them, on
// the 6 × 4 m slab inside girders G1 (depth 0.6, top 3.5 = the slab's top,
// slab 0.15 thick). Run 0, along y = 0 from (0,0) to (6,0), is thickened on
// its slab side (code 2) over its whole length: its top by 0.1 (typed as
// the level 3400 below which its top lay, |3.5 − 3.4|) and its side by
// 0.1 (typed 100). The thickened girder spans 3.6 − 0.6 = 3.0 up to 3.6, so
// it takes the slab's whole height: concrete 6.00 × 0.150 × 0.100 = 0.09,
// formwork (the slab's bottom 3.35 lies within it) 6.00 × 0.100 = 0.60. Run 1
// has only its top thickened by 0.1: no side of it enters the slab, and no
// row comes of it.
TEST(SlabPass, ThickeningsFromTheFloorsFileTakeTheirSideFromTheSlab) {
  SlabFloor f;
  f.run->ProgramDir = f.home.Path();
  f.Polygon("S1", kRect, {"G1", "G1", "G1", "G1"});
  f.GirderRec(2, "G1", 0, 0.6f, 3.5f);
  f.Slab("S1");
  test::ThickeningEntry topAndSide;
  topAndSide.top1 = topAndSide.top2 = 3.5f;
  topAndSide.axis = {0, 0, 6, 0};
  topAndSide.length = 6;
  topAndSide.whole = true;
  topAndSide.levelInput = 3400;
  topAndSide.sideInput = 100;
  topAndSide.shape = 4;
  topAndSide.side = 2;
  test::ThickeningEntry top = topAndSide;
  top.line = 1;
  top.axis = {6, 0, 6, 4};
  top.length = 4;
  top.sideInput = 0;
  top.shape = 1;
  top.side = -1;
  test::WriteThickeningFile(f.run->Work, 2, {topAndSide, top});
  LoadGirderExtraData(*f.run);
  ASSERT_EQ(f.run->Extra.Mashicon[2].size(), 2u);
  f.Calc();
  const Level1Line c = f.Line(kLineConcreteRow), k = f.Line(kLineFormworkRow);
  EXPECT_EQ(c.ItemName, "梁側面打増分");
  EXPECT_EQ(c.Formula, "-(6.00*0.150*0.100)");
  EXPECT_EQ(c.ProductText, "=-0.09*1");
  EXPECT_EQ(c.Quantity, "-0.09");
  EXPECT_EQ(k.ItemName, "梁側面打増分");
  EXPECT_EQ(k.Formula, "-(6.00*0.100)");
  EXPECT_EQ(k.Quantity, "-0.60");
  EXPECT_EQ(f.Line(kLineConcreteRow, 1).Formula, "");
  EXPECT_EQ(f.Line(kLineFormworkRow, 1).Formula, "");
  EXPECT_TRUE(f.io.Texts().empty());
}

TEST(SlabPass, AHalfDiscClosedByAnArcIsMeasuredByItsSegment) {
  SlabFloor f;
  const int32_t a = f.Node(-2, 0), b = f.Node(2, 0);
  const int32_t chord = f.Girder(a, b);
  const int32_t arc = f.Girder(b, a);
  FszGbwRec& g = f.plan.Lines.back();
  g.Kind = 2;
  g.ArcStColumn = b;
  g.ArcEdColumn = a;
  g.Radius = 2;
  g.CentreX = 0;
  g.CentreY = 0;
  f.Region("S1", {a, b}, {chord, arc});
  f.Slab("S1");
  f.Calc();
  // Both spans are the side of the square of the half disc's area, 2π.
  EXPECT_EQ(f.Line(kLineConcrete).Formula, "2.51*2.51*0.150");
  EXPECT_TRUE(f.io.Texts().empty());
}

TEST(SlabPass, SpecificationRowsByTheSlabsName) {
  struct Case {
    const char* name;
    const char* lap;
    int32_t kind;
  };
  const Case cases[] = {{"S1", "30d", 7}, {"cs3", "35d", 7}, {"ACS", "35d", 7}, {"d1", "40d", 8}, {"DCS", "40d", 8},
                        {"S2", "30d", 7}};
  auto specs = [](BarPass& b) {
    auto& t = b.f.run->W.Specs;
    t.Type.Entry[static_cast<size_t>(ShiyoTypeBase(kShiyoSlab) + 2)] = 1;
    t.Type.Entry[static_cast<size_t>(ShiyoTypeBase(kShiyoDoma) + 2)] = 2;
    SetSpecText(t.Tables->At(kShiyoSlab, 0, 1), 16, "30d");
    SetSpecText(t.Tables->At(kShiyoCantiSlab, 0, 1), 16, "35d");
    SetSpecText(t.Tables->At(kShiyoDoma, 0, 2), 16, "40d");
  };
  // Each slab alone, and one pass taking the slabs in turn.
  BarPass inTurn;
  specs(inTurn);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarPass b;
    specs(b);
    for (BarPass* x : {&b, &inTurn}) {
      x->p.SelectSpec(c.name);
      EXPECT_EQ(x->p.lap[0], c.lap);
      EXPECT_EQ(x->p.specKind, c.kind);
    }
  }
}

TEST(SlabBars, EndRatioByTheAnchoredAndContinuedSegmentsOfAnEdge) {
  struct Case {
    const char* what;
    std::vector<bool> anchored;  // per segment of the edge, in order
    float divisor;
    float ratio;
  };
  const Case cases[] = {
      {"all anchored", {true, true}, 6, 1.0f},
      {"all running on", {false, false}, 6, 0.0f},
      {"first anchored, last running on", {true, false}, 5, 0.5f},  // (3 - 0.5) / 5
      {"both ends running on", {false, true, false}, 9, 1.0f / 3},
      {"both ends anchored", {true, false, true}, 9, 2.0f / 3},
      {"an edge of no length", {true, false}, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BarPass b;
    b.p.boundarySegs.fill(slab::kNone);
    b.p.edgeAnchor.fill(slab::kNone);
    b.p.marks.assign(c.anchored.size(), {});
    int32_t prev = b.f.Node(0, 0);
    for (size_t i = 0; i < c.anchored.size(); ++i) {
      const int32_t next = b.f.Node(3.0f * static_cast<float>(i + 1), 0);
      b.f.Girder(prev, next);
      prev = next;
      b.p.boundarySegs[i] = static_cast<int32_t>(i);
      b.p.marks[i].Count = c.anchored[i] ? 1 : 2;
    }
    b.p.edgeAnchor[0] = 0;
    EXPECT_NEAR(b.p.EndRatio(0, c.divisor), c.ratio, 1e-6);
  }
}

TEST(SlabBars, LinesBeyondTheBlockAreDroppedAndTheSlabNamed) {
  BarPass b;
  b.f.run->W.Work.MemberName = "S7";
  for (auto* t : {&b.p.bars.PlanTop, &b.p.bars.PlanBottom})
    for (auto& o : *t)
      for (auto& alt : o)
        for (auto& e : alt) e = {1, 2, 0.5f};
  b.f.run->W.Work.BarLineCount = 0;
  b.region.OpenCount = 5;
  b.p.Rebar(1);
  EXPECT_EQ(b.f.run->W.Work.BarLineCount, 60);
  b.p.Rebar(2);  // the same 60 lines again
  EXPECT_EQ(b.f.run->W.Work.BarLineCount, 101);
  EXPECT_EQ(b.f.io.Texts(), std::vector<std::string>{BarRowsFullNotice("S7")});
  EXPECT_EQ(b.p.block->BarRowQty[100], "-1.00");
}

}  // namespace
}  // namespace vorb
