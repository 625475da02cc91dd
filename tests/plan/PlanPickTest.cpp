// Picking on the plan and the wall section: the drag rectangle and its
// selections, the hover finds, the click dispatch and the placement of
// fittings on the section.
#include <gtest/gtest.h>

#include <tuple>

#include "common/OutlineKernel.h"
#include "plan/section/GirderMashi.h"
#include "plan/PlanFixture.h"
#include "plan/view/PlanHover.h"
#include "plan/view/PlanMouse.h"
#include "plan/view/PlanRectSelect.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/view/SectionInput.h"

namespace vorb {
namespace {

using test::Object;
using test::Point;
using test::Vertex;

// One floor entry 2 shown at 10 px per metre with the origin at (100, 500).
struct Plan {
  PlanModel m;
  PlanPointerState s;
  Plan() {
    ResetPlanModel(m, "/nonexistent", 3);
    m.CurFloor = 2;
    m.View.PlanScale = 0.01;
    m.View.PlanPixPerMetre = 10;
    m.View.PlanOriginX = 100;
    m.View.PlanOriginY = 500;
  }
  int32_t Px(float x) const { return static_cast<int32_t>(100 + x * 10); }
  int32_t Py(float y) const { return static_cast<int32_t>(500 - y * 10); }
  // A rectangular member from (x1, y1) to (x2, y2); its index.
  int32_t Box(int32_t kind, const std::string& name, float x1, float y1, float x2, float y2) {
    auto& f = m.Cur();
    const auto first = static_cast<int32_t>(f.OutlineVertices.size());
    for (auto v : {Vertex(x1, y1), Vertex(x1, y2), Vertex(x2, y2), Vertex(x2, y1)}) f.OutlineVertices.push_back(v);
    f.PlanObjects.push_back(Object(kind, name, first, first + 4));
    return static_cast<int32_t>(f.PlanObjects.size()) - 1;
  }
  CpxPlanObject& Obj(int32_t i) { return m.Cur().PlanObjects.at(static_cast<size_t>(i)); }
  // A Shift (or Alt) drag from one plan point to another, released.
  PlanClick Drag(uint8_t bits, int32_t mode, float x1, float y1, float x2, float y2) {
    PlanPress(s, mode, bits | kPressLeft, Px(x1), Py(y1));
    DragRectTo(s, Px(x2), Py(y2));
    return PlanMouseUp(m, s, mode);
  }
};

CpxFitting Door(float w = 1, float h = 2);

bool Grouped(const CpxPlanObject& o) { return o.Spare48 == kObjectGrouped && GroupMark(o) >= kGroupMarked; }

TEST(PlanRectSelect, OutlineVerticesInPressOrderWhicheverWayDragged) {
  struct Case {
    float x1, y1, x2, y2;
    std::array<GeoPoint, 4> want;
  } cases[] = {
      {1, 2, 5, 4, {{{1, 2}, {1, 4}, {5, 4}, {5, 2}}}},
      {5, 4, 1, 2, {{{5, 4}, {5, 2}, {1, 2}, {1, 4}}}},
      {5, 2, 1, 4, {{{5, 2}, {5, 4}, {1, 4}, {1, 2}}}},
  };
  for (const auto& c : cases) {
    Plan p;
    PlanPress(p.s, 1, kPressShift | kPressLeft, p.Px(c.x1), p.Py(c.y1));
    const auto corners = DragRectTo(p.s, p.Px(c.x2), p.Py(c.y2));
    EXPECT_EQ(corners[2][0], p.Px(c.x2));
    DragRectToOutline(p.s, p.m.View);
    ASSERT_EQ(CpxWorkOutline.Count, 4);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(CpxWorkOutline.X[i], c.want[i].x) << c.x1 << " vertex " << i;
      EXPECT_FLOAT_EQ(CpxWorkOutline.Y[i], c.want[i].y) << c.x1 << " vertex " << i;
    }
  }
}

TEST(PlanRectSelect, ZeroSizeRectangleTakesOnlyPointsOnItsCorner) {
  Plan p;
  PlanPress(p.s, 1, kPressShift, p.Px(3), p.Py(3));
  DragRectTo(p.s, p.Px(3), p.Py(3));
  DragRectToOutline(p.s, p.m.View);
  EXPECT_TRUE(PointInOutline(3.004f, 3.0f, 300));
  EXPECT_FALSE(PointInOutline(3.01f, 3.0f, 300));
}

TEST(PlanRectSelect, ContainedGirdersToggleBeforeCrossedOnes) {
  Plan p;
  p.Box(2, "G0", -50, -50, -49, -49);  // index 0, never in a rectangle
  const int32_t inside = p.Box(2, "G1", 1, 1, 3, 1.5f);
  const int32_t crossed = p.Box(2, "G2", 4, 1, 8, 1.5f);
  const int32_t current = p.Box(2, "G3", 1, 2, 3, 2.5f);
  const int32_t wall = p.Box(5, "W1", 1, 3, 3, 3.5f);
  p.Obj(current).Spare48 = kObjectPicked;

  // Contains G1 (and the current G3 and a wall), crosses G2: only G1 toggles.
  p.Drag(kPressShift, 1, 0, 0, 5, 4);
  EXPECT_TRUE(Grouped(p.Obj(inside)));
  EXPECT_FALSE(Grouped(p.Obj(crossed)));
  EXPECT_EQ(p.Obj(current).Spare48, kObjectPicked);
  EXPECT_FALSE(Grouped(p.Obj(wall)));

  // Contains nothing, crosses G1 and G2: both toggle (G1 back out).
  p.Drag(kPressShift, 1, 2, 0, 5, 1.2f);
  EXPECT_FALSE(Grouped(p.Obj(inside)));
  EXPECT_TRUE(Grouped(p.Obj(crossed)));
  EXPECT_EQ(p.Obj(inside).Spare48, 0);

  // The same rectangle again toggles back.
  p.Drag(kPressShift, 1, 2, 0, 5, 1.2f);
  EXPECT_TRUE(Grouped(p.Obj(inside)));
  EXPECT_FALSE(Grouped(p.Obj(crossed)));
  EXPECT_EQ(p.Obj(current).Spare48, kObjectPicked);
}

TEST(PlanRectSelect, AltRectangleMarksOpeningsOfOtherWallsOnly) {
  Plan p;
  p.Box(5, "W0", -50, -50, -49, -49);
  const int32_t cur = p.Box(5, "W1", 0, 0, 4, 0.2f);
  const int32_t other = p.Box(5, "W2", 0, 2, 4, 2.2f);
  p.Obj(cur).Spare48 = kObjectPicked;
  for (int32_t wall : {cur, other}) {
    FixAllRec r;
    r.FixLink = wall;
    r.FixA2 = 2;
    r.FixB2 = wall == cur ? 0.1f : 2.1f;
    p.m.Cur().FixAll.push_back(r);
  }
  p.Drag(kPressAlt, 2, -1, -1, 5, 5);
  EXPECT_EQ(p.m.Cur().FixAll[0].FixMark, 0);
  EXPECT_EQ(p.m.Cur().FixAll[1].FixMark, 1);
  EXPECT_EQ(p.s.SubMode, 1);
}

TEST(PlanRectSelect, LineAllocationRectangleMarksNodesAndKeepsTheirNames) {
  Plan p;
  auto& f = p.m.Cur();
  f.Points = {Point(0, 0), Point(2, 0), Point(4, 0), Point(9, 0)};
  const char* names[] = {"X1", "X1234", "X12345"};
  for (int32_t k = 0; k < 3; ++k) {
    CpxNode n;
    n.LineName = names[k];
    n.StartPoint = k;
    n.EndPoint = k == 2 ? 3 - 10000 : k + 1;  // a stored index below 0 reads +10000
    f.Nodes.push_back(n);
  }
  f.Points[0].Flag = 1;  // a flag set before is toggled off by the rectangle
  PlanPress(p.s, 1001, kPressShift, p.Px(-1), p.Py(-1));
  DragRectTo(p.s, p.Px(5), p.Py(1));
  NodesInRect(p.m, p.s);
  EXPECT_EQ(p.s.NodeMarks, (std::vector<uint8_t>{0, 1, 0}));
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(f.Nodes[static_cast<size_t>(k)].LineName, names[k]);
  for (const auto& q : f.Points) EXPECT_EQ(q.Flag, 0);
  EXPECT_EQ(p.s.PressShift, 0);
}

TEST(PlanHover, PointsWithinThirtyCentimetres) {
  Plan p;
  p.m.Cur().Points = {Point(10, 10), Point(1, 1)};
  p.m.Cur().Points[1].DX = 0.5f;  // shown at (1.5, 1)
  struct Case {
    float x;
    int32_t want;
  } cases[] = {{1.79f, 1}, {1.81f, -1}, {1.21f, 1}, {1.19f, -1}};
  for (const auto& c : cases) EXPECT_EQ(FindPlanPoint(p.m, {c.x, 1}), c.want) << c.x;
  p.m.Cur().Points[1].State = -1;  // deleted
  EXPECT_EQ(FindPlanPoint(p.m, {1.5f, 1}), -1);
}

TEST(PlanHover, NodeSegmentWithinThreePixelsAtAnyZoom) {
  for (double scale : {0.01, 0.1, 1.0}) {
    Plan p;
    p.m.View.PlanScale = scale;
    auto& f = p.m.Cur();
    f.Points = {Point(0, -10), Point(0, 10)};
    CpxNode n;
    n.StartPoint = 0;
    n.EndPoint = 1;
    f.Nodes = {n};
    const float px = static_cast<float>(1 / (scale * 1000));  // one pixel in metres
    GeoSeg seg;
    EXPECT_EQ(FindNodeSegment(p.m, {2 * px, 0.3f}, seg), 0) << scale;
    EXPECT_FLOAT_EQ(seg.y2, 10);
    EXPECT_EQ(FindNodeSegment(p.m, {4 * px, 0.3f}, seg), -1) << scale;
    EXPECT_EQ(FindNodeSegment(p.m, {-2 * px, 0.3f}, seg), 0) << scale;
  }
}

TEST(PlanHover, MemberFoundLastFirstAndDescribed) {
  Plan p;
  p.Box(1, "C0", -50, -50, -49, -49);
  const int32_t a = p.Box(5, "W1", 0, 0, 4, 1);
  const int32_t b = p.Box(1, "C1", 1, 0, 2, 1);
  const int32_t unnamed = p.Box(2, "", 0, 0, 4, 1);
  (void)unnamed;
  EXPECT_EQ(FindPlanMember(p.m, {1.5f, 0.5f}), b);     // later of two overlapping, unnamed passed over
  EXPECT_EQ(FindPlanMember(p.m, {3, 0.5f}), a);
  EXPECT_EQ(FindPlanMember(p.m, {1.5f, 0.5f}, 5), a);  // walls only
  EXPECT_EQ(FindPlanMember(p.m, {2, 1}, 1), -1);       // on a corner of C1: not inside
  EXPECT_EQ(FindPlanMember(p.m, {0, 0}, 5), -1);       // nor on the first corner of W1
  EXPECT_EQ(FindPlanMember(p.m, {0, 0}), -1);          // W1 the third polygon tried: still not
  EXPECT_EQ(FindPlanMember(p.m, {9, 9}), -1);
  CpxPlanObject o;
  o.Source = 12, o.RunFirst = 3, o.RunCount = 2, o.Name = "C1";
  EXPECT_EQ(PlanMemberInfo(o, 5), " 'No.12 3 2 C1 x 5");
}

TEST(PlanHover, CurvedBandBetweenItsRadiiAndWithinItsAngle) {
  // A quarter band about the origin between (1, 0) and (0, 1), radii 1 to 2,
  // described from either end (a negative inner radius: from its end).
  for (bool reversed : {false, true}) {
    Plan p;
    auto& f = p.m.Cur();
    const float r1 = reversed ? -1.0f : 1.0f;
    const GeoPoint a = reversed ? GeoPoint{0, 1} : GeoPoint{1, 0}, b = reversed ? GeoPoint{1, 0} : GeoPoint{0, 1};
    for (auto [x, y, r, flag] : {std::tuple{a.x, a.y, r1, 1}, {9.0f, 9.0f, 0.0f, 0}, {b.x, b.y, 0.0f, 1},
                                 {0.0f, 2.0f, 2.0f, 1}, {2.0f, 0.0f, 0.0f, 1}}) {
      CpxOutlineVertex v = Vertex(x, y, r);
      v.Flag = flag;
      f.OutlineVertices.push_back(v);
    }
    CpxPlanObject band = Object(2, "G9", 0, 5);
    band.OutlineForm = 2;
    f.PlanObjects.push_back(band);
    struct Case {
      GeoPoint p;
      bool inside;
    } cases[] = {{{1.06f, 1.06f}, true}, {{-1.06f, 1.06f}, false}, {{0.6f, 0.6f}, false},
                 {{1.5f, 1.5f}, false},  {{1.4f, 0.1f}, true},     {{1.4f, -0.1f}, false}, {{0.1f, 1.9f}, true}};
    for (const auto& c : cases)
      EXPECT_EQ(FindPlanMember(p.m, c.p) == 0, c.inside) << reversed << " " << c.p.x << "," << c.p.y;
  }
}

TEST(PlanHover, MemberOfMoreThanAThousandVerticesTestedWhole) {
  // Its first thousand vertices lie on one line; the last three close it.
  Plan p;
  auto& f = p.m.Cur();
  for (int k = 0; k < 1000; ++k) f.OutlineVertices.push_back(Vertex(k * 0.01f, 0));
  for (auto v : {Vertex(10, 0), Vertex(10, 1), Vertex(0, 1)}) f.OutlineVertices.push_back(v);
  f.PlanObjects.push_back(Object(5, "W1", 0, 1003));
  EXPECT_EQ(FindPlanMember(p.m, {5, 0.5f}), 0);
  EXPECT_EQ(CpxWorkOutline.Count, 1003);
}

TEST(PlanHover, SectionLinesOnlyAtTheEndEdgesOfWallParts) {
  PlanSection sec;
  sec.Floors.resize(3);
  auto& f = sec.Floors[2];
  for (const char* name : {"F1", "W1"}) {
    const auto first = static_cast<int32_t>(f.Vertices.size());
    for (auto v : {Vertex(0, 0), Vertex(0, 3), Vertex(2, 3), Vertex(2, 0)}) f.Vertices.push_back(v);
    f.Parts.push_back(Object(1, name, first, first + 4));
  }
  struct Case {
    GeoPoint p;
    int32_t part, vertex;
    bool thickening;
  } cases[] = {
      {{0, 1.5f}, 1, 4, false},  // first edge of W1 (F1 passed over)
      {{2, 1.5f}, 1, 7, false},  // last edge of W1
      {{1, 3}, -1, -1, false},   // its top: not an end edge
      {{5, 1}, -1, 0, true},     // a thickening line
      {{6, 1}, -1, -1, false},
  };
  for (const auto& c : cases) {
    SectionLineHit hit;
    const bool found = FindSectionLine(sec, c.p, 0.1, {5.0f}, hit);
    EXPECT_EQ(found, c.part >= 0 || c.thickening) << c.p.x;
    if (!found) continue;
    EXPECT_EQ(hit.Part, c.part) << c.p.x;
    EXPECT_EQ(hit.Vertex, c.vertex) << c.p.x;
    EXPECT_EQ(hit.Thickening, c.thickening) << c.p.x;
  }
}

TEST(PlanHover, PointNamesAndReferenceLineSnap) {
  Plan p;
  auto& f = p.m.Cur();
  f.Points = {Point(0, 0), Point(1, 0), Point(0, 1)};
  for (auto [name, a, b] : {std::tuple{"X1", 0, 1}, std::tuple{"Y1", 2, 0 - 10000}, std::tuple{"Z9", 1, 2}}) {
    CpxNode n;
    n.LineName = name;
    n.StartPoint = a;
    n.EndPoint = b;
    f.Nodes.push_back(n);
  }
  EXPECT_EQ(PointNodeNamesText(p.m, 0), "[Y1,X1]");
  EXPECT_EQ(PointNodeNamesText(p.m, 1), "[Z9,X1]");
  f.Nodes.pop_back();
  EXPECT_EQ(PointNodeNamesText(p.m, 1), "[,X1]");

  const GeoSeg ref{0, 0, 4, 0};
  struct Case {
    GeoPoint start, pointer;
    bool found;
    float x;
  } cases[] = {{{0, 0}, {3.8f, 0.1f}, true, 4}, {{0.0005f, 0}, {3.8f, 0.1f}, true, 4},
               {{2, 0}, {0.1f, 0.1f}, true, 0}, {{2, 0}, {3.9f, 0}, false, 0}, {{0, 0}, {3.6f, 0}, false, 0}};
  for (const auto& c : cases) {
    GeoPoint q{9999, 9999};
    EXPECT_EQ(SnapToRefLineEnd(ref, c.start, c.pointer, q), c.found) << c.start.x << " " << c.pointer.x;
    if (c.found) {
      EXPECT_FLOAT_EQ(q.x, c.x);
    }
  }
}

TEST(PlanHover, OpeningFacesAndDetailEdges) {
  // A 1 × 2 opening at (2, 1.5): box x 1.5–2.5, y 0.5–2.5.
  struct Case {
    GeoSeg edge;
    int32_t placement, face;
  } cases[] = {
      {{2.5f, 0.5f, 2.5f, 2.5f}, 5, 6},  {{2.5f, 0.5f, 2.5f, 2.5f}, 3, 10}, {{2.5f, 0.5f, 2.5f, 2.5f}, 315, 10},
      {{1.5f, 0.5f, 1.5f, 2.5f}, 5, 4},  {{1.5f, 0.5f, 1.5f, 2.5f}, 13, 8}, {{1.5f, 0.5f, 2.5f, 0.5f}, 5, 5},
      {{1.5f, 0.5f, 2.5f, 0.5f}, 10, 9}, {{1.5f, 2.5f, 2.5f, 2.5f}, 5, 7}, {{1.5f, 2.5f, 2.5f, 2.5f}, 12, 11},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OpeningFaceCode(c.edge, 1.5f, 2.5f, 0.5f, 2.5f, c.placement), c.face) << c.placement;

  Plan p;
  p.m.PlanFittings = {Door()};
  FixAllRec r;
  r.FixName = "AW1", r.FixLine = 4, r.FixSeg = 1, r.FixX = 2, r.FixY = 1.5f, r.FixPos = 6;
  p.m.Cur().FixAll = {r};
  int32_t face = kPlanNone;
  EXPECT_EQ(FindOpeningFace(p.m, 2, 4, 1, {2.5f, 1.5f}, 0.1, face), 0);
  EXPECT_EQ(face, 10);
  EXPECT_EQ(FindOpeningFace(p.m, 2, 4, 2, {2.5f, 1.5f}, 0.1, face), -1);  // another wall part
  EXPECT_EQ(FindOpeningFace(p.m, 2, 4, 1, {2.0f, 1.5f}, 0.1, face), -1);  // inside, off its edges

  for (int32_t e = 0; e < 4; ++e) {
    EXPECT_TRUE(DetailEdgeAccepted(e, 0, 9999));
    EXPECT_EQ(DetailEdgeAccepted(e, 1, 0), e % 2 == 1) << e;
    EXPECT_EQ(DetailEdgeAccepted(e, 1, 3), e % 2 == 0) << e;
    EXPECT_FALSE(DetailEdgeAccepted(e, 1, 9999));
  }
}

TEST(PlanHover, SectionSnapSteps) {
  struct Case {
    float v, step, want;
  } cases[] = {{1.234f, 10, 1.2f}, {1.234f, 100, 1.23f}, {1.234f, 1000, 1.234f}, {1.25f, 10, 1.2f}, {-0.36f, 10, -0.4f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(SnapToStep(c.v, c.step), c.want) << c.v << " " << c.step;
}

TEST(PlanMouse, ShiftClicksOnTheRepresentativeAndOthers) {
  Plan p;
  p.Box(2, "G0", -50, -50, -49, -49);
  const int32_t rep = p.Box(2, "G1", 0, 0, 4, 0.5f);
  const int32_t other = p.Box(2, "G2", 0, 2, 4, 2.5f);
  p.Obj(rep).Spare48 = kObjectPicked;
  p.s.SelectedIndex = rep;

  p.s.HoverIndex = rep;
  PlanPress(p.s, 1, kPressShift | kPressLeft, p.Px(1), p.Py(0.2f));
  PlanClick c = PlanMouseUp(p.m, p.s, 1);
  EXPECT_EQ(c.Message, "指定梁は断面表示中の代表梁です。グループから排除できません。");
  EXPECT_EQ(p.Obj(rep).Spare48, kObjectPicked);
  EXPECT_EQ(RepresentativeMessage(2), "指定壁は断面表示中の代表壁です。グループから排除できません。");

  // Released unmoved: the hovered girder toggles; again: back out.
  p.s.HoverIndex = other;
  for (bool want : {true, false}) {
    PlanPress(p.s, 1, kPressShift | kPressLeft, p.Px(1), p.Py(2.2f));
    c = PlanMouseUp(p.m, p.s, 1);
    EXPECT_EQ(c.Act, PlanClick::Action::GroupToggled);
    EXPECT_EQ(Grouped(p.Obj(other)), want);
    EXPECT_EQ(p.s.PressShift, 0);
  }
  // Dragged: a rectangle selection, whatever is hovered.
  c = p.Drag(kPressShift, 1, -1, 1.5f, 5, 3);
  EXPECT_EQ(c.Act, PlanClick::Action::RectSelected);
  EXPECT_TRUE(Grouped(p.Obj(other)));
}

TEST(PlanMouse, ClicksByButtonAndMode) {
  Plan p;
  p.Box(5, "W0", -50, -50, -49, -49);
  const int32_t w1 = p.Box(5, "W1", 0, 0, 4, 0.2f);
  const int32_t w2 = p.Box(5, "W2", 0, 2, 4, 2.2f);

  // A right click toggles the input panel; two bring it back.
  for (int32_t want : {1, 0}) {
    PlanPress(p.s, 1001, kPressRight, 10, 10);
    EXPECT_EQ(PlanMouseUp(p.m, p.s, 1001).Act, PlanClick::Action::PanelToggled);
    EXPECT_EQ(p.s.InputPanelTag, want);
  }
  // Ctrl is the zoom's; the middle button is a plain click.
  PlanPress(p.s, 2, kPressCtrl | kPressLeft, 10, 10);
  EXPECT_EQ(PlanMouseUp(p.m, p.s, 2).Act, PlanClick::Action::Zoom);

  // Openings: a plain click on a hovered wall makes it current; the wall
  // left keeps the resting colour.
  p.s.HoverHit = true;
  p.s.HoverIndex = w1;
  PlanPress(p.s, 2, kPressMiddle, 10, 10);
  EXPECT_EQ(PlanMouseUp(p.m, p.s, 2).Act, PlanClick::Action::PickWall);
  p.s.HoverIndex = w2;
  PlanPress(p.s, 2, kPressLeft, 10, 10);
  PlanMouseUp(p.m, p.s, 2);
  EXPECT_EQ(p.s.SelectedIndex, w2);
  EXPECT_EQ(p.Obj(w2).Spare48, kObjectPicked);
  EXPECT_EQ(p.Obj(w1).Spare48, kSectionMarker);
  // On 全階入力 the openings mode hovers node lines, not walls: a click
  // asks for the hovered line's section and leaves the current wall (the
  // member index left from an earlier hover is not picked).
  p.s.HoverIndex = w1;
  PlanPress(p.s, 2, kPressLeft, 10, 10);
  EXPECT_EQ(PlanMouseUp(p.m, p.s, 2, true).Act, PlanClick::Action::WallLine);
  EXPECT_EQ(p.s.SelectedIndex, w2);
  EXPECT_EQ(p.Obj(w2).Spare48, kObjectPicked);
  EXPECT_EQ(p.Obj(w1).Spare48, kSectionMarker);

  // A Shift click in mode 0 makes the hovered member current, never groups it.
  p.s.HoverIndex = w1;
  PlanPress(p.s, 0, kPressShift | kPressLeft, 10, 10);
  EXPECT_EQ(PlanMouseUp(p.m, p.s, 0).Act, PlanClick::Action::MakeCurrent);
  EXPECT_EQ(p.Obj(w1).Spare48, kObjectPicked);
  EXPECT_FALSE(Grouped(p.Obj(w1)));

  // Thickening: a click on nothing drops the pick.
  p.s.HoverIndex = kPlanNone;
  PlanPress(p.s, 1, kPressLeft, 10, 10);
  EXPECT_EQ(PlanMouseUp(p.m, p.s, 1).Act, PlanClick::Action::PickBeam);
  EXPECT_EQ(p.Obj(w1).Spare48, 0);
}

TEST(PlanMouse, MovesRunTheHoverOfTheMode) {
  using T = PlanHoverTest;
  struct Case {
    int32_t mode, sub;
    bool armed;
    PlanMoveSwitches sw;
    bool rect;
    T test;
    bool follows;
  } cases[] = {
      {0, 0, false, {}, false, T::PlanMember, false},
      {0, 0, false, {false, true}, false, T::WallSegment, false},
      {1, 0, false, {}, false, T::MashiBeam, false},
      {1, 0, true, {}, true, T::None, false},
      {2, 0, false, {}, false, T::MashiBeam, false},
      {2, 0, false, {true}, false, T::WallSegment, false},
      {3, 0, false, {}, false, T::WallSegment, false},
      {1001, 0, false, {false, false, 0, false, true}, false, T::PlanPoint, true},
      {1001, 1, false, {false, false, 1}, false, T::None, false},
      {1001, 0, false, {false, false, 2}, false, T::CrossSegment, false},
      {1001, 1, false, {false, false, 3}, false, T::SnapEnd, false},
      {1001, 0, false, {false, false, 0, true, true}, false, T::None, false},  // pinned panel
      {1001, 0, true, {}, true, T::None, false},
      {1021, 0, false, {}, false, T::Steel, false},
      {9999, 0, false, {}, false, T::WallType, false},
  };
  for (const auto& c : cases) {
    PlanPointerState s;
    s.SubMode = c.sub;
    s.RectSelectArmed = c.armed;
    const PlanMove mv = PlanMouseMove(s, c.mode, c.sw);
    EXPECT_EQ(mv.DrawRect, c.rect) << c.mode;
    EXPECT_EQ(mv.Test, c.test) << c.mode << " " << c.sw.MemberChoice;
    EXPECT_EQ(mv.PanelFollows, c.follows) << c.mode;
  }
  CpxPlanObject o;
  o.Source = 4, o.Name = "G1";
  EXPECT_EQ(MashiBeamInfo(7, o, 3, 2.6f), " No.74G1 x 3   3");
}

// A 1.0 × 2.0 fitting (outline y downwards) on a 4 × 3 part.
CpxFitting Door(float w, float h) {
  CpxFitting fx;
  fx.Name = "AW1";
  fx.VertexCount = 4;
  fx.X = {-w / 2, -w / 2, w / 2, w / 2};
  fx.Y = {-h / 2, h / 2, h / 2, -h / 2};
  fx.MinX = -w / 2, fx.MaxX = w / 2, fx.MinY = -h / 2, fx.MaxY = h / 2;
  fx.SizeText[0] = "1.000";
  fx.SizeText[1] = "2.000";
  return fx;
}

TEST(SectionInput, PlacementCodesFromTheClamps) {
  const SectionPartBox part{0, 4, 0, 3};
  struct Case {
    float w, h, x, y;
    int32_t code;
  } cases[] = {
      {1, 2, 2, 1.5f, 5},   // none
      {1, 2, 0.2f, 1.5f, 4},  // L
      {1, 2, 2, 0.5f, 2},   // B
      {1, 2, 2, 2.5f, 8},   // T
      {5, 2, 2, 1.5f, 11},  // L+R: wider than the part
      {1, 2, 3.9f, 0.2f, 3},  // R+B
      {5, 4, 2, 1.5f, 12},  // L+R+B+T
      {1, 2, 0.2f, 0.2f, 1},  // L+B
  };
  for (const auto& c : cases) {
    const auto pl = PlaceFittingInPart(Door(c.w, c.h), {c.x, c.y}, part);
    EXPECT_EQ(pl.Code, c.code) << c.w << " " << c.x << " " << c.y;
    if (c.code == 4) {
      EXPECT_FLOAT_EQ(pl.Anchor.x, 0.5f);
    }
    if (c.code == 8) {
      EXPECT_FLOAT_EQ(pl.Anchor.y, 2.0f);
    }
    if (c.code == 2) {
      EXPECT_FLOAT_EQ(pl.Anchor.y, 1.0f);
    }
  }
  struct Whole {
    bool l, r, b, t;
    const char *w, *h;
    int32_t code;
  } whole[] = {
      {true, true, false, true, "8888", "1.0", 12}, {true, true, true, false, "8888", "1.0", 10},
      {true, true, false, false, "8888", "1.0", 11}, {true, false, true, true, "1.0", "8888", 13},
      {false, true, true, true, "1.0", "8888", 15}, {false, false, true, true, "1.0", "8888", 14},
      {true, true, true, true, "8888", "8888", 13},
  };
  for (const auto& c : whole) EXPECT_EQ(PlacementCode(c.l, c.r, c.b, c.t, c.w, c.h), c.code) << c.w << c.h;
}

TEST(SectionInput, ClickInsideAnOpeningOfTheCurrentWallOnly) {
  Plan p;
  p.m.PlanFittings = {Door()};
  p.m.PlanFittings[0].Name = "SD1";
  p.m.PlanFittings.push_back(Door());
  for (int32_t wall : {7, 3}) {
    FixAllRec r;
    r.FixName = "AW1";
    r.FixLink = wall;
    r.FixX = 2;
    r.FixY = 1.5f;
    p.m.Cur().FixAll.push_back(r);
  }
  const SectionPartBox part{0, 4, 0, 3};
  EXPECT_EQ(OpeningUnderPointer(p.m, 3, part, {2.2f, 1.0f}), 1);
  EXPECT_EQ(OpeningUnderPointer(p.m, 3, part, {3.0f, 1.0f}), -1);
  EXPECT_EQ(OpeningUnderPointer(p.m, 5, part, {2.2f, 1.0f}), -1);
  // A suffix code drops the name's last characters before the look-up;
  // a whole-width fitting spans the part.
  p.m.Cur().FixAll[1].FixName = "AW1-2";
  p.m.Cur().FixAll[1].FixPos = 205;
  p.m.PlanFittings[1].X = {-9000, -9000, 9000, 9000};
  EXPECT_EQ(FittingForOpening(p.m, p.m.Cur().FixAll[1]), 1);
  EXPECT_EQ(OpeningUnderPointer(p.m, 3, part, {3.8f, 1.0f}), 1);
}

// An engine that notes each fixture drop with what the floor held then:
// the openings listed and the room being edited's references.
struct FixtureDropEngine : FinishingEngine {
  struct Call {
    int32_t opening;
    size_t listed, roomRefs;
  };
  std::vector<Call> calls;
  FiniRun DropOpeningFixtures(PlanModel& m, int32_t opening) override {
    calls.push_back({opening, m.Cur().FixAll.size(), m.Cur().RoomEdit.Openings.size()});
    return FiniRun::Done;
  }
};

TEST(SectionInput, SectionClickRemovesOrPlaces) {
  Plan p;
  FixtureDropEngine engine;
  p.m.PlanFittings = {Door()};
  FixAllRec r;
  r.FixName = "AW1", r.FixLink = 3, r.FixX = 1, r.FixY = 1.5f;
  p.m.Cur().FixAll = {r, r};
  p.m.Cur().FixAll[1].FixX = 3;
  const SectionPartBox part{0, 4, 0, 3};
  FixAllRec work;
  // Right click: nothing.
  EXPECT_EQ(SectionOpeningClick(p.m, engine, 3, part, {3, 1.5f}, 0, kPressRight, work).Act, SectionClick::Action::None);
  // Rooms that hold both openings: the room being edited and a registered
  // one whose range covers its two references.
  auto opening = [](int32_t k) {
    CpxRoomOpening o;
    o.Opening = k;
    return o;
  };
  p.m.Cur().RoomEdit.Openings = {opening(0), opening(1)};
  CpxRoom room;
  room.Openings.First = 0, room.Openings.End = 2;
  WriteRoomList(p.m.Cur(), kFiniRooms, std::vector<CpxRoom>{room});
  WriteRoomList(p.m.Cur(), kFiniRoomOpenings, std::vector<CpxRoomOpening>{opening(1), opening(0)});
  // Inside the second opening: it goes, the first stays, and so do the
  // rooms' references to the first alone.
  SectionClick c = SectionOpeningClick(p.m, engine, 3, part, {3.2f, 1.5f}, 0, kPressLeft, work);
  EXPECT_EQ(c.Act, SectionClick::Action::Removed);
  EXPECT_EQ(c.Opening, 1);
  // Its fixtures went first, once, while it was still listed and the rooms
  // still referred to it.
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].opening, 1);
  EXPECT_EQ(engine.calls[0].listed, 2u);
  EXPECT_EQ(engine.calls[0].roomRefs, 2u);
  ASSERT_EQ(p.m.Cur().FixAll.size(), 1u);
  EXPECT_FLOAT_EQ(p.m.Cur().FixAll[0].FixX, 1);
  ASSERT_EQ(p.m.Cur().RoomEdit.Openings.size(), 1u);
  EXPECT_EQ(p.m.Cur().RoomEdit.Openings[0].Opening, 0);
  const auto registered = ReadRoomList<CpxRoomOpening>(p.m.Cur(), kFiniRoomOpenings);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].Opening, 0);
  const auto rooms = ReadRoomList<CpxRoom>(p.m.Cur(), kFiniRooms);
  EXPECT_EQ(rooms[0].Openings.First, 0);
  EXPECT_EQ(rooms[0].Openings.End, 1);
  // The same place again: a new opening, pushed inside at the right and bottom.
  c = SectionOpeningClick(p.m, engine, 3, part, {3.8f, 0.4f}, 0, kPressLeft, work);
  EXPECT_EQ(c.Act, SectionClick::Action::Placed);
  EXPECT_EQ(work.FixName, "AW1");
  EXPECT_EQ(work.FixPos, 3);
  EXPECT_FLOAT_EQ(work.FixX, 3.5f);
  EXPECT_FLOAT_EQ(work.FixY, 1.0f);
  // Another wall's opening at the pointer is not hit.
  c = SectionOpeningClick(p.m, engine, 8, part, {1, 1.5f}, 0, kPressLeft, work);
  EXPECT_EQ(c.Act, SectionClick::Action::Placed);
  EXPECT_EQ(work.FixPos, 5);
  // Placing drops no fixtures; a right click over an opening neither.
  SectionOpeningClick(p.m, engine, 3, part, {1, 1.5f}, 0, kPressRight, work);
  EXPECT_EQ(engine.calls.size(), 1u);
}

TEST(SectionInput, SlitClicksNeedAMarkAndRemoveTheSlitUnderThePointer) {
  Plan p;
  PlanSection sec;
  WallSectionState ws;
  CpxSlit a, b;
  a.Kind = 1, b.Kind = 2;
  p.m.Floor(1).Slits = {a, b};
  EXPECT_EQ(SectionSlitClick(p.m, sec, ws, false, 1, 1, kPressLeft), SlitClick::None);
  EXPECT_EQ(SectionSlitClick(p.m, sec, ws, true, 1, 1, kPressRight), SlitClick::None);
  EXPECT_EQ(SectionSlitClick(p.m, sec, ws, true, 5, 1, kPressLeft), SlitClick::None);
  EXPECT_EQ(SectionSlitClick(p.m, sec, ws, true, 1, 1, kPressLeft), SlitClick::Removed);
  ASSERT_EQ(p.m.Floor(1).Slits.size(), 1u);
  EXPECT_EQ(p.m.Floor(1).Slits[0].Kind, 1);
  // Nothing under the pointer and no slit type chosen: nothing placed.
  EXPECT_EQ(SectionSlitClick(p.m, sec, ws, true, kPlanNone, 1, kPressLeft), SlitClick::None);
  EXPECT_EQ(p.m.Floor(1).Slits.size(), 1u);
}

TEST(SectionInput, FreeOpeningCutToThePart) {
  CpxFitting tmpl;
  tmpl.Name = "Fx12345";
  struct Case {
    float w, h;
    const char *wt, *ht, *entry;
  } cases[] = {
      {1, 2, "1.000", "2.000", " Fx1234 (1.000x2.000) "},
      {5, 2, "8888", "2.000", " Fx1234 (Wx2.000) "},
      {1, 4, "1.000", "8888", " Fx1234 (1.000xH) "},
  };
  for (const auto& c : cases) {
    tmpl.MinX = -c.w / 2, tmpl.MaxX = c.w / 2, tmpl.MinY = -c.h / 2, tmpl.MaxY = c.h / 2;
    std::string entry;
    const CpxFitting fx = MakeFreeOpening(tmpl, 4, 3, entry);
    EXPECT_EQ(fx.SizeText[0], c.wt);
    EXPECT_EQ(fx.SizeText[1], c.ht);
    EXPECT_EQ(entry, c.entry);
    EXPECT_LE(fx.MaxX, 2.0f);
    EXPECT_LE(fx.MaxY, 1.5f);
  }
}

TEST(SectionInput, PreviewFaultsAndWholeSizes) {
  struct Case {
    double scale;
    float step;
    int32_t fitting;
    const char* fault;
  } cases[] = {{0.1, 10, 0, ""}, {0, 10, 0, "pixpermmv異常"}, {0.1, 0, 0, "pixpermmv異常"},
               {0.1, 10, 2, "DrawFixtureV/fxobj"}, {0.1, 10, -1, "DrawFixtureV/fxobj"}};
  for (const auto& c : cases) EXPECT_EQ(FittingPreviewFault(c.scale, c.step, c.fitting, 2), c.fault);

  CpxFitting fx = Door();
  EXPECT_EQ(PlacedFittingFault(&fx, 0, 1, 9, 1, 0, 4, 4), "");  // the part is not needed
  EXPECT_EQ(PlacedFittingFault(nullptr, 3, 1, 0, 1, 0, 4, 4), "DrawSetFixtureV/fx");
  fx.SizeText[0] = "8888";
  EXPECT_EQ(PlacedFittingFault(&fx, 0, 1, 9, 1, 0, 4, 4), "DrawSetFixtureV/objpt");
  EXPECT_EQ(PlacedFittingFault(&fx, 0, 1, 0, 1, 0, 6, 4), "DrawSetFixtureV/j");

  const CpxFitting wide = FittingSizedToPart(fx, 4, 3);
  EXPECT_FLOAT_EQ(wide.X[0], -2);
  EXPECT_FLOAT_EQ(wide.X[2], 2);
  EXPECT_FLOAT_EQ(wide.Y[1], 1);  // its own height kept
  fx.SizeText[0] = "1.000";
  fx.SizeText[1] = "8888";
  const CpxFitting high = FittingSizedToPart(fx, 4, 3);
  EXPECT_FLOAT_EQ(high.X[2], 0.5f);
  EXPECT_FLOAT_EQ(high.Y[1], 1.5f);
  // Whatever the part's width, a whole-width fitting spans it and is
  // clamped on both sides.
  fx.SizeText = {"8888", "2.000"};
  for (float w : {2.0f, 7.5f}) {
    const auto pl = PlaceFittingInPart(FittingSizedToPart(fx, w, 3), {1, 1.5f}, {0, w, 0, 3});
    EXPECT_EQ(pl.Code, 11) << w;
    EXPECT_FLOAT_EQ(pl.Anchor.x, w / 2) << w;
  }

  GeoPoint centre;
  std::string size;
  CpxFitting t = FreeOpeningTemplate({0, 0}, {1.2f, 2.1f}, kPlanNotSet, kPlanNotSet, 12, centre, size);
  EXPECT_EQ(t.Name, "Fx12");
  EXPECT_FLOAT_EQ(centre.x, 0.6f);
  EXPECT_FLOAT_EQ(t.MaxY, 1.05f);
  EXPECT_EQ(size, "1.20*2.10");
  t = FreeOpeningTemplate({0, 0}, {1.2f, 2.1f}, 0.8f, kPlanNotSet, 1234567, centre, size);
  EXPECT_EQ(t.Name, "Fx1234");
  EXPECT_FLOAT_EQ(t.MaxX, 0.4f);
}

}  // namespace
}  // namespace vorb
