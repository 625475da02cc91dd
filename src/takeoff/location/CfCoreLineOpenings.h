// Openings placed on the core lines of the current underlay: the preview
// that finds the wall line under the pointer and the two ends of an opening
// of the chosen width on it (centred between the two faces of a wall drawn
// with two lines), the click that places the opening there or asks to
// delete the one already there, the openings marked under the pointer and
// their deletion. Plan coordinates in metres.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// What the placement of one opening takes from the window: the chosen row
// of the opening list (index and text; −1 none), the shown underlay's name
// ("" when no underlay image is chosen), the position (0 掃, 1 腰, 2 天) and
// the sill box's text (metres; "", "C" or "c" for the default sill).
struct CfOpeningChoice {
  int Row = -1;
  std::string RowText;
  std::string Underlay;
  int Position = 0;
  std::string SillText;
};

// The preview of a pointer move at (px, py): every core line loses its pick;
// the wall line nearest to the pointer (foot closer than 0.3 m; exterior
// kind 0, no "柱" or "Dmy") is picked (second word 1) and the two ends of
// the opening are computed (OpeningEnds, OpeningPreviewFound). Returns the
// picked line (−1 none). A row that gives no width ("[R=" circles, a free
// width) previews nothing.
int PreviewOpeningOnCoreLine(CfEditor& e, CfGeoWork& w, float px, float py, const std::string& rowText);

// The placed opening whose outline the line through (mx, my) at right
// angles to the wall line `along` crosses within reach of that point (−1
// none).
int PlacedOpeningAt(const CfEditor& e, const CfCoreLineRec& along, float mx, float my, float reach);

// The click on the picked core line `line`: the ends are the preview's, or,
// with midLine, those of an opening of the row's width in the middle of the
// line. With an opening already there, asks to delete it (Yes removes it,
// the others keeping their order); otherwise appends the new opening (an
// "OPB"/"OPC" row covers the whole line). False when nothing changed.
bool PlaceOrDeleteOpening(CfEditor& e, CfGeoWork& w, int line, bool midLine, const CfOpeningChoice& c);

// Marks (link 1) the placed opening whose outline passes within 0.1 m of
// the pointer, the nearest one; every other loses its mark. Returns it (−1
// none).
int TrackFittingUnderPointer(CfEditor& e, float px, float py);
// Removes the marked openings from both lists, keeping the others' order;
// returns how many.
int DeleteMarkedFittings(CfEditor& e);

}  // namespace vorb
