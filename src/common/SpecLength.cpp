/*
 * Reads the specification's length texts as metres. Measure removes one unit letter: the first
 * "m", or "M" if there is no "m", and otherwise "d" or "D". It reads the rest as a decimal and
 * scales diameter texts by the bar diameter in millimetres / 1000. LengthFromSpec raises on an
 * unreadable rest, while TryLengthFromSpec returns nothing instead. Kind names give a diameter by
 * joining their digits.
 */
#include "common/SpecLength.h"

#include "common/Numerics.h"

#include <cmath>

namespace vorb {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A decimal number as the estimators type it; an empty text is 0.
std::optional<double> ReadNumber(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  if (s.empty()) return 0.0;
  double v = 0;
  if (!TryTextToReal(s, v)) return std::nullopt;
  return v;
}

// The text without the first occurrence of the letter.
std::string Without(std::string_view text, size_t at) {
  std::string rest(text);
  rest.erase(at, 1);
  return rest;
}

std::optional<float> Measure(std::string_view text, int32_t diameterMm) {
  // The metre letter is looked for before the diameter letter, so "40md" removes the "m" and fails
  // on the rest "40d".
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
    // For example, "40d" for a 13 mm bar is 40 × 13 / 1000 = 0.52 metres.
    return static_cast<float>(*v * diameterMm / 1000.0);
  }
  // A text with neither letter, even a plain number such as "0.15", is 0 rather than an error.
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
    // Checking after each digit keeps v within int32 range, so the final cast cannot overflow.
    if (v > 1000000) return none;  // no bar is that thick: a damaged name
  }
  // A name with no digit at all gives the caller's fallback: 0 for the rebar diameter, 100 for
  // weld-from.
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
