// Input on the wall section: a fitting pushed into the wall part and the
// placement code its clamps give, the removal of a placed opening under
// the pointer, and the free opening cut to the part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/PlanModel.h"

namespace vorb {

// The wall part's box on the section (metres).
struct SectionPartBox {
  float Left = 0, Right = 0, Bottom = 0, Top = 0;
};

// The placement code of an opening from the sides it was clamped to (L, R,
// B, T); an "8888" width text gives 12 (top), 10 (bottom) or 11, an "8888"
// height text 13 (left), 15 (right) or 14, the height winning.
int32_t PlacementCode(bool left, bool right, bool bottom, bool top, const std::string& widthText,
                      const std::string& heightText);

// A fitting placed with its anchor at the pointer and pushed inside the
// part (y of the outline positive downwards).
struct FittingPlacement {
  GeoPoint Anchor{};
  bool Left = false, Right = false, Bottom = false, Top = false;
  int32_t Code = 5;
};
FittingPlacement PlaceFittingInPart(const CpxFitting& fx, GeoPoint pointer, const SectionPartBox& part);

// The opening of the current floor on the wall `wall` whose fitting outline
// at its anchor holds the pointer; -1 none. Sizes beyond ±4000 stand for the
// part's sides.
int32_t OpeningUnderPointer(const PlanModel& m, int32_t wall, const SectionPartBox& part, GeoPoint pointer);

// The fitting of an opening's name (a suffix code of 100 or more drops the
// last code/100 characters); the first fitting when the name is not found,
// -1 when there is none.
int32_t FittingForOpening(const PlanModel& m, const FixAllRec& r);

// The free opening drawn on the section made into a fitting: its box cut to
// the part (the clipped size stored as "8888"); `entry` is its list line.
CpxFitting MakeFreeOpening(const CpxFitting& tmpl, float partWidth, float partHeight, std::string& entry);

}  // namespace vorb
