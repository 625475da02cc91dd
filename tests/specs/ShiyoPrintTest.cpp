// The printed specification sheet on a recording canvas: its title, its
// cells and its rules where the sheet puts them.
#include <gtest/gtest.h>

#include "specs/draw/ShiyoPrint.h"

namespace vorb {
namespace {

TEST(ShiyoPrint, SheetOfOnePartAndType) {
  // The sheet has 35 rows of 12 cells, and empty strings print nothing.
  ShiyoSheetCells cells(35, std::vector<std::string>(12));
  cells[0][1] = "　規格　→";
  cells[0][2] = "規格なし";
  cells[2][1] = "継手(d,m)";
  cells[2][2] = "40d";
  cells[34][11] = "last";
  // A4 landscape at 600 dpi: 7016 x 4961.
  RecordingCanvas c(7016, 4961, 600);
  DrawShiyoSheet(c, cells, "土間", "仕様2");

  const int W = 7006, H = 4861;
  // With these sizes: g = 7006*89/1000 = 623, x0 = 5, y0 = 4861*25/300 = 405, cw = 7001/12 = 583
  // and h = 4456/35 = 127.
  const int g = W * 89 / 1000, x0 = g / 120, y0 = H * 25 / 300, cw = (W - x0) / 12, h = (H - y0) / 35;
  ASSERT_EQ(g, 623);
  const auto* title = c.FindText("{仕様} 土間  仕様2");
  ASSERT_NE(title, nullptr);
  // The title sits at (5+207, 405-135) = (212, 270).
  EXPECT_EQ(title->points[0], QPoint(x0 + g / 3, y0 - y0 / 3));
  EXPECT_EQ(title->font.points, 12);
  EXPECT_EQ(title->font.name, "ＭＳ Ｐ明朝");
  EXPECT_TRUE(title->font.fixedPitch);
  struct Cell {
    const char* text;
    int row, col;
  } expected[] = {{"　規格　→", 0, 1}, {"規格なし", 0, 2}, {"継手(d,m)", 2, 1}, {"40d", 2, 2}, {"last", 34, 11}};
  for (const auto& e : expected) {
    const auto* t = c.FindText(QString::fromUtf8(e.text));
    ASSERT_NE(t, nullptr) << e.text;
    // A cell's text starts at (x0 + cw*col + 10, y0 + h*row + 20). For "40d" in row 2, column 2
    // that is (1181, 679).
    EXPECT_EQ(t->points[0], QPoint(x0 + cw * e.col + g / 60, y0 + h * e.row + y0 / 20)) << e.text;
    EXPECT_EQ(t->font.points, 10);
  }
  // Six texts are drawn: the title and the five filled cells.
  EXPECT_EQ(c.Texts().size(), 6u) << "empty cells print nothing";

  int frames = 0, verticals = 0, horizontals = 0;
  for (const auto& it : c.Items()) {
    if (it.kind == RecordingCanvas::Kind::Polyline) {
      ++frames;
      EXPECT_EQ(it.penWidth, 6);
      EXPECT_EQ(it.points.front(), QPoint(x0, y0));
      // The frame is one polyline with pen width 6 that starts at (5, 405). Its third point is
      // (7005, 4733).
      EXPECT_EQ(it.points[2], QPoint(W - 1, H - h - 1));
    } else if (it.kind == RecordingCanvas::Kind::Line) {
      EXPECT_EQ(it.penWidth, 2);
      if (it.points[0].x() == it.points[1].x()) {
        ++verticals;
        // The vertical rules stop at y0 + 34h = 4723, and the horizontal rules run to x = W.
        EXPECT_EQ(it.points[1].y(), y0 + 34 * h);
      } else {
        ++horizontals;
        EXPECT_EQ(it.points[1].x(), W);
      }
    }
  }
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(verticals, 11);
  EXPECT_EQ(horizontals, 33);
  EXPECT_EQ(c.Pages(), 1);

  const PrintJob job = ShiyoSheetJob(cells, "土間", "仕様2");
  EXPECT_TRUE(job.landscape);
  EXPECT_EQ(job.title, "{仕様} 土間  仕様2");
}

}  // namespace
}  // namespace vorb
