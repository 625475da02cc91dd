/*
 * Colours the floor's walls by their wall material, both on the plan and as swatches for the
 * wall-type list. A material code comes from the fragments a name contains, and a colour from that
 * code. WallTypeSwatches matches each "*" item of the list to a plan object of the same type name.
 * FillSecondaryWallObjects fills the outlines of kind-5 objects, optionally only those named in
 * one chosen item.
 */
#include "finishing/draw/FiniWallColours.h"

#include <array>

#include "finishing/draw/FiniRoomPaint.h"
#include "plan/model/PlanOpsUtil.h"

namespace vorb {

namespace {

// Order matters: the index of a fragment is its material code, and the colour table uses the same
// indexes.
constexpr std::array<const char*, 7> kFragments{"ALC", "押出", "LGS", "CB", "遮音", "耐火", "木軸"};
// Eight colours: one per fragment, plus index 7 for a name that holds none of them.
constexpr std::array<QRgb, 8> kColours{qRgb(255, 128, 64), qRgb(255, 225, 225), qRgb(0, 0, 255),
                                       qRgb(0, 255, 255), qRgb(0, 128, 0),     qRgb(255, 0, 0),
                                       qRgb(192, 89, 27), qRgb(128, 128, 0)};

bool Secondary(const std::string& name) { return !name.empty() && name[0] == '*'; }

}  // namespace

// Every fragment is tested and a later match overwrites an earlier one. For example, "ALC耐火"
// matches 0 and then 5, giving 5. A name that matches nothing, or an empty name, gives 7.
int32_t WallMaterialCode(const std::string& name) {
  int32_t code = 7;
  for (size_t k = 0; k < kFragments.size(); ++k)
    if (name.find(kFragments[k]) != std::string::npos) code = static_cast<int32_t>(k);
  return code;
}

QRgb WallMaterialColour(int32_t code) {
  // A negative code or one past the table falls back to the colour of code 7.
  return code >= 0 && static_cast<size_t>(code) < kColours.size() ? kColours[static_cast<size_t>(code)] : kColours[7];
}

std::vector<std::pair<int32_t, QRgb>> WallTypeSwatches(const PlanFloor& fl, const std::vector<std::string>& items) {
  std::vector<std::pair<int32_t, QRgb>> out;
  for (size_t k = 0; k < items.size(); ++k) {
    // Only items starting with "*" get a swatch; the others are skipped and keep no entry.
    if (!Secondary(items[k])) continue;
    // The type is the text before the first "["; an item without "[" is used whole, because find
    // returns npos.
    const std::string type = items[k].substr(0, items[k].find('['));
    for (const CpxPlanObject& o : fl.PlanObjects)
      if (o.Name == type) {
        out.emplace_back(static_cast<int32_t>(k), WallMaterialColour(WallMaterialCode(o.Name)));
        // One swatch per item is enough, so the search stops at the first object carrying the
        // type.
        break;
      }
  }
  return out;
}

void FillSecondaryWallObjects(QPainter& p, const PlanModel& m, const std::vector<std::string>& items, int32_t chosen) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  // Item 0 and any index outside the list mean no filter. Only an index from 1 to size-1 narrows
  // the fill.
  const bool filtered = chosen > 0 && static_cast<size_t>(chosen) < items.size();
  for (const CpxPlanObject& o : fl.PlanObjects) {
    if (o.Kind != 5) continue;
    // The test is whether the item text contains the wall's name, not whether the two are equal.
    if (filtered && items[static_cast<size_t>(chosen)].find(o.Name) == std::string::npos) continue;
    const QRgb colour = Secondary(o.Name) ? WallMaterialColour(WallMaterialCode(o.Name)) : kPlainWallColour;
    FillPlanOutline(p, m.View, planops::OutlinePoints(fl, o), colour, QPainter::CompositionMode_SourceOver);
  }
}

}  // namespace vorb
