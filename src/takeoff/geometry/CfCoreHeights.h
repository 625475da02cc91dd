// Heights of the core lines: carrying a changed initial height (storey
// height less slab) over to the lines and the stored rooms, and the height
// points of a sloped roof, picked on the plan and given a height each.
#pragma once

#include <string>
#include <vector>

#include "takeoff/geometry/CfGeoWork.h"

namespace vorb {

// The question before a changed initial height is carried over.
std::string CoreHeightQuestion(float oldHeight, float newHeight);

struct CoreHeightChange {
  std::vector<float> StoreyHeights;  // metres, indexed by floor entry
  int32_t FloorCount = 0;
  int32_t FloorBoxPosition = 0;  // position of the floor box's text among its items
  std::string SlabText;          // the slab thickness box (metres)
  std::string UnderlayBoxName;   // the underlay chooser's text
};

// After the underlay's floor or slab changed (old = the initial height
// before): asks with both heights; on Yes the underlay takes the floor of
// the box and the slab of its box, every line within 100 mm of the old
// height takes the new one, and every room on the underlay its slab. A slab
// text that is no number gets the number message before anything changes.
// Without an underlay nothing happens.
void PropagateCoreLineHeight(float oldHeight, CfUnderlayRec* underlay, std::vector<CfCoreLineRec>& lines,
                             std::vector<CfRoomRec>& rooms, const CoreHeightChange& change, int32_t& curFloor);

// Lines whose names hold "non" set aside while the roof slope is checked,
// and put back in front of the others afterwards.
void SetAsideNonLines(std::vector<CfCoreLineRec>& lines, std::vector<CfCoreLineRec>& setAside);
void RestoreNonLines(std::vector<CfCoreLineRec>& lines, const std::vector<CfCoreLineRec>& setAside);

// A height point: pick state (kind 0/1), highlight (link 1 under the
// pointer), the point as its start, its height (m) as its end x.
// The network is rebuilt, then every distinct line end (within 0.001)
// becomes a point with the height the last line ending there gives it.
void BuildHeightPoints(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, std::vector<CfSegRec>& points);

// The first point less than 0.1 from (x, y) in metres is highlighted (the
// others not); its position, or 9999 when none.
int32_t FindHeightPointAt(std::vector<CfSegRec>& points, float x, float y);

// Every highlighted point switches its pick state.
void TogglePickedHeightPoints(std::vector<CfSegRec>& points);

// The typed height (m) goes to every picked point and to every line end on
// it; the picks clear. A text that is no number gets the number message and
// changes nothing; false then.
bool SetPickedPointHeight(std::vector<CfSegRec>& points, std::vector<CfCoreLineRec>& lines, const std::string& height);

}  // namespace vorb
