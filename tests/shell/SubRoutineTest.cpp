/*
 * Tests the text-to-number converters and the input checks that read the Chk* globals. Integers
 * and reals are accepted only in the forms listed in the case tables. When a check refuses, it
 * sets ChkError and shows exactly one Error message, with no beep. Checks derives from ShellTest,
 * so each test starts with zeroed limits, and each loop clears io first so the count of shown
 * messages belongs to that case alone.
 */
#include "ShellTestSupport.h"

namespace vorb::test {
namespace {

// Leading blanks pass but trailing ones fail. Full-width digits, hex, exponents, separators and an
// inner blank after the sign fail. 2147483648 fails instead of wrapping to INT32_MIN.
TEST(TextToNumber, IntegersAsTyped) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"12", true, 12},           {"  12", true, 12},       {"12 ", false, 0},     {"+7", true, 7},
      {"-0", true, 0},            {"-15", true, -15},       {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0}, {"99999999999", false, 0},
      {"1.5", false, 0},          {"1,000", false, 0},      {"", false, 0},
      {"  ", false, 0},           {"１２", false, 0},       {"0x10", false, 0},
      {"1e3", false, 0},          {"- 1", false, 0},        {"12a", false, 0},
  };
  for (const auto& c : cases) {
    // The seed is only compared on success; what v holds after a refused text is left unchecked.
    int32_t v = -999;
    EXPECT_EQ(TryTextToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// Unlike integers, reals allow blanks on both sides, a bare leading or trailing point and an
// exponent. A lone point, a lone exponent, inf, nan, hex floats and 1e400 (beyond double) are
// refused.
TEST(TextToNumber, RealsAsTyped) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"1.5", true, 1.5},    {" -2.25 ", true, -2.25}, {".5", true, 0.5},   {"5.", true, 5},
      {"1e3", true, 1000},   {"2.5E-2", true, 0.025},  {"+.5e+1", true, 5}, {"0", true, 0},
      {"1,5", false, 0},     {"1,000.5", false, 0},    {".", false, 0},     {"e3", false, 0},
      {"1e", false, 0},      {"inf", false, 0},        {"nan", false, 0},   {"1e400", false, 0},
      {"--1", false, 0},     {"0x1p3", false, 0},      {"１．５", false, 0}, {"", false, 0},
  };
  for (const auto& c : cases) {
    double v = -999;
    EXPECT_EQ(TryTextToReal(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

class Checks : public ShellTest {};

TEST_F(Checks, NumTextRejectsWhatDoesNotConvert) {
  struct Case {
    uint8_t isInt;
    const char* text;
    uint8_t error;
  } cases[] = {{1, "12", 0}, {1, "1.5", 1}, {1, "abc", 1}, {0, "1.5", 0}, {0, "1e3", 0}, {0, "1,5", 1}};
  for (const auto& c : cases) {
    io.Clear();
    ChkIsInt = c.isInt;
    // ChkError starts as the opposite of the expected result, so the check at 158 only passes if
    // CheckNumText writes the flag both when accepting and when refusing.
    ChkError = 1 - c.error;  // the check sets it either way
    EXPECT_EQ(CheckNumText(c.text), c.error == 0) << c.text;
    EXPECT_EQ(ChkError, c.error) << c.text;
    if (c.error) {
      ASSERT_EQ(io.shown.size(), 1u) << c.text;
      EXPECT_EQ(io.shown[0].text, "値を再入力してください!");
      EXPECT_EQ(io.shown[0].kind, MsgKind::Error);
      EXPECT_FALSE(io.shown[0].beep);
    } else {
      EXPECT_TRUE(io.shown.empty()) << c.text;
    }
  }
}

// Limits are inclusive: with 0..100, "100" and "0" pass and "101" fails. Real limits print with
// two decimals, so 99.995 fails against 99.99. 1e39 is too big for a float yet is still reported
// as out of range, not as unconvertible.
TEST_F(Checks, RangeTextTestsInclusiveLimits) {
  struct Case {
    uint8_t isInt;
    float minR, maxR;
    int32_t minI, maxI;
    const char* text;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {1, 0, 0, 0, 100, "101", "値が入力範囲外です。入力範囲は\r\n0 から 100 までです。"},
      {1, 0, 0, 0, 100, "100", nullptr},
      {1, 0, 0, 0, 100, "0", nullptr},
      {1, 0, 0, -5, 9999, "-6", "値が入力範囲外です。入力範囲は\r\n-5 から 9999 までです。"},
      {0, 0.0f, 99.99f, 0, 0, "99.995", "値が入力範囲外です。入力範囲は\r\n0.00 から 99.99 までです。"},
      {0, 0.0f, 99.99f, 0, 0, "99.99", nullptr},
      {0, 0.0f, 99.99f, 0, 0, "-0.001", "値が入力範囲外です。入力範囲は\r\n0.00 から 99.99 までです。"},
      {0, -99.99f, 99.99f, 0, 0, "-99.99", nullptr},
      {0, -99.99f, 99.99f, 0, 0, "100", "値が入力範囲外です。入力範囲は\r\n-99.99 から 99.99 までです。"},
      {0, -999.0f, 999.0f, 0, 0, "1e39", "値が入力範囲外です。入力範囲は\r\n-999.00 から 999.00 までです。"},
      // A text that does not convert is refused as the number check does.
      {1, 0, 0, 0, 100, "abc", "値を再入力してください!"},
      {0, 0.0f, 99.99f, 0, 0, "", "値を再入力してください!"},
  };
  for (const auto& c : cases) {
    io.Clear();
    ChkIsInt = c.isInt;
    ChkMinReal = c.minR;
    ChkMaxReal = c.maxR;
    ChkMinInt = c.minI;
    ChkMaxInt = c.maxI;
    // As in the number check, ChkError is seeded with the wrong answer so both directions of the
    // write are proven.
    ChkError = c.message ? 0 : 1;
    EXPECT_EQ(CheckRangeText(c.text), c.message == nullptr) << c.text;
    EXPECT_EQ(ChkError, c.message ? 1 : 0) << c.text;
    if (c.message) {
      ASSERT_EQ(io.shown.size(), 1u) << c.text;
      EXPECT_EQ(io.shown[0].text, c.message);
      EXPECT_EQ(io.shown[0].kind, MsgKind::Error);
      EXPECT_FALSE(io.shown[0].beep);
    } else {
      EXPECT_TRUE(io.shown.empty()) << c.text;
    }
  }
}

// A value equal to either limit passes, and a pass after a failure resets ChkError from 1 back to
// 0.
TEST_F(Checks, RangeRealTestsAValue) {
  ChkMinReal = -99.99f;
  ChkMaxReal = 99.99f;
  EXPECT_TRUE(CheckRangeReal(99.99f));
  EXPECT_EQ(ChkError, 0);
  EXPECT_FALSE(CheckRangeReal(100.0f));
  EXPECT_EQ(ChkError, 1);
  EXPECT_EQ(io.LastText(), "値が入力範囲外です。入力範囲は\r\n-99.99 から 99.99 までです。");
  EXPECT_TRUE(CheckRangeReal(-99.99f));
  EXPECT_EQ(ChkError, 0);
}

}  // namespace
}  // namespace vorb::test
