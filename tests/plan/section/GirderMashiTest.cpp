/*
 * Tests the girder thickening steps on a section plan. The MashiPlan fixture picks girder G1 on
 * X1, adds girder G2 on X2, builds the section, and then takes the girder extent and span origin
 * in that order. Each test lists faces with their thicknesses, enters two span points and calls
 * ApplyGirderMashi. It then checks the stored MashiconRec records, their outlines, the list lines
 * and the cleared input. Other tests cover the face-to-shape code table, failure without partial
 * storage, the rebuild after a plan edit and the outline of an arc girder.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plan/SectionFixture.h"
#include "plan/section/GirderMashi.h"
#include "shell/RangeMax.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using test::SectionPlan;

// The section plan with the girder G1 picked on X1 and a second line X2
// (y = 5, 8 m) carrying the girder G2.
struct MashiPlan : SectionPlan {
  // Messages the apply shows are read back through LastText in the all-or-nothing test.
  test::ScriptedUserIO io;
  GirderMashiState s;
  GirderMashiPanel panel;
  // Rebar names from the built-in range table, passed to every ApplyGirderMashi call.
  std::array<std::string, 101> names;

  MashiPlan() {
    RangeMaxRec r;
    PutBuiltInRangeMax(r);
    names = r.RebarName;
    PlanFloor& f = m.Floor(2);
    f.Points.push_back(Pt2(0, 5));
    f.Points.push_back(Pt2(8, 5));
    f.Nodes.push_back(Node(4, "X2", 4, 5));
    // The picked mark makes G1 the girder whose extent is taken; the tests expect that extent to
    // run from 0.3 to 5.7 m.
    AddAlong(2, "G1", 0.15f).Spare48 = kObjectPicked;
    // G2 lies in plan from x 0.3 to 7.7 between y 4.85 and 5.15, so its own length is 7.4 m, as
    // the whole-span test expects.
    CpxPlanObject& g2 = Add(2, "G2", 4, 0.3f, 4.85f, 7.7f, 5.15f);
    g2.Level1 = g2.Level2 = 0;
    // With all three standard flags set, only a test that clears KataStandard has its bar kind and
    // spacing texts read.
    panel.KataStandard = panel.HoopStandard = panel.HaraStandard = true;
    Build();
    GetGirderMashiExtent(m, sec, s);
    SetGirderMashiOrigin(m, sec, s);
  }
  void Faces(std::initializer_list<std::pair<int32_t, float>> faces) {
    // FaceCount is set first; the loop then fills face codes and thicknesses at the same index.
    s.Work.FaceCount = static_cast<int32_t>(faces.size());
    size_t k = 0;
    for (auto [f, t] : faces) s.Work.Face[k] = f, s.Work.FaceThickness[k++] = t;
  }
  // Points are in millimetres from the origin, so with Origin 0 a value of 1300 becomes 1.3 m; the
  // first call sets the start and the second sets the end.
  void Span(float from, float to) {
    SetGirderMashiSpanPoint(s, from / 1000 + s.Origin);
    SetGirderMashiSpanPoint(s, to / 1000 + s.Origin);
  }
  // Gives G2 (the fourth plan object) group mark 9999; with that mark an apply stores a record for
  // G2 as well as G1.
  void Group() { GroupMark(m.Floor(2).PlanObjects[3]) = 9999; }
};

// A top-only face (3) gives shape 1 and bottom-only (1) gives shape 2. A lone side (0 or 2) gives
// shape 3, side plus top gives 4, and side plus bottom gives 5, in either order. The side code is
// the side face itself, or -1 when there is none. Two sides, top with bottom, or no face give
// shape 0.
TEST(GirderMashi, ShapeAndSideCodesOfTheFaces) {
  struct Case {
    std::vector<int32_t> faces;
    int32_t shape, side;
  } cases[] = {
      {{3}, 1, -1}, {{1}, 2, -1}, {{0}, 3, 0}, {{2}, 3, 2}, {{0, 3}, 4, 0}, {{3, 2}, 4, 2},
      {{1, 0}, 5, 0}, {{0, 1}, 5, 0}, {{2, 1}, 5, 2}, {{0, 2}, 0, -1}, {{1, 3}, 0, -1}, {{}, 0, -1},
  };
  for (const Case& c : cases) {
    MashiconRec r;
    r.FaceCount = static_cast<int32_t>(c.faces.size());
    for (size_t k = 0; k < c.faces.size(); ++k) r.Face[k] = c.faces[k];
    int32_t shape = 0, side = 0;
    MashiShapeCodes(r, shape, side);
    EXPECT_EQ(shape, c.shape) << c.faces.size();
    EXPECT_EQ(side, c.side) << c.faces.size();
  }
}

TEST(GirderMashi, TheSpanIsClampedToTheGirderAndASecondPointBeforeTheFirstSwaps) {
  MashiPlan p;
  EXPECT_FLOAT_EQ(p.s.GirderStart, 0.3f);
  EXPECT_FLOAT_EQ(p.s.GirderEnd, 5.7f);
  EXPECT_FLOAT_EQ(p.s.Origin, 0.0f);
  // -0.5 m is raised to the girder start 0.3 and 7.0 m is cut to the end 5.7; the texts show the
  // clamped millimetres.
  p.Span(-500, 7000);
  EXPECT_FLOAT_EQ(p.s.SpanStart, 0.3f);
  EXPECT_FLOAT_EQ(p.s.SpanEnd, 5.7f);
  EXPECT_EQ(p.s.StartText, "300");
  EXPECT_EQ(p.s.EndText, "5700");
  // Clears the span so the next two points start a new span.
  ClearGirderMashiInput(p.sec, p.s);
  p.Span(3000, 1000);
  EXPECT_FLOAT_EQ(p.s.SpanStart, 1.0f);
  EXPECT_FLOAT_EQ(p.s.SpanEnd, 3.0f);
  EXPECT_EQ(p.s.StartText, "3000");  // the boxes keep the order of entry
  EXPECT_EQ(p.s.EndText, "1000");
}

TEST(GirderMashi, AWholeGirderSpanIsStoredAsLWithItsListLine) {
  MashiPlan p;
  p.Faces({{1, 0.15f}});
  p.panel.Level = "-700";
  // Points 0.4 mm and 0.5 mm inside the girder ends still count as the whole girder, so the length
  // is stored as "L" and not as a number.
  p.Span(300.4f, 5699.5f);
  ASSERT_TRUE(ApplyGirderMashi(p.m, p.sec, p.s, p.panel, p.names));
  ASSERT_EQ(p.m.PlanMashicons.size(), 1u);
  const MashiconRec& r = p.m.PlanMashicons[0];
  EXPECT_EQ(r.LengthText, "L");
  EXPECT_EQ(r.PositionCode, kMashiWhole);
  EXPECT_NEAR(r.SpanLength, 5.4f, 1e-4);
  EXPECT_EQ(r.ShapeCode, 2);
  EXPECT_EQ(r.Colour, kMashiStoredColour);
  EXPECT_EQ(r.GirderName, "G1");
  EXPECT_FLOAT_EQ(r.LevelInput, -700);
  // A bottom-only thickening keeps the plan outline at the girder's own width, ±0.15 about the
  // line, from 0.3 to 5.7.
  EXPECT_EQ(r.OutlineCount[0], 4);
  const float x[4] = {0.3f, 5.7f, 5.7f, 0.3f}, y[4] = {0.15f, 0.15f, -0.15f, -0.15f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(r.OutlineX[0][i], x[i], 1e-4) << i;
    EXPECT_NEAR(r.OutlineY[0][i], y[i], 1e-4) << i;
  }
  ASSERT_EQ(p.s.ListLines.size(), 1u);
  // The bottom face of 150 mm is listed as "B150" after the line and girder name.
  EXPECT_EQ(p.s.ListLines[0], "[X1 1⇒ ]" + std::string(4, ' ') + "G1" + std::string(6, ' ') + "B150 ");
  // The input is back at no point.
  EXPECT_EQ(p.s.SpanStart, kPlanNotSet);
  EXPECT_EQ(p.s.Work.FaceCount, 0);
}

// A grouped girder of another length keeps the picked girder's offset from
// its start face and its span length; a whole span is each girder's own.
TEST(GirderMashi, GroupedGirdersTakeTheSpanFromTheirOwnStartFace) {
  // The span runs from 1.3 to 3.3 m, so its length text is "2.000"; faces 1 and 0 give shape 5
  // with side 0.
  MashiPlan p;
  p.Group();
  p.Faces({{1, 0.1f}, {0, 0.1f}});
  p.panel.Side = "100";
  p.Span(1300, 3300);
  ASSERT_TRUE(ApplyGirderMashi(p.m, p.sec, p.s, p.panel, p.names));
  ASSERT_EQ(p.m.PlanMashicons.size(), 2u);
  for (const MashiconRec& r : p.m.PlanMashicons) {
    EXPECT_EQ(r.LengthText, "2.000");
    EXPECT_NEAR(r.StartOffset, 1.3f, 1e-4);
    EXPECT_NEAR(r.PositionCode, 1.3f, 1e-4);
    EXPECT_EQ(r.ShapeCode, 5);
    EXPECT_EQ(r.SideCode, 0);
  }
  // Bottom and left: the outline widened by 0.1 on the left face (K1-K2).
  const MashiconRec& g2 = p.m.PlanMashicons[1];
  EXPECT_EQ(g2.GirderName, "G2");
  EXPECT_NEAR(g2.OutlineX[0][0], 1.3f, 1e-4);
  // G2's left edge at y 5.15 is widened by 0.1 to 5.25, while its right edge keeps y 4.85.
  EXPECT_NEAR(g2.OutlineY[0][0], 5.25f, 1e-4);
  EXPECT_NEAR(g2.OutlineX[0][1], 3.3f, 1e-4);
  EXPECT_NEAR(g2.OutlineY[0][2], 4.85f, 1e-4);
  EXPECT_NEAR(g2.AxisSegment[0], 1.3f, 1e-4);
  EXPECT_NEAR(g2.AxisSegment[2], 3.3f, 1e-4);
  // Two faces are listed in entry order and joined by " + ": bottom "B100" and left "L100".
  EXPECT_EQ(p.s.ListLines[1], "[X2 1⇒ ]    G2      B100  + L100 ");

  MashiPlan whole;
  whole.Group();
  whole.Faces({{0, 0.1f}});
  whole.panel.Side = "100";
  whole.Span(300, 5700);
  ASSERT_TRUE(ApplyGirderMashi(whole.m, whole.sec, whole.s, whole.panel, whole.names));
  ASSERT_EQ(whole.m.PlanMashicons.size(), 2u);
  // On a whole span each grouped girder takes its own length, so G2 gets 7.7 - 0.3 = 7.4 and not
  // G1's 5.4.
  EXPECT_NEAR(whole.m.PlanMashicons[1].SpanLength, 7.4f, 1e-4);
  EXPECT_EQ(whole.m.PlanMashicons[1].LengthText, "L");
  // Side only: the added strip alone.
  const MashiconRec& strip = whole.m.PlanMashicons[0];
  // A side-only face stores just the added strip, from the girder edge at 0.15 to 0.25.
  const float y[4] = {0.25f, 0.25f, 0.15f, 0.15f};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(strip.OutlineY[0][i], y[i], 1e-4) << i;
}

// A value that is no number stops the apply before any girder is stored;
// faces without a shape code make no record.
TEST(GirderMashi, AnApplyIsAllOrNothing) {
  struct Case {
    const char* level;
    const char* spacing;
    std::vector<std::pair<int32_t, float>> faces;
    const char* message;
  } cases[] = {
      {"-7x0", "本2", {{1, 0.1f}}, "'-7x0' は有効な浮動小数点値ではありません。"},
      {"-700", "1..2", {{1, 0.1f}}, "'.2' は整数ではありません"},
      {"-700", "本2", {{0, 0.1f}, {2, 0.1f}}, ""},
  };
  for (const Case& c : cases) {
    MashiPlan p;
    p.Group();
    p.panel.KataStandard = false;
    p.panel.KataKind = "D13";
    p.panel.KataSpacing = c.spacing;
    p.panel.Level = c.level;
    // Appends each face after the ones already listed, counting up FaceCount.
    for (auto [f, t] : c.faces) p.s.Work.Face[static_cast<size_t>(p.s.Work.FaceCount)] = f,
                                  p.s.Work.FaceThickness[static_cast<size_t>(p.s.Work.FaceCount++)] = t;
    p.Span(1000, 2000);
    EXPECT_FALSE(ApplyGirderMashi(p.m, p.sec, p.s, p.panel, p.names)) << c.level;
    EXPECT_TRUE(p.m.PlanMashicons.empty()) << c.level;
    EXPECT_EQ(p.io.LastText(), c.message);
    EXPECT_FLOAT_EQ(p.s.SpanStart, 1.0f);  // the input stays to be mended
  }
}

TEST(GirderMashi, RebuildFollowsThePlanAndKeepsWhatItCannotRebuild) {
  MashiPlan p;
  p.Faces({{1, 0.1f}});
  // A span that ends at the girder end is stored with the position code kMashiToEnd.
  p.Span(2000, 5700);  // to the girder's end
  ASSERT_TRUE(ApplyGirderMashi(p.m, p.sec, p.s, p.panel, p.names));
  EXPECT_EQ(p.m.PlanMashicons[0].PositionCode, kMashiToEnd);
  // The copy with ObjectIndex 99 points at no plan object, and the copy with Status -1 is hidden;
  // after the rebuild both must keep their old lengths.
  MashiconRec stale = p.m.PlanMashicons[0];
  stale.ObjectIndex = 99;
  stale.SpanLength = 1.25f;
  p.m.PlanMashicons.push_back(stale);
  MashiconRec hidden = p.m.PlanMashicons[0];
  hidden.Status = -1;
  hidden.SpanLength = 0.5f;
  p.m.PlanMashicons.push_back(hidden);
  // The girder grows to the right by 1 m: the span keeps its start and
  // reaches the new end.
  for (int32_t i : {1, 2}) p.m.Floor(2).OutlineVertices[static_cast<size_t>(p.m.Floor(2).PlanObjects[2].OutlineFirst + i)].X = 6.7f;
  RebuildGirderMashiRecords(p.m, p.sec, p.s);
  EXPECT_NEAR(p.m.PlanMashicons[0].SpanLength, 4.7f, 1e-4);
  EXPECT_NEAR(p.m.PlanMashicons[0].OutlineX[0][1], 6.7f, 1e-4);
  EXPECT_FLOAT_EQ(p.m.PlanMashicons[1].SpanLength, 1.25f);
  EXPECT_EQ(p.m.PlanMashicons[1].ObjectIndex, 99);
  EXPECT_FLOAT_EQ(p.m.PlanMashicons[2].SpanLength, 0.5f);
  EXPECT_EQ(p.s.ListLines.size(), 2u);
}

// An arc girder on a quarter circle of radius 5, from 10 to 80 degrees,
// thickened at its bottom over its whole length: the outline follows both
// faces with their radii.
TEST(GirderMashi, AnArcGirderOutlineFollowsItsFaces) {
  SectionPlan p;
  test::ScriptedUserIO io;
  PlanFloor& f = p.m.Floor(2);
  f.Points = {SectionPlan::Pt2(5, 0), SectionPlan::Pt2(0, 5)};
  f.Nodes = {SectionPlan::Node(SectionPlan::kX1, "R1", 0, 1)};
  f.Nodes[0].Radius = 5;
  f.PlanObjects.clear();
  f.OutlineVertices.clear();
  // Degrees to radians, for placing the corners with cos and sin.
  const float deg = 3.14159265f / 180;
  auto at = [&](float r, float a, float arc) {
    CpxOutlineVertex v;
    v.X = r * std::cos(a * deg), v.Y = r * std::sin(a * deg), v.ArcR = arc;
    f.OutlineVertices.push_back(v);
  };
  // The outer edge carries arc radius 5.15 and the inner edge -4.85; the record's EdgeRadius must
  // keep both signs.
  at(5.15f, 10, 5.15f), at(5.15f, 80, 0), at(4.85f, 80, -4.85f), at(4.85f, 10, 0);
  CpxPlanObject g;
  g.Kind = 2, g.Name = "G1", g.Source = SectionPlan::kX1, g.RunCount = 1, g.OutlineForm = 2;
  g.OutlineFirst = 0, g.OutlineEnd = 4, g.Spare48 = kObjectPicked;
  f.PlanObjects.push_back(g);
  p.Build();
  GirderMashiState s;
  GetGirderMashiExtent(p.m, p.sec, s);
  SetGirderMashiOrigin(p.m, p.sec, s);
  s.Work.FaceCount = 1, s.Work.Face[0] = 1, s.Work.FaceThickness[0] = 0.1f;
  SetGirderMashiSpanPoint(s, 0);
  SetGirderMashiSpanPoint(s, 10);
  GirderMashiPanel panel;
  panel.KataStandard = panel.HoopStandard = panel.HaraStandard = true;
  RangeMaxRec r;
  PutBuiltInRangeMax(r);
  ASSERT_TRUE(ApplyGirderMashi(p.m, p.sec, s, panel, r.RebarName));
  const MashiconRec& m = p.m.PlanMashicons.at(0);
  EXPECT_EQ(m.LengthText, "L");
  const float radius[4] = {5.15f, 5.15f, 4.85f, 4.85f}, angle[4] = {10, 80, 80, 10};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(m.OutlineX[0][i], radius[i] * std::cos(angle[i] * deg), 2e-3) << i;
    EXPECT_NEAR(m.OutlineY[0][i], radius[i] * std::sin(angle[i] * deg), 2e-3) << i;
  }
  EXPECT_FLOAT_EQ(m.EdgeRadius[0][0], 5.15f);
  EXPECT_FLOAT_EQ(m.EdgeRadius[0][2], -4.85f);
  EXPECT_FLOAT_EQ(m.ArcCentre[0], 0.0f);
}

}  // namespace
}  // namespace vorb
