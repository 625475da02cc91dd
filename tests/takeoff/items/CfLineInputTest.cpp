// Grid lines and core lines drawn on an underlay: the rounding of drawn
// lengths, grid numbering, spacing, crossings, snapping and conversion, and
// the core-line polyline with its adhesion, picks and measured starts.
#include "takeoff/items/CfLineInput.h"

#include "../TakeoffFixture.h"
#include "shell/Global.h"

namespace vorb::test {
namespace {

// Byte offset of the flag that the tests expect to be 1 on a finished line and 0 on a line still
// being drawn.
constexpr size_t kFlag = 12;

// SetUp puts storey 2 at 3.5 with a 0.15 slab, which is why finished core lines here carry 3350 mm
// (3.5 minus 0.15).
struct LineInput : TakeoffFixture {
  CfEditor e;
  CfGeoWork w;
  // Copies of the global storey heights and current floor, so TearDown can restore them and these
  // changes don't leak into other tests.
  std::array<float, 301> savedStoreys{};
  int32_t savedFloor = 0;

  void SetUp() override {
    TakeoffFixture::SetUp();
    savedStoreys = G().BukkenHeader.StoreyHeight;
    savedFloor = G().CurFloor;
    G().BukkenHeader.StoreyHeight[2] = 3.5f;
    G().CurFloor = 2;
    e.SlabText = "0.15";
    e.UnderlayScale = 0.05f;
  }
  void TearDown() override {
    G().BukkenHeader.StoreyHeight = savedStoreys;
    G().CurFloor = savedFloor;
  }

  // A grid line placed by a click in the mode at the anchor.
  CfGridClick Grid(int mode, GeoPoint at, const std::string& number, float spacing = 0) {
    // Anchor and rubber end are the same point. The 40 by 30 image bounds how far X and Y lines
    // span.
    e.LineAngle = mode;
    CfGridClickIn in;
    in.Anchor = at;
    in.RubberEnd = at;
    in.Spacing = spacing;
    in.ImageW = 40;
    in.ImageH = 30;
    in.ImageName = "plan.jpg";
    in.Number = number;
    return ClickGridLine(w, e, in);
  }
  // A complete core line of a group.
  CfCoreLineRec& Core(float x1, float y1, float x2, float y2, const std::string& name = "", int32_t group = -1) {
    // Without an explicit group each line gets its own, equal to its index in the list.
    CfCoreLineRec l;
    l.b[kFlag] = 1;
    l.Set(x1, y1, x2, y2);
    l.SetName(name);
    l.SetGroup(group < 0 ? static_cast<int32_t>(e.CfCurCoreLines.size()) : group);
    e.CfCurCoreLines.push_back(l);
    return e.CfCurCoreLines.back();
  }
  // A click, a move to p and a click in the mode: one segment from s.
  CfCoreClick Segment(int mode, GeoPoint s, GeoPoint p) {
    e.LineAngle = mode;
    ClickCoreLine(w, e, s);
    TrackCoreLineEnd(w, e, p);
    return ClickCoreLine(w, e, p);
  }
  const CfCoreLineRec& Line(size_t i) const { return e.CfCurCoreLines.at(i); }
};

// With unit "100", 1.224 gives 1.2 and 1.226 gives 1.25. The pointer variant matches the core
// result in every case here except unit "1", where it returns the drawn value (1.238 rather than
// 1.24). Negative lengths keep their sign.
TEST(LineRounding, LengthsRoundToTheMeasuringUnit) {
  const struct {
    const char* unit;
    float v;
    float core, pointer;
  } cases[] = {
      {"100", 1.226f, 1.25f, 1.25f}, {"100", 1.251f, 1.3f, 1.3f}, {"100", 1.224f, 1.2f, 1.2f},
      {"100", 1.23f, 1.25f, 1.25f},  {"100", 1.27f, 1.3f, 1.3f},  {"10", 1.234f, 1.23f, 1.23f},
      {"10", 1.237f, 1.24f, 1.24f},  {"5", 1.234f, 1.235f, 1.235f}, {"5", 1.238f, 1.24f, 1.24f},
      {"5", 1.236f, 1.245f, 1.245f}, {"5", 1.237f, 1.245f, 1.245f}, {"1", 1.238f, 1.24f, 1.238f},
      {"1", 1.236f, 1.245f, 1.236f},
      // Ties of the first rounding go to even.
      {"10", 1.125f, 1.12f, 1.12f},
      // No unit chosen: as drawn.
      {"", 1.2345f, 1.2345f, 1.2345f},
      // Drawn the other way: the same length, negative.
      {"100", -1.226f, -1.25f, -1.25f}, {"5", -1.236f, -1.245f, -1.245f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(RoundToMeasureUnit(c.v, c.unit), c.core, 1e-6) << c.unit << " " << c.v;
    EXPECT_NEAR(RoundToMeasureUnit(c.v, c.unit, true), c.pointer, 1e-6) << c.unit << " " << c.v;
  }
}

// The X box shows the second argument rounded and the Y box the first. In X and Y modes the Y box
// stays empty and the input holds the X text alone, while free and R modes join both with "*".
// Unit "1" shows 1.245 for 1.236: the core rounding, not the pointer one.
TEST(LineRounding, TheBoxesShowTheRoundedLengthsByAngleMode) {
  const struct {
    int mode;
    const char* unit;
    float a, b;
    const char *x, *y, *input;
  } cases[] = {
      {kLineAngleX, "100", 0, 1.226f, "1.250", "", "1.250"},
      {kLineAngleY, "100", 0, 1.224f, "1.200", "", "1.200"},
      {kLineAngleX, "5", 0, 1.238f, "1.240", "", "1.240"},
      {kLineAngleY, "1", 0, 1.236f, "1.245", "", "1.245"},
      {kLineAngleFree, "100", -0.52f, 1.226f, "1.250", "-0.500", "1.250*-0.500"},
      {kLineAngleRight, "10", 1.5f, 0, "0.000", "1.500", "0.000*1.500"},
      // No second length: the line input takes the first alone.
      {kLineAngleFree, "100", 9999, 3.81f, "3.800", "", "3.800"},
  };
  for (const auto& c : cases) {
    CfEditor e;
    e.LineAngle = c.mode;
    e.MeasureUnit = c.unit;
    ShowRoundedLength(e, c.a, c.b);
    EXPECT_EQ(e.LengthXText, c.x) << c.input;
    EXPECT_EQ(e.LengthYText, c.y) << c.input;
    EXPECT_EQ(e.LineInput, c.input);
  }
}

// The next number is one past the greatest whole number used in that direction. X has 1, 2, 5, so
// 6. Y has 7 with "7a" skipped, so 8. The free direction has none, so 1.
TEST_F(LineInput, GridNumbersFollowTheGreatestOfTheirDirection) {
  for (const char* n : {"1", "2", "5"}) Grid(kLineAngleX, {1, 1}, n);
  Grid(kLineAngleY, {1, 1}, "7");
  // A number part that is no whole number is passed over.
  Grid(kLineAngleY, {1, 2}, "7a");
  EXPECT_EQ(NextGridNumber(e, kLineAngleX), 6);
  EXPECT_EQ(NextGridNumber(e, kLineAngleY), 8);
  EXPECT_EQ(NextGridNumber(e, kLineAngleFree), 1);
  EXPECT_EQ(e.CfCurGridLines[0].Name(), "plan.jpg\\1");
}

// An X line at x 10 runs from the image height 30 down to 0, and a Y line spans x 0 to 40. A typed
// spacing counts from the last line placed toward the pointer: 10 plus 6.3 is 16.3 with the
// pointer at 14.2, then 16.3 minus 6.3 is 10.0 with the pointer at 3.
TEST_F(LineInput, GridLinesSpanTheImageAndATypedSpacingPlacesThemOnThePointersSide) {
  ASSERT_EQ(Grid(kLineAngleX, {10, 5}, "1"), CfGridClick::Completed);
  const CfCoreLineRec& x = e.CfCurGridLines[0];
  EXPECT_EQ(x.b[kFlag], 1);
  EXPECT_EQ(x.Group(), kLineAngleX);
  EXPECT_FLOAT_EQ(x.X1(), 10);
  EXPECT_FLOAT_EQ(x.Y1(), 30);
  EXPECT_FLOAT_EQ(x.X2(), 10);
  EXPECT_FLOAT_EQ(x.Y2(), 0);
  // The nearest parallel line measured at right angles.
  const auto foot = NearestGridFoot(w, e, kLineAngleX, {14.2f, 5});
  ASSERT_TRUE(foot);
  EXPECT_NEAR(foot->Distance, 4.2f, 1e-5);
  EXPECT_FALSE(NearestGridFoot(w, e, kLineAngleY, {14.2f, 5}));

  ASSERT_EQ(Grid(kLineAngleX, {14.2f, 5}, "2", 6.3f), CfGridClick::Completed);
  EXPECT_NEAR(e.CfCurGridLines[1].X1(), 16.3f, 1e-3);
  EXPECT_NEAR(e.CfCurGridLines[1].X2(), 16.3f, 1e-3);
  ASSERT_EQ(Grid(kLineAngleX, {3, 5}, "3", 6.3f), CfGridClick::Completed);
  EXPECT_NEAR(e.CfCurGridLines[2].X1(), 10.0f, 1e-3);

  ASSERT_EQ(Grid(kLineAngleY, {3, 12.5f}, "1"), CfGridClick::Completed);
  const CfCoreLineRec& y = e.CfCurGridLines[3];
  EXPECT_FLOAT_EQ(y.X1(), 0);
  EXPECT_FLOAT_EQ(y.X2(), 40);
  EXPECT_FLOAT_EQ(y.Y1(), 12.5f);
}

// Refused clicks store nothing, so the one line left is the free line made by its two clicks.
TEST_F(LineInput, GridClicksThatHaveNoPlaceAreRefused) {
  // A spacing with no grid line yet, mode R, a spacing off the last line.
  EXPECT_EQ(Grid(kLineAngleX, {5, 5}, "1", 2), CfGridClick::Refused);
  EXPECT_EQ(Grid(kLineAngleRight, {5, 5}, "1"), CfGridClick::Refused);
  e.LineAngle = kLineAngleFree;
  ASSERT_EQ(Grid(kLineAngleFree, {1, 1}, "1"), CfGridClick::Opened);
  ASSERT_EQ(Grid(kLineAngleFree, {3, 1}, "1"), CfGridClick::Completed);
  EXPECT_EQ(Grid(kLineAngleY, {10, 10}, "1", 2), CfGridClick::Refused);
  EXPECT_EQ(e.CfCurGridLines.size(), 1u);
}

// From (1,1) to (4,5) the line is 5 long with direction (0.6, 0.8). Adding 500 mm, 0.5 here, at
// each end gives (0.7, 0.6) and (4.3, 5.4).
TEST_F(LineInput, AnALineTakesTwoClicksAndIsLengthenedAtBothEnds) {
  CfGridClickIn in;
  in.ImageName = "plan.jpg";
  in.Number = "1";
  in.ExtendMm = 500;
  e.LineAngle = kLineAngleFree;
  in.Anchor = in.RubberEnd = {1, 1};
  ASSERT_EQ(ClickGridLine(w, e, in), CfGridClick::Opened);
  EXPECT_TRUE(GridLineOpen(e));
  EXPECT_EQ(e.CfCurGridLines[0].b[kFlag], 0);
  EXPECT_TRUE(e.GridLineWork.empty());
  // The second click completes it in any mode; in X it takes the anchor.
  e.LineAngle = kLineAngleX;
  in.Anchor = {4, 5};
  in.RubberEnd = {9, 9};
  ASSERT_EQ(ClickGridLine(w, e, in), CfGridClick::Completed);
  const CfCoreLineRec& a = e.CfCurGridLines[0];
  EXPECT_EQ(a.b[kFlag], 1);
  EXPECT_NEAR(a.X1(), 0.7f, 1e-4);
  EXPECT_NEAR(a.Y1(), 0.6f, 1e-4);
  EXPECT_NEAR(a.X2(), 4.3f, 1e-4);
  EXPECT_NEAR(a.Y2(), 5.4f, 1e-4);
}

// Crossings are listed by X line, then by Y line within it, so index 1 is X1 at x 2 with Y2 at y
// 9. With range "150", offsets of 0.12 snap and 0.16 does not. With adhesion off nothing snaps and
// the name clears, yet the snap coordinates keep the last hit, x 2.
TEST_F(LineInput, CrossingsAreNamedByTheirLinesInListOrderAndSnapWithinRange) {
  Grid(kLineAngleX, {2, 0}, "1");
  Grid(kLineAngleX, {8, 0}, "2");
  Grid(kLineAngleY, {0, 3}, "1");
  Grid(kLineAngleY, {0, 9}, "2");
  std::vector<std::string> names;
  for (const auto& c : e.GridLineWork) names.push_back(c.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"X1xY1", "X1xY2", "X2xY1", "X2xY2"}));
  EXPECT_FLOAT_EQ(e.GridLineWork[1].X1(), 2);
  EXPECT_FLOAT_EQ(e.GridLineWork[1].Y1(), 9);

  const struct {
    bool adhesion;
    GeoPoint p;
    const char* name;
  } cases[] = {
      {true, {8.12f, 3}, "X2xY1"},
      {true, {8, 9.16f}, ""},
      {true, {2, 9.12f}, "X1xY2"},
      {false, {8.12f, 3}, ""},
  };
  e.SnapRangeText = "150";
  for (const auto& c : cases) {
    e.AdhesionOn = c.adhesion;
    EXPECT_EQ(SnapToGridIntersection(e, c.p), *c.name != 0) << c.p.x << "," << c.p.y;
    EXPECT_EQ(e.GridSnapName, c.name);
  }
  EXPECT_FLOAT_EQ(e.GridSnapX, 2);
  SnapToGridIntersection(e, {2, 9.12f});
  EXPECT_FLOAT_EQ(e.GridSnapY, 9);
}

// With a single Y line at y 0, each X line shrinks to a point at that crossing. The Y line runs
// from x 0 to 6, between the outermost X lines. Each converted line gets its own group, the
// finished flag, 3350 mm, a 3.35 start height and an empty name.
TEST_F(LineInput, GridLinesBecomeCoreLinesBetweenTheOutermostLines) {
  Grid(kLineAngleX, {0, 0}, "1");
  Grid(kLineAngleX, {6, 0}, "2");
  Grid(kLineAngleY, {0, 0}, "1");
  // An A line that meets no X or Y line has no ends and is left out.
  Grid(kLineAngleFree, {1, 1}, "1");
  Grid(kLineAngleFree, {2, 2}, "1");
  EXPECT_EQ(ConvertGridLinesToCoreLines(e), 3);
  ASSERT_EQ(e.CfCurCoreLines.size(), 3u);
  const float want[3][4] = {{0, 0, 0, 0}, {6, 0, 6, 0}, {0, 0, 6, 0}};
  for (size_t i = 0; i < 3; ++i) {
    const CfCoreLineRec& c = e.CfCurCoreLines[i];
    EXPECT_FLOAT_EQ(c.X1(), want[i][0]) << i;
    EXPECT_FLOAT_EQ(c.Y1(), want[i][1]) << i;
    EXPECT_FLOAT_EQ(c.X2(), want[i][2]) << i;
    EXPECT_FLOAT_EQ(c.Y2(), want[i][3]) << i;
    EXPECT_EQ(c.Group(), static_cast<int32_t>(i));
    EXPECT_EQ(c.b[kFlag], 1);
    EXPECT_EQ(c.HeightMm(), 3350);
    EXPECT_FLOAT_EQ(c.StartHeight(), 3.35f);
    EXPECT_EQ(c.Name(), "");
  }
}

// The diagonal meets the grid at (0,0), (4,4) and (8,8). The converted line keeps (4,4) to (8,8).
TEST_F(LineInput, AnALineRunsBetweenTheCrossingsNearestToItsEnds) {
  for (float x : {0.0f, 4.0f, 8.0f}) Grid(kLineAngleX, {x, 0}, "1");
  Grid(kLineAngleY, {0, 0}, "1");
  Grid(kLineAngleY, {0, 8}, "2");
  Grid(kLineAngleFree, {1, 1}, "1");
  Grid(kLineAngleFree, {9, 9}, "1");
  ConvertGridLinesToCoreLines(e);
  const CfCoreLineRec& a = e.CfCurCoreLines.back();
  EXPECT_NEAR(a.X1(), 4, 1e-4);
  EXPECT_NEAR(a.Y1(), 4, 1e-4);
  EXPECT_NEAR(a.X2(), 8, 1e-4);
  EXPECT_NEAR(a.Y2(), 8, 1e-4);
}

// In X mode the end keeps the start's y, and the length 1.226 rounds to 1.25 with unit "100". The
// click finishes the line and opens the next at its end, in group 1. In Y mode the tracked x of 9
// is ignored and only y changes, to -1.245 with unit "5".
TEST_F(LineInput, AnXSegmentEndsAtTheRoundedLengthAndThePolylineGoesOn) {
  e.MeasureUnit = "100";
  e.LineAngle = kLineAngleX;
  EXPECT_EQ(ClickCoreLine(w, e, {0, 0}), CfCoreClick::Started);
  ASSERT_EQ(e.CfCurCoreLines.size(), 1u);
  EXPECT_EQ(Line(0).b[kFlag], 0);
  EXPECT_EQ(Line(0).HeightMm(), 3350);
  TrackCoreLineEnd(w, e, {1.226f, 0.3f});
  EXPECT_FLOAT_EQ(Line(0).Y2(), 0);
  EXPECT_EQ(e.LineInput, "1.250");
  EXPECT_EQ(e.CoreLineEndSnapKind, kEndFree);
  EXPECT_EQ(ClickCoreLine(w, e, {1.226f, 0.3f}), CfCoreClick::Continued);
  EXPECT_NEAR(Line(0).X2(), 1.25f, 5e-4);
  EXPECT_FLOAT_EQ(Line(0).Y2(), 0);
  EXPECT_EQ(Line(0).b[kFlag], 1);
  ASSERT_EQ(e.CfCurCoreLines.size(), 2u);
  EXPECT_FLOAT_EQ(Line(1).X1(), Line(0).X2());
  EXPECT_EQ(Line(1).Group(), 1);

  // Leftwards, the unit "5": the same length on the pointer's side.
  e.MeasureUnit = "5";
  e.LineAngle = kLineAngleY;
  TrackCoreLineEnd(w, e, {9, -1.236f});
  EXPECT_EQ(e.LineInput, "-1.245");
  ClickCoreLine(w, e, {9, -1.236f});
  EXPECT_NEAR(Line(1).Y2(), -1.245f, 5e-4);
  EXPECT_FLOAT_EQ(Line(1).X2(), Line(1).X1());
}

// Drawing from (5.1, 3) toward the line (0,0)-(5,0) gives three outcomes. With adhesion the end
// takes (5,0), the polyline ends and the reference line resets to -1. Without adhesion the end
// meets the line at (5.1, 0). With steel wall sides it stays at the pointer, the next line opens
// and the reference stays 4.
TEST_F(LineInput, AnEndNearAnExistingEndAdheresOrMeetsTheCrossing) {
  const struct {
    bool adhesion, steel;
    CfCoreClick result;
    int kind;
    GeoPoint end;
  } cases[] = {
      {true, false, CfCoreClick::Ended, kEndOnEnd, {5, 0}},
      {false, false, CfCoreClick::Ended, kEndNearCrossing, {5.1f, 0}},
      // S造: near a crossing the end stays and the polyline goes on.
      {false, true, CfCoreClick::Continued, kEndNearCrossing, {5.1f, 0.1f}},
  };
  for (const auto& c : cases) {
    e.CfCurCoreLines.clear();
    Core(0, 0, 5, 0);
    e.SnapRangeText = "150";
    e.SteelWallSides = c.steel;
    e.MeasureRefLine = 4;
    e.LineAngle = kLineAngleY;
    ClickCoreLine(w, e, {5.1f, 3});
    e.AdhesionOn = c.adhesion;
    TrackCoreLineEnd(w, e, {5.1f, 0.1f});
    EXPECT_EQ(e.CoreLineEndSnapKind, c.kind);
    EXPECT_EQ(ClickCoreLine(w, e, {5.1f, 0.1f}), c.result);
    EXPECT_NEAR(Line(1).X2(), c.end.x, 1e-5);
    EXPECT_NEAR(Line(1).Y2(), c.end.y, 1e-5);
    EXPECT_EQ(e.CfCurCoreLines.size(), c.result == CfCoreClick::Ended ? 2u : 3u);
    EXPECT_EQ(e.MeasureRefLine, c.result == CfCoreClick::Ended ? -1 : 4);
    // Adhesion is on again after every click.
    EXPECT_TRUE(e.AdhesionOn);
  }
}

// In X mode from (0,2) with a typed length of 2, adhesion gives the end x 2.03 from the nearby
// line, overriding the typed length. Without adhesion the typed 2 is used, and y stays 2 either
// way.
TEST_F(LineInput, AnEndInLineWithAnExistingEndTakesItsPosition) {
  for (const bool adhesion : {true, false}) {
    e.CfCurCoreLines.clear();
    Core(3, 0, 3, 4, "non-skip");
    Core(2.03f, 5, 2.03f, 9);
    e.LineAngle = kLineAngleX;
    ClickCoreLine(w, e, {0, 2});
    e.AdhesionOn = adhesion;
    TrackCoreLineEnd(w, e, {2.0f, 2.5f});
    EXPECT_EQ(e.CoreLineEndSnapKind, adhesion ? kEndAligned : kEndFree);
    e.LineInput = "2";
    EXPECT_EQ(ClickCoreLine(w, e, {2.0f, 2.5f}), CfCoreClick::Continued);
    // Aligned: the end takes the line's x; free: the length typed.
    EXPECT_NEAR(Line(2).X2(), adhesion ? 2.03f : 2.0f, 5e-4);
    EXPECT_FLOAT_EQ(Line(2).Y2(), 2);
  }
}

// A length that doesn't parse finishes the current line at the pointer, opens no next line and
// shows one message.
TEST_F(LineInput, ALengthThatIsNoNumberStopsThePolyline) {
  e.LineAngle = kLineAngleX;
  ClickCoreLine(w, e, {0, 0});
  TrackCoreLineEnd(w, e, {2.2f, 0});
  e.LineInput = "abc";
  EXPECT_EQ(ClickCoreLine(w, e, {2.2f, 0}), CfCoreClick::Stopped);
  ASSERT_EQ(e.CfCurCoreLines.size(), 1u);
  EXPECT_EQ(Line(0).b[kFlag], 1);
  EXPECT_FLOAT_EQ(Line(0).X2(), 2.2f);
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{"'abc' は有効な浮動小数点値ではありません。"}));
}

// In R mode after the horizontal last line (0,0)-(2,0), the end keeps x 2 and takes the pointer's
// y 1.5, shown as "0.000*1.500".
TEST_F(LineInput, ModesAAndRAndTheRidgeName) {
  // A: the end is the pointer; R: at right angles on the last segment.
  e.RidgeChoice = 0;
  EXPECT_EQ(Segment(kLineAngleFree, {0, 0}, {2, 0.5f}), CfCoreClick::Continued);
  EXPECT_FLOAT_EQ(Line(0).X2(), 2);
  EXPECT_FLOAT_EQ(Line(0).Y2(), 0.5f);
  EXPECT_EQ(Line(0).Name(), "棟線");
  e.RidgeChoice = -1;
  e.CfCurCoreLines.clear();
  e.LastCoreLine = {0, 0, 2, 0};
  e.LineAngle = kLineAngleRight;
  ClickCoreLine(w, e, {2, 0});
  TrackCoreLineEnd(w, e, {3, 1.5f});
  EXPECT_NEAR(Line(0).X2(), 2, 1e-5);
  EXPECT_NEAR(Line(0).Y2(), 1.5f, 1e-5);
  EXPECT_EQ(e.LineInput, "0.000*1.500");
  EXPECT_EQ(ClickCoreLine(w, e, {3, 1.5f}), CfCoreClick::Continued);
  EXPECT_NEAR(Line(0).Y2(), 1.5f, 1e-5);
  // R without "*": the number message, no next line.
  TrackCoreLineEnd(w, e, {3, 2});
  e.LineInput = "1.5";
  EXPECT_EQ(ClickCoreLine(w, e, {3, 2}), CfCoreClick::Stopped);
  EXPECT_EQ(e.CfCurCoreLines.size(), 2u);
}

// The start takes the snapped crossing (2, 3), not the clicked point.
TEST_F(LineInput, ASnappedClickUsesTheCrossing) {
  Grid(kLineAngleX, {2, 0}, "1");
  Grid(kLineAngleY, {0, 3}, "1");
  e.AdhesionOn = true;
  ASSERT_TRUE(SnapToGridIntersection(e, {2.1f, 3.05f}));
  e.LineAngle = kLineAngleX;
  ClickCoreLine(w, e, {2.1f, 3.05f});
  EXPECT_FLOAT_EQ(Line(0).X1(), 2);
  EXPECT_FLOAT_EQ(Line(0).Y1(), 3);
}

// Height is 3350 mm only with place 0 and is 0 for any other place. The kind at offset 68 takes
// the place number only on page 1, so page 0 with place 2 keeps kind 0.
TEST_F(LineInput, OuterKindsOfTheExteriorTabStartWithoutHeights) {
  const struct {
    int page, place;
    int32_t kind, mm;
  } cases[] = {{1, 0, 0, 3350}, {1, 1, 1, 0}, {1, 2, 2, 0}, {0, 2, 0, 0}, {0, 0, 0, 3350}};
  for (const auto& c : cases) {
    e.CfCurCoreLines.clear();
    e.Page1 = c.page;
    e.ExteriorPlace = c.place;
    ClickCoreLine(w, e, {0, 0});
    EXPECT_EQ(Line(0).I32(68), c.kind) << c.page << c.place;
    EXPECT_EQ(Line(0).HeightMm(), c.mm) << c.page << c.place;
  }
}

// At (1,0) the line at y -0.02 wins over the one at 0.05, and only the hovered line is traced. A
// point near no line sets HoverIndex to 9999 and clears every trace.
TEST_F(LineInput, ThePointerPicksTheNearestLineAndTheMarkerTheFirst) {
  Core(0, 0.05f, 4, 0.05f, "", 0);
  Core(0, -0.02f, 4, -0.02f, "", 0);
  Core(1.02f, -1, 1.02f, 1, "non-x", 1);
  Core(1.5f, -1, 1.5f, 1, "", 2);
  const auto marks = [&] {
    std::vector<int32_t> m;
    for (const auto& l : e.CfCurCoreLines) m.push_back(l.Trace());
    return m;
  };
  PickCoreLineUnderPointer(e, {1, 0});
  EXPECT_EQ(e.HoverIndex, 1);
  EXPECT_EQ(marks(), (std::vector<int32_t>{0, 1, 0, 0}));
  PickCoreLineUnderPointer(e, {2.5f, 0.5f});
  EXPECT_EQ(e.HoverIndex, 9999);
  EXPECT_EQ(marks(), (std::vector<int32_t>{0, 0, 0, 0}));

  // The marker takes the first line the horizontal arm meets, "non-" lines
  // included, then the vertical arm's; on the opening tool the whole group.
  MarkCoreLineUnderPointer(e, {1, 0}, false);
  EXPECT_EQ(e.HoverIndex, 2);
  EXPECT_EQ(e.EdgeHoverFound, 1);
  EXPECT_EQ(marks(), (std::vector<int32_t>{0, 0, 1, 0}));
  MarkCoreLineUnderPointer(e, {0.5f, 0.03f}, false);
  EXPECT_EQ(e.HoverIndex, 0);
  EXPECT_EQ(marks(), (std::vector<int32_t>{1, 0, 0, 0}));
  MarkCoreLineUnderPointer(e, {0.5f, 0.03f}, true);
  EXPECT_EQ(marks(), (std::vector<int32_t>{1, 1, 0, 0}));
  MarkCoreLineUnderPointer(e, {3, 0.5f}, true);
  EXPECT_EQ(e.HoverIndex, 9999);
  EXPECT_EQ(marks(), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(LineInput, ALineTakenAsMeasuringReferenceMeasuresFromItsCrossings) {
  Core(0, 0, 10, 0, "", 0);
  Core(2, -1, 2, 3, "", 1);
  Core(7, -1, 7, 3, "RC柱", 2);
  Core(5, 0, 5, 3, "", 0);  // of the same group: no reference point
  PickCoreLineUnderPointer(e, {4, 0.02f});
  ASSERT_EQ(e.HoverIndex, 0);
  ASSERT_TRUE(PickReferenceOrOffsetStart(w, e, GeoPoint{4, 0.02f}));
  EXPECT_EQ(e.MeasureRefLine, 0);
  EXPECT_EQ(Line(0).Pick(), 3);
  EXPECT_EQ(Line(0).Trace(), 0);
  ASSERT_EQ(e.MeasureRefEdges.size(), 2u);
  EXPECT_EQ(e.MeasureRefEdges[1].Value(), 2);
  EXPECT_EQ(e.MeasureRefEdges[1].Index(), 1);

  e.MeasureUnit = "100";
  TrackMeasuredDistance(w, e, {3.2f, 0.5f});
  EXPECT_EQ(e.LineInput, "1.200");
  EXPECT_FLOAT_EQ(e.MeasureRefPoints[0], 2);
  EXPECT_FLOAT_EQ(e.MeasureRefPoints[2], 3.2f);
  // With the second reference box the column lines count.
  e.SecondRefLine = true;
  TrackMeasuredDistance(w, e, {3.2f, 0.5f});
  EXPECT_EQ(e.LineInput, "3.800");
  e.SecondRefLine = false;

  TrackMeasuredDistance(w, e, {3.2f, 0.5f});
  e.LineInput = "1.25";
  ASSERT_TRUE(StartCoreLineAtMeasuredPoint(w, e));
  const CfCoreLineRec& s = e.CfCurCoreLines.back();
  EXPECT_NEAR(s.X1(), 3.25f, 2e-3);
  EXPECT_NEAR(s.Y1(), 0, 1e-4);
  EXPECT_EQ(s.b[kFlag], 0);
  EXPECT_EQ(s.Group(), 3);
  EXPECT_EQ(e.MeasureRefLine, -1);
  EXPECT_EQ(e.HoverIndex, 9999);
  EXPECT_EQ(e.MeasureRefPoints, (std::array<float, 4>{0, 0, 0, 0}));
}

// With no typed distance, no line starts and one message is shown.
TEST_F(LineInput, AMeasuredStartWithoutADistanceMakesNothing) {
  e.MeasureRefPoints = {2, 0, 3, 0};
  e.LineInput = "";
  EXPECT_FALSE(StartCoreLineAtMeasuredPoint(w, e));
  EXPECT_TRUE(e.CfCurCoreLines.empty());
  EXPECT_EQ(io.Texts().size(), 1u);
}

// With no offset typed, the pick is refused with a message. With 75 the start lies 0.075 inside
// the nearer end at x 4, giving 3.925. LastCoreLine then holds that line's end x, 4.
TEST_F(LineInput, AnOffsetStartBeginsAtTheOffsetFromTheNearerEnd) {
  Core(0, 0, 4, 0);
  e.HoverIndex = 0;
  e.OffsetInput = true;
  e.OffsetText = "";
  EXPECT_FALSE(PickReferenceOrOffsetStart(w, e, GeoPoint{3.9f, 0.05f}));
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{"オフセット固定値が入力されていません！"}));
  EXPECT_EQ(e.CfCurCoreLines.size(), 1u);

  e.OffsetText = "75";
  e.MeasureRefLine = 0;
  ASSERT_TRUE(PickReferenceOrOffsetStart(w, e, GeoPoint{3.9f, 0.05f}));
  ASSERT_EQ(e.CfCurCoreLines.size(), 2u);
  EXPECT_NEAR(Line(1).X1(), 3.925f, 1e-3);
  EXPECT_NEAR(Line(1).Y1(), 0, 1e-3);
  EXPECT_EQ(Line(1).HeightMm(), 3350);
  EXPECT_EQ(e.MeasureRefLine, -1);
  EXPECT_EQ(e.HoverIndex, 9999);
  EXPECT_FLOAT_EQ(e.LastCoreLine[2], 4);
}

}  // namespace
}  // namespace vorb::test
