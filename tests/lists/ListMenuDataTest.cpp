// The list editor's record work without the window: base-column rebuild,
// name entry, defaults and the grid walk.
#include <gtest/gtest.h>

#include "lists/ListMenuData.h"
#include "shell/Global.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Slots 0, 2 and 7 get distinct kinds, so a base column built from this column shows which slots
// it copies.
ColumnLstRec Column(const std::string& name, float sizeX) {
  ColumnLstRec c;
  c.Name = name;
  c.SizeX = sizeX;
  c.Slots[0].Kind1 = 2;
  c.Slots[2].Kind1 = 3;  // 柱脚補強: not taken by a base column
  c.Slots[7].Kind1 = 1;  // 横巾止
  return c;
}

TEST(ListMenuData, MakeBColumnLstFollowsTheColumns) {
  test::TempHome home;
  test::ScriptedUserIO io;
  const auto work = home.Path();
  // Entry 0 is unused; with no basement, entry 2 is the only floor that holds base columns.
  std::array<std::string, 4> names{"", "基礎", "1F/2S", "2F/RS"};
  const LstFloors floors{3, 0, names};

  LstEditorState st;
  st.Lists.Column[2] = {Column("C1", 0.5f), Column("C2", 0.6f), Column("C3", 0.7f)};
  st.Lists.Column[2][2].BCHaba = 1;
  // The columns are saved first because MakeBColumnLst rebuilds from the files in work, not from
  // st.
  ASSERT_TRUE(SaveLstFiles(st.Lists, kLstColumn, work, floors));
  BColumnLstRec edited;
  edited.Name = "C2";
  edited.SizeX = 9.0f;
  BColumnLstRec stale;
  stale.Name = "C9";
  // The existing base-column file holds an edited C2 and a C9 that no column has; the rebuild
  // keeps the edit and drops C9.
  st.Lists.BColumn[2] = {edited, stale};
  ASSERT_TRUE(SaveLstFiles(st.Lists, kLstBColumn, work, floors));

  LstEditorState fresh;
  // A fresh state shows that everything comes from the files alone.
  MakeBColumnLst(fresh, work, 3, 0);
  EXPECT_EQ(fresh.LstKind, kLstBColumn);
  const auto& b = fresh.Lists.BColumn[2];
  // One base column per column on entry 2, in column order; the stale C9 is gone.
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].Name, "C1");
  EXPECT_EQ(b[0].SizeX, 0.5f);
  // A base column made from a column starts with both its top and its main-bar rise at
  // kBColumnToTop.
  EXPECT_EQ(b[0].BaseTop, kBColumnToTop);
  EXPECT_EQ(b[0].MainBarRise, kBColumnToTop);
  EXPECT_EQ(b[0].Slots[0].Kind1, 2);
  // Slot 2 is cleared, while slots 0 and 7 are copied.
  EXPECT_EQ(b[0].Slots[2].Kind1, 0);
  EXPECT_EQ(b[0].Slots[7].Kind1, 1);  // BCHaba 0: width ties copied
  EXPECT_EQ(b[1].Name, "C2");
  EXPECT_EQ(b[1].SizeX, 9.0f);  // the edited base column is kept
  EXPECT_EQ(b[2].Name, "C3");
  EXPECT_EQ(b[2].Slots[7].Kind1, 0);  // BCHaba 1: no width ties
  // Floor entry 3 lies above the first floor and keeps what it held.
  EXPECT_TRUE(fresh.Lists.BColumn[3].empty());
}

TEST(ListMenuData, NewBaseColumnTakesTheColumnsHeadAndSomeBars) {
  for (int32_t bcHaba : {0, 1}) {
    ColumnLstRec c;
    c.Name = "C1";
    c.ShapeType = 2;
    c.SizeX = 0.6f;
    c.HoopY = 0.1f;
    // Because slot n holds kind n, each expected value tells which slot it came from.
    for (int i = 0; i < ColumnHead::kSlots; ++i) c.Slots[i].Kind1 = i + 1;  // slot n holds kind n
    c.BCHaba = bcHaba;
    c.HoopCode = 402;
    c.CalKata = 1;
    c.ConcreteKind = 3;
    c.Add.AddCFormula[0] = "1*2";
    BColumnLstRec b = ColumnToBColumn(c);
    EXPECT_EQ(b.Name, "C1");
    EXPECT_EQ(b.ShapeType, 2);
    EXPECT_FLOAT_EQ(b.SizeX, 0.6f);
    EXPECT_FLOAT_EQ(b.HoopY, 0.1f);
    const int32_t tie = bcHaba == 0 ? 1 : 0;
    // Traced: slots 1 and 2 are copied, slot 10's kind moves into slot 6, slots 8 and 9 are copied
    // only when BCHaba is 0, and all other slots become 0.
    const int32_t expected[ColumnHead::kSlots] = {1, 2, 0, 0, 0, 10, 0, 8 * tie, 9 * tie, 0};
    for (int i = 0; i < ColumnHead::kSlots; ++i) EXPECT_EQ(b.Slots[i].Kind1, expected[i]) << "slot " << i + 1;
    // The result never carries BCHaba, whichever value the column had.
    EXPECT_EQ(b.BCHaba, 0);
    EXPECT_EQ(b.HoopCode, 402);
    EXPECT_EQ(b.CalKata, 1);
    EXPECT_EQ(b.ConcreteKind, 3);
    EXPECT_EQ(b.BaseTop, kBColumnToTop);
    EXPECT_EQ(b.MainBarRise, kBColumnToTop);
    // The added formulas are not taken over.
    EXPECT_TRUE(b.Add.AddCFormula[0].empty());
  }
}

TEST(ListMenuData, RenamingAnExistingRecordKeepsItsData) {
  test::ScriptedUserIO io;
  // A new record takes its default lean-concrete thickness from entry [2] of these range values.
  RangeMaxRec rm;
  rm.LeanConcThick[2] = 0.05f;
  rm.GravelThick[2] = 0.06f;
  LstEditorState st;
  st.LstKind = kLstGirder;
  // A new girder takes the defaults.
  st.LstIndex = 0;
  // At index 0 of an empty list, an accepted name appends one record.
  ASSERT_EQ(AcceptLstName(st, "FG1", 1, rm), LstNameEntry::Taken);
  EXPECT_EQ(st.Lists.Girder[1].size(), 1u);
  // A new girder gets the earthwork switch set, as the rename test below shows for names starting
  // with F.
  EXPECT_EQ(st.Edit.Girder.CalDo, 1);
  EXPECT_EQ(st.Edit.Girder.LeanConcThick, 0.05f);
  // The user changes it, then renames it.
  st.Edit.Girder.LeanConcThick = 0.1f;
  st.Edit.Girder.WidthA = 0.45f;
  st.Edit.Nuno.Name = "F1";
  // Accepting a name at an index that already holds a record writes the edit copy back into that
  // record instead of adding one.
  ASSERT_EQ(AcceptLstName(st, "FG2", 1, rm), LstNameEntry::Taken);
  ASSERT_EQ(st.Lists.Girder[1].size(), 1u);
  EXPECT_EQ(st.Lists.Girder[1][0].Name, "FG2");
  EXPECT_EQ(st.Lists.Girder[1][0].LeanConcThick, 0.1f);
  EXPECT_EQ(st.Lists.Girder[1][0].WidthA, 0.45f);
  // The parallel Nuno entry is written along with its girder.
  EXPECT_EQ(st.Lists.Nuno[1][0].Name, "F1");
  // Names refused or taken by another record leave everything alone.
  st.LstIndex = 1;
  // At index 1, a name held by another record is refused and a blank name clears the entry;
  // neither adds a record.
  EXPECT_EQ(AcceptLstName(st, "FG2", 1, rm), LstNameEntry::Reset);
  EXPECT_EQ(AcceptLstName(st, "   ", 1, rm), LstNameEntry::Cleared);
  EXPECT_EQ(st.Lists.Girder[1].size(), 1u);

  st.LstKind = kLstFooting;
  st.LstIndex = 0;
  // A footing name must start with f or F; the refusal is shown through the scripted user IO, and
  // nothing is added.
  EXPECT_EQ(AcceptLstName(st, "C1", 1, rm), LstNameEntry::Reset);
  EXPECT_EQ(io.LastText(), "基礎名は f か F を先頭につけてください");
  EXPECT_TRUE(st.Lists.Footing.empty());
}

// Renaming an existing girder: the earthwork switch follows the new name,
// set for a foundation girder (F or f) and cleared otherwise, while the
// rest of the record stays.
TEST(ListMenuData, RenamedGirderTakesTheEarthworkSwitchOfItsName) {
  test::ScriptedUserIO io;
  const RangeMaxRec rm;
  struct Case {
    std::string from;
    uint8_t calDo;
    std::string to;
    uint8_t expected;
  };
  // Each case gives the old name, its switch, the new name and the switch expected after the
  // rename.
  const std::vector<Case> cases = {
      {"G1", 0, "FG1", 1},   // to a foundation girder
      {"G1", 0, "fg1", 1},   // lower case too
      {"FG1", 0, "FG2", 1},  // an unticked switch is set again
      {"FG1", 1, "G2", 0},   // no longer a foundation girder
      {"G1", 0, "G2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " -> " + c.to);
    LstEditorState st;
    st.LstKind = kLstGirder;
    GirderLstRec g;
    g.Name = c.from;
    g.CalDo = c.calDo;
    g.LeanConcThick = 0.1f;
    st.Lists.Girder[2] = {g};
    // The girder needs its parallel Nuno entry, and LoadLstRecord fills the edit copy before the
    // rename, as the editor does.
    st.Lists.Nuno[2] = {NewNunoLstEntry()};
    st.LstIndex = 0;
    LoadLstRecord(st, 2);
    ASSERT_EQ(AcceptLstName(st, c.to, 2, rm), LstNameEntry::Taken);
    ASSERT_EQ(st.Lists.Girder[2].size(), 1u);
    EXPECT_EQ(st.Lists.Girder[2][0].Name, c.to);
    EXPECT_EQ(st.Lists.Girder[2][0].CalDo, c.expected);
    EXPECT_EQ(st.Edit.Girder.CalDo, c.expected);
    // Fields other than the name and the switch are kept through the rename.
    EXPECT_EQ(st.Lists.Girder[2][0].LeanConcThick, 0.1f);
  }
}

TEST(ListMenuData, VoidSlabNamesAndSwitches) {
  test::ScriptedUserIO io;
  RangeMaxRec rm;
  LstEditorState st;
  st.LstKind = kLstSlab;
  // A lower-case "vs" prefix also marks the slab as a void slab.
  ASSERT_EQ(AcceptLstName(st, "vs10", 1, rm), LstNameEntry::Taken);
  EXPECT_EQ(st.Edit.SlabVoid.Flag0, 1);
  st.LstKind = kLstRPlate;
  st.LstIndex = 0;
  ASSERT_EQ(AcceptLstName(st, "VS1", 1, rm), LstNameEntry::Taken);
  EXPECT_EQ(st.Edit.RPlateVoid.Flag1, 1);
  EXPECT_EQ(st.Edit.RPlateVoid.Flag0, 1);  // the pressure slab's formwork switch

  LstEditCopies e;
  e.Girder.Name = "G1";
  // A value of 3 is refused for both girders and columns, and the girder's switch stays 0.
  EXPECT_FALSE(SetCalcFlag(e, kLstGirder, 3, true));
  EXPECT_EQ(e.Girder.CalDo, 0);
  EXPECT_FALSE(SetCalcFlag(e, kLstColumn, 3, true));
  // The message names the thickness that is still zero: with only gravel set, it names the lean
  // concrete; in the reverse case, the gravel.
  e.Wall.GravelThick = 0.1f;
  EXPECT_EQ(ZeroThicknessMessage(e, kLstWall), "捨コン厚 がゼロになっています。必要ならば値の入力をしてください。");
  e.Wall.LeanConcThick = 0.1f;
  e.Wall.GravelThick = 0;
  EXPECT_EQ(ZeroThicknessMessage(e, kLstWall), " 地業厚がゼロになっています。必要ならば値の入力をしてください。");
}

TEST(ListMenuData, RangesOfSizesCutsAndThicknesses) {
  test::ScriptedUserIO io;
  LstEditCopies e;
  struct Case { int which; float v; bool ok; };
  // which selects the store: 0 size, 1 cut, 2 extra; each pair is the last accepted value and the
  // first refused one.
  const Case cases[] = {{0, 99.99f, true}, {0, 120.0f, false}, {1, 99999.99f, true}, {1, 100000.0f, false},
                        {2, -99.99f, true}, {2, -100.0f, false}};
  for (const Case& c : cases) {
    e.Footing = {};
    bool ok = c.which == 0 ? StoreSizeValue(e, kLstFooting, c.v, 1, 1)
              : c.which == 1 ? StoreFootingCut(e, kLstFooting, c.v, 4, 2)
                             : StoreExtraValue(e, kLstFooting, c.v, 3);
    EXPECT_EQ(ok, c.ok) << c.which << " " << c.v;
    const float stored = c.which == 0 ? e.Footing.SizeX : c.which == 1 ? e.Footing.CutSize[7] : e.Footing.RubbleThick;
    // A refused value is not stored, so the freshly cleared field stays 0.
    EXPECT_EQ(stored, c.ok ? c.v : 0.0f);
  }
}

TEST(ListMenuData, FloorSteps) {
  test::ScriptedUserIO io;
  // 2 basement floors, 3 above: entries 1..6.
  EXPECT_EQ(LstFloorDown(kLstColumn, 2, 6, 2), 6);
  EXPECT_EQ(LstFloorDown(kLstBColumn, 2, 6, 2), 4);
  EXPECT_EQ(LstFloorDown(kLstGirder, 2, 6, 2), 1);
  EXPECT_EQ(LstFloorDown(kLstGirder, 1, 6, 2), 6);
  // Upward, the same wraps reverse: 4 to 2 for base columns, 6 to 2 for columns and 6 to 1 for
  // girders.
  EXPECT_EQ(LstFloorUp(kLstBColumn, 4, 6, 2), 2);
  EXPECT_EQ(LstFloorUp(kLstColumn, 6, 6, 2), 2);
  EXPECT_EQ(LstFloorUp(kLstGirder, 6, 6, 2), 1);
  EXPECT_EQ(LstFloorUp(kLstGirder, 3, 6, 2), 4);
  // Asking for entry 1 for a column gives entry 2 with a message; entry 5 is refused for a base
  // column.
  EXPECT_EQ(ChooseLstFloor(kLstColumn, 1, 2).Floor, 2);
  EXPECT_EQ(ChooseLstFloor(kLstColumn, 1, 2).Message, "柱では基礎階は設定できません");
  EXPECT_EQ(ChooseLstFloor(kLstBColumn, 5, 2).Message, "基礎柱の設定できません");
  EXPECT_EQ(ChooseLstFloor(kLstColumn, 5, 2).Floor, 5);
}

TEST(ListMenuData, GirderEnterWalk) {
  std::vector<std::pair<int, int>> visited;
  // The walk steps one cell at a time until the focus leaves the iron grid; the cap of 100 stops a
  // walk that never leaves.
  LstCursor c = EnterIronCell(kLstGirder, false, 1, 1, 1);
  while (c.Focus == LstFocus::Iron && visited.size() < 100) {
    visited.emplace_back(c.Col, c.Row);
    c = MoveIronCell(kLstGirder, false, c.Col, c.Row, 1);
  }
  EXPECT_EQ(c.Focus, LstFocus::Register);
  const std::vector<std::pair<int, int>> head{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {1, 3}};
  ASSERT_GE(visited.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), visited.begin()));
  const std::vector<std::pair<int, int>> mid{{1, 7}, {1, 8}, {1, 9}, {2, 7}};
  EXPECT_NE(std::search(visited.begin(), visited.end(), mid.begin(), mid.end()), visited.end());
  const std::vector<std::pair<int, int>> tail{{1, 10}, {2, 10}, {1, 11}, {1, 12}, {1, 13}};
  EXPECT_NE(std::search(visited.begin(), visited.end(), tail.begin(), tail.end()), visited.end());
  // The walk ends on column 3 of row 13 after 38 cells and hands the focus to the register button.
  EXPECT_EQ(visited.back(), std::make_pair(3, 13));
  EXPECT_EQ(visited.size(), 38u);
}

TEST(ListMenuData, SlabWalkSkipsVoidRowsOfPlainSlabs) {
  for (bool isVoid : {false, true}) {
    bool sawSecondRow = false;
    LstCursor c = EnterIronCell(kLstSlab, isVoid, 1, 1, 1);
    for (int guard = 0; c.Focus == LstFocus::Iron && guard < 200; ++guard) {
      // These rows are reached only by a void slab; a plain slab's walk skips them all.
      if (c.Row == 2 || c.Row == 4 || c.Row == 7 || c.Row == 9 || c.Row == 10) sawSecondRow = true;
      c = MoveIronCell(kLstSlab, isVoid, c.Col, c.Row, 1);
    }
    EXPECT_EQ(c.Focus, LstFocus::Register);
    EXPECT_EQ(sawSecondRow, isVoid);
  }
}

TEST(ListMenuData, SizeWalkShapeRulesAndBaseColumnRows) {
  LstEditCopies e;
  e.Footing.ShapeType = 1;
  e.Footing.SizeZ = 1.0f;
  // For footing shape 1, row 2 leads to row 4 and the skipped SizeZ is cleared.
  EXPECT_EQ(MoveSizeCell(e, kLstFooting, 1, 2, 1, 0), (LstCursor{LstFocus::Size, 1, 4}));
  EXPECT_EQ(e.Footing.SizeZ, 0.0f);
  e.Footing.ShapeType = 3;
  // For shape 3, row 6 leads into the extra size grid, and from there the walk goes on to the iron
  // grid.
  EXPECT_EQ(MoveSizeCell(e, kLstFooting, 1, 6, 1, 0), (LstCursor{LstFocus::SizeE, 1, 1}));
  EXPECT_EQ(StepSizeECell(kLstFooting, 2, 4, 1), (LstCursor{LstFocus::Iron, 1, 1}));
  EXPECT_EQ(StepExtraCell(kLstFooting, 1, 1, 1).Focus, LstFocus::Register);
  e.Column.ShapeType = 2;
  e.Column.SizeY = 1;
  // For column shape 2, row 1 goes straight to the iron grid and clears SizeY.
  EXPECT_EQ(MoveSizeCell(e, kLstColumn, 1, 1, 1, 0), (LstCursor{LstFocus::Iron, 1, 1}));
  EXPECT_EQ(e.Column.SizeY, 0.0f);
  EXPECT_EQ(MoveSizeCell(e, kLstBColumn, 1, 1, 2, 3).Row, 3);
  EXPECT_EQ(MoveSizeCell(e, kLstBColumn, 1, 3, 3, 3).Row, 3);
  // More base columns than size rows: the cursor stays inside the grid.
  const int32_t lastRow = LstGridTable(kLstBColumn).SizeRows - 1;
  // When the last argument exceeds the size rows, as with 12, the row is clamped to the last one;
  // with 0, it stays on row 1.
  EXPECT_EQ(MoveSizeCell(e, kLstBColumn, 1, 1, 2, 12).Row, lastRow);
  EXPECT_EQ(MoveSizeCell(e, kLstBColumn, 1, lastRow, 3, 12).Row, lastRow);
  EXPECT_EQ(MoveSizeCell(e, kLstBColumn, 1, 1, 2, 0).Row, 1);
  // A column's empty 主筋Ｂ diameter goes straight to 柱脚補強.
  EXPECT_EQ(SkipEmptySlotCells(kLstColumn, false, 1, 2, 2), (LstCursor{LstFocus::Iron, 1, 3}));
  // The number starts after the leading letter, even when no digits follow.
  EXPECT_EQ(EntryNumberStart("D13"), 1);
  EXPECT_EQ(EntryNumberStart("D"), 1);
}

}  // namespace
}  // namespace vorb
