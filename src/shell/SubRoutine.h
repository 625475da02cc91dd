// Checks of typed numbers. The caller sets the mode (ChkIsInt) and the
// inclusive limits before each check and tests ChkError right after it; the
// checks show their own messages (error dialog, OK, no beep).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/Numerics.h"

namespace vorb {

// Result of the last check: 0 accepted, 1 rejected.
extern uint8_t ChkError;
// Non-zero: the checks take the text as an integer; zero: as a real.
extern uint8_t ChkIsInt;
extern float ChkMinReal;
extern float ChkMaxReal;
extern int32_t ChkMinInt;
extern int32_t ChkMaxInt;

inline constexpr const char* kReenterValueMessage = "値を再入力してください!";

// TryTextToInt and TryTextToReal, the texts of typed numbers, are in
// common/Numerics.

// ChkError := 0; converts the text as an integer or a real; a text that
// does not convert shows "値を再入力してください!" and sets ChkError := 1.
// Returns ChkError == 0.
bool CheckNumText(std::string_view text);
// ChkError := 0; converts and tests the limits: an integer outside
// ChkMinInt..ChkMaxInt or a real (as a Single) outside ChkMinReal..ChkMaxReal
// shows the range message and sets ChkError := 1. A text that does not
// convert is rejected as CheckNumText does. Returns ChkError == 0.
bool CheckRangeText(std::string_view text);
// The real range test on a value.
bool CheckRangeReal(float value);

// "値が入力範囲外です。入力範囲は" CR LF min " から " max " までです。"
std::string RangeMessageInt(int32_t minValue, int32_t maxValue);
std::string RangeMessageReal(float minValue, float maxValue);

}  // namespace vorb
