// The formula component every quantity form carries.
//
// Set the variables with SetVar, assign the formula with SetText (which
// parses and evaluates at once), test HasError and read Value:
//
//   TFormula f;
//   f.SetVar("L", 5.4);
//   f.SetText("L*2+0.45");     // Value() == 11.25
//
// A syntax error (ErrorCode 1 to 4) is no exception: HasError() is true and
// Value() is 0. A division by zero raises TEEvaluateError out of SetText and
// an unreadable number ("." alone) raises TEConvertError, a TEEvaluateError
// too; Value() then keeps its previous value. Variables persist for the life
// of the component, and one that was never set is 0.
#pragma once

#include <string>
#include <string_view>

#include "common/FormulaCLike.h"
#include "common/FormulaSymTable.h"

namespace vorb {

class TFormula {
 public:
  TFormula() = default;
  TFormula(const TFormula&) = delete;
  TFormula& operator=(const TFormula&) = delete;

  const std::string& Text() const { return text_; }
  // Stores the text, parses it and evaluates it; Value() is the result.
  void SetText(std::string_view text);

  void SetVar(std::string_view name, double value) { symbols_.SetVar(name, value); }
  bool HasError() const { return expression_.ErrorCode() != kExprOk; }
  // 0 none, 1 a stray character, 2 a missing operand or operator, 3
  // brackets that do not balance, 4 a number with two decimal points.
  uint8_t ErrorCode() const { return expression_.ErrorCode(); }
  // The result of the last evaluation.
  double Value() const { return value_; }
  // Evaluates the current tree again with the current variables.
  double Compute() const { return expression_.Compute(symbols_); }

  const TSymbolTable& Symbols() const { return symbols_; }

 private:
  std::string text_;
  TCLikeExpression expression_;
  TSymbolTable symbols_;
  double value_ = 0.0;
};

}  // namespace vorb
