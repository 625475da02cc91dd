#include "takeoff/items/CfWindowSteps.h"

#include <algorithm>

#include "shell/Global.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

float CfStoreyHeight(int32_t floor) {
  const auto& h = G().BukkenHeader.StoreyHeight;
  return floor >= 0 && static_cast<size_t>(floor) < h.size() ? h[static_cast<size_t>(floor)] : 0.0f;
}

void ShowRoomHeader(CfEditor& e) {
  const int32_t floor = e.Room.room.I32(8);
  G().CurFloor = floor;
  const auto& names = G().FloorNameTable;
  const std::string name = floor >= 0 && static_cast<size_t>(floor) < names.size() ? names[static_cast<size_t>(floor)] : "";
  e.FloorBoxText = name + " H=[" + FormatFix3(CfStoreyHeight(floor)) + "]";
  e.SlabText = FormatFix3(e.Room.room.F32(12));
}

void AddSectionPieces(CfEditor& e, size_t i) {
  e.SectionPieces.clear();
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  if (i >= lines.size()) return;
  const CfLineRec& l = lines[i];
  const int64_t n = static_cast<int64_t>(e.Room.tops.size());
  const size_t f = static_cast<size_t>(std::clamp<int64_t>(l.TopLineFirst(), 0, n));
  const size_t end = static_cast<size_t>(std::clamp<int64_t>(l.TopLineEnd(), static_cast<int64_t>(f), n));
  for (size_t k = f; k < end; ++k) {
    const CfTopLineRec& t = e.Room.tops[k];
    CfSegRec s = SegOf(Dist(l.X1(), l.Y1(), t.F32(20), t.F32(24)), t.F32(36), Dist(l.X1(), l.Y1(), t.F32(28), t.F32(32)),
                       t.F32(40));
    s.SetKind(t.I32(8) == 2 ? 2 : 0);
    s.SetIndex(static_cast<int32_t>(e.SectionPieces.size()) + 1);
    e.SectionPieces.push_back(s);
  }
}

}  // namespace vorb
