// Like members under the pointer, the group built from them, ungrouping and
// the cut of openings and slits from the plan's popup.
#include <gtest/gtest.h>

#include "plan/model/PlanFiles.h"
#include "plan/model/PlanGroups.h"

namespace vorb {
namespace {

// Source is the line key; the mid height is the mean of the two levels, so object 2 gives 0.5 and
// object 5 gives 1.
CpxPlanObject Member(int32_t kind, const std::string& name, int32_t key, float l1, float l2) {
  CpxPlanObject o;
  o.Kind = kind;
  o.Name = name;
  o.Source = key;
  o.Level1 = l1;
  o.Level2 = l2;
  return o;
}

// 0 W1 and 1 W2 walls on line 1; 2 G1 on line 2, 3 G1 on line 3, 4 G2 on
// line 2 (mid-height 0.5), 5 G1 on line 2 at another height.
PlanModel Floor(int32_t mode) {
  PlanModel m;
  // The folder does not exist, so floor 1 starts empty.
  ResetPlanModel(m, "/nonexistent", 1);
  m.PlanWorkMode = mode;
  m.Cur().PlanObjects = {Member(5, "W1", 1, 0, 3),   Member(5, "W2", 1, 0, 3),   Member(2, "G1", 2, 0.4f, 0.6f),
                         Member(2, "G1", 3, 0.5f, 0.5f), Member(2, "G2", 2, 0.5f, 0.5f), Member(2, "G1", 2, 1, 1)};
  return m;
}

PlanPopupChecks Checks(bool name, bool height, bool line) { return {name, height, line}; }

TEST(PlanGroups, MatchCodesByCondition) {
  struct Case {
    PlanPopupChecks checks;
    int32_t mode, kind, key;
    const char* name;
    int32_t index, code;
  } cases[] = {
      {Checks(true, false, false), 0, 5, 1, "W1", 1, 0},       // same kind, another name
      {Checks(true, false, false), 0, 5, 1, "W1", 0, 1},
      {Checks(true, false, false), 0, 5, 1, "W1", 2, 9999},    // another kind
      {Checks(true, false, true), 1, 2, 2, "G1", 3, 1},        // same name, another line
      {Checks(true, true, true), 1, 2, 2, "G1", 2, 321},
      {Checks(false, false, true), 1, 2, 2, "G1", 4, 300},     // same line only
      {Checks(false, true, false), 1, 2, 2, "G1", 5, 9999},    // another height
      {Checks(false, true, true), 1, 2, 2, "G1", 4, 320},
      {Checks(false, false, true), 2, 2, 2, "G1", 4, 9999},    // lines count for walls in mode 2
      {Checks(false, false, true), 2, 5, 1, "W1", 1, 300},
      {Checks(false, false, false), 1, 2, 2, "G1", 2, 9999},
  };
  // The code adds 3 in the hundreds for the same line, 2 in the tens for the same height and 1 in
  // the ones for the same name, each only when its check is on. In these cases 9999 comes from
  // another kind, another height under the height check, no checks at all, or the line check on a
  // non-wall in mode 2.
  for (const Case& c : cases) {
    PlanModel m = Floor(c.mode);
    EXPECT_EQ(MatchSameObject(m, c.checks, c.index, c.kind, c.key, 0.5f, c.name), c.code)
        << c.index << " mode " << c.mode;
  }
}

TEST(PlanGroups, GroupTestReadsTheDigitsOfTheCode) {
  struct Case {
    int32_t code;
    PlanPopupChecks checks;
    bool passes;
  } cases[] = {
      {0, Checks(true, false, false), false},   {1, Checks(true, false, true), false},
      {321, Checks(true, false, false), true},  {321, Checks(false, true, false), true},
      {321, Checks(false, false, true), true},  {321, Checks(true, true, true), true},
      {20, Checks(false, true, false), true},   {300, Checks(true, false, false), false},
      {320, Checks(false, true, true), true},   {0, Checks(false, false, false), true},
  };
  // A code passes when it holds the digit of every check that is on, so 0 passes with no checks
  // and 300 fails the name check.
  for (const Case& c : cases) EXPECT_EQ(GroupCodePasses(c.code, c.checks), c.passes) << c.code;
}

TEST(PlanGroups, CollectionVisitsWallsForwardAndOtherKindsBackward) {
  PlanModel m = Floor(1);
  // Walls are visited forward from index 0 and listed even with code 0; for other kinds every
  // object of the kind is listed from the last index down.
  CollectSameObjects(m, Checks(true, false, false), 5, 1, "W1", 1.5f);
  ASSERT_EQ(m.PickListB.size(), 2u);
  EXPECT_EQ(m.PickListB[0].Index, 0);
  EXPECT_EQ(m.PickListB[0].Code, 1);
  EXPECT_EQ(m.PickListB[1].Index, 1);
  EXPECT_EQ(m.PickListB[1].Code, 0);

  CollectSameObjects(m, Checks(true, false, true), 2, 2, "G1", 0.5f);
  std::vector<int32_t> order;
  for (const CpxListRow& r : m.PickListB) order.push_back(r.Index);
  EXPECT_EQ(order, (std::vector<int32_t>{5, 4, 3, 2}));
}

TEST(PlanGroups, GroupTakesPassingRowsUngroupKeepsTheLastPick) {
  PlanModel m = Floor(1);
  const PlanPopupChecks nameAndLine = Checks(true, false, true);
  CollectSameObjects(m, nameAndLine, 2, 2, "G1", 0.5f);
  m.PlanFiniSubMode = 1;
  // Group marks each row whose code passes as kPlanGrouped with Spare72 9999, then resets the sub
  // mode to 0.
  EXPECT_TRUE(RunPopupAction(m, nameAndLine, kPopupGroup));
  EXPECT_EQ(m.PlanFiniSubMode, 0);
  auto& objs = m.Cur().PlanObjects;
  // G1 on line 2 (both heights) pass; G1 on line 3 (code 1) and G2 (300) fail.
  EXPECT_EQ(objs[2].Spare48, kPlanGrouped);
  EXPECT_EQ(objs[5].Spare48, kPlanGrouped);
  EXPECT_EQ(objs[2].Spare72, 9999.0f);
  EXPECT_EQ(objs[3].Spare48, 0);
  EXPECT_EQ(objs[4].Spare48, 0);

  objs[5].Spare48 = kPlanPicked;
  // Ungroup clears grouped objects and their Spare72, while the picked object stays as it is.
  RunPopupAction(m, nameAndLine, kPopupUngroup);
  EXPECT_EQ(objs[2].Spare48, 0);
  EXPECT_EQ(objs[2].Spare72, 0.0f);
  EXPECT_EQ(objs[5].Spare48, kPlanPicked);
}

TEST(PlanGroups, PromotionTurnsPicksIntoGroupMembersOrClearsThem) {
  PlanModel m = Floor(1);
  auto& objs = m.Cur().PlanObjects;
  objs[0].Spare48 = kPlanPicked;
  objs[0].Spare72 = 9999.0f;
  objs[1].Spare48 = kPlanPicked;
  objs[1].Spare72 = 0;
  objs[2].Spare48 = kPlanGrouped;
  // A pick whose Spare72 is 9999 becomes grouped, a pick with any other value is cleared, and
  // grouped objects stay grouped.
  PromotePickedToGroup(m);
  EXPECT_EQ(objs[0].Spare48, kPlanGrouped);
  EXPECT_EQ(objs[1].Spare48, 0);
  EXPECT_EQ(objs[2].Spare48, kPlanGrouped);
}

// FixMark is the area-selection flag and FixLink is the index of the wall the opening sits in.
FixAllRec Opening(const std::string& name, int32_t flag, int32_t wall) {
  FixAllRec r;
  r.FixName = name;
  r.FixMark = flag;
  r.FixLink = wall;
  return r;
}

std::vector<std::string> Names(const std::vector<FixAllRec>& l) {
  std::vector<std::string> out;
  for (const FixAllRec& r : l) out.push_back(r.FixName);
  return out;
}

TEST(PlanGroups, CutRemovesTheAreaSelectionOrTheGroupsOpeningsOnly) {
  struct Case {
    int32_t mode, sub;
    std::vector<std::string> left;
  } cases[] = {
      {2, 1, {"A", "C", "E"}},            // flagged ones go, order kept
      {2, 0, {"A", "B", "C"}},            // those of the grouped wall 1 go
      {2, 2, {"A", "B", "C", "D", "E"}},  // no selection state: nothing goes
      {1, 1, {"A", "B", "C", "D", "E"}},
      {0, 1, {"A", "B", "C", "D", "E"}},
  };
  // In mode 2 with sub mode 1, the flagged openings B and D go; with sub mode 0, D and E, linked
  // to grouped wall 1, go; every other case removes nothing and still resets the sub mode to 0.
  for (const Case& c : cases) {
    PlanModel m = Floor(c.mode);
    m.Cur().PlanObjects[1].Spare48 = kPlanGrouped;
    m.Cur().FixAll = {Opening("A", 0, 0), Opening("B", 1, 0), Opening("C", 0, 9999), Opening("D", 1, 1),
                      Opening("E", 0, 1)};
    m.PlanFiniSubMode = c.sub;
    RunPopupAction(m, {}, kPopupCut);
    EXPECT_EQ(Names(m.Cur().FixAll), c.left) << c.mode << "/" << c.sub;
    EXPECT_EQ(m.PlanFiniSubMode, 0);
  }
}

TEST(PlanGroups, CutOfSlitsAndUngroupOfTheAreaSelection) {
  PlanModel m = Floor(3);
  std::vector<CpxSlit> slits(3);
  for (size_t i = 0; i < slits.size(); ++i) {
    slits[i].Object = static_cast<int32_t>(i);
    slits[i].State = i == 1 ? 1 : 0;
  }
  m.Cur().Slits = slits;
  m.PlanFiniSubMode = 1;
  // In mode 3, the slit with State 1 is cut; the other two stay in order, and SlitsKept ends with
  // two entries.
  RunPopupAction(m, {}, kPopupCut);
  ASSERT_EQ(m.Cur().Slits.size(), 2u);
  EXPECT_EQ(m.Cur().Slits[0].Object, 0);
  EXPECT_EQ(m.Cur().Slits[1].Object, 2);
  EXPECT_EQ(m.Cur().SlitsKept.size(), 2u);

  m.PlanWorkMode = 2;
  m.Cur().FixAll = {Opening("A", 1, 0), Opening("B", 1, 0)};
  m.PlanFiniSubMode = 1;
  // In mode 2, Ungroup with sub mode 1 clears the flag of every opening.
  RunPopupAction(m, {}, kPopupUngroup);
  EXPECT_EQ(m.Cur().FixAll[0].FixMark, 0);
  EXPECT_EQ(m.Cur().FixAll[1].FixMark, 0);
}

}  // namespace
}  // namespace vorb
