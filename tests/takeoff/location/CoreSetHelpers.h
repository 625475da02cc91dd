// Small core-line sets, underlays and beams for the location tests, and a
// fixture that keeps the floor globals it changes.
#pragma once

#include <string>
#include <vector>

#include "../TakeoffFixture.h"
#include "../geometry/GeoTestHelpers.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb::test {

// The fixture saves the current floor, storey heights and floor names in SetUp and restores them
// in TearDown, because the tests overwrite these globals. For each test it sets floor 1, storey
// heights 3.0 and 3.5 m, and names 1F and 2F.
struct CoreSetFixture : TakeoffFixture {
  CfEditor e;
  CfGeoWork w;
  int32_t savedFloor = 0;
  std::array<float, 301> savedStoreys{};
  FloorNames savedNames;
  void SetUp() override {
    TakeoffFixture::SetUp();
    // These values are saved before anything is overwritten, so TearDown can restore what the
    // previous test left.
    savedFloor = G().CurFloor;
    savedStoreys = G().BukkenHeader.StoreyHeight;
    savedNames = G().FloorNameTable;
    G().CurFloor = 1;
    G().BukkenHeader.StoreyHeight[1] = 3.0f;
    G().BukkenHeader.StoreyHeight[2] = 3.5f;
    G().FloorNameTable[1] = "1F";
    G().FloorNameTable[2] = "2F";
  }
  void TearDown() override {
    G().CurFloor = savedFloor;
    G().BukkenHeader.StoreyHeight = savedStoreys;
    G().FloorNameTable = savedNames;
    TakeoffFixture::TearDown();
  }
};

// Group and height in mm both default to 0.
inline CfCoreLineRec NamedCore(float x1, float y1, float x2, float y2, const std::string& name, int32_t group = 0,
                               int32_t heightMm = 0) {
  CfCoreLineRec c = CoreLine(x1, y1, x2, y2, name);
  c.SetGroup(group);
  c.SetHeightMm(heightMm);
  return c;
}

// A set of core lines of the underlay appended to the project's lists.
inline void AddCoreLineSet(TComplexFormulaData& d, const std::string& underlay, const std::vector<CfCoreLineRec>& lines) {
  CfCoreLineSetRec s;
  // The start offset (8) is the line count before the append and the end offset (12) the count
  // after. Starting from an empty list, two lines give [0,2).
  s.SetI32(8, static_cast<int32_t>(d.CfCoreLines.size()));
  d.CfCoreLines.insert(d.CfCoreLines.end(), lines.begin(), lines.end());
  s.SetI32(12, static_cast<int32_t>(d.CfCoreLines.size()));
  s.SetStr(16, 63, underlay);
  d.CfCoreLineSets.push_back(s);
}

inline void AddUnderlay(TComplexFormulaData& d, const std::string& name, int32_t floor, float slab, float scale = 0.05f,
                        const std::string& set = "") {
  CfUnderlayRec u;
  u.SetStr(0, 63, name);
  u.SetF32(64, scale);
  u.SetI32(68, floor);
  u.SetF32(72, slab);
  u.SetStr(76, 63, set);
  d.CfUnderlays.push_back(u);
  // A default multiplier record is pushed alongside each underlay, so index i of both lists refers
  // to the same underlay.
  d.CfUnderlayMuls.push_back(DefaultUnderlayMul());
}

// A rectangular beam outline x1..x2 × y1..y2 named "name[width*depth]".
inline void AddBeam(std::vector<CfBeamIndexRec>& index, std::vector<CfSegRec>& segs, const std::string& underlay,
                    const std::string& name, float x1, float y1, float x2, float y2, const std::string& marker = "B") {
  CfBeamIndexRec b;
  // Offsets 0 and 4 hold the beam's half-open range in segs. With 4 segments already stored, a new
  // beam gets [4,8).
  b.SetI32(0, static_cast<int32_t>(segs.size()));
  // The fifth point repeats the first, so the fourth edge closes the outline.
  const float pts[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  for (int k = 0; k < 4; ++k) segs.push_back(SegOf(pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]));
  b.SetI32(4, static_cast<int32_t>(segs.size()));
  // The marker, name and underlay are stored at offsets 12, 17 and 50.
  b.SetStr(12, 4, marker);
  b.SetStr(17, 32, name);
  b.SetStr(50, 63, underlay);
  index.push_back(b);
}

}  // namespace vorb::test
