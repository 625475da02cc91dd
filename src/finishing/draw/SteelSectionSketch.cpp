/*
 * Paints the steel section pictures in millimetres mapped to pixels through a SteelSketchGrid.
 * PaintSteelSketch draws the editing sketch: a grid centred on the grid origin, the member's W×H
 * outline, and the plate quadrilaterals. PaintSteelTypePicture draws one reference picture per
 * section type. For that picture it builds its own grid that fits 160 mm into the box, and it gets
 * its plates by reading a fixed size text per type. Both functions save and restore the painter,
 * so the caller's pen, brush and font come back unchanged.
 */
#include "finishing/draw/SteelSectionSketch.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "finishing/steel/SteelSizeEntry.h"

namespace vorb {

namespace {

// Converts millimetre coordinates to a pixel point through the grid's PixelX and PixelY.
QPoint At(const SteelSketchGrid& g, float x, float y) { return {g.PixelX(x), g.PixelY(y)}; }

// Each shape is drawn as a closed polygon of its four corners, using whatever pen and brush the
// caller has set.
void DrawPlates(QPainter& p, const SteelSketchGrid& g, const std::vector<SteelShapeRec>& plates) {
  for (const SteelShapeRec& s : plates) {
    QPolygon poly;
    for (size_t k = 0; k < 4; ++k) poly << At(g, s.X[k], s.Y[k]);
    p.drawPolygon(poly);
  }
}

// A typical size of each type for its picture.
const char* PictureSize(int32_t type) {
  // These size texts are read by ReadSteelSize, so each must start with its own type number. Type
  // 6 has no entry because it is drawn as a ring, and any other type gives an empty text.
  switch (type) {
    case 1: return "1-100*100*16*16";
    case 2: return "2-100*60*22*12*12";
    case 3: return "3-100*60*12*14";
    case 4: return "4-100*80*12*14";
    case 5: return "5-100*80*12";
    case 7: return "7-100*80*14*12";
    case 8: return "8-100*90*12*12";
    default: return "";
  }
}

}  // namespace

void PaintSteelSketch(QPainter& p, int32_t width, const SteelSketchGrid& g, const SteelMemberRec* member,
                      const std::vector<SteelShapeRec>* plates) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor(192, 192, 192));
  // The lines are laid out symmetrically round the origin. For example, with Cells 10, half is 5,
  // and k runs from 0 to 10, so the offsets run from -5 to +5 cell pitches: 11 vertical and 11
  // horizontal lines.
  const int32_t half = g.Cells / 2;
  for (int32_t k = 0; k <= g.Cells; ++k) {
    p.drawLine(g.X0 - g.CellPx * (half - k), 0, g.X0 - g.CellPx * (half - k), width);
    p.drawLine(0, g.Y0 + g.CellPx * (half - k), width, g.Y0 + g.CellPx * (half - k));
  }
  p.setPen(Qt::red);
  p.setBrush(Qt::red);
  p.drawEllipse(QPoint(g.X0, g.Y0), 2, 2);
  p.setBrush(Qt::NoBrush);
  if (member) {
    const float w = member->Size[0] / 2, h = member->Size[1] / 2;
    // An outline is skipped when either half size is 9000 mm or more, so only members below that
    // limit get a blue rectangle.
    if (std::fabs(w) < 9000 && std::fabs(h) < 9000) {
      p.setPen(QColor(0, 0, 255));
      // The four corners are listed in order round the centre, with W split across x and H split
      // across y.
      p.drawPolygon(QPolygon({At(g, -w, h), At(g, -w, -h), At(g, w, -h), At(g, w, h)}));
    }
  }
  if (plates) {
    p.setPen(QColor(128, 0, 0));
    DrawPlates(p, g, *plates);
  }
  p.restore();
}

void PaintSteelTypePicture(QPainter& p, int32_t type, QSize size) {
  p.save();
  p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  const int32_t side = std::min(size.width(), size.height());
  SteelSketchGrid g;
  // The scale fits 160 mm into the shorter side. In a 100×100 box that is 0.625 px per mm, so a
  // 100 mm plate spans about 62 px.
  g.Scale = static_cast<float>(side) / 160.0f;  // 160 mm across the box
  g.X0 = size.width() / 2;
  g.Y0 = size.height() / 2;
  p.setPen(QColor(128, 0, 0));
  p.setBrush(QColor(255, 224, 192));
  if (type == 6) {
    // The round section is a ring: the outer circle has a 50 mm radius (31 px at 0.625), and the
    // white inner circle is 5 px smaller.
    const int32_t r = static_cast<int32_t>(50 * g.Scale);
    p.drawEllipse(QPoint(g.X0, g.Y0), r, r);
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(g.X0, g.Y0), r - 5, r - 5);
  } else {
    std::vector<SteelShapeRec> plates;
    // Plates come from the same size reader that the editor uses, so the reference picture follows
    // the real plate layout of that type.
    for (const SteelPlate& s : ReadSteelSize(PictureSize(type)).Plates) plates.push_back(MakePlatePiece(s));
    DrawPlates(p, g, plates);
  }
  p.setPen(Qt::blue);
  QFont f = p.font();
  f.setPixelSize(10);
  p.setFont(f);
  // The size letters depend on the type: A on the left, B along the bottom except for the round
  // type, t1 at the right, C only for type 2, and t2 below t1 except for types 5 and 6.
  p.drawText(QRect(0, 0, 14, size.height()), Qt::AlignCenter, "A");
  if (type != 6) p.drawText(QRect(0, size.height() - 13, size.width(), 13), Qt::AlignCenter, "B");
  p.drawText(QRect(size.width() - 16, size.height() / 2 - 14, 16, 12), Qt::AlignCenter, "t1");
  if (type == 2) p.drawText(QRect(size.width() - 16, 0, 16, 12), Qt::AlignCenter, "C");
  if (type != 5 && type != 6) p.drawText(QRect(size.width() - 16, size.height() / 2 + 2, 16, 12), Qt::AlignCenter, "t2");
  p.restore();
}

}  // namespace vorb
