// Small routines shared by the quantity calculation and the member-list
// helpers: bar numbers from a pitch and the substitution of a variable
// letter in a formula text.
#pragma once

#include <cstdint>
#include <string>

namespace vorb {

// Number of bars laid at pitch millimetres over length metres: the length
// in whole millimetres (halves to even) div pitch, plus one more when the
// division leaves a remainder, plus one. A pitch of 0 gives 0.
int32_t BarCountByPitch(float lengthM, int32_t pitchMm);

// Replaces the first occurrence of letter in text by value, again and
// again, until the letter no longer occurs or 100 replacements are made.
// A plain substring search: a letter inside a longer word is replaced too.
std::string ReplaceVarLetter(std::string text, const std::string& letter, const std::string& value);

}  // namespace vorb
