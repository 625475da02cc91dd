/*
 * Converts colours between numbers and text and keeps the two shared settings files. Colour lines
 * are read through ColorFromText, which takes standard names, "$" hex or decimal; WriteColorFile
 * writes decimal, which reads back the same way.
 */
#include "shell/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "shell/Global.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

// The sixteen standard colours by name, as 0x00BBGGRR values.
struct NamedColor {
  const char* Name;
  int32_t Value;
};
constexpr NamedColor kNamedColors[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},   {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080}, {"clTeal", 0x808000},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},    {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},   {"clWhite", 0xFFFFFF},
};

// Case-insensitive ASCII match of the whole of a against b: a prefix on either side does not
// match, since both must end together.
bool SameAsciiNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && b[i] == 0;
}

}  // namespace

std::optional<int32_t> ColorFromText(const std::string& text) {
  std::string t = text;
  while (!t.empty() && (t.back() == '\r' || t.back() == ' ')) t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  for (const auto& c : kNamedColors)
    if (SameAsciiNoCase(t, c.Name)) return c.Value;
  // Hex after "$" must use every remaining character and have at least one digit, so "$" alone or
  // "$12G" gives nothing; eight digits above 7FFFFFFF wrap to a negative int32_t, and "$FFFFFFFF"
  // gives -1.
  if (!t.empty() && t[0] == '$') {
    uint32_t v = 0;
    auto [p, ec] = std::from_chars(t.data() + 1, t.data() + t.size(), v, 16);
    if (ec != std::errc() || p != t.data() + t.size() || t.size() == 1) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  int32_t v = 0;
  if (!TryTextToInt(t, v)) return std::nullopt;
  return v;
}

std::string ColorToText(int32_t colour) {
  for (const auto& c : kNamedColors)
    if (c.Value == colour) return c.Name;
  char text[12];
  std::snprintf(text, sizeof text, "$%08X", static_cast<uint32_t>(colour));
  return text;
}

ColorSettings LoadColorSettings(const fs::path& shareFolder) {
  ColorSettings c;
  auto file = FindNoCase(shareFolder, kColorFileName);
  if (!file) return c;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return c;
  std::istringstream in(std::string(bytes->begin(), bytes->end()));
  std::string line;
  // Each line is used on its own, so a bad first line keeps the standard grid colour while the
  // second line is still read; the CR that a CR LF line keeps is trimmed by ColorFromText.
  if (std::getline(in, line))
    if (auto v = ColorFromText(line)) c.GridColor = *v;
  if (std::getline(in, line))
    if (auto v = ColorFromText(line)) c.MsgBoxColor = *v;
  return c;
}

void WriteColorFile(const fs::path& shareFolder, const ColorSettings& c) {
  std::string text = std::to_string(c.GridColor) + "\r\n" + std::to_string(c.MsgBoxColor) + "\r\n";
  WriteFileAtomic(ResolveNoCase(shareFolder, kColorFileName), std::string_view(text));
}

void SaveInpCond(const fs::path& shareFolder, bool girderTopFollows, bool redrawEachInput) {
  // The global block takes the two choices before the write, so it keeps them even when the write
  // throws.
  InpCondRec& r = G().InpCondBlock;
  r.GirderTopFollowsColumn = girderTopFollows ? 1 : 0;
  r.RedrawEachInput = redrawEachInput ? 1 : 0;
  WriteInpCondFile(shareFolder, r);
}

}  // namespace vorb
