/*
 * Covers the page frame geometry, the page-number and amount texts, and the printers of level-1
 * details, slit pages and the grand total sheet. All pages are drawn into MemoRecordingTarget, so
 * they can be searched by text, position, orientation and font. MemoPrintJob is shown to run its
 * drawing callback once to learn the first page's orientation, and again on each draw. The PDF
 * case writes real files and reads them back with pdftotext, and with pdfinfo when that tool is
 * found.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "reports/MemoFixture.h"
#include "reports/MemoFrame.h"
#include "reports/MemoSlits.h"
#include "reports/draw/MemoPrint.h"

namespace vorb {
namespace {

using test::Member;
using test::MemoFixture;

TEST(MemoFrame, GeometryOfThePage) {
  struct Case {
    int width, height, cols, rows;
    bool portrait;
    MemoPageFrame want;
  };
  // Only the eight named fields below are compared; the other values in want play no part.
  const Case cases[] = {
      {6000, 4200, 39, 36, false, {5990, 4100, 533, 4, 341, 39, 36, 153, 104, 3996, 6000, 4200}},
      {4200, 6000, 10, 61, true, {4100, 5900, 364, 150, 491, 10, 61, 395, 88, 5812, 4200, 6000}},
  };
  for (const Case& c : cases) {
    MemoPageFrame f = MakeMemoPageFrame(c.width, c.height, c.cols, c.rows, c.portrait);
    // Comparing whole arrays makes a failure print all eight fields side by side.
    EXPECT_EQ((std::array{f.W, f.H, f.PrintUnit, f.Left, f.Top, f.ColW, f.RowH, f.FooterY}),
              (std::array{c.want.W, c.want.H, c.want.PrintUnit, c.want.Left, c.want.Top, c.want.ColW, c.want.RowH,
                          c.want.FooterY}));
  }
}

TEST(MemoFrame, PageNumbersAndAmounts) {
  struct Number {
    bool on;
    int32_t start, count;
    const char* text;
  };
  // The number is the start plus the page count, right-aligned in ten places after "No ": 5 + 2
  // prints 7. With numbering off, only "No " remains; 2000000000 + 147483647 just reaches the
  // int32 maximum.
  const Number numbers[] = {{true, 5, 0, "No          5"},
                            {true, 5, 2, "No          7"},
                            {false, 5, 2, "No "},
                            {true, 2000000000, 147483647, "No 2147483647"},
                            {true, -1000000000, 0, "No    -1000000000"}};  // longer than 10: padded to 14
  for (const Number& n : numbers) {
    MemoSettings s;
    s.MemoPageNumbering = n.on;
    s.MemoStartPage = n.start;
    s.MemoPageCount = n.count;
    EXPECT_EQ(MemoPageNumberText(s), n.text);
  }
  // The value is rounded to d places before it is grouped by thousands, so 999.999 at 2 places
  // prints 1,000.00; a minus sign leads the grouped digits.
  const std::tuple<double, int, const char*> amounts[] = {
      {12345.678, 2, "12,345.68"}, {0.5, 2, "0.50"},       {1234567.891, 2, "1,234,567.89"},
      {-1234.5, 2, "-1,234.50"},   {12.34567, 3, "12.346"}, {999.999, 2, "1,000.00"}};
  for (auto [v, d, text] : amounts) EXPECT_EQ(MemoAmount(v, d), text) << v;
}

// Texts of one recorded page.
std::vector<QString> TextsOf(const RecordingCanvas& page) {
  std::vector<QString> out;
  for (const auto& item : page.Texts()) out.push_back(item.text);
  return out;
}

bool Has(const RecordingCanvas& page, const QString& text) { return page.FindText(text) != nullptr; }

// Class 0 lines are named F1 and other classes コンクリート; every line carries D13, whose text "  D13"
// the page tests count.
Level1Line Line(int32_t cls, const std::string& result) {
  Level1Line l;
  l.LineClass = cls;
  l.ItemName = cls ? "コンクリート" : "F1";
  l.BarKind = "D13";
  l.Quantity = result;
  return l;
}

TEST(MemoLevel1Pages, LinesBreakAfterFiftyNineBands) {
  struct Case {
    size_t lines;
    int pages;
  };
  for (const Case& c : {Case{59, 1}, Case{60, 2}, Case{150, 3}}) {
    MemoFixture fx;
    fx.s.MemoPageNumbering = true;
    fx.s.MemoStartPage = 5;
    // Every line has class 101 and quantity 1.00, and one extra 0.00 line is added, so c.lines
    // equals the rows printed.
    std::vector<Level1Line> lines(c.lines, Line(101, "1.00"));
    lines.push_back(Line(101, "0.00"));  // never printed
    WriteResultList(fx.run.WorkFolder, "F-Level1_1.vrb", lines);
    MemoRecordingTarget target(6000, 4200);
    MemoPrintContext ctx{target, fx.s, fx.run};
    PrintLevel1Details(ctx, 1, 1);
    // Fifty-nine lines fill a page: 60 lines give 59 and 1, and 150 give 59, 59 and 32.
    ASSERT_EQ(static_cast<int>(target.Pages().size()), c.pages) << c.lines;
    // The printer stores its page count in MemoPageCount, and page p shows 5 + p.
    EXPECT_EQ(fx.s.MemoPageCount, c.pages);
    for (int p = 0; p < c.pages; ++p) {
      const RecordingCanvas& page = *target.Pages()[static_cast<size_t>(p)];
      // Detail pages are portrait even though the target is landscape-sized.
      EXPECT_FALSE(target.Landscape()[static_cast<size_t>(p)]);
      EXPECT_TRUE(Has(page, "P・各部位計算式詳細  [ 1F/基礎 ]"));
      EXPECT_TRUE(Has(page, QString("No          %1").arg(5 + p)));
      size_t want = p + 1 < c.pages ? 59 : c.lines - 59 * static_cast<size_t>(p);
      size_t got = 0;
      for (const QString& t : TextsOf(page)) got += t == "  D13";
      EXPECT_EQ(got, want);
    }
    // The size text sits at the middle of column 2, the first band below the headings.
    const auto* size = target.Pages()[0]->FindText("  D13");
    // The details frame is portrait, 10 columns by 61 rows, on the target's size turned.
    MemoPageFrame f = MakeMemoPageFrame(4200, 6000, 10, 61, true);
    EXPECT_EQ(size->points[0], QPoint(f.Left + 2 * f.ColW + f.ColW / 2 + f.PrintUnit / 60, f.Y(1) + f.Top / 20));
  }
  // Nothing to print: no page.
  MemoFixture fx;
  MemoRecordingTarget target(6000, 4200);
  MemoPrintContext ctx{target, fx.s, fx.run};
  PrintLevel1Details(ctx, 1, 1);
  EXPECT_TRUE(target.Pages().empty());
  EXPECT_EQ(fx.s.MemoPageCount, 0);
}

TEST(MemoSlitPages, BandsOfTypesAndWalls) {
  struct Case {
    int types, walls, pages;
  };
  // Twelve types by 36 walls fit one page, and one more of each gives 4 pages.
  for (const Case& c : {Case{13, 37, 4}, Case{12, 36, 1}, Case{1, 1, 1}}) {
    MemoFixture fx;
    fx.run.FloorCount = 1;
    std::vector<MemoSlitRec> recs;
    for (int w = 0; w < c.walls; ++w)
      for (int ty = 0; ty < c.types; ++ty) {
        MemoSlitRec r;
        r.TypeName = "T" + std::to_string(ty);
        r.WallName = "W" + std::to_string(w);
        r.Length = 1;
        // Direction 2 prints under the vertical slit title.
        r.Direction = 2;
        recs.push_back(r);
      }
    WriteResultList(fx.run.WorkFolder, MemoSlitFileName(1), recs);
    MemoRecordingTarget target(6000, 4200);
    MemoPrintContext ctx{target, fx.s, fx.run};
    PrintSlitLengths(ctx);
    ASSERT_EQ(static_cast<int>(target.Pages().size()), c.pages);
    const RecordingCanvas& first = *target.Pages()[0];
    EXPECT_TRUE(Has(first, "P・構造スリット集計表  ＜垂直スリット長＞"));
    // The total length is one metre per record, types times walls, printed to three places.
    EXPECT_TRUE(Has(first, QString::fromStdString(" 総長　= " + std::to_string(c.types * c.walls) + ".000 ｍ")));
  }
}

struct GrandFixture : MemoFixture {
  // Writes one part-5 record on floor 1 with concrete 2.00, filling Rebar from slot 30; each slot
  // is named by the RebarNames entry one index above it, K31 and up.
  void Kinds(int count, const char* text = "10.00") {
    Level2Rec r = Member("C1", 1);
    r.Concrete[0] = "2.00";
    for (int k = 0; k < count; ++k) {
      run.RebarNames[static_cast<size_t>(31 + k)] = "K" + std::to_string(31 + k);
      r.Rebar[static_cast<size_t>(30 + k)] = text;
    }
    Level2(5, 1, {r});
  }
  MemoRecordingTarget target{6000, 4200};
  // Totals are rebuilt first, and only the first page's texts are returned.
  std::vector<QString> Print() {
    Totals();
    MemoPrintContext ctx{target, s, run, t.get()};
    PrintGrandTotalSheet(ctx);
    return TextsOf(*target.Pages().at(0));
  }
};

TEST(MemoGrandTotalSheet, RebarColumns) {
  struct Case {
    int kinds;
    int headings;
    bool other;
  };
  // Nine kinds give nine K3 headings. A tenth kind gives eight K3 headings plus 他, which sums the
  // rest. No kinds give no headings.
  for (const Case& c : {Case{9, 9, false}, Case{10, 9, true}, Case{0, 0, false}}) {
    GrandFixture fx;
    fx.Kinds(c.kinds);
    auto texts = fx.Print();
    int headings = 0;
    for (const QString& t : texts) headings += t.trimmed().startsWith("K3") || t.trimmed() == "他";
    EXPECT_EQ(headings, c.headings) << c.kinds;
    const auto* other = fx.target.Pages()[0]->FindText(QStringLiteral("   他"));
    EXPECT_EQ(other != nullptr, c.other);
    if (c.other) {
      // The ninth column sums the ninth and tenth kinds: 20.00 on the part row and the type totals.
      MemoPageFrame f = MakeMemoPageFrame(6000, 4200, 39, 36);
      const auto* cell = fx.target.Pages()[0]->FindText(QStringLiteral("     20.00"));
      ASSERT_NE(cell, nullptr);
      // Rebar columns begin at column 16 of the 39-column frame, so the ninth lands on X(24).
      EXPECT_EQ(cell->points[0].x(), f.X(8 + 16) + f.PrintUnit / 60);
      EXPECT_FALSE(fx.target.Pages()[0]->FindText(QStringLiteral("   K40")));
    }
    // The type totals of concrete, formwork and rebar print 100.0 whatever they hold, the
    // column row its share of the concrete.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("100.0")), 4);
  }
}

TEST(MemoGrandTotalSheet, UnitsWeldsAndFloorPages) {
  {
    GrandFixture fx;
    // With kg output and ton display, 12345.67 is expected as 12.346, three places, under a ton
    // heading.
    fx.s.RebarInKg = true;
    fx.s.TonDisplay = true;
    fx.Kinds(1, "12345.67");
    fx.Print();
    EXPECT_TRUE(Has(*fx.target.Pages()[0], "    12.346"));
    EXPECT_TRUE(Has(*fx.target.Pages()[0], "鉄 　 　 筋　(ton)"));
  }
  {
    GrandFixture fx;
    // A weld of 12.0 prints as "   12" while 12.5 keeps its decimal; the two-label heading D13/D19
    // is drawn joined as D13D19 in a 6-point font.
    fx.run.GasLabels[1] = "D13";
    fx.run.GasLabels[2] = "D13/D19";
    Level2Rec r = Member("C1", 1);
    r.Welds[0] = "12.0";
    r.Welds[1] = "12.5";
    fx.Level2(5, 1, {r});
    fx.Print();
    const RecordingCanvas& page = *fx.target.Pages()[0];
    EXPECT_TRUE(Has(page, "   12"));
    EXPECT_TRUE(Has(page, " 12.5"));
    const auto* joined = page.FindText("D13D19");
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->font.points, 6);
  }
  {
    GrandFixture fx;
    // With totals by floor over twenty floors, page one ends at 15F and page two carries 16F to
    // 20F; both pages repeat the title and the base-data row, and both count into MemoPageCount.
    fx.run.FloorCount = 20;
    for (int f = 1; f <= 20; ++f) fx.run.FloorNames[static_cast<size_t>(f)] = std::to_string(f) + "F";
    fx.s.TotalsByFloor = true;
    fx.s.GirdersApart = false;
    fx.Print();
    ASSERT_EQ(fx.target.Pages().size(), 2u);
    EXPECT_TRUE(Has(*fx.target.Pages()[0], "15F"));
    EXPECT_FALSE(Has(*fx.target.Pages()[0], "16F"));
    EXPECT_TRUE(Has(*fx.target.Pages()[1], "20F"));
    for (const auto& page : fx.target.Pages()) {
      EXPECT_TRUE(Has(*page, "P・階別総集計表"));
      EXPECT_TRUE(Has(*page, "     建築基礎データ"));
      EXPECT_FALSE(Has(*page, " 土工事計"));  // the earthwork block is the by-part sheet's
    }
    EXPECT_EQ(fx.s.MemoPageCount, 2);
  }
  {
    GrandFixture fx;
    // With GirdersApart off, the sheet still prints the 地中梁 row and "＊＊＊" twice.
    fx.s.GirdersApart = false;
    fx.Print();
    const RecordingCanvas& page = *fx.target.Pages()[0];
    EXPECT_TRUE(Has(page, "地中梁"));
    auto texts = TextsOf(page);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("＊＊＊")), 2);
  }
}

// A run is one print job: its pages follow one another on the job's canvas,
// each in its own orientation, the document taking the first page's; every
// drawing of the job draws the run anew.
TEST(MemoPrintJob, PagesOfARunKeepTheirOrientationsOnOneCanvas) {
  struct Case {
    const char* what;
    std::vector<bool> landscape;
  };
  const Case cases[] = {
      {"landscape first", {true, false, true}},
      {"portrait first", {false, true, true, false}},
      {"one page", {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // drawn counts the callback runs; sizes is cleared on every run, so it holds only the last
    // drawing's pages.
    int drawn = 0;
    std::vector<QSize> sizes;
    auto job = MemoPrintJob(QStringLiteral("memo"), [&](MemoPageTarget& target) {
      ++drawn;
      sizes.clear();
      for (bool landscape : c.landscape) {
        PageCanvas& canvas = target.NextPage(landscape);
        sizes.emplace_back(canvas.PageWidth(), canvas.PageHeight());
        canvas.Text(100, 100, QString::number(sizes.size()));
      }
    });
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(drawn, 1);  // drawn once to learn the document's orientation
    EXPECT_EQ(job->title, "memo");
    EXPECT_EQ(job->landscape, c.landscape.front());
    // Replaying the job into a canvas shaped like the first page runs the callback a second time.
    RecordingCanvas rec(c.landscape.front() ? 7000 : 5000, c.landscape.front() ? 5000 : 7000, 600);
    job->draw(rec);
    EXPECT_EQ(drawn, 2);
    ASSERT_EQ(rec.Pages(), static_cast<int>(c.landscape.size()));
    for (size_t p = 0; p < c.landscape.size(); ++p) {
      const int page = static_cast<int>(p + 1);
      // Each page keeps the orientation passed to NextPage, and its canvas reports width and
      // height to match; text drawn on page p, counting from 1, is found on page p.
      EXPECT_EQ(rec.Orientation(page), c.landscape[p] ? PageOrientation::Landscape : PageOrientation::Portrait) << page;
      EXPECT_EQ(sizes[p].width() > sizes[p].height(), c.landscape[p]) << page;
      EXPECT_EQ(rec.FindText(QString::number(page))->page, page);
    }
  }
}

TEST(MemoPrintJob, ARunWithoutPagesIsNoJobAndARunErrorComesFirst) {
  // A callback that starts no page gives no job. An exception thrown while learning the
  // orientation leaves MemoPrintJob even after a page has been started.
  EXPECT_FALSE(MemoPrintJob(QStringLiteral("memo"), [](MemoPageTarget&) {}).has_value());
  EXPECT_THROW(MemoPrintJob(QStringLiteral("memo"),
                            [](MemoPageTarget& target) {
                              target.NextPage(true);
                              throw std::runtime_error("BukkenMain.vrb");
                            }),
               std::runtime_error);
}

TEST(MemoPdf, OneDocumentWithAnOrientationPerPage) {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  // The case is skipped when pdftotext is not on the path.
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  GrandFixture fx;
  fx.Kinds(2);
  // One level-1 line for floor 1, part 1 adds one details page after the grand total sheet.
  WriteResultList(fx.run.WorkFolder, "F-Level1_1.vrb", std::vector<Level1Line>{Line(101, "1.00")});
  fx.Totals();
  QTemporaryDir dir;
  const QString file = dir.filePath("memo.pdf");
  auto job = MemoPrintJob(QStringLiteral("memo"), [&](MemoPageTarget& target) {
    MemoPrintContext ctx{target, fx.s, fx.run, fx.t.get()};
    PrintGrandTotalSheet(ctx);
    PrintLevel1Details(ctx, 1, 1);
  });
  ASSERT_TRUE(job.has_value());
  ASSERT_TRUE(WritePdf(file, *job));
  // Runs pdftotext with layout kept, writing to standard output, and waits at most 30 seconds.
  auto pdfText = [&](const QString& pdf) {
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const QString text = pdfText(file);
  EXPECT_TRUE(text.contains(QStringLiteral("P・部位別総集計表"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("P・各部位計算式詳細")));
  EXPECT_EQ(text.count('\f'), 2);  // two pages
  // The sheet is landscape, the formula details portrait.
  const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
  // pdfinfo is optional; without it the orientation check is skipped.
  if (!pdfinfo.isEmpty()) {
    QProcess info;
    info.start(pdfinfo, {"-f", "1", "-l", "2", file});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // Sizes are read from the "Page N size: W x H" lines, and a page is wide when W exceeds H; one
    // digit suffices for pages 1 and 2.
    QRegularExpression size(QStringLiteral("Page +(\\d) size: +([\\d.]+) x ([\\d.]+)"));
    std::vector<bool> wide;
    for (auto it = size.globalMatch(out); it.hasNext();) {
      auto m = it.next();
      wide.push_back(m.captured(2).toDouble() > m.captured(3).toDouble());
    }
    EXPECT_EQ(wide, (std::vector<bool>{true, false})) << out.toStdString();
  }

  // The second pattern: the floor sheet and the level-2 sheets.
  const QString file2 = dir.filePath("memo2.pdf");
  // Pattern 2 prints level 3 and level 2 for floor 1 only, with sheets 1, 2, 4 and 5 on.
  fx.s.Sheets = {false, true, true, false, true, true};
  auto job2 = MemoPrintJob(QStringLiteral("memo"), [&](MemoPageTarget& target) {
    MemoPrintContext ctx{target, fx.s, fx.run, fx.t.get()};
    MemoPrintRequest req;
    req.Level3 = req.Level2 = true;
    req.FirstFloor = req.LastFloor = 1;
    PrintMemoPattern2(ctx, req);
  });
  ASSERT_TRUE(job2.has_value());
  ASSERT_TRUE(WritePdf(file2, *job2));
  const QString text2 = pdfText(file2);
  // Proportional Mincho: the extracted text keeps the words, not the blanks.
  EXPECT_TRUE(text2.contains(QStringLiteral("< 1F >"))) << text2.toStdString();
  EXPECT_TRUE(text2.contains(QStringLiteral("土間スラブ")));
  // The level-2 heading on the second PDF joins the floor name with the part name.
  EXPECT_TRUE(text2.contains(QStringLiteral("1F/柱")));
}

}  // namespace
}  // namespace vorb
