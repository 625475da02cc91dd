// The evaluator's core: its error class, the node tree, the node stack and
// the operator-stack parse shared by every expression syntax.
//
// A formula text becomes a tree of nodes; each node computes its value over
// doubles with the variables of a symbol table. Truth values are -1 (true)
// and 0 (false); the logical operators work bitwise on integer parts, so
// they act as logic on comparison results. A missing child counts as 0.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/FormulaSymTable.h"

namespace vorb {

// Raised while a formula is evaluated: division by zero ("エラー！ ０で除算しました").
class TEEvaluateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised while a formula is parsed, for a number token that cannot be read
// as a number (a lone "."). Derived from TEEvaluateError so that a caller
// guarding a formula assignment catches both.
class TEConvertError : public TEEvaluateError {
 public:
  using TEEvaluateError::TEEvaluateError;
};

inline constexpr const char* kDivideByZeroMessage = "エラー！ ０で除算しました";
inline constexpr const char* kStackUnderflowMessage = "Stack Underflow...";

// Node kinds.
enum : uint8_t {
  kExpOperand = 1,
  kExpExpression = 2,
  kExpBinary = 3,
  kExpUnary = 4,
  kExpOpenParen = 5,
  kExpCloseParen = 6,
  kExpStart = 7,
  kExpStop = 8,
};

class TExpObj;
using TExpPtr = std::unique_ptr<TExpObj>;

// Trees as deep as a text is long (a chain of signs, a long row of
// operators) are computed and freed without recursion: an operator walks
// its subtree with a stack of its own and frees it one node at a time, so
// no call nests deeper as the text grows.
class TExpObj {
 public:
  virtual ~TExpObj() = default;
  virtual double Compute(const TSymbolTable& table) const;
  virtual uint8_t Kind() const { return 0; }
  virtual uint8_t Precedence() const { return 1; }
  // True for an operator (a node with children, TOperatorObj).
  bool IsOperator() const { return isOperator_; }

 protected:
  TExpObj() = default;
  explicit TExpObj(bool isOperator) : isOperator_(isOperator) {}

 private:
  bool isOperator_ = false;
};

// A node with one or two children: it computes them (left before right)
// and applies itself to their values. A missing child counts as 0.
class TOperatorObj : public TExpObj {
 public:
  ~TOperatorObj() override;
  // The value of the subtree, walked without recursion.
  double Compute(const TSymbolTable& table) const final;
  size_t ChildCount() const { return arity_; }
  // Child i, or nullptr when it is missing.
  const TExpObj* Child(size_t i) const { return children_[i].get(); }
  // The operator's value from the values of its children (the second is 0
  // for a unary operator); base: 0.
  virtual double Apply(double, double) const { return 0.0; }

 protected:
  TOperatorObj(size_t arity, TExpPtr first, TExpPtr second)
      : TExpObj(true), children_{std::move(first), std::move(second)}, arity_(arity) {}

  std::array<TExpPtr, 2> children_;

 private:
  size_t arity_;
};

class TBinaryObj : public TOperatorObj {
 public:
  TBinaryObj() : TOperatorObj(2, nullptr, nullptr) {}
  TBinaryObj(TExpPtr left, TExpPtr right) : TOperatorObj(2, std::move(left), std::move(right)) {}
  // Each setter replaces (and frees) the old child.
  void SetLeft(TExpPtr node) { children_[0] = std::move(node); }
  void SetRight(TExpPtr node) { children_[1] = std::move(node); }
  uint8_t Kind() const override { return kExpBinary; }
};

class TUnaryObj : public TOperatorObj {
 public:
  TUnaryObj() : TOperatorObj(1, nullptr, nullptr) {}
  explicit TUnaryObj(TExpPtr operand) : TOperatorObj(1, std::move(operand), nullptr) {}
  // Replaces (and frees) the old operand.
  void SetOperand(TExpPtr node) { children_[0] = std::move(node); }
  uint8_t Kind() const override { return kExpUnary; }
};

class TStartObj final : public TExpObj {
 public:
  uint8_t Kind() const override { return kExpStart; }
};

class TStopObj final : public TExpObj {
 public:
  uint8_t Kind() const override { return kExpStop; }
};

class TOpenParenObj final : public TExpObj {
 public:
  uint8_t Kind() const override { return kExpOpenParen; }
  uint8_t Precedence() const override { return 10; }
};

class TCloseParenObj final : public TExpObj {
 public:
  uint8_t Kind() const override { return kExpCloseParen; }
};

class TLiteralObj final : public TExpObj {
 public:
  explicit TLiteralObj(double value) : value_(value) {}
  double Compute(const TSymbolTable&) const override { return value_; }
  uint8_t Kind() const override { return kExpOperand; }

 private:
  double value_;
};

class TVariableObj final : public TExpObj {
 public:
  explicit TVariableObj(std::string_view name) : name_(name) {}
  double Compute(const TSymbolTable& table) const override { return table.GetVar(name_); }
  uint8_t Kind() const override { return kExpOperand; }

 private:
  std::string name_;
};

// Binary operators, applied to the values of the left and right child.
#define VORB_BINARY_NODE(Name, Prec)                       \
  class Name final : public TBinaryObj {                   \
   public:                                                 \
    using TBinaryObj::TBinaryObj;                          \
    uint8_t Precedence() const override { return Prec; }   \
    double Apply(double l, double r) const override;       \
  };
VORB_BINARY_NODE(TBinaryAddObj, 6)
VORB_BINARY_NODE(TBinarySubObj, 6)
VORB_BINARY_NODE(TMulObj, 7)
VORB_BINARY_NODE(TDivObj, 7)  // raises TEEvaluateError on a right value of 0
VORB_BINARY_NODE(TAndObj, 3)  // low 32 bits of the integer parts, bitwise
VORB_BINARY_NODE(TOrObj, 2)
VORB_BINARY_NODE(TEqualObj, 4)
VORB_BINARY_NODE(TNotEqualObj, 4)
VORB_BINARY_NODE(TGreaterObj, 5)
VORB_BINARY_NODE(TGreaterEqualObj, 5)
VORB_BINARY_NODE(TLessObj, 5)
VORB_BINARY_NODE(TLessEqualObj, 5)
#undef VORB_BINARY_NODE

class TUnaryMinusObj final : public TUnaryObj {
 public:
  using TUnaryObj::TUnaryObj;
  uint8_t Precedence() const override { return 8; }
  double Apply(double v, double) const override { return -v; }
};

// The integer part (64 bits) with every bit inverted: 0 gives -1, -1 gives 0.
class TNotObj final : public TUnaryObj {
 public:
  using TUnaryObj::TUnaryObj;
  uint8_t Precedence() const override { return 9; }
  double Apply(double v, double) const override;
};

// Integer part of a value, truncated toward zero. A value outside the 64-bit
// range (or not a number) gives INT64_MIN, as the processor's conversion does.
int64_t TruncToInt64(double x);

// Reads a number token (digits with at most one "."; "." is always the
// decimal point). Raises TEConvertError when the token holds no digit.
double NumberTokenValue(std::string_view token);

// A stack of nodes. Nodes still on the stack when it is cleared or destroyed
// are freed with it.
class TExpStack {
 public:
  void Push(TExpPtr node) { items_.push_back(std::move(node)); }
  // Raises TEEvaluateError "Stack Underflow..." when empty.
  TExpPtr Pop();
  bool IsEmpty() const { return items_.empty(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<TExpPtr> items_;
};

// Error codes of an expression.
enum : uint8_t {
  kExprOk = 0,
  kExprBadCharacter = 1,   // a character that starts no token
  kExprSyntax = 2,         // a missing operand or operator, an empty text
  kExprBrackets = 3,       // brackets do not balance
  kExprBadNumber = 4,      // a number with more than one decimal point
};

// Token types the tokenizer of a syntax reports to the parse.
enum : uint8_t {
  kTokNone = 0,  // nothing read yet
  kTokStop = 1,
  kTokNumber = 2,
  kTokAdd = 3,
  kTokSub = 4,
  kTokPlus = 5,   // unary plus, dropped by the parse
  kTokMinus = 6,  // unary minus
  kTokMul = 7,
  kTokDiv = 8,
  kTokOpen = 9,
  kTokClose = 10,
  kTokAnd = 11,
  kTokOr = 12,
  kTokEqual = 13,
  kTokNotEqual = 14,
  kTokGreater = 15,
  kTokLess = 16,
  kTokGreaterEqual = 17,
  kTokLessEqual = 18,
  kTokNot = 19,
  kTokName = 20,
};

// The operator-stack parse over the tokens of a syntax. The tree of the last
// parsed text is kept as root; a text with an error has no root and
// computes to 0.
class TBaseExpression : public TExpObj {
 public:
  TBaseExpression() = default;
  TBaseExpression(const TBaseExpression&) = delete;
  TBaseExpression& operator=(const TBaseExpression&) = delete;

  uint8_t Kind() const override { return kExpExpression; }
  // 0 when there is an error or no tree, else the tree's value.
  double Compute(const TSymbolTable& table) const override;
  const std::string& GetText() const { return text_; }
  uint8_t ErrorCode() const { return error_; }

  // Parses a text (read up to its first NUL) into a tree; sets the error
  // code and returns nullptr on a syntax error. Raises TEConvertError for an
  // unreadable number.
  TExpPtr Parse(const std::string& text);

 protected:
  // Reads the token at `pos` of the NUL-terminated `text` and moves past it.
  // `type` holds the previous token's type on entry and the new one on
  // return; `error` is set (and nothing consumed) for a faulty token;
  // `token` is the token's text for numbers and names.
  virtual void NextToken(const char* text, size_t& pos, uint8_t& error, uint8_t& type,
                         std::string_view& token) = 0;

  // Attaches its operands to an operator and pushes it onto the operand stack.
  void Reduce(TExpPtr node);
  // One step of the operator-stack parse.
  void ProcessToken(TExpPtr node);

  TExpPtr root_;
  std::string text_;
  uint8_t error_ = kExprOk;

 private:
  TExpStack operands_;
  TExpStack operators_;
};

}  // namespace vorb
