/*
 * Checks the bar lines a wall floor's calculation gives: vertical bars less the openings' share,
 * anchorages, laps and welds by wall type, tie bars and opening reinforcement by position code,
 * end bars at a point two walls share, and slit bars and slit lengths. Each test fills a WallFloor
 * fixture (fittings, openings, bar groups, plan members, grade texts, raw slit records), runs Calc
 * once, and then reads back BarLines, blocks or the written slit length file. Of and SlitLines cut
 * the lines down to what a case compares. SlitRaw and SpecRaw build zeroed fixed-size records at
 * set byte offsets.
 */
#include <gtest/gtest.h>

#include "calc/WallFixture.h"
#include "calc/basis/CalcFiles.h"
#include "specs/ShiyoData.h"

namespace vorb {
namespace {

using Lines = std::vector<std::tuple<std::string, std::string, std::string>>;  // item, kind, formula

// Flattens one block's lines to (name, kind, formula) tuples in BarLines order, so a whole case
// compares with one EXPECT_EQ; block 0 is the first wall's.
Lines Of(const WallFloor& f, size_t block = 0) {
  Lines l;
  for (const auto& b : f.BarLines(block)) l.emplace_back(b.Name, b.Kind, b.Formula);
  return l;
}

// The lines a slit adds.
std::vector<WallFloor::BarLineView> SlitLines(const WallFloor& f) {
  // Keeps whole line views, not tuples, so a caller can still check Product; lines come in
  // BarLines order, which the index checks below rely on.
  std::vector<WallFloor::BarLineView> v;
  for (const auto& b : f.BarLines())
    if (b.Name.starts_with("ｽﾘｯﾄ")) v.push_back(b);
  return v;
}

// Case 1 as a worked number: 10 bars less the 2 at the ends leave 8, and 8 × 2.80 = 22.40, of
// which 22.40 × 2.16 / 14.00 is taken off.
TEST(WallBars, VerticalBarsLineCountsAndTheOpeningsShare) {
  struct Case {
    const char* what;
    RebarSlot outer;
    int32_t endBars;  // end reinforcement of D10 at the wall's first point
    Lines lines;
  };
  // Wall 5.00 × 2.80 (14.00 m2) with a 2.16 m2 opening: the share of a
  // line is its basis (H × bars not at the ends) × 2.16 / 14.00.
  const Case cases[] = {
      {"10 bars of one kind, two of them at the ends",
       WallFloor::Group(2, 0, 10, 0),
       0,
       {{"縦筋", "D13", "(0.00+2.80+0.00+0.00*1)*10-22.40*2.16/14.00"}}},
      {"11 by pitch of two kinds",
       WallFloor::Group(2, 3, 500, 0, true, 2),
       0,
       {{"縦筋", "D13", "(0.00+2.80+0.00+0.00*1)*6-14.00*2.16/14.00"},
        {"縦筋", "D16", "(0.00+2.80+0.00+0.00*1)*5-11.20*2.16/14.00"}}},
      {"end reinforcement stands in for vertical bars",
       WallFloor::Group(2, 3, 10, 10, false, 2),
       4,
       {{"縦筋", "D13", "(0.00+2.80+0.00+0.00*1)*8-25.20*2.16/14.00"},
        {"縦筋", "D16", "(0.00+2.80+0.00+0.00*1)*8-25.20*2.16/14.00"},
        {"端部補強筋", "D10", "(0.00+2.80+0.00+0.00*1)*4"}}},
      {"pitch flag out of range: no bars", WallFloor::Group(2, 0, 500, 0, false, 1), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    f.Fitting("AW1", "1", {"1.8", "1.2", "", "", ""});
    f.FixedOpening("AW1", 0);
    f.Bars(0) = c.outer;
    // Only the case whose text starts with 'p' gets here; it overwrites the copied group's flag
    // with 2 after the copy, and this out-of-range value must give no lines at all.
    if (c.what[0] == 'p') f.Bars(0).IsPitch = 2;
    // End reinforcement is set on the first point of plan 2, the wall's first point; BarDiaA 1 is
    // what the expected lines show as D10.
    if (c.endBars) {
      f.Plan(2).MemberIron.resize(2);
      f.Plan(2).MemberIron[0].BarDiaA = 1;
      f.Plan(2).MemberIron[0].BarNumA = c.endBars;
    }
    // Calc reads every input set above, so all setup has to come before it and all reads after it.
    f.Calc();
    EXPECT_EQ(Of(f), c.lines);
  }
}

TEST(WallBars, AnchoragesLapsAndJointsByWallTypeAndWelding) {
  struct Case {
    const char* what;
    std::string name;
    int32_t weldFrom;  // rebar kind welded from
    std::string formula, welds;
  };
  // Anchorage into girders 30d, into slabs 20d, laps 40d (D13: 0.39, 0.26, 0.52).
  const Case cases[] = {
      {"plain wall: one joint more than its length gives", "W1", 0, "(0.39+2.80+0.39+0.52*1)*10", ""},
      {"waist wall: no top anchorage, no joint more", "PW1", 0, "(0.39+2.80+0.00+0.52*0)*10", ""},
      {"welded from D13", "W1", 2, "(0.39+2.80+0.39+0.00*1)*10", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    // Slots 16, 36 and 42 of the wall grade record take the lap, girder anchorage and slab
    // anchorage texts given in the comment above.
    ShiyoGradeRec& g0 = f.run->W.Specs.Tables->At(kShiyoWall, 0, 0);
    SetSpecText(g0, 16, "40d");
    SetSpecText(g0, 36, "30d");
    SetSpecText(g0, 42, "20d");
    SetWeldKind(g0, c.weldFrom);
    // The name goes on both the plan line and the wall list so the two still match; a PW name
    // makes the wall a waist wall, which drops the top anchorage and the extra joint.
    f.Plan(2).Lines[0].WallName = c.name;
    f.run->Lists.Wall[0].Name = c.name;
    f.Bars(0) = WallFloor::Group(2, 0, 10, 0);
    f.Calc();
    const auto lines = f.BarLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Formula, c.formula);
    // Welding from D13 zeroes the lap term of the formula and puts the bar count, 10, in Welds.
    EXPECT_EQ(lines[0].Welds, c.welds);
  }
}

TEST(WallBars, TieBarsAndOpeningReinforcementByFreeSides) {
  struct Case {
    int32_t code;
    const char* vertical;   // product of the vertical reinforcement, "" none
    const char* diagonal;
  };
  const Case cases[] = {
      {5, "=1.20*4*1", "=0.00*8*1"},  // centre: two sides, four corners
      {2, "=1.20*4*1", "=0.00*4*1"},
      {0, "", ""},                    // no place given: none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    WallFloor f;
    f.Fitting("AW1", "1", {"1.8", "1.2", "", "", ""});
    f.FixedOpening("AW1", c.code);
    f.Bars(7) = WallFloor::Group(2, 2, 1, 1);  // equal kinds: one line of both counts
    f.Bars(9) = WallFloor::Group(1, 0, 2, 0);
    f.Bars(4) = WallFloor::Group(1, 0, 7, 0);
    f.Calc();
    std::string vertical, diagonal, tie;
    for (const auto& l : f.BarLines()) {
      if (l.Name == "AW1/縦補強") vertical = l.Product;
      if (l.Name == "AW1/斜補強") diagonal = l.Product;
      if (l.Name == "巾止筋") tie = l.Formula;
    }
    EXPECT_EQ(vertical, c.vertical);
    EXPECT_EQ(diagonal, c.diagonal);
    // The tie formula is the same for every code, code 0 included: 7 ties of 0.150 give 1.05, less
    // its share 2.16 / 14.00.
    EXPECT_EQ(tie, "0.150*7-1.05*2.16/14.00");  // the openings' share of 7 ties of 0.15
  }
}

TEST(WallBars, APointSharedByTwoWallsGivesItsEndBarsToTheFirst) {
  WallFloor f;
  // A second segment over points 0 and 1 names W1 as well, so both walls share point 0, but only
  // the first block gets its 2 end bars.
  f.Segment(2, 0, 1, "G1").WallName = "W1";
  f.Plan(2).MemberIron.resize(2);
  f.Plan(2).MemberIron[0].BarDiaA = 1;
  f.Plan(2).MemberIron[0].BarNumA = 2;
  f.Calc();
  ASSERT_EQ(f.Blocks().size(), 2u);
  EXPECT_EQ(Of(f, 0), (Lines{{"端部補強筋", "D10", "(0.00+2.80+0.00+0.00*1)*2"}}));
  EXPECT_TRUE(Of(f, 1).empty());
}

// A slit record of the plan and a slit specification.
std::array<uint8_t, 104> SlitRaw(int32_t pattern, const std::string& type, int32_t position, const std::string& len) {
  // RecordWriter writes at byte offsets into the zeroed buffer, so any field not written stays 0.
  std::array<uint8_t, 104> raw{};
  RecordWriter out{std::span<uint8_t>(raw)};
  out.I32(4, pattern);
  out.Str(8, 20, type);
  out.I32(44, 0);
  out.I32(48, 0);
  out.I32(60, position);
  out.Str(88, 15, len);
  return raw;
}

std::array<uint8_t, 424> SpecRaw(const std::string& key, int32_t anchor, const RebarSlot& dowels,
                                 const std::string& dowelText) {
  // The key at 4 is what a slit's built key is matched against; the anchor flag goes at 28, the
  // dowel group's fields start at 32 and the dowel length text is at 116.
  std::array<uint8_t, 424> raw{};
  RecordWriter out{std::span<uint8_t>(raw)};
  out.Str(4, 20, key);
  out.I32(28, anchor);
  RebarSlot::Fields(out, 32, dowels);
  out.Str(116, 100, dowelText);
  return raw;
}

TEST(WallSlits, BarsAndDeductionsOfASlitByItsType) {
  struct Case {
    const char* what;
    int32_t layers, pattern, position, anchor;
    Lines lines;
  };
  // Dowels L+40d of D13 on a 2.5 m slit: 2.5 + 40 × 0.013 = 3.02 each.
  const Case cases[] = {
      {"vertical slit at end 1 of a double bar wall, outer layer anchored", 2, 0, 0, 1,
       {{"ｽﾘｯﾄ縦/差し筋", "D13", "2.500+40d"}, {"ｽﾘｯﾄ/横筋控除", "D13", "-0.26"}}},
      {"no layer anchored: both layers' equal kinds on one line", 2, 0, 0, 0,
       {{"ｽﾘｯﾄ縦/差し筋", "D13", "2.500+40d"}, {"ｽﾘｯﾄ/横筋控除", "D13", "-0.26"}}},
      {"horizontal slit at the top of a waist wall: nothing cut", 1, 1, 3, 0,
       {{"ｽﾘｯﾄ横/差し筋", "D13", "2.500+40d"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallFloor f;
    if (c.position == 3) {
      f.Plan(2).Lines[0].WallName = "PW1";
      f.run->Lists.Wall[0].Name = "PW1";
    }
    SetSpecText(f.run->W.Specs.Tables->At(kShiyoWall, 0, 0), 36 + 6 * 3, "20d");  // into a wall
    f.run->Lists.Wall[0].WallType = c.layers;
    f.Bars(2) = WallFloor::Group(2, 0, 6, 0);
    f.Bars(3) = WallFloor::Group(2, 0, 4, 0);
    f.run->Extra.Slits[2].push_back(SlitRaw(c.pattern, "SL-A", c.position, "2.5"));
    // Key from layers, pattern and position parity, e.g. layers 2, pattern 0, position 0 give
    // "D1V", and layers 1, pattern 1, position 3 give "S2H".
    const std::string key = std::string(c.layers == 2 ? "D" : "S") + (c.pattern == 0 ? "1" : "2") +
                            (c.position % 2 ? "H" : "V");
    f.run->Extra.SlitShiyo[0] = SpecRaw("S1V", 0, WallFloor::Group(1, 0, 1, 0), "w");  // not this slit's type
    f.run->Extra.SlitShiyo[3] = SpecRaw(key, c.anchor, WallFloor::Group(2, 0, 5, 0), "L+40d");
    f.Calc();
    const auto lines = SlitLines(f);
    Lines got;
    for (const auto& b : lines) got.emplace_back(b.Name, b.Kind, b.Formula);
    EXPECT_EQ(got, c.lines);
    ASSERT_FALSE(lines.empty());
    // Each of the 5 dowels of group (2, 0, 5, 0) is 3.02 long, as worked above.
    EXPECT_EQ(lines[0].Product, "=3.02*5*1");
    if (lines.size() > 1) {
      // With the outer layer anchored only Bars(2)'s 6 bars are cut; otherwise both layers' 6 + 4
      // = 10 are.
      EXPECT_EQ(lines[1].Product, c.anchor == 1 ? "=-0.26*6*1" : "=-0.26*10*1");
    }
  }
}

TEST(WallSlits, SlitLengthsOfTheFloorFile) {
  WallFloor f;
  f.run->Lists.Wall[0].WallType = 1;
  // The length texts "H" and "W" stand for the wall's height 2.80 and length 5.00; pattern 0 gives
  // direction 2 and pattern 1 gives direction 1.
  f.run->Extra.Slits[2].push_back(SlitRaw(0, "SL-A", 0, "H"));
  f.run->Extra.Slits[2].push_back(SlitRaw(1, "SL-B", 1, "W"));
  f.run->Extra.Slits[2].push_back(SlitRaw(0, "SL-C", 0, "0"));  // recorded though it has no length
  f.Calc();
  const auto bytes = ReadFileBytes(f.run->Work / "WallSlitLength2.vrb");
  ASSERT_TRUE(bytes);
  // A 4-byte count followed by 36 bytes for each of the 3 records: 4 + 108 = 112.
  EXPECT_EQ(bytes->size(), 4u + 3 * 36);
  const auto recs = ReadResultList<WallSlitLenRec>(f.run->Work, "WallSlitLength2.vrb");
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[0].TypeText, "SL-A");
  EXPECT_EQ(recs[0].WallName, "W1");
  EXPECT_FLOAT_EQ(recs[0].Length, 2.8f);
  EXPECT_EQ(recs[0].Direction, 2);
  EXPECT_FLOAT_EQ(recs[1].Length, 5.0f);
  EXPECT_EQ(recs[1].Direction, 1);
  EXPECT_FLOAT_EQ(recs[2].Length, 0.0f);
}

}  // namespace
}  // namespace vorb
