/*
 * Builds the default NunoLst entry and void record, empties openings, picks the void-flag byte by
 * slab kind and splits column hoop codes into items.
 */
#include "lists/LstRecords.h"

namespace vorb {

NunoLstEntry NewNunoLstEntry() {
  NunoLstEntry e;
  e.Name = kNunoNone;
  return e;
}

VoidLstRec NewVoidLstRec() {
  VoidLstRec v;
  v.XU = v.YU = v.XD = v.YD = "S/4";
  return v;
}

void ClearOpenings(VoidLstRec& v) {
  for (int j = 0; j < VoidLstRec::kOpenings; ++j) {
    v.OpenPos[j].clear();
    v.OpenSizeX[j] = 0;
    v.OpenSizeY[j] = 0;
    v.OpenDedCon[j] = 0;
    v.OpenDedKata[j] = 0;
    v.OpenDedRebar[j] = 0;
  }
}

uint8_t VoidFlag(int32_t kind, const VoidLstRec& v) { return kind == kLstRPlate ? v.Flag1 : v.Flag0; }

void SetVoidFlag(int32_t kind, VoidLstRec& v, uint8_t flag) {
  (kind == kLstRPlate ? v.Flag1 : v.Flag0) = flag;
}

// Current codes round-trip, e.g. 305 gives C item 2, G item 4, Code 305; an older 1 gives C item
// 1, G item 0, Code 201.
HoopItems DecodeHoopCode(int32_t hoopCode) {
  HoopItems h;
  if (hoopCode < 11) {
    h.CItem = hoopCode;
    h.GItem = hoopCode == 1 ? 0 : hoopCode;
  } else {
    h.CItem = hoopCode / 100 - 1;
    h.GItem = hoopCode % 100 - 1;
  }
  h.Code = (h.CItem + 1) * 100 + h.GItem + 1;
  return h;
}

// Example: Times 103 gives item 3.
int32_t WidthTieRangeItem(int32_t times) { return times < 100 ? 0 : times - 100; }

}  // namespace vorb
