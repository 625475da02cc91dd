// Secondary walls (２次壁): the three-step placing dialogue on the plan.
// In sub-mode 0 the pointer picks a face of a column or wall (the base
// face), in sub-mode 1 the start slides along it, in sub-mode 2 the wall is
// dragged out to its end and placed: its axis becomes new points and nodes
// under one owner key, the axis is cut into pieces at the columns and walls
// it runs through, and every piece becomes a wall plan object whose corners
// are also inserted into the outlines it touches. Allocation (割付) places
// n equal parallel walls at once.
//
// The dialogue keeps its state in Wall2State; the panel's choices and boxes
// are the MemberPanelInput of the member panel. Coordinates are plan
// metres; "none" is kPlanNone for indexes and kPlanNotSet for points.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr const char* kWall2NoUndo = "今回入力分の2次壁が無いためこれ以上戻れません。";
inline constexpr const char* kWall2MeasureOnly = "壁はこの方法では設定できません。計測値でのみ設定できます。";
inline constexpr const char* kWall2MiddleButton =
    "壁を参照Lineでとめたい場合は、参照躯体Lineを指定中にマウス中央ボタンをClickします！";
inline constexpr const char* kWall2NoDivision = "均等割付の壁数を決定できません。";

// A straight run of an object's outline: from the run's first vertex to the
// vertex where it ends.
struct Wall2FaceSeg {
  int32_t Object = kPlanNone;
  GeoSeg Seg{};
  int32_t FirstVertex = 0, EndVertex = 0;
};

// A wall to place: the objects at its start and at its stop, its ends.
struct Wall2Placement {
  int32_t StartObject = kPlanNone, StopObject = kPlanNone;
  GeoPoint Start{kPlanNotSet, kPlanNotSet}, End{kPlanNotSet, kPlanNotSet};
};

// A stretch of the new wall between two structural members.
struct Wall2Piece {
  int32_t StartObject = kPlanNone, EndObject = kPlanNone;
  GeoPoint Start{}, End{};
  float Dist = 0;
};

// The nodes and axis points a piece owns.
struct Wall2Span {
  int32_t NodeOffset = 0, NodeCount = 0, FirstPoint = 0, EndPoint = 0;
};

// The list counts of a floor before a wall was placed on it.
struct Wall2UndoEntry {
  int32_t Floor = 0, Points = 0, Nodes = 0, Objects = 0;
  // The floor's plan objects and outline vertices as they were: the wall
  // also reworks its neighbours' outlines and their face marks, which an
  // undo gives back exactly.
  bool Kept = false;
  std::vector<CpxPlanObject> ObjectsBefore;
  std::vector<CpxOutlineVertex> VerticesBefore;
};

enum class Wall2Button { Left, Middle, Right };
// What a release asks of the window.
enum class Wall2Reply { Nothing, Repaint, OpenRuler };

struct Wall2State {
  int32_t SubMode = 0;
  int32_t BaseObject = kPlanNone;
  GeoSeg BaseFace{};
  int32_t StartRule = 0;  // 1 column face, 7 wall end face, 8 wall side face
  GeoPoint RefPoint{kPlanNotSet, kPlanNotSet}, RefPoint2{kPlanNotSet, kPlanNotSet};
  GeoPoint Start{kPlanNotSet, kPlanNotSet}, Origin{kPlanNotSet, kPlanNotSet}, End{kPlanNotSet, kPlanNotSet};
  int32_t StopObject = kPlanNone, StopEdge = kPlanNone, StopNode = kPlanNone;
  bool StopIsEdge = false;
  GeoPoint StopPoint{kPlanNotSet, kPlanNotSet};
  GeoSeg StopLine{};  // the stop edge the stop point lies on
  int32_t HoverIndex = kPlanNone;  // in FaceSegs
  int32_t EdgeObject = kPlanNone, EdgeVertex = kPlanNone;  // the flush edge
  int32_t StartNode = kPlanNone;
  bool HoverHit = false, CentreMarkShown = false, CandidateMarkShown = false, StopMarkShown = false;
  bool ChainNext = false;
  // The rubber line shown (x1 kPlanNotSet none): the reference point to the
  // start's foot in sub-mode 1, the origin to the end in sub-mode 2.
  GeoSeg LastRubber{kPlanNotSet, kPlanNotSet, kPlanNotSet, kPlanNotSet};
  std::vector<Wall2FaceSeg> FaceSegs;
  // The wall rectangle: corners 0 and 3 on the start line, 1 and 2 on the
  // end line, 0 and 1 on the side nearer the base face's first end.
  std::array<GeoPoint, 4> Frame{};
  bool FrameBuilt = false;
  std::vector<Wall2Placement> Placements;
  std::vector<Wall2UndoEntry> Undo;
  std::vector<int32_t> AffectedRooms;
  int32_t AxisFirstPoint = 0, AxisNodeCount = 0;
  GeoPoint FirstRun{};  // the first wall's end less its start
  std::vector<Wall2Piece> Pieces;
  std::vector<Wall2Span> Spans;
  // The step button placing the wall: +1 ">>＋", -1 "－<<", 0 none; the
  // last piece then ends free.
  int32_t StepButton = 0;
};

// The length v (m) in whole millimetres by the step unit (0 "100", 1 "10",
// 2 "5", 3 "1"), ties to even; "5" always ends in the digit 5.
int32_t Wall2RoundMm(float v, int32_t unit);
// The dimension label from one length (second kPlanNotSet or above 9000)
// or two extents: Edit5 (one) or Edit8/Edit9 (two) and Label3 written.
void ShowWall2Dimension(MemberPanelInput& p, float main, float second);
// Half the width of the chosen wall type (0 for the virtual partitions).
float Wall2HalfWidth(const MemberPanelInput& p);

// The object's outline merged into straight runs.
std::vector<Wall2FaceSeg> BuildObjectOutlineSegs(const PlanFloor& fl, int32_t object);

// Sub-mode 0: the face of a column or wall under the pointer (h: the
// probe's half size, 3 pixels in metres). True when the highlight changed.
bool HoverWall2BaseFace(const PlanModel& m, Wall2State& s, GeoPoint pointer, float h);
void TakeWall2BaseFace(const PlanModel& m, Wall2State& s, GeoPoint pointer);

// Sub-mode 1.
bool BuildWall2StartFrame(Wall2State& s, const MemberPanelInput& p, GeoPoint pointer);
void TrackWall2Start(const PlanModel& m, Wall2State& s, MemberPanelInput& p, GeoPoint pointer, float h, bool shift);
void SnapWall2RefPointToNode(const PlanModel& m, Wall2State& s);
// Fixes the start; false (nothing changed) when the typed distance finds no
// point on the face.
bool SetWall2StartPoint(const PlanModel& m, Wall2State& s, const MemberPanelInput& p);
// The ruler's length (Edit5) reaches the base face from the reference point.
bool CheckWall2StartDistance(const Wall2State& s, const MemberPanelInput& p);

// Sub-mode 2.
bool BuildWall2EndFrame(Wall2State& s, const MemberPanelInput& p, GeoPoint pointer);
void HoverWall2Stop(const PlanModel& m, Wall2State& s, GeoPoint pointer, float h, bool shift);
void TrackWall2End(const PlanModel& m, Wall2State& s, MemberPanelInput& p, GeoPoint pointer, float h, bool shift);
void SnapWall2OriginToNode(const PlanModel& m, Wall2State& s);
bool ResolveWall2Stop(const PlanModel& m, Wall2State& s, Wall2Button b);
void FillWall2Placements(Wall2State& s, const MemberPanelInput& p);
// The release that places; false with the message when the stop cannot be
// met (nothing placed).
bool PlaceWall2ByMeasure(PlanModel& m, Wall2State& s, MemberPanelInput& p, Wall2Button b);
// ">>＋" (dir +1) and "－<<" (dir -1): the wall ends half its width beyond
// or before the highlighted stop edge. False when nothing was placed.
bool StepWall2Length(PlanModel& m, Wall2State& s, MemberPanelInput& p, int32_t dir);

// The axis and pieces of the wall from Start to End.
bool BuildWall2Axis(PlanModel& m, Wall2State& s, const MemberPanelInput& p, size_t placement);
bool TouchesWall2Ends(const PlanFloor& fl, const Wall2State& s, int32_t object);
void SplitWall2Pieces(const PlanModel& m, Wall2State& s);
void BuildWall2Piece(PlanModel& m, Wall2State& s, MemberPanelInput& p, size_t piece);
void CollectAffectedRooms(const PlanModel& m, Wall2State& s, GeoPoint at);
// The end of the work: the rooms the new walls cut are marked (mark word
// −1) and named, "【" name "】" each, followed by two line breaks and the
// notice that they are removed; empty when no room was cut. The list is
// emptied.
std::string MarkAffectedRooms(PlanModel& m, Wall2State& s);

// Allocation.
void SuggestWall2DivisionCount(const Wall2State& s, MemberPanelInput& p, GeoPoint pointer);
bool ComputeWall2Divisions(const PlanModel& m, Wall2State& s, const MemberPanelInput& p);

// The input state emptied (sub-mode, base, points and undo list kept).
void ResetWall2Input(Wall2State& s);
// Removes the newest wall of the undo list with every plan object placed
// with it; the message when the list is empty.
void UndoLastWall2(PlanModel& m, Wall2State& s);

// The plan pointer of the mode (h as above).
bool Wall2MouseMove(const PlanModel& m, Wall2State& s, MemberPanelInput& p, GeoPoint pointer, float h, bool shift,
                    bool rulerOpen, bool colourCheck);
Wall2Reply Wall2MouseUp(PlanModel& m, Wall2State& s, MemberPanelInput& p, Wall2Button b, GeoPoint pointer, float h,
                        bool shift);

}  // namespace vorb
