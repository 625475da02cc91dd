// Small routines shared by the quantity calculation, the member-list
// helpers and the formula editor: bar numbers from a pitch, lap joints of a
// bar length and the substitution of a variable letter in a formula text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace vorb {

// Number of bars laid at pitch millimetres over length metres: the length
// in whole millimetres (halves to even) div pitch, plus one more when the
// division leaves a remainder, plus one. A pitch of 0 gives 0.
int32_t BarCountByPitch(float lengthM, int32_t pitchMm);

// Lap joints of a bar of lengthM metres: one per 7 m for bars thicker than
// 13 mm, one per 6 m otherwise, truncated. Weld: the bar is thick enough to
// be pressure-welded instead (diameter at least weldFromMm; 0 never welds).
struct JointCount {
  int32_t Count = 0;
  bool Weld = false;
};
JointCount AutoJointCount(int32_t diameterMm, int32_t weldFromMm, float lengthM);

// The text of a product of counts, as the weld counts (joints × bars ×
// members) are written. Counts read from a damaged file can make a product
// beyond 64 bits: it then reads as the nearest end of the range, never as a
// wrapped number.
std::string CountProductText(std::initializer_list<int64_t> factors);

// Replaces the first occurrence of letter in text by value, again and
// again, until the letter no longer occurs or 100 replacements are made.
// A plain substring search: a letter inside a longer word is replaced too.
std::string ReplaceVarLetter(std::string text, const std::string& letter, const std::string& value);

}  // namespace vorb
