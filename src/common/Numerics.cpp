#include "common/Numerics.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/ShortDecimal.h"

namespace vorb {

int64_t Round(double x) {
  // Beyond the 64-bit range (and for NaN) the conversion itself would be
  // undefined; the nearest end of the range stands in for the value.
  constexpr double kTwo63 = 9223372036854775808.0;
  if (std::isnan(x)) return 0;
  if (x >= kTwo63) return INT64_MAX;
  if (x < -kTwo63) return INT64_MIN;
  return static_cast<int64_t>(std::nearbyint(x));
}

int32_t RoundI32(double x) {
  constexpr double kLimit = kRoundI32Limit;
  if (std::isnan(x)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp(x, -kLimit, kLimit)));
}

int32_t TruncI32(double x) {
  constexpr double kLimit = kRoundI32Limit;
  if (std::isnan(x)) return 0;
  return static_cast<int32_t>(std::clamp(x, -kLimit, kLimit));
}

namespace {

// The value's decimal digits (18 significant) and the exponent of the
// first digit: value = 0.d1d2... * 10^(exp10 + 1). One more place is kept
// for a carry into a new first digit.
struct Decimal {
  std::array<char, 20> digit{};
  int count = 0;
  int exp10 = 0;
  bool negative = false;
};

// The digits of printf's "%.17e", which std::to_chars gives alike (both
// round the exact binary value correctly) at a fraction of the cost.
Decimal ToDecimal(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 17);
  *r.ptr = '\0';
  const char* e = std::strchr(buf, 'e');
  d.exp10 = std::atoi(e + 1);
  for (const char* p = buf; p != e; ++p)
    if (*p >= '0' && *p <= '9') d.digit[static_cast<size_t>(d.count++)] = *p;
  return d;
}

// Keeps the first n digits, rounding half away from zero on digit n.
void RoundDigits(Decimal& d, int n) {
  if (n < 0) {
    d.count = 0;
    return;
  }
  if (n >= d.count) return;
  bool up = d.digit[static_cast<size_t>(n)] >= '5';
  d.count = n;
  if (!up) return;
  int i = n - 1;
  while (i >= 0 && d.digit[static_cast<size_t>(i)] == '9') d.digit[static_cast<size_t>(i--)] = '0';
  if (i >= 0) {
    ++d.digit[static_cast<size_t>(i)];
  } else {
    for (int k = d.count; k > 0; --k) d.digit[static_cast<size_t>(k)] = d.digit[static_cast<size_t>(k - 1)];
    d.digit[0] = '1';
    ++d.count;
    ++d.exp10;
  }
}

// The fixed text of a value whose digits up to the last decimal number
// fewer than ten and whose scaled value lies clearly off a half: the value
// times 10^decimals, as a double, is then within 2e-7 of the exact product,
// and the decimal digits above differ from the value by less still, so the
// rounding below gives the very digits of the general way. False (text
// untouched) near a half, for larger values or more decimals.
bool QuickFixed(double value, int decimals, int precision, std::string& text) {
  static constexpr double kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  if (decimals < 0 || decimals > 6 || precision < 10) return false;
  const double s = std::fabs(value) * kScale[decimals];
  if (!(s < 1e9)) return false;
  const double whole = std::floor(s);
  const double part = s - whole;
  if (std::fabs(part - 0.5) < 1e-6) return false;
  uint64_t n = static_cast<uint64_t>(whole) + (part > 0.5 ? 1 : 0);
  // Digits from the last decimal up, at least one before the point.
  char buf[32];
  char* p = buf + sizeof buf;
  for (int k = 0; k < decimals; ++k) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  bool nonzero = false;
  for (const char* q = p; q != buf + sizeof buf; ++q) nonzero |= *q > '0';
  if (std::signbit(value) && nonzero) *--p = '-';
  text.assign(p, buf + sizeof buf);
  return true;
}

}  // namespace

std::string FormatFloatFixed(double value, int decimals, int precision) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) {
    std::string z = "0";
    if (decimals > 0) z += "." + std::string(static_cast<size_t>(decimals), '0');
    return z;
  }
  std::string quick;
  if (QuickFixed(value, decimals, precision, quick)) return quick;
  Decimal d = ToDecimal(value);
  if (d.exp10 + 1 <= precision) RoundDigits(d, std::min(precision, d.exp10 + 1 + decimals));
  if (d.exp10 + 1 > precision) {
    // Too many integer digits for the precision (also once rounding has
    // carried into a new digit, as 9999999999.6): exponent form.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", precision - 1, value);
    return buf;
  }
  // Digit at position k (0-based) has weight 10^(exp10 - k).
  auto digitAt = [&](int weight) -> char {
    int k = d.exp10 - weight;
    if (k < 0 || k >= d.count) return '0';
    return d.digit[static_cast<size_t>(k)];
  };
  // Sign, integer digits, point and decimals, built in place.
  char buf[400];
  size_t n = 1;
  bool nonzero = false;
  for (int w = std::max(d.exp10, 0); w >= 0; --w) nonzero |= (buf[n++] = digitAt(w)) != '0';
  if (decimals > 0) {
    buf[n++] = '.';
    for (int w = -1; w >= -decimals && n < sizeof buf; --w) nonzero |= (buf[n++] = digitAt(w)) != '0';
  }
  const bool minus = d.negative && nonzero;
  if (minus) buf[0] = '-';
  return std::string(buf + (minus ? 0 : 1), buf + n);
}

std::string FormatFloatGeneral(double value, int precision) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", precision, value);
  return buf;
}

namespace {

std::string_view TrimBlanks(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at the start of s.
size_t Digits(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && IsDigit(s[n])) ++n;
  return n;
}

// Removes a leading sign; true for "-".
bool TakeSign(std::string_view& s) {
  if (s.empty() || (s.front() != '+' && s.front() != '-')) return false;
  bool negative = s.front() == '-';
  s.remove_prefix(1);
  return negative;
}

}  // namespace

bool TryTextToInt(std::string_view text, int32_t& value) {
  // Integers take blanks in front only: "5 " does not convert.
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  bool negative = TakeSign(s);
  if (s.empty() || Digits(s) != s.size()) return false;
  int64_t v = 0;
  for (char c : s) {
    v = v * 10 + (c - '0');
    if (v > int64_t{INT32_MAX} + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool TryTextToReal(std::string_view text, double& value) {
  std::string_view s = TrimBlanks(text);
  bool negative = TakeSign(s);
  // Validate the shape digits[.digits][(e|E)[sign]digits] before converting,
  // so that from_chars' own extras (inf, nan, hexadecimal) stay out.
  size_t intDigits = Digits(s);
  size_t pos = intDigits;
  size_t fracDigits = 0;
  if (pos < s.size() && s[pos] == '.') {
    fracDigits = Digits(s.substr(pos + 1));
    pos += 1 + fracDigits;
  }
  if (intDigits + fracDigits == 0) return false;
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
    size_t e = pos + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    size_t expDigits = Digits(s.substr(e));
    if (expDigits == 0) return false;
    pos = e + expDigits;
  }
  if (pos != s.size()) return false;
  double v = 0;
  if (ShortDecimalValue(s, v)) {
    value = negative ? -v : v;
    return true;
  }
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  value = negative ? -v : v;
  return true;
}

bool ShortDecimalValue(std::string_view text, double& value) {
  static constexpr std::array<double, 16> kTens = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::string_view s = text;
  const bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  uint64_t digits = 0;
  int count = 0, decimals = -1;
  for (char c : s) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (!IsDigit(c) || ++count > 15) return false;
    digits = digits * 10 + static_cast<uint64_t>(c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (count == 0) return false;
  const double v = static_cast<double>(digits) / kTens[static_cast<size_t>(std::max(decimals, 0))];
  value = negative ? -v : v;
  return true;
}

std::string NotRealMessage(const std::string& text) { return "'" + text + "' は有効な浮動小数点値ではありません。"; }

}  // namespace vorb
