/*
 * Lays out the memo's pages on page targets and holds the frame every sheet shares, the level-1
 * formula details and the slit-length tables. MemoPrintJob first runs a drawing routine on a
 * MemoRecordingTarget to learn whether it prints any page and the orientation of its first. It
 * then gives the same routine to the job, which draws it again through a MemoCanvasTarget at each
 * drawing. Each sheet starts its pages through MemoSheet::Begin, which takes the next page from
 * the context's target and sets the global print unit. Each page is counted in
 * Settings.MemoPageCount, by PageMarks or by the slit routine in its place.
 */
#include "reports/draw/MemoPrint.h"

#include <QPageSize>
#include <cmath>

#include "common/Cp932.h"
#include "reports/MemoCsv.h"
#include "reports/MemoLoad.h"
#include "reports/MemoSlits.h"
#include "shell/Global.h"

namespace vorb {

// --- targets -----------------------------------------------------------------

PageCanvas& MemoRecordingTarget::NextPage(bool landscape) {
  // The recording target is built with the A4 height as its width, so landscape pages keep the
  // long side across and portrait pages swap the two.
  int w = landscape ? width_ : height_, h = landscape ? height_ : width_;
  auto page = std::make_unique<RecordingCanvas>(w, h, resolution_);
  pages_.push_back(std::move(page));
  landscape_.push_back(landscape);
  return *pages_.back();
}

PageCanvas& MemoCanvasTarget::NextPage(bool landscape) {
  // The first page needs no new page: it is the canvas's own, already in the job's orientation.
  if (!first_) c_.NewPage(landscape ? PageOrientation::Landscape : PageOrientation::Portrait);
  first_ = false;
  return c_;
}

std::optional<PrintJob> MemoPrintJob(const QString& title, std::function<void(MemoPageTarget&)> run) {
  // A4 in pixels at 600 dpi, matching the recording target's default resolution.
  const QSize a4 = QPageSize(QPageSize::A4).sizePixels(600);
  MemoRecordingTarget once(a4.height(), a4.width());
  run(once);
  if (once.Pages().empty()) return std::nullopt;
  PrintJob job;
  job.title = title;
  job.landscape = once.Landscape().front();
  // Each drawing makes a new target, so its first page is again the canvas's own page.
  job.draw = [run = std::move(run)](PageCanvas& canvas) {
    MemoCanvasTarget target(canvas);
    run(target);
  };
  return job;
}

// --- the frame ------------------------------------------------------------------

MemoSheet::MemoSheet(MemoPrintContext& ctx, int cols, int rows, bool portrait, const QString& font)
    : ctx_(ctx), cols_(cols), rows_(rows), portrait_(portrait), font_(font) {}

void MemoSheet::Begin() {
  // Sheets marked portrait take portrait pages and all others landscape; the frame is recomputed
  // from the page just handed out.
  canvas_ = &ctx_.Target.NextPage(!portrait_);
  f_ = MakeMemoPageFrame(canvas_->PageWidth(), canvas_->PageHeight(), cols_, rows_, portrait_);
  // The global print unit follows the current page, so code reading G().PrintUnit sees the sheet
  // begun last.
  G().PrintUnit = f_.PrintUnit;
  canvas_->SetFont(PrintFont{font_, 10, false, true});
  canvas_->SetPen(portrait_ ? 1 : 2);
}

// The font is set at each call, so every text carries its own size.
void MemoSheet::Text(int x, int y, double size, const std::string& utf8) {
  canvas_->SetFont(PrintFont{font_, size, false, true});
  canvas_->Text(x, y, QString::fromStdString(utf8));
}

// The pen stays at this width for later drawing on the canvas.
void MemoSheet::Line(int x1, int y1, int x2, int y2, int pen) {
  canvas_->SetPen(pen);
  canvas_->Line(x1, y1, x2, y2);
}

void MemoSheet::Header(const std::string& suffix, double titleSize, double dateSize, double numberSize) {
  Text(f_.PrintUnit / 3 + f_.Left, f_.Top - f_.Top / 3, titleSize, ctx_.Run.ProjectName + suffix);
  PageMarks(dateSize, numberSize);
}

void MemoSheet::PageMarks(double dateSize, double numberSize) {
  const MemoSettings& s = ctx_.Settings;
  // The date is printed only when Settings.PrintDate is on; the page number and the rule under it
  // always are.
  if (s.PrintDate) Text(f_.W / 5 * 4, f_.Top - f_.Top / 4, dateSize, s.DateText);
  Text(f_.W / 7 * 6, f_.FooterY + f_.Top / 20, numberSize, MemoPageNumberText(s));
  // The count rises only after MemoPageNumberText has been called for this page.
  ++ctx_.Settings.MemoPageCount;
  const int y = f_.FooterY + f_.RowH - f_.Top / 120;
  canvas_->Line(f_.W / 7 * 6, y, f_.W, y);
}

// --- level-1 formula details ----------------------------------------------------------

namespace {

std::string CalcPartName(int32_t p, const MemoRun& run) {
  static constexpr std::array<const char*, 8> kNames = {"基礎", "基礎柱", "柱", "梁", "耐圧版", "床", "壁", "階段"};
  if (p >= 1 && p <= 8) return kNames[static_cast<size_t>(p - 1)];
  if (p >= 9 && p <= 11) return run.MiscNames[static_cast<size_t>(p - 8)];
  return {};
}

// Floors outside 1-100 give an empty name.
std::string FloorNameOf(const MemoRun& run, int32_t f) {
  return f >= 1 && f <= 100 ? run.FloorNames[static_cast<size_t>(f)] : std::string();
}

}  // namespace

void PrintLevel1Details(MemoPrintContext& ctx, int32_t floor, int32_t part) {
  std::vector<Level1Line> lines;
  LoadLevel1Lines(ctx.Run.WorkFolder, floor, part, lines);
  if (lines.empty()) return;
  // Portrait, 10 columns by 61 rows; bands 1 to 59 take lines.
  MemoSheet sh(ctx, 10, 61, true, kMemoGothic);
  auto start = [&] {
    sh.Begin();
    const MemoPageFrame& f = sh.F();
    sh.C().SetPen(2);
    sh.C().Polyline({{f.Left, f.Top}, {f.W - 1, f.Top}, {f.W - 1, f.FooterY - 1}, {f.Left, f.FooterY - 1}, {f.Left, f.Top}});
    for (int k : {3, 7, 8, 9}) sh.Line(f.X(k), f.Top, f.X(k), f.FooterY - 1, 1);
    for (int h = 1; h <= 59; ++h) sh.Line(f.Left, f.Y(h), f.W, f.Y(h), 1);
    sh.Header("・各部位計算式詳細  [ " + FloorNameOf(ctx.Run, floor) + "/" + CalcPartName(part, ctx.Run) + " ]", 10, 10);
    const int y = f.Top + f.Top / 20, dx = f.PrintUnit / 60;
    sh.Text(f.X(4) + dx, y, 8, "計  算  式");
    sh.Text(f.X(7) + dx, y, 8, "式値");
    sh.Text(f.X(8) + dx, y, 8, "結果");
    sh.Text(f.X(9) + dx, y, 8, "圧接");
  };
  // c is the band of the next line. 0 means no page yet, and reaching 60 starts a new page at band
  // 1, so each page holds 59 lines.
  int c = 0;
  for (const Level1Line& l : lines) {
    const bool header = l.LineClass == kLineHeader;
    // Lines with no quantity or a quantity of "0.00" are left out; header lines always print.
    if (!header && (l.Quantity.empty() || l.Quantity == "0.00")) continue;
    if (c == 0 || c == 60) {
      start();
      c = 1;
    }
    const MemoPageFrame& f = sh.F();
    const int dx = f.PrintUnit / 60, textDy = f.Top / 20;
    if (header) {
      // A header gets a rule just below its band top that sets its member apart.
      const int y = f.Y(c) + 4;
      sh.Line(f.Left, y, f.W, y, 1);
      sh.Text(f.X(0) + dx, f.Y(c) + textDy / 2, 9, " " + CutToBytes(l.ItemName, 20));
      sh.Text(f.X(3) + dx, f.Y(c) + textDy / 2, 8, l.Formula);
    } else {
      const int y = f.Y(c) + textDy;
      sh.Text(f.X(0) + dx, y, 8, l.ItemName);
      sh.Text(f.X(1) + dx, y, 8, l.KindText);
      sh.Text(f.Left + 2 * f.ColW + f.ColW / 2 + dx, y, 8, PadLeftBlanks(l.BarKind, 5));
      sh.Text(f.X(3) + dx, y, 8, l.Formula);
      sh.Text(f.X(7) + dx, y, 8, l.ProductText);
      sh.Text(f.X(8) + dx, y, 8, l.Quantity);
      sh.Text(f.X(9) + dx, y, 8, l.WeldCount);
    }
    ++c;
  }
}

// --- slit lengths -----------------------------------------------------------------------

void PrintSlitLengths(MemoPrintContext& ctx) {
  auto records = LoadAllMemoSlits(ctx.Run);
  for (int32_t d : {1, 2}) {
    // Tables for d = 1 (horizontal) come before d = 2 (vertical); an empty one prints no page.
    MemoSlitTable t = BuildMemoSlitTable(records, d);
    if (t.Empty()) continue;
    const std::string label = d == 1 ? "＜水平スリット長＞" : "＜垂直スリット長＞";
    const int j = t.Types, k = t.Walls;
    // Row 0 holds the type names and column 0 the wall names; row k + 1 and column j + 1 hold the
    // totals, and the cell where they cross holds the grand total.
    const auto& cell = [&](int r, int c) -> const std::string& { return t.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)]; };
    // Each page covers 36 walls by 12 types. All type blocks of one wall block print before the
    // next walls: 40 walls and 15 types give 4 pages.
    for (int rb = 0; rb * 36 < k; ++rb)
      for (int cb = 0; cb * 12 < j; ++cb) {
        MemoSheet sh(ctx, 14, 39, false, kMemoGothic);
        sh.Begin();
        const MemoPageFrame& f = sh.F();
        const int dx = f.PrintUnit / 60, textDy = f.Top / 20;
        sh.Text(f.Left + dx, f.Top - f.Top / 3, 10, ctx.Run.ProjectName + "・構造スリット集計表  " + label);
        sh.Text(f.Left + dx, f.FooterY + f.Top / 60, 10, ctx.Run.ProjectName + "・構造スリット集計表 " + label);
        sh.C().SetPen(2);
        if (ctx.Settings.PrintDate) sh.Text(f.W / 5 * 4, f.Top - f.Top / 4, 10, ctx.Settings.DateText);
        sh.Text(f.W / 7 * 6, f.FooterY + f.Top / 20, 10, MemoPageNumberText(ctx.Settings));
        // The marks of PageMarks are drawn here in its layout with pen 2, and the page is counted
        // in the same way.
        ++ctx.Settings.MemoPageCount;
        {
          const int y = f.FooterY + f.RowH - f.Top / 120;
          sh.Line(f.W / 7 * 6, y, f.W, y, 2);
        }
        // The grand total sits in the top-left box that spans bands 0 and 1 of columns 0 and 1.
        sh.Text(f.Left + dx, f.Top + textDy + f.RowH / 2, 10, " 総長　= " + cell(k + 1, j + 1) + " ｍ");
        for (int n = 0; n < 12 && cb * 12 + n < j; ++n) {
          const int col = cb * 12 + n + 1;
          sh.Text(f.X(2 + n) + dx, f.Y(0) + textDy, 7, cell(0, col));
          sh.Text(f.X(2 + n) + dx, f.Y(1) + textDy, 10, PadLeftBlanks(cell(k + 1, col), 10));
        }
        for (int m = 0; m < 36 && rb * 36 + m < k; ++m) {
          const int row = rb * 36 + m + 1, y = f.Y(2 + m) + textDy;
          sh.Text(f.X(0) + dx, y, 10, cell(row, 0));
          sh.Text(f.X(1) + dx, y, 10, PadLeftBlanks(cell(row, j + 1), 10));
          for (int n = 0; n < 12 && cb * 12 + n < j; ++n)
            if (!cell(row, cb * 12 + n + 1).empty())
              sh.Text(f.X(2 + n) + dx, y, 10, PadLeftBlanks(cell(row, cb * 12 + n + 1), 10));
        }
        // The grid is drawn last. Column rule 1 starts at band 2 and row rule 1 at column 2, which
        // leaves that box open; column 2 and row 2 are drawn heavy.
        sh.C().SetPen(4);
        sh.C().Rectangle(f.Left, f.Top, f.W - 1, f.FooterY - 1);
        for (int c = 1; c <= 13; ++c)
          sh.Line(f.X(c), c == 1 ? f.Y(2) : f.Top, f.X(c), f.FooterY - 1, c == 2 ? 4 : 1);
        for (int r = 1; r <= 37; ++r) sh.Line(r == 1 ? f.X(2) : f.Left, f.Y(r), f.W, f.Y(r), r == 2 ? 4 : 1);
      }
  }
}

}  // namespace vorb
