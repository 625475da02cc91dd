/*
 * Paints the takeoff plan view with a QPainter and converts between plan coordinates in metres and
 * device pixels; it draws room lines, the underlay's registered rooms, area breakdown triangles,
 * soffit deductions, openings, beams, core lines and grid lines, and steps the underlay zoom. Each
 * painter takes a CfCanvas (the painter plus an optional list that records every text drawn) and a
 * CfPlanScene holding the editor state E, view state V, project data D and geometry work area W.
 * Each computes its transform with PlanTransformOf and maps points with PlanToPixel. The area
 * breakdown fills W's work polygon, then drops collinear points, triangulates and paints the
 * triangles, in that order. PaintTriangles leaves a triangle counter and an area sum in V, which
 * the arc segment labels read.
 */
#include "takeoff/draw/CfPlanDraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/draw/WinColor.h"
#include "shell/Global.h"
#include "takeoff/draw/CfPlanPaint.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfTriangles.h"
#include "takeoff/items/CfItemPicks.h"
#include "takeoff/location/CfExteriorKinds.h"
#include "takeoff/items/CfLineInput.h"
#include "takeoff/items/CfOpeningNames.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

namespace {


// Arguments to the line records' I32/F32 readers: the line's mark, its group key and its deduction
// value.
constexpr size_t kLineMark = 0, kLineGroup = 12, kLineDeduction = kLinePlanDeduction;
// kExteriorPage and kAxisPage are compared with the editor's Page1 tab, kParapetPlace with its
// ExteriorPlace.
constexpr int kExteriorPage = 1, kAxisPage = 2, kParapetPlace = 2;
// Arguments to the core line records' I32 reader: the second height in millimetres and the
// exterior kind tested by ShownOnTab.
constexpr int32_t kSecondHeight = 76, kExteriorKind = 68;

// Label widths are estimated by multiplying this count by a fixed number of pixels per unit, so it
// stands in for the text's drawn width.
int Len(const std::string& s) { return static_cast<int>(Cp932Length(s)); }
// Only ASCII letters are changed; every other byte, including the bytes of multibyte characters,
// is kept as it is.
std::string Upper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}
// Matches "DMY" in any ASCII case, so "dmy", "Dmy" and "xDMYx" all count.
bool IsDmy(const std::string& name) { return CfHas(Upper(name), "DMY"); }

// kind is one of the CfRoomRecords list constants, such as kLines or kOutLines.
const std::vector<CfLineRec>& Lines(const CfEditor& e, int kind) {
  return e.Room.lines[static_cast<size_t>(kind)];
}
// The edited room's lines, or its soffit outer lines with 上裏.
const std::vector<CfLineRec>& ShownLines(const CfEditor& e) {
  return Lines(e, e.SoffitArea ? CfRoomRecords::kOutLines : CfRoomRecords::kLines);
}

// Each call copies the whole colour list; painters that look up many names keep one copy and call
// GetLineKindColor on it directly.
QColor KindColour(const TComplexFormulaData& d, const std::string& name) {
  std::vector<CfNamedEntryRec> colours = d.CfWallColors;  // the lookup may tidy its entries
  return FromWinColor(GetLineKindColor(colours, name));
}


}  // namespace

void DrawRoomLine(QPainter& p, const CfLineRec& l, const PlanTransform& t) {
  ArcScreenBox box;
  // A radius of magnitude 0.01 or more makes an arc, whatever its sign; a smaller one, or an arc
  // whose screen box can't be found, falls through to a straight line between the end points.
  if (std::fabs(l.Radius()) >= 0.01f && ArcScreenBoxOfLine(l, t, box)) {
    DrawPlanArc(p, box);
    return;
  }
  p.drawLine(PlanToPixel(t, l.X1(), l.Y1()), PlanToPixel(t, l.X2(), l.Y2()));
}

// A filled circle of radius r pixels with a one-pixel outline in the same colour.
void Disc(QPainter& p, const QPoint& at, int r, const QColor& c) {
  p.setPen(QPen(c, 1));
  p.setBrush(c);
  p.drawEllipse(at, r, r);
}

namespace {

// The pixel box of the points taken, and its centre (halves toward zero).
struct PixelBox {
  // The sentinels let the first Take set both bounds; with no point taken, Centre gives ((99999 -
  // 99999) / 2, ...) = (0, 0).
  int x0 = 99999, y0 = 99999, x1 = -99999, y1 = -99999;
  void Take(const QPoint& q) {
    x0 = std::min(x0, q.x());
    y0 = std::min(y0, q.y());
    x1 = std::max(x1, q.x());
    y1 = std::max(y1, q.y());
  }
  // For example x0 = 3 and x1 = 6 give 4; for negative sums the integer division rounds up toward
  // zero.
  QPoint Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// The smallest x and the largest y of the lines (arc lines add their apex).
GeoPoint LeftTop(const std::vector<CfLineRec>& lines) {
  // With no lines the sentinels (9999, -9999) come back unchanged; the apex is held in
  // millimetres, so it is divided by 1000 to match the line ends in metres.
  GeoPoint m{9999, -9999};
  const auto take = [&](float x, float y) {
    m.x = std::min(m.x, x);
    m.y = std::max(m.y, y);
  };
  for (const CfLineRec& l : lines) {
    take(l.X1(), l.Y1());
    take(l.X2(), l.Y2());
    if (l.Radius() != 0) take(static_cast<float>(l.ApexXmm()) / 1000, static_cast<float>(l.ApexYmm()) / 1000);
  }
  return m;
}

// The triangles of WorkTriangles as polygons with their "#n=area m2"
// labels (labels 1); returns the sum of their areas.
float PaintTriangles(CfCanvas& c, CfPlanScene& s, const PlanTransform& t, int labels) {
  QPainter& p = c.P;
  SetPlanPen(p, cfplan::Green, 1);
  // Without labels (labels 0) the triangles are filled solid green; with any other value only
  // their outlines are drawn.
  p.setBrush(labels == 0 ? QBrush(cfplan::Green) : QBrush(Qt::NoBrush));
  // The counter ends at the triangle count minus one; PaintPlanAreaBreakdown adds 2 to it so arc
  // segment labels go on after the triangles, e.g. 3 triangles leave 2 and the arcs start at 4.
  s.V.BreakdownTriangleIndex = -1;
  float sum = 0;
  const auto& tri = s.W.WorkTriangles;
  // Each triangle takes three consecutive records, the corners being their start points; one or
  // two records left over at the end are ignored.
  for (size_t k = 0; k + 2 < tri.size(); k += 3) {
    // Value holds hundredths of a square metre: 1234 becomes 12.34 m2.
    const float area = static_cast<float>(tri[k].Value()) / 100;
    const std::string label = "#" + std::to_string(tri[k].Index() + 1) + "=" + FormatUp2(area) + "m2";
    sum += area;
    ++s.V.BreakdownTriangleIndex;
    const QPoint pts[3] = {PlanToPixel(t, tri[k].X1(), tri[k].Y1()), PlanToPixel(t, tri[k + 1].X1(), tri[k + 1].Y1()),
                           PlanToPixel(t, tri[k + 2].X1(), tri[k + 2].Y1())};
    SetPlanPen(p, cfplan::Green, 1);
    p.setBrush(labels == 0 ? QBrush(cfplan::Green) : QBrush(Qt::NoBrush));
    p.drawPolygon(pts, 3);
    if (labels == 1) {
      const QPoint at = PlanToPixel(t, tri[k].X2(), tri[k].Y2());
      // The label goes at the first record's end point, shifted left 4 px per Len unit and 4 px
      // up.
      c.Text(QPoint(at.x() - PlanPixelRound(4.0 * Len(label)), at.y() - 4), label, cfplan::Red, cfplan::White);
    }
  }
  return sum;
}

// Joins each segment's start point to the next one's, and the last back to the first, so the
// polygon is closed.
void PaintPolygonSides(QPainter& p, const std::vector<CfSegRec>& poly, const PlanTransform& t, const QColor& c) {
  SetPlanPen(p, c, 1);
  for (size_t i = 0; i < poly.size(); ++i) {
    const CfSegRec& a = poly[i];
    const CfSegRec& b = poly[(i + 1) % poly.size()];
    p.drawLine(PlanToPixel(t, a.X1(), a.Y1()), PlanToPixel(t, b.X1(), b.Y1()));
  }
}

void FillPolygonOfStarts(CfGeoWork& w, const std::vector<CfLineRec>& lines, size_t from, size_t to,
                         bool (*keep)(const CfLineRec&)) {
  std::vector<GeoPoint> pts;
  // The range [from, to) is clipped to the list's size; a null keep takes every line. The start
  // points go into the work polygon through FillWorkPolygon.
  for (size_t i = from; i < to && i < lines.size(); ++i)
    if (!keep || keep(lines[i])) pts.push_back({lines[i].X1(), lines[i].Y1()});
  FillWorkPolygon(w, pts);
}

// The deduction runs of the list: from each line with a value above 0 to
// the next such line (or the end).
struct Run {
  size_t first, end;
  float value;
};
// For deduction values [0, 1.2, 0, 0, 0.5, 0] the runs are {1, 4, 1.2} and {4, 6, 0.5}; zero,
// negative and NaN values never start a run, and lines before the first positive value belong to
// none.
std::vector<Run> DeductionRuns(const std::vector<CfLineRec>& lines) {
  std::vector<Run> runs;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!(lines[i].F32(kLineDeduction) > 0)) continue;
    size_t end = i + 1;
    while (end < lines.size() && !(lines[end].F32(kLineDeduction) > 0)) ++end;
    runs.push_back({i, end, lines[i].F32(kLineDeduction)});
  }
  return runs;
}

// Whether a core line shows on the active tab.
bool ShownOnTab(const CfEditor& e, const CfCoreLineRec& l) {
  const int32_t kind = l.I32(kExteriorKind);
  // On the 外部 tab a line shows when its exterior kind is 0 or equals the chosen ExteriorPlace; on
  // every other tab only kind 0 shows.
  return e.Page1 == kExteriorPage ? kind == 0 || kind == e.ExteriorPlace : kind == 0;
}

}  // namespace

// The text is recorded first, when Texts is set, and then drawn; save and restore keep the bold
// font and pen from reaching later drawing. The font comes from the painter, so a caller can set a
// larger font beforehand.
void CfCanvas::Text(const QPoint& at, const std::string& text, const QColor& pen, const QColor& box, bool bold) {
  if (Texts) Texts->push_back({text, at, pen, box, bold});
  P.save();
  QFont f = P.font();
  f.setBold(bold);
  P.setFont(f);
  const QString q = QString::fromStdString(text);
  const QFontMetrics fm(f);
  // at is the top-left corner of the text box, sized by the font's advance and height.
  const QRect r(at, QSize(fm.horizontalAdvance(q), fm.height()));
  // An invalid (default-constructed) box colour leaves the background unfilled.
  if (box.isValid()) P.fillRect(r, box);
  P.setPen(pen);
  P.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, q);
  P.restore();
}

void SetPlanPen(QPainter& p, const QColor& c, int width, Qt::PenStyle style) {
  QPen pen(c, width, style);
  // Flat caps make a 3 px line stop at its end points instead of reaching half its width past
  // them.
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
}

int32_t PlanPixelRound(double v) { return RoundI32(v); }

PlanTransform PlanTransformOf(const CfEditor& e, const CfPlanView& v) {
  if (e.UnderlayShown) {
    double s = v.UnderlayScale;
    // In whole-image mode the image is shown at ImageWidth against the bitmap's BitmapWidth, so
    // the scale shrinks in the same ratio: 0.05 with image 800 and bitmap 1600 gives 0.025.
    if (v.WholeImage && v.BitmapWidth > 0) s = s * v.ImageWidth / v.BitmapWidth;
    return {s, static_cast<double>(v.UnderlayOriginX), static_cast<double>(v.UnderlayOriginY)};
  }
  // Without an underlay the scale and origin come from FitPlanToRoom.
  return {v.RoomFitScale, static_cast<double>(v.RoomFitOriginX), static_cast<double>(v.RoomFitOriginY)};
}

QPoint PlanToPixel(const PlanTransform& t, double x, double y) {
  // The scale is in pixels per millimetre, hence × 1000 for metres, and y is flipped because plan
  // y grows upward; with scale 0.05, origin (100, 500) and point (2, 3) the pixel is (200, 350).
  return {PlanPixelRound(x * t.Scale * 1000 + t.OriginX), PlanPixelRound(t.OriginY - y * t.Scale * 1000)};
}

std::vector<QPoint> ArcPoints(const CfLineRec& line, const std::function<QPoint(double, double)>& toDevice) {
  const double cx = line.CentreX(), cy = line.CentreY(), r = std::fabs(line.Radius());
  double x1 = line.X1(), y1 = line.Y1(), x2 = line.X2(), y2 = line.Y2();
  // ArcSide 1 swaps the ends, so the points always run counter-clockwise from the first end.
  if (line.ArcSide() == 1) std::swap(x1, x2), std::swap(y1, y2);
  const double a1 = std::atan2(y1 - cy, x1 - cx);
  double sweep = std::atan2(y2 - cy, x2 - cx) - a1;
  while (sweep <= 0) sweep += 2 * std::numbers::pi;
  // The sweep lies in (0, 2π], so equal end angles give a full circle; it is split into steps of
  // at most 3°, at least 2: a 90° sweep gives 30 steps and 31 points.
  const int steps = std::max(2, static_cast<int>(std::ceil(sweep / (3.0 * std::numbers::pi / 180))));
  std::vector<QPoint> out;
  out.reserve(static_cast<size_t>(steps) + 1);
  for (int k = 0; k <= steps; ++k) {
    const double a = a1 + sweep * k / steps;
    out.push_back(toDevice(cx + r * std::cos(a), cy + r * std::sin(a)));
  }
  return out;
}

GeoPoint PixelToPlan(const PlanTransform& t, int x, int y) {
  // The inverse of PlanToPixel: pixel (200, 350) with the transform above gives (2, 3). A scale of
  // zero or below gives (0, 0) instead of dividing by it.
  if (t.Scale <= 0) return {0, 0};
  return {static_cast<float>((x - t.OriginX) / (t.Scale * 1000)), static_cast<float>((t.OriginY - y) / (t.Scale * 1000))};
}

GeoPoint MeasureRoomExtent(const CfEditor& e, CfPlanView& v) {
  // Sets the view's room extent in metres and returns the lower-left corner; with no lines the
  // extent stays 10 × 10 and the corner (0, 0).
  const auto& lines = Lines(e, CfRoomRecords::kLines);
  v.RoomExtentX = 10;
  v.RoomExtentY = 10;
  GeoPoint lo{0, 0};
  if (!lines.empty()) {
    GeoPoint mn{9999, 9999}, mx{-9999, -9999};
    const auto take = [&](float x, float y) {
      mn = {std::min(mn.x, x), std::min(mn.y, y)};
      mx = {std::max(mx.x, x), std::max(mx.y, y)};
    };
    for (const CfLineRec& l : lines) {
      take(l.X1(), l.Y1());
      take(l.X2(), l.Y2());
      if (l.Radius() != 0) take(static_cast<float>(l.ApexXmm()) / 1000, static_cast<float>(l.ApexYmm()) / 1000);
    }
    lo = mn;
    v.RoomExtentX = mx.x - mn.x;
    v.RoomExtentY = mx.y - mn.y;
    // An extent under 1 m on one axis takes the other axis's value, so a single 5 m wall along x
    // gives 5 × 5 instead of 5 × 0.
    if (std::fabs(v.RoomExtentX) < 1) v.RoomExtentX = v.RoomExtentY;
    if (std::fabs(v.RoomExtentY) < 1) v.RoomExtentY = v.RoomExtentX;
  }
  // Before the room is edited (RoomEditState below 2) with an underlay chosen, the extent comes
  // from the room record's own fields and the corner goes back to (0, 0).
  if (e.RoomEditState < 2 && e.UnderlayChoice > 0) {
    v.RoomExtentX = e.Room.room.F32(184);
    v.RoomExtentY = e.Room.room.F32(188);
    lo = {0, 0};
  }
  return lo;
}

void FitPlanToRoom(const CfEditor& e, CfPlanView& v, QSize box) {
  const GeoPoint lo = MeasureRoomExtent(e, v);
  const double w = v.RoomExtentX, h = v.RoomExtentY;
  // A 1 m margin is kept on each side (w + 2, h + 2). For a box of 800 × 600 and a room of 8 × 4
  // at (0, 0), s = min(800/10000, 600/6000) = 0.08.
  const double s = std::min(box.width() / ((w + 2) * 1000), box.height() / ((h + 2) * 1000));
  v.RoomFitScale = static_cast<float>(s);
  const double sf = v.RoomFitScale;
  // With the numbers above, OriginX = 400 − 320 − 0 = 80 and OriginY = 160 + 300 + 0 = 460, so the
  // room spans pixels x 80 to 720 and y 140 to 460, centred in the box.
  v.RoomFitOriginX = box.width() / 2 - PlanPixelRound(w * sf * 1000 / 2) - PlanPixelRound(lo.x * sf * 1000);
  v.RoomFitOriginY = PlanPixelRound(h * sf * 1000 / 2) + box.height() / 2 + PlanPixelRound(lo.y * sf * 1000);
}

bool CentreOnRoom(const CfEditor& e, const CfPlanView& v, QSize scrollBox, QPoint& scroll) {
  // Only for a room whose record field is 1, shown on the underlay at a zoomed scale; whole-image
  // mode fits the screen and needs no scroll.
  if (e.Room.room.I32(4) != 1 || !e.UnderlayShown || v.WholeImage) return false;
  GeoPoint mn{9999, 9999}, mx{-9999, -9999};
  const auto take = [&](float x, float y) {
    mn = {std::min(mn.x, x), std::min(mn.y, y)};
    mx = {std::max(mx.x, x), std::max(mx.y, y)};
  };
  for (const CfLineRec& l : Lines(e, CfRoomRecords::kLines)) {
    take(l.X1(), l.Y1());
    take(l.X2(), l.Y2());
    if (l.Radius() != 0) take(static_cast<float>(l.ApexXmm()) / 1000, static_cast<float>(l.ApexYmm()) / 1000);
  }
  // With no room lines the minimum stays at its sentinel and nothing is scrolled.
  if (!(mn.x < 9000)) return false;
  const QPoint c = PlanToPixel(PlanTransformOf(e, v), (mn.x + mx.x) / 2.0, (mn.y + mx.y) / 2.0);
  // The scroll puts the room's centre at the middle of the scroll box.
  scroll = {c.x() - scrollBox.width() / 2, c.y() - scrollBox.height() / 2};
  return true;
}

bool IsZoomClick(int startX, int startY, int endX, int endY) {
  // A move under 20 px along either axis counts as a click, not a frame: a drag of 100 × 10 px is
  // a click.
  return std::abs(endX - startX) < 20 || std::abs(endY - startY) < 20;
}

CfZoomResult ZoomUnderlayStep(CfPlanView& v, int button, int x, int y, QSize scrollBox, QPoint paintBoxPos) {
  CfZoomResult r;
  // The frame's end is stored before any branch, so centreOnFrame and the whole-image rescale use
  // the release point.
  v.FrameEndX = x;
  v.FrameEndY = y;
  // Scrolls so the frame's midpoint lands in the middle of the scroll box.
  const auto centreOnFrame = [&] {
    r.Scrolls = true;
    r.ScrollX = v.FrameStartX + (v.FrameEndX - v.FrameStartX) / 2 - scrollBox.width() / 2;
    r.ScrollY = v.FrameStartY + (v.FrameEndY - v.FrameStartY) / 2 - scrollBox.height() / 2;
  };
  const auto resetZoom = [&] {
    v.UnderlayScale = v.UnderlayBaseScale;
    v.UnderlayZoom = 0;
  };
  // Button 2 toggles: with WholeImageTag 0 the zoom is reset and the caller refits; otherwise
  // whole-image mode is entered and the tag cleared for the next press.
  if (button == 2) {
    if (v.WholeImageTag == 0) {
      resetZoom();
      r.Refit = true;
    } else {
      r.EnterWholeImage = true;
      v.WholeImage = true;
      v.WholeImageTag = 0;
    }
    r.Repaint = true;
    return r;
  }
  // A press in whole-image mode converts the frame from displayed to bitmap pixels (f =
  // BitmapWidth / ImageWidth), leaves the mode at zoom level 0 and centres on the frame.
  if (v.WholeImage) {
    const double f = v.ImageWidth > 0 ? static_cast<double>(v.BitmapWidth) / v.ImageWidth : 1;
    for (int32_t* c : {&v.FrameStartX, &v.FrameStartY, &v.FrameEndX, &v.FrameEndY}) *c = PlanPixelRound(*c * f);
    v.WholeImage = false;
    r.LeaveWholeImage = true;
    resetZoom();
    v.ImageWidth = v.BitmapWidth;
    v.ImageHeight = v.BitmapHeight;
    v.UnderlayOriginY = v.ImageHeight;
    centreOnFrame();
    r.Repaint = true;
    return r;
  }
  // A click steps one zoom level; a dragged frame only centres on the frame.
  if (IsZoomClick(v.FrameStartX, v.FrameStartY, x, y)) {
    if (button == 0) {
      // Zooming in stops at level 4, a scale of 5 times the base; such a click returns without a
      // repaint.
      if (v.UnderlayZoom >= 4) return r;
      v.UnderlayZoom += 1;
    } else {
      v.UnderlayZoom -= 1;
      // Stepping down to level 0 returns at once without resizing the image; the reset of button 2
      // sets level 0 with the base scale.
      if (v.UnderlayZoom <= 0) {
        v.UnderlayZoom = 0;
        return r;
      }
    }
    const int oldW = std::max(1, v.ImageWidth), oldH = std::max(1, v.ImageHeight);
    // The image is the bitmap times (level + 1): at level 2 a 1000 px bitmap is shown 3000 px
    // wide, and the scale follows the same factor.
    v.ImageWidth = PlanPixelRound(v.BitmapWidth * (v.UnderlayZoom + 1.0));
    v.ImageHeight = PlanPixelRound(v.BitmapHeight * (v.UnderlayZoom + 1.0));
    v.UnderlayOriginY = v.ImageHeight;
    v.UnderlayScale = v.UnderlayBaseScale * (v.UnderlayZoom + 1);
    // The scroll range is the new image's size: the clicked point moves to
    // x × new width / old width in the image and the pointer stays at
    // x + the paint box's left in the viewport.
    r.Scrolls = true;
    // For x = 100, an old width of 1000, a new width of 2000 and a paint box left of 10: 200 − 100
    // − 10 = 90.
    r.ScrollX = PlanPixelRound(static_cast<double>(x) * v.ImageWidth / oldW) - x - paintBoxPos.x();
    r.ScrollY = PlanPixelRound(static_cast<double>(y) * v.ImageHeight / oldH) - y - paintBoxPos.y();
  } else {
    centreOnFrame();
  }
  r.Repaint = true;
  return r;
}

void PaintEditedRoomLines(CfCanvas& c, CfPlanScene& s) {
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  // Colours and widths come from the view's switches, in the order below; a mark of 1 overrides
  // them all with red.
  const auto& lines = ShownLines(s.E);
  for (size_t i = 0; i < lines.size(); ++i) {
    const CfLineRec& l = lines[i];
    const bool dmy = IsDmy(l.KindName());
    QColor colour;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
    // Without kind colours lines are lime; DMY lines are dotted and thin, others thick (3 px) once
    // RoomEditState is above 1.
    if (!s.V.LineColours) {
      colour = cfplan::Lime;
      if (dmy)
        style = Qt::DotLine;
      else
        width = s.E.RoomEditState > 1 ? 3 : 1;
    } else if (!dmy) {
      colour = KindColour(s.D, l.KindName());
      width = 3;
    } else {
      colour = cfplan::Black;
      style = Qt::DotLine;
    }
    if (l.I32(kLineMark) == 1) colour = cfplan::Red;
    SetPlanPen(p, colour, width, style);
    p.setBrush(Qt::NoBrush);
    DrawRoomLine(p, l, t);
    if (s.V.PointNumbers) {
      const QPoint end = PlanToPixel(t, l.X2(), l.Y2());
      // Point numbers are 1-based and drawn just below and right of each line's end point.
      c.Text(end + QPoint(2, 2), "#" + std::to_string(i + 1), cfplan::Black, cfplan::White);
    }
  }
}

namespace {

// The registered rooms of the active tab drawn on the current underlay.
std::vector<size_t> UnderlayRoomsOfTab(const CfPlanScene& s) {
  std::vector<size_t> out;
  std::string name = s.E.UnderlayName;
  // Only the underlay name before the first backslash is compared with the rooms' underlay names.
  if (const size_t cut = name.find('\\'); cut != std::string::npos) name.erase(cut);
  for (size_t k = 0; k < s.D.CfRooms.size(); ++k) {
    const CfRoomRec& r = s.D.CfRooms[k];
    // Keeps rooms whose record field is 1 and whose tab equals the active tab; the result holds
    // indices into CfRooms.
    if (r.I32(4) == 1 && r.TabKind() == s.E.Page1 && r.UnderlayName() == name) out.push_back(k);
  }
  return out;
}

// The lines of a registered room in the project's room lines.
std::pair<size_t, size_t> RoomLineRange(const TComplexFormulaData& d, const CfRoomRec& r) {
  const size_t n = d.CfRoomLines.size();
  // Both ends are clamped to [0, n] and the end is kept at or above the start: with n = 50, a
  // start of 40 and an end of 30 give the empty range (40, 40), and a start of −3 becomes 0.
  const size_t first = static_cast<size_t>(std::clamp<int32_t>(r.I32(144), 0, static_cast<int32_t>(n)));
  const size_t end = static_cast<size_t>(std::clamp<int32_t>(r.I32(148), 0, static_cast<int32_t>(n)));
  return {first, std::max(first, end)};
}

// The measure label of a line: "#n=" and its length, its wall area in
// brackets, or both, by 周囲長 and 壁面積.
void MeasureLabel(CfCanvas& c, const CfPlanView& v, const QPoint& end, size_t n, const CfLineRec& l) {
  // With both switches off nothing is drawn; with both on the text is "#n=", the length, then the
  // wall area in brackets.
  if (!v.Perimeter && !v.WallArea) return;
  std::string text = "#" + std::to_string(n) + "=";
  if (v.Perimeter) text += FormatFix3D(RoomEdgeLength(l));
  if (v.WallArea) text += "[" + FormatFix3D(l.F32(kLineWallArea)) + "]";
  c.Text(end + QPoint(2, 2), text, cfplan::Green, cfplan::Clear);
}

// The wall-name label "[name]" on yellow, or on cyan for a named type.
void WallNameLabel(CfCanvas& c, const QPoint& a, const QPoint& b, const CfLineRec& l) {
  const std::string label = "[" + l.KindName() + "]";
  // The label is centred on the midpoint at 5 px per Len unit and raised 4 px.
  const QPoint mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
  // The byte after the name's length holds whether the line's type was named.
  c.Text(QPoint(mid.x() - (5 * Len(label)) / 2, mid.y() - 4), label, cfplan::Black, l.b[72] == 0 ? cfplan::Yellow : cfplan::Cyan);
}

}  // namespace

void PaintUnderlayRooms(CfCanvas& c, CfPlanScene& s) {
  // Nothing is drawn on the axis tab or while the underlay is hidden.
  if (s.E.Page1 == kAxisPage || !s.E.UnderlayShown) return;
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  for (const size_t k : UnderlayRoomsOfTab(s)) {
    const CfRoomRec& room = s.D.CfRooms[k];
    const auto [first, end] = RoomLineRange(s.D, room);
    for (size_t i = first; i < end; ++i) {
      const CfLineRec& l = s.D.CfRoomLines[i];
      const bool dmy = IsDmy(l.KindName());
      // Done draws thin lines in red or blue by the room's tab kind; otherwise kind colours at 3
      // px for non-DMY lines when enabled, DMY lines dotted black, and pink or light blue at 3 px
      // for the rest.
      if (s.V.Done)
        SetPlanPen(p, room.TabKind() == 0 ? cfplan::Red : cfplan::Blue, 1);
      else if (s.V.LineColours && !dmy)
        SetPlanPen(p, KindColour(s.D, l.KindName()), 3);
      else if (dmy)
        SetPlanPen(p, cfplan::Black, 1, Qt::DotLine);
      else
        SetPlanPen(p, room.TabKind() == 0 ? QColor(255, 191, 255) : QColor(164, 164, 255), 3);
      p.setBrush(Qt::NoBrush);
      DrawRoomLine(p, l, t);
      // No labels are drawn when Done is set or a room name box is open.
      if (s.V.Done || !s.E.RoomNameBox.empty()) continue;
      const QPoint a = PlanToPixel(t, l.X1(), l.Y1()), b = PlanToPixel(t, l.X2(), l.Y2());
      // Point numbers restart at 1 for each room, counted from its first line.
      if (s.V.PointNumbers) c.Text(b + QPoint(2, 2), "#" + std::to_string(i - first + 1), cfplan::Black, cfplan::White);
      // Here the "#n" of the measure label is the room's 1-based number, not the line's.
      MeasureLabel(c, s.V, b, k + 1, l);
      if (!s.E.CoreLineSetOn && s.V.LineNames && !s.V.Beams) WallNameLabel(c, a, b, l);
    }
  }
}

void FillComputedRooms(CfCanvas& c, CfPlanScene& s) {
  // Only the main tab (0) and the 外部 tab get filled rooms, and only on a shown underlay.
  if ((s.E.Page1 != 0 && s.E.Page1 != kExteriorPage) || !s.E.UnderlayShown) return;
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  for (const size_t k : UnderlayRoomsOfTab(s)) {
    const CfRoomRec& room = s.D.CfRooms[k];
    // Of 外部 only the outer-wall frame rooms.
    if (s.E.Page1 == kExteriorPage && !IsOuterFrameRoomOf(room, room.UnderlayName())) continue;
    const auto [first, end] = RoomLineRange(s.D, room);
    std::vector<QPoint> outline;
    for (size_t i = first; i < end; ++i) {
      const CfLineRec& l = s.D.CfRoomLines[i];
      // The outline takes the start points of lines without a deduction (|value| < 0.001), so
      // deducted lines don't bend the fill.
      if (std::fabs(l.F32(kLineDeduction)) < 0.001f) outline.push_back(PlanToPixel(t, l.X1(), l.Y1()));
    }
    // The fill in the colours of a marked or a plain room, up to the red outline.
    p.setPen(Qt::NoPen);
    // A nonzero first room field picks the salmon fill, zero the green one.
    p.setBrush(room.I32(0) != 0 ? QColor(255, 232, 221) : QColor(205, 228, 182));
    // With fewer than three points there is nothing to fill, but the red sides below are still
    // drawn.
    if (outline.size() >= 3) p.drawPolygon(outline.data(), static_cast<int>(outline.size()));
    SetPlanPen(p, cfplan::Red, 1);
    for (size_t i = 0; i < outline.size(); ++i) p.drawLine(outline[i], outline[(i + 1) % outline.size()]);
    for (size_t i = first; i < end; ++i) {
      const CfLineRec& l = s.D.CfRoomLines[i];
      // Lines whose X2 is 9000 or more are not drawn.
      if (l.X2() < 9000) p.drawLine(PlanToPixel(t, l.X1(), l.Y1()), PlanToPixel(t, l.X2(), l.Y2()));
    }
  }
}

void PaintPlanWallLabels(CfCanvas& c, CfPlanScene& s) {
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  const auto& lines = ShownLines(s.E);
  // Per-line labels are drawn only while Done is off.
  if (!s.V.Done) {
    int k = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const CfLineRec& l = lines[i];
      const QPoint a = PlanToPixel(t, l.X1(), l.Y1()), b = PlanToPixel(t, l.X2(), l.Y2());
      // k runs in step with i, so this number always equals i + 1.
      if (s.V.PointNumbers) c.Text(b + QPoint(2, 2), "#" + std::to_string(++k), cfplan::Black, cfplan::White);
      MeasureLabel(c, s.V, b, i + 1, l);
      if (!s.E.CoreLineSetOn && s.V.LineNames && !s.V.Beams) WallNameLabel(c, a, b, l);
    }
  }
  if (!s.V.PlanArea) return;
  // On 外部 with the parapet place, the breakdown or the soffit deductions are drawn by SoffitArea;
  // elsewhere only area method 1 draws the breakdown here.
  if (s.E.ExteriorPlace == kParapetPlace && s.E.Page1 == kExteriorPage) {
    if (!s.E.SoffitArea)
      PaintPlanAreaBreakdown(c, s);
    else
      PaintSoffitDeductions(c, s);
  } else if (s.V.AreaMethod == 1) {
    PaintPlanAreaBreakdown(c, s);
  }
  // With 矩形計算優先 the area pieces are drawn by the plan's composer.
}

// True exactly in the PlanArea case where PaintPlanWallLabels draws no area itself, so the plan's
// composer knows to draw the rectangle pieces.
bool PlanAreaByPieces(const CfPlanScene& s) {
  return s.V.PlanArea && !(s.E.ExteriorPlace == kParapetPlace && s.E.Page1 == kExteriorPage) && s.V.AreaMethod != 1;
}

void PaintPlanAreaBreakdown(CfCanvas& c, CfPlanScene& s) {
  const auto& lines = Lines(s.E, CfRoomRecords::kLines);
  // The breakdown needs the room's own lines; without them nothing is drawn, not even the
  // deduction runs.
  if (lines.empty()) return;
  const auto& outLines = Lines(s.E, CfRoomRecords::kOutLines);
  std::vector<Run> runs;
  const std::vector<CfLineRec>* runLines = &lines;
  // Deduction runs are drawn only outside the soffit area, from the outer lines when SoffitListTag
  // is 1, otherwise from the room lines.
  if (!s.E.SoffitArea) {
    if (s.V.SoffitListTag == 1) runLines = &outLines;
    runs = DeductionRuns(*runLines);
  }
  const auto noDeduction = [](const CfLineRec& l) { return std::fabs(l.F32(kLineDeduction)) < 0.001f; };
  // The polygon's source: SoffitListTag 0 takes the room lines without 垂壁 kinds or deductions; any
  // other tag takes the outer lines without deductions.
  if (!s.E.SoffitArea && s.V.SoffitListTag == 0) {
    FillPolygonOfStarts(s.W, lines, 0, lines.size(), [](const CfLineRec& l) {
      return !CfHas(l.KindName(), "垂壁") && std::fabs(l.F32(kLineDeduction)) < 0.001f;
    });
  } else if (!s.E.SoffitArea) {
    FillPolygonOfStarts(s.W, outLines, 0, outLines.size(), noDeduction);
  } else {
    // In the soffit area the linked schedule room's place kind picks the parapet outer lines (2)
    // or the outer lines (1); any other kind leaves the polygon empty and skips the triangles.
    const int kind = FindLinkedScheduleRoom(s.D, s.E.Room.room).PlaceKind();
    const auto& src = Lines(s.E, kind == 2 ? CfRoomRecords::kOutParaLines : CfRoomRecords::kOutLines);
    if (kind == 1 || kind == 2)
      FillPolygonOfStarts(s.W, src, 0, src.size(), nullptr);
    else
      s.W.WorkPolygon.clear();
  }
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  // The order matters: triangulation reads the polygon after collinear points are dropped, and the
  // arc labels read the counter and sum that PaintHeronTriangles leaves in the view.
  if (!s.W.WorkPolygon.empty()) {
    DropCollinearPolygonPoints(s.W);
    TriangulatePolygon(s.W);
    PaintHeronTriangles(c, s, 1);
    ArcSegmentsArea(s.W, lines);
    CfAreaLabels labels{s.V.BreakdownTriangleIndex + 2, s.V.BreakdownAreaSum};
    PaintArcSegmentAreas(c.P, s.W, lines, t, 0, labels);
  }
  // The runs of deducted lines.
  QPainter& p = c.P;
  for (const Run& r : runs) {
    SetPlanPen(p, cfplan::Red, 3);
    PixelBox box;
    for (size_t i = r.first; i < r.end; ++i) {
      const CfLineRec& l = (*runLines)[i];
      const QPoint a = PlanToPixel(t, l.X1(), l.Y1()), b = PlanToPixel(t, l.X2(), l.Y2());
      p.drawLine(a, b);
      box.Take(a);
      box.Take(b);
    }
    const std::string text = "-" + FormatFix3D(r.value);
    const QPoint mid = box.Centre();
    // The run's label is centred on the box of its line ends; a value of 0.5 or less gets a green
    // box, so 0.4 is green and 0.6 red.
    c.Text(QPoint(mid.x() - (5 * Len(text)) / 2, mid.y() - 5), text, cfplan::White, r.value <= 0.5f ? cfplan::Green : cfplan::Red);
  }
}

void PaintHeronTriangles(CfCanvas& c, CfPlanScene& s, int labels) {
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  const float sum = PaintTriangles(c, s, t, labels);
  // The sum stays in the view for the arc segment labels and later readers.
  s.V.BreakdownAreaSum = sum;
  if (labels == 1) {
    const GeoPoint lt = LeftTop(Lines(s.E, CfRoomRecords::kLines));
    const QPoint at = PlanToPixel(t, lt.x, lt.y);
    // The bold total goes 20 px above the room lines' left-top point, not the polygon's.
    c.Text(QPoint(at.x(), at.y() - 20), "面積合計=" + FormatUp2(sum) + "m2", cfplan::Red, cfplan::White, true);
  }
  PaintPolygonSides(c.P, s.W.WorkPolygon, t, cfplan::Green);
}

void PaintSoffitDeductions(CfCanvas& c, CfPlanScene& s) {
  // Only the parapet place has soffit deduction groups.
  if (s.E.ExteriorPlace != kParapetPlace) return;
  const auto& para = Lines(s.E, CfRoomRecords::kOutParaLines);
  // Groups of parapet lines with one group key, in list order; a line
  // taken into a group is not taken again.
  std::vector<int32_t> taken(para.size(), 0);
  // The mark field seeds the taken flags, so a line already marked −1 never starts a group of its
  // own.
  for (size_t i = 0; i < para.size(); ++i) taken[i] = para[i].I32(kLineMark);
  std::vector<std::pair<size_t, size_t>> groups;
  // A group is the run of consecutive lines sharing the first line's group key: keys [5, 5, 7, 5]
  // give groups (0, 2), (2, 3) and (3, 4), so equal keys that aren't adjacent make separate
  // groups.
  for (size_t i = 0; i < para.size(); ++i) {
    if (taken[i] == -1) continue;
    size_t j = i;
    while (j < para.size() && para[j].I32(kLineGroup) == para[i].I32(kLineGroup)) taken[j++] = -1;
    groups.emplace_back(i, j);
  }
  int32_t total = 0;
  for (size_t k = 0; k < groups.size(); ++k) {
    FillPolygonOfStarts(s.W, para, groups[k].first, groups[k].second, nullptr);
    // A group yielding an empty polygon is skipped and adds nothing to the total.
    if (s.W.WorkPolygon.empty()) continue;
    DropCollinearPolygonPoints(s.W);
    TriangulatePolygon(s.W);
    // Tags 10000 + k number the groups "No.1", "No.2" and so on; totalSoFar holds the earlier
    // groups' sums in hundredths.
    const float sum = PaintSoffitGroupTriangles(c, s, 1, total, 10000 + static_cast<int>(k),
                                                static_cast<int>(groups.size()));
    // The total is kept in hundredths of a square metre, so 12.345 m2 adds about 1235 (by
    // RoundI32).
    total += PlanPixelRound(static_cast<double>(sum) * 100);
  }
}

float PaintSoffitGroupTriangles(CfCanvas& c, CfPlanScene& s, int labels, int32_t totalSoFar, int tag, int groupCount) {
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  const float sum = PaintTriangles(c, s, t, labels);
  if (labels == 1 && !s.W.WorkPolygon.empty()) {
    GeoPoint lt{9999, -9999};
    // The label goes 20 px above the polygon's smallest x and largest y.
    for (const CfSegRec& r : s.W.WorkPolygon) lt = {std::min(lt.x, r.X1()), std::max(lt.y, r.Y1())};
    const QPoint at = PlanToPixel(t, lt.x, lt.y);
    // A tag below 10000 gives the single-area label; grouped tags give the numbered one.
    const std::string text = tag < 10000 ? "上裏控除面積=" + FormatUp2(sum) + "m2"
                                         : "No." + std::to_string(tag - 9999) + "上裏控除=" + FormatUp2(sum) + "m2";
    c.Text(QPoint(at.x(), at.y() - 20), text, cfplan::Red, cfplan::White, true);
    // With 3 groups the tags are 10000 to 10002 and 3 + 9999 = 10002, so only the last group draws
    // the grand total, in the top-left corner.
    if (tag == groupCount + 9999)
      c.Text(QPoint(2, 2), "上裏控除面積計=" + FormatUp2(static_cast<float>(totalSoFar / 100.0 + sum)) + "m2", cfplan::White,
             cfplan::Red, true);
  }
  s.V.BreakdownAreaSum = sum;
  return sum;
}

void PaintSoffitLines(CfCanvas& c, CfPlanScene& s) {
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  SetPlanPen(c.P, cfplan::Lime, 1);
  // Outer lines are lime and thin; parapet lines follow in red and thin.
  for (const CfLineRec& l : Lines(s.E, CfRoomRecords::kOutLines)) DrawRoomLine(c.P, l, t);
  const auto& para = Lines(s.E, CfRoomRecords::kOutParaLines);
  if (s.E.ExteriorPlace == kParapetPlace && !para.empty()) {
    SetPlanPen(c.P, cfplan::Red, 1);
    for (const CfLineRec& l : para) DrawRoomLine(c.P, l, t);
    // A last group key of 9001 or more: the parapets run on the frame.
    if (para.back().I32(kLineGroup) >= 9001)
      for (const CfSegRec& g : s.E.FrameSegsA) c.P.drawLine(PlanToPixel(t, g.X1(), g.Y1()), PlanToPixel(t, g.X2(), g.Y2()));
  }
}

namespace {

// The kind colours of an opening: line and box, and the box's text.
struct OpeningColours {
  QColor line, box, text;
};
OpeningColours OpeningKindColours(int32_t kind) {
  // Placement kind 1 is cyan with black text, kind 2 light blue with white text, any other kind
  // blue with white text.
  if (kind == 1) return {cfplan::Cyan, cfplan::Cyan, cfplan::Black};
  if (kind == 2) return {QColor(128, 128, 255), QColor(128, 128, 255), cfplan::White};
  return {cfplan::Blue, cfplan::Blue, cfplan::White};
}

}  // namespace

void PaintPlanOpenings(CfCanvas& c, CfPlanScene& s) {
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  const auto& lines = Lines(s.E, CfRoomRecords::kLines);
  const auto& ops = s.E.Room.openings;
  for (size_t i = 0; i < ops.size(); ++i) {
    std::string text = ops[i].Owner();
    // A leading "D" marks a dummy opening, drawn in red; it is removed before the placement is
    // parsed.
    const bool dummyD = CfStarts(text, "D");
    if (dummyD) text.erase(0, 1);
    float x1, y1, x2, y2;
    std::string label;
    if (!ReadOpeningPlacement(text, x1, y1, x2, y2, label)) continue;
    // The fixture at the same index supplies the name and placement kind; without one the name is
    // empty and the kind 0.
    const std::string fixName = i < s.E.Room.fixtures.size() ? s.E.Room.fixtures[i].Str(kFixtureName, 12) : "";
    const int32_t kind = i < s.E.Room.fixtures.size() ? s.E.Room.fixtures[i].I32(kFixturePlacement) : 0;
    const OpeningColours oc = OpeningKindColours(kind);
    // OPB and OPT fixtures get a thin white line.
    if (CfStarts(fixName, "OPB") || CfStarts(fixName, "OPT"))
      SetPlanPen(p, cfplan::White, 1);
    else
      SetPlanPen(p, dummyD ? cfplan::Red : oc.line, 3);
    p.setBrush(Qt::NoBrush);
    const QPoint a = PlanToPixel(t, x1, y1), b = PlanToPixel(t, x2, y2);
    // The opening's edge index, rounded; when it names an arc line of the room, the opening is
    // drawn along that arc between its own end points.
    const long edge = std::lround(ops[i].F32(8));
    ArcScreenBox box;
    if (edge >= 0 && static_cast<size_t>(edge) < lines.size() && std::fabs(lines[static_cast<size_t>(edge)].Radius()) >= 0.01f &&
        ArcScreenBoxOfLine(lines[static_cast<size_t>(edge)], t, box)) {
      box.StartX = a.x();
      box.StartY = a.y();
      box.EndX = b.x();
      box.EndY = b.y();
      DrawPlanArc(p, box);
    } else {
      p.drawLine(a, b);
    }
    if (s.V.OpeningDetail) {
      // The label is split at the first '[': the name goes above the midpoint, the rest below;
      // "W1[1.8x1.2]" gives "W1" and "1.8x1.2]".
      const size_t br = label.find('[');
      const std::string name = label.substr(0, br), rest = br == std::string::npos ? "" : label.substr(br + 1);
      const QPoint mid(a.x() / 2 + b.x() / 2, a.y() / 2 + b.y() / 2);
      // OPB and OPC fixtures get a pale pink box with black text instead of the kind colours.
      const bool dummy = CfStarts(fixName, "OPB") || CfStarts(fixName, "OPC");
      const QColor box = dummy ? QColor(255, 230, 255) : oc.box, pen = dummy ? cfplan::Black : oc.text;
      c.Text(QPoint(mid.x() - (5 * Len(name)) / 2, mid.y() - 12), name, pen, box);
      c.Text(QPoint(mid.x() - (5 * Len(rest)) / 2, mid.y() + 2), rest, pen, box);
    }
  }
  // The opening line picked for a curtain item row.
  if (const auto picked = CurtainCandidateOf(s.E.PickedLineText)) {
    SetPlanPen(p, cfplan::Red, 3);
    p.drawLine(PlanToPixel(t, picked->x1, picked->y1), PlanToPixel(t, picked->x2, picked->y2));
  }
}

void PaintPlacedBeams(CfCanvas& c, CfPlanScene& s) {
  // Runs in the beam element mode or with the beam switch on.
  if (s.V.ElementChoice != 2 && !s.V.Beams) return;
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  std::vector<CfNamedEntryRec> colours = s.D.CfWallColors;
  const int32_t kind = GetLineKindColor(colours, "*RC梁");
  // A kind colour of 0 falls back to kDefaultBeamColour.
  const QColor beam = FromWinColor(kind != 0 ? kind : kDefaultBeamColour);
  // The beam mode shows its working lists; otherwise the underlay's placed
  // beams, whose segments carry the pointer's marks of the column tools.
  const bool working = s.V.ElementChoice == 2;
  const auto& index = working ? s.E.CfCurBeamIndex : s.E.CfCalcBeamIndex;
  const auto& segs = working ? s.E.CfCurBeamSegs : s.E.CfCalcBeamSegs;
  int n = 0;
  for (const CfBeamIndexRec& b : index) {
    const std::string name = b.Code();
    // Only index entries whose code starts with "B" are beams.
    if (!CfStarts(name, "B")) continue;
    // A "*" in the code gives yellow; a positive value in the entry's F32(8) field overrides it
    // with red.
    QColor colour = CfHas(name, "*") ? cfplan::Yellow : beam;
    if (b.F32(8) > 0) colour = cfplan::Red;
    PixelBox box;
    // The entry's segments are [I32(0), I32(4)) of the list, clipped to its size; only start
    // points go into the label box.
    for (int32_t k = std::max(0, b.I32(0)); k < b.I32(4) && static_cast<size_t>(k) < segs.size(); ++k) {
      const CfSegRec& g = segs[static_cast<size_t>(k)];
      QColor segColour = colour;
      // In the underlay's placed beams a segment of kind 1 is yellow, else a link of 1 makes it
      // red.
      if (!working && g.Kind() == 1)
        segColour = cfplan::Yellow;
      else if (!working && g.Link() == 1)
        segColour = cfplan::Red;
      SetPlanPen(p, segColour, 3);
      const QPoint a = PlanToPixel(t, g.X1(), g.Y1());
      p.drawLine(a, PlanToPixel(t, g.X2(), g.Y2()));
      box.Take(a);
    }
    ++n;
    if (s.V.LineNames) {
      const std::string size = b.Member();
      const QPoint mid = box.Centre();
      c.Text(QPoint(mid.x() - (Len(size) / 2) * 5, mid.y() - 5), size, cfplan::White, cfplan::Green, true);
      // The count label is redrawn at s.Shown for each beam, so the last one drawn shows the
      // total.
      c.Text(s.Shown, "設置梁=" + std::to_string(n) + "か所", cfplan::White, cfplan::Red, true);
    }
  }
}

void PaintPlanRCBeams(CfCanvas& c, CfPlanScene& s) {
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  const QColor beam = KindColour(s.D, "*RC梁");
  // The placed beams are drawn first, below the edited room's beams.
  PaintPlacedBeams(c, s);
  // The beams inside the edited room.
  const auto& frames = s.E.Room.frames;
  for (const CfNamedEntryRec& b : s.E.Room.beams) {
    const std::string name = b.Str(12, 255);
    // On tab 5 after the room is edited, only beams whose names contain a backslash are drawn.
    if (s.E.Page1 == 5 && s.E.RoomEditState > 1 && !CfHas(name, "\\")) continue;
    // Names with "+" or a backslash are solid with a red brush; others are dotted with a white
    // brush.
    const bool solid = CfHas(name, "+") || CfHas(name, "\\");
    SetPlanPen(p, beam, 1, solid ? Qt::SolidLine : Qt::DotLine);
    p.setBrush(solid ? cfplan::Red : cfplan::White);
    PixelBox box;
    for (int32_t k = std::max(0, b.I32(0)); k < b.I32(4) && static_cast<size_t>(k) < frames.size(); ++k) {
      const CfLineRec& l = frames[static_cast<size_t>(k)];
      const QPoint a = PlanToPixel(t, l.X1(), l.Y1()), z = PlanToPixel(t, l.X2(), l.Y2());
      p.drawLine(a, z);
      box.Take(a);
      box.Take(z);
    }
    // Size labels need both the line names and beams switches, and a name of the form "w*d" with
    // both parts positive, e.g. "300*600".
    if (!(s.V.LineNames && s.V.Beams)) continue;
    double w = 0, d = 0;
    const size_t star = name.find('*');
    if (star == std::string::npos || !TryTextToReal(name.substr(0, star), w) || !TryTextToReal(name.substr(star + 1), d) ||
        !(w > 0 && d > 0))
      continue;
    // The entry's rounded F32(8) field indexes the project's beam index; out of range the label is
    // empty.
    const long idx = std::lround(b.F32(8));
    const std::string size =
        idx >= 0 && static_cast<size_t>(idx) < s.D.CfBeamIndex.size() ? s.D.CfBeamIndex[static_cast<size_t>(idx)].Member() : "";
    const QPoint mid = box.Centre();
    c.Text(QPoint(mid.x() - (Len(size) / 2) * 5, mid.y() - 5), size, cfplan::White, cfplan::Green, true);
  }
}

QColor CoreLineKindColour(const CfPlanScene& s, const CfCoreLineRec& line, std::vector<CfNamedEntryRec>& colours) {
  // Byte 12 holds the line's state: 0 is red, 1 takes the tab's colour, any other value leaves the
  // colour invalid, and it ends as black unless a rule below sets it.
  const uint8_t on = line.b[12];
  const std::string name = line.Name();
  QColor c;
  if (on == 0) {
    c = cfplan::Red;
  } else if (on == 1) {
    // On tab 5 the kind colour is used before the room is edited and white after; other tabs use
    // lime.
    if (s.E.Page1 == 5)
      c = s.E.RoomEditState < 2 ? FromWinColor(GetLineKindColor(colours, name)) : cfplan::White;
    else
      c = cfplan::Lime;
  }
  // The kind colours switch overrides the state colour for named lines whose state isn't 0.
  if (on != 0 && s.V.LineColours && !name.empty()) c = FromWinColor(GetLineKindColor(colours, name));
  // Tracing wins over picking; a pick of 2 then takes the kind colour with colours on, or red.
  if (line.Trace() == 1)
    c = cfplan::Yellow;
  else if (line.Pick() == 1)
    c = cfplan::Red;
  if (line.Pick() == 2) c = s.V.LineColours ? FromWinColor(GetLineKindColor(colours, name)) : cfplan::Red;
  return c.isValid() ? c : cfplan::Black;
}

namespace {

// While the roof slope is checked: every core line thin ("non-" lines lime,
// ridges grey, traced yellow, picked red) and, on 交点H, the height points
// with their heights.
void PaintRoofSlopeLines(CfCanvas& c, CfPlanScene& s) {
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  std::vector<CfNamedEntryRec> colours = s.D.CfWallColors;
  for (const CfCoreLineRec& l : s.E.CfCurCoreLines) {
    const std::string name = l.Name();
    // colours is copied once for the loop; GetLineKindColor takes it by non-const reference.
    QColor colour = FromWinColor(GetLineKindColor(colours, name));
    if (CfHas(name, "non-"))
      colour = cfplan::Lime;
    else if (CfHas(name, "棟"))
      colour = cfplan::Grey;
    if (l.Trace() == 1) colour = cfplan::Yellow;
    if (l.Trace() == 2 || l.Pick() == 1) colour = cfplan::Red;
    SetPlanPen(p, colour, 1);
    p.drawLine(PlanToPixel(t, l.X1(), l.Y1()), PlanToPixel(t, l.X2(), l.Y2()));
  }
  // Height points are drawn only when RidgeChoice is 1.
  if (s.E.RidgeChoice != 1) return;
  for (const CfSegRec& point : s.E.HeightPoints) {
    const QPoint at = PlanToPixel(t, point.X1(), point.Y1());
    // A link of 1 gives a red disc, else kind 1 yellow, else green.
    const QColor disc = point.Link() == 1 ? cfplan::Red : point.Kind() == 1 ? cfplan::Yellow : cfplan::Green;
    Disc(p, at, 4, disc);
    const double height = point.X2();
    // The height is in the point's X2; above 0.01 it gets a cyan box, below −0.01 blue with white
    // text, and between them silver.
    const QColor pen = height < -0.01 ? cfplan::White : cfplan::Black;
    const QColor box = height > 0.01 ? cfplan::Cyan : height < -0.01 ? cfplan::Blue : cfplan::Silver;
    c.Text(at + QPoint(4, 4), "[" + FormatFix3D(height) + "]", pen, box);
  }
}

}  // namespace

void PaintCoreLineOverlay(CfCanvas& c, CfPlanScene& s) {
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  // On the axis tab with room lines the edited room's lines replace the core line overlay.
  if (s.E.Page1 == kAxisPage && !Lines(s.E, CfRoomRecords::kLines).empty()) {
    // The room's openings follow with those of the core lines (開口非表示
    // hides them), after the overlay.
    PaintEditedRoomLines(c, s);
  } else if (s.V.ElementChoice == 0 && s.V.RoofSlopeCheck) {
    PaintRoofSlopeLines(c, s);
  } else if (s.V.ElementChoice == 0) {
    std::vector<CfNamedEntryRec> colours = s.D.CfWallColors;
    const auto& core = s.E.CfCurCoreLines;
    // The thin pass: every shown core line.
    for (const CfCoreLineRec& l : core) {
      const std::string name = l.Name();
      // Lines hidden on this tab and "non-" lines are skipped in both passes.
      if (!ShownOnTab(s.E, l) || CfHas(name, "non-")) continue;
      QColor colour = CoreLineKindColour(s, l, colours);
      // The rules below apply in order, so 棟 stays grey even with the reference face on, and the
      // reference face overrides Excl.
      if (CfHas(name, "Excl")) colour = l.Trace() == 1 ? cfplan::Yellow : cfplan::Lime;
      if (s.V.ReferenceFace) colour = cfplan::Lime;
      if (CfHas(name, "棟")) colour = cfplan::Grey;
      SetPlanPen(p, colour, 1);
      p.drawLine(PlanToPixel(t, l.X1(), l.Y1()), PlanToPixel(t, l.X2(), l.Y2()));
    }
    // The thick pass over the finished named lines, with their labels;
    // none while a wall check or move shows its marks on the thin lines.
    const bool thinOnly = s.V.ReferenceFace || s.V.StubWallCheck || s.E.ShortWallsTicked || s.V.MoveWallsXY;
    // With thinOnly set the loop bound is 0, so no thick lines or labels are drawn.
    for (size_t i = 0; i < (thinOnly ? 0 : core.size()); ++i) {
      const CfCoreLineRec& l = core[i];
      const std::string name = l.Name();
      // Lines in state 0 and unnamed lines get no thick line and no labels.
      if (!ShownOnTab(s.E, l) || CfHas(name, "non-") || l.b[12] == 0 || name.empty()) continue;
      const QPoint a = PlanToPixel(t, l.X1(), l.Y1()), b = PlanToPixel(t, l.X2(), l.Y2());
      const QColor kindColour = CoreLineKindColour(s, l, colours);
      QColor colour = kindColour;
      // Thick lines are drawn only with kind colours on and not for Excl names; otherwise only the
      // labels below are drawn.
      if (s.V.LineColours && !CfHas(name, "Excl")) {
        if (CfHas(name, "Dmy")) {
          SetPlanPen(p, kindColour, 1, Qt::DotLine);
        } else if (CfHas(name, "棟")) {
          colour = cfplan::Grey;
          SetPlanPen(p, colour, 1);
        } else {
          // Names containing "[HW" are drawn yellow at 3 px.
          colour = CfHas(name, "[HW") ? cfplan::Yellow : kindColour;
          SetPlanPen(p, colour, 3);
        }
        p.drawLine(a, b);
      }
      const QPoint mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
      // The name label's box takes the line's colour; names with "=" or "passname" get none.
      if (s.V.LineNames && !CfHas(name, "=") && !CfHas(name, "passname")) {
        const std::string label = "[" + name + "]";
        c.Text(QPoint(mid.x() - 3 * Len(label), mid.y() - 4), label, cfplan::White, colour);
      }
      if (s.V.PointNumbers) c.Text(b + QPoint(2, 2), "#" + std::to_string(i + 1), cfplan::Blue, cfplan::White);
      if (s.V.LineLengths) {
        const std::string label = "[" + FormatFix3D(Dist(l.X1(), l.Y1(), l.X2(), l.Y2())) + "]";
        // With heights shown too, the length label rises to 14 px above the midpoint, leaving room
        // for the height label below it.
        c.Text(QPoint(mid.x() - PlanPixelRound(2.5 * Len(label)), mid.y() - (s.V.LineHeights ? 14 : 4)), label, cfplan::Green,
               cfplan::White);
      }
      if (s.V.LineHeights) {
        const int32_t h2 = l.I32(kSecondHeight);
        // The height is held in millimetres; a positive second height is appended after a "/".
        std::string label = "[" + FormatFix3D(l.HeightMm() / 1000.0);
        if (h2 > 0) label += "/" + FormatFix3D(h2 / 1000.0);
        label += "]";
        c.Text(QPoint(mid.x() - PlanPixelRound(2.5 * Len(label)), mid.y() - (s.V.LineLengths ? 0 : 8)), label, cfplan::Blue,
               cfplan::White);
      }
    }
  }
  // The seed of the last location and the drop-wall seeds.
  if (s.E.RecalcTag > 0) Disc(p, PlanToPixel(t, s.E.LocationSeedX, s.E.LocationSeedY), 3, cfplan::Red);
  // The drop-wall seeds' letters are large (12 points).
  p.save();
  // Text copies the painter's font, so the seeds' letters are drawn at this size; restore then
  // puts back the earlier font.
  QFont large = p.font();
  large.setPointSize(12);
  p.setFont(large);
  for (size_t k = 0; k < s.E.DropWallSeeds.size(); ++k) {
    const QPoint at = PlanToPixel(t, s.E.DropWallSeeds[k].F32(0), s.E.DropWallSeeds[k].F32(4));
    // Seeds are lettered A to Z and wrap, so the 27th seed is "A" again.
    c.Text(at - QPoint(6, 6), std::string(" ") + static_cast<char>('A' + k % 26) + " ", cfplan::White, cfplan::Red, true);
  }
  p.restore();
}

void PaintGridLines(CfCanvas& c, CfPlanScene& s) {
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  // A scale of zero or below makes every line map to the origin, so nothing is drawn.
  if (t.Scale <= 0) return;
  std::vector<CfNamedEntryRec> colours = s.D.CfWallColors;
  const QColor kindColour = FromWinColor(GetLineKindColor(colours, "通り芯"));
  for (const CfCoreLineRec& g : s.E.CfCurGridLines) {
    // Only grid lines whose byte 12 is 1 are drawn; picked ones are yellow.
    if (g.b[12] != 1) continue;
    const QColor colour = g.Pick() > 0 ? cfplan::Yellow : kindColour;
    SetPlanPen(p, colour, 1, Qt::DashDotLine);
    const QPoint a = PlanToPixel(t, g.X1(), g.Y1()), b = PlanToPixel(t, g.X2(), g.Y2());
    p.drawLine(a, b);
    const std::string label = GridLabel(g);
    // For the X angle group the label is centred above the line at the top edge, 8 px per
    // character: a two-unit label is moved (8 + 8) / 2 = 8 px left.
    const int number = Len(label) - 1;
    QPoint at = a;
    if (g.Group() == kLineAngleX) at = QPoint(a.x() - (8 * number + 8) / 2, 0);
    // For the Y angle group the label goes at the left edge, 16 px above the line.
    if (g.Group() == kLineAngleY) at = QPoint(0, a.y() - 4 - 12);
    c.Text(at, label, cfplan::White, colour, true);
  }
}

void StripPassNamePrefix(CfEditor& e) {
  for (CfCoreLineRec& l : e.CfCurCoreLines) {
    const std::string name = l.Name();
    // The first eight characters, the length of "passname", are cut from any name that contains
    // it: "passnameW1" becomes "W1".
    if (CfHas(name, "passname")) l.SetName(name.substr(std::min<size_t>(8, name.size())));
  }
}

void PaintLocatorRooms(QPainter& p, const TComplexFormulaData& d, const std::vector<size_t>& rooms, int highlighted,
                       const PlanTransform& t) {
  const auto outline = [&](size_t k, const QColor& colour) {
    // Room indices outside the project's rooms are ignored.
    if (k >= d.CfRooms.size()) return;
    SetPlanPen(p, colour, 1);
    p.setBrush(Qt::NoBrush);
    const auto [first, end] = RoomLineRange(d, d.CfRooms[k]);
    for (size_t i = first; i < end; ++i) DrawRoomLine(p, d.CfRoomLines[i], t);
  };
  for (const size_t k : rooms) outline(k, cfplan::Lime);
  // The highlighted room is drawn last in red over its lime outline; a negative index highlights
  // none.
  if (highlighted >= 0) outline(static_cast<size_t>(highlighted), cfplan::Red);
}

}  // namespace vorb
