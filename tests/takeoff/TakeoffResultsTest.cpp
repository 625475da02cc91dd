// The result rows of "FiniFinal1.vrb": which item rows give one, what each
// field holds, the wall re-coding and the rooms a save leaves out.
#include "takeoff/data/CfFiles.h"
#include "takeoff/data/CfResults.h"
#include "takeoff/TakeoffFixture.h"

namespace vorb {
namespace {

using test::AddRoom;
using test::Counted;
using test::ReadBytes;
using Results = test::TakeoffFixture;

// Fills every item field the expectations read back, with fixed texts, the quantity and the 1200
// value. The type text is optional.
CfItemRec Item(int32_t code, const std::string& name, float quantity, const std::string& type = "") {
  CfItemRec it;
  it.SetI32(8, code);
  it.SetStr(16, 100, name);
  it.SetF32(12, quantity);
  it.SetStr(117, 100, "仕様");
  it.SetStr(218, 20, "m2");
  it.SetStr(239, 100, "内装工事");
  it.SetStr(340, 255, "2*3");
  it.SetF32(1060, 1200.0f);
  it.SetStr(1064, 100, type);
  return it;
}

// The underlay and its multiplier record are pushed together, so both lists keep the same index.
// The multiplier goes into the field at offset 4 of the default record.
void AddUnderlay(TComplexFormulaData& d, const std::string& name, int32_t mul) {
  CfUnderlayRec u;
  u.SetStr(0, 63, name);
  d.CfUnderlays.push_back(u);
  CfUnderlayMulRec m = DefaultUnderlayMul();
  m.SetI32(4, mul);
  d.CfUnderlayMuls.push_back(m);
}

TEST_F(Results, ANewProjectWritesACountOfNothing) {
  ASSERT_TRUE(SaveTakeoffData(d));
  EXPECT_EQ(ReadBytes(work / "FiniFinal1.vrb"), Counted(0, ""));
}

// Each case uses a fresh data object so its result count stands alone. Quantities of magnitude
// 0.004 are dropped, while 0.01 and −0.5 are kept. "↑" is kept at zero quantity, and an empty name
// is dropped even at 5.
TEST_F(Results, RowsAreTakenByNameAndQuantity) {
  const struct {
    const char* name;
    float quantity;
    bool kept;
  } kCases[] = {
      {"床材", 0.004f, false}, {"床材", -0.004f, false}, {"床材", 0.01f, true}, {"床材", -0.5f, true},
      {"↑", 0.0f, true},       {"", 5.0f, false},
  };
  for (const auto& c : kCases) {
    TComplexFormulaData t;
    AddRoom(t, "居室", 0, 1, "", {Item(101, c.name, c.quantity)});
    BuildResultRows(t);
    EXPECT_EQ(t.CfFiniFinals.size(), c.kept ? 1u : 0u) << c.name << " " << c.quantity;
  }
}

// The multiplier is the room's times the underlay's: 2 × 3 = 6 and 1 × 3 = 3. With an unregistered
// underlay it is 4 × 1 = 4, and with none it is 5. "*ABC" becomes "【ABC】" and "＊幅木" is unchanged.
// The type keeps the part before the backslash, but a plain "TypeA" gives an empty type. Drawings
// are "plan" and "other" with no extension, and empty in the other two cases.
TEST_F(Results, FieldsComeFromTheRoomTheItemAndTheUnderlay) {
  const struct {
    const char* itemName;
    const char* type;
    int32_t roomMul;
    const char* underlay;
    int32_t underlayMul;
    const char* resultName;
    const char* typeName;
    int32_t multiplier;
    const char* drawing;
  } kCases[] = {
      {"*ABC", "TypeA\\1", 2, "plan.jpg", 3, "【ABC】", "TypeA", 6, "plan"},
      {"床材", "TypeA", 1, "plan", 3, "床材", "", 3, ""},
      {"＊幅木", "", 4, "other.png", 0, "＊幅木", "", 4, "other"},  // no such underlay: 1
      {"床材", "", 5, "", 0, "床材", "", 5, ""},
  };
  for (const auto& c : kCases) {
    TComplexFormulaData t;
    // A zero multiplier means no underlay is registered, so the third case names a file that is
    // not in the list.
    if (c.underlayMul) AddUnderlay(t, c.underlay, c.underlayMul);
    AddRoom(t, "居室", 1, c.roomMul, c.underlay, {Item(101, c.itemName, 1.5f, c.type)});
    BuildResultRows(t);
    ASSERT_EQ(t.CfFiniFinals.size(), 1u);
    const FiniFinalRec& f = t.CfFiniFinals[0];
    EXPECT_EQ(f.I32(0), 0);
    EXPECT_EQ(f.I32(4), 1);
    EXPECT_EQ(f.Str(8, 40), c.typeName) << c.itemName;
    EXPECT_EQ(f.Str(49, 100), "居室");
    EXPECT_EQ(f.I32(152), 0);
    EXPECT_EQ(f.I32(156), 101);
    EXPECT_EQ(f.Str(160, 100), c.resultName);
    EXPECT_EQ(f.Str(261, 100), "仕様");
    EXPECT_EQ(f.Str(362, 20), "m2");
    EXPECT_EQ(f.Str(383, 100), "内装工事");
    EXPECT_EQ(f.Str(484, 100), "");
    EXPECT_EQ(f.Str(585, 255), "2*3");
    EXPECT_EQ(f.F32(844), 1.5f);
    EXPECT_EQ(f.I32(848), c.multiplier) << c.itemName;
    EXPECT_EQ(f.Str(852, 20), c.drawing) << c.underlay;
    EXPECT_EQ(f.F32(876), 1200.0f);
  }
}

TEST_F(Results, WallRowsAreRecodedTheSameAtEverySave) {
  AddRoom(d, "居室", 0, 1, "",
          {Item(301, "RC柱ふかし", 1), Item(303, "下地", 1), Item(101, "仕上", 1), Item(301, "↑", 0),
           Item(312, "クロス", 1), Item(302, "塗装", 1), Item(301, "合板", 1), Item(112, "床", 1)});
  // Codes 301, 303 and 101 before "↑", and the 301 of "↑" itself, all become 302. Codes 312 and
  // 302 become 304, the 301 after them stays, and 112 is untouched. Three saves must give these
  // codes and byte-identical files, so a second recoding changes nothing.
  const std::vector<int32_t> expected{302, 302, 302, 302, 304, 304, 301, 112};
  std::string firstItems, firstResults;
  for (int save = 0; save < 3; ++save) {
    ASSERT_TRUE(SaveTakeoffData(d));
    std::vector<int32_t> codes;
    for (const auto& it : d.CfRoomItems) codes.push_back(it.Code());
    EXPECT_EQ(codes, expected) << "save " << save;
    std::vector<int32_t> resultCodes;
    for (const auto& f : d.CfFiniFinals) resultCodes.push_back(f.I32(156));
    EXPECT_EQ(resultCodes, expected);
    for (const auto& it : d.CfRoomItems) EXPECT_EQ(it.I32(0), 0);
    if (save == 0) {
      firstItems = ReadBytes(work / "ComplexformulaRoomCoreContent2.vrb");
      firstResults = ReadBytes(work / "FiniFinal1.vrb");
    } else {
      EXPECT_EQ(ReadBytes(work / "ComplexformulaRoomCoreContent2.vrb"), firstItems);
      EXPECT_EQ(ReadBytes(work / "FiniFinal1.vrb"), firstResults);
    }
  }
}

TEST_F(Results, TwoSavesWriteIdenticalFiles) {
  // Save, load and save again must leave every work-folder file byte for byte as the first save
  // wrote it.
  LoadTakeoffData(d);
  AddUnderlay(d, "1F.jpg", 2);
  AddRoom(d, "居室", 0, 1, "1F.jpg", {Item(301, "RC柱", 1), Item(301, "↑", 0), Item(312, "壁", 2)});
  ASSERT_TRUE(SaveTakeoffData(d));
  auto first = test::FolderFiles(work);
  LoadTakeoffData(d);
  ASSERT_TRUE(SaveTakeoffData(d));
  EXPECT_EQ(test::FolderFiles(work), first);
}

TEST_F(Results, WorkingRoomsAreLeftOutOfRoomsCoresAndResults) {
  AddRoom(d, "A", 0, 1, "", {Item(101, "a", 1)});
  // The tab-10 room is left out of the saved rooms, cores and results. Rooms hold 864-byte records
  // and cores 128-byte records. B's core still holds 2, its in-memory first item (A at 0, work at
  // 1, B at 2), and after loading that index still finds "b".
  AddRoom(d, "work", 10, 1, "", {Item(101, "w", 1)});
  AddRoom(d, "B", 2, 1, "", {Item(101, "b", 1)});
  ASSERT_TRUE(SaveTakeoffData(d));
  std::string rooms = ReadBytes(work / "ComplexformulaFiniRoomFm4.vrb");
  std::string cores = ReadBytes(work / "ComplexformulaRoomCore1.vrb");
  EXPECT_EQ(test::I32(rooms, 0), 2);
  EXPECT_EQ(rooms.size(), 4u + 2 * 864);
  EXPECT_EQ(test::Str(rooms, 4 + 864 + 28), "B");
  EXPECT_EQ(test::I32(cores, 0), 2);
  EXPECT_EQ(cores.size(), 4u + 2 * 128);
  EXPECT_EQ(test::I32(cores, 4 + 128 + 120), 2);  // B's rows
  ASSERT_EQ(d.CfFiniFinals.size(), 2u);
  EXPECT_EQ(d.CfFiniFinals[1].Str(49, 100), "B");
  EXPECT_EQ(d.CfFiniFinals[1].I32(152), 1);
  // Loaded back, every room points at its own rows.
  LoadTakeoffData(d);
  ASSERT_EQ(d.CfRooms.size(), 2u);
  ASSERT_EQ(d.CfRoomCores.size(), 2u);
  EXPECT_EQ(d.CfRoomItems[static_cast<size_t>(d.CfRoomCores[1].FirstItem())].Name(), "b");
}

}  // namespace
}  // namespace vorb
