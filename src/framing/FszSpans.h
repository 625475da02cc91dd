// Girders and walls are stored segment by segment along a line, but drawn,
// named and outlined as spans: the run of segments between two end nodes.
// This unit finds spans, analyses the members meeting at a node (which one
// runs through and which stop against it), outlines a neighbouring member
// for cutting a member's end, places the label of an arc member and aligns
// a footing under the column of the floor above.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "framing/FszEditor.h"

namespace vorb {

// The span ends of a segment for the girder or wall fields, straight or arc.
struct FszSpanEnds {
  int32_t St = 0, Ed = 0;
};
FszSpanEnds SpanFields(const FszGbwRec& r, bool wall, bool arc);

// The first and last segment of the span of the current member kind
// (walls in the wall group, girders otherwise) that holds segment seg of
// line. A removed segment is a span of its own. Without a span start
// before (end after) the segment, the line's first (last) segment bounds it.
std::pair<int32_t, int32_t> FindMemberSpan(const FszEditor& ed, int32_t line, int32_t seg);

// Fills the joint table (Work.Joints) for node p at an end of the member
// named name on line refLine.
void MembersAtNode(FszEditor& ed, int32_t refLine, const std::string& name, int32_t p);

// The outline of joint k's span into NodeOutlineX/Y: 0 none, 1 straight,
// 2 arc, plus 10000 for a member that stops at the node against a single
// member.
int32_t MemberEndOutline(FszEditor& ed, size_t k);

// The sagitta and middle point of an arc span into the work values.
void ArcMemberLabelPoint(FszEditor& ed, int32_t line, int32_t first, int32_t last);

// Sets the eccentricity of footing node a on one axis (1 y, 2 x) so that it
// centres under the column standing on it on the floor above.
void AlignFootingToUpperColumn(FszEditor& ed, int32_t a, int32_t axis);

// Position of a node with its set-back (X + DX, Y + DY); the origin for
// an index that names no node.
GeoPoint NodePos(const FszEditor& ed, int32_t index);
// The direction from b to p in turns [0, 1), counter-clockwise from +x.
float DirectionTurns(GeoPoint b, GeoPoint p);
// p turned about c by a turns.
GeoPoint RotateAbout(GeoPoint p, GeoPoint c, float a);
// The arc about c of radius r running counter-clockwise from `from` to `to`.
GeoArc ArcOf(GeoPoint c, float r, GeoPoint from, GeoPoint to);

}  // namespace vorb
