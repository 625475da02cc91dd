// The plan editor's files made from the framing plan: record sizes and
// fields, the grid axes of the first floor above ground, thickenings and
// slits following their plan objects, openings linked to their walls, and
// a floor left whole when the pass stops.
#include <gtest/gtest.h>

#include "framing/FszFinishing.h"
#include "shell/Global.h"
#include "FszFixture.h"

namespace vorb {
namespace {

using namespace test;

// Three floor entries; nodes 0 (0,0) 1 (6,0) 2 (0,5) 3 (6,5); lines
// Y1 (0-1), Y2 (2-3), X1 (0-2), X2 (1-3).
struct FszFinishingTest : FszFixture {
  static constexpr int32_t kY1 = 0, kY2 = 1, kX1 = 2, kX2 = 3;
  void SetUp() override {
    Make({6}, {5}, 3, 2);
    ed.Project.FloorNames[2] = "1F/2S";
    for (int32_t f = 1; f <= 3; ++f) {
      AddColumn(f, "C1", 0.6f, 0.6f);
      AddGirder(f, "G1", 0.4f, 0.6f);
    }
    AddWall("W1", 0.2f);
    SaveGridFile(home.Path(), ed.Grid);
  }
  // Saves the model as floor entry `floor`.
  void SaveAs(int32_t floor) {
    ed.CurFloor = floor;
    ASSERT_TRUE(SaveFszFloor(ed));
  }
  void Columns(std::vector<int32_t> nodes) {
    for (FszMemberRec& n : ed.Floor.Column) n.Name.clear();
    for (int32_t n : nodes) ed.Floor.Column[static_cast<size_t>(n)].Name = "C1";
  }
  static std::vector<uint8_t> Thickenings(std::vector<int32_t> objects) {
    std::vector<uint8_t> out;
    AppendI32(out, static_cast<int32_t>(objects.size()));
    for (int32_t o : objects) {
      const std::vector<uint8_t> raw(MashiconRec::kSize, 0x5A);
      MashiconRec m = DecodeRecord<MashiconRec>(raw);
      m.ObjectIndex = o;
      const auto image = EncodeRecord(m);
      out.insert(out.end(), image.begin(), image.end());
    }
    return out;
  }
  static std::vector<uint8_t> Slits(std::vector<int32_t> objects) {
    std::vector<uint8_t> out;
    AppendI32(out, static_cast<int32_t>(objects.size()));
    for (int32_t o : objects) {
      CpxSlit s;
      s.Raw.fill(0x33);
      s.Object = o;
      const auto image = EncodeRecord(s);
      out.insert(out.end(), image.begin(), image.end());
    }
    return out;
  }
  std::vector<int32_t> Objects(const std::vector<uint8_t>& file, size_t size, size_t at) {
    std::vector<int32_t> out;
    for (int32_t k = 0; k < I32At(file, 0); ++k) out.push_back(I32At(file, 4 + size * static_cast<size_t>(k) + at));
    return out;
  }
};

TEST_F(FszFinishingTest, FloorFilesHoldTheirRecords) {
  Columns({0, 1});
  ed.Floor.Gbw(kY1, 0).Name = "G1";
  ed.Floor.Gbw(kX1, 0).WallName = "W1";
  FixAllRec o;
  o.FixName = "AW1";
  o.FixLine = kX1;
  ed.Floor.FixAllList.push_back(o);
  o.FixLine = kX2;  // no wall there: keeps its link
  o.FixLink = 42;
  ed.Floor.FixAllList.push_back(o);
  SaveAs(2);
  std::vector<std::string> captions;
  G().PlanRebuildNeeded = 1;
  ASSERT_TRUE(RefreshFinishingData(ed, 9999, [&](const std::string& c) { captions.push_back(c); }));
  EXPECT_EQ(captions, (std::vector<std::string>{"作成中 基礎", "作成中 1F", "作成中 2F"}));
  EXPECT_EQ(ed.CurFloor, 3);
  EXPECT_EQ(G().PlanRebuildNeeded, 0);

  EXPECT_EQ(Bytes("ComplexFiniGX2.vrb").size(), 4u + 24 * 4);
  EXPECT_EQ(Bytes("ComplexFiniGL2.vrb").size(), 4u + 56 * 4);
  const auto objects = Bytes("ComplexFini2.vrb");
  ASSERT_EQ(objects.size(), 4u + 168 * 4);
  const auto vertices = Bytes("ComplexFiniPt2.vrb");
  EXPECT_EQ(vertices.size(), 4u + 44 * 16);
  const auto keys = Bytes("ComplexFiniPLoc2.vrb");
  ASSERT_EQ(keys.size(), 4u + 20 * 4);
  // The girder is the third object.
  const size_t g = 4 + 168 * 2;
  EXPECT_EQ(I32At(objects, g + 8), 2);
  EXPECT_EQ(StrOf(objects, g + 12), "G1");
  EXPECT_EQ(I32At(objects, g + 28), kY1);
  EXPECT_EQ(I32At(objects, g + 32), 0);
  EXPECT_EQ(I32At(objects, g + 36), 1);
  EXPECT_EQ(I32At(objects, g + 52), 8);
  EXPECT_EQ(I32At(objects, g + 56), 12);
  EXPECT_NEAR(F32At(objects, g + 60), 5.4f * 0.4f, 1e-4);
  EXPECT_FLOAT_EQ(F32At(objects, g + 72), -1.0f);
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(I32At(objects, g + 80 + 4 * k), kFszNone);
  EXPECT_EQ(std::vector<uint8_t>(objects.begin() + g + 96, objects.begin() + g + 168), std::vector<uint8_t>(72, 0));
  // The second column at node 1 (6, 0) and the girder from node 0 to 1.
  EXPECT_EQ(I32At(keys, 4 + 20), 1);
  EXPECT_FLOAT_EQ(F32At(keys, 4 + 20 + 4), 6.0f);
  EXPECT_FLOAT_EQ(F32At(keys, 4 + 40 + 12), 6.0f);
  EXPECT_EQ(I32At(keys, 4 + 60), 5);
  // Node records of the plan points, segment records of the plan nodes.
  const auto nodes = Bytes("ComplexFiniGL2.vrb");
  EXPECT_EQ(I32At(nodes, 4 + 56 * 3 + 8), kX2);
  EXPECT_EQ(StrOf(nodes, 4 + 56 * 3 + 16), "X2");
  EXPECT_EQ(I32At(nodes, 4 + 56 * 3 + 28), 3);
  EXPECT_FLOAT_EQ(F32At(Bytes("ComplexFiniGX2.vrb"), 4 + 24 * 3 + 8), 6.0f);
  // Grid axes from the first floor above ground.
  const auto bgx = Bytes(kCpxAxisXFile), bgy = Bytes(kCpxAxisYFile);
  ASSERT_EQ(bgx.size(), 4u + 32 * 2);
  ASSERT_EQ(bgy.size(), 4u + 32 * 2);
  EXPECT_EQ(StrOf(bgx, 4 + 32 + 8), "X2");
  EXPECT_FLOAT_EQ(F32At(bgx, 4 + 32 + 16), 6.0f);
  EXPECT_EQ(StrOf(bgy, 4 + 32 + 8), "Y2");
  EXPECT_FLOAT_EQ(F32At(bgy, 4 + 32 + 20), 5.0f);
  // Openings: the wall is object 3; an opening without a wall keeps its link.
  const auto fix = Bytes("FixAll2.vrb");
  ASSERT_EQ(fix.size(), 4u + 72 * 2);
  EXPECT_EQ(I32At(fix, 4 + 44), 3);
  EXPECT_EQ(I32At(fix, 4 + 72 + 44), 42);
  // Floors without members write empty files.
  EXPECT_EQ(Bytes("ComplexFini1.vrb").size(), 4u);
  EXPECT_EQ(Bytes("ComplexFiniPt3.vrb").size(), 4u);
  EXPECT_EQ(I32At(Bytes("ComplexFiniGX1.vrb"), 0), 0);  // no plan saved for floor 1
}

TEST_F(FszFinishingTest, AxesOnlyFromTheFirstFloorAboveGround) {
  ed.Project.BasementFloors = 1;  // entry 3 is the first floor above ground
  SaveAs(2);
  ASSERT_TRUE(RefreshFinishingData(ed, 2));
  EXPECT_TRUE(ExistsNoCase(home.Path(), "ComplexFiniGX2.vrb"));
  EXPECT_FALSE(ExistsNoCase(home.Path(), kCpxAxisXFile));
  EXPECT_FALSE(ExistsNoCase(home.Path(), "ComplexFiniGX1.vrb"));
  EXPECT_FALSE(ExistsNoCase(home.Path(), "ComplexFiniGX3.vrb"));
  ASSERT_TRUE(RefreshFinishingData(ed, 3));
  EXPECT_TRUE(ExistsNoCase(home.Path(), kCpxAxisXFile));
  EXPECT_TRUE(ExistsNoCase(home.Path(), kCpxAxisYFile));
}

// The plan editor's re-creation runs the pass from the files alone: nothing
// without a framing plan of floor entry 1, else the floor asked for.
TEST_F(FszFinishingTest, ThePassRunsFromTheFilesOfTheWorkFolder) {
  G().FloorCount = 3;
  G().FloorNameTable[1] = "基礎";
  G().FloorNameTable[2] = "1F";
  G().FloorNameTable[3] = "2F";
  EXPECT_FALSE(RefreshFinishingFromFiles(home.Path(), 2));
  EXPECT_FALSE(ExistsNoCase(home.Path(), "ComplexFiniGX2.vrb"));
  Columns({0, 1});
  ed.Floor.Gbw(kY1, 0).Name = "G1";
  SaveAs(2);
  SaveAs(1);
  ASSERT_TRUE(RefreshFinishingFromFiles(home.Path(), 2));
  EXPECT_EQ(Bytes("ComplexFiniGX2.vrb").size(), 4u + 24 * 4);
  EXPECT_FALSE(ExistsNoCase(home.Path(), "ComplexFiniGX3.vrb"));
}

TEST_F(FszFinishingTest, ThickeningsAndSlitsFollowTheirObjects) {
  // Objects: columns at nodes 0 and 1, girders on Y1 (2) and Y2 (3).
  Columns({0, 1});
  ed.Floor.Gbw(kY1, 0).Name = "G1";
  ed.Floor.Gbw(kY2, 0).Name = "G1";
  SaveAs(2);
  const auto thick = Thickenings({2, 3, 3}), slits = Slits({3, 1});
  WriteFileAtomic(home.Path() / "ComplexFiniMashiconG2.vrb", thick);
  WriteFileAtomic(home.Path() / "ComplexFiniRegSlit2.vrb", slits);
  // The first pass has no keys to match: the files stay as they are.
  ASSERT_TRUE(RefreshFinishingData(ed, 2));
  EXPECT_EQ(Bytes("ComplexFiniMashiconG2.vrb"), thick);
  EXPECT_EQ(Bytes("ComplexFiniRegSlit2.vrb"), slits);
  EXPECT_TRUE(io.shown.empty());

  // The girder of Y2 moves to X2 and the first column goes: the girder of
  // Y1 is object 1 now, the column at node 1 object 0.
  ed.CurFloor = 2;
  ClearFszFloor(ed);
  ASSERT_TRUE(LoadFszFloor(ed));
  Columns({1});
  ed.Floor.Gbw(kY2, 0).Name.clear();
  ed.Floor.Gbw(kX2, 0).Name = "G1";
  SaveAs(2);
  io.Clear();
  ASSERT_TRUE(RefreshFinishingData(ed, 2));
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{"伏図の変更により2個の梁打ち増しが消去されました。",
                                                  "伏図の変更により1個の構造スリットが消去されました。"}));
  const auto t = Bytes("ComplexFiniMashiconG2.vrb");
  ASSERT_EQ(t.size(), 4u + 1704);
  EXPECT_EQ(Objects(t, 1704, 8), std::vector<int32_t>{1});
  EXPECT_EQ(t[4 + 100], 0x5A);  // the rest of the record goes over unchanged
  EXPECT_EQ(Objects(Bytes("ComplexFiniRegSlit2.vrb"), 104, 36), std::vector<int32_t>{0});

  // Every thickening loses its girder: the file keeps a count of 0.
  WriteFileAtomic(home.Path() / "ComplexFiniMashiconG2.vrb", Thickenings({1, 1, 1}));
  ed.CurFloor = 2;
  ClearFszFloor(ed);
  ASSERT_TRUE(LoadFszFloor(ed));
  ed.Floor.Gbw(kY1, 0).Name.clear();
  SaveAs(2);
  io.Clear();
  ASSERT_TRUE(RefreshFinishingData(ed, 2));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"伏図の変更により3個の梁打ち増しが消去されました。"});
  EXPECT_EQ(Bytes("ComplexFiniMashiconG2.vrb").size(), 4u);
}

TEST_F(FszFinishingTest, StoppedPassLeavesEachFloorWholeOrAsItWas) {
  Columns({0});
  SaveAs(1);
  SaveAs(2);
  SaveAs(3);
  G().PlanRebuildNeeded = 1;
  // A damaged slit file of floor 2 stops the pass there.
  WriteFileAtomic(home.Path() / "ComplexFiniPLoc2.vrb", std::vector<uint8_t>{0, 0, 0, 0});
  WriteFileAtomic(home.Path() / "ComplexFiniRegSlit2.vrb", std::vector<uint8_t>{9, 0, 0, 0, 1});
  io.Clear();
  EXPECT_FALSE(RefreshFinishingData(ed, 9999));
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_NE(io.LastText().find("ComplexFiniRegSlit2.vrb"), std::string::npos);
  for (const char* name : {"ComplexFiniGX1.vrb", "ComplexFiniGL1.vrb", "ComplexFini1.vrb", "ComplexFiniPt1.vrb",
                           "ComplexFiniPLoc1.vrb"})
    EXPECT_TRUE(ExistsNoCase(home.Path(), name)) << name;
  for (const char* name : {"ComplexFiniGX2.vrb", "ComplexFiniGL2.vrb", "ComplexFini2.vrb", "ComplexFiniPt2.vrb",
                           "ComplexFiniBGX.vrb", "ComplexFiniGX3.vrb"})
    EXPECT_FALSE(ExistsNoCase(home.Path(), name)) << name;
  EXPECT_EQ(Bytes("ComplexFiniPLoc2.vrb").size(), 4u);
  EXPECT_EQ(G().PlanRebuildNeeded, 1);  // still stale after a pass that stopped
}

TEST_F(FszFinishingTest, RefusedWriteLeavesTheFloorAsItWas) {
  Columns({0});
  SaveAs(1);
  SaveAs(2);
  WriteFileAtomic(home.Path() / "ComplexFini2.vrb", std::vector<uint8_t>{0, 0, 0, 0});
  // A folder where floor 2's outline vertices belong: that file cannot be
  // put in place.
  fs::create_directory(home.Path() / "ComplexFiniPt2.vrb");
  io.Clear();
  EXPECT_FALSE(RefreshFinishingData(ed, 9999));
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_NE(io.LastText().find("ComplexFiniPt2.vrb"), std::string::npos);
  EXPECT_TRUE(ExistsNoCase(home.Path(), "ComplexFiniPt1.vrb"));
  EXPECT_EQ(Bytes("ComplexFini2.vrb").size(), 4u);  // the old file stays
  for (const char* name : {"ComplexFiniGX2.vrb", "ComplexFiniGL2.vrb", "ComplexFiniPLoc2.vrb", "ComplexFiniBGX.vrb"})
    EXPECT_FALSE(ExistsNoCase(home.Path(), name)) << name;
}

TEST(FszFinishingCaption, FloorNameUpToItsSlash) {
  EXPECT_EQ(FinishingCaption("2F/3S"), "作成中 2F");
  EXPECT_EQ(FinishingCaption("基礎"), "作成中 基礎");
}

}  // namespace
}  // namespace vorb
