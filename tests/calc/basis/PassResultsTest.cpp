/*
 * Tests the output stage of a part pass. BuildLevel1Lines turns member blocks into detail lines.
 * CheckRebarGradeSpec looks a bar grade up in the spec columns and asks about it if it is not
 * there. RefillBukkenMain fills the run header block. Level2ListOf and BuildLevel2Recs sort result
 * records into four summary lists, and the Write functions produce the per-part, per-floor files.
 * The last test runs BeginPartPass and FinishPartPass around a hand-built member loop and checks
 * that the options callback falls between the detail lines and the summaries.
 */
#include <gtest/gtest.h>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/PassResults.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

TEST(PassResults, DetailLinesOfEachMemberInClassOrderWithoutEmptyQuantities) {
  // Concrete and formwork name tables indexed by kind, so Kind 1 shows as "Fc21" and RowKind 3 as
  // "普通".
  std::vector<std::string> conc(100), form(101);
  conc[1] = "Fc21";
  conc[2] = "Fc24";
  form[3] = "普通";
  CalcWorkspace w;
  w.PartIndex = kPartColumn;
  w.FloorIndex = 12;
  w.FloorNames[12] = "RF";
  MemberBlock a;
  a.Name = "C1";
  a.Memo = "memo";
  a.Conc.Kind = 1;
  a.Conc.Formula = "0.6*0.6*3.1";
  a.Conc.Product = "=1.12*2";
  a.Conc.Qty = "2.24";
  a.Conc.RowName[3] = "ハンチ";
  a.Conc.RowQty[3] = "0.00";  // not printed
  a.Conc.AddKind[0] = 2;
  a.Conc.AddQty[0] = "0.30";
  a.Form.RowName[0] = "側面";
  a.Form.RowKind[0] = 3;
  a.Form.RowQty[0] = "5.00";
  a.Earth[5].Qty = "2.00";
  a.BarRowName[0] = "主筋";
  a.BarRowKind[0] = "D22";
  a.BarRowQty[0] = "12.00";
  a.BarRowWelds[0] = "4.0";
  a.BarRowQty[1] = "";  // not printed
  a.BarAddName[9] = "補強";
  a.BarAddKind[9] = "D13";
  a.BarAddFormula[9] = "40d";
  a.BarAddQty[9] = "1.04";
  MemberBlock empty;
  empty.Name = "C2";
  empty.Conc.Qty = "0.00";
  // C2 has only a "0.00" concrete quantity, so it gives its header line and nothing else.
  w.Lists.MemberBlocks = {a, empty};
  w.Lists.Level1List.resize(3);  // the previous pass's lines go
  BuildLevel1Lines(w, "柱", conc, form);

  struct Want {
    int cls;
    const char* item;
    const char* kind;
    const char* qty;
  };
  // Lines follow class order: member header (0), concrete (101), concrete addition (102), formwork
  // row (202), earthwork item 5 (801), bar row (2101), bar addition (2102). The header line
  // carries the memo in its Formula field.
  const Want want[] = {
      {0, "C1", "", ""},         {101, "コンクリート", "Fc21", "2.24"},
      {102, "コンクリート*追加", "Fc24", "0.30"}, {202, "側面", "普通", "5.00"},
      {801, "根伐", "", "2.00"}, {2101, "鉄筋", "主筋", "12.00"},
      {2102, "鉄筋*追加", "補強", "1.04"}, {0, "C2", "", ""},
  };
  const auto& lines = w.Lists.Level1List;
  ASSERT_EQ(lines.size(), std::size(want));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].LineClass, want[i].cls);
    EXPECT_EQ(lines[i].ItemName, want[i].item);
    EXPECT_EQ(lines[i].KindText, want[i].kind);
    EXPECT_EQ(lines[i].Quantity, want[i].qty);
    EXPECT_EQ(lines[i].PartCode, 2);
    EXPECT_EQ(lines[i].PartName, "柱");
    EXPECT_EQ(lines[i].Floor, 12);
    EXPECT_EQ(lines[i].FloorName, "RF");
  }
  EXPECT_EQ(lines[0].Formula, "memo");
  EXPECT_EQ(lines[1].Formula, "0.6*0.6*3.1");
  EXPECT_EQ(lines[1].ProductText, "=1.12*2");
  EXPECT_EQ(lines[5].BarKind, "D22");
  EXPECT_EQ(lines[5].WeldCount, "4.0");
  EXPECT_EQ(lines[6].BarKind, "D13");
  EXPECT_EQ(lines[6].Formula, "40d");
}

// part 5 finds SD345 at slot 2 of first, and part 4 finds it at slot 7 of second. Matching is
// exact, so "sd390" and a trailing space miss, and a miss returns 0 after asking once. A blank
// grade returns 0 without asking.
TEST(PassResults, ABarsGradeIsFoundInItsPartsColumnOrAskedAbout) {
  std::array<std::string, 10> first{}, second{};
  first[0] = "SD295";  // slot 0 is never searched
  first[2] = "SD345";
  first[5] = "SD345";
  first[6] = "sd390";
  second[7] = "SD345";
  struct Case {
    int part;
    const char* grade;
    int slot;
    bool asked;
  };
  const Case cases[] = {
      {5, "SD345", 2, false},  {4, "SD345", 7, false}, {1, "SD295", 0, true},
      {9, "SD390", 0, true},   {5, "SD345 ", 0, true}, {5, "   ", 0, false},
      {10, "SD345", 0, true},
  };
  for (const Case& c : cases) {
    test::ScriptedUserIO io;
    bool abort = false;
    EXPECT_EQ(CheckRebarGradeSpec(c.part, c.grade, "D13", first, second, abort), c.slot) << c.grade;
    EXPECT_EQ(io.shown.size(), c.asked ? 1u : 0u) << c.grade;
  }

  // Yes asks again at the next bar; Cancel sets the abort and stops asking.
  test::ScriptedUserIO io;
  // Yes keeps going without setting abort, and the same grade is asked about again. Cancel sets
  // abort, after which no further question is shown, so only two appear in total.
  io.answers = {Answer::Yes, Answer::Cancel};
  bool abort = false;
  CheckRebarGradeSpec(5, "SD490", "D25", first, second, abort);
  EXPECT_FALSE(abort);
  EXPECT_EQ(io.LastText(), "SD490がD25で入力されていますが,仕様にデータがありません。このまま計算を続けますか？");
  CheckRebarGradeSpec(5, "SD490", "D25", first, second, abort);
  EXPECT_TRUE(abort);
  CheckRebarGradeSpec(5, "SD490", "D29", first, second, abort);
  EXPECT_EQ(io.shown.size(), 2u);
}

// Areas get two decimals (300.006 gives 300.01) and unit weights get three. The block's arrays are
// 0-based, so kind 13 is at index 12 and label slot 57 at index 56. With the loss option off, the
// block shows 0.00 and the condition's rate is cleared too.
TEST(PassResults, TheRunHeaderBlockLabelsTheRunAndItsLossRates) {
  BukkenHeaderRec header;
  header.ProjectName = "テスト物件";
  header.BuildingArea = 120.004f;
  header.TotalFloorArea = 300.006f;
  RangeMaxRec range;
  range.RebarName[13] = "D13";
  range.RebarWeight[13] = 0.995f;
  range.FormworkName[0] = "普通";
  std::vector<std::string> conc(100);
  conc[0] = "Fc21";
  for (bool lossOn : {false, true}) {
    // A later run with another unit weight labels it with its own.
    range.RebarWeight[13] = lossOn ? 2.25f : 0.995f;
    CalcWorkspace w;
    w.Cond.KgOutput = 1;
    w.Cond.LossRateOn = lossOn ? 1 : 0;
    w.Cond.LossRates[13] = 5;
    w.GasLabels.Labels[57] = "D22-D25";
    w.FloorCount = 2;
    w.FloorNames[1] = "基礎";
    w.FloorNames[2] = "1F";
    BukkenMainBlock b;
    b.FloorNames[2] = "old";  // beyond the count: kept
    RefillBukkenMain(b, w, header, conc, range);
    EXPECT_EQ(b.ProjectName, "テスト物件");
    EXPECT_EQ(b.KgOutput, "1");
    EXPECT_EQ(b.ConcNames[0], "Fc21");
    EXPECT_EQ(b.FormNames[0], "普通");
    EXPECT_EQ(b.Areas[0], "120.00");
    EXPECT_EQ(b.Areas[1], "300.01");
    EXPECT_EQ(b.Areas[2], "0.00");
    EXPECT_EQ(b.RebarNames[12], "D13");
    EXPECT_EQ(b.UnitWeights[12], lossOn ? "2.250" : "0.995");
    EXPECT_EQ(b.LossRates[12], lossOn ? "5.00" : "0.00");
    EXPECT_EQ(w.Cond.LossRates[13], lossOn ? 5.0f : 0.0f);
    EXPECT_EQ(b.GasLabels[56], "D22-D25");
    EXPECT_EQ(b.FloorNames[0], "基礎");
    EXPECT_EQ(b.FloorNames[1], "1F");
    EXPECT_EQ(b.FloorNames[2], "old");
    EXPECT_EQ(b.FloorCount, 2);
  }
}

// For girders the name picks the list, in either case, and whether separation is asked for changes
// B and FB; the counts 99999, 99991 and 99992 pick lists 0, 1 and 2 whatever the name. Slab names
// starting with d or D go to list 1.
TEST(PassResults, SummaryRecordsGoToTheListOfTheirKind) {
  struct Case {
    int part;
    const char* name;
    int count;
    bool separate;
    int list;
  };
  const Case cases[] = {
      {kPartGirder, "B1", 2, false, 2},   {kPartGirder, "B1", 2, true, 3},
      {kPartGirder, "FB1", 2, false, 0},  {kPartGirder, "FB1", 2, true, 1},
      {kPartGirder, "G1", 2, true, 2},    {kPartGirder, "FG1", 2, true, 0},
      {kPartGirder, "fg1", 2, true, 0},   {kPartGirder, "Xg", 2, true, 2},
      {kPartGirder, "B1", 99999, true, 0}, {kPartGirder, "B1", 99991, true, 1},
      {kPartGirder, "B1", 99992, true, 2}, {kPartGirder, "", 1, true, 3},
      {kPartSlab, "d1", 1, false, 1},     {kPartSlab, "D1", 1, false, 1},
      {kPartSlab, "S1", 1, false, 0},     {kPartWall, "FG1", 99992, true, 0},
      {kPartStair, "d1", 1, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Level2ListOf(c.part, c.name, c.count, c.separate), c.list)
        << c.part << " " << c.name << " " << c.count << " " << c.separate;
}

// With kg output each rebar length is multiplied by the unit weight of kind k + 1. For example,
// 10.00 × 0.995 gives "9.95", and an empty length gives "0.00". In metres the texts are copied as
// they are.
TEST(PassResults, Level2RecordsCarryTheHeadAndRebarInTheOutputUnit) {
  std::array<float, 101> weights{};
  weights[13] = 0.995f;
  for (bool kg : {false, true}) {
    CalcWorkspace w;
    w.PartIndex = kPartGirder;
    w.FloorIndex = 3;
    w.FloorNames[3] = "2F";
    w.Cond.KgOutput = kg ? 1 : 0;
    ResultRec r;
    r.Name = "FG1";
    r.MemberCount = 2;
    r.Concrete[0] = "1.50";
    r.Rebar[12] = "10.00";
    r.Welds[4] = "6.0";
    r.Earthwork[9] = "2.00";
    w.Lists.ResultRecs = {r};
    // The FG1 girder record goes to list 0, and building replaces the lists, so the stale record
    // in list 3 is gone.
    w.Lists.Level2Lists[3].resize(1);  // a previous pass's record goes
    BuildLevel2Recs(w, "梁", weights);
    ASSERT_EQ(w.Lists.Level2Lists[0].size(), 1u);
    EXPECT_TRUE(w.Lists.Level2Lists[3].empty());
    const Level2Rec& l = w.Lists.Level2Lists[0][0];
    EXPECT_EQ(l.PartCode, 3);
    EXPECT_EQ(l.PartName, "梁");
    EXPECT_EQ(l.Floor, 3);
    EXPECT_EQ(l.FloorName, "2F");
    EXPECT_EQ(l.MemberName, "FG1");
    EXPECT_EQ(l.MemberCount, 2);
    EXPECT_EQ(l.Concrete[0], "1.50");
    EXPECT_EQ(l.Welds[4], "6.0");
    EXPECT_EQ(l.Earthwork[9], "2.00");
    EXPECT_EQ(l.Rebar[12], kg ? "9.95" : "10.00") << kg;
    EXPECT_EQ(l.Rebar[0], kg ? "0.00" : "") << kg;  // an empty length weighs 0.00
  }
}

// File names are the part prefix plus the file kind plus the floor index. Every list is written
// even when empty, as a bare 4-byte count. A list with two records is 4 + 2 × 7752 bytes.
TEST(PassResults, APartWritesItsFilesAndSlabsAndWallsTheirMiscFilesEvenWhenEmpty) {
  struct Case {
    int part;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {kPartGirder,
       {"G-Level1_2.vrb", "FG-Level2_2.vrb", "FB-Level2_2.vrb", "G-Level2_2.vrb", "B-Level2_2.vrb",
        "G-Sub_2.vrb"}},
      {kPartSlab,
       {"S-Level1_2.vrb", "S-Level2_2.vrb", "Do-Level2_2.vrb", "S-Sub_2.vrb", "S-Level1Z1_2.vrb",
        "S-Level1Z3_2.vrb", "S-Level2Z2_2.vrb", "S-Sub_Z3_2.vrb"}},
      {kPartWall, {"W-Level1_2.vrb", "W-Level2_2.vrb", "W-Level1Z2_2.vrb", "W-Sub_Z1_2.vrb"}},
      {kPartStair, {"STR-Level1_2.vrb", "STR-Level2_2.vrb", "STR-Sub_2.vrb"}},
  };
  for (const Case& c : cases) {
    test::TempHome home;
    auto work = home.Sub("Tmp");
    CalcWorkspace w;
    w.PartIndex = c.part;
    w.FloorIndex = 2;
    w.Lists.Level2Lists[1].resize(2);
    RunHeaderBlocks h;
    h.Yobori.YoboriFixed = "0.8";
    h.Condition.YoboriPattern = 4;
    WriteLevelFiles(work, w, h);
    WriteSubFile(work, w);
    WriteZatsuLevelFiles(work, w);
    WriteZatsuSubFiles(work, w);
    // Level-2 list 2 holds two records: the FB file of girders, the Do file
    // of slabs; other parts write list 1 only.
    const std::string second = c.part == kPartGirder ? "FB-Level2_2.vrb"
                               : c.part == kPartSlab ? "Do-Level2_2.vrb"
                                                     : "";
    for (const auto& f : c.files) {
      ASSERT_TRUE(std::filesystem::exists(work / f)) << f;
      EXPECT_EQ(std::filesystem::file_size(work / f), f == second ? 4u + 2 * 7752 : 4u) << f;
    }
    size_t zatsu = 0;
    // Counts files with Z in the name but not "Z1-"; only slabs and walls write them.
    for (const auto& e : std::filesystem::directory_iterator(work))
      if (e.path().filename().string().find('Z') != std::string::npos &&
          e.path().filename().string().find("Z1-") == std::string::npos)
        ++zatsu;
    EXPECT_EQ(zatsu, c.part == kPartSlab || c.part == kPartWall ? 9u : 0u) << c.part;
    // The header files are written at fixed sizes. CalcCondition.vrb holds YoboriPattern at offset
    // 16, and YoboriData.vrb is a length byte, the text and zero padding, 11 bytes in all.
    EXPECT_EQ(std::filesystem::file_size(work / "BukkenMain.vrb"), 8200u);
    EXPECT_EQ(std::filesystem::file_size(work / "CalcCondition2.vrb"), 56u);
    std::string cond = test::ReadBytes(work / "CalcCondition.vrb");
    ASSERT_EQ(cond.size(), 20u);
    EXPECT_EQ(test::I32(cond, 16), 4);
    std::string yobori = test::ReadBytes(work / "YoboriData.vrb");
    EXPECT_EQ(yobori, std::string("\x03" "0.8", 4) + std::string(7, '\0'));
  }
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// A whole slab pass. BeginPartPass clears what the previous pass left. After the member loop,
// FinishPartPass builds 4 detail lines (two headers and two concrete lines) and calls the options
// callback. It then builds the summaries and writes every file.
TEST(PassResults, APassFromItsStartToItsFiles) {
  test::TempHome home;
  auto work = home.Sub("Tmp");
  RangeMaxRec range;
  range.RebarWeight[13] = 0.995f;
  std::vector<std::string> conc(100);
  CalcWorkspace w;
  w.PartIndex = kPartSlab;
  w.FloorIndex = 4;
  w.FloorCount = 4;
  w.Cond.KgOutput = 1;
  w.Lists.MemberBlocks.resize(5);  // what the previous pass left
  w.Work.MemberName = "S9";
  BeginPartPass(w);
  EXPECT_TRUE(w.Lists.MemberBlocks.empty());
  EXPECT_EQ(w.Work.MemberName, "");

  // The member loop of a slab pass: one slab and one 土間.
  for (const char* name : {"S1", "DS1"}) {
    MemberBlock b;
    b.Name = name;
    b.Conc.Qty = "1.00";
    w.Lists.MemberBlocks.push_back(b);
    ResultRec r;
    r.Name = name;
    r.MemberCount = 1;
    r.Rebar[12] = "100.00";
    w.Lists.ResultRecs.push_back(r);
  }
  RunHeaderBlocks h;
  bool optionsRan = false;
  FinishPartPass(work, w, {"スラブ", conc, &range, nullptr}, h, [&](CalcWorkspace& ws) {
    optionsRan = ws.Lists.Level1List.size() == 4 && ws.Lists.Level2Lists[0].empty();
  });
  // The callback saw 4 detail lines and an empty summary list, which proves it ran between the two
  // steps.
  EXPECT_TRUE(optionsRan);  // after the detail lines, before the summaries
  auto s = ReadResultList<Level2Rec>(work, "S-Level2_4.vrb");
  auto d = ReadResultList<Level2Rec>(work, "Do-Level2_4.vrb");
  ASSERT_EQ(s.size(), 1u);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].MemberName, "DS1");
  // DS1 goes to the Do file, like the D names Level2ListOf sends to list 1. With kg output, S1's
  // 100.00 m times 0.995 gives 99.50.
  EXPECT_EQ(s[0].Rebar[12], "99.50");
  EXPECT_EQ(ReadResultList<Level1Line>(work, "S-Level1_4.vrb").size(), 4u);
  EXPECT_EQ(std::filesystem::file_size(work / "S-Sub_4.vrb"), 4u);
  EXPECT_EQ(std::filesystem::file_size(work / "S-Level2Z3_4.vrb"), 4u);
  EXPECT_EQ(ReadBlockFile<BukkenMainBlock>(work / "BukkenMain.vrb")->FloorCount, 4);
}

}  // namespace
}  // namespace vorb
