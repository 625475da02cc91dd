// The room's wall lines from a walked frame: straight runs merged from the
// first corner, names and dummies from the core lines, heights of rooms,
// bay windows and parapets, the prefixes and thicknesses of the core-line
// names, and spurs put back into the face outline.
#include "takeoff/location/CfRoomWallLines.h"

#include <algorithm>

#include "LocationFixture.h"
#include "common/Numerics.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb::test {
namespace {

// The lines as the builder leaves them: a room without a name is not
// recalculated, so the areas stay those of the build.
struct WallLines : LocationFixture {
  WallLines() { roomName.clear(); }
  // A frame walked round the points with no wall thickness, so that the
  // faces lie on it; every edge of one core line named name.
  void Frame(const std::vector<GeoPoint>& pts, const std::string& name) {
    w.WorkFrameEdges.clear();
    w.WorkFrameEdgeAttrs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const GeoPoint a = pts[i], b = pts[(i + 1) % pts.size()];
      Core(a.x, a.y, b.x, b.y, name);
      CfSegRec r = SegOf(a.x, a.y, b.x, b.y);
      r.SetKind(-1);
      r.SetIndex(static_cast<int32_t>(i));
      w.WorkFrameEdges.push_back(r);
      CfNamedEntryRec attr;
      attr.SetI32(4, static_cast<int32_t>(i));
      attr.SetText(name);
      w.WorkFrameEdgeAttrs.push_back(attr);
    }
  }
  float H(size_t i) { return Lines()[i].F32(kLineWallHeight); }
};

TEST_F(WallLines, CollinearEdgesOfOneKindMergeIntoOneLine) {
  const struct {
    std::vector<std::string> names;
    std::vector<std::string> lines;
  } cases[] = {
      {{"W/150/"}, {"W/150/", "W/150/", "W/150/", "W/150/"}},
      {{"W/150/", "K/150/", "W/150/", "W/150/", "W/150/", "W/150/", "W/150/", "W/150/"},
       {"W/150/", "K/150/", "W/150/", "W/150/", "W/150/"}},
  };
  for (const auto& c : cases) {
    roomName = "事務室";
    Reset();
    // Every side of the 4 × 3 box drawn as two lines.
    Walls({{0, 0}, {2, 0}, {4, 0}, {4, 1.5f}, {4, 3}, {2, 3}, {0, 3}, {0, 1.5f}}, c.names);
    BuildLocationFromCoreLines(d, e, w, 1, 1);
    EXPECT_EQ(w.WorkFrameEdgesCopy.size(), 8u);
    auto names = LineNames();
    std::sort(names.begin(), names.end());
    auto want = c.lines;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names, want);
    EXPECT_EQ(e.RoomEditState, 2);
    EXPECT_EQ(e.Room.room.I32(4), 1);
  }
  // The faces of 150 walls round 4 × 3, recalculated.
  EXPECT_NEAR(e.Room.room.F32(176), 3.85f * 2.85f, 1e-3);
}

TEST_F(WallLines, TheFrameStartsAtItsFirstCornerAndRunsMergeAcrossNorth) {
  // Two edges of 10 m bearing 359.5 and 0.2: one direction for the merge,
  // but a turn above 10 degrees for the start.
  const float y1 = -0.0872687f, y2 = y1 + 0.0349066f;
  // Forty edges turning by 9 degrees: no turn above 10 degrees anywhere.
  std::vector<GeoPoint> round;
  for (int k = 0; k < 40; ++k) {
    const double a = (-90.0 + 9.0 * k) * 3.14159265358979 / 180.0;
    round.push_back({static_cast<float>(5 * std::cos(a)), static_cast<float>(5 * std::sin(a))});
  }
  const struct {
    const char* what;
    std::vector<GeoPoint> pts;
    size_t lines;
    GeoPoint first;
  } cases[] = {
      {"within", {{0, 3}, {0, 0}, {10, y1}, {20, y2}, {20, 3}}, 4, {0, 0}},
      {"at the start", {{0, 0}, {10, y1}, {20, y2}, {20, 3}, {0, 3}}, 5, {10, y1}},
      {"no corner", round, 40, round[0]},
  };
  for (const auto& c : cases) {
    Reset();
    Frame(c.pts, "W1");
    ASSERT_TRUE(BuildRoomWallLinesFromFrame(d, e, w)) << c.what;
    ASSERT_EQ(Lines().size(), c.lines) << c.what;
    // Which corner comes first (the faces of a shallow corner meet only
    // within a few centimetres).
    EXPECT_NEAR(Lines()[0].X1(), c.first.x, 0.2) << c.what;
    EXPECT_NEAR(Lines()[0].Y1(), c.first.y, 0.2) << c.what;
  }
}

TEST_F(WallLines, NamesComeFromTheCoreLines) {
  CoreBox(4, 3, {"*RC柱=C1", "A\\W1", "ExclW1", "AExclB"});
  BuildLocationFromCoreLines(d, e, w, 1, 1);
  auto names = LineNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"*RC柱", "AExclB", "ExclW1", "W1"}));
  // The text up to a "\" and the "Excl" prefix leave the core lines too.
  EXPECT_EQ(CoreNames(), (std::vector<std::string>{"*RC柱=C1", "W1", "W1", "AExclB"}));
}

TEST_F(WallLines, ABayWindowKeepsOnlyItsOwnLinesAsWalls) {
  Link("出窓1", 1, "a:0.5b:1.2c:0.2d:0.1e:0.1");
  CoreBox(4, 1, {"出窓/100/", "出窓ｻｲﾄﾞ/100/", "W/150/", "W/150/"});
  BuildLocationFromCoreLines(d, e, w, 2, 0.5f);
  const struct {
    const char* name;
    float height;
    uint8_t wall;
  } want[] = {{"出窓/100/", 1.0f, 1}, {"出窓ｻｲﾄﾞ/100/", 1.1f, 1}, {"LT0=Dmy", 1.0f, 0}, {"LT0=Dmy", 1.0f, 0}};
  ASSERT_EQ(Lines().size(), 4u);
  for (const auto& c : want) {
    const auto it = std::find_if(Lines().begin(), Lines().end(), [&](const CfLineRec& l) {
      return l.KindName() == c.name && std::fabs(l.F32(kLineWallHeight) - c.height) < 1e-4f;
    });
    ASSERT_NE(it, Lines().end()) << c.name;
    EXPECT_EQ(it->b[24], c.wall) << c.name;
  }
}

TEST_F(WallLines, RoomHeightsFollowTheTab) {
  const struct {
    int tab;
    float top;       // core-line top (m)
    int32_t wallMm;  // core-line wall height
    float height;
  } cases[] = {
      {0, 3.0f, 0, 2.4f},     // 内部: the ceiling, the top being higher
      {0, 2.2f, 0, 2.2f},     // 内部: the top, lower than the ceiling
      {5, 3.0f, 0, 2.85f},    // 断熱他: storey 3.0 less the slab 0.15
      {5, 3.0f, 2600, 2.6f},  // 断熱他: the core line's wall height
  };
  for (const auto& c : cases) {
    Reset();
    e.Page1 = c.tab;
    CoreBox(4, 3, {"W/150/"}, c.top);
    for (auto& l : e.CfCurCoreLines) l.SetHeightMm(c.wallMm);
    BuildLocationFromCoreLines(d, e, w, 1, 1);
    ASSERT_EQ(Lines().size(), 4u) << c.tab << " " << c.top;
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(H(i), c.height, 1e-4) << c.tab << " " << c.top;
  }
}

TEST_F(WallLines, AParapetsOuterLinesRiseOverTheSetback) {
  const struct {
    float g;
    bool widened;
  } cases[] = {{0.2f, true}, {0.005f, false}};
  for (const auto& c : cases) {
    Reset();
    e.Page1 = 1;
    e.ExteriorPlace = 2;
    Link("屋上", 2, "a:0.1b:1.0c:0d:0e:0.2f:0g:" + FormatFix3(c.g));
    CoreBox(4, 3, {"P/150/"}, 3.0f, 2);
    BuildLocationFromCoreLines(d, e, w, 2, 1);
    const auto& outs = Lines(CfRoomRecords::kOutLines);
    ASSERT_EQ(outs.size(), 4u) << c.g;
    ASSERT_EQ(Lines().size(), 4u) << c.g;
    const float h = std::sqrt(1.0f + c.g * c.g);
    for (size_t i = 0; i < 4; ++i) {
      const float out = outs[i].F32(kLineWallLength), in = RoomEdgeLength(Lines()[i]);
      EXPECT_NEAR(outs[i].F32(kLineWallHeight), h, 1e-5) << c.g;
      EXPECT_NEAR(outs[i].F32(kLineWallArea), c.widened ? in * h + 2 * h * (out - in) : out * h, 1e-3) << c.g;
      EXPECT_NEAR(H(i), 0.7f, 1e-5) << c.g;
      // The outer face lies the thickness and the setback outside.
      EXPECT_NEAR(out - in, 2 * (0.15f + c.g), 1e-3) << c.g;
    }
  }
}

TEST_F(WallLines, ABalconyAlongTheOuterWallHasDummyLinesThere) {
  e.Page1 = 1;
  e.ExteriorPlace = 1;
  Link("ﾊﾞﾙｺﾆｰ", 1, "a:0.2b:1.1c:0d:0.15e:0f:0g:0");
  // The outer wall of the building below, the balcony's own walls round.
  Core(0, 0, 4, 0, "W/150/", 3.0f, 0);
  Walls({{4, 0}, {4, 1.5f}, {0, 1.5f}, {0, 0}}, {"H/150/"}, 3.0f, 1);
  e.CfCurCoreLines.pop_back();
  BuildLocationFromCoreLines(d, e, w, 2, 0.5f);
  const auto& outs = Lines(CfRoomRecords::kOutLines);
  ASSERT_EQ(outs.size(), 4u);
  ASSERT_EQ(Lines().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const bool wall = outs[i].KindName() != "Dmy_f";
    EXPECT_EQ(Lines()[i].KindName(), outs[i].KindName()) << i;
    EXPECT_EQ(outs[i].b[24], wall ? 1 : 0) << i;
    EXPECT_NEAR(outs[i].F32(kLineWallHeight), 1.1f, 1e-5) << i;
    EXPECT_NEAR(H(i), 0.9f, 1e-5) << i;
  }
  auto names = LineNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Dmy_f", "H/150/", "H/150/", "H/150/"}));
}

TEST_F(WallLines, AThicknessThatIsNoWholeNumberChangesNothing) {
  CoreBox(4, 3, {"W/150/", "W/15a/", "W/150/", "W/150/"});
  Lines() = {MeasureFixture::Line(0, 0, 1, 0, "old")};
  BuildLocationFromCoreLines(d, e, w, 1, 1);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"'15a' は有効な整数値ではありません。"});
  EXPECT_EQ(LineNames(), std::vector<std::string>{"old"});
  EXPECT_EQ(e.Room.room.I32(4), 0);
}

TEST_F(WallLines, ASpurIsSplicedIntoTheFaceItMeets) {
  const struct {
    const char* spur;
    size_t lines;
  } cases[] = {{"W/120/", 8}, {"W1", 4}};  // no thickness: not spliced
  for (const auto& c : cases) {
    Reset();
    Walls({{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}}, {"W/150/"});
    Core(2, 0, 2, 1.5f, c.spur);
    BuildLocationFromCoreLines(d, e, w, 1, 2);
    EXPECT_TRUE(e.FrameHasRepeats) << c.spur;
    ASSERT_EQ(Lines().size(), c.lines) << c.spur;
    if (c.lines != 8) continue;
    // The face along the bottom: to the spur, its side, end and side, on.
    const auto& f = w.WorkFaceEdges;
    size_t k = 0;
    while (k < f.size() && !(std::fabs(f[k].Y1() - 0.075f) < 1e-4f && std::fabs(f[k].X2() - 1.94f) < 1e-4f)) ++k;
    ASSERT_LT(k + 4, f.size() + 1) << c.spur;
    const float ends[][4] = {{0, 0, 0, 0}, {1.94f, 0.075f, 1.94f, 1.5f}, {1.94f, 1.5f, 2.06f, 1.5f}, {2.06f, 1.5f, 2.06f, 0.075f}};
    for (int j = 1; j < 4; ++j) {
      const CfSegRec& s = f[k + static_cast<size_t>(j)];
      EXPECT_NEAR(s.X1(), ends[j][0], 1e-3) << j;
      EXPECT_NEAR(s.Y1(), ends[j][1], 1e-3) << j;
      EXPECT_NEAR(s.X2(), ends[j][2], 1e-3) << j;
      EXPECT_NEAR(s.Y2(), ends[j][3], 1e-3) << j;
      EXPECT_EQ(s.Flag(), j == 2 ? 0 : 1) << j;
    }
    EXPECT_EQ(Lines()[k + 1].KindName(), "W/120/");
  }
}

}  // namespace
}  // namespace vorb::test
