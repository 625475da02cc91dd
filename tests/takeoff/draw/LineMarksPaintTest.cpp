// The plan input's marks painted from the model: the guides of a room
// outline drawn on the underlay, the marked room lines, the length beside
// the core line being drawn and the distance measured along a reference
// line.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "PaintedPlan.h"
#include "takeoff/draw/CfFormulaPlan.h"
#include "takeoff/draw/CfLineMarks.h"
#include "takeoff/geometry/GeoTestHelpers.h"
#include "takeoff/items/CfLineInput.h"

namespace vorb {
namespace {

// An underlay at 50 pixels a metre with plan (0, 0) at pixel (50, 400);
// the open room is the square (1, 1)–(5, 5), the project's room lines the
// rectangle (7, 2)–(9, 4).
struct MarksPlan : test::PaintedPlan {
  // Paints on a 600 × 500 image with the underlay shown and the core-line set off, the state in
  // which guides may appear; the open room and the project each get four lines, so a guide has
  // starts to mark in both.
  MarksPlan() : PaintedPlan({600, 500}) {
    e.UnderlayShown = true;
    e.CoreLineSetOn = false;
    e.RoomEditState = 2;
    v.UnderlayScale = 0.05f;
    v.UnderlayOriginX = 50;
    v.UnderlayOriginY = 400;
    e.Room.lines[CfRoomRecords::kLines] = test::RoomLines({{1, 1}, {5, 1}, {5, 5}, {1, 5}});
    d.CfRoomLines = test::RoomLines({{7, 2}, {9, 2}, {9, 4}, {7, 4}});
  }
  // Maps plan metres through the same transform the painting uses, and builds it anew on each
  // call, so changes made to e or v after construction still hold.
  QColor At(double x, double y) const { return img.pixelColor(PlanToPixel(PlanTransformOf(e, v), x, y)); }
  // Gives the first drawn text that matches exactly, or nullptr; the tests read a null as the
  // label not being drawn.
  const CfDrawnText* TextOf(const std::string& text) const {
    for (const CfDrawnText& t : texts)
      if (t.Text == text) return &t;
    return nullptr;
  }
};

// Stores x and y as 32-bit values at offsets 0 and 4, followed by the source text; the cases below
// pair them with texts of the form x-source_y-source.
CfNamedEntryRec Guide(int32_t x, int32_t y, const std::string& sources) {
  CfNamedEntryRec g;
  g.SetI32(0, x);
  g.SetI32(4, y);
  g.SetText(sources);
  return g;
}

// The starts of the lines a guide may name.
const GeoPoint kOpenStarts[4] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
// Indexed alike with kOpenStarts, so k names line k of either room.
const GeoPoint kProjectStarts[4] = {{7, 2}, {9, 2}, {9, 4}, {7, 4}};

TEST(LineMarksPaint, TheGuideOfARoomOutlineMarksTheStartsOfItsLines) {
  struct Case {
    int32_t x, y;
    const char* sources;
    std::vector<int> open, project;  // the discs expected, by line
  } cases[] = {
      {1, 2, "0_0", {1, 2}, {}},
      {2, 3, "1_0", {3}, {2}},
      {9999, 0, "_1", {}, {0}},        // no x guide
      {9000, 9999, "0_", {}, {}},      // 9000 names no line
      {17, 1, "0_1", {}, {1}},         // a position past the open room's lines
      {3, 3, "1_1", {}, {3}},          // the project's last line
  };
  // Every start of both rooms is checked, red where a disc is expected and white elsewhere, so a
  // missing disc and an extra one both fail.
  for (const Case& c : cases) {
    MarksPlan f;
    f.e.WorkEntriesD = {Guide(c.x, c.y, c.sources)};
    f.Paint(PaintRoomInputMarks);
    for (int k = 0; k < 4; ++k) {
      const bool open = std::count(c.open.begin(), c.open.end(), k) > 0;
      const bool project = std::count(c.project.begin(), c.project.end(), k) > 0;
      EXPECT_EQ(f.At(kOpenStarts[k].x, kOpenStarts[k].y), open ? cfplan::Red : cfplan::White) << c.sources << " " << k;
      EXPECT_EQ(f.At(kProjectStarts[k].x, kProjectStarts[k].y), project ? cfplan::Red : cfplan::White)
          << c.sources << " " << k;
    }
  }
}

// Paints through PaintFormulaPlan, the whole plan, so the gating is tested on the full path and
// not only on the marks step.
TEST(LineMarksPaint, GuidesShowOnlyOnTheUnderlayWithTheCoreLineSetOffAndOneEntry) {
  struct Case {
    bool underlay, coreLineSet;
    int entries;
  } cases[] = {{true, false, 1}, {false, false, 1}, {true, true, 1}, {true, false, 2}};
  for (const Case& c : cases) {
    MarksPlan f;
    f.e.UnderlayShown = c.underlay;
    f.e.CoreLineSetOn = c.coreLineSet;
    f.e.WorkEntriesD.assign(static_cast<size_t>(c.entries), Guide(1, 9999, "0_"));
    f.Paint(PaintFormulaPlan);
    const bool shown = c.underlay && !c.coreLineSet && c.entries == 1;
    // The disc's edge beside the start (5, 1), off the room's own lines.
    const QPoint start = PlanToPixel(PlanTransformOf(f.e, f.v), 5, 1);
    EXPECT_EQ(f.img.pixelColor(start + QPoint(2, 2)) == cfplan::Red, shown)
        << c.underlay << c.coreLineSet << c.entries;
  }
}

TEST(LineMarksPaint, MarkedLinesAreDrawnRedThenYellowTheLastLineIncluded) {
  MarksPlan f;
  // The open room's bottom line bulges down as a half circle about (3, 1).
  auto& lines = f.e.Room.lines[CfRoomRecords::kLines];
  lines[0] = test::RoomLine(1, 1, 5, 1, 2, 3, 1, 0);
  f.e.RedMarkedLines = {{1, 0}, {0, 3}, {1, 2}, {1, 9000}, {0, 4}};
  f.e.YellowMarkedLines = {{1, 2}, {1, 3}};
  f.Paint(PaintRoomInputMarks);
  // A radius of 2 about (3, 1) puts the half circle's lowest point at (3, -1); the loop allows two
  // pixels either way for rounding.
  const QPoint apex = PlanToPixel(PlanTransformOf(f.e, f.v), 3, -1);
  bool arc = false;
  for (int dy = -2; dy <= 2; ++dy) arc = arc || f.img.pixelColor(apex + QPoint(0, dy)) == cfplan::Red;
  EXPECT_TRUE(arc) << "the arc through its apex";
  EXPECT_EQ(f.At(3, 1), cfplan::White) << "not its chord";
  EXPECT_EQ(f.At(7, 3), cfplan::Red) << "the project's last line";
  EXPECT_EQ(f.At(8, 2), cfplan::White) << "an unmarked line of the project";
  EXPECT_EQ(f.At(3, 5), cfplan::Yellow) << "yellow over red";
  EXPECT_EQ(f.At(1, 3), cfplan::Yellow) << "the open room's last line";
  EXPECT_EQ(f.At(5, 3), cfplan::White) << "an unmarked line of the open room";
  // Three pixels wide.
  const QPoint mid = PlanToPixel(PlanTransformOf(f.e, f.v), 7, 3);
  EXPECT_EQ(f.img.pixelColor(mid + QPoint(1, 0)), cfplan::Red);
  EXPECT_EQ(f.img.pixelColor(mid + QPoint(3, 0)), cfplan::White);
}

// Shown only with picking on, at least two segments and a pointer end lined up with (2, 2) in x or
// in y; an offset of 0.02 counts as lined up, 0.04 in both does not.
TEST(LineMarksPaint, AChainOfPicksShowsItsFirstPointWhereThePointerLinesUpWithIt) {
  struct Case {
    const char* what;
    bool pickOn;
    int segments;
    float endX, endY;
    bool shown;
  } cases[] = {
      {"in line in x", true, 2, 2.02f, 4, true},
      {"in line in y", true, 2, 4, 1.98f, true},
      {"away in both", true, 2, 2.04f, 1.96f, false},
      {"one segment", true, 1, 2.02f, 4, false},
      {"no row waiting", false, 2, 2.02f, 4, false},
  };
  for (const Case& c : cases) {
    MarksPlan f;
    f.v.AreaPickOn = c.pickOn;
    f.e.StickPointX = 2;
    f.e.StickPointY = 2;
    f.e.LineEndX = c.endX;
    f.e.LineEndY = c.endY;
    f.e.HeightPoints.assign(static_cast<size_t>(c.segments), SegOf(2, 2, 3, 3));
    f.Paint(PaintRoomInputMarks);
    EXPECT_EQ(f.At(2, 2), c.shown ? cfplan::Red : cfplan::White) << c.what;
  }
}

// The core-line set on the underlay: a finished wall along y = 1 and,
// when open, a line being drawn from (2, 3) to (6, 3).
struct CorePlan : MarksPlan {
  // The room records are cleared so that no room lines cover the core lines; the open line is 4 m
  // long, which matches the "4.000" input that the tests look for.
  explicit CorePlan(bool open) {
    e.CoreLineSetOn = true;
    e.RoomEditState = 0;
    e.Room = CfRoomRecords{};
    CfCoreLineRec wall = test::CoreLine(1, 1, 9, 1);
    wall.b[12] = 1;
    e.CfCurCoreLines = {wall};
    if (open) e.CfCurCoreLines.push_back(test::CoreLine(2, 3, 6, 3));
    e.LineInput = "4.000";
  }
  // The label beside the line being drawn is expected at this pixel plus (4, -12).
  QPoint End() const { return PlanToPixel(PlanTransformOf(e, v), 6, 3); }
};

// The snap kind sets the label's pen and box; kEndOnEnd alone inverts them to white on red.
TEST(LineMarksPaint, TheLengthBesideTheLineBeingDrawnTakesTheColoursOfItsSnap) {
  struct Case {
    int kind;
    QColor pen, box;
  } cases[] = {
      {kEndFree, cfplan::Blue, cfplan::White},
      {kEndAligned, cfplan::Lime, cfplan::White},
      {kEndNearCrossing, cfplan::Red, cfplan::White},
      {kEndOnEnd, cfplan::White, cfplan::Red},
  };
  for (const Case& c : cases) {
    CorePlan f(true);
    f.e.CoreLineEndSnapKind = c.kind;
    f.Paint(PaintFormulaPlan);
    const CfDrawnText* t = f.TextOf("4.000");
    ASSERT_NE(t, nullptr) << c.kind;
    EXPECT_EQ(t->At, f.End() + QPoint(4, -12)) << c.kind;
    EXPECT_EQ(t->Pen, c.pen) << c.kind;
    EXPECT_EQ(t->Box, c.box) << c.kind;
    EXPECT_TRUE(t->Bold);
    // Checks that the box is actually filled, not only recorded with the text.
    EXPECT_EQ(f.img.pixelColor(t->At + QPoint(1, 1)), c.box) << "the box painted, " << c.kind;
  }
}

// Per the cases, any one of these blocks the label: no open line, a nonzero element, a waiting
// zoom tag, page 2 together with room lines, or the roof-slope check.
TEST(LineMarksPaint, TheLengthShowsOnlyWhileAWallLineIsBeingDrawn) {
  struct Case {
    const char* what;
    bool open;
    int element, zoomTag, page;
    bool roomLines, shown;
    bool roofSlope = false;
  } cases[] = {
      {"drawing a wall", true, 0, 0, 0, false, true},
      {"no line open", false, 0, 0, 0, false, false},
      {"the column element", true, 1, 0, 0, false, false},
      {"作成 waiting", true, 0, 1, 0, false, false},
      {"軸関連 with the open room's lines", true, 0, 0, 2, true, false},
      {"軸関連 without them", true, 0, 0, 2, false, true},
      {"屋根勾配設定確認 ticked", true, 0, 0, 0, false, false, true},
  };
  for (const Case& c : cases) {
    CorePlan f(c.open);
    f.v.RoofSlopeCheck = c.roofSlope;
    f.v.ElementChoice = c.element;
    f.e.ZoomToolTag = c.zoomTag;
    f.e.Page1 = c.page;
    if (c.roomLines) f.e.Room.lines[CfRoomRecords::kLines] = test::RoomLines({{1, 1}, {5, 1}, {5, 5}});
    f.Paint(PaintCoreLineInputMarks);
    EXPECT_EQ(f.TextOf("4.000") != nullptr, c.shown) << c.what;
  }
}

// Measuring needs no open line and a reference index inside CfCurCoreLines; with the line closed,
// only the wall at index 0 exists, so 5 is past the list.
TEST(LineMarksPaint, TheDistanceMeasuredAlongAReferenceLineShowsItsEndsAndLength) {
  struct Case {
    const char* what;
    bool open;
    int32_t reference;
    float fromX;
    bool shown;
  } cases[] = {
      {"measuring", false, 0, 3, true},
      {"a line being drawn", true, 0, 3, false},
      {"no reference line", false, -1, 3, false},
      {"a reference line past the list", false, 5, 3, false},
      {"no reference point found", false, 0, 0, false},
  };
  for (const Case& c : cases) {
    CorePlan f(c.open);
    f.e.MeasureRefLine = c.reference;
    // From (3, 1) to the foot (7, 1) on the wall is 4 m, so the midpoint (5, 1) lies on the red
    // span; a starting x of 0 is expected to draw nothing.
    f.e.MeasureRefPoints = {c.fromX, 1, 7, 1};
    f.e.LineInput = "4.000";
    f.Paint(PaintCoreLineInputMarks);
    const QPoint from = PlanToPixel(PlanTransformOf(f.e, f.v), 3, 1), to = PlanToPixel(PlanTransformOf(f.e, f.v), 7, 1);
    const QColor want = c.shown ? cfplan::Red : cfplan::White;
    EXPECT_EQ(f.At(5, 1), want) << c.what;
    // The discs are probed two pixels off the wall line, so the wall's own stroke cannot satisfy
    // the check.
    EXPECT_EQ(f.img.pixelColor(from + QPoint(0, 2)), want) << "the disc at the reference point, " << c.what;
    EXPECT_EQ(f.img.pixelColor(to + QPoint(0, -2)), want) << "the disc at the foot, " << c.what;
    const CfDrawnText* t = nullptr;
    for (const CfDrawnText& drawn : f.texts)
      if (drawn.At == to + QPoint(4, -12)) t = &drawn;
    EXPECT_EQ(t != nullptr, c.shown) << c.what;
    if (!t) continue;
    EXPECT_EQ(t->Text, "4.000");
    EXPECT_EQ(t->Pen, cfplan::Red);
    EXPECT_EQ(t->Box, cfplan::White);
    EXPECT_TRUE(t->Bold);
  }
}

}  // namespace
}  // namespace vorb
