#include "common/SpecLength.h"

#include <charconv>
#include <cmath>

namespace vorb {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A decimal number as the estimators type it: blanks around, a sign,
// digits with an optional point, an optional exponent.
std::optional<double> ReadNumber(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  if (s.empty()) return 0.0;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  size_t pos = 0, digits = 0;
  auto skipDigits = [&] {
    size_t n = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos, ++n;
    return n;
  };
  digits += skipDigits();
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    digits += skipDigits();
  }
  if (digits == 0) return std::nullopt;
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
    ++pos;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    if (skipDigits() == 0) return std::nullopt;
  }
  if (pos != s.size()) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

// The text without the first occurrence of the letter.
std::string Without(std::string_view text, size_t at) {
  std::string rest(text);
  rest.erase(at, 1);
  return rest;
}

std::optional<float> Measure(std::string_view text, int32_t diameterMm) {
  size_t at = text.find('m');
  if (at == std::string_view::npos) at = text.find('M');
  if (at != std::string_view::npos) {
    auto v = ReadNumber(Without(text, at));
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
  }
  at = text.find('d');
  if (at == std::string_view::npos) at = text.find('D');
  if (at != std::string_view::npos) {
    auto v = ReadNumber(Without(text, at));
    if (!v) return std::nullopt;
    return static_cast<float>(*v * diameterMm / 1000.0);
  }
  return 0.0f;
}

int32_t DigitsOf(std::string_view name, int32_t none) {
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  if (name.empty()) return none;
  int64_t v = 0;
  bool any = false;
  for (char c : name) {
    if (c < '0' || c > '9') continue;
    any = true;
    v = v * 10 + (c - '0');
    if (v > 1000000) return none;  // no bar is that thick: a damaged name
  }
  return any ? static_cast<int32_t>(v) : none;
}

}  // namespace

float LengthFromSpec(std::string_view text, int32_t diameterMm) {
  auto v = Measure(text, diameterMm);
  if (!v) throw SpecLengthError("'" + std::string(text) + "' は長さとして読めません");
  return *v;
}

std::optional<float> TryLengthFromSpec(std::string_view text, int32_t diameterMm) {
  return Measure(text, diameterMm);
}

int32_t RebarDiameterOfName(std::string_view kindName) { return DigitsOf(kindName, 0); }

int32_t WeldFromDiameterOfName(std::string_view kindName) { return DigitsOf(kindName, 100); }

}  // namespace vorb
