/*
 * Paints the list editor's section pictures with QPainter from the values SectionPics prepares:
 * the footing plan and section, a column section at foot or head, and a girder section at one of
 * its three positions. Each drawer opens its own painter on the device and fits the shape into the
 * device, less a 20-pixel margin, with one scale k. It then draws the outline and dimension lines
 * with millimetre texts, and then the bars in navy, maroon, green and teal by family. The helpers
 * spread rows of bars, draw outlines and dimension ticks, and place straight or upward-reading
 * text by its top-left corner.
 */
#include "lists/draw/SectionDraw.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Numerics.h"
#include "common/draw/QtText.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Black is for outlines, navy for main bars, maroon for second families and web bars, green for
// hoops and teal for auxiliary stirrups.
const QColor kBlack(0, 0, 0), kNavy(0, 0, 128), kMaroon(128, 0, 0), kGreen(0, 128, 0), kTeal(0, 128, 128);

int R(double x) { return RoundI32(x); }

// n bars spread over a span of s pixels: pitch p and centring offset o;
// bar i lies at start + 2 + o + i * p. No bars, no spreading.
struct Spread {
  int p = 0;
  int o = 0;
};
// Two pixels are kept free at each end: s = 104 and n = 4 give p = 25 and o = (100 - 75) / 2 = 12,
// so the bars lie at start + 14, 39, 64 and 89.
Spread SpreadOver(int s, int n) {
  if (n <= 0) return {};
  Spread r;
  r.p = (s - 4) / n;
  r.o = (s - 4 - (n - 1) * r.p) / 2;
  return r;
}

QString Mm(float metres) { return Q(FormatFix0(metres * 1000.0f)); }

// An outline rectangle covering l..r-1 and t..b-1.
void Rect(QPainter& g, int l, int t, int r, int b) {
  // Corners may come in either order; the -1 makes Qt's inclusive outline stop one pixel short of
  // r and b.
  g.drawRect(QRect(std::min(l, r), std::min(t, b), std::abs(r - l) - 1, std::abs(b - t) - 1));
}

void Pen(QPainter& g, const QColor& c, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(c);
  // Width 0 gives Qt's cosmetic one-pixel pen.
  pen.setWidth(0);
  pen.setStyle(style);
  g.setPen(pen);
}

// Text placed by its top-left corner.
void Text(QPainter& g, int x, int y, const QString& s) {
  // The large box only anchors the text and is big enough for any picture label.
  g.drawText(QRect(x, y, 2000, 200), Qt::AlignLeft | Qt::AlignTop, s);
}

// The picture font: height 12, reading upward when rotated.
QFont PicFont(const QFont& base) {
  QFont f(base);
  f.setPixelSize(12);
  return f;
}

void RotatedText(QPainter& g, int x, int y, const QString& s) {
  g.save();
  g.setFont(PicFont(g.font()));
  g.translate(x, y);
  // Rotating by -90 degrees about (x, y) runs the text upward from that point; save and restore
  // keep the caller's font and transform.
  g.rotate(-90);
  Text(g, 0, 0, s);
  g.restore();
}

// Horizontal dimension: ticks at x1 and x2 from y1 to y2, line at ly.
void HDim(QPainter& g, int x1, int x2, int ty1, int ty2, int ly) {
  g.drawLine(x1, ty1, x1, ty2);
  g.drawLine(x2, ty1, x2, ty2);
  g.drawLine(x1, ly, x2, ly);
}
// Vertical dimension: ticks at y1 and y2 from x1 to x2, line at lx.
void VDim(QPainter& g, int y1, int y2, int tx1, int tx2, int lx) {
  g.drawLine(tx1, y1, tx2, y1);
  g.drawLine(tx1, y2, tx2, y2);
  g.drawLine(lx, y1, lx, y2);
}

void Circle(QPainter& g, int x, int y, int r) { g.drawEllipse(QPoint(x, y), r, r); }

}  // namespace

// Sizes in metres become centimetres (× 100), and k, in pixels per centimetre, fits both sides
// into the box less 40. A 240 × 240 box with FX 2 and FY 1 gives k = 1 and a 200 × 100 outline
// centred at (120, 120).
void DrawFootingPlan(QPaintDevice& box, const FootingPicValues& v) {
  QPainter g(&box);
  const int W = box.width(), H = box.height();
  // Stops before any drawing when a size is not positive, which also keeps k finite.
  if (v.FX <= 0 || v.FY <= 0) return;
  const int Wd = W - 40, Hd = H - 40, cx = Wd / 2 + 20, cy = Hd / 2 + 20;
  const double k = std::min(Wd / (v.FX * 100.0), Hd / (v.FY * 100.0));
  const int left = R(cx - k * v.FX * 100 / 2), right = R(cx + k * v.FX * 100 / 2);
  const int bottom = R(cy + k * v.FY * 100 / 2), top = R(cy - k * v.FY * 100 / 2);
  Pen(g, kBlack);
  Rect(g, left, top, right, bottom);
  HDim(g, left, right, bottom + 5, bottom + 15, bottom + 10);
  Text(g, cx - 10, bottom + 5, Mm(v.FX));
  VDim(g, bottom, top, left - 15, left - 5, left - 10);
  RotatedText(g, left - 16, cy + 10, Mm(v.FY));

  // When both families are present, each takes half the plan: base bars on the left in navy,
  // hakama bars on the right in maroon. A family drawn alone spans the whole plan.
  const bool base = v.nBH > 0 || v.nBV > 0, hakama = v.nHH > 0 || v.nHV > 0;
  const int width = right - left, height = bottom - top;
  // One family of bars: horizontals over the height, verticals over the width.
  auto family = [&](int nH, int nV, bool half, bool rightHalf) {
    const Spread sh = SpreadOver(height, nH), sv = SpreadOver(width, nV);
    for (int i = 0; i < nH; ++i) {
      const int y = bottom - 2 - sh.o - i * sh.p;
      // Horizontal bars of a halved family start or end at mid-width instead of at the spread
      // offset.
      const int x1 = rightHalf && half ? left + width / 2 : left + 2 + sv.o;
      const int x2 = !rightHalf && half ? right - width / 2 : right - 2 - sv.o;
      g.drawLine(x1, y, x2, y);
    }
    for (int i = 0; i < nV; ++i) {
      // Vertical bars are split by index: nV = 5 draws indices 0 and 1 on the left and 2, 3 and 4
      // on the right.
      if (half && !rightHalf && i >= nV / 2) continue;
      if (half && rightHalf && i < nV / 2) continue;
      const int x = left + 2 + sv.o + i * sv.p;
      g.drawLine(x, bottom - 2 - sh.o, x, top + 2 + sh.o);
    }
  };
  Pen(g, kNavy);
  family(v.nBH, v.nBV, hakama, false);
  Pen(g, kMaroon);
  family(v.nHH, v.nHV, base, true);
  Pen(g, kBlack);
}

void DrawFootingSection(QPaintDevice& box, const FootingPicValues& v) {
  QPainter g(&box);
  const int W = box.width(), H = box.height();
  const int Wd = W - 40, Hd = H - 40, cx = Wd / 2 + 20;
  const float G = v.G, H1 = v.H1, H2 = v.H2, FX = v.FX;
  // G is the height of S.L. above the base bottom. Layout A puts S.L. at or above the footing top,
  // with picture height 0.2 + G. Layout B puts it more than 0.2 below the base bottom, with height
  // |G| + H1 + H2 and S.L. at H - 20. Layout C covers the rest, with height 0.2 + H1 + H2.
  enum { A, B, C } level = G >= H1 + H2 ? A : (G < -0.2f ? B : C);
  const double E = level == A ? 0.2 + G : level == B ? std::fabs(G) + H1 + H2 : 0.2 + H1 + H2;
  const double F = FX + 0.2;
  if (E <= 0 || F <= 0) return;
  const double k = std::min(Wd / (F * 100), Hd / (E * 100));
  const int xL = R(cx - F * 100 * k / 2), xR = R(cx + F * 100 * k / 2);
  // The two 10 cm bands under the footing and the 10 cm on either side make up the extra 0.2 in E
  // and F; xL2..xR2 spans the footing width.
  const int xL2 = xL + R(10 * k), xR2 = xR - R(10 * k);
  // The slope top is inset by (FX - 0.5) / 2 on each side, which leaves a top 50 cm wide.
  const int xC1 = xL2 + R((FX - 0.5) * 100 / 2 * k), xC2 = xR2 - R((FX - 0.5) * 100 / 2 * k);
  // Under layout B, G + 0.2 is negative, so the base rises above the bottom margin by the S.L.
  // depth.
  const int yB = level == B ? R((G + 0.2) * 100 * k) + H - 20 : H - 20;
  const int y1 = yB - R(10 * k), yBB = y1 - R(10 * k);
  const int yBT = yBB - R(H1 * 100 * k), yS = yBT - R(H2 * 100 * k);
  const int ySL = level == B ? H - 20 : yBB - R(G * 100 * k);

  Pen(g, kBlack);
  Rect(g, xL, y1, xR, yB);
  Rect(g, xL, yBB, xR, y1);
  Rect(g, xL2, yBT, xR2, yBB);
  g.drawLine(xL2, yBT, xC1, yS);
  g.drawLine(xC2, yS, xR2, yBT);
  g.drawLine(xC1, yS, xC2, yS);
  Pen(g, kBlack, Qt::DotLine);
  // Dotted lines rise from the edges of the slope top to y = 15.
  g.drawLine(xC1, yS, xC1, 15);
  g.drawLine(xC2, yS, xC2, 15);
  Pen(g, kBlack);
  g.drawLine(5, ySL, W - 5, ySL);

  if (FX > 0.01f) {
    HDim(g, xL2, xR2, H - 5, H - 15, H - 10);
    Text(g, (xR2 - xL2) / 2 + xL2 - 10, H - 15, Mm(FX));
  }
  if (H1 > 0.01f) {
    VDim(g, yBB, yBT, 5, 15, 10);
    Text(g, 2, (yBB + yBT) / 2 - 5, Mm(H1));
  }
  if (H2 > 0.01f) {
    VDim(g, yBT, yS, 5, 15, 10);
    Text(g, 2, (yBT + yS) / 2 - 5, Mm(H2));
  }
  Text(g, W - 25, ySL - 12, "S.L.");
  // The S.L. height is dimensioned only in layout A.
  if (level == A && std::fabs(G) > 0.01f) {
    VDim(g, yBB, ySL, W - 15, W - 5, W - 10);
    Text(g, W - 25, (yBB + ySL) / 2 - 5, Mm(std::fabs(G)));
  }

  if (FX > 0.01f) {
    const Spread s = SpreadOver(xR2 - xL2, v.nBV);
    // o is the spread offset of the base bars, or 4 without them; it also insets the hakama line
    // and the hoops.
    const int o = v.nBV > 0 ? s.o : 4;
    Pen(g, kNavy);
    for (int i = 0; i < v.nBV; ++i) g.drawEllipse(QRect(xL2 + 2 + o + i * s.p - 1, yBB - 4, 4, 4));
    if (v.nHH > 0) {
      Pen(g, kMaroon);
      if (H2 > 0) {
        // With a slope, the hakama bar follows the outline up to 3 pixels under the slope top;
        // without one, it runs flat 3 pixels under the base top.
        const QPoint pts[] = {{xL2 + o, yBB}, {xL2 + o, yBT}, {xC1 + o, yS + 3},
                              {xC2 - o, yS + 3}, {xR2 - o, yBT}, {xR2 - o, yBB}};
        g.drawPolyline(pts, 6);
      } else {
        const QPoint pts[] = {{xL2 + o, yBB}, {xL2 + o, yBT + 3}, {xR2 - o, yBT + 3}, {xR2 - o, yBB}};
        g.drawPolyline(pts, 4);
      }
    }
    if (v.nHoop > 0) {
      Pen(g, kGreen);
      // Hoops divide the base height into nHoop + 2 steps: 60 pixels and 2 hoops give h = 15, with
      // lines at yBB - 2 - o - 15 and yBB - 2 - o - 30.
      const int h = (yBB - yBT) / (v.nHoop + 2);
      for (int j = 1; j <= v.nHoop; ++j) {
        const int y = yBB - 2 - o - j * h;
        g.drawLine(xL2 + o, y, xR2 - o, y);
      }
    }
  }
  Pen(g, kBlack);
}

void DrawColumnSection(QPaintDevice& box, const ColumnPicValues& v, ColumnEnd end) {
  QPainter g(&box);
  const int W = box.width(), H = box.height();
  // A fixed 100 × 100 pixel frame, centred horizontally, with its bottom 20 pixels above the
  // device bottom; k fits the shape into it.
  const int fl = W / 2 - 50, fr = W / 2 + 50, fb = H - 20, ft = fb - 100;
  const int cx = (fr - fl) / 2 + fl, cy = (fb - ft) / 2 + ft;
  // The bars drawn are nA + nB plus the count of the foot or head slot, chosen by end.
  const int n = v.nA + v.nB + (end == ColumnEnd::Foot ? v.nFoot : v.nHead);
  Pen(g, kBlack);
  const double X = v.X, Y = v.Y, Z = v.Z;
  auto bar = [&](int x, int y) { Circle(g, x, y, 3); };

  // Shape 2 is a 50-pixel circle with the bars evenly spaced round it at radius 43, starting at
  // angle 0 and running clockwise on screen. n = 0 draws none, so the division is never reached.
  if (v.Shape == 2) {
    const int xl = cx - 50, yb = cy + 50;
    Circle(g, cx, cy, 50);
    HDim(g, xl, cx, yb + 5, yb + 15, yb + 10);
    Text(g, cx - 10, yb + 5, Q(FormatFix0(v.PrintedSize)));
    for (int i = 0; i < n; ++i) {
      const double a = i * 360.0 / n * std::numbers::pi / 180.0;
      bar(cx + R(std::cos(a) * 43), cy + R(std::sin(a) * 43));
    }
    return;
  }
  // Only shapes 1, 3 and 4 get past this point, and non-positive sizes draw nothing.
  if (X <= 0 || Y <= 0 || (v.Shape == 3 && Z <= 0) || v.Shape < 1 || v.Shape > 4) return;

  double k = 0;
  int xl = 0, xr = 0, yb = 0, yt = 0, xm = 0, yc = 0;
  double Rmm = 0;
  if (v.Shape == 1 || v.Shape == 4) {
    // Shape 4 has a top edge of length Z starting from the left, so k fits the larger of X and Z
    // across.
    if (v.Shape == 1) k = std::min(100 / X, 100 / Y);
    else k = std::min(100 / Y, Z > X ? 100 / Z : 100 / X);
    xl = cx - R(k * X) / 2;
    xr = cx + R(k * X) / 2;
    yb = cy + R(k * Y) / 2;
    yt = cy - R(k * Y) / 2;
  } else {
    // Shape 3 is a rectangle of height Y under a circular cap of rise Z over chord X. The radius
    // follows from chord and rise: X = 600 and Z = 300 give (90000 + 90000) / 600 = 300, a
    // semicircle.
    k = std::min(100 / X, 100 / (Y + Z));
    xl = cx - R(k * X) / 2;
    xr = cx + R(k * X) / 2;
    yb = cy + R((Y + Z) * k) / 2;
    yt = yb - R(k * Y);
    yc = cy - R((Y + Z) * k) / 2;
    Rmm = (X * X / 4 + Z * Z) / (2 * Z);
  }

  // Outline and dimensions.
  HDim(g, xl, xr, yb + 5, yb + 15, yb + 10);
  Text(g, cx - 10, yb + 5, Q(FormatFix0(static_cast<float>(X))));
  if (v.Shape == 1) {
    Rect(g, xl, yt, xr, yb);
    VDim(g, yb, yt, xl - 15, xl - 5, xl - 10);
    RotatedText(g, xl - 16, cy + 10, Q(FormatFix0(static_cast<float>(Y))));
  } else if (v.Shape == 4) {
    xm = xl + R(k * Z);
    const QPoint pts[] = {{xl, yb}, {xr, yb}, {xm, yt}, {xl, yt}};
    g.drawPolygon(pts, 4);
    HDim(g, xl, xm, yt - 5, yt - 15, yt - 10);
    Text(g, (xm - xl) / 2 + xl - 10, yt - 15, Q(FormatFix0(static_cast<float>(Z))));
    VDim(g, yb, yt, xl - 15, xl - 5, xl - 10);
    RotatedText(g, xl - 16, cy + 10, Q(FormatFix0(static_cast<float>(Y))));
  } else {
    g.drawLine(xl, yb, xr, yb);
    g.drawLine(xl, yb, xl, yt);
    g.drawLine(xr, yb, xr, yt);
    // Qt angles run counter-clockwise with y upward, hence ccy - yt. The arc runs from the right
    // end of the chord to the left end, and its span is made positive by adding 360.
    const int rk = R(Rmm * k);
    const QRect bounds(QPoint(cx - rk, yc), QPoint(cx + rk, yc + 2 * rk));
    const double ccy = yc + Rmm * k;
    const double aStart = std::atan2(ccy - yt, xr - cx) * 180 / std::numbers::pi;
    double aEnd = std::atan2(ccy - yt, xl - cx) * 180 / std::numbers::pi;
    double span = aEnd - aStart;
    if (span <= 0) span += 360;
    g.drawArc(bounds, R(aStart * 16), R(span * 16));
    VDim(g, yb, yt, xl - 15, xl - 5, xl - 10);
    RotatedText(g, xl - 16, yb - (yb - yt) / 2 + 10, Q(FormatFix0(static_cast<float>(Y))));
    g.save();
    g.setFont(PicFont(g.font()));
    VDim(g, yt, yc, xr + 5, xr + 15, xr + 10);
    Text(g, xr + 15, yt - (yt - yc) / 2 - 5, Q(FormatFix0(static_cast<float>(Z))));
    g.restore();
  }

  // Bars.
  const int bxl = xl + 7, bxr = xr - 7, byb = yb - 7, byt = yt + 7;
  const int bxm = xm - 7;
  int left = n;
  // Corner bars come first, and each uses up one of n. The top-right corner of shape 4 sits under
  // the end of the top edge and is drawn only when Z > 0.
  auto corner = [&](int x, int y, bool present = true) {
    if (left > 0 && present) {
      bar(x, y);
      --left;
    }
  };
  corner(bxl, byb);
  if (v.Shape == 4) corner(xm - 7, byt, Z > 0);
  else corner(bxr, byt);
  corner(bxr, byb);
  corner(bxl, byt);
  // What is left after the four corners; shape 4 with Z under 40 mm gets one more.
  int r = n - 4 + (v.Shape == 4 && Z < 40 ? 1 : 0);
  if (r <= 0) return;

  // Shape 3: the cap's arc length and central angle.
  double arcLen = 0, central = 0, a0 = 0;
  // Arc length and central angle of the cap are used to share out its bars, and a0 starts them so
  // they lie symmetric about the top. X = 600 and Z = 300 fall in the semicircle case, giving
  // arcLen 942 and central 180.
  if (v.Shape == 3) {
    const double half = X / 2;
    if (Rmm == Z) {
      arcLen = std::trunc(std::numbers::pi * Rmm);
      central = 180;
      a0 = 0;
    } else if (Rmm > Z) {
      const double t = std::atan(half / (Rmm - Z));
      arcLen = std::trunc(2 * Rmm * t);
      central = 2 * t * 180 / std::numbers::pi;
      a0 = 90 - t * 180 / std::numbers::pi;
    } else {
      const double t = std::atan(half / (Z - Rmm));
      arcLen = std::trunc(2 * std::numbers::pi * Rmm - 2 * Rmm * t);
      central = 2 * t * 180 / std::numbers::pi + 180;
      a0 = 360 - t * 180 / std::numbers::pi;
    }
  }
  // The remaining bars are shared in proportion to side lengths in millimetres, rounded. The right
  // side takes what is left, and any shortfall comes off the left. For a 600 × 400 rectangle with
  // r = 8: T = 2000, nb = nt = nl = 2 and nr = 2.
  const double lb = std::trunc(X), lleft = std::trunc(Y);
  const double ltop = v.Shape == 3 ? arcLen : v.Shape == 4 ? std::trunc(Z) : std::trunc(X);
  const double lright = v.Shape == 4 ? std::trunc(std::sqrt(Y * Y + (X - Z) * (X - Z))) : std::trunc(Y);
  const double T = lb + ltop + lleft + lright;
  if (T <= 0) return;
  const int nb = TruncI32(r * lb / T + 0.5);
  const int nt = TruncI32(r * ltop / T + 0.5);
  int nl = TruncI32(r * lleft / T + 0.5);
  int nr = r - nb - nt - nl;
  if (nr < 0) {
    nl += nr;
    nr = 0;
  }
  // The spacing is span / (count + 1), so bars sit strictly between the corner bars.
  auto pitch = [](int span, int count) { return R(static_cast<double>(span) / (count + 1)); };
  {
    const int p = pitch(bxr - bxl, nb);
    for (int j = 1; j <= nb; ++j) bar(bxl + j * p, byb);
  }
  {
    const int p = pitch(byb - byt, nl);
    for (int j = 1; j <= nl; ++j) bar(bxl, byb - j * p);
  }
  if (v.Shape == 4) {
    const int p = pitch(byb - byt, nr);
    for (int j = 1; j <= nr; ++j) {
      // Along the slanted right side, x moves from bxr at the bottom toward bxm at the top in
      // proportion to height.
      const int x = byb - byt != 0 ? bxr - (j * p * (bxr - bxm)) / (byb - byt) : bxr;
      bar(x, byb - j * p);
    }
    const int pt = pitch(bxm - bxl, nt);
    for (int j = 1; j <= nt; ++j) bar(bxl + j * pt, byt);
  } else {
    const int p = pitch(byb - byt, nr);
    for (int j = 1; j <= nr; ++j) bar(bxr, byb - j * p);
    // Shape 3 puts its top bars on the arc below instead.
    if (v.Shape == 1) {
      const int pt = pitch(bxr - bxl, nt);
      for (int j = 1; j <= nt; ++j) bar(bxl + j * pt, byt);
    }
  }
  if (v.Shape == 3) {
    g.save();
    g.setFont(PicFont(g.font()));
    Text(g, cx - 80, yc - 18, "R=" + Q(FormatFix0(static_cast<float>(Rmm))) + "mm");
    Text(g, cx + 30, yc - 18, "Cf=" + QString::number(static_cast<long long>(arcLen)) + "mm");
    g.restore();
    // The angular step is rounded to whole degrees. Bars sit 7 pixels inside the arc, and the
    // angle rises counter-clockwise from a0 because sin is subtracted.
    const int s = R(central / (nt + 1));
    const double rk = Rmm * k, centreY = R(rk + yc);
    for (int j = 1; j <= nt; ++j) {
      const double a = (a0 + j * s) * std::numbers::pi / 180;
      bar(cx + R(std::cos(a) * (rk - 7)), static_cast<int>(centreY) - R(std::sin(a) * (rk - 7)));
    }
  }
}

void DrawGirderSection(QPaintDevice& box, const GirderPicValues& v, int32_t position) {
  if (position < 0 || position > 2) return;
  QPainter g(&box);
  const int W = box.width(), H = box.height();
  const int Wd = W - 40, Hd = H - 40, cx = Wd / 2 + 20, yT = 20;
  const GirderPicPos& p = v.Pos[static_cast<size_t>(position)];
  const double F = v.FootingFound ? v.FootingX : 0.0;
  // The scale fits the widest width plus footing width and the deepest depth over all three
  // positions, so A, B and C share one scale; sizes go from metres to millimetres.
  double wExt = 0, dExt = 0;
  for (const GirderPicPos& q : v.Pos) {
    wExt = std::max(wExt, q.Width + F);
    dExt = std::max(dExt, static_cast<double>(q.Depth));
  }
  if (wExt <= 0 || dExt <= 0) return;
  const double k = std::min(Wd / (wExt * 1000), Hd / (dExt * 1000));
  const int xl = cx - R(k * p.Width * 1000 / 2), xr = cx + R(k * p.Width * 1000 / 2);
  const int yB = R(k * p.Depth * 1000) + 20;
  // S.L. is drawn at the top for 0, 5 pixels above it when negative, BeamTop below the top when
  // within the depth, and otherwise 9 pixels under the bottom.
  const int ySL = v.BeamTop == 0 ? yT
                  : v.BeamTop < 0 ? yT - 5
                  : v.BeamTop <= p.Depth ? R(k * v.BeamTop * 1000) + 20
                                         : yB + 9;
  const int xs1 = xl, xs2 = xs1 + R(k * p.StpWidth * 1000);
  int ys1, ys2;
  // A negative stirrup height is measured down from the top, a positive one up from the bottom. A
  // depth of 0.8 with a height of 0.6 puts the stirrup top 0.2 below the beam top and its bottom
  // at the beam bottom.
  if (p.StpHeight < 0) {
    ys2 = yT;
    ys1 = R(k * std::fabs(p.StpHeight) * 1000) + 20;
  } else {
    ys1 = yB;
    ys2 = R(k * (p.Depth - p.StpHeight) * 1000) + 20;
  }

  Pen(g, kBlack);
  Rect(g, xl, yT, xr, yB);
  g.drawLine(xr, ySL, W - 20, ySL);
  Text(g, W - 40, ySL - 12, "S.L.");
  int xfl = 0, yf1 = 0, yf2 = 0;
  // The footing halves step out from the beam sides at yf2 to the footing width at yf1, then go
  // down to the beam bottom.
  if (v.FootingFound) {
    xfl = cx - R(k * F * 1000 / 2);
    const int xfr = cx + R(k * F * 1000 / 2);
    yf1 = yB - R(k * v.FootingH1 * 1000);
    yf2 = yf1 - R(k * v.FootingH2 * 1000);
    const QPoint leftHalf[] = {{xl, yf2}, {xfl, yf1}, {xfl, yB}, {xl, yB}};
    const QPoint rightHalf[] = {{xr, yf2}, {xfr, yf1}, {xfr, yB}, {xr, yB}};
    g.drawPolyline(leftHalf, 4);
    g.drawPolyline(rightHalf, 4);
  }
  Rect(g, xs1, ys2, xs2, ys1);

  HDim(g, xl, xr, yB + 4, yB + 14, yB + 9);
  Text(g, (xr - xl) / 2 + xl - 10, yB + 4, Mm(p.Width));
  VDim(g, yB, yT, xl - 14, xl - 4, xl - 9);
  RotatedText(g, xl - 14, (yB - ys2) / 2 + ys2 + 10, Mm(p.Depth));
  if (v.FootingFound) {
    g.drawLine(xfl - 14, yf2, xfl - 4, yf2);
    g.drawLine(xfl - 14, yB, xfl - 4, yB);
    g.drawLine(xfl - 14, yf1, xfl - 4, yf1);
    g.drawLine(xfl - 9, yf2, xfl - 9, yB);
    RotatedText(g, xfl - 24, (yB - yf1) / 2 + yf1 + 10, Mm(v.FootingH1));
    if (v.FootingH2 > 0) RotatedText(g, xfl - 24, (yf1 - yf2) / 2 + yf2 + 10, Mm(v.FootingH2));
  }

  // bx1 and bx2 are the left and right bar columns inside the stirrup; by1 is the bottom bar level
  // and by2 the top one.
  const int bx1 = xs1 + 6, bx2 = xs2 - 10, by1 = ys1 - 10, by2 = ys2 + 6;
  // A layer of m main bars at height y.
  auto layer = [&](int m, int y) {
    if (m <= 0) return;
    auto dot = [&](int x) { g.drawEllipse(QRect(x, y, 4, 4)); };
    // One bar is centred. More bars keep one at each edge and space the rest by q: m = 4 across
    // 100 pixels gives q = 23, with inner bars at bx1 + 25 and bx1 + 48.
    if (m == 1) {
      dot((xs2 - xs1) / 2 + xs1);
      return;
    }
    dot(bx1);
    dot(bx2);
    const int q = (xs2 - xs1 - 6) / m;
    for (int j = 1; j <= m - 2; ++j) dot(j * q + bx1 + 2);
  };
  auto bars = [&](const RebarSlot& s, int y1, int y2) {
    // A second kind forms a second layer 6 pixels nearer the middle.
    if (s.Kind1 > 0 && s.Count1 > 0) layer(s.Count1, y1);
    if (s.Kind2 > 0 && s.Count2 > 0) layer(s.Count2, y2);
  };
  // A navy brush fills the main-bar dots; it is cleared afterwards so later ellipses stay
  // outlines.
  g.setPen(QPen(kNavy, 0));
  g.setBrush(kNavy);
  bars(p.Top, by2, by2 + 6);
  bars(p.Bottom, by1, by1 - 6);
  g.setBrush(Qt::NoBrush);

  // Web bars come in pairs at both bar columns, joined by a dotted tie. m = total / 2 pairs: the
  // first two lie q in from the bottom and top bars, and the others step down from the top. A web
  // total of 1 draws nothing.
  if (v.Web.Kind1 > 0 && v.Web.Count1 > 0) {
    const int total = v.Web.Count1 + v.Web.Count2;
    const int m = total / 2;
    auto pair = [&](int y, bool later) {
      Pen(g, kMaroon);
      g.drawEllipse(QRect(bx1, y, 4, 4));
      g.drawEllipse(QRect(bx2, y, 4, 4));
      Pen(g, kMaroon, Qt::DotLine);
      g.drawLine(bx1 + 1, y - 1, bx2 + (later ? 3 : 2), y - 1);
    };
    if (m == 1) {
      pair((ys1 - ys2) / 2 + ys2, false);
    } else if (m >= 2) {
      const int q = (ys1 - ys2 - 6) / ((total + 2) / 2);
      pair(by1 - q, false);
      pair(by2 + q, true);
      for (int j = 1; j <= m - 2; ++j) pair((j + 1) * q + by2 - 2, true);
    }
  }

  Pen(g, kTeal);
  const RebarSlot& aux = p.AuxStirrup;
  // Auxiliary stirrup legs follow Times: one is centred, and more are spaced by width / (Times +
  // 2) inward from the bar columns.
  if (aux.Kind1 > 0 && aux.Count1 > 0 && aux.Times > 0) {
    const int t = aux.Times;
    auto line = [&](int x) { g.drawLine(x, by2, x, by1 + 4); };
    if (t == 1) {
      line((xs2 - xs1) / 2 + xs1);
    } else {
      const int q = (xs2 - xs1 - 6) / (t + 2);
      line(bx1 + q);
      line(bx2 - q);
      for (int j = 1; j <= t - 2; ++j) line((j + 1) * q + bx1);
    }
  }
  if (p.Stirrup.Kind1 > 0 && p.Stirrup.Count1 > 0) {
    // The stirrup outline is drawn round the bar columns, a few pixels outside them.
    const QPoint pts[] = {{bx1 - 2, by1 + 5}, {bx2 + 5, by1 + 5}, {bx2 + 5, by2 - 2}, {bx1 - 2, by2 - 2}};
    g.drawPolygon(pts, 4);
  }
  Pen(g, kBlack);
}

}  // namespace vorb
