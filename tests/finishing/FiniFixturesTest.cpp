// The fixtures of the fixture finishing on a small floor (FiniFixtureFloor.h).
#include <gtest/gtest.h>

#include <fstream>

#include "common/Files.h"
#include "finishing/FiniFixtureFloor.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// The fixture floor yields six records, door then window on each wall in turn, so records 0 and 1
// belong to the RC wall, 2 and 3 to the secondary wall, and 4 and 5 to the wall added by the
// finishing input.
TEST(FiniFixtures, RecordsSpanTheWallOverTheOpeningAndAreClassedByWall) {
  FixtureFloorPlan p;
  ASSERT_EQ(p.f.Fixtures.size(), 6u);
  // Without exterior zones every fixture is on the exterior side.
  std::vector<int32_t> codes;
  for (const FixtureRec& r : p.f.Fixtures) codes.push_back(r.SideCode);
  // Side codes follow the wall: 110 for the RC wall's pair, 210 for the secondary wall's pair, and
  // 0 for the finishing input's wall.
  EXPECT_EQ(codes, (std::vector<int32_t>{110, 110, 210, 210, 0, 0}));
  const FixtureRec& door = p.f.Fixtures[0];
  EXPECT_EQ(door.WallIndex, 0);
  EXPECT_EQ(door.OpeningIndex, 0);
  // The door sits at x 2 and its fitting's MinX is -0.45, so it spans 2 - 0.45 = 1.55 to 2 + 0.45
  // = 2.45. It takes the wall's outline y of -0.1 and 0.1, with the corners running from lower
  // left round to upper left.
  const float x[4] = {1.55f, 2.45f, 2.45f, 1.55f}, y[4] = {-0.1f, -0.1f, 0.1f, 0.1f};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(door.CornerX[k], x[k], 1e-4) << k;
    EXPECT_NEAR(door.CornerY[k], y[k], 1e-4) << k;
  }
  // An opening without a wall keeps its corners at 9999.
  p.m.Cur().FixAll.push_back(FixtureFloorPlan::Opening("D1", 1, 2, 9, 9999));
  // Index 6 is the opening just appended, whose wall link 9999 matches none of the three walls.
  BuildFixtureRecord(p.m, p.f, 6);
  EXPECT_EQ(p.f.Fixtures.back().CornerX[0], 9999.0f);
}

TEST(FiniFixtures, FiltersTakeAndLeaveOutByWallSideAndOpening) {
  using D = FinishingEngine::FixtureDisplay;
  struct Case {
    const char* what;
    D d;
    std::vector<int32_t> states;
  } cases[] = {
      {"建具全壁", [] { return D{}; }(), {1, 1, 1, 1, 1, 1}},
      {"RC付壁", [] { D d; d.Walls = 1; return d; }(), {1, 1, 0, 0, 0, 0}},
      {"2次壁付", [] { D d; d.Walls = 2; return d; }(), {0, 0, 1, 1, 0, 0}},
      {"外部 off", [] { D d; d.Outside = false; return d; }(), {0, 0, 0, 0, 1, 1}},
      {"掃出 off", [] { D d; d.Sweep = false; return d; }(), {-1, 1, -1, 1, -1, 1}},
      {"腰有 off", [] { D d; d.Waist = false; return d; }(), {1, -1, 1, -1, 1, -1}},
      {"the secondary wall chosen by name", [] { D d; d.Walls = 1; d.Fitting = 0; return d; }(), {0, 0, 1, 1, 0, 0}},
  };
  // Each case starts from a fresh floor, because the filters rewrite both the fixture states and
  // the walls' Flag.
  for (const Case& c : cases) {
    FixtureFloorPlan p;
    ApplyFixtureFilters(p.m, p.f, c.d);
    EXPECT_EQ(p.States(), c.states) << c.what;
    // The walls carrying taken fixtures are marked, also when left out.
    for (size_t w = 0; w < 3; ++w) {
      // A state of -1 (left out) still counts as carrying; only 0 (not shown) does not.
      const bool carries = c.states[2 * w] != 0 || c.states[2 * w + 1] != 0;
      EXPECT_EQ(p.m.Cur().PlanObjects[w].Flag, carries ? 1 : 0) << c.what << " wall " << w;
    }
  }
  FixtureFloorPlan p;
  // Of the three walls "W1", "*LGS65" and "-W", only the secondary wall's name is listed.
  EXPECT_EQ(SecondaryWallNames(p.m), std::vector<std::string>{"*LGS65"});
}

TEST(FiniFixtures, NameFilterCutsAtCommas) {
  struct Case {
    const char* text;
    std::vector<int32_t> states;
  } cases[] = {
      {"D1", {1, -1, 1, -1, 1, -1}},
      {"D1,AW1,", {1, 1, 1, 1, 1, 1}},
      {"AW", {-1, 1, -1, 1, -1, 1}},
      {"", {-1, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    FixtureFloorPlan p;
    FinishingEngine::FixtureDisplay d;
    d.Walls = 1;  // the RC wall's fixtures shown, the others not taken
    ApplyFixtureFilters(p.m, p.f, d);
    // "AW" takes AW1, so a piece need not be the whole name. Empty text leaves every shown fixture
    // out, and the empty piece after the trailing comma adds no extra exclusions.
    FilterFixturesByNames(p.m, p.f, c.text);
    std::vector<int32_t> want = c.states;
    // Fixtures hidden by Walls = 1 keep state 0, whatever the text.
    for (size_t k = 2; k < 6; ++k) want[k] = 0;  // not shown: untouched
    EXPECT_EQ(p.States(), want) << c.text;
  }
}

TEST(FiniFixtures, DroppingAnOpeningKeepsLaterLinksOnTheirOpenings) {
  FixtureFloorPlan p;
  // Item rows 0, 1 and 2 linked to the fixtures of openings 0, 1 and 2.
  for (int32_t k = 0; k < 3; ++k) {
    FixtureLinkRec l;
    l.Row = k;
    l.FixtureIndex = k;
    l.OpeningNumber = static_cast<float>(k);
    p.f.Links.push_back(l);
  }
  // The returned list holds the Row of each link on the dropped fixture; here only the link on
  // fixture 1 is dropped, and its Row is 1.
  EXPECT_EQ(DropOpeningFixture(p.f, 1), std::vector<int32_t>{1});
  ASSERT_EQ(p.f.Fixtures.size(), 5u);
  // The later records shift down one place, and their opening index is renumbered with them.
  // Opening 2 is the secondary wall's door, hence wall 1.
  EXPECT_EQ(p.f.Fixtures[1].OpeningIndex, 1);  // was opening 2
  EXPECT_EQ(p.f.Fixtures[1].WallIndex, 1);
  ASSERT_EQ(p.f.Links.size(), 2u);
  EXPECT_EQ(p.f.Links[0].FixtureIndex, 0);
  EXPECT_EQ(p.f.Links[0].OpeningNumber, 0.0f);
  // The link of row 2 follows its opening: both its fixture index and its opening number drop from
  // 2 to 1.
  EXPECT_EQ(p.f.Links[1].Row, 2);
  EXPECT_EQ(p.f.Links[1].FixtureIndex, 1);
  EXPECT_EQ(p.f.Links[1].OpeningNumber, 1.0f);
  EXPECT_EQ(p.f.Fixtures[p.f.Links[1].FixtureIndex].OpeningIndex, 1);
}

TEST(FiniFixtures, FilesOfEveryFloorWrittenAndCheckedWhenRead) {
  FixtureFloorPlan p;
  test::ScriptedUserIO io;
  const fs::path work = p.home.Path();
  // No files: empty lists on every floor, nothing said.
  auto none = ReadFixtureFiles(work, p.m);
  EXPECT_TRUE(none[2].Fixtures.empty());
  EXPECT_TRUE(io.shown.empty());
  FixtureLinkRec l;
  l.Row = 3;
  l.FixtureIndex = 5;
  l.OpeningNumber = 5;
  p.f.Links.push_back(l);
  std::map<int32_t, FixtureFloor> floors{{2, p.f}};
  // Files are written for floors 1 to FloorCount. Floor 1 has no entry in the map, so its files
  // hold only the 4-byte count.
  WriteFixtureFiles(work, p.m.FloorCount, floors);
  for (int32_t fl = 1; fl <= 2; ++fl) {
    // The record file is a 4-byte count plus 48 bytes per fixture (6 × 48 on floor 2); the index
    // file is a 4-byte count plus 268 bytes per link.
    EXPECT_EQ(fs::file_size(work / FixtureRecordFileName(fl)), fl == 2 ? 4u + 6 * 48 : 4u);
    EXPECT_EQ(fs::file_size(work / FixtureIndexFileName(fl)), fl == 2 ? 4u + 268 : 4u);
  }
  auto back = ReadFixtureFiles(work, p.m);
  ASSERT_EQ(back[2].Fixtures.size(), 6u);
  EXPECT_EQ(back[2].Fixtures[2].SideCode, 210);
  ASSERT_EQ(back[2].Links.size(), 1u);
  EXPECT_EQ(back[2].Links[0].Row, 3);
  // Damaged files: a count beyond the file, a wall or a fixture index that
  // is not there; each is named and its floor stays empty.
  const auto patch = [&](const std::string& name, size_t at, int32_t value) {
    // The file is opened for both reading and writing, so these 4 bytes are overwritten in place
    // and the rest is kept.
    std::fstream s(work / name, std::ios::in | std::ios::out | std::ios::binary);
    s.seekp(static_cast<std::streamoff>(at));
    s.write(reinterpret_cast<const char*>(&value), 4);
  };
  struct Case {
    std::string file;
    size_t at;
    int32_t value;
  } cases[] = {
      {FixtureRecordFileName(2), 0, 7},
      {FixtureRecordFileName(2), 4 + 8, 3},   // wall index 3 of three walls
      {FixtureIndexFileName(2), 4 + 4, 6},    // fixture 6 of six
      {FixtureIndexFileName(2), 0, -1},
  };
  for (const Case& c : cases) {
    // Rewriting both files before each patch means each read sees only one damage.
    WriteFixtureFiles(work, p.m.FloorCount, floors);
    patch(c.file, c.at, c.value);
    io.Clear();
    auto bad = ReadFixtureFiles(work, p.m);
    EXPECT_TRUE(bad[2].Fixtures.empty()) << c.file << " @" << c.at;
    EXPECT_TRUE(bad[2].Links.empty()) << c.file << " @" << c.at;
    // The message names the damaged file.
    EXPECT_NE(io.LastText().find(c.file), std::string::npos) << io.LastText();
  }
}

TEST(FiniFixtures, FormulasRegisteredOnceAndKeptUnderTheFilesOwnSpelling) {
  test::TempHome home;
  test::ScriptedUserIO io;
  const fs::path folder = home.Path();
  // An older spelling of the file's name is read and then replaced.
  std::vector<FixFormulaRec> old(1);
  old[0].Formula = "H*2";
  // This older name differs from kFixFormulaFileName only in the case of one letter.
  WriteCountedFile(folder / "FiniFixformula.vrb", old);
  std::vector<FixFormulaRec> list = ReadFixFormulas(folder);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(RegisterFormula(list, "W+0.3"));
  EXPECT_TRUE(io.shown.empty());
  // A repeated formula is refused and reported with kFormulaRegistered.
  EXPECT_FALSE(RegisterFormula(list, "W+0.3"));
  EXPECT_EQ(io.LastText(), kFormulaRegistered);
  EXPECT_TRUE(RegisterFormula(list, "w+0.3")) << "letters are told apart by case";
  WriteFixFormulas(folder, list);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // After writing, the file under the current spelling is the only one left in the folder.
  EXPECT_EQ(names, std::vector<std::string>{kFixFormulaFileName});
  // 3 formulas at 268 bytes each, after the 4-byte count.
  EXPECT_EQ(fs::file_size(folder / kFixFormulaFileName), 4u + 3 * 268);
  std::vector<std::string> back;
  for (const FixFormulaRec& r : ReadFixFormulas(folder)) back.push_back(r.Formula);
  EXPECT_EQ(back, (std::vector<std::string>{"H*2", "W+0.3", "w+0.3"}));
  // A damaged file is named and gives no formulas.
  std::ofstream(folder / kFixFormulaFileName, std::ios::binary) << "xy";
  EXPECT_TRUE(ReadFixFormulas(folder).empty());
  EXPECT_NE(io.LastText().find(kFixFormulaFileName), std::string::npos);
}

}  // namespace
}  // namespace vorb
