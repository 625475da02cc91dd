// The grid geometry engine: the base grid from the spans, moved
// intersections, intersections added off and on the lines, and straight
// lines and arcs that cut every line they cross. The editor calls one
// operation per confirmed user action and repaints afterwards; a refusal
// leaves the model unchanged and shows its message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framing/GridData.h"

namespace vorb {

// A segment of a line; kGridNone in either field means none.
struct SegRef {
  int32_t Line = kGridNone;
  int32_t Segment = kGridNone;
  bool None() const { return Line == kGridNone || Segment == kGridNone; }
  bool operator==(const SegRef&) const = default;
};

// How AddPointsOnSegment reads its value.
enum AddOnLineKinds : int32_t {
  kAddOnYDirect = 0,
  kAddOnTrueLength = 1,
  kAddOnCount = 2,
  kAddOnXDirect = 3,
};

// The merge chain of the street mode: lines joined end to end.
struct GridChainEntry {
  int32_t Line = 0;
  int32_t Direction = 1;  // +1 as stored, −1 reversed
  int32_t Key = 100;      // order of the lines along the chain
};
struct GridChain {
  std::vector<GridChainEntry> Entries;
  int32_t Start = 0, End = 0;
  int32_t Kind = 0;
  int32_t LastArcEnd = 0;
  int32_t NextUp = 101, NextDown = 99;
};

// The editor's data: the model and the work state of the current action.
struct GridLineData {
  GridModel Model;
  int32_t EditMode = 0;
  int32_t PickedPoint = kGridNone;
  int32_t FirstPoint = kGridNone;
  int32_t SecondPoint = kGridNone;
  SegRef PickedSegment;
  // The deleted run of an existing line that a new straight line takes over.
  SegRef ExtendLine;
  int32_t AddOnLineKind = kAddOnTrueLength;
  int32_t ArcSide = 1;
  bool ArcReady = false;
  // 0 waiting for the first point, 1 waiting for the rise, 2 preview shown.
  int32_t ArcPhase = 0;
  // The arc preview (line slot nL, not counted in nL).
  GridSegment ArcPreview;
  bool HasArcPreview = false;
  // Hover feedback of the editor.
  int32_t HoverPoint = kGridNone;
  SegRef HoverSegment;
  int32_t HoverLine = kGridNone;
  bool HoverLock = false;
  bool FirstPointSet = false;
  bool RubberLine = false;
  std::string InfoText;
  GridChain Chain;
  // Set when intersections were deleted or the grid was started over since
  // it was loaded: later points changed their numbers, so framing plans kept
  // from before refer to other intersections.
  bool PointsRenumbered = false;
  // View values of the drawing: pixels per millimetre and the model
  // origin's pixel position.
  float ViewScale = 0;
  int32_t OriginX = 0, OriginY = 0;
};

// Refusal texts.
inline constexpr const char* kMsgNoPointHere = "ここに交点は作成できません！";
inline constexpr const char* kMsgNoCrossing = "この指定では交点が生じません！";
inline constexpr const char* kMsgPointOnNewLine = "追加しようとする線分上に交点があります！";
inline constexpr const char* kMsgLineAddInvalid = "直線追加無効";
inline constexpr const char* kMsgSamePoint = "同一交点間は線で結べません！";
inline constexpr const char* kMsgOnExistingLine = "既存線上に新たな線は追加できません！";
inline constexpr const char* kMsgNoCentre = "中心点を求められません";
inline constexpr const char* kMsgConcentric = "同心円です";
inline constexpr const char* kMsgNoCircle = "円を作成できません";
// Capacity refusals.
inline constexpr const char* kMsgTooManyPoints = "交点の数が上限（5001点）を超えるため実行できません！";
inline constexpr const char* kMsgTooManyLines = "通りの数が上限（501本）を超えるため実行できません！";
inline constexpr const char* kMsgTooManySegments =
    "１本の通りの線分の数が上限（101）を超えるため実行できません！";

// The direction of the line from (x1, y1) to (x2, y2) in turns: 0.25 when
// x2 − x1 is exactly 0, 0 when y2 − y1 is exactly 0, otherwise within
// (−0.25, 0.25].
float DirectionTurns(float x1, float y1, float x2, float y2);
// The counter-clockwise turn from P on a circle about C with radius r to T,
// in [0, 1), from the chord rounded to millimetres.
float TurnFraction(const GeoPoint& p, const GeoPoint& c, float r, const GeoPoint& t);

// Rebuilds the base grid from nX and nY and the span cells in metres (X
// cells 1 … nX−1 as xCells[0 …], Y likewise; missing cells count 0): base
// nodes and points, spans, line names, and the base lines unless
// BaseLinesDone. False (model unchanged) beyond the capacities.
bool BuildBaseGrid(GridModel& m, int32_t nX, int32_t nY, const std::vector<double>& xCells,
                   const std::vector<double>& yCells);

// Sets the offsets of point k.
void ApplyPointMove(GridModel& m, int32_t k, float dx, float dy);

// Appends a point at (dx, dy) from the selected point (State −90).
bool AddPointOffLine(GridLineData& d, double dx, double dy);

// Adds points on segment seg by AddOnLineKind and the value v, splitting it.
bool AddPointsOnSegment(GridLineData& d, SegRef seg, int32_t kind, double v);

// True (and the refusal shown) when another live point lies on the
// segment first → second.
bool LineHitsPoint(const GridModel& m, int32_t first, int32_t second);
// Accepts or refuses a new straight line first → second; may revive the
// deleted run of an existing line (ExtendLine).
bool CheckLineAdd(GridLineData& d, int32_t first, int32_t second);
// The whole confirmed straight-line action: LineHitsPoint, CheckLineAdd,
// then the insertion. True when the model changed.
bool AddStraightLine(GridLineData& d, int32_t first, int32_t second);

// Builds the arc preview from first to second with rise h on side ArcSide.
bool ComputeArcPreview(GridLineData& d, int32_t first, int32_t second, double rise);
// Inserts the straight line first → second (after the checks above).
bool InsertStraightLine(GridLineData& d, int32_t first, int32_t second);
// Inserts the arc preview.
bool InsertArcPreview(GridLineData& d);

// Recomputes Rise, MidX and MidY of the arc pieces first … last of a line.
void UpdateArcMidpoints(GridModel& m, int32_t line, int32_t first, int32_t last);

}  // namespace vorb
