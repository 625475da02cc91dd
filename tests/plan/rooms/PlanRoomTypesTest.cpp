// Room type groups: the multiplier code of 階倍, the list line, grouping,
// renaming and deleting, and the group file.
#include <gtest/gtest.h>

#include "plan/PlanFixture.h"
#include "plan/rooms/PlanRoomTypes.h"

namespace vorb {
namespace {

// Builds a room with only its name and type group set; an empty group means the room belongs to no
// type group, which is how the ungroup and delete steps below leave rooms.
CpxRoom Room(const std::string& name, const std::string& group = {}) {
  CpxRoom r;
  r.Name = name;
  r.TypeGroup = group;
  return r;
}

// The code is "**" followed by one two-character pair per floor entry, starting at entry 2, so
// entry e sits at offset 2 + 2 × (e − 2). A cell of 250 becomes "FA". A whole number above 250
// becomes "01" and sets capped. Anything that is not a whole number becomes "00".
TEST(PlanRoomTypes, FloorMultipliersAreTwoHexDigitsCappedAt250) {
  // Four floor entries: grid rows stand for entries 4, 3, 2.
  struct Case {
    std::string cell;
    std::string pair;
    bool capped;
  };
  const Case cases[] = {{"250", "FA", false}, {"251", "01", true},         {"", "00", false},
                        {"1", "01", false},   {"16", "10", false},         {" 3 ", "03", false},
                        {"0", "00", false},   {"0250", "FA", false},        {"99999999999", "01", true},
                        // No whole number: the floor counts as left out.
                        {"2.5", "00", false}, {"-2", "00", false},          {"3x", "00", false},
                        {"abc", "00", false}, {"２", "00", false}};
  for (const Case& c : cases) {
    bool capped = false;
    // The cells run from the top entry down: c.cell fills entry 4, "2" fills entry 3 and "1" fills
    // entry 2, which gives the fixed prefix "**0102".
    const std::string code = ApplyFloorMultipliers(NewTypeCode(2), 4, {c.cell, "2", "1"}, capped);
    EXPECT_EQ(code.substr(0, 8), "**0102" + c.pair) << c.cell;
    EXPECT_EQ(capped, c.capped) << c.cell;
    EXPECT_EQ(code.size(), NewTypeCode(2).size()) << "the pairs of higher floor entries stay";
    EXPECT_EQ(TypeMultiplier(code, 4), c.pair == "FA" ? 250 : std::stoi(c.pair, nullptr, 16)) << c.cell;
  }
}

// Entry 5 sits at offset 2 + 2 × 3 = 8. With only three floors it is outside the cells given, so
// its "07" survives while entries 2 and 3 become "00" from their empty cells.
TEST(PlanRoomTypes, MultipliersBeyondTheFloorsStay) {
  std::string code = NewTypeCode(2);
  code.replace(2 + 2 * (5 - 2), 2, "07");  // entry 5, above the project's three
  bool capped = false;
  const std::string out = ApplyFloorMultipliers(code, 3, {"", ""}, capped);
  EXPECT_EQ(out.substr(0, 6), "**0000");
  EXPECT_EQ(TypeMultiplier(out, 5), 7);
}

// The list line shows the sum of all multipliers. Built on floor 2, the cells give 3 on entry 4, 0
// on entry 3 and 2 on entry 2, so the line reads <*5>. That 2 replaces the 1 the group started
// with on its own floor.
TEST(PlanRoomTypes, ANewGroupCountsOnItsOwnFloorOnly) {
  struct Case {
    int32_t floor;
    std::vector<std::string> cells;  // rows for entries 4, 3, 2
    std::string line;
  } cases[] = {
      {3, {}, "A1 <*1>"},             // made on entry 3
      {1, {}, "A1 <*0>"},             // the foundation has no multiplier
      {2, {"3", "", "2"}, "A1 <*5>"},  // 2 on floor 2, 3 on floor 4
  };
  for (const Case& k : cases) {
    std::vector<FiniGTypeAsnRec> groups;
    std::vector<CpxRoom> rooms = {Room("R1")};
    GroupRoomsByType(groups, rooms, {{0, 0}}, "A1", k.floor);
    ASSERT_EQ(groups.size(), 1u);
    // Entry 2 holds "00" and entry 3 holds "01", followed by 97 zero pairs: 2 + 4 + 194 = 200
    // characters.
    if (k.floor == 3) {
      EXPECT_EQ(groups[0].Code, "**0001" + std::string(97 * 2, '0'));
    }
    EXPECT_EQ(groups[0].Code.size(), 200u);
    bool capped = false;
    if (!k.cells.empty()) groups[0].Code = ApplyFloorMultipliers(groups[0].Code, 4, k.cells, capped);
    EXPECT_EQ(TypeGroupLine(groups[0]), k.line) << k.floor;
  }
  // A 45-character name keeps its first 40.
  std::vector<FiniGTypeAsnRec> groups;
  std::vector<CpxRoom> rooms = {Room("R1")};
  GroupRoomsByType(groups, rooms, {{0, 0}}, std::string(45, 'N'), 2);
  // Names are cut to 40 characters, and the room's TypeGroup receives the same cut name.
  EXPECT_EQ(groups.at(0).Name, std::string(40, 'N'));
  EXPECT_EQ(rooms[0].TypeGroup, std::string(40, 'N'));
}

TEST(PlanRoomTypes, TheListLineSumsEveryMultiplier) {
  FiniGTypeAsnRec g;
  g.Name = "TypeA";
  bool capped = false;
  g.Code = ApplyFloorMultipliers(NewTypeCode(2), 4, {"1", "1", "1"}, capped);
  EXPECT_EQ(TypeGroupLine(g), "TypeA <*3>");
  // TypeNameOfLine strips the " <*n>" suffix, so it reverses TypeGroupLine.
  EXPECT_EQ(TypeNameOfLine(TypeGroupLine(g)), "TypeA");
  EXPECT_EQ(TypeMultiplier(NewTypeCode(3), 3), 1);
  EXPECT_EQ(TypeMultiplier(NewTypeCode(3), 2), 0);
}

// In each picked pair, the second value is the room's index. UngroupMarkedRooms removes rooms
// whose first value is −1.
TEST(PlanRoomTypes, GroupingRenamingAndDeleting) {
  std::vector<FiniGTypeAsnRec> groups;
  std::vector<CpxRoom> rooms = {Room("R1"), Room("R2"), Room("R3", "Old")};
  // Only picked rooms already in a group: reported, nothing made.
  EXPECT_EQ(GroupRoomsByType(groups, rooms, {{0, 2}}, "New", 2),
            std::vector<std::string>{"この部屋は Old というタイプ名で既にグループ化されています！"});
  EXPECT_TRUE(groups.empty());
  EXPECT_EQ(rooms[2].TypeGroup, "Old");

  // The room in a group is skipped, the others still grouped, whichever
  // was picked last.
  EXPECT_EQ(GroupRoomsByType(groups, rooms, {{0, 0}, {0, 1}, {0, 2}}, " New ", 3).size(), 1u);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].Name, "New");
  EXPECT_EQ(groups[0].Code, NewTypeCode(3));
  EXPECT_EQ(rooms[0].TypeGroup, "New");
  EXPECT_EQ(rooms[1].TypeGroup, "New");
  EXPECT_EQ(rooms[2].TypeGroup, "Old");

  UngroupMarkedRooms(rooms, {{0, 0}, {-1, 1}});
  EXPECT_EQ(rooms[0].TypeGroup, "New");
  EXPECT_EQ(rooms[1].TypeGroup, "") << "the room marked -1 leaves";

  RenameRoomTypeGroup(groups, rooms, "New", "Renamed");
  EXPECT_EQ(groups[0].Name, "Renamed");
  EXPECT_EQ(rooms[0].TypeGroup, "Renamed");
  EXPECT_EQ(rooms[2].TypeGroup, "Old");

  DeleteRoomTypeGroup(groups, rooms, "Renamed");
  EXPECT_TRUE(groups.empty());
  EXPECT_EQ(rooms[0].TypeGroup, "");
}

// The outer vector is indexed by floor number. Each file holds a 4-byte count followed by 252-byte
// records, and the byte at record offset 49 holds the code's length, 200. A floor with no groups
// still gets a file whose count is 0.
TEST(PlanRoomTypes, TheGroupFilesKeepTheirRecordsAndEveryFloorGetsOne) {
  test::PlanProject p;
  std::vector<std::vector<FiniGTypeAsnRec>> groups(4);
  FiniGTypeAsnRec g;
  g.Name = "和室";
  g.Code = NewTypeCode(2);
  groups[2].push_back(g);
  SaveGTypeAssign(p.work, groups);
  EXPECT_EQ(p.Bytes(GTypeAssignFileName(3)), std::string(4, '\0')) << "a floor without groups: a count of 0";
  EXPECT_EQ(p.Bytes(GTypeAssignFileName(1)).size(), 4u);
  const std::string bytes = p.Bytes(GTypeAssignFileName(2));
  ASSERT_EQ(bytes.size(), 4u + 252u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[4 + 49]), 200u) << "the code's length";
  const auto back = LoadGTypeAssign(p.work, 3);
  ASSERT_EQ(back[2].size(), 1u);
  EXPECT_EQ(back[2][0].Name, "和室");
  EXPECT_EQ(back[2][0].Code, g.Code);
}

// Loading finds only the old-format file for floor 3 and converts it. The name and Word0 carry
// over, and the code becomes the expected string of each case. Conversion then writes new files
// for floors 1 to 4, with floor 3's file holding its one 252-byte record.
TEST(PlanRoomTypes, OldGroupFilesAreConvertedKeepingEveryRecord) {
  struct Case {
    const char* old;
    const char* code;
  } cases[] = {{"011", "**0101"}, {"0105", "**010005"}, {"123", "**0000"}, {"0", "**"}, {"01x", "**0100"}};
  for (const Case& k : cases) {
    test::PlanProject p;
    FiniOldGTypeAsnRec old;
    old.Word0 = 3;
    old.Name = "洋室";
    old.Code = k.old;
    p.Write(OldGTypeAssignFileName(3), std::vector<FiniOldGTypeAsnRec>{old});
    bool converted = false;
    const auto groups = LoadGTypeAssign(p.work, 4, &converted);
    EXPECT_TRUE(converted);
    ASSERT_EQ(groups[3].size(), 1u) << k.old;
    EXPECT_EQ(groups[3][0].Code, k.code) << k.old;
    EXPECT_EQ(groups[3][0].Name, "洋室");
    EXPECT_EQ(groups[3][0].Word0, 3);
    // Every floor's new file is written at once.
    for (int32_t f = 1; f <= 4; ++f) EXPECT_TRUE(p.Has(GTypeAssignFileName(f))) << f;
    EXPECT_EQ(p.Bytes(GTypeAssignFileName(3)).size(), 4u + 252u);
  }
}

// The first count byte is raised to 3 while only two records follow. Loading then yields no groups
// for floor 2, and the last message shown names the file.
TEST(PlanRoomTypes, ADamagedGroupFileIsNamedAndGivesNoGroups) {
  test::PlanProject p;
  std::vector<FiniGTypeAsnRec> two(2);
  p.Write(GTypeAssignFileName(2), two);
  std::string bytes = p.Bytes(GTypeAssignFileName(2));
  bytes[0] = 3;  // a count beyond the records held
  test::WriteBytes(p.work / GTypeAssignFileName(2), bytes);
  const auto groups = LoadGTypeAssign(p.work, 2);
  EXPECT_TRUE(groups[2].empty());
  EXPECT_NE(p.io.LastText().find(GTypeAssignFileName(2)), std::string::npos) << p.io.LastText();
}

}  // namespace
}  // namespace vorb
