/*
 * Draws the three printed pages of the framing plan (scale setting, scale check, floor plan) onto
 * a PageCanvas and wraps each one in a PrintJob. Sheet turns layout values into page dots through
 * FszPageUnits and picks fonts by letter height in dots. SheetCanvas takes the member primitives
 * that the editor's drawing code emits through FszCanvas and turns them into page polylines and
 * labels. DrawFszPlanPage overrides the editor's input group, mode, part and display flags for
 * each member pass, then puts the saved values back. The job builders check the measured length
 * first; the draw callbacks then work out dots per millimetre from each page's width.
 */
#include "framing/draw/FszPrintPage.h"

#include <cmath>
#include <numbers>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "framing/FszLists.h"
#include "framing/FszMembers.h"
#include "framing/FszSpans.h"

namespace vorb {

namespace {

// Length in CP932 bytes. The layouts below count one byte as half a letter height wide, so a text
// of n bytes at height h is n*h/2 dots across.
int32_t Bytes(const std::string& s) { return static_cast<int32_t>(Cp932Length(s)); }

// Binds a page canvas to an orientation. X and Y pass a layout value to FszPageUnits for the
// horizontal or vertical direction of this page.
struct Sheet {
  PageCanvas& c;
  bool landscape = true;
  int32_t X(int32_t v) const { return FszPageUnits(v, true, c.PageWidth(), c.PageHeight(), landscape); }
  int32_t Y(int32_t v) const { return FszPageUnits(v, false, c.PageWidth(), c.PageHeight(), landscape); }
  // A font whose letters are h dots high, turned by escapement (tenths
  // of a degree).
  void Font(const char* face, int32_t h, int32_t escapement = 0) const {
    PrintFont f;
    f.name = QString::fromUtf8(face);
    // Converts dot height to points as h * 72 / dpi, with at least 1 point; a resolution of 0
    // counts as 1. For example, h = 60 at 600 dpi gives 7.2 pt.
    f.points = std::max(1.0, h * 72.0 / std::max(1, c.Resolution()));
    f.escapement = escapement;
    c.SetFont(f);
  }
};

// The members' drawing on the sheet: every outline in black with the line
// width of the kind printed; labels at the kind's letter size, placed by
// their anchor, or numbers in their place.
class SheetCanvas : public FszCanvas {
 public:
  // Keeps a reference to the Sheet, so the Sheet must outlive this canvas. In DrawFszPlanPage both
  // are locals, and the sheet is declared after s.
  SheetCanvas(const Sheet& s) : s_(s) {}
  // Pen width for every outline of the kind being drawn.
  int32_t LineWidth = 1;
  // Letter height in page dots; the plan page sets it per kind through s.Y.
  int32_t Letter = 60;  // dots
  // When false, Text draws nothing, so only outlines print.
  bool Labels = false;
  // When set, each label is replaced by the decimal value of Number.
  bool Numbers = false;
  int32_t Number = 0;
  // True: each label takes the current Number and then increments it. False: every label drawn
  // until Number changes shows the same value, which lets columns be numbered by their index.
  bool NumberEachText = true;

  // The colour is ignored; only LineWidth reaches the page pen.
  void SetPen(uint32_t) override { s_.c.SetPen(LineWidth); }
  // Brushes are ignored, so filled shapes print as outlines only.
  void SetBrush(uint32_t, bool) override {}
  void Polygon(const std::vector<DevPoint>& pts) override {
    if (pts.empty()) return;
    std::vector<QPoint> q;
    for (const DevPoint& p : pts) q.emplace_back(p.x, p.y);
    // The page canvas only draws polylines, so the first point is repeated to close the outline.
    q.emplace_back(pts.front().x, pts.front().y);
    s_.c.Polyline(q);
  }
  void Polyline(const std::vector<DevPoint>& pts) override {
    std::vector<QPoint> q;
    for (const DevPoint& p : pts) q.emplace_back(p.x, p.y);
    s_.c.Polyline(q);
  }
  // Approximates the arc by a polyline. The radius comes from the box width only, so ellipses are
  // drawn as circles.
  void Arc(DevPoint tl, DevPoint br, DevPoint from, DevPoint to) override {
    const double cx = (tl.x + br.x) / 2.0, cy = (tl.y + br.y) / 2.0, r = (br.x - tl.x) / 2.0;
    // Angles are taken with y negated, so they run counter-clockwise as seen on the page.
    double a1 = std::atan2(-(from.y - cy), from.x - cx), a2 = std::atan2(-(to.y - cy), to.x - cx);
    // Makes the arc run counter-clockwise from `from` to `to`. Equal points give a2 = a1 + 2π,
    // which is a full circle.
    if (a2 <= a1) a2 += 2 * std::numbers::pi;
    // About 24 steps per radian, with at least 8. A full circle gets 2π·24 ≈ 150 steps.
    const int steps = std::max(8, static_cast<int>((a2 - a1) * 24));
    std::vector<QPoint> q;
    for (int i = 0; i <= steps; ++i) {
      const double a = a1 + (a2 - a1) * i / steps;
      q.emplace_back(RoundI32(cx + r * std::cos(a)), RoundI32(cy - r * std::sin(a)));
    }
    s_.c.Polyline(q);
  }
  // Start and end are the same point (right middle), so Arc draws the whole circle.
  void Ellipse(DevPoint tl, DevPoint br) override { Arc(tl, br, {br.x, (tl.y + br.y) / 2}, {br.x, (tl.y + br.y) / 2}); }
  void Text(DevPoint p, const std::string& text, int32_t, int32_t escapement, uint32_t) override {
    if (!Labels) return;
    std::string t = text;
    // Number++ uses the value and then advances it, so the first wall or girder label is 0.
    if (Numbers) t = std::to_string(NumberEachText ? Number++ : Number);
    // A girder's label is placed as if its name stood alone; the name of
    // its continuous footing runs on to the right.
    const int32_t placed = Bytes(Numbers || !Girders ? t : NameBeforeFooting(t));
    const int32_t h = Letter;
    s_.Font("ＭＳゴシック", h, escapement);
    // Centres the text on p: placed*h/4 is half of the width placed*h/2, and h/2 is half the
    // letter height.
    s_.c.Text(p.x - placed * h / 4, p.y - h / 2, Q(t));
  }
  // Set while the girders are drawn: their labels may carry a footing.
  const FszEditor* Girders = nullptr;

 private:
  const Sheet& s_;

  // The girder name of a label "name(footing)" whose footing is the
  // continuous footing of that name; the whole text otherwise.
  std::string NameBeforeFooting(const std::string& t) const {
    // Tries every '(' as the split point, so a girder name that itself contains '(' can still
    // match.
    for (size_t i = t.find('('); i != std::string::npos; i = t.find('(', i + 1)) {
      const std::string name = t.substr(0, i);
      const std::string band = ContinuousFootingName(*Girders, name);
      // Matches only the exact form name + "(" + footing + ")". An empty footing name means the
      // name has no continuous footing.
      if (!band.empty() && t == name + "(" + band + ")") return name;
    }
    return t;
  }
};

// The text fitted into a cell: one size below the largest at which it
// fits, centred.
void FittedText(const Sheet& s, int32_t left, int32_t top, int32_t right, int32_t bottom, const std::string& text) {
  // Nothing is drawn for an empty text.
  if (text.empty()) return;
  const int32_t n = std::max(1, Bytes(text));
  int32_t h = 1;
  while (n * (h + 1) / 2 <= right - left - 10 && h + 1 <= bottom - top - 10) ++h;
  h = std::max(1, h - 1);
  s.Font("ＭＳ Ｐゴシック", h);
  const int32_t w = n * h / 2;
  s.c.Text(left + (right - left - w) / 2, top + (bottom - top - h) / 2, Q(text));
}

}  // namespace

// The test line is FszTestLineDots(w) long and centred on the page; q is half of it.
void DrawFszScaleSetPage(PageCanvas& c, FszPrintSettings& st) {
  const Sheet s{c};
  const int32_t w = c.PageWidth(), h = c.PageHeight();
  s.Font("ＭＳゴシック", s.Y(60));
  c.SetPen(5);
  c.Rectangle(s.X(100), s.Y(100), w - s.X(200), h - s.Y(350));
  const int32_t q = FszTestLineDots(w) / 2;
  c.Text(w / 2 - q, h / 3, Q("1.　線分A-Bの長さを正確に1/100の縮尺でメートル（ｍ）単位で計測します"));
  c.Text(w / 2 - q, h / 3 + s.Y(80), Q("2.　計測数値（ｍ）欄に値を入力します。"));
  c.SetPen(2);
  // m is the height of line A-B. The end ticks run from ya, 100 units above m, to 100 units below
  // it, and the letters sit above the ticks.
  const int32_t m = h / 2, ya = m - s.Y(100);
  c.Text(w / 2 - q - s.X(25), ya - s.Y(80), Q("A"));
  c.Text(w / 2 + q - s.X(25), ya - s.Y(80), Q("B"));
  c.Line(w / 2 - q, ya, w / 2 - q, m + s.Y(100));
  c.Line(w / 2 + q, ya, w / 2 + q, m + s.Y(100));
  c.Line(w / 2 - q, m, w / 2 + q, m);
  st.CalibLength = FszTestLineDots(w);
}

void DrawFszScaleCheckPage(PageCanvas& c, double dotsPerMm) {
  const Sheet s{c};
  const int32_t w = c.PageWidth(), h = c.PageHeight();
  s.Font("ＭＳゴシック", s.Y(60));
  c.SetPen(5);
  c.Rectangle(s.X(100), s.Y(100), w - s.X(100), h - s.Y(100));
  const int32_t xa = w / 2 - (w / 2) / 2;
  c.Text(xa, h / 3, Q("線分A-Bの長さが1/100の縮尺で正確に10.00ｍの長さに描画されているか確認してください"));
  c.SetPen(2);
  const int32_t m = h / 2;
  c.Text(xa - s.X(300), m - s.Y(25), Q("1/100"));
  // dotsPerMm is in page dots per model millimetre at 1/100, as on the plan page where metres are
  // multiplied by 1000. So 10 m is 10000 mm; at 600 dpi, 0.2362 dots/mm gives 2362 dots.
  const int32_t xb = xa + RoundI32(dotsPerMm * 10000);
  const int32_t top = m - s.X(100);
  c.Line(xa, top, xa, m + s.Y(100));
  c.Line(xb, top, xb, m + s.Y(100));
  c.Text(xa - s.X(25), top - s.Y(80), Q("A"));
  c.Text(xb - s.X(25), top - s.Y(80), Q("B"));
  c.Line(xa, m, xb, m);
}

FszPrintScale DrawFszPlanPage(PageCanvas& c, FszEditor& ed, const FszPrintSettings& st, double dotsPerMmAt100,
                              const std::string& projectName) {
  const Sheet s{c};
  const int32_t w = c.PageWidth(), h = c.PageHeight();
  // The print scale, denominator and origin are chosen from the floor's extent and the page size.
  const FszPrintScale sc = FszChoosePrintScale(dotsPerMmAt100, FszFloorExtent(ed), w, h, true);
  // Saved here and restored at the end, because every member pass below overwrites them.
  const int32_t group = ed.InpGroup, mode = ed.InpMode, part = ed.PartIndex;
  const bool names = ed.ShowNames, band = ed.FootingBandView;
  // The editor's view values are set to the page scale so the member drawing produces page dots.
  ed.PrintingPlan = true;
  ed.PlanScale = static_cast<float>(sc.DotsPerMm);
  ed.PlanOriginX = sc.OriginX;
  ed.PlanOriginY = sc.OriginY;
  // Model metres to page dots: y is negated because model y grows upward and page y grows
  // downward.
  auto px = [&](float x) { return sc.OriginX + RoundI32(x * sc.DotsPerMm * 1000); };
  auto py = [&](float y) { return sc.OriginY - RoundI32(y * sc.DotsPerMm * 1000); };

  // Title block.
  {
    const int32_t l = s.X(50), r = w - s.X(50), top = h - s.Y(250), bottom = h - s.Y(110);
    // u is a hundredth of the page width, integer-divided first. Each cell boundary sits at l +
    // k*u.
    const double u = static_cast<double>(w / 100);
    c.SetPen(3);
    c.Rectangle(l, top, r, bottom);
    const int ks[] = {5, 13, 18, 48, 53, 61, 66, 87, 92};
    for (int k : ks) {
      const int32_t x = l + RoundI32(u * k);
      c.Line(x, top, x, bottom);
    }
    auto at = [&](int k) { return l + RoundI32(u * k); };
    FittedText(s, 50, top, at(5), bottom, "工事番号");
    FittedText(s, at(13), top, at(18), bottom, "工事名称");
    FittedText(s, at(18), top, at(48), bottom, projectName);
    FittedText(s, at(48), top, at(53), bottom, "年 月 日");
    FittedText(s, at(61), top, at(66), bottom, "図面種類");
    FittedText(s, at(66), top, at(87), bottom, FszPrintKindText(ed.FloorName(ed.CurFloor), st));
    FittedText(s, at(87), top, at(92), bottom, "　縮尺　");
    FittedText(s, at(92), top, w - 50, bottom, "1/" + std::to_string(sc.Denominator));
  }

  // Grid lines, spans and axis names.
  const GridModel& g = ed.Grid;
  const int32_t nx = g.XLineCount, ny = g.YLineCount;
  // The grid is drawn only when the node table holds all nx*ny nodes. node(i, j) is row-major,
  // with i along x.
  if (nx > 0 && ny > 0 && static_cast<int32_t>(g.BaseNodes.size()) >= nx * ny) {
    auto node = [&](int32_t i, int32_t j) { return g.BaseNodes[static_cast<size_t>(j * nx + i)]; };
    c.SetPen(1);
    // Column lines take their x from row 0 and row lines take their y from column 0, running
    // between the page margins.
    for (int32_t i = 0; i < nx; ++i) c.Line(px(node(i, 0).X), s.Y(100), px(node(i, 0).X), h - s.Y(325));
    for (int32_t j = 0; j < ny; ++j) c.Line(s.X(100), py(node(0, j).Y), w - s.X(100), py(node(0, j).Y));
    const int32_t H = s.Y(60);
    s.Font("ＭＳゴシック", H);
    c.SetPen(2);
    // yd is the dimension row above the title block; xd is the dimension column at the left.
    const int32_t yd = h - s.Y(350), xd = s.X(150);
    for (int32_t i = 0; i + 1 < nx; ++i) {
      const int32_t x1 = px(node(i, 0).X), x2 = px(node(i + 1, 0).X);
      c.Line(x1, yd, x2, yd);
      const std::string t = std::to_string(Round(g.XSpans[static_cast<size_t>(i)]));
      // The span value, rounded, is centred between its two nodes at half a letter height per
      // byte.
      c.Text(x1 + (x2 - x1) / 2 - H * Bytes(t) / 4, yd - H / 2, Q(t));
    }
    for (int32_t j = 0; j + 1 < ny; ++j) {
      const int32_t y1 = py(node(0, j).Y), y2 = py(node(0, j + 1).Y);
      c.Line(xd, y1, xd, y2);
      const std::string t = std::to_string(Round(g.YSpans[static_cast<size_t>(j)]));
      c.Text(xd - H / 2, y1 - (y1 - y2) / 2 - H * Bytes(t) / 4, Q(t));
    }
    const FszFloor& f = ed.Floor;
    // For each named line with segments, the direction comes from its first and last nodes. A
    // vertical line's name goes under the dimension row at the first node whose x equals the end's
    // x within 0.001. A horizontal line's name goes at the left margin at the matching node's y.
    for (int32_t l = 0; l < f.LineCount() && static_cast<size_t>(l) < f.LineName.size(); ++l) {
      const auto& segs = f.Line[static_cast<size_t>(l)];
      if (segs.empty()) continue;
      const GeoPoint a = NodePos(ed, segs.front().StartPoint), b = NodePos(ed, segs.back().EndPoint);
      const std::string& name = f.LineName[static_cast<size_t>(l)].Text;
      const bool vertical = std::fabs(static_cast<double>(a.y) - b.y) > std::fabs(static_cast<double>(a.x) - b.x);
      for (int32_t j = 0; j < ny; ++j) {
        bool found = false;
        for (int32_t i = 0; i < nx && !found; ++i) {
          const BaseNode& n = node(i, j);
          if (vertical && std::fabs(static_cast<double>(n.X) - b.x) < 0.001) {
            c.Text(px(n.X) - H * Bytes(name) / 4, yd + s.Y(30), Q(name));
            found = true;
          } else if (!vertical && std::fabs(static_cast<double>(n.Y) - b.y) < 0.001) {
            c.Text(s.X(50), py(n.Y) - H / 2, Q(name));
            found = true;
          }
        }
        // The search ends at the first row that produced a match.
        if (found) break;
      }
    }
  }

  // Members: walls, girders, footings and columns, then opening and region labels.
  SheetCanvas sheet(s);
  // Names are forced on and the band view off for printing. Each pass then sets the group and
  // part, and takes line width, letter size and labels from the settings slot of its kind: 2 for
  // walls, 1 for girders, 0 for columns.
  ed.ShowNames = true;
  ed.FootingBandView = false;
  ed.InpMode = 1;
  ed.InpGroup = kGroupWall;
  ed.PartIndex = 2;
  sheet.LineWidth = st.LineWidth[2];
  sheet.Letter = s.Y(st.Letter[2]);
  sheet.Labels = st.Print[kPrtWalls] || st.WallNumbers;
  sheet.Numbers = st.WallNumbers;
  // Numbering restarts at 0 for each kind.
  sheet.Number = 0;
  DrawAllMembers(ed, &sheet);
  ed.InpGroup = kGroupGirder;
  ed.PartIndex = 1;
  sheet.LineWidth = st.LineWidth[1];
  sheet.Letter = s.Y(st.Letter[1]);
  sheet.Labels = st.Print[kPrtBeams] || st.BeamNumbers;
  sheet.Numbers = st.BeamNumbers;
  sheet.Number = 0;
  // Set only for the girder pass, so label placement looks for a continuous footing name in girder
  // labels only.
  sheet.Girders = &ed;
  DrawAllMembers(ed, &sheet);
  sheet.Girders = nullptr;
  ed.InpGroup = kGroupNode;
  sheet.LineWidth = st.LineWidth[0];
  sheet.Letter = s.Y(st.Letter[0]);
  sheet.Labels = st.Print[kPrtColumns] || st.ColumnNumbers;
  sheet.Numbers = st.ColumnNumbers;
  // Columns are drawn one by one with Number set to the column index. Numbers therefore follow the
  // index and skip columns whose NodeState is -1.
  sheet.NumberEachText = false;
  for (int32_t n = 0; n < ed.Floor.ColumnCount(); ++n) {
    if (ed.Floor.Column[static_cast<size_t>(n)].NodeState == -1) continue;
    sheet.Number = n;
    DrawFszColumn(ed, &sheet, n);
  }
  c.SetPen(1);
  if (st.Print[kPrtOpenings]) {
    const int32_t H = s.Y(st.Letter[3]);
    s.Font("ＭＳゴシック", H);
    // Each opening prints "name x count", centred on its FixA2/FixB2 point.
    for (const FixAllRec& o : ed.Floor.FixAllList) {
      const std::string t = o.FixName + "x" + std::to_string(o.FixNum);
      c.Text(px(o.FixA2) - Bytes(t) * H / 4, py(o.FixB2) - H / 2, Q(t));
    }
  }
  // Regions with an empty name are skipped even when numbering. Numbers are the 1-based list
  // position, and one-digit numbers get a leading space so their circle matches two digits. The
  // circle radius is bytes*H/3.5; for 2 bytes at H = 60 that is 34 dots.
  auto regionLabels = [&](RegionKind kind, bool numbers, int32_t letter) {
    const int32_t H = s.Y(letter);
    s.Font("ＭＳゴシック", H);
    const auto& regions = ed.Floor.Regions(kind);
    for (size_t i = 0; i < regions.size(); ++i) {
      const FszSlabRec& r = regions[i];
      if (r.Name.empty()) continue;
      std::string t = r.Name;
      if (numbers) {
        t = std::to_string(i + 1);
        if (t.size() == 1) t = " " + t;
      }
      const int32_t gx = px(r.LabelX), gy = py(r.LabelY);
      c.Text(gx - Bytes(t) * H / 4, gy - H / 2, Q(t));
      const int32_t v = RoundI32(Bytes(t) * H / 3.5);
      // Label circles always use a 1-dot pen, whatever width the last member pass left.
      sheet.LineWidth = 1;
      sheet.Ellipse({gx - v, gy - v}, {gx + v + 1, gy + v + 1});
    }
  };
  if (st.Print[kPrtRPlates] || st.RPlateNumbers) regionLabels(RegionKind::RPlate, st.RPlateNumbers, st.Letter[4]);
  // Both slab calls can run here; FszPlanJob refuses names and numbers asked together before any
  // page is drawn.
  if (st.Print[kPrtSlabs]) regionLabels(RegionKind::Slab, false, st.Letter[5]);
  if (st.SlabNumbers) regionLabels(RegionKind::Slab, true, st.Letter[5]);

  // Restores the editor's input state. The view scale and origin stay at the page's values.
  ed.InpGroup = group;
  ed.InpMode = mode;
  ed.PartIndex = part;
  ed.ShowNames = names;
  ed.FootingBandView = band;
  ed.PrintingPlan = false;
  return sc;
}

PrintJob FszScaleSetJob(FszPrintSettings& s) {
  PrintJob job;
  job.title = QStringLiteral("伏図印刷");
  job.landscape = true;
  // Captures the settings by reference because the page writes CalibLength back into them, so s
  // must outlive the job.
  job.draw = [&s](PageCanvas& c) { DrawFszScaleSetPage(c, s); };
  return job;
}

bool FszScaleCheckJob(const FszPrintSettings& s, PrintJob& job) {
  double metres = 0;
  // The measured length is only validated here. The callback copies the settings and derives dots
  // per millimetre from each page's width; if that fails, the page stays blank.
  if (!FszMeasuredMetres(s.MeasuredText, metres)) return false;
  job.title = QStringLiteral("伏図印刷");
  job.landscape = true;
  job.draw = [s](PageCanvas& c) {
    double dots = 0;
    if (FszDotsPerMmOnPage(s, c.PageWidth(), dots)) DrawFszScaleCheckPage(c, dots);
  };
  return true;
}

bool FszPlanJob(FszEditor& ed, const FszPrintSettings& s, const std::string& projectName, PrintJob& job) {
  if (s.Print[kPrtSlabs] && s.SlabNumbers) {
    ShowError(kMsgFszSlabNameAndNumber);
    return false;
  }
  double metres = 0;
  if (!FszMeasuredMetres(s.MeasuredText, metres)) return false;
  job.title = QStringLiteral("伏図印刷");
  job.landscape = true;
  // The editor is captured by reference and must outlive the job; the settings and project name
  // are copied.
  job.draw = [&ed, s, projectName](PageCanvas& c) {
    double dots = 0;
    if (FszDotsPerMmOnPage(s, c.PageWidth(), dots)) DrawFszPlanPage(c, ed, s, dots, projectName);
  };
  return true;
}

}  // namespace vorb
