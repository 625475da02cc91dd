#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "calc/basis/CalcWorkspace.h"

namespace vorb {
namespace {

TEST(CalcWorkspace, MemberWorkStartsWithItsMarkersAfterEveryReset) {
  CalcWorkspace w;
  w.Work.SlabRegions1[3] = 2;
  w.Work.SlabMarkers[0] = 1;
  w.Work.MemberName = "C1";
  w.Work.MemberCount = 4;
  w.Work.Vars.MemberHeight = 3.2f;
  w.Work.AddBars[0].Expr = "40d";
  w.Work.WallConnFormwork[5] = 1.5f;
  w.ResetMemberWork();
  for (int32_t v : w.Work.SlabRegions1) EXPECT_EQ(v, 9999);
  for (int32_t v : w.Work.SlabRegions2) EXPECT_EQ(v, 9999);
  for (int32_t v : w.Work.SlabMarkers) EXPECT_EQ(v, 5555);
  EXPECT_EQ(w.Work.MemberName, "");
  EXPECT_EQ(w.Work.MemberCount, 0);
  EXPECT_EQ(w.Work.Vars.MemberHeight, 0.0f);
  EXPECT_EQ(w.Work.AddBars[0].Expr, "");
  EXPECT_EQ(w.Work.WallConnFormwork[5], 0.0f);
}

TEST(CalcWorkspace, APassEmptiesEveryListItBuilds) {
  PassLists l;
  l.MemberBlocks.resize(1);
  l.SubLines.resize(1);
  l.ResultRecs.resize(1);
  for (int i = 0; i < kMiscLists; ++i) {
    l.MiscMemberBlocks[i].resize(1);
    l.MiscSubLines[i].resize(1);
    l.MiscResultRecs[i].resize(1);
  }
  l.Level1List.resize(2);
  for (auto& v : l.Level2Lists) v.resize(1);
  l.FreeAll();
  EXPECT_TRUE(l.MemberBlocks.empty() && l.SubLines.empty() && l.ResultRecs.empty() && l.Level1List.empty());
  for (int i = 0; i < kMiscLists; ++i)
    EXPECT_TRUE(l.MiscMemberBlocks[i].empty() && l.MiscSubLines[i].empty() && l.MiscResultRecs[i].empty()) << i;
  for (const auto& v : l.Level2Lists) EXPECT_TRUE(v.empty());
}

// Blocks of a cleared list are handed to the next members: each comes back
// as empty as a new block, also one read from a file with bytes outside
// its fields (a diverted block of the misc pass) or filled by a pass, so
// the files the next members write carry nothing of an earlier one.
TEST(CalcWorkspace, ABlockHandedOnAgainIsAsEmptyAsANewOne) {
  const std::vector<uint8_t> empty = EncodeRecord(MemberBlock{});
  std::vector<uint8_t> image = empty;
  image[0] = 3;  // name "CK1"
  image[1] = 'C';
  image[2] = 'K';
  image[3] = '1';
  image[108 + 137] = 0x5A;  // unnamed, between the concrete quantity and its added kinds
  PassLists l;
  l.MiscMemberBlocks[1].push_back(DecodeRecord<MemberBlock>(image));
  std::unique_ptr<MemberBlock> held;
  l.MemberBlocks.Renew(held);
  held->Name = "G1";
  held->Conc.RowFormula[7] = "-(6.00*0.150*0.100)";
  held->BarRowQty[99] = "12.50";
  l.MemberBlocks.Adopt(std::move(held));
  ASSERT_EQ(l.MemberBlocks.size(), 1u);
  EXPECT_EQ(l.MemberBlocks[0].Conc.RowFormula[7], "-(6.00*0.150*0.100)");

  l.FreeAll();
  std::vector<std::unique_ptr<MemberBlock>> next(3);
  for (auto& b : next) {
    l.MemberBlocks.Renew(b);
    EXPECT_EQ(EncodeRecord(*b), empty);
  }
  // A block a pass still holds is emptied in place.
  next[0]->Memo = "壁 W1";
  MemberBlock* same = next[0].get();
  l.MemberBlocks.Renew(next[0]);
  EXPECT_EQ(next[0].get(), same);
  EXPECT_EQ(EncodeRecord(*next[0]), empty);
}

// The storage of a block of one run serves the next run's blocks: the new
// block is built afresh over it, raw image included.
TEST(CalcWorkspace, ABlockOnTheStorageOfAFilledOneIsEmpty) {
  const std::vector<uint8_t> empty = EncodeRecord(MemberBlock{});
  std::vector<uint8_t> image = empty;
  image[108 + 137] = 0x5A;
  std::set<const void*> used;
  {
    PassLists l;
    for (int i = 0; i < 3; ++i) {
      l.MemberBlocks.push_back(DecodeRecord<MemberBlock>(image));
      l.MemberBlocks.back().BarRowQty[99] = "12.50";
      used.insert(&l.MemberBlocks.back());
    }
  }
  PassLists next;
  bool reused = false;
  for (int i = 0; i < 3; ++i) {
    MemberBlock& b = next.MemberBlocks.emplace_back();
    reused = reused || used.count(&b) != 0;
    EXPECT_EQ(EncodeRecord(b), empty);
  }
  EXPECT_TRUE(reused);
}

// A block a pass held to its end waits for a later pass, which gets it
// emptied of everything the member put into it.
TEST(CalcWorkspace, ABlockAPassGaveBackComesBackEmpty) {
  const std::vector<uint8_t> empty = EncodeRecord(MemberBlock{});
  std::unique_ptr<MemberBlock> b = TakeEmptyBlock();
  const MemberBlock* given = b.get();
  b->Name = "G1";
  b->Conc.Kind = 2;
  b->Conc.RowKind[3] = 4;
  b->Conc.RowFormula[7] = "-(6.00*0.150*0.100)";
  b->Earth[9].Qty = "3.20";
  b->BarRowQty[100] = "12.50";
  b->BarAddWelds[9] = "2";
  GiveBackBlock(std::move(b));
  const std::unique_ptr<MemberBlock> again = TakeEmptyBlock();
  EXPECT_EQ(again.get(), given);
  EXPECT_EQ(EncodeRecord(*again), empty);
}

TEST(CalcWorkspace, TheMembersGradeCopiesReachItsAddedBars) {
  RangeMaxRec range;
  range.RebarName[2] = "D13";
  range.JointFlags[1] = 1;  // girder items naming L get laps
  CalcWorkspace w;
  w.Range = &range;
  w.PartIndex = kPartGirder;
  w.Work.MemberCount = 2;
  w.Work.Vars.SpanLength = 7.0f;
  w.Work.AddGradeJoint[3] = "0.5m";
  w.Work.AddBars[0] = {"L", "1", 2, "通し"};
  MemberBlock b;
  CalcAddBarItems(w.Formula1, w.AddContextOfMember(), w.Work.AddBars, b, [](int32_t) { return 3; });
  EXPECT_EQ(b.BarAddFormula[0], "7.00+0.50*1");
  EXPECT_EQ(b.BarAddProduct[0], "=7.50*1*2");
  EXPECT_EQ(b.BarAddQty[0], "15.00");
}

}  // namespace
}  // namespace vorb
