// Walls on one axis: the measures per wall kind and step, the openings
// deducted and reinforced, and the item rows with their units and work
// types made from those measures.
#include "takeoff/quantities/CfSameAxis.h"

#include <array>

#include "takeoff/items/CfWindowSteps.h"

#include "QuantityTestHelpers.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// Each test starts from an empty room on the floor and tab that SetUp gives it. Records are added
// to e.Room through the helpers and then passed through one same-axis function. Texts and Values
// read back every measure entry in order.
struct SameAxis : TakeoffFixture {
  CfEditor e;
  CfGeoWork w;
  void SetUp() override {
    TakeoffFixture::SetUp();
    e.Room.room.SetStr(28, 100, "軸関連_1F");
    e.Room.room.SetI32(20, 2);
  }
  // A wall line along x of the given length, gross area and waist.
  void AddWall(float x1, float len, const std::string& kind, float gross, float waist = 0, float height = 3) {
    CfLineRec l = Line(x1, 0, x1 + len, 0, kind, height, waist);
    // Offset 64 holds the gross area, which is 15 in the two-step test; after the pass it is still
    // 15 while offset 108 holds the lower step's 6.
    l.SetF32(64, gross);
    e.Room.lines[CfRoomRecords::kLines].push_back(l);
  }
  // A top edge over line i from x1 to x2 at height h.
  void AddTop(int i, float x1, float x2, float h) {
    CfLineRec& l = e.Room.lines[CfRoomRecords::kLines][static_cast<size_t>(i)];
    CfTopLineRec t;
    // The value 2 set here is the code that each section piece built from this top must keep, as
    // the first test checks.
    t.SetI32(8, 2);
    t.SetF32(20, x1);
    t.SetF32(28, x2);
    t.SetF32(36, h);
    t.SetF32(40, h);
    // A line's tops form one run of e.Room.tops: the start is set only while the line has no run
    // yet, and each later call moves the end. Tops for one line must therefore be added one after
    // another, with no other line's tops in between.
    if (l.TopLineEnd() == 0) l.SetI32(140, static_cast<int32_t>(e.Room.tops.size()));
    e.Room.tops.push_back(t);
    l.SetI32(144, static_cast<int32_t>(e.Room.tops.size()));
  }
  // Each entry as "code text", for example "300 LGS\A[1+3]".
  Strings Texts() const {
    Strings out;
    for (const auto& m : e.CfLineTypes) out.push_back(std::to_string(m.I32(0)) + " " + m.Text());
    return out;
  }
  // The value at offset 8 of each entry, in the same order as Texts.
  std::vector<float> Values() const {
    std::vector<float> out;
    for (const auto& m : e.CfLineTypes) out.push_back(m.F32(8));
    return out;
  }
};

TEST_F(SameAxis, AWallsTopLinesUnrollIntoItsFlatElevation) {
  // Tops of plan length 3, a step from 2.4 to 2.7 and 4: the last three
  // run to the right; an earlier one runs to the left, and the whole is
  // moved to start at (0, 0).
  using Seg = std::array<float, 4>;
  struct Case {
    std::vector<Seg> tops;  // x1, x2, lower, upper
    std::vector<Seg> want;
    std::string label;
  };
  const std::vector<Case> cases = {
      {{{0, 3, 2.4f, 2.4f}, {3, 3, 2.4f, 2.7f}, {3, 7, 2.7f, 2.7f}}, {{0, 0, 3, 0}, {3, 0, 3, 0.3f}, {3, 0.3f, 7, 0.3f}}, "0-3"},
      {{{0, 2, 2.4f, 2.4f}, {2, 2, 2.4f, 2.7f}, {2, 2.005f, 2.7f, 2.7f}, {2, 5, 2.7f, 2.7f}},
       {{2, 0, 0, 0}, {0, 0, 0, 0.3f}, {0.005f, 0.3f, 3.005f, 0.3f}}, "0-4"},
  };
  for (const Case& c : cases) {
    e.Room.lines[CfRoomRecords::kLines].clear();
    e.Room.tops.clear();
    AddWall(0, 7, "LGS", 0);
    for (const Seg& t : c.tops) {
      AddTop(0, t[0], t[1], t[2]);
      e.Room.tops.back().SetF32(40, t[3]);
    }
    AddSectionPieces(e, 0);
    ASSERT_EQ(e.SectionPieces.size(), c.want.size()) << c.label;
    for (size_t k = 0; k < c.want.size(); ++k) {
      const CfSegRec& s = e.SectionPieces[k];
      const Seg got = {s.X1(), s.Y1(), s.X2(), s.Y2()};
      for (size_t j = 0; j < 4; ++j) EXPECT_NEAR(got[j], c.want[k][j], 1e-5) << c.label << " piece " << k;
      EXPECT_EQ(s.Value(), 2) << "the piece keeps its top line's code";
    }
    // The text at 164 is the line's top run, 0 to 3 or 0 to 4. The second case has four tops but
    // gives three pieces, so the label follows the tops, not the pieces.
    EXPECT_EQ(e.Room.lines[CfRoomRecords::kLines][0].Str(164, 16), c.label);
  }
}

TEST_F(SameAxis, FireResistiveWallsGetTheDevelopedLengthOfTheirLines) {
  AddWall(0, 4, "耐火壁", 12);
  AddTop(0, 0, 4, 2.4f);
  AddWall(5, 2, "LGS", 6);
  AddTop(1, 5, 7, 2.4f);
  AddWall(8, 3, "耐火壁", 9);
  AddTop(2, 8, 11, 2.4f);
  BuildSameAxisWallMeasures(d, e, w);
  EXPECT_EQ(Texts()[1], "380 耐火壁\\A[1+3]");
  EXPECT_NEAR(Values()[1], 7.0f, 1e-5) << "lines 1 and 3";
  EXPECT_EQ(Values()[4], 0.0f) << "not fire-resistive";
  // Lists that name no line add nothing.
  for (const char* text : {"耐火壁\\A[]", "耐火壁\\A[9+0]", "耐火壁\\A[x]"}) {
    // Line numbers in the list are 1-based, so 0 and 9 fall outside this room's three lines, and x
    // is no number at all.
    e.CfLineTypes[1].SetText(text);
    SumFireproofLengths(e);
    EXPECT_EQ(e.CfLineTypes[1].F32(8), 0.0f) << text;
  }
}

TEST_F(SameAxis, LinesOfOneKindShareTheirThreeMeasures) {
  AddWall(0, 4, "LGS", 12);
  AddWall(5, 2, "ALC", 6);
  AddWall(8, 3, "LGS", 9);
  BuildSameAxisWallMeasures(d, e, w);
  EXPECT_EQ(Texts(), (Strings{"300 LGS\\A[1+3]", "380 LGS\\A[1+3]", "350 LGS\\A[1+3]", "300 ALC\\A[2]", "380 ALC\\A[2]",
                              "350 ALC\\A[2]"}));
  // 21 is the gross area 12 + 9 of the two LGS lines. The 380 and 350 entries stay 0 because there
  // is no fire-resistive kind and no opening.
  EXPECT_EQ(Values(), (std::vector<float>{21, 0, 0, 6, 0, 0}));
}

TEST_F(SameAxis, ATwoStepWallSplitsAtItsWaist) {
  AddWall(0, 5, "RC+LGS", 15, 1.2f);
  BuildSameAxisWallMeasures(d, e, w);
  EXPECT_EQ(Texts(), (Strings{"300 RC\\A[1]", "380 RC+LGS\\A[1]", "350 RC\\A[1]", "300 *LGS\\A[1]", "380 RC+LGS\\A[1]",
                              "350 *LGS\\A[1]"}));
  // The lower step is length × waist, 5 × 1.2 = 6, and takes the lower material's name. The rest,
  // 15 − 6 = 9, goes to the starred upper material.
  EXPECT_NEAR(e.CfLineTypes[0].F32(8), 6.0f, 1e-5);
  EXPECT_NEAR(e.CfLineTypes[3].F32(8), 9.0f, 1e-5);
  const CfLineRec& l = e.Room.lines[CfRoomRecords::kLines][0];
  EXPECT_NEAR(l.F32(108), 6.0f, 1e-5);
  EXPECT_EQ(l.F32(64), 15.0f) << "the gross area stays for the next pass";
}

TEST_F(SameAxis, OpeningsAreDeductedAndReinforcedWithTheirJambs) {
  AddWall(0, 6, "LGS", 18);
  AddTop(0, 0, 6, 2.4f);
  AddOpening(e, 0, "AW-1", 0.9f, 2.0f, 0, "1000\\-100_1900\\-100");
  AddOpening(e, 0, "AW-1", 0.9f, 2.0f, 0, "3000\\-100_3900\\-100");
  AddOpening(e, 0, "SD-1", 0.8f, 2.0f, 0, "4500\\-100_5300\\-100");
  AddOpening(e, 0, "OP-1", 0.5f, 2.0f, 0, "100\\-100_600\\-100");
  BuildSameAxisWallMeasures(d, e, w);
  EXPECT_EQ(Texts(), (Strings{"300 LGS\\A[1]-<AW-1*2+SD-1+OP-1>", "380 LGS\\A[1]", "350 <w+2H>+<w+2H>+<w+2H>"}));
  // Each opening area is w × h: 0.9 × 2.0 = 1.8 twice, 0.8 × 2.0 = 1.6 and 0.5 × 2.0 = 1.0.
  // Together they are 6.2 off the 18.
  EXPECT_NEAR(e.CfLineTypes[0].F32(8), 18 - 1.8f - 1.8f - 1.6f - 1.0f, 1e-4);
  // Width and both jambs of 2.4 for each opening but the OP.
  EXPECT_NEAR(e.CfLineTypes[2].F32(8), 5.7f + 5.7f + 5.6f, 1e-4);
}

TEST_F(SameAxis, ATwoStepWallSplitsItsOpeningsAtTheWaist) {
  // A door 0.9 × 2.0 from the floor through a waist of 1.2, jambs of 2.4:
  // the lower step counts its jambs up to the waist only, the upper step
  // the width and the jambs above the waist.
  AddWall(0, 5, "RC+LGS", 15, 1.2f);
  AddTop(0, 0, 5, 2.4f);
  AddOpening(e, 0, "AW-1", 0.9f, 2.0f, 0, "1000\\-100_1900\\-100");
  BuildSameAxisWallMeasures(d, e, w);
  EXPECT_EQ(Texts(), (Strings{"300 RC\\A[1]-<AW-1>", "380 RC+LGS\\A[1]", "350 H=1.200[2段壁腰高]<2H>",
                              "300 *LGS\\A[1]-<AW-1>", "380 RC+LGS\\A[1]", "350 H=1.200[2段腰上高]<w+2H>"}));
  // Lower: 5 × 1.2 = 6 less 0.9 × 1.2 = 1.08, with jambs 2 × 1.2 = 2.4. Upper: 9 less 0.9 × 0.8 =
  // 0.72, with width 0.9 plus jambs 2 × (2.4 − 1.2).
  const std::vector<float> want = {6 - 1.08f, 0, 2.4f, 9 - 0.72f, 0, 0.9f + 2.4f};
  for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(Values()[k], want[k], 1e-4) << k;
}

TEST_F(SameAxis, AJambWithoutATopEdgeTakesTheWallHeight) {
  AddWall(0, 6, "LGS", 18, 0, 2.7f);
  AddOpening(e, 0, "AW-1", 0.9f, 2.0f, 0, "1000\\-100_1900\\-100");
  e.Room.openings[0].SetI32(272, 1);  // reinforced on both faces
  BuildSameAxisWallMeasures(d, e, w);
  EXPECT_EQ(e.CfLineTypes[2].Text(), "<2w+2H>");
  // With the flag at 272 the width counts twice, 2 × 0.9. With no top edge each jamb is the wall's
  // 2.7.
  EXPECT_NEAR(e.CfLineTypes[2].F32(8), 1.8f + 2.7f + 2.7f, 1e-4);
}

TEST_F(SameAxis, DummyFrameLinesCarryNoOpeningsAndAnEmptyRoomNoMeasures) {
  BuildSameAxisWallMeasures(d, e, w);
  EXPECT_TRUE(e.CfLineTypes.empty());
  AddWall(0, 6, "Dmy_f", 18);
  AddOpening(e, 0, "AW-1", 0.9f, 2.0f, 0, "1000\\-100_1900\\-100");
  BuildSameAxisWallMeasures(d, e, w);
  // A Dmy_f line still gets its three entries, but the opening is neither deducted from its 18 nor
  // reinforced.
  EXPECT_EQ(Texts(), (Strings{"300 Dmy_f\\A[1]", "380 Dmy_f\\A[1]", "350 Dmy_f\\A[1]"}));
  EXPECT_EQ(Values(), (std::vector<float>{18, 0, 0}));
}

struct SameAxisRows : SameAxis {
  void SetUp() override {
    SameAxis::SetUp();
    // The three units that the row builder and the unit lookup match against.
    e.UnitList = {"ヵ所", "m", "m2"};
  }
};

TEST_F(SameAxisRows, EachWallKindGetsItsBlock) {
  e.CfLineTypes = {MeasureOf(300, 21, "LGS\\A[1+3]"), MeasureOf(380, 7, "LGS\\A[1+3]"),
                   MeasureOf(350, 5.7f, "<w+2H>"), MeasureOf(300, 9, "*ALC\\A[2]"), MeasureOf(380, 0, "*ALC\\A[2]"),
                   MeasureOf(350, 0, "*ALC\\A[2]")};
  BuildSameAxisItemRows(d, e);
  // A kind's block is a blank row, the kind row, then area, doubled perimeter and reinforcement
  // rows, then a layer mark. A perimeter or reinforcement row appears only when its measure is
  // non-zero, so ALC has neither.
  EXPECT_EQ(Names(e.Room.items), (Strings{"", "LGS", "LGS軸壁面積", "LGS各壁周長x2", "LGS開口補強", kLayerMark, "", "*ALC",
                                          "ALC軸壁面積", kLayerMark, ""}));
  // The perimeter row doubles the 380 value, 7 × 2 = 14.
  EXPECT_EQ(Quantities(e.Room.items), (std::vector<float>{0, 21, 21, 14, 5.7f, 0, 0, 9, 9, 0, 0}));
  EXPECT_EQ(e.Room.items[1].Str(kItemFormula, 255), "A[1+3]");
  EXPECT_EQ(e.Room.items[1].LinkText(), "AC");
  EXPECT_EQ(e.Room.items[4].Str(kItemFormula, 255), "<w+2H>");
  EXPECT_EQ(e.Room.items[2].Str(kItemUnit, 20), "m2");
  EXPECT_EQ(e.Room.items[3].Str(kItemUnit, 20), "m");
  // Offset 124 of the room core ends up with the item count, 11 here.
  EXPECT_EQ(e.Room.core.I32(124), 11);
  // After the rows are built, every measure's value is left at -9999.
  for (const auto& m : e.CfLineTypes) EXPECT_EQ(m.F32(8), -9999.0f);
}

TEST_F(SameAxisRows, AKindWithoutItsFollowersCountsThemAsNothing) {
  const std::vector<std::vector<CfNamedEntryRec>> lists = {
      {},
      {MeasureOf(300, 12, "LGS\\A[1]")},
      {MeasureOf(300, 12, "LGS\\A[1]"), MeasureOf(380, 2, "LGS\\A[1]")},
  };
  const std::vector<Strings> names = {
      {""},
      {"", "LGS", "LGS軸壁面積", kLayerMark, ""},
      {"", "LGS", "LGS軸壁面積", "LGS各壁周長x2", kLayerMark, ""},
  };
  for (size_t k = 0; k < lists.size(); ++k) {
    e.CfLineTypes = lists[k];
    BuildSameAxisItemRows(d, e);
    EXPECT_EQ(Names(e.Room.items), names[k]) << k;
    // Even an empty list yields the leading blank row, with code 300, and a count of 1.
    EXPECT_EQ(e.Room.items[0].Code(), 300) << k;
    EXPECT_EQ(e.Room.core.I32(124), static_cast<int32_t>(names[k].size())) << k;
  }
}

TEST_F(SameAxisRows, UnitsAreTheProjectsOwnSpelling) {
  const struct {
    Strings units;
    const char* m;
    const char* m2;
  } cases[] = {
      {{"ヵ所", "ｍ", "㎡"}, "ｍ", "㎡"},
      {{"m2", "m"}, "m2", "m2"},  // the first metre-like unit, even a square one
      {{"ヵ所", "本"}, "", ""},
  };
  for (const auto& c : cases) {
    e.UnitList = c.units;
    EXPECT_EQ(FindMeasureUnitText(e, "m"), c.m);
    EXPECT_EQ(FindMeasureUnitText(e, "m2"), c.m2);
    // ヵ所 is not metre-like, so asking for it gives "" even when the list holds it.
    EXPECT_EQ(FindMeasureUnitText(e, "ヵ所"), "");
  }
}

TEST_F(SameAxisRows, WorkTypesComeFromTheWallHeaders) {
  d.CfWallHeaders = {NamedEntry(0, "□ALC_ALC工事"), NamedEntry(0, "□LGS/65_軽鉄工事"), NamedEntry(0, "НLGS_ボード工事"),
                     NamedEntry(0, "□耐火_耐火工事")};
  e.Room.items = {Item(300, "LGS/65/PB軸壁面積", 10), Item(300, "LGS 付 PB", 3), Item(300, "*LGS", 10),
                  Item(300, "耐火間仕切", 4), Item(300, "LGS", 0), Item(500, "LGS/65", 3)};
  e.Room.items[3].SetStr(kItemWork, 100, "既定");
  AssignSameAxisWorkTypes(d, e);
  Strings works;
  for (const auto& r : e.Room.items) works.push_back(r.Str(kItemWork, 100));
  // The first row takes the LGS/65 header and the spaced LGS row takes the plain LGS one. A
  // starred row, a row of quantity 0 and a code-500 row get none, and a row that already has a
  // type keeps it.
  EXPECT_EQ(works, (Strings{"軽鉄工事", "ボード工事", "", "既定", "", ""}));
}

}  // namespace
}  // namespace vorb::test
