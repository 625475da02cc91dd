// Core lines named from the line-kind list.
#include <gtest/gtest.h>

#include "takeoff/location/CfCoreLineNames.h"

namespace vorb {
namespace {

// Builds a line with only its name and its two marks set; the trace defaults to 0.
CfCoreLineRec Line(const std::string& name, int32_t pick, int32_t trace = 0) {
  CfCoreLineRec l;
  l.SetName(name);
  l.SetPick(pick);
  l.SetTrace(trace);
  return l;
}

std::vector<std::string> Names(const std::vector<CfCoreLineRec>& lines) {
  std::vector<std::string> out;
  for (const CfCoreLineRec& l : lines) out.push_back(l.Name());
  return out;
}

// An empty list counts as cleared; any nonzero pick or trace on any line makes the result false.
bool MarksCleared(const std::vector<CfCoreLineRec>& lines) {
  for (const CfCoreLineRec& l : lines)
    if (l.Pick() != 0 || l.Trace() != 0) return false;
  return true;
}

TEST(CoreLineNames, TheListNamesUnnamedOrPickedLinesAndClearsTheMarks) {
  using Names_ = std::vector<std::string>;
  struct Case {
    const char* what;
    bool picked;  // 線種 (the picked lines) or 作成 (the unnamed ones)
    std::string kind;
    Names_ expected;
  };
  const Case cases[] = {
      {"作成 names the unnamed", false, "LGS/65/", {"LGS/65/", "RC壁/150/", "LGS/65/"}},
      {"作成 with 空線 names none", false, "", {"", "RC壁/150/", ""}},
      {"線種 names the picked", true, "LGS/65/", {"LGS/65/", "LGS/65/", ""}},
      {"線種 with 空線 empties the picked", true, "", {"", "", ""}},
  };
  for (const Case& c : cases) {
    // The three lines are an unnamed picked line with trace 5, a named picked line, and an unnamed
    // unpicked line with trace 2. Each case shows which of them the kind reaches, and that the
    // marks clear even on lines left unnamed.
    std::vector<CfCoreLineRec> lines{Line("", 1, 5), Line("RC壁/150/", 1), Line("", 0, 2)};
    if (c.picked)
      NamePickedCoreLines(lines, c.kind);
    else
      NameUnnamedCoreLines(lines, c.kind);
    EXPECT_EQ(Names(lines), c.expected) << c.what;
    EXPECT_TRUE(MarksCleared(lines)) << c.what;
  }
}

TEST(CoreLineNames, PickingFromTheListTogglesTheLinesOfTheKind) {
  // Picks 0 and -1 both become 1, while 1 becomes 0. The LGS line is left alone, and a kind that
  // no line has returns false.
  std::vector<CfCoreLineRec> lines{Line("RC壁/150/", 0), Line("RC壁/150/", 1), Line("RC壁/150/", -1), Line("LGS", 0)};
  EXPECT_TRUE(TogglePicksOfKind(lines, "RC壁/150/"));
  EXPECT_EQ(lines[0].Pick(), 1);
  EXPECT_EQ(lines[1].Pick(), 0);
  EXPECT_EQ(lines[2].Pick(), 1);
  EXPECT_EQ(lines[3].Pick(), 0);
  EXPECT_FALSE(TogglePicksOfKind(lines, "ALC"));
}

}  // namespace
}  // namespace vorb
