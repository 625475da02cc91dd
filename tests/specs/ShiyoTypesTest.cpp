// The type grids, the concrete-kind names, the type names and the copy of
// a whole type, and the commands on grade columns.
#include <gtest/gtest.h>

#include "specs/ShiyoSub.h"
#include "specs/ShiyoTestSupport.h"

namespace vorb {
namespace {

struct ShiyoTypes : test::ShiyoFixture {
  TShiyoData d = Data();
  // The returned reference can be both read and written. It goes through TypeGridEntry, so for
  // example column 4, row 3 of the concrete grid is Entry[303].
  int32_t& Entry(int32_t grid, int32_t col, int32_t row) {
    return d.TypeBlock.Entry[static_cast<size_t>(TypeGridEntry(grid, col, row))];
  }
};

TEST_F(ShiyoTypes, SpecificationTypeCells) {
  struct Case {
    const char* typed;
    std::optional<std::string> shown;
    int32_t stored;
  } cases[] = {{"3", "3", 2}, {"0", "1", 0}, {"-3", "1", 0}, {"", "1", 0}, {"6", "1", 0}, {"x", std::nullopt, 7}};
  for (const auto& c : cases) {
    // The entry is preset to 7 in each case so that any change is visible. "3" is stored as 2.
    // Out-of-range and empty texts show "1" and store 0 silently, and "x" keeps the 7 with one
    // message.
    Entry(kShiyoTypeGrid, 7, 2) = 7;
    io.Clear();
    EXPECT_EQ(EnterShiyoType(d, 7, 2, c.typed), c.shown) << c.typed;
    EXPECT_EQ(Entry(kShiyoTypeGrid, 7, 2), c.stored) << c.typed;
    EXPECT_EQ(io.shown.size(), c.shown ? 0u : 1u) << c.typed;
  }
  EXPECT_EQ(io.LastText(), "'x' は有効な整数値ではありません");
  EXPECT_EQ(TypeGridEntry(kShiyoTypeGrid, 7, 2), 1502) << "column 7 is 土間";
}

// Only two names are registered, so kind "3" and kind "101" are refused with the unregistered
// message. "0" and "" fall back to 1 silently.
TEST_F(ShiyoTypes, ConcreteKindCells) {
  d.TypeBlock.ConName[0] = "Fc21";
  d.TypeBlock.ConName[1] = "Fc24";
  struct Case {
    const char* typed;
    const char* shown;
    int32_t stored;
    bool message;
  } cases[] = {{"2", "2", 1, false}, {"3", "1", 0, true}, {"101", "1", 0, true}, {"0", "1", 0, false}, {"", "1", 0, false}};
  for (const auto& c : cases) {
    io.Clear();
    EXPECT_EQ(EnterConcreteKind(d, 4, 3, c.typed), std::optional<std::string>(c.shown)) << c.typed;
    EXPECT_EQ(Entry(kConTypeGrid, 4, 3), c.stored) << c.typed;
    EXPECT_EQ(io.Texts(), c.message ? std::vector<std::string>{"該当するコンクリート種類は登録されていません。"}
                                    : std::vector<std::string>{})
        << c.typed;
  }
  EXPECT_EQ(TypeGridEntry(kConTypeGrid, 4, 3), 303) << "column 4 is 地中梁";
  Entry(kConTypeGrid, 4, 3) = 1;
  // A stored 1 reads "2" in number mode and "Fc24" in display mode, where input is refused and the
  // entry is kept.
  EXPECT_EQ(TypeGridText(d, kConTypeGrid, 4, 3), "2");
  d.ConGridMode = 1;
  EXPECT_EQ(TypeGridText(d, kConTypeGrid, 4, 3), "Fc24");
  EXPECT_EQ(EnterConcreteKind(d, 4, 3, "1"), std::nullopt) << "display mode takes no input";
  EXPECT_EQ(Entry(kConTypeGrid, 4, 3), 1);
}

TEST_F(ShiyoTypes, CellsOfTheProjectsFloorsAndTheEnterWalk) {
  EXPECT_FALSE(TypeGridCellUsed(5, 1, 4)) << "no columns on the foundation level";
  EXPECT_TRUE(TypeGridCellUsed(5, 2, 4));
  EXPECT_TRUE(TypeGridCellUsed(1, 4, 4));
  EXPECT_FALSE(TypeGridCellUsed(1, 5, 4));
  int32_t col = 8, row = 2;
  // Enter walks right to column 9, then wraps to column 1 of the next row. At column 9, row 4 it
  // stays put.
  NextTypeCell(col, row, 4);
  EXPECT_EQ(std::pair(col, row), std::pair(9, 2));
  NextTypeCell(col, row, 4);
  EXPECT_EQ(std::pair(col, row), std::pair(1, 3));
  col = 9, row = 4;
  NextTypeCell(col, row, 4);
  EXPECT_EQ(std::pair(col, row), std::pair(9, 4));
}

TEST_F(ShiyoTypes, CopyRightAndDown) {
  d.LastTypeGrid = kConTypeGrid;
  EXPECT_FALSE(CopyTypeRight(d, 2, 3, "7"));
  // "12" is stored as 11 in columns 3 to 9 of row 3. Source column 2 and the other grid are left
  // as they were.
  EXPECT_TRUE(CopyTypeRight(d, 2, 3, "12"));  // begins with 1
  for (int c = 3; c <= 9; ++c) EXPECT_EQ(Entry(kConTypeGrid, c, 3), 11) << c;
  EXPECT_EQ(Entry(kConTypeGrid, 2, 3), 0);
  EXPECT_EQ(Entry(kShiyoTypeGrid, 3, 3), 0) << "the grid entered last only";

  d.LastTypeGrid = kShiyoTypeGrid;
  // "4" is stored as 3 in rows 3 to FloorCount of column 6; the row below is not touched.
  EXPECT_TRUE(CopyTypeDown(d, 6, 2, "4", G().FloorCount));
  for (int r = 3; r <= G().FloorCount; ++r) EXPECT_EQ(Entry(kShiyoTypeGrid, 6, r), 3) << r;
  EXPECT_EQ(Entry(kShiyoTypeGrid, 6, G().FloorCount + 1), 0);

  d.LastTypeGrid = kConTypeGrid;
  d.ConGridMode = 1;
  EXPECT_FALSE(CopyTypeDown(d, 1, 1, "1", G().FloorCount)) << "display mode changes nothing";
}

TEST_F(ShiyoTypes, ConcreteNamesKeepTheirIndex) {
  EXPECT_EQ(EnterConcreteName(d, 1, "Fc21"), "Fc21");
  EXPECT_EQ(EnterConcreteName(d, 2, "Fc24"), "Fc24");
  // Names are cut to 6 bytes.
  EXPECT_EQ(EnterConcreteName(d, 3, "Fc27N/mm"), "Fc27N/");  // cut to 6 bytes
  io.Clear();
  // A name equal to one in a row above is refused: the row gets "" and one message.
  EXPECT_EQ(EnterConcreteName(d, 4, "Fc21"), "");
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"同じ名称がすでに登録されています。"});
  EXPECT_EQ(EnterConcreteName(d, 1, "Fc24"), "Fc24") << "only the rows above are compared";

  // A floor cast with kind 3; deleting the name of kind 2 leaves kind 3
  // where it is, so the floor keeps its concrete.
  Entry(kConTypeGrid, 1, 2) = 2;
  // Deleting name 2 does not shift name 3, so entry 2 still shows Fc27N/.
  EXPECT_EQ(EnterConcreteName(d, 2, ""), "");
  d.ConGridMode = 1;
  EXPECT_EQ(TypeGridText(d, kConTypeGrid, 1, 2), "Fc27N/");
  EXPECT_EQ(d.TypeBlock.ConName[2], "Fc27N/");
  EXPECT_EQ(d.TypeBlock.ConName[1], "");
}

TEST_F(ShiyoTypes, TypeNamesAndTypeCopy) {
  for (int t = 0; t < kShiyoTypes; ++t) d.Names.Name[t] = DefaultShiyoTypeName(t);
  d.Names.Name[3].clear();
  // An emptied name falls back to "仕様 4" in the rename grid.
  EXPECT_EQ(RenameText(d, 3), "仕様 4");
  TakeTypeNames(d, {"標準", "特記仕様その二で長い名前です", "c", "d", "e"});
  EXPECT_EQ(d.Names.Name[0], "標準");
  // Names are cut to 20 bytes, which here is ten characters.
  EXPECT_EQ(d.Names.Name[1], "特記仕様その二で長い");  // 20 bytes

  SetSpecText(d.Tables->At(kShiyoWall, 4, 2), 16, "50d");
  SetGradeName(d.Tables->At(kShiyoWall, 4, 2), "SD390");
  d.TypeBlock.Entry[1700 + 2] = 2;
  d.CurShiyoType = 0;
  EXPECT_EQ(TypeCopyQuestion(d, 2), "標準　にc　のデータをコピーしてもよろしいですか？");
  // Type 2's wall record is copied into the current type 0, but TypeBlock entries stay as they
  // were.
  CopyShiyoType(d, 2);
  EXPECT_EQ(d.Tables->At(kShiyoWall, 4, 0), d.Tables->At(kShiyoWall, 4, 2));
  EXPECT_EQ(d.TypeBlock.Entry[1700 + 2], 2) << "the type entries are not copied";
}

TEST_F(ShiyoTypes, GradeColumnCommands) {
  d.CurShiyoPart = kShiyoGirder;
  d.CurShiyoType = 1;
  // Grade g gets the text "g0d", and grades 1 to 9 are named "G1" to "G9". Grade 0 has no name.
  for (int g = 0; g < kShiyoGrades; ++g) {
    SetSpecText(d.Grade(g), 16, std::to_string(g) + "0d");
    if (g > 0) SetGradeName(d.Grade(g), "G" + std::to_string(g));
  }
  const ShiyoGradeRec other = d.Tables->At(kShiyoGirder, 3, 2);

  // Pasting before any copy takes grade 0; the target keeps its name.
  EXPECT_EQ(PasteGradeColumn(d, 4, "G2"), std::optional<std::string>("G2へコピー"));
  EXPECT_EQ(SpecText(d.Grade(2), 16), "00d");
  EXPECT_EQ(GradeName(d.Grade(2)), "G2");
  EXPECT_EQ(CopyGradeColumn(d, 8, "G6"), std::optional<std::string>("G6から"));
  // After copying column 8 (grade 6), pasting on column 2 gives grade 0 the text "60d" while it
  // stays unnamed. Column 1 is no grade column, so nothing is copied.
  EXPECT_EQ(PasteGradeColumn(d, 2, "規格なし"), std::optional<std::string>("規格なしへコピー"));
  EXPECT_EQ(SpecText(d.Grade(0), 16), "60d");
  EXPECT_EQ(GradeName(d.Grade(0)), "");
  EXPECT_EQ(CopyGradeColumn(d, 1, ""), std::nullopt);

  io.answers = {Answer::Cancel};
  EXPECT_FALSE(DeleteGradeColumn(d, 5, "G3"));
  EXPECT_EQ(io.LastText(), "G3を削除してもいいですか？");
  io.answers = {Answer::Yes};
  // Deleting column 5 (grade 3) moves G4 to G9 down one grade and clears grade 9. Grade 0 (column
  // 2) cannot be deleted.
  EXPECT_TRUE(DeleteGradeColumn(d, 5, "G3"));
  for (int g = 3; g < 9; ++g) EXPECT_EQ(GradeName(d.Grade(g)), "G" + std::to_string(g + 1));
  EXPECT_EQ(d.Grade(9), ShiyoGradeRec{});
  EXPECT_EQ(d.Tables->At(kShiyoGirder, 3, 2), other) << "other types untouched";
  EXPECT_FALSE(DeleteGradeColumn(d, 2, "規格なし"));
}

TEST_F(ShiyoTypes, GradeNameInput) {
  d.CurShiyoPart = kShiyoRPlate;
  SetGradeName(d.Grade(2), "SD345");
  SetGradeName(d.Grade(5), "SD295");
  SetGradeName(d.Grade(6), "SD345");
  // Named grades of the current part and type are collected in grade order, without repeats.
  std::vector<std::string> names = GradeInputNames(d);
  EXPECT_EQ(names, (std::vector<std::string>{"SD345", "SD295"}));
  EXPECT_EQ(GradeInputQuestion(true), "「入力初期値設定」の鉄筋名称登録で入力されている規格を追加しますか？");
  EXPECT_EQ(GradeInputQuestion(false), "「入力初期値設定」の鉄筋名称登録で入力されている規格を表示しますか？");
  ReinBarTypeRec reg;
  for (int i = 0; i < 12; ++i) reg.Grade[static_cast<size_t>(i)] = "SR" + std::to_string(i % 10);
  reg.Grade[3] = "SD295";
  // Registered grades are appended, skipping names already present, up to nine. SR0 lands at index
  // 2.
  AddRegisteredGrades(names, reg);
  ASSERT_EQ(names.size(), 9u) << "nine grades at most";
  EXPECT_EQ(names[2], "SR0");

  std::array<std::string, 9> rows{"A", "B", "", "D", "", "", "", "", "SD295ABCDEFG"};
  // Row i names grade i+1, cut to 10 bytes. false limits the names to the current part, and true
  // spreads them to every part of the current type only.
  ApplyGradeNames(d, rows, false);
  EXPECT_EQ(GradeName(d.Grade(1)), "A");
  EXPECT_EQ(GradeName(d.Grade(9)), "SD295ABCDE");
  EXPECT_EQ(GradeName(d.Tables->At(kShiyoSlab, 1, 0)), "") << "No: the current part only";
  ApplyGradeNames(d, rows, true);
  EXPECT_EQ(GradeName(d.Tables->At(kShiyoCantiSlab, 4, 0)), "D");
  EXPECT_EQ(GradeName(d.Tables->At(kShiyoSlab, 4, 1)), "") << "the current type only";
}

}  // namespace
}  // namespace vorb
