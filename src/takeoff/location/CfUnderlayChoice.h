// The underlay images of the take-off window without the window: the
// chooser's entries from the image files of the work folder, the stored
// settings of a chosen image, the floor guessed from an image's name, the
// change of the current underlay (its lists written back before another
// is loaded), the work state that belongs to one underlay, the room a row
// of the room list stands for, and the mini locator's mapping and pick.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

namespace fs = std::filesystem;

// Entry 0 of the chooser: no underlay.
inline constexpr const char* kNoUnderlayEntry = "*背景壁紙None";

// A name that may stand for an underlay image: one plain file name of the
// work folder (no folder part, no separator, not "." or "..").
bool PlainUnderlayName(const std::string& name);
// The chooser's entries: kNoUnderlayEntry, then the plain files of the
// folder whose upper-cased name holds "JPG" or "BMP" and no "_", sorted by
// name; "*" in front of one that a record of underlays names (any case).
std::vector<std::string> UnderlayListEntries(const fs::path& work, const std::vector<CfUnderlayRec>& underlays);
// The entry name without its one leading "*".
std::string ShownUnderlayName(const std::string& entry);
// The first record naming the image (any case), or -1.
int FindUnderlayRecord(const std::vector<CfUnderlayRec>& underlays, const std::string& name);
// The image file of an underlay name in the work folder, any case; none
// for a name that is no plain file name.
std::optional<fs::path> UnderlayImageFile(const fs::path& work, const std::string& name);

// The floor box's entry (0 at the top) whose floor name, the text before
// its first "/", is not empty and occurs in the image name: "2F-plan.jpg"
// gives the entry of the floor "2F". floorNames are the box's floor names
// from the top down; -1 when none occurs.
int GuessFloorBoxIndex(const std::vector<std::string>& floorNames, const std::string& image);

// The floor entry of an underlay registered next: one above the highest
// floor entry of the underlays (−1 without any), when that stays below the
// floor box's count plus 2; otherwise 2; never below 2.
int32_t NewUnderlayFloor(const std::vector<CfUnderlayRec>& underlays, int floorBoxCount);
// An image calibrated to scale: a registered one (any case) only takes the
// new scale; another gets its record (its name as its own set, the floor
// and the slab in metres) and a multiplier entry of 1. Returns the record's
// position.
int RegisterUnderlay(TComplexFormulaData& d, const std::string& name, float scale, int32_t floor, float slab);

// The current underlay changes to the core-line set setName: the current
// grid lines and core-line data are written back into the lists of all
// underlays first, then the set's grid lines, core lines, openings and
// beams are loaded.
void SwitchCurrentUnderlay(TComplexFormulaData& d, CfEditor& e, const std::string& setName);

// The plan input's work state that belongs to one underlay goes: the
// pointer marks, the line being drawn and the coordinate panel's place.
void ResetUnderlayWorkState(CfEditor& e);

// The question asked before a step to a room made on another underlay;
// the room name is cut so that the text up to it stays within 110 bytes.
std::string OtherUnderlayQuestion(const std::string& roomName, const std::string& underlay);

// The mini locator: pixels per millimetre and the origin (bottom left).
struct CfLocatorView {
  float Scale = 0;
  int32_t OriginX = 0, OriginY = 0;
};
// The locator of a box of w × h pixels showing a bitmap of bitmapWidth
// pixels calibrated at baseScale; scale 0 without a bitmap.
CfLocatorView LocatorViewOf(int w, int h, int bitmapWidth, float baseScale);
// Rooms outlined in the locator, in list order: outlined (built) rooms of
// the tab made on the shown image (its name with or without a "*").
std::vector<size_t> LocatorRooms(const TComplexFormulaData& d, int page, const std::string& shown);
// The highlighted room of the locator (the last with a mark above 9000), or -1.
int LocatorHighlight(const TComplexFormulaData& d, int page, const std::string& shown);
// The hover pick at locator pixel (x, y): every mark above 9000 goes, and
// the first locator room whose outline holds the point is returned (-1
// none). The caller marks it 9999 once its row of the room list is found.
int PickLocatorRoom(TComplexFormulaData& d, CfGeoWork& w, int page, const std::string& shown, const CfLocatorView& v,
                    int x, int y);
// The caption of the locator's label: the highlighted room's name with its
// plan area ("名[12.35m2]"), else "場所".
std::string LocatorCaption(const TComplexFormulaData& d, int highlighted);

}  // namespace vorb
