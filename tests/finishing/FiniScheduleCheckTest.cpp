// The check of a room's sub-parts against the finishes schedule: the mark
// of the RC walls by what the schedule names and whether the room has
// exterior faces, and the range of the room's lines.
#include <gtest/gtest.h>

#include "finishing/FiniFixture.h"
#include "finishing/FiniScheduleCheck.h"

namespace vorb::test {
namespace {

FiniListBzRec Line(int32_t key, int32_t code, const std::string& name) {
  FiniListBzRec l;
  l.SetI32(112, key);
  l.SetI32(116, code);
  l.SetStr(120, 100, name);
  return l;
}

TEST(FiniScheduleCheck, WallMarksByTheNamedFacesAndTheExteriorFaces) {
  struct Case {
    std::vector<std::string> lines;  // the room's 301 lines
    bool exterior;
    const char* mark;  // "" when the room is clear
  } cases[] = {
      {{"PB"}, false, "△内面"},
      {{}, false, "×"},
      {{"*外面", "*内面"}, true, ""},
      {{"*外面", "PB"}, true, "○外面　△内面"},
      {{"＊内面"}, true, "△外面　○内面"},
      {{"PB"}, true, "△外面　△内面"},
  };
  for (const Case& k : cases) {
    FiniFloor fl;
    fl.FourWalls();
    ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
    if (k.exterior) {
      auto lines = fl.Lines();
      for (CpxRoomLine& l : lines)
        if (l.Kind == 5) l.OuterFace = 1;
      WriteRoomList(fl.F(), kFiniRoomLines, lines);
    }
    // Another room's line before and after the room's own.
    fl.results.ListMaterials.push_back(Line(7, 301, "*外面"));
    for (const std::string& n : k.lines) fl.results.ListMaterials.push_back(Line(0, 301, n));
    fl.results.ListMaterials.push_back(Line(7, 301, "*内面"));
    FiniResultWork rw;
    FiniContext c = fl.C();
    const FiniScheduleCheck out = CheckFiniSchedule(c, rw, -1);
    EXPECT_EQ(out.Run, FiniRun::Done);
    const bool clear = std::string(k.mark).empty();
    EXPECT_EQ(out.Unclear, !clear) << k.mark;
    EXPECT_EQ(fl.state.ApplyTag, clear ? 1 : 0);
    ASSERT_EQ(rw.RangeRows.size(), 1u);
    if (!k.lines.empty()) {
      EXPECT_EQ(rw.RangeRows[0].First, 1);
      EXPECT_EQ(rw.RangeRows[0].Last, static_cast<int32_t>(k.lines.size()));
    }
    if (clear) {
      EXPECT_TRUE(out.Rows.empty());
      EXPECT_TRUE(rw.CheckRows[0].Text.empty());
      continue;
    }
    ASSERT_EQ(out.Rows.size(), 2u);
    EXPECT_EQ(out.Rows[0][1], "RC壁(外/内)");
    EXPECT_EQ(out.Rows[1][0], fl.Rooms()[0].Name);
    EXPECT_EQ(out.Rows[1][1], k.mark);
    EXPECT_EQ(out.Rows[1][2], "") << "the room has no columns";
  }
}

TEST(FiniScheduleCheck, SecondaryWallKindsNamedOrMissing) {
  struct Case {
    std::vector<std::string> lines;  // 304 lines
    const char* mark;
  } cases[] = {{{"*LGS内"}, "△(ALC)"}, {{}, "×("}, {{"*LGS", "*ALC"}, "○"}};
  for (const Case& k : cases) {
    FiniFloor fl;
    fl.FourWalls();
    fl.F().PlanObjects[static_cast<size_t>(fl.left)].Name = "*LGS65";
    fl.F().PlanObjects[static_cast<size_t>(fl.right)].Name = "*ALC100";
    ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
    fl.results.ListMaterials.push_back(Line(0, 301, "*外面内面"));
    for (const std::string& n : k.lines) fl.results.ListMaterials.push_back(Line(0, 304, n));
    FiniResultWork rw;
    FiniContext c = fl.C();
    const FiniScheduleCheck out = CheckFiniSchedule(c, rw, 0);
    // The RC walls (no exterior faces) keep the room unclear.
    ASSERT_TRUE(out.Unclear);
    const std::string mark = out.Rows.at(1).at(4);
    if (std::string(k.mark) == "×(") {
      EXPECT_EQ(mark.rfind("×(", 0), 0u) << mark;
      EXPECT_NE(mark.find("LGS"), std::string::npos);
      EXPECT_NE(mark.find("/"), std::string::npos);
      EXPECT_NE(mark.find("ALC"), std::string::npos);
    } else {
      EXPECT_EQ(mark, k.mark);
    }
  }
}

}  // namespace
}  // namespace vorb::test
