// A small drawing image for the underlay tests: white with a black frame
// and a blue cross, written as a JPEG (or any format Qt writes, by the
// file name) so that the window decodes a real picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <filesystem>

namespace vorb::test {

inline bool WriteUnderlayImage(const std::filesystem::path& file, int w, int h, const char* format = "JPG") {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(QPen(Qt::black, 3));
  p.drawRect(2, 2, w - 5, h - 5);
  p.setPen(QPen(Qt::blue, 3));
  p.drawLine(0, 0, w - 1, h - 1);
  p.drawLine(0, h - 1, w - 1, 0);
  p.end();
  return image.save(QString::fromStdString(file.string()), format, 90);
}

}  // namespace vorb::test
