#include "shell/TextUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "common/Cp932.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

TEST(ToZenkaku, ConvertsHalfWidthCharacters) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ABC-1", "ＡＢＣ－１"},
      {"az09", "ａｚ０９"},
      {"ｶﾞｷﾞ", "ガギ"},
      {"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "パピプペポ"},
      {"ﾊﾞ", "バ"},
      {"ｳﾞ", "ウ゛"},
      {"ｱﾟ", "ア゜"},
      {"ｶﾟ", "キ"},  // the next plain kana of the row
      {"ﾞｱ", "ﾞア"},  // a sound mark standing alone stays
      {"表", "表"},
      {"ｦｧｨｩｪｫｬｭｮｯｰ", "ヲァィゥェォャュョッー"},
      {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ",
       "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"},
      {" !\"#$%&'()=`|-^\\~{@[+*};:]<>?_､｡･,./", "　！”＃＄％＆’（）＝‘｜－＾￥￣｛＠「＋＊｝；：」＜＞？＿、。・，．／"},
      {"｢", "｢"},  // not in the symbol table
  };
  for (const auto& c : cases) EXPECT_EQ(ToZenkaku(c.in), c.out) << c.in;
}

TEST(ToZenkaku, CodeHelpers) {
  EXPECT_EQ(JisToSjis(0x2330), 0x824F);  // ０
  EXPECT_EQ(JisToSjis(0x2522), 0x8341);  // ア
  EXPECT_EQ(JisToSjis(0x2560), 0x8380);  // ム: past the gap at 0x7F
  EXPECT_EQ(JisToSjis(0x3021), 0x889F);  // 亜 (even row)
  EXPECT_EQ(JisToSjis(0x5D21), 0x9F40);
  EXPECT_EQ(JisToSjis(0x5F21), 0xE040);  // lead bytes past 0x9F move up
  EXPECT_EQ(JisToSjis(0x6021), 0xE09F);
  EXPECT_EQ(DbcsCodeText(0x95A8), "物");
  EXPECT_EQ(ZenkakuSymbol('@'), 0x8197);
  EXPECT_EQ(ZenkakuSymbol('a'), 'a');
}

TEST(TextHelpers, NumbersAndPadding) {
  struct Num {
    const char* in;
    const char* out;
  } nums[] = {{"-12-3", "-123"}, {"a1b2", "12"}, {"--5", "-5"}, {"abc", "0"}, {"", "0"}, {"x-1.5", "-1.5"}, {"1-2", "12"},
              {"１２", "0"}};
  for (const auto& n : nums) EXPECT_EQ(NumCharsOnly(n.in), n.out) << n.in;

  EXPECT_EQ(ZeroPadNum(3, 7), "007");
  EXPECT_EQ(ZeroPadNum(3, 1234), "234");
  EXPECT_EQ(ZeroPadNum(5, 2.5), "002.5");
  EXPECT_EQ(RightJustify("abc", 5), "  abc");
  EXPECT_EQ(RightJustify("abcdef", 4), "cdef");
  // Widths count cp932 bytes; a character cut in half gives way to a blank.
  EXPECT_EQ(RightJustify("表", 4), "  表");
  EXPECT_EQ(RightJustify("表示", 3), " 示");
  EXPECT_EQ(LeftText("表示abc", 3), "表");
  EXPECT_EQ(LeftText("表示abc", 5), "表示a");
  EXPECT_EQ(RightText("表示abc", 4), "abc");
  EXPECT_EQ(RightText("表示abc", 5), "示abc");
  EXPECT_EQ(RightText("abc", 9), "abc");
}

TEST(TextHelpers, MoneyFormat) {
  struct Case {
    int mode;
    double pattern, amount;
    const char* out;
  } cases[] = {
      {1, 12.2, 0, ""},
      {0, 12.2, 0, "          0.00"},
      {0, 12.2, 1234.5, "      1,234.50"},
      {0, 10.0, 1234567, " 1,234,567"},  // the yen sign became the first blank
      {0, 3.0, 1234567, " 1,234,567"},   // longer than the pattern: kept whole
      {0, 8.1, -1234.56, "- 1,234.6"},
      {0, 6.3, 2.0625, "    2.063"},     // decimals round half away from zero; width w + d
      {0, 12.2, 999.995, "      1,000.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatComma(c.mode, c.pattern, c.amount), c.out) << c.pattern << " " << c.amount;
}

TEST(TextHelpers, SearchCountsCp932BytesAndSkipsTrailBytes) {
  EXPECT_EQ(PosText("b", "abc"), 2);
  EXPECT_EQ(PosText("名", "物件名.Txt"), 5);
  EXPECT_EQ(PosText("x", "abc"), 0);
  EXPECT_EQ(PosText("", "abc"), 0);
  // 表 is 0x95 0x5C: its trail byte is never a backslash.
  EXPECT_EQ(LastCharPos("\\", "C:\\データ\\表"), 10);
  EXPECT_EQ(LastCharPos("\\", "表"), 0);
  EXPECT_EQ(LastCharPos("\\", "ソ表"), 0);
  EXPECT_EQ(LastCharPos(".", "a.b.c"), 4);
  EXPECT_EQ(LastCharPos("表", "表"), 0);  // only one-byte characters are looked for
}

TEST(ShellRunTest, PassesArgumentsUntouchedAndRunsInTheProgramFolder) {
  test::TempHome home;
  auto dir = home.Sub("prog dir");
  auto script = dir / "run.sh";
  test::WriteBytes(script, "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$2\" > \"$(pwd)/out.txt\"\n");
  ::chmod(script.c_str(), 0755);
  ASSERT_TRUE(ShellRun(script, {"a b; touch hacked", "$HOME"}));
  auto out = dir / "out.txt";
  for (int i = 0; i < 100 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(test::ReadBytes(out), "a b; touch hacked|$HOME");
  EXPECT_FALSE(std::filesystem::exists(dir / "hacked"));
  EXPECT_FALSE(ShellRun(dir / "missing-program", {}));
}

}  // namespace
}  // namespace vorb
