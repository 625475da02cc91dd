// The plan's editing aids painted from the model: the zoom tool's frame and
// its offset draft while 作成 waits for its answer, and the area pieces of
// the open room with their total when the rectangles come first.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "PaintedPlan.h"
#include "takeoff/draw/CfEditAidsPaint.h"
#include "takeoff/draw/CfFormulaPlan.h"
#include "takeoff/geometry/GeoTestHelpers.h"

namespace vorb {
namespace {

// The open room's plan in 500 × 500 pixels (an 8 × 4 m room puts (0, 0) at
// pixel (50, 350) and (8, 4) at (450, 150)), painted by one step.
struct AidsPlan : test::PaintedPlan {
  explicit AidsPlan(const std::vector<GeoPoint>& room) {
    e.RoomEditState = 2;
    e.CoreLineSetOn = false;
    e.Room.lines[CfRoomRecords::kLines] = test::RoomLines(room);
  }
};

TEST(EditAidsPaint, TheZoomFrameAndItsDraftShowWhileTheQuestionWaits) {
  struct Case {
    int tag, page, exterior;
    bool shown;
  } cases[] = {{1, 0, 0, true}, {0, 0, 0, false}, {0, 1, 2, true}, {0, 1, 1, false}};
  for (const Case& c : cases) {
    AidsPlan f({{0, 0}, {8, 0}, {8, 4}, {0, 4}});
    f.e.ZoomToolTag = c.tag;
    f.e.Page1 = c.page;
    f.e.ExteriorPlace = c.exterior;
    f.e.FrameSegsA = {SegOf(0, 0, 8, 0)};
    f.e.FrameSegsB = {SegOf(0, 2, 8, 2)};
    f.Paint(PaintOffsetFrames);
    EXPECT_EQ(f.img.pixelColor(250, 350), c.shown ? cfplan::Blue : cfplan::White) << c.tag << " " << c.page;
    EXPECT_EQ(f.img.pixelColor(250, 250), c.shown ? cfplan::Red : cfplan::White) << c.tag << " " << c.page;
  }
}

TEST(EditAidsPaint, AreaPiecesAreLabelledAndTotalledWhenRectanglesComeFirst) {
  // An L of 8 × 4 m and 4 × 2 m.
  AidsPlan f({{0, 0}, {8, 0}, {8, 4}, {4, 4}, {4, 6}, {0, 6}});
  f.v.PlanArea = true;
  f.v.AreaMethod = 0;
  f.Paint(PaintFormulaPlan);
  int pieces = 0;
  const CfDrawnText* total = nullptr;
  for (const CfDrawnText& t : f.texts) {
    if (t.Text.rfind("#", 0) == 0 && t.Text.find('=') != std::string::npos) {
      ++pieces;
      EXPECT_EQ(t.Pen, cfplan::Red) << t.Text;
      EXPECT_EQ(t.Box, cfplan::White) << t.Text;
    }
    if (t.Text.rfind("面積合計=", 0) == 0) total = &t;
  }
  EXPECT_GE(pieces, 2);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->Text, "面積合計=40.00m2");
  EXPECT_TRUE(total->Bold);
  // Above the room's left-most x and top-most y.
  const QPoint corner = PlanToPixel(PlanTransformOf(f.e, f.v), 0, 6);
  EXPECT_EQ(total->At, QPoint(corner.x(), corner.y() - 20));
}

}  // namespace
}  // namespace vorb
