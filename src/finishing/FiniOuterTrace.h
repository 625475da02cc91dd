// The outer perimeter of a floor for its exterior faces: the boundary round
// the outer walls and columns traced under the pointer, the members it
// touched copied (the user may mark walls to adjust), the boundary traced
// again along the inner faces of those members, cleaned into a chain of
// exterior face lines and kept as one zone ("A-Zone", "B-Zone" …), and each
// zone's perimeter line through its wall faces (columns bridged).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finishing/FiniWork.h"
#include "framing/FszMembers.h"
#include "plan/model/PlanModel.h"
#include "plan/rooms/PlanOuterFaces.h"

namespace vorb {

// The name of a floor's next zone: the letter of code 65 + the zones it has
// ("A-Zone"; the 27th is "[-Zone").
std::string OutFacedZoneName(size_t zonesBefore);

// The column or wall edge under the pointer: two short diagonal probes of
// half-length `tol` through (x, y), the rising one first, against the
// outline edges of the floor's columns and walls in list order. False when
// none is crossed; otherwise the object and the edge's start vertex.
bool HoverTraceEdge(const PlanFloor& f, float x, float y, float tol, int32_t& object, int32_t& vertex);

// The wall under the pointer, marked or not (probes as HoverTraceEdge);
// kPlanNone when none.
int32_t HoverPlanWall(const PlanFloor& f, float x, float y, float tol);

// The traced copies (FiniMembers / FiniMemberVertices): one copy of each
// object of TraceSegments, in trace order, holding only its outline
// vertices whose attribute byte is not 0 and, in Carried, the source
// object's position + 1.
void CollectTracedObjects(PlanFloor& f, const FiniWork& w);

// The traced wall copy under the pointer (probes as HoverTraceEdge);
// kPlanNone when none.
int32_t HoverTracedWall(const PlanFloor& f, float x, float y, float tol);

// Marks or unmarks a traced copy (0 / -1).
void ToggleTracedCopy(PlanFloor& f, int32_t copy);

// The traced copies rebuilt: a wall marked -1 whose trimmed copy is made
// takes its place; every other copy stays as it was. The vertex runs are
// numbered anew.
void SetAdjustWalls(PlanFloor& f, FiniWork& w);

// The boundary traced again on the traced copies, along the inner faces
// of the members the user's trace went round, cleaned into the chain
// left in TraceSegments (object positions of the real members). The floor's
// members are as before afterwards. False (TraceSegments empty) when no
// start is found or the chain cannot be cleaned.
bool CreateOuterFace(PlanFloor& f, FiniWork& w);

// The chain cleaning of CreateOuterFace: closed, reversed, collinear faces
// of one kind merged from a start where a wall's run changes object, and
// detours cut out. False when no wall segment gives a start.
bool NormalisePerimeterChain(FiniWork& w);

// TraceSegments turned into exterior face lines of the floor and one new
// zone; the zones' perimeter lines rebuilt. Segments shorter than 0.01 are
// absorbed by their successor. False (nothing changed) when fewer than
// three faces remain. TraceSegments and CutSegments are emptied.
bool CreateOutFacedZone(PlanFloor& f, FiniWork& w, std::vector<OutFacedZoneRec>& zones);

// Appends the perimeter line of the faces first … end − 1 to the floor's
// perimeter lines (RoomEdit.Lines) and resets those faces' marks. A run
// outside the face list, or one without two wall faces, adds nothing.
void BuildOuterFacePerimeterLine(PlanFloor& f, int32_t first, int32_t end);

// The floor's perimeter lines made anew from its zones, in list order.
void RebuildZoneOuterLines(PlanFloor& f, const std::vector<OutFacedZoneRec>& zones);

// --- what the plan shows while the perimeter is set (外周線設定) ---

// Colours as Windows stores them (0x00BBGGRR).
inline constexpr uint32_t kOuterGrey = 0xC0C0C0, kOuterKept = 0xFF0000, kOuterDropped = 0x0000FF,
                          kOuterHover = 0x00FFFF, kOuterGreen = 0x00FF00, kOuterRed = 0x0000FF;

// Grey outlines of every member, then each traced copy filled blue (kept)
// or red (marked); the copy `hovered` yellow.
void DrawFiniMemberOutlines(FszCanvas& c, const PlanModel& m, int32_t hovered);
// The shown trace (CutSegments) and the hovered edge (object, vertex; 9999
// none) in red.
void DrawHoverEdge(FszCanvas& c, const PlanModel& m, const FiniWork& w, int32_t object, int32_t vertex);
// The perimeter lines of the floor's zones in green.
void DrawOuterFaceOverlay(FszCanvas& c, const PlanModel& m);

}  // namespace vorb
