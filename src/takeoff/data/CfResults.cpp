/*
 * Rebuilds the take-off result rows from the item rows of the rooms a save writes. Rooms below the
 * first unsaved tab kind are taken in order, and a room's place in that list is the room index
 * written into its rows. Each room core's item range is clamped to the item list before use. Wall
 * items are re-coded first, marking handled rows with −1 at offset 0. The result pass then clears
 * those marks, keeps only named rows with a quantity or a layer end, and stamps each with the
 * room's and underlay's multipliers.
 */
#include "takeoff/data/CfResults.h"

#include <algorithm>
#include <cmath>

namespace vorb {

namespace {

constexpr const char* kLayerEnd = "↑";

// The item range of the core at position p, held to the item list.
std::pair<size_t, size_t> ItemRange(const TComplexFormulaData& d, size_t p) {
  if (p >= d.CfRoomCores.size()) return {0, 0};
  const auto& core = d.CfRoomCores[p];
  const auto n = static_cast<int64_t>(d.CfRoomItems.size());
  // With 10 items, a core of first 12 and end 5 yields {10, 10}. The first index is clamped into
  // the list and the end is never below the first, so the loops see an empty range.
  const int64_t first = std::clamp<int64_t>(core.FirstItem(), 0, n);
  const int64_t end = std::clamp<int64_t>(core.EndItem(), first, n);
  return {static_cast<size_t>(first), static_cast<size_t>(end)};
}

std::string Before(const std::string& s, char c) {
  size_t at = s.find(c);
  return at == std::string::npos ? std::string() : s.substr(0, at);
}

}  // namespace

std::vector<size_t> SavedRoomPositions(const TComplexFormulaData& d) {
  std::vector<size_t> out;
  for (size_t p = 0; p < d.CfRooms.size(); ++p)
    if (d.CfRooms[p].TabKind() < kFirstUnsavedTab) out.push_back(p);
  return out;
}

void RecodeWallItems(TComplexFormulaData& d) {
  for (size_t p : SavedRoomPositions(d)) {
    auto [first, end] = ItemRange(d, p);
    for (size_t i = first; i < end; ++i) {
      CfItemRec& it = d.CfRoomItems[i];
      // Rows marked −1 at offset 0 were already covered by an earlier column block in this pass.
      // Only wall codes 300 to 399 are considered.
      if (it.I32(0) == -1 || it.Code() / 100 != 3) continue;
      if (it.Name().find("RC柱") != std::string::npos) {
        // The block runs from the "RC柱" row itself to and including the first "↑" row, or to the
        // end of the room's range when none follows. Each row gets 302 at offset 8 and the −1
        // mark.
        for (size_t j = i; j < end; ++j) {
          d.CfRoomItems[j].SetI32(8, 302);
          d.CfRoomItems[j].SetI32(0, -1);
          if (d.CfRoomItems[j].Name() == kLayerEnd) break;
        }
      } else if (it.Code() == 302 || it.Code() == 312) {
        it.SetI32(8, 304);
      }
    }
  }
}

int32_t UnderlayMultiplier(const TComplexFormulaData& d, const std::string& underlayName) {
  for (size_t u = 0; u < d.CfUnderlays.size(); ++u)
    if (d.CfUnderlays[u].Name() == underlayName)
      return u < d.CfUnderlayMuls.size() ? d.CfUnderlayMuls[u].Multiplier() : 1;
  return 1;
}

FiniFinalRec ResultRowOf(const CfRoomRec& room, int32_t roomIndex, const CfItemRec& item, int32_t underlayMul) {
  FiniFinalRec f;
  f.SetI32(4, room.TabKind());
  f.SetStr(8, 40, Before(item.TypeText(), '\\'));
  CopyShortStr(room, 28, 100, f, 49);
  f.SetI32(152, roomIndex);
  f.SetI32(156, item.Code());
  std::string name = item.Name();
  // A name starting with '*' is written as the rest in 【】 brackets, so "*壁" becomes "【壁】". Other
  // names are copied as stored.
  if (!name.empty() && name[0] == '*')
    f.SetStr(160, 100, "【" + name.substr(1) + "】");
  else
    CopyShortStr(item, 16, 100, f, 160);
  CopyShortStr(item, 117, 100, f, 261);
  CopyShortStr(item, 218, 20, f, 362);
  CopyShortStr(item, 239, 100, f, 383);
  CopyShortStr(item, 340, 255, f, 585);
  CopyBytes(item, 12, f, 844, 4);
  // The product is taken in unsigned arithmetic so an overflow wraps rather than being undefined.
  // A room multiplier of 3 and an underlay multiplier of 2 store 6.
  f.SetI32(848, static_cast<int32_t>(static_cast<uint32_t>(room.Multiplier()) * static_cast<uint32_t>(underlayMul)));
  f.SetStr(852, 20, Before(room.UnderlayName(), '.'));
  CopyBytes(item, 1060, f, 876, 4);
  return f;
}

void BuildResultRows(TComplexFormulaData& d) {
  RecodeWallItems(d);
  d.CfFiniFinals.clear();
  const auto saved = SavedRoomPositions(d);
  for (size_t k = 0; k < saved.size(); ++k) {
    const CfRoomRec& room = d.CfRooms[saved[k]];
    const int32_t mul = UnderlayMultiplier(d, room.UnderlayName());
    auto [first, end] = ItemRange(d, saved[k]);
    for (size_t i = first; i < end; ++i) {
      CfItemRec& it = d.CfRoomItems[i];
      // Clears the −1 marks left by the re-coding on every row in range, including rows skipped
      // below, so the next save starts unmarked.
      it.SetI32(0, 0);
      const std::string name = it.Name();
      if (name.empty()) continue;
      // Quantities below 0.01 in magnitude are dropped, but a "↑" layer-end row is kept even with
      // no quantity.
      if (std::fabs(it.Quantity()) < 0.01f && name != kLayerEnd) continue;
      d.CfFiniFinals.push_back(ResultRowOf(room, static_cast<int32_t>(k), it, mul));
    }
  }
}

}  // namespace vorb
