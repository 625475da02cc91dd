// What the take-off takes in: the wall kinds and their colours, the
// fittings register as opening types with outlines, the schedule's older
// lists, and the finish master sets.
#include "takeoff/data/CfFiles.h"
#include "takeoff/data/CfMasters.h"
#include "takeoff/data/CfSchedule.h"
#include "takeoff/data/CfWallKinds.h"
#include "takeoff/TakeoffFixture.h"

namespace vorb {
namespace {

using test::Counted;
using test::PutF32;
using test::PutI32;
using test::PutStr;
using test::ReadBytes;
using test::WriteBytes;
using Import = test::TakeoffFixture;

TEST(TakeoffWallKinds, KeywordsChooseTheColour) {
  const struct {
    const char* name;
    const char* colour;
  } kCases[] = {
      {"*RC壁/150/", "$004080FF"}, {"*RC柱/600/", "clNavy"},    {"*押出ALC/100/", "$000000EA"},
      {"*木/12/", "clOlive"},      {"*遮音CB/", "clMaroon"},   {"*LGS/65/", "$00FF9D3C"},
      {"*その他/", "clOlive"},     {"*界壁耐火/", "$00FF8080"},
  };
  for (const auto& c : kCases) EXPECT_EQ(KeywordColourText(c.name), c.colour) << c.name;
}

// FirstAndLastPart keeps the text before the first backslash and the text after the last one.
// "RC壁\x\y\clRed" therefore loses its two middle parts, while a two-part or one-part text comes
// back unchanged.
TEST(TakeoffWallKinds, SavedTextsKeepTheirFirstAndLastPart) {
  EXPECT_EQ(FirstAndLastPart("RC壁\\x\\y\\clRed"), "RC壁\\clRed");
  EXPECT_EQ(FirstAndLastPart("RC壁\\clRed"), "RC壁\\clRed");
  EXPECT_EQ(FirstAndLastPart("RC壁"), "RC壁");
}

// A schedule room of list n with its material rows.
void AddScheduleRoom(TComplexFormulaData& d, int n, float kind, const std::string& params,
                     const std::vector<std::pair<int32_t, std::string>>& rows) {
  // Rooms and materials of list n share the index n. The run below therefore counts from however
  // many material rows list n already holds, not from zero.
  auto& rooms = d.Schedule.ScheduleRooms[n];
  auto& mats = d.Schedule.ScheduleMaterials[n];
  ScheduleRoomRec r;
  r.SetF32(132, kind);
  r.SetStr(136, 255, params);
  // The run is set before the rows are appended: first is the current size, end is that size plus
  // the new rows. For example, with 2 rows already in the list and 3 given, the run is 2 to 5. An
  // empty rows argument gives an empty run at the current end.
  r.SetRun(static_cast<int32_t>(mats.size()), static_cast<int32_t>(mats.size() + rows.size()));
  for (const auto& [code, name] : rows) {
    ScheduleMaterialRec m;
    m.SetI32(116, code);
    m.SetStr(120, 100, name);
    mats.push_back(m);
  }
  rooms.push_back(r);
}

// Texts keeps the list order, so comparing against a vector checks both content and order of the
// entries.
std::vector<std::string> Texts(const std::vector<CfNamedEntryRec>& list) {
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back(e.Text());
  return out;
}

// The expected list starts with the 通り芯 entry. It holds the repeated "*RC壁/150/" once and the
// full-width "＊雑壁/" row. It has no "*床/" (code 101), no "*腰RC壁/" and no "*共通/", which is listed as
// a common wall material. The two kind-1 rooms of list 2 both name RC壁 under f:, yet RC壁出窓ｻｲﾄﾞ
// appears once.
TEST_F(Import, WallKindsComeFromTheScheduleAndSavedColoursWin) {
  AddScheduleRoom(d, 2, 0, "",
                  {{301, "*RC壁/150/"}, {301, "*押出ALC/"}, {101, "*床/"}, {501, "＊雑壁/"}, {301, "*腰RC壁/"},
                   {301, "*RC壁/150/"}, {301, "*共通/"}});
  AddScheduleRoom(d, 2, 1, "a:1b:2f:RC壁g:LGS", {});
  AddScheduleRoom(d, 2, 1, "f:RC壁", {});
  AddScheduleRoom(d, 3, 1, "a:0.1b:2c:0d:1.1e:0f:0g:0", {});
  AddScheduleRoom(d, 3, 2, "a:0.1b:2c:0d:0e:0f:0.6g:0", {});
  // A common wall material is no line type.
  ScheduleMaterialRec common;
  common.SetStr(120, 100, "*共通/");
  d.CfCommonWallMaterials.push_back(common);
  EXPECT_EQ(Texts(ScheduleWallKinds(d)),
            (std::vector<std::string>{"通り芯\\$00FF8000", "*RC壁/150/\\$004080FF", "*押出ALC/\\$000000EA",
                                      "＊雑壁/\\clOlive", "RC壁出窓ｻｲﾄﾞ\\clTeal", "LGS出窓ﾌﾛﾝﾄ\\clTeal",
                                      "*手摺/1100/\\clMaroon", "*ﾊﾟﾗﾍﾟ/600/\\clGreen"}));
}

TEST_F(Import, SavedColoursAreKeptAndNewKindsAdded) {
  // The saved record is 268 bytes with its text at offset 12 and three backslash parts. After
  // loading, only its first and last parts remain ("\clRed"). It stays ahead of the derived kinds,
  // so the schedule's own "*RC壁/150/" is not added a second time; only "*CB/" is new.
  std::string saved = RecWithText(268, 12, "*RC壁/150/\\old\\clRed");
  WriteBytes(work / "ComplexformulaWallColor.vrb", Counted(1, saved));
  AddScheduleRoom(d, 2, 0, "", {{301, "*RC壁/150/"}, {301, "*CB/"}});
  LoadWallKinds(d);
  EXPECT_EQ(Texts(d.CfWallColors), (std::vector<std::string>{"*RC壁/150/\\clRed", "通り芯\\$00FF8000", "*CB/\\clMaroon"}));
  // Without a saved file the derived kinds are the list.
  fs::remove(work / "ComplexformulaWallColor.vrb");
  // Loading again with no saved file gives only the derived kinds: 通り芯, "*RC壁/150/" and "*CB/".
  // The first of these has 99 in its leading field.
  LoadWallKinds(d);
  EXPECT_EQ(d.CfWallColors.size(), 3u);
  EXPECT_EQ(d.CfWallColors[0].I32(0), 99);
}

TEST_F(Import, CommonWallMaterialsAreTakenOnceFromGroupThree) {
  // Each entry gives a first row, an end row and a group number stored as a float.
  auto entry = [](int32_t first, int32_t end, float group) {
    CfNamedEntryRec e;
    e.SetI32(0, first);
    e.SetI32(4, end);
    e.SetF32(8, group);
    return e;
  };
  // Only the group-3 entry covers rows 0 to 3: "*RC/150/", "RC/" and "*腰/RC/". Of these only
  // "*RC/150/" is expected. The repeat of "*RC/150/" at row 4 lies in the 2.6 group's run, and the
  // expectation still lists it once.
  d.Schedule.WallBzIds = {entry(0, 3, 3.0f), entry(3, 4, 2.0f), entry(4, 6, 2.6f)};
  for (const char* n : {"*RC/150/", "RC/", "*腰/RC/", "*ALC/", "*RC/150/", "*LGS"}) {
    ScheduleMaterialRec m;
    m.SetStr(120, 100, n);
    d.Schedule.WallBzMaterials.push_back(m);
  }
  LoadCommonWallKinds(d);
  EXPECT_EQ(CommonWallItems(d), (std::vector<std::string>{"*RC/150/"}));
}

// Builds a 54-byte register record holding the name at 0, the shape at 16, and the sizes a and b
// as text at 19 and 26.
std::string Fitting(const std::string& name, const std::string& shape, const std::string& a, const std::string& b) {
  std::string r(54, '\0');
  PutStr(r, 0, name);
  PutStr(r, 16, shape);
  PutStr(r, 19, a);
  PutStr(r, 26, b);
  return r;
}

// AW1 (shape "1", 900 by 2000) is expected to give halves 450 and 1000 and area 900 × 2000 =
// 1800000. SD1 has an empty b, so its b half becomes 400, the same as its a half, and its area is
// 800 × 800 = 640000. AD2 uses shape "5" and gets no outline.
TEST_F(Import, FittingsBecomeOpeningTypesWithOutlines) {
  WriteBytes(work / "TategFN1.vrb", Counted(3, Fitting("AW1", "1", "900", "2000") +
                                                 Fitting("SD1", "1", "800", "") +
                                                 Fitting("AD2", "5", "900", "2000.5")));
  LoadTateguFittings(d);
  RebuildFittingShapes(d);
  ASSERT_EQ(d.CfOpeningTypes.size(), 3u);
  const CfOpeningTypeRec& t = d.CfOpeningTypes[0];
  EXPECT_EQ(t.Str(8, 15), "AW1");
  EXPECT_EQ(t.I32(24), 4);
  EXPECT_EQ(t.HalfA(), 450.0f);
  EXPECT_EQ(t.HalfB(), 1000.0f);
  EXPECT_EQ(t.Area(), 1800000.0f);
  EXPECT_EQ(d.CfOpeningTypes[1].HalfB(), 400.0f);
  ASSERT_EQ(d.CfFittingShapeIndex.size(), 3u);
  const CfOpeningIndexRec& e = d.CfFittingShapeIndex[0];
  // The index entry's owner text joins the shape and the name with a colon; its segment run is 0
  // to 4.
  EXPECT_EQ(e.Owner(), "1:AW1");
  EXPECT_EQ(e.I32(0), 0);
  EXPECT_EQ(e.I32(4), 4);
  EXPECT_EQ(e.F32(8), 1800000.0f);
  // The outline's start points go round the origin from the lower-left corner: (−450, −1000),
  // (450, −1000), (450, 1000), (−450, 1000).
  const float corners[4][2] = {{-450, -1000}, {450, -1000}, {450, 1000}, {-450, 1000}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(d.CfFittingShapeSegs[i].X1(), corners[i][0]);
    EXPECT_EQ(d.CfFittingShapeSegs[i].Y1(), corners[i][1]);
  }
  // An empty size b is a square; another shape has no outline.
  EXPECT_EQ(d.CfFittingShapeIndex[1].F32(8), 640000.0f);
  // The first two fittings take 4 segments each, so AD2's empty run starts and ends at 4 + 4 = 8.
  EXPECT_EQ(d.CfFittingShapeIndex[2].I32(0), 8);
  EXPECT_EQ(d.CfFittingShapeIndex[2].I32(4), 8);
  EXPECT_EQ(d.CfFittingShapeIndex[2].F32(8), 0.0f);
}

TEST_F(Import, WithoutTheRegisterTheEarlierOneIsRead) {
  // This is a 45-byte record of the earlier file, read only because TategFN1.vrb is absent. It
  // holds the name at 0, the shape at 7 and one size at 10; that single size of 600 gives a b half
  // of 300.
  std::string legacy(45, '\0');
  PutStr(legacy, 0, "AW9");
  PutStr(legacy, 7, "1");
  PutStr(legacy, 10, "600");
  WriteBytes(work / "Tateg.vrb", Counted(1, legacy));
  LoadTateguFittings(d);
  ASSERT_EQ(d.CfOpeningTypes.size(), 1u);
  EXPECT_EQ(d.CfOpeningTypes[0].Name(), "AW9");
  EXPECT_EQ(d.CfOpeningTypes[0].HalfB(), 300.0f);
}

TEST_F(Import, OlderScheduleListsAreConvertedOnEveryLoad) {
  std::string rows;
  // Five 656-byte rows carry owner, code and name at offsets 112, 116 and 120.
  const int32_t owner[] = {0, 0, 1, 1, 2};
  const int32_t code[] = {101, 301, 302, 304, 305};
  for (int i = 0; i < 5; ++i) {
    std::string r(656, '\0');
    PutI32(r, 112, owner[i]);
    PutI32(r, 116, code[i]);
    PutStr(r, 120, "m" + std::to_string(i));
    rows += r;
  }
  WriteBytes(work / "FiniListBz2.vrb", Counted(5, rows));
  std::string rooms;
  for (int i = 0; i < 3; ++i) rooms += std::string(420, '\0');
  WriteBytes(work / "FiniListRoom22.vrb", Counted(3, rooms));
  // Each load starts over from the files, so the second pass must give the same result instead of
  // adding to the first. Of the five rows, m0 (101) and m1 (301) stay as they are. m3 is kept
  // third with 302 in place of 304, and m2 and m4 are not kept.
  for (int load = 0; load < 2; ++load) {
    LoadFiniListRooms(d);
    std::vector<int32_t> codes;
    for (const auto& m : d.Schedule.ScheduleMaterials[2]) codes.push_back(m.Code());
    EXPECT_EQ(codes, (std::vector<int32_t>{101, 301, 302}));
    EXPECT_EQ(d.Schedule.ScheduleMaterials[2][2].Name(), "m3");
    const auto& rs = d.Schedule.ScheduleRooms[2];
    ASSERT_EQ(rs.size(), 3u);
    // Owners of the kept rows 0, 0, 1: rooms 0 and 1 get their runs.
    EXPECT_EQ(rs[0].FirstRow(), 0);
    EXPECT_EQ(rs[0].EndRow(), 2);
    EXPECT_EQ(rs[1].FirstRow(), 2);
    EXPECT_EQ(rs[1].EndRow(), 3);
  }
  // After a save, the converted rows are written to FiniList1Bz2.vrb as a count and three records
  // of 720 bytes.
  ASSERT_TRUE(SaveTakeoffData(d));
  EXPECT_EQ(ReadBytes(work / "FiniList1Bz2.vrb").size(), 4u + 3 * 720);
}

TEST(TakeoffSchedule, RunsFollowTheOwnersOfTheRows) {
  std::vector<ScheduleRoomRec> rooms(3);
  std::vector<ScheduleMaterialRec> rows(5);
  const int32_t owner[] = {0, 0, 1, 1, 2};
  for (size_t i = 0; i < rows.size(); ++i) rows[i].SetI32(112, owner[i]);
  // Owners 0, 0, 1, 1, 2 give each room the contiguous rows it owns: runs [0,2), [2,4) and [4,5).
  RebuildRoomRuns(rooms, rows);
  const std::pair<int32_t, int32_t> want[] = {{0, 2}, {2, 4}, {4, 5}};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(rooms[k].FirstRow(), want[k].first);
    EXPECT_EQ(rooms[k].EndRow(), want[k].second);
  }
}

TEST_F(Import, WorkTypesComeFromTheProgramFolderWhenTheProjectHasNone) {
  // Only the program folder has FiniKouji.vrb: one 101-byte record with its text at offset 0.
  WriteBytes(share / "FiniKouji.vrb", Counted(1, RecWithText(101, 0, "内装工事")));
  LoadFiniKoujiUnit(d);
  ASSERT_EQ(d.Schedule.WorkTypes.size(), 1u);
  EXPECT_EQ(d.Schedule.WorkTypes[0].Str(0, 100), "内装工事");
}

// --- master sets -----------------------------------------------------------------

std::string MasterFile(const std::string& name) {
  // The file holds six count-prefixed groups. Group 1 has one 340-byte record with the name at
  // offset 16, and the other five are empty. Its size is therefore 4 × 6 + 340, the figure checked
  // after a switch.
  std::string s;
  for (int g = 1; g <= 6; ++g) {
    if (g == 1) {
      s += Counted(1, test::TakeoffFixture::RecWithText(340, 16, name));
    } else {
      s += Counted(0, "");
    }
  }
  return s;
}

TEST_F(Import, TheDefaultSetIsNeverWritten) {
  // A fresh project gets the default set 新規マスタ, listed and selected. After saving, neither
  // ComplexPFMD.txt nor any folder whose name starts with "PFMD_" (checked with rfind at position
  // 0) may exist in the project or program folder.
  LoadTakeoffData(d);
  EXPECT_EQ(d.Schedule.MasterSetName, "新規マスタ");
  ASSERT_FALSE(d.MasterSetItems.empty());
  EXPECT_EQ(d.MasterSetItems[static_cast<size_t>(d.MasterSetSelected)], "新規マスタ");
  ASSERT_TRUE(SaveTakeoffData(d));
  EXPECT_FALSE(fs::exists(work / "ComplexPFMD.txt"));
  for (const auto& folder : {project, share})
    for (const auto& e : fs::directory_iterator(folder))
      EXPECT_NE(e.path().filename().string().rfind("PFMD_", 0), 0u) << e.path();
}

TEST_F(Import, ASwitchSavesTheSetToBothFoldersThenLoadsThePickedOne) {
  // The project names マンション, and the program folder holds only the set 工場, whose group-1 master is
  // 鉄骨.
  WriteBytes(work / "ComplexPFMD.txt", ToCp932("マンション\r\n"));
  WriteBytes(share / "PFMD_工場" / "FiniMaster1.vrb", MasterFile("鉄骨"));
  LoadTakeoffData(d);
  EXPECT_EQ(d.Schedule.MasterSetName, "マンション");
  // Not a folder of the program folder: put first and chosen.
  EXPECT_EQ(d.MasterSetSelected, 0);
  EXPECT_EQ(d.MasterSetItems[0], "マンション");
  FiniMasterItem m;
  m.SetStr(16, 100, "フローリング");
  d.Schedule.SingleMasters[1].push_back(m);
  // Switching writes the current set, with its one added master, to PFMD_マンション in both the project
  // folder and the program folder. ComplexPFMD.txt still reads マンション afterwards. Group 1 then
  // holds only 鉄骨 from the 工場 set.
  ASSERT_TRUE(ChangeMasterSet(d, "工場"));
  for (const auto& folder : {project, share}) {
    std::string file = ReadBytes(folder / "PFMD_マンション" / "FiniMaster1.vrb");
    EXPECT_EQ(file.size(), 4u * 6 + 340) << folder;
    EXPECT_TRUE(fs::exists(folder / "PFMD_マンション" / "FiniFukugouMaster1.vrb"));
  }
  EXPECT_EQ(FromCp932(ReadBytes(work / "ComplexPFMD.txt")), "マンション\r\n");
  EXPECT_EQ(d.Schedule.MasterSetName, "工場");
  ASSERT_EQ(d.Schedule.SingleMasters[1].size(), 1u);
  EXPECT_EQ(d.Schedule.SingleMasters[1][0].Name(), "鉄骨");
}

TEST_F(Import, SetNamesThatLeaveTheirFolderAreRefused) {
  // Each name must be refused: the call returns false, the set name stays 工場, and exactly one
  // message is shown. io.Clear() before each case makes that count per name, and no PFMD_工場 folder
  // may appear.
  for (const char* bad : {"..\\x", "../x", "a/b", "..", "a\tb"}) {
    io.Clear();
    d.Schedule.MasterSetName = "工場";
    EXPECT_FALSE(ChangeMasterSet(d, bad)) << bad;
    EXPECT_EQ(d.Schedule.MasterSetName, "工場");
    EXPECT_EQ(io.shown.size(), 1u);
  }
  EXPECT_FALSE(fs::exists(share / "PFMD_工場"));
  // Named so in the project's file: said, and the default set is used.
  WriteBytes(work / "ComplexPFMD.txt", "..\\x\r\n");
  io.Clear();
  LoadMasterSetList(d);
  EXPECT_EQ(d.Schedule.MasterSetName, "新規マスタ");
  EXPECT_EQ(io.shown.size(), 1u);
  for (const auto& e : fs::directory_iterator(home.Path()))
    EXPECT_EQ(e.path().filename().string().find("x"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace vorb
