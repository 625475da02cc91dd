// The exterior work of the finishing engine: the rooms' exterior parts of
// the chosen zones and the figures of one room.
#include "finishing/FiniEngine.h"
#include "finishing/FiniOuterParts.h"
#include "finishing/FiniOuterQuantities.h"

namespace vorb {

FiniRun FiniEngine::AutoCreateRoomOuterParts(PlanModel& m, std::vector<OutFacedZoneRec>& zones,
                                             const std::vector<int32_t>& chosen, const OuterPartConditions& c) {
  for (int32_t z : chosen) {
    if (z < 0 || static_cast<size_t>(z) >= zones.size()) continue;
    OutFacedZoneRec& zone = zones[static_cast<size_t>(z)];
    // The zone's perimeter line, as the exterior faces' step builds it.
    std::vector<CpxRoomLine>& lines = m.Cur().RoomEdit.Lines;
    lines.clear();
    BuildOuterFaceOffsetLine(m, zone.First, zone.End);
    std::vector<GeoPoint> perimeter;
    for (const CpxRoomLine& l : lines) perimeter.push_back({l.X1, l.Y1});
    // A zone whose faces lie outside the floor's face lines is skipped.
    if (!CreateZoneOuterParts(m, zone, perimeter, c)) continue;
    if (!ZoneComputed(zone.Name)) zone.Name += kZoneDone;
  }
  return FiniRun::Done;
}

std::vector<float> FiniEngine::RoomOuterQuantities(PlanModel& m, int32_t room, float openingLimit) {
  const OuterQuantities q = CalcRoomOuterFaceQty(m, room, openingLimit);
  return {q.begin(), q.end()};
}

}  // namespace vorb
