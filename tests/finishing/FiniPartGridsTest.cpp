// The part-grid model of the result view: blocks and frames, row shifts,
// fill and store-back, the room summary, base-quantity ranges and their
// adjustment, the material candidates, composites and the layout rules.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "finishing/FiniFixture.h"
#include "finishing/FiniPartGrids.h"
#include "finishing/FiniResultRows.h"
#include "support/ScriptedUserIO.h"

namespace vorb::test {
namespace {

// First line of the message shown when a typed adjustment range cannot be parsed, as with "3-2",
// "2-2", "x" or "2x"; RefusedRanges compares it with FirstMessageLine.
constexpr const char* kSyntax = "直前[↑]基数量の調整範囲指定方法が間違っています。";
// First line of the message shown when a range parses but reaches outside the layers above, as
// with "5", "5-" or "0" over four layers, or when no block stands above the adjustment row.
constexpr const char* kOut = "直前[↑]基数量の調整範囲指定で、";

// Each case builds its own Grids, so the scripted I/O, the panel state and the master tables start
// fresh; `masters` is what CommitPartGridEntry reads candidates and composites from.
struct Grids {
  ScriptedUserIO io;
  FiniPanelState st;
  FinishResults masters;

  // The default 101 is grid group 100, sub-grid 1: the floor grid the engine tests also fill.
  Grids(int32_t code = 101) { Activate(code); }
  // Splits a code such as 304 into GridCode 300 and GridSub 4; every later Put, At, Cursor and
  // Enter acts on the grid this pair names.
  void Activate(int32_t code) {
    st.GridCode = code / 100 * 100;
    st.GridSub = code % 100;
  }
  // Dereferenced without a check, so it is only called while the code/sub pair names a grid; the
  // "none" case in CursorMoves reads st.Grids[0] directly.
  FiniPartGrid& G() { return *ActivePartGrid(st); }
  // Cells of a row from column 0 on.
  void Put(int32_t row, std::initializer_list<const char*> cells) {
    // Counts columns from 0, so Put(6, {"↑", "", "基数量"}) writes columns 0, 1 and 2 and leaves
    // columns 3 and up as they were.
    int32_t c = 0;
    // GridCellRef hands back the cell's text for writing; the assignment is how every fixture row
    // reaches the grid.
    for (const char* t : cells) GridCellRef(G(), row, c++) = t;
  }
  // Reads through GridCell, the read-only counterpart of GridCellRef.
  const std::string& At(int32_t row, int32_t col) { return GridCell(G(), row, col); }
  // The commit, the shifts and the cursor moves all act at the active grid's Row and Col, so tests
  // set these before calling them.
  void Cursor(int32_t row, int32_t col) {
    G().Row = row;
    G().Col = col;
  }
  // The editor's text committed at a cell.
  bool Enter(int32_t row, int32_t col, const std::string& text) {
    // The commit reads its cell from the grid cursor, not from arguments; it returns false when
    // the entry is refused, and a message then goes to `io`.
    Cursor(row, col);
    return CommitPartGridEntry(st, masters, text);
  }
  // Messages join their lines with "\r\n", as the two-line store refusal below shows; keeping the
  // text before the first one compares only the heading line.
  std::string FirstMessageLine() {
    const std::string t = io.LastText();
    // When there is no "\r\n", find gives npos and substr keeps the whole text.
    return t.substr(0, t.find("\r\n"));
  }
};

// Keeps the frames of one colour in the order GridFrames returns them, so the comparisons check
// that order as well.
std::vector<std::array<int32_t, 2>> Spans(const std::vector<FiniGridFrame>& frames, uint32_t colour) {
  std::vector<std::array<int32_t, 2>> out;
  for (const FiniGridFrame& f : frames)
    if (f.Colour == colour) out.push_back({f.First, f.Last});
  return out;
}

// Composite frames cover a block from its 【】 title row down to its ↑ mark; resumed frames cover
// runs whose column 7 reads "Resumed".
TEST(FiniPartGridFrames, BlocksAndCarriedOverRuns) {
  Grids g;
  // Title + two layers + mark in rows 3–6, title + one layer + mark in 7–9.
  g.Put(3, {"【A】"});
  g.Put(4, {"合板"});
  g.Put(5, {"クロス"});
  g.Put(6, {"↑", "", "基数量"});
  g.Put(7, {"【B】"});
  g.Put(8, {"塗装"});
  g.Put(9, {"↑", "", "基数量"});
  // Carried over: rows 10–12 and 14, row 13 only named, row 15 empty.
  for (int32_t r : {10, 11, 12, 14}) g.Put(r, {"x", "", "", "", "", "", "", "Resumed"});
  g.Put(13, {"named"});
  // A mark directly under a formula row is a block of the mark alone.
  g.Put(20, {"壁", "", "", "2*3"});
  g.Put(21, {"↑"});
  // The marks are recomputed from the cells written above; GridFrames works from them, so this
  // call comes first.
  RebuildGridMarks(g.st);
  const std::vector<FiniGridFrame> frames = GridFrames(g.st, 101);
  // The blocks come back last first: the mark alone at 21, then 7–9, then 3–6.
  EXPECT_EQ(Spans(frames, kFiniCompositeFrame), (std::vector<std::array<int32_t, 2>>{{21, 21}, {7, 9}, {3, 6}}));
  // Row 13, which holds only a name, does not split the run, so one frame spans 10–14 and ends
  // before the empty row 15.
  EXPECT_EQ(Spans(frames, kFiniResumedFrame), (std::vector<std::array<int32_t, 2>>{{10, 14}}));
  // The frames of another grid stay apart.
  EXPECT_TRUE(GridFrames(g.st, 301).empty());
}

TEST(FiniPartGridRows, InsertAndDeleteKeepEveryRow) {
  Grids g;
  for (int32_t r = 0; r <= 100; ++r) g.Put(r, {("r" + std::to_string(r)).c_str()});
  const std::vector<FiniGridRow> before = g.G().Cells;
  g.Cursor(5, 0);
  // An insert at row 5 empties that row and moves every row below down one; row 100 lands on 101,
  // so the grid grows rather than dropping its last row.
  ShiftGridRows(g.st, 1);
  EXPECT_EQ(g.At(5, 0), "");
  EXPECT_EQ(g.At(6, 0), "r5");
  EXPECT_EQ(g.At(100, 0), "r99");
  EXPECT_EQ(g.At(101, 0), "r100");  // nothing falls off the end
  // Deleting the blank row just inserted returns the grid to the snapshot, cell for cell.
  ShiftGridRows(g.st, -1);
  EXPECT_EQ(g.G().Cells, before);
  // A delete at row 0 moves every row up; the last one is not doubled.
  g.Cursor(0, 0);
  // A delete at row 0: r1 moves to 0, r100 to 99, and row 100 is left empty rather than keeping a
  // second r100.
  ShiftGridRows(g.st, -1);
  EXPECT_EQ(g.At(0, 0), "r1");
  EXPECT_EQ(g.At(99, 0), "r100");
  EXPECT_EQ(g.At(100, 0), "");
  // The frames come back once each after a shift.
  Grids h(301);
  h.Put(0, {"【A】"});
  h.Put(1, {"合板"});
  h.Put(2, {"↑"});
  // The cursor stands below the block, so the two deletes move no rows of it; the test checks that
  // the frames are rebuilt once each, not added again per shift.
  h.Cursor(10, 0);
  ShiftGridRows(h.st, -1);
  ShiftGridRows(h.st, -1);
  EXPECT_EQ(GridFrames(h.st, 301).size(), 1u);
}

TEST(FiniPartGridRows, CursorMoves) {
  struct Case {
    int32_t code, row, col;
    void (*op)(FiniPanelState&);
    int32_t wantCode, wantRow, wantCol;
  };
  // Each case gives the start code and cursor, one operation, and the code and cursor expected:
  // columns stop at 0 and 3, rows at 0 and 99, and StepSubGrid moves only within a group that has
  // a next sub-grid (302 → 303, while 304, 101, 202 and 401 stay).
  const Case cases[] = {
      {101, 0, 0, [](FiniPanelState& s) { MoveGridCol(s, -1); }, 101, 0, 0},
      {101, 0, 3, [](FiniPanelState& s) { MoveGridCol(s, 1); }, 101, 0, 3},
      {101, 0, 2, [](FiniPanelState& s) { MoveGridCol(s, 1); }, 101, 0, 3},
      {101, 0, 0, [](FiniPanelState& s) { MoveGridRow(s, -1); }, 101, 0, 0},
      {101, 99, 0, [](FiniPanelState& s) { MoveGridRow(s, 1); }, 101, 99, 0},
      {101, 4, 1, [](FiniPanelState& s) { MoveGridRow(s, 1); }, 101, 5, 1},
      {101, 0, 0, [](FiniPanelState& s) { StepSubGrid(s, 1); }, 101, 0, 0},
      {304, 0, 0, [](FiniPanelState& s) { StepSubGrid(s, 1); }, 304, 0, 0},
      {202, 0, 0, [](FiniPanelState& s) { StepSubGrid(s, 1); }, 202, 0, 0},
      {302, 0, 0, [](FiniPanelState& s) { StepSubGrid(s, 1); }, 303, 0, 0},
      {401, 0, 0, [](FiniPanelState& s) { StepSubGrid(s, -1); }, 401, 0, 0},
  };
  for (const Case& k : cases) {
    Grids g(k.code);
    g.Cursor(k.row, k.col);
    k.op(g.st);
    // The sum gives the code back, e.g. GridCode 300 + GridSub 3 = 303.
    EXPECT_EQ(g.st.GridCode + g.st.GridSub, k.wantCode) << k.code;
    EXPECT_EQ(g.G().Row, k.wantRow) << k.code;
    EXPECT_EQ(g.G().Col, k.wantCol) << k.code;
  }
  // A pair that names no grid does nothing.
  Grids none;
  // Code 100 with sub 5 names no grid; the row moves and shifts then do nothing, and grid 0's
  // cursor stays at row 0.
  none.st.GridSub = 5;
  MoveGridRow(none.st, 1);
  ShiftGridRows(none.st, 1);
  EXPECT_EQ(none.st.Grids[0].Row, 0);
}

TEST(FiniPartGridRows, NextEmptyRow) {
  Grids g;
  g.Cursor(7, 0);
  // With nothing filled the cursor stays at 7; with rows 0–4 filled it goes to 5 although row 7 is
  // also empty.
  GotoNextEmptyRow(g.st);
  EXPECT_EQ(g.G().Row, 7);  // an empty grid keeps its cursor
  for (int32_t r = 0; r <= 4; ++r) g.Put(r, {"a"});
  GotoNextEmptyRow(g.st);
  EXPECT_EQ(g.G().Row, 5);
  g.Put(99, {"a"});
  // A filled row 99 beyond the gap leaves the cursor at 5.
  GotoNextEmptyRow(g.st);
  EXPECT_EQ(g.G().Row, 5);
}

// Builds one result record of a room: part code, name, note and quantity, the two texts in fields
// of 100.
FiniResultRow ResultRow(int32_t room, int32_t code, const std::string& name, const std::string& note, float qty) {
  FiniResultRow r;
  r.SetRoom(room);
  r.SetI32(row::kPart, code);
  r.SetStr(row::kName, 100, name);
  r.SetStr(row::kNote, 100, note);
  r.SetF32(row::kQty, qty);
  return r;
}

TEST(FiniPartGridStore, RowsFlagsAndOrder) {
  Grids g;
  g.Put(0, {"床材", "", "", "", "12.50", "㎡"});
  g.Put(1, {"↑", "", "基数量", "", "12.50"});
  g.Put(2, {"調整", "", "⇔[A]"});
  // A formula without a name below the last named row is stored too.
  g.Put(12, {"", "", "", "1.5", "1.50"});
  // One named row in each of five other grids, filled in a scrambled order to show that storing
  // follows its own grid order.
  for (int32_t code : {504, 202, 403, 301, 401}) {
    g.Activate(code);
    g.Put(0, {std::to_string(code).c_str()});
  }
  std::vector<FiniResultRow> rows;
  // Stores room 3 under the name given; the name and the room number go on every row, as rows[0]
  // shows.
  ASSERT_TRUE(StoreRoomGrids(g.st, 3, "事務室", rows));
  // Grid 101 gives rows 0 to 12, the empty rows 3–11 included, because the formula row 12 is the
  // last one stored; the other five grids give one row each.
  ASSERT_EQ(rows.size(), 13u + 5u);
  std::vector<int32_t> flags, codes;
  for (size_t i = 0; i < 13; ++i) flags.push_back(rows[i].I32(row::kKind));
  // Only the material row and its ↑ mark carry kind 1; the adjustment row and the empty rows carry
  // 0.
  EXPECT_EQ(flags, (std::vector<int32_t>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  for (size_t i = 12; i < rows.size(); ++i) codes.push_back(rows[i].Part());
  // Index 12 is grid 101's formula row; the rest follow the store's order 401, 403, 301, 202, 504,
  // not the order of activation.
  EXPECT_EQ(codes, (std::vector<int32_t>{101, 401, 403, 301, 202, 504}));
  EXPECT_EQ(rows[0].Room(), 3);
  EXPECT_EQ(rows[0].Str(row::kRoomName, 100), "事務室");
  EXPECT_FLOAT_EQ(row::Qty(rows[0]), 12.5f);
  EXPECT_EQ(rows[0].I32(row::kCount), 1);
  EXPECT_EQ(row::Formula(rows[12]), "1.5");
}

TEST(FiniPartGridStore, FillKeepsEveryRowAndRefusesANonNumber) {
  Grids g;
  // One row of room 1 and 105 rows of room 2 in grid 101, then room 2's wall row in grid 301.
  std::vector<FiniResultRow> floor{ResultRow(1, 101, "other", "", 1)};
  for (int32_t k = 0; k < 105; ++k) floor.push_back(ResultRow(2, 101, "m" + std::to_string(k), "", 0.0005f * k));
  floor.push_back(ResultRow(2, 301, "壁", "", 3.256f));
  // Only room 2's rows are filled; row 104 holding m104 shows the grid takes rows past 100.
  FillRoomGrids(g.st, floor, 2);
  EXPECT_EQ(g.At(104, 0), "m104");
  // k = 2 gives 0.001, shown as an empty cell; k = 104 gives 0.052, shown with two decimals as
  // "0.05".
  EXPECT_EQ(g.At(2, 4), "");  // 0.001 and below shows empty
  EXPECT_EQ(g.At(104, 4), "0.05");
  std::vector<FiniResultRow> rows;
  ASSERT_TRUE(StoreRoomGrids(g.st, 2, "R", rows));
  // 105 floor rows plus the wall row; the row of room 1 is neither filled nor stored.
  EXPECT_EQ(rows.size(), 106u);
  // A quantity that is no number: nothing stored, the cell named.
  g.Put(7, {"m7", "", "", "", "abc"});
  rows.clear();
  // Storing is all or nothing: one bad cell and the output stays empty.
  EXPECT_FALSE(StoreRoomGrids(g.st, 2, "R", rows));
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(g.io.LastText(), "床 8行目の数量 [abc] が数値ではありません。\r\n部屋の結果は保存されていません。");
}

TEST(FiniPartGridStore, TheEngineStoresTheShownRoomOverItsOwnRowsOnly) {
  FiniFloor f;
  f.FourWalls();
  ASSERT_EQ(f.MakeRoom(2.5f, 2.0f), 0);
  // A row of room 0 and one of room 5, so the test can see which rows the save replaces.
  f.results.Results = {ResultRow(0, 101, "床", "", 1), ResultRow(5, 101, "other", "", 2)};
  FiniContext c = f.C();
  // Shows room 0, filling the grids from its rows; only this room's grids can be saved back.
  f.engine.ShowRoomResult(c, 0);
  GridCellRef(*FindPartGrid(f.state, 101), 1, 0) = "added";
  // Saving for room 1 while room 0 is shown is refused and changes nothing.
  EXPECT_EQ(f.engine.SaveRoomGrids(c, 1), FiniRun::NotRun) << "not the room shown";
  ASSERT_EQ(f.engine.SaveRoomGrids(c, 0), FiniRun::Done);
  std::vector<std::string> names;
  for (const FiniResultRow& r : f.results.Results) names.push_back(row::Name(r));
  // Room 5's row is kept first; room 0's rows follow as the grids hold them, the added row last.
  EXPECT_EQ(names, (std::vector<std::string>{"other", "床", "added"}));
  // Rows a calculation made anew are not overwritten by the grids.
  f.results.Results = {ResultRow(0, 101, "new", "", 3)};
  // The results now differ from the rows the grids were filled from, and the save declines instead
  // of overwriting them.
  EXPECT_EQ(f.engine.SaveRoomGrids(c, 0), FiniRun::NotRun);
  ASSERT_EQ(f.results.Results.size(), 1u);
  EXPECT_EQ(row::Name(f.results.Results[0]), "new");
  // Declining here does not count as a refused store.
  EXPECT_FALSE(f.state.Edit.StoreRefused);
}

TEST(FiniPartGridStore, Summary) {
  // Room 0 has two floor base quantities and two headed wall blocks (302 and 304); room 1's 99
  // must not reach room 0's summary.
  const std::vector<FiniResultRow> floor{
      ResultRow(0, 101, "", "基数量", 10), ResultRow(0, 101, "", "基数量", 12),
      ResultRow(0, 302, "【外面】", "", 0), ResultRow(0, 302, "↑", "基数量", 4.2f),
      ResultRow(0, 304, "【LGS】", "", 0), ResultRow(0, 304, "↑", "基数量", 7),
      ResultRow(1, 101, "", "基数量", 99)};
  // Summary rows are indexed by position: 1 takes the floor base quantity, 4 the 302 block, 7 the
  // title and quantity of the 304 block.
  const FiniRoomSummary s = RoomSummaryTexts(floor, 0);
  EXPECT_EQ(s.Values[1], "12.00");  // the lower base quantity
  EXPECT_EQ(s.Values[4], "4.20");   // one heading: not twice
  EXPECT_EQ(s.Titles[7], "【LGS】");
  EXPECT_EQ(s.Values[7], "7.00");
  EXPECT_EQ(s.Values[8], "");
  // For a room with no rows the numeric rows 1–6 and 19–21 still show "0.00"; rows 7–10 stay
  // empty.
  const FiniRoomSummary none = RoomSummaryTexts(floor, 5);
  for (size_t r : {1, 2, 3, 4, 5, 6, 19, 20, 21}) EXPECT_EQ(none.Values[r], "0.00") << r;
  for (size_t r : {7, 8, 9, 10}) EXPECT_EQ(none.Values[r], "") << r;
}

TEST(FiniPartGridStore, SummaryWallLengthsFromTheOutline) {
  // The 5 × 4 room: its top wall a secondary wall "*LGS"; one wall face
  // along the bottom marked exterior, a column face marked too.
  FiniFloor f;
  f.FourWalls();
  // Renames the top wall so it counts as a secondary wall in the lengths.
  f.F().PlanObjects[static_cast<size_t>(f.top)].Name = "*LGS";
  const int32_t room = f.MakeRoom(2.5f, 2);
  ASSERT_EQ(room, 0);
  // Only the kind, the exterior flag and the end point are set; the start stays at its default.
  auto face = [](int32_t kind, bool outer, float x2, float y2) {
    CpxRoomLine l;
    l.Kind = kind;
    l.OuterFace = outer ? 1 : 0;
    l.X2 = x2;
    l.Y2 = y2;
    return l;
  };
  // An exterior wall face, an interior wall face and an exterior column face, written to the
  // floor's wall-line list.
  WriteRoomList(f.F(), kFiniRoomWallLines,
                std::vector<CpxRoomLine>{face(5, true, 5, 0), face(5, false, 0, 4), face(1, true, 0.6f, 0)});
  std::vector<CpxRoom> rooms = f.Rooms();
  // Points the room at the lines just written and writes the room list back, so AddRoomWallLengths
  // reads them.
  rooms[0].WallLines = {0, 3};
  WriteRoomList(f.F(), kFiniRooms, rooms);

  const std::vector<FiniResultRow> rows{ResultRow(0, 304, "【LGS】", "", 0), ResultRow(0, 304, "↑", "基数量", 7)};
  struct Case {
    const char* what;
    std::vector<FiniResultRow> rows;
    std::array<const char*, 6> values;  // rows 12 … 17
    const char* title14;
  };
  // Rows 12 and 13 come from the outline even without result rows; row 14 and its title come only
  // from the 【LGS】 block.
  const std::vector<Case> cases{
      {"a secondary-wall block", rows, {"5.00", "8.00", "5.00", "", "", ""}, "【LGS】"},
      // Without result rows the RC lengths are still shown.
      {"no rows", {}, {"5.00", "8.00", "", "", "", ""}, ""},
  };
  for (const Case& k : cases) {
    FiniRoomSummary s = RoomSummaryTexts(k.rows, room);
    AddRoomWallLengths(f.F(), room, s);
    for (size_t r = 0; r < 6; ++r) EXPECT_EQ(s.Values[12 + r], k.values[r]) << k.what << " row " << 12 + r;
    EXPECT_EQ(s.Titles[14], k.title14) << k.what;
  }
  // A room that is not there adds nothing.
  FiniRoomSummary s = RoomSummaryTexts(rows, 7);
  // Room 7 does not exist, so row 12 stays empty.
  AddRoomWallLengths(f.F(), 7, s);
  EXPECT_EQ(s.Values[12], "");
}

TEST(FiniPartGridAdjust, RangeTexts) {
  // Each typed range maps to its stored text, or to nullopt when refused: a letter means all
  // layers, "-n" runs from the top (T), "n-" to the bottom (B); reversed or equal bounds, stray
  // characters, a second dash and an overflowing number are refused.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"", ""},          {"a", "⇔[A]"},       {"A", "⇔[A]"},    {"2", "⇔[2]"},
      {"-2", "⇔[T-2]"},  {"3-", "⇔[3-B]"},    {"2-3", "⇔[2-3]"}, {"2-10", "⇔[2-10]"},
      {"3-2", std::nullopt}, {"2-2", std::nullopt}, {"x", std::nullopt}, {"-", std::nullopt},
      {"2x", std::nullopt},  {"1-2-3", std::nullopt}, {"9999999999", std::nullopt}};
  for (const auto& [typed, want] : cases) EXPECT_EQ(ParseAdjustRange(typed), want) << typed;
}

// Four layers of 10.00 under "【A】" (rows 0–4), the mark in row 5; the
// adjustment row is row 6.
void FourLayers(Grids& g) {
  // Rows 1–4 are the layers the ranges count as 1 to 4; the mark row 5 is not a layer.
  g.Put(0, {"【A】"});
  for (int32_t r = 1; r <= 4; ++r) g.Put(r, {("層" + std::to_string(r)).c_str(), "", "", "", "10.00", "㎡"});
  g.Put(5, {"↑", "", "基数量", "", "10.00"});
}

TEST(FiniPartGridAdjust, RangeAndFormulaTakeTheAmountOff) {
  struct Case {
    std::string range;
    std::vector<int32_t> layers;  // the layers taken (1 … 4)
    std::string stored;
  };
  // Ends past the fourth layer are clipped ("-9" becomes all, "3-9" becomes 3-B), while a start
  // past it is refused in RefusedRanges.
  const Case cases[] = {{"a", {1, 2, 3, 4}, "⇔[A]"}, {"2-3", {2, 3}, "⇔[2-3]"}, {"2", {2}, "⇔[2]"},
                        {"-2", {1, 2}, "⇔[T-2]"},    {"3-", {3, 4}, "⇔[3-B]"},   {"-9", {1, 2, 3, 4}, "⇔[A]"},
                        {"3-9", {3, 4}, "⇔[3-B]"}};
  // The same cases in a floor grid and a wall grid.
  for (int32_t code : {101, 304}) {
    for (const Case& k : cases) {
      Grids g(code);
      FourLayers(g);
      // Committing the range in column 2 of the adjustment row moves the cursor on to the formula
      // column 3.
      ASSERT_TRUE(g.Enter(6, 2, k.range)) << k.range;
      EXPECT_EQ(g.G().Col, 3);
      EXPECT_EQ(g.At(6, 2), k.stored) << k.range;
      // The formula gives 1.50 in column 4, and column 7 tags the row with the block title plus
      // "_0".
      ASSERT_TRUE(g.Enter(6, 3, "1.5"));
      EXPECT_EQ(g.At(6, 4), "1.50");
      EXPECT_EQ(g.At(6, 7), "【A】_0");
      EXPECT_EQ(g.G().Row, 7);
      EXPECT_EQ(g.G().Col, 0);
      for (int32_t r = 1; r <= 4; ++r) {
        const bool taken = std::find(k.layers.begin(), k.layers.end(), r) != k.layers.end();
        // Each layer in range loses the amount, 10.00 − 1.50 = 8.50, and is marked "⇔" in column
        // 2; the others stay at 10.00.
        EXPECT_EQ(g.At(r, 4), taken ? "8.50" : "10.00") << k.range << " layer " << r;
        EXPECT_EQ(g.At(r, 2), taken ? "⇔" : "") << k.range << " layer " << r;
      }
      // The mark row keeps its base quantity; only layers are adjusted.
      EXPECT_EQ(g.At(5, 4), "10.00");
      // Shift+Delete gives it back.
      g.Cursor(6, 0);
      // Undoing at the adjustment row gives every taken layer its amount back and clears the
      // marks.
      UndoRowAdjustment(g.st);
      for (int32_t r = 1; r <= 4; ++r) {
        EXPECT_EQ(g.At(r, 4), "10.00") << k.range;
        EXPECT_EQ(g.At(r, 2), "") << k.range;
      }
      EXPECT_TRUE(g.io.shown.empty());
    }
  }
}

TEST(FiniPartGridAdjust, RefusedRanges) {
  const std::vector<std::pair<std::string, const char*>> cases{
      {"5", kOut}, {"5-", kOut}, {"0", kOut}, {"3-2", kSyntax}, {"2-2", kSyntax},
      {"x", kSyntax}, {"-", kSyntax}, {"2x", kSyntax}};
  for (const auto& [typed, message] : cases) {
    Grids g;
    FourLayers(g);
    // A refused range leaves the cursor in column 2 and marks no layer.
    EXPECT_FALSE(g.Enter(6, 2, typed)) << typed;
    EXPECT_EQ(g.FirstMessageLine(), message) << typed;
    EXPECT_EQ(g.G().Col, 2) << typed;
    for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ(g.At(r, 2), "") << typed;
  }
  // A range with no block above it takes nothing.
  Grids g;
  // A lone material row without a title or mark is not a block, so even "a" reaches nothing and
  // gets the out-of-range message.
  g.Put(0, {"合板", "", "", "", "10.00"});
  EXPECT_FALSE(g.Enter(1, 2, "a"));
  EXPECT_EQ(g.FirstMessageLine(), kOut);
  EXPECT_EQ(g.At(0, 2), "");
  EXPECT_EQ(g.At(0, 4), "10.00");
}

TEST(FiniPartGridAdjust, FormulaWithoutRangeAndRejectedFormulas) {
  Grids g;
  FourLayers(g);
  // With no range pending the formula only sets the row's own quantity: 2 × 3 = 6.00.
  ASSERT_TRUE(g.Enter(7, 3, "2*3"));
  EXPECT_EQ(g.At(7, 4), "6.00");
  EXPECT_EQ(g.At(7, 7), "noadj_");
  // A named row lands on the unit column.
  g.Put(8, {"巾木"});
  // On a named row the cursor stays on the row and goes to the unit column 5.
  ASSERT_TRUE(g.Enter(8, 3, "1+1"));
  EXPECT_EQ(g.G().Row, 8);
  EXPECT_EQ(g.G().Col, 5);
  // A formula the evaluator rejects takes nothing off and writes nothing.
  for (const char* bad : {"1.5+", "(2", "1/0"}) {
    // The range "a" is accepted each time, so the marks are pending when the formula fails.
    ASSERT_TRUE(g.Enter(6, 2, "a"));
    // The refused formula leaves column 3 empty and layer 1 at 10.00, so nothing was taken.
    EXPECT_FALSE(g.Enter(6, 3, bad)) << bad;
    EXPECT_EQ(g.io.LastText(), std::string("計算式 [") + bad + "] を計算できません。式を確認してください。");
    EXPECT_EQ(g.At(6, 3), "") << bad;
    EXPECT_EQ(g.At(1, 4), "10.00") << bad;
  }
  // Deleting the row with those marks still pending gives nothing back
  // and drops the marks.
  g.Cursor(6, 0);
  // Nothing was taken, so nothing is given back, but the pending marks are cleared.
  UndoRowAdjustment(g.st);
  EXPECT_EQ(g.At(1, 2), "");
  EXPECT_EQ(g.At(1, 4), "10.00");
  // Enter in an empty range cell empties the range; columns 4 to 7 only move.
  ASSERT_TRUE(g.Enter(6, 2, ""));
  EXPECT_EQ(g.At(6, 2), "");
  // An entry in column 5 is not written; the cursor moves on to column 6.
  ASSERT_TRUE(g.Enter(6, 5, "x"));
  EXPECT_EQ(g.At(6, 5), "");
  EXPECT_EQ(g.G().Col, 6);
}

// A master material record: the count at offset 4 (raised by each pick), the part code at 12, then
// name, spec, unit and work type.
FiniMasterItem Item(int32_t code, const std::string& name, const std::string& spec, int32_t use) {
  FiniMasterItem i;
  i.SetI32(4, use);
  i.SetI32(12, code);
  i.SetStr(16, 100, name);
  i.SetStr(117, 100, spec);
  i.SetStr(218, 20, "㎡");
  i.SetStr(239, 100, "内装");
  return i;
}

// A master layer record: records sharing the key at offset 16 form one composite, and a record
// with an empty name is its heading.
FiniMasterLayer Layer(int32_t code, int32_t key, const std::string& name, int32_t use = 0) {
  FiniMasterLayer l;
  l.SetI32(4, use);
  l.SetI32(12, code);
  l.SetI32(16, key);
  l.SetStr(121, 100, name);
  l.SetStr(222, 100, name.empty() ? "" : "spec");
  l.SetStr(323, 20, name.empty() ? "" : "㎡");
  l.SetStr(344, 100, name.empty() ? "" : "内装");
  return l;
}

TEST(FiniPartGridMasters, CandidatesAndPicks) {
  Grids g(301);
  auto& items = g.masters.MasterItems[3];
  items = {Item(301, "PB_t12", "厚12", 3), Item(301, "PB2", "厚9", 0), Item(301, "塗装", "", 12345)};
  // Each candidate shows its count plus one in four digits (3 → 0004, 0 → 0001) before its name,
  // spec, unit and work type.
  EXPECT_EQ(FilterMasterByEdit(g.st, g.masters, "P"),
            (std::vector<std::string>{"0004>PB_t12_厚12_㎡_内装", "0001>PB2_厚9_㎡_内装"}));
  // 12345 + 1 is shown as 2346, in four digits; an empty filter offers nothing.
  EXPECT_EQ(FilterMasterByEdit(g.st, g.masters, "塗"), (std::vector<std::string>{"2346>塗装__㎡_内装"}));
  EXPECT_TRUE(FilterMasterByEdit(g.st, g.masters, "").empty());
  // Candidates are offered on the name column only.
  g.Cursor(0, 1);
  // Column 1 is not the name column, so nothing is offered.
  EXPECT_TRUE(FilterMasterByEdit(g.st, g.masters, "P").empty());
  // A pick takes the record's own fields, a "_" in the name included.
  for (int32_t row : {0, 1}) {
    g.Cursor(row, 0);
    FilterMasterByEdit(g.st, g.masters, "PB");
    // Choosing candidate 0 lets the commit take the record's own fields instead of the typed "PB".
    g.st.Edit.Candidate = 0;
    ASSERT_TRUE(CommitPartGridEntry(g.st, g.masters, "PB"));
    EXPECT_EQ(g.At(row, 0), "PB_t12");
    EXPECT_EQ(g.At(row, 1), "厚12");
    // The pick writes "\r" into column 3, and the cursor goes to column 2.
    EXPECT_EQ(g.At(row, 3), "\r");
    EXPECT_EQ(g.At(row, 6), "内装");
    EXPECT_EQ(g.G().Col, 2);
  }
  // Two picks raise PB_t12's count from 3 to 5.
  EXPECT_EQ(items[0].I32(4), 5);
  // A formula on a picked row goes on to the next row.
  ASSERT_TRUE(g.Enter(0, 3, "4"));
  // A formula on a picked row goes on to the next row's column 0, not to the unit column as on a
  // named row.
  EXPECT_EQ(g.At(0, 7), "noadj_");
  EXPECT_EQ(g.G().Row, 1);
  EXPECT_EQ(g.G().Col, 0);
}

TEST(FiniPartGridMasters, CompositeInsertedAndItsFormulaCopied) {
  Grids g(101);
  auto& layers = g.masters.MasterLayers[1];
  // A heading counted 100 times is still a heading: the empty name tells.
  layers = {Layer(101, 0, "", 100), Layer(101, 0, "モルタル", 100), Layer(101, 0, "タイル", 100),
            Layer(101, 0, "目地", 100), Layer(101, 1, ""),         Layer(101, 1, "木")};
  // "タ" matches a layer of key 0, so only that composite is listed.
  FilterMasterByEdit(g.st, g.masters, "タ");
  EXPECT_EQ(g.st.Edit.CompositeKeys, std::vector<int32_t>{0});
  g.st.MaterialLayerCursor = 5;
  // Showing the layers resets the layer cursor to 0 and lists the three named layers of key 0,
  // without the heading.
  ASSERT_TRUE(ShowMaterialLayers(g.st, g.masters));
  EXPECT_EQ(g.st.MaterialLayerCursor, 0);
  ASSERT_EQ(g.st.Edit.Layers.size(), 3u);
  // Committing at row 2 writes the three layers into rows 2–4.
  ASSERT_TRUE(g.Enter(2, 0, "タ"));
  EXPECT_EQ(g.At(2, 0), "モルタル");
  EXPECT_EQ(g.At(4, 0), "目地");
  // The composite's last row gets a control character in column 3.
  EXPECT_EQ(g.At(4, 3), "\x1d");
  // The heading and its three layers each go from 100 to 101; the heading of key 1 stays at 0.
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(layers[k].I32(4), 101);
  EXPECT_EQ(layers[4].I32(4), 0);
  // With no layer chosen, the next commit is a formula, not a composite.
  g.st.MaterialLayerCursor = -1;
  // The formula at row 2 is copied to the composite's other rows, their tags prefixed with "〃",
  // and the cursor goes to the row after the composite.
  ASSERT_TRUE(g.Enter(2, 3, "3.5"));
  for (int32_t r : {3, 4}) {
    EXPECT_EQ(g.At(r, 3), "3.5");
    EXPECT_EQ(g.At(r, 4), "3.50");
    EXPECT_EQ(g.At(r, 7), "〃noadj_");
  }
  EXPECT_EQ(g.G().Row, 5);
  EXPECT_EQ(g.G().Col, 0);
  // The full list: two composites, the heading's key on its first layer's row.
  const auto rows = CompositeGridRows(g.st, g.masters);
  // Two composite keys, 0 and 1; each key appears only on its first layer's row.
  EXPECT_EQ(g.st.Edit.CompositeCount, 2);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], "0");
  EXPECT_EQ(rows[0][1], "モルタル");
  EXPECT_EQ(rows[3][0], "1");
  EXPECT_EQ(rows[3][1], "木");
}

TEST(FiniPartGridMasters, RegistrationOfRowsAndComposites) {
  Grids g(301);
  auto& layers = g.masters.MasterLayers[3];
  // A master key far above the record count.
  layers = {Layer(301, 40, ""), Layer(301, 40, "下地")};
  // Three material rows under a title row 0 that is left empty.
  g.Put(1, {"PB", "厚12", "", "", "", "㎡", "内装"});
  g.Put(2, {"クロス", "", "", "", "", "㎡", "内装"});
  g.Put(3, {"塗装", "", "", "", "", "㎡", "塗装"});
  g.st.Edit.RegisterMasters = true;
  // With registration on, an empty entry under the rows writes the ↑ mark and registers a heading
  // plus one layer per row: 2 + 4 = 6 records.
  ASSERT_TRUE(g.Enter(4, 0, ""));
  EXPECT_EQ(g.At(4, 0), "↑");
  EXPECT_EQ(g.G().Row, 5);
  EXPECT_EQ(g.G().Col, 1);
  ASSERT_EQ(layers.size(), 6u);
  // The new key is the highest key plus one (40 → 41), not the record count.
  EXPECT_EQ(layers[2].I32(16), 41);
  EXPECT_EQ(layers[2].Str(121, 100), "");
  EXPECT_EQ(layers[3].Str(121, 100), "PB");
  EXPECT_EQ(layers[5].Str(121, 100), "塗装");
  EXPECT_EQ(layers[5].I32(12), 301);
  // The same rows again store nothing; one unit changed stores anew.
  g.Cursor(4, 0);
  // The same three rows match a stored composite, so nothing is added.
  RegisterCompositeFromRows(g.st, g.masters);
  EXPECT_EQ(layers.size(), 6u);
  g.Put(3, {"塗装", "", "", "", "", "m", "塗装"});
  // One unit changed makes the rows new: four more records, 10 in all.
  RegisterCompositeFromRows(g.st, g.masters);
  EXPECT_EQ(layers.size(), 10u);
  // Directly under a mark nothing is registered.
  ASSERT_TRUE(g.Enter(5, 0, ""));
  // Directly under a mark the entry writes no new mark and registers nothing.
  EXPECT_EQ(g.At(5, 0), "");
  EXPECT_EQ(layers.size(), 10u);
  // A row as a master material, once per grid code.
  auto& items = g.masters.MasterItems[3];
  g.Cursor(1, 6);
  // The second call for the same row and grid code adds nothing.
  RegisterRowAsMaster(g.st, g.masters, "内装");
  RegisterRowAsMaster(g.st, g.masters, "内装");
  // The same material under code 302 is registered again, as a second item.
  g.Activate(302);
  g.Put(1, {"PB", "厚12", "", "", "", "㎡"});
  g.Cursor(1, 6);
  RegisterRowAsMaster(g.st, g.masters, "内装");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].I32(12), 302);
  // The unit and the work type picked move on to the next row.
  g.Cursor(1, 5);
  // The unit goes into column 5 and the cursor on to column 6.
  PutGridCellText(g.st, "m");
  EXPECT_EQ(g.G().Col, 6);
  // The work type fills column 6 and sends the cursor to the next row's column 0.
  PutGridCellText(g.st, "内装");
  EXPECT_EQ(g.At(1, 6), "内装");
  EXPECT_EQ(g.G().Row, 2);
  EXPECT_EQ(g.G().Col, 0);
}

TEST(FiniPartGridMasters, TheMasterChosenFillsFixtureLinesOnce) {
  struct Case {
    const char* what;
    const char* filter;
    int32_t candidate;  // -1 none
    int32_t layerCursor;  // -1 none
    std::vector<std::vector<std::string>> lines;
    int32_t itemUse, layerUse;
  };
  // Each case: the filter, the material and layer picks, the fixture lines expected (seven strings
  // each) and the use counts expected afterwards.
  const Case cases[] = {
      {"nothing chosen", "PB", -1, -1, {}, 3, 7},
      {"a material of the list", "PB", 0, -1, {{"PB_t12", "厚12", "", "内装", "㎡", "", ""}}, 4, 7},
      {"a composite: its layers, one line each", "モルタル", -1, 0,
       {{"モルタル", "spec", "", "内装", "㎡", "", ""}, {"タイル", "spec", "", "内装", "㎡", "", ""}}, 3, 8},
      {"a material wins over a composite", "PB", 0, 0, {{"PB_t12", "厚12", "", "内装", "㎡", "", ""}}, 4, 7},
  };
  for (const Case& c : cases) {
    FiniFloor fl;
    fl.state.GridCode = 300;
    fl.state.GridSub = 1;
    fl.results.MasterItems[3] = {Item(301, "PB_t12", "厚12", 3)};
    // Composite key 0 holds モルタル and タイル, key 1 holds PB下地; index 1 is the モルタル record whose count
    // is checked.
    fl.results.MasterLayers[3] = {Layer(301, 0, ""),  Layer(301, 0, "モルタル", 7), Layer(301, 0, "タイル", 7),
                                  Layer(301, 1, ""), Layer(301, 1, "PB下地")};
    FilterMasterByEdit(fl.state, fl.results, c.filter);
    fl.state.Edit.Candidate = c.candidate;
    fl.state.MaterialLayerCursor = c.layerCursor;
    // The layers are listed only when a layer is chosen; with a material also chosen the material
    // wins.
    if (c.layerCursor >= 0) ShowMaterialLayers(fl.state, fl.results);
    FiniContext ctx = fl.C();
    EXPECT_EQ(fl.engine.CommitFixtureGridMaster(ctx, 2), c.lines) << c.what;
    // Only the record that was used has its count raised by one: the material 3 → 4, or the layer
    // 7 → 8.
    EXPECT_EQ(fl.results.MasterItems[3][0].I32(4), c.itemUse) << c.what;
    EXPECT_EQ(fl.results.MasterLayers[3][1].I32(4), c.layerUse) << c.what;
    // A second commit returns nothing: the pick was consumed by the first.
    EXPECT_TRUE(fl.engine.CommitFixtureGridMaster(ctx, 2).empty()) << c.what << ": a pick is taken once";
  }
}

TEST(FiniPartGridLayout, WidthsAndCaptions) {
  // With both flags false the whole width is returned (800 → 800); the other pairs narrow it.
  EXPECT_EQ(ResultSideWidth(600, false, true), 400);
  EXPECT_EQ(ResultSideWidth(800, false, true), 610);
  EXPECT_EQ(ResultSideWidth(800, true, false), 532);
  EXPECT_EQ(ResultSideWidth(800, false, false), 800);
  EXPECT_EQ(CompositeCaption(300, 4), "<壁> #4");
  EXPECT_EQ(CompositeCaption(200, 0), "<天井・回縁> #0");
  const std::array<int32_t, 7> plain = PartGridColumnWidths(360, false);
  // Both sets of widths add up to 353 of the 360 given; the detail layout shares the same total
  // among seven columns.
  EXPECT_EQ(plain, (std::array<int32_t, 7>{90, 90, 60, 80, 33, 0, 0}));
  const std::array<int32_t, 7> detail = PartGridColumnWidths(360, true);
  EXPECT_EQ(detail, (std::array<int32_t, 7>{90, 90, 40, 70, 30, 20, 13}));
}

TEST(FiniPartGridLayout, SubGridPanelHeights) {
  struct Case {
    int32_t group, base, enlarged;
    std::vector<int32_t> heights;
  };
  // Rows of 14 pixels under a header of 20.
  const std::vector<Case> cases{
      {100, 300, 0, {300}},
      {100, 300, 1, {300}},  // the floor grid is never enlarged
      {200, 300, 0, {149, 151}},
      {200, 300, 1, {300 - 20 - 2 * 16, 52}},
      {200, 300, 2, {14, 286}},
      {300, 414, 0, {100, 100, 100, 100}},
      {300, 414, 3, {14, 14, 414 - 20 - 4 * 16, 14}},
      {400, 310, 0, {100, 100, 100}},
      {400, 310, 1, {310 - 20 - 3 * 16, 14, 14}},
      {500, 506, 0, {200, 100, 100, 106}},
      {500, 506, 2, {14, 506 - 20 - 4 * 16, 14, 56}},
      {500, 506, 4, {14, 14, 14, 464}},
      {700, 506, 0, {}},
  };
  // A collapsed panel gets one row of 14; the enlarged one takes base − header − 16 per panel,
  // e.g. 300 − 20 − 2 × 16 = 248 in group 200; group 700 gets no panels.
  for (const Case& k : cases)
    EXPECT_EQ(SubGridPanelHeights(k.group, k.base, k.enlarged, 14, 20), k.heights) << k.group << " " << k.enlarged;
  // The two stacked heights add back to the 600 given.
  EXPECT_EQ(StackedGroupHeights(600), (std::array<int32_t, 2>{194, 406}));
}

}  // namespace
}  // namespace vorb::test
