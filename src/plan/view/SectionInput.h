// Input on the wall section: a fitting pushed into the wall part and the
// placement code its clamps give, the removal of a placed opening under
// the pointer, and the free opening cut to the part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/FinishingEngine.h"
#include "plan/model/PlanModel.h"
#include "plan/model/PlanOpenings.h"
#include "plan/section/WallSection.h"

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
// last code/100 characters); -1 when no fitting has that name (nothing is
// then drawn, hit or placed for the opening).
int32_t FittingForOpening(const PlanModel& m, const FixAllRec& r);

// The free opening drawn on the section made into a fitting: its box cut to
// the part (the clipped size stored as "8888"); `entry` is its list line.
CpxFitting MakeFreeOpening(const CpxFitting& tmpl, float partWidth, float partHeight, std::string& entry);

// A click on the section in the openings mode with a fitting chosen: an
// opening of the current wall under the pointer is taken out of the
// floor's list (Removed, its former index), its fixtures first (through
// the engine), the rooms' references to it after; otherwise the fitting, sized to
// the part, is pushed into it and the opening record to store is left in
// `work` (flag 0, word 0, the fitting's name, the placement code, the
// anchor) for the wall section to place (Placed). A right click does
// nothing.
struct SectionClick {
  enum class Action { None, Removed, Placed } Act = Action::None;
  int32_t Opening = -1;
  FittingPlacement Placement;
};
SectionClick SectionOpeningClick(PlanModel& m, FinishingEngine& engine, int32_t wall, const SectionPartBox& part,
                                 GeoPoint pointer, int32_t fitting, uint8_t pressBits, FixAllRec& work);

// A click on the section in the slit mode, only while a slit, opening face
// or wall edge is marked: a slit under the pointer (hoverSlit below 9000)
// is deleted from its floor's slits (Removed), otherwise a new slit is
// placed along the marked face (Placed; None when the wall section could
// not place it). A right click does nothing.
enum class SlitClick { None, Removed, Placed };
SlitClick SectionSlitClick(PlanModel& m, PlanSection& sec, WallSectionState& s, bool markShown, int32_t hoverSlit,
                           int32_t sectionFloor, uint8_t pressBits);

// Why a fitting preview cannot be drawn ("pixpermmv異常" without a section
// scale or snap step, "DrawFixtureV/fxobj" for a fitting outside the list);
// empty when it can. The caller logs the text and skips the drawing: it
// arises while painting and moving the pointer.
std::string FittingPreviewFault(double sectionScale, float snapStep, int32_t fitting, size_t fittingCount);
// Likewise for a placed fitting: "DrawSetFixtureV/fx" (fitting),
// "DrawSetFixtureV/objpt" (wall part) or "DrawSetFixtureV/j" (the part's
// vertices); the part is only looked at for a whole-width or -height fitting.
std::string PlacedFittingFault(const CpxFitting* fx, int32_t fitting, size_t fittingCount, int32_t part,
                               size_t partCount, int32_t first, int32_t end, size_t vertexCount);

// Whether a size text stands for the whole width or height of the part.
bool WholeSize(const std::string& sizeText);
// The fitting as drawn on a part of the given width and height: a whole
// width (shape 15: the width for both) puts its outline's x at ± half the
// part's width, a whole height its y at ± half the part's height.
CpxFitting FittingSizedToPart(const CpxFitting& fx, float partWidth, float partHeight);

// The plan point d metres from the start of plan object `object` of the
// current floor along the line from its start (the first point of its run's
// first node) to its end (the second point of its run's last node): the
// second crossing of the circle of radius d about the start with that line
// when there are two, else the first. False when the object, its nodes or a
// crossing is missing.
bool WallPositionOnPlan(const PlanModel& m, int32_t object, float d, GeoPoint& at);

}  // namespace vorb
