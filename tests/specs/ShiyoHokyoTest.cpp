// The joint reinforcement's entries: limits, kinds, formulas, counts and
// pitches, the mode switch, and the standard and cleared values.
#include <gtest/gtest.h>

#include "specs/ShiyoHokyo.h"
#include "specs/ShiyoTestSupport.h"

namespace vorb {
namespace {

// Each test starts from a default-constructed record and the fixture's D10, D13 and D16 names.
struct ShiyoHokyo : test::ShiyoFixture {
  ShiyoFgHokyoRec rec;
  TFormula formula;
};

TEST_F(ShiyoHokyo, CountsAndPitches) {
  FgHokyoBarRec& two = rec.Bars[1];
  EXPECT_EQ(EnterHokyoKinds(two, "D13.D10", Names()), "D13.D10");
  EXPECT_EQ(two.KindCount, 2);
  // A total of 5 over two kinds is split into counts of 3 and 2. A text already in the 本a.b form
  // is read back unchanged.
  EXPECT_EQ(EnterHokyoCount(two, 2, "5"), "本3.2");
  EXPECT_EQ(std::pair(two.Count1, two.Count2), std::pair(3, 2));
  EXPECT_EQ(EnterHokyoCount(two, 2, "本4.1"), "本4.1");

  FgHokyoBarRec& one = rec.Bars[0];
  EXPECT_EQ(EnterHokyoKinds(one, "D13", Names()), "D13");
  EXPECT_EQ(EnterHokyoCount(one, 1, "本4"), "本4");
  EXPECT_EQ(one.Count1, 4);
  io.Clear();
  // 40000 is outside 0 to 30000. The count shows 本0, and the range is given in the message.
  EXPECT_EQ(EnterHokyoCount(one, 1, "40000"), "本0");
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"値が入力範囲外です。入力範囲は\r\n0 から 30000 までです。"});

  // Space switches to a pitch; the next Enter reads a pitch.
  EXPECT_EQ(ToggleHokyoMode(one), "ピッチ");
  EXPECT_EQ(EnterHokyoCount(one, 1, "200"), "@200");
  EXPECT_EQ(HokyoCountLabel(one), "　@");
  EXPECT_EQ(ToggleHokyoMode(one), "  本");

  // Without kinds only the sign shows, and the mode is the group's default.
  FgHokyoBarRec& none = rec.Bars[2];
  // An unknown kind leaves only the sign "D". A count for a group without kinds then shows "@",
  // and Mode is reset from 0 to group 3's default, 1.
  EXPECT_EQ(EnterHokyoKinds(none, "X", Names()), "D");
  none.Mode = 0;
  EXPECT_EQ(EnterHokyoCount(none, 3, "5"), "@");
  EXPECT_EQ(none.Mode, 1);
}

TEST_F(ShiyoHokyo, KindPairs) {
  struct Case {
    const char* typed;
    const char* shown;
    int32_t count;
  } cases[] = {{"D16", "D16", 1}, {"D10.D16", "D10.D16", 2}, {"D16.D10", "D16.D10", 2}, {"D10.13", "D10.D13", 2}, {"", "D", 0}};
  for (const auto& c : cases) {
    FgHokyoBarRec b;
    EXPECT_EQ(EnterHokyoKinds(b, c.typed, Names()), c.shown) << c.typed;
    EXPECT_EQ(b.KindCount, c.count) << c.typed;
  }
}

TEST_F(ShiyoHokyo, Formulas) {
  struct Case {
    const char* typed;
    const char* stored;
    const char* message;
  } cases[] = {{"35d+D+H+0.15", "35d+D+H+0.15", nullptr},
               {"(35*d+L)/2", "(35*d+L)/2", nullptr},
               {"35d,D", "", "使用できない文字が表記されています"},
               {"35x", "", "使用できない文字が表記されています"},
               {"35+*", "", "式の表記が正しくありません"},
               {"1/(d-d)", "", "ゼロによる除算はできません"}};
  // Each formula starts from "old". An accepted formula is stored verbatim with no message, and a
  // refused one stores "" with exactly one message.
  for (const auto& c : cases) {
    FgHokyoBarRec b;
    b.Formula = "old";
    io.Clear();
    EXPECT_EQ(EnterHokyoFormula(b, c.typed, formula), c.stored) << c.typed;
    EXPECT_EQ(b.Formula, c.stored);
    EXPECT_EQ(io.Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.typed;
  }
}

TEST_F(ShiyoHokyo, Limits) {
  EXPECT_EQ(EnterHokyoLimit(rec, HokyoLimit::Middle, "0.6"), 0.6f);
  EXPECT_EQ(rec.Middle, 0.6f);
  // "120" for the upper limit and "" for the lower limit both come back as 0.
  EXPECT_EQ(EnterHokyoLimit(rec, HokyoLimit::Upper, "120"), 0.0f);
  EXPECT_EQ(EnterHokyoLimit(rec, HokyoLimit::Lower, ""), 0.0f);
  io.Clear();
  rec.Lower = 0.2f;
  // A text that is no number returns nullopt, keeps the old 0.2 and shows one message.
  EXPECT_EQ(EnterHokyoLimit(rec, HokyoLimit::Lower, "a"), std::nullopt);
  EXPECT_EQ(rec.Lower, 0.2f);
  EXPECT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(HokyoLimitText(0.5f), "0.50");
}

TEST_F(ShiyoHokyo, StandardValuesAndClearing) {
  SetHokyoStandard(rec, Names());
  EXPECT_EQ(std::tuple(rec.Lower, rec.Middle, rec.Upper), std::tuple(0.0f, 0.5f, 1.0f));
  // The group-1 and group-2 standard: kind 2 (D13), count 3, one kind, mode 0, and formula
  // "35d+D+H+0.15". Groups 3 and 4 get kind 1 (D10) at a pitch of 250 in mode 1.
  const FgHokyoBarRec a{2, 0, 3, 0, 1, 0, "35d+D+H+0.15"};
  EXPECT_EQ(rec.Bars[0], a);
  EXPECT_EQ(rec.Bars[1], a);
  EXPECT_EQ(rec.Bars[2], (FgHokyoBarRec{1, 0, 250, 0, 1, 1, "35d+D+35d"}));
  EXPECT_EQ(rec.Bars[3], (FgHokyoBarRec{1, 0, 250, 0, 1, 1, "35d+L+35d"}));

  ClearHokyo(rec, Names());
  EXPECT_EQ(rec.Upper, 0.0f);
  // Clearing zeroes each of the four groups but keeps its default mode from HokyoDefaultMode(g+1).
  for (int g = 0; g < 4; ++g) EXPECT_EQ(rec.Bars[g], (FgHokyoBarRec{0, 0, 0, 0, 0, HokyoDefaultMode(g + 1), ""})) << g;

  // Standard kinds follow the registered names.
  G().RangeMaxData.RebarName[2] = "D13a";
  SetHokyoStandard(rec, Names());
  EXPECT_EQ(rec.Bars[0].Kind1, 0);
  EXPECT_EQ(rec.Bars[0].KindCount, 1);
}

}  // namespace
}  // namespace vorb
