// Editing aids of the core-line set: grouped line ends moved with the
// openings on them, lines selected by a frame, the measuring reference on
// a grid line and the wall stepping of the elevation.
#include <gtest/gtest.h>

#include "LocationTestHelpers.h"
#include "takeoff/location/CfEditAids.h"

namespace vorb::test {
namespace {

using Ends = std::array<float, 4>;
// Both overloads return the ends in the order x1, y1, x2, y2, so ExpectEnds can compare a core
// line and a segment the same way.
Ends EndsOf(const CfCoreLineRec& l) { return {l.X1(), l.Y1(), l.X2(), l.Y2()}; }
Ends EndsOf(const CfSegRec& s) { return {s.X1(), s.Y1(), s.X2(), s.Y2()}; }

void ExpectEnds(const Ends& got, const Ends& want, const std::string& what) {
  // Each of the four coordinates is checked within 1e-4 on its own, and a failure names the case
  // and the failing coordinate (0 to 3).
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1e-4) << what << " [" << k << "]";
}

TEST(CfEditAids, LineEndsWithinAMillimetreShareOneGroupPoint) {
  CfEditor e;
  // The first line's end (5, 0) and the second's start (5.0005, 0) are 0.5 mm apart. The second's
  // end (5, 4) and the third's start (5, 4.002) are 2 mm apart. Of the six ends, only the first
  // pair merges, which leaves 5 points.
  e.CfCurCoreLines = {CoreLine(0, 0, 5, 0), CoreLine(5.0005f, 0, 5, 4), CoreLine(5, 4.002f, 0, 4)};
  CollectGroupedLineEnds(e);
  ASSERT_EQ(e.CfGroupPoints.size(), 5u);
  for (const CfSegRec& p : e.CfGroupPoints) EXPECT_EQ(p.Link(), 0);
  // The merged point keeps the x of the end met first, 5, and not 5.0005.
  EXPECT_EQ(EndsOf(e.CfGroupPoints[1])[0], 5.0f);
  // Point 3 still holds 4.002, so the 2 mm pair stayed two separate points.
  EXPECT_EQ(EndsOf(e.CfGroupPoints[3])[1], 4.002f);
}

TEST(CfEditAids, GroupedEndsMoveTheirLines) {
  struct Case {
    const char* name;
    std::vector<std::array<GeoPoint, 2>> frames;  // each toggles the points inside
    double dx, dy;
    // A frame around (5, 0) catches the one point shared by both lines, and each end it holds is
    // shifted by (dx, dy) rather than snapped together, so 5.0005 + 1 gives 6.0005. A second frame
    // inside the first toggles the same point back off, so nothing moves.
    Ends first, second;
  } cases[] = {
      {"the shared corner", {{{{4, -1}, {6, 1}}}}, 1, 0, {0, 0, 6, 0}, {6.0005f, 0, 5, 4}},
      {"both ends of the first line", {{{{-1, -1}, {6, 1}}}}, 0, -2, {0, -2, 5, -2}, {5.0005f, -2, 5, 4}},
      {"framed twice: nothing grouped", {{{{4, -1}, {6, 1}}}, {{{4.5f, -0.5f}, {5.5f, 0.5f}}}}, 1, 1,
       {0, 0, 5, 0}, {5.0005f, 0, 5, 4}},
      {"a frame beside the lines", {{{{7, 7}, {8, 8}}}}, 1, 0, {0, 0, 5, 0}, {5.0005f, 0, 5, 4}},
  };
  for (const Case& c : cases) {
    CfEditor e;
    CfGeoWork w;
    e.CfCurCoreLines = {CoreLine(0, 0, 5, 0), CoreLine(5.0005f, 0, 5, 4)};
    CollectGroupedLineEnds(e);
    // The frames are applied in order, and each one flips the state of every point inside it.
    for (const auto& f : c.frames) ToggleGroupMarksInFrame(e, w, FrameCorners(f[0], f[1]));
    MoveGroupedWalls(e, w, c.dx, c.dy);
    ExpectEnds(EndsOf(e.CfCurCoreLines[0]), c.first, c.name);
    ExpectEnds(EndsOf(e.CfCurCoreLines[1]), c.second, c.name);
  }
}

TEST(CfEditAids, OpeningsOnAMovedLineFollowIt) {
  CfEditor e;
  CfGeoWork w;
  e.CfCurCoreLines = {CoreLine(0, 0, 10, 0), CoreLine(10, 0, 10, 5)};
  // The two openings 4 mm and 6 mm off the axis bracket the distance at which an opening still
  // counts as lying on a line.
  PlaceOpening(e, 0, 2, 0.004f, 3, 0.004f);   // 4 mm off the axis: on the line
  PlaceOpening(e, 0, 5, 0.006f, 6, 0.006f);   // 6 mm off: not
  PlaceOpening(e, 0, 10, 1, 10, 2);           // on the other line
  CollectGroupedLineEnds(e);
  // Both ends of the first line: it moves whole, 1 m up.
  ToggleGroupMarksInFrame(e, w, FrameCorners({-1, -1}, {11, 0.5f}));
  // The frame holds (0, 0) and (10, 0) but not (10, 5), so the first line moves whole while the
  // second moves only at its shared start.
  EXPECT_EQ(MoveGroupedWalls(e, w, 0, 1), 2);
  ExpectEnds(EndsOf(e.CfCurCoreLines[0]), {0, 1, 10, 1}, "moved line");
  // The far end (10, 5) was not framed, so the second line shortens from 5 m to 4 m.
  ExpectEnds(EndsOf(e.CfCurCoreLines[1]), {10, 1, 10, 5}, "stretched line");
  // The opening ends up at y = 1 on the moved axis, not at 1.004, so its 4 mm offset is dropped.
  ExpectEnds(EndsOf(e.CfCurOpeningSegs[0]), {2, 1, 3, 1}, "opening on the line");
  ExpectEnds(EndsOf(e.CfCurOpeningSegs[1]), {5, 0.006f, 6, 0.006f}, "opening beside it");
  // This opening lies between y = 1 and 2 on the second line, which still covers that span after
  // shortening, so its ends are unchanged.
  ExpectEnds(EndsOf(e.CfCurOpeningSegs[2]), {10, 1, 10, 2}, "opening on the stretched line");
}

TEST(CfEditAids, AFrameSelectsTheLinesWhollyInside) {
  CfEditor e;
  CfGeoWork w;
  e.CfCurCoreLines = {CoreLine(0, 0, 4, 0, "RC壁/150/"), CoreLine(0, 1, 4, 1, "non-RC壁"), CoreLine(0, 2, 9, 2),
                      CoreLine(1, 3, 2, 3)};
  const auto frame = FrameCorners({-1, -1}, {5, 4});
  EXPECT_EQ(SelectCoreLinesInFrame(e, w, frame), 2);
  const std::vector<int32_t> marks = {e.CfCurCoreLines[0].Trace(), e.CfCurCoreLines[1].Trace(),
                                      e.CfCurCoreLines[2].Trace(), e.CfCurCoreLines[3].Trace()};
  EXPECT_EQ(marks, (std::vector<int32_t>{1, 0, 0, 1}));
  // Framing the same lines again clears their marks and reports no selection.
  EXPECT_EQ(SelectCoreLinesInFrame(e, w, frame), 0);  // framed again: off
  EXPECT_EQ(e.CfCurCoreLines[0].Trace(), 0);
}

TEST(CfEditAids, TheMeasuringReferenceIsWhereTheGridLineMeetsTheMeasuredLine) {
  const auto grid = [](float x1, float y1, float x2, float y2, uint8_t complete) {
    CfCoreLineRec g = CoreLine(x1, y1, x2, y2);
    // Byte 12 is the flag that the unfinished-grid-line case turns off.
    g.b[12] = complete;
    return g;
  };
  struct Case {
    const char* name;
    GeoPoint pointer;
    int chosen;
    GeoPoint ref;
  } cases[] = {
      {"on the upright grid line", {3.05f, 2}, 0, {3, 0}},
      {"under the parallel grid line", {6, 1.95f}, -1, {}},
      {"over the parallel grid line", {6, 2.05f}, -1, {}},
      {"found by the upright probe", {20, 0.05f}, 3, {20, 0}},
      {"on an unfinished grid line", {8, 3}, -1, {}},
      {"beside every grid line", {5, 4}, -1, {}},
      {"on the slanted grid line away from the measured line", {22.5f, 0.5f}, 3, {20, 0}},
  };
  for (const Case& c : cases) {
    CfEditor e;
    e.CfCurCoreLines = {CoreLine(0, 0, 10, 0), CoreLine(0, 0, 0, 5)};
    e.MeasureRefLine = 0;
    e.CfCurGridLines = {grid(3, -5, 3, 5, 1), grid(0, 2, 10, 2, 1), grid(8, -5, 8, 5, 0), grid(15, -1, 25, 1, 1)};
    // This mark shows what happens to other marks. A successful pick leaves it alone, but a failed
    // pick clears every grid mark, this one included.
    e.CfCurGridLines[1].SetTrace(2);
    const int got = PickMeasureReferenceLine(e, c.pointer);
    EXPECT_EQ(got, c.chosen) << c.name;
    if (c.chosen < 0) {
      for (const CfCoreLineRec& g : e.CfCurGridLines) EXPECT_EQ(g.Trace(), 0) << c.name;
      EXPECT_TRUE(e.CfMeasureRefPoints.empty()) << c.name;
      continue;
    }
    // The chosen grid line is marked with its index plus one.
    EXPECT_EQ(e.CfCurGridLines[static_cast<size_t>(c.chosen)].Trace(), c.chosen + 1) << c.name;
    EXPECT_EQ(e.CfCurGridLines[1].Trace(), 2) << c.name;  // the other marks stay
    ASSERT_EQ(e.CfMeasureRefPoints.size(), 1u) << c.name;
    const CfSegRec& r = e.CfMeasureRefPoints[0];
    EXPECT_NEAR(r.X1(), c.ref.x, 1e-4) << c.name;
    EXPECT_NEAR(r.Y1(), c.ref.y, 1e-4) << c.name;
    EXPECT_EQ(r.Value(), c.chosen) << c.name;
    // The single reference point stores the chosen index as its value and 9999 as its link.
    EXPECT_EQ(r.Link(), 9999) << c.name;
  }
}

TEST(CfEditAids, TheElevationStepsRoundTheWalls) {
  struct Case {
    int tag;
    bool forward;
    int next;
  } cases[] = {
      {1, false, 3},  // ">>" on the first wall goes to the last
      {2, false, 1}, {3, true, 1},  // "<<" on the last goes to the first
      {1, true, 2},  {0, true, 1},  // no wall chosen: the first
      {0, false, 1}, {7, true, 2},  // "<<" past the walls starts again from the first
      {7, false, 1},
  };
  for (const Case& c : cases) {
    CfEditor e;
    // The three room lines are the walls, and the tag counts them from 1.
    e.Room.lines[CfRoomRecords::kLines] = RoomLines({{0, 0}, {4, 0}, {4, 3}});
    e.LineListTag = c.tag;
    // Only a tag in the range 1 to 3 has its wall flagged beforehand, through I32(0).
    if (c.tag >= 1 && c.tag <= 3) e.Room.lines[CfRoomRecords::kLines][static_cast<size_t>(c.tag - 1)].SetI32(0, 1);
    EXPECT_EQ(StepElevationWall(e, c.forward), c.next) << c.tag << " " << c.forward;
    EXPECT_EQ(e.LineListTag, c.next);
    // After the step, exactly the wall named by the new tag is flagged 1 and the others 0.
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(e.Room.lines[CfRoomRecords::kLines][static_cast<size_t>(k)].I32(0), k + 1 == c.next ? 1 : 0)
          << c.tag << " " << c.forward << " wall " << k + 1;
    if (c.forward) {
      // HighlightedEdge counts from 0, so it is one less than the tag, and it is checked only when
      // stepping forward.
      EXPECT_EQ(e.HighlightedEdge, c.next - 1);
    }
  }
  CfEditor none;
  // With no walls, stepping returns 0.
  EXPECT_EQ(StepElevationWall(none, true), 0);
}

}  // namespace
}  // namespace vorb::test
