/*
 * Tests the memo's calculation sheets at three levels: the row helpers that split bar and concrete
 * formulas and count rows, the member sheets printed from level-1 and sub result files, and the
 * pattern-2 floor and part sheets built from level-2 records. SheetFixture switches on all six
 * sheets and records pages on a 6000 by 4200 target. Its Ctx computes the totals, so result files
 * and records must be written before it is called. Expected points come from MakeMemoPageFrame
 * with the same page size, so changing the frame's margins or row height moves every checked
 * position.
 */
#include <gtest/gtest.h>

#include "reports/MemoFixture.h"
#include "reports/MemoSheetRows.h"
#include "reports/MemoSheetTotals.h"
#include "reports/draw/MemoPrint.h"

namespace vorb {
namespace {

using test::Member;
using test::MemoFixture;

struct SheetFixture : MemoFixture {
  MemoRecordingTarget target{6000, 4200};
  // All six sheet switches start on; the pattern-2 cases switch some off again.
  SheetFixture() { s.Sheets = {true, true, true, true, true, true}; }
  MemoPrintContext Ctx() {
    Totals();
    return MemoPrintContext{target, s, run, t.get()};
  }
  const RecordingCanvas& Page(size_t i) const { return *target.Pages().at(i); }
};

// The text of the formula before its two dots is the member label the sheet shows, as the
// MemoMemberLabel cases below show.
Level1Line Header(const std::string& name, const std::string& formula) {
  Level1Line l;
  l.LineClass = kLineHeader;
  l.ItemName = name;
  l.Formula = formula;
  return l;
}

// Every bar line has length 3.55 and kind D13. The value is the product text MemoRebarValues
// parses, and weld is the weld count.
Level1Line Bar(const std::string& value, const std::string& weld = "") {
  Level1Line l;
  l.LineClass = kLineBar;
  l.ItemName = "鉄筋";
  l.KindText = "上端筋";
  l.BarKind = "D13";
  l.Formula = "3.55";
  l.ProductText = value;
  l.Quantity = "1.00";
  l.WeldCount = weld;
  return l;
}

TEST(MemoSheetRows, RebarFiguresAndLabels) {
  struct Case {
    const char* value;
    int32_t extra;
    const char* length;
    const char* bars;
    int32_t places;
    const char* total;
  };
  // Worked: 3.55*12*2 = 85.20. An extra of 2 raises places from 2 to 4, giving 3.55*12*4 = 170.40.
  // A trailing star with no factor leaves one place, 3.55*12 = 42.60.
  const Case cases[] = {{"=3.55*12*2", 0, "3.55", "12", 2, "85.20"},
                        {"=3.55*12*2", 2, "3.55", "12", 4, "170.40"},
                        {"=3.55*12*", 0, "3.55", "12", 1, "42.60"}};
  for (const Case& c : cases) {
    MemoRebarFigures r = MemoRebarValues(Bar(c.value), MemoSheetKind::Other, c.extra);
    EXPECT_EQ(r.Length, c.length);
    EXPECT_EQ(r.Bars, c.bars);
    EXPECT_EQ(r.Places, c.places);
    EXPECT_EQ(r.Total, c.total) << c.value;
  }
  // A wall's main bar line: length and places only.
  Level1Line wall = Bar("=10.50*3");
  // On a wall the second factor is the place count, not a bar count: 10.50*3 = 31.50.
  MemoRebarFigures w = MemoRebarValues(wall, MemoSheetKind::Wall, 0);
  EXPECT_EQ(w.Bars, "");
  EXPECT_EQ(w.Places, 3);
  EXPECT_EQ(w.Total, "31.50");

  // The label is the text before the first two dots, after any bracketed prefixes; a formula
  // without dots has no label.
  const std::pair<const char*, const char*> labels[] = {
      {"P1..F1", "P1"}, {"[X1]P2..", "P2"}, {"[X1][Y2]P3..", "P3"}, {"no dots", ""}};
  for (auto [formula, label] : labels) EXPECT_EQ(MemoMemberLabel(formula), label);
}

TEST(MemoSheetRows, WallPiecesAndRowCounts) {
  SubLine sub;
  // Pieces follow the markers A, #B, #C, #D and <基礎壁分>. Between #B and #C each opening is a name
  // before ? and a formula after it, openings are split by %, and an opening without a name is
  // called 開口.
  sub.Text1 = "5.0*0.2*3.0A1.0#B窓?1.0*1.0%?0.5*0.5#C0.1#D<基礎壁分>0.3";
  MemoPieces p = MemoSplitConcrete(true, sub.Text1, MemoSheetKind::Wall, "f");
  EXPECT_EQ(p.P[0], "5.0*0.2*3.0");
  EXPECT_EQ(p.P[1], "1.0");
  ASSERT_EQ(p.Openings.size(), 2u);
  EXPECT_EQ(p.Openings[0], (std::pair<std::string, std::string>{"窓", "1.0*1.0"}));
  EXPECT_EQ(p.Openings[1].first, "開口");
  EXPECT_EQ(p.P[3], "0.1");
  EXPECT_EQ(p.P[5], "0.3");
  // More openings than a fixed set of slots holds.
  std::string many = "1A#B";
  for (int i = 0; i < 9; ++i) many += "?0.1%";
  many += "#C#D";
  EXPECT_EQ(MemoSplitConcrete(true, many, MemoSheetKind::Wall, "f").Openings.size(), 9u);

  std::vector<Level1Line> lines = {Header("W1", "W1..")};
  Level1Line conc;
  conc.LineClass = kLineConcrete;
  conc.Quantity = "1.00";
  lines.push_back(conc);
  lines.push_back(Bar("=1*2"));
  Level1Line deduction = Bar("=10.50*2");
  deduction.Formula = "10.50*2-1.20*2";
  lines.push_back(deduction);
  MemoBlockRows rows = MemoCountRows(lines, 0, 3, MemoSheetKind::Wall, sub);
  EXPECT_EQ(rows.Concrete, 1 + 1 + 2 + 1 + 2);  // line, A-#B, two openings, #C-#D, below the slab
  EXPECT_EQ(rows.Rebar, 1 + 2);
}

// A part's members: each a header and n bar lines.
void Members(MemoFixture& fx, const std::vector<std::pair<std::string, int>>& members, const std::string& value = "=1.00*1*1") {
  // Written as C-Level1_1.vrb, the level-1 file that PrintMemberMemoSheets(ctx, 1, 3) reads in the
  // tests here.
  std::vector<Level1Line> lines;
  for (auto& [name, n] : members) {
    lines.push_back(Header(name, name + "..x"));
    for (int i = 0; i < n; ++i) lines.push_back(Bar(value));
  }
  WriteResultList(fx.run.WorkFolder, "C-Level1_1.vrb", lines);
}

TEST(MemoMemberSheets, EntriesMoveToTheNextPageWhenTheyDoNotFit) {
  struct Case {
    int firstRows;  // rows of the first entry: the second starts at band 2 + rows + 1
    size_t page;    // page of the second entry
    int band;       // its first band
  };
  // With 14 rows the second entry starts at band 2 + 14 + 1 = 17 on page 0. With 17 rows it would
  // start at 20 and not fit, so it starts at band 2 of a new page.
  for (const Case& c : {Case{14, 0, 17}, Case{17, 1, 2}}) {
    SheetFixture fx;
    // The name at index 13 is the bar kind every Bar line carries.
    fx.run.RebarNames[13] = "D13";
    Members(fx, {{"A1", c.firstRows}, {"B1", 10}});
    auto ctx = fx.Ctx();
    PrintMemberMemoSheets(ctx, 1, 3);
    ASSERT_EQ(fx.target.Pages().size(), c.page + 1);
    MemoPageFrame f = MakeMemoPageFrame(6000, 4200, 40, 30);
    const auto* name = fx.Page(c.page).FindText("B1");
    ASSERT_NE(name, nullptr);
    // A text on a full row stands Top / 12 below its band's top.
    EXPECT_EQ(name->points[0].y(), f.Y(c.band) + f.Top / 12);
    // The totals line follows the entry's tenth row.
    int totals = 0;
    for (const auto& item : fx.Page(c.page).Texts())
      if (item.text.startsWith(QStringLiteral("計  0.00m3")))
        totals = (item.points[0].y() - f.Top - ((f.Top / 12) / 6) * 5) / f.RowH;
    EXPECT_EQ(totals, c.band + 10);
  }
}

TEST(MemoMemberSheets, IdenticalMembersPrintOnce) {
  SheetFixture fx;
  fx.run.RebarNames[13] = "D13";
  fx.run.UnitWeights[13] = 1.0f;
  std::vector<Level1Line> lines;
  for (const char* label : {"P1", "P2", "P3"}) {
    lines.push_back(Header("F1", std::string(label) + "..x"));
    for (int i = 0; i < 4; ++i) lines.push_back(Bar("=3.55*12*2", "1.0"));
  }
  lines.push_back(Header("F2", "P4..x"));  // another name: an entry of its own
  lines.push_back(Bar("=3.55*12*2"));
  WriteResultList(fx.run.WorkFolder, "C-Level1_1.vrb", lines);
  auto ctx = fx.Ctx();
  PrintMemberMemoSheets(ctx, 1, 3);
  ASSERT_EQ(fx.target.Pages().size(), 1u);
  const auto& page = fx.Page(0);
  for (const char* t : {"F1", "P1", "P2", "P3", "F2", " 170.40", "  4", "   4.0", "  85.20", "計  0.00m3"})
    EXPECT_TRUE(page.FindText(QString::fromUtf8(t))) << t << "\n" << [&] {
      std::string all;
      for (const auto& i : page.Texts()) all += "[" + i.text.toStdString() + "]";
      return all;
    }();
  EXPECT_TRUE(page.FindText(QStringLiteral("計  0.68t (0.000t/m3)")));  // 4 x 170.40 m of 1 kg/m
  EXPECT_TRUE(page.FindText("P4"));  // an entry of one row still shows its one label
  EXPECT_EQ(fx.s.MemoPageCount, 1);
  // No file: nothing printed, no page counted.
  PrintMemberMemoSheets(ctx, 2, 3);
  EXPECT_EQ(fx.s.MemoPageCount, 1);
}

TEST(MemoMemberSheets, ConcreteRowsWithAndWithoutSubTexts) {
  struct Case {
    const char* sub;
    std::vector<std::pair<const char*, int>> texts;  // text and its column
  };
  // Each piece's value is multiplied by the line's 3 places: 0.3*0.2 = 0.06 gives 0.18, 0.1 gives
  // 0.30 and -0.2*0.3 gives -0.18. Without a sub text the whole formula shows once, 0.72*3 = 2.16.
  const Case cases[] = {
      {"", {{"0.6x1.2", 4}, {"  3", 10}, {"   2.16", 11}}},
      {"0.6*1.2A0.3*0.2B0.1C-0.2*0.3cD",
       {{"0.6x1.2", 4}, {"0.3x0.2", 4}, {"0.1", 4}, {"-0.2x0.3", 4}, {"   0.18", 11}, {"   0.30", 11}, {"  -0.18", 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    SheetFixture fx;
    Level1Line conc;
    conc.LineClass = kLineConcrete;
    conc.KindText = "Fc21";
    conc.Formula = "0.6*1.2";
    conc.ProductText = "=0.72*3";
    conc.Quantity = "2.16";
    WriteResultList(fx.run.WorkFolder, "G-Level1_1.vrb", std::vector<Level1Line>{Header("G1", "G1.."), conc});
    SubLine sub;
    sub.Text1 = c.sub;
    WriteResultList(fx.run.WorkFolder, "G-Sub_1.vrb", std::vector<SubLine>{sub});
    auto ctx = fx.Ctx();
    PrintMemberMemoSheets(ctx, 1, 4);
    ASSERT_EQ(fx.target.Pages().size(), 1u);
    MemoPageFrame f = MakeMemoPageFrame(6000, 4200, 40, 30);
    for (auto [text, col] : c.texts) {
      const auto* item = fx.Page(0).FindText(QString::fromUtf8(text));
      ASSERT_NE(item, nullptr) << text;
      // Texts start PrintUnit / 60 right of their column's left edge.
      EXPECT_EQ(item->points[0].x(), f.X(col) + f.PrintUnit / 60) << text;
    }
  }
}

// Where a text of the sheet stands: a row of its own, the upper or lower
// half of a row (continued formulas), or the upper or lower half of a bar
// name row (a bar name and its anchorage).
enum class At { Row, Upper, Lower, BarUpper, BarLower };

// A text expected on the member's sheet, with its column, its row and half-row position, and its
// font size in points.
struct Placed {
  const char* text;
  int col;
  int row;  // rows after the member's first
  At at;
  double size;
};

// One member of the part at its first row (band 2 of the first page):
// a concrete line, a formwork line and a bar line, each only when given.
using Texts = std::vector<Placed>;
using Absent = std::vector<const char*>;

// An empty concSub or formSub leaves out that line. Otherwise concSub and formSub go to the sub
// record's Text1 and Text2.
struct MemberCase {
  const char* what;
  int32_t part;
  const char* name;
  const char* concSub;
  const char* formSub;
  const char* barKind;  // empty: no bar line
  std::vector<Placed> texts;
  std::vector<const char*> absent;
};

// Writes one member of part c.part on floor 1, prints that floor and part, then checks each
// expected text's point and font size and that every absent text is missing. The all lambda dumps
// the page's texts when one is not found.
void CheckMember(const MemberCase& c) {
  SCOPED_TRACE(c.what);
  SheetFixture fx;
  std::vector<Level1Line> lines{Header(c.name, std::string(c.name) + "..")};
  Level1Line conc;
  conc.LineClass = kLineConcrete;
  conc.KindText = "Fc21";
  conc.Formula = "1*1";
  conc.ProductText = "=1.00*1";
  conc.Quantity = "1.00";
  Level1Line form = conc;
  form.LineClass = kLineFormwork;
  form.KindText = "普通型枠";
  if (*c.concSub) lines.push_back(conc);
  if (*c.formSub) lines.push_back(form);
  if (*c.barKind) {
    Level1Line bar = Bar("=3.55*12*2");
    bar.KindText = c.barKind;
    lines.push_back(bar);
  }
  // With the prefix ew, the misc-part case named EW1 gets a wall's rows while X1 does not.
  fx.run.MiscWallPrefixes = {"", "ew"};
  WriteResultList(fx.run.WorkFolder, ResultFileName(Level1Prefix(c.part), 1), lines);
  SubLine sub;
  sub.Text1 = c.concSub;
  sub.Text2 = c.formSub;
  WriteResultList(fx.run.WorkFolder, ResultFileName(SubPrefix(c.part), 1), std::vector<SubLine>{sub});
  auto ctx = fx.Ctx();
  PrintMemberMemoSheets(ctx, 1, c.part);
  ASSERT_EQ(fx.target.Pages().size(), 1u);
  const RecordingCanvas& page = fx.Page(0);
  const MemoPageFrame f = MakeMemoPageFrame(6000, 4200, 40, 30);
  auto all = [&] {
    std::string t;
    for (const auto& i : page.Texts()) t += "[" + i.text.toStdString() + "]";
    return t;
  };
  for (const Placed& e : c.texts) {
    const auto* item = page.FindText(QString::fromUtf8(e.text));
    ASSERT_NE(item, nullptr) << e.text << "\n" << all();
    // The member's first row is band 2 of the page.
    const int band = f.Top + (2 + e.row) * f.RowH;
    // Offsets below the band's top are Top / 12 for a full row, Top / 60 for a continued formula's
    // upper half and Top / 50 for a bar name's upper half. Either lower half adds half a row.
    const int y = e.at == At::Row        ? band + f.Top / 12
                  : e.at == At::Upper    ? band + f.Top / 60
                  : e.at == At::Lower    ? band + f.Top / 60 + f.RowH / 2
                  : e.at == At::BarUpper ? band + f.Top / 50
                                         : band + f.Top / 50 + f.RowH / 2;
    EXPECT_EQ(item->points[0], QPoint(f.X(e.col) + f.PrintUnit / 60, y)) << e.text;
    EXPECT_EQ(item->font.points, e.size) << e.text;
  }
  for (const char* t : c.absent) EXPECT_EQ(page.FindText(QString::fromUtf8(t)), nullptr) << t << "\n" << all();
}

TEST(MemoMemberSheets, ContinuedFormulasAnchoragesAndRevealFormwork) {
  const MemberCase cases[] = {
      // Bar names with their anchorage below: slabs spell it out, other parts keep it.
      {"slab 片ア", 6, "S1", "", "", "上端筋/片ア",
       Texts{{"上端筋", 23, 0, At::BarUpper, 6}, {"     片アンカ", 23, 0, At::BarLower, 6}, {"  85.20", 36, 0, At::Row, 10}}, Absent{}},
      {"slab 両ア", 6, "S1", "", "", "下端筋/両ア", Texts{{"     両アンカ", 23, 0, At::BarLower, 6}}, Absent{}},
      {"slab ア", 6, "S1", "", "", "下端筋/ア", Texts{{"       アンカ", 23, 0, At::BarLower, 6}}, Absent{}},
      {"slab 連続", 6, "S1", "", "", "下端筋/連続", Texts{{"         連続", 23, 0, At::BarLower, 6}}, Absent{}},
      {"slab, a longer text is no anchorage word", 6, "S1", "", "", "端部/片アX",
       Texts{{"        片アX", 23, 0, At::BarLower, 6}}, Absent{"片アンカX"}},
      {"girder keeps 片ア", 4, "G1", "", "", "上端筋/片ア", Texts{{"         片ア", 23, 0, At::BarLower, 6}}, Absent{"     片アンカ"}},
      {"no anchorage", 6, "S1", "", "", "上端筋", Texts{{"上端筋", 23, 0, At::Row, 6}}, Absent{}},
      // The reveal formwork of a wall's openings, sized by its formula alone.
      {"reveal formwork", 7, "W1", "", "3.0*2.5A#B#C#D#E0.50*2.00*24",
       "", Texts{{"3.0x2.5", 14, 0, At::Row, 9},
        {"開口部抱き型枠  0.50x2.00x24", 14, 1, At::Row, 9},
        {"  24.00", 21, 1, At::Row, 9}}, Absent{}},
      {"reveal formwork continued", 7, "W1", "", "3.0*2.5A#B#C#D#E0.50*2.00*2c+0.25*2.00*2",
       "", Texts{{"0.50x2.00x2", 14, 1, At::Upper, 8}, {"     +0.25x2.00x2", 14, 1, At::Lower, 8}, {"   3.00", 21, 1, At::Row, 9}},
       Absent{"開口部抱き型枠  0.50x2.00x2c+0.25x2.00x2"}},
      // A misc-part wall takes the same rows as a wall.
      {"misc wall by its prefix", 9, "EW1", "", "3.0*2.5A#B#C#D#E0.5*2", "", Texts{{"開口部抱き型枠  0.5x2", 14, 1, At::Row, 9}}, Absent{}},
      {"misc member without the prefix", 9, "X1", "", "3.0*2.5A#B#C#D#E0.5*2", "", Texts{{"1x1", 14, 0, At::Row, 9}},
       Absent{"開口部抱き型枠  0.5x2"}},
      // The wall below the first-floor slab: shown with its value, or a blank row when continued.
      {"below the slab", 7, "W1", "3.0*0.2*2.5A0.1#B#C#D0.2<基礎壁分>0.2*0.5", "",
       "", Texts{{"1SL下", 3, 3, At::Row, 6}, {"(0.2x0.5=0.10)", 4, 3, At::Row, 9}}, Absent{}},
      {"below the slab continued", 7, "W1", "3.0*0.2*2.5A0.1#B#C#D0.2<基礎壁分>0.2c*0.5", "", "", Texts{{"0.2", 4, 2, At::Row, 9}},
       Absent{"1SL下"}},
      // A footing's second formula: two half lines sized by their own length, not indented.
      {"footing", 1, "F1", "2.0*2.0*0.5A2.0*2.0B*0.1", "",
       "", Texts{{"2.0x2.0x0.5", 4, 0, At::Row, 9}, {"2.0x2.0", 4, 1, At::Upper, 9}, {"x0.1", 4, 1, At::Lower, 9},
        {"   0.40", 11, 1, At::Row, 9}},
       Absent{"     x0.1"}},
      // A girder's formwork pieces: a continued one on two half lines, the second indented.
      {"girder formwork", 4, "G1", "", "0.6*2A(0.3+0.2)c*2B0.1*2CDEFG",
       "", Texts{{"0.6x2", 14, 0, At::Row, 9}, {"(0.3+0.2)", 14, 1, At::Upper, 8}, {"     x2", 14, 1, At::Lower, 8},
        {"   1.00", 21, 1, At::Row, 9}, {"0.1x2", 14, 2, At::Row, 9}, {"   0.20", 21, 2, At::Row, 9}}, Absent{}},
  };
  for (const MemberCase& c : cases) CheckMember(c);
}

TEST(MemoPattern2Sheets, FloorSheetAndLevel2Sheets) {
  {
    SCOPED_TRACE("nine bar kinds: six and 他");
    SheetFixture fx;
    Level2Rec r = Member("C1", 1);
    // Kinds 31 to 39 have 10.00 each in Rebar slots 30 to 38. Six get columns, and the last three
    // are summed under 他, 3 × 10.00 = 30.00.
    for (size_t k = 0; k < 9; ++k) {
      fx.run.RebarNames[31 + k] = "K" + std::to_string(31 + k);
      r.Rebar[30 + k] = "10.00";
    }
    fx.Level2(10, 1, {r});  // a wall: sheet part 9
    // The floor sheet takes these sheet totals besides the context.
    auto st = BuildSheetTotals(fx.run, fx.s);
    auto ctx = fx.Ctx();
    PrintFloorSheet(ctx, *st, 1);
    const auto& page = fx.Page(0);
    EXPECT_TRUE(page.FindText("   他"));
    EXPECT_TRUE(page.FindText("        (*)"));
    EXPECT_TRUE(page.FindText("  K36") && !page.FindText("  K37"));
    int onWallRow = 0;
    for (const auto& item : page.Texts())
      onWallRow += item.text == "     30.00" && item.points[0].y() == page.FindText("壁")->points[0].y();
    EXPECT_EQ(onWallRow, 1);  // the wall's others-sum of kinds 7 to 9
    MemoPageFrame f = MakeMemoPageFrame(6000, 4200, 14, 25);
    // This frame has the pattern-2 layout; the wall row is band 8 + 9 and the floor slab row 8 +
    // 14.
    EXPECT_EQ(page.FindText("壁")->points[0].y(), f.Y(8 + 9) + f.Top / 12);
    EXPECT_EQ(page.FindText("土間スラブ")->points[0].y(), f.Y(8 + 14) + f.Top / 12);
    EXPECT_EQ(page.FindText(QString("No "))->font.points, 12);
  }
  {
    SCOPED_TRACE("3 concrete and 5 formwork kinds: one combined table");
    SheetFixture fx;
    fx.s.Sheets = {false, true, false, false, false, false};
    Level2Rec r = Member("S1", 2);
    for (size_t k = 0; k < 3; ++k) r.Concrete[k] = "1.00";
    for (size_t k = 0; k < 5; ++k) r.Formwork[k] = "2.00";
    fx.Level2(8, 1, {r});
    auto ctx = fx.Ctx();
    PrintSheetConcrete(ctx, 1, 6);
    ASSERT_EQ(fx.target.Pages().size(), 1u);
    MemoPageFrame f = MakeMemoPageFrame(6000, 4200, 14, 25);
    // The rightmost copy of each text is the total: 3 × 1.00 = 3.00 at column 7 and 5 × 2.00 =
    // 10.00 at column 13.
    auto x = [&](const char* t) {
      int best = -1;
      for (const auto& item : fx.Page(0).Texts())
        if (item.text == QString::fromUtf8(t)) best = std::max(best, item.points[0].x());
      return best;
    };
    EXPECT_EQ(x("      3.00"), f.X(7) + f.PrintUnit / 60);
    EXPECT_EQ(x("     10.00"), f.X(13) + f.PrintUnit / 60);
    EXPECT_TRUE(fx.Page(0).FindText("部位別階別集計表  < 1F/床 >　"));
  }
  {
    SCOPED_TRACE("6 concrete kinds: the tables apart");
    // With six concrete kinds the concrete and formwork tables print on pages of their own.
    SheetFixture fx;
    fx.s.Sheets = {false, true, true, false, false, false};
    Level2Rec r = Member("S1", 2);
    for (size_t k = 0; k < 6; ++k) r.Concrete[k] = "1.00";
    r.Formwork[0] = "2.00";
    fx.Level2(8, 1, {r});
    auto ctx = fx.Ctx();
    PrintSheetConcrete(ctx, 1, 6);
    ASSERT_EQ(fx.target.Pages().size(), 2u);
    EXPECT_TRUE(fx.Page(0).FindText("コ   ン   ク   リ   ー   ト"));
    EXPECT_TRUE(fx.Page(1).FindText("型                       枠"));
  }
}

TEST(MemoPattern1, OrderOfThePagesAndNumbering) {
  SheetFixture fx;
  fx.s.MemoPageNumbering = true;
  fx.s.MemoStartPage = 5;
  Level2Rec r = Member("C1", 1);
  r.Concrete[0] = "1.00";
  fx.Level2(5, 1, {r});
  WriteResultList(fx.run.WorkFolder, "C-Level1_1.vrb", std::vector<Level1Line>{Header("C1", "C1.."), Bar("=1*1*1")});
  auto ctx = fx.Ctx();
  // Levels 4, 2 and 1 are requested for floor 1 only.
  MemoPrintRequest req;
  req.Level4 = req.Level2 = req.Level1 = true;
  req.FirstFloor = 1;
  req.LastFloor = 1;
  PrintMemoPattern1(ctx, req);
  std::vector<QString> titles;
  for (const auto& page : fx.target.Pages()) titles.push_back(page->Texts().at(0).text);
  ASSERT_GE(titles.size(), 3u);
  EXPECT_EQ(titles.front(), "P・部位別総集計表");
  EXPECT_EQ(titles.back(), "P・各部位計算式詳細  [ 1F/柱 ]");
  // Numbering starts at 5, so the last of n pages is No 4 + n, right-aligned in ten places.
  EXPECT_TRUE(fx.target.Pages().back()->FindText(QString("No %1").arg(4 + static_cast<int>(titles.size()), 10)));
  EXPECT_EQ(fx.s.MemoStartPage + fx.s.MemoPageCount, 5 + static_cast<int>(titles.size()));
}

}  // namespace
}  // namespace vorb
