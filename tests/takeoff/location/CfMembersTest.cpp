// Column and beam members and the columns placed with them: the member
// entry and its list, the resize that removes a member's columns (and no
// other member's), the crossings of grid and wall lines, the placement at
// picked crossings with its numbering and replacement, the frame picks and
// the deletions of columns and beams.
#include <gtest/gtest.h>

#include "support/ScriptedUserIO.h"
#include "takeoff/location/CfMembers.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;
using Range = std::pair<int32_t, int32_t>;

// The run (first, end) a record holds at off.
template <class R>
Range RunOf(const R& r, size_t off) {
  // The record keeps a run as two 32-bit integers: the first index at off and the end index at off
  // + 4, compared below as a pair such as (0, 9).
  return {r.I32(off), r.I32(off + 4)};
}

// Loops inside one test share these members, so tests that need a fresh start assign a new
// TComplexFormulaData or CfEditor themselves; io keeps its texts until Clear.
struct Members : ::testing::Test {
  ScriptedUserIO io;
  TComplexFormulaData d;
  CfEditor e;
  CfGeoWork w;

  // One helper serves for walls and, in the crossing test, for grid lines, where the group carries
  // the grid direction instead of a column number.
  static CfCoreLineRec Wall(float x1, float y1, float x2, float y2, int32_t group = 0) {
    CfCoreLineRec c;
    c.Set(x1, y1, x2, y2);
    c.SetName("RC壁/150/");
    c.SetGroup(group);
    // Placed column lines come out with byte 12 set to 1 as well (see PlacedColumnOutline), so the
    // hand-made lines match what placement produces.
    c.b[12] = 1;
    return c;
  }
  // The four lines of a square column of side 2·h about (x, y).
  static std::vector<CfCoreLineRec> Column(int32_t number, const std::string& member, float x, float y, float h = 0.3f) {
    std::vector<CfCoreLineRec> out;
    const float xs[5] = {x - h, x + h, x + h, x - h, x - h}, ys[5] = {y - h, y - h, y + h, y + h, y - h};
    for (int k = 0; k < 4; ++k) {
      CfCoreLineRec c;
      c.Set(xs[k], ys[k], xs[k + 1], ys[k + 1]);
      c.SetName("*RC柱=" + member);
      // All four lines share the column number as their group; Numbers below depends on them being
      // stored next to each other.
      c.SetGroup(number);
      c.b[12] = 1;
      out.push_back(c);
    }
    return out;
  }
  void AddColumn(std::vector<CfCoreLineRec>& to, int32_t number, const std::string& member, float x, float y) {
    for (const CfCoreLineRec& c : Column(number, member, x, y)) to.push_back(c);
  }
  // The crossing's point goes at offsets 12 and 16, and a link of 1 is what marks it as picked for
  // PlaceColumnsOfMember.
  void PickPoint(float x, float y) {
    CfSegRec p;
    p.SetF32(12, x);
    p.SetF32(16, y);
    p.SetLink(1);
    e.CfCrossPoints.push_back(p);
  }
  ColumnPlacement Placement(const std::string& member) {
    ColumnPlacement p;
    p.lineType = "*RC柱";
    p.memberText = member;
    // Storey 3.5 less slab 0.15 gives the 3.35 (3350 mm) column height checked in
    // PlacedColumnOutline.
    p.storeyHeight = 3.5f;
    p.slabText = "0.15";
    return p;
  }
  Strings Names(const std::vector<CfCoreLineRec>& lines) {
    Strings out;
    for (const CfCoreLineRec& l : lines) out.push_back(l.Name());
    return out;
  }
  // Consecutive lines with the same group collapse to one entry, so five four-line columns yield
  // five numbers in stored order.
  std::vector<int32_t> Numbers() {
    std::vector<int32_t> out;
    for (const CfCoreLineRec& l : e.CfColumnLines)
      if (out.empty() || out.back() != l.Group()) out.push_back(l.Group());
    return out;
  }
};

TEST_F(Members, EntryRegistersOrExplains) {
  const std::string columnHelp =
      "柱ﾒﾝﾊﾞは名称入力後[Enter]し断面ｻｲｽﾞW*Hは横(W)*縦(H)をmm単位で入力し{Enter]で作成・登録します。";
  const std::string beamHelp =
      "梁ﾒﾝﾊﾞは名称入力後[Enter]し断面ｻｲｽﾞB*Dは梁横巾(B)*梁高さ(D)をmm単位で入力し{Enter]で作成・登録します。";
  struct Case {
    bool columns, steel;
    std::string name, size;
    MemberEntry result;
    Strings columnList, beamList;
    std::string message;
  };
  // A steel entry gains an S in front of the name; the size must be two integers joined by '*'. A
  // missing name, a single number or an 'x' gives the help text, while a bad part quotes the
  // offending text, which is empty for "600*".
  const Case cases[] = {
      {true, false, "C1", "600*600", MemberEntry::Added, {"C1[600*600]"}, {}, ""},
      {true, true, "C1", "400*400", MemberEntry::Added, {"SC1[400*400]"}, {}, ""},
      {false, false, "G1", "300*700", MemberEntry::Added, {}, {"G1[300*700]"}, ""},
      {true, false, "", "600*600", MemberEntry::Refused, {}, {}, columnHelp},
      {true, false, "C1", "600", MemberEntry::Refused, {}, {}, columnHelp},
      {false, false, "G1", "300x700", MemberEntry::Refused, {}, {}, beamHelp},
      {true, false, "C1", "6a0*600", MemberEntry::Refused, {}, {}, "'6a0' は有効な整数値ではありません。"},
      {true, false, "C1", "600*", MemberEntry::Refused, {}, {}, "'' は有効な整数値ではありません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.size);
    // Only d and io are reset per case, so every case starts with empty member lists.
    d = TComplexFormulaData{};
    io.Clear();
    EXPECT_EQ(EnterFrameMember(d, e, w, {c.columns, c.steel, c.name, c.size}), c.result);
    Strings columns, beams;
    for (const auto& m : d.CfColumnMembers) columns.push_back(MemberText(m));
    for (const auto& m : d.CfBeamMembers) beams.push_back(MemberText(m));
    EXPECT_EQ(columns, c.columnList);
    EXPECT_EQ(beams, c.beamList);
    EXPECT_EQ(io.LastText(), c.message);
  }
}

TEST_F(Members, ListSortsAndKeepsOneDeletionEntry) {
  std::vector<CfMemberSizeRec> empty;
  // An empty list gains the deletion entry with size 0*0 and so grows to one member.
  EXPECT_EQ(FillFrameMemberList(empty, true), Strings{"*削除[0*0]"});
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(MemberName(empty[0]), "*削除");

  std::vector<CfMemberSizeRec> list{MakeMember("C2", 500, 500), MakeMember("C10", 800, 800), MakeMember("C05", 1, 1),
                                    MakeMember("C07", 2, 2)};
  // C05 (1*1) turns into the deletion entry keeping its size while C07 stays; the rest sort as
  // text, so C10 comes before C2, and list[2] below shows the sort happens in place.
  EXPECT_EQ(FillFrameMemberList(list, true), (Strings{"*削除[1*1]", "C07[2*2]", "C10[800*800]", "C2[500*500]"}));
  EXPECT_EQ(MemberName(list[2]), "C10");
  EXPECT_EQ(MemberWidth(list[2]), 800);
  // Beams reserve "G0", not "C0".
  std::vector<CfMemberSizeRec> beams{MakeMember("C01", 300, 600), MakeMember("G01", 0, 0)};
  // For beams G01 becomes the deletion entry and C01 stays an ordinary member.
  EXPECT_EQ(FillFrameMemberList(beams, false), (Strings{"*削除[0*0]", "C01[300*600]"}));
}

// Two underlays: A (current) with C1, SC1 and XC1 columns and a wall; B
// with a C1 column and a wall. A resize of C1 removes only C1's columns.
TEST_F(Members, ResizeRemovesOnlyTheMembersColumns) {
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
    d = TComplexFormulaData{};
    e = CfEditor{};
    d.CfColumnMembers = {MakeMember("C1", 600, 600), MakeMember("SC1", 600, 600), MakeMember("XC1", 600, 600)};
    e.CfCurCoreLines = {Wall(0, 0, 10, 0)};
    AddColumn(e.CfCurCoreLines, 10000, "C1[600*600]", 0, 0);
    AddColumn(e.CfCurCoreLines, 10001, "SC1[600*600]", 5, 0);
    AddColumn(e.CfCurCoreLines, 10002, "XC1[600*600]", 10, 0);
    // Underlay A holds the wall and three columns (13 lines); B adds its wall and a C1 column, 18
    // lines in all.
    std::vector<CfCoreLineRec> stored = e.CfCurCoreLines;
    stored.push_back(Wall(0, 0, 0, 8));
    AddColumn(stored, 10000, "C1[600*600]", 0, 8);
    // Set 0 runs (0, 13) with its first left at 0; set 1 runs (13, 18), the run read at offsets 8
    // and 12.
    d.CfCoreLineSets.resize(2);
    d.CfCoreLineSets[0].SetI32(12, 13);
    d.CfCoreLineSets[1].SetI32(8, 13);
    d.CfCoreLineSets[1].SetI32(12, 18);
    d.CfCoreLines = stored;
    // The current underlay's 12 column lines move into the working copy before the entry is made.
    SetAsideColumnLines(e);
    io.answers = {answer};
    // The question is asked either way; No keeps the old size and removes nothing.
    EXPECT_EQ(EnterFrameMember(d, e, w, {true, false, "C1", "700*700"}),
              answer == Answer::Yes ? MemberEntry::Resized : MemberEntry::Kept);
    EXPECT_EQ(io.LastText(),
              "[C1]の断面サイズを変更しますか？\r\nはい(Y)で芯線組で配置された柱[C1]は全て削除されます。いいえ(N)で再設定できます。");
    EXPECT_EQ(MemberText(d.CfColumnMembers[0]), answer == Answer::Yes ? "C1[700*700]" : "C1[600*600]");
    if (answer == Answer::No) {
      EXPECT_EQ(e.CfColumnLines.size(), 12u);
      EXPECT_EQ(d.CfCoreLines.size(), 18u);
      continue;
    }
    // The working copy and the current lines keep SC1's and XC1's columns.
    Strings kept(4, "*RC柱=SC1[600*600]");
    kept.insert(kept.end(), 4, "*RC柱=XC1[600*600]");
    EXPECT_EQ(Names(e.CfColumnLines), kept);
    Strings current{"RC壁/150/"};
    current.insert(current.end(), kept.begin(), kept.end());
    EXPECT_EQ(Names(e.CfCurCoreLines), current);
    // The stored lines of both underlays lose C1's, the sets' ranges follow.
    ASSERT_EQ(d.CfCoreLines.size(), 10u);
    EXPECT_EQ(RunOf(d.CfCoreLineSets[0], 8), Range(0, 9));
    EXPECT_EQ(RunOf(d.CfCoreLineSets[1], 8), Range(9, 10));
    EXPECT_EQ(d.CfCoreLines[9].Name(), "RC壁/150/");
  }
}

TEST_F(Members, SteelColumnIsFoundUnderItsStoredName) {
  d.CfColumnMembers = {MakeMember("SC1", 400, 400)};
  io.answers = {Answer::Yes};
  // Typing C1 with the steel flag finds the stored SC1 and resizes it, keeping the S.
  EXPECT_EQ(EnterFrameMember(d, e, w, {true, true, "C1", "450*450"}), MemberEntry::Resized);
  ASSERT_EQ(d.CfColumnMembers.size(), 1u);
  EXPECT_EQ(MemberText(d.CfColumnMembers[0]), "SC1[450*450]");
  // The RC member of the same typed name is another member.
  EXPECT_EQ(EnterFrameMember(d, e, w, {true, false, "C1", "450*450"}), MemberEntry::Added);
  EXPECT_EQ(d.CfColumnMembers.size(), 2u);
}

TEST_F(Members, CrossingsOfGridAndWallLines) {
  auto grid = [](float x1, float y1, float x2, float y2, int32_t dir) {
    CfCoreLineRec g = Wall(x1, y1, x2, y2, dir);
    return g;
  };
  // X lines (0) at x 0 and 6, a Y line (1) at y 0 that only touches the
  // second X line's end, an A line (2) crossing the first.
  e.CfCurGridLines = {grid(0, -1, 0, 9, 0), grid(6, 0, 6, 9, 0), grid(-1, 0, 6, 0, 1), grid(-1, 4, 3, 4, 2)};
  // Walls meeting at a corner, one more crossing within 0.01 of it, and
  // a column line (number 10000) crossing a wall.
  e.CfCurCoreLines = {Wall(10, 0, 20, 0, 1), Wall(20, 0, 20, 8, 2), Wall(15, 0.005f, 25, 0.005f, 3)};
  // The third wall crosses the second at (20, 0.005), within 0.01 of the corner (20, 0), so only
  // one point is kept; the column's lines add no crossing with the wall.
  AddColumn(e.CfCurCoreLines, 10000, "C1[600*600]", 12, 0);
  BuildIntersectionPoints(e);
  std::vector<std::pair<float, float>> points;
  for (const CfSegRec& p : e.CfCrossPoints) {
    points.push_back({p.X1(), p.Y1()});
    EXPECT_EQ(p.Link(), 0);
  }
  const std::vector<std::pair<float, float>> expected{{0, 0}, {0, 4}, {20, 0}};
  EXPECT_EQ(points, expected);
}

TEST_F(Members, PlacedColumnOutline) {
  PickPoint(2, 3);
  ColumnPlacement p = Placement("C2[600*400]");
  p.frameKind = 2;
  ASSERT_TRUE(PlaceColumnsOfMember(e, w, p));
  ASSERT_EQ(e.CfColumnLines.size(), 4u);
  // A 600*400 member gives half-sizes 0.3 in x and 0.2 in y about (2, 3), so x spans 1.7 to 2.3
  // and y 2.8 to 3.2, in the same corner order as the Column helper.
  const float expected[4][4] = {{1.7f, 2.8f, 2.3f, 2.8f}, {2.3f, 2.8f, 2.3f, 3.2f}, {2.3f, 3.2f, 1.7f, 3.2f}, {1.7f, 3.2f, 1.7f, 2.8f}};
  for (int k = 0; k < 4; ++k) {
    const CfCoreLineRec& l = e.CfColumnLines[static_cast<size_t>(k)];
    EXPECT_FLOAT_EQ(l.X1(), expected[k][0]);
    EXPECT_FLOAT_EQ(l.Y1(), expected[k][1]);
    EXPECT_FLOAT_EQ(l.X2(), expected[k][2]);
    EXPECT_FLOAT_EQ(l.Y2(), expected[k][3]);
    EXPECT_EQ(l.Name(), "*RC柱=C2[600*400]");
    EXPECT_EQ(l.Group(), 10000);
    EXPECT_EQ(l.b[12], 1);
    // The frame kind set on the placement reappears at offset 68 of every line.
    EXPECT_EQ(l.I32(68), 2);
    EXPECT_EQ(l.HeightMm(), 3350);
    EXPECT_FLOAT_EQ(l.StartHeight(), 3.35f);
    EXPECT_FLOAT_EQ(l.EndHeight(), 3.35f);
  }
}

TEST_F(Members, PlacementNumbersAndReplaces) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> picks;
    std::vector<int32_t> numbers;
  };
  // Columns 10000 … 10004 at x = 0, 2, 4, 6, 8 (half side 0.3).
  const Case cases[] = {
      {"a point away from every column", {{20, 0}}, {10000, 10001, 10002, 10003, 10004, 10005}},
      {"a point inside column 10004 replaces it", {{8.2f, 0.1f}}, {10000, 10001, 10002, 10003, 10004}},
      {"a point within 0.005 of a corner", {{6.303f, 0.302f}}, {10000, 10001, 10002, 10004, 10005}},
      {"a point just outside", {{6.32f, 0}}, {10000, 10001, 10002, 10003, 10004, 10005}},
      {"two points, two new numbers", {{0, 0}, {20, 0}}, {10001, 10002, 10003, 10004, 10005, 10006}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e = CfEditor{};
    // Columns 10000 to 10004 stand at x 0, 2, 4, 6, 8; a pick inside a column or within 0.005 of
    // its corner removes it, and each new column takes one more than the largest number left:
    // removing 10003 gives 10005, removing 10004 gives 10004.
    for (int32_t k = 0; k < 5; ++k) AddColumn(e.CfColumnLines, 10000 + k, "C1[600*600]", 2.0f * static_cast<float>(k), 0);
    for (const auto& [x, y] : c.picks) PickPoint(x, y);
    EXPECT_TRUE(PlaceColumnsOfMember(e, w, Placement("C1[600*600]")));
    EXPECT_EQ(Numbers(), c.numbers);
  }
  // The first column of an underlay without columns.
  e = CfEditor{};
  PickPoint(0, 0);
  EXPECT_TRUE(PlaceColumnsOfMember(e, w, Placement("C1[600*600]")));
  EXPECT_EQ(Numbers(), std::vector<int32_t>{10000});
}

TEST_F(Members, PlacementRefusalsChangeNothing) {
  struct Case {
    const char* what;
    std::string lineType, member, slab;
    std::string message;
    size_t linesLeft;
  };
  // The deletion entry still returns false but removes the column under the point, leaving no
  // lines and no message; the other refusals leave the four lines.
  const Case cases[] = {
      {"no line type", "", "C1[600*600]", "0.15", "上の線種リストで命名される柱線種を指定してください。", 4},
      {"no member", "*RC柱", "", "0.15", "柱ﾒﾝﾊﾞﾘｽﾄから設定する柱を選択してください。", 4},
      {"a slab no number keeps the column under the point", "*RC柱", "C1[600*600]", "0.1x",
       "'0.1x' は有効な浮動小数点値ではありません。", 4},
      {"the deletion entry only removes", "*RC柱", "*削除[0*0]", "0.15", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e = CfEditor{};
    io.Clear();
    AddColumn(e.CfColumnLines, 10000, "C1[600*600]", 0, 0);
    PickPoint(0, 0);
    ColumnPlacement p = Placement(c.member);
    p.lineType = c.lineType;
    p.slabText = c.slab;
    EXPECT_FALSE(PlaceColumnsOfMember(e, w, p));
    EXPECT_EQ(io.LastText(), c.message);
    EXPECT_EQ(e.CfColumnLines.size(), c.linesLeft);
  }
}

TEST_F(Members, FramePicksCrossingsAndNearestColumns) {
  AddColumn(e.CfColumnLines, 10000, "C1[600*600]", 0, 0);
  AddColumn(e.CfColumnLines, 10001, "C1[600*600]", 5, 0);
  CfSegRec a, b;
  a.SetF32(12, 0);
  b.SetF32(12, 5);
  e.CfCrossPoints = {a, b};
  // A frame round the first crossing picks it and the column on it.
  PlaceColumnsInFrame(e, w, RectFrame({-1, -1}, {1, 1}));
  EXPECT_EQ(e.CfCrossPoints[0].Link(), 1);
  EXPECT_EQ(e.CfCrossPoints[1].Link(), 0);
  for (size_t k = 0; k < 8; ++k) EXPECT_EQ(e.CfColumnLines[k].Trace(), k < 4 ? 1 : 0) << k;
  // Again: both switch back.
  PlaceColumnsInFrame(e, w, RectFrame({1, 1}, {-1, -1}));
  EXPECT_EQ(e.CfCrossPoints[0].Link(), 0);
  for (const CfCoreLineRec& l : e.CfColumnLines) EXPECT_EQ(l.Trace(), 0);
  // Without columns only the crossing switches.
  e.CfColumnLines.clear();
  PlaceColumnsInFrame(e, w, RectFrame({4, -1}, {6, 1}));
  EXPECT_EQ(e.CfCrossPoints[1].Link(), 1);
}

TEST_F(Members, OffsetFramePicksLinesWithBothEndsInside) {
  AddColumn(e.CfColumnLines, 10000, "C1[600*600]", 0, 0);
  // A frame over the column's right half holds only its right edge whole.
  FrameSelectColumnLines(e, w, RectFrame({0.1f, -1}, {1, 1}));
  std::vector<int32_t> picks;
  for (const CfCoreLineRec& l : e.CfColumnLines) picks.push_back(l.Trace());
  EXPECT_EQ(picks, (std::vector<int32_t>{0, 1, 0, 0}));
}

TEST_F(Members, MemberMatchesOnlyAfterTheLineType) {
  e.CfCurCoreLines = {Wall(0, 0, 10, 0)};
  AddColumn(e.CfCurCoreLines, 10000, "C1[600*600]", 0, 0);
  AddColumn(e.CfCurCoreLines, 10001, "SC1[600*600]", 5, 0);
  SetAsideColumnLines(e);
  w.WorkFrameEdges = {SegOf(0.1f, 0.1f, 3, 0.1f), SegOf(5, 0, 7, 0)};
  // SC1[600*600] contains C1[600*600] as text, yet only the C1 column is traced, so matching
  // starts after the line type; the edge starting inside the C1 column gets link 1, the one at
  // SC1's centre stays 0.
  EXPECT_TRUE(SelectColumnsOfMember(e, w, "C1[600*600]"));
  for (size_t k = 0; k < 8; ++k) EXPECT_EQ(e.CfColumnLines[k].Trace(), k < 4 ? 1 : 0) << k;
  EXPECT_EQ(w.WorkFrameEdges[0].Link(), 1);
  EXPECT_EQ(w.WorkFrameEdges[1].Link(), 0);

  // Removal takes the columns from the working copy and the current lines alike, returning 4 each
  // time; the plain text 柱 then catches the remaining SC1 lines.
  EXPECT_EQ(RemoveColumnLines(e, "=C1[600*600]"), 4u);
  EXPECT_EQ(Names(e.CfColumnLines), Strings(4, "*RC柱=SC1[600*600]"));
  EXPECT_EQ(e.CfCurCoreLines.size(), 5u);
  EXPECT_EQ(RemoveColumnLines(e, "柱"), 4u);
  EXPECT_EQ(Names(e.CfCurCoreLines), Strings{"RC壁/150/"});
}

TEST_F(Members, SetAsideAndMergeKeepColumnsWhole) {
  // A wall running through a column: the write-back keeps the column's
  // four lines and cuts nothing of it.
  e.CfCurCoreLines = {Wall(-5, 0, 5, 0)};
  AddColumn(e.CfCurCoreLines, 10000, "C1[600*600]", 0, 0);
  AddColumn(e.CfCurCoreLines, 10001, "C1[600*600]", 4, 3);
  SetAsideColumnLines(e);
  ASSERT_EQ(e.CfColumnLines.size(), 8u);
  // One index entry per column holds its run in the working copy and its number as text.
  ASSERT_EQ(e.CfColumnIndex.size(), 2u);
  EXPECT_EQ(RunOf(e.CfColumnIndex[0], 0), Range(0, 4));
  EXPECT_EQ(RunOf(e.CfColumnIndex[1], 0), Range(4, 8));
  EXPECT_EQ(e.CfColumnIndex[1].Text(), "10001");
  for (const CfCoreLineRec& l : e.CfColumnLines) EXPECT_EQ(l.Trace(), 0);
  MergeColumnLines(e, w);
  Strings names{"RC壁/150/"};
  names.insert(names.end(), 8, "*RC柱=C1[600*600]");
  EXPECT_EQ(Names(e.CfCurCoreLines), names);
  // A working copy taken on another underlay is dropped, not merged.
  e.CurUnderlayName = "B.jpg";
  e.CfCurCoreLines = {Wall(0, 0, 1, 0)};
  MergeColumnLines(e, w);
  EXPECT_EQ(Names(e.CfCurCoreLines), Strings{"RC壁/150/"});
  EXPECT_TRUE(e.CfColumnLines.empty());
}

TEST_F(Members, DeletingBeamsKeepsOtherEntriesAndTheirSegments) {
  // An entry keeps its first and end segment indices at 0 and 4, a 4-byte kind at 12 and a 32-byte
  // member text at 17.
  auto entry = [](const std::string& kind, const std::string& member, int32_t first, int32_t end) {
    CfBeamIndexRec b;
    b.SetI32(0, first);
    b.SetI32(4, end);
    b.SetStr(12, 4, kind);
    b.SetStr(17, 32, member);
    return b;
  };
  auto seg = [](int32_t n) {
    CfSegRec s;
    s.SetValue(n);
    return s;
  };
  struct Case {
    std::string member;
    Strings kinds;
    std::vector<int32_t> segValues;
  };
  const Case cases[] = {
      {"", {"W", "C"}, {0, 1, 4}},
      {"B1[300*600]", {"W", "B", "C"}, {0, 1, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    e.CfCurBeamIndex = {entry("W", "", 0, 2), entry("B", "B1[300*600]", 2, 3), entry("B", "B2[300*700]", 3, 4),
                        entry("C", "", 4, 5)};
    e.CfCurBeamSegs = {seg(0), seg(1), seg(2), seg(3), seg(4)};
    RemovePlacedBeams(e, c.member);
    Strings kinds;
    std::vector<int32_t> values;
    int32_t expectFirst = 0;
    for (const CfBeamIndexRec& b : e.CfCurBeamIndex) {
      kinds.push_back(b.Str(12, 4));
      // The runs must stay back to back from 0 up to the segment count after the removal.
      EXPECT_EQ(b.I32(0), expectFirst);
      expectFirst = b.I32(4);
    }
    for (const CfSegRec& s : e.CfCurBeamSegs) values.push_back(s.Value());
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(values, c.segValues);
    EXPECT_EQ(expectFirst, static_cast<int32_t>(e.CfCurBeamSegs.size()));
  }
}

TEST_F(Members, ColumnLineTypesOfTheSchedule) {
  const int set = 2;
  auto material = [](int32_t code, const std::string& name) {
    ScheduleMaterialRec m;
    m.SetI32(116, code);
    m.SetStr(120, 100, name);
    return m;
  };
  // With no schedule materials the default column line type is given.
  EXPECT_EQ(ColumnLineTypes(d, set), Strings{"*RC柱"});
  d.Schedule.ScheduleMaterials[set] = {material(301, " *独立柱 "), material(302, "＊化粧柱"), material(301, "*腰柱"),
                                       material(201, "*床柱"),   material(301, "柱型"),   material(302, "*独立柱"),
                                       material(301, "*壁")};
  ScheduleRoomRec room;
  // The room's run covers all seven materials.
  room.SetRun(0, 7);
  d.Schedule.ScheduleRooms[set] = {room};
  // The result keeps " *独立柱 " without its outer spaces and the full-width star of ＊化粧柱, lists *独立柱
  // once despite the second entry, and drops the other five materials.
  EXPECT_EQ(ColumnLineTypes(d, set), (Strings{"*独立柱", "＊化粧柱"}));
}

}  // namespace
}  // namespace vorb::test
