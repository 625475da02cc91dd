// Small drawing steps of the take-off reports: the points of an arc room
// line for a polyline, and a laid-out document drawn onto another page.
#pragma once

#include <QPoint>
#include <functional>
#include <vector>

#include "common/draw/PageCanvas.h"
#include "takeoff/data/CfRecords.h"

namespace vorb {

// The device points of an arc room line: from its start to its end (its
// end to its start on arc side 1), counter-clockwise about its centre, in
// steps of at most 3 degrees; plan metres are mapped by toDevice.
std::vector<QPoint> ArcPoints(const CfLineRec& line, const std::function<QPoint(double, double)>& toDevice);

// Draws every page of a recording onto the canvas, its page units scaled
// to the canvas's page (positions and pen widths; fonts keep their size).
void ReplayPages(const RecordingCanvas& pages, PageCanvas& canvas);

}  // namespace vorb
