// The print layer: what a report draws reaches the recording canvas with
// its pen and font, and a real document comes out of the painter canvas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "common/draw/PageCanvas.h"
#include "common/forms/PrintPreview.h"
#include "support/ScriptedUserIO.h"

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

// The room a text takes: on the recording canvas the font's height at the
// resolution and half of it for each cp932 byte; on a painter canvas what
// the face measures, growing with the text and the font.
TEST(PageCanvas, TextExtentFollowsTheFontAndTheText) {
  RecordingCanvas rec(7000, 4900, 600);
  struct Case {
    double points;
    const char* text;
    QSize want;
  } cases[] = {{12, "見出し", {300, 100}}, {12, "12.50", {250, 100}}, {6, "ｱ1", {50, 50}}, {12, "", {0, 100}}};
  for (const Case& c : cases) {
    rec.SetFont(PrintFont{"ＭＳ ゴシック", c.points});
    EXPECT_EQ(rec.TextExtent(QString::fromUtf8(c.text)), c.want) << c.text;
  }
  QImage img(800, 600, QImage::Format_RGB32);
  QPainter painter(&img);
  PainterCanvas canvas(painter, img, img.size(), [&](PageOrientation) { return img.size(); });
  canvas.SetFont(PrintFont{"ＭＳ ゴシック", 10});
  const QSize two = canvas.TextExtent("00"), four = canvas.TextExtent("0000");
  EXPECT_GT(two.width(), 0);
  EXPECT_GT(four.width(), two.width() * 3 / 2);
  EXPECT_EQ(four.height(), two.height());
  canvas.SetFont(PrintFont{"ＭＳ ゴシック", 20});
  EXPECT_GT(canvas.TextExtent("00").height(), two.height() * 3 / 2);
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

// Three pages: the document's landscape, a portrait one with a mark at
// its foot (below where a landscape page ends), then one started without
// an orientation of its own.
void DrawMixed(PageCanvas& c) {
  c.Text(10, 10, "横");
  c.NewPage(PageOrientation::Portrait);
  c.Text(10, 10, "縦");
  c.Fill(0, c.PageHeight() - 400, c.PageWidth(), c.PageHeight(), Qt::black);
  c.NewPage();
  c.Text(10, 10, "横2");
}

TEST(PageCanvas, RecordsEachPageInItsOwnOrientation) {
  RecordingCanvas rec(7000, 4900, 600);
  std::vector<QSize> sizes;
  rec.NewPage(PageOrientation::Portrait);
  sizes.push_back({rec.PageWidth(), rec.PageHeight()});
  rec.NewPage(PageOrientation::Portrait);
  sizes.push_back({rec.PageWidth(), rec.PageHeight()});
  rec.NewPage();
  sizes.push_back({rec.PageWidth(), rec.PageHeight()});
  rec.NewPage(PageOrientation::Landscape);
  sizes.push_back({rec.PageWidth(), rec.PageHeight()});
  EXPECT_EQ(sizes, (std::vector<QSize>{{4900, 7000}, {4900, 7000}, {7000, 4900}, {7000, 4900}}));
  const std::vector<PageOrientation> want{PageOrientation::Landscape, PageOrientation::Portrait,
                                          PageOrientation::Portrait, PageOrientation::Landscape,
                                          PageOrientation::Landscape};
  ASSERT_EQ(rec.Pages(), 5);
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(rec.Orientation(p), want[static_cast<size_t>(p - 1)]) << "page " << p;

  // A portrait document comes back to portrait on a plain new page.
  RecordingCanvas portrait(4900, 7000, 600);
  portrait.NewPage(PageOrientation::Landscape);
  portrait.NewPage();
  EXPECT_EQ(portrait.Orientation(3), PageOrientation::Portrait);
  EXPECT_EQ(portrait.PageWidth(), 4900);
}

// The page sizes of a PDF file, in points, as its page objects give them.
std::vector<QSizeF> PdfPageSizes(const QByteArray& pdf) {
  std::vector<QSizeF> out;
  static const QRegularExpression box(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])");
  for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
    const auto m = it.next();
    out.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  return out;
}

TEST(PageCanvas, APdfOfMixedPagesTurnsEachPage) {
  QTemporaryDir dir;
  for (bool landscape : {true, false}) {
    const QString file = dir.filePath(landscape ? "landscape.pdf" : "portrait.pdf");
    ASSERT_TRUE(WritePdf(file, PrintJob{"mixed", landscape, DrawMixed}));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::vector<QSizeF> sizes = PdfPageSizes(f.readAll());
    ASSERT_EQ(sizes.size(), 3u) << "landscape " << landscape;
    const auto wide = [](QSizeF s) { return s.width() > s.height(); };
    EXPECT_EQ(wide(sizes[0]), landscape);
    EXPECT_FALSE(wide(sizes[1])) << "the portrait page";
    EXPECT_EQ(wide(sizes[2]), landscape) << "a plain new page takes the document's orientation";
    EXPECT_NEAR(sizes[1].height(), 841.9, 0.5) << "A4";
  }
}

TEST(PrintPreview, MixedPagesAreShownEachOnItsOwnPaper) {
  const PagesPreview preview(PrintJob{"mixed", true, DrawMixed});
  const auto& pages = preview.Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_GT(pages[0].width(), pages[0].height());
  EXPECT_LT(pages[1].width(), pages[1].height());
  EXPECT_GT(pages[2].width(), pages[2].height());
  // The mark at the foot of the portrait page is drawn there, in the last
  // quarter of the paper, not where a landscape page would end.
  const QImage& p = pages[1];
  int dark = 0;
  for (int y = p.height() * 3 / 4; y < p.height(); ++y) dark += qGray(p.pixel(p.width() / 2, y)) < 128;
  EXPECT_GT(dark, 40);
}

// Pages are shown whole in width, smaller where the screen is narrower than
// a landscape page with the preview's frame.
TEST(PrintPreview, PagesAreShownWholeInWidth) {
  PagesPreview preview(PrintJob{"mixed", true, DrawMixed});
  preview.show();
  QApplication::processEvents();
  const auto* area = preview.findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  for (const QLabel* label : preview.findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) {
      EXPECT_LE(label->pixmap().width(), area->viewport()->width());
    }
  }
}

TEST(PrintPreview, ADocumentOfOneOrientationKeepsQtsPreview) {
  struct Case {
    const char* name;
    std::function<void(PageCanvas&)> draw;
    bool ownPreview;
  } cases[] = {{"mixed", DrawMixed, true}, {"one orientation", Draw, false}};
  for (const Case& c : cases) {
    QString shown;
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      shown = w == nullptr                                ? QString()
              : qobject_cast<QPrintPreviewDialog*>(w)     ? QStringLiteral("qt")
              : w->objectName() == QLatin1String("PagesPreview") ? QStringLiteral("own")
                                                                  : w->objectName();
      if (w) w->close();
    });
    RunPrintJob(PrintJob{c.name, true, c.draw}, nullptr);
    EXPECT_EQ(shown, c.ownPreview ? "own" : "qt") << c.name;
  }
}

// A print that cannot be written is said, naming where it went; the
// preview stays for another try.
TEST(PrintPreview, APrintThatCannotBeWrittenIsNamed) {
  QTemporaryDir dir;
  struct Case {
    QString file;
    bool printed;
  } cases[] = {{dir.filePath("out.pdf"), true}, {dir.filePath("missing/out.pdf"), false}};
  for (const Case& c : cases) {
    test::ScriptedUserIO io;
    QPrinter printer(QPrinter::PrinterResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(c.file);
    EXPECT_EQ(PrintChosen(printer, PrintJob{"one", true, Draw}), c.printed) << c.file.toStdString();
    EXPECT_EQ(io.Texts().empty(), c.printed) << c.file.toStdString();
    if (!c.printed) {
      ASSERT_FALSE(io.Texts().empty());
      EXPECT_EQ(io.LastText(), "印刷できませんでした。\r\r" + c.file.toStdString());
    }
  }
}

}  // namespace
}  // namespace vorb
