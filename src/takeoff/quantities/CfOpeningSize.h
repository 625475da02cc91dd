// The size of an opening on a room wall: its width and height from its
// label ("…:name[w*h]"), its outline in the wall's elevation (metres along
// the wall and above the floor) and its sill from the opening placed on
// the core line; the widths and areas the measures deduct.
#pragma once

#include <utility>

#include "takeoff/data/CfData.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The width and height of an opening's label: the numbers after the first
// "[" up to "*" and after that "*" (up to "]"); 0 for what is no number.
std::pair<float, float> OpeningLabelSize(const CfOpeningIndexRec& o);
// The sill height (m) of the core-line opening that the opening's first
// outline segment names; 0 without one.
float OpeningSill(const TComplexFormulaData& d, const CfEditor& e, const CfOpeningIndexRec& o);

// The area of the opening's outline in the wall's elevation, and the summed
// chords that the level line at height h cuts from it.
float OpeningOutlineArea(const CfEditor& e, const CfOpeningIndexRec& o);
float OpeningChordsAt(const CfEditor& e, const CfOpeningIndexRec& o, float h, float* ofOneMetre = nullptr);

// Measures of the opening o of the edited room, by mode:
// 0: a = the width at floor level (outline segments with both ends below
//    0.001 in height);
// 5: a = the summed chords that the level line at height value cuts from
//    the outline, b = those of 1 m or more (both 0 at value 0);
// 6: a, b = the area above and below height value (the label's size on the
//    sill, held within the wall height); at value 0 a = the outline's area.
// Any other mode gives 0, 0.
std::pair<float, float> ParseBracketSize(const TComplexFormulaData& d, const CfEditor& e, const CfOpeningIndexRec& o,
                                         int mode, float value, float wallHeight);

}  // namespace vorb
