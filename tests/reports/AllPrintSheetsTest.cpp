// The merged total sheets drawn on recording pages.
#include "reports/draw/AllPrintSheets.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "shell/Global.h"

namespace vorb {
namespace {

// Canvas width and height for every MemoRecordingTarget below; the tests look only at texts and
// their y places, never at sizes.
constexpr int kW = 7000, kH = 4900;

// The region's starting offset divided by out4::kCell gives its first cell number, and index
// counts cells from there, so index 0 writes the region's first cell.
void Set(AllPrintTotals& t, size_t region, int index, const std::string& v) {
  t.Cells[region / out4::kCell + static_cast<size_t>(index)] = v;
}

// Totals shared by every test: kg output on, each rebar kind named K1, K2, … with unit weight
// 0.56, each gas slot named W1, W2, …, and three area texts. Each test then sets only the cells it
// checks.
AllPrintTotals BaseTotals() {
  AllPrintTotals t;
  t.KgOutput = true;
  for (size_t k = 0; k < kKinds; ++k) {
    t.First.RebarNames[k] = "K" + std::to_string(k + 1);
    t.UnitWeights[k] = 0.56f;
  }
  for (size_t j = 0; j < kGasSlots; ++j) t.First.GasLabels[j] = "W" + std::to_string(j + 1);
  t.Areas = {"100.00", "300.00", "120.00"};
  return t;
}

const MiscPartNames kMisc{"", "雑1", "雑2", "雑3"};

// The texts of each recorded page.
std::vector<QStringList> PageTexts(const MemoRecordingTarget& target) {
  std::vector<QStringList> pages;
  for (const auto& p : target.Pages()) {
    QStringList l;
    // Texts are kept in drawing order, so callers can only test whether a text is present, not
    // where it sits.
    for (const auto& it : p->Texts()) l << it.text;
    pages.push_back(l);
  }
  return pages;
}

// The texts of a page drawn at the y of the item with the given text.
QStringList RowOf(const RecordingCanvas& page, const QString& label) {
  const auto* it = page.FindText(label);
  QStringList l;
  // A label that is not on the page gives an empty list, so a following contains() fails rather
  // than reading through a null item.
  if (!it) return l;
  // Items count as one row only when their first point has exactly the same y as the label's.
  for (const auto& t : page.Texts())
    if (t.points[0].y() == it->points[0].y()) l << t.text;
  return l;
}

// Expected texts are built with PadLeftBlanks so they match the sheet's padded cell texts exactly:
// R(5, "K15") is K15 with blanks in front.
QString R(int n, const std::string& s) { return QString::fromStdString(PadLeftBlanks(s, n)); }

TEST(AllPrintGrandTotal, TheNinthRebarSlotSumsTheRestAndWeldCountsLoseTheirZeros) {
  AllPrintTotals t = BaseTotals();
  // Ten used kinds at every other index (1, 3, …, 19) hold 1.00 to 10.00. The first eight, K1 to
  // K15, get their own columns; the ninth column, headed 他, takes K17 and K19 together, so K17
  // gets no heading of its own.
  for (int k = 0; k < 10; ++k) {
    Set(t, out4::kRebarByKind, k * 2, std::to_string(k + 1) + ".00");  // used kinds 1,3,…,19
    Set(t, out4::kRebarByPartKind, 6 * 100 + k * 2, std::to_string(k + 1) + ".00");  // 大梁
  }
  // In the タイプ別計 row the 12.00 weld count is expected as 12, its zeros after the point dropped,
  // while 12.50 keeps its decimals.
  Set(t, out4::kWeldsByKind, 0, "12.00");
  Set(t, out4::kWeldsByKind, 1, "12.50");
  Set(t, out4::kGrandTotals, 0, "10.00");
  MemoRecordingTarget target(kW, kH);
  DrawAllPrintGrandTotal(target, t, kMisc);
  ASSERT_EQ(target.Pages().size(), 1u);
  const auto& page = *target.Pages()[0];
  QStringList all = PageTexts(target)[0];
  EXPECT_TRUE(all.contains("部位別総集計表＜統合＞"));
  EXPECT_TRUE(all.contains(R(5, "K15")));
  EXPECT_TRUE(all.contains(R(5, "他")));
  EXPECT_FALSE(all.contains(R(5, "K17")));
  // 9 + 10 in the other slot, in the part row and the total row.
  EXPECT_TRUE(RowOf(page, "大梁").contains(R(11, "19.00")));
  EXPECT_TRUE(RowOf(page, "タイプ別計").contains(R(11, "19.00")));
  QStringList totals = RowOf(page, "タイプ別計");
  EXPECT_TRUE(totals.contains(R(5, "12")));
  EXPECT_TRUE(totals.contains(R(5, "12.50")));
  EXPECT_TRUE(all.contains("W1"));
  EXPECT_TRUE(all.contains("W2"));
}

TEST(AllPrintGrandTotal, EarthworkOfColumnsCountsOnlyInTheTotalAndAZeroAreaLeavesTheRatioRowBare) {
  // Each case gives the first area and whether the ratio row shows values; with 100.00 the ratio
  // is 30.00 / 100.00 = 0.30, with 0.00 no ratio and no unit are drawn.
  struct Case {
    std::string area;
    bool ratios;
  } cases[] = {{"100.00", true}, {"0.00", false}};
  for (const auto& c : cases) {
    AllPrintTotals t = BaseTotals();
    t.Areas[0] = c.area;
    Set(t, out4::kEarthByKindPart, 6 * 15 + 5, "30.00");  // 根 伐 of 柱
    Set(t, out4::kEarthTotals, 6, "30.00");
    MemoRecordingTarget target(kW, kH);
    DrawAllPrintGrandTotal(target, t, kMisc);
    const auto& page = *target.Pages()[0];
    int values = 0;
    // The column cell and the total both hold 30.00, so counting the padded text over the whole
    // page shows the column cell itself is not drawn.
    for (const auto& it : page.Texts()) values += it.text == R(11, "30.00");
    EXPECT_EQ(values, 1) << c.area;  // only the 土工事計 row
    EXPECT_TRUE(RowOf(page, " 土工事計").contains(R(11, "30.00")));
    EXPECT_EQ(RowOf(page, " 比率").contains(R(11, "0.30")), c.ratios) << c.area;
    EXPECT_EQ(RowOf(page, " 比率").contains("m3/建"), c.ratios) << c.area;
  }
}

TEST(AllPrintConcForm, OneKindFillsTheFirstGroupAndSharesStandOnlyBesideUsedKinds) {
  AllPrintTotals t = BaseTotals();
  t.First.ConcNames[0] = "Fc21";
  t.First.ConcNames[1] = "Fc24";
  Set(t, out4::kConcByPartKind, 0, "40.00");  // 基礎, kind 1
  Set(t, out4::kConcByKind, 0, "40.00");
  Set(t, out4::kConcByPart, 0, "40.00");
  Set(t, out4::kGrandTotals, 0, "40.00");
  MemoRecordingTarget target(kW, kH);
  DrawAllPrintConcForm(target, t, kMisc);
  ASSERT_EQ(target.Pages().size(), 1u);
  const auto& page = *target.Pages()[0];
  EXPECT_TRUE(page.FindText("Fc24"));
  QStringList row = RowOf(page, "基礎");
  EXPECT_EQ(row.count(R(11, "40.00")), 2);  // kind 1 and 部位別計
  EXPECT_EQ(row.count(R(5, "100.0")), 2);
  // The kind table's total row: kind 1 and the concrete total only.
  int hundreds = 0;
  for (const auto& it : page.Texts()) hundreds += it.text == R(5, "100.0");
  EXPECT_EQ(hundreds, 4);
}

TEST(AllPrintConcForm, KindsAfterTheFifthGoOnAFurtherPage) {
  AllPrintTotals t = BaseTotals();
  Set(t, out4::kFormByPartKind, 6, "7.00");  // 基礎, formwork kind 7
  t.First.FormNames[6] = "型7";
  MemoRecordingTarget target(kW, kH);
  DrawAllPrintConcForm(target, t, kMisc);
  // Formwork kind 7 (index 6) falls past the first page's five kinds, so a second page carries its
  // heading 型7 and its 7.00 in the 基礎 row.
  ASSERT_EQ(target.Pages().size(), 2u);
  EXPECT_TRUE(target.Pages()[1]->FindText("型7"));
  EXPECT_TRUE(RowOf(*target.Pages()[1], "基礎").contains(R(11, "7.00")));
}

TEST(AllPrintRebarKinds, PagesFollowTheUsedRebarAndWeldKinds) {
  struct Case {
    const char* what;
    int rebar, welds;
    std::vector<bool> titled;  // per page
  } cases[] = {
      {"no rebar", 0, 5, {}},
      {"ten kinds", 10, 0, {true}},
      {"eleven kinds", 11, 0, {true, true}},
      {"weld groups", 5, 31, {true, false, false, false}},
      {"eleven welds", 5, 11, {true, false}},
  };
  for (const auto& c : cases) {
    AllPrintTotals t = BaseTotals();
    for (int k = 0; k < c.rebar; ++k) Set(t, out4::kRebarByKind, k, "1.00");
    for (int j = 0; j < c.welds; ++j) Set(t, out4::kWeldsByKind, j, "12.00");
    MemoRecordingTarget target(kW, kH);
    DrawAllPrintRebarKinds(target, t, kMisc);
    auto pages = PageTexts(target);
    // Each case lists one title flag per expected page, so its size is the page count: no rebar
    // gives no page at all, and ten kinds fit one page while the eleventh opens a second titled
    // page.
    ASSERT_EQ(pages.size(), c.titled.size()) << c.what;
    for (size_t p = 0; p < pages.size(); ++p)
      EXPECT_EQ(pages[p].contains("部位別総集計表＜統合＞"), c.titled[p]) << c.what << " page " << p;
    // The second page of the eleven-kind case starts at K11, so K10 stays on the first page only.
    if (c.rebar == 11) {
      EXPECT_TRUE(pages[1].contains(R(7, "K11")));
      EXPECT_FALSE(pages[1].contains(R(7, "K10")));
    }
    if (c.welds == 31) {
      EXPECT_TRUE(pages[3].contains(R(5, "W31")));
      EXPECT_TRUE(pages[3].contains(R(12, "12.00")));  // no cutting on these sheets
    }
  }
}

TEST(AllPrintRebarKinds, TheWeldGrandTotalIsRecomputedFromTheKinds) {
  AllPrintTotals t = BaseTotals();
  Set(t, out4::kRebarByKind, 0, "1.00");
  Set(t, out4::kWeldsByKind, 0, "2.5");
  Set(t, out4::kWeldsByKind, 3, "4.0");
  Set(t, out4::kGrandTotals, 7, "99.0");
  MemoRecordingTarget target(kW, kH);
  DrawAllPrintRebarKinds(target, t, kMisc);
  // After drawing, t reports 2.5 + 4.0 = 6.5 for the weld grand total, not the 99.0 stored in the
  // cell beforehand.
  EXPECT_EQ(t.Total(Grand::Welds), "6.5");
}

}  // namespace
}  // namespace vorb
