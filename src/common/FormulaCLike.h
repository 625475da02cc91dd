// The C-like formula syntax: numbers, names, + - * /, brackets, comparisons,
// && || and !.
//
// A sign is unary only at the start of the text and directly after + - * /
// or another unary sign; everywhere else it is binary, so "(-3)" and "a>-1"
// are syntax errors. Numbers are digits with at most one "." and no
// exponent. Names are ASCII letters, digits and "_", not starting with a
// digit. Only the blank 0x20 separates tokens.
#pragma once

#include <string>
#include <string_view>

#include "common/FormulaEvaluate.h"

namespace vorb {

class TCLikeExpression : public TBaseExpression {
 public:
  explicit TCLikeExpression(const std::string& text = std::string()) { SetText(text); }

  // Checks that the brackets balance (error 3 otherwise, keeping the
  // previous tree and text), then parses the text and keeps it.
  void SetText(const std::string& text);

 protected:
  void NextToken(const char* text, size_t& pos, uint8_t& error, uint8_t& type,
                 std::string_view& token) override;
};

}  // namespace vorb
