// The cells the tool buttons of 意匠部材 prepare: the finishing copy of the
// members, the slit wall's bar arrangement, the section step.
#include <gtest/gtest.h>

#include "plan/PlanFixture.h"
#include "plan/view/PlanToolCells.h"

namespace vorb {
namespace {

using test::Object;
using test::Vertex;

TEST(PlanToolCells, TheFinishingCopyGivesEveryMemberItsOwnRunOfOutline) {
  PlanFloor f;
  for (int k = 0; k < 7; ++k) f.OutlineVertices.push_back(Vertex(static_cast<float>(k), 0));
  // Runs out of order, an empty one, and one reaching past the list.
  f.PlanObjects = {Object(5, "W1", 3, 7), Object(2, "G1", 0, 3), Object(1, "C1", 2, 2), Object(5, "W2", 5, 12)};
  f.FiniMembers = {Object(9, "old", 0, 1)};
  f.FiniMemberVertices = {Vertex(99, 99)};
  CopyMembersForFinishing(f);
  ASSERT_EQ(f.FiniMembers.size(), 4u);
  struct Run {
    int32_t first, end;
    float x0;
  };
  const Run runs[] = {{0, 4, 3}, {4, 7, 0}, {7, 7, 0}, {7, 9, 5}};
  for (size_t i = 0; i < 4; ++i) {
    const CpxPlanObject& c = f.FiniMembers[i];
    EXPECT_EQ(c.Name, f.PlanObjects[i].Name);
    EXPECT_EQ(c.OutlineFirst, runs[i].first) << i;
    EXPECT_EQ(c.OutlineEnd, runs[i].end) << i;
    if (runs[i].end > runs[i].first) {
      EXPECT_EQ(f.FiniMemberVertices[static_cast<size_t>(c.OutlineFirst)].X, runs[i].x0) << i;
    }
  }
  EXPECT_EQ(f.FiniMemberVertices.size(), 9u);
  EXPECT_EQ(f.PlanObjects[0].OutlineFirst, 3) << "the members themselves keep their runs";
}

TEST(PlanToolCells, WallArrangementAndSectionStep) {
  PlanModel m;
  WallLstRec single, twice, later;
  single.Name = "W1";
  single.WallType = 1;
  twice.Name = "W2";
  twice.WallType = 2;
  later.Name = "W1";
  later.WallType = 2;  // the last of a name counts
  m.Lists.Wall = {single, twice};
  EXPECT_EQ(WallBarArrangement(m, "W1"), 1);
  EXPECT_EQ(WallBarArrangement(m, "W2"), 2);
  EXPECT_EQ(WallBarArrangement(m, "W9"), 0);
  m.Lists.Wall.push_back(later);
  EXPECT_EQ(WallBarArrangement(m, "W1"), 2);

  const std::pair<int32_t, float> steps[] = {{0, 10}, {1, 100}, {2, 1000}, {-1, 55}, {3, 55}};
  for (auto [item, step] : steps) EXPECT_EQ(SnapStepOfItem(item, 55), step) << item;
}

}  // namespace
}  // namespace vorb
