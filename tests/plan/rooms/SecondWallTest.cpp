// Secondary walls placed on small floors: the label rounding, the base face
// rules, the start snaps, the stop and the step buttons, the axis and its
// pieces, the reworked neighbours, allocation and undo.
#include "plan/rooms/SecondWall.h"

#include <gtest/gtest.h>

#include "plan/network/PlanLineGeometry.h"
#include "plan/network/PlanLinks.h"
#include "plan/PlanOpsFixture.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb::test {
namespace {

constexpr float kProbe = 0.01f;  // the pointer probe's half size (m)

struct SecondWallTest : PlanFloorFixture {
  Wall2State s;
  MemberPanelInput p;
  int32_t c0 = 0;  // the column at (0, 0)

  // Vertical grid line x through two points of its own, from y0 to y1.
  int32_t VLine(int32_t key, float x, float y0 = -1, float y1 = 5) {
    const int32_t a = Pt(x, y0), b = Pt(x, y1);
    Node(key, 0, a, b);
    return a;
  }
  // The floor: a column at (0, 0) on the grid lines y = 0 and x = 0.
  void SetUp() override {
    PlanFloorFixture::SetUp();
    const int32_t o = Pt(0, 0), r = Pt(8, 0), t = Pt(0, 4);
    Node(1, 0, o, r);
    Node(2, 0, o, t);
    c0 = Column(o);
    Type(2, "*LGS100[100*F>C]");
  }
  void Type(int32_t index, const std::string& text) {
    p.EntryIndex = index;
    p.Entry = text;
  }
  void Move(float x, float y, bool shift = false) {
    Wall2MouseMove(m, s, p, {x, y}, kProbe, shift, false, false);
  }
  Wall2Reply Click(float x, float y, Wall2Button b = Wall2Button::Left, bool shift = false) {
    Move(x, y, shift);
    return Wall2MouseUp(m, s, p, b, {x, y}, kProbe, shift);
  }
  // A wall from the column's right face at height y to the pointer (ex, ey).
  void WallFromColumn(float y, float ex, float ey, Wall2Button b = Wall2Button::Left) {
    Click(0.3f, y);
    Click(0.35f, y);
    Click(ex, ey, b);
  }
  const CpxPlanObject& Obj(size_t i) { return F().PlanObjects[i]; }
  std::vector<uint8_t> Corners(int32_t i) {
    std::vector<uint8_t> out;
    for (int32_t v = Obj(static_cast<size_t>(i)).OutlineFirst; v < Obj(static_cast<size_t>(i)).OutlineEnd; ++v)
      out.push_back(F().OutlineVertices[static_cast<size_t>(v)].VertexFlag);
    return out;
  }
  GeoPoint PointAt(int32_t i) { return {F().Points[static_cast<size_t>(i)].X, F().Points[static_cast<size_t>(i)].Y}; }
};

TEST(SecondWallLabel, RoundsByTheStepUnitAndShowsTwoExtents) {
  struct Case {
    int32_t unit;
    float main, second;
    const char* label;
  } cases[] = {
      {0, 0.149f, kPlanNotSet, "100"}, {0, 0.151f, kPlanNotSet, "200"}, {0, 0.25f, kPlanNotSet, "200"},
      {2, 0.0123f, kPlanNotSet, "15"}, {2, -0.0123f, kPlanNotSet, "-15"}, {2, 0.0f, kPlanNotSet, "5"},
      {1, 1.2f, -0.35f, "(1200x-350)"}, {3, 1.2f, -0.35f, "(1200x-350)"},
  };
  for (const Case& c : cases) {
    MemberPanelInput p;
    p.MoveUnit = c.unit;
    ShowWall2Dimension(p, c.main, c.second);
    EXPECT_EQ(p.Label3, c.label) << c.unit << " " << c.main;
  }
}

TEST_F(SecondWallTest, BaseFaceRuleFollowsTheFacePicked) {
  // A wall along x = 3 from (3, 0) to (3, 6).
  const int32_t a = Pt(3, 0), b = Pt(3, 6);
  Node(5, 0, a, b);
  const int32_t w = Run(5, 5, 0, 1, a, b);
  struct Case {
    float x, y;
    int32_t object, rule;
    GeoPoint ref;
  } cases[] = {
      {0.3f, 0.1f, c0, 1, {0.3f, 0}},  // the column's face on its node line y = 0
      {0.1f, 0.3f, c0, 1, {0, 0.3f}},  // the top face on x = 0
      {2.9f, 1.0f, w, 8, {3, 0}},      // the long side: the nearer axis end
      {3.1f, 5.5f, w, 8, {3, 6}},
      {3.0f, 6.0f, w, 7, {3, 6}},      // the end face, crossed by the axis
  };
  for (const Case& c : cases) {
    Wall2State st;
    ASSERT_TRUE(HoverWall2BaseFace(m, st, {c.x, c.y}, kProbe)) << c.x << "," << c.y;
    TakeWall2BaseFace(m, st, {c.x, c.y});
    EXPECT_EQ(st.BaseObject, c.object);
    EXPECT_EQ(st.StartRule, c.rule) << c.x << "," << c.y;
    EXPECT_NEAR(st.RefPoint.x, c.ref.x, 1e-4);
    EXPECT_NEAR(st.RefPoint.y, c.ref.y, 1e-4);
    EXPECT_EQ(st.SubMode, 1);
  }
}

TEST_F(SecondWallTest, NoWallTypeKeepsTheToolWaitingForTheFace) {
  p.EntryIndex = -1;
  EXPECT_EQ(Click(0.3f, 0.1f), Wall2Reply::Nothing);
  EXPECT_EQ(s.SubMode, 0);
  Wall2State other;
  p.EntryIndex = 2;
  EXPECT_EQ(Wall2MouseUp(m, other, p, Wall2Button::Left, {5, 5}, kProbe, false), Wall2Reply::Nothing);
  EXPECT_EQ(other.SubMode, 0);
}

TEST_F(SecondWallTest, StartSnapsToAFaceEndWithinAQuarterOfTheWidth) {
  struct Case {
    int32_t entry;
    float y;      // the pointer's height on the face (its top end is 0.3)
    float start;  // the middle of the start edge afterwards
  } cases[] = {
      {2, 0.23f, 0.25f},  // a 100 mm wall 20 mm from the end: flush with it
      {2, 0.22f, 0.22f},  // 30 mm: the typed distance (unit 1 mm) keeps it
      {0, 0.295f, 0.3f},  // a virtual partition within 10 mm
      {0, 0.285f, 0.285f},
  };
  for (const Case& c : cases) {
    Wall2State st;
    p.EntryIndex = c.entry;
    p.Entry = c.entry >= 2 ? "*LGS100[100*F>C]" : "-仮想間仕切 [辺]";
    p.MoveUnit = 3;
    HoverWall2BaseFace(m, st, {0.3f, c.y}, kProbe);
    TakeWall2BaseFace(m, st, {0.3f, c.y});
    TrackWall2Start(m, st, p, {0.4f, c.y}, kProbe, false);
    ASSERT_TRUE(SetWall2StartPoint(m, st, p));
    EXPECT_NEAR((st.Frame[0].y + st.Frame[3].y) / 2, c.start, 1e-4) << c.entry << " " << c.y;
    // The wall starts on the column's node line behind the face.
    EXPECT_NEAR(st.Start.x, 0, 1e-5);
    EXPECT_EQ(st.SubMode, 2);
  }
}

TEST_F(SecondWallTest, TypedStartDistanceBeyondTheFaceIsRefused) {
  Click(0.3f, 0.1f);
  Move(0.35f, 0.1f);
  p.Edit5 = "500";
  EXPECT_FALSE(CheckWall2StartDistance(s, p));
  EXPECT_EQ(io.LastText(), kNoStartCrossing);
  p.MoveUnit = 3;
  Move(0.35f, 0.2f);
  p.Edit5 = "400";
  EXPECT_FALSE(SetWall2StartPoint(m, s, p));
  EXPECT_EQ(s.SubMode, 1);
}

TEST_F(SecondWallTest, AxisAcrossTwoNodeLinesMakesFourPointsAndThreeNodes) {
  VLine(7, 2);
  VLine(8, 4);
  const size_t points = F().Points.size(), nodes = F().Nodes.size();
  WallFromColumn(0.1f, 5, 0.1f);
  ASSERT_EQ(F().Points.size(), points + 4);
  ASSERT_EQ(F().Nodes.size(), nodes + 3);
  for (int32_t k = 0; k < 3; ++k) {
    const CpxNode& n = F().Nodes[nodes + static_cast<size_t>(k)];
    EXPECT_EQ(n.Line, 9);
    EXPECT_EQ(n.Segment, k);
    EXPECT_EQ(n.StartPoint, static_cast<int32_t>(points) + k);
    EXPECT_EQ(n.EndPoint, static_cast<int32_t>(points) + k + 1);
  }
  const float xs[] = {0, 2, 4, 5};
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(F().Points[points + k].X, xs[k], 1e-4);
  const CpxPlanObject& w = F().PlanObjects.back();
  EXPECT_EQ(w.Kind, 5);
  EXPECT_EQ(w.Name, "*LGS100");
  EXPECT_EQ(w.HeightType, "*LGS100[100*F>C]");
  EXPECT_EQ(w.Source, 9);
  EXPECT_EQ(w.RunFirst, 0);
  EXPECT_EQ(w.RunCount, 3);
  EXPECT_EQ(w.Links[kStartLink], c0);
  EXPECT_EQ(w.Links[kStartPoint], static_cast<int32_t>(points));
  EXPECT_EQ(w.Links[kEndPoint], static_cast<int32_t>(points) + 3);
  // The start corners lie on the column face, which gains them as
  // junction vertices; the free end lets the next wall continue from it.
  EXPECT_TRUE(Has(Outline(static_cast<int32_t>(F().PlanObjects.size()) - 1), 0.3f, 0.05f));
  EXPECT_TRUE(Has(Outline(c0), 0.3f, 0.05f));
  EXPECT_TRUE(Has(Outline(c0), 0.3f, 0.15f));
  EXPECT_EQ(s.SubMode, 2);
  EXPECT_TRUE(s.ChainNext);
  EXPECT_EQ(s.StartRule, 8);
  EXPECT_NEAR(s.Start.x, 5, 1e-4);
}

TEST_F(SecondWallTest, ContinuedWallIsFittedToTheOuterFaceOfTheNext) {
  WallFromColumn(0.1f, 3, 0.1f);
  ASSERT_EQ(s.SubMode, 2);
  ASSERT_TRUE(p.Check2);
  const auto first = static_cast<int32_t>(F().PlanObjects.size()) - 1;
  Click(3, 2);  // up from the free end, at right angles to the first wall
  const auto next = static_cast<int32_t>(F().PlanObjects.size()) - 1;
  ASSERT_EQ(next, first + 1);
  EXPECT_NEAR(PointAt(Obj(static_cast<size_t>(next)).Links[kStartPoint]).x, 3, 1e-4);
  EXPECT_NEAR(PointAt(Obj(static_cast<size_t>(next)).Links[kEndPoint]).y, 2, 1e-4);
  // The first wall now reaches the far face of the second.
  EXPECT_TRUE(Has(Outline(first), 3.05f, 0.05f));
  EXPECT_TRUE(Has(Outline(first), 3.05f, 0.15f));
  EXPECT_FALSE(Has(Outline(first), 3, 0.05f));
}

TEST_F(SecondWallTest, FirstNodeOnAnEmptyFloorTakesKeyOne) {
  PlanFloor& fl = F();
  fl.Nodes.clear();
  s.Start = {0, 0};
  s.End = {2, 0};
  s.Origin = s.Start;
  p.Edit8 = "2000";
  p.Edit9 = "0";
  ASSERT_TRUE(BuildWall2Axis(m, s, p, 0));
  ASSERT_EQ(fl.Nodes.size(), 1u);
  EXPECT_EQ(fl.Nodes[0].Line, 1);
  // A wall ending on its start is refused without a trace.
  const size_t points = fl.Points.size(), undo = s.Undo.size();
  p.Edit8 = "5";
  EXPECT_FALSE(BuildWall2Axis(m, s, p, 0));
  EXPECT_EQ(fl.Points.size(), points);
  EXPECT_EQ(s.Undo.size(), undo);
}

TEST_F(SecondWallTest, StopAtAColumnEndsOnItsNodeLineWithoutContinuing) {
  const int32_t q = VLine(7, 6, 0, 4);
  const int32_t c2 = Column(q);
  const size_t before = Outline(c2).size();
  WallFromColumn(0.1f, 5.7f, 0.1f);
  ASSERT_EQ(F().PlanObjects.size(), 3u);
  const CpxPlanObject& w = F().PlanObjects.back();
  EXPECT_EQ(w.Links[kEndLink], c2);
  EXPECT_NEAR(PointAt(w.Links[kEndPoint]).x, 6, 1e-4);
  EXPECT_EQ(Outline(c2).size(), before + 2);
  EXPECT_TRUE(Has(Outline(c2), 5.7f, 0.05f));
  EXPECT_TRUE(Has(Outline(c2), 5.7f, 0.15f));
  EXPECT_EQ(Corners(c2), (std::vector<uint8_t>{1, 1, 1, 1, 0, 0}));  // inserted on the left face, after corner 3
  EXPECT_EQ(Corners(2), (std::vector<uint8_t>{1, 1, 1, 1}));
  EXPECT_TRUE(Has(Outline(2), 5.7f, 0.05f));
  EXPECT_TRUE(Has(Outline(2), 0.3f, 0.15f));
  EXPECT_EQ(s.SubMode, 0);
  EXPECT_FALSE(s.ChainNext);
}

TEST_F(SecondWallTest, WallThroughAColumnBecomesTwoPiecesOnTheAxisPoints) {
  const int32_t mid = Column(VLine(7, 3, 0, 4));
  const int32_t end = Column(VLine(8, 6, 0, 4));
  const size_t points = F().Points.size(), nodes = F().Nodes.size();
  WallFromColumn(0.1f, 5.7f, 0.1f);
  ASSERT_EQ(F().PlanObjects.size(), 5u);
  const CpxPlanObject &a = Obj(3), &b = Obj(4);
  EXPECT_EQ(a.Links[kStartLink], c0);
  EXPECT_EQ(a.Links[kEndLink], mid);
  EXPECT_EQ(b.Links[kStartLink], mid);
  EXPECT_EQ(b.Links[kEndLink], end);
  // Points (0), (3), (6): each piece owns one node.
  EXPECT_EQ(F().Points.size(), points + 3);
  EXPECT_EQ(F().Nodes.size(), nodes + 2);
  EXPECT_EQ(a.RunFirst, 0);
  EXPECT_EQ(a.RunCount, 1);
  EXPECT_EQ(b.RunFirst, 1);
  EXPECT_EQ(b.RunCount, 1);
  EXPECT_EQ(a.Links[kEndPoint], b.Links[kStartPoint]);
  EXPECT_NEAR(PointAt(a.Links[kEndPoint]).x, 3, 1e-4);
  // The column between gains the corners of both pieces.
  for (float x : {2.7f, 3.3f}) {
    EXPECT_TRUE(Has(Outline(mid), x, 0.05f));
    EXPECT_TRUE(Has(Outline(mid), x, 0.15f));
  }
}

TEST_F(SecondWallTest, AWallWaitingToBeGluedNeitherCutsTheNewWallNorGivesItAPoint) {
  // A wall along x = 2 on its own node; the new wall runs across it from the
  // column to x = 5.
  struct Case {
    bool waiting;
    size_t objects, points;  // added by the new wall
  } cases[] = {{false, 2, 3}, {true, 1, 2}};
  for (const Case& c : cases) {
    m.Floors.assign(4, PlanFloor{});
    m.GlueNeeded.clear();
    s = Wall2State{};
    SetUp();
    const int32_t a = VLine(7, 2);
    const int32_t across = Run(5, 7, 0, 1, a, a + 1);
    if (c.waiting) m.GlueNeeded.push_back(GlueNeedRec{across, 0, 0, "", ""});
    const size_t objects = F().PlanObjects.size(), points = F().Points.size();
    WallFromColumn(0.1f, 5, 0.1f);
    EXPECT_EQ(F().PlanObjects.size(), objects + c.objects) << c.waiting;
    EXPECT_EQ(F().Points.size(), points + c.points) << c.waiting;
    EXPECT_NEAR(PointAt(F().PlanObjects.back().Links[kEndPoint]).x, 5, 1e-4) << c.waiting;
  }
}

TEST_F(SecondWallTest, CrossedBeamAndWallShareTheCrossingPoints) {
  // A beam across the wall's path, 0.4 m wide about x = 2.
  const int32_t a = Pt(2, -1), b = Pt(2, 3);
  Node(7, 0, a, b);
  const int32_t beam = Run(2, 7, 0, 1, a, b, 0.2f);
  WallFromColumn(0.1f, 4, 0.1f);
  const auto w = static_cast<int32_t>(F().PlanObjects.size()) - 1;
  for (float x : {1.8f, 2.2f})
    for (float y : {0.05f, 0.15f}) {
      EXPECT_TRUE(Has(Outline(beam), x, y)) << x << "," << y;
      EXPECT_TRUE(Has(Outline(w), x, y)) << x << "," << y;
    }
  EXPECT_EQ(Corners(w), (std::vector<uint8_t>{1, 0, 0, 1, 1, 0, 0, 1}));
}

TEST_F(SecondWallTest, VirtualPartitionLiesOnItsAxisAndRoomsHitAreListedOnce) {
  // A room from (0, 0) to (5, 3) holding the partition's start.
  CpxRoom room;
  room.Lines = {0, 4};
  std::vector<CpxRoomLine> lines(4);
  const float xy[4][2] = {{0, 0}, {5, 0}, {5, 3}, {0, 3}};
  for (size_t k = 0; k < 4; ++k) {
    lines[k].X1 = xy[k][0];
    lines[k].Y1 = xy[k][1];
    lines[k].X2 = xy[(k + 1) % 4][0];
    lines[k].Y2 = xy[(k + 1) % 4][1];
  }
  CpxRoom far = room;
  far.Lines = {4, 8};
  std::vector<CpxRoomLine> farLines = lines;
  for (CpxRoomLine& l : farLines) l.X1 += 20, l.X2 += 20;
  lines.insert(lines.end(), farLines.begin(), farLines.end());
  WriteRoomList(F(), kFiniRooms, std::vector<CpxRoom>{room, far});
  WriteRoomList(F(), kFiniRoomLines, lines);
  Type(0, "-仮想間仕切 [辺]");
  VLine(7, 2);
  WallFromColumn(0.1f, 4, 0.1f);
  const auto w = static_cast<int32_t>(F().PlanObjects.size()) - 1;
  const auto pts = Outline(w);
  ASSERT_EQ(pts.size(), 4u);
  for (auto [x, y] : pts) EXPECT_NEAR(y, 0.1f, 1e-5);
  EXPECT_EQ(s.AffectedRooms, (std::vector<int32_t>{0}));
  // The next wall continues from the free end, in the same room.
  ASSERT_EQ(s.SubMode, 2);
  Click(4, 2);
  EXPECT_EQ(F().PlanObjects.size(), static_cast<size_t>(w) + 2);
  EXPECT_EQ(s.AffectedRooms, (std::vector<int32_t>{0}));
}

TEST_F(SecondWallTest, StepButtonsEndHalfAWidthBeyondOrBeforeTheStopFace) {
  // A wall along x = 6 whose left face is x = 5.9.
  const int32_t a = Pt(6, -1), b = Pt(6, 5);
  Node(7, 0, a, b);
  const int32_t stop = Run(5, 7, 0, 1, a, b);
  struct Case {
    int32_t dir;
    float end;
  } cases[] = {{+1, 5.95f}, {-1, 5.85f}};
  for (const Case& c : cases) {
    Wall2State st;
    s = st;
    Click(0.3f, 0.1f);
    Click(0.35f, 0.1f);
    Move(5.9f, 0.1f);
    ASSERT_TRUE(s.StopMarkShown);
    ASSERT_EQ(s.StopObject, stop);
    const size_t n = F().PlanObjects.size();
    ASSERT_TRUE(StepWall2Length(m, s, p, c.dir));
    ASSERT_EQ(F().PlanObjects.size(), n + 1);
    EXPECT_EQ(p.Edit5, c.dir > 0 ? "5950" : "5850");
    const CpxPlanObject& w = F().PlanObjects.back();
    EXPECT_NEAR(PointAt(w.Links[kEndPoint]).x, c.end, 1e-4);
    EXPECT_EQ(w.Links[kEndLink], kPlanNone);
    EXPECT_EQ(s.SubMode, 2);  // the free end continues
    UndoLastWall2(m, s);
  }
}

TEST_F(SecondWallTest, ParallelEdgesNeverStopTheWall) {
  // A beam whose long sides run along the wall, its end face across it.
  const int32_t a = Pt(2, 1), b = Pt(4, 1);
  Node(7, 0, a, b);
  Run(2, 7, 0, 1, a, b, 0.2f);
  Click(0.3f, 0.1f);
  Click(0.35f, 0.1f);
  struct Case {
    float x, y;
    bool lit;
  } cases[] = {{3, 1.2f, false}, {3, 0.8f, false}, {4, 1.0f, true}, {2, 1.0f, true}};
  for (const Case& c : cases) {
    HoverWall2Stop(m, s, {c.x, c.y}, kProbe, false);
    EXPECT_EQ(s.StopMarkShown, c.lit) << c.x << "," << c.y;
  }
}

TEST_F(SecondWallTest, ColumnFaceInLineWithABeamEndStopsTheWall) {
  const int32_t column = Column(VLine(7, 6, 0, 4));
  // A beam ending on the column's left face.
  const int32_t a = Pt(3, 0.05f), b = Pt(5.7f, 0.05f);
  Node(8, 0, a, b);
  Run(2, 8, 0, 1, a, b, 0.1f);
  Click(0.3f, 0.05f);
  Click(0.35f, 0.05f);
  Move(5.7f, 0.08f);
  ASSERT_TRUE(s.StopMarkShown);
  EXPECT_EQ(s.StopObject, column);
}

TEST_F(SecondWallTest, ColumnTouchingTheStopObjectDoesNotSplitTheWall) {
  // A wall along x = 6 starting at y = -0.2; a column in the new wall's
  // path shares the stop wall's corner (5.9, -0.2).
  const int32_t a = Pt(6, -0.2f), b = Pt(6, 5);
  Node(7, 0, a, b);
  const int32_t stop = Run(5, 7, 0, 1, a, b);
  Member(1, "C2", {{5.5f, -0.2f}, {5.9f, -0.2f}, {5.9f, 0.2f}, {5.5f, 0.2f}});
  const size_t n = F().PlanObjects.size();
  Click(0.3f, 0.1f);
  Click(0.35f, 0.1f);
  Move(3, 0.1f);
  s.StopMarkShown = s.StopIsEdge = true;
  s.StopObject = stop;
  s.StopEdge = Obj(static_cast<size_t>(stop)).OutlineFirst + 3;  // its left face
  Wall2MouseUp(m, s, p, Wall2Button::Left, {3, 0.1f}, kProbe, false);
  ASSERT_EQ(F().PlanObjects.size(), n + 1);
  EXPECT_EQ(F().PlanObjects.back().Links[kEndLink], stop);
}

TEST_F(SecondWallTest, ReleasesThatCannotMeetTheStopGiveTheirMessage) {
  // A beam far beyond reach, its end face across the wall's line.
  const int32_t a = Pt(40, 0.1f), b = Pt(42, 0.1f);
  Node(7, 0, a, b);
  const int32_t beam = Run(2, 7, 0, 1, a, b, 0.2f);
  Click(0.3f, 0.1f);
  Click(0.35f, 0.1f);
  Move(3, 0.1f);
  const size_t n = F().PlanObjects.size();
  s.StopMarkShown = true;
  s.StopIsEdge = true;
  s.StopObject = beam;
  s.StopEdge = Obj(static_cast<size_t>(beam)).OutlineFirst + 3;  // from (40, -0.1) to (40, 0.3)
  EXPECT_EQ(Wall2MouseUp(m, s, p, Wall2Button::Left, {3, 0.1f}, kProbe, false), Wall2Reply::Repaint);
  EXPECT_EQ(io.LastText(), kWall2MeasureOnly);
  s.StopObject = kPlanNone;
  Wall2MouseUp(m, s, p, Wall2Button::Middle, {3, 0.1f}, kProbe, false);
  EXPECT_EQ(io.LastText(), kWall2MiddleButton);
  EXPECT_EQ(F().PlanObjects.size(), n);
  EXPECT_EQ(s.SubMode, 2);
}

TEST_F(SecondWallTest, MiddleReleaseEndsOnTheStopEdgeLine) {
  const int32_t a = Pt(6, -1), b = Pt(6, 5);
  Node(7, 0, a, b);
  Run(5, 7, 0, 1, a, b);
  Click(0.3f, 0.1f);
  Click(0.35f, 0.1f);
  Click(5.9f, 0.1f, Wall2Button::Middle);
  EXPECT_NEAR(PointAt(F().PlanObjects.back().Links[kEndPoint]).x, 5.9f, 1e-4);
}

TEST_F(SecondWallTest, AllocationProposesTheCountFromThePointer) {
  // A 6 m wall from (0, 2) to (6, 2), picked on its side 2 m from an end.
  const int32_t a = Pt(0, 2), b = Pt(6, 2);
  Node(7, 0, a, b);
  Run(5, 7, 0, 1, a, b);
  p.MeasureMode = 1;
  Click(2, 2.1f);
  EXPECT_EQ(p.Edit5, "2");
  ASSERT_EQ(s.Placements.size(), 2u);
  EXPECT_NEAR(s.Placements[0].Start.x, 2, 1e-4);
  EXPECT_NEAR(s.Placements[1].Start.x, 4, 1e-4);
  EXPECT_EQ(s.SubMode, 2);
  // Both walls go up 1 m, each on its own axis.
  const size_t n = F().PlanObjects.size();
  Click(2, 3.1f);
  ASSERT_EQ(F().PlanObjects.size(), n + 2);
  EXPECT_NEAR(PointAt(Obj(n + 1).Links[kEndPoint]).x, 4, 1e-4);
  EXPECT_NEAR(PointAt(Obj(n + 1).Links[kEndPoint]).y, 3.1f, 1e-4);
}

TEST_F(SecondWallTest, AllocationOnAColumnFaceStandsOnItsNodeLine) {
  p.MeasureMode = 1;
  Click(0.3f, 0.25f);
  EXPECT_EQ(p.Edit5, "1");
  ASSERT_EQ(s.Placements.size(), 1u);
  EXPECT_NEAR(s.Placements[0].Start.x, 0, 1e-4);
  EXPECT_NEAR(s.Placements[0].Start.y, 0, 1e-4);
}

TEST_F(SecondWallTest, AllocationFailsOnACountBelowOneOrAColumnWithoutCrossLine) {
  p.MeasureMode = 1;
  HoverWall2BaseFace(m, s, {0.3f, 0.1f}, kProbe);
  TakeWall2BaseFace(m, s, {0.3f, 0.1f});
  p.Edit5 = "0";
  EXPECT_FALSE(ComputeWall2Divisions(m, s, p));
  EXPECT_EQ(io.LastText(), kWall2NoDivision);
  io.Clear();
  p.Edit5 = "";
  EXPECT_FALSE(ComputeWall2Divisions(m, s, p));
  EXPECT_TRUE(io.shown.empty());
  // Without the vertical grid line the column has no line across the face.
  F().Nodes.erase(F().Nodes.begin() + 1);
  p.Edit5 = "1";
  EXPECT_FALSE(ComputeWall2Divisions(m, s, p));
  EXPECT_EQ(io.LastText(), kWall2NoDivision);
  EXPECT_TRUE(s.Placements.empty());
}

// The floor's objects and outline vertices as their files hold them.
std::vector<std::vector<uint8_t>> FloorBytes(const PlanFloor& fl) {
  std::vector<std::vector<uint8_t>> out;
  for (const CpxPlanObject& o : fl.PlanObjects) out.push_back(EncodeRecord(o));
  for (const CpxOutlineVertex& v : fl.OutlineVertices) out.push_back(EncodeRecord(v));
  return out;
}

TEST_F(SecondWallTest, UndoRemovesWallsNewestFirstThenSaysSo) {
  const size_t objects = F().PlanObjects.size(), points = F().Points.size(), nodes = F().Nodes.size();
  const auto column = Outline(c0);
  // The neighbours' face marks are given back with the rest.
  for (CpxOutlineVertex& v : F().OutlineVertices) v.Kind = 2;
  const auto before = FloorBytes(F());
  WallFromColumn(0.1f, 3, 0.1f);
  ResetWall2Input(s);
  s.SubMode = 0;
  const size_t afterFirst = F().PlanObjects.size();
  WallFromColumn(-0.1f, 3, -0.1f);
  ASSERT_EQ(F().PlanObjects.size(), afterFirst + 1);
  UndoLastWall2(m, s);
  EXPECT_EQ(F().PlanObjects.size(), afterFirst);
  UndoLastWall2(m, s);
  EXPECT_EQ(F().PlanObjects.size(), objects);
  EXPECT_EQ(F().Points.size(), points);
  EXPECT_EQ(F().Nodes.size(), nodes);
  EXPECT_EQ(Outline(c0), column);  // its junction vertices gone
  EXPECT_TRUE(FloorBytes(F()) == before);
  EXPECT_TRUE(io.shown.empty());
  UndoLastWall2(m, s);
  EXPECT_EQ(io.LastText(), kWall2NoUndo);
}

TEST_F(SecondWallTest, UndoOfAWallInPiecesRemovesEveryPiece) {
  Column(VLine(7, 3, 0, 4));
  Column(VLine(8, 6, 0, 4));
  const size_t objects = F().PlanObjects.size(), points = F().Points.size(), nodes = F().Nodes.size();
  WallFromColumn(0.1f, 5.7f, 0.1f);
  ASSERT_EQ(F().PlanObjects.size(), objects + 2);
  UndoLastWall2(m, s);
  EXPECT_EQ(F().PlanObjects.size(), objects);
  EXPECT_EQ(F().Points.size(), points);
  EXPECT_EQ(F().Nodes.size(), nodes);
  for (const CpxPlanObject& o : F().PlanObjects) EXPECT_NE(o.Kind, 5);
}

TEST_F(SecondWallTest, UndoNeverCutsAnotherFloorsLists) {
  s.Undo.push_back({3, 0, 0, 0, false, {}, {}});
  const size_t objects = F().PlanObjects.size(), points = F().Points.size();
  UndoLastWall2(m, s);
  EXPECT_EQ(F().PlanObjects.size(), objects);
  EXPECT_EQ(F().Points.size(), points);
  EXPECT_TRUE(s.Undo.empty());
}

}  // namespace
}  // namespace vorb::test

