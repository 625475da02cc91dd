// The finish masters, the schedule rows and the floor's result rows of the
// plan editor.
#include <gtest/gtest.h>

#include "common/Cp932.h"
#include "plan/model/PlanFinishResults.h"
#include "plan/PlanFixture.h"
#include "support/StringBytes.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

// Appends v as four bytes, lowest byte first.
void PutI32(std::string& s, int32_t v) {
  for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
}

// Sections of count + zeroed records of size bytes; section g holds g rows.
std::string Sections(int sections, size_t size) {
  // For example, Sections(3, 10) gives counts 1, 2 and 3 followed by 10, 20 and 30 zero bytes: 72
  // bytes in all.
  std::string s;
  for (int g = 1; g <= sections; ++g) {
    PutI32(s, g);
    s.append(static_cast<size_t>(g) * size, '\0');
  }
  return s;
}

FiniResultRow Row(int32_t room, const std::string& label) {
  FiniResultRow r;
  r.SetRoom(room);
  r.SetLabel(label);
  return r;
}

// Room records of 224 bytes with their type-group names.
WholeRecords Rooms(const std::vector<std::string>& groups) {
  // The type-group name is stored as a length byte at 58 and its cp932 bytes from 59, with every
  // other byte zero.
  WholeRecords w{224, {}};
  for (const std::string& g : groups) {
    std::vector<uint8_t> rec(224, 0);
    const std::string b = ToCp932(g);
    rec[58] = static_cast<uint8_t>(b.size());
    std::copy(b.begin(), b.end(), rec.begin() + 59);
    w.Bytes.insert(w.Bytes.end(), rec.begin(), rec.end());
  }
  return w;
}

TEST(PlanFinishResults, MasterSetNameAndTheMastersItChooses) {
  struct Case {
    const char* what;
    std::optional<std::string> file;  // ComplexPFMD.txt (cp932 bytes)
    std::string name;
    bool refused;
  };
  // The set name is the first line of ComplexPFMD.txt. A missing file gives "新規マスタ", an empty file
  // gives an empty name, and a name that could leave its folder or is not valid cp932 is refused.
  const Case cases[] = {
      {"no file", std::nullopt, "新規マスタ", false},
      {"first line", ToCp932("標準\r\n二行目"), "標準", false},
      {"empty file", "", "", false},
      {"parent folder", "..", "", true},
      {"slash", "a/b", "", true},
      {"backslash", "a\\b", "", true},
      {"not cp932", "\x81", "", true},
  };
  for (const Case& c : cases) {
    test::PlanProject p;
    if (c.file) test::WriteBytes(p.work / "ComplexPFMD.txt", *c.file);
    FinishResults r;
    const std::string msg = ReadFiniMasterSetName(r, p.work);
    EXPECT_EQ(r.MasterSetName, c.name) << c.what;
    EXPECT_EQ(r.MasterSetRefused, c.refused) << c.what;
    // The message names the file exactly when the name is refused.
    EXPECT_EQ(msg.find("ComplexPFMD.txt") != std::string::npos, c.refused) << c.what << msg;
    if (c.refused) {
      // A master set beside the program folder is not reached.
      fs::create_directories(p.home.Path() / "PFMD_");
      test::WriteBytes(p.home.Path() / "PFMD_" / "FiniMaster1.vrb", Sections(6, 340));
      // After a refusal, even a "PFMD_" folder holding masters yields no items.
      ReadFiniMasters(r, p.home.Path());
      for (const auto& l : r.MasterItems) EXPECT_TRUE(l.empty()) << c.what;
    }
  }
  // A folder named ComplexPFMD.txt is no file.
  test::PlanProject p;
  // A folder with the file's name is treated as no file: the default name, and no message.
  fs::create_directories(p.work / "ComplexPFMD.txt");
  FinishResults r;
  EXPECT_EQ(ReadFiniMasterSetName(r, p.work), "");
  EXPECT_EQ(r.MasterSetName, "新規マスタ");
}

TEST(PlanFinishResults, MastersFillTheGroupsTheirSectionsHold) {
  test::PlanProject p;
  // The masters for a set are read from "PFMD_" plus the set name under the program folder.
  const fs::path set = p.home.Path() / fs::path(u8"PFMD_新規マスタ");
  fs::create_directories(set);
  test::WriteBytes(set / "FiniMaster1.vrb", Sections(6, 340));
  // Three full sections, then a fourth that claims 5 rows but holds one row and 10 bytes, so only
  // that row is kept.
  std::string layers = Sections(3, 448);
  PutI32(layers, 5);  // a fourth section cut short: its whole rows only
  layers.append(448 + 10, '\0');
  test::WriteBytes(set / "FiniFukugouMaster1.vrb", layers);
  std::string units;
  PutI32(units, 2);
  // Each unit record is 21 bytes: a length byte, then the text padded with zeros.
  units += std::string("\x01m") + std::string(19, '\0');
  units += std::string("\x02m2") + std::string(18, '\0');
  test::WriteBytes(p.home.Path() / "FiniUnit.vrb", units);
  FinishResults r;
  ReadFiniMasterSetName(r, p.work);
  ReadFiniMasters(r, p.home.Path());
  for (size_t g = 0; g < 10; ++g) {
    // Item groups 1 to 6 hold g rows each; layer groups 1 to 3 hold g rows, group 4 holds one, and
    // the rest are empty.
    EXPECT_EQ(r.MasterItems[g].size(), g >= 1 && g <= 6 ? g : 0u) << g;
    EXPECT_EQ(r.MasterLayers[g].size(), g >= 1 && g <= 3 ? g : g == 4 ? 1u : 0u) << g;
  }
  EXPECT_EQ(r.UnitNames, (std::vector<std::string>{"m", "m2"}));
  // No work-type file is written, so its names stay empty.
  EXPECT_TRUE(r.KoujiNames.empty());
}

TEST(PlanFinishResults, ScheduleRowsAreReadOnlyFromFilesOfTheirRowSize) {
  struct Case {
    size_t roomSize, materialSize;
    size_t rooms, materials;
  };
  // Room rows are read only from 392-byte records and material rows only from 656-byte records;
  // the other sizes read nothing.
  const Case cases[] = {{392, 656, 2, 2}, {420, 720, 0, 0}, {416, 656, 0, 2}};
  for (const Case& c : cases) {
    test::PlanProject p;
    std::string rooms, mats;
    PutI32(rooms, 2);
    rooms.append(2 * c.roomSize, '\0');
    PutI32(mats, 2);
    mats.append(2 * c.materialSize, '\0');
    test::WriteBytes(p.work / "FiniListRoom2.vrb", rooms);
    test::WriteBytes(p.work / "FiniListBz2.vrb", mats);
    FinishResults r;
    ReadFiniLists(r, p.work, 2);
    EXPECT_EQ(r.ListRooms.size(), c.rooms) << c.roomSize;
    EXPECT_EQ(r.ListMaterials.size(), c.materials) << c.materialSize;
  }
}

TEST(PlanFinishResults, WritingLabelsTheRoomsRowsAndFloorOneIsLeftAlone) {
  test::PlanProject p;
  FinishResults r;
  // Rooms 0 and 1 are real rooms, and 9999 marks a row outside any room.
  r.Results = {Row(0, ""), Row(1, "old"), Row(9999, "own"), Row(0, "x")};
  WriteFiniFinal(r, p.work, 2, Rooms({"A", ""}));
  const std::string bytes = p.Bytes("FiniFinal2.vrb");
  // Four rows of 824 bytes follow the 4-byte count.
  ASSERT_EQ(bytes.size(), 4u + 824u * 4u);
  FinishResults back;
  ReadFiniFinal(back, p.work, 2);
  ASSERT_EQ(back.Results.size(), 4u);
  const char* labels[] = {"A", "", "own", "A"};
  // Room rows take their room's type-group name ("A" for room 0, an empty name for room 1), while
  // the 9999 row keeps its own label.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(back.Results[i].Label(), labels[i]) << i;
  // Row 1's 41-byte label field at byte 8 of its record is all zeros once "old" is cleared.
  EXPECT_EQ(bytes.substr(4 + 824 + 8, 41), std::string(41, '\0')) << "the old label's bytes cleared";

  // Floor entry 1's file is the take-off window's (880-byte rows).
  const std::string takeoff = std::string("\x01\0\0\0", 4) + std::string(880, 'z');
  test::WriteBytes(p.work / "FiniFinal1.vrb", takeoff);
  ReadFiniFinal(back, p.work, 1);
  // 880-byte rows do not match the row size, so nothing is read, and writing floor 1 leaves the
  // file as it was.
  EXPECT_TRUE(back.Results.empty());
  back.Results = {Row(0, "")};
  WriteFiniFinal(back, p.work, 1, Rooms({"A"}));
  EXPECT_EQ(p.Bytes("FiniFinal1.vrb"), takeoff);
}

TEST(PlanFinishResults, ReplaceRoomFinals) {
  struct Case {
    const char* what;
    std::vector<int32_t> before, report;
    int32_t room;
    std::vector<int32_t> after;
  };
  const Case cases[] = {
      {"replaced rows go last", {1, 2, 1, 9999}, {1, 1, 1}, 1, {2, 9999, 1, 1, 1}},
      {"no rows of the room: appended", {2}, {1}, 1, {2, 1}},
      {"nothing reported: removed", {1, 2, 1}, {}, 1, {2}},
  };
  for (const Case& c : cases) {
    FinishResults r;
    for (int32_t room : c.before) r.Results.push_back(Row(room, "L"));
    for (int32_t room : c.report) r.RoomResults.push_back(Row(room, "R"));
    // Rows of the room are removed and RoomResults are appended after the rest, with their labels
    // cleared; the other rows keep their order and labels.
    ReplaceRoomFinals(r, c.room);
    std::vector<int32_t> rooms;
    for (const FiniResultRow& row : r.Results) {
      rooms.push_back(row.Room());
      EXPECT_EQ(row.Label(), row.Room() == c.room ? "" : "L") << c.what;
    }
    EXPECT_EQ(rooms, c.after) << c.what;
  }
}

}  // namespace
}  // namespace vorb
