/*
 * Draws the three place sketches through a helper that wraps the painter and holds the box's size
 * and quarter lines. Each sketch paints its section, then its plan, then its labels, at pixel
 * offsets from those lines, switching pens so that part i comes out red and three pixels wide. The
 * dispatcher picks the sketch by the small-part list. Pen and brush persist between calls, so most
 * steps set a pen first.
 */
#include "finishes/draw/CFRSketch.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <initializer_list>

#include "common/draw/WinColor.h"

namespace vorb {

namespace {

// The values read as Windows colours with blue in the high byte, so 0xFF0000 is the blue and
// 0x0000FF the red.
const QColor kBlue = FromWinColor(0xFF0000);
const QColor kGreen = FromWinColor(0x008000);
const QColor kGrey = FromWinColor(0x808080);
const QColor kRed = FromWinColor(0x0000FF);
const QColor kBlack = FromWinColor(0x000000);
const QColor kWhite = FromWinColor(0xFFFFFF);

// The sketch box with its quarter lines: M the middle, Q a quarter of the
// height, T three quarters, S five sixths.
struct Sketch {
  QPainter& p;
  int W, H, M, Q, T, S;

  // Example: 400 × 310 gives M 200, Q 77, T 231 and S 255. T multiplies the rounded-down quarter,
  // so it can fall short of h × 3 / 4, here 232.
  Sketch(QPainter& painter, int w, int h)
      : p(painter), W(w), H(h), M(w / 2), Q(h / 4), T((h / 4) * 3), S((h / 6) * 5) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
  }

  void Pen(const QColor& c, int width = 1, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(c, width, style);
    // Flat caps keep a three-pixel highlight from reaching past its ends onto the neighbouring
    // part.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
  }
  void Normal() { Pen(kBlack); }
  void Red3() { Pen(kRed, 3); }
  // The normal pen, or the highlight when the part is the selected one.
  void PartPen(bool picked) { picked ? Red3() : Normal(); }

  void Line(int x1, int y1, int x2, int y2) { p.drawLine(x1, y1, x2, y2); }
  void Path(std::initializer_list<QPoint> pts) { p.drawPolyline(QPolygon(QList<QPoint>(pts))); }
  // Leaves the pen in the dot's colour, so callers set their pen again before the next line.
  void Dot(int x, int y, int r, const QColor& c) {
    p.setPen(QPen(c, 1));
    p.setBrush(c);
    p.drawEllipse(QRect(x - r, y - r, 2 * r, 2 * r));
    p.setBrush(Qt::NoBrush);
  }
  // A dimension line with a dot at both ends.
  void Dimension(int x1, int y1, int x2, int y2, int r = 3) {
    Pen(kGreen);
    Line(x1, y1, x2, y2);
    Dot(x1, y1, r, kGreen);
    Dot(x2, y2, r, kGreen);
  }
  // The core-line input value: a red line, dots at its ends and dotted
  // ticks across them.
  void CoreValue(int x1, int x2, int y, Qt::PenStyle style = Qt::SolidLine, bool ticks = true) {
    Pen(kRed, 1, style);
    Line(x1, y, x2, y);
    Dot(x1, y, 3, kRed);
    Dot(x2, y, 3, kRed);
    // With ticks off, as in the parapet, only the line and its two dots are drawn.
    if (!ticks) return;
    Pen(kRed, 1, Qt::DotLine);
    Line(x1, y - 10, x1, y + 10);
    Line(x2, y - 10, x2, y + 10);
  }
  // Text whose top-left corner is at (x, y), on white.
  void Text(int x, int y, const char* text, const QColor& c) {
    const QString s = QString::fromUtf8(text);
    QFontMetrics fm(p.font());
    // One pixel is added to the measured width, and the rectangle is filled white so the label
    // reads over any line crossing it.
    QRect r(x, y, fm.horizontalAdvance(s) + 1, fm.height());
    p.fillRect(r, kWhite);
    p.setPen(c);
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop, s);
  }
  void Frame(const char* section, const char* plan) {
    Pen(kBlue);
    // Inset by one pixel so that the right and bottom edges stay inside a W × H box; the vertical
    // at M splits the section from the plan.
    p.drawRect(QRect(QPoint(1, 1), QPoint(W - 2, H - 2)));
    Line(M, 0, M, H);
    Text(5, 5, section, kBlue);
    Text(M + 5, 5, plan, kBlue);
  }
};

bool In(int i, std::initializer_list<int> set) {
  for (int v : set)
    if (v == i) return true;
  return false;
}

}  // namespace

// Section: 1 is the lower horizontal, 0 the inner line from 85, 7 the upper slope and 6 the inner
// upper path. Plan: 4 is the outer horizontals, 5 the outer vertical, 2 the inner horizontals and
// 3 the inner vertical.
void DrawBayWindowSketch(QPainter& painter, int W, int H, int i) {
  Sketch s(painter, W, H);
  const int M = s.M, Q = s.Q, T = s.T, S = s.S;
  s.Frame("出窓断面図[高さor厚さ]", "出窓平面図[壁厚]");
  // Section.
  s.Pen(kGreen, 1, Qt::DashDotLine);
  s.Line(M - 10, 0, M - 10, H);
  s.Pen(kGrey);
  s.Line(M - 20, 0, M - 20, Q - 15);
  s.Line(M - 20, T, M - 20, H);
  s.PartPen(i == 1);
  s.Line(70, T, M - 20, T);
  s.Normal();
  s.Line(70, T - 15, M, T - 15);
  // For part 0 only the stretch from 85 to M is redrawn red, over the normal line drawn from 70.
  if (i == 0) {
    s.Red3();
    s.Line(85, T - 15, M, T - 15);
  }
  s.PartPen(i == 7);
  s.Line(70, Q, M - 20, Q - 15);
  s.Normal();
  s.Path({{70, Q + 15}, {M - 20, Q}, {M, Q}});
  if (i == 6) {
    s.Red3();
    s.Path({{85, Q + 15}, {M - 20, Q}, {M, Q}});
  }
  // Painting white keeps the wall line open between Q and T − 15, whatever was drawn there before.
  s.Pen(kWhite);
  s.Line(M - 20, Q, M - 20, T - 15);
  s.Normal();
  s.Line(70, T, 70, Q);
  s.Line(85, T - 15, 85, Q + 12);
  s.CoreValue(78, M - 10, S);
  s.Dimension(60, H - 4, 60, T);
  s.Dimension(60, T, 60, Q);
  s.Dimension(60, Q, 60, Q - 15);
  s.Dimension(120, T, 120, T - 15);
  s.Dimension(120, Q - 5, 120, Q + 10);
  // Plan.
  s.Pen(kGreen, 1, Qt::DashDotLine);
  s.Line(W - 10, 0, W - 10, H);
  s.Pen(kGrey);
  s.Line(W - 20, 0, W - 20, H);
  s.Pen(kGrey, 1, Qt::DotLine);
  s.Line(W - 20, Q, W - 20, T);
  s.PartPen(i == 4);
  s.Line(W - 20, Q, M + 20, Q);
  s.PartPen(i == 5);
  s.Line(M + 20, Q, M + 20, T);
  s.PartPen(i == 4);
  s.Line(M + 20, T, W - 20, T);
  s.PartPen(i == 2);
  s.Line(W, Q + 15, M + 35, Q + 15);
  s.PartPen(i == 3);
  s.Line(M + 35, Q + 15, M + 35, T - 15);
  s.PartPen(i == 2);
  s.Line(M + 35, T - 15, W, T - 15);

  s.Text(((M - 88) / 2) + 23, S - 5, "<出窓芯線組入力値>", kRed);
  // Half the negative gap between T and H − 4 is added to H. With H 310 and T 231, (231 − 306) / 2
  // truncates to −37, so "a" sits at y 264.
  s.Text(50, H + ((T - (H - 4)) / 2) - 9, "a", kGreen);
  s.Text(70, H - 14, "S.L.", kRed);
  s.Text(50, T + ((Q - T) / 2) - 5, "b", kGreen);
  s.Text(50, Q - 12, "c", kGreen);
  s.Text(108, T - 12, "d", kGreen);
  s.Text(108, Q - 3, "e", kGreen);
  s.Text(M + 39, T + (((Q + 15) - (T - 15)) / 2) - 21, "←F=正面壁", kGreen);
  s.Text(M + 45, T - 29, "↓S=側面壁", kGreen);
}

// Section: 1 is the lower line, 9 and 6 the outer vertical, 7 the top, 8 the inner vertical and 0
// the inner horizontal; 4, 5, 2 and 3 are red dots. Plan: 1, 4, 5 and 9 light the outer outline;
// 0, 2 and 8 light the inner one, with 3 on its vertical only.
void DrawBalconySketch(QPainter& painter, int W, int H, int i) {
  Sketch s(painter, W, H);
  const int M = s.M, Q = s.Q, T = s.T, S = s.S;
  s.Frame("ﾊﾞﾙｺﾆｰ断面", "ﾊﾞﾙｺﾆｰ平面");
  // Section.
  s.Pen(kGreen, 1, Qt::DashDotLine);
  s.Line(M - 10, 0, M - 10, H);
  s.Pen(kGrey);
  s.Line(M - 20, 0, M - 20, H);
  s.PartPen(i == 1);
  s.Line(20, T, M - 20, T);
  s.PartPen(i == 9 || i == 6);
  s.Line(20, T, 20, Q);
  if (i == 4) s.Dot(20, Q, 5, kRed);
  if (i == 5) s.Dot(20, T, 5, kRed);
  s.PartPen(i == 7);
  s.Line(20, Q, 35, Q);
  s.PartPen(i == 8);
  s.Line(35, Q, 35, T - 25);
  s.Normal();
  s.Line(35, T - 35, 35, T - 15);
  // The normal line from T − 35 covers part of the red one just drawn, so part 8 redraws that
  // piece red.
  if (i == 8) {
    s.Red3();
    s.Line(35, T - 35, 35, T - 25);
  }
  if (i == 2) s.Dot(35, T - 33, 5, kRed);
  s.Normal();
  s.Line(35, T - 15, 45, T - 15);
  if (i == 3) s.Dot(40, T - 15, 5, kRed);
  s.Normal();
  s.Line(45, T - 15, 45, T - 22);
  // Part 0 extends its line left to 35, and the core value's start x1 follows: 22 for part 0, 27
  // otherwise.
  const int x0 = i == 0 ? 35 : 45;
  s.PartPen(i == 0);
  s.Line(x0, T - 22, M - 20, T - 22);
  const int x1 = x0 / 2 + 5;
  s.CoreValue(x1, M - 10, S);
  s.Dimension(W / 4, T, W / 4, T - 20);
  s.Dimension(10, T, 10, Q);
  // Plan.
  s.Pen(kGrey);
  s.Line(W - 40, 0, W - 40, H);
  const bool outer = In(i, {1, 4, 5, 9});
  s.PartPen(outer);
  s.Line(W - 40, Q, M + 40, Q);
  s.Line(M + 40, Q, M + 40, T);
  const int Y = T + (Q - T) / 2;
  s.Dimension(M + 40, Y, M + 55, Y, 2);
  if (i == 6) {
    s.Dot(M + 40, Q, 5, kRed);
    s.Dot(M + 40, T, 5, kRed);
  }
  s.PartPen(outer);
  s.Line(M + 40, T, W - 40, T);
  s.PartPen(In(i, {0, 2, 8}));
  s.Line(W - 40, Q + 15, M + 55, Q + 15);
  s.PartPen(In(i, {0, 2, 3, 8}));
  s.Line(M + 55, Q + 15, M + 55, T - 15);
  s.PartPen(In(i, {0, 2, 8}));
  s.Line(M + 55, T - 15, W - 40, T - 15);
  // Red3 applies only to the extra strokes below: the inner end for 0, the outer end for 1, and a
  // middle outline for 7.
  s.Red3();
  if (i == 0) s.Line(W - 40, T - 15, W - 40, Q + 15);
  if (i == 1) s.Line(W - 40, T, W - 40, Q);
  if (i == 7) s.Path({{W - 40, Q + 8}, {M + 48, Q + 8}, {M + 48, T - 8}, {W - 40, T - 8}});

  // Example: M 200 with x0 45 and x1 27 puts the caption at 22 + 81 − 50 = 53.
  s.Text(x0 / 2 + ((M - 10 - x1) / 2) - 50, S - 5, "<ﾊﾞﾙｺﾆｰ芯線組入力値>", kRed);
  s.Text(W / 4 - 4, T - 15, "a", kGreen);
  s.Text(6, T + ((Q - T) / 2) - 5, "b", kGreen);
  s.Text(M + 25, Y - 6, "d", kGreen);
}

// Section: 1 is the lower horizontal, 9 and 11 the outer vertical, 2 the top, 3 the short drop, 4
// the return, 10 the inner vertical and 0 the inner horizontal; 5 to 8 are dots. In the plan's
// nested loops, 1 or 8 lights the outer loop, 0 or 6 the next one, 3 the dotted loop and 1 the
// innermost; the rest light a red loop placed by k.
void DrawParapetSketch(QPainter& painter, int W, int H, int i) {
  Sketch s(painter, W, H);
  const int M = s.M, Q = s.Q, T = s.T, S = s.S;
  s.Frame("ﾊﾟﾗﾍﾟｯﾄ断面", "ﾊﾟﾗﾍﾟｯﾄ平面");
  // Section.
  s.Pen(kGreen, 1, Qt::DashDotLine);
  s.Line(M - 10, T - 30, M - 10, H);
  s.Pen(kGrey);
  s.Line(M - 20, T - 30, M - 20, H);
  s.PartPen(i == 1);
  s.Line(40, T - 10, M - 20, T - 10);
  s.PartPen(i == 9 || i == 11);
  s.Line(40, T - 10, 40, Q);
  if (i == 7) s.Dot(40, Q, 5, kRed);
  if (i == 8) s.Dot(40, T - 10, 5, kRed);
  s.PartPen(i == 2);
  s.Line(40, Q, 100, Q);
  s.Dimension(40, Q - 20, 100, Q - 20);
  s.Pen(kBlue, 1, Qt::DotLine);
  s.Line(100, Q - 20, 100, Q + 30);
  s.PartPen(i == 3);
  s.Line(100, Q, 100, Q + 15);
  s.Dimension(120, Q, 120, Q + 15, 2);
  s.PartPen(i == 4);
  s.Line(100, Q + 15, 60, Q + 15);
  s.PartPen(i == 10);
  s.Line(60, Q + 15, 60, T - 32);
  if (i == 5) s.Dot(60, Q + 17, 5, kRed);
  s.PartPen(i == 0);
  s.Line(60, T - 32, M - 5, T - 32);
  if (i == 6) s.Dot(60, T - 30, 5, kRed);
  // Dotted and drawn without ticks; the blue dotted line at x 50 carries its start across the box.
  s.CoreValue(50, M - 20, S, Qt::DotLine, false);
  s.Pen(kBlue, 1, Qt::DotLine);
  s.Line(50, 0, 50, H);
  s.Dimension(W / 4, T - 10, W / 4, T - 30);
  s.Dimension(10, T - 10, 10, Q);
  // Plan.
  auto loop = [&s](int xa, int ya, int xb, int yb) {
    s.Path({{xa, ya}, {xb, ya}, {xb, yb}, {xa, yb}, {xa, ya}});
  };
  s.PartPen(i == 1 || i == 8);
  loop(W - 40, Q, M + 40, T);
  const int V = T + (Q - T) / 2;
  s.Dimension(M + 40, V, M + 46, V, 2);
  s.PartPen(i == 0 || i == 6);
  loop(W - 45, T - 5, M + 45, Q + 5);
  if (i == 3)
    s.Pen(kRed, 3, Qt::DotLine);
  else
    s.Pen(kBlue, 1, Qt::DotLine);
  loop(W - 65, T - 25, M + 65, Q + 25);
  // k moves the red loop outward from just outside the dotted loop. k 0 gives W − 62 to M + 62; k
  // 12 gives W − 50 to M + 50, five pixels inside the loop at 45.
  if (In(i, {2, 4, 5, 7, 9, 10, 11})) {
    int k = 0;
    if (i == 9 || i == 11) k = 12;
    if (i == 10) k = 10;
    if (i == 7) k = 5;
    if (i == 5) k = 3;
    const int xa = W + k - 62, xb = M - k + 62, ya = T + k - 22, yb = Q - k + 22;
    s.Red3();
    loop(xa, ya, xb, yb);
    if (i == 9)
      for (QPoint c : {QPoint(xa, ya), QPoint(xb, ya), QPoint(xb, yb), QPoint(xa, yb)}) s.Dot(c.x(), c.y(), 2, kRed);
  }
  if (i == 1)
    s.Red3();
  else
    s.Pen(kGrey);
  loop(W - 75, T - 35, M + 75, Q + 35);

  s.Text(68, Q - 26, "d", kGreen);
  s.Text(128, Q + 2, "e", kGreen);
  s.Text(40, S + 5, "<ﾊﾟﾗﾍﾟ芯線組入力値>", kRed);
  s.Text(20, S + 25, "[手摺壁芯線]", kBlue);
  s.Text(W / 4 - 4, T - 25, "a", kGreen);
  s.Text(6, T + ((Q - (T - 10)) / 2) - 15, "b", kGreen);
  s.Text(M + 25, V - 6, "f", kGreen);
}

// A place with no small-part list leaves the box as the caller painted it.
void DrawPlaceSketch(QPainter& p, int W, int H, SmallPartList list, int i) {
  switch (list) {
    case SmallPartList::BayWindow: DrawBayWindowSketch(p, W, H, i); break;
    case SmallPartList::Balcony: DrawBalconySketch(p, W, H, i); break;
    case SmallPartList::Parapet: DrawParapetSketch(p, W, H, i); break;
    case SmallPartList::None: break;
  }
}

}  // namespace vorb
