#include <gtest/gtest.h>

#include "plan/model/PlanSectionLookup.h"

namespace vorb {
namespace {

GirderLstRec Girder(const char* name, float w, float d, int32_t hoopPitch) {
  GirderLstRec g;
  g.Name = name;
  g.WidthA = 9;  // the lookups take the middle pair
  g.DepthA = 9;
  g.WidthB = w;
  g.DepthB = d;
  g.Slots[7].Count1 = hoopPitch;  // stirrups at the middle: byte 392
  g.Slots[12].Count1 = 2;         // web bars: byte 252
  return g;
}

PlanModel FiveFloors() {
  PlanModel m;
  ResetPlanModel(m, "/nonexistent", 5);
  m.Lists.Girder[1] = {Girder("FG1", 0.5f, 1.2f, 150), Girder("fg1", 0.45f, 1.1f, 150)};
  m.Lists.Girder[5] = {Girder("G1", 0.35f, 0.7f, 200), Girder("G1", 0.4f, 0.8f, 100)};
  m.CurFloor = 5;
  return m;
}

TEST(PlanSectionLookup, GirdersByFloorExactNameLastWins) {
  struct Case {
    const char* name;
    float w, d;
  } cases[] = {
      {"FG1", 0.5f, 1.2f},   // foundation girders come from floor entry 1
      {"fg1", 0.45f, 1.1f},  // in either case of the F
      {"G1", 0.4f, 0.8f},    // the later of two equal names
      {"g1", 0.3f, 0.6f},    // names compare exactly
      {"", 0.3f, 0.6f},
  };
  for (const Case& c : cases) {
    PlanModel m = FiveFloors();
    FindGirderSection(m, c.name);
    EXPECT_FLOAT_EQ(m.MemberWidth, c.w) << c.name;
    EXPECT_FLOAT_EQ(m.MemberDepth, c.d) << c.name;
  }
  PlanModel m = FiveFloors();
  FindGirderSection(m, "G1");
  EXPECT_EQ(m.GirderHoopSlot.Count1, 100);
  EXPECT_EQ(m.GirderSideSlot.Count1, 2);
  EXPECT_EQ(m.CurGirderItem, 1);
  FindGirderSection(m, "G9");  // an unlisted girder keeps the bars shown
  EXPECT_EQ(m.GirderHoopSlot.Count1, 100);
}

TEST(PlanSectionLookup, WallsSlabsAndFootingsWithTheirDefaults) {
  PlanModel m = FiveFloors();
  WallLstRec w;
  w.Name = "W18";
  w.ThickTop = 0.18f;
  m.Lists.Wall = {w};
  SlabLstRec s;
  s.Name = "S1";
  s.Thickness = 0.2f;
  m.Lists.Slab = {s};
  FootingLstRec f;
  f.Name = "F1";
  f.BaseHeight = 0.3f;
  f.SlopeHeight = 0.1f;
  m.Lists.Footing = {f};

  FindWallSection(m, "W18");
  EXPECT_FLOAT_EQ(m.MemberWidth, 0.18f);
  FindWallSection(m, "W99");
  EXPECT_FLOAT_EQ(m.MemberWidth, 0.15f);
  FindSlabSection(m, "S1");
  EXPECT_FLOAT_EQ(m.SlabThickness, 0.2f);
  FindSlabSection(m, "S9");
  EXPECT_FLOAT_EQ(m.SlabThickness, 0.0f);
  FindFootingColumnSection(m, "F1");
  EXPECT_FLOAT_EQ(m.FootingHeight1, 0.3f);
  EXPECT_FLOAT_EQ(m.FootingHeight2, 0.1f);
  FindFootingColumnSection(m, "F9");  // not the last footing's heights
  EXPECT_FLOAT_EQ(m.FootingHeight1, 0.0f);
  EXPECT_FLOAT_EQ(m.FootingHeight2, 0.0f);
}

}  // namespace
}  // namespace vorb
