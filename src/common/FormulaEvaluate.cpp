#include "common/FormulaEvaluate.h"

#include <charconv>
#include <limits>

namespace vorb {

double TExpObj::Compute(const TSymbolTable&) const { return 0.0; }

namespace {

// Low 32 bits of the integer part, as a signed 32-bit integer.
int32_t Low32(double x) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(TruncToInt64(x))));
}

constexpr double kTrue = -1.0;
constexpr double kFalse = 0.0;

}  // namespace

double TBinaryAddObj::Compute(const TSymbolTable& t) const {
  const double l = ComputeChild(left_, t);
  return l + ComputeChild(right_, t);
}

double TBinarySubObj::Compute(const TSymbolTable& t) const {
  const double l = ComputeChild(left_, t);
  return l - ComputeChild(right_, t);
}

double TMulObj::Compute(const TSymbolTable& t) const {
  const double l = ComputeChild(left_, t);
  return l * ComputeChild(right_, t);
}

double TDivObj::Compute(const TSymbolTable& t) const {
  const double l = ComputeChild(left_, t);
  const double r = ComputeChild(right_, t);
  if (r == 0.0) throw TEEvaluateError(kDivideByZeroMessage);
  return l / r;
}

double TAndObj::Compute(const TSymbolTable& t) const {
  const int32_t l = Low32(ComputeChild(left_, t));
  return static_cast<double>(l & Low32(ComputeChild(right_, t)));
}

double TOrObj::Compute(const TSymbolTable& t) const {
  const int32_t l = Low32(ComputeChild(left_, t));
  return static_cast<double>(l | Low32(ComputeChild(right_, t)));
}

double TEqualObj::Compute(const TSymbolTable& t) const {
  const double l = ComputeChild(left_, t);
  return l == ComputeChild(right_, t) ? kTrue : kFalse;
}

double TNotEqualObj::Compute(const TSymbolTable& t) const {
  const double l = ComputeChild(left_, t);
  return l != ComputeChild(right_, t) ? kTrue : kFalse;
}

double TGreaterObj::Compute(const TSymbolTable& t) const {
  const double l = ComputeChild(left_, t);
  return l > ComputeChild(right_, t) ? kTrue : kFalse;
}

double TGreaterEqualObj::Compute(const TSymbolTable& t) const {
  const double l = ComputeChild(left_, t);
  return l >= ComputeChild(right_, t) ? kTrue : kFalse;
}

// "Less" is the negation of "greater or equal" (and so true for a NaN).
double TLessObj::Compute(const TSymbolTable& t) const {
  const double l = ComputeChild(left_, t);
  return l >= ComputeChild(right_, t) ? kFalse : kTrue;
}

double TLessEqualObj::Compute(const TSymbolTable& t) const {
  const double l = ComputeChild(left_, t);
  return l > ComputeChild(right_, t) ? kFalse : kTrue;
}

double TNotObj::Compute(const TSymbolTable& t) const {
  return static_cast<double>(~TruncToInt64(ComputeChild(operand_, t)));
}

int64_t TruncToInt64(double x) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (x >= -kLimit && x < kLimit) return static_cast<int64_t>(x);
  return std::numeric_limits<int64_t>::min();
}

double NumberTokenValue(std::string_view token) {
  double value = 0.0;
  const char* first = token.data();
  const char* last = first + token.size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (ec == std::errc() && end == last) return value;
  if (ec == std::errc::result_out_of_range && end == last) {
    // Too many digits for a double: a non-zero integer part overflows, a
    // fraction alone underflows.
    for (const char* p = first; p != last && *p != '.'; ++p)
      if (*p != '0') return std::numeric_limits<double>::infinity();
    return 0.0;
  }
  throw TEConvertError("'" + std::string(token) + "' is not a valid floating point value");
}

TExpPtr TExpStack::Pop() {
  if (items_.empty()) throw TEEvaluateError(kStackUnderflowMessage);
  TExpPtr node = std::move(items_.back());
  items_.pop_back();
  return node;
}

double TBaseExpression::Compute(const TSymbolTable& table) const {
  if (error_ != kExprOk || !root_) return 0.0;
  return root_->Compute(table);
}

namespace {

TExpPtr MakeNode(uint8_t type, std::string_view token) {
  switch (type) {
    case kTokStop: return std::make_unique<TStopObj>();
    case kTokNumber: return std::make_unique<TLiteralObj>(NumberTokenValue(token));
    case kTokAdd: return std::make_unique<TBinaryAddObj>();
    case kTokSub: return std::make_unique<TBinarySubObj>();
    case kTokMinus: return std::make_unique<TUnaryMinusObj>();
    case kTokMul: return std::make_unique<TMulObj>();
    case kTokDiv: return std::make_unique<TDivObj>();
    case kTokOpen: return std::make_unique<TOpenParenObj>();
    case kTokClose: return std::make_unique<TCloseParenObj>();
    case kTokAnd: return std::make_unique<TAndObj>();
    case kTokOr: return std::make_unique<TOrObj>();
    case kTokEqual: return std::make_unique<TEqualObj>();
    case kTokNotEqual: return std::make_unique<TNotEqualObj>();
    case kTokGreater: return std::make_unique<TGreaterObj>();
    case kTokLess: return std::make_unique<TLessObj>();
    case kTokGreaterEqual: return std::make_unique<TGreaterEqualObj>();
    case kTokLessEqual: return std::make_unique<TLessEqualObj>();
    case kTokNot: return std::make_unique<TNotObj>();
    case kTokName: return std::make_unique<TVariableObj>(token);
    default: return nullptr;  // a unary plus is dropped
  }
}

// An open bracket on the operator stack holds back every operator.
uint8_t StackPrecedence(const TExpObj& node) {
  return node.Kind() == kExpOpenParen ? 1 : node.Precedence();
}

}  // namespace

TExpPtr TBaseExpression::Parse(const std::string& text) {
  error_ = kExprOk;
  operands_.Clear();
  operators_.Clear();
  operators_.Push(std::make_unique<TStartObj>());

  const char* s = text.c_str();
  size_t pos = 0;
  uint8_t type = kTokNone;
  uint8_t tokenError = kExprOk;
  std::string_view token;
  do {
    NextToken(s, pos, tokenError, type, token);
    if (tokenError != kExprOk) {
      error_ = tokenError;
      break;
    }
    if (TExpPtr node = MakeNode(type, token)) ProcessToken(std::move(node));
  } while (type != kTokStop);

  if (operands_.IsEmpty()) error_ = kExprSyntax;
  TExpPtr result;
  if (error_ == kExprOk) result = operands_.Pop();
  operands_.Clear();
  operators_.Clear();
  return result;
}

void TBaseExpression::Reduce(TExpPtr node) {
  const uint8_t kind = node->Kind();
  if (kind == kExpBinary) {
    auto* op = static_cast<TBinaryObj*>(node.get());
    if (operands_.IsEmpty()) {
      error_ = kExprSyntax;
    } else {
      op->SetRight(operands_.Pop());
      if (operands_.IsEmpty())
        error_ = kExprSyntax;
      else
        op->SetLeft(operands_.Pop());
    }
  } else if (kind == kExpUnary) {
    auto* op = static_cast<TUnaryObj*>(node.get());
    if (operands_.IsEmpty())
      error_ = kExprSyntax;
    else
      op->SetOperand(operands_.Pop());
  }
  operands_.Push(std::move(node));
}

void TBaseExpression::ProcessToken(TExpPtr node) {
  switch (node->Kind()) {
    case kExpOperand:
    case kExpExpression:
      Reduce(std::move(node));
      return;

    case kExpBinary:
    case kExpUnary:
    case kExpOpenParen: {
      if (operators_.IsEmpty()) {
        error_ = kExprSyntax;
        return;
      }
      // Reduce every stacked operator that binds at least as tightly; equal
      // precedence reduces first, so binary operators group from the left.
      const uint8_t precedence = node->Precedence();
      TExpPtr top = operators_.Pop();
      while (StackPrecedence(*top) >= precedence) {
        Reduce(std::move(top));
        if (operators_.IsEmpty()) {
          error_ = kExprSyntax;
          break;
        }
        top = operators_.Pop();
      }
      if (top) operators_.Push(std::move(top));
      operators_.Push(std::move(node));
      return;
    }

    case kExpCloseParen:
    case kExpStop: {
      // Reduce back to the matching open bracket (dropped) or the start mark.
      const uint8_t until = node->Kind() == kExpCloseParen ? kExpOpenParen : kExpStart;
      for (;;) {
        if (operators_.IsEmpty()) {
          error_ = kExprSyntax;
          return;
        }
        TExpPtr top = operators_.Pop();
        if (top->Kind() == until) return;
        Reduce(std::move(top));
      }
    }

    default:
      return;
  }
}

}  // namespace vorb
