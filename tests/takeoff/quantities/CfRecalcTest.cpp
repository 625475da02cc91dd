// The room recalculation: the line measures less the openings, the plan
// area with its deductions and caption, the choice of the item-row
// builder, and what a room not loaded, a nameless room or a bad smallest
// opening area leaves alone.
#include "takeoff/quantities/CfRecalc.h"

#include "QuantityTestHelpers.h"
#include "common/Numerics.h"

namespace vorb::test {
namespace {

struct Recalc : TakeoffFixture {
  CfEditor e;
  CfGeoWork w;
  void SetUp() override {
    TakeoffFixture::SetUp();
    e = CfEditor{};
    d.Condition = CfCondition{};
    e.Room.room.SetStr(28, 100, "事務室");
    // Edit state 2 counts as a loaded room; with 0, as in the nameless-room test, the
    // recalculation changes no measure.
    e.RoomEditState = 2;
    e.Room.lines[CfRoomRecords::kLines] = Rectangle(4, 4, "RC壁", 2.5f, 0.9f);
  }
  // Returns a reference into the room's line list, so values set through it reach
  // RecalcCurrentRoom.
  CfLineRec& L(int i) { return e.Room.lines[CfRoomRecords::kLines][static_cast<size_t>(i)]; }
  // A line off the outline carrying a plan deduction.
  void AddDeduction(float area) {
    // A zero-length line at (1, 1) adds no length to the outline; only the area stored at field 56
    // matters.
    CfLineRec l = Line(1, 1, 1, 1, "Dmy", 0);
    l.SetF32(56, area);
    e.Room.lines[CfRoomRecords::kLines].push_back(l);
  }
};

// The outline is 4 × 4 = 16 m². On tab 0 the 0.4 deduction is ignored and 2.0 is taken, giving
// 14.00; on tab 1 neither is taken and the area stays 16.00.
TEST_F(Recalc, OnlyDeductionsAboveHalfASquareMetreLeaveAnInteriorPlanArea) {
  const struct {
    int32_t tab;
    float area;
    const char* caption;
  } cases[] = {{0, 14.0f, "平面積=14.00"}, {1, 16.0f, "平面積=16.00"}};
  for (const auto& c : cases) {
    SetUp();
    e.Room.room.SetI32(20, c.tab);
    AddDeduction(0.4f);
    AddDeduction(2.0f);
    RecalcCurrentRoom(d, e, w);
    EXPECT_NEAR(e.Room.room.F32(176), c.area, 1e-4) << c.tab;
    EXPECT_EQ(e.PlanAreaCaption, c.caption) << c.tab;
  }
}

// With a smallest area of 0.5 the 0.4 m² door is not taken from the wall areas: wall 4 × 2.5 = 10,
// waist 4 × 0.9 = 3.6, upper 6.4. With 0.3 it is: 10 − 0.4 = 9.6, 3.6 − 0.36 = 3.24, 6.4 − 0.04 =
// 6.36, and the split is also kept ×1000 as 360 and 40. Skirting and trim lose the 0.4 width
// either way.
TEST_F(Recalc, SmallOpeningsShortenSkirtingAndTrimButStayInTheAreas) {
  // A door 0.4 wide and 1.0 high from the floor on line 1 (4 m, wall 2.5,
  // waist 0.9): 0.04 m² of it lies above the waist, 0.36 below.
  const struct {
    const char* minArea;
    float wall, waist, upper;
    int32_t waistX1000, upperX1000;
  } cases[] = {
      {"0.5", 10.0f, 3.6f, 6.4f, 0, 0},
      {"0.3", 9.6f, 3.24f, 6.36f, 360, 40},
  };
  for (const auto& c : cases) {
    SetUp();
    d.Condition.FittingMin = c.minArea;
    AddOpening(e, 0, "SD-1", 0.4f, 1.0f);
    RecalcCurrentRoom(d, e, w);
    EXPECT_NEAR(L(0).F32(96), 3.6f, 1e-5) << c.minArea;   // skirting
    EXPECT_NEAR(L(0).F32(112), 3.6f, 1e-5) << c.minArea;  // waist trim
    EXPECT_NEAR(L(0).F32(100), 4.0f, 1e-5) << c.minArea;
    EXPECT_NEAR(L(0).F32(64), c.wall, 1e-4) << c.minArea;
    EXPECT_NEAR(L(0).F32(108), c.waist, 1e-4) << c.minArea;
    EXPECT_NEAR(L(0).F32(116), c.upper, 1e-4) << c.minArea;
    EXPECT_EQ(L(0).I32(148), c.waistX1000) << c.minArea;
    EXPECT_EQ(L(0).I32(156), c.upperX1000) << c.minArea;
    EXPECT_NEAR(L(1).F32(64), 10.0f, 1e-4) << "a line without openings";
  }
}

// A waist of 0.005 counts as no waist, so there is no waist area. The trim keeps its full 4 m,
// skirting is 4 − 0.9 = 3.1, and the wall loses 0.9 × 2.0 = 1.8.
TEST_F(Recalc, AWaistOfNoHeightMakesNoWaistWallAndKeepsTheTrim) {
  for (CfLineRec& l : e.Room.lines[CfRoomRecords::kLines]) l.SetF32(60, 0.005f);
  AddOpening(e, 0, "SD-1", 0.9f, 2.0f);
  RecalcCurrentRoom(d, e, w);
  EXPECT_EQ(L(0).F32(108), 0.0f);
  EXPECT_NEAR(L(0).F32(112), 4.0f, 1e-5);
  EXPECT_NEAR(L(0).F32(96), 3.1f, 1e-5);
  EXPECT_NEAR(L(0).F32(64), 10.0f - 1.8f, 1e-4);
}

// The 0.3 raise cuts the room walls to 4 × (2.5 − 0.3) = 8.8, while the outer lines keep 10. The 1
// × 1 opening from the floor splits 0.3/0.7 m² at the raise on the room line, and 0.9/0.1 at the
// 0.9 waist on the outer line.
TEST_F(Recalc, AnFlRaiseLowersTheRoomWallsButNotTheOuterLines) {
  e.Room.room.SetF32(860, 0.3f);
  e.Room.lines[CfRoomRecords::kOutLines] = Rectangle(4, 4, "RC壁", 2.5f, 0.9f);
  d.Condition.FittingMin = "0.1";
  AddOpening(e, 0, "AW-1", 1.0f, 1.0f, 0, "0\\0_0\\0");
  RecalcCurrentRoom(d, e, w);
  const CfLineRec& out = e.Room.lines[CfRoomRecords::kOutLines][0];
  EXPECT_NEAR(L(1).F32(64), 4 * 2.2f, 1e-4);
  EXPECT_NEAR(e.Room.lines[CfRoomRecords::kOutLines][1].F32(64), 10.0f, 1e-4);
  // The room line's opening splits at the raise, the outer line's at the waist.
  EXPECT_EQ(L(0).I32(148), 300);
  EXPECT_EQ(L(0).I32(156), 700);
  EXPECT_NEAR(out.F32(108), 3.6f - 0.9f, 1e-4);
  EXPECT_NEAR(out.F32(116), 6.4f - 0.1f, 1e-4);
}

// Placement 0 takes the 1 × 1 opening from both outer parts (waist −0.9, upper −0.1), 1 only from
// the waist and 2 only from the upper part; the outer split field at 148 stays 0 for all three.
TEST_F(Recalc, AnOuterOpeningLeavesThePartsItsPlacementNames) {
  const struct {
    int32_t placed;
    float waist, upper;
  } cases[] = {{0, 3.6f - 0.9f, 6.4f - 0.1f}, {1, 3.6f - 0.9f, 6.4f}, {2, 3.6f, 6.4f - 0.1f}};
  for (const auto& c : cases) {
    SetUp();
    e.Room.lines[CfRoomRecords::kOutLines] = Rectangle(4, 4, "RC壁", 2.5f, 0.9f);
    AddOpening(e, 0, "AW-1", 1.0f, 1.0f);
    e.Room.openings[0].SetI32(268, c.placed);
    RecalcCurrentRoom(d, e, w);
    const CfLineRec& out = e.Room.lines[CfRoomRecords::kOutLines][0];
    EXPECT_NEAR(out.F32(108), c.waist, 1e-4) << c.placed;
    EXPECT_NEAR(out.F32(116), c.upper, 1e-4) << c.placed;
    EXPECT_EQ(out.I32(148), 0) << c.placed;
  }
}

// A smallest area that does not parse stops the run after one message: the line and room bytes,
// the rows, the empty grid and the bare caption all stay as they were.
TEST_F(Recalc, ASmallestOpeningThatIsNoNumberChangesNothing) {
  d.Condition.FittingMin = "0.5a";
  AddOpening(e, 0, "SD-1", 0.9f, 2.0f);
  e.Room.items = {Item(101, "*床"), Item(101, "ﾓﾙﾀﾙ", 3), Item(101, kLayerMark)};
  const auto before = e.Room;
  RecalcCurrentRoom(d, e, w);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{NotRealMessage("0.5a")});
  EXPECT_EQ(L(0).b, before.lines[CfRoomRecords::kLines][0].b);
  EXPECT_EQ(e.Room.room.b, before.room.b);
  EXPECT_EQ(Names(e.Room.items), Names(before.items));
  EXPECT_EQ(e.Grid.RowCount(), 0);
  EXPECT_EQ(e.PlanAreaCaption, "平面積");
}

// With no name the grid stays empty and no measure is made; with a name but edit state 0 the
// measures still stay 0, while the two rows are kept and shown in the grid.
TEST_F(Recalc, ANamelessOrUnloadedRoomOnlyRefreshesWhatItMay) {
  e.Room.items = {Item(101, "*床", 0, "", "AC"), Item(101, "ﾓﾙﾀﾙ", 3)};
  e.Room.room.SetStr(28, 100, "");
  RecalcCurrentRoom(d, e, w);
  EXPECT_EQ(e.Grid.RowCount(), 0) << "no name: the grid is not refilled";
  EXPECT_EQ(L(0).F32(64), 0.0f);

  e.Room.room.SetStr(28, 100, "事務室");
  e.RoomEditState = 0;
  RecalcCurrentRoom(d, e, w);
  EXPECT_EQ(L(0).F32(64), 0.0f) << "not loaded: no measure changes";
  EXPECT_EQ(e.Room.items.size(), 2u);
  EXPECT_GE(e.Grid.RowCount(), 2);
}

// The 5 × 5 outer outline gives 25000 (m² × 1000) and the caption 25.00, but the plan area field
// keeps its 7.0.
TEST_F(Recalc, TheSoffitBoxShowsTheOuterOutlineAndKeepsThePlanArea) {
  e.SoffitArea = true;
  e.Room.room.SetF32(176, 7.0f);
  e.Room.lines[CfRoomRecords::kOutLines] = Rectangle(5, 5, "RC壁", 2.5f);
  RecalcCurrentRoom(d, e, w);
  EXPECT_EQ(e.Room.room.I32(560), 25000);
  EXPECT_EQ(e.PlanAreaCaption, "平面積=25.00");
  EXPECT_EQ(e.Room.room.F32(176), 7.0f);
}

// Only page 1 with place kind 4 leaves the 天井 rows as they were. In every case each row's field 0
// ends up 0.
TEST_F(Recalc, ThePlaceOfTheScheduleRoomChoosesTheRowBuilder) {
  // An outer staircase keeps its rows as they are; any other place has its
  // rows made again from its measures.
  const struct {
    int page;
    float kind;
    bool kept;
  } cases[] = {{1, 4, true}, {1, 0, false}, {1, 1, false}, {0, 4, false}};
  for (const auto& c : cases) {
    SetUp();
    e.Page1 = c.page;
    LinkSchedule(d, e, {Mat(101, "*床"), Mat(101, "ﾓﾙﾀﾙ"), Mat(101, kLayerMark)}, c.kind);
    const std::vector<CfItemRec> before = {Item(201, "*天井", 0, "", "AC"), Item(201, "岩綿吸音板", 3),
                                           Item(201, kLayerMark)};
    e.Room.items = before;
    RecalcCurrentRoom(d, e, w);
    std::vector<std::string> names, was;
    for (const CfItemRec& r : e.Room.items) names.push_back(r.Str(16, 100));
    for (const CfItemRec& r : before) was.push_back(r.Str(16, 100));
    EXPECT_EQ(names == was, c.kept) << c.page << " " << c.kind;
    for (const CfItemRec& r : e.Room.items) EXPECT_EQ(r.I32(0), 0);
  }
}

// On tab 2 the wall rows come from the single 5 m LGS line with its wall area of 15. The
// unparseable smallest area shows no message, and the caption stays bare.
TEST_F(Recalc, ASameAxisRoomBuildsItsWallRowsFromItsLinesAlone) {
  e.Room.room.SetI32(20, 2);
  e.CfLineTypes = {MeasureOf(101, 5, "L[1]")};
  e.Room.lines[CfRoomRecords::kLines] = {Line(0, 0, 5, 0, "LGS", 3)};
  e.Room.lines[CfRoomRecords::kLines][0].SetF32(64, 15);
  d.Condition.FittingMin = "x";  // not read for walls on one axis
  RecalcCurrentRoom(d, e, w);
  EXPECT_TRUE(io.shown.empty());
  // The blank rows around the block are not carried over.
  EXPECT_EQ(Names(e.Room.items), (std::vector<std::string>{"LGS", "LGS軸壁面積", kLayerMark}));
  EXPECT_EQ(e.PlanAreaCaption, "平面積");
}

}  // namespace
}  // namespace vorb::test
