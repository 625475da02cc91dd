#include <gtest/gtest.h>

#include "finishing/SteelListFixture.h"
#include "common/Numerics.h"
#include "finishing/steel/SteelLists.h"

namespace vorb {
namespace {

struct Lists {
  test::SteelProject p;
  SteelListData d;
  Lists() {
    InitSteelLists(d, p.work, 3);
    BuildInitialSteelLists(d);
    LoadSteelFloorFiles(d);
  }
  std::vector<std::string> Names(int32_t floor, int32_t kind) {
    d.CurFloor = floor;
    d.Kind = kind;
    std::vector<std::string> out;
    for (const SteelGridRow& r : SteelMemberRows(d)) out.push_back(r[0]);
    return out;
  }
  // Loads a member, gives it a size and registers it.
  void GiveSize(int32_t floor, int32_t kind, const std::string& name, const std::string& size) {
    d.CurFloor = floor;
    d.Kind = kind;
    ResetSteelEditor(d);
    ASSERT_TRUE(LoadEditMember(d, name));
    SteelEntryRow row = EditEntryRow(d);
    ASSERT_TRUE(ApplySteelSize(d, size, 0, true, row).Applied);
    ASSERT_TRUE(RegisterEditMember(d, size, true));
  }
  const SteelMemberRec& Find(int32_t floor, int32_t kind, const std::string& name) {
    for (const SteelMemberRec& r : d.Floor(floor).Members)
      if (r.Kind == kind && r.Name == name) return r;
    static const SteelMemberRec none;
    ADD_FAILURE() << name;
    return none;
  }
};

TEST(SteelLists, InitialBuildFromTheMemberLists) {
  Lists l;
  // Floor entry 1: girders only; columns are 柱 whatever their names.
  EXPECT_TRUE(l.Names(1, 1).empty());
  EXPECT_EQ(l.Names(1, 3), (std::vector<std::string>{"FG1"}));
  EXPECT_EQ(l.Names(1, 4), (std::vector<std::string>{"FB1"}));
  EXPECT_EQ(l.Names(1, 5), (std::vector<std::string>{"fcg1"}));
  EXPECT_EQ(l.Names(2, 1), (std::vector<std::string>{"C1", "C2"}));
  EXPECT_EQ(l.Names(3, 5), (std::vector<std::string>{"FCG1", "fcg2", "FCB1", "CG1", "CB1"}));
  EXPECT_EQ(l.Names(3, 3), (std::vector<std::string>{"G1", "FG2"}));
  EXPECT_EQ(l.Names(3, 4), (std::vector<std::string>{"FB2", "B1"}));
  for (int32_t k : {2, 6, 7}) EXPECT_TRUE(l.Names(2, k).empty()) << k;
  const SteelMemberRec& c2 = l.Find(2, 1, "C2");
  EXPECT_FLOAT_EQ(c2.Size[1], 0.7f);
  EXPECT_EQ(c2.Shape, 1);
  EXPECT_FLOAT_EQ(l.Find(3, 3, "G1").Size[1], 0.8f);
  for (int32_t f = 1; f <= 3; ++f) EXPECT_TRUE(std::filesystem::exists(l.p.work / SteelFloorListName(f))) << f;

  // Once a file holds a steel entry the member lists are not read again.
  std::filesystem::remove(l.p.work / "GirderLstNew.vrb");
  SteelListData again;
  InitSteelLists(again, l.p.work, 3);
  BuildInitialSteelLists(again);
  LoadSteelFloorFiles(again);
  again.CurFloor = 3;
  again.Kind = 3;
  EXPECT_EQ(SteelMemberRows(again).size(), 2u);
}

TEST(SteelLists, FilesOfThePlanEditorStillGetTheBuild) {
  test::SteelProject p;
  // The plan editor wrote its own entries only (no steel entry yet): a
  // wall type and its rooms' column and beam sizes.
  auto own = [](int32_t kind, const char* name, float a, float b) {
    SteelMemberRec r;
    r.Kind = kind;
    r.WallType = 1;
    r.Name = name;
    r.Size = {a, b, 0};
    return r;
  };
  const std::vector<SteelMemberRec> plans{own(5, "LGS65", 0.065f, 2), own(1, "C", 0.5f, 0.5f), own(2, "B", 0.3f, 0.6f)};
  for (int32_t f = 1; f <= 3; ++f) WriteSteelFloorList(p.work, f, f >= 2 ? plans : std::vector<SteelMemberRec>{}, {});
  SteelListData d;
  InitSteelLists(d, p.work, 3);
  BuildInitialSteelLists(d);
  LoadSteelFloorFiles(d);
  d.CurFloor = 2;
  d.Kind = 1;
  EXPECT_EQ(SteelMemberRows(d).size(), 2u);  // the columns as 柱
  d.Kind = 2;
  EXPECT_TRUE(SteelMemberRows(d).empty());   // no girder as 間柱
  d.Kind = 5;
  EXPECT_EQ(SteelMemberRows(d).size(), 5u);  // 片持梁, not the wall type
  EXPECT_EQ(d.Floor(2).Members.front().Name, "LGS65");  // kept
  EXPECT_EQ(d.Floor(2).Members.size(), 3u + 2u + 9u);
}

TEST(SteelLists, SizeEntryAndRegistration) {
  Lists l;
  l.d.CurFloor = 2;
  l.d.Kind = 1;
  SteelEntryRow row{"C9", "", ""};
  // No member in the editor: the size is refused, registration does nothing.
  EXPECT_FALSE(ApplySteelSize(l.d, "4-200*250*7*7.5", 50, true, row).Applied);
  EXPECT_FALSE(RegisterEditMember(l.d, "4-200*250*7*7.5", true));
  // A new member without concrete sizes: clearance 50 gives 350 × 300.
  l.d.NewMode = true;
  EXPECT_TRUE(TakeEntryRow(l.d, row).empty());
  EXPECT_FLOAT_EQ(l.d.Edit.Size[0], kSteelNoSize);
  const SteelApply a = ApplySteelSize(l.d, "4-200*250*7*7.5", 50, true, row);
  ASSERT_TRUE(a.Applied);
  EXPECT_EQ(row, (SteelEntryRow{"C9", "350", "300"}));
  ASSERT_TRUE(RegisterEditMember(l.d, "4-200*250*7*7.5", true));
  const SteelMemberRec& c9 = l.Find(2, 1, "C9");
  EXPECT_EQ(c9.SizeText, "rdy_4-200*250*7*7.5");
  EXPECT_EQ(c9.SteelFlag, 1);
  EXPECT_EQ(c9.Shape, 1);
  EXPECT_EQ(c9.EndPiece - c9.FirstPiece, 3);
  EXPECT_FLOAT_EQ(c9.Size[0], 0.35f);
  // Registered again without plates: no size text, no plates.
  l.d.NewMode = false;
  ResetSteelEditor(l.d);
  ASSERT_TRUE(LoadEditMember(l.d, "C9"));
  EXPECT_EQ(EditEntryRow(l.d), (SteelEntryRow{"C9", "350", "300"}));
  ResetMemberSteel(l.d);
  EXPECT_TRUE(l.d.Cur().Shapes.empty());
  EXPECT_TRUE(l.Find(2, 1, "C9").SizeText.empty());
  // A bad concrete size is refused and leaves the editor empty.
  EXPECT_EQ(TakeEntryRow(l.d, {"C10", "3x0", ""}), NotRealMessage("3x0"));
  EXPECT_FALSE(l.d.Loaded);
  // A size −9999 or 9999 shows empty.
  SteelMemberRec& c1 = l.d.Floor(2).Members[0];
  c1.Size = {-9999.0f, 9999.0f, 0};
  ResetSteelEditor(l.d);
  ASSERT_TRUE(LoadEditMember(l.d, "C1"));
  EXPECT_EQ(EditEntryRow(l.d), (SteelEntryRow{"C1", "", ""}));
  // More than 30 plates on one member are refused.
  for (int k = 0; k < 10; ++k) ApplySteelSize(l.d, "4-200*250*7*7.5", 0, true, row);
  EXPECT_EQ(l.d.Work.size(), 30u);
  EXPECT_FALSE(ApplySteelSize(l.d, "4-200*250*7*7.5", 0, true, row).Applied);
}

TEST(SteelLists, DeletingKeepsEveryOtherRunOnItsOwnPlates) {
  Lists l;
  l.GiveSize(3, 1, "C1", "4-200*250*7*7.5");  // plates 0 … 2
  l.GiveSize(3, 1, "C2", "5-100*80*12");      // 3 … 6
  l.GiveSize(3, 3, "G1", "1-100*100*10*10");  // 7 … 8
  const SteelShapeRec g1First = l.d.Floor(3).Shapes[7];
  l.d.CurFloor = 3;
  l.d.Kind = 1;
  DeleteSelectedMembers(l.d, {"C2"});
  EXPECT_EQ(l.d.Floor(3).Shapes.size(), 5u);
  const SteelMemberRec& c1 = l.Find(3, 1, "C1");
  const SteelMemberRec& g1 = l.Find(3, 3, "G1");
  EXPECT_EQ(c1.FirstPiece, 0);
  EXPECT_EQ(c1.EndPiece, 3);
  EXPECT_EQ(g1.FirstPiece, 3);
  EXPECT_EQ(g1.EndPiece, 5);
  EXPECT_EQ(EncodeRecord(l.d.Floor(3).Shapes[3]), EncodeRecord(g1First));
  // A steel reset of C1 moves G1's run down too; C1's new size follows.
  ResetSteelEditor(l.d);
  ASSERT_TRUE(LoadEditMember(l.d, "C1"));
  ResetMemberSteel(l.d);
  EXPECT_EQ(l.Find(3, 3, "G1").FirstPiece, 0);
  EXPECT_EQ(l.Find(3, 3, "G1").EndPiece, 2);
  EXPECT_EQ(EncodeRecord(l.d.Floor(3).Shapes[0]), EncodeRecord(g1First));
  l.GiveSize(3, 1, "C1", "4-200*250*7*7.5");
  EXPECT_EQ(l.Find(3, 1, "C1").FirstPiece, 2);
  EXPECT_EQ(l.Find(3, 1, "C1").EndPiece, 5);
}

TEST(SteelLists, PasteToOtherFloors) {
  Lists l;
  l.GiveSize(2, 1, "C1", "4-200*250*7*7.5");
  l.d.CurFloor = 2;
  l.d.Kind = 1;
  int asked = 0;
  // No answer: nothing is copied, also to floor 1 that has no C1.
  PasteMembersToFloors(l.d, {"C1"}, {1, 3}, [&] { return ++asked, false; });
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(l.Names(1, 1).empty());
  l.d.CurFloor = 2;
  l.d.Kind = 1;
  PasteMembersToFloors(l.d, {"C1"}, {1, 2, 3}, [&] { return ++asked, true; });
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(l.Names(1, 1), (std::vector<std::string>{"C1"}));
  EXPECT_EQ(l.Names(3, 1), (std::vector<std::string>{"C2", "C1"}));  // replaced, appended
  const SteelMemberRec& c = l.Find(3, 1, "C1");
  EXPECT_EQ(c.SizeText, "rdy_4-200*250*7*7.5");
  ASSERT_EQ(c.EndPiece - c.FirstPiece, 3);
  EXPECT_EQ(EncodeRecord(l.d.Floor(3).Shapes[static_cast<size_t>(c.FirstPiece)]),
            EncodeRecord(l.d.Floor(2).Shapes[0]));
  EXPECT_EQ(l.Names(2, 1), (std::vector<std::string>{"C1", "C2"}));  // the source floor unchanged
}

}  // namespace
}  // namespace vorb
