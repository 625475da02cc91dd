// The rooms of a floor made again after a secondary wall was deleted: the
// room (0, 0)–(5, 4) split by the secondary wall S at x 2.45 … 2.55 into A1
// (left) and A2 (right), and the room B of a second box 10 m to the right.
#include <gtest/gtest.h>

#include <algorithm>

#include "finishing/FiniFixture.h"
#include "finishing/FiniRoomRecreate.h"
#include "plan/rooms/SecondWallDelete.h"

namespace vorb::test {
namespace {

struct SplitFloor : FiniFloor {
  int32_t wall = 0;
  SplitFloor() {
    FourWalls({2.45f, 2.55f}, {2.45f, 2.55f});
    wall = AddMember(F(), 5, "*LGS100", {{2.45f, 0}, {2.55f, 0}, {2.55f, 4}, {2.45f, 4}});
    PlanFloor box;
    FourWallsOn(box);
    for (const CpxPlanObject& o : box.PlanObjects) {
      Pts pts;
      for (int32_t k = o.OutlineFirst; k < o.OutlineEnd; ++k)
        pts.push_back({box.OutlineVertices[static_cast<size_t>(k)].X + 10, box.OutlineVertices[static_cast<size_t>(k)].Y});
      AddMember(F(), o.Kind, o.Name, pts);
    }
    const float at[3][2] = {{1.2f, 2}, {3.8f, 2}, {12.5f, 2}};
    const char* names[3] = {"A1", "A2", "倉庫"};
    for (size_t r = 0; r < 3; ++r) EXPECT_EQ(MakeRoom(at[r][0], at[r][1]), static_cast<int32_t>(r));
    // Each room's data: its name and heights, a dimension line and an
    // exterior part per room number plus one, two result rows labelled with
    // its name and its stored formula lines.
    std::vector<CpxRoom> rooms = Rooms();
    std::vector<CpxRoomDimLine> dims;
    WholeRecords& secs = F().Fini[kFiniOutFacedSec];
    secs.Size = 40;
    for (size_t r = 0; r < 3; ++r) {
      CpxRoom& room = rooms[r];
      room.Name = names[r];
      room.SlFl = 0.01f * static_cast<float>(r + 1);
      room.Ch = 2.4f + 0.1f * static_cast<float>(r);
      room.MasterIndex = static_cast<int32_t>(r) + 5;
      room.DimLines.First = static_cast<int32_t>(dims.size());
      room.Exterior[0] = static_cast<int32_t>(secs.Count());
      for (size_t k = 0; k <= r; ++k) {
        CpxRoomDimLine d;
        d.X1 = static_cast<float>(r);
        dims.push_back(d);
        std::vector<uint8_t> sec(40, 0);
        sec[0] = static_cast<uint8_t>(r + 1);
        secs.Bytes.insert(secs.Bytes.end(), sec.begin(), sec.end());
      }
      room.DimLines.End = static_cast<int32_t>(dims.size());
      room.Exterior[1] = static_cast<int32_t>(secs.Count());
      for (int k = 0; k < 2; ++k) {
        FiniResultRow row;
        row.SetRoom(static_cast<int32_t>(r));
        row.SetLabel(names[r]);
        results.Results.push_back(row);
      }
      FiniRoomFormula fm;
      fm.Room = static_cast<int32_t>(r);
      fm.Name = names[r];
      engine.Work().Stored[2].push_back(fm);
    }
    rooms[2].Kind = 1;
    WriteRoomList(F(), kFiniRooms, rooms);
    WriteRoomList(F(), kFiniRoomDimLines, dims);
    FiniResultRow fixture;  // a row of no room
    fixture.SetRoom(kPlanNone);
    fixture.SetLabel("fixture");
    results.Results.push_back(fixture);
  }
  FiniRun Recreate() {
    FiniContext c = C();
    return engine.RecreateFloorRooms(c);
  }
  // Every room's data must be its own: the name carried in its rows,
  // dimension lines, exterior parts and stored lines.
  void ExpectOwnData(const std::string& what) {
    const std::vector<CpxRoom> rooms = Rooms();
    const auto dims = ReadRoomList<CpxRoomDimLine>(F(), kFiniRoomDimLines);
    const WholeRecords& secs = F().Fini[kFiniOutFacedSec];
    for (size_t r = 0; r < rooms.size(); ++r) {
      const CpxRoom& room = rooms[r];
      const int32_t old = room.MasterIndex - 5;  // the room's number when made
      int rows = 0;
      for (const FiniResultRow& row : results.Results)
        if (row.Room() == static_cast<int32_t>(r)) {
          ++rows;
          EXPECT_EQ(row.Label(), room.Name) << what << " room " << r;
        }
      EXPECT_EQ(rows, 2) << what << " room " << r;
      ASSERT_EQ(room.DimLines.End - room.DimLines.First, old + 1) << what << " room " << r;
      for (int32_t k = room.DimLines.First; k < room.DimLines.End; ++k)
        EXPECT_EQ(dims.at(static_cast<size_t>(k)).X1, static_cast<float>(old)) << what;
      ASSERT_EQ(room.Exterior[1] - room.Exterior[0], old + 1) << what << " room " << r;
      for (int32_t k = room.Exterior[0]; k < room.Exterior[1]; ++k)
        EXPECT_EQ(secs.Bytes.at(static_cast<size_t>(k) * 40), old + 1) << what;
      EXPECT_NEAR(room.SlFl, 0.01f * static_cast<float>(old + 1), 1e-6) << what;
      EXPECT_NEAR(room.Ch, 2.4f + 0.1f * static_cast<float>(old), 1e-6) << what;
      EXPECT_GT(room.Lines.End - room.Lines.First, 3) << what << ": traced again";
    }
    EXPECT_EQ(results.Results.front().Label(), "fixture") << what << ": a row of no room stays";
    const auto& stored = engine.Work().Stored[2];
    ASSERT_EQ(stored.size(), rooms.size()) << what;
    for (const FiniRoomFormula& fm : stored) EXPECT_EQ(fm.Name, rooms.at(static_cast<size_t>(fm.Room)).Name) << what;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const CpxRoom& r : Rooms()) out.push_back(r.Name);
    return out;
  }
};

TEST(FiniRoomRecreate, DeletingTheSplittingWallDropsTheRoomsAlongItAndKeepsTheOthersData) {
  SplitFloor fl;
  fl.F().PlanObjects[static_cast<size_t>(fl.wall)].Flag = -1;
  const std::vector<int32_t> along = RoomsOnMarkedWalls(fl.F());
  ASSERT_EQ(along, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(DeleteWallsQuestion(fl.F(), along).substr(DeleteWallsQuestion(fl.F(), along).size() - 8), "[A1][A2]");
  RebuildPlanWithoutMarkedWalls(fl.m);
  std::vector<CpxRoom> rooms = fl.Rooms();
  for (int32_t r : along) rooms[static_cast<size_t>(r)].Mark = -1;
  WriteRoomList(fl.F(), kFiniRooms, rooms);
  EXPECT_EQ(fl.Recreate(), FiniRun::Done);
  EXPECT_EQ(fl.Names(), std::vector<std::string>{"倉庫"});
  const CpxRoom b = fl.Rooms().at(0);
  EXPECT_EQ(b.Kind, 1);
  EXPECT_EQ(b.MasterIndex, 7);
  EXPECT_EQ(b.Calculated, 1);
  EXPECT_GE(fl.Outline(0).front().first, 10) << "the room of the second box";
  EXPECT_EQ(fl.results.Results.size(), 3u) << "the dropped rooms' rows go with them";
  fl.ExpectOwnData("after the deletion");
  // The wall gone, the space of the split room is one room again.
  EXPECT_EQ(fl.MakeRoom(1.2f, 2), 1);
  float lo = 99, hi = -99;
  for (const auto& [x, y] : fl.Outline(1)) lo = std::min(lo, x), hi = std::max(hi, x);
  EXPECT_NEAR(lo, 0, 1e-3);
  EXPECT_NEAR(hi, 5, 1e-3);
}

TEST(FiniRoomRecreate, DataFollowTheRoomActuallyTraced) {
  struct Case {
    const char* what;
    int32_t marked;       // room marked -1 (-1 none)
    int32_t pointInWall;  // room whose inner point lies in a wall (-1 none)
    std::vector<std::string> names;
  } cases[] = {
      {"every room kept", -1, -1, {"A1", "A2", "倉庫"}},
      {"the first room's point in a wall", -1, 0, {"A2", "倉庫"}},
      {"the middle room's point in a wall", -1, 1, {"A1", "倉庫"}},
      {"a room marked", 1, -1, {"A1", "倉庫"}},
  };
  for (const Case& c : cases) {
    SplitFloor fl;
    std::vector<CpxRoom> rooms = fl.Rooms();
    if (c.marked >= 0) rooms[static_cast<size_t>(c.marked)].Mark = -1;
    if (c.pointInWall >= 0) {
      rooms[static_cast<size_t>(c.pointInWall)].InnerX = 2500;  // inside S
      rooms[static_cast<size_t>(c.pointInWall)].InnerY = 2000;
    }
    WriteRoomList(fl.F(), kFiniRooms, rooms);
    fl.Recreate();
    EXPECT_EQ(fl.Names(), c.names) << c.what;
    fl.ExpectOwnData(c.what);
  }
}

}  // namespace
}  // namespace vorb::test
