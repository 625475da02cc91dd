// The rounded frame round a block of rows of a part grid: from the left
// edge of the first column to the right edge of the last framed column,
// one pixel above the first row and one below the last, corners rounded
// on a 12 by 12 ellipse, a one-pixel pen in the stored colour (0x00BBGGRR),
// nothing filled.
#pragma once

#include <QRect>
#include <cstdint>

class QPainter;

namespace vorb {

void FrameGridRows(QPainter& p, const QRect& rows, uint32_t colour);

}  // namespace vorb
