// The room frame panel of the room header (Panel74) and the gate in front
// of a typed room line. While a room is taken from the schedule over a
// chosen underlay the panel asks for the frame the room fits in (red);
// once typed as width*depth it shows the frame (blue). Over an underlay
// whose picture is shown, Enter in the line input instead takes the typed
// length as the real length of the room's first line and rescales the
// underlay by it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "takeoff/items/CfEditor.h"

namespace vorb {

// The guidance shown when the frame is asked for and the text is no
// width*depth.
extern const char* const kRoomFrameGuide;

// A schedule room taken while no room is open: the panel asks for the
// frame over a chosen underlay; without one it shows the frame, whose
// width and depth are 0.
void MarkRoomFrameOnTake(CfEditor& e, bool underlayChosen);
// After a registration: over a chosen underlay, a room without lines asks
// for its frame again ("0.00*0.00").
void AskRoomFrameAfterRegister(CfEditor& e, bool underlayChosen);

// What Enter in the line input does before a typed line is added.
enum class TypedLineGate {
  AddLine,         // go on: the typed text becomes the next line
  Done,            // handled here (frame taken, a message shown, or the start point set)
  ScaleFirstLine,  // the text is the real length of the room's first line
};
// The typed text is the line input (e.LineInput); a frame taken or refused
// empties it.
TypedLineGate GateTypedRoomLine(CfEditor& e, bool underlayChosen, bool underlayShown);

// The scale of the underlay (pixels per millimetre of the image's own
// pixels) from the first room line's end points in plan pixels and its
// typed real length in metres; in the whole-image view the picture is
// shown `shownWidth` wide for `bitmapWidth` image pixels. A message and
// nothing when the text is no positive length or the line has no length.
std::optional<float> ScaleOfFirstRoomLine(const std::array<int32_t, 4>& pixels, const std::string& typed,
                                          bool wholeImage, int bitmapWidth, int shownWidth);

}  // namespace vorb
