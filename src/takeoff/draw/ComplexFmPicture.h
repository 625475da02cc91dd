// Drawing images of the fittings estimate as Qt images and back, and the
// drawing's picture with its enclosed reference areas.
#pragma once

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "takeoff/estimate/ComplexFmImages.h"

class QPainter;

namespace vorb {

// A BMP or JPEG file as a 24-bit image (nothing for a file that cannot be read).
FmImage LoadFmImage(const fs::path& file);
FmImage FmImageOf(const QImage& img);
QImage QImageOf(const FmImage& img);

// An enclosed area of the drawing with the fitting chosen when it was enclosed.
struct FmMarkedRegion {
  QRect Area;
  std::string Fitting;
};

// The drawing, every marked region as a red rectangle with its fitting's
// name, and the rubber band being dragged (dotted, when not empty).
void PaintFmDrawing(QPainter& p, const QImage& drawing, const std::vector<FmMarkedRegion>& regions,
                    const QRect& rubberBand);

}  // namespace vorb
