// The member list table's rules: duplicate names, the cells of the name
// grid, floor stepping, range copy and erase on the lists, and what each
// print command asks and prints.
#include <gtest/gtest.h>

#include "specs/MemberLst.h"

namespace vorb {
namespace {

TEST(MemberLstDuplicates, NamesCompareByteForByte) {
  const struct {
    std::vector<std::string> names;
    bool duplicate;
  } cases[] = {
      {{"C1", "c1"}, false}, {{"C1", "C1 "}, false},
      {{"", ""}, true},      {{"C1", "C2", "C3", "C2"}, true},
      {{"G1"}, false},       {{}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasDuplicateNames(c.names), c.duplicate) << ::testing::PrintToString(c.names);
  }
}

TEST(MemberLstCells, TwentyNamesAColumnAndRangesMapBack) {
  EXPECT_EQ(MemberCellOf(0), (MemberCell{1, 1}));
  EXPECT_EQ(MemberCellOf(19), (MemberCell{1, 20}));
  EXPECT_EQ(MemberCellOf(20), (MemberCell{2, 1}));
  // Column 2, row 1 alone is record 21.
  const MemberCellRange second{2, 2, 1, 1};
  EXPECT_FALSE(InMemberRange(0, second));
  EXPECT_TRUE(InMemberRange(20, second));
  EXPECT_FALSE(InMemberRange(21, second));
  // The empty range holds no cell.
  EXPECT_FALSE(InMemberRange(0, MemberCellRange{}));
}

TEST(MemberLstFloors, StepsWrapByKind) {
  // 2 basements, 3 floors above ground: entries 1 (foundation) to 6.
  const int32_t fc = 6, b = 2;
  const struct {
    int32_t kind, from;
    bool up;
    int32_t to;
  } cases[] = {
      {kLstBColumn, 4, true, 4},   // base columns stop at their top entry
      {kLstBColumn, 2, false, 4},  // and wrap down to it in one step
      {kLstBColumn, 3, true, 4},  {kLstColumn, 2, false, 6}, {kLstColumn, 6, true, 2},
      {kLstGirder, 1, false, 6},  {kLstGirder, 6, true, 1},  {kLstGirder, 3, false, 2},
  };
  for (const auto& c : cases) {
    const int32_t got = c.up ? MemberFloorUp(c.kind, c.from, fc, b) : MemberFloorDown(c.kind, c.from, fc, b);
    EXPECT_EQ(got, c.to) << "kind " << c.kind << " from " << c.from << (c.up ? " up" : " down");
  }
  EXPECT_EQ(MemberTableFloor(kLstColumn, 1, fc, b), 2);
  EXPECT_EQ(MemberTableFloor(kLstBColumn, 6, fc, b), 4);
  EXPECT_EQ(MemberTableFloor(kLstGirder, 1, fc, b), 1);
}

// Girder lists on floors 3 and 4 with their continuous-footing names.
LstLists Girders() {
  LstLists l;
  for (int i = 1; i <= 6; ++i) {
    GirderLstRec g;
    g.Name = "G" + std::to_string(i);
    g.WidthA = 0.1f * i;
    l.Girder[3].push_back(g);
    NunoLstEntry n = NewNunoLstEntry();
    n.Name = "FN" + std::to_string(i);
    l.Nuno[3].push_back(n);
  }
  GirderLstRec g9;
  g9.Name = "G9";
  l.Girder[4].push_back(g9);
  l.Nuno[4].push_back(NewNunoLstEntry());
  return l;
}

TEST(MemberLstCopy, RangeGoesToTheEndOfTheTargetFloorWithItsParallelEntries) {
  LstLists l = Girders();
  // Column 1, rows 3 to 5: records 3, 4 and 5.
  EXPECT_EQ(CopyMemberRange(l, kLstGirder, {1, 1, 3, 5}, 3, 4), 3);
  ASSERT_EQ(l.Girder[4].size(), 4u);
  EXPECT_EQ(l.Girder[4][0].Name, "G9");
  EXPECT_EQ(l.Girder[4][1].Name, "G3");
  EXPECT_EQ(l.Girder[4][3].Name, "G5");
  EXPECT_FLOAT_EQ(l.Girder[4][1].WidthA, 0.3f);
  ASSERT_EQ(l.Nuno[4].size(), 4u);
  EXPECT_EQ(l.Nuno[4][1].Name, "FN3");
  EXPECT_EQ(l.Nuno[4][3].Name, "FN5");
  EXPECT_EQ(l.Girder[3].size(), 6u);  // the source stays
}

TEST(MemberLstCopy, WithinOneListDoublesTheSelectionOnce) {
  LstLists l;
  for (const char* n : {"F1", "F2", "F3"}) {
    FootingLstRec f;
    f.Name = n;
    l.Footing.push_back(f);
  }
  for (const char* n : {"S1", "S2"}) {
    SlabLstRec s;
    s.Name = n;
    l.Slab.push_back(s);
    VoidLstRec v = NewVoidLstRec();
    v.XU = std::string(n) + "a";
    l.SlabVoid.push_back(v);
  }
  EXPECT_EQ(CopyMemberRange(l, kLstFooting, {1, 1, 1, 3}, 1, 1), 3);
  ASSERT_EQ(l.Footing.size(), 6u);
  EXPECT_EQ(l.Footing[3].Name, "F1");
  EXPECT_EQ(l.Footing[5].Name, "F3");
  // Slabs take their opening records along; the floors do not matter.
  EXPECT_EQ(CopyMemberRange(l, kLstSlab, {1, 1, 2, 2}, 3, 7), 1);
  ASSERT_EQ(l.Slab.size(), 3u);
  ASSERT_EQ(l.SlabVoid.size(), 3u);
  EXPECT_EQ(l.Slab[2].Name, "S2");
  EXPECT_EQ(l.SlabVoid[2].XU, "S2a");
  // Nothing stored as a range: nothing copied.
  EXPECT_EQ(CopyMemberRange(l, kLstFooting, {}, 1, 1), 0);
  EXPECT_EQ(l.Footing.size(), 6u);
}

TEST(MemberLstErase, RemovesTheRangeWithItsParallelEntries) {
  LstLists l = Girders();
  EXPECT_EQ(EraseMemberRange(l, kLstGirder, 3, {1, 1, 2, 4}), 3);
  ASSERT_EQ(l.Girder[3].size(), 3u);
  EXPECT_EQ(l.Girder[3][0].Name, "G1");
  EXPECT_EQ(l.Girder[3][1].Name, "G5");
  ASSERT_EQ(l.Nuno[3].size(), 3u);
  EXPECT_EQ(l.Nuno[3][1].Name, "FN5");
  EXPECT_EQ(l.Girder[4].size(), 1u);  // other floors untouched
  // An empty cell erases nothing.
  EXPECT_EQ(EraseMemberRange(l, kLstGirder, 3, {3, 3, 7, 7}), 0);
  EXPECT_EQ(l.Girder[3].size(), 3u);
}

TEST(MemberLstPrint, QuestionsByCommandAndKind) {
  using C = MemberPrintCommand;
  const std::string five = "\u3000\u3000\u3000\u3000\u3000", seven = five + "\u3000\u3000";
  const struct {
    C cmd;
    int32_t kind;
    std::string text;
  } cases[] = {
      {C::N7, kLstWall, "全部位を全階印刷します！<全項目>"},
      {C::N8, kLstWall, "全部位を全階印刷します！<基本データのみ>"},
      {C::N9, kLstFooting, "全部位を全階印刷します！<鉄筋のみ>"},
      {C::N12, kLstFooting, "基礎のデータを印刷します。" + five + "（基本データのみ）"},
      {C::N18, kLstFooting, "基礎のデータを印刷します。" + five + "（追加部のみ）"},
      {C::N13, kLstColumn, "柱のデータを印刷します。（全階）（鉄筋のみ）"},
      {C::N15, kLstGirder, "梁のデータを印刷します。（3F）（全項目）"},
      {C::N18, kLstBColumn, "基礎柱のデータを印刷します。（3F）（追加部のみ）"},
      {C::N13, kLstRPlate, "耐圧版のデータを印刷します。" + five + "（全項目）"},
      {C::N15, kLstSlab, "スラブのデータを印刷します。" + five + "（全項目）"},
      {C::N16, kLstSlab, "スラブのデータを印刷します。"},
      {C::N18, kLstSlab, "スラブのデータを印刷します。" + five + "（追加部のみ）"},
      {C::N11, kLstWall, "壁のデータを印刷します。" + seven + "（全項目）"},
      {C::N17, kLstWall, "壁のデータを印刷します。"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MemberPrintQuestion(c.cmd, c.kind, "3F"), c.text) << MemberPrintObjectName(c.cmd) << " kind " << c.kind;
  EXPECT_EQ(MemberPrintCaption(C::N12), "部位毎印刷(全階）\u3000\u3000\u3000\u3000基本データのみ");
}

TEST(MemberLstPrint, PlansCoverTheKindsFloorsAndSheets) {
  using C = MemberPrintCommand;
  // 2 basements, 3 above: entries 1..6; base columns on 2..4.
  const auto rebarOnly = MemberPrintPlan(C::N9, kLstFooting, 3, 6, 2);
  std::vector<MemberSheetRequest> bcols;
  for (const auto& r : rebarOnly)
    if (r.Kind == kLstBColumn) bcols.push_back(r);
  EXPECT_EQ(bcols, (std::vector<MemberSheetRequest>{{kLstBColumn, 2, false, true, false},
                                                    {kLstBColumn, 3, false, true, false},
                                                    {kLstBColumn, 4, false, true, false}}));
  // Kinds without a rebar sheet print their basic sheet, once.
  EXPECT_EQ(MemberPrintPlan(C::N13, kLstWall, 3, 6, 2),
            (std::vector<MemberSheetRequest>{{kLstWall, 1, true, false, false}}));
  // 1 footing, 5 column floors, 6 girder floors, pressure slab, slab, wall, 3 base-column floors.
  const auto all = MemberPrintPlan(C::N7, kLstFooting, 3, 6, 2);
  EXPECT_EQ(all.size(), 1u + 5u + 6u + 3u + 3u);
  EXPECT_EQ(all.front(), (MemberSheetRequest{kLstFooting, 1, true, true, true}));
  EXPECT_EQ(all[6], (MemberSheetRequest{kLstGirder, 1, true, true, true}));
  EXPECT_EQ(MemberPrintPlan(C::N15, kLstGirder, 3, 6, 2),
            (std::vector<MemberSheetRequest>{{kLstGirder, 3, true, true, true}}));
  EXPECT_EQ(MemberPrintPlan(C::N18, kLstColumn, 5, 6, 2),
            (std::vector<MemberSheetRequest>{{kLstColumn, 5, false, false, true}}));
}

}  // namespace
}  // namespace vorb
