/*
 * Checks the rebar total, floor and part pages of the memo against a recording target.
 * RebarFixture writes one member's rebar and weld figures with Bars. Ctx then computes the totals
 * and wraps the fixture's settings, run data and target in a print context, and Has looks for a
 * text on one recorded page. Each case uses a fresh fixture, so no pages carry over.
 */
#include <gtest/gtest.h>

#include "reports/MemoFixture.h"
#include "reports/draw/MemoPrint.h"

namespace vorb {
namespace {

using test::Member;
using test::MemoFixture;

struct RebarFixture : MemoFixture {
  MemoRecordingTarget target{6000, 4200};
  // Rebar kinds 31.. and weld labels 1.. of a member of report part r on floor f.
  void Bars(int32_t r, int32_t f, int kinds, int labels, const char* weld = "2.0") {
    // Kind k is named at index 31 + k but filled in the member's Rebar slot 30 + k, so kinds = 2
    // names K31 and K32 and puts 10.00 in slots 30 and 31. Weld label l is named at 60 + l, listed
    // in GasLabels at l + 1 and given the weld count in Welds slot l.
    Level2Rec m = Member("M", 1);
    for (int k = 0; k < kinds; ++k) {
      run.RebarNames[static_cast<size_t>(31 + k)] = "K" + std::to_string(31 + k);
      m.Rebar[static_cast<size_t>(30 + k)] = "10.00";
    }
    for (int l = 0; l < labels; ++l) {
      run.RebarNames[static_cast<size_t>(60 + l)] = "W" + std::to_string(60 + l);
      run.GasLabels[static_cast<size_t>(l + 1)] = "W" + std::to_string(60 + l);
      m.Welds[static_cast<size_t>(l)] = weld;
    }
    Level2(r, f, {m});
  }
  MemoPrintContext Ctx() {
    // Totals runs here, so every Bars call of a case must come before Ctx.
    Totals();
    return MemoPrintContext{target, s, run, t.get()};
  }
  bool Has(size_t page, const char* text) const { return target.Pages().at(page)->FindText(QString::fromUtf8(text)); }
};

TEST(MemoRebarPages, BandsOfKindsAndWelds) {
  {
    SCOPED_TRACE("23 kinds, 4 weld labels: three bands, welds on the first");
    RebarFixture fx;
    // The 23 kinds split ten to a band: K31 to K40, K41 to K50, then K51 to K53.
    fx.Bars(5, 1, 23, 4);
    auto ctx = fx.Ctx();
    PrintRebarTotals(ctx);
    ASSERT_EQ(fx.target.Pages().size(), 3u);
    EXPECT_TRUE(fx.Has(0, "    K31") && fx.Has(0, "    K40") && !fx.Has(0, "    K41"));
    EXPECT_TRUE(fx.Has(2, "    K51") && fx.Has(2, "    K53") && !fx.Has(2, "    K50"));
    EXPECT_TRUE(fx.Has(0, "圧   接"));
    EXPECT_FALSE(fx.Has(1, "圧   接"));
    EXPECT_EQ(fx.s.MemoPageCount, 3);
  }
  {
    SCOPED_TRACE("5 kinds, 12 weld labels: the second band has welds only");
    RebarFixture fx;
    fx.Bars(5, 1, 5, 12);
    auto ctx = fx.Ctx();
    PrintRebarTotals(ctx);
    ASSERT_EQ(fx.target.Pages().size(), 2u);
    EXPECT_FALSE(fx.Has(1, "    K31"));
    EXPECT_TRUE(fx.Has(1, "鉄筋計(ｍ)"));
    EXPECT_TRUE(fx.Has(1, "    W70") && fx.Has(1, "    W71") && !fx.Has(1, "    W69"));
  }
  {
    SCOPED_TRACE("no rebar: nothing");
    RebarFixture fx;
    fx.Bars(5, 1, 0, 2);
    auto ctx = fx.Ctx();
    PrintRebarTotals(ctx);
    EXPECT_TRUE(fx.target.Pages().empty());
  }
}

TEST(MemoRebarPages, FloorAndPartPages) {
  {
    SCOPED_TRACE("a kind of the run keeps its column on a floor without it");
    RebarFixture fx;
    fx.Bars(5, 2, 1, 0);
    auto ctx = fx.Ctx();
    PrintFloorRebar(ctx, 1);
    ASSERT_EQ(fx.target.Pages().size(), 1u);
    EXPECT_TRUE(fx.Has(0, "    K31"));
    EXPECT_TRUE(fx.Has(0, "P・階別集計表[ 1F ]"));
    EXPECT_FALSE(fx.Has(0, "       10.00"));
  }
  {
    SCOPED_TRACE("girders together: two page sets; welds 12.0 and 0.5");
    RebarFixture fx;
    fx.s.GirdersApart = false;
    fx.Bars(3, 1, 1, 1, "12.0");
    fx.Bars(6, 1, 1, 1, "0.5");
    auto ctx = fx.Ctx();
    PrintPartRebar(ctx, 4, 1, 2);
    ASSERT_EQ(fx.target.Pages().size(), 2u);
    EXPECT_TRUE(fx.Has(0, "P・部位別集計表[ 地中梁 ]"));
    EXPECT_TRUE(fx.Has(0, "          12"));
    EXPECT_TRUE(fx.Has(1, "P・部位別集計表[ 梁 ]"));
    EXPECT_TRUE(fx.Has(1, "         0.5"));
    EXPECT_TRUE(fx.Has(1, " 計 m"));
  }
}

}  // namespace
}  // namespace vorb
