// What the info panels list and offer beside their value boxes, on small
// floors: opening and step lines with their deletion, same-name marks, the
// member-name list, wall end bars, the panel's place, the rotation of nodes
// along a line, the panel's text and the auto-scroll of a drag.
#include <gtest/gtest.h>

#include <cmath>

#include "FszFixture.h"
#include "framing/FszInputPanels.h"
#include "framing/FszMembers.h"
#include "shell/Global.h"

namespace vorb {
namespace {

// The fixture finds nodes by plan coordinates and builds opening records for the wall lists;
// NodeRec expects a node at the given place.
class FszPanels : public test::FszFixture {
 protected:
  // Fixed scale and origin for the tests that hit-test with a device point from At.
  void View() {
    ed.PlanScale = 0.05f;
    ed.PlanOriginX = 20;
    ed.PlanOriginY = 400;
  }
  // Linear search with a 1e-3 tolerance; the first matching node wins and -1 means none.
  int32_t NodeNear(float x, float y) const {
    for (int32_t i = 0; i < ed.Floor.ColumnCount(); ++i) {
      const FszMemberRec& n = ed.Floor.Column[static_cast<size_t>(i)];
      if (std::fabs(n.X - x) < 1e-3f && std::fabs(n.Y - y) < 1e-3f) return i;
    }
    return -1;
  }
  FszMemberRec& NodeRec(float x, float y) { return ed.Floor.Column[static_cast<size_t>(NodeNear(x, y))]; }
  DevPoint At(float x, float y) const { return ToDevice(ed, x, y); }
  // Builds a wall opening entry for FixAllList on a line, a segment of it, a name and a position.
  FixAllRec Opening(int32_t line, int32_t seg, const std::string& name, int32_t pos) {
    FixAllRec o;
    o.FixLine = line;
    o.FixSeg = seg;
    o.FixName = name;
    o.FixPos = pos;
    return o;
  }
};

// Each slab opening line is the position tag, the text padded to 13 columns, then the multiplier;
// positions 5 and 1 show as their digits and 12 as C. The step line shows position 14 as E.
TEST_F(FszPanels, RegionOpeningAndStepLinesAndTheirDeletion) {
  FszSlabRec r;
  const std::vector<std::tuple<int32_t, std::string, int32_t>> open{{5, "1.2*0.6", 1}, {12, "L*0.5", 3}, {1, "SD1", 2}};
  for (const auto& [pos, name, num] : open) {
    // OpenCount is both the next free slot and the count, so each entry lands at the old count
    // before the increment.
    const size_t k = static_cast<size_t>(r.OpenCount++);
    r.OpenPos[k] = pos;
    r.OpenName[k] = name;
    r.OpenNum[k] = num;
  }
  r.StepCount = 1;
  r.StepPos[0] = 14;
  r.StepName[0] = "S*0.15";
  EXPECT_EQ(FszRegionItemLines(r, true),
            (std::vector<std::string>{"[5]1.2*0.6      1", "[C]L*0.5        3", "[1]SD1          2"}));
  EXPECT_EQ(FszRegionItemLines(r, false), (std::vector<std::string>{"[E] S*0.15"}));
  // The later entries move up with their position, text and multiplier.
  ASSERT_TRUE(FszDeleteRegionItem(r, true, 1));
  EXPECT_EQ(r.OpenCount, 2);
  EXPECT_EQ(FszRegionItemLines(r, true), (std::vector<std::string>{"[5]1.2*0.6      1", "[1]SD1          2"}));
  // With two openings left, index 2 is past the end, so the delete is refused and nothing changes.
  EXPECT_FALSE(FszDeleteRegionItem(r, true, 2));
  ASSERT_TRUE(FszDeleteRegionItem(r, false, 0));
  EXPECT_EQ(r.StepCount, 0);
}

TEST_F(FszPanels, WallOpeningLinesNameTheirPlaceInTheListAndDeleteByIt) {
  Make({6.0, 6.0}, {5.0});
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0), c = NodeNear(12, 0);
  const int32_t line = LineOf(a, b);
  // One wall run over both segments of the line.
  Member(a, b).EdColumnW = b - kFszInnerShift;
  Member(b, c).StColumnW = b - kFszInnerShift;
  const int32_t first = SegOf(line, a, b), second = SegOf(line, b, c);
  auto& list = ed.Floor.FixAllList;
  // Entries 0 and 2 sit on the first segment of the line, and entry 1 on another line; position
  // 212 is listed as C.
  list = {Opening(line, first, "AW1", 5), Opening(line + 1, 0, "SD1", 5), Opening(line, first, "SD2", 212)};
  // Asking from the second segment still finds both openings of the first, and never SD1 of the
  // other line.
  const std::vector<std::string> lines = FszWallOpeningLines(ed, line, second);
  ASSERT_EQ(lines.size(), 2u) << "the openings of the run, found from any of its members";
  EXPECT_EQ(lines[0], "[5] AW1          1          /*-0");
  EXPECT_EQ(lines[1], "[C] SD2          1          /*-2");
  ASSERT_TRUE(FszDeleteWallOpeningLine(ed.Floor, lines[1]));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].FixName, "SD1");
  // A line without the index is refused, as is index 7 in a list of two.
  EXPECT_FALSE(FszDeleteWallOpeningLine(ed.Floor, "[5] AW1"));
  EXPECT_FALSE(FszDeleteWallOpeningLine(ed.Floor, "[5] AW1 /*-7"));
}

// Nodes (0,0), (6,0) and (12,5) share C1, and (6,5) is C2.
TEST_F(FszPanels, SameNamesAreMarkedAndCounted) {
  Make({6.0, 6.0}, {5.0});
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {6.0f, 0.0f}, {12.0f, 5.0f}}) NodeRec(x, y).Name = "C1";
  NodeRec(6, 5).Name = "C2";
  ed.InpGroup = kGroupNode;
  const int32_t hovered = NodeNear(0, 0);
  // The hovered node is left out, so only the other two C1 nodes are marked and counted; C2 is
  // untouched.
  EXPECT_EQ(FszMarkSameNames(ed, "C1", hovered), 2);
  EXPECT_EQ(NodeRec(6, 0).Mark, kFszSameName);
  EXPECT_EQ(NodeRec(0, 0).Mark, 0);
  EXPECT_EQ(NodeRec(6, 5).Mark, 0);
  // The node label gets "*" and the count plus one (2 gives *3); slab and pressure plate labels
  // become fixed text with the count plus one (0 gives *1, 4 gives *5).
  EXPECT_EQ(FszSameNameLabel(kGroupNode, "[Y1:X1]#0", 2), "[Y1:X1]#0*3");
  EXPECT_EQ(FszSameNameLabel(kGroupSlab, "Slab : #1", 0), "同名ｽﾗﾌﾞ*1");
  EXPECT_EQ(FszSameNameLabel(kGroupRPlate, "FSlab : #1", 4), "同名耐圧*5");
  FszClearSameNames(ed);
  EXPECT_EQ(NodeRec(6, 0).Mark, 0);

  // Girders: one mark per span, on its first member.
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0), c = NodeNear(12, 0);
  // Joins a-b and b-c into one girder span through b, so the two members count as one.
  Member(a, b).EdColumn = b - kFszInnerShift;
  Member(b, c).StColumn = b - kFszInnerShift;
  Member(a, b).Name = Member(b, c).Name = "G1";
  Member(NodeNear(0, 5), NodeNear(6, 5)).Name = "G1";
  ed.InpGroup = kGroupGirder;
  // Two G1 spans, the joined one on the first row and the single member at y = 5; only the span's
  // first member gets Sel.
  EXPECT_EQ(FszMarkSameNames(ed, "G1", kFszNone), 2);
  EXPECT_EQ(Member(a, b).Sel, kFszSameName);
  EXPECT_EQ(Member(b, c).Sel, 0);
  // The span under the pointer is the one named, not one of the others.
  FszClearSameNames(ed);
  const int32_t run = LineOf(a, b);
  // Passing the line and segment of the hovered span leaves that span out, so only the span at y =
  // 5 is marked.
  EXPECT_EQ(FszMarkSameNames(ed, "G1", kFszNone, run, SegOf(run, b, c)), 1);
  EXPECT_EQ(Member(a, b).Sel, 0);
  EXPECT_EQ(Member(NodeNear(0, 5), NodeNear(6, 5)).Sel, kFszSameName);
  EXPECT_EQ(FszMarkSameNames(ed, "", kFszNone), 0) << "no name marks nothing";
}

// Every list starts with the reset entry, then each name of the current floor and group with its
// sizes in angle brackets.
TEST_F(FszPanels, TheNameListShowsEachMembersSizes) {
  Make({6.0}, {5.0}, 3, 1);
  AddFooting("F1", 1.2f, 1.5f).BaseHeight = 0.5f;
  AddColumn(2, "C1", 0.6f, 0.7f);
  AddColumn(2, "C2", 0.4f, 0.4f, 2);
  AddGirder(2, "G1", 0.35f, 0.7f);
  AddWall("W18", 0.18f);
  // The footing's sizes are followed by its base height.
  EXPECT_EQ(FszListNames(ed, kGroupNode),
            (std::vector<std::string>{"初期化", "F1    <1.20*1.50/H=0.50+0.00/D=0.00>"}));
  ed.CurFloor = 2;
  // The column added with a trailing 2 is listed as round, with one size R.
  EXPECT_EQ(FszListNames(ed, kGroupNode), (std::vector<std::string>{"初期化", "C1    <0.60*0.70>", "C2    <R=0.40>"}));
  EXPECT_EQ(FszListNames(ed, kGroupGirder), (std::vector<std::string>{"初期化", "G1    <0.35*0.70>"}));
  EXPECT_EQ(FszListNames(ed, kGroupWall), (std::vector<std::string>{"初期化", "W18   <t=0.18>"}));
  const std::vector<std::pair<std::string, std::string>> names{
      {"C1    <0.60*0.70>", "C1"}, {"初期化", "初期化"}, {"  G 1 <x>", "G 1"}, {"W18", "W18"}};
  // FszListNameOf keeps the text before "<" with the outer spaces trimmed; inner spaces stay, and
  // a line without "<" is kept whole.
  for (const auto& [line, name] : names) EXPECT_EQ(FszListNameOf(line), name) << line;
}

// The rebar kind names D10, D13 and D16 as kinds 1 to 3.
class FszBars : public FszPanels {
 protected:
  std::array<std::string, 101> saved;
  void SetUp() override {
    saved = G().RangeMaxData.RebarName;
    for (auto& n : G().RangeMaxData.RebarName) n.clear();
    G().RangeMaxData.RebarName[1] = "D10";
    G().RangeMaxData.RebarName[2] = "D13";
    G().RangeMaxData.RebarName[3] = "D16";
  }
  void TearDown() override { G().RangeMaxData.RebarName = saved; }
};

// Each part of the text is looked up as a kind index, and a part that is missing or not found
// gives 0.
TEST_F(FszBars, BarTextsBecomeKindPairs) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"D13.16", "2/3"}, {"D16.D13", "3/2"}, {"D13", "2/0"}, {"13", "0/0"}, {"D10.13", "1/2"}};
  for (const auto& [text, pair] : cases) EXPECT_EQ(FszBarPairIndexText(text), pair) << text;
  // FszBarKindDigits gives the kind's name without its D, and kind 0 gives an empty text.
  EXPECT_EQ(FszBarKindDigits(2), "13");
  EXPECT_EQ(FszBarKindDigits(0), "");
}

// Each case picks node (6,0), sets its end bars from two dot-separated texts, checks the stored
// kind and count pairs and the pick being cleared, then the texts read back.
TEST_F(FszBars, WallEndBarsAtThePickedNodes) {
  Make({6.0}, {5.0});
  struct Case {
    std::string bars, counts;
    bool ok;
    std::array<int32_t, 4> iron;  // kind, count, kind, count
    std::string shownBars, shownCounts;
  };
  // A second kind is kept only when both texts have a second part; the reset entry, a zero count
  // or an unknown kind clear all four values, and the texts read back empty.
  const std::vector<Case> cases{
      {"13.16", "2.3", true, {2, 2, 3, 3}, "13.16", "2.3"},
      {"13", "2", true, {2, 2, 0, 0}, "13", "2"},
      {"13.16", "2", true, {2, 2, 0, 0}, "13", "2"},  // no second count: no second kind
      {"13", "2.3", true, {2, 2, 0, 0}, "13", "2"},
      {"初期化", "2", true, {0, 0, 0, 0}, "", ""},
      {"13", "0", true, {0, 0, 0, 0}, "", ""},
      {"19", "2", true, {0, 0, 0, 0}, "", ""},  // not a kind of the table
  };
  const int32_t n = NodeNear(6, 0);
  for (const Case& c : cases) {
    ed.Floor.Column[static_cast<size_t>(n)].Mark = kFszPicked;
    ASSERT_EQ(FszSetWallEndBars(ed, c.bars, c.counts), c.ok) << c.bars;
    const FszIronRec& iron = ed.Floor.ColumnIron[static_cast<size_t>(n)];
    EXPECT_EQ((std::array<int32_t, 4>{iron.BarDiaA, iron.BarNumA, iron.BarDiaB, iron.BarNumB}), c.iron) << c.bars;
    EXPECT_EQ(ed.Floor.Column[static_cast<size_t>(n)].Mark, 0);
    std::string bars, counts;
    FszWallEndBarTexts(iron, bars, counts);
    EXPECT_EQ(bars, c.shownBars);
    EXPECT_EQ(counts, c.shownCounts);
  }
  // A count that is no whole number changes nothing; the pick stays.
  ed.Floor.Column[static_cast<size_t>(n)].Mark = kFszPicked;
  EXPECT_FALSE(FszSetWallEndBars(ed, "13", "2.x"));
  // The failed count is reported through io, and no iron is written.
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"'x' は正しい整数値ではありません。"});
  EXPECT_EQ(ed.Floor.Column[static_cast<size_t>(n)].Mark, kFszPicked);
  // The commit of the wall step picks nodes, not walls.
  ed.InpGroup = kGroupWall;
  ed.InpMode = 11;
  EXPECT_EQ(FszPickGroup(ed), kGroupNode);
  FszEntry e;
  e.Text1 = "16";
  e.Text2 = "4";
  FszLastNames last;
  ASSERT_TRUE(FszInputTreat(ed, e, last));
  EXPECT_EQ(ed.Floor.ColumnIron[static_cast<size_t>(n)].BarDiaA, 3);
}

// Mode 0 puts the panel 18 pixels right of and below the mouse; 500 + 18 + 100 passes 600, so x =
// 500 - 18 - 100 = 382, and y = 340 - 18 - 50 = 272 the same way.
TEST(FszPanelPlace, NearTheMouseOrInACorner) {
  // A 100 × 50 panel in a 600 × 400 view.
  auto place = [](int32_t mode, int32_t x, int32_t y, bool wider = false, bool taller = false) {
    FszPanelPlace p;
    p.Mode = mode;
    p.X = x;
    p.Y = y;
    p.W = 100;
    p.H = 50;
    p.ViewW = 600;
    p.ViewH = 400;
    p.Wider = wider;
    p.Taller = taller;
    return FszInfoPanelPos(p);
  };
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(place(0, 100, 100), (P{118, 118}));
  EXPECT_EQ(place(0, 500, 100), (P{382, 118})) << "near the right edge the panel goes left of the mouse";
  EXPECT_EQ(place(0, 100, 340), (P{118, 272}));
  // Modes 1 to 4 are the corners: 600 - 100 = 500 on the right and 400 - 50 = 350 at the bottom;
  // Wider and Taller move the panel 18 more inward, giving 482 and 332.
  EXPECT_EQ(place(1, 300, 300), (P{0, 0}));
  EXPECT_EQ(place(2, 300, 300), (P{500, 0}));
  EXPECT_EQ(place(2, 300, 300, true), (P{482, 0}));
  EXPECT_EQ(place(3, 300, 300, true, true), (P{482, 332}));
  EXPECT_EQ(place(4, 300, 300), (P{0, 350}));
}

// Every case starts at rotation 0.5 and axis 0.1, so the checks show the added quarter turn and
// the new axis.
TEST_F(FszPanels, NodesAlongALineTurnTogetherToItsDirection) {
  Make({6.0, 6.0}, {5.0});
  struct Case {
    std::vector<std::pair<float, float>> picks;
    float axis;
  };
  // Picks along the row give axis 0, picks up a column give 0.25, and picks that no member joins
  // get 0.25 too.
  const std::vector<Case> cases{
      {{{0, 0}, {6, 0}, {12, 0}}, 0.0f},
      {{{6, 0}, {6, 5}}, 0.25f},
      {{{0, 0}, {12, 5}}, 0.25f},  // no member joins the two: a quarter turn
  };
  for (const Case& c : cases) {
    for (FszMemberRec& n : ed.Floor.Column) n.Mark = 0, n.Rotation = 0.5f, n.AxisAngle = 0.1f;
    for (auto [x, y] : c.picks) NodeRec(x, y).Mark = kFszPicked;
    const int32_t line = FszRotationLine(ed);
    ASSERT_NE(line, kFszNone);
    FszRotateAlongLine(ed, line);
    for (auto [x, y] : c.picks) {
      EXPECT_FLOAT_EQ(NodeRec(x, y).Rotation, 0.75f) << "a quarter turn more";
      EXPECT_FLOAT_EQ(NodeRec(x, y).AxisAngle, c.axis) << x << "," << y;
    }
    EXPECT_FLOAT_EQ(NodeRec(0, 5).Rotation, 0.5f) << "a node not picked keeps its turn";
  }
  // The line with the most members at the picks is the one along them.
  for (FszMemberRec& n : ed.Floor.Column) n.Mark = 0;
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {6.0f, 0.0f}, {12.0f, 0.0f}}) NodeRec(x, y).Mark = kFszPicked;
  EXPECT_EQ(FszRotationLine(ed), LineOf(NodeNear(0, 0), NodeNear(6, 0)));
  // Members of one line that turn: the picks lie along no line.
  NodeRec(6, 0).Y = 1.0f;
  EXPECT_EQ(FszRotationLine(ed), kFszNone);
}

// Node mode 2 gives the node's two eccentricity modes and its index; girder mode 6 gives the
// line's name; wall mode 4 counts the openings on the segment under the point.
TEST_F(FszPanels, TheInfoValuesOfAPickNameItsFacesListsAndLine) {
  Make({6.0}, {5.0});
  View();
  FszLastNames last;
  FszMemberRec& n = NodeRec(6, 0);
  n.EccModeY = 1;
  n.EccModeX = 2;
  ed.InpGroup = kGroupNode;
  ed.InpMode = 2;
  const DevPoint p = At(6, 0);
  FszInfoValues v = FszInfoAt(ed, last, p.x, p.y);
  EXPECT_EQ(v.EccRef1, 1);
  EXPECT_EQ(v.EccRef2, 2);
  EXPECT_EQ(v.Item, NodeNear(6, 0));
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0);
  const int32_t line = LineOf(a, b);
  ed.Floor.LineName[static_cast<size_t>(line)].Text = "Y1";
  ed.InpGroup = kGroupGirder;
  ed.InpMode = 6;
  const DevPoint q = At(3, 0);
  v = FszInfoAt(ed, last, q.x, q.y);
  EXPECT_EQ(v.SpanName, "Y1");
  ed.InpGroup = kGroupWall;
  ed.InpMode = 4;
  ed.Floor.FixAllList = {Opening(line, SegOf(line, a, b), "SD1", 5)};
  v = FszInfoAt(ed, last, q.x, q.y);
  EXPECT_EQ(v.ItemCount, 1);
  ASSERT_EQ(v.Lines.size(), 1u);
}

// A point beyond an edge of the visible plan steps 20 that way on each axis, and a point on the
// edge itself, like (100, 400), does not scroll.
TEST(FszPanelPlace, ADragPastAnEdgeScrollsThatWay) {
  // The visible plan from (100, 100) to (500, 400).
  const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> cases{
      {300, 200, 0, 0}, {50, 200, -20, 0}, {550, 200, 20, 0}, {300, 50, 0, -20}, {550, 450, 20, 20}, {100, 400, 0, 0}};
  for (const auto& [x, y, dx, dy] : cases)
    EXPECT_EQ(FszAutoScrollStep(x, y, 100, 100, 500, 400), (std::pair<int32_t, int32_t>{dx, dy})) << x << "," << y;
  std::string a, b;
  // The message lines are filled only for the steps that have them; girder mode 6 returns false.
  EXPECT_TRUE(FszMessageLines(kGroupGrid, 12, a, b));
  EXPECT_EQ(a, "線指定  ［左ﾏｳｽ］");
  EXPECT_TRUE(FszMessageLines(kGroupGrid, 11, a, b));
  EXPECT_EQ(b, "決   定  ［右ﾏｳｽ］");
  EXPECT_FALSE(FszMessageLines(kGroupGirder, 6, a, b));
  // The joint step of a girder or wall line, once the line is chosen.
  for (int32_t group : {kGroupGirder, kGroupWall}) {
    EXPECT_TRUE(FszMessageLines(group, 26, a, b));
    EXPECT_EQ(a, "交点変更 [左ﾏｳｽ]");
    EXPECT_EQ(b, "決     定  [右ﾏｳｽ]");
  }
}

// With a list, the height is the list's height plus 34, so 40 gives 74 and 28 gives 62; slab mode
// 6 stays at 14 with a list.
TEST(FszPanelPlace, HeightsOfThePanelByStep) {
  // The text row of 16 pixels over the step's controls; lists bring their
  // own height and the entry row; a step without controls is two short.
  const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> cases{
      {kGroupGirder, 26, 0, 46}, {kGroupWall, 26, 0, 46}, {kGroupGrid, 11, 0, 46},  {kGroupGrid, 22, 0, 46},
      {kGroupNode, 5, 0, 56},    {kGroupGirder, 4, 0, 42}, {kGroupSlab, 5, 0, 28},   {kGroupWall, 11, 0, 44},
      {kGroupSlab, 3, 40, 74},   {kGroupRPlate, 4, 28, 62}, {kGroupWall, 4, 40, 74}, {kGroupGirder, 6, 0, 30},
      {kGroupGrid, 3, 0, 14},    {kGroupGirder, 5, 0, 14}, {kGroupNode, 26, 0, 14},  {kGroupSlab, 6, 40, 14}};
  for (const auto& [group, mode, list, height] : cases)
    EXPECT_EQ(FszInfoPanelHeight(group, mode, list), height) << group << " " << mode;
}

// The node label puts the higher-numbered street first, so the expected text is built from the
// line ids.
TEST_F(FszPanels, ThePanelTextNamesTheStreetsOfTheItem) {
  Make({6.0, 6.0}, {5.0});
  View();
  FszFloor& f = ed.Floor;
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0), c = NodeNear(0, 5);
  const int32_t y1 = LineOf(a, b), x1 = LineOf(a, c), x2 = LineOf(b, NodeNear(6, 5));
  f.LineName[static_cast<size_t>(y1)].Text = "Y1";
  f.LineName[static_cast<size_t>(x1)].Text = "X1";
  f.LineName[static_cast<size_t>(x2)].Text = "X2";
  const std::string first = y1 < x1 ? "Y1" : "X1", second = y1 < x1 ? "X1" : "Y1";
  ed.InpGroup = kGroupNode;
  const DevPoint pa = At(0, 0);
  EXPECT_EQ(FszInfoLabel(ed, pa.x, pa.y), "[" + second + ":" + first + "]#" + std::to_string(a) + " *=3.500");
  ed.InpGroup = kGroupGirder;
  ed.InpMode = 1;
  const DevPoint mid = At(3, 0);
  // Girder mode 1 names the line, the two cross streets and the 6 m length.
  EXPECT_EQ(FszInfoLabel(ed, mid.x, mid.y), "(Y1:X1-X2)*6.000m");
  ed.InpMode = 6;
  // Mode 6 shows the line and the segment, both counted from 1.
  EXPECT_EQ(FszInfoLabel(ed, mid.x, mid.y),
            "(Y1)  [#" + std::to_string(y1 + 1) + "," + std::to_string(SegOf(y1, a, b) + 1) + "]");
  ed.InpGroup = kGroupGrid;
  ed.InpMode = 22;
  f.Column[static_cast<size_t>(a)].Mark = 10003;
  // In grid mode 22 with this mark the node is shown in parentheses without its index, and 40
  // pixels to the right hits nothing.
  EXPECT_EQ(FszInfoLabel(ed, pa.x, pa.y), "(" + second + ":" + first + ") *=3.500");
  EXPECT_EQ(FszInfoLabel(ed, pa.x + 40, pa.y), "");
}

// By the results, lower-case c2 counts as a column and f3 as a footing; mode 4 refuses a mix of
// the two, mode 6 refuses any column, and mode 1 refuses neither.
TEST_F(FszPanels, FootingsAndColumnsTogetherTakeNoHeightAndColumnsNoGL) {
  Make({6.0, 6.0}, {5.0});
  NodeRec(0, 0).Name = "F1";
  NodeRec(6, 0).Name = "c2";
  NodeRec(12, 0).Name = "f3";
  struct Case {
    int32_t mode;
    std::vector<std::pair<float, float>> picks;
    std::string refusal;
  };
  const std::vector<Case> cases{
      {4, {{0, 0}, {6, 0}}, "基礎と柱の混合指定はできません"},
      {4, {{0, 0}, {12, 0}}, ""},
      {4, {{6, 0}, {6, 5}}, ""},  // a node without a name is neither
      {6, {{0, 0}, {6, 0}}, "柱でG.L.設定はできません"},
      {6, {{0, 0}, {12, 0}}, ""},
      {1, {{0, 0}, {6, 0}}, ""},
  };
  ed.InpGroup = kGroupNode;
  for (const Case& c : cases) {
    for (FszMemberRec& n : ed.Floor.Column) n.Mark = 0;
    for (auto [x, y] : c.picks) NodeRec(x, y).Mark = kFszPicked;
    ed.InpMode = c.mode;
    EXPECT_EQ(FszNodePickRefusal(ed), c.refusal) << c.mode;
  }
}

}  // namespace
}  // namespace vorb
