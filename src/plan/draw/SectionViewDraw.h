// The wall section's surroundings and fittings: the ruler above it (the
// stations along the section and the distances between them), the ruler
// beside it (the floor levels and storey heights), the beam level label,
// a fitting placed on the section, and the three-pixel tick of a slit or
// face under the pointer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "plan/section/PlanSection.h"
#include "plan/draw/MashiSectionDraw.h"

class QPainter;

namespace vorb {

inline constexpr uint32_t kFittingFill = 0xB8DBE9;  // RGB of the section's fitting fill

// A station mark of the ruler above: its position along the section
// (metres) and its name ("setbk" shown as ".", empty not drawn).
struct SectionMark {
  float Position = 0;
  std::string Name;
};
std::string SectionMarkText(const std::string& name);

// The ruler above, `width` × `height` pixels; the picked line (x in metres)
// drawn red three pixels wide when `picked`.
void PaintSectionRulerX(QPainter& p, const SectionViewTransform& t, int width, int height,
                        const std::vector<SectionMark>& marks, bool picked = false, float pickedX = 0);

// The level label of floor entry i of n: " R" for the top, else the name of
// entry i + 1 cut before "/" and without a final "F", then "SL ".
std::string SectionLevelLabel(int32_t entry, int32_t floorCount, const std::vector<std::string>& floorNames);

// The ruler beside: a line at the top of every floor entry (storey heights
// indexed by entry, names by entry), the storey height of the next one
// between them with three decimals.
void PaintSectionRulerY(QPainter& p, const SectionViewTransform& t, int width, int height, int32_t floorCount,
                        const std::vector<float>& storeyHeights, const std::vector<std::string>& floorNames);

// The beam level label: name + " 梁天SL" + top + "  梁底SL" + bottom, both in
// millimetres above the current floor's level `base`.
std::string BeamLevelsText(const std::string& name, float top, float bottom, float base);

// A fitting placed on the section at its anchor (outline y downwards),
// filled when emphasised and outlined black (white otherwise); shape 14
// its three sides and its arc, shape 15 its circle.
void DrawPlacedFitting(QPainter& p, const SectionViewTransform& t, const CpxFitting& fx, GeoPoint anchor,
                       bool emphasised);

// A fitting at its stored anchor on a room's section: filled and outlined
// black, its name in 8-point magenta on the fill colour centred on the
// anchor, 14 pixels above the bottom of a box `boxHeight` high.
void DrawFittingOnSection(QPainter& p, const SectionViewTransform& t, const CpxFitting& fx, GeoPoint anchor,
                          int boxHeight);

// A placed opening on a section part: its fitting (index into the plan's
// fittings) sized to the part when it is as wide or as high as the part,
// drawn at the anchor. A fitting or part that cannot be found is logged
// and nothing is drawn (false).
bool DrawPlacedOpening(QPainter& p, const SectionViewTransform& t, const PlanModel& m,
                       std::span<const CpxPlanObject> parts, std::span<const CpxOutlineVertex> vertices,
                       int32_t part, int32_t fitting, GeoPoint anchor, bool emphasised);
inline bool DrawPlacedOpening(QPainter& p, const SectionViewTransform& t, const PlanModel& m, const SectionFloor& sf,
                              int32_t part, int32_t fitting, GeoPoint anchor, bool emphasised) {
  return DrawPlacedOpening(p, t, m, sf.Parts, sf.Vertices, part, fitting, anchor, emphasised);
}

// A segment drawn three times, each stroke one pixel further in the
// direction of the face code (1, 5, 9 up; 2, 6, 10 left; 3, 7, 11 down;
// 0, 4, 8 right); red or green.
void DrawSectionTick(QPainter& p, const SectionViewTransform& t, bool red, const GeoSeg& s, int32_t face);

}  // namespace vorb
