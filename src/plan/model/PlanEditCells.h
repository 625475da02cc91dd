// The cells of the plan editor that the network operations of the member-
// face modes share: the selection and the member being placed, the line
// being drawn, the work lists of crossings and cut points, the member
// template, the bay being picked, and the member-face regions of a floor.
// The member panel's controls reach the operations as a MemberPanelInput
// that the window fills; the operations never read a widget.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/PlaneGeometry.h"
#include "framing/FszEditor.h"
#include "framing/FszFinishing.h"

namespace vorb {

// A row of the crossing and cut lists: a code (word 0), a state (word 1,
// 9999 once used; -1 dropped), the corner flag of an edge start (byte 8),
// a point (words 3, 4), a second point (words 5, 6) and a distance along
// an edge or an outline.
struct CpxWorkSeg {
  int32_t Code = 0;
  int32_t State = 0;
  int32_t Corner = 0;
  float X = 0, Y = 0;
  float X2 = 0, Y2 = 0;
  float Dist = 0;
};

// A pick on a member outline: the member and the vertex beginning the edge.
struct OutlinePick {
  int32_t Object = 9999, Vertex = 9999;
};

// A vertex of a member-face region (32 bytes in the editor).
struct FaceVertex {
  int32_t Flag = 0;  // 1 selected
  int32_t Node = 0;  // the bay node the vertex belongs to
  float X = 0, Y = 0;
};

// A member-face region: the bay's four node indices, each followed by "_",
// and its grid outline and face outline as runs of the floor's lists.
struct FaceRegion {
  std::string Name;
  int32_t GridFirst = 0, GridEnd = 0;
  int32_t FaceFirst = 0, FaceEnd = 0;
};

// The member-face regions of one floor entry.
struct PlanFaceRegions {
  std::vector<FaceRegion> Regions;
  std::vector<FaceVertex> GridVertices, FaceVertices;
};

// What the member panel shows (ListBox1ms and the boxes around it).
struct MemberPanelInput {
  // The chosen entry of the member list and its index (0 and 1 the virtual
  // partitions, from 2 on member types; -1 none).
  std::string Entry;
  int32_t EntryIndex = -1;
  int32_t Target = 0;        // ComboBox8ms: 0 基礎・柱 … 4 スラブ, 5 regions
  bool Check2 = false;       // CheckBox2ms
  bool Check9 = false;       // CheckBox9ms
  int32_t FaceMode = 0;      // RadioGroup2ms: 0 部材面, 1 交点外
  int32_t MeasureMode = 0;   // RadioGroup3ms: 0 計測, 1 割付 (or 指定線上)
  int32_t PlaceMode = 0;     // RadioGroup5ms: 0 配置 1 新規 2 削除 3 置換 4 接着
  int32_t Direction = 0;     // RadioGroup6ms: 0 F, 1 X, 2 Y
  std::string Edit5;         // count or offset (mm)
  std::string Edit22, Edit23;  // Y and X shift (mm)
  bool SpanActive = false;   // one of the span buttons is down
  // The typed boxes A> (bearing, degrees), L> (length), X>, Y> (offsets,
  // mm) and whether each value was confirmed by Enter (the box's Tag 1,
  // shown bold); Edit5Typed the same for Edit5.
  std::string Edit6, Edit7, Edit8, Edit9;
  bool Edit5Typed = false, Edit6Typed = false, Edit7Typed = false, Edit8Typed = false, Edit9Typed = false;
  int32_t MoveUnit = 0;       // ComboBox2ms 移動単位: 0 "100", 1 "10", 2 "5", 3 "1"
  std::string Label3;         // the dimension label beside the pointer
  enum class Focus { Keep, Edit5, Edit6, Edit7, Edit8, Edit9, Direction } FocusTo = Focus::Keep;
};

// The line dialogue of the member panel: the input line's points, the
// picked references and the previews (metres; 9999 none).
struct LineInputCells {
  GeoPoint InputStart{9999, 9999}, InputEnd{9999, 9999}, InputSecond{9999, 9999};
  GeoSeg RefSegment{9999, 9999, 9999, 9999};  // the input line as last drawn, or the picked segment
  GeoSeg ShownLine{9999, 9999, 9999, 9999};
  GeoSeg HoverSegment{9999, 9999, 9999, 9999};  // the segment under the pointer
  GeoSeg RefLine{9999, 9999, 9999, 9999};       // the line a member is measured along
  int32_t RefKind = 0;   // 0 the picked segment, 1 a member's axis
  float RefSlope = 1.0f;
  GeoPoint EndCandidate{9999, 9999};
  // The member's corners (0-1-2-3 closed) as previewed and as taken.
  std::array<GeoPoint, 4> WidthLines{}, WidthLinesCopy{};
  int32_t HoverOwner2 = 9999, HoverIndex2 = 9999;  // a crossing reference found by the move
  int32_t PickedOwner = 9999, PickedVertex = 9999;
  bool CandidateMarkShown = false, EndFixed = false, CentreMarkShown = false;
  bool MarksShown = false;  // the marks of RefSegment are drawn (RadioGroup2ms.Tag)
  int32_t CarryOver = 9999;  // the last word of a point member just removed
  std::vector<CpxWorkSeg> CutSegments;  // division points (X, Y)
};

// The editor's cells of the member-face operations (9999 = none).
struct PlanEditCells {
  int32_t SelectedKey = 9999, SelectedItem = 9999, SelectedRunLength = 0;
  int32_t SelStartPoint = 9999, SelEndPoint = 9999;
  int32_t SelStartLink = 9999, SelEndLink = 9999;
  int32_t CarriedAttribute = 9999;
  GeoPoint MemberEndA{9999, 9999}, MemberEndB{9999, 9999};
  // The node being split or divided (index in Nodes).
  int32_t SelectedMember = 9999;

  // The line being placed.
  int32_t LineStartPoint = 9999, LineEndPoint = 9999;
  OutlinePick LineStartPick, LineEndPick;
  int32_t NewMembersFrom = 0, NewMembersTo = 0;
  GeoSeg InputLine{9999, 9999, 9999, 9999};
  GeoSeg ReferenceLine{9999, 9999, 9999, 9999};
  int32_t TargetKind = 5;  // 2 girders and beams, 5 walls

  std::vector<CpxWorkSeg> CrossingList, CrossingSortList, OverlapCrossings, CutPoints;

  CpxPlanObject MemberTemplate;
  std::vector<CpxOutlineVertex> TemplateCorners;
  GeoSeg LongSideA{}, LongSideB{};

  // The bay last outlined and the one being picked.
  std::string BayKey;
  // Level of the slab under a point (FindSlabLevelAt).
  float SlabLevelAtPoint = 0;
  // The chained line input: the first outline edge of the member just
  // made and its start, from which the next line is measured.
  GeoSeg SavedInputLine{9999, 9999, 9999, 9999};
  GeoPoint MeasureRef{9999, 9999};
  // The member panel's line dialogue.
  LineInputCells Line;
};

// What the plan view found under the pointer and the offset boxes hold
// when the end of a line is clicked.
struct LineEndInput {
  bool PointHover = false;   // a point is under the pointer (SelectedItem)
  bool VertexHover = false;  // a member outline vertex is under it
  OutlinePick Vertex;
  std::string Edit8, Edit9;  // typed offsets or the vertex position (mm)
  bool Edit6Edited = false, Edit7Edited = false;
};

// The panel state a placed line leaves: CheckBox2ms ticked while the next
// line continues from the member just made, and the finishing sub-mode
// (2 chained, 0 otherwise).
struct LinePlaced {
  bool Check2 = false;
  int32_t SubMode = 0;
};

}  // namespace vorb
