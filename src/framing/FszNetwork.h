// Edits of a floor's line network in the framing plan: straight and arc
// lines added between two nodes with a node at every line they cross,
// nodes inserted on a segment or off the lines, nodes and member lines
// deleted with every reference renumbered, span joints toggled and whole
// axes merged into one.
//
// The axis segments (FszFloor::Line) and the girder/wall records
// (FszFloor::GBW) are parallel, and so are the two region-boundary tables;
// the openings (FixAllList) name their axis and member, the regions name
// their corner nodes and boundary members. Every edit here moves all of
// them together, so that no opening or region is left pointing at another
// node or member than its own. An edit that would pass a capacity of the
// floor is refused with a message before anything changes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framing/FszEditor.h"

namespace vorb {

// Refusals and notices of the network edits.
inline constexpr const char* kMsgFszPointOnNewLine = "追加しようとする線分上に交点があります！";
inline constexpr const char* kMsgFszSameNode = "同一交点間は線で結べません！";
inline constexpr const char* kMsgFszOnExistingLine = "既存線上に新たな線は追加できません！";
inline constexpr const char* kMsgFszEnterRise = "R出面長の数値を入力して下さい";
inline constexpr const char* kMsgFszFullCircle = "完全円の指定は別方法で行います";
inline constexpr const char* kMsgFszNoArc = "円を作成できません";
inline constexpr const char* kMsgFszNoCentre = "中心点を求められません";
inline constexpr const char* kMsgFszConcentric = "同心円です";
inline constexpr const char* kMsgFszNoApex = "解なしです（交点なし）";
inline constexpr const char* kMsgFszNoCrossing = "この指定では交点が生じません！";
inline constexpr const char* kMsgFszNoPointHere = "ここに交点は作成できません！";
inline constexpr const char* kMsgFszNotDeletable =
    "指定不可！軸交点、単独線の終点、複数線の交点、関係線間の角度など";
inline constexpr const char* kMsgFszKindsDiffer = "統合できる線の性質が異なります";
inline constexpr const char* kMsgFszArcsDiffer = "円の中心あるいは半径が異なります";
inline constexpr const char* kMsgFszAngled = "角度のある２直線は１スパンに統合できません";
inline constexpr const char* kMsgFszCannotJoin = "指定された通りは統合できません！";
inline constexpr const char* kMsgFszCannotSeparate = "指定された通りは分離できません！";
// Capacity refusals (the floor holds 10001 nodes and 401 axes of at most
// 101 segments; a new line meets at most 100 lines).
inline constexpr const char* kMsgFszTooManyNodes = "交点の数が上限（10001点）を超えるため実行できません！";
inline constexpr const char* kMsgFszTooManyAxes = "通りの数が上限（401本）を超えるため実行できません！";
inline constexpr const char* kMsgFszTooManySegments =
    "１本の通りの線分の数が上限（101）を超えるため実行できません！";
inline constexpr const char* kMsgFszTooManyCrossings =
    "追加する線の交差が上限（100箇所）を超えるため実行できません！";

// Crossings one new line may make.
inline constexpr int32_t kFszCrossingCapacity = 100;

// Marks of the network tools.
inline constexpr int32_t kFszNodeDeleteMark = -99;   // a node marked for deletion
inline constexpr int32_t kFszLineDeleteMark = -100;  // a member marked for deletion
inline constexpr int32_t kFszLineHoverMark = -99;    // the member under the pointer in the line deletion
inline constexpr int32_t kFszMergeMark = -100;       // members of a group picked for a merge

// The work state of the line tools.
struct FszLineTool {
  int32_t PickStart = kFszNone, PickEnd = kFszNone;
  // The side of the chord the arc's centre lies on (1 or −1); it keeps its
  // value from one arc to the next.
  int32_t ArcSide = 1;
  bool HasArcPreview = false;
  FszGbwRec ArcPreview;
  // The deleted stretch of an axis a new straight line brought back.
  int32_t ReusedLine = kFszNone, ReusedSeg = kFszNone;
};

// --- adding lines ---------------------------------------------------------

// True when no node other than the two lies on the straight segment
// between them.
bool FszNewSegmentClear(const FszEditor& ed, int32_t a, int32_t b);
// The checks of a straight line between the picks: the same node twice and
// a line over a visible straight stretch of an axis are refused (with
// their messages); a line over a deleted stretch brings that stretch back
// and records it in ReusedLine/ReusedSeg. Directions are compared with
// their signs, so a line mirror to an existing one is allowed.
bool FszReviveLineSegments(FszEditor& ed, FszLineTool& t);
// The whole straight-line action on the picks: the node-on-segment check,
// the checks above, then the new axis with its crossings. True when the
// network changed.
bool FszAddStraightLine(FszEditor& ed, FszLineTool& t);
// The arc through the two picks with the sagitta (metres) on the side
// ArcSide, as the preview record; with ArcSide −1 the two picks are
// exchanged first. False (with the message) when no centre exists: a
// slanted chord with a sagitta of half its length (a half circle) has none
// to offer; the picks are then left as they were.
bool FszCalcArcCentre(FszEditor& ed, FszLineTool& t, double sagitta);
// Adds the previewed arc as a new axis with its crossings.
bool FszAddArcLine(FszEditor& ed, FszLineTool& t);
// Apex and sagitta of the arc segments first … last of an axis, and of its
// arc members, from their centre and radius.
void FszRecalcLineArcs(FszEditor& ed, int32_t axis, int32_t first, int32_t last);
void FszRecalcMemberArcs(FszEditor& ed, int32_t axis, int32_t first, int32_t last);

// --- inserting nodes ---------------------------------------------------------

// Distance options of a point on a line (the caption of bbXingAddOnLine).
inline constexpr int32_t kFszOnLineY = 0;       // "Y直±"
inline constexpr int32_t kFszOnLineLength = 1;  // "実長±"
inline constexpr int32_t kFszOnLineCount = 2;   // "個  数"
inline constexpr int32_t kFszOnLineX = 3;       // "X直±"

// Inserts nodes on segment seg of axis by the option and the typed value
// d: a distance along Y or X, a length along the segment (negative values
// measured back from its end) or a count of equal parts. The segment and
// its member are split; the member's run continues through the new nodes
// with its name and attributes. False with the notice when no node comes
// of it.
bool FszInsertOnLine(FszEditor& ed, int32_t axis, int32_t seg, int32_t option, double d);
// A free node at (dx, dy) from the first picked node (Mark −2). False with
// the notice for small offsets or a place on or next to a node or a line.
bool FszInsertOffLine(FszEditor& ed, double dx, double dy);

// --- deleting ---------------------------------------------------------------

// Checks node n for deletion: Mark −99 when it may go; otherwise the notice
// and Mark 0. Only a node with no member, or the joint of two members of
// one axis running on in one direction (or two arcs), may go.
bool FszMarkNodeForDeletion(FszFloor& f, int32_t n);
// Deletes the marked nodes: the two members at each are joined into one,
// and every node reference (segments, members, region corners) and member
// reference (openings, region edges) is renumbered.
void FszDeleteMarkedNodes(FszEditor& ed);
// Deletes the member lines marked −100 (they stay as gaps of Kind −1), then
// drops emptied axes.
void FszDeleteMarkedLines(FszFloor& f);
// After a line deletion, member ends that ran on through a node into a
// deleted member become real ends.
void FszFixEndsAfterLineDelete(FszFloor& f);
// The member under the pointer in the line-deletion step.
struct FszLineHover {
  int32_t Line = kFszNone, Seg = kFszNone;
};
// Moves the highlight (−99) to the member under device point (x, y); where
// several are hit the last in axis order wins. Members carrying another
// mark are passed over; one marked for deletion keeps its −100 while it is
// hovered. With nothing hit the highlight stays where it was (false).
bool FszHoverLineForDeletion(FszEditor& ed, FszLineHover& h, int32_t x, int32_t y);
// A click in the line-deletion step: the highlighted member is marked for
// deletion (−100); a member already marked is unmarked.
void FszMarkHoveredLine(FszFloor& f, const FszLineHover& h);
// Drops the axes without members; later axes move down with their names,
// boundary tables, openings and region references.
void FszCompactAxisGroups(FszFloor& f);

// --- span joints and axis merge ------------------------------------------------

// Toggles every selected joint node (Mark −2) between members of axis g:
// a continuous joint is split, a break becomes continuous and the next
// member takes this member's span data (its openings go when walls are
// joined). Stops at the first joint that cannot be joined, with its notice;
// false then.
bool FszToggleSpanJoints(FszFloor& f, int32_t g, bool wall);
// The same for the one joint of axis g at the given node (none when the
// node ends the axis or lies off it).
bool FszMergeSpansAtNode(FszFloor& f, int32_t g, int32_t node, bool wall);
// Alternating marks −1 and 1 on the spans of axis g.
void FszRecolourSpans(FszFloor& f, int32_t g, bool wall);

struct FszMergeState {
  struct Entry {
    int32_t Axis = 0;
    int32_t Dir = 1;  // 1 along the chain, −1 against it
    int32_t Key = 100;
  };
  std::vector<Entry> Picks;
  int32_t KeyUp = 101, KeyDown = 99;
  int32_t FirstEnd = 0, LastEnd = 0;
  int32_t Kind = 0;
  int32_t ArcEnd = 0;
  void Reset() { *this = FszMergeState{}; }
};
// Adds axis h to the chain or takes it out of it (only from an end). False
// with the notice when refused; nothing changes then.
bool FszPickAxisForMerge(FszFloor& f, FszMergeState& m, int32_t h);
// Every −100 member mark becomes −99, any other 0.
void FszResetMemberMarks(FszFloor& f);
// Merges the picked axes into the first picked one, named name (6 bytes),
// members in chain order (axes picked against the chain reversed), with
// their openings, boundary tables and region references; then drops the
// emptied axes. Region lists are marked for their rebuild.
void FszMergePickedAxes(FszFloor& f, FszMergeState& m, const std::string& name);

}  // namespace vorb
