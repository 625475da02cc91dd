// The current underlay's core-line data stored back into the lists of all
// underlays, the grid lines of a set, the deletion of the shown underlay's
// data (kept for rooms, kept when shared) and of every underlay's, the
// counters and the exclusion of picked lines.
#include "takeoff/location/CfUnderlayStore.h"

#include "CoreSetHelpers.h"
#include "takeoff/items/CfUnderlayLists.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// Each test starts from two underlays, A.jpg and B.jpg, each working over a set named after
// itself, and three core-line sets. Set C.jpg has no underlay of its own. There are grid lines
// with and without an underlay prefix, one opening list entry each for A and B, and one placed
// beam each for B and A.
struct UnderlayStore : CoreSetFixture {
  void SetUp() override {
    CoreSetFixture::SetUp();
    // The arguments are floor 2, slab 0.15, scale 0.05, and the set the underlay works over.
    AddUnderlay(d, "A.jpg", 2, 0.15f, 0.05f, "A.jpg");
    AddUnderlay(d, "B.jpg", 2, 0.15f, 0.05f, "B.jpg");
    // AddCoreLineSet records each set's half-open range at the time it is appended, so the sets
    // are A [0,2), B [2,3) and C [3,4).
    AddCoreLineSet(d, "A.jpg", {NamedCore(0, 0, 1, 0, "A1"), NamedCore(0, 0, 0, 1, "A2")});
    AddCoreLineSet(d, "B.jpg", {NamedCore(0, 0, 2, 0, "non-B1")});
    AddCoreLineSet(d, "C.jpg", {NamedCore(0, 0, 3, 0, "C1")});
    // Names of the form "underlay\line" tie a grid line to that underlay; "X9" has no prefix.
    for (const char* n : {"A.jpg\\X1", "B.jpg\\X1", "X9", "A.jpg\\Y1"}) d.CfGridLines.push_back(CoreLine(0, 0, 1, 0, n));
    for (const char* owner : {"A.jpg", "B.jpg"}) {
      CfOpeningIndexRec o;
      o.SetStr(12, 255, owner);
      d.CfCoreLineOpeningIndex.push_back(o);
      d.CfCoreLineOpeningSegs.push_back(SegOf(0, 0, 1, 1));
    }
    // AddBeam adds four segments per beam, so B's G1 runs over segments 0..4 and A's G2 over 4..8.
    AddBeam(d.CfBeamIndex, d.CfBeamSegs, "B.jpg", "G1", 0, 0, 1, 1);
    AddBeam(d.CfBeamIndex, d.CfBeamSegs, "A.jpg", "G2", 0, 0, 2, 2);
  }
  // Makes the named underlay current as the underlay chooser does.
  void Load(const std::string& name) {
    // The last underlay with a matching name wins; if none matches, CurUnderlayIndex keeps its old
    // value.
    for (size_t i = 0; i < d.CfUnderlays.size(); ++i)
      if (d.CfUnderlays[i].Name() == name) e.CurUnderlayIndex = static_cast<int>(i);
    // The underlay name is kept with a leading "*", the same form that test AnOlderSubUnderlay…
    // writes directly before deleting.
    e.UnderlayName = "*" + name;
    // The underlay is selected first, then its core lines and rooms are loaded into the editor.
    SelectUnderlayByName(d, e, name);
    LoadUnderlayCoreLines(d, e, name);
    LoadUnderlayRooms(d, e, name);
  }
  Strings SetNames() const {
    Strings out;
    // Each set reads as name[start,end) followed by the value at offset 0, for example
    // "A.jpg[0,2)0". The deletion tests expect that value to be 1 for a set kept because it is
    // shared.
    for (const auto& s : d.CfCoreLineSets) out.push_back(CoreLineSetName(s) + "[" + std::to_string(s.I32(8)) + "," +
                                                         std::to_string(s.I32(12)) + ")" + std::to_string(s.I32(0)));
    return out;
  }
  Strings LineNames() const {
    Strings out;
    for (const auto& c : d.CfCoreLines) out.push_back(c.Name());
    return out;
  }
  Strings GridNames() const {
    Strings out;
    for (const auto& c : d.CfGridLines) out.push_back(c.Name());
    return out;
  }
  Strings UnderlayNames() const {
    Strings out;
    for (const auto& u : d.CfUnderlays) out.push_back(u.Name());
    return out;
  }
};

TEST_F(UnderlayStore, TheCurrentSetGoesBackFirstWithItsEditsAndTheOthersFollowRenumbered) {
  // B's stored line "non-B1" is loaded as current, and "take-B2" is added as if drawn on the plan.
  Load("B.jpg");
  e.CfCurCoreLines.push_back(NamedCore(0, 0, 5, 5, "take-B2"));
  e.CfCurGridLines.push_back(CoreLine(0, 0, 1, 1, "B.jpg\\Y1"));
  e.CfCalcBeamIndex.clear();  // the beam G1 was deleted on the plan
  e.CfCalcBeamSegs.clear();
  AddBeam(e.CfCalcBeamIndex, e.CfCalcBeamSegs, "", "G3", 0, 0, 3, 3);
  // Grid lines are split before the swap, in the same order the other tests use.
  SplitUnderlayGridLines(d, e);
  SwapUnderlayCoreData(d, e);

  // The current set is written first with its new size, [0,2). A and C follow, shifted by one
  // line: [2,4) and [4,5).
  EXPECT_EQ(SetNames(), (Strings{"B.jpg[0,2)0", "A.jpg[2,4)0", "C.jpg[4,5)0"}));
  // The expected names show the stored "non-B1" and the drawn "take-B2" coming back as "B1" and
  // "B2".
  EXPECT_EQ(LineNames(), (Strings{"B1", "B2", "A1", "A2", "C1"}));
  // The other underlays' grid lines keep their order, and B's two lines follow at the end.
  EXPECT_EQ(GridNames(), (Strings{"A.jpg\\X1", "X9", "A.jpg\\Y1", "B.jpg\\X1", "B.jpg\\Y1"}));
  ASSERT_EQ(d.CfCoreLineOpeningIndex.size(), 2u);
  EXPECT_EQ(d.CfCoreLineOpeningIndex[0].Owner(), "B.jpg");
  EXPECT_EQ(d.CfCoreLineOpeningIndex[1].Owner(), "A.jpg");
  for (const auto& o : d.CfCoreLineOpeningIndex) EXPECT_EQ(o.I32(0), 0);
  // The other beams first, then the current ones, their runs renumbered.
  ASSERT_EQ(d.CfBeamIndex.size(), 2u);
  EXPECT_EQ(BeamUnderlay(d.CfBeamIndex[0]), "A.jpg");
  EXPECT_EQ(BeamUnderlay(d.CfBeamIndex[1]), "B.jpg");
  // A's G2 now takes segments 0..4, so B's only beam, G3, runs 4..8.
  EXPECT_EQ(d.CfBeamIndex[1].I32(0), 4);
  EXPECT_EQ(d.CfBeamIndex[1].I32(4), 8);
  // Segment 5 is G3's second edge, which starts at (x2, y1) = (3, 0), so its X1 is 3.
  EXPECT_FLOAT_EQ(d.CfBeamSegs[5].X1(), 3.0f);
  // After the swap, every current list and the current set name are empty.
  EXPECT_TRUE(e.CfCurCoreLines.empty());
  EXPECT_TRUE(e.CfCurGridLines.empty());
  EXPECT_TRUE(e.CfCurOpeningIndex.empty());
  EXPECT_EQ(CoreLineSetName(e.CurCoreLineSet), "");
}

// Load is never called here, so there is no current set.
TEST_F(UnderlayStore, WithoutACurrentSetNothingIsWrittenBackButTheCurrentListsEmpty) {
  const auto lines = d.CfCoreLines.size();
  const auto grids = GridNames();
  e.CfCurCoreLines.push_back(NamedCore(0, 0, 1, 1, "stray"));
  SplitUnderlayGridLines(d, e);  // no grid lines current: the stored ones stay
  SwapUnderlayCoreData(d, e);
  // The stray current line is discarded rather than stored.
  EXPECT_EQ(d.CfCoreLines.size(), lines);
  EXPECT_EQ(GridNames(), grids);
  EXPECT_TRUE(e.CfCurCoreLines.empty());
}

TEST_F(UnderlayStore, ASubUnderlaysGridLinesBelongToTheSetItUses) {
  // "A2.jpg" is shown over A's set: its grid lines replace A's, once.
  AddUnderlay(d, "A2.jpg", 2, 0.15f, 0.05f, "A.jpg");
  // Index 2 is A2.jpg, which loads A's set because its set name is A.jpg.
  e.CurUnderlayIndex = 2;
  SelectUnderlayByName(d, e, "A.jpg");
  LoadUnderlayCoreLines(d, e, "A.jpg");
  // The split runs twice to show it is idempotent. A's grid lines move behind the others once and
  // are not duplicated on the second round.
  for (int round = 0; round < 2; ++round) {
    SplitUnderlayGridLines(d, e);
    EXPECT_EQ(GridNames(), (Strings{"B.jpg\\X1", "X9", "A.jpg\\X1", "A.jpg\\Y1"})) << round;
  }
}

TEST_F(UnderlayStore, DeletingTheShownUnderlayKeepsWhatRoomsOrOtherUnderlaysNeed) {
  // Messages come as two texts joined by "\r\n": one about the image, one about the lines.
  const std::string keepImage = std::string(kKeepImageForRooms) + "\r\n" + kKeepSharedLinesToo;
  const struct {
    bool rooms, shared;
    Strings messages, underlays, sets;
  } cases[] = {
      {true, true, {keepImage}, {"A.jpg", "B.jpg"}, {"A.jpg[0,2)0", "B.jpg[2,3)1", "C.jpg[3,4)0"}},
      {true, false, {std::string(kKeepImageForRooms) + "\r\n" + kDropUnsharedLines}, {"A.jpg", "B.jpg"},
       {"A.jpg[0,2)0", "C.jpg[2,3)0"}},
      {false, true, {std::string(kKeepSharedLines) + "\r\n" + kDropImageNoRooms}, {"A.jpg"},
       {"A.jpg[0,2)0", "B.jpg[2,3)1", "C.jpg[3,4)0"}},
      {false, false, {}, {"A.jpg"}, {"A.jpg[0,2)0", "C.jpg[2,3)0"}},
  };
  // Every case restores the fixture data, a fresh editor and an empty message log, so the cases
  // stay independent.
  const TComplexFormulaData base = d;
  for (const auto& c : cases) {
    d = base;
    e = CfEditor{};
    io.Clear();
    if (c.rooms) AddRoom(d, "R", 0, 1, "B.jpg", {});
    // A sub-underlay entry "B.jpg^B-sub.jpg" makes B's lines shared.
    if (c.shared) d.CfSubUnderlays.push_back(NamedEntry(0, "B.jpg^B-sub.jpg"));
    Load("B.jpg");
    DeleteUnderlayCoreData(d, e);
    EXPECT_EQ(io.Texts(), c.messages) << c.rooms << c.shared;
    EXPECT_EQ(UnderlayNames(), c.underlays) << c.rooms << c.shared;
    EXPECT_EQ(SetNames(), c.sets) << c.rooms << c.shared;
    // B's grid line and opening entry go only when the lines are unshared. That leaves 3 of 4 grid
    // lines and 1 of 2 openings.
    const bool linesGone = !c.shared;
    EXPECT_EQ(GridNames().size(), linesGone ? 3u : 4u) << c.rooms << c.shared;
    EXPECT_EQ(d.CfCoreLineOpeningIndex.size(), linesGone ? 1u : 2u) << c.rooms << c.shared;
    EXPECT_EQ(d.CfBeamIndex.size(), 2u);  // placed beams are not touched
    // The current lines survive only when both the image and the lines are kept.
    EXPECT_EQ(e.CfCurCoreLines.empty(), !(c.rooms && c.shared)) << c.rooms << c.shared;
  }
}

TEST_F(UnderlayStore, AnOlderSubUnderlayAsksAboutItsMainsLinesAndItsOwnRooms) {
  // "B-Sb-1.jpg\A.jpg" works over A's set, which A itself still uses.
  AddUnderlay(d, "B-Sb-1.jpg\\A.jpg", 2, 0.15f, 0.05f, "");
  const struct {
    bool roomsOnSub;
    Strings messages, underlays;
  } cases[] = {
      {false, {std::string(kKeepSharedLines) + "\r\n" + kDropImageNoRooms}, {"A.jpg", "B.jpg"}},
      {true, {std::string(kKeepImageForRooms) + "\r\n" + kKeepSharedLinesToo}, {"A.jpg", "B.jpg", "B-Sb-1.jpg\\A.jpg"}},
  };
  for (const auto& c : cases) {
    io.Clear();
    d.CfRooms.clear();
    // A room with an empty underlay name is added in both cases; the expected messages show it
    // does not count as the sub-underlay's room.
    AddRoom(d, "empty underlay name", 0, 1, "", {});
    if (c.roomsOnSub) AddRoom(d, "R", 0, 1, "B-Sb-1.jpg", {});
    const auto underlays = d.CfUnderlays;
    const auto muls = d.CfUnderlayMuls;
    // The name is set without Load, so no set is current during the deletion.
    e.UnderlayName = "*B-Sb-1.jpg\\A.jpg";
    DeleteUnderlayCoreData(d, e);
    EXPECT_EQ(io.Texts(), c.messages) << c.roomsOnSub;
    EXPECT_EQ(UnderlayNames(), c.underlays) << c.roomsOnSub;
    // All three sets stay, because A itself still uses the set the sub-underlay works over.
    EXPECT_EQ(d.CfCoreLineSets.size(), 3u);
    // The underlay lists are restored so the next case deletes from the same starting lists.
    d.CfUnderlays = underlays;
    d.CfUnderlayMuls = muls;
  }
}

TEST_F(UnderlayStore, AKeptUnderlayKeepsItsValuesWithTheSlabInThousandths) {
  // Slab 0.12349 on A is expected back as 0.123, rounded to thousandths, when another underlay is
  // deleted.
  d.CfUnderlays[0].SetF32(72, 0.12349f);
  d.CfUnderlayMuls[0].SetI32(4, 3);
  d.CfUnderlayMuls[0].SetStr(8, 19, "x");
  Load("B.jpg");
  // B has no rooms and its lines are not shared, so only A remains.
  DeleteUnderlayCoreData(d, e);
  ASSERT_EQ(UnderlayNames(), (Strings{"A.jpg"}));
  EXPECT_FLOAT_EQ(d.CfUnderlays[0].F32(72), 0.123f);
  EXPECT_FLOAT_EQ(d.CfUnderlays[0].F32(64), 0.05f);
  EXPECT_EQ(d.CfUnderlays[0].SetName(), "A.jpg");
  EXPECT_EQ(d.CfUnderlayMuls[0].I32(4), 3);
  // The multiplier value at offset 4 survives, but the text at offset 8 comes back empty.
  EXPECT_EQ(d.CfUnderlayMuls[0].Str(8, 19), "");
}

TEST_F(UnderlayStore, DeletingAllKeepsOnlyUnderlaysNamedAfterASetWithRooms) {
  // A2.jpg works over A's set, so its name does not match a set name.
  AddUnderlay(d, "A2.jpg", 2, 0.15f, 0.05f, "A.jpg");
  AddRoom(d, "R", 0, 1, "A.jpg", {});
  AddRoom(d, "S", 0, 1, "A2.jpg", {});  // a sub-underlay's rooms keep nothing
  d.CfSubUnderlays.push_back(NamedEntry(0, "A.jpg^A3.jpg"));
  Load("A.jpg");
  // Only A.jpg survives. It is named after a set and has room R; room S on A2.jpg and the
  // sub-underlay entry keep nothing.
  DeleteAllUnderlayData(d, e);
  EXPECT_EQ(UnderlayNames(), (Strings{"A.jpg"}));
  EXPECT_TRUE(d.CfGridLines.empty());
  EXPECT_TRUE(d.CfCoreLineSets.empty());
  EXPECT_TRUE(d.CfCoreLines.empty());
  EXPECT_TRUE(d.CfCoreLineOpeningIndex.empty());
  EXPECT_TRUE(d.CfSubUnderlays.empty());
  EXPECT_TRUE(e.CfCurCoreLines.empty());
  // Beams and rooms are left as they were.
  EXPECT_EQ(d.CfBeamIndex.size(), 2u);
  EXPECT_EQ(d.CfRooms.size(), 2u);
}

TEST_F(UnderlayStore, CountersShowZerosUntilCounting) {
  Load("A.jpg");
  // With counting off, all three counters read zero.
  EXPECT_EQ(CoreLineCounts(d, e, false), (std::array<std::string, 3>{"全芯=0 現芯=0 ", "全梁=0 現梁=0 ", "全建=0 現建=0 "}));
  // With counting on: core lines total 4 stored, 2 current (A's pair); beams 2 and 1; the third
  // group 2 and 1 from the two opening entries, one of them A's.
  EXPECT_EQ(CoreLineCounts(d, e, true), (std::array<std::string, 3>{"全芯=4 現芯=2 ", "全梁=2 現梁=1 ", "全建=2 現建=1 "}));
}

TEST_F(UnderlayStore, PickedLinesSwitchTheirExclusionAndOnTheInsulationTabTheirName) {
  // Thirty characters are used so that "Excl" plus the name has to be cut.
  const std::string thirty(30, 'W');
  const struct {
    int page, pick, excluded;
    std::string name, excludedAfter, nameAfter;
  } cases[] = {
      {0, 1, 0, "W", "1", "W"},
      {0, 1, 1, "W", "0", "W"},
      {0, 0, 0, "W", "0", "W"},
      {0, 1, 5, "W", "5", "W"},
      {5, 1, 0, thirty, "1", "Excl" + thirty.substr(0, 28)},
      {5, 1, 1, "ExclW", "0", "W"},
  };
  for (const auto& c : cases) {
    e.Page1 = c.page;
    CfCoreLineRec l = NamedCore(0, 0, 1, 0, c.name);
    l.SetI32(0, c.pick);
    l.SetI32(4, c.excluded);
    e.CfCurCoreLines = {l};
    ToggleCoreLineExclusion(e);
    EXPECT_EQ(std::to_string(e.CfCurCoreLines[0].I32(4)), c.excludedAfter) << c.name;
    EXPECT_EQ(e.CfCurCoreLines[0].Name(), c.nameAfter) << c.name;
    // The pick flag is cleared in every case.
    EXPECT_EQ(e.CfCurCoreLines[0].I32(0), 0);
  }
}

}  // namespace
}  // namespace vorb::test
