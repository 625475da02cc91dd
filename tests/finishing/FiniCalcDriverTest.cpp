// The calculation over the floor's rooms: what it stores per room, the
// floor area it shows, the rooms it skips, where a stop leaves the rooms
// after it, and the pick of a room's results before any calculation.
#include <gtest/gtest.h>

#include "finishing/FiniCalcDriver.h"
#include "finishing/FiniFixture.h"

namespace vorb::test {
namespace {

// An engine whose result step stops at one room.
class StoppingEngine : public FiniEngine {
 public:
  int32_t StopAt = kPlanNone;
  std::vector<int32_t> Collected;

 protected:
  bool CollectRoomFormulaResults(FiniContext&, int32_t room) override {
    Collected.push_back(room);
    return room != StopAt;
  }
};

std::vector<std::string> StoredLines(FiniEngine& e, FiniFloor& fl, int32_t room) {
  FiniContext c = fl.C();
  e.LoadRoomFormulaLines(c, room);
  return e.Work().FormulaLines;
}

TEST(FiniCalcDriver, EveryRoomGetsItsLinesAndTheFloorAreaShows) {
  FiniFloor fl;
  fl.FourWalls();
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  FiniContext c = fl.C();
  const FiniCalcOutcome out = fl.engine.CalcFiniQuantities(c);
  EXPECT_EQ(out.Run, FiniRun::Done);
  EXPECT_EQ(out.FloorArea, "20.00");
  const std::vector<std::string> expected{"1011\\[床]↓\\㎡\\=20.00", "1011\\+A\\20.00\\20.00\\_"};
  EXPECT_EQ(StoredLines(fl.engine, fl, 0), expected);
  // The legend of the floor group.
  fl.engine.LoadRoomFormulaLines(c, 0);
  const auto legend = fl.engine.ShowPartLegend(c, 100);
  ASSERT_EQ(legend.size(), 2u);
  EXPECT_EQ(legend[0][0], "[床]↓");
  EXPECT_EQ(legend[0][1], "     ㎡");
  EXPECT_EQ(legend[0][2], "20.00");
  EXPECT_EQ(legend[1][0], "+A");
  EXPECT_TRUE(fl.engine.ShowPartLegend(c, 300).empty());
  // A floor without rooms shows nothing new.
  FiniFloor empty;
  FiniContext ce = empty.C();
  EXPECT_TRUE(empty.engine.CalcFiniQuantities(ce).FloorArea.empty());
}

TEST(FiniCalcDriver, AnIndividualRoomLeavesTheFloorAreaAlone) {
  FiniFloor fl;
  fl.FourWalls();
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  auto rooms = fl.Rooms();
  rooms[0].Kind = 1;
  WriteRoomList(fl.F(), kFiniRooms, rooms);
  FiniContext c = fl.C();
  EXPECT_TRUE(fl.engine.CalcFiniQuantities(c).FloorArea.empty());
  EXPECT_EQ(StoredLines(fl.engine, fl, 0).front(), "1011\\[床]↓\\㎡\\=20.00");
  // Other kinds get no floor lines.
  rooms[0].Kind = 2;
  WriteRoomList(fl.F(), kFiniRooms, rooms);
  fl.engine.CalcFiniQuantities(c);
  EXPECT_TRUE(StoredLines(fl.engine, fl, 0).empty());
}

TEST(FiniCalcDriver, ARoomWithBrokenRunsIsSkippedByName) {
  FiniFloor fl;
  fl.FourWalls();
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  auto rooms = fl.Rooms();
  CpxRoom broken = rooms[0];
  broken.Name = "No.2_";
  broken.Lines.End = 400;
  rooms.push_back(broken);
  WriteRoomList(fl.F(), kFiniRooms, rooms);
  fl.io.Clear();
  FiniContext c = fl.C();
  EXPECT_EQ(fl.engine.CalcFiniQuantities(c).FloorArea, "20.00");
  ASSERT_EQ(fl.io.Texts().size(), 1u);
  EXPECT_NE(fl.io.Texts()[0].find("[No.2_]"), std::string::npos);
  EXPECT_TRUE(StoredLines(fl.engine, fl, 1).empty());
  EXPECT_FALSE(StoredLines(fl.engine, fl, 0).empty());
}

TEST(FiniCalcDriver, AStopKeepsTheLinesAndRowsOfTheRoomsAfterIt) {
  FiniFloor fl;
  fl.FourWalls({2.4f, 2.6f}, {2.4f, 2.6f});
  AddMember(fl.F(), 5, "W1", {{2.4f, 0}, {2.6f, 0}, {2.6f, 4}, {2.4f, 4}});
  ASSERT_EQ(fl.MakeRoom(1.0f, 2.0f), 0);
  ASSERT_EQ(fl.MakeRoom(4.0f, 2.0f), 1);
  StoppingEngine e;
  FiniContext c = fl.C();
  // Lines and a result row of room 1 from an earlier run.
  e.Work().FormulaLines = {"1011\\[床]↓\\㎡\\=9.99"};
  StoreRoomFormulaLines(c, e.Work(), 1);
  FiniResultRow row;
  row.SetRoom(1);
  fl.results.Results.push_back(row);
  e.StopAt = 0;
  e.CalcFiniQuantities(c);
  EXPECT_EQ(e.Collected, std::vector<int32_t>{0});
  EXPECT_EQ(StoredLines(e, fl, 0).front(), "1011\\[床]↓\\㎡\\=9.60");
  EXPECT_EQ(StoredLines(e, fl, 1), std::vector<std::string>{"1011\\[床]↓\\㎡\\=9.99"});
  ASSERT_EQ(fl.results.Results.size(), 1u);
  EXPECT_EQ(fl.results.Results[0].Room(), 1);
  // Without a stop both rooms are calculated anew.
  e.StopAt = kPlanNone;
  e.Collected.clear();
  e.CalcFiniQuantities(c);
  EXPECT_EQ(e.Collected, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(StoredLines(e, fl, 1).front(), "1011\\[床]↓\\㎡\\=9.60");
  EXPECT_TRUE(fl.results.Results.empty());
}

TEST(FiniCalcDriver, NamingPicksTheRoomUnderThePointerAndMovesItsLabel) {
  FiniFloor fl;
  fl.FourWalls();
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  fl.m.PlanFiniSubMode = 5;
  fl.Move(6.0f, 2.0f);
  EXPECT_EQ(fl.state.HoverIndex, kPlanNone);
  EXPECT_EQ(fl.Click(6.0f, 2.0f).Room, kPlanNone);
  EXPECT_EQ(fl.Move(1.0f, 1.0f), FiniRun::Done);
  EXPECT_EQ(fl.Click(1.0f, 1.0f).Room, 0);
  EXPECT_EQ(fl.Rooms()[0].InnerX, 2500);
  FiniClick right;
  right.Button = 2;
  EXPECT_EQ(fl.Click(1.0f, 1.5f, right).Room, 0);
  EXPECT_EQ(fl.Rooms()[0].InnerX, 1000);
  EXPECT_EQ(fl.Rooms()[0].InnerY, 1500);
}

TEST(FiniCalcDriver, ResultsOfARoomNotYetCalculatedAreRefused) {
  FiniFloor fl;
  fl.FourWalls();
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  fl.m.PlanFiniSubMode = 8;
  fl.results.Results.push_back(FiniResultRow{});
  EXPECT_EQ(fl.Move(2.5f, 2.0f), FiniRun::Done);
  EXPECT_EQ(fl.state.HoverIndex, 0);
  fl.io.Clear();
  const FiniClickOutcome out = fl.Click(2.5f, 2.0f);
  EXPECT_EQ(out.Room, kPlanNone);
  EXPECT_EQ(fl.io.Texts(), std::vector<std::string>{"対象部屋の計算実行後、部屋情報の確認や編集が可能です！"});
}

}  // namespace
}  // namespace vorb::test
