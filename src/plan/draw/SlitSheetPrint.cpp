/*
 * Prints each slit pattern of a SlitSheet on one page, four patterns to a band in quarter-width
 * columns, each band 20 line heights tall. SlitSheetJob wraps DrawSlitSheet in a landscape print
 * job.
 */
#include "common/draw/QtText.h"
#include "plan/draw/SlitSheetPrint.h"

namespace vorb {

namespace {

const char* const kPatternNames[4] = {"垂直スリットパタン１", "垂直スリットパタン２", "水平スリットパタン１",
                                      "水平スリットパタン２"};

}  // namespace

void DrawSlitSheet(PageCanvas& c, const SlitSheet& sheet) {
  const int w = c.PageWidth() - 100, h = c.PageHeight() - 100;
  const int mx = (w * 89 / 1000) / 120;
  const int my = h * 25 / 300;
  const int top = my / 12;
  const int cw = (w - mx) / 4;
  const int lh = (h - my) / 40;
  c.SetPen(2);
  for (size_t r = 0; r < kSlitPatterns; ++r) {
    const int col = static_cast<int>(r % 4), band = static_cast<int>(r / 4);
    const int x0 = col * cw + mx;
    const int y0 = band * 20 * lh + top + my;
    // Patterns 0 and 4 open a band, so only they carry its heading.
    if (r == 0 || r == 4) {
      c.SetFont(PrintFont{QStringLiteral("ＭＳ ゴシック"), 12, false, true});
      c.Text(x0, y0, r == 0 ? QStringLiteral("構造スリット仕様（シングル配筋の壁）")
                            : QStringLiteral("構造スリット仕様（ダブル配筋の壁）"));
    }
    c.SetFont(PrintFont{QStringLiteral("ＭＳ ゴシック"), 10, false, true});
    c.Text(x0, y0 + 2 * lh, QStringLiteral("<") + QString::fromUtf8(kPatternNames[col]) + QStringLiteral(">"));
    const auto lines = SlitSheetLines(r, sheet[r]);
    for (int j = 0; j < 13; ++j) {
      const int y = y0 + (j + 4) * lh;
      // The first two lines start at the column edge, the rest a quarter column in, leaving room
      // for the labels at j = 3, 7 and 10.
      c.Text(j < 2 ? x0 : x0 + cw / 4, y, Q(lines[static_cast<size_t>(j)]));
      if (j == 3) c.Text(x0, y, QStringLiteral("差し筋"));
      if (j == 7) c.Text(x0, y, QStringLiteral("補強筋Ａ"));
      if (j == 10) c.Text(x0, y, QStringLiteral("補強筋Ｂ"));
    }
  }
}

PrintJob SlitSheetJob(const SlitSheet& sheet) {
  PrintJob job;
  job.title = QStringLiteral("構造スリット仕様");
  job.landscape = true;
  // The sheet is captured by value, so the job can draw after the caller's sheet is gone.
  job.draw = [sheet](PageCanvas& c) { DrawSlitSheet(c, sheet); };
  return job;
}

}  // namespace vorb
