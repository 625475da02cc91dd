// Small text and system routines shared by the shell and the print and
// report modules: full-width conversion, number filters, padding, the money
// format, cp932-aware search and starting another program.
//
// Texts are UTF-8; every length and position counts cp932 bytes, and
// positions are 1-based with 0 for "not found".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorb {

// Half-width letters, digits, symbols and katakana made full-width
// (ｶﾞ -> ガ, ﾊﾟ -> パ, ｳﾞ -> ウ゛); double-byte characters pass unchanged.
std::string ToZenkaku(std::string_view text);

// JIS X 0208 code (row byte high, cell byte low) -> Shift_JIS code.
uint16_t JisToSjis(uint16_t jis);
// The character of a two-byte Shift_JIS code (high byte first), as UTF-8.
std::string DbcsCodeText(uint16_t sjis);
// Shift_JIS code of the full-width form of a half-width symbol byte, or the
// byte itself when it has none.
uint16_t ZenkakuSymbol(uint8_t b);

// The number characters of a text: digits and ".", and "-" only before
// anything else was taken; "0" when nothing is taken.
std::string NumCharsOnly(std::string_view text);

// Exactly n characters: the value's shortest decimal text with leading
// zeros, losing its leading characters when longer.
std::string ZeroPadNum(int n, double value);
// Exactly n cp932 bytes: the text with leading blanks, losing its leading
// characters when longer.
std::string RightJustify(std::string_view text, int n);
// The first / last n cp932 bytes of a text, never splitting a character
// (a character that does not fit whole is left out).
std::string LeftText(std::string_view text, int n);
std::string RightText(std::string_view text, int n);

// The money text of amount in the pattern w.d (12.2: width 12, 2
// decimals): thousands separators, the currency sign replaced by a blank,
// at least w + d characters. Mode 1 gives an empty text for 0.
std::string FormatComma(int mode, double pattern, double amount);

// 1-based cp932 byte position of the first occurrence of sub in text, 0
// when absent.
int PosText(std::string_view sub, std::string_view text);
// 1-based cp932 byte position of the last occurrence of the one-byte
// character c in text (never a trail byte of a double-byte character), 0
// when absent.
int LastCharPos(std::string_view c, std::string_view text);

// Starts a program with its own arguments (no shell involved), in the
// program's folder, without waiting for it. False when it could not be
// started.
bool ShellRun(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace vorb
