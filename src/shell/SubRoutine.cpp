#include "shell/SubRoutine.h"

#include <charconv>
#include <cfloat>
#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"

namespace vorb {

uint8_t ChkError = 0;
uint8_t ChkIsInt = 0;
float ChkMinReal = 0;
float ChkMaxReal = 0;
int32_t ChkMinInt = 0;
int32_t ChkMaxInt = 0;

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

void ShowCheckError(const std::string& text) { ShowError(text, false); }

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

std::string RangeMessageInt(int32_t minValue, int32_t maxValue) {
  return "値が入力範囲外です。入力範囲は\r\n" + std::to_string(minValue) + " から " +
         std::to_string(maxValue) + " までです。";
}

std::string RangeMessageReal(float minValue, float maxValue) {
  return "値が入力範囲外です。入力範囲は\r\n" + FormatFloatFixed(minValue, 2, 7) + " から " +
         FormatFloatFixed(maxValue, 2, 7) + " までです。";
}

bool CheckNumText(std::string_view text) {
  ChkError = 0;
  bool ok;
  if (ChkIsInt != 0) {
    int32_t i;
    ok = TryTextToInt(text, i);
  } else {
    double d;
    ok = TryTextToReal(text, d);
  }
  if (!ok) {
    ShowCheckError(kReenterValueMessage);
    ChkError = 1;
  }
  return ChkError == 0;
}

bool CheckRangeText(std::string_view text) {
  ChkError = 0;
  if (ChkIsInt != 0) {
    int32_t i;
    if (!TryTextToInt(text, i)) return CheckNumText(text);
    if (i < ChkMinInt || i > ChkMaxInt) {
      ChkError = 1;
      ShowCheckError(RangeMessageInt(ChkMinInt, ChkMaxInt));
    }
    return ChkError == 0;
  }
  double d;
  if (!TryTextToReal(text, d)) return CheckNumText(text);
  // Held as a Single; a value beyond the Single range becomes an infinity,
  // which every finite limit refuses.
  float f = std::fabs(d) > FLT_MAX ? std::copysign(INFINITY, static_cast<float>(d > 0 ? 1 : -1))
                                   : static_cast<float>(d);
  return CheckRangeReal(f);
}

bool CheckRangeReal(float value) {
  ChkError = 0;
  if (value < ChkMinReal || value > ChkMaxReal) {
    ChkError = 1;
    ShowCheckError(RangeMessageReal(ChkMinReal, ChkMaxReal));
  }
  return ChkError == 0;
}

}  // namespace vorb
