// The master lists: grouping by work type, frequency order, composites,
// registration of closed layer runs, deletion, the part-common check and
// the unit and work-type lists.
#include <gtest/gtest.h>

#include "finishes/FiniMasters.h"

namespace vorb {
namespace {

// Builds a single master from grid cells (blank, name, blank, unit, work type) and stores count at
// offset 4, the use count that the frequency order and the registration tests read back.
FiniMasterItem Single(const std::string& name, const std::string& unit, const std::string& work, int count = 1,
                      int tab = 0) {
  FiniMasterItem m = NewSingleMaster(1, tab, {"", name, "", unit, work});
  m.SetI32(4, count);
  return m;
}

// Picks cell c from each view row, so one column of a whole view can be compared at once.
std::vector<std::string> Column(const std::vector<MasterRow>& rows, size_t c) {
  std::vector<std::string> out;
  for (auto& r : rows) out.push_back(r[c]);
  return out;
}

// Each run becomes one layer per name, all m2 and 内装, then a "↑" layer that closes it. So
// {{"*RC壁//","PB","GL"},{"A"}} gives layers 0 to 5 with the closers at 3 and 5, which the
// composite view reports as ranges "0\3" and "4\5".
std::vector<FiniMasterLayer> Composites(const std::vector<std::vector<std::string>>& runs) {
  std::vector<FiniMasterLayer> layers;
  for (auto& run : runs) {
    std::vector<EditRow> rows;
    for (auto& n : run) rows.push_back({"", n, "", "m2", "内装"});
    for (auto& r : rows) layers.push_back(NewMasterLayer(1, 0, 0, r));
    layers.push_back(NewMasterLayer(1, 0, 0, {"", "↑"}));
  }
  return layers;
}

TEST(FiniMasters, SinglesGroupByWorkType) {
  // PB's work type 内装・塗装 puts it under both listed groups. 金物 has no master and leaves an empty
  // group row, and X's unlisted 左官 adds the kNoWorkTypeGroup row. Only PB (twice) and X reach the
  // rows; nounit, *RC壁 and Y are not shown.
  std::vector<FiniMasterItem> masters{Single("PB", "m2", "内装・塗装"), Single("X", "m2", "左官"),
                                      Single("nounit", "", "左官"), Single("*RC壁", "m2", "内装"),
                                      Single("Y", "m", "")};
  auto view = BuildSingleMasterView(masters, {"内装", "塗装", "金物"}, {});
  EXPECT_EQ(view.groupRows, (std::vector<std::string>{"内装", "塗装", "", kNoWorkTypeGroup}));
  EXPECT_EQ(Column(view.rows, 2), (std::vector<std::string>{"PB", "PB", "X"}));
  // Column 0 holds the master's index in the input, so X, the second master, reads "1".
  EXPECT_EQ(view.rows[2][0], "1");

  MasterFilter f;
  f.workType = std::string("塗装");
  // PB matches because 塗装 is one part of its work type 内装・塗装.
  EXPECT_EQ(Column(BuildSingleMasterView(masters, {"内装", "塗装"}, f).rows, 2), (std::vector<std::string>{"PB"}));
  f.workType.reset();
  f.narrow = "↑";  // counts as no text
  // Two rows remain: PB under 内装 and X in the no-work-type group.
  EXPECT_EQ(BuildSingleMasterView(masters, {"内装"}, f).rows.size(), 2u);
  f.narrow = "X";
  // Of the rows, only X is kept by this narrowing text.
  EXPECT_EQ(Column(BuildSingleMasterView(masters, {"内装"}, f).rows, 2), (std::vector<std::string>{"X"}));
}

TEST(FiniMasters, EveryGroupHasItsRowPastFifty) {
  std::vector<std::string> types;
  for (int i = 0; i < 60; ++i) types.push_back("T" + std::to_string(i) + "_");
  // With sixty work types and a single master in the last one, the view still lists a group row
  // for every type, the sixtieth at index 59.
  auto view = BuildSingleMasterView({Single("late", "m", "T59_")}, types, {});
  ASSERT_EQ(view.groupRows.size(), 60u);
  EXPECT_EQ(view.groupRows[59], "T59_");
}

TEST(FiniMasters, FrequencyOrder) {
  struct Case {
    std::vector<int> counts;
    std::vector<std::string> order;  // indices shown
  } cases[] = {
      {{3, 12}, {"1", "0"}},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5}, {"10", "9", "0", "1", "2", "3", "4", "5", "6", "7", "8"}},
      {{3, 15000}, {"1", "0"}},
      {{20000, 15000, -4}, {"0", "1", "2"}},
  };
  for (auto& c : cases) {
    std::vector<FiniMasterItem> masters;
    // Master i gets name Mi and count counts[i], so column 0 of the view gives the shown order as
    // indices.
    for (size_t i = 0; i < c.counts.size(); ++i) masters.push_back(Single("M" + std::to_string(i), "m", "w", c.counts[i]));
    MasterFilter f;
    f.byFrequency = true;
    // Rows sort by MasterSortKey compared as text. Equal counts of 5 key as "9994\9" and
    // "9994\10", so index 10 comes before 9, while counts of 0 keep 0 to 8 in order. Counts of
    // 15000 and 20000 both key as "0000" and keep their index order.
    EXPECT_EQ(Column(BuildSingleMasterView(masters, {"w"}, f).rows, 0), c.order);
  }
  // The key is 9999 minus the count in four digits, a backslash and the index: 12 uses give 9987.
  // A count above 9999 stops at 0000.
  EXPECT_EQ(MasterSortKey(12, 3), "9987\\3");
  EXPECT_EQ(MasterSortKey(15000, 3), "0000\\3");
}

TEST(FiniMasters, CompositeGrid) {
  auto layers = Composites({{"*RC壁//", "PB", "GL"}, {"A"}});
  layers.push_back(NewMasterLayer(1, 0, 0, {"", "open"}));  // no "↑": no composite
  auto rows = BuildCompositeMasterView(layers, {});
  EXPECT_EQ(Column(rows, 2), (std::vector<std::string>{"*RC壁//", "PB", "GL", "A"}));
  // Every row of a composite carries its first and last layer, closing "↑" included. Column 1
  // marks the first row of each composite with "1".
  EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{"0\\3", "0\\3", "0\\3", "4\\5"}));
  EXPECT_EQ(Column(rows, 1), (std::vector<std::string>{"1", "", "", "1"}));
  MasterFilter hide;
  hide.showSmallParts = false;
  // Hiding small parts drops the *RC壁// header row, and the mark moves to PB, the first row still
  // shown.
  rows = BuildCompositeMasterView(layers, hide);
  EXPECT_EQ(Column(rows, 2), (std::vector<std::string>{"PB", "GL", "A"}));
  EXPECT_EQ(Column(rows, 1), (std::vector<std::string>{"1", "", "1"}));
  // CompositeRange reads the text of column 0 back into its two layer indices.
  EXPECT_EQ(CompositeRange("4\\5"), (std::pair{4, 5}));
}

TEST(FiniMasters, HighlightSteps) {
  // Steps do not move past the ends: backward from row 0 and forward from row 2, the last of
  // three, stay put. Forward from no row (-1) starts at row 0.
  EXPECT_EQ(StepSingleRow(0, 3, false), (std::pair{0, 0}));
  EXPECT_EQ(StepSingleRow(2, 3, true), (std::pair{2, 2}));
  EXPECT_EQ(StepSingleRow(-1, 3, true), (std::pair{0, 0}));
  // Column 1 marks composites starting at rows 0, 3 and 4, so the blocks are 0 to 2, 3, and 4 to
  // 5.
  std::vector<std::string> c1{"1", "", "", "1", "1", ""};
  // A forward step goes from no block to the first one and from block 0–2 to block 3. Past the
  // last block there is no step (nullopt), while a backward step from 4–5 gives 3.
  EXPECT_EQ(StepCompositeRows(c1, -1, -1, true), (std::pair{0, 2}));
  EXPECT_EQ(StepCompositeRows(c1, 0, 2, true), (std::pair{3, 3}));
  EXPECT_EQ(StepCompositeRows(c1, 4, 5, true), std::nullopt);
  EXPECT_EQ(StepCompositeRows(c1, 4, 5, false), (std::pair{3, 3}));
  // CompositeAround finds the block holding a row: row 5 lies in 4–5.
  EXPECT_EQ(CompositeAround(c1, 5), (std::pair{4, 5}));
}

TEST(FiniMasters, ClosingARunTwiceRegistersOneComposite) {
  std::vector<FiniMasterItem> singles;
  std::vector<FiniMasterLayer> layers;
  std::vector<EditRow> run{{"", "PB12", "t12.5", "m2", "内装"}, {"", "GL", "", "m2", "内装"}};
  for (int i = 0; i < 2; ++i) {
    // Registering the same run again raises each single master's count instead of adding a record.
    // The composite is added only the first time, as the returned true and then false show.
    RegisterSingleMasters(singles, 1, 0, run);
    EXPECT_EQ(RegisterCompositeMaster(layers, 1, 0, run), i == 0);
  }
  ASSERT_EQ(singles.size(), 2u);
  EXPECT_EQ(singles[0].I32(4), 2);
  EXPECT_EQ(singles[1].I32(4), 2);
  EXPECT_EQ(singles[0].I32(12), 101);
  // The composite is the two layers plus its "↑" closer. The closer holds count 0 and an empty
  // text at 222; the first layer holds count 1.
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[2].Name(), "↑");
  EXPECT_EQ(layers[2].I32(4), 0);
  EXPECT_EQ(layers[0].I32(4), 1);
  EXPECT_EQ(layers[2].Str(222, 100), "");

  // A use on 外部 (tab 1) counts the 内部 master.
  RegisterSingleMasters(singles, 1, 1, {run[0]});
  // No new master is made for tab 1; PB12's count goes from 2 to 3.
  EXPECT_EQ(singles[0].I32(4), 3);
  EXPECT_EQ(singles.size(), 2u);
}

TEST(FiniMasters, CountsDropPastTheLimitAndSeriesCarries) {
  std::vector<FiniMasterItem> singles{Single("A", "m", "w", 30000), Single("B", "m", "w", 5)};
  // Adding A's use brings it to 30001, and every count then drops by 10000: A 30001 - 10000 =
  // 20001, B 5 - 10000 = -9995.
  RegisterSingleMasters(singles, 1, 0, {{"", "A", "", "m", "w"}});
  EXPECT_EQ(singles[0].I32(4), 20001);
  EXPECT_EQ(singles[1].I32(4), -9995);

  // Layers are A and its closer; the new composite B is appended at 2 and 3.
  auto layers = Composites({{"A"}});
  RegisterCompositeMaster(layers, 1, 0, {{"", "B", "", "m2", "内装"}});
  // New composite layers take the value at offset 16 from the first layer. It is 0 at first, then
  // 7 after it is set, down to the new closer at the end.
  EXPECT_EQ(layers[2].I32(16), 0);
  layers[0].SetI32(16, 7);
  RegisterCompositeMaster(layers, 1, 0, {{"", "C", "", "m2", "内装"}});
  EXPECT_EQ(layers.back().I32(16), 7);
}

TEST(FiniMasters, FindAndDeleteComposites) {
  // Layers are A, B, ↑ (0–2), C, ↑ (3–4) and D, ↑ (5–6); view rows are A, B, C, D.
  auto layers = Composites({{"A", "B"}, {"C"}, {"D"}});
  auto rows = BuildCompositeMasterView(layers, {});
  // FindCompositeRows returns the view row where the given names begin in sequence: C alone at 2,
  // B then C at 1, and -1 for a name not present.
  EXPECT_EQ(FindCompositeRows(rows, {{"", "C", "", "m2", "内装"}}), 2);
  EXPECT_EQ(FindCompositeRows(rows, {{"", "B", "", "m2", "内装"}, {"", "C", "", "m2", "内装"}}), 1);
  EXPECT_EQ(FindCompositeRows(rows, {{"", "Z"}}), -1);
  // Removing layers 3 to 4 drops C with its closer, and D's range moves from 5\6 down to 3\4.
  DeleteCompositeMasters(layers, {{3, 4}});
  rows = BuildCompositeMasterView(layers, {});
  EXPECT_EQ(Column(rows, 2), (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_EQ(rows[2][0], "3\\4");

  std::vector<FiniMasterItem> singles{Single("A", "m", "w"), Single("B", "m", "w"), Single("C", "m", "w")};
  // Both indices refer to the list before deletion, so A and C go and B stays.
  DeleteSingleMasters(singles, {0, 2});
  ASSERT_EQ(singles.size(), 1u);
  EXPECT_EQ(singles[0].Name(), "B");
  EXPECT_EQ(DeleteMasterQuestion(PickGrid::None), "指定されているマスターを削除します。\r\nよろしいですか？");
}

TEST(FiniMasters, PartCommonCheck) {
  auto row = [](int code, const std::string& n) { return GridMaterialRow(code, {"", n, "s", "m", "w"}); };
  std::vector<ScheduleMaterialRec> edited{row(101, "A"), row(101, "B")};
  std::vector<ScheduleMaterialRec> tab{row(101, "A"), row(101, "B"), row(101, "C"), row(101, "A"), row(201, "Z")};
  // The three rooms hold tab rows 0–2 (A, B, C), 3 (A) and 4 (Z, code 201).
  std::vector<ScheduleRoomRec> rooms(3);
  rooms[0].SetRun(0, 3);
  rooms[1].SetRun(3, 4);
  rooms[2].SetRun(4, 5);
  // One five-character string comes back per room. With no edited rows, only the given room is
  // reported.
  EXPECT_EQ(CommonMaterialCheck(edited, rooms, tab), (std::vector<std::string>{"10000", "・0000", "・00・0"}));
  EXPECT_EQ(CommonMaterialCheck({}, {rooms[2]}, tab), (std::vector<std::string>{"000・0"}));
}

TEST(FiniMasters, UnitAndWorkTypeLists) {
  std::vector<UnitRec> units;
  // An empty name registers nothing.
  RegisterListName(units, 0, "");
  EXPECT_TRUE(units.empty());
  // Unit names are cut to 20 characters, so the 25-letter name keeps a to t.
  RegisterListName(units, 0, "abcdefghijklmnopqrstuvwxy");
  RegisterListName(units, 0, "m2");
  EXPECT_EQ(ListNames(units), (std::vector<std::string>{"abcdefghijklmnopqrst", "m2"}));
  // After registering m at 2 and deleting at 0, the list is the long name followed by m. Deleting
  // at 1 then removes the long name, so these positions count from 1, with 0 for a new entry.
  RegisterListName(units, 2, "m");
  DeleteListName(units, 0);
  EXPECT_EQ(ListNames(units), (std::vector<std::string>{"abcdefghijklmnopqrst", "m"}));
  DeleteListName(units, 1);
  EXPECT_EQ(ListNames(units), (std::vector<std::string>{"m"}));
  std::vector<WorkTypeRec> types;
  // Work type names are cut to 100 characters instead.
  RegisterListName(types, 0, std::string(120, 'w'));
  EXPECT_EQ(ListNames(types)[0].size(), 100u);
}

}  // namespace
}  // namespace vorb
