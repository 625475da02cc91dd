/*
 * Tests member placement on a plan floor built with the PlanFloorFixture helpers. The Members
 * fixture keeps one panel input whose entry text sets a member's width, name and height type, and
 * it places members between selected network points. Levels adds a square slab area and small wall
 * pieces to test how height types turn into bottom and top levels.
 */
#include <gtest/gtest.h>

#include "plan/network/PlanLevels.h"
#include "plan/network/PlanMembers.h"
#include "plan/PlanOpsFixture.h"

namespace vorb {
namespace {

using Pts = std::vector<std::pair<float, float>>;

// Every test starts from a 200 mm wall entry, for which EntryHalfWidth gives 0.1, and from
// TargetKind 5, the kind the tests give walls. The girder test changes Target, Entry and
// TargetKind together.
struct Members : test::PlanFloorFixture {
  MemberPanelInput panel;
  void SetUp() override {
    PlanFloorFixture::SetUp();
    panel.Target = 2;
    panel.Entry = "W1[200*3000]S>C";
    panel.EntryIndex = 2;
    m.Edit.TargetKind = 5;
  }
  // Point members look their type up here by name. Size holds the width along X and then the depth
  // along Y.
  void AddType(const std::string& name, int32_t shape, float w, float d) {
    SteelMemberRec r;
    r.Kind = 1;
    r.Name = name;
    r.Shape = shape;
    r.Size = {w, d, 0};
    F().MemberTypes.push_back(r);
  }
  // Places a member along the run from point a to point b, standing on the
  // members la and lb.
  int32_t Place(int32_t a, int32_t b, int32_t la, int32_t lb) {
    // The selection names the two end points of the run and the member under each end (kPlanNone
    // when there is none), with a run length of 1.
    m.Edit.SelStartPoint = a;
    m.Edit.SelEndPoint = b;
    m.Edit.SelStartLink = la;
    m.Edit.SelEndLink = lb;
    m.Edit.SelectedKey = 1;
    m.Edit.SelectedItem = 0;
    m.Edit.SelectedRunLength = 1;
    CreateMemberBetweenSelected(m, panel);
    // The index assumes that CreateMemberBetweenSelected appends the new member to the end of the
    // list.
    return static_cast<int32_t>(F().PlanObjects.size()) - 1;
  }
};

TEST_F(Members, EntriesGiveHalfWidthNameAndHeightType) {
  struct Case {
    const char* entry;
    float half;
  } cases[] = {{"W1[150*3000]S>C", 0.075f}, {"G1[300*600]", 0.15f}, {"-仮想間仕切 [辺]", 0}, {"W1", 0}};
  // The half width is half of the first bracketed number, read as millimetres: 150 gives 0.075 and
  // 300 gives 0.15. An entry without a bracketed size gives 0.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(EntryHalfWidth(c.entry), c.half) << c.entry;
  // The name is cut out of the entry whether the size follows after a space or in brackets.
  EXPECT_EQ(PointEntryName("*C1 600*600"), "C1");
  EXPECT_EQ(PointEntryName("C1[600*600]"), "C1");  // as the member list writes it
  EXPECT_EQ(PointEntryName("P10[R=300]"), "P10");

  // The input line is 6 m long along X. The template corners lie 0.15 apart across it, the full
  // 150 mm width.
  m.Edit.InputLine = {0, 0, 6, 0};
  panel.Entry = "W1[150*3000]S>C";
  BuildMemberTemplate(m, panel);
  EXPECT_EQ(m.Edit.MemberTemplate.Name, "W1");
  EXPECT_EQ(m.Edit.MemberTemplate.HeightType, "W1[150*3000]S>C");
  EXPECT_FLOAT_EQ(m.Edit.MemberTemplate.Level1, kPlanNotSet) << "walls";
  ASSERT_EQ(m.Edit.TemplateCorners.size(), 4u);
  EXPECT_NEAR(std::fabs(m.Edit.TemplateCorners[0].Y - m.Edit.TemplateCorners[3].Y), 0.15f, 1e-5);

  // With no width the template collapses onto the input line, so each end of the line appears
  // twice among the corners.
  panel.Entry = "-仮想間仕切 [辺]";
  panel.EntryIndex = 0;
  BuildMemberTemplate(m, panel);
  Pts corners;
  for (const CpxOutlineVertex& v : m.Edit.TemplateCorners) corners.push_back({v.X, v.Y});
  EXPECT_EQ(corners, (Pts{{0, 0}, {6, 0}, {6, 0}, {0, 0}}));
}

// C1 is 0.6 by 0.8 about the point (3, 4), so its outline spans X 2.7 to 3.3 and Y 3.6 to 4.4. C2
// and C9 still get an object each, but no outline. The object takes the point as Source, 3.5 as
// Level1, the point's X as LabelX and the carried attribute.
TEST_F(Members, PointMembersTakeTheirTypesRectangle) {
  AddType("C1", 1, 0.6f, 0.8f);
  AddType("C2", 2, 0.6f, 0.6f);
  const int32_t p = Pt(3, 4);
  m.Edit.SelectedItem = p;
  m.Edit.CarriedAttribute = 9999;
  panel.Target = 0;
  for (const char* entry : {"*C1 600*800", "*C2 600", "*C9 500*500"}) {
    panel.Entry = entry;
    PlacePointMember(m, panel, 3.5f);
  }
  EXPECT_EQ(Outline(0), (Pts{{2.7f, 3.6f}, {3.3f, 3.6f}, {3.3f, 4.4f}, {2.7f, 4.4f}}));
  EXPECT_TRUE(Outline(1).empty()) << "not a rectangle";
  EXPECT_TRUE(Outline(2).empty()) << "a type missing from the list";
  const CpxPlanObject& c = F().PlanObjects[0];
  EXPECT_EQ(c.Kind, 1);
  EXPECT_EQ(c.Source, p);
  EXPECT_FLOAT_EQ(c.Level1, 3.5f);
  EXPECT_FLOAT_EQ(c.LabelX, 3);
  EXPECT_EQ(c.Carried, 9999);
}

// The columns' faces sit 0.3 in from their points, so the wall spans X 0.3 to 5.7 between Y ±0.1.
// It keeps both columns as links and is left with Flag 1.
TEST_F(Members, AWallIsFittedToTheColumnsAtItsEnds) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0);
  const int32_t ca = Column(a), cb = Column(b);
  const int32_t w = Place(a, b, ca, cb);
  const Pts out = Outline(w);
  ASSERT_EQ(out.size(), 4u);
  for (auto [x, y] : out) {
    EXPECT_TRUE(std::fabs(x - 0.3f) < 1e-4 || std::fabs(x - 5.7f) < 1e-4) << x;
    EXPECT_NEAR(std::fabs(y), 0.1f, 1e-4);
  }
  const CpxPlanObject& o = F().PlanObjects[static_cast<size_t>(w)];
  EXPECT_EQ(o.Links[kStartLink], ca);
  EXPECT_EQ(o.Links[kEndLink], cb);
  EXPECT_EQ(o.Flag, 1);
  EXPECT_FLOAT_EQ(TopLevelOf(o), -9999.0f) << "S>C: the ceiling";
  // Walls move their network end points onto the column faces.
  EXPECT_NEAR(F().Points[static_cast<size_t>(a)].X, 0.3f, 1e-4);
  EXPECT_NEAR(F().Points[static_cast<size_t>(b)].X, 5.7f, 1e-4);
}

// The end column stands at (6, 8), so the girder's end stays square at X 6 and its link becomes
// kPlanNone. The start is still fitted to the face at 0.3.
TEST_F(Members, EndsThatMissTheirColumnStaySquareAndLoseTheLink) {
  panel.Target = 1;
  panel.Entry = "G1[300*600]";
  m.Edit.TargetKind = 2;
  const int32_t a = Pt(0, 0), b = Pt(6, 0), off = Pt(6, 8);  // beyond the 5 m reach of its faces
  const int32_t ca = Column(a), cb = Column(off);
  const int32_t g = Place(a, b, ca, cb);
  const Pts out = Outline(g);
  EXPECT_TRUE(Has(out, 6, 0.15f) && Has(out, 6, -0.15f)) << "square at its end point";
  EXPECT_TRUE(Has(out, 0.3f, 0.15f) && Has(out, 0.3f, -0.15f));
  EXPECT_EQ(F().PlanObjects[static_cast<size_t>(g)].Links[kEndLink], kPlanNone);
  EXPECT_EQ(F().PlanObjects[static_cast<size_t>(g)].Links[kStartLink], ca);
  EXPECT_FLOAT_EQ(F().Points[static_cast<size_t>(b)].X, 6) << "girders keep their points";
}

TEST_F(Members, FlaggedMembersAreRefittedToMovedColumns) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0);
  const int32_t ca = Column(a), cb = Column(b);
  const int32_t w = Place(a, b, ca, cb);
  F().PlanObjects[static_cast<size_t>(w)].Flag = 0;
  const CpxPlanObject& col = F().PlanObjects[static_cast<size_t>(cb)];
  // Moving the end column 0.5 toward the start shifts its face from 5.7 to 5.2, where the refitted
  // wall must now end.
  for (int32_t v = col.OutlineFirst; v < col.OutlineEnd; ++v) F().OutlineVertices[static_cast<size_t>(v)].X -= 0.5f;
  F().PlanObjects[static_cast<size_t>(w)].Flag = 1;
  RebuildFlaggedMembers(m, panel);
  EXPECT_TRUE(Has(Outline(w), 5.2f, 0.1f) && Has(Outline(w), 5.2f, -0.1f));
  EXPECT_EQ(F().PlanObjects[static_cast<size_t>(w)].Flag, 0);
}

TEST_F(Members, AnEarlierWallIsWidenedToTheNewWallWhenAsked) {
  for (bool widen : {false, true}) {
    SCOPED_TRACE(widen);
    // Each pass starts on an empty floor, so the second pass does not see the members of the
    // first.
    F() = PlanFloor{};
    const int32_t a = Pt(0, 0), t = Pt(3, 0), b = Pt(3, 3);
    // The earlier wall runs from (0, 0) to (3, 0) with half width 0.1. The new 300 mm wall rises
    // from (3, 0) and takes the earlier wall as its start link.
    const int32_t earlier = Run(5, 2, 0, 1, a, t, 0.1f);
    panel.Entry = "W2[300*3000]";
    panel.Check2 = widen;
    const int32_t w = Place(t, b, earlier, kPlanNone);
    EXPECT_TRUE(Has(Outline(w), 2.85f, 0.1f) && Has(Outline(w), 3.15f, 0.1f)) << "on the earlier wall's face";
    // With Check2 set, the end of the earlier wall is pushed out to the new wall's far face at
    // 3.15. Without it, the end stays at 3.0.
    const float end = widen ? 3.15f : 3.0f;
    EXPECT_TRUE(Has(Outline(earlier), end, 0.1f) && Has(Outline(earlier), end, -0.1f));
  }
}

// A girder and a wall share the run from (0, 0) to (9, 0). In mode 1005, items 1 and 2 find the
// wall and items 0 and 3 find nothing. In mode 1002, item 0 finds the girder at index 0. Picking
// the wall also copies its Carried value.
TEST_F(Members, PickingTheRunMemberUnderANode) {
  const int32_t a = Pt(0, 0), b = Pt(9, 0);
  Run(2, 1, 0, 3, a, b, 0.15f, "G1");
  const int32_t w = Run(5, 1, 1, 2, a, b, 0.1f, "W12345678901");
  F().PlanObjects[static_cast<size_t>(w)].Carried = 3;
  m.Edit.SelectedKey = 1;
  struct Case {
    int32_t mode, item, found;
  } cases[] = {{1005, 2, w}, {1005, 0, kPlanNone}, {1005, 3, kPlanNone}, {1002, 0, 0}};
  for (const Case& c : cases) {
    m.Edit.SelectedItem = c.item;
    EXPECT_EQ(PickRunMember(m, c.mode), c.found) << c.mode << " " << c.item;
  }
  m.Edit.SelectedItem = 1;
  EXPECT_EQ(PickRunMember(m, 1005), w);
  EXPECT_EQ(m.Edit.CarriedAttribute, 3);
  // The twelve-character ASCII name passes whole, while the seven full-width characters are cut to
  // six.
  EXPECT_EQ(RunMemberCaption("W12345678901"), "* W12345678901");
  EXPECT_EQ(RunMemberCaption("壁ＡＢＣＤＥＦ"), "* 壁ＡＢＣＤＥ");
}

// The pieces start with a bottom of 1.25 and a top of 2.0, so each case shows which of the two
// ResolveHeightType replaced.
struct Levels : Members {
  // A slab area of the framing plan of `floor`: the square (0, 0)-(10, 10).
  void Slab(int32_t floor, float level, const std::string& name = "S1") {
    PlanFloor& fl = m.Floor(floor);
    fl.FszNodes.clear();
    for (auto [x, y] : Pts{{0, 0}, {10, 0}, {10, 10}, {0, 10}}) {
      FszMemberRec n;
      n.X = x;
      n.Y = y;
      fl.FszNodes.push_back(n);
    }
    FszSlabRec s;
    // The unused corner slots hold 9999. Only the first four name the nodes, in order round the
    // square.
    s.SPoint.fill(9999);
    for (int32_t k = 0; k < 4; ++k) s.SPoint[static_cast<size_t>(k)] = k;
    s.Name = name;
    s.Level = level;
    fl.FszSlabAreas = {s};
  }
  int32_t Piece(const std::string& type, float x = 5, float y = 5) {
    const int32_t i = Member(5, "W1", {{x - 0.1f, y - 0.1f}, {x + 0.1f, y - 0.1f}, {x + 0.1f, y + 0.1f}, {x - 0.1f, y + 0.1f}});
    CpxPlanObject& o = F().PlanObjects[static_cast<size_t>(i)];
    o.HeightType = type;
    o.LabelX = x;
    o.LabelY = y;
    o.Spare72 = 1.25f;
    SetTopLevel(o, 2.0f);
    return i;
  }
  const CpxPlanObject& O(int32_t i) { return F().PlanObjects[static_cast<size_t>(i)]; }
};

// Bottoms come from floor 1's slab (0.15) and tops from floor 2's slab. F>C sets both to -9999. A
// piece at X 20 keeps its 1.25 bottom, and a type without ">" changes neither level.
TEST_F(Levels, HeightTypesTable) {
  Slab(1, 0.15f);
  Slab(2, 6666.0f);
  struct Case {
    const char* type;
    float x;
    float bottom, top;
  } cases[] = {
      {"W1[150*3000]F>C", 5, -9999.0f, -9999.0f},
      {"S>C", 5, 0.15f, -9999.0f},        // a real slab level stays
      {"S>S", 5, 0.15f, 0.0f},            // the marker 6666 reads as 0, no slab list: thickness 0
      {"S>C", 20, 1.25f, -9999.0f},       // no slab area under it
      {"W1[150]", 5, 1.25f, 2.0f},        // no ">"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const int32_t i = Piece(c.type, c.x);
    ResolveHeightType(m, i);
    EXPECT_FLOAT_EQ(O(i).Spare72, c.bottom);
    EXPECT_FLOAT_EQ(TopLevelOf(O(i)), c.top);
  }
  EXPECT_FLOAT_EQ(m.Floor(2).FszSlabAreas[0].Level, 6666.0f) << "the held slab record never changes";
  EXPECT_FLOAT_EQ(m.Floor(1).FszSlabAreas[0].Level, 0.15f);
}

// The girder spans Y 4 to 6 across the piece at (5, 5). With both of the girder's levels unset,
// the expected top adds 0. Setting those levels to 0.2 and 0.4 turns that term into 0.3.
TEST_F(Levels, TopOnAGirderTakesItsHeightsLessItsDepth) {
  Slab(2, 0.3f);
  const int32_t g = Member(2, "G7", {{0, 4}, {10, 4}, {10, 6}, {0, 6}});
  F().PlanObjects[static_cast<size_t>(g)].Level1 = kPlanNotSet;
  F().PlanObjects[static_cast<size_t>(g)].Level2 = kPlanNotSet;
  const int32_t i = Piece("S>S");
  ResolveHeightType(m, i);
  EXPECT_FLOAT_EQ(TopLevelOf(O(i)), 2.0f + 0.0f - 0.6f) << "an unlisted girder is 0.6 deep";
  EXPECT_FLOAT_EQ(O(i).Level1, kPlanNotSet);
  EXPECT_FLOAT_EQ(O(i).Level2, kPlanNotSet);

  F().PlanObjects[static_cast<size_t>(g)].Level1 = 0.2f;
  F().PlanObjects[static_cast<size_t>(g)].Level2 = 0.4f;
  const int32_t k = Piece("S>S");
  ResolveHeightType(m, k);
  EXPECT_FLOAT_EQ(TopLevelOf(O(k)), 2.0f + 0.3f - 0.6f);
}

// The lookup reads floor 2's slab areas. It gives 0.15 inside the area, 0 outside any area, and 0
// for the 6666 marker.
TEST_F(Levels, SlabLevelAtAPoint) {
  Slab(2, 0.15f);
  FindSlabLevelAt(m, 5, 5);
  EXPECT_FLOAT_EQ(m.Edit.SlabLevelAtPoint, 0.15f);
  FindSlabLevelAt(m, 50, 5);
  EXPECT_FLOAT_EQ(m.Edit.SlabLevelAtPoint, 0);
  Slab(2, 6666.0f);
  FindSlabLevelAt(m, 5, 5);
  EXPECT_FLOAT_EQ(m.Edit.SlabLevelAtPoint, 0);
}

}  // namespace
}  // namespace vorb
