// The input steps of the framing-plan editor on small floors: the button
// captions and cycles, opening sizes, picks at device points, and the
// commit of names, eccentricities, heights, set-backs, G.L., girder slopes,
// end codes, wall heights and region attributes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "framing/FszInput.h"
#include "framing/FszInputPanels.h"
#include "framing/FszMembers.h"
#include "FszFixture.h"
#include "framing/FszRegions.h"

namespace vorb {
namespace {

using test::FszFixture;

// Each of the five part items must map to its kind and back again, so the two lookups stay inverse
// over this whole range.
TEST(FszInputTables, PartItemsMapToTheirKinds) {
  const std::vector<std::pair<int, int32_t>> cases{
      {0, kGroupNode}, {1, kGroupGirder}, {2, kGroupWall}, {3, kGroupRPlate}, {4, kGroupSlab}};
  for (auto [item, group] : cases) {
    EXPECT_EQ(FszGroupOfPartItem(item), group) << item;
    EXPECT_EQ(FszPartItemOfGroup(group), item) << item;
  }
}

// Page 0 is the first page of buttons and page 10 is the additional page. The last argument picks
// the button, and an empty hint is allowed.
TEST(FszInputTables, ButtonCaptionsAndTheActiveButton) {
  EXPECT_STREQ(FszMemberButtonText(kGroupNode, 0, 5).Caption, "S.B.");
  EXPECT_STREQ(FszMemberButtonText(kGroupSlab, 0, 6).Hint, "対象スラブの再編成");
  EXPECT_STREQ(FszMemberButtonText(kGroupRPlate, 0, 6).Hint, "");
  // On the additional page only the wall kind has a button.
  for (int32_t group : {kGroupNode, kGroupGirder, kGroupRPlate, kGroupSlab, kGroupWall})
    for (int k = 1; k <= 6; ++k) {
      // Only the wall kind's first button on page 10 has a caption. Every other kind and button
      // there must have an empty caption.
      const bool wallEnd = group == kGroupWall && k == 1;
      EXPECT_EQ(std::string(FszMemberButtonText(group, 10, k).Caption).empty(), !wallEnd) << group << " " << k;
    }
  EXPECT_STREQ(FszMemberButtonText(kGroupWall, 10, 1).Hint, "壁の端部補強筋入力");
  EXPECT_STREQ(FszToolButtonText(10, 4, 3).Caption, "→↓");
  EXPECT_STREQ(FszToolButtonText(0, 4, 3).Caption, "点削");
  EXPECT_STREQ(FszToolButtonText(10, 5, 0).Hint, "注！ 再入力（通り芯の状態へ）！");
}

// The step number is swept over 0..30 for every kind. Any step missing from the map must give an
// empty name, so a mark that should not be there fails too.
TEST(FszInputTables, TheRedButtonOfEveryMode) {
  // Every step a button starts marks that button; the second steps the
  // mouse enters (joints 26, axis naming 21, slope heights 22), the empty
  // additional buttons and no step mark none.
  const std::map<int32_t, std::string> members{{1, "bbItem1"}, {2, "bbItem2"}, {3, "bbItem3"}, {4, "bbItem4"},
                                               {5, "bbItem5"}, {6, "bbItem6"}, {11, "bbItem1"}};
  // Some tools have a first step and a second step ten higher, such as 1 and 11, and both mark the
  // same button. Steps 4, 7 and 9 have no second step in this map.
  const std::map<int32_t, std::string> tools{{1, "bbXingOnLine"},  {11, "bbXingOnLine"}, {2, "bbXingOffLine"},
                                             {12, "bbXingOffLine"}, {3, "bbStLineAdd"},   {13, "bbStLineAdd"},
                                             {4, "bbRLineAdd"},    {5, "bbXingDel"},     {15, "bbXingDel"},
                                             {7, "bbLineDel"},     {9, "bbZoom"}};
  // The grid kind uses the tool buttons, and every other kind uses the member buttons.
  for (int32_t group : {kGroupNode, kGroupGirder, kGroupRPlate, kGroupSlab, kGroupWall, kGroupGrid}) {
    const auto& marked = group == kGroupGrid ? tools : members;
    for (int32_t mode = 0; mode <= 30; ++mode) {
      const auto it = marked.find(mode);
      EXPECT_EQ(FszActiveButton(group, mode), it == marked.end() ? std::string() : it->second) << group << " " << mode;
    }
  }
}

// The cycling functions return the next step and write the caption for that step into their second
// argument.
TEST(FszInputTables, CyclingButtons) {
  std::string caption;
  EXPECT_EQ(FszNextAddOnLineMode(1, caption), 2);
  EXPECT_EQ(caption, "個  数");
  int32_t below = 0;
  // Five presses from 0 must land on 0 again, with the caption of step 0.
  for (int k = 0; k < 5; ++k) below = FszNextBelowMode(below, caption);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(caption, "型  枠");
  // For each fixed panel number the table gives its digit, its prefix for regions and for walls,
  // and its bar pattern. Panel 5 has no prefix in either case.
  const std::vector<std::tuple<int32_t, std::string, std::string, std::string, std::string>> fixed{
      {5, "5", "", "", "2+2+4"}, {12, "C", "L*", "W*", "0+1+0"}, {14, "E", "S*", "H*", "2+0+0"}};
  for (const auto& [no, digit, region, wall, bars] : fixed) {
    EXPECT_EQ(FszFixPanelDigit(no), digit);
    EXPECT_EQ(FszFixPanelPrefix(no, false), region);
    EXPECT_EQ(FszFixPanelPrefix(no, true), wall);
    EXPECT_EQ(FszFixPanelBars(no), bars);
  }
}

TEST(FszInputTables, OpeningSizes) {
  // The boolean before the result selects the wall rules. In these cases regions take sizes built
  // from numbers, L or S, and walls take W or H. A plain name such as "SD1" passes for a region.
  // An empty factor, a negative factor, or three factors on a wall is refused.
  const std::vector<std::tuple<std::string, bool, bool>> cases{
      {"1.2*L", false, true},   {"L*S", false, true},    {"*1.2", false, false}, {"1.2*", false, false},
      {"1.2*-0.5", false, false}, {"SD1", false, true},  {"1*2*3", false, true}, {"1*-2*3", false, false},
      {"W*2.0", true, true},    {"0.9*H", true, true},   {"0.9*L", true, false}, {"1*2*3", true, false}};
  for (const auto& [text, wall, ok] : cases) EXPECT_EQ(FszOpeningSizeValid(text, wall), ok) << text << " " << wall;
}

class FszInput : public FszFixture {
 protected:
  // Holds the last names typed for each kind. Commits write to it and the info panel reads from it
  // when an item has no name.
  FszLastNames last;

  // The view as the editor paints a plan of this size.
  void View() {
    // At 50 pixels per metre a 6 m bay spans 300 pixels, and a 0.05 m gap spans 2.5 pixels. The
    // pixel tolerances in these tests depend on this.
    ed.PlanScale = 0.05f;  // 50 pixels per metre
    ed.PlanOriginX = 20;
    ed.PlanOriginY = 400;
  }
  // Turns a node into a device point at its drawn place, which is its grid position plus its DX/DY
  // shift.
  DevPoint At(int32_t node) const {
    const FszMemberRec& n = ed.Floor.Column[static_cast<size_t>(node)];
    return ToDevice(ed, n.X + n.DX, n.Y + n.DY);
  }
  // Sends up to three typed boxes through the commit for the current kind and step. Returns false
  // when the input is refused.
  bool Commit(const std::string& t1, const std::string& t2 = "", const std::string& t3 = "") {
    FszEntry e;
    e.Text1 = t1;
    e.Text2 = t2;
    e.Text3 = t3;
    return FszInputTreat(ed, e, last);
  }
  // Marks a node as picked, as a click would, so a commit can be tested without a click.
  void PickNode(int32_t n) { ed.Floor.Column[static_cast<size_t>(n)].Mark = kFszPicked; }
  // Finds a node by its grid position, ignoring any DX/DY shift, within 1e-3 m. Returns -1 when no
  // node is there.
  int32_t NodeNear(float x, float y) const {
    for (int32_t i = 0; i < ed.Floor.ColumnCount(); ++i) {
      const FszMemberRec& n = ed.Floor.Column[static_cast<size_t>(i)];
      if (std::fabs(n.X - x) < 1e-3f && std::fabs(n.Y - y) < 1e-3f) return i;
    }
    return -1;
  }
};

// With one bay of 6 m, floor 6 m wide in x twice and 5 m deep, the node at (6, 5) sits at an inner
// corner.
TEST_F(FszInput, NodePickUsesAFivePixelSquare) {
  Make({6.0, 6.0}, {5.0});
  View();
  const int32_t n = NodeNear(6.0f, 5.0f);
  const DevPoint p = At(n);
  const std::vector<std::tuple<int, int, bool>> cases{{0, 0, true}, {4, -4, true}, {5, 0, false}, {0, -5, false}};
  // A point is taken when it is less than 5 pixels off on each axis. So (4, −4) is a hit, but 5
  // pixels on either axis misses.
  for (auto [dx, dy, hit] : cases)
    EXPECT_EQ(FszNodeAt(ed, p.x + dx, p.y + dy) == n, hit) << dx << "," << dy;
  // A drag rectangle picks only nodes strictly inside it.
  ed.InpGroup = kGroupNode;
  // The 6-pixel square around the node contains it, so the node is picked and the function reports
  // a pick.
  EXPECT_TRUE(FszPickRect(ed, p.x - 3, p.y - 3, p.x + 3, p.y + 3));
  EXPECT_EQ(ed.Floor.Column[static_cast<size_t>(n)].Mark, kFszPicked);
  FszClearMarks(ed);
  // Here the node lies on the left edge of the rectangle, not inside it, so nothing is picked.
  EXPECT_FALSE(FszPickRect(ed, p.x, p.y - 3, p.x + 3, p.y + 3));
}

TEST_F(FszInput, ClickOnAGirderPicksItsWholeSpan) {
  Make({6.0, 6.0}, {5.0});
  View();
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0), c = NodeNear(12, 0);
  // Join the two segments into one run: the middle node is passed through.
  test::FszFixture::Member(a, b).EdColumn = b - kFszInnerShift;
  test::FszFixture::Member(b, c).StColumn = b - kFszInnerShift;
  ed.InpGroup = kGroupGirder;
  const DevPoint pa = At(a), pb = At(b);
  // The click lands halfway along a–b, but the pick spreads over the whole run and reaches b–c
  // too.
  ASSERT_TRUE(FszPickAt(ed, (pa.x + pb.x) / 2, pa.y));
  EXPECT_EQ(Member(a, b).Sel, kFszPicked);
  EXPECT_EQ(Member(b, c).Sel, kFszPicked);
  ed.InpMode = 1;
  // Step 1 names the picked members. The commit clears their picks and records the name as the
  // girder kind's last name in index 1.
  ASSERT_TRUE(Commit("G1"));
  EXPECT_EQ(Member(a, b).Name, "G1");
  EXPECT_EQ(Member(b, c).Name, "G1");
  EXPECT_EQ(Member(b, c).Sel, 0);
  EXPECT_EQ(last[1], "G1");
  // A click away from every line picks nothing.
  EXPECT_FALSE(FszPickAt(ed, (pa.x + pb.x) / 2, pa.y - 40));
}

TEST_F(FszInput, NodeNamesAndTheContinuousFootingMark) {
  Make({6.0}, {5.0});
  ed.InpGroup = kGroupNode;
  ed.InpMode = 1;
  // Node 1 gets the dummy name, which the naming step must leave alone while still naming its
  // neighbours.
  ed.Floor.Column[1].Name = kFszDummyNode;
  for (int32_t n : {0, 1, 2}) PickNode(n);
  ASSERT_TRUE(Commit("C1"));
  EXPECT_EQ(ed.Floor.Column[0].Name, "C1");
  EXPECT_EQ(ed.Floor.Column[1].Name, kFszDummyNode);
  EXPECT_EQ(ed.Floor.Column[2].Name, "C1");
  // Skipping the dummy node raises exactly one notice, and every pick is cleared, including the
  // one on the skipped node.
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"布基礎があるところには、独立基礎は設定できません。"});
  EXPECT_FALSE(FszHasPicks(ed));
  // "初期化" clears the name but is remembered as typed.
  PickNode(0);
  // The reset text empties the name, but last[0] keeps the text as typed, not the empty result.
  ASSERT_TRUE(Commit("初期化"));
  EXPECT_EQ(ed.Floor.Column[0].Name, "");
  EXPECT_EQ(last[0], "初期化");
}

TEST_F(FszInput, NodeValueSteps) {
  // One record per commit: the step, the three boxes, and the expected level, G.L., shifts and
  // rise of node 0.
  struct Case {
    int32_t mode;
    std::string t1, t2, t3;
    float level, gl, dx, dy, rise;
  };
  // Step 4 sets the level, where "*" is unset and the base-only text has its own value. Step 6
  // sets G.L. Step 5 sets DX, DY and rise from three boxes. In each box the reset text clears only
  // that field, to unset or to 0.
  const std::vector<Case> cases{
      {4, "1.5", "", "", 1.5f, kFszUnsetLevel, 0, 0, 0},
      {4, "*", "", "", kFszUnsetLevel, kFszUnsetLevel, 0, 0, 0},
      {4, "基礎柱のみ", "", "", kFszBaseColumnOnly, kFszUnsetLevel, 0, 0, 0},
      {6, "-0.3", "", "", kFszUnsetLevel, -0.3f, 0, 0, 0},
      {6, "初期化", "", "", kFszUnsetLevel, kFszUnsetLevel, 0, 0, 0},
      {5, "0.1", "-0.2", "3", kFszUnsetLevel, kFszUnsetLevel, 0.1f, -0.2f, 3.0f},
      {5, "初期化", "0.2", "初期化", kFszUnsetLevel, kFszUnsetLevel, 0, 0.2f, 0},
  };
  for (const Case& c : cases) {
    // The floor is rebuilt for each case, so the fields of one case cannot carry over into the
    // next.
    Make({6.0}, {5.0});
    ed.InpGroup = kGroupNode;
    ed.InpMode = c.mode;
    PickNode(0);
    ASSERT_TRUE(Commit(c.t1, c.t2, c.t3)) << c.t1;
    const FszMemberRec& n = ed.Floor.Column[0];
    EXPECT_FLOAT_EQ(n.Level, c.level) << c.t1;
    EXPECT_FLOAT_EQ(n.GLLevel, c.gl) << c.t1;
    EXPECT_FLOAT_EQ(n.DX, c.dx) << c.t1;
    EXPECT_FLOAT_EQ(n.DY, c.dy) << c.t1;
    EXPECT_FLOAT_EQ(n.Rise, c.rise) << c.t1;
    EXPECT_EQ(n.Mark, 0);
    EXPECT_EQ(ed.Floor.Column[1].Level, kFszUnsetLevel) << "an unpicked node is left alone";
  }
}

TEST_F(FszInput, AValueThatIsNoNumberChangesNothingAndKeepsThePicks) {
  Make({6.0}, {5.0});
  ed.InpGroup = kGroupNode;
  ed.InpMode = 5;
  PickNode(0);
  // One box is not a number, so the whole commit is refused. DX stays 0 even though the first box
  // was valid.
  EXPECT_FALSE(Commit("0.1", "abc", "0"));
  EXPECT_FLOAT_EQ(ed.Floor.Column[0].DX, 0);
  // The pick survives the refusal, so the user can correct the boxes and commit again. The failed
  // commit shows one notice.
  EXPECT_EQ(ed.Floor.Column[0].Mark, kFszPicked);
  ASSERT_EQ(io.Texts().size(), 1u);
}

TEST_F(FszInput, ColumnHeightMovesTheGirderTopsAtItsNodes) {
  // The storey height of floor 2 is 3.5 (fixture).
  const std::vector<std::tuple<std::string, float>> cases{{"4.0", 0.5f}, {"初期化", kFszUnsetLevel}};
  for (const auto& [text, top] : cases) {
    Make({6.0}, {5.0});
    const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0);
    FszGbwRec& g = Member(a, b);
    g.Name = "G1";
    g.TopSt = g.TopEd = 0.25f;
    ed.InpGroup = kGroupNode;
    ed.InpMode = 4;
    PickNode(a);
    FszEntry e;
    e.Text1 = text;
    // Girder tops follow the new height only when the entry asks for it with this flag.
    e.GirderTopsFollowColumns = true;
    ASSERT_TRUE(FszInputTreat(ed, e, last));
    // A reset gives the girder its own top back, never level 0.
    EXPECT_FLOAT_EQ(Member(a, b).TopSt, top) << text;
    // Node a is the girder's start, so only TopSt moves and the far end keeps its 0.25.
    EXPECT_FLOAT_EQ(Member(a, b).TopEd, 0.25f) << text;
  }
}

TEST_F(FszInput, Eccentricities) {
  Make({6.0}, {5.0});
  ed.InpGroup = kGroupNode;
  ed.InpMode = 2;
  // Node 0 carries a column name and node 1 a footing name. Node 2 has no name, so the step treats
  // the three nodes differently.
  ed.Floor.Column[0].Name = "C1";
  ed.Floor.Column[1].Name = "F1";
  for (int32_t n : {0, 1, 2}) PickNode(n);
  FszEntry e;
  e.Text1 = "柱芯";
  e.Text2 = "0.15";
  // With FaceMode2 set to 1 and the first box set to the column-centre text, the value in the
  // second box goes to the column's x direction.
  e.FaceMode2 = 1;
  ASSERT_TRUE(FszInputTreat(ed, e, last));
  // The column keeps its first direction, with one notice; the footing is centred.
  EXPECT_EQ(io.Texts().size(), 1u);
  EXPECT_EQ(ed.Floor.Column[0].EccModeX, 1);
  EXPECT_FLOAT_EQ(ed.Floor.Column[0].EccX, 0.15f);
  EXPECT_EQ(ed.Floor.Column[1].EccModeY, 3);
  EXPECT_FLOAT_EQ(ed.Floor.Column[1].EccY, 0);
  // A node without a name is only unmarked; "無効" leaves a direction.
  EXPECT_EQ(ed.Floor.Column[2].EccModeX, 3);
  EXPECT_EQ(ed.Floor.Column[2].Mark, 0);
  PickNode(1);
  // The second commit re-picks only node 1 and changes its eccentricity. Its EccModeY is left at
  // the 3 set by the first commit.
  e.Text1 = "無効";
  e.Text2 = "0.2";
  ASSERT_TRUE(FszInputTreat(ed, e, last));
  EXPECT_FLOAT_EQ(ed.Floor.Column[1].EccX, 0.2f);
  EXPECT_EQ(ed.Floor.Column[1].EccModeY, 3);
}

TEST_F(FszInput, SlopedGirdersAndWallHeightsAlongARun) {
  struct Case {
    int32_t group;
    std::string h1, h2;
    float st0, ed0, st1, ed1;
  };
  // Step 3 takes a start and an end height for a whole run. With 0 at the start and 3 at the end
  // of the 12 m run, b at 6 m gets 1.5, and both members meet there. "*" sets every end to unset.
  // The wall case expects its own stored values at the start.
  const std::vector<Case> cases{
      {kGroupGirder, "初期化", "3", 0, 1.5f, 1.5f, 3},
      {kGroupGirder, "初期化", "*", kFszUnsetLevel, kFszUnsetLevel, kFszUnsetLevel, kFszUnsetLevel},
      {kGroupGirder, "1", "1", 1, 1, 1, 1},
      {kGroupWall, "初期化", "3", 9999, 5001, 5001, 3},
  };
  for (const Case& c : cases) {
    Make({6.0, 6.0}, {5.0});
    const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0), d = NodeNear(12, 0);
    // Both the girder and the wall passing columns are set, so the run a–b–d exists for either
    // kind.
    for (bool wall : {false, true}) {
      (wall ? Member(a, b).EdColumnW : Member(a, b).EdColumn) = b - kFszInnerShift;
      (wall ? Member(b, d).StColumnW : Member(b, d).StColumn) = b - kFszInnerShift;
    }
    ed.InpGroup = c.group;
    ed.InpMode = 3;
    (c.group == kGroupWall ? Member(b, d).SelW : Member(b, d).Sel) = kFszPicked;
    ASSERT_TRUE(Commit(c.h1, c.h2));
    const FszGbwRec& m0 = Member(a, b);
    const FszGbwRec& m1 = Member(b, d);
    const bool w = c.group == kGroupWall;
    EXPECT_FLOAT_EQ(w ? m0.HeightSt : m0.TopSt, c.st0) << c.h1 << "/" << c.h2;
    EXPECT_FLOAT_EQ(w ? m0.HeightEd : m0.TopEd, c.ed0) << c.h1 << "/" << c.h2;
    EXPECT_FLOAT_EQ(w ? m1.HeightSt : m1.TopSt, c.st1) << c.h1 << "/" << c.h2;
    EXPECT_FLOAT_EQ(w ? m1.HeightEd : m1.TopEd, c.ed1) << c.h1 << "/" << c.h2;
    EXPECT_FALSE(FszHasPicks(ed));
  }
}

TEST_F(FszInput, GirderEndsAndWallNames) {
  Make({6.0}, {5.0});
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0);
  ed.InpGroup = kGroupGirder;
  ed.InpMode = 4;
  Member(a, b).Sel = kFszPicked;
  FszEntry e;
  // No text is typed: the end codes come only from ExtStType, and the other type keeps the entry's
  // default. The start gets "C" and the end "A".
  e.ExtStType = 1;
  ASSERT_TRUE(FszInputTreat(ed, e, last));
  EXPECT_EQ(Member(a, b).EndSt, "C");
  EXPECT_EQ(Member(a, b).EndEd, "A");

  // Clearing a wall's name drops its openings; naming keeps them.
  const int32_t l = LineOf(a, b), s = SegOf(l, a, b);
  // An opening record tied to this member's line and segment. It must survive naming the wall and
  // vanish when the name is cleared.
  FixAllRec o;
  o.FixLine = l;
  o.FixSeg = s;
  ed.Floor.FixAllList = {o};
  ed.InpGroup = kGroupWall;
  ed.InpMode = 1;
  Member(a, b).SelW = kFszPicked;
  ASSERT_TRUE(Commit("W15"));
  EXPECT_EQ(Member(a, b).WallName, "W15");
  EXPECT_EQ(ed.Floor.FixAllList.size(), 1u);
  Member(a, b).SelW = kFszPicked;
  ASSERT_TRUE(Commit("初期化"));
  EXPECT_EQ(Member(a, b).WallName, "");
  EXPECT_TRUE(ed.Floor.FixAllList.empty());
}

TEST_F(FszInput, RegionNameLevelAndBelow) {
  Make({6.0}, {5.0});
  View();
  ed.InpGroup = kGroupSlab;
  RebuildRegions(ed, RegionKind::Slab);
  ASSERT_EQ(ed.Floor.Slab.size(), 1u);
  // The slab's label point is where regions are picked. A hit lies within 4 pixels of it, and 5
  // pixels misses.
  const DevPoint p = ToDevice(ed, ed.Floor.Slab[0].LabelX, ed.Floor.Slab[0].LabelY);
  EXPECT_EQ(FszRegionAt(ed, RegionKind::Slab, p.x + 4, p.y), 0);
  EXPECT_EQ(FszRegionAt(ed, RegionKind::Slab, p.x + 5, p.y), kFszNone);
  struct Case {
    int32_t mode;
    std::string text;
    int32_t below;
  };
  // The commits run in order on one slab: name, level, below mode 5 with BelowMode 3, then a reset
  // of the level. The final state shows the effect of each commit.
  const std::vector<Case> cases{{1, "S15", 0}, {2, "-0.05", 0}, {5, "", 3}, {2, "初期化", 0}};
  for (const Case& c : cases) {
    ed.InpMode = c.mode;
    // Every pass picks again, since a commit is not expected to leave the region picked for the
    // next step.
    ASSERT_TRUE(FszPickAt(ed, p.x, p.y));
    FszEntry e;
    e.Text1 = c.text;
    e.BelowMode = c.below;
    ASSERT_TRUE(FszInputTreat(ed, e, last));
  }
  EXPECT_EQ(ed.Floor.Slab[0].Name, "S15");
  // The reset of a region level stores kFszNoRegionLevel, not the node unset level.
  EXPECT_FLOAT_EQ(ed.Floor.Slab[0].Level, kFszNoRegionLevel);
  EXPECT_EQ(ed.Floor.Slab[0].Below, 3);
  // In this list index 2 holds the slab kind's last name.
  EXPECT_EQ(last[2], "S15");
}

TEST_F(FszInput, ThePanelShowsWhatTheFloorHoldsForTheItemAtThePoint) {
  Make({6.0, 6.0}, {5.0});
  View();
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0), c = NodeNear(12, 0), top = NodeNear(6, 5);
  FszMemberRec& n = ed.Floor.Column[static_cast<size_t>(b)];
  n.Name = "C3";
  n.EccY = 0.15f;
  n.EccX = -0.0625f;
  n.DX = 0.1f;
  n.Rise = -0.3f;
  n.Level = 2.0625f;
  n.GLLevel = -0.4f;
  // Top and c get levels that the panel shows as the base-only text and as "*". In the mode 4
  // cases below, c shows the same "*" as node a, whose level is unset.
  ed.Floor.Column[static_cast<size_t>(top)].Level = -5555.0f;
  ed.Floor.Column[static_cast<size_t>(c)].Level = -6000.0f;
  // One girder run over a–b–c: the start of its first member and the end
  // of its last are the run's ends.
  Member(a, b).EdColumn = b - kFszInnerShift;
  Member(b, c).StColumn = b - kFszInnerShift;
  Member(a, b).TopSt = 1.5f;
  Member(b, c).TopEd = 3;
  Member(b, c).TopSt = 7;
  Member(a, b).EndSt = "C";
  Member(b, c).EndEd = "A";
  Member(b, c).Name = "G2";
  Member(b, c).EccValue = 0.2f;
  Member(b, c).WallName = "";
  // The wall member is not joined into a run, so its own HeightSt and HeightEd fill the wall step.
  // The stored HeightSt shows as "*".
  Member(b, c).HeightSt = 9500;
  Member(b, c).HeightEd = 2.5f;
  RebuildRegions(ed, RegionKind::Slab);
  ASSERT_FALSE(ed.Floor.Slab.empty());
  ed.Floor.Slab[0].Name = "S4";
  ed.Floor.Slab[0].Level = -0.05f;
  ed.Floor.Slab[0].Below = 4;
  // Last names in kind order. Unnamed items show these: node "F9", girder "G9", wall "W9".
  last = {"F9", "G9", "S9", "FS9", "W9"};
  const DevPoint pb = At(b), pc = At(c), pt = At(top);
  const DevPoint mid{(pb.x + pc.x) / 2, pb.y};
  const DevPoint label = ToDevice(ed, ed.Floor.Slab[0].LabelX, ed.Floor.Slab[0].LabelY);
  struct Case {
    int32_t group, mode;
    DevPoint at;
    std::array<std::string, 3> texts;
    int32_t extSt = -1, extEd = -1, below = 0;
  };
  // Values show with three decimals, so −0.0625 shows as "-0.063" and 2.0625 as "2.063". Step 2
  // lists EccY before EccX. Step 5 lists DX, DY and rise.
  const std::vector<Case> cases{
      {kGroupNode, 1, pb, {"C3", "", ""}},
      {kGroupNode, 1, At(a), {"F9", "", ""}},  // no name: the kind's last name
      {kGroupNode, 2, pb, {"0.150", "-0.063", ""}},
      {kGroupNode, 4, pb, {"2.063", "", ""}},
      {kGroupNode, 4, pt, {"基礎柱のみ", "", ""}},
      {kGroupNode, 4, pc, {"*", "", ""}},
      {kGroupNode, 4, At(a), {"*", "", ""}},
      {kGroupNode, 5, pb, {"0.100", "0.000", "-0.300"}},
      {kGroupNode, 6, pb, {"-0.400", "", ""}},
      {kGroupNode, 6, pc, {"*", "", ""}},
      {kGroupGirder, 1, mid, {"G2", "", ""}},
      {kGroupGirder, 1, {(At(a).x + pb.x) / 2, pb.y}, {"G9", "", ""}},
      {kGroupGirder, 2, mid, {"0.200", "", ""}},
      {kGroupGirder, 3, mid, {"1.500", "3.000", ""}},
      {kGroupGirder, 4, mid, {"", "", ""}, 1, -1},
      {kGroupWall, 1, mid, {"W9", "", ""}},
      {kGroupWall, 3, mid, {"*", "2.500", ""}},
      {kGroupSlab, 1, label, {"S4", "", ""}},
      {kGroupSlab, 2, label, {"-0.050", "", ""}},
      {kGroupSlab, 5, label, {"", "", ""}, -1, -1, 4},
  };
  for (const Case& k : cases) {
    ed.InpGroup = k.group;
    ed.InpMode = k.mode;
    const FszInfoValues v = FszInfoAt(ed, last, k.at.x, k.at.y);
    ASSERT_TRUE(v.Found) << k.group << "/" << k.mode;
    EXPECT_EQ(v.Text, k.texts) << k.group << "/" << k.mode;
    EXPECT_EQ(v.ExtStType, k.extSt) << k.group << "/" << k.mode;
    EXPECT_EQ(v.ExtEdType, k.extEd) << k.group << "/" << k.mode;
    EXPECT_EQ(v.BelowMode, k.below) << k.group << "/" << k.mode;
  }
  // The height box names a column's height or a footing's bottom.
  ed.InpGroup = kGroupNode;
  ed.InpMode = 4;
  // The caption of the height box depends on the node's name. Changing "C3" to "f2" switches it.
  EXPECT_EQ(FszInfoAt(ed, last, pb.x, pb.y).HeightCaption, "SL+柱高");
  n.Name = "f2";
  EXPECT_EQ(FszInfoAt(ed, last, pb.x, pb.y).HeightCaption, "SL±F底");
  // Away from every item nothing is found.
  ed.InpGroup = kGroupNode;
  // A point 40 pixels off the girder line, or 20 pixels from the slab label, is beyond every pick
  // tolerance.
  EXPECT_FALSE(FszInfoAt(ed, last, mid.x, mid.y - 40).Found);
  ed.InpGroup = kGroupGirder;
  EXPECT_FALSE(FszInfoAt(ed, last, mid.x, mid.y - 40).Found);
  ed.InpGroup = kGroupSlab;
  EXPECT_FALSE(FszInfoAt(ed, last, label.x + 20, label.y).Found);
}

TEST_F(FszInput, ThePointerFindsWhatTheNextReleaseWouldPick) {
  // Two lines 2.5 pixels apart at x = 7.2 m; a run of three members
  // (7.2 m) along y = 5 m.
  Make({2.4, 2.4, 2.4, 0.05}, {5.0});
  View();
  const int32_t near1 = NodeNear(7.2f, 0), near2 = NodeNear(7.25f, 0);
  ed.InpGroup = kGroupNode;
  ed.InpMode = 4;
  const DevPoint p1 = At(near1), p2 = At(near2);
  // When two nodes are both in range, the pointer reports the lower index.
  EXPECT_EQ(FszHoverAt(ed, (p1.x + p2.x) / 2, p1.y).Node, std::min(near1, near2)) << "the lower index";
  EXPECT_TRUE(FszHoverAt(ed, p1.x, p1.y - 30).Empty());

  // At a node several members are crossed: the pointer keeps the last in
  // line and segment order, a click takes the first.
  ed.InpGroup = kGroupGirder;
  ed.InpMode = 1;
  const DevPoint pc = At(NodeNear(0, 0));
  const FszHoverItem hovered = FszHoverAt(ed, pc.x, pc.y), clicked = FszItemAt(ed, pc.x, pc.y);
  ASSERT_FALSE(hovered.Empty());
  ASSERT_FALSE(clicked.Empty());
  // Lines and segments are compared as line × 1000 + segment. Hover must come later in that order
  // than the click at the same node, where several members meet.
  EXPECT_GT(hovered.Line * 1000 + hovered.Seg, clicked.Line * 1000 + clicked.Seg);

  // The middle member of a run of three gives the whole run and its length.
  const int32_t a = NodeNear(0, 5), b = NodeNear(2.4f, 5), c = NodeNear(4.8f, 5), d = NodeNear(7.2f, 5);
  Member(a, b).EdColumn = b - kFszInnerShift;
  Member(b, c).StColumn = b - kFszInnerShift;
  Member(b, c).EdColumn = c - kFszInnerShift;
  Member(c, d).StColumn = c - kFszInnerShift;
  const int32_t line = LineOf(a, b);
  const DevPoint pb = At(b), pm = At(c);
  const DevPoint mid{(pb.x + pm.x) / 2, pb.y};
  const FszHoverItem span = FszHoverAt(ed, mid.x, mid.y);
  EXPECT_EQ(span.Line, line);
  EXPECT_EQ(span.Seg, SegOf(line, b, c));
  EXPECT_EQ(span.SpanFirst, SegOf(line, a, b));
  EXPECT_EQ(span.SpanLast, SegOf(line, c, d));
  const std::string label = FszHoverLabel(ed, span);
  // The span label ends with the run's length: three members of 2.4 m give ")*7.200m".
  EXPECT_EQ(label.substr(label.find(")*")), ")*7.200m");
  // A span already picked is not offered again; in the span step the
  // whole line is.
  for (int32_t k = SegOf(line, a, b); k <= SegOf(line, c, d); ++k) ed.Floor.Gbw(line, k).Sel = kFszPicked;
  EXPECT_TRUE(FszHoverAt(ed, mid.x, mid.y).Empty());
  EXPECT_FALSE(FszItemAt(ed, mid.x, mid.y).Empty()) << "a click still finds it";
  ed.InpMode = 6;
  EXPECT_EQ(FszHoverAt(ed, mid.x, mid.y).Line, line);

  // The wall kind walks its own ends: here every member is a wall of its own.
  ed.InpGroup = kGroupWall;
  ed.InpMode = 3;
  const FszHoverItem wall = FszHoverAt(ed, mid.x, mid.y);
  EXPECT_EQ(wall.SpanFirst, SegOf(line, b, c));
  EXPECT_EQ(wall.SpanLast, SegOf(line, b, c));
  Member(b, c).SelW = kFszPicked;
  EXPECT_TRUE(FszHoverAt(ed, mid.x, mid.y).Empty());
}

TEST_F(FszInput, TheToolStepsFindTheirOwnItemUnderThePointer) {
  // A run of two members along y = 0 passing through the middle node.
  Make({6.0, 6.0}, {5.0});
  View();
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0), c = NodeNear(12, 0), top = NodeNear(6, 5);
  Member(a, b).EdColumn = b - kFszInnerShift;
  Member(b, c).StColumn = b - kFszInnerShift;
  const int32_t line = LineOf(a, b), ab = SegOf(line, a, b), bc = SegOf(line, b, c);
  const DevPoint pa = At(a), pb = At(b), pt = At(top);
  const DevPoint mid{(pa.x + pb.x) / 2, pa.y};
  struct Case {
    int32_t group, mode;
    DevPoint at;
    FszHoverItem want;
  };
  // Helpers to build the expected items. A node hit carries only Node. A span carries the line,
  // the segment under the point, and the first and last segments of the run.
  auto node = [](int32_t n) {
    FszHoverItem it;
    it.Node = n;
    return it;
  };
  auto span = [&](int32_t first, int32_t last) {
    FszHoverItem it;
    it.Line = line;
    it.Seg = ab;
    it.SpanFirst = first;
    it.SpanLast = last;
    return it;
  };
  // Expected hover per kind and step at a node or at the midpoint of a–b. An empty item means the
  // step offers nothing there.
  const std::vector<Case> cases{
      // A point on a line takes the segment alone, a girder name the run.
      {kGroupGrid, 1, mid, span(ab, ab)},
      {kGroupGirder, 1, mid, span(ab, bc)},
      // The point tools take nodes.
      {kGroupGrid, 2, pb, node(b)},
      {kGroupGrid, 3, pb, node(b)},
      {kGroupGrid, 4, pb, node(b)},
      {kGroupGrid, 5, pb, node(b)},
      {kGroupGrid, 5, mid, {}},
      // The street, slope and section tools take the whole line.
      {kGroupGrid, 11, mid, span(ab, bc)},
      {kGroupGrid, 12, mid, span(ab, bc)},
      {kGroupGrid, 13, mid, span(ab, bc)},
      // The line deletion follows the pointer by itself; zoom and print
      // have no hover.
      {kGroupGrid, 7, mid, {}},
      {kGroupGrid, 9, pb, {}},
      {kGroupGrid, 14, mid, {}},
  };
  for (const Case& k : cases) {
    ed.InpGroup = k.group;
    ed.InpMode = k.mode;
    EXPECT_EQ(FszHoverAt(ed, k.at.x, k.at.y), k.want) << k.group << "/" << k.mode;
  }

  // The point on a line passes over a segment already picked, not over one
  // marked for deletion.
  ed.InpGroup = kGroupGrid;
  ed.InpMode = 1;
  // A member marked picked hides it from tool step 1. A Sel of −100 does not.
  Member(a, b).Sel = kFszPicked;
  EXPECT_TRUE(FszHoverAt(ed, mid.x, mid.y).Empty());
  Member(a, b).Sel = -100;
  EXPECT_EQ(FszHoverAt(ed, mid.x, mid.y).Seg, ab);
  Member(a, b).Sel = 0;

  // Once the span step has its line, only the nodes ending its members
  // count.
  for (int32_t group : {kGroupGirder, kGroupWall}) {
    ed.InpGroup = group;
    ed.InpMode = 26;
    // The extra argument is the line already chosen. In step 26 only nodes ending that line's
    // members are found, never members or nodes off the line.
    EXPECT_EQ(FszHoverAt(ed, pb.x, pb.y, line), node(b)) << group;
    EXPECT_TRUE(FszHoverAt(ed, pt.x, pt.y, line).Empty()) << group << " a node off the line";
    EXPECT_TRUE(FszHoverAt(ed, mid.x, mid.y, line).Empty()) << group << " a member";
    ed.InpMode = 6;
    EXPECT_EQ(FszHoverAt(ed, mid.x, mid.y).Line, line) << group << " before the line is chosen";
  }
}

TEST_F(FszInput, TheToolStepsLabelTheirItem) {
  Make({6.0, 6.0}, {5.0});
  View();
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0), c = NodeNear(12, 0);
  Member(a, b).EdColumn = b - kFszInnerShift;
  Member(b, c).StColumn = b - kFszInnerShift;
  const int32_t line = LineOf(a, b);  // Y1, crossed by X1, X2 and X3
  const DevPoint pa = At(a), pb = At(b);
  const DevPoint mid{(pa.x + pb.x) / 2, pa.y};
  // Line and segment numbers appear 1-based in labels, after the line's axis name.
  const std::string lineLabel = "(Y1)  [#" + std::to_string(line + 1) + "," + std::to_string(SegOf(line, a, b) + 1) + "]";
  // Tool step 1 labels the single 6 m segment, while the girder name step labels the 12 m run.
  // Tool step 5 adds the node index and its value, 3.500 at b. The wall step 26 node shows only
  // its axes.
  const std::vector<std::tuple<int32_t, int32_t, DevPoint, int32_t, std::string>> cases{
      {kGroupGrid, 5, pb, kFszNone, "[X2:Y1]#" + std::to_string(b) + " *=3.500"},
      {kGroupGrid, 1, mid, kFszNone, "(Y1:X1-X2)*6.000m"},  // the segment, not the run of 12 m
      {kGroupGirder, 1, mid, kFszNone, "(Y1:X1-X3)*12.000m"},
      {kGroupGrid, 11, mid, kFszNone, lineLabel},
      {kGroupGirder, 6, mid, kFszNone, lineLabel},
      {kGroupWall, 26, pb, line, "[X2:Y1]"},
  };
  for (const auto& [group, mode, at, spanLine, label] : cases) {
    ed.InpGroup = group;
    ed.InpMode = mode;
    EXPECT_EQ(FszHoverLabel(ed, FszHoverAt(ed, at.x, at.y, spanLine)), label) << group << "/" << mode;
  }
}

TEST_F(FszInput, AHoveredRegionMarksTheMembersBoundingIt) {
  Make({6.0, 6.0}, {5.0});
  RebuildRegions(ed, RegionKind::Slab);
  // Two 6 × 5 bays give two slab regions that share the member b–bt.
  ASSERT_EQ(ed.Floor.Slab.size(), 2u);
  ed.InpGroup = kGroupSlab;
  ed.InpMode = 1;
  const int32_t b = NodeNear(6, 0), bt = NodeNear(6, 5), c = NodeNear(12, 0);
  // Collects the members whose Sel holds the outline hover mark, in group and member order, to
  // compare with a sorted outline.
  auto marked = [&] {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t g = 0; g < ed.Floor.GroupCount(); ++g)
      for (int32_t m = 0; m < ed.Floor.MemberNum(g); ++m)
        if (ed.Floor.Gbw(g, m).Sel == kFszOutlineHover) out.emplace_back(g, m);
    return out;
  };
  auto outline = [&](int32_t r) {
    auto o = FszRegionOutline(ed.Floor.Slab[static_cast<size_t>(r)]);
    std::sort(o.begin(), o.end());
    return o;
  };
  ASSERT_EQ(outline(0).size(), 4u);
  // Moving from no region to region 0 marks exactly the four members of its outline.
  FszMoveRegionHover(ed, kFszNone, 0);
  EXPECT_EQ(marked(), outline(0));
  // To the neighbour: the shared member stays marked, the others follow.
  FszMoveRegionHover(ed, 0, 1);
  EXPECT_EQ(marked(), outline(1));
  EXPECT_EQ(Member(b, bt).Sel, kFszOutlineHover);
  // A member picked keeps its pick.
  Member(b, c).Sel = kFszPicked;
  // The moves go back and forth over the picked member b–c. Its pick must never be overwritten by
  // the hover mark or cleared.
  FszMoveRegionHover(ed, 1, 0);
  FszMoveRegionHover(ed, 0, 1);
  EXPECT_EQ(Member(b, c).Sel, kFszPicked);
  // Other kinds of step leave the members alone.
  ed.InpGroup = kGroupGirder;
  // With the girder kind active, the move leaves the marks set while in the slab step in place.
  FszMoveRegionHover(ed, 1, kFszNone);
  EXPECT_EQ(Member(b, bt).Sel, kFszOutlineHover);
}

TEST_F(FszInput, ARegionLabelIsFoundWithinFourPixels) {
  Make({6.0}, {5.0});
  View();
  RebuildRegions(ed, RegionKind::Slab);
  ASSERT_FALSE(ed.Floor.Slab.empty());
  ed.InpGroup = kGroupSlab;
  ed.InpMode = 2;
  const DevPoint l = ToDevice(ed, ed.Floor.Slab[0].LabelX, ed.Floor.Slab[0].LabelY);
  // The label hit is a square less than 5 pixels on each axis, so 4 pixels hits and 5 misses in
  // any direction.
  const std::vector<std::tuple<int32_t, int32_t, bool>> cases{
      {0, 0, true}, {4, 0, true}, {0, -4, true}, {5, 0, false}, {0, 5, false}, {-5, -5, false}};
  for (const auto& [dx, dy, hit] : cases)
    EXPECT_EQ(FszHoverAt(ed, l.x + dx, l.y + dy).Region == 0, hit) << dx << "," << dy;
  // Mode 6 re-forms the regions: the pointer finds members there.
  ed.InpMode = 6;
  EXPECT_TRUE(FszHoverAt(ed, l.x, l.y).Empty());
}

TEST_F(FszInput, OnlyAnotherItemUnderThePointerChangesThePanel) {
  Make({6.0}, {5.0});
  ed.InpGroup = kGroupGirder;
  ed.InpMode = 1;
  FszHoverItem one, other, none;
  one.Line = other.Line = 0;
  one.Seg = 0;
  other.Seg = 1;
  FszHoverItem node, otherNode;
  node.Node = 3;
  otherNode.Node = 4;
  // In the span step a line counts as a whole, and once the line is chosen
  // each node of it on its own.
  const std::vector<std::tuple<int32_t, FszHoverItem, FszHoverItem, bool>> cases{
      {1, none, one, true},       {1, one, one, false},  {1, one, other, true},      {1, one, none, false},
      {6, one, other, false},      {6, one, none, false},   {26, node, otherNode, true},
      {26, node, node, false},     {26, node, none, false}};
  for (const auto& [mode, before, now, moved] : cases) {
    ed.InpMode = mode;
    EXPECT_EQ(FszHoverMoved(ed, before, now), moved) << mode << " " << before.Seg << "→" << now.Seg;
  }
}

TEST_F(FszInput, AKeyNodeOfTheSlopeShowsItsHeight) {
  Make({6.0}, {5.0});
  View();
  ed.InpGroup = kGroupGrid;
  ed.InpMode = 22;
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0);
  // Nodes whose mark is above 10002 are key nodes for this step and are found, and the shown text
  // is their level. Mark 10002 is not found.
  ed.Floor.Column[static_cast<size_t>(a)].Mark = 10003;
  ed.Floor.Column[static_cast<size_t>(b)].Mark = 10003;
  ed.Floor.Column[static_cast<size_t>(b)].Level = 1.25f;
  // Node a has no level and shows "*". Node b's 1.25 shows with three decimals.
  for (const auto& [node, text] : {std::pair{a, "*"}, {b, "1.250"}}) {
    const DevPoint p = At(node);
    const FszHoverItem h = FszHoverAt(ed, p.x, p.y);
    EXPECT_EQ(h.Node, node);
    const FszInfoValues v = FszInfoOf(ed, last, h);
    ASSERT_TRUE(v.Found);
    EXPECT_EQ(v.Text[0], text);
  }
  // A node that is no key node is not found.
  ed.Floor.Column[static_cast<size_t>(a)].Mark = 10002;
  EXPECT_TRUE(FszHoverAt(ed, At(a).x, At(a).y).Empty());
}

TEST_F(FszInput, RegionOpeningsAndStepsKeepFiveAndTheirPick) {
  Make({6.0}, {5.0});
  ed.InpGroup = kGroupSlab;
  RebuildRegions(ed, RegionKind::Slab);
  ASSERT_EQ(ed.Floor.Slab.size(), 1u);
  FszSlabRec& r = ed.Floor.Slab[0];
  for (int32_t mode : {3, 4}) {
    ed.InpMode = mode;
    r.Mark = kFszPicked;
    // Six entries per step alternate panel numbers 10, 11 and 12. The sixth is refused without a
    // notice, since each list keeps at most five. The fifth entry (k = 4) has panel 11.
    for (int k = 0; k < 6; ++k) {
      FszEntry e;
      e.Text1 = "L*0.5 長い名前の開口";
      e.FixPanelNo = 10 + k % 3;
      e.OpenMultiplier = 2;
      ASSERT_TRUE(FszInputTreat(ed, e, last));
    }
    EXPECT_EQ(r.Mark, kFszPicked) << "the region stays picked for further entries";
  }
  EXPECT_EQ(r.OpenCount, 5);
  EXPECT_EQ(r.StepCount, 5);
  EXPECT_EQ(r.OpenName[4], "L*0.5 長い名");  // cut to 12 bytes
  // OpenPos and StepPos store the panel number of the entry, 11 for the fifth opening and 10 for
  // the first step. OpenNum stores the multiplier.
  EXPECT_EQ(r.OpenPos[4], 11);
  EXPECT_EQ(r.OpenNum[4], 2);
  EXPECT_EQ(r.StepPos[0], 10);
  EXPECT_TRUE(io.Texts().empty());
}

TEST_F(FszInput, WallOpeningsArePlacedOnTheRunsFirstMemberFromDefinedRecords) {
  Make({6.0, 6.0}, {5.0});
  View();
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0), c = NodeNear(12, 0);
  Member(a, b).EdColumnW = b - kFszInnerShift;
  Member(b, c).StColumnW = b - kFszInnerShift;
  const int32_t l = LineOf(a, b), first = SegOf(l, a, b), second = SegOf(l, b, c);
  // A click 1 m below the third quarter of the run, on its second member.
  const DevPoint click = ToDevice(ed, 9.0f, -1.0f);
  // The last two arguments are used as the panel and the number of records. Three records are
  // placed, each at the projected point of the click.
  ASSERT_TRUE(FszPlaceWallOpening(ed, l, second, click.x, click.y, "SD1...12", 5, 3));
  ASSERT_EQ(ed.Floor.FixAllList.size(), 3u);
  for (const FixAllRec& o : ed.Floor.FixAllList) {
    // Dots are dropped from the name, so "SD1...12" is stored as "SD112". Each record is attached
    // to the run's first member.
    EXPECT_EQ(o.FixName, "SD112");
    EXPECT_EQ(o.FixPos, 205);
    EXPECT_EQ(o.FixLine, l);
    EXPECT_EQ(o.FixSeg, first);
    // FixA is the distance along the run from its start, 9 m. FixB is the point on the wall line,
    // 0 across it, and FixA2 repeats FixA.
    EXPECT_NEAR(o.FixA, 9.0f, 0.05f);
    EXPECT_NEAR(o.FixB, 0.0f, 1e-4f);
    EXPECT_EQ(o.FixA2, o.FixA);
    EXPECT_FLOAT_EQ(o.FixX, kFszUnsetLevel);
    // The fields no step places start defined.
    EXPECT_EQ(o.FixMark, 0);
    EXPECT_EQ(o.Head4, 0);
    EXPECT_EQ(o.FixLink, kFszNone);
    EXPECT_EQ(o.FixC, 0);
    EXPECT_EQ(o.FixNum, 1);
  }
  EXPECT_EQ(FszWallOpeningCount(ed, l, first), 3);
  // A click more than 10 m beside the wall meets nothing.
  const DevPoint far = ToDevice(ed, 3.0f, -10.5f);
  EXPECT_FALSE(FszPlaceWallOpening(ed, l, first, far.x, far.y, "SD2", 5, 1));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"開口部取り付け近くでマウスをクリックしてください"});
  EXPECT_EQ(ed.Floor.FixAllList.size(), 3u);
}

TEST_F(FszInput, TheOpeningLimitCountsTheWallNotTheFloor) {
  Make({6.0, 6.0}, {5.0});
  View();
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0), c = NodeNear(12, 0);
  const int32_t l = LineOf(a, b), ab = SegOf(l, a, b), bc = SegOf(l, b, c);
  const DevPoint click = ToDevice(ed, 3.0f, 0.5f);
  // Five openings are placed on segment ab. The count is per wall, and the wall bc of the same
  // line is not joined to ab, since no wall passing columns are set.
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(FszPlaceWallOpening(ed, l, ab, click.x, click.y, "SD1", 5, 1));
  EXPECT_TRUE(FszWallOpeningOffered(ed, l, ab)) << "a fifth opening is still offered";
  ASSERT_TRUE(FszPlaceWallOpening(ed, l, ab, click.x, click.y, "SD1", 5, 1));
  EXPECT_FALSE(FszWallOpeningOffered(ed, l, ab));
  // The next wall of the same floor still takes openings.
  EXPECT_TRUE(FszWallOpeningOffered(ed, l, bc));
}

TEST_F(FszInput, AnArcWallMetTwiceTakesTheMeetingNearerTheClick) {
  Make({6.0}, {5.0});
  View();
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0);
  // The long arc about (3, −4) of radius 5, counter-clockwise from a to b.
  FszGbwRec& r = Member(a, b);
  // Kind 2 makes the member an arc, with its centre, radius and end nodes given for both the
  // girder and the wall.
  r.Kind = 2;
  r.CentreX = 3;
  r.CentreY = -4;
  r.Radius = 5;
  r.ArcStColumn = r.ArcStColumnW = a;
  r.ArcEdColumn = r.ArcEdColumnW = b;
  const int32_t l = LineOf(a, b), s = SegOf(l, a, b);
  // The vertical through x = −1 meets it at (−1, −1) and (−1, −7).
  const std::vector<std::pair<float, float>> cases{{-1.2f, -1.0f}, {-6.8f, -7.0f}};
  for (auto [clickY, y] : cases) {
    const DevPoint click = ToDevice(ed, -1.0f, clickY);
    ASSERT_TRUE(FszPlaceWallOpening(ed, l, s, click.x, click.y, "AW1", 5, 1)) << clickY;
    EXPECT_NEAR(ed.Floor.FixAllList.back().FixB, y, 0.05f) << clickY;
  }
}

TEST(FszRotation, Directions) {
  // Angles are in turns. Up is 0.25 and right is 0. The diagonal (1, 1) gives 0.125 in either
  // direction, and (1, −1) gives −0.125.
  const std::vector<std::tuple<float, float, float, float, float>> lines{
      {0, 0, 0, 5, 0.25f}, {0, 0, 6, 0, 0}, {0, 0, 1, 1, 0.125f}, {1, 1, 0, 0, 0.125f}, {0, 0, 1, -1, -0.125f}};
  for (auto [x1, y1, x2, y2, turns] : lines) EXPECT_FLOAT_EQ(FszLineAngleTurns(x1, y1, x2, y2), turns);
  // The tangent at a point on a circle: directly above the centre the tangent is horizontal (0),
  // and to the right it is vertical (0.25).
  EXPECT_FLOAT_EQ(FszTangentTurns(0, 0, 0, 2), 0);     // above the centre
  EXPECT_FLOAT_EQ(FszTangentTurns(0, 0, 2, 0), 0.25f);  // to its right
  FszMemberRec n;
  // Each call adds a quarter turn, and after 0.75 it wraps to 0 instead of reaching 1.
  for (float r : {0.25f, 0.5f, 0.75f, 0.0f}) {
    FszRotateQuarter(n);
    EXPECT_FLOAT_EQ(n.Rotation, r);
  }
}

TEST_F(FszInput, RotationReferencesOfANode) {
  Make({6.0, 6.0}, {5.0, 5.0});
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0), c = NodeNear(12, 0), up = NodeNear(6, 5);
  // The horizontal line runs through b; the vertical one starts there.
  Member(a, b).EdColumn = b - kFszInnerShift;
  Member(b, c).StColumn = b - kFszInnerShift;
  // b has a horizontal run through it and a vertical member starting at it, so it has two
  // candidates.
  const std::vector<int32_t> cands = FszRotationCandidates(ed, b);
  ASSERT_EQ(cands.size(), 2u);
  const int32_t l = LineOf(a, b);
  // Candidates are coded as 2000000 + line × 1000 + segment for horizontal and 1000000 + … for
  // vertical. The horizontal one is listed first, with 0 turns, and the vertical one has 0.25.
  EXPECT_EQ(cands[0], 2000000 + l * 1000 + SegOf(l, a, b)) << "the horizontal run comes first";
  const int32_t v = LineOf(b, up);
  EXPECT_EQ(cands[1], 1000000 + v * 1000 + SegOf(v, b, up));
  EXPECT_FLOAT_EQ(FszCandidateTurns(ed, b, cands[0]), 0);
  EXPECT_FLOAT_EQ(FszCandidateTurns(ed, b, cands[1]), 0.25f);
  // A corner node without a horizontal member offers the horizontal first.
  Member(NodeNear(6, 10), NodeNear(12, 10)).Kind = -1;
  const std::vector<int32_t> corner = FszRotationCandidates(ed, NodeNear(12, 10));
  ASSERT_EQ(corner.size(), 2u);
  EXPECT_EQ(corner[0], kFszNone);
  EXPECT_FLOAT_EQ(FszCandidateTurns(ed, NodeNear(12, 10), kFszNone), 0);
}

TEST_F(FszInput, FaceMarkersOfNodesAndMembers) {
  Make({6.0}, {5.0});
  // Face modes cycle 1 → 2 → 3 → 1.
  EXPECT_EQ(FszNextFaceMode(1), 2);
  EXPECT_EQ(FszNextFaceMode(3), 1);
  const int32_t a = NodeNear(0, 0), b = NodeNear(6, 0);
  FszMemberRec& n = ed.Floor.Column[static_cast<size_t>(a)];
  n.Name = "C9";  // not in the lists: 0.5 × 0.5
  struct Case {
    float turns;
    int32_t direction;
    int face;
    float x, y;
  };
  // Each case gives the axis angle, the direction, the face, and the expected dot relative to the
  // node. A quarter turn moves the dot of direction 3, face 1 from y −0.45 to y +0.45.
  const std::vector<Case> cases{{0, 1, 1, 0.45f, 0.25f},  {0, 2, 1, 0.45f, -0.25f}, {0, 3, 2, 0, -0.45f},
                                {0, 1, 2, -0.25f, -0.45f}, {0.25f, 3, 1, 0, 0.45f}};
  for (const Case& c : cases) {
    n.AxisAngle = c.turns;
    const GeoPoint p = FszNodeFaceDot(ed, a, c.direction, c.face);
    EXPECT_NEAR(p.x, c.x, 1e-5f) << c.turns << " " << c.direction << " " << c.face;
    EXPECT_NEAR(p.y, c.y, 1e-5f) << c.turns << " " << c.direction << " " << c.face;
  }
  // A footing missing from the lists is 1 m square; its top face set 0.1 m
  // above the node moves the centre down by 0.4 m.
  n.Name = "F9";
  n.AxisAngle = 0;
  n.EccModeY = 1;
  n.EccY = 0.1f;
  EXPECT_NEAR(FszNodeFaceDot(ed, a, 1, 1).y, 0.1f, 1e-5f);
  // A girder missing from the lists is 0.3 m wide; its upper face set on
  // the axis moves its centre line 0.15 m down.
  ed.InpGroup = kGroupGirder;
  FszGbwRec& g = Member(a, b);
  g.EccMode = 1;
  g.EccValue = 0;
  // The face dot of a member lies at its midpoint, x = 3 on the 6 m member. Face 1 is on the axis
  // and face 2 is 0.3 m away across it.
  const GeoPoint top = FszMemberFaceDot(ed, LineOf(a, b), SegOf(LineOf(a, b), a, b), 1);
  EXPECT_NEAR(top.x, 3.0f, 1e-4f);
  EXPECT_NEAR(std::fabs(top.y), 0.0f, 1e-4f);
  EXPECT_NEAR(std::fabs(FszMemberFaceDot(ed, LineOf(a, b), SegOf(LineOf(a, b), a, b), 2).y), 0.3f, 1e-4f);
}

class FszSlope : public FszInput {
 protected:
  // Picks the lines holding the segments between the node pairs.
  void PickLines(const std::vector<std::pair<int32_t, int32_t>>& segments) {
    // A line is picked by marking its segment 0 with the slope mark. The slope input works on
    // whole lines from that mark.
    for (auto [a, b] : segments) ed.Floor.Gbw(LineOf(a, b), 0).Sel = kFszSlopePicked;
  }
};

TEST_F(FszSlope, InnerNodesRiseFromTheEavesToTheRidge) {
  Make({3.0, 3.0}, {5.0});  // storey height 3.5
  const int32_t a = NodeNear(0, 0), m = NodeNear(3, 0), b = NodeNear(6, 0);
  // The picked line through a–m–b is crossed by picked verticals at a and b. Those crossings are
  // the key nodes, while m lies on one picked line only.
  PickLines({{a, m}, {a, NodeNear(0, 5)}, {b, NodeNear(6, 5)}});
  FszMarkSlopeKeyNodes(ed);
  EXPECT_GT(ed.Floor.Column[static_cast<size_t>(a)].Mark, 10002);
  EXPECT_GT(ed.Floor.Column[static_cast<size_t>(b)].Mark, 10002);
  EXPECT_EQ(ed.Floor.Column[static_cast<size_t>(m)].Mark, 10002) << "an inner node of one line is no key";
  ed.Floor.Column[static_cast<size_t>(b)].Level = 5.0f;  // the ridge; the eaves keep the storey height
  ASSERT_TRUE(FszFinishSlopeInput(ed));
  // The eaves at a stay at the storey height 3.5 and the ridge at b is 5.0. So m, halfway, gets
  // (3.5 + 5.0)/2 = 4.25.
  EXPECT_FLOAT_EQ(ed.Floor.Column[static_cast<size_t>(m)].Level, 4.25f);
  EXPECT_FLOAT_EQ(Member(a, m).TopSt, kFszUnsetLevel - 3.5f);
  // Member tops are relative to the storey: 4.25 − 3.5 = 0.75 at m and 5.0 − 3.5 = 1.5 at b. The
  // sloped member is marked as set, and m loses its mark.
  EXPECT_FLOAT_EQ(Member(a, m).TopEd, 0.75f);
  EXPECT_FLOAT_EQ(Member(m, b).TopSt, 0.75f);
  EXPECT_FLOAT_EQ(Member(m, b).TopEd, 1.5f);
  EXPECT_EQ(Member(m, b).Sel, kFszSlopeSet);
  EXPECT_EQ(ed.Floor.Column[static_cast<size_t>(m)].Mark, 0);
}

TEST_F(FszSlope, RunsThatCannotSlopeAreRefusedAndChangeNothing) {
  // Two key nodes at one position.
  Make({3.0, 3.0}, {5.0});
  const int32_t a = NodeNear(0, 0), m = NodeNear(3, 0), b = NodeNear(6, 0);
  PickLines({{a, m}, {a, NodeNear(0, 5)}, {b, NodeNear(6, 5)}});
  // A DX of −6 moves b onto a's position, so two key nodes share one place and the slope is
  // refused.
  ed.Floor.Column[static_cast<size_t>(b)].DX = -6.0f;
  FszMarkSlopeKeyNodes(ed);
  ed.Floor.Column[static_cast<size_t>(b)].Level = 5.0f;
  EXPECT_FALSE(FszFinishSlopeInput(ed));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"同じ位置にある二つの基準点の間には傾斜を設定できません。"});
  // The refusal leaves the inner node's level and the member tops unset.
  EXPECT_FLOAT_EQ(ed.Floor.Column[static_cast<size_t>(m)].Level, kFszUnsetLevel);
  EXPECT_FLOAT_EQ(Member(a, m).TopEd, kFszUnsetLevel);

  // A line of forty runs between key nodes.
  io.Clear();
  // Forty 1 m bays with all 41 verticals picked give 41 key nodes on one line, so 40 runs. That
  // exceeds the limit of 19 named in the notice.
  Make(std::vector<double>(40, 1.0), {5.0});
  const int32_t first = NodeNear(0, 0);
  PickLines({{first, NodeNear(1, 0)}});
  for (int x = 0; x <= 40; ++x) PickLines({{NodeNear(static_cast<float>(x), 0), NodeNear(static_cast<float>(x), 5)}});
  FszMarkSlopeKeyNodes(ed);
  EXPECT_FALSE(FszFinishSlopeInput(ed));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"一本の通りの傾斜区間は19までです。"});
  // The refused line keeps its first member's top unset.
  EXPECT_FLOAT_EQ(Member(first, NodeNear(1, 0)).TopSt, kFszUnsetLevel);
}

}  // namespace
}  // namespace vorb
