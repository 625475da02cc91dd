// The printed formula sheets: which rows print, how they share lines, the
// pages of 31 lines, and the editor's state around a print.
#include <gtest/gtest.h>

#include "common/FormulaEvaluate.h"
#include "specs/OptCalTestSupport.h"
#include "specs/draw/OptCalPrint.h"

namespace vorb {
namespace {

using Fixture = test::OptCalFixture;

// Lines of the sheet as "H" (an option's header) or the label and rows.
std::vector<std::string> Shape(const OptSheet& s) {
  std::vector<std::string> out;
  for (const OptSheetLine& l : s.Lines) {
    if (l.Header) {
      out.push_back("H");
      continue;
    }
    // A side with no row prints as empty, so a line with only a left row ends in "|".
    std::string t = l.Label + "|" + (l.Left ? l.Left->Formula : "") + "|" + (l.Right ? l.Right->Formula : "");
    out.push_back(t);
  }
  return out;
}

// Only rows with both a formula and a multiplier print. Rows pair two to a line with the label on
// the first, so three formwork rows take two lines.
TEST_F(Fixture, UsedRowsShareTheLinesOfTheirGroup) {
  WriteConcreteNames({"Fc21"});
  auto d = Open();
  Name(*d, "F1");
  CommitOptCell(*d, kGrpConcrete, 2, 3, "1.5");
  CommitOptCell(*d, kGrpConcrete, 3, 3, "2");
  CommitOptCell(*d, kGrpConcrete, 2, 4, "9");  // no multiplier: not printed
  for (int32_t r = 1; r <= 3; ++r) {
    CommitOptCell(*d, kGrpFormwork, 2, r, std::to_string(r));
    CommitOptCell(*d, kGrpFormwork, 3, r, "1");
  }
  CommitOptCell(*d, kGrpNegiri, 1, 1, "4");
  CommitOptCell(*d, kGrpNegiri, 2, 1, "1");
  NextOpt(*d);
  d->ConMemoShown = true;
  const OptSheet s = BuildOptSheet(*d);
  EXPECT_EQ(Shape(s), (std::vector<std::string>{"H", "コンクリート|1.5|", "型枠|1|2", "|3|", "根伐|4|"}));
  const OptSheetLine& head = s.Lines[0];
  EXPECT_EQ(head.HeaderTexts[0], "No  1");
  EXPECT_EQ(head.HeaderTexts[1], " F1");
  EXPECT_EQ(head.HeaderTexts[2], "×1");
  EXPECT_EQ(head.HeaderTexts[3], "基礎 ～ 基礎");
  EXPECT_EQ(head.HeaderTexts[5], "A= 0.000");
  EXPECT_EQ(head.HeaderTexts[8], "定着 0d");
  EXPECT_EQ(head.HeaderTexts[11], "圧接 D～");
  EXPECT_EQ(s.Lines[1].Left->Kind, "Fc21");
  // The result is 1.5 × 2.
  EXPECT_EQ(s.Lines[1].Left->Result, "3.000");
  EXPECT_EQ(s.Lines[2].Left->Kind, "普通型枠");
  EXPECT_EQ(s.Title, "基礎<計算式>");
}

TEST_F(Fixture, SheetDrawing) {
  auto d = Open(kOptZatsu2);
  Name(*d, "Z1");
  d->WorkOpt.ConRows[0] = {7, "1", "2", "メモ"};
  d->WorkOpt.IronRows[0] = {2, "3", 1, 0, 0, "4", ""};
  NextOpt(*d);
  const OptSheet s = BuildOptSheet(*d);
  RecordingCanvas c(6600, 4600, 600);
  DrawOptSheets(c, s);
  EXPECT_EQ(c.Pages(), 1);
  // Worked out: T = 575 is the top margin, E = 4025 / 32 = 125 is the line height, and U13 = 6400
  // / 13 = 492 is the column width.
  const int T = 4600 * 25 / 200, E = (4600 - T) / 32, U13 = (6600 - 200) / 13;
  const auto* title = c.FindText("雑２<計算式>");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->points[0], QPoint(210, T - 100));
  const auto* kind = c.FindText("( 7 )");
  ASSERT_NE(kind, nullptr) << "a kind without a name prints its number";
  // The kind sits one column in on the first line under the header, at (702, 575 + 125 + 28).
  EXPECT_EQ(kind->points[0], QPoint(210 + U13, T + E + T / 20));
  EXPECT_NE(c.FindText(" ＝ 2.000"), nullptr);
  // The anchorage, lap and extra counts of the bar row are printed together.
  EXPECT_NE(c.FindText("定1継0余0"), nullptr);
  EXPECT_NE(c.FindText("テスト"), nullptr);
  EXPECT_EQ(c.FindText("鉄筋")->points[0], QPoint(210, T + 2 * E));
}

TEST_F(Fixture, PagesOfThirtyOneLines) {
  auto d = Open();
  // 12 options of a header and two concrete lines each: 36 lines.
  for (int i = 0; i < 12; ++i) {
    Name(*d, "F" + std::to_string(i));
    for (int32_t r = 1; r <= 3; ++r) {
      d->WorkOpt.ConRows[static_cast<size_t>(r - 1)].Formula = "1";
      d->WorkOpt.ConRows[static_cast<size_t>(r - 1)].Times = "1";
    }
    NextOpt(*d);
  }
  const OptSheet s = BuildOptSheet(*d);
  ASSERT_EQ(s.Lines.size(), 36u);
  RecordingCanvas c(6600, 4600, 600);
  DrawOptSheets(c, s);
  // With 31 lines per page, 36 lines need 2 pages.
  EXPECT_EQ(c.Pages(), 2);
  int titles = 0;
  for (const auto& t : c.Texts())
    if (t.text == "基礎<計算式>") ++titles;
  EXPECT_EQ(titles, 4) << "each page's frame has the title twice";
  // Line 31 (the 11th option's first concrete line) tops the second page.
  const int T = 4600 * 25 / 200;
  for (const auto& t : c.Texts())
    if (t.text == "No  11") {
      EXPECT_EQ(t.page, 1);
    }
  for (const auto& t : c.Texts())
    if (t.page == 2 && t.text == "コンクリート") {
      // Its first concrete line opens page 2 at the top margin T.
      EXPECT_EQ(t.points[0].y(), T);
      break;
    }
}

TEST_F(Fixture, PrintingStoresTheShownRecordAndComesBack) {
  auto d = Open();
  Name(*d, "F1");
  CommitNumeral(*d, 0, "2");
  CommitOptCell(*d, kGrpConcrete, 2, 1, "A");
  CommitOptCell(*d, kGrpConcrete, 3, 1, "1");
  NextOpt(*d);
  Name(*d, "F2");
  CommitNumeral(*d, 0, "0");
  // This formula is refused while A is 0, so the rows below are written straight into the record.
  CommitOptCell(*d, kGrpConcrete, 2, 1, "1/A");  // refused: A is 0
  d->WorkOpt.ConRows[0] = {1, "1/A", "1", ""};
  d->WorkOpt.ConRows[1] = {1, "5", "1", ""};
  io.answers = {Answer::No};
  // Answering No prints nothing and stores nothing, so F2 is not yet in the list.
  EXPECT_FALSE(PrintOptSheets(*d).has_value());
  EXPECT_EQ(d->OptList.size(), 1u);

  io.Clear();
  io.answers = {Answer::Yes};
  const auto s = PrintOptSheets(*d);
  ASSERT_TRUE(s.has_value());
  // The confirmation comes first, then the division message from F2's stored row.
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{"印刷を開始してよろしいですか？", kDivideByZeroMessage}));
  // F2's row dividing by zero is left out, its next row printed.
  EXPECT_EQ(Shape(*s), (std::vector<std::string>{"H", "コンクリート|A|", "H", "コンクリート|5|"}));
  EXPECT_EQ(s->Lines[1].Left->Result, "2.000");
  EXPECT_EQ(d->Count(), 2);
  EXPECT_EQ(d->OptIndex, 2) << "editing goes on with the new record";
  EXPECT_EQ(d->WorkOpt.Name, "");
  EXPECT_EQ(Records(kOptFooting).size(), 2u);
  d->GroupKind = kGrpConcrete;
  // A + 1 = 1 shows that the working record's A is 0 after the print.
  EXPECT_EQ(EvalOptRow(*d, "A+1", "1", 0), "1.000") << "the new record's numeral A is back";
}

TEST_F(Fixture, APartWithoutRecordsPrintsNothing) {
  auto d = Open(kOptWall);
  io.answers = {Answer::Yes};
  const auto s = PrintOptSheets(*d);
  ASSERT_TRUE(s.has_value());
  // Confirming a print on a part with no records returns an empty sheet rather than nothing.
  EXPECT_TRUE(s->Lines.empty());
}

}  // namespace
}  // namespace vorb
