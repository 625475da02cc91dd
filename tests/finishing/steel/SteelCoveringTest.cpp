// The steel mode's objects and coverings: a member's section placed on the
// plan, its size label, the quarter turn, the picks by rectangle and
// pointer, the four-side sketch carried onto a section outline and read
// back, the covering formulas with their deduction, the removal of a
// covering and the rebuild of a floor's coverings.
#include <gtest/gtest.h>

#include <cmath>

#include "finishing/steel/SteelCovering.h"
#include "finishing/steel/SteelModeFixture.h"

namespace vorb::test {
namespace {

TEST(SteelObjects, SizeLabelAndWebThicknessComeFromTheSizeText) {
  struct Case {
    const char* size;
    const char* label;
    float t1;
    int32_t type;
  } cases[] = {
      {"rdy_4-300*150*6.5*9", "鋼材Size[ 300*150*6.5*9 ]", 0.0065f, 4},
      {"odr_5-200*200*9", "鋼材Size[ 200*200*9 ]", 0.0f, 5},
      {"H300", "鋼材Size[ H300 ]", 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(SteelSizeLabel(c.size), c.label);
    int32_t type = -1;
    EXPECT_FLOAT_EQ(SteelWebThickness(c.size, type), c.t1);
    EXPECT_EQ(type, c.type);
  }
}

TEST(SteelObjects, AColumnCarriesItsSectionAtItsCentreAndAMemberWithoutOneHasNoOutline) {
  SteelPlan p;
  AddSteelMember(p.m.Cur(), 1, "C9", 4, 4);  // no section of that name
  BuildSteelObjects(p.m, p.s);
  ASSERT_EQ(p.F().Objects.size(), 2u);
  const SteelObjectRec& c = p.F().Objects[0];
  EXPECT_EQ(c.EndVertex - c.FirstVertex, 12);
  EXPECT_FLOAT_EQ(c.SizeValue, 100.0f);
  EXPECT_FLOAT_EQ(c.Length, 3.0f);
  EXPECT_FLOAT_EQ(p.F().Vertices[static_cast<size_t>(c.FirstVertex)].X, 1 - 0.075f);
  EXPECT_FLOAT_EQ(p.F().Vertices[static_cast<size_t>(c.FirstVertex)].Y, 2 - 0.15f);
  const SteelObjectRec& bare = p.F().Objects[1];
  EXPECT_EQ(bare.EndVertex, bare.FirstVertex);
  EXPECT_FLOAT_EQ(bare.SizeValue, 0.0f);
}

TEST(SteelObjects, ABeamFramingIntoAColumnEndsOnTheColumnFaceTowardsIt) {
  SteelPlan p;
  AddSection(p.m.Cur(), "B1", kHSize, "VHV", HOutline(0.3f, 0.15f, 0.0065f, 0.009f));
  // From the column's centre (1, 2) to (5, 2); its centre half way.
  const int32_t beam = AddSteelMember(p.m.Cur(), 2, "B1", 3, 2, 0, {5, 2});
  p.m.Cur().PlanObjects[static_cast<size_t>(beam)].Links[kStartLink] = 0;
  BuildSteelObjects(p.m, p.s);
  const SteelObjectRec& b = p.F().Objects[static_cast<size_t>(beam)];
  // The sides run between the column's flanges: the web's face towards the
  // beam (x = 1.00325) stops them, not its far face.
  EXPECT_NEAR(b.CornerX[0], 1.00325f, 1e-4);
  EXPECT_NEAR(b.CornerX[1], 1.00325f, 1e-4);
  EXPECT_NEAR(b.CornerX[2], 5.0f, 1e-4);
  EXPECT_NEAR(b.Length, 5 - 1.00325f, 1e-4);
}

TEST(SteelObjects, TwoQuarterTurnsGiveAHalfTurnAndKeepTheOrientation) {
  SteelPlan p;
  p.m.Cur().SteelSections[0].HV = "HV";
  BuildSteelObjects(p.m, p.s);
  const std::vector<SteelPointRec> before = p.F().Vertices;
  for (int k = 0; k < 2; ++k) {
    p.F().Objects[0].Chosen = 1;
    RotateSteelSection90(p.m, p.s);
  }
  EXPECT_EQ(p.F().Objects[0].HV, "HV");
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(p.F().Vertices[i].X, 2 * 1 - before[i].X, 1e-5);
    EXPECT_NEAR(p.F().Vertices[i].Y, 2 * 2 - before[i].Y, 1e-5);
  }
}

TEST(SteelObjects, ARectangleTogglesEachObjectOnceAndOverNothingPicksNothing) {
  SteelPlan p;
  BuildSteelObjects(p.m, p.s);
  // Holds the two lower corners of the section.
  ToggleSteelObjectsInRect(p.m, p.s, 1021, {0.8f, 1.8f}, {1.2f, 1.9f});
  EXPECT_EQ(p.F().Objects[0].Chosen, 1);
  EXPECT_TRUE(p.s.PickActive);
  EXPECT_EQ(p.s.Selected, 0);

  SteelPlan q;
  BuildSteelObjects(q.m, q.s);
  ToggleSteelObjectsInRect(q.m, q.s, 1021, {5, 5}, {6, 6});
  EXPECT_FALSE(q.s.PickActive);
  EXPECT_EQ(q.s.Selected, kPlanNone);
}

TEST(SteelObjects, ThePointerPicksAColumnNearItsCentreAndLeavingItDropsThePick) {
  SteelPlan p;
  BuildSteelObjects(p.m, p.s);
  EXPECT_TRUE(HoverSteelObject(p.m, p.s, 1021, 1.1f, 2.1f));
  EXPECT_TRUE(p.s.PickActive);
  EXPECT_EQ(p.s.Selected, 0);
  // Beams only: the column is not eligible.
  EXPECT_TRUE(HoverSteelObject(p.m, p.s, 1022, 1.1f, 2.1f));
  EXPECT_FALSE(p.s.PickActive);
  EXPECT_EQ(p.s.Selected, kPlanNone);
  // A click flips the chosen flag of the object under the pointer.
  HoverSteelObject(p.m, p.s, 1021, 1, 2);
  EXPECT_TRUE(ClickSteelObject(p.m, p.s));
  EXPECT_EQ(p.F().Objects[0].Chosen, 1);
  EXPECT_TRUE(ClickSteelObject(p.m, p.s));
  EXPECT_EQ(p.F().Objects[0].Chosen, 0);
}

// The H outline's segments, as the coverings build them (about its centre).
std::vector<OutlineSegRec> HSegments() {
  const auto pts = HOutline(0.3f, 0.15f, 0.0065f, 0.009f);
  std::vector<OutlineSegRec> segs;
  for (size_t i = 0; i < pts.size(); ++i) {
    OutlineSegRec g;
    g.X1 = pts[i].first;
    g.Y1 = pts[i].second;
    g.X2 = pts[(i + 1) % pts.size()].first;
    g.Y2 = pts[(i + 1) % pts.size()].second;
    segs.push_back(g);
  }
  return segs;
}

TEST(SteelSketch, SidesCarriedOntoAnHSectionMarkTheFacesTheySee) {
  // The outer faces: bottom flange, the four flange ends, top flange.
  const std::vector<size_t> outer{0, 1, 5, 6, 7, 11};
  struct Case {
    std::vector<int> uncovered;
    std::vector<std::pair<size_t, int32_t>> expected;
  } cases[] = {
      {{}, {{0, 1}, {1, 1}, {5, 1}, {6, 1}, {7, 1}, {11, 1}}},
      {{2}, {{6, -1}, {0, 1}, {1, 1}, {7, 1}}},
  };
  for (const Case& c : cases) {
    SteelPlan p;
    p.Sides(c.uncovered);
    std::vector<OutlineSegRec> segs = HSegments();
    ApplySectionSidesToOutline(p.s.Sides, segs);
    for (const auto& [seg, state] : c.expected) EXPECT_EQ(segs[seg].RefState, state) << "segment " << seg;
  }
}

TEST(SteelSketch, PointingAndClickingFlipsTheSideUnderThePointer) {
  SteelPlan p;
  InitSteelSectionSides(p.s, 140, 140);  // the square spans 100 pixels about (70, 70)
  HoverSteelSectionSide(p.s, 70, 20);    // on the top side
  EXPECT_EQ(p.s.Sides[2].Mark, 1);
  ToggleSteelSectionSide(p.s);
  EXPECT_EQ(p.s.Sides[2].State, 0);
  HoverSteelSectionSide(p.s, 70, 70);  // nowhere near a side
  ToggleSteelSectionSide(p.s);
  EXPECT_EQ(p.s.Sides[2].State, 0);
  // A sketch never laid out has no scale: no side is hit.
  SteelMode fresh;
  EXPECT_FALSE(HoverSteelSectionSide(fresh, 10, 10));
}

// A column covering made with every side covered, then the top side
// applied as not needed; the column's height given.
SteelCoveringRec& TopUncovered(SteelPlan& p, float height) {
  p.m.Cur().PlanObjects[0].Level1 = height;
  BuildSteelObjects(p.m, p.s);
  p.F().Objects[0].Chosen = 1;
  p.Sides({});
  CreateSteelCoverings(p.m, p.s);
  p.s.SketchTag = 0;
  ApplySteelCoveringFaces(p.m, p.s);
  p.Sides({2});
  p.F().Coverings[0].Selected = 1;
  p.s.SketchTag = 1;
  ApplySteelCoveringFaces(p.m, p.s);
  return p.F().Coverings[0];
}

TEST(SteelCoverings, AColumnCoveringOnEverySideHasNoDeduction) {
  SteelPlan p;
  BuildSteelObjects(p.m, p.s);
  p.F().Objects[0].Chosen = 1;
  p.Sides({});
  CreateSteelCoverings(p.m, p.s);
  ApplySteelCoveringFaces(p.m, p.s);
  ASSERT_EQ(p.F().Coverings.size(), 1u);
  const SteelCoveringRec& r = p.F().Coverings[0];
  EXPECT_EQ(r.Formula, kColumnFormula);
  EXPECT_EQ(r.Kind, 1);
  EXPECT_EQ(r.Abbrev, "ロックウール");
  EXPECT_EQ(r.Unit, "m2");
  EXPECT_EQ(r.WorkType, "耐火被覆");
  EXPECT_FLOAT_EQ(r.T, 0.03f);
  EXPECT_EQ(r.EndFace - r.FirstFace, 12);
  for (int32_t i = r.FirstFace; i < r.EndFace; ++i) EXPECT_EQ(p.F().Faces[static_cast<size_t>(i)].Flag, 1);
  EXPECT_EQ(p.F().Objects[0].Covering, 0);
}

TEST(SteelCoverings, TheUncoveredTopFlangeIsDeductedWithItsLengthAndT) {
  SteelPlan p;
  const SteelCoveringRec& r = TopUncovered(p, 10);
  // The top face on the centre line: 0.15 + 0.03, plus t, times 10 m.
  EXPECT_EQ(r.Formula, std::string(kColumnFormula) + "-2.10");
  EXPECT_EQ(p.F().Faces[static_cast<size_t>(r.FirstFace) + 6].Flag, 0);
  // Only 0.63 on a 3 m column: nothing is deducted.
  SteelPlan q;
  EXPECT_EQ(TopUncovered(q, 3).Formula, kColumnFormula);
}

TEST(SteelCoverings, TheTopSideIsReadBackFromTheFacesAndARebuildKeepsTheFormula) {
  SteelPlan p;
  TopUncovered(p, 10);
  std::array<SteelPointRec, 4> sides{};
  ReadSectionSidesFromFaces(sides, p.F(), 0);
  EXPECT_EQ(sides[0].State, 1);
  EXPECT_EQ(sides[1].State, 1);
  EXPECT_EQ(sides[2].State, 0);
  EXPECT_EQ(sides[3].State, 1);
  const std::string formula = p.F().Coverings[0].Formula;
  BuildSteelObjects(p.m, p.s);
  ASSERT_EQ(p.F().Coverings.size(), 1u);
  EXPECT_EQ(p.F().Coverings[0].Formula, formula);
  EXPECT_EQ(p.F().Faces[6].Flag, 0);
  EXPECT_NEAR(p.F().Coverings[0].A, 0.3f, 1e-6);
  EXPECT_NEAR(p.F().Coverings[0].HL, 10.0f, 1e-6);
}

TEST(SteelCoverings, AnEmptyThicknessCountsZero) {
  SteelPlan p;
  BuildSteelObjects(p.m, p.s);
  p.F().Objects[0].Chosen = 1;
  p.s.Panel.Thickness = "";
  p.Sides({});
  CreateSteelCoverings(p.m, p.s);
  const SteelCoveringRec& r = p.F().Coverings[0];
  EXPECT_EQ(r.T, 0.0f);
  // The faces lie on the section itself.
  for (int32_t i = 0; i < 12; ++i) {
    EXPECT_NEAR(p.F().Faces[static_cast<size_t>(r.FirstFace + i)].X, p.F().Vertices[static_cast<size_t>(i)].X, 1e-5);
    EXPECT_NEAR(p.F().Faces[static_cast<size_t>(r.FirstFace + i)].Y, p.F().Vertices[static_cast<size_t>(i)].Y, 1e-5);
  }
}

TEST(SteelCoverings, TheFormulaFollowsKindAndTypeAndTheDeductionMustExceedOne) {
  struct Case {
    int32_t kind;
    const char* size;
    float length, t;
    bool topUncovered;
    std::string formula;
  } cases[] = {
      {1, kHSize, 1, 0, false, kColumnFormula},
      {2, kHSize, 1, 0, false, kBeamFormula},
      {1, "rdy_5-200*200*9", 1, 0, false, "((A+B)*2+4*t)*H"},
      {2, "rdy_5-200*200*9", 1, 0, false, "((A+B)*2+4*t)*L"},
      // One uncovered unit face: the product is the length (plus t).
      {1, kHSize, 1, 0, true, kColumnFormula},
      {1, kHSize, 2, 0, true, std::string(kColumnFormula) + "-2.00"},
      {2, kHSize, 1, 0.5f, true, std::string(kBeamFormula) + "-1.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    SteelFloorWork f;
    SteelObjectRec o;
    o.Kind = c.kind;
    o.SizeText = c.size;
    o.Length = c.length;
    f.Objects.push_back(o);
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
      SteelPointRec q;
      q.X = x;
      q.Y = y;
      q.Flag = 1;
      f.Faces.push_back(q);
    }
    if (c.topUncovered) f.Faces[2].Flag = 0;
    SteelCoveringRec r;
    r.T = c.t;
    r.FirstFace = 0;
    r.EndFace = 4;
    f.Coverings.push_back(r);
    SetCoveringFormula(f, 0);
    EXPECT_EQ(f.Coverings[0].Formula, c.formula);
  }
}

TEST(SteelCoverings, RemovingTheSecondOfThreeLowersTheThirdsFaceRun) {
  SteelFloorWork f;
  f.Faces.resize(12);
  const int32_t runs[3][2] = {{0, 4}, {4, 7}, {7, 12}};
  for (const auto& run : runs) {
    SteelCoveringRec r;
    r.FirstFace = run[0];
    r.EndFace = run[1];
    r.Object = static_cast<int32_t>(f.Coverings.size());
    f.Coverings.push_back(r);
  }
  f.PlanCovering = {0, 1, 2};
  DeleteSteelCovering(f, 1);
  ASSERT_EQ(f.Coverings.size(), 2u);
  EXPECT_EQ(f.Faces.size(), 9u);
  EXPECT_EQ(f.Coverings[0].FirstFace, 0);
  EXPECT_EQ(f.Coverings[1].FirstFace, 4);
  EXPECT_EQ(f.Coverings[1].EndFace, 9);
  // The members point at their coverings' new places.
  EXPECT_EQ(f.PlanCovering, (std::vector<int32_t>{0, kPlanNone, 1}));
  // An index past the list removes nothing.
  DeleteSteelCovering(f, 5);
  EXPECT_EQ(f.Coverings.size(), 2u);
}

TEST(SteelCoverings, AMemberTakesNoMoreCoveringsThanTheGridLists) {
  SteelPlan p;
  BuildSteelObjects(p.m, p.s);
  p.Sides({});
  for (int k = 0; k <= kCoveringsPerMember; ++k) {
    p.F().Objects[0].Chosen = 1;
    CreateSteelCoverings(p.m, p.s);
  }
  EXPECT_EQ(p.F().Coverings.size(), static_cast<size_t>(kCoveringsPerMember));
  EXPECT_EQ(p.io.Texts(), std::vector<std::string>{kCoveringsFullMessage});
  // Typed in the grid's first empty row: refused too.
  p.F().Objects[0].Chosen = 1;
  UpdateSteelCoverings(p.m, p.s, 2, "A*B", kCoveringsPerMember, {});
  EXPECT_EQ(p.F().Coverings.size(), static_cast<size_t>(kCoveringsPerMember));
}

TEST(SteelCoverings, ARebuildDropsCoveringsNoMemberPointsAt) {
  SteelPlan p;
  AddSteelMember(p.m.Cur(), 1, "C1", 4, 2);
  BuildSteelObjects(p.m, p.s);
  p.Sides({});
  for (int k = 0; k < 2; ++k) {
    p.F().Objects[static_cast<size_t>(k)].Chosen = 1;
    CreateSteelCoverings(p.m, p.s);
    p.F().Objects[static_cast<size_t>(k)].Chosen = 0;
  }
  // A second covering of the first column takes its place.
  p.F().Objects[0].Chosen = 1;
  CreateSteelCoverings(p.m, p.s);
  ASSERT_EQ(p.F().Coverings.size(), 3u);
  BuildSteelObjects(p.m, p.s);
  ASSERT_EQ(p.F().Coverings.size(), 2u);
  EXPECT_EQ(p.F().Coverings[0].Object, 1);
  EXPECT_EQ(p.F().Coverings[1].Object, 0);
  EXPECT_EQ(p.F().Objects[0].Covering, 1);
  EXPECT_EQ(p.F().Objects[1].Covering, 0);
  EXPECT_EQ(p.F().Coverings[1].FirstFace, 12);
}

}  // namespace
}  // namespace vorb::test
