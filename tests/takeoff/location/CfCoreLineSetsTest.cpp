// Rooms and core-line sets: the rebuild of the edited room from the core
// lines, the underlay of a room made current, and the copy of a set to
// another underlay with its heights moved, its grid lines, openings and
// beams renamed, its rooms copied and the copies that are refused.
#include "takeoff/location/CfCoreLineSets.h"

#include "CoreSetHelpers.h"
#include "../items/ItemTestHelpers.h"
#include "takeoff/items/CfRoomEdit.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// Every test starts with sets A and B in the store, A as the source and "*D" as the destination on
// floor 2. The underlay that is made is named "D", without the asterisk.
struct SetCopy : CoreSetFixture {
  void SetUp() override {
    CoreSetFixture::SetUp();
    // Source A on floor 1 (storey 3.0) with a slab of 0.2: its tops at 2.8 m.
    AddUnderlay(d, "A", 1, 0.2f, 0.05f, "A");
    AddCoreLineSet(d, "A", {NamedCore(0, 0, 4, 0, "RC壁/200/", 0, 2800)});
    AddCoreLineSet(d, "B", {NamedCore(0, 0, 9, 9, "RC壁/150/")});
    e.CopySource = "A";
    e.UnderlayName = "*D";
    // The height in the floor box, 3.5, less the slab of 0.150, gives the new top of 3.35 that
    // lines near the old top move to.
    e.FloorBoxText = "2F H=[3.500]";
    e.SlabText = "0.150";
    G().CurFloor = 2;
  }
  // Returns the texts the scripted io has shown, in order.
  Strings Messages() const { return io.Texts(); }
};

TEST_F(SetCopy, CoreLinesWithinATenthOfTheOldTopMoveToTheNewTop) {
  // New top 3.5 − 0.150 = 3.35; old top 2.8 (2800 mm).
  const struct {
    int32_t height, moved;
  } cases[] = {{2800, 3350}, {2800 - 99, 3350}, {2800 - 100, 2700}, {2800 + 99, 3350}, {2800 + 100, 2900}, {0, 0}};
  std::vector<CfCoreLineRec> set;
  for (const auto& c : cases) set.push_back(NamedCore(0, 0, 1, 0, "W", 0, c.height));
  // Removes the set from SetUp so that set A holds only these lines.
  d.CfCoreLineSets.clear();
  d.CfCoreLines.clear();
  AddCoreLineSet(d, "A", set);
  ASSERT_TRUE(CopyCoreLineSetToUnderlay(d, e, w));
  ASSERT_EQ(e.CfCurCoreLines.size(), std::size(cases));
  for (size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(e.CfCurCoreLines[k].HeightMm(), cases[k].moved) << cases[k].height;
    if (cases[k].moved == 3350) {
      // Only the moved lines take the new top as their end height.
      EXPECT_FLOAT_EQ(e.CfCurCoreLines[k].EndHeight(), 3.5f - 0.150f);
    }
  }
}

TEST_F(SetCopy, WithoutALevelInTheFloorBoxTheSourceFloorIsKept) {
  // Without "H=[...]" there is no new top, so the 2800 line keeps its height.
  e.FloorBoxText = "2F";
  ASSERT_TRUE(CopyCoreLineSetToUnderlay(d, e, w));
  EXPECT_EQ(e.CfCurCoreLines[0].HeightMm(), 2800);
}

TEST_F(SetCopy, GridLinesOpeningsAndBeamsTakeTheDestinationName) {
  // Only the records of A are copied, each renamed from A to D; B's grid line, opening and beam
  // stay behind.
  for (const char* n : {"A\\X1", "A\\Y1", "B\\X1"}) d.CfGridLines.push_back(CoreLine(0, 0, 1, 0, n));
  CfOpeningIndexRec o;
  o.SetStr(12, 255, "A");
  d.CfCoreLineOpeningIndex = {o, o};
  d.CfCoreLineOpeningIndex[1].SetStr(12, 255, "B");
  d.CfCoreLineOpeningSegs = {SegOf(1, 0, 2, 0), SegOf(5, 5, 6, 5)};
  AddBeam(d.CfBeamIndex, d.CfBeamSegs, "B", "G1[300*600]", 0, 0, 1, 1);
  AddBeam(d.CfBeamIndex, d.CfBeamSegs, "A", "G2[300*700]", 2, 0, 3, 1);
  ASSERT_TRUE(CopyCoreLineSetToUnderlay(d, e, w));

  Strings grid;
  for (const auto& g : e.CfCurGridLines) grid.push_back(g.Name());
  EXPECT_EQ(grid, (Strings{"D\\X1", "D\\Y1"}));
  EXPECT_TRUE(e.ShowGridLines);
  ASSERT_EQ(e.CfCurOpeningIndex.size(), 1u);
  EXPECT_EQ(e.CfCurOpeningIndex[0].Owner(), "D");
  EXPECT_EQ(e.CfCurOpeningSegs[0].X1(), 1.0f);
  ASSERT_EQ(e.CfCalcBeamIndex.size(), 1u);
  EXPECT_EQ(e.CfCalcBeamIndex[0].Str(50, 63), "D");
  EXPECT_EQ(e.CfCalcBeamIndex[0].I32(0), 0);
  EXPECT_EQ(e.CfCalcBeamIndex[0].I32(4), 4);
  EXPECT_EQ(e.CfCalcBeamSegs[0].X1(), 2.0f) << "the second beam's outline, renumbered";
  EXPECT_EQ(e.CurCoreLineSet.Str(16, 63), "D");
  EXPECT_EQ(e.CurUnderlayName, "D");

  // The new underlay record takes floor 2 and the 0.15 slab from the boxes, its 0.05 scale from A,
  // and a multiplier of 1.
  ASSERT_EQ(d.CfUnderlays.size(), 2u);
  const CfUnderlayRec& made = d.CfUnderlays[1];
  EXPECT_EQ(made.Name(), "D");
  EXPECT_EQ(made.SetName(), "D");
  EXPECT_EQ(made.I32(68), 2);
  EXPECT_FLOAT_EQ(made.F32(72), 0.15f);
  EXPECT_FLOAT_EQ(made.F32(64), 0.05f);
  EXPECT_EQ(d.CfUnderlayMuls.size(), 2u);
  EXPECT_EQ(d.CfUnderlayMuls[1].Multiplier(), 1);
  EXPECT_FLOAT_EQ(e.UnderlayScale, 0.05f);
}

TEST_F(SetCopy, RoomsOfTheActiveTabAreCopiedOnceWithTheDestinationsFloorAndMultiplier) {
  // Rooms on A in tab 0 are copied. 外壁 is in tab 1 and 他の図 lies on B, so neither is copied. The
  // copies take floor 2 and multiplier 1, while the originals keep theirs.
  AddRoom(d, "事務室", 0, 3, "A", {Item(101, "床")});
  AddRoom(d, "外壁", 1, 1, "A", {});
  AddRoom(d, "他の図", 0, 1, "B", {});
  AddRoom(d, "会議室", 0, 2, "A", {Item(301, "壁")});
  e.Page1 = 0;
  e.CopyWithRooms = true;
  ASSERT_TRUE(CopyCoreLineSetToUnderlay(d, e, w));

  Strings rooms;
  for (const CfRoomRec& r : d.CfRooms)
    rooms.push_back(r.Name() + "@" + r.UnderlayName() + " f" + std::to_string(r.I32(8)) + " x" +
                    std::to_string(r.Multiplier()) + " m" + std::to_string(r.I32(556)));
  EXPECT_EQ(rooms, (Strings{"事務室@A f0 x3 m0", "外壁@A f0 x1 m0", "他の図@B f0 x1 m0", "会議室@A f0 x2 m0",
                            "事務室@D f2 x1 m0", "会議室@D f2 x1 m0"}));
  // The two copied rooms add one row each to the two already there, so four rows in all.
  EXPECT_EQ(d.CfRoomItems.size(), 4u) << "each copy keeps its rows";
  EXPECT_EQ(e.RoomEditState, 0);
  // The flag is cleared after the copy, so a later copy does not bring the rooms again.
  EXPECT_FALSE(e.CopyWithRooms);
}

TEST_F(SetCopy, RefusedCopiesChangeNothing) {
  const struct {
    const char* source;
    const char* dest;
    const char* message;
  } cases[] = {
      {kNoCopySource, "*D", kNoCopySource},
      {"", "*D", kNoCopySource},
      {"Z", "*D", kCopySourceUnknown},
      {"A", "", kCopyTargetMissing},
      {"A", "*A", kCopyTargetHasSet},
      {"A", "B", kCopyTargetHasSet},
  };
  for (const auto& c : cases) {
    // Clearing the shown texts lets each case expect exactly its own message.
    io.shown.clear();
    e.CopySource = c.source;
    e.UnderlayName = c.dest;
    // kNoCopySource given as the source is refused like an empty source. "*A" and "B" both name
    // underlays that already own a set.
    EXPECT_FALSE(CopyCoreLineSetToUnderlay(d, e, w)) << c.source << ">" << c.dest;
    EXPECT_EQ(Messages(), Strings{c.message}) << c.source << ">" << c.dest;
    EXPECT_EQ(d.CfUnderlays.size(), 1u);
    EXPECT_TRUE(e.CfCurCoreLines.empty());
  }
}

TEST_F(SetCopy, ASecondCopyOntoTheSameUnderlayIsRefused) {
  // The first copy gives D a set, so the second copy hits the same refusal and adds no underlay.
  ASSERT_TRUE(CopyCoreLineSetToUnderlay(d, e, w));
  e.CopySource = "A";
  EXPECT_FALSE(CopyCoreLineSetToUnderlay(d, e, w));
  EXPECT_EQ(Messages(), Strings{kCopyTargetHasSet});
  EXPECT_EQ(d.CfUnderlays.size(), 2u) << "no second record for D";
}

TEST_F(SetCopy, AHeightBoxThatIsNoNumberStopsTheCopyFirst) {
  // A comma decimal is no number, so the copy stops with one message before any record changes.
  e.SlabText = "0,15";
  EXPECT_FALSE(CopyCoreLineSetToUnderlay(d, e, w));
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(d.CfUnderlays.size(), 1u);
  EXPECT_TRUE(e.CfCurCoreLines.empty());
}

struct RoomUnderlay : CoreSetFixture {};

// The room's underlay, B, is written at offset 448. The first list names B without the asterisk,
// so nothing changes; the second lists "*B" at index 2, which becomes the choice. The checks after
// the loop see the second case: B's two lines and beam are loaded, the underlay index is 1, and
// the first integer of B's set record becomes 1.
TEST_F(RoomUnderlay, TheRoomsUnderlayBecomesCurrentOnlyWhenListedWithASet) {
  AddUnderlay(d, "A", 1, 0.15f, 0.05f, "A");
  AddUnderlay(d, "B", 1, 0.15f, 0.02f, "B");
  AddCoreLineSet(d, "A", {NamedCore(0, 0, 1, 0, "RC壁/200/")});
  AddCoreLineSet(d, "B", {NamedCore(0, 0, 2, 0, "RC壁/200/"), NamedCore(2, 0, 2, 2, "RC壁/200/")});
  AddBeam(d.CfBeamIndex, d.CfBeamSegs, "B", "G1[300*600]", 0, 0, 1, 1);
  e.Room.room.SetStr(448, 63, "B");
  e.CurUnderlayName = "A";
  const struct {
    Strings choices;
    int choice;
    const char* current;
  } cases[] = {{{"*A", "B"}, -1, "A"}, {{"*A", "B", "*B"}, 2, "B"}};
  for (const auto& c : cases) {
    e.UnderlayChoices = c.choices;
    e.UnderlayChoice = -1;
    SwitchToRoomUnderlay(d, e, w);
    EXPECT_EQ(e.UnderlayChoice, c.choice);
    EXPECT_EQ(e.CurUnderlayName, c.current);
  }
  EXPECT_EQ(e.CfCurCoreLines.size(), 2u);
  EXPECT_EQ(e.CfCalcBeamIndex.size(), 1u);
  EXPECT_EQ(e.CfCurBeamIndex.size(), 1u);
  EXPECT_EQ(e.CurUnderlayIndex, 1);
  EXPECT_EQ(d.CfCoreLineSets[1].I32(0), 1);
}

TEST_F(RoomUnderlay, TheLinesDrawnOnTheCurrentUnderlayAreKeptWhenTheRoomsUnderlayComes) {
  AddUnderlay(d, "A", 1, 0.15f, 0.05f, "A");
  AddUnderlay(d, "B", 1, 0.15f, 0.05f, "B");
  AddCoreLineSet(d, "A", {NamedCore(0, 0, 1, 0, "A1")});
  AddCoreLineSet(d, "B", {NamedCore(0, 0, 2, 0, "B1")});
  e.UnderlayChoices = {"*背景壁紙None", "*A", "*B"};
  // Each switch writes the lines of the underlay being left back to its set, so A2 and B2 survive.
  // Returning to A loads A1 and A2, and the store holds both sets.
  for (const char* n : {"A", "B"}) {
    e.Room.room.SetStr(448, 63, n);
    SwitchToRoomUnderlay(d, e, w);
    // A line drawn on each underlay while it is current.
    e.CfCurCoreLines.push_back(NamedCore(0, 1, 1, 1, std::string(n) + "2"));
  }
  e.Room.room.SetStr(448, 63, "A");
  SwitchToRoomUnderlay(d, e, w);
  Strings names;
  for (const auto& c : e.CfCurCoreLines) names.push_back(c.Name());
  EXPECT_EQ(names, (Strings{"A1", "A2"}));
  names.clear();
  for (const auto& c : d.CfCoreLines) names.push_back(c.Name());
  EXPECT_EQ(names, (Strings{"B1", "B2", "A1", "A2"}));
}

struct Rebuild : CoreSetFixture {};

// Page 2 is the axis tab. Only there does the LGS line join the room's lines, and an integer of 1
// at offset 4 of the core record stops it even there. Every rebuild in mode 0 leaves state 2.
TEST_F(Rebuild, OnlyTheAxisTabCollectsSameAxisWallsAndTheCoreCanForbidIt) {
  const struct {
    int page;
    int32_t gate;
    size_t lines;
  } cases[] = {{2, 0, 1}, {0, 0, 0}, {2, 1, 0}};
  for (const auto& c : cases) {
    e = CfEditor{};
    e.CfCurCoreLines = {NamedCore(0, 0, 2, 0, "LGS")};
    e.UnderlayName = "1F.bmp";
    e.Page1 = c.page;
    e.Room.room.SetI32(8, 1);
    e.Room.room.SetI32(20, c.page);
    e.Room.core.SetI32(4, c.gate);
    RecalcRoomWithCoreLines(d, e, w, 0);
    EXPECT_EQ(e.Room.lines[CfRoomRecords::kLines].size(), c.lines) << c.page << " " << c.gate;
    EXPECT_EQ(e.RoomEditState, 2);
  }
}

TEST_F(Rebuild, ACommittedRebuildKeepsTheRoomsPlace) {
  AddRoom(d, "軸関連_1F", 2, 1, "1F.bmp", {});
  d.CfRooms[0].SetI32(8, 1);
  e.Page1 = 2;
  e.UnderlayName = "1F.bmp";
  e.CfCurCoreLines = {NamedCore(0, 0, 2, 0, "LGS"), NamedCore(5, 0, 6, 0, "ALC")};
  // Loading the grid room must succeed (return 0) so that the rebuild in mode 1 writes back into
  // that room. Afterwards the state returns to 0, the room count stays at one, and both lines are
  // stored.
  ASSERT_EQ(LoadGridRoomIntoWorkLists(d, e, w, 0, 0, "", false), 0);
  RecalcRoomWithCoreLines(d, e, w, 1);
  EXPECT_EQ(e.RoomEditState, 0);
  ASSERT_EQ(d.CfRooms.size(), 1u);
  EXPECT_EQ(d.CfRooms[0].Name(), "軸関連_1F");
  EXPECT_EQ(d.CfRoomLines.size(), 2u);
}

}  // namespace
}  // namespace vorb::test
