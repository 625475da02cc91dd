// The TypeA take-off sheet: rows merged by material with their part words,
// the identification line, rows that run past a page's foot, and the
// order of the pages of one print command.
#include <gtest/gtest.h>

#include "finishing/FiniResultRows.h"
#include "finishing/FiniTakeoffSheets.h"
#include "shell/Global.h"

namespace vorb::test {
namespace {

// Named rows get the spec "t=12.5", which the sheet appends to the name, giving "PB_t=12.5"; "↑"
// rows get an empty spec.
FiniResultRow Row(int32_t room, int32_t code, const std::string& name, float qty) {
  FiniResultRow r;
  r.SetI32(row::kKind, 1);
  r.SetI32(row::kRoom, room);
  r.SetI32(row::kPart, code);
  r.SetStr(row::kName, 100, name);
  r.SetStr(row::kSpec, 100, name == "↑" ? "" : "t=12.5");
  r.SetStr(row::kUnit, 20, "㎡");
  r.SetF32(row::kQty, qty);
  r.SetI32(row::kCount, 1);
  return r;
}

// Rooms are named 室1 to 室n, so the identification line can show a room name.
TakeoffFloor Floor(int32_t entry, size_t rooms, std::vector<FiniResultRow> rows) {
  TakeoffFloor f;
  f.Floor = entry;
  f.Rooms.resize(rooms);
  for (size_t k = 0; k < rooms; ++k) f.Rooms[k].Name = "室" + std::to_string(k + 1);
  f.Rows = std::move(rows);
  return f;
}

std::vector<std::string> Texts(const FiniSheetPage& p) {
  std::vector<std::string> out;
  for (const auto& t : p.Texts) out.push_back(t.Str);
  return out;
}

// Matches whole texts only, so "壁" does not match "RC壁+梁".
bool Shows(const FiniSheetPage& p, const std::string& s) {
  const auto t = Texts(p);
  return std::find(t.begin(), t.end(), s) != t.end();
}

TEST(FiniTakeoffSheets, RowsOfOneMaterialMergeWithTheirPartWords) {
  const std::vector<FiniResultRow> rows{Row(0, 301, "PB", 12.3f),   Row(0, 301, "↑", 12.3f), Row(0, 303, "PB", 4.56f),
                                        Row(0, 303, "↑", 4.56f),    Row(0, 304, "クロス", 2),  Row(0, 101, "床", 9),
                                        Row(1, 301, "PB", 7)};
  // Room 0, group 300: codes 301, 303 and 304 of room 0 give two lines. Code 101 and room 1 are
  // left out, and the "↑" rows add nothing, so 12.30 + 4.56 = 16.86 rather than 33.72.
  const auto lines = TypeAColumnLines(rows, 0, 300);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Name, "PB_t=12.5");
  EXPECT_EQ(lines[0].Quantity, "16.86");
  EXPECT_EQ(lines[0].Formula, "12.30+4.56");
  // The part words of codes 301 and 303 are joined by "+" in the order the rows come.
  EXPECT_EQ(lines[0].Parts, "RC壁+梁");
  EXPECT_EQ(lines[1].Parts, "2次壁");
  // No row of room 0 has a 4xx code.
  EXPECT_TRUE(TypeAColumnLines(rows, 0, 400).empty());
}

TEST(FiniTakeoffSheets, PageTwoOfTheThirdEntryShowsItsFloorNameAndNoBaseRow) {
  G().FloorNameTable[3] = "2F";
  G().BukkenHeader.ProjectName = "試験物件";
  const TakeoffFloor f = Floor(3, 1, {Row(0, 301, "PB", 12.3f), Row(0, 301, "↑", 12.3f), Row(0, 303, "PB", 4.56f)});
  const auto pages = TypeAPages(f, 0, 2, 3000, 2100, 0);
  ASSERT_EQ(pages.size(), 1u);
  const std::string ident = pages[0].Texts.back().Str;
  EXPECT_EQ(ident, " TypeA-2F #1 - 2 ｜ 試験物件 ｜ 2F ｜ 室1 ｜ ［巾木・壁］材料込み数量調書 ｜ ");
  // The row height is nearbyint(2100 / 68) = 31, so the identification line sits at 31 * 67 + 4 =
  // 2081.
  EXPECT_EQ(pages[0].Texts.back().Y, static_cast<int32_t>(std::nearbyint(2100.0 / 68)) * 67 + 4);
  EXPECT_TRUE(Shows(pages[0], "16.86"));
  EXPECT_TRUE(Shows(pages[0], "RC壁+梁"));
  // "↑" rows are merged away and never printed.
  EXPECT_FALSE(Shows(pages[0], "↑"));
  EXPECT_TRUE(Shows(pages[0], "巾木"));
  EXPECT_TRUE(Shows(pages[0], "壁"));
  // Cleared so that later tests see the default floor name again.
  G().FloorNameTable[3].clear();
}

TEST(FiniTakeoffSheets, RowsPastThePageFootGoOnAFurtherPage) {
  struct Case {
    int32_t rows, margin;
    size_t pages;
  } cases[] = {{65, 0, 1}, {66, 0, 2}, {55, 5, 1}, {56, 5, 2}};
  for (const Case& k : cases) {
    std::vector<FiniResultRow> rows;
    for (int32_t i = 0; i < k.rows; ++i) rows.push_back(Row(0, 401, "巾木" + std::to_string(i), 1));
    const auto pages = TypeAPages(Floor(2, 1, rows), 0, 2, 3000, 2100, k.margin);
    ASSERT_EQ(pages.size(), k.pages) << k.rows;
    // The last row always lands on the last page.
    EXPECT_TRUE(Shows(pages.back(), "巾木" + std::to_string(k.rows - 1) + "_t=12.5"));
  }
}

TEST(FiniTakeoffSheets, PagesComeInTheOrderOfTheChoice) {
  const std::vector<TakeoffFloor> floors{Floor(2, 2, {}), Floor(3, 1, {})};
  auto order = [&](FiniPrintChoice p, int32_t picked = 9999) {
    std::string out;
    for (const FiniSheetPage& pg : TakeoffPages(floors, p, picked, 3000, 2100)) {
      const std::string id = pg.Texts.back().Str;
      // Skips the leading " TypeA-" (7 characters) and stops at " ｜", leaving for example "2F #1 -
      // 2".
      out += id.substr(7, id.find(" ｜") - 7) + ";";
    }
    return out;
  };
  G().FloorNameTable[2].clear();
  G().FloorNameTable[3].clear();
  FiniPrintChoice p;
  p.Sheets = true;
  // Target 2 prints every room of every floor, two pages each.
  p.Target = 2;
  p.Reversed = true;
  // The stack in reverse: the last floor's last room first, page 2 first.
  EXPECT_EQ(order(p), "2F #1 - 2;2F #1 - 1;1F #2 - 2;1F #2 - 1;1F #1 - 2;1F #1 - 1;");
  p.Reversed = false;
  EXPECT_EQ(order(p), "1F #1 - 1;1F #1 - 2;1F #2 - 1;1F #2 - 2;2F #1 - 1;2F #1 - 2;");
  // Target 0 prints only the picked room. The default 9999 matches none, while 1 picks the first
  // floor's second room.
  p.Target = 0;
  EXPECT_EQ(order(p), "") << "no room picked";
  EXPECT_EQ(order(p, 1), "1F #2 - 1;1F #2 - 2;");
  // Without Sheets nothing is printed, whatever the target.
  p.Sheets = false;
  p.Target = 1;
  EXPECT_EQ(order(p), "");
}

}  // namespace
}  // namespace vorb::test
