#include "common/draw/QtText.h"
#include "specs/draw/OptCalPrint.h"

namespace vorb {

namespace {

constexpr int kLinesPerPage = 31;


struct SheetGeometry {
  // Example: a 3000 × 2000 page gives T = 250, E = 1750 / 32 = 54, B = 1946, U17 = 164 and U13 =
  // 215; 31 lines end at 250 + 31 × 54 = 1924, which is inside B.
  int W, H, L, T, E, B, U17, U13;
  explicit SheetGeometry(const PageCanvas& c)
      : W(c.PageWidth()),
        H(c.PageHeight()),
        L(200),
        T(H * 25 / 200),
        E((H - T) / 32),
        B(H - E),
        U17((W - 200) / 17),
        U13((W - 200) / 13) {}
};

void DrawFrame(PageCanvas& c, const SheetGeometry& g, const OptSheet& sheet) {
  c.Rectangle(g.L, g.T, g.W - 1, g.B - 1);
  c.Text(g.L + 10, g.T - 100, Q(sheet.Title));
  c.Text(g.L + 10, g.B + 8, Q(sheet.ProjectName));
  c.Text((g.W / 5) * 4, g.B + 8, Q(sheet.Title));
}

void DrawRow(PageCanvas& c, const SheetGeometry& g, int group, const OptSheetRow& r, int o, int y) {
  const int x = g.L + 10, u = g.U13;
  // An empty text is skipped, so a blank cell prints nothing.
  auto at = [&](int units, int extra, const std::string& text) {
    if (!text.empty()) c.Text(x + units * u + extra, y, Q(text));
  };
  // Rebar rows put the kind and the formula in the same unit, with the formula shifted right by a
  // third of a unit.
  if (group == kGrpRebar) {
    at(o + 1, 0, r.Kind);
    at(o + 1, u / 3, r.Formula);
    at(o + 3, u / 3, r.Counts);
  } else {
    if (!IsEarthGroup(group)) at(o + 1, 0, r.Kind);
    at(o + 2, 0, r.Formula);
  }
  at(o + 4, 0, " × " + r.Times);
  at(o + 5, 0, " ＝ " + r.Result);
  if (!IsEarthGroup(group)) at(o + 6, 0, r.Memo);
}

}  // namespace

void DrawOptSheets(PageCanvas& c, const OptSheet& sheet) {
  const SheetGeometry g(c);
  c.SetFont(PrintFont{QStringLiteral("ＭＳ ゴシック"), 8, false, true});
  c.SetPen(3);
  int n = 0;
  for (const OptSheetLine& line : sheet.Lines) {
    if (n % kLinesPerPage == 0) {
      if (n > 0) c.NewPage();
      DrawFrame(c, g, sheet);
    }
    const int top = g.T + (n % kLinesPerPage) * g.E;
    const int bottom = top + g.E;
    // The text sits T / 20 below the line's top, inside the pitch E.
    const int textY = top + g.T / 20;
    if (line.Header) {
      c.Line(g.L, top + g.T / 75, g.W - 1, top + g.T / 75);
      c.Line(g.L, bottom - g.T / 75, g.W - 1, bottom - g.T / 75);
      c.Line(g.L, bottom, g.W - 1, bottom);
      for (int k = 0; k < 13; ++k) {
        const std::string& t = line.HeaderTexts[static_cast<size_t>(k)];
        if (!t.empty()) c.Text(g.L + 10 + k * g.U17, textY, Q(t));
      }
    } else {
      if (!line.Label.empty()) c.Text(g.L + 10, top, Q(line.Label));
      c.Line(g.L, bottom, g.W - 1, bottom);
      c.Line(g.L + g.U13, top, g.L + g.U13, bottom);
      c.Line(g.L + 7 * g.U13, top, g.L + 7 * g.U13, bottom);
      // Earth groups also get a closing rule at 13 units.
      if (IsEarthGroup(line.Group)) c.Line(g.L + 13 * g.U13, top, g.L + 13 * g.U13, bottom);
      if (line.Left) DrawRow(c, g, line.Group, *line.Left, 0, textY);
      if (line.Right) DrawRow(c, g, line.Group, *line.Right, 6, textY);
    }
    ++n;
  }
}

PrintJob OptSheetJob(const OptSheet& sheet) {
  PrintJob job;
  job.title = Q(sheet.Title);
  job.landscape = true;
  // The lambda holds its own copy of sheet, so the job stays usable after the caller's sheet is
  // gone.
  job.draw = [sheet](PageCanvas& c) { DrawOptSheets(c, sheet); };
  return job;
}

}  // namespace vorb
