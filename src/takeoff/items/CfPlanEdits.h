// Edits the take-off window makes beside its plan tools: one step back of
// the plan input on Escape, the height typed for the picked core lines of
// the core-line set, and the height of one wall of the open room together
// with the outer wall facing it.
#pragma once

#include <string>
#include <vector>

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

inline constexpr const char* kNothingToStepBack = "これ以上作業は戻れません。他の作業を選択してください。";
inline constexpr const char* kNoWallChosen = "高さを変更する壁を先に壁リストで指定してください。";

// The plan input Escape meets: grid-line input (通り芯) on, and the drawing
// of wall core lines (壁, 芯線組 ON and 作成 together).
struct StepBackModes {
  bool GridInput = false;
  bool WallDrawing = false;
};

// What one step back did, so that the window can follow with its controls.
struct StepBackDone {
  bool GridLineDropped = false;
  bool PanelClosed = false;         // the coordinate panel
  bool ReferenceCancelled = false;  // 計測参照線の指定 is to be unchecked
  bool CoreLineDropped = false;
};

// One step back: the last grid line with grid-line input on; then either
// the coordinate panel closes, or in wall drawing the measuring reference
// is cancelled, else the last core line goes when it has no name (the
// outer frame rebuilt from the rest); a named one stays with a message
// saying so, an empty list gets the notice that nothing is left.
StepBackDone StepBackPlanInput(CfEditor& e, CfGeoWork& w, const StepBackModes& m);

// The two height boxes of the core-line set: the wall or column height and
// the lower waist height of a two-step wall.
enum class CoreHeightBox { Height, LowerWaist };

// Enter in a height box: an empty box gets the box's notice, a text that
// is no number the number message; otherwise, after the question, every
// picked line takes the height in whole millimetres (the wall height also
// in metres) and is unpicked. True when the question was answered Yes.
bool SetPickedCoreLineHeight(std::vector<CfCoreLineRec>& lines, const std::string& text, CoreHeightBox box);

// The outer wall (position in the open room's outer lines) that the room
// line `wall` faces: the nearest one met along the normal through the
// line's midpoint, closer than 9000; -1 when none.
int FindFacingWall(const CfEditor& e, size_t wall);

// Enter in the height box (waist false) or the waist-wall box (waist true)
// of the chosen wall of the open room: the wall (1-based, the wall list's
// choice) is refused before the question when the room has no such wall,
// a text that is no number gets the number message; on Yes the wall takes
// the value, and for the height the outer wall facing it too. True when a
// value was stored (the room is then to be recalculated).
bool SetOpenRoomWallHeight(CfEditor& e, int wall, const std::string& text, bool waist);

// The notice of the initial attributes a new underlay received: its name
// (without a leading "*"), the floor box's text and the slab box's text.
std::string UnderlayInitialAttributesNotice(std::string name, const std::string& floor, const std::string& slab);

}  // namespace vorb
