// What the totals write and keep: the sheet as text, CSV and workbook, the
// BCS files of the outside estimating system, the ratio check with its
// range sets, the part names and the favourites files.
#include <cstdio>

#include "common/Cp932.h"
#include "takeoff/ShukeiFixture.h"
#include "takeoff/totals/ShukeiCheck.h"
#include "takeoff/totals/ShukeiExports.h"
#include "takeoff/totals/ShukeiPartNames.h"

namespace vorb {
namespace {

using test::ReadBytes;
using Exports = test::ShukeiFixture;

// Reads a file and turns its CP932 bytes into UTF-8.
std::string Utf8File(const fs::path& file) { return FromCp932(ReadBytes(file)); }

// Splits text on CRLF. Text after the last CRLF becomes one more line, but a final CRLF adds no
// empty line, so "a\r\n\r\n" gives {"a", ""}. The trailing "" in the expected lists below
// therefore means the text ends with an empty line.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t nl; (nl = text.find("\r\n", at)) != std::string::npos; at = nl + 2) lines.push_back(text.substr(at, nl - at));
  if (at < text.size()) lines.push_back(text.substr(at));
  return lines;
}

// A work-type sheet as displayed: rows of heading, name, spec, quantity,
// unit; a row without heading and name is a subtotal row.
ShukeiGrid Sheet(const std::vector<std::array<std::string, 5>>& rows) {
  ShukeiGrid g;
  g.Reset(13, static_cast<int>(rows.size()) + 1);
  g.Put(1, 0, "工事名称");
  g.Put(5, 0, "名称");
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    g.Put(1, r, rows[i][0]);
    g.Put(5, r, rows[i][1]);
    g.Put(6, r, rows[i][2]);
    g.Put(7, r, rows[i][3]);
    g.Put(8, r, rows[i][4]);
  }
  return g;
}

// Two groups, each closed by a blank subtotal row. The leading space in " 12.50" and the mix of ㎡
// and m2 show how each format handles them.
ShukeiGrid TwoGroups() {
  return Sheet({{"左官", "モルタル", "t20", " 12.50", "㎡"},
                {"", "刷毛引き", "", "3.00", "m2"},
                {"", "笠木", "", "4.00", "m"},
                {"", "", "", "", ""},
                {"塗装", "EP", "2回", "30.00", "㎡"},
                {"", "OP", "", "1.50", "㎡"},
                {"", "", "", "", ""}});
}

TEST(ShukeiSheetFiles, TextCsvAndColumnLetters) {
  ShukeiGrid g;
  g.Reset(3, 2);
  g.Cells[0] = {"a", "b", "c"};
  g.Cells[1] = {"1,234.5", "ab\"c", ""};
  // Text output puts a tab after every cell, the last one included. CSV output quotes a cell
  // containing a comma or a quote and doubles the quotes inside it.
  EXPECT_EQ(SheetText(g), "a\tb\tc\t\r\n1,234.5\tab\"c\t\t\r\n");
  EXPECT_EQ(SheetCsv(g), "a,b,c\r\n\"1,234.5\",\"ab\"\"c\",\r\n");
  ShukeiGrid one;
  one.Reset(1, 2);
  one.Put(0, 0, "x y");
  // In a one-column sheet a space is enough to get a cell quoted, and an empty cell is written as
  // "".
  EXPECT_EQ(SheetCsv(one), "\"x y\"\r\n\"\"\r\n");
  const std::pair<int, const char*> kLetters[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {53, "BA"}, {13, "M"}};
  // The column number is 1-based. 27 gives AA and 53 gives BA.
  for (auto [n, letters] : kLetters) EXPECT_EQ(ExcelColumnLetters(n), letters) << n;
}

TEST_F(Exports, SheetFilesAreNamedByProjectAndViewAndReplaced) {
  s.WorkFolder = work;
  s.ProjectName = "本館";
  s.Set.View = kViewKouji;
  s.Sheet = TwoGroups();
  const fs::path csv = WriteSheetCsv(s);
  EXPECT_EQ(csv, work / PathOf("本館_工種別集計 [内訳書形式].CSV"));
  // " 12.50" is quoted, so the leading space survives. The second write replaces the file, and the
  // cell with a comma is quoted.
  EXPECT_EQ(LinesOf(Utf8File(csv))[1], ",左官,,,,モルタル,t20,\" 12.50\",㎡,,,,");
  s.Sheet.Put(5, 1, "モルタル,A");
  WriteSheetCsv(s);
  EXPECT_EQ(LinesOf(Utf8File(csv))[1], ",左官,,,,\"モルタル,A\",t20,\" 12.50\",㎡,,,,");
  EXPECT_EQ(WriteSheetText(s), work / PathOf("本館_工種別集計 [内訳書形式].TXT"));
  // Reserved characters of names never reach the file system as such.
  s.ProjectName = "A/B:C*";
  EXPECT_EQ(SheetFileName(s, ".CSV").filename(), PathOf("A_B_C__工種別集計 [内訳書形式].CSV"));
}

TEST_F(Exports, WorkbookHoldsTheCellsAsStringsWithColumnsFitted) {
  s.WorkFolder = work;
  s.ProjectName = "本館";
  s.Set.View = kViewRaw;
  s.Sheet.Reset(28, 2);
  s.Sheet.Put(0, 0, "部屋名");
  s.Sheet.Put(27, 1, "最後の列");
  // 28 columns must give width entries for columns 1 to 28, which are A to AB, and none after
  // that. Every cell is stored as a shared string. The test reads the workbook with the unzip tool
  // through popen.
  const fs::path book = ExportSheetToWorkbook(s);
  EXPECT_EQ(book, work / PathOf("本館_VorbFN計算元データ.xlsx"));
  auto unzip = [&](const char* member) {
    std::string out;
    const std::string cmd = "unzip -p '" + book.string() + "' " + member;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    if (p) pclose(p);
    return out;
  };
  const std::string sheet = unzip("xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("min=\"1\" max=\"1\""), std::string::npos);
  EXPECT_NE(sheet.find("min=\"28\" max=\"28\""), std::string::npos);  // A:AB
  EXPECT_EQ(sheet.find("min=\"29\""), std::string::npos);
  EXPECT_NE(sheet.find("r=\"AB2\" t=\"s\""), std::string::npos);
  const std::string strings = unzip("xl/sharedStrings.xml");
  EXPECT_NE(strings.find("部屋名"), std::string::npos);
  EXPECT_NE(strings.find("最後の列"), std::string::npos);
}

TEST(ShukeiBcs, Bcs1And2WriteGroupsOfMaterialLines) {
  const ShukeiGrid g = TwoGroups();
  // Each group opens with a P line, lists its D lines numbered from 1, and closes with a T line
  // named after the group plus 計. The whole file is wrapped in the AAA lines. ㎡ is written as m2,
  // and " 12.50" loses its space.
  const auto bcs1 = LinesOf(Bcs12Text(g, false));
  const std::vector<std::string> expected = {
      "1,,,,,,,,,\"P\",\"AAA\",\"\",1,\"式\",0,\"\",\"\",\"\",\"\"",
      "2,,,,,,,1,,\"P\",\"左官\",\"\",1,\"式\",0,\"\",\"\",\"\",\"\"",
      "2,,,,,,,2,1,\"D\",\"モルタル\",\"t20\",12.50,\"m2\",0,\"\",\"\",\"\",\"\"",
      "2,,,,,,,2,2,\"D\",\"刷毛引き\",\"\",3.00,\"m2\",0,\"\",\"\",\"\",\"\"",
      "2,,,,,,,2,3,\"D\",\"笠木\",\"\",4.00,\"m\",0,\"\",\"\",\"\",\"\"",
      "2,,,,,,,2,,\"T\",\"左官計\",\"\",,\"\",,\"\",\"\",\"\",\"\"",
      "3,,,,,,,1,,\"P\",\"塗装\",\"\",1,\"式\",0,\"\",\"\",\"\",\"\"",
      "3,,,,,,,2,1,\"D\",\"EP\",\"2回\",30.00,\"m2\",0,\"\",\"\",\"\",\"\"",
      "3,,,,,,,2,2,\"D\",\"OP\",\"\",1.50,\"m2\",0,\"\",\"\",\"\",\"\"",
      "3,,,,,,,2,,\"T\",\"塗装計\",\"\",,\"\",,\"\",\"\",\"\",\"\"",
      "1,,,,,,,,,\"T\",\"AAA計\",\"\",,\"\",,\"\",\"\",\"\",\"\"",
      "",
  };
  EXPECT_EQ(bcs1, expected);
  // With an empty sheet only the outer AAA lines are written, in BCS2 as well.
  EXPECT_EQ(LinesOf(Bcs12Text(Sheet({}), true)), (std::vector<std::string>{expected[0], expected[10], ""}));
}

TEST(ShukeiBcs, LongNamesAndSpecsSplitInOppositeFields) {
  const std::string name40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345abcdefgh";
  // 31 single bytes, then a double-byte character at bytes 32 and 33.
  const std::string lead = std::string(31, 'x') + "漢字の名前";
  const std::string spec45 = std::string(30, 's') + "TAIL-OF-SPEC45";
  const ShukeiGrid g = Sheet({{"左官", name40, spec45, "1", "㎡"}, {"", lead, "", "1", "m"}});
  // Returns the k-th field, counted from 1, after splitting on every comma without regard to
  // quotes. This is enough for the fields read here, which contain no commas.
  auto field = [](const std::string& line, int k) {
    std::vector<std::string> f;
    size_t at = 0;
    for (size_t c; (c = line.find(',', at)) != std::string::npos; at = c + 1) f.push_back(line.substr(at, c - at));
    f.push_back(line.substr(at));
    return f[static_cast<size_t>(k - 1)];
  };
  const auto b1 = LinesOf(Bcs12Text(g, false)), b2 = LinesOf(Bcs12Text(g, true));
  // BCS1 puts the first 32 bytes of the 40-byte name in field 17 and the last 8 bytes in field 11.
  // BCS2 swaps the two fields.
  EXPECT_EQ(field(b1[2], 11), "\"abcdefgh\"");
  EXPECT_EQ(field(b1[2], 17), "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\"");
  EXPECT_EQ(field(b2[2], 11), "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\"");
  EXPECT_EQ(field(b2[2], 17), "\"abcdefgh\"");
  EXPECT_EQ(field(b1[2], 12), "\"" + std::string(30, 's') + "\"");
  EXPECT_EQ(field(b1[2], 18), "\"\"");
  EXPECT_EQ(field(b2[2], 18), "\"TAIL-OF-SPEC45\"");
  // The cut is made after 31 bytes here, so the double-byte character that starts at byte 32 is
  // not split.
  EXPECT_EQ(field(b1[3], 17), "\"" + std::string(31, 'x') + "\"");
  EXPECT_EQ(field(b1[3], 11), "\"漢字の名前\"");
  EXPECT_EQ(field(b1[2], 14), "\"m2\"");
  // BCS5 keeps ㎡ and every text as shown.
  EXPECT_NE(Bcs5Text(g, "本館").find("," + name40 + "," + spec45 + ",1,㎡,0"), std::string::npos);
}

TEST(ShukeiBcs, Bcs3AndBcs5LayOutTheirHierarchies) {
  // BCS3 first writes the 総括内訳 part, from 共通仮設工事 down to 出精値引, and then one part per group. Each
  // material line writes its quantity and unit twice, with ㎡ as m2.
  const auto b3 = LinesOf(Bcs3Text(TwoGroups()));
  ASSERT_GE(b3.size(), 11u);
  EXPECT_EQ(b3[0], "体系,総括内訳");
  EXPECT_EQ(b3[1], "タイトル,,,,,,総括内訳");
  EXPECT_EQ(b3[2], "材料,,,,,,共通仮設工事,,,1,1,式,式,0,0,0,0,");
  EXPECT_EQ(b3[7], "材料,,,,,,出精値引,,,1,1,式,式,0,0,0,0,");
  EXPECT_EQ(b3[8], "体系,総括内訳,建築工事,左官");
  EXPECT_EQ(b3[9], "タイトル,,,,,,左官");
  EXPECT_EQ(b3[10], "材料,,,,,,モルタル,,t20,12.50,12.50,m2,m2,0,0,0,0,");

  // BCS5 nests the project, then 建築工事, then each group with 工事 added to its name. Every group
  // opens with an A line, so its materials are numbered from 2. ㎡ and " 12.50" are written as
  // shown.
  const auto b5 = LinesOf(Bcs5Text(TwoGroups(), "本館"));
  const std::vector<std::string> expected = {
      "1,,,,,,,,,P,本館,,1,式,0,,,,",
      "2,,,,,,,1,,P,建築工事,,1,式,0,,,,",
      "2,1,,,,,,2,,P,左官工事,,1,式,0,,,,",
      "2,1,,,,,,3,1,A,,,,,0,,,,",
      "2,1,,,,,,3,2,D,モルタル,t20, 12.50,㎡,0,,,,",
      "2,1,,,,,,3,3,D,刷毛引き,,3.00,m2,0,,,,",
      "2,1,,,,,,3,4,D,笠木,,4.00,m,0,,,,",
      "2,1,,,,,,3,,T,左官工事計,,,,0,,,,",
      "2,2,,,,,,2,,P,塗装工事,,1,式,0,,,,",
      "2,2,,,,,,3,1,A,,,,,0,,,,",
      "2,2,,,,,,3,2,D,EP,2回,30.00,㎡,0,,,,",
      "2,2,,,,,,3,3,D,OP,,1.50,㎡,0,,,,",
      "2,2,,,,,,3,,T,塗装工事計,,,,0,,,,",
      "2,,,,,,,,,T,建築工事計,,,,0,,,,",
      "1,,,,,,,,,T,本館計,,,,0,,,,",
      "",
  };
  EXPECT_EQ(b5, expected);
}

TEST_F(Exports, BcsButtonsCleanTheSheetAndNameTheirFiles) {
  s.WorkFolder = work;
  s.ProjectName = "本館";
  s.Set.View = kViewKouji;
  s.Sheet = TwoGroups();
  s.Sheet.Put(5, 2, "刷毛\"引き\",A");
  // Before writing, RunBcs12 turns each quote and comma in the sheet into a space: 刷毛"引き",A
  // becomes 刷毛 引き  A. It shows kCleanedNotice first and then the message that the file was
  // written.
  RunBcs12(s, false);
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{kCleanedNotice, "全工事BCS1.csvを作成しました。"}));
  EXPECT_EQ(s.Sheet.At(5, 2), "刷毛 引き  A");
  EXPECT_EQ(LinesOf(Utf8File(work / "全工事BCS1.csv"))[3],
            "2,,,,,,,2,2,\"D\",\"刷毛 引き  A\",\"\",3.00,\"m2\",0,\"\",\"\",\"\",\"\"");
  io.Clear();
  // With a work type chosen, the BCS2 and BCS5 files take the work type's name in place of 全工事.
  // BCS3 keeps its fixed name.
  s.Set.WorkType = "★左官";
  RunBcs12(s, true);
  RunBcs3(s);
  RunBcs5(s);
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{"★左官BCS2.csvを作成しました。", "BCS3.csvを作成しました。",
                                                  "本館_★左官BCS5.csvを作成しました。"}));
  EXPECT_TRUE(fs::exists(work / PathOf("★左官BCS2.csv")));
  EXPECT_TRUE(fs::exists(work / "BCS3.csv"));
  EXPECT_TRUE(fs::exists(work / PathOf("本館_★左官BCS5.csv")));
  // Views other than the two sheets write no BCS1.
  io.Clear();
  s.Set.View = kViewRaw;
  RunBcs12(s, false);
  EXPECT_TRUE(io.Texts().empty());
}

TEST_F(Exports, RoomBcsFilesListEveryRoomWithItsMaterials) {
  // A second room with the same name is listed as 事務室-1. Rows whose names start with * do not
  // appear in the file, so *床仕上 is left out.
  Room("事務室", 0, 1, {{101, "*床仕上", 1}, {101, "床材", 2, "内装", "㎡"}, {401, "巾木", 3, "内装", "m"}});
  Room("事務室", 0, 1, {{101, "床材", 1, "内装", "㎡"}});
  Room("廊下", 1, 1, {{201, "天井材", 5, "内装", "㎡"}});
  SaveAndLoad();
  s.ProjectName = "本館";
  ASSERT_TRUE(Show(kViewTypes));
  RunBcs12(s, false);
  EXPECT_EQ(io.LastText(), "本館全階部屋別明細BCS1.csvを作成しました。");
  const auto lines = LinesOf(Utf8File(work / PathOf("本館全階部屋別明細BCS1.csv")));
  const std::vector<std::string> expected = {
      "1,,,,,,,,,\"P\",\"AAA\",\"\",1,\"式\",0,\"\",\"\",\"\",\"\"",
      "2,,,,,,,1,,\"P\",\"全階\",\"\",1,\"式\",0,\"\",\"\",\"\",\"\"",
      "3,,,,,,,2,,\"P\",\"事務室\",\"\",1,\"式\",0,\"\",\"\",\"\",\"\"",
      "3,,,,,,,3,1,\"D\",\"床材\",\"\",2.00,\"m2\",0,\"\",\"\",\"\",\"\"",
      "3,,,,,,,3,2,\"D\",\"巾木\",\"\",3.00,\"m\",0,\"\",\"\",\"\",\"\"",
      "3,,,,,,,3,,\"T\",\"事務室計\",\"\",,\"\",,\"\",\"\",\"\",\"\"",
      "4,,,,,,,2,,\"P\",\"事務室-1\",\"\",1,\"式\",0,\"\",\"\",\"\",\"\"",
      "4,,,,,,,3,1,\"D\",\"床材\",\"\",1.00,\"m2\",0,\"\",\"\",\"\",\"\"",
      "4,,,,,,,3,,\"T\",\"事務室-1計\",\"\",,\"\",,\"\",\"\",\"\",\"\"",
      "5,,,,,,,2,,\"P\",\"廊下\",\"\",1,\"式\",0,\"\",\"\",\"\",\"\"",
      "5,,,,,,,3,1,\"D\",\"天井材\",\"\",5.00,\"m2\",0,\"\",\"\",\"\",\"\"",
      "5,,,,,,,3,,\"T\",\"廊下計\",\"\",,\"\",,\"\",\"\",\"\",\"\"",
      "2,,,,,,,2,,\"T\",\"全階計\",\"\",,\"\",,\"\",\"\",\"\",\"\"",
      "1,,,,,,,,,\"T\",\"AAA計\",\"\",,\"\",,\"\",\"\",\"\",\"\"",
      "",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(Exports, CheckSheetJudgesInteriorRatiosAgainstTheChosenRanges) {
  Room("事務室", 0, 1,
       {{101, "床材", 70, "内装"}, {101, "↑", 0}, {301, "壁材", 300, "内装"}, {301, "↑", 0},
        {201, "天井材", 60, "内装"}, {201, "↑", 0}});
  Room("廊下", 0, 1, {{201, "天井材", 44, "内装"}, {201, "↑", 0}, {101, "床下地", 5, ""}});
  SaveAndLoad();
  EXPECT_EQ(RangeSetNames(s), (std::vector<std::string>{"歩掛サンプル"}));
  // Without a floor area the check is refused and the view falls back to none.
  Show(kViewCheck);
  EXPECT_EQ(io.LastText(), "【物件概要】で延床面積を入力してください。");
  EXPECT_EQ(s.Set.View, kViewNone);
  // With 100 as the floor area, the 床材 ratio is 70 / 100 = 0.70. That is the lower end of
  // 0.70-0.85, hence 下限. The ceiling gives (60 + 44) / 100 = 1.04, hence 上限.
  s.TotalFloorArea = 100;
  s.ProjectName = "本館";
  s.AboveFloors = 3;
  ASSERT_TRUE(Show(kViewCheck));
  const ShukeiGrid& g = s.Sheet;
  EXPECT_EQ(g.At(8, 1), "階数   地上3階");
  EXPECT_EQ(g.At(4, 7), "床 床材");
  EXPECT_EQ(g.At(5, 2), "0.70-0.85");
  EXPECT_EQ(g.At(5, 3), "70.00m2");
  EXPECT_EQ(g.At(5, 5), "0.70");
  EXPECT_EQ(g.At(4, 6), "下限");
  EXPECT_EQ(g.At(6, 6), "範囲外");
  EXPECT_EQ(g.At(8, 7), "天井 天井材");
  EXPECT_EQ(g.At(9, 7), "104.00");
  EXPECT_EQ(g.At(8, 6), "上限");
  // Roof and exterior wall: laid out, never judged.
  EXPECT_EQ(g.At(0, 3), "屋根");
  EXPECT_EQ(g.At(0, 6), "");
  EXPECT_EQ(g.At(2, 6), "");
  // The ceiling line lists both rooms.
  SelectCheckCell(s, 8, 7);
  ASSERT_EQ(s.Cost.RowCount(), 3);
  EXPECT_EQ(s.Cost.At(1, 1), "事務室");
  EXPECT_EQ(s.Cost.At(1, 2), "廊下");
  EXPECT_EQ(s.Cost.At(2, 2), "44.00");
  // The sets are kept when the window closes: the sample set alone here.
  SaveShukeiOnClose(s);
  const std::string file = ReadBytes(share / kRangeFile);
  // The range file has a fixed size of 272 bytes. Byte 16 gives the length of the set's text,
  // which starts at byte 17.
  ASSERT_EQ(file.size(), 272u);
  EXPECT_EQ(FromCp932(file.substr(17, static_cast<uint8_t>(file[16]))), kDefaultRangeSet);
  EXPECT_EQ(ReadBytes(share / "ComplexformulaHPName.vrb"), std::string(4, '\0'));
  EXPECT_EQ(ReadBytes(share / "ComplexformulaHPAddress.vrb"), std::string(4, '\0'));
}

TEST(ShukeiRanges, SetsSplitAndJoinAsTheyAreStored) {
  // Splitting the stored text and joining it again must give back exactly the same text.
  const RangeSet set = SplitRangeSet(kDefaultRangeSet);
  EXPECT_EQ(set.Name, "歩掛サンプル");
  EXPECT_EQ(set.Ranges[4], "0.76-1.04");
  EXPECT_EQ(RangeSetText(set), kDefaultRangeSet);
}

TEST_F(Exports, PartNamesKeepTheirBlockAndFallBackToTheProgramFolder) {
  // With no saved block, the fixed names are loaded in mode 0.
  PartNameSettings fixed = LoadPartNames(work, share);
  EXPECT_EQ(fixed.Mode, 0);
  EXPECT_EQ(fixed.Names[13], "雑");
  PartNameSettings mine = fixed;
  mine.Mode = 2;
  // The 24-byte name is stored cut to 20 bytes, which is ten characters, and byte 4 records that
  // length. Byte 0 holds the mode.
  mine.Names[0] = "あいうえおかきくけこさし";  // 24 bytes
  SavePartNames(share, mine);
  const std::string block = ReadBytes(share / kPartNameFile);
  ASSERT_EQ(block.size(), 298u);
  EXPECT_EQ(block[0], 2);
  EXPECT_EQ(block[4], 20);
  PartNameSettings back = LoadPartNames(work, share);
  EXPECT_EQ(back.Mode, 2);
  EXPECT_EQ(back.Names[0], "あいうえおかきくけこ");
  EXPECT_EQ(back.Names[1], "巾木");
  // The project's own copy wins; a short one gives what it holds.
  test::WriteBytes(work / kPartNameFile, block.substr(0, 4 + 21));
  back = LoadPartNames(work, share);
  EXPECT_EQ(back.Names[0], "あいうえおかきくけこ");
  EXPECT_EQ(back.Names[1], "");
}

}  // namespace
}  // namespace vorb
