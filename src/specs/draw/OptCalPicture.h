// The pictures of the section-list page: the stair section with its
// landing and the handrail wall, or the parapet with its chin, each with
// the numbered markers of its bar lines and the letters of its sizes. A
// highlighted marker and its bar are drawn in red.
#pragma once

#include <QPainter>

#include "specs/OptCalSection.h"

namespace vorb {

// The marker texts of the stair (entries 0..19) and the parapet (0..10).
const char* StairMarkerText(int32_t entry);
const char* ParapetMarkerText(int32_t entry);

// The stair's main picture and its handrail picture (the markers placed
// for both before either is drawn), and the parapet picture.
void DrawStairMain(QPainter& p, int w, int h, const StairPictureGeometry& g, const SectionMarkers& m);
void DrawStairRail(QPainter& p, int w, int h, const StairPictureGeometry& g, const SectionMarkers& m);
void DrawParapet(QPainter& p, int w, int h, const ParapetPictureGeometry& g, const SectionMarkers& m);

}  // namespace vorb
