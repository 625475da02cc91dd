#include "common/Numerics.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorb {

int64_t Round(double x) { return static_cast<int64_t>(std::nearbyint(x)); }

namespace {

// The value's decimal digits (18 significant) and the exponent of the
// first digit: value = 0.d1d2... * 10^(exp10 + 1).
struct Decimal {
  std::string digits;
  int exp10 = 0;
  bool negative = false;
};

Decimal ToDecimal(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
  const char* e = std::strchr(buf, 'e');
  d.exp10 = std::atoi(e + 1);
  for (const char* p = buf; p != e; ++p)
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  return d;
}

// Keeps the first n digits, rounding half away from zero on digit n.
void RoundDigits(Decimal& d, int n) {
  if (n < 0) {
    d.digits.clear();
    return;
  }
  if (n >= static_cast<int>(d.digits.size())) return;
  bool up = d.digits[static_cast<size_t>(n)] >= '5';
  d.digits.resize(static_cast<size_t>(n));
  if (!up) return;
  int i = n - 1;
  while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
  if (i >= 0) {
    ++d.digits[static_cast<size_t>(i)];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    ++d.exp10;
  }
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
    if (k < 0 || k >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<size_t>(k)];
  };
  std::string out;
  for (int w = std::max(d.exp10, 0); w >= 0; --w) out.push_back(digitAt(w));
  if (decimals > 0) {
    out.push_back('.');
    for (int w = -1; w >= -decimals; --w) out.push_back(digitAt(w));
  }
  bool nonzero = out.find_first_of("123456789") != std::string::npos;
  if (d.negative && nonzero) out.insert(out.begin(), '-');
  return out;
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
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  value = negative ? -v : v;
  return true;
}

}  // namespace vorb
