// The print layer: what a report draws reaches the recording canvas with
// its pen and font, and a real document comes out of the painter canvas.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/draw/PageCanvas.h"

namespace vorb {
namespace {

void Draw(PageCanvas& c) {
  c.SetPen(6);
  c.Polyline({QPoint(10, 10), QPoint(100, 10), QPoint(100, 50)});
  c.SetPen(2, PenStyle::Dot, Qt::red);
  c.Line(0, 0, 5, 5);
  c.SetFont(PrintFont{"ＭＳ Ｐ明朝", 12, false, true});
  c.Text(20, 30, "見出し");
  c.NewPage();
  c.Rectangle(1, 2, 3, 4);
  c.Text(7, 8, "2頁");
}

TEST(PageCanvas, RecordsWhatIsDrawnWithPenFontAndPage) {
  RecordingCanvas rec(7000, 4900, 600);
  Draw(rec);
  EXPECT_EQ(rec.Pages(), 2);
  ASSERT_EQ(rec.Items().size(), 5u);
  EXPECT_EQ(rec.Items()[0].penWidth, 6);
  EXPECT_EQ(rec.Items()[1].penStyle, PenStyle::Dot);
  EXPECT_EQ(rec.Items()[1].penColor, QColor(Qt::red));
  const auto* title = rec.FindText("見出し");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->points[0], QPoint(20, 30));
  EXPECT_EQ(title->font.points, 12);
  EXPECT_EQ(title->page, 1);
  EXPECT_EQ(rec.FindText("2頁")->page, 2);
}

TEST(PageCanvas, SheetFontsAreDrawnWithTheIpaFaces) {
  struct Case {
    const char* name;
    bool fixed;
    const char* family;
  } cases[] = {{"ＭＳ ゴシック", false, "IPAGothic"},  {"ＭＳ Ｐゴシック", false, "IPAPGothic"},
               {"ＭＳ Ｐゴシック", true, "IPAGothic"},  {"ＭＳ 明朝", false, "IPAMincho"},
               {"ＭＳ Ｐ明朝", false, "IPAPMincho"},    {"ＭＳ Ｐ明朝", true, "IPAMincho"},
               {"ＭＳゴシック", false, "IPAGothic"},    {"Noto Sans CJK JP", false, "Noto Sans CJK JP"}};
  for (const auto& c : cases)
    EXPECT_EQ(PrintFontFamily(QString::fromUtf8(c.name), c.fixed), QString(c.family)) << c.name;
}

TEST(PageCanvas, OneJobIsOnePdfDocument) {
  QTemporaryDir dir;
  const QString file = dir.filePath("sheet.pdf");
  PrintJob job{"sheet", true, Draw};
  ASSERT_TRUE(WritePdf(file, job));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 2) << "two pages in one document";
}

}  // namespace
}  // namespace vorb
