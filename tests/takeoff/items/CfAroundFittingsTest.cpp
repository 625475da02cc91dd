// The around-fittings location: the fitting list, the filters, the
// material's quantity from the selected fittings, the schedule's material
// list, and a picked material's rows.
#include "takeoff/items/CfAroundFittings.h"

#include "../TakeoffFixture.h"
#include "ItemTestHelpers.h"
#include "takeoff/items/CfRoomEdit.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// openings and segs are parallel vectors, and Place pushes one entry onto each, so entry i of one
// belongs to entry i of the other.
struct AroundFittings : TakeoffFixture {
  CfEditor e;
  CfGeoWork w;
  TFormula f;
  std::vector<CfOpeningIndexRec> openings;
  std::vector<CfSegRec> segs;

  // A placed opening of the underlay on the segment, at an elevation
  // position.
  void Place(const std::string& name, float x1, float y1, float x2, float y2, int32_t position = 0) {
    CfOpeningIndexRec o;
    o.SetStr(280, 127, name);
    o.SetI32(268, position);
    openings.push_back(o);
    CfSegRec s;
    s.Set(x1, y1, x2, y2);
    segs.push_back(s);
  }
  Strings ListNames() {
    Strings out;
    for (const auto& fit : e.FittingList) out.push_back(fit.TypeName());
    return out;
  }
  void SelectAll() {
    // A leading "*" on a fitting's type name marks it as selected; the filter test reads the
    // selection back the same way.
    for (auto& fit : e.FittingList) fit.SetStr(280, 127, "*" + fit.TypeName());
  }
  // The open material with one further row and its mark, on the page.
  void OpenMaterial(int page) {
    e.Page2 = page;
    // Rows 1 to 3 form the open material: a "**" heading, one row and the "↑" mark. The 101 rows
    // before and after it must stay untouched.
    e.Room.items = {Item(101, "他"), Item(400, "**長さ系No.1"), Item(400, "ｼｰﾙ"), Item(400, "↑"), Item(101, "後")};
    // Every row gets the page number, so that later calls treat the rows as belonging to that tab.
    for (auto& r : e.Room.items) r.SetI32(4, page);
    e.Room.items[1].SetStr(kItemUnit, 20, "m");
    e.Room.items[1].SetStr(kItemWork, 100, "建具");
  }
};

TEST_F(AroundFittings, FittingsAreListedByPrefixThenNumber) {
  Place("SD-1[0.9x2.0]", 0, 0, 0.9f, 0);
  Place("AW-10[1.8x2.0]", 0, 0, 1.8f, 0);
  Place("AW-2[1.2x1.0]", 0, 0, 1.2f, 0);
  Place("AW-10[1.8x2.0]", 2, 0, 3.8f, 0);
  Place("AW-10[1.8x2.0]", 4, 0, 5.8f, 0);
  BuildFittingList(e, openings, segs);
  // Entries are sorted by prefix and then by number, so AW-2 comes before AW-10. The three AW-10
  // placements merge into one entry.
  EXPECT_EQ(ListNames(), (Strings{"AW-2[1.2x1.0]", "AW-10[1.8x2.0]", "SD-1[0.9x2.0]"}));
  // The merged entry carries the count of its three placements, and its outline comes from the
  // first placement.
  EXPECT_EQ(e.FittingList[1].F32(8), 3.0f);
  EXPECT_EQ(e.FittingListSegs[1].X2(), 1.8f);  // the first placement's outline
  e.UnderlayName = "1F.bmp";
  e.FittingList[1].SetStr(280, 127, "*AW-10[1.8x2.0]");
  const FittingListLines l = FillFittingsListBox(e);
  // A selected entry shows "○x" with its count; an unselected one shows "×" and is padded with a
  // trailing space. The caption uses the underlay name without its extension.
  EXPECT_EQ(l.lines, (Strings{"×   AW-2[1.2x1.0] ", "○x3 AW-10[1.8x2.0]", "×   SD-1[0.9x2.0] "}));
  EXPECT_EQ(l.caption, "1F建具数【3個所】");
}

TEST_F(AroundFittings, FiltersSelectTheFittingsThatPassEveryTest) {
  // Two walls of kind 外壁 meet at a corner; AW-1 stands on both.
  CfLineRec a, b, in;
  a.SetEnds(0, 0, 4, 0);
  a.SetStr(73, 20, "*外壁/150/");
  b.SetEnds(0, 0, 0, 4);
  b.SetStr(73, 20, "*外壁/150/");
  in.SetEnds(0, 3, 4, 3);
  in.SetStr(73, 20, "*間仕切/100/");
  e.Room.lines[0] = {a, b, in};
  // AW-1 straddles the corner at the origin, so it touches both 外壁 lines, and it has position 1.
  // AW-2 stands on line a with position 0. SD-1 and WD-1 stand on the 間仕切 line.
  Place("AW-1[0.1x1.0]", -0.05f, 0.05f, 0.05f, -0.05f, 1);
  Place("AW-2[1.0x1.0]", 1, 0, 2, 0, 0);
  Place("SD-1[0.9x2.0]", 1, 3, 1.9f, 3, 0);
  Place("WD-1[0.8x2.0]", 2, 3, 2.8f, 3, 0);
  BuildFittingList(e, openings, segs);
  auto selected = [&](const FittingFilter& flt) {
    FilterFittingsForMaterial(e, w, flt, openings, segs);
    Strings out;
    for (const auto& fit : e.FittingList)
      if (fit.TypeName()[0] == '*') out.push_back(fit.TypeName().substr(1));
    return out;
  };
  FittingFilter flt;
  // A default filter leaves every fitting selected.
  EXPECT_EQ(selected(flt).size(), 4u);
  flt.wallKindItem = 1;
  flt.wallKind = "外壁";
  EXPECT_EQ(selected(flt), (Strings{"AW-1[0.1x1.0]", "AW-2[1.0x1.0]"}));
  flt.positionItem = 1;  // 掃出
  // Filters combine: adding position item 1 drops AW-1, which has position 1, and keeps AW-2,
  // which has position 0.
  EXPECT_EQ(selected(flt), (Strings{"AW-2[1.0x1.0]"}));
  flt = FittingFilter{};
  flt.kindItem = 2;
  flt.kindNames = "SD//AW";  // an empty name ends the list
  // The empty name between the two slashes ends the list, so AW is never read.
  EXPECT_EQ(selected(flt), (Strings{"SD-1[0.9x2.0]"}));
  flt.kindNames = "WD/SD\r\n";
  // A trailing CRLF is ignored. The result follows the fitting list's order, not the order of the
  // names in the filter.
  EXPECT_EQ(selected(flt), (Strings{"SD-1[0.9x2.0]", "WD-1[0.8x2.0]"}));
  flt = FittingFilter{};
  flt.sideItem = 2;  // 外壁面: on the outer frame
  flt.outerFrame = {{0, 0, 4, 0}};
  // Side item 2 keeps the fittings lying on the outer frame segment (0,0)–(4,0); side item 1 below
  // keeps the others.
  EXPECT_EQ(selected(flt), (Strings{"AW-1[0.1x1.0]", "AW-2[1.0x1.0]"}));
  flt.sideItem = 1;
  EXPECT_EQ(selected(flt), (Strings{"SD-1[0.9x2.0]", "WD-1[0.8x2.0]"}));
  // The selected placements carry the mark for the plan.
  EXPECT_EQ(e.SelFittingIndex[2].TypeName(), "*SD-1[0.9x2.0]");
  // Marks are copied to the per-placement index: placement 2 (SD-1) is marked, and placement 0
  // (AW-1) is unmarked after the last filter.
  EXPECT_EQ(e.SelFittingIndex[0].TypeName(), "AW-1[0.1x1.0]");
}

TEST_F(AroundFittings, LengthAndAreaPagesEvaluateTheTemplatePerPlacement) {
  Place("AW-1[1.8x2.0]", 0, 0, 1.8f, 0);
  Place("AW-1[1.8x2.0]", 3, 0, 4.8f, 0);
  Place("AW-1[1.8x2.0]", 6, 0, 7.8f, 0);
  Place("SD-1[0.9x2.1]", 0, 3, 0.9f, 3);
  BuildFittingList(e, openings, segs);
  SelectAll();
  OpenMaterial(1);
  // The template is evaluated once per placement. AW-1 gives 2·1.8 + 2·2.0 = 7.6, three times that
  // is 22.8, and SD-1 adds 2·0.9 + 2·2.1 = 6.0. The heading row gets their sum.
  ASSERT_TRUE(BuildFittingsMaterialFormula(e, f, {"2*W+2*h", "周長", "", "", true}));
  EXPECT_EQ(Names(e.Room.items), (Strings{"他", "**長さ系No.1", "ｼｰﾙ", "↑", "後"}));
  const CfItemRec& m = e.Room.items[1];
  EXPECT_NEAR(m.Quantity(), 3 * 7.6 + 6.0, 1e-4);
  EXPECT_EQ(m.Str(kItemFormula, 255), "[AW-1*3]+[SD-1*1]");
  EXPECT_EQ(m.Str(kItemSpec, 100), "(2*W+2*h)");
  // The second template text, 周長, goes to the material's next row as its formula, with the same
  // total of 28.8.
  EXPECT_NEAR(e.Room.items[2].Quantity(), 28.8, 1e-4);
  EXPECT_EQ(e.Room.items[2].Str(kItemFormula, 255), "周長");
}

TEST_F(AroundFittings, ABadTemplateNamesTheMaterialAndKeepsTheRows) {
  Place("AW-1[1.8x2.0]", 0, 0, 1.8f, 0);
  BuildFittingList(e, openings, segs);
  SelectAll();
  OpenMaterial(1);
  // An incomplete template fails the whole build. The message names the heading and the fitting
  // type and shows the template with W replaced by 1.8. No row is removed, and the heading's
  // quantity stays 0.
  EXPECT_FALSE(BuildFittingsMaterialFormula(e, f, {"2*W+", "周長", "", "", true}));
  EXPECT_EQ(io.LastText(), "【**長さ系No.1 AW-1】の計算式「2*1.8+」を計算できません。Checkをお願いします。");
  EXPECT_EQ(e.Room.items[1].Quantity(), 0.0f);
}

TEST_F(AroundFittings, TheCountPageListsEachFittingWithItsCount) {
  for (int i = 0; i < 3; ++i) Place("AW-1[1.8x2.0]", 3.0f * i, 0, 3.0f * i + 1.8f, 0);
  Place("SD-1[0.9x2.1]", 0, 3, 0.9f, 3);
  BuildFittingList(e, openings, segs);
  SelectAll();
  const struct {
    bool mm;
    const char* spec;
  } sizes[] = {{true, "W1800xH2000"}, {false, "W1.8xH2.0"}};
  for (const auto& s : sizes) {
    OpenMaterial(0);
    // On page 0 a row per fitting type is inserted between the heading and the mark. Each such row
    // has code 400, the heading's unit and the count as both quantity and formula. The heading
    // gets the total count of 4 with "4個所".
    ASSERT_TRUE(BuildFittingsMaterialFormula(e, f, {"", "", "W", "", s.mm}));
    EXPECT_EQ(Names(e.Room.items), (Strings{"他", "**長さ系No.1", "AW-1", "SD-1", "↑", "後"}));
    EXPECT_EQ(e.Room.items[1].Quantity(), 4.0f);
    EXPECT_EQ(e.Room.items[1].Str(kItemFormula, 255), "4個所");
    EXPECT_EQ(e.Room.items[2].Quantity(), 3.0f);
    EXPECT_EQ(e.Room.items[3].Quantity(), 1.0f);
    EXPECT_EQ(e.Room.items[2].Str(kItemFormula, 255), "3");
    EXPECT_EQ(e.Room.items[2].Str(kItemUnit, 20), "m");
    EXPECT_EQ(e.Room.items[2].Code(), 400);
    std::string spec = s.spec;
    // The expected size text drops the "H", giving "W1800x2000" in millimetres or "W1.8x2.0" in
    // metres.
    spec.replace(spec.find('H'), 1, "");
    EXPECT_EQ(e.Room.items[2].Str(kItemSpec, 100), spec);
  }
}

TEST_F(AroundFittings, TheScheduleListsEachMaterialsFirstRowWithAMark) {
  ScheduleRoomRec room, other;
  room.SetRun(0, 4);
  other.SetRun(4, 5);
  d.Schedule.ScheduleRooms[6] = {room, other};
  auto mat = [](int32_t code, const std::string& name) {
    ScheduleMaterialRec m;
    m.SetI32(116, code);
    m.SetStr(120, 100, name);
    return m;
  };
  // Four materials have code 201 and one has code 101.
  d.Schedule.ScheduleMaterials[6] = {mat(201, "A"), mat(201, "↑"), mat(201, "B"), mat(201, "B2"), mat(101, "C")};
  auto rows = FillAroundFittingsMaterials(d, 3);  // 天井
  ASSERT_EQ(rows.size(), 3u);
  // Page 3 returns the code 201 rows without their "↑" row. A row that starts a material, either
  // the first or the one after a mark, gets "*", so A and B are marked and B2 is not.
  EXPECT_EQ((Strings{rows[0][1], rows[1][1], rows[2][1]}), (Strings{"*", "*", ""}));
  EXPECT_EQ(rows[2][2], "B2");
  // Page 0 finds one row and page 4 finds none.
  EXPECT_EQ(FillAroundFittingsMaterials(d, 0).size(), 1u);
  EXPECT_TRUE(FillAroundFittingsMaterials(d, 4).empty());
}

TEST_F(AroundFittings, APickAddsTheMaterialsRowsOnce) {
  const std::vector<FittingMaterialRow> list = {{"401", "*", "額縁", "", "m", "木工", ""},
                                                {"401", "", "塗装", "", "m", "塗装", ""},
                                                {"401", "*", "ｼｰﾙ", "", "m", "防水", ""}};
  e.Page2 = 1;  // 巾木
  e.Room.items = {Item(400, "*長さ系No.2"), Item(400, "*面積系N0.7")};
  e.Room.items[0].SetI32(4, 1);
  e.Room.items[1].SetI32(4, 2);  // another tab's numbers do not count
  // Picking the unmarked 塗装 row adds its whole material: a "**" heading numbered one past the
  // highest on this page, the rows 額縁 and 塗装, and "↑". The 面積系 row on page 2 does not raise the
  // number.
  ASSERT_TRUE(PickAroundFittingsMaterial(e, list, 1));
  EXPECT_EQ(Names(e.Room.items), (Strings{"*長さ系No.2", "*面積系N0.7", "**長さ系No.3", "額縁", "塗装", "↑"}));
  for (size_t i = 2; i < 6; ++i) {
    EXPECT_EQ(e.Room.items[i].Code(), 400);
    EXPECT_EQ(e.Room.items[i].I32(4), 1);
  }
  EXPECT_EQ(e.Room.items[4].Str(kItemWork, 100), "塗装");
  // The grid shows only page 1's rows, then a trailing blank row.
  EXPECT_EQ(Column(e.Grid, kGridName), (Strings{"*長さ系No.2", "**長さ系No.3", "額縁", "塗装", "↑", ""}));
  // While it is open no other material is picked, nor previewed.
  EXPECT_FALSE(PickAroundFittingsMaterial(e, list, 2));
  EXPECT_EQ(io.LastText(), "現在【**長さ系No.3】を編集中です。\r\n"
                           "積算内容確認後、左の【対象材料確定】ボタンをクリックし確定後に他項目を編集対象に指定できます。");
  EXPECT_FALSE(HoverAroundFittingsMaterial(e, list, 2, 2));
  EXPECT_EQ(io.LastText(), "【**長さ系No.3】を編集中は新規項目を選択できません。\r\n"
                           "編集中の項目を【確定・登録】ボタンで確定させてください。");
  // On 天井 and 雑 the schedule has no such materials: nothing is added.
  e.Room.items.clear();
  e.Page2 = 3;
  // Page 3 has no such materials, so the pick fails and the rows stay empty.
  EXPECT_FALSE(PickAroundFittingsMaterial(e, list, 0));
  EXPECT_TRUE(e.Room.items.empty());
  // On 床 the material keeps its name and work type, code 100.
  e.Page2 = 0;
  // On page 0 the picked row itself becomes the "**" heading with code 100 and its own work type,
  // followed only by "↑".
  ASSERT_TRUE(PickAroundFittingsMaterial(e, list, 2));
  EXPECT_EQ(Names(e.Room.items), (Strings{"**ｼｰﾙ", "↑"}));
  EXPECT_EQ(e.Room.items[0].Code(), 100);
  EXPECT_EQ(e.Room.items[0].Str(kItemWork, 100), "防水");
}

TEST_F(AroundFittings, HoveringReplacesThePreviousPreview) {
  const std::vector<FittingMaterialRow> list = {{"401", "*", "額縁", "", "m", "木工", ""},
                                                {"401", "", "塗装", "", "m", "塗装", ""},
                                                {"401", "*", "ｼｰﾙ", "", "m", "防水", ""}};
  e.Page2 = 1;
  e.Grid.rows = {Cells("400", "", "*長さ系No.1"), Cells("400", "", "↑"), CfGrid::Cells{}};
  ASSERT_TRUE(HoverAroundFittingsMaterial(e, list, 0, 1));
  // The second hover removes the rows of the first preview before adding its own.
  ASSERT_TRUE(HoverAroundFittingsMaterial(e, list, 2, 2));
  // The preview follows the blank row. Its heading is "*長さ系" with no number, then ｼｰﾙ and "↑", and
  // then a new blank row.
  EXPECT_EQ(Column(e.Grid, kGridName), (Strings{"*長さ系No.1", "↑", "", "*長さ系", "ｼｰﾙ", "↑", ""}));
  // The preview heading's link cell holds "tmp", and the cursor sits on that row.
  EXPECT_EQ(e.Grid.At(kGridLink, 3), "tmp");
  EXPECT_EQ(e.Grid.CurRow, 3);
}

TEST_F(AroundFittings, DeletingASetAsksFirst) {
  OpenMaterial(1);
  io.answers = {Answer::No};
  // Answering No leaves all five rows in place.
  EXPECT_FALSE(DeleteItemSet(e));
  EXPECT_EQ(io.LastText(), "指定の【**長さ系No.1】の項目セットを削除します。\r\nよろしいですか？");
  EXPECT_EQ(e.Room.items.size(), 5u);
  io.answers = {Answer::Yes};
  // Yes removes the heading, its row and its mark. The next call finds no open set and shows how
  // to choose one instead.
  EXPECT_TRUE(DeleteItemSet(e));
  EXPECT_EQ(Names(e.Room.items), (Strings{"他", "後"}));
  EXPECT_FALSE(DeleteItemSet(e));
  EXPECT_EQ(io.LastText(), "編集対象を指定するには対象項目セット内でクリックします。");
  OpenMaterial(1);
  // Only the row between the heading and the mark goes; the heading and "↑" stay.
  DropFittingsQuantityRow(e);
  EXPECT_EQ(Names(e.Room.items), (Strings{"他", "**長さ系No.1", "↑", "後"}));
}

TEST_F(AroundFittings, ConfirmingClosesTheMaterialAndWaitsInItsFirstOpenFormula) {
  OpenMaterial(1);
  // The ｼｰﾙ row gets 5 set, while the inserted ｺｰｷﾝｸﾞ row does not.
  e.Room.items[2].SetF32(12, 5);
  e.Room.items.insert(e.Room.items.begin() + 3, Item(400, "ｺｰｷﾝｸﾞ"));
  e.Room.items[3].SetI32(4, 1);
  RefillItemGridFromRows(e);
  ASSERT_TRUE(ConfirmFittingsMaterial(e));
  // Confirming turns the "**" heading back into a single "*", in the rows and in the grid.
  EXPECT_EQ(e.Room.items[1].Name(), "*長さ系No.1");
  EXPECT_EQ(e.Grid.At(kGridName, 1), "*長さ系No.1");
  // The cursor skips ｼｰﾙ and waits on ｺｰｷﾝｸﾞ, at grid row 3, in the formula column.
  EXPECT_EQ(e.Grid.CurRow, 3);
  EXPECT_EQ(e.Grid.CurCol, kGridFormula);
  // With nothing open, a second confirmation fails.
  EXPECT_FALSE(ConfirmFittingsMaterial(e));
}

TEST_F(AroundFittings, UnderlayOpeningsAndStoredFilters) {
  for (const char* u : {"1F.bmp", "2F.bmp", "1F.jpg"}) {
    CfOpeningIndexRec o;
    o.SetStr(12, 255, u);
    o.SetStr(280, 127, std::string("AW-1[") + u + "]");
    d.CfCoreLineOpeningIndex.push_back(o);
    d.CfCoreLineOpeningSegs.push_back(CfSegRec{});
  }
  // "1F.bmp" and "1F.jpg" are both returned, with their segments, while "2F.bmp" is not.
  const UnderlayOpenings got = OpeningsOfUnderlay(d, "1F.bmp");
  ASSERT_EQ(got.index.size(), 2u);
  EXPECT_EQ(got.segs.size(), 2u);
  EXPECT_EQ(got.index[1].Owner(), "1F.jpg");
  EXPECT_EQ(got.index[0].I32(0), 1);
  const std::vector<CfNamedEntryRec> filters = {NamedEntry(0, "AW/SD"), NamedEntry(1, "WD"), NamedEntry(0, "AD")};
  EXPECT_EQ(FittingKindFilterText(filters, 0), "");
  // Kind k reads the last entry stored under k − 1: kind 1 finds "AD" after "AW/SD", kind 2 finds
  // "WD", and kind 0 finds nothing.
  EXPECT_EQ(FittingKindFilterText(filters, 1), "AD");  // the last stored for the kind
  EXPECT_EQ(FittingKindFilterText(filters, 2), "WD");
  const std::vector<CfNamedEntryRec> sets = {NamedEntry(1, "2*W+2*H"), NamedEntry(2, "W*H"), NamedEntry(1, "W+2*H")};
  // The texts come back in stored order for the matching key only.
  EXPECT_EQ(PartItemSetTexts(sets, 1), (Strings{"2*W+2*H", "W+2*H"}));
  EXPECT_TRUE(PartItemSetTexts(sets, 0).empty());
}

TEST_F(AroundFittings, ANewLocationNeedsTheSchedulesMaterials) {
  e.UnderlayShown = true;
  e.UnderlayName = "1F.bmp";
  e.Page1 = kAroundFittingsPage;
  std::vector<CfCoreLineRec> core(3);
  core[0].Set(0, 0, 4, 0);
  core[0].SetName("*外壁/150/");
  core[0].SetHeightMm(2800);
  core[1].Set(4, 0, 4, 4);
  core[1].SetName("*RC柱/600/");
  core[2].Set(4, 4, 0, 4);
  core[2].SetName("*Dmy/0/");
  std::vector<std::string> kinds;
  // Schedule entry 6 has no rooms yet, so the selection is refused with the message. The wall
  // kinds are still collected, without their "*" and their thickness.
  EXPECT_FALSE(SelectRoomInGrid(d, e, w, core, openings, segs, kinds));
  EXPECT_EQ(io.LastText(), kNoAroundFittingsMsg);
  EXPECT_EQ(kinds, (Strings{"外壁", "RC柱"}));
  ASSERT_EQ(e.Room.lines[0].size(), 1u);  // no wall for a column or a dummy
  // Only the wall gives a room line, and its value is length × height = 4 × 2.8.
  EXPECT_FLOAT_EQ(e.Room.lines[0][0].F32(64), 4 * 2.8f);

  d.Schedule.ScheduleRooms[6].resize(1);
  Place("AW-1[1.8x2.0]", 0, 0, 1.8f, 0);
  kinds.clear();
  // With one schedule room present, the location "1F建具" is made with schedule reference 6000, and
  // its fitting list holds the single placement.
  ASSERT_TRUE(SelectRoomInGrid(d, e, w, core, openings, segs, kinds));
  EXPECT_EQ(e.Room.room.Name(), "1F建具");
  EXPECT_EQ(e.Room.room.ScheduleRef(), 6000);
  EXPECT_EQ(e.FittingList.size(), 1u);
  ASSERT_TRUE(CommitRoomItems(d, e, false));
  // Once made, the underlay's location is loaded.
  ASSERT_TRUE(SelectRoomInGrid(d, e, w, core, openings, segs, kinds));
  EXPECT_EQ(e.Room.room.I32(0), 1);
  EXPECT_EQ(e.Room.lines[0].size(), 1u);
}


TEST_F(AroundFittings, EveryRegisteredUnderlayGetsOneLocationWithItsWalls) {
  const auto core = [](const std::string& name, float x2, int32_t heightMm) {
    CfCoreLineRec c;
    c.SetName(name);
    c.Set(0, 0, x2, 0);
    c.SetHeightMm(heightMm);
    return c;
  };
  d.CfCoreLines = {core("W外壁", 4, 2800), core("W内壁", 3, 0), core("通り芯Dmy", 5, 0), core("C柱1", 1, 0)};
  CfCoreLineSetRec set = CoreLineSetOf("1F平面.jpg");
  set.SetI32(8, 0);
  set.SetI32(12, 4);
  d.CfCoreLineSets = {set};
  CfRoomRec open;
  open.SetF32(860, 0.3f);
  e.Room.room = open;
  const Strings chooser{"*背景壁紙None", "*1F平面.jpg", "*1F平面.bmp", "2F.jpg", "*plan"};
  // Two locations are made, one for "*1F平面.jpg" and one for "*plan". The "None" entry, "*1F平面.bmp"
  // and the unstarred "2F.jpg" add none.
  EXPECT_EQ(EnsureFittingsLocations(d, e, chooser, 2, 0.15f, 3.5f), 2);
  ASSERT_EQ(d.CfRooms.size(), 2u);
  const CfRoomRec& r = d.CfRooms[0];
  EXPECT_EQ(r.Name(), "1F平面建具");
  EXPECT_EQ(r.I32(20), 4);
  EXPECT_EQ(r.I32(8), 2);
  EXPECT_EQ(r.I32(140), 1);
  EXPECT_EQ(r.F32(860), 0.0f);
  EXPECT_EQ(r.Str(448, 63), "1F平面.jpg");
  ASSERT_EQ(r.I32(148) - r.I32(144), 2);  // the dummy and the column give no wall
  // A wall with a height keeps it (2800 mm gives 2.8). A wall with height 0 gets 3.5 − 0.15 =
  // 3.35.
  EXPECT_FLOAT_EQ(d.CfRoomLines[0].F32(104), 2.8f);
  EXPECT_FLOAT_EQ(d.CfRoomLines[1].F32(104), 3.35f);
  EXPECT_EQ(d.CfRoomLines[1].KindName(), "W内壁");
  // A name without "." and without a set of its own: a location without walls.
  EXPECT_EQ(d.CfRooms[1].Name(), "建具");
  EXPECT_EQ(d.CfRooms[1].I32(144), d.CfRooms[1].I32(148));
  EXPECT_EQ(d.CfBzRooms.size(), 2u);
  EXPECT_EQ(d.CfBzRooms[0].I32(24), 4);
  EXPECT_EQ(d.CfBzRooms[0].Str(28, 20), "");
  EXPECT_EQ(d.CfRoomCores[0].Str(16, 100), "1F平面建具");
  // The editor's open room keeps its 0.3, while the new location stores 0.
  EXPECT_FLOAT_EQ(e.Room.room.F32(860), 0.3f);
  // A second run finds every location already made and returns 0.
  EXPECT_EQ(EnsureFittingsLocations(d, e, chooser, 2, 0.15f, 3.5f), 0);  // again: nothing new
}

}  // namespace
}  // namespace vorb::test
