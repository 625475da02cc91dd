/*
 * Builds and edits the wall kinds and line kinds that the take-off window lists and colours.
 * Common wall materials come from the schedule's wall-kind entries. Colour entries of the form
 * name\colour are derived from the schedule's rooms and merged after the saved colour list by
 * name. The wall headers hold kinds in pairs, a □ entry then an Н entry, each with an optional "_"
 * work-type code. Listing, line-kind registration and colour edits all work on the name before the
 * backslash.
 */
#include "takeoff/data/CfWallKinds.h"

#include <algorithm>

#include <set>

#include "common/Numerics.h"
#include "finishes/CFRRooms.h"
#include "shell/Global.h"
#include "shell/Settings.h"

namespace vorb {

namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string NameOf(const std::string& text) { return text.substr(0, text.find('\\')); }

std::string WholeNumber(float v) { return std::to_string(Round(static_cast<double>(v) * 1000.0)); }

}  // namespace

std::string KeywordColourText(const std::string& name) {
  static const std::pair<const char*, const char*> kKeywords[] = {
      {"RC壁", "$004080FF"}, {"RC柱", "clNavy"},    {"RC梁", "$00804000"}, {"LGS", "$00FF9D3C"},
      {"木軸", "$001B59C0"}, {"耐火", "$00C993FF"}, {"遮音", "clGreen"},   {"CB", "clMaroon"},
      {"押出", "clLime"},    {"ALC", "$000000EA"},  {"界壁", "$00FF8080"}, {"他", "clOlive"},
  };
  std::string colour = "clOlive";
  // Every match overwrites the colour, so the last keyword in the table wins: a name holding both
  // "RC壁" and "ALC" gets the ALC colour. No match gives clOlive.
  for (const auto& [word, text] : kKeywords)
    if (Has(name, word)) colour = text;
  return colour;
}

std::array<float, 7> ParseColonValue(const std::string& text) {
  std::array<float, 7> out{};
  std::string rest = text;
  for (float& value : out) {
    if (rest.empty()) break;
    // Each round drops the text up to its first label's ":"; with no ":"
    // left the rest stays, so a short text repeats its last value.
    const size_t colon = rest.find(':');
    if (colon != std::string::npos) rest.erase(0, colon + 1);
    const size_t next = rest.find(':');
    // The number ends one character before the next ":", dropping a one-character label. So
    // "a:1.5b:2" yields 1.5, then 2 for this and every later value. A ":" at the very start gives
    // "0.00".
    std::string number = next == std::string::npos ? rest : rest.substr(0, next == 0 ? 0 : next - 1);
    if (number.empty()) number = "0.00";
    double v = 0;
    // Text that is no number leaves this value at its initial 0.
    if (TryTextToReal(number, v)) value = static_cast<float>(v);
  }
  return out;
}

void LoadCommonWallKinds(TComplexFormulaData& d) {
  d.CfCommonWallMaterials.clear();
  std::set<std::string> taken;
  const auto& rows = d.Schedule.WallBzMaterials;
  for (const auto& entry : d.Schedule.WallBzIds) {
    // Only wall-kind entries whose value at offset 8 rounds to 3 are read. Their [first, end) row
    // range is clamped to the material list.
    if (Round(entry.F32(8)) != 3) continue;
    int32_t first = std::max<int32_t>(0, entry.I32(0));
    int32_t end = std::min<int32_t>(static_cast<int32_t>(rows.size()), entry.I32(4));
    for (int32_t i = first; i < end; ++i) {
      std::string name = rows[i].Name();
      // A common wall material starts with "*", contains "/" and is no waist wall ("腰"). Each name
      // is kept once, and the first occurrence across all entries wins.
      if (name.rfind("*", 0) != 0 || !Has(name, "/") || Has(name, "腰") || !taken.insert(name).second) continue;
      d.CfCommonWallMaterials.push_back(rows[i]);
    }
  }
}

std::vector<std::string> CommonWallItems(const TComplexFormulaData& d) {
  std::vector<std::string> items;
  for (const auto& r : d.CfCommonWallMaterials) items.push_back(r.Name());
  return items;
}

std::vector<CfNamedEntryRec> ScheduleWallKinds(const TComplexFormulaData& d) {
  // The grid-line entry always comes first, with value 99, and its text seeds the set of texts
  // already added.
  std::vector<CfNamedEntryRec> out{NamedEntry(99, "通り芯\\$00FF8000")};
  std::set<std::string> texts{out[0].Text()}, common;
  for (const auto& m : d.CfCommonWallMaterials) common.insert(m.Name());
  // Bay-window, handrail and parapet kinds are added without the test for
  // an equal text, but a material after them is tested against them too.
  auto add = [&](int32_t v0, const std::string& text) {
    texts.insert(text);
    out.push_back(NamedEntry(v0, text));
  };
  for (int n = 2; n <= 6; ++n) {
    const auto& rooms = d.Schedule.ScheduleRooms[n];
    const auto& rows = d.Schedule.ScheduleMaterials[n];
    for (const auto& room : rooms) {
      float kindValue = room.F32(132);
      int32_t k = static_cast<int32_t>(Round(kindValue));
      // Rooms of kind 0 give their marked materials. List 2 rooms of kind 1 give bay-window sides
      // and fronts. List 3 rooms whose raw kind is exactly 1 or 2 give a handrail or a parapet.
      if (k == 0) {
        int32_t first = std::max<int32_t>(0, room.FirstRow());
        int32_t end = std::min<int32_t>(static_cast<int32_t>(rows.size()), room.EndRow());
        for (int32_t i = first; i < end; ++i) {
          std::string name = rows[i].Name();
          bool wallSmallPart = rows[i].Code() / 100 == 3 && Has(name, "*");
          // A row is kept if it is a wall row (codes 300 to 399) with "*" or any row with the
          // full-width "＊". Waist walls and names that are already common materials are left out,
          // and each resulting text is added once.
          if (!(wallSmallPart || Has(name, "＊")) || Has(name, "腰") || common.count(name)) continue;
          std::string text = name + "\\" + KeywordColourText(name);
          if (texts.insert(text).second) out.push_back(NamedEntry(0, text));
        }
      } else if (n == 2 && k == 1) {
        std::string params = room.Str(136, 255);
        size_t f = params.find("f:");
        // Both labels must be present, "f:" before "g:". For "f:W1g:W2", the side is W1 and the
        // front is W2, and an empty part adds nothing.
        size_t g = f == std::string::npos ? f : params.find("g:", f + 2);
        if (g == std::string::npos) continue;
        std::string side = params.substr(f + 2, g - f - 2), front = params.substr(g + 2);
        if (!side.empty()) add(0, side + "出窓ｻｲﾄﾞ\\clTeal");
        if (!front.empty()) add(0, front + "出窓ﾌﾛﾝﾄ\\clTeal");
      } else if (n == 3 && (kindValue == 1.0f || kindValue == 2.0f)) {
        auto v = ParseColonValue(room.Str(136, 255));
        // The handrail uses the fourth colon value and the parapet the sixth, each in thousandths
        // rounded to a whole number, so 1.2 gives "1200".
        if (kindValue == 1.0f)
          add(1, "*手摺/" + WholeNumber(v[3]) + "/\\clMaroon");
        else
          add(1, "*ﾊﾟﾗﾍﾟ/" + WholeNumber(v[5]) + "/\\clGreen");
      }
    }
  }
  return out;
}

std::string FirstAndLastPart(const std::string& text) {
  size_t first = text.find('\\');
  // A text with no backslash, or exactly one, comes back unchanged. "a\b\c" becomes "a\c".
  if (first == std::string::npos) return text;
  size_t last = text.rfind('\\');
  return text.substr(0, first + 1) + text.substr(last + 1);
}

void LoadWallKinds(TComplexFormulaData& d) {
  LoadCommonWallKinds(d);
  d.CfWallColors.clear();
  if (auto saved = ReadTakeoffList<CfNamedEntryRec>(d, d.WorkFolder, "ComplexformulaWallColor.vrb")) {
    for (auto& e : *saved) {
      std::string text = e.Text();
      // Saved grid-line entries get value 99 again, matching the entry the schedule derivation
      // makes.
      if (Has(text, "通り芯")) e.SetI32(0, 99);
      std::string reduced = FirstAndLastPart(text);
      if (reduced != text) e.SetText(reduced);
      d.CfWallColors.push_back(e);
    }
  }
  auto derived = ScheduleWallKinds(d);
  // With no saved list, the derived one is used whole. Otherwise only derived kinds whose name
  // (the text before "\") is new are appended, so saved colours win.
  if (d.CfWallColors.empty()) {
    d.CfWallColors = derived;
    return;
  }
  std::set<std::string> names;
  for (const auto& e : d.CfWallColors) names.insert(NameOf(e.Text()));
  for (const auto& e : derived)
    if (names.insert(NameOf(e.Text())).second) d.CfWallColors.push_back(e);
}

// ---- The take-off window's same-axis wall kinds and line kinds ----

namespace {

constexpr const char* kKindBox = "□";
constexpr const char* kKindFrame = "Н";  // Cyrillic En, the kind's second entry

std::string TrimBlanks(const std::string& s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Drops the first character (one UTF-8 sequence).
std::string DropFirstChar(const std::string& s) {
  if (s.empty()) return s;
  // UTF-8 continuation bytes have top bits 10, so the loop stops at the next lead byte. A leading
  // □ drops three bytes.
  size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
  return s.substr(n);
}

bool CfStartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

std::string KindOfHeader(const std::string& text) {
  // Strips a leading □, then the "_" code, then spaces and tabs, so "□ RC壁 _302" gives "RC壁".
  std::string k = CfStartsWith(text, kKindBox) ? text.substr(std::string(kKindBox).size()) : text;
  return TrimBlanks(k.substr(0, k.find('_')));
}

std::string CodeOfHeader(const std::string& text) {
  size_t u = text.find('_');
  std::string code = u == std::string::npos ? std::string() : text.substr(u + 1);
  // A header without "_", or with nothing after it, reads as code "X", the mark of a kind with no
  // work type.
  return code.empty() ? std::string("X") : code;
}

}  // namespace

bool ImportScheduleWallKinds(TComplexFormulaData& d) {
  auto& headers = d.CfWallHeaders;
  for (const auto& m : d.Schedule.ScheduleMaterials[2]) {
    std::string name = TrimBlanks(m.Name());
    // Only list-2 materials of code 302 marked with "*" or "＊" are imported, and column blocks
    // ("RC柱") are excluded.
    if (m.Code() != 302 || !(Has(name, "*") || Has(name, "＊")) || Has(name, "RC柱")) continue;
    // Each mark present drops one leading character, so a name with both marks loses two. The
    // second test looks at the untrimmed name.
    if (Has(name, "*")) name = DropFirstChar(name);
    if (Has(m.Name(), "＊")) name = DropFirstChar(name);
    std::vector<std::string> kinds;
    // A "+" splits the name into two kinds, so "LGS+ALC" gives "LGS" and "ALC". The material is
    // skipped when any of its kinds already matches a header's kind.
    size_t plus = name.find('+');
    kinds.push_back(name.substr(0, plus));
    if (plus != std::string::npos) kinds.push_back(name.substr(plus + 1));
    bool known = false;
    for (const auto& k : kinds)
      for (const auto& h : headers) known = known || KindOfHeader(h.Text()) == TrimBlanks(k);
    if (known) continue;
    for (const auto& k : kinds) {
      // Each new kind adds a pair: the plain name, which gets its □ in the loop below, then its Н
      // entry.
      headers.push_back(NamedEntry(0, k));
      headers.push_back(NamedEntry(0, kKindFrame + k));
    }
  }
  bool complete = true;
  for (size_t i = 0; i < headers.size(); ++i) {
    std::string text = headers[i].Text();
    // Even positions hold each pair's first entry and get the □ prefix if it is missing.
    if (i % 2 == 0 && !CfStartsWith(text, kKindBox)) headers[i].SetText(text = kKindBox + text);
    // Every non-waist header counts, Н entries included, so all of them need a "_" code for the
    // result to be true.
    if (!Has(text, "腰") && CodeOfHeader(text) == "X") complete = false;
  }
  return complete;
}

WallKindLists ListWallKinds(const TComplexFormulaData& d) {
  WallKindLists out;
  for (const auto& h : d.CfWallHeaders) {
    const std::string text = h.Text();
    if (Has(text, "腰")) continue;
    // The kind text keeps any □ or Н prefix. Codes line up with kinds by position, in the same
    // order the work-type assignment counts them.
    out.kinds.push_back(text.substr(0, text.find('_')));
    out.codes.push_back(CodeOfHeader(text));
  }
  return out;
}

int32_t GetWallColorByName(const std::vector<CfNamedEntryRec>& colors, const std::string& name) {
  for (const auto& c : colors) {
    const std::string text = c.Text();
    const size_t bs = text.find('\\');
    // The first entry whose name matches wins. No backslash, an unreadable colour or no match at
    // all gives 0.
    if (text.substr(0, bs) == name) return bs == std::string::npos ? 0 : ColorFromText(text.substr(bs + 1)).value_or(0);
  }
  return 0;
}

std::vector<std::string> LineTypeItems(const TComplexFormulaData& d) {
  // Two fixed items lead the list, and grid-line kinds are left out.
  std::vector<std::string> items{"空線(No Name)", "LT0=Dmy"};
  for (const auto& c : d.CfWallColors) {
    const std::string name = NameOf(c.Text());
    if (!Has(name, "通り芯")) items.push_back(name);
  }
  return items;
}

std::optional<std::string> LineKindOffsetText(const std::string& item) {
  const size_t a = item.find('/');
  const size_t b = a == std::string::npos ? a : item.find('/', a + 1);
  if (b == std::string::npos) return std::nullopt;
  double t = 0;
  // The width sits between the first two "/", and the offset is half of it rounded to one decimal:
  // "*LGS/125/" gives 62.5. A zero, negative, NaN or non-numeric width gives no offset.
  if (!TryTextToReal(item.substr(a + 1, b - a - 1), t) || !(t / 2 > 0)) return std::nullopt;
  return FormatUp1(static_cast<float>(Round(10.0 * t / 2) / 10.0));
}

bool RegisterLineKind(TComplexFormulaData& d, const std::string& common, const std::string& name) {
  // The new kind is the common item's text up to its first "/" followed by name. A name already in
  // the colour list is refused with a message.
  const std::string k = common.substr(0, common.find('/')) + name;
  for (const auto& c : d.CfWallColors)
    if (NameOf(c.Text()) == k) {
      ShowMessage(kLineKindTwiceMsg);
      return false;
    }
  d.CfWallColors.push_back(NamedEntry(0, k + "\\" + KeywordColourText(k)));
  return true;
}

void SetLineKindColor(TComplexFormulaData& d, size_t i, int32_t colour) {
  if (i >= d.CfWallColors.size()) return;
  auto& c = d.CfWallColors[i];
  // Keeps the name and replaces only the colour text after "\". An index past the list does
  // nothing.
  c.SetText(NameOf(c.Text()) + "\\" + ColorToText(colour));
}

std::vector<CfNamedEntryRec> CollectAxisTabWallKinds(const TComplexFormulaData& d) {
  std::vector<CfNamedEntryRec> out;
  const int64_t n = static_cast<int64_t>(d.CfRoomLines.size());
  for (const CfRoomRec& r : d.CfRooms) {
    // Offsets 144 and 148 give the room's line range, clamped to the line list the same way item
    // ranges are.
    const int64_t first = std::clamp<int64_t>(r.I32(144), 0, n), end = std::clamp<int64_t>(r.I32(148), first, n);
    for (int64_t i = first; i < end; ++i) {
      const std::string name = d.CfRoomLines[static_cast<size_t>(i)].KindName();
      // Dummy, RC wall and RC column lines are left out, and each remaining kind name is listed
      // once.
      if (name.find("Dmy") != std::string::npos || name.find("RC壁") != std::string::npos ||
          name.find("RC柱") != std::string::npos)
        continue;
      if (std::any_of(out.begin(), out.end(), [&](const CfNamedEntryRec& e) { return e.Text() == name; })) continue;
      CfNamedEntryRec e;
      // Only the text field at offset 12 is filled.
      e.SetStr(12, 255, name);
      out.push_back(e);
    }
  }
  return out;
}

bool WallKindsLackWorkTypes(const TComplexFormulaData& d, size_t listed) {
  // Headers with any "_" are counted, waist ones included. With 5 listed kinds and 4 coded headers
  // the result is true.
  const size_t coded = static_cast<size_t>(std::count_if(d.CfWallHeaders.begin(), d.CfWallHeaders.end(), [](const CfNamedEntryRec& e) {
    return e.Text().find('_') != std::string::npos;
  }));
  return listed > coded;
}

}  // namespace vorb

