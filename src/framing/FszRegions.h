// Slab (スラブ) and pressure-slab (耐圧版) regions are the closed faces of
// a floor's line network. The search walks the network keeping the face on
// its left (faces come out counter-clockwise), drops straight-through
// corners, rejects the outer boundary and keeps the user's data of a face
// whose corners are found again after the network changed.
//
// The two kinds differ in three points: pressure slabs take the node
// positions without their set-back, slabs with it; the slab search never
// steps onto a dead-end node; an unnamed new pressure slab is 捨ｺﾝ+地 (4),
// an unnamed new slab 型枠 (0), or 地業 (1) on the foundation floor.
#pragma once

#include <cstdint>
#include <vector>

#include "framing/FszEditor.h"

namespace vorb {

// The region kind of an input group (3 pressure slab, 4 slab).
RegionKind RegionKindOfGroup(int32_t group);

// Rebuilds every region of the kind on CurFloor and writes its corner-
// coordinate file. Throws FileError when that file cannot be read or
// written.
void RebuildRegions(FszEditor& ed, RegionKind kind);

// Asks for the rebuild of each kind that has named regions at the next save
// (after the line network changed).
void MarkRegionsForRebuild(FszFloor& f);

// The user's no-boundary marks (girder mark −100) into the side records of
// the current region kind and back.
void StoreBoundaryExclusions(FszEditor& ed);
void ShowBoundaryExclusions(FszEditor& ed);

// True when fewer than two segment ends of the network are the node.
bool IsDeadEndNode(const FszFloor& f, int32_t node);

// The bottom treatment of an unnamed new region.
int32_t DefaultBelow(const FszEditor& ed, RegionKind kind);

// The position of a node as the region kind takes it.
GeoPoint RegionNodePos(const FszFloor& f, RegionKind kind, int32_t node);

// The label point of a region from its corners (positions with set-back).
GeoPoint RegionLabelPoint(const FszFloor& f, const FszSlabRec& r);

// True when one of regions [0, count) has the same corners as the
// candidate, in the same or the opposite direction from any corner; *last
// gets the last such region.
bool FindSameRegion(const std::vector<FszSlabRec>& regions, int32_t count,
                    const std::array<int32_t, kFszRegionSlots>& corners, int32_t* last = nullptr);

}  // namespace vorb
