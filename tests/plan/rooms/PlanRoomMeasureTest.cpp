// The measuring panel of the room outline input: its kind and place from
// the dimension label, the ruler's marks and the grid's points, and the
// pick of the pointer.
#include <gtest/gtest.h>

#include "plan/rooms/PlanRoomMeasure.h"

namespace vorb {
namespace {

TEST(PlanRoomMeasure, LabelChoosesRulerOrGrid) {
  struct Case {
    const char* label;
    int32_t step;  // ComboBox9's item
    int32_t kind, w, h;
    std::string caption, text;
    int32_t first, last, marks;
  };
  const Case cases[] = {
      {"1200x0", 0, 1, 120, 220, "len>", "1200", 700, 1700, 21},
      {"0x-300", 0, 1, 120, 220, "len>", "-300", -800, 200, 21},
      {"1200x0", 3, 1, 120, 220, "len>", "1200", 1190, 1200, 11},
      {"1200x300", 0, 2, 250, 250, "x*y>", "1200*300", 700, 800, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " step " + std::to_string(c.step));
    RoomMeasure r;
    OpenRoomMeasure(r, c.label, 400, 300, 0, 0, 1000, 800);
    BuildRoomMeasureMarks(r, c.step);
    EXPECT_EQ(r.Kind, c.kind);
    EXPECT_EQ(r.Width, c.w);
    EXPECT_EQ(r.Height, c.h);
    EXPECT_EQ(RoomMeasureCaption(r), c.caption);
    EXPECT_EQ(RoomMeasureText(r), c.text);
    ASSERT_EQ(static_cast<int32_t>(r.Marks.size()), c.marks);
    EXPECT_EQ(r.Marks.front().Value, c.first);
    EXPECT_EQ(r.Marks.back().Value, c.last);
    if (c.kind == 1) {
      // The bottom mark first, half marks (odd ones of 20) to the right.
      EXPECT_FLOAT_EQ(r.Marks[0].Y1, static_cast<float>(c.h - 10));
      const bool halves = c.marks > 11;
      EXPECT_EQ(r.Marks[1].Half, halves ? 1 : 0);
      EXPECT_GT(r.Marks[1].X2, r.Marks[1].X1 - (halves ? 0 : 1000));
    }
  }
}

// Grid points run row by row: point k on x mark k mod (n + 1) and y mark
// n + 1 + k div (n + 1); half on even rows and on odd points of odd rows,
// with "1mm" too.
TEST(PlanRoomMeasure, GridPointsAndTheirHalves) {
  for (int32_t step : {0, 3}) {
    SCOPED_TRACE(step);
    RoomMeasure r;
    OpenRoomMeasure(r, "1200x300", 400, 300, 0, 0, 1000, 800);
    BuildRoomMeasureMarks(r, step);
    const int32_t n = step == 3 ? 10 : 20;
    ASSERT_EQ(r.Points.size(), static_cast<size_t>((n + 1) * (n + 1)));
    const RulerGridPoint& g = r.Points[static_cast<size_t>(n + 2)];  // row 2, column 1
    EXPECT_EQ(g.XMark, 1);
    EXPECT_EQ(g.YMark, n + 2);
    EXPECT_EQ(g.Half, 1) << "an even row";
    EXPECT_EQ(r.Points[0].Half, 0);
    EXPECT_EQ(r.Points[1].Half, 1) << "an odd point of an odd row";
    EXPECT_EQ(r.Points[2].Half, 0);
    EXPECT_EQ(r.Marks[static_cast<size_t>(g.YMark)].Axis, 1);
  }
}

TEST(PlanRoomMeasure, PanelStaysInsideThePlan) {
  struct Case {
    const char* name;
    int32_t x, y;
    int32_t left, top;
  };
  // A 120 × 220 panel on a plan box at (10, 5) in a 1000 × 800 panel; the
  // title strip takes the 20 pixels above the box.
  const Case cases[] = {
      {"beside the pointer", 400, 300, 350, 205},
      {"at the left edge", 20, 300, 0, 205},
      {"at the right edge", 980, 300, 880, 205},
      {"at the top", 400, 30, 350, 20},
      {"at the bottom", 400, 750, 350, 580},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoomMeasure r;
    OpenRoomMeasure(r, "1200x0", c.x, c.y, 10, 5, 1000, 800);
    EXPECT_EQ(r.Left, c.left);
    EXPECT_EQ(r.Top, c.top);
    EXPECT_EQ(r.HeaderTop, c.top - 21);
  }
}

TEST(PlanRoomMeasure, PointerPicksMarksAndPoints) {
  RoomMeasure r;
  OpenRoomMeasure(r, "1200x0", 400, 300, 0, 0, 1000, 800);
  BuildRoomMeasureMarks(r, 0);
  std::string edit19 = "1200";
  // The bottom mark lies at y 210, ten pixels a mark.
  EXPECT_EQ(RoomMeasureMove(r, 60, 210, false, edit19), 0);
  EXPECT_EQ(edit19, "700");
  EXPECT_EQ(r.Pick, 0);
  EXPECT_EQ(r.MarkShown, 1);
  // Another mark first puts the lit one back.
  EXPECT_EQ(RoomMeasureMove(r, 60, 200, false, edit19), 1);
  EXPECT_EQ(edit19, "750");
  EXPECT_EQ(r.MarkShown, 0);
  // Nothing within 8 pixels: nothing changes.
  r.Marks.resize(1);
  EXPECT_EQ(RoomMeasureMove(r, 60, 218, false, edit19), -1);
  EXPECT_EQ(edit19, "750");
  EXPECT_EQ(r.HitMarkShown, 0);

  RoomMeasure g;
  OpenRoomMeasure(g, "1200x300", 400, 300, 0, 0, 1000, 800);
  BuildRoomMeasureMarks(g, 0);
  // Point 0: x mark at x 40, y mark at y 210; half points are skipped
  // while they are hidden.
  EXPECT_EQ(RoomMeasureMove(g, 40, 210, false, edit19), 0);
  EXPECT_EQ(edit19, "700*-200");
  RoomMeasure h = g;
  h.MarkShown = 0;
  EXPECT_EQ(RoomMeasureMove(h, 57, 210, false, edit19), 2) << "point 1 is half: the next full one";

  // The picked values become the dimension label of the next point; two
  // values need their "*".
  RoomMeasure y;
  OpenRoomMeasure(y, "0x300", 400, 300, 0, 0, 1000, 800);
  const struct {
    RoomMeasure* R;
    const char* Label;
    const char* Edit19;
    const char* Expected;
    bool Refused;
  } cases[] = {{&g, "1200x300", "700*-200", "700x-200", false},
               {&r, "1200x0", "750", "750x0", false},
               {&y, "0x300", "250", "0x250", false},
               {&g, "1200x300", "700", "1200x300", true}};
  for (const auto& c : cases) {
    bool refused = false;
    EXPECT_EQ(RoomMeasureLabel(*c.R, c.Label, c.Edit19, refused), c.Expected) << c.Edit19;
    EXPECT_EQ(refused, c.Refused) << c.Edit19;
  }
}

}  // namespace
}  // namespace vorb
