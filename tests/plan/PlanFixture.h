// A small project for the plan editor's model: a work folder under a fresh
// program folder and writers of the files the editor reads.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "plan/model/PlanFiles.h"
#include "plan/model/PlanRoomsData.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb::test {

struct PlanProject {
  TempHome home;
  ScriptedUserIO io;
  std::filesystem::path work = home.Sub("Tmp");

  template <class R>
  void Write(const std::string& name, const std::vector<R>& records) {
    WriteCountedFile(work / name, records);
  }
  std::string Bytes(const std::string& name) const { return ReadBytes(work / name); }
  bool Has(const std::string& name) const { return std::filesystem::exists(work / name); }
};

inline CpxPoint Point(float x, float y) {
  CpxPoint p;
  p.X = x;
  p.Y = y;
  return p;
}

inline CpxOutlineVertex Vertex(float x, float y, float r = 0) {
  CpxOutlineVertex v;
  v.X = x;
  v.Y = y;
  v.ArcR = r;
  return v;
}

inline CpxPlanObject Object(int32_t kind, const std::string& name, int32_t first, int32_t end) {
  CpxPlanObject o;
  o.Kind = kind;
  o.Name = name;
  o.OutlineFirst = first;
  o.OutlineEnd = end;
  return o;
}

// Gives room r the four sides of the rectangle (x1, y1)–(x2, y2), counter-
// clockwise from (x1, y1), appended to the floor's room lines.
inline void AddRectangleLines(CpxRoom& r, std::vector<CpxRoomLine>& lines, float x1, float y1, float x2, float y2) {
  r.Lines.First = static_cast<int32_t>(lines.size());
  const std::pair<float, float> pts[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  for (size_t k = 0; k < 4; ++k) {
    CpxRoomLine l;
    l.X1 = pts[k].first, l.Y1 = pts[k].second;
    l.X2 = pts[(k + 1) % 4].first, l.Y2 = pts[(k + 1) % 4].second;
    lines.push_back(l);
  }
  r.Lines.End = static_cast<int32_t>(lines.size());
}

inline TategLegacyRec Fitting(const std::string& name, const std::string& shape, const std::string& a,
                              const std::string& b) {
  TategLegacyRec r;
  r.Name = name;
  r.Shape = shape;
  r.Size[0] = a;
  r.Size[1] = b;
  return r;
}

}  // namespace vorb::test
