/*
 * Tests the core-line network steps: normalising, building the frame, trimming unnamed lines with
 * their openings, and merging collinear pieces again. Normalising drops repeats and zero-length
 * lines, joins same-name continuations and groups lines by axis. Building the frame chains the
 * lines named *RC柱 and cuts lines where lines of other groups cross them. RunCases passes each
 * case's lines through one step on a fresh CfGeoWork and checks the same vector in place.
 * ExpectLines compares by position, so the order of each expected list is part of what is tested.
 */
#include <gtest/gtest.h>

#include "support/ScriptedUserIO.h"
#include "takeoff/geometry/CfCoreNetwork.h"
#include "takeoff/geometry/GeoTestHelpers.h"

namespace vorb {
namespace {

using test::CoreLine;

struct Seg {
  float x1, y1, x2, y2;
};
// Compares endpoints by position within 1e-5 and expects Trace 0 on every line, so every step
// tested here leaves Trace at zero.
void ExpectLines(const std::vector<CfCoreLineRec>& lines, const std::vector<Seg>& want) {
  // ASSERT returns from the helper on a size mismatch, so the loop never indexes past either
  // vector.
  ASSERT_EQ(lines.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(lines[i].X1(), want[i].x1, 1e-5) << i;
    EXPECT_NEAR(lines[i].Y1(), want[i].y1, 1e-5) << i;
    EXPECT_NEAR(lines[i].X2(), want[i].x2, 1e-5) << i;
    EXPECT_NEAR(lines[i].Y2(), want[i].y2, 1e-5) << i;
    EXPECT_EQ(lines[i].Trace(), 0);
  }
}

// One case: a label for SCOPED_TRACE, input lines that the step rewrites in place, and the
// segments expected afterwards.
struct NetCase {
  const char* what;
  std::vector<CfCoreLineRec> in;
  std::vector<Seg> out;
};

// Runs the step on each case's lines and compares the result.
template <class Step>
void RunCases(std::vector<NetCase> cases, Step step) {
  for (auto& c : cases) {
    // A fresh work area per case, so nothing left by one case can change the next.
    CfGeoWork w;
    step(w, c.in);
    SCOPED_TRACE(c.what);
    ExpectLines(c.in, c.out);
  }
}

TEST(TakeoffCoreNetwork, NormalisingDropsRepeatsAndJoinsContinuations) {
  RunCases({
      {"same name joins", {CoreLine(0, 0, 1, 0, "W"), CoreLine(1, 0, 2, 0, "W")}, {{0, 0, 2, 0}}},
      {"other names stay", {CoreLine(0, 0, 1, 0, "W"), CoreLine(1, 0, 2, 0, "V")}, {{0, 0, 1, 0}, {1, 0, 2, 0}}},
      {"from the start not joined", {CoreLine(1, 0, 2, 0, "W"), CoreLine(0, 0, 1, 0, "W")}, {{1, 0, 2, 0}, {0, 0, 1, 0}}},
      {"repeats either way round", {CoreLine(0, 0, 0, 3), CoreLine(0, 3, 0, 0), CoreLine(0, 0, 0, 3.0005f)}, {{0, 0, 0, 3}}},
      {"zero length", {CoreLine(5, 5, 5.0005f, 5), CoreLine(0, 0, 0, 3)}, {{0, 0, 0, 3}}},
  }, [](CfGeoWork& w, std::vector<CfCoreLineRec>& l) { NormalizeCoreLines(w, l); });
  // Different names on one axis share the group of the first.
  CfGeoWork w;
  std::vector<CfCoreLineRec> axis{CoreLine(0, 0, 1, 0, "W"), CoreLine(0, 5, 0, 6), CoreLine(3, 0, 2, 0, "V")};
  NormalizeCoreLines(w, axis);
  EXPECT_EQ(axis[0].Group(), 0);
  EXPECT_EQ(axis[1].Group(), 1);
  EXPECT_EQ(axis[2].Group(), 0);
}

TEST(TakeoffCoreNetwork, ColumnOutlinesBecomeChainsAlongTheirWalk) {
  CfGeoWork w;
  // The four sides of a unit square come in scattered order, followed by an open two-line chain at
  // x 5 to 6; the RC壁 line sits between them in the input.
  std::vector<CfCoreLineRec> lines{CoreLine(1, 1, 0, 1, "*RC柱"), CoreLine(0, 0, 1, 0, "*RC柱"),
                                   CoreLine(9, 9, 9, 12, "RC壁"), CoreLine(0, 0, 0, 1, "*RC柱"),
                                   CoreLine(1, 0, 1, 1, "*RC柱"), CoreLine(5, 0, 6, 0, "*RC柱"),
                                   CoreLine(6, 0, 6, 1, "*RC柱")};
  BuildFrameFromCoreLines(w, lines);
  ASSERT_EQ(lines.size(), 7u);
  // Chains come first in walk order: from (1,1)-(0,1), the side (0,0)-(0,1) is turned round to
  // (0,1)-(0,0), so each line starts where the last ended. The open chain follows, and the line
  // outside any chain moves to the end.
  ExpectLines(lines, {{1, 1, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 1, 1}, {5, 0, 6, 0}, {6, 0, 6, 1}, {9, 9, 9, 12}});
  // The closed square takes the first chain number and the open chain the next one.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[static_cast<size_t>(i)].Group(), kCfFirstColumnChain);
  EXPECT_EQ(lines[4].Group(), kCfFirstColumnChain + 1) << "an open chain is a chain too";
}

TEST(TakeoffCoreNetwork, LinesAreCutAtCrossingsOfOtherGroups) {
  // A crossing cuts both lines, while a T-junction cuts only the through line. A crossing 0.0005
  // from A's end leaves A whole, and B's pieces end at (4,0). A's pieces run from its start (0-1,
  // 1-3, 3-4) whatever order the cutting lines come in. A line named non-A is neither cut nor cuts
  // B; Non-A with a capital is cut like any other name.
  RunCases({
      {"crossing", {CoreLine(0, 0, 4, 0, "A"), CoreLine(2, -1, 2, 1, "B")},
       {{0, 0, 2, 0}, {2, 0, 4, 0}, {2, -1, 2, 0}, {2, 0, 2, 1}}},
      {"T-junction", {CoreLine(0, 0, 4, 0, "A"), CoreLine(1, 0, 1, 2, "B")}, {{0, 0, 1, 0}, {1, 0, 4, 0}, {1, 0, 1, 2}}},
      {"near an end", {CoreLine(0, 0, 4, 0, "A"), CoreLine(3.9995f, -1, 3.9995f, 1, "B")},
       {{0, 0, 4, 0}, {3.9995f, -1, 4, 0}, {4, 0, 3.9995f, 1}}},  // piece ends snap onto the earlier end
      {"two crossings from the start", {CoreLine(0, 0, 4, 0, "A"), CoreLine(3, -1, 3, 1, "B"), CoreLine(1, -1, 1, 1, "C")},
       {{0, 0, 1, 0}, {1, 0, 3, 0}, {3, 0, 4, 0}, {3, -1, 3, 0}, {3, 0, 3, 1}, {1, -1, 1, 0}, {1, 0, 1, 1}}},
      {"non- lines", {CoreLine(0, 0, 4, 0, "non-A"), CoreLine(2, -1, 2, 1, "B")}, {{0, 0, 4, 0}, {2, -1, 2, 1}}},
      {"Non- counts", {CoreLine(0, 0, 4, 0, "Non-A"), CoreLine(2, -1, 2, 1, "B")},
       {{0, 0, 2, 0}, {2, 0, 4, 0}, {2, -1, 2, 0}, {2, 0, 2, 1}}},
  }, [](CfGeoWork& w, std::vector<CfCoreLineRec>& l) { BuildFrameFromCoreLines(w, l); });
  // Without normalising, repeats stay but lines are still cut.
  CfGeoWork w;
  // With normalising off, B's group is set by hand to make it a line of another group.
  std::vector<CfCoreLineRec> roof{CoreLine(0, 0, 4, 0, "A"), CoreLine(0, 0, 4, 0, "A"), CoreLine(2, -1, 2, 1, "B")};
  roof[2].SetGroup(2);
  BuildFrameFromCoreLines(w, roof, false);
  // 6 = each of the two identical A lines cut once at (2,0), plus B cut once there.
  EXPECT_EQ(roof.size(), 6u);
}

TEST(TakeoffCoreNetwork, TrimmingUnnamedLinesAndTheirOpenings) {
  test::ScriptedUserIO io;
  const auto setUp = [](std::vector<CfCoreLineRec>& lines, std::vector<CfOpeningIndexRec>& idx,
                        std::vector<CfSegRec>& segs) {
    // W lies on y = 0 and the unnamed line on y = 3; only the unnamed line is expected to go.
    lines = {CoreLine(0, 0, 4, 0, "W"), CoreLine(0, 3, 4, 3)};
    lines[0].SetPick(2);
    idx.assign(3, CfOpeningIndexRec{});
    idx[0].SetStr(280, 127, "first");
    idx[1].SetStr(280, 127, "second");
    idx[2].SetStr(280, 127, "third");
    // The second and third lie 0.2 and 0.04 from the unkept line.
    segs = {SegOf(1, 0.02f, 2, 0.02f), SegOf(1, 2.8f, 2, 2.8f), SegOf(3, 2.96f, 3.5f, 2.96f)};
  };
  struct Case {
    const char* reach;
    size_t openings;
  } cases[] = {{"300", 1}, {"100", 2}, {"0", 2}, {"30", 3}};  // "0" reaches 0.05
  for (const auto& c : cases) {
    CfGeoWork w;
    std::vector<CfCoreLineRec> lines;
    std::vector<CfOpeningIndexRec> idx;
    std::vector<CfSegRec> segs;
    setUp(lines, idx, segs);
    // The first opening, 0.02 from W, stays in every case, and its segment list shrinks together
    // with the index list.
    ASSERT_TRUE(TrimUnnamedCoreLines(w, lines, idx, segs, c.reach));
    EXPECT_EQ(idx.size(), c.openings) << c.reach;
    EXPECT_EQ(segs.size(), c.openings);
    EXPECT_EQ(idx[0].TypeName(), "first");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Name(), "W");
  }
  CfGeoWork w;
  std::vector<CfCoreLineRec> lines;
  std::vector<CfOpeningIndexRec> idx;
  std::vector<CfSegRec> segs;
  setUp(lines, idx, segs);
  // 3oo with letters in it fails to parse, so the call returns false and reports through the
  // scripted IO.
  EXPECT_FALSE(TrimUnnamedCoreLines(w, lines, idx, segs, "3oo"));
  // The exact message text the user sees for a value that does not parse.
  EXPECT_EQ(io.LastText(), "'3oo' は有効な浮動小数点値ではありません。");
  EXPECT_EQ(lines.size(), 2u) << "nothing changed";
  EXPECT_EQ(idx.size(), 3u);
}

TEST(TakeoffCoreNetwork, PiecesJoinAgainWhereNoNamedLineMeetsThem) {
  std::vector<CfCoreLineRec> lines{CoreLine(0, 0, 2, 0, "W"), CoreLine(2, 0, 4, 0, "W"), CoreLine(4, 0, 6, 0, "W"),
                                   CoreLine(6, 0, 8, 0, "V"), CoreLine(4, 0, 4, 3, "X"), CoreLine(2, 0, 2, 3)};
  for (auto& l : lines) l.SetGroup(&l - lines.data() < 4 ? 0 : static_cast<int32_t>(&l - lines.data()));
  MergeCollinearCoreLines(lines);
  // 0-2 and 2-4 join because only the unnamed line meets x = 2. At x = 4 the named X line meets
  // the run, so 4-6 stays apart, and V keeps its own line.
  ExpectLines(lines, {{0, 0, 4, 0}, {4, 0, 6, 0}, {6, 0, 8, 0}, {4, 0, 4, 3}, {2, 0, 2, 3}});
  // Consecutive same-name lines of one group join even across a gap.
  std::vector<CfCoreLineRec> gap{CoreLine(0, 0, 1, 0, "W"), CoreLine(2, 0, 3, 0, "W")};
  // The gap from 1 to 2 is bridged, giving one line from 0 to 3.
  MergeCollinearCoreLines(gap);
  ExpectLines(gap, {{0, 0, 3, 0}});
}

}  // namespace
}  // namespace vorb
