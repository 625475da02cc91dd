// Line-range links of item rows: the range texts of the 調整 column, the
// small part a row takes its amount off, and the links the loader builds.
#include <gtest/gtest.h>

#include "takeoff/data/CfFiles.h"
#include "takeoff/data/CfItemLinks.h"
#include "takeoff/TakeoffFixture.h"

namespace vorb {
namespace {

CfItemRec Row(int32_t code, const std::string& name, float quantity = 0, const std::string& range = "") {
  CfItemRec r;
  r.SetI32(8, code);
  r.SetF32(12, quantity);
  r.SetStr(16, 100, name);
  r.SetStr(kItemLineRangeOffset, 100, range);
  return r;
}

TEST(TakeoffItemLinks, RangeTextsNameZeroBasedLines) {
  const struct {
    const char* text;
    bool ok;
    int32_t from, to;
  } kCases[] = {
      {"A", true, 0, 9999}, {"a", true, 0, 9999}, {"3", true, 2, 2},    {"2-4", true, 1, 3},
      {"-3", true, 0, 2},   {"", false, 0, 0},    {".", false, 0, 0},   {"2-", false, 0, 0},
      {"x", false, 0, 0},   {"2-x", false, 0, 0}, {"1-2-3", false, 0, 0}, {"99999999999", false, 0, 0},
  };
  for (const auto& c : kCases) {
    auto r = ParseItemLineRange(c.text);
    ASSERT_EQ(r.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(r->From, c.from) << c.text;
    EXPECT_EQ(r->To, c.to) << c.text;
  }
}

TEST(TakeoffItemLinks, ARowTakesItsAmountOffTheSmallPartAboveIt) {
  // Wall part 3: a small part of three layers, closed by "↑", then rows
  // that adjust it; a floor row between them belongs to another part.
  std::vector<CfItemRec> rows = {
      Row(301, "*RC壁"), Row(301, "モルタル"), Row(301, "塗装"), Row(301, "下地"), Row(301, "↑"),
      Row(101, "*床", 0, "1"),            // a small part itself: no small part above it in part 1
      Row(301, "調整A", 1.5f, "2-3"),     // lines 1-2
      Row(301, "調整B", -0.25f, "a"),     // the whole block: lines 0-2
      Row(301, "調整C", 0.5f, "-2"),      // lines 0-1
      Row(301, "調整D", 1, ""),           // no range: keeps its link
      Row(201, "天井", 1, "1"),           // no small part of part 2 before it
  };
  rows[9].SetStr(kItemLinkOffset, 100, "AC");
  ParseItemLineRanges(rows);
  EXPECT_EQ(rows[6].LinkText(), "*RC壁_1-2_-1.50\\");
  EXPECT_EQ(rows[7].LinkText(), "*RC壁_0-2_+0.25\\");
  EXPECT_EQ(rows[8].LinkText(), "*RC壁_0-1_-0.50\\");
  EXPECT_EQ(rows[9].LinkText(), "AC");
  EXPECT_EQ(rows[10].LinkText(), "");
  EXPECT_EQ(rows[5].LinkText(), "");
}

TEST(TakeoffItemLinks, AWholeBlockWithoutMarkKeepsItsOpenEnd) {
  std::vector<CfItemRec> rows = {Row(401, "*巾木"), Row(401, "ソフト巾木"), Row(401, "調整", 2, "A")};
  ParseItemLineRanges(rows);
  EXPECT_EQ(rows[2].LinkText(), "*巾木_0-9999_-2.00\\");
}

using Files = test::TakeoffFixture;

TEST_F(Files, LoadingBuildsTheLinksOfEitherItemFile) {
  std::string recs;
  for (const CfItemRec& r : {Row(301, "*RC壁"), Row(301, "塗装"), Row(301, "↑"), Row(301, "調整", 1, "1")})
    recs += std::string(reinterpret_cast<const char*>(r.b.data()), r.b.size());
  test::WriteBytes(work / "ComplexformulaRoomCoreContent2.vrb", test::Counted(4, recs));
  LoadRoomCoreFiles(d);
  ASSERT_EQ(d.CfRoomItems.size(), 4u);
  EXPECT_EQ(d.CfRoomItems[3].LinkText(), "*RC壁_0-0_-1.00\\");
}

}  // namespace
}  // namespace vorb
