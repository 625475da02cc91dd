// The calculation over the floor's rooms: what it stores per room, the
// floor area it shows, the rooms it skips, where a stop leaves the rooms
// after it, and the pick of a room's results before any calculation.
#include <gtest/gtest.h>

#include "finishing/FiniCalcDriver.h"
#include "finishing/FiniFixture.h"
#include "shell/Global.h"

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
  // The floor's lines come first, the other sub-parts follow.
  const std::vector<std::string> expected{"1011\\[床]↓\\㎡\\=20.00", "1011\\+A\\20.00\\20.00\\_"};
  const std::vector<std::string> lines = StoredLines(fl.engine, fl, 0);
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2), expected);
  EXPECT_EQ(lines[2].substr(0, 4), "2011");
  // The legend of the floor group.
  fl.engine.LoadRoomFormulaLines(c, 0);
  const auto legend = fl.engine.ShowPartLegend(c, 100);
  ASSERT_EQ(legend.size(), 2u);
  EXPECT_EQ(legend[0][0], "[床]↓");
  EXPECT_EQ(legend[0][1], "     ㎡");
  EXPECT_EQ(legend[0][2], "20.00");
  EXPECT_EQ(legend[1][0], "+A");
  const auto walls = fl.engine.ShowPartLegend(c, 300);
  ASSERT_FALSE(walls.empty());
  for (const auto& row : walls) EXPECT_EQ(row[0].find("床"), std::string::npos) << row[0];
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
  for (const std::string& l : StoredLines(fl.engine, fl, 0)) EXPECT_NE(l.substr(0, 3), "101") << l;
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
  EXPECT_EQ(fl.Rooms()[0].Calculated, 0);

  // Calculated, the room's results are shown.
  ResultEngine e;
  FiniContext c = fl.C();
  fl.results.Results.clear();
  e.CalcFiniQuantities(c);
  EXPECT_EQ(fl.Rooms()[0].Calculated, 1);
  fl.io.Clear();
  EXPECT_EQ(e.FiniMouseMove(c, 2.5f, 2.0f), FiniRun::Done);
  FiniClick click;
  click.X = 2.5f, click.Y = 2.0f;
  EXPECT_EQ(e.FiniMouseUp(c, click).Room, 0);
  EXPECT_EQ(e.Shown, std::vector<int32_t>{0});
  EXPECT_TRUE(fl.io.Texts().empty());
}

// The room fitted into the sketch boxes: centred, 20 pixels to spare on
// the tighter side.
TEST(FiniCalcDriver, ARoomFitsTheSketchBoxCentred) {
  FiniFloor fl;
  fl.FourWalls();
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);  // (0, 0)–(5, 4)
  struct Case {
    int32_t w, h;
    double scale;
    int32_t ox, oy;
  } cases[] = {
      {540, 440, 0.1, 20, 420},     // both sides tight
      {1040, 440, 0.1, 270, 420},   // the height decides: centred across
      {540, 1000, 0.1, 20, 700},    // the width decides: centred down
      {41, 41, 0.0002, 20, 20},
  };
  for (const Case& c : cases) {
    const SketchFit fit = FitRoomToSketchBox(fl.F(), 0, c.w, c.h);
    EXPECT_NEAR(fit.Scale, c.scale, 1e-9) << c.w << "x" << c.h;
    EXPECT_EQ(fit.OriginX, c.ox) << c.w << "x" << c.h;
    EXPECT_EQ(fit.OriginY, c.oy) << c.w << "x" << c.h;
    // The room's centre lands in the box's centre.
    EXPECT_NEAR(fit.OriginX + 2.5 * fit.Scale * 1000, c.w / 2, 1);
    EXPECT_NEAR(fit.OriginY - 2.0 * fit.Scale * 1000, c.h / 2, 1);
  }
  EXPECT_EQ(FitRoomToOverviewBox(fl.F(), 0, 1040, 440).OriginX, 270);
  EXPECT_EQ(FitRoomToSketchBox(fl.F(), 3, 100, 100).Scale, 0);  // no such room
}

// The height a member's face runs up to: a secondary wall the storey, any
// other member the underside of the beam on its line above it.
TEST(FiniCalcDriver, TheLevelOfAMemberIsTheBeamUndersideOnItsLine) {
  FiniFloor fl;
  const float storey = G().BukkenHeader.StoreyHeight[2];
  G().BukkenHeader.StoreyHeight[2] = 3.5f;
  GirderLstRec g;
  g.Name = "G1";
  g.DepthB = 0.7f;
  fl.m.Lists.Girder[2] = {g};
  auto member = [&](int32_t kind, const std::string& name, int32_t line, int32_t first, int32_t count, float l1,
                    float l2) {
    const int32_t k = AddMember(fl.F(), kind, name, {{0, 0}, {1, 0}, {1, 1}});
    CpxPlanObject& o = fl.F().PlanObjects[static_cast<size_t>(k)];
    o.Source = line, o.RunFirst = first, o.RunCount = count, o.Level1 = l1, o.Level2 = l2;
    return k;
  };
  const int32_t wallA = member(5, "W1", 7, 3, 2, 9999, 9999);
  const int32_t wallB = member(5, "W1", 7, 6, 2, 9999, 9999);
  const int32_t wallC = member(5, "W1", 8, 0, 2, 9999, 9999);
  const int32_t second = member(5, "*LGS1", 7, 3, 2, 0.2f, 0);
  const int32_t unlisted = member(5, "W1", 9, 0, 2, 9999, 9999);
  member(2, "G1", 7, 0, 6, 0.1f, 0.3f);  // nodes 0 … 5 of line 7
  member(2, "GX", 9, 0, 4, 0, 0);        // not in the girder list: 0.6 deep
  struct Case {
    int32_t object;
    float level;
  } cases[] = {
      {wallA, 3.5f - 0.7f - 0.2f}, {wallB, 9999}, {wallC, 9999}, {second, 3.7f}, {unlisted, 3.5f - 0.6f}, {99, 9999},
  };
  for (const Case& c : cases) EXPECT_NEAR(GetObjectLevel(fl.m, c.object), c.level, 1e-5) << c.object;
  G().BukkenHeader.StoreyHeight[2] = storey;
}

}  // namespace
}  // namespace vorb::test
