// The input steps of the framing-plan editor without the window: the codes
// of the member-kind box, the captions of the member and tool buttons, the
// cycling buttons of the info panels, the check of an opening size, the
// picks of nodes, member spans and regions at a point of the plan, and the
// commit of a step (names, eccentricities, levels, set-backs, G.L., girder
// slopes and end codes, wall heights and end bars, region levels and
// under-slab treatment) on every picked record of the floor.
//
// The input group of the editor (FszEditor::InpGroup) is the member kind
// and FszEditor::InpMode the step; a picked record carries the pick mark
// kFszPicked (nodes and regions in Mark, girders in Sel, walls in SelW).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framing/FszEditor.h"

namespace vorb {

inline constexpr int32_t kFszPicked = -2;

// The member kind of an item of the kind box (基礎・柱, 梁, 壁, 耐圧版, スラブ).
int32_t FszGroupOfPartItem(int item);
int FszPartItemOfGroup(int32_t group);

struct FszButtonText {
  const char* Caption = "";
  const char* Hint = "";
};
// Caption and hint of member button k (1 … 6) for a kind and a page (0, 10).
FszButtonText FszMemberButtonText(int32_t group, int32_t memberPage, int k);
// The tool buttons bbXingOnLine, bbXingOffLine, bbStLineAdd, bbRLineAdd,
// bbXingDel, bbLineDel (index 0 … 5) on a tool page (0, 10).
FszButtonText FszToolButtonText(int32_t toolPage, int index, int32_t fixedPosMode);
// The object name of the button that shows the active step, or "".
const char* FszActiveButton(int32_t group, int32_t inputMode);

// The distance mode of a point on a line after one click of its button,
// with the caption the button then shows.
int32_t FszNextAddOnLineMode(int32_t mode, std::string& caption);
// The under-slab treatment after one click, with the caption shown.
int32_t FszNextBelowMode(int32_t mode, std::string& caption);
// "1" … "9", "A" … "F" for the fixed positions 1 … 15 of an opening.
std::string FszFixPanelDigit(int32_t no);
// The default bar count text of a fixed position ("縦＋横＋斜の本数").
const char* FszFixPanelBars(int32_t no);
// The size text an opening or step entry proposes for a fixed position:
// "L*"/"S*" for regions, "W*"/"H*" for walls, "" for positions 1 … 9.
std::string FszFixPanelPrefix(int32_t no, bool wall);
// True when an opening or step size may be added to its list.
bool FszOpeningSizeValid(const std::string& text, bool wall);

// --- picking at a device point ----------------------------------------

// The first node in index order whose device point lies less than 5 pixels
// from (x, y) in x and in y; kFszNone when none.
int32_t FszNodeAt(const FszEditor& ed, int32_t x, int32_t y);
// The first segment whose span chord (or own arc) is crossed by either
// diagonal of a 3-pixel square around (x, y); false when none.
bool FszSegmentAt(const FszEditor& ed, int32_t x, int32_t y, int32_t& line, int32_t& seg);
// The first region of the kind whose label point lies less than 5 pixels
// from (x, y) in x and in y; kFszNone when none.
int32_t FszRegionAt(const FszEditor& ed, RegionKind kind, int32_t x, int32_t y);

// The kind of record the current step picks: nodes for the wall end bars,
// else the group's own.
int32_t FszPickGroup(const FszEditor& ed);
// Picks at a click of the current group: the node, every segment of the
// span (girders in Sel, walls in SelW) or the region. False when nothing
// lay there.
bool FszPickAt(FszEditor& ed, int32_t x, int32_t y);
// Picks what a drag rectangle holds (device pixels, corners in any order):
// nodes strictly inside, girder or wall segments whose two end nodes lie
// strictly inside, regions whose label point lies strictly inside. False
// when nothing was picked.
bool FszPickRect(FszEditor& ed, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Clears every pick and same-name mark of the floor.
void FszClearMarks(FszEditor& ed);
// True when some record of the current group carries the pick mark.
bool FszHasPicks(const FszEditor& ed);

// --- committing a step ---------------------------------------------------

// The texts and choices of the info panel that a commit reads.
struct FszEntry {
  std::string Text1, Text2, Text3;  // the step's first, second and third field
  int32_t FaceMode1 = 3, FaceMode2 = 3;
  int32_t ExtStType = -1, ExtEdType = -1;
  int32_t BelowMode = 0;
  int32_t FixPanelNo = 5;
  int32_t OpenMultiplier = 1;
  // Whether girder tops follow the column heights (input setting).
  bool GirderTopsFollowColumns = false;
};

// The last name applied per kind: footing/column, girder, slab, pressure
// slab, wall.
using FszLastNames = std::array<std::string, 5>;

// Openings a wall may hold before its entry is no longer offered.
inline constexpr int32_t kFszWallOpeningLimit = 5;
// The openings placed on the wall run holding segment seg of line.
int32_t FszWallOpeningCount(const FszEditor& ed, int32_t line, int32_t seg);
// True while the wall run may take one more opening.
bool FszWallOpeningOffered(const FszEditor& ed, int32_t line, int32_t seg);
// Places an opening of the size text on the wall run holding (line, seg)
// where the perpendicular through the device click meets the run (for an
// arc run met twice, the meeting nearer the click): multiplier records on
// the run's first member. False, with the notice, when the click does not
// meet the run.
bool FszPlaceWallOpening(FszEditor& ed, int32_t line, int32_t seg, int32_t clickX, int32_t clickY,
                         const std::string& text, int32_t fixPanelNo, int32_t multiplier);

// --- column rotation ----------------------------------------------------------

// The direction of the line from (x1, y1) to (x2, y2) in turns, within a
// half turn (a line and its reverse have one direction).
float FszLineAngleTurns(float x1, float y1, float x2, float y2);
// The direction in turns of the tangent at (x, y) of a circle about (cx, cy).
float FszTangentTurns(float cx, float cy, float x, float y);

// The reference lines a node may turn to: kFszNone for the horizontal
// through it, or u × 1000000 + line × 1000 + segment for the member through
// it (u 2: the node lies inside a straight run, the line is the member and
// the next). The horizontal (or a horizontal member) comes first.
std::vector<int32_t> FszRotationCandidates(const FszEditor& ed, int32_t node);
// The reference direction of a node for a candidate.
float FszCandidateTurns(const FszEditor& ed, int32_t node, int32_t candidate);
// A quarter turn more for the node (1 turn is 0 again).
void FszRotateQuarter(FszMemberRec& n);

// --- reference faces ----------------------------------------------------------

// The next face mode of a face button: 1 → 2 → 3 → 1.
int32_t FszNextFaceMode(int32_t mode);
// Where the marker of a face stands for a footing or column (plan metres):
// 0.2 m outside its +x face (face 1) or its −y face (face 2), at the face's
// first end (direction 1), second end (2) or middle (3), turned with the
// node's reference direction about the member's centre.
GeoPoint FszNodeFaceDot(FszEditor& ed, int32_t node, int32_t direction, int face);
// The marker of a girder's (or, in the wall group, a wall's) face: on the
// member's centre line shifted by its offset, half the width to the one
// side (direction 1), the other (2) or on it (3).
GeoPoint FszMemberFaceDot(FszEditor& ed, int32_t line, int32_t seg, int32_t direction);

// --- sloped girder levels ---------------------------------------------------

// A line picked for the slope carries this mark on its first member (Sel);
// members whose levels the slope set carry kFszSlopeSet.
inline constexpr int32_t kFszSlopePicked = -100;
inline constexpr int32_t kFszSlopeSet = -101;
// Key-node runs one line may hold.
inline constexpr int32_t kFszSlopePairLimit = 19;
// Counts the picked lines at every node (Mark 10000 + count); nodes above
// 10002 are the key nodes whose heights the user types.
void FszMarkSlopeKeyNodes(FszEditor& ed);
// Interpolates the heights of the nodes between key nodes, first along the
// picked lines, then along every line between key nodes, and turns the
// node heights of members between marked nodes into girder tops. Refused
// with a notice, changing nothing, when a line holds more than 19 runs or
// a run's two key nodes stand at the same position.
bool FszFinishSlopeInput(FszEditor& ed);

// --- what the info panel shows -----------------------------------------------

// The values the step's panel shows for the item at a device point of the
// plan: its field texts (value texts with three decimals, "*" for a value
// not set), the end codes of a girder span and the under-slab treatment of
// a region. Found is false when no item of the current group lies there.
struct FszInfoValues {
  bool Found = false;
  std::array<std::string, 3> Text;
  int32_t ExtStType = -1, ExtEdType = -1;
  int32_t BelowMode = 0;
  // The caption of the height box: a footing's bottom or a column's height.
  std::string HeightCaption;
  // The node, region or (line, segment) found.
  int32_t Item = kFszNone, Line = kFszNone, Seg = kFszNone;
  // The face modes of an eccentricity (first and second direction).
  int32_t EccRef1 = 3, EccRef2 = 3;
  // The name of the line of a span step.
  std::string SpanName;
  // The opening or step lines, and how many the region or wall holds.
  std::vector<std::string> Lines;
  int32_t ItemCount = 0;
};
// What the next release would pick, found as the pointer moves: a node, a
// member span (its line, the segment under the pointer, the span's first
// and last segments), a whole line (Line, Seg) or a region; kFszNone where
// unset.
struct FszHoverItem {
  int32_t Node = kFszNone;
  int32_t Line = kFszNone, Seg = kFszNone, SpanFirst = kFszNone, SpanLast = kFszNone;
  int32_t Region = kFszNone;
  bool Empty() const { return Node == kFszNone && Line == kFszNone && Region == kFszNone; }
  bool operator==(const FszHoverItem&) const = default;
};
// The item of the current step under the pointer at a device point: the
// first node (or slope key node) or region in index order within 5 pixels;
// of the member spans and lines crossed, the last one in line and segment
// order, passing over girder or wall spans already picked (in the point
// tools and the region re-forming the segment alone, passing over marked
// ones except those marked for deletion). Empty when nothing of the step
// lies there, or the step has no hover.
// In the joint step of girders and walls (mode 26, entered once the span
// step has its line, spanLine), the item is a node ending a member of that
// line.
FszHoverItem FszHoverAt(const FszEditor& ed, int32_t x, int32_t y, int32_t spanLine = kFszNone);
// The first node in index order within 5 pixels of (x, y) that ends a
// member of the line; kFszNone when none.
int32_t FszLineNodeAt(const FszEditor& ed, int32_t line, int32_t x, int32_t y);
// The item a release at the point finds: the first node, segment (with its
// span) or region there.
FszHoverItem FszItemAt(const FszEditor& ed, int32_t x, int32_t y);
// The hover mark of the members bounding the region under the pointer.
inline constexpr int32_t kFszOutlineHover = -1;
// The members (line, segment) bounding a region: its outline entries up to
// the first empty one (above 9000).
std::vector<std::pair<int32_t, int32_t>> FszRegionOutline(const FszSlabRec& r);
// The pointer went from region `from` to region `to` of the current group
// (kFszNone for none): the members bounding the one left lose the hover
// mark, those bounding the one found take it. Members carrying another
// mark keep it.
void FszMoveRegionHover(FszEditor& ed, int32_t from, int32_t to);
// True when the pointer found an item other than the one highlighted; in
// the span step only another line counts. Empty space changes nothing.
bool FszHoverMoved(const FszEditor& ed, const FszHoverItem& before, const FszHoverItem& now);

// Marks or unmarks a whole line for the slope (every member's Sel).
void FszToggleSlopeLine(FszEditor& ed, int32_t line);
// The key node (Mark above 10002) at a device point, or kFszNone.
int32_t FszSlopeKeyNodeAt(const FszEditor& ed, int32_t x, int32_t y);
// The height text of a key node: "*" when none is given.
std::string FszSlopeHeightText(const FszEditor& ed, int32_t node);
// Stores the typed height of a key node: "初期化" or a text beginning with
// "*" gives none (9999). False, with the notice, for a text that is no
// number.
bool FszSetSlopeHeight(FszEditor& ed, int32_t node, const std::string& text);

// --- wall end bars -------------------------------------------------------------------

// A kind's name without its first character ("D13" gives "13").
std::string FszBarKindDigits(int32_t kind);
// The two kinds (1 … 20, 0 none) a typed bar text names, as "k1/k2".
std::string FszBarPairIndexText(const std::string& text);
// The bar and count texts an end-bar node shows ("13.16", "2.3").
void FszWallEndBarTexts(const FszIronRec& iron, std::string& bars, std::string& counts);
// Gives every picked node the bars typed: the bar text (a diameter, or two
// joined by ".") and the count text ("2", or "2.3"). False, with the
// notice, when a count is no whole number.
bool FszSetWallEndBars(FszEditor& ed, const std::string& bars, const std::string& counts);

// Applies the entry to every picked record of the current group and step.
// A number field that does not hold a number changes nothing and is
// reported; the result is then false and the picks stay.
bool FszInputTreat(FszEditor& ed, const FszEntry& e, FszLastNames& last);

// The number of a value field: "初期化" and (where the step says so) a
// text beginning with "*" give the reset value; false for a text that is
// not a number.
bool FszEntryNumber(const std::string& text, float& value);

}  // namespace vorb
