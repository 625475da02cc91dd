// The take-off evidence reports on small rooms: the documents read back
// from PDFs with pdftotext, the laid-out pages where a position matters,
// and the export grid and workbook.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <regex>

#include "../items/ItemTestHelpers.h"
#include "../quantities/MeasureFixture.h"
#include "common/Files.h"
#include "support/PdfText.h"
#include "takeoff/draw/CfTypeAExport.h"
#include "takeoff/draw/CfTypeAReports.h"
#include "takeoff/geometry/CfAreaFormula.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfRoomEdit.h"

namespace vorb::test {
namespace {

using Types = std::array<bool, kReportTypes>;
// Each mask turns on exactly one report. The positions follow the order the names give (A1, A1s,
// A2, A3, A4), and the mixed masks written out in later tests use the same order.
constexpr Types kOnlyA1{true, false, false, false, false}, kOnlyA1s{false, true, false, false, false},
    kOnlyA2{false, false, true, false, false}, kOnlyA3{false, false, false, true, false},
    kOnlyA4{false, false, false, false, true};

// Builds on MeasureFixture, which supplies d, e, w and work. Tests shape the room through e, then
// call Pages, Pdf or Export, which all read the same source and the shared choice c.
struct TypeAReports : MeasureFixture {
  // Tests set Rooms, WideRatio, Binding, FirstPage and PageNumbers here directly; Types is set
  // only through Pages. Export therefore sees whatever Types the last Pages call left.
  CfReportChoice c;

  // Unless a test changes these values, each test prints the room open in the editor. It is on
  // page 0, with edit state 2 and named 事務室, and Rooms 0 chooses that single room. The name shows
  // up in the export as <事務室>.
  void SetUp() override {
    MeasureFixture::SetUp();
    e.Page1 = 0;
    e.RoomEditState = 2;
    e.Room.room.SetStr(28, 100, "事務室");
    e.Room.room.SetI32(20, 0);
    // Rooms 1 prints every room of the active tab, and -1 prints nothing (see the tests near the
    // end).
    c.Rooms = 0;
  }
  // Sets the editor page and the room record's value at offset 20 together, so the report sees the
  // same tab from both. The insulation tests (tab 5) and the page-break tests (tab 2) rely on
  // this.
  void Tab(int tab) {
    e.Page1 = tab;
    e.Room.room.SetI32(20, tab);
  }
  // Lays out the chosen reports without writing a file and returns the recorded drawing, so tests
  // can look at item kinds, colours and positions. 本館 is the building name; it comes back as the
  // title 【本館】 and in the 本館-内部-… room headings.
  std::shared_ptr<RecordingCanvas> Pages(const Types& types) {
    c.Types = types;
    CfReportSource src{d, e, w, "本館"};
    return LayOutTypeAReports(src, c);
  }
  // The document as pdftotext reads it; pages end in a form feed.
  QString Pdf(const Types& types) {
    // Every call overwrites the same file in the work directory, so each read sees only the last
    // document.
    const QString file = QString::fromStdString((work / "typea.pdf").string());
    // A failed write is recorded, but the test still goes on to read whatever file is there.
    EXPECT_TRUE(WritePdf(file, TypeAReportJob(Pages(types))));
    return PdfText(file);
  }
  // pdftotext ends each page with a form feed. The split therefore gives one string per page plus
  // a trailing piece, which is why paging tests ask for at least two parts.
  static QStringList PdfPages(const QString& text) { return text.split('\f'); }
  // Matches the anchor x exactly and keeps drawing order. Columns are found as a multiple of
  // kReportPageWidth/100 plus 4, and the first text found in a column is its heading.
  static std::vector<QString> TextsAt(const RecordingCanvas& r, int x) {
    std::vector<QString> out;
    for (const auto& t : r.Texts())
      if (t.points[0].x() == x) out.push_back(t.text);
    return out;
  }
  // Fills a fresh grid on each call from the same source and choice that Pages uses.
  std::vector<CfExportRow> Export() {
    CfReportSource src{d, e, w, "本館"};
    std::vector<CfExportRow> grid;
    FillTypeAExportGrid(src, c, grid);
    return grid;
  }
  // Returns the first row whose cell in column col equals text, or -1 if none does. Callers pass
  // only columns that exist in the grid rows.
  static int RowOf(const std::vector<CfExportRow>& g, int col, const std::string& text) {
    for (size_t r = 0; r < g.size(); ++r)
      if (g[r][static_cast<size_t>(col)] == text) return static_cast<int>(r);
    return -1;
  }
};

// Wraps the check in a bare if, so the macro must stand as a statement of its own at the start of
// the test body.
#define NEED_PDFTOTEXT() \
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext missing"

// A regular polygon of radius 5 is used. Six walls fill one elevation sheet; a seventh wall starts
// a second sheet, and only then does the seventh wall's heading appear.
TEST_F(TypeAReports, ElevationSheetsHoldSixWallsEach) {
  NEED_PDFTOTEXT();
  const struct {
    int corners;
    std::vector<QString> footers, absent;
  } cases[] = {
      {6, {"TypeA1s-#1-(立面展開図)"}, {"TypeA1s-#2-(立面展開図)"}},
      {7, {"TypeA1s-#1-(立面展開図)", "TypeA1s-#2-(立面展開図)"}, {"TypeA1s-#3-(立面展開図)"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.corners);
    std::vector<GeoPoint> pts;
    // Corner i lies at angle 2πi/n. For n = 6 the first two corners are (5, 0) and (2.5, 4.33).
    for (int i = 0; i < k.corners; ++i)
      pts.push_back({static_cast<float>(5 * std::cos(2 * std::numbers::pi * i / k.corners)),
                     static_cast<float>(5 * std::sin(2 * std::numbers::pi * i / k.corners))});
    // Outline replaces the previous case's lines, so each case prints only its own polygon.
    Outline(pts, {"RC壁"});
    const QString text = Pdf(kOnlyA1s);
    for (const QString& f : k.footers) EXPECT_TRUE(text.contains(f)) << f.toStdString();
    for (const QString& f : k.absent) EXPECT_FALSE(text.contains(f)) << f.toStdString();
    EXPECT_TRUE(text.contains("#7RC壁 [W=") == (k.corners == 7));
  }
}

TEST_F(TypeAReports, ElevationOpeningsAreColouredByTheDeductionLimit) {
  Box(8, 4, {"RC壁"});
  Opening(0, "W1", 0.4f, 0.9f, 0, 0.9f);  // 0.36 m² ≤ 0.5: silver
  Opening(1, "D1", 0.8f, 2.0f, 0);        // a door breaking the skirting: blue
  Opening(2, "W2", 1.8f, 1.2f, 1, 0.9f);  // a window: aqua
  const auto pages = Pages(kOnlyA1s);
  // The background is the fill whose first point equals the label's anchor. A missing label gives
  // an invalid colour, so the comparisons below fail instead of reading through a null pointer.
  auto backOf = [&](const QString& name) {
    const RecordingCanvas::Item* t = pages->FindText(name);
    EXPECT_NE(t, nullptr) << name.toStdString();
    if (!t) return QColor();
    for (const auto& it : pages->Items())
      if (it.kind == RecordingCanvas::Kind::Fill && it.points[0] == t->points[0]) return it.fillColor;
    return QColor();
  };
  EXPECT_EQ(backOf("W1"), QColor(192, 192, 192));
  EXPECT_EQ(backOf("D1"), QColor(Qt::blue));
  EXPECT_EQ(backOf("W2"), QColor(Qt::cyan));
  // The opening's size is printed as width*height with three decimals.
  EXPECT_NE(pages->FindText("0.400*0.900"), nullptr);
}

TEST_F(TypeAReports, RectangleRoomIsOnePieceEqualToHta) {
  NEED_PDFTOTEXT();
  Box(8, 4, {"RC壁"});
  // 8 × 4 = 32.00 m², and a plain rectangle needs only one piece, so #2 must not appear.
  const QString text = Pdf(kOnlyA2);
  EXPECT_TRUE(text.contains("TypeA2-(平面面積根拠図・式)"));
  EXPECT_TRUE(text.contains("HTA(床面積)=32.00m2"));
  EXPECT_TRUE(text.contains("#1"));
  EXPECT_FALSE(text.contains("#2"));
  // The piece's result and the HTA row.
  EXPECT_EQ(text.count("32.00"), 3);
}

// Worked numbers for the first case: legs 4 and 3 give a hypotenuse of 5, and the height onto it
// is 4·3/5 = 2.4, so (5.000*2.400)/2 = 6. For the box, the diagonal is √80 = 8.944, the height
// onto it is 32/8.944 = 3.578, and each half is 16.
TEST_F(TypeAReports, TriangleMethodListsBaseTimesHeightPieces) {
  d.Condition.AreaMethod = kAreaTrianglesFirst;
  // A right-angled triangle 4 × 3 and a 8 × 4 box: one piece each side of
  // the diagonal for the box.
  const struct {
    std::vector<GeoPoint> pts;
    std::vector<QString> rows;
    QString hta;
  } cases[] = {
      {{{0, 0}, {4, 0}, {0, 3}}, {"(5.000*2.400)/2"}, "HTA(床面積)=6.00m2"},
      {{{0, 0}, {8, 0}, {8, 4}, {0, 4}}, {"(8.944*3.578)/2", "(8.944*3.578)/2"}, "HTA(床面積)=32.00m2"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.hta.toStdString());
    Outline(k.pts, {"RC壁"});
    const auto pages = Pages(kOnlyA2);
    ASSERT_EQ(pages->Pages(), 1);
    EXPECT_NE(pages->FindText(k.hta), nullptr);
    int formulas = 0;
    // All rows in a case hold the same formula, so counting texts equal to the first row counts
    // every piece.
    for (const auto& t : pages->Texts()) formulas += t.text == k.rows.front();
    EXPECT_EQ(formulas, static_cast<int>(k.rows.size()));
    // No label follows the last piece: #2 is absent for the triangle and #3 for the box.
    EXPECT_EQ(pages->FindText("#" + QString::number(k.rows.size() + 1)) != nullptr, false);
    // Heights drawn in aqua, one per piece; the shared diagonal once.
    int heights = 0, blue = 0;
    // Among width-5 lines, aqua ones are heights and blue ones are triangle sides. One triangle
    // has 3 sides; two triangles have 6 sides, less the diagonal they share, which gives 5.
    for (const auto& it : pages->Items()) {
      if (it.kind != RecordingCanvas::Kind::Line || it.penWidth != 5) continue;
      heights += it.penColor == QColor(Qt::cyan);
      blue += it.penColor == QColor(Qt::blue);
    }
    EXPECT_EQ(heights, static_cast<int>(k.rows.size()));
    EXPECT_EQ(blue, 3 * static_cast<int>(k.rows.size()) - (k.rows.size() > 1 ? 1 : 0));
    // Base and height lengths stand on white boxes laid under them, from
    // the text's corner, over the lines they cross.
    const auto& items = pages->Items();
    int lengths = 0;
    // Drawing order matters here: each length label in this font must come directly after a white
    // four-point polygon that starts at the text's anchor. Each piece has a base and a height, so
    // there are two labels per piece.
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].kind != RecordingCanvas::Kind::Text || items[i].font.name != "ＭＳゴシック") continue;
      ++lengths;
      ASSERT_GT(i, 0u);
      const auto& box = items[i - 1];
      EXPECT_EQ(box.kind, RecordingCanvas::Kind::FillPolygon) << items[i].text.toStdString();
      EXPECT_EQ(box.fillColor, QColor(Qt::white));
      ASSERT_EQ(box.points.size(), 4u);
      EXPECT_EQ(box.points[0], items[i].points[0]);
    }
    EXPECT_EQ(lengths, 2 * static_cast<int>(k.rows.size()));
  }
  // The triangle method writes no export rows.
  EXPECT_EQ(RowOf(Export(), 2, "[床/天井]"), -1);
}

// Half a circle of radius 2 is π·2²/2 = 6.283, which is why the row ends in .28. The square's two
// triangles plus the arc piece bring the labels up to #3.
TEST_F(TypeAReports, TriangleMethodListsAnArcPieceByItsRadius) {
  d.Condition.AreaMethod = kAreaTrianglesFirst;
  Box(4, 4, {"RC壁"});
  // The top edge bulges out as a half circle of radius 2 about (2, 4).
  CfLineRec& top = Lines(CfRoomRecords::kLines)[2];
  // Three writes joined by commas; the values are those the comment above describes.
  top.SetF32(44, 2), top.SetF32(48, 4), top.SetF32(52, 2);
  const auto pages = Pages(kOnlyA2);
  EXPECT_NE(pages->FindText("ﾗｼﾞｱﾝ比と半径=2.000で算出"), nullptr);
  bool arcRow = false;
  for (const auto& t : pages->Texts()) arcRow = arcRow || (t.text.startsWith("*") && t.text.endsWith(".28"));
  EXPECT_TRUE(arcRow);  // the half circle's 6.28 m²
  EXPECT_NE(pages->FindText("#3"), nullptr);
}

// The room is 16 × 2, eight times as wide as high, which is more than the ratio 7. It draws its
// six outline lines at width 3, four lines at width 10 in red, and blue width-5 piece lines.
TEST_F(TypeAReports, AWideRoomsPiecesAreDrawnInTwoTiersUnderItsOutline) {
  // 16 × 2 by rectangles: the outline moved up, the left half's rightmost
  // piece marked red on it, every piece in blue below.
  Outline({{0, 0}, {6, 0}, {6, 1}, {16, 1}, {16, 2}, {0, 2}}, {"RC壁"});
  c.WideRatio = "7";
  const auto pages = Pages(kOnlyA2);
  int red = 0, blue = 0, green = 0;
  for (const auto& it : pages->Items()) {
    if (it.kind != RecordingCanvas::Kind::Line) continue;
    red += it.penWidth == 10 && it.penColor == QColor(Qt::red);
    blue += it.penWidth == 5 && it.penColor == QColor(Qt::blue);
    green += it.penWidth == 3;
  }
  EXPECT_EQ(green, 6);
  EXPECT_EQ(red, 4);
  EXPECT_GT(blue, 0);
  // A tall room shows its outline only.
  Outline({{0, 0}, {2, 0}, {2, 16}, {0, 16}}, {"RC壁"});
  int piecesDrawn = 0;
  const auto tall = Pages(kOnlyA2);
  for (const auto& it : tall->Items())
    piecesDrawn += it.kind == RecordingCanvas::Kind::Line && it.penWidth == 5;
  EXPECT_EQ(piecesDrawn, 0);
}

TEST_F(TypeAReports, InsulationTabStatesTheFoldBackAreas) {
  NEED_PDFTOTEXT();
  // Builds an 8 m line along the bottom edge named 断熱, with the two values at offsets 56 and 64
  // set from the arguments.
  auto foldLine = [](float fold, float outside) {
    CfLineRec l = Line(0, 0, 8, 0, "断熱");
    l.SetF32(56, fold);
    l.SetF32(64, outside);
    return l;
  };
  const struct {
    const char* name;
    std::vector<CfLineRec> floor, ceiling;
    std::vector<QString> present, absent;
  } cases[] = {
      {"no floor lines", {}, {}, {"床断熱無し= 0m2", "天井断熱無し= 0m2"}, {"断熱外面積"}},
      {"whole floor", {foldLine(9999, 0)}, {}, {"床断熱全面積 = 32.00m2"}, {"断熱外面積"}},
      {"ceiling folded back as the floor",
       {foldLine(-0.5f, 2)},
       {foldLine(-0.5f, 2)},
       {"床断熱折返面積 = 30.00m2 *赤線折返値 = 0.50m", "天井断熱折返面積 = 30.00m2 *赤線(=床線)折返値 = 0.50m",
        "*30.00m2 = 32.00 - 2.00", "*面積 = HTA - 断熱外面積"},
       {"青線"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Tab(5);
    Box(8, 4, {"RC壁"});
    // An empty vector leaves that side without lines, which the first case prints as 0 m².
    Lines(CfRoomRecords::kHMFloor) = k.floor;
    Lines(CfRoomRecords::kHMCeiling) = k.ceiling;
    const QString text = Pdf(kOnlyA2);
    EXPECT_TRUE(text.contains("HTA(断熱枠内面積)=32.00m2"));
    for (const QString& p : k.present) EXPECT_TRUE(text.contains(p)) << p.toStdString();
    for (const QString& p : k.absent) EXPECT_FALSE(text.contains(p)) << p.toStdString();
  }
}

TEST_F(TypeAReports, MemberSheetPagesAfterFortyThreeRowsWithTheMargin) {
  NEED_PDFTOTEXT();
  Box(8, 4, {"RC壁"});
  const struct {
    bool binding;
    int items, lastOnFirst;
  } cases[] = {{true, 44, 43}, {false, 49, 48}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.items);
    c.Binding = k.binding;
    e.Room.items.clear();
    for (int i = 1; i <= k.items; ++i) e.Room.items.push_back(Item(101, "床材" + std::to_string(i), 1.0f));
    const QStringList pages = PdfPages(Pdf(kOnlyA4));
    ASSERT_GE(pages.size(), 2);
    const QString last = "床材" + QString::number(k.lastOnFirst), next = "床材" + QString::number(k.lastOnFirst + 1);
    // The trailing newline or end-of-page check makes sure the whole name matched, not just the
    // start of a longer one.
    EXPECT_TRUE(pages[0].contains(last + "\n") || pages[0].endsWith(last));
    EXPECT_FALSE(pages[0].contains(next));
    EXPECT_TRUE(pages[1].contains(next));
    EXPECT_TRUE(pages[1].contains("TypeA4-#2(部材計算調書)"));
  }
}

TEST_F(TypeAReports, WallFormulasWrapAtASignOrSixtyBytes) {
  // 69 bytes, then "+" and 30 more; a formula without signs whose 60th
  // byte is the first of a double-byte character.
  const std::string head(69, '1'), tail = "+" + std::string(30, '2');
  const std::string noSign = std::string(59, '3') + "Ａ" + std::string(39, '4');
  const struct {
    std::string formula;
    std::vector<std::string> rows;
  } cases[] = {
      {head + tail, {head, tail}},
      {noSign, {std::string(59, '3'), "Ａ" + std::string(39, '4')}},
      {"1.000*2.400", {"1.000*2.400"}},
  };
  Box(8, 4, {"RC壁"});
  for (const auto& k : cases) {
    SCOPED_TRACE(k.formula);
    e.Room.items = {Item(301, "壁材", 19.2f, k.formula)};
    const auto pages = Pages(kOnlyA4);
    const int u = kReportPageWidth / 100;
    // Below the headings 備考 and 結果.
    const auto notes = TextsAt(*pages, 62 * u + 4);
    // The notes column holds its heading plus one text per wrapped row.
    ASSERT_EQ(notes.size(), k.rows.size() + 1);
    for (size_t i = 0; i < k.rows.size(); ++i) EXPECT_EQ(notes[i + 1].toStdString(), k.rows[i]);
    // The quantity stands on the first row only.
    EXPECT_EQ(TextsAt(*pages, 39 * u + 4).size(), 2u);
  }
}

TEST_F(TypeAReports, MemberSheetLeavesOutHeadingsAndInsulationTrims) {
  Box(8, 4, {"RC壁"});
  const struct {
    int tab;
    std::vector<CfItemRec> items;
    std::vector<std::string> names, notes, comments;
  } cases[] = {
      {0, {Item(101, "*下地", 1), Item(101, "↑"), Item(101, "床材", 2)}, {"床材"}, {}, {}},
      {5, {Item(401, "巾木断熱", 1), Item(401, "↑"), Item(101, "床断熱", 2)}, {"床断熱"}, {}, {}},
      {0, {Item(201, "天井材", 2, "8.000*4.000⇒仕上面積")}, {"天井材"}, {"8.000*4.000"}, {"仕上面積"}},
      {0, {Item(501, "雑", 2, "A[1]")}, {"雑"}, {}, {}},
  };
  const int u = kReportPageWidth / 100;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.names.front());
    Tab(k.tab);
    e.Room.items = k.items;
    const auto pages = Pages(kOnlyA4);
    auto strings = [&](int x) {
      std::vector<std::string> out;
      for (const QString& s : TextsAt(*pages, x)) out.push_back(s.toStdString());
      return out;
    };
    // Names sit at 3u+4, notes at 62u+4 and comments at 55u+4. In each column the first text is
    // the heading and is dropped before comparing.
    std::vector<std::string> names = strings(3 * u + 4);
    names.erase(names.begin());  // the heading
    EXPECT_EQ(names, k.names);
    auto notes = strings(62 * u + 4), comments = strings(55 * u + 4);
    notes.erase(notes.begin()), comments.erase(comments.begin());
    EXPECT_EQ(notes, k.notes);
    EXPECT_EQ(comments, k.comments);
  }
}

TEST_F(TypeAReports, WallFormulasListOpeningsAndTotalThePrintedValues) {
  NEED_PDFTOTEXT();
  Box(8, 4, {"RC壁", "LGS壁"});
  Opening(0, "W1", 1.8f, 1.2f, 1, 0.9f);
  Opening(0, "W2", 0.9f, 1.2f, 1, 0.9f);
  Opening(1, "D1", 0.8f, 2.0f, 0);
  // Worked numbers: each wall is 2.4 high, so the 8 m wall is 19.2 m². Less 1.8·1.2 = 2.16 and
  // 0.9·1.2 = 1.08, that leaves 15.96. The walls then total 15.96 + 9.60 + 19.20 + 9.60 = 54.36.
  Lines()[0].SetF32(kLineUpperArea, 19.2f - 2.16f - 1.08f);
  const QString text = Pdf(kOnlyA3);
  EXPECT_TRUE(text.contains("-W1[1.800*1.200]-W2[0.900*1.200]"));
  EXPECT_TRUE(text.contains("-3.24"));
  EXPECT_TRUE(text.contains("A1=15.96"));
  EXPECT_TRUE(text.contains("-D1[0.800]"));
  // Walls 15.96 + 9.60 + 19.20 + 9.60.
  EXPECT_TRUE(text.contains("54.36"));
  EXPECT_TRUE(text.contains("全巾木総長"));
  EXPECT_TRUE(text.contains("全廻縁総長"));
}

// A1 with A4 takes two pages and A4 alone takes one. On tab 2, A2 adds no page, so both mixes
// there take only one.
TEST_F(TypeAReports, PageBreaksFollowTheChosenReports) {
  Box(8, 4, {"RC壁"});
  e.Room.items = {Item(101, "床材", 1)};
  const struct {
    Types types;
    int tab, pages;
  } cases[] = {
      {{true, false, false, false, true}, 0, 2},
      {kOnlyA4, 0, 1},
      {{false, false, true, true, false}, 0, 2},
      // On 軸関連 the plan area report is not made and takes no page.
      {{true, false, true, false, false}, 2, 1},
      {{false, false, true, true, false}, 2, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << ReportFlagsOf(CfReportChoice{0, k.types}) << " tab " << k.tab);
    Tab(k.tab);
    EXPECT_EQ(Pages(k.types)->Pages(), k.pages);
  }
}

TEST_F(TypeAReports, PageNumbersRunOnAcrossReportsUnlessCleared) {
  Box(8, 4, {"RC壁"});
  e.Room.items = {Item(101, "床材", 1)};
  // Four reports numbered from 7 run through No.10. Turning PageNumbers off leaves no number text
  // at all.
  c.FirstPage = "7";
  auto pages = Pages({true, false, true, true, true});
  EXPECT_NE(pages->FindText("No.7"), nullptr);
  EXPECT_NE(pages->FindText("No.10"), nullptr);
  EXPECT_EQ(pages->FindText("No.11"), nullptr);
  c.PageNumbers = false;
  pages = Pages({true, false, true, true, true});
  EXPECT_EQ(pages->FindText("No.7"), nullptr);
}

// Two points give an outline with zero width or zero height. The tables still print, but no
// width-10 room line is drawn.
TEST_F(TypeAReports, ARoomWithoutWidthPrintsItsTablesButNoPlan) {
  const struct {
    const char* name;
    std::vector<GeoPoint> pts;
  } cases[] = {{"no width", {{0, 0}, {0, 3}}}, {"no height", {{0, 0}, {5, 0}}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Outline(k.pts, {"RC壁"});
    e.Room.items = {Item(101, "床材", 1, "A[1]")};
    const auto pages = Pages({true, false, true, false, false});
    EXPECT_NE(pages->FindText("[面積関係]"), nullptr);
    EXPECT_NE(pages->FindText("床材"), nullptr);
    for (const auto& it : pages->Items()) EXPECT_NE(it.penWidth, 10) << "a room line was drawn";
  }
}

TEST_F(TypeAReports, RoomPlanNumbersItsLinesAndGroupsShortOnes) {
  // A 6 × 4 room whose top wall has a 1.2 m recess of three short lines.
  Outline({{0, 0}, {6, 0}, {6, 4}, {3.6f, 4}, {3.6f, 3.6f}, {3.2f, 3.6f}, {3.2f, 4}, {0, 4}}, {"RC壁"});
  e.Room.items = {Item(101, "床仕上", 24, "A[1]"), Item(401, "巾木", 20, "L[1]")};
  const auto pages = Pages(kOnlyA1);
  for (const char* label : {"#1", "#2", "#3", "#4-5-6", "#7", "#8"}) EXPECT_NE(pages->FindText(label), nullptr) << label;
  EXPECT_EQ(pages->FindText("#5"), nullptr);
  EXPECT_NE(pages->FindText("(S.L.-F.L.=0.000m) C.H.(天井高)=2.400m"), nullptr);
  // The area entry comes before the length heading, the length entry after it.
  const auto* area = pages->FindText("床仕上");
  const auto* head = pages->FindText("[長さ/周長関係]");
  const auto* length = pages->FindText("巾木");
  ASSERT_TRUE(area && head && length);
  // The y positions show the area entry above the length heading and the length entry below it.
  EXPECT_LT(area->points[0].y(), head->points[0].y());
  EXPECT_GT(length->points[0].y(), head->points[0].y());
}

TEST_F(TypeAReports, AWideRoomIsDrawnWholeAndInTwoHalves) {
  // 16 × 2: eight times as wide as high. The middle vertical crosses
  // lines 1 and 4, which with those between form the first half.
  Outline({{0, 0}, {10, 0}, {16, 0}, {16, 2}, {6, 2}, {0, 2}}, {"RC壁"});
  const struct {
    const char* ratio;
    int drawn;
  } cases[] = {{"7", 6 + 4 + 2}, {"9", 6}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.ratio);
    c.WideRatio = k.ratio;
    const auto pages = Pages(kOnlyA1);
    int drawn = 0;
    for (const auto& it : pages->Items()) drawn += it.kind == RecordingCanvas::Kind::Line && it.penWidth == 10;
    EXPECT_EQ(drawn, k.drawn);
    // However often the room is drawn, each line label appears once.
    for (const char* label : {"#1", "#2", "#3", "#4", "#5", "#6"}) {
      int n = 0;
      for (const auto& t : pages->Texts()) n += t.text == label;
      EXPECT_EQ(n, 1) << label;
    }
  }
}

TEST_F(TypeAReports, AllRoomsPrintsTheActiveTabsRoomsOnly) {
  NEED_PDFTOTEXT();
  // Each room copies the lines that Box has just built and stores their count at offset 148. The
  // editor's lines therefore change on every call.
  auto room = [&](const std::string& name, int tab) {
    CfRoomRecords r;
    r.room.SetI32(20, tab);
    r.room.SetStr(28, 100, name);
    r.room.SetF32(132, 2.4f);
    Box(6, 4, {"RC壁"});
    r.lines[CfRoomRecords::kLines] = Lines();
    r.room.SetI32(148, static_cast<int32_t>(Lines().size()));  // its line run
    return r;
  };
  // The editor stays on tab 0, so only the two tab-0 rooms print.
  PutRoomRecords(d, {room("会議室", 0), room("外壁面", 1), room("倉庫", 0)});
  c.Rooms = 1;
  const QStringList pages = PdfPages(Pdf(kOnlyA1));
  const QString all = pages.join("\f");
  EXPECT_TRUE(all.contains("本館-内部-会議室"));
  EXPECT_TRUE(all.contains("本館-内部-倉庫"));
  EXPECT_FALSE(all.contains("外壁面"));
  // Each room on its own page; the room list ends on its last row.
  EXPECT_TRUE(pages[0].contains("会議室") && !pages[0].contains("倉庫"));
  // Row 2 is the last of the three rooms. After printing, the editor holds that room (倉庫) and its
  // four box lines.
  EXPECT_EQ(e.RoomGridRow, 2);
  // The last room printed is the one in the editor, with its lines.
  EXPECT_EQ(e.Room.room.Name(), "倉庫");
  EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(TypeAReports, NoRoomChoiceOrNoRoomShownPrintsNothing) {
  Box(8, 4, {"RC壁"});
  // With Rooms at -1, nothing is drawn at all. With Rooms 0 but no room open, the guard returns
  // its message. A first page that is not a whole number makes Pages throw.
  c.Rooms = -1;
  EXPECT_TRUE(Pages(kOnlyA1)->Items().empty());
  c.Rooms = 0;
  e.RoomEditState = 0;
  EXPECT_EQ(ReportRoomGuard(c, e), "個別部屋印刷は印刷対象部屋を指定しなければなりません。");
  c.FirstPage = "1x";
  EXPECT_THROW(Pages(kOnlyA1), std::invalid_argument);
}

// --- export ---

TEST_F(TypeAReports, ExportStartsWithTitleRoomAndAreaPieces) {
  Box(8, 4, {"RC壁"});
  // Row 2 of the room list is printed as 部屋 #3. The area pieces start at grid row 5, with the area
  // value in column 4.
  e.RoomGridRow = 2;
  const auto g = Export();
  ASSERT_GE(g.size(), 6u);
  EXPECT_EQ(g[0][2], "【本館】");
  EXPECT_EQ(g[1], CfExportRow{});
  EXPECT_EQ(g[2][0], "部屋 #3");
  EXPECT_EQ(g[2][2], "<事務室>");
  EXPECT_EQ(g[3][2], "[床/天井]");
  EXPECT_EQ(g[5][1], "#1");
  EXPECT_EQ(g[5][2], "矩形");
  EXPECT_EQ(g[5][4], "32.00");
  EXPECT_EQ(g[6][2], "<床・天井面積計 *HTA>");
  EXPECT_EQ(g[6][4], "32.00");
  // Skirting and cornice sections on every tab.
  EXPECT_GE(RowOf(g, 2, "[巾木]"), 0);
  EXPECT_GE(RowOf(g, 2, "[廻縁]"), 0);
}

TEST_F(TypeAReports, ExportDeductsOnlyOpeningsAboveTheLimit) {
  Box(8, 4, {"RC壁"});
  Opening(0, "W1", 0.4f, 0.9f, 1, 0.9f);
  Opening(1, "W2", 1.8f, 1.2f, 1, 0.9f);
  // As the plan places them, the records' texts end at the height.
  for (CfOpeningIndexRec& o : e.Room.openings) {
    const std::string t = o.Str(12, 255);
    o.SetStr(12, 255, t.substr(0, t.size() - 1));
  }
  const auto g = Export();
  const int walls = RowOf(g, 2, "[壁]");
  ASSERT_GT(walls, 0);
  // Rows of the wall section: "#1" is the first line after the headings.
  EXPECT_EQ(g[static_cast<size_t>(walls + 2)][1], "#1");
  // W1's 0.36 m² is under the limit, so it is listed but deducts 0.00. W2 takes 2.16 off the
  // second wall: 4·2.4 − 2.16 = 7.44.
  EXPECT_EQ(g[static_cast<size_t>(walls + 2)][4], "19.20");
  EXPECT_EQ(g[static_cast<size_t>(walls + 2)][7], "-0.00");
  EXPECT_EQ(g[static_cast<size_t>(walls + 2)][8], "-W1[0.400*0.900]");
  EXPECT_EQ(g[static_cast<size_t>(walls + 3)][4], "7.44");
  EXPECT_EQ(g[static_cast<size_t>(walls + 3)][7], "-2.16");
}

TEST_F(TypeAReports, ExportClosesEachOpeningsRecordTextWithABracket) {
  Box(8, 4, {"RC壁"});
  Opening(0, "W1", 0.4f, 0.9f, 1, 0.9f);
  // Placed on the plan the record's text ends at the height; the export
  // adds "]" to whatever follows the ":".
  const struct {
    const char* record;
    const char* cell;
  } cases[] = {{"0.000\\0.000_400.000\\0.000:W1[0.400*0.900", "-W1[0.400*0.900]"},
               {"0.000\\0.000_400.000\\0.000:W1[0.400*0.900]", "-W1[0.400*0.900]]"},
               {"0.000\\0.000_400.000\\0.000:", "-]"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.record);
    e.Room.openings[0].SetStr(12, 255, k.record);
    const auto g = Export();
    const int walls = RowOf(g, 2, "[壁]");
    ASSERT_GT(walls, 0);
    EXPECT_EQ(g[static_cast<size_t>(walls + 2)][8], k.cell);
  }
}

TEST_F(TypeAReports, ExportWithoutAreaRowsBeginsAtTheWalls) {
  Box(8, 4, {"RC壁"});
  const struct {
    const char* name;
    int tab, method;
  } cases[] = {{"triangles", 0, kAreaTrianglesFirst}, {"axis tab", 2, kAreaRectanglesFirst}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Tab(k.tab);
    d.Condition.AreaMethod = k.method;
    const auto g = Export();
    ASSERT_GE(g.size(), 2u);
    EXPECT_EQ(g[0], CfExportRow{});
    EXPECT_EQ(g[1][2], "[壁]");
    EXPECT_EQ(RowOf(g, 2, "【本館】"), -1);
  }
}

TEST_F(TypeAReports, ExportMemberRowsFollowThePartOrder) {
  Box(8, 4, {"RC壁"});
  CfItemRec wall = Item(301, "壁材", 19.2f, "8.000*2.400⇒");
  wall.SetStr(kItemRange, 100, "1-2");
  // Rows follow the part code rather than insertion order: floor 101 with its ↑ row, then wall
  // 301, then ceiling 201, and the grid ends after them. The range is shown in brackets. A formula
  // with nothing after ⇒ stays whole in column 9, while the ceiling's column 9 shows only the text
  // after ⇒.
  e.Room.items = {Item(201, "天井材", 32, "8.000*4.000⇒仕上"), wall, Item(101, "*床下地", 32, "HTA"),
                  Item(101, "↑")};
  const auto g = Export();
  const int head = RowOf(g, 9, "補正計算式・調整値");
  ASSERT_GT(head, 0);
  auto row = [&](int k) { return g[static_cast<size_t>(head + k)]; };
  EXPECT_EQ(row(1)[2], "*床下地");
  EXPECT_EQ(row(1)[8], "*元数量");
  EXPECT_EQ(row(2)[2], "↑");
  EXPECT_EQ(row(3)[1], "壁");
  EXPECT_EQ(row(3)[7], "[1-2]");
  EXPECT_EQ(row(3)[9], "8.000*2.400⇒");
  EXPECT_EQ(row(4)[1], "天井");
  EXPECT_EQ(row(4)[9], "仕上");
  EXPECT_EQ(g.size(), static_cast<size_t>(head + 5));
}

// &amp; is decoded last, so text such as &amp;lt; becomes &lt; and is not decoded a second time
// into <.
std::string XmlText(std::string s) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                 {"&amp;", "&"}})
    for (size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
  return s;
}

// The cells of the first sheet of a workbook: "A1" → text.
std::map<std::string, std::string> WorkbookCells(const fs::path& book) {
  // Prints one member of the archive through unzip. If the pipe cannot be opened, the result is an
  // empty string.
  auto unzip = [&](const char* member) {
    std::string out;
    const std::string cmd = "unzip -p '" + book.string() + "' " + member;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    if (p) pclose(p);
    return out;
  };
  std::vector<std::string> strings;
  const std::string shared = unzip("xl/sharedStrings.xml");
  // Matches are pushed in order, so a vector position stands for the shared-string number that
  // sheet cells refer to.
  const std::regex si("<si><t[^>]*>([^<]*)</t></si>");
  for (auto it = std::sregex_iterator(shared.begin(), shared.end(), si); it != std::sregex_iterator(); ++it)
    strings.push_back((*it)[1]);
  std::map<std::string, std::string> cells;
  const std::string sheet = unzip("xl/worksheets/sheet1.xml");
  // Only cells typed t="s" with a number are read; a number past the list gives "?".
  const std::regex cell("<c r=\"([A-Z]+[0-9]+)\"[^>]*t=\"s\"[^>]*><v>([0-9]+)</v></c>");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), cell); it != std::sregex_iterator(); ++it) {
    const size_t k = std::stoul((*it)[2]);
    cells[(*it)[1]] = k < strings.size() ? XmlText(strings[k]) : "?";
  }
  return cells;
}

TEST_F(TypeAReports, WorkbookHoldsTheGridAsTexts) {
  Box(8, 4, {"RC壁"});
  CfReportSource src{d, e, w, "本館"};
  std::vector<CfExportRow> grid;
  const fs::path book = ExportTypeAWorkbook(src, c, grid);
  // Grid row r and column k land in cell column letter k+1, row r+1. So the area at grid [5][4] is
  // E6, and blank row 1 leaves no A2 or C2. The default list row gives 部屋 #1.
  EXPECT_EQ(book, work / PathOf("本館_TypeA.xlsx"));
  const auto cells = WorkbookCells(book);
  EXPECT_EQ(cells.at("C1"), "【本館】");
  EXPECT_FALSE(cells.count("A2") || cells.count("C2"));
  EXPECT_EQ(cells.at("A3"), "部屋 #1");
  EXPECT_EQ(cells.at("C3"), "<事務室>");
  EXPECT_EQ(cells.at("E6"), "32.00");
}

}  // namespace
}  // namespace vorb::test
