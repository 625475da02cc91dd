/*
 * Tests the memo's CSV output: level-1 formula lists, level-2 member tables, level-3 tables by
 * part and by floor, and the level-4 tables of the whole run. It also tests the helpers that pick
 * weld columns, copy run names and build floor file names. Most cases fill MemoFixture with
 * level-2 records and call Totals. They then either export a file into the work folder and read it
 * back, or compare the text a Csv text function returns. Every line ends in CR LF, and the first
 * case also checks the raw CP932 bytes of the written file.
 */
#include <gtest/gtest.h>

#include <functional>

#include "reports/MemoCsv.h"
#include "reports/MemoFixture.h"
#include "shell/Global.h"

namespace vorb {
namespace {

using test::Member;
using test::MemoFixture;

const std::string kBlockEnd = "\r\n\r\n\r\n\r\n\r\n";  // formwork, rebar, welds, earthwork absent; block end

TEST(MemoCsvLevel3ByPart, WritesTheBlockAsCp932WithCrLf) {
  MemoFixture fx;
  Level2Rec r = Member("R1", 1);
  r.Concrete[0] = "10.50";
  fx.Level2(2, 1, {r});
  fx.Totals();
  // The record sits on report part 2 and is exported as part 5 over floors 1 to 2. Floor 2 has no
  // quantity, so its row holds only empty cells, while the total row repeats 10.50 in the kind and
  // total columns.
  ExportLevel3ByPartCsv(*fx.t, fx.run, fx.s, 5, 1, 2);

  std::string bytes = test::ReadBytes(fx.run.WorkFolder / PathOf(kMemoCsvLevel3ByPart));
  // 表 ends in the byte 0x5C, which stays part of its character.
  EXPECT_NE(bytes.find("P\x81\x45\x95\x94\x88\xca\x95\xca\x8f\x57\x8c\x76\x95\x5c[ "), std::string::npos);
  // Five empty lines for the absent sections follow the concrete block, and one more CR LF ends
  // the file.
  EXPECT_EQ(FromCp932(bytes),
            "P・部位別集計表[ 耐圧版 ]コンクリート\r\n"
            "コンクリート,Fc21,計,\r\n"
            "1F,10.50,10.50,\r\n"
            "2F,,,\r\n"
            "計,10.50,10.50,\r\n" +
                kBlockEnd + "\r\n");
}

TEST(MemoCsvLevel3ByPart, BlocksOfPartsAndRanges) {
  struct Case {
    const char* name;
    std::function<void(MemoFixture&)> setUp;
    int32_t part, first, last;
    std::function<void(const std::string&)> check;
  };
  // Returns a setup that puts one member with 1.00 of concrete kind 0 on the given report part and
  // floor. The two numbers are captured by value, so the setup can run after this call returns.
  auto withConcrete = [](int32_t reportPart, int32_t floor) {
    return [=](MemoFixture& fx) {
      Level2Rec r = Member("M", 1);
      r.Concrete[0] = "1.00";
      fx.Level2(reportPart, floor, {r});
    };
  };
  // In each case the total row sums the part over every floor, not just the range. That is why the
  // range 1..1 still totals 1.00 while its only floor row is empty.
  const Case cases[] = {
      {"a part without quantities is six empty lines", [](MemoFixture&) {}, 1, 1, 2,
       [](const std::string& text) { EXPECT_EQ(text, "\r\n\r\n\r\n\r\n\r\n\r\n"); }},
      {"a reversed range keeps headings and totals", withConcrete(0, 2), 1, 2, 1,
       [](const std::string& text) {
         // A range running from 2 down to 1 drops every floor row but keeps the title, the kind
         // header and the total of 1.00.
         EXPECT_EQ(text, "P・部位別集計表[ 基礎 ]コンクリート\r\nコンクリート,Fc21,計,\r\n計,1.00,1.00,\r\n" + kBlockEnd);
       }},
      {"a column of the part shows although the range is empty", withConcrete(0, 2), 1, 1, 1,
       [](const std::string& text) { EXPECT_NE(text.find("1F,,,\r\n計,1.00,1.00,\r\n"), std::string::npos); }},
      {"girders together give two blocks",
       [&](MemoFixture& fx) {
         // Records go on report parts 3, 4 and 6. With girders together, part 4 yields only the
         // 地中梁 and 梁 blocks, with no 地中小梁 block and no ＊＊＊ label.
         fx.s.GirdersApart = false;
         withConcrete(3, 1)(fx);
         withConcrete(4, 1)(fx);
         withConcrete(6, 1)(fx);
       },
       4, 1, 1,
       [](const std::string& text) {
         EXPECT_NE(text.find("[ 地中梁 ]"), std::string::npos);
         EXPECT_NE(text.find("[ 梁 ]"), std::string::npos);
         EXPECT_EQ(text.find("[ 地中小梁 ]"), std::string::npos);
         EXPECT_EQ(text.find("＊＊＊"), std::string::npos);
       }},
      {"a floor name holding a comma is quoted, the other cells are not",
       [&](MemoFixture& fx) {
         // Only the floor name is quoted because it holds a comma; the numbers are written bare.
         fx.run.FloorNames[1] = "1,F";
         withConcrete(0, 1)(fx);
       },
       1, 1, 1, [](const std::string& text) { EXPECT_NE(text.find("\r\n\"1,F\",1.00,1.00,\r\n"), std::string::npos); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoFixture fx;
    c.setUp(fx);
    fx.Totals();
    c.check(Level3ByPartCsvText(*fx.t, fx.run, fx.s, c.part, c.first, c.last));
  }
}

TEST(MemoCsvLevel3ByPart, RebarUnits) {
  struct Case {
    bool kg, ton;
    const char* floorLine;
    const char* totalLine;
  };
  // With kilograms and tons set, 1234.56 is shown as 1.235 under ton計. Kilograms alone keep
  // 1234.56 under Kg計. Without kilograms the value stays a length under 計 m, even when tons are
  // set.
  const Case cases[] = {
      {true, true, "1F,1.235,1.235,", "ton計,1.235,1.235,"},
      {true, false, "1F,1234.56,1234.56,", " Kg計,1234.56,1234.56,"},
      {false, true, "1F,1234.56,1234.56,", " 計 m,1234.56,1234.56,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.totalLine);
    MemoFixture fx;
    fx.s.RebarInKg = c.kg;
    fx.s.TonDisplay = c.ton;
    Level2Rec r = Member("R1", 1);
    // Totals index 12 appears under the bar name D13 and the grade SD295.
    r.Rebar[12] = "1234.56";
    fx.Level2(2, 1, {r});
    fx.Totals();
    std::string text = Level3ByPartCsvText(*fx.t, fx.run, fx.s, 5, 1, 1);
    EXPECT_NE(text.find(std::string("P・部位別集計表[ 耐圧版 ]鉄筋\r\n鉄筋,SD295,\r\n,D13,計,\r\n") + c.floorLine +
                        "\r\n" + c.totalLine + "\r\n"),
              std::string::npos)
        << text;
  }
}

TEST(MemoCsvShared, WeldColumnsFollowTheBarKinds) {
  MemoFixture fx;
  fx.run.GasLabels[1] = "D22/D25";
  fx.run.GasLabels[2] = "D19";
  fx.run.GasLabels[3] = "D19/D22";
  fx.run.GasLabels[4] = "X13";  // no rebar kind: never a column
  fx.run.GasLabels[5] = "D10";  // no welds
  WeldTexts ref;
  ref.fill("0.0");
  ref[0] = "2.0";
  ref[1] = "1.0";
  ref[2] = "4.5";
  ref[3] = "7.0";
  // Weld kind w pairs with GasLabels[w+1]. X13 matches no rebar kind and D10 has a count of 0.0,
  // so neither becomes a column. The remaining kinds come out as D19, D19/D22 and D22/D25, which
  // are kinds 1, 2 and 0.
  EXPECT_EQ(MemoWeldColumns(ref, fx.run), (std::vector<size_t>{1, 2, 0}));
}

TEST(MemoCsvShared, RunNamesKeepTheirKindNumbers) {
  // The global tables are changed only to build the run and are restored before any expectation
  // runs, so a failed check cannot leave G() altered for later tests.
  GlobalState saved = G();
  G().ReinBarTypeTable.Grade[12] = "SD345";
  G().RangeMaxData.RebarName[13] = "D13";
  G().RangeMaxData.RebarWeight[13] = 0.995f;
  G().FloorNameTable[1] = "基礎";
  auto main = std::make_unique<BukkenMainBlock>();
  main->GasLabels[0] = "D13";
  main->ConcNames[0] = "Fc21";
  main->Areas[1] = "120.5";
  LossRateArray rates{};
  rates[13] = 3.0f;
  // Grades, bar names, unit weights, loss rates, concrete names and areas keep their own indices.
  // Gas label 0 of the main block becomes run label 1, and floor 1 takes its name from the global
  // floor table.
  MemoRun run = MakeMemoRun("/w", main.get(), rates);
  G() = saved;
  EXPECT_EQ(run.GradeNames[13], "SD345");
  EXPECT_EQ(run.RebarNames[13], "D13");
  EXPECT_EQ(run.UnitWeights[13], 0.995f);
  EXPECT_EQ(run.LossRates[13], 3.0f);
  EXPECT_EQ(run.GasLabels[1], "D13");
  EXPECT_EQ(run.ConcNames[0], "Fc21");
  EXPECT_EQ(run.Areas[1], "120.5");
  EXPECT_EQ(run.FloorNames[1], "基礎");
}

TEST(MemoCsvShared, FloorFileNamesNeverRepeatWithinOneExport) {
  struct Case {
    std::vector<std::string> floors;
    size_t cut;
    std::vector<std::string> files;
  };
  // A name is cut at "/" or to the given length, where 0 keeps it whole, and loses its control
  // characters. A name already used, compared without case, gets the suffix _2 in these cases.
  const Case cases[] = {
      {{"1F/2F", "1F/3F"}, 6, {"1Fx.csv", "1F_2x.csv"}},
      {{"ABCDEFG", "ABCDEFH"}, 6, {"ABCDEFx.csv", "ABCDEF_2x.csv"}},
      {{"基礎階段"}, 5, {"基礎x.csv"}},  // a cut never splits a character
      {{"1F\t\x01", "2F"}, 0, {"1Fx.csv", "2Fx.csv"}},
      {{"1f", "1F"}, 0, {"1fx.csv", "1F_2x.csv"}},  // names on disk agree without case
  };
  for (const Case& c : cases) {
    std::set<std::string> used;
    for (size_t i = 0; i < c.floors.size(); ++i)
      EXPECT_EQ(MemoFloorFileName(c.floors[i], static_cast<int32_t>(i + 1), c.cut, "x.csv", used), c.files[i]);
  }
}

TEST(MemoCsvLevel3ByFloor, SectionsOfAFloor) {
  {
    SCOPED_TRACE("a floor without quantities: concrete and formwork only");
    MemoFixture fx;
    fx.Totals();
    std::string text = Level3ByFloorCsvText(*fx.t, fx.run, fx.s, 1, 1);
    // An empty floor still writes the concrete and formwork sections, with a 0.00 row for each
    // part; the whole text is 36 lines.
    std::string conc = "P・階別集計表[ 1F ] コンクリート,\r\nコンクリート,計,\r\n基礎,0.00,\r\n基礎柱,0.00,\r\n";
    EXPECT_EQ(text.substr(0, conc.size()), conc);
    EXPECT_NE(text.find("雑3,0.00,\r\n計,0.00,\r\nP・階別集計表[ 1F ]　型枠,\r\n型枠,計,\r\n"), std::string::npos);
    EXPECT_EQ(text.find("土工事"), std::string::npos);
    EXPECT_EQ(text.find("鉄筋"), std::string::npos);
    EXPECT_EQ(text.find("圧接"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * 18);
  }
  {
    SCOPED_TRACE("rebar in metres and welds cut at .0");
    MemoFixture fx;
    fx.run.GasLabels[1] = "D13";
    Level2Rec r = Member("C1", 1);
    r.Rebar[12] = "10.00";
    r.Welds[0] = "3.0";
    fx.Level2(5, 1, {r});
    fx.Totals();
    std::string text = Level3ByFloorCsvText(*fx.t, fx.run, fx.s, 1, 1);
    EXPECT_NE(text.find("P・階別集計表[ 1F ]  鉄筋,\r\n鉄筋,SD295,\r\n,D13, 計 m,\r\n"), std::string::npos);
    EXPECT_NE(text.find("柱,10.00,10.00,\r\n"), std::string::npos);
    // The metre total 10.00 times the unit weight 0.995 gives the net weight 9.95.
    EXPECT_NE(text.find("鉄筋計(ｍ),10.00,10.00,\r\n単位重量(Kg),0.995,\r\nNet重量,9.95,9.95,\r\n"), std::string::npos);
    EXPECT_NE(text.find("圧接,D13,計,\r\n"), std::string::npos);
    // The weld count 3.0 is written as 3 in the part row and in the total.
    EXPECT_NE(text.find("柱,3,3,\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n計,3,3,\r\n"), std::string::npos);
  }
}

TEST(MemoCsvLevel4, TablesOfTheRun) {
  {
    SCOPED_TRACE("an empty run");
    MemoFixture fx;
    fx.Totals();
    ExportLevel4Csv(*fx.t, fx.run, fx.s);
    std::string text = fx.Read(kMemoCsvLevel4ByPart);
    // An empty run's part table begins at offset 0 with its title, and the first part row holds
    // only empty cells.
    EXPECT_EQ(text.find("P・部位別総集計表,\r\nコンクリート,部位別計,,\r\n基礎,,\r\n"), 0u);
    EXPECT_NE(text.find("ロス率,\r\n"), std::string::npos);
    // One final CR LF, no empty line.
    const std::string end = "\r\n計,,\r\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
  }
  {
    SCOPED_TRACE("by floor, in metres, with welds");
    MemoFixture fx;
    fx.s.TotalsByFloor = true;
    fx.run.GasLabels[1] = "D13";
    Level2Rec r = Member("C1", 1);
    r.Rebar[12] = "100.00";
    r.Welds[0] = "12.0";
    fx.Level2(5, 2, {r});
    fx.Totals();
    ExportLevel4Csv(*fx.t, fx.run, fx.s);
    std::string text = fx.Read(kMemoCsvLevel4ByFloor);
    EXPECT_NE(text.find("P・階別総集計表,\r\nコンクリート, 階別計,,\r\n1F,,\r\n2F,,\r\n計,,\r\n"), std::string::npos);
    // Floor 2's 100.00 m becomes 99.50 in the Kg column (100 × 0.995), and floor 1 has empty
    // cells.
    EXPECT_NE(text.find(",D13,Kg計,\r\n1F,,,\r\n2F,100.00,99.50,\r\n"), std::string::npos);
    // No grand length exists: the metre run's total line ends with an empty cell.
    EXPECT_NE(text.find("鉄筋計(ｍ),100.00,,\r\n"), std::string::npos);
    EXPECT_NE(text.find("ロス率,3.00%,\r\n"), std::string::npos);
    // The weld count 12.0 is written as 12 on floor 2 and in the total.
    EXPECT_NE(text.find("圧接,D13,計,\r\n1F,,,\r\n2F,12,12,\r\n計,12,12,"), std::string::npos);
  }
}

TEST(MemoCsvLevel4, WeldCountOfAPartKeepsTwoDecimals) {
  MemoFixture fx;
  fx.run.GasLabels[1] = "D13";
  Level2Rec r = Member("C1", 1);
  r.Welds[0] = "12.5";
  fx.Level2(5, 1, {r});
  fx.Totals();
  std::string text = Level4CsvText(*fx.t, fx.run, fx.s);
  // A count that is not whole keeps its own text in the floor cell and in the grand total, but the
  // part's total column has two decimals, so 12.5 becomes 12.50.
  EXPECT_NE(text.find("\r\n柱,12.5,12.50,\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n計,12.5,12.5,"), std::string::npos) << text;
}

TEST(MemoCsvLevel1, OneFilePerFloor) {
  MemoFixture fx;
  fx.run.FloorNames[1] = "1F/2F";
  fx.run.FloorNames[2] = "1F/3F";
  // Builds a level-1 line; every class other than 0 gets the kind text Fc21.
  auto line = [](int32_t cls, const char* item, const char* formula, const char* value, const char* result) {
    Level1Line l;
    l.LineClass = cls;
    l.ItemName = item;
    l.KindText = cls ? "Fc21" : "";
    l.Formula = formula;
    l.ProductText = value;
    l.Quantity = result;
    return l;
  };
  std::vector<Level1Line> lines = {line(0, "F1", "F1 x 2", "", ""), line(101, "コンクリート", "1.5*2", "=12.34", "12.34"),
                                   line(101, "型枠", "0", "=1.00", "0.00"), line(2101, "鉄筋", "max(1,2)", "2.00", "2.00")};
  // The result list is stored as F-Level1_1.vrb in the work folder, and the export runs for part 0
  // over floors 1 to 2.
  WriteResultList(fx.run.WorkFolder, "F-Level1_1.vrb", lines);
  ExportLevel1Csv(fx.run, 0, 1, 2);
  // The file is named after the floor name up to "/". A class-0 line keeps only its name and
  // formula, the line whose quantity is 0.00 is left out, values lose their "=", and the formula
  // holding a comma is quoted.
  EXPECT_EQ(fx.Read("1F部位別階別詳細レベル１.csv"),
            "P・各部位計算式詳細  [ 1F/2F/基礎 ]\r\n"
            "レベル１,,,計算式,式結果＊箇所,結果,圧接\r\n"
            "F1,,,F1 x 2\r\n"
            "コンクリート,Fc21,,1.5*2,12.34,12.34,\r\n"
            "鉄筋,Fc21,,\"max(1,2)\",2.00,2.00,\r\n"
            "\r\n");
  // The second floor's name agrees up to "/": it keeps a file of its own.
  EXPECT_EQ(fx.Read("1F_2部位別階別詳細レベル１.csv"), "\r\n");
}

TEST(MemoCsvLevel2, MemberTables) {
  MemoFixture fx;
  Level2Rec a = Member("name", 3);
  a.Concrete[0] = "1.25";
  a.Concrete[1] = "0.00";
  a.Formwork[0] = "4.00";
  Level2Rec b = Member("b", 2);
  b.Concrete[1] = "2.00";
  // The member of count 99999 shows an empty count cell and adds nothing to the count total of 5.
  Level2Rec formOnly = Member("fo", 99999);
  formOnly.Formwork[0] = "5.00";
  fx.Level2(0, 1, {a, b, formOnly});
  fx.Totals();
  ExportLevel2Csv(*fx.t, fx.run, fx.s, 1, 1, 2);
  // A concrete value of 0.00 is written as an empty cell. Member b has no formwork yet still gets
  // a row of empty cells in the formwork table, while fo has no row in the concrete table.
  EXPECT_EQ(fx.Read(kMemoCsvLevel2),
            "P・部位別階別集計表  [ 1F/基礎 ]\r\n"
            "コ ン ク リ ー ト,箇所数,Fc21,Fc24,計\r\n"
            "name,3,1.25,,1.25,\r\n"
            "b,2,,2.00,2.00,\r\n"
            "計,5,1.25,2.00,3.25,\r\n\r\n"
            "型枠,箇所数,普通,計\r\n"
            "name,3,4.00,4.00,\r\n"
            "b,2,,,\r\n"
            "fo,,5.00,5.00,\r\n"
            "計,5,9.00,9.00,\r\n\r\n"
            "\r\n");
}

}  // namespace
}  // namespace vorb
