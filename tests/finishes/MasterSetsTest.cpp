// Master sets, the missing-finishes table, favourites and the save reminder.
#include <gtest/gtest.h>

#include "common/Cp932.h"
#include "common/Files.h"
#include "finishes/CFR1.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::PutI32;
using test::PutStr;
using test::ReadBytes;
using test::WriteBytes;

// Six sections of one record each in group gWith, empty elsewhere.
std::string Sections(int gWith, const std::string& rec) {
  // Each of the six groups starts with a four-byte record count: 1 for group gWith, followed by
  // rec, and 0 for the rest.
  std::string s;
  for (int g = 1; g <= 6; ++g) {
    std::string c(4, '\0');
    PutI32(c, 0, g == gWith ? 1 : 0);
    s += c + (g == gWith ? rec : "");
  }
  return s;
}

// A share folder "prog" and a project folder "proj" whose Tmp subfolder is the work folder. Only
// the work and share folders are handed to d, yet set files below are read from and written to
// proj.
struct Sets : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  TCFRData d;
  fs::path project, work, share;
  void SetUp() override {
    share = home.Sub("prog");
    project = home.Sub("proj");
    work = home.Sub("proj/Tmp");
    d.WorkFolder = work;
    d.ShareFolder = share;
  }
};

TEST_F(Sets, BoxListsFoldersAndPutsAnUnlistedNameOnTop) {
  // Set folders carry the PFMD_ prefix in either case; a plain file with the prefix is not a set.
  fs::create_directories(share / "PFMD_住宅");
  fs::create_directories(share / "pfmd_工場");
  WriteBytes(share / "PFMD_file", "");  // a file is not a set
  int sel = -1;
  // The list starts with the default 新規マスタ, then the folder names without prefix, and sel points
  // at the requested set.
  EXPECT_EQ(MasterSetItems(share, "住宅", sel), (std::vector<std::string>{"新規マスタ", "住宅", "工場"}));
  EXPECT_EQ(sel, 1);
  // The chosen set's name is kept in the work folder as CP932 text ending in CRLF. A name with no
  // folder is put first and selected.
  WriteBytes(work / "ComplexPFMD.txt", ToCp932("事務所") + "\r\n");
  auto items = MasterSetItems(share, ReadMasterSetName(work), sel);
  EXPECT_EQ(items.front(), "事務所");
  EXPECT_EQ(sel, 0);
  // A line that would leave the folder selects the default set.
  for (const char* bad : {"../x", "a/b", "a\\b", "..", "a\tb"}) {
    WriteBytes(work / "ComplexPFMD.txt", std::string(bad) + "\r\n");
    EXPECT_EQ(ReadMasterSetName(work), "新規マスタ") << bad;
  }
}

TEST_F(Sets, DefaultSetWritesNothing) {
  // One single master in group 1 gives something to save, yet the default set leaves no name file
  // and no set folder.
  d.SingleMasters[1].resize(1);
  SaveMasterSet(d);
  EXPECT_FALSE(fs::exists(work / "ComplexPFMD.txt"));
  EXPECT_FALSE(fs::exists(project / "PFMD_新規マスタ"));
}

TEST_F(Sets, OlderMasterFileConvertsTheSameEachTime) {
  // A 336-byte record of the older layout: count 3 at 4, 101 at 8, name at 12, unit at 214.
  std::string old(336, '\0');
  PutI32(old, 4, 3);
  PutI32(old, 8, 101);
  PutStr(old, 12, ToCp932("フローリング"));
  PutStr(old, 214, ToCp932("㎡"));
  WriteBytes(project / "PFMD_住宅" / "FiniMaster.vrb", Sections(1, old));
  for (int pass = 0; pass < 2; ++pass) {
    // After loading, fields from 8 on sit four bytes later in the record (101 at 12, name at 16,
    // unit at 218), and 8 reads 0. A second load gives the same record, so the conversion does not
    // stack.
    LoadMasterSet(d, "住宅");
    ASSERT_EQ(d.SingleMasters[1].size(), 1u);
    const auto& m = d.SingleMasters[1][0];
    EXPECT_EQ(m.Name(), "フローリング");
    EXPECT_EQ(m.I32(4), 3);
    EXPECT_EQ(m.I32(8), 0);
    EXPECT_EQ(m.I32(12), 101);
    EXPECT_EQ(m.Str(218, 20), "㎡");
  }
}

TEST_F(Sets, ProjectSinglesHideTheProgramsAndEachKindIsDecidedAlone) {
  // A current 340-byte single record with its name at 16, and a 448-byte layer record with its
  // name at 121.
  std::string item(340, '\0');
  PutStr(item, 16, "P");
  std::string prog = item;
  PutStr(prog, 16, "S");
  std::string layer(448, '\0');
  PutStr(layer, 121, "L");
  WriteBytes(project / "PFMD_住宅" / "FiniMaster1.vrb", Sections(2, item));
  WriteBytes(share / "PFMD_住宅" / "FiniMaster1.vrb", Sections(3, prog));
  WriteBytes(share / "PFMD_住宅" / "FiniFukugouMaster1.vrb", Sections(5, layer));
  // The project set has a singles file, so the program folder's singles are not read at all. It
  // has no composite file, so the composites come from the program folder.
  LoadMasterSet(d, "住宅");
  EXPECT_EQ(d.SingleMasters[2].size(), 1u);
  EXPECT_TRUE(d.SingleMasters[3].empty());
  ASSERT_EQ(d.CompositeMasters[5].size(), 1u);
  EXPECT_EQ(d.CompositeMasters[5][0].Name(), "L");

  // Saving writes the set name file, puts the project's singles into the program folder's file and
  // copies the composites into the project folder.
  SaveMasterSet(d);
  EXPECT_EQ(ReadBytes(work / "ComplexPFMD.txt"), ToCp932("住宅") + "\r\n");
  EXPECT_EQ(ReadBytes(share / "PFMD_住宅" / "FiniMaster1.vrb"), Sections(2, item));
  EXPECT_EQ(ReadBytes(project / "PFMD_住宅" / "FiniFukugouMaster1.vrb"), Sections(5, layer));
}

TEST_F(Sets, NewSetNamesAreChecked) {
  // An existing set folder PFMD_Kojo for the taken check.
  fs::create_directories(share / "PFMD_Kojo");
  struct Case {
    const char* name;
    SetNameCheck want;
  } cases[] = {{"新規マスタ", SetNameCheck::Reserved}, {"", SetNameCheck::Empty},
               {"a/b", SetNameCheck::Unusable},      {"..", SetNameCheck::Unusable},
               {"KOJO", SetNameCheck::Taken},        {"住宅", SetNameCheck::Ok}};
  // The cases cover the reserved default name, an empty name, names holding a separator or a
  // parent reference, a name matching an existing folder in another case, and a free name.
  for (const auto& c : cases) EXPECT_EQ(CheckNewSetName(share, c.name), c.want) << c.name;
  EXPECT_EQ(ReservedSetNameMessage(),
            "新規マスタというマスタ管理タイプ名称は使用できません！\n\r\nマスタ管理名称の付け方の例　：　＜マンション＞　＜S造工場＞など・・・");
  EXPECT_EQ(TakenSetNameMessage("x"),
            "入力されたマスタ管理名　［　x　］は既に使用されています！\r\n\r\n別のマスタ管理名称を入力してください。");
}

// --- missing finishes ---

CfItemRec Item(int code, const std::string& name) {
  // A room item with the part code at 8 and a 100-byte name at 16.
  CfItemRec r;
  r.SetI32(8, code);
  r.SetStr(16, 100, name);
  return r;
}

TEST(MissingFinishes, EmptySmallPartsBecomeRowsUnderTheirPart) {
  // 居室 owns items 0 to 4, and A\B owns items 5 and 6.
  std::vector<CfRoomCoreRec> cores(2);
  cores[0].SetStr(16, 100, "居室");
  cores[0].SetI32(120, 0);
  cores[0].SetI32(124, 5);
  cores[1].SetStr(16, 100, "A\\B");
  cores[1].SetI32(120, 5);
  cores[1].SetI32(124, 7);
  // A "*" header directly followed by "↑" is a small part with nothing in it and gives a row. *床
  // is followed by a material and gives none.
  std::vector<CfItemRec> items{Item(301, "*RC壁/150/"), Item(301, "↑"), Item(101, "*床"),
                               Item(101, "フローリング"), Item(101, "↑"),
                               Item(201, "*天井"), Item(201, "↑")};
  auto entries = BuildMissingFinishes(cores, items);
  auto grid = MissingFinishGrid(entries);
  ASSERT_EQ(grid.size(), 3u);
  // Grid row 0 is the header. The code picks the column, so 301 lands under 壁 (column 3) and 201
  // under 天井 (column 4).
  EXPECT_EQ(grid[1], (std::vector<std::string>{"居室", "", "", "*RC壁/150/", "", ""}));
  EXPECT_EQ(grid[2], (std::vector<std::string>{"A", "", "", "", "B\\*天井", ""}));
  // A header that is the last item has no end row after it.
  cores[1].SetI32(124, 6);
  items.pop_back();
  // Only 居室's entry remains.
  EXPECT_EQ(BuildMissingFinishes(cores, items).size(), 1u);
}

TEST(MissingFinishes, CsvQuotesWhereNeeded) {
  test::TempHome home;
  // The slash of the name becomes an underscore in the file name.
  fs::path file = home.Path() / MissingFinishCsvName("A/B");
  EXPECT_EQ(PathText(file.filename()), "A_B_単価表.CSV");
  // An empty grid still writes the header line, as CP932 with CRLF.
  SaveGridRowsAsCsv(MissingFinishGrid({}), file);
  EXPECT_EQ(ReadBytes(file), ToCp932("部屋名,床,巾木,壁,天井,雑") + "\r\n");
  // Fields with a comma, a quote or a space are quoted, with inner quotes doubled; Japanese text
  // and empty fields stay bare.
  EXPECT_EQ(CsvLine({"a,b", "say \"x\"", "和室", "", "a b"}), "\"a,b\",\"say \"\"x\"\"\",和室,,\"a b\"");
}

// --- favourites ---

TEST(Favourites, RegisterAndRemove) {
  test::ScriptedUserIO io;
  TCFRData d;
  // The list starts with the fixed ネット非表示 entry, so the first favourite is item 1.
  EXPECT_EQ(FavouriteItems(d), (std::vector<std::string>{"ネット非表示"}));
  // A missing short name refuses the registration and tells the user what to enter. With the
  // address also missing, the message adds the address example, and nothing is stored either time.
  EXPECT_FALSE(RegisterFavourite(d, "", "https://x/"));
  EXPECT_EQ(io.LastText(), "参照しているホームページの略称名（例えば、「グーグル」などと）を左欄に記入してください");
  EXPECT_FALSE(RegisterFavourite(d, "", ""));
  EXPECT_NE(io.LastText().find("また、右欄には同ホームページの実際のアドレス（例えば、「https://www.google.co.jp/」"),
            std::string::npos);
  EXPECT_TRUE(d.FavNames.empty());
  ASSERT_TRUE(RegisterFavourite(d, "Google", "https://www.google.co.jp/"));
  EXPECT_EQ(FavouriteItems(d), (std::vector<std::string>{"ネット非表示", "Google"}));
  // Favourite positions follow the item list, fixed entry included.
  EXPECT_EQ(FavouriteAddress(d, 1), "https://www.google.co.jp/");
  RemoveFavourite(d, 1);
  EXPECT_TRUE(d.FavAddresses.empty());
}

TEST(Favourites, ManualFilesHoldPdfAndNoUnderscore) {
  test::TempHome home;
  // Only files count, so the PDF folder is left out. x_y.pdf is left out for its underscore, while
  // PDFnotes.txt is listed although it is not a .pdf file.
  for (const char* f : {"a.pdf", "B.PDF", "PDFnotes.txt", "x_y.pdf"}) WriteBytes(home.Path() / f, "");
  fs::create_directories(home.Path() / "PDF");
  // Names come back in byte order, so upper-case B.PDF and PDFnotes.txt come before a.pdf.
  EXPECT_EQ(ManualFileNames(home.Path()), (std::vector<std::string>{"B.PDF", "PDFnotes.txt", "a.pdf"}));
}

TEST(SaveReminder, ColourByMinutes) {
  for (int m = 1; m <= 40; ++m) {
    // Below 15 minutes the colour is green; at exactly 15 it is left as it is; up to 30 it is
    // blue; past 30 it is red.
    ReminderColour want = m < 15    ? ReminderColour::Green
                          : m == 15 ? ReminderColour::Unchanged
                          : m <= 30 ? ReminderColour::Blue
                                    : ReminderColour::Red;
    EXPECT_EQ(SaveReminderColour(m), want) << m;
  }
}

}  // namespace
}  // namespace vorb
