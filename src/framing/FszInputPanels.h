// What the info panels of the framing-plan editor list and offer beside the
// value boxes: the opening and step lines of a region or wall with their
// deletion, the same-name marks, the member-name list, the values shown for
// an item, the panel's place on the plan, the rotation of several nodes along a
// line, and the segments chosen as no boundary for the region re-forming.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framing/FszEditor.h"
#include "framing/FszInput.h"

namespace vorb {

// --- the text of the info panel ------------------------------------------------

// What the panel says of the item at a device point: a node's streets and
// the storey height ("[Y1:X1]#3 *=3.500"), a span's line, the streets at
// its ends and its length ("(Y1:X1-X2)*6.000m"), a region ("Slab : #1"),
// a line in the span step ("(Y1)  [#1,2]") and a key node of the slope
// ("(Y1:X1) *=3.500"). Empty when nothing of the step lies there.
std::string FszInfoLabel(const FszEditor& ed, int32_t x, int32_t y);
// The same text for an item found by the pointer.
std::string FszHoverLabel(const FszEditor& ed, const FszHoverItem& item);

// --- refused picks ---------------------------------------------------------------

// The refusal of the nodes picked for a height (footings and columns
// together) or a G.L. (a column among them); empty when the pick stands.
std::string FszNodePickRefusal(const FszEditor& ed);

// --- lists of openings and steps ----------------------------------------------

// The lines of a region's openings ("[5]1.2*0.6     1": position as one
// hexadecimal digit, the text padded to 13 characters, the multiplier) or
// steps ("[C] L*0.15").
std::vector<std::string> FszRegionItemLines(const FszSlabRec& r, bool openings);
// The openings placed on the wall run holding (line, seg): "[5] SD1 …    1
// /*-k", k the opening's index in the floor's opening list.
std::vector<std::string> FszWallOpeningLines(const FszEditor& ed, int32_t line, int32_t seg);
// Removes opening (or step) k of a region; the later ones move up a place.
bool FszDeleteRegionItem(FszSlabRec& r, bool openings, int32_t k);
// Removes the opening a wall line names by its "/*-" index.
bool FszDeleteWallOpeningLine(FszFloor& f, const std::string& line);

// --- same names -------------------------------------------------------------------

// The mark of an item that bears the name of the one picked.
inline constexpr int32_t kFszSameName = 7;
// Marks every other node (kind 1), span (girders, walls: the first member
// of a span not picked) or region of the current group that bears the
// name; `except` is the node or region picked or hovered, and a member
// span holding segment exceptSeg of exceptLine is the span hovered.
// Returns the count marked.
int32_t FszMarkSameNames(FszEditor& ed, const std::string& name, int32_t except, int32_t exceptLine = kFszNone,
                         int32_t exceptSeg = kFszNone);
// The info text with the same-name count: "*" + (count + 1) after the text
// for nodes, girders and walls; "同名耐圧*n" and "同名ｽﾗﾌﾞ*n" for regions.
std::string FszSameNameLabel(int32_t group, const std::string& text, int32_t count);
// Every same-name mark back to 0.
void FszClearSameNames(FszEditor& ed);

// --- the member-name list ---------------------------------------------------------

// "初期化", then one line per member of the group's list for the floor:
// the name padded to 6 characters and its sizes ("F1    <1.20*1.20/H=…>").
std::vector<std::string> FszListNames(const FszEditor& ed, int32_t group);
// The name of a list line: the text before its first "<", trimmed.
std::string FszListNameOf(const std::string& line);

// --- what the info panel shows ----------------------------------------------

// The values of an item; a record without a name shows the last name
// applied to its kind.
FszInfoValues FszInfoOf(const FszEditor& ed, const FszLastNames& last, const FszHoverItem& item);
// A record without a name shows the last name applied to its kind.
FszInfoValues FszInfoAt(const FszEditor& ed, const FszLastNames& last, int32_t x, int32_t y);

// --- where the info panel stands ----------------------------------------------------

struct FszPanelPlace {
  int32_t Mode = 0;        // 0 near the mouse, 1 top left, 2 top right, 3 bottom right, 4 bottom left
  int32_t X = 0, Y = 0;    // the mouse on the plan box
  int32_t W = 0, H = 0;    // the panel
  int32_t ViewW = 0, ViewH = 0;    // the visible part of the plan
  int32_t PlanX = 0, PlanY = 0;    // the plan box inside the view (negative when scrolled)
  bool Wider = false, Taller = false;  // the plan box passes the view
};
// The panel's left and top in the view.
std::pair<int32_t, int32_t> FszInfoPanelPos(const FszPanelPlace& p);

// --- rotation of several nodes -----------------------------------------------------

// The line along which the picked nodes stand: the members meeting a
// picked node are counted per line and the first line with the most wins.
// A pick that does not lie along one line (a third member on a line after
// another had more than two, or members of one line in two directions)
// gives kFszNone.
int32_t FszRotationLine(const FszEditor& ed);
// A quarter turn more for every picked node, all taking the turn of the
// last one, and the reference direction of the line: that of its first
// member between two picked nodes, the tangent for an arc, a quarter turn
// when no member joins two picked nodes.
void FszRotateAlongLine(FszEditor& ed, int32_t line);

// --- the drag past the edge of the plan ----------------------------------------------

// The scroll of one tick of the auto-scroll (20 pixels a side) while the
// cursor stands left of, right of, above or below the visible plan.
std::pair<int32_t, int32_t> FszAutoScrollStep(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right,
                                              int32_t bottom);

// The two lines of the message panel of a two-click step, false for a step
// without one.
bool FszMessageLines(int32_t group, int32_t mode, std::string& line1, std::string& line2);

// The height in pixels the info panel is given in a step: its text row (16)
// and the rows of the step's own controls; a step with a list takes the
// list's height and the row of its entry. A step without controls has the
// text row only, two pixels short. Rows that need more at the program's
// font make the panel taller than this.
int32_t FszInfoPanelHeight(int32_t group, int32_t mode, int32_t listHeight);

// --- region re-forming -----------------------------------------------------------------

// Marks a segment as no boundary of the regions (−100), or clears it.
void FszToggleBoundary(FszEditor& ed, int32_t line, int32_t seg);

}  // namespace vorb
