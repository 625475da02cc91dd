// The printout of the merged print tables: the two page records read from
// the list and the merged tables, the finished texts of the four sheets
// with their empty flags, and the sheets drawn on recording pages (one
// device unit per logical unit, the page shifted right by the offset).
#include <gtest/gtest.h>

#include <QStringList>

#include "reports/AllPrintDbPages.h"
#include "reports/draw/AllPrintDbSheets.h"

namespace vorb {
namespace {

// Captions for the misc parts, passed to every sheet builder. The grand total sheet captions its
// row 14 with entry 3, "雑3".
const std::array<std::string, 4> kMisc = {"", "雑1", "雑2", "雑3"};
// How far the recording pages shift every sheet to the right. Every expected x coordinate below
// adds it.
constexpr int kOffset = 200;

// Builds a level-4 row for one part, totalled over all floors and numbers (Floor and No are
// kAllCode). The data page takes rows like this into the slot of their part.
PrintLevel2Row Level4(int32_t part, int32_t key) {
  PrintLevel2Row r;
  r.Key = key;
  r.Level = 4;
  r.Floor = kAllCode;
  r.No = kAllCode;
  r.Part = part;
  return r;
}

// A cell's text without the blanks that right-align it.
std::string T(const std::string& s) {
  // npos covers both an empty cell and a cell of blanks only, and both give an empty string. For
  // example, "  3.00" gives "3.00".
  const size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

// Builds a data page from default merged tables, so every figure starts at zero and each test sets
// only what it checks.
AllPrintDataPage EmptyPage() { return MakeAllPrintDataPage(PrintTableData{}); }

// The width adds kOffset, so sheets drawn shifted right by kOffset still fit on the recording
// page.
RecordingCanvas Canvas() { return RecordingCanvas(18600 + kOffset + 10, 13800 + 10, 600); }

// The texts drawn on one page, in order.
QStringList TextsOf(const RecordingCanvas& c, int page) {
  QStringList l;
  for (const auto& t : c.Texts())
    if (t.page == page) l << t.text;
  return l;
}

TEST(AllPrintDbPages, NamePageIsPackedAndCut) {
  AllPrintList list;
  // Rows 0, 2 and 4 stay empty and row 5 has no name. Only the two named rows are listed, packed
  // into slots 0 and 1 and numbered "01" and "02".
  list.Rows[1] = {"二番", "/p/b/"};
  list.Rows[3] = {"四番", "/p/" + std::string(100, 'x') + "/"};
  list.Rows[5] = {"", "/p/nameless/"};
  const AllPrintNamePage page = MakeAllPrintNamePage(list);
  EXPECT_EQ(page.Title, "選択物件一覧表");
  EXPECT_EQ(page.No[0], "01");
  EXPECT_EQ(page.Names[0], "二番");
  EXPECT_EQ(page.No[1], "02");
  // The 104-character location is cut to its first 80 characters, "/p/" and 77 x's, which also
  // drops its closing slash.
  EXPECT_EQ(page.Locations[1], "/p/" + std::string(77, 'x'));
  // The third slot stays blank: the nameless row 5 gets neither a number nor a location.
  EXPECT_EQ(page.No[2], "");
  EXPECT_EQ(page.Locations[2], "");
}

TEST(AllPrintDbPages, DataPageTakesLevel4PartRowsIntoTheirSlots) {
  PrintTableData merged;
  merged.Name.Unit = "1";
  merged.Name.Areas = {10.5, 20, 0};
  merged.Name.ConcNames[0] = "Fc21";
  merged.Name.UnitWeights[2] = 12.3456;
  merged.Name.LossRates[2] = 13;
  merged.Name.RebarFlags = "0010";
  merged.Name.WeldFlags = "01";
  // The keys 1 to 4 are distinct. wall is part 11, base is part 1, all is the all-parts row, and
  // level3 is a part-1 row that is turned into level 3 below.
  PrintLevel2Row wall = Level4(11, 1), base = Level4(1, 2), all = Level4(kAllCode, 3), level3 = Level4(1, 4);
  wall.Conc[0] = 2.5;
  wall.RebarKg[0] = 1.00004;
  wall.RebarKg[5] = 2.00004;  // each weight rounded before it is added
  base.Earth[9] = 7;
  all.Conc[0] = 99;
  level3.Level = 3;
  level3.Conc[0] = 98;
  // The rows are in mixed order, so the page must pick rows by level and part, not by position.
  merged.Level2 = {wall, all, level3, base};
  const AllPrintDataPage page = MakeAllPrintDataPage(merged);
  EXPECT_FALSE(page.Empty);
  EXPECT_EQ(page.Title, "総集計表");
  EXPECT_EQ(page.Unit, "1");
  // Fix figures carry four decimals: 10.5 becomes 105000 and 20 becomes 200000.
  EXPECT_EQ(page.Areas, (std::array<Fix, 3>{105000, 200000, 0}));
  // Part 11 lands in slot 10 and part 1 in slot 0. The all-parts row's 99 and the level-3 row's 98
  // reach neither slot, so concrete kind 0 at slot 0 stays 0.
  EXPECT_EQ(page.Conc[0][10], 25000);
  EXPECT_EQ(page.Conc[0][0], 0);
  EXPECT_EQ(page.Earth[9][0], 70000);
  // 1.00004 and 2.00004 round to 1.0000 and 2.0000, giving 30000. Adding first would give 3.00008,
  // which rounds to 30001.
  EXPECT_EQ(page.RebarKg[10], 30000);
  // Net and loss weights come from UnitWeights and LossRates of the name row: 12.3456 becomes
  // 123456 and 13 becomes 130000.
  EXPECT_EQ(page.NetKg[2], 123456);
  EXPECT_EQ(page.LossKg[2], 130000);
  // Each character of a flag string gives one flag: "0010" sets only rebar index 2, and "01" sets
  // only weld index 1.
  EXPECT_EQ(page.RebarFlags[2], 1);
  EXPECT_EQ(page.RebarFlags[3], 0);
  EXPECT_EQ(page.WeldFlags[1], 1);

  // Merged tables without level-4 rows: empty, every figure zero.
  merged.Level2 = {level3};
  // With only a level-3 row, no row qualifies, so Empty is set.
  const AllPrintDataPage none = MakeAllPrintDataPage(merged);
  EXPECT_TRUE(none.Empty);
  EXPECT_EQ(none.Conc[0][0], 0);
}

TEST(AllPrintDbSheets, GrandTotalFiguresSharesAndRatios) {
  AllPrintDataPage page = EmptyPage();
  page.Unit = "1";
  page.Conc[0][5] = 30000;  // 柱 3 m3
  page.Conc[1][6] = 10000;  // 大梁 1 m3
  page.Form[0][5] = 120000;
  page.Rebar[0][5] = 50000;
  page.Rebar[11][6] = 20000;  // kind 12 → その他
  page.Rebar[19][6] = 10000;  // kind 20 → その他
  page.RebarKg[5] = 2000000;
  page.Welds[3][5] = 120000;  // kind 4: whole
  page.Welds[4][5] = 125000;  // kind 5: with a decimal
  page.Welds[0][6] = 10000;   // kind 1 → その他
  page.LossKg[0] = 21000000;  // 2,100 kg with loss
  page.Areas = {0, 0, 0};
  page.Earth[0][5] = 10000;  // 柱 → その他 group
  page.Earth[0][3] = 30000;  // 地中大梁 → 梁
  // Column 5 holds 3 of the 4 m3 of concrete, so its share is 75.0. Row 15 is the total row, and
  // all its shares are 100.0.
  const MergedGrandTotalSheet s = MakeMergedGrandTotalSheet(page, kMisc);
  EXPECT_FALSE(s.Empty);
  EXPECT_EQ(s.Title, "総集計表（Ｋｇ計）");
  EXPECT_EQ(s.RowNames[14], "雑3");
  const auto& col = s.Main[5];
  EXPECT_EQ(T(col.C), "3.00");
  EXPECT_EQ(T(col.CShare), "75.0");
  EXPECT_EQ(T(col.Rebar[0]), "5.00");
  // Kinds 12 and 20 both fall into the その他 column 8 of 大梁: 2.00 + 1.00 = 3.00.
  EXPECT_EQ(T(s.Main[6].Rebar[8]), "3.00");
  // Weld kind 4 prints 12 without decimals, while kind 5 keeps one decimal as 12.5. Kind 1 counts
  // as その他, in column 3 of 大梁.
  EXPECT_EQ(T(col.Weld[0]), "12");
  EXPECT_EQ(T(col.Weld[1]), "12.5");
  EXPECT_EQ(T(s.Main[6].Weld[3]), "1");
  // Ratios per unit of concrete: form 12 / 3 = 4.00, and rebar weight 200 / 3 = 66.67.
  EXPECT_EQ(T(col.FPerC), "4.00");
  EXPECT_EQ(T(col.KgPerC), "66.67");
  EXPECT_EQ(T(s.Main[15].CShare), "100.0");
  EXPECT_EQ(T(s.Main[15].KgShare), "100.0");
  EXPECT_EQ(T(s.Main[15].FShare), "100.0");
  EXPECT_EQ(T(s.Main[3].FShare), "");  // nothing there
  // The totals are concrete 3 + 1 = 4.00, the weight with loss of 2,100 kg shown as 2.10, and
  // welds 12 + 12.5 + 1 = 25.50.
  EXPECT_EQ(T(s.Totals[0]), "4.00");
  EXPECT_EQ(T(s.Totals[2]), "2.10");
  EXPECT_EQ(T(s.Totals[3]), "25.50");
  EXPECT_EQ(T(s.Counted[0]), "2.10");
  EXPECT_EQ(T(s.Counted[9]), "2.10");
  // No floor area: the ratios per floor area stay empty.
  EXPECT_EQ(T(s.Ratios[0]), "");
  // Ratios[2] agrees with form 12 over concrete 4, and Ratios[5] agrees with welds 25.50 over
  // 2.10.
  EXPECT_EQ(T(s.Ratios[2]), "3.00");
  EXPECT_EQ(T(s.Ratios[5]), "12.14");
  // Earthwork groups: 梁 3 of 4, その他 1 of 4.
  EXPECT_EQ(T(s.Earth[0].Figure[3]), "3.00");
  EXPECT_EQ(T(s.Earth[0].Share[3]), "75.0");
  EXPECT_EQ(T(s.Earth[0].Figure[6]), "1.00");
  EXPECT_EQ(T(s.Earth[0].Share[7]), "100.0");
  // Earthwork kind 1 has no figures, so even its total share cell stays blank.
  EXPECT_EQ(T(s.Earth[1].Share[7]), "");
}

TEST(AllPrintDbSheets, EmptinessOfEachSheet) {
  struct Case {
    const char* what;
    void (*fill)(AllPrintDataPage&);
    bool total, earth, rebar1, rebar2;
  };
  // Each case starts from an empty page and fills only what it names. The four flags say which
  // sheets must come out empty.
  const Case cases[] = {
      {"all zero", [](AllPrintDataPage&) {}, true, true, true, true},
      {"rebar of kind 12 only, switched off", [](AllPrintDataPage& p) { p.Rebar[11][0] = 10000; }, false, true, true,
       true},
      {"areas only", [](AllPrintDataPage& p) { p.Areas[0] = 10000; }, false, true, true, true},
      {"残土 on misc part 3", [](AllPrintDataPage& p) { p.Earth[9][14] = 10000; }, false, false, true, true},
      {"kind 3 switched on with rebar",
       [](AllPrintDataPage& p) {
         p.RebarFlags[2] = 1;
         p.Rebar[2][0] = 10000;
       },
       false, true, false, true},
      {"eleven kinds switched on, the eleventh with rebar",
       [](AllPrintDataPage& p) {
         // Kinds 0 to 10 are switched on, but only index 10 has rebar. It is the eleventh kind
         // switched on, so it falls on the second rebar sheet and the first sheet stays empty.
         for (size_t j = 0; j < 11; ++j) p.RebarFlags[j] = 1;
         p.Rebar[10][0] = 10000;
       },
       false, true, true, false},
      {"weld kind 45 of 45 switched on: on neither sheet",
       [](AllPrintDataPage& p) {
         // All 45 weld kinds are switched on and only the last has a figure. The rebar sheets show
         // at most 40 weld kinds, so both stay empty while the grand total still counts this weld.
         for (size_t g = 0; g < 45; ++g) p.WeldFlags[g] = 1;
         p.Welds[44][0] = 10000;
       },
       false, true, true, true},
  };
  for (const Case& c : cases) {
    AllPrintDataPage page = EmptyPage();
    c.fill(page);
    EXPECT_EQ(MakeMergedGrandTotalSheet(page, kMisc).Empty, c.total) << c.what;
    EXPECT_EQ(MakeMergedEarthworkSheet(page, kMisc).Empty, c.earth) << c.what;
    // Each sheet has its own empty flag: the first for the sheet of the first ten switched-on
    // kinds, the second for the rest.
    const MergedRebarSheet r = MakeMergedRebarSheet(page, kMisc);
    EXPECT_EQ(r.Empty[0], c.rebar1) << c.what;
    EXPECT_EQ(r.Empty[1], c.rebar2) << c.what;
  }
}

TEST(AllPrintDbSheets, EarthworkSheetByKind) {
  AllPrintDataPage page = EmptyPage();
  page.ConcNames[0] = "Fc21";
  page.Earth[9][14] = 25000;
  page.Conc[0][0] = 10000;
  // With 1 m3 of kind 0 and 3 m3 of kind 2 on part slot 0, the 部材別計 figure there is 4.00.
  page.Conc[2][0] = 30000;
  const MergedEarthworkSheet s = MakeMergedEarthworkSheet(page, kMisc);
  EXPECT_EQ(s.Title, "総集計表（ｍ計）");
  EXPECT_EQ(T(s.Earth[9][14]), "2.50");
  EXPECT_EQ(T(s.EarthShare[9][14]), "100.0");
  // Index 15 is the total, so it repeats part slot 14's 2.50 with a 100.0 share.
  EXPECT_EQ(T(s.Earth[9][15]), "2.50");
  EXPECT_EQ(T(s.EarthShare[9][15]), "100.0");
  EXPECT_EQ(T(s.EarthShare[0][15]), "");  // a kind without figures
  EXPECT_EQ(T(s.Figure[5][0]), "4.00");   // 部材別計 of concrete
  EXPECT_EQ(T(s.Share[5][0]), "100.0");
  EXPECT_EQ(T(s.Share[0][15]), "100.0");
  // Concrete kind 1 has nothing, so its total cell stays blank rather than showing 0.00.
  EXPECT_EQ(T(s.Figure[1][15]), "");
}

TEST(AllPrintDbSheets, RebarSheetsPackTheKindsSwitchedOn) {
  AllPrintDataPage page = EmptyPage();
  // Kinds at indexes 2, 6 and 15 are switched on. Each gets a length of j + 1 on part slot 0,
  // 1,000 kg net and 1,100 kg with loss.
  for (size_t j : {2u, 6u, 15u}) {
    page.RebarFlags[j] = 1;
    page.RebarNames[j] = "D" + std::to_string(j + 1);
    page.Rebar[j][0] = static_cast<Fix>((j + 1) * 10000);
    page.NetKg[j] = 10000000;
    page.LossKg[j] = 11000000;
  }
  page.Rebar[0][0] = 990000;  // switched off: never shown
  page.RebarKg[0] = 50000;
  for (size_t g : {4u, 30u}) {
    page.WeldFlags[g] = 1;
    page.WeldNames[g] = "W" + std::to_string(g + 1);
    page.Welds[g][1] = 20000;
  }
  page.Welds[0][1] = 70000;  // switched off
  MergedRebarSheet s = MakeMergedRebarSheet(page, kMisc);
  EXPECT_FALSE(s.Empty[0]);
  EXPECT_TRUE(s.Empty[1]);
  const auto& h = s.Sheets[0];
  // Switched-on kinds are packed in index order into the first sheet's slots 0 to 2, so slot 3 has
  // no name.
  EXPECT_EQ(h.RebarNames[0], "D3");
  EXPECT_EQ(h.RebarNames[2], "D16");
  EXPECT_EQ(h.RebarNames[3], "");
  // Index 6 sits in slot 1 with 7.00. Slot 2's total row 15 shows index 15's 16.00.
  EXPECT_EQ(T(h.Rebar[1][0]), "7.00");
  EXPECT_EQ(T(h.Rebar[2][15]), "16.00");
  EXPECT_EQ(T(h.Rebar[3][0]), "");
  // The weight with loss, 11000000 or 1,100 kg, is shown divided by 1,000 as 1.10, and three kinds
  // give 3.30. NetSum prints 3 × 1,000 kg in kilograms.
  EXPECT_EQ(T(h.Counted[0]), "1.10");
  // Kg follows RebarKg by part slot, even with kind 0 switched off: 50000 in slot 0 prints 5.00
  // with a total share of 100.0.
  EXPECT_EQ(T(s.Kg[0]), "5.00");
  EXPECT_EQ(T(s.KgShare[15]), "100.0");
  EXPECT_EQ(T(s.NetSum), "3,000.00");
  EXPECT_EQ(T(s.CountedSum), "3.30");
  // Weld kinds 4 and 30 are packed into slots 0 and 1. Each has 2 on part slot 1, summing to 4,
  // and the switched-off kind 0's 7 is left out of that sum.
  EXPECT_EQ(h.WeldNames[1], "W31");
  EXPECT_EQ(T(h.Welds[0][1]), "2");
  EXPECT_EQ(T(s.WeldSum[1]), "4");
  EXPECT_EQ(T(s.WeldShare[1]), "100.0");

  // Twelve kinds and forty-five weld kinds: the second sheet from the
  // eleventh kind; welds past the fortieth only in the sums.
  page = EmptyPage();
  for (size_t j = 0; j < 12; ++j) {
    page.RebarFlags[j] = 1;
    page.RebarNames[j] = "K" + std::to_string(j + 1);
    page.NetKg[j] = 10000;
  }
  for (size_t g = 0; g < 45; ++g) {
    page.WeldFlags[g] = 1;
    page.Welds[g][0] = 10000;
  }
  s = MakeMergedRebarSheet(page, kMisc);
  EXPECT_FALSE(s.Empty[1]);
  // K1 to K10 fill the first sheet, so the second sheet begins with K11.
  EXPECT_EQ(s.Sheets[1].RebarNames[0], "K11");
  EXPECT_EQ(s.Sheets[1].RebarNames[1], "K12");
  EXPECT_EQ(T(s.Sheets[1].Net[1]), "1.00");
  // NetKg 10000 is 1 kg per kind, so 12 kinds sum to 12.00.
  EXPECT_EQ(T(s.NetSum), "12.00");
  // Slot 19 of the second sheet holds the fortieth weld kind, while the sum still counts all 45.
  EXPECT_EQ(T(s.Sheets[1].Welds[19][0]), "1");
  EXPECT_EQ(T(s.WeldSum[0]), "45");
}

TEST(AllPrintDbDraw, ProjectListSheetCellsAndRules) {
  AllPrintList list;
  list.Rows[0] = {"第一物件", "/home/u/物件/第一/"};
  RecordingCanvas c = Canvas();
  PrtOptions opt;
  // A fixed time makes the page header predictable: date, time and page number in one string.
  opt.When = QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7));
  opt.Dated = false;  // the merged sheets are always dated
  DrawProjectListSheet(c, opt, FillProjectListBlock(MakeAllPrintNamePage(list)), 1);
  const QStringList texts = TextsOf(c, 1);
  EXPECT_TRUE(texts.contains("2026/12/13 09:05:07  Page;  1"));
  // FindText gives a pointer to the recorded item, or null when no text matches.
  const auto* no = c.FindText("01");
  const auto* loc = c.FindText("/home/u/物件/第一/");
  ASSERT_TRUE(no && loc);
  // Row 1 lies between row lines 2 and 3 (552 each); the location starts
  // 50 in from column line 24 (404 each).
  EXPECT_GT(no->points[0].y(), 552 * 3);
  EXPECT_LT(no->points[0].y(), 552 * 4);
  // The x check adds kOffset because every sheet is drawn shifted right by it.
  EXPECT_EQ(loc->points[0].x(), kOffset + 404 * 25 + 50);
  EXPECT_TRUE(c.FindText("フォルダー名称"));
  EXPECT_TRUE(c.FindText("選択物件一覧表"));
  // Frame, caption rule, 19 row rules and two column rules; column line 24 dotted.
  int lines = 0, dotted = 0;
  for (const auto& it : c.Items())
    if (it.kind == RecordingCanvas::Kind::Line) {
      ++lines;
      if (it.penStyle == PenStyle::Dot) {
        ++dotted;
        EXPECT_EQ(it.points[0].x(), kOffset + 404 * 25);
      }
    }
  EXPECT_EQ(lines, 4 + 1 + 19 + 2);
  EXPECT_EQ(dotted, 1);
}

TEST(AllPrintDbDraw, DocumentNumbersOnlyThePagesItPrints) {
  AllPrintList list;
  list.Rows[0] = {"第一物件", "/p/a/"};
  AllPrintDataPage page = EmptyPage();
  page.Unit = "1";
  page.RebarFlags[0] = 1;
  page.RebarNames[0] = "D10";
  page.Rebar[0][5] = 10000;
  page.Earth[9][14] = 10000;
  PrtOptions opt;
  opt.When = QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7));
  RecordingCanvas c = Canvas();
  // The list, the grand total, the earthwork, the first rebar sheet.
  EXPECT_EQ(DrawAllPrintDbDocument(c, opt, MakeAllPrintNamePage(list), page, kMisc), 4);
  // The return value counts the pages drawn, and the canvas agrees. The second rebar sheet is
  // skipped because only one kind is switched on.
  EXPECT_EQ(c.Pages(), 4);
  for (int p = 1; p <= 4; ++p)
    EXPECT_TRUE(TextsOf(c, p).contains(QString("2026/12/13 09:05:07  Page;  %1").arg(p))) << p;
  EXPECT_TRUE(TextsOf(c, 1).contains("第一物件"));
  EXPECT_TRUE(TextsOf(c, 2).contains("ｺﾝｸﾘｰﾄ総計"));
  EXPECT_TRUE(TextsOf(c, 3).contains("ﾗｯﾌﾟﾙ型枠"));
  EXPECT_TRUE(TextsOf(c, 4).contains("圧接総計"));
  EXPECT_TRUE(TextsOf(c, 4).contains("D10"));
  // Pages 2 to 4 all carry the grand total's title text, including the earthwork page.
  for (int p = 2; p <= 4; ++p) EXPECT_TRUE(TextsOf(c, p).contains("総集計表（Ｋｇ計）")) << p;

  // Without level rows: the list alone.
  RecordingCanvas only = Canvas();
  // An empty data page suppresses every sheet, so only the list page is drawn and counted.
  EXPECT_EQ(DrawAllPrintDbDocument(only, opt, MakeAllPrintNamePage(list), EmptyPage(), kMisc), 1);
  EXPECT_EQ(only.Pages(), 1);
}

TEST(AllPrintDbDraw, SheetCellsLieOnTheirGrids) {
  AllPrintDataPage page = EmptyPage();
  page.Conc[0][0] = 10000;
  page.Earth[9][14] = 10000;
  // 1234500 is 123.45 as a Fix figure.
  page.Areas[0] = 1234500;
  // Twelve kinds are switched on so the rebar sheets split, with K11 and K12 going to the second.
  for (size_t j = 0; j < 12; ++j) {
    page.RebarFlags[j] = 1;
    page.RebarNames[j] = "K" + std::to_string(j + 1);
    page.Rebar[j][0] = 10000;
  }
  PrtOptions opt;
  struct Case {
    const char* what;
    std::function<void(RecordingCanvas&)> draw;
    QString text;
    int unitX, unitY;
    double col, row;  // the cell's left column line and top row line
  };
  const Case cases[] = {
      {"grand total: 建築面積",
       [&](RecordingCanvas& c) { DrawMergedGrandTotalSheet(c, opt, MakeMergedGrandTotalSheet(page, kMisc), 2); },
       "建築面積", 442, 372, 34, 24},
      {"grand total: 土工事別計",
       [&](RecordingCanvas& c) { DrawMergedGrandTotalSheet(c, opt, MakeMergedGrandTotalSheet(page, kMisc), 2); },
       "土工事別計", 442, 372, 0, 34},
      {"earthwork: the caption of misc part 3",
       [&](RecordingCanvas& c) { DrawMergedEarthworkSheet(c, opt, MakeMergedEarthworkSheet(page, kMisc), 3); }, "雑3",
       465, 336, 0, 17},
      {"rebar: the eleventh kind first on the second sheet",
       [&](RecordingCanvas& c) { DrawMergedRebarSheet(c, opt, MakeMergedRebarSheet(page, kMisc), 12, 4); }, "K11", 688,
       300, 2, 2},
      {"rebar: the weld table's total row",
       [&](RecordingCanvas& c) { DrawMergedRebarSheet(c, opt, MakeMergedRebarSheet(page, kMisc), 11, 4); }, "径別計",
       688, 300, 0, 43},
  };
  for (const Case& k : cases) {
    RecordingCanvas c = Canvas();
    k.draw(c);
    const auto* it = c.FindText(k.text);
    ASSERT_TRUE(it) << k.what;
    // PrtScale turns a count of grid lines into device units for the given cell size. The text
    // must start right of the cell's left line by less than two cell widths, and within its row
    // band.
    const int left = kOffset + static_cast<int>(PrtScale(k.unitX, k.col));
    const int top = static_cast<int>(PrtScale(k.unitY, k.row)), bottom = static_cast<int>(PrtScale(k.unitY, k.row + 1));
    EXPECT_GT(it->points[0].x(), left) << k.what;
    EXPECT_LT(it->points[0].x(), left + 2 * k.unitX) << k.what;
    EXPECT_GE(it->points[0].y(), top) << k.what;
    EXPECT_LT(it->points[0].y(), bottom) << k.what;
  }
  // The second rebar sheet does not show the first sheet's kinds.
  RecordingCanvas second = Canvas();
  // Passing 12 draws the sheet that begins at K11. FindText matches whole texts, so K11 there does
  // not satisfy the search for K1.
  DrawMergedRebarSheet(second, opt, MakeMergedRebarSheet(page, kMisc), 12, 4);
  EXPECT_FALSE(second.FindText("K1"));
  EXPECT_TRUE(second.FindText("K12"));
}

}  // namespace
}  // namespace vorb
