#include "common/FormulaEvaluate.h"

#include <array>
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

double TBinaryAddObj::Apply(double l, double r) const { return l + r; }
double TBinarySubObj::Apply(double l, double r) const { return l - r; }
double TMulObj::Apply(double l, double r) const { return l * r; }

double TDivObj::Apply(double l, double r) const {
  if (r == 0.0) throw TEEvaluateError(kDivideByZeroMessage);
  return l / r;
}

double TAndObj::Apply(double l, double r) const { return static_cast<double>(Low32(l) & Low32(r)); }
double TOrObj::Apply(double l, double r) const { return static_cast<double>(Low32(l) | Low32(r)); }
double TEqualObj::Apply(double l, double r) const { return l == r ? kTrue : kFalse; }
double TNotEqualObj::Apply(double l, double r) const { return l != r ? kTrue : kFalse; }
double TGreaterObj::Apply(double l, double r) const { return l > r ? kTrue : kFalse; }
double TGreaterEqualObj::Apply(double l, double r) const { return l >= r ? kTrue : kFalse; }
// "Less" is the negation of "greater or equal" (and so true for a NaN).
double TLessObj::Apply(double l, double r) const { return l >= r ? kFalse : kTrue; }
double TLessEqualObj::Apply(double l, double r) const { return l > r ? kFalse : kTrue; }

double TNotObj::Apply(double v, double) const { return static_cast<double>(~TruncToInt64(v)); }

namespace {

// A stack that keeps its first N items in place and only the deeper ones on
// the heap: formulas are mostly shallow, a few are as deep as they are long.
template <class T, size_t N>
class WalkStack {
 public:
  bool empty() const { return size_ == 0; }
  void push(const T& item) {
    if (size_ < N) [[likely]]
      inline_[size_] = item;
    else
      PushDeep(item);
    ++size_;
  }
  T& top() { return size_ <= N ? inline_[size_ - 1] : deep_.back(); }
  T pop() {
    T item = top();
    if (size_ > N) deep_.pop_back();
    --size_;
    return item;
  }

 private:
  [[gnu::noinline]] void PushDeep(const T& item) { deep_.push_back(item); }

  std::array<T, N> inline_;
  std::vector<T> deep_;
  size_t size_ = 0;
};

}  // namespace

TOperatorObj::~TOperatorObj() {
  // Children that are leaves free nothing below them; a subtree below is
  // taken apart here, each node handing its children over before it goes.
  const auto subtree = [](const TExpPtr& c) { return c && c->IsOperator(); };
  if (!subtree(children_[0]) && !subtree(children_[1])) return;
  WalkStack<TExpObj*, 32> pending;
  const auto handOver = [&pending](std::array<TExpPtr, 2>& children) {
    for (TExpPtr& c : children)
      if (c) pending.push(c.release());
  };
  handOver(children_);
  while (!pending.empty()) {
    TExpObj* node = pending.pop();
    if (node->IsOperator()) handOver(static_cast<TOperatorObj*>(node)->children_);
    delete node;  // nothing left below it
  }
}

double TOperatorObj::Compute(const TSymbolTable& table) const {
  // The operators on the way down with the next child of each to compute,
  // and the values computed and not yet applied.
  struct Step {
    const TOperatorObj* op;
    size_t next;
  };
  WalkStack<Step, 32> path;
  WalkStack<double, 32> values;
  path.push({this, 0});
  while (!path.empty()) {
    Step& step = path.top();
    const TOperatorObj* op = step.op;
    if (step.next < op->arity_) {
      const TExpObj* child = op->Child(step.next++);
      if (!child) values.push(0.0);
      else if (child->IsOperator()) path.push({static_cast<const TOperatorObj*>(child), 0});
      else values.push(child->Compute(table));
      continue;
    }
    const double second = op->arity_ == 2 ? values.pop() : 0.0;
    const double first = values.pop();
    values.push(op->Apply(first, second));
    path.pop();
  }
  return values.pop();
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
