// Erasing finishing data: the members the finishing side added, the
// openings set in them and the rooms' references to the others, the files
// of the work folder the erase deletes or keeps, and a floor's lists and
// fixtures emptied together.
#include <gtest/gtest.h>

#include <fstream>

#include <algorithm>

#include "common/Files.h"
#include "framing/FszFiles.h"
#include "framing/MashiconRec.h"
#include "finishing/FiniErase.h"
#include "finishing/FiniFixture.h"

namespace vorb::test {
namespace {

// Writes one byte so the file exists with content; the erase tests only care that a file of that
// exact name is present.
void Touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }

// A room whose references point at the openings given, one a reference.
CpxRoomOpening Ref(int32_t opening) {
  CpxRoomOpening o;
  o.Opening = opening;
  return o;
}

// Lists the opening indices in reference order, so a whole reference list can be compared against
// one expected vector.
std::vector<int32_t> OpeningsOf(const std::vector<CpxRoomOpening>& refs) {
  std::vector<int32_t> out;
  for (const CpxRoomOpening& o : refs) out.push_back(o.Opening);
  return out;
}

// The cases show the rule: a name that starts with '-' or holds a '*' anywhere counts as added,
// while a '-' further in ("A-1") or an empty name does not.
TEST(FiniErase, MembersAddedOnTheFinishingSideAreMarked) {
  const struct {
    const char* name;
    bool added;
  } cases[] = {{"-W1", true}, {"W*2", true}, {"*", true}, {"LGS*", true}, {"A-1", false}, {"W1", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsFiniAddedMember(c.name), c.added) << c.name;

  FiniFloor t;
  AddMember(t.F(), 5, "A-1", {{0, 0}, {1, 0}, {1, 1}});
  AddMember(t.F(), 5, "-W1", {{0, 0}, {1, 0}, {1, 1}});
  t.F().PlanObjects[0].Flag = -1;  // an earlier mark is cleared
  // Marking floor 2 sets Flag to -1 on each added member and resets every other member to 0, so a
  // mark left over from an earlier run does not survive.
  MarkFiniAddedMembers(t.m, {2});
  EXPECT_EQ(t.F().PlanObjects[0].Flag, 0);
  EXPECT_EQ(t.F().PlanObjects[1].Flag, -1);
}

TEST(FiniErase, OpeningsOfMarkedMembersGoAndLaterReferencesMoveDown) {
  FiniFloor t;
  const int32_t kept = AddMember(t.F(), 5, "W1", {{0, 0}, {1, 0}, {1, 1}});
  const int32_t added = AddMember(t.F(), 5, "*LGS", {{0, 0}, {1, 0}, {1, 1}});
  for (int32_t k = 0; k < 8; ++k) {
    FixAllRec o;
    o.FixName = "D" + std::to_string(k);
    // Openings 2 and 5 sit in the added member, so they are the only ones dropped; the other six
    // stay with the kept wall.
    o.FixLink = k == 2 || k == 5 ? added : kept;
    t.F().FixAll.push_back(o);
  }
  // Room 0 refers to 7 and 4, room 1 to 1 and 2 (a dropped one: unchanged).
  std::vector<CpxRoom> rooms(2);
  rooms[0].Openings = {0, 2};
  rooms[1].Openings = {2, 4};
  WriteRoomList(t.F(), kFiniRooms, rooms);
  WriteRoomList(t.F(), kFiniRoomOpenings, std::vector<CpxRoomOpening>{Ref(7), Ref(4), Ref(1), Ref(2)});

  // Each callback gives the floor and the opening's index.
  std::vector<std::pair<int32_t, int32_t>> dropped;
  MarkFiniAddedMembers(t.m, {2});
  DropOpeningsOfMarkedMembers(t.m, {2}, [&](int32_t f, int32_t k) { dropped.emplace_back(f, k); });
  // Opening 5 is reported as 4 because it is counted after opening 2 has already left the list.
  EXPECT_EQ(dropped, (std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {2, 4}})) << "each as the list will be";
  // References shift down by the number of dropped openings below them: 7 passes 2 and 5 and
  // becomes 5, 4 passes 2 and becomes 3, 1 is unchanged. The reference to 2, itself dropped, is
  // left as it was.
  EXPECT_EQ(OpeningsOf(t.Openings()), (std::vector<int32_t>{5, 3, 1, 2}));
  // Dropping renumbers references but removes none, so each room's range keeps its bounds.
  EXPECT_EQ(t.Rooms()[1].Openings.First, 2);
  EXPECT_EQ(t.Rooms()[1].Openings.End, 4);

  // Only this step takes D2 and D5 out of the floor's opening list; the list is then written to
  // the work folder along with the floor's other file.
  CompactOpeningList(t.m, {2});
  std::vector<std::string> names;
  for (const FixAllRec& o : t.F().FixAll) names.push_back(o.FixName);
  EXPECT_EQ(names, (std::vector<std::string>{"D0", "D1", "D3", "D4", "D6", "D7"}));
  EXPECT_TRUE(ExistsNoCase(t.m.WorkFolder, FixAllFileName(2))) << "the openings are written";
  EXPECT_TRUE(ExistsNoCase(t.m.WorkFolder, MashiconFileName(2)));
}

TEST(FiniErase, FilesOfTheFinishingSideByScope) {
  const struct {
    const char* name;
    int32_t floor;
    bool erased;
  } cases[] = {
      {"FiniShiyo.vrb", kEraseAllFloors, true},
      {"complexfini1.vrb", kEraseAllFloors, true},
      {"ComplexFiniGX3.vrb", kEraseAllFloors, true},
      {"FiniGTypeAsnNew2.vrb", kEraseAllFloors, true},
      {"FINIROOMFM2.VRB", kEraseAllFloors, true},
      {"FiniFinal2.vrb", kEraseAllFloors, true},
      {"ComplexPFMD.txt", kEraseAllFloors, false},
      {"FiniListRoom2.vrb", kEraseAllFloors, false},
      {"ComplexformulaFiniRoomFm4.vrb", kEraseAllFloors, false},
      {"ComplexFiniMashiconG1.vrb", kEraseAllFloors, false},
      {"ComplexFiniRegSlit2.vrb", kEraseAllFloors, false},
      {"ComplexFiniSlitTypeV1.vrb", kEraseAllFloors, false},
      {"ComplexFiniMashiBasisV2.vrb", kEraseAllFloors, false},
      {"ComplexFiniSlitShiyo.vrb", kEraseAllFloors, false},
      {"ComplexFiniPLoc2.vrb", kEraseAllFloors, false},
      {"FiniFinal1.vrb", kEraseAllFloors, false},
      {"FiniKouji.vrb", kEraseAllFloors, false},
      {"FiniUnit.vrb", kEraseAllFloors, false},
      {"Fsz2.vrb", kEraseAllFloors, false},
      {"FixAll2.vrb", kEraseAllFloors, false},
      {"FiniRoomFm1.vrb", 1, true},
      {"FiniRoomFm11.vrb", 1, false},
      {"FiniRoomFm2.vrb", 1, false},
      {"FiniShiyo.vrb", 1, false},
      {"ComplexFini2.vrb", 2, true},
      {"ComplexFiniFxRd2.vrb", 2, true},
      {"ComplexFiniMashiBasisV2.vrb", 2, false},
      {"FiniFinal1.vrb", 1, false},
  };
  // A floor number in a name must match the scope in full, so floor 1 does not take FiniRoomFm11.
  // A file without a floor number goes only under the all-floors scope, and upper or lower case
  // does not matter.
  for (const auto& c : cases) EXPECT_EQ(IsErasedFiniFile(c.name, c.floor), c.erased) << c.name << " " << c.floor;
}

TEST(FiniErase, OnlyRegularFilesDirectlyInTheWorkFolderAreDeleted) {
  TempHome home;
  const auto work = home.Sub("Work"), outside = home.Sub("Outside");
  for (const char* n : {"FiniShiyo.vrb", "complexfini1.vrb", "ComplexPFMD.txt", "FiniListRoom2.vrb",
                        "ComplexformulaRoomCore1.vrb", "ComplexFiniMashiconG1.vrb", "FiniRoomFm11.vrb"})
    Touch(work / n);
  std::filesystem::create_directories(work / "FiniData");
  Touch(work / "FiniData" / "FiniRoomFm2.vrb");
  Touch(outside / "FiniRoomFm3.vrb");
  // The error code absorbs a failed link creation, so the test still runs where links cannot be
  // made; the outside file must survive in either case.
  std::error_code ec;
  std::filesystem::create_symlink(outside / "FiniRoomFm3.vrb", work / "FiniLink3.vrb", ec);

  // The result names the files actually deleted.
  EXPECT_EQ(EraseFiniFiles(work, 1), std::vector<std::string>{"complexfini1.vrb"}) << "floor 1 only";
  std::vector<std::string> all = EraseFiniFiles(work, kEraseAllFloors);
  // Directory order is not fixed, so the names are sorted before they are compared.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"FiniRoomFm11.vrb", "FiniShiyo.vrb"}));
  for (const char* n : {"ComplexPFMD.txt", "FiniListRoom2.vrb", "ComplexformulaRoomCore1.vrb", "ComplexFiniMashiconG1.vrb"})
    EXPECT_TRUE(std::filesystem::exists(work / n)) << n;
  EXPECT_TRUE(std::filesystem::exists(work / "FiniData" / "FiniRoomFm2.vrb")) << "a folder is never entered";
  EXPECT_TRUE(std::filesystem::exists(outside / "FiniRoomFm3.vrb")) << "a link is never followed";
  // A folder that does not exist yields an empty list rather than an error.
  EXPECT_TRUE(EraseFiniFiles(home.Sub("Missing"), kEraseAllFloors).empty());
}

TEST(FiniErase, EachFloorsRoomsFixturesLinksAndFinalRowsGoTogether) {
  FiniFloor t;
  t.FourWalls();
  ASSERT_EQ(t.MakeRoom(2, 2), 0);
  for (int32_t f = 1; f <= 2; ++f) {
    t.engine.Fixtures(f).Fixtures.resize(2);
    t.engine.Fixtures(f).Links.resize(3);
  }
  t.engine.FixtureLines().Finals.resize(2);
  Touch(t.m.WorkFolder / "FiniRoomFm2.vrb");
  Touch(t.m.WorkFolder / "FiniRoomFm1.vrb");

  struct {
    int32_t scope;
    bool floor1Emptied;
  } const cases[] = {{2, false}, {kEraseAllFloors, true}};
  // Both cases run on the same floor in turn. The floor-2 checks must still hold on the second
  // pass, when that floor is already empty, and only the all-floors scope reaches floor 1 and its
  // file.
  for (const auto& c : cases) {
    EXPECT_EQ(t.engine.EraseFiniData(t.m, c.scope), FiniRun::Done);
    EXPECT_TRUE(t.Rooms().empty());
    EXPECT_TRUE(t.Lines().empty());
    EXPECT_TRUE(t.engine.Fixtures(2).Fixtures.empty() && t.engine.Fixtures(2).Links.empty());
    EXPECT_TRUE(t.engine.FixtureLines().Finals.empty());
    EXPECT_EQ(t.engine.Fixtures(1).Links.empty(), c.floor1Emptied) << c.scope;
    EXPECT_EQ(ExistsNoCase(t.m.WorkFolder, "FiniRoomFm1.vrb"), !c.floor1Emptied) << c.scope;
    EXPECT_FALSE(ExistsNoCase(t.m.WorkFolder, "FiniRoomFm2.vrb"));
    EXPECT_TRUE(ExistsNoCase(t.m.WorkFolder, MashiconFileName(2))) << "written by the erase and kept";
  }
  EXPECT_EQ(t.engine.EraseFiniData(t.m, 7), FiniRun::NotRun) << "no such floor";
}


TEST(FiniErase, TheFloorsOpeningsGoOnlyWhenConfirmed) {
  FiniFloor t;
  t.F().FixAll.resize(3);
  std::vector<CpxRoom> rooms(1);
  rooms[0].Openings = {0, 2};
  WriteRoomList(t.F(), kFiniRooms, rooms);
  const struct {
    Answer answer;
    size_t left;
    int32_t end;
  } cases[] = {{Answer::No, 3, 2}, {Answer::Yes, 0, 0}};
  for (const auto& c : cases) {
    // Answers are queued before the call, one per question. "No" comes first, so the "Yes" case
    // still starts from all three openings.
    t.io.answers.push_back(c.answer);
    t.engine.EraseFloorOpenings(t.m);
    EXPECT_EQ(t.io.LastText(), kEraseOpeningsQuestion);
    EXPECT_EQ(t.F().FixAll.size(), c.left);
    // Declining leaves the room's range untouched, while confirming empties the list and closes
    // the range at 0.
    EXPECT_EQ(t.Rooms()[0].Openings.End, c.end);
  }
}

}  // namespace
}  // namespace vorb::test
