// Secondary walls on one axis: the kinds collected, runs of core lines
// joined into wall lines from their free ends, heights from the core lines
// or the storey, the location's record, the elevation lowered under the
// beams that cross a wall, and the message when nothing is collected.
#include "takeoff/location/CfSameAxisWalls.h"

#include "CoreSetHelpers.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// Fixture for the tests below: tab 2, an underlay name with a leading "*" and a ".bmp" extension,
// and a slab of 0.15 m that the storey height is reduced by.
struct SameAxisWalls : CoreSetFixture {
  void SetUp() override {
    CoreSetFixture::SetUp();
    e.Page1 = 2;
    e.UnderlayName = "*1F平面図.bmp";
    e.SlabText = "0.15";
  }
  const std::vector<CfLineRec>& Lines() const { return e.Room.lines[CfRoomRecords::kLines]; }
  // Renders each wall line as "kind (x1,y1)-(x2,y2)" with three-decimal trimmed coordinates, so
  // that direction as well as position is compared.
  Strings Walls() const {
    Strings out;
    for (const CfLineRec& l : Lines())
      out.push_back(l.KindName() + " (" + FormatTrim3(l.X1()) + "," + FormatTrim3(l.Y1()) + ")-(" + FormatTrim3(l.X2()) +
                    "," + FormatTrim3(l.Y2()) + ")");
    return out;
  }
};

TEST_F(SameAxisWalls, TheSecondaryWallKinds) {
  const struct {
    const char* name;
    bool taken;
  } cases[] = {{"LGS/100/", true}, {"木軸", true}, {"耐火ボード", true}, {"遮音壁", true}, {"CB/150/", true},
               {"押出成形", true}, {"ALC/100/", true}, {"界壁", true},    {"その他", true}, {"RC壁/200/", false},
               {"Dmy", false}};
  // The secondary kinds are matched by name, with or without a "/thickness/" suffix; RC walls and
  // dummies are not collected.
  for (const auto& c : cases) EXPECT_EQ(IsSecondaryWallName(c.name), c.taken) << c.name;
}

TEST_F(SameAxisWalls, RunsJoinAtTheirFreeEndsAndStartNearerTheFarPoint) {
  // The first two LGS lines share the point (2,0) and join; the third is 2 m away and stays apart;
  // the RC wall is not secondary.
  e.CfCurCoreLines = {NamedCore(0, 0, 2, 0, "LGS", 1), NamedCore(2, 0, 5, 0, "LGS", 1), NamedCore(7, 0, 9, 0, "LGS", 1),
                      NamedCore(0, 3, 4, 3, "RC壁/200/", 1), NamedCore(0, 5, 0, 8, "その他", 2)};
  CollectSameAxisWalls(d, e, w);
  // Each joined run is written from its far end back to its start, e.g. (0,0)…(5,0) becomes
  // (5,0)-(0,0).
  EXPECT_EQ(Walls(), (Strings{"LGS (5,0)-(0,0)", "LGS (9,0)-(7,0)", "その他 (0,8)-(0,5)"}));
  for (const CfCoreLineRec& c : e.CfCurCoreLines) EXPECT_EQ(c.Trace(), 0) << "marks are cleared";
  // The room's count at offset 148 equals the three lines written.
  EXPECT_EQ(e.Room.room.I32(148), 3);
  EXPECT_EQ(e.RoomEditState, 2);
}

TEST_F(SameAxisWalls, LinesApartInTheListOrOfAnotherHeightMakeWallsOfTheirOwn) {
  // The 2400 and 2600 ALC lines touch but differ in height; the last ALC line matches the second's
  // height but has the LGS line between them in the list.
  e.CfCurCoreLines = {NamedCore(0, 0, 2, 0, "ALC", 1, 2400), NamedCore(2, 0, 5, 0, "ALC", 1, 2600),
                      NamedCore(5, 0, 6, 0, "LGS", 1), NamedCore(6, 0, 8, 0, "ALC", 1, 2600)};
  CollectSameAxisWalls(d, e, w);
  EXPECT_EQ(Walls(), (Strings{"ALC (2,0)-(0,0)", "ALC (5,0)-(2,0)", "LGS (6,0)-(5,0)", "ALC (8,0)-(6,0)"}));
}

TEST_F(SameAxisWalls, HeightsComeFromTheCoreLineOrTheStoreyLessTheSlab) {
  CfCoreLineRec waisted = NamedCore(0, 0, 4, 0, "LGS", 1, 2400);
  // The 900 at offset 76 comes back on the wall line in metres, as 0.9 at offset 60.
  waisted.SetI32(76, 900);
  e.CfCurCoreLines = {waisted, NamedCore(0, 2, 2, 2, "ALC", 2)};
  CollectSameAxisWalls(d, e, w);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_FLOAT_EQ(Lines()[0].F32(104), 2.4f);
  EXPECT_FLOAT_EQ(Lines()[0].F32(60), 0.9f);
  // With no height given, the wall takes the storey height less the slab: 3.0 − 0.15 = 2.85.
  EXPECT_NEAR(Lines()[1].F32(104), 3.0f - 0.15f, 1e-6);
  EXPECT_FLOAT_EQ(Lines()[1].F32(60), 0.0f);
  EXPECT_NEAR(Lines()[0].F32(64), 4 * 2.4f, 0.02f) << "the elevation area";
}

TEST_F(SameAxisWalls, ANewLocationIsNamedAfterTheUnderlay) {
  e.CfCurCoreLines = {NamedCore(0, 0, 4, 0, "LGS", 1)};
  CollectSameAxisWalls(d, e, w);
  const CfRoomRec& r = e.Room.room;
  // The name drops the underlay's leading "*" and its extension, while the stored underlay keeps
  // the extension.
  EXPECT_EQ(r.Name(), "軸関連_1F平面図");
  EXPECT_EQ(r.UnderlayName(), "1F平面図.bmp");
  EXPECT_EQ(r.TabKind(), 2);
  // 4000 matches the single 4 m line counted in millimetres.
  EXPECT_EQ(r.I32(24), 4000);
  EXPECT_EQ(r.I32(8), 1);
  EXPECT_EQ(r.Multiplier(), 1);
  EXPECT_FLOAT_EQ(r.F32(12), 0.15f);
  EXPECT_NEAR(r.F32(132), 2.85f, 1e-6);
}

TEST_F(SameAxisWalls, ARecalculationKeepsTheRecord) {
  e.Room.room.SetStr(28, 100, "軸関連_旧");
  e.Room.room.SetI32(140, 4);
  // With RecalcTag set, the name and multiplier set above survive, and only the lines are rebuilt.
  e.RecalcTag = 1;
  e.CfCurCoreLines = {NamedCore(0, 0, 4, 0, "LGS", 1)};
  CollectSameAxisWalls(d, e, w);
  EXPECT_EQ(e.Room.room.Name(), "軸関連_旧");
  EXPECT_EQ(e.Room.room.Multiplier(), 4);
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(SameAxisWalls, NothingToCollectIsSaid) {
  const struct {
    std::vector<CfCoreLineRec> lines;
    bool setOn;
  } cases[] = {{{NamedCore(0, 0, 4, 0, "RC壁/200/")}, true}, {{}, true}, {{NamedCore(0, 0, 4, 0, "LGS")}, false}};
  for (const auto& c : cases) {
    // Cleared on each pass so that Texts holds only this case's message.
    io.shown.clear();
    e.CfCurCoreLines = c.lines;
    e.CoreLineSetOn = c.setOn;
    CollectSameAxisWalls(d, e, w);
    EXPECT_EQ(io.Texts(), Strings{"同軸収集対象の2次壁が未入力です。"});
    EXPECT_TRUE(Lines().empty());
  }
}

TEST_F(SameAxisWalls, LinesInsideAColumnOutlineAreLeftOut) {
  // Four column lines outline a 1 × 1 square; the first LGS line lies inside it, and the second
  // lies outside.
  e.CfCurCoreLines = {NamedCore(0, 0, 1, 0, "柱", 10000), NamedCore(1, 0, 1, 1, "柱", 10000),
                      NamedCore(1, 1, 0, 1, "柱", 10000), NamedCore(0, 1, 0, 0, "柱", 10000),
                      NamedCore(0.2f, 0.5f, 0.8f, 0.5f, "LGS", 1), NamedCore(3, 0, 5, 0, "LGS", 2)};
  CollectSameAxisWalls(d, e, w);
  EXPECT_EQ(Walls(), (Strings{"LGS (5,0)-(3,0)"}));
}

TEST_F(SameAxisWalls, AWallIsLoweredUnderTheBeamThatCrossesIt) {
  // A wall 4 m long, 2.7 high, on a storey of 3.0; a beam 600 deep over
  // x = 1.5 … 2.0.
  e.CfCurCoreLines = {NamedCore(0, 0, 4, 0, "LGS", 1, 2700)};
  AddBeam(e.CfCalcBeamIndex, e.CfCalcBeamSegs, "1F", "G1[500*600]", 1.5f, -0.5f, 2.0f, 0.5f);
  // The "out" beam's rows show no lowering at x = 3…3.5; only the G1 beam affects the top.
  AddBeam(e.CfCalcBeamIndex, e.CfCalcBeamSegs, "1F", "壁外形[500*900]", 3.0f, -0.5f, 3.5f, 0.5f, "out");
  CollectSameAxisWalls(d, e, w);
  ASSERT_EQ(Lines().size(), 1u);
  const CfLineRec& l = Lines()[0];
  // The wall runs from (4,0) to (0,0).
  Strings tops;
  // Each wall line owns the range [TopLineFirst, TopLineEnd) of records in e.Room.tops.
  for (int32_t k = l.TopLineFirst(); k < l.TopLineEnd(); ++k) {
    const CfTopLineRec& t = e.Room.tops[static_cast<size_t>(k)];
    tops.push_back(std::to_string(t.I32(8)) + " b" + std::to_string(t.I32(12)) + " " + FormatTrim3(t.F32(20)) + ">" +
                   FormatTrim3(t.F32(28)) + " " + FormatTrim3(t.F32(36)) + ">" + FormatTrim3(t.F32(40)));
  }
  // Walking from x = 4, the top drops at x = 2 from 2.7 to the beam's underside (3.0 − 0.6 = 2.4),
  // runs under beam 0 to x = 1.5, and rises back to 2.7; the outline then closes down the left
  // side, along the bottom and up the right side.
  EXPECT_EQ(tops, (Strings{"2 b-1 4>2 2.7>2.7", "2 b-1 2>2 2.7>2.4", "2 b0 2>1.5 2.4>2.4", "2 b-1 1.5>1.5 2.4>2.7",
                           "2 b-1 1.5>0 2.7>2.7", "0 b-1 0>0 2.7>0", "0 b-1 0>4 0>0", "0 b-1 4>4 0>2.7"}));
  // The lowered part is 0.5 m long and 0.3 m deep, so 10.8 − 0.15 = 10.65.
  EXPECT_NEAR(l.F32(64), 4 * 2.7f - 0.5f * 0.3f, 0.02f) << "triangles count in hundredths";
}

}  // namespace
}  // namespace vorb::test
