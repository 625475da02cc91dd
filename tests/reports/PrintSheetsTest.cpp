// Sheet records and their drawing: the texts of the cells, what makes a
// sheet empty, the frame's grid and header, the fitting of cell texts.
#include <gtest/gtest.h>

#include "reports/PrintSheets.h"
#include "reports/draw/PrintSheetDraw.h"

namespace vorb {
namespace {

// A level-2 page with every unit weight at 1, so that each weight equals its length. Tests that
// need other weights set them after the call.
QuantityPage MemberPage() {
  QuantityPage p;
  p.End = false;
  p.Level = 2;
  p.Unit = "0";
  p.Title = "P・部位別階別集計表［大梁・1F］";
  p.Subtitle = "［大梁・1F］";
  for (auto& w : p.UnitWeights) w = ToFix(1);
  return p;
}

// Numbers are shown in three digits, "007". A marker row with 90000 places shows "*" in place of
// its number, and unused slots are blank.
TEST(PrintSheets, MemberRowTexts) {
  QuantityPage p = MemberPage();
  p.No[0] = ToFix(7);
  p.Places[0] = ToFix(2);
  p.Conc[0][0] = ToFix(1.5);
  p.TotalConc[0] = ToFix(1.5);
  p.No[1] = ToFix(8);
  p.Places[1] = ToFix(90000);  // a marker row
  p.Welds[0][0] = ToFix(12);
  p.Welds[1][0] = ToFix(12.5);
  p.TotalWelds[0] = ToFix(12);
  p.TotalWelds[1] = ToFix(12.5);
  const QuantitySheet s = MakeQuantitySheet(p);
  EXPECT_FALSE(s.Empty);
  EXPECT_EQ(s.No[0], "007");
  EXPECT_EQ(s.No[1], "*");
  EXPECT_EQ(s.No[2], "");
  // Concrete figures are right-aligned in ten characters with two decimals.
  EXPECT_EQ(s.Figure[0][0], "      1.50");
  // Slot 18 is the totals row. Its share of TotalConc[0] is 1.5 / 1.5, which gives 100.0. Type 1
  // has no total, so it shows no share.
  EXPECT_EQ(s.Percent[0][18], " 100.0") << "the totals row against itself";
  EXPECT_EQ(s.Percent[1][18], "") << "no total, no share";
  // A whole weld count prints without decimals in five characters. A fractional count prints with
  // one decimal in six.
  EXPECT_EQ(s.Weld[0][0], "   12");
  EXPECT_EQ(s.Weld[1][0], "  12.5");
  // The weld sum for row 0 adds the row's weld kinds: 12 + 12.5 = 24.5.
  EXPECT_EQ(s.WeldSum[0], "       24.5");
  // The last rebar column and the last weld column are both named その他.
  EXPECT_EQ(s.RebarNames[10], "その他");
  EXPECT_EQ(s.WeldNames[7], "その他");
}

TEST(PrintSheets, WeldsOfEveryKindReachTheOtherColumnAndTheSum) {
  QuantityPage p = MemberPage();
  // Weld kinds 8 and 57 both go into column 7, the その他 column: 1 + 2 = 3, and the row's sum and
  // the totals row agree.
  p.Welds[7][0] = ToFix(1);    // kind 8
  p.Welds[56][0] = ToFix(2);   // kind 57
  p.TotalWelds[56] = ToFix(2);
  p.TotalWelds[7] = ToFix(1);
  const QuantitySheet s = MakeQuantitySheet(p);
  EXPECT_EQ(s.Weld[7][0], "    3");
  EXPECT_EQ(s.WeldSum[0], "         3");
  EXPECT_EQ(s.WeldSum[18], "         3");
}

TEST(PrintSheets, WeightSumsRoundedProductsAndSharesAgainstTheTotals) {
  QuantityPage p = MemberPage();
  p.UnitWeights[0] = ToFix(0.56);
  p.UnitWeights[12] = ToFix(0.995);
  p.Rebar[0][0] = ToFix(10);
  // Rebar kind 13 has no column of its own, so its length of 3.00 shows under その他 (column 10).
  p.Rebar[12][0] = ToFix(3);  // kind 13 goes to その他
  p.TotalRebar[0] = ToFix(20);
  p.TotalRebar[12] = ToFix(3);
  p.TotalRebarKg[12] = ToFix(2.986);
  const QuantitySheet s = MakeQuantitySheet(p);
  EXPECT_EQ(s.Rebar[10][0], "      3.00");
  // The row weight sums length times unit weight for each kind: 10 × 0.56 + 3 × 0.995 = 8.585,
  // shown as 8.59. Its share of the total weight comes out as 60.5.
  EXPECT_EQ(s.Weight[0], "      8.59");    // 5.6 + 2.985
  EXPECT_EQ(s.Weight[18], "     14.19");   // 11.2 + 2.985
  EXPECT_EQ(s.WeightPercent[0], " 60.5");
  EXPECT_EQ(s.WeightByKind[10], "      2.99");
}

// The row has a number, places and a total, but no quantities. The sheet counts only quantities in
// the rows, so it is empty.
TEST(PrintSheets, AnAllZeroPageIsEmpty) {
  QuantityPage p = MemberPage();
  p.No[0] = ToFix(1);
  p.Places[0] = ToFix(3);
  p.TotalConc[0] = ToFix(5);  // totals alone do not count
  EXPECT_TRUE(MakeQuantitySheet(p).Empty);
}

TEST(PrintSheets, Level1SheetNeedsAResult) {
  Level1Page p;
  p.End = false;
  // A heading row (class 1) with no result does not make the sheet printable.
  p.RowClass[0] = 1;
  p.Name1[0] = "G1";
  p.Name2[0] = "hidden";
  p.Formula[0] = "見出し";
  EXPECT_TRUE(MakeLevel1Sheet(p).Empty);
  // A class-2 row with a result makes the sheet printable.
  p.RowClass[1] = 2;
  p.Name2[1] = "Fc21";
  p.Result[1] = "1.50";
  const Level1Sheet s = MakeLevel1Sheet(p);
  EXPECT_FALSE(s.Empty);
  // The heading row's Name2 is blanked on the sheet even though the page holds text for it.
  EXPECT_EQ(s.Name2[0], "") << "a heading shows name 1 and the formula only";
  EXPECT_EQ(s.Name2[1], "Fc21");
}

TEST(PrintFrame, ScaleAndHeaderTexts) {
  // These three cases fit PrtScale(unit, n) = unit × (n + 1): 1033 × 17 = 17561, 215 × 63 = 13545
  // and 442 × 41 = 18122.
  EXPECT_EQ(PrtScale(1033, 16), 17561);
  EXPECT_EQ(PrtScale(215, 62), 13545);
  EXPECT_EQ(PrtScale(442, 40), 18122);
  // The page number is padded to two characters. The dated form puts date and time, then two
  // spaces, before it.
  EXPECT_EQ(PrtHeaderText(7, nullptr), "Page;  7");
  const QDateTime when(QDate(2024, 5, 1), QTime(9, 7, 3));
  EXPECT_EQ(PrtHeaderText(12, &when), "2024/05/01 09:07:03  Page; 12");
}

TEST(PrintFrame, CellFitting) {
  RecordingCanvas c(6600, 4600, 600);
  PrtOptions o;
  PrtPage p(c, false, o);
  // Sizes only go down to one below the last that fits.
  p.SetFontSize(10);
  // If the text does not fit even at the smallest size, the result is -1.
  EXPECT_EQ(p.FitSize("長い長い長い長い長い長い長い長い長い長い", 10, 10), -1);
  const int fitted = p.FitSize("1,234.50", 2000, 400);
  // The result is one below the largest size that fits: fitted + 1 still fits and fitted + 2 does
  // not.
  EXPECT_TRUE(p.Fits("1,234.50", fitted + 1, 2000, 400));
  EXPECT_FALSE(p.Fits("1,234.50", fitted + 2, 2000, 400));
  p.SetFontSize(1);
  EXPECT_EQ(p.FitSize("1,234.50", 2000, 400), fitted) << "the same from any start";
  // An empty text gives size 1.
  EXPECT_EQ(p.FitSize("", 2000, 400), 1);
  // An empty grey cell still paints.
  p.CellText(0, 0, 1000, 1000, 22, 1, QString());
  ASSERT_EQ(c.Items().size(), 1u);
  EXPECT_EQ(c.Items()[0].kind, RecordingCanvas::Kind::Fill);
  EXPECT_EQ(c.Items()[0].fillColor, QColor(0xCF, 0xCF, 0xCF));
}

TEST(PrintFrame, AlignmentCodes) {
  // Canvas sizes match the 18610 × 13810 logical page, so logical points can be compared without
  // conversion.
  RecordingCanvas c(18610, 13810, 600);  // one device unit per logical unit
  PrtOptions o;
  o.BindingOffset = 0;
  PrtPage p(c, false, o);
  struct Case {
    int code;
    bool right, middle;
  };
  // The tens digit 3 aligns right. Code 11 starts 50 units inside the left edge, at x 1050. Codes
  // 22 and 32 move the text down toward the middle, while 11 keeps it at the top.
  for (const Case& k : {Case{11, false, false}, Case{32, true, true}, Case{22, false, true}}) {
    p.CellText(1000, 1000, 5000, 3000, k.code, 0, QStringLiteral("12"));
    const auto& t = c.Items().back();
    if (k.right) {
      EXPECT_GT(t.points[0].x(), 3000) << k.code;
    }
    if (k.code / 10 == 1) {
      EXPECT_EQ(t.points[0].x(), 1050) << k.code;
    }
    if (k.middle) {
      EXPECT_GT(t.points[0].y(), 1000) << k.code;
    } else {
      EXPECT_EQ(t.points[0].y(), 1000) << k.code;
    }
  }
  // With code 0, a "\r" splits the text into two recorded lines, the second drawn lower.
  p.CellText(1000, 1000, 5000, 3000, 0, 0, QStringLiteral("上\r下"));
  const auto& items = c.Items();
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[items.size() - 2].text, "上");
  EXPECT_EQ(items.back().text, "下");
  EXPECT_GT(items.back().points[0].y(), items[items.size() - 2].points[0].y()) << "line breaks kept for code 0";
}

// Logical to device for a canvas of 18,610 × 13,810 without binding offset.
TEST(PrintSheetDraw, Level1SheetGridAndRules) {
  // The extra 200 of height moves everything down by 200, which is why the rule band checked below
  // runs from 430 + 200 to 13545 + 200.
  RecordingCanvas c(18610, 13810 + 200, 600);
  PrtOptions o;
  o.Dated = false;
  Level1Page p;
  p.Title = "P・各部材計算式詳細［梁・2F］";
  p.RowClass = {};
  p.RowClass[0] = 1;
  p.RuleClass[0] = 1;
  p.Name1[0] = "G1";
  p.RowClass[1] = 3;
  p.RuleClass[1] = 2;
  p.Name3[1] = "D13";
  p.Result[1] = "12.00";
  p.RowClass[2] = 3;
  p.RuleClass[2] = 3;
  p.Result[2] = "1.00";
  const Level1Sheet s = MakeLevel1Sheet(p);
  DrawLevel1Sheet(c, o, s, 7);
  EXPECT_NE(c.FindText("Page;  7"), nullptr);
  EXPECT_NE(c.FindText("備考（圧接等）"), nullptr);
  EXPECT_NE(c.FindText("12.00"), nullptr);
  const auto* title = c.FindText("P・各部材計算式詳細［梁・2F］");
  ASSERT_NE(title, nullptr);
  // The title starts 50 units inside the left edge at 1033.
  EXPECT_EQ(title->points[0].x(), 1033 + 50);
  // Rules across the page, one per row position, by rule class.
  int thick = 0, thin = 0, dotted = 0, atX4 = 0, atX2 = 0;
  for (const auto& it : c.Items()) {
    if (it.kind != RecordingCanvas::Kind::Line) continue;
    const QPoint a = it.points[0], b = it.points[1];
    // Only horizontal rules running the full width, from 1033 to PrtScale(1033, 16), are counted.
    if (a.y() == b.y() && a.x() == 1033 && b.x() == 17561 && a.y() > 430 + 200 && a.y() < 13545 + 200) {
      if (it.penStyle == PenStyle::Dot) ++dotted;
      else if (it.penWidth >= 30) ++thick;
      else ++thin;
    }
    if (a.x() == b.x() && a.x() == PrtScale(1033, 4)) ++atX4;
    if (a.x() == b.x() && a.x() == PrtScale(1033, 2)) ++atX2;
  }
  // There are 60 row positions, each with one rule: rule class 1 is thick, class 3 is dotted, and
  // class 2 and the unused positions are thin (1 + 1 + 58).
  EXPECT_EQ(thick, 1);
  EXPECT_EQ(dotted, 1);
  EXPECT_EQ(thin, 58);
  // Rows 1 and 2 both have row class 3, and each gets a vertical line at PrtScale(1033, 4).
  EXPECT_EQ(atX4, 2) << "a line between name 2 and name 3 on class-3 rows";
  EXPECT_EQ(atX2, 0);
}

TEST(PrintSheetDraw, QuantitySheetCaptionsAndNote) {
  // Dated is false, so the header text is just the page number.
  RecordingCanvas c(18610 + 200, 13810, 600);
  PrtOptions o;
  o.Dated = false;
  QuantityPage p = MemberPage();
  p.Unit = "1";
  p.No[0] = ToFix(1);
  p.RowName[0] = "G1";
  p.Places[0] = ToFix(2);
  p.Conc[0][0] = ToFix(1.5);
  p.TotalConc[0] = ToFix(3);
  DrawQuantitySheet(c, o, MakeQuantitySheet(p), 3);
  // " 50.0" is row 0's concrete share: 1.5 of the 3 total.
  for (const char* t : {"部位別総計", "鉄    筋    総    計  （Ｋｇ）", "鉄筋別総計(Kg)", "Kg総計", "圧接計",
                        "（注）上記の計は［大梁・1F］の総合計です。", "001", "G1", " 50.0"})
    EXPECT_NE(c.FindText(QString::fromUtf8(t)), nullptr) << t;
  // The note's row of the 48-row grid: rows 45-46.
  const auto* note = c.FindText("（注）上記の計は［大梁・1F］の総合計です。");
  // Rows of height 287 put the note between PrtScale(287, 45) and PrtScale(287, 46).
  EXPECT_GE(note->points[0].y(), PrtScale(287, 45));
  EXPECT_LT(note->points[0].y(), PrtScale(287, 46));
  const auto* page = c.FindText("Page;  3");
  ASSERT_NE(page, nullptr);
  // The extra 200 of width moves the page text right by 200, so it falls between columns 38 and 40
  // of width 442.
  EXPECT_LT(page->points[0].x(), 200 + PrtScale(442, 40));
  EXPECT_GT(page->points[0].x(), 200 + PrtScale(442, 38));
}


// One row, built so that each figure can be traced. Rebar 1000 with a loss rate of 3 gives 1030,
// or 1.03 t. Concrete 10 against a total of 20 gives a 50% share. Form 50 over concrete 10 gives
// 5.00.
QuantityPage TotalsPage(bool floors) {
  QuantityPage p;
  p.End = false;
  p.Level = 4;
  p.Unit = "0";
  p.RowsAreFloors = floors;
  p.Title = floors ? "P・階別総集計表" : "P・部位別総集計表";
  p.RowName[0] = floors ? "1F" : "基礎";
  p.UnitWeights[0] = ToFix(1);
  p.LossRates[0] = ToFix(3);
  p.Rebar[0][0] = ToFix(1000);
  p.TotalRebar[0] = ToFix(1000);
  p.Conc[0][0] = ToFix(10);
  p.TotalConc[0] = ToFix(20);
  p.Form[0][0] = ToFix(50);
  p.TotalForm[0] = ToFix(50);
  // Weld kind 4 (index 3) has a column of its own. Index 0 goes to その他. Together they make 24.5.
  p.Welds[3][0] = ToFix(12);
  p.Welds[0][0] = ToFix(12.5);
  p.TotalWelds[3] = ToFix(12);
  p.TotalWelds[0] = ToFix(12.5);
  p.Areas = {ToFix(100), ToFix(0), ToFix(400)};
  return p;
}

TEST(PrintSheets, GrandTotalWeightChainSharesAndRatios) {
  const GrandTotalSheet s = MakeGrandTotalSheet(TotalsPage(false));
  EXPECT_FALSE(s.Empty);
  EXPECT_EQ(s.WithLoss[0], "  1,030.00");
  EXPECT_EQ(s.Counted[0], "      1.03");
  EXPECT_EQ(s.TotalT, "      1.03");
  EXPECT_EQ(s.Net[9], "  1,000.00");
  EXPECT_EQ(s.Main[15].CShare, " 100.0") << "type total against itself";
  EXPECT_EQ(s.Main[0].CShare, " 50.0");
  EXPECT_EQ(s.Main[0].FPerC, "      5.00");
  EXPECT_EQ(s.Main[0].Weld[0], "   12");
  EXPECT_EQ(s.Main[0].Weld[3], "  12.5") << "kinds other than 4-6 go to その他";
  EXPECT_EQ(s.TotalS, "     24.50") << "圧接個所計 with two decimals";
  // Ratios[0] stays empty. Ratios[1] is 0.05, which matches the total concrete of 20 over the area
  // of 400.
  EXPECT_EQ(s.Ratios[0], "") << "延床面積 0 leaves its ratios empty";
  EXPECT_EQ(s.Ratios[1], "      0.05");
  EXPECT_EQ(s.Ratios[8], "     23.79");
  EXPECT_EQ(s.RebarNames[8], "その他");
}

TEST(PrintSheets, GrandTotalEmptinessByOrder) {
  // Earthwork alone makes a part-order page worth printing, not a floor-order one.
  for (bool floors : {false, true}) {
    QuantityPage p;
    p.RowsAreFloors = floors;
    p.Earth[5][0] = ToFix(20);
    p.TotalConc[0] = ToFix(5);
    const GrandTotalSheet s = MakeGrandTotalSheet(p);
    EXPECT_EQ(s.Empty, floors) << floors;
    if (!floors) {
      EXPECT_EQ(s.Earth[5].Figure[0], "     20.00");
      // Share[7] reads 100.0 for the 20 of earthwork in its row.
      EXPECT_EQ(s.Earth[5].Share[7], " 100.0");
    }
  }
}

TEST(PrintSheetDraw, GrandTotalSheetBlocksMoveWithTheOrder) {
  for (bool floors : {false, true}) {
    RecordingCanvas c(18610 + 200, 13810, 600);
    PrtOptions o;
    o.Dated = false;
    DrawGrandTotalSheet(c, o, MakeGrandTotalSheet(TotalsPage(floors)), 1);
    EXPECT_NE(c.FindText(floors ? "P・階別総集計表" : "P・部位別総集計表"), nullptr);
    EXPECT_NE(c.FindText("タイプ別計"), nullptr);
    EXPECT_NE(c.FindText("鉄  筋  総  計　（ｍ）"), nullptr);
    EXPECT_EQ(c.FindText("土工事別計") != nullptr, !floors);
    // The grid has 31 row units by floor and 38 by part. The building data block sits in row 26 by
    // floor and row 20 by part.
    const int V = floors ? 13800 / 31 : 13800 / 38;
    const auto* building = c.FindText("  建築基礎データ  ");
    ASSERT_NE(building, nullptr);
    EXPECT_GE(building->points[0].y(), PrtScale(V, floors ? 26 : 20));
    EXPECT_LT(building->points[0].y(), PrtScale(V, floors ? 27 : 21));
  }
}

TEST(PrintSheets, RebarByKindTakesOnlyFlaggedKinds) {
  QuantityPage p = TotalsPage(false);
  for (size_t k = 0; k < 20; ++k) {
    p.RebarNames[k] = "D" + std::to_string(k + 1);
    p.Rebar[k][0] = ToFix(10);
    p.TotalRebar[k] = ToFix(10);
    p.UnitWeights[k] = ToFix(1);
  }
  // Kinds 2, 4 and 20 are flagged and are taken in kind order. Unflagged kinds get no column, and
  // slot 3 stays blank.
  for (size_t k : {1, 3, 19}) p.RebarFlags[k] = 1;
  p.LossRates[1] = ToFix(3);
  p.WeldFlags[0] = 1;
  p.WeldFlags[45] = 1;  // kind 46: a column, and in the sums
  p.Welds[45][0] = ToFix(2);
  p.TotalWelds[45] = ToFix(2);
  const RebarKindSheet s = MakeRebarKindSheet(p);
  EXPECT_EQ(s.BarNames[0], "D2");
  EXPECT_EQ(s.BarNames[1], "D4");
  EXPECT_EQ(s.BarNames[2], "D20");
  EXPECT_EQ(s.BarNames[3], "");
  EXPECT_EQ(s.Bars[3][0], "");
  EXPECT_FALSE(s.Empty[0]);
  EXPECT_TRUE(s.Empty[1]) << "no second half";
  // Three flagged kinds of 10 at unit weight 1 give 30.00.
  EXPECT_EQ(s.Weight[0], "     30.00") << "three kinds weigh";
  // The loss rate of 3 on kind 2 (column 0) shows in slot 19: 10 × 1.03 = 10.30.
  EXPECT_EQ(s.Bars[0][19], "     10.30");
  EXPECT_EQ(s.Weight[18], "      0.03");
  EXPECT_EQ(s.WeldNames[1], p.WeldNames[45]);
  // Only the flagged weld kinds 1 and 46 are summed, 12.5 + 2 = 14.5. The 12 at kind 4 is left
  // out.
  EXPECT_EQ(s.WeldSum[0], "       14.5");
  EXPECT_EQ(s.WeldShare[15], " 100.0");
}

TEST(PrintSheetDraw, RebarByKindHalvesShowTheirOwnColumns) {
  QuantityPage p = TotalsPage(false);
  for (size_t k = 0; k < 20; ++k) {
    // All twenty kinds are flagged. The first half shows K1 to K10 and the second half K11 to K20.
    p.RebarFlags[k] = 1;
    p.RebarNames[k] = "K" + std::to_string(k + 1);
    p.Rebar[k][0] = ToFix(1);
  }
  const RebarKindSheet s = MakeRebarKindSheet(p);
  EXPECT_FALSE(s.Empty[1]);
  for (int half : {0, 1}) {
    RecordingCanvas c(18610 + 200, 13810, 600);
    PrtOptions o;
    DrawRebarKindSheet(c, o, s, half, 4);
    EXPECT_EQ(c.FindText("K1") != nullptr, half == 0);
    EXPECT_EQ(c.FindText("K11") != nullptr, half == 1);
    EXPECT_NE(c.FindText("径別計"), nullptr);
  }
}

TEST(PrintSheets, OtherBreakdownTakesFlaggedKindsAndSpillsWeldKindsPastThirtyThree) {
  QuantityPage p = MemberPage();
  p.No[0] = ToFix(3);
  // A marker row with 95000 places keeps its figures, but its number and name print blank.
  p.Places[0] = ToFix(95000);  // a marker row keeps its figures but no names
  p.RowName[0] = "G9";
  p.RebarFlags[12] = 1;
  p.RebarNames[12] = "D13";
  p.Rebar[12][0] = ToFix(2);
  p.TotalRebar[12] = ToFix(4);
  p.Rebar[14][0] = ToFix(9);  // not flagged: left out
  // Thirty-four flagged weld kinds do not fit one sheet. The first sheet shows 33 (W8 to W40) and
  // the spill sheet shows W41.
  for (size_t k = 7; k < 41; ++k) {  // 34 kinds, 8 to 41
    p.WeldFlags[k] = 1;
    p.WeldNames[k] = "W" + std::to_string(k + 1);
    p.Welds[k][0] = ToFix(1);
    p.TotalWelds[k] = ToFix(2);
  }
  const std::vector<OtherSheet> sheets = MakeOtherSheets(p);
  ASSERT_EQ(sheets.size(), 2u);
  const OtherSheet& a = sheets[0];
  EXPECT_FALSE(a.Empty);
  EXPECT_EQ(a.No[0], "");
  EXPECT_EQ(a.Name[0], "");
  EXPECT_EQ(a.RebarNames[0], "D13");
  EXPECT_EQ(a.RebarNames[1], "");
  // Kind 13 is the only flagged rebar. Its weight of 2 × 1 is 50% of the kind's total of 4.
  EXPECT_EQ(a.Weight[0], "      2.00");
  EXPECT_EQ(a.WeightPercent[0], " 50.0");
  EXPECT_EQ(a.WeldNames[0], "W8");
  EXPECT_EQ(a.WeldNames[32], "W40");
  EXPECT_EQ(a.WeldSum[0], "        33") << "the sum of the shown columns";
  // The totals row sums the 33 shown kinds at 2 each: 66.
  EXPECT_EQ(a.WeldSum[18], "        66");
  const OtherSheet& b = sheets[1];
  EXPECT_FALSE(b.Empty);
  EXPECT_EQ(b.WeldNames[0], "W41");
  EXPECT_EQ(b.WeldNames[1], "");
  EXPECT_EQ(b.RebarNames[0], "") << "the rebar table stands on the first sheet only";
  EXPECT_EQ(b.WeldSum[0], "         1");
}

// Unflagged rebar and welds are ignored, which still yields one sheet, marked empty.
TEST(PrintSheets, OtherBreakdownWithoutFlagsIsEmpty) {
  QuantityPage p = MemberPage();
  p.Rebar[14][0] = ToFix(9);
  p.Welds[9][0] = ToFix(3);
  const std::vector<OtherSheet> sheets = MakeOtherSheets(p);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_TRUE(sheets[0].Empty);
}

TEST(PrintSheetDraw, OtherBreakdownCaptionsByLevel) {
  struct Case {
    int level;
    const char* weightCaption;
    const char* weightRow;
  };
  // Level 2 puts "Kg計" in the caption row and "Kg総計" in the first column; level 3 swaps them.
  for (const Case& k : {Case{2, "Kg計", "Kg総計"}, Case{3, "Kg総計", "Kg計"}}) {
    QuantityPage p = MemberPage();
    p.Level = k.level;
    p.WeldFlags[7] = 1;
    p.Welds[7][0] = ToFix(1);
    const std::vector<OtherSheet> sheets = MakeOtherSheets(p);
    RecordingCanvas c(18610 + 200, 13810, 600);
    PrtOptions o;
    DrawOtherSheet(c, o, sheets.at(0), 2);
    EXPECT_NE(c.FindText("圧接（その他）計"), nullptr);
    EXPECT_NE(c.FindText("鉄筋総計(m)"), nullptr);
    EXPECT_NE(c.FindText("（注）上記の計は［大梁・1F］の総合計です。"), nullptr) << k.level;
    // The weight caption stands in the caption row, the label in the first column.
    const auto* caption = c.FindText(QString::fromUtf8(k.weightCaption));
    const auto* label = c.FindText(QString::fromUtf8(k.weightRow));
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_LT(caption->points[0].y(), label->points[0].y()) << k.level;
    EXPECT_LT(label->points[0].x(), caption->points[0].x()) << k.level;
  }
}

TEST(PrintSheetDraw, EarthworkSheetsOfLevels2And3) {
  struct Case {
    int level;
    const char* totals;
    int unitX, unitY, right, noteRow;
  };
  // Per level: the unit width and height of the grid, the column of its right edge, and the row
  // below which the note must start.
  for (const Case& k : {Case{2, "タイプ別計", 516, 575, 34, 22}, Case{3, "土工事総計", 547, 657, 32, 19}}) {
    QuantityPage p = MemberPage();
    p.Level = k.level;
    p.No[0] = ToFix(4);
    p.Places[0] = ToFix(90000);
    p.RowName[0] = "G1";
    p.Earth[5][0] = ToFix(20);
    p.TotalEarth[5] = ToFix(80);
    const EarthworkSheet s = MakeEarthworkSheet(p);
    EXPECT_FALSE(s.Empty);
    // Row 0's earthwork of 20 against the total of 80 gives 25.0.
    EXPECT_EQ(s.Percent[5][0], " 25.0");
    EXPECT_EQ(s.Name[0], k.level == 2 ? "" : "G1") << "level 2 blanks a marker row's name";
    RecordingCanvas c(18610, 13810, 600);  // one device unit per logical unit
    PrtOptions o;
    o.BindingOffset = 0;
    DrawEarthworkSheet(c, o, s, 1);
    EXPECT_NE(c.FindText(QString::fromUtf8(k.totals)), nullptr) << k.level;
    EXPECT_NE(c.FindText("捨ｺﾝ型枠長"), nullptr);
    const auto* note = c.FindText("（注）上記の計は［大梁・1F］の総合計です。");
    ASSERT_NE(note, nullptr);
    EXPECT_GE(note->points[0].y(), PrtScale(k.unitY, k.noteRow));
    int rightEdge = 0;
    for (const auto& it : c.Items())
      if (it.kind == RecordingCanvas::Kind::Line) rightEdge = std::max(rightEdge, it.points[0].x());
    EXPECT_EQ(rightEdge, PrtScale(k.unitX, k.right));
  }
  // A page with an earthwork total but no earthwork in its rows is empty.
  QuantityPage zero = MemberPage();
  zero.TotalEarth[0] = ToFix(5);
  EXPECT_TRUE(MakeEarthworkSheet(zero).Empty);
}

TEST(PrintSheets, TotalsEarthworkSharesOfTheGrandTotals) {
  QuantityPage p = TotalsPage(false);
  p.Earth[1][0] = ToFix(6);
  p.TotalEarth[1] = ToFix(24);
  p.ConcNames[0] = "Fc21";
  const TotalsEarthworkSheet s = MakeTotalsEarthworkSheet(p);
  EXPECT_FALSE(s.Empty);
  EXPECT_EQ(s.Group[0][0], "     10.00");
  // The share is taken against TotalConc, 10 of 20, not against the row sum. Type 2 has no total,
  // so it has no share.
  EXPECT_EQ(s.GroupShare[0][0], " 50.0") << "against the grand total, not the page's rows";
  EXPECT_EQ(s.GroupShare[0][15], " 100.0");
  EXPECT_EQ(s.GroupShare[1][15], "") << "a type without total has no share";
  // Earthwork 6 of a total of 24 gives 25.0.
  EXPECT_EQ(s.EarthShare[1][0], " 25.0");
  EXPECT_EQ(s.EarthRatio[1], "      0.24");
  RecordingCanvas c(18610 + 200, 13810, 600);
  PrtOptions o;
  DrawTotalsEarthworkSheet(c, o, s, 2);
  EXPECT_NE(c.FindText("Fc21"), nullptr);
  EXPECT_NE(c.FindText(" m/建"), nullptr);
  EXPECT_NE(c.FindText("比率"), nullptr);
  QuantityPage empty;
  empty.TotalEarth[0] = ToFix(3);
  // As with the member sheet, an earthwork total alone leaves the sheet empty.
  EXPECT_TRUE(MakeTotalsEarthworkSheet(empty).Empty);
}

}  // namespace
}  // namespace vorb
