// The records of an underlay's calibration and adjustment: the scale kept
// with a registered image, a new underlay's floor, record and one core-line
// set, and an adjusted "AJ-" copy taking the place of its underlay.
#include "takeoff/location/CfUnderlayScale.h"

#include <algorithm>

#include "CoreSetHelpers.h"
#include "takeoff/items/CfUnderlayLists.h"
#include "takeoff/location/CfUnderlayChoice.h"
#include "takeoff/location/CfUnderlayStore.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// Names of the underlay records in stored order, which the adoption tests compare to see which
// records went and where new ones were appended.
Strings UnderlayNames(const TComplexFormulaData& d) {
  Strings out;
  for (const CfUnderlayRec& u : d.CfUnderlays) out.push_back(u.Name());
  return out;
}

// Names of the core-line sets in d, in stored order.
Strings SetNames(const TComplexFormulaData& d) {
  Strings out;
  for (const CfCoreLineSetRec& s : d.CfCoreLineSets) out.push_back(CoreLineSetName(s));
  return out;
}

// A room record whose underlay name is written by SetStr at 448 with 63, and read back by
// UnderlayName in RoomUnderlays.
CfRoomRec RoomOn(const std::string& underlay) {
  CfRoomRec r;
  r.SetStr(448, 63, underlay);
  return r;
}

struct UnderlayScale : CoreSetFixture {
  // Puts an underlay into the editor: index, name and shown flag first, then its selection, its
  // core lines and its rooms. For a name with no record FindUnderlay gives -1, as when A.jpg is
  // loaded before it is registered.
  void Load(const std::string& name) {
    e.CurUnderlayIndex = FindUnderlay(d, name);
    e.UnderlayName = name;
    e.UnderlayShown = true;
    SelectUnderlayByName(d, e, name);
    LoadUnderlayCoreLines(d, e, name);
    LoadUnderlayRooms(d, e, name);
  }
};

TEST_F(UnderlayScale, ARegisteredImageKeepsTheNewScaleAnUnregisteredOneIsReported) {
  AddUnderlay(d, "A.jpg", 2, 0.15f, 0.02f, "A.jpg");
  AddCoreLineSet(d, "A.jpg", {NamedCore(0, 0, 1, 0, "A1")});
  // The new scale goes both to the underlay record at offset 64 and to its core-line set at offset
  // 80.
  EXPECT_TRUE(StoreUnderlayScale(d, e, "A.jpg", 0.05f));
  EXPECT_FLOAT_EQ(d.CfUnderlays[0].F32(64), 0.05f);
  EXPECT_FLOAT_EQ(d.CfCoreLineSets[0].F32(80), 0.05f);
  // An unregistered image returns false and adds no record, and A's scale stays untouched.
  EXPECT_FALSE(StoreUnderlayScale(d, e, "B.jpg", 0.1f));
  EXPECT_EQ(UnderlayNames(d), (Strings{"A.jpg"}));
  EXPECT_FLOAT_EQ(d.CfUnderlays[0].F32(64), 0.05f);
}

TEST_F(UnderlayScale, ANewUnderlayGoesOneFloorAboveTheHighestUntilTheListEnds) {
  struct Case {
    std::vector<int32_t> floors;
    int items;
    int32_t floor;
  };
  // With 5 floor entries the new floor is the highest so far plus one while that is at most 6:
  // none gives 2, {3, 1} gives 4 and {5} gives 6, but {6} would give 7 and falls back to 2.
  for (const Case& c : {Case{{}, 5, 2}, Case{{2}, 5, 3}, Case{{3, 1}, 5, 4}, Case{{6}, 5, 2}, Case{{5}, 5, 6}}) {
    TComplexFormulaData data;
    for (int32_t f : c.floors) AddUnderlay(data, "x.jpg", f, 0.15f);
    EXPECT_EQ(NewUnderlayFloor(data.CfUnderlays, c.items), c.floor) << c.floors.size() << " " << c.items;
  }
}

TEST_F(UnderlayScale, RegistrationWritesTheRecordAndItsMultiplier) {
  AddUnderlay(d, "A.jpg", 2, 0.15f);
  RegisterUnderlay(d, "平面図.jpg", 0.05f, 3, 0.2f);
  ASSERT_EQ(d.CfUnderlays.size(), 2u);
  ASSERT_EQ(d.CfUnderlayMuls.size(), 2u);
  const CfUnderlayRec& u = d.CfUnderlays[1];
  EXPECT_EQ(u.Name(), "平面図.jpg");
  EXPECT_FLOAT_EQ(u.F32(64), 0.05f);
  EXPECT_EQ(u.I32(68), 3);
  EXPECT_FLOAT_EQ(u.F32(72), 0.2f);
  EXPECT_EQ(u.SetName(), "平面図.jpg");
  // The new multiplier entry has 0 at offset 0 and a multiplier of 1.
  EXPECT_EQ(d.CfUnderlayMuls[1].I32(0), 0);
  EXPECT_EQ(d.CfUnderlayMuls[1].Multiplier(), 1);
}

TEST_F(UnderlayScale, ANewlyCalibratedImageGetsOneSetOfItsOwn) {
  Load("A.jpg");
  // A.jpg has no set yet, so the editor gets a new one under its name, with the scale at offset 80
  // and its first 16 bytes zero.
  EXPECT_TRUE(TakeCoreLineSet(d, e, "A.jpg", 0.05f));
  EXPECT_EQ(CoreLineSetName(e.CurCoreLineSet), "A.jpg");
  EXPECT_FLOAT_EQ(e.CurCoreLineSet.F32(80), 0.05f);
  for (size_t k = 0; k < 16; ++k) EXPECT_EQ(e.CurCoreLineSet.b[k], 0) << k;
  EXPECT_EQ(e.CurUnderlayName, "A.jpg");
  // Storing the editor back leaves exactly one set in d.
  SwapUnderlayCoreData(d, e);
  EXPECT_EQ(SetNames(d), (Strings{"A.jpg"}));
}

TEST_F(UnderlayScale, CalibratingARegisteredImageAgainChangesOnlyItsScale) {
  AddUnderlay(d, "A.jpg", 2, 0.15f, 0, "A.jpg");
  AddUnderlay(d, "B.jpg", 2, 0.15f, 0.05f, "B.jpg");
  AddCoreLineSet(d, "B.jpg", {NamedCore(0, 0, 2, 0, "B1")});
  AddCoreLineSet(d, "A.jpg", {NamedCore(0, 0, 1, 0, "A1"), NamedCore(0, 0, 0, 1, "A2")});
  // With its set loaded, and with it only stored: never a second one.
  for (bool loaded : {true, false}) {
    CfEditor fresh;
    // Each round starts from a fresh editor but keeps d, so the second round runs on the sets
    // stored by the first.
    e = fresh;
    if (loaded) Load("A.jpg");
    EXPECT_TRUE(StoreUnderlayScale(d, e, "A.jpg", 0.04f));
    // A's set already exists, so none is taken; in both rounds the editor still ends with A's two
    // lines.
    EXPECT_FALSE(TakeCoreLineSet(d, e, "A.jpg", 0.04f)) << loaded;
    EXPECT_EQ(e.CfCurCoreLines.size(), 2u) << loaded;
    SwapUnderlayCoreData(d, e);
    Strings names = SetNames(d);
    // Storing back may reorder the sets, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Strings{"A.jpg", "B.jpg"})) << loaded;
    // Three core lines remain in d, B1, A1 and A2, none of them doubled.
    EXPECT_EQ(d.CfCoreLines.size(), 3u) << loaded;
    EXPECT_FLOAT_EQ(d.CfUnderlays[0].F32(64), 0.04f);
  }
}

struct AdjustedUnderlay : UnderlayScale {
  void SetUp() override {
    UnderlayScale::SetUp();
    AddUnderlay(d, "B.jpg", 2, 0.15f, 0.05f, "B.jpg");
    AddUnderlay(d, "plan.jpg", 3, 0.2f, 0.05f, "plan.jpg");
    AddUnderlay(d, "C.jpg", 2, 0.15f, 0.05f, "C.jpg");
    // plan.jpg, record 1, gets multiplier 4 at offset 4, which the adjusted copy must carry over.
    d.CfUnderlayMuls[1].SetI32(4, 4);
    AddCoreLineSet(d, "plan.jpg", {NamedCore(0, 0, 1, 0, "P1")});
    AddCoreLineSet(d, "C.jpg", {NamedCore(0, 0, 1, 0, "C1")});
    // Grid lines are named by their underlay and a backslash; two of the three belong to plan.jpg.
    for (const char* n : {"plan.jpg\\X1", "C.jpg\\X1", "plan.jpg\\Y1"}) d.CfGridLines.push_back(CoreLine(0, 0, 1, 0, n));
    CfOpeningIndexRec o;
    o.SetStr(12, 255, "plan.jpg");
    d.CfCoreLineOpeningIndex.push_back(o);
    d.CfCoreLineOpeningSegs.push_back(SegOf(0, 0, 1, 1));
    AddBeam(d.CfBeamIndex, d.CfBeamSegs, "plan.jpg", "G1", 0, 0, 1, 1);
    d.CfRooms = {RoomOn("plan.jpg"), RoomOn("C.jpg"), RoomOn("plan.jpg")};
    // With plan.jpg loaded, its set, grid lines, opening and beam sit in the editor when the copy
    // is adopted.
    Load("plan.jpg");
  }
  Strings RoomUnderlays() const {
    Strings out;
    for (const CfRoomRec& r : d.CfRooms) out.push_back(r.UnderlayName());
    return out;
  }
};

TEST_F(AdjustedUnderlay, AMainCopyReplacesItsUnderlayAndTakesEverythingOver) {
  // As a main copy, AJ-plan.jpg replaces plan.jpg. The old record goes, and the new one is
  // appended with the new scale and with plan.jpg's floor, offset 72 and multiplier. Rooms, grid
  // lines, the opening and the beam of plan.jpg take the copy's name.
  const CfAdoptResult r = AdoptAdjustedUnderlay(d, e, "AJ-plan.jpg", "plan.jpg", true, 0.06f);
  EXPECT_EQ(r.Name, "AJ-plan.jpg");
  EXPECT_TRUE(r.Added);
  EXPECT_TRUE(r.OldRemoved);
  EXPECT_EQ(UnderlayNames(d), (Strings{"B.jpg", "C.jpg", "AJ-plan.jpg"}));
  ASSERT_EQ(d.CfUnderlayMuls.size(), 3u);
  const CfUnderlayRec& u = d.CfUnderlays[2];
  EXPECT_FLOAT_EQ(u.F32(64), 0.06f);
  EXPECT_EQ(u.I32(68), 3);
  EXPECT_FLOAT_EQ(u.F32(72), 0.2f);
  EXPECT_EQ(u.SetName(), "AJ-plan.jpg");
  EXPECT_EQ(d.CfUnderlayMuls[2].Multiplier(), 4);
  EXPECT_EQ(RoomUnderlays(), (Strings{"AJ-plan.jpg", "C.jpg", "AJ-plan.jpg"}));
  EXPECT_EQ(CoreLineSetName(e.CurCoreLineSet), "AJ-plan.jpg");
  EXPECT_EQ(e.CfCurGridLines[0].Name(), "AJ-plan.jpg\\X1");
  EXPECT_EQ(e.CfCurOpeningIndex[0].Owner(), "AJ-plan.jpg");
  EXPECT_EQ(BeamUnderlay(e.CfCalcBeamIndex[0]), "AJ-plan.jpg");
  // Stored back, every list holds the copy's data once under its name.
  SplitUnderlayGridLines(d, e);
  SwapUnderlayCoreData(d, e);
  EXPECT_EQ(SetNames(d), (Strings{"AJ-plan.jpg", "C.jpg"}));
  Strings grid;
  for (const CfCoreLineRec& g : d.CfGridLines) grid.push_back(g.Name());
  EXPECT_EQ(grid, (Strings{"C.jpg\\X1", "AJ-plan.jpg\\X1", "AJ-plan.jpg\\Y1"}));
  ASSERT_EQ(d.CfCoreLineOpeningIndex.size(), 1u);
  EXPECT_EQ(d.CfCoreLineOpeningIndex[0].Owner(), "AJ-plan.jpg");
  ASSERT_EQ(d.CfBeamIndex.size(), 1u);
  EXPECT_EQ(BeamUnderlay(d.CfBeamIndex[0]), "AJ-plan.jpg");
}

TEST_F(AdjustedUnderlay, AdjustingTheCopyAgainKeepsOneRecord) {
  AdoptAdjustedUnderlay(d, e, "AJ-plan.jpg", "plan.jpg", true, 0.06f);
  // Adopting the copy over itself finds its record, so nothing is added and the rooms keep the
  // copy's name.
  const CfAdoptResult again = AdoptAdjustedUnderlay(d, e, "AJ-plan.jpg", "AJ-plan.jpg", true, 0.06f);
  EXPECT_FALSE(again.Added);
  EXPECT_EQ(UnderlayNames(d), (Strings{"B.jpg", "C.jpg", "AJ-plan.jpg"}));
  EXPECT_EQ(RoomUnderlays(), (Strings{"AJ-plan.jpg", "C.jpg", "AJ-plan.jpg"}));
}

// A bitmap underlay's copy is a JPEG: the bitmap's record is the one that
// goes, not a record of the copy's name without "AJ-".
TEST_F(AdjustedUnderlay, ABitmapsCopyReplacesTheBitmapsRecord) {
  AddUnderlay(d, "scan.bmp", 3, 0.2f, 0.05f, "scan.bmp");
  d.CfRooms.push_back(RoomOn("scan.bmp"));
  Load("scan.bmp");
  const CfAdoptResult r = AdoptAdjustedUnderlay(d, e, "AJ-scan.bmp", "scan.bmp", true, 0.05f);
  // The copy's name takes .jpg in place of .bmp, and the scan.bmp record is the one removed.
  EXPECT_EQ(r.Name, "AJ-scan.jpg");
  EXPECT_TRUE(r.OldRemoved);
  EXPECT_EQ(FindUnderlay(d, "scan.bmp"), -1);
  EXPECT_EQ(RoomUnderlays().back(), "AJ-scan.jpg");
}

TEST_F(AdjustedUnderlay, ASubCopyKeepsItsMainsSetMovesNothingAndKeepsARecordRoomsName) {
  AddUnderlay(d, "sub.jpg", 3, 0.2f, 0.05f, "plan.jpg");
  d.CfRooms.push_back(RoomOn("sub.jpg"));
  Load("plan.jpg");
  // A sub copy, given false, keeps its main's set name plan.jpg and the editor's set, renames no
  // room, and keeps sub.jpg because a room still stands on it.
  const CfAdoptResult r = AdoptAdjustedUnderlay(d, e, "AJ-sub.jpg", "sub.jpg", false, 0.05f);
  EXPECT_TRUE(r.Added);
  EXPECT_FALSE(r.OldRemoved);
  EXPECT_EQ(UnderlayNames(d), (Strings{"B.jpg", "plan.jpg", "C.jpg", "sub.jpg", "AJ-sub.jpg"}));
  EXPECT_EQ(d.CfUnderlays.back().SetName(), "plan.jpg");
  EXPECT_EQ(CoreLineSetName(e.CurCoreLineSet), "plan.jpg");
  EXPECT_EQ(RoomUnderlays(), (Strings{"plan.jpg", "C.jpg", "plan.jpg", "sub.jpg"}));
  // Without rooms on it the unadjusted sub's record goes.
  d.CfRooms.pop_back();
  AddUnderlay(d, "sub2.jpg", 3, 0.2f, 0.05f, "plan.jpg");
  // With no room on sub2.jpg its record is removed, and the multiplier list shrinks with the
  // records.
  EXPECT_TRUE(AdoptAdjustedUnderlay(d, e, "AJ-sub2.jpg", "sub2.jpg", false, 0.05f).OldRemoved);
  EXPECT_EQ(FindUnderlay(d, "sub2.jpg"), -1);
  EXPECT_EQ(d.CfUnderlays.size(), d.CfUnderlayMuls.size());
}

}  // namespace
}  // namespace vorb::test
