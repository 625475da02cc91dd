/*
 * Checks typed number text against a mode and limits held in shared globals, showing its own error
 * dialog on rejection. CheckRangeText converts first, falls back to CheckNumText for text that
 * does not convert, and hands reals to CheckRangeReal, so every path leaves its verdict in
 * ChkError.
 */
#include "shell/SubRoutine.h"

#include <charconv>
#include <cfloat>
#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"

namespace vorb {

uint8_t ChkError = 0;
uint8_t ChkIsInt = 0;
float ChkMinReal = 0;
float ChkMaxReal = 0;
int32_t ChkMinInt = 0;
int32_t ChkMaxInt = 0;

namespace {

void ShowCheckError(const std::string& text) { ShowError(text, false); }

}  // namespace

std::string RangeMessageInt(int32_t minValue, int32_t maxValue) {
  return "値が入力範囲外です。入力範囲は\r\n" + std::to_string(minValue) + " から " +
         std::to_string(maxValue) + " までです。";
}

std::string RangeMessageReal(float minValue, float maxValue) {
  return "値が入力範囲外です。入力範囲は\r\n" + FormatFloatFixed(minValue, 2, 7) + " から " +
         FormatFloatFixed(maxValue, 2, 7) + " までです。";
}

bool CheckNumText(std::string_view text) {
  ChkError = 0;
  bool ok;
  if (ChkIsInt != 0) {
    int32_t i;
    ok = TryTextToInt(text, i);
  } else {
    double d;
    ok = TryTextToReal(text, d);
  }
  if (!ok) {
    ShowCheckError(kReenterValueMessage);
    ChkError = 1;
  }
  return ChkError == 0;
}

bool CheckRangeText(std::string_view text) {
  ChkError = 0;
  if (ChkIsInt != 0) {
    int32_t i;
    // Text that is not an integer goes to CheckNumText, which fails the same conversion again and
    // shows the re-enter message instead of the range one.
    if (!TryTextToInt(text, i)) return CheckNumText(text);
    if (i < ChkMinInt || i > ChkMaxInt) {
      ChkError = 1;
      ShowCheckError(RangeMessageInt(ChkMinInt, ChkMaxInt));
    }
    return ChkError == 0;
  }
  double d;
  if (!TryTextToReal(text, d)) return CheckNumText(text);
  // Held as a Single; a value beyond the Single range becomes an infinity,
  // which every finite limit refuses.
  float f = std::fabs(d) > FLT_MAX ? std::copysign(INFINITY, static_cast<float>(d > 0 ? 1 : -1))
                                   : static_cast<float>(d);
  return CheckRangeReal(f);
}

bool CheckRangeReal(float value) {
  ChkError = 0;
  // Both limits are inclusive: with limits 0 and 10, 10 is accepted and 10.01 shows the range
  // message.
  if (value < ChkMinReal || value > ChkMaxReal) {
    ChkError = 1;
    ShowCheckError(RangeMessageReal(ChkMinReal, ChkMaxReal));
  }
  return ChkError == 0;
}

}  // namespace vorb
