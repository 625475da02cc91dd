// A floor's girder thickening file "ComplexFiniMashiconG<n>.vrb" written
// byte by byte at the record's offsets, as the plan editor saves it.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb::test {

struct ThickeningEntry {
  int32_t line = 0, offset = 0, count = 1;  // girder run, first segment in it, segments covered
  float top1 = 0, top2 = 0;                 // girder top at the first and second end (m)
  std::array<float, 4> axis{};              // x1, y1, x2, y2 of the span on the girder axis
  float length = 0;                         // span length (m)
  bool whole = false;                       // the span is the whole girder
  float levelInput = 0, sideInput = 0;      // as typed (mm)
  int32_t shape = 0, side = -1;             // 1 top, 2 bottom, 3 side, 4/5 with side; side 0 left, 2 right
  bool counted = true;                      // concrete, formwork and bars calculated
};

inline void WriteThickeningFile(const std::filesystem::path& work, int32_t floor,
                                const std::vector<ThickeningEntry>& entries) {
  std::string b(4 + 1704 * entries.size(), '\0');
  PutI32(b, 0, static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const ThickeningEntry& e = entries[i];
    const size_t at = 4 + 1704 * i;
    PutI32(b, at + 8, static_cast<int32_t>(i));  // plan object
    PutI32(b, at + 12, 2);                      // a girder
    PutStr(b, at + 16, "G");
    PutI32(b, at + 32, e.line);
    PutI32(b, at + 36, e.offset);
    PutI32(b, at + 40, e.count);
    PutF32(b, at + 44, e.top1);
    PutF32(b, at + 48, e.top2);
    PutI32(b, at + 52, 0xFF0000);
    PutF32(b, at + 60, e.length);
    PutStr(b, at + 64, e.whole ? "L" : "part");
    for (size_t k = 0; k < 4; ++k) PutF32(b, at + 88 + 4 * k, e.axis[k]);
    PutF32(b, at + 1280, e.levelInput);
    PutF32(b, at + 1284, e.sideInput);
    PutI32(b, at + 1288, e.shape);
    PutI32(b, at + 1292, e.side);
    PutF32(b, at + 1296, e.whole ? 55555.0f : 11111.0f);
    for (size_t k = 0; k < 3; ++k) b[at + 1308 + k] = e.counted ? 1 : 0;
  }
  WriteBytes(work / ("ComplexFiniMashiconG" + std::to_string(floor) + ".vrb"), b);
}

}  // namespace vorb::test
