/*
 * Checks the calculation memo's data layer against files written in a temporary work folder:
 * loading a part's level 1 and level 2 result files, turning level 1 lines and level 2 records
 * into grid rows, summing level 2 results into RunTotals over parts and floors, and building the
 * condition page lines, start page, print range and run files. Work holds the temp home and its
 * Tmp folder; Level2 and Names write the inputs, and Totals runs MemoTotalResults over that folder
 * and returns the totals and, when asked, the loss rates it used. Each test writes its files
 * first, then calls the function it checks.
 */
#include <gtest/gtest.h>

#include "calc/basis/CalcFiles.h"
#include "reports/CalcMemoData.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::TempHome;

Level2Rec Rec(const std::string& name, int32_t count) {
  Level2Rec r;
  r.MemberName = name;
  r.MemberCount = count;
  return r;
}

// Every line gets the formula 1.00*2.00, which the display keeps in the row's formula column.
Level1Line Line(int32_t cls, const std::string& item, const std::string& result) {
  Level1Line l;
  l.LineClass = cls;
  l.ItemName = item;
  l.Formula = "1.00*2.00";
  l.Quantity = result;
  return l;
}

struct Work {
  TempHome home;
  // The Tmp subfolder of the temp home; every file below is written there and read from there.
  fs::path dir = home.Sub("Tmp");
  void Level2(const std::string& prefix, int32_t floor, const std::vector<Level2Rec>& recs) {
    // ResultFileName joins the prefix and floor, the form the loaders look for, such as
    // G-Level2_3.
    WriteResultList(dir, ResultFileName(prefix, floor), recs);
  }
  void Names() { WriteResultBlock(dir, kBukkenMainFile, BukkenMainBlock{}); }
  // Only index 13 of the unit weights is set, the one the metres case below needs for its
  // Rebar[12] cells. The loss rates that MemoTotalResults used are copied out only when used is
  // given.
  std::unique_ptr<RunTotals> Totals(int32_t floors, bool kg, bool loss, LossRateArray* used = nullptr) {
    TotalsInput in;
    in.WorkFolder = dir;
    in.FloorCount = floors;
    in.KgOutput = kg;
    in.LossRateOn = loss;
    in.UnitWeights[13] = 0.995f;
    auto t = std::make_unique<RunTotals>();
    LossRateArray rates{};
    MemoTotalResults(in, *t, rates);
    if (used) *used = rates;
    return t;
  }
};

TEST(CalcMemoLoad, GirderPartReadsItsLevel1FileAndFourLevel2Lists) {
  Work w;
  // The names block must exist before loading; without it loading throws, as the next test shows.
  w.Names();
  WriteResultList(w.dir, "G-Level1_3.vrb", std::vector<Level1Line>{Line(0, "G1", ""), Line(101, "c", "1.00")});
  w.Level2("FG-Level2_", 3, {Rec("FG1", 1)});
  w.Level2("FB-Level2_", 3, {Rec("FB1", 1), Rec("FB2", 1)});
  w.Level2("G-Level2_", 3, {Rec("G1", 1)});
  w.Level2("B-Level2_", 3, {Rec("B1", 1)});
  // A list written for floor 2 must not be picked up when floor 3 is loaded.
  w.Level2("G-Level2_", 2, {Rec("other floor", 1)});
  CalcMemoLists d;
  LoadMemoLevelFiles(w.dir, kPartGirder, 3, d);
  EXPECT_EQ(d.Level1List.size(), 2u);
  std::vector<std::string> names;
  // The last member name of each list shows which file filled which slot, in the order FG, FB, G,
  // B; FB has two records, so its last is FB2.
  for (const auto& list : d.Level2Lists) names.push_back(list.empty() ? "" : list.back().MemberName);
  EXPECT_EQ(names, (std::vector<std::string>{"FG1", "FB2", "G1", "B1"}));

  CalcMemoLists slab;
  w.Level2("S-Level2_", 1, {Rec("S1", 1)});
  w.Level2("Do-Level2_", 1, {Rec("DS1", 1)});
  // No level 1 file was written for the slab, so its level 1 list stays empty while its two level
  // 2 lists come from S and Do.
  LoadMemoLevelFiles(w.dir, kPartSlab, 1, slab);
  EXPECT_EQ(slab.Level2Lists[0].at(0).MemberName, "S1");
  EXPECT_EQ(slab.Level2Lists[1].at(0).MemberName, "DS1");
  EXPECT_TRUE(slab.Level1List.empty());
}

TEST(CalcMemoLoad, MissingNamesBlockIsAnErrorNamingTheFile) {
  Work w;
  CalcMemoLists d;
  try {
    LoadMemoLevelFiles(w.dir, kPartColumn, 1, d);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("BukkenMain.vrb"), std::string::npos) << e.what();
  }
}

TEST(CalcMemoDisplay, Level1RowsKeepHeadersWithStarsAndDropEmptyResults) {
  // Of the four lines, the 0.00 concrete result and the empty formwork result are dropped, and a
  // header row goes in front: three rows in all.
  auto rows = MemoLevel1Rows({Line(0, "C1", ""), Line(101, "コンクリート", "0.00"), Line(201, "型枠", ""),
                              Line(2101, "鉄筋", "12.50")});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "レベル１");
  EXPECT_EQ(rows[0][6], "圧接");
  // Star widths for columns 1 to 6 of a member's heading line; column 3 holds the formula instead,
  // so its 0 is never used.
  const std::vector<size_t> stars = {35, 15, 0, 36, 36, 30};
  EXPECT_EQ(rows[1][0], "C1");
  EXPECT_EQ(rows[1][3], "1.00*2.00");
  for (size_t c : {1u, 2u, 4u, 5u, 6u}) EXPECT_EQ(rows[1][c], std::string(stars[c - 1], '*')) << c;
  EXPECT_EQ(rows[2][0], "鉄筋");
  EXPECT_EQ(rows[2][5], "12.50");
}

TEST(CalcMemoDisplay, Level2GridShowsOnlyKindsWithTotalsAndATotalRow) {
  BukkenMainBlock names;
  names.ConcNames[0] = "Fc21";
  names.ConcNames[1] = "Fc24";
  names.ConcNames[2] = "Fc27";
  names.FormNames[0] = "普通";
  names.RebarNames[12] = "D13";
  names.GasLabels[0] = "D13";
  // The record counted 90001 is drawn as a marker row: only its name and formwork show, and only
  // its formwork goes into the totals.
  Level2Rec a = Rec("C1", 2), b = Rec("C2", 1), marker = Rec("開口", 90001);
  a.Concrete[0] = "1.25";
  // Fc24 comes to zero over all records, so it gets no column, unlike Fc21 and Fc27.
  a.Concrete[1] = "0.00";  // adds up to zero: no column
  a.Concrete[2] = "2.00";
  a.Formwork[0] = "3.00";
  a.Rebar[12] = "10.00";
  a.Welds[0] = "3.0";
  b.Welds[0] = "2.5";
  marker.Concrete[0] = "9.00";
  marker.Formwork[0] = "-1.50";
  std::array<std::vector<Level2Rec>, 4> lists{{{a}, {b}, {marker}, {}}};
  auto g = MemoLevel2Rows(lists, names);
  // name, count, Fc21, Fc27, 普通, ten earthwork, D13, 圧D13
  ASSERT_EQ(g.Columns, 2 + 2 + 1 + 10 + 1 + 1);
  const auto& head = g.Rows[0];
  EXPECT_EQ(head[1], "　箇所数");
  EXPECT_EQ(head[2], "Fc21");
  EXPECT_EQ(head[3], "Fc27");
  EXPECT_EQ(head[4], "普通");
  EXPECT_EQ(head[5], "捨コン");
  EXPECT_EQ(head[14], "残土");
  EXPECT_EQ(head[15], "D13");
  EXPECT_EQ(head[16], "圧D13");
  ASSERT_EQ(g.Rows.size(), 5u);
  EXPECT_EQ(g.Rows[1][1], "2");
  EXPECT_EQ(g.Rows[2][2], "");  // no concrete in C2
  // The marker row: name and formwork only.
  EXPECT_EQ(g.Rows[3][0], "開口");
  EXPECT_EQ(g.Rows[3][1], "");
  EXPECT_EQ(g.Rows[3][2], "");
  EXPECT_EQ(g.Rows[3][4], "-1.50");
  // Count 2 + 1 = 3 leaves out the marker's 90001; Fc21 stays 1.25 because the marker's 9.00 is
  // left out and values are not multiplied by a count of 2; formwork 3.00 − 1.50 = 1.50; welds 3.0
  // + 2.5 are shown as 5.50.
  const auto& total = g.Rows[4];
  EXPECT_EQ(total[0], "合計");
  EXPECT_EQ(total[1], "3");
  EXPECT_EQ(total[2], "1.25");
  EXPECT_EQ(total[4], "1.50");
  EXPECT_EQ(total[16], "5.50");  // welds with two decimals
}

TEST(CalcMemoTotals, StairFileFoundWithoutCaseAndMissingFilesGiveZeros) {
  Work w;
  Level2Rec s = Rec("ST1", 1);
  s.Concrete[0] = "2.00";
  // Written under the STR prefix for floor 1 and found as part 10 by the totals.
  w.Level2("STR-Level2_", 1, {s});
  auto t = w.Totals(2, true, false);
  EXPECT_EQ(t->PartFloorConc[10][1][0], "2.00");
  EXPECT_EQ(t->PartConcSum[10], "2.00");
  // Floor 2 has no file: its cells read as zeros, welds written with one decimal (0.0) and the
  // rest with two.
  EXPECT_EQ(t->PartFloorConc[10][2][0], "0.00");
  EXPECT_EQ(t->PartFloorRebar[10][2][99], "0.00");
  EXPECT_EQ(t->PartFloorWelds[10][2][56], "0.0");
  EXPECT_EQ(t->PartFloorConcSum[10][1], "2.00");
}

TEST(CalcMemoTotals, TonsAndLossByOutputUnit) {
  struct Case {
    const char* name;
    bool kg, loss;
    const char* rebar;
    const char* net;
    const char* counted;
  };
  const Case cases[] = {
      {"kg, loss 3 %", true, true, "1000.00", "1.00", "1.03"},
      {"kg, loss off", true, false, "1000.00", "1.00", "1.00"},
      {"metres times the unit weight", false, true, "1000.00", "1.00", "1.03"},  // 1000 m × 0.995 kg/m
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Work w;
    LossRateArray rates{};
    // The loss file holds 3 % at index 13; with LossRateOn off the rates used come back as 0
    // there, so the file is not applied.
    rates[13] = 3.0f;
    WriteLossRateFile(w.dir, rates);
    Level2Rec a = Rec("C1", 1), b = Rec("G1", 1);
    a.Rebar[12] = "600.00";
    b.Rebar[12] = "400.00";
    w.Level2("C-Level2_", 1, {a});
    // The column's 600 on floor 1 and the girder's 400 on floor 2 sum to 1000.00 in
    // TotalRebar[12], while the floor totals keep 600 and 400 apart. Both units expect 1.00 t net
    // and 1.03 t with loss.
    w.Level2("G-Level2_", 2, {b});
    LossRateArray used{};
    auto t = w.Totals(2, c.kg, c.loss, &used);
    EXPECT_EQ(t->TotalRebar[12], c.rebar);
    EXPECT_EQ(t->TotalRebarT[12], c.net);
    EXPECT_EQ(t->TotalRebarTLoss[12], c.counted);
    EXPECT_EQ(t->GrandRebarT, c.net);
    EXPECT_EQ(t->GrandRebarTLoss, c.counted);
    EXPECT_EQ(used[13], c.loss ? 3.0f : 0.0f);
    EXPECT_EQ(t->FloorRebar[1][12], "600.00");
    EXPECT_EQ(t->FloorRebarSum[2], "400.00");
  }
}

TEST(CalcMemoTotals, GroundSlabCountsInTheGrandTotalOnly) {
  Work w;
  Level2Rec f = Rec("F1", 1), c = Rec("C1", 1), d = Rec("DS1", 1);
  f.Concrete[0] = "1.00";
  c.Concrete[1] = "2.00";
  // An empty text counts as zero, so C1 adds only its 2.00 of the second kind.
  c.Concrete[0] = "";  // empty counts as zero
  d.Concrete[0] = "4.00";
  w.Level2("F-Level2_", 1, {f});
  w.Level2("C-Level2_", 2, {c});
  w.Level2("Do-Level2_", 1, {d});
  auto t = w.Totals(2, true, false);
  EXPECT_EQ(t->FoundationConc, "1.00");
  EXPECT_EQ(t->FrameConc, "2.00");
  // The grand total 7.00 = 1.00 + 2.00 + 4.00 takes in the ground slab, which neither
  // FoundationConc (1.00) nor FrameConc (2.00) does; kind 0 and floor 1 also carry it, 1.00 + 4.00
  // = 5.00.
  EXPECT_EQ(t->GrandConc, "7.00");
  EXPECT_EQ(t->PartConcSum[14], "4.00");
  EXPECT_EQ(t->TotalConc[0], "5.00");
  EXPECT_EQ(t->FloorConcSum[1], "5.00");
}

TEST(CalcMemoPrint, ConditionPageLines) {
  MemoConditionInputs in;
  in.C1.PanelMinus = 1;
  in.C1.YoboriPattern = 4;
  in.C2.StirrupJointDepth = 0.6f;
  // Four rules in order: SS goes to misc 1 (雑A); an empty prefix gives a blank line; WWX to misc 3
  // is printed as WW, cut to two characters; W2 with target 0 gives a blank line.
  in.RulePrefix = {"SS", "", "WWX", "W2"};
  in.RuleTarget = {1, 2, 3, 0};
  in.ZatsuNames = {"", "雑A", "雑B", "雑C"};
  auto l = MemoConditionLines(in);
  EXPECT_EQ(l[0], "*****  計算条件*****");
  EXPECT_EQ(l[2], "接続部型枠控除   【全控除】");
  EXPECT_EQ(l[8], "余掘   【パタン４】0.5m");
  EXPECT_EQ(l[10], "梁のスターラップは梁成が0.60m以上のとき、継ぎ手を2ヶ所計上します。");
  EXPECT_EQ(l[13], "【異径圧接】異径圧接として表示する必要はない");
  EXPECT_EQ(l[15], "土工事の計算を行う");
  EXPECT_EQ(l[17], "スラブ名のうちSSは雑Aの集計に加えます。");
  EXPECT_EQ(l[18], "");  // no prefix
  EXPECT_EQ(l[19], "壁名のうちWWは雑Cの集計に加えます。");
  EXPECT_EQ(l[20], "");  // no target

  struct Case {
    int32_t yobori, earth, gas;
    const char* line8;
    const char* line15;
  };
  for (const Case& c : {Case{1, 1, 9, "余掘   【パタン１】", "土工事の計算は、残土のみ行う"},
                        Case{5, 7, 3, "余掘", ""}}) {
    // Pattern 1 prints 【パタン１】 without the 0.5m depth that pattern 4 adds, and earth mode 1 the
    // leftover-soil line; outside the known patterns, yobori 5 leaves the bare label and earth
    // mode 7 a blank line.
    in.C1.YoboriPattern = c.yobori;
    in.C2.EarthMode = c.earth;
    in.GasJointPattern = c.gas;
    l = MemoConditionLines(in);
    EXPECT_EQ(l[8], c.line8);
    EXPECT_EQ(l[15], c.line15);
    EXPECT_EQ(l[13].rfind("【異径圧接】", 0), 0u);
  }
  EXPECT_EQ(l[13], "【異径圧接】径の差が７ｍｍを超える時重ね継ぎ手とする");
}

TEST(CalcMemoPrint, StartPageMustBeAWholeNumber) {
  // Blanks around the digits and a minus sign are accepted; an empty text, a decimal, a letter, a
  // value beyond int32 and a full-width digit all give nothing.
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"5", 5}, {" 12 ", 12}, {"-3", -3}, {"", std::nullopt}, {"1.5", std::nullopt}, {"a", std::nullopt},
      {"9999999999", std::nullopt}, {"５", std::nullopt}};
  for (const auto& [text, want] : cases) EXPECT_EQ(ParseMemoStartPage(text), want) << text;
}

TEST(CalcMemoPrint, RangeOfThePanel) {
  auto all = MemoRangeOf(true, 3, 0, 0, 5);
  EXPECT_EQ(all.Parts().size(), 11u);
  EXPECT_EQ(all.FirstFloor, 1);
  EXPECT_EQ(all.LastFloor, 5);
  // With five floors, item 3 gives floor 5 − 3 = 2 and item 1 gives 5 − 1 = 4; part 4 is the only
  // part. With the first argument true the part and items are ignored: all 11 parts over floors 1
  // to 5.
  auto part = MemoRangeOf(false, 4, 3, 1, 5);  // items count from the top floor
  EXPECT_EQ(part.Parts(), std::vector<int32_t>{4});
  EXPECT_EQ(part.FirstFloor, 2);
  EXPECT_EQ(part.LastFloor, 4);
}

TEST(CalcMemoPrint, ConditionFilesRequiredBeforeAnyWork) {
  Work w;
  MemoRunFiles f;
  // With no condition file both calls return the print message; once the first file exists, only
  // the false flag switches to the work message.
  EXPECT_EQ(ReadMemoRunFiles(w.dir, true, f), kMemoNotCalculatedPrint);
  EXPECT_EQ(ReadMemoRunFiles(w.dir, false, f), kMemoNotCalculatedPrint);
  WriteResultBlock(w.dir, kCalcConditionFile, CalcConditionBlock{});
  EXPECT_EQ(ReadMemoRunFiles(w.dir, true, f), kMemoNotCalculatedPrint);
  EXPECT_EQ(ReadMemoRunFiles(w.dir, false, f), kMemoNotCalculatedWork);
  CalcCondition2Block c2;
  c2.EarthMode = 2;
  WriteResultBlock(w.dir, kCalcCondition2File, c2);
  // A single zero byte in IsGBSeperate.vrb reads as not separate.
  test::WriteBytes(w.dir / "IsGBSeperate.vrb", std::string(1, '\0'));
  EXPECT_EQ(ReadMemoRunFiles(w.dir, false, f), "");
  EXPECT_EQ(f.C2.EarthMode, 2);
  EXPECT_FALSE(f.GirderBeamSeparate);
  // The yobori text comes back as 0.5 from the default condition blocks written above.
  EXPECT_EQ(f.YoboriValue, "0.5");
  EXPECT_FALSE(f.Bukken.has_value());
}

}  // namespace
}  // namespace vorb
