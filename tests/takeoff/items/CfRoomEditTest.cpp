// Rooms in and out of the editor: a commit or a deletion touches only its
// own room, fixtures follow their rooms, and the room lists and captions.
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfRoomSteps.h"

#include <map>

#include "../TakeoffFixture.h"
#include "ItemTestHelpers.h"
#include "shell/Global.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// Holds the editor and geometry work area that the room steps act on, and a copy of the global
// floor name table, because SetUp overwrites two of that table's entries.
struct RoomEdit : TakeoffFixture {
  CfEditor e;
  CfGeoWork w;
  FloorNames savedNames;

  void SetUp() override {
    TakeoffFixture::SetUp();
    // The table is saved before floors 2 and 3 get names and is put back in TearDown, so the
    // global that other tests read is left as it was. The lists in these tests show floor 2 as
    // "1F" and floor 3 as "2F".
    savedNames = G().FloorNameTable;
    G().FloorNameTable[2] = "1F/2S";
    G().FloorNameTable[3] = "2F/3S";
  }
  void TearDown() override { G().FloorNameTable = savedNames; }

  // A room of `lines` lines (each with one top line), one beam with a frame
  // line, `fixtures` openings of two segments each, two item rows and a bz
  // record; every record carries the room's name or number so that it can
  // be followed.
  void AddFullRoom(const std::string& name, int tab, int lines, int fixtures, int32_t floor = 2) {
    // This is the index the room is about to take. It is stamped into the room's top lines,
    // fixtures and opening segments so each can be traced after rooms move. For example, room 1's
    // fixture 1, segment 0 gets index 1*100 + 1*10 + 0 = 110.
    const int32_t pos = static_cast<int32_t>(d.CfRooms.size());
    AddRoom(d, name, tab, 1, "", {Item(301, name + "-1"), Item(301, name + "-2")});
    CfRoomRec& r = d.CfRooms.back();
    r.SetI32(8, floor);
    // Each run is a half-open range into a shared list. Its start is the list size before the
    // pushes and its end (field 148 here) is the size after. With two earlier rooms of two lines
    // each, this room's lines run from 4 to 6.
    r.SetI32(144, static_cast<int32_t>(d.CfRoomLines.size()));
    for (int i = 0; i < lines; ++i) {
      CfLineRec l;
      l.SetStr(73, 20, name + "/" + std::to_string(i));
      l.SetI32(140, static_cast<int32_t>(d.CfRoomTopLines.size()));
      CfTopLineRec t;
      t.SetI32(0, pos * 100 + i);
      d.CfRoomTopLines.push_back(t);
      // On a line record, field 144 ends its top-line run, one past the top line just pushed. On
      // the room record the same offset starts the line run.
      l.SetI32(144, static_cast<int32_t>(d.CfRoomTopLines.size()));
      d.CfRoomLines.push_back(l);
    }
    r.SetI32(148, static_cast<int32_t>(d.CfRoomLines.size()));
    r.SetI32(160, static_cast<int32_t>(d.CfRoomBeams.size()));
    CfNamedEntryRec beam = NamedEntry(0, name + "+0.3*0.6");
    // The beam bounds its single frame line with fields 0 and 4, the same way the room bounds its
    // lines.
    beam.SetI32(0, static_cast<int32_t>(d.CfRoomBeamFrames.size()));
    CfLineRec frame;
    frame.SetStr(73, 20, name + "梁");
    d.CfRoomBeamFrames.push_back(frame);
    beam.SetI32(4, static_cast<int32_t>(d.CfRoomBeamFrames.size()));
    d.CfRoomBeams.push_back(beam);
    r.SetI32(164, static_cast<int32_t>(d.CfRoomBeams.size()));
    for (int f = 0; f < fixtures; ++f) {
      CfFixtureRec fx;
      // Field 52 ties the fixture to its room by position. The move and delete tests check that
      // this number is rewritten as rooms shift.
      fx.SetI32(52, pos);
      fx.SetI32(44, f);
      d.CfRoomFixtures.push_back(fx);
      CfOpeningIndexRec o;
      o.SetI32(0, static_cast<int32_t>(d.CfRoomOpeningSegs.size()));
      for (int s = 0; s < 2; ++s) {
        CfSegRec seg;
        seg.SetIndex(pos * 100 + f * 10 + s);
        d.CfRoomOpeningSegs.push_back(seg);
      }
      o.SetI32(4, static_cast<int32_t>(d.CfRoomOpeningSegs.size()));
      o.SetStr(280, 127, name + "AW-" + std::to_string(f));
      d.CfRoomOpeningIndex.push_back(o);
    }
    CfBzRoomRec bz;
    bz.SetStr(28, 20, name);
    d.CfBzRooms.push_back(bz);
  }

  // What a room holds, followed through its runs.
  Strings Contents(size_t p) {
    // The room is read through its runs, not by list position, so two snapshots match only if
    // every record stayed with its own room.
    const CfRoomRecords r = TakeRoomRecords(d, p);
    Strings out{r.room.Name()};
    for (const auto& l : r.lines[0]) out.push_back(l.KindName());
    for (const auto& t : r.tops) out.push_back("top" + std::to_string(t.I32(0)));
    for (const auto& b : r.beams) out.push_back(b.Text());
    for (const auto& f : r.frames) out.push_back(f.KindName());
    for (const auto& o : r.openings) out.push_back(o.TypeName());
    for (const auto& s : r.segs) out.push_back("seg" + std::to_string(s.Index()));
    for (const auto& i : r.items) out.push_back(i.Name());
    return out;
  }
};

TEST_F(RoomEdit, CommittingALoadedRoomChangesNoOtherRoom) {
  for (const char* n : {"A", "B", "C"}) AddFullRoom(n, 0, 2, 2);
  const Strings a = Contents(0), c = Contents(2);
  e.Grid.rows.assign(1, CfGrid::Cells{});
  // Grid row 1 names the second room, B, and the return value is its position.
  ASSERT_EQ(LoadGridRoomIntoWorkLists(d, e, w, 1, 0, "", false), 1);
  EXPECT_EQ(e.Room.room.I32(0), 2);  // the edit mark is the 1-based position
  EXPECT_EQ(e.Room.lines[0].size(), 2u);
  EXPECT_EQ(e.Room.fixtures.size(), 2u);
  e.Page2 = 2;
  e.Room.items.push_back(Item(301, "B-3"));
  FillItemGrid(e);
  ASSERT_TRUE(CommitRoomItems(d, e));
  ASSERT_EQ(d.CfRooms.size(), 3u);
  EXPECT_EQ(Contents(0), a);
  EXPECT_EQ(Contents(2), c);
  EXPECT_EQ(Contents(1).back(), "B-3");
  EXPECT_EQ(d.CfBzRooms[1].Str(28, 20), "B");
  // After the commit no room keeps an edit mark, and the editor leaves its editing state.
  for (const auto& r : d.CfRooms) EXPECT_EQ(r.I32(0), 0);
  EXPECT_EQ(e.RoomEditState, 0);
  EXPECT_EQ(e.Grid.RowCount(), 1);
}

TEST_F(RoomEdit, WithRoomsACommitAppendsACopy) {
  AddFullRoom("A", 0, 2, 1);
  AddFullRoom("B", 0, 3, 2);
  ASSERT_EQ(LoadGridRoomIntoWorkLists(d, e, w, 1, 0, "", true), 1);
  // With false as the third argument, B is not written over: the loaded room is appended as
  // position 2 with records of its own.
  ASSERT_TRUE(CommitRoomItems(d, e, false));
  ASSERT_EQ(d.CfRooms.size(), 3u);
  EXPECT_EQ(Contents(2), Contents(1));
  // The copy's fixtures name its own position, 2, not B's.
  EXPECT_EQ(d.CfRoomFixtures.back().I32(52), 2);
  // The new room has a bz record of its own, so the list stays parallel.
  EXPECT_EQ(d.CfBzRooms.size(), 3u);
  EXPECT_EQ(d.CfRoomCores.size(), 3u);
}

TEST_F(RoomEdit, MovingARoomTakesAllItsRecordsAlong) {
  struct Case {
    int from, to;
    Strings order;
  } cases[] = {{2, 0, {"C", "A", "B"}},  // the last in front of the first
               {0, 2, {"B", "A", "C"}},
               {1, 1, {"A", "B", "C"}},  // the same room: nothing moves
               {0, 3, {"A", "B", "C"}}};
  // In each case `to` is the position in front of which the moved room lands, counted before the
  // move. From 2 to 0 puts C before A, and from 0 to 2 puts A before C. A `to` of 3, equal to the
  // room count, leaves the order unchanged.
  for (const Case& c : cases) {
    // The data is rebuilt for each case, since a move rearranges every shared list.
    d = TComplexFormulaData{};
    for (const char* n : {"A", "B", "C"}) AddFullRoom(n, 0, 2, 2);
    // Two estimate opening entries, which a move must leave at two.
    d.CfEstimateOpeningIndex.resize(2);
    std::map<std::string, Strings> before;
    for (size_t p = 0; p < 3; ++p) before[d.CfRooms[p].Name()] = Contents(p);
    MoveRoomInOrder(d, c.from, c.to);
    Strings order, bz;
    for (size_t p = 0; p < d.CfRooms.size(); ++p) {
      const std::string name = d.CfRooms[p].Name();
      order.push_back(name);
      EXPECT_EQ(Contents(p), before[name]) << name;
      bz.push_back(d.CfBzRooms[p].Str(28, 20));
      // Every room has two item rows, so a core whose item range is not exactly two long would
      // mean items had been split from their room.
      EXPECT_EQ(d.CfRoomCores[p].FirstItem() + 2, d.CfRoomCores[p].EndItem());
    }
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(bz, c.order);  // the schedule links move with their rooms
    // With two fixtures per room, fixture f must name room f/2 after the move. For example,
    // fixtures 2 and 3 name room 1.
    for (size_t f = 0; f < d.CfRoomFixtures.size(); ++f)
      EXPECT_EQ(d.CfRoomFixtures[f].I32(52), static_cast<int32_t>(f / 2));
    EXPECT_EQ(d.CfEstimateOpeningIndex.size(), 2u);
  }
}

TEST_F(RoomEdit, DeletingTheSecondOfThreeRoomsLowersTheThirdsFixtures) {
  for (const char* n : {"A", "B", "C"}) AddFullRoom(n, 0, 1, 2);
  const Strings c = Contents(2);
  // Edit mark 2 names the second room (it is 1-based), so the delete removes B.
  d.CfRooms[1].SetI32(0, 2);
  DeleteRoomRecords(d, e);
  ASSERT_EQ(d.CfRooms.size(), 2u);
  EXPECT_EQ(Contents(1), c);
  // C's two fixtures now sit at indices 2 and 3 and name position 1.
  for (size_t i = 2; i < 4; ++i) EXPECT_EQ(d.CfRoomFixtures[i].I32(52), 1);
  EXPECT_EQ((Strings{d.CfBzRooms[0].Str(28, 20), d.CfBzRooms[1].Str(28, 20)}), (Strings{"A", "C"}));
}

TEST_F(RoomEdit, CheckedRoomsAreDeletedFromTheLast) {
  // A, B and C are on tab 1 and X on tab 0. B alone is on floor 3, which gives "2F" in the
  // returned row.
  AddFullRoom("A", 1, 1, 1);
  AddFullRoom("X", 0, 1, 1);
  AddFullRoom("B", 1, 1, 1, 3);
  AddFullRoom("C", 1, 1, 1);
  e.Page1 = 1;
  // Lines 0 and 2 of the 外部 tab: A and C. Deleting A first would make the
  // third line point past the list.
  EXPECT_EQ(DeleteCheckedRooms(d, e, {0, 2}, ""), (Strings{"2F>1xB"}));
  EXPECT_EQ((Strings{d.CfRooms[0].Name(), d.CfRooms[1].Name()}), (Strings{"X", "B"}));
  // B's fixture, second in the list, now names B's new position, 1.
  EXPECT_EQ(d.CfRoomFixtures[1].I32(52), 1);
}

TEST_F(RoomEdit, CaptionsAndRoomListsCountTheTabsRooms) {
  // Twelve rooms go on tab 1, one on tab 4 and none on tab 5. A further room on tab 0 has underlay
  // 1F.bmp, multiplier 2 and floor 2.
  for (int i = 0; i < 12; ++i) AddFullRoom("外" + std::to_string(i), 1, 1, 0);
  AddFullRoom("建", 4, 1, 0);
  AddRoom(d, "居室", 0, 2, "1F.bmp", {});
  d.CfRooms.back().SetI32(8, 2);
  const auto captions = TabRoomCaptions(d);
  EXPECT_EQ(captions[0], "内部[1]");
  EXPECT_EQ(captions[1], "外部[12]");
  EXPECT_EQ(captions[4], "建具部[1]");
  EXPECT_EQ(captions[5], "断熱他[0]");
  // Rows are filtered by underlay: 1F.bmp gives one row and 2F.bmp gives none. Tab 4 gives no rows
  // for an empty underlay, even though its one room has none.
  const auto rows = RoomListRows(d, 0, "1F.bmp");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::array<std::string, 3>{"1F", "x2", "居室"}));
  EXPECT_TRUE(RoomListRows(d, 0, "2F.bmp").empty());
  EXPECT_TRUE(RoomListRows(d, 4, "").empty());
}

TEST_F(RoomEdit, ARowWithoutARoomLoadsNothing) {
  AddFullRoom("A", 0, 1, 1);
  // With only one room, grid row 1 names nothing. The load returns -1, fills no editor fields and
  // sets no mark.
  EXPECT_EQ(LoadGridRoomIntoWorkLists(d, e, w, 1, 0, "", false), -1);
  EXPECT_EQ(e.Room.room.Name(), "");
  EXPECT_TRUE(e.Room.items.empty());
  EXPECT_EQ(d.CfRooms[0].I32(0), 0);
}

TEST_F(RoomEdit, DamagedRunsAreHeldToTheirLists) {
  AddFullRoom("A", 0, 2, 1);
  d.CfRooms[0].SetI32(148, 50);
  d.CfRoomLines[1].SetI32(144, -7);
  d.CfRoomCores[0].SetI32(124, 1000);
  ASSERT_EQ(LoadGridRoomIntoWorkLists(d, e, w, 0, 0, "", false), 0);
  EXPECT_EQ(e.Room.lines[0].size(), 2u);
  EXPECT_EQ(e.Room.items.size(), 2u);
  ASSERT_TRUE(CommitRoomItems(d, e, false));
  EXPECT_EQ(d.CfRoomLines.size(), 2u);
}

TEST_F(RoomEdit, LoadingLinksTheScheduleRoom) {
  AddFullRoom("A", 0, 1, 0);
  ScheduleRoomRec s;
  s.SetName("事務室");
  s.SetF32(116, 2.7f);
  s.SetF32(128, 0.9f);
  // The room's material run spans all three materials below.
  s.SetRun(0, 3);
  d.Schedule.ScheduleRooms[2] = {s};
  ScheduleMaterialRec m1, m2, m3;
  // Only m1 has both kind 301 and a leading star, and it alone becomes a wall small part. m2 has
  // another kind and m3 has no star.
  m1.SetI32(116, 301);
  m1.SetStr(120, 100, "*RC壁");
  m2.SetI32(116, 303);
  m2.SetStr(120, 100, "*腰壁");
  m3.SetI32(116, 301);
  m3.SetStr(120, 100, "PB");
  d.Schedule.ScheduleMaterials[2] = {m1, m2, m3};
  // The two bz records share the room name and differ in field 8 (3 and 2). The room is on floor
  // 2, and the linked record is the one carrying 77 in field 4.
  CfBzRoomRec other, mine;
  other.SetI32(8, 3);
  other.SetStr(28, 20, "事務室");
  mine.SetI32(8, 2);
  mine.SetStr(28, 20, "事務室");
  mine.SetI32(4, 77);
  d.CfBzRooms = {other, mine};
  // 2000 links the room to set 2, position 0, as set × 1000 + position.
  d.CfRooms[0].SetI32(24, 2000);
  ASSERT_EQ(LoadGridRoomIntoWorkLists(d, e, w, 0, 0, "", false), 0);
  EXPECT_FLOAT_EQ(e.Room.room.F32(132), 2.7f);
  EXPECT_FLOAT_EQ(e.Room.room.F32(136), 0.9f);
  ASSERT_TRUE(e.Room.bz);
  EXPECT_EQ(e.Room.bz->I32(4), 77);
  ASSERT_EQ(e.ScheduleWallSmallParts.size(), 1u);
  EXPECT_EQ(e.ScheduleWallSmallParts[0].Text(), "*RC壁");
  EXPECT_EQ(ScheduleRoomNames(d, 0), Strings{"事務室"});
  EXPECT_TRUE(ScheduleRoomNames(d, 9).empty());
}

}  // namespace
}  // namespace vorb::test
