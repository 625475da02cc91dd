#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/basis/RunTexts.h"

namespace vorb {
namespace {

// The remembered forms are the plain conversions, on first use and on
// every later one, whatever the capacities asked before.
TEST(RunTexts, RememberedFormsAreThePlainConversions) {
  struct Case {
    std::string text;
    size_t cap;
  };
  const std::vector<Case> cases = {
      {"12.50", 30},         {"-(6.00*0.150*0.100)", 10}, {"コンクリート", 20}, {"コンクリート", 7},
      {"コンクリート", 6},   {"鉄筋*追加", 20},           {"鉄筋*追加", 5},     {"表ソ", 3},
      {"€ユーロ", 4},        {"", 20},                    {"基礎 F1", 100},
  };
  RunTexts t;
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text + " / " + std::to_string(c.cap));
      EXPECT_EQ(std::string(t.Cut(c.text, c.cap)), CutToBytes(c.text, c.cap));
      EXPECT_EQ(std::string(t.Cp932(c.text)), ToCp932(c.text));
      const std::string cp = ToCp932(c.text);
      EXPECT_EQ(std::string(t.Cp932Field(c.text, c.cap)), cp.substr(0, Cp932SafeCut(cp, c.cap)));
    }
}

// Thousands of texts, a few of them over and over: the forms stay right
// while the memory fills and after it starts afresh.
TEST(RunTexts, FormsStayRightWhenTheMemoryStartsAfresh) {
  RunTexts t;
  const std::string kiso = ToCp932("基礎"), beam = ToCp932("梁");
  for (int i = 0; i < 45000; ++i) {
    const std::string text = "柱" + std::to_string(i);
    ASSERT_EQ(std::string(t.Cp932(text)), ToCp932(text));
    ASSERT_EQ(std::string(t.Cp932("基礎")), kiso) << i;
    if (i % 3 == 0) {
      ASSERT_EQ(std::string(t.Cp932Field("梁", 10)), beam) << i;
    }
  }
}

// Two texts and a number, for the writers below.
struct Rec {
  static constexpr size_t kSize = 40;
  std::array<uint8_t, kSize> Raw{};
  std::string A, B;
  int32_t N = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 10, r.A);
    v.Chars(11, 12, r.B);
    v.I32(24, r.N);
  }
};

// A record written through the remembered texts has the bytes of one
// written field by field as usual, old bytes after a shorter text kept.
TEST(RunTexts, ARecordHasTheBytesOfThePlainWriter) {
  Rec r;
  r.Raw.fill(0x5A);
  r.A = "型枠*追加";
  r.B = "ラップル";
  r.N = -3;
  std::vector<uint8_t> plain(Rec::kSize), remembered(Rec::kSize);
  for (int round = 0; round < 2; ++round) {
    EncodeRecord(r, std::span<uint8_t>(plain));
    EncodeRunRecord(r, std::span<uint8_t>(remembered));
    EXPECT_EQ(remembered, plain);
  }
}

}  // namespace
}  // namespace vorb
