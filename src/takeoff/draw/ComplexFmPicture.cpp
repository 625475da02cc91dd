/*
 * Converts drawing images between QImage and the estimate's 24-bit FmImage, and paints a drawing
 * with its marked regions and rubber band. The two conversions swap the byte order of each pixel,
 * so QImageOf undoes FmImageOf.
 */
#include "takeoff/draw/ComplexFmPicture.h"

#include <QFile>
#include <QPainter>

namespace vorb {

FmImage LoadFmImage(const fs::path& file) {
  QImage img;
  // A file Qt cannot load gives a default-constructed FmImage.
  if (!img.load(QString::fromStdString(file.string()))) return {};
  return FmImageOf(img);
}

FmImage FmImageOf(const QImage& src) {
  const QImage img = src.convertToFormat(QImage::Format_RGB888);
  FmImage out(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y) {
    const uchar* line = img.constScanLine(y);
    for (int x = 0; x < img.width(); ++x) out.Set(x, y, line[3 * x + 2], line[3 * x + 1], line[3 * x]);
  }
  return out;
}

QImage QImageOf(const FmImage& src) {
  QImage img(src.Width, src.Height, QImage::Format_RGB888);
  for (int y = 0; y < src.Height; ++y) {
    uchar* line = img.scanLine(y);
    for (int x = 0; x < src.Width; ++x) {
      const uint8_t* p = src.At(x, y);
      // RGB888 stores bytes as R, G, B, so FmImage's first byte becomes blue and its third becomes
      // red.
      line[3 * x] = p[2];
      line[3 * x + 1] = p[1];
      line[3 * x + 2] = p[0];
    }
  }
  return img;
}

void PaintFmDrawing(QPainter& p, const QImage& drawing, const std::vector<FmMarkedRegion>& regions,
                    const QRect& rubberBand) {
  if (!drawing.isNull()) p.drawImage(0, 0, drawing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::red, 1, Qt::SolidLine));
  for (const auto& r : regions) {
    p.drawRect(r.Area);
    // The fitting's name sits 2 pixels above the rectangle's top edge.
    if (!r.Fitting.empty()) p.drawText(r.Area.left(), r.Area.top() - 2, QString::fromStdString(r.Fitting));
  }
  if (!rubberBand.isEmpty()) {
    p.setPen(QPen(Qt::red, 1, Qt::DotLine));
    p.drawRect(rubberBand);
  }
}

}  // namespace vorb
