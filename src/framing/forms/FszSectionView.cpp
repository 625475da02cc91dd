/*
 * Paints a section of the framing plan along SectionAxis. Each paint rebuilds the section from the
 * editor with FszBuildSection, fits it to the widget's current size with FszFitSection, and maps
 * every model point through the view's X and Y. The drawing order is the storey frame and its
 * height dimension, then the grid lines with captions and segment lengths, then walls, openings,
 * girders and columns, so later boxes overlay earlier ones.
 */
#include "framing/forms/FszSectionView.h"

#include <QPainter>
#include <QPainterPath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "framing/FszSection.h"

namespace vorb {

namespace {

const QColor kFrame(0x6F, 0x97, 0xC8);      // $00C8976F
const QColor kWallFill(0xD5, 0xDA, 0xDD);   // $00DDDAD5
const QColor kOpeningFill(0xB8, 0xDB, 0xE9);  // $00E9DBB8

// Text widths are estimated from CP932 byte counts, where ASCII counts one byte and double-byte
// characters two, rather than from character counts.
int Bytes(const std::string& s) { return static_cast<int>(Cp932Length(s)); }

}  // namespace

TFszSectionBox::TFszSectionBox(FszEditor& ed, QWidget* parent) : QWidget(parent), ed_(ed) {
  setObjectName("pbFszVBottomL");
  setAccessibleName(QString::fromUtf8("断面確認表示"));
  setMinimumHeight(160);
  setAutoFillBackground(true);
}

void TFszSectionBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The background is filled before the early returns, so an unset axis or empty section leaves a
  // blank box.
  p.fillRect(rect(), palette().window());
  if (SectionAxis == kFszNone) return;
  const FszSection s = FszBuildSection(ed_, SectionAxis);
  if (s.Axis == kFszNone) return;
  const FszSectionView v = FszFitSection(s, width(), height());
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(11);
  p.setFont(font);
  auto poly = [&](const FszSectionBox& b, size_t n) {
    QPolygon q;
    for (size_t i = 0; i < n && i < b.Corners.size(); ++i) q << QPoint(v.X(b.Corners[i].x), v.Y(b.Corners[i].y));
    return q;
  };
  auto text = [&](int x, int y, const std::string& t, const QColor& c) {
    p.setPen(c);
    // drawText takes a baseline, so adding the 11-pixel font size puts the text's top near y.
    p.drawText(QPoint(x, y + 11), QString::fromStdString(t));
  };

  // Frame: the base level, the storey height and its dimension.
  p.setPen(QPen(kFrame));
  p.drawLine(0, v.Y(0), width(), v.Y(0));
  p.drawLine(0, v.Y(s.Storey), width(), v.Y(s.Storey));
  p.drawLine(10, v.Y(0), 10, v.Y(s.Storey));
  p.setBrush(kFrame);
  p.drawEllipse(QPoint(10, v.Y(0)), 2, 2);
  p.drawEllipse(QPoint(10, v.Y(s.Storey)), 2, 2);
  p.setBrush(Qt::NoBrush);
  {
    // The storey height, in metres, is shown as a rounded millimetre figure; a storey of 2.85
    // becomes the text "2850".
    const std::string t = std::to_string(Round(s.Storey * 1000));
    p.save();
    // After the -90° rotation the text runs upward. Shifting the start down 4 pixels per character
    // centres it on mid-height; four digits start 16 pixels below the middle.
    p.translate(5, v.Y(s.Storey / 2) + 4 * static_cast<int>(t.size()));
    p.rotate(-90);
    p.setPen(Qt::blue);
    p.drawText(QPoint(0, 11), QString::fromStdString(t));
    p.restore();
  }
  const int n = static_cast<int>(s.SegLen.size());
  // n segments have n+1 nodes, so k runs through n inclusive, and NodeAt and NodeCaption must hold
  // n+1 entries.
  for (int k = 0; k <= n; ++k) {
    const int x = v.X(s.NodeAt[static_cast<size_t>(k)]);
    p.setPen(QPen(kFrame));
    p.drawLine(x, 0, x, height());
    const std::string& cap = s.NodeCaption[static_cast<size_t>(k)];
    text(x - (4 * Bytes(cap)) / 2, 2, cap, Qt::blue);
    if (k < n) {
      const int x2 = v.X(s.NodeAt[static_cast<size_t>(k + 1)]);
      p.setPen(QPen(kFrame));
      p.drawLine(x, height() - 5, x2, height() - 5);
      const std::string len = std::to_string(Round(s.SegLen[static_cast<size_t>(k)] * 1000));
      // The length text is centred on its segment at about 3 pixels per half-character and sits
      // above the dimension line drawn 5 pixels from the bottom.
      text(x + (x2 - x) / 2 - 3 * static_cast<int>(len.size()), height() - 10 - 11, len, Qt::blue);
    }
  }
  // Walls, openings, girders and columns.
  for (const FszSectionBox& b : s.Walls) {
    p.setPen(Qt::black);
    p.setBrush(kWallFill);
    p.drawPolygon(poly(b, 4));
    // For continued boxes, the edge from corner 0 to corner 3 is overdrawn in the fill colour,
    // which erases that outline side.
    if (b.Continued) {
      p.setPen(kWallFill);
      p.drawLine(v.X(b.Corners[0].x), v.Y(b.Corners[0].y), v.X(b.Corners[3].x), v.Y(b.Corners[3].y));
    }
    const int cx = (v.X(b.Corners[0].x) + v.X(b.Corners[1].x)) / 2;
    text(cx - 3 * Bytes(b.Name), v.Y(0) + 2, b.Name, Qt::black);
  }
  for (const FszSectionBox& b : s.Openings) {
    p.setPen(Qt::blue);
    p.setBrush(kOpeningFill);
    p.drawPolygon(poly(b, 4));
    p.setBrush(Qt::NoBrush);
    const QPolygon band = poly(b, 6);
    // The band is drawn only when the box has six corners, as the polyline 3–4–5–2, and the size
    // text is placed just below corner 3.
    if (band.size() == 6) p.drawPolyline(QPolygon{band[3], band[4], band[5], band[2]});
    const QRect r = poly(b, 4).boundingRect();
    text(r.center().x() - 3 * Bytes(b.Name), r.center().y() - 4 - 11 / 2, b.Name, Qt::black);
    if (!b.SizeText.empty() && band.size() == 6) text(r.center().x() - 3 * Bytes(b.SizeText), band[3].y() + 2, b.SizeText, Qt::black);
  }
  for (const FszSectionBox& b : s.Girders) {
    p.setPen(Qt::black);
    p.setBrush(palette().button());
    p.drawPolygon(poly(b, 4));
    if (b.Continued) {
      p.setPen(palette().button().color());
      p.drawLine(v.X(b.Corners[0].x), v.Y(b.Corners[0].y), v.X(b.Corners[3].x), v.Y(b.Corners[3].y));
    }
    if (!b.Name.empty()) {
      const int cx = (v.X(b.Corners[0].x) + v.X(b.Corners[1].x)) / 2;
      text(cx - 3 * Bytes(b.Name), 2 + 12, b.Name, Qt::black);
    }
  }
  for (const FszSectionBox& b : s.Columns) {
    p.setPen(Qt::black);
    // Continued columns are filled light grey, and the others use the button colour, like girders.
    p.setBrush(b.Continued ? QColor(Qt::lightGray) : palette().button().color());
    const QPolygon q = poly(b, 4);
    p.drawPolygon(q);
    const QRect r = q.boundingRect();
    text(r.center().x() - 3 * Bytes(b.Name), r.center().y() - 4 - 11 / 2, b.Name, Qt::black);
  }
}

}  // namespace vorb
