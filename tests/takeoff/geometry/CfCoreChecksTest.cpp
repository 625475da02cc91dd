/*
 * Checks the clean-up steps on core lines. Loose ends are collected into marks first, and the
 * adhesion and crossing steps then act on those marks. Short walls are listed and then deleted,
 * and repeated openings are dropped when an underlay loads. A reach typed as text is parsed first;
 * bad text shows a message through ScriptedUserIO and leaves the lines as they were. An empty
 * reach does nothing at all.
 */
#include <gtest/gtest.h>

#include "support/ScriptedUserIO.h"
#include "takeoff/geometry/CfCoreChecks.h"
#include "takeoff/geometry/GeoTestHelpers.h"

namespace vorb {
namespace {

using test::CoreLine;

TEST(TakeoffCoreChecks, LooseEndsAreEndsThatTouchNoOtherLine) {
  struct Case {
    float gap;
    size_t loose;
  } cases[] = {{0.0005f, 2}, {0.002f, 4}};
  for (const auto& c : cases) {
    const std::vector<CfCoreLineRec> lines{CoreLine(0, 0, 2, 0), CoreLine(2 + c.gap, c.gap, 2, 3)};
    CoreCheckMarks marks;
    CollectLooseLineEnds(lines, marks);
    EXPECT_EQ(marks.size(), c.loose) << c.gap;
    // A freshly collected mark has no partner line yet.
    EXPECT_EQ(marks[0].X2(), kCfNone) << "no partner yet";
  }
}

TEST(TakeoffCoreChecks, AdhesionGluesNearEndsAndLeavesFarOnesToTheCrossingStep) {
  test::ScriptedUserIO io;
  // A closed frame; one wall starts 0.15 m from its corner, another 0.25 m.
  std::vector<CfCoreLineRec> lines{CoreLine(0, 0, 4, 0, "RC1"),        CoreLine(4, 0, 4, 3, "RC2"),
                                   CoreLine(4, 3, 0, 3, "RC3"),        CoreLine(0, 3, 0, 0, "RC4"),
                                   CoreLine(4.15f, 0, 8, 0, "LGS/100/"), CoreLine(-0.25f, 3, -3, 3, "ALC/100/")};
  CfGeoWork w;
  CoreCheckMarks marks;
  CollectLooseLineEnds(lines, marks);
  // The closed frame adds no marks, so the four come from the two free walls, two ends each.
  ASSERT_EQ(marks.size(), 4u);
  // A reach of 0.2 takes the LGS end at 0.15 from its corner: a short line of the same name joins
  // (4,0) to (4.15,0). The ALC end at 0.25 is left for the crossing step.
  AdhereCoreLines(w, lines, marks, "0.2");
  EXPECT_EQ(io.Texts().front(), "0.2m以内にある芯線に接着します。");
  bool glued = false;
  for (const auto& l : lines) {
    if (l.Name() == "LGS/100/" && l.X1() == 4 && l.Y1() == 0 && l.X2() == 4.15f) glued = true;
    if (l.Name() == "ALC/100/") {
      EXPECT_EQ(l.X1(), -0.25f) << "0.25 m is beyond the reach";
    }
  }
  EXPECT_TRUE(glued) << "a connecting line of the loose line's kind";
}

TEST(TakeoffCoreChecks, LooseLinesReachNearCrossings) {
  // A wall stops 0.1 short of a crossing wall.
  std::vector<CfCoreLineRec> lines{CoreLine(0, 0.1f, 0, 3, "A"), CoreLine(-2, 0, 2, 0, "B")};
  CfGeoWork w;
  CoreCheckMarks marks;
  CollectLooseLineEnds(lines, marks);
  // A's end is 0.1 short of B, inside the 0.2 reach, so it is pulled to y = 0, and B is split
  // there.
  ExtendLooseLinesToCrossings(w, lines, marks, 0.2f);
  bool reached = false;
  for (const auto& l : lines)
    if (l.Name() == "A" && l.Y1() == 0) reached = true;
  EXPECT_TRUE(reached);
  EXPECT_EQ(lines.size(), 3u) << "B is cut where A now meets it";
}

TEST(TakeoffCoreChecks, AdhesionRefusesABadReachAndIgnoresAnEmptyOne) {
  test::ScriptedUserIO io;
  std::vector<CfCoreLineRec> lines{CoreLine(0, 0, 4, 0), CoreLine(4.1f, 0, 4.1f, 3)};
  const auto before = lines;
  CfGeoWork w;
  CoreCheckMarks marks;
  CollectLooseLineEnds(lines, marks);
  // An empty reach shows nothing; "0,2", with a comma, is refused with a message, and the lines
  // stay as they were.
  AdhereCoreLines(w, lines, marks, "");
  EXPECT_TRUE(io.shown.empty());
  AdhereCoreLines(w, lines, marks, "0,2");
  EXPECT_EQ(io.LastText(), "'0,2' は有効な浮動小数点値ではありません。");
  ASSERT_EQ(lines.size(), before.size());
  EXPECT_EQ(lines[1].X1(), before[1].X1());
}

TEST(TakeoffCoreChecks, ShortWallsListedAndDeleted) {
  test::ScriptedUserIO io;
  std::vector<CfCoreLineRec> lines{CoreLine(0, 0, 0.099f, 0, "W1"), CoreLine(1, 0, 1.1f, 0, "W2"),
                                   CoreLine(2, 0, 2.05f, 0, "RC柱"), CoreLine(3, 0, 3.05f, 0, "W3"),
                                   CoreLine(5, 0, 9, 0, "W4")};
  CoreCheckMarks marks;
  // The limit is in millimetres: W1 at 99 and W3 at 50 are listed, W2 at exactly 100 is not, and
  // RC柱 is not listed though it is 50 long.
  ASSERT_TRUE(FindShortWallLines(lines, marks, "100"));
  ASSERT_EQ(marks.size(), 2u);
  // Each mark's value is the index of the listed line.
  EXPECT_EQ(marks[0].Value(), 0);
  EXPECT_EQ(marks[1].Value(), 3);
  DeleteListedShortWalls(lines, marks);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Name(), "W2");
  EXPECT_EQ(lines[1].Name(), "RC柱");
  EXPECT_EQ(lines[2].Name(), "W4");
  // Bad text returns false after its message, and the earlier list of two marks is kept.
  EXPECT_FALSE(FindShortWallLines(lines, marks, "abc"));
  EXPECT_EQ(io.LastText(), "'abc' は有効な浮動小数点値ではありません。");
  EXPECT_EQ(marks.size(), 2u) << "the last list stays";
}

TEST(TakeoffCoreChecks, RepeatedOpeningsOfOneUnderlayDropAtLoad) {
  const auto opening = [](const char* underlay, const char* code) {
    CfOpeningIndexRec r;
    r.SetStr(12, 255, underlay);
    r.SetStr(280, 127, code);
    return r;
  };
  std::vector<CfOpeningIndexRec> idx{opening("1F", "AW[900x2000]"), opening("1F", "AW[900x2000]"),
                                     opening("2F", "AW[900x2000]"), opening("1F", "")};
  std::vector<CfSegRec> segs{SegOf(1, 0, 2, 0), SegOf(1.05f, 0, 2.05f, 0), SegOf(1, 0, 2, 0), SegOf(5, 0, 6, 0)};
  CfGeoWork w;
  // The second 1F entry repeats the first and the 1F entry without a code also goes, leaving 1F
  // and 2F; after the drop the second segment starts at 1.0, not 1.05.
  DropDuplicateCoreLineOpenings(w, idx, segs);
  ASSERT_EQ(idx.size(), 2u);
  EXPECT_EQ(idx[0].Owner(), "1F");
  EXPECT_EQ(idx[1].Owner(), "2F");
  EXPECT_EQ(segs[1].X1(), 1.0f);
}

}  // namespace
}  // namespace vorb
