// Rooms and places of the finishes schedule: the entry checks, the three
// ways a room is registered, the small-part headers and the room CSV.
#include <gtest/gtest.h>

#include "common/Cp932.h"
#include "common/Files.h"
#include "finishes/CFRRooms.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Sets raw record fields: part code at 116, a 100-byte name at 120 and a 100-byte spec at 221.
ScheduleMaterialRec Row(int32_t code, const std::string& name, const std::string& spec = "") {
  ScheduleMaterialRec m;
  m.SetI32(116, code);
  m.SetStr(120, 100, name);
  m.SetStr(221, 100, spec);
  return m;
}

// A room with its name and three heights at 112, 116 and 128, read back by RoomFlSl, RoomCeiling
// and RoomDado.
ScheduleRoomRec Room(const std::string& name, float flsl = 0, float ceiling = 2.4f, float dado = 0) {
  ScheduleRoomRec r;
  r.SetName(name);
  r.SetF32(112, flsl);
  r.SetF32(116, ceiling);
  r.SetF32(128, dado);
  return r;
}

// Fills the entry boxes a to e by position; the rise, f and g are "0" unless a test overwrites
// them.
RoomBoxes Boxes(const std::string& name, const std::string& a, const std::string& b, const std::string& c,
                const std::string& d = "0", const std::string& e = "0") {
  RoomBoxes x;
  x.Name = name;
  x.FlSl = a;
  x.Ceiling = b;
  x.Dado = c;
  x.FlRise = "0";
  x.D = d;
  x.E = e;
  x.F = "0";
  x.G = "0";
  return x;
}

// Adds a room with n rows to tab t.
void AddRoom(TCFRData& d, int t, const std::string& name, int n) {
  // Rows are appended to the tab's list, so rooms added in turn hold consecutive runs that do not
  // overlap.
  ScheduleRoomRec r = Room(name);
  auto first = static_cast<int32_t>(d.ScheduleMaterials[t].size());
  for (int i = 0; i < n; ++i) d.ScheduleMaterials[t].push_back(Row(101, name + std::to_string(i)));
  // The run end is one past the last row.
  r.SetRun(first, first + n);
  d.ScheduleRooms[t].push_back(r);
}

// A take-off room carrying 5 at 0 and a link at 24. The registration test shows links 2001 and
// 2002 following interior rooms 1 and 2, and 3000 following exterior room 0.
CfRoomRec Linked(int32_t link) {
  CfRoomRec cf;
  cf.SetI32(0, 5);
  cf.SetI32(24, link);
  return cf;
}

// --- registration --------------------------------------------------------------------

TEST(ScheduleRoomRegistration, EditedRoomIsStoredAndEveryRangeAndLinkFollows) {
  TCFRData d;
  AddRoom(d, kInteriorTab, "A", 2);
  AddRoom(d, kInteriorTab, "B", 1);
  AddRoom(d, kInteriorTab, "C", 3);
  AddRoom(d, kExteriorTab, "外壁", 1);
  // Linked(4001) matches no room here and stays as it is.
  d.TakeoffRooms = {Linked(2001), Linked(2002), Linked(3000), Linked(4001)};
  // B is marked, so the registration below replaces B's rows and settings.
  MarkEditedRoom(d, kInteriorTab, 1);
  // B now has three rows: C's range moves by two.
  std::vector<ScheduleMaterialRec> edit{Row(101, "P"), Row(101, "Q"), Row(201, "R")};
  RoomBoxes b = Boxes("出窓B", "0.1", "2.4", "0.9", "0.05", "0.3");
  b.FlRise = "0.2";
  // Registration returns nothing on success and names the offending box when refused.
  ASSERT_FALSE(RegisterScheduleRoom(d, {kInteriorTab, kInteriorBayWindow}, b, edit));

  const auto& rooms = d.ScheduleRooms[kInteriorTab];
  ASSERT_EQ(rooms.size(), 3u);
  EXPECT_EQ(rooms[1].Name(), "出窓B");
  EXPECT_EQ(rooms[1].I32(0), 0);
  // The stored heights differ from the boxes (FL-SL 0.15 from a 0.1, ceiling 2.5 from b 2.4, dado
  // 0), while the boxes stay as typed in the dimension text.
  EXPECT_FLOAT_EQ(RoomFlSl(rooms[1]), 0.15f);
  EXPECT_FLOAT_EQ(RoomCeiling(rooms[1]), 2.5f);
  EXPECT_FLOAT_EQ(RoomDado(rooms[1]), 0.0f);
  EXPECT_FLOAT_EQ(rooms[1].FlRise(), 0.2f);
  EXPECT_EQ(RoomPlaceKind(rooms[1]), kInteriorBayWindow);
  EXPECT_EQ(RoomDimensionText(rooms[1]), "a:0.1b:2.4c:0.9d:0.05e:0.3f:0g:0");
  std::vector<std::pair<int, int>> runs;
  for (const auto& r : rooms) runs.push_back({r.FirstRow(), r.EndRow()});
  // B grows from one row to three, so its run becomes 2 to 5 and C's moves by two to 5 to 8; A is
  // untouched.
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 2}, {2, 5}, {5, 8}}));
  const auto& rows = d.ScheduleMaterials[kInteriorTab];
  ASSERT_EQ(rows.size(), 8u);
  // B's last edited row R sits right before C's first row.
  EXPECT_EQ(rows[4].Name(), "R");
  EXPECT_EQ(rows[5].Name(), "C0");

  // Linked take-off rooms of this tab take range and heights; others stay.
  EXPECT_EQ(d.TakeoffRooms[0].I32(0), 0);
  // Room 2001 gets B's new run 2 to 5, ceiling 2.5, dado 0 and rise 0.2 at 860, and its 5 at 0
  // becomes 0. Room 2002 follows C's moved run but keeps 2.4.
  EXPECT_EQ(d.TakeoffRooms[0].I32(540), 2);
  EXPECT_EQ(d.TakeoffRooms[0].I32(544), 5);
  EXPECT_FLOAT_EQ(d.TakeoffRooms[0].F32(132), 2.5f);
  EXPECT_FLOAT_EQ(d.TakeoffRooms[0].F32(136), 0.0f);
  EXPECT_FLOAT_EQ(d.TakeoffRooms[0].F32(860), 0.2f);
  EXPECT_EQ(d.TakeoffRooms[1].I32(540), 5);
  EXPECT_EQ(d.TakeoffRooms[1].I32(544), 8);
  EXPECT_FLOAT_EQ(d.TakeoffRooms[1].F32(132), 2.4f);
  // The exterior link 3000 keeps its 5 until its own tab is registered, and 4001 gets no run.
  EXPECT_EQ(d.TakeoffRooms[2].I32(0), 5);
  EXPECT_EQ(d.TakeoffRooms[3].I32(540), 0);

  // The exterior tab's links follow its own registration.
  MarkEditedRoom(d, kExteriorTab, 0);
  // A "*" ceiling stores kDirectCeiling, and an outer wall keeps no dimension text. With no rows,
  // the linked run ends at 0.
  ASSERT_FALSE(RegisterScheduleRoom(d, {kExteriorTab, kOuterWall}, Boxes("外壁", "0", "*", "0"), {}));
  EXPECT_EQ(d.TakeoffRooms[2].I32(0), 0);
  EXPECT_EQ(d.TakeoffRooms[2].I32(544), 0);
  EXPECT_FLOAT_EQ(d.TakeoffRooms[2].F32(132), kDirectCeiling);
  EXPECT_EQ(RoomDimensionText(d.ScheduleRooms[kExteriorTab][0]), "");
}

TEST(ScheduleRoomRegistration, TabWithoutMarkedRoomIsRebuiltUnchanged) {
  TCFRData d;
  AddRoom(d, kInteriorTab, "A", 2);
  AddRoom(d, kInteriorTab, "B", 1);
  auto rooms = d.ScheduleRooms[kInteriorTab];
  auto rows = d.ScheduleMaterials[kInteriorTab];
  // No room of the tab is marked, so the call changes neither rooms nor rows yet reports no
  // refusal.
  ASSERT_FALSE(RegisterScheduleRoom(d, {kInteriorTab, 0}, Boxes("X", "0", "1", "0"), {Row(101, "Z")}));
  ASSERT_EQ(d.ScheduleRooms[kInteriorTab].size(), rooms.size());
  for (size_t i = 0; i < rooms.size(); ++i) EXPECT_EQ(d.ScheduleRooms[kInteriorTab][i].b, rooms[i].b);
  ASSERT_EQ(d.ScheduleMaterials[kInteriorTab].size(), rows.size());
}

TEST(NewRoomRegistration, InteriorBayWindowIsAlsoListedOutsideWithItsOwnRows) {
  TCFRData d;
  AddRoom(d, kExteriorTab, "外壁", 2);
  // The edit rows already end in a closer.
  std::vector<ScheduleMaterialRec> edit{Row(101, "M"), Row(101, "↑")};
  RoomBoxes b = Boxes("出窓", "0.1", "2.0", "0.9", "0.05", "0.15");
  b.F = "*RC壁/120/";
  // An interior bay window is also added to the exterior tab as kExteriorBayWindow, with the same
  // heights and its own copy of the rows after the two existing exterior rows (2 to 4).
  ASSERT_FALSE(RegisterNewRoom(d, {kInteriorTab, kInteriorBayWindow}, b, edit));
  ASSERT_EQ(d.ScheduleRooms[kInteriorTab].size(), 1u);
  const auto& in = d.ScheduleRooms[kInteriorTab][0];
  EXPECT_FLOAT_EQ(RoomFlSl(in), 0.15f);
  EXPECT_FLOAT_EQ(RoomCeiling(in), 2.25f);
  EXPECT_FLOAT_EQ(RoomDado(in), 0.0f);
  EXPECT_EQ(RoomPlaceKind(in), kInteriorBayWindow);
  EXPECT_EQ(RoomDimensionText(in), "a:0.1b:2.0c:0.9d:0.05e:0.15f:*RC壁/120/g:0");
  EXPECT_EQ(in.FirstRow(), 0);
  EXPECT_EQ(in.EndRow(), 2);
  // A new room has no copy in any of its six groups, shown as -1.
  for (int g = 0; g < 6; ++g) EXPECT_EQ(in.LastCopy(g), -1);

  ASSERT_EQ(d.ScheduleRooms[kExteriorTab].size(), 2u);
  const auto& out = d.ScheduleRooms[kExteriorTab][1];
  EXPECT_EQ(out.Name(), "出窓");
  EXPECT_EQ(RoomPlaceKind(out), kExteriorBayWindow);
  EXPECT_FLOAT_EQ(RoomCeiling(out), 2.25f);
  EXPECT_EQ(out.FirstRow(), 2);
  EXPECT_EQ(out.EndRow(), 4);
  EXPECT_EQ(d.ScheduleMaterials[kExteriorTab][2].Name(), "M");

  // A later registration of the interior copy leaves the exterior one alone.
  MarkEditedRoom(d, kInteriorTab, 0);
  ASSERT_FALSE(RegisterScheduleRoom(d, {kInteriorTab, kInteriorBayWindow}, b, {Row(101, "N")}));
  // The exterior copy keeps its first row M.
  EXPECT_EQ(d.ScheduleMaterials[kExteriorTab][2].Name(), "M");
  EXPECT_EQ(d.ScheduleRooms[kExteriorTab].size(), 2u);
}

TEST(NewRoomRegistration, PlaceKindDecidesTheDimensionText) {
  struct Case {
    PlaceChoice place;
    int kind;
    bool text;
  } cases[] = {
      {{kInteriorTab, kGeneralRoom}, 0, false},  {{kInteriorTab, kInteriorStairs}, 2, false},
      {{kExteriorTab, kOuterWall}, 0, false},    {{kExteriorTab, kBalcony}, 1, true},
      {{kExteriorTab, kParapet}, 2, true},       {{kExteriorTab, kExteriorStairs}, 4, false},
      {{5, 3}, 0, false},  // 外構
  };
  // Each case gives the place, the kind stored for it and whether a dimension text is kept; tab 5
  // kind 3 stores kind 0.
  for (const auto& c : cases) {
    TCFRData d;
    // In every case a "*" ceiling is stored as kDirectCeiling, and FL-SL and dado are kept as
    // typed.
    ASSERT_FALSE(RegisterNewRoom(d, c.place, Boxes("R", "0.1", "*", "0.9"), {}));
    const auto& r = d.ScheduleRooms[c.place.Tab].at(0);
    EXPECT_EQ(RoomPlaceKind(r), c.kind) << c.place.Tab << "/" << c.place.Kind;
    EXPECT_EQ(RoomDimensionText(r).empty(), !c.text) << c.place.Tab << "/" << c.place.Kind;
    EXPECT_FLOAT_EQ(RoomCeiling(r), kDirectCeiling);
    EXPECT_FLOAT_EQ(RoomFlSl(r), 0.1f);
    EXPECT_FLOAT_EQ(RoomDado(r), 0.9f);
  }
}

TEST(NewRoomRegistration, RoomLeftByAClickKeepsTheBoxesAsTheyStand) {
  TCFRData d;
  RoomBoxes b = Boxes("出窓", "0.1", "2.0", "0.9", "0.05", "0.15");
  // Unlike RegisterNewRoom, the bay-window heights are not derived and no exterior copy is made.
  ASSERT_FALSE(RegisterLeftNewRoom(d, {kInteriorTab, kInteriorBayWindow}, b, {Row(101, "M")}));
  const auto& r = d.ScheduleRooms[kInteriorTab].at(0);
  EXPECT_FLOAT_EQ(RoomFlSl(r), 0.1f);
  EXPECT_FLOAT_EQ(RoomCeiling(r), 2.0f);
  EXPECT_FLOAT_EQ(RoomDado(r), 0.9f);
  EXPECT_EQ(RoomPlaceKind(r), kInteriorBayWindow);
  EXPECT_FALSE(RoomDimensionText(r).empty());
  EXPECT_TRUE(d.ScheduleRooms[kExteriorTab].empty());
  // 内部階段室 left by a click keeps its dimension text too.
  ASSERT_FALSE(RegisterLeftNewRoom(d, {kInteriorTab, kInteriorStairs}, Boxes("階段", "0", "3", "0"), {}));
  // RegisterNewRoom keeps no text for 内部階段室, but a room left by a click does.
  EXPECT_FALSE(RoomDimensionText(d.ScheduleRooms[kInteriorTab].at(1)).empty());
}

// A box that is not a number refuses the registration before anything
// changes, in all three ways of registering.
TEST(RoomRegistrationRefusal, NonNumberBoxChangesNothingAndIsNamed) {
  struct Case {
    RoomBoxes boxes;
    int kind;
    RoomBox bad;
  } cases[] = {
      {Boxes("R", "0", "**", "0"), 0, RoomBox::Ceiling},
      {Boxes("R", "0", " *", "0"), 0, RoomBox::Ceiling},
      {Boxes("R", "x", "2", "0"), 0, RoomBox::FlSl},
      {Boxes("R", "0", "2", "0.9m"), 0, RoomBox::Dado},
      {Boxes("出窓", "0", "*", "0"), kInteriorBayWindow, RoomBox::Ceiling},
      {Boxes("出窓", "0", "2", "0", "d"), kInteriorBayWindow, RoomBox::D},
      {Boxes("出窓", "0", "2", "0", "0", ""), kInteriorBayWindow, RoomBox::E},
  };
  // Each case fails one box: "**" and " *" are not the lone "*", a bay window takes no "*"
  // ceiling, and d "d" or an empty e is refused.
  for (const auto& c : cases) {
    RoomBoxes flRise = c.boxes;
    TCFRData d;
    AddRoom(d, kInteriorTab, "A", 1);
    MarkEditedRoom(d, kInteriorTab, 0);
    // The marked room's bytes are kept to compare after the refusal.
    const auto before = d.ScheduleRooms[kInteriorTab][0].b;
    const PlaceChoice p{kInteriorTab, c.kind};
    // Both the edit of the marked room and a new room are refused, with the same box named.
    EXPECT_EQ(RegisterScheduleRoom(d, p, c.boxes, {Row(101, "N")}), c.bad) << c.boxes.Ceiling;
    EXPECT_EQ(RegisterNewRoom(d, p, c.boxes, {}), c.bad) << c.boxes.Ceiling;
    // The room count, the marked room's bytes, the row count and the exterior tab all stay as
    // before.
    EXPECT_EQ(d.ScheduleRooms[kInteriorTab].size(), 1u);
    EXPECT_EQ(d.ScheduleRooms[kInteriorTab][0].b, before);
    EXPECT_EQ(d.ScheduleMaterials[kInteriorTab].size(), 1u);
    EXPECT_TRUE(d.ScheduleRooms[kExteriorTab].empty());
  }
  TCFRData d;
  RoomBoxes b = Boxes("R", "0", "2", "0");
  b.FlRise = "";
  // The rise box is checked when a room is left by a click.
  EXPECT_EQ(RegisterLeftNewRoom(d, {kInteriorTab, 0}, b, {}), RoomBox::FlRise);
  EXPECT_TRUE(d.ScheduleRooms[kInteriorTab].empty());
  // The message names the box caption and quotes its text.
  EXPECT_EQ(NotANumberMessage("C.H.天井高(m)", "**"),
            "【C.H.天井高(m)】の「**」は数値ではありません。\r\n数値を入力してから登録してください。");
}

// --- checks --------------------------------------------------------------------------

TEST(RoomEntryCheck, FirstFailureWinsAndTheEditedRoomIsNoDuplicate) {
  TCFRData d;
  // Three rooms without rows; LDK is marked as the room being edited.
  AddRoom(d, kInteriorTab, "LDK", 0);
  AddRoom(d, kInteriorTab, "洋室", 0);
  AddRoom(d, kExteriorTab, "廊下", 0);
  MarkEditedRoom(d, kInteriorTab, 0);
  struct Case {
    RoomBoxes b;
    int failure;
  } cases[] = {
      {Boxes("", "", "2.4", "0"), 1}, {Boxes("洋室", "", "", ""), 1}, {Boxes("LDK", "0", "2.4", "0"), 0},
      {Boxes("廊下", "0", "2.4", "0"), 0}, {Boxes("洋室 ", "0", "2.4", "0"), 0}, {Boxes("R", "", "", ""), 2},
      {Boxes("R", "0", "", ""), 3},   {Boxes("R", "0", "*", ""), 4},
  };
  // Failure 1 is a missing or repeated name; 2, 3 and 4 are an empty FL-SL, ceiling and dado,
  // checked in that order, so 洋室 with all boxes empty gives 1. LDK is the edited room itself, 廊下
  // is on the other tab and "洋室 " differs by its trailing space, so none of them is a repeat.
  for (const auto& c : cases) EXPECT_EQ(RoomEntryFailure(d, kInteriorTab, c.b), c.failure) << c.b.Name;
  EXPECT_EQ(RoomEntryMessage(1), "場所（あるいは部屋）の名称が【重複】しているか【未入力】です。");
  // Leaving only checks that the name is not empty, and with FL-SL and ceiling filled, an empty
  // dado gives 4.
  EXPECT_EQ(LeaveRoomFailure(Boxes("", "", "", "")), 1);
  EXPECT_EQ(LeaveRoomMessage(1), "場所（あるいは部屋）の名称が未入力です。");
  EXPECT_EQ(LeaveRoomFailure(Boxes("洋室", "0", "2", "")), 4);
}

TEST(RoomEntryCheck, WallKindOfABayWindow) {
  for (auto [text, ok] : std::vector<std::pair<std::string, bool>>{
           {"*RC壁/120/", true}, {"*RC壁/120", false}, {"RC壁/120/", false}, {"", false}, {"*//", true}})
    EXPECT_EQ(IsWallKindText(text), ok) << text;
}

TEST(RoomBoxesText, DimensionTextSplitsBackAndNumbersFormat) {
  RoomBoxes b = Boxes("出窓", "0.1", "2.0", "", "0.05", "0.15");
  b.F = "*RC壁/120/";
  b.G = "*RC壁/150/";
  // DimensionText joins the seven boxes and SplitDimensionText takes them back. An empty dado
  // comes back as 0.000, while typed numbers keep their own form.
  auto v = SplitDimensionText(DimensionText(b));
  EXPECT_EQ(v, (std::array<std::string, 7>{"0.1", "2.0", "0.000", "0.05", "0.15", "*RC壁/120/", "*RC壁/150/"}));
  // FormatNumberBox turns empty text into 0.000 and a number into three decimals, and leaves
  // anything else unchanged.
  EXPECT_EQ(FormatNumberBox(""), "0.000");
  EXPECT_EQ(FormatNumberBox("2.4"), "2.400");
  EXPECT_EQ(FormatNumberBox("abc"), "abc");
  // A stored ceiling of 9500 shows as "*"; other ceilings show with three decimals.
  EXPECT_EQ(CeilingBoxText(9500.0f), "*");
  EXPECT_EQ(CeilingBoxText(2.5f), "2.500");
}

TEST(RoomList, ChangedRoomsAndTheirQuestions) {
  TCFRData d;
  AddRoom(d, kInteriorTab, "A", 2);
  // RoomMaterials gives the rows of room 0's run.
  auto same = RoomMaterials(d, kInteriorTab, 0);
  EXPECT_FALSE(RoomMaterialsChanged(d, kInteriorTab, 0, same));
  auto renamed = same;
  // A changed spec, or a dropped row below, counts as a change.
  renamed[1].SetStr(221, 100, "t12");
  EXPECT_TRUE(RoomMaterialsChanged(d, kInteriorTab, 0, renamed));
  same.pop_back();
  EXPECT_TRUE(RoomMaterialsChanged(d, kInteriorTab, 0, same));
  EXPECT_EQ(ChangedRoomQuestion("LDK"), "【LDK】の材料は変更されていますが、未登録の状態です。\r\n登録しますか？");
  // A room with no name gets its own wording instead of the one that quotes the name.
  EXPECT_EQ(NewRoomQuestion(""), "新しい部屋が作りかけの状態で残されていまがまだ未登録の状態です。\r\n登録しますか？");
  EXPECT_EQ(NewRoomQuestion("洋室"), "新しい部屋【洋室】が作成されていますがまだ未登録の状態です。\r\n登録しますか？");
}

TEST(RoomList, DeletingAllRoomsEmptiesTheCopyHistoryToo) {
  TCFRData d;
  AddRoom(d, kInteriorTab, "A", 2);
  // The check below covers tabs 2 to 7, so a room on tab 7 is added too.
  AddRoom(d, 7, "B", 1);
  d.WallBzIds.resize(1);
  d.WallBzMaterials.push_back(Row(301, "X"));
  // Rooms and rows of every tab go, and so do the shared wall ids and materials, which the
  // question names.
  DeleteAllRooms(d);
  for (int t = 2; t <= 7; ++t) {
    EXPECT_TRUE(d.ScheduleRooms[t].empty());
    EXPECT_TRUE(d.ScheduleMaterials[t].empty());
  }
  EXPECT_TRUE(d.WallBzIds.empty());
  EXPECT_TRUE(d.WallBzMaterials.empty());
  EXPECT_NE(DeleteAllRoomsQuestion().find("壁共通材"), std::string::npos);
}

// --- small parts -------------------------------------------------------------------------

TEST(SmallPartHeaders, HeaderIsWrittenOncePerPartAndOnlyOnItsPages) {
  // Balcony and interior bay window places used by most cases.
  const PlaceChoice balcony{kExteriorTab, kBalcony}, bay{kInteriorTab, kInteriorBayWindow};
  std::vector<ScheduleMaterialRec> edit;
  EXPECT_EQ(SmallPartItems(SmallPartList::Balcony)[2], "C-[巾]-内巾木(m)");
  // Part 4, item 2 of the balcony list gives the header *C-内側壁巾木 while no row holds it.
  EXPECT_EQ(SmallPartHeaderToInsert(balcony, 4, 2, edit), "*C-内側壁巾木");
  edit.push_back(Row(401, "*C-内側壁巾木"));
  // Once a part 4 row holds the header, nothing is inserted.
  EXPECT_EQ(SmallPartHeaderToInsert(balcony, 4, 2, edit), "");
  // Also present within a longer name of the same part; another part's
  // row does not count.
  std::vector<ScheduleMaterialRec> longer{Row(401, "*C-内側壁巾木/追加"), Row(301, "*A-床")};
  EXPECT_EQ(SmallPartHeaderToInsert(balcony, 4, 2, longer), "");
  // *A-床 sits in a 301 row, which is not part 1, so it is still to be inserted.
  EXPECT_EQ(SmallPartHeaderToInsert(balcony, 1, 0, longer), "*A-床");
  struct Case {
    PlaceChoice p;
    int part, index;
    std::string header;
  } cases[] = {
      {balcony, 2, 0, ""},  {balcony, 5, 0, ""}, {balcony, 3, 8, "*I-内側壁"}, {balcony, 3, 10, ""},
      {{kExteriorTab, kParapet}, 3, 11, "*L-外側壁"}, {bay, 2, 6, "*G-内部天井"}, {bay, 4, 2, ""},
      {bay, 5, 0, ""},      {bay, 3, 2, "*C-内部側面壁"}, {{kExteriorTab, kExteriorBayWindow}, 3, 2, ""},
      {balcony, 1, -1, ""},
  };
  // Many item and part pairs give no header, as do an index of -1 and an exterior bay window.
  for (const auto& c : cases)
    EXPECT_EQ(SmallPartHeaderToInsert(c.p, c.part, c.index, {}), c.header) << c.part << "/" << c.index;
  // The item text keeps its leading space and half-width kana.
  EXPECT_EQ(SmallPartItems(SmallPartList::Parapet)[8], " I-[巾]-外ﾊﾟﾗﾍﾟｯﾄ下役物(m)");
  EXPECT_EQ(SmallPartItems(SmallPartList::BayWindow).size(), 8u);
}

TEST(SmallPartHeaders, ListStepsAfterALayerByPlaceAndPage) {
  const PlaceChoice bay{kInteriorTab, kInteriorBayWindow}, balcony{kExteriorTab, kBalcony},
      parapet{kExteriorTab, kParapet};
  struct Case {
    PlaceChoice p;
    int page, from, to;
  } cases[] = {
      {bay, 0, -1, 0},      {bay, 0, 0, 1},       {bay, 0, 1, -1},      {bay, 2, 0, 2},       {bay, 2, 4, 5},
      {bay, 2, 5, -1},      {bay, 3, 6, 7},       {bay, 3, 7, -1},      {bay, 3, 8, -1},      {bay, 1, 3, 3},
      {balcony, 0, 1, 1},   {balcony, 1, 0, 2},   {balcony, 1, 6, 7},   {balcony, 1, 7, 7},   {balcony, 2, 3, 8},
      {balcony, 2, 8, 9},   {balcony, 2, 9, 9},   {balcony, 3, 4, 4},   {parapet, 1, 9, 9},   {parapet, 1, 8, 9},
      {parapet, 2, 9, 10},  {parapet, 2, 10, 11}, {parapet, 4, 2, 2},   {{kExteriorTab, kExteriorBayWindow}, 0, -1, -1},
  };
  // StepSmallPart gives the next item for the place and page after the given one, or -1, and may
  // skip items (balcony page 1 goes from 0 to 2). A balcony or parapet stays on its last item
  // while the bay window ends at -1, and an exterior bay window gives -1 even from the start.
  for (const auto& c : cases)
    EXPECT_EQ(StepSmallPart(c.p, c.page, c.from), c.to) << c.p.Kind << " page " << c.page << " from " << c.from;
}

TEST(SmallPartHeaders, LayoutsOfThePlaceKinds) {
  // LayoutOf gives each place kind its own captions, small-part list, panel height and flags; both
  // stairs have Changes off and the balcony has its dado box off.
  EXPECT_EQ(LayoutOf({kInteriorTab, kInteriorBayWindow}).Captions[0], "a-腰高+SL(m)");
  EXPECT_EQ(LayoutOf({kExteriorTab, kExteriorBayWindow}).List, SmallPartList::BayWindow);
  EXPECT_EQ(LayoutOf({kExteriorTab, kBalcony}).PanelHeight, 125);
  EXPECT_FALSE(LayoutOf({kExteriorTab, kBalcony}).DadoEnabled);
  EXPECT_EQ(LayoutOf({kExteriorTab, kParapet}).Captions[4], "e-見付高(m)");
  EXPECT_FALSE(LayoutOf({kInteriorTab, kInteriorStairs}).Changes);
  EXPECT_FALSE(LayoutOf({kExteriorTab, kExteriorStairs}).Changes);
  EXPECT_EQ(LayoutOf({kExteriorTab, kOuterWall}).Name, "外壁");
}

// --- room finishes CSV --------------------------------------------------------------------

const std::string kHeaderLine =
    "\"[部屋名]\",\"[FL-SL]\",\"[CH]\",\"[腰壁H]\",\"[床]\",\"\",\"\",\"[巾木]\",\"\",\"\",\"[壁]\",\"\",\"\","
    "\"[天井]\",\"\",\"\",\"[雑]\",\"\",\"\",\r\n";
// The header line holds name, FL-SL, CH and dado, then three cells (label, name, spec) for each of
// 床, 巾木, 壁, 天井 and 雑. Four empty cells stand for a continuation line's name and heights, and three
// for an empty part.
const std::string k4 = "\"\",\"\",\"\",\"\",";
const std::string k3 = "\"\",\"\",\"\",";

// Like AddRoom, but with given rows in the interior tab.
void AddRoomRows(TCFRData& d, ScheduleRoomRec r, const std::vector<ScheduleMaterialRec>& rows) {
  auto& list = d.ScheduleMaterials[kInteriorTab];
  auto first = static_cast<int32_t>(list.size());
  list.insert(list.end(), rows.begin(), rows.end());
  r.SetRun(first, static_cast<int32_t>(list.size()));
  d.ScheduleRooms[kInteriorTab].push_back(r);
}

TEST(RoomFinishCsv, HeightsLabelsAndHeadersRoomByRoom) {
  TCFRData d;
  // A room with no rows, a kDirectCeiling ceiling and an FL-SL of 0.005.
  AddRoomRows(d, Room("空室", 0.005f, kDirectCeiling, 0), {});
  // LDK's rows cover every part: a closed floor run, a ceiling row, three skirting rows over two
  // sub-parts, a wall run under a header, an empty wall row and a misc row whose name holds a
  // quote.
  AddRoomRows(d, Room("LDK", -0.05f, 2.4f, 0.9f),
              {Row(101, "F1", "a"), Row(101, "F2", "b"), Row(101, "↑"), Row(201, "C1", "c"), Row(401, "S1"),
               Row(401, "S2"), Row(402, "S3"), Row(301, "*RC壁/150/"), Row(301, "A", "x"), Row(301, "B", "y"),
               Row(301, ""), Row(501, "M\"1", "q")});
  // A header left at the end of a room stays with it.
  AddRoomRows(d, Room("次", 0, 2.4f, 0), {Row(401, "*C-内側壁巾木")});
  AddRoomRows(d, Room("後", 0, 2.4f, 0), {Row(401, "S9")});
  const std::string text = RoomFinishCsvText(d, kInteriorTab);
  // Heights are written in millimetres (-0.05 as -50, 2.4 as 2400, 0.9 as 900); zeros and the
  // 0.005 are left blank, and kDirectCeiling is written 直天. Each part fills its own three cells
  // line by line. Its label goes on its first line: the skirting section names RC壁 and RC柱, the
  // wall header *RC壁/150/, or the part name. The closer takes no line.
  const std::string expected =
      kHeaderLine +
      // A room without rows: its four cells.
      "\"空室\",\"\",\"直天\",\"\",\r\n" +
      "\"LDK\",\"-50\",\"2400\",\"900\","
      "\"床\",\"F1\",\"a\",\"RC壁\",\"S1\",\"\",\"*RC壁/150/\",\"A\",\"x\",\"天井\",\"C1\",\"c\",\"雑\",\"M\"\"1\",\"q\",\r\n" +
      k4 + "\"\",\"F2\",\"b\",\"\",\"S2\",\"\",\"\",\"B\",\"y\"," + k3 + k3 + "\r\n" + k4 + k3 +
      "\"RC柱\",\"S3\",\"\"," + k3 + k3 + k3 + "\r\n" + k4 + "\r\n" +
      "\"次\",\"\",\"2400\",\"\",\r\n" +
      "\"後\",\"\",\"2400\",\"\"," + k3 + "\"RC壁\",\"S9\",\"\"," + k3 + k3 + k3 + "\r\n" + k4 + "\r\n" + "\r\n";
  // A room with material rows ends with a line of four empty cells, 次, whose only row is a header,
  // gets just its first line, and the text ends with one more CRLF.
  EXPECT_EQ(text, expected);
}

TEST(RoomFinishCsv, WrittenWholeInTheWorkFolderUnderASafeName) {
  test::TempHome home;
  TCFRData d;
  // The work folder is proj/Tmp, and the project name holds a slash.
  d.WorkFolder = home.Sub("proj/Tmp");
  d.ProjectName = "A/B";
  AddRoomRows(d, Room("洋室"), {});
  WriteRoomFinishCsv(d, kInteriorTab);
  // The slash becomes an underscore in the file name, and the file sits in the work folder.
  const auto file = d.WorkFolder / PathOf("A_B部屋別共通仕上表.csv");
  EXPECT_EQ(test::ReadBytes(file), ToCp932(kHeaderLine + "\"洋室\",\"\",\"2400\",\"\",\r\n\r\n"));
  // The parent reference ".." becomes two underscores.
  EXPECT_EQ(RoomFinishCsvName(".."), "__部屋別共通仕上表.csv");
  EXPECT_EQ(RoomFinishCsvDone("P"), "【P部屋別共通仕上表.CSV】を物件フォルダ内に作成しました。");

  // A failed write keeps the previous file whole and leaves no part file.
  AddRoomRows(d, Room("和室"), {});
  // The hook refuses every rename and allows every other change, so the write fails at its last
  // step.
  auto previous = SetDiskChangeHook([](DiskChange c, const fs::path&) { return c != DiskChange::Rename; });
  // The failure comes out as FileError.
  EXPECT_THROW(WriteRoomFinishCsv(d, kInteriorTab), FileError);
  // The previous hook is put back so that it is not left refusing renames for later tests.
  SetDiskChangeHook(previous);
  EXPECT_EQ(test::ReadBytes(file), ToCp932(kHeaderLine + "\"洋室\",\"\",\"2400\",\"\",\r\n\r\n"));
  // Only the previous CSV is left in the work folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(d.WorkFolder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace vorb
