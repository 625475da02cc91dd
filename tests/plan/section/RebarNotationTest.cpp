/*
 * Exercises the rebar notation helpers. They turn typed kind names and spacings into a RebarSlot's
 * kinds and counts, switch a slot between count mode ("本") and pitch mode ("@"), map slot numbers
 * onto the girder array and the slit table, and format stored slots back into text. Each case
 * builds a fresh Slots, so the girder, table and names start from their defaults. A ScriptedUserIO
 * records any message, so accepted input can be checked to show none and refused input exactly
 * one.
 */
#include <gtest/gtest.h>

#include "plan/section/RebarNotation.h"
#include "shell/RangeMax.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

// The default kind names: 1 "D10", 2 "D13", 3 "D16", …
std::array<std::string, 101> DefaultNames() {
  RangeMaxRec r;
  PutBuiltInRangeMax(r);
  return r.RebarName;
}

struct Slots {
  std::array<RebarSlot, 3> girder{};
  SlitShiyoTable table = FreshSlitShiyoTable();
  // slots keeps the addresses of girder and table, so those two members must be declared above it
  // to be constructed first.
  RebarSlots slots{&girder, &table};
  std::array<std::string, 101> names = DefaultNames();
};

TEST(RebarNotation, KindTexts) {
  struct Case {
    const char* typed;
    const char* shown;
    int32_t k1, k2, kinds;
  } cases[] = {
      {"D13", "D13", 2, 0, 1},          {"d13", "D", 0, 0, 0},
      {"D13+D10", "D13.D10", 2, 1, 2},  {"D13D10", "D13.D10", 2, 1, 2},
      {"D10.13", "D10.D13", 1, 2, 2},   {"D10+D13", "D10.D13", 1, 2, 2},
      {"D1 3", "D", 0, 0, 0},           {"", "D", 0, 0, 0},
      {"D10D13D16", "D10.D16", 1, 3, 2},  // three names: the first and the last found
  };
  // Traces: "D13+D10" and "D13D10" both give Kind1 2, Kind2 1 and two kinds, shown as "D13.D10".
  // "D10.13" reads the bare 13 as D13. A lower-case d, an inner space or an empty text leaves no
  // kinds and shows only "D".
  for (const Case& c : cases) {
    Slots s;
    EXPECT_EQ(ParseRebarTypeText(s.slots, 26, c.typed, s.names), c.shown) << c.typed;
    // Slot 26 writes into table[0].BarB; together with slot 33 at table[7].BarB, slots 26 to 33
    // cover the BarB entries of the eight patterns.
    const RebarSlot& r = s.table[0].BarB;
    EXPECT_EQ(r.Kind1, c.k1) << c.typed;
    EXPECT_EQ(r.Kind2, c.k2) << c.typed;
    EXPECT_EQ(r.KindCount, c.kinds) << c.typed;
  }
}

TEST(RebarNotation, DuplicateNamesTakeTheHigherNumber) {
  Slots s;
  // A second "D13" at index 12 competes with kind 2; slot 2 is girder[1], and it receives 12.
  s.names[12] = "D13";
  EXPECT_EQ(ParseRebarTypeText(s.slots, 2, "D13", s.names), "D13");
  EXPECT_EQ(s.girder[1].Kind1, 12);
}

TEST(RebarNotation, SpacingTexts) {
  struct Case {
    int32_t slot;
    int32_t kinds;
    uint8_t pitch;
    const char* typed;
    const char* shown;
    int32_t v1, v2;
  } cases[] = {
      {18, 1, 0, "本3", "本3", 3, 0},   {18, 1, 0, "3", "本3", 3, 0},
      {18, 1, 0, "2.1", "本2", 2, 1},   {18, 2, 0, "5", "本3.2", 3, 2},
      {18, 2, 0, "本4", "本2.2", 2, 2}, {18, 2, 0, "2.1", "本2.1", 2, 1},
      {18, 2, 0, "5.", "本5.0", 5, 0},  {10, 1, 1, "200", "@200", 200, 0},
      {10, 1, 1, "@200", "@200", 200, 0}, {10, 1, 1, "@", "@0", 0, 0},
      {10, 1, 1, "abc", "@0", 0, 0},    {18, 1, 0, "x.3", "本0", 0, 3},
      {26, 0, 0, "200", "@", 0, 0},     {26, 0, 1, "@200", "@", 0, 0},     {18, 0, 1, "本3", "本", 0, 0},
  };
  // Traces: with two kinds in count mode, "5" splits as 3 and 2, "本4" as 2 and 2, and "5." keeps 5
  // and 0. With one kind, "2.1" stores Count2 1 but shows only "本2". In pitch mode, "200" and
  // "@200" store 200 and "abc" stores 0. With no kinds nothing is stored and only the slot's
  // default mark shows, "@" for 26 and "本" for 18, whatever IsPitch was.
  for (const Case& c : cases) {
    Slots s;
    test::ScriptedUserIO io;
    RebarSlot* r = s.slots.At(c.slot);
    r->KindCount = c.kinds;
    r->IsPitch = c.pitch;
    const SpacingParse p = ParseRebarSpacingText(s.slots, c.slot, c.typed);
    EXPECT_TRUE(p.ok) << c.typed;
    EXPECT_EQ(p.text, c.shown) << c.typed;
    EXPECT_EQ(r->Count1, c.v1) << c.typed;
    EXPECT_EQ(r->Count2, c.v2) << c.typed;
    // An accepted spacing shows no message.
    EXPECT_TRUE(io.shown.empty()) << c.typed;
  }
}

// A spacing that passes the character test but is no whole number is
// refused; the slot keeps its values.
TEST(RebarNotation, SpacingsThatAreNoWholeNumberAreRefused) {
  struct Case {
    int32_t slot;
    const char* typed;
    const char* message;
  } cases[] = {
      {10, "@20 0", "' 20 0' は整数ではありません"},
      {18, "1..2", "'.2' は整数ではありません"},
      {10, "2.5", "'2.5' は整数ではありません"},
  };
  // The message quotes the part that failed the whole-number check: " 20 0" once the "@" is taken
  // off, and ".2" after the first dot of "1..2".
  for (const Case& c : cases) {
    Slots s;
    test::ScriptedUserIO io;
    RebarSlot* r = s.slots.At(c.slot);
    const RebarSlot before = *r;
    const SpacingParse p = ParseRebarSpacingText(s.slots, c.slot, c.typed);
    EXPECT_FALSE(p.ok);
    // The refused text comes back unchanged, so the box keeps what was typed.
    EXPECT_EQ(p.text, c.typed);
    EXPECT_EQ(*r, before);
    ASSERT_EQ(io.Texts().size(), 1u);
    EXPECT_EQ(io.LastText(), c.message);
  }
}

// Slot 10 starts in pitch mode, so its toggles alternate "本" and "@". Slots 1, 3, 18 and 25 answer
// "本" even with IsPitch forced to 1, while slot 2 answers "@". Slot 9 reaches no slot, yet its
// toggle answers "@" and formatting it gives "本".
TEST(RebarNotation, ToggleAndSlotNumbers) {
  Slots s;
  EXPECT_EQ(ToggleRebarPitchMode(s.slots, 10), "本");
  EXPECT_EQ(ToggleRebarPitchMode(s.slots, 10), "@");
  for (int32_t slot : {1, 3, 18, 25}) {
    s.slots.At(slot)->IsPitch = 1;
    EXPECT_EQ(ToggleRebarPitchMode(s.slots, slot), "本") << slot;
    EXPECT_EQ(ToggleRebarPitchMode(s.slots, slot), "本") << slot;
  }
  EXPECT_EQ(ToggleRebarPitchMode(s.slots, 2), "@");
  // Slot 33 is bars B of the last pattern; 4..9 and 34 address nothing.
  EXPECT_EQ(s.slots.At(33), &s.table[7].BarB);
  EXPECT_EQ(s.slots.At(17), &s.table[7].Dowel);
  for (int32_t slot : {0, 4, 9, 34})
    EXPECT_EQ(s.slots.At(slot), nullptr) << slot;
  EXPECT_EQ(ToggleRebarPitchMode(s.slots, 9), "@");
  SetRebarSlotType(s.slots, 3, 0, 9);
  EXPECT_EQ(FormatRebarSpacingText(s.slots, 0, 0, 0, 0, 9), "本");
}

TEST(RebarNotation, StoredSlotsReadBack) {
  Slots s;
  EXPECT_EQ(RebarKindText(s.table[0].Dowel.Kind1, s.table[0].Dowel.Kind2, s.names), "D13");
  EXPECT_EQ(FormatRebarSpacingText(s.slots, 10), "@400");
  EXPECT_EQ(FormatRebarSpacingText(s.slots, 18), "本1");
  s.table[0].BarB.IsPitch = 0;
  EXPECT_EQ(FormatRebarSpacingText(s.slots, 26), "@");
  EXPECT_EQ(s.table[0].BarB.IsPitch, 1);  // a slot without kinds is back in its default mode
  EXPECT_EQ(FormatRebarSpacingText(s.slots, 3, 2, 2, 0, 18), "本3.2");
  EXPECT_EQ(FormatRebarSpacingText(s.slots, 3, 2, 5, 1, 18), "本");
  EXPECT_EQ(JoinSpacingText("1", "2", 7), "");
  EXPECT_EQ(IsNotNumberText(" "), 1);
  EXPECT_EQ(IsNotNumberText(" ."), 0);
}

}  // namespace
}  // namespace vorb
