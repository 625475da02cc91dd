/*
 * Works on the editor's open room and the global project header. SumFireproofLengths calls
 * AddSectionPieces once for each line number it reads. So SectionPieces ends up holding the pieces
 * of the last named line, and each named line gets its section label rewritten.
 */
#include "takeoff/items/CfWindowSteps.h"

#include <algorithm>

#include "common/Numerics.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

float CfStoreyHeight(int32_t floor) {
  const auto& h = G().BukkenHeader.StoreyHeight;
  return floor >= 0 && static_cast<size_t>(floor) < h.size() ? h[static_cast<size_t>(floor)] : 0.0f;
}

void ShowRoomHeader(CfEditor& e) {
  const int32_t floor = e.Room.room.I32(8);
  // The floor is made current even outside the tables, where the name is empty and the height is
  // 0.
  G().CurFloor = floor;
  const auto& names = G().FloorNameTable;
  const std::string name = floor >= 0 && static_cast<size_t>(floor) < names.size() ? names[static_cast<size_t>(floor)] : "";
  e.FloorBoxText = name + " H=[" + FormatFix3(CfStoreyHeight(floor)) + "]";
  e.SlabText = FormatFix3(e.Room.room.F32(12));
}

void AddSectionPieces(CfEditor& e, size_t i) {
  e.SectionPieces.clear();
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  if (i >= lines.size()) return;
  CfLineRec& l = lines[i];
  l.SetStr(164, 16, "0-");
  const int64_t n = static_cast<int64_t>(e.Room.tops.size());
  // The line's top-line run is clamped to the room's top lines.
  const size_t f = static_cast<size_t>(std::clamp<int64_t>(l.TopLineFirst(), 0, n));
  const size_t end = static_cast<size_t>(std::clamp<int64_t>(l.TopLineEnd(), static_cast<int64_t>(f), n));
  // Unrolled one after another: the wall's top runs leftwards, the last
  // three (down, along the foot and up) close it to the right; a top line
  // with no plan length is a step in height.
  std::vector<CfSegRec> pieces;
  for (size_t k = f; k < end; ++k) {
    const CfTopLineRec& t = e.Room.tops[k];
    // With 5 top lines, k 0 and 1 run left and k 2 to 4 run right; with fewer than 4 top lines
    // every piece runs right.
    const float dir = k + 3 >= end ? 1.0f : -1.0f;
    // Each piece starts where the last one ended; only the first piece uses its top line's own
    // start.
    const float sx = pieces.empty() ? t.F32(20) : pieces.back().X2();
    const float sy = pieces.empty() ? t.F32(24) : pieces.back().Y2();
    const float len = Dist(t.F32(20), t.F32(24), t.F32(28), t.F32(32));
    CfSegRec s = len > 0 ? SegOf(sx, sy, sx + dir * len, sy) : SegOf(sx, sy, sx, sy + t.F32(40) - t.F32(36));
    s.SetValue(t.I32(8));
    pieces.push_back(s);
  }
  // The count includes the pieces dropped below for being under 0.01.
  l.SetStr(164, 16, "0-" + std::to_string(pieces.size()));
  // Shifting by the smallest start coordinates puts the leftmost and lowest start at 0.
  float minX = 9999, minY = 9999;
  for (const CfSegRec& s : pieces) minX = std::min(minX, s.X1()), minY = std::min(minY, s.Y1());
  for (CfSegRec& s : pieces) {
    s.Set(s.X1() - minX, s.Y1() - minY, s.X2() - minX, s.Y2() - minY);
    if (Dist(s.X1(), s.Y1(), s.X2(), s.Y2()) >= 0.01f) e.SectionPieces.push_back(s);
  }
}

void SumFireproofLengths(CfEditor& e) {
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  for (CfNamedEntryRec& m : e.CfLineTypes) {
    if (m.I32(0) != 380 || m.Text().find("耐火") == std::string::npos) continue;
    std::string list = m.Text();
    const size_t open = list.find('[');
    // Without '[' the list is empty, and the single empty number adds nothing.
    list = open == std::string::npos ? std::string() : list.substr(open + 1);
    list = list.substr(0, list.find(']'));
    float total = 0;
    size_t from = 0;
    // Each round reads one number between '+' signs; a list ending in '+' adds a final empty
    // number.
    for (int round = 0; round < 10000 && from <= list.size(); ++round) {
      const size_t plus = list.find('+', from);
      const std::string number = list.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
      int32_t k = 0;
      // A number that names no line of the room adds nothing.
      if (TryTextToInt(number, k) && k >= 1 && static_cast<size_t>(k) <= lines.size()) {
        AddSectionPieces(e, static_cast<size_t>(k - 1));
        for (const CfSegRec& s : e.SectionPieces) total += Dist(s.X1(), s.Y1(), s.X2(), s.Y2());
      }
      if (plus == std::string::npos) break;
      from = plus + 1;
    }
    m.SetF32(8, total);
  }
}

}  // namespace vorb
