/*
 * Tests the option items of a part. The records come from a count block plus a per-part option
 * file. A record covers a floor range, and its A, B and C values are put into formulas.
 * CalcOptionItems turns each record's concrete, formwork, earthwork and rebar rows into detail
 * lines and adds their quantities to the result record of the same name, or to a new one.
 * OptionFixture sets up a stair pass on floor index 3 and names the rebar, formwork and concrete
 * kinds that the rows refer to.
 */
#include <gtest/gtest.h>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/OptionItems.h"
#include "calc/OptionItem.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;
using test::Option;

// Writes the count for one part into the count block and the encoded records back to back into the
// part's option file. The count may differ from the number of records, to test the limit.
void WriteOptions(const fs::path& work, int32_t part, const std::vector<OptionRec>& recs, int32_t count) {
  OptCountBlock c;
  c.Count[static_cast<size_t>(part)] = count;
  WriteBlockFile(work / kOptCountFile, c);
  std::string bytes;
  for (const auto& r : recs) {
    auto b = EncodeRecord(r);
    bytes.append(b.begin(), b.end());
  }
  test::WriteBytes(work / OptFileName(part), bytes);
}

struct OptionFixture {
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work = home.Sub("Tmp");
  RangeMaxRec range;
  CalcWorkspace w;
  OptionFixture() {
    range.RebarName[2] = "D13";
    range.RebarName[5] = "D22";
    range.FormworkName[0] = "普通型枠";
    w.Range = &range;
    w.PartIndex = kPartStair;
    w.FloorIndex = 3;
    w.FloorNames[3] = "2F";
    w.Specs.Type.ConName[0] = "Fc21";
  }
};

TEST(OptionItems, FloorBoundsCoverTheirRangeInEitherOrder) {
  struct Case {
    int32_t from, to, floor;
    bool covers;
  } cases[] = {{3, 0, 3, true}, {3, 0, 4, false}, {0, 3, 3, true},  {5, 2, 2, true},
               {5, 2, 5, true}, {5, 2, 6, false}, {2, 5, 1, false}, {0, 0, 1, false}};
  // A floor is covered when it lies between the two bounds inclusive, whichever bound is larger; a
  // 0–0 range does not cover floor 1.
  for (const Case& c : cases) EXPECT_EQ(OptionCoversFloor(c.from, c.to, c.floor), c.covers) << c.from << "-" << c.to << " " << c.floor;
}

TEST(OptionItems, VariablesBecomeTheirValuesWithTwoDecimals) {
  OptionRec o;
  o.NumeralA = 2;
  o.NumeralB = 1.5f;
  o.NumeralC = 0.336f;  // up: more than 0.0049 above 0.33
  // Letters match in either case, and each value is written with two decimals; an empty formula
  // stays empty.
  EXPECT_EQ(SubstituteABC("A*B*0.15", o), "2.00*1.50*0.15");
  EXPECT_EQ(SubstituteABC("a+c", o), "2.00+0.34");
  EXPECT_EQ(SubstituteABC("", o), "");
}

TEST(OptionItems, ACountFileAboveWhatTheOptionFileHoldsGivesItsWholeRecords) {
  OptionFixture fx;
  WriteOptions(fx.work, kPartStair, {Option("S1", 1, 1, 0), Option("S2", 1, 1, 0)}, 5);
  // A count of 5 over 2 records gives 2, and a count of 1 gives 1. A negative count, or no count
  // file at all, gives none.
  EXPECT_EQ(LoadPartOptions(fx.work, kPartStair).size(), 2u);
  WriteOptions(fx.work, kPartStair, {Option("S1", 1, 1, 0), Option("S2", 1, 1, 0)}, 1);
  EXPECT_EQ(LoadPartOptions(fx.work, kPartStair).size(), 1u);
  WriteOptions(fx.work, kPartStair, {Option("S1", 1, 1, 0)}, -3);
  EXPECT_TRUE(LoadPartOptions(fx.work, kPartStair).empty());
  fs::remove(fx.work / kOptCountFile);
  EXPECT_TRUE(LoadPartOptions(fx.work, kPartStair).empty());
}

TEST(OptionItems, ItemsBecomeDetailLinesAndAddToTheResultOfTheirName) {
  OptionFixture fx;
  OptionRec o = Option("ST1", 2, 3, 0);
  o.Memo = "階段A";
  o.NumeralA = 2;
  o.NumeralB = 1.5f;
  o.Joint = 25;
  o.Gas = 5;  // welds from D22 up
  o.ConRows[0] = {1, "A*B*0.15", "2", ""};
  o.ConRows[1] = {1, "A*B*0.15", "1/3", ""};
  o.ConRows[2] = {0, "9", "9", ""};    // no kind: skipped
  o.ConRows[3] = {1, "A-2", "1", ""};  // nothing to add
  o.ConRows[4] = {101, "9", "9", ""};  // no such kind: skipped
  o.IronRows[29] = {101, "9", 0, 0, 0, "9", ""};
  o.KataRows[0] = {1, "B", "2", ""};
  EarthRowsOf(o, kGrpNegiri)[0] = {"A*1", "1"};
  EarthRowsOf(o, kGrpZando)[1] = {"B", "1"};
  o.IronRows[0] = {2, "A+40d", 0, 1, 0, "B/0.2", "上端"};  // lap: D13 below D22
  o.IronRows[1] = {5, "3", 0, 2, 0, "4", ""};             // weld: D22
  OptionRec fresh = Option("NEW", 1, 5, 2);
  fresh.ConRows[0] = {1, "1", "1", ""};
  OptionRec elsewhere = Option("ST1", 7, 4, 0);
  elsewhere.ConRows[0] = {1, "1", "1", ""};
  WriteOptions(fx.work, kPartStair, {o, elsewhere, fresh}, 3);

  // The existing ST1 result gets the option's quantities added. Its MemberCount goes from 1 to 3,
  // and its concrete goes from 1.00 to 1.00 + 1.80 + 0.30 = 3.10.
  ResultRec st1;
  st1.Name = "ST1";
  st1.MemberCount = 1;
  st1.Concrete[0] = "1.00";
  fx.w.Lists.ResultRecs = {st1};
  fx.w.GasLabels.Labels[2] = "D13";
  CalcOptionItems(fx.w, fx.work);

  // Rows with kind 0, kind 101 or a zero quantity make no line. The count "1/3" is shown as 0.333,
  // so 0.45 × 0.333 gives 0.15, and twice that is 0.30. The bar count B/0.2 = 7.5 is shown as 8,
  // so 2.85 × 8 × 2 = 45.60. The record named "elsewhere" also carries ST1 but adds no lines.
  EXPECT_EQ(DumpLevel1(fx.w.Lists.Level1List),
            "0|ST1|||階段A|||\n"
            "101|コンクリート|Fc21||(2.00*1.50*0.15)*2|=0.90*2|1.80|\n"
            "101|コンクリート|Fc21||(2.00*1.50*0.15)*0.333|=0.15*2|0.30|\n"
            "201|型枠|普通型枠||(1.50)*2|=3.00*2|6.00|\n"
            "801|根伐|||(2.00*1)*1|=2.00*2|4.00|\n"
            "1201|残土|||(1.50)*1|=1.50*2|3.00|\n"
            "2102|鉄筋|上端|D13|2.00+40d+25d*1|=2.85*8*2|45.60|\n"
            "2102|鉄筋||D22|3|=3.00*4*2|24.00|16.00\n"
            "0|NEW||||||\n"
            "101|コンクリート|Fc21||(1)*1|=1.00*1|1.00|\n");
  for (const Level1Line& l : fx.w.Lists.Level1List) {
    EXPECT_EQ(l.PartCode, 7);
    EXPECT_EQ(l.PartName, "階段");
    EXPECT_EQ(l.FloorName, "2F");
  }

  ASSERT_EQ(fx.w.Lists.ResultRecs.size(), 2u);
  const ResultRec& r = fx.w.Lists.ResultRecs[0];
  // Rebar kind k lands at index k − 1, so D13 (kind 2) is Rebar[1] and D22 (kind 5) is Rebar[4].
  EXPECT_EQ(r.MemberCount, 3);
  EXPECT_EQ(r.Concrete[0], "3.10");
  EXPECT_EQ(r.Formwork[0], "6.00");
  EXPECT_EQ(r.Earthwork[5], "4.00");
  EXPECT_EQ(r.Earthwork[9], "3.00");
  EXPECT_EQ(r.Rebar[1], "45.60");
  EXPECT_EQ(r.Rebar[4], "24.00");
  EXPECT_EQ(r.Welds[1], "0.00");  // the lap bar's label, with nothing welded
  const int32_t d22 = GasStringSlot(fx.w.GasLabels, "D22");
  EXPECT_EQ(r.Welds[static_cast<size_t>(d22 - 1)], "16.00");
  EXPECT_EQ(fx.w.Lists.ResultRecs[1].Name, "NEW");
  EXPECT_EQ(fx.w.Lists.ResultRecs[1].MemberCount, 1);
  EXPECT_EQ(fx.w.Lists.ResultRecs[1].Concrete[0], "1.00");
}

// When every weld label slot is taken, a weld count for a new bar kind gets no slot. The run
// records one notice naming the member and the bar kind instead.
TEST(OptionItems, AWeldCountWithoutALabelSlotIsNamedInANotice) {
  OptionFixture fx;
  OptionRec o = Option("ST1", 1, 3, 3);
  o.Gas = 5;
  o.IronRows[0] = {5, "3", 0, 1, 0, "1", ""};
  WriteOptions(fx.work, kPartStair, {o}, 1);
  // Marks slots 1 to kGasSlots as used, leaving no free slot for the D22 label.
  for (size_t s = 1; s <= kGasSlots; ++s) fx.w.GasLabels.Used[s] = 1;
  CalcOptionItems(fx.w, fx.work);
  ASSERT_EQ(fx.w.Notices.size(), 1u);
  EXPECT_NE(fx.w.Notices[0].find("ST1"), std::string::npos);
  EXPECT_NE(fx.w.Notices[0].find("D22"), std::string::npos);
  EXPECT_EQ(fx.w.Lists.ResultRecs[0].Rebar[4], "3.00");  // the length still counts
}

}  // namespace
}  // namespace vorb
