/*
 * Tests TotalCalcResults and WriteResultOut4. TotalCalcResults reads the level-2 file of each part
 * prefix for floors 1 up to FloorCount. It sums their texts into the RunTotals tables by part,
 * floor, kind and item, with rebar also in kg and tonnes, with and without loss. WriteResultOut4
 * lays those tables out as 31-byte text fields in one block file. Each case gets a fresh Fixture:
 * a new folder, two floors, and unit weights for kinds 2 and 13.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/basis/RunTotals.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// One level-2 record with the given item texts.
struct Item {
  char table;  // 'c' concrete, 'f' formwork, 'r' rebar (kind k at k-1), 'w' weld slot, 'e' earthwork
  size_t index;
  const char* text;
};

// Sets only the listed item texts, leaving every other text at its default.
Level2Rec Rec(std::initializer_list<Item> items) {
  Level2Rec r;
  for (const Item& it : items) {
    switch (it.table) {
      case 'c': r.Concrete[it.index] = it.text; break;
      case 'f': r.Formwork[it.index] = it.text; break;
      case 'r': r.Rebar[it.index] = it.text; break;
      case 'w': r.Welds[it.index] = it.text; break;
      default: r.Earthwork[it.index] = it.text; break;
    }
  }
  return r;
}

struct Fixture {
  test::TempHome home;
  TotalsInput in;
  std::unique_ptr<RunTotals> t = std::make_unique<RunTotals>();
  LossRateArray rates{};
  Fixture() {
    in.WorkFolder = home.Sub("Tmp");
    in.FloorCount = 2;
    in.UnitWeights[13] = 0.995f;  // D13 kg/m
    in.UnitWeights[2] = 1.0f;
  }
  void Level2(const std::string& prefix, int floor, std::vector<Level2Rec> recs) {
    // Writes the records under the file name the totals look for on that floor.
    WriteResultList(in.WorkFolder, ResultFileName(prefix, floor), recs);
  }
  // rates receives the loss rates the run applied; it stays zero when the option is off.
  void Run() { TotalCalcResults(in, *t, rates); }
};

TEST(RunTotals, SumsOfTheLevel2FilesOverKindsFloorsAndItems) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> setUp;
    std::function<void(const RunTotals&, const LossRateArray&)> check;
  };
  const Case cases[] = {
      {"each addition is rounded as it is stored",
       [](Fixture& f) {
         f.Level2("C-Level2_", 1, {Rec({{'c', 0, "0.006"}}), Rec({{'c', 0, "0.006"}})});
       },
       [](const RunTotals& t, const LossRateArray&) {
         // 0.006 stores as 0.01, then 0.016 as 0.02; 0.012 rounded once would be 0.01
         EXPECT_EQ(t.PartFloorConc[5][1][0], "0.02");
         EXPECT_EQ(t.PartConc[5][0], "0.02");
         EXPECT_EQ(t.FrameConc, "0.02");
         // C counts toward FrameConc; only the F part, in the next case, reaches FoundationConc.
         EXPECT_EQ(t.FoundationConc, "0.00");
       }},
      {"deductions sum below zero; a share under a hundredth stays -0.00 until a sum takes it",
       [](Fixture& f) {
         f.Level2("C-Level2_", 1, {Rec({{'c', 0, "-1.25"}, {'c', 1, "-0.003"}})});
         f.Level2("C-Level2_", 2, {Rec({{'c', 0, "0.5"}})});
       },
       [](const RunTotals& t, const LossRateArray&) {
         EXPECT_EQ(t.PartFloorConc[5][1][0], "-1.25");
         EXPECT_EQ(t.PartFloorConc[5][1][1], "-0.00");
         // The part total is −1.25 + 0.5 = −0.75 across floors 1 and 2. The −0.003 share shows as
         // "-0.00" until summing with zero gives "0.00".
         EXPECT_EQ(t.PartConc[5][0], "-0.75");
         EXPECT_EQ(t.PartConc[5][1], "0.00");
         EXPECT_EQ(t.PartConcSum[5], "-0.75");
         EXPECT_EQ(t.FloorConc[1][1], "0.00");
         EXPECT_EQ(t.FloorConcSum[1], "-1.25");
         EXPECT_EQ(t.FloorConcSum[2], "0.50");
         EXPECT_EQ(t.PartFloorConcSum[5][1], "-1.25");
         EXPECT_EQ(t.GrandConc, "-0.75");
       }},
      {"kinds and floors reach their own tables; misc 3 is in the grand total only",
       [](Fixture& f) {
         f.Level2("F-Level2_", 1, {Rec({{'c', 0, "2.5"}, {'f', 3, "4"}, {'e', 5, "7"}})});
         f.Level2("G-Level2_", 2, {Rec({{'c', 0, "1.25"}, {'w', 0, "3"}})});
         f.Level2("Z3-Level2_", 2, {Rec({{'c', 1, "10"}})});
       },
       [](const RunTotals& t, const LossRateArray&) {
         EXPECT_EQ(t.PartConc[0][0], "2.50");
         EXPECT_EQ(t.PartConc[6][0], "1.25");
         EXPECT_EQ(t.FloorConc[1][0], "2.50");
         EXPECT_EQ(t.FloorConc[2][0], "1.25");
         EXPECT_EQ(t.FloorConc[2][1], "10.00");
         EXPECT_EQ(t.TotalConc[0], "3.75");
         // Floor sums include the misc 3 file: 1.25 + 10 = 11.25. The grand total is 2.5 + 1.25 +
         // 10 = 13.75, yet no part table holds the 10.
         EXPECT_EQ(t.FloorConcSum[2], "11.25");
         EXPECT_EQ(t.PartFloorConcSum[6][2], "1.25");
         EXPECT_EQ(t.GrandConc, "13.75");
         EXPECT_EQ(t.FoundationConc, "2.50");
         EXPECT_EQ(t.FrameConc, "1.25");
         EXPECT_EQ(t.PartFormSum[0], "4.00");
         EXPECT_EQ(t.GrandForm, "4.00");
         EXPECT_EQ(t.PartEarth[5][0], "7.00");
         EXPECT_EQ(t.FloorEarth[5][1], "7.00");
         EXPECT_EQ(t.TotalEarth[5], "7.00");
         // Weld counts are kept with one decimal.
         EXPECT_EQ(t.PartWelds[6][0], "3.0");
         EXPECT_EQ(t.GrandWelds, "3.0");
         EXPECT_EQ(t.PartWeldSum[6], "3.0");
         EXPECT_EQ(t.TotalWelds[1], "0.0");
       }},
      {"metres output: weights from the unit weights",
       [](Fixture& f) { f.Level2("B-Level2_", 1, {Rec({{'r', 12, "1000"}})}); },
       [](const RunTotals& t, const LossRateArray&) {
         EXPECT_EQ(t.TotalRebar[12], "1000.00");
         // 1000 m × 0.995 kg/m gives 995 kg, which is 0.995 t at three decimals.
         EXPECT_EQ(t.TotalRebarKg[12], "995.00");
         EXPECT_EQ(t.TotalRebarT[12], "0.995");
         EXPECT_EQ(t.FloorRebarT[1][12], "1.00");  // 0.995 t, two decimals rounded up
         EXPECT_EQ(t.GrandRebarKg, "995.00");
         EXPECT_EQ(t.GrandRebarKgCopy, "995.00");
         EXPECT_EQ(t.GrandRebarT, "1.00");
       }},
      {"kg output: the kg text is the rebar text, tonnes to three decimals",
       [](Fixture& f) {
         f.in.KgOutput = true;
         f.Level2("B-Level2_", 1, {Rec({{'r', 12, "1234.6"}})});
       },
       [](const RunTotals& t, const LossRateArray&) {
         EXPECT_EQ(t.TotalRebarKg[12], t.TotalRebar[12]);
         EXPECT_EQ(t.TotalRebarKg[12], "1234.60");
         // 1234.6 kg is 1.2346 t, rounded to 1.235.
         EXPECT_EQ(t.TotalRebarT[12], "1.235");
         EXPECT_EQ(t.TotalRebarTLoss[12], "1.235");
         EXPECT_EQ(t.GrandRebarKg, "1234.60");
       }},
      {"D13 at 5 % of 1.000 t gives 1.050 t with loss",
       [](Fixture& f) {
         f.in.KgOutput = true;
         f.in.LossRateOn = true;
         LossRateArray r{};
         r[13] = 5;
         WriteLossRateFile(f.in.WorkFolder, r);
         f.Level2("C-Level2_", 1, {Rec({{'r', 12, "1000"}})});
       },
       [](const RunTotals& t, const LossRateArray& rates) {
         EXPECT_EQ(rates[13], 5.0f);
         EXPECT_EQ(t.TotalRebarT[12], "1.000");
         // With the option on, the rate file sets 5 % for kind 13, so 1.000 t × 1.05 gives 1.050 t
         // and 1050.00 kg.
         EXPECT_EQ(t.TotalRebarTLoss[12], "1.050");
         EXPECT_EQ(t.TotalRebarKgLoss[12], "1050.00");
         EXPECT_EQ(t.GrandRebarTLoss, "1.050");
         EXPECT_EQ(t.GrandRebarKgLoss, "1050.00");
       }},
      {"the option off ignores the rate file",
       [](Fixture& f) {
         f.in.KgOutput = true;
         LossRateArray r{};
         r[13] = 5;
         WriteLossRateFile(f.in.WorkFolder, r);
         f.Level2("C-Level2_", 1, {Rec({{'r', 12, "1000"}})});
       },
       [](const RunTotals& t, const LossRateArray& rates) {
         // With the option off, the rate file is not read, so the rates stay zero and the loss
         // figures equal the plain ones.
         EXPECT_EQ(rates[13], 0.0f);
         EXPECT_EQ(t.TotalRebarTLoss[12], "1.000");
       }},
      {"the option on without a rate file: no loss",
       [](Fixture& f) {
         f.in.KgOutput = true;
         f.in.LossRateOn = true;
         f.Level2("C-Level2_", 1, {Rec({{'r', 12, "1000"}})});
       },
       [](const RunTotals& t, const LossRateArray&) {
         EXPECT_EQ(t.TotalRebarTLoss[12], t.TotalRebarT[12]);
         EXPECT_EQ(t.TotalRebarKgLoss[12], "1000.00");
       }},
      {"the stair file is found in any spelling; floors beyond the count are not read",
       [](Fixture& f) {
         f.Level2("STR-Level2_", 2, {Rec({{'c', 0, "1"}})});
         // Floor 3 is beyond FloorCount 2, so its 50 never reaches the grand total.
         f.Level2("C-Level2_", 3, {Rec({{'c', 0, "50"}})});
       },
       [](const RunTotals& t, const LossRateArray&) {
         EXPECT_EQ(t.PartConc[11][0], "1.00");
         EXPECT_EQ(t.GrandConc, "1.00");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.setUp(f);
    f.Run();
    c.check(*f.t, f.rates);
  }
}

TEST(RunTotals, ATextThatIsNoNumberStopsTheTotalsNamingIt) {
  Fixture f;
  // A comma decimal is not accepted; the CalcError message quotes the text that failed.
  f.Level2("W-Level2_", 1, {Rec({{'c', 0, "1,5"}})});
  try {
    f.Run();
    FAIL() << "no error";
  } catch (const CalcError& e) {
    EXPECT_NE(std::string(e.what()).find("1,5"), std::string::npos) << e.what();
  }
}

TEST(RunTotals, TheResultOut4BlockHoldsItsTablesAtTheirOffsets) {
  Fixture f;
  f.in.KgOutput = true;
  f.Level2("F-Level2_", 1, {Rec({{'c', 0, "1"}, {'c', 10, "7"}, {'w', 56, "2"}, {'e', 9, "3"}})});
  f.Level2("Z3-Level2_", 2, {Rec({{'f', 9, "4"}, {'r', 99, "5"}})});
  f.Run();
  WriteResultOut4(f.in.WorkFolder, *f.t);
  std::string b = test::ReadBytes(f.in.WorkFolder / "ResultOut4.vrb");
  // 190960 bytes is 6160 fields of 31 bytes. These are the part-by-kind tables of 15 × 100 for
  // concrete, formwork and rebar, 15 × 57 for welds and 10 × 15 for earthwork. After them come the
  // item and kind totals, the 15 part sums of four kinds, and eight grand totals.
  ASSERT_EQ(b.size(), 190960u);
  auto at = [&](size_t off) { return test::Str(b, off); };
  struct Case {
    size_t offset;
    const char* text;
  };
  // Each offset comes from the field sizes. For example, welds start at 3 × 46500 = 139500, and
  // slot 1 of part 1 follows the 57 slots of part 0. Z3 is part index 14, and 5 kg is 0.005 t,
  // shown as 0.01 in the two-decimal grand total.
  const Case cases[] = {
      {0, "1.00"},                            // PartConc[0][0]
      {31 * 10, "7.00"},                      // PartConc[0][10]
      {31 * 100, "0.00"},                     // PartConc[1][0]
      {46500 + 31 * (14 * 100 + 9), "4.00"},  // PartForm[14][9]
      {93000 + 31 * (14 * 100 + 99), "5.00"}, // PartRebar[14][kind 100]
      {139500 + 31 * 56, "2.0"},              // PartWelds[0][slot 57]
      {139500 + 31 * 57, "0.0"},              // PartWelds[1][slot 1]
      {166005 + 31 * (9 * 15), "3.00"},       // PartEarth[9][0]
      {170655 + 31 * 9, "3.00"},              // TotalEarth[9]
      {170965, "1.00"},                       // TotalConc[0]; kind 11 is not in the block
      {171275 + 31 * 9, "4.00"},              // TotalForm[9]
      {171585 + 31 * 99, "5.00"},             // TotalRebar[100]
      {174685 + 31 * 99, "5.00"},             // TotalRebarKg[100]
      {177785 + 31 * 99, "0.005"},            // TotalRebarT[100]
      {180885 + 31 * 99, "0.005"},            // TotalRebarTLoss[100]
      {183985 + 31 * 99, "5.00"},             // TotalRebarKgLoss[100]
      {187085 + 31 * 56, "2.0"},              // TotalWelds[57]
      {188852, "8.00"},                       // PartConcSum[0]
      {189317 + 31 * 14, "4.00"},             // PartFormSum[14]
      {189782 + 31 * 14, "5.00"},             // PartRebarSum[14]
      {190247, "2.0"},                        // PartWeldSum[0]
      {190712, "8.00"},                       // GrandConc
      {190712 + 31, "4.00"},                  // GrandForm
      {190712 + 62, "5.00"},                  // GrandRebarKg
      {190712 + 93, "5.00"},                  // GrandRebarKgCopy
      {190712 + 124, "0.01"},                 // GrandRebarT
      {190712 + 155, "0.005"},                // GrandRebarTLoss
      {190712 + 186, "5.00"},                 // GrandRebarKgLoss
      {190712 + 217, "2.0"},                  // GrandWelds
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.offset), c.text) << c.offset;
  EXPECT_EQ(f.t->TotalConc[10], "7.00");
  // The padding after each text is zero.
  EXPECT_EQ(b.substr(5, 26), std::string(26, '\0'));
}

}  // namespace
}  // namespace vorb
