// Beams of the core-line set: the working lines built from grid lines,
// column outlines and walls; the marks, deletion and commit of placed
// beams; the preview along a wall, its snap to a nearby face and the
// placement of its spans between supports; the beam lines and wall bodies
// of the column tools and the column offset onto a wall face.
#include <gtest/gtest.h>

#include <cmath>

#include "takeoff/location/CfBeams.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct Beams : ::testing::Test {
  CfEditor e;
  CfGeoWork w;

  static CfCoreLineRec Line(float x1, float y1, float x2, float y2, const std::string& name, int32_t group = 0) {
    CfCoreLineRec c;
    c.Set(x1, y1, x2, y2);
    c.SetName(name);
    c.SetGroup(group);
    c.b[12] = 1;
    return c;
  }
  void Add(float x1, float y1, float x2, float y2, const std::string& name = "RC壁/200/", int32_t group = 0) {
    e.CfCurCoreLines.push_back(Line(x1, y1, x2, y2, name, group));
  }
  // The four lines of a square column of side 2·h about (x, y).
  void AddColumn(int32_t number, float x, float y, float h = 0.3f) {
    const float xs[5] = {x - h, x + h, x + h, x - h, x - h}, ys[5] = {y - h, y - h, y + h, y + h, y - h};
    for (int k = 0; k < 4; ++k) Add(xs[k], ys[k], xs[k + 1], ys[k + 1], "*RC柱=C1[600*600]", number);
  }
  // A placed beam with the corners given, counter-clockwise.
  void AddPlaced(std::vector<GeoPoint> c, const std::string& code = "B") {
    CfBeamIndexRec b;
    b.SetI32(0, static_cast<int32_t>(e.CfCalcBeamSegs.size()));
    for (size_t k = 0; k < c.size(); ++k) {
      CfSegRec s = SegOf(c[k].x, c[k].y, c[(k + 1) % c.size()].x, c[(k + 1) % c.size()].y);
      s.SetIndex(k % 2 == 0 ? 9999 : 0);
      s.SetFlag(1);
      e.CfCalcBeamSegs.push_back(s);
    }
    b.SetI32(4, static_cast<int32_t>(e.CfCalcBeamSegs.size()));
    b.SetStr(12, 4, code);
    b.SetStr(17, 32, "G1[300*600]");
    e.CfCalcBeamIndex.push_back(b);
  }
  static std::vector<GeoPoint> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
  Strings Codes() const {
    Strings out;
    for (const CfBeamIndexRec& b : e.CfCurBeamIndex) out.push_back(b.Code());
    return out;
  }
  std::vector<CfSegRec> SegsOf(size_t entry) const {
    const CfBeamIndexRec& b = e.CfCurBeamIndex[entry];
    return {e.CfCurBeamSegs.begin() + b.I32(0), e.CfCurBeamSegs.begin() + b.I32(4)};
  }
  // The x extent of the working list's entries coded "B", in order.
  std::vector<std::pair<float, float>> BeamSpansX() const {
    std::vector<std::pair<float, float>> out;
    for (size_t i = 0; i < e.CfCurBeamIndex.size(); ++i) {
      if (e.CfCurBeamIndex[i].Code() != "B") continue;
      float lo = 1e9f, hi = -1e9f;
      for (const CfSegRec& s : SegsOf(i)) lo = std::min({lo, s.X1(), s.X2()}), hi = std::max({hi, s.X1(), s.X2()});
      out.push_back({lo, hi});
    }
    return out;
  }
  std::pair<float, float> ExtentY(size_t entry) const {
    float lo = 1e9f, hi = -1e9f;
    for (const CfSegRec& s : SegsOf(entry)) lo = std::min({lo, s.Y1(), s.Y2()}), hi = std::max({hi, s.Y1(), s.Y2()});
    return {lo, hi};
  }
  // Guide on the wall at (gx, gy), then the preview to (x, y) and a click.
  int PlaceAlong(GeoPoint guide, GeoPoint at, int32_t b = 300, bool snap = false) {
    e.BeamPreview.clear();
    HighlightWallUnderPointer(e, guide, 0.05);
    ChooseBeamGuideOrPlace(e, w, guide, b, "G1[300*600]");
    HighlightWallUnderPointer(e, at, 0.05);
    PreviewBeamAtPointer(e, w, at, b);
    if (snap) SnapBeamPreview(e, w, at, "G1[300*600]");
    return ChooseBeamGuideOrPlace(e, w, at, b, "G1[300*600]");
  }
};

TEST_F(Beams, TheWorkingLinesComeFromGridLinesColumnsWallsAndPlacedBeams) {
  e.CfCurGridLines.push_back(Line(0, -5, 0, 5, "X1"));
  Add(0, 0, 4, 0, "RC壁/200/");
  AddColumn(10005, 2, 1.5f);
  Add(4, 0, 4, 3, "RC壁Dmy/200/");
  Add(4, 3, 0, 3, "RC壁");
  Add(9, 9, 9.5f, 9, "*RC柱=C1[600*600]", 10005);  // the same number further down
  AddPlaced(Box(1, 1, 3, 1.3f));
  BuildBeamBaseLines(e, w);
  EXPECT_EQ(Codes(), (Strings{"S", "C", "C", "W", "W*", "W", "W", "W", "B"}));
  // The column's four lines give its outline of four edges.
  EXPECT_EQ(SegsOf(1).size(), 4u);
  for (const CfSegRec& s : SegsOf(1)) {
    EXPECT_EQ(s.Kind(), 1);
    EXPECT_EQ(s.Index(), 10005);
  }
  // "/200/" gives a body 0.2 m wide: faces 0.1 m either side, caps 9999.
  const auto body = SegsOf(6);
  ASSERT_EQ(body.size(), 4u);
  EXPECT_FLOAT_EQ(e.CfCurBeamIndex[6].F32(8), 0.2f);
  EXPECT_EQ(body[0].Kind(), 9999);
  EXPECT_EQ(body[1].Kind(), 0);
  EXPECT_NEAR(ExtentY(6).first, -0.1f, 0.002f);
  EXPECT_NEAR(ExtentY(6).second, 0.1f, 0.002f);
  // A name without two "/" is a body of the line itself; "Dmy" gives none.
  const auto thin = SegsOf(7);
  ASSERT_EQ(thin.size(), 1u);
  EXPECT_FLOAT_EQ(thin[0].X1(), 4);
  EXPECT_FLOAT_EQ(thin[0].Y1(), 3);
  EXPECT_FLOAT_EQ(e.CfCurBeamIndex[7].F32(8), 0);
  // The placed beam comes with its flags cleared.
  for (const CfSegRec& s : SegsOf(8)) EXPECT_EQ(s.Flag(), 0);
  for (const CfCoreLineRec& l : e.CfCurCoreLines) EXPECT_EQ(l.Trace(), 0);
}

TEST_F(Beams, ThePointerAndTheFrameMarkBeamsThatAClickDeletes) {
  AddPlaced(Box(1, 1, 3, 1.3f));
  AddPlaced(Box(1, 4, 3, 4.3f));
  BuildBeamBaseLines(e, w);
  struct Step {
    GeoPoint at;
    Strings codes;
  };
  const Step steps[] = {
      {{2, 1.1f}, {"B*", "B"}},
      {{2, 4.2f}, {"B", "B*"}},
      {{2, 2.5f}, {"B", "B"}},
  };
  for (const Step& s : steps) {
    HoverPlacedBeam(e, w, s.at);
    EXPECT_EQ(Codes(), s.codes) << s.at.y;
  }
  // The frame marks the beam wholly inside it and unmarks a marked one.
  ToggleBeamsInFrame(e, w, RectFrame({0, 0}, {4, 2}));
  EXPECT_EQ(Codes(), (Strings{"B*", "B"}));
  ToggleBeamsInFrame(e, w, RectFrame({0, 0}, {4, 5}));
  EXPECT_EQ(Codes(), (Strings{"B", "B*"}));
  ToggleBeamsInFrame(e, w, RectFrame({0, 0}, {2, 5}));  // none wholly inside
  EXPECT_EQ(Codes(), (Strings{"B", "B*"}));
  DeleteSelectedBeams(e);
  ASSERT_EQ(Codes(), Strings{"B"});
  EXPECT_NEAR(ExtentY(0).first, 1, 1e-6);
  DeleteSelectedBeams(e);
  EXPECT_EQ(Codes(), Strings{"B"});
}

TEST_F(Beams, DeletingAllBeamsTakesTheOneUnderThePointerToo) {
  Add(0, 0, 4, 0);
  AddPlaced(Box(1, 1, 3, 1.3f));
  AddPlaced(Box(1, 4, 3, 4.3f));
  BuildBeamBaseLines(e, w);
  ASSERT_TRUE(HoverPlacedBeam(e, w, {2, 1.1f}));
  EXPECT_EQ(RemovePlacedBeams(e, ""), 2u);
  EXPECT_EQ(Codes(), (Strings{"W", "W"}));
}

TEST_F(Beams, TheCommitKeepsSoundBeamsAndEmptiesTheWorkingLines) {
  Add(0, 0, 4, 0);
  AddPlaced(Box(1, 1, 3, 1.3f));
  AddPlaced({{1, 2}, {3, 2.3f}, {3, 2}, {1, 2.3f}});  // twisted: the first edge crosses the third
  AddPlaced(Box(1, 3, 3, 3.3f), "B*");                // still under the pointer
  AddPlaced({{1, 5}, {3, 5}, {3, 5.3f}});             // three edges
  BuildBeamBaseLines(e, w);
  CommitPlacedBeams(e);
  EXPECT_TRUE(e.CfCurBeamIndex.empty());
  EXPECT_TRUE(e.CfCurBeamSegs.empty());
  ASSERT_EQ(e.CfCalcBeamIndex.size(), 2u);
  for (const CfBeamIndexRec& b : e.CfCalcBeamIndex) {
    EXPECT_EQ(b.Code(), "B");
    EXPECT_EQ(b.F32(8), 0);
  }
  EXPECT_EQ(e.CfCalcBeamIndex[1].I32(0), 4);
  EXPECT_FLOAT_EQ(e.CfCalcBeamSegs[4].Y1(), 3);
}

// Walls across the beam's way at x = 1, 5 and 11 (0.2 m thick), a column
// 0.6 m square at (8, 3), the guide wall along y = 0 from 0 to 12.
struct BeamSpans : Beams {
  void SetUp() override {
    Add(0, 0, 12, 0, "RC壁/200/", 1);
    int32_t group = 2;
    for (float x : {1.0f, 5.0f, 11.0f}) Add(x, -1, x, 6, "RC壁/200/", group++);
    AddColumn(10000, 8, 3);
    BuildBeamBaseLines(e, w);
  }
};

TEST_F(BeamSpans, ABeamAcrossThreeWallsAndAColumnIsCutAtTheColumnFacesOnly) {
  EXPECT_EQ(PlaceAlong({6, 0}, {6, 3}), 2);
  const auto spans = BeamSpansX();
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_NEAR(spans[0].first, 0.9f, 0.002f);
  EXPECT_NEAR(spans[0].second, 7.7f, 0.002f);
  EXPECT_NEAR(spans[1].first, 8.3f, 0.002f);
  EXPECT_NEAR(spans[1].second, 11.1f, 0.002f);
  const CfBeamIndexRec& b = e.CfCurBeamIndex[e.CfCurBeamIndex.size() - 2];
  EXPECT_EQ(b.Member(), "G1[300*600]");
  const auto segs = SegsOf(e.CfCurBeamIndex.size() - 2);
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_EQ(segs[0].Index(), 9999);
  EXPECT_EQ(segs[1].Index(), 0);
  EXPECT_NEAR(ExtentY(e.CfCurBeamIndex.size() - 2).first, 2.85f, 0.002f);
  EXPECT_NEAR(ExtentY(e.CfCurBeamIndex.size() - 2).second, 3.15f, 0.002f);
  // The preview stays for the next beam.
  EXPECT_EQ(e.BeamPreview.size(), 3u);
}

TEST_F(BeamSpans, AMarkedBeamIsNoSupport) {
  AddPlaced(Box(2.5f, 2.5f, 3.5f, 3.5f), "B*");
  BuildBeamBaseLines(e, w);
  EXPECT_EQ(PlaceAlong({6, 0}, {6, 3}), 2);
  EXPECT_NEAR(BeamSpansX()[0].first, 0.9f, 0.002f);
}

TEST_F(BeamSpans, APreviewSideNearAWallFaceSnapsToItAndTheBeamRunsAlongTheWall) {
  struct Case {
    float pointerY;
    bool snaps;
  };
  // B 300: a side 0.15 m from the pointer; the guide wall's face at 0.1.
  for (const Case c : {Case{0.35f, true}, Case{0.45f, false}}) {
    BuildBeamBaseLines(e, w);
    HighlightWallUnderPointer(e, {6, 0}, 0.05);
    ChooseBeamGuideOrPlace(e, w, {6, 0}, 300, "G1[300*600]");
    PreviewBeamAtPointer(e, w, {6, c.pointerY}, 300);
    SnapBeamPreview(e, w, {6, c.pointerY}, "G1[300*600]");
    int snapping = 0;
    for (const CfSegRec& s : e.BeamPreview) snapping += s.Link() == 2;
    EXPECT_EQ(snapping, c.snaps ? 1 : 0) << c.pointerY;
  }
  // The snapped beam lies on the face and runs the wall's length.
  EXPECT_EQ(PlaceAlong({6, 0}, {6, 0.35f}, 300, true), 1);
  const size_t last = e.CfCurBeamIndex.size() - 1;
  EXPECT_NEAR(ExtentY(last).first, 0.1f, 0.002f);
  EXPECT_NEAR(ExtentY(last).second, 0.4f, 0.002f);
  EXPECT_NEAR(BeamSpansX().back().first, 0, 0.002f);
  EXPECT_NEAR(BeamSpansX().back().second, 12, 0.002f);
}

TEST_F(BeamSpans, AClickOnAWallOfAnotherDirectionTakesItAsTheGuide) {
  struct Case {
    float degrees;
    bool places;
  };
  for (const Case c : {Case{89, false}, Case{0.5f, true}}) {
    e = CfEditor{};
    SetUp();
    // A wall through (20, 3) at the angle, away from the others.
    const float r = c.degrees * 3.14159265f / 180;
    Add(20 - 2 * std::cos(r), 3 - 2 * std::sin(r), 20 + 2 * std::cos(r), 3 + 2 * std::sin(r), "RC壁", 5);
    BuildBeamBaseLines(e, w);
    HighlightWallUnderPointer(e, {6, 0}, 0.05);
    ChooseBeamGuideOrPlace(e, w, {6, 0}, 300, "G1[300*600]");
    PreviewBeamAtPointer(e, w, {20, 3}, 300);
    ASSERT_TRUE(HighlightWallUnderPointer(e, {20, 3}, 0.05)) << c.degrees;
    const size_t before = e.CfCurBeamIndex.size();
    EXPECT_EQ(ChooseBeamGuideOrPlace(e, w, {20, 3}, 300, "G1[300*600]") > 0, c.places) << c.degrees;
    EXPECT_EQ(e.CfCurBeamIndex.size() > before, c.places);
    ASSERT_EQ(e.BeamGuide.size(), 1u);
    const bool upright = std::fabs(e.BeamGuide[0].X1() - e.BeamGuide[0].X2()) < 10;
    EXPECT_EQ(upright, !c.places) << c.degrees;
  }
}

TEST_F(Beams, WallBodiesOfTheColumnToolsAreRebuiltNotPiledUp) {
  Add(0, 0, 3, 0, "RC壁/180/");
  Add(3, 0, 6, 0.1f, "RC壁/180/");  // within 3 degrees: one run
  Add(6, 0.1f, 6, 4, "RC壁/180/");  // a corner: a run of its own
  Add(0, 5, 4, 5, "RC壁");          // no thickness: the line itself
  AddPlaced(Box(1, 1, 3, 1.3f));
  BuildBeamBaseLines(e, w);
  CommitPlacedBeams(e);
  for (int round = 0; round < 2; ++round) {
    RebuildWallLineLists(e, w);
    EXPECT_EQ(e.CfBeamLineIndex.size(), 4u);
    EXPECT_EQ(Codes(), (Strings{"W", "W", "W"})) << round;
  }
  EXPECT_FLOAT_EQ(e.CfBeamLineIndex[0].F32(8), 0.18f);
  const auto first = SegsOf(0);
  ASSERT_EQ(first.size(), 4u);
  EXPECT_NEAR(first[0].Y1() + first[0].Y2(), 0, 0.002f);  // the cap centred on the line
  EXPECT_NEAR(std::fabs(first[0].Y1() - first[0].Y2()), 0.18f, 0.002f);
  EXPECT_NEAR(std::max(first[1].X1(), first[1].X2()), 6, 0.01f);
  ASSERT_EQ(SegsOf(2).size(), 1u);
  // The pointer's cross finds a face within 0.1 m along either axis.
  EXPECT_TRUE(TrackBeamOrColumnLine(e, {2, 0.15f}, false));
  EXPECT_FALSE(TrackBeamOrColumnLine(e, {2, 0.25f}, false));
}

TEST_F(Beams, AColumnEdgeIsSetOnThePickedWallFace) {
  struct Case {
    int edge;        // the column line picked: 0 bottom, 1 right
    bool moves;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    e = CfEditor{};
    Add(0, 0, 6, 0, "RC壁/200/");
    // A column whose bottom edge lies 0.12 m above the wall's upper face.
    AddColumn(10000, 3, 0.52f);
    SetAsideColumnLines(e);
    RebuildWallLineLists(e, w);
    ASSERT_TRUE(TrackBeamOrColumnLine(e, {3, 0.1f}, false));
    e.CfColumnLines[static_cast<size_t>(c.edge)].SetTrace(1);
    EXPECT_EQ(OffsetColumnsToWallFace(e, w), c.moves) << c.edge;
    float bottom = 1e9f;
    for (const CfCoreLineRec& l : e.CfCurCoreLines)
      if (l.Group() == 10000) bottom = std::min({bottom, l.Y1(), l.Y2()});
    EXPECT_NEAR(bottom, c.moves ? 0.1f : 0.22f, 0.002f) << c.edge;
  }
}

}  // namespace
}  // namespace vorb::test
