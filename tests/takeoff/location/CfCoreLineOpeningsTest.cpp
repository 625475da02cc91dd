// Openings placed on core lines: the wall line the preview picks, the
// centring between the two faces of a wall, the ends of the opening, the
// record a click places, the question before deleting the opening already
// there, and the openings marked under the pointer.
#include <gtest/gtest.h>

#include "LocationTestHelpers.h"
#include "support/ScriptedUserIO.h"
#include "takeoff/location/CfCoreLineOpenings.h"

namespace vorb::test {
namespace {

// Holds one editor over the given core lines. Preview and Click pass their arguments straight
// through, so a test calls Preview first to set the picked line and the ends that Click then uses.
struct OpeningPlan {
  CfEditor e;
  CfGeoWork w;
  ScriptedUserIO io;
  // The reach text is the adjacency in millimetres that lets two parallel faces count as one wall.
  // With "0", the thickness in the line's name is the only guide, as the centring cases show.
  explicit OpeningPlan(std::vector<CfCoreLineRec> lines, const char* reach = "300") {
    e.CfCurCoreLines = std::move(lines);
    e.OpeningReachText = reach;
  }
  int Preview(float x, float y, const std::string& row = "AW-1[1.800x1.100]") {
    return PreviewOpeningOnCoreLine(e, w, x, y, row);
  }
  bool Click(int line, const std::string& row = "AW-1[1.800x1.100]", bool midLine = false, int position = 0,
             const std::string& sill = "") {
    // Row 3 and the underlay "A.jpg" come back in the placed record, as its integer at offset 4
    // and as its owner.
    CfOpeningChoice c;
    c.Row = 3;
    c.RowText = row;
    c.Underlay = "A.jpg";
    c.Position = position;
    c.SillText = sill;
    return PlaceOrDeleteOpening(e, w, line, midLine, c);
  }
};

// Sets the integer at offset 68 of the line; a value of 1 makes the preview pass the line over.
CfCoreLineRec Kind(CfCoreLineRec l, int32_t kind) {
  l.SetI32(68, kind);
  return l;
}

TEST(CfCoreLineOpenings, PreviewPicksTheNearestWallLineItMayTake) {
  // A pointer at 0.125 lies equally far from the lines at 0 and 0.25, so the tie keeps the earlier
  // index. A pointer 0.3 m off is beyond reach, and x 10.2 puts the foot past the line's end.
  struct Case {
    const char* what;
    std::vector<CfCoreLineRec> lines;
    float x, y;
    int picked;
  } cases[] = {
      {"nearest of two", {CoreLine(0, 0, 10, 0, "W"), CoreLine(0, 0.2f, 10, 0.2f, "W")}, 5, 0.15f, 1},
      {"a tie keeps the earlier", {CoreLine(0, 0, 10, 0, "W"), CoreLine(0, 0.25f, 10, 0.25f, "W")}, 5, 0.125f, 0},
      {"0.3 m off is too far", {CoreLine(0, 0, 10, 0, "W")}, 5, 0.3f, -1},
      {"the foot must lie on the line", {CoreLine(0, 0, 10, 0, "W")}, 10.2f, 0.05f, -1},
      {"columns are passed over", {CoreLine(0, 0, 10, 0, "RC柱"), CoreLine(0, 0.2f, 10, 0.2f, "W")}, 5, 0.05f, 1},
      {"dummies are passed over", {CoreLine(0, 0, 10, 0, "Dmy"), CoreLine(0, 0.2f, 10, 0.2f, "W")}, 5, 0.05f, 1},
      {"other exterior kinds are passed over", {Kind(CoreLine(0, 0, 10, 0, "W"), 1)}, 5, 0.05f, -1},
      {"upright", {CoreLine(2, -5, 2, 5, "W")}, 2.1f, 1, 0},
  };
  for (auto& c : cases) {
    OpeningPlan p(c.lines, "0");
    // The preview must clear this stale pick on a far line, so afterwards at most the chosen line
    // carries pick 1.
    p.e.CfCurCoreLines.push_back(CoreLine(50, 50, 60, 50, "W"));
    p.e.CfCurCoreLines.back().SetPick(1);  // a pick left by an earlier move
    EXPECT_EQ(p.Preview(c.x, c.y), c.picked) << c.what;
    for (size_t i = 0; i < p.e.CfCurCoreLines.size(); ++i)
      EXPECT_EQ(p.e.CfCurCoreLines[i].Pick(), static_cast<int>(i) == c.picked ? 1 : 0) << c.what << " " << i;
    // OpeningPreviewFound is set only when some line was picked.
    EXPECT_EQ(p.e.OpeningPreviewFound, c.picked >= 0) << c.what;
  }
}

TEST(CfCoreLineOpenings, EndsLieOnTheWallAroundTheFoot) {
  // An opening 1.8 wide, the pointer 0.05 m off a level wall.
  OpeningPlan p({CoreLine(0, 0, 10, 0, "W")}, "0");
  // The width of 1.8 is centred on the foot at x 4, so the ends are 4 − 0.9 = 3.1 and 4 + 0.9 =
  // 4.9. They are stored as x, y, x, y on the wall line at y 0, and the type text keeps what
  // follows the bracket.
  ASSERT_EQ(p.Preview(4, 0.05f), 0);
  EXPECT_NEAR(p.e.OpeningEnds[0], 3.1, 0.002);
  EXPECT_NEAR(p.e.OpeningEnds[2], 4.9, 0.002);
  EXPECT_EQ(p.e.OpeningEnds[1], 0.0f);
  EXPECT_EQ(p.e.OpeningEnds[3], 0.0f);
  EXPECT_EQ(p.e.OpeningCentred, 0);
  EXPECT_EQ(p.e.OpeningTypeText, "1.800x1.100]");
  // A line drawn the other way: the end nearer its start still comes first.
  OpeningPlan back({CoreLine(10, 0, 0, 0, "W")}, "0");
  ASSERT_EQ(back.Preview(4, -0.05f), 0);
  // On the line drawn from x 10 to 0, the end at 4.9 is nearer the start, so it fills the first
  // pair.
  EXPECT_NEAR(back.e.OpeningEnds[0], 4.9, 0.002);
  EXPECT_NEAR(back.e.OpeningEnds[2], 3.1, 0.002);
  // A narrow opening keeps its width.
  OpeningPlan narrow({CoreLine(0, 0, 10, 0, "W")}, "0");
  ASSERT_EQ(narrow.Preview(4, 0.05f, "P[0.150x0.300]"), 0);
  EXPECT_NEAR(narrow.e.OpeningEnds[2] - narrow.e.OpeningEnds[0], 0.15, 0.002);
  // Rows that give no width show no preview.
  for (const char* row : {"M[R=0.600]円", "F[Wx2.000]", ""}) {
    // A radius row, a width of "W" and an empty row give no width, so the preview returns -1 and
    // picks nothing.
    OpeningPlan none({CoreLine(0, 0, 10, 0, "W")}, "0");
    EXPECT_EQ(none.Preview(4, 0.05f, row), -1) << row;
    EXPECT_FALSE(none.e.OpeningPreviewFound);
    EXPECT_EQ(none.e.CfCurCoreLines[0].Pick(), 0);
  }
}

// With faces 0.15 apart and a reach of 300, the opening moves to the middle at y 0.075. Without a
// reach, the limit is half the 150 in the name, 0.075, so 0.07 centres and 0.08 does not.
TEST(CfCoreLineOpenings, WallOfTwoFacesCentresTheOpening) {
  struct Case {
    const char* what;
    const char* reach;
    const char* name;
    float gap;
    bool centred;
  } cases[] = {
      {"adjacency 300, faces 0.15 apart", "300", "W", 0.15f, true},
      {"adjacency 300, faces 0.35 apart", "300", "W", 0.35f, false},
      {"no adjacency, 150 thick: the limit is 0.075", "0", "RC壁/150/", 0.07f, true},
      {"no adjacency, 150 thick, 0.08 apart", "0", "RC壁/150/", 0.08f, false},
      {"no adjacency, no thickness", "0", "W", 0.05f, false},
  };
  for (const Case& c : cases) {
    OpeningPlan p({CoreLine(0, 0, 10, 0, c.name), CoreLine(0, c.gap, 10, c.gap, c.name)}, c.reach);
    // The pointer is 0.02 below the lower face, so that face is the picked line in every case.
    ASSERT_EQ(p.Preview(4, -0.02f), 0) << c.what;
    EXPECT_EQ(p.e.OpeningCentred, c.centred ? 1 : 0) << c.what;
    const float y = c.centred ? c.gap / 2 : 0;
    EXPECT_NEAR(p.e.OpeningWallLine[1], y, 1e-5) << c.what;
    EXPECT_NEAR(p.e.OpeningEnds[1], y, 1e-5) << c.what;
    EXPECT_NEAR(p.e.OpeningEnds[3], y, 1e-5) << c.what;
    ASSERT_TRUE(p.Click(0)) << c.what;
    // The click stores the centring flag as a float at offset 8 of the new index record.
    EXPECT_EQ(p.e.CfCurOpeningIndex[0].F32(8), c.centred ? 1.0f : 0.0f) << c.what;
  }
}

TEST(CfCoreLineOpenings, ClickPlacesTheOpeningRecord) {
  OpeningPlan p({CoreLine(0, 0, 20, 0, "W")}, "300");
  // Positions 0 and 2 store 0 whatever the sill. Position 1 stores 1 for an empty sill or "C"/"c",
  // and otherwise the sill in millimetres, so 0.85 gives 850.
  struct Case {
    int position;
    const char* sill;
    float stored;
  } cases[] = {{0, "0.900", 0}, {1, "", 1}, {1, "C", 1}, {1, "c", 1}, {1, "0.85", 850}, {2, "0.9", 0}};
  // Each pass moves 2 m along, more than the 1.8 width, so no click lands on an opening already
  // placed and no delete question is shown.
  float x = 1;
  for (const Case& c : cases) {
    ASSERT_EQ(p.Preview(x, 0.01f), 0);
    ASSERT_TRUE(p.Click(0, "AW-1[1.800x1.100]", false, c.position, c.sill));
    const CfOpeningIndexRec& o = p.e.CfCurOpeningIndex.back();
    EXPECT_EQ(o.F32(0), 0.0f);
    EXPECT_EQ(o.I32(4), 3);
    EXPECT_EQ(o.Owner(), "A.jpg");
    EXPECT_EQ(o.I32(268), c.position);
    EXPECT_EQ(o.I32(272), 0);
    EXPECT_FLOAT_EQ(o.F32(276), c.stored) << c.sill;
    EXPECT_EQ(o.TypeName(), "AW-1[1.800x1.100]");
    const CfSegRec& s = p.e.CfCurOpeningSegs.back();
    // The segment spans the foot ± 0.9 on the wall line.
    EXPECT_NEAR(s.X1(), x - 0.9, 0.002);
    EXPECT_NEAR(s.X2(), x + 0.9, 0.002);
    EXPECT_EQ(s.Y1(), 0.0f);
    EXPECT_EQ(s.Kind(), 0);
    EXPECT_EQ(s.Link(), 0);
    EXPECT_EQ(s.Value(), 0);
    x += 2;
  }
  EXPECT_EQ(p.e.CfCurOpeningIndex.size(), std::size(cases));
  EXPECT_EQ(p.e.CfCurOpeningSegs.size(), std::size(cases));
  EXPECT_TRUE(p.io.shown.empty());
  // A sill that is no number places nothing.
  ASSERT_EQ(p.Preview(15, 0.01f), 0);
  // "0.9m" does not parse, so the click shows the message, returns false and adds no record.
  EXPECT_FALSE(p.Click(0, "AW-1[1.800x1.100]", false, 1, "0.9m"));
  EXPECT_EQ(p.io.LastText(), "'0.9m' は有効な浮動小数点値ではありません。");
  EXPECT_EQ(p.e.CfCurOpeningIndex.size(), std::size(cases));
}

TEST(CfCoreLineOpenings, OtherButtonsAndDummiesUseTheLine) {
  OpeningPlan p({CoreLine(0, 0, 0, 6, "W"), CoreLine(2, 0, 8, 0, "W")}, "300");
  // Any button but the left one: the middle of the line, whatever the preview.
  ASSERT_TRUE(p.Click(0, "D[1.000x2.000]", true));
  EXPECT_NEAR(p.e.CfCurOpeningSegs[0].Y1(), 2.5, 0.002);
  EXPECT_NEAR(p.e.CfCurOpeningSegs[0].Y2(), 3.5, 0.002);
  // "OPB" and "OPC" rows cover the whole line.
  ASSERT_EQ(p.Preview(3, 0.01f, "OPB1[0.000x2.400]"), 1);
  ASSERT_TRUE(p.Click(1, "OPB1[0.000x2.400]"));
  const CfSegRec& s = p.e.CfCurOpeningSegs[1];
  EXPECT_EQ(std::vector<float>({s.X1(), s.Y1(), s.X2(), s.Y2()}), std::vector<float>({2, 0, 8, 0}));
  // Without a preview a left click places nothing; nor does a row whose
  // width is no number.
  OpeningPlan q({CoreLine(0, 0, 10, 0, "W")});
  EXPECT_FALSE(q.Click(0));
  EXPECT_FALSE(q.Click(0, "F[Wx2.000]", true));
  EXPECT_EQ(q.io.LastText(), "'W' は有効な浮動小数点値ではありません。");
  EXPECT_FALSE(q.Click(5, "D[1.000x2.000]", true));
  EXPECT_TRUE(q.e.CfCurOpeningIndex.empty());
}

TEST(CfCoreLineOpenings, SecondClickAsksToDeleteTheOpening) {
  // Openings at 2, 5 and 8, each 1.8 wide, leave gaps between them, so a pointer at 2.1 falls on
  // the first.
  OpeningPlan p({CoreLine(0, 0, 10, 0, "W")}, "300");
  for (float x : {2.0f, 5.0f, 8.0f}) {
    ASSERT_EQ(p.Preview(x, 0.05f), 0);
    ASSERT_TRUE(p.Click(0));
  }
  // Renaming the third opening lets the test see it move into second place after the delete.
  p.e.CfCurOpeningIndex[2].SetStr(280, 127, "Third[1.800x1.100]");
  // Again at the first: No keeps all three.
  ASSERT_EQ(p.Preview(2.1f, 0.05f), 0);
  p.io.answers = {Answer::No};
  EXPECT_FALSE(p.Click(0));
  // The question names the type of the opening found, and answering No makes the click return
  // false.
  EXPECT_EQ(p.io.LastText(), "既に配置されているAW-1[1.800x1.100]を削除します。\r\nよろしいですか？");
  EXPECT_EQ(p.e.CfCurOpeningIndex.size(), 3u);
  // Yes removes it; the others keep their order.
  p.io.answers = {Answer::Yes};
  EXPECT_TRUE(p.Click(0));
  ASSERT_EQ(p.e.CfCurOpeningIndex.size(), 2u);
  ASSERT_EQ(p.e.CfCurOpeningSegs.size(), 2u);
  // 4.1 is 5 − 0.9, so the old second opening is now first.
  EXPECT_NEAR(p.e.CfCurOpeningSegs[0].X1(), 4.1, 0.002);
  EXPECT_EQ(p.e.CfCurOpeningIndex[1].TypeName(), "Third[1.800x1.100]");
  EXPECT_NEAR(p.e.CfCurOpeningSegs[1].X1(), 7.1, 0.002);
}

TEST(CfCoreLineOpenings, MarkedOpeningsUnderThePointerAreDeleted) {
  CfEditor e;
  PlaceOpening(e, 0, 1, 0, 3, 0);
  PlaceOpening(e, 1, 5, 0, 7, 0);
  PlaceOpening(e, 2, 5, 0.08f, 7, 0.08f);
  // The third opening lies 0.08 above the second. At x 6, a pointer at 0.05 is nearer the third
  // (0.03 off) and one at 0.03 is nearer the second. At x 4 the pointer falls in the gap, and 0.2
  // off is too far.
  struct Case {
    float x, y;
    int marked;
  } cases[] = {{2, 0.05f, 0}, {6, 0.05f, 2}, {6, 0.03f, 1}, {4, 0, -1}, {2, 0.2f, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(TrackFittingUnderPointer(e, c.x, c.y), c.marked) << c.x << " " << c.y;
    // Each call leaves Link 1 only on the returned opening and clears the earlier mark.
    for (size_t k = 0; k < e.CfCurOpeningSegs.size(); ++k)
      EXPECT_EQ(e.CfCurOpeningSegs[k].Link(), static_cast<int>(k) == c.marked ? 1 : 0);
  }
  TrackFittingUnderPointer(e, 6, 0.03f);
  // Only the opening marked by the last track is removed. The survivors keep their offset-4 values
  // 0 and 2, and a second delete finds no mark and returns 0.
  EXPECT_EQ(DeleteMarkedFittings(e), 1);
  ASSERT_EQ(e.CfCurOpeningIndex.size(), 2u);
  EXPECT_EQ(e.CfCurOpeningIndex[0].I32(4), 0);
  EXPECT_EQ(e.CfCurOpeningIndex[1].I32(4), 2);
  EXPECT_EQ(e.CfCurOpeningSegs.size(), 2u);
  EXPECT_EQ(DeleteMarkedFittings(e), 0);
}

}  // namespace
}  // namespace vorb::test
