/*
 * Turns C-like formula text into tokens for the shared parser. SetText checks bracket balance
 * before parsing; NextToken takes pos at the next character and type holding the previous token's
 * type, and gives the next type, the text of a number or name, and an error.
 */
#include "common/FormulaCLike.h"

namespace vorb {

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// A sign read after these token types (or first) is a unary sign.
constexpr bool SignIsUnaryAfter(uint8_t previous) {
  return previous == kTokNone || (previous >= kTokAdd && previous <= kTokDiv);
}

}  // namespace

void TCLikeExpression::SetText(const std::string& text) {
  int depth = 0;
  // Only the net count is checked: ")(" passes here and is left to the parser.
  for (const char c : text) depth += (c == '(') - (c == ')');
  if (depth != 0) {
    error_ = kExprBrackets;
    return;
  }
  root_ = Parse(text);
  text_ = text;
}

void TCLikeExpression::NextToken(const char* s, size_t& pos, uint8_t& error, uint8_t& type,
                                 std::string_view& token) {
  // type is not reset: on entry it is the previous token's type, which decides whether a sign is
  // unary.
  error = kExprOk;
  while (s[pos] == ' ') ++pos;
  const char c = s[pos];
  // next is read only when c is not the terminator, so no read goes past it.
  const char next = c ? s[pos + 1] : '\0';

  // A character alone, or with `pairChar` after it a pair of another type.
  auto single = [&](uint8_t alone, char pairChar, uint8_t pair) {
    const bool paired = next == pairChar;
    type = paired ? pair : alone;
    pos += paired ? 2 : 1;
  };
  // A character that counts only doubled; alone it starts no token.
  auto doubled = [&](uint8_t pair) {
    if (next == c) {
      type = pair;
      pos += 2;
    } else {
      error = kExprBadCharacter;
    }
  };

  switch (c) {
    case '\0': type = kTokStop; return;
    // "-3" at the start gives kTokMinus; "a-3" gives kTokSub, since a name came before.
    case '+': type = SignIsUnaryAfter(type) ? kTokPlus : kTokAdd; ++pos; return;
    case '-': type = SignIsUnaryAfter(type) ? kTokMinus : kTokSub; ++pos; return;
    case '*': type = kTokMul; ++pos; return;
    case '/': type = kTokDiv; ++pos; return;
    case '(': type = kTokOpen; ++pos; return;
    case ')': type = kTokClose; ++pos; return;
    case '<': single(kTokLess, '=', kTokLessEqual); return;
    case '>': single(kTokGreater, '=', kTokGreaterEqual); return;
    case '!': single(kTokNot, '=', kTokNotEqual); return;
    // A lone "=" is a stray character; only "==" compares.
    case '=': doubled(kTokEqual); return;
    case '&': doubled(kTokAnd); return;
    case '|': doubled(kTokOr); return;
    default: break;
  }

  const size_t start = pos;
  if (IsDigit(c) || c == '.') {
    int points = 0;
    while (IsDigit(s[pos]) || s[pos] == '.') points += s[pos++] == '.';
    token = std::string_view(s + start, pos - start);
    if (points > 1)
      error = kExprBadNumber;
    else
      type = kTokNumber;
    return;
  }
  if (IsLetter(c)) {
    while (IsLetter(s[pos]) || IsDigit(s[pos])) ++pos;
    token = std::string_view(s + start, pos - start);
    type = kTokName;
    return;
  }
  // pos stays on the bad character.
  error = kExprBadCharacter;  // a tab, a control or a double-byte character
}

}  // namespace vorb
