#include "takeoff/data/CfWallKinds.h"

#include <set>

#include "common/Numerics.h"
#include "finishes/CFRRooms.h"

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
  for (const auto& [word, text] : kKeywords)
    if (Has(name, word)) colour = text;
  return colour;
}

std::array<float, 7> ParseColonValue(const std::string& text) {
  std::array<float, 7> out{};
  if (text.empty()) return out;
  auto values = SplitDimensionText(text);
  for (size_t i = 0; i < out.size(); ++i) {
    double v = 0;
    if (TryTextToReal(values[i], v)) out[i] = static_cast<float>(v);
  }
  return out;
}

void LoadCommonWallKinds(TComplexFormulaData& d) {
  d.CfCommonWallMaterials.clear();
  std::set<std::string> taken;
  const auto& rows = d.Schedule.WallBzMaterials;
  for (const auto& entry : d.Schedule.WallBzIds) {
    if (Round(entry.F32(8)) != 3) continue;
    int32_t first = std::max<int32_t>(0, entry.I32(0));
    int32_t end = std::min<int32_t>(static_cast<int32_t>(rows.size()), entry.I32(4));
    for (int32_t i = first; i < end; ++i) {
      std::string name = rows[i].Name();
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
      if (k == 0) {
        int32_t first = std::max<int32_t>(0, room.FirstRow());
        int32_t end = std::min<int32_t>(static_cast<int32_t>(rows.size()), room.EndRow());
        for (int32_t i = first; i < end; ++i) {
          std::string name = rows[i].Name();
          bool wallSmallPart = rows[i].Code() / 100 == 3 && Has(name, "*");
          if (!(wallSmallPart || Has(name, "＊")) || Has(name, "腰") || common.count(name)) continue;
          std::string text = name + "\\" + KeywordColourText(name);
          if (texts.insert(text).second) out.push_back(NamedEntry(0, text));
        }
      } else if (n == 2 && k == 1) {
        std::string params = room.Str(136, 255);
        size_t f = params.find("f:");
        size_t g = f == std::string::npos ? f : params.find("g:", f + 2);
        if (g == std::string::npos) continue;
        std::string side = params.substr(f + 2, g - f - 2), front = params.substr(g + 2);
        if (!side.empty()) add(0, side + "出窓ｻｲﾄﾞ\\clTeal");
        if (!front.empty()) add(0, front + "出窓ﾌﾛﾝﾄ\\clTeal");
      } else if (n == 3 && (kindValue == 1.0f || kindValue == 2.0f)) {
        auto v = ParseColonValue(room.Str(136, 255));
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
      if (Has(text, "通り芯")) e.SetI32(0, 99);
      std::string reduced = FirstAndLastPart(text);
      if (reduced != text) e.SetText(reduced);
      d.CfWallColors.push_back(e);
    }
  }
  auto derived = ScheduleWallKinds(d);
  if (d.CfWallColors.empty()) {
    d.CfWallColors = derived;
    return;
  }
  std::set<std::string> names;
  for (const auto& e : d.CfWallColors) names.insert(NameOf(e.Text()));
  for (const auto& e : derived)
    if (names.insert(NameOf(e.Text())).second) d.CfWallColors.push_back(e);
}

}  // namespace vorb

