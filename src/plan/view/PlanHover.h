// What lies under the pointer on the plan and on the wall section: members,
// points and node segments of the current floor, the end edges of the
// section's wall parts and the thickening lines, and the snap of section
// positions to the chosen step. The finds are pure: the caller keeps the
// hover cells and draws the highlight.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/model/PlanModel.h"
#include "plan/section/PlanSection.h"

namespace vorb {

// The pointer in plan metres: exact, or in whole millimetres.
GeoPoint PlanPointerExact(const PlanViewState& v, int32_t x, int32_t y);
GeoPoint PlanPointerMm(const PlanViewState& v, int32_t x, int32_t y);

// The last plan object of the current floor (walking back from the end)
// under p that has a name: kinds 1, 2 and 5, or only `kind` when given.
// A pointer on a vertex of a polygonal object is not inside it. -1 none.
int32_t FindPlanMember(const PlanModel& m, GeoPoint p, int32_t kind = 0);

// The info box text of a described member: " 'No.<key> <run> <count> <name> x <rows>".
std::string PlanMemberInfo(const CpxPlanObject& o, int32_t highlightRows);

// The info box text of a girder or wall hovered in the thickening or
// openings mode: " No." + index + key + name + " x " + rows + "   " + the
// member's spare value with no decimals.
std::string MashiBeamInfo(int32_t index, const CpxPlanObject& o, int32_t highlightRows, float spare);

// The first live point of the current floor closer than 0.3 m to p; -1 none.
int32_t FindPlanPoint(const PlanModel& m, GeoPoint p);

// The first node of the current floor under a 3-pixel cross probe at p
// (its first diagonal over every node, then its second); -1 none. The
// node's end points are left in seg.
int32_t FindNodeSegment(const PlanModel& m, GeoPoint p, GeoSeg& seg);

// A section-view hit: the part and the vertex beginning the edge, or the
// thickening line (Part -1, Vertex its index).
struct SectionLineHit {
  int32_t Floor = 0, Part = -1, Vertex = -1;
  bool Thickening = false;
  GeoSeg Line{};
};
// The first end edge of a kind-1 part (name not beginning with F or f),
// over every floor, under the probe at p (section metres); else the first
// thickening line at the given x values. False when nothing is under it.
bool FindSectionLine(const PlanSection& sec, GeoPoint p, double sectionScale, const std::vector<float>& lineX,
                     SectionLineHit& hit);

// The names of the first two nodes meeting at the point: "[" + second +
// "," + first + "]".
std::string PointNodeNamesText(const PlanModel& m, int32_t point);

// The snap of a measured line's second point to the reference line: its
// far end from the input's start (its end when the start is its start,
// within 0.001, else its start), when the pointer is closer than 0.3 m.
bool SnapToRefLineEnd(const GeoSeg& ref, GeoPoint inputStart, GeoPoint pointer, GeoPoint& snapped);

// The face code of an opening's edge under the pointer on the section:
// a vertical edge 6 (right) or 4 (left) by the nearer side of the opening's
// box, any other 5 (bottom) or 7 (top); then, where the opening touches the
// wall's end, bottom or top by its placement code, 8, 9, 10 or 11.
int32_t OpeningFaceCode(const GeoSeg& edge, float minX, float maxX, float minY, float maxY, int32_t placement);

// The opening of `floor` on the wall part (line key and run start) with an
// edge under the section probe at p, and the face code of that edge; -1
// none.
int32_t FindOpeningFace(const PlanModel& m, int32_t floor, int32_t lineKey, int32_t runStart, GeoPoint p,
                        double sectionScale, int32_t& face, GeoSeg* edge = nullptr);

// What the slit mode finds under the pointer on the wall section: a slit
// of the wall (Slit its index, Face its kind), else an opening's edge of the
// wall part (Face by OpeningFaceCode), else an edge of the part itself (Face
// the edge code kept with its first vertex). Line is the segment found.
struct SectionFaceHit {
  bool Found = false;
  int32_t Slit = kPlanNone, Face = kPlanNone;
  GeoSeg Line{};
};
// floor, part: the wall part under the pointer; wall: its plan object.
SectionFaceHit FindSectionFace(const PlanModel& m, const PlanSection& sec, int32_t floor, int32_t part,
                               int32_t wall, GeoPoint p, double sectionScale);

// Whether the detail box's edge may be taken for the side being picked:
// any edge before the first side; after a side code 0 or 2 only edges 1 and
// 3, after 1 or 3 only 0 and 2.
bool DetailEdgeAccepted(int32_t edge, int32_t sideCount, int32_t sideCode);

// The edge of the detail box's outline (vertex i to i + 1, the last to the
// first) under the probe at p (the first diagonal over every edge, then the
// second) that DetailEdgeAccepted lets the side being picked take; -1 none.
// sideCode: the code of the side taken before.
int32_t FindDetailEdge(const std::vector<GeoPoint>& outline, GeoPoint p, double sectionScale, int32_t sideCount,
                       int32_t sideCode);

// v rounded to whole steps of 1/stepsPerMetre (ties to even).
float SnapToStep(float v, float stepsPerMetre);

}  // namespace vorb
