#include <gtest/gtest.h>
#include <pthread.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "common/Formula.h"

namespace vorb {
namespace {

struct Case {
  std::string text;
  double value;
  int error;
};

// A formula with a few variables set, as the quantity forms do.
class FormulaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.SetVar("a", 2);
    f.SetVar("b", 5);
    f.SetVar("L", 5.4);
    f.SetVar("W", 0.3);
    f.SetVar("H", 2.5);
  }

  void Check(const Case& c) {
    f.SetText("99");  // a previous result that must not leak through
    ASSERT_NO_THROW(f.SetText(c.text)) << c.text;
    EXPECT_EQ(f.ErrorCode(), c.error) << c.text;
    EXPECT_EQ(f.HasError(), c.error != 0) << c.text;
    EXPECT_EQ(f.Value(), c.value) << c.text;
    EXPECT_EQ(f.Text(), c.text);
  }

  void VeryLongTexts();

  TFormula f;
};

TEST_F(FormulaTest, ArithmeticGroupsByPrecedenceAndFromTheLeft) {
  const Case cases[] = {
      {"1+2*3", 7, 0},
      {"(1+2)*3", 9, 0},
      {"8/2/2", 2, 0},
      {"2-3-4", -5, 0},
      {"2*3-4*5", -14, 0},
      {"((2))", 2, 0},
      {"  1 +  2 ", 3, 0},
      {"0.30*0.60*6.00", 0.30 * 0.60 * 6.00, 0},
      {"(0.40+6.00+0.40+0.45)*4", (0.40 + 6.00 + 0.40 + 0.45) * 4, 0},
      {".5+5.", 5.5, 0},
      {"007.250", 7.25, 0},
      {"L*2+0.45", 5.4 * 2 + 0.45, 0},
      {"(W+0.1)*H", (0.3 + 0.1) * 2.5, 0},
      {"a/b", 0.4, 0},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(FormulaTest, MinusIsUnaryOnlyAtTheStartAndAfterArithmetic) {
  const Case cases[] = {
      {"-2*3", -6, 0},
      {"2*-3", -6, 0},
      {"2/-4", -0.5, 0},
      {"2--3", 5, 0},
      {"2+-3", -1, 0},
      {"-(2+3)", -5, 0},
      {"-a", -2, 0},
      {"+5", 5, 0},
      {"2*+3", 6, 0},
      {"2++3", 5, 0},
      {"-+3", -3, 0},
      {"-!0", 1, 0},  // a not after a minus binds tighter and is accepted
      // After a bracket, a comparison, a logic operator or "!" a sign is
      // binary and finds no left operand.
      {"(-3)", 0, 2},
      {"2*(-3)", 0, 2},
      {"a>-1", 0, 2},
      {"a==-1", 0, 2},
      {"a&&-1", 0, 2},
      {"!-a", 0, 2},
      // A unary operator right after one of equal or higher precedence.
      {"--3", 0, 2},
      {"!!0", 0, 2},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(FormulaTest, ComparisonsGiveMinusOneAndLogicIsBitwise) {
  const Case cases[] = {
      {"3>2", -1, 0},
      {"3<2", 0, 0},
      {"2>=2", -1, 0},
      {"2<=2", -1, 0},
      {"3<=2", 0, 0},
      {"2==2", -1, 0},
      {"2!=2", 0, 0},
      {"1+1==2", -1, 0},
      {"2>=2&&1<2", -1, 0},
      {"a>=3&&b<2", 0, 0},
      {"!(1==1)", 0, 0},
      {"!0", -1, 0},
      {"!1", -2, 0},
      {"!2.7", -3, 0},
      {"2&&1", 0, 0},
      {"2||1", 3, 0},
      {"-1&&3", 3, 0},
      {"-2.9&&7", 6, 0},  // truncated toward zero: -2
      {"4294967297&&3", 1, 0},  // only the low 32 bits take part
      {"1||2&&4", 1, 0},        // && binds tighter than ||
      {"(1<2)==(3>2)", -1, 0},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(FormulaTest, ASecondOperandWithoutOperatorReplacesTheFirst) {
  f.SetVar("e3", 7);
  const Case cases[] = {
      {"1 2", 2, 0},
      {"3 (4)", 4, 0},
      {"5a", 2, 0},
      {"1.5e3", 7, 0},  // no exponent: the number 1.5, then the name e3
      {"1.5e4", 0, 0},  // e4 was never set
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(FormulaTest, SyntaxErrorsGiveACodeAndZero) {
  const Case cases[] = {
      {"5+1.2.3", 0, 4},
      {"1.2.3", 0, 2},  // nothing read before the faulty number
      {"a$b", 0, 1},
      {"$", 0, 2},
      {"1\t+2", 0, 1},
      {"1+２", 0, 1},
      {"1 = 2", 0, 1},  // "=", "&" and "|" count only doubled
      {"1&2", 0, 1},
      {"1|2", 0, 1},
      {"=", 0, 2},
      {"(1+2", 0, 3},
      {"1+2)", 0, 3},
      {"1)+(2", 0, 2},
      {"", 0, 2},
      {"   ", 0, 2},
      {"()", 0, 2},
      {"2*()", 0, 2},
      {"1+", 0, 2},
      {"*2", 0, 2},
      {"1/0+", 0, 2},  // a text with an error is never evaluated
      {"1/0 $", 0, 1},
      {"(1/0", 0, 3},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(FormulaTest, ANewTextClearsThePreviousError) {
  f.SetText("(1");
  EXPECT_EQ(f.ErrorCode(), 3);
  f.SetText("1+1");
  EXPECT_FALSE(f.HasError());
  EXPECT_EQ(f.Value(), 2);
}

TEST_F(FormulaTest, DivisionByZeroRaisesAndKeepsTheLastValue) {
  for (const char* text : {"1/0", "1/(2-2)", "a/z", "1/-0", "0&&1/0"}) {
    f.SetText("12");
    try {
      f.SetText(text);
      ADD_FAILURE() << text << " did not raise";
    } catch (const TEEvaluateError& e) {
      EXPECT_STREQ(e.what(), "エラー！ ０で除算しました") << text;
    }
    EXPECT_EQ(f.Value(), 12) << text;
    EXPECT_FALSE(f.HasError()) << text;
    EXPECT_EQ(f.Text(), text);
  }
}

TEST_F(FormulaTest, AnUnreadableNumberRaises) {
  for (const char* text : {".", "1+.", ". 5"}) {
    f.SetText("12");
    EXPECT_THROW(f.SetText(text), TEConvertError) << text;
    EXPECT_EQ(f.Value(), 12) << text;
  }
}

TEST(FormulaVariables, AreCaseSensitiveAndZeroWhenNeverSet) {
  TFormula f;
  EXPECT_EQ(f.Value(), 0);
  f.SetVar("L", 3);
  f.SetText("L*2+l");
  EXPECT_FALSE(f.HasError());
  EXPECT_EQ(f.Value(), 6);

  // Setting again updates the one entry, and the variables outlive texts.
  f.SetVar("L", 4);
  f.SetVar("_w1", 0.5);
  f.SetText("L+_w1");
  EXPECT_EQ(f.Value(), 4.5);
  EXPECT_EQ(f.Symbols().Count(), 2u);

  // The tree is kept: computing again sees the new values.
  f.SetVar("L", 10);
  EXPECT_EQ(f.Compute(), 10.5);
  EXPECT_EQ(f.Value(), 4.5);
}

TEST(FormulaVariables, LongNamesAreStoredCutAndNotFoundByTheirFullName) {
  const std::string head(32, 'x');
  TFormula f;
  f.SetVar(head + "A", 1);
  f.SetVar(head + "B", 2);  // not found by its full name: a second entry
  EXPECT_EQ(f.Symbols().Count(), 2u);
  EXPECT_EQ(f.Symbols().Find(head + "B"), nullptr);
  ASSERT_NE(f.Symbols().Find(head), nullptr);
  EXPECT_EQ(f.Symbols().Find(head)->Value, 2);  // the newest entry of the name

  const Case cases[] = {
      {head, 2, 0},
      {head + "+1-1", 2, 0},
      {head + "A", 0, 0},  // the full name finds nothing
      {head + "B*3", 0, 0},
      {std::string(31, 'x'), 0, 0},
  };
  for (const auto& c : cases) {
    f.SetText(c.text);
    EXPECT_EQ(f.ErrorCode(), c.error) << c.text;
    EXPECT_EQ(f.Value(), c.value) << c.text;
  }
  f.SetVar(head, 3);  // the cut name finds the newest entry
  EXPECT_EQ(f.Symbols().Count(), 2u);
  f.SetText(head);
  EXPECT_EQ(f.Value(), 3);

  // A double-byte character is never split by the cut (32 cp932 bytes).
  TSymbolTable t;
  std::string kana;
  for (int i = 0; i < 17; ++i) kana += "あ";
  t.SetVar("x" + kana, 5);
  ASSERT_EQ(t.Count(), 1u);
  EXPECT_EQ(t.Find("x" + kana), nullptr);
  EXPECT_EQ(t.GetVar("x" + kana), 0);
  EXPECT_EQ(t.GetVar("x" + kana.substr(0, 15 * 3)), 5);
}

TEST(FormulaVariables, ANewComponentHoldsTheEmptyText) {
  // The component starts from the empty text: no tree, error 2, value 0.
  TFormula f;
  EXPECT_EQ(f.ErrorCode(), 2);
  EXPECT_EQ(f.Value(), 0);
  EXPECT_EQ(f.Compute(), 0);
}

// Runs body on a thread with a small stack (256 KB), so that any recursion
// that grows with the length of a text runs out of it whatever the build's
// frame sizes.
void OnSmallStack(const std::function<void()>& body) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 256 * 1024), 0);
  pthread_t thread;
  auto run = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

// Texts of about 90,000 signs: long chains of unary signs, nested brackets
// and long operator chains parse, compute and free their trees without
// running out of stack, and give what short texts of the same shape give.
TEST_F(FormulaTest, VeryLongTextsComputeAndFreeTheirTrees) {
  OnSmallStack([this] { VeryLongTexts(); });
}

void FormulaTest::VeryLongTexts() {
  const auto repeat = [](const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
  };
  const size_t n = 45000;
  const std::vector<Case> cases = {
      {repeat("-", 2 * n) + "1", 0, 2},                               // --…1: a sign without operand
      {repeat("!", 2 * n) + "1", 0, 2},
      {repeat("(", n) + "1" + repeat(")", n), 1, 0},                  // nested brackets
      {repeat("1+", n) + "1", n + 1.0, 0},                            // grows to the left
      {repeat("1-(", n / 2) + "1" + repeat(")", n / 2), 1, 0},        // grows to the right
      {repeat("a*", n) + "1", 0, 0},                                  // 2^45000 overflows ...
      {repeat("1*", n) + "-2", -2, 0},                                // ... 1s do not
      {repeat("1>0&&", n / 2) + "1>0", -1, 0},
      {"-" + repeat("(1+", n / 2) + "1" + repeat(")", n / 2), -(n / 2 + 1.0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12));
    f.SetText("99");
    ASSERT_NO_THROW(f.SetText(c.text));
    EXPECT_EQ(f.ErrorCode(), c.error);
    if (c.text.rfind("a*", 0) == 0) EXPECT_TRUE(std::isinf(f.Value()));
    else EXPECT_EQ(f.Value(), c.value);
    EXPECT_EQ(f.Compute(), f.Value());
  }
  // A division by zero at the far end of a long chain raises as in a short one.
  EXPECT_THROW(f.SetText(repeat("1+", n) + "1/0"), TEEvaluateError);
  EXPECT_EQ(f.Value(), -(n / 2 + 1.0));
  // The last tree is freed with its component.
  auto g = std::make_unique<TFormula>();
  g->SetText(repeat("1+", 2 * n) + "1");
  EXPECT_EQ(g->Value(), 2 * n + 1.0);
  g.reset();
}

TEST(FormulaNodes, AMissingChildCountsAsZero) {
  const TSymbolTable t;
  auto five = [] { return std::make_unique<TLiteralObj>(5); };
  EXPECT_EQ(TAndObj(five(), nullptr).Compute(t), 0);
  EXPECT_EQ(TOrObj(nullptr, five()).Compute(t), 5);
  EXPECT_EQ(TBinarySubObj(nullptr, five()).Compute(t), -5);
  EXPECT_EQ(TNotObj().Compute(t), -1);
  EXPECT_EQ(TUnaryMinusObj().Compute(t), 0);
  EXPECT_THROW(TDivObj(five(), nullptr).Compute(t), TEEvaluateError);

  TExpStack stack;
  EXPECT_THROW(stack.Pop(), TEEvaluateError);
}

}  // namespace
}  // namespace vorb
