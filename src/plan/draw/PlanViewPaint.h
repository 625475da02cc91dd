// The paint of the plan view: grid and nodes, the members of the floor in
// the colours of the work mode with their name, height and level labels,
// the girder thickenings, and the overlays of the rooms, finishing,
// secondary-wall, steel and selection code at their places in the order.
// It paints onto any QPainter, so an offscreen image shows what the plan box
// shows. Nothing here opens a window or changes the work mode: what the
// paint finds is left in PlanPaintNotes for PostPlanPaint.
#pragma once

#include <QPainter>
#include <functional>
#include <set>
#include <utility>

#include "plan/view/PlanPaintRules.h"

namespace vorb {

// The overlays of the neighbouring code that the paint calls.
enum class PlanOverlay {
  DrawTracePoints, DrawGlueEntries,
  DrawRooms, DrawRoomOpenings, FillRoomPolygon, DrawRoomBeams, DrawRoomDimensions, DrawRoomSlabs,
  TriangulateRoomOutline, DrawAllRoomSlabs, DrawAllRoomOutlines, DrawRoomFaces, DrawRoomEditPoints,
  DrawRoomEditState, DrawWallSegments,
  DrawWorkLineMark, DrawOpeningLabels, DrawSlitLabels, DrawDragQuad, ZoomToRoom, DrawOuterFaceOverlay,
  HighlightRoomPolygon, DrawCurrentRoom, DrawRoomTypeGroups, DrawGlueFaces, FillMemberOutlines,
  DrawDivisionPoints, DrawSecondaryWallsByType, DrawPickedPoints, DrawMarkedRoomNames,
  DrawStartEndMark, DrawLengthRubberLine, DrawSteelObjectsOnPlan,
  DrawRoomNames, DrawFiniMemberOutlines, DrawRoomTrace, ResetPlanPenWidth,
  PaintFixtures,
  // The room under the pointer of the erase view (sub-mode 7), outlined.
  DrawRoomHoverOutline,
};

// An overlay call: the overlay and its argument (a room index, or kPlanNone).
using PlanOverlayHook = std::function<void(QPainter&, PlanOverlay, int32_t arg)>;

// The marks that the pointer routines toggle (drawing one twice removed it):
// points of CurFloor and vertices (member, vertex).
struct PlanMarks {
  std::set<int32_t> Points;
  std::set<std::pair<int32_t, int32_t>> Vertices;
};
void TogglePointMark(PlanMarks& marks, int32_t point);
void ToggleVertexMark(PlanMarks& marks, int32_t object, int32_t vertex);

// What the plan paint reads besides the model.
struct PlanPaintInput {
  PlanPaintOptions Options;
  PlanOverlayHook Overlay;                  // none: no overlays
  const MashiconRec* ThickeningWork = nullptr;  // the thickening being edited
  const PlanMarks* Marks = nullptr;
  int32_t Width = 0, Height = 0;            // the plan box
};

// The whole plan view of CurFloor: the grid and node lines, then the layers.
PlanPaintNotes PaintPlanView(QPainter& p, PlanModel& m, const PlanPaintInput& in);
// Everything over the grid and node lines (for a box that draws them itself).
PlanPaintNotes PaintPlanLayers(QPainter& p, PlanModel& m, const PlanPaintInput& in);

// One member of floor f in the colour of the work mode (nothing for an
// index outside the list).
void DrawPlanObjectMode(QPainter& p, PlanModel& m, const PlanPaintOptions& o, int32_t floor, int32_t index);

// Labels of the highlight rows; slab and pressure-slab levels.
void DrawHighlightNumbers(QPainter& p, const PlanModel& m, const PlanPaintOptions& o);
void DrawLevelLabels(QPainter& p, const PlanModel& m, const PlanPaintOptions& o);

// Every thickening of the floor, then the one being edited.
void DrawThickeningsOnPlan(QPainter& p, PlanModel& m, const MashiconRec* work);
void DrawThickeningRegion(QPainter& p, PlanModel& m, const MashiconRec& r);

// The selected grid line (SelectedKey) in the colour given: dotted in
// silver, else solid. Below mode 1000 its every node, from 1000 only the
// node SelectedItem.
void DrawNodeLines(QPainter& p, const PlanModel& m, int32_t colour);
// One node: silver dotted while beams and floors are edited, else red.
void DrawNodeSegment(QPainter& p, const PlanModel& m, int32_t node, bool editTargetBeams);
// The line being input. Sub-mode 0: the chord in red while walls and
// columns are edited (kept in saved), else the saved chord in black;
// sub-mode 2: WorkSeg, red or black by the second editing flag; other
// sub-modes draw nothing.
void DrawInputLine(QPainter& p, PlanModel& m, const GeoSeg& chord, bool editTargetBeams, bool secondFlag,
                   GeoSeg& saved);
// The toggled point and vertex marks (red dots).
void DrawPlanMarks(QPainter& p, const PlanModel& m, const PlanMarks& marks);

// A label on a white or green ground in dark red, size 8.
void DrawPlanLabel(QPainter& p, const PlanLabel& l);

}  // namespace vorb
