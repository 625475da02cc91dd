/*
 * Checks the level-2 pages drawn by PrintLevel2Concrete, PrintLevel2Rebar and PrintLevel2Earthwork
 * on a recording target. Each case writes level-2 records through the fixture and rebuilds the
 * totals in Ctx. It then prints one part and floor and searches the recorded pages by text and
 * position. Expected points come from MakeMemoPageFrame with 14 columns and 40 rows at 6000 by
 * 4200, so a change to that frame's geometry moves every expected point.
 */
#include <gtest/gtest.h>

#include "reports/MemoFixture.h"
#include "reports/draw/MemoPrint.h"

namespace vorb {
namespace {

using test::Member;
using test::MemoFixture;

// Records to a 6000 by 4200 target with every sheet but the first turned on; a case that wants one
// sheet overwrites Sheets after construction.
struct Level2Fixture : MemoFixture {
  MemoRecordingTarget target{6000, 4200};
  Level2Fixture() { s.Sheets = {false, true, true, true, true, true}; }
  // Reruns Totals first, so the context's totals pointer reflects the level-2 files the case has
  // written so far.
  MemoPrintContext Ctx() {
    Totals();
    return MemoPrintContext{target, s, run, t.get()};
  }
  // at throws when fewer pages were recorded, so a missing page fails the case instead of reading
  // past the end.
  const RecordingCanvas& Page(size_t i) const { return *target.Pages().at(i); }
  // Counts exact matches on one page, for values printed more than once, such as a row total and
  // the total row.
  int Count(size_t page, const QString& text) const {
    int n = 0;
    for (const auto& item : Page(page).Texts()) n += item.text == text;
    return n;
  }
};

TEST(MemoLevel2Pages, PagesAndBands) {
  {
    SCOPED_TRACE("40 members: 36 rows, then 4 and the total row");
    Level2Fixture fx;
    fx.s.Sheets = {false, true, false, false, false, false};
    std::vector<Level2Rec> recs;
    // Forty members of one concrete value each: page one holds M0 to M35, and page two holds M36
    // to M39 and then the total row.
    for (int i = 0; i < 40; ++i) {
      recs.push_back(Member("M" + std::to_string(i), 1));
      recs.back().Concrete[0] = "1.00";
    }
    fx.Level2(0, 1, recs);
    auto ctx = fx.Ctx();
    PrintLevel2Concrete(ctx, 1, 1);
    ASSERT_EQ(fx.target.Pages().size(), 2u);
    EXPECT_TRUE(fx.Page(0).FindText("M35") && !fx.Page(0).FindText("M36"));
    EXPECT_FALSE(fx.Page(0).FindText("    計"));
    // On page two the fourth row, M39, sits on band 5 and the total row on band 38, each Top/20
    // below its band line.
    MemoPageFrame f = MakeMemoPageFrame(6000, 4200, 14, 40);
    EXPECT_EQ(fx.Page(1).FindText("M39")->points[0].y(), f.Y(5) + f.Top / 20);
    EXPECT_EQ(fx.Page(1).FindText("    計")->points[0].y(), f.Y(38) + f.Top / 20);
    // The count sum is 40 members times 1, and the concrete total is 40 times 1.00.
    EXPECT_TRUE(fx.Page(1).FindText("   40"));
    EXPECT_TRUE(fx.Page(1).FindText("     40.00"));
  }
  {
    SCOPED_TRACE("25 concrete kinds: bands of 11, 11 and 3, totals over all 25");
    Level2Fixture fx;
    fx.s.Sheets = {false, true, false, false, false, false};
    // One member of count 2 holds 25 concrete kinds, each renamed so that the headings of each
    // band can be found.
    Level2Rec r = Member("M", 2);
    for (size_t k = 0; k < 25; ++k) {
      r.Concrete[k] = "1.00";
      fx.run.ConcNames[k] = "C" + std::to_string(k);
    }
    fx.Level2(0, 1, {r});
    auto ctx = fx.Ctx();
    PrintLevel2Concrete(ctx, 1, 1);
    ASSERT_EQ(fx.target.Pages().size(), 3u);
    EXPECT_TRUE(fx.Page(0).FindText("C10") && !fx.Page(0).FindText("C11"));
    EXPECT_TRUE(fx.Page(2).FindText("C24") && !fx.Page(2).FindText("C21"));
    for (size_t p = 0; p < 3; ++p) EXPECT_EQ(fx.Count(p, "     25.00"), 2);  // row total and total row
  }
  {
    SCOPED_TRACE("nothing to print");
    Level2Fixture fx;
    // This member has no quantities, so with all five sheets on, none of the three printers
    // records a page.
    fx.Level2(0, 1, {Member("M", 1)});
    auto ctx = fx.Ctx();
    PrintLevel2Concrete(ctx, 1, 1);
    PrintLevel2Rebar(ctx, 1, 1);
    PrintLevel2Earthwork(ctx, 1, 1);
    EXPECT_TRUE(fx.target.Pages().empty());
  }
}

TEST(MemoLevel2Pages, MarkersAndWeldOrder) {
  {
    SCOPED_TRACE("a formwork-only record");
    Level2Fixture fx;
    Level2Rec a = Member("A", 3);
    a.Concrete[0] = "1.00";
    a.Formwork[0] = "2.00";
    // The marker record carries only formwork and a count of 99999; it must print on the second
    // page, after A, and stay out of the count sum.
    Level2Rec marker = Member("MK", 99999);
    marker.Formwork[0] = "5.00";
    fx.Level2(0, 1, {a, marker});
    auto ctx = fx.Ctx();
    PrintLevel2Concrete(ctx, 1, 1);
    ASSERT_EQ(fx.target.Pages().size(), 2u);
    EXPECT_FALSE(fx.Page(0).FindText("MK"));
    EXPECT_TRUE(fx.Page(1).FindText("MK"));
    EXPECT_EQ(fx.Count(1, "    3"), 2);  // A's count and the count sum, never the marker's
    EXPECT_TRUE(fx.Page(0).FindText("    3"));
  }
  {
    SCOPED_TRACE("weld labels follow the bar kinds");
    Level2Fixture fx;
    // The labels are set out of bar order, yet the printed columns must run D19, D19/D22, D22/D25.
    fx.run.GasLabels[1] = "D22/D25";
    fx.run.GasLabels[2] = "D19";
    fx.run.GasLabels[3] = "D19/D22";
    Level2Rec r = Member("G1", 1);
    r.Welds[0] = "1.0";
    r.Welds[1] = "2.0";
    r.Welds[2] = "3.0";
    fx.Level2(6, 1, {r});
    auto ctx = fx.Ctx();
    PrintLevel2Rebar(ctx, 1, 4);
    ASSERT_EQ(fx.target.Pages().size(), 1u);
    MemoPageFrame f = MakeMemoPageFrame(6000, 4200, 14, 40);
    auto x = [&](const char* t) { return fx.Page(0).FindText(QString::fromUtf8(t))->points[0].x(); };
    // Each label is drawn PrintUnit/60 right of its column line.
    EXPECT_EQ(x("  D19"), f.X(2) + f.PrintUnit / 60);
    EXPECT_EQ(x("D19/D22"), f.X(3) + f.PrintUnit / 60);
    EXPECT_EQ(x("D22/D25"), f.X(4) + f.PrintUnit / 60);
    // The heading joins the project name with the floor and part names.
    EXPECT_TRUE(fx.Page(0).FindText("P・部位別階別集計表  [ 1F/大梁 ]"));
  }
}

}  // namespace
}  // namespace vorb
