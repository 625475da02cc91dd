/*
 * Tests the material master list. It checks loading from the work folder with a fallback to the
 * program folder, turning records into seven grid cells per row and back, and deleting or
 * inserting records by grid row. Grid row 0 is the header, rows from 1 hold one record each, and a
 * trailing input row follows them; storing into the input row appends a record. Prices are held as
 * integers scaled by 10000 and shown as decimals, for example -25000 shows as "-2.5".
 */
#include <gtest/gtest.h>

#include "common/Files.h"
#include "plan/model/MaterialMaster.h"
#include "plan/PlanFixture.h"

namespace vorb {
namespace {

// Only the abbreviation and the price are set; SetPrice takes the value already in stored units,
// where 10000 is one.
EMMasterRec Material(const std::string& abbrev, int64_t price) {
  EMMasterRec r;
  r.Abbrev = abbrev;
  r.SetPrice(price);
  return r;
}

TEST(MaterialMaster, ReadFromTheWorkFolderElseTheProgramFolder) {
  test::PlanProject p;
  std::vector<EMMasterRec> list{Material("old", 1)};
  // With no file in either folder, the old entry is dropped and the list is emptied.
  LoadMaterialMaster(list, p.work, p.home.Path());
  EXPECT_TRUE(list.empty());
  const auto cells = MaterialMasterCells(list);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], (std::array<std::string, 7>{"No", "略称20ﾊﾞｲﾄ", "単位6ﾊﾞｲﾄ", "工種名20ﾊﾞｲﾄ", "名称36ﾊﾞｲﾄ",
                                                  "仕様36ﾊﾞｲﾄ", "単価"}));
  // An empty list still yields its input row, numbered 1, with every other cell blank.
  EXPECT_EQ(cells[1], (std::array<std::string, 7>{"       1", "", "", "", "", "", ""}));

  WriteCountedFile(p.home.Path() / "EMMaster.vrb", std::vector<EMMasterRec>{Material("共有", 10000)});
  LoadMaterialMaster(list, p.work, p.home.Path());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Abbrev, "共有");

  // This name differs from the program folder's file only in case, yet it is found and takes
  // precedence over that file.
  WriteCountedFile(p.work / "emmaster.VRB", std::vector<EMMasterRec>{Material("物件A", -25000), Material("物件B", 1)});
  LoadMaterialMaster(list, p.work, p.home.Path());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Abbrev, "物件A");
  EXPECT_EQ(list[0].Price(), -25000);
  EXPECT_EQ(MaterialMasterCells(list)[1][6], "-2.5");
}

TEST(MaterialMaster, CellsAreStoredIntoTheirFields) {
  test::PlanProject p;
  std::vector<EMMasterRec> list{Material("A", 0)};
  // Column 6 is the price and row 1 is record 0, so "1234.5" is stored as 1234.5 × 10000 =
  // 12345000.
  ASSERT_TRUE(StoreMaterialMasterCell(list, 6, 1, "1234.5"));
  EXPECT_EQ(list[0].Price(), 12345000);
  EXPECT_EQ(MaterialMasterCells(list)[1][6], "1234.5");
  ASSERT_TRUE(StoreMaterialMasterCell(list, 6, 1, "0.00005"));  // half to even: 0.5 -> 0
  EXPECT_EQ(list[0].Price(), 0);
  // The stored value 3000000000 × 10000 = 30000000000000 needs 64 bits.
  ASSERT_TRUE(StoreMaterialMasterCell(list, 6, 1, "3000000000"));
  EXPECT_EQ(list[0].Price(), 30000000000000LL);

  ASSERT_TRUE(StoreMaterialMasterCell(list, 1, 1, "あいうえおかきくけこさ"));  // 22 bytes
  // The limit is 20 bytes, so eleven two-byte characters are cut to ten and no character is split.
  EXPECT_EQ(list[0].Abbrev, "あいうえおかきくけこ");
  ASSERT_TRUE(StoreMaterialMasterCell(list, 1, 1, "1234567890123456789012345"));
  // Single-byte text is cut at exactly 20 bytes.
  EXPECT_EQ(list[0].Abbrev, "12345678901234567890");

  // Enter in the work-type column of the input row appends a record.
  ASSERT_TRUE(StoreMaterialMasterCell(list, 3, 2, "耐火被覆"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].WorkType, "耐火被覆");
  // The appended record encodes like a default record with only its work type set, so nothing
  // carries over from record 0.
  EXPECT_EQ(EncodeRecord(list[1]), [] {
    EMMasterRec r;
    r.WorkType = "耐火被覆";
    return EncodeRecord(r);
  }());
  // Two records plus the header and the input row make four grid rows.
  EXPECT_EQ(MaterialMasterCells(list).size(), 4u);

  // A comma as the decimal mark is refused, the message goes through the test io, and the price
  // stays unchanged.
  EXPECT_FALSE(StoreMaterialMasterCell(list, 6, 1, "12,5"));
  EXPECT_EQ(p.io.LastText(), "'12,5' は有効な浮動小数点値ではありません。");
  EXPECT_EQ(list[0].Price(), 30000000000000LL);
  EXPECT_FALSE(StoreMaterialMasterCell(list, 6, 3, ""));  // nothing appended either
  EXPECT_EQ(list.size(), 2u);
}

TEST(MaterialMaster, RowsAreDeletedAndInsertedByTheirGridRow) {
  std::vector<EMMasterRec> list{Material("A", 0), Material("B", 0)};
  EXPECT_FALSE(DeleteMaterialMasterRow(list, 0));  // the header
  EXPECT_FALSE(DeleteMaterialMasterRow(list, 3));  // the input row
  EXPECT_EQ(list.size(), 2u);
  EXPECT_TRUE(DeleteMaterialMasterRow(list, 1));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Abbrev, "B");
  // Row 1 inserts an empty record before record 0; row 3 is the input row of a two-record list, so
  // that insert appends at the end.
  InsertMaterialMasterRow(list, 1);
  InsertMaterialMasterRow(list, 3);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Abbrev, "");
  EXPECT_EQ(list[1].Abbrev, "B");
  EXPECT_EQ(list[2].Abbrev, "");
  // For a total width of 470, the seven widths add up to 430.
  EXPECT_EQ(MaterialMasterColumnWidths(470), (std::array<int32_t, 7>{50, 60, 20, 60, 100, 100, 40}));
}

}  // namespace
}  // namespace vorb
