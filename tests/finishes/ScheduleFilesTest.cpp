// Loading and saving the finishes schedule's files, with the older
// versions and the damaged files the schedule meets in real projects.
#include <gtest/gtest.h>

#include "common/Cp932.h"
#include "common/Files.h"
#include "finishes/CFR1.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::I32;
using test::PutI32;
using test::PutStr;
using test::ReadBytes;
using test::WriteBytes;

// Builds a file image as the loader expects it: a 4-byte record count at offset 0, then the raw
// record bytes. The count is written as given and never checked against the bytes, so tests can
// make the two disagree. For example, Counted(1, 824 bytes) is 828 bytes that claim one record.
std::string Counted(int32_t count, const std::string& records) {
  std::string s(4, '\0');
  PutI32(s, 0, count);
  return s + records;
}

// Each test gets a fresh temporary home. Its program folder and its project's Tmp work folder are
// set on the TCFRData before any load, so loads and saves touch only that home. io records every
// message that would reach the user, and tests read them through io.shown.
struct Fixture : ::testing::Test {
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

using ScheduleFiles = Fixture;

// With no project copy, the work-type list is read from the program folder, and a save writes it
// unchanged to both the work folder and the program folder.
TEST_F(ScheduleFiles, WorkTypesComeFromTheProgramFolderAndEndInBoth) {
  // A work-type record is 101 bytes, and its name is read from the first 100.
  std::string rec(101, '\0');
  PutStr(rec, 0, ToCp932("左官工事"));
  WriteBytes(share / "FiniKouji.vrb", Counted(1, rec));
  LoadScheduleData(d);
  ASSERT_EQ(d.WorkTypes.size(), 1u);
  EXPECT_EQ(d.WorkTypes[0].Str(0, 100), "左官工事");
  ASSERT_TRUE(SaveScheduleData(d));
  EXPECT_EQ(ReadBytes(work / "FiniKouji.vrb"), Counted(1, rec));
  EXPECT_EQ(ReadBytes(share / "FiniKouji.vrb"), Counted(1, rec));
  // Every per-tab list is written, empty ones as the count alone.
  for (int t = 2; t <= 7; ++t) {
    EXPECT_EQ(ReadBytes(work / ("FiniListRoom2" + std::to_string(t) + ".vrb")), Counted(0, ""));
    EXPECT_EQ(ReadBytes(work / ("FiniList1Bz" + std::to_string(t) + ".vrb")), Counted(0, ""));
  }
  // A clean load and save shows the user nothing.
  EXPECT_TRUE(io.shown.empty());
}

// Old 416-byte rooms and 656-byte material rows are converted on load and placed on tab 2.
TEST_F(ScheduleFiles, OlderRoomsAndMaterialsAreConverted) {
  // Three rooms of the old 416-byte layout on the interior tab.
  std::string rooms;
  for (int i = 0; i < 3; ++i) {
    std::string r(416, '\0');
    // Besides the name at 8, bytes that the conversion resets are set here: byte 109 and the int
    // at 120. The text at 136 should survive.
    PutStr(r, 8, ToCp932("室" + std::to_string(i)));
    r[109] = 1;
    PutI32(r, 120, 77);
    PutStr(r, 136, "a:1");
    rooms += r;
  }
  // The older file names FiniListRoom12 and FiniListBz2 fill ScheduleRooms[2] and
  // ScheduleMaterials[2].
  WriteBytes(work / "FiniListRoom12.vrb", Counted(3, rooms));
  // Old rows of rooms 0, 0, 1, 1, 1, 2; room 1 carries wall sub-parts 1 to 4.
  const int roomOf[] = {0, 0, 1, 1, 1, 1, 2};
  // Seven old rows become five. Room 1's codes 301 to 304 become the two rows 301 and 302, and 303
  // and 304 disappear.
  const int codeOf[] = {101, 401, 301, 302, 303, 304, 501};
  std::string rows;
  for (int i = 0; i < 7; ++i) {
    // Filling with 0x5a makes any byte that is carried over by mistake show up as nonzero, as
    // checked at offset 448.
    std::string r(656, '\x5a');
    PutI32(r, 0, 0);
    PutI32(r, 112, roomOf[i]);
    PutI32(r, 116, codeOf[i]);
    PutStr(r, 120, ToCp932("材" + std::to_string(i)));
    rows += r;
  }
  WriteBytes(work / "FiniListBz2.vrb", Counted(7, rows));
  LoadScheduleData(d);

  const auto& rs = d.ScheduleRooms[2];
  ASSERT_EQ(rs.size(), 3u);
  EXPECT_EQ(rs[1].Name(), "室1");
  EXPECT_EQ(rs[0].TakenOff(), 0);
  EXPECT_EQ(rs[0].FlRise(), 0.0f);
  // Each of the six LastCopy slots of a converted room starts at -1.
  for (int g = 0; g < 6; ++g) EXPECT_EQ(rs[2].LastCopy(g), -1);
  EXPECT_EQ(rs[0].Str(136, 255), "a:1");

  const auto& ms = d.ScheduleMaterials[2];
  std::vector<int> codes;
  for (const auto& m : ms) codes.push_back(m.Code());
  EXPECT_EQ(codes, (std::vector<int>{101, 401, 301, 302, 501}));
  // The kept row coded 302 takes the name written for old row 5, the one coded 304.
  EXPECT_EQ(ms[3].Name(), "材5");
  EXPECT_EQ(ms[3].I32(448), 0);  // the dropped tail is not carried over
  std::vector<std::pair<int, int>> runs;
  for (const auto& r : rs) runs.push_back({r.FirstRow(), r.EndRow()});
  // Runs are half-open [FirstRow, EndRow) over the converted rows: room 0 owns rows 0 and 1, room
  // 1 owns rows 2 and 3, and room 2 owns row 4.
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 2}, {2, 4}, {4, 5}}));
}

// The room index of each row is the int at offset 112, and rows are grouped by room in order. Room
// 1 has rows 2, 3 and 4, so its run is {2, 5}. Room 3 has no rows, so it keeps the {9, 9} set
// beforehand.
TEST_F(ScheduleFiles, RoomRunsFollowTheRowsOfEachRoom) {
  std::vector<ScheduleRoomRec> rooms(4);
  rooms[3].SetRun(9, 9);
  std::vector<ScheduleMaterialRec> rows(6);
  const int roomOf[] = {0, 0, 1, 1, 1, 2};
  for (int i = 0; i < 6; ++i) rows[i].SetI32(112, roomOf[i]);
  RebuildRoomRuns(rooms, rows);
  EXPECT_EQ(rooms[0].FirstRow(), 0);
  EXPECT_EQ(rooms[0].EndRow(), 2);
  EXPECT_EQ(rooms[1].FirstRow(), 2);
  EXPECT_EQ(rooms[1].EndRow(), 5);
  EXPECT_EQ(rooms[2].FirstRow(), 5);
  EXPECT_EQ(rooms[2].EndRow(), 6);
  EXPECT_EQ(rooms[3].FirstRow(), 9);  // a room without rows keeps its own
}

TEST_F(ScheduleFiles, TakeoffReferencesMarkScheduleRooms) {
  // Current-layout room records are 420 bytes, against the older 416.
  std::string room(420, '\0');
  WriteBytes(work / "FiniListRoom22.vrb", Counted(2, room + room));
  WriteBytes(work / "FiniListRoom24.vrb", Counted(1, room));
  // References: kind 2 index 1 marks; kind 4 and kind 0 mark nothing; an
  // index without a room is ignored.
  std::string takeoff;
  // The reference at offset 24 reads as kind times 1000 plus index. 2005 points past tab 2's two
  // rooms and is ignored. 4000 leaves tab 4's room 0 unmarked, even though that room exists.
  for (int v : {2001, 4000, 0, 2005}) {
    std::string r(864, '\0');
    // The work mark at offset 0 is stored as 5 but reads as 0 after loading.
    PutI32(r, 0, 5);
    PutI32(r, 24, v);
    takeoff += r;
  }
  WriteBytes(work / "ComplexformulaFiniRoomFm4.vrb", Counted(4, takeoff));
  LoadScheduleData(d);
  EXPECT_EQ(d.ScheduleRooms[2][0].TakenOff(), 0);
  EXPECT_EQ(d.ScheduleRooms[2][1].TakenOff(), 1);
  EXPECT_EQ(d.ScheduleRooms[4][0].TakenOff(), 0);
  EXPECT_EQ(d.TakeoffRooms[0].I32(0), 0);  // the work mark starts cleared
}

// An 860-byte take-off room from the Fm3 file is widened to the current layout, whose float at 860
// is readable.
TEST_F(ScheduleFiles, OlderTakeoffRoomsAndCoresAreConverted) {
  // The 0x33 fill shows which bytes are copied and which are cleared.
  std::string room(860, '\x33');
  PutI32(room, 0, 9);
  // Byte 28 is a length prefix, so only the two bytes after it are read as the string.
  room[28] = 2;
  room[192] = 1;
  // This length byte is clamped to 63 on conversion.
  room[448] = 70;  // more than the 63 bytes kept
  PutI32(room, 512, 1234);
  WriteBytes(work / "ComplexformulaFiniRoomFm3.vrb", Counted(1, room));
  // A room core is 48 bytes: a name at 16, a first item at 40 and an end item at 44.
  std::string core(48, '\0');
  PutStr(core, 16, "R1");
  PutI32(core, 40, 3);
  PutI32(core, 44, 8);
  WriteBytes(work / "ComplexformulaRoomCore.vrb", Counted(1, core));
  LoadScheduleData(d);

  ASSERT_EQ(d.TakeoffRooms.size(), 1u);
  const auto& r = d.TakeoffRooms[0];
  EXPECT_EQ(r.I32(0), 0);  // the work mark
  EXPECT_EQ(r.StrBytes(28, 100), "\x33\x33");
  EXPECT_EQ(r.b[448], 63);
  EXPECT_EQ(r.I32(512), 1234);
  EXPECT_EQ(r.I32(516), 0);
  EXPECT_EQ(r.b[160], 0);  // 160 to 167 are not carried over
  EXPECT_EQ(r.b[604], 0);
  EXPECT_EQ(r.F32(860), 0.0f);
  ASSERT_EQ(d.RoomCores.size(), 1u);
  EXPECT_EQ(d.RoomCores[0].Name(), "R1");
  EXPECT_EQ(d.RoomCores[0].FirstItem(), 3);
  EXPECT_EQ(d.RoomCores[0].EndItem(), 8);
}

// One file name holds either layout, so the loader tells them apart by the bytes per record.
TEST_F(ScheduleFiles, OlderItemFileIsReadByItsRecordLength) {
  // The schedule's older 804-byte layout and the take-off window's 1,060.
  std::string old(804, '\0');
  PutI32(old, 8, 301);
  PutStr(old, 16, "*RC");
  PutStr(old, 596, "x");
  PutI32(old, 800, 42);
  WriteBytes(work / "ComplexformulaRoomCoreContent1.vrb", Counted(1, old));
  LoadScheduleData(d);
  ASSERT_EQ(d.RoomItems.size(), 1u);
  EXPECT_EQ(d.RoomItems[0].Code(), 301);
  // The older layout's text at 596 moves to 852, and its int at 800 moves to 1056. Both shift by
  // 256.
  EXPECT_EQ(d.RoomItems[0].Str(852, 100), "x");
  EXPECT_EQ(d.RoomItems[0].I32(1056), 42);
  EXPECT_EQ(d.RoomItems[0].b[596], 0);

  std::string wide(1060, '\0');
  PutStr(wide, 16, "*CB");
  wide[700] = 9;  // not kept
  PutI32(wide, 1056, 7);
  WriteBytes(work / "ComplexformulaRoomCoreContent1.vrb", Counted(1, wide));
  LoadScheduleData(d);
  ASSERT_EQ(d.RoomItems.size(), 1u);
  EXPECT_EQ(d.RoomItems[0].Name(), "*CB");
  EXPECT_EQ(d.RoomItems[0].b[700], 0);
  EXPECT_EQ(d.RoomItems[0].I32(1056), 7);
  EXPECT_TRUE(io.shown.empty());
}

// Instead of rewriting a file that failed to load, the save puts the original damaged bytes back,
// and the load names that file in exactly one message.
TEST_F(ScheduleFiles, DamagedSharedFileIsNamedOnceAndKept) {
  // A result file as the plan editor could leave it: the count of one
  // 880-byte record over 824 bytes.
  const std::string damaged = Counted(1, std::string(824, '\x11'));
  WriteBytes(work / "FiniFinal1.vrb", damaged);
  LoadScheduleData(d);
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_NE(io.shown[0].text.find("FiniFinal1.vrb"), std::string::npos);
  ASSERT_TRUE(SaveScheduleData(d));
  EXPECT_EQ(ReadBytes(work / "FiniFinal1.vrb"), damaged);
}

TEST_F(ScheduleFiles, UnreadFieldsSurviveALoadAndSave) {
  std::string r(1268, '\0');
  // Each byte holds i*7 truncated to a char, so fields the loader never parses hold varied values
  // that a save must reproduce exactly.
  for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<char>(i * 7);
  PutStr(r, 16, "*RC");
  WriteBytes(work / "ComplexformulaRoomCoreContent2.vrb", Counted(1, r));
  LoadScheduleData(d);
  ASSERT_TRUE(SaveScheduleData(d));
  EXPECT_EQ(ReadBytes(work / "ComplexformulaRoomCoreContent2.vrb"), Counted(1, r));
}

// With no condition file, direct registration starts ticked. The flag is written inverted: "DR_0"
// means ticked and "DR_1" means unticked.
TEST_F(ScheduleFiles, ConditionFileTicksDirectRegistration) {
  LoadScheduleData(d);
  EXPECT_TRUE(d.DirectRegister);
  ASSERT_TRUE(SaveScheduleData(d));
  EXPECT_EQ(ReadBytes(share / "CFRCondition.txt"), "DR_0\\\r\n");
  d.DirectRegister = false;
  ASSERT_TRUE(SaveScheduleData(d));
  LoadScheduleData(d);
  EXPECT_FALSE(d.DirectRegister);
  EXPECT_EQ(ReadBytes(share / "CFRCondition.txt"), "DR_1\\\r\n");
}

TEST_F(ScheduleFiles, DamagedWorkTypesOrUnitsFallBackAndNeitherCopyIsWritten) {
  // A damaged project copy reads the program folder's; a damaged program
  // copy with no project copy reads nothing. Either way both copies stay
  // as they were, also when the list is changed meanwhile.
  std::string kouji(101, '\0'), unit(21, '\0');
  PutStr(kouji, 0, ToCp932("左官工事"));
  PutStr(unit, 0, "m2");
  // These counts claim more records than the bytes hold. The kouji file claims 3 records of 101
  // bytes over 101 bytes, and the unit file claims 2 records of 21 bytes over 22 bytes.
  const std::string damagedKouji = Counted(3, kouji), damagedUnit = Counted(2, unit + "x");
  struct Case {
    const char* file;
    bool inWork;  // the damaged copy is the project's
    size_t expected;
  } cases[] = {{"FiniKouji.vrb", true, 1}, {"FiniUnit.vrb", true, 1}, {"FiniKouji.vrb", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.inWork ? " in the project" : " in the program folder"));
    // Both folders are rebuilt for each case so that files from one case cannot feed the next.
    fs::remove_all(work);
    fs::remove_all(share);
    fs::create_directories(work);
    fs::create_directories(share);
    const bool kouji1 = std::string(c.file) == "FiniKouji.vrb";
    const std::string good = kouji1 ? Counted(1, kouji) : Counted(1, unit);
    const std::string bad = kouji1 ? damagedKouji : damagedUnit;
    if (c.inWork) {
      WriteBytes(work / c.file, bad);
      WriteBytes(share / c.file, good);
    } else {
      WriteBytes(share / c.file, bad);
    }
    io.shown.clear();
    LoadScheduleData(d);
    ASSERT_EQ(io.shown.size(), 1u);
    EXPECT_NE(io.shown[0].text.find(c.file), std::string::npos);
    EXPECT_EQ((kouji1 ? d.WorkTypes.size() : d.Units.size()), c.expected);
    // Clearing the list shows that even a changed list leaves both copies untouched.
    if (kouji1) d.WorkTypes.clear();
    else d.Units.clear();
    ASSERT_TRUE(SaveScheduleData(d));
    if (c.inWork) {
      EXPECT_EQ(ReadBytes(work / c.file), bad);
      EXPECT_EQ(ReadBytes(share / c.file), good);
    } else {
      // When only the program copy existed, saving creates no project copy.
      EXPECT_FALSE(fs::exists(work / c.file));
      EXPECT_EQ(ReadBytes(share / c.file), bad);
    }
    // The other list is written as usual.
    const char* other = kouji1 ? "FiniUnit.vrb" : "FiniKouji.vrb";
    EXPECT_EQ(ReadBytes(work / other), Counted(0, ""));
    EXPECT_EQ(ReadBytes(share / other), Counted(0, ""));
  }
}

TEST_F(ScheduleFiles, WriteErrorNamesTheFileAndChangesNothing) {
  // A folder in the way of one project file (its rename fails), and a
  // program folder where nothing can be created.
  struct Case {
    const char* label;
    const char* named;
    bool programFolderRefuses;
  } cases[] = {{"folder in the way", "FiniList1Bz2.vrb", false}, {"program folder refuses", "FiniKouji.vrb", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(work);
    fs::remove_all(share);
    fs::create_directories(work);
    fs::create_directories(share);
    WriteBytes(work / "FiniListRoom22.vrb", Counted(0, ""));
    io.shown.clear();
    LoadScheduleData(d);
    // Tab 2 is given one room and two material rows, so the save has to write FiniListRoom22 and
    // FiniList1Bz2 together.
    d.ScheduleRooms[2].resize(1);
    d.ScheduleMaterials[2].resize(2);
    // A non-empty folder under the target's name makes the rename onto FiniList1Bz2.vrb fail.
    if (!c.programFolderRefuses) fs::create_directories(work / "FiniList1Bz2.vrb" / "x");
    const fs::path refused = share;
    // In the second case, the hook refuses every change to the program folder itself or to a file
    // directly in it. Otherwise it allows all changes. The previous hook is restored right after
    // the save.
    auto previous = SetDiskChangeHook([&](DiskChange, const fs::path& p) {
      return !c.programFolderRefuses || (p.parent_path() != refused && p != refused);
    });
    EXPECT_FALSE(SaveScheduleData(d));
    SetDiskChangeHook(previous);
    ASSERT_FALSE(io.shown.empty());
    EXPECT_NE(io.LastText().find(c.named), std::string::npos);
    // The tab's rooms did not go without their materials: nothing changed
    // and nothing is left behind.
    EXPECT_EQ(ReadBytes(work / "FiniListRoom22.vrb"), Counted(0, ""));
    EXPECT_FALSE(fs::exists(work / "FiniKouji.vrb"));
    EXPECT_FALSE(fs::exists(share / "CFRCondition.txt"));
    // Apart from the blocking folder, only the untouched FiniListRoom22.vrb may remain. Any
    // temporary or partly written file would raise this count.
    size_t entries = 0;
    for (const fs::path& folder : {work, share})
      for (const auto& e : fs::directory_iterator(folder)) entries += e.path().filename() != "FiniList1Bz2.vrb";
    EXPECT_EQ(entries, 1u);
  }
}

TEST_F(ScheduleFiles, FavouriteListsOfUnequalLengthStayWhole) {
  // A favourite record is 268 bytes, with its text at offset 12.
  auto entries = [](std::initializer_list<const char*> texts) {
    std::string s;
    for (const char* t : texts) {
      std::string r(268, '\0');
      PutStr(r, 12, t);
      s += r;
    }
    return Counted(static_cast<int32_t>(texts.size()), s);
  };
  const std::string names = entries({"A", "B", "C"}), addresses = entries({"http://a/"});
  WriteBytes(share / "ComplexformulaHPName.vrb", names);
  WriteBytes(share / "ComplexformulaHPAddress.vrb", addresses);
  LoadScheduleData(d);
  // A fixed entry comes before the names, so favourite index 1 is the first stored name. An index
  // past the end of the shorter address list yields an empty address.
  EXPECT_EQ(FavouriteItems(d), (std::vector<std::string>{"ネット非表示", "A", "B", "C"}));
  EXPECT_EQ(FavouriteAddress(d, 1), "http://a/");
  EXPECT_EQ(FavouriteAddress(d, 3), "");
  ASSERT_TRUE(SaveScheduleData(d));
  // Lists of unequal length are saved exactly as read, with neither one padded nor trimmed to
  // match the other.
  EXPECT_EQ(ReadBytes(share / "ComplexformulaHPName.vrb"), names);
  EXPECT_EQ(ReadBytes(share / "ComplexformulaHPAddress.vrb"), addresses);
  // A new favourite stands at one index in both lists; removing one
  // without an address keeps the others in step.
  ASSERT_TRUE(RegisterFavourite(d, "D", "http://d/"));
  EXPECT_EQ(FavouriteName(d, 4), "D");
  EXPECT_EQ(FavouriteAddress(d, 4), "http://d/");
  RemoveFavourite(d, 2);
  EXPECT_EQ(FavouriteItems(d), (std::vector<std::string>{"ネット非表示", "A", "C", "D"}));
  EXPECT_EQ(FavouriteAddress(d, 3), "http://d/");
}

}  // namespace
}  // namespace vorb
