// The standard grid: what each part's grid shows and how a typed cell is
// checked, completed and stored.
#include <gtest/gtest.h>

#include "specs/ShiyoSub.h"
#include "specs/ShiyoTestSupport.h"

namespace vorb {
namespace {

// Keeps one specification data per test. Commit clears messages before each commit, so the
// messages checked belong to that commit alone.
struct ShiyoCells : test::ShiyoFixture {
  TShiyoData d = Data();

  // Commits a cell of grade column col and returns what the cell shows.
  std::string Commit(int32_t col, int32_t row, const std::string& text) {
    io.Clear();
    return CommitShiyoBaseCell(d, col, row, text, Names());
  }
};

TEST_F(ShiyoCells, LengthCells) {
  // Grade column col maps to grade col − 2. Here column 5 writes grade 3; below, column 2 writes
  // grade 0, 3 grade 1 and 4 grade 2.
  d.CurShiyoPart = kShiyoGirder;  // row 2: lap joint at +16
  // A bare number gains d and a rejected text stores 0. A text whose completed form passes 5 bytes
  // is stored empty, never shortened.
  struct Case {
    const char* typed;
    const char* shown;
    const char* stored;
    std::vector<std::string> messages;
  } cases[] = {
      {"40", "40d", "40d", {}},
      {"0.15m", "0.15m", "0.15m", {}},
      {"35d", "35d", "35d", {}},
      {"", "d", "d", {}},  // no number: the unit alone, read as 0
      {"1.2.3", "0", "0", {"値を再入力してください!", "入力が不適切です"}},
      {"123.5", "", "", {"５バイト以内で入力してください"}},  // 123.5d is 6 bytes
      {"123456", "", "", {"５バイト以内で入力してください"}}, // never cut to 12345 and its unit lost
      {"40mm", "0", "0", {"入力が不適切です"}},                 // the calculation cannot read it
      {"4d0", "0", "0", {"値を再入力してください!", "入力が不適切です"}},
      {"40D", "0", "0", {"Dは使用できません\r\n例　40d  0.15m"}},
      {"４０", "0", "0", {"４は使用できません\r\n例　40d  0.15m"}},
      {"-4", "0", "0", {"-は使用できません\r\n例　40d  0.15m"}},
  };
  for (const auto& c : cases) {
    // Setting xx first lets each case show whether the commit replaced or emptied the stored text.
    SetSpecText(d.Grade(3), 16, "xx");
    EXPECT_EQ(Commit(5, 2, c.typed), c.shown) << c.typed;
    EXPECT_EQ(SpecText(d.Grade(3), 16), c.stored) << c.typed;
    EXPECT_EQ(io.Texts(), c.messages) << c.typed;
  }
}

TEST_F(ShiyoCells, ExtensionCells) {
  d.CurShiyoPart = kShiyoColumn;  // rows 4 and 5: extensions at +28 and +34
  // A bare number gains m. A rejected text stores 0.00m and an over-long one stores empty, and the
  // shown text is always what is stored.
  struct Case {
    const char* typed;
    const char* shown;
    std::vector<std::string> messages;
  } cases[] = {
      {"H/2", "H/2", {}},
      {"h/3", "h/3", {}},
      {"2", "2m", {}},
      {"0.5m", "0.5m", {}},
      {"2d", "0.00m", {"dは使用できません\r\n例　H/2   2m"}},
      {"2mm", "0.00m", {"入力が不適切です"}},
      {"1/2", "0.00m", {"入力が不適切です"}},
      {"H/2+1", "0.00m", {"+は使用できません\r\n例　H/2   2m"}},
      {"H/1000", "", {"５バイト以内で入力してください"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Commit(2, 5, c.typed), c.shown) << c.typed;
    EXPECT_EQ(SpecText(d.Grade(0), 34), c.shown) << c.typed;
    EXPECT_EQ(io.Texts(), c.messages) << c.typed;
  }
}

TEST_F(ShiyoCells, RealFlagWeldAndNameCells) {
  d.CurShiyoPart = kShiyoFooting;
  EXPECT_EQ(Commit(2, 4, "0.15"), "0.15");  // 捨ｺﾝﾌｶｼ
  EXPECT_FLOAT_EQ(SpecReal(d.Grade(0), 28), 0.15f);
  EXPECT_EQ(Commit(2, 5, "100"), "");  // 100.00 is six characters
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"５バイト以内で入力してください"});
  EXPECT_EQ(SpecReal(d.Grade(0), 32), 0.0f);
  // Unreadable real text stores 0.00 and asks again.
  EXPECT_EQ(Commit(2, 6, "x"), "0.00");
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"値を再入力してください!"});

  // Only 1 sets the flag; any other number stores 0.
  EXPECT_EQ(Commit(4, 14, "1"), "1");  // hook flag 横ベース
  EXPECT_EQ(SpecFlag(d.Grade(2), 76), 1);
  EXPECT_EQ(Commit(4, 14, "2"), "0");
  EXPECT_EQ(SpecFlag(d.Grade(2), 76), 0);

  // A known bar name sets the weld kind, D13 being 2. An unknown or empty name stores kind 0 and
  // shows なし.
  EXPECT_EQ(Commit(3, 1, "D13"), "D13");
  EXPECT_EQ(WeldKind(d.Grade(1)), 2);
  EXPECT_EQ(Commit(3, 1, "D99"), "なし");
  EXPECT_EQ(WeldKind(d.Grade(1)), 0);
  EXPECT_EQ(Commit(3, 1, ""), "なし");

  EXPECT_EQ(Commit(3, 0, "SD345"), "SD345");
  EXPECT_EQ(GradeName(d.Grade(1)), "SD345");
  // A grade name over 10 bytes is stored empty.
  EXPECT_EQ(Commit(3, 0, "SD345ABCDEF"), "");
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"10バイト以内で入力してください"});
  EXPECT_EQ(GradeName(d.Grade(1)), "");
  // Column 2 is grade 0, whose name row cannot be typed in.
  EXPECT_EQ(Commit(2, 0, "X"), "規格なし");
  EXPECT_EQ(io.Texts(), std::vector<std::string>{
                            "この欄には入力できません。この列の入力は規格が設定されていない場合に適用されます。"});

  EXPECT_EQ(Commit(4, 4, "***"), "***");  // left alone
  EXPECT_TRUE(io.shown.empty());
  // A row with no storage keeps the typed text but still shows the retry message.
  EXPECT_EQ(Commit(4, 25, "abc"), "abc");  // a row that holds nothing keeps the text
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"値を再入力してください!"});
}

TEST_F(ShiyoCells, EachPartShowsItsRows) {
  // Values are set straight into the tables for type 1, which CurShiyoType then selects for
  // display.
  d.Tables->At(kShiyoFGirder, 0, 1).Bytes[128 + 5] = 1;  // centre bottom bars hook
  SetSpecText(d.Tables->At(kShiyoFGirder, 2, 1), 44, "35d");
  SetSpecText(d.Tables->At(kShiyoGirder, 2, 1), 34, "30d");
  SetSpecReal(d.Tables->At(kShiyoWall, 0, 1), 32, 0.05f);
  SetWeldKind(d.Tables->At(kShiyoSlab, 4, 1), 3);
  SetSpecText(d.Tables->At(kShiyoSlab, 4, 1), 22, "0.1m");
  d.CurShiyoType = 1;
  struct Case {
    int32_t part, row, col;
    const char* text;
  } cases[] = {
      {kShiyoFGirder, 0, 1, "　規格　→"}, {kShiyoFGirder, 0, 2, "規格なし"}, {kShiyoFGirder, 1, 0, "基本"},
      {kShiyoFGirder, 1, 1, "圧接(D)以上"}, {kShiyoFGirder, 1, 2, "なし"},     {kShiyoFGirder, 8, 0, "定着(d,m)"},
      {kShiyoFGirder, 8, 1, "上筋柱へ"},   {kShiyoFGirder, 8, 4, "35d"},      {kShiyoFGirder, 5, 3, "***"},
      {kShiyoFGirder, 7, 2, ""},          {kShiyoFGirder, 7, 5, "***"},      {kShiyoFGirder, 22, 0, "フック有無"},
      {kShiyoFGirder, 23, 0, "有=1;無=0"}, {kShiyoFGirder, 27, 2, "1"},       {kShiyoFGirder, 27, 1, "中央下筋"},
      {kShiyoGirder, 6, 1, "上筋柱へ"},    {kShiyoGirder, 6, 4, "30d"},       {kShiyoGirder, 29, 1, "補助str"},
      {kShiyoWall, 5, 2, "0.05"},         {kShiyoWall, 5, 3, "***"},         {kShiyoWall, 15, 1, "テーパー部縦筋"},
      {kShiyoSlab, 8, 0, "余長(d,m)"},     {kShiyoSlab, 8, 6, "0.1m"},        {kShiyoSlab, 1, 6, "D16"},
      {kShiyoSlab, 3, 1, ""},             {kShiyoFooting, 19, 1, "フープ"},   {kShiyoBColumn, 9, 1, "補強筋"},
      {kShiyoColumn, 4, 1, "柱脚補強伸び"}, {kShiyoColumn, 6, 3, "***"},
  };
  for (const auto& c : cases) {
    d.CurShiyoPart = c.part;
    // ShiyoBaseTexts is indexed row first, while Commit takes the column first.
    EXPECT_EQ(ShiyoBaseTexts(d, Names())[c.row][c.col], c.text) << c.part << " row " << c.row << " col " << c.col;
  }
}

}  // namespace
}  // namespace vorb
