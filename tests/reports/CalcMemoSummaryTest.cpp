// The summary tables of the second print pattern drawn on recording pages.
#include <gtest/gtest.h>

#include "reports/draw/CalcMemoSummary.h"
#include "shell/Global.h"

namespace vorb {
namespace {

// Test fixture: a two-floor run with every sheet ticked and girders apart, empty totals on the
// heap, and a recording target that keeps each drawn page. Print passes all four to a print
// function as one context and returns the target's page count, which keeps growing if one fixture
// prints twice.
struct Summary {
  MemoRun run;
  MemoSettings s;
  std::unique_ptr<RunTotals> t = std::make_unique<RunTotals>();
  MemoRecordingTarget target{6000, 4200};

  Summary() {
    run.ProjectName = "テスト物件";
    run.FloorCount = 2;
    run.FloorNames[1] = "1F";
    run.FloorNames[2] = "2F";
    run.MiscNames = {"", "雑A", "雑B", "雑C"};
    s.Sheets.fill(true);
    s.GirdersApart = true;
    // Names start at index 1 while Bars and Welds fill totals from index 0, so totals index k is
    // shown under D(k+1) or G(k+1).
    for (size_t k = 1; k <= 100; ++k) run.RebarNames[k] = "D" + std::to_string(k);
    for (size_t w = 1; w <= 57; ++w) run.GasLabels[w] = "G" + std::to_string(w);
  }
  // Rebar kinds 1..n with totals, part 0 holding 1.00 of each.
  void Bars(size_t n) {
    for (size_t k = 0; k < n; ++k) {
      t->TotalRebar[k] = "1.00";
      t->PartRebar[0][k] = "1.00";
      t->TotalRebarT[k] = "0.50";
      t->TotalRebarTLoss[k] = "0.60";
    }
  }
  // Each weld kind 0..n-1 gets the same count in the run total and in part 0. The default "3.0"
  // lets tests see the ".0" dropped when drawn.
  void Welds(size_t n, const char* each = "3.0") {
    for (size_t w = 0; w < n; ++w) {
      t->TotalWelds[w] = each;
      t->PartWelds[0][w] = each;
    }
  }
  template <class F>
  size_t Print(F f) {
    MemoPrintContext ctx{target, s, run, t.get()};
    f(ctx);
    return target.Pages().size();
  }
  const RecordingCanvas& Page(size_t i) const { return *target.Pages().at(i); }
  bool Has(size_t page, const std::string& text) const {
    return Page(page).FindText(QString::fromStdString(text)) != nullptr;
  }
};

TEST(CalcMemoSummaryWhole, RebarAndWeldColumnsFoldIntoOther) {
  struct Case {
    size_t bars, welds;
    bool barOther, weldOther;
  };
  // The whole summary keeps at most seven rebar and four weld columns. With 8 bars, D1..D6 show
  // and kinds 7 and 8 fold into one "他" column; with 5 welds, G1..G3 show and G4 plus G5 make the
  // "他" column.
  for (const Case& c : {Case{8, 5, true, true}, Case{7, 4, false, false}}) {
    SCOPED_TRACE(c.bars);
    Summary m;
    m.Bars(c.bars);
    m.Welds(c.welds);
    ASSERT_EQ(m.Print(PrintSummaryWhole), 1u);
    int others = 0;
    for (const auto& item : m.Page(0).Texts())
      if (item.text == "他") ++others;
    EXPECT_EQ(others, (c.barOther ? 1 : 0) + (c.weldOther ? 1 : 0));
    EXPECT_EQ(m.Has(0, PadLeftBlanks("D7", 5)), !c.barOther);
    EXPECT_TRUE(m.Has(0, PadLeftBlanks("D6", 5)));
    EXPECT_EQ(m.Has(0, "G4"), !c.weldOther);
    if (c.barOther) {
      EXPECT_TRUE(m.Has(0, PadLeftBlanks("2.00", 10)));  // kinds 7 and 8 of the body row
    }
    if (c.weldOther) {
      EXPECT_TRUE(m.Has(0, PadLeftBlanks("6", 5)));  // welds 3.0 + 3.0, cut at ".0"
    }
    // Each weld cell of 3.0 is drawn as "3", never with its ".0".
    EXPECT_TRUE(m.Has(0, PadLeftBlanks("3", 5)));
    EXPECT_FALSE(m.Has(0, PadLeftBlanks("3.0", 5)));
    EXPECT_TRUE(m.Has(0, kSummaryTitle));
    EXPECT_TRUE(m.Has(0, "テスト物件"));
  }
}

// Seventeen floors by floor need two pages, with 16 floors on the first. Numbering starts at
// MemoStartPage, giving pages 5 and 6, and MemoPageCount is written back into the settings.
TEST(CalcMemoSummaryWhole, PagesAndPageNumbers) {
  Summary m;
  m.s.TotalsByFloor = true;
  m.run.FloorCount = 17;
  for (int f = 1; f <= 17; ++f) m.run.FloorNames[static_cast<size_t>(f)] = std::to_string(f) + "F";
  m.s.MemoPageNumbering = true;
  m.s.MemoStartPage = 5;
  ASSERT_EQ(m.Print(PrintSummaryWhole), 2u);
  EXPECT_EQ(m.s.MemoPageCount, 2);
  EXPECT_TRUE(m.Has(0, "No " + std::string(9, ' ') + "5"));
  EXPECT_TRUE(m.Has(1, "No " + std::string(9, ' ') + "6"));
  EXPECT_TRUE(m.Has(0, "16F"));
  EXPECT_FALSE(m.Has(0, "17F"));
  EXPECT_TRUE(m.Has(1, "17F"));
  EXPECT_FALSE(m.Has(0, "設計総重量"));  // no footer by floor

  Summary off;
  // With girders together, the page lists the combined girder row, misc names up to 雑C, the slab
  // row and the design-weight footer.
  off.s.GirdersApart = false;
  ASSERT_EQ(off.Print(PrintSummaryWhole), 1u);
  EXPECT_TRUE(off.Has(0, "No "));
  EXPECT_EQ(off.s.MemoPageCount, 1);
  EXPECT_TRUE(off.Has(0, "地中梁"));
  EXPECT_TRUE(off.Has(0, "＊＊＊"));
  EXPECT_TRUE(off.Has(0, "雑C"));
  EXPECT_TRUE(off.Has(0, "土間スラブ"));
  EXPECT_TRUE(off.Has(0, "設計総重量"));
  int units = 0;
  for (const auto& item : off.Page(0).Texts())
    if (item.text == PadLeftBlanks("t", 10).c_str()) ++units;
  EXPECT_EQ(units, 7);  // "t" over every rebar column, even without rebar
}

TEST(CalcMemoSummaryKinds, ConcreteAndFormworkCombinedOrApart) {
  struct Case {
    size_t conc, form;
    size_t pages;
  };
  // Concrete and formwork share one page while each fits in five kinds. Six concrete kinds split
  // them over two pages, and no quantities print no page.
  for (const Case& c : {Case{5, 5, 1}, Case{6, 1, 2}, Case{0, 0, 0}}) {
    Summary m;
    for (size_t i = 0; i < c.conc; ++i) m.t->TotalConc[i] = "1.00";
    for (size_t i = 0; i < c.form; ++i) m.t->TotalForm[i] = "2.00";
    EXPECT_EQ(m.Print(PrintSummaryConcrete), c.pages) << c.conc << "+" << c.form;
  }
  // Only concrete ticked: the combined page still shows formwork.
  Summary m;
  m.s.Sheets[kSheetFormwork] = false;
  m.run.FormNames[0] = "普通";
  m.t->TotalConc[0] = "1.00";
  m.t->TotalForm[0] = "2.00";
  ASSERT_EQ(m.Print(PrintSummaryConcrete), 1u);
  EXPECT_TRUE(m.Has(0, "普通"));
}

TEST(CalcMemoSummaryKinds, RebarPagesByElevenKindsAndFloorGroups) {
  Summary m;
  m.s.TotalsByFloor = true;
  m.run.FloorCount = 20;
  m.Bars(12);
  m.s.Sheets[kSheetWelds] = false;
  // Rebar pages hold eleven kinds each and split the floors into groups. Twelve kinds over 20
  // floors give two kind groups times two floor groups, with D12 starting alone on the third page.
  EXPECT_EQ(m.Print(PrintSummaryRebar), 4u);
  EXPECT_TRUE(m.Has(0, PadLeftBlanks("D11", 5)));
  EXPECT_TRUE(m.Has(2, PadLeftBlanks("D12", 5)));
  EXPECT_FALSE(m.Has(2, PadLeftBlanks("D11", 5)));

  Summary w;
  // With the rebar sheet unticked, two weld kinds still get a page of their own, counted in ヵ所.
  w.s.Sheets[kSheetRebar] = false;
  w.Welds(2);
  ASSERT_EQ(w.Print(PrintSummaryRebar), 1u);
  EXPECT_TRUE(w.Has(0, "G2"));
  EXPECT_TRUE(w.Has(0, PadLeftBlanks("ヵ所", 10)));
}

TEST(CalcMemoSummaryKinds, WeldsOnlyFromFiveKinds) {
  // Four weld kinds print no weld-only page. Eleven fill one page, and the twelfth, G12, opens a
  // second page without G11.
  for (auto [kinds, pages] : {std::pair{4u, 0u}, {11u, 1u}, {12u, 2u}}) {
    Summary m;
    m.Welds(kinds);
    EXPECT_EQ(m.Print(PrintSummaryWelds), pages) << kinds;
    if (kinds == 12) {
      EXPECT_TRUE(m.Has(1, PadLeftBlanks("G12", 5)));
      EXPECT_FALSE(m.Has(1, PadLeftBlanks("G11", 5)));
    }
  }
}

}  // namespace
}  // namespace vorb
