// The totals of the finishes take-off: loading, the keys and labels of the
// work-type totals, their sums, the work-type sheet with prices and
// subtotals, the write-back of its edits and the room and type sheets.
#include "common/Numerics.h"
#include "takeoff/ShukeiFixture.h"
#include "takeoff/totals/ShukeiSheets.h"

namespace vorb {
namespace {

using test::Counted;
using test::ItemSpec;
using test::WriteBytes;
using Totals = test::ShukeiFixture;

// Each case starts from fresh settings, so no wall merge, 細明細集計 or skirting flag carries over from
// the row before. Parts 3, 4, 5 and 1 are run with the same key, so the table shows that part 5
// empties the tag whatever the settings are. Part 4 gives 巾木 only while MergeSkirting is set, and
// part 1 keeps RC壁 even at wall merge 4.
TEST(ShukeiKeys, WallAndSkirtingLabelsMergeByTheSettings) {
  const struct {
    int part;
    const char* key;
    int wallMerge;
    bool detailed;
    bool skirting;
    const char* merged;
  } kCases[] = {
      // First pass: the later tests win; no RC柱, RC壁 or 梁 makes 2次壁.
      {3, "W\\RC壁・柱・梁", 0, false, true, "W\\梁"},
      {3, "W\\柱・壁出隅", 0, false, true, "W\\2次壁"},
      {3, "W\\", 0, false, true, "W\\2次壁"},
      {3, "W\\RC壁", 0, false, true, "W\\壁"},
      {3, "W\\RC柱", 0, false, true, "W\\柱"},
      // Second pass by the wall merge.
      {3, "W\\RC柱", 1, false, true, "W\\壁"},
      {3, "W\\梁", 1, false, true, "W\\梁"},
      {3, "W\\柱・壁出隅", 2, false, true, "W\\2次壁"},
      {3, "W\\RC柱", 2, false, true, "W\\壁"},
      {3, "W\\柱・壁出隅", 3, false, true, "W\\壁"},
      {3, "W\\RC柱", 3, false, true, "W\\柱"},
      {3, "W\\梁", 4, false, true, "W\\壁"},
      // 細明細集計 keeps the whole tag; 雑 drops it always.
      {3, "W\\柱・壁出隅", 3, true, true, "W\\柱・壁出隅"},
      {5, "W\\RC壁", 3, true, true, "W\\"},
      {5, "W\\RC壁", 3, false, true, "W\\"},
      {4, "W\\RC壁", 3, false, true, "W\\巾木"},
      {4, "W\\RC壁", 3, false, false, "W\\RC壁"},
      {1, "W\\RC壁", 4, false, true, "W\\RC壁"},
  };
  for (const auto& c : kCases) {
    ShukeiSettings s;
    s.WallMerge = c.wallMerge;
    s.Detailed = c.detailed;
    s.MergeSkirting = c.skirting;
    // The message names the key and the merge, so a failing row can be found in the table.
    EXPECT_EQ(MergedKey(s, c.part, c.key), c.merged) << c.key << " merge " << c.wallMerge;
  }
}

// Rows of 824 bytes are not the results' layout. The load must keep no results and show one
// message naming the file, not throw.
TEST_F(Totals, ResultsOfAnotherLayoutAreNamedAndNotLoaded) {
  WriteBytes(work / "FiniFinal1.vrb", Counted(2, std::string(2 * 824, '\0')));
  Load();
  EXPECT_TRUE(s.ShukeiFinals.empty());
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_NE(io.LastText().find("FiniFinal1.vrb"), std::string::npos);
  // Clears the captured messages so that the second load is counted from zero.
  io.Clear();
  // The file holds fewer bytes than its count asks for. It must be refused with one message just
  // like a file of the wrong layout.
  WriteBytes(work / "FiniFinal1.vrb", "\1\0");  // shorter than its count
  Load();
  EXPECT_TRUE(s.ShukeiFinals.empty());
  EXPECT_EQ(io.shown.size(), 1u);
}

// Two interior rooms: a wall layer under a header, a floor after it (the
// header's tag carries on across rooms), an uncounted row without work type,
// and a 雑 row of another work type.
void TwoRooms(Totals& t) {
  // 居室A has multiplier 2 and the underlay "1F.bmp". The "*" header row with its closing "↑" gives
  // the ボード row the tag RC壁・柱・梁, and the 床材 row after it still carries that tag. The 無工種 row has
  // no work type.
  t.Room("居室A", 0, 2,
         {{301, "*RC壁・柱・梁", 1},
          {301, "ボード", 1.0625f, "内装", "m2", "t12.5"},
          {301, "↑", 0},
          {101, "床材", 10.5f, "内装", "m2", "", 1000, "TypeA"},
          {101, "無工種", 3, ""}},
         "1F.bmp");
  // 居室B has multiplier 1. It adds a second 床材 of 1.1875, which shares its key with 居室A's floor,
  // and a 雑物 row of 左官 with unit 式.
  t.Room("居室B", 0, 1, {{101, "床材", 1.1875f, "内装", "m2", "", 1000, "TypeA"}, {501, "雑物", 2, "左官", "式"}});
}

TEST_F(Totals, TotalsSumRoundedQuantitiesTimesMultipliersByWorkType) {
  TwoRooms(*this);
  SaveAndLoad();
  // ★ marks the work types that have results. 塗装 is listed without one, and the row with an empty
  // work type adds nothing.
  EXPECT_EQ(WorkTypeItems(s), (std::vector<std::string>{"全工事", "★内装", "★左官", "塗装"}));
  ResetWorkingCopy(s);
  GroupByTabKind(s);
  BuildKoujiTotals(s);
  // There are two headings, one per work type with results. The 無工種 row makes none.
  ASSERT_EQ(s.ShukeiHeads.size(), 2u);
  EXPECT_EQ(s.ShukeiHeads[0].Title, "内装");
  EXPECT_EQ(s.ShukeiHeads[1].Title, "左官");
  ASSERT_EQ(s.ShukeiRows.size(), 3u);
  // Floors before walls; 1.1875 × 1000 rounds to the even 1188, 1.0625 to 1062.
  EXPECT_EQ(s.ShukeiRows[0].Key, "内装\\RC壁・柱・梁;床材");
  // 10.5 × 2 from 居室A plus 1.188 × 1 from 居室B gives 22.188, which the sheet later shows as 22.19.
  EXPECT_FLOAT_EQ(s.ShukeiRows[0].Total, 10.5f * 2 + 1.188f);
  EXPECT_EQ(s.ShukeiRows[1].Key, "内装\\梁;ボード");
  EXPECT_EQ(s.ShukeiRows[1].Value, "m2\\t12.5");
  // The quantity is rounded before the multiplier, so 1.062 × 2 = 2.124, not 1.0625 × 2 = 2.125.
  EXPECT_FLOAT_EQ(s.ShukeiRows[1].Total, 1.062f * 2);
  EXPECT_EQ(s.ShukeiRows[2].Key, "左官\\;雑物");
  EXPECT_FLOAT_EQ(s.ShukeiRows[2].Total, 2.0f);

  // By tab kind: one heading 内部, labels from the parts.
  s.Set.Order = 1;
  // Order 1 groups by tab kind. Both rooms are on tab 0, so there is one heading.
  BuildKoujiTotals(s);
  ASSERT_EQ(s.ShukeiHeads.size(), 1u);
  EXPECT_EQ(s.ShukeiHeads[0].Title, "内部");
  EXPECT_EQ(s.ShukeiRows[1].Key, "内装\\梁;ボード");
  // Grouped by tab kind, the 雑 row is labelled by its part. Grouped by work type its label is
  // empty.
  EXPECT_EQ(s.ShukeiRows[2].Key, "左官\\雑;雑物");
}

// 塗装 has no records. The refresh must fail with a message, keep every cell and keep the shown view
// at kViewKouji.
TEST_F(Totals, AWorkTypeWithoutResultsLeavesTheSheetAsItWas) {
  TwoRooms(*this);
  SaveAndLoad();
  ASSERT_TRUE(Show(kViewKouji));
  const auto before = s.Sheet.Cells;
  s.Set.WorkType = "塗装";
  EXPECT_FALSE(Show(kViewRaw));
  EXPECT_EQ(io.LastText(), "指定された工種の材料は存在しません。");
  EXPECT_EQ(s.Sheet.Cells, before);
  EXPECT_EQ(s.Set.ViewShown, kViewKouji);
  // The ★ name filters the sheet to 左官: one 雑物 row and an empty subtotal row.
  s.Set.WorkType = "★左官";
  ASSERT_TRUE(Show(kViewKouji));
  EXPECT_EQ(Column(5), (std::vector<std::string>{"雑物", ""}));
}

TEST_F(Totals, WorkTypeSheetShowsLabelsPricesAmountsAndSubtotals) {
  TwoRooms(*this);
  SaveAndLoad();
  ASSERT_TRUE(Show(kViewKouji));
  // Three item rows, two subtotal rows (one after each work type) and the title row.
  EXPECT_EQ(s.Sheet.RowCount(), 6);  // 3 rows, 2 subtotals, the title
  EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "", "3", ""}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"内装", "", "", "左官", ""}));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"床", "壁", "", "雑", ""}));
  EXPECT_EQ(Column(4), (std::vector<std::string>{"RC壁・柱・梁", "梁", "", "雑", ""}));
  EXPECT_EQ(Column(5), (std::vector<std::string>{"RC壁・柱・梁 床材", "梁 ボード", "", "雑物", ""}));
  // 22.188 and 2.124 are shown with two decimals, since RoundPosition has not been set yet.
  EXPECT_EQ(Column(7), (std::vector<std::string>{"22.19", "2.12", "", "2.00", ""}));
  EXPECT_EQ(Column(9), (std::vector<std::string>{"1000", "", "", "", ""}));
  // An amount is the shown quantity times the price: 22.19 × 1000 = 22190. Rows without a price
  // give 0. The 内装 subtotal row shows 22000 for 22190.
  EXPECT_EQ(Column(10), (std::vector<std::string>{"22190", "0", "22000", "0", "0"}));
  EXPECT_EQ(Column(11), (std::vector<std::string>{"TypeA", "", "", "", ""}));
  // The drawing name is the underlay file without its extension. 居室B has no underlay.
  EXPECT_EQ(Column(12), (std::vector<std::string>{"1F", "1F", "", "", ""}));
  // The cost sheet has a 総計 row followed by one row per work type.
  ASSERT_EQ(s.Cost.RowCount(), 3);
  EXPECT_EQ(s.Cost.At(0, 0), "総計");
  EXPECT_EQ(s.Cost.At(1, 0), "22000");
  EXPECT_EQ(s.Cost.At(0, 1), "内装");
  EXPECT_EQ(s.Cost.At(0, 2), "左官");

  // Unticking 床, 壁, 柱 and 梁 shows the bare name; the rounding position
  // changes the quantity texts.
  s.Set.Prefixed[0] = s.Set.Prefixed[2] = s.Set.Prefixed[3] = s.Set.Prefixed[4] = false;
  s.Set.RoundPosition = "1";
  ASSERT_TRUE(Show(kViewKouji));
  EXPECT_EQ(Column(5), (std::vector<std::string>{"床材", "ボード", "", "雑物", ""}));
  // At position "1" the quantities lose their decimals: 22.188 → 22 and 2.124 → 2.
  EXPECT_EQ(Column(7), (std::vector<std::string>{"22", "2", "", "2", ""}));

  // A typed price: the row's amount and the subtotal without rounding.
  s.Sheet.Put(9, 2, "1000");
  // Row 2 becomes 2 × 1000 = 2000. Row 1 is now 22 × 1000 = 22000, so the subtotal is 22000 + 2000
  // = 24000, and the 総計 follows it.
  ASSERT_TRUE(RecalcRowAmount(s, 2));
  EXPECT_EQ(s.Sheet.At(10, 2), "2000");
  EXPECT_EQ(s.Sheet.At(10, 3), "24000");
  EXPECT_EQ(s.Cost.At(1, 0), "24000");
}

// The sum is rounded to ten times the setting, with halves going to the even multiple. 1500 at 100
// gives 2000, 2500 gives 2000, and 350000 at 10000 is 3.5 tens of thousands and gives 400000.
TEST(ShukeiSubtotals, RoundToTheSettingWithHalvesToEven) {
  const struct {
    double sum;
    int setting;
    int64_t rounded;
  } kCases[] = {{1499, 100, 1000}, {1500, 100, 2000}, {2500, 100, 2000}, {149, 10, 100},
                {150, 10, 200},    {25000, 1000, 20000}, {350000, 10000, 400000}};
  for (const auto& c : kCases) EXPECT_EQ(SubtotalRounded(c.sum, c.setting), c.rounded) << c.sum;
}

// Sheet row 1 stands for the 床材 records of both rooms, so its price, type and drawing edits must
// reach each of them. The spec edit on row 2 must reach ボード.
TEST_F(Totals, SheetEditsGoBackIntoEveryRecordTheRowStandsFor) {
  TwoRooms(*this);
  SaveAndLoad();
  ASSERT_TRUE(Show(kViewKouji));
  s.Sheet.Put(9, 1, "1500");
  s.Sheet.Put(11, 1, "備考\\後");
  s.Sheet.Put(12, 1, "C1");
  s.Sheet.Put(6, 2, "t9.5");
  ASSERT_TRUE(Show(kViewRaw));
  int floors = 0;
  for (const auto& r : s.ShukeiFinals) {
    if (ff::Name(r) == "床材") {
      ++floors;
      // The price comes back as a number, 1500.
      EXPECT_EQ(ff::UnitPrice(r), 1500.0f);
      EXPECT_EQ(ff::TypeName(r), "備考");
      // The text before "\\" in the type cell becomes the type name, and the rest goes in front of
      // the drawing cell's "C1".
      EXPECT_EQ(ff::DrawingName(r), "後\\C1");
    }
    if (ff::Name(r) == "ボード") {
      EXPECT_EQ(ff::Spec(r), "t9.5");
    }
  }
  // There is one 床材 record from 居室A and one from 居室B.
  EXPECT_EQ(floors, 2);
  // Back to the sheet: the names keep their single label.
  ASSERT_TRUE(Show(kViewKouji));
  EXPECT_EQ(s.Sheet.At(5, 1), "RC壁・柱・梁 床材");
  ASSERT_TRUE(Show(kViewKouji));
  EXPECT_EQ(s.Sheet.At(5, 1), "RC壁・柱・梁 床材");
}

TEST_F(Totals, ASheetByTabKindCarriesNothingBack) {
  TwoRooms(*this);
  SaveAndLoad();
  s.Set.Order = 1;
  ASSERT_TRUE(Show(kViewKouji));
  // Sheet rows grouped by tab kind show no price, so each amount is 0.
  EXPECT_EQ(Column(9), (std::vector<std::string>{"", "", "", ""}));  // no prices by tab kind
  EXPECT_EQ(Column(10), (std::vector<std::string>{"0", "0", "0", "0"}));
  s.Set.Order = 0;
  // Back in work-type order, the price 1000 and TypeA of the loaded records reappear. This shows
  // that the empty cells of the tab-kind sheet were not written back.
  ASSERT_TRUE(Show(kViewKouji));
  EXPECT_EQ(s.Sheet.At(9, 1), "1000");
  EXPECT_EQ(s.Sheet.At(11, 1), "TypeA");
}

TEST_F(Totals, APriceThatIsNoNumberStopsTheRefreshBeforeAnythingChanges) {
  TwoRooms(*this);
  SaveAndLoad();
  ASSERT_TRUE(Show(kViewKouji));
  const auto before = s.ShukeiFinals;
  s.Sheet.Put(6, 1, "新しい仕様");  // an edit of the first row …
  s.Sheet.Put(9, 2, "12a");         // … and a bad price below it
  // The bad price is found before any row is written back, including the edited row above it.
  EXPECT_FALSE(Show(kViewRaw));
  // Exactly one message is expected, the one for the text that is not a number.
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{NotRealMessage("12a")}));
  // Every record's bytes match the copy taken before the edits. This also covers the spec edit of
  // row 1.
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(s.ShukeiFinals[i].b, before[i].b);
  EXPECT_EQ(s.Set.ViewShown, kViewKouji);
}

TEST_F(Totals, RawDataShowsEveryWorkingRecord) {
  // Five rooms, each with one priced 床材 of quantity 1, give five working records.
  for (int k = 0; k < 5; ++k) Room("室" + std::to_string(k), 0, 1, {{101, "床材", 1, "内装", "m2", "", 2500}});
  SaveAndLoad();
  ASSERT_TRUE(Show(kViewRaw));
  // The title row, one row per record and one trailing empty row.
  EXPECT_EQ(s.Sheet.RowCount(), 7);  // title, five records, one empty row
  EXPECT_EQ(s.Sheet.At(2, 5), "4+rmk2500");
  // The fifth record comes from the room 室4.
  EXPECT_EQ(s.Sheet.At(1, 5), ";室4/");
  EXPECT_EQ(s.Sheet.At(8, 5), "1.00");
}

TEST_F(Totals, RoomSheetsCountEachRecordOnceInItsRoom) {
  TwoRooms(*this);
  SaveAndLoad();
  // Across view: the rooms are columns starting at 9, one per room, and there is one row per
  // total.
  ASSERT_TRUE(Show(kViewRoomsAcross));
  EXPECT_EQ(s.Sheet.At(9, 0), "居室A");
  EXPECT_EQ(s.Sheet.At(10, 0), "居室B");
  // 居室A counts its floor as 10.5 × 2 = 21.00 and its wall as 2.12. It has no 雑物, so that cell is
  // empty.
  EXPECT_EQ(Column(9), (std::vector<std::string>{"21.00", "2.12", ""}));
  // 居室B counts its floor as 1.1875 → 1.19 × 1 and its 雑物 as 2.00.
  EXPECT_EQ(Column(10), (std::vector<std::string>{"1.19", "", "2.00"}));

  // Down view: the rooms are rows starting at 6, and row 4 holds the total 21.00 + 1.188 = 22.19.
  ASSERT_TRUE(Show(kViewRoomsDown));
  EXPECT_EQ(s.Sheet.At(2, 0), "内装");
  EXPECT_EQ(s.Sheet.At(2, 1), "内部->床->RC壁・柱・梁");
  EXPECT_EQ(s.Sheet.At(1, 6), "居室A");
  EXPECT_EQ(s.Sheet.At(2, 6), "21.00");
  EXPECT_EQ(s.Sheet.At(2, 7), "1.19");
  EXPECT_EQ(s.Sheet.At(2, 4), "22.19");
}

// The two 事務室 rooms share the text before ">" and land under 事務室>Type. 廊下 has no ">" and lands
// under No Type.
TEST_F(Totals, TypeSheetShowsASectionPerRoomOrPerType) {
  Room("事務室>1", 0, 1, {{101, "床材", 2, "内装", "m2", "", 100}});
  Room("事務室>2", 0, 3, {{101, "床材", 1, "内装", "m2", "", 100}});
  Room("廊下", 0, 1, {{101, "床材", 5, "内装", "m2", "", 100}});
  SaveAndLoad();
  ASSERT_TRUE(Show(kViewTypes));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"事務室>Type", "", "事務室>Type", "", "No Type", ""}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"事務室>1", "", "事務室>2", "", "廊下", ""}));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"内部>床>", "", "内部>床>", "", "内部>床>", ""}));
  EXPECT_EQ(Column(8), (std::vector<std::string>{"x1", "", "x3", "", "x1", ""}));
  // Amount = quantity × multiplier × price: 2 × 1 × 100, 1 × 3 × 100 and 5 × 1 × 100.
  EXPECT_EQ(Column(11), (std::vector<std::string>{"200", "0", "300", "0", "500", "0"}));
  s.Set.RoomPerRoom = false;
  ASSERT_TRUE(Show(kViewTypes));
  // Without RoomPerRoom, each type gets one section headed 全部屋計.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"全部屋計", "", "全部屋計", ""}));
  // 事務室>Type sums 2 × 1 + 1 × 3 = 5. 廊下 is 5 on its own.
  EXPECT_EQ(Column(6), (std::vector<std::string>{"5.00", "", "5.00", ""}));
  EXPECT_EQ(s.Cost.At(0, 1), "事務室>Type");
}

}  // namespace
}  // namespace vorb
