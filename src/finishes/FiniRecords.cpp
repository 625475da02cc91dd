/*
 * Converts older, shorter records to the current layouts by copying byte ranges and short strings
 * to their new offsets, leaving uncopied bytes zero. Older schedule material rows are also
 * filtered and renumbered, and room runs are rebuilt from a row list.
 */
#include "finishes/FiniRecords.h"

namespace vorb {

CfRoomRec ConvertCfRoom(const CfRoomRecOld& old) {
  CfRoomRec r;
  CopyBytes(old, 0, r, 0, 28);
  CopyShortStr(old, 28, 100, r, 28);
  CopyBytes(old, 132, r, 132, 28);
  CopyBytes(old, 168, r, 168, 24);
  CopyShortStr(old, 192, 255, r, 192);
  CopyShortStr(old, 448, 63, r, 448);
  CopyBytes(old, 512, r, 512, 4);
  return r;
}

CfRoomCoreRec ConvertCfRoomCore(const CfRoomCoreRecOld& old) {
  CfRoomCoreRec r;
  CopyBytes(old, 0, r, 0, 16);
  CopyShortStr(old, 16, 100, r, 16);
  CopyBytes(old, 40, r, 120, 4);
  CopyBytes(old, 44, r, 124, 4);
  return r;
}

CfItemRec ConvertCfItem(const CfItemRecOld& old) {
  CfItemRec r;
  CopyBytes(old, 0, r, 0, 16);
  CopyShortStr(old, 16, 100, r, 16);
  CopyShortStr(old, 117, 100, r, 117);
  CopyShortStr(old, 218, 20, r, 218);
  CopyShortStr(old, 239, 100, r, 239);
  CopyShortStr(old, 340, 255, r, 340);
  // From here the old fields sit 256 bytes earlier: 596 lands at 852, 697 at 953, and the Int32 at
  // 800 at 1056.
  CopyShortStr(old, 596, 100, r, 852);
  CopyShortStr(old, 697, 100, r, 953);
  CopyBytes(old, 800, r, 1056, 4);
  return r;
}

CfItemRec ConvertCfItem(const CfItemRecTakeoff& old) {
  CfItemRec r;
  // The take-off layout matches the current one except for bytes 596 to 851, which stay zero.
  CopyBytes(old, 0, r, 0, 596);
  CopyBytes(old, 852, r, 852, 208);
  return r;
}

FiniMasterItem ConvertMasterItem(const FiniMasterItemOld& old) {
  FiniMasterItem r;
  CopyBytes(old, 0, r, 0, 8);
  // Fields from 8 on shift by 4, which leaves bytes 8 to 11 zero.
  CopyBytes(old, 8, r, 12, 4);
  CopyShortStr(old, 12, 100, r, 16);
  CopyShortStr(old, 113, 100, r, 117);
  CopyShortStr(old, 214, 20, r, 218);
  CopyShortStr(old, 235, 100, r, 239);
  return r;
}

FiniMasterLayer ConvertMasterLayer(const FiniMasterLayerOld& old) {
  FiniMasterLayer r;
  CopyBytes(old, 0, r, 0, 8);
  CopyBytes(old, 8, r, 12, 8);
  CopyShortStr(old, 16, 100, r, 20);
  CopyShortStr(old, 117, 100, r, 121);
  CopyShortStr(old, 218, 100, r, 222);
  CopyShortStr(old, 319, 20, r, 323);
  CopyShortStr(old, 340, 100, r, 344);
  return r;
}

ScheduleRoomRec ConvertScheduleRoom(const ScheduleRoomRecOld& old) {
  ScheduleRoomRec r;
  CopyBytes(old, 0, r, 0, 8);
  CopyShortStr(old, 8, 100, r, 8);
  CopyBytes(old, 112, r, 112, 24);
  CopyShortStr(old, 136, 255, r, 136);
  // Bytes 392 to 415 are not copied; each of the six part groups starts at -1, no copy applied.
  for (int g = 0; g < 6; ++g) r.SetI32(392 + 4 * static_cast<size_t>(g), -1);
  return r;
}

std::vector<ScheduleMaterialRec> ConvertScheduleMaterials(const std::vector<ScheduleMaterialRecOld>& old) {
  std::vector<ScheduleMaterialRec> out;
  for (const auto& o : old) {
    int32_t code = o.I32(116);
    int32_t part = code / 100, sub = code % 100;
    // Example: 302 is part 3, sub 2, and is dropped; 301 and 304 are kept, and 304 is stored as
    // 302.
    if (part == 3 && sub != 1 && sub != 4) continue;
    ScheduleMaterialRec r;
    CopyBytes(o, 0, r, 0, 8);
    CopyShortStr(o, 8, 100, r, 8);
    CopyBytes(o, 112, r, 112, 4);
    r.SetI32(116, code == 304 ? 302 : code);
    CopyShortStr(o, 120, 100, r, 120);
    CopyShortStr(o, 221, 100, r, 221);
    CopyShortStr(o, 322, 20, r, 322);
    CopyShortStr(o, 343, 100, r, 343);
    CopyBytes(o, 444, r, 444, 4);
    out.push_back(r);
  }
  return out;
}

void RebuildRoomRuns(std::vector<ScheduleRoomRec>& rooms, const std::vector<ScheduleMaterialRec>& rows) {
  size_t first = 0;
  // i runs one past the end so that the last run is closed too. The rows of one room must be
  // consecutive, and a room seen in two runs keeps the later one. Example: indices 0, 0, 2 give
  // room 0 the run 0 to 2 and room 2 the run 2 to 3.
  for (size_t i = 1; i <= rows.size(); ++i) {
    if (i < rows.size() && rows[i].RoomIndex() == rows[first].RoomIndex()) continue;
    int32_t room = rows[first].RoomIndex();
    if (room >= 0 && static_cast<size_t>(room) < rooms.size())
      rooms[room].SetRun(static_cast<int32_t>(first), static_cast<int32_t>(i));
    first = i;
  }
}

}  // namespace vorb
