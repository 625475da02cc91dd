// The arc typed for a room line (a bulge or radius straightens the line at
// 0.001 and below, bends it above), the length box's metres and the core
// lines the room tool keeps by their names.
#include <gtest/gtest.h>

#include <cmath>

#include "support/ScriptedUserIO.h"
#include "takeoff/items/CfInputModes.h"

namespace vorb::test {
namespace {

struct InputModesArc : ::testing::Test {
  ScriptedUserIO io;
  CfEditor e;
  CfGeoWork w;

  // A 4 × 3 room, counter-clockwise; its lines already bent by 0.5.
  void SetUp() override {
    const float corners[5][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
      CfLineRec l;
      l.SetEnds(corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1]);
      l.SetArc(2, 5, 5.1f, 1, 2000, -500);
      e.Room.lines[CfRoomRecords::kLines].push_back(l);
    }
  }
  const CfLineRec& First() { return e.Room.lines[CfRoomRecords::kLines][0]; }
};

TEST_F(InputModesArc, SmallZeroNegativeOrEmptyValuesStraightenTheChosenLine) {
  for (const char* typed : {"0", "0.001", "-0.5", ""}) {
    e.Room.lines[CfRoomRecords::kLines].clear();
    SetUp();
    ASSERT_TRUE(ApplyArcToRoomLine(w, e, 1, 0, typed)) << typed;
    EXPECT_EQ(First().Radius(), 0) << typed;
    EXPECT_EQ(First().CentreX(), 0) << typed;
    EXPECT_EQ(First().ApexXmm(), 0) << typed;
    EXPECT_EQ(First().ApexYmm(), 0) << typed;
  }
}

TEST_F(InputModesArc, ABulgeAboveAMillimetreBendsTheLineOutOfTheRoom) {
  ASSERT_TRUE(ApplyArcToRoomLine(w, e, 1, 0, "0.0011"));
  EXPECT_GT(First().Radius(), 100.0f);
  EXPECT_EQ(First().ArcSide(), 0);
  ASSERT_TRUE(ApplyArcToRoomLine(w, e, 1, 0, "0.5"));
  // The apex lies 0.5 below the chord's middle, outside the room.
  EXPECT_EQ(First().ApexXmm(), 2000);
  EXPECT_EQ(First().ApexYmm(), -500);
  EXPECT_NEAR(First().Radius(), (4.0 + 0.25) / 1.0, 1e-3);
  // A radius: 2.5 over the chord of 4.
  ASSERT_TRUE(ApplyArcToRoomLine(w, e, 1, 1, "2.5"));
  EXPECT_NEAR(First().Radius(), 2.5, 1e-4);
  EXPECT_LT(First().ApexYmm(), 0);
  // The other lines are left alone.
  EXPECT_FLOAT_EQ(e.Room.lines[CfRoomRecords::kLines][1].Radius(), 5.1f);
}

TEST_F(InputModesArc, NoChosenLineOrNoNumberIsRefusedWithAMessage) {
  EXPECT_FALSE(ApplyArcToRoomLine(w, e, 0, 0, "0.5"));
  EXPECT_EQ(io.LastText(), "平面図で円弧線対象ラインを指定してください。");
  EXPECT_FALSE(ApplyArcToRoomLine(w, e, 5, 0, "0.5"));
  EXPECT_FALSE(ApplyArcToRoomLine(w, e, 1, 0, "0.5m"));
  EXPECT_FLOAT_EQ(First().Radius(), 5.1f);
}

TEST(InputModes, TheLengthBoxRefusesNoLengthAndMillimetres) {
  const std::pair<const char*, std::string> cases[] = {{"", "描画線の実長さをメートルで入力してください。"},
                                                       {"199", ""},
                                                       {"199.01", "単位はメートル入力で縮尺を決定します。"},
                                                       {"8", ""}};
  for (const auto& [typed, refusal] : cases) EXPECT_EQ(LengthBoxRefusal(typed), refusal) << typed;
}

TEST(InputModes, TheRoomToolKeepsTheNamedLines) {
  std::vector<CfCoreLineRec> lines(3);
  lines[0].SetName("W1");
  lines[1].SetTrace(-1);
  lines[2].SetName("non-W2");
  lines[2].SetPick(1);
  EXPECT_FALSE(MarkNamedCoreLines(lines));
  EXPECT_EQ(lines[0].Pick(), 2);
  EXPECT_EQ(lines[1].Pick(), 0);
  EXPECT_EQ(lines[1].Trace(), 0);
  EXPECT_EQ(lines[2].Pick(), 2);
  lines.erase(lines.begin() + 1);
  EXPECT_TRUE(MarkNamedCoreLines(lines));
}

}  // namespace
}  // namespace vorb::test
