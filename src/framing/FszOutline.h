// The plan outlines of members, in metres, into the outline work values:
//
// - a footing or column about its node, from its section, eccentricity and
//   two rotations (the free one of AxisAngle and the quarter turns);
// - a girder or wall as a band of its width along its line, straight or
//   arc, whose ends are cut back to the faces of the columns at its end
//   nodes or, where a node has no usable column, to the faces of the
//   members meeting there.
//
// Drawing, printing and the plan-shape collection read the work values
// right after each call.
#pragma once

#include <cstdint>
#include <string>

#include "framing/FszEditor.h"

namespace vorb {

// The outline of node `node`'s footing or column into NodeOutlineX/Y, its
// shape code and sizes, NodeLevel and, in the node group, LabelX/Y. With
// UpperColumnPass set, a footing gives way to the column standing on it on
// the floor above. Returns the name to show: the node's own, that upper
// column's, or empty when no column stands on the footing.
std::string CalcColumnOutline(FszEditor& ed, int32_t node);

// The outline of the girder (wall, in the wall group) run of segments
// first … last of line into MemberOutlineX/Y (points 0 to 7), the untrimmed
// band, LabelX/Y, MemberWidth and MemberOffset, and the levels handed to
// the shape collection.
void CalcMemberOutline(FszEditor& ed, int32_t line, int32_t first, int32_t last);

}  // namespace vorb
