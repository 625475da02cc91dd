/*
 * Tests the loss-rate handling. PrepareLossRates turns an old rate file, or no file, into the
 * newer 100-entry file and reports whether the loss option is on. ReadLossRateFile reads that file
 * into a per-kind array. TLossRateFormData edits the rates in a table, or a fixed text in its
 * other modes. Each test works in a fresh TempHome work folder, so files never pass from one case
 * to another. Show is always called before EnterKey or Close, because Show fills the cells that
 * those calls read.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "calc/basis/LossRates.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Lays out count 4-byte floats in native byte order, with the given values first and zero bytes
// after them. For example, Singles({0, 5.0f}, 20) is 80 bytes with 5.0f at offset 4, which is kind
// 2.
std::string Singles(std::initializer_list<float> values, size_t count) {
  std::string s(4 * count, '\0');
  size_t i = 0;
  for (float v : values) std::memcpy(s.data() + 4 * i++, &v, 4);
  return s;
}

// Names kinds 1 to 100 "D1" to "D100" and leaves index 0 empty, matching the 1-based kind arrays
// the form reads.
std::array<std::string, 101> KindNames() {
  std::array<std::string, 101> n;
  for (int k = 1; k <= 100; ++k) n[k] = "D" + std::to_string(k);
  return n;
}

TEST(LossRates, TheMenuConvertsOrCreatesTheRateFileAndSetsTheOptionFromIt) {
  struct Case {
    const char* name;
    std::string oldFile;  // "LossRate.vrb", none when empty
    std::string newFile;  // "LossRateNew.vrb", none when empty
    std::string written;  // the rate file afterwards
    bool on;
  };
  // The written file is always 100 floats (400 bytes), so an old file of 20 floats gets zeros for
  // kinds 21 to 100. The option comes on only when some rate is above zero: all zeros and a
  // negative rate both leave it off.
  const Case cases[] = {
      {"no file: 400 zero bytes, option off", "", "", std::string(400, '\0'), false},
      {"old file: kinds 1-20 kept, the rest zero", Singles({0, 5.0f}, 20), "",
       Singles({0, 5.0f}, 100), true},
      {"old file of zeros: option off", Singles({}, 20), "", Singles({}, 100), false},
      {"new file wins over the old one", Singles({1.0f}, 20), Singles({0, 0, 2.5f}, 100),
       Singles({0, 0, 2.5f}, 100), true},
      {"negative rates do not turn the option on", "", Singles({-1.0f}, 100),
       Singles({-1.0f}, 100), false},
  };
  for (const Case& c : cases) {
    test::TempHome home;
    auto work = home.Sub("Tmp");
    // The old file is written under an upper-case name, so the lookup must find it whatever the
    // spelling.
    if (!c.oldFile.empty()) test::WriteBytes(work / "LOSSRATE.VRB", c.oldFile);
    if (!c.newFile.empty()) test::WriteBytes(work / "LossRateNew.vrb", c.newFile);
    LossRateArray rates{};
    rates[7] = 9;  // a stale rate is replaced
    bool on = PrepareLossRates(work, rates);
    EXPECT_EQ(on, c.on) << c.name;
    EXPECT_EQ(test::ReadBytes(work / "LossRateNew.vrb"), c.written) << c.name;
    float k7 = 0;
    // Offset 24 is 4 × (7 − 1), where kind 7 sits in the file, so the array must end up holding
    // what was written for kind 7.
    std::memcpy(&k7, c.written.data() + 24, 4);
    EXPECT_EQ(rates[7], k7) << c.name;
  }
}

TEST(LossRates, AShortRateFileGivesZeroForTheKindsItLacks) {
  test::TempHome home;
  auto work = home.Sub("Tmp");
  // Two floats and one stray byte: the partial value is dropped and kinds 3 to 100 read as zero.
  test::WriteBytes(work / "lossratenew.vrb", Singles({1.5f, 2.5f}, 2) + "\x01");
  auto rates = ReadLossRateFile(work);
  ASSERT_TRUE(rates);
  EXPECT_EQ((*rates)[1], 1.5f);
  EXPECT_EQ((*rates)[2], 2.5f);
  for (int k = 3; k <= 100; ++k) EXPECT_EQ((*rates)[k], 0.0f) << k;
  // A folder without the file gives an empty result, not a zero-filled array.
  EXPECT_FALSE(ReadLossRateFile(home.Sub("none")));
}

TEST(LossRateForm, TheTableShowsTheFileAndTakesTypedRatesRowByRow) {
  test::TempHome home;
  test::ScriptedUserIO io;
  auto work = home.Sub("Tmp");
  auto names = KindNames();
  LossRateArray rates{};
  std::string yobori = "0.5";
  TLossRateFormData f;
  // In table mode, row 0 is the header and rows 1 to 100 hold one kind each. Column 1 shows the
  // rate with two decimals.
  f.Show(kLossRateTable, work, rates, names, yobori);
  EXPECT_EQ(f.Caption, "ロス率設定");
  EXPECT_EQ(f.Width, 161);
  EXPECT_EQ(f.Cells[0][0], "   径");
  EXPECT_EQ(f.Cells[0][1], "ロス ％");
  EXPECT_EQ(f.Cells[5][0], "D5");
  for (int k = 1; k <= 100; ++k) EXPECT_EQ(f.Cells[k][1], "0.00") << k;

  struct Step {
    int row;
    const char* typed;
    float rate;
    const char* shown;
    int next;
    bool message;
  };
  // Each step types into column 1 of the current row and presses Enter. EnterKey parses the text,
  // rewrites the cell with two decimals and moves down one row. Text that is not a number stores
  // 0, shows the message and still moves on, so row 7 goes to 8.
  const Step steps[] = {
      {5, "3", 3.0f, "3.00", 6, false},
      {6, "-2.125", -2.125f, "-2.13", 7, false},  // no range check; half away from zero
      {7, "abc", 0.0f, "0.00", 8, true},
      {100, "1.5", 1.5f, "1.50", 100, false},  // the last row stays current
  };
  for (const Step& s : steps) {
    io.Clear();
    f.Row = s.row;
    f.Cells[s.row][1] = s.typed;
    f.EnterKey(rates);
    EXPECT_EQ(rates[s.row], s.rate) << s.typed;
    EXPECT_EQ(f.Cells[s.row][1], s.shown) << s.typed;
    EXPECT_EQ(f.Row, s.next) << s.typed;
    EXPECT_EQ(io.LastText(), s.message ? "値を再入力してください!" : "") << s.typed;
  }

  // Close writes the file from the cells, so kind 6 is written as the shown -2.13, not the -2.125
  // held in rates. In table mode the yobori text stays unchanged.
  EXPECT_TRUE(f.Close(work, rates, yobori));
  std::string want = Singles({}, 100);
  for (auto [k, v] : {std::pair{5, 3.0f}, {6, -2.13f}, {100, 1.5f}}) std::memcpy(want.data() + 4 * (k - 1), &v, 4);
  EXPECT_EQ(test::ReadBytes(work / "LossRateNew.vrb"), want);
  EXPECT_EQ(yobori, "0.5");

  // Reopened, the table shows what was written.
  TLossRateFormData again;
  LossRateArray reread{};
  // Show reads the file into the array it is given, so a fresh array gets the written rates.
  again.Show(kLossRateTable, work, reread, names, yobori);
  EXPECT_EQ(again.Cells[5][1], "3.00");
  EXPECT_EQ(reread[100], 1.5f);
}

TEST(LossRateForm, ACellLeftUnenteredThatIsNotANumberRefusesTheClose) {
  test::TempHome home;
  test::ScriptedUserIO io;
  auto work = home.Sub("Tmp");
  auto names = KindNames();
  LossRateArray rates{};
  std::string yobori = "0.5";
  TLossRateFormData f;
  f.Show(kLossRateTable, work, rates, names, yobori);
  f.Cells[4][1] = "4";
  f.Cells[9][1] = "x";
  // Close checks every cell. It stops at the first one that is not a number, makes it the current
  // row and shows the message. Nothing is written, and no cell is copied into rates, not even the
  // valid row 4.
  EXPECT_FALSE(f.Close(work, rates, yobori));
  EXPECT_EQ(io.LastText(), "値を再入力してください!");
  EXPECT_EQ(f.Row, 9);
  EXPECT_EQ(rates[4], 0.0f);
  EXPECT_FALSE(std::filesystem::exists(work / "LossRateNew.vrb"));
}

// The mode picks the caption and width; the height is 478 in all three modes. In the patterns mode
// the typed text is kept up to 10 characters. In the junction view the yobori text stays as it
// was. Neither mode writes the rate file.
TEST(LossRateForm, ThePatternPaneStoresTheFixedWidthForTheMenusFourthItem) {
  test::TempHome home;
  auto work = home.Sub("Tmp");
  auto names = KindNames();
  LossRateArray rates{};
  struct Case {
    int mode;
    const char* caption;
    int width;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {kYoboriPatterns, "余掘設定", 178, "0.8", "0.8"},
      {kYoboriPatterns, "余掘設定", 178, "12345678901", "1234567890"},
      {kJunctionView, "地中梁と基礎の取り合い", 300, "0.8", "0.5"},
  };
  for (const Case& c : cases) {
    std::string yobori = "0.5";
    TLossRateFormData f;
    f.Show(c.mode, work, rates, names, yobori);
    EXPECT_EQ(f.Caption, c.caption);
    EXPECT_EQ(f.Width, c.width);
    EXPECT_EQ(f.Height, 478);
    if (c.mode == kYoboriPatterns) {
      EXPECT_EQ(f.YoboriFixText, "0.5");
    }
    f.YoboriFixText = c.typed;
    EXPECT_TRUE(f.Close(work, rates, yobori));
    EXPECT_EQ(yobori, c.kept) << c.typed;
    EXPECT_EQ(YoboriFixedItemText(yobori), std::string("ﾊﾟﾀﾝ4(固定)=") + c.kept);
  }
  EXPECT_FALSE(std::filesystem::exists(work / "LossRateNew.vrb"));
}

}  // namespace
}  // namespace vorb
