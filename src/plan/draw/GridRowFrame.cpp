/*
 * Draws a rounded, unfilled frame round a rectangle of grid rows. The stored colour's bytes are
 * unpacked from low to high into red, green and blue.
 */
#include "plan/draw/GridRowFrame.h"

#include <QPainter>

namespace vorb {

void FrameGridRows(QPainter& p, const QRect& rows, uint32_t colour) {
  if (rows.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setPen(QPen(QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                       static_cast<int>((colour >> 16) & 0xFF)),
                1));
  p.setBrush(Qt::NoBrush);
  // The ellipse of the corners is 12 by 12: radii of 6.
  p.drawRoundedRect(rows.adjusted(0, -1, -1, 1), 6, 6);
  p.restore();
}

}  // namespace vorb
