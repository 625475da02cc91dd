// Edits of the framing plan's line network on small hand-made floors:
// lines with their crossings, arcs, nodes inserted on and off the lines,
// node and line deletion with every reference renumbered, span joints and
// the axis merge.
#include <gtest/gtest.h>

#include <cmath>

#include "FszFixture.h"
#include "framing/FszFiles.h"
#include "framing/FszNetwork.h"
#include "framing/FszSpans.h"

namespace vorb {
namespace {

using test::FszFixture;

struct FszNet : FszFixture {
  FszFloor& f = ed.Floor;

  // A floor of nodes at the points and straight axes along the chains.
  void Build(const std::vector<GeoPoint>& pts, const std::vector<std::vector<int32_t>>& axes) {
    Make({4}, {4});
    f = FszFloor{};
    for (const GeoPoint& p : pts) AddNodeAt(p);
    for (const auto& c : axes) AddAxis(c);
  }
  int32_t AddNodeAt(GeoPoint p) {
    FszXingRec x;
    x.X = p.x;
    x.Y = p.y;
    f.Xing.push_back(x);
    FszMemberRec n = NewFszNode();
    n.X = p.x;
    n.Y = p.y;
    f.Column.push_back(n);
    f.ColumnIron.push_back(FszIronRec{});
    return f.ColumnCount() - 1;
  }
  // An axis along the chain; an arc about the centre when radius > 0.
  int32_t AddAxis(const std::vector<int32_t>& chain, float radius = 0, GeoPoint centre = {}) {
    std::vector<FszLineRec> line;
    std::vector<FszGbwRec> row;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
      FszLineRec l;
      l.StartPoint = l.ArcStart = chain[i];
      l.EndPoint = l.ArcEnd = chain[i + 1];
      FszGbwRec m = NewFszGbw();
      m.StColumn = m.StColumnW = m.ArcStColumn = m.ArcStColumnW = chain[i];
      m.EdColumn = m.EdColumnW = m.ArcEdColumn = m.ArcEdColumnW = chain[i + 1];
      m.EndSt = i == 0 ? "A" : "C";
      m.EndEd = i + 2 == chain.size() ? "A" : "C";
      if (radius > 0) {
        l.Kind = m.Kind = kSegArc;
        l.Radius = m.Radius = radius;
        l.CentreX = m.CentreX = centre.x;
        l.CentreY = m.CentreY = centre.y;
      }
      line.push_back(l);
      row.push_back(m);
    }
    f.Line.push_back(line);
    GridName n;
    n.Text = "A" + std::to_string(f.Line.size());
    f.LineName.push_back(n);
    f.RPlateSide.emplace_back(row.size());
    f.SlabSide.emplace_back(row.size());
    f.GBW.push_back(row);
    return f.GroupCount() - 1;
  }
  // Makes every inner joint of axis g continuous for girders and walls.
  void Continuous(int32_t g) {
    auto& row = f.GBW[static_cast<size_t>(g)];
    for (size_t i = 0; i + 1 < row.size(); ++i) {
      for (int32_t* v : {&row[i].EdColumn, &row[i].ArcEdColumn, &row[i].EdColumnW, &row[i].ArcEdColumnW,
                         &row[i + 1].StColumn, &row[i + 1].ArcStColumn, &row[i + 1].StColumnW,
                         &row[i + 1].ArcStColumnW})
        if (*v >= 0) *v -= kFszInnerShift;
    }
  }
  void Opening(int32_t g, int32_t s, const std::string& name) {
    FixAllRec r;
    r.FixName = name;
    r.FixLine = g;
    r.FixSeg = s;
    f.FixAllList.push_back(r);
  }
  // Where the opening of the name now lies, as axis × 100 + member; −1
  // when it is gone.
  int32_t OpeningAt(const std::string& name) const {
    for (const FixAllRec& r : f.FixAllList)
      if (r.FixName == name) return r.FixLine * 100 + r.FixSeg;
    return -1;
  }
  // The node chain of an axis from its segments.
  std::vector<int32_t> Chain(int32_t g) const {
    std::vector<int32_t> out;
    for (const FszLineRec& l : f.Line[static_cast<size_t>(g)]) {
      if (out.empty()) out.push_back(l.StartPoint);
      out.push_back(l.EndPoint);
    }
    return out;
  }
  GeoPoint Pos(int32_t n) const { return NodePos(ed, n); }
  // The node at a position, or −1.
  int32_t NodeNear(float x, float y) const {
    for (int32_t k = 0; k < f.ColumnCount(); ++k)
      if (std::fabs(Pos(k).x - x) < 0.001 && std::fabs(Pos(k).y - y) < 0.001) return k;
    return -1;
  }
};

// --- straight lines -------------------------------------------------------

TEST_F(FszNet, AStraightLineSplitsEveryAxisItCrossesAndKeepsTheirOpenings) {
  // Three vertical axes of two members each; the new line runs across
  // their first members at y = 2.
  Build({{0, 0}, {0, 4}, {0, 8}, {4, 0}, {4, 4}, {4, 8}, {8, 0}, {8, 4}, {8, 8}, {-2, 2}, {10, 2}},
        {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}});
  f.GBW[0][0].Name = "G1";
  Opening(0, 0, "WD1");
  Opening(0, 1, "WD2");
  f.SlabSide[0][1].NoBoundary = 1;
  FszLineTool t;
  t.PickStart = 9;
  t.PickEnd = 10;
  ASSERT_TRUE(FszAddStraightLine(ed, t));

  EXPECT_EQ(f.ColumnCount(), 14);
  const int32_t a = NodeNear(0, 2), b = NodeNear(4, 2), c = NodeNear(8, 2);
  ASSERT_GE(a, 11);
  ASSERT_GE(b, 11);
  ASSERT_GE(c, 11);
  EXPECT_EQ(f.Column[static_cast<size_t>(a)].Level, kFszUnsetLevel);
  for (auto [g, mid] : std::vector<std::pair<int32_t, int32_t>>{{0, a}, {1, b}, {2, c}}) {
    ASSERT_EQ(f.MemberNum(g), 3) << g;
    EXPECT_EQ(f.Line[static_cast<size_t>(g)][0].EndPoint, mid);
    EXPECT_EQ(f.Line[static_cast<size_t>(g)][1].StartPoint, mid);
    // The girder runs on through the new node.
    EXPECT_EQ(f.Gbw(g, 0).EdColumn, mid - kFszInnerShift);
    EXPECT_EQ(f.Gbw(g, 1).StColumn, mid - kFszInnerShift);
    EXPECT_EQ(f.Gbw(g, 0).EndEd, "C");
    EXPECT_EQ(f.Gbw(g, 1).EndSt, "C");
  }
  EXPECT_EQ(f.Gbw(0, 1).Name, "G1");
  // The opening on the split member stays on its first piece, the one on
  // the member after it moves with that member.
  EXPECT_EQ(OpeningAt("WD1"), 0);
  EXPECT_EQ(OpeningAt("WD2"), 2);
  EXPECT_EQ(f.SlabSide[0].size(), 3u);
  EXPECT_EQ(f.SlabSide[0][2].NoBoundary, 1);

  ASSERT_EQ(f.GroupCount(), 4);
  EXPECT_EQ(Chain(3), (std::vector<int32_t>{9, a, b, c, 10}));
  ASSERT_EQ(f.MemberNum(3), 4);
  EXPECT_EQ(f.Gbw(3, 0).EndSt, "A");
  EXPECT_EQ(f.Gbw(3, 0).EndEd, "C");
  EXPECT_EQ(f.Gbw(3, 3).EndEd, "A");
  EXPECT_EQ(f.Gbw(3, 1).Name, "");
  EXPECT_EQ(f.Gbw(3, 1).TopSt, kFszUnsetLevel);
  EXPECT_EQ(f.LineName.size(), 4u);
  EXPECT_EQ(f.SlabSide[3].size(), 4u);
}

TEST_F(FszNet, ACrossingNextToAnEndNodeTakesThatNode) {
  // The line at y = 4.05 meets the axes within 0.1 of their middle nodes.
  Build({{0, 0}, {0, 4}, {0, 8}, {4, 0}, {4, 4}, {4, 8}, {-2, 4.05f}, {6, 4.05f}}, {{0, 1, 2}, {3, 4, 5}});
  FszLineTool t;
  t.PickStart = 6;
  t.PickEnd = 7;
  ASSERT_TRUE(FszAddStraightLine(ed, t));
  EXPECT_EQ(f.ColumnCount(), 8);
  EXPECT_EQ(f.MemberNum(0), 2);
  EXPECT_EQ(Chain(2), (std::vector<int32_t>{6, 1, 4, 7}));
}

TEST_F(FszNet, TheChecksOfAStraightLine) {
  // Axis 0: 0 → 1 → 2 bends at 1; its first member rises as the new line
  // 0 → 2 falls. Axis 1: 3 → 8 → 4 straight. Axis 2: 5 → 6 → 7 deleted.
  Build({{0, 0}, {4, 2}, {4, -2}, {10, 0}, {14, 0}, {0, 10}, {4, 10}, {8, 10}, {12, 0}},
        {{0, 1, 2}, {3, 8, 4}, {5, 6, 7}});
  for (int32_t s = 0; s < 2; ++s) f.Line[2][static_cast<size_t>(s)].Kind = f.GBW[2][static_cast<size_t>(s)].Kind = kSegDeleted;
  struct Case {
    int32_t a, b;
    bool added;
    const char* message;
  };
  const std::vector<Case> cases{
      {4, 4, false, kMsgFszSameNode},
      {3, 8, false, kMsgFszOnExistingLine},
      {8, 3, false, kMsgFszOnExistingLine},
      {3, 4, false, kMsgFszPointOnNewLine},  // node 8 lies between
      // A line mirror to the rising member is another line.
      {0, 2, true, nullptr},
  };
  for (const Case& c : cases) {
    io.Clear();
    const int32_t groups = f.GroupCount();
    FszLineTool t;
    t.PickStart = c.a;
    t.PickEnd = c.b;
    EXPECT_EQ(FszAddStraightLine(ed, t), c.added) << c.a << "-" << c.b;
    EXPECT_EQ(f.GroupCount(), groups + (c.added ? 1 : 0)) << c.a << "-" << c.b;
    if (c.message)
      EXPECT_EQ(io.LastText(), c.message) << c.a << "-" << c.b;
    else
      EXPECT_TRUE(io.Texts().empty()) << io.LastText();
  }
  // Over the deleted stretch the stretch comes back instead of a new axis.
  FszLineTool t;
  t.PickStart = 5;
  t.PickEnd = 7;
  const int32_t groups = f.GroupCount();
  io.Clear();
  // Node 6 lies on the way: the segment check refuses first.
  EXPECT_FALSE(FszAddStraightLine(ed, t));
  EXPECT_EQ(io.LastText(), kMsgFszPointOnNewLine);
  t.PickEnd = 6;
  ASSERT_TRUE(FszAddStraightLine(ed, t));
  EXPECT_EQ(f.GroupCount(), groups);
  EXPECT_EQ(t.ReusedLine, 2);
  EXPECT_EQ(t.ReusedSeg, 0);
  EXPECT_EQ(f.Line[2][0].Kind, kSegStraight);
  EXPECT_EQ(f.GBW[2][0].Kind, kSegStraight);
  EXPECT_EQ(f.Line[2][1].Kind, kSegDeleted);
}

TEST_F(FszNet, ALineThatWouldPassACapacityIsRefusedBeforeAnythingChanges) {
  // One axis of 101 members and a line across its first member.
  std::vector<GeoPoint> pts;
  std::vector<int32_t> chain;
  for (int32_t i = 0; i <= 101; ++i) {
    pts.push_back({0, static_cast<float>(i)});
    chain.push_back(i);
  }
  pts.push_back({-1, 0.5f});
  pts.push_back({1, 0.5f});
  Build(pts, {chain});
  FszLineTool t;
  t.PickStart = 102;
  t.PickEnd = 103;
  const FszFloor before = f;
  EXPECT_FALSE(FszAddStraightLine(ed, t));
  EXPECT_EQ(io.LastText(), kMsgFszTooManySegments);
  EXPECT_EQ(f.ColumnCount(), before.ColumnCount());
  EXPECT_EQ(f.GroupCount(), 1);

  // A floor of 401 axes takes no further one.
  Build({{0, 0}, {1, 0}, {0, 5}, {1, 5}}, {{0, 1}});
  while (f.GroupCount() < kFszLineCapacity) AddAxis({0, 1});
  t.PickStart = 2;
  t.PickEnd = 3;
  EXPECT_FALSE(FszAddStraightLine(ed, t));
  EXPECT_EQ(io.LastText(), kMsgFszTooManyAxes);

  // Nor may the nodes pass 10001.
  Build({{0, 0}, {0, 4}, {-1, 2}, {1, 2}}, {{0, 1}});
  while (f.ColumnCount() < kFszNodeCapacity) AddNodeAt({50, static_cast<float>(f.ColumnCount())});
  t.PickStart = 2;
  t.PickEnd = 3;
  EXPECT_FALSE(FszAddStraightLine(ed, t));
  EXPECT_EQ(io.LastText(), kMsgFszTooManyNodes);
  EXPECT_EQ(f.MemberNum(0), 1);
}

// --- arcs ---------------------------------------------------------------------

TEST_F(FszNet, TheArcCentreAndApexOnEitherSide) {
  Build({{0, 0}, {4, 0}, {0, 4}, {3, 4}}, {});
  struct Case {
    int32_t a, b, side;
    double f;
    GeoPoint centre, apex;
  };
  const std::vector<Case> cases{
      // Less than half a circle: the apex beyond the chord.
      {0, 1, 1, 1.0, {2, -1.5f}, {2, 1}},
      {0, 1, -1, 1.0, {2, 1.5f}, {2, -1}},
      // More than half a circle: the apex on the centre's side.
      {0, 1, 1, 3.0, {2, 0.8333333f}, {2, 3}},
      // A chord along y.
      {0, 2, 1, 1.0, {-1.5f, 2}, {1, 2}},
  };
  for (const Case& c : cases) {
    FszLineTool t;
    t.PickStart = c.a;
    t.PickEnd = c.b;
    t.ArcSide = c.side;
    ASSERT_TRUE(FszCalcArcCentre(ed, t, c.f));
    const FszGbwRec& r = t.ArcPreview;
    EXPECT_NEAR(r.CentreX, c.centre.x, 1e-4) << c.a << c.b << c.side << c.f;
    EXPECT_NEAR(r.CentreY, c.centre.y, 1e-4) << c.a << c.b << c.side << c.f;
    EXPECT_NEAR(r.ArcMidX, c.apex.x, 1e-4) << c.a << c.b << c.side << c.f;
    EXPECT_NEAR(r.ArcMidY, c.apex.y, 1e-4) << c.a << c.b << c.side << c.f;
    EXPECT_EQ(r.Kind, kSegArc);
    // Counter-clockwise from the arc's start the apex comes before its end.
    const GeoPoint s = Pos(r.ArcStColumn), e = Pos(r.ArcEdColumn);
    EXPECT_LT(ArcAngleTurns(s.x, s.y, r.CentreX, r.CentreY, r.ArcMidX, r.ArcMidY, r.Radius),
              ArcAngleTurns(s.x, s.y, r.CentreX, r.CentreY, e.x, e.y, r.Radius));
    // The flip exchanges the picks.
    EXPECT_EQ(t.PickStart, c.side == 1 ? c.a : c.b);
  }
  // A slanted chord: the centre lies at the radius from both ends and the
  // apex at the sagitta from the chord's middle.
  FszLineTool t;
  t.PickStart = 0;
  t.PickEnd = 3;
  ASSERT_TRUE(FszCalcArcCentre(ed, t, 1.0));
  const FszGbwRec& r = t.ArcPreview;
  EXPECT_NEAR(std::hypot(r.CentreX - 0, r.CentreY - 0), r.Radius, 1e-4);
  EXPECT_NEAR(std::hypot(r.CentreX - 3, r.CentreY - 4), r.Radius, 1e-4);
  EXPECT_NEAR(std::hypot(r.ArcMidX - 1.5, r.ArcMidY - 2), 1.0, 1e-4);
  EXPECT_TRUE(io.Texts().empty());
}

TEST_F(FszNet, AHalfCircleOnASlantedChordHasNoCentre) {
  // Chords of length 2 (rounded on the way into floats), √10 and 4.
  Build({{1.1f, 0.3f}, {2.3f, 1.9f}, {0, 0}, {1, 3}, {4, 0}}, {});
  struct Case {
    int32_t a, b, side;
    double f;
    bool found;
  };
  const std::vector<Case> cases{
      {0, 1, 1, 1.0, false},
      {0, 1, -1, 1.0, false},
      {2, 3, 1, 1.5811, false},  // half of √10 as typed
      {2, 3, 1, 1.57, true},
      {0, 1, 1, 0.99, true},
      // Along an axis a half circle has its side.
      {2, 4, 1, 2.0, true},
      {2, 4, -1, 2.0, true},
  };
  for (const Case& c : cases) {
    io.Clear();
    FszLineTool t;
    t.PickStart = c.a;
    t.PickEnd = c.b;
    t.ArcSide = c.side;
    EXPECT_EQ(FszCalcArcCentre(ed, t, c.f), c.found) << c.a << c.b << c.side << c.f;
    EXPECT_EQ(t.HasArcPreview, c.found) << c.a << c.b << c.side << c.f;
    if (c.found) {
      EXPECT_TRUE(io.Texts().empty()) << c.a << c.b << c.side << c.f;
      continue;
    }
    EXPECT_EQ(io.LastText(), kMsgFszConcentric) << c.a << c.b << c.side << c.f;
    // The picks stay as they were for the next value.
    EXPECT_EQ(t.PickStart, c.a);
    EXPECT_EQ(t.PickEnd, c.b);
  }
}

TEST_F(FszNet, AnArcSplitsTheAxisItCrossesAndIsBuiltOfArcSegments) {
  Build({{0, 0}, {4, 0}, {2, -1}, {2, 3}}, {{2, 3}});
  FszLineTool t;
  t.PickStart = 0;
  t.PickEnd = 1;
  ASSERT_TRUE(FszCalcArcCentre(ed, t, 1.0));
  ASSERT_TRUE(FszAddArcLine(ed, t));
  const int32_t top = NodeNear(2, 1);
  ASSERT_EQ(top, 4);
  EXPECT_EQ(Chain(0), (std::vector<int32_t>{2, top, 3}));
  ASSERT_EQ(f.GroupCount(), 2);
  ASSERT_EQ(f.MemberNum(1), 2);
  // From the arc's start (the node at x 4) counter-clockwise over the top.
  EXPECT_EQ(Chain(1), (std::vector<int32_t>{1, top, 0}));
  const double half = 2.5 - std::sqrt(2.5 * 2.5 - 5.0 / 4.0);  // sagitta of each half
  for (int32_t s = 0; s < 2; ++s) {
    const FszGbwRec& m = f.Gbw(1, s);
    EXPECT_EQ(m.Kind, kSegArc);
    EXPECT_NEAR(m.Radius, 2.5, 1e-5);
    EXPECT_NEAR(m.CentreY, -1.5, 1e-5);
    EXPECT_NEAR(m.LineTag, half, 1e-4) << s;
    EXPECT_NEAR(f.Line[1][static_cast<size_t>(s)].Rise, half, 1e-4) << s;
  }
  EXPECT_FALSE(t.HasArcPreview);
}

// --- nodes on and off the lines ---------------------------------------------------

TEST_F(FszNet, NodesOnAStraightSegmentByEachOption) {
  struct Case {
    GeoPoint p1, p2;
    int32_t option;
    double d;
    std::vector<GeoPoint> nodes;  // none: the notice
  };
  const std::vector<Case> cases{
      {{0, 0}, {6, 0}, kFszOnLineLength, 1.5, {{1.5f, 0}}},
      {{0, 0}, {6, 0}, kFszOnLineLength, -1.5, {{4.5f, 0}}},
      {{0, 0}, {6, 0}, kFszOnLineLength, 6, {}},
      {{0, 0}, {6, 0}, kFszOnLineLength, -6, {}},
      {{0, 0}, {6, 0}, kFszOnLineLength, 0.1, {}},
      {{0, 0}, {4, 0}, kFszOnLineCount, 3, {{1, 0}, {2, 0}, {3, 0}}},
      // Counts round halves to the even number.
      {{0, 0}, {6, 0}, kFszOnLineCount, 2.5, {{2, 0}, {4, 0}}},
      {{0, 0}, {10, 0}, kFszOnLineCount, 3.5, {{2, 0}, {4, 0}, {6, 0}, {8, 0}}},
      {{0, 0}, {6, 0}, kFszOnLineCount, 50, {}},
      // Along Y on a segment running downwards.
      {{0, 0}, {0, -6}, kFszOnLineY, 2, {{0, -2}}},
      {{0, 0}, {0, -6}, kFszOnLineY, -2, {{0, -4}}},
      {{0, 0}, {6, 0}, kFszOnLineY, 2, {}},
      {{0, 0}, {6, 3}, kFszOnLineX, 2, {{2, 1}}},
      {{0, 0}, {6, 3}, kFszOnLineX, -2, {{4, 2}}},
      {{0, 0}, {0, 6}, kFszOnLineX, 2, {}},
  };
  for (const Case& c : cases) {
    Build({c.p1, c.p2, {20, 20}, {24, 20}}, {{0, 1}, {2, 3}});
    f.GBW[0][0].Name = "G1";
    io.Clear();
    const bool made = FszInsertOnLine(ed, 0, 0, c.option, c.d);
    const std::string what = std::to_string(c.option) + " " + std::to_string(c.d);
    EXPECT_EQ(made, !c.nodes.empty()) << what;
    if (c.nodes.empty()) {
      EXPECT_EQ(io.LastText(), kMsgFszNoCrossing) << what;
      EXPECT_EQ(f.ColumnCount(), 4) << what;
      continue;
    }
    ASSERT_EQ(f.ColumnCount(), 4 + static_cast<int32_t>(c.nodes.size())) << what;
    std::vector<int32_t> chain{0};
    for (size_t i = 0; i < c.nodes.size(); ++i) {
      EXPECT_NEAR(Pos(4 + static_cast<int32_t>(i)).x, c.nodes[i].x, 1e-4) << what;
      EXPECT_NEAR(Pos(4 + static_cast<int32_t>(i)).y, c.nodes[i].y, 1e-4) << what;
      chain.push_back(4 + static_cast<int32_t>(i));
    }
    chain.push_back(1);
    EXPECT_EQ(Chain(0), chain) << what;
    for (int32_t s = 0; s < f.MemberNum(0); ++s) EXPECT_EQ(f.Gbw(0, s).Name, "G1") << what;
  }
}

TEST_F(FszNet, NodesOnASegmentKeepTheRunItsOpeningsAndItsLaterMembers) {
  Build({{0, 0}, {4, 0}, {8, 0}}, {{0, 1, 2}});
  f.GBW[0][0].Name = "G1";
  f.GBW[0][0].TopSt = 1.5f;
  Opening(0, 0, "WD1");
  Opening(0, 1, "WD2");
  f.RPlateSide[0][1].NoBoundary = 1;
  ASSERT_TRUE(FszInsertOnLine(ed, 0, 0, kFszOnLineCount, 3));
  ASSERT_EQ(f.MemberNum(0), 5);
  EXPECT_EQ(Chain(0), (std::vector<int32_t>{0, 3, 4, 5, 1, 2}));
  for (int32_t s = 0; s < 4; ++s) {
    EXPECT_EQ(f.Gbw(0, s).Name, "G1");
    EXPECT_EQ(f.Gbw(0, s).TopSt, 1.5f);
  }
  EXPECT_EQ(f.Gbw(0, 0).StColumn, 0);
  EXPECT_EQ(f.Gbw(0, 0).EdColumn, 3 - kFszInnerShift);
  EXPECT_EQ(f.Gbw(0, 2).StColumnW, 4 - kFszInnerShift);
  EXPECT_EQ(f.Gbw(0, 3).EdColumn, 1);
  EXPECT_EQ(OpeningAt("WD1"), 0);
  EXPECT_EQ(OpeningAt("WD2"), 4);
  EXPECT_EQ(f.RPlateSide[0][4].NoBoundary, 1);
  EXPECT_EQ(f.Xing.size(), 6u);
  EXPECT_EQ(f.ColumnIron.size(), 6u);
}

TEST_F(FszNet, NodesOnAnArc) {
  // A half circle of radius 2 about the origin from (2, 0) to (−2, 0).
  Build({{2, 0}, {-2, 0}}, {});
  AddAxis({0, 1}, 2, {0, 0});
  ASSERT_TRUE(FszInsertOnLine(ed, 0, 0, kFszOnLineCount, 1));
  EXPECT_NEAR(Pos(2).x, 0, 1e-5);
  EXPECT_NEAR(Pos(2).y, 2, 1e-5);
  EXPECT_NEAR(f.Gbw(0, 0).LineTag, 2 - std::sqrt(2.0), 1e-4);
  // Fifty nodes fit on an arc where a straight segment takes 49.
  ASSERT_TRUE(FszInsertOnLine(ed, 0, 1, kFszOnLineCount, 50));
  EXPECT_EQ(f.MemberNum(0), 52);
  // A length along the arc is the straight distance from its start.
  Build({{2, 0}, {-2, 0}}, {});
  AddAxis({0, 1}, 2, {0, 0});
  ASSERT_TRUE(FszInsertOnLine(ed, 0, 0, kFszOnLineLength, std::sqrt(8.0)));
  EXPECT_NEAR(Pos(2).x, 0, 1e-4);
  EXPECT_NEAR(Pos(2).y, 2, 1e-4);
}

TEST_F(FszNet, InsertionPastACapacityIsRefused) {
  std::vector<GeoPoint> pts;
  std::vector<int32_t> chain;
  for (int32_t i = 0; i <= 99; ++i) {
    pts.push_back({static_cast<float>(i), 0});
    chain.push_back(i);
  }
  Build(pts, {chain});
  EXPECT_FALSE(FszInsertOnLine(ed, 0, 0, kFszOnLineCount, 3));
  EXPECT_EQ(io.LastText(), kMsgFszTooManySegments);
  EXPECT_EQ(f.MemberNum(0), 99);
  EXPECT_EQ(f.ColumnCount(), 100);
  EXPECT_TRUE(FszInsertOnLine(ed, 0, 0, kFszOnLineCount, 2));

  Build({{0, 0}, {4, 0}}, {{0, 1}});
  while (f.ColumnCount() < kFszNodeCapacity - 1) AddNodeAt({50, static_cast<float>(f.ColumnCount())});
  EXPECT_FALSE(FszInsertOnLine(ed, 0, 0, kFszOnLineCount, 2));
  EXPECT_EQ(io.LastText(), kMsgFszTooManyNodes);
  EXPECT_TRUE(FszInsertOnLine(ed, 0, 0, kFszOnLineCount, 1));
}

TEST_F(FszNet, ANodeOffTheLines) {
  struct Case {
    double dx, dy;
    bool made;
  };
  // Node 0 at (0, 0) is picked; node 1 stands 3 m above it, the axis
  // runs from (0, -4) to (4, -4) and an arc of radius 2 about (10, 0).
  const std::vector<Case> cases{
      {0.05, 0.05, false},  // too small an offset
      {0, 3, false},        // on the node above
      {0.05, 3.05, false},  // next to it
      {2, -4, false},       // on the axis
      {2, -3.95, false},    // next to it
      {10, 2, false},       // on the arc
      {2, 2, true},
      {-3, 0, true},
  };
  for (const Case& c : cases) {
    Build({{0, 0}, {0, 3}, {0, -4}, {4, -4}, {12, 0}, {8, 0}}, {{2, 3}});
    AddAxis({4, 5}, 2, {10, 0});
    f.Column[0].Mark = -2;
    io.Clear();
    EXPECT_EQ(FszInsertOffLine(ed, c.dx, c.dy), c.made) << c.dx << "," << c.dy;
    if (c.made) {
      ASSERT_EQ(f.ColumnCount(), 7);
      EXPECT_NEAR(Pos(6).x, c.dx, 1e-5);
      EXPECT_NEAR(Pos(6).y, c.dy, 1e-5);
      EXPECT_EQ(f.Column[6].EccModeX, 3);
      EXPECT_EQ(f.Column[6].GLLevel, kFszUnsetLevel);
    } else {
      EXPECT_EQ(io.LastText(), kMsgFszNoPointHere) << c.dx << "," << c.dy;
      EXPECT_EQ(f.ColumnCount(), 6);
    }
  }
}

// --- deletion -------------------------------------------------------------------------

TEST_F(FszNet, WhichNodesMayBeDeleted) {
  // Axis 0 runs 0 (0,0) - 1 (4,0) - 2 (8,0) - 13 (12,0), turns up to 4
  // (16,4) and down to 5 (20,0) at the mirror angle; axis 1 crosses it at
  // 1 up to 3 (4,4); 6 stands alone; 8 joins two arcs; 11 a straight
  // member and an arc.
  Build({{0, 0}, {4, 0}, {8, 0}, {4, 4}, {16, 4}, {20, 0}, {50, 50}, {30, 0}, {30, 4}, {26, 0}, {40, 0}, {44, 0},
         {48, 4}, {12, 0}},
        {{0, 1, 2, 13, 4, 5}, {1, 3}});
  AddAxis({7, 8, 9}, 4, {30, 0} /* no matter for the check */);
  int32_t mixed = AddAxis({10, 11, 12});
  f.GBW[static_cast<size_t>(mixed)][1].Kind = f.Line[static_cast<size_t>(mixed)][1].Kind = kSegArc;
  struct Case {
    int32_t node;
    bool ok;
  };
  const std::vector<Case> cases{
      {0, false},   // node 0 never
      {1, false},   // two axes meet
      {3, false},   // the end of a line
      {2, true},    // between two members running on in one direction
      {13, false},  // the line turns
      {4, false},   // mirror directions bend the line
      {6, true},    // no member
      {8, true},    // two arcs
      {11, false},  // a straight member and an arc
  };
  for (const Case& c : cases) {
    io.Clear();
    f.Column[static_cast<size_t>(c.node)].Mark = -2;
    EXPECT_EQ(FszMarkNodeForDeletion(f, c.node), c.ok) << c.node;
    EXPECT_EQ(f.Column[static_cast<size_t>(c.node)].Mark, c.ok ? kFszNodeDeleteMark : 0) << c.node;
    EXPECT_EQ(io.Texts().empty(), c.ok) << c.node;
    if (!c.ok) {
      EXPECT_EQ(io.LastText(), kMsgFszNotDeletable);
    }
    f.Column[static_cast<size_t>(c.node)].Mark = 0;
  }
}

TEST_F(FszNet, DeletingNodesRenumbersEveryReference) {
  // Axis 0: 0 → 1 → 2 → 3 along y = 0 (a girder continuous through 1 and
  // 2); axis 1: 4 → 5; node 6 stands alone. Nodes 1 and 6 go.
  Build({{0, 0}, {4, 0}, {8, 0}, {12, 0}, {0, 4}, {12, 4}, {6, 6}}, {{0, 1, 2, 3}, {4, 5}});
  Continuous(0);
  f.GBW[0][1].WallName = "W1";
  Opening(0, 1, "WD1");  // on the member that joins the one before
  Opening(0, 2, "WD2");
  Opening(1, 0, "WD3");
  f.ColumnIron[5].BarNumA = 7;
  f.Column[5].Name = "C5";
  // A slab over the two axes and its boundary members.
  FszSlabRec slab = NewFszRegion();
  slab.Name = "S1";
  slab.SPoint.fill(kFszNone);
  slab.SLine.fill(kFszNone);
  slab.SSeg.fill(kFszNone);
  const std::array<int32_t, 5> corners{0, 1, 3, 5, 4};
  for (size_t q = 0; q < corners.size(); ++q) slab.SPoint[q] = corners[q];
  slab.SLine[0] = 0;
  slab.SSeg[0] = 2;
  slab.SLine[1] = 1;
  slab.SSeg[1] = 0;
  f.Slab.push_back(slab);

  f.Column[1].Mark = kFszNodeDeleteMark;
  f.Column[6].Mark = kFszNodeDeleteMark;
  FszDeleteMarkedNodes(ed);

  ASSERT_EQ(f.ColumnCount(), 5);
  EXPECT_EQ(f.Xing.size(), 5u);
  EXPECT_EQ(f.ColumnIron[4].BarNumA, 7);
  EXPECT_EQ(f.Column[4].Name, "C5");
  // 0 → 1 → 2 (old 0, 2, 3); the first member now reaches old node 2, and
  // the continuous mark keeps its sign.
  EXPECT_EQ(Chain(0), (std::vector<int32_t>{0, 1, 2}));
  ASSERT_EQ(f.MemberNum(0), 2);
  EXPECT_EQ(f.Gbw(0, 0).EdColumn, 1 - kFszInnerShift);
  EXPECT_EQ(f.Gbw(0, 1).StColumn, 1 - kFszInnerShift);
  EXPECT_EQ(f.Gbw(0, 1).EdColumnW, 2);
  EXPECT_EQ(Chain(1), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(f.Gbw(1, 0).StColumn, 3);
  // Openings stay on their members.
  EXPECT_EQ(OpeningAt("WD1"), 0);
  EXPECT_EQ(OpeningAt("WD2"), 1);
  EXPECT_EQ(OpeningAt("WD3"), 100);
  // The slab's corners and edges follow: old 1 leaves its outline.
  EXPECT_EQ(f.Slab[0].CornerCount(), 4);
  EXPECT_EQ((std::vector<int32_t>(f.Slab[0].SPoint.begin(), f.Slab[0].SPoint.begin() + 4)),
            (std::vector<int32_t>{0, 2, 4, 3}));
  EXPECT_EQ(f.Slab[0].SSeg[0], 1);
  EXPECT_EQ(f.Slab[0].SLine[1], 1);
  EXPECT_TRUE(f.SlabRebuild);

  // The saved file reads back with the same references.
  FszFloor back;
  DecodeFszFile("Fsz2.vrb", EncodeFszFile(f), back);
  EXPECT_EQ(back.Gbw(0, 0).EdColumn, 1 - kFszInnerShift);
  EXPECT_EQ(back.Line[1][0].StartPoint, 3);
  EXPECT_EQ(back.Slab[0].SPoint[2], 4);
  const auto fix = DecodeFixAllFile("FixAll2.vrb", EncodeFixAllFile(f.FixAllList));
  ASSERT_EQ(fix.size(), 3u);
  EXPECT_EQ(fix[1].FixSeg, 1);
}

TEST_F(FszNet, DeletingLinesLeavesGapsAndDropsEmptiedAxes) {
  Build({{0, 0}, {4, 0}, {8, 0}, {12, 0}, {0, 4}, {4, 4}, {0, 8}, {4, 8}}, {{0, 1, 2, 3}, {4, 5}, {6, 7}});
  Continuous(0);
  f.GBW[0][1].Name = "G2";
  f.GBW[0][1].WallName = "W2";
  Opening(0, 1, "WD1");
  Opening(0, 2, "WD2");
  Opening(2, 0, "WD3");
  f.SlabSide[2][0].NoBoundary = 1;
  f.SlabSide[2][0].SideSpare = 5;
  f.LineName[2].Text = "Y3";
  f.GBW[0][1].Sel = kFszLineDeleteMark;
  f.GBW[1][0].Sel = kFszLineDeleteMark;
  FszDeleteMarkedLines(f);
  FszFixEndsAfterLineDelete(f);

  ASSERT_EQ(f.GroupCount(), 2);
  ASSERT_EQ(f.MemberNum(0), 3);
  EXPECT_EQ(f.Gbw(0, 1).Kind, kSegDeleted);
  EXPECT_EQ(f.Line[0][1].Kind, kSegDeleted);
  EXPECT_EQ(f.Gbw(0, 1).Name, "");
  EXPECT_EQ(f.Gbw(0, 1).WallName, "");
  EXPECT_EQ(f.Gbw(0, 0).EndEd, "A");
  EXPECT_EQ(f.Gbw(0, 2).EndSt, "A");
  // Runs through the gap end at it.
  EXPECT_EQ(f.Gbw(0, 0).EdColumn, 1);
  EXPECT_EQ(f.Gbw(0, 2).StColumn, 2);
  EXPECT_EQ(f.Gbw(0, 2).StColumnW, 2);
  EXPECT_EQ(OpeningAt("WD1"), -1);
  EXPECT_EQ(OpeningAt("WD2"), 2);
  // The third axis moved down with its name, opening and boundary flag.
  EXPECT_EQ(f.LineName[1].Text, "Y3");
  EXPECT_EQ(OpeningAt("WD3"), 100);
  EXPECT_EQ(f.SlabSide[1][0].NoBoundary, 1);
  EXPECT_EQ(f.SlabSide[1][0].SideSpare, 0);
  EXPECT_EQ(Chain(1), (std::vector<int32_t>{6, 7}));
}

TEST_F(FszNet, TheMemberUnderThePointerIsHighlightedForTheLineDeletion) {
  Build({{0, 0}, {4, 0}, {8, 0}, {4, 4}}, {{0, 1, 2}, {1, 3}});
  // Ten pixels a metre, plan 0 at (100, 500).
  ed.PlanScale = 0.01f;
  ed.PlanOriginX = 100;
  ed.PlanOriginY = 500;
  auto at = [&](FszLineHover& h, float x, float y) {
    return FszHoverLineForDeletion(ed, h, 100 + std::lround(x * 10), 500 - std::lround(y * 10));
  };
  auto sels = [&] { return std::vector<int32_t>{f.Gbw(0, 0).Sel, f.Gbw(0, 1).Sel, f.Gbw(1, 0).Sel}; };
  FszLineHover h;
  EXPECT_FALSE(at(h, 2, 2)) << "nothing under the pointer";
  EXPECT_TRUE(at(h, 2, 0));
  EXPECT_EQ(sels(), (std::vector<int32_t>{-99, 0, 0}));
  EXPECT_TRUE(at(h, 6, 0));
  EXPECT_EQ(sels(), (std::vector<int32_t>{0, -99, 0}));
  // Off the lines the highlight stays.
  EXPECT_FALSE(at(h, 6, 3));
  EXPECT_EQ(sels(), (std::vector<int32_t>{0, -99, 0}));
  // At a joint every member there is hit; the last in axis order wins.
  EXPECT_TRUE(at(h, 4, 0));
  EXPECT_EQ(sels(), (std::vector<int32_t>{0, 0, -99}));
  EXPECT_EQ(h.Line, 1);

  // A click marks the highlighted member; it stays marked when the pointer
  // moves on and when it comes back, and a second click unmarks it.
  FszMarkHoveredLine(f, h);
  EXPECT_EQ(f.Gbw(1, 0).Sel, kFszLineDeleteMark);
  at(h, 2, 0);
  EXPECT_EQ(sels(), (std::vector<int32_t>{-99, 0, kFszLineDeleteMark}));
  at(h, 4, 2);
  EXPECT_EQ(sels(), (std::vector<int32_t>{0, 0, kFszLineDeleteMark}));
  FszMarkHoveredLine(f, h);
  EXPECT_EQ(f.Gbw(1, 0).Sel, 0);

  // A member picked for something else is passed over.
  f.Gbw(0, 0).Sel = -2;
  FszLineHover other;
  EXPECT_FALSE(at(other, 2, 0));
  EXPECT_EQ(f.Gbw(0, 0).Sel, -2);
  // Without a highlight a click marks nothing.
  FszMarkHoveredLine(f, other);
  EXPECT_EQ(sels(), (std::vector<int32_t>{-2, 0, 0}));
}

// --- span joints ----------------------------------------------------------------

TEST_F(FszNet, SpanJointsJoinOnlyMembersOfOneLine) {
  struct Case {
    std::vector<GeoPoint> pts;
    bool secondArc;
    GeoPoint otherCentre;
    const char* message;  // none: joined
  };
  const std::vector<Case> cases{
      {{{0, 0}, {4, 0}, {8, 0}}, true, {0, 0}, kMsgFszKindsDiffer},
      // Two straight members 0.02 turn apart, and 0.005 turn apart.
      {{{0, 0}, {4, 0}, {8, static_cast<float>(4 * std::tan(2 * 3.14159265 * 0.02))}}, false, {}, kMsgFszAngled},
      {{{0, 0}, {4, 0}, {8, static_cast<float>(4 * std::tan(2 * 3.14159265 * 0.005))}}, false, {}, nullptr},
  };
  for (const Case& c : cases) {
    Build(c.pts, {{0, 1, 2}});
    if (c.secondArc) f.GBW[0][1].Kind = kSegArc;
    f.GBW[0][0].Name = "G1";
    f.GBW[0][0].TopSt = 2.0f;
    f.GBW[0][1].Name = "G9";
    f.Column[1].Mark = -2;
    io.Clear();
    EXPECT_EQ(FszToggleSpanJoints(f, 0, false), c.message == nullptr);
    if (c.message) {
      EXPECT_EQ(io.LastText(), c.message);
      EXPECT_EQ(f.Gbw(0, 0).EdColumn, 1);
    } else {
      EXPECT_EQ(f.Gbw(0, 0).EdColumn, 1 - kFszInnerShift);
      EXPECT_EQ(f.Gbw(0, 1).StColumn, 1 - kFszInnerShift);
      EXPECT_EQ(f.Gbw(0, 1).Name, "G1");
      EXPECT_EQ(f.Gbw(0, 1).TopSt, 2.0f);
      EXPECT_EQ(f.Gbw(0, 0).Sel, -1);
      EXPECT_EQ(f.Gbw(0, 1).Sel, -1);
      // Toggled again, the joint splits and the spans alternate.
      EXPECT_TRUE(FszToggleSpanJoints(f, 0, false));
      EXPECT_EQ(f.Gbw(0, 0).EdColumn, 1);
      EXPECT_EQ(f.Gbw(0, 1).StColumn, 1);
      EXPECT_EQ(f.Gbw(0, 1).Sel, 1);
    }
  }
  // Arcs join only about one centre.
  Build({{2, 0}, {0, 2}, {-2, 0}}, {});
  AddAxis({0, 1, 2}, 2, {0, 0});
  f.GBW[0][1].CentreX = 0.01f;
  f.Column[1].Mark = -2;
  EXPECT_FALSE(FszToggleSpanJoints(f, 0, false));
  EXPECT_EQ(io.LastText(), kMsgFszArcsDiffer);
  f.GBW[0][1].CentreX = 0;
  EXPECT_TRUE(FszToggleSpanJoints(f, 0, false));
  EXPECT_EQ(f.Gbw(0, 0).ArcEdColumn, 1 - kFszInnerShift);
  // Joining walls takes the wall data and drops the openings of the member
  // that joins the span.
  Build({{0, 0}, {4, 0}, {8, 0}}, {{0, 1, 2}});
  f.GBW[0][0].WallName = "W1";
  Opening(0, 1, "WD1");
  f.Column[1].Mark = -2;
  EXPECT_TRUE(FszToggleSpanJoints(f, 0, true));
  EXPECT_EQ(f.Gbw(0, 0).EdColumnW, 1 - kFszInnerShift);
  EXPECT_EQ(f.Gbw(0, 0).EdColumn, 1);
  EXPECT_EQ(f.Gbw(0, 1).WallName, "W1");
  EXPECT_EQ(OpeningAt("WD1"), -1);
}

TEST_F(FszNet, AClickOnANodeJoinsOrSplitsTheSpansThereOnly) {
  // Y1 runs 0 → 1 → 2 → 3; node 4 lies off it.
  Build({{0, 0}, {4, 0}, {8, 0}, {12, 0}, {4, 5}}, {{0, 1, 2, 3}});
  f.GBW[0][0].Name = "G1";
  f.GBW[0][1].Name = "G2";
  // Another node picked on the line is left alone: only the node given
  // counts, whatever the marks say.
  f.Column[2].Mark = -2;
  EXPECT_TRUE(FszMergeSpansAtNode(f, 0, 1, false));
  EXPECT_EQ(f.Gbw(0, 0).EdColumn, 1 - kFszInnerShift);
  EXPECT_EQ(f.Gbw(0, 1).StColumn, 1 - kFszInnerShift);
  EXPECT_EQ(f.Gbw(0, 1).EdColumn, 2);
  EXPECT_EQ(f.Gbw(0, 1).Name, "G1");
  EXPECT_EQ(f.Gbw(0, 0).EdColumnW, 1);
  const auto sels = [&] {
    std::vector<int32_t> v;
    for (const FszGbwRec& r : f.GBW[0]) v.push_back(r.Sel);
    return v;
  };
  EXPECT_EQ(sels(), (std::vector<int32_t>{-1, -1, 1}));
  // An end of the line, or a node off it, has no joint: nothing changes.
  for (int32_t node : {0, 3, 4}) {
    EXPECT_TRUE(FszMergeSpansAtNode(f, 0, node, false)) << node;
    EXPECT_EQ(f.Gbw(0, 0).StColumn, 0) << node;
    EXPECT_EQ(f.Gbw(0, 2).EdColumn, 3) << node;
    EXPECT_EQ(sels(), (std::vector<int32_t>{-1, -1, 1})) << node;
  }
  // Clicked again, the joint splits; walls keep their own joints.
  EXPECT_TRUE(FszMergeSpansAtNode(f, 0, 1, false));
  EXPECT_EQ(f.Gbw(0, 0).EdColumn, 1);
  EXPECT_EQ(sels(), (std::vector<int32_t>{-1, 1, -1}));
  EXPECT_TRUE(FszMergeSpansAtNode(f, 0, 2, true));
  EXPECT_EQ(f.Gbw(0, 1).EdColumnW, 2 - kFszInnerShift);
  EXPECT_EQ(f.Gbw(0, 1).EdColumn, 2);
}

// --- axis merge --------------------------------------------------------------------

TEST_F(FszNet, AxesPickedEndToEndMergeIntoTheFirst) {
  // Axis 0: 1 → 2; axis 1: 0 → 1 (before it); axis 2: 3 → 2 (after it,
  // running against it); axis 3: 5 → 6 apart; axis 4: an arc from 3.
  Build({{0, 0}, {4, 0}, {8, 0}, {12, 0}, {20, 0}, {0, 9}, {4, 9}}, {{1, 2}, {0, 1}, {3, 2}, {5, 6}});
  AddAxis({3, 4}, 4, {16, 0});
  f.GBW[2][0].TopSt = 1.0f;
  f.GBW[2][0].TopEd = 2.0f;
  f.GBW[2][0].EccMode = 1;
  f.GBW[2][0].EndSt = "A";
  f.GBW[2][0].EndEd = "C";
  f.RPlateSide[2][0].NoBoundary = 1;
  f.RPlateSide[1][0].NoBoundary = 0;
  f.RPlateSide[0][0].NoBoundary = 1;
  f.SlabSide[1][0].NoBoundary = 1;
  Opening(2, 0, "WD1");
  Opening(1, 0, "WD0");
  Opening(3, 0, "WD3");

  FszMergeState m;
  EXPECT_TRUE(FszPickAxisForMerge(f, m, 0));
  EXPECT_TRUE(FszPickAxisForMerge(f, m, 1));
  EXPECT_TRUE(FszPickAxisForMerge(f, m, 2));
  EXPECT_EQ(f.Gbw(2, 0).Sel, kFszMergeMark);
  // Refusals change nothing.
  for (int32_t h : {3, 4}) {
    io.Clear();
    EXPECT_FALSE(FszPickAxisForMerge(f, m, h)) << h;
    EXPECT_EQ(io.LastText(), kMsgFszCannotJoin);
  }
  io.Clear();
  EXPECT_FALSE(FszPickAxisForMerge(f, m, 0));  // the middle of the chain
  EXPECT_EQ(io.LastText(), kMsgFszCannotSeparate);
  ASSERT_EQ(m.Picks.size(), 3u);
  EXPECT_EQ(m.FirstEnd, 0);
  EXPECT_EQ(m.LastEnd, 3);

  FszMergePickedAxes(f, m, "通り123");
  ASSERT_EQ(f.GroupCount(), 3);
  EXPECT_EQ(f.LineName[0].Text, "通り12");  // six bytes
  EXPECT_EQ(Chain(0), (std::vector<int32_t>{0, 1, 2, 3}));
  // The axis picked against the chain arrives reversed.
  const FszGbwRec& r = f.Gbw(0, 2);
  EXPECT_EQ(r.StColumn, 2);
  EXPECT_EQ(r.EdColumn, 3);
  EXPECT_EQ(r.TopSt, 2.0f);
  EXPECT_EQ(r.TopEd, 1.0f);
  EXPECT_EQ(r.EccMode, 2);
  EXPECT_EQ(r.EndSt, "C");
  EXPECT_EQ(r.Sel, 0);
  // Openings and both boundary tables follow their members.
  EXPECT_EQ(OpeningAt("WD0"), 0);
  EXPECT_EQ(OpeningAt("WD1"), 2);
  EXPECT_EQ(OpeningAt("WD3"), 100);
  EXPECT_EQ(f.RPlateSide[0][0].NoBoundary, 0);
  EXPECT_EQ(f.RPlateSide[0][1].NoBoundary, 1);
  EXPECT_EQ(f.RPlateSide[0][2].NoBoundary, 1);
  EXPECT_EQ(f.SlabSide[0][0].NoBoundary, 1);
  EXPECT_EQ(f.SlabSide[0].size(), 3u);
  EXPECT_EQ(Chain(1), (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(f.Gbw(2, 0).Kind, kSegArc);
  EXPECT_TRUE(m.Picks.empty());
}

}  // namespace
}  // namespace vorb
