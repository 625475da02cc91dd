// The same-axis wall kinds taken from the schedule and the line kinds of
// the take-off window: pairs of kinds taken only when new, the report of
// missing work-type codes, colours by name and the offset of a kind.
#include "TakeoffFixture.h"
#include "shell/Settings.h"
#include "takeoff/data/CfWallKinds.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct WallKinds : TakeoffFixture {
  void Materials(std::initializer_list<std::pair<int32_t, const char*>> rows) {
    d.Schedule.ScheduleMaterials[2].clear();
    for (const auto& [code, name] : rows) {
      ScheduleMaterialRec m;
      m.SetI32(116, code);
      m.SetStr(120, 100, name);
      d.Schedule.ScheduleMaterials[2].push_back(m);
    }
  }
  Strings Headers() const {
    Strings out;
    for (const auto& h : d.CfWallHeaders) out.push_back(h.Text());
    return out;
  }
};

TEST_F(WallKinds, APairIsTakenOnlyWhenNeitherKindExists) {
  struct Case {
    Strings before;
    const char* material;
    Strings after;
    bool complete;
  };
  const Case cases[] = {
      {{}, "＊LGS+ALC", {"□LGS", "НLGS", "□ALC", "НALC"}, false},
      {{"□ALC_12", "НALC_12"}, "＊LGS+ALC", {"□ALC_12", "НALC_12"}, true},
      {{"□ALC_", "НALC_"}, "*LGS", {"□ALC_", "НALC_", "□LGS", "НLGS"}, false},
      {{"□腰LGS", "Н腰LGS"}, "*RC柱", {"□腰LGS", "Н腰LGS"}, true},
      {{"LGS_X", "НLGS"}, "PB", {"□LGS_X", "НLGS"}, false},
  };
  for (const Case& c : cases) {
    d.CfWallHeaders.clear();
    for (const auto& t : c.before) d.CfWallHeaders.push_back(NamedEntry(0, t));
    Materials({{302, c.material}, {301, "*CB"}});
    EXPECT_EQ(ImportScheduleWallKinds(d), c.complete) << c.material;
    EXPECT_EQ(Headers(), c.after) << c.material;
  }
  const WallKindLists lists = ListWallKinds(d);
  EXPECT_EQ(lists.kinds, (Strings{"□LGS", "НLGS"}));
  EXPECT_EQ(lists.codes, (Strings{"X", "X"}));
}

TEST_F(WallKinds, ColoursByNameAndTheOffsetOfAKind) {
  d.CfWallColors = {NamedEntry(99, "通り芯\\$00FF8000"), NamedEntry(0, "ALC\\clNavy")};
  EXPECT_EQ(GetWallColorByName(d.CfWallColors, "ALC"), 0x00800000);
  EXPECT_EQ(GetWallColorByName(d.CfWallColors, "AL"), 0);
  EXPECT_TRUE(RegisterLineKind(d, "RC壁/200/外", "/200/"));
  EXPECT_EQ(d.CfWallColors.back().Text(), "RC壁/200/\\$004080FF");
  SetLineKindColor(d, 2, 0x00123456);
  EXPECT_EQ(d.CfWallColors.back().Text(), "RC壁/200/\\$00123456");
  SetLineKindColor(d, 2, 0x00008080);
  EXPECT_EQ(d.CfWallColors.back().Text(), "RC壁/200/\\clOlive");
  EXPECT_EQ(LineTypeItems(d), (Strings{"空線(No Name)", "LT0=Dmy", "ALC", "RC壁/200/"}));
  struct Offset {
    const char* item;
    std::optional<std::string> text;
  };
  for (const Offset& o : {Offset{"RC壁/150/", "75.0"}, Offset{"RC壁/75/", "37.5"}, Offset{"RC壁/0/", std::nullopt},
                          Offset{"RC壁/150", std::nullopt}, Offset{"RC壁", std::nullopt}, Offset{"RC壁/x/", std::nullopt}})
    EXPECT_EQ(LineKindOffsetText(o.item), o.text) << o.item;
}

// The labels are not read: values are taken in order, an empty value is 0,
// and a text with fewer labels repeats its last value.
TEST(ColonValues, SevenLabelledValuesInOrder) {
  using Values = std::array<float, 7>;
  const std::pair<const char*, Values> cases[] = {
      {"a:1.1b:0.9c:0d:1.05e:0f:0.6g:0", {1.1f, 0.9f, 0, 1.05f, 0, 0.6f, 0}},
      {"a:b:2g:", {0, 2, 0, 0, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0, 0, 0}},
      {"a:1b:2", {1, 2, 2, 2, 2, 2, 2}},
      {"x:12.5y:0.3", {12.5f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f}},
      {"a:x1b:3", {0, 3, 3, 3, 3, 3, 3}},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(ParseColonValue(text), want) << text;
}

}  // namespace
}  // namespace vorb::test
