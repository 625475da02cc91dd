// Checks of the core lines of an underlay: loose ends (an end that touches
// no other line) glued to near line ends and lengthened to near crossings,
// short wall lines listed and deleted, and repeated openings on one wall
// dropped after loading.
#pragma once

#include <string>
#include <vector>

#include "takeoff/geometry/CfGeoWork.h"

namespace vorb {

inline constexpr const char* kAdhereMessageTail = "m以内にある芯線に接着します。";

// The marks of the last check. A loose end: link (−1 once glued), the end
// as the start point, the partner it was glued to as the end point
// (kCfNone when none), the line's index and value 0 for its start, 1 for
// its end. A short wall: the line and its index.
using CoreCheckMarks = std::vector<CfSegRec>;

// Every line end (start, then end) that no other line starts or ends at
// within 0.001.
void CollectLooseLineEnds(const std::vector<CfCoreLineRec>& lines, CoreCheckMarks& marks);

// The "接着" action with the reach in metres as typed: an empty text does
// nothing; a text that is no number gets the number message and changes
// nothing; otherwise the reach is announced, loose ends are glued to line
// ends within it, the loose ends listed again and lengthened to crossings
// within it, and the network rebuilt.
void AdhereCoreLines(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, CoreCheckMarks& marks, const std::string& reach);

// Each loose end whose nearest end point of another line lies within d gets
// a new line of its line's kind from it to that point, right after its line.
void GlueLooseEndsToNearPoints(std::vector<CfCoreLineRec>& lines, CoreCheckMarks& marks, float d);

// Each loose line, lengthened by d, is moved to the first crossing with
// another line that lies within d of one of its ends; then the network is
// rebuilt.
void ExtendLooseLinesToCrossings(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, const CoreCheckMarks& marks,
                                 float d);

// Lists the lines shorter than the typed length in millimetres whose name
// does not hold "柱". A text that is no number gets the number message and
// lists nothing; false then.
bool FindShortWallLines(std::vector<CfCoreLineRec>& lines, CoreCheckMarks& marks, const std::string& lengthMm);

// Deletes the lines the marks name; the others keep their order.
void DeleteListedShortWalls(std::vector<CfCoreLineRec>& lines, const CoreCheckMarks& marks);

// Drops every opening whose segment a perpendicular through an earlier
// opening's middle (of the same underlay) meets within 0.1 of that middle.
void DropDuplicateCoreLineOpenings(CfGeoWork& w, std::vector<CfOpeningIndexRec>& openings,
                                   std::vector<CfSegRec>& segs);

}  // namespace vorb
