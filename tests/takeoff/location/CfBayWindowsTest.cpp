// Bay windows: their sizes from the room's front and sides and the
// schedule's dimensions, the opening type made once per size, the opening
// placed in the main wall, the refusal where one is placed already, and
// the labels that show the inner or the outer size.
#include "takeoff/location/CfBayWindows.h"

#include "LocationFixture.h"
#include "takeoff/items/CfBayWindowLabels.h"
#include "takeoff/items/CfOpeningNames.h"
#include "takeoff/quantities/CfRecalc.h"

namespace vorb::test {
namespace {

constexpr const char* kDims = "a:0.9b:1.2c:0.3d:0.04e:0.06";

struct BayWindows : LocationFixture {
  BayWindows() { roomName.clear(); }
  // The bay window's room in front of the main wall y = 0: the front (a
  // dummy) from x0 to x0 + 1.8 on the wall, sides of 120 and its front
  // 0.6 m out.
  void BayRoom(float x0) {
    Lines().clear();
    Lines().push_back(Line(x0, 0, x0 + 1.8f, 0, "LT0=Dmy"));
    Lines().push_back(Line(x0 + 1.8f, 0, x0 + 1.8f, -0.6f, "出窓ｻｲﾄﾞ/120/"));
    Lines().push_back(Line(x0 + 1.8f, -0.6f, x0, -0.6f, "出窓ﾌﾛﾝﾄ/120/"));
    Lines().push_back(Line(x0, -0.6f, x0, 0, "出窓ｻｲﾄﾞ/120/"));
  }
  void Setup(const std::string& dims = kDims) {
    Link("出窓A", 1, dims);
    e.UnderlayName = "1F平面";
    Core(-1, 0, 9, 0, "RC壁/150/");
    Core(-1, -0.6f, 9, -0.6f, "出窓ﾌﾛﾝﾄ/120/");
  }
  bool Build() { return BuildBayWindowRoom(d, e, w); }
};

TEST_F(BayWindows, SizesComeFromTheFrontTheSidesAndTheDimensions) {
  const struct {
    const char* dims;
    std::vector<const char*> sides;
    const char* entry;
  } cases[] = {
      {kDims, {"出窓ｻｲﾄﾞ/120/", "出窓ｻｲﾄﾞ/120/"}, "U/N:C[1.920*1.450]I[1.800*1.400]O[2.040*1.500]"},
      // A side without a thickness adds nothing but counts; missing values count 0.
      {"b:1.2c:0.3", {"出窓ｻｲﾄﾞ/120/", "出窓ｻｲﾄﾞ"}, "U/N:C[1.860*1.500]I[1.800*1.500]O[1.920*1.500]"},
      {"b:1.2", {}, "U/N:C[1.800*1.200]I[1.800*1.200]O[1.800*1.200]"},
  };
  for (const auto& c : cases) {
    Lines().clear();
    Lines().push_back(Line(0, 0, 1.8f, 0, "LT0=Dmy"));
    for (const char* s : c.sides) Lines().push_back(Line(0, 0, 0, 1, s));
    const auto s = BayWindowSizesOf(Lines(), c.dims);
    ASSERT_TRUE(s) << c.dims;
    EXPECT_EQ(BayWindowEntryText("U", "N", *s), c.entry) << c.dims;
  }
  EXPECT_EQ(BayWindowDimText(kDims, 'd'), "0.04");
  EXPECT_EQ(BayWindowDimText(kDims, 'f'), "");
}

TEST_F(BayWindows, TheFirstOfASizeMakesItsTypeAndIsPlacedInTheMainWall) {
  Setup();
  BayRoom(1);
  const size_t types = d.CfOpeningTypes.size(), fittings = d.CfTateguList.size();
  EXPECT_TRUE(Build());
  ASSERT_EQ(d.CfOpeningTypes.size(), types + 1);
  EXPECT_EQ(d.CfTateguList.size(), fittings + 1);
  const CfOpeningTypeRec& t = d.CfOpeningTypes.back();
  EXPECT_EQ(t.Name(), "出窓A1");
  EXPECT_EQ(t.Str(8, 15), "出窓A1");
  EXPECT_EQ(t.Str(174, 4), "出窓");
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(t.SizeText(k), (std::vector<std::string>{"1.920", "1.450", "0.120", "0.04", "0.06"}[k]));
  EXPECT_FLOAT_EQ(t.HalfA(), 0.96f);
  EXPECT_EQ(d.CfTateguList.back().Name, "出窓A1");
  ASSERT_EQ(d.CfBayWindows.size(), 1u);
  EXPECT_EQ(d.CfBayWindows[0].Text(), "1F平面/出窓A1:C[1.920*1.450]I[1.800*1.400]O[2.040*1.500]");
  EXPECT_EQ(e.BayWindowNextName, "出窓A2");

  // The opening lies in the main wall, centred under the front, on a sill of a.
  ASSERT_EQ(e.CfCurOpeningIndex.size(), 1u);
  const CfOpeningIndexRec& o = e.CfCurOpeningIndex[0];
  EXPECT_EQ(o.TypeName(), "出窓A1[1.920x1.450]");
  EXPECT_EQ(o.Owner(), "1F平面");
  EXPECT_EQ(o.I32(268), 1);
  EXPECT_NEAR(o.F32(276), 900.0f, 0.01f);
  const CfSegRec& s = e.CfCurOpeningSegs[0];
  EXPECT_NEAR(std::min(s.X1(), s.X2()), 0.94f, 0.005f);
  EXPECT_NEAR(std::max(s.X1(), s.X2()), 2.86f, 0.005f);
  EXPECT_NEAR(s.Y1(), 0, 1e-4f);
  EXPECT_NEAR(s.Y2(), 0, 1e-4f);
  for (const auto& c : e.CfCurCoreLines) EXPECT_EQ(c.I32(4), 0);

  // A second bay window of that size along the wall reuses the type.
  BayRoom(5);
  EXPECT_TRUE(Build());
  EXPECT_EQ(d.CfOpeningTypes.size(), types + 1);
  EXPECT_EQ(d.CfTateguList.size(), fittings + 1);
  EXPECT_EQ(d.CfBayWindows.size(), 1u);
  EXPECT_EQ(e.BayWindowNextName, "");
  EXPECT_EQ(e.CfCurOpeningIndex.size(), 2u);
}

TEST_F(BayWindows, APlacedBayWindowOrABadDimensionStopsTheBuild) {
  Setup();
  BayRoom(1);
  ASSERT_TRUE(Build());
  io.shown.clear();
  // Again on the same front: refused, nothing made or placed.
  EXPECT_FALSE(Build());
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(io.LastText(), kBayWindowTakenMessage);
  EXPECT_EQ(d.CfBayWindows.size(), 1u);
  EXPECT_EQ(e.CfCurOpeningIndex.size(), 1u);

  Reset();
  Setup("b:1.2c:x");
  BayRoom(1);
  EXPECT_FALSE(Build());
  EXPECT_EQ(io.shown.size(), 1u);
  EXPECT_TRUE(d.CfBayWindows.empty());
  EXPECT_TRUE(e.CfCurOpeningIndex.empty());
}

TEST_F(BayWindows, ARoomWithoutItsFrontMakesNothing) {
  Setup();
  BayRoom(1);
  Lines().erase(Lines().begin());
  const size_t types = d.CfOpeningTypes.size();
  EXPECT_FALSE(Build());
  EXPECT_EQ(d.CfOpeningTypes.size(), types);
  EXPECT_TRUE(d.CfBayWindows.empty());
  EXPECT_TRUE(e.CfCurOpeningIndex.empty());
}

TEST_F(BayWindows, NoCoreLineUnderTheFrontMakesTheTypeButPlacesNothing) {
  Link("出窓A", 1, kDims);
  e.UnderlayName = "1F平面";
  Core(20, 5, 30, 5, "RC壁/150/");
  BayRoom(1);
  EXPECT_FALSE(Build());
  EXPECT_EQ(d.CfBayWindows.size(), 1u);
  EXPECT_TRUE(e.CfCurOpeningIndex.empty());
}

TEST_F(BayWindows, LabelsShowTheOuterSizeOnTheExteriorTabAndTheInnerOtherwise) {
  d.CfBayWindows.push_back(NamedEntry(0, "1F平面/出窓A1:C[1.920*1.450]I[1.800*1.400]O[2.040*1.500]"));
  d.CfBayWindows.push_back(NamedEntry(0, "2F平面/出窓B1:C[1*1]I[2*2]O[3*3]"));
  e.UnderlayName = "1F平面";
  const char* labels[] = {"0\\0_1920\\0:出窓A1[1.920*1.450", "0\\0_1000\\0:AW-1[1.000*2.000", "x:出窓B1[1*1"};
  const struct {
    int tab;
    std::vector<std::string> want;
  } cases[] = {
      {1, {"0\\0_1920\\0:出窓A1[2.040*1.500", "0\\0_1000\\0:AW-1[1.000*2.000", "x:出窓B1[1*1"}},
      {0, {"0\\0_1920\\0:出窓A1[1.800*1.400", "0\\0_1000\\0:AW-1[1.000*2.000", "x:出窓B1[1*1"}},
      {5, {"0\\0_1920\\0:出窓A1[1.800*1.400", "0\\0_1000\\0:AW-1[1.000*2.000", "x:出窓B1[1*1"}},
  };
  for (const auto& c : cases) {
    e.Room.openings.clear();
    for (const char* l : labels) {
      CfOpeningIndexRec o;
      o.SetStr(12, 255, l);
      e.Room.openings.push_back(o);
    }
    UpdateBayWindowLabels(d, e, c.tab);
    std::vector<std::string> got;
    for (const auto& o : e.Room.openings) got.push_back(o.Owner());
    EXPECT_EQ(got, c.want) << c.tab;
  }
}

TEST_F(BayWindows, TheRecalculationOfAnOpenRoomShowsTheSizeOfItsTab) {
  roomName = "居間";
  Reset();
  d.CfBayWindows.push_back(NamedEntry(0, "1F平面/出窓A1:C[1.920*1.450]I[1.800*1.400]O[2.040*1.500]"));
  e.UnderlayName = "1F平面";
  BayRoom(1);
  CfOpeningIndexRec o;
  o.SetStr(12, 255, "0\\0_1920\\0:出窓A1[1.920*1.450");
  e.Room.openings.push_back(o);
  e.Page1 = 1;
  RecalcCurrentRoom(d, e, w);
  EXPECT_EQ(e.Room.openings[0].Owner(), "0\\0_1920\\0:出窓A1[2.040*1.500");
  // The room's wall runs are made for the recalculation too.
  EXPECT_EQ(e.RoomWallRuns.size(), 4u);
}

}  // namespace
}  // namespace vorb::test
