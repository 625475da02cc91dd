/*
 * Checks the steel type-size master: edit rows of text become records, and a row whose number does
 * not read is skipped with a message; the records are written as a 4-byte count and 176-byte
 * records, then read back into rows. The test also makes sure the reader survives damaged copies
 * of a valid file, adds sizes into the first empty row, and sorts the filled rows.
 */
#include <gtest/gtest.h>

#include "common/Files.h"
#include "finishing/steel/SteelTypeSizeMaster.h"
#include "support/DamagedBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

SteelMasterRow Row(const std::string& size, const std::string& kg = "", const std::string& price = "",
                   const std::string& remarks = "") {
  // The seven columns are size, kg/m, a fixed mark, grade, maker, price and remarks.
  return {size, kg, "○", "SS400", "Maker", price, remarks};
}

TEST(SteelTypeSizeMaster, FileAndRows) {
  test::TempHome home;
  std::vector<std::string> messages;
  std::vector<SteelMasterRow> rows{Row("4-200*250*7*7.5", "28.654", "1234.5", "柱用"), Row("5-100*100*6")};
  // The three empty rows added here give no records.
  rows.resize(5);
  const auto records = SteelMasterRecords(rows, messages);
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(records.size(), 2u);
  // The price 1234.5 is stored scaled by 10000, giving 12345000.
  EXPECT_EQ(records[0].Price(), 12345000);
  EXPECT_EQ(records[0].Jis, 1);
  WriteSteelTypeSizeMaster(home.Path(), records);
  EXPECT_EQ(std::filesystem::file_size(home.Path() / kSteelMasterFile), 4u + 176u * 2);
  const auto back = SteelMasterRows(ReadSteelTypeSizeMaster(home.Path()));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], Row("4-200*250*7*7.5", "28.654", "1234.5", "柱用"));
  EXPECT_EQ(back[1][1], "");  // kg/m 0 shows empty
  EXPECT_TRUE(ReadSteelTypeSizeMaster(home.Path() / "none").empty());

  const auto valid = ReadFileBytes(home.Path() / kSteelMasterFile).value();
  // Each damaged image is a copy of the valid bytes changed within the given range and laid out as
  // a 4-byte header and 176-byte records; reading each one must complete.
  test::ExpectReaderSurvives(home.Path() / kSteelMasterFile, test::DamagedImages(valid, {{0, 100000}}, 4, 176),
                             [&] { (void)ReadSteelTypeSizeMaster(home.Path()); });
}

TEST(SteelTypeSizeMaster, BadNumberSkipsOnlyItsRow) {
  std::vector<std::string> messages;
  const std::vector<SteelMasterRow> rows{Row("1-50*50*4*4", "x"), Row("4-200*250*7*7.5", "28.6"),
                                         Row("5-100*100*6", "", "12a")};
  const auto records = SteelMasterRecords(rows, messages);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Size, "4-200*250*7*7.5");
  // One message per bad row, in row order: the first names the row's size, the second names the
  // text that failed to read.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("1-50*50*4*4"), std::string::npos);
  EXPECT_NE(messages[1].find("12a"), std::string::npos);
}

TEST(SteelTypeSizeMaster, AddAndSort) {
  std::vector<SteelMasterRow> rows(4);
  EXPECT_TRUE(AddSizeToMaster(rows, "4-200*250*7*7.5"));
  // A size is a duplicate even when it differs only by surrounding spaces, and an empty size is
  // refused.
  EXPECT_FALSE(AddSizeToMaster(rows, " 4-200*250*7*7.5  "));
  EXPECT_FALSE(AddSizeToMaster(rows, ""));
  EXPECT_TRUE(AddSizeToMaster(rows, "1-50*50*4*4 "));
  EXPECT_EQ(rows[1][0], "1-50*50*4*4 ");  // stored as typed
  EXPECT_TRUE(AddSizeToMaster(rows, "3-x"));
  EXPECT_TRUE(AddSizeToMaster(rows, "2-y"));
  // With all four rows filled, nothing more can be added.
  EXPECT_FALSE(AddSizeToMaster(rows, "5-z"));  // every row filled

  std::vector<SteelMasterRow> list{Row("b-2", "2", "20", "second"), Row("A-1", "1", "10", "first"),
                                   Row("a-0", "0", "5", "zero"), {}, Row("0-last")};
  SortSteelMasterRows(list);
  // The sort ignores case (a-0, A-1, b-2), and each row moves together with all its columns.
  EXPECT_EQ(list[0], Row("a-0", "0", "5", "zero"));
  EXPECT_EQ(list[1], Row("A-1", "1", "10", "first"));
  EXPECT_EQ(list[2], Row("b-2", "2", "20", "second"));
  EXPECT_EQ(list[4], Row("0-last"));  // after the first empty row: untouched
}

}  // namespace
}  // namespace vorb
