// A steel size as the estimator types it: the section type digit, "-" and
// the sizes in millimetres separated by "*" ("4-200*250*7*7.5": an H
// section 200 high, 250 wide, web 7, flanges 7.5). The plates of each type
// are centre lines on the section's outer faces.
//
//   1 angle A*B*t1*t2        5 box A*B*t1
//   2 lipped channel A*B*C*t1*t2   6 round pipe A*t1 (no plates yet)
//   3 channel A*B*t1*t2      7 T section A*B*t1*t2
//   4 I or H section A*B*t1*t2     8 cross A*B*t1*t2
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finishing/steel/SteelPieces.h"

namespace vorb {

// The message for a size without a type ("-" missing).
inline constexpr const char* kSteelSizeHelp =
    "鉄骨のタイプを入力しⅠ形の場合4-と入力、続けてサイズ A*B*t1*t2 を入力しEnterで登録します。";
// The message of the round pipe, which makes no plates yet.
inline constexpr const char* kSteelPipeMessage =
    "○鋼の設定は現在対応しておりません。もうしばらくお待ちください。";

struct SteelSize {
  // Empty when the text was read; else the message to show (no plate).
  std::string Error;
  // A message shown while the size still applies (the pipe's).
  std::string Notice;
  int32_t Type = 0;
  float A = 0, B = 0, C = 0, T1 = 0, T2 = 0;  // metres
  std::vector<SteelPlate> Plates;             // in the order made
};

// Reads a typed size. A text without "-" gives kSteelSizeHelp; a type that
// is not a digit or a size that is not a number gives the number message.
// Values after the last one the type takes are ignored; types 0 and 9 make
// no plate.
SteelSize ReadSteelSize(const std::string& text);

}  // namespace vorb
