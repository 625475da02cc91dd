// The measures of small rooms: floor and ceiling, skirting and waist trim,
// balcony and parapet, corners and moulding, misc rows, and the schedule
// link behind them.
#include <cmath>

#include "../items/ItemTestHelpers.h"
#include "MeasureFixture.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to MeasureFixture; the helpers Box, Outline, Link, Calc, Entry, Texts and Has come
// from it.
struct Measures : MeasureFixture {};

// --- floor and ceiling -------------------------------------------------

TEST_F(Measures, FloorTextFollowsThePlaceKind) {
  struct Case {
    float kind;
    const char* text;
  } cases[] = {{0, "床HTA"}, {1, "床HTA"}, {2, "屋根HTA"}, {3, "外枠HTA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Clears tab 1's schedule rooms so that each case's Link becomes room 0, which a link of 1000
    // reads.
    d.Schedule.ScheduleRooms[1].clear();
    Box(5, 4, {"RC壁"});
    Link("室", c.kind);
    Calc();
    EXPECT_EQ(Entry(101).Text(), c.text);
    // The 5 × 4 outline gives 20 m² whatever the place kind; only the text changes.
    EXPECT_FLOAT_EQ(MeasureQty(Entry(101)), 20.0f);
  }
}

// 20 − (1.2 + 0.8) = 18 m². The beam written with a minus sign stays out of the count of 2 and out
// of the bottom areas.
TEST_F(Measures, CeilingLessTheBeamsThatShowBelowIt) {
  Box(5, 4, {"RC壁"});
  Beam("+0.300*0.600", 1, 1, 3, 1.6f);   // 1.2 m2
  Beam("+0.300*0.600", 1, 2, 3, 2.4f);   // 0.8 m2
  Beam("-0.300*0.300", 1, 3, 3, 3.5f);   // above the ceiling
  Calc();
  EXPECT_EQ(Entry(201).Text(), "部屋HTA-部屋内梁2台平面積(2.000m2)");
  EXPECT_NEAR(MeasureQty(Entry(201)), 18.0f, 1e-4);
  // Storey 3.0, CH 2.4: 0.6 deep beams show 0.0 below the ceiling, so
  // only their bottoms are measured.
  EXPECT_EQ(Texts(301).back(), "*RC梁底面積\\2ヵ所計=2.00m2");
}

TEST_F(Measures, CeilingWithoutBeamsAndBayWindows) {
  struct Case {
    const char* name;
    float kind;
    const char* dims;
    const char* text;
    float qty;
  } cases[] = {
      {"居室", 0, "", "天井面積", 20.0f},
      {"出窓", 1, "a:0b:0c:0d:0", "出窓天井(=1.800x0.600)", 20.0f},
      {"出窓", 1, "a:0b:0c:0.3d:0", "傾斜出窓天井(=1.800x0.671)", 1.8f * std::sqrt(0.45f)},
      {"出窓", 3, "a:0b:0c:0d:0", "出窓庇面(=1.800x0.600)", 20.0f},
      {"出窓", 3, "a:0b:0c:0.3d:0", "傾斜出窓庇(=1.800x0.671)", 1.8f * std::sqrt(0.45f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    d.Schedule.ScheduleRooms[1].clear();
    Outline({{0, 0}, {1.8f, 0}, {1.8f, 0.6f}, {0, 0.6f}}, {"LT0=Dmy", "ｻｲﾄﾞ/100/", "LGS", "ｻｲﾄﾞ/100/"});
    Link(c.name, c.kind, c.dims);
    Calc();
    EXPECT_EQ(Entry(201).Text(), c.text);
    EXPECT_NEAR(MeasureQty(Entry(201)), c.qty, 1e-4);
  }
}

// On page 5 the fold-back line's width picks the form. 9999 takes the line's whole area of 12.
// Otherwise the room field set to closed picks between 20 − 5 = 15 when open and 26 − 20 = 6 when
// closed. QuantityLabel then shows that quantity, or 0.00m2 when there is no line.
TEST_F(Measures, InsulationPageFoldBackForms) {
  struct Case {
    const char* name;
    bool line;
    float width, area;
    int32_t closed;
    const char* floor;
    const char* ceiling;
    float qty;
  } cases[] = {
      {"no line", false, 0, 0, 0, "折返値=0.00m", "折返値=0.00m", 0},
      {"whole area", true, 9999, 12, 0, "HTA[全床面断熱施工]", "HTA[全天井面断熱施工]", 12},
      {"open", true, 0.9f, 5, 0, "20.00m2[床面積]-5.00m2[断熱外面積]", "20.00m2[天井面積]-5.00m2[断熱外面積]", 15},
      {"closed", true, 0.9f, 26, 1, "26.00m2[断熱内面積]-20.00m2[床面積]", "26.00m2[断熱内面積]-20.00m2[天井面積]", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e.Page1 = 5;
    e.Page2 = 0;
    e.QuantityLabel = "x";
    Box(5, 4, {"RC壁"});
    e.Room.room.SetI32(kRoomSoffitX1000, c.closed);
    for (int k : {CfRoomRecords::kHMFloor, CfRoomRecords::kHMCeiling}) {
      Lines(k).clear();
      if (!c.line) continue;
      CfLineRec h;
      h.SetF32(56, c.width);
      h.SetF32(64, c.area);
      Lines(k).push_back(h);
    }
    Calc();
    EXPECT_EQ(Entry(101).Text(), c.floor);
    EXPECT_EQ(Entry(201).Text(), c.ceiling);
    EXPECT_FLOAT_EQ(MeasureQty(Entry(101)), c.qty);
    EXPECT_FLOAT_EQ(MeasureQty(Entry(201)), c.qty);
    EXPECT_EQ(e.QuantityLabel, c.line ? FormatUp2(c.qty) + "m2" : "0.00m2");
  }
}

TEST_F(Measures, ARoomWithoutLinesHasOnlyBeamCorners) {
  Beam("+0.300*0.600", 1, 1, 3, 1.3f);
  // A single line type is made, and the beam corner entry counts 2 places for a quantity of 4.0.
  Calc();
  ASSERT_EQ(e.CfLineTypes.size(), 1u);
  EXPECT_EQ(Entry(504).Text(), "*梁出隅\\2ヶ所");
  EXPECT_FLOAT_EQ(MeasureQty(Entry(504)), 4.0f);
}

// --- skirting and waist trim --------------------------------------------

TEST_F(Measures, SkirtingPerKindWithTheOpeningsAtFloorLevel) {
  Box(5, 4, {"RC壁", "RC壁", "RC柱", "Dmy"});
  Opening(0, "AW-1", 0.8f, 2.0f);
  Opening(1, "SD-1", 0.9f, 2.0f);
  Opening(1, "AW-1", 0.8f, 2.0f);
  Opening(0, "W-1", 1.0f, 1.0f, 1, 0.9f);  // a window: not at floor level
  Opening(3, "D-1", 0.8f, 2.0f);           // on the dummy line
  Calc();
  EXPECT_EQ(Entry(401).Text(), "L[1+2]-<AW-1*2+SD-1>");
  EXPECT_FLOAT_EQ(MeasureQty(Entry(401)), 9.0f);
  EXPECT_EQ(Entry(402).Text(), "L[3]");
  EXPECT_FALSE(Has(403));
}

TEST_F(Measures, SkirtingKindOfALine) {
  struct Case {
    const char* name;
    int32_t code;
  } cases[] = {{"RC壁", 401}, {"RC柱", 402}, {"RC壁RC柱", 402}, {"LGS/65/PB", 403}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Box(5, 4, {c.name});
    Calc();
    EXPECT_EQ(Entry(c.code).Text(), "L[1+2+3+4]");
  }
}

// Place kind 2 with outer lines gives none of the three skirting codes.
TEST_F(Measures, NoSkirtingOnAParapet) {
  Box(5, 4, {"RC壁"});
  Box(6, 5, {"RC壁"}, CfRoomRecords::kOutLines);
  Link("屋上", 2);
  Calc();
  for (int32_t code : {401, 402, 403})
    EXPECT_FALSE(Has(code)) << code;
}

// Trim is listed only for real lines whose waist is above 0.005. AW-1 (0.5 to 1.7) crosses 0.9 and
// is taken off; AW-2 starts at 1.2 and is not.
TEST_F(Measures, WaistTrimOnRealLinesWithAWaist) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<float> waists;
    const char* text;  // nullptr: no entry
  } cases[] = {
      {"waist on lines 2 and 3", {"RC壁"}, {0, 0.9f, 0.9f, 0}, "L[2+3]-<AW-1>"},
      {"only dummies", {"Dmy", "RC壁", "Dmy", "RC壁"}, {0.9f, 0, 0.9f, 0}, nullptr},
      {"a waist of 0.005", {"RC壁"}, {0.005f, 0, 0, 0}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e.Room.openings.clear();
    e.Room.fixtures.clear();
    Box(5, 4, c.lines);
    for (size_t i = 0; i < 4; ++i) Lines()[i].SetF32(kLineWaistHeight, c.waists[i]);
    Opening(1, "AW-1", 1.0f, 1.2f, 1, 0.5f);  // crosses the waist line
    Opening(2, "AW-2", 1.0f, 1.0f, 1, 1.2f);  // above it
    Calc();
    if (c.text)
      EXPECT_EQ(Entry(420).Text(), c.text);
    else
      EXPECT_FALSE(Has(420));
  }
}

TEST_F(Measures, LongRunTextsAreCutAt255Bytes) {
  std::vector<GeoPoint> pts;
  // 120 zigzag points plus one far below make a run label longer than 255 bytes, which must be cut
  // to exactly 255.
  for (int i = 0; i < 120; ++i) pts.push_back({static_cast<float>(i), i % 2 ? 1.0f : 0.0f});
  pts.push_back({60, -10});
  Outline(pts, {"RC壁"});
  Calc();
  EXPECT_EQ(Entry(401).Text().size(), 255u);
}

// --- balcony and parapet -----------------------------------------------

TEST_F(Measures, BalconyDrainRunBetweenItsSideWalls) {
  Outline({{0, 0}, {0, 5}, {2, 5}, {2, 0}}, {"Dmy_f", "RC壁", "RC壁", "RC壁"});
  Outline({{0, 0}, {0, 5}, {2, 5}, {2, 0}}, {"Dmy_f", "手摺/120/", "手摺/120/", "手摺/120/"}, CfRoomRecords::kOutLines);
  e.Room.room.SetI32(kRoomSoffitX1000, 10000);
  Link("ﾊﾞﾙｺﾆｰ", 1);
  Calc();
  EXPECT_EQ(Entry(404).Text(), "L[3] *持出L=2.000m");
  // A dummy, then walls of 2.0, 5.0 and 2.0 m: the drain runs along 5.0.
  EXPECT_FLOAT_EQ(MeasureQty(Entry(404)), 5.0f);
  EXPECT_EQ(Entry(102).Text(), "上げ裏HTA");
  EXPECT_FLOAT_EQ(MeasureQty(Entry(102)), 10.0f);
  // Two corners between the three real outer lines, at their wall height.
  EXPECT_EQ(Entry(411).Text(), "[外面出隅=2.400m*2]");
  // Two corners at a wall height of 2.4 give 2 × 2.4 = 4.8.
  EXPECT_FLOAT_EQ(MeasureQty(Entry(411)), 4.8f);
  // The outer skirting, its copy three codes up and the handrail top.
  EXPECT_EQ(Entry(407).Text(), "L[2+3+4]");
  EXPECT_EQ(Entry(410).Text(), "L[2+3+4]");
  EXPECT_EQ(Entry(415).Text(), "[天端幅=120mm]");
}

TEST_F(Measures, ParapetLinesAtTheirOffsets) {
  Box(10, 10, {"RC壁"});
  Box(10, 10, {"ﾊﾟﾗﾍﾟｯﾄ"}, CfRoomRecords::kOutLines);
  Link("屋上", 2, "a:0.15b:0.6c:0d:0.15e:0.3f:0.12g:0");
  Calc();
  // Each entry runs round the 10 × 10 frame set in by its offset: the 150 mm top width is measured
  // at its centre, 0.075 in, giving 4 × (10 − 0.15) = 39.4.
  struct Case {
    int32_t code;
    const char* text;
    float offset;
  } cases[] = {
      {404, "[天端幅=150mm]", 0.075f},
      {405, "[見付高=300mm]", 0.15f},
      {406, "[顎裏幅=30mm]", 0.135f},
      {407, "[ﾊﾟﾗﾍﾟｯﾄ壁厚=120mm]", 0.12f},
      {409, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Entry(c.code).Text(), c.text);
    EXPECT_NEAR(MeasureQty(Entry(c.code)), 4 * (10 - 2 * c.offset), 1e-3);
  }
  EXPECT_EQ(Entry(408).Text(), "L[+1+2+3+4]");
  EXPECT_FLOAT_EQ(MeasureQty(Entry(408)), 40.0f);
  EXPECT_EQ(Entry(411).Text(), "[外面出隅=0.600m*4]");
  EXPECT_EQ(e.MeasureHighlightSegs.size(), 28u);  // seven entries of four edges
}

TEST_F(Measures, RoofSoffitLessTheParapetBodies) {
  Box(10, 10, {"RC壁"});
  Box(10, 10, {"ﾊﾟﾗﾍﾟｯﾄ"}, CfRoomRecords::kOutLines);
  auto& para = Lines(CfRoomRecords::kOutParaLines);
  auto body = [&](int32_t m, float x0, float y0, float wdt, float hgt) {
    const GeoPoint p[4] = {{x0, y0}, {x0 + wdt, y0}, {x0 + wdt, y0 + hgt}, {x0, y0 + hgt}};
    for (int i = 0; i < 4; ++i) {
      CfLineRec l = Line(p[i].x, p[i].y, p[(i + 1) % 4].x, p[(i + 1) % 4].y, "躯体");
      l.SetI32(12, m);
      para.push_back(l);
    }
  };
  body(0, 1, 1, 1, 1);
  body(1, 5, 5, 0.5f, 1);
  Link("屋上", 2, "a:0b:0c:0d:0.15e:0.3f:0.12g:0");
  Calc();
  EXPECT_EQ(Entry(102).Text(), "屋根上裏=ﾊﾟﾗﾍﾟ外壁ﾌﾚｰﾑ面積[100.00m2]-ﾌﾚｰﾑ内躯体2ヵ所面積計[1.50m2]");
  EXPECT_NEAR(MeasureQty(Entry(102)), 98.5f, 1e-4);
  EXPECT_EQ(e.Room.room.I32(kRoomRoofSoffitX1000), 98500);
}

// All outer lines are Dmy_f, so no two real lines meet and entry 411 is absent.
TEST_F(Measures, OuterCornersNeedTwoRealLinesInARow) {
  Box(5, 4, {"RC壁"});
  Box(5, 4, {"Dmy_f"}, CfRoomRecords::kOutLines);
  Link("ﾊﾞﾙｺﾆｰ", 1);
  Calc();
  EXPECT_FALSE(Has(411));
}

// --- corners and moulding -----------------------------------------------

TEST_F(Measures, CornersOfTheRoomOutline) {
  // Points in a straight line are no corners, so the first three outlines keep 4 inside corners ×
  // 2.4 = 9.6. The column notch adds 2 outside corners, split into 2 × (2.4 − 0.9) and 2 × 0.9 at
  // the waist.
  struct Case {
    const char* name;
    std::vector<GeoPoint> pts;
    float waist;
    Strings outside, waistPart, inside;
    float insideQty;
  } cases[] = {
      {"a plain room", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, {}, {}, {"*柱・壁入隅\\4*2.400m(=CH)"}, 9.6f},
      {"a straight wall in two", {{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, {}, {}, {"*柱・壁入隅\\4*2.400m(=CH)"}, 9.6f},
      {"a straight wall cut off its middle", {{0, 0}, {1, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, {}, {}, {"*柱・壁入隅\\4*2.400m(=CH)"}, 9.6f},
      {"a column in a wall",
       {{0, 0}, {2, 0}, {2, 0.5f}, {2.5f, 0.5f}, {2.5f, 0}, {4, 0}, {4, 3}, {0, 3}},
       0.9f,
       {"*柱・壁出隅\\2*1.500m(=CH-腰高)"},
       {"*柱・壁腰部出隅\\2*0.900m(=腰高)"},
       {"*柱・壁入隅\\6*2.400m(=CH)"},
       14.4f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outline(c.pts, {"RC壁"});
    e.Room.room.SetF32(kRoomWaistHeight, c.waist);
    Calc();
    EXPECT_EQ(Texts(502), c.outside);
    EXPECT_EQ(Texts(512), c.waistPart);
    EXPECT_EQ(Texts(503), c.inside);
    EXPECT_FLOAT_EQ(MeasureQty(Entry(503)), c.insideQty);
  }
  // These check the last case, the column, since the loop ends on it: 2 × 1.5 = 3.0 and 2 × 0.9 =
  // 1.8.
  EXPECT_FLOAT_EQ(MeasureQty(Entry(502)), 3.0f);
  EXPECT_FLOAT_EQ(MeasureQty(Entry(512)), 1.8f);
}

// The 5 × 4 perimeter is 18 m. The wall-to-wall beam takes its two 0.3 joints off (0.6) and adds
// its two 5 m sides, so 18 − 0.6 + 10 = 27.4.
TEST_F(Measures, CrownMouldingRunWithBeams) {
  Box(5, 4, {"RC壁"});
  Calc();
  EXPECT_EQ(Entry(202).Text(), "柱・壁4ヵ所(18.000m)");
  EXPECT_FLOAT_EQ(MeasureQty(Entry(202)), 18.0f);

  // A beam from wall to wall: its two ends are joints, its sides free.
  Beam("+0.300*0.800", 0, 2, 5, 2.3f, true);
  Calc();
  EXPECT_EQ(Entry(202).Text(), "柱・壁4ヵ所(18.000m)-梁仕口2ヵ所控除(0.600m)+梁出隅2ヵ所(10.000m)");
  EXPECT_NEAR(MeasureQty(Entry(202)), 27.4f, 1e-4);
}

TEST_F(Measures, CrownMouldingOfAFreeBeamSideAlone) {
  // With only dummy walls there is no wall run, and the entry holds only the one free 3 m beam
  // side.
  Box(5, 4, {"Dmy"});
  Beam("+0.300*0.800", 1, 2, 4, 2.3f);
  e.Room.frames[e.Room.frames.size() - 4].b[72] = 1;  // one side of 3 m off the walls
  Calc();
  EXPECT_EQ(Entry(202).Text(), "梁出隅長(3.000m)");
  EXPECT_FLOAT_EQ(MeasureQty(Entry(202)), 3.0f);
}

// With MouldingDeduct the two hung SW-1 (type 2) take 2 × 1.2 off the 18 m, giving 15.6. The AW-1
// of type 1 is never taken off.
TEST_F(Measures, HungOpeningsShortenTheMouldingOnRequest) {
  for (bool deduct : {false, true}) {
    SCOPED_TRACE(deduct);
    d.Condition.MouldingDeduct = deduct;
    e.Room.openings.clear();
    e.Room.fixtures.clear();
    Box(5, 4, {"RC壁"});
    Opening(0, "SW-1", 1.2f, 0.5f, 2, 1.9f);
    Opening(1, "SW-1", 1.2f, 0.5f, 2, 1.9f);
    Opening(2, "AW-1", 1.0f, 1.0f, 1, 0.9f);
    Calc();
    EXPECT_EQ(Entry(202).Text(), deduct ? "柱・壁4ヵ所(18.000m)-<SW-1*2>" : "柱・壁4ヵ所(18.000m)");
    EXPECT_NEAR(MeasureQty(Entry(202)), deduct ? 15.6f : 18.0f, 1e-4);
  }
}

// --- misc rows and the schedule link -----------------------------------------

TEST_F(Measures, MiscLayerSetsOfTheScheduleRoom) {
  // Set B is already in ItemWorkList3, so it is not copied again; its field 0 is set to −1 by the
  // calculation.
  CfItemRec kept;
  kept.SetI32(8, 501);
  kept.SetStr(16, 100, "*雑B");
  e.ItemWorkList3 = {kept};
  Link("室", 0, "",
       {Material(501, "*雑A"), Material(501, "材A"), Material(501, "↑"), Material(501, "*雑B"),
        Material(501, "材B"), Material(501, "↑"), Material(101, "床材"), Material(501, "*雑C"),
        Material(501, "材C")});
  // The next schedule room's rows follow in the same list.
  Link("次室", 0, "", {Material(501, "材D"), Material(501, "↑")});
  // Link 1000 picks the first schedule room, 室, on tab 1.
  e.Room.room.SetI32(24, 1000);
  Box(5, 4, {"RC壁"});
  Calc();
  EXPECT_EQ(Entry(501).Text(), "");
  // The kept set B is not copied again; C, without its "↑", stops at the
  // end of the room's rows.
  EXPECT_EQ(Names(e.ItemWorkList), (Strings{"*雑B", "*雑A", "材A", "↑", "*雑C", "材C"}));
  EXPECT_EQ(e.ItemWorkList3[0].I32(0), -1);
}

// The links read as tab × 1000 + room index: 1000 and 1001 are the two rooms on tab 1. 1002, 2000,
// −1 and 99000 find nothing, leave the name unchanged and return a null room.
TEST_F(Measures, ScheduleLinkOfTheRoom) {
  Link("室0", 0);
  Link("室1", 1);
  struct Case {
    int32_t link;
    int tab;
    const char* name;
  } cases[] = {{1000, 1, "室0"}, {1001, 1, "室1"}, {1002, -1, "before"}, {2000, -1, "before"},
               {-1, -1, "before"}, {99000, -1, "before"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    e.Room.room.SetI32(24, c.link);
    std::string name = "before";
    const CfScheduleLink l = FindLinkedScheduleRoom(d, e.Room.room, name);
    EXPECT_EQ(l.tab, c.tab);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(l.room != nullptr, c.tab >= 0);
  }
}

// Segment, line, fixture, beam and schedule-run indices past their lists must not stop the
// calculation. Only AW-1 on a real line reaches the skirting label, and the misc list still gets
// *雑A.
TEST_F(Measures, DamagedRunsAreHeldToTheirLists) {
  Box(5, 4, {"RC壁"});
  Box(5, 4, {"手摺"}, CfRoomRecords::kOutLines);
  Opening(0, "AW-1", 1.0f, 1.2f);
  e.Room.openings[0].SetI32(4, 999);   // segments past the list
  Opening(99, "AW-2", 1.0f, 1.2f);     // a line that is not there
  Opening(-3, "AW-3", 1.0f, 1.2f);
  e.Room.fixtures.resize(1);           // fixtures short of the openings
  Beam("+0.300*0.600", 1, 1, 3, 1.3f);
  e.Room.beams[0].SetI32(4, 999);
  Link("ﾊﾞﾙｺﾆｰ", 1, "", {Material(501, "*雑A")});
  d.Schedule.ScheduleRooms[1][0].SetRun(-5, 999);
  Calc();
  EXPECT_EQ(Entry(401).Text(), "L[1+2+3+4]-<AW-1>");
  EXPECT_EQ(Names(e.ItemWorkList), (Strings{"*雑A"}));
}

// Repeats are counted in first-seen order and joined inside -<…>; an empty input still gives -<>.
TEST_F(Measures, CondensedLabels) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"AW-1+AW-1+SD-1+", "-<AW-1*2+SD-1>"}, {"SD-1+AW-1+SD-1+AW-1+SD-1+", "-<SD-1*3+AW-1*2>"},
               {"AW-1+", "-<AW-1>"}, {"", "-<>"}};
  for (const auto& c : cases) EXPECT_EQ(CondenseLabels(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vorb::test
