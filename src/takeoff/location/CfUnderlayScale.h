// The records of an underlay image's calibration and adjustment: the scale
// stored with a registered underlay, a newly calibrated underlay registered
// with its floor and core-line set, and an adjusted copy of the image
// ("AJ-" + its name) taking the place of the underlay it was made from.
#pragma once

#include <cstdint>
#include <string>

#include "takeoff/data/CfData.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The position of the named underlay in CfUnderlays, -1 when it is not
// registered.
int FindUnderlay(const TComplexFormulaData& d, const std::string& name);

// Replaces the scale of the named underlay (and of its own core-line set);
// false when the image is not registered.
bool StoreUnderlayScale(TComplexFormulaData& d, CfEditor& e, const std::string& name, float scale);



// The core-line set of a calibrated image: a current set stays as it is;
// without one the image's stored set is taken, and only when it has none a
// new set is made (16 zero bytes, the name, the scale at +80). True when a
// set was made.
bool TakeCoreLineSet(TComplexFormulaData& d, CfEditor& e, const std::string& name, float scale);

// An adjusted image written as `name` ("AJ-…", a plain file name) takes the
// place of the shown underlay `shown`:
// - already registered: nothing is added;
// - otherwise a record is added with the scale, the floor, slab and
//   multiplier of the current underlay, and as set the new name (main) or
//   the current underlay's set (sub). A main underlay's grid lines, core-line
//   set, openings, beams and rooms move over to the new name.
// The record of the unadjusted image (name without "AJ-") goes unless a
// room still names it. roomsFollow: a sub underlay's rooms move over too
// (a turned picture replaces the image they were drawn on). Returns the
// file name to select.
struct CfAdoptResult {
  std::string Name;       // base + ".jpg"
  bool Added = false;     // a new record was added
  bool OldRemoved = false;
};
CfAdoptResult AdoptAdjustedUnderlay(TComplexFormulaData& d, CfEditor& e, const std::string& name,
                                    const std::string& shown, bool main, float scale, bool roomsFollow = false);
// The JPEG an adjusted image `name` is written as: its name up to the first
// "." and ".jpg".
std::string AdjustedJpegName(const std::string& name);

}  // namespace vorb
