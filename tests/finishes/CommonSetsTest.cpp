// Common material sets: copies into rooms, the copy history and its
// stepping, the change of a material across rooms, small-part picks.
#include <gtest/gtest.h>

#include "finishes/FiniCommonSets.h"

namespace vorb {
namespace {

// The tab used by most tests. Rooms on tab 3 show that a change stays within its own tab.
constexpr int kTab = 2;

ScheduleMaterialRec Row(int32_t code, const std::string& name, const std::string& unit = "") {
  ScheduleMaterialRec m;
  m.SetI32(116, code);
  m.SetStr(120, 100, name);
  m.SetStr(322, 20, unit);
  return m;
}

// A room of tab t with the given rows; every reference -1.
void AddRoom(TCFRData& d, int t, const std::string& name, const std::vector<ScheduleMaterialRec>& rows) {
  ScheduleRoomRec r;
  r.SetName(name);
  // The same half-open run as in the form test. A room added after a room with two rows starts at
  // 2.
  auto first = static_cast<int32_t>(d.ScheduleMaterials[t].size());
  d.ScheduleMaterials[t].insert(d.ScheduleMaterials[t].end(), rows.begin(), rows.end());
  r.SetRun(first, static_cast<int32_t>(d.ScheduleMaterials[t].size()));
  for (int g = 0; g < 6; ++g) SetRoomCopyRef(r, g, -1);
  d.ScheduleRooms[t].push_back(r);
}

std::vector<std::string> Names(const TCFRData& d, int t, int room) {
  std::vector<std::string> out;
  const auto& r = d.ScheduleRooms[t][room];
  for (int k = r.FirstRow(); k < r.EndRow(); ++k) out.push_back(d.ScheduleMaterials[t][k].Name());
  return out;
}

// A history entry of group g with one row named name.
void AddEntry(TCFRData& d, int g, const std::string& name) {
  CfrWorkEntry e;
  // Integers 0 and 4 hold the [begin, end) of the entry's rows in WallBzMaterials, and float 8
  // holds the group. The row's code is g*100+1, so g=4 gives 401 and Code()/100 gives the group
  // back.
  e.SetI32(0, static_cast<int32_t>(d.WallBzMaterials.size()));
  d.WallBzMaterials.push_back(Row(g * 100 + 1, name));
  e.SetI32(4, static_cast<int32_t>(d.WallBzMaterials.size()));
  e.SetF32(8, static_cast<float>(g));
  d.WallBzIds.push_back(e);
}

using Names_ = std::vector<std::string>;

TEST(CommonSetsCopy, ReplaceMovesTheNewPartAfterTheOthers) {
  TCFRData d;
  AddRoom(d, kTab, "A", {Row(101, "旧床"), Row(101, "↑"), Row(401, "巾木"), Row(301, "壁")});
  AddRoom(d, kTab, "B", {Row(101, "B床")});
  d.EditMaterials = {Row(401, "編集巾木"), Row(101, "新床"), Row(101, "↑")};
  CopyRefs refs;
  // Group 1 is replaced in the ticked room A. Its 旧床 and ↑ rows go, 巾木 and 壁 keep their order, and
  // the edit area's group-1 rows are appended. The 401 edit row is not copied into the room.
  CopyPartMaterialsReplace(d, kTab, 1, {true, false}, refs);
  EXPECT_EQ(Names(d, kTab, 0), (Names_{"巾木", "壁", "新床", "↑"}));
  const auto& a = d.ScheduleRooms[kTab][0];
  for (int k = a.FirstRow(); k < a.EndRow(); ++k)
    EXPECT_EQ(d.ScheduleMaterials[kTab][k].I32(4), d.ScheduleMaterials[kTab][k].Code() / 100 == 1 ? 1 : 0);
  EXPECT_EQ(Names(d, kTab, 1), (Names_{"B床"}));
  EXPECT_EQ(a.LastCopy(1), 0);
  EXPECT_EQ(d.ScheduleRooms[kTab][1].LastCopy(1), -1);
  ASSERT_EQ(d.WallBzIds.size(), 1u);
  // The stored entry spans all three edit rows, the 401 row included.
  EXPECT_EQ(d.WallBzIds[0].I32(4) - d.WallBzIds[0].I32(0), 3);  // the whole edit area
  EXPECT_EQ(ShowCopyEntry(d, refs), "1/1");
}

TEST(CommonSetsCopy, AddMergesCompositesByCode) {
  struct Case {
    const char* what;
    std::vector<ScheduleMaterialRec> room, edit;
    Names_ want;
  };
  // In the last case, the existing b pair is not doubled, and the rows end in the order 1, 4, 3,
  // the same order that PruneCopyHistory uses for entries.
  const Case cases[] = {
      {"sorted in by code", {Row(102, "b"), Row(102, "↑")},
       {Row(101, "a"), Row(101, "↑"), Row(103, "c"), Row(103, "↑")}, {"a", "↑", "b", "↑", "c", "↑"}},
      {"one the room has", {Row(101, "a"), Row(101, "↑")}, {Row(101, "a"), Row(101, "↑")}, {"a", "↑"}},
      {"unclosed rows stay in place", {Row(103, "open")}, {Row(101, "a"), Row(101, "↑")}, {"a", "↑", "open"}},
      {"parts in page order", {Row(301, "壁"), Row(101, "b"), Row(101, "↑"), Row(401, "巾")},
       {Row(101, "b"), Row(101, "↑")}, {"b", "↑", "巾", "壁"}},
  };
  for (const auto& c : cases) {
    TCFRData d;
    AddRoom(d, kTab, "A", c.room);
    AddRoom(d, kTab, "B", {Row(101, "x")});
    d.EditMaterials = c.edit;
    CopyRefs refs;
    CopyPartMaterialsAdd(d, kTab, 1, {true, false}, refs);
    EXPECT_EQ(Names(d, kTab, 0), c.want) << c.what;
    // Room B is unticked and stays as it was. Each copy stores exactly one history entry.
    EXPECT_EQ(Names(d, kTab, 1), Names_{"x"}) << c.what;
    EXPECT_EQ(d.ScheduleRooms[kTab][0].LastCopy(1), 0) << c.what;
    EXPECT_EQ(d.WallBzIds.size(), 1u) << c.what;
  }
}

TEST(CommonSetsCopy, ClearRoomPartLeavesUntickedRooms) {
  TCFRData d;
  AddRoom(d, kTab, "A", {Row(101, "床"), Row(401, "巾木")});
  AddRoom(d, kTab, "B", {Row(101, "B床")});
  SetRoomCopyRef(d.ScheduleRooms[kTab][0], 1, 3);
  SetRoomCopyRef(d.ScheduleRooms[kTab][1], 1, 3);
  std::vector<bool> ticked{true, false};
  ClearRoomPartMaterials(d, kTab, 1, ticked);
  EXPECT_EQ(Names(d, kTab, 0), Names_{"巾木"});
  EXPECT_EQ(Names(d, kTab, 1), Names_{"B床"});
  EXPECT_EQ(d.ScheduleRooms[kTab][0].LastCopy(1), -1);
  EXPECT_EQ(d.ScheduleRooms[kTab][1].LastCopy(1), 3);
  // The tick vector is reset to all false after the clear.
  EXPECT_EQ(ticked, (std::vector<bool>{false, false}));
}

// A 天井 copy made before the 床 copies: clearing 床 must leave the 天井
// reference on the 天井 entry, on every tab.
TEST(CommonSetsCopy, ClearCommonFinishesRepointsEveryTab) {
  TCFRData d;
  AddEntry(d, 2, "天井A");  // 0
  AddEntry(d, 1, "床A");    // 1
  AddEntry(d, 1, "床B");    // 2
  AddEntry(d, 4, "巾木A");  // 3
  AddRoom(d, 2, "A", {});
  AddRoom(d, 3, "外", {});
  SetRoomCopyRef(d.ScheduleRooms[2][0], 2, 0);
  SetRoomCopyRef(d.ScheduleRooms[2][0], 1, 2);
  SetRoomCopyRef(d.ScheduleRooms[3][0], 4, 3);
  CopyRefs refs;
  // The floor entries must be listed into refs before the clear.
  ListPartCopyEntries(d, 1, refs);
  d.EditMaterials = {Row(101, "x")};
  ClearCommonFinishes(d, 1, refs);
  // Entries 0 and 3 survive and are renumbered 0 and 1. The outside room's reference therefore
  // moves from 3 to 1, and the ceiling reference keeps 0.
  ASSERT_EQ(d.WallBzIds.size(), 2u);
  EXPECT_EQ(d.WallBzMaterials[d.WallBzIds[0].I32(0)].Name(), "天井A");
  EXPECT_EQ(d.WallBzMaterials[d.WallBzIds[1].I32(0)].Name(), "巾木A");
  EXPECT_EQ(d.ScheduleRooms[2][0].LastCopy(2), 0);
  EXPECT_EQ(d.ScheduleRooms[2][0].LastCopy(1), -1);
  EXPECT_EQ(d.ScheduleRooms[3][0].LastCopy(4), 1);
  EXPECT_TRUE(refs.Entries.empty());
  EXPECT_TRUE(d.EditMaterials.empty());
}

TEST(CommonSetsHistory, PruneKeepsUsedEntriesOfAnyTabInPageOrder) {
  TCFRData d;
  AddEntry(d, 4, "巾木0");
  AddEntry(d, 4, "巾木1");
  AddEntry(d, 1, "床2");
  AddEntry(d, 3, "壁3");   // used only on 外部
  AddEntry(d, 2, "天井4");  // used by nobody
  AddRoom(d, 2, "r0", {});
  AddRoom(d, 2, "r1", {});
  AddRoom(d, 2, "r2", {});
  AddRoom(d, 3, "外", {});
  SetRoomCopyRef(d.ScheduleRooms[2][0], 4, 0);
  SetRoomCopyRef(d.ScheduleRooms[2][1], 4, 1);
  SetRoomCopyRef(d.ScheduleRooms[2][2], 1, 2);
  SetRoomCopyRef(d.ScheduleRooms[3][0], 3, 3);
  // Only entries some room references are kept, in page order 1, 4, 3, keeping the original order
  // within a group. References are renumbered: 2→0, 0→1, 1→2 and 3→3. The unused 天井4 is dropped.
  PruneCopyHistory(d);
  std::vector<std::string> names;
  for (const auto& e : d.WallBzIds) names.push_back(d.WallBzMaterials[e.I32(0)].Name());
  EXPECT_EQ(names, (Names_{"床2", "巾木0", "巾木1", "壁3"}));
  EXPECT_EQ(d.ScheduleRooms[2][2].LastCopy(1), 0);
  EXPECT_EQ(d.ScheduleRooms[2][0].LastCopy(4), 1);
  EXPECT_EQ(d.ScheduleRooms[2][1].LastCopy(4), 2);
  EXPECT_EQ(d.ScheduleRooms[3][0].LastCopy(3), 3);

  TCFRData none;
  AddEntry(none, 1, "床");
  AddRoom(none, 2, "r", {});
  // With no room referencing the entry, everything is dropped and the counter reads 0/0.
  PruneCopyHistory(none);
  CopyRefs refs;
  ListPartCopyEntries(none, 1, refs);
  EXPECT_TRUE(none.WallBzIds.empty());
  EXPECT_EQ(ShowCopyEntry(none, refs), "0/0");
}

TEST(CommonSetsHistory, LeavingStoresOneEntryAndNoneWhenEmpty) {
  TCFRData d;
  CopyRefs refs;
  // An empty edit area stores nothing. A second store of an unchanged set returns false.
  EXPECT_FALSE(KeepEditAsCopyEntry(d, 1, refs));
  d.EditMaterials = {Row(101, "a"), Row(101, "↑")};
  EXPECT_TRUE(KeepEditAsCopyEntry(d, 1, refs));
  EXPECT_FALSE(KeepEditAsCopyEntry(d, 1, refs));
  EXPECT_EQ(d.WallBzIds.size(), 1u);
  EXPECT_TRUE(KeepEditAsCopyEntry(d, 4, refs));  // another part is another set
}

TEST(CommonSetsHistory, SteppingAndTicks) {
  TCFRData d;
  AddEntry(d, 1, "床0");
  AddEntry(d, 4, "巾木");
  AddEntry(d, 1, "床2");
  AddRoom(d, kTab, "r0", {});
  AddRoom(d, kTab, "r1", {});
  SetRoomCopyRef(d.ScheduleRooms[kTab][1], 1, 2);
  CopyRefs refs;
  // Only the group-1 entries 0 and 2 are listed. Listing starts at the first of them, so stepping
  // back is refused.
  ListPartCopyEntries(d, 1, refs);
  EXPECT_EQ(refs.Entries, (std::vector<int>{0, 2}));
  EXPECT_EQ(StepCopyEntry(refs, 1, false), "このセットが【床】部一番目の共通材レイヤーです。");
  EXPECT_EQ(StepCopyEntry(refs, 1, true), std::nullopt);
  // StepCopyEntry moves only the position in refs. ShowCopyEntry gives the "2/2" text, and
  // EditMaterials afterwards holds entry 2's rows.
  EXPECT_EQ(ShowCopyEntry(d, refs), "2/2");
  EXPECT_EQ(d.EditMaterials.at(0).Name(), "床2");
  // Only r1 refers to the entry now shown, entry 2.
  EXPECT_EQ(TicksOfCopyEntry(d, kTab, 1, refs), (std::vector<bool>{false, true}));
  EXPECT_EQ(StepCopyEntry(refs, 1, true), "【床】部の共通材はこれ以上登録されていません。");
  CopyRefs empty;
  EXPECT_EQ(StepCopyEntry(empty, 1, false), "");
  EXPECT_EQ(StepCopyEntry(empty, 1, true), "【床】部の共通材はこれ以上登録されていません。");

  std::vector<bool> ticks{true, false, true, false, true};
  // Every tick after index 2 is flipped: [T,F,T,F,T] becomes [T,F,T,T,F].
  InvertTicksAfter(ticks, 2);
  EXPECT_EQ(ticks, (std::vector<bool>{true, false, true, true, false}));
}

TEST(CommonSetsChange, QuestionsByChangedFields) {
  MaterialTexts from{"床材", "t=2", "m2", "内装"};
  // Identical texts give no question. Only a changed unit is named, with its old and new text. All
  // four texts empty means a deletion.
  EXPECT_EQ(MaterialChangeQuestion(from, from), std::nullopt);
  auto unit = MaterialChangeQuestion(from, {"床材", "t=2", "㎡", "内装"});
  ASSERT_TRUE(unit);
  EXPECT_FALSE(unit->Deletion);
  EXPECT_EQ(unit->Question,
            "チェック指定された部屋の仕上表で画面上に表示されている材料の記述を\r\n[単位]の【m2】を⇒【㎡】へ\r\n"
            "変換します。\r\n実行してもよろしいですか？");
  auto del = MaterialChangeQuestion(from, {"", "", "", ""});
  ASSERT_TRUE(del);
  EXPECT_TRUE(del->Deletion);
  EXPECT_EQ(del->Question,
            "チェック指定された部屋の仕上表から画面上に表示されている材料を削除します\r\n実行してもよろしいですか？");
}

TEST(CommonSetsChange, RenameAndDeleteInTickedRoomsOnly) {
  TCFRData d;
  AddRoom(d, kTab, "A", {Row(101, "床材", "m2"), Row(101, "床材", "枚")});
  AddRoom(d, kTab, "B", {Row(101, "床材", "m2")});
  AddRoom(d, kTab, "C", {Row(101, "床材", "m2"), Row(101, "他")});
  AddRoom(d, 3, "外", {Row(101, "床材", "m2")});
  MaterialTexts from = TextsOf(Row(101, "床材", "m2"));
  EXPECT_EQ(RoomsUsingMaterial(d, kTab, from), (std::vector<bool>{true, true, true}));
  MaterialTexts to = from;
  to[0] = "新床材";
  // The match uses the unit as well, so A's 枚 row is left alone. Unticked B and the tab-3 room
  // keep 床材.
  ChangeMaterialInRooms(d, kTab, from, to, {true, false, true}, false);
  EXPECT_EQ(Names(d, kTab, 0), (Names_{"新床材", "床材"}));  // another unit is another material
  EXPECT_EQ(Names(d, kTab, 1), Names_{"床材"});
  EXPECT_EQ(Names(d, 3, 0), Names_{"床材"});

  ChangeMaterialInRooms(d, kTab, from, {}, {false, true, false}, true);
  EXPECT_TRUE(Names(d, kTab, 1).empty());
  // Deleting B's row at index 2 shifts the later runs. B becomes [2,2), and C starts at 2 instead
  // of 3.
  EXPECT_EQ(d.ScheduleRooms[kTab][1].FirstRow(), 2);
  EXPECT_EQ(d.ScheduleRooms[kTab][2].FirstRow(), 2);
  EXPECT_EQ(Names(d, kTab, 2), (Names_{"新床材", "他"}));
}

TEST(CommonSetsChange, MastersAndItemsTakeTheNewTexts) {
  TCFRData d;
  FiniMasterItem single;
  single.SetStr(16, 100, "床材");
  single.SetStr(218, 20, "m2");
  FiniMasterLayer layer;
  layer.SetStr(121, 100, "床材");
  layer.SetStr(323, 20, "m2");
  CfItemRec item;
  item.SetStr(16, 100, "床材");
  item.SetStr(218, 20, "m2");
  d.SingleMasters[1] = {single};
  d.SingleMasters[2] = {single};
  d.CompositeMasters[1] = {layer};
  d.RoomItems = {item};
  MaterialTexts from{"床材", "", "m2", ""};
  MaterialTexts to{"床材", "", "㎡", ""};
  // Group 1's single master, its composite layer and the room item all take ㎡. Group 2's master
  // keeps its exact bytes.
  RenameMaterialInMasters(d, 1, from, to);
  EXPECT_EQ(d.SingleMasters[1][0].Str(218, 20), "㎡");
  EXPECT_EQ(d.CompositeMasters[1][0].Str(323, 20), "㎡");
  EXPECT_EQ(d.RoomItems[0].Str(218, 20), "㎡");
  EXPECT_EQ(d.SingleMasters[2][0].b, single.b);  // another part's masters stay
}

TEST(CommonSetsPick, SmallPartsByPageAndItem) {
  struct Case {
    int page, index;
    const char* name;
    SmallPartPick::Kind kind;
    const char* text;
  };
  const Case cases[] = {
      {0, 1, "", SmallPartPick::Write, "*上げ裏"},
      {0, 0, "", SmallPartPick::FocusOnly, ""},
      {0, 3, "", SmallPartPick::Refused, "タブが[床]の時のみこの小部位は利用できます。"},
      {1, -1, "", SmallPartPick::Refused, "タブが[巾木]の時のみこの小部位は利用できます。"},
      {2, 8, "*RC壁/150/", SmallPartPick::Write, "*RC壁/150/内面壁"},
      {2, 9, "", SmallPartPick::Show, "「壁」の時は壁種および壁厚を決めてからこの小部位を付加できます"},
      {2, 8, "*RC壁/150/長い名前", SmallPartPick::Show, "*RC壁/150/長い名前内面壁"},
      {2, 3, "", SmallPartPick::Refused, "タブが[壁]の時のみこの小部位は利用できます。"},
      {3, 4, "", SmallPartPick::Write, "*手摺上役物"},
      {4, -1, "", SmallPartPick::FocusOnly, ""},
  };
  for (const auto& c : cases) {
    // Page 2, index 8 appends 内面壁 to the given wall name. Index 9 with no name shows the wall-kind
    // message. The long name gives Show rather than Write with the same joined text. Index -1 on
    // page 4 only moves the focus.
    auto p = PickSmallPart(c.page, c.index, c.name);
    EXPECT_EQ(p.What, c.kind) << c.page << "/" << c.index;
    EXPECT_EQ(p.Text, c.text) << c.page << "/" << c.index;
  }
}

}  // namespace
}  // namespace vorb
