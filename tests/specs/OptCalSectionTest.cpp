// Stair and parapet sections: the cells of the section-list page, the page
// itself with its link to the option, the pictures' markers, and the
// formula rows generated from a section.
#include <gtest/gtest.h>

#include "specs/OptCalSection.h"
#include "specs/OptCalTestSupport.h"

namespace vorb {
namespace {

struct Section : test::OptCalFixture {
  // A named option of the part with its section page open.
  std::unique_ptr<TOptCalData> Page(int32_t part, const char* name = "S1") {
    auto d = Open(part);
    // The name has to be entered before the page opens: OpenSectionPage refuses an unnamed option
    // with a message (see PageOpenCancelAndChoice), and this EXPECT catches that case.
    Name(*d, name);
    EXPECT_TRUE(OpenSectionPage(*d));
    return d;
  }
  // Reads rows 1 to rows of column col and leaves out row 0. At takes the column first, then the
  // row.
  static std::vector<std::string> Column(const OptGridTexts& g, int32_t col, int32_t rows) {
    std::vector<std::string> out;
    for (int32_t r = 1; r <= rows; ++r) out.push_back(g.At(col, r));
    return out;
  }
};

TEST_F(Section, StairWorkedExample) {
  // With one concrete name written, generated concrete rows carry kind 1, which the check on
  // column 3 of row 1 confirms.
  WriteConcreteNames({"Fc21"});
  auto d = Page(kOptStair);
  StepKindRec& s = d->WorkStep;
  s.StepSlabT = 0.15f;
  s.Tread = 0.28f;
  s.Riser = 0.175f;
  s.LandSlabT = 0.2f;
  s.StairWidth = 1.2f;
  s.LandLenMain = 2.5f;
  s.LandLenDist = 1.2f;
  s.StepCount = 10;
  CommitBarKindCell(*d, "D13", 1);
  CommitBarCountCell(*d, "200", 1);
  CommitAnchor1Cell(*d, "40", 1);
  CommitBarKindCell(*d, "D10", 4);
  CommitBarCountCell(*d, "2", 4);
  // Drops earlier messages so the final check sees only what generation shows.
  io.Clear();
  MakeSectionFormulas(*d);
  // Generating closes the page and links the option to the stair record at index 0.
  EXPECT_FALSE(d->SectionPageOpen);
  EXPECT_EQ(d->WorkOpt.LinkKind, kLinkStair);
  EXPECT_EQ(d->WorkOpt.LinkIndex, 0);

  const OptGridTexts& con = d->Grids[kGrpConcrete];
  // 3.302 is the flight's slope length: sqrt(0.28² + 0.175²) × 10 = 3.3019, rounded to three
  // places. The handrail row shows 0*0*0 because no rail sizes were set.
  EXPECT_EQ(Column(con, 2, 5),
            (std::vector<std::string>{"0.28*0.175*10/2*1.2", "3.302*0.15*1.2", "2.5*1.2*0.2", "0*0*0", ""}));
  EXPECT_EQ(Column(con, 5, 4), (std::vector<std::string>{"段部", "段下", "踊り場部", "手摺"}));
  EXPECT_EQ(con.At(3, 1), "1");
  const OptGridTexts& kata = d->Grids[kGrpFormwork];
  EXPECT_EQ(Column(kata, 2, 6),
            (std::vector<std::string>{"0.28*10*1.2", "0.175*10*1.2", "3.302*1.2", "2.5*1.2", "", ""}));
  EXPECT_EQ(Column(kata, 1, 5), (std::vector<std::string>{"1", "1", "1", "1", "1"}));
  EXPECT_EQ(kata.At(3, 5), "") << "the handrail row holds only its kind";
  const OptGridTexts& iron = d->Grids[kGrpRebar];
  // Row 3 shows a bare D, so an empty bar line still takes a row.
  EXPECT_EQ(Column(iron, 1, 3), (std::vector<std::string>{"D13", "D10", "D"}));
  EXPECT_EQ(Column(iron, 2, 2), (std::vector<std::string>{"3.302+40d", "1.2"}));
  // 1.2 m at 200 mm is 6 spaces and therefore 7 bars. 2 bars a step over 10 steps gives 20.
  EXPECT_EQ(Column(iron, 6, 2), (std::vector<std::string>{"7", "20"}));
  EXPECT_EQ(Column(iron, 8, 2), (std::vector<std::string>{"上主筋", "段鼻筋"}));
  EXPECT_EQ(iron.At(7, 1), "26.754") << "(3.302 + 40 × 0.013) × 7";
  EXPECT_TRUE(io.shown.empty()) << io.LastText();

  // Registered, the option and its stair record reach the files.
  NextOpt(*d);
  // NextOpt registers the option and CloseOptEditor writes it out. The stair record keeps the
  // typed pitch 200, while the option's bar row holds the worked count 7.
  CloseOptEditor(*d);
  const OptionRec r = Records(kOptStair).at(0);
  EXPECT_EQ(r.IronRows[0].Formula, "3.302+40d");
  EXPECT_EQ(r.IronRows[0].Honsu, "7");
  const auto steps = StepFile();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].Name, "S1");
  EXPECT_EQ(steps[0].Bars[0].Count1, 200);
}

TEST_F(Section, StairRowsFollowTheStringerAndTheHandrail) {
  auto d = Page(kOptStair);
  StepKindRec& s = d->WorkStep;
  s.Tread = 0.3f;
  s.Riser = 0.2f;
  s.StepCount = 12;
  // Two stringer faces put a stringer row at formwork row 4, and the landing and rail move down to
  // rows 6 and 7.
  s.StringerFaces = 2;
  s.RailHeight = 1.1f;
  s.RailLength = 3;
  s.StepSlabT = 0.15f;
  // Lines 4 and 5: two bars a step; a pitch is laid along the flight instead.
  CommitBarKindCell(*d, "D10", 4);
  CommitBarCountCell(*d, "2", 4);
  CommitBarKindCell(*d, "D10", 5);
  ToggleBarPitch(*d, 5);
  CommitBarCountCell(*d, "@300", 5);
  MakeSectionFormulas(*d);
  const OptGridTexts& kata = d->Grids[kGrpFormwork];
  EXPECT_EQ(kata.At(5, 4), "ササラ桁");
  // The stringer side is the triangles of all steps, 0.3 × 0.2 / 2 × 12, taken on each of the 2
  // faces.
  EXPECT_EQ(kata.At(2, 4), "0.3*0.2*12/2*2");
  EXPECT_EQ(kata.At(5, 6), "踊り場");
  // Both faces of the rail (height × length × 2) less the flight's side area, which the message
  // works out.
  EXPECT_EQ(kata.At(2, 7), "1.1*3*2-1.009") << "0.3 × 0.2 / 2 × 12 + 4.327 × 0.15";
  const OptGridTexts& iron = d->Grids[kGrpRebar];
  EXPECT_EQ(iron.At(6, 1), "24");
  // sqrt(0.3² + 0.2²) × 12 = 4.327 m at 300 mm: 15 spaces, 16 bars.
  EXPECT_EQ(iron.At(6, 2), "16");
}

TEST_F(Section, ParapetRows) {
  // A Zatsu2 option takes a parapet record and the parapet link kind.
  auto d = Page(kOptZatsu2);
  ParaKindRec& p = d->WorkPara;
  p.A = 0.15f;
  p.B = 0.6f;
  p.E = 0.1f;
  p.D = 0.05f;
  p.Length = 12;
  // The two kinds on a pitched line share its bars between them.
  CommitBarKindCell(*d, "D13.D10", 1);
  CommitBarCountCell(*d, "200", 1);
  CommitBarKindCell(*d, "D10", 3);
  CommitBarCountCell(*d, "1", 3);
  MakeSectionFormulas(*d);
  EXPECT_EQ(d->WorkOpt.LinkKind, kLinkParapet);
  EXPECT_EQ(d->Grids[kGrpConcrete].At(2, 1), "0.6*0.15*12");
  // A size left unset appears as 0 inside the formula, and the row is still written.
  EXPECT_EQ(d->Grids[kGrpConcrete].At(2, 2), "(0.15+0.1)*0/2*12");
  EXPECT_EQ(d->Grids[kGrpFormwork].At(2, 2), "(0.45+0.1)*12") << "no chin: B - E - D and E";
  const OptGridTexts& iron = d->Grids[kGrpRebar];
  // 12 m at 200 mm: 61 bars, 31 of the first kind and 30 of the second.
  EXPECT_EQ(Column(iron, 1, 4), (std::vector<std::string>{"D13", "D10", "D10", "D"}));
  EXPECT_EQ(Column(iron, 6, 3), (std::vector<std::string>{"31", "30", "1"}));
  // Every bar, pitched or counted, takes the height B of 0.6 as its length.
  EXPECT_EQ(Column(iron, 2, 3), (std::vector<std::string>{"0.6", "0.6", "0.6"}));
  EXPECT_EQ(Column(iron, 8, 3), (std::vector<std::string>{"外側縦筋", "外側縦筋", "縦補強筋"}));
}

TEST_F(Section, AnchoragesInTheLengthFormula) {
  const struct {
    const char* anchor1;
    const char* anchor2;
    const char* formula;
  } cases[] = {{"40", "", "2+40d"}, {"0.5m", "", "2+0.5"}, {"40D", "0.2M", "2+40d+0.2"}, {"", "35d", "2+35d"}};
  WriteConcreteNames({"Fc21"});
  for (const auto& c : cases) {
    auto d = Page(kOptZatsu1);
    // The bar length starts from B, 2 here, so every expected formula begins with 2.
    d->WorkPara.B = 2;
    CommitBarKindCell(*d, "D13", 2);
    CommitBarCountCell(*d, "200", 2);
    CommitAnchor1Cell(*d, c.anchor1, 2);
    CommitAnchor2Cell(*d, c.anchor2, 2);
    // Each case starts with no messages, so any refusal of an anchorage would show up.
    io.Clear();
    MakeSectionFormulas(*d);
    EXPECT_EQ(d->WorkOpt.IronRows[0].Formula, c.formula) << c.anchor1;
    EXPECT_TRUE(io.shown.empty()) << io.LastText();
  }
}

TEST_F(Section, AGeneratedRowTooLongForItsCellIsRefusedWhole) {
  auto d = Page(kOptStair);
  StepKindRec& s = d->WorkStep;
  // Oversized sizes push the first concrete row past the 25-character cell.
  s.Tread = 12.345f;
  s.Riser = 12.345f;
  s.StepCount = 100;
  s.StairWidth = 12.345f;
  CommitBarKindCell(*d, "D10", 1);
  CommitBarCountCell(*d, "10", 1);
  CommitAnchor1Cell(*d, "40", 1);
  CommitAnchor2Cell(*d, "0.35m", 1);
  io.Clear();
  MakeSectionFormulas(*d);
  // 12.345*12.345*100/2*12.345 has 26 characters.
  EXPECT_EQ(d->WorkOpt.ConRows[0].Formula, "");
  EXPECT_EQ(d->WorkOpt.ConRows[0].Times, "");
  // 1745.847 is the slope length, sqrt(2) × 12.345 × 100. The 0 is the slab thickness, which was
  // left unset.
  EXPECT_EQ(d->WorkOpt.ConRows[1].Formula, "1745.847*0*12.345");
  // The bar line, 17 characters with its anchorages, fits.
  EXPECT_EQ(d->WorkOpt.IronRows[0].Formula, "1745.847+40d+0.35");
  // The message names the refused row by its title, 段部 for the first row.
  EXPECT_EQ(io.Texts().front(), GeneratedRowTooLongMessage("段部"));
  for (const OptKindRow& r : d->WorkOpt.ConRows) EXPECT_LE(r.Formula.size(), 25u);
}

TEST_F(Section, BarKindCells) {
  // Kinds are the fixture's numbers, D10 = 1 up to D19 = 4. A second kind after the dot may omit
  // its D and is then shown with it. An unknown or empty text clears both kinds and the count and
  // shows a bare D.
  const struct {
    const char* text;
    int32_t k1, k2, count;
    const char* shown;
  } cases[] = {{"D13", 2, 0, 1, "D13"},     {"D13.D16", 2, 3, 2, "D13.D16"}, {"D16.D13", 3, 2, 2, "D16.D13"},
               {"D13.16", 2, 3, 2, "D13.D16"}, {"X", 0, 0, 0, "D"},        {"", 0, 0, 0, "D"}};
  auto d = Page(kOptZatsu1);
  for (const auto& c : cases) {
    // Every case commits over the previous one on the same line, so a clear also proves the old
    // kinds are dropped.
    EXPECT_EQ(CommitBarKindCell(*d, c.text, 1), c.shown) << c.text;
    const SectionBarRow& b = d->WorkPara.Bars[0];
    EXPECT_EQ(std::make_tuple(b.Kind1, b.Kind2, b.KindCount), std::make_tuple(c.k1, c.k2, c.count)) << c.text;
  }
}

TEST_F(Section, BarCountCells) {
  auto d = Page(kOptStair);
  // Line 4 is counted: two kinds share the bars, the first takes the odd one.
  CommitBarKindCell(*d, "D13.D10", 4);
  // 7 on a two-kind counted line splits as 4 and 3, the first kind taking the odd bar. A leading 本
  // is accepted.
  EXPECT_EQ(CommitBarCountCell(*d, "7", 4), "本4.3");
  EXPECT_EQ(CommitBarCountCell(*d, "本7", 4), "本4.3");
  // A typed pair is kept as given: 5 of the first kind and 2 of the second.
  EXPECT_EQ(CommitBarCountCell(*d, "5.2", 4), "本5.2");
  io.Clear();
  // Above 30000 the line is set to zero and the range message is shown.
  EXPECT_EQ(CommitBarCountCell(*d, "30001", 4), "本0.0");
  EXPECT_EQ(io.LastText(), "値が入力範囲外です。入力範囲は\r\n0 から 30000 までです。");
  // Line 1 is pitched.
  CommitBarKindCell(*d, "D13", 1);
  // On a pitched line a bare number becomes the pitch. With one kind, the second count stays 0.
  EXPECT_EQ(CommitBarCountCell(*d, "200", 1), "@200");
  EXPECT_EQ(CommitBarCountCell(*d, "@200", 1), "@200");
  EXPECT_EQ(d->WorkStep.Bars[0].Count2, 0);
  // Empty lines show their unit and keep it.
  const auto bars = SectionBarTexts(*d);
  std::string units;
  // Column 1 of an empty line holds only its unit: @ when pitched, 本 when counted.
  for (int32_t line : {2, 3, 5, 6, 7, 14, 15}) units += bars[static_cast<size_t>(line - 1)][1];
  EXPECT_EQ(units, "@@本本@@本");
  EXPECT_EQ(d->WorkStep.Bars[14].ByPitch, 0);
  EXPECT_EQ(d->WorkStep.Bars[13].ByPitch, 1);
  // Space: lines by count only stay counted.
  EXPECT_EQ(ToggleBarPitch(*d, 15), "本");
  EXPECT_EQ(ToggleBarPitch(*d, 15), "本");
  EXPECT_EQ(ToggleBarPitch(*d, 4), "@");
  EXPECT_EQ(d->WorkStep.Bars[3].Count1, 0);
  // Zatsu1 has its own count-only lines. An empty pitched line still toggles to counted.
  auto p = Page(kOptZatsu1);
  EXPECT_EQ(ToggleBarPitch(*p, 3), "本");
  EXPECT_EQ(ToggleBarPitch(*p, 6), "本");
  EXPECT_EQ(ToggleBarPitch(*p, 1), "本") << "the empty pitched line turns counted";
}

TEST_F(Section, AnchorageAndSizeCells) {
  auto d = Page(kOptStair);
  const struct {
    const char* typed;
    const char* stored;
  } anchors[] = {{"40", "40d"}, {"0.5m", "0.5m"}, {"40D", "40D"}, {"123456", "12345"}, {"", ""}};
  for (const auto& a : anchors) {
    EXPECT_EQ(CommitAnchor1Cell(*d, a.typed, 3), a.stored) << a.typed;
    EXPECT_EQ(d->WorkStep.Bars[2].Anchor1, a.stored);
  }
  // Size 2 is the tread, shown with three decimals. Integer sizes such as 5 and 9 are
  // right-aligned to five characters, and an empty entry reads as zero.
  EXPECT_EQ(CommitSectionSize(*d, "0.28", 2), "0.280");
  EXPECT_FLOAT_EQ(d->WorkStep.Tread, 0.28f);
  EXPECT_EQ(CommitSectionSize(*d, "", 2), "0.000");
  EXPECT_EQ(CommitSectionSize(*d, "12", 5), "   12");
  EXPECT_EQ(CommitSectionSize(*d, "", 9), "    0");
  EXPECT_EQ(CommitSectionSize(*d, "1.5", 12), "1.500");
  EXPECT_FLOAT_EQ(d->WorkStep.RailLength, 1.5f);
  io.Clear();
  // Unreadable text keeps the stored 1.5 and asks for the value again.
  EXPECT_EQ(CommitSectionSize(*d, "x", 12), "1.500");
  EXPECT_EQ(io.LastText(), "値を再入力してください!");
  // The stored text for size 5 carries none of the display padding.
  EXPECT_EQ(SectionSizeTexts(*d)[4], "12");
}

TEST_F(Section, PageOpenCancelAndChoice) {
  {
    auto wall = Open(kOptWall);
    Name(*wall, "W1");
    EXPECT_FALSE(OpenSectionPage(*wall)) << "walls have no sections";
  }
  auto d = Open(kOptStair);
  io.Clear();
  EXPECT_FALSE(OpenSectionPage(*d));
  EXPECT_EQ(io.LastText(), "名称.倍数.階指定の入力が終わってから\r断面リスト入力に入ってください");

  // Opened and cancelled: a new, empty stair record is stored with the option.
  Name(*d, "ST1");
  ASSERT_TRUE(OpenSectionPage(*d));
  d->WorkStep.Tread = 0.3f;
  // Cancelling resets the work record but keeps the link, so an empty stair record named ST1 is
  // still written.
  CancelSectionPage(*d);
  EXPECT_FLOAT_EQ(d->WorkStep.Tread, 0);
  NextOpt(*d);
  CloseOptEditor(*d);
  EXPECT_EQ(Records(kOptStair).at(0).LinkKind, kLinkStair);
  ASSERT_EQ(StepFile().size(), 1u);
  EXPECT_EQ(StepFile()[0].Name, "ST1");

  // The choice copies the bars of a record and keeps the sizes typed.
  auto e = Open(kOptStair);
  Name(*e, "ST2");
  OpenSectionPage(*e);
  CommitBarKindCell(*e, "D16", 2);
  // Generating links ST2's record, so it is stored and later listed as a choice.
  MakeSectionFormulas(*e);
  NextOpt(*e);
  Name(*e, "ST3");
  OpenSectionPage(*e);
  e->WorkStep.Tread = 0.25f;
  // The reset item comes first, then the stored records numbered from 1 in file order.
  EXPECT_EQ(SectionChoiceItems(*e), (std::vector<std::string>{"初期化", "1 ST1", "2 ST2"}));
  // Choice 2 copies ST2's bars (D16 is kind 3) but keeps the typed sizes and the name.
  CopySectionBars(*e, 2);
  EXPECT_EQ(e->WorkStep.Bars[1].Kind1, 3);
  EXPECT_FLOAT_EQ(e->WorkStep.Tread, 0.25f);
  EXPECT_EQ(e->WorkStep.Name, "ST3");
  CopySectionBars(*e, 0);
  EXPECT_EQ(e->WorkStep.Bars[1].Kind1, 0);
}

TEST_F(Section, BarGridCursor) {
  auto d = Open(kOptStair);
  using M = OptMove;
  // Vertical moves skip rows 7 and 12, and row 17 is the last row. Row 12 holds no bar line, as
  // SectionLineOfRow returning 0 shows.
  EXPECT_EQ(MoveBarCursor(*d, 2, 6, M::Down).Row, 8);
  EXPECT_EQ(MoveBarCursor(*d, 2, 8, M::Up).Row, 6);
  EXPECT_EQ(MoveBarCursor(*d, 2, 13, M::Up).Row, 11);
  EXPECT_EQ(MoveBarCursor(*d, 2, 17, M::Down).Row, 17);
  EXPECT_EQ(MoveBarCursor(*d, 4, 3, M::Right).Column, 4);
  // Enter after a bare D stays in the kind column and moves down one row.
  const BarCursor afterD = BarCursorAfterEnter(*d, 1, 2, "D");
  EXPECT_EQ(std::make_pair(afterD.Column, afterD.Row), std::make_pair(1, 3));
  // Enter in column 4 goes to column 1 of the next bar row, passing over row 12.
  const BarCursor next = BarCursorAfterEnter(*d, 4, 11, "40d");
  EXPECT_EQ(std::make_pair(next.Column, next.Row), std::make_pair(1, 13));
  EXPECT_EQ(SectionLineOfRow(*d, 13), 11);
  EXPECT_EQ(SectionLineOfRow(*d, 12), 0);
  EXPECT_EQ(SectionRowHeadings(*d)[6], "[踊り場]");
}

TEST_F(Section, MarkersAreHitWithinTenPixels) {
  SectionMarkers m;
  PlaceStairMarkers(m, StairGeometry(600, 300, 240, 300));
  const MarkerPos c = m.Centre[2];
  // A hit must lie within 10 pixels of the centre. 9 pixels off hits, while (6, 8) is exactly 10
  // away and misses.
  EXPECT_EQ(HitMarker(m, 0, 12, c.X + 9, c.Y), 2);
  EXPECT_EQ(HitMarker(m, 0, 12, c.X + 6, c.Y + 8), -1);
  EXPECT_TRUE(HoverMarker(m, 2));
  // Highlighted holds the marker index plus 1.
  EXPECT_EQ(m.Highlighted, 3);
  EXPECT_FALSE(HoverMarker(m, -1));
  EXPECT_EQ(m.Highlighted, 3) << "leaving the markers keeps the highlight";
  const StairPictureGeometry g = StairGeometry(600, 300, 240, 300);
  EXPECT_EQ(std::make_tuple(g.U, g.X0, g.Y0), std::make_tuple(45, 590, 285));
  EXPECT_EQ(m.Centre[0].X, 590 - 158 + 7) << "round(3.5 u) rounds half to even";
}

TEST_F(Section, SplitBarCounts) {
  SectionBarRow two{1, 2, 200, 0, 1, 2, "", ""};
  // 1.2 m at 200 mm is 6 spaces and 7 bars, split 4 to the first kind and 3 to the second.
  BarSplit s = SplitBarCounts(two, 1.2f);
  EXPECT_EQ(std::make_pair(s.Count1, s.Count2), std::make_pair(4, 3));
  SectionBarRow counted{1, 2, 3, 2, 0, 2, "", ""};
  s = SplitBarCounts(counted, 5);
  // A counted line passes its two counts through unchanged.
  EXPECT_EQ(std::make_pair(s.Count1, s.Count2), std::make_pair(3, 2));
  SectionBarRow emptyPitch{1, 0, 0, 0, 1, 1, "", ""};
  EXPECT_EQ(SplitBarCounts(emptyPitch, 3).Count1, 0);
  // At zero length a pitched line still lays one bar, which goes to the first kind.
  EXPECT_EQ(SplitBarCounts(SectionBarRow{1, 0, 200, 0, 1, 1, "", ""}, 0).Count1, 1);
  s = SplitBarCounts(SectionBarRow{1, 2, 200, 0, 1, 2, "", ""}, 0);
  EXPECT_EQ(std::make_pair(s.Count1, s.Count2), std::make_pair(1, 0));
  EXPECT_EQ(SplitBarCounts(SectionBarRow{1, 0, 200, 0, 1, 1, "", ""}, 3, true).Count1, 200)
      << "a line given by count is never laid at a pitch";
}

}  // namespace
}  // namespace vorb
