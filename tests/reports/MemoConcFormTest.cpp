/*
 * Tests the pages that hold the concrete, formwork and earthwork totals: totals of the whole run,
 * totals by floor, and the per-part pages over a range of floors. ConcFormFixture extends the
 * shared memo fixture. Kinds stores one level-2 member for each call, and Ctx sums the totals
 * before it builds the print context, so Kinds and Floors must run before Ctx. Each case counts
 * the pages on the recording target and finds drawn texts. Some cases also check a text's y
 * position in a frame built from the page size.
 */
#include <gtest/gtest.h>

#include "reports/MemoFixture.h"
#include "reports/draw/MemoPrint.h"

namespace vorb {
namespace {

using test::Member;
using test::MemoFixture;

// The constructor ticks sheets 1 to 3 only; a case that prints other tables replaces the whole
// array.
struct ConcFormFixture : MemoFixture {
  MemoRecordingTarget target{6000, 4200};
  ConcFormFixture() { s.Sheets = {false, true, true, true, false, false}; }
  // Report part r on floor f with the concrete kinds 0..conc-1 and formwork kinds 0..form-1.
  void Kinds(int32_t r, int32_t f, int conc, int form, const char* earth = nullptr) {
    // Each call makes one member M of count 1 with 1.00 of every concrete kind and 2.00 of every
    // formwork kind. It names the kinds C0.. and F0.. and puts the optional earthwork text in slot
    // 5.
    Level2Rec m = Member("M", 1);
    for (int k = 0; k < conc; ++k) {
      m.Concrete[static_cast<size_t>(k)] = "1.00";
      run.ConcNames[static_cast<size_t>(k)] = "C" + std::to_string(k);
    }
    for (int k = 0; k < form; ++k) {
      m.Formwork[static_cast<size_t>(k)] = "2.00";
      run.FormNames[static_cast<size_t>(k)] = "F" + std::to_string(k);
    }
    if (earth) m.Earthwork[5] = earth;
    Level2(r, f, {m});
  }
  void Floors(int n) {
    run.FloorCount = n;
    for (int f = 1; f <= n; ++f) run.FloorNames[static_cast<size_t>(f)] = std::to_string(f) + "F";
  }
  MemoPrintContext Ctx() {
    // The print functions read the totals in t, which are summed here from the level-2 records, so
    // this step must come first.
    Totals();
    return MemoPrintContext{target, s, run, t.get()};
  }
  const RecordingCanvas& Page(size_t i) const { return *target.Pages().at(i); }
  size_t Pages() const { return target.Pages().size(); }
};

TEST(MemoConcFormPages, LayoutChoiceAndKindPages) {
  {
    SCOPED_TRACE("five kinds of each share one page");
    ConcFormFixture fx;
    fx.Kinds(0, 1, 5, 5);
    auto ctx = fx.Ctx();
    PrintConcFormTotals(ctx);
    ASSERT_EQ(fx.Pages(), 1u);
    EXPECT_TRUE(fx.Page(0).FindText("ｺﾝｸﾘｰﾄ計"));
    EXPECT_TRUE(fx.Page(0).FindText("型 枠 計"));
    EXPECT_TRUE(fx.Page(0).FindText("F4"));
  }
  {
    SCOPED_TRACE("six concrete kinds: wide, even with formwork alone");
    ConcFormFixture fx;
    fx.s.Sheets = {false, false, true, false, false, false};
    // Six concrete kinds choose the wide layout even though only sheet 2 is ticked. The page shows
    // the part totals and formwork F0, but no concrete name C0.
    fx.Kinds(0, 1, 6, 1);
    auto ctx = fx.Ctx();
    PrintConcFormTotals(ctx);
    ASSERT_EQ(fx.Pages(), 1u);
    EXPECT_TRUE(fx.Page(0).FindText("部位別計"));
    EXPECT_FALSE(fx.Page(0).FindText("C0"));
    EXPECT_TRUE(fx.Page(0).FindText("F0"));
  }
  {
    SCOPED_TRACE("23 kinds: two wide pages");
    ConcFormFixture fx;
    fx.s.Sheets = {false, true, false, false, false, false};
    // With 23 kinds each block holds eleven, and a page holds two blocks. C0..C10 go in the upper
    // block and C11..C21 in the lower block of page one, so C22 starts page two at row 0.
    fx.Kinds(0, 1, 23, 0);
    auto ctx = fx.Ctx();
    PrintConcFormTotals(ctx);
    ASSERT_EQ(fx.Pages(), 2u);
    // A text drawn in row r lies at f.Y(r) plus a twentieth of f.Top, which is how the rows are
    // located below.
    MemoPageFrame f = MakeMemoPageFrame(6000, 4200, 38, 40);
    const auto* c11 = fx.Page(0).FindText("C11");
    ASSERT_NE(c11, nullptr);
    EXPECT_EQ(c11->points[0].y(), f.Y(20) + f.Top / 20);  // the lower block
    const auto* c22 = fx.Page(1).FindText("C22");
    ASSERT_NE(c22, nullptr);
    EXPECT_EQ(c22->points[0].y(), f.Y(0) + f.Top / 20);
    EXPECT_FALSE(fx.Page(1).FindText("種類別計") == nullptr);
    // The second page has no lower block: no label of row 2 + 20.
    int labels = 0;
    for (const auto& item : fx.Page(1).Texts()) labels += item.text == "基礎";
    EXPECT_EQ(labels, 1);
  }
  {
    SCOPED_TRACE("only earthwork: the compact page carries the header and the earthwork table");
    ConcFormFixture fx;
    fx.s.Sheets = {false, false, false, true, false, false};
    // With only the earthwork sheet ticked, the single earthwork value 3.00 makes one compact
    // page, and MemoPageCount is written back as 1.
    fx.Kinds(0, 1, 1, 1, "3.00");
    auto ctx = fx.Ctx();
    PrintConcFormTotals(ctx);
    ASSERT_EQ(fx.Pages(), 1u);
    EXPECT_EQ(fx.s.MemoPageCount, 1);
    EXPECT_TRUE(fx.Page(0).FindText("タイプ別計"));
    EXPECT_TRUE(fx.Page(0).FindText(" 比率"));
    EXPECT_FALSE(fx.Page(0).FindText("種類別計"));
  }
}

TEST(MemoConcFormPages, FloorPages) {
  {
    SCOPED_TRACE("compact level 4 by floor keeps every floor past the 30th");
    ConcFormFixture fx;
    fx.Floors(31);
    // Compact by-floor pages hold 30 floors, so the 31st floor moves to a second page that repeats
    // the title.
    fx.Kinds(0, 31, 1, 1);
    auto ctx = fx.Ctx();
    PrintConcFormTotalsByFloor(ctx);
    ASSERT_EQ(fx.Pages(), 2u);
    EXPECT_TRUE(fx.Page(0).FindText("30F"));
    EXPECT_TRUE(fx.Page(1).FindText("31F"));
    EXPECT_TRUE(fx.Page(1).FindText("P・階別総集計表"));
  }
  {
    SCOPED_TRACE("wide level 4 by floor: each kind page per 15 floors");
    ConcFormFixture fx;
    fx.s.Sheets = {false, true, false, false, false, false};
    fx.Floors(31);
    // Six kinds force the wide layout, whose by-floor pages hold 15 floors each. The 31 floors
    // split into 15, 15 and 1, and the last page closes with the kind totals.
    fx.Kinds(0, 1, 6, 0);
    auto ctx = fx.Ctx();
    PrintConcFormTotalsByFloor(ctx);
    ASSERT_EQ(fx.Pages(), 3u);
    EXPECT_TRUE(fx.Page(2).FindText("31F"));
    EXPECT_TRUE(fx.Page(2).FindText("種類別計"));
  }
  {
    SCOPED_TRACE("compact level 3 by part: 30 floors, then 1 with the totals");
    ConcFormFixture fx;
    fx.Floors(31);
    fx.Kinds(0, 1, 1, 1);
    auto ctx = fx.Ctx();
    // The arguments are the part, then the first and last floor. Floors 1..31 put 30 floors on
    // page one, with the totals at row 32, and one floor on page two, with the totals at row 3.
    PrintPartConcForm(ctx, 1, 1, 31);
    ASSERT_EQ(fx.Pages(), 2u);
    MemoPageFrame f = MakeMemoPageFrame(6000, 4200, 38, 40);
    EXPECT_EQ(fx.Page(0).FindText("種類別計")->points[0].y(), f.Y(32) + f.Top / 20);
    EXPECT_EQ(fx.Page(1).FindText("種類別計")->points[0].y(), f.Y(3) + f.Top / 20);
    EXPECT_TRUE(fx.Page(1).FindText("P・部位別集計表[ 基礎 ]"));
  }
  {
    SCOPED_TRACE("level 3 by part: the range, girders together, a reversed range");
    ConcFormFixture fx;
    fx.Floors(10);
    fx.s.GirdersApart = false;
    // Records sit on report parts 3 and 6 at floor 5. With girders together, part 4 prints one
    // page for 地中梁 and one for 梁, and floors before the range start are left out.
    fx.Kinds(3, 5, 1, 1);
    fx.Kinds(6, 5, 1, 1);
    auto ctx = fx.Ctx();
    PrintPartConcForm(ctx, 4, 5, 10);
    ASSERT_EQ(fx.Pages(), 2u);
    EXPECT_TRUE(fx.Page(0).FindText("P・部位別集計表[ 地中梁 ]"));
    EXPECT_TRUE(fx.Page(1).FindText("P・部位別集計表[ 梁 ]"));
    EXPECT_TRUE(fx.Page(0).FindText("5F"));
    EXPECT_FALSE(fx.Page(0).FindText("4F"));
    // A range running from 6 down to 5 prints no page, so the count stays at 2.
    PrintPartConcForm(ctx, 4, 6, 5);
    EXPECT_EQ(fx.Pages(), 2u);
  }
}

}  // namespace
}  // namespace vorb
