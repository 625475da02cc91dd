// Small rooms for the recalculation tests: lines, openings with their
// outlines, measures and a linked schedule room with its materials.
#pragma once

#include <string>
#include <vector>

#include "../TakeoffFixture.h"
#include "../items/ItemTestHelpers.h"
#include "takeoff/items/CfEditor.h"

namespace vorb::test {

inline CfLineRec Line(float x1, float y1, float x2, float y2, const std::string& kind, float wallH, float waist = 0) {
  CfLineRec l;
  l.SetEnds(x1, y1, x2, y2);
  l.SetStr(73, 20, kind);
  l.SetF32(104, wallH);
  l.SetF32(60, waist);
  l.SetI32(24, 1);
  return l;
}

// The lines of a w × h rectangle, counter-clockwise from the origin.
inline std::vector<CfLineRec> Rectangle(float w, float h, const std::string& kind, float wallH, float waist = 0) {
  return {Line(0, 0, w, 0, kind, wallH, waist), Line(w, 0, w, h, kind, wallH, waist), Line(w, h, 0, h, kind, wallH, waist),
          Line(0, h, 0, 0, kind, wallH, waist)};
}

inline CfNamedEntryRec MeasureOf(int32_t code, float q, const std::string& text, int32_t mark = 0) {
  CfNamedEntryRec m;
  m.SetI32(0, code);
  m.SetI32(4, mark);
  m.SetF32(8, q);
  m.SetText(text);
  return m;
}

// An opening named name of w × h on line `line`, its outline a rectangle
// from the wall's start at the sill; its plan ends in the text.
inline void AddOpening(CfEditor& e, int line, const std::string& name, float w, float h, float sill = 0,
                       const std::string& ends = "0\\0_0\\0", int32_t coreIndex = -1) {
  CfOpeningIndexRec o;
  const int32_t first = static_cast<int32_t>(e.Room.segs.size());
  const float pts[5][2] = {{0, sill}, {w, sill}, {w, sill + h}, {0, sill + h}, {0, sill}};
  for (int k = 0; k < 4; ++k) {
    CfSegRec s;
    s.Set(pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]);
    s.SetKind(coreIndex);
    e.Room.segs.push_back(s);
  }
  o.SetI32(0, first);
  o.SetI32(4, first + 4);
  o.SetF32(8, static_cast<float>(line));
  auto num = [](float v) {
    std::string s = std::to_string(v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
  };
  o.SetStr(12, 255, ends + ":" + name + "[" + num(w) + "*" + num(h) + "]");
  e.Room.openings.push_back(o);
}

inline ScheduleMaterialRec Mat(int32_t code, const std::string& name, const std::string& spec = "",
                               const std::string& unit = "") {
  ScheduleMaterialRec m;
  m.SetI32(116, code);
  m.SetStr(120, 100, name);
  m.SetStr(221, 100, spec);
  m.SetStr(322, 20, unit);
  return m;
}

// Links the edited room to a schedule room of list `tab` with these
// materials and place kind.
inline void LinkSchedule(TComplexFormulaData& d, CfEditor& e, const std::vector<ScheduleMaterialRec>& mats,
                         float placeKind = 0, int tab = 2, const std::string& name = "事務室") {
  ScheduleRoomRec s;
  s.SetName(name);
  s.SetRun(0, static_cast<int32_t>(mats.size()));
  s.SetF32(132, placeKind);
  d.Schedule.ScheduleRooms[static_cast<size_t>(tab)] = {s};
  d.Schedule.ScheduleMaterials[static_cast<size_t>(tab)] = mats;
  e.Room.room.SetI32(24, tab * 1000);
  e.Room.room.SetI32(540, 0);
  e.Room.room.SetI32(544, static_cast<int32_t>(mats.size()));
}

inline std::vector<float> Quantities(const std::vector<CfItemRec>& rows) {
  std::vector<float> out;
  for (const auto& r : rows) out.push_back(r.Quantity());
  return out;
}
inline std::vector<std::string> Formulas(const std::vector<CfItemRec>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.Str(kItemFormula, 255));
  return out;
}

}  // namespace vorb::test
