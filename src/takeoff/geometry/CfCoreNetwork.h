// The core-line network of an underlay kept in shape: zero-length and
// repeated lines dropped, same-name continuations joined, RC column
// outlines chained, collinear lines grouped, every line cut where a line of
// another group crosses it, unnamed lines trimmed with the openings on them,
// and pieces of one group joined again where no named line meets them.
//
// Lines whose name begins with "non-" neither cut nor are cut; "*RC柱" in a
// name marks a column outline line.
#pragma once

#include <string>
#include <vector>

#include "takeoff/geometry/CfGeoWork.h"

namespace vorb {

// Group ids of column chains start here, one per chain.
inline constexpr int32_t kCfFirstColumnChain = 10000;

// Drops lines shorter than 0.001 and the later of two lines with the same
// ends (either way round), joins a same-name line that continues one's end
// in its direction (within 2 degrees), and rebuilds the list: the column
// chains first (each line oriented along its walk, group 10000, 10001 …),
// then the other lines with the list position of their collinear group's
// first line as group id. Every line leaves with mark 0.
void NormalizeCoreLines(CfGeoWork& w, std::vector<CfCoreLineRec>& lines);

// Normalises the lines (unless skipped, as for parapets and roofs on the
// exterior tab) and cuts each line at its crossings with lines of other
// groups more than 0.001 from its ends, the pieces ordered from its start;
// piece ends within 0.001 of an earlier piece's end are snapped onto it and
// pieces that come to nothing are dropped.
void BuildFrameFromCoreLines(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, bool normalise = true);

// Keeps only the lines kept for room picking (pick state 2) and drops every
// opening whose outline's middle lies within reachMm / 1000 (0.05 m for
// 0) of an unkept line. A reach text that is no number changes nothing and
// is answered with the number message; false then.
bool TrimUnnamedCoreLines(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, std::vector<CfOpeningIndexRec>& openings,
                          std::vector<CfSegRec>& openingSegs, const std::string& reachMm);

// Joins consecutive pieces of one group with the same name and a bearing
// within 1 degree, unless a named line of another group starts or ends at
// their joint. Expects every mark 0; leaves every mark 0.
void MergeCollinearCoreLines(std::vector<CfCoreLineRec>& lines);

// Whether the name marks a line kept out of frames and walks.
inline bool IsNonLine(const std::string& name) { return name.rfind("non-", 0) == 0; }

}  // namespace vorb
