/*
 * Looks up a plan object's member name in the model's footing, girder, wall and slab lists and
 * copies the found sizes into the model's working values. Each lookup takes the last record with
 * an equal name and stores its index in the model's matching current-item field. When no record
 * matches, the sizes fall to fixed values, and the current-item index and the girder bars keep
 * whatever they held before.
 */
#include "plan/model/PlanSectionLookup.h"

#include <vector>

namespace vorb {

namespace {

// Index of the last record named exactly `name`, -1 when none is.
template <class R>
int32_t LastNamed(const std::vector<R>& list, std::string_view name) {
  // Scanning to the end rather than stopping at the first match makes the later of two equal names
  // win.
  int32_t found = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Name == name) found = static_cast<int32_t>(i);
  return found;
}

// The girder record's bars by their place in the stored record: the side
// bars at byte 252, the hoops at byte 392.
const RebarSlot& GirderSlotAt(const GirderLstRec& g, size_t at) {
  // The byte offset less 84, divided by the slot size, gives the slot's position in stored order;
  // kSlotOrder maps that position to a 1-based index into Slots.
  const size_t stored = (at - 84) / RebarSlot::kSize;
  return g.Slots[static_cast<size_t>(GirderLstRec::kSlotOrder[stored] - 1)];
}

}  // namespace

void FindFootingColumnSection(PlanModel& m, std::string_view name) {
  const int32_t i = LastNamed(m.Lists.Footing, name);
  // Both heights are cleared before the lookup so an unlisted name leaves 0 rather than the
  // previous footing's heights.
  m.FootingHeight1 = 0;
  m.FootingHeight2 = 0;
  if (i < 0) return;
  m.CurFootingItem = i;
  const FootingLstRec& f = m.Lists.Footing[static_cast<size_t>(i)];
  m.FootingHeight1 = f.BaseHeight;
  m.FootingHeight2 = f.SlopeHeight;
}

void FindGirderSection(PlanModel& m, std::string_view name) {
  int32_t floor = m.CurFloor;
  // A name starting with F or f uses girder list entry 1 whatever the current floor is.
  if (!name.empty() && (name[0] == 'F' || name[0] == 'f')) floor = 1;
  // A floor outside the girder lists counts as no match and gets the default 0.3 x 0.6 section.
  if (floor < 0 || static_cast<size_t>(floor) >= m.Lists.Girder.size()) floor = -1;
  const int32_t i = floor < 0 ? -1 : LastNamed(m.Lists.Girder[static_cast<size_t>(floor)], name);
  if (i < 0) {
    m.MemberWidth = 0.3f;
    m.MemberDepth = 0.6f;
    return;
  }
  m.CurGirderItem = i;
  const GirderLstRec& g = m.Lists.Girder[static_cast<size_t>(floor)][static_cast<size_t>(i)];
  m.MemberWidth = g.WidthB;
  m.MemberDepth = g.DepthB;
  m.GirderSideSlot = GirderSlotAt(g, 252);
  m.GirderHoopSlot = GirderSlotAt(g, 392);
}

void FindWallSection(PlanModel& m, std::string_view name) {
  const int32_t i = LastNamed(m.Lists.Wall, name);
  // Set before the lookup so an unlisted name ends with 0.15.
  m.MemberWidth = 0.15f;
  if (i < 0) return;
  m.CurWallItem = i;
  m.MemberWidth = m.Lists.Wall[static_cast<size_t>(i)].ThickTop;
}

void FindSlabSection(PlanModel& m, std::string_view name) {
  m.SlabThickness = 0;
  const int32_t i = LastNamed(m.Lists.Slab, name);
  if (i < 0) return;
  m.CurSlabItem = i;
  m.SlabThickness = m.Lists.Slab[static_cast<size_t>(i)].Thickness;
}

}  // namespace vorb
