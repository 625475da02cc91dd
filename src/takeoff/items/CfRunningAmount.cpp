#include "takeoff/items/CfRunningAmount.h"

#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfRoomSteps.h"

namespace vorb {

namespace {
double RawAmount(const std::vector<CfItemRec>& items) {
  double sum = 0;
  for (const CfItemRec& it : items) sum += static_cast<double>(it.Quantity()) * it.UnitPrice();
  return sum;
}
}  // namespace

float RunningAmount(const TComplexFormulaData& d, const CfEditor& e) {
  double sum = RawAmount(d.CfRoomItems);
  if (e.RoomEditState > 1) {
    // The open room's mark is its position + 1 among the rooms; 0 for a
    // room not registered yet.
    const int32_t mark = e.Room.room.I32(0);
    if (mark >= 1 && static_cast<size_t>(mark) <= d.CfRooms.size())
      sum -= RawAmount(TakeRoomRecords(d, static_cast<size_t>(mark - 1)).items);
    sum += RawAmount(e.Room.items);
  }
  return static_cast<float>(RoundToThousand(sum));
}

}  // namespace vorb
