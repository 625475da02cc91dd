#include "takeoff/items/CfRoomWallRuns.h"

#include <cmath>

#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

constexpr float kSameBearing = 1.0f;

struct RunEntry {
  bool marked = false;
  bool wraps = false;  // continues the first line over the end of the outline
  float bearing = 0;
  int kept = -1;  // on the first entry: the line the wrap-around run starts at
};

}  // namespace

void BuildRoomWallRecords(CfEditor& e) {
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  const size_t n = lines.size();
  std::vector<RunEntry> entries(n);
  for (size_t i = 0; i < n; ++i)
    entries[i].bearing = LineBearingDeg(lines[i].X1(), lines[i].Y1(), lines[i].X2(), lines[i].Y2());
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      if (std::fabs(entries[j].bearing - entries[i].bearing) > kSameBearing) break;
      entries[j].marked = true;
    }
  // Lines at the end that continue the first line belong to its run.
  for (size_t j = n; j-- > 1;) {
    if (std::fabs(entries[j].bearing - entries[0].bearing) > kSameBearing) break;
    entries[j].marked = entries[j].wraps = true;
    entries[0].kept = static_cast<int>(j);
  }

  e.RoomWallRuns.clear();
  for (size_t i = 0; i < n; ++i) {
    const CfLineRec& l = lines[i];
    // A line that continues the first one belongs to the first run, not to
    // the run before it.
    if (entries[i].wraps) continue;
    if (!entries[i].marked || e.RoomWallRuns.empty()) {
      CfSegRec r;
      r.Set(l.X1(), l.Y1(), l.X2(), l.Y2());
      r.SetValue(static_cast<int32_t>(i));
      e.RoomWallRuns.push_back(r);
    } else {
      CfSegRec& r = e.RoomWallRuns.back();
      r.Set(r.X1(), r.Y1(), l.X2(), l.Y2());
    }
  }
  if (entries.empty() || entries[0].kept < 0 || e.RoomWallRuns.empty()) return;
  const CfLineRec& from = lines[static_cast<size_t>(entries[0].kept)];
  CfSegRec& first = e.RoomWallRuns.front();
  first.Set(from.X1(), from.Y1(), first.X2(), first.Y2());
}

}  // namespace vorb
