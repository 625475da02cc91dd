/*
 * Draws member-list sheets onto a PageCanvas: for each member kind (and floor, where the kind has
 * floors) a basic-data sheet, a rebar sheet and an additional-quantities sheet. PrintMemberSheets
 * walks a plan of requests and calls the three Print functions, which all share one MemberPrintDoc
 * that counts the pages begun. Each sheet builds a Geo from the canvas page size and its column
 * count. It also builds a Pager, which calls the sheet's page lambda (frame, rulings, titles,
 * headings) whenever its row counter starts a new 31-row page. The rows are then written cell by
 * cell through Put, which drops empty text; font 8 is set at each page start and font 7 only
 * around small cells.
 */
#include "specs/draw/MemberPrint.h"

#include <array>
#include <functional>
#include <string>
#include <type_traits>

#include "common/SpecLength.h"
#include "lists/RebarEntry.h"
#include "shell/Global.h"

namespace vorb {

// The first call only counts; every later call asks the canvas for a new page first. After n calls
// pages_ is therefore n, and Pages() reports the pages actually drawn.
void MemberPrintDoc::BeginPage() {
  if (pages_ > 0) canvas_.NewPage();
  ++pages_;
}

namespace {

// The Pager's modulus. Horizontals rules the boundaries 1..30 below the heading row, so these two
// constants must agree.
constexpr int kPageRows = 31;  // the heading row and 30 data rows
constexpr int kDataRows = 30;
// Only GirderBasic passes this as the table's left edge. Its column width then becomes (W - 200) /
// 24 instead of W / 24.
constexpr int kShift = 200;  // the girder sheet's table begins this far right

PrintFont SheetFont(int points) { return PrintFont{QStringLiteral("ＭＳ ゴシック"), double(points), false, true}; }

// The page geometry of a sheet of q columns whose table begins at x0.
struct Geo {
  // R is the top margin, 25/200 of the height. P is the row pitch, S is the table bottom and g is
  // a small offset unit derived from the width. Example: H = 2000 gives R = 250, P = 1750 / 32 =
  // 54 and S = 1946, so the 31 rows (R + 31P = 1924) fit above S.
  int W, H, R, P, S, g, c, x0;
  Geo(const PageCanvas& cv, int q, int left = 0)
      : W(cv.PageWidth()),
        H(cv.PageHeight()),
        R(H * 25 / 200),
        P((H - R) / 32),
        S(H - P),
        g(W * 89 / 1000),
        c((W - left) / q),
        x0(left) {}
  // Heading row k (0 = the first) and data row r of the page.
  int HeadY(int k = 0) const { return R + R / 30 + k * P; }
  // Text baseline of page row r, where row 0 is the heading row. With R = 250, RowY(0) = 254 while
  // HeadY(0) = 258, so headings sit a little lower in their row.
  int RowY(int r) const { return R + R / 60 + r * P; }
  // Head and Cell both count columns from x0, so the girder sheet's shifted table moves its text
  // with it.
  int Head(int col) const { return x0 + g / 60 + c * col; }
  int Cell(int col) const { return x0 + c * col + g / 120; }
  int Number() const { return x0 + g / 60; }
};

// Callers may pass empty strings for blank cells, because nothing is drawn for them.
void Put(PageCanvas& cv, int x, int y, const std::string& text) {
  if (!text.empty()) cv.Text(x, y, QString::fromStdString(text));
}

// A cell in font 7, font 8 again after it.
void PutSmall(PageCanvas& cv, int x, int y, const std::string& text) {
  // Font 8 is restored unconditionally, so this is only correct where font 8 was the font in
  // effect, as StartPage makes it.
  cv.SetFont(SheetFont(7));
  Put(cv, x, y, text);
  cv.SetFont(SheetFont(8));
}

// A closed rectangle from x0 to W-1 and from R to S-1; the fifth point repeats the first to close
// it.
void Frame(PageCanvas& cv, const Geo& q) {
  cv.Polyline(
      {QPoint(q.x0, q.R), QPoint(q.W - 1, q.R), QPoint(q.W - 1, q.S - 1), QPoint(q.x0, q.S - 1), QPoint(q.x0, q.R)});
}

void Horizontals(PageCanvas& cv, const Geo& q) {
  // Only the 30 inner row boundaries are drawn here; the top and bottom edges come from Frame.
  for (int i = 1; i <= kDataRows; ++i) cv.Line(q.x0, q.R + i * q.P, q.W, q.R + i * q.P);
}

// The vertical line at boundary x from the table top (or a lower y) down.
void Vertical(PageCanvas& cv, const Geo& q, int x, int top) { cv.Line(x, top, x, q.S - 1); }

// Title at the top, project name and title again in the foot line.
void Titles(PageCanvas& cv, const Geo& q, const std::string& title, const std::string& footTitle,
            const std::string& project) {
  // The title sits above the table top R; the project name and the foot title share the line just
  // below S.
  Put(cv, q.x0 + q.g / 60, q.R - q.R / 6, title);
  Put(cv, q.x0 + q.g / 60, q.S + q.R / 75, project);
  Put(cv, q.W / 5 * 4, q.S + q.R / 75, footTitle);
}

void StartPage(PageCanvas& cv) {
  // Every page lambda calls this first, so each page starts with pen 3 and font 8 whatever the
  // previous page left set.
  cv.SetPen(3);
  cv.SetFont(SheetFont(8));
}

// The standard page: frame, vertical lines at every column boundary, the
// 30 row lines, titles and the headings of row 0.
void StandardPage(PageCanvas& cv, const Geo& q, int columns, const std::string& title, const std::string& footTitle,
                  const std::string& project, const std::vector<std::string>& headings) {
  // Draws columns - 1 inner verticals over the full table height, then puts heading i in column i
  // of row 0.
  StartPage(cv);
  Frame(cv, q);
  for (int i = 1; i < columns; ++i) Vertical(cv, q, q.x0 + q.c * i, q.R);
  Horizontals(cv, q);
  Titles(cv, q, title, footTitle, project);
  for (size_t i = 0; i < headings.size(); ++i) Put(cv, q.Head(static_cast<int>(i)), q.HeadY(), headings[i]);
}

// The row counter of a sheet: a page is begun (with its frame) whenever the
// counter reaches a multiple of 31, and the heading rows are passed over.
class Pager {
 public:
  // page is the sheet's drawing lambda; it runs right after BeginPage, so it always draws on the
  // fresh page.
  Pager(MemberPrintDoc& doc, int headingRows, std::function<void()> page)
      : doc_(doc), headingRows_(headingRows), page_(std::move(page)) {}
  // The page row of the next row.
  int Next() {
    // Worked example with headingRows 1: the first call begins page 1, moves n_ to 1 and returns
    // 1. Calls go on returning 2..30. When n_ reaches 31 the next call begins page 2 and returns 1
    // again.
    if (n_ % kPageRows == 0) {
      doc_.BeginPage();
      page_();
      // Skips the heading rows, so data rows start below them; a headingRows of 3 gives 28 data
      // rows per page.
      n_ += headingRows_;
    }
    // The page-row number is what RowY expects.
    return n_++ % kPageRows;
  }

 private:
  MemberPrintDoc& doc_;
  int headingRows_;
  std::function<void()> page_;
  // Counts rows over all pages of one sheet, heading rows included.
  int n_ = 0;
};

// Kind 0 means no concrete kind is set; the caller chooses the placeholder text shown then.
std::string ConcreteCell(const MemberNameTables& t, int32_t kind, const char* none) {
  return kind == 0 ? std::string(none) : ConcreteKindName(t, kind);
}

// Example: part "P", floor "F" and content "C" give "P <F>   C".
std::string FloorTitle(const char* part, const std::string& floorName, const char* content) {
  return std::string(part) + " <" + floorName + ">   " + content;
}

// --- basic sheets -----------------------------------------------------------------

bool FootingBasic(MemberPrintDoc& doc, const MemberPrintSource& src) {
  // An empty list returns false before the Pager exists, so no page is begun for it.
  const auto& list = src.Lists.Footing;
  if (list.empty()) return false;
  PageCanvas& cv = doc.Canvas();
  const Geo q(cv, 25);
  const std::string title = "基礎 < 基本データ >\u3000";
  // The lambda captures cv, q and title by reference; they outlive every Next call in the loop
  // below.
  Pager pager(doc, 1, [&] {
    StandardPage(cv, q, 25, title, title, src.ProjectName,
                 {"No",     "名称",    "形状",   "ｻｲｽﾞX",  "ｻｲｽﾞY",  "ｻｲｽﾞZ",    "ﾍﾞｰｽ高",  "傾斜高", "ﾍﾞｰｽ底",
                  "左上横", "左上縦",  "右上横", "右上縦", "左下横", "左下縦",   "右下横",  "右下縦", "捨ｺﾝ厚",
                  "地業厚", "ﾗｯﾌﾟﾙ厚", "コ",     "型",     "土",     "型枠種類", "ｺﾝｸﾘ種類"});
  });
  for (size_t i = 0; i < list.size(); ++i) {
    const FootingLstRec& f = list[i];
    const int y = q.RowY(pager.Next());
    Put(cv, q.Number(), y, MemberNumberText(static_cast<int32_t>(i)));
    Put(cv, q.Cell(1), y, f.Name);
    // The six sizes go to columns 3..8 and the eight cut sizes to 9..16; column 2 gets no value.
    const std::array<float, 6> sizes{f.SizeX, f.SizeY, f.SizeZ, f.BaseHeight, f.SlopeHeight, f.SLToBaseBottom};
    for (int k = 0; k < 6; ++k) Put(cv, q.Cell(3 + k), y, NumberCellText(sizes[static_cast<size_t>(k)]));
    for (int k = 0; k < 8; ++k) Put(cv, q.Cell(9 + k), y, NumberCellText(f.CutSize[static_cast<size_t>(k)]));
    Put(cv, q.Cell(17), y, NumberCellText(f.LeanConcThick));
    Put(cv, q.Cell(18), y, NumberCellText(f.GravelThick));
    Put(cv, q.Cell(19), y, NumberCellText(f.RubbleThick));
    Put(cv, q.Cell(20), y, FlagCellText(f.CalCon));
    Put(cv, q.Cell(21), y, FlagCellText(f.CalKata));
    Put(cv, q.Cell(22), y, FlagCellText(f.CalDo));
    PutSmall(cv, q.Cell(23), y, MemberFormworkName(src.Names, f.KatawakuKind));
    // Formwork and concrete names are printed in font 7 via PutSmall.
    PutSmall(cv, q.Cell(24), y, ConcreteCell(src.Names, f.ConcreteKind, "  *"));
  }
  return true;
}

// Columns 0 to 12 of the column and base-column sheets.
template <class R>
void ColumnBasicRow(PageCanvas& cv, const Geo& q, const MemberPrintSource& src, int y, size_t i, const R& c) {
  // A template so one body serves both the column and the base-column records, which share these
  // field names.
  Put(cv, q.Number(), y, MemberNumberText(static_cast<int32_t>(i)));
  Put(cv, q.Cell(1), y, c.Name);
  const std::array<float, 5> sizes{c.SizeX, c.SizeY, c.SizeZ, c.HoopX, c.HoopY};
  for (int k = 0; k < 5; ++k) Put(cv, q.Cell(3 + k), y, NumberCellText(sizes[static_cast<size_t>(k)]));
  Put(cv, q.Cell(8), y, FlagCellText(c.CalCon));
  Put(cv, q.Cell(9), y, FlagCellText(c.CalKata));
  Put(cv, q.Cell(10), y, "  ");  // columns have no earthwork of their own
  Put(cv, q.Cell(11), y, MemberFormworkName(src.Names, c.KatawakuKind));
  Put(cv, q.Cell(12), y, ConcreteCell(src.Names, c.ConcreteKind, "  *"));
}

// Thirteen headings, one for each of the columns 0..12 that ColumnBasicRow fills.
const std::vector<std::string> kColumnBasicHeadings{
    "No", "名称", "形状", "ｻｲｽﾞX", "ｻｲｽﾞY", "ｻｲｽﾞZ", "フープ x", "フープ y", "コ", "型", "土", "型枠種類", "ｺﾝｸﾘ種類"};

// floor indexes Column directly; PrintMemberBasic checks it against 1..kLstMaxFloorEntry before
// this is reached.
bool ColumnBasic(MemberPrintDoc& doc, const MemberPrintSource& src, int32_t floor) {
  const auto& list = src.Lists.Column[static_cast<size_t>(floor)];
  if (list.empty()) return false;
  PageCanvas& cv = doc.Canvas();
  const Geo q(cv, 13);
  const std::string title = FloorTitle("柱", src.FloorName(floor), "< 基本データ >\u3000");
  Pager pager(doc, 1, [&] { StandardPage(cv, q, 13, title, title, src.ProjectName, kColumnBasicHeadings); });
  for (size_t i = 0; i < list.size(); ++i) ColumnBasicRow(cv, q, src, q.RowY(pager.Next()), i, list[i]);
  return true;
}

bool BColumnBasic(MemberPrintDoc& doc, const MemberPrintSource& src, int32_t floor) {
  const auto& list = src.Lists.BColumn[static_cast<size_t>(floor)];
  if (list.empty()) return false;
  PageCanvas& cv = doc.Canvas();
  const Geo q(cv, 14);
  const std::string title = FloorTitle("基礎柱", src.FloorName(floor), "< 基本データ >\u3000");
  // A copy of the shared headings with a 14th column added for the base-column top.
  std::vector<std::string> headings = kColumnBasicHeadings;
  headings.push_back("基礎柱天端");
  Pager pager(doc, 1, [&] { StandardPage(cv, q, 14, title, title, src.ProjectName, headings); });
  for (size_t i = 0; i < list.size(); ++i) {
    const BColumnLstRec& b = list[i];
    const int y = q.RowY(pager.Next());
    ColumnBasicRow(cv, q, src, y, i, b);
    // A base column made from a column stands up to the foundation-girder top.
    Put(cv, q.Cell(13), y, b.BaseTop != kBColumnToTop ? "SL " + FormatFix3(b.BaseTop) + "m" : "基礎梁天端");
  }
  return true;
}

bool GirderBasic(MemberPrintDoc& doc, const MemberPrintSource& src, int32_t floor) {
  const auto& list = src.Lists.Girder[static_cast<size_t>(floor)];
  if (list.empty()) return false;
  PageCanvas& cv = doc.Canvas();
  // The table starts kShift to the right; the frame, rulings, titles and cells all follow through
  // x0.
  const Geo q(cv, 24, kShift);
  const std::string title = FloorTitle("梁", src.FloorName(floor), "< 基本データ >\u3000");
  Pager pager(doc, 1, [&] {
    StandardPage(cv, q, 24, title, title, src.ProjectName,
                 {"No",       "名称",     "巾(外)", "巾(中)",  "巾(内)",  "成(外)",  "成(中)",   "成(内)",
                  "ハ長(外)", "ハ長(内)", "梁天",   "S巾(外)", "S巾(中)", "S巾(内)", "S高(外)",  "S高(中)",
                  "S高(内)",  "捨ｺﾝ厚",   "地業厚", "コ",      "型",      "土",      "型枠種類", "ｺﾝｸﾘ種類"});
  });
  for (size_t i = 0; i < list.size(); ++i) {
    const GirderLstRec& b = list[i];
    const int y = q.RowY(pager.Next());
    Put(cv, q.Number(), y, MemberNumberText(static_cast<int32_t>(i)));
    Put(cv, q.Cell(1), y, b.Name);
    const std::array<float, 6> sizes{b.WidthA, b.WidthB, b.WidthC, b.DepthA, b.DepthB, b.DepthC};
    // The widths and depths fill columns 2..7, since this sheet has no shape column.
    for (int k = 0; k < 6; ++k) Put(cv, q.Cell(2 + k), y, NumberCellText(sizes[static_cast<size_t>(k)]));
    Put(cv, q.Cell(8), y, NumberCellText(b.HaunchA));
    Put(cv, q.Cell(9), y, NumberCellText(b.HaunchC));
    const std::array<float, 9> rest{b.BeamTop,    b.StpWidthA,  b.StpWidthB,     b.StpWidthC,  b.StpHeightA,
                                    b.StpHeightB, b.StpHeightC, b.LeanConcThick, b.GravelThick};
    // Beam top, the six stirrup sizes and the two thicknesses fill columns 10..18 in that order.
    for (int k = 0; k < 9; ++k) Put(cv, q.Cell(10 + k), y, NumberCellText(rest[static_cast<size_t>(k)]));
    Put(cv, q.Cell(19), y, FlagCellText(b.CalCon));
    Put(cv, q.Cell(20), y, FlagCellText(b.CalKata));
    Put(cv, q.Cell(21), y, FlagCellText(b.CalDo));
    PutSmall(cv, q.Cell(22), y, MemberFormworkName(src.Names, b.KatawakuKind));
    PutSmall(cv, q.Cell(23), y, ConcreteCell(src.Names, b.ConcreteKind, "  *"));
  }
  return true;
}

// The wall sheet's narrow mark columns move some boundaries left.
int WallShift(const Geo& q, int i) {
  const int quarter = q.c / 4;
  if (i == 1) return quarter;
  if (i >= 8 && i <= 10) return (i - 7) * quarter;
  if (i == 11) return q.c / 3;
  return 0;
}

// A 28-column sheet at x0 = 0. The cell x positions below repeat the shifts of WallShift by hand,
// so a change there must be matched here.
bool WallBasic(MemberPrintDoc& doc, const MemberPrintSource& src) {
  const auto& list = src.Lists.Wall;
  if (list.empty()) return false;
  PageCanvas& cv = doc.Canvas();
  const Geo q(cv, 28);
  const int quarter = q.c / 4;
  static const std::array<const char*, 27> kHeadings{
      "No",       "名称",     "壁厚1",       "壁厚2", "ﾃｰﾊﾟｰ",       "捨コ厚", "地業厚",      "コ", "型",          "土",
      "型枠種類", "ｺﾝｸﾘ種類", "縦筋 (外側)", "",      "縦筋 (内側)", "",       "横筋 (外側)", "",   "横筋 (内側)", "",
      "巾止筋",   "",         "開口部 (縦)", "",      "開口部 (横)", "",       "開口部 (斜)"};
  Pager pager(doc, 1, [&] {
    StartPage(cv);
    Frame(cv, q);
    // Each bar heading spans two columns: the odd boundaries from 13 on
    // are not drawn.
    for (int i = 1; i < 28; ++i)
      if (i <= 12 || i % 2 == 0) Vertical(cv, q, q.c * i - WallShift(q, i), q.R);
    Horizontals(cv, q);
    Titles(cv, q, "壁\u3000< 基本データ > < 鉄筋 >\u3000", "壁 < 基本データ > < 鉄筋 >\u3000", src.ProjectName);
    for (int i = 0; i < 27; ++i)
      Put(cv, q.c * i + q.g / 40 - WallShift(q, i), q.HeadY(), kHeadings[static_cast<size_t>(i)]);
  });
  // col holds the kind text and col + 1 the count; slot indexes w.Slots; number is the slot number
  // passed to SlotCountText.
  struct Bar {
    int col;
    size_t slot;
    int32_t number;
  };
  // Eight bar pairs at columns 12..26. Slots 5 and 6 are not listed, and slots 7, 8 and 9 all use
  // number 9.
  static const std::array<Bar, 8> kBars{
      {{12, 0, 1}, {14, 1, 2}, {16, 2, 3}, {18, 3, 7}, {20, 4, 8}, {22, 7, 9}, {24, 8, 9}, {26, 9, 9}}};
  for (size_t i = 0; i < list.size(); ++i) {
    const WallLstRec& w = list[i];
    const int y = q.RowY(pager.Next());
    const int t = q.g / 120;
    Put(cv, q.g / 60, y, MemberNumberText(static_cast<int32_t>(i)));
    Put(cv, q.c - quarter + t, y, w.Name);
    Put(cv, q.c * 2 + t, y, NumberCellText(w.ThickTop));
    Put(cv, q.c * 3 + t, y, NumberCellText(w.ThickBottom));
    Put(cv, q.c * 4 + t, y, NumberCellText(w.TaperHeight));
    Put(cv, q.c * 5 + t, y, NumberCellText(w.LeanConcThick));
    Put(cv, q.c * 6 + t, y, NumberCellText(w.GravelThick));
    Put(cv, q.c * 7 + t, y, FlagCellText(w.CalCon));
    Put(cv, q.c * 8 - quarter + t, y, FlagCellText(w.CalKata));
    Put(cv, q.c * 9 - 2 * quarter + t, y, FlagCellText(w.CalDo));
    Put(cv, q.c * 10 - 3 * quarter + t, y, MemberFormworkName(src.Names, w.KatawakuKind));
    Put(cv, q.c * 11 - q.c / 3 + t, y, ConcreteCell(src.Names, w.ConcreteKind, "   *"));
    for (const Bar& b : kBars) {
      const RebarSlot& s = w.Slots[b.slot];
      const std::string kind = SlotKindText(s, src.Names), count = SlotCountText(s, kLstWall, b.number);
      // Kind or count texts that IsEmptyBarText calls empty are printed blank.
      Put(cv, q.c * b.col + q.g / 86, y, IsEmptyBarText(kind) ? std::string() : kind);
      Put(cv, q.c * (b.col + 1) + q.g / 86, y, IsEmptyBarText(count) ? std::string() : count);
    }
  }
  return true;
}

// --- pressure-slab and slab sheet ----------------------------------------------------

// One bar cell of the slab sheet: a slot, the slot number for its count
// text and, where the cell has one, the end-setting count pair.
struct SlabBar {
  // slot points into the member or its void record. ends is null where the cell has no end-setting
  // pair.
  const RebarSlot* slot;
  int32_t number;
  const SlabCountPair* ends;
};

// Kinds outside 0..100 give an empty name instead of an index into the table.
std::string RebarName(const MemberNameTables& t, int32_t kind) {
  return kind >= 0 && kind <= 100 ? t.RebarNames[static_cast<size_t>(kind)] : std::string();
}

// When ends has Count1 >= 1 and the slot holds one or two kinds, the end text replaces the kind
// text. Example: Count1 = 3 and Count2 = 2 give "3-<Kind1 name>,2-<Kind2 name>", with the count
// moved to the next column half a row lower. Otherwise "kind count" fills one cell. With any other
// KindCount, ends stays empty even when Count1 is set.
void SlabBarCell(PageCanvas& cv, const Geo& q, const MemberNameTables& t, int32_t memberKind, int col, int y,
                 const SlabBar& b) {
  std::string kind = SlotKindText(*b.slot, t), count = SlotCountText(*b.slot, memberKind, b.number);
  std::string ends;
  if (b.ends && b.ends->Count1 >= 1) {
    if (b.slot->KindCount == 1)
      ends = std::to_string(b.ends->Count1) + "-" + RebarName(t, b.slot->Kind1);
    else if (b.slot->KindCount == 2)
      ends = std::to_string(b.ends->Count1) + "-" + RebarName(t, b.slot->Kind1) + "," + std::to_string(b.ends->Count2) +
             "-" + RebarName(t, b.slot->Kind2);
  }
  if (!ends.empty()) kind = ends;
  // A kind text of just "D", or a count of just "@" or "本", is printed as blank.
  if (kind == "D") kind.clear();
  if (count == "@" || count == "本") count.clear();
  const int x = q.c * col + q.g / 86;
  if (!ends.empty()) {
    // The end setting on the row, the count half a row lower in the next column.
    Put(cv, x, y, ends);
    Put(cv, q.c * (col + 1) + q.g / 86, y + q.P / 2, count);
  } else {
    Put(cv, x, y, kind + " " + count);
  }
}

// Serves both slab lists. voids runs parallel to the member list by index; members past its end
// use a blank void record. Each member takes four rows, and with 3 heading rows a page holds 28
// data rows, so exactly 7 members fit and none is split.
template <class R>
bool SlabSheet(MemberPrintDoc& doc, const MemberPrintSource& src, int32_t kind, const std::vector<R>& list,
               const std::vector<VoidLstRec>& voids) {
  if (list.empty()) return false;
  PageCanvas& cv = doc.Canvas();
  const Geo q(cv, 26);
  const int t = q.g / 86;
  const std::string title = MemberKindCaption(kind) + " < 基本データ > < 鉄筋 >\u3000";
  Pager pager(doc, 3, [&] {
    StartPage(cv);
    Frame(cv, q);
    Horizontals(cv, q);
    // Cell verticals run only below the two upper heading rows. From 7 on only even boundaries are
    // drawn, so each bar cell spans two columns.
    for (int i = 1; i <= 25; ++i)
      if (!(i >= 7 && i % 2 == 1)) Vertical(cv, q, q.c * i, q.R + 2 * q.P);
    // Boundaries 6, 14 and 22 cross the upper heading rows to separate the direction groups; 10
    // and 18 split each group's second heading row into two halves.
    for (int i : {6, 14, 22}) cv.Line(q.c * i, q.R, q.c * i, q.R + 2 * q.P);
    for (int i : {10, 18}) cv.Line(q.c * i, q.R + q.P, q.c * i, q.R + 2 * q.P);
    Titles(cv, q, title, title, src.ProjectName);
    Put(cv, q.g / 60 + 9 * q.c, q.HeadY(0), "短辺方向\u3000＜主筋＞");
    Put(cv, q.g / 60 + 16 * q.c, q.HeadY(0), "長辺方向\u3000＜配力筋＞");
    const int three = 3 * (q.c / 4);
    Put(cv, 7 * q.c + three, q.HeadY(1), "中央部");
    Put(cv, 15 * q.c + three, q.HeadY(1), "中央部");
    Put(cv, 11 * q.c + three, q.HeadY(1), "両端部");
    Put(cv, 19 * q.c + three, q.HeadY(1), "両端部");
    std::vector<std::string> row2{"No", "名称", "厚さ", "捨ｺﾝ厚", "地業厚", "コ型土"};
    // 6 fixed headings, 16 for four end/centre groups and 3 more make 25 texts, one per column
    // 0..24.
    for (int k = 0; k < 4; ++k) row2.insert(row2.end(), {"端部", "", "中央", ""});
    row2.insert(row2.end(), {"肩筋", "", "ﾍﾞﾝﾄﾞ"});
    for (size_t i = 0; i < row2.size(); ++i) Put(cv, q.g / 40 + q.c * static_cast<int>(i), q.HeadY(2), row2[i]);
  });
  const VoidLstRec blankVoid = NewVoidLstRec();
  for (size_t i = 0; i < list.size(); ++i) {
    const R& s = list[i];
    const VoidLstRec& v = i < voids.size() ? voids[i] : blankVoid;
    // Each init-declarator is sequenced in order, so ya, yb, yc and yd are four consecutive rows.
    const int ya = q.RowY(pager.Next()), yb = q.RowY(pager.Next());
    const int yc = q.RowY(pager.Next()), yd = q.RowY(pager.Next());

    // Row a: the member, its sizes and marks, the top bars.
    Put(cv, q.g / 60, ya, MemberNumberText(static_cast<int32_t>(i)));
    Put(cv, q.c + q.g / 120, ya, s.Name);
    Put(cv, q.Cell(2), ya, NumberCellText(s.Thickness));
    Put(cv, q.Cell(3), ya, NumberCellText(s.LeanConcThick));
    Put(cv, q.Cell(4), ya, NumberCellText(s.GravelThick));
    auto mark = [](uint8_t f) { return std::string(f ? "○" : "×"); };
    std::string marks;
    if constexpr (std::is_same_v<R, RPlateLstRec>)
      marks =
          mark(s.CalCon) + mark(v.Flag0) + mark(s.CalDo);  // a pressure slab's formwork switch lies in its void record
    else
      marks = mark(s.CalCon) + mark(s.CalKata) + mark(s.CalDo);
    Put(cv, q.Cell(5), ya, marks);
    const auto& S = s.Slots;
    const auto& E = v.SecondCounts;
    // The nine top cells go to columns 6, 8, ..., 22. The end pairs come from SecondCounts 0..3
    // and 8..11, the bottom cells use 4..7 and 12..15, and the last cell of each row has no pair.
    const std::array<SlabBar, 9> top{{{&S[0], 1, &E[0]},
                                      {&S[1], 2, &E[1]},
                                      {&S[2], 3, &E[2]},
                                      {&v.PairSlots[0], 15, &E[3]},
                                      {&S[6], 7, &E[8]},
                                      {&S[7], 8, &E[9]},
                                      {&S[8], 9, &E[10]},
                                      {&v.PairSlots[2], 17, &E[11]},
                                      {&S[12], 9, nullptr}}};
    const std::array<SlabBar, 9> bottom{{{&S[3], 1, &E[4]},
                                         {&S[4], 2, &E[5]},
                                         {&S[5], 3, &E[6]},
                                         {&v.PairSlots[1], 16, &E[7]},
                                         {&S[9], 7, &E[12]},
                                         {&S[10], 8, &E[13]},
                                         {&S[11], 9, &E[14]},
                                         {&v.PairSlots[3], 18, &E[15]},
                                         {&S[13], 9, nullptr}}};
    for (size_t k = 0; k < top.size(); ++k)
      SlabBarCell(cv, q, src.Names, kind, 6 + 2 * static_cast<int>(k), ya, top[k]);
    // BendS2 wins when both bend flags are set; the same holds for the long side below.
    Put(cv, q.c * 24 + t, ya, s.BendS2 ? "(短辺)逆ﾍﾞﾝﾄﾞ" : s.BendS1 ? "(短辺)ﾍﾞﾝﾄﾞ" : "");

    // Row b: the kinds, the bottom bars.
    PutSmall(cv, q.Cell(2), yb, MemberFormworkName(src.Names, s.KatawakuKind));
    PutSmall(
        cv, q.Cell(3), yb,
        s.ConcreteKind == 0 ? std::string("コンクリ種類は仕様による") : ConcreteKindName(src.Names, s.ConcreteKind));
    for (size_t k = 0; k < bottom.size(); ++k)
      SlabBarCell(cv, q, src.Names, kind, 6 + 2 * static_cast<int>(k), yb, bottom[k]);
    Put(cv, q.c * 24 + t, yb, s.BendL2 ? "(長辺)逆ﾍﾞﾝﾄﾞ" : s.BendL1 ? "(長辺)ﾍﾞﾝﾄﾞ" : "");

    // Row c: the top end-setting lengths, the stirrup-type bars.
    Put(cv, 2 * q.c + t, yc, "端部設定上筋(a=" + v.XU + "  b=" + v.YU + ")");
    // The tie slots are numbered 35 + k and placed at columns 6, 8, ...; an empty kind "D" is
    // printed as the no-bar text.
    for (size_t k = 0; k < v.TieSlots.size(); ++k) {
      const RebarSlot& ts = v.TieSlots[k];
      const std::string kindText = SlotKindText(ts, src.Names);
      std::string count = SlotCountText(ts, kind, 35 + static_cast<int32_t>(k));
      if (count == "@" || count == "本") count.clear();
      Put(cv, q.c * (6 + 2 * static_cast<int>(k)) + t, yc,
          (kindText == "D" ? std::string("なし") : kindText) + " " + count + "(st)");
    }

    // Row d: the bottom end-setting lengths, the openings.
    Put(cv, 2 * q.c + t, yd, "端部設定下筋(a=" + v.XD + "  b=" + v.YD + ")");
    bool anyOpening = false;
    // Any positive opening width counts. Without one, a single note is written and the rest of row
    // d is skipped; the row is already reserved either way.
    for (float a : v.OpenSizeX) anyOpening |= a > 0;
    if (!anyOpening) {
      Put(cv, 6 * q.c + t, yd, "開口なし");
      continue;
    }
    // Openings are listed up to the first zero width. Opening n takes columns 4n + 2 (size) and 4n
    // + 4 (position and deduction flags), for example 6 and 8 for n = 1, 10 and 12 for n = 2.
    for (int n = 1; n <= VoidLstRec::kOpenings; ++n) {
      const size_t j = static_cast<size_t>(n - 1);
      if (v.OpenSizeX[j] == 0) break;
      Put(cv, (4 * n + 2) * q.c + t, yd,
          "(" + std::to_string(n) + ")" + FormatFix3(v.OpenSizeX[j]) + "*" + FormatFix3(v.OpenSizeY[j]));
      auto bit = [](uint8_t f) { return std::string(f ? "1" : "0"); };
      Put(cv, (4 * n + 4) * q.c + t, yd,
          "(" + v.OpenPos[j] + ") コ" + bit(v.OpenDedCon[j]) + "型" + bit(v.OpenDedKata[j]) + "鉄" +
              bit(v.OpenDedRebar[j]));
    }
  }
  return true;
}

// --- rebar sheets -----------------------------------------------------------------

bool FootingRebar(MemberPrintDoc& doc, const MemberPrintSource& src) {
  const auto& list = src.Lists.Footing;
  if (list.empty()) return false;
  PageCanvas& cv = doc.Canvas();
  // Slot k puts its kind in column 3 + 2k and its count in 4 + 2k; the headings name six such
  // pairs.
  const Geo q(cv, 15);
  Pager pager(doc, 1, [&] {
    StandardPage(cv, q, 15, "基礎 < 鉄筋 >", "基礎 < 鉄筋 >\u3000", src.ProjectName,
                 {"No", "名称", "形状", "横ﾍﾞｰｽ径", "横ﾍﾞｰｽ本数", "縦ﾍﾞｰｽ径", "縦ﾍﾞｰｽ本数", "横ﾊｶﾏ径", "横ﾊｶﾏ本数",
                  "縦ﾊｶﾏ径", "縦ﾊｶﾏ本数", "ﾀﾞｲﾔ径", "ﾀﾞｲﾔ本数", "ﾌｰﾌﾟ径", "ﾌｰﾌﾟ本数"});
  });
  // Empty texts become "..." so a missing value stays visible; every cell is indented by two
  // spaces.
  auto cell = [](const std::string& s) { return "  " + (s.empty() ? std::string("...") : s); };
  for (size_t i = 0; i < list.size(); ++i) {
    const FootingLstRec& f = list[i];
    const int y = q.RowY(pager.Next());
    Put(cv, q.Number(), y, MemberNumberText(static_cast<int32_t>(i)));
    Put(cv, q.Cell(1), y, f.Name);
    for (int k = 0; k < FootingLstRec::kSlots; ++k) {
      const RebarSlot& s = f.Slots[static_cast<size_t>(k)];
      Put(cv, q.Cell(3 + 2 * k), y, cell(SlotKindText(s, src.Names)));
      Put(cv, q.Cell(4 + 2 * k), y, cell(SlotCountText(s, kLstFooting, 0)));
    }
  }
  return true;
}

// The column and base-column rebar sheets share their ruling and the bar
// columns 3 to 22.
template <class R>
bool ColumnRebarSheet(MemberPrintDoc& doc, const MemberPrintSource& src, int32_t kind, const std::vector<R>& list,
                      const std::string& title, const std::vector<std::pair<int, std::string>>& headings) {
  if (list.empty()) return false;
  PageCanvas& cv = doc.Canvas();
  const Geo q(cv, 25);
  Pager pager(doc, 1, [&] {
    StartPage(cv);
    Frame(cv, q);
    for (int i : {1, 2, 3, 5, 7, 9, 11, 13, 15, 17, 20, 23}) Vertical(cv, q, q.c * i, q.R);
    Horizontals(cv, q);
    Titles(cv, q, title, title, src.ProjectName);
    for (const auto& [col, text] : headings) Put(cv, q.Head(col), q.HeadY(), text);
  });
  auto blankEmpty = [](const std::string& s) { return IsEmptyBarText(s) ? std::string() : s; };
  for (size_t i = 0; i < list.size(); ++i) {
    const R& c = list[i];
    const int y = q.RowY(pager.Next());
    Put(cv, q.Number(), y, MemberNumberText(static_cast<int32_t>(i)));
    Put(cv, q.Cell(1), y, c.Name);
    int col = 3;
    for (size_t k = 0; k < 9; ++k) {
      const RebarSlot& s = c.Slots[k];
      Put(cv, q.Cell(col), y, blankEmpty(SlotKindText(s, src.Names)));
      Put(cv, q.Cell(col + 1), y, blankEmpty(SlotCountText(s, kind, 0)));
      col += 2;
      // The two width-tie slots carry a multiplier.
      if (k == 7 || k == 8) Put(cv, q.Cell(col++), y, TimesText(s.Times));
    }
    // A base column shows its main-bar rise, or the to-top text when it equals kBColumnToTop. A
    // column shows slot 9 in columns 23 and 24 instead.
    if constexpr (std::is_same_v<R, BColumnLstRec>) {
      Put(cv, q.Cell(23), y, c.MainBarRise != kBColumnToTop ? FormatFix3(c.MainBarRise) + "m" : "天端まで");
    } else {
      const RebarSlot& s = c.Slots[9];
      Put(cv, q.Cell(23), y, blankEmpty(SlotKindText(s, src.Names)));
      Put(cv, q.Cell(24), y, blankEmpty(SlotCountText(s, kind, 0)));
    }
  }
  return true;
}

// Three rows per girder (outer end, centre, inner end). With 30 data rows this gives exactly 10
// girders per page, whose first rows fall on page rows 1, 4, ..., 28 where the extra line is
// drawn.
bool GirderRebar(MemberPrintDoc& doc, const MemberPrintSource& src, int32_t floor) {
  const auto& list = src.Lists.Girder[static_cast<size_t>(floor)];
  if (list.empty()) return false;
  PageCanvas& cv = doc.Canvas();
  const Geo q(cv, 18);
  const std::string title = FloorTitle("梁", src.FloorName(floor), "< 鉄筋 >");
  Pager pager(doc, 1, [&] {
    StandardPage(cv, q, 18, title, title, src.ProjectName,
                 {"No", "名称", "", "上筋径", "上筋本数", "下筋径", "下筋本数", "STP径", "STP本数", "補STP径",
                  "補STP本数", "補STP倍数", "腹筋径", "腹筋本数", "巾止径", "巾止本数", "巾止倍数", "STP形状"});
    // A second line under the first row of every girder.
    for (int i = 1; i <= 28; i += 3) cv.Line(0, q.R + i * q.P + 8, q.W, q.R + i * q.P + 8);
  });
  static const std::array<const char*, 3> kLabels{"外端", "中央", "内端"};
  static const std::array<const char*, 5> kShapes{"標準", "ラッキョ", "スパイラル", "１点溶接", "２点溶接"};
  for (size_t i = 0; i < list.size(); ++i) {
    const GirderLstRec& b = list[i];
    const auto& S = b.Slots;  // slot n in S[n - 1]
    for (size_t r = 0; r < 3; ++r) {
      const int y = q.RowY(pager.Next());
      // Row 1 marks an empty cell with "..."; rows 2 and 3 leave it empty.
      auto cell = [r](const std::string& s) { return "  " + (s.empty() && r == 0 ? std::string("...") : s); };
      // Kind in column col and count in col + 1, both at the current row's y.
      auto bars = [&](int col, const RebarSlot& s, int32_t number) {
        Put(cv, q.c * col, y, cell(SlotKindText(s, src.Names)));
        Put(cv, q.c * (col + 1), y, cell(SlotCountText(s, kLstGirder, number)));
      };
      if (r == 0) {
        Put(cv, q.g / 60, y, MemberNumberText(static_cast<int32_t>(i)));
        Put(cv, q.c + q.g / 120, y, b.Name);
      }
      Put(cv, 2 * q.c, y, kLabels[r]);
      // Each row r takes the r-th slot of every three-slot group; the web-bar slot S[12] is the
      // one slot that is not tripled.
      bars(3, S[0 + r], 1);   // top bars
      bars(5, S[3 + r], 5);   // bottom bars
      bars(7, S[6 + r], 7);   // stirrups
      bars(9, S[9 + r], 10);  // auxiliary stirrups
      Put(cv, q.c * 11, y, cell(TimesText(S[9 + r].Times)));
      if (r == 0) bars(12, S[12], 13);  // web bars: one line for the whole girder
      bars(14, S[13 + r], 10);          // width ties
      Put(cv, q.c * 16, y, cell(TimesText(S[13 + r].Times)));
      // StrShape values outside 0..4 print no shape name.
      if (r == 0 && b.StrShape >= 0 && b.StrShape < static_cast<int32_t>(kShapes.size()))
        Put(cv, 17 * q.c + q.g / 120, y, kShapes[static_cast<size_t>(b.StrShape)]);
    }
  }
  return true;
}

// --- additional quantities ----------------------------------------------------------

// The parts of a member the additions sheet reads.
struct AddMember {
  // The pointers point into the records of src.Lists, which must stay unchanged while the sheet
  // prints.
  const std::string* Name;
  const AddBlock* Add;
  int32_t Formwork;
  int32_t Concrete;
};

// Gathers only the fields the additions sheet needs, so every member kind can be handled through
// one loop.
template <class R>
std::vector<AddMember> AddMembersOf(const std::vector<R>& list) {
  std::vector<AddMember> out;
  out.reserve(list.size());
  for (const R& r : list) out.push_back({&r.Name, &r.Add, r.KatawakuKind, r.ConcreteKind});
  return out;
}

// floor is used only for the kinds held per floor; an unknown kind gives no members.
std::vector<AddMember> AddMembers(const LstLists& l, int32_t kind, int32_t floor) {
  const size_t f = static_cast<size_t>(floor);
  switch (kind) {
    case kLstFooting: return AddMembersOf(l.Footing);
    case kLstColumn: return AddMembersOf(l.Column[f]);
    case kLstGirder: return AddMembersOf(l.Girder[f]);
    case kLstRPlate: return AddMembersOf(l.RPlate);
    case kLstSlab: return AddMembersOf(l.Slab);
    case kLstWall: return AddMembersOf(l.Wall);
    case kLstBColumn: return AddMembersOf(l.BColumn[f]);
    default: return {};
  }
}

// A line whose three values are all empty is left out of the sheet.
struct AddLine {
  std::array<std::string, 3> Value;  // concrete, formwork, rebar
  bool Empty() const { return Value[0].empty() && Value[1].empty() && Value[2].empty(); }
};

// The rebar diameter is read from the name of kind tk when tk lies in 0..100, and is 0 otherwise.
// Concrete and formwork values are always computed with diameter 0.
AddLine LineValues(TFormula& f, const MemberNameTables& t, const AddBlock& a, size_t n) {
  const int32_t tk = a.AddTKind[n];
  const int32_t dia = tk >= 0 && tk <= 100 ? RebarDiameterOfName(t.RebarNames[static_cast<size_t>(tk)]) : 0;
  return {{AdditionValueText(f, AddPart::Concrete, 0, a.AddCFormula[n], a.AddCTimes[n]),
           AdditionValueText(f, AddPart::Formwork, 0, a.AddKFormula[n], a.AddKTimes[n]),
           AdditionValueText(f, AddPart::Rebar, dia, a.AddTFormula[n], a.AddTCount[n])}};
}

// Kinds with floors get the floor name in their title; the others use their kind caption.
std::string AdditionsTitle(const MemberPrintSource& src, int32_t kind, int32_t floor) {
  switch (kind) {
    case kLstFooting: return "基礎 < 追加 >";
    case kLstColumn: return FloorTitle("柱", src.FloorName(floor), "< 追加 >");
    case kLstGirder: return FloorTitle("梁", src.FloorName(floor), "< 追加 >");
    case kLstBColumn: return FloorTitle("基礎柱", src.FloorName(floor), "< 追加 >");
    default: return MemberKindCaption(kind) + "   < 追加 >";
  }
}

}  // namespace

// Only the column, girder and base-column sheets need a valid floor; footing, slab and wall sheets
// ignore it. The result tells whether a sheet was printed.
bool PrintMemberBasic(MemberPrintDoc& doc, const MemberPrintSource& src, int32_t floor, int32_t kind) {
  const bool floorOk = floor >= 1 && floor <= kLstMaxFloorEntry;
  switch (kind) {
    case kLstFooting: return FootingBasic(doc, src);
    case kLstColumn: return floorOk && ColumnBasic(doc, src, floor);
    case kLstGirder: return floorOk && GirderBasic(doc, src, floor);
    case kLstRPlate: return SlabSheet(doc, src, kind, src.Lists.RPlate, src.Lists.RPlateVoid);
    case kLstSlab: return SlabSheet(doc, src, kind, src.Lists.Slab, src.Lists.SlabVoid);
    case kLstWall: return WallBasic(doc, src);
    case kLstBColumn: return floorOk && BColumnBasic(doc, src, floor);
    default: return false;
  }
}

// Only footings, columns, base columns and girders have rebar sheets. A floor outside
// 1..kLstMaxFloorEntry returns false for every kind except footings.
bool PrintMemberRebar(MemberPrintDoc& doc, const MemberPrintSource& src, int32_t floor, int32_t kind) {
  const bool floorOk = floor >= 1 && floor <= kLstMaxFloorEntry;
  if (kind != kLstFooting && !floorOk) return false;
  const size_t f = static_cast<size_t>(floor);
  switch (kind) {
    case kLstFooting: return FootingRebar(doc, src);
    case kLstColumn:
      return ColumnRebarSheet(doc, src, kind, src.Lists.Column[f], FloorTitle("柱", src.FloorName(floor), "< 鉄筋 >"),
                              {{0, "No"},
                               {1, "名称"},
                               {2, "形状"},
                               {3, "主筋Ａ"},
                               {5, "主筋Ｂ"},
                               {7, "柱脚補強"},
                               {9, "柱頭補強"},
                               {11, "Ｃフープ"},
                               {13, "Ｇフープ"},
                               {15, "ダイヤ筋"},
                               {17, "横巾止"},
                               {20, "縦巾止"},
                               {23, "ｷｿ柱フープ"}});
    case kLstBColumn:
      return ColumnRebarSheet(doc, src, kind, src.Lists.BColumn[f],
                              FloorTitle("基礎柱", src.FloorName(floor), "< 鉄筋 >"),
                              {{0, "No"},
                               {1, "名称"},
                               {2, "形状"},
                               {3, "主筋Ａ"},
                               {5, "主筋Ｂ"},
                               {7, "\u3000\u3000***"},
                               {9, "\u3000\u3000***"},
                               {11, "\u3000\u3000***"},
                               {13, "基礎柱フープ"},
                               {15, "ダイヤ筋"},
                               {17, "横巾止"},
                               {20, "縦巾止"},
                               {23, "主筋立ち上げ"}});
    case kLstGirder: return GirderRebar(doc, src, floor);
    default: return false;
  }
}

// Kinds outside kLstFooting..kLstBColumn, and floor kinds with a floor outside
// 1..kLstMaxFloorEntry, print nothing.
bool PrintMemberAdditions(MemberPrintDoc& doc, const MemberPrintSource& src, int32_t floor, int32_t kind,
                          TFormula& formula) {
  if (kind < kLstFooting || kind > kLstBColumn) return false;
  if (MemberKindHasFloors(kind) && (floor < 1 || floor > kLstMaxFloorEntry)) return false;
  const std::vector<AddMember> members = AddMembers(src.Lists, kind, floor);
  // The lines with a value, each member's in order; none at all prints no page.
  std::vector<std::vector<std::pair<size_t, AddLine>>> lines(members.size());
  size_t count = 0;
  // The first pass computes every line's values, so a page is only begun when at least one value
  // exists.
  for (size_t m = 0; m < members.size(); ++m)
    for (size_t n = 0; n < AddBlock::kRows; ++n) {
      AddLine line = LineValues(formula, src.Names, *members[m].Add, n);
      if (line.Empty()) continue;
      lines[m].emplace_back(n, std::move(line));
      ++count;
    }
  if (count == 0) return false;

  PageCanvas& cv = doc.Canvas();
  // 21 columns: No, name and shape, then three six-column groups from 3, 9 and 15. Each group
  // holds the kind, the formula across two columns, the times, the value and the memo.
  const Geo q(cv, 21);
  const std::string title = AdditionsTitle(src, kind, floor);
  Pager pager(doc, 1, [&] {
    StartPage(cv);
    Frame(cv, q);
    for (int i = 1; i <= 20; ++i) {
      // Boundaries 5, 11 and 17 are left out below the heading row so the formula spans two
      // columns. In the heading row only 1, 2, 3, 9 and 15 are drawn.
      if (i != 5 && i != 11 && i != 17) cv.Line(q.c * i, q.R + q.P, q.c * i, q.S - 1);
      if (i == 1 || i == 2 || i == 3 || i == 9 || i == 15) cv.Line(q.c * i, q.R, q.c * i, q.R + q.P);
    }
    Horizontals(cv, q);
    Titles(cv, q, title, title, src.ProjectName);
    for (const auto& [col, text] : {std::pair<int, const char*>{0, "No"},
                                    {1, "名称"},
                                    {2, "形状"},
                                    {3, "コンクリート"},
                                    {9, "型枠"},
                                    {15, "鉄筋"}})
      Put(cv, q.Head(col), q.HeadY(), text);
  });
  for (size_t m = 0; m < members.size(); ++m) {
    const AddMember& mb = members[m];
    const AddBlock& a = *mb.Add;
    bool first = true;
    for (const auto& [n, line] : lines[m]) {
      const int y = q.RowY(pager.Next());
      if (first) {
        Put(cv, q.g / 60, y, MemberNumberText(static_cast<int32_t>(m)));
        Put(cv, q.Cell(1), y, *mb.Name);
        // A rule just above each member's first line separates it from the member before.
        cv.Line(0, y - 2, q.W, y - 2);
        first = false;
      }
      // A line without its own concrete kind uses the member's kind; when both are 0 a placeholder
      // is shown.
      const int32_t ck = a.AddCKind[n] != 0 ? a.AddCKind[n] : mb.Concrete;
      const std::array<std::string, 3> kinds{ck != 0 ? ConcreteKindName(src.Names, ck) : std::string("  *"),
                                             LineFormworkName(src.Names, a.AddKKind[n], mb.Formwork),
                                             RebarKindText(a.AddTKind[n], 0, RebarNames(src.Names.RebarNames))};
      const std::array<const std::string*, 3> formulas{&a.AddCFormula[n], &a.AddKFormula[n], &a.AddTFormula[n]};
      const std::array<const std::string*, 3> times{&a.AddCTimes[n], &a.AddKTimes[n], &a.AddTCount[n]};
      const std::array<const std::string*, 3> memos{&a.AddCMemo[n], &a.AddKMemo[n], &a.AddTMemo[n]};
      // Within one line, a part with an empty value stays blank even when the other parts are
      // printed.
      for (size_t p = 0; p < 3; ++p) {
        if (line.Value[p].empty()) continue;
        const int base = 3 + 6 * static_cast<int>(p);  // 3, 9, 15
        Put(cv, q.Cell(base), y, kinds[p]);
        cv.SetFont(SheetFont(7));
        Put(cv, q.Cell(base + 1), y, *formulas[p]);
        Put(cv, q.Cell(base + 3), y, *times[p]);
        Put(cv, q.Cell(base + 4), y, " = " + line.Value[p]);
        Put(cv, q.Cell(base + 5), y, *memos[p]);
        cv.SetFont(SheetFont(8));
      }
    }
  }
  return true;
}

// Requests run in plan order, each as basic, rebar, then additions. One TFormula serves every
// additions sheet. Requests that print nothing begin no page, and the return value is the number
// of pages begun.
int PrintMemberSheets(PageCanvas& canvas, const MemberPrintSource& src, const std::vector<MemberSheetRequest>& plan) {
  MemberPrintDoc doc(canvas);
  TFormula formula;
  for (const MemberSheetRequest& r : plan) {
    if (r.Basic) PrintMemberBasic(doc, src, r.Floor, r.Kind);
    if (r.Rebar) PrintMemberRebar(doc, src, r.Floor, r.Kind);
    if (r.Additions) PrintMemberAdditions(doc, src, r.Floor, r.Kind, formula);
  }
  return doc.Pages();
}

}  // namespace vorb
