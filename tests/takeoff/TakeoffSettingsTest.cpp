// The small files and settings of the take-off window: the first save's
// defaults, the settings line, the memo file, the measuring unit.
#include "takeoff/data/CfCondition.h"
#include "takeoff/data/CfFiles.h"
#include "takeoff/data/CfSmallFiles.h"
#include "takeoff/TakeoffFixture.h"

namespace vorb {
namespace {

using test::Counted;
using test::ReadBytes;
using test::WriteBytes;
using Settings = test::TakeoffFixture;

// The settings line that an empty CfCondition formats to. The settings file holds it followed by
// CRLF.
constexpr const char* kDefaultLine =
    "100\\1\\_EDL/no_MDL/ml_333/yes_Bm/yes_wlalgn/200_FXNWL/no_LINC/0_PRIG/0_OFWH/0_SQHRN/0.3_CPLS/0.5_FXMIN/"
    "0.5_BMMIN/7_VHRATIO/";

// The first load writes the settings file and sets default fitting filters and formula templates.
// The first save writes the two program-folder files with the sizes checked here, an empty fitting
// register, and unit 0, all without any message.
TEST_F(Settings, TheFirstOpeningAndSaveWriteTheDefaults) {
  LoadTakeoffData(d);
  EXPECT_EQ(ReadBytes(work / "FiniACCondition.txt"), std::string(kDefaultLine) + "\r\n");
  ASSERT_EQ(d.CfFittingFilters.size(), 3u);
  EXPECT_EQ(d.CfFittingFilters[0].Text(), "AD/AW/S/LDS/");
  EXPECT_EQ(d.CfFittingFilters[1].Text(), "WD/F/");
  EXPECT_EQ(d.CfFittingFilters[2].I32(0), 2);
  EXPECT_EQ(d.CfFittingFilters[2].Text(), "");
  ASSERT_EQ(d.CfFormulaTemplates.size(), 2u);
  EXPECT_EQ(d.CfFormulaTemplates[0].I32(0), 1);
  EXPECT_EQ(d.CfFormulaTemplates[0].Text(), "2*(W+H)");
  EXPECT_EQ(d.CfFormulaTemplates[1].I32(0), 2);
  EXPECT_EQ(d.CfFormulaTemplates[1].Text(), "W*H");
  ASSERT_TRUE(SaveTakeoffData(d));
  EXPECT_EQ(ReadBytes(share / "FxEstimation.vrb").size(), 808u);
  EXPECT_EQ(ReadBytes(share / "FxFormula.vrb").size(), 540u);
  EXPECT_EQ(ReadBytes(work / "TategFN1.vrb"), Counted(0, ""));
  EXPECT_EQ(ReadBytes(work / "MeasureUnit.txt"), "0\r\n");
  EXPECT_TRUE(io.shown.empty());
}

TEST(TakeoffCondition, TheDefaultsMakeTheDocumentedLine) { EXPECT_EQ(ConditionLine(CfCondition{}), kDefaultLine); }

// In the first line, segments up to the 10th are read and the rest take fixed values: a split
// ratio of "10", not the default line's 7. An empty line gives that ratio too, with reach "200".
// The first line's present but empty FXNWL segment gives an empty reach.
TEST(TakeoffCondition, SegmentsAreReadByPosition) {
  const struct {
    const char* line;
    const char* curtain;
    const char* fittingMin;
    const char* beamMin;
    const char* ratio;
    bool moulding, dropOriginal;
    const char* reach;
  } kCases[] = {
      // Ended after segment 10: the missing-segment values.
      {"100\\1\\_EDL/yes_MDL/ml_333/no_Bm/yes_wlalgn/_FXNWL/yes_LINC/2_PRIG/1_OFWH/1_SQHRN/", "0.3", "0.5", "0.5",
       "10", true, true, ""},
      {kDefaultLine, "0.3", "0.5", "0.5", "7", false, false, "200"},
      {"", "0.3", "0.5", "0.5", "10", false, false, "200"},
  };
  for (const auto& c : kCases) {
    CfCondition k = ParseConditionLine(c.line);
    EXPECT_EQ(k.CurtainPlus, c.curtain) << c.line;
    EXPECT_EQ(k.FittingMin, c.fittingMin);
    EXPECT_EQ(k.BeamMin, c.beamMin);
    EXPECT_EQ(k.SplitRatio, c.ratio);
    EXPECT_EQ(k.MouldingDeduct, c.moulding);
    EXPECT_EQ(k.DropOriginal, c.dropOriginal);
    EXPECT_EQ(k.FittingReach, c.reach);
    // Whatever the line says.
    EXPECT_TRUE(k.CrossBeams);
    EXPECT_EQ(k.GroupLines, 1);
  }
  // The two parts before "_EDL" become EdlA and EdlB, and "ml_12" becomes Tag 12.
  CfCondition k = ParseConditionLine("7\\8\\_EDL/no_MDL/ml_12/");
  EXPECT_EQ(k.EdlA, "7");
  EXPECT_EQ(k.EdlB, "8");
  EXPECT_EQ(k.Tag, 12);
}

TEST_F(Settings, AFolderOfTheSettingsNameIsNoFile) {
  // A folder where the file should be makes the load use defaults: ratio "7" and four curtain
  // words. Writing the defaults fails, which shows one message.
  fs::create_directories(work / "FiniACCondition.txt");
  LoadACCondition(d);
  EXPECT_EQ(d.Condition.SplitRatio, "7");
  EXPECT_EQ(d.CfCurtainWords.size(), 4u);
  EXPECT_EQ(d.CfCurtainWords[3].Text(), "ﾌﾞﾗｲﾝﾄﾞ");
  // The defaults could not be written over the folder: said, not fatal.
  EXPECT_EQ(io.shown.size(), 1u);
}

// Each row is written as four quoted fields with a trailing comma and CRLF. Trailing empty rows
// are dropped, leading empty rows are kept, and quotes are doubled. A single empty row gives empty
// text. Parsing returns the rows up to the last memo plus one empty row.
TEST(TakeoffMemo, RowsAreWrittenWithoutEmptyTailsAndQuotesDoubled) {
  const struct {
    std::vector<MemoRow> rows;
    const char* text;
  } kCases[] = {
      {{{"a", "b", "c", "d"}, {}}, "\"a\",\"b\",\"c\",\"d\",\r\n"},
      {{{}, {"", "", "", "x"}, {}, {}}, "\"\",\"\",\"\",\"\",\r\n\"\",\"\",\"\",\"x\",\r\n"},
      {{{"", "", "", "say \"hi\""}}, "\"\",\"\",\"\",\"say \"\"hi\"\"\",\r\n"},
      {{{}}, ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(MemoFileText(c.rows), c.text);
    // Read back: the rows up to the last memo, then one empty row.
    std::vector<MemoRow> back = ParseMemoText(c.text);
    std::vector<MemoRow> want = c.rows;
    while (!want.empty() && want.back() == MemoRow{}) want.pop_back();
    want.push_back(MemoRow{});
    EXPECT_EQ(back, want) << c.text;
  }
}

// Unquoted spaces split fields as commas do, so "a b,c" gives three fields. A trailing comma adds
// no field, and an empty line gives none.
TEST(TakeoffMemo, CommaTextFollowsTheClassLibrary) {
  const struct {
    const char* line;
    std::vector<std::string> fields;
  } kCases[] = {
      {"\"a, b\",\"c\",", {"a, b", "c"}},
      {"a b,c", {"a", "b", "c"}},
      {"\"x\"\"y\"", {"x\"y"}},
      {"", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(SplitCommaText(c.line), c.fields) << c.line;
}

TEST_F(Settings, OpeningAndClosingAddsNoMemoRows) {
  // As the earlier writer left it: an empty line after the last memo.
  const std::string first = ToCp932("\"\",\"\",\"\",\"質疑書等にお役立て下さい。\",\r\n\r\n");
  WriteBytes(work / "MyMemo.csv", first);
  for (int i = 0; i < 3; ++i) {
    LoadMemoFile(d);
    ASSERT_EQ(d.MemoRows.size(), 2u);
    EXPECT_EQ(d.MemoRows[0][3], "質疑書等にお役立て下さい。");
    ASSERT_TRUE(SaveTakeoffData(d));
  }
  EXPECT_EQ(FromCp932(ReadBytes(work / "MyMemo.csv")), "\"\",\"\",\"\",\"質疑書等にお役立て下さい。\",\r\n");
}

TEST_F(Settings, MeasureUnitSelectsItsIndex) {
  const struct {
    const char* text;
    int32_t index;
    bool refused;
  } kCases[] = {{"2\r\n", 2, false}, {"3", 3, false}, {"abc\r\n", 3, true}};
  // "abc" is refused with one message and leaves the index at 3 from the case before. With no file
  // at all, the index is 0.
  for (const auto& c : kCases) {
    WriteBytes(work / "MeasureUnit.txt", c.text);
    io.Clear();
    LoadMeasureUnit(d);
    EXPECT_EQ(d.MeasureUnitIndex, c.index) << c.text;
    EXPECT_EQ(io.shown.size(), c.refused ? 1u : 0u);
  }
  fs::remove(work / "MeasureUnit.txt");
  LoadMeasureUnit(d);
  EXPECT_EQ(d.MeasureUnitIndex, 0);
}

TEST_F(Settings, TheMergedListKeepsItsFirstLine) {
  WriteBytes(work / "ComplexformulaMergedFnList.txt", ToCp932("一行目\r\n二行目\r\n"));
  LoadMergedFnList(d);
  EXPECT_EQ(d.MergedFileList, "一行目");
  // Only the first line is kept, and a single line of 300 characters is cut to 180.
  WriteBytes(work / "ComplexformulaMergedFnList.txt", std::string(300, 'x'));
  LoadMergedFnList(d);
  EXPECT_EQ(d.MergedFileList.size(), 180u);
}

}  // namespace
}  // namespace vorb
