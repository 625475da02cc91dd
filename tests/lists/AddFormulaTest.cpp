// Additional quantities: formula checks, results and the cell entry.
#include <gtest/gtest.h>

#include "lists/AddFormula.h"
#include "shell/RangeMax.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using test::ScriptedUserIO;

struct AddFixture : ::testing::Test {
  ScriptedUserIO io;
  TFormula f;
  RangeMaxRec d;
  LstEditCopies e;
  AddFixture() { PutBuiltInRangeMax(d); }
  RebarNames names() const { return RebarNames(d.RebarName); }
};

TEST_F(AddFixture, ConcreteRowResult) {
  // Rows are passed from 1, so row 1 lands in index 0 of the stored arrays; the formula alone
  // gives no result yet, but the entry is still accepted.
  AddEnterResult r = EnterAddCell(f, e, kLstGirder, kAddConcrete, kAddColFormula, 1, "0.3*0.5", 5, names());
  EXPECT_TRUE(r.Done);
  r = EnterAddCell(f, e, kLstGirder, kAddConcrete, kAddColTimes, 1, "2", 5, names());
  EXPECT_TRUE(r.Done);
  // The result is the formula times the times column: 0.3*0.5 = 0.15, times 2 = 0.3, shown with
  // three decimals for a concrete row.
  EXPECT_EQ(r.ResultText, "0.300");
  EXPECT_FLOAT_EQ(e.Girder.Add.AddCResult[0], 0.3f);
  EXPECT_EQ(e.Girder.Add.AddCFormula[0], "0.3*0.5");
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(AddFixture, RebarRowTakesDiameter) {
  EXPECT_EQ(RebarDiameterMm("D13"), 13);
  EXPECT_EQ(RebarDiameterMm("   "), 0);
  // Row 2 maps to index 1; the name D13 is stored as its kind number 2 from the built-in names.
  AddEnterResult r = EnterAddCell(f, e, kLstGirder, kAddRebar, kAddColKind, 2, "D13", 0, names());
  EXPECT_EQ(r.CellText, "D13");
  EXPECT_EQ(e.Girder.Add.AddTKind[1], 2);
  EnterAddCell(f, e, kLstGirder, kAddRebar, kAddColFormula, 2, "40d", 0, names());
  r = EnterAddCell(f, e, kLstGirder, kAddRebar, kAddColTimes, 2, "4", 0, names());
  // 40d uses the row's 13 mm diameter: 40*13 = 520 mm = 0.52, times 4 = 2.08, shown with two
  // decimals on a rebar row.
  EXPECT_EQ(r.ResultText, "2.08");
  EXPECT_NEAR(e.Girder.Add.AddTResult[1], 2.08f, 1e-5);
}

TEST_F(AddFixture, SymbolsGiveNoResult) {
  // A symbol such as L can't be evaluated here, so the formula is kept, the result stays 0 and
  // shows as ##.##, and no message appears.
  AddEnterResult r = EnterAddCell(f, e, kLstGirder, kAddConcrete, kAddColFormula, 1, "L*2", 5, names());
  EXPECT_TRUE(r.Done);
  EXPECT_EQ(r.ResultText, "##.##");
  EXPECT_EQ(e.Girder.Add.AddCFormula[0], "L*2");
  EXPECT_EQ(e.Girder.Add.AddCResult[0], 0.0f);
  EXPECT_TRUE(io.shown.empty());
}

// Which symbols are refused depends on the list kind and grid; symbols are evaluated as 1 when
// checked, so 1/(L-1) becomes 1/0.
TEST_F(AddFixture, RefusedFormulas) {
  struct Case {
    int32_t kind, grid;
    std::string text, message;
  } cases[] = {
      {kLstGirder, kAddConcrete, "d*2", kAddBadCharMessage},
      {kLstFooting, kAddConcrete, "L*2", kAddBadCharMessage},
      {kLstWall, kAddFormwork, "S*2", kAddBadCharMessage},
      {kLstGirder, kAddConcrete, "(1+2", kAddSyntaxMessage},
      {kLstGirder, kAddConcrete, "1/0", kAddDivZeroMessage},
      {kLstGirder, kAddConcrete, "1/(L-1)", kAddDivZeroMessage},  // symbols checked as 1
  };
  for (const Case& c : cases) {
    // Clearing before each case lets Texts hold exactly the one message that case raises.
    io.Clear();
    EXPECT_FALSE(CheckAddFormula(f, c.kind, c.grid, c.text, 13)) << c.text;
    EXPECT_EQ(io.Texts(), std::vector<std::string>{c.message}) << c.text;
  }
  // H and d are both accepted in a wall's rebar formula.
  EXPECT_TRUE(CheckAddFormula(f, kLstWall, kAddRebar, "H*2d", 13));
  // A refused text is not stored and the cursor stays.
  const AddEnterResult r = EnterAddCell(f, e, kLstGirder, kAddConcrete, kAddColFormula, 3, "d*2", 5, names());
  EXPECT_FALSE(r.Done);
  EXPECT_EQ(e.Girder.Add.AddCFormula[2], "");
}

TEST_F(AddFixture, LargeResultIsReportedAndKept) {
  EnterAddCell(f, e, kLstSlab, kAddFormwork, kAddColFormula, 1, "5000", 5, names());
  io.Clear();
  // 5000*3000 = 15,000,000 raises the too-large message, yet the value is stored and shown
  // unchanged.
  const AddEnterResult r = EnterAddCell(f, e, kLstSlab, kAddFormwork, kAddColTimes, 1, "3000", 5, names());
  EXPECT_EQ(io.Texts(), std::vector<std::string>{kAddTooLargeMessage});
  EXPECT_EQ(e.Slab.Add.AddKResult[0], 15000000.0f);
  EXPECT_EQ(r.ResultText, "15000000.000");
}

TEST_F(AddFixture, RebarBeforeDiameterIsStoredNotShown) {
  // With no kind chosen on the rebar row, the formula is stored but no result is set and the
  // missing-diameter message is shown.
  const AddEnterResult r = EnterAddCell(f, e, kLstColumn, kAddRebar, kAddColFormula, 1, "2", 0, names());
  EXPECT_FALSE(r.Done);
  EXPECT_FALSE(r.SetResult);
  EXPECT_EQ(io.LastText(), kAddNoDiameterMessage);
  EXPECT_EQ(e.Column.Add.AddTFormula[0], "2");
}

// A file may hold a division by zero: showing it reports, never throws.
TEST_F(AddFixture, StoredDivisionByZeroOnDisplay) {
  AddBlock& a = e.Girder.Add;
  a.AddCFormula[4] = "1/0";
  a.AddCTimes[4] = "1";
  a.AddCResult[4] = 7;
  a.AddTKind[0] = 2;
  a.AddTFormula[0] = "2";
  a.AddTCount[0] = "3/(2-2)";
  std::array<AddGridTexts, 3> t;
  // Grid 0 is concrete and grid 2 rebar; each stored division by zero yields one message and ##.##
  // instead of an exception.
  EXPECT_NO_THROW(t = FillAddGrids(f, a, names()));
  EXPECT_EQ(t[0][4].Result, "##.##");
  // The stale stored result 7 is replaced by 0 when the formula can't be evaluated.
  EXPECT_EQ(a.AddCResult[4], 0.0f);
  EXPECT_EQ(t[2][0].Result, "##.##");
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{kAddDivZeroMessage, kAddDivZeroMessage}));
  // An empty kind shows as * in the concrete grid and as D in the rebar grid.
  EXPECT_EQ(t[0][0].Kind, "*");
  EXPECT_EQ(t[2][1].Kind, "D");
}

TEST_F(AddFixture, KindColumnAndRowClear) {
  struct Case {
    int32_t grid;
    std::string text, cell;
  } cases[] = {
      {kAddConcrete, "3", "3"}, {kAddConcrete, "5", "*"}, {kAddConcrete, "0", "*"}, {kAddConcrete, "", "*"},
      {kAddFormwork, "5", "5"}, {kAddFormwork, "6", "*"}, {kAddFormwork, "-1", "*"},
  };
  for (const Case& c : cases) {
    // Kind text outside the grid's accepted set, or empty, shows * and stores 0: concrete accepts
    // 3 but not 5, formwork accepts 5 but not 6.
    const AddEnterResult r = EnterAddCell(f, e, kLstWall, c.grid, kAddColKind, 1, c.text, 5, names());
    EXPECT_EQ(r.CellText, c.cell) << c.text;
    const int32_t stored = c.grid == kAddConcrete ? e.Wall.Add.AddCKind[0] : e.Wall.Add.AddKKind[0];
    EXPECT_EQ(stored, c.cell == "*" ? 0 : std::stoi(c.cell));
  }
  AddBlock& a = e.Wall.Add;
  for (int i = 0; i < 10; ++i) {
    a.AddTKind[i] = 2;
    a.AddTFormula[i] = "1";
  }
  // Unlike EnterAddCell, the row here is a 0-based index: 2 clears index 2, and indices 1 and 3
  // keep their values.
  ClearAddRow(a, kAddRebar, 2);
  EXPECT_EQ(a.AddTKind[2], 0);
  EXPECT_EQ(a.AddTFormula[2], "");
  EXPECT_EQ(a.AddTKind[1], 2);
  EXPECT_EQ(a.AddTFormula[3], "1");
}

TEST(AddCursor, Moves) {
  struct Case {
    int32_t col, row, dir;
    bool memo;
    AddCellMove to;
  } cases[] = {
      {3, 10, 1, false, {3, 10, true}}, {3, 4, 1, false, {1, 5, false}}, {3, 4, 1, true, {5, 4, false}},
      {5, 10, 1, true, {5, 10, true}},  {5, 2, 4, true, {3, 2, false}},  {5, 2, 5, true, {1, 2, false}},
      {1, 1, 4, false, {1, 1, false}},  {2, 1, 2, false, {2, 1, false}}, {2, 10, 3, false, {2, 10, false}},
  };
  for (const Case& c : cases) {
    // Moving past row 10 or column 5 passes focus on; direction 4 from column 5 lands on column 3,
    // and moves from an edge cell stay put.
    const AddCellMove m = NextAddCell(c.col, c.row, c.dir, c.memo);
    EXPECT_EQ(m.Column, c.to.Column);
    EXPECT_EQ(m.Row, c.to.Row);
    EXPECT_EQ(m.PassFocus, c.to.PassFocus);
  }
}

}  // namespace
}  // namespace vorb
