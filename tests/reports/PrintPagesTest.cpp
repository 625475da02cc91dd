// The page builders over rows held in memory, with a grid of cells as the
// print menu would hold them.
#include <gtest/gtest.h>

#include <map>

#include "reports/PrintPages.h"

namespace vorb {
namespace {

// Keeps cells in a map keyed by (column, row). A cell that was never set reads as an empty string,
// so the tests can check that a builder left a cell alone.
class Grid : public PrintGridCells {
 public:
  std::string Cell(int col, int row) const override {
    auto it = cells.find({col, row});
    return it == cells.end() ? std::string() : it->second;
  }
  void SetCell(int col, int row, const std::string& text) override { cells[{col, row}] = text; }
  // Writes kPrintMark, the mark that makes the builders take a part and floor. After a page is
  // built, the tests read the same cell back as ProgressMark(level).
  void Select(int col, int row) { cells[{col, row}] = kPrintMark; }
  std::map<std::pair<int, int>, std::string> cells;
};

// All flag strings hold only digits, 20 for the rebar kinds and 57 for the weld kinds.
// FlagsThatAreNotDigitsStopTheLevel swaps in a bad string to make the builder throw. Unit "0" and
// the first unit weight of 0.56 are values later tests expect to see copied onto pages.
PrintTableData Names() {
  PrintTableData d;
  d.HasName = true;
  d.Name.Unit = "0";
  d.Name.RebarFlags = std::string(20, '0');
  d.Name.WeldFlags = std::string(57, '0');
  d.Name.UnitWeights[0] = 0.56;
  return d;
}

// Conc[0] is set to the key so that each row can be found on a page by its concrete figure. For
// example, the row with key 18 shows ToFix(18) in slot 17.
PrintLevel2Row Row(int key, int level, int part, int floor, int no = 0) {
  PrintLevel2Row r;
  r.Key = key;
  r.Level = level;
  r.Part = part;
  r.Floor = floor;
  r.No = no;
  r.PartName = "大梁 ";
  r.FloorName = "1F";
  r.Conc[0] = key;
  return r;
}

// Order is set to the key, so lines keep the order in which they were pushed. Result is non-empty
// on every line these tests build.
PrintLevel1Row Line(int key, int part, int floor, int lineClass) {
  PrintLevel1Row r;
  r.Key = key;
  r.Part = part;
  r.Floor = floor;
  r.Order = key;
  r.LineClass = lineClass;
  r.PartName = "梁";
  r.FloorName = "2F";
  r.Result = "1.00";
  return r;
}

// Nineteen level-2 rows of part 7 on floor 2, followed by a level-3 row for the same part and
// floor that carries the totals: 190 of concrete and 19 places.
TEST(PrintPages, NineteenMembersMakeTwoPagesWithTheSameTotals) {
  PrintTableData d = Names();
  for (int i = 1; i <= 19; ++i) d.Level2.push_back(Row(i, 2, 7, 2, i));
  PrintLevel2Row total = Row(100, 3, 7, 2);
  total.Conc[0] = 190;
  total.Places = 19;
  d.Level2.push_back(total);
  Grid g;
  // Grid columns are part codes and grid rows are floor codes, so (7, 2) selects part 7 on floor
  // 2.
  g.Select(7, 2);
  PrintLevelCursor cur(d, 2, PrintOrder::ByFloor);
  QuantityPage p1, p2, p3;
  // A page takes 18 rows. The first call ends at row 18 (slot 17 holds 18), and the second call
  // takes only row 19.
  ASSERT_TRUE(BuildQuantityPage(cur, g, "P", {}, p1));
  ASSERT_TRUE(BuildQuantityPage(cur, g, "P", {}, p2));
  // Once the rows run out, the call returns false and sets End on the page it was given.
  EXPECT_FALSE(BuildQuantityPage(cur, g, "P", {}, p3));
  EXPECT_TRUE(p3.End);
  EXPECT_EQ(p1.Conc[0][17], ToFix(18));
  EXPECT_EQ(p2.Conc[0][0], ToFix(19));
  // Slots past the last row on a page stay zero.
  EXPECT_EQ(p2.Conc[0][1], 0);
  for (const QuantityPage* p : {&p1, &p2}) {
    // Both pages get their title and totals from the same level-3 row, not from the rows printed
    // on them.
    EXPECT_EQ(p->Title, "P・部位別階別集計表［大梁・1F］");
    EXPECT_EQ(p->Subtitle, "［大梁・1F］");
    EXPECT_EQ(p->TotalConc[0], ToFix(190));
    EXPECT_EQ(p->TotalPlaces, ToFix(19));
  }
  // The selection mark is replaced by the level's progress mark once the part and floor are
  // printed.
  EXPECT_EQ(g.Cell(7, 2), ProgressMark(2));
}

TEST(PrintPages, LineClassesAndRules) {
  PrintTableData d = Names();
  // Each line class is paired, by index, with the row class and rule class expected below. For
  // example, 2000 gives row class 3 with rule 2, and 1210 gives row class 2 with rule 3.
  const std::vector<int> classes = {5, 150, 1999, 2000, 1203, 1210};
  for (size_t i = 0; i < classes.size(); ++i) d.Level1.push_back(Line(static_cast<int>(i) + 1, 4, 2, classes[i]));
  Grid g;
  g.Select(4, 2);
  PrintLevelCursor cur(d, 1, PrintOrder::ByFloor);
  Level1Page p;
  ASSERT_TRUE(BuildLevel1Page(cur, g, "P", p));
  EXPECT_EQ(p.Title, "P・各部材計算式詳細［梁・2F］");
  // Seven entries are copied so that the slot after the six lines is checked too; it must stay 0.
  const std::vector<int32_t> rowClass(p.RowClass.begin(), p.RowClass.begin() + 7);
  const std::vector<int32_t> rules(p.RuleClass.begin(), p.RuleClass.begin() + 7);
  EXPECT_EQ(rowClass, (std::vector<int32_t>{1, 2, 2, 3, 2, 2, 0}));
  EXPECT_EQ(rules, (std::vector<int32_t>{1, 2, 2, 2, 2, 3, 0}));
  // Part 4 marks the four girder columns.
  for (int c : {4, 5, 7, 8}) EXPECT_EQ(g.Cell(c, 2), ProgressMark(1)) << c;
  // Column 6 sits between the marked columns but is not marked for part 4.
  EXPECT_EQ(g.Cell(6, 2), "");
}

// Sixty part-5 lines on floor 1 fill exactly one page. A floor-2 line then starts a second page,
// and a part-7 line follows that has no selected cell.
TEST(PrintPages, Level1PagesStopAtSixtyLinesAndAtANewPartOrFloor) {
  PrintTableData d = Names();
  for (int i = 1; i <= 60; ++i) d.Level1.push_back(Line(i, 5, 1, 101));
  d.Level1.push_back(Line(61, 5, 2, 101));
  d.Level1.push_back(Line(62, 7, 2, 101));  // not selected
  Grid g;
  // Level-1 part 5 is selected through grid column 6, which is the cell these rows check.
  g.Select(6, 1);
  g.Select(6, 2);
  PrintLevelCursor cur(d, 1, PrintOrder::ByFloor);
  Level1Page p;
  ASSERT_TRUE(BuildLevel1Page(cur, g, "P", p));
  // Slot 59 is the sixtieth line, so the first page is full.
  EXPECT_EQ(p.RowClass[59], 2);
  ASSERT_TRUE(BuildLevel1Page(cur, g, "P", p));
  // The second page holds only the floor-2 line. The part change ends it, and the unselected
  // part-7 line is skipped.
  EXPECT_EQ(p.RowClass[0], 2);
  EXPECT_EQ(p.RowClass[1], 0);
  // No selected lines are left, so the third call returns false.
  EXPECT_FALSE(BuildLevel1Page(cur, g, "P", p));
  EXPECT_EQ(g.Cell(11, 2), "") << "an unselected cell is not marked";
}

TEST(PrintPages, Level3ByFloorPlacesRowsByPartAndRefusesAPartOutsideTheGrid) {
  PrintTableData d = Names();
  // By floor, a level-3 row goes to slot part minus one: part 7 to slot 6 and part 1 to slot 0.
  // The level-4 row with kAllCode as its part supplies the floor's totals.
  d.Level2.push_back(Row(1, 3, 7, 1));
  d.Level2.push_back(Row(2, 3, 1, 1));
  PrintLevel2Row floorTotal = Row(3, 4, kAllCode, 1);
  floorTotal.Conc[0] = 3;
  d.Level2.push_back(floorTotal);
  Grid g;
  g.Select(7, 1);
  g.Select(1, 1);
  {
    PrintLevelCursor cur(d, 3, PrintOrder::ByFloor);
    QuantityPage p;
    // The fourth supplied name ends up in slot 14, and slot 1 keeps its fixed name, as the checks
    // below show.
    ASSERT_TRUE(BuildQuantityPage(cur, g, "P", {"", "A", "B", "C"}, p));
    EXPECT_EQ(p.Title, "P・階別集計表［1F］");
    EXPECT_EQ(p.Conc[0][6], ToFix(1));
    EXPECT_EQ(p.Conc[0][0], ToFix(2));
    EXPECT_EQ(p.RowName[1], "基礎柱");
    EXPECT_EQ(p.RowName[14], "C");
    EXPECT_EQ(p.TotalConc[0], ToFix(3));
  }
  // Part 16 has no slot, since slots run to part 15. The builder throws a PrintTableError whose
  // text includes the record's key, 77.
  d.Level2.push_back(Row(77, 3, 16, 1));
  g.Select(16, 1);
  // A fresh cursor is made so that it sees the row added after the first cursor was built.
  PrintLevelCursor cur(d, 3, PrintOrder::ByFloor);
  QuantityPage p;
  try {
    BuildQuantityPage(cur, g, "P", {}, p);
    FAIL() << "a part code above 15 was placed";
  } catch (const PrintTableError& e) {
    EXPECT_NE(std::string(e.what()).find("ﾚｺｰﾄﾞ序数 77"), std::string::npos) << e.what();
  }
}

TEST(PrintPages, Level4ListsFloorOrPartTotalsButNeverTheGrandTotalAsARow) {
  PrintTableData d = Names();
  // Two part totals (floor kAllCode), one floor total (part kAllCode) and the grand total (both
  // kAllCode). The grand total supplies the page totals but is never listed.
  d.Level2.push_back(Row(1, 4, 7, kAllCode));
  d.Level2.push_back(Row(2, 4, 9, kAllCode));
  d.Level2.push_back(Row(3, 4, kAllCode, 1));
  PrintLevel2Row grand = Row(4, 4, kAllCode, kAllCode);
  grand.Conc[0] = 50;
  d.Level2.push_back(grand);
  // Loss rates and unit weights reach the level-4 page from the Name record.
  d.Name.LossRates[0] = 3;
  Grid g;
  struct Case {
    PrintOrder order;
    bool floors;
    const char* title;
    // By part, the cursor holds the two part totals. By floor, it holds the one floor total.
    int rowsTaken;
  };
  for (const Case& c : {Case{PrintOrder::ByPart, false, "P・部位別総集計表", 2},
                        Case{PrintOrder::ByFloor, true, "P・階別総集計表", 1}}) {
    PrintLevelCursor cur(d, 4, c.order);
    EXPECT_EQ(static_cast<int>(cur.Size()), c.rowsTaken);
    QuantityPage p;
    ASSERT_TRUE(BuildQuantityPage(cur, g, "P", {}, p));
    EXPECT_EQ(p.Title, c.title);
    EXPECT_EQ(p.RowsAreFloors, c.floors);
    EXPECT_EQ(p.TotalConc[0], ToFix(50));
    EXPECT_EQ(p.LossRates[0], ToFix(3));
    EXPECT_EQ(p.UnitWeights[0], ToFix(0.56));
    // Every listed row fits on one page, so a second call returns false.
    EXPECT_FALSE(BuildQuantityPage(cur, g, "P", {}, p));
  }
  // No cell was selected, yet level 4 writes its mark into row 0 for a part total and into column
  // 0 for a floor total.
  EXPECT_EQ(g.Cell(7, 0), ProgressMark(4)) << "a part total marks the part's header";
  EXPECT_EQ(g.Cell(0, 1), ProgressMark(4)) << "a floor total marks the floor's name";
}

TEST(PrintPages, FlagsThatAreNotDigitsStopTheLevel) {
  PrintTableData d = Names();
  // The non-digit 'x' in the weld flags makes the builder throw instead of building a page.
  d.Name.WeldFlags = "1x";
  d.Level2.push_back(Row(1, 2, 7, 1, 1));
  Grid g;
  g.Select(7, 1);
  PrintLevelCursor cur(d, 2, PrintOrder::ByFloor);
  QuantityPage p;
  EXPECT_THROW(BuildQuantityPage(cur, g, "P", {}, p), PrintTableError);
}

TEST(PrintPages, KilogramRunsCountEveryUnitWeightAsOneBelowLevel4) {
  PrintTableData d = Names();
  // With unit "1", unit weights below level 4 are set to 1 on the page in place of the Name
  // record's 0.56.
  d.Name.Unit = "1";
  d.Level2.push_back(Row(1, 2, 7, 1, 1));
  d.Level2[0].Name = "長い名前の部材をここに書いておく";
  Grid g;
  g.Select(7, 1);
  PrintLevelCursor cur(d, 2, PrintOrder::ByPart);
  QuantityPage p;
  ASSERT_TRUE(BuildQuantityPage(cur, g, "P", {}, p));
  EXPECT_EQ(p.UnitWeights[0], ToFix(1));
  // The name is cut to 20 bytes, which is ten double-byte characters, and the cut never splits a
  // character.
  EXPECT_EQ(p.RowName[0], "長い名前の部材をここ") << "cut to 20 bytes";
}

TEST(PrintPages, TheKeyRangeComparesTheIndexFieldsAsOneKey) {
  // A line number past 9999 stays inside the range: the first fields decide.
  PrintTableData d = Names();
  // The line is number 12000, but the cursor compares part and floor ahead of it, so it still
  // falls inside the range.
  d.Level1.push_back(Line(12000, 5, 1, 101));
  Grid g;
  g.Select(6, 1);
  PrintLevelCursor cur(d, 1, PrintOrder::ByPart);
  // Size counts the rows the cursor takes for this level and order.
  EXPECT_EQ(cur.Size(), 1u);
  // Level 4 by part: the grand total row (part 99999) lies past the range.
  d.Level2.push_back(Row(1, 4, kAllCode, kAllCode));
  // Key 20000 is a part total for part 3. The grand-total row beside it falls outside the by-part
  // range, so only one row is taken.
  d.Level2.push_back(Row(20000, 4, 3, kAllCode));
  EXPECT_EQ(PrintLevelCursor(d, 4, PrintOrder::ByPart).Size(), 1u);
}

}  // namespace
}  // namespace vorb
