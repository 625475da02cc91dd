// The per-floor framing-plan files: their layouts byte for byte, the load
// with its fallbacks, the refusal of damaged files, the region check of a
// save, the continuous-footing ends, the opening names and the reset.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "framing/FszFiles.h"
#include "framing/FszRegions.h"
#include "framing/FszMembers.h"
#include "framing/FszShapes.h"
#include "framing/draw/FszDraw.h"
#include "framing/FszLists.h"
#include "framing/FszSpans.h"
#include "support/DamagedBytes.h"
#include "FszFixture.h"

namespace vorb {
namespace {

using namespace test;

// 3 × 2 nodes: 0 (0,0) 1 (6,0) 2 (13.5,0) / 3 (0,5) 4 (6,5) 5 (13.5,5);
// lines Y1 (0-1, 1-2), Y2 (3-4, 4-5), X1 (0-3), X2 (1-4), X3 (2-5).
struct FszFilesTest : FszFixture {
  // Spans of 6 and 7.5 m across and one of 5 m up give the six nodes listed above, with x at 0, 6
  // and 13.5; every file the tests read carries the 2 of the floor entry this fixture works on.
  void SetUp() override { Make({6, 7.5}, {5}); }

  // Builds a region over the given corner nodes, with the given below setting and a name that may
  // be empty.
  FszSlabRec Region(const std::string& name, std::vector<int32_t> corners, int32_t below) {
    FszSlabRec r = NewFszRegion();
    r.Name = name;
    // The corner slots are zeroed first, so slots after the end mark hold 0 and never data from
    // NewFszRegion.
    r.SPoint.fill(0);
    for (size_t k = 0; k < corners.size(); ++k) r.SPoint[k] = corners[k];
    // The end mark sits right after the last corner: four corners put kFszNone at index 4, so a
    // list can hold at most one corner fewer than SPoint has slots.
    r.SPoint[corners.size()] = kFszNone;
    r.Below = below;
    return r;
  }

  // Something in every table of the floor.
  void Fill() {
    FszFloor& f = ed.Floor;
    // F1 on node 0 and C1 on node 4; the save test finds C1 at byte 44 of node 4's record.
    f.Column[0].Name = "F1";
    f.Column[4].Name = "C1";
    // Girder G1 over both segments of Y1: node 1 is inside the span.
    f.Gbw(0, 0).Name = f.Gbw(0, 1).Name = "G1";
    // Subtracting kFszInnerShift marks node 1 as lying inside the span, so both Y1 segments form
    // one G1 span; FszNodeIndex turns the value back into node 1.
    f.Gbw(0, 0).EdColumn = 1 - kFszInnerShift;
    f.Gbw(0, 1).StColumn = 1 - kFszInnerShift;
    // Group 3 is X1, the order being Y1, Y2, X1, X2, X3, so W1 stands on the member from node 0 to
    // node 3.
    f.Gbw(3, 0).WallName = "W1";
    // FS1 covers the left bay with below 4, and S1 the right bay with below 0, so each region kind
    // has exactly one record.
    f.RPlate.push_back(Region("FS1", {0, 1, 4, 3}, 4));
    f.Slab.push_back(Region("S1", {1, 2, 5, 4}, 0));
    f.ColumnIron[5].BarDiaA = 3;
    // The slab side of Y1's first segment and the pressure-slab side of its second get the flag,
    // so a mix-up of kinds or segments shows up in the side file.
    f.SlabSide[0][0].NoBoundary = 1;
    f.RPlateSide[0][1].NoBoundary = 1;
    // Only name and line are set, and the saved link reads kFszNone.
    FixAllRec o;
    o.FixName = "AW1";
    o.FixLine = 3;
    f.FixAllList.push_back(o);
  }
};

TEST_F(FszFilesTest, FloorFilesHoldTheirSectionsInOrder) {
  Fill();
  ASSERT_TRUE(SaveFszFloor(ed));
  const auto fsz = Bytes("Fsz2.vrb");
  // Section starts follow from the record sizes: nodes take 4 + 84 × 6 = 508 bytes; members add 4
  // + 4 × 5 + 292 × 7 to reach 2576; one region of 496 bytes plus its count, twice, gives 3076 and
  // 3576; crossings end at 3820; lines at 4180.
  const size_t nodes = 0, members = 4 + 84 * 6, rplates = members + 4 + 4 * 5 + 292 * 7,
               slabs = rplates + 4 + 496, xings = slabs + 4 + 496, lines = xings + 4 + 40 * 6,
               names = lines + 4 + 4 * 5 + 48 * 7;
  // Five 7-byte line names close the file: 4180 + 35 = 4215 bytes.
  ASSERT_EQ(fsz.size(), names + 7 * 5);
  EXPECT_EQ(I32At(fsz, nodes), 6);
  EXPECT_EQ(StrOf(fsz, 4 + 84 * 4 + 44), "C1");
  EXPECT_EQ(I32At(fsz, members), 5);
  // Y1 and Y2 have two segments each, and each X line has one, seven in all.
  for (int g = 0; g < 5; ++g) EXPECT_EQ(I32At(fsz, members + 4 + 4 * g), g < 2 ? 2 : 1);
  // The first segment record of Y1: its name is at byte 48 and its end node at byte 12, while the
  // second record's start node is at byte 8.
  const size_t y1 = members + 4 + 4 * 5;
  EXPECT_EQ(StrOf(fsz, y1 + 48), "G1");
  EXPECT_EQ(I32At(fsz, y1 + 12), 1 - kFszInnerShift);
  EXPECT_EQ(I32At(fsz, y1 + 292 + 8), 1 - kFszInnerShift);
  // Pressure slabs come before slabs.
  EXPECT_EQ(I32At(fsz, rplates), 1);
  EXPECT_EQ(StrOf(fsz, rplates + 4 + 256), "FS1");
  EXPECT_EQ(I32At(fsz, slabs), 1);
  EXPECT_EQ(StrOf(fsz, slabs + 4 + 256), "S1");
  EXPECT_EQ(I32At(fsz, xings), 6);
  // The x of crossing 5 at byte 8 of its 40-byte record is node 5's 13.5 m.
  EXPECT_FLOAT_EQ(F32At(fsz, xings + 4 + 40 * 5 + 8), 13.5f);
  EXPECT_EQ(I32At(fsz, lines), 5);
  // Names follow the group order, so the third 7-byte name is X1.
  EXPECT_EQ(StrOf(fsz, names + 7 * 2), "X1");

  const auto iron = Bytes("FszIron2.vrb");
  // The bar file holds a 28-byte record per node and no count.
  ASSERT_EQ(iron.size(), 28u * 6);
  EXPECT_EQ(I32At(iron, 28 * 5), 3);
  // Slab sides first, then pressure-slab sides.
  const auto sr = Bytes("FszSR2.vrb");
  // The side file holds one 8-byte record per segment, all seven for slabs and then seven for
  // pressure slabs, with no count; the flag is at byte 4.
  ASSERT_EQ(sr.size(), 8u * 7 * 2);
  EXPECT_EQ(I32At(sr, 4), 1);
  EXPECT_EQ(I32At(sr, 8 * 7 + 8 + 4), 1);
  // Segment 0 of the pressure-slab half stays 0, so the slab flag was not copied over.
  EXPECT_EQ(I32At(sr, 8 * 7 + 4), 0);
  const auto fix = Bytes("FixAll2.vrb");
  // A count and one 72-byte record: name at byte 8, link at 44, line at 48.
  ASSERT_EQ(fix.size(), 4u + 72);
  EXPECT_EQ(StrOf(fix, 4 + 8), "AW1");
  EXPECT_EQ(I32At(fix, 4 + 44), kFszNone);
  EXPECT_EQ(I32At(fix, 4 + 48), 3);

  // Read back, the floor is the same and the inner node decodes to node 1.
  const auto saved = EncodeFszFile(ed.Floor);
  // Clearing first shows the load itself rebuilds the floor, not anything left in memory.
  ClearFszFloor(ed);
  EXPECT_EQ(ed.Floor.ColumnCount(), 0);
  ASSERT_TRUE(LoadFszFloor(ed));
  EXPECT_EQ(EncodeFszFile(ed.Floor), saved);
  EXPECT_EQ(EncodeFszSRFile(ed.Floor), sr);
  EXPECT_EQ(ed.Floor.ColumnIron[5].BarDiaA, 3);
  // The stored inner value still decodes to node 1 after the round trip.
  EXPECT_EQ(FszNodeIndex(ed.Floor.Gbw(0, 1).StColumn), 1);
  ed.InpGroup = kGroupGirder;
  // With girders as the active group, the span found runs over segments 0 and 1, because node 1 is
  // marked inner.
  EXPECT_EQ(FindMemberSpan(ed, 0, 1), std::make_pair(0, 1));
  // The corner files were written with each kind's regions.
  EXPECT_EQ(Bytes("FszSlabLoc2.vrb").size(), 4u + 160 * 1);
  EXPECT_EQ(Bytes("FszRPlateLoc2.vrb").size(), 4u + 160 * 1);
}

TEST_F(FszFilesTest, DamagedFloorFilesAreRefusedByName) {
  Fill();
  ASSERT_TRUE(SaveFszFloor(ed));
  // Messages from the save are dropped, so only messages from the loads below are counted.
  io.Clear();
  const auto fsz = Bytes("Fsz2.vrb");
  // 500 is one region block: its 4-byte count plus one 496-byte record.
  const size_t members = 4 + 84 * 6, rplates = members + 4 + 4 * 5 + 292 * 7, slabs = rplates + 500,
               xings = slabs + 500, lines = xings + 4 + 240;
  bool loaded = false;
  // Every load starts from an empty floor, so a refused file must leave it empty.
  auto read = [&] {
    ClearFszFloor(ed);
    loaded = LoadFszFloor(ed);
  };
  // A refused load must leave no nodes or groups; an accepted one must have tables whose sizes
  // agree, and the region, shape, outline and paint passes must all run on it.
  auto check = [&] {
    const FszFloor& f = ed.Floor;
    if (!loaded) {
      EXPECT_EQ(f.ColumnCount(), 0);
      EXPECT_EQ(f.GroupCount(), 0);
      return;
    }
    EXPECT_EQ(f.ColumnIron.size(), f.Column.size());
    ASSERT_EQ(f.SlabSide.size(), f.GBW.size());
    for (size_t g = 0; g < f.GBW.size(); ++g) EXPECT_EQ(f.SlabSide[g].size(), f.GBW[g].size());
    EXPECT_EQ(f.SlabLocX.size(), f.Slab.size());
    EXPECT_LE(f.Slab.size(), static_cast<size_t>(kFszRegionCapacity));
    // Whatever a readable file holds, the floor can be worked on.
    RebuildRegions(ed, RegionKind::Slab);
    CollectPlanShapes(ed);
    BuildOutlineVertices(ed);
    QImage image(120, 90, QImage::Format_RGB32);
    QPainter p(&image);
    PaintFszPlan(p, ed, image.size());
  };
  // Each pair gives the byte offset of a count in Fsz2.vrb and the capacity that bounds it: node
  // counts, line counts, the first segment count after each line count, and both region counts.
  ExpectReaderSurvives(home.Path() / "Fsz2.vrb",
                       DamagedImages(fsz,
                                     {{0, kFszNodeCapacity},
                                      {members, kFszLineCapacity},
                                      {members + 4, kFszSegCapacity},
                                      {rplates, kFszRegionCapacity},
                                      {slabs, kFszRegionCapacity},
                                      {xings, kFszNodeCapacity},
                                      {lines, kFszLineCapacity},
                                      {lines + 4, kFszSegCapacity}},
                                     4, 84, 120),
                       read, check, true, {"FszIron2.vrb", "FszSR2.vrb"});
  // The valid plan is restored, so the loop below damages only one side file at a time.
  WriteBytes(home.Path() / "Fsz2.vrb", std::string(fsz.begin(), fsz.end()));
  for (const char* name : {"FszIron2.vrb", "FszSR2.vrb", "FixAll2.vrb", "FszSlabLoc2.vrb"}) {
    SCOPED_TRACE(name);
    const auto valid = Bytes(name);
    // The bar and side files have no count, so they get no count offsets; FixAll and the slab
    // corner file each have a count at byte 0.
    const std::vector<CountAt> counts =
        std::string(name) == "FixAll2.vrb" ? std::vector<CountAt>{{0, 1}}
        : std::string(name) == "FszSlabLoc2.vrb" ? std::vector<CountAt>{{0, kFszRegionCapacity}}
                                                : std::vector<CountAt>{};
    ExpectReaderSurvives(home.Path() / name, DamagedImages(valid, counts, 0, 0, 40), read, check);
    // Each side file is put back before the next one is damaged.
    WriteBytes(home.Path() / name, std::string(valid.begin(), valid.end()));
  }
  // A count beyond the capacity is refused even where the file is long
  // enough for it.
  std::vector<uint8_t> big;
  AppendI32(big, kFszRegionCapacity + 1);
  // Padding to 4 + 160 × (capacity + 1) bytes makes the length fit the count, so only the capacity
  // check can refuse it.
  big.resize(4 + 160 * (kFszRegionCapacity + 1), 0);
  WriteBytes(home.Path() / "FszSlabLoc2.vrb", std::string(big.begin(), big.end()));
  io.Clear();
  read();
  EXPECT_FALSE(loaded);
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_NE(io.LastText().find("FszSlabLoc2.vrb"), std::string::npos);
}

// With no files at all, the load succeeds with an empty floor and shows no message.
TEST_F(FszFilesTest, MissingFilesGiveAnEmptyFloorAndZeroRecords) {
  ClearFszFloor(ed);
  ASSERT_TRUE(LoadFszFloor(ed));
  EXPECT_EQ(ed.Floor.ColumnCount(), 0);
  EXPECT_TRUE(io.shown.empty());
  // With only "Fsz" the stop bars and sides are zero.
  BuildFloorFromGrid(ed.Grid, ed.Floor);
  WriteFileAtomic(home.Path() / "Fsz2.vrb", EncodeFszFile(ed.Floor));
  ClearFszFloor(ed);
  ASSERT_TRUE(LoadFszFloor(ed));
  EXPECT_EQ(ed.Floor.ColumnIron.size(), 6u);
  EXPECT_EQ(ed.Floor.RPlateSide[1].size(), 2u);
  EXPECT_TRUE(ed.Floor.FixAllList.empty());
}

TEST_F(FszFilesTest, CornerFileOfAnotherCountIsRecomputed) {
  FszSlabRec s = Region("S1", {1, 2, 5, 4}, 0);
  ed.Floor.Slab.push_back(s);
  // Node 5 at (13.5, 5) is set back 0.25 m in x, and it is the third corner of S1.
  ed.Floor.Column[5].DX = 0.25f;
  WriteFileAtomic(home.Path() / "Fsz2.vrb", EncodeFszFile(ed.Floor));
  // A corner file holding zero regions against the plan's one does not match, so the load
  // recomputes the corners and writes the file again.
  WriteFileAtomic(home.Path() / "FszSlabLoc2.vrb", EncodeCornerFile({}, {}));
  ClearFszFloor(ed);
  ASSERT_TRUE(LoadFszFloor(ed));
  ASSERT_EQ(ed.Floor.SlabLocX.size(), 1u);
  // Slab corners stand where the node is set back to.
  EXPECT_FLOAT_EQ(ed.Floor.SlabLocX[0][2], 13.75f);
  EXPECT_FLOAT_EQ(ed.Floor.SlabLocY[0][2], 5.0f);
  const auto loc = Bytes("FszSlabLoc2.vrb");
  ASSERT_EQ(loc.size(), 4u + 160);
  EXPECT_EQ(I32At(loc, 0), 1);
  // The rewritten file has the new corner: x at byte 4 + 8 (the third x value) and y 80 bytes
  // further on.
  EXPECT_FLOAT_EQ(F32At(loc, 4 + 8), 13.75f);
  EXPECT_FLOAT_EQ(F32At(loc, 4 + 80 + 8), 5.0f);
}

TEST_F(FszFilesTest, UpperFloorNodesAreReadBelowTheTopFloorOnly) {
  ed.Floor.Column[4].Name = "C9";
  // Both floors above hold C9, while floor 2 itself has no name on node 4, so a name in
  // UpperColumn can only come from an upper file.
  WriteFileAtomic(home.Path() / "Fsz3.vrb", EncodeFszFile(ed.Floor));
  WriteFileAtomic(home.Path() / "Fsz4.vrb", EncodeFszFile(ed.Floor));
  ed.Floor.Column[4].Name.clear();
  WriteFileAtomic(home.Path() / "Fsz2.vrb", EncodeFszFile(ed.Floor));
  ClearFszFloor(ed);
  ASSERT_TRUE(LoadFszFloor(ed));
  ASSERT_EQ(ed.Floor.UpperColumn.size(), 6u);
  EXPECT_EQ(ed.Floor.UpperColumn[4].Name, "C9");
  EXPECT_EQ(ed.Floor.Column[4].Name, "");
  // Entry 3 is the top floor here, so nothing is read from above even though Fsz4.vrb exists.
  ed.CurFloor = 3;
  ClearFszFloor(ed);
  ASSERT_TRUE(LoadFszFloor(ed));
  EXPECT_TRUE(ed.Floor.UpperColumn.empty());
}

TEST_F(FszFilesTest, SaveWarnsOfEarthworkUnderRegionsAboveGround) {
  struct Case {
    int32_t floor, basements;
    const char* slab;
    int32_t slabBelow;
    const char* rplate;
    int32_t rplateBelow;
    // Going by these cases, below 1 and 3 bring a warning and 0, 2 and 4 do not; unnamed regions,
    // floor entry 1 and a floor below ground never warn, and the save goes ahead in every case.
    std::vector<std::string> shown;
  } cases[] = {
      {3, 0, "S1", 1, "", 4, {"2Fスラブに土工事の設定がされているところがあります。 #2"}},
      {3, 0, "S1", 3, "FS1", 4,
       {"2Fスラブに土工事の設定がされているところがあります。 #2",
        "2F耐圧版に土工事の設定がされているところがあります。 #2"}},
      {3, 0, "S1", 4, "FS1", 2, {"2Fスラブに土工事の設定がされているところがあります。 #2"}},
      {3, 0, "S1", 0, "FS1", 0, {}},
      {3, 0, "S1", 2, "", 1, {}},
      {3, 0, "", 1, "", 1, {}},
      {1, 0, "S1", 1, "FS1", 1, {}},
      {2, 1, "S1", 1, "FS1", 1, {}},  // entry 2 lies below ground here
  };
  for (const auto& c : cases) {
    // The trace number packs the case, e.g. 21 for floor entry 2 with one basement.
    SCOPED_TRACE(c.floor * 10 + c.basements);
    ed.CurFloor = c.floor;
    ed.Project.BasementFloors = c.basements;
    ed.Floor.Slab = {Region("", {0, 1, 4, 3}, 1), Region(c.slab, {1, 2, 5, 4}, c.slabBelow)};
    ed.Floor.RPlate = {Region("", {0, 1, 4, 3}, 4), Region(c.rplate, {1, 2, 5, 4}, c.rplateBelow)};
    io.Clear();
    ASSERT_TRUE(SaveFszFloor(ed));
    EXPECT_EQ(io.Texts(), c.shown);
    EXPECT_TRUE(ExistsNoCase(home.Path(), FszFileName(c.floor)));
  }
}

TEST_F(FszFilesTest, ContinuousFootingEndsKeepTheMembersStandingThere) {
  ed.CurFloor = 1;
  // FG1 carries the continuous footing F9; FG2 has none, so its nodes get no end marks.
  AddGirder(1, "FG1", 0.4f, 0.7f, "F9");
  auto& g = ed.Lists.Lst.Girder[1].back();
  g.DepthA = 0.8f;
  g.DepthC = 0.9f;
  AddGirder(1, "FG2", 0.4f, 0.7f);  // no continuous footing
  FootingLstRec& f = AddFooting("F9", 0.6f, 0.6f);
  f.BaseHeight = 0.3f;
  f.SlopeHeight = 0.2f;
  FszFloor& fl = ed.Floor;
  // FG1 over Y1 (0-1-2), node 0 holds a column, 1 and 2 nothing.
  for (int s = 0; s < 2; ++s) {
    fl.Gbw(0, s).TopSt = -0.1f;
    fl.Gbw(0, s).TopEd = -0.2f;
  }
  fl.Gbw(0, 0).Name = "FG1";
  fl.Gbw(0, 0).EdColumn = 1 - kFszInnerShift;
  fl.Gbw(0, 1).StColumn = 1 - kFszInnerShift;
  fl.Gbw(0, 1).EndEd = "C";
  fl.Column[0].Name = "C1";
  // A standing column keeps its name and angle, and only its level is reset to unset.
  fl.Column[0].AxisAngle = 0.125f;
  // FG2 over Y2; node 3 carries an end mark from an earlier save.
  fl.Gbw(1, 0).Name = "FG2";
  fl.Column[3].Name = kFszDummyNode;
  ASSERT_TRUE(SaveFszFloor(ed));
  EXPECT_EQ(fl.Column[0].Name, "C1");
  EXPECT_FLOAT_EQ(fl.Column[0].AxisAngle, 0.125f);
  EXPECT_FLOAT_EQ(fl.Column[0].Level, kFszUnsetLevel);
  EXPECT_EQ(fl.Column[1].Name, kFszDummyNode);
  EXPECT_FLOAT_EQ(fl.Column[1].AxisAngle, 0.5f);
  // Node 1 ends the first segment ("A" start, "C" end: inner-end depth).
  EXPECT_FLOAT_EQ(fl.Column[1].Level, -0.2f - 0.9f);
  EXPECT_EQ(fl.Column[2].Name, kFszDummyNode);
  EXPECT_FLOAT_EQ(fl.Column[2].Level, -0.2f - 0.9f);
  EXPECT_EQ(fl.Gbw(0, 1).Name, "FG1");
  // The dummy mark left on node 3 is cleared, because FG2 has no footing.
  EXPECT_EQ(fl.Column[3].Name, "");
  EXPECT_EQ(fl.Column[4].Name, "");
  // Without "NunoLst.vrb" every girder reads "なし": no ends are marked.
  LoadFszMemberLists(ed, 3);
  ed.Floor.Column[1].Name.clear();
  ed.Floor.Column[2].Name.clear();
  ASSERT_TRUE(SaveFszFloor(ed));
  // Once the list reads no footing, the save marks no ends, so node 1 stays empty.
  EXPECT_EQ(fl.Column[1].Name, "");
}

TEST_F(FszFilesTest, RegisterOpeningsKeepTheirNames) {
  WriteCountedFile<TategFN1Rec>(home.Path() / kTategFN1File, {[] {
                                  TategFN1Rec r;
                                  r.Name = "FX3";
                                  r.Size = {"1200", "900", "", "", ""};
                                  return r;
                                }()});
  // The plan editor's own fitting whose width is still open.
  std::vector<uint8_t> cpx;
  // The fitting file holds two counts, here 0 and 1, then one 164-byte record with text at bytes
  // 8, 112, 122 and 129.
  AppendI32(cpx, 0);
  AppendI32(cpx, 1);
  std::vector<uint8_t> rec(164, 0);
  RecordWriter w(rec);
  w.Str(8, 103, "FX1");
  w.Str(112, 6, "FX1");
  w.Str(122, 6, "A8888");
  w.Str(129, 6, "900");
  cpx.insert(cpx.end(), rec.begin(), rec.end());
  WriteFileAtomic(home.Path() / kCpxFixSizeFile, cpx);
  // The register entry and the one fitting together give two openings.
  ASSERT_TRUE(LoadFszMemberLists(ed, 7));
  ASSERT_EQ(ed.Lists.Tateg.size(), 2u);

  for (const char* name : {"FX3", "FX1", "AW1"}) {
    FixAllRec o;
    o.FixName = name;
    ed.Floor.FixAllList.push_back(o);
  }
  ASSERT_TRUE(SaveFszFloor(ed));
  const auto before = Bytes("FixAll2.vrb");
  ClearFszFloor(ed);
  ASSERT_TRUE(LoadFszFloor(ed));
  ASSERT_EQ(ed.Floor.FixAllList.size(), 3u);
  EXPECT_EQ(ed.Floor.FixAllList[0].FixName, "FX3");
  // A register size is shown as width*height; a fitting with its width open shows W; names found
  // in neither list come back unchanged.
  EXPECT_EQ(OpeningSizeName(ed, "FX3"), "1200*900");
  EXPECT_EQ(OpeningSizeName(ed, "FX1"), "W*900");
  EXPECT_EQ(OpeningSizeName(ed, "AW1"), "AW1");
  EXPECT_EQ(OpeningSizeName(ed, "FX7"), "FX7");
  ASSERT_TRUE(SaveFszFloor(ed));
  // A load and save with no changes give the same FixAll bytes.
  EXPECT_EQ(Bytes("FixAll2.vrb"), before);

  // A fitting count not above the register count adds nothing; without
  // "TategFN1.vrb" the earlier register is read.
  PutI32At(cpx, 0, 1);
  WriteFileAtomic(home.Path() / kCpxFixSizeFile, cpx);
  fs::remove(home.Path() / kTategFN1File);
  WriteCountedFile<TategLegacyRec>(home.Path() / kTategFile, {[] {
                                     TategLegacyRec r;
                                     r.Name = "FX3";
                                     r.Size = {"800", "2000", "", "", ""};
                                     return r;
                                   }()});
  ASSERT_TRUE(LoadFszMemberLists(ed, 7));
  ASSERT_EQ(ed.Lists.Tateg.size(), 1u);
  EXPECT_EQ(OpeningSizeName(ed, "FX3"), "800*2000");
}

// A project whose register 建具開口 wrote: the fittings list shows its
// names cut to the 6 bytes of a placed opening (never half a character),
// and a wall-beam file left from the earlier register pairs with nothing.
TEST_F(FszFilesTest, FittingsOfTheNewRegisterTakeTheOpeningsNames) {
  std::vector<TategFN1Rec> reg(2);
  reg[0].Name = "DOOR-LONG1";
  reg[1].Name = "W窓ＡＢ";
  reg[1].Shape = "15";
  reg[1].Size = {"0.3", "", "", "", ""};
  WriteRegisterFile(home.Path(), reg);
  WriteCountedFile<TategWallGRec>(home.Path() / kTategWallFile, {[] {
                                    TategWallGRec w;
                                    w.Name = "WG1";
                                    return w;
                                  }()});
  ASSERT_TRUE(LoadFszMemberLists(ed, 7));
  ASSERT_EQ(ed.Lists.Tateg.size(), 2u);
  // Names are cut to 6 bytes without splitting a character, so the second name keeps fewer
  // characters.
  EXPECT_EQ(ed.Lists.Tateg[0].Name, "DOOR-L");
  EXPECT_EQ(ed.Lists.Tateg[1].Name, "W窓Ａ");
  EXPECT_EQ(ed.Lists.Tateg[1].Shape, "15");
  EXPECT_EQ(ed.Lists.Tateg[1].Size[0], "0.3");
  // Wall beams pair with nothing under the new register, so each entry gets an empty name.
  EXPECT_EQ(ed.Lists.TategWall, (std::vector<std::string>{"", ""}));

  // With the earlier register the wall beams pair with its entries.
  fs::remove(home.Path() / kTategFN1File);
  WriteCountedFile<TategLegacyRec>(home.Path() / kTategFile, {TategLegacyRec{}, TategLegacyRec{}});
  ASSERT_TRUE(LoadFszMemberLists(ed, 7));
  // With the earlier register, the one wall-beam record pairs with the first entry, and the second
  // entry stays empty.
  EXPECT_EQ(ed.Lists.TategWall, (std::vector<std::string>{"WG1", ""}));
}

TEST_F(FszFilesTest, ResetEmptiesEveryTableAndRebuildsFromTheGrid) {
  Fill();
  ClearFszFloor(ed);
  const FszFloor& f = ed.Floor;
  // Clearing leaves every count at zero and every list empty, and no member counts as named.
  EXPECT_EQ(f.ColumnCount() + f.XingCount() + f.LineCount() + f.GroupCount(), 0);
  EXPECT_TRUE(f.RPlate.empty() && f.Slab.empty() && f.FixAllList.empty() && f.ColumnIron.empty());
  EXPECT_FALSE(HasNamedMembers(f));

  // 抹消: the floor starts again from "Grid.vrb".
  ed.Grid.Points[4].DX = 0.5f;
  SaveGridFile(home.Path(), ed.Grid);
  ResetFszFloorToGrid(ed);
  ASSERT_EQ(f.ColumnCount(), 6);
  EXPECT_FLOAT_EQ(f.Column[4].X, 6.5f);
  EXPECT_EQ(f.Column[4].EccModeX, 3);
  EXPECT_FLOAT_EQ(f.Column[4].Level, kFszUnsetLevel);
  EXPECT_FLOAT_EQ(f.Column[4].GLLevel, kFszUnsetLevel);
  ASSERT_EQ(f.GroupCount(), 5);
  // A rebuilt segment gets the end marks A and C and unset levels; its side list has one entry per
  // segment.
  EXPECT_EQ(f.Gbw(0, 0).EndSt, "A");
  EXPECT_EQ(f.Gbw(0, 0).EndEd, "C");
  EXPECT_EQ(f.Gbw(0, 1).StColumnW, 1);
  EXPECT_FLOAT_EQ(f.Gbw(0, 1).HeightEd, kFszUnsetLevel);
  EXPECT_EQ(f.SlabSide[0].size(), 2u);
  ed.Floor.Slab.push_back(Region("S1", {0, 1, 4, 3}, 0));
  // A named slab region by itself makes the floor count as having named members.
  EXPECT_TRUE(HasNamedMembers(f));
}

}  // namespace
}  // namespace vorb
