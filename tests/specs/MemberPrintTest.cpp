// The printed member schedule, read back from the text of the printed
// document: number cells, the sheets' special cells, page breaks and the
// additional-quantity lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/Cp932.h"
#include "specs/draw/MemberPrint.h"

namespace vorb {
namespace {

// An A4 landscape page at 600 dpi.
constexpr int kW = 7016, kH = 4960;

struct Geometry {
  int R = kH * 25 / 200;
  int P = (kH - R) / 32;
  int g = kW * 89 / 1000;
  int RowY(int r) const { return R + R / 60 + r * P; }
  int HeadY(int k = 0) const { return R + R / 30 + k * P; }
};

// Fixture holding one print source and one recording canvas. Each test fills src.Lists, prints one
// plan, and then reads texts back from canvas by page and by exact anchor point.
struct MemberPrintSheets : ::testing::Test {
  MemberPrintSource src;
  RecordingCanvas canvas{kW, kH, 600};
  Geometry geo;

  void SetUp() override {
    src.ProjectName = "テスト物件";
    // Entry 0 is empty so that floor entries count from 1. Entry 2 is "B1F" and entry 3 is "1F",
    // which is why sheets printed for floor 3 carry "<1F>" in their titles.
    src.FloorNames = {"", "基礎", "B1F", "1F", "2F"};
    // Rebar kind numbers index RebarNames directly, so kind 2 prints "D13". Formwork kinds, in
    // contrast, start at index 0.
    src.Names.RebarNames[1] = "D10";
    src.Names.RebarNames[2] = "D13";
    src.Names.FormworkNames[0] = "普通型枠";
    src.Names.FormworkNames[1] = "打放し";
    // The concrete name table is a zero-filled byte block. A kind whose slot is left at zero has
    // no name to print.
    src.Names.ConcreteKindNames.assign(7908, 0);
    PutConcreteName(1, "FC21");
    PutConcreteName(2, "FC24");
  }
  // Writes concrete kind n into its 7-byte slot at offset 7·(n−1): first a length byte, then the
  // CP932 bytes. Kind 1 lands at offset 0 and kind 2 at offset 7. A name longer than 6 CP932 bytes
  // would run into the next slot.
  void PutConcreteName(int n, const std::string& name) {
    const std::string b = ToCp932(name);
    auto& t = src.Names.ConcreteKindNames;
    t[7 * (n - 1)] = static_cast<uint8_t>(b.size());
    std::copy(b.begin(), b.end(), t.begin() + 7 * (n - 1) + 1);
  }

  // Each print is a document of its own.
  int Print(const std::vector<MemberSheetRequest>& plan) {
    // A fresh canvas makes each print start at page 1. Without it, texts left from an earlier
    // print in the same test could satisfy At or Has.
    canvas = RecordingCanvas(kW, kH, 600);
    // Returns the number of pages printed; an empty plan result gives 0.
    return PrintMemberSheets(canvas, src, plan);
  }
  // The three flags of a request choose the basic, rebar and addition sheets in that order. Each
  // helper turns on exactly one of them.
  int Basic(int32_t kind, int32_t floor = 1) { return Print({{kind, floor, true, false, false}}); }
  int Rebar(int32_t kind, int32_t floor = 1) { return Print({{kind, floor, false, true, false}}); }
  int Additions(int32_t kind, int32_t floor = 1) { return Print({{kind, floor, false, false, true}}); }

  // The texts of a page at height y, left to right.
  std::vector<std::string> Row(int page, int y) const {
    // Collects every text anchored at exactly height y on the page, keyed by its x.
    std::vector<std::pair<int, std::string>> found;
    for (const auto& it : canvas.Texts())
      if (it.page == page && it.points[0].y() == y) found.emplace_back(it.points[0].x(), it.text.toStdString());
    // A stable sort keeps texts drawn at the same x in drawing order, so the resulting vector
    // stays deterministic.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
  }
  std::vector<std::string> DataRow(int page, int r) const { return Row(page, geo.RowY(r)); }
  // The text at (x, y) of a page, or "<none>".
  std::string At(int page, int x, int y) const {
    for (const auto& it : canvas.Texts())
      if (it.page == page && it.points[0] == QPoint(x, y)) return it.text.toStdString();
    return "<none>";
  }
  bool Has(const std::string& text) const { return canvas.FindText(QString::fromStdString(text)) != nullptr; }
};

FootingLstRec Footing(const std::string& name) {
  FootingLstRec f;
  f.Name = name;
  return f;
}

// c is 7016 / 25 = 280, geo.g / 60 is 10 and geo.g / 120 is 5. The member number sits at x 10, and
// column k's value sits at 280·k + 5.
TEST_F(MemberPrintSheets, NumberCellsFillEightCharactersAndShowZeroAsDots) {
  FootingLstRec f = Footing("F1");
  f.SizeX = 0;
  f.SizeY = 1.5f;
  f.SizeZ = 12.42f;
  f.CalCon = 1;
  f.KatawakuKind = 1;
  f.ConcreteKind = 2;
  src.Lists.Footing = {f};
  EXPECT_EQ(Basic(kLstFooting), 1);
  const int c = kW / 25, y = geo.RowY(1);
  EXPECT_EQ(At(1, geo.g / 60, y), "   1");
  // SizeX of 0 fills the 8-character cell with dots instead of printing "0.000". Non-zero sizes
  // are right-aligned with three decimals.
  EXPECT_EQ(At(1, 3 * c + geo.g / 120, y), "     ...");
  EXPECT_EQ(At(1, 4 * c + geo.g / 120, y), "   1.500");
  EXPECT_EQ(At(1, 5 * c + geo.g / 120, y), "  12.420");
  // CalCon 1 prints "○", while the next flag column prints two spaces for this member.
  EXPECT_EQ(At(1, 20 * c + geo.g / 120, y), "○");
  EXPECT_EQ(At(1, 21 * c + geo.g / 120, y), "  ");
  // Kind 1 of the member is the second formwork kind; concrete kind 2 the second name.
  EXPECT_EQ(At(1, 23 * c + geo.g / 120, y), "打放し");
  // Basic-sheet concrete kind 2 reads the second 7-byte slot, which holds "FC24".
  EXPECT_EQ(At(1, 24 * c + geo.g / 120, y), "FC24");
  EXPECT_TRUE(Has("基礎 < 基本データ >\u3000"));
  EXPECT_TRUE(Has("テスト物件"));
}

TEST_F(MemberPrintSheets, KindsOutsideTheNameTablesPrintBlank) {
  FootingLstRec f = Footing("F1");
  f.KatawakuKind = 500;
  f.ConcreteKind = -3;
  FootingLstRec g = Footing("F2");
  g.KatawakuKind = -1;
  g.ConcreteKind = 102;
  src.Lists.Footing = {f, g};
  EXPECT_EQ(Basic(kLstFooting), 1);
  const int c = kW / 25;
  for (int r : {1, 2}) {
    EXPECT_EQ(At(1, 23 * c + geo.g / 120, geo.RowY(r)), "<none>") << r;
    EXPECT_EQ(At(1, 24 * c + geo.g / 120, geo.RowY(r)), "<none>") << r;
  }
}

// Members per page follow from the rows each member takes. Footings fit 30 a page with one heading
// row. Girder rebar fits 10 a page at three rows each. Slabs and pressure slabs fit 7 a page after
// three heading rows. An empty list prints no page.
TEST_F(MemberPrintSheets, PageBreaksFollowTheRowsAMemberTakes) {
  const struct {
    int32_t kind;
    int members;
    bool rebar;
    int pages;
  } cases[] = {
      {kLstFooting, 30, false, 1}, {kLstFooting, 31, false, 2}, {kLstSlab, 7, false, 1},   {kLstSlab, 8, false, 2},
      {kLstRPlate, 14, false, 2},  {kLstGirder, 10, true, 1},   {kLstGirder, 11, true, 2}, {kLstFooting, 0, false, 0},
  };
  for (const auto& c : cases) {
    // Copies the fixture source so that each case adds its members to clean lists while keeping
    // the fixture's name tables.
    MemberPrintSource s = src;
    for (int i = 0; i < c.members; ++i) {
      const std::string name = "M" + std::to_string(i + 1);
      if (c.kind == kLstFooting) s.Lists.Footing.push_back(Footing(name));
      // Both slab lists are filled, so the same members serve whichever of the two kinds the case
      // prints.
      if (c.kind == kLstSlab || c.kind == kLstRPlate) {
        SlabLstRec sl;
        sl.Name = name;
        RPlateLstRec rp;
        rp.Name = name;
        s.Lists.Slab.push_back(sl);
        s.Lists.RPlate.push_back(rp);
      }
      if (c.kind == kLstGirder) {
        GirderLstRec gr;
        gr.Name = name;
        s.Lists.Girder[3].push_back(gr);
      }
    }
    // A local canvas per case keeps one case's pages from being counted or searched in another.
    RecordingCanvas rc(kW, kH, 600);
    EXPECT_EQ(PrintMemberSheets(rc, s, {{c.kind, 3, !c.rebar, c.rebar, false}}), c.pages)
        << "kind " << c.kind << ", " << c.members << " members";
    // A one-page result has no break to check.
    if (c.pages < 2) continue;
    // The last page starts with its headings and the member after the last full page.
    const int perPage = c.kind == kLstFooting ? 30 : c.kind == kLstGirder ? 10 : 7;
    const int headingRows = c.kind == kLstFooting || c.kind == kLstGirder ? 1 : 3;
    bool heading = false, member = false;
    // Worked example: 31 footings on 2 pages put member 30·1 + 1 = 31 first on page 2. It is
    // padded to "  31" to match the 4-character number cell.
    std::string number = std::to_string(perPage * (c.pages - 1) + 1);
    number.insert(0, 4 - number.size(), ' ');
    for (const auto& it : rc.Texts()) {
      if (it.page != c.pages) continue;
      heading |= it.text == "No";
      // The member must sit on the first data row after the headings of the new page, not just
      // anywhere on it.
      member |= it.text.toStdString() == number && it.points[0].y() == geo.RowY(headingRows);
    }
    EXPECT_TRUE(heading) << c.kind;
    EXPECT_TRUE(member) << c.kind << " " << number;
  }
}

// 1005 footings at 30 a page fill 33 pages with 990 members. The last 15 go to page 34, so member
// 1005 lands on row 15. A 4-digit number fills its cell with no padding.
TEST_F(MemberPrintSheets, EveryMemberOfALongListIsPrinted) {
  for (int i = 0; i < 1005; ++i) src.Lists.Footing.push_back(Footing("F" + std::to_string(i + 1)));
  EXPECT_EQ(Basic(kLstFooting), 34);
  EXPECT_EQ(At(34, geo.g / 60, geo.RowY(15)), "1005");
  EXPECT_TRUE(Has("F1005"));
}

TEST_F(MemberPrintSheets, BaseColumnTopAndMainBarRise) {
  BColumnLstRec a, b;
  a.Name = "C1";
  a.BaseTop = kBColumnToTop;
  a.MainBarRise = kBColumnToTop;
  b.Name = "C2";
  b.BaseTop = 0.3f;
  b.MainBarRise = 0.5f;
  src.Lists.BColumn[2] = {a, b};
  EXPECT_EQ(Basic(kLstBColumn, 2), 1);
  // The basic base-column sheet uses 14 columns, so c14 is 501. The rebar sheet below uses 25
  // columns.
  const int c14 = kW / 14;
  // kBColumnToTop prints a fixed label instead of a level. A real value prints as "SL" with three
  // decimals and "m".
  EXPECT_EQ(At(1, 13 * c14 + geo.g / 120, geo.RowY(1)), "基礎梁天端");
  EXPECT_EQ(At(1, 13 * c14 + geo.g / 120, geo.RowY(2)), "SL 0.300m");
  // Floor entry 2 is "B1F" from the fixture's floor names.
  EXPECT_TRUE(Has("基礎柱 <B1F>   < 基本データ >\u3000"));
  EXPECT_EQ(Rebar(kLstBColumn, 2), 1);
  const int c25 = kW / 25;
  EXPECT_EQ(At(1, 23 * c25 + geo.g / 120, geo.RowY(1)), "天端まで");
  EXPECT_EQ(At(1, 23 * c25 + geo.g / 120, geo.RowY(2)), "0.500m");
  EXPECT_TRUE(Has("基礎柱 <B1F>   < 鉄筋 >"));
}

TEST_F(MemberPrintSheets, ColumnRebarBlanksEmptySlotsAndShowsMultipliers) {
  ColumnLstRec c;
  c.Name = "C1";
  c.Slots[0] = {2, 0, 12, 0, 0, 1, 0};   // main bars A: 12 of D13
  c.Slots[4] = {1, 0, 100, 0, 1, 1, 0};  // C hoops @100
  c.Slots[7] = {1, 0, 1, 0, 0, 1, 2};    // ties across, ×2
  src.Lists.Column[3] = {c};
  EXPECT_EQ(Rebar(kLstColumn, 3), 1);
  // Empty slots print nothing, so the row only holds cells for slots 0, 4 and 7. A slot's first
  // field picks the rebar name. A fifth field of 0 prints "本" with the count, and 1 prints "@"
  // with the pitch. A seventh field of 2 adds "×2".
  EXPECT_EQ(DataRow(1, 1),
            (std::vector<std::string>{"   1", "C1", "D13", "本12", "D10", "@100", "D10", "本1", "×2", "×"}));
  ColumnLstRec empty;
  empty.Name = "C2";
  src.Lists.Column[3] = {empty};
  // Its basic sheet: the 土 column is blank whatever the flags.
  EXPECT_EQ(Basic(kLstColumn, 3), 1);
  // kW / 13 is 539, giving the basic column sheet 13 columns. The empty member's column 10 prints
  // two spaces.
  EXPECT_EQ(At(1, 10 * (kW / 13) + geo.g / 120, geo.RowY(1)), "  ");
}

TEST_F(MemberPrintSheets, FootingRebarMarksEmptyTextsAndKeepsUnsetCounts) {
  FootingLstRec f = Footing("F1");
  f.Slots[0] = {2, 0, 8, 0, 0, 1, 0};
  f.Slots[1] = {2, 0, 8, 0, 7, 1, 0};  // a pitch flag no count text knows
  src.Lists.Footing = {f};
  EXPECT_EQ(Rebar(kLstFooting), 1);
  const auto row = DataRow(1, 1);
  // The footing rebar row has a fixed 14 cells, whether slots are filled or empty.
  ASSERT_EQ(row.size(), 14u);
  EXPECT_EQ(row[2], "  D13");
  EXPECT_EQ(row[3], "  本8");
  EXPECT_EQ(row[5], "  ...");  // the count text of the odd flag is empty
  EXPECT_EQ(row[6], "  D");    // no bars: kind and count as they are
  EXPECT_EQ(row[7], "  本");
  EXPECT_TRUE(Has("基礎 < 鉄筋 >"));
  // Both spellings of the title, with and without the trailing ideographic space, must be
  // findable.
  EXPECT_TRUE(Has("基礎 < 鉄筋 >\u3000"));
}

TEST_F(MemberPrintSheets, GirderRebarRowsAndStirrupShapes) {
  const char* shapes[] = {"標準", "ラッキョ", "スパイラル", "１点溶接", "２点溶接"};
  // Shapes 0 to 4 map in order onto the five names. The sixth girder uses shape 9, for which
  // nothing is printed.
  for (int s = 0; s < 6; ++s) {
    GirderLstRec g;
    g.Name = "G" + std::to_string(s + 1);
    g.StrShape = s == 5 ? 9 : s;
    src.Lists.Girder[3].push_back(g);
  }
  src.Lists.Girder[3][0].Slots[1] = {2, 0, 4, 0, 0, 1, 0};    // centre top bars
  src.Lists.Girder[3][0].Slots[6] = {1, 0, 200, 0, 1, 1, 0};  // outer stirrups @200
  EXPECT_EQ(Rebar(kLstGirder, 3), 1);
  // The girder rebar sheet has 18 columns of 389. Its rebar cells sit exactly on the column line,
  // with no g/120 offset.
  const int c = kW / 18;
  // Each girder takes three rows, so girder s shows its shape on row 1 + 3·s: rows 1, 4, 7, 10 and
  // 13.
  for (int s = 0; s < 5; ++s) EXPECT_EQ(At(1, 17 * c + geo.g / 120, geo.RowY(1 + 3 * s)), shapes[s]);
  // Row 16 belongs to the sixth girder, whose shape 9 has no name.
  EXPECT_EQ(At(1, 17 * c + geo.g / 120, geo.RowY(16)), "<none>");
  // Row 1 (outer end): empty slots print as they are, "D" and "本" or "@".
  EXPECT_EQ(At(1, 3 * c, geo.RowY(1)), "  D");
  EXPECT_EQ(At(1, 4 * c, geo.RowY(1)), "  本");
  EXPECT_EQ(At(1, 7 * c, geo.RowY(1)), "  D10");
  EXPECT_EQ(At(1, 8 * c, geo.RowY(1)), "  @200");
  EXPECT_EQ(At(1, 9 * c, geo.RowY(1)), "  D");
  EXPECT_EQ(At(1, 10 * c, geo.RowY(1)), "  @");
  EXPECT_EQ(At(1, 11 * c, geo.RowY(1)), "  ×");
  EXPECT_EQ(At(1, 2 * c, geo.RowY(2)), "中央");
  EXPECT_EQ(At(1, 3 * c, geo.RowY(2)), "  D13");
  EXPECT_EQ(At(1, 4 * c, geo.RowY(2)), "  本4");
  EXPECT_EQ(At(1, 12 * c, geo.RowY(2)), "<none>");  // web bars on the first row only
  EXPECT_TRUE(Has("梁 <1F>   < 鉄筋 >"));
}

TEST_F(MemberPrintSheets, WallBarsWithoutBarsPrintBlank) {
  WallLstRec w;
  w.Name = "W15";
  w.ThickTop = 0.15f;
  w.TaperHeight = "0.000";
  w.Slots[0] = {1, 0, 200, 0, 1, 1, 0};
  src.Lists.Wall = {w};
  EXPECT_EQ(Basic(kLstWall), 1);
  // The wall sheet has 28 columns of 250. Bar cells use an offset of 624 / 86 = 7 instead of 5.
  const int c = kW / 28, t = geo.g / 86;
  const int y = geo.RowY(1);
  EXPECT_EQ(At(1, 12 * c + t, y), "D10");
  EXPECT_EQ(At(1, 13 * c + t, y), "@200");
  // Slot 1 holds no bars, so its kind and count cells draw nothing.
  EXPECT_EQ(At(1, 14 * c + t, y), "<none>");
  EXPECT_EQ(At(1, 15 * c + t, y), "<none>");
  EXPECT_EQ(At(1, 4 * c + geo.g / 120, y), "     ...");  // a taper text of 0 reads as a number
  // This mark sits a third of a column left of column 11.
  EXPECT_EQ(At(1, 11 * c - c / 3 + geo.g / 120, y), "   *");
  EXPECT_TRUE(Has("壁\u3000< 基本データ > < 鉄筋 >\u3000"));
  EXPECT_TRUE(Has("壁 < 基本データ > < 鉄筋 >\u3000"));
}

TEST_F(MemberPrintSheets, SlabRowsMarksEndSettingsAndOpenings) {
  SlabLstRec s;
  s.Name = "S1";
  s.Thickness = 0.15f;
  s.CalCon = 1;
  s.CalKata = 0;
  s.CalDo = 1;
  s.BendS1 = 1;
  s.BendL1 = 1;
  s.BendL2 = 1;
  s.Slots[0] = {2, 1, 200, 0, 1, 2, 0};  // short top, middle end: D13.D10 @200
  VoidLstRec v = NewVoidLstRec();
  v.Flag0 = 1;
  v.SecondCounts[0] = {2, 0};  // its end setting: 2 of the first kind, 0 of the second
  v.OpenSizeX = {1.2f, 0, 0.8f, 0, 0};
  v.OpenSizeY = {0.5f, 0, 0, 0, 0};
  v.OpenPos[0] = "A";
  v.OpenDedCon[0] = 1;
  src.Lists.Slab = {s};
  src.Lists.SlabVoid = {v};
  EXPECT_EQ(Basic(kLstSlab), 1);
  // The slab sheet has 26 columns of 269. A slab's rows start at heading row 3, so ya to yd are
  // its four rows.
  const int c = kW / 26, t = geo.g / 86;
  const int ya = geo.RowY(3), yb = geo.RowY(4), yc = geo.RowY(5), yd = geo.RowY(6);
  // The three marks follow CalCon 1, CalKata 0 and CalDo 1.
  EXPECT_EQ(At(1, 5 * c + geo.g / 120, ya), "○×○");
  // The counts come from the void record's end setting {2, 0}. The kinds come from the slot's
  // first and second fields, D13 and D10.
  EXPECT_EQ(At(1, 6 * c + t, ya), "2-D13,0-D10");
  // The pitch is drawn half a row lower than the counts beside it.
  EXPECT_EQ(At(1, 7 * c + t, ya + geo.P / 2), "@200");
  EXPECT_EQ(At(1, 8 * c + t, ya), " ");  // nothing in the centre cell
  EXPECT_EQ(At(1, 24 * c + t, ya), "(短辺)ﾍﾞﾝﾄﾞ");
  EXPECT_EQ(At(1, 24 * c + t, yb), "(長辺)逆ﾍﾞﾝﾄﾞ");
  EXPECT_EQ(At(1, 2 * c + geo.g / 120, yb), "普通型枠");
  EXPECT_EQ(At(1, 3 * c + geo.g / 120, yb), "コンクリ種類は仕様による");
  EXPECT_EQ(At(1, 2 * c + t, yc), "端部設定上筋(a=S/4  b=S/4)");
  EXPECT_EQ(At(1, 6 * c + t, yc), "なし (st)");
  EXPECT_EQ(At(1, 2 * c + t, yd), "端部設定下筋(a=S/4  b=S/4)");
  // Openings up to the first without a size: the third is not printed either.
  EXPECT_EQ(At(1, 6 * c + t, yd), "(1)1.200*0.500");
  EXPECT_EQ(At(1, 8 * c + t, yd), "(A) コ1型0鉄0");
  EXPECT_EQ(At(1, 10 * c + t, yd), "<none>");
  EXPECT_EQ(At(1, 14 * c + t, yd), "<none>");
  EXPECT_TRUE(Has("スラブ < 基本データ > < 鉄筋 >\u3000"));

  // The same data as a pressure slab: the middle mark comes from the void record.
  RPlateLstRec r;
  // Assigning through the base class copies the fields that slabs and pressure slabs share. That
  // way the second print differs only in CalDo and the void record.
  static_cast<SlabLstBase&>(r) = s;
  r.CalDo = 0;
  src.Lists.RPlate = {r};
  src.Lists.RPlateVoid = {v};
  // Clearing every opening width leaves no opening to list, so the row prints "開口なし".
  src.Lists.RPlateVoid[0].OpenSizeX = {};
  EXPECT_EQ(Basic(kLstRPlate), 1);
  // With CalDo now 0, the last mark becomes "×". The middle "○" comes from the void record's Flag0
  // of 1, not from CalKata.
  EXPECT_EQ(At(1, 5 * c + geo.g / 120, ya), "○○×");
  EXPECT_EQ(At(1, 6 * c + t, yd), "開口なし");
  EXPECT_TRUE(Has("耐圧版 < 基本データ > < 鉄筋 >\u3000"));
}

TEST_F(MemberPrintSheets, AdditionLinesWithTheirValues) {
  FootingLstRec f = Footing("F1");
  f.Add.AddCFormula[0] = "1.2*0.5";
  f.Add.AddCTimes[0] = "2";
  f.Add.AddCKind[0] = 1;
  f.Add.AddKFormula[2] = "H*2";
  f.Add.AddKTimes[2] = "1";
  f.Add.AddKKind[2] = 1;  // the first formwork kind
  f.Add.AddTFormula[5] = "40d";
  f.Add.AddTCount[5] = "2";
  f.Add.AddTKind[5] = 2;
  f.Add.AddTMemo[5] = "定着";
  FootingLstRec none = Footing("F2");
  none.Add.AddCFormula[0] = "0*5";  // a value of 0 counts as none
  none.Add.AddCTimes[0] = "1";
  src.Lists.Footing = {f, none};
  EXPECT_EQ(Additions(kLstFooting), 1);
  // The addition sheet has 21 columns of 334, with values offset by 5.
  const int c = kW / 21, t = geo.g / 120;
  // 1.2 × 0.5 times 2 gives 1.200. Concrete kind 1 in an addition line prints the first name slot,
  // "FC21".
  EXPECT_EQ(DataRow(1, 1), (std::vector<std::string>{"   1", "F1", "FC21", "1.2*0.5", "2", " = 1.200"}));
  // "H" has no value here, so the result prints "##.##" instead of a number. Formwork kind 1 in an
  // addition line is "普通型枠", index 0, whereas on the basic sheet kind 1 meant index 1.
  EXPECT_EQ(DataRow(1, 2), (std::vector<std::string>{"普通型枠", "H*2", "1", " = ##.##"}));
  EXPECT_EQ(At(1, 9 * c + t, geo.RowY(2)), "普通型枠");
  // 40d with kind 2 (D13) and count 2 yields 1.040, which equals 40 × 0.013 × 2.
  EXPECT_EQ(DataRow(1, 3), (std::vector<std::string>{"D13", "40d", "2", " = 1.040", "定着"}));
  EXPECT_EQ(At(1, 19 * c + t, geo.RowY(3)), " = 1.040");
  // F2's only line evaluates to 0, so F2 gets no row at all, not even a number or name.
  EXPECT_TRUE(DataRow(1, 4).empty());  // F2 has no line with a value
  EXPECT_TRUE(Has("基礎 < 追加 >"));
}

TEST_F(MemberPrintSheets, AdditionLinesRunOnToTheNextPage) {
  // Columns with 5, 10, 10 and 10 concrete lines: the 31st line, the
  // sixth of the fourth column, begins page 2.
  for (int m = 0; m < 4; ++m) {
    ColumnLstRec c;
    c.Name = "C" + std::to_string(m + 1);
    for (int n = 0; n < (m == 0 ? 5 : 10); ++n) {
      c.Add.AddCFormula[n] = "1";
      c.Add.AddCTimes[n] = "1";
    }
    src.Lists.Column[3].push_back(c);
  }
  EXPECT_EQ(Additions(kLstColumn, 3), 2);
  EXPECT_EQ(DataRow(1, 1).front(), "   1");
  // Lines after a member's first start with "  *" instead of the member number.
  EXPECT_EQ(DataRow(1, 2).front(), "  *");  // the member's second line: no number
  EXPECT_EQ(DataRow(1, 16).front(), "   3");
  EXPECT_EQ(DataRow(1, 26).front(), "   4");
  // Page 2 continues member 4 without its number and name.
  EXPECT_EQ(DataRow(2, 1), (std::vector<std::string>{"  *", "1", "1", " = 1.000"}));
  EXPECT_TRUE(Has("柱 <1F>   < 追加 >"));
}

// A plan whose members have no addition line prints zero pages and draws nothing on the canvas.
TEST_F(MemberPrintSheets, NoAdditionLinesNoSheet) {
  src.Lists.Footing = {Footing("F1"), Footing("F2")};
  EXPECT_EQ(Additions(kLstFooting), 0);
  EXPECT_TRUE(canvas.Items().empty());
}

}  // namespace
}  // namespace vorb
