// Formula rows: the check of a typed formula, the evaluation of a row with
// its numerals and bar diameter, the header and cell commits and the moves
// of the cell editor.
#include <gtest/gtest.h>

#include "common/FormulaEvaluate.h"
#include "specs/OptCalTestSupport.h"

namespace vorb {
namespace {

using Fixture = test::OptCalFixture;

TEST_F(Fixture, RowResults) {
  // Rebar row 0 is D13 with one anchorage and one lap, row 1 D13 without.
  const struct {
    int32_t group, row;
    const char* formula;
    const char* times;
    int32_t gas;  // weld-from kind of the option
    const char* result;
  } cases[] = {
      {kGrpConcrete, 0, "2*A", "3", 0, "9.000"},
      // 2 + 40 × 0.013 anchorage + 45 × 0.013 lap below the D19 weld size.
      {kGrpRebar, 0, "2", "4", 4, "12.420"},
      {kGrpRebar, 0, "2", "4", 2, "10.080"},  // welded from D13: no lap
      {kGrpRebar, 1, "1", "3/0.25", 0, "12.000"},
      {kGrpRebar, 1, "1", "3.1/0.25", 0, "13.000"},  // a part bar is a whole bar
      {kGrpConcrete, 1, "1", "3.1/0.25", 0, "12.400"},
      {kGrpRebar, 0, "40d-0.52", "1", 4, "1.105"},
      {kGrpNegiri, 0, "", "", 0, "0.000"},
      {kGrpMorido, 0, "(A+B)*c", "2", 0, "9.000"},
  };
  auto d = Open();
  Name(*d, "F1");
  // Numerals are indexed from 0, and the third numeral is the one read as c, since (1.5 + 0.75) ×
  // 2 × 2 gives the morido case's 9.000.
  ASSERT_TRUE(CommitNumeral(*d, 0, "1.5"));
  ASSERT_TRUE(CommitNumeral(*d, 1, "0.75"));
  ASSERT_TRUE(CommitNumeral(*d, 2, "2"));
  // Header multiplier 0 scales the anchorage length and multiplier 1 scales the lap length, each
  // taken times the bar diameter.
  ASSERT_TRUE(CommitHeaderMult(*d, 0, "40"));
  ASSERT_TRUE(CommitHeaderMult(*d, 1, "45"));
  OptBarRow& bar = d->WorkOpt.IronRows[0];
  // Bar kind 2 supplies the 0.013 diameter that "d" and the anchorage and lap lengths use.
  bar.BarKind = 2;
  bar.AnchorCount = 1;
  bar.JointCount = 1;
  d->WorkOpt.IronRows[1].BarKind = 2;
  for (const auto& c : cases) {
    // Gas and group are reset before every case, so each case sets both.
    d->WorkOpt.Gas = c.gas;
    d->GroupKind = c.group;
    // Rebar rounds a count such as 3.1/0.25 = 12.4 up to 13 whole bars, while concrete keeps the
    // 12.400.
    EXPECT_EQ(EvalOptRow(*d, c.formula, c.times, c.row), c.result) << c.formula << " × " << c.times;
  }
  // None of the cases may show a message, the empty negiri formula included.
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
}

// "d" is accepted only in the rebar and negiri groups, and only straight after a number or a
// closing bracket. Each refused case shows exactly one of three messages.
TEST_F(Fixture, FormulaCheck) {
  const struct {
    int32_t group;
    const char* text;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {kGrpRebar, "40d", nullptr},
      {kGrpRebar, "3.302+40d", nullptr},
      {kGrpRebar, "(A+0.5)d", nullptr},
      {kGrpRebar, "1/2d", nullptr},  // read as evaluation reads it: 1/2*t
      {kGrpRebar, "d*2", "使用できない文字が表記されています"},
      {kGrpRebar, "2+d", "使用できない文字が表記されています"},
      {kGrpConcrete, "2d", "使用できない文字が表記されています"},
      {kGrpFormwork, "1.2d", "使用できない文字が表記されています"},
      {kGrpNegiri, "2d", nullptr},
      {kGrpConcrete, "2 *3", "使用できない文字が表記されています"},
      {kGrpConcrete, "L*2", "使用できない文字が表記されています"},
      {kGrpConcrete, "2**3", "式の表記が正しくありません"},
      {kGrpConcrete, "(2+3", "式の表記が正しくありません"},
      {kGrpConcrete, ".", "式の表記が正しくありません"},
      {kGrpConcrete, "1/(A-1.5)", "ゼロによる除算はできません"},
      {kGrpConcrete, "", nullptr},
  };
  auto d = Open();
  Name(*d, "F1");
  CommitNumeral(*d, 0, "1.5");
  d->WorkOpt.IronRows[0].BarKind = 2;
  for (const auto& c : cases) {
    // Messages are cleared per case so each comparison sees only that case's output.
    io.Clear();
    d->GroupKind = c.group;
    const auto r = CheckOptFormula(*d, c.text, OptText::Formula, 0);
    if (c.message) {
      EXPECT_FALSE(r.has_value()) << c.text;
      EXPECT_EQ(io.Texts(), std::vector<std::string>{c.message}) << c.text;
    } else {
      // An accepted formula comes back unchanged as the committed text.
      EXPECT_EQ(r, std::optional<std::string>(c.text)) << c.text;
      EXPECT_TRUE(io.shown.empty()) << c.text << ": " << io.LastText();
    }
  }
}

TEST_F(Fixture, ResultsAboveTheLimitAreShownWithTheirNotice) {
  auto d = Open();
  d->GroupKind = kGrpConcrete;
  // 5000000 × 2 = 10000000 is still returned in full, one past the 9999999 limit, but the limit
  // notice is also shown.
  EXPECT_EQ(EvalOptRow(*d, "5000000", "2", 0), "10000000.000");
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"値が大きすぎます。結果の値は9999999まで有効です。"});
}

TEST_F(Fixture, ADivisionByZeroInAStoredRowLeavesTheOtherRowsShown) {
  auto d = Open();
  Name(*d, "F1");
  // A is left at its default of 0 here, so "1/A" divides by zero.
  d->WorkOpt.ConRows[0].Formula = "1/A";
  d->WorkOpt.ConRows[0].Times = "1";
  d->WorkOpt.ConRows[1].Formula = "2";
  d->WorkOpt.ConRows[1].Times = "3";
  d->WorkOpt.IronRows[0].Formula = "1";
  d->WorkOpt.IronRows[0].Honsu = "5";
  io.Clear();
  ShowOptGrids(*d);
  // Only one division message appears for the one failing row.
  EXPECT_EQ(io.Texts(), std::vector<std::string>{kDivideByZeroMessage});
  const OptGridTexts& con = d->Grids[kGrpConcrete];
  // Grid rows start at 1 while record rows start at 0. The failing row's result in column 4 is
  // blank, the next row shows 2 × 3, and rebar results sit in column 7.
  EXPECT_EQ(con.At(4, 1), "");
  EXPECT_EQ(con.At(4, 2), "6.000");
  EXPECT_EQ(d->Grids[kGrpRebar].At(7, 1), "5.000");
}

TEST_F(Fixture, HeaderCommits) {
  auto d = Open(kOptColumn);
  Name(*d, "C1");
  // The member count is echoed right-aligned in three places.
  EXPECT_EQ(CommitOptMember(*d, "12"), std::optional<std::string>(" 12"));
  EXPECT_EQ(d->WorkOpt.Member, 12);
  io.Clear();
  // Text that does not parse is refused and leaves the stored member unchanged.
  EXPECT_FALSE(CommitOptMember(*d, "x").has_value());
  EXPECT_EQ(io.LastText(), "値を再入力してください!");
  EXPECT_EQ(d->WorkOpt.Member, 12);
  // The display rounds to three decimals, but the record keeps the value as typed.
  EXPECT_EQ(CommitNumeral(*d, 1, "2.0625"), std::optional<std::string>("2.063"));
  EXPECT_FLOAT_EQ(d->WorkOpt.NumeralB, 2.0625f);
  EXPECT_EQ(CommitHeaderMult(*d, 2, "5"), std::optional<std::string>("  5"));
  EXPECT_EQ(d->WorkOpt.Yocho, 5);
  EXPECT_EQ(CommitBarKindText(*d, "D16", 0, true), "D16");
  EXPECT_EQ(d->WorkOpt.Gas, 3);
  // An unknown bar name shows a bare "D" and resets gas to 0.
  EXPECT_EQ(CommitBarKindText(*d, "X", 0, true), "D");
  EXPECT_EQ(d->WorkOpt.Gas, 0);
  EXPECT_EQ(CommitOptMemo(*d, std::string(60, 'M') + "梁梁"), std::string(60, 'M') + "梁梁");

  // Five floor entries: the boxes list them from the top floor down.
  EXPECT_EQ(OptFloorItems(), (std::vector<std::string>{"3F/RS", "2F/3S", "1F/2S", "B1F/1S", "基礎"}));
  // The floor index counts down from the top, so FL = 5 − index: index 4 gives 1 and index 0 gives
  // 5.
  EXPECT_EQ(CommitFromFloor(*d, 4), 4);
  EXPECT_EQ(d->WorkOpt.FromFL, 1);
  EXPECT_EQ(CommitToFloor(*d, 0, 4), 0);
  EXPECT_EQ(d->WorkOpt.ToFL, 5);
  // With no choice (−1), the from-floor's index 2 is used instead, giving ToFL 5 − 2 = 3.
  EXPECT_EQ(CommitToFloor(*d, -1, 2), 2) << "no choice: the from-floor's";
  EXPECT_EQ(d->WorkOpt.ToFL, 3);
}

TEST_F(Fixture, AFloorBoxWithoutChoice) {
  for (int32_t part = 1; part <= kOptParts; ++part) {
    auto d = Open(part);
    CommitFromFloor(*d, -1);
    // When no floor is chosen, parts up to kOptRPlate fall back to floor 1 and all later parts
    // fall back to floor 2.
    EXPECT_EQ(d->WorkOpt.FromFL, part <= kOptRPlate ? 1 : 2) << part;
  }
}

TEST_F(Fixture, KindCells) {
  WriteConcreteNames({"Fc21", "Fc24"});
  auto d = Open();
  Name(*d, "F1");
  const struct {
    bool concrete;
    const char* text;
    const char* shown;
    bool message;
  } cases[] = {{true, "", "1", false},  {true, "2", "2", false},  {true, "3", "1", true},  {true, "0", "1", true},
               {true, "102", "1", true}, {false, "2", "2", false}, {false, "3", "1", true}, {false, "x", "1", true}};
  for (const auto& c : cases) {
    io.Clear();
    // With two concrete names registered, kinds 1 and 2 are valid. An empty entry becomes 1
    // silently, while 0, 3, 102 or "x" become 1 with the message. Formwork kinds show the same
    // message.
    const std::string shown = c.concrete ? CommitConKind(*d, c.text, 4) : CommitKataKind(*d, c.text, 4);
    EXPECT_EQ(shown, c.shown) << c.text;
    EXPECT_EQ((c.concrete ? d->WorkOpt.ConRows : d->WorkOpt.KataRows)[4].KindNo, std::stoi(c.shown));
    EXPECT_EQ(io.shown.size(), c.message ? 1u : 0u) << c.text;
    if (c.message) {
      EXPECT_EQ(io.LastText(), "該当するコンクリート種類が登録されていません。");
    }
  }
}

TEST_F(Fixture, CellCommitsKeepTheGridAndTheRecordInStep) {
  auto d = Open();
  Name(*d, "F1");
  // Grid row 2 maps to IronRows[1]. Column 1 holds the kind, 2 the formula, 6 the count, 7 the
  // result and 8 the memo.
  ASSERT_TRUE(CommitOptCell(*d, kGrpRebar, 1, 2, "D13"));
  ASSERT_TRUE(CommitOptCell(*d, kGrpRebar, 2, 2, "2"));
  ASSERT_TRUE(CommitOptCell(*d, kGrpRebar, 6, 2, "4"));
  ASSERT_TRUE(CommitOptCell(*d, kGrpRebar, 8, 2, "あいうえおかきく"));
  const OptBarRow& b = d->WorkOpt.IronRows[1];
  EXPECT_EQ(b.BarKind, 2);
  EXPECT_EQ(b.Formula, "2");
  EXPECT_EQ(b.Honsu, "4");
  // Six of the eight kana fit, which means each kana counts two bytes against the 12.
  EXPECT_EQ(b.Memo, "あいうえおか") << "memos keep 12 bytes";
  const OptGridTexts& g = d->Grids[kGrpRebar];
  // The result is formula 2 × count 4.
  EXPECT_EQ(g.At(7, 2), "8.000");
  EXPECT_EQ(g.At(8, 2), "あいうえおか");

  // A refused formula keeps the cell and the record as they were.
  EXPECT_FALSE(CommitOptCell(*d, kGrpRebar, 2, 2, "d*2"));
  EXPECT_EQ(b.Formula, "2");
  EXPECT_EQ(g.At(2, 2), "2");
  // Column 3 refuses "x" but accepts an empty entry, which is then shown as "0".
  EXPECT_FALSE(CommitOptCell(*d, kGrpRebar, 3, 2, "x"));
  EXPECT_TRUE(CommitOptCell(*d, kGrpRebar, 3, 2, ""));
  EXPECT_EQ(g.At(3, 2), "0");

  // Shift+Delete empties the row in both.
  ClearOptGridRow(*d, kGrpRebar, 2);
  EXPECT_EQ(b.BarKind, 0);
  EXPECT_TRUE(b.Formula.empty() && b.Honsu.empty() && b.Memo.empty());
  const std::vector<std::string> row = {g.At(1, 2), g.At(2, 2), g.At(3, 2), g.At(4, 2),
                                        g.At(5, 2), g.At(6, 2), g.At(7, 2), g.At(8, 2)};
  // After clearing, the grid row shows the same defaults that an untouched row shows.
  EXPECT_EQ(row, (std::vector<std::string>{"D", "", "0", "0", "0", "", "0.000", ""}));
}

TEST_F(Fixture, CellEditorMoves) {
  auto d = Open();
  using M = OptMove;
  const struct {
    bool memo;
    int32_t group, col, row;
    M move;
    OptCellPos to;
  } cases[] = {
      {false, kGrpConcrete, 3, 4, M::Next, {kGrpConcrete, 1, 5, false}},
      {true, kGrpConcrete, 3, 4, M::Next, {kGrpConcrete, 5, 4, false}},
      {true, kGrpConcrete, 5, 4, M::Next, {kGrpConcrete, 1, 5, false}},
      {false, kGrpConcrete, 3, 20, M::Next, {kGrpFormwork, 1, 1, false}},
      {false, kGrpRebar, 6, 30, M::Next, {kGrpNegiri, 1, 1, false}},
      {false, kGrpNegiri, 2, 10, M::Next, {kGrpUmemo, 1, 1, false}},
      {false, kGrpMorido, 2, 10, M::Next, {kGrpChigyo, 1, 1, false}},
      {false, kGrpSuki, 2, 10, M::Next, {kGrpSuki, 2, 10, true}},
      {false, kGrpConcrete, 1, 1, M::Left, {kGrpConcrete, 3, 1, false}},
      {true, kGrpConcrete, 5, 1, M::Left, {kGrpConcrete, 3, 1, false}},
      {true, kGrpRebar, 8, 1, M::Right, {kGrpRebar, 1, 1, false}},
      {true, kGrpRebar, 6, 1, M::Right, {kGrpRebar, 8, 1, false}},
      {false, kGrpConcrete, 2, 1, M::Up, {kGrpConcrete, 2, 1, false}},
      {false, kGrpConcrete, 2, 20, M::Down, {kGrpConcrete, 2, 20, false}},
  };
  for (const auto& c : cases) {
    // Both memo flags are set together, so the memo columns either both exist or both are skipped.
    d->ConMemoShown = d->IronMemoShown = c.memo;
    // Next moves to the next row's first column, or to the memo column when memos are shown. Past
    // the last row it jumps to the next group, and from suki it stays put and flags the register
    // button. Left and Right wrap within a row, and Up and Down stop at the edges.
    const OptCellPos p = MoveOptCell(*d, c.group, c.col, c.row, c.move);
    EXPECT_EQ(std::make_tuple(p.Group, p.Column, p.Row, p.ToRegister),
              std::make_tuple(c.to.Group, c.to.Column, c.to.Row, c.to.ToRegister))
        << c.group << ":" << c.col << "," << c.row;
  }
}

TEST_F(Fixture, KindsHandedBetweenTheListEditorAndTheFormulaEditor) {
  // List kinds 1 footing … 6 wall, 7 base column; parts put the base column second.
  const int32_t partOfKind[] = {1, 1, 3, 4, 5, 6, 7, 2, 1};
  for (int32_t kind = 0; kind <= 8; ++kind) EXPECT_EQ(OptPartOfListKind(kind), partOfKind[kind]) << kind;
  for (int32_t part = 1; part <= kOptWall; ++part) {
    const int32_t kind = ListKindOfOptPart(part, 5);
    EXPECT_GE(kind, 1);
    EXPECT_LE(kind, 7);
    EXPECT_EQ(OptPartOfListKind(kind), part) << part;
  }
  // Parts from stair to misc 3 have no list kind and return the fallback 5 passed in.
  for (int32_t part = kOptStair; part <= kOptZatsu3; ++part) EXPECT_EQ(ListKindOfOptPart(part, 5), 5);

  // This global decides which part Open starts on, and closing the editor writes it back.
  G().CurLstKind = 2;  // the list editor showed columns
  auto d = Open();
  EXPECT_EQ(d->PartNo, kOptColumn);
  ChangeOptPart(*d, kOptBColumn);
  CloseOptEditor(*d);
  EXPECT_EQ(G().CurLstKind, 7) << "the list editor opens on base columns";
  EXPECT_EQ(Open()->PartNo, kOptBColumn);
}

}  // namespace
}  // namespace vorb
