// Small rooms for the measure tests: outlines of named lines with their
// line measures set as the line pass leaves them, openings with their
// elevation outlines, beams with their frame lines, and the schedule room
// the room is linked to.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "../TakeoffFixture.h"
#include "shell/Global.h"
#include "takeoff/items/CfEditor.h"
#include "takeoff/quantities/CfMeasureList.h"
#include "takeoff/quantities/CfRoomQuantities.h"

namespace vorb::test {

struct MeasureFixture : TakeoffFixture {
  CfEditor e;
  CfGeoWork w;
  int32_t savedFloor = 0;
  float savedStorey = 0;

  void SetUp() override {
    TakeoffFixture::SetUp();
    savedFloor = G().CurFloor;
    savedStorey = G().BukkenHeader.StoreyHeight[2];
    G().CurFloor = 2;
    G().BukkenHeader.StoreyHeight[2] = 3.0f;
    e.Room.room.SetF32(kRoomCeilingHeight, 2.4f);
    e.Room.room.SetF32(kRoomPlanArea, 20.0f);
  }
  void TearDown() override {
    G().CurFloor = savedFloor;
    G().BukkenHeader.StoreyHeight[2] = savedStorey;
  }

  std::vector<CfLineRec>& Lines(int kind = CfRoomRecords::kLines) { return e.Room.lines[static_cast<size_t>(kind)]; }

  // A line with the measures of a wall 2.4 high: skirting, wall length
  // and the waist-trim length its chord, the wall area its chord × 2.4.
  static CfLineRec Line(float x1, float y1, float x2, float y2, const std::string& name) {
    CfLineRec l;
    l.SetEnds(x1, y1, x2, y2);
    l.SetStr(73, 20, name);
    const float len = std::hypot(x2 - x1, y2 - y1);
    l.SetF32(kLineSkirting, len);
    l.SetF32(kLineWallLength, len);
    l.SetF32(kLineWaistTrim, len);
    l.SetF32(kLineWallHeight, 2.4f);
    l.SetF32(kLineWallArea, len * 2.4f);
    l.SetF32(kLineUpperArea, len * 2.4f);
    return l;
  }
  // The closed outline through the points, line i named names[i].
  void Outline(const std::vector<GeoPoint>& pts, const std::vector<std::string>& names,
               int kind = CfRoomRecords::kLines) {
    auto& lines = Lines(kind);
    lines.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const GeoPoint a = pts[i], b = pts[(i + 1) % pts.size()];
      lines.push_back(Line(a.x, a.y, b.x, b.y, names[i % names.size()]));
    }
  }
  void Box(float wdt, float hgt, const std::vector<std::string>& names, int kind = CfRoomRecords::kLines) {
    Outline({{0, 0}, {wdt, 0}, {wdt, hgt}, {0, hgt}}, names, kind);
  }

  // An opening "label[w*h]" on room line `line` with its elevation outline
  // (a rectangle from the sill up), its fixture's placement and width flag.
  void Opening(int line, const std::string& label, float wdt, float hgt, int32_t placement = 0, float sill = 0,
               int32_t widthFlag = 0) {
    CfOpeningIndexRec o;
    o.SetI32(0, static_cast<int32_t>(e.Room.segs.size()));
    const GeoPoint p[4] = {{0, sill}, {wdt, sill}, {wdt, sill + hgt}, {0, sill + hgt}};
    for (int i = 0; i < 4; ++i) {
      CfSegRec s;
      s.Set(p[i].x, p[i].y, p[(i + 1) % 4].x, p[(i + 1) % 4].y);
      e.Room.segs.push_back(s);
    }
    o.SetI32(4, static_cast<int32_t>(e.Room.segs.size()));
    o.SetF32(8, static_cast<float>(line));
    o.SetStr(12, 255, "0.000\\0.000_1000.000\\0.000:" + label + "[" + FormatFix3(wdt) + "*" + FormatFix3(hgt) + "]");
    e.Room.openings.push_back(o);
    CfFixtureRec f;
    f.SetStr(kFixtureName, 12, label);
    f.SetI32(kFixturePlacement, placement);
    f.SetI32(kFixtureWidthFlag, widthFlag);
    e.Room.fixtures.push_back(f);
  }

  // A beam entry (text "+0.300*0.600" and the like) over the rectangle
  // x0..x1 × y0..y1; its long sides are beam sides, free when asked.
  void Beam(const std::string& text, float x0, float y0, float x1, float y1, bool freeSides = false) {
    CfNamedEntryRec b = NamedEntry(0, text);
    b.SetI32(0, static_cast<int32_t>(e.Room.frames.size()));
    const GeoPoint p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
      CfLineRec l;
      l.SetEnds(p[i].x, p[i].y, p[(i + 1) % 4].x, p[(i + 1) % 4].y);
      l.SetStr(73, 20, "RC梁");
      l.b[24] = i % 2 == 0 ? 1 : 0;
      l.b[72] = i % 2 == 0 && freeSides ? 1 : 0;
      e.Room.frames.push_back(l);
    }
    b.SetI32(4, static_cast<int32_t>(e.Room.frames.size()));
    e.Room.beams.push_back(b);
  }

  // Links the room to a new schedule room of tab 1 with its material rows.
  void Link(const std::string& name, float placeKind, const std::string& dims = "",
            const std::vector<ScheduleMaterialRec>& rows = {}) {
    auto& rooms = d.Schedule.ScheduleRooms[1];
    auto& mats = d.Schedule.ScheduleMaterials[1];
    ScheduleRoomRec r;
    r.SetName(name);
    r.SetF32(132, placeKind);
    r.SetStr(136, 255, dims);
    r.SetRun(static_cast<int32_t>(mats.size()), static_cast<int32_t>(mats.size() + rows.size()));
    mats.insert(mats.end(), rows.begin(), rows.end());
    e.Room.room.SetI32(24, 1000 + static_cast<int32_t>(rooms.size()));
    rooms.push_back(r);
  }
  static ScheduleMaterialRec Material(int32_t code, const std::string& name, const std::string& spec = "") {
    ScheduleMaterialRec m;
    m.SetI32(116, code);
    m.SetStr(120, 100, name);
    m.SetStr(221, 100, spec);
    return m;
  }

  void Calc() { CalcRoomQuantities(d, e, w); }

  // The first entry of the code; fails the test when there is none.
  const CfNamedEntryRec& Entry(int32_t code) {
    const int i = FindMeasure(e.CfLineTypes, code);
    if (i < 0) {
      ADD_FAILURE() << "no entry " << code;
      static CfNamedEntryRec none;
      return none;
    }
    return e.CfLineTypes[static_cast<size_t>(i)];
  }
  bool Has(int32_t code) const { return FindMeasure(e.CfLineTypes, code) >= 0; }
  std::vector<std::string> Texts(int32_t code) const {
    std::vector<std::string> out;
    for (const auto& m : e.CfLineTypes)
      if (MeasureCode(m) == code) out.push_back(m.Text());
    return out;
  }
};

}  // namespace vorb::test
