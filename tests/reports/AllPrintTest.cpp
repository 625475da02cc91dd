// The list of projects for the merged printing and the sums of their
// result blocks.
#include "reports/AllPrint.h"

#include <gtest/gtest.h>

#include <map>

#include "common/Cp932.h"
#include "common/Files.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUserIO;
using test::TempHome;

// A calculated project: its marker, header block and result block, every
// cell "0.00" except the ones given (byte offset -> text).
struct ProjectSpec {
  std::string name = "物件";
  std::string kg = "1";
  std::array<std::string, 3> areas{"100.00", "300.00", "120.00"};
  // Only offsets that are multiples of 31 take effect, since Out4Bytes looks up no other offset.
  std::map<size_t, std::string> cells;
  // The first rebar name and loss rate, the settings the merge compares between projects.
  std::string rebar1 = "D10", loss1 = "3";
};

// The marker holds the project name in CP932 followed by CRLF; without it Add reports that the
// folder has no project.
void WriteMarker(const fs::path& folder, const std::string& name) {
  fs::create_directories(folder);
  test::WriteBytes(folder / "物件名.Txt", ToCp932(name) + "\r\n");
}

// Builds the 190960-byte result block as 6160 slots of 31 bytes: each slot's first byte is the
// text length and the text follows, the remaining bytes staying zero. Slots missing from cells
// hold 0.00, and a cell given as an empty text gets length 0.
std::string Out4Bytes(const std::map<size_t, std::string>& cells) {
  std::string b(190960, '\0');
  for (size_t at = 0; at < b.size(); at += 31) {
    auto it = cells.find(at);
    std::string v = it == cells.end() ? "0.00" : it->second;
    b[at] = static_cast<char>(v.size());
    b.replace(at + 1, v.size(), v);
  }
  return b;
}

// Every kind gets unit weight 0.560 and loss 0, then the first kind takes its name and loss from
// the spec. The folder is returned so calls can feed ListOf directly.
fs::path MakeProject(const fs::path& folder, const ProjectSpec& s) {
  WriteMarker(folder, s.name);
  BukkenMainBlock b;
  b.ProjectName = s.name;
  b.KgOutput = s.kg;
  b.Areas = s.areas;
  for (size_t i = 0; i < kKinds; ++i) {
    b.UnitWeights[i] = "0.560";
    b.LossRates[i] = "0";
  }
  b.RebarNames[0] = s.rebar1;
  b.LossRates[0] = s.loss1;
  WriteBlockFile(folder / "BukkenMain.vrb", b);
  test::WriteBytes(folder / "ResultOut4.vrb", Out4Bytes(s.cells));
  return folder;
}

AllPrintList ListOf(const std::vector<fs::path>& folders) {
  AllPrintList l;
  ScriptedUserIO io;
  // Any refused folder fails the calling test, naming that folder.
  for (const auto& f : folders) EXPECT_TRUE(l.Add(f, io)) << f;
  return l;
}

// Tail of the message shown after a project's name when its result files are missing or
// unreadable.
const std::string kRecalcTail = "のデータはもう一度計算をかけなおしてください。\r\n印刷を中止します。";

TEST(AllPrintList, RefusesWorkFoldersFoldersWithoutProjectAndRepeats) {
  TempHome home;
  struct Case {
    std::string folder;
    bool marker;
    std::string message;  // "" = accepted
  } cases[] = {
      {"tmp", true, "このフォルダーは使用できません。\r\r"},
      {"Tmp", true, "このフォルダーは使用できません。\r\r"},
      {"TMP", true, "このフォルダーは使用できません。\r\r"},
      {"mytmp", true, ""},
      {"empty", false, "この場所には物件が存在しません。\r\r"},
  };
  for (const auto& c : cases) {
    fs::path f = home.Sub("p") / c.folder;
    fs::create_directories(f);
    if (c.marker) WriteMarker(f, "名前");
    AllPrintList l;
    ScriptedUserIO io;
    EXPECT_EQ(l.Add(f, io), c.message.empty()) << c.folder;
    EXPECT_EQ(io.LastText(), c.message) << c.folder;
    if (!c.message.empty()) {
      EXPECT_TRUE(io.shown.back().beep);
      // A refused folder beeps and leaves the first row unused.
      EXPECT_FALSE(l.Rows[0].Used());
    } else {
      EXPECT_EQ(l.Rows[0].Name, "名前");
      EXPECT_EQ(l.Rows[0].Location, f.string() + "/");
      // Current counts rows from 1, so after filling Rows[0] it moves on to 2.
      EXPECT_EQ(l.Current, 2);
    }
  }
}

TEST(AllPrintList, ARepeatIsRefusedExceptOnItsOwnRowAndTheWorkCopyIsOffered) {
  TempHome home;
  fs::path a = home.Sub("a"), b = home.Sub("b");
  WriteMarker(a, "甲");
  WriteMarker(b, "乙");
  WriteMarker(b / "Tmp", "乙作業");
  AllPrintList l;
  ScriptedUserIO io;
  ASSERT_TRUE(l.Add(a, io));
  EXPECT_FALSE(l.Add(a, io));
  EXPECT_EQ(io.LastText(), "すでにこの物件は選択済です");
  // With Current pointing back at the project's own row, the same folder is accepted again and
  // Current moves past it.
  l.Current = 1;  // re-adding on its own row rewrites the row
  EXPECT_TRUE(l.Add(a, io));
  EXPECT_EQ(l.Current, 2);

  // The first add of b answers No and takes b itself into Rows[1]; the second answers Yes and
  // takes b/Tmp into Rows[2], which is no repeat because its folder differs.
  io.answers = {Answer::No, Answer::Yes};
  ASSERT_TRUE(l.Add(b, io));
  EXPECT_EQ(io.shown.back().text,
            "この物件は作業のデータが、存在します。\r\r作業中の物件を読込みますか。");
  ASSERT_TRUE(l.Add(b, io));
  EXPECT_EQ(l.Rows[1].Name, "乙");
  EXPECT_EQ(l.Rows[1].Location, b.string() + "/");
  EXPECT_EQ(l.Rows[2].Name, "乙作業");
  EXPECT_EQ(l.Rows[2].Location, (b / "Tmp").string() + "/");
}

TEST(AllPrintList, TwentyRowsAreTheLimit) {
  TempHome home;
  AllPrintList l;
  ScriptedUserIO io;
  for (int i = 0; i < kAllPrintRows; ++i) {
    fs::path f = home.Sub("p" + std::to_string(i));
    WriteMarker(f, "p");
    ASSERT_TRUE(l.Add(f, io)) << i;
  }
  fs::path extra = home.Sub("extra");
  WriteMarker(extra, "x");
  EXPECT_FALSE(l.Add(extra, io));
  EXPECT_EQ(io.LastText(), "選択できる物件は20件までです。");
  // Clear(5, 3) frees row 3, so NextFreeRow gives 3, while rows 2 and 6 (Rows[1] and Rows[5]) stay
  // in use.
  l.Clear(5, 3);
  EXPECT_EQ(l.NextFreeRow(), 3);
  EXPECT_TRUE(l.Rows[1].Used());
  EXPECT_TRUE(l.Rows[5].Used());
}

TEST(AllPrintMerge, AddsEveryRegionCellByCellAndTheAreas) {
  TempHome home;
  // Each row gives a slot offset, the two projects' texts and the expected sum written with two
  // decimals: 10 + 0.005 gives 10.01, 0.00004 twice gives 0.00, and an empty text counts as zero.
  // Every offset is a multiple of 31, so each names one slot.
  struct Cell {
    size_t at;
    std::string a, b, sum;
  } cells[] = {
      {0, "1.25", "2.50", "3.75"},
      {46500, "10", "0.005", "10.01"},
      {139500, "12.00", "0.50", "12.50"},
      {166005, "-1.00", "3.00", "2.00"},
      {171585, "0.00004", "0.00004", "0.00"},
      {190712, "1234.56", "1.11", "1235.67"},
      {190960 - 31, "4", "", "4.00"},
  };
  ProjectSpec p1, p2;
  p2.name = "二";
  // The areas add slot by slot: 100.00 + 50.5 = 150.50, 300.00 + 0 = 300.00, 120.00 + 0.25 =
  // 120.25.
  p2.areas = {"50.5", "0", "0.25"};
  for (const auto& c : cells) {
    p1.cells[c.at] = c.a;
    p2.cells[c.at] = c.b;
  }
  AllPrintList l = ListOf({MakeProject(home.Sub("one"), p1), MakeProject(home.Sub("two"), p2)});
  ScriptedUserIO io;
  auto t = MergeProjects(l, io);
  ASSERT_TRUE(t) << io.LastText();
  // A merge that succeeds shows no message at all.
  EXPECT_TRUE(io.shown.empty());
  for (const auto& c : cells) EXPECT_EQ(t->At(c.at, 0), c.sum) << c.at;
  // With index 1 the value stays 0.00, so the 10.01 sum lands only in the cell at index 0.
  EXPECT_EQ(t->At(46500, 1), "0.00");
  EXPECT_EQ(t->Areas, (std::array<std::string, 3>{"150.50", "300.00", "120.25"}));
  EXPECT_TRUE(t->KgOutput);
  // Header texts become numbers in the totals: unit weight 0.560 reads as 0.56 and loss 3 as 3.0.
  EXPECT_FLOAT_EQ(t->UnitWeights[0], 0.56f);
  EXPECT_FLOAT_EQ(t->LossRates[0], 3.0f);
  EXPECT_EQ(t->First.RebarNames[0], "D10");
}

TEST(AllPrintMerge, ClearedRowsEndTheListAndAnEmptyFirstRowIsNoSelection) {
  TempHome home;
  std::vector<fs::path> folders;
  for (int i = 0; i < 6; ++i) {
    ProjectSpec p;
    p.cells[0] = "1";
    folders.push_back(MakeProject(home.Sub("p" + std::to_string(i)), p));
  }
  AllPrintList l = ListOf(folders);
  l.Clear(3, 5);
  ScriptedUserIO io;
  auto t = MergeProjects(l, io);
  ASSERT_TRUE(t);
  // Only rows 1 and 2 are summed, 1 + 1 = 2.00: the cleared rows 3 to 5 end the list, so row 6 is
  // left out though it is still in use.
  EXPECT_EQ(t->At(0, 0), "2.00");

  // A fresh list and the list whose first row has been cleared both count as no selection, though
  // the second still has rows in use after row 1.
  for (AllPrintList empty : {AllPrintList{}, l}) {
    if (empty.Rows[0].Used()) empty.Clear(1, 1);
    ScriptedUserIO io2;
    EXPECT_FALSE(MergeProjects(empty, io2));
    EXPECT_EQ(io2.LastText(), "物件が選択されていません。\r");
  }
}

TEST(AllPrintMerge, RefusesDifferentSettingsAndMissingOrDamagedResults) {
  const std::string again = "\r\r同じ設定で計算をかけなおしてから、統合してください。";
  struct Case {
    const char* what;
    void (*spoil)(ProjectSpec&, const fs::path&);  // on the second project, after writing
    std::string message;
  } cases[] = {
      {"units", [](ProjectSpec& s, const fs::path& f) { s.kg = "0"; MakeProject(f, s); },
       "鉄筋出力単位（Ｋｇ / ｍ）の設定が同一ではありません。" + again},
      {"names", [](ProjectSpec& s, const fs::path& f) { s.rebar1 = "D13"; MakeProject(f, s); },
       "鉄筋名称か単位重量が同一ではありません。" + again},
      {"loss", [](ProjectSpec& s, const fs::path& f) { s.loss1 = "5"; MakeProject(f, s); },
       "鉄筋のロス率が同一ではありません。" + again},
      {"compressed only",
       [](ProjectSpec&, const fs::path& f) {
         fs::remove(f / "ResultOut4.vrb");
         fs::remove(f / "BukkenMain.vrb");
         test::WriteBytes(f / "VorbData.Lzh", "x");
       },
       "二" + kRecalcTail},
      {"no header block", [](ProjectSpec&, const fs::path& f) { fs::remove(f / "BukkenMain.vrb"); },
       "二" + kRecalcTail},
      {"short block",
       [](ProjectSpec&, const fs::path& f) {
         // One byte short of 190960 counts as damaged, as does one byte over in the next case.
         test::WriteBytes(f / "ResultOut4.vrb", Out4Bytes({}).substr(0, 190959));
       },
       "二" + kRecalcTail},
      {"long block",
       [](ProjectSpec&, const fs::path& f) {
         test::WriteBytes(f / "ResultOut4.vrb", Out4Bytes({}) + "x");
       },
       "二" + kRecalcTail},
      {"no number",
       [](ProjectSpec& s, const fs::path& f) { s.cells[190712] = "1,5"; MakeProject(f, s); },
       "二" + kRecalcTail},
  };
  for (const auto& c : cases) {
    // A fresh home for each case, so files spoiled in one case cannot reach the next.
    TempHome home;
    ProjectSpec one, two;
    two.name = "二";
    // The second project is written first so its spoil step can rewrite or delete files before
    // ListOf adds it.
    fs::path f2 = MakeProject(home.Sub("two"), two);
    c.spoil(two, f2);
    AllPrintList l = ListOf({MakeProject(home.Sub("one"), one), f2});
    ScriptedUserIO io;
    EXPECT_FALSE(MergeProjects(l, io)) << c.what;
    // Exactly one message per case: the merge stops at the first mismatch or bad file.
    EXPECT_EQ(io.Texts(), std::vector<std::string>{c.message}) << c.what;
  }
}

}  // namespace
}  // namespace vorb
