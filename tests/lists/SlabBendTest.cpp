// End zones, bend-bar detection, hoop codes, openings and floor stepping.
#include <gtest/gtest.h>

#include "lists/MemberControls.h"
#include "lists/RebarEntry.h"
#include "lists/SlabBend.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using test::ScriptedUserIO;

// Builds a slot that gives one bar kind at a pitch; the count slots in this file put 0 in the
// fifth place where this one puts 1.
RebarSlot Pitch(int32_t kind, int32_t pitch) { return {kind, 0, pitch, 0, 1, 1, 0}; }

TEST(EndZone, FormulasAndChecks) {
  ScriptedUserIO io;
  TFormula f;
  // With a default TFormula both formulas give 2, so S is 8 and L is 10 here, and a lowercase l is
  // read as L.
  EXPECT_FLOAT_EQ(EvalZoneFormula(f, "S/4"), 2.0f);
  EXPECT_FLOAT_EQ(EvalZoneFormula(f, "l/5"), 2.0f);
  // L − 10 is 0, so the division fails: the result is 0 and one message is shown.
  EXPECT_FLOAT_EQ(EvalZoneFormula(f, "S/(L-10)"), 0.0f);  // division by zero reported
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"ゼロによる除算はできません"});
  // Each case gives the typed text, the text kept after the check, and the one message expected
  // (empty for none).
  struct Case {
    std::string text, result, message;
  } cases[] = {
      {"s/3", "S/3", ""},
      {"L/2", "L/2", kZoneMiddleNotPositiveMessage},
      {"S-8", "S-8", kZoneEndNotPositiveMessage},
      {"S/X", "S/4", std::string("X") + kZoneBadCharTail},
      {"S/４", "S/4", std::string("４") + kZoneBadCharTail},
      {"1.5", "1.5", ""},
  };
  // The messages are cleared per case so each case sees only its own.
  for (const Case& c : cases) {
    io.Clear();
    EXPECT_EQ(CheckEndZoneText(f, c.text), c.result) << c.text;
    EXPECT_EQ(io.Texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
        << c.text;
  }
}

struct BendFixture : ::testing::Test {
  ScriptedUserIO io;
  TFormula f;
  LstEditCopies e;
  // Returns a reference, so an assignment through S changes the slab record held in e.
  RebarSlot& S(int32_t slot) { return *SlotOf(e, kLstSlab, slot); }
};

TEST_F(BendFixture, BendBarsAtTheShortSide) {
  // Top: @200 at the span end, @400 at the centre; bottom the other way.
  S(1) = Pitch(2, 200);
  // Slots 1 and 2 are the top bars at the end and the centre, slots 4 and 5 the bottom bars at the
  // same places.
  S(2) = Pitch(2, 400);
  S(4) = Pitch(2, 400);
  S(5) = Pitch(2, 200);
  // BendS2 is set first to show that the update also clears the mark it does not choose.
  e.Slab.BendS2 = 1;
  // Direction 1 reads the short side; the result 1 is the pattern whose mark is BendS1.
  EXPECT_EQ(UpdateBendChecks(f, e, kLstSlab, 1), 1);
  EXPECT_EQ(e.Slab.BendS1, 1);
  EXPECT_EQ(e.Slab.BendS2, 0);
  // The other way round: reverse bend bars.
  std::swap(S(1), S(4));
  // With top and bottom exchanged the result is 2 and BendS2 takes the mark, while the long side's
  // BendL1 stays 0.
  std::swap(S(2), S(5));
  EXPECT_EQ(UpdateBendChecks(f, e, kLstSlab, 1), 2);
  EXPECT_EQ(e.Slab.BendS1, 0);
  EXPECT_EQ(e.Slab.BendS2, 1);
  EXPECT_EQ(e.Slab.BendL1, 0);
}

TEST_F(BendFixture, NoBendBars) {
  // Counts that differ by one bar run through.
  S(7) = {2, 0, 10, 0, 0, 1, 0};
  S(8) = {2, 0, 11, 0, 0, 1, 0};
  S(10) = {2, 0, 11, 0, 0, 1, 0};
  S(11) = {2, 0, 10, 0, 0, 1, 0};
  EXPECT_EQ(DetectBendBars(f, e, kLstSlab, 2), 0);
  // Identical bars everywhere: both marks cleared.
  for (int32_t s : {1, 2, 3, 15, 4, 5, 6, 16}) S(s) = Pitch(2, 200);
  // Both marks start set, so the zero sums below show that the update cleared them.
  e.Slab.BendS1 = e.Slab.BendS2 = 1;
  EXPECT_EQ(UpdateBendChecks(f, e, kLstSlab, 1), 0);
  EXPECT_EQ(e.Slab.BendS1 + e.Slab.BendS2, 0);
  // Other kinds are left alone.
  EXPECT_EQ(UpdateBendChecks(f, e, kLstGirder, 1), 0);
}

TEST_F(BendFixture, EndZonesSetTheStripLengths) {
  // The long side with S/4: a 4 m middle strip, 21 against 11 bars.
  S(7) = Pitch(2, 200);
  // Direction 2 reads the long side's slots 7, 8, 10 and 11 through DetectBendBars.
  S(8) = Pitch(2, 400);
  S(10) = Pitch(2, 400);
  S(11) = Pitch(2, 200);
  EXPECT_EQ(DetectBendBars(f, e, kLstSlab, 2), 1);
  // End zones of S/2 leave no middle strip: one bar at either position.
  e.SlabVoid.XU = "S/2";
  // Each end zone is 8 / 2 = 4 m, leaving 8 − 4 − 4 = 0 m in the middle, so both pitches count the
  // same and no bend is found.
  e.SlabVoid.XD = "S/2";
  EXPECT_EQ(DetectBendBars(f, e, kLstSlab, 2), 0);
}

TEST(HoopCodes, RadioGroupsWriteTheirDigits) {
  LstEditCopies e;
  e.Column.HoopCode = 102;
  // The radio items are stored one higher: item 3 writes 4 into the hundreds digit, turning 102
  // into 402.
  SetCHoop(e, kLstColumn, 3);
  EXPECT_EQ(e.Column.HoopCode, 402);
  // The other group writes the units digit, item 0 as 1: 402 becomes 401 and the hundreds stay.
  SetGHoop(e, kLstColumn, 0);
  EXPECT_EQ(e.Column.HoopCode, 401);
  // The base-column kind writes into e.BColumn; from 0, item 7 gives 8.
  SetGHoop(e, kLstBColumn, 7);
  EXPECT_EQ(e.BColumn.HoopCode, 8);
  // The chosen range is held in the Times field of slot 4 and read back as a radio item.
  SetHabaRange(e, kLstColumn, 2);
  EXPECT_EQ(WidthTieRangeItem(e.Column.Slots[4].Times), 2);
  SetBCHaba(e, kLstColumn, 1);
  EXPECT_EQ(e.Column.BCHaba, 1);
  // The wall type is kept as item + 1, while the footing shape and the katawaku kind are kept as
  // the item itself.
  SetWallType(e, 1);
  EXPECT_EQ(e.Wall.WallType, 2);
  SetFootingShape(e.Footing, 5);
  EXPECT_EQ(e.Footing.ShapeType, 5);
  SetKatawakuKind(e, kLstSlab, 3);
  EXPECT_EQ(e.Slab.KatawakuKind, 3);
}

TEST(Openings, RowsAndChecks) {
  ScriptedUserIO io;
  VoidLstRec v = NewVoidLstRec();
  // Every place starts filled, so the test can tell which places the read overwrote and which it
  // emptied.
  for (size_t j = 0; j < 5; ++j) {
    v.OpenSizeX[j] = 1.0f;
    v.OpenPos[j] = "A";
    v.OpenDedCon[j] = 1;
  }
  // Rows 1, 3 and 4 keep empty texts and so hold no opening.
  std::array<OpeningRowTexts, 5> rows{};
  // The six texts are size X, size Y, position, and three deduction flags: concrete, formwork and
  // rebar, in that order.
  rows[0] = {"0.5", "0.6", "B", "1", "0", "1"};
  rows[2] = {"0.7", "0.8", "C", "0", "1", "0"};
  ASSERT_TRUE(ReadOpeningRows(v, rows));
  EXPECT_EQ(v.OpenSizeX[0], 0.5f);
  EXPECT_EQ(v.OpenPos[0], "B");
  EXPECT_EQ(v.OpenDedRebar[0], 1);
  // The emptied row holds no opening: the row below it moves up, and the
  // places left at the end are emptied.
  EXPECT_EQ(v.OpenSizeX[1], 0.7f);
  EXPECT_EQ(v.OpenPos[1], "C");
  EXPECT_EQ(v.OpenDedCon[1], 0);
  EXPECT_EQ(v.OpenDedKata[1], 1);
  for (size_t j = 2; j < 5; ++j) {
    EXPECT_EQ(v.OpenSizeX[j], 0.0f);
    EXPECT_EQ(v.OpenPos[j], "");
    EXPECT_EQ(v.OpenDedCon[j], 0);
  }
  // A size that is no number changes nothing.
  const VoidLstRec before = v;
  // Row 1's size is no number, so the whole read is refused, the valid row 3 included.
  rows[1] = {"x", "1", "A", "1", "1", "1"};
  rows[3] = {"0.9", "1", "D", "1", "1", "1"};
  EXPECT_FALSE(ReadOpeningRows(v, rows));
  EXPECT_EQ(v.OpenSizeX, before.OpenSizeX);
  EXPECT_EQ(v.OpenPos, before.OpenPos);
  // Each refused cell adds one message after the one the failed read showed.
  EXPECT_FALSE(CheckOpeningCell(3, "E"));
  EXPECT_FALSE(CheckOpeningCell(4, "2"));
  EXPECT_TRUE(CheckOpeningCell(3, "D"));
  EXPECT_EQ(io.Texts()[1], kOpenPosMessage);
  EXPECT_EQ(io.Texts()[2], kOpenDedMessage);
  EXPECT_EQ(NextOpeningCell(6, 5).Row, 5);
  EXPECT_EQ(NextOpeningCell(6, 2).Column, 1);
}

TEST(BaseColumn, TopAndRise) {
  ScriptedUserIO io;
  BColumnLstRec r;
  std::string t;
  // An empty text is taken and written back as "0".
  EXPECT_TRUE(SetBaseTop(r, 1, t));
  EXPECT_EQ(t, "0");
  // A negative base top is allowed, unlike a negative rise.
  t = "-0.5";
  EXPECT_TRUE(SetBaseTop(r, 1, t));
  EXPECT_EQ(r.BaseTop, -0.5f);
  t = "0.3";
  EXPECT_TRUE(SetMainBarRise(r, 1, t));
  t = "-0.2";
  // A negative rise is refused: the value keeps 0.3 and the text is reset to "0".
  EXPECT_FALSE(SetMainBarRise(r, 1, t));
  EXPECT_EQ(r.MainBarRise, 0.3f);
  EXPECT_EQ(t, "0");
  EXPECT_EQ(io.LastText(), kNegativeRiseMessage);
  // With 0 as the second argument the text is not read and the rise is set to kBColumnToTop.
  EXPECT_TRUE(SetMainBarRise(r, 0, t));
  EXPECT_EQ(r.MainBarRise, kBColumnToTop);
}

TEST(Questions, WallAndMesh) {
  LstEditCopies e;
  e.Wall.Name = "W1";
  EXPECT_TRUE(WallAsksDouble(e));
  e.Wall.Name = "W";
  EXPECT_FALSE(WallAsksDouble(e));
  e.Slab.Name = "VS1";
  // The void flag belongs to the slab's record, so the slab stops asking and its Mochi is reset to
  // 0.
  SetVoidFlag(kLstSlab, e.SlabVoid, 1);
  e.Slab.Mochi = 1;
  EXPECT_FALSE(SlabAsksMochi(e, kLstSlab));
  EXPECT_EQ(e.Slab.Mochi, 0);
  // The same copies under the plate kind still ask, as its own void flag was not set.
  EXPECT_TRUE(SlabAsksMochi(e, kLstRPlate));
}

struct StepFixture : ::testing::Test {
  ScriptedUserIO io;
  LstEditorState st;
  // 1 basement: entries 1 foundation, 2 B1F, 3 1F, 4 2F, 5 RF.
  static constexpr int32_t kFloors = 5, kBasements = 1;
};

TEST_F(StepFixture, WrapsByKind) {
  struct Case {
    int32_t kind, from, to;
  } cases[] = {
      {kLstColumn, 5, 2}, {kLstGirder, 5, 1}, {kLstGirder, 2, 3}, {kLstBColumn, 3, 2}, {kLstBColumn, 2, 3},
      {kLstSlab, 5, 1},
  };
  for (const Case& c : cases) {
    st.LstKind = c.kind;
    int32_t cur = c.from;
    // The shown index starts at the kind's record count on the start floor.
    st.LstIndex = LstCount(st.Lists, c.kind, cur);
    const int32_t item = StepFloorUp(st, cur, kFloors, kBasements);
    EXPECT_EQ(cur, c.to) << c.kind << " " << c.from;
    // The item counts floors from the top: landing on floor 2 gives 5 − 2 = 3.
    EXPECT_EQ(item, kFloors - c.to);
  }
}

TEST_F(StepFixture, StoresTheShownRecordAndMessagesBaseColumns) {
  st.LstKind = kLstGirder;
  // Each girder record is paired with a Nuno entry, so both lists are sized together.
  st.Lists.Girder[2].resize(1);
  st.Lists.Nuno[2].resize(1);
  st.Lists.Girder[3].resize(2);
  st.Lists.Nuno[3].resize(2);
  int32_t cur = 2;
  st.LstIndex = 0;
  st.Edit.Girder.Name = "G1";
  // Stepping first stores the edited girder into its place on floor 2, then moves to floor 3.
  StepFloorUp(st, cur, kFloors, kBasements);
  EXPECT_EQ(st.Lists.Girder[2][0].Name, "G1");
  // The index ends at floor 3's record count, 2.
  EXPECT_EQ(st.LstIndex, 2);
  st.LstKind = kLstBColumn;
  cur = 3;
  // Base columns need columns on the floor reached; with none the index is 0 and a message is
  // shown.
  StepFloorUp(st, cur, kFloors, kBasements);
  EXPECT_EQ(cur, 2);
  EXPECT_EQ(st.LstIndex, 0);
  EXPECT_EQ(io.LastText(), kNoColumnsForBColumnMessage);
}

}  // namespace
}  // namespace vorb
