// Rebar cells: kinds, counts, pitches, multipliers and the grid cells.
#include <gtest/gtest.h>

#include <array>

#include "lists/RebarEntry.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using test::ScriptedUserIO;

// The name table is built once: index 0 holds three spaces, 1 to 9 hold D10 to D35, and the rest
// are empty.
const std::array<std::string, 101>& DefaultNames() {
  static const std::array<std::string, 101> names = [] {
    std::array<std::string, 101> n;
    n[0] = "   ";
    const char* d[] = {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35"};
    for (int i = 0; i < 9; ++i) n[i + 1] = d[i];
    return n;
  }();
  return names;
}

// The messages are compared verbatim with the last text shown through the scripted IO.
const std::string kConvert = "値を再入力してください!";
const std::string kRange = "値が入力範囲外です。入力範囲は\r\n0 から 30000 までです。";

// Both kinds 0 give a bare "D", and a second kind is joined with a dot; a first kind of 0 still
// shows its blank name before the dot.
TEST(RebarEntry, KindTexts) {
  const auto& n = DefaultNames();
  EXPECT_EQ(RebarKindText(0, 0, n), "D");
  EXPECT_EQ(RebarKindText(3, 0, n), "D16");
  EXPECT_EQ(RebarKindText(2, 4, n), "D13.D19");
  EXPECT_EQ(RebarKindText(0, 2, n), "   .D13");
}

TEST(RebarEntry, DiameterTexts) {
  struct Case {
    std::string text;
    RebarKindPair kinds;
    int32_t kindCount;
    std::string shown;
  } cases[] = {
      {"D10.13", {1, 2}, 2, "D10.D13"},
      {"D10.D13", {1, 2}, 2, "D10.D13"},
      {"D13.D10", {2, 1}, 2, "D13.D10"},
      {"D13", {2, 0}, 1, "D13"},
      {"D16.D16", {3, 0}, 1, "D16"},      // one name, found once
      {"D16.16", {3, 3}, 2, "D16.D16"},   // the same name again without its letter
      {"10", {0, 0}, 0, "D"},
      {"D", {0, 0}, 0, "D"},
      {"", {0, 0}, 0, "D"},
  };
  // A fresh copy set per case keeps earlier cases from leaking in, and DiameterEntry for row 3
  // writes Slots[2].
  for (const auto& c : cases) {
    LstEditCopies e;
    EXPECT_EQ(ParseRebarKinds(c.text, DefaultNames()), c.kinds) << c.text;
    EXPECT_EQ(DiameterEntry(e, kLstColumn, c.text, 3, DefaultNames()), c.shown) << c.text;
    EXPECT_EQ(e.Column.Slots[2].Kind1, c.kinds.Kind1);
    EXPECT_EQ(e.Column.Slots[2].Kind2, c.kinds.Kind2);
    EXPECT_EQ(e.Column.Slots[2].KindCount, c.kindCount) << c.text;
  }
  // A second kind written without its letter prefers a name of the same
  // first letter.
  std::array<std::string, 101> names = DefaultNames();
  names[10] = "S13";
  EXPECT_EQ(ParseRebarKinds("D10.13", names), (RebarKindPair{1, 2}));
  // An additional rebar row takes the first kind only.
  LstEditCopies e;
  // The shown text keeps both kinds, but only the first (2) is stored in AddTKind[4]; the slots
  // are untouched.
  EXPECT_EQ(AddRowDiameterEntry(e, kLstWall, "D13.D10", 4, DefaultNames()), "D13.D10");
  EXPECT_EQ(e.Wall.Add.AddTKind[4], 2);
  EXPECT_EQ(e.Wall.Slots[0].Kind1, 0);
}

// An empty message means the entry must show nothing.
struct CountCase {
  int32_t kindCount;
  uint8_t isPitch;
  std::string text;
  int32_t count1, count2;
  std::string shown;
  std::string message;
};

TEST(RebarEntry, CountAndPitchCells) {
  // With two kinds, a plain "5" is split into 3 and 2. With one kind, "4.1" shows only 本4 but
  // still stores 1 as the second count. Unparsable "abc" gives 0 silently. Pitch slots reject
  // fractions.
  const CountCase cases[] = {
      {2, 0, "5", 3, 2, "本3.2", ""},
      {2, 0, "4.1", 4, 1, "本4.1", ""},
      {1, 0, "4.1", 4, 1, "本4", ""},
      {1, 0, "本6", 6, 0, "本6", ""},
      {1, 0, "abc", 0, 0, "本0", ""},
      {1, 0, "30001", 0, 0, "本0", kRange},
      {1, 0, "5 ", 0, 0, "本0", kConvert},
      {0, 0, "5", 0, 0, "本", ""},
      {1, 1, "@200", 200, 0, "@200", ""},
      {1, 1, "@200.5", 0, 0, "@0", kConvert},
      {2, 1, "@150", 150, 0, "@150", ""},
  };
  for (const auto& c : cases) {
    ScriptedUserIO io;
    LstEditCopies e;
    RebarSlot& s = e.Footing.Slots[0];
    s.Kind1 = c.kindCount >= 1 ? 1 : 0;
    s.Kind2 = c.kindCount == 2 ? 2 : 0;
    s.KindCount = c.kindCount;
    s.IsPitch = c.isPitch;
    // Both counts are preset to 99, so each case proves both are overwritten, including with 0.
    s.Count1 = s.Count2 = 99;
    EXPECT_EQ(ParseBarCountEntry(e, kLstFooting, c.text, 1), c.shown) << c.text;
    EXPECT_EQ(s.Count1, c.count1) << c.text;
    EXPECT_EQ(s.Count2, c.count2) << c.text;
    EXPECT_EQ(io.LastText(), c.message) << c.text;
    // Errors must be shown as the Error kind without a beep.
    if (!c.message.empty()) {
      EXPECT_EQ(io.shown[0].kind, MsgKind::Error);
      EXPECT_FALSE(io.shown[0].beep);
    }
  }
}

TEST(RebarEntry, EmptySlotTakesItsPitchDefault) {
  LstEditCopies e;
  // The input is not stored here: an empty column slot 5 becomes a pitch and shows the bare "@",
  // while slot 1 stays a count.
  EXPECT_EQ(ParseBarCountEntry(e, kLstColumn, "5", 5), "@");  // Ｃフープ
  EXPECT_EQ(e.Column.Slots[4].IsPitch, 1);
  EXPECT_EQ(ParseBarCountEntry(e, kLstColumn, "5", 1), "本");  // 主筋Ａ
  EXPECT_EQ(BarCountText(e, kLstWall, 0, 0, 0, 0, 8), "本");
  EXPECT_EQ(BarCountText(e, kLstWall, 0, 0, 0, 0, 7), "@");
  // Wall slot 8 defaults to a count and slot 7 to a pitch, but girder slot 7 shows the count form
  // once kinds are set.
  EXPECT_EQ(BarCountText(e, kLstGirder, 0, 0, 3, 1, 7), "本");  // other kind counts: count form
}

TEST(RebarEntry, SlabSecondRowsAndTies) {
  ScriptedUserIO io;
  LstEditCopies e;
  e.Slab.Slots[0] = {1, 2, 0, 0, 1, 2, 0};  // slot 1: two kinds, a pitch line
  // Slot 19 writes SecondCounts[0], and "5" is split into 3 and 2 because the main slot has two
  // kinds, even though that slot is a pitch line.
  EXPECT_EQ(ParseBarCountEntry(e, kLstSlab, "5", 19), "本3.2");  // second rows are counts
  EXPECT_EQ(e.SlabVoid.SecondCounts[0], (SlabCountPair{3, 2}));
  EXPECT_EQ(ParseBarCountEntry(e, kLstSlab, "0", 19), "本");
  EXPECT_EQ(SlotKindCount(e, kLstSlab, 19), 2);
  // Worked values: second-row slot 22 maps to main slot 15, and 34 maps to 18.
  EXPECT_EQ(SecondRowMainSlot(22), 15);
  EXPECT_EQ(SecondRowMainSlot(34), 18);

  // The tie rows keep their pitch, though the flag reader answers 0 there.
  RebarSlot& tie = e.RPlateVoid.TieSlots[0];  // slot 35
  tie = {1, 0, 0, 0, 1, 1, 0};
  EXPECT_EQ(SlotPitchFlag(e, kLstRPlate, 35), 0);
  EXPECT_EQ(ParseBarCountEntry(e, kLstRPlate, "@250", 35), "@250");
  EXPECT_EQ(tie.Count1, 250);
  // Toggling tie slot 35 or second-row slot 20 yields the count form, and neither shows a message.
  EXPECT_EQ(ToggleSlotPitch(e, kLstRPlate, 35), "本");
  EXPECT_EQ(ToggleSlotPitch(e, kLstRPlate, 20), "本");
  EXPECT_TRUE(io.shown.empty());
}

TEST(RebarEntry, SpaceKeyAndMultipliers) {
  ScriptedUserIO io;
  LstEditCopies e;
  e.Column.Slots[0] = {1, 0, 8, 0, 0, 1, 0};
  e.Column.Slots[4] = {1, 0, 100, 0, 1, 1, 0};
  // Space on column slot 1 keeps it a count but clears Count1 from 8 to 0.
  EXPECT_EQ(SpaceKeyEntry(e, kLstColumn, 1), "本");  // 主筋Ａ stays a count
  EXPECT_EQ(e.Column.Slots[0].IsPitch, 0);
  EXPECT_EQ(e.Column.Slots[0].Count1, 0);
  // Slot 5 flips between pitch and count on each press.
  EXPECT_EQ(SpaceKeyEntry(e, kLstColumn, 5), "本");  // Ｃフープ switches
  EXPECT_EQ(SpaceKeyEntry(e, kLstColumn, 5), "@");
  EXPECT_EQ(ToggleSlotPitch(e, kLstFooting, 3), "@");  // 横ハカマ
  EXPECT_EQ(ToggleSlotPitch(e, kLstFooting, 5), "本");  // ダイヤ

  struct Case {
    std::string text;
    int32_t times;
    std::string shown, message;
  } cases[] = {{"×2", 2, "×2", ""}, {"", 0, "×", ""}, {"2.5", 0, "×", kConvert}, {"40000", 0, "×", kRange}};
  for (const auto& c : cases) {
    io.Clear();
    e.Girder.Slots[9].Times = 7;
    EXPECT_EQ(MultiplierEntry(e, kLstGirder, c.text, 10), c.shown) << c.text;
    EXPECT_EQ(e.Girder.Slots[9].Times, c.times) << c.text;
    EXPECT_EQ(io.LastText(), c.message) << c.text;
  }
  // Only slots with a multiplier cell keep one.
  EXPECT_EQ(MultiplierEntry(e, kLstGirder, "3", 7), "×3");
  EXPECT_EQ(e.Girder.Slots[6].Times, 0);
  EXPECT_EQ(SlotTimes(e, kLstGirder, 7), 0);
  EXPECT_EQ(TimesText(0), "×");
  // Flag 1 gives "@" plus the first text, and flag 2 gives an empty string.
  EXPECT_EQ(CountOrPitchText("200", "5", 1), "@200");
  EXPECT_EQ(CountOrPitchText("4", "", 2), "");
}

TEST(RebarEntry, GridCells) {
  using K = IronCellKind;
  struct Case {
    int32_t kind, column, row;
    IronCell cell;
  } cases[] = {
      {kLstFooting, 2, 6, {K::Count, 6}},       {kLstFooting, 1, 7, {}},
      {kLstColumn, 3, 8, {K::Multiplier, 8}},   {kLstColumn, 3, 7, {}},
      {kLstBColumn, 1, 3, {}},                  {kLstBColumn, 2, 6, {K::Count, 6}},
      {kLstGirder, 2, 1, {K::Diameter, 2}},     {kLstGirder, 3, 6, {K::Count, 9}},
      {kLstGirder, 2, 9, {K::Multiplier, 11}},  {kLstGirder, 1, 10, {K::Diameter, 13}},
      {kLstGirder, 2, 10, {K::Count, 13}},      {kLstGirder, 3, 10, {}},
      {kLstGirder, 3, 13, {K::Multiplier, 16}}, {kLstGirder, 1, 7, {K::Diameter, 10}},
      {kLstSlab, 7, 1, {K::Diameter, 15}},      {kLstSlab, 3, 2, {K::Count, 20}},
      {kLstSlab, 4, 2, {}},                     {kLstSlab, 8, 10, {K::Count, 42}},
      {kLstRPlate, 2, 11, {K::Count, 13}},      {kLstRPlate, 3, 12, {}},
      {kLstWall, 1, 10, {K::Diameter, 10}},     {kLstWall, 0, 1, {}},
  };
  // Each case maps a grid cell of one kind to a cell type and slot number, with {} where there is
  // none; for example, girder column 3, row 6 is the count of slot 9.
  for (const auto& c : cases)
    EXPECT_EQ(IronCellOf(c.kind, c.column, c.row), c.cell) << c.kind << " (" << c.column << ", " << c.row << ")";
}

TEST(RebarEntry, SlotAccess) {
  LstEditCopies e;
  // One non-zero kind gives KindCount 1, and two give 2; slab slot 38 lands in TieSlots[3].
  StoreSlotKinds(e, kLstGirder, 2, 0, 13);
  EXPECT_EQ(e.Girder.Slots[12].KindCount, 1);
  StoreSlotKinds(e, kLstSlab, 1, 2, 38);
  EXPECT_EQ(e.SlabVoid.TieSlots[3].KindCount, 2);
  // Slab slot 17 is stored in PairSlots[2].
  StoreSlotCounts(e, kLstSlab, 4, 0, 17);
  EXPECT_EQ(e.SlabVoid.PairSlots[2].Count1, 4);
  EXPECT_FALSE(SlotHasCount(e, kLstSlab, 17));  // answers slots 1-14 only
  StoreSlotCounts(e, kLstSlab, 4, 0, 14);
  EXPECT_TRUE(SlotHasCount(e, kLstSlab, 14));
  // There is no slot for footing slot 7, or for slab slot 19, which is a second-count row.
  EXPECT_EQ(SlotOf(e, kLstFooting, 7), nullptr);
  EXPECT_EQ(SlotOf(e, kLstSlab, 19), nullptr);
  SetSlotPitchFlag(e, kLstWall, 11, 1);  // no such slot: ignored
  EXPECT_EQ(SlotPitchFlag(e, kLstWall, 11), 0);
}

}  // namespace
}  // namespace vorb
