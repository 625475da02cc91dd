// The bar notation of one bar group: a kind text ("D13", or two alternating
// kinds "D10.D13") and a spacing text (a pitch "@200" or a count "本2",
// "本3.2"), turned into a RebarSlot and back. Slots are addressed by
// number: 1 to 3 the plan editor's thickening input (shoulder bars, stirrup
// reinforcement, web bars), 10 + r, 18 + r and 26 + r the dowels, bars A
// and bars B of slit pattern r. Any other number addresses nothing; the
// storing operations then do nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framing/MashiRules.h"
#include "lists/LstRecords.h"
#include "shell/Global.h"

namespace vorb {

// Where the slot numbers lead. Either part may be missing.
struct RebarSlots {
  std::array<RebarSlot, 3>* Girder = nullptr;  // slots 1..3
  SlitShiyoTable* Slits = nullptr;             // slots 10..33
  RebarSlot* At(int32_t slot) const;
};

// Parses a typed kind text against the kind names 1..20 and stores the
// kinds; the result is the normalised kind text.
std::string ParseRebarTypeText(RebarSlots& slots, int32_t slot, const std::string& text, RebarNames names);
void SetRebarSlotType(RebarSlots& slots, int32_t kind1, int32_t kind2, int32_t slot);
// Switches pitch and count (slots 1, 3 and 18..25 always count); "@" or "本".
std::string ToggleRebarPitchMode(RebarSlots& slots, int32_t slot);
void SetRebarSlotSpacing(RebarSlots& slots, int32_t value1, int32_t value2, int32_t slot);
void SetRebarSlotPitchFlag(RebarSlots& slots, int32_t slot, uint8_t mode);
// 1 unless every character is a digit, "." or a blank and one at least is
// a digit or a point.
int32_t IsNotNumberText(const std::string& text);

// A parsed spacing: ok false when a part passed the character test but is
// no whole number; the message "'…' は整数ではありません" was then shown and
// the slot keeps its values.
struct SpacingParse {
  bool ok = true;
  std::string text;
};
SpacingParse ParseRebarSpacingText(RebarSlots& slots, int32_t slot, const std::string& text);
// The spacing text of stored values; a slot without kinds is set back to
// its default mode.
std::string FormatRebarSpacingText(RebarSlots& slots, int32_t value1, int32_t value2, int32_t kinds, uint8_t mode,
                                   int32_t slot);
std::string FormatRebarSpacingText(RebarSlots& slots, int32_t slot);
std::string JoinSpacingText(const std::string& t1, const std::string& t2, int32_t mode);

// The message of a text that is not a whole number.
std::string NotWholeNumberMessage(const std::string& text);
// The whole number of a text as the integer conversion takes it (leading
// blanks, an optional sign, digits); false for anything else.
bool ToWholeNumber(const std::string& text, int32_t& value);

}  // namespace vorb
