// Sketches of the schedule's special places: a bay window, a balcony and a
// parapet, each as its section (left half) and plan (right half). They are
// schematic, not to scale: every element sits at fixed pixel offsets from
// the box's edges and quarter lines. The small part picked in the list is
// drawn red and three pixels wide; dimensions a to g are marked green and
// the core-line input value red.
#pragma once

#include "finishes/CFRRooms.h"

class QPainter;

namespace vorb {

// i: the selected small part (-1 none). W, H: the size of the sketch box.
void DrawBayWindowSketch(QPainter& p, int W, int H, int i);
void DrawBalconySketch(QPainter& p, int W, int H, int i);
void DrawParapetSketch(QPainter& p, int W, int H, int i);
// The sketch of a place's small-part list; nothing for a place without one.
void DrawPlaceSketch(QPainter& p, int W, int H, SmallPartList list, int i);

}  // namespace vorb
