// The result merge on fixture project folders: rooms and result rows of
// several picks joined with their room indexes renumbered, the merged
// folder a copy of the base project, and the failures that leave nothing.
#include <gtest/gtest.h>

#include <map>

#include "app/VorbNet1.h"
#include "common/Cp932.h"
#include "common/Files.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb::test {
namespace {

// Prefixes the records with a four-byte count. The count is written as given, so it can disagree
// with the records that follow, and the damaged pick below depends on that.
std::string Counted(int32_t count, const std::string& records) {
  std::string s(4, '\0');
  PutI32(s, 0, count);
  return s + records;
}

// Builds a zero-filled room record of the given size, with a nonzero work mark at byte 0 and the
// CP932 name at byte 28.
std::string Room(size_t size, const std::string& name) {
  std::string r(size, '\0');
  PutI32(r, 0, 7);  // a work mark, cleared by the merge
  PutStr(r, 28, ToCp932(name));
  return r;
}

// Builds an 880-byte result row: the type text at byte 8, the room index at 152, the item name at
// 160 and the float price at 876. The checks below read the merged rows at these same offsets.
std::string Row(int32_t room, const std::string& name, const std::string& type, float price) {
  std::string r(880, '\0');
  PutStr(r, 8, ToCp932(type));
  PutI32(r, 152, room);
  PutStr(r, 160, ToCp932(name));
  PutF32(r, 876, price);
  return r;
}

// memcpy reads the four bytes whatever their alignment in the string.
float F32(const std::string& b, size_t off) {
  float v;
  std::memcpy(&v, b.data() + off, 4);
  return v;
}

struct VorbNetFixture : ::testing::Test {
  TempHome home;
  ScriptedUserIO io;
  // A project folder with its marker, n rooms named prefix + i in the
  // room file given, and the result rows given.
  MergePickRec Project(const std::string& folder, const std::string& name, const char* roomFile, size_t roomSize,
                       int rooms, const std::string& rows, int rowCount) {
    // The marker file holds the name and a CRLF. BukkenFN1.vrb differs per folder, so a copy of
    // the base can be told apart from the other picks' files. The returned pick reads its name
    // back from the marker.
    const fs::path f = home.Sub(folder);
    WriteBytes(f / "物件名.Txt", ToCp932(name) + "\r\n");
    std::string rs;
    for (int i = 0; i < rooms; ++i) rs += Room(roomSize, name + "室" + std::to_string(i + 1));
    WriteBytes(f / roomFile, Counted(rooms, rs));
    WriteBytes(f / "FiniFinal1.vrb", Counted(rowCount, rows));
    WriteBytes(f / "BukkenFN1.vrb", "header of " + folder);
    return {ReadMergeProjectName(f), f};
  }
};

TEST_F(VorbNetFixture, RowsOfLaterPicksNameTheirRoomsInTheMergedList) {
  // The three room files use different record sizes: 588, 864 and 860 bytes.
  const auto a = Project("A", "本館", "ComplexformulaFiniRoomFm2.vrb", 588, 10,
                         Row(0, "床A", "", 1200) + Row(9, "", "T1", 1), 2);
  const auto b = Project("B", "別館", "ComplexformulaFiniRoomFm4.vrb", 864, 5, Row(4, "壁B", "T2", 3400), 1);
  const auto c = Project("C", "倉庫", "ComplexformulaFiniRoomFm3.vrb", 860, 7,
                         Row(2, "天井C", "T3", 560) + Row(7, "外C", "T3", 1) + Row(-1, "負C", "T3", 1), 3);
  EXPECT_EQ(a.Name, "本館");
  // The default folder name appends 統合 to the first pick's name, and the default destination is
  // the first pick's parent folder.
  EXPECT_EQ(DefaultMergeFolderName(a), "本館統合");
  EXPECT_EQ(DefaultMergeDestination(a), home.Path());

  // Rooms join in pick order, and each later pick's room indexes shift by the rooms joined before
  // it. A has 10 rooms, so B's room 4 becomes 14, and C's room 2 becomes 10 + 5 + 2 = 17. C's rows
  // at 7 and -1 name no room among its 7 (indexes 0 to 6), so they are counted as unmatched.
  const MergedResults m = JoinMergeResults({a, b, c});
  ASSERT_EQ(m.Rooms.size(), 22u);
  ASSERT_EQ(m.Rows.size(), 3u);  // the empty item name dropped, two rooms not found
  EXPECT_EQ(m.UnmatchedRows, 2u);
  auto row = [&](size_t i) { return std::string(m.Rows[i].begin(), m.Rows[i].end()); };
  struct Want {
    int32_t index;
    const char* room;
    const char* type;
    float price;
  } want[] = {{0, "本館室1", "タイプ外", 1200}, {14, "別館室5", "T2", 3400}, {17, "倉庫室3", "T3", 560}};
  for (size_t i = 0; i < 3; ++i) {
    const std::string r = row(i);
    EXPECT_EQ(I32(r, 152), want[i].index) << i;
    EXPECT_EQ(FromCp932(Str(r, 49)), want[i].room) << i;
    EXPECT_EQ(FromCp932(Str(r, 8)), want[i].type) << i;
    EXPECT_FLOAT_EQ(F32(r, 876), want[i].price) << i;  // the price as read
  }
  // Every merged room has the first pick's record size, 588, even the rooms taken from 864- and
  // 860-byte files, and its work mark is back to 0.
  for (const auto& room : m.Rooms) {
    EXPECT_EQ(room.size(), 588u);
    EXPECT_EQ(I32(std::string(room.begin(), room.end()), 0), 0);
  }
}

TEST_F(VorbNetFixture, MergedFolderIsTheBaseWithTheJoinedFiles) {
  const auto a = Project("A", "本館", "ComplexformulaFiniRoomFm2.vrb", 588, 2, Row(1, "床A", "T", 1), 1);
  const auto b = Project("B", "別館", "ComplexformulaFiniRoomFm2.vrb", 588, 1, Row(0, "床B", "T", 1), 1);
  const fs::path merged = home.Path() / "本館統合";
  // A has 2 rooms, so B's row for room 0 should be renumbered to 2.
  const MergeOutcome done = RunResultMerge({a, b}, merged);
  ASSERT_TRUE(done.Done) << done.Message;
  EXPECT_EQ(done.Message, MergeDoneMessage(merged, 2, 0));
  std::map<std::string, std::string> base, out;
  for (const auto& e : fs::directory_iterator(a.Folder)) base[e.path().filename().string()] = ReadBytes(e.path());
  for (const auto& e : fs::directory_iterator(merged)) out[e.path().filename().string()] = ReadBytes(e.path());
  // The merged folder holds exactly the base's file names. Only the two joined files differ from
  // the base's bytes, so BukkenFN1.vrb and the marker are copies of A's.
  ASSERT_EQ(out.size(), base.size());
  for (const auto& [name, bytes] : base) {
    const bool joined = name == "ComplexformulaFiniRoomFm2.vrb" || name == "FiniFinal1.vrb";
    EXPECT_EQ(out[name] != bytes, joined) << name;
  }
  // The size is the count header plus two 880-byte rows, and byte 4 + 880 + 152 is the second
  // row's room index.
  EXPECT_EQ(out["FiniFinal1.vrb"].size(), 4u + 2 * 880);
  EXPECT_EQ(I32(out["FiniFinal1.vrb"], 4 + 880 + 152), 2);
  EXPECT_EQ(ReadMergeProjectName(merged), "本館");

  // An existing folder is refused and left alone.
  const MergeOutcome again = RunResultMerge({a, b}, merged);
  EXPECT_FALSE(again.Done);
  EXPECT_NE(again.Message.find("作成できません"), std::string::npos);
  EXPECT_EQ(ReadBytes(merged / "FiniFinal1.vrb"), out["FiniFinal1.vrb"]);
}

TEST_F(VorbNetFixture, FailuresLeaveNoHalfMadeFolder) {
  const auto a = Project("A", "本館", "ComplexformulaFiniRoomFm2.vrb", 588, 1, Row(0, "床A", "T", 1), 1);
  // A damaged pick: nothing is created.
  const auto b = Project("B", "別館", "ComplexformulaFiniRoomFm2.vrb", 588, 1, "", 3);
  const fs::path merged = home.Path() / "M";
  MergeOutcome r = RunResultMerge({a, b}, merged);
  EXPECT_FALSE(r.Done);
  // The failure comes before any folder is made.
  EXPECT_FALSE(fs::exists(merged));
  // A copy that fails (no file may be written) removes the made folder.
  auto previous = SetDiskChangeHook([](DiskChange change, const fs::path&) {
    return change == DiskChange::MakeFolder || change == DiskChange::Remove;
  });
  r = RunResultMerge({a}, merged);
  // The earlier hook is restored before the checks, so the refusal cannot reach later tests.
  SetDiskChangeHook(previous);
  EXPECT_FALSE(r.Done);
  EXPECT_FALSE(r.Message.empty());
  EXPECT_FALSE(fs::exists(merged));
}

TEST_F(VorbNetFixture, PicksAreCheckedBeforeTheyAreAdded) {
  std::vector<MergePickRec> picks;
  const fs::path f = home.Sub("P");
  // An empty project name means the folder holds no project.
  EXPECT_EQ(CheckMergePick(picks, f, ""), PickCheck::NoProject);
  EXPECT_EQ(CheckMergePick(picks, f, "本館"), PickCheck::Ok);
  picks.push_back({"本館", f});
  EXPECT_EQ(CheckMergePick(picks, f, "本館"), PickCheck::AlreadyPicked);
  EXPECT_EQ(CheckMergePick(picks, f, "別名"), PickCheck::Ok);
  // Nine more picks make ten. An eleventh is TooMany, and a list of eleven passed straight to
  // RunResultMerge is refused with kMergeTooManyPicks.
  for (int i = 1; i < 10; ++i) picks.push_back({"p" + std::to_string(i), home.Sub("P" + std::to_string(i))});
  EXPECT_EQ(CheckMergePick(picks, home.Sub("Q"), "q"), PickCheck::TooMany);
  picks.push_back({"q", home.Sub("Q")});
  EXPECT_EQ(RunResultMerge(picks, home.Path() / "M").Message, kMergeTooManyPicks);
  // A folder without the marker file yields an empty name.
  EXPECT_EQ(ReadMergeProjectName(home.Sub("nomarker")), "");
}

}  // namespace
}  // namespace vorb::test
