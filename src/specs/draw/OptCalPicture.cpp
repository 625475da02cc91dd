/*
 * Paints the stair, handrail and parapet section pictures with QPainter onto a white w × h area,
 * using the unit sizes and origins held in the geometry structs. Outlines are green and dotted red
 * lines mark guides. Bars are lines or small circles set in from the outline by q, and sizes are
 * dotted dimension lines. Every bar, dimension and marker reads SectionMarkers: an entry turns red
 * when Highlighted equals the entry plus one, and its text is drawn at that entry's Centre. The
 * main stair picture uses entries 0 to 12 and the rail picture 13 to 19, so both pictures share
 * one marker set.
 */
#include "specs/draw/OptCalPicture.h"

#include <QPen>

#include "common/Numerics.h"
#include "common/draw/WinColor.h"

namespace vorb {

namespace {

const QColor kGreen = FromWinColor(0x008000);
const QColor kBlue = FromWinColor(0xFF0000);  // a bar's continuation past the outline
const QColor kRed = FromWinColor(0x0000FF);
const QColor kGuide = FromWinColor(0xFF0000);

// Indexed by marker entry: 0 to 12 belong to the main stair picture and 13 to 19 to the handrail
// picture, so the texts repeat across the two ranges.
const char* const kStairTexts[20] = {"①", "②", "③", "④", "⑤", "⑦", "⑨", "⑥", "⑧", "A",
                                     "B", "C", "D", "①", "③", "②", "④", "⑤", "A", "B"};
const char* const kParapetTexts[11] = {"①", "②", "③", "④", "⑤", "⑥", "A", "B", "C", "D", "E"};

int R(double x) { return RoundI32(x); }

// Highlighted counts from one, so 0 lights no entry; for example, Highlighted 3 lights entry 2.
bool Lit(const SectionMarkers& m, int entry) { return m.Highlighted == entry + 1; }

// Clears the brush so that the rectangles and ellipses drawn after this stay hollow.
void Pen(QPainter& p, const QColor& c, int width = 1, Qt::PenStyle style = Qt::SolidLine) {
  p.setPen(QPen(c, width, style));
  p.setBrush(Qt::NoBrush);
}

// The marker text with its top-left corner 7 pixels left of and above the
// centre.
void Marker(QPainter& p, const SectionMarkers& m, int entry, const char* text) {
  // Centre is indexed without a bound check, so it must hold every entry the pictures pass: 0 to
  // 19 for the stair and 0 to 10 for the parapet.
  const MarkerPos c = m.Centre[static_cast<size_t>(entry)];
  p.setPen(Lit(m, entry) ? kRed : Qt::black);
  const QFontMetrics fm(p.font());
  // drawText takes a baseline, so adding the ascent puts the top of the text at c.Y − 7.
  p.drawText(QPoint(c.X - 7, c.Y - 7 + fm.ascent()), QString::fromUtf8(text));
}

// A bar seen along its length, and one seen in section.
void BarLine(QPainter& p, bool lit, QPoint a, QPoint b) {
  Pen(p, lit ? kRed : Qt::black, 2);
  p.drawLine(a, b);
}
void BarDot(QPainter& p, bool lit, QPoint c) {
  Pen(p, lit ? kRed : Qt::black);
  p.drawEllipse(c, 2, 2);
}
void Continuation(QPainter& p, QPoint a, QPoint b) {
  Pen(p, kBlue);
  p.drawLine(a, b);
}
// A size letter's dimension line.
void Dimension(QPainter& p, bool lit, QPoint a, QPoint b) {
  Pen(p, lit ? kRed : Qt::black, 1, Qt::DotLine);
  p.drawLine(a, b);
}

}  // namespace

// An entry outside the table yields an empty string instead of an index past the array.
const char* StairMarkerText(int32_t entry) { return entry >= 0 && entry < 20 ? kStairTexts[entry] : ""; }
const char* ParapetMarkerText(int32_t entry) { return entry >= 0 && entry < 11 ? kParapetTexts[entry] : ""; }

void DrawStairMain(QPainter& p, int w, int h, const StairPictureGeometry& g, const SectionMarkers& m) {
  const int u = g.U, X0 = g.X0, Y0 = g.Y0;
  p.fillRect(0, 0, w, h, Qt::white);
  Pen(p, kGuide, 1, Qt::DotLine);
  // The dotted guides run through the two ends of the waist slab, at X0 − 2u and X0 − 8u, with a
  // 10-pixel margin at the top and bottom.
  p.drawLine(X0 - 2 * u, 10, X0 - 2 * u, h - 10);
  p.drawLine(X0 - 8 * u, 10, X0 - 8 * u, h - 10);
  Pen(p, Qt::lightGray);
  p.drawLine(X0, Y0, X0 - 2 * u, Y0);
  // The waist slab, the landing, three steps down to the floor.
  Pen(p, kGreen, 2);
  QPolygon outline;
  // With u = 10, X0 = 200 and Y0 = 150 the outline runs (180,150), (120,120), (80,120), (80,110),
  // (120,110). The steps then add (140,110), (140,120), (160,120), (160,130), (180,130),
  // (180,140), and the last point drops back to (180,150).
  outline << QPoint(X0 - 2 * u, Y0) << QPoint(X0 - 8 * u, Y0 - 3 * u) << QPoint(X0 - 12 * u, Y0 - 3 * u)
          << QPoint(X0 - 12 * u, Y0 - 4 * u) << QPoint(X0 - 8 * u, Y0 - 4 * u);
  // Each step a tread of 2u across, then a riser of u down.
  for (int s = 0; s < 3; ++s) {
    // Step s starts where the previous riser ended: each tread goes 2u right and each riser goes u
    // down, starting from the landing's top at (X0 − 8u, Y0 − 4u).
    const int x = X0 - 8 * u + 2 * s * u, y = Y0 - 4 * u + s * u;
    outline << QPoint(x + 2 * u, y) << QPoint(x + 2 * u, y + u);
  }
  outline << QPoint(X0 - 2 * u, Y0);
  p.drawPolyline(outline);
  p.drawLine(X0 - 2 * u, Y0 - u, X0, Y0 - u);
  p.drawLine(X0 - 12 * u, Y0 - 3 * u, X0 - 13 * u, Y0 - 3 * u);
  // These lines carry the landing's end up to the top margin at y = 10.
  p.drawLine(X0 - 13 * u, Y0 - 3 * u, X0 - 13 * u, 10);
  p.drawLine(X0 - 12 * u, Y0 - 4 * u, X0 - 12 * u, 10);

  // Bars of the flight: main bars along the slab, the zigzag, the nosing
  // and step bars, the bearing bars; the landing's main and distribution bars.
  const int q = std::max(2, u / 5);
  // q sets each bar in from the outline and is at least 2 pixels; with u = 10 it is 2, and with u
  // = 25 it is 5.
  BarLine(p, Lit(m, 0), QPoint(X0 - 2 * u - q, Y0 - q), QPoint(X0 - 8 * u, Y0 - 3 * u - q));
  // The blue line carries the main bar on past the slab's lower end as far as X0.
  Continuation(p, QPoint(X0 - 2 * u - q, Y0 - q), QPoint(X0 - q, Y0 - q));
  for (int s = 0; s < 3; ++s) {
    const int x = X0 - 8 * u + 2 * s * u, y = Y0 - 4 * u + s * u;
    BarLine(p, Lit(m, 1), QPoint(x + q, y + q), QPoint(x + 2 * u - q, y + q));
    BarLine(p, Lit(m, 1), QPoint(x + 2 * u - q, y + q), QPoint(x + 2 * u - q, y + u + q));
    // On each step, entries 2, 3 and 4 are dots at the nosing, at mid-tread and at riser height.
    BarDot(p, Lit(m, 2), QPoint(x + 2 * u - 2 * q, y + 2 * q));
    BarDot(p, Lit(m, 3), QPoint(x + u, y + 2 * q));
    BarDot(p, Lit(m, 4), QPoint(x + u, y + u));
  }
  BarLine(p, Lit(m, 7), QPoint(X0 - 12 * u + q, Y0 - 4 * u + q), QPoint(X0 - 8 * u, Y0 - 4 * u + q));
  BarLine(p, Lit(m, 5), QPoint(X0 - 12 * u + q, Y0 - 3 * u - q), QPoint(X0 - 8 * u, Y0 - 3 * u - q));
  // Carries the landing's main bar on past the landing edge to X0 − 13u + q.
  Continuation(p, QPoint(X0 - 12 * u + q, Y0 - 3 * u - q), QPoint(X0 - 13 * u + q, Y0 - 3 * u - q));
  for (int k = 0; k < 3; ++k) {
    // Three distribution-bar dots sit near the landing's top face (entry 8) and three near its
    // bottom face (entry 6).
    BarDot(p, Lit(m, 8), QPoint(X0 - 11 * u + k * u, Y0 - 4 * u + 2 * q));
    BarDot(p, Lit(m, 6), QPoint(X0 - 11 * u + k * u, Y0 - 3 * u - 2 * q));
  }
  // Sizes: A slab thickness, B tread, C riser, D landing thickness.
  Dimension(p, Lit(m, 9), QPoint(X0 - 6 * u, Y0 - 2 * u), QPoint(X0 - 6 * u + q, Y0 - 3 * u + q));
  Dimension(p, Lit(m, 10), QPoint(X0 - 6 * u, Y0 - 3 * u - q), QPoint(X0 - 4 * u, Y0 - 3 * u - q));
  Dimension(p, Lit(m, 11), QPoint(X0 - 6 * u + q, Y0 - 3 * u), QPoint(X0 - 6 * u + q, Y0 - 2 * u));
  Dimension(p, Lit(m, 12), QPoint(X0 - 9 * u - q, Y0 - 4 * u), QPoint(X0 - 9 * u - q, Y0 - 3 * u));
  // The markers are drawn last so their texts sit on top of the bars and dimensions.
  for (int e = 0; e <= 12; ++e) Marker(p, m, e, kStairTexts[e]);
}

void DrawStairRail(QPainter& p, int w, int h, const StairPictureGeometry& g, const SectionMarkers& m) {
  const int v = g.V, X1 = g.X1, Y1 = g.Y1;
  p.fillRect(0, 0, w, h, Qt::white);
  Pen(p, kGreen, 2);
  // The handrail wall is a rectangle v wide and 6v tall whose bottom-right corner is (X1, Y1).
  p.drawRect(QRect(QPoint(X1 - v, Y1 - 6 * v), QPoint(X1, Y1)));
  const int q = std::max(2, v / 5);
  BarLine(p, Lit(m, 13), QPoint(X1 - v + q, Y1), QPoint(X1 - v + q, Y1 - 6 * v + q));
  BarLine(p, Lit(m, 15), QPoint(X1 - q, Y1), QPoint(X1 - q, Y1 - 6 * v + q));
  // Each face gets five dots, at heights v to 5v above Y1.
  for (int k = 1; k <= 5; ++k) {
    BarDot(p, Lit(m, 14), QPoint(X1 - v + 2 * q, Y1 - k * v));
    BarDot(p, Lit(m, 16), QPoint(X1 - 2 * q, Y1 - k * v));
  }
  BarLine(p, Lit(m, 17), QPoint(X1 - v + q, Y1 - 6 * v + q), QPoint(X1 - q, Y1 - 6 * v + q));
  Dimension(p, Lit(m, 18), QPoint(X1 - v, Y1 + q), QPoint(X1, Y1 + q));
  Dimension(p, Lit(m, 19), QPoint(X1 + q, Y1), QPoint(X1 + q, Y1 - 6 * v));
  // Only entries 13 to 19 belong to this picture.
  for (int e = 13; e < 20; ++e) Marker(p, m, e, kStairTexts[e]);
}

void DrawParapet(QPainter& p, int w, int h, const ParapetPictureGeometry& g, const SectionMarkers& m) {
  const int u = g.U, X0 = g.X0, Y0 = g.Y0;
  p.fillRect(0, 0, w, h, Qt::white);
  Pen(p, kGuide, 1, Qt::DotLine);
  // This guide is centred on the picture's width and spans 8u at the base level Y0.
  p.drawLine(w / 2 - 4 * u, Y0, w / 2 + 4 * u, Y0);
  Pen(p, kGreen, 2);
  QPolygon outline;
  // With u = 10, X0 = 200 and Y0 = 150 the outline runs (185,150), (170,150), (170,90), (185,90),
  // (200,95), (200,105), (185,105), (185,150). R turns the half-unit offsets into whole pixels.
  outline << QPoint(X0 - R(1.5 * u), Y0) << QPoint(X0 - 3 * u, Y0) << QPoint(X0 - 3 * u, Y0 - 6 * u)
          << QPoint(X0 - R(1.5 * u), Y0 - 6 * u) << QPoint(X0, Y0 - R(5.5 * u)) << QPoint(X0, Y0 - R(4.5 * u))
          << QPoint(X0 - R(1.5 * u), Y0 - R(4.5 * u)) << QPoint(X0 - R(1.5 * u), Y0);
  p.drawPolyline(outline);
  p.setPen(Qt::black);
  const QFontMetrics fm(p.font());
  // The two notes are placed right of X0, one just above the base level and one just below it.
  p.drawText(QPoint(X0, Y0 - R(0.3 * u) + fm.ascent()), QString::fromUtf8(kParapetNoteWall));
  p.drawText(QPoint(X0, Y0 + R(0.15 * u) + fm.ascent()), QString::fromUtf8(kParapetNoteChin));

  const int q = std::max(2, u / 6);
  BarLine(p, Lit(m, 0), QPoint(X0 - 3 * u + q, Y0 + u), QPoint(X0 - 3 * u + q, Y0 - 6 * u + q));
  BarLine(p, Lit(m, 0), QPoint(X0 - 3 * u + q, Y0 - 6 * u + q), QPoint(X0 - q, Y0 - R(5.5 * u) + q));
  // This is drawn after bar ①, so the stretch below Y0 shows blue even when ① is lit.
  Continuation(p, QPoint(X0 - 3 * u + q, Y0), QPoint(X0 - 3 * u + q, Y0 + u));
  const bool inner = Lit(m, 1) || Lit(m, 2);  // ② and ③ share one bar
  BarLine(p, inner, QPoint(X0 - R(1.5 * u) - q, Y0 + u), QPoint(X0 - R(1.5 * u) - q, Y0 - R(4.5 * u)));
  for (int k = 1; k <= 4; ++k) {
    BarDot(p, Lit(m, 3), QPoint(X0 - 3 * u + 2 * q, Y0 - k * u));
    BarDot(p, Lit(m, 4), QPoint(X0 - R(1.5 * u) - 2 * q, Y0 - k * u));
  }
  // A single dot, entry 5, sits in the thickened top of the wall.
  BarDot(p, Lit(m, 5), QPoint(X0 - 2 * u, Y0 - 5 * u));
  Dimension(p, Lit(m, 6), QPoint(X0 - 3 * u, Y0 + q), QPoint(X0 - R(1.5 * u), Y0 + q));
  Dimension(p, Lit(m, 7), QPoint(X0 - R(3.5 * u), Y0), QPoint(X0 - R(3.5 * u), Y0 - 6 * u));
  Dimension(p, Lit(m, 8), QPoint(X0 - R(1.5 * u), Y0 - 6 * u - q), QPoint(X0, Y0 - 6 * u - q));
  Dimension(p, Lit(m, 9), QPoint(X0 + q, Y0 - 6 * u), QPoint(X0 + q, Y0 - R(5.5 * u)));
  Dimension(p, Lit(m, 10), QPoint(X0 + q, Y0 - R(5.5 * u)), QPoint(X0 + q, Y0 - R(4.5 * u)));
  // Every parapet entry, 0 to 10, gets its marker last, above the drawing.
  for (int e = 0; e < 11; ++e) Marker(p, m, e, kParapetTexts[e]);
}

}  // namespace vorb
