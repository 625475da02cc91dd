#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <string>
#include <vector>

#include "common/Numerics.h"
#include "shell/Global.h"

namespace vorb {
namespace {

struct FloatCase {
  float x;
  const char* text;
};

TEST(NumberText, FixedFormatsRoundTheStoredSingleHalfAwayFromZero) {
  struct Case {
    std::string (*format)(float);
    const char* name;
    float x;
    const char* text;
  } cases[] = {
      {FormatFix0, "Fix0", 2.5f, "3"},
      {FormatFix0, "Fix0", -2.5f, "-3"},
      {FormatFix0, "Fix0", 0.4f, "0"},
      {FormatFix0, "Fix0", 1e10f, "1.000000000E+10"},  // beyond 10 digits
      {FormatFix3, "Fix3", 2.0625f, "2.063"},          // binary tie
      {FormatFix3, "Fix3", -2.0625f, "-2.063"},
      {FormatFix3, "Fix3", 1.0005f, "1.000"},  // the Single lies below the tie
      {FormatFix3, "Fix3", -0.0001f, "0.000"},  // no minus sign on zero
      {FormatFix4, "Fix4", 1.23456f, "1.2346"},
      {FormatFix5, "Fix5", 0.000015f, "0.00001"},  // the Single is 0.0000149999…
      {FormatFix5, "Fix5", 3.0f, "3.00000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.format(c.x), c.text) << c.name << " " << c.x;
  EXPECT_EQ(FormatFix3D(2.0625), "2.063");
  EXPECT_EQ(FormatFix3D(-1234567.0625), "-1234567.063");
}

TEST(NumberText, FormatUp1RoundsUpBeyond0049) {
  const FloatCase cases[] = {
      {1.2499f, "1.3"}, {1.24f, "1.2"},    {-1.2501f, "-1.2"}, {1.249f, "1.2"},  // 0.04899… not above
      {1.2491f, "1.3"}, {1.25f, "1.3"},    {-1.26f, "-1.3"},   {-1.2499f, "-1.2"},
      {2.0f, "2.0"},    {0.00009f, "0.0"}, {-0.00009f, "0.0"}, {0.0491f, "0.1"}, {0.0001f, "0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatUp1(c.x), c.text) << c.x;
}

TEST(NumberText, FormatUp2RoundsTheMagnitudeUpBeyond00049) {
  const FloatCase cases[] = {
      {2.005f, "2.01"},     {2.0049f, "2.00"},  {2.00495f, "2.01"},  {-1.2351f, "-1.24"},
      {0.00005f, "0.00"},   {-0.00009f, "0.00"}, {0.00009f, "0.00"},  {2.0f, "2.00"},
      {1234.5678f, "1234.57"}, {-2.0049f, "-2.00"},
      {-0.001f, "-0.00"},  // a negative value keeps its sign even when it shows as zero
  };
  for (const auto& c : cases) EXPECT_EQ(FormatUp2(c.x), c.text) << c.x;

  struct DoubleCase {
    double x;
    const char* text;
  } dcases[] = {{2.005, "2.01"}, {2.00489, "2.00"}, {2.00495, "2.01"}, {-1.2351, "-1.24"},
                {0.00005, "0.00"}, {-0.00009, "0.00"}, {12345.0051, "12345.01"}};
  for (const auto& c : dcases) EXPECT_EQ(FormatUp2D(c.x), c.text) << c.x;
  // The Double 2.0049 lies just above 2.0049, so it exceeds 2.00 by more
  // than 0.0049; the Single lies just below.
  EXPECT_EQ(FormatUp2D(2.0049), "2.01");
}

// The rule of the two-decimal quantity texts, the plain way: the value
// shown with two decimals, read back, and shown 0.01 higher when the value
// exceeds what is shown by more than 0.0049.
std::string Up2TheReadBackWay(double x, bool single) {
  if (std::fabs(x) < 0.0001) return "0.00";
  const double m = std::fabs(x);
  std::string t = FormatFloatFixed(m, 2);
  double shown = 0;
  EXPECT_TRUE(TryTextToReal(t, shown)) << t;
  if (m - shown > 0.0049) {
    const double up = shown + 0.01;
    t = FormatFloatFixed(single ? static_cast<double>(static_cast<float>(up)) : up, 2);
  }
  return x < 0 ? "-" + t : t;
}

TEST(NumberText, FormatUp2GivesTheTextsOfReadingBackItsOwnText) {
  std::vector<double> xs;
  // Thousandths and their neighbours across the magnitudes quantities take,
  // the rounding halves of the hundredths and just beside them, and values
  // at the edge of ten digits before and after the point.
  for (double scale : {1e-3, 1e-1, 1.0, 1e2, 1e4, 1e6})
    for (int k = 0; k <= 3000; ++k) {
      const double v = scale * k / 1000;
      for (double d : {0.0, 1e-9, -1e-9, 0.0049, 0.00495, 0.005, -0.005, 0.00499999})
        xs.push_back(v + d);
    }
  for (double big : {9999999.994, 9999999.995, 9999999.996, 10000000.004, 12345678.9049, 99999999.999, 1e9 + 0.5})
    xs.push_back(big);
  for (double x : xs)
    for (double sx : {x, -x}) {
      EXPECT_EQ(FormatUp2D(sx), Up2TheReadBackWay(sx, false)) << std::setprecision(17) << sx;
      // Where the text is told by its hundredths, it is their text.
      if (uint64_t n; FormatUp2DHundredths(sx, n)) {
        char want[40];
        std::snprintf(want, sizeof want, "%s%llu.%02llu", sx < 0 ? "-" : "", static_cast<unsigned long long>(n / 100),
                      static_cast<unsigned long long>(n % 100));
        EXPECT_EQ(FormatUp2D(sx), want) << std::setprecision(17) << sx;
      }
      const float f = static_cast<float>(sx);
      EXPECT_EQ(FormatUp2(f), Up2TheReadBackWay(f, true)) << std::setprecision(9) << f;
    }
}

TEST(NumberText, FormatTrim3DropsTrailingZerosAndPoint) {
  const FloatCase cases[] = {
      {1.5f, "1.5"},     {2.0f, "2"},        {1.05f, "1.05"},   {10.0f, "10"},
      {0.0f, "0"},       {0.0004f, "0"},     {100.1f, "100.1"}, {-1.25f, "-1.25"},
      {1.0625f, "1.063"}, {2.0005f, "2"}  /* the Single is 2.000499… */,
      {1e10f, "1.000000000E+10"},  // exponent form is left whole
  };
  for (const auto& c : cases) EXPECT_EQ(FormatTrim3(c.x), c.text) << c.x;
}

TEST(NumberText, RoundTo2AndPadLeftBlanks) {
  EXPECT_DOUBLE_EQ(RoundTo2(2.005f), 2.01);
  EXPECT_DOUBLE_EQ(RoundTo2(-1.234f), -1.23);
  EXPECT_DOUBLE_EQ(RoundTo2(0.0f), 0.0);

  EXPECT_EQ(PadLeftBlanks("12", 5), "   12");
  EXPECT_EQ(PadLeftBlanks("123456", 5), "123456");
  EXPECT_EQ(PadLeftBlanks("基礎", 6), "  基礎");  // counted in cp932 bytes
  EXPECT_EQ(PadLeftBlanks("", 0), "");
}

}  // namespace
}  // namespace vorb
